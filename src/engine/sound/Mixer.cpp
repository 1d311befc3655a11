/*
 * Calls on the main thread become commands, which wait in a backlog until the queue has room;
 * `Mix` carries them out in order before it mixes its block. Voices that finish send their ids
 * back through a second queue, which `TakeEnded` empties.
 */
#include "engine/sound/Mixer.h"

#include <algorithm>

namespace Velmora {

uint32_t Mixer::Play(const Waveform& waveform, const VoiceLevels& levels) {
    // A voice counts from here until `TakeEnded` hands its id back. So the commands find a free
    // slot when they arrive, and `_ended`, which is as large as the slots, has room for each id.
    if (_unreported == SlotCount) return 0;
    ++_unreported;
    // Skips 0 when the counter wraps, since 0 marks a free slot.
    if (++_lastId == 0) ++_lastId;
    Send({.kind = Command::Kind::Play, .id = _lastId, .waveform = waveform, .levels = levels});
    return _lastId;
}

void Mixer::Stop(uint32_t id, int fadeFrames) {
    Send({.kind = Command::Kind::Stop, .id = id, .fadeFrames = fadeFrames});
}

void Mixer::SetPaused(uint32_t id, bool paused) {
    Send({.kind = paused ? Command::Kind::Pause : Command::Kind::Resume, .id = id});
}

void Mixer::SetLevels(uint32_t id, const VoiceLevels& levels) {
    Send({.kind = Command::Kind::SetLevels, .id = id, .levels = levels});
}

std::optional<uint32_t> Mixer::TakeEnded() {
    SendBacklog();
    const std::optional<uint32_t> id = _ended.Pop();
    if (id) --_unreported;
    return id;
}

void Mixer::Send(const Command& command) {
    if (command.id == 0) return;
    _backlog.push_back(command);
    SendBacklog();
}

void Mixer::SendBacklog() {
    while (!_backlog.empty() && _commands.Push(_backlog.front())) _backlog.pop_front();
}

void Mixer::Mix(std::span<float, SoundBlockFrames * 2> stereo) {
    while (const std::optional<Command> command = _commands.Pop()) Execute(*command);

    MixBus bus;
    const bool suspended = _suspended;
    for (Slot& slot : _slots) {
        if (slot.id == 0 || slot.voice.MixInto(bus, suspended)) continue;
        _ended.Push(slot.id);
        slot.id = 0;
    }
    _reverb.Process(bus.reverb, bus.dry);
    _limiter.Process(bus.dry);
    std::ranges::copy(bus.dry, stereo.begin());
}

void Mixer::Execute(const Command& command) {
    using enum Command::Kind;
    // A new voice looks for a free slot, the others for their own; a command whose voice has
    // already ended finds none and is dropped.
    const auto slot = std::ranges::find(_slots, command.kind == Play ? 0 : command.id, &Slot::id);
    if (slot == _slots.end()) return;
    switch (command.kind) {
        case Play:
            MakeWay();
            *slot = {command.id, Voice(command.waveform, command.levels)};
            break;
        case Stop: slot->voice.FadeOut(command.fadeFrames); break;
        case Pause: slot->voice.SetPaused(true); break;
        case Resume: slot->voice.SetPaused(false); break;
        case SetLevels: slot->voice.SetLevels(command.levels); break;
    }
}

void Mixer::MakeWay() {
    int sounding = 0;
    Slot* oldest = nullptr;
    for (Slot& slot : _slots) {
        if (slot.id == 0 || slot.voice.IsFading()) continue;
        ++sounding;
        if (!slot.voice.IsEndless() && (!oldest || slot.id < oldest->id)) oldest = &slot;
    }
    // Counted before the new voice is placed: with 96 sounding, one fades and the new one makes 96
    // again. Endless voices are not chosen, so if there are no others nothing fades.
    if (sounding >= MaxVoices && oldest) oldest->voice.FadeOut(0);
}

}  // namespace Velmora
