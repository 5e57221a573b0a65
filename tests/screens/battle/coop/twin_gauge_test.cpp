// The twin strike dial's notches and the burst animation's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/coop/twin_gauge.h"

namespace Pelloran::Screens::Battle {
namespace {

using Platform::Color;
using Platform::Canvas::Color32;
using Platform::Canvas::Mesh;
using Platform::Canvas::ToColor32;

// The match is exact on all four bytes, so expected colours must go through ToColor32 as well. A
// notch has four vertices of one colour, so callers compare with 4 times the number of notches.
size_t Count(const Mesh& mesh, Color32 colour) {
    return static_cast<size_t>(
        std::count_if(mesh.vertices.begin(), mesh.vertices.end(), [&](const auto& v) { return v.color == colour; }));
}

class TwinArtOnCanvas : public ::testing::Test {
protected:
    TwinArtOnCanvas() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        root.Transform().SetSizeDelta({800, 1200});
        Platform::Canvas::Node& dial = root.CreateChild("ChargeDial");
        dial.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-60, -60}, {60, 60});
        gauge = &dial.AddComponent<TwinGauge>();
        Platform::Canvas::Node& flight = root.CreateChild("TandemFlight");
        pulse = &flight.AddComponent<TwinPulse>();
    }
    // Members are built in declaration order: the scene needs the engine, and root is a reference
    // into the scene, so these three must stay in this order.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
    TwinGauge* gauge = nullptr;
    TwinPulse* pulse = nullptr;
};

TEST_F(TwinArtOnCanvas, DialLightsEachSidesNotchesAndRedrawsOnlyOnChange) {
    const Color32 mint = ToColor32(Color::FromBytes(99, 255, 190));
    const Color32 blue = ToColor32(Color::FromBytes(99, 214, 255));
    const Color32 dark = ToColor32(Color::FromBytes(38, 84, 85, 250));
    const Color32 gold = ToColor32(UI::AstrolabeGraphic::Gold);
    const Color32 light = ToColor32(UI::AstrolabeGraphic::Light);
    struct Case {
        int32_t mine, other;
        bool ready;
        size_t mintNotches, blueNotches;
        Color32 ring;
    };
    // The dial has 20 notches and the unlit ones stay dark: 10 and 7 lit leave 3 dark, which is 12
    // dark vertices. The ring colour follows the ready flag, not the notch counts.
    const Case cases[] = {{10, 7, false, 10, 7, gold}, {10, 10, true, 10, 10, light}, {0, 3, false, 0, 3, gold}};
    for (const Case& c : cases) {
        gauge->Paint(c.mine, c.other, c.ready);
        scene.UpdateCanvas();
        const Mesh& m = gauge->GetMesh();
        EXPECT_EQ(Count(m, mint), 4 * c.mintNotches);
        EXPECT_EQ(Count(m, blue), 4 * c.blueNotches);
        EXPECT_EQ(Count(m, dark), 4 * (20 - c.mintNotches - c.blueNotches));
        // The inner ring's 82 vertices follow the outer ring's.
        EXPECT_EQ(m.vertices[82].color, c.ring);
        EXPECT_EQ(gauge->Charged(), c.ready);
    }
    // The loop's last case already painted 0, 3, false, so painting the same values again must
    // leave the mesh alone.
    const int64_t builds = gauge->RebuildCount();
    gauge->Paint(0, 3, false);
    scene.UpdateCanvas();
    EXPECT_EQ(gauge->RebuildCount(), builds);

    // Own notch 0 sits just left of the bottom, the partner's just right of it.
    gauge->Paint(1, 1, false);
    scene.UpdateCanvas();
    const Mesh& m = gauge->GetMesh();
    // Two rings of 82 vertices come first, so the notches start at 164, and a step of 4 looks at
    // one corner of each notch.
    for (size_t i = 164; i < m.vertices.size(); i += 4) {
        if (m.vertices[i].color == mint) {
            EXPECT_LT(m.vertices[i].position.x, 0.0f);
        }
        if (m.vertices[i].color == blue) {
            EXPECT_GT(m.vertices[i].position.x, 0.0f);
        }
        if (m.vertices[i].color == mint || m.vertices[i].color == blue) {
            EXPECT_LT(m.vertices[i].position.y, -45.0f);
        }
    }
}

TEST_F(TwinArtOnCanvas, PulseFramesFollowTheBurstsSecondsLeft) {
    struct Case {
        float remaining;
        int32_t frame;
    };
    // The animation runs 30 frames a second over 6 seconds, so the frame is (6 - remaining) x 30
    // rounded down: 0.02 s left gives 179.4 and so frame 179. At zero or below there is no frame,
    // Frame() is -1 and the node is switched off.
    const Case cases[] = {{6.0f, 0}, {0.02f, 179}, {3.0f, 90}, {0.0f, -1}, {-1.0f, -1}};
    for (const Case& c : cases) {
        pulse->Pose(c.remaining);
        scene.UpdateCanvas();
        EXPECT_EQ(pulse->Frame(), c.frame) << c.remaining;
        EXPECT_EQ(pulse->GetNode().ActiveSelf(), c.frame >= 0) << c.remaining;
        if (c.frame >= 0) {
            EXPECT_GT(pulse->GetMesh().VertexCount(), 0u);
        }
    }
    pulse->Pose(2.0f);
    scene.UpdateCanvas();
    const int64_t builds = pulse->RebuildCount();
    pulse->Pose(1.99f); // same frame 120
    scene.UpdateCanvas();
    EXPECT_EQ(pulse->RebuildCount(), builds);

    // At quality level 0 the time left no longer picks the frame. These two poses would otherwise
    // give frames 15 and 165.
    engine.SetQualityLevel(0);
    pulse->Pose(5.5f);
    EXPECT_EQ(pulse->Frame(), TwinPulse::StillFrame);
    pulse->Pose(0.5f);
    EXPECT_EQ(pulse->Frame(), TwinPulse::StillFrame);
}

TEST_F(TwinArtOnCanvas, PulseOpensWithAFlashThatIsGoneAfterOneSecond) {
    // Ten frames in, the flash is still showing; at frame 40, past the first second, it is gone.
    // Whatever else the two frames draw has the same vertex count, so the difference of 208 is the
    // flash alone.
    pulse->Pose(6.0f - 10.0f / 30.0f);
    scene.UpdateCanvas();
    const size_t opening = pulse->GetMesh().VertexCount();
    pulse->Pose(6.0f - 40.0f / 30.0f);
    scene.UpdateCanvas();
    // Two rings of 49 vertex pairs and a four-triangle star.
    EXPECT_EQ(opening - pulse->GetMesh().VertexCount(), 2u * 98u + 12u);
}

} // namespace
} // namespace Pelloran::Screens::Battle
