/*
 * Times the same sequence of 1000 primitives by two routes: written straight into a mesh, and
 * drawn by a graphic that the canvas update rebuilds. The first route shows the cost of the
 * geometry alone, while the second adds the canvas work around it. The two switch statements must
 * stay in step, or the results no longer compare like with like. Both benchmarks build once before
 * timing, so first-time buffer growth is left out.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/allocation_counter.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/astrolabe_graphic.h"

namespace {

using Pelloran::Platform::Color;
using Pelloran::Platform::Rect;
using Pelloran::Platform::Vector2;
using Pelloran::UI::AstrolabeGraphic;
using Pelloran::UI::AstrolabeMesh;

// A multiple of 8, so each switch case runs 125 times. At 40 to a row this makes 25 rows, with the
// last origin at 390, 384.
constexpr int32_t Primitives = 1000;

// The eight primitives by turns, spread over a 400 x 400 area.
void DrawThousand(AstrolabeMesh& m, Vector2 origin) {
    const Color gold = AstrolabeGraphic::Gold, light = AstrolabeGraphic::Light;
    for (int32_t i = 0; i < Primitives; ++i) {
        // For example, i = 87 falls in column 7 of row 2, at an offset of 70, 32, and takes the
        // default case.
        const Vector2 p = origin + Vector2{static_cast<float>(i % 40) * 10.0f, static_cast<float>(i / 40) * 16.0f};
        switch (i % 8) {
        case 0: m.Tri(p, p + Vector2{8, 0}, p + Vector2{0, 8}, gold, light, gold); break;
        case 1: m.Line(p, p + Vector2{9, 5}, 1.5f, gold); break;
        case 2: m.Ring(p, 6, 1.2f, light, 24); break;
        case 3: m.Glow(p, 7, light, AstrolabeGraphic::Fade(light, 0)); break;
        case 4: m.Gem(p, 5, gold); break;
        case 5: m.Star(p, 6, light); break;
        case 6: m.Plate(p, 8, 5, 2, light, gold, 0); break;
        default: m.Plate(p, 8, 5, 2, light, gold, 1); break;
        }
    }
}

void BM_BuildThousandPrimitives(benchmark::State& state) {
    Pelloran::Platform::Canvas::Mesh mesh;
    AstrolabeMesh builder(mesh);
    DrawThousand(builder, {0, 0}); // the mesh keeps its capacity from here on
    // Read after the first build, so the counter shows only what repeated builds allocate.
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        // Without this each iteration would append another 1000 primitives to the mesh.
        mesh.Clear();
        DrawThousand(builder, {0, 0});
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    Pelloran::Bench::ReportAllocations(state, before);
    // The mesh was cleared at the start of the last iteration, so this is the size of one build,
    // not a running total.
    state.counters["vertices"] = static_cast<double>(mesh.VertexCount());
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
    // The flags turn the count into time per primitive, held in seconds: an iteration of 50
    // microseconds gives 5e-8, or 50 ns.
    state.counters["ns_per_primitive"] = benchmark::Counter(
        static_cast<double>(Primitives), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildThousandPrimitives);

// The same through the canvas: a drawn graphic marked dirty and rebuilt by the canvas update.
class Sketch final : public AstrolabeGraphic {
protected:
    // Places primitives from the rect's corner instead of a fixed origin, so the drawing follows
    // wherever the node's rect lies.
    void Draw(const Rect& rect) override {
        const Color gold = Gold, light = Light;
        for (int32_t i = 0; i < Primitives; ++i) {
            const Vector2 p{rect.x + static_cast<float>(i % 40) * 10.0f, rect.y + static_cast<float>(i / 40) * 16.0f};
            switch (i % 8) {
            case 0: Tri(p, p + Vector2{8, 0}, p + Vector2{0, 8}, gold, light, gold); break;
            case 1: Line(p, p + Vector2{9, 5}, 1.5f, gold); break;
            case 2: Ring(p, 6, 1.2f, light, 24); break;
            case 3: Glow(p, 7, light, Fade(light, 0)); break;
            case 4: Gem(p, 5, gold); break;
            case 5: Star(p, 6, light); break;
            case 6: Plate(p, 8, 5, 2, light, gold, 0); break;
            default: Plate(p, 8, 5, 2, light, gold, 1); break;
            }
        }
    }
};

void BM_RebuildDrawnGraphic(benchmark::State& state) {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene(engine);
    auto& root = scene.CreateRoot("Canvas");
    root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
    auto& node = root.CreateChild("Art");
    node.Transform().Place({0, 0}, {0, 0}, {0, 0}, {400, 400});
    auto& art = node.AddComponent<Sketch>();
    scene.UpdateCanvas();
    for (auto _ : state) {
        // Marks the mesh for rebuilding; the update that follows then has the drawing to redo in
        // every iteration.
        art.SetVerticesDirty();
        scene.UpdateCanvas();
        benchmark::DoNotOptimize(art.GetMesh().vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(art.GetMesh().VertexCount());
}
BENCHMARK(BM_RebuildDrawnGraphic);

} // namespace
