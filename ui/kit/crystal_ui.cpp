#include "ui/kit/crystal_ui.h"

#include <algorithm>
#include <array>
#include <memory>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/ui_math.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Ui;

namespace {

constexpr int StyleCount = 3;

SpriteRef StyleSprite(int style) {
    static std::array<PaintedSprite, StyleCount> cache;
    const int index = std::clamp(style, 0, StyleCount - 1);
    return cache[static_cast<size_t>(index)].Get(
        [index](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            constexpr int32_t n = 8;
            texture = device.CreateTexture(n, n, Platform::Render::TextureFormat::RGBA32, "CrystalCard",
                                           Platform::Render::FilterMode::Bilinear);
            const Color32 fill = ToColor32(CrystalUi::StyleColor(index));
            for (int32_t y = 0; y < n; ++y)
                for (int32_t x = 0; x < n; ++x) texture->SetPixel(x, y, fill);
            texture->Apply(true);
            return MakeSprite("CrystalCard", texture->Handle(), {2, 2, 2, 2});
        });
}

} // namespace

Color CrystalUi::StyleColor(int style) {
    const UIPaletteTokens& palette = KitTheme::Palette();
    if (style == 2) return palette.LegendaryGold;
    if (style == 1) return palette.CrystalCyan;
    return palette.Surface;
}

Color CrystalUi::Ink() { return KitTheme::Palette().PrimaryText; }

Color CrystalUi::MutedInk() { return KitTheme::Palette().MutedText; }

void CrystalUi::Surface(Image& image, int style) {
    image.SetSprite(StyleSprite(style));
    image.SetType(ImageType::Sliced);
    image.SetColor(Color::White());
}

Image& CrystalUi::Card(std::string name, Node& parent, Vector2 anchorMin, Vector2 anchorMax, int style) {
    Image& image = UiFactory::Panel(std::move(name), parent, {1, 1, 1, 1}, anchorMin, anchorMax);
    Surface(image, style);
    return image;
}

void CrystalUi::OpaqueStates(Platform::Ui::Button& button) {
    ColorBlock colors = button.Colors();
    colors.normalColor = colors.highlightedColor = colors.pressedColor = colors.selectedColor = colors.disabledColor =
        Color::White();
    button.SetColors(colors);
    button.SetTransition(Selectable::Transition::None);
    if (Graphic* target = button.TargetGraphic()) target->SetColor(Color::White());
    UiButtonFeedback::Attach(button.GetNode());
}

Platform::Ui::Button& CrystalUi::Button(std::string name, Node& parent, std::string_view title, Vector2 anchorMin,
                                        Vector2 anchorMax, std::function<void()> action, int style, float textSize) {
    Image& image = Card(std::move(name), parent, anchorMin, anchorMax, style);
    auto& button = image.GetNode().AddComponent<Platform::Ui::Button>();
    button.SetTargetGraphic(&image);
    OpaqueStates(button);
    Text& label = UiFactory::Text("Label", image.GetNode(), title, textSize, Ink(), TextAnchor::MiddleCenter,
                                  {0.035f, 0.03f}, {0.965f, 0.97f});
    label.SetBestFit(true, 12, static_cast<int32_t>(textSize));
    label.SetVerticalOverflow(VerticalWrapMode::Truncate);
    button.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
    return button;
}

Text& CrystalUi::Label(Platform::Ui::Button& button) {
    return *button.GetNode().FindChild("Label")->GetComponent<Text>();
}

} // namespace Pelloran::UI
