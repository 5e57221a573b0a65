/*
 * Draws a band around an enemy's number: health and cast charge for a boss, or a status sign. Bind
 * reduces the battle values to a percentage, a countdown in twelfths of a second and one sign, and
 * asks for a new mesh only when one of these changes. Layout independently selects where the band
 * is drawn or hides it. Draw then reads the stored values, where -1 for health or charge means
 * that part is absent.
 */
#include "screens/battle/enemies/enemy_omen_band.h"

#include <algorithm>
#include <cmath>

namespace Pelloran::Screens::Battle {

using Core::Records::StatusEffectKind;
using Platform::Color;
using Platform::Vector2;

namespace {

constexpr Color White{1, 1, 1, 1};
// Radians. The sweep equals GaugeTo minus GaugeFrom, so the three values must change together; the
// arc is centred on -1.57, a quarter turn below zero.
constexpr float GaugeFrom = -2.55f;
constexpr float GaugeTo = -0.59f;
constexpr float GaugeSweep = 1.96f;

} // namespace

// Breach outranks every status, then come stun, scorch and exposed. Stun can return at once
// because nothing later in the list can beat it, while the other kinds are only noted until the
// scan ends. Expired effects are skipped.
EnemyOmenBand::Sign EnemyOmenBand::ReadSign(const Effects* effects, bool breach) {
    if (breach) return Sign::Breach;
    if (!effects) return Sign::None;
    bool scorch = false;
    bool exposed = false;
    for (const auto& effect : *effects) {
        if (effect.Remaining <= 0.0f) continue;
        switch (effect.Kind) {
        case StatusEffectKind::Stun: return Sign::Stunned;
        case StatusEffectKind::Burn:
        case StatusEffectKind::RuzezireBlaze: scorch = true; break;
        case StatusEffectKind::Vulnerable:
        case StatusEffectKind::ArmorBreak:
        case StatusEffectKind::ResistanceBreak: exposed = true; break;
        default: break;
        }
    }
    if (scorch) return Sign::Scorch;
    return exposed ? Sign::Exposed : Sign::None;
}

Color EnemyOmenBand::HealthColor(int32_t health) {
    if (health > 50) return Jade;
    return health >= 25 ? Light : Vermilion;
}

void EnemyOmenBand::Bind(EnemyOmenBand*& slot, Platform::Canvas::Text& number, bool boss, double hp, double maxHp,
                         double castAtSeconds, double battleSeconds, bool breach, const Effects* effects) {
    const Sign nextSign = ReadSign(effects, breach);
    // An ordinary enemy without a sign never causes a band to be created, and an existing band is
    // hidden but kept for later.
    if (!boss && nextSign == Sign::None) {
        if (slot && slot->GetNode().ActiveSelf()) slot->GetNode().SetActive(false);
        return;
    }
    if (!slot) {
        Platform::Canvas::Node& node = number.GetNode().CreateChild("EnemyOmenBand");
        node.Transform().Place({0.0f, -0.75f}, {1.0f, 1.75f});
        slot = &node.AddComponent<EnemyOmenBand>();
    } else if (!slot->GetNode().ActiveSelf()) {
        slot->GetNode().SetActive(true);
    }
    // Rounding up keeps a sliver for a boss that is barely alive: 1 of 300 hit points gives 1, not
    // 0.
    const int32_t nextHealth =
        boss && maxHp > 0.0 ? std::clamp(static_cast<int32_t>(std::ceil(100.0 * hp / maxHp)), 0, 100) : -1;
    // Rounded up and capped at 60, which is five seconds. With 2.5 s to go the charge is 30; once
    // the cast time has passed it stays at 0.
    const int32_t nextCharge =
        boss && castAtSeconds > 0.0 && battleSeconds >= 0.0
            ? std::clamp(static_cast<int32_t>(std::ceil(12.0 * (castAtSeconds - battleSeconds))), 0, 60)
            : -1;
    EnemyOmenBand& band = *slot;
    if (nextHealth == band.health && nextCharge == band.charge && nextSign == band.sign) return;
    band.health = nextHealth;
    band.charge = nextCharge;
    band.sign = nextSign;
    band.SetVerticesDirty();
}

// Hiding uses alpha and an early exit in Draw, not the node's active state. That state belongs to
// Bind, so the two do not undo each other.
void EnemyOmenBand::Layout(int32_t next) {
    if (next == layout) return;
    layout = next;
    SetRendererAlpha(layout == Hidden ? 0.0f : 1.0f);
    SetVerticesDirty();
}

// Uses 12 straight segments per radian, rounded up, so the full 1.96 sweep takes 24. The guard
// drops empty ranges, such as zero health, which would otherwise give n = 0 and a division by
// zero.
void EnemyOmenBand::Arc(Vector2 centre, float radius, float from, float to, float width, Color color) {
    if (!(from < to)) return;
    const int32_t n = static_cast<int32_t>(std::ceil(12.0f * (to - from)));
    const float step = (to - from) / static_cast<float>(n);
    Vector2 previous = centre + Axis(from) * radius;
    for (int32_t i = 1; i <= n; ++i) {
        const Vector2 next = centre + Axis(from + step * static_cast<float>(i)) * radius;
        Line(previous, next, width, color);
        previous = next;
    }
}

void EnemyOmenBand::Draw(const Platform::Rect& rect) {
    if (layout == Hidden) return;
    const Vector2 c = rect.center();
    const float u = rect.width / 100.0f;
    const Color h = HealthColor(health);
    const Color lit = charge >= 13 ? Light : Vermilion;
    const bool gauge = health >= 0;
    const bool charging = gauge && charge >= 0;
    if (layout == Beside) {
        if (gauge) {
            const Vector2 bottom = c + Vector2{-55 * u, -15 * u};
            const Vector2 top = c + Vector2{-55 * u, 15 * u};
            Line(bottom, top, 10 * u, Ink);
            if (health > 0) Line(bottom, bottom + (top - bottom) * (static_cast<float>(health) / 100.0f), 6 * u, h);
            Gem(top, 4 * u, Light);
        }
        if (charging) {
            // Integer division lights a pip as each second begins to run: charge 60 gives 0 pips,
            // 59 gives 1, 12 gives 4, and 11 or less gives all 5.
            const int32_t litPips = (71 - charge) / 12;
            for (int32_t i = 0; i < 5; ++i) {
                const Vector2 pip = c + Vector2{55 * u, static_cast<float>(7 * i - 14) * u};
                Gem(pip, 4 * u, Ink);
                Gem(pip, 3 * u, i < litPips ? lit : Bronze);
            }
            // A pending cast takes the place of the sign, here and in the layout below the number.
            return;
        }
        if (sign != Sign::None) DrawSign(c + Vector2{55 * u, 0}, 0.65f * u);
        return;
    }
    if (gauge) {
        const float r = 44 * u;
        Arc(c, r, GaugeFrom, GaugeTo, 9 * u, Ink);
        Arc(c, r, GaugeFrom, GaugeTo, 6 * u, Bronze);
        Arc(c, r, GaugeFrom, GaugeFrom + GaugeSweep * static_cast<float>(health) / 100.0f, 4 * u, h);
        Gem(c + Axis(GaugeFrom) * r, 5 * u, h);
        Gem(c + Axis(GaugeTo) * r, 5 * u, h);
    }
    if (charging) {
        const float r = 52 * u;
        const float seconds = static_cast<float>(charge) / 12.0f;
        for (int32_t i = 0; i < 5; ++i) {
            // Each of the five segments spans 0.35 with a gap of 0.05, so the last ends at 1.95,
            // just inside the gauge sweep. At charge 30, or 2.5 s, the first two are full, the
            // third is half filled and the rest are empty.
            const float from = GaugeFrom + 0.4f * static_cast<float>(i);
            Arc(c, r, from, from + 0.35f, 6 * u, Ink);
            const float fill = std::clamp(5.0f - seconds - static_cast<float>(i), 0.0f, 1.0f);
            Arc(c, r, from, from + 0.35f * fill, 4 * u, lit);
        }
        const float at = GaugeFrom + GaugeSweep * std::clamp(1.0f - static_cast<float>(charge) / 60.0f, 0.0f, 1.0f);
        Star(c + Axis(at) * r, (charge < 13 ? 10.0f : 7.0f) * u, White);
        return;
    }
    if (sign != Sign::None) DrawSign(c - Vector2{0, (gauge ? 45.0f : 34.0f) * u}, u);
}

void EnemyOmenBand::DrawSign(Vector2 s, float v) {
    const Vector2 e{v, 0};
    const Vector2 k{0, v};
    switch (sign) {
    case Sign::Scorch:
        Tri(s - e * 9 + k * 3, s + e * 9 - k * 2, s - k * 10, Vermilion, Bronze, Gold);
        Tri(s - e * 7, s + e * 3 + k * 14, s + e * 6 - k * 6, Vermilion, Vermilion, Light);
        Tri(s + k * 6, s - e * 5 - k * 5, s + e * 5 - k * 5, Light, Gold, White);
        break;
    case Sign::Stunned:
        Star(s, 11 * v, Light);
        Star(s - e * 12 + k * 4, 6 * v, White);
        Star(s + e * 12 + k * 4, 6 * v, White);
        break;
    case Sign::Exposed:
    case Sign::Breach: {
        const Color color = sign == Sign::Exposed ? Orchid : Vermilion;
        // Both dark chevrons go down before the coloured ones; drawn pair by pair, the outline of
        // the second would cover part of the first.
        for (const Vector2 point : {s, s - k * 9})
            for (const float side : {-1.0f, 1.0f}) Line(point, point + e * (11 * side) + k * 6, 8 * v, Ink);
        for (const Vector2 point : {s, s - k * 9})
            for (const float side : {-1.0f, 1.0f}) Line(point, point + e * (11 * side) + k * 6, 4 * v, color);
        break;
    }
    case Sign::None: break;
    }
}

} // namespace Pelloran::Screens::Battle
