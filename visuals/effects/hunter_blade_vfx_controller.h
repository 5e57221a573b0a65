#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "visuals/effects/combat_soft_graphic.h"

namespace Pelloran::Visuals {

// The hunter's blades over one arena: the full-screen heavy-blade cinematic, dark knives thrown along an
// arc that end in a cut, quick cuts, boss slashes and mark executions. Knives and cuts come from pools
// whose caps shrink under reduced effects. Steps itself once per frame on unscaled time.
class HunterBladeVfxController final : public Platform::Canvas::Component {
public:
    static constexpr float HeavyBladeDuration = 0.72f;
    static constexpr std::string_view WeaponResource = "Art/VFX/HunterBlade/HunterBlade_Weapon";
    static constexpr std::string_view SlashResource = "Art/VFX/HunterBlade/HunterBlade_Slash";
    static constexpr std::string_view BurstResource = "Art/VFX/HunterBlade/HunterBlade_Burst";
    static constexpr std::string_view FallbackBladeResource = "VFX/PremiumCombat/Ruzezire_ImpactBlade_V5";
    static constexpr int32_t MaxThrows = 12;
    static constexpr int32_t MaxCuts = 48;
    static constexpr int32_t ReducedThrows = 6;
    static constexpr int32_t ReducedCuts = 16;
    // Above the damage numbers.
    static constexpr int32_t SortingOrder = 130;
    static constexpr int32_t SpeedLineCount = 12;

    static const Platform::Color Violet;
    static const Platform::Color Cyan;
    static const Platform::Color Ink;

    using TargetResolver = std::function<std::optional<Platform::Vector2>()>;

    struct Knife {
        Platform::Canvas::Node* Root = nullptr;
        Platform::Canvas::Image* Blade = nullptr;
        Platform::Canvas::Image* Echo = nullptr;
        std::array<CombatSoftGraphic*, 5> Trail{};
        Platform::Vector2 Start;
        Platform::Vector2 End;
        TargetResolver Target;
        float Elapsed = 0.0f;
        float Duration = 0.25f;
        float Arc = 30.0f;
        bool Active = false;
    };

    struct Cut {
        Platform::Canvas::Node* Root = nullptr;
        Platform::Canvas::Image* Slash = nullptr;
        Platform::Canvas::Image* Echo = nullptr;
        Platform::Canvas::Image* Burst = nullptr;
        CombatSoftGraphic* Edge = nullptr;
        std::array<CombatSoftGraphic*, 3> Sparks{};
        float Elapsed = 0.0f;
        float Size = 0.0f;
        float Angle = 0.0f;
        bool Active = false;
        bool MarkImpact = false;
        bool Execution = false;

        float Duration() const { return Execution ? 0.48f : MarkImpact ? 0.32f : 0.26f; }
    };

    // The layer on the arena root's direct child "HunterBladeVfx", made on first use; none for no root.
    static HunterBladeVfxController* GetOrCreate(Platform::Canvas::Node* arena);

    void Initialize(Platform::Canvas::Node& parent);

    void PlayHeavyBlade(bool opponentCast);
    // A knife from source to target; a tracked target moves its end each frame, and no value ends the
    // knife without a cut.
    void PlayDarkBladeThrow(Platform::Vector2 source, Platform::Vector2 target, TargetResolver tracked = nullptr);
    void PlaySwiftBladeCut(Platform::Vector2 position, int32_t enemyId, float monsterSize, bool sound);
    void PlayMarkExecution(Platform::Vector2 position, float cellSize);
    void PlayBossSlash(Platform::Vector2 position, float cellSize, bool execution, bool sound);
    void PlayCut(Platform::Vector2 position, int32_t identity, float size, bool markImpact, bool execution, bool sound);

    void Advance(float seconds);
    void Clear();
    // None follows the engine's quality level.
    void SetReducedEffects(std::optional<bool> value);

    Platform::Canvas::Node* Root() const { return layer_; }
    bool HeavyBladePlaying() const { return heavyPlaying_; }
    float HeavyElapsed() const { return heavyElapsed_; }
    int32_t CreatedThrowCount() const { return static_cast<int32_t>(knives_.size()); }
    int32_t CreatedCutCount() const { return static_cast<int32_t>(cuts_.size()); }
    int32_t ActiveThrowCount() const;
    int32_t ActiveCutCount() const;
    bool UsesAuthoredBlade() const;
    bool UsesAuthoredSlash() const;
    bool ReducedEffects() const;
    const std::vector<Knife>& Knives() const { return knives_; }
    const std::vector<Cut>& Cuts() const { return cuts_; }

    // The knife's point at a fraction of its flight, bulging to the left of its line.
    static Platform::Vector2 KnifePoint(const Knife& knife, float t);

    void Update(float unscaledDeltaTime) override;

protected:
    void OnDisable() override { Clear(); }

private:
    void ApplyReducedLimits();
    void PresentHeavy();
    void StopHeavy();
    Knife& AcquireKnife();
    Cut& AcquireCut();
    void PresentKnife(const Knife& knife);
    void PresentCut(const Cut& cut);
    static void HideKnife(Knife& knife);
    static void HideCut(Cut& cut);
    Platform::Canvas::Image& MakeImage(const char* name, Platform::Canvas::Node& parent,
                                       Platform::Canvas::SpriteRef sprite);
    static CombatSoftGraphic& MakeBeam(std::string name, Platform::Canvas::Node& parent);

    Platform::Canvas::Node* arena_ = nullptr;
    Platform::Canvas::Node* layer_ = nullptr;
    Platform::Canvas::Node* heavyRoot_ = nullptr;
    Platform::Canvas::CanvasGroup* heavyGroup_ = nullptr;
    Platform::Canvas::Image* veil_ = nullptr;
    Platform::Canvas::Image* flash_ = nullptr;
    Platform::Canvas::Image* weapon_ = nullptr;
    Platform::Canvas::Image* weaponEcho_ = nullptr;
    Platform::Canvas::Image* slash_ = nullptr;
    Platform::Canvas::Image* slashEcho_ = nullptr;
    CombatSoftGraphic* anticipation_ = nullptr;
    CombatSoftGraphic* cutEdge_ = nullptr;
    std::vector<CombatSoftGraphic*> speedLines_;
    std::vector<Knife> knives_;
    std::vector<Cut> cuts_;
    Platform::Canvas::SpriteRef bladeSprite_;
    Platform::Canvas::SpriteRef slashSprite_;
    Platform::Canvas::SpriteRef burstSprite_;
    bool heavyPlaying_ = false;
    bool opponentCast_ = false;
    float heavyElapsed_ = 0.0f;
    int64_t cutSequence_ = 0;
    std::optional<bool> reducedEffectsOverride_;
};

} // namespace Pelloran::Visuals
