/*
 * Gathers the sound of its events in one interleaved buffer, with a list of where each lies, then
 * saves them as a WAV and a JSON file.
 */
#include "BankWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sndfile.hh>

namespace Velmora::Tools {

void WriteWav(const std::filesystem::path& path, const Samples& interleaved, int channels) {
    // NaN fails this comparison too, so it is refused along with samples at or beyond full scale.
    if (!std::ranges::all_of(interleaved, [](float sample) { return std::abs(sample) < 1; })) {
        throw std::runtime_error(path.string() + " would clip");
    }
    std::filesystem::create_directories(path.parent_path());
    SndfileHandle file(path.string(), SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, channels, Rate);
    if (file.write(interleaved.data(), std::ssize(interleaved)) != std::ssize(interleaved)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void BankWriter::Add(const std::string& event, const Samples& samples, nlohmann::json settings) {
    // Taken before the samples go in, and counted in frames: with 2 channels and 96000 samples
    // held, start is 48000.
    settings["start"] = _samples.size() / _channels;
    settings["frames"] = samples.size() / _channels;
    _events[event] = std::move(settings);
    _samples.insert(_samples.end(), samples.begin(), samples.end());
}

void BankWriter::Write(std::filesystem::path stem) const {
    // Goes first, since WriteWav creates the folder that the list needs too.
    WriteWav(stem.replace_extension(".wav"), _samples, _channels);
    std::ofstream list(stem.replace_extension(".json"));
    if (!(list << _events.dump(1) << std::endl)) {
        throw std::runtime_error("cannot write " + stem.string());
    }
}

}  // namespace Velmora::Tools
