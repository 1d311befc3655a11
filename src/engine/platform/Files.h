#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Velmora {

using Path = std::filesystem::path;

namespace Files {

/// The file's bytes; nothing when it cannot be read to its end.
std::optional<std::string> Read(const Path& path);

/// Replaces the file, making its folder if need be. Whenever the process or the machine stops,
/// the file is the old one or the new one, whole. Throws `std::system_error`.
void WriteAtomically(const Path& path, std::string_view bytes);

/// Removes what `WriteAtomically` left half written in `folder` when a process stopped in the
/// middle. Only while no other process writes there.
void RemoveUnfinished(const Path& folder);

/// A name beside `path` that nothing has yet, for keeping what could not be read:
/// "save.json" gives "save.damaged-1.json".
Path DamagedName(const Path& path);
/// The file of such a name beside `path` that holds `bytes`, if there is one.
std::optional<Path> FindDamagedCopy(const Path& path, std::string_view bytes);

/// The folder as a player would write it: the home folder as "~", with no slash at the end.
std::string ForPeople(const Path& folder);

/// What keeps a folder from being made, beyond its disk and its permissions: on the way to it, a
/// symbolic link to nothing, or a file where a folder should be.
struct FolderFault {
    Path where;                         ///< the folder, or one of those it is in
    std::optional<Path> missingTarget;  ///< where `where` links to; else it is a file
};
std::optional<FolderFault> FindFolderFault(const Path& folder);
/// As the log says it.
std::string Describe(const FolderFault& fault);

}  // namespace Files

/// Keeps out of a folder every other process that asks for it, until this one lets go or ends,
/// however it ends.
class FolderLock {
public:
    /// A folder in which no lock can be kept is held by nobody, and the log says so.
    explicit FolderLock(const Path& folder);
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

    bool HeldByAnother() const { return _heldByAnother; }
    /// Why the folder can hold no lock, when it cannot: so nothing should be written there either.
    std::error_code Unusable() const { return _unusable; }

private:
    int _descriptor = -1;
    bool _heldByAnother = false;
    std::error_code _unusable;
};

/// The files that ship with the game: in `assets` beside the program where there is such a folder,
/// as in a build, and otherwise in `../share/tolvane/assets` from it, as installed. Safe from any
/// thread.
namespace Assets {

Path PathOf(std::string_view name);
/// Nothing when there is no such asset.
std::optional<std::string> TryRead(std::string_view name);
/// Throws a `FatalError` that names the asset.
std::string Read(std::string_view name);
[[noreturn]] void ThrowMissing(std::string_view name);
/// Throws the same for the first asset of this build that is missing, unreadable or empty. Some are
/// not needed until well into a game, and others would be done without in silence.
void RequireAll();

}  // namespace Assets
}  // namespace Velmora
