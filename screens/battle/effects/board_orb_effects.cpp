/*
 * Animates one ball from a few stored times instead of running a timeline. Bind resets the state
 * and attaches the layers, Fire records when and in which direction a shot left, and Tick derives
 * the whole pose from the age of that shot and the current time. Petrified and Clear cut the
 * motion short, and after Clear the other steps do nothing until the next Bind. The time given to
 * Tick has to come from the same unscaled engine clock that Now reads, since the two are
 * subtracted.
 */
#include "screens/battle/effects/board_orb_effects.h"

#include <cmath>

#include "core/battle/battle_session.h"
#include "core/bridges/mobile_cadence.h"
#include "core/combat/combat_runtime.h"
#include "core/units/unit_definition.h"
#include "platform/base/numbers.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "screens/battle/effects/board_attack_pips.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Screens::Battle {

using Platform::Vector2;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
using Platform::Numbers::Clamp01;
using Platform::Numbers::Pi;

} // namespace

float BoardOrbEffects::Now() const {
    const Platform::Canvas::Node* node = face.Get();
    return node ? node->GetScene().GetEngine().UnscaledTime() : 0.0f;
}

void BoardOrbEffects::Bind(Platform::Canvas::Node* portrait, const Core::Units::UnitDefinition& def, int32_t id,
                           int32_t stars, bool framed, BoardAttackPips* attackPips) {
    runtimeId = id;
    starRank = stars;
    face = portrait;
    pips = attackPips;
    hand = (id % 2 != 0) ? -1.0f : 1.0f;
    electric = def.Id() == Visuals::DuelOrbArt::ElectricHero;
    burningSword = def.Id() == Visuals::DuelOrbArt::FireHero;
    critical = petrified = false;
    visible = true;
    nextIdle = 0.0f;
    // Minus infinity means no shot yet: the age becomes infinite, the recoil clamps to its
    // finished state, and no first shot can count as late.
    lastVolley = firedAt = -Infinity;
    recoil = {0, 0};
    hasMotif = Visuals::DuelOrbArt::SupportsMotif(def.Id());
    // Without a portrait the state above is still reset, and Tick returns early because the face
    // is null.
    if (!portrait) return;
    // A new portrait takes its own layers; the old ones stay with the old portrait.
    if (!cell || !layersOn.Is(portrait)) {
        cell.emplace(*portrait);
        layersOn = portrait;
    }
    // The cell's driver resets the face, lays the mantle jewel and builds the glass, glint, motif and crown.
    cell->Bind(def.Id(), def.ImpactColor(), stars, framed, Visuals::SkyStyle::Find(portrait, 0));
}

void BoardOrbEffects::Clear() {
    visible = false;
    if (!cell) return;
    if (Platform::Canvas::RawImage* mantle = cell->Mantle()) mantle->GetNode().SetActive(false);
    cell->Clear();
}

// The battle Tick calls this on each step, so an unchanged value must return early or it would
// keep wiping firedAt and the idle timer.
void BoardOrbEffects::Petrified(bool value) {
    if (!visible || petrified == value) return;
    petrified = value;
    firedAt = -Infinity;
    nextIdle = 0.0f;
    if (!value) return;
    if (cell)
        if (Platform::Canvas::RawImage* mantle = cell->Mantle()) mantle->SetRendererAlpha(0.0f);
    // Tick stops moving a petrified face, so a sway or recoil caught halfway would stay frozen if
    // the pose were not reset here.
    if (Platform::Canvas::Node* node = face.Get()) {
        node->Transform().SetLocalScale({1, 1, 1});
        node->Transform().SetAnchoredPosition({0, 0});
    }
    if (cell) cell->Petrify();
}

