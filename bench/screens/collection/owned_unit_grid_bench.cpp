// The owned-hero grid scrolling steadily through every authored hero, drawn with the GL renderer at
// 1080 x 1920 (Mesa's software GL in CI): one frame moves the content 23 units, rebinding a row of
// cards whenever the first row changes. Its CPU time is reported over a bare frame of the same canvas
// size (floor_ratio, see bench/support/gl_frames.h), with the heap allocations of every steady frame
// and apart those of frames that rebind a row and those that do not.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/gl_frames.h"
#include "bench/support/smoke.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/sdf_text_layout.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_typography.h"

namespace {

using namespace Pelloran;
using Platform::Canvas::Node;
using Screens::Collection::OwnedUnitGridView;
using Screens::Collection::UnitCollectionItems;
using Screens::Collection::UnitCollectionItemViewModel;

constexpr float Step = 1.0f / 60.0f;
constexpr float ScrollPerFrame = 23.0f;

struct ScrollingGrid {
    Platform::Engine engine;
    Bench::GlFrames gl{1080, 1920};
    std::shared_ptr<Platform::Render::SdfTextLayout> layout;
    std::unique_ptr<Platform::Canvas::Scene> scene;
    UnitCollectionItems items;
    OwnedUnitGridView* grid = nullptr;
    float position = 0;
    float direction = 1;

    ScrollingGrid() {
        layout = std::make_shared<Platform::Render::SdfTextLayout>(*gl.renderer);
        UI::GameTypography::Attach(layout.get());
        UI::UiKit::Attach({&engine, gl.renderer.get(), layout.get()});
        engine.SetScreenSize(1080, 1920);
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
        scene->SetRenderer(gl.renderer.get());
        scene->SetTextLayout(layout);
        Node& root = scene->CreateRoot("Canvas");
        root.AddComponent<Platform::Canvas::Canvas>();
        UI::UiFactory::Panel("Backdrop", root, {0.12f, 0.07f, 0.27f, 1}, {0, 0}, {1, 1});
        Node& page = UI::UiFactory::Rect("FormationPage", root, {0, 0.11f}, {1, 0.9f});
        int index = 0;
        for (const auto& unit :
             Platform::AssetDatabase::Default().LoadAll<Core::Units::UnitDefinition>("Definitions/Units")) {
            auto item = std::make_shared<UnitCollectionItemViewModel>();
            item->Definition = unit;
            item->IsOwned = index % 3 != 2;
            item->IsLocked = !item->IsOwned;
            item->Level = 1 + index % 12;
            item->Constellation = index % 5;
            item->IsEquipped = index < 5;
            items.push_back(item);
            ++index;
        }
        grid = &OwnedUnitGridView::BuildWithQuery(
            page, [this](auto, auto) { return items; }, nullptr, [](std::string_view) {}, nullptr, true, false);
        scene->UpdateCanvas();
    }
    ~ScrollingGrid() {
        scene.reset();
        UI::GameTypography::Attach(nullptr);
        UI::UiKit::Detach();
    }

    float End() const {
        return grid->Content()->Transform().GetRect().height - grid->Scroll()->GetNode().Transform().GetRect().height;
    }
    // One frame of a steady scroll, turning at either end.
    void Frame() {
        position += direction * ScrollPerFrame;
        if (position > End() || position < 0) {
            direction = -direction;
            position += 2 * direction * ScrollPerFrame;
        }
        grid->Content()->Transform().SetAnchoredPosition({0, position});
        engine.Frame(Step);
    }
};

void BM_ScrolledGridFrameAgainstABareFrame(benchmark::State& state) {
    if (!Bench::SharedGlWindow()) return state.SkipWithError("no GL ES 3 display (run under xvfb-run)");
    ScrollingGrid field;
    // Down and back once, so that every hero's look and glyphs exist.
    const int warm = 2 * static_cast<int>(field.End() / ScrollPerFrame) + 4;
    for (int i = 0; i < warm; ++i) field.Frame();
    long long rowFrames = 0, rowAllocs = 0, stillFrames = 0, stillAllocs = 0;
    Bench::RunSteadyFrames(state, field.gl, 0, [&] {
        const int64_t binds = field.grid->BindCount();
        const long long before = Bench::AllocationCount();
        field.Frame();
        const long long made = Bench::AllocationCount() - before;
        if (field.grid->BindCount() != binds) {
            ++rowFrames;
            rowAllocs += made;
        } else {
            ++stillFrames;
            stillAllocs += made;
        }
    });
    state.counters["cards"] = static_cast<double>(field.grid->Cards().size());
    state.counters["heroes"] = static_cast<double>(field.items.size());
    state.counters["row_frames"] = static_cast<double>(rowFrames);
    state.counters["allocs_row_frame"] =
        rowFrames ? static_cast<double>(rowAllocs) / static_cast<double>(rowFrames) : 0;
    state.counters["allocs_still_frame"] =
        stillFrames ? static_cast<double>(stillAllocs) / static_cast<double>(stillFrames) : 0;
}
BENCHMARK(BM_ScrolledGridFrameAgainstABareFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Pelloran::Bench::Iterations(300));

} // namespace
