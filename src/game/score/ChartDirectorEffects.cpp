/*
 * Runs the short-lived effects at the judge line: a flash that changes size and fades, and
 * droplets that fly up and fall. The spawn methods add an image to a lane and record its starting
 * values in _flashes or _droplets. The update methods age those records by the frame time, move or
 * fade the images, and drop records whose image is gone. UpdateDroplets also emits droplets for
 * bars that Place marked as feeding, so it depends on flags set there.
 */
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "game/core/SoftSprite.h"
#include "game/score/ChartDirector.h"

namespace Velmora::Score {
namespace {

constexpr Vec2 Center{0.5f, 0.5f};
constexpr float MinFlashSize = 8;

std::shared_ptr<Sprite> OrSoftDisc(const std::shared_ptr<Sprite>& sprite) {
    return sprite ? sprite : Core::SoftSprite::Circle();
}

}  // namespace

void ChartDirector::SpawnHitFlash(int column, float judgeY, BreathDirection dir) {
    UiRect* lane = Lane(column);
    if (!lane) return;
    const float baseSize = std::max(MinFlashSize, lane->Size().x);
    // The size is relative to baseSize, which is stored so that UpdateFlashes can scale from it
    // again.
    Image& image = AddToLane(*lane, "HitFlash", Center, Vec2(baseSize * hitFlashStartScale));
    image.GetRect().SetAnchoredPosition({0, judgeY});
    image.sprite = HitFlashSprite(dir);
    image.color = hitFlashColor;
    _flashes.push_back({image, baseSize, dir});
}

std::shared_ptr<Sprite> ChartDirector::HitFlashSprite(BreathDirection dir) const {
    return OrSoftDisc(LooksLikeBlow(dir) ? blowFlashSprite : drawFlashSprite);
}

void ChartDirector::UpdateFlashes() {
    for (HitFlash& flash : _flashes) {
        flash.t += Time::Delta();
        const float progress = flash.t / std::max(hitFlashSeconds, 0.01f);
        // Emptying the reference marks the flash as finished, and the erase after the loop looks
        // for just that. Erasing here would disturb the iteration.
        if (progress >= 1) Remove(std::exchange(flash.image, nullptr));
        if (!flash.image) continue;
        const float scale = Lerp(hitFlashStartScale, hitFlashEndScale, progress);
        flash.image->GetRect().SetSizeDelta(Vec2(flash.baseSize * scale));
        flash.image->color = hitFlashColor.WithAlpha((1 - progress) * hitFlashColor.a);
    }
    std::erase_if(_flashes, [](const HitFlash& flash) { return !flash.image; });
}

void ChartDirector::SpawnDroplets(int column, float judgeY, BreathDirection dir, int count) {
    UiRect* lane = Lane(column);
    for (int i = 0; lane && i < count; ++i) {
        const float size = dropletSize * Random::Range(0.5f, 1);
        // Angles from 30 to 150 degrees have a sine of at least 0.5, so a droplet starts upward
        // when its speed is positive.
        const float angle = Radians(Random::Range(30, 150));
        const float speed = dropletSpeed * Random::Range(0.5f, 1);
        // A quarter of the width to either side keeps the start within the middle half of the
        // lane.
        const Vec2 position{Random::Range(-0.25f, 0.25f) * lane->Size().x, judgeY};
        const float life = std::max(0.05f, dropletLifeSeconds * Random::Range(0.6f, 1));

        Image& image = AddToLane(*lane, "Droplet", Center, Vec2(size));
        image.GetRect().SetAnchoredPosition(position);
        image.sprite = OrSoftDisc(dropletSprite);
        image.color = NoteColor(dir) * dropletTint;
        _droplets.push_back(
            {image, position, Vec2(std::cos(angle), std::sin(angle)) * speed, life, image.color});
    }
}

void ChartDirector::UpdateDroplets(float judgeY) {
    const float dt = Time::Delta();
    for (const NoteBar& bar : _bars) {
        if (!bar.feeding || dropletFeedPerSecond <= 0) continue;
        float& owed = _feedEmitAcc[bar.note.column];
        // The column carries over the fraction of a droplet. At 40 a second, a 0.03 s frame owes
        // 1.2: one is spawned and 0.2 waits. Without the remainder, a rate below one per frame
        // would never emit anything.
        owed += dt * dropletFeedPerSecond;
        const int count = TruncateToInt(owed);
        owed -= float(count);
        SpawnDroplets(bar.note.column, judgeY, bar.note.dir, count);
    }

    // Droplets spawned above are already in the list and take their first step in this frame.
    for (Droplet& droplet : _droplets) {
        droplet.t += dt;
        const float age = droplet.t / droplet.life;
        if (age >= 1) Remove(std::exchange(droplet.image, nullptr));
        if (!droplet.image) continue;
        droplet.vel.y -= dt * dropletGravity;
        droplet.pos += dt * droplet.vel;
        droplet.image->GetRect().SetAnchoredPosition(droplet.pos);
        // Squaring the age delays the fade: halfway through its life a droplet still has 75% of
        // its alpha.
        droplet.image->color = droplet.baseColor.WithAlpha((1 - age * age) * droplet.baseColor.a);
    }
    std::erase_if(_droplets, [](const Droplet& droplet) { return !droplet.image; });
}

void ChartDirector::ClearEffects() {
    for (const HitFlash& flash : std::exchange(_flashes, {})) Remove(flash.image);
    for (const Droplet& droplet : std::exchange(_droplets, {})) Remove(droplet.image);
    // Otherwise a leftover fraction would bring the next droplet early.
    _feedEmitAcc.fill(0);
}

}  // namespace Velmora::Score
