/*
 * Owns the breath direction and turns requests from holes, button and space key into sound, events
 * and pictures. Play posts a note to the audio manager and hands back a handle, which SetVelocity
 * and Stop need to reach that same note. SetBreath stores the direction, announces it and then
 * refreshes the mode pictures and the hole sprites. The hole sprites come from the cache that
 * CacheHoleVisuals fills, so it has to run before they are refreshed.
 */
#include "game/harmonica/HarmonicaController.h"

#include "engine/base/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/Events.h"
#include "game/harmonica/HarmonicaHole.h"
#include "game/harmonica/TouchStrength.h"
#include "game/services/ChartNoteStyle.h"

namespace Velmora::Instruments::Harmonica {

using namespace Core;
using Audio::AudioManager;

namespace {

BreathDirection Opposite(BreathDirection direction) {
    return direction == BreathDirection::Draw ? BreathDirection::Blow : BreathDirection::Draw;
}

}  // namespace

void HarmonicaController::Awake() {
    _breath = startBreath;
    // The strength tracker is shared by the holes, so it gets its settings here, before a press
    // can use it.
    TouchStrength& strength = TouchStrength::Shared();
    strength.Enabled = velocitySource == VelocitySource::TouchRadius;
    strength.BaselineMm = touchBaselineMm;
    strength.Spread = touchSpread;
    strength.AdaptRate = touchAdaptRate;
    if (!layout) Log::Error("[HarmonicaController] 未指定 HarmonicaLayoutSO!");
}

void HarmonicaController::OnEnable() {
    Listen(Score::ChartNoteStyle::Changed(), [this] { OnNoteStyleChanged(); });
}

void HarmonicaController::Start() {
    // The cache comes first, since RefreshHoleSprites walks it. The warm-up comes last, so that it
    // sees the sprite the first hole has been given.
    CacheHoleVisuals();
    ConfigureModeStyles();
    RefreshModePictures();
    RefreshHoleSprites();
    const Image* image = _holes.empty() ? nullptr : _holes.front().image.Get();
    if (image && image->sprite) BreathStyleImage::WarmUp(*image->sprite);
}

void HarmonicaController::FollowSpaceKey() {
    if (!useSpaceKey) return;
    const EventSystem* events = EventSystem::Current();
    // While the player types in a text field the key counts as released, so a space in the text
    // does not switch the breath.
    const bool pressed = Input::IsDown(Key::Space) && !(events && events->IsTyping());
    // Remembers the key, not the breath: a second call in the same frame, from Update after a
    // hole's press, finds no change and does nothing.
    if (std::exchange(_spaceDraw, pressed) == pressed) return;
    SetBreath(pressed ? BreathDirection::Draw : BreathDirection::Blow);
}

void HarmonicaController::SetBreath(BreathDirection direction) {
    // The new breath is stored before the event goes out, because a held hole answers the event by
    // starting its note again with CurrentBreath().
    if (std::exchange(_breath, direction) == direction) return;
    EventBus::Publish(BreathModeChangedEvent{direction});
    RefreshModePictures();
    RefreshHoleSprites();
}

void HarmonicaController::ToggleBreath() {
    SetBreath(Opposite(_breath));
}

NoteHandle HarmonicaController::Play(Octave octave, int hole, BreathDirection direction,
                                     float velocity) {
    if (!layout || !AudioManager::HasInstance()) return NoteHandle::Invalid();
    const Pitch pitch = layout->GetPitch(octave, hole, direction);
    const std::string eventName = layout->GetEventName(pitch);
    const PlayingId id = AudioManager::Instance()->Post(eventName, velocity);
    // A zero id means that nothing sounds, so no event is published and the caller gets an invalid
    // handle, which SetVelocity and Stop ignore.
    if (id == 0) return NoteHandle::Invalid();

    const std::string inputId = HarmonicaInputId::Make(octave, hole, direction);
    EventBus::Publish(NotePlayedEvent{pitch, hole, direction, id});
    EventBus::Publish(
        PerformanceNoteEvent{eventName, inputId, id, NotePhase::Start, NoteSource::Live, velocity});
    // The handle keeps the pitch and input id of the start, so Stop names the same note even if
    // the breath has changed since.
    return {id, pitch, inputId};
}

void HarmonicaController::SetVelocity(const NoteHandle& handle, float velocity) {
    if (!handle.IsValid() || !AudioManager::HasInstance()) return;
    AudioManager::Instance()->SetNoteVelocity(handle.PlayingId, velocity);
}

void HarmonicaController::Stop(const NoteHandle& handle, int fadeMs) {
    if (!handle.IsValid() || !AudioManager::HasInstance()) return;
    AudioManager::Instance()->Stop(handle.PlayingId, fadeMs);
    EventBus::Publish(NoteStoppedEvent{handle.Pitch, handle.PlayingId});
    EventBus::Publish(PerformanceNoteEvent{layout ? layout->GetEventName(handle.Pitch) : "",
                                           handle.InputId, handle.PlayingId, NotePhase::Stop,
                                           NoteSource::Live, 1});
}

void HarmonicaController::OnNoteStyleChanged() {
    // A style change can arrive between OnEnable and Start, before the holes have been gathered.
    if (_holes.empty()) CacheHoleVisuals();
    ConfigureModeStyles();
    RefreshHoleSprites();
}

void HarmonicaController::CacheHoleVisuals() {
    _holes.clear();
    for (HarmonicaHole* hole : Object().GetScene().GetAll<HarmonicaHole>(Inactive::Include)) {
        Image* image = hole->Object().Get<Image>();
        // A hole without an image is kept with null references, which RefreshHoleSprites skips.
        _holes.push_back({image, image ? &hole->Object().GetOrAdd<BreathStyleImage>() : nullptr,
                          hole->HoleOctave(), hole->HoleInOctave()});
    }
}

void HarmonicaController::ConfigureModeStyles() {
    Image* blow = blowVisual ? blowVisual->Get<Image>() : nullptr;
    Image* draw = drawVisual ? drawVisual->Get<Image>() : nullptr;
    if (!blow || !draw) return;
    // Each picture takes the other as its template. The draw picture is marked as the natively
    // hollow one.
    blowVisual->GetOrAdd<BreathStyleImage>().Configure(*draw, false);
    drawVisual->GetOrAdd<BreathStyleImage>().Configure(*blow, true);
}

void HarmonicaController::RefreshModePictures() {
    if (blowVisual) blowVisual->SetActive(_breath != BreathDirection::Draw);
    if (drawVisual) drawVisual->SetActive(_breath == BreathDirection::Draw);
}

void HarmonicaController::RefreshHoleSprites() {
    if (!holeSprites || !layout) return;
    for (const HoleVisual& visual : _holes) {
        if (!visual.image) continue;
        const auto spriteFor = [&](BreathDirection direction) {
            return holeSprites->Get(layout->GetPitch(visual.octave, visual.hole, direction));
        };
        // With no sprite for this pitch the hole keeps the picture it has.
        if (auto sprite = spriteFor(_breath)) visual.image->sprite = std::move(sprite);
        if (!visual.style) continue;
        // The template is the same hole's sprite for the opposite breath. While blowing, the image
        // shows the blow sprite, the template is the draw sprite, and `nativeHollow` is false.
        visual.style->Configure(spriteFor(Opposite(_breath)), _breath == BreathDirection::Draw);
    }
}

}  // namespace Velmora::Instruments::Harmonica
