/*
 * Chooses a badge's foreground and edge colours from how bright the ball is at its centre. Resolve
 * looks in a cache keyed by record, then in the authored table under a key made of picture name,
 * scale and offset, and last samples the picture on the graphics device. These routes end in
 * ForColor, so a palette is one of two fixed pairs. What Resolve finds stays cached until
 * Invalidate drops that record.
 */
#include "visuals/balls/ball_star_contrast.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/base/number_format.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/ball_sprites.h"
#include "visuals/balls/ball_visual_view.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;

namespace {

constexpr Color Ink{0.025f, 0.035f, 0.07f, 1.0f};

// Keyed by the record's identity: two records with equal content are told apart.
std::map<const Core::Units::BallVisualDefinition*, BallStarContrast::Palette>& Cache() {
    static std::map<const Core::Units::BallVisualDefinition*, BallStarContrast::Palette> cache;
    return cache;
}

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Reads in binary, so line ends arrive as they are in the file; ParseAuthored strips the carriage
// returns. A file that cannot be opened gives an empty text and hence an empty table.
std::string ReadAuthoredText() {
    const Platform::AssetDatabase& db = Platform::AssetDatabase::Default();
    if (!Platform::AssetDatabase::IsSafeResourcePath(BallStarContrast::AuthoredResource)) return {};
    std::ifstream in(db.Root() / (std::string(BallStarContrast::AuthoredResource) + ".txt"), std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Pure blue has luminance 0.0722 and gets white on ink; pure red has 0.2126 and gets ink on white.
// Alpha plays no part.
BallStarContrast::Palette BallStarContrast::ForColor(Color c) {
    const float l = 0.2126f * ToLinear(c.r) + 0.7152f * ToLinear(c.g) + 0.0722f * ToLinear(c.b);
    if (l < 0.179f) return {Color::White(), Ink};
    return {Ink, Color::White()};
}

Vector2 BallStarContrast::CentreOffset(const Core::Units::BallVisualDefinition& visual) {
    Vector2 o = visual.BodyOffset();
    if (!visual.FrameSprite().empty()) o = o + BallVisualView::SharedFramedBodyAlignmentOffsetNormalized();
    return o;
}

// Builds "name/scale/x/y". The match with the authored table is exact, so a change to the number
// format, the order or the offset rule makes its entries miss.
std::string BallStarContrast::BodyKey(std::string_view spriteName, const Core::Units::BallVisualDefinition& visual) {
    using Platform::NumberFormat::Format;
    const Vector2 o = CentreOffset(visual);
    std::string key(spriteName);
    key += '/';
    key += Format(visual.BodyScale(), "F5");
    key += '/';
    key += Format(o.x, "F5");
    key += '/';
    key += Format(o.y, "F5");
    return key;
}

std::string BallStarContrast::BodyKey(const Platform::Canvas::Sprite& sprite,
                                      const Core::Units::BallVisualDefinition& visual) {
    return BodyKey(sprite.name, visual);
}

std::map<std::string, BallStarContrast::Palette, std::less<>> BallStarContrast::ParseAuthored(std::string_view text) {
    std::map<std::string, Palette, std::less<>> table;
    size_t start = 0;
    // The last line needs no line break: its end is the text's size, the next start lies one past
    // that, and the loop stops. An empty text gives one empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() <= 2 || line[1] != ' ' || (line[0] != 'W' && line[0] != 'D')) continue;
        std::string_view key = line.substr(2);
        while (!key.empty() && key.back() == '\r') key.remove_suffix(1);
        // The letter names the ink, not the ball: W passes black to ForColor and gets white ink, D
        // passes white and gets dark. A key given twice keeps its last line.
        table.insert_or_assign(std::string(key), ForColor(line[0] == 'W' ? Color::Black() : Color::White()));
    }
    return table;
}

const std::map<std::string, BallStarContrast::Palette, std::less<>>& BallStarContrast::Authored() {
    // Read once per process, at the first call; later changes to the file are not seen.
    static const auto table = ParseAuthored(ReadAuthoredText());
    return table;
}

size_t BallStarContrast::CachedVisualCount() { return Cache().size(); }

// Needed whenever a record's look changes, because Resolve trusts the pointer alone and would go
// on answering the earlier palette.
void BallStarContrast::Invalidate(const Core::Units::BallVisualDefinition* visual) {
    if (visual) Cache().erase(visual);
}

// Clear pixels add nothing: an opaque red pixel beside a fully clear blue one averages to pure
// red. The weight test also keeps the division away from zero.
Color BallStarContrast::WeightedCentre(const Platform::Canvas::Color32* pixels, size_t count, Color fallback) {
    float r = 0, g = 0, b = 0, a = 0, weight = 0;
    for (size_t i = 0; i < count; ++i) {
        const float pa = pixels[i].a / 255.0f;
        r += pixels[i].r / 255.0f * pa;
        g += pixels[i].g / 255.0f * pa;
        b += pixels[i].b / 255.0f * pa;
        a += pa * pa;
        weight += pa;
    }
    if (weight > 0.01f) return {r / weight, g / weight, b / weight, a / weight};
    return fallback;
}

BallStarContrast::Palette BallStarContrast::Sample(const Platform::Canvas::Sprite* sprite,
                                                   const Core::Units::BallVisualDefinition& visual) {
    Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device;
    if (!sprite || sprite->texture.id == 0 || !device || device->IsNullDevice())
        return ForColor(visual.FallbackBodyColor());
    const float b = std::max(visual.BodyScale(), 0.1f);
    const Vector2 o = CentreOffset(visual);
    // The sampled window is 0.36 of the ball wide, measured in the sprite's own units. At scale 1
    // without offset it spans 0.32 to 0.68 of the picture; at scale 2 it spans 0.41 to 0.59. The
    // lower bound on b keeps this division finite.
    const float m = 0.36f / b;
    const Platform::Rect rt = sprite->rect;
    const float w = static_cast<float>(sprite->texture.width), h = static_cast<float>(sprite->texture.height);
    const Vector2 scale{m * rt.width / w, m * rt.height / h};
    // The body's shift is subtracted, so the window stays at the ball's centre: at scale 2, a
    // shift of 0.1 moves its start from 0.41 to 0.36. Adding rt.x and dividing by w turns this
    // into texture coordinates, also for a sprite that fills just part of its texture.
    const Vector2 offset{(rt.x + rt.width * (0.5f - o.x / b - m / 2)) / w,
                         (rt.y + rt.height * (0.5f - o.y / b - m / 2)) / h};

    auto previous = device->ActiveRenderTarget();
    Color centre = visual.FallbackBodyColor();
    {
        auto target = device->CreateRenderTarget(8, 8, "BallStarContrastSample");
        std::vector<Platform::Canvas::Color32> pixels;
        if (target) {
            device->Blit(sprite->texture, *target, scale, offset);
            // Without read-back the ball keeps its fallback colour.
            if (device->ReadPixels(*target, pixels) && pixels.size() == 64)
                centre = WeightedCentre(pixels.data(), pixels.size(), visual.FallbackBodyColor());
        }
        // Puts the caller's render target back while the temporary one still exists; that one is
        // released at the end of this block.
        device->SetActiveRenderTarget(previous);
    }
    return ForColor(centre);
}

BallStarContrast::Palette BallStarContrast::Resolve(const Core::Units::BallVisualDefinition* visual) {
    if (!visual) return ForColor(Color::White());
    auto& cache = Cache();
    if (auto it = cache.find(visual); it != cache.end()) return it->second;
    // Any mode other than Composite is judged by its body picture.
    const std::string& picture = visual->SourceMode() == Core::Units::BallVisualSourceMode::Composite
                                     ? visual->CompositeSprite()
                                     : visual->BodySprite();
    Palette palette;
    if (picture.empty()) {
        palette = ForColor(visual->FallbackBodyColor());
    } else {
        Platform::Canvas::SpriteRef sprite = BallSprites::Find(picture);
        // Sprites are named by the last part of their resource path.
        const std::string key = BodyKey(std::string_view(picture).substr(picture.rfind('/') + 1), *visual);
        const auto& authored = Authored();
        if (auto it = authored.find(key); it != authored.end())
            palette = it->second;
        else
            palette = Sample(sprite.get(), *visual);
    }
    cache[visual] = palette;
    return palette;
}

} // namespace Pelloran::Visuals
