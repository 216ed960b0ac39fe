// A tiny command-line reader shared by the content tools: "--name value"
// options, "--flag" switches and positional arguments.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tools {

class Args {
  public:
    // `valued` lists the options that take a value, `flags` those that do not.
    Args(int argc, char** argv, std::set<std::string> valued, std::set<std::string> flags);

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    bool has(const std::string& name) const;
    std::string get(const std::string& name, const std::string& fallback = "") const;
    // Reads a number; records an error (and returns the fallback) when the text is not one.
    double number(const std::string& name, double fallback);
    const std::vector<std::string>& positional() const { return m_positional; }

  private:
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_flagsSeen;
    std::vector<std::string> m_positional;
    std::string m_error;
};

// Prints "TOOL: error: MESSAGE" to standard error and returns 1, for `return fail(...)`.
int fail(const char* tool, const std::string& message);

std::string baseName(const std::string& path);        // "a/b/c.svg" -> "c.svg"
std::string stripExtension(const std::string& name);  // "c.svg" -> "c"
// The files of a folder whose names end in one of the extensions, sorted by name.
std::vector<std::string> listFiles(const std::string& dir, const std::vector<std::string>& exts,
                                   std::string& error);

}  // namespace tools
