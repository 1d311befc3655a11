#pragma once

#include <array>
#include <optional>

namespace Velmora {

/// The share of the screen's width and height at which the scene is drawn, chosen from what the
/// last pictures cost so that they keep to their budget. It moves a whole step at a time, drops as
/// soon as pictures are steadily too dear, and climbs back only once the next step up would surely
/// fit, so that it never swings to and fro.
class DynamicResolution {
public:
    static constexpr std::array<float, 5> Steps{1.0f, 0.875f, 0.75f, 0.625f, 0.5f};
    /// No step below 1 leaves the scene fewer rows than this: a larger screen may go further down.
    static constexpr int FewestRows = 450;
    /// Pictures measured at a step before it may change again.
    static constexpr int Window = 20;
    /// How long a step is kept before a climb.
    static constexpr double ClimbAfterSeconds = 2;
    /// Dearer than this share of the budget, pictures are too dear.
    static constexpr double DropAbove = 1.1;
    /// A climb must leave the picture this share of the budget, reckoned as if all of it grew
    /// with the pixels.
    static constexpr double ClimbBelow = 0.9;

    explicit DynamicResolution(double budgetSeconds = 1.0 / 60) : _budget(budgetSeconds) {}

    float Scale() const { return Steps[_step]; }
    /// A picture drawn at `Scale` on a screen of so many `rows` took `seconds`, and ended at `now`.
    void Measured(double seconds, double now, int rows);

private:
    void Move(int step, double now);
    static int LeastStep(int rows);

    double _budget;
    int _step = 0;
    std::optional<double> _changedAt;  ///< when the step was taken, or measuring began
    /// The last pictures drawn since the step was taken, as many as `_measured` of them, in a ring
    /// that `_next` goes round.
    std::array<double, Window> _costs{};
    int _measured = 0;
    int _next = 0;
};

}  // namespace Velmora
