/*
 * Supplies the shared art of the battle screens: it loads or paints textures, cuts sprites from
 * them and dresses canvas nodes with the result. The objects held here sit in one static cache,
 * which every accessor reaches through Cache(), so a change of kit generation empties it on the
 * next access. An accessor returns its cached entry if there is one, and otherwise makes it and
 * stores it only on success, so a failed load is tried again on a later call. The Apply methods
 * turn a null sprite into a flat colour. The plate, compass and pointer have painters that draw
 * them in code.
 */
#include "screens/battle/look/battlefield_presentation_theme.h"

#include <array>
#include <string>

#include "platform/assets/asset_database.h"
#include "platform/base/numbers.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {

namespace {

using Platform::Color;
using Platform::Vector2;

} // namespace

// Half the authored plate's size: a rimmed enamel plate over the grid's span, three rows between the row
// boundaries and five wells a row.
void BattlefieldPresentationTheme::PaintBoardPlate(UI::IconCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    // All art rows are scaled by this factor. On the 486 pixel canvas it is about 0.5, so the row
    // edge at 123 lies 61.6 below the top, at y 424.4.
    const float scale = h / BattlefieldPresentationTheme::BoardPlateHeight;
    const auto& edges = BattlefieldPresentationTheme::BoardPlateRows;
    // Rows are measured from the top of the plate; the canvas counts from the bottom.
    const auto y = [&](float fromTop) { return h - fromTop * scale; };
    // The same side margins as in CoopTileRect, which starts at 0.09 and spans 0.82 of the width.
    // Change them together.
    const float left = 0.09f * w, right = 0.91f * w;
    UI::PlateLook look;
    look.Face = Color::FromRgb24(0x0d2748);
    look.TopLight = Color::FromRgb24(0x214a78);
    look.BottomDim = Color::FromRgb24(0x081a33);
    look.Rim = Color::FromRgb24(0xd9a441);
    look.InnerLight = Color{1, 1, 1, 0.3f};
    look.Radius = 22;
    look.RimWidth = 5;
    look.Band = 30;
    // Because y is flipped, edges[3] gives the lower side and edges[0] the upper one. The plate
    // reaches 18 pixels past the grid on every side.
    UI::StyleKitPaint::Plate(canvas, {left - 18, y(edges[3]) - 18, right - left + 36, y(edges[0]) - y(edges[3]) + 36},
                             look);
    for (int32_t row = 0; row < 3; ++row) {
        const float top = y(edges[row]), bottom = y(edges[row + 1]);
        // Six gaps come off the width before it is split in five, and two off each row's height.
        // At 512 by 486, cw is about 76.8 and the first row's ch about 116.6. The gap is in canvas
        // pixels and does not scale.
        const float gap = 6, cw = (right - left - gap * 6) / 5, ch = top - bottom - gap * 2;
        for (int32_t column = 0; column < 5; ++column) {
            const Vector2 centre{left + gap + (cw + gap) * (static_cast<float>(column) + 0.5f), (top + bottom) / 2};
            const UI::IconShape well = UI::IconCanvas::Box(centre, {cw / 2, ch / 2}, 12);
            canvas.Fill(well, Color::FromRgb24(0x193a5e), Color::FromRgb24(0x0a1f3a), centre.y - ch / 2,
                        centre.y + ch / 2);
            canvas.Stroke(well, 2, Color::FromRgb24(0x5fa8d8, 0.75f));
        }
    }
}

