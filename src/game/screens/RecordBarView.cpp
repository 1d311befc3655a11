/*
 * Builds the row of chapter boxes and draws notes inside them as bars, placed by anchors so that
 * their positions are fractions of the note layer. BuildBoxes has to run first, since it fills the
 * `_chapters` list that the other methods index. During a take, live notes open and close bars
 * against a scrolling window taken from the clock. Outside a take, RelayoutBars fits each
 * chapter's bars to their own content. RebuildBarsFromTrack swaps in the stored notes of the
 * focused instrument but does not place them, so a relayout has to follow.
 */
#include <fmt/core.h>

#include <charconv>
#include <ranges>

#include "game/screens/Controls.h"
#include "game/screens/RecordBar.h"
#include "music/tracks/ChapterTiming.h"
#include "music/tracks/PlaybackCompaction.h"

namespace Velmora::Recording::UI {

using namespace Core;
using RecordingServices::Clock;
using RecordingServices::Is;
using RecordingServices::Ready;

namespace {

constexpr float HalfGap = 0.004f;  ///< between boxes, as a share of the row
constexpr float LowestBar = 0.15f;
constexpr float HighestBar = 0.85f;
constexpr float ShortestContentSeconds = 0.05f;
constexpr float ShortestChapterSeconds = 0.0001f;

}  // namespace

// The boxes

void RecordBar::BuildBoxes(int count) {
    // The list is emptied before anything is destroyed, and it stays empty when the row or the
    // template is missing.
    for (const Chapter& chapter : std::exchange(_chapters, {})) {
        if (chapter.box) chapter.box->Object().Destroy();
    }
    if (!boxArea || !boxTemplate) return;
    for (int i = 0; i < count; ++i) AddBox(i, count);
    // Done after the boxes are added, so that they do not come after the playhead and the scrub
    // overlay, which goes last of all.
    if (playhead) playhead->Object().MoveToLast();
    if (scrubOverlay) scrubOverlay->MoveToLast();
}

void RecordBar::AddBox(int index, int count) {
    SegmentBox& box = boxTemplate(boxArea->Object());
    box.Object().name = fmt::format("Chapter {}", index + 1);
    // The outer edges stay flush with the row, and only inner edges give up a gap. The second of
    // four boxes runs from 0.25 + 0.004 = 0.254 to 0.5 - 0.004 = 0.496.
    const float left = index == 0 ? 0 : float(index) / float(count) + HalfGap;
    const float right = index == count - 1 ? 1 : float(index + 1) / float(count) - HalfGap;
    box.GetRect().SetAnchors({left, 0}, {right, 1}).SetOffsets(Vec2(0), Vec2(0));

    if (count > 1) SetText(box.number, std::to_string(index + 1));
    SetShown(box.frame, false);
    if (box.fill) box.fill->color = emptyColor;
    SetProgress(box.progress, 0);
    if (box.button) box.button->onClick.Add(*this, [this, index] { OnBoxClicked(index); });

    // Without a fill the notes hang on the box itself, so they can be drawn either way.
    SceneObject& holder = box.fill ? box.fill->Object() : box.GetRect().Object();
    _chapters.push_back({box, left, right, AddRect(holder, "Notes").Stretch(noteAreaInset)});
}

void RecordBar::ApplyMode() {
    SetShown(overviewControls, _songSelected && _mode == Mode::Overview);
    SetShown(instrumentControls, _songSelected && _mode == Mode::Instrument);
}

// Brings boxes, buttons and bars in line with the mode, the song and the session's state. The box
// layout comes first and the bars last, because PlaceBar measures the least width of a note
// against the width of its layer.
void RecordBar::RefreshAll() {
    const bool soloRecording = Is(RecordingState::Recording);
    ApplyBoxLayout(soloRecording);
    for (int i = 0; i < SegCount(); ++i) {
        const SegmentBox* box = _chapters[i].box;
        if (!box) continue;
        if (box->fill) box->fill->color = IsRecorded(i) ? recordedColor : emptyColor;
        if (box->button) box->button->interactable = _mode == Mode::Instrument && !soloRecording;
        SetShown(box->frame, !soloRecording && i == _currentChapter);
        SetShown(box->number, !soloRecording && !IsRecorded(i));
        SetProgress(box->progress, 0);
    }

    const bool closeUp = _songSelected && _mode == Mode::Instrument;
    const bool overview = _songSelected && _mode == Mode::Overview;
    // False during a take, even over a chapter that is already recorded, so the record button
    // stays up with its end sprite and the re-record button stays hidden.
    const bool wouldReplace = !soloRecording && CurrentChapterRecorded();
    SetShown(recordButton, closeUp && instrumentRecordButtons && !wouldReplace);
    SetShown(reRecordButton, closeUp && instrumentRecordButtons && wouldReplace);
    SetSprite(recordIcon ? recordIcon.Get() : ImageOf(recordButton),
              soloRecording ? endRecordingSprite : startRecordingSprite);
    SetShown(backButton, closeUp);
    SetShown(scrubOverlay, overview);
    SetShown(playhead, overview);
    RelayoutBars();
}

// During a take the current box spans the whole row and the others are hidden. The stored `left`
// and `right` are never overwritten, so the next call without a take restores the row.
void RecordBar::ApplyBoxLayout(bool soloRecording) {
    for (int i = 0; i < SegCount(); ++i) {
        const Chapter& chapter = _chapters[i];
        if (!chapter.box) continue;
        const bool solo = soloRecording && i == _currentChapter;
        SetShown(chapter.box, solo || !soloRecording);
        chapter.box->GetRect()
            .SetAnchors({solo ? 0 : chapter.left, 0}, {solo ? 1 : chapter.right, 1})
            .SetOffsets(Vec2(0), Vec2(0));
    }
}

// A filled image is cut by its fill amount; any other is stretched by moving its right anchor, so
// 0.25 ends it a quarter of the way along its parent. Values beyond 0 to 1 are clamped.
void RecordBar::SetProgress(UiRect* progress, float fraction) {
    if (!progress) return;
    fraction = Clamp01(fraction);
    SetShown(progress, fraction > 0.0001f);
    Image* image = progress->Object().Get<Image>();
    if (image && image->type == Image::Type::Filled) {
        image->fillAmount = fraction;
    } else {
        progress->SetAnchors(progress->AnchorMin(), {fraction, progress->AnchorMax().y});
    }
}

// The note bars

float RecordBar::PitchFraction(std::string_view audioEvent) {
    constexpr float Unknown = 0.5f;
    // Indexed by letter starting at A, while the values count semitones up from C.
    constexpr int SemitonesFromA[] = {9, 11, 0, 2, 4, 5, 7};
    // Without an underscore `rfind` gives `npos`, and adding 1 wraps to 0, so the whole text is
    // taken as the note name.
    const std::string_view name = audioEvent.substr(audioEvent.rfind('_') + 1);
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return Unknown;

    const bool sharp = name[1] == 's';
    const char* end = name.data() + name.size();
    int octave = 0;
    // The number must run to the end of the name: "C4x" and a bare "Cs" both give 0.5. For "Fs4"
    // the result is (5 + 1 + 48 - 48) / 36, about 0.17.
    const auto [stop, error] = std::from_chars(name.data() + 1 + sharp, end, octave);
    if (error != std::errc() || stop != end) return Unknown;
    return Clamp01((float(SemitonesFromA[name[0] - 'A'] + sharp) + 12 * float(octave) - 48) / 36);
}

bool RecordBar::HasNoteLayer(int chapter) const {
    return chapter >= 0 && chapter < SegCount() && _chapters[chapter].noteLayer;
}

// A start opens a bar at the present offset; any other phase closes the newest open bar with the
// same playing id, and does nothing when there is none.
void RecordBar::OnPerformanceNote(const PerformanceNoteEvent& e) {
    if (e.Source != NoteSource::Live || !InCloseUpAnd(RecordingState::Recording)) return;
    const std::optional<RecordWindow> now = TryGetRecordWindow();
    if (!now) return;

    const bool starts = e.Phase == NotePhase::Start;
    NoteBar* bar =
        starts ? AddNoteBar(_currentChapter, now->offset, PitchFraction(e.AudioEvent), e.PlayingId)
               : FindOpenBar(_currentChapter, e.PlayingId);
    if (!bar) return;
    bar->endOffset = std::max(bar->endOffset, now->offset);
    bar->open = starts;
    PlaceBar(*bar, now->window);
}

// The window trails the present moment. With a zoom of 10 s in a 30 s chapter, an offset of 14
// gives a window from 4 to 14, while an offset of 3 gives 0 to 10. A chapter without length counts
// as 1 s, so that the span can be divided by.
std::optional<RecordBar::RecordWindow> RecordBar::TryGetRecordWindow() const {
    if (!Ready() || !HasNoteLayer(_currentChapter)) return std::nullopt;
    const ChapterSpan chapter = Clock()->GetChapter(_currentChapter);
    const float length = chapter.Length() > 0 ? float(chapter.Length()) : 1;
    const float span = recordZoomSeconds > 0 ? std::min(recordZoomSeconds, length) : length;
    const auto offset = float(Clock()->SongTime() - chapter.start);
    return RecordWindow{{std::max(offset - span, 0.0f), span}, offset};
}

// Notes from 2 to 3 s and from 6 to 8 s of a 16 s chapter give a window that starts at 2 and spans
// 6, so they fill the box. Fewer than two bars, or bars that together span under 0.05 s, would be
// blown up out of proportion and get the whole chapter instead.
RecordBar::Window RecordBar::ChapterContentWindow(int chapter, double length) const {
    const Window whole{0, float(length)};
    if (chapter >= SegCount() || _chapters[chapter].noteBars.size() < 2) return whole;
    float first = INFINITY, last = -INFINITY;
    for (const NoteBar& bar : _chapters[chapter].noteBars) {
        first = std::min(first, bar.startOffset);
        last = std::max(last, bar.endOffset);
    }
    return last - first < ShortestContentSeconds ? whole : Window{first, last - first};
}

// The bar starts with no length and is not yet placed. The pointer holds only until the chapter's
// next bar is added, which may move the vector's contents.
RecordBar::NoteBar* RecordBar::AddNoteBar(int chapter, float startOffset, float pitch,
                                          PlayingId playingId) {
    if (!HasNoteLayer(chapter)) return nullptr;
    Image& image = _chapters[chapter].noteLayer->Object().AddChild("Note").Add<Image>();
    image.color = noteColor;
    image.sprite = noteSprite;
    image.type = Image::Type::Sliced;
    image.raycastTarget = false;
    return &_chapters[chapter].noteBars.emplace_back(
        NoteBar{image.GetRect(), startOffset, startOffset, pitch, playingId});
}

// Does not check `chapter`; OnPerformanceNote calls it only after TryGetRecordWindow has found a
// note layer for that index.
RecordBar::NoteBar* RecordBar::FindOpenBar(int chapter, PlayingId playingId) {
    for (NoteBar& bar : _chapters[chapter].noteBars | std::views::reverse) {
        if (bar.open && bar.playingId == playingId) return &bar;
    }
    return nullptr;
}

void RecordBar::PlaceBar(const NoteBar& bar, Window window) const {
    if (!bar.rt) return;
    // What has scrolled away would otherwise pile up at the left edge, at its least width.
    const bool scrolledAway = window.start > 0 && bar.endOffset < window.start;
    SetShown(bar.rt, !scrolledAway);
    if (scrolledAway) return;

    const float x0 = window.FractionAt(bar.startOffset);
    const float x1 = std::max(x0, window.FractionAt(bar.endOffset));
    const float y = Clamp(bar.pitch, LowestBar, HighestBar);

    const float width = std::max(bar.rt->Object().Parent()->Get<UiRect>()->Size().x, 0.0f);
    // A bar that is too narrow grows to the right first and takes the rest on the left, without
    // leaving the layer. In a layer 200 wide with a least width of 6, a bar from 0.98 to 0.99 is 2
    // wide and misses 4: 2 fit on the right, and 2 go to the left.
    const float missing = std::max(minNoteWidth - (x1 - x0) * width, 0.0f);
    const float right = std::min(missing, (1 - x1) * width);
    const float left = std::min(missing - right, x0 * width);
    bar.rt->SetAnchors({x0, y}, {x1, y})
        .SetOffsets({-left, -noteBarHeight / 2}, {right, noteBarHeight / 2});
}

// Needs a window from TryGetRecordWindow, which ensures that the current chapter exists and that
// the span is above zero.
void RecordBar::LayoutRecordingChapter(const RecordWindow& now) {
    Chapter& chapter = _chapters[_currentChapter];
    // Once the window scrolls, the offset exceeds the span and SetProgress holds the fill at 1.
    if (chapter.box) SetProgress(chapter.box->progress, now.offset / now.window.span);
    for (NoteBar& bar : chapter.noteBars) {
        // Notes still held grow up to the present moment; closed ones keep their end and only
        // scroll.
        if (bar.open) bar.endOffset = std::max(bar.endOffset, now.offset);
        PlaceBar(bar, now.window);
    }
}

void RecordBar::RelayoutBars() {
    if (!Ready() || Is(RecordingState::Recording)) return;
    // The boxes and the clock may disagree on the number of chapters, so the index stays within
    // both.
    for (int i = 0; i < std::min(SegCount(), Clock()->ChapterCount()); ++i) {
        const Window window = ChapterContentWindow(i, Clock()->GetChapter(i).Length());
        for (const NoteBar& bar : _chapters[i].noteBars) PlaceBar(bar, window);
    }
}

void RecordBar::RebuildBarsFromTrack() {
    // Runs before the check below, so the old bars go even when there is nothing to replace them.
    for (int i = 0; i < SegCount(); ++i) ClearNoteBars(i);
    if (_pendingSeg.empty() || !Ready()) return;

    // Notes are stored against the song's own lengths, whatever layout the clock has now.
    std::vector<float> lengths = _pendingSeg;
    for (float& length : lengths) length = std::max(length, ShortestChapterSeconds);
    const std::vector<double> starts = ChapterStarts(lengths);
    for (const PerformanceNote& note : RecordingServices::Session()->GetNotes(_focused)) {
        const int chapter = PlaybackCompaction::ChapterOf(starts, note.Time);
        const auto start = float(note.Time - starts[chapter]);
        // Null when the note's chapter has no box or layer; the note is then skipped. A stored
        // note is closed at once, so its id of 0 is never matched by FindOpenBar.
        if (NoteBar* bar = AddNoteBar(chapter, start, PitchFraction(note.AudioEvent), 0)) {
            bar->endOffset = start + float(note.Duration);
            bar->open = false;
        }
    }
}

// The loop relies on Destroy taking the child out of its parent's list at once; otherwise it would
// not end.
void RecordBar::ClearNoteBars(int chapter) {
    if (!HasNoteLayer(chapter)) return;
    const SceneObject& layer = _chapters[chapter].noteLayer->Object();
    while (!layer.Children().empty()) layer.Children().back()->Destroy();
    _chapters[chapter].noteBars.clear();
}

}  // namespace Velmora::Recording::UI
