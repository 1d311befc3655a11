#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace Velmora {

/// The game cannot go on, for a reason that the player should read: a missing asset, no graphics.
class FatalError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Developer diagnostics. Safe from any thread but the audio thread.
namespace Log {

enum class Level { Info, Warning, Error, Exception };
using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view message);
/// Returns the sink that it replaces. An empty one stands for standard error.
Sink SetSink(Sink sink);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Runs `action`; whatever it throws, short of a `FatalError`, is logged and goes no further.
template <class Action>
void Guarded(Action&& action) {
    try {
        action();
    } catch (const FatalError&) {
        throw;
    } catch (const std::exception& exception) {
        Write(Level::Exception, exception.what());
    }
}

}  // namespace Log
}  // namespace Velmora
