/*
 * Shows how many hits an enemy's shield can still take, as a badge that is created on demand and
 * then reused. Bind compares the new count with the stored one and turns the change into a timer;
 * Advance runs the timer down, and ApplyPose converts it into scale and alpha. Draw builds the
 * mesh from the same count and timer, so a running animation moves the badge without rebuilding
 * it. Once a break has played out, ResetForReuse hides the badge until Bind brings another count.
 */
#include "screens/battle/enemies/enemy_hit_shield_badge.h"

#include <algorithm>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/ui_math.h"
#include "ui/language/game_typography.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Vector2;

const Color EnemyHitShieldBadge::Ink = Color::FromBytes(31, 32, 48, 255);
const Color EnemyHitShieldBadge::Rim = Color::FromBytes(241, 192, 100, 255);
const Color EnemyHitShieldBadge::BrassShade = Color::FromBytes(145, 91, 48, 255);
const Color EnemyHitShieldBadge::Polish = Color::FromBytes(255, 247, 201, 255);
const Color EnemyHitShieldBadge::Enamel = Color::FromBytes(29, 83, 119, 255);
const Color EnemyHitShieldBadge::LitEnamel = Color::FromBytes(44, 133, 155, 255);

void EnemyHitShieldBadge::Bind(Platform::Canvas::Ref<EnemyHitShieldBadge>& slot, Platform::Canvas::Node& root,
                               int32_t hits) {
    // An enemy without a shield gets no node: an empty slot stays empty until the first count of 1
    // or more.
    EnemyHitShieldBadge* badge = slot.Get();
    if (!badge && hits < 1) return;
    if (!badge) {
        Platform::Canvas::Node& node = root.CreateChild("ShieldCount");
        node.Transform().Place({-0.01f, 0.75f}, {0.35f, 1.13f});
        badge = &node.AddComponent<EnemyHitShieldBadge>();
        badge->SetRaycastTarget(false);
        Platform::Canvas::Node& label = node.CreateChild("RemainingHits");
        label.Transform().Place({0.08f, 0.22f}, {0.92f, 0.85f});
        auto& text = label.AddComponent<Platform::Canvas::Text>();
        text.SetFont(UI::GameTypography::BoldFont());
        text.SetText("");
        text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        text.SetFontSize(32.0f);
        text.SetAlignment(Platform::Canvas::TextAnchor::MiddleCenter);
        text.SetFontStyle(Platform::Canvas::FontStyle::Bold);
        text.SetHorizontalOverflow(Platform::Canvas::HorizontalWrapMode::Overflow);
        text.SetVerticalOverflow(Platform::Canvas::VerticalWrapMode::Overflow);
        text.SetBestFit(true, 8, 32);
        text.SetRaycastTarget(false);
        auto& outline = label.AddComponent<Platform::Canvas::Outline>();
        outline.SetEffectColor(Ink);
        outline.SetEffectDistance({1.2f, -1.2f});
        badge->count = &text;
        slot = badge;
    }
    // An unchanged count leaves early, so repeated calls do not restart a running pop, and a reset
    // badge stays hidden while the count remains 0.
    if (hits == badge->remaining) return;
    // A drop starts one animation whatever its size: 3 to 1 runs for 0.16 s, 1 to 0 for 0.34 s. A
    // rise, such as the first count on a new badge, cancels any animation.
    if (hits < badge->remaining)
        badge->feedback = hits <= 0 ? BreakSeconds : HitSeconds;
    else
        badge->feedback = 0.0f;
    badge->remaining = hits;
    // A reused badge was deactivated by ResetForReuse and has to be switched on again here.
    badge->GetNode().SetActive(true);
    if (Platform::Canvas::Text* text = badge->count.Get()) {
        text->GetNode().SetActive(hits > 0);
        if (hits > 0) text->SetText(std::to_string(hits));
    }
    badge->SetVerticesDirty();
    badge->ApplyPose();
}

