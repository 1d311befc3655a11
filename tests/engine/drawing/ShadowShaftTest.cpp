#include <gmock/gmock.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/drawing/ShadowShaft.h"

namespace Velmora {
namespace {

/// A low sun from one side and a camera above and in front, over a caster half a metre across,
/// a metre off the ground.
struct Setting {
    Mat4 toSun = glm::ortho(-8.0f, 8.0f, -8.0f, 8.0f, 0.0f, 40.0f) *
                 glm::lookAt(Vec3(-10, 9, -4), Vec3(0), Vec3(0, 1, 0));
    Mat4 toCamera = glm::perspective(glm::radians(60.0f), 16.0f / 9, 0.3f, 50.0f) *
                    glm::lookAt(Vec3(0.5f, 4, 7), Vec3(0.5f, 0, 0), Vec3(0, 1, 0));
    Bounds caster = Bounds::Around({0, 1, 0}, Vec3(0.5f));
    Bounds patch = caster.Transformed(toSun).Padded(0.01f);

    /// Whether a point of the world lies within the shaft, and where the camera sees it.
    bool InShaft(Vec3 point) const {
        const Vec3 inSun(toSun * Vec4(point, 1));
        return inSun.x >= patch.min.x && inSun.x <= patch.max.x && inSun.y >= patch.min.y &&
               inSun.y <= patch.max.y && inSun.z >= patch.min.z;
    }
    Vec2 Seen(Vec3 point) const {
        const Vec4 clip = toCamera * Vec4(point, 1);
        return Vec2(clip) / clip.w;
    }
};

TEST(ShadowShaft, CoversWhatItHoldsOfABoxAndLittleMore) {
    const Setting setting;
    const ShadowShaft shaft(setting.patch, setting.toSun, setting.toCamera);
    struct Case {
        const char* name;
        Bounds box;
        bool reached;
    };
    const Case cases[] = {
        {"the ground", {{-6, -0.01f, -6}, {6, 0, 6}}, true},
        {"a room around the caster", {{-6, 0, -6}, {6, 3, 6}}, true},
        {"a shelf under it", {{0, 0.3f, -0.5f}, {1.5f, 0.35f, 0.5f}}, true},
        {"a wall behind it", {{0.8f, 0, -3}, {0.9f, 2.5f, 3}}, true},
        {"a lamp between it and the sun", {{-2.2f, 2.8f, -1}, {-1.6f, 3.2f, -0.6f}}, false},
        {"a stool beside it", {{-1, 0, 2}, {-0.5f, 0.5f, 2.5f}}, false},
    };
    for (const Case& test : cases) {
        // What the shaft holds of the box, point by point, looked for where the two overlap.
        const Bounds seen = test.box.Transformed(setting.toSun);
        const Bounds shaftInWorld =
            Bounds{setting.patch.min, Vec3(Vec2(setting.patch.max), seen.max.z)}.Transformed(
                glm::inverse(setting.toSun));
        const Bounds searched{glm::max(test.box.min, shaftInWorld.min),
                              glm::min(test.box.max, shaftInWorld.max)};
        ShadowShaft::Covered held;
        bool holds = false;
        constexpr int Steps = 40;
        const bool overlap = glm::all(glm::lessThanEqual(searched.min, searched.max));
        for (int i = 0; overlap && i <= Steps; ++i) {
            for (int j = 0; j <= Steps; ++j) {
                for (int k = 0; k <= Steps; ++k) {
                    const Vec3 point =
                        glm::mix(searched.min, searched.max, Vec3(i, j, k) / float(Steps));
                    if (!setting.InShaft(point)) continue;
                    holds = true;
                    held.low = glm::min(held.low, setting.Seen(point));
                    held.high = glm::max(held.high, setting.Seen(point));
                }
            }
        }
        ASSERT_EQ(holds, test.reached) << test.name;

        ShadowShaft::Covered covered;
        EXPECT_EQ(shaft.Reaches(test.box, covered), test.reached) << test.name;
        if (!test.reached) continue;
        EXPECT_TRUE(glm::all(glm::lessThanEqual(covered.low, held.low + 1e-4f)) &&
                    glm::all(glm::greaterThanEqual(covered.high, held.high - 1e-4f)))
            << test.name;
        // No wider than the points found, but for the gaps between them.
        const Vec2 slack = (held.high - held.low) * 0.1f + 0.02f;
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(covered.low, held.low - slack)) &&
                    glm::all(glm::lessThanEqual(covered.high, held.high + slack)))
            << test.name;
    }
}

}  // namespace
}  // namespace Velmora
