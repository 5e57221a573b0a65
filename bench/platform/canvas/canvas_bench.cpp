// A lobby-sized screen on the canvas: 2,000 nodes in a scrolled list of cards.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"

using namespace Pelloran::Platform;
using namespace Pelloran::Platform::Canvas;

namespace {

// The engine is declared before the scene because the scene is built on it and has to be destroyed
// first.
struct Screen {
    Engine engine;
    Scene scene{engine};
    NullRenderer renderer;
    // Two entries per card: titles at even indices, details at odd ones. BM_FiftyTextsChange
    // relies on this order, and the badge's count text is deliberately not in the list.
    std::vector<Text*> texts;
    int nodes = 0;

    // Creates a node and counts it. Nodes made any other way must be counted by hand, as the root
    // is, since the count decides when the card loop stops.
    Node& Child(Node& parent, const char* name, Vector2 min, Vector2 max, Vector2 offMin = {}, Vector2 offMax = {}) {
        Node& n = parent.CreateChild(name);
        n.Transform().Place(min, max, offMin, offMax);
        ++nodes;
        return n;
    }

    Screen() {
        scene.SetRenderer(&renderer);
        Node& root = scene.CreateRoot("Canvas");
        ++nodes;
        root.AddComponent<Canvas::Canvas>().SetSortingOrder(100);
        root.AddComponent<CanvasScaler>();
        root.AddComponent<GraphicRaycaster>();
        Node& page = Child(root, "Page", {0, 0}, {1, 1});
        Node& viewport = Child(page, "ListViewport", {0.025f, 0.022f}, {0.975f, 0.978f});
        viewport.AddComponent<Image>().SetColor({0.02f, 0.05f, 0.12f, 0.08f});
        viewport.AddComponent<RectMask>();
        auto& scroll = viewport.AddComponent<ScrollRect>();
        // The content is anchored to the viewport's top edge with its pivot at the top, so when
        // the fitter sets its height the list grows downwards and its first card stays in place.
        Node& content = Child(viewport, "ListContent", {0, 1}, {1, 1});
        content.Transform().SetPivot({0.5f, 1});
        auto& list = content.AddComponent<VerticalLayoutGroup>();
        list.SetPadding({8, 8, 12, 48});
        list.SetSpacing(24);
        // Cards are stretched in width only; in height they keep their preferred 132.
        list.SetChildForceExpand(true, false);
        content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        scroll.SetContent(&content);
        scroll.SetViewport(&viewport);
        int row = 0;
        // Four nodes exist before the first card and a card adds nine. The loop therefore runs
        // while 4 + 9k is at most 1,990, which makes 221 cards, 1,993 nodes and 442 recorded
        // texts. A card with more than ten nodes could overshoot 2,000 unless the margin grows
        // too.
        while (nodes + 10 <= 2000) {
            Node& card = Child(content, "Card", {0, 0}, {1, 1});
            card.AddComponent<LayoutElement>().SetPreferredHeight(132);
            card.AddComponent<Image>().SetColor({0.1f, 0.2f, 0.4f, 1});
            card.AddComponent<Button>();
            Node& icon = Child(card, "Icon", {0.02f, 0.1f}, {0.2f, 0.9f});
            icon.AddComponent<Image>();
            icon.AddComponent<AspectRatioFitter>().SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
            Node& title = Child(card, "Title", {0.22f, 0.5f}, {0.8f, 0.95f});
            auto& t = title.AddComponent<Text>();
            t.SetFontSize(30);
            t.SetText("Card " + std::to_string(row));
            texts.push_back(&t);
            title.AddComponent<Outline>();
            Node& detail = Child(card, "Detail", {0.22f, 0.05f}, {0.8f, 0.5f});
            auto& d = detail.AddComponent<Text>();
            d.SetFontSize(22);
            d.SetText("Level 1 of 30");
            texts.push_back(&d);
            Node& badge = Child(card, "Badge", {0.82f, 0.6f}, {0.98f, 0.95f});
            badge.AddComponent<Image>();
            auto& count = Child(badge, "Count", {0, 0}, {1, 1}).AddComponent<Text>();
            count.SetText("99+");
            Node& bar = Child(card, "Bar", {0.82f, 0.1f}, {0.98f, 0.3f});
            bar.AddComponent<Image>();
            auto& fill = Child(bar, "Fill", {0, 0}, {0.5f, 1}).AddComponent<Image>();
            fill.SetColor({0.9f, 0.7f, 0.2f, 1});
            // An empty node without size or graphic: it adds to the tree that is walked but has
            // nothing to draw.
            Child(card, "Spacer", {0, 0}, {0, 0});
            ++row;
        }
        // The first layout and the first meshes are made here, so that the benchmarks do not count
        // them.
        engine.Frame(1.0 / 60.0);
    }
};

// Takes the allocation count noted just before the loop. The counter divides the difference by the
// iterations, so 5,000 allocations in 1,000 frames show as 5. The draws are those of the last
// frame.
void Report(benchmark::State& state, int64_t before, const Screen& s) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Pelloran::Bench::AllocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = s.nodes;
    state.counters["draws"] = static_cast<double>(s.scene.GetDrawList().commands.size());
}

// Every rectangle changes: the screen turns from 1080 x 1920 to 1080 x 2340 and back, so the list
// lays out again and every mesh is rebuilt.
void BM_FullLayout(benchmark::State& state) {
    Screen s;
    bool tall = false;
    const int64_t before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        // The height flips in each pass so that no frame has the size of the one before it;
        // setting the same size twice would give the layout no new rectangle to work from.
        tall = !tall;
        s.engine.SetScreenSize(1080, tall ? 2340 : 1920);
        s.engine.Frame(1.0 / 60.0);
    }
    Report(state, before, s);
}
BENCHMARK(BM_FullLayout)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrame(benchmark::State& state) {
    Screen s;
    // One more frame after the constructor's settles work left over from building the screen
    // before the count starts.
    s.engine.Frame(1.0 / 60.0);
    const int64_t before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) s.engine.Frame(1.0 / 60.0);
    Report(state, before, s);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_FiftyTextsChange(benchmark::State& state) {
    Screen s;
    // The two texts differ from each other and from the initial "Level 1 of 30", so each SetText
    // is a real change. They are equally long, so the amount of text stays the same.
    const std::string values[2] = {"Level 2 of 30", "Level 3 of 30"};
    int flip = 0;
    const int64_t before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        flip ^= 1;
        // Steps over pairs and takes the second of each: indices 1, 3 and so on up to 99 are the
        // details of the first fifty cards. The screen must keep at least fifty cards for this.
        for (size_t i = 0; i < 100; i += 2) s.texts[i + 1]->SetText(values[flip]);
        s.engine.Frame(1.0 / 60.0);
    }
    Report(state, before, s);
}
BENCHMARK(BM_FiftyTextsChange)->Unit(benchmark::kMicrosecond);

} // namespace
