#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace Velmora::Testing {

/// Asks every few milliseconds, in real time. False when it never came true.
bool Eventually(const std::function<bool()>& condition, double mostSeconds = 120);

/// Another program, ended with this if it still runs.
class Process {
public:
    /// `environment` holds "NAME=value" to set and "NAME" to unset.
    explicit Process(std::vector<std::string> command, std::vector<std::string> environment = {});
    Process(const Process&) = delete;
    ~Process();

    pid_t Id() const { return _id; }
    bool IsRunning();
    /// Its exit status, or 128 plus the signal that ended it; -1 if it will not end.
    int Wait();
    std::string Output() const;
    std::string Errors() const;

private:
    TempFolder _folder;  ///< its working directory
    pid_t _id;
    std::optional<int> _status;
};

}  // namespace Velmora::Testing
