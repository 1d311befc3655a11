#pragma once

#include "game/harmonica/BreathStyleImage.h"
#include "game/harmonica/HarmonicaEvents.h"
#include "game/harmonica/HoleSpriteSetSO.h"
#include "game/harmonica/IHarmonica.h"
#include "game/services/ILayoutSource.h"

namespace Velmora::Instruments::Harmonica {

/// Sounds and announces the player's notes, holds the breath direction, and keeps the pictures of
/// the instrument in step with it.
class HarmonicaController final : public Component, public IHarmonica, public ILayoutSource {
public:
    std::shared_ptr<const HarmonicaLayoutSO> layout;
    BreathDirection startBreath = BreathDirection::Blow;  ///< the breath until the first switch
    Ref<SceneObject> blowVisual;
    Ref<SceneObject> drawVisual;
    std::shared_ptr<HoleSpriteSetSO> holeSprites;  ///< without it the holes keep their pictures

    // How the holes take a velocity from a touch

    VelocitySource velocitySource = VelocitySource::Off;
    float offVelocityJitterMin = 0.8f;    ///< `Off` picks at random between this and 1
    float verticalMinVelocity = 0.2f;     ///< at a hole's bottom edge; its top edge gives 1
    int verticalSteps = 0;                ///< under 2 is continuous
    bool trackWhileHeld = true;           ///< follows the touch for as long as it is held
    float verticalDragRange = 150;        ///< canvas units for the whole range of velocity
    float touchBaselineMm = 4;            ///< the contact radius of an ordinary touch, at first
    float touchSpread = 0.2f;             ///< the share above and below it that gives 1 and 0
    float touchAdaptRate = 0.05f;         ///< how far each note moves that baseline
    float velocityWindowSeconds = 0.12f;  ///< how long after the press a contact's peak is sought

    bool useSpaceKey = true;  ///< held, it draws

    const HarmonicaLayoutSO* Layout() const override { return layout.get(); }
    VelocitySource Velocity() const { return velocitySource; }
    float OffVelocityJitterMin() const { return offVelocityJitterMin; }
    float VerticalMinVelocity() const { return verticalMinVelocity; }
    int VerticalSteps() const { return verticalSteps; }
    float VerticalDragRange() const { return verticalDragRange; }
    bool TrackWhileHeld() const { return trackWhileHeld; }
    float VelocityWindowSeconds() const { return velocityWindowSeconds; }

    BreathDirection CurrentBreath() const override { return _breath; }
    void SetBreath(BreathDirection direction) override;
    void ToggleBreath();
    /// Only a change of the key acts, which leaves the breath button free in between.
    void FollowSpaceKey();

    NoteHandle Play(Octave octave, int hole, BreathDirection direction, float velocity) override;
    void SetVelocity(const NoteHandle& handle, float velocity) override;
    void Stop(const NoteHandle& handle, int fadeMs) override;

private:
    struct HoleVisual {
        Ref<Image> image;
        Ref<BreathStyleImage> style;
        Octave octave;
        int hole;
    };

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override { FollowSpaceKey(); }

    void OnNoteStyleChanged();
    void CacheHoleVisuals();
    void ConfigureModeStyles();
    void RefreshModePictures();
    void RefreshHoleSprites();

    BreathDirection _breath = BreathDirection::Blow;
    bool _spaceDraw = false;
    std::vector<HoleVisual> _holes;
};

}  // namespace Velmora::Instruments::Harmonica
