/*
 * Builds interface nodes in layers: Rect creates and places a child, the image and text builders
 * add a component to it, and the panel, button, card and badge builders combine those. What comes
 * back is a reference into the new subtree, so a caller can restyle it afterwards. Buttons get
 * their press animation from UiButtonFeedback and a click listener that plays the UI sound before
 * the action. The circle sprite is painted in code and cached between calls.
 */
#include "ui/kit/ui_factory.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

Node& UiFactory::Rect(std::string name, Node& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                      Vector2 offsetMax) {
    Node& node = parent.CreateChild(std::move(name));
    node.Transform().Place(anchorMin, anchorMax, offsetMin, offsetMax);
    return node;
}

Node& UiFactory::CirclePanel(std::string name, Node& parent, Color color, Vector2 anchorMin, Vector2 anchorMax,
                             Vector2 offsetMin, Vector2 offsetMax) {
    Node& node = Rect(std::move(name), parent, anchorMin, anchorMax, offsetMin, offsetMax);
    Image& image = node.AddComponent<Image>();
    image.SetColor(color);
    image.SetSprite(CircleSprite());
    // Keeps the disc round when the anchors give a rectangle that is not square.
    image.SetPreserveAspect(true);
    return node;
}

Outline& UiFactory::AddOutline(Graphic& graphic, Color color, Vector2 distance) {
    // A graphic keeps one outline, so calling this on a FramedPanel replaces the pale rim's colour
    // and distance instead of stacking a second outline.
    Outline& outline = graphic.GetNode().GetOrAddComponent<Outline>();
    outline.SetEffectColor(color);
    outline.SetEffectDistance(distance);
    return outline;
}

Platform::Canvas::Text& UiFactory::Text(std::string name, Node& parent, std::string_view value, float size, Color color,
                                        TextAnchor alignment, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                                        Vector2 offsetMax) {
    Node& node = Rect(std::move(name), parent, anchorMin, anchorMax, offsetMin, offsetMax);
    auto& text = node.AddComponent<Platform::Canvas::Text>();
    // The limit is exclusive: size 23 still takes the body font, 24 the bold one.
    text.SetFont(size > 23 ? GameTypography::BoldFont() : GameTypography::BodyFont());
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    text.SetLineSpacing(1.04f);
    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    // Lets the pointer reach the graphic behind the text; otherwise a caption would take the hits
    // meant for its button's image.
    text.SetRaycastTarget(false);
    text.SetText(value);
    // Every text made here starts as translatable. Builders whose value must appear as written
    // call VexmoorText::Literal on the result, as NumericCornerRankBadge does.
    VexmoorText::Attach(text);
    return text;
}

Platform::Canvas::Text& UiFactory::DisplayText(std::string name, Node& parent, std::string_view value, float size,
                                               Color color, TextAnchor alignment, Vector2 anchorMin, Vector2 anchorMax,
                                               Vector2 offsetMin, Vector2 offsetMax) {
    // The role has to be worked out before the next statement moves the name away.
    const TypographyRole role = DisplayRole(name, size);
    Platform::Canvas::Text& text =
        Text(std::move(name), parent, value, size, color, alignment, anchorMin, anchorMax, offsetMin, offsetMax);
    // Applied after Text has chosen a font by size, so the role has the last word on the
    // typography.
    GameTypography::Apply(text, role);
    return text;
}

TypographyRole UiFactory::DisplayRole(std::string_view name, float size) {
    // The name wins over the size: "PageTitle" at 18 is a display title, while "Label" at 30 falls
    // through to the emphasised label and at 20 to body text.
    if (name.ends_with("Title") || size >= 40) return TypographyRole::DisplayTitle;
    if (size > 23) return TypographyRole::EmphasizedLabel;
    return TypographyRole::Body;
}

