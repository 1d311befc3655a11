#include "engine/sound/SoundBank.h"

#include <nlohmann/json.hpp>

namespace Velmora {
namespace {

Waveform ReadWaveform(const nlohmann::json& entry, const SoundFile& file) {
    const int start = entry.at("start");
    const int frames = entry.at("frames");
    const int loopFrames = entry.value("loopFrames", 0);
    if (start < 0 || frames < 1 || frames > file.frames - start || loopFrames < 0 ||
        loopFrames > frames) {
        throw std::runtime_error("an event lies outside the bank's samples");
    }
    const size_t channels = file.channels;
    return {.samples = std::span(file.samples).subspan(start * channels, frames * channels),
            .channels = file.channels,
            .loopFrames = loopFrames,
            .sustainFrames = entry.value("sustainFrames", 0)};
}

}  // namespace

SoundBank::SoundBank(const std::string& name)
    : _file(SoundFile::Read(Assets::PathOf("banks/" + name + ".wav"))) {
    const auto entries = nlohmann::json::parse(Assets::Read("banks/" + name + ".json"));
    for (const auto& [event, entry] : entries.items()) {
        _events[event] = {.waveform = ReadWaveform(entry, _file),
                          .gain = entry.value("gain", 1.0f),
                          .pan = entry.value("pan", 0.0f),
                          .reverb = entry.value("reverb", 0.0f),
                          .parameter = entry.value("parameter", ""),
                          .parameterMax = entry.value("parameterMax", 1.0f),
                          .nearDistance = entry.value("nearDistance", 1.0f),
                          .farDistance = entry.value("farDistance", 1.0f)};
    }
}

const SoundEvent* SoundBank::Find(std::string_view event) const {
    const auto found = _events.find(event);
    return found == _events.end() ? nullptr : &found->second;
}

}  // namespace Velmora
