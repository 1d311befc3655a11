#pragma once

#include <vector>

namespace Velmora::Testing {

struct SungNote {
    int midi;
    float beats;
};

/// A voice with harmonics, vibrato and breath, which parts its notes with a short silence.
struct Singer {
    int rate = 16000;
    float bpm = 100;
    float transpose = 0;  ///< semitones; a fraction is sung off pitch
    float scoop = 0;      ///< semitones below from which each note is approached
    float noise = 0.003f;
    float gapSeconds = 0.08f;

    std::vector<float> Hum(const std::vector<SungNote>& melody) const;
};

/// A folk tune in C major, around middle C.
const std::vector<SungNote>& MajorTune();

}  // namespace Velmora::Testing
