#pragma once

#include <sys/resource.h>

#include <csignal>

namespace Velmora::Testing {

/// While it lives no file can grow past a few bytes, whoever runs the test.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &_usual);
        const rlimit full{8, _usual.rlim_max};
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
