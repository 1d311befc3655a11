/*
 * Checks the engine's basic helpers one by one: rounding, rotations, text formatting, UTF-8,
 * tracked references with signals, and background tasks. Most cases compare a call with a literal
 * result, chosen at the edges where a simpler implementation would differ.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Format.h"
#include "engine/base/Geometry.h"
#include "engine/base/PerRun.h"
#include "engine/base/Signal.h"
#include "engine/base/Task.h"
#include "engine/base/Utf8.h"

namespace Velmora {
namespace {

TEST(Math, RoundsHalvesToEvenAndSaturates) {
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    // Converting a double outside int's range is undefined in C++, so the helpers have to clamp it
    // first; NaN becomes 0.
    EXPECT_EQ(RoundToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(FloorToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}

TEST(Geometry, EulerAnglesApplyZThenXThenYInLeftHandedAxes) {
    EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * Axis::Forward, Axis::Right), 1e-5f);
    EXPECT_LT(glm::distance(FromEuler({90, 0, 0}) * Axis::Forward, -Axis::Up), 1e-5f);
    // This one depends on the order: Z takes right to up, X takes up to forward, and Y takes
    // forward back to right.
    EXPECT_LT(glm::distance(FromEuler({90, 90, 90}) * Axis::Right, Axis::Right), 1e-5f);
    // The x angles stay within 90 degrees either way, where the angles read back are the same
    // three and not another triple for the same rotation.
    for (const Vec3 angles : {Vec3(20, -130, 75), Vec3(-60, 10, -170)}) {
        const Quat rotation = FromEuler(angles);
        EXPECT_LT(glm::distance(ToEuler(rotation), angles), 1e-3f);
        const Quat looked = LookRotation(rotation * Axis::Forward, rotation * Axis::Up);
        EXPECT_LT(glm::distance(ToEuler(looked), angles), 1e-3f);
    }
}

TEST(Format, FillsPlaceholdersAndRefusesMalformedFormats) {
    // Argument 0 is itself "{1}" and comes out unchanged, so inserted text is not searched for
    // placeholders. 12.25 becomes 12.3, a half rounded up and not to even. {3} is refused because
    // there are three arguments, 0 to 2.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"{0} has {1}", "{1} has 7"}, {"{1:00}:{2:0.0}", "07:12.3"}, {"{1:0.#} {2:0.#}", "7 12.3"},
        {"{{{1}}}", "{7}"},           {"{3}", std::nullopt},         {"{0", std::nullopt},
        {"a}", std::nullopt},         {"{-1}", std::nullopt},        {"{}", std::nullopt},
    };
    for (const auto& [format, expected] : cases) {
        EXPECT_EQ(FormatComposite(format, {"{1}", 7, 12.25}), expected) << format;
    }
    // A value that rounds to zero loses its minus sign; -0.5 keeps it.
    EXPECT_EQ(FormatNumber(-0.04, "0.0"), "0.0");
    EXPECT_EQ(FormatNumber(-0.5, "0.00"), "-0.50");
}

TEST(Utf8, CountsTrimsAndRepairsByCharacter) {
    EXPECT_EQ(Utf8::Length("a茉莉花🎵"), 5u);
    EXPECT_EQ(Utf8::Prefix("茉莉花", 2), "茉莉");
    EXPECT_EQ(Utf8::Trim("\u3000 茉 莉\u00A0\n"), "茉 莉");
    EXPECT_EQ(Utf8::Trim(" \t"), "");
    EXPECT_EQ(Utf8::Repair("é🎵"), "é🎵");
    // A sequence cut short becomes one replacement character, and the z after it survives. C0 and
    // AF can belong to no valid sequence and count one each.
    EXPECT_EQ(Utf8::Repair("a\xE8\x8Cz\xC0\xAF\xF0\x9F"), "a\uFFFDz\uFFFD\uFFFD\uFFFD");
    // These bytes would encode a surrogate, which UTF-8 forbids, so each is replaced by itself.
    EXPECT_EQ(Utf8::Repair("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");
}

struct Thing : Tracked {};

TEST(Ref, EmptiesWithItsTargetAndSoDoItsListeners) {
    auto thing = std::make_unique<Thing>();
    // The copy outlives the original, yet the reference has to empty: it follows the object it was
    // made from, not its copies.
    const Thing copy = *thing;
    const Ref<Thing> ref = *thing;
    Signal<> signal;
    int calls = 0;
    signal.Add(*thing, [&] { ++calls; });
    signal.Raise();
    thing.reset();
    signal.Raise();
    EXPECT_FALSE(ref);
    EXPECT_THROW(*ref, std::logic_error);
    EXPECT_EQ(calls, 1);
}

TEST(Task, HandsOverItsResultOrItsFailureAndMayBeDropped) {
    EXPECT_EQ(Task<int>([] { return 42; }).Take(), 42);
    Task<int> failing([]() -> int { throw std::runtime_error("no"); });
    EXPECT_THROW(failing.Take(), std::runtime_error);

    std::atomic<bool> release = false, ended = false;
    // The task is dropped at the end of this statement while its function still waits. Its
    // destructor must not wait for the function, as `release` is set only afterwards.
    Task<bool>([&] {
        release.wait(false);
        return ended = true;
    });
    release = true;
    release.notify_all();
    // This has to wait for the dropped task, which still uses this test's local variables; `ended`
    // is therefore certain to be set on the next line.
    ResetPerRunState();
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace Velmora
