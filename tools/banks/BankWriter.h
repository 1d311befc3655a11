#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Velmora::Tools {

inline constexpr int Rate = 48000;
using Samples = std::vector<float>;

constexpr int FramesIn(double seconds) {
    return int(seconds * Rate);
}

/// 16 bits at 48 kHz. Throws when a sample would clip or the file cannot be written.
void WriteWav(const std::filesystem::path& path, const Samples& interleaved, int channels);

/// Collects events for the two files that `SoundBank` reads.
class BankWriter {
public:
    explicit BankWriter(int channels) : _channels(channels) {}

    /// `settings` are named as the fields of `SoundEvent` and `Waveform`.
    void Add(const std::string& event, const Samples& samples, nlohmann::json settings);
    /// `stem` with ".wav" and ".json".
    void Write(std::filesystem::path stem) const;

private:
    int _channels;
    Samples _samples;
    nlohmann::json _events;
};

}  // namespace Velmora::Tools
