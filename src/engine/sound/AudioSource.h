#pragma once

#include "engine/sound/Sound.h"

namespace Velmora {

/// A finished recording, assets/music/NAME.wav. Its samples are in memory only while it plays.
struct AudioClip {
    std::string name;
    float length = 0;  ///< seconds

    /// For `Resources`.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
};

/// Plays one clip once, as it is: no room, no position. It stops when it is disabled.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;

    float Volume() const { return _volume; }
    /// A linear factor from 0 to 1.
    void SetVolume(float volume);

    /// From the start.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing != 0; }

private:
    void OnDisable() override { Stop(); }

    Ref<SoundEmitter> _emitter;
    PlayingId _playing = 0;
    float _volume = 1;
};

}  // namespace Velmora