namespace {

using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::SpriteRef;

// The textures are held beside the sprites cut from them because CreateSprite is handed only a
// reference, not the shared pointer.
struct ThemeCache {
    uint64_t generation = 0;
    std::shared_ptr<Platform::Render::Material> boardMaterial;
    std::shared_ptr<Platform::Render::Texture2D> backgroundTexture;
    SpriteRef background;
    std::shared_ptr<Platform::Render::Texture2D> boardTexture;
    SpriteRef tile;
    std::shared_ptr<Platform::Render::Texture2D> compass;
    std::shared_ptr<Platform::Render::Texture2D> pointer;
};

// Device resources belong to the device they were made on: a new kit generation starts afresh.
ThemeCache& Cache() {
    static ThemeCache cache;
    // The check runs on access, so old objects stay held after a generation change until someone
    // next asks for the cache.
    if (cache.generation != UI::UiKit::Generation()) {
        // This also sets generation back to 0, so the new stamp has to follow it. Otherwise the
        // next call could empty the cache again.
        cache = {};
        cache.generation = UI::UiKit::Generation();
    }
    return cache;
}

std::shared_ptr<Platform::Render::Texture2D> LoadTexture(std::string_view resourcePath) {
    Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device;
    // Null without a device. Callers treat that like missing art and cache nothing.
    if (!device) return nullptr;
    return device->LoadTexture(Platform::AssetDatabase::Default(), resourcePath);
}

// A bevelled brass piece with a dark bronze rim, the route's metal.
void Brass(UI::IconCanvas& c, const UI::IconShape& shape, float y0, float y1, float rim) {
    using Theme = BattlefieldPresentationTheme;
    c.Shadow(shape, {0, -rim}, rim * 1.4f, Platform::Color{0.02f, 0.03f, 0.08f, 0.5f});
    // Subtracting rim from the shape's value pushes its outline outwards. This dark fill must come
    // before the face, which then covers all but the edge.
    c.Fill([&](Platform::Vector2 p) { return shape(p) - rim; }, Platform::Color::FromBytes(58, 36, 22));
    c.Fill(shape, Theme::RouteBrass, Platform::Color::FromRgb24(0xa8733a), y0, y1);
    c.Bevel(shape, rim * 1.6f, 0.55f);
    // The gloss starts 55% of the way from y0 to y1: for a span of 25.6 to 230.4 that is 138.2.
    c.Gloss(shape, y0 + (y1 - y0) * 0.55f, y1, 0.3f);
}

// An arrow pointing to +x, with a notched tail, filling the whole 28 : 17 picture less a margin. It is
// light and cool inside a dark rim so that it reads on the brass route it lies on.
void PaintPointer(UI::IconCanvas& c) {
    using Theme = BattlefieldPresentationTheme;
    c.ClearTo(Platform::Color{1, 1, 1, 0});
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height()), m = h / 2;
    // All measures follow the canvas. At 280 by 170, pad is 20.4, the head starts at x 156.8 and
    // rim is 13.6. Keep pad larger than rim, or the widened dark outline would be cut off at the
    // picture's border.
    const float pad = h * 0.12f, neck = w * 0.56f, rim = h * 0.08f;
    // The points run round the arrow and mirror each other about m. The last one is the tail
    // notch, at x 48.4 on a 280 pixel canvas.
    const UI::IconShape arrow = UI::IconCanvas::Polygon({{pad, m - h * 0.18f},
                                                         {neck, m - h * 0.18f},
                                                         {neck, pad},
                                                         {w - pad, m},
                                                         {neck, h - pad},
                                                         {neck, m + h * 0.18f},
                                                         {pad, m + h * 0.18f},
                                                         {pad + w * 0.1f, m}},
                                                        3);
    c.Shadow(arrow, {0, -rim}, rim * 1.4f, Platform::Color{0.02f, 0.03f, 0.08f, 0.5f});
    c.Fill([&](Platform::Vector2 p) { return arrow(p) - rim; }, Platform::Color::FromBytes(20, 28, 44));
    c.Fill(arrow, Platform::Color::White(), Theme::Ice, pad, h - pad);
    c.Bevel(arrow, rim * 1.4f, 0.4f);
    // A smaller triangle inside the head, from x 168 to 231.6 at full size. It is drawn last so
    // that the bevelled face does not cover it.
    c.Fill(UI::IconCanvas::Polygon(
               {{neck + w * 0.04f, m - h * 0.16f}, {w - pad - w * 0.1f, m}, {neck + w * 0.04f, m + h * 0.16f}}, 1),
           Theme::Gold);
}

