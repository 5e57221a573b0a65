/*
 * Assembles the main screens' cards, pills, labels and buttons from UiFactory pieces, then dresses
 * them with sprites painted in code. Colours left out by the caller come from the theme palette,
 * while the rim, pill and gloss sprites are painted white or near white so that the image colour
 * tints them. Each painter works in the pixel space of its own canvas, with y growing upward, so
 * its numbers belong to the size passed beside its name. BackPlate works on a finished button,
 * hiding what that button already has before adding its own picture.
 */
#include "ui/kit/orlune_ui.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

// These accessors read the palette on each call and keep no copy, so a colour fetched after a
// palette change is the new one.
Color OrluneUi::Success() { return KitTheme::Palette().Success; }
Color OrluneUi::Gold() { return KitTheme::Palette().LegendaryGold; }
Color OrluneUi::Ice() { return KitTheme::Palette().CrystalCyan; }
Color OrluneUi::Text() { return KitTheme::Palette().PrimaryText; }
Color OrluneUi::Muted() { return KitTheme::Palette().MutedText; }
Color OrluneUi::Border() { return KitTheme::Palette().Border; }
Color OrluneUi::Blue() { return KitTheme::Palette().Blue; }
Color OrluneUi::Navy() { return KitTheme::Palette().DarkCosmicBlue; }
Color OrluneUi::Surface() { return KitTheme::Palette().Surface; }
Color OrluneUi::Inset() { return KitTheme::Palette().Inset; }
Color OrluneUi::Disabled() { return KitTheme::Palette().Disabled; }

Node& OrluneUi::Card(std::string name, Node& parent, Vector2 anchorMin, Vector2 anchorMax, std::optional<Color> accent,
                     std::optional<Color> surface) {
    // One colour serves both the panel's frame and the outline, so an accent changes the two
    // together.
    const Color edge = accent.value_or(Border());
    Image& panel = UiFactory::FramedPanel(std::move(name), parent, surface.value_or(Surface()), edge, anchorMin,
                                          anchorMax, {}, {}, UiSurfaceStyle::CommercialRounded);
    UiFactory::AddOutline(panel, edge, {2, -2});
    // The strip covers 5% to 95% of the card's width and is 4 units tall, lying from 7 to 3 units
    // below the top edge.
    Image& rim = UiFactory::Panel("RimLight", panel.GetNode(), RimLightColor, {0.05f, 1}, {0.95f, 1}, {0, -7}, {0, -3});
    rim.SetSprite(RimSprite());
    rim.SetType(ImageType::Sliced);
    rim.SetRaycastTarget(false);
    // Without this a layout group on the card would place the light as if it were content.
    rim.GetNode().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    return panel.GetNode();
}

SpriteRef OrluneUi::RimSprite() {
    // A white capsule fading out toward both ends, so the light sits on the card like a glass edge.
    return StyleKitPaint::SlicedSprite("OrluneRimLight", 32, 15, [](IconCanvas& buffer) {
        for (int32_t y = 0; y < buffer.Height(); ++y)
            for (int32_t x = 0; x < buffer.Width(); ++x) {
                // Pixel centres are mapped to -1..1 across 32 pixels: x = 0 gives -0.97 and x = 16
                // gives 0.03. The divisor 16 is half the canvas size and must change with it.
                const float fx = (static_cast<float>(x) + 0.5f) / 16.0f - 1,
                            fy = (static_cast<float>(y) + 0.5f) / 16.0f - 1;
                // The larger of the two distances decides, so the light falls off in box-shaped
                // steps. The 0.9 keeps the top and bottom rows brighter than the sides: at an edge
                // pixel v is about 0.13 vertically but 0.03 horizontally.
                const float v = Platform::Numbers::Clamp01(1 - std::max(std::abs(fx), std::abs(fy) * 0.9f));
                // The factor 1.6 makes the core fully white wherever v reaches 0.625; only the
                // outer part fades.
                buffer.Over(x, y, {1, 1, 1, 1}, Platform::Numbers::SmoothStep(Platform::Numbers::Clamp01(v * 1.6f)));
            }
    });
}

