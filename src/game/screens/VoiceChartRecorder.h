#pragma once

#include <optional>
#include <span>

#include "engine/base/Task.h"
#include "engine/platform/Microphone.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "music/voice/HumTranscription.h"

namespace Velmora::Songs::Voice {

/// Records a hum in the naming dialog, and has it transcribed in the background.
class VoiceChartRecorder final : public Component {
public:
    enum class Phase { Idle, Recording, Processing, Done, Failed };

    Ref<Button> recordButton;
    Ref<Text> recordLabel;
    Ref<Text> timeLabel;
    Ref<Text> statusLabel;
    Ref<RawImage> waveform;

    int maxSeconds = 180;     ///< of a recording; reaching it stops it and transcribes
    int waveformWidth = 512;  ///< texels
    int waveformHeight = 96;  ///< texels, at least 8
    Color waveColor{0.4f, 0.85f, 0.75f, 1};
    Color waveBackground{0.12f, 0.12f, 0.15f, 1};
    /// Keeps each recording as "hum_last.wav" in the data folder, to reproduce a transcription.
    bool saveDebugWav = false;

    std::string recordText = "● Record";
    std::string stopText = "■ Stop";
    std::string rerecordText = "● Re-record";
    std::string idleHint = "Hum a melody (up to 3 min) → falling notes";
    std::string recordingHint = "Recording… hum steadily, tap Stop when done";
    std::string processingHint = "Listening…";

    Phase Current() const { return _phase; }
    bool IsBusy() const { return _phase == Phase::Recording || _phase == Phase::Processing; }
    /// Of the last run, if it succeeded.
    const HumTranscription* Result() const { return _result ? &*_result : nullptr; }

    /// Starts afresh, without a result.
    void Begin();
    /// Drops whatever is under way. A finished result stays.
    void Cancel();

    /// "3:07".
    static std::string FormatTime(float seconds);

private:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void OnRecordClick();
    Routine StartWithPermission();
    void StartRecording();
    void PumpRecording();
    void StopAndProcess();
    void PollTask();
    void Fail(std::string_view key, std::string_view english);
    void SetPhase(Phase phase);
    void ShowTime(float seconds);

    void EnsureTexture();
    void ClearWave();
    /// The newest peaks, a column to each, ending at the right edge.
    void DrawPeaks(std::span<const float> peaks);
    /// The whole recording, fitted to the width.
    void DrawSamples(std::span<const float> samples);

    Phase _phase = Phase::Idle;
    std::optional<HumTranscription> _result;
    RoutineHandle _permission{};
    Task<HumTranscription> _task;

    std::unique_ptr<MicrophoneCapture> _clip;
    size_t _clipLength = 0;  ///< samples that it has room for
    size_t _readPos = 0;
    size_t _colSamples = 1;
    std::vector<float> _peaks;  ///< of every whole column so far
    double _nextRedraw = 0;
    std::shared_ptr<Texture> _tex;
};

}  // namespace Velmora::Songs::Voice
