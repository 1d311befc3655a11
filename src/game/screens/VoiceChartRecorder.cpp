/*
 * Carries a recording from permission through capture and transcription to a result, with `_phase`
 * deciding what `Update` and the button do. A click starts a routine that waits for permission and
 * then opens the microphone. While recording, each frame turns new samples into waveform columns,
 * until a click, a nearly full buffer or an ended capture hands the samples to a background task.
 * Later frames poll that task and show its result or an error. `Fail` and `Cancel` both drop the
 * clip and the task, but only `Fail` also drops the result.
 */
#include "game/screens/VoiceChartRecorder.h"

#include <fmt/core.h>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/platform/Device.h"
#include "game/localization/L.h"
#include "game/screens/Controls.h"
#include "music/voice/HumSamples.h"
#include "music/voice/HumTranscriber.h"

namespace Velmora::Songs::Voice {
namespace {

using namespace Recording::UI;

constexpr float WaveColumnSeconds = 0.02f;
constexpr float WaveRedrawInterval = 0.05f;
constexpr double PermissionSeconds = 60;
constexpr int MinBufferSeconds = 5;

/// The one nearest to the transcriber's that the device offers.
int ChooseRate(Microphone::RateRange range) {
    // Clamping to 0..0 would ask for a rate of 0, so such a range counts as no limit.
    if (range.min == 0 && range.max == 0) return HumTranscriber::SampleRate;
    return Clamp(HumTranscriber::SampleRate, range.min, range.max);
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float sample : samples) {
        // A single infinite sample would otherwise become the peak of its whole column.
        if (std::isfinite(sample)) peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

void WriteWav(const Path& path, std::span<const float> samples, int rate) {
    try {
        Files::WriteAtomically(path, EncodeWav(samples, rate));
    } catch (const std::exception& exception) {
        // Only logged, so that a failed debug copy does not cost the player the transcription.
        Log::Warning("[VoiceChartRecorder] wav 写入失败:{}", exception.what());
    }
}

Task<HumTranscription> StartTranscribing(std::vector<float> samples, int rate,
                                         std::optional<Path> debugFile) {
    // The task owns its samples and refers to nothing in the recorder, which may start over
    // meanwhile. The file is written first because resampling consumes the samples.
    return Task<HumTranscription>([samples = std::move(samples), rate, debugFile]() mutable {
        if (debugFile) WriteWav(*debugFile, samples, rate);
        return HumTranscriber::Transcribe(
            Resample(std::move(samples), rate, HumTranscriber::SampleRate));
    });
}

}  // namespace

void VoiceChartRecorder::Awake() {
    Wire(recordButton, this, &VoiceChartRecorder::OnRecordClick);
    EnsureTexture();
}

void VoiceChartRecorder::Update() {
    if (_phase == Phase::Processing) {
        PollTask();
    } else if (_phase == Phase::Recording) {
        PumpRecording();
    }
}

void VoiceChartRecorder::OnDisable() {
    Cancel();
}

void VoiceChartRecorder::Begin() {
    Cancel();
    _result.reset();
    ClearWave();
    // `Cancel` leaves Done and Failed as they are, so the return to Idle has to be made here.
    SetPhase(Phase::Idle);
}

void VoiceChartRecorder::Cancel() {
    StopRoutine(_permission);
    _clip.reset();
    _task = {};
    // A wait for permission has not changed the phase yet, so stopping the routine is enough for
    // it.
    if (IsBusy()) SetPhase(Phase::Idle);
}

void VoiceChartRecorder::OnRecordClick() {
    if (_phase == Phase::Processing) return;
    if (_phase == Phase::Recording) return StopAndProcess();
    _result.reset();
    // The phase does not change while permission is awaited, so a second click gets this far and
    // must not start a second routine.
    if (!IsRunning(_permission)) _permission = StartRoutine(StartWithPermission());
}

Routine VoiceChartRecorder::StartWithPermission() {
    using Permission = Microphone::Permission;
    Microphone& microphone = Device::Current().GetMicrophone();
    if (microphone.CurrentPermission() != Permission::Granted) microphone.RequestPermission();

    const double deadline = Time::Now() + PermissionSeconds;
    // A request still unanswered at the deadline ends like a refusal.
    while (microphone.CurrentPermission() == Permission::Unanswered && Time::Now() < deadline) {
        co_await NextFrame();
    }
    if (microphone.CurrentPermission() == Permission::Granted) {
        StartRecording();
    } else {
        Fail("ui.hum_err_permission_denied", "Microphone permission denied");
    }
}

void VoiceChartRecorder::StartRecording() {
    Microphone& microphone = Device::Current().GetMicrophone();
    const std::vector<std::string> devices = microphone.Devices();
    if (devices.empty()) return Fail("ui.hum_err_no_microphone", "No microphone found");

    const int seconds = std::max(maxSeconds, MinBufferSeconds);
    // Released first, because the assignment alone would start the new capture while the old one
    // still existed.
    _clip.reset();
    _clip = microphone.Start(devices[0], seconds, ChooseRate(microphone.Rates(devices[0])));
    if (!_clip) return Fail("ui.hum_err_microphone_failed", "Microphone failed to start");

    // Measured at the rate the clip reports, not the one asked for. At 48000 Hz, 180 seconds make
    // 8,640,000 samples and a 0.02 second column has 960.
    _clipLength = size_t(seconds) * _clip->Rate();
    _readPos = 0;
    _colSamples = std::max(1, RoundToInt(float(_clip->Rate()) * WaveColumnSeconds));
    _peaks.clear();
    _nextRedraw = 0;
    ClearWave();
    SetPhase(Phase::Recording);
}

void VoiceChartRecorder::PumpRecording() {
    if (!_clip) return Fail("ui.hum_err_microphone_stopped", "Microphone stopped");
    const bool recording = _clip->IsRecording();
    const std::span<const float> heard = _clip->Samples();
    _readPos = heard.size();
    // Only whole columns get a peak; the rest waits for a later frame. With 960 samples a column
    // and 2,500 heard, two peaks exist and 580 samples wait.
    while ((_peaks.size() + 1) * _colSamples <= _readPos) {
        _peaks.push_back(Peak(heard.subspan(_peaks.size() * _colSamples, _colSamples)));
    }

    ShowTime(float(_readPos) / float(_clip->Rate()));
    // Drawing rebuilds the whole picture, so it is limited to about 20 times a second. Peaks are
    // still gathered every frame, so none is missed.
    if (Time::Now() >= _nextRedraw) {
        DrawPeaks(_peaks);
        _nextRedraw = Time::Now() + WaveRedrawInterval;
    }
    // The buffer counts as full one column before its end: 8,639,040 of 8,640,000 samples at 960 a
    // column. A capture that ended by itself is processed with what it holds.
    if (!recording || _readPos + _colSamples >= _clipLength) StopAndProcess();
}

void VoiceChartRecorder::StopAndProcess() {
    if (!_clip) return Fail("ui.hum_err_nothing_recorded", "Nothing recorded");
    const int rate = _clip->Rate();
    std::vector<float> samples = WithoutGlitches(_clip->Samples());
    _clip.reset();
    // Tested after the glitches are taken out, so what remains must last a second.
    if (samples.size() < size_t(rate)) {
        return Fail("ui.hum_err_too_short", "Too short — hum for at least a second");
    }

    // Has to come before the samples are moved into the task.
    DrawSamples(samples);
    ShowTime(float(samples.size()) / float(rate));
    std::optional<Path> debugFile;
    if (saveDebugWav) {
        debugFile = Device::Current().DataFolder() / "hum_last.wav";
        Log::Info("[VoiceChartRecorder] 原始录音将写到 {}", debugFile->string());
    }
    _task = StartTranscribing(std::move(samples), rate, debugFile);
    SetPhase(Phase::Processing);
}

void VoiceChartRecorder::PollTask() {
    if (!_task.IsDone()) return;
    try {
        _result = _task.Take();
    } catch (const std::exception& exception) {
        // The exception's own text goes to the log; the player sees a general message.
        Log::Write(Log::Level::Exception, exception.what());
        return Fail("ui.hum_err_recognition_failed", "Recognition failed");
    }
    if (_result->IsEmpty()) {
        return Fail("ui.hum_err_no_melody", "No melody heard — try humming louder / closer");
    }

    SetPhase(Phase::Done);
    // Set after the phase, which leaves this label alone when done. The length comes from the
    // beats: 32 at 120 BPM last 16 seconds, shown as "0:16".
    SetText(statusLabel,
            L::Format("UI", "ui.hum_done", "{0} notes · {1:0} BPM · {2} — OK, then ▶ to listen",
                      {_result->notes.size(), _result->bpm,
                       FormatTime(_result->totalBeats * 60 / _result->bpm)}));
}

void VoiceChartRecorder::Fail(std::string_view key, std::string_view english) {
    _result.reset();
    _task = {};
    _clip.reset();
    SetPhase(Phase::Failed);
    SetText(statusLabel, L::Get("UI", key, english));
}

void VoiceChartRecorder::SetPhase(Phase phase) {
    _phase = phase;
    if (recordButton) recordButton->interactable = phase != Phase::Processing;
    switch (phase) {
        case Phase::Idle:
            SetText(recordLabel, recordText);
            SetText(statusLabel, idleHint);
            ShowTime(0);
            break;
        case Phase::Recording:
            SetText(recordLabel, stopText);
            SetText(statusLabel, recordingHint);
            break;
        case Phase::Processing:
            SetText(recordLabel, recordText);
            SetText(statusLabel, processingHint);
            break;
        case Phase::Done:
        case Phase::Failed: SetText(recordLabel, rerecordText); break;
    }
}

void VoiceChartRecorder::ShowTime(float seconds) {
    SetText(timeLabel, FormatTime(seconds) + " / " + FormatTime(float(maxSeconds)));
}

std::string VoiceChartRecorder::FormatTime(float seconds) {
    // Converting NaN or infinity to int is undefined, and a tempo of 0 would produce one, so these
    // show as "0:00".
    const int whole = std::isfinite(seconds) ? std::max(0, FloorToInt(seconds)) : 0;
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

void VoiceChartRecorder::EnsureTexture() {
    if (!waveform || _tex) return;
    waveformWidth = std::max(waveformWidth, 16);
    // Eight rows still leave `DrawPeaks` a tallest reach of 3, which keeps its clamp from 1 to
    // tallest in order.
    waveformHeight = std::max(waveformHeight, 8);
    _tex = std::make_shared<Texture>(Bitmap(waveformWidth, waveformHeight));
    waveform->texture = _tex;
    waveform->color = Colors::White;
    ClearWave();
}

void VoiceChartRecorder::ClearWave() {
    DrawPeaks({});
}

void VoiceChartRecorder::DrawPeaks(std::span<const float> peaks) {
    if (!_tex) return;
    Bitmap picture(_tex->Width(), _tex->Height(), waveBackground.ToBytes());
    const Color32 ink = waveColor.ToBytes();
    // At 96 rows both values are 47, so the tallest bar fills rows 0 to 94 and stays inside the
    // picture.
    const int middle = picture.height - 1 - picture.height / 2;
    const int tallest = picture.height / 2 - 1;

    // At a width of 512, 600 peaks lose their oldest 88, while 100 peaks start at column 412.
    peaks = peaks.last(std::min(peaks.size(), size_t(picture.width)));
    int x = picture.width - int(peaks.size());
    for (float peak : peaks) {
        // Silence still draws a line three rows thick, and a peak above 1 is cut at the tallest
        // reach.
        const int reach = Clamp(RoundToInt(float(tallest) * peak), 1, tallest);
        for (int y = middle - reach; y <= middle + reach; ++y) picture.At(x, y) = ink;
        ++x;
    }
    _tex->SetPixels(std::move(picture));
}

void VoiceChartRecorder::DrawSamples(std::span<const float> samples) {
    if (!_tex) return;
    std::vector<float> peaks(_tex->Width());
    // Neighbouring columns share an edge, so no sample is skipped or counted twice. The product
    // needs 64 bits: 512 times 8,640,000 exceeds what 32 bits hold.
    const auto edge = [&](size_t x) { return size_t(uint64_t(x) * samples.size() / peaks.size()); };
    for (size_t x = 0; x < peaks.size(); ++x) {
        peaks[x] = Peak(samples.subspan(edge(x), edge(x + 1) - edge(x)));
    }
    DrawPeaks(peaks);
}

}  // namespace Velmora::Songs::Voice
