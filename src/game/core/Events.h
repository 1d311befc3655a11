/*
 * Defines the records that are sent through the event bus, where the type of the record alone
 * selects the handlers. They hold plain values with defaults, so a publisher may fill in just the
 * leading fields.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/PlayingId.h"
#include "game/core/EventBus.h"

namespace Velmora::Core {

enum class InstrumentId { Guitar = 0, Harmonica = 1 };
enum class NotePhase { Start = 0, Stop = 1 };
enum class NoteSource { Live = 0, Playback = 1 };

/// A harmonica note started or stopped.
struct PerformanceNoteEvent {
    using Is = IEvent;
    std::string AudioEvent;
    std::string InputId;
    // The type is qualified because the field takes the same name within the struct.
    Velmora::PlayingId PlayingId = 0;
    NotePhase Phase = NotePhase::Start;
    NoteSource Source = NoteSource::Live;
    float Velocity = 1;  ///< 0 to 1
};

struct RecordCountdownEvent {
    using Is = IEvent;
    // Zero still belongs to the countdown; a handler must test for below zero to see the end.
    float Remaining = 0;  ///< seconds until the chapter starts; negative ends the countdown
    int Chapter = 0;
};

struct SongChangedEvent {
    using Is = IEvent;
    std::string SongId;
    std::string DisplayName;  ///< localised
    std::vector<float> SegmentSeconds;
};

struct SongCompletedEvent {
    using Is = IEvent;
    std::string SongId;
    std::string DisplayName;       ///< localised
    std::string UnlockedSongName;  ///< localised; empty after the last song
};

// Carries no data, as its type is the whole message.
struct OpeningRequestedEvent {
    using Is = IEvent;
};

struct TutorialRequestedEvent {
    using Is = IEvent;
};

}  // namespace Velmora::Core

namespace Velmora::Game {

enum class GameState {
    Boot = 0,
    MainMenu = 1,
    SongSelect = 2,
    CharacterWheel = 3,
    Recording = 4,
    ConductPlayback = 5,
    Paused = 6,
};

struct GameStateChangedEvent {
    using Is = Core::IEvent;
    // Both default to the same state, so a record left unfilled describes no change.
    GameState Previous = GameState::Boot;
    GameState Current = GameState::Boot;
};

}  // namespace Velmora::Game
