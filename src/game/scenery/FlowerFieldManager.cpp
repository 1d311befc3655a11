/*
 * Gathers the flower materials below the object and writes one shared look into them. On the first
 * enable the look is read from the first material, and after that the fields here are the source.
 * Editing a value or changing the wind scale calls Apply again.
 */
#include "game/scenery/FlowerFieldManager.h"

namespace Velmora::Game {

void FlowerFieldManager::OnEnable() {
    CollectIfEmpty();
    // Must precede Apply, which would otherwise write this component's defaults over the look to
    // be read. The flag keeps later enables from discarding edits.
    if (!pulledFromMaterial && !materials.empty()) {
        PullFromMaterial();
        pulledFromMaterial = true;
    }
    Apply();
}

void FlowerFieldManager::OnValidate() {
    scaleMax = std::max(scaleMax, scaleMin);
    CollectIfEmpty();
    Apply();
}

void FlowerFieldManager::SetWindScale(float scale) {
    windScale = scale;
    Apply();
}

void FlowerFieldManager::CollectIfEmpty() {
    // A list whose first entry is null counts as empty and is gathered anew.
    if (!materials.empty() && materials.front()) return;
    materials.clear();
    for (const MeshRenderer* renderer :
         Object().GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        for (const auto& material : renderer->materials) {
            // Renderers may share a material; comparing pointers lists it once.
            if (material && material->GetShader()->Name() == ShaderName &&
                std::ranges::find(materials, material) == materials.end()) {
                materials.push_back(material);
            }
        }
    }
}

void FlowerFieldManager::PullFromMaterial() {
    if (materials.empty() || !materials.front()) return;
    const Material& from = *materials.front();
    flowerColorA = from.GetColor("_FlowerColorA").value_or(flowerColorA);
    flowerColorB = from.GetColor("_FlowerColorB").value_or(flowerColorB);
    flowerColorC = from.GetColor("_FlowerColorC").value_or(flowerColorC);
    hueJitter = from.GetFloat("_HueJitter").value_or(hueJitter);
    shadowTint = from.GetColor("_ShadowColor").value_or(shadowTint);
    cookieStrength = from.GetFloat("_CookieStrength").value_or(cookieStrength);

    // From here on a missing property gives 0 or a clear colour, whereas those above keep the
    // field's present value.
    const auto number = [&](std::string_view name) { return from.GetFloat(name).value_or(0); };
    flowerBrightness = number("_FlowerValue");
    stemColorA = from.GetColor("_StemColorA").value_or(Colors::Clear);
    stemColorB = from.GetColor("_StemColorB").value_or(Colors::Clear);
    stemVariance = number("_StemVariance");
    windAmplitude = number("_WindAmplitude");
    windSpeed = number("_WindSpeed");
    stiffness = number("_Stiffness");
    flutterAmount = number("_FlutterAmount");
    flutterSpeed = number("_FlutterSpeed");
    const Vec4 wind = from.GetVector("_WindDir").value_or(Vec4(0));
    windDirXZ = {wind.x, wind.z};
}

void FlowerFieldManager::Apply() {
    for (const auto& material : materials) {
        if (material) ApplyFlowerLook(*material, stemColorA, stemColorB, stemVariance);
    }
}

}  // namespace Velmora::Game
