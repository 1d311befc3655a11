#include <future>
#include <thread>

#include "support/BareWorld.h"
#include "support/Shapes.h"

namespace Velmora::Testing {
namespace {

constexpr Color32 Coral{0xF2, 0x68, 0x5C};
constexpr Color32 Teal{0x2A, 0x9D, 0x8F};

class DrawingThread : public BareWorld {
protected:
    DrawingThread() {
        device.Resize(64, 64);
        Graphics::SetFlatSource([this](const Camera* camera) {
            return camera ? std::span<const FlatLayer>() : std::span(&_layer, 1);
        });
    }

    /// What the next pictures show.
    void Show(Color32 color) { _layer = Layer(color); }

    Graphics::DrawingThread drawing;

private:
    static FlatLayer Layer(Color32 color) {
        return FlatQuad({{0, 0}, {64, 64}}, {255, 255, 255},
                        std::make_shared<Texture>(Bitmap(1, 1, color)));
    }

    FlatLayer _layer = Layer(Coral);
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

TEST_F(DrawingThread, TheNextPictureIsHandedOverWhenTheOneBeingDrawnIsAboutToBeDone) {
    using namespace std::chrono_literals;
    // Pictures that take a fifth of a second teach the thread how long they take. The first, which
    // opens the graphics, may take far longer, as under a sanitizer, and teaches nothing.
    for (const auto took : {1500ms, 200ms, 200ms}) {
        Graphics::Enqueue([took] { std::this_thread::sleep_for(took); });
        Graphics::RenderFrame();
        Graphics::EndFrame();
        Graphics::Finish();
    }
    const uint64_t drawn = Graphics::DrawnFrames();

    std::promise<void> begun, release;
    Graphics::Enqueue([&begun, held = release.get_future().share()] {
        begun.set_value();
        held.wait();
    });
    Graphics::RenderFrame();
    Graphics::EndFrame();
    // Just begun, however long the thread took to wake: this one is left out.
    begun.get_future().wait();
    Show(Coral);
    Graphics::RenderFrame();
    Graphics::EndFrame();
    // Once the picture has been drawn for about as long as they take, the next one waits beside
    // it, and only one does.
    Show(Teal);
    const auto until = std::chrono::steady_clock::now() + 400ms;
    while (std::chrono::steady_clock::now() < until) {
        Graphics::RenderFrame();
        Graphics::EndFrame();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(Graphics::DrawnFrames(), drawn);

    release.set_value();
    EXPECT_EQ(Graphics::ReadScreen().At(10, 10), Teal);
    EXPECT_EQ(Graphics::DrawnFrames(), drawn + 2);
}

TEST_F(DrawingThread, WhatGoesWrongThereIsThrownHere) {
    Graphics::Enqueue([] { throw FatalError("The driver gave up."); });
    Graphics::RenderFrame();
    EXPECT_THROW(Graphics::Finish(), FatalError);
    // And it draws on.
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::ReadScreen().At(10, 10), Coral);
}

TEST_F(DrawingThread, WhatAFailedPictureHandedOverIsDrawnWithTheNext) {
    Graphics::SetFlatSource([](const Camera*) { return std::span<const FlatLayer>(); });
    NewObject("Camera").Add<Camera>().fieldOfView = 90;
    AddSquare("Unlit", Color::From(Teal), 1, Upright({0, 0, 1}));
    Graphics::Enqueue([] { throw FatalError("The driver gave up."); });
    Graphics::RenderFrame();
    Graphics::EndFrame();
    EXPECT_THROW(Graphics::Finish(), FatalError);
    Graphics::RenderFrame();
    EXPECT_LE(Difference(Graphics::ReadScreen().At(32, 32), Teal), 2);
}

}  // namespace
}  // namespace Velmora::Testing
