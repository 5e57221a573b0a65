#pragma once

#include <memory>
#include <string_view>

#include "platform/canvas/handles.h"

namespace Pelloran::Platform {
class AssetDatabase;
}
namespace Pelloran::Platform::Render {
class IGraphicsDevice;
class Material;
class Texture2D;
} // namespace Pelloran::Platform::Render

namespace Pelloran::Visuals {

// The authored fire pictures and the shared additive material of the burning path and the fire swords.
// They are looked for once per graphics device: a picture that is missing then stays missing, and each
// user draws its fallback (plain white, the painted shard, the default material).
struct RuzezireVfxAssets {
    static constexpr std::string_view FireTexturePath = "VFX/PremiumCombat/Ruzezire_FireBody_V6";
    static constexpr std::string_view ImpactSwordSpritePath = "VFX/PremiumCombat/Ruzezire_ImpactBlade_V5";
    static constexpr std::string_view ImpactSwordTexturePath = "VFX/Ruzezire/Ruzezire_ImpactSword_V2";
    static constexpr std::string_view ShaderPath = "VFX/Ruzezire/RuzezireBrightnessAdditive";
    static constexpr const char* SecondChoiceSpriteName = "RuzezireImpactSwordV2Sprite";
    static constexpr const char* MaterialName = "RuzezireVfxSharedMaterial";

    // What one attempt found.
    struct Loaded {
        std::shared_ptr<Platform::Render::Texture2D> ruzezirePathFireTexture;
        std::shared_ptr<Platform::Render::Texture2D> secondChoiceTexture;
        Platform::Canvas::SpriteRef ruzezireImpactSwordSprite;
        std::shared_ptr<Platform::Render::Material> ruzezireVfxMaterial;
    };
    // One attempt against a device and an asset root, in the order the fallbacks need.
    static Loaded Load(Platform::Render::IGraphicsDevice& device, const Platform::AssetDatabase& assets);

    // Runs the attempt for the current graphics device unless it already ran.
    static void EnsureRuzezireVfxAssets();
    static bool LoadAttempted();
    // The fire texture, or the plain white texture (id 0) when it is missing.
    static Platform::Canvas::TextureHandle GetRuzezirePathFireTexture();
    // The shared material, or the default material (id 0) when the shader is missing.
    static Platform::Canvas::MaterialHandle GetRuzezireVfxMaterial();
    // The authored sword, or the painted shard sprite when there is none.
    static Platform::Canvas::SpriteRef GetRuzezireImpactSwordSprite();
};

} // namespace Pelloran::Visuals
