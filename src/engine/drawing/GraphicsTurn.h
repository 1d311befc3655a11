#pragma once

namespace Velmora::GraphicsTurn {

// The software renderer checks whether a texture being bound or copied is still used by work
// waiting to be filled in any of its contexts, while the thread driving each context recycles
// that context's waiting work without a lock. So the device's two contexts are never driven at
// once: the thread that draws holds the turn, and lets the effects thread have it between two of
// its draws, or while it waits (for the effects thread, or for the next picture to draw). The
// effects thread holds it only while it hands work over, or looks whether that work is filled,
// and lets it go while it is. Nothing here touches the graphics.

/// For the thread that draws, between two of its calls to the graphics: lets the effects thread
/// have the turn if it asks for it, and takes it back once that has handed its work over. Costs a
/// read when nobody asks.
void GiveWay();

/// For the thread that draws, for as long as it waits for the effects thread or for something
/// to draw: the turn is let go, and taken back at the end.
class Aside {
public:
    Aside();
    ~Aside();
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;
};

/// For the effects thread: whether it holds the turn now.
bool HeldHere();

/// For the effects thread: waits for the turn and holds it.
class Held {
public:
    Held();
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

}  // namespace Velmora::GraphicsTurn
