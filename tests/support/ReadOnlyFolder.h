/*
 * Takes write permission from a folder and CAP_DAC_OVERRIDE from the calling thread, since with
 * that capability the kernel would pass over the mode bits. Capabilities belong to a thread, so it
 * must be destroyed on the thread that made it.
 */
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>

#include "engine/platform/Files.h"

namespace Velmora::Testing {

/// While it lives this thread can make no file in the folder, even as root.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(Path folder) : _folder(std::move(folder)) {
        using enum std::filesystem::perms;
        std::filesystem::permissions(_folder, owner_read | owner_exec);
        syscall(SYS_capget, &_header, _usual.data());
        Capabilities obedient = _usual;
        // Only the effective bit goes; the permitted one stays, which lets the destructor raise it
        // again.
        obedient[0].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        syscall(SYS_capset, &_header, obedient.data());
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder() {
        syscall(SYS_capset, &_header, _usual.data());
        std::error_code ignored;
        std::filesystem::permissions(_folder, std::filesystem::perms::owner_all, ignored);
    }

private:
    using Capabilities = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;

    Path _folder;
    // A pid of 0 means the calling thread.
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    Capabilities _usual{};
};

}  // namespace Velmora::Testing
