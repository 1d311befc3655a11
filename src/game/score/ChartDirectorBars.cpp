/*
 * Draws notes as vertical bars that move down the lanes toward a judge line as time advances.
 * Spawn gives a note an image in its column's lane and stores the pair in _bars. Place then turns
 * a time into the bar's bottom and top, sets its feeding and consumed flags, and clips the image
 * to the lane. Sprite and color are set apart from position, so ApplyNoteStyle can restyle bars
 * that are already showing. ClearBars removes the bars together with the flashes and droplets.
 */
#include <fmt/core.h>

#include "engine/ui/Canvas.h"
#include "game/score/ChartDirector.h"

namespace Velmora::Score {
namespace {

constexpr Vec2 BottomCenter{0.5f, 0};
constexpr float MinBarWidth = 6;
constexpr float DefaultPixelsPerUnit = 100;

/// Shows as much of `bottom`..`top` as lies inside the lane.
void PlaceBar(UiRect& rect, float bottom, float top, float laneTop) {
    // In a lane 500 high, a bar from -40 to 60 gets bottom 0 and height 60. One from 600 to 700
    // gets height 0 rather than a negative size.
    bottom = std::max(0.0f, bottom);
    rect.SetAnchoredPosition({0, bottom})
        .SetSizeDelta({rect.SizeDelta().x, std::max(0.0f, std::min(laneTop, top) - bottom)});
}

float OrDefault(float pixelsPerUnit) {
    // Zero and negative values take the default too, so the result can be used as a divisor.
    return pixelsPerUnit > 0 ? pixelsPerUnit : DefaultPixelsPerUnit;
}

}  // namespace

UiRect* ChartDirector::Lane(int column) const {
    return column >= 0 && column < Columns ? lanes[column].Get() : nullptr;
}

Image& ChartDirector::AddToLane(UiRect& lane, std::string name, Vec2 pivot, Vec2 size) {
    UiRect& rect = AddRect(lane.Object(), std::move(name));
    rect.SetAnchor(BottomCenter).SetPivot(pivot).SetAnchoredPosition({0, 0}).SetSizeDelta(size);
    // Lane images ignore raycasts, so they don't catch touches meant for something else.
    return rect.Object().Add<Image>([](Image& image) { image.raycastTarget = false; });
}

void ChartDirector::Remove(const Ref<Image>& image) {
    if (image) image->Object().Destroy();
}

void ChartDirector::Spawn(const Baked& note) {
    UiRect* lane = Lane(note.column);
    if (!lane) return;
    const float width = std::max(MinBarWidth, lane->Size().x * noteWidthFraction);
    Image& image = AddToLane(*lane, note.dir == BreathDirection::Draw ? "Draw" : "Blow",
                             BottomCenter, {width, 0});
    ApplyNoteAppearance(image, note.dir);
    _bars.push_back({.note = note, .image = image});
}

void ChartDirector::Place(NoteBar& bar, double t, float speed, float laneTop, float judgeY) {
    const Baked& note = bar.note;
    // Height of a moment in the lane: with speed 400 and judgeY 120, a time 0.5 s ahead of t lies
    // at 320, and t itself at 120.
    const auto heightAt = [&](double time) { return float(time - t) * speed + judgeY; };

    // Bars are drawn shorter than their notes, so that a run of them reads as separate notes.
    double tail = note.tailEnd;
    // A note with no successor has nothing to keep clear of, so its limit stays out of reach.
    float limit = std::numeric_limits<float>::max();
    if (note.HasNext()) limit = heightAt(note.nextHit) - noteGap;
    if (note.HasNextAny()) {
        // With a fraction of 0.8, a hit at 2 s and the next one at 3 s, the tail is drawn to 2.8 s
        // at most.
        tail = std::min(tail, note.hit + (note.nextAnyHit - note.hit) * visualLengthFraction);
        limit = std::min(limit, heightAt(note.nextAnyHit) - noteGap);
    }
    float bottom = heightAt(note.hit);
    // The innermost rule yields to the outer ones: minimum height, then the gap, then never below
    // the bottom. With bottom 100, tail at 104, minimum 12 and limit 108, top goes to 112 and back
    // to 108. With limit 95 it ends at 100, an empty bar.
    const float top =
        std::max(bottom, std::min(limit, std::max(heightAt(tail), bottom + minNoteHeight)));

    if (bar.headHit) {
        bar.feeding = top > judgeY && bottom <= judgeY;
        bar.consumed = top <= judgeY;
        // A hit bar is cut off at the judge line, so it seems to be used up there. An unhit one
        // keeps moving, and a missed one is consumed once its top reaches the lane's bottom.
        bottom = std::max(bottom, judgeY);
    } else {
        bar.consumed = bar.missing && top <= 0;
    }
    // The flags above are set even for a bar without an image.
    if (!bar.image) return;
    PlaceBar(bar.image->GetRect(), bottom, top, laneTop);
    UpdateDebugLabel(bar);
}

void ChartDirector::ClearBars() {
    for (const NoteBar& bar : _bars) Remove(bar.image);
    _bars.clear();
    ClearEffects();
}

void ChartDirector::ApplyLaneRainbow() {
    for (int i = 0; rainbowLanes && i < Columns; ++i) {
        Image* image = lanes[i] ? lanes[i]->Object().Get<Image>() : nullptr;
        if (!image) continue;
        // Hues are spread evenly over the columns, and each lane keeps its own alpha.
        image->color = Color::FromHsv(float(i) / Columns, rainbowSaturation, rainbowValue)
                           .WithAlpha(image->color.a);
    }
}

void ChartDirector::ApplyNoteStyle(bool hollowBlow) {
    _hollowBlow = hollowBlow;
    for (const NoteBar& bar : _bars) {
        if (bar.image) ApplyNoteAppearance(*bar.image, bar.note.dir);
    }
    for (const HitFlash& flash : _flashes) {
        if (flash.image) flash.image->sprite = HitFlashSprite(flash.direction);
    }
}

void ChartDirector::ApplyNoteAppearance(Image& image, BreathDirection dir) const {
    image.sprite = LooksLikeBlow(dir) ? blowSprite : drawSprite;
    image.color = NoteColor(dir);
    image.type = image.sprite ? Image::Type::Sliced : Image::Type::Simple;
    image.pixelsPerUnitMultiplier = 1;
    if (!image.sprite) return;

    // The sprite's width becomes the bar's, and its end caps scale with it.
    const Canvas* canvas = image.Object().GetInParent<Canvas>();
    // With 100 on both sides this is 1. A sprite 64 pixels wide on a bar 32 wide then gets a
    // multiplier of 2. The lower bounds prevent a division by zero and a multiplier of zero.
    const float unitsPerPixel = OrDefault(canvas ? canvas->referencePixelsPerUnit : 0) /
                                OrDefault(image.sprite->pixelsPerUnit);
    image.pixelsPerUnitMultiplier = std::max(0.01f, unitsPerPixel * image.sprite->PixelSize().x /
                                                        std::max(1.0f, image.GetRect().Size().x));
}

bool ChartDirector::LooksLikeBlow(BreathDirection dir) const {
    // Normally blow notes get the blow sprite. With _hollowBlow set the two sprites trade places,
    // while NoteColor still goes by the real direction.
    return _hollowBlow == (dir == BreathDirection::Draw);
}

Color ChartDirector::NoteColor(BreathDirection dir) const {
    return dir == BreathDirection::Draw ? drawColor : blowColor;
}

void ChartDirector::UpdateDebugLabel(NoteBar& bar) const {
    if (!debugNoteNumbers) {
        if (bar.label) bar.label->Object().Destroy();
        bar.label = nullptr;
        return;
    }
    if (!bar.label) {
        // The label is a child of the bar's image, so the image must exist. Place returns before
        // this call when it doesn't.
        UiRect& rect = AddRect(bar.image->Object(), "Num");
        rect.SetAnchor(BottomCenter).SetPivot(BottomCenter);
        rect.SetAnchoredPosition({0, 2}).SetSizeDelta({140, 34});
        bar.label = rect.Object().Add<Text>();
        bar.label->align = BottomCenter;
        bar.label->raycastTarget = false;
    }
    bar.label->text = NumberText(bar.note);
    bar.label->fontSize = debugNumberFontSize;
    bar.label->color = debugNumberColor;
}

std::string ChartDirector::NumberText(const Baked& note) const {
    return debugNumberShowChapter ? fmt::format("{}-{}", note.chapter, note.index)
                                  : std::to_string(note.index);
}

}  // namespace Velmora::Score
