/*
 * Gives collection cards their shared look: a rounded white sprite painted in code, and texts
 * without shadows. ApplyRounded hands out the cached sprite from RoundedSprite, so the pixels
 * aren't painted again for each card.
 */
#include "ui/kit/unit_collection_visual_assets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_typography.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;

void UnitCollectionVisualAssets::ApplyRounded(Image& image) {
    image.SetSprite(RoundedSprite());
    image.SetType(ImageType::Sliced);
    image.SetPixelsPerUnitMultiplier(1.0f);
}

void UnitCollectionVisualAssets::DisableTextEffects(Node& root) {
    std::vector<Text*> texts;
    root.GetComponentsInChildren(texts, true);
    std::vector<Shadow*> effects;
    for (const Text* text : texts) {
        // The buffer is shared by all texts, so it is emptied before it takes the next one's
        // effects.
        effects.clear();
        text->GetNode().GetComponents(effects); // outlines are shadows too
        for (Shadow* effect : effects) effect->SetEnabled(false);
    }
}

FontHandle UnitCollectionVisualAssets::LevelFont() { return GameTypography::BoldFont(); }

SpriteRef UnitCollectionVisualAssets::RoundedSprite() {
    static PaintedSprite cache;
    return cache.Get(
        [](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            constexpr int32_t n = RoundedSpriteSize;
            constexpr float r = RoundedRadius;
            texture = device.CreateTexture(n, n, Platform::Render::TextureFormat::RGBA32, "RoundedCard",
                                           Platform::Render::FilterMode::Bilinear);
            for (int32_t y = 0; y < n; ++y) {
                for (int32_t x = 0; x < n; ++x) {
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    // Distance outside the rounded rectangle, via the nearest corner centre.
                    const float cx = std::clamp(px, r, n - r), cy = std::clamp(py, r, n - r);
                    // Inside the straight edges the nearest point is level with the pixel, so d is
                    // the plain distance to that side's inset line. For pixel (6, 6) the centre is
                    // 6.5 and the corner centre 22: d is about 21.92 and coverage 0.58, a soft
                    // edge pixel. Pixel (0, 0) has d of about 30.4 and is fully clear.
                    const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
                    const float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
                    texture->SetPixel(x, y, {255, 255, 255, ToByte(coverage)});
                }
            }
            texture->Apply(true);
            // The made sprite is copied so that its rounding fields can be set. Borders of 22 on
            // each side leave a middle of 64 - 44 = 20 pixels to stretch, which keeps the corners'
            // shape.
            auto sprite = std::make_shared<Sprite>(*MakeSprite("RoundedCard", texture->Handle(), {r, r, r, r}, 100.0f));
            sprite->roundedRadius = r;
            sprite->roundedEdge = 0.5f;
            return SpriteRef(sprite);
        });
}

} // namespace Pelloran::UI
