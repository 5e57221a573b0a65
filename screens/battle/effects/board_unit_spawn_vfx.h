#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "visuals/effects/combat_soft_graphic.h"

namespace Pelloran::Screens::Battle {

// The pop of a hero ball arriving on a board cell: the ball grows from a fifth with an overshoot, a pale
// ring spreads and fades, small dots and streaks fly out and drift up, and a Taiji hero adds a turning
// seal. One per cell; its pieces are made once and reused by every spawn.
class BoardUnitSpawnVfx final : public Platform::Canvas::Component {
public:
    static constexpr float SpeedMultiplier = 1.15f;
    static constexpr float UnitDuration = 0.5f / SpeedMultiplier;
    static constexpr float GrowDuration = 0.22f / SpeedMultiplier;
    static constexpr float SettleDuration = 0.28f / SpeedMultiplier;
    static constexpr float ParticleDuration = 0.7f / SpeedMultiplier;
    static constexpr float ParticleTail = 0.1f / SpeedMultiplier;
    static constexpr float TotalDuration = ParticleDuration + ParticleTail;

    static constexpr int32_t RingSize = 128;

    struct ParticleView {
        Platform::Canvas::Ref<Platform::Canvas::Node> Root;
        Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> Group;
        Platform::Canvas::Ref<Visuals::CombatSoftGraphic> Image;
        Platform::Vector2 Velocity;
        float Delay = 0.0f;
        float Curl = 0.0f;
    };

    // Nothing without a cell or a ball; otherwise (re)starts the cell's effect.
    static void Play(Platform::Canvas::Node* cell, Platform::Canvas::Node* animatedUnitRoot, Platform::Color accent,
                     std::string_view unitId);
    // Stops at once: the ball back at scale 1, every piece hidden.
    void StopAndReset();

    // The one pale ring sprite several screens share.
    static Platform::Canvas::SpriteRef GetShockwaveRingSprite();
    // The ring's alpha at texture pixel (x, y), 0..255.
    static uint8_t ShockwaveRingAlpha(int32_t x, int32_t y);

    static float SmoothStep(float value);
    static float EaseOutBack(float value);

    void Update(float unscaledDeltaTime) override;

    bool Playing() const { return playing; }
    float Elapsed() const { return elapsed; }
    int32_t ActiveParticleCount() const { return activeParticleCount; }
    const std::vector<ParticleView>& Particles() const { return particles; }
    Platform::Canvas::Node* Wave() const { return wave.Get(); }
    Platform::Canvas::CanvasGroup* WaveGroup() const { return waveGroup.Get(); }
    Platform::Canvas::Node* TaijiSeal() const { return taijiSeal.Get(); }
    Platform::Canvas::CanvasGroup* TaijiSealGroup() const { return taijiSealGroup.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class Platform::Canvas::Node;
    BoardUnitSpawnVfx() = default;

    void Restart(Platform::Canvas::Node& target, Platform::Color accent, bool taiji);
    void EnsureWave();
    void EnsureSeal();
    ParticleView& ParticleAt(int32_t index);
    void HidePieces();
    void Pose();
    void RestoreUnitScale();

    std::vector<ParticleView> particles;
    Platform::Canvas::Ref<Platform::Canvas::Node> unitRoot;
    Platform::Canvas::Ref<Platform::Canvas::Node> wave;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> waveGroup;
    Platform::Canvas::Ref<Platform::Canvas::Node> taijiSeal;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> taijiSealGroup;
    float elapsed = 0.0f;
    bool playing = false;
    int32_t activeParticleCount = 0;
};

} // namespace Pelloran::Screens::Battle
