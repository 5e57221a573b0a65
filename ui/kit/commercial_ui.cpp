/*
 * Builds store controls from a few painted sprites in near-white shades, which the image colour
 * then tints. Button and Tab share the plate sprite and the click wiring, and Tab adds a badge
 * through NotificationBadge. Each control gets its look once, from the arguments; a later change
 * of state, count or progress has to be applied by the caller or by building it anew.
 */
#include "ui/kit/commercial_ui.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Paint = StyleKitPaint;

namespace {

// White plates shaded in luminance only, so the image colour gives the hue.
SpriteRef PlateSprite() {
    // The plate leaves a 1 pixel margin on each side of the 96 pixel square.
    return Paint::SlicedSprite("CommercialPlate", 96, 34, [](IconCanvas& b) {
        PlateLook look;
        look.Face = {0.92f, 0.92f, 0.92f, 1};
        look.TopLight = {1, 1, 1, 1};
        look.BottomDim = {0.66f, 0.66f, 0.7f, 1};
        look.Rim = {1, 1, 1, 0.9f};
        look.InnerLight = {1, 1, 1, 0.8f};
        look.Radius = 26;
        look.RimWidth = 2;
        look.Band = 32;
        Paint::Plate(b, {1, 1, 94, 94}, look);
        // A gloss over the upper half of the face.
        for (int32_t y = 52; y < 90; ++y)
            for (int32_t x = 8; x < 88; ++x) {
                // The half pixel moves the sample to the pixel's centre.
                const float d = Paint::RoundedBoxDistance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f},
                                                          {6, 50, 84, 40}, 20);
                // The gloss fades in over 3 pixels from its outline and strengthens with height:
                // in the middle columns it is 0.11 at y = 70 and about 0.2 at y = 86.
                if (d < 0)
                    b.Over(x, y, {1, 1, 1, 1}, 0.22f * std::min(1.0f, -d / 3) * (static_cast<float>(y) - 50) / 40);
            }
    });
}

SpriteRef RoundSprite() {
    // Radius 62 around (64, 64) leaves 2 pixels free on each side of the 128 pixel square. The
    // glow sits off centre, up and to the left, as a highlight.
    return Paint::SlicedSprite("CommercialRound", 128, 0, [](IconCanvas& b) {
        Paint::Ball(b, {64, 64}, 62, {1, 1, 1, 1}, {0.62f, 0.62f, 0.68f, 1});
        Paint::Ring(b, {64, 64}, 60, 3, {1, 1, 1, 0.9f});
        Paint::Glow(b, {52, 84}, 34, {1, 1, 1, 0.35f});
    });
}

// Darkens the colour under the label to 35 percent, so the shadow keeps the hue of its background:
// (0.1, 0.1, 0.2) becomes (0.035, 0.035, 0.07). Each call adds another Shadow, so call it once per
// label.
void Shade(Text& label, Color under) {
    Shadow& shadow = label.GetNode().AddComponent<Shadow>();
    shadow.SetEffectColor({under.r * 0.35f, under.g * 0.35f, under.b * 0.35f, 0.7f});
    shadow.SetEffectDistance({1.5f, -2});
}

} // namespace

