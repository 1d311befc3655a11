#pragma once

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/songcode/SharedSong.h"
#include "qr/QrCode.h"

namespace Velmora::Songs::Share {

/// Makes the picture that a player sends: the song's code and title, and a portrait of the
/// performers as the main camera sees them now. The card is a canvas that shows only while it is
/// being photographed.
class SongShareCard final : public Component {
public:
    static constexpr int Width = 864;
    static constexpr int Height = 1080;

    Ref<Camera> renderCamera;  ///< sees nothing but the card
    Ref<SceneObject> cardRoot;
    Ref<RawImage> qrImage;
    Ref<Text> titleLabel;
    Ref<RawImage> avatarImage;
    Ref<SceneObject> avatarGroup;  ///< the portrait with its ring
    Ref<UiRect> centerLogo;
    /// A sliced frame, drawn in place of the logo round an alignment pattern that lies at the
    /// centre of the code: scanners need those patterns. It and the logo are beside `qrImage`, with
    /// the same anchor.
    Ref<Image> logoFrame;

    float qrFraction = 0.78f;  ///< of the card's width, quiet zone included
    int quietModules = 4;      ///< scanners need at least 4
    Color32 moduleColor{16, 18, 24, 255};
    Color32 panelColor{255, 255, 255, 255};
    float logoFraction = 0.13f;  ///< of the code's side

    float avatarZoom = 0.45f;        ///< how much of the snapshot's side the portrait takes
    Vec2 avatarCenter{0.5f, 0.52f};  ///< in the snapshot, from its bottom left
    int avatarPixels = 512;          ///< the snapshot's side

    /// The bytes of a PNG file; on failure none, and `error` says why.
    std::string RenderPng(const SharedSong* shared, std::string& error);
    /// Draws the card as it stands into its target.
    void RenderOnce();

    /// A texel to a module.
    static std::shared_ptr<Texture> BuildQrTexture(const QrCode& qr, int quiet, Color32 dark,
                                                   Color32 light);

private:
    void Awake() override;

    void Layout(const QrCode& qr, std::shared_ptr<Texture> qrTexture, const SharedSong& shared);
    void PlaceLogo(const QrCode& qr, float pixelsPerModule);
    void CaptureAvatar();
    void CropToCircle(int px);
    std::string Capture();
    static bool RenderTo(Camera* camera, const std::shared_ptr<RenderTarget>& target);

    std::shared_ptr<RenderTarget> _rt;
    std::shared_ptr<RenderTarget> _avatarRt;
    std::shared_ptr<Texture> _avatarTex;
};

}  // namespace Velmora::Songs::Share
