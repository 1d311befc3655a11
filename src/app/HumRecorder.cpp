#include "app/HumRecorder.h"

#include "app/Widgets.h"

namespace Velmora::App {

using Songs::Voice::VoiceChartRecorder;

VoiceChartRecorder& BuildHumRecorder(SceneObject& panel, Vec2 at) {
    SceneObject& box =
        Box(panel, "Hum Recorder", {.anchor = Top, .at = at, .size = HumRecorderSize});
    auto& recorder = box.Add<VoiceChartRecorder>();

    recorder.recordButton = PillButton(
        box, "Hum",
        {.anchor = TopLeft, .at = {135, -52}, .size = {270, ButtonSize}, .tone = Tone::Quiet});
    recorder.recordLabel = LabelOf(*recorder.recordButton);
    recorder.timeLabel = Label(box, "Time",
                               {.anchor = TopLeft,
                                .at = {135, -128},
                                .size = {270, 44},
                                .fontSize = 30,
                                .color = Palette::FaintInk});
    recorder.statusLabel = Label(box, "Status",
                                 {.anchor = Bottom,
                                  .at = {0, 38},
                                  .size = {800, 76},
                                  .fontSize = 30,
                                  .wrap = true,
                                  .weight = FontWeight::Medium});

    recorder.waveBackground = Palette::Ink;
    recorder.waveColor = Palette::Sun;
    Image& screen = Rounded(box, "Screen",
                            {.anchor = TopRight,
                             .at = {-254, -74},
                             .size = {508, 148},
                             .color = Palette::Ink,
                             .radius = 24});
    recorder.waveform = Box(screen.Object(), "Waveform", {.size = {472, 124}}).Add<RawImage>();

    const auto localize = [&](std::string& field, std::string key) {
        Localize(recorder, field, {std::move(key), field});
    };
    localize(recorder.recordText, "ui.hum_record");
    localize(recorder.stopText, "ui.hum_stop");
    localize(recorder.rerecordText, "ui.hum_rerecord");
    localize(recorder.idleHint, "ui.hum_idle");
    localize(recorder.recordingHint, "ui.hum_recording");
    localize(recorder.processingHint, "ui.hum_processing");
    return recorder;
}

}  // namespace Velmora::App
