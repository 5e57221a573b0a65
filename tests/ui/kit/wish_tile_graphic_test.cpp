// The wish voyage's drawn tile: how binding sets its pulse, how the pulse runs along a demonstration
// strip, the quarter turn, and what the collector look changes in the drawing.
#include "ui/kit/wish_tile_graphic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/star_court_art.h"

namespace Pelloran::UI {
namespace {

using Platform::Color;
using Platform::Canvas::ToColor32;

class WishTileTest : public ::testing::Test {
protected:
    WishTileTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {400, 100});
    }
    WishTileGraphic& Tile(const char* name = "Tile") {
        Platform::Canvas::Node& node = root.CreateChild(name);
        node.Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
        return node.AddComponent<WishTileGraphic>();
    }
    static bool Uses(const WishTileGraphic& tile, Color c) {
        const auto wanted = ToColor32(c);
        const auto& v = tile.GetMesh().vertices;
        return std::any_of(v.begin(), v.end(), [&](const auto& x) { return x.color == wanted; });
    }
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
};

TEST_F(WishTileTest, PoweringATileStartsAFullPulseAndCuttingItStopsThePulse) {
    WishTileGraphic& tile = Tile();
    EXPECT_EQ(tile.Sample(), -1);
    EXPECT_EQ(tile.Spun(), -1);
    EXPECT_FALSE(tile.RaycastTarget());
    tile.Bind(WishTileGraphic::Up | WishTileGraphic::Down, true, false, false);
    EXPECT_EQ(tile.Beam(), 1);
    EXPECT_EQ(tile.Mask(), 5);
    // Still powered: the pulse is left where it is.
    engine.Frame(0.1);
    tile.Bind(WishTileGraphic::Right, true, true, false);
    EXPECT_EQ(tile.Beam(), 1);
    EXPECT_TRUE(tile.Guide());
    tile.Bind(WishTileGraphic::Right, false, false, false);
    EXPECT_EQ(tile.Beam(), 0);
    EXPECT_FALSE(tile.Active());
}

TEST(WishTilePulse, PeaksEarlyInEachFourUnitCycle) {
    struct Case {
        double phase;
        float beam;
    };
    for (const Case& c : {Case{0.54, 1}, Case{4.54, 1}, Case{-3.46, 1}, Case{0, 1 - 1.73f * 0.54f}, Case{2, 0},
                          Case{1.0, 1 - 1.73f * 0.46f}}) {
        EXPECT_NEAR(WishTileGraphic::PulseAt(c.phase), c.beam, 1e-4f) << c.phase;
    }
}

TEST_F(WishTileTest, ALampOfTheStripPulsesAfterTheOneBeforeIt) {
    WishTileGraphic& first = Tile("Lamp0");
    WishTileGraphic& second = Tile("Lamp1");
    for (int32_t i = 0; i < 2; ++i) {
        WishTileGraphic& lamp = i == 0 ? first : second;
        lamp.Bind(10, true, false, true);
        lamp.Preview(i);
    }
    // Frame time runs until the first lamp peaks (2.4 t = 0.54); the second is still dark.
    while (engine.UnscaledTimeAsDouble() < 0.225) engine.Frame(0.025);
    EXPECT_GT(first.Beam(), 0.8f);
    EXPECT_EQ(second.Beam(), 0);
    // The second lamp peaks one 1 / 2.4 s later.
    while (engine.UnscaledTimeAsDouble() < 0.225 + 1 / 2.4) engine.Frame(0.025);
    EXPECT_GT(second.Beam(), 0.8f);
    EXPECT_LT(first.Beam(), 0.2f);
}

TEST_F(WishTileTest, AQuarterTurnEasesBackToRestAndEnds) {
    WishTileGraphic& tile = Tile();
    engine.Frame(0.05);
    tile.Spin();
    EXPECT_EQ(tile.Transform().Rotation(), 90);
    engine.Frame(0.07);
    EXPECT_NEAR(tile.Transform().Rotation(), 90 * 0.25f, 1);
    engine.Frame(0.1);
    EXPECT_EQ(tile.Transform().Rotation(), 0);
    EXPECT_EQ(tile.Spun(), -1);
}

TEST_F(WishTileTest, TheCollectorLookLightsTheRouteInAmberAndTheFreeOneInAqua) {
    WishTileGraphic& gilded = Tile("Gilded");
    WishTileGraphic& free = Tile("Free");
    WishTileGraphic& dark = Tile("Dark");
    gilded.Bind(10, true, false, true);
    free.Bind(10, true, false, false);
    dark.Bind(10, false, false, true);
    scene.UpdateCanvas();
    const Color amber = Color::FromBytes(255, 194, 88, 255);
    EXPECT_TRUE(Uses(gilded, amber));
    EXPECT_FALSE(Uses(gilded, StarCourtArt::Aqua));
    EXPECT_TRUE(Uses(free, StarCourtArt::Aqua));
    EXPECT_FALSE(Uses(free, amber));
    // Unlit, the port channels are ink and the hub a jade gem.
    EXPECT_FALSE(Uses(dark, amber));
    EXPECT_TRUE(Uses(dark, StarCourtArt::Jade));
    // The circling motes make the lit collector tile the richest mesh.
    EXPECT_GT(gilded.GetMesh().VertexCount(), free.GetMesh().VertexCount());
}

} // namespace
} // namespace Pelloran::UI
