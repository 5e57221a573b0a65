#include "ui/kit/ui_factory.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/graphics_device.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

using namespace Platform::Ui;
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
    image.SetPreserveAspect(true);
    return node;
}

Outline& UiFactory::AddOutline(Graphic& graphic, Color color, Vector2 distance) {
    Outline& outline = graphic.GetNode().GetOrAddComponent<Outline>();
    outline.SetEffectColor(color);
    outline.SetEffectDistance(distance);
    return outline;
}

Platform::Ui::Text& UiFactory::Text(std::string name, Node& parent, std::string_view value, float size, Color color,
                                    TextAnchor alignment, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                                    Vector2 offsetMax) {
    Node& node = Rect(std::move(name), parent, anchorMin, anchorMax, offsetMin, offsetMax);
    auto& text = node.AddComponent<Platform::Ui::Text>();
    text.SetFont(size > 23 ? GameTypography::BoldFont() : GameTypography::BodyFont());
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    text.SetLineSpacing(1.04f);
    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text.SetRaycastTarget(false);
    text.SetText(value);
    VexmoorText::Attach(text);
    return text;
}

Platform::Ui::Text& UiFactory::DisplayText(std::string name, Node& parent, std::string_view value, float size,
                                           Color color, TextAnchor alignment, Vector2 anchorMin, Vector2 anchorMax,
                                           Vector2 offsetMin, Vector2 offsetMax) {
    const TypographyRole role = DisplayRole(name, size);
    Platform::Ui::Text& text =
        Text(std::move(name), parent, value, size, color, alignment, anchorMin, anchorMax, offsetMin, offsetMax);
    GameTypography::Apply(text, role);
    return text;
}

TypographyRole UiFactory::DisplayRole(std::string_view name, float size) {
    if (name.ends_with("Title") || size >= 40) return TypographyRole::DisplayTitle;
    if (size > 23) return TypographyRole::EmphasizedLabel;
    return TypographyRole::Body;
}

FontHandle UiFactory::Font() { return {0, "Fonts/GenSenRounded2TW-M"}; }

SpriteRef UiFactory::CircleSprite() {
    struct Cache {
        uint64_t generation = 0;
        std::unique_ptr<Platform::Render::NullGraphicsDevice> fallback;
        std::shared_ptr<Platform::Render::Texture2D> texture;
        SpriteRef sprite;
    };
    static Cache cache;
    Platform::Render::IGraphicsDevice* device = UiKit::Host().Device;
    if (!device) {
        if (!cache.fallback) cache.fallback = std::make_unique<Platform::Render::NullGraphicsDevice>();
        device = cache.fallback.get();
    }
    if (cache.sprite && cache.generation == UiKit::Generation()) return cache.sprite;
    constexpr int32_t n = CircleSpriteSize;
    auto texture = device->CreateTexture(n, n, Platform::Render::TextureFormat::RGBA32, "Circle",
                                         Platform::Render::FilterMode::Bilinear);
    // White everywhere so the edge blends toward the image colour; alpha covers the disc with a one-pixel
    // soft edge.
    const float r = n * 0.5f;
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            texture->SetPixel(x, y, {255, 255, 255, ToByte(coverage)});
        }
    }
    texture->Apply(true);
    cache.generation = UiKit::Generation();
    cache.texture = texture;
    cache.sprite = MakeSprite("Circle", texture->Handle());
    return cache.sprite;
}

} // namespace Pelloran::UI