// A four-point compass star in a brass ring.
void PaintCompass(UI::IconCanvas& c) {
    using Theme = BattlefieldPresentationTheme;
    c.ClearTo(Platform::Color{1, 1, 1, 0});
    // Only the width is read, so the canvas has to be square for the star to sit in the middle.
    const float s = static_cast<float>(c.Width());
    const Platform::Vector2 o{s / 2, s / 2};
    Brass(c, UI::IconCanvas::Ring(o, s * 0.36f, s * 0.07f), s * 0.1f, s * 0.9f, s * 0.015f);
    // The short star is turned by 45 degrees and drawn before the long one, whose points therefore
    // lie on top.
    Brass(c, UI::IconCanvas::Star(o, s * 0.26f, s * 0.12f, 4, Platform::Numbers::Pi / 4), s * 0.3f, s * 0.7f,
          s * 0.012f);
    // The points reach 0.47 of the size and the rim adds 0.015, which stays just inside the half
    // width of 0.5.
    Brass(c, UI::IconCanvas::Star(o, s * 0.47f, s * 0.08f, 4, 0), s * 0.03f, s * 0.97f, s * 0.015f);
    c.Fill(UI::IconCanvas::Circle(o, s * 0.06f), Theme::Gold, Theme::Ice, o.y - s * 0.06f, o.y + s * 0.06f);
    c.Stroke(UI::IconCanvas::Circle(o, s * 0.06f), s * 0.012f, Platform::Color::FromBytes(58, 36, 22));
}

// Lower and upper edges of the heart's columns on a 7 by 7 grid, counted from below. Column 3
// spans 0 to 6: its low start is the tip, and its top, one below its neighbours' 7, is the dip
// between the lobes.
constexpr std::array<int, 7> HeartLow{3, 2, 1, 0, 1, 2, 3};
constexpr std::array<int, 7> HeartHigh{6, 7, 7, 6, 7, 7, 6};

} // namespace

// Callers share one material instance until the cache is emptied, so a property set through one of
// them shows for the others too.
std::shared_ptr<Platform::Render::Material> BattlefieldPresentationTheme::BoardMaterial() {
    ThemeCache& cache = Cache();
    if (cache.boardMaterial) return cache.boardMaterial;
    Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device;
    if (!device) return nullptr;
    auto shader = device->FindShader(BoardShaderResource);
    if (!shader) return nullptr;
    auto material = device->CreateMaterial(std::move(shader), std::string(BoardMaterialName));
    material->SetHidden(true);
    cache.boardMaterial = material;
    return material;
}

SpriteRef BattlefieldPresentationTheme::Background() {
    ThemeCache& cache = Cache();
    if (cache.background) return cache.background;
    auto texture = LoadTexture(BackgroundResource);
    if (!texture) return nullptr;
    cache.backgroundTexture = texture;
    cache.background = Platform::Render::CreateSprite(
        *texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, {0.5f, 0.5f},
        100.0f, {}, "OceanCrystalBackdrop");
    return cache.background;
}

void BattlefieldPresentationTheme::ApplyEnvironment(Image* image, const SpriteRef& fallback) {
    if (!image) return;
    SpriteRef sprite = Background();
    if (!sprite) sprite = fallback;
    image->SetSprite(sprite);
    // White leaves the sprite's own colours as they are. With neither sprite nor fallback, the
    // image is a flat Navy area.
    image->SetColor(sprite ? Platform::Color::White() : Navy);
    image->SetPreserveAspect(false);
    // The backdrop must not catch touches meant for the controls.
    image->SetRaycastTarget(false);
}

Platform::Rect BattlefieldPresentationTheme::CoopTileRect(float textureWidth, float textureHeight) {
    // The first cell of the top row, measured from below: 0.60865086 is (971 - 380) / 971 and
    // 0.2646756 is (380 - 123) / 971. A 512 by 486 texture gives x 46.1, y 295.8, width 84.0 and
    // height 128.6. If BoardPlateRows changes, these fractions must follow.
    return {0.09f * textureWidth, 0.60865086f * textureHeight, 0.82f * textureWidth / 5.0f, 0.2646756f * textureHeight};
}

