/*
 * Supplies the grass clump, from a given mesh or from tapered blades built here, and passes the
 * ground's look to its material. The built blades stand at the origin, so the clump turns and
 * scales about its root, and v runs from 0 there to 1 at the tip.
 */
#include "game/scenery/GroundGrass.h"

namespace Velmora::Game {

GroundGrass::GroundGrass() {
    windAmplitude = 0.06f;
    stiffness = 2;
}

std::optional<Template> GroundGrass::BuildTemplate() {
    return bladeMesh ? ExtractTemplate(*bladeMesh, true, std::nullopt, true)
                     : BuildProceduralClump();
}

Template GroundGrass::BuildProceduralClump() const {
    const int blades = std::max(bladesPerClump, 1);
    const uint32_t segments = std::max(bladeSegments, 1);
    Template clump{.maxY = bladeHeight};
    for (int blade = 0; blade < blades; ++blade) {
        // Two blades face 0 and 197 degrees; the extra 17 keeps them from standing back to back.
        const float yaw = float(blade) * 17 + float(blade) * 360 / float(blades);
        const Quat turn = FromEuler({blades > 1 ? 6 : 0, yaw, 0});
        const auto add = [&](float x, float u, float m) {
            clump.verts.push_back(turn * Vec3(x, bladeHeight * m, bladeCurve * m * m));
            clump.uv0.emplace_back(u, m);
        };
        const auto start = uint32_t(clump.verts.size());
        for (uint32_t row = 0; row < segments; ++row) {
            const float m = float(row) / float(segments);
            // The width falls to a quarter towards the top, then closes in the single tip vertex.
            // Three segments start at full width, three quarters and half.
            const float halfWidth = bladeWidth / 2 * (1 - 0.75f * m);
            add(-halfWidth, 0, m);
            add(halfWidth, 1, m);
            // In the last row, the vertex two ahead is the tip.
            const uint32_t b = start + 2 * row;
            // Both triangles wind the same way. The last row gets one, so three segments make 7
            // vertices and 5 triangles.
            clump.tris.insert(clump.tris.end(), {b, b + 2, b + 1});
            if (row + 1 < segments) clump.tris.insert(clump.tris.end(), {b + 1, b + 2, b + 3});
        }
        add(0, 0.5f, 1);
    }
    return clump;
}

void GroundGrass::ApplyMaterial(Material& material) {
    // Read again on each call, so a change to the ground's material reaches the grass without a
    // rebuild. An object with no renderer gives the default look.
    const GroundLook ground = ReadGroundLook(Object().Get<MeshRenderer>());
    material.SetTexture("_GroundTex", ground.texture);
    material.SetVector("_GroundTexTiling", ground.tiling);
    material.SetColor("_GroundColor", ground.color);
    material.SetFloat("_ColorJitter", colorJitter);
    material.SetFloat("_RootDarken", rootDarken);
    material.SetFloat("_TipBrighten", tipBrighten);
    material.SetFloat("_FlatShading", flatShading ? 1 : 0);
    material.SetKeyword(FlatShadingKeyword, flatShading);
    ApplyPlantLook(material);
}

}  // namespace Velmora::Game
