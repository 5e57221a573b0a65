// One steady frame of the lobby chrome and star court gallery at 1080 x 1920: the engine steps the
// motes and the backdrop's light, the canvas lays out and rebuilds what moved, and the GL renderer draws
// the page (Mesa's software GL in CI). A steady frame allocates nothing; its CPU time is reported over
// a bare frame's (floor_ratio, see bench/support/gl_frames.h) beside a bare canvas's frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/allocation_counter.h"
#include "bench/support/gl_frames.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/sdf_text_layout.h"
#include "tests/ui/kit/kitb_gallery.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_typography.h"

namespace {

using namespace Pelloran;

struct GalleryPage {
    Platform::Engine engine;
    Bench::GlFrames gl{1080, 1920};
    std::shared_ptr<Platform::Render::SdfTextLayout> layout;
    std::unique_ptr<Platform::Canvas::Scene> scene;

    explicit GalleryPage(bool withGallery) {
        engine.SetScreenSize(1080, 1920);
        UI::UiKit::Attach({&engine, gl.renderer.get(), nullptr});
        layout = std::make_shared<Platform::Render::SdfTextLayout>(*gl.renderer);
        UI::GameTypography::Attach(layout.get());
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
        scene->SetTextLayout(layout);
        Platform::Canvas::Node& root = scene->CreateRoot("Canvas");
        root.AddComponent<Platform::Canvas::Canvas>();
        if (withGallery) UI::Testing::KitbGallery::Build(root);
    }
    ~GalleryPage() {
        scene.reset();
        UI::GameTypography::Attach(nullptr);
        UI::UiKit::Detach();
    }
    void Frame() {
        engine.Frame(1.0 / 60.0);
        scene->UpdateCanvas();
        gl.renderer->Render(scene->GetDrawList());
    }
};

void RunPage(benchmark::State& state, bool withGallery) {
    if (!Bench::SharedGlWindow()) {
        state.SkipWithError("no GL ES 3 display");
        return;
    }
    GalleryPage page(withGallery);
    Bench::RunSteadyFrames(state, page.gl, 120, [&] { page.Frame(); });
    state.counters["allocs_per_frame"] = state.counters["allocs_per_call"];
}

void BM_BareCanvasFrame(benchmark::State& state) { RunPage(state, false); }
BENCHMARK(BM_BareCanvasFrame)->Unit(benchmark::kMillisecond);

void BM_KitbGalleryFrame(benchmark::State& state) { RunPage(state, true); }
BENCHMARK(BM_KitbGalleryFrame)->Unit(benchmark::kMillisecond);

} // namespace
