// One steady frame of the kit's widget gallery (every drawn and late-bound widget on a 1080 x 1920
// screen, animating), stepped, laid out and drawn by the GL renderer (Mesa's software GL in CI). A steady
// frame should allocate nothing; floor_ratio is the frame's CPU time over a bare frame's (see
// bench/support/gl_frames.h), and the empty screen below gives the canvas's own share.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/allocation_counter.h"
#include "bench/support/gl_frames.h"
#include "bench/support/smoke.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/sdf_text_layout.h"
#include "tests/ui/kit/kit_widget_gallery.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_typography.h"

namespace {

using namespace Pelloran;
using Platform::Canvas::Node;

constexpr float Step = 1.0f / 60.0f;

struct GalleryScreen {
    Platform::Engine engine;
    Bench::GlFrames gl{1080, 1920};
    std::shared_ptr<Platform::Render::SdfTextLayout> layout;
    std::unique_ptr<Platform::Canvas::Scene> scene;
    UI::Testing::GalleryThumbnails thumbnails;
    UI::Testing::KitWidgetGallery gallery;

    GalleryScreen(bool widgets, int32_t quality) {
        layout = std::make_shared<Platform::Render::SdfTextLayout>(*gl.renderer);
        UI::GameTypography::Attach(layout.get());
        UI::UiKit::Attach({&engine, gl.renderer.get(), layout.get()});
        UI::HeroThumbnails::Install(&thumbnails);
        engine.SetScreenSize(1080, 1920);
        engine.SetQualityLevel(quality);
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
        scene->SetRenderer(gl.renderer.get());
        scene->SetTextLayout(layout);
        Node& root = scene->CreateRoot("Canvas");
        root.AddComponent<Platform::Canvas::Canvas>();
        root.AddComponent<Platform::Canvas::CanvasScaler>().SetReferenceResolution({1080, 1920});
        Node& screen = UI::UiFactory::Rect("Gallery", root, {0, 0}, {1, 1});
        if (widgets)
            gallery.Build(screen);
        else
            UI::UiFactory::Panel("Backdrop", screen, {0.04f, 0.06f, 0.15f, 1}, {0, 0}, {1, 1});
    }
    ~GalleryScreen() {
        scene.reset();
        UI::HeroThumbnails::Install(nullptr);
        UI::GameTypography::Attach(nullptr);
        UI::UiKit::Detach();
    }
};

void Run(benchmark::State& state, bool widgets, int32_t quality) {
    if (!Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    GalleryScreen screen(widgets, quality);
    // Past the lamps' lighting and the dots' wait, with every glyph and mesh buffer made.
    Bench::RunSteadyFrames(state, screen.gl, 240, [&] { screen.engine.Frame(Step); });
}

void BM_KitGalleryFrame(benchmark::State& state) { Run(state, true, 2); }
BENCHMARK(BM_KitGalleryFrame)->Unit(benchmark::kMicrosecond)->Iterations(Pelloran::Bench::Iterations(300));

void BM_KitGalleryFrameReducedEffects(benchmark::State& state) { Run(state, true, 0); }
BENCHMARK(BM_KitGalleryFrameReducedEffects)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Pelloran::Bench::Iterations(300));

void BM_EmptyScreenFrame(benchmark::State& state) { Run(state, false, 2); }
BENCHMARK(BM_EmptyScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(Pelloran::Bench::Iterations(300));

} // namespace
