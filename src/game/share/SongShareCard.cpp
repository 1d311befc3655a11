#include "game/share/SongShareCard.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/ImageFile.h"
#include "engine/ui/Canvas.h"
#include "game/localization/L.h"
#include "game/share/SongShareFlow.h"
#include "qr/QrLayout.h"

namespace Velmora::Songs::Share {
namespace {

/// Points a camera at another target for as long as it lives.
class Redirect {
public:
    Redirect(Camera& camera, std::shared_ptr<RenderTarget> target)
        : _camera(camera), _previous(std::exchange(camera.target, std::move(target))) {}
    Redirect(const Redirect&) = delete;
    ~Redirect() { _camera.target = std::move(_previous); }

private:
    Camera& _camera;
    std::shared_ptr<RenderTarget> _previous;
};

/// How far an alignment pattern reaches, in modules from its centre, with a ring of modules round
/// it so that its edge shows.
constexpr float AlignmentReach = 3.5f;

}  // namespace

void SongShareCard::Awake() {
    if (cardRoot) cardRoot->SetActive(false);
    if (renderCamera) renderCamera->SetEnabled(false);
}

std::string SongShareCard::RenderPng(const SharedSong* shared, std::string& error) {
    const auto fail = [&](std::string reason) {
        error = std::move(reason);
        return std::string();
    };
    if (!shared) return fail(L::Get("UI", "share.err_nothing_to_share", "Nothing to share."));
    if (!renderCamera || !cardRoot || !qrImage) {
        return fail("The share card is not set up yet (run Tolvane > Add Song Share Card).");
    }
    std::vector<uint8_t> payload;
    const std::optional<QrCode> qr = SongShare::BuildQr(*shared, payload);
    if (!qr) return fail(SongShare::TooLongMessage(*shared));

    Layout(*qr, BuildQrTexture(*qr, quietModules, moduleColor, panelColor), *shared);
    CaptureAvatar();
    cardRoot->SetActive(true);
    std::string png = Capture();
    cardRoot->SetActive(false);
    qrImage->texture = nullptr;

    if (png.empty()) {
        return fail(
            L::Get("UI", "share.err_render_failed", "The share card could not be rendered."));
    }
    error.clear();
    return png;
}

std::shared_ptr<Texture> SongShareCard::BuildQrTexture(const QrCode& qr, int quiet, Color32 dark,
                                                       Color32 light) {
    quiet = std::max(quiet, 0);
    dark.a = light.a = 255;
    Bitmap picture(qr.Size() + 2 * quiet, qr.Size() + 2 * quiet);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.At(x, y) = qr(x - quiet, y - quiet) ? dark : light;
        }
    }
    return std::make_shared<Texture>(std::move(picture),
                                     TextureOptions{.name = "QrCode", .smooth = false});
}

void SongShareCard::Layout(const QrCode& qr, std::shared_ptr<Texture> qrTexture,
                           const SharedSong& shared) {
    // Whole pixels to a module keep every edge sharp.
    const int modules = qrTexture->Width();
    const int pixelsPerModule = std::max(1, FloorToInt(qrFraction * Width) / modules);
    qrImage->texture = std::move(qrTexture);
    qrImage->GetRect().SetSize(Vec2(float(modules * pixelsPerModule)));

    if (centerLogo) centerLogo->Object().SetActive(false);
    if (logoFrame) logoFrame->Object().SetActive(false);
    if (logoFraction > 0.001f) PlaceLogo(qr, float(pixelsPerModule));
    if (titleLabel) titleLabel->text = shared.name;
}

