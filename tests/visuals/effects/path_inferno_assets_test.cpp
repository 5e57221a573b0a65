// The shared fire assets: what one attempt takes from the asset root and the device, the second-choice
// sword and the shader that gates it, and the fallbacks where nothing is authored.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/asset_database.h"
#include "platform/render/graphics_device.h"
#include "platform/render/png_codec.h"
#include "tests/support/temp_folder.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/path_inferno_assets.h"

namespace Pelloran::Visuals {
namespace {

namespace Render = Platform::Render;

// The null device, with the additive fire shader when asked to have it.
class ShaderDevice final : public Render::IGraphicsDevice {
public:
    // Still reports itself as a null device, even with haveShader on, so the loader is tested
    // against a device that can find a shader but says it draws nothing.
    bool IsNullDevice() const override { return true; }
    std::shared_ptr<Render::Texture2D> CreateTexture(int32_t w, int32_t h, Render::TextureFormat f, std::string n,
                                                     Render::FilterMode m) override {
        return inner.CreateTexture(w, h, f, std::move(n), m);
    }
    const Render::Texture2D& WhiteTexture() override { return inner.WhiteTexture(); }
    std::shared_ptr<const Render::Shader> FindShader(std::string_view path) override {
        // Only the one fire shader path can ever be found, and only while haveShader is set. A
        // lookup under another path gives null, so a loader asking for the wrong name fails the
        // material checks.
        if (!haveShader || path != RuzezireVfxAssets::ShaderPath) return nullptr;
        return std::make_shared<Render::Shader>(std::string(path), Render::BlendMode::Additive, 0);
    }
    std::shared_ptr<Render::Material> CreateMaterial(std::shared_ptr<const Render::Shader> s, std::string n) override {
        return inner.CreateMaterial(std::move(s), std::move(n));
    }
    std::shared_ptr<Render::RenderTarget> CreateRenderTarget(int32_t w, int32_t h, std::string n) override {
        return inner.CreateRenderTarget(w, h, std::move(n));
    }
    void SetActiveRenderTarget(std::shared_ptr<Render::RenderTarget> t) override { inner.SetActiveRenderTarget(t); }
    std::shared_ptr<Render::RenderTarget> ActiveRenderTarget() const override { return inner.ActiveRenderTarget(); }
    void Blit(const Platform::Canvas::TextureHandle&, Render::RenderTarget&, Platform::Vector2,
              Platform::Vector2) override {}
    bool ReadPixels(const Render::RenderTarget& t, std::vector<Platform::Canvas::Color32>& out) override {
        return inner.ReadPixels(t, out);
    }

    // Does the real work for textures, materials and render targets. The wrapper changes only the
    // shader lookup and the blit, which is dropped.
    Render::NullGraphicsDevice inner;
    // Off by default, so a test that says nothing about the shader runs without it. It is read on
    // each lookup and may be switched between two loads of one test.
    bool haveShader = false;
};

// Each test gets its own temporary folder and device. Tests write pictures first and call Load
// afterwards.
class FireAssetsTest : public ::testing::Test {
protected:
    // Writes a flat RGBA picture, four bytes per pixel and every byte 200, where the loader looks
    // for the resource: the resource path under the root plus ".png". Parent folders are made
    // first because the encoder is handed a full file path. A failed write ends only this helper;
    // the test goes on with a recorded failure.
    void Picture(std::string_view resourcePath, int32_t w, int32_t h) {
        const auto file = root / (std::string(resourcePath) + ".png");
        std::filesystem::create_directories(file.parent_path());
        Render::PngImage png{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 200)};
        std::string error;
        ASSERT_TRUE(Render::PngCodec::EncodeFile(file, png, error)) << error;
    }
    // Builds a new asset database on every call, so a second Load in one test starts from the
    // folder as it is then. The database is gone when this returns, and the tests use the result
    // after that.
    RuzezireVfxAssets::Loaded Load() {
        Platform::AssetDatabase assets(root);
        return RuzezireVfxAssets::Load(device, assets);
    }

