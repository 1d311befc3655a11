/*
 * Turns recording events and music time into a count of tail wags, and that count into a time in
 * the clip. The events feed Recompute, which chooses between beating and stopping; Update then
 * advances the count each frame, and Apply poses the tail from it. The count is whole at a full
 * swing, so a wag begins at minus HitFraction, where the tail is also parked. While beating, the
 * music sets the count if it can, then the count-in, and free wagging is the last resort.
 */
#include "game/performers/CatBeatDriver.h"

#include <array>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/progress/GameManager.h"
#include "music/tracks/ChapterTiming.h"
#include "music/tracks/PlaybackCompaction.h"

namespace Velmora {

using namespace Core;
using namespace Recording;
using Songs::SongDefinition;

namespace {

constexpr double TestSeconds = 4;
constexpr std::array StateNames{"Idle", "Recording", "Playing", "Paused"};

double BeatsPerSecond(const SongDefinition& song, int chapter) {
    return song.BpmAt(chapter, 0) / 60.0;
}

}  // namespace

void CatBeatDriver::TestBeat() {
    if (!World::Current().isPlaying) return Log::Info("[CatBeatDriver] 进 Play 模式再点测试。");
    if (!Enabled()) {
        return Log::Warning("[CatBeatDriver] 组件已被禁用(看启动时的警告:缺 Animator 或 clip)。");
    }
    _testUntil = Time::GameNow() + TestSeconds;
    Recompute();
}

void CatBeatDriver::Awake() {
    if (!animator) animator = Object().GetInChildren<Animator>();
    if (!animator || !tailBeatClip) {
        Log::Warning("[CatBeatDriver] 缺 Animator 或 tail_beat clip,禁用。({})", Object().name);
        return SetEnabled(false);
    }
    if (const float rate = FrameRateOf(*tailBeatClip); rate > 0) _frameRate = rate;
    // At speed 0 the clip doesn't run by itself; its time comes from Apply.
    _graph.emplace("CatBeat_" + Object().name, "beat", *animator, tailBeatClip).speed = 0;
    _cycles = -HitFraction();
}

void CatBeatDriver::OnEnable() {
    EventBus::Listen(this, &CatBeatDriver::OnStateChanged);
    EventBus::Listen(this, &CatBeatDriver::OnCountdown);
    EventBus::Listen(this, &CatBeatDriver::OnSongChanged);
}

void CatBeatDriver::OnStateChanged(const RecordingStateChangedEvent& e) {
    _state = e.State;
    // Recording and playback count as active by themselves, so the count-in ends with any change
    // of state.
    _countingDown = false;
    if (debugLog) Log::Info("[CatBeatDriver] state={}", StateNames.at(size_t(_state)));
    Recompute();
}

void CatBeatDriver::OnCountdown(const RecordCountdownEvent& e) {
    _chapter = std::max(e.Chapter, 0);
    if (!beatDuringCountdown) return;
    _countingDown = e.Remaining >= 0;
    _cdRemaining = std::max(e.Remaining, 0.0f);
    // The time of the event lets Tick go on counting down between events: 3 seconds left become
    // 2.5 half a second later.
    _cdStamp = Time::Now();
    Recompute();
}

void CatBeatDriver::OnSongChanged(const SongChangedEvent&) {
    // Makes SecondsInTake work out the chapter starts again, even if the same song is selected.
    _segSong = nullptr;
    Recompute();
}

void CatBeatDriver::Recompute() {
    const bool active = _state == RecordingState::Recording || _state == RecordingState::Playing ||
                        (_state == RecordingState::Idle && _countingDown) ||
                        Time::GameNow() < _testUntil;
    // A tail that is already stopping passes as inactive here, so further events don't move its
    // stopping point, while an active one sets it beating again.
    if (active == (_phase == Phase::Beating)) return;

    if (active) {
        _phase = Phase::Beating;
        Tick();
        if (!debugLog) return;
        Log::Info("[CatBeatDriver] start: bpm={} cycle={}", FormatNumber(CurrentTempo(), "0.#"),
                  FormatNumber(_cycles, "0.###"));
    } else if (_cycleRate <= 0) {
        // At a rate of 0, as in the pause between free wags, the count would never reach a
        // stopping point.
        Park();
    } else {
        _phase = Phase::Stopping;
        // Finishes the wag under way. With a hit fraction of 2/3, a count of 0.5 runs on to 1.333,
        // where a wag begins. The small addition makes a tail that is exactly at a beginning go
        // through one more wag.
        _stopCycles = std::ceil(_cycles + HitFraction() + 0.0001) - HitFraction();
        if (!debugLog) return;
        Log::Info("[CatBeatDriver] stopping at cycle {}", FormatNumber(_stopCycles, "0.###"));
    }
}

void CatBeatDriver::Park() {
    if (_graph) _graph->time = _graph->speed = 0;
    _phase = Phase::Parked;
    _freeMul = _freePauseUntil = 0;
    _cycles = -HitFraction();
    if (debugLog) Log::Info("[CatBeatDriver] parked");
}

void CatBeatDriver::Update() {
    if (_testUntil > 0 && Time::GameNow() >= _testUntil) {
        _testUntil = -1;
        Recompute();
    }
    if (_phase == Phase::Parked || !_graph) return;
    if (_phase == Phase::Beating) return Tick();

    // The music is no longer asked; the tail coasts at the last rate Tick set.
    _cycles += _cycleRate * Time::Delta();
    if (_cycles >= _stopCycles) return Park();
    Apply();
}

void CatBeatDriver::Tick() {
    const double unitsPerCycle = std::max(beatsPerCycle, 0.25f);
    const std::optional<double> phase = MusicPhase();
    if (phase || _countingDown) {
        _cycleRate = CurrentTempo() / 60 / unitsPerCycle;
        const double remaining = _cdRemaining - (Time::Now() - _cdStamp);
        // The count-in runs up from below and reaches 0, a full swing, just as the time runs out.
        // With 3 seconds left and half a wag a second it is at -1.5.
        _cycles = phase ? *phase / unitsPerCycle : -remaining * _cycleRate;
    } else {
        WagFreely();
    }
    Apply();
}

void CatBeatDriver::WagFreely() {
    const auto drawSpeed = [&] {
        // With the defaults this gives 0.175 to 0.325 of the clip's speed, so a wag of 1.2 seconds
        // takes about 3.7 to 6.9.
        return std::max(freeWagSpeed, 0.05f) * (1 + Random::Range(-freeWagJitter, freeWagJitter));
    };
    if (_freeMul <= 0) _freeMul = drawSpeed();
    if (Time::Now() < _freePauseUntil) {
        // A rate of 0 also tells Recompute that it can park the tail at once.
        _cycleRate = 0;
        return;
    }

    // The margin keeps a tail that was just put on a cycle's start from rounding to before it.
    const auto wagsBegun = [&] { return std::floor(_cycles + HitFraction() + 1e-9); };
    const double before = wagsBegun();
    _cycleRate = _freeMul / CycleSeconds();
    _cycles += _cycleRate * Time::Delta();
    if (wagsBegun() <= before) return;

    // Goes back to the exact beginning of the new wag, so that a pause holds the tail there and
    // not slightly past it.
    _cycles = wagsBegun() - HitFraction();
    _freeMul = drawSpeed();
    if (Random::Value() < freeWagPauseChance) {
        _freePauseUntil = Time::Now() + Random::Range(freeWagPauseSeconds.x, freeWagPauseSeconds.y);
    }
}

void CatBeatDriver::Apply() {
    if (!_graph) return;
    const double loops = (HitFraction() + _cycles) / CyclesInLoop();
    // Subtracting the floor also wraps counts below 0. With a hit fraction of 2/3 and 3 wags of
    // 1.2 seconds, a count of -1.5 shows the clip at 2.6 seconds.
    _graph->time = (loops - std::floor(loops)) * CyclesInLoop() * CycleSeconds();
}

std::optional<double> CatBeatDriver::MusicPhase() {
    const IMusicClock* clock = RecordingServices::Clock();
    const SongDefinition* song = Game::GameManager::SelectedSong();
    const bool playing = _state == RecordingState::Playing;
    if (!clock || !song || !song->chart || !(playing || _state == RecordingState::Recording)) {
        return std::nullopt;
    }
    // Has to come before the beat is looked up, because both calls set the chapter that the lookup
    // uses.
    const double seconds =
        playing ? SecondsInPlayback(*song, *clock) : SecondsInTake(*song, clock->SongTime());
    return song->ChapterBeatAt(_chapter, seconds) / BeatsPerSecond(*song, _chapter);
}

double CatBeatDriver::SecondsInPlayback(const SongDefinition& song, const IMusicClock& clock) {
    const double now = clock.SongTime();
    _chapter = 0;
    while (_chapter + 1 < clock.ChapterCount() &&
           clock.GetChapter(_chapter + 1).start <= now + 0.0001) {
        ++_chapter;
    }
    const double ratio = BaseBpm(song) > 0 ? song.BpmAt(_chapter, 0) / BaseBpm(song) : 1;
    const double lead =
        _chapter > 0 ? 0 : std::min(song.IntroSeconds(), RecordingServices::IntroOutroSeconds());
    // Playback keeps the song's base tempo, so a chapter of 120 in a song of 90 has a ratio of
    // 4/3, and 4 seconds heard are 3 seconds as recorded.
    return (now - clock.GetChapter(_chapter).start - lead) / ratio;
}

double CatBeatDriver::SecondsInTake(const SongDefinition& song, double songTime) {
    if (_segSong != &song) {
        _segSong = &song;
        _segStart = ChapterStarts(song.SegmentSeconds());
    }
    _chapter = PlaybackCompaction::ChapterOf(_segStart, songTime + 0.001);
    // Below 0 until the chapter's intro has passed.
    return songTime - _segStart[_chapter] - song.IntroSeconds();
}

float CatBeatDriver::BaseBpm(const SongDefinition& song) const {
    return song.bpm > 0 ? song.bpm : fallbackBpm;
}

double CatBeatDriver::CurrentTempo() const {
    const SongDefinition* song = Game::GameManager::SelectedSong();
    if (!song) return fallbackBpm;
    const float bpm = _state == RecordingState::Playing ? BaseBpm(*song) : song->BpmAt(_chapter, 0);
    // A unit is a second at the chapter's starting tempo, so recording gives 60 a minute; playing
    // a chapter of 120 at a base of 90 gives 45.
    return bpm / BeatsPerSecond(*song, _chapter);
}

double CatBeatDriver::CycleSeconds() const {
    return double(std::max(framesPerCycle, 1.0f)) / _frameRate;
}

double CatBeatDriver::HitFraction() const {
    const double frames = std::max(framesPerCycle, 1.0f);
    // Frame 25 of 36 gives 24/36, and frame 37 wraps to 0.
    return std::fmod(std::max(hitFrame - 1, 0.0f), frames) / frames;
}

int CatBeatDriver::CyclesInLoop() const {
    if (cyclesInClip > 0) return cyclesInClip;
    // The small addition keeps a clip of exactly 3 wags from rounding down to 2, and the minimum
    // of 1 keeps Apply from dividing by 0.
    return std::max(1, FloorToInt(tailBeatClip->seconds / CycleSeconds() + 0.0001));
}

}  // namespace Velmora
