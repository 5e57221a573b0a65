#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Platform::Render {

// An offscreen colour buffer (8-bit RGBA) with a stencil, drawable into and readable back. Its colour
// can be drawn on the canvas through Handle() (a raw image).
class RenderTarget {
public:
    RenderTarget(uint32_t id, int32_t width, int32_t height, std::string name)
        : id_(id), width_(width), height_(height), name_(std::move(name)) {}
    virtual ~RenderTarget() = default;
    uint32_t Id() const { return id_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    const std::string& Name() const { return name_; }
    Canvas::TextureHandle Handle() const { return {id_, width_, height_, name_}; }

private:
    uint32_t id_;
    int32_t width_;
    int32_t height_;
    std::string name_;
};

// What screens and effects ask of the graphics device: run-time textures, shaders and materials,
// render targets with read-back. The OpenGL renderer is one; the null device stands in headless.
class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    // True when nothing is drawn (tests, headless runs): callers take their fallbacks.
    virtual bool IsNullDevice() const = 0;

    virtual std::shared_ptr<Texture2D> CreateTexture(int32_t width, int32_t height, TextureFormat format,
                                                     std::string name, FilterMode filter = FilterMode::Bilinear) = 0;
    // The plain white texture (canvas texture id 0 draws it as well).
    virtual const Texture2D& WhiteTexture() = 0;

    // A shader by resource path: the built-in "UI/Default" and "UI/SdfText", or an authored asset
    // ("$type" "Shader", see gl_renderer.h). None when it is missing or this device cannot build it;
    // nothing is remembered of a failure, so a later call tries again.
    virtual std::shared_ptr<const Shader> FindShader(std::string_view resourcePath) = 0;
    // A new material on the shader (throws ArgumentNullError for a null shader).
    virtual std::shared_ptr<Material> CreateMaterial(std::shared_ptr<const Shader> shader, std::string name) = 0;

    virtual std::shared_ptr<RenderTarget> CreateRenderTarget(int32_t width, int32_t height, std::string name) = 0;
    // Where the next Render draws: a target, or null for the screen.
    virtual void SetActiveRenderTarget(std::shared_ptr<RenderTarget> target) = 0;
    virtual std::shared_ptr<RenderTarget> ActiveRenderTarget() const = 0;
    // Fills the whole target with the source texture window (uv offset, uv scale), as a blit.
    virtual void Blit(const Canvas::TextureHandle& source, RenderTarget& target, Vector2 scale, Vector2 offset) = 0;
    // The target's pixels, rows bottom first; false when they cannot be read.
    virtual bool ReadPixels(const RenderTarget& target, std::vector<Canvas::Color32>& pixels) = 0;

    // A texture from a PNG file; none (with a warning) when missing or unreadable.
    std::shared_ptr<Texture2D> LoadPng(const std::filesystem::path& file, FilterMode filter = FilterMode::Bilinear);
    // A PNG by resource path ("VFX/PremiumCombat/Ruzezire_FireBody_V6" is <root>/VFX/.../V6.png), named by
    // its last part. The texture stays readable.
    std::shared_ptr<Texture2D> LoadTexture(const AssetDatabase& assets, std::string_view resourcePath,
                                           FilterMode filter = FilterMode::Bilinear);
    // A new readable texture with the target's pixels.
    std::shared_ptr<Texture2D> ReadPixelsToTexture(const RenderTarget& target, std::string name);
};

// Draws nothing: textures keep their pixels in memory, no shader exists, targets read back empty.
class NullGraphicsDevice final : public IGraphicsDevice {
public:
    NullGraphicsDevice();
    bool IsNullDevice() const override { return true; }
    std::shared_ptr<Texture2D> CreateTexture(int32_t width, int32_t height, TextureFormat format, std::string name,
                                             FilterMode filter = FilterMode::Bilinear) override;
    const Texture2D& WhiteTexture() override { return *white_; }
    std::shared_ptr<const Shader> FindShader(std::string_view) override { return nullptr; }
    std::shared_ptr<Material> CreateMaterial(std::shared_ptr<const Shader> shader, std::string name) override;
    std::shared_ptr<RenderTarget> CreateRenderTarget(int32_t width, int32_t height, std::string name) override;
    void SetActiveRenderTarget(std::shared_ptr<RenderTarget> target) override { active_ = std::move(target); }
    std::shared_ptr<RenderTarget> ActiveRenderTarget() const override { return active_; }
    void Blit(const Canvas::TextureHandle&, RenderTarget&, Vector2, Vector2) override {}
    bool ReadPixels(const RenderTarget& target, std::vector<Canvas::Color32>& pixels) override;

private:
    uint32_t nextId_ = 1;
    std::shared_ptr<Texture2D> white_;
    std::shared_ptr<RenderTarget> active_;
};

} // namespace Pelloran::Platform::Render
