/*
 * Hands textures and render targets on to the wrapped NullGraphicsDevice, but answers for shaders,
 * materials and the active target itself. A test puts shader paths into `supported`, then runs the
 * code that asks FindShader and builds materials from the answer. Blit does nothing and ReadPixels
 * fails, so results are read from the returned objects and the public fields.
 */
#pragma once

// A graphics device that draws nothing but knows the shaders a test names, so material code can be tested
// on both sides of shader support without a display.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/graphics_device.h"

namespace Pelloran::Visuals::Testing {

class ShaderDevice final : public Platform::Render::IGraphicsDevice {
public:
    // False even though `inner` is a null device, so callers that branch on this take the path for
    // a working one.
    bool IsNullDevice() const override { return false; }
    std::shared_ptr<Platform::Render::Texture2D> CreateTexture(int32_t w, int32_t h, Platform::Render::TextureFormat f,
                                                               std::string n, Platform::Render::FilterMode m) override {
        return inner.CreateTexture(w, h, f, std::move(n), m);
    }
    const Platform::Render::Texture2D& WhiteTexture() override { return inner.WhiteTexture(); }
    std::shared_ptr<const Platform::Render::Shader> FindShader(std::string_view path) override {
        // Logged before the support check: refused paths are listed too, and a path asked for
        // twice appears twice.
        lookups.emplace_back(path);
        if (!supported.contains(std::string(path))) return nullptr;
        // A new object on each call, so two lookups of one path give different pointers.
        return std::make_shared<Platform::Render::Shader>(std::string(path), Platform::Render::BlendMode::Additive, 1u);
    }
    std::shared_ptr<Platform::Render::Material> CreateMaterial(std::shared_ptr<const Platform::Render::Shader> s,
                                                               std::string n) override {
        // Ids count up from 500 and are not reused, so the second material is 501.
        auto material = std::make_shared<Platform::Render::Material>(nextId++, std::move(s), std::move(n));
        // Made visible here, so a test sees the caller hide it.
        material->SetHidden(false);
        return material;
    }
    std::shared_ptr<Platform::Render::RenderTarget> CreateRenderTarget(int32_t w, int32_t h, std::string n) override {
        return inner.CreateRenderTarget(w, h, std::move(n));
    }
    void SetActiveRenderTarget(std::shared_ptr<Platform::Render::RenderTarget> t) override { active = std::move(t); }
    std::shared_ptr<Platform::Render::RenderTarget> ActiveRenderTarget() const override { return active; }
    void Blit(const Platform::Canvas::TextureHandle&, Platform::Render::RenderTarget&, Platform::Vector2,
              Platform::Vector2) override {}
    bool ReadPixels(const Platform::Render::RenderTarget&, std::vector<Platform::Canvas::Color32>&) override {
        return false;
    }

    std::set<std::string> supported;
    std::vector<std::string> lookups;
    uint32_t nextId = 500;
    Platform::Render::NullGraphicsDevice inner;
    std::shared_ptr<Platform::Render::RenderTarget> active;
};

} // namespace Pelloran::Visuals::Testing