Image& UiFactory::Panel(std::string name, Node& parent, Color color, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 offsetMin, Vector2 offsetMax) {
    Node& node = Rect(std::move(name), parent, anchorMin, anchorMax, offsetMin, offsetMax);
    Image& image = node.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Image& UiFactory::FramedPanel(std::string name, Node& parent, Color fill, Color /*border*/, Vector2 anchorMin,
                              Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax,
                              UiSurfaceStyle /*surfaceStyle*/) {
    Image& image = Panel(std::move(name), parent, fill, anchorMin, anchorMax, offsetMin, offsetMax);
    // Both surfaces are the rounded card until the crystal card art exists.
    UnitCollectionVisualAssets::ApplyRounded(image);
    Shadow& shadow = image.GetNode().AddComponent<Shadow>();
    shadow.SetEffectColor(FrameShadow);
    shadow.SetEffectDistance(FrameShadowDistance);
    // The shadow component is present even when off, so a caller that later makes a clear panel
    // visible can enable it. A fill alpha of exactly 0.05 leaves it off.
    shadow.SetEnabled(fill.a > 0.05f);
    AddOutline(image, FrameOutline, FrameOutlineDistance);
    return image;
}

namespace {

// All states white, no tint: the surface itself is the look; the press shows as the feedback's scale.
void OpaqueStates(Platform::Canvas::Button& button, Graphic& target) {
    // White is the neutral tint, so the target graphic keeps its own colour in each state, the
    // disabled one included. With the transition set to None as well, a disabled button does not
    // change its look by itself.
    ColorBlock colors;
    colors.normalColor = colors.highlightedColor = colors.pressedColor = colors.selectedColor =
        colors.disabledColor = {1, 1, 1, 1};
    button.SetColors(colors);
    button.SetTransition(Selectable::Transition::None);
    button.SetTargetGraphic(&target);
    UiButtonFeedback::Attach(button.GetNode());
}

// Shared by the button builders so that their clicks sound alike. The sound comes first, which
// means it is requested even if the action goes on to tear down the screen. An empty action is
// allowed and leaves a button that only makes the sound.
void ClickThen(Platform::Canvas::Button& button, std::function<void()> action) {
    button.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
}

} // namespace

Platform::Canvas::Button& UiFactory::FlatButton(std::string name, Node& parent, std::string_view label,
                                                Color background, Color border, std::function<void()> action,
                                                Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                                                Vector2 offsetMax, float fontSize, UiSurfaceStyle surfaceStyle,
                                                std::optional<Color> labelColor) {
    Image& image = FramedPanel(std::move(name), parent, background, border, anchorMin, anchorMax, offsetMin, offsetMax,
                               surfaceStyle);
    auto& button = image.GetNode().AddComponent<Platform::Canvas::Button>();
    // Must follow the creation of the button component, since it sets that component's colours and
    // target and attaches the feedback to the same node, making the whole panel scale with its
    // caption.
    OpaqueStates(button, image);
    // The anchors already leave a margin of 3.5% of the width at each side; InsetCaption adds a
    // fixed margin that grows with the font and matters most on narrow buttons.
    InsetCaption(Text("Label", image.GetNode(), label, fontSize, labelColor.value_or(Color{1, 1, 1, 1}),
                      TextAnchor::MiddleCenter, {0.035f, 0.03f}, {0.965f, 0.97f}),
                 fontSize);
    ClickThen(button, std::move(action));
    return button;
}

Platform::Canvas::Text& UiFactory::InsetCaption(Platform::Canvas::Text& caption, float fontSize) {
    auto& t = caption.Transform();
    const float inset = CaptionInset(fontSize);
    // Taking the larger left offset and the smaller right one means the caption can only be
    // tightened, so a wider inset set earlier survives. At font size 30 the inset is 10.5: offsets
    // of 0 and 0 become 10.5 and -10.5, while a left offset of 16 stays 16. The vertical offsets
    // are kept.
    t.SetOffsetMin({std::max(t.OffsetMin().x, inset), t.OffsetMin().y});
    t.SetOffsetMax({std::min(t.OffsetMax().x, -inset), t.OffsetMax().y});
    return caption;
}

Platform::Canvas::Button& UiFactory::RoyalButton(std::string name, Node& parent, std::string_view label,
                                                 Color background, Color border, std::function<void()> action,
                                                 Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                                                 Vector2 offsetMax, float fontSize, UiSurfaceStyle surfaceStyle,
                                                 std::optional<Color> labelColor) {
    Platform::Canvas::Button& button =
        FlatButton(std::move(name), parent, label, background, border, std::move(action), anchorMin, anchorMax,
                   offsetMin, offsetMax, fontSize, surfaceStyle, labelColor);
    if (surfaceStyle != UiSurfaceStyle::CommercialRounded) {
        Image& shine = Panel("TopShine", button.GetNode(), {1, 0.93f, 0.58f, 0.16f}, {0.04f, 0.62f}, {0.96f, 0.92f});
        // The shine covers the upper part of the button and would otherwise catch the pointer
        // there.
        shine.SetRaycastTarget(false);
        UnitCollectionVisualAssets::ApplyRounded(shine);
        // The first sibling is drawn first, which puts the shine above the button's surface but
        // behind the "Label" that FlatButton has already added.
        shine.GetNode().SetSiblingIndex(0);
    }
    return button;
}

Image& UiFactory::RoyalCard(std::string name, Node& parent, Color fill, Color accent, Vector2 anchorMin,
                            Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax, UiSurfaceStyle surfaceStyle) {
    // The rounded style has no inner parts, so code that looks for "InnerFrame" or "TopShine" must
    // expect to find neither on such a card.
    if (surfaceStyle == UiSurfaceStyle::CommercialRounded)
        return FramedPanel(std::move(name), parent, fill, accent, anchorMin, anchorMax, offsetMin, offsetMax,
                           surfaceStyle);
    // In the framed style the outer panel takes a fixed dark colour and the caller's fill goes to
    // the inner frame. Recolouring the returned image therefore changes the rim around the card,
    // not its face.
    Image& card = FramedPanel(std::move(name), parent, {0.055f, 0.085f, 0.18f, 0.98f}, accent, anchorMin, anchorMax,
                              offsetMin, offsetMax, surfaceStyle);
    Image& inner = FramedPanel("InnerFrame", card.GetNode(), fill, accent, {0.018f, 0.018f}, {0.982f, 0.982f}, {}, {},
                               surfaceStyle);
    Image& shine = Panel("TopShine", card.GetNode(), {1, 0.93f, 0.58f, 0.12f}, {0.035f, 0.9f}, {0.965f, 0.968f});
    for (Image* part : {&inner, &shine}) {
        part->SetRaycastTarget(false);
        // A layout group placed on the card would otherwise arrange these decorations among the
        // card's content and override their anchors.
        part->GetNode().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    }
    return card;
}

Node& UiFactory::DiamondBadge(std::string name, Node& parent, std::string_view label, Color fill, Color border,
                              Vector2 anchorMin, Vector2 anchorMax, float fontSize) {
    Node& badge = Rect(std::move(name), parent, anchorMin, anchorMax);
    // Both anchors sit at the centre with no offsets, so the square has no size of its own; the
    // fitter below supplies it.
    Node& square = Rect("Diamond", badge, {0.5f, 0.5f}, {0.5f, 0.5f});
    auto& fit = square.AddComponent<AspectRatioFitter>();
    fit.SetAspectRatio(1);
    // In a box of 100 by 60 the square fits at 60. Scaled by 0.7071 its side is about 42.4, and
    // turned its diagonal is 60 again, so the corners just reach the box's shorter extent.
    fit.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    // A square fitted in the box and turned 45 degrees touches the box's sides at 1/sqrt(2) of its side.
    square.Transform().SetLocalScale({0.7071f, 0.7071f, 1});
    square.Transform().SetRotation(45);
    Image& face = square.AddComponent<Image>();
    face.SetColor(fill);
    AddOutline(face, border, {2, -2});
    // The label hangs on the badge, not on the square, so it is neither turned nor shrunk with it.
    Text("Label", badge, label, fontSize, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    return badge;
}

Platform::Canvas::Button& UiFactory::Button(std::string name, Node& parent, std::string_view label,
                                            std::function<void()> action, Color color, Vector2 anchorMin,
                                            Vector2 anchorMax) {
    Image& image = Panel(std::move(name), parent, color, anchorMin, anchorMax);
    UnitCollectionVisualAssets::ApplyRounded(image);
    auto& button = image.GetNode().AddComponent<Platform::Canvas::Button>();
    // Unlike FlatButton, this leaves the button's own state colours and transition as they are, so
    // state changes can still tint the image. It also has no frame shadow or outline and does not
    // inset its caption.
    button.SetTargetGraphic(&image);
    UiButtonFeedback::Attach(image.GetNode());
    Text("Label", image.GetNode(), label, 30, KitTheme::Palette().PrimaryText, TextAnchor::MiddleCenter, {0.04f, 0.04f},
         {0.96f, 0.96f});
    ClickThen(button, std::move(action));
    return button;
}

Node& UiFactory::NumericCornerRankBadge(std::string name, Node& parent, int32_t rank, Color border, float fontSize) {
    Node& badge = CirclePanel(std::move(name), parent, {0.05f, 0.06f, 0.13f, 0.94f}, {0, 0.7f}, {0.3f, 1});
    AddOutline(*badge.GetComponent<Image>(), border, {2, -2});
    // Ranks outside the range show the nearest valid one: 0 reads "1" and 9 reads "7".
    Platform::Canvas::Text& label = Text("Label", badge, std::to_string(std::clamp(rank, 1, 7)), fontSize, {1, 1, 1, 1},
                                         TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    // Marks the digits as text to show as they are, not as a source text for translation.
    VexmoorText::Literal(label);
    VexmoorText::OutlineCaption(label);
    return badge;
}

UIThemeDefinition& UiFactory::SharedTheme() { return KitTheme::Shared(); }

FontHandle UiFactory::Font() { return {0, "Fonts/GenSenRounded2TW-M"}; }

SpriteRef UiFactory::CircleSprite() {
    // One cache serves all callers, so the sprite is shared and a change made to it would show on
    // every circle.
    static PaintedSprite cache;
    return cache.Get(
        [](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            constexpr int32_t n = CircleSpriteSize;
            texture = device.CreateTexture(n, n, Platform::Render::TextureFormat::RGBA32, "Circle",
                                           Platform::Render::FilterMode::Bilinear);
            // White everywhere so the edge blends toward the image colour; alpha covers the disc with a one-pixel
            // soft edge.
            const float r = n * 0.5f;
            for (int32_t y = 0; y < n; ++y) {
                for (int32_t x = 0; x < n; ++x) {
                    const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
                    // Distance is measured from pixel centres, and what remains to the radius
                    // becomes the alpha. With n = 128 and r = 64, pixel (0, 64) lies about 63.5
                    // from the centre and gets about 0.5; pixel (64, 64) clamps to 1 and the
                    // corner (0, 0), about 89.8 away, to 0.
                    const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                    texture->SetPixel(x, y, {255, 255, 255, ToByte(coverage)});
                }
            }
            texture->Apply(true);
            // Works on a copy of the made sprite so that the radius can be set before it is handed
            // out.
            auto sprite = std::make_shared<Platform::Canvas::Sprite>(*MakeSprite("Circle", texture->Handle()));
            sprite->roundedRadius = r;
            return Platform::Canvas::SpriteRef(sprite);
        });
}

} // namespace Pelloran::UI
