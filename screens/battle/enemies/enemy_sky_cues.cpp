/*
 * Overlays an enemy with cues for its arrival, splitting, rushing, an imminent cast and damaging
 * statuses. Bind is the entry point: it sorts the effects into three flags, turns the clock into
 * small integer frames and marks the mesh dirty only when a flag or frame differs from the stored
 * one. Draw works from those stored values alone, and a frame of -1 switches its cue off. Release
 * clears everything when no cue applies but keeps the node for reuse. The ice crown is a separate
 * image that Bind shows or hides directly.
 */
#include "screens/battle/enemies/enemy_sky_cues.h"

#include <algorithm>
#include <cmath>

#include "core/bridges/mobile_cadence.h"
#include "platform/base/numbers.h"
#include "screens/battle/enemies/twin_art.h"
#include "ui/kit/ui_motion_policy.h"
#include "visuals/effects/hero_visual_traits.h"

namespace Pelloran::Screens::Battle {

using Core::Records::StatusEffectKind;
using Platform::Color;
using Platform::Vector2;

const Color EnemySkyCues::Ink = Color::FromBytes(34, 22, 50, 249);
const Color EnemySkyCues::Mist = Color::FromBytes(144, 255, 123, 255);
const Color EnemySkyCues::Violet = Color::FromBytes(123, 46, 162, 255);
const Color EnemySkyCues::Hot = Color::FromBytes(255, 76, 39, 255);

namespace {

using Platform::Numbers::Pi;
// Subtracting minus infinity gives an infinite age, so the time limits on arrival and fission fail
// without a separate flag.
constexpr float NoArrival = -std::numeric_limits<float>::infinity();

Color Blend(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Fraction(float x) { return x - std::floor(x); }

} // namespace

void EnemySkyCues::Bind(Platform::Canvas::Ref<EnemySkyCues>& slot, Platform::Canvas::Node& anchor, int32_t runtimeId,
                        bool boss, bool nearPortal, float seconds, float castAt,
                        const std::vector<Core::Records::StatusEffectRuntime>* effects, bool splitOffspring,
                        float rushingUntil, bool snowCrest) {
    bool acid = false;
    bool fire = false;
    bool fracture = false;
    if (effects) {
        for (const auto& effect : *effects) {
            if (!(effect.Remaining > 0.0f)) continue;
            // A burn counts as acid if its source unit has that trait, and so does a vulnerability
            // that can stack; a burn from other sources counts as fire. A vulnerability limited to
            // one stack shows nothing here.
            if ((effect.Kind == StatusEffectKind::Burn &&
                 Visuals::HeroVisualTraits::For(effect.SourceUnitId).AcidBurn) ||
                (effect.Kind == StatusEffectKind::Vulnerable && effect.MaxStacks > 1))
                acid = true;
            else if (effect.Kind == StatusEffectKind::Burn || effect.Kind == StatusEffectKind::RuzezireBlaze)
                fire = true;
            else if (effect.Kind == StatusEffectKind::ArmorBreak)
                fracture = true;
        }
    }
    EnemySkyCues* cues = slot.Get();
    // A rush or a cast warning needs no test of its own, because both require a boss.
    if (!(boss || acid || fire || fracture || splitOffspring || snowCrest)) {
        if (cues && cues->GetNode().ActiveSelf()) Release(cues);
        return;
    }
    if (!cues) {
        Platform::Canvas::Node& node = anchor.CreateChild("SkyOmen");
        node.Transform().Stretch();
        cues = &node.AddComponent<EnemySkyCues>();
        cues->SetRaycastTarget(false);
        node.SetAsLastSibling();
        slot = cues;
    }
    if (!cues->GetNode().ActiveSelf()) cues->GetNode().SetActive(true);

    // The crown is made on first need and afterwards only toggled. Its parent node carries the
    // tilt and the active state, so later code goes through that parent.
    if (snowCrest && !cues->crown) {
        Platform::Canvas::RawImage& crown = TwinArt::Gem(cues->GetNode(), "IceCrown", 8, 0.43f, 0.52f, 1.082f, 1.119f);
        crown.GetNode().Parent()->Transform().SetRotation(-19.0f);
        cues->crown = &crown;
    }
    if (Platform::Canvas::RawImage* crown = cues->crown.Get()) {
        Platform::Canvas::Node& mount = *crown->GetNode().Parent();
        if (mount.ActiveSelf() != snowCrest) mount.SetActive(snowCrest);
    }

    // The arrival time is taken once per subject, on the first call with a new id. A boss first
    // seen away from the portal gets NoArrival and plays no entrance, even if later calls report
    // it near one.
    if (runtimeId != cues->subject) {
        cues->subject = runtimeId;
        cues->arrived = ((boss && nearPortal) || splitOffspring) && seconds >= 0.0f ? seconds : NoArrival;
    }
    // Economy mode freezes cues on a fixed frame, or drops the arrival, so the passing clock no
    // longer forces redraws.
    const bool economy = UI::UiMotionPolicy::ReducedEffects() || Core::Bridges::MobileCadence::Economy();
    const float d = seconds - cues->arrived;

    int32_t fission = -1;
    // Runs at 32 frames per second: an age of 0.25 s is frame 8, and the limit of 0.54 s makes 17
    // the last frame, the divisor Draw uses. Changing the duration means changing that divisor
    // too.
    if (splitOffspring && seconds >= cues->arrived && d < 0.54f)
        fission = economy ? 6 : static_cast<int32_t>(std::floor(32.0f * d));
    int32_t arrival = -1;
    // The same rate over 0.62 s ends at frame 19, again matching the divisor in Draw.
    if (boss && seconds >= cues->arrived && d < 0.62f && !economy)
        arrival = static_cast<int32_t>(std::floor(32.0f * d));
    int32_t warning = -1;
    const float w = castAt - seconds;
    // Counts down over the last 1.6 s before the cast, from 32 to 0, so 0.5 s left is frame 10.
    // Economy mode uses 0, the fully closed pose.
    if (boss && castAt > 0.0f && seconds >= 0.0f && w >= 0.0f && w <= 1.6f)
        warning = economy ? 0 : static_cast<int32_t>(std::nearbyint(20.0f * w));
    int32_t rush = -1;
    if (boss && std::isfinite(seconds) && seconds < rushingUntil) {
        // Before the clock starts the chevrons still cycle forwards, never into a negative (off) frame.
        const int64_t step = static_cast<int64_t>(20.0 * static_cast<double>(seconds)) % 20;
        // Loops through 20 frames a second: 3.25 s is step 65, frame 5. At -0.25 s the remainder
        // is -5, and adding 20 gives frame 15.
        rush = economy ? 0 : static_cast<int32_t>((step + 20) % 20);
    }

    if (rush != cues->rush || fission != cues->Fission || acid != cues->Acid || fire != cues->Fire ||
        fracture != cues->Fracture || arrival != cues->Arrival || warning != cues->Warning) {
        cues->rush = rush;
        cues->Fission = fission;
        cues->Acid = acid;
        cues->Fire = fire;
        cues->Fracture = fracture;
        cues->Arrival = arrival;
        cues->Warning = warning;
        cues->SetVerticesDirty();
    }
}

// Accepts null. Clearing the subject makes the next Bind record an arrival afresh, even when the
// same id returns.
void EnemySkyCues::Release(EnemySkyCues* cues) {
    if (!cues) return;
    cues->GetNode().SetActive(false);
    cues->subject = -1;
    if (Platform::Canvas::RawImage* crown = cues->crown.Get()) crown->GetNode().Parent()->SetActive(false);
    cues->Acid = false;
    cues->Fire = false;
    cues->Fracture = false;
    cues->Warning = -1;
    cues->Fission = -1;
    cues->Arrival = -1;
    cues->rush = -1;
    cues->SetVerticesDirty();
}

void EnemySkyCues::Draw(const Platform::Rect& rect) {
    const float b = std::min(rect.width, rect.height);
    const float cx = rect.x + rect.width * 0.5f;
    const float cy = rect.y + rect.height * 0.5f;
    const Vector2 centre{cx, cy};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};

