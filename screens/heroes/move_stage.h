#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/records/status_effect_runtime.h"
#include "core/units/unit_definition.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/battle/effects/board_orb_effects.h"
#include "screens/heroes/move_sample.h"
#include "screens/heroes/unit_detail_tabs_context.h"

namespace Pelloran::Screens::Battle {

class EnemySkyCues;
class EnemySlowSigil;

} // namespace Pelloran::Screens::Battle

namespace Pelloran::Visuals {

class TaijiFormationBoardVfx;

} // namespace Pelloran::Visuals
namespace Pelloran::Visuals {
class CombatParticleSystem;
class HunterBladeVfxController;
} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Heroes {

// The practice stage of the skill showcase: the hero at the left on a glowing floor, a training dummy
// at the right, and one demonstration at a time played with the battle's own effects on the unscaled
// clock. For the taiji hero its trait shows the four formations on a 5 x 3 practice board.
class MoveStage final : public Platform::Canvas::Component {
public:
    static constexpr float Flight = 0.45f;
    // How long after Prepare a demonstration starts, and how long a hit shakes the dummy.
    static constexpr float Lead = 0.16f;
    static constexpr float RecoilSeconds = 0.21f;
    // How long the status marks stay on the dummy.
    static constexpr float StatusSeconds = 1.6f;
    static constexpr int32_t MaxStrikes = 20;

    static MoveStage& Create(Platform::Canvas::Node& area, const UnitDetailTabsContext& data);
    // Deactivates and destroys the node; nothing for none.
    static void Retire(Platform::Canvas::Node* rect);

    // Seconds from the start of a trait demonstration to its landing.
    static float TraitDelay(std::string_view heroId);
    // Heroes whose trait acts on the board rather than on a monster.
    static bool OnBoard(std::string_view heroId);

    // Queues a new demonstration; replaces the current one.
    void Prepare(MoveSample next, int32_t stars, int32_t tier, int32_t style);

    bool HasShot() const;
    bool IsPattern() const;
    int32_t Hits() const { return resolved_; }
    bool InProgress() const { return queued_ || playing_; }
    int32_t Casts() const { return casts_; }
    void SetCasts(int32_t casts) { casts_ = casts; }
    MoveSample Mode() const { return mode_; }
    int32_t Rank() const { return rank_; }
    int32_t FateIndex() const { return node_; }
    int32_t Pattern() const { return pattern_; }

    // The centre of a node's rectangle in the stage's local coordinates.
    Platform::Vector2 At(const Platform::Canvas::Node& item) const;
    // Where starfall strike k comes down: on the dummy, or beside it for the misses.
    Platform::Vector2 FallAt(int32_t k) const;

    // What was built, for the showcase and its tests.
    Platform::Canvas::Node* Room() const { return stage_.Get(); }
    Platform::Canvas::Node* Duet() const { return duet_.Get(); }
    Platform::Canvas::Node* Actor() const { return actor_.Get(); }
    Platform::Canvas::Node* Subject() const { return subject_.Get(); }
    Platform::Canvas::Node* Dummy() const { return far_.Get(); }
    Platform::Canvas::Node* Target() const { return target_.Get(); }
    Platform::Canvas::Node* Board() const { return formation_.Get(); }
    Platform::Canvas::Node* EffectsBox() const { return fxRoot_.Get(); }
    Visuals::CombatParticleSystem* Particles() const { return particles_.Get(); }
    Visuals::TaijiFormationBoardVfx* Matrix() const { return matrix_.Get(); }
    Battle::EnemySlowSigil* Slowed() const { return slowed_.Get(); }
    Battle::EnemySkyCues* StatusCue() const { return statusIcon_.Get(); }
    Platform::Canvas::Node* Orb(int32_t cell) const;
    float Interval() const { return interval_; }
    int32_t Strikes() const { return strikes_; }
    int32_t Serial() const { return serial_; }

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;

private:
    friend class Platform::Canvas::Node;
    MoveStage() = default;

    float Now() const;
    float Width() const;
    const Core::Units::UnitDefinition* Hero() const { return hero_.get(); }
    void Build(Platform::Canvas::Node& area);
    void BindRank();
    // False when the demonstration waits for the next frame.
    bool Start(float now);
    void Play(float now);
    void Recoil(float now);
    void Launch(float offset);
    void CastTrait();
    void LandTrait();
    void ShowStatus();
    void HideStatus();
    void CastFormation();
    void BuildBoard();
    Visuals::HunterBladeVfxController* Hunter();

    UnitDetailTabsContext data_;
    std::shared_ptr<const Core::Units::UnitDefinition> hero_;
    const Core::Units::BallVisualDefinition* visual_ = nullptr;

    Platform::Canvas::Ref<Platform::Canvas::Node> stage_;
    Platform::Canvas::Ref<Platform::Canvas::Node> duet_;
    Platform::Canvas::Ref<Platform::Canvas::Node> actor_;
    Platform::Canvas::Ref<Platform::Canvas::Node> subject_;
    Platform::Canvas::Ref<Platform::Canvas::Node> target_;
    Platform::Canvas::Ref<Platform::Canvas::Node> far_;
    Platform::Canvas::Ref<Platform::Canvas::Node> badge_;
    Platform::Canvas::Ref<Platform::Canvas::Text> count_;
    Battle::BoardOrbEffects orb_;
    Platform::Canvas::Ref<Battle::EnemySlowSigil> slowed_;
    Platform::Canvas::Ref<Battle::EnemySkyCues> statusIcon_;
    Core::Records::StatusEffectRuntime effects_;
    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 15> cells_;
    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 15> orbs_;
    Platform::Canvas::Ref<Platform::Canvas::Node> formation_;
    Platform::Canvas::Ref<Platform::Canvas::Node> field_;
    Platform::Canvas::Ref<Platform::Canvas::Node> taijiFx_;
    Platform::Canvas::Ref<Visuals::TaijiFormationBoardVfx> matrix_;
    Platform::Canvas::Ref<Platform::Canvas::Node> fxRoot_;
    Platform::Canvas::Ref<Visuals::CombatParticleSystem> particles_;
    Platform::Canvas::Ref<Visuals::HunterBladeVfxController> hunter_;

    MoveSample mode_ = MoveSample::Trait;
    int32_t rank_ = 1;
    int32_t node_ = 1;
    int32_t pattern_ = 0;
    int32_t serial_ = 0;
    int32_t remaining_ = 0;
    int32_t shot_ = 0;
    int32_t wave_ = 0;
    int32_t resolved_ = 0;
    int32_t strikes_ = 0;
    int32_t bound_ = 0;
    float starts_ = 0.0f;
    float lastImpact_ = -10.0f;
    float interval_ = 0.0f;
    float statusEnd_ = 0.0f;
    int32_t casts_ = 0;
    bool queued_ = false;
    bool playing_ = false;
    bool begin_ = false;
};

} // namespace Pelloran::Screens::Heroes