SpriteRef BattlefieldPresentationTheme::CoopTile() {
    ThemeCache& cache = Cache();
    if (cache.tile) return cache.tile;
    // This loads the board file directly and does not go through BoardPlate, so the painted plate
    // never serves as a tile.
    auto texture = LoadTexture(BoardResource);
    if (!texture) return nullptr;
    cache.boardTexture = texture;
    cache.tile = Platform::Render::CreateSprite(
        *texture, CoopTileRect(static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
        {0.5f, 0.5f}, 100.0f, {}, "CoopBoardTile");
    return cache.tile;
}

void BattlefieldPresentationTheme::ApplyCoopTile(Image* image) {
    if (!image) return;
    image->SetType(Platform::Canvas::ImageType::Simple);
    SpriteRef tile = CoopTile();
    image->SetSprite(tile);
    // Without the board art a white cell would glare: the inset panel colour stands in.
    image->SetColor(tile ? Platform::Color::White() : Inset);
}

Node& BattlefieldPresentationTheme::RouteArt(Node& parent, bool compass) {
    // Each call adds another child, so calling twice on one parent stacks the art.
    Node& node = parent.CreateChild(compass ? "CompassRose" : "DirectionInlay");
    node.Transform().Stretch();
    auto& fitter = node.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    // The ratio matches the painted sizes, 280 by 170 or square, so the fitted art is not
    // distorted.
    fitter.SetAspectRatio(compass ? 1.0f : 28.0f / 17.0f);
    auto& raw = node.AddComponent<Platform::Canvas::RawImage>();
    raw.SetRaycastTarget(false);
    ThemeCache& cache = Cache();
    // A reference to the cache slot, so that the assignment below fills the cache itself and later
    // nodes share the texture.
    auto& texture = compass ? cache.compass : cache.pointer;
    if (!texture)
        texture = compass ? UI::KitTextures::Texture(CompassResource, CompassSize, CompassSize, PaintCompass)
                          : UI::KitTextures::Texture(PointerResource, PointerWidth, PointerHeight, PaintPointer);
    raw.SetTexture(texture->Handle());
    return node;
}

Platform::Rect BattlefieldPresentationTheme::HeartColumnAnchors(int column) {
    const float i = static_cast<float>(column);
    // The Rect carries two corners here: width and height hold x1 and y1, not sizes. Column 3
    // gives 3/7, 0, 4/7, 6/7. An index outside 0 to 6 makes at() throw std::out_of_range, a
    // negative one included, as it wraps to a huge size_t.
    return {i / 7.0f, static_cast<float>(HeartLow.at(static_cast<size_t>(column))) / 7.0f, (i + 1.0f) / 7.0f,
            static_cast<float>(HeartHigh.at(static_cast<size_t>(column))) / 7.0f};
}

// Adds seven children on each call and removes none, so call it once per heart.
void BattlefieldPresentationTheme::DrawHealthHeart(Node& heart) {
    for (int i = 0; i < 7; ++i) {
        const Platform::Rect a = HeartColumnAnchors(i);
        Node& pixel = heart.CreateChild("HeartPixel");
        pixel.Transform().Place({a.x, a.y}, {a.width, a.height});
        auto& image = pixel.AddComponent<Image>();
        image.SetColor(HeartPixelColor);
        image.SetRaycastTarget(false);
    }
}

void BattlefieldPresentationTheme::ResetCaches() {
    Cache() = {};
    // The emptied cache carries generation 0, and this second call stamps it with the current one.
    // Objects that others still hold by shared pointer live on.
    Cache();
}

std::shared_ptr<Platform::Render::Texture2D> BattlefieldPresentationTheme::BoardPlate() {
    // The plate is not kept in ThemeCache: each call with a device asks StyleKitPaint again.
    if (!UI::UiKit::Host().Device) return nullptr;
    // Half the authored size: the cuts are fractions, and the painting stays quick.
    return UI::StyleKitPaint::AuthoredOrPainted(BoardResource, BoardPlatePaintedWidth, BoardPlatePaintedHeight,
                                                PaintBoardPlate);
}

} // namespace Pelloran::Screens::Battle