// The logo leaves every alignment pattern clear. Near ones make it smaller, down to half its size;
// one that lies under its middle gets the frame round it instead.
void SongShareCard::PlaceLogo(const QrCode& qr, float pixelsPerModule) {
    const float wanted = logoFraction * qrImage->GetRect().Size().x / pixelsPerModule;
    const float middle = float(qr.Size() - 1) / 2;
    float clear = wanted / 2;
    Vec2 nearest{0};  // modules from the middle, y downward
    const std::vector<int> positions = QrLayout::AlignmentPositions(qr.Version());
    // The three that would lie on the finders are no nearer than the one in the fourth corner.
    for (const int x : positions) {
        for (const int y : positions) {
            const Vec2 from(float(x) - middle, float(y) - middle);
            const float reach = std::max(std::abs(from.x), std::abs(from.y)) - AlignmentReach;
            if (reach < clear) {
                clear = reach;
                nearest = from;
            }
        }
    }
    if (clear >= wanted / 4) {
        if (!centerLogo) return;
        centerLogo->Object().SetActive(true);
        centerLogo->SetSize(Vec2(std::min(wanted, 2 * clear) * pixelsPerModule));
        return;
    }
    const Canvas* canvas = logoFrame ? logoFrame->Object().GetInParent<Canvas>() : nullptr;
    if (!canvas || !logoFrame->sprite) return;
    // A whole number of modules wide, so that it covers no module in part, and never thinner than
    // two, so that it is seen for what it is.
    const float ring = std::max(2.0f, std::round(wanted / 2 - AlignmentReach)) * pixelsPerModule;
    UiRect& rect = logoFrame->GetRect();
    rect.SetSize(Vec2(2 * AlignmentReach * pixelsPerModule + 2 * ring));
    rect.SetAnchoredPosition(qrImage->GetRect().AnchoredPosition() +
                             Vec2(nearest.x, -nearest.y) * pixelsPerModule);
    const Sprite& sprite = *logoFrame->sprite;
    logoFrame->pixelsPerUnitMultiplier =
        sprite.border.x * canvas->referencePixelsPerUnit / (sprite.pixelsPerUnit * ring);
    logoFrame->Object().SetActive(true);
}

void SongShareCard::CaptureAvatar() {
    bool captured = false;
    if (avatarImage && Camera::Main()) {
        const int px = Clamp(avatarPixels, 128, 1024);
        try {
            if (!_avatarRt || _avatarRt->Width() != px) {
                _avatarRt = std::make_shared<RenderTarget>(px, px, "ShareAvatarRT");
            }
            if (RenderTo(Camera::Main(), _avatarRt)) {
                CropToCircle(px);
                captured = true;
            }
        } catch (const std::exception& exception) {
            Log::Warning("[SongShare] 抓头像失败:{}", exception.what());
        }
    }
    if (captured) {
        avatarImage->texture = _avatarTex;
        avatarImage->uvRect = {{0, 0}, {1, 1}};
    }
    if (avatarGroup) {
        avatarGroup->SetActive(captured);
    } else if (avatarImage) {
        avatarImage->Object().SetActive(captured);
    }
}

void SongShareCard::CropToCircle(int px) {
    const float zoom = Clamp01(avatarZoom);
    const int side = Clamp(RoundToInt(zoom * float(px)), 16, px);
    const auto edge = [&](float centre) {
        return Clamp(RoundToInt((centre - zoom / 2) * float(px)), 0, px - side);
    };
    const int left = edge(avatarCenter.x);
    const int top = px - side - edge(avatarCenter.y);

    const Bitmap snapshot = _avatarRt->ReadPixels();
    const float radius = float(side) / 2;
    Bitmap portrait(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float inside = radius - glm::distance(Vec2(x, y), Vec2(radius - 0.5f));
            portrait.At(x, y) = snapshot.At(left + x, top + y);
            portrait.At(x, y).a = uint8_t(Clamp01(inside) * 255);
        }
    }
    if (_avatarTex) return _avatarTex->SetPixels(std::move(portrait));
    _avatarTex =
        std::make_shared<Texture>(std::move(portrait), TextureOptions{.name = "ShareAvatar"});
}

void SongShareCard::RenderOnce() {
    if (!_rt) _rt = std::make_shared<RenderTarget>(Width, Height, "ShareCardRT");
    RenderTo(renderCamera, _rt);
}

std::string SongShareCard::Capture() {
    RenderOnce();
    return ImageFile::EncodePng(_rt->ReadPixels(), ImageFile::Channels::Rgb);
}

bool SongShareCard::RenderTo(Camera* camera, const std::shared_ptr<RenderTarget>& target) {
    if (!camera || !target) return false;
    const Redirect redirect(*camera, target);
    // A canvas fits itself to its camera's target, so this has to follow the change.
    Canvas::UpdateAll();
    camera->Render();
    return true;
}

}  // namespace Velmora::Songs::Share
