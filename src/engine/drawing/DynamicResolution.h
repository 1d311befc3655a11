#pragma once

#include <array>
#include <optional>

namespace Velmora {

/// The share of the screen's width and height at which the scene is drawn, chosen from what the
/// last pictures cost so that they keep to their budget. It moves a whole step at a time, drops as
/// soon as pictures are steadily too dear, and climbs back only once the next step up would surely
/// fit, and a climb taken back at once is not tried again from that step until pictures cost less
/// than they did then, or for some seconds, so that it seldom swings to and fro. Below the whole
/// screen, where pictures have time to spare that would not buy the next step, the scene is
/// sharpened as it is brought up to the screen, and no longer as soon as that makes pictures too
/// dear. Each change is told in the log with the cost that caused it, at most once a second.
class DynamicResolution {
public:
    static constexpr std::array<float, 5> Steps{1.0f, 0.875f, 0.75f, 0.625f, 0.5f};
    /// The lowest step is the last that leaves the scene this many rows or more: 0.625 at 720 rows,
    /// 0.5 at 1080, and none below 1 on a screen of fewer than 515.
    static constexpr int FewestRows = 450;
    /// Pictures measured at a step before it may change again.
    static constexpr int Window = 20;
    /// How long a step is kept before a climb.
    static constexpr double ClimbAfterSeconds = 2;
    /// Dearer than this share of the budget, pictures are too dear.
    static constexpr double DropAbove = 1.1;
    /// A climb must leave the picture this share of the budget.
    static constexpr double ClimbBelow = 0.9;
    /// After a climb that had to be taken back, the next from that step waits for pictures this
    /// share of what they cost then, or for `RetryAfterSeconds`: what made the climb too dear, a
    /// moment when more of the scene moved, may have passed while pictures cost what they did.
    static constexpr double RetryBelow = 0.9;
    static constexpr double RetryAfterSeconds = 10;
    /// Steps are told in the log no closer together than this.
    static constexpr double TellEverySeconds = 1;

    explicit DynamicResolution(double budgetSeconds = 1.0 / 60) : _budget(budgetSeconds) {}

    float Scale() const { return Steps[_step]; }
    /// Whether the scene, drawn at `Scale`, is to be sharpened as it is brought up to the screen.
    bool Sharpens() const { return _sharpens; }
    /// A picture drawn at `Scale` on a screen of so many `rows` took `seconds`, and ended at `now`.
    void Measured(double seconds, double now, int rows);

private:
    /// What changed the step last, to be told.
    struct Step {
        float from = 1;  ///< the scale before the first step not yet told
        int count = 0;   ///< steps not yet told
        /// What pictures typically cost; nothing when the screen became too small for the step.
        std::optional<double> typical;
        std::optional<double> reckoned;  ///< for a climb: what they were reckoned to cost
        double fixed = 0;                ///< and how much of that would not grow
    };

    /// A climb that had to be taken back, or sharpening that had to be given up at once: what
    /// pictures cost before it, and when it was given up.
    struct Failed {
        double cost;
        double at;
    };
    /// A change of the sharpening, to be told.
    struct Sharpening {
        bool on = false;
        double typical = 0;
        std::optional<double> reckoned;  ///< when it went on: what pictures were reckoned to cost
    };

    /// Whether what `failed`, the last time it was tried at this step, may be tried again.
    static bool MayRetry(const std::optional<Failed>& failed, double typical, double now);
    /// Climbs a step if that would fit, or else sharpens the scene if that would.
    void Rise(double plain, double typical, double now);
    void Sharpen(bool on, double now, double typical, std::optional<double> reckoned = {});
    void Move(int step, double now, std::optional<double> typical,
              std::optional<double> reckoned = {});
    /// Begins measuring afresh.
    void Restart(double now);
    /// Of the pictures on either side of the step just taken, which share of their cost did not
    /// grow with the scene's pixels.
    void Learn(double typical);
    /// Of pictures that cost `typical`, what does not grow with the scene's pixels.
    double Fixed(double typical) const { return _fixed < typical ? _fixed : typical; }
    void Tell(double now);
    void TellStep(const Step& told) const;
    static int LeastStep(int rows);

    double _budget;
    int _step = 0;
    int _rows = 0;
    std::optional<double> _changedAt;  ///< when the step was taken, or measuring began
    /// The last pictures drawn since the step was taken, as many as `_measured` of them, in a ring
    /// that `_next` goes round.
    std::array<double, Window> _costs{};
    int _measured = 0;
    int _next = 0;
    /// What a picture costs whatever the scene's size, on this screen: the scene spread over it
    /// and the interface over that. Until a step shows it, all of a picture is taken to grow; then
    /// the least that the last few steps showed, as a busier machine may blur what one shows.
    double _fixed = 0;
    std::array<double, 3> _fixedSeen{};
    int _fixedCount = 0;
    /// The scale left at the last step, and what pictures typically cost there.
    std::optional<std::pair<float, double>> _left;
    /// The step of the last climb, and what pictures typically cost there before it.
    std::optional<std::pair<int, double>> _climbedFrom;
    /// For each step, the last climb from it that had to be taken back.
    std::array<std::optional<Failed>, Steps.size()> _climbFailedAt{};
    bool _sharpens = false;
    /// What pictures cost just before the sharpening went on; until measured with it.
    std::optional<double> _sharpenedFrom;
    /// What the sharpening adds to a picture, as last measured where it held; nothing until then.
    double _sharpening = 0;
    /// For each step, the last sharpening at it that had to be given up at once.
    std::array<std::optional<Failed>, Steps.size()> _sharpeningFailedAt{};
    std::optional<Step> _untold;
    std::optional<Sharpening> _untoldSharpening;
    std::optional<double> _toldAt;
};

}  // namespace Velmora