Color CommercialUi::RoleColor(CommercialButtonRole role) {
    switch (role) {
    case CommercialButtonRole::Primary: return OrluneUi::Gold();
    case CommercialButtonRole::Secondary: return OrluneUi::Blue();
    case CommercialButtonRole::CircularShortcut: return OrluneUi::Ice();
    case CommercialButtonRole::Disabled: return OrluneUi::Disabled();
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return OrluneUi::Blue();
}

// Zero and negative counts show as "1", 99 as "99" and 100 as "99+". A caller that wants no badge
// for zero must not make one, as Tab does.
std::string CommercialUi::BadgeText(int count) { return count >= 100 ? "99+" : std::to_string(std::max(count, 1)); }

float CommercialUi::FillEnd(float progress01) {
    // NaN would pass through the clamp and end up in the anchor, so it counts as no progress.
    // Otherwise 0.5 gives 0.5, and 1.5 is held at 0.988.
    const float p = std::isnan(progress01) ? 0.0f : progress01;
    return std::clamp(0.012f + 0.976f * p, 0.012f, 0.988f);
}

Platform::Canvas::Button& CommercialUi::Button(std::string name, Node& parent, std::string_view label,
                                               CommercialButtonRole role, std::function<void()> action,
                                               Vector2 anchorMin, Vector2 anchorMax, float fontSize,
                                               std::optional<Color> accent) {
    // A disabled button ignores the accent, so it looks disabled whatever the caller passes.
    const Color face = role == CommercialButtonRole::Disabled ? RoleColor(role) : accent.value_or(RoleColor(role));
    const bool round = role == CommercialButtonRole::CircularShortcut;
    Image& image = UiFactory::Panel(std::move(name), parent, face, anchorMin, anchorMax);
    image.SetSprite(round ? RoundSprite() : PlateSprite());
    image.SetType(round ? ImageType::Simple : ImageType::Sliced);
    // The round sprite is not sliced, so it keeps its aspect and stays a circle in an oblong
    // rectangle.
    image.SetPreserveAspect(round);
    Shadow& drop = image.GetNode().AddComponent<Shadow>();
    drop.SetEffectColor(KitTheme::Palette().Shadow);
    drop.SetEffectDistance({0, -4});
    auto& button = image.GetNode().AddComponent<Platform::Canvas::Button>();
    ColorBlock colors;
    // The face colour already sits on the image, so every state colour is plain white and the
    // transition is off; a state tint would multiply with the face.
    colors.normalColor = colors.highlightedColor = colors.pressedColor = colors.selectedColor =
        colors.disabledColor = {1, 1, 1, 1};
    button.SetColors(colors);
    button.SetTransition(Selectable::Transition::None);
    button.SetTargetGraphic(&image);
    UiButtonFeedback::Attach(image.GetNode());
    // Dark ink on the bright gold and ice faces, white on the deep ones.
    const bool bright = 0.3f * face.r + 0.59f * face.g + 0.11f * face.b > 0.6f;
    const Color ink = role == CommercialButtonRole::Disabled ? OrluneUi::Muted()
                      : bright                               ? OrluneUi::Navy()
                                                             : Color{1, 1, 1, 1};
    Text& text = UiFactory::Text("Label", image.GetNode(), label, fontSize, ink, TextAnchor::MiddleCenter,
                                 {0.06f, 0.08f}, {0.94f, 0.92f});
    UiFactory::InsetCaption(text, fontSize);
    // The lower bound must not exceed the upper one: size 30 shrinks as far as 16, while size 12
    // stays at 12.
    text.SetBestFit(true, static_cast<int32_t>(std::min(fontSize, 16.0f)), static_cast<int32_t>(fontSize));
    text.SetVerticalOverflow(VerticalWrapMode::Truncate);
    if (!bright) Shade(text, face);
    button.SetInteractable(role != CommercialButtonRole::Disabled);
    // The sound comes first and does not depend on the action, so a button with an empty action
    // still clicks.
    button.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
    return button;
}

// Each call adds a new badge and does not look for an old one, so remove the previous badge before
// showing another count.
Node& CommercialUi::NotificationBadge(Node& parent, int count) {
    // Both anchors are the parent's top-right corner, so the offsets make a 44 by 44 square that
    // overhangs it by 10.
    Node& badge = UiFactory::CirclePanel("NotificationBadge", parent, KitTheme::Palette().Danger, {1, 1}, {1, 1},
                                         {-34, -34}, {10, 10});
    Image& disc = *badge.GetComponent<Image>();
    // The disc sits over part of its parent and must not take the parent's taps.
    disc.SetRaycastTarget(false);
    UiFactory::AddOutline(disc, {1, 0.92f, 0.86f, 0.95f}, {1.5f, -1.5f});
    Text& text = UiFactory::Text("Count", badge, BadgeText(count), 24, {1, 1, 1, 1}, TextAnchor::MiddleCenter,
                                 {0.08f, 0.08f}, {0.92f, 0.92f});
    VexmoorText::Literal(text);
    text.SetBestFit(true, 12, 24);
    return badge;
}

Node& CommercialUi::ProgressTrack(std::string name, Node& parent, float progress01, Color accent, Vector2 anchorMin,
                                  Vector2 anchorMax, std::string_view label) {
    Image& track = UiFactory::Panel(std::move(name), parent, {0.03f, 0.04f, 0.12f, 0.9f}, anchorMin, anchorMax);
    track.SetSprite(OrluneUi::PillSprite());
    track.SetType(ImageType::Sliced);
    track.SetRaycastTarget(false);
    UiFactory::AddOutline(track, {accent.r, accent.g, accent.b, 0.45f}, {1.5f, -1.5f});
    // The left anchor equals the smallest FillEnd, so zero progress gives a fill of no width. To
    // move the bar later, set this node's right anchor from FillEnd.
    Image& fill = UiFactory::Panel("Fill", track.GetNode(), accent, {0.012f, 0.16f}, {FillEnd(progress01), 0.84f});
    fill.SetSprite(OrluneUi::PillSprite());
    fill.SetType(ImageType::Sliced);
    fill.SetRaycastTarget(false);
    // The label is made after the fill, so it is drawn over it.
    if (!label.empty()) {
        Text& text = UiFactory::Text("Label", track.GetNode(), label, 24, {1, 1, 1, 1}, TextAnchor::MiddleCenter,
                                     {0.02f, 0}, {0.98f, 1});
        text.SetBestFit(true, 14, 24);
        Shade(text, {0.1f, 0.1f, 0.2f, 1});
    }
    return track.GetNode();
}

Platform::Canvas::Button& CommercialUi::Tab(std::string name, Node& parent, std::string_view label, TabState state,
                                            std::function<void()> action, Vector2 anchorMin, Vector2 anchorMax,
                                            int notificationCount) {
    const UISelectedTabTokens selected;
    // The state changes only the look. A selected tab still plays the click and runs its action,
    // so the action must cope with being called for the open page.
    const bool on = state == TabState::Selected;
    Image& image =
        UiFactory::Panel(std::move(name), parent, on ? selected.Surface : OrluneUi::Inset(), anchorMin, anchorMax);
    image.SetSprite(PlateSprite());
    image.SetType(ImageType::Sliced);
    UiFactory::AddOutline(image, on ? selected.Border : OrluneUi::Border(), {1.5f, -1.5f});
    auto& button = image.GetNode().AddComponent<Platform::Canvas::Button>();
    button.SetTransition(Selectable::Transition::None);
    button.SetTargetGraphic(&image);
    UiButtonFeedback::Attach(image.GetNode());
    Text& text = UiFactory::Text("Label", image.GetNode(), label, 28, on ? selected.Text : OrluneUi::Muted(),
                                 TextAnchor::MiddleCenter, {0.05f, 0.06f}, {0.95f, 0.94f});
    text.SetBestFit(true, 16, 28);
    // Scales the whole node, so the label and any badge grow with the plate.
    if (on) image.GetNode().Transform().SetLocalScale({selected.Scale, selected.Scale, 1});
    if (notificationCount > 0) NotificationBadge(image.GetNode(), notificationCount);
    button.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
    return button;
}

} // namespace Pelloran::UI
