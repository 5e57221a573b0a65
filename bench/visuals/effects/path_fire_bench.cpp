/*
 * Measures the path fire's geometry on the CPU, with no renderer: first the stroke's width resolve
 * alone, then a whole burning path. Both use the same winding path, configured once before the
 * frames start, so only the work repeated per frame is in the loop. In the full case one timeline
 * drives the ribbons and the plumes, and their meshes are rebuilt by direct calls instead of a
 * canvas update.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"

#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/flame_stroke_geometry.h"
#include "visuals/effects/path_flame_plume_graphic.h"
#include "visuals/effects/path_inferno_timeline.h"
#include "visuals/effects/ruzezire_path_flame_ribbon_graphic.h"
#include "visuals/effects/ruzezire_path_flame_style.h"

namespace {

using namespace Pelloran::Visuals;
using Pelloran::Platform::Vector2;

constexpr float Frame = 1.0f / 60.0f;

// A winding enemy path of 240 points over a portrait board, with two hairpins tighter than the ribbon.
std::vector<Vector2> WindingPath() {
    // The first leg ends at (409.5, 600) and the second starts at (420, 520), so the path turns
    // back within 80 units. The second leg's y alternates between 520 and 516, which gives it a
    // slight zigzag, and the third falls by 6 per point.
    std::vector<Vector2> path;
    for (int i = 0; i < 80; ++i) path.push_back({-420.0f + 10.5f * i, 600.0f});
    for (int i = 0; i < 80; ++i) path.push_back({420.0f - 10.5f * i, 520.0f - 4.0f * (i % 2)});
    for (int i = 0; i < 80; ++i) path.push_back({-420.0f + 10.5f * i, 440.0f - 6.0f * i});
    return path;
}

// The stroke's width resolve on every rebuild, with sway and fold removal at the hairpins.
void BM_FlameStrokeResolveWidths(benchmark::State& state) {
    FlameStrokeGeometry stroke;
    const std::vector<Vector2> path = WindingPath();
    stroke.Configure(path);
    float time = 0;
    Pelloran::Bench::RunSteadyFrames(state, 4, [&](int64_t) {
        // The clock moves on each frame, so the widths are resolved for a new time and not for the
        // same input again.
        time += Frame;
        stroke.ResolveWidths(72.0f, time, 0.3f, 0.14f);
        benchmark::DoNotOptimize(stroke.Width(0));
    });
}
BENCHMARK(BM_FlameStrokeResolveWidths);

// One burning path as the inferno draws it: four ribbons and the plume graphic advanced and re-meshed
// every frame, the timeline re-armed when the burning is over.
void BM_PathFireFrame(benchmark::State& state) {
    Pelloran::Platform::Engine engine;
    Pelloran::Platform::Canvas::Scene scene{engine};
    auto& root = scene.CreateRoot("Canvas");
    root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
    const RuzezirePathFlameStyle style;
    const std::vector<Vector2> path = WindingPath();
    const Pelloran::Platform::Canvas::TextureHandle texture{7, 256, 64, "Fire"};
    PathInfernoTimeline timeline;
    RuzezirePathFlameRibbonGraphic* ribbons[4];
    const float widths[] = {style.GlowWidth, style.OuterWidth, style.MainWidth, style.CoreWidth};
    for (int i = 0; i < 4; ++i) {
        ribbons[i] = &root.CreateChild("Ribbon").AddComponent<RuzezirePathFlameRibbonGraphic>();
        // The ribbons share path, texture and colour; they differ in width and in the 0.7f * i
        // argument, which gives 0, 0.7, 1.4 and 2.1.
        ribbons[i]->Configure(texture, path, widths[i], style.MainColor, 0.7f * i, style.FlowSpeed, style.WidthSway,
                              style.BrightnessSway);
    }
    auto& plumes = root.CreateChild("Plumes").AddComponent<PathFlamePlumeGraphic>();
    plumes.Configure(path, style.MainWidth, texture, &timeline);
    Pelloran::Bench::RunSteadyFrames(state, 240, [&](int64_t) {
        // The reset comes before the advance, so a finished burn starts again within this frame.
        // The timeline moves before the ribbons read it, so all four get the same, current values.
        if (timeline.Finished()) timeline.Reset();
        timeline.Advance(Frame);
        for (RuzezirePathFlameRibbonGraphic* ribbon : ribbons) {
            ribbon->SetReveal(timeline.HeadProgress(), timeline.GlobalOpacity(), timeline.FrontSoftness());
            ribbon->Advance(Frame);
            ribbon->Rebuild();
        }
        plumes.Advance(Frame);
        plumes.Rebuild();
    });
    // Read once after the loop, so it reports the last rebuild and depends on how far the burn had
    // got by then.
    state.counters["plume_quads"] = plumes.LastRenderedQuadCount();
}
BENCHMARK(BM_PathFireFrame);

} // namespace
