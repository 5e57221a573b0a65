/*
 * Turns a resource path into a centred sprite covering the whole picture, and keeps the result in
 * a cache that lasts for one generation of the UI kit.
 */
#include "visuals/balls/ball_sprites.h"

#include <map>
#include <memory>
#include <string>

#include "platform/assets/asset_database.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Visuals {

Platform::Canvas::SpriteRef BallSprites::Find(std::string_view resourcePath) {
    // Holding the texture beside the sprite keeps it alive for as long as the entry stays cached.
    struct Entry {
        std::shared_ptr<Platform::Render::Texture2D> texture;
        Platform::Canvas::SpriteRef sprite;
    };
    static std::map<std::string, Entry, std::less<>> cache;
    static uint64_t generation = 0;
    if (resourcePath.empty() || !Platform::AssetDatabase::IsSafeResourcePath(resourcePath)) return nullptr;
    Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device;
    if (!device) return nullptr;
    // Sprites of an earlier generation are dropped before the lookup, so none of them can be
    // answered as a hit.
    if (generation != UI::UiKit::Generation()) {
        cache.clear();
        generation = UI::UiKit::Generation();
    }
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second.sprite;
    auto texture = device->LoadTexture(Platform::AssetDatabase::Default(), resourcePath);
    // A missing picture is looked up again next time: authored art may arrive while the game runs.
    if (!texture) return nullptr;
    // For "a/b" this gives "b". Without a slash rfind answers npos, and adding 1 wraps to 0, so
    // the whole path is the name.
    std::string name(resourcePath.substr(resourcePath.rfind('/') + 1));
    auto sprite = Platform::Render::CreateSprite(
        *texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, {0.5f, 0.5f},
        100.0f, {}, name);
    cache.emplace(std::string(resourcePath), Entry{texture, sprite});
    return sprite;
}

} // namespace Pelloran::Visuals
