/*
 * Records through the real SDL microphone code, with a file of hummed samples in place of a
 * device, and transcribes what was captured.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/SdlSound.h"
#include "music/voice/HumTranscriber.h"
#include "support/Humming.h"
#include "support/Process.h"

namespace Velmora::Testing {
namespace {

TEST(RealMicrophone, FillsItsBufferWithAHumThatCanBeTranscribed) {
    // SDL's disk driver plays a file into the microphone.
    const TempFolder folder;
    const Path file = folder.Get() / "voice.raw";
    const std::vector<float> voice = Singer().Hum(MajorTune());
    // The driver reads raw samples, so the floats are written as they lie in memory, 4 bytes each.
    Files::WriteAtomically(file, {reinterpret_cast<const char*>(voice.data()), voice.size() * 4});
    // Set before the microphone is created, since SDL picks its driver when audio starts up.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);

    SdlMicrophone microphone;
    const auto capture = microphone.Start(microphone.Devices().at(0), 10, 16000);
    ASSERT_TRUE(capture);
    ASSERT_TRUE(Eventually([&] { return !capture->IsRecording(); }));
    // 10 s at 16000 samples per second.
    EXPECT_EQ(capture->Samples().size(), 160000u);
    EXPECT_EQ(Songs::Voice::HumTranscriber::Transcribe(capture->Samples()).notes.size(),
              MajorTune().size());
}

}  // namespace
}  // namespace Velmora::Testing
