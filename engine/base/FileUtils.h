#pragma once
// Resource lookup and the writable folder. Relative paths are searched in the
// search paths in order; absolute paths are used as they are.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils& instance();

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    // Always ends in "/".
    void setWritablePath(const std::string& path);
    const std::string& writablePath() const { return m_writablePath; }

    // The full path of an existing file, or "" when it is nowhere.
    std::string fullPathFor(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path) const;

    // nullopt when the file is missing, cannot be opened or fails while being read.
    std::optional<std::string> readText(const std::string& path) const;
    std::optional<std::vector<uint8_t>> readBytes(const std::string& path) const;
    // "" when the file is missing (the common case callers just parse and fail).
    std::string readTextOrEmpty(const std::string& path) const {
        return readText(path).value_or("");
    }

    // Directory part of a path including the final "/", or "" for none.
    static std::string directoryOf(const std::string& path);

  private:
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath = "./";
};

}  // namespace engine
