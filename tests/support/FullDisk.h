#pragma once

#include <sys/resource.h>

#include <csignal>

namespace Velmora::Testing {

/// While it lives no file can grow past a few bytes, or `largestFile`, whoever runs the test.
class FullDisk {
public:
    explicit FullDisk(rlim_t largestFile = 8) {
        getrlimit(RLIMIT_FSIZE, &_usual);
        const rlimit full{largestFile, _usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    FullDisk(const FullDisk&) = delete;
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &_usual);
        std::signal(SIGXFSZ, _handler);
    }

private:
    void (*_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit _usual{};
};

}  // namespace Velmora::Testing
