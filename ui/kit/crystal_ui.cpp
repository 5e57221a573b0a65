/*
 * Builds cards, buttons and backdrops whose look follows from a style number. The number picks a
 * face colour from the current theme palette, a rim and a sprite name, and the sprite is painted
 * by a callback handed to StyleKitPaint. Button builds on Card, Card on Surface, and Surface on
 * StyleSprite, so a change to the sprite reaches them all. Text colour is chosen apart from the
 * sprite, through InkOn, and must be kept readable on the matching face.
 */
#include "ui/kit/crystal_ui.h"

#include <algorithm>
#include <array>
#include <string>

#include "audio/service/game_audio_service.h"
#include "platform/base/hash.h"
#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "ui/kit/artwork_uv_cover.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

constexpr int StyleCount = 3;

// The rim of each style: ice on the plain card, lavender on the violet one, cream on the gold one.
constexpr std::array<Color, StyleCount> Rims{
    {{0.62f, 0.8f, 1, 0.8f}, {0.86f, 0.74f, 1, 0.9f}, {1, 0.95f, 0.72f, 0.95f}}};

// Expects a style from 0 to 2, because it indexes Rims without a check; StyleSprite clamps before
// it gets here.
void PaintCard(IconCanvas& buffer, int style) {
    const Color face = CrystalUi::StyleColor(style);
    PlateLook look;
    look.Face = face;
    look.TopLight = StyleKitPaint::Lighten(face, style == 2 ? 0.28f : 0.2f);
    look.BottomDim = StyleKitPaint::Darken(face, 0.34f);
    look.Rim = Rims[static_cast<size_t>(style)];
    look.InnerLight = {1, 1, 1, 0.45f};
    look.Radius = 18;
    look.RimWidth = 2.5f;
    // A deep top light and a short lip at the foot, so the lower half of a low card reads as its colour.
    look.Band = 28;
    look.BottomBand = 9;
    const float n = static_cast<float>(CrystalUi::SpriteSize);
    StyleKitPaint::Plate(buffer, {0.5f, 0.5f, n - 1, n - 1}, look);
    // A cut facet across the upper-left corner and a glint at the upper-right one: corners are never
    // stretched, so they stay crisp on any card.
    Color facet{1, 1, 1, 0.1f};
    // With a side of 96 the facet spans x 4 to 30 and y 66 to 92, inside the 34-pixel slice corner
    // (x below 34, y above 62). The sparkle, centred at (81, 83), has to stay within the opposite
    // corner in the same way, so a larger shape or a smaller SpriteBorder needs these numbers
    // checked again.
    StyleKitPaint::Polygon(buffer, {{4, n - 30}, {30, n - 4}, {18, n - 4}, {4, n - 18}}, facet, facet);
    StyleKitPaint::Sparkle(buffer, {n - 15, n - 13}, 8, {1, 1, 1, 0.85f});
}

} // namespace

Color CrystalUi::StyleColor(int style) {
    const UIPaletteTokens& palette = KitTheme::Palette();
    if (style == 2) return palette.LegendaryGold;
    if (style == 1) return palette.RoyalPurple;
    return palette.Surface;
}

// Gold is tested first, then violet. An accent of (1, 0.8, 0.2) gives 2 and (0.6, 0.3, 0.9) gives
// 1. The 1.12 factor asks for red clearly above green, so white and pale greys, where the two are
// equal, fall through to plain, as does a blue like (0.3, 0.5, 0.9).
int CrystalUi::Style(Color accent) {
    if (accent.r > 0.65f && accent.g > 0.45f && accent.b < 0.5f) return 2;
    if (accent.b > 0.55f && accent.r > 0.45f && accent.r > 1.12f * accent.g) return 1;
    return 0;
}

SpriteRef CrystalUi::StyleSprite(int style) {
    static constexpr std::array<const char*, StyleCount> names{"CrystalPassSurface_Plain", "CrystalPassSurface_Violet",
                                                               "CrystalPassSurface_Gold"};
    // Clamping keeps both the name lookup and the painter's Rims lookup in range: -1 becomes the
    // plain card and 7 the gold one.
    const int index = std::clamp(style, 0, StyleCount - 1);
    // The index is captured by value, so the painter does not depend on this call's locals. Each
    // style needs its own name, as the name is what tells the three sprites apart.
    return StyleKitPaint::SlicedSprite(names[static_cast<size_t>(index)], SpriteSize, SpriteBorder,
                                       [index](IconCanvas& buffer) { PaintCard(buffer, index); });
}

