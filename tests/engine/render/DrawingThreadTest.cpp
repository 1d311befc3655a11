#include <future>

#include "support/BareWorld.h"
#include "support/Shapes.h"

namespace Velmora::Testing {
namespace {

constexpr Color32 Coral{0xF2, 0x68, 0x5C};

class DrawingThread : public BareWorld {
protected:
    DrawingThread() {
        device.Resize(64, 64);
        Graphics::SetFlatSource([this](const Camera* camera) {
            return camera ? std::span<const FlatLayer>() : std::span(&_layer, 1);
        });
    }

    Graphics::DrawingThread drawing;

private:
    FlatLayer _layer = FlatQuad({{0, 0}, {64, 64}}, {255, 255, 255},
                                std::make_shared<Texture>(Bitmap(1, 1, Coral)));
};

TEST_F(DrawingThread, TheGameGoesOnWithoutWaitingForAPictureBeingDrawn) {
    std::promise<void> release;
    Graphics::Enqueue([held = release.get_future().share()] { held.wait(); });
    Graphics::RenderFrame();
    const uint64_t drawn = Graphics::DrawnFrames();
    // This one finds the thread still busy, and is left out.
    Graphics::RenderFrame();
    Graphics::EndFrame();
    EXPECT_EQ(Graphics::DrawnFrames(), drawn);

    release.set_value();
    EXPECT_EQ(Graphics::ReadScreen().At(10, 10), Coral);
    EXPECT_EQ(Graphics::DrawnFrames(), drawn + 1);
    EXPECT_TRUE(GpuObject::GraphicsAreOpen());
}

TEST_F(DrawingThread, WhatGoesWrongThereIsThrownHere) {
    Graphics::Enqueue([] { throw FatalError("The driver gave up."); });
    Graphics::RenderFrame();
    EXPECT_THROW(Graphics::Finish(), FatalError);
    // And it draws on.
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::ReadScreen().At(10, 10), Coral);
}

}  // namespace
}  // namespace Velmora::Testing
