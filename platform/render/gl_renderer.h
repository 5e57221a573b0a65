#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/color.h"
#include "platform/canvas/draw_list.h"
#include "platform/render/graphics_device.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Platform::Render {

// What one Render call did.
struct RenderStats {
    int32_t commands = 0;  // draw-list entries
    int32_t drawCalls = 0; // GL draws issued
    int32_t vertices = 0;
    int32_t triangles = 0;
    int32_t shapes = 0;        // shapes drawn per pixel on a quad each, in place of their triangles
    int64_t uploadedBytes = 0; // vertex and index bytes sent to the driver
    bool skipped = false;      // nothing had changed: the target kept its last picture
};

// Draws the canvas's draw list with OpenGL ES 3: meshes are transformed on the CPU into one vertex
// buffer, kept between frames, of which only the changed parts are uploaded, and drawn in batches of
// equal texture, material, clip and stencil state. A command joins the earliest batch of its state
// that nothing drawn after it overlaps, so the order of every overlapping pair is kept and the
// pixels are those of drawing the list in order. With the default material, a mesh's shapes
// (Ui::MeshShape) are drawn per pixel on one quad each in place of the triangles they stand for, their
// records in a float texture beside the vertex buffer; a mesh drawn wholly by shapes that need no
// texture batches with the plain white one. A stencil mask that hides its graphic, one quad at the top
// level over children the default material draws, is clipped to per pixel in place of the stencil: its
// steps take no draws, and its texture becomes its batches' second, which lets its frame-like siblings
// of that texture and its children share one batch. Shape records are sent only where they changed.
// A list whose version was the last drawn into the
// same target, with no texture, material, time or size change since, is not drawn again.
// Needs a current GL ES 3 context for its whole life (a GlWindow).
//
// Authored shaders are JSON assets of "$type" "Shader":
//     { "$type": "Shader", "Fragment": "...", "Vertex": "..." (optional), "Blend": "Alpha" | "Additive" }
// A fragment shader sees `in vec4 v_color; in vec4 v_uv0; in vec2 v_screen;`, `uniform sampler2D _MainTex`,
// `uniform float _Time` (unscaled seconds) and the material's properties as uniforms of their names, and
// ends with `UiFinish(colour)`, which applies clipping and writes the pixel. The `#version` line and
// these declarations are put in front of it. A custom vertex shader reads `a_position` (screen pixels),
// `a_color` and `a_uv0`, with `uniform vec2 u_screen` the target size.
class GlRenderer final : public Canvas::IRenderer, public IGraphicsDevice {
public:
    explicit GlRenderer(const AssetDatabase& assets);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Clears the active target and draws the list into it, unless it holds this picture already.
    void Render(const Canvas::DrawList& list) override;
    const RenderStats& LastFrameStats() const { return stats_; }
    // Frames drawn; skipped ones do not count.
    int64_t FramesRendered() const { return frames_; }
    // The next Render draws even when nothing changed: the window's buffer was presented or lost.
    void Invalidate();
    // Off, batches join only neighbours in list order (for comparing the two).
    void SetBatchReordering(bool enabled) { reorder_ = enabled; }
    // Whether this device builds the shape stage, which draws a mesh's shapes (circles, rings, arcs,
    // panels with their shadows and outlines) per pixel on one quad each.
    bool ShapesSupported() const;
    // Off, every mesh is drawn as its triangles, as on a device without the shape stage.
    void SetShapeDrawing(bool enabled) { shapes_ = enabled; }
    bool DrawsShapes() const;

    // The size of the window's framebuffer, drawn into when no target is active.
    void SetScreenSize(int32_t width, int32_t height);
    Vector2Int ScreenSize() const { return {screenWidth_, screenHeight_}; }
    void SetClearColor(Color color) { clear_ = color; }
    void SetTime(float unscaledSeconds) { time_ = unscaledSeconds; }

    // The screen's pixels as last drawn (rows bottom first), before the buffers are swapped.
    bool ReadScreenPixels(std::vector<Canvas::Color32>& pixels, int32_t& width, int32_t& height);
    // The screen as a PNG file; false (logged) when it cannot be read or written.
    bool SaveScreenshot(const std::filesystem::path& file);

    // The GL driver's renderer string ("llvmpipe ...").
    std::string DeviceName() const;

    // IGraphicsDevice
    bool IsNullDevice() const override { return false; }
    std::shared_ptr<Texture2D> CreateTexture(int32_t width, int32_t height, TextureFormat format, std::string name,
                                             FilterMode filter = FilterMode::Bilinear) override;
    const Texture2D& WhiteTexture() override { return *white_; }
    std::shared_ptr<const Shader> FindShader(std::string_view resourcePath) override;
    std::shared_ptr<Material> CreateMaterial(std::shared_ptr<const Shader> shader, std::string name) override;
    std::shared_ptr<RenderTarget> CreateRenderTarget(int32_t width, int32_t height, std::string name) override;
    void SetActiveRenderTarget(std::shared_ptr<RenderTarget> target) override { active_ = std::move(target); }
    std::shared_ptr<RenderTarget> ActiveRenderTarget() const override { return active_; }
    void Blit(const Canvas::TextureHandle& source, RenderTarget& target, Vector2 scale, Vector2 offset) override;
    bool ReadPixels(const RenderTarget& target, std::vector<Canvas::Color32>& pixels) override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<Texture2D> white_;
    std::shared_ptr<RenderTarget> active_;
    RenderStats stats_;
    int64_t frames_ = 0;
    int32_t screenWidth_ = 1;
    int32_t screenHeight_ = 1;
    Color clear_{0, 0, 0, 1};
    float time_ = 0;
    bool reorder_ = true;
    bool shapes_ = true;
};

} // namespace Pelloran::Platform::Render
