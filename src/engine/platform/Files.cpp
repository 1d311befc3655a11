/*
 * Reads and replaces files whole, keeps a second process out of a folder, and finds the assets
 * that ship with the game. A replacement is written to a temporary file in the same folder, synced
 * and renamed over the old one; a shared name prefix lets a later clean-up recognise what an
 * interrupted write left. Assets go through the same reading code, and turn its empty result into
 * a fatal error where the asset is required.
 */
#include "engine/platform/Files.h"

#include <SDL_filesystem.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <utility>

#include "engine/base/Log.h"

namespace Velmora {
namespace {

constexpr std::string_view UnfinishedPrefix = ".writing-";

// Takes the reason from `errno`, so nothing that might change `errno` may come between the failing
// call and this one.
void Check(bool succeeded, const Path& path) {
    if (!succeeded) throw std::system_error(errno, std::generic_category(), path.string());
}

class OpenFile {
public:
    OpenFile(const Path& path, int flags)
        : _descriptor(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() {
        if (_descriptor >= 0) close(_descriptor);
    }

    int Descriptor() const { return _descriptor; }
    // Gives up the descriptor before closing it, so the destructor cannot close the same number
    // again after another thread has been given it.
    bool Close() { return close(std::exchange(_descriptor, -1)) == 0; }

private:
    int _descriptor;
};

// The bytes are on the disk when this returns. Without the sync, a power cut after the rename
// could leave the new name on a file with missing contents.
void WriteDurably(const Path& path, std::string_view bytes) {
    OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    Check(file.Descriptor() >= 0, path);
    while (!bytes.empty()) {
        const ssize_t written = write(file.Descriptor(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        Check(written > 0, path);
        // One call may take only part: if 4096 of 10000 bytes were written, the loop goes on with
        // the remaining 5904.
        bytes.remove_prefix(size_t(written));
    }
    Check(fsync(file.Descriptor()) == 0 && file.Close(), path);
}

}  // namespace

std::optional<std::string> Files::Read(const Path& path) {
    const OpenFile file(path, O_RDONLY);
    if (file.Descriptor() < 0) return std::nullopt;
    std::string bytes;
    std::error_code unknown;
    // The size only saves reallocations. The loop reads to the end whatever it says, so a file
    // that grows or reports no size is still read whole.
    if (const auto size = std::filesystem::file_size(path, unknown); !unknown) bytes.reserve(size);
    for (char block[1 << 16];;) {
        const ssize_t count = read(file.Descriptor(), block, sizeof block);
        if (count == 0) return bytes;
        if (count > 0) {
            bytes.append(block, size_t(count));
        } else if (errno != EINTR) {
            // What was read so far is dropped, so a caller never takes part of a file for all of
            // it. A folder ends here too: it opens, but cannot be read.
            return std::nullopt;
        }
    }
}

void Files::WriteAtomically(const Path& path, std::string_view bytes) {
    // Made absolute first, because a bare "save.json" has an empty parent path, which cannot be
    // created. Using the target's own folder also keeps the rename within one file system.
    const Path folder = std::filesystem::absolute(path).parent_path();
    std::filesystem::create_directories(folder);
    // Named for the thread, so that no two threads or running games write into one temporary file.
    const Path temporary = folder / fmt::format("{}{}", UnfinishedPrefix, gettid());
    try {
        WriteDurably(temporary, bytes);
        Check(rename(temporary.c_str(), path.c_str()) == 0, path);
    } catch (const std::system_error&) {
        unlink(temporary.c_str());
        throw;
    }
    // Syncing the folder makes the rename itself last through a power cut. A failure here throws
    // although the new file is already in place.
    const OpenFile directory(folder, O_RDONLY | O_DIRECTORY);
    // Some file systems cannot sync a folder, and say so with EINVAL.
    Check(directory.Descriptor() >= 0 && (fsync(directory.Descriptor()) == 0 || errno == EINVAL),
          folder);
}

void Files::RemoveUnfinished(const Path& folder) {
    std::error_code error;
    // With the error code given, a folder that is missing or cannot be opened yields no entries
    // instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.path().filename().string().starts_with(UnfinishedPrefix)) continue;
        if (std::filesystem::remove(entry.path(), error)) {
            Log::Info("[Files] Removed {}, which a stopped game left half written.",
                      entry.path().filename().string());
        }
    }
}

// Tries numbers from 1 upwards: with "save.damaged-1.json" present it returns
// "save.damaged-2.json". The name is not reserved, only free at the moment of the check.
Path Files::DamagedName(const Path& path) {
    for (int number = 1;; ++number) {
        const Path name = path.parent_path() / fmt::format("{}.damaged-{}{}", path.stem().string(),
                                                           number, path.extension().string());
        std::error_code ignored;
        if (!std::filesystem::exists(name, ignored)) return name;
    }
}

std::optional<Path> Files::FindDamagedCopy(const Path& path, std::string_view bytes) {
    const std::string prefix = path.stem().string() + ".damaged-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || entry.path().extension() != path.extension()) continue;
        std::error_code unknown;
        // Comparing sizes first spares reading files that cannot match.
        if (entry.file_size(unknown) == bytes.size() && Read(entry.path()) == bytes) {
            return entry.path();
        }
    }
    return std::nullopt;
}

std::string Files::ForPeople(const Path& folder) {
    std::string written = folder.lexically_normal().string();
    while (written.size() > 1 && written.back() == '/') written.pop_back();
    const char* home = std::getenv("HOME");
    const std::string_view homeFolder = home ? std::string_view(home) : std::string_view();
    // The character after the match must be a slash or the end: with a home of "/home/me",
    // "/home/me/saves" becomes "~/saves" but "/home/men" stays. A home of "/" is never shortened.
    if (homeFolder.size() > 1 && written.starts_with(homeFolder) &&
        (written.size() == homeFolder.size() || written[homeFolder.size()] == '/')) {
        written.replace(0, homeFolder.size(), "~");
    }
    return written;
}

// Walks down from the root and reports the first part that blocks the way. If "/a/b" is a file,
// asking about "/a/b/c" names "/a/b". A part that does not exist ends the search without a fault,
// since it and all below it could still be created.
std::optional<Files::FolderFault> Files::FindFolderFault(const Path& folder) {
    Path on;
    for (const Path& part : std::filesystem::absolute(folder).lexically_normal()) {
        on /= part;
        std::error_code error;
        // Looks at the link itself; following it would make a link to nothing look like a missing
        // part.
        const auto status = std::filesystem::symlink_status(on, error);
        if (error || status.type() == std::filesystem::file_type::not_found) return std::nullopt;
        if (std::filesystem::is_symlink(status) && !std::filesystem::exists(on, error)) {
            return FolderFault{on, std::filesystem::read_symlink(on, error)};
        }
        if (!std::filesystem::is_directory(on, error)) return FolderFault{on, std::nullopt};
    }
    return std::nullopt;
}

std::string Files::Describe(const Files::FolderFault& fault) {
    if (fault.missingTarget) {
        return fmt::format("{} is a symbolic link to {}, which does not exist",
                           fault.where.string(), fault.missingTarget->string());
    }
    return fmt::format("{} is a file, not a folder", fault.where.string());
}

FolderLock::FolderLock(const Path& folder) {
    const Path path = folder / ".lock";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    _descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Kept now because the second `open` may overwrite `errno`, and the first failure is the one
    // that tells why the folder cannot be written.
    const int unwritable = _descriptor < 0 ? errno : 0;
    // A read-only folder can still hold a lock that is there already.
    if (_descriptor < 0) _descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (_descriptor < 0) {
        _unusable = std::error_code(unwritable, std::generic_category());
        const auto fault = Files::FindFolderFault(folder);
        Log::Warning(
            "[Files] {} can hold no lock to keep a second game out, so nothing is written there: "
            "{}",
            folder.string(), fault ? Files::Describe(*fault) : _unusable.message());
        return;
    }
    // The system lets go of it when the process ends, so a crash leaves no lock behind.
    while (flock(_descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // The lock belongs to this opening of the file, so a second `FolderLock` on the folder is
        // refused even within the same process.
        _heldByAnother = errno == EWOULDBLOCK;
        if (!_heldByAnother) {
            Log::Warning("[Files] {} cannot be locked, so nothing keeps a second game out: {}",
                         path.string(), std::strerror(errno));
        }
        break;
    }
}

// Closing the descriptor releases the lock; the ".lock" file itself stays.
FolderLock::~FolderLock() {
    if (_descriptor >= 0) close(_descriptor);
}

// The folder is worked out once, on the first call, and C++ makes other threads wait for that. A
// program in "/usr/bin/" without assets beside it gets "/usr/share/tolvane/assets".
Path Assets::PathOf(std::string_view name) {
    static const Path folder = [] {
        const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
        const Path program = base ? base.get() : ".";
        // A build keeps them beside the program; an install, under any prefix, in its share/.
        std::error_code unknown;
        if (std::filesystem::is_directory(program / "assets", unknown)) return program / "assets";
        return (program / "../share/tolvane/assets").lexically_normal();
    }();
    return folder / name;
}

std::optional<std::string> Assets::TryRead(std::string_view name) {
    return Files::Read(PathOf(name));
}

std::string Assets::Read(std::string_view name) {
    auto bytes = TryRead(name);
    if (!bytes) ThrowMissing(name);
    return std::move(*bytes);
}

// "contents.txt" holds one asset name a line. Reading a single byte of each shows that it opens,
// can be read and is not empty, without loading it.
void Assets::RequireAll() {
    std::istringstream contents(Read("contents.txt"));
    for (std::string name; std::getline(contents, name);) {
        const OpenFile file(PathOf(name), O_RDONLY);
        char first = 0;
        if (file.Descriptor() < 0 || read(file.Descriptor(), &first, 1) != 1) ThrowMissing(name);
    }
}

void Assets::ThrowMissing(std::string_view name) {
    throw FatalError(fmt::format("The asset \"{}\" is missing from {} or cannot be read.", name,
                                 PathOf("").string()));
}

}  // namespace Velmora
