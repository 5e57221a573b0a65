// The lessons' drawn pointer: when it draws, its corner frame and chevron around one element, its rings
// and dashed track between two, and its redraw clock with the still frame of reduced effects.
#include "screens/onboarding/practice_signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/canvas/mesh.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Onboarding {
namespace {

using Platform::Vector2;
using namespace Platform::Canvas;

// Rings of 72 segments hold 146 vertices, a trace two quads, the glider's glow 50.
constexpr uint32_t RingVertices = 146;
constexpr uint32_t TraceVertices = 8;
constexpr uint32_t GlowVertices = 50;

class PracticeSignalTest : public UI::Testing::StyleKitTest {
protected:
    PracticeSignalTest() : signal(PracticeSignal::AddTo(root)) { UI::UiKit::Attach({&engine, nullptr, nullptr}); }
    ~PracticeSignalTest() override { engine.SetQualityLevel(Platform::Engine::DefaultQualityLevel); }

    // A target of that size (canvas units) with its lower-left corner at x, y.
    Node& Box(const char* name, float x, float y, float w, float h) {
        Node& box = UI::UiFactory::Rect(name, root, {0, 0}, {0, 0});
        box.Transform().Place({0, 0}, {0, 0}, {x, y}, {x + w, y + h});
        return box;
    }
    void Step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(seconds);
        scene.UpdateCanvas();
    }
    const Mesh& Drawn() {
        scene.UpdateCanvas();
        return signal.GetMesh();
    }
    uint32_t Coloured(const Mesh& mesh, Platform::Color colour) {
        const Color32 wanted = ToColor32(colour);
        return static_cast<uint32_t>(std::count_if(mesh.vertices.begin(), mesh.vertices.end(),
                                                   [&](const auto& v) { return v.color == wanted; }));
    }
    // The target's bottom and top in the pointer's own space, where its mesh is.
    std::pair<float, float> Span(const Node& target) {
        scene.UpdateCanvas();
        float low = std::numeric_limits<float>::infinity(), high = -low;
        for (Vector2 corner : target.Transform().GetWorldCorners()) {
            Vector2 local;
            EXPECT_TRUE(signal.Transform().InverseTransformPoint(corner, local));
            low = std::min(low, local.y);
            high = std::max(high, local.y);
        }
        return {low, high};
    }
    static float Highest(const Mesh& mesh) {
        float y = -std::numeric_limits<float>::infinity();
        for (const auto& v : mesh.vertices) y = std::max(y, v.position.y);
        return y;
    }
    static float Lowest(const Mesh& mesh) {
        float y = std::numeric_limits<float>::infinity();
        for (const auto& v : mesh.vertices) y = std::min(y, v.position.y);
        return y;
    }

    PracticeSignal& signal;
};

