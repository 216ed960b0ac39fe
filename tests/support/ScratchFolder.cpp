/*
 * Creates a uniquely named temporary folder and deletes it with its contents on destruction,
 * unless it is to be kept.
 */
#include "ScratchFolder.h"

#include <stdlib.h>

#include <vector>

ScratchFolder::ScratchFolder(const std::string& label) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / ("woof_" + label + "_XXXXXX")).string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) m_path = buffer.data();
}

ScratchFolder::~ScratchFolder() {
    if (m_keep || m_path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
