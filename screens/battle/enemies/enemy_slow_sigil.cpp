/*
 * Shows, animates and paints the slow mark above a monster. Bind makes the node on first need and
 * later hides or shows it again; both ways in restart the pop from age zero, while a bind on a
 * mark already showing returns early so the animation runs on. Advance turns age and phase into
 * scale and offset, so Draw needs no clock. The ShouldShow overloads decide visibility for
 * snapshots and for live enemies.
 */
#include "screens/battle/enemies/enemy_slow_sigil.h"

#include <algorithm>
#include <cmath>

#include "core/battle/enemy_runtime.h"
#include "core/records/enemy_snapshot.h"
#include "platform/base/numbers.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Vector2;

namespace {
using Platform::Numbers::Pi;
}

void EnemySlowSigil::Bind(Platform::Canvas::Ref<EnemySlowSigil>& slot, Platform::Canvas::Node& root, int32_t runtimeId,
                          bool visible) {
    EnemySlowSigil* sigil = slot.Get();
    if (!visible) {
        if (sigil && sigil->GetNode().ActiveSelf()) sigil->GetNode().SetActive(false);
        return;
    }
    if (!sigil) {
        Platform::Canvas::Node& node = root.CreateChild("EnemySlowSigil");
        node.Transform().Place({0.31f, 0.84f}, {0.69f, 1.22f});
        sigil = &node.AddComponent<EnemySlowSigil>();
        sigil->SetRaycastTarget(false);
        slot = sigil;
    } else if (sigil->GetNode().ActiveSelf()) {
        return;
    } else {
        sigil->GetNode().SetActive(true);
    }
    sigil->age = 0.0f;
    // Ids 1 to 17 get different bob phases, so neighbours do not swing together; id 18 gives 18 %
    // 17 = 1 and shares the phase of id 1.
    sigil->phase = static_cast<float>(runtimeId % 17) * 2.39996f;
    sigil->Advance(0.0f);
}

void EnemySlowSigil::Advance(float seconds) {
    if (!GetNode().ActiveSelf()) return;
    age += seconds;
    const float a = std::clamp(age / 0.17f, 0.0f, 1.0f);
    const float w = std::sin(5.5f * age + phase);
    // The scale grows from about 0.78, overshoots to about 1.07 halfway (0.78 + 0.11 + 0.18) and
    // settles at 1 with a swing of 0.025 either way.
    const float c = 0.78f + 0.22f * a + 0.18f * std::sin(Pi * a) + 0.025f * w;
    Transform().SetLocalScale({c, c, c});
    const float h = Transform().GetRect().height;
    // Offsets are shares of the mark's own height, so the drop from 0.15 above and the later bob
    // keep their proportion at any arena size.
    Transform().SetAnchoredPosition({0.0f, h * (0.15f * (1.0f - a) + 0.072f * w)});
}

bool EnemySlowSigil::HasTimedSlow(const std::vector<Core::Records::StatusEffectRuntime>* effects) {
    if (!effects) return false;
    return std::any_of(effects->begin(), effects->end(), [](const Core::Records::StatusEffectRuntime& e) {
        return e.Kind == Core::Records::StatusEffectKind::Slow && e.Remaining > 0.0f && e.Magnitude < 1.0f;
    });
}

bool EnemySlowSigil::ShouldShow(const Core::Records::EnemySnapshot& enemy) {
    // The negated comparison also turns away a NaN health, which a plain Hp <= 0 test would let
    // through.
    if (!(enemy.Hp > 0.0f) || enemy.ReachedGoal || enemy.TerminalState != Core::Records::PvpEnemyTerminalState::Active)
        return false;
    return HasTimedSlow(&enemy.ActiveEffects) || ReducedSpeed(enemy.CurrentMoveSpeed, enemy.BaseMoveSpeed);
}

// Life and goal are not tested here; the pool calls this after Presentable has filtered its list.
bool EnemySlowSigil::ShouldShow(const Core::Battle::EnemyRuntime& enemy) {
    return HasTimedSlow(&enemy.StatusEffects.Active()) ||
           (enemy.SlowMultiplier > 0.0f && enemy.SlowMultiplier < 1.0f) ||
           ReducedSpeed(enemy.CurrentMoveSpeed, enemy.BaseMoveSpeed);
}

void EnemySlowSigil::Draw(const Platform::Rect& rect) {
    const float a = 0.5f * std::min(rect.width, rect.height);
    const float cx = rect.x + rect.width * 0.5f;
    const float cy = rect.y + rect.height * 0.5f;
    const Vector2 p{cx, cy + 0.235f * a};
    const Color k = Color::FromBytes(76, 237, 255);
    const Color n = Color::FromBytes(7, 34, 74, 250);
    const Color f = Color::FromBytes(223, 255, 255);
    const Color core = Color::FromBytes(11, 146, 218, 253);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    Glow(p, 1.06f * a, Fade(k, 0.76f), Fade(k, 0.0f));
    Glow(p, 0.707f * a, core, n);
    Ring(p, 0.68f * a, 0.13f * a, n, 18);
    Ring(p, 0.64f * a, 0.066f * a, k, 18);
    for (int i = 0; i < 6; ++i) {
        const Vector2 v = Axis((30.0f + 60.0f * static_cast<float>(i)) * Pi / 180.0f);
        const Vector2 side{-v.y, v.x};
        Line(p, p + v * (0.536f * a), 0.105f * a, f);
        const Vector2 from = p + v * (0.285f * a);
        Line(from, p + v * (0.42f * a) + side * (0.146f * a), 0.079f * a, f);
        Line(from, p + v * (0.42f * a) - side * (0.146f * a), 0.079f * a, f);
    }
    const Vector2 q{cx, cy - 0.88f * a};
    for (float s : {-1.0f, 1.0f}) {
        const Vector2 end{cx + s * 0.53f * a, cy - 0.56f * a};
        // The wide dark stroke goes down first, so the narrower bright one on top keeps a dark
        // rim.
        Line(q, end, 0.31f * a, n);
        Line(q, end, 0.158f * a, k);
        Tri(end, q, q + Vector2{0.0f, 0.11f * a}, k, white, f);
    }
    Star(p + Vector2{-0.51f * a, 0.47f * a}, 0.214f * a, white);
}

} // namespace Pelloran::Screens::Battle