SpriteRef OrluneUi::PillSprite() {
    return StyleKitPaint::SlicedSprite("OrlunePill", 64, 31, [](IconCanvas& buffer) {
        PlateLook look;
        look.Face = {1, 1, 1, 1};
        look.TopLight = {1, 1, 1, 1};
        look.BottomDim = {0.78f, 0.78f, 0.82f, 1};
        look.Rim = {1, 1, 1, 1};
        look.InnerLight = {1, 1, 1, 0};
        // Half of the 62-pixel plate, so the ends are full half circles; slicing then stretches
        // the middle into a capsule.
        look.Radius = 31;
        look.RimWidth = 0;
        look.Band = 24;
        StyleKitPaint::Plate(buffer, {1, 1, 62, 62}, look);
    });
}

Node& OrluneUi::Pill(std::string name, Node& parent, std::string_view label, Vector2 anchorMin, Vector2 anchorMax,
                     std::optional<Color> accent, float size) {
    const Color tone = accent.value_or(Ice());
    // The accent's alpha is replaced by 1 for the mix, and the face gets its own alpha below, so a
    // translucent accent does not thin the pill.
    Color face = StyleKitPaint::Mix(Navy(), {tone.r, tone.g, tone.b, 1}, 0.2f);
    face.a = 0.94f;
    Image& pill = UiFactory::Panel(std::move(name), parent, face, anchorMin, anchorMax);
    pill.SetSprite(PillSprite());
    pill.SetType(ImageType::Sliced);
    pill.SetRaycastTarget(false);
    UiFactory::AddOutline(pill, {tone.r, tone.g, tone.b, 0.7f}, {1.5f, -1.5f});
    // The lower bound never exceeds the upper one: size 24 shrinks down to 16 at most, while size
    // 12 stays at 12.
    Label("Label", pill.GetNode(), label, size, {0.08f, 0.06f}, {0.92f, 0.94f}, tone, TextAnchor::MiddleCenter)
        .SetBestFit(true, static_cast<int32_t>(std::min(size, 16.0f)), static_cast<int32_t>(size));
    return pill.GetNode();
}

Platform::Canvas::Text& OrluneUi::Label(std::string name, Node& parent, std::string_view value, float size,
                                        Vector2 anchorMin, Vector2 anchorMax, std::optional<Color> color,
                                        TextAnchor alignment) {
    // The type is written in full because inside OrluneUi the plain name Text means the palette
    // accessor.
    Platform::Canvas::Text& text =
        UiFactory::Text(std::move(name), parent, value, size, color.value_or(Text()), alignment, anchorMin, anchorMax);
    text.SetLineSpacing(LineSpacing);
    text.SetVerticalOverflow(VerticalWrapMode::Truncate);
    return text;
}

Platform::Canvas::Button& OrluneUi::Button(std::string name, Node& parent, std::string_view title, Vector2 anchorMin,
                                           Vector2 anchorMax, std::function<void()> action, bool primary, float size) {
    const Color fill = primary ? Gold() : Blue();
    // Only the primary button names a title colour, dark on gold; the secondary one leaves the
    // choice to the factory.
    Platform::Canvas::Button& button = UiFactory::FlatButton(
        std::move(name), parent, title, fill, Border(), std::move(action), anchorMin, anchorMax, {}, {}, size,
        UiSurfaceStyle::CommercialRounded, primary ? std::optional<Color>(Navy()) : std::nullopt);
    // A glass gloss over the upper half, behind the label, so the flat face reads as a raised key.
    Image& shine = UiFactory::Panel("Shine", button.GetNode(), {1, 1, 1, 0.18f}, {0.025f, 0.5f}, {0.975f, 0.94f});
    shine.SetSprite(GlossSprite());
    shine.SetType(ImageType::Sliced);
    shine.SetRaycastTarget(false);
    shine.GetNode().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    // Siblings draw in list order and the shine was added last, so without this move it would wash
    // over the title.
    shine.GetNode().SetAsFirstSibling();
    return button;
}

