#pragma once

#include <array>

#include "engine/ui/Text.h"
#include "game/score/BakedChart.h"
#include "game/services/RecordingServices.h"

namespace Velmora::Score {

/// The falling notes of a take. A bar falls down its hole's lane and reaches the judge line when
/// its note is due. There is no score: a hit only splashes. It also ends a guided take, once the
/// chapter's content and the song's trailing seconds have passed.
///
/// Heights are in canvas units from the bottom of a lane.
class ChartDirector final : public Component {
public:
    std::array<Ref<UiRect>, Columns> lanes;     ///< left to right; the first gives every height
    std::array<Ref<UiRect>, Columns> hitZones;  ///< the first that is set marks the judge line
    float judgeLineFromBottom = 0.12f;          ///< share of a lane, without a hit zone
    bool rainbowLanes = true;                   ///< tints the lanes round the hue circle
    float rainbowSaturation = 0.35f;            ///< 0 to 1
    float rainbowValue = 1;                     ///< 0 to 1
    /// Either side of a bar's time, in which a note hits it.
    float judgeWindowSeconds = Recording::DefaultJudgeWindowSeconds;
    Color blowColor = Colors::White;
    Color drawColor = Color::Hex(0x4C8C44);
    float noteWidthFraction = 0.55f;    ///< of a lane
    float minNoteHeight = 36;           ///< so that a short note still shows
    float noteGap = 6;                  ///< kept below the next note
    float visualLengthFraction = 0.6f;  ///< the most of the time to the next note that a bar covers
    /// Nine-sliced and tinted. The hollow-blow style swaps each pair; any may be empty.
    std::shared_ptr<Sprite> blowSprite, drawSprite;
    std::shared_ptr<Sprite> blowFlashSprite, drawFlashSprite;

    Color hitFlashColor{1, 1, 1, 0.9f};  ///< its alpha is the flash's opacity at first
    float hitFlashSeconds = 0.25f;       ///< of a flash's life
    float hitFlashStartScale = 0.6f;     ///< in lane widths
    float hitFlashEndScale = 1.8f;       ///< in lane widths

    std::shared_ptr<Sprite> dropletSprite;
    /// Multiplies the note's colour; its alpha, the opacity at first.
    Color dropletTint = Colors::White;
    int dropletBurstCount = 10;       ///< thrown up by a hit; 0 for none
    float dropletFeedPerSecond = 12;  ///< while a bar that was hit runs into the judge line
    float dropletSpeed = 420;     ///< units a second at the start, each droplet 0.5 to 1 times it
    float dropletGravity = 1400;  ///< units a second squared, downward
    float dropletLifeSeconds = 0.5f;  ///< each droplet 0.6 to 1 times it, and at least 0.05
    float dropletSize = 14;           ///< units across, each droplet 0.5 to 1 times it

    Ref<Text> countdownLabel;
    /// Numbers each bar within its chapter; may be switched while running.
    bool debugNoteNumbers = false;
    bool debugNumberShowChapter = false;  ///< as chapter-index rather than the index alone
    float debugNumberFontSize = 22;       ///< canvas units
    Color debugNumberColor = Colors::Black;
    Ref<SceneObject> view;  ///< shown only while guiding; not this component's own object

    /// The song time that the bars are placed for.
    double ChartTime() const;
    float LaneHeight() const;
    float JudgeLocalY() const;
    /// Units a second.
    float Speed(float laneTop, float judgeY) const;

    void ShowCountdown(int n);
    void HideCountdown() { ShowCountdown(0); }

private:
    struct NoteBar {
        Baked note;
        Ref<Image> image;
        bool headHit = false;
        bool feeding = false;   ///< hit, and crossing the judge line
        bool consumed = false;  ///< nothing of it is left to show
        bool missing = false;   ///< its time passed without a hit
        Ref<Text> label;
    };
    struct HitFlash {
        Ref<Image> image;
        float baseSize;
        BreathDirection direction;
        float t = 0;
    };
    struct Droplet {
        Ref<Image> image;
        Vec2 pos, vel;
        float life;
        Color baseColor;
        float t = 0;
    };

    void Awake() override { HideCountdown(); }
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { ClearBars(); }

    void OnState(const Recording::RecordingStateChangedEvent& e);
    void OnStopped(const Recording::TransportStoppedEvent&) { EndGuide(); }
    void OnCountdown(const Core::RecordCountdownEvent& e);
    void OnPerformance(const Core::PerformanceNoteEvent& e);

    /// Bakes the current song and sets off from `ChartTime`.
    void BeginGuide();
    void EndGuide();
    void SetView(bool on);
    bool IsTakeOver(double t) const;
    void SpawnDue(double t);
    NoteBar* FindHittable(int column, int dir, double t);

    // Bars

    /// Null for a column without a lane.
    UiRect* Lane(int column) const;
    /// Placed from the middle of the lane's bottom edge, and deaf to touches.
    static Image& AddToLane(UiRect& lane, std::string name, Vec2 pivot, Vec2 size);
    static void Remove(const Ref<Image>& image);

    void Spawn(const Baked& note);
    void Place(NoteBar& bar, double t, float speed, float laneTop, float judgeY);
    void ClearBars();
    void ApplyLaneRainbow();
    void ApplyNoteStyle(bool hollowBlow);
    void ApplyNoteAppearance(Image& image, BreathDirection dir) const;
    bool LooksLikeBlow(BreathDirection dir) const;
    Color NoteColor(BreathDirection dir) const;
    void UpdateDebugLabel(NoteBar& bar) const;
    std::string NumberText(const Baked& note) const;

    // Effects

    void SpawnHitFlash(int column, float judgeY, BreathDirection dir);
    std::shared_ptr<Sprite> HitFlashSprite(BreathDirection dir) const;
    void UpdateFlashes();
    void SpawnDroplets(int column, float judgeY, BreathDirection dir, int count);
    void UpdateDroplets(float judgeY);
    void ClearEffects();

    BakedChart _chart;
    size_t _spawnIdx = 0;
    int _guideChapter = 0;
    bool _active = false;
    bool _segEnded = false;  ///< the session has been asked to end the take
    bool _counting = false;  ///< the bars fall toward a take that has not begun
    float _countRemain = 0;

    bool _hollowBlow = false;
    std::vector<NoteBar> _bars;  ///< oldest first
    std::vector<HitFlash> _flashes;
    std::vector<Droplet> _droplets;
    std::array<float, Columns>
        _feedEmitAcc{};  ///< the fraction of a droplet that each lane is owed
};

}  // namespace Velmora::Score
