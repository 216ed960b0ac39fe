/*
 * Sorts a command line into positional arguments, switches and option values in one pass of the
 * constructor; the lookups then read those containers. The first problem found is kept as the
 * error text and ends the pass, so callers check ok() before using the results. Numbers are parsed
 * only when asked for, so ok() needs another look after number(). The free functions help the
 * tools report failures and handle file names.
 */
#include "common/Args.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tools {

Args::Args(int argc, char** argv, std::set<std::string> valued, std::set<std::string> flags) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A lone "--" and anything with a single dash, such as "-5", count as positional.
        if (a.rfind("--", 0) != 0 || a.size() == 2) {
            m_positional.push_back(a);
            continue;
        }
        std::string name = a.substr(2);
        if (flags.count(name)) {
            m_flagsSeen.insert(name);
        } else if (valued.count(name)) {
            if (i + 1 >= argc) {
                m_error = "option --" + name + " needs a value";
                return;
            }
            // The next argument is taken whatever it looks like, even with leading dashes. A
            // repeated option keeps its last value.
            m_values[name] = argv[++i];
        } else {
            m_error = "unknown option " + a;
            return;
        }
    }
}

bool Args::has(const std::string& name) const {
    return m_flagsSeen.count(name) || m_values.count(name);
}

std::string Args::get(const std::string& name, const std::string& fallback) const {
    auto it = m_values.find(name);
    return it == m_values.end() ? fallback : it->second;
}

double Args::number(const std::string& name, double fallback) {
    auto it = m_values.find(name);
    if (it == m_values.end()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    // The whole text must be used up: "12px" stops at "p" and is an error.
    if (it->second.empty() || *end != '\0') {
        // An earlier error is kept, since it is the one to report first.
        if (m_error.empty())
            m_error = "option --" + name + " needs a number, not '" + it->second + "'";
        return fallback;
    }
    return v;
}

int fail(const char* tool, const std::string& message) {
    std::fprintf(stderr, "%s: error: %s\n", tool, message.c_str());
    return 1;
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stripExtension(const std::string& name) {
    size_t dot = name.find_last_of('.');
    // A leading dot is no extension, so ".svg" stays whole, while "a.tar.gz" becomes "a.tar".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::vector<std::string> listFiles(const std::string& dir, const std::vector<std::string>& exts,
                                   std::string& error) {
    std::vector<std::string> out;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        error = "cannot read folder " + dir;
        return out;
    }
    for (const auto& entry : it) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        for (const std::string& ext : exts) {
            // Strictly longer, so a file named just ".svg" is not listed.
            if (name.size() > ext.size() &&
                name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
                out.push_back(entry.path().string());
                break;
            }
        }
    }
    // Folder order is unspecified; sorting makes runs repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace tools
