// The promotion seal over a board cell: its gems by rank, its tint, the swing, gather, flash and fade
// over 0.56 s of unscaled time, and one reused seal object per cell.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/constellation_seal.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

class SealTest : public ::testing::Test {
protected:
    SealTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Canvas>();
        cell = &root.CreateChild("Cell");
        cell->Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 80});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
    }
    ~SealTest() override { UI::UiKit::Detach(); }

    // Plays the seal and runs frames until it has played for `seconds`.
    ConstellationSeal& PlayedFor(float seconds, Color hue = Blue, int32_t rank = 5) {
        ConstellationSeal& seal = ConstellationSeal::Play(*cell, hue, rank);
        engine.Frame(seconds);
        seal.Rebuild();
        return seal;
    }
    static size_t CountColour(const Mesh& mesh, Color c) {
        const Color32 wanted = ToColor32(c);
        size_t n = 0;
        for (const UiVertex& v : mesh.vertices) n += v.color == wanted ? 1 : 0;
        return n;
    }

    static constexpr Color Blue{0, 0, 1, 1};
    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* cell = nullptr;
};

TEST_F(SealTest, TintMovesTheHueAQuarterTowardTheLightOnAllChannels) {
    ConstellationSeal& seal = ConstellationSeal::Play(*cell, {1, 0, 0, 0.5f}, 3);
    EXPECT_FLOAT_EQ(seal.Tint().r, 1.0f);
    EXPECT_NEAR(seal.Tint().g, 0.2333f, 1e-4f);
    EXPECT_NEAR(seal.Tint().b, 0.1637f, 1e-4f);
    EXPECT_FLOAT_EQ(seal.Tint().a, 0.625f);
    EXPECT_FALSE(seal.RaycastTarget());
    EXPECT_EQ(seal.GetNode().Name(), "ConstellationSeal");
    EXPECT_EQ(seal.Transform().GetRect().width, 100.0f);
    EXPECT_EQ(seal.Transform().GetRect().height, 80.0f);
}

TEST_F(SealTest, RankSetsTheGemsAndTheLastGemIsLightWithAWhiteStar) {
    // Once gathered (q 0.675 to 0.69) no streak or flash is drawn: each gem's inner diamond holds three
    // vertices in its colour and one white, and the last gem's star twelve white vertices.
    struct Case {
        int32_t rank, gems;
    };
    const ConstellationSeal* seal = nullptr;
    for (const Case c : {Case{-3, 2}, Case{1, 2}, Case{2, 2}, Case{5, 5}, Case{7, 7}, Case{9, 7}}) {
        seal = &PlayedFor(0.68f * ConstellationSeal::Duration, Blue, c.rank);
        EXPECT_EQ(seal->Stars(), c.gems);
        const Color tint = seal->Tint();
        EXPECT_EQ(CountColour(seal->GetMesh(), tint), 3u * static_cast<size_t>(c.gems - 1)) << c.rank;
        EXPECT_EQ(CountColour(seal->GetMesh(), Color::White()), static_cast<size_t>(c.gems) + 12u) << c.rank;
        EXPECT_EQ(CountColour(seal->GetMesh(), UI::AstrolabeGraphic::Light), 2u * static_cast<size_t>(c.gems) + 3u);
    }
    // Around the cell's centre (the local origin), the last gem sits at 0.39 rad on the gathered arc of radius 0.87 s;
    // its star's right tip is 0.24 s out.
    const float s = 40.0f;
    const Vector2 last = UI::AstrolabeGraphic::Axis(2.75f - 2.36f) * (0.87f * s);
    bool tip = false;
    for (const UiVertex& v : seal->GetMesh().vertices) {
        tip =
            tip || (std::fabs(v.position.x - (last.x + 0.24f * s)) < 1e-3f && std::fabs(v.position.y - last.y) < 1e-3f);
    }
    EXPECT_TRUE(tip);
}

TEST_F(SealTest, TheSwingGatherFlashAndFadeFollowTheRun) {
    const Color tint = ConstellationSeal::Play(*cell, Blue, 4).Tint();
    // At the start the chain streaks while it swings; no flash yet.
    ConstellationSeal& seal = PlayedFor(0.0f, Blue, 4);
    EXPECT_EQ(seal.Progress(), 0.0f);
    EXPECT_EQ(seal.RendererAlpha(), 1.0f);
    EXPECT_GT(seal.GetMesh().VertexCount(), 0u);
    const size_t swinging = seal.GetMesh().VertexCount();
    // The gather flashes a ring of 33 vertex pairs and a star at the centre.
    PlayedFor(0.5f * ConstellationSeal::Duration, Blue, 4);
    const size_t flashing = seal.GetMesh().VertexCount();
    EXPECT_EQ(CountColour(seal.GetMesh(), tint), 3u * 3u) << "the swing's streaks are over";
    EXPECT_EQ(flashing, swinging - 4u * 4u + 66u + 12u);
    // Halfway through the fade the whole seal is at half alpha.
    PlayedFor(0.845f * ConstellationSeal::Duration, Blue, 4);
    EXPECT_NEAR(seal.RendererAlpha(), 0.5f, 1e-3f);
    EXPECT_TRUE(seal.GetNode().ActiveSelf());
}

TEST_F(SealTest, TheSealEndsItselfAndAReplayRestartsTheSameObject) {
    ConstellationSeal& seal = ConstellationSeal::Play(*cell, Blue, 3);
    engine.Frame(0.3);
    EXPECT_NEAR(seal.Progress(), 0.3f / 0.56f, 1e-4f);
    Node& other = cell->CreateChild("Ball");
    ConstellationSeal& again = ConstellationSeal::Play(*cell, Blue, 6);
    EXPECT_EQ(&again, &seal);
    EXPECT_EQ(again.Progress(), 0.0f);
    EXPECT_EQ(again.Started(), engine.UnscaledTime());
    EXPECT_EQ(again.Stars(), 6);
    EXPECT_EQ(cell->ChildCount(), 2u);
    EXPECT_EQ(&cell->Child(1), &seal.GetNode()) << "drawn over the cell's other children";
    EXPECT_EQ(&cell->Child(0), &other);

    engine.Frame(0.3);
    EXPECT_TRUE(seal.GetNode().ActiveSelf());
    EXPECT_NEAR(seal.Progress(), 0.3f / 0.56f, 1e-4f); // counted from the replay
    engine.Frame(0.3);
    EXPECT_FALSE(seal.GetNode().ActiveSelf());
    ConstellationSeal::Play(*cell, Blue, 2);
    EXPECT_TRUE(seal.GetNode().ActiveSelf());
    EXPECT_EQ(cell->ChildCount(), 2u);
}

} // namespace
} // namespace Pelloran::Visuals