    // Must stay declared above root, whose initializer reads folder.Path(); members are
    // initialized in declaration order.
    Pelloran::Testing::TempFolder folder{"fire-assets"};
    // Missing until a test writes a picture into it.
    std::filesystem::path root = folder.Path() / "assets";
    ShaderDevice device;
};

TEST_F(FireAssetsTest, AnEmptyRootGivesNothingToDrawWith) {
    device.haveShader = true;
    const auto loaded = Load();
    EXPECT_EQ(loaded.ruzezirePathFireTexture, nullptr);
    EXPECT_EQ(loaded.ruzezireImpactSwordSprite, nullptr);
    ASSERT_NE(loaded.ruzezireVfxMaterial, nullptr) << "the material needs only the shader";
    EXPECT_EQ(loaded.ruzezireVfxMaterial->Name(), RuzezireVfxAssets::MaterialName);
    EXPECT_TRUE(loaded.ruzezireVfxMaterial->Hidden());
}

// The three pictures differ in size so a result can be traced to its file: width 8 can only be the
// fire, height 16 only the authored blade. The shader stays off, which shows that the sprite does
// not depend on it.
TEST_F(FireAssetsTest, TheAuthoredBladeIsTheSwordAndTheSecondChoiceIsNotLookedAt) {
    Picture(RuzezireVfxAssets::FireTexturePath, 8, 4);
    Picture(RuzezireVfxAssets::ImpactSwordSpritePath, 4, 16);
    Picture(RuzezireVfxAssets::ImpactSwordTexturePath, 2, 2);
    const auto loaded = Load();
    ASSERT_NE(loaded.ruzezirePathFireTexture, nullptr);
    EXPECT_EQ(loaded.ruzezirePathFireTexture->Width(), 8);
    ASSERT_NE(loaded.ruzezireImpactSwordSprite, nullptr) << "an authored sprite needs no shader";
    EXPECT_EQ(loaded.ruzezireImpactSwordSprite->rect.height, 16.0f);
    EXPECT_EQ(loaded.secondChoiceTexture, nullptr);
    EXPECT_EQ(loaded.ruzezireVfxMaterial, nullptr);
}

// Loads the same folder twice and changes only the shader in between, so the sword's appearance
// can be put down to the shader alone.
TEST_F(FireAssetsTest, TheSecondChoiceTextureBecomesASwordPivotedAtItsHiltOnlyWithTheShader) {
    Picture(RuzezireVfxAssets::ImpactSwordTexturePath, 10, 40);
    const auto without = Load();
    // The second-choice texture is loaded even when no sprite can be made from it.
    EXPECT_NE(without.secondChoiceTexture, nullptr);
    EXPECT_EQ(without.ruzezireImpactSwordSprite, nullptr);
    EXPECT_EQ(without.ruzezireVfxMaterial, nullptr);

    device.haveShader = true;
    const auto with = Load();
    ASSERT_NE(with.ruzezireImpactSwordSprite, nullptr);
    const Platform::Canvas::Sprite& sword = *with.ruzezireImpactSwordSprite;
    EXPECT_EQ(sword.name, RuzezireVfxAssets::SecondChoiceSpriteName);
    EXPECT_EQ(sword.pivot.x, 0.5f);
    // Measured as a share of the height: 0.08 of 40 pixels puts the pivot 3.2 pixels from the
    // edge.
    EXPECT_EQ(sword.pivot.y, 0.08f);
    EXPECT_EQ(sword.pixelsPerUnit, 100.0f);
    EXPECT_EQ(sword.rect.width, 10.0f);
    EXPECT_EQ(sword.rect.height, 40.0f);
    ASSERT_NE(with.ruzezireVfxMaterial, nullptr);
    EXPECT_EQ(with.ruzezireVfxMaterial->GetShader()->Name(), RuzezireVfxAssets::ShaderPath);
}

// Goes through the static getters instead of the fixture, so it uses the process-wide load and no
// temporary folder. LoadAttempted is asked after the first getter, and id 0 stands for having no
// texture or material of its own.
TEST(FireAssetFallbacks, WithoutAuthoredArtTheFireIsWhiteTheSwordIsTheShardAndTheMaterialIsTheDefault) {
    EXPECT_EQ(RuzezireVfxAssets::GetRuzezirePathFireTexture().id, 0u);
    EXPECT_TRUE(RuzezireVfxAssets::LoadAttempted());
    EXPECT_EQ(RuzezireVfxAssets::GetRuzezireVfxMaterial().id, 0u);
    EXPECT_EQ(RuzezireVfxAssets::GetRuzezireImpactSwordSprite(),
              CombatParticleSystem::GetSprite(ProjectileShape::Shard));
}

} // namespace
} // namespace Pelloran::Visuals