void EnemyHitShieldBadge::ApplyPose() {
    float scale = 1.0f;
    float alpha = 1.0f;
    if (remaining > 0) {
        scale = 1.0f + 0.15f * feedback / HitSeconds;
    } else {
        scale = 1.0f + 0.24f * (1.0f - feedback / BreakSeconds);
        alpha = std::clamp(feedback / 0.187f, 0.0f, 1.0f);
    }
    Transform().SetLocalScale({scale, scale, 1.0f});
    SetRendererAlpha(alpha);
    if (Platform::Canvas::Text* text = count.Get()) text->SetRendererAlpha(alpha);
}

void EnemyHitShieldBadge::Advance(float seconds) {
    if (!(feedback > 0.0f)) return;
    feedback = std::max(0.0f, feedback - seconds);
    if (feedback <= 0.0f) {
        if (remaining <= 0) {
            ResetForReuse();
            return;
        }
        // Draw lights the rim while feedback is above zero, so the end of a pop needs one more
        // rebuild to restore the normal rim.
        SetVerticesDirty();
    }
    ApplyPose();
}

void EnemyHitShieldBadge::ResetForReuse() {
    remaining = 0;
    feedback = 0.0f;
    GetNode().SetActive(false);
}

// Fans four triangles over the outline of one half, with s as -1 or 1 for its side. When broken,
// the hub moves right for both halves: the left one gains a point and the right one a matching
// notch.
void EnemyHitShieldBadge::DrawHalf(Vector2 v, float radius, float s, Color color, bool broken) {
    const Vector2 points[5] = {v + Vector2{0.0f, radius}, v + Vector2{0.97f * s * radius, 0.66f * radius},
                               v + Vector2{0.87f * s * radius, -0.18f * radius},
                               v + Vector2{0.58f * s * radius, -0.63f * radius}, v - Vector2{0.0f, radius}};
    const Vector2 fan = broken ? v + Vector2{0.12f * radius, 0.0f} : v;
    for (int i = 0; i < 4; ++i) Tri(fan, points[i], points[i + 1], color, color, color);
}

void EnemyHitShieldBadge::Draw(const Platform::Rect& rect) {
    const float r = 0.49f * std::min(rect.width, rect.height);
    const Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const bool broken = remaining <= 0;
    const bool running = feedback > 0.0f;
    for (float s : {-1.0f, 1.0f}) {
        // The broken halves drift apart diagonally, the right one up and the left one down.
        const Vector2 v = broken ? centre + Vector2{s * r * 0.17f, s * r * 0.07f} : centre;
        DrawHalf(v, r, s, Ink, broken);
        DrawHalf(v, 0.89f * r, s, running ? Light : Rim, broken);
        DrawHalf(v, 0.72f * r, s, s < 0.0f ? LitEnamel : Enamel, broken);
        const Vector2 w{s * r, 0.0f};
        const Vector2 a{0.0f, r};
        if (s < 0.0f) {
            Tri(v + 0.82f * w + 0.58f * a, v + 0.53f * w + 0.7f * a, v + 0.49f * w + 0.61f * a, Rim, Polish, Light);
            Tri(v + 0.53f * w + 0.7f * a, v + 0.06f * w + 0.86f * a, v + 0.49f * w + 0.61f * a, Polish, Rim, Light);
            Tri(v - 0.68f * a, v + 0.34f * w - 0.64f * a, v - 0.91f * a, Light, Rim, Polish);
        } else {
            const Color g = running ? Gold : BrassShade;
            Tri(v + 0.85f * w + 0.57f * a, v + 0.76f * w - 0.16f * a, v + 0.65f * w - 0.12f * a, Rim, g, Gold);
            Tri(v + 0.65f * w - 0.12f * a, v + 0.76f * w - 0.16f * a, v + 0.51f * w - 0.54f * a, Gold, g, g);
            Tri(v - 0.68f * a, v + 0.34f * w - 0.64f * a, v - 0.91f * a, Rim, BrassShade, Gold);
        }
    }
}

} // namespace Pelloran::Screens::Battle