void BoardOrbEffects::Fire(float stamp, bool crit, float elapsed, Vector2 heading) {
    if (!visible || petrified || !hasMotif || stamp < lastVolley) return;
    const float now = Now();
    // Shots close together share one recoil, which keeps its start and heading; a critical among
    // them still upgrades it. With firedAt at 9.97, a shot at 10.05 is 0.08 s later and merges,
    // one at 10.10 starts anew.
    if (stamp == lastVolley || now - firedAt < MergeSeconds) {
        lastVolley = stamp;
        critical = critical || crit;
        return;
    }
    critical = crit;
    lastVolley = stamp;
    // Backdating by elapsed lets a shot reported late join its recoil partway instead of replaying
    // it from the start.
    firedAt = now - elapsed;
    recoil = heading.SqrMagnitude() < 0.001f ? Vector2{0, 1} : heading * (1.0f / heading.Magnitude());
}

void BoardOrbEffects::Tick(const Core::Battle::BattleSession& battle, const Core::Combat::CombatRuntime* lane,
                           int32_t index, float now) {
    if (!visible) return;
    const auto& board = battle.Board();
    const Core::Battle::BoardUnit* unit =
        (index >= 0 && index < static_cast<int32_t>(board.size())) ? board[static_cast<size_t>(index)].get() : nullptr;
    if (!unit || unit->RuntimeId != runtimeId) {
        Clear();
        return;
    }
    // Runs before the pips are prepared, so that a ball turned to stone in this step already
    // reports no coming attack.
    Petrified(battle.IsPetrified(unit));
    if (BoardAttackPips* p = pips.Get())
        p->Prepare((!lane || petrified) ? Infinity : lane->UntilAttack(runtimeId), 1.0f);
    Tick(index, now);
}

void BoardOrbEffects::Tick(int32_t index, float now) {
    Platform::Canvas::Node* node = face.Get();
    if (!visible || !node || !cell || (petrified && !burningSword)) return;
    const float age = now - firedAt;
    // Idle balls redraw at the throttled rate set through nextIdle; a fresh shot bypasses it so
    // that the recoil stays smooth.
    if (age >= Visuals::DuelOrbCell::FreshShotSeconds && now < nextIdle) return;

    if (Platform::Canvas::RawImage* mantle = cell->Mantle(); mantle && mantle->IsActiveAndEnabled()) {
        const float a = Clamp01(1.0f - 5.0f * age);
        mantle->SetRendererAlpha(petrified ? 0.0f : 0.89f + 0.11f * a);
        const float s = 1.0f + 0.043f * a;
        mantle->Transform().SetLocalScale({s, s, 1.0f});
    }
    // Level 0 gives a step of 0.025 s, level 1 one of 0.03875 s.
    nextIdle = now + 0.025f * (1.0f + 0.55f * static_cast<float>(Core::Bridges::MobileCadence::Level()));

    if (petrified) {
        // Only the burning sword gets here: its embers keep going, faintly.
        cell->TickPetrified(now, index, critical);
        return;
    }
    // Glint always; crown and motif only with a motif.
    cell->Tick(now, index, firedAt, critical);
    if (!hasMotif) return;

    const float beat = static_cast<float>(index) * Visuals::DuelOrbCell::SlotPhase + now;
    const float a = Clamp01(age / RecoilSeconds);
    // One damped sine swing: at a = 0.25 kick is 0.75, pushing the ball away from its target, and
    // at a = 0.75 it is -0.25, a smaller swing towards it. At a = 1 it is zero, so idle balls just
    // sway.
    const float kick = (critical ? 1.45f : 1.0f) * (1.0f - a) * std::sin(2.0f * Pi * a);
    const float sway = std::sin(2.12f * beat);
    const float d = node->Transform().GetRect().width;
    node->Transform().SetAnchoredPosition(
        {sway * 0.0036f * d * hand - kick * 0.061f * d * recoil.x, sway * 0.014f * d - kick * 0.061f * d * recoil.y});
    // A vertical shot first widens and flattens the ball, a horizontal one does the reverse, and
    // an exact diagonal leaves its shape alone.
    const float q = kick * 0.052f * (std::fabs(recoil.y) - std::fabs(recoil.x));
    node->Transform().SetLocalScale({1.0f + 0.013f * sway + q, 1.0f + 0.013f * sway - q, 1.0f});
}

} // namespace Pelloran::Screens::Battle
