#include "engine/base/FileUtils.h"

#include <exception>
#include <filesystem>
#include <fstream>

namespace engine {
namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    m_searchPaths.clear();
    for (auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // Kept absolute, so a full path found here stays valid wherever it is used.
    std::error_code ec;
    std::string p = path.empty() ? path : fs::absolute(path, ec).lexically_normal().string();
    if (ec) p = path;
    if (!p.empty() && p.back() != '/') p += '/';
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), p);
    else
        m_searchPaths.push_back(p);
}

void FileUtils::setWritablePath(const std::string& path) {
    m_writablePath = path;
    if (m_writablePath.empty() || m_writablePath.back() != '/') m_writablePath += '/';
}

std::string FileUtils::fullPathFor(const std::string& path) const {
    if (path.empty()) return "";
    std::error_code ec;
    if (path.front() == '/') return fs::is_regular_file(path, ec) ? path : "";
    for (const auto& dir : m_searchPaths) {
        std::string candidate = dir + path;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    if (m_searchPaths.empty() && fs::is_regular_file(path, ec)) return path;
    return "";
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !fullPathFor(path).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

namespace {
// The whole file, or nullopt when it cannot be opened or a read fails part way
// (an I/O error, a file that is not really a file): callers treat both as a
// missing file. The stream's buffer throws on a failed read; that is caught here.
template <class Bytes>
std::optional<Bytes> readWhole(const std::string& full) {
    try {
        std::ifstream in(full, std::ios::binary);
        if (!in) return std::nullopt;
        Bytes out;
        char chunk[1 << 16];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            out.insert(out.end(), chunk, chunk + in.gcount());
        if (in.bad()) return std::nullopt;
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

std::optional<std::vector<uint8_t>> FileUtils::readBytes(const std::string& path) const {
    std::string full = fullPathFor(path);
    if (full.empty()) return std::nullopt;
    return readWhole<std::vector<uint8_t>>(full);
}

std::optional<std::string> FileUtils::readText(const std::string& path) const {
    std::string full = fullPathFor(path);
    if (full.empty()) return std::nullopt;
    return readWhole<std::string>(full);
}

std::string FileUtils::directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace engine
