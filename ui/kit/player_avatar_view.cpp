/*
 * Assembles an avatar as a small node tree: a square face holds a code-drawn plate, the hero's
 * ball when one can be built, and an optional halo. Build picks the hero first, then tries the
 * thumbnail source, and that outcome alone decides whether the plate also draws its shield. The
 * plate keeps one flag, and its painting scales with the smaller side of its box.
 */
#include "ui/kit/player_avatar_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/season_orbit.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Numbers::Pi;

void AvatarPlate::SetShield(bool shield) {
    // Setting the same value again returns early, so it costs no redraw.
    if (shield == shield_) return;
    shield_ = shield;
    SetVerticesDirty();
}

void AvatarPlate::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const float r = 0.5f * std::min(rect.width, rect.height);
    // A box under 8 units on its shorter side gets no plate at all.
    if (r < 4.0f) return;
    // A soft drop shadow, a night-blue well and a gold bezel lit from above.
    Glow(c + Vector2{0, -r * 0.06f}, r * 1.08f, Fade(ShadowInk, 0.6f), Fade(ShadowInk, 0));
    Disc(c, r * 0.97f, Mix(Dusk, Night, 0.2f), Night);
    Arc(c, r * 0.93f, r * 0.09f, 0, 2 * Pi, Bronze, Gold, 64);
    Arc(c, r * 0.95f, r * 0.03f, 0.1f * Pi, 0.9f * Pi, Fade(Light, 0.2f), Fade(Light, 0.9f), 32);
    if (!shield_) return;
    // The shield: a kite of two shaded halves with a gold rim and a star in its field.
    const Vector2 top{c.x, c.y + r * 0.55f}, bottom{c.x, c.y - r * 0.62f};
    const Vector2 left{c.x - r * 0.48f, c.y + r * 0.38f}, right{c.x + r * 0.48f, c.y + r * 0.38f};
    const Vector2 waistL{c.x - r * 0.42f, c.y - r * 0.1f}, waistR{c.x + r * 0.42f, c.y - r * 0.1f};
    const Color rim = Gold, face = Mix(Cyan, Dusk, 0.45f), shade = Mix(Dusk, Night, 0.3f);
    // Scales the outline about c, not about the kite's own middle. The 1.12 pass goes down first
    // and the 1.0 pass covers it, so what still shows is the rim, about 0.07r wide at the bottom
    // point (0.62r * 0.12).
    auto kite = [&](float grow, Color lit, Color dark) {
        auto g = [&](Vector2 p) { return c + (p - c) * grow; };
        Tri(g(top), g(left), g(waistL), lit, lit, dark);
        Tri(g(top), g(waistL), g(bottom), lit, dark, dark);
        Tri(g(top), g(bottom), g(waistR), lit, dark, shade);
        Tri(g(top), g(waistR), g(right), lit, shade, shade);
    };
    kite(1.12f, Light, Bronze);
    kite(1.0f, face, shade);
    Line(top, bottom, r * 0.03f, Fade(rim, 0.7f));
    FivePointStar(c + Vector2{0, r * 0.06f}, r * 0.2f, 0, Gold, Light);
}

Node& PlayerAvatarView::Build(Node& parent, std::string_view id, const HeroLookup& units, const LookResolver& resolve,
                              Vector2 min, Vector2 max, std::string_view halo) {
    Node& avatar = UiFactory::Rect("PlayerAvatar", parent, min, max);
    // The largest square the anchors hold carries the plate, the ball and the halo.
    Node& face = UiFactory::Rect("Face", avatar, {0, 0}, {1, 1});
    auto& square = face.AddComponent<Platform::Canvas::AspectRatioFitter>();
    square.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    square.SetAspectRatio(1.0f);
    AvatarPlate& plate = UiFactory::Rect("Plate", face, {0, 0}, {1, 1}).AddComponent<AvatarPlate>();

    // An empty id skips the lookup, and an id the lookup doesn't know gives null; both then try
    // the fallback hero. The fallback may be null too, and without a lookup there is no hero.
    const Core::Units::UnitDefinition* hero = units && !id.empty() ? units(id) : nullptr;
    if (!hero && units) hero = units(FallbackHeroId);
    Node* ball = nullptr;
    if (hero)
        if (IHeroThumbnailSource* source = HeroThumbnails::Current()) {
            // The look falls back in two steps: an empty one becomes the hero's own id, and a look
            // that yields no ball is retried with that id. The retry is skipped when the id was
            // the look just tried.
            std::string look = resolve ? resolve(*hero) : std::string();
            if (look.empty()) look = hero->Id();
            ball = source->Build(face, "Ball", look, {0.09f, 0.09f}, {0.91f, 0.91f});
            if (!ball && look != hero->Id())
                ball = source->Build(face, "Ball", hero->Id(), {0.09f, 0.09f}, {0.91f, 0.91f});
        }
    // Decided only now because a missing hero, a missing source and a failed build all end in a
    // null ball.
    plate.SetShield(ball == nullptr);
    if (!halo.empty()) SeasonOrbit::Add(face, halo, true, HaloMargin);

    // Must come after the ball and halo are added, or their graphics would be left out of the
    // sweep and keep their raycast setting.
    std::vector<Platform::Canvas::Graphic*> graphics;
    avatar.GetComponentsInChildren(graphics, true);
    for (auto* graphic : graphics) graphic->SetRaycastTarget(false);
    return avatar;
}

} // namespace Pelloran::UI
