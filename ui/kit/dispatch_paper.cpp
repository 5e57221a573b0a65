#include "ui/kit/dispatch_paper.h"

#include <cmath>

#include "ui/kit/icon_canvas.h"
#include "ui/kit/style_kit_paint.h"

namespace Pelloran::UI {

namespace {

// Without the authored dispatch paper, a parchment of the same proportions (0.84) is painted: a warm
// sheet lit at its heart, with a gold double frame and glints at the corners.
void PaintPaper(IconCanvas& b) {
    const float w = static_cast<float>(b.Width()), h = static_cast<float>(b.Height());
    PlateLook sheet;
    sheet.Face = {0.953f, 0.914f, 0.835f, 1};
    sheet.TopLight = {0.985f, 0.958f, 0.9f, 1};
    sheet.BottomDim = {0.86f, 0.79f, 0.66f, 1};
    sheet.Rim = {0.72f, 0.5f, 0.2f, 1};
    sheet.InnerLight = {1, 1, 1, 0.6f};
    sheet.Radius = 26;
    sheet.RimWidth = 5;
    sheet.Band = 90;
    StyleKitPaint::Plate(b, {2, 2, w - 4, h - 4}, sheet);
    StyleKitPaint::Glow(b, {w / 2, h * 0.62f}, w * 0.55f, {1, 0.99f, 0.94f, 0.55f});
    for (int32_t y = 0; y < b.Height(); ++y)
        for (int32_t x = 0; x < b.Width(); ++x) {
            const Platform::Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = StyleKitPaint::RoundedBoxDistance(p, {18, 18, w - 36, h - 36}, 16);
            if (std::abs(d) < 1.2f) b.Over(x, y, {0.8f, 0.6f, 0.26f, 1}, 0.85f * (1.2f - std::abs(d)));
        }
    for (const Platform::Vector2 corner : {Platform::Vector2{30, 30}, Platform::Vector2{w - 30, 30},
                                           Platform::Vector2{30, h - 30}, Platform::Vector2{w - 30, h - 30}})
        StyleKitPaint::Sparkle(b, corner, 13, {0.78f, 0.55f, 0.2f, 0.95f});
}

} // namespace

std::shared_ptr<Platform::Render::Texture2D> DispatchPaper::Texture() {
    return StyleKitPaint::AuthoredOrPainted(Resource, Width, Height, PaintPaper);
}

} // namespace Pelloran::UI
