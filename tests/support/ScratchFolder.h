#pragma once
// A fresh, empty folder of the test's own, made with mkdtemp under the system's
// temporary folder and removed with everything in it when the object goes. Tests
// run in parallel (ctest -j), so no two may share a folder by name: every test
// that writes files makes one of these instead of naming a folder itself.
#include <filesystem>
#include <string>

class ScratchFolder {
  public:
    // The folder is named "woof_<label>_XXXXXX"; the label only helps a reader.
    explicit ScratchFolder(const std::string& label = "test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made (the test then fails on its first write).
    const std::filesystem::path& path() const { return m_path; }
    // The path with a trailing "/", as the engine's search and writable paths want it.
    std::string slashed() const { return m_path.string() + "/"; }
    std::filesystem::path operator/(const std::string& relative) const { return m_path / relative; }

    // Leaves the folder in place when the object goes (to look at its files).
    void keep() { m_keep = true; }

  private:
    std::filesystem::path m_path;
    bool m_keep = false;
};
