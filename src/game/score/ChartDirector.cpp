/*
 * Runs the falling-note guide from recording events. A countdown or the start of a recording
 * begins it, and Update then spawns the bars that are due, places them, marks misses and drops
 * finished ones, until an event ends it. Chart time drives all of this: it is derived from the
 * countdown before the take and is the song time after that, so bars already falling carry on into
 * the recording.
 */
#include "game/score/ChartDirector.h"

#include "game/progress/GameManager.h"
#include "game/services/ChartNoteStyle.h"
#include "music/tracks/PlaybackCompaction.h"

namespace Velmora::Score {

using namespace Core;
using namespace Recording;

namespace {
constexpr float FallbackLaneHeight = 600;
constexpr float FallbackSpeed = 300;
}  // namespace

double ChartDirector::ChartTime() const {
    if (!RecordingServices::Ready()) return 0;
    // With a chapter starting at 20 and 3 seconds left to count, the chart stands at 17.
    return _counting ? _chart.StartOf(_guideChapter) - _countRemain : RecordingServices::SongTime();
}

float ChartDirector::LaneHeight() const {
    return lanes[0] ? lanes[0]->Size().y : FallbackLaneHeight;
}

// Brings the hit zone's world height into lane units. If a lane 600 units high spans 300 in the
// world, a zone 36 above its bottom gives 72. Without a first lane or a zone, the configured share
// of the height is used.
float ChartDirector::JudgeLocalY() const {
    const float height = LaneHeight();
    const auto zone = std::ranges::find_if(hitZones, [](const UiRect* set) { return set; });
    if (!lanes[0] || zone == hitZones.end()) return height * Clamp01(judgeLineFromBottom);

    const std::array<Vec3, 4> corners = lanes[0]->WorldCorners();
    const float bottom = corners[0].y;
    const float worldHeight = corners[1].y - bottom;
    const float scale =
        std::abs(worldHeight) > 0.0001f && height > 0.0001f ? height / worldHeight : 1;
    return scale * ((*zone)->Object().Position().y - bottom);
}

// A bar covers the way from the lane's top to the judge line in fallSeconds: from 600 down to 72
// in 2.5 seconds is 211.2 units a second. A line at or above the top would give no downward speed,
// hence the fallback.
float ChartDirector::Speed(float laneTop, float judgeY) const {
    return laneTop > judgeY ? (laneTop - judgeY) / _chart.fallSeconds : FallbackSpeed;
}

void ChartDirector::ShowCountdown(int n) {
    if (!countdownLabel) return;
    countdownLabel->Object().SetActive(n > 0);
    if (n > 0) countdownLabel->text = std::to_string(n);
}

void ChartDirector::OnEnable() {
    EventBus::Listen(this, &ChartDirector::OnState);
    EventBus::Listen(this, &ChartDirector::OnPerformance);
    EventBus::Listen(this, &ChartDirector::OnStopped);
    EventBus::Listen(this, &ChartDirector::OnCountdown);
    Listen(ChartNoteStyle::Changed(), [this] { ApplyNoteStyle(ChartNoteStyle::HollowBlow()); });
    // The listener only hears later changes, so the current style is applied here.
    ApplyNoteStyle(ChartNoteStyle::HollowBlow());
    SetView(false);
    ApplyLaneRainbow();
}

void ChartDirector::Update() {
    if (!_active || !RecordingServices::Ready()) return;
    const double t = ChartTime();
    if (IsTakeOver(t)) {
        // Keeps the next updates from asking again; BeginGuide clears it.
        _segEnded = true;
        return RecordingServices::Session()->EndTake();
    }

    SpawnDue(t);
    const float laneTop = LaneHeight();
    const float judgeY = JudgeLocalY();
    const float speed = Speed(laneTop, judgeY);
    for (NoteBar& bar : _bars) {
        Place(bar, t, speed, laneTop, judgeY);
        // Goes before the erase below, which discards the bar that holds the image reference.
        if (bar.consumed) Remove(bar.image);
        // Starts just past the window, so a bar exactly judgeWindowSeconds late can still be hit.
        if (!bar.headHit && bar.note.hit + judgeWindowSeconds < t) bar.missing = true;
    }
    std::erase_if(_bars, [](const NoteBar& bar) { return bar.consumed; });

    UpdateDroplets(judgeY);
    UpdateFlashes();
}

void ChartDirector::OnState(const RecordingStateChangedEvent& e) {
    if (e.State != RecordingState::Recording) return EndGuide();
    _counting = false;
    HideCountdown();
    // A guide begun by the countdown keeps its chart and bars; only a recording without one starts
    // afresh.
    if (!_active) BeginGuide();
}

void ChartDirector::OnCountdown(const RecordCountdownEvent& e) {
    // A negative count ends the guide, while 0 still counts and puts the chart at the chapter's
    // start.
    if (e.Remaining < 0) return EndGuide();
    // These three are set before BeginGuide, which works out its starting time from them.
    _counting = true;
    _countRemain = e.Remaining;
    _guideChapter = e.Chapter;
    if (!_active) BeginGuide();
}

void ChartDirector::OnPerformance(const PerformanceNoteEvent& e) {
    // Only the start of a live note can hit a bar, and not during the countdown.
    if (!_active || _counting || e.Source != NoteSource::Live || e.Phase != NotePhase::Start)
        return;
    const int column = HarmonicaInputId::ColumnOf(e.InputId);
    NoteBar* bar = FindHittable(column, HarmonicaInputId::DirectionOf(e.InputId), ChartTime());
    if (!bar) return;

    const float judgeY = JudgeLocalY();
    SpawnHitFlash(column, judgeY, bar->note.dir);
    SpawnDroplets(column, judgeY, bar->note.dir, dropletBurstCount);
    bar->headHit = true;
}

void ChartDirector::BeginGuide() {
    // Baked before ChartTime is read, since during a countdown that looks up the chapter's start
    // in this chart.
    _chart = BakedChart::Bake(Game::GameManager::SelectedSong());
    ClearBars();
    _active = !_chart.notes.empty();
    _segEnded = false;
    SetView(_active);

    const double t = ChartTime();
    if (!_counting) _guideChapter = PlaybackCompaction::ChapterOf(_chart.chapterStarts, t);
    // Skips notes whose time passed more than one fall ago: at 12 with a fall of 2.5, spawning
    // starts from the first note at 9.5 or later.
    const auto first =
        std::ranges::lower_bound(_chart.notes, t - _chart.fallSeconds, {}, &Baked::hit);
    _spawnIdx = size_t(first - _chart.notes.begin());
}

void ChartDirector::EndGuide() {
    _active = false;
    _counting = false;
    HideCountdown();
    ClearBars();
    SetView(false);
}

void ChartDirector::SetView(bool on) {
    if (view && view != &Object()) view->SetActive(on);
}

bool ChartDirector::IsTakeOver(double t) const {
    // Asks once per guide, and not while counting, when the chart time is still before the take.
    if (_segEnded || _counting || !RecordingServices::Is(RecordingState::Recording)) return false;
    // Content ending at 30 with 3 trailing seconds ends the take after 33, or sooner if the song
    // itself runs out; the 0.01 ends it just short of the full length.
    return t > _chart.ContentEndOf(_guideChapter) + _chart.trailingSeconds ||
           t >= RecordingServices::Clock()->SongLength() - 0.01;
}

void ChartDirector::SpawnDue(double t) {
    for (; _spawnIdx < _chart.notes.size(); ++_spawnIdx) {
        const Baked& note = _chart.notes[_spawnIdx];
        if (note.chapter < _guideChapter) continue;
        // Returning leaves the index on this note, so the next update tries it again. Stopping at
        // the first note too far ahead relies on the order by hit.
        if (note.chapter > _guideChapter || note.hit - t > _chart.fallSeconds) return;
        Spawn(note);
    }
}

// Picks the closest bar in time among those of the same lane and breath direction that are neither
// hit nor missed; on a tie the earlier in the list stays. The pointer leads into _bars, so use it
// before bars are added or erased.
ChartDirector::NoteBar* ChartDirector::FindHittable(int column, int dir, double t) {
    const auto distance = [t](const NoteBar& bar) { return std::abs(bar.note.hit - t); };
    NoteBar* nearest = nullptr;
    for (NoteBar& bar : _bars) {
        if (bar.headHit || bar.missing || bar.note.column != column || int(bar.note.dir) != dir ||
            distance(bar) > judgeWindowSeconds) {
            continue;
        }
        if (!nearest || distance(bar) < distance(*nearest)) nearest = &bar;
    }
    return nearest;
}

}  // namespace Velmora::Score
