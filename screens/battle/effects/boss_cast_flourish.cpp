/*
 * Shows a portrait with two sweeping arcs on a temporary node that destroys itself when its time
 * is up. The three public factories differ in points, size, duration and colour, and pass through
 * Create and then Decorate. After that Update advances the age and Pose works out the whole
 * picture from the elapsed fraction, with the fade and arcs shared and one branch per motion.
 */
#include "screens/battle/effects/boss_cast_flourish.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/numbers.h"
#include "platform/canvas/ui_math.h"
#include "screens/battle/effects/board_unit_spawn_vfx.h"
#include "ui/kit/ui_factory.h"
#include "visuals/balls/ball_sprites.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::SpriteRef;

namespace {

using Platform::Numbers::Pi;

std::string_view MotionName(BossCastFlourish::Motion motion) {
    switch (motion) {
    case BossCastFlourish::Motion::Absorb: return "Absorb";
    case BossCastFlourish::Motion::Weave: return "Weave";
    case BossCastFlourish::Motion::Seal: break;
    }
    return "Seal";
}

void Scale(Image* image, float x, float y) {
    if (image) image->Transform().SetLocalScale({x, y, 1.0f});
}

void Turn(Image* image, float degrees) {
    if (image) image->Transform().SetRotation(degrees);
}

} // namespace

BossCastFlourish* BossCastFlourish::Seal(Node* root, Vector2 point, SpriteRef boss, int skill) {
    if (!root) return nullptr;
    BossCastFlourish& flourish = Create(*root, Motion::Seal, point, point, SealSize, SealDuration);
    // Skill 1 gets the devour colour; any other number falls back to the seal colour.
    flourish.Decorate(boss, skill == 1 ? DevourColor : SealColor);
    return &flourish;
}

BossCastFlourish* BossCastFlourish::Absorb(Node* root, Vector2 from, Vector2 to, SpriteRef mob) {
    if (!root) return nullptr;
    BossCastFlourish& flourish = Create(*root, Motion::Absorb, from, to, AbsorbSize, AbsorbDuration);
    flourish.Decorate(mob, AbsorbColor);
    return &flourish;
}

BossCastFlourish* BossCastFlourish::Reweave(Node* root, Vector2 point, float size, SpriteRef oldHero) {
    if (!root) return nullptr;
    BossCastFlourish& flourish = Create(*root, Motion::Weave, point, point, size, WeaveDuration);
    flourish.Decorate(oldHero, WeaveColor);
    return &flourish;
}

BossCastFlourish& BossCastFlourish::Create(Node& root, Motion motion, Vector2 from, Vector2 to, float size,
                                           float duration) {
    // Both anchors sit at the root's centre, so the points are offsets from that centre and the
    // size delta is the actual size.
    Node& rect = UI::UiFactory::Rect("Boss" + std::string(MotionName(motion)), root, {0.5f, 0.5f}, {0.5f, 0.5f});
    rect.Transform().SetAnchoredPosition(from);
    rect.Transform().SetSizeDelta({size, size});
    BossCastFlourish& flourish = rect.AddComponent<BossCastFlourish>();
    // These fields must be set before Decorate, whose first Pose reads the motion, the end points
    // and the size.
    flourish.motion = motion;
    flourish.node = &rect;
    flourish.start = from;
    flourish.end = to;
    flourish.size = size;
    flourish.duration = duration;
    // One group fades the three layers together and keeps the mark from catching input meant for
    // the board.
    CanvasGroup& group = rect.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    flourish.opacity = &group;
    return flourish;
}

Image& BossCastFlourish::Layer(std::string_view id, const SpriteRef& sprite, Color color) {
    Node& layer = UI::UiFactory::Rect(std::string(id), GetNode(), {0, 0}, {1, 1});
    Image& image = layer.AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    // An image without a sprite would draw as a plain filled rectangle, so a missing portrait or
    // slash hides its layer instead.
    image.SetEnabled(sprite != nullptr);
    return image;
}

void BossCastFlourish::Decorate(const SpriteRef& sprite, Color color) {
    const SpriteRef slash = Visuals::BallSprites::Find(SlashResource);
    // The portrait is made first so that the arcs, as later siblings, draw over it.
    art = &Layer("Portrait", sprite, Color::White());
    firstArc = &Layer("OuterArc", slash, color);
    secondArc = &Layer("InnerArc", slash, Platform::Canvas::Lerp(color, Color::White(), 0.57f));
    Pose(0.0f);
}

void BossCastFlourish::Awake() { ReceiveUpdates(true, false); }

void BossCastFlourish::Update(float unscaledDeltaTime) {
    if (GetNode().IsDestroyed()) return;
    age += unscaledDeltaTime;
    // Checked before posing, so a long frame that jumps past the end removes the node without
    // showing a fraction above 1.
    if (age >= duration) {
        GetNode().Destroy();
        return;
    }
    Pose(duration > 0.0f ? age / duration : 1.0f);
}

void BossCastFlourish::Pose(float t) {
    // The input is negative until t = 0.55, so this counts on SmoothStep answering 0 there to keep
    // the mark opaque.
    if (CanvasGroup* group = opacity.Get()) group->SetAlpha(1.0f - BoardUnitSpawnVfx::SmoothStep((t - 0.55f) / 0.45f));

    const float e = BoardUnitSpawnVfx::SmoothStep(t);
    const float outer = e * (motion == Motion::Weave ? 265.0f : 155.0f);
    const float b = std::sin(Pi * t);
    Turn(firstArc.Get(), outer);
    // Turns against the outer arc, from 150 degrees to -5, or to -115 for a weave.
    Turn(secondArc.Get(), 150.0f - outer);
    // b goes from 0 to 1 at half time and back, so the outer arc swells from 0.72 to 1.36 and
    // returns.
    Scale(firstArc.Get(), 0.72f + 0.64f * b, 0.72f + 0.64f * b);
    Scale(secondArc.Get(), 0.52f + 0.48f * b, 0.52f + 0.48f * b);

    auto& transform = GetNode().Transform();
    switch (motion) {
    case Motion::Weave:
        // Narrows much faster than it flattens: at e = 0.5 the portrait is 0.2 wide and 0.85 high.
        // The floor of 0.02 stops the width from going negative, which would mirror the image.
        Scale(art.Get(), std::max(1.0f - 1.6f * e, 0.02f), 1.0f - 0.3f * e);
        Turn(art.Get(), 45.0f * e);
        break;
    case Motion::Absorb: {
        const Vector2 d = end - start;
        const Vector2 n = Vector2{-d.y, d.x}.Normalized();
        // The sideways bow is 22 percent of the distance but at most the mark's size: with size
        // 52, a flight of 100 bows by 22 and one of 400 by 52, not 88. It is zero at both ends.
        const float bow = std::sin(Pi * t) * std::min(0.22f * d.Magnitude(), size);
        // The squared time makes the flight start slowly and speed up towards the target.
        transform.SetAnchoredPosition(start + d * std::min(t * t, 1.0f) + n * bow);
        const float s = 1.0f - 0.94f * t * t;
        // Scales the whole node, so the arcs shrink with the portrait, down to 0.06 at the end.
        transform.SetLocalScale({s, s, 1.0f});
        break;
    }
    case Motion::Seal: {
        const float s = 0.8f + 0.36f * std::sin(Pi * t);
        Scale(art.Get(), s, s);
        break;
    }
    }
}

} // namespace Pelloran::Screens::Battle
