/*
 * Hands each message to the current sink, or prints it to standard error when there is none, with
 * one mutex over both paths.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Velmora::Log {
namespace {

std::mutex mutex;
Sink currentSink;

}  // namespace

void Write(Level level, std::string_view message) {
    static constexpr const char* Names[] = {"info", "warning", "error", "exception"};
    const std::lock_guard lock(mutex);
    // The sink runs with the lock held, so it must not log or call SetSink itself.
    if (currentSink) return currentSink(level, message);

    std::string line = fmt::format("{}: {}\n", Names[int(level)], message);
    // Song names come from strangers, and a terminal obeys control characters.
    for (char& c : line) {
        // Compared as unsigned, since UTF-8 bytes from 0x80 up could otherwise count as negative
        // and be replaced.
        if (static_cast<unsigned char>(c) < ' ' && c != '\n' && c != '\t') c = '?';
    }
    std::fputs(line.c_str(), stderr);
}

Sink SetSink(Sink sink) {
    const std::lock_guard lock(mutex);
    return std::exchange(currentSink, std::move(sink));
}

}  // namespace Velmora::Log
