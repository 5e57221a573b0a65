/*
 * Turns combat events into particle effects. The constructor subscribes a handler to each of six
 * events; a handler finds its position through the supplied callbacks and passes it to an
 * ILaneEffectPlayer. Merge takes the same path but is called directly. Nothing plays while Muted
 * holds. A position callback may be empty or give no point, which some handlers pass on and others
 * take as a reason to play nothing. Dispose ends the subscriptions and mutes the object for good.
 */
#include "screens/battle/lanes/battle_lane_effects.h"

#include <utility>

#include "core/battle/battle_session.h"
#include "core/battle/taiji_formation.h"
#include "core/combat/combat_runtime.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "visuals/effects/hero_accents.h"
#include "visuals/effects/shot_impacts.h"
#include "visuals/effects/skill_impacts.h"

namespace Pelloran::Screens::Battle {

using Core::Units::UnitDefinition;
using Core::Units::UnitMechanicKind;
using Platform::Vector2;
using Visuals::CombatParticleSystem;

namespace {

// Holds no state, so one instance can serve all lanes; the particle layer comes in with each call.
class LayerPlayer final : public ILaneEffectPlayer {
public:
    void LegendaryPassive(CombatParticleSystem& layer, UnitMechanicKind kind, std::optional<Vector2> point,
                          bool audible) override {
        Visuals::CombatSkillImpacts::PlayLegendaryPassive(layer, kind, point, audible);
    }
    void HeroAccent(CombatParticleSystem& layer, const UnitDefinition* hero, Vector2 at, bool audible) override {
        Visuals::HeroAccents::Of(layer).HeroAccent(hero, at, audible);
    }
    void SkillImpact(CombatParticleSystem& layer, UnitMechanicKind kind, std::optional<Vector2> previous,
                     std::optional<Vector2> target, bool audible) override {
        Visuals::CombatSkillImpacts::PlaySkillImpact(layer, kind, previous, target, audible);
    }
    void GrowthCompletion(CombatParticleSystem& layer, std::string_view previousId, Vector2 at, float cellSize,
                          bool audible) override {
        Visuals::CombatSkillImpacts::PlayGrowthCompletion(layer, previousId, at, cellSize, audible);
    }
    void StarFate(CombatParticleSystem& layer, int32_t slot, bool own, const UnitDefinition* hero, int32_t mask,
                  Vector2 at, float side) override {
        Visuals::HeroAccents::Of(layer).PlayStarFate(slot, own, hero, mask, at, side);
    }
    void BoardMerge(CombatParticleSystem& layer, Vector2 source, Vector2 target, Platform::Color color, int32_t stars,
                    bool taiji, bool audible) override {
        Visuals::CombatImpacts::PlayBoardMerge(layer, source, target, color, stars, taiji, audible);
    }
};

} // namespace

ILaneEffectPlayer& ILaneEffectPlayer::Layer() {
    // Built on first use and shared by all who pass no player of their own.
    static LayerPlayer player;
    return player;
}

BattleLaneEffects::BattleLaneEffects(Core::Combat::CombatRuntime& combat, CombatParticleSystem* particles, bool local,
                                     std::function<bool()> blocked, EnemyPosition enemy, TargetPosition target,
                                     SlotPosition cell, std::function<void()> dirty, ILaneEffectPlayer* player)
    : particles_(particles), local_(local), blocked_(std::move(blocked)), enemy_(std::move(enemy)),
      target_(std::move(target)), cell_(std::move(cell)), dirty_(std::move(dirty)),
      player_(player != nullptr ? player : &ILaneEffectPlayer::Layer()) {
    // Checked before anything is subscribed, so a throw leaves no handler that holds this. Muted
    // calls blocked_ without a test, while the other callbacks may be empty and are tested where
    // they are used.
    if (!blocked_) throw Platform::ArgumentNullError("blocked");
    using HeroPtr = Core::Combat::CombatRuntime::UnitDefinitionPtr;
    // The handlers capture this, so the object must stay at its address while subscribed. Heroes
    // are handed on as raw pointers, without a share in their ownership.
    subscriptions_[0] = combat.LegendaryPassiveTriggered.Subscribe(
        [this](UnitMechanicKind kind, int32_t enemyId, float progress) { Passive(kind, enemyId, progress); });
    subscriptions_[1] = combat.HeroImpact.Subscribe(
        [this](const HeroPtr& hero, int32_t enemyId, float progress) { HeroImpact(hero.get(), enemyId, progress); });
    subscriptions_[2] =
        combat.HeroBoardAccent.Subscribe([this](const HeroPtr& hero, int32_t slot) { BoardAccent(hero.get(), slot); });
    subscriptions_[3] =
        combat.SkillImpact.Subscribe([this](UnitMechanicKind kind, int32_t previousId, int32_t targetId,
                                            float progress) { SkillImpact(kind, previousId, targetId, progress); });
    subscriptions_[4] = combat.GrowthCompleted.Subscribe(
        [this](int32_t slot, const std::string& previousId) { GrowthCompleted(slot, previousId); });
    subscriptions_[5] = combat.StarFateTriggered.Subscribe(
        [this](const HeroPtr& hero, int32_t slot, int32_t mask) { StarFate(hero.get(), slot, mask); });
}

// blocked_ is asked anew for each effect. It comes last, so it is not called after Dispose or
// without a particle layer.
bool BattleLaneEffects::Muted() const { return disposed_ || particles_ == nullptr || blocked_(); }

void BattleLaneEffects::Dispose() {
    if (disposed_) return;
    // Set before the resets, so a later Merge call is muted too and a second Dispose returns
    // above.
    disposed_ = true;
    for (Platform::Subscription& s : subscriptions_) s.Reset();
}

std::optional<BattleLaneEffects::SlotPoint> BattleLaneEffects::Cell(int32_t slot) const {
    if (!cell_) return std::nullopt;
    return cell_(slot);
}

std::optional<Vector2> BattleLaneEffects::Target(int32_t enemyId, float progress) const {
    if (!target_) return std::nullopt;
    return target_(enemyId, progress);
}

void BattleLaneEffects::Passive(UnitMechanicKind kind, int32_t enemyId, float progress) {
    if (Muted()) return;
    // A missing target is passed on as an empty optional and the player is still called, unlike in
    // HeroImpact, which needs a point.
    player_->LegendaryPassive(*particles_, kind, Target(enemyId, progress), local_);
}

void BattleLaneEffects::HeroImpact(const UnitDefinition* hero, int32_t enemyId, float progress) {
    if (Muted()) return;
    if (const auto at = Target(enemyId, progress)) player_->HeroAccent(*particles_, hero, *at, local_);
}

void BattleLaneEffects::BoardAccent(const UnitDefinition* hero, int32_t slot) {
    if (Muted()) return;
    if (const auto at = Cell(slot)) player_->HeroAccent(*particles_, hero, at->Point, local_);
}

void BattleLaneEffects::SkillImpact(UnitMechanicKind kind, int32_t previousId, int32_t targetId, float progress) {
    if (Muted()) return;
    // Without an enemy_ callback previous stays empty, and the player is called all the same.
    const std::optional<Vector2> previous = enemy_ ? enemy_(previousId) : std::nullopt;
    player_->SkillImpact(*particles_, kind, previous, Target(targetId, progress), local_);
}

void BattleLaneEffects::GrowthCompleted(int32_t slot, const std::string& previousId) {
    if (Muted()) return;
    // Reported before the cell lookup, so the owner hears of the growth even when the slot has no
    // position. While muted it is not reported.
    if (dirty_) dirty_();
    if (const auto at = Cell(slot)) player_->GrowthCompletion(*particles_, previousId, at->Point, at->Side, local_);
}

void BattleLaneEffects::StarFate(const UnitDefinition* hero, int32_t slot, int32_t mask) {
    if (Muted()) return;
    // local_ goes in as the own flag here; this effect takes no audible flag.
    if (const auto at = Cell(slot)) player_->StarFate(*particles_, slot, local_, hero, mask, at->Point, at->Side);
}

void BattleLaneEffects::Merge(const Core::Battle::MergeResolution& merge) {
    if (Muted()) return;
    // The effect starts at the slot that does not hold the result. With source 3 and target 5, a
    // result in 5 starts from 3, and a result in 3 starts from 5.
    const int32_t from = merge.ResultSlot() == merge.SourceSlot() ? merge.TargetSlot() : merge.SourceSlot();
    const auto start = Cell(from);
    const auto end = Cell(merge.ResultSlot());
    if (!start || !end) return;
    const UnitDefinition* source = merge.Source() != nullptr ? merge.Source()->Definition.get() : nullptr;
    // Without a source unit or its definition the merge still plays, in white and with taiji
    // false.
    const Platform::Color hue = source != nullptr ? source->DisplayColor() : Platform::Color::White();
    const bool taiji = source != nullptr && Core::Battle::TaijiFormationRules::IsTaiji(source->Id());
    player_->BoardMerge(*particles_, start->Point, end->Point, hue, merge.ResultStarRank(), taiji, local_);
}

} // namespace Pelloran::Screens::Battle
