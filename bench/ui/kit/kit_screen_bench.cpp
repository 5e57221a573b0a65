// Building a screen from the kit, and one frame of a scrolled pooled grid, with allocations counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/gl_frames.h"
#include "bench/support/smoke.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "ui/kit/responsive_grid.h"
#include "ui/kit/reusable_view_pool.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_kit_theme.h"

namespace {

using namespace Pelloran;
using namespace Pelloran::Platform::Canvas;
using Pelloran::UI::UiFactory;
using Pelloran::UI::UiSurfaceStyle;

// Counts the node itself and everything beneath it, so a node without children gives 1. Callers
// wanting only the contents subtract one.
int CountNodes(const Node& node) {
    int n = 1;
    for (size_t i = 0; i < node.ChildCount(); ++i) n += CountNodes(node.Child(i));
    return n;
}

// 60 rows of a card (framed panel), its title and detail texts, and a flat button with its label:
// 5 nodes a row, 300 in all.
void BuildScreen(Node& screen) {
    const auto& palette = UI::KitTheme::Palette();
    for (int i = 0; i < 60; ++i) {
        // Anchors run from the bottom up, so row 0 spans 59/60 to 1 and row 59 spans 0 to 1/60.
        // The rows touch without overlapping.
        const float top = 1.0f - static_cast<float>(i) / 60.0f, bottom = top - 1.0f / 60.0f;
        Image& card = UiFactory::FramedPanel("Row", screen, palette.Surface, palette.Border, {0.04f, bottom},
                                             {0.96f, top}, {}, {}, UiSurfaceStyle::CommercialRounded);
        // The title takes the upper half of the card and the detail the lower half. Both end at
        // 0.6, leaving the button its own space from 0.65.
        UiFactory::Text("Title", card.GetNode(), "確定", 28, palette.PrimaryText, TextAnchor::MiddleLeft, {0.04f, 0.5f},
                        {0.6f, 1});
        UiFactory::Text("Detail", card.GetNode(), "確認", 22, palette.MutedText, TextAnchor::MiddleLeft, {0.04f, 0},
                        {0.6f, 0.5f});
        UiFactory::FlatButton("Action", card.GetNode(), "取消", palette.RoyalPurple, palette.LegendaryGold, nullptr,
                              {0.65f, 0.1f}, {0.96f, 0.9f}, {}, {}, 26, UiSurfaceStyle::CommercialRounded);
    }
}

void BM_BuildKitScreen300Nodes(benchmark::State& state) {
    Platform::Engine engine;
    engine.SetScreenSize(1080, 1920);
    Scene scene(engine);
    Node& root = scene.CreateRoot("Canvas");
    root.AddComponent<Canvas>();
    int nodes = 0;
    long long allocations = 0;
    for (auto _ : state) {
        // Allocations are summed per iteration instead of read once around the loop, because the
        // untimed teardown below would otherwise be counted too.
        const long long before = Bench::AllocationCount();
        Node& screen = UiFactory::Rect("Screen", root, {0, 0}, {1, 1});
        BuildScreen(screen);
        // Part of the timed stretch, so the figure covers the new screen's first canvas update as
        // well as the creation of its nodes.
        scene.UpdateCanvas();
        allocations += Bench::AllocationCount() - before;
        state.PauseTiming();
        // Leaves out the screen node, which only holds the rows.
        nodes = CountNodes(screen) - 1;
        screen.DestroyImmediate();
        // Lets the canvas deal with the removal while the clock is paused, so the next iteration
        // does not pay for it.
        scene.UpdateCanvas();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildKitScreen300Nodes)->Unit(benchmark::kMicrosecond);

// One frame of a 100-item four-column grid scrolled a little: the pool rebinds the visible cells and the
// canvas lays out, rebuilds and lists what changed.
void BM_ScrolledGridFrame(benchmark::State& state) {
    Platform::Engine engine;
    engine.SetScreenSize(1080, 1920);
    Scene scene(engine);
    Node& root = scene.CreateRoot("Canvas");
    root.AddComponent<Canvas>();
    Node& viewport = UiFactory::Rect("GridViewport", root, {0, 0}, {0, 0}, {0, 0}, {1000, 1200});
    viewport.AddComponent<RectMask>();
    Node& content = UiFactory::Rect("GridContent", viewport, {0, 1}, {1, 1});
    // With the pivot on the top edge, setting the height extends the content downwards, and a
    // positive anchored y scrolls it up through the viewport.
    content.Transform().SetPivot({0.5f, 1});
    constexpr int items = 100;
    constexpr float vSpacing = 24, top = 14;
    const UI::ResponsiveGridGeometry g = UI::ResponsiveCollectionGrid::Calculate(1000, 4, 16, 16, 1.49f);
    // Must come before the scroll limit is computed below, which reads this height back from the
    // rect.
    content.Transform().SetSizeWithCurrentAnchors(
        Axis::Vertical, UI::ResponsiveCollectionGrid::CalculateContentHeight(items, g, vSpacing, top, 32));
    // Builds a card with an empty label, which the frame fills in later. The label has to stay the
    // card's first child, since the frame finds it by index.
    UI::ReusableViewPool<Image> pool(content, [&](Node& parent) {
        Image& card = UiFactory::FramedPanel("Cell", parent, {0.1f, 0.12f, 0.3f, 1}, {1, 1, 1, 1}, {0, 1}, {0, 1}, {},
                                             {g.CellWidth, g.CellHeight}, UiSurfaceStyle::CommercialRounded);
        UiFactory::Text("Label", card.GetNode(), "", 24, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        return &card;
    });
    std::vector<std::string> labels;
    // The numbers become strings once here, so the frame's cost does not include the conversion.
    for (int i = 0; i < items; ++i) labels.push_back(std::to_string(i));
    const float pitch = g.CellHeight + vSpacing;
    // How far the content can move before its bottom edge meets that of the 1200-pixel viewport.
    const float maxScroll = content.Transform().GetRect().height - 1200;
    float scrolled = 0, direction = 37;
    auto frame = [&] {
        scrolled += direction;
        // Turns round at either end. With a limit of 1000, a step from 990 reaches 1027, is
        // clamped to 1000, and the next frame goes to 963.
        if (scrolled < 0 || scrolled > maxScroll) {
            direction = -direction;
            scrolled = std::clamp(scrolled, 0.0f, maxScroll);
        }
        content.Transform().SetAnchoredPosition({0, scrolled});
        // At scroll 0 the top padding makes the quotient negative and the floor gives -1, hence
        // the clamp to row 0.
        const int firstRow = std::max(0, static_cast<int>(std::floor((scrolled - top) / pitch)));
        // The last row is also capped by the item count: 100 items in four columns end at row 24.
        const int lastRow =
            std::min((items - 1) / g.Columns, static_cast<int>(std::floor((scrolled + 1200 - top) / pitch)));
        // Every view goes back before any is rented, so the visible cells reuse existing views
        // instead of adding to them each frame.
        pool.ReleaseAll();
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = 0; col < g.Columns && row * g.Columns + col < items; ++col) {
                // A rented view may have shown another item before, so both its text and its
                // position are set every time.
                Image& cell = pool.Rent();
                cell.GetNode().Child(0).GetComponent<Text>()->SetText(
                    labels[static_cast<size_t>(row * g.Columns + col)]);
                // This is the cell's lower left corner, measured from the content's top left, so
                // the cell height is subtracted as well. Row 0 has its top edge at -14.
                const Platform::Vector2 at{16 + col * (g.CellWidth + g.Spacing), -(top + row * pitch) - g.CellHeight};
                cell.Transform().SetOffsets(at, at + Platform::Vector2{g.CellWidth, g.CellHeight});
            }
        scene.UpdateCanvas();
    };
    for (int i = 0; i < 200; ++i) frame(); // every view the pool will need exists
    const long long before = Bench::AllocationCount();
    for (auto _ : state) frame();
    Bench::ReportAllocations(state, before);
    state.counters["views"] = static_cast<double>(pool.CreatedCount());
}
BENCHMARK(BM_ScrolledGridFrame)->Unit(benchmark::kMicrosecond);

// The 300-node kit screen drawn at 1080 x 1920 on the GL renderer (Mesa's software GL in CI), nudged a
// pixel each frame so that every frame is drawn: panels with their shadows and outlines, circles and
// texts. Argument 1 draws the kit's shapes per pixel, 0 as their triangles, as on a device without the
// shape stage.
void BM_KitGalleryFrame(benchmark::State& state) {
    // Must come first: the frame helper below makes GL calls in its constructor and needs the
    // context this window keeps current.
    if (!Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    Platform::Engine engine;
    // Leaves its own 1080 x 1920 target active, so drawing does not depend on the size of the
    // small hidden window.
    Bench::GlFrames gl{1080, 1920};
    gl.renderer->SetShapeDrawing(state.range(0) != 0);
    UI::UiKit::Attach({&engine, gl.renderer.get(), nullptr});
    engine.SetScreenSize(1080, 1920);
    {
        // The inner block destroys the scene before the kit is detached and before the renderer it
        // points to goes away.
        Scene scene(engine);
        scene.SetRenderer(gl.renderer.get());
        Node& root = scene.CreateRoot("Canvas");
        root.AddComponent<Canvas>();
        Node& screen = UiFactory::Rect("Screen", root, {0, 0}, {1, 1});
        BuildScreen(screen);
        for (int i = 0; i < 12; ++i) {
            // Twelve badges 0.06 wide with gaps of 0.02: the first starts at 0.04 and the last
            // ends at 0.98.
            const float x = 0.04f + 0.08f * static_cast<float>(i);
            Node& badge = UiFactory::CirclePanel("Badge", screen, UI::KitTheme::Palette().RoyalPurple, {x, 0.01f},
                                                 {x + 0.06f, 0.05f});
            UiFactory::AddOutline(*badge.GetComponent<Image>(), UI::KitTheme::Palette().LegendaryGold, {2, -2});
        }
        int frame = 0;
        Bench::RunSteadyFrames(state, gl, 30, [&] {
            // Alternates between 1 and 0, so the screen changes every frame without drifting away
            // over a long run.
            screen.Transform().SetAnchoredPosition({0, (++frame % 2) ? 1.0f : 0.0f});
            // The callback ends with the frame that draws, as the helper calls glFinish straight
            // afterwards to include the GL work in the time.
            engine.Frame(1.0f / 60.0f);
        });
    }
    UI::UiKit::Detach();
}
BENCHMARK(BM_KitGalleryFrame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Pelloran::Bench::Iterations(100));

} // namespace
