/*
 * Holds plain pointers to the session and the clock without owning them, so each must be replaced
 * or cleared before its object goes away. Queries that need both check `Ready` and otherwise
 * answer false or 0.
 */
#include "game/services/RecordingServices.h"

#include "engine/base/PerRun.h"

namespace Velmora::Recording::RecordingServices {
namespace {

struct Registry {
    IRecordingService* session = nullptr;
    IMusicClock* clock = nullptr;
};
PerRun<Registry> registry;

}  // namespace

IRecordingService* Session() {
    return registry->session;
}

IMusicClock* Clock() {
    return registry->clock;
}

void SetSession(IRecordingService* session) {
    registry->session = session;
}

void SetClock(IMusicClock* clock) {
    registry->clock = clock;
}

void ResetStatics() {
    *registry = {};
}

bool Ready() {
    return Session() && Clock();
}

bool Is(RecordingState state) {
    return Ready() && Session()->State() == state;
}

bool AnyChapterRecorded() {
    // `Ready` comes first in the condition because `Clock` may be null.
    for (int i = 0; Ready() && i < Clock()->ChapterCount(); ++i) {
        if (Session()->IsChapterRecorded(Core::InstrumentId::Harmonica, i)) return true;
    }
    return false;
}

double SongTime() {
    return Ready() ? Clock()->SongTime() : 0;
}

float IntroOutroSeconds() {
    // Needs the session alone, so it works without a clock.
    return Session() ? Session()->IntroOutroSeconds() : DefaultIntroOutroSeconds;
}

}  // namespace Velmora::Recording::RecordingServices
