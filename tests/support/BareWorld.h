#pragma once

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/FakeDevice.h"
#include "support/LogCapture.h"

namespace Velmora::Testing {

/// An empty world on a fake device, with no host: no pointer events, sound or drawing.
class BareWorld : public testing::Test {
protected:
    BareWorld() { Device::Install(device); }

    /// Sixty frames a second.
    void Wait(double seconds) {
        for (int frames = RoundToInt(seconds * 60); frames > 0; --frames) Step();
    }
    void Step() { world.Step(1.0 / 60); }

    LogCapture log;
    FakeDevice device;
    World world;
};

}  // namespace Velmora::Testing