    if (rush >= 0) {
        for (int i = 0; i < 3; ++i) {
            // Three chevrons run a third of a cycle apart. Each rises and fades to nothing as t
            // nears 1, so its return to the bottom is not seen.
            const float t = Fraction(static_cast<float>(i) / 3.0f + static_cast<float>(rush) / 20.0f);
            const float y = cy + b * (0.39f * t - 0.44f);
            const Vector2 left{cx - 0.31f * b, y};
            const Vector2 right{cx + 0.31f * b, y};
            const Vector2 apex{cx, y + 0.15f * b};
            Line(left, apex, 0.06f * b, Fade(Hot, 0.7f * (1.0f - t)));
            Line(right, apex, 0.06f * b, Fade(Hot, 0.7f * (1.0f - t)));
            Line(left, apex, 0.023f * b, Fade(Light, 0.94f * (1.0f - t)));
            Line(right, apex, 0.023f * b, Fade(Light, 0.94f * (1.0f - t)));
        }
    }
    if (Fission >= 0) {
        // Two orbs move apart, from 0.12 to 0.62 of the size on either side, dipping midway. They
        // stay opaque for the first half and are gone at frame 17; the economy frame 6 falls in
        // the opaque part.
        const float e = std::clamp(static_cast<float>(Fission) / 17.0f, 0.0f, 1.0f);
        const float f = std::clamp(2.0f * (1.0f - e), 0.0f, 1.0f);
        const float h = std::sin(-Pi * e);
        for (float s : {-1.0f, 1.0f}) {
            const Color k = s < 0.0f ? Color::FromBytes(207, 151, 255) : Color::FromBytes(68, 243, 199);
            const Vector2 p{cx + s * b * (0.5f * e + 0.12f), cy + b * (0.23f * h - 0.28f)};
            Glow(p, 0.215f * b, Fade(k, 0.61f * f), Fade(k, 0.0f));
            Ring(p, 0.112f * b, 0.032f * b, Fade(Ink, f), 12);
            Ring(p, 0.088f * b, 0.027f * b, Fade(k, f), 12);
            Star(p, 0.072f * b, Fade(white, f));
        }
    }
    if (Arrival >= 0) {
        const float m = std::min(static_cast<float>(Arrival) / 19.0f, 1.0f);
        // Starting the sine at 0.15 makes the ring visible from its first frame, at about 0.45
        // strength, and it still ends at zero.
        const float e = std::sin(Pi * (0.85f * m + 0.15f));
        const float radius = b * (0.3f * m + 0.52f);
        Ring(centre, radius, 0.034f * b, Fade(Bronze, 0.88f * e), 36);
        Ring(centre, radius, 0.019f * b, Fade(Light, e), 36);
        for (int i = 0; i < 8; ++i) {
            const Vector2 v = Axis(0.41f * m + (static_cast<float>(i) + 0.5f) * Pi / 4.0f);
            const Vector2 p = centre + v * radius;
            const Vector2 q = Vector2{-v.y, v.x} * (0.066f * b);
            Tri(p - q, p + v * (0.168f * b * e), p + q, Fade(Gold, e), Fade(white, e), Fade(Light, e));
        }
    }
    if (Warning >= 0) {
        const float t = std::clamp(1.0f - static_cast<float>(Warning) / 32.0f, 0.0f, 1.0f);
        // The arrowheads close in from 0.7 to 0.543 of the size as the cast nears, shifting from
        // Light to Hot. At frame 16 they are halfway, at 0.6215.
        const float reach = b * (0.543f + 0.157f * (1.0f - t));
        const Color stroke = Blend(Light, Hot, t);
        for (float s : {-1.0f, 1.0f}) {
            const Vector2 tip{cx + s * reach, cy};
            for (float j : {-1.0f, 1.0f}) {
                const Vector2 from{tip.x + 0.138f * b * s, cy + 0.174f * b * j};
                Line(from, tip, 0.087f * b, Ink);
                Line(from, tip, 0.048f * b, stroke);
            }
            // Stars mark the last 0.6 s, and also show throughout the warning in economy mode.
            if (Warning <= 12) Star(tip, 0.082f * b, Light);
        }
    }
    // The rest draws only status icons, so a cue that does not depend on them has to come before
    // this return.
    if (!Acid && !Fire && !Fracture) return;
    const float u = 0.144f * b;
    Vector2 m{cx + 0.41f * b, cy + 0.398f * b};
    if (Acid) {
        Glow(m, 1.15f * u, Violet, Fade(Violet, 0.0f));
        Ring(m, 0.89f * u, 0.26f * u, Ink, 16);
        Ring(m, 0.75f * u, 0.14f * u, Mist, 16);
        const Vector2 f = m - Vector2{0.0f, 0.085f * u};
        Tri(f - Vector2{0.46f * u, 0.0f}, m + Vector2{0.0f, 0.66f * u}, f + Vector2{0.46f * u, 0.0f}, Mist, white,
            Mist);
        Glow(f, 0.48f * u, white, Mist);
        Gem(m + Vector2{0.79f * u, 0.78f * u}, 0.196f * u, Mist);
        // Moves the icon centre down and slightly right, so a second icon does not land on the
        // acid one.
        m = m + Vector2{0.117f * b, -0.254f * b};
    }
    // Fire and fracture share one place, and fire wins when both are set.
    if (Fire) {
        Glow(m, 1.1f * u, Hot, Fade(Hot, 0.0f));
        Tri(m - Vector2{0.89f * u, 0.0f}, m + Vector2{0.0f, 1.32f * u}, m + Vector2{0.83f * u, 0.0f}, Ink, Hot, Ink);
        Glow(m - Vector2{0.0f, 0.087f * u}, 0.846f * u, Hot, Ink);
        Tri(m - Vector2{0.68f * u, 0.0f}, m + Vector2{0.21f * u, 1.13f * u}, m + Vector2{0.601f * u, 0.0f}, Hot, Light,
            Hot);
        Glow(m - Vector2{0.0f, 0.097f * u}, 0.601f * u, Light, Hot);
        Tri(m + Vector2{-0.33f * u, -0.271f * u}, m + Vector2{0.0f, 0.51f * u}, m + Vector2{0.36f * u, -0.271f * u},
            Gold, Light, white);
    } else if (Fracture) {
        // Two mirrored shards leave a gap along the middle, and the dark inner edges make it read
        // as a crack.
        for (float s : {-1.0f, 1.0f}) {
            const Vector2 a = m + Vector2{0.2f * s * u, 0.72f * u};
            const Vector2 bb = m + Vector2{0.94f * s * u, 0.43f * u};
            const Vector2 c = m + Vector2{0.16f * s * u, -0.92f * u};
            Tri(a, bb, c, Light, Hot, Gold);
            Line(a, c, 0.204f * u, Ink);
        }
    }
}

} // namespace Pelloran::Screens::Battle
