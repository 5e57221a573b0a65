// A steady frame of the style kits' gallery drawn through the GL renderer at 1080 x 1920, against the
// bare frame beside it (floor_ratio), with the allocations per frame; and an empty canvas for scale.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/gl_frames.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/sdf_text_layout.h"
#include "tests/ui/kit/style_kit_gallery.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"

namespace {

using Pelloran::Platform::Canvas::Node;
constexpr double Step = 1.0 / 60.0;

struct GalleryScreen {
    Pelloran::Platform::Engine engine;
    Pelloran::Bench::GlFrames gl{1080, 1920};
    std::shared_ptr<Pelloran::Platform::Render::SdfTextLayout> layout;
    std::unique_ptr<Pelloran::Platform::Canvas::Scene> scene;

    explicit GalleryScreen(bool withGallery) {
        Pelloran::UI::GameLanguage::Select("zh-Hant");
        layout = std::make_shared<Pelloran::Platform::Render::SdfTextLayout>(*gl.renderer);
        Pelloran::UI::GameTypography::Attach(layout.get());
        Pelloran::UI::UiKit::Attach({&engine, gl.renderer.get(), layout.get()});
        engine.SetScreenSize(1080, 1920);
        scene = std::make_unique<Pelloran::Platform::Canvas::Scene>(engine);
        scene->SetRenderer(gl.renderer.get());
        scene->SetTextLayout(layout);
        Node& root = scene->CreateRoot("Canvas");
        root.AddComponent<Pelloran::Platform::Canvas::Canvas>();
        root.AddComponent<Pelloran::Platform::Canvas::CanvasScaler>().SetReferenceResolution({1080, 1920});
        if (withGallery) Pelloran::UI::Testing::BuildStyleKitGallery(root);
    }
    ~GalleryScreen() {
        scene.reset();
        Pelloran::UI::GameTypography::Attach(nullptr);
        Pelloran::UI::UiKit::Detach();
    }
};

// Warm-up covers the seal's stamp and the glyphs' first layout; the steady frames that follow should
// allocate nothing. Nothing moves then, so the renderer keeps its last picture (skipped 1).
void BM_StyleKitGallerySteadyFrame(benchmark::State& state) {
    if (!Pelloran::Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    GalleryScreen screen(true);
    Pelloran::Bench::RunSteadyFrames(state, screen.gl, 90, [&] { screen.engine.Frame(Step); });
}
BENCHMARK(BM_StyleKitGallerySteadyFrame)->Unit(benchmark::kMillisecond);

// The same frames drawn in full: the clear colour flips by one step each frame, so the renderer
// cannot keep its picture and draws the whole gallery again.
void Redrawn(benchmark::State& state, bool withGallery) {
    if (!Pelloran::Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    GalleryScreen screen(withGallery);
    int64_t frame = 0;
    Pelloran::Bench::RunSteadyFrames(state, screen.gl, 40, [&] {
        const float shade = (frame++ % 2) != 0 ? 1.0f / 255 : 0.0f;
        screen.gl.renderer->SetClearColor({shade, 0, 0, 1});
        screen.engine.Frame(Step);
    });
}

void BM_StyleKitGalleryRedrawnFrame(benchmark::State& state) { Redrawn(state, true); }
BENCHMARK(BM_StyleKitGalleryRedrawnFrame)->Unit(benchmark::kMillisecond);

void BM_EmptyCanvasRedrawnFrame(benchmark::State& state) { Redrawn(state, false); }
BENCHMARK(BM_EmptyCanvasRedrawnFrame)->Unit(benchmark::kMillisecond);

} // namespace
