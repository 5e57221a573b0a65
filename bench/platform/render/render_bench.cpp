// Drawing a lobby-sized screen with the GL renderer: 2,000 nodes, 200 of them texts in the system's
// Traditional Chinese font, into a 1080 x 1920 target on whatever GL the display offers (Mesa's
// software GL in CI). A frame is timed up to the end of glFinish; the CPU time is the calling
// thread's (the driver's rasterising threads are not counted). Each frame is followed, untimed, by a
// bare frame of a second target of the same size (clear and glFinish, nothing drawn), the floor:
// floor_ratio is the frame's CPU time over the floor's.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <time.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/gl_frames.h"
#include "bench/support/smoke.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_window.h"
#include "platform/render/sdf_text_layout.h"

using namespace Pelloran::Platform;
using namespace Pelloran::Platform::Canvas;

namespace {

struct Screen {
    Engine engine;
    Pelloran::Bench::GlFrames gl{1080, 1920};
    Render::GlRenderer* renderer = gl.renderer.get();
    std::shared_ptr<Render::Texture2D> atlas;
    std::unique_ptr<Scene> scene;
    std::vector<Pelloran::Platform::Canvas::Text*> texts;
    int nodes = 0;

    Node& Child(Node& parent, const char* name, Vector2 min, Vector2 max) {
        Node& n = parent.CreateChild(name);
        n.Transform().Place(min, max);
        ++nodes;
        return n;
    }

    Screen() {
        atlas = renderer->CreateTexture(64, 64, Render::TextureFormat::RGBA32, "Atlas");
        atlas->Apply();
        auto icon = Render::CreateSprite(*atlas, {0, 0, 32, 32});
        auto frame = Render::CreateSprite(*atlas, {32, 0, 32, 32}, {0.5f, 0.5f}, 100, {8, 8, 8, 8});
        scene = std::make_unique<Scene>(engine);
        scene->SetTextLayout(std::make_shared<Render::SdfTextLayout>(*renderer));
        scene->SetRenderer(renderer);
        Node& root = scene->CreateRoot("Canvas");
        ++nodes;
        root.AddComponent<Canvas::Canvas>().SetSortingOrder(100);
        root.AddComponent<CanvasScaler>();
        root.AddComponent<GraphicRaycaster>();
        Node& page = Child(root, "Page", {0, 0}, {1, 1});
        page.AddComponent<Image>().SetColor({0.04f, 0.06f, 0.12f, 1});
        // 100 cards of 20 nodes, two texts each.
        for (int i = 0; i < 100; ++i) {
            const float x = static_cast<float>(i % 4) * 0.25f, y = static_cast<float>(i / 4) * 0.04f;
            Node& card = Child(page, "Card", {x, y}, {x + 0.24f, y + 0.038f});
            auto& back = card.AddComponent<Image>();
            back.SetSprite(frame);
            back.SetType(ImageType::Sliced);
            for (int k = 0; k < 15; ++k) {
                const float u = static_cast<float>(k) / 15.0f;
                Child(card, "Pip", {u, 0.1f}, {u + 0.05f, 0.3f}).AddComponent<Image>().SetSprite(icon);
            }
            auto& title =
                Child(card, "Title", {0.05f, 0.5f}, {0.95f, 0.95f}).AddComponent<Pelloran::Platform::Canvas::Text>();
            title.SetFontSize(28);
            title.SetVerticalOverflow(VerticalWrapMode::Overflow);
            title.SetText("合作共鳴 " + std::to_string(i));
            texts.push_back(&title);
            auto& detail =
                Child(card, "Detail", {0.05f, 0.3f}, {0.95f, 0.5f}).AddComponent<Pelloran::Platform::Canvas::Text>();
            detail.SetFontSize(20);
            detail.SetVerticalOverflow(VerticalWrapMode::Overflow);
            detail.SetText("等級 1 / 30");
            texts.push_back(&detail);
            Child(card, "Badge", {0.8f, 0.6f}, {0.95f, 0.95f}).AddComponent<Image>().SetSprite(icon);
            Child(card, "Spacer", {0, 0}, {0, 0});
        }
        engine.Frame(1.0 / 60.0);
        glFinish();
    }

    // One frame of the engine, timed by the benchmark and by the thread's clock, then the floor.
    void Frame(benchmark::State& state) {
        gl.Run(state, [&] { engine.Frame(1.0 / 60.0); });
    }
};

void Report(benchmark::State& state, long long before, const Screen& s) {
    Pelloran::Bench::ReportAllocations(state, before);
    s.gl.Report(state);
    state.counters["nodes"] = s.nodes;
    state.counters["texts"] = static_cast<double>(s.texts.size());
}

// Nothing changes: the frame re-submits the same list.
void BM_RenderSteadyScreen(benchmark::State& state) {
    if (!Pelloran::Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    Screen s;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) s.Frame(state);
    Report(state, before, s);
}
// Fixed counts: a skipped frame takes microseconds, the untimed floor after it milliseconds.
BENCHMARK(BM_RenderSteadyScreen)->Unit(benchmark::kMicrosecond)->Iterations(Pelloran::Bench::Iterations(200));

// Nothing changes, but the renderer is told to draw again (as after the window lost its buffer):
// what drawing the screen costs.
void BM_RenderRedrawnScreen(benchmark::State& state) {
    if (!Pelloran::Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    Screen s;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        s.renderer->Invalidate();
        s.Frame(state);
    }
    Report(state, before, s);
}
BENCHMARK(BM_RenderRedrawnScreen)->Unit(benchmark::kMicrosecond)->Iterations(Pelloran::Bench::Iterations(200));

// Every text changes each frame: layout, glyph quads and the draw.
void BM_RenderTwoHundredTextsChanging(benchmark::State& state) {
    if (!Pelloran::Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    Screen s;
    const std::string values[2] = {"等級 2 / 30", "等級 3 / 30"};
    int flip = 0;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        flip ^= 1;
        for (Pelloran::Platform::Canvas::Text* t : s.texts) t->SetText(values[flip]);
        s.Frame(state);
    }
    Report(state, before, s);
}
BENCHMARK(BM_RenderTwoHundredTextsChanging)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Pelloran::Bench::Iterations(200));

} // namespace
