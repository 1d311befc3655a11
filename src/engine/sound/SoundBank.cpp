/*
 * Reads a bank's list, checks each stretch against the sound file and makes events whose waveforms
 * point at samples that something else owns. `Find` therefore returns pointers that own more than
 * the event: the whole bank when it is in memory, or else the one stretch read for it.
 */
#include "engine/sound/SoundBank.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/base/Log.h"

namespace Velmora {
namespace {

SoundEvent ReadEvent(const nlohmann::json& entry, const SoundFile& file) {
    const int start = entry.at("start");
    const int frames = entry.at("frames");
    const int loopFrames = entry.value("loopFrames", 0);
    // Subtracting, once `start` is known not to be negative, avoids the overflow that adding the
    // two could cause. In a file of 1000 frames, 100 from 900 on pass and 101 do not.
    if (start < 0 || frames < 1 || frames > file.frames - start || loopFrames < 0 ||
        loopFrames > frames) {
        throw std::runtime_error("an event lies outside the bank's samples");
    }
    const size_t channels = file.channels;
    // Offsets count single samples, so frame 100 of a stereo file begins at 200. With only the
    // header read there is nothing to point at yet, and `Read` sets the span later.
    const auto samples = file.samples.empty()
                             ? std::span<const int16_t>()
                             : std::span(file.samples).subspan(start * channels, frames * channels);
    return {.waveform = {.samples = samples,
                         .channels = file.channels,
                         .loopFrames = loopFrames,
                         .sustainFrames = entry.value("sustainFrames", 0)},
            .gain = entry.value("gain", 1.0f),
            .pan = entry.value("pan", 0.0f),
            .reverb = entry.value("reverb", 0.0f),
            .parameter = entry.value("parameter", ""),
            .parameterMax = entry.value("parameterMax", 1.0f),
            .nearDistance = entry.value("nearDistance", 1.0f),
            .farDistance = entry.value("farDistance", 1.0f)};
}

bool IsReadWhenPlayed(const nlohmann::json& entry) {
    return entry.value("readWhenPlayed", false);
}

}  // namespace

SoundBank::SoundBank(const std::string& name) : _path(Assets::PathOf("banks/" + name + ".wav")) {
    const auto entries = nlohmann::json::parse(Assets::Read("banks/" + name + ".json"));
    // A single event without the mark brings the whole bank into memory. The test for an empty
    // list is needed because `all_of` is true of nothing.
    const bool holdsNone = !entries.empty() && std::ranges::all_of(entries, [](const auto& e) {
        return IsReadWhenPlayed(e);
    });
    _file = SoundFile::Read(
        _path, holdsNone ? SoundFile::Reading::HeaderOnly : SoundFile::Reading::Everything);
    for (const auto& [event, entry] : entries.items()) {
        if (holdsNone) {
            _readWhenPlayed[event] = {.event = ReadEvent(entry, _file),
                                      .start = entry.at("start"),
                                      .frames = entry.at("frames")};
        } else {
            // The span points into the buffer of `_file`, which stays where it is when the bank is
            // moved.
            _events[event] = ReadEvent(entry, _file);
        }
    }
}

std::shared_ptr<const SoundEvent> SoundBank::Find(const std::shared_ptr<const SoundBank>& bank,
                                                  std::string_view event) {
    if (const auto found = bank->_events.find(event); found != bank->_events.end())
        return {bank, &found->second};
    const auto found = bank->_readWhenPlayed.find(event);
    if (found == bank->_readWhenPlayed.end()) return nullptr;
    // While an earlier reading is still held, another play shares it and leaves the file alone.
    if (auto held = found->second.held.lock()) return held;
    try {
        auto read = bank->Read(found->second);
        found->second.held = read;
        return read;
    } catch (const std::runtime_error& error) {
        // The file was whole when the bank was loaded.
        Log::Error("[Sound] {} cannot be played: {}", event, error.what());
        return nullptr;
    }
}

std::shared_ptr<const SoundEvent> SoundBank::Read(const ReadWhenPlayed& entry) const {
    // The samples and the event that points at them live and die together; the pointer returned
    // shows only the event but owns both.
    const auto both = std::make_shared<std::pair<SoundFile, SoundEvent>>();
    both->first = SoundFile::ReadPart(_path, entry.start, entry.frames);
    both->second = entry.event;
    // The buffer holds this stretch alone, so the span covers all of it and `start` no longer
    // matters.
    both->second.waveform.samples = both->first.samples;
    return {both, &both->second};
}

}  // namespace Velmora
