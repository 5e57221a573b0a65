#include "ui/kit/lobby_chrome.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using namespace Platform::Ui;

namespace {

constexpr float Half = LobbyChrome::SymbolSize / 2.0f;

uint8_t Coverage(float inside) { return static_cast<uint8_t>(std::clamp(inside, 0.0f, 1.0f) * 255.0f); }

// Distance from (x, y) to the segment a-b, all in symbol pixels.
float ToSegment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

uint8_t Disc(int32_t x, int32_t y) { return Coverage(Half - 2 - std::hypot(x + 0.5f - Half, y + 0.5f - Half)); }

// Two crossed blades with their guards.
uint8_t Swords(int32_t x, int32_t y) {
    const float px = x + 0.5f, py = y + 0.5f;
    float inside = 0;
    inside = std::max(inside, 3.5f - ToSegment(px, py, 10, 10, 54, 54));
    inside = std::max(inside, 3.5f - ToSegment(px, py, 54, 10, 10, 54));
    inside = std::max(inside, 3.0f - ToSegment(px, py, 12, 22, 22, 12));
    inside = std::max(inside, 3.0f - ToSegment(px, py, 42, 12, 52, 22));
    return Coverage(inside);
}

// Two hero cards fanned over each other, drawn as frames.
uint8_t Collection(int32_t x, int32_t y) {
    const auto frame = [](float px, float py, float left, float bottom, float right, float top) {
        const bool in = px >= left && px <= right && py >= bottom && py <= top;
        const float edge = std::min({px - left, right - px, py - bottom, top - py});
        return in && edge < 4.0f ? 1.0f : 0.0f;
    };
    const float px = x + 0.5f, py = y + 0.5f;
    const float front = frame(px, py, 8, 6, 38, 48);
    const float back = px > 38 || py > 48 ? frame(px, py, 24, 16, 56, 58) : 0.0f;
    return Coverage(std::max(front, back));
}

} // namespace

SpriteRef LobbyChrome::Symbol(LobbyIcon kind) {
    static PaintedSprite swords, collection, disc;
    const auto paint = [](const char* name, uint8_t (*alpha)(int32_t, int32_t)) {
        return [name, alpha](Platform::Render::IGraphicsDevice& device,
                             std::shared_ptr<Platform::Render::Texture2D>& texture) {
            return PaintedSprite::WhiteMask(device, texture, SymbolSize, name, name, 100.0f, alpha);
        };
    };
    switch (kind) {
    case LobbyIcon::Swords: return swords.Get(paint("LobbyIconSwords", Swords));
    case LobbyIcon::Collection: return collection.Get(paint("LobbyIconCollection", Collection));
    default: return disc.Get(paint("LobbyIconDisc", Disc));
    }
}

Image& LobbyChrome::Icon(Node& parent, LobbyIcon kind, Platform::Vector2 anchorMin, Platform::Vector2 anchorMax) {
    Image& image = UiFactory::Panel("Icon", parent, Platform::Color::White(), anchorMin, anchorMax);
    image.SetSprite(Symbol(kind));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

} // namespace Pelloran::UI
