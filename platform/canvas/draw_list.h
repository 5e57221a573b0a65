#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/rect.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/ui_math.h"

namespace Pelloran::Platform::Canvas {

// How a command uses the stencil buffer. A stencil mask writes its shape one level deeper (Push),
// its children draw where the stencil equals their depth, and the mask's shape is drawn again to
// step back (Pop).
enum class StencilOp : uint8_t { None, Push, Pop };

// One mesh to draw, in the order of the list (sorting canvases from the lowest order up).
struct DrawCommand {
    const Mesh* mesh = nullptr; // owned by the graphic; valid until the next canvas update
    Matrix2D transform;         // mesh local space to screen pixels
    Color color{1, 1, 1, 1};    // renderer colour: multiplies the vertex colours (alpha includes groups)
    uint32_t texture = 0;       // 0: plain white
    uint32_t material = 0;      // 0: the default UI material
    bool clip = false;          // clip to clipRect, in screen pixels
    Rect clipRect;
    Vector2 clipSoftness;     // soft edge width per axis in pixels; 0 is a hard edge
    uint8_t stencilDepth = 0; // the stencil value this draw tests for (0: no stencil test)
    StencilOp stencilOp = StencilOp::None;
    bool colorWrite = true; // false for a stencil mask that hides its own graphic
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    const class Graphic* graphic = nullptr;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    // Changes whenever the commands or a mesh they point to change, so a renderer may keep the picture
    // of a version it has drawn. 0 is unknown: always drawn. Whoever edits a list gives it a new
    // version (the scene takes one for every list it builds) or 0.
    uint64_t version = 0;
    void Clear() {
        commands.clear();
        version = 0;
    }
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(const DrawList& list) = 0;
};

// Records what it is asked to draw; for tests and headless runs.
class NullRenderer final : public IRenderer {
public:
    void Render(const DrawList& list) override {
        ++frames_;
        last_.commands.assign(list.commands.begin(), list.commands.end());
    }
    int64_t FramesRendered() const { return frames_; }
    const DrawList& Last() const { return last_; }

private:
    int64_t frames_ = 0;
    DrawList last_;
};

} // namespace Pelloran::Platform::Canvas
