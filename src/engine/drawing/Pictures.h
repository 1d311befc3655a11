#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/drawing/FastPaths.h"
#include "engine/drawing/Picture.h"

// Where the pictures are drawn: on the main thread in step with the game, or on a thread of their
// own while one is started. The main thread hands each picture over as a list of work, which may
// hold only records and what is "on the GPU"; the work paints with the calls at the end.
namespace Velmora::Pictures {

/// A piece of a picture's work. One that hands something over must be done even when its picture
/// is not drawn: the main thread has marked it as handed, and will not hand it again.
struct Step {
    std::function<void()> run;
    bool handsOver = false;
};

/// What the main thread hands over for one picture.
struct Work {
    std::vector<Step> work;
    bool show = false;  ///< ends by showing the screen
    Int2 screen{1};     ///< its size, when it is shown
    FastPaths paths;    ///< that it may take, when it is shown
};

/// Whether a picture handed over now would be drawn straight after the one being drawn, if any.
bool IsFree();
/// Draws it, or has the drawing thread draw it, waiting only while another picture is waiting to
/// be drawn there. Throws what the last picture failed with; what this one hands over is drawn
/// even then.
void Hand(Work picture);
/// Waits until the drawing thread, if any, has drawn everything handed over.
void Wait();

/// Draws on a thread of its own from the next picture on, until it is stopped.
void StartThread();
/// Lets the picture in hand finish, and closes the graphics on that thread.
void StopThread();

// Set on the main thread, for the pictures shown from the next on.

/// Whether the scene follows the cost of the pictures (`DynamicResolution`).
void ScaleToCost(bool on);
/// The share of the screen's width and height that the scene has while it does not.
void FixScale(float share);
/// The share of the screen's width and height that the last picture's scene had.
float LastScale();
/// Whether the last picture's scene, drawn with fewer pixels, was sharpened as it was brought up.
bool LastSharpened();
/// Pictures shown so far.
uint64_t Drawn();
/// Pictures handed over so far, shown or not.
uint64_t Handed();
/// Of those, how many are done with: drawn, or found nothing to draw on, and what they held let
/// go of, and deleted on the GPU along with what the game had let go of before they began.
uint64_t Finished();

// The work of a picture, where it is drawn.

void PaintCamera(CameraRecord& camera);
void PaintOverlay(const std::vector<FlatRecord>& layers, Int2 size);
void ClearScreen(Int2 size);
/// Waits until the GPU has done everything asked of it.
void FinishOnTheGpu();

}  // namespace Velmora::Pictures
