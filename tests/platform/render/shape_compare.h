#pragma once

// Draws one draw list twice, with the renderer's per-pixel shapes and as triangles only, and measures
// how far the two pictures are apart. Shapes have soft edges where the triangles have hard ones, so
// edge pixels may differ a lot; the interior must not. With PELLORAN_SHAPE_PNG_DIR set, both pictures
// are saved there as "<name>_shapes.png" and "<name>_triangles.png" for looking at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/canvas/draw_list.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png_codec.h"

namespace Pelloran::Platform::Render::Testing {

struct ShapeDifference {
    double meanChannel = 0; // mean absolute difference of a colour channel, 0..255
    double farShare = 0;    // share of pixels more than 24 apart, also over their neighbourhood
    int32_t shapes = 0;     // shapes the shape picture drew per pixel
    int32_t shapeVertices = 0, triangleVertices = 0;
    int32_t shapeDrawCalls = 0, triangleDrawCalls = 0;
};

inline void SavePicture(const std::vector<Canvas::Color32>& pixels, int32_t width, int32_t height,
                        const std::string& name) {
    const char* dir = std::getenv("PELLORAN_SHAPE_PNG_DIR");
    if (!dir || !*dir) return;
    PngImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(pixels.size() * 4);
    // As the renderer's own screenshots write them.
    std::memcpy(image.Pixels.data(), pixels.data(), image.Pixels.size());
    for (size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
    std::string error;
    std::filesystem::create_directories(dir);
    PngCodec::EncodeFile(std::filesystem::path(dir) / (name + ".png"), image, error);
}

// Renders `list` into the renderer's active target both ways; leaves shape drawing on.
inline ShapeDifference CompareShapeDrawing(GlRenderer& renderer, const RenderTarget& target,
                                           const Canvas::DrawList& list, const std::string& name) {
    ShapeDifference d;
    std::vector<Canvas::Color32> withShapes, withTriangles;
    renderer.SetShapeDrawing(true);
    renderer.Invalidate();
    renderer.Render(list);
    d.shapes = renderer.LastFrameStats().shapes;
    d.shapeVertices = renderer.LastFrameStats().vertices;
    d.shapeDrawCalls = renderer.LastFrameStats().drawCalls;
    EXPECT_TRUE(renderer.ReadPixels(target, withShapes));
    renderer.SetShapeDrawing(false);
    renderer.Render(list);
    d.triangleVertices = renderer.LastFrameStats().vertices;
    d.triangleDrawCalls = renderer.LastFrameStats().drawCalls;
    EXPECT_TRUE(renderer.ReadPixels(target, withTriangles));
    renderer.SetShapeDrawing(true);
    EXPECT_EQ(withShapes.size(), withTriangles.size());
    if (withShapes.empty() || withShapes.size() != withTriangles.size()) return d;
    double sum = 0;
    for (size_t i = 0; i < withShapes.size(); ++i) {
        const Canvas::Color32 a = withShapes[i], b = withTriangles[i];
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    d.meanChannel = sum / (3.0 * static_cast<double>(withShapes.size()));
    // Far pixels are compared over their 3 x 3 neighbourhood, where a soft edge and a hard one cover
    // about the same.
    const int32_t w = target.Width(), h = target.Height();
    auto blurred = [&](const std::vector<Canvas::Color32>& p, int32_t x, int32_t y, int channel) {
        int total = 0, n = 0;
        for (int32_t j = std::max(0, y - 1); j <= std::min(h - 1, y + 1); ++j)
            for (int32_t i = std::max(0, x - 1); i <= std::min(w - 1, x + 1); ++i, ++n) {
                const Canvas::Color32 c = p[static_cast<size_t>(j) * w + i];
                total += channel == 0 ? c.r : channel == 1 ? c.g : c.b;
            }
        return static_cast<double>(total) / n;
    };
    size_t far = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const Canvas::Color32 a = withShapes[static_cast<size_t>(y) * w + x],
                                  b = withTriangles[static_cast<size_t>(y) * w + x];
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 24) continue;
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(blurred(withShapes, x, y, channel) - blurred(withTriangles, x, y, channel)) > 24) {
                    ++far;
                    break;
                }
        }
    d.farShare = static_cast<double>(far) / static_cast<double>(withShapes.size());
    SavePicture(withShapes, target.Width(), target.Height(), name + "_shapes");
    SavePicture(withTriangles, target.Width(), target.Height(), name + "_triangles");
    return d;
}

} // namespace Pelloran::Platform::Render::Testing
