#include "screens/battle/look/battlefield_presentation_theme.h"

#include <array>
#include <string>

#include "platform/assets/asset_database.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {

namespace {

using Platform::Ui::Image;
using Platform::Ui::Node;
using Platform::Ui::SpriteRef;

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
    if (cache.generation != UiKit::Generation()) {
        cache = {};
        cache.generation = UiKit::Generation();
    }
    return cache;
}

std::shared_ptr<Platform::Render::Texture2D> LoadTexture(std::string_view resourcePath) {
    Platform::Render::IGraphicsDevice* device = UiKit::Host().Device;
    if (!device) return nullptr;
    return device->LoadTexture(Platform::AssetDatabase::Default(), resourcePath);
}

constexpr std::array<int, 7> HeartLow{3, 2, 1, 0, 1, 2, 3};
constexpr std::array<int, 7> HeartHigh{6, 7, 7, 6, 7, 7, 6};

} // namespace

std::shared_ptr<Platform::Render::Material> BattlefieldPresentationTheme::BoardMaterial() {
    ThemeCache& cache = Cache();
    if (cache.boardMaterial) return cache.boardMaterial;
    Platform::Render::IGraphicsDevice* device = UiKit::Host().Device;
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
    image->SetColor(sprite ? Platform::Color::White() : Navy);
    image->SetPreserveAspect(false);
    image->SetRaycastTarget(false);
}

Platform::Rect BattlefieldPresentationTheme::CoopTileRect(float textureWidth, float textureHeight) {
    return {0.09f * textureWidth, 0.60865086f * textureHeight, 0.82f * textureWidth / 5.0f, 0.2646756f * textureHeight};
}

SpriteRef BattlefieldPresentationTheme::CoopTile() {
    ThemeCache& cache = Cache();
    if (cache.tile) return cache.tile;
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
    image->SetType(Platform::Ui::ImageType::Simple);
    SpriteRef tile = CoopTile();
    image->SetSprite(tile);
    // Without the board art a white cell would glare: the inset panel colour stands in.
    image->SetColor(tile ? Platform::Color::White() : Inset);
}

Node& BattlefieldPresentationTheme::RouteArt(Node& parent, bool compass) {
    Node& node = parent.CreateChild(compass ? "CompassRose" : "DirectionInlay");
    node.Transform().Stretch();
    auto& fitter = node.AddComponent<Platform::Ui::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Ui::AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(compass ? 1.0f : 28.0f / 17.0f);
    auto& raw = node.AddComponent<Platform::Ui::RawImage>();
    raw.SetRaycastTarget(false);
    ThemeCache& cache = Cache();
    auto& texture = compass ? cache.compass : cache.pointer;
    if (!texture) texture = LoadTexture(compass ? CompassResource : PointerResource);
    if (texture) raw.SetTexture(texture->Handle());
    return node;
}

Platform::Rect BattlefieldPresentationTheme::HeartColumnAnchors(int column) {
    const float i = static_cast<float>(column);
    return {i / 7.0f, static_cast<float>(HeartLow.at(static_cast<size_t>(column))) / 7.0f, (i + 1.0f) / 7.0f,
            static_cast<float>(HeartHigh.at(static_cast<size_t>(column))) / 7.0f};
}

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
    Cache();
}

} // namespace Pelloran::UI