RawImage& CrystalUi::Background(Node& root, std::string name, std::string_view resource) {
    Node& node = UiFactory::Rect(std::move(name), root, {0, 0}, {1, 1});
    node.SetAsFirstSibling();
    RawImage& image = node.AddComponent<RawImage>();
    image.SetRaycastTarget(false);
    const auto texture = StyleKitPaint::AuthoredOrPainted(resource, 270, 480, [](IconCanvas& buffer) {
        const UIPaletteTokens& palette = KitTheme::Palette();
        const float w = static_cast<float>(buffer.Width()), h = static_cast<float>(buffer.Height());
        for (int32_t y = 0; y < buffer.Height(); ++y)
            for (int32_t x = 0; x < buffer.Width(); ++x) {
                // Runs from 0 in the first row to 479/480 in the last, so the blend starts at the
                // palette's dark blue and ends just short of the full violet.
                const float t = static_cast<float>(y) / h;
                Color c = StyleKitPaint::Mix(palette.DarkCosmicBlue, {0.22f, 0.13f, 0.45f, 1},
                                             Platform::Numbers::SmoothStep(t));
                c.a = 1;
                buffer.Over(x, y, c, 1);
            }
        StyleKitPaint::Glow(buffer, {w * 0.5f, h * 0.72f}, w * 0.8f, {0.55f, 0.42f, 0.95f, 0.35f});
        StyleKitPaint::Glow(buffer, {w * 0.2f, h * 0.18f}, w * 0.5f, {0.2f, 0.55f, 0.9f, 0.22f});
        // A scatter of stars from a fixed hash, the same on every run.
        for (uint32_t k = 0; k < 70; ++k) {
            // One hash supplies three values: the last three decimal digits place x, the next
            // three place y, and two bits from bit 20 up pick one of four sizes. For a hash of
            // 1234567890 that is x = 0.89w, y = 0.567h and size 1.25, drawn as a glow of radius
            // 2.75.
            const uint32_t hx = Platform::Hash::Fnv1a32("star" + std::to_string(k));
            const float x = static_cast<float>(hx % 1000) / 1000 * w,
                        y = static_cast<float>((hx / 1000) % 1000) / 1000 * h;
            const float size = 0.8f + static_cast<float>((hx >> 20) % 4) * 0.45f;
            StyleKitPaint::Glow(buffer, {x, y}, size * 2.2f, {1, 1, 1, 0.75f});
        }
    });
    image.SetTexture(texture->Handle());
    // The aspect ratio is taken from the texture actually obtained, since an authored picture need
    // not share the painted one's 270 by 480 (0.5625). The lower bound of 1 keeps a zero height
    // from dividing by zero.
    image.GetNode().AddComponent<ArtworkUvCover>().Initialize(
        {0, 0, 1, 1}, static_cast<float>(texture->Width()) / static_cast<float>(std::max(1, texture->Height())));
    return image;
}

Color CrystalUi::Ink() { return KitTheme::Palette().PrimaryText; }

Color CrystalUi::MutedInk() { return KitTheme::Palette().MutedText; }

Color CrystalUi::InkOn(int style) { return style == 2 ? KitTheme::Palette().DarkCosmicBlue : Ink(); }

void CrystalUi::Surface(Image& image, int style) {
    image.SetSprite(StyleSprite(style));
    image.SetType(ImageType::Sliced);
    image.SetPixelsPerUnitMultiplier(1.0f);
    image.SetColor(Color::White());
}

Image& CrystalUi::Card(std::string name, Node& parent, Vector2 anchorMin, Vector2 anchorMax, int style) {
    Image& image = UiFactory::Panel(std::move(name), parent, {1, 1, 1, 1}, anchorMin, anchorMax);
    Surface(image, style);
    Shadow& shadow = image.GetNode().AddComponent<Shadow>();
    shadow.SetEffectColor(KitTheme::Palette().Shadow);
    shadow.SetEffectDistance(ShadowDistance);
    return image;
}

void CrystalUi::OpaqueStates(Platform::Canvas::Button& button) {
    ColorBlock colors = button.Colors();
    // The disabled colour is white as well, so these colours do not dim a button that is not
    // interactable; a caller wanting a disabled look has to show it some other way.
    colors.normalColor = colors.highlightedColor = colors.pressedColor = colors.selectedColor = colors.disabledColor =
        Color::White();
    button.SetColors(colors);
    button.SetTransition(Selectable::Transition::None);
    if (Graphic* target = button.TargetGraphic()) target->SetColor(Color::White());
    UiButtonFeedback::Attach(button.GetNode());
}

Platform::Canvas::Button& CrystalUi::Button(std::string name, Node& parent, std::string_view title, Vector2 anchorMin,
                                            Vector2 anchorMax, std::function<void()> action, int style,
                                            float textSize) {
    Image& image = Card(std::move(name), parent, anchorMin, anchorMax, style);
    auto& button = image.GetNode().AddComponent<Platform::Canvas::Button>();
    // Has to come before OpaqueStates, which resets the colour of the button's target graphic and
    // skips that step when there is none.
    button.SetTargetGraphic(&image);
    OpaqueStates(button);
    // The node name "Label" is what CrystalUi::Label searches for, so the two must change
    // together.
    Text& label = UiFactory::Text("Label", image.GetNode(), title, textSize, InkOn(style), TextAnchor::MiddleCenter,
                                  {0.035f, 0.03f}, {0.965f, 0.97f});
    UiFactory::InsetCaption(label, textSize);
    // The lower bound never exceeds the requested size: 32 may shrink to 20, while 14 stays at 14.
    label.SetBestFit(true, static_cast<int32_t>(std::min(textSize, 20.0f)), static_cast<int32_t>(textSize));
    label.SetVerticalOverflow(VerticalWrapMode::Truncate);
    button.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        // An empty action is allowed; the click then only makes its sound.
        if (action) action();
    });
    return button;
}

// Meant for buttons made by Button: the child and its Text are dereferenced unchecked, so any
// other button must have a child named "Label" that carries a Text.
Text& CrystalUi::Label(Platform::Canvas::Button& button) {
    return *button.GetNode().FindChild("Label")->GetComponent<Text>();
}

} // namespace Pelloran::UI
