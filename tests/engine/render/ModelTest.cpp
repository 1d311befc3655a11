/*
 * Loads models, poses a skinned mesh and converts points through a camera, and compares the
 * results with known directions, positions and pixels. The two tests that load models also make
 * sure that this works without opening the graphics.
 */
#include "engine/render/Model.h"

#include <gmock/gmock.h>

#include <set>

#include "engine/render/Camera.h"
#include "support/BareWorld.h"

namespace Velmora::Testing {
namespace {

using Models = BareWorld;

TEST_F(Models, ArriveInTheGamesAxesWithTheirFrontsOutward) {
    SceneObject& child = Model::Load("child")->Instantiate(NewObject("Stage"));
    const auto& face = *child.Find("Face")->Get<SkinnedMeshRenderer>();
    const auto& body = *child.Find("Body")->Get<SkinnedMeshRenderer>();
    // The face lies on the body's front, so a smaller z means that the child looks along negative
    // z.
    EXPECT_LT(face.WorldBounds().Center().z, body.WorldBounds().Center().z);
    EXPECT_NEAR(body.WorldBounds().max.y, 1.3f, 0.2f);
    EXPECT_GE(face.BlendShapeIndex("close"), 0);
    EXPECT_EQ(face.BlendShapeIndex("wink"), -1);

    const MeshData& mesh = body.mesh->Data();
    // Each triangle whose corner order agrees with its normal adds 3, one for each index. With 96
    // of 100 agreeing, that is 288 / 300 = 0.96.
    float agreement = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](int k) { return mesh.positions[mesh.indices[i + k]]; };
        const Vec3 front = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
        agreement += glm::dot(front, mesh.normals[mesh.indices[i]]) > 0 ? 3 : 0;
    }
    EXPECT_GT(agreement / mesh.indices.size(), 0.95f);
    EXPECT_EQ(Model::Load("unicorn"), nullptr);
    EXPECT_FALSE(GpuObject::GraphicsAreOpen());
}

TEST_F(Models, AModelsPicturesHeldPackedGiveTheirPixelsWhenAsked) {
    const auto meadow = Model::Load("grassland");
    std::set<std::string> read;
    for (const Model::Node& node : meadow->nodes) {
        for (const auto& material : node.materials) {
            const auto texture = material ? material->GetTexture("_BaseMap") : nullptr;
            // Materials may share a picture; the insert fails for a name already seen, so each is
            // checked once.
            if (!texture || !read.insert(texture->Name()).second) continue;
            SCOPED_TRACE(texture->Name());
            const Bitmap& pixels = texture->Pixels();
            EXPECT_EQ(pixels.width, texture->Width());
            EXPECT_EQ(pixels.height, texture->Height());
            ASSERT_EQ(pixels.pixels.size(), size_t(pixels.width) * pixels.height);
            // Pixels all alike in red and green would mean that the picture was not really
            // unpacked.
            EXPECT_TRUE(std::ranges::any_of(pixels.pixels, [&](Color32 c) {
                return c.r != pixels.pixels[0].r || c.g != pixels.pixels[0].g;
            }));
        }
    }
    // Keeps the test from passing because the loop found no pictures.
    EXPECT_THAT(read, testing::Contains("Turf"));
    EXPECT_FALSE(GpuObject::GraphicsAreOpen());
}

TEST_F(Models, BlendShapesComeBeforeBonesAndLeaveTheSharedMeshAlone) {
    auto& skinned = NewObject("Skinned").Add<SkinnedMeshRenderer>();
    SceneObject& bone = skinned.Object().AddChild("Bone");
    skinned.Object().SetPosition({5, 0, 0});
    skinned.mesh = std::make_shared<Mesh>(MeshData{.positions = {{1, 0, 0}, {1, 0, 0}}});
    skinned.bones = {skinned.Object(), bone};
    // The first vertex follows only `bone`; the second is shared half and half with the object
    // itself.
    skinned.rig = std::make_shared<MeshRig>(MeshRig{
        .influences = {{{1}, {1, 0, 0, 0}}, {{0, 1}, {0.5f, 0.5f, 0, 0}}},
        .bindPoses = {Mat4(1), Mat4(1)},
        .blendShapes = {{"long", {{0, {2, 0, 0}}}}},
    });
    const auto offBy = [&](int vertex, Vec3 expected) {
        return glm::distance(skinned.PosedMesh()->Data().positions[vertex], expected);
    };
    bone.SetLocalRotation(AngleAxis(90, Axis::Forward));
    // The quarter turn takes (1, 0, 0) to (0, 1, 0), and the second vertex ends halfway between
    // the two. The object's own 5 along x does not show, as posed positions are relative to it.
    EXPECT_LT(offBy(0, {0, 1, 0}), 1e-5f);
    EXPECT_LT(offBy(1, {0.5f, 0.5f, 0}), 1e-5f);

    skinned.SetBlendShapeWeight(0, 50);
    // An index of -1, as given for an unknown name, must change nothing.
    skinned.SetBlendShapeWeight(-1, 100);
    // Half of the shape's 2 moves the vertex to (2, 0, 0), which the bone turns to (0, 2, 0). The
    // other order would give (1, 1, 0).
    EXPECT_LT(offBy(0, {0, 2, 0}), 1e-5f);
    EXPECT_EQ(skinned.mesh->Data().positions[0], Vec3(1, 0, 0));
}

TEST_F(Models, ScreenAndWorldPointsConvertBothWays) {
    auto& camera = NewObject("Camera").Add<Camera>();
    camera.Object().SetWorldPose({{1, 2, -3}, FromEuler({10, 30, 0})});
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        const Vec3 point = camera.ScreenToWorld({1000, 600}, 4);
        const Vec3 local = camera.Object().PointToLocal(point);
        // The point must lie to the right and above the camera's middle. An axis flipped in both
        // conversions would cancel out in the round trip below.
        EXPECT_GT(std::min(local.x, local.y), 0);
        EXPECT_LT(glm::distance(camera.WorldToScreen(point), Vec3(1000, 600, 4)), 0.01f);
    }
}

}  // namespace
}  // namespace Velmora::Testing
