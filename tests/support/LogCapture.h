#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace Velmora::Testing {

/// Collects the log for as long as it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::vector<std::string> At(Log::Level level) const;
    /// Errors and exceptions.
    std::vector<std::string> Failures() const;
    /// How many lines, of any level, contain `part`.
    int Count(std::string_view part) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<std::pair<Log::Level, std::string>> _lines;
    Log::Sink _previous;
};

}  // namespace Velmora::Testing
