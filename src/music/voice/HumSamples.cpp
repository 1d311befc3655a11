/*
 * Replaces unusable samples, converts between sample rates and writes WAV bytes. The functions
 * share no state and leave the caller's samples as they were.
 */
#include "music/voice/HumSamples.h"

#include <cstdint>

#include "engine/base/Math.h"

namespace Velmora::Songs::Voice {

std::vector<float> WithoutGlitches(std::span<const float> samples) {
    std::vector<float> clean(samples.begin(), samples.end());
    std::ranges::replace_if(
        clean, [](float sample) { return !std::isfinite(sample); }, 0.0f);
    return clean;
}

std::vector<float> Resample(std::vector<float> source, int fromRate, int toRate) {
    if (fromRate == toRate || source.empty()) return source;
    // The product needs the 64 bits: a minute at 48000 going to 16000 is 2,880,000 * 16000. The
    // division rounds the length down.
    std::vector<float> resampled(uint64_t(source.size()) * toRate / fromRate);
    const double step = double(fromRate) / toRate;
    const size_t last = source.size() - 1;
    for (size_t i = 0; i < resampled.size(); ++i) {
        const double position = step * double(i);
        const size_t whole = size_t(position);
        const float before = source[std::min(whole, last)];
        // When the rate rises, positions can pass the last sample; the clamped index then repeats
        // it.
        const float after = source[std::min(whole + 1, last)];
        resampled[i] = float(before + double(after - before) * (position - double(whole)));
    }
    return resampled;
}

std::string EncodeWav(std::span<const float> samples, int rate) {
    std::string file;
    const auto number = [&](uint32_t value, int bytes) {
        // Lowest byte first, as WAV requires: 0x1234 in two bytes becomes 34 12.
        for (int i = 0; i < bytes; ++i) file += char(value >> 8 * i);
    };
    const uint32_t dataBytes = 2 * uint32_t(samples.size());

    file += "RIFF";
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
    // the data chunk's header, then the samples.
    number(36 + dataBytes, 4);
    file += "WAVEfmt ";
    number(16, 4);  // bytes of format
    number(1, 2);   // PCM
    number(1, 2);   // channels
    number(rate, 4);
    number(2 * rate, 4);  // bytes a second
    number(2, 2);         // bytes a frame
    number(16, 2);        // bits a sample
    file += "data";
    number(dataBytes, 4);
    // Samples beyond full scale saturate instead of wrapping round to the opposite sign. A
    // negative value converts to unsigned, and its low two bytes are its 16-bit two's complement
    // form.
    for (float sample : samples) number(Clamp(RoundToInt(sample * 32767), -32768, 32767), 2);
    return file;
}

}  // namespace Velmora::Songs::Voice