TEST_F(PracticeSignalTest, AFullSizeBoxThatTakesNoTouches) {
    EXPECT_EQ(signal.GetNode().Name(), "PracticeSignal");
    EXPECT_EQ(signal.GetNode().Parent(), &root);
    EXPECT_EQ(signal.GetNode().Transform().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(signal.GetNode().Transform().AnchorMax(), Vector2(1, 1));
    EXPECT_FALSE(signal.RaycastTarget());
}

TEST_F(PracticeSignalTest, NothingIsDrawnWithoutAVisibleFirstTarget) {
    Node& hidden = Box("Hidden", 400, 800, 200, 200);
    hidden.SetActive(false);
    Node& speck = Box("Speck", 400, 800, 0.5f, 0.5f);
    Node& other = Box("Other", 100, 100, 200, 200);
    struct Case {
        const char* name;
        Node* first;
        Node* second;
    };
    for (const Case& c : {Case{"none", nullptr, nullptr}, Case{"none with a second", nullptr, &other},
                          Case{"inactive", &hidden, nullptr}, Case{"inactive pair", &hidden, &other},
                          Case{"too small", &speck, nullptr}}) {
        signal.Target(c.first, c.second);
        EXPECT_EQ(Drawn().VertexCount(), 0u) << c.name;
        EXPECT_EQ(signal.Second(), c.first ? c.second : nullptr) << c.name;
    }
}

TEST_F(PracticeSignalTest, OneTargetGetsFourCornersAndAChevronAboveUnlessTheTopIsTooClose) {
    struct Case {
        const char* name;
        float y;
        bool above;
    };
    // 48 units above the target still leave room; 40 do not.
    for (const Case& c :
         {Case{"middle", 800, true}, Case{"room left", 1920 - 148, true}, Case{"near the top", 1920 - 140, false}}) {
        Node& target = Box("Target", 440, c.y, 200, 100);
        signal.Target(&target);
        const auto [bottom, top] = Span(target);
        EXPECT_FLOAT_EQ(top - bottom, 100);
        const Mesh& mesh = Drawn();
        EXPECT_EQ(mesh.VertexCount(), 8 * TraceVertices + 2 * TraceVertices) << c.name;
        EXPECT_FALSE(signal.Chosen());
        // The corners sit inside the target; only the chevron reaches past one edge.
        if (c.above) {
            EXPECT_GT(Highest(mesh), top + 12) << c.name;
            EXPECT_GT(Lowest(mesh), bottom) << c.name;
        } else {
            EXPECT_LT(Lowest(mesh), bottom - 12) << c.name;
            EXPECT_LT(Highest(mesh), top) << c.name;
        }
        target.DestroyImmediate();
    }
}

TEST_F(PracticeSignalTest, TwoTargetsGetRingsAndATrackOfAtLeastThreeDashes) {
    struct Case {
        const char* name;
        float secondX;
        bool chosen;
        uint32_t dashes;
    };
    // Centres 110 apart leave a 63-unit track (three dashes still); 600 apart leave 553, 21 dashes; two
    // targets on one spot still get a short track of three.
    for (const Case& c : {Case{"short", 160, false, 3}, Case{"long", 650, false, 21}, Case{"chosen", 650, true, 21},
                          Case{"same spot", 50, false, 3}}) {
        Node& first = Box("First", 50, 900, 100, 100);
        Node& second = Box("Second", c.secondX, 900, 100, 100);
        signal.Target(&first, &second, c.chosen);
        EXPECT_EQ(signal.First(), &first);
        EXPECT_EQ(signal.Second(), &second);
        EXPECT_EQ(signal.Chosen(), c.chosen);
        const Mesh& mesh = Drawn();
        ASSERT_GT(mesh.VertexCount(), 4 * RingVertices + GlowVertices + 2 * TraceVertices) << c.name;
        const uint32_t dashes =
            (mesh.VertexCount() - 4 * RingVertices - GlowVertices - 2 * TraceVertices) / TraceVertices;
        EXPECT_EQ(dashes, c.dashes) << c.name;
        // Every other dash is mint, and the first ring too once the first element is chosen.
        const uint32_t mintDashes = (c.dashes + 1) / 2;
        EXPECT_EQ(Coloured(mesh, PracticeSignal::Mint), 4 * mintDashes + (c.chosen ? RingVertices : 0)) << c.name;
        first.DestroyImmediate();
        second.DestroyImmediate();
    }
}

TEST_F(PracticeSignalTest, ADestroyedTargetTakesThePointerAway) {
    Node& target = Box("Target", 440, 800, 200, 100);
    signal.Target(&target);
    Step(0.05);
    ASSERT_GT(signal.GetMesh().VertexCount(), 0u);
    target.DestroyImmediate();
    Step(0.05);
    EXPECT_EQ(signal.First(), nullptr);
    EXPECT_EQ(signal.GetMesh().VertexCount(), 0u);
}

TEST_F(PracticeSignalTest, ItAnimatesOnUnscaledTimeAtThirtyFramesASecond) {
    Node& target = Box("Target", 440, 800, 200, 100);
    Step(0.5);
    signal.Target(&target);
    EXPECT_EQ(signal.Time(), 0.0f);
    Step(0.1);
    EXPECT_NEAR(signal.Time(), 0.1f, 1e-4f);
    const auto builds = signal.RebuildCount();
    Step(0.01); // sooner than the next redraw
    EXPECT_NEAR(signal.Time(), 0.1f, 1e-4f);
    EXPECT_EQ(signal.RebuildCount(), builds);
    Step(0.03);
    EXPECT_NEAR(signal.Time(), 0.14f, 1e-4f);
    EXPECT_EQ(signal.RebuildCount(), builds + 1);
    // A new target starts the animation again.
    signal.Target(&target);
    EXPECT_EQ(signal.Time(), 0.0f);
}

TEST_F(PracticeSignalTest, ReducedEffectsHoldItStillAndFollowAMovingTargetEveryThirdOfASecond) {
    engine.SetQualityLevel(0);
    Node& target = Box("Target", 440, 800, 200, 100);
    signal.Target(&target);
    Step(0.05);
    EXPECT_EQ(signal.Time(), 0.0f);
    const float top = Highest(Drawn());
    target.Transform().Place({0, 0}, {0, 0}, {440, 500}, {640, 600});
    Step(0.05, 5); // 0.25 s: not yet
    EXPECT_EQ(Highest(Drawn()), top);
    Step(0.1); // past 0.32 s since the last redraw
    EXPECT_EQ(signal.Time(), 0.0f);
    EXPECT_NEAR(Highest(Drawn()), top - 300, 1e-3f);
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
