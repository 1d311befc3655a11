/*
 * Copies the look settings into a material's shader properties; flowers set the shared plant
 * values first and then add their own. Later changes to the fields reach the material only when
 * the look is applied again.
 */
#include "game/scenery/PlantLook.h"

namespace Velmora::Game {

void PlantLook::ApplyPlantLook(Material& material) const {
    material.SetColor("_ShadowColor", shadowTint);
    material.SetFloat("_CookieStrength", cookieStrength);
    // The second component goes to z, since the direction lies on the ground plane.
    material.SetVector("_WindDir", {windDirXZ.x, 0, windDirXZ.y, 0});
    material.SetFloat("_WindAmplitude", windAmplitude * windScale);
    material.SetFloat("_WindSpeed", windSpeed);
    material.SetFloat("_Stiffness", stiffness);
}

void FlowerLook::ApplyFlowerLook(Material& material, Color stemA, Color stemB,
                                 float stemVariance) const {
    ApplyPlantLook(material);
    material.SetColor("_FlowerColorA", flowerColorA);
    material.SetColor("_FlowerColorB", flowerColorB);
    material.SetColor("_FlowerColorC", flowerColorC);
    material.SetFloat("_HueJitter", hueJitter);
    material.SetFloat("_FlowerValue", flowerBrightness);
    material.SetColor("_StemColorA", stemA);
    material.SetColor("_StemColorB", stemB);
    material.SetFloat("_StemVariance", stemVariance);
    // Scaled like the bend's amplitude, so a windScale of 0 stills both; the speeds stay unscaled.
    material.SetFloat("_FlutterAmount", flutterAmount * windScale);
    material.SetFloat("_FlutterSpeed", flutterSpeed);
}

}  // namespace Velmora::Game