Image& OrluneUi::BackPlate(Platform::Canvas::Button& button, float side) {
    Node& node = button.GetNode();
    if (auto* face = node.GetComponent<Image>()) face->SetColor({1, 1, 1, 0});
    std::vector<Shadow*> effects;
    node.GetComponents(effects);
    for (Shadow* effect : effects) effect->SetEnabled(false);
    // This must run before the plate is added, or the plate would be hidden too. A second call on
    // the same button hides the earlier plate and adds another.
    for (size_t i = 0; i < node.ChildCount(); ++i) node.Child(i).SetActive(false);
    const float half = side / 2;
    // Both anchors sit at the centre, so the offsets alone set the size: side 92 gives -46 to 46,
    // whatever the button measures.
    Image& plate =
        UiFactory::Panel("BackPlate", node, {1, 1, 1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-half, -half}, {half, half});
    plate.SetSprite(BackPlateSprite());
    plate.GetNode().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    // The button's state tints have to land on the plate, since its old face is now transparent.
    button.SetTargetGraphic(&plate);
    return plate;
}

SpriteRef OrluneUi::BackPlateSprite() {
    return StyleKitPaint::SlicedSprite("OrluneBackPlate", 128, 0, [](IconCanvas& b) {
        const Vector2 c{64, 64};
        // Later layers cover earlier ones: soft shadow, ball, gold rings, then a faint highlight
        // at the upper left.
        StyleKitPaint::Glow(b, c, 63, {0.05f, 0.04f, 0.14f, 0.55f});
        StyleKitPaint::Ball(b, c, 58, {0.26f, 0.22f, 0.58f, 1}, {0.07f, 0.08f, 0.22f, 1});
        StyleKitPaint::Ring(b, c, 56, 4, {0.96f, 0.78f, 0.36f, 1});
        StyleKitPaint::Ring(b, c, 50.5f, 1.5f, {1, 0.93f, 0.7f, 0.35f});
        StyleKitPaint::Glow(b, {52, 86}, 30, {1, 1, 1, 0.16f});
        // The chevron: two round-capped strokes meeting at a point left of the middle, so it sits
        // optically centred.
        const Vector2 tip{49, 64}, upper{74, 89}, lower{74, 39};
        const float w = 6.5f;
        const Color ink{0.95f, 0.97f, 1, 1}, shade{0.8f, 0.86f, 0.98f, 1};
        const auto stroke = [&](Vector2 a, Vector2 z) {
            const Vector2 d{z.x - a.x, z.y - a.y};
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            // A normal of length w, so the stroke is 2w = 13 pixels wide. The length is a divisor,
            // so the two ends must differ; here both strokes run 25 by 25 pixels, about 35.4 long.
            const Vector2 n{-d.y / len * w, d.x / len * w};
            std::vector<Vector2> quad = {
                {a.x - n.x, a.y - n.y}, {z.x - n.x, z.y - n.y}, {z.x + n.x, z.y + n.y}, {a.x + n.x, a.y + n.y}};
            // Counter-clockwise whichever way the stroke runs.
            const float turn =
                (quad[1].x - quad[0].x) * (quad[2].y - quad[0].y) - (quad[1].y - quad[0].y) * (quad[2].x - quad[0].x);
            if (turn < 0) std::reverse(quad.begin(), quad.end());
            StyleKitPaint::Polygon(b, quad, ink, shade);
            // Discs of the same half width round off both ends, and the two strokes' discs at the
            // tip close the joint.
            StyleKitPaint::Disc(b, a, w, ink);
            StyleKitPaint::Disc(b, z, w, shade);
        };
        stroke(tip, upper);
        stroke(tip, lower);
    });
}

SpriteRef OrluneUi::GlossSprite() {
    // White, fading from the top edge down to nothing, with rounded upper corners.
    return StyleKitPaint::SlicedSprite("OrluneGloss", 64, 24, [](IconCanvas& buffer) {
        for (int32_t y = 0; y < buffer.Height(); ++y)
            for (int32_t x = 0; x < buffer.Width(); ++x) {
                const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // The box reaches from y = -32 to 64, which puts its rounded lower corners below
                // the canvas and leaves only the upper ones visible.
                const float d = StyleKitPaint::RoundedBoxDistance(p, {0, -32, 64, 96}, 22);
                // The distance is negative inside the box, so this softens the edge over one
                // pixel: 1 at d = -0.5, 0.5 on the edge, 0 at d = 0.5.
                const float coverage = Platform::Numbers::Clamp01(0.5f - d);
                const float fade = Platform::Numbers::SmoothStep(Platform::Numbers::Clamp01(p.y / 64.0f));
                buffer.Over(x, y, {1, 1, 1, 1}, coverage * fade);
            }
    });
}

} // namespace Pelloran::UI
