/*
 * Takes the place of the log's sink and keeps the lines, which do not go on to the sink before it.
 * That one returns at destruction, so captures that overlap must end in the reverse order of their
 * start.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace Velmora::Testing {

LogCapture::LogCapture() {
    // The sink holds `this`, so the object must stay where it is while it lives.
    _previous = Log::SetSink(
        [this](Log::Level level, std::string_view text) { _lines.emplace_back(level, text); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

std::vector<std::string> LogCapture::At(Log::Level level) const {
    std::vector<std::string> found;
    for (const auto& [lineLevel, text] : _lines) {
        if (lineLevel == level) found.push_back(text);
    }
    return found;
}

std::vector<std::string> LogCapture::Failures() const {
    auto found = At(Log::Level::Error);
    // Exceptions follow all the errors, whatever the order in which they were logged.
    std::ranges::move(At(Log::Level::Exception), std::back_inserter(found));
    return found;
}

int LogCapture::Count(std::string_view part) const {
    return int(std::ranges::count_if(
        _lines, [&](const auto& line) { return line.second.find(part) != std::string::npos; }));
}

}  // namespace Velmora::Testing
