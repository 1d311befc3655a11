/*
 * Makes a uniquely named folder or throws, and on destruction removes it without reporting a
 * failure.
 */
#include "support/TempFolder.h"

#include <cstdlib>

namespace Velmora::Testing {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tolvane-XXXXXX";
    // mkdtemp writes the final name over the X's in place, so `pattern` is the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::vector<Path> TempFolder::FilesNamed(std::string_view part) const {
    std::vector<Path> found;
    // Looks at direct entries only, in no particular order.
    for (const Path& path : std::filesystem::directory_iterator(_path)) {
        if (path.filename().string().find(part) != std::string::npos) found.push_back(path);
    }
    return found;
}

}  // namespace Velmora::Testing
