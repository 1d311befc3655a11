#pragma once

#include <vector>

#include "engine/platform/Files.h"

namespace Velmora::Testing {

/// A new empty folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    const Path& Get() const { return _path; }
    /// The files in it whose names contain `part`.
    std::vector<Path> FilesNamed(std::string_view part) const;

private:
    Path _path;
};

}  // namespace Velmora::Testing
