/*
 * Finds the fire pictures, the sword sprite and the additive material once per device generation
 * and hands them out. Each getter first runs EnsureRuzezireVfxAssets, which fills one static
 * record through Load; Store drops that record when the UI kit's generation changes, so the next
 * getter loads again. What Load did not find stays null, and the getter then answers with its
 * substitute.
 */
#include "visuals/effects/path_inferno_assets.h"

#include <string>

#include "platform/assets/asset_database.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "ui/kit/ui_kit.h"
#include "visuals/effects/combat_particle_system.h"

namespace Pelloran::Visuals {

namespace {

struct Kept {
    bool ruzezireVfxLoadAttempted = false;
    uint64_t generation = 0;
    RuzezireVfxAssets::Loaded assets;
};

Kept& Store() {
    static Kept kept;
    // A new graphics device: the old device's textures and material went with it.
    if (kept.generation != UI::UiKit::Generation()) {
        // This clears the attempt flag together with the assets, and that is what lets the next
        // getter load for the new device.
        kept = {};
        kept.generation = UI::UiKit::Generation();
    }
    return kept;
}

Platform::Canvas::SpriteRef WholeSprite(const Platform::Render::Texture2D& texture, Platform::Vector2 pivot,
                                        std::string name) {
    return Platform::Render::CreateSprite(
        texture, {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())}, pivot, 100.0f, {},
        std::move(name));
}

} // namespace

RuzezireVfxAssets::Loaded RuzezireVfxAssets::Load(Platform::Render::IGraphicsDevice& device,
                                                  const Platform::AssetDatabase& assets) {
    Loaded loaded;
    loaded.ruzezirePathFireTexture = device.LoadTexture(assets, FireTexturePath);
    // The second-choice texture is asked for only when the blade is missing. It becomes a sprite
    // further down, with its pivot at 0.08 of the height instead of 0.5.
    if (auto blade = device.LoadTexture(assets, ImpactSwordSpritePath))
        loaded.ruzezireImpactSwordSprite = WholeSprite(*blade, {0.5f, 0.5f}, "Ruzezire_ImpactBlade_V5");
    else
        loaded.secondChoiceTexture = device.LoadTexture(assets, ImpactSwordTexturePath);
    auto shader = device.FindShader(ShaderPath);
    // Without the shader the second-choice picture is not cut into a sprite either.
    if (!shader) return loaded;
    if (loaded.secondChoiceTexture)
        loaded.ruzezireImpactSwordSprite =
            WholeSprite(*loaded.secondChoiceTexture, {0.5f, 0.08f}, SecondChoiceSpriteName);
    loaded.ruzezireVfxMaterial = device.CreateMaterial(std::move(shader), MaterialName);
    loaded.ruzezireVfxMaterial->SetHidden(true);
    return loaded;
}

void RuzezireVfxAssets::EnsureRuzezireVfxAssets() {
    Kept& kept = Store();
    if (kept.ruzezireVfxLoadAttempted) return;
    // Set first, so a failed load is not tried again on this device.
    kept.ruzezireVfxLoadAttempted = true;
    // With no device the attempt still counts, so the getters keep to their substitutes until the
    // generation changes.
    if (Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device)
        kept.assets = Load(*device, Platform::AssetDatabase::Default());
}

bool RuzezireVfxAssets::LoadAttempted() { return Store().ruzezireVfxLoadAttempted; }

Platform::Canvas::TextureHandle RuzezireVfxAssets::GetRuzezirePathFireTexture() {
    EnsureRuzezireVfxAssets();
    const auto& texture = Store().assets.ruzezirePathFireTexture;
    return texture ? texture->Handle() : Platform::Canvas::TextureHandle{};
}

Platform::Canvas::MaterialHandle RuzezireVfxAssets::GetRuzezireVfxMaterial() {
    EnsureRuzezireVfxAssets();
    const auto& material = Store().assets.ruzezireVfxMaterial;
    return material ? material->Handle() : Platform::Canvas::MaterialHandle{};
}

Platform::Canvas::SpriteRef RuzezireVfxAssets::GetRuzezireImpactSwordSprite() {
    EnsureRuzezireVfxAssets();
    // The sprite is null when neither picture was found, and also when the blade is missing and
    // the shader with it.
    if (const auto& sprite = Store().assets.ruzezireImpactSwordSprite) return sprite;
    return CombatParticleSystem::GetSprite(ProjectileShape::Shard);
}

} // namespace Pelloran::Visuals
