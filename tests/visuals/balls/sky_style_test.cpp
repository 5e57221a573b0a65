// Wardrobe styles: the colour tables, atlas cells, style scopes and the enamel ornaments.
#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/balls/sky_enamel.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;

Color Hex(int r, int g, int b) { return Color::FromBytes(r, g, b); }

// Items 1 to 5 have rows of their own, while 0, 6 and -1 must all fall back to one default. That
// default shares its pearl and enamel with item 5 and differs from it only in the tint, so a tint
// check alone tells the two apart.
TEST(SkyStyle, ColourTablesAndTheirDefaults) {
    struct Case {
        int32_t item;
        Color tint, pearl, enamel;
    } cases[] = {
        {1, Hex(0x52, 0xd3, 0xff), Hex(0xed, 0xf9, 0xff), Hex(0x1d, 0x44, 0x61)},
        {2, Hex(0xff, 0x64, 0x29), Hex(0xff, 0xd1, 0x59), Hex(0x53, 0x23, 0x1f)},
        {3, Hex(0x3c, 0xd4, 0xac), Hex(0xff, 0xf7, 0xc2), Hex(0x11, 0x44, 0x41)},
        {4, Hex(0xad, 0x7f, 0xff), Hex(0xff, 0xcd, 0xf6), Hex(0x2c, 0x20, 0x5a)},
        {5, Hex(0xff, 0xc8, 0x3d), Hex(0xff, 0xee, 0xa9), Hex(0x3f, 0x2c, 0x1c)},
        {0, Hex(0xf3, 0xba, 0x57), Hex(0xff, 0xee, 0xa9), Hex(0x3f, 0x2c, 0x1c)},
        {6, Hex(0xf3, 0xba, 0x57), Hex(0xff, 0xee, 0xa9), Hex(0x3f, 0x2c, 0x1c)},
        {-1, Hex(0xf3, 0xba, 0x57), Hex(0xff, 0xee, 0xa9), Hex(0x3f, 0x2c, 0x1c)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkyStyle::Tint(c.item), c.tint) << c.item;
        EXPECT_EQ(SkyStyle::Pearl(c.item), c.pearl) << c.item;
        EXPECT_EQ(SkyStyle::Enamel(c.item), c.enamel) << c.item;
    }
}

TEST(SkyStyle, ArtCellsOfTheTwoByTwoAtlas) {
    // The inset is taken off both sides of a half-sheet cell: the corner moves in by 0.0025 and
    // the width becomes 0.5 - 2 * 0.0025 = 0.495.
    const auto uv = SkyStyle::ArtUV(3, 0.0025f);
    EXPECT_FLOAT_EQ(uv.x, 0.0025f);
    EXPECT_FLOAT_EQ(uv.y, 0.0025f);
    EXPECT_FLOAT_EQ(uv.width, 0.495f);
    EXPECT_FLOAT_EQ(uv.height, 0.495f);
    // Numbers outside the atlas are held to its ends, not wrapped: 9 gives the last cell, where
    // wrapping by four would give item 1's cell at (0, 0.5). In the same way -4 gives the first
    // cell.
    EXPECT_EQ(SkyStyle::ArtUV(9, 0), (Platform::Rect{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(SkyStyle::ArtUV(1, 0), (Platform::Rect{0, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(SkyStyle::ArtUV(-4, 0), (Platform::Rect{0, 0.5f, 0.5f, 0.5f}));
}

class SkyScopeTest : public ::testing::Test {
protected:
    SkyScopeTest() : scene(engine), root(scene.CreateRoot("Canvas")) { root.AddComponent<Canvas>(); }
    // Declared before `scene`, and `scene` before `root`, because members are initialised in this
    // order and each is built from the one above.
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST_F(SkyScopeTest, FindReadsTheNearestScopeAndChecksTheSlot) {
    Node& battle = root.CreateChild("Battle");
    Node& deep = battle.CreateChild("Board").CreateChild("Cell");
    EXPECT_EQ(SkyStyle::Find(nullptr, 0), 0);
    EXPECT_EQ(SkyStyle::Find(&deep, 0), 0);
    SkyStyle::Apply(&battle, 0); // zero on a scope without a style adds nothing
    EXPECT_EQ(battle.GetComponent<SkyStyle>(), nullptr);
    // Slot 0 item 3, slot 3 item 5, slot 0 of the inner scope item 5.
    SkyStyle::Apply(&battle, 3 | (5 << 9));
    // Slot 3 starts at bit 9, which makes three bits a slot: 3 | (5 << 9) is 2563, read back as 3
    // from the lowest bits and 5 from bit 9. Neither Board nor Cell has a style, so the search
    // climbs from Cell to Battle.
    EXPECT_EQ(SkyStyle::Find(&deep, 0), 3);
    EXPECT_EQ(SkyStyle::Find(&deep, 3), 5);
    battle.SetActive(false); // inactive scopes count too
    EXPECT_EQ(SkyStyle::Find(&deep, 0), 3);
    battle.SetActive(true);
    SkyStyle::Apply(&deep, 5);
    // The inner scope ends the search even though its value is refused: the answer is 0 and not
    // the 3 that Battle still holds for this slot.
    EXPECT_EQ(SkyStyle::Find(&deep, 0), 0); // slot 0 allows 0..4 only
    SkyStyle::Apply(&battle, 0);            // a scope that has a style is reset
    EXPECT_EQ(SkyStyle::Find(&battle, 3), 0);
    // A null node must simply be accepted; the call passes if it returns.
    SkyStyle::Apply(nullptr, 7);
}

TEST_F(SkyScopeTest, JewelsAndBoardArtBuildOnlyForKnownItems) {
    Node& ball = root.CreateChild("Ball");
    EXPECT_EQ(SkyStyle::Jewel(ball, 0, 1), nullptr);
    // Item 5 has its own row in the colour tables but no jewel, so it is refused just as 0 is, and
    // no child is left behind.
    EXPECT_EQ(SkyStyle::Jewel(ball, 5, 1), nullptr);
    EXPECT_EQ(ball.ChildCount(), 0u);
    RawImage* jewel = SkyStyle::Jewel(ball, 2, 1.12f);
    ASSERT_NE(jewel, nullptr);
    EXPECT_EQ(jewel->GetNode().Name(), "SkyFiligree");
    // A scale of 1.12 spreads its extra 0.12 evenly over both sides, so the anchors run from -0.06
    // to 1.06 of the ball.
    EXPECT_NEAR(jewel->Transform().AnchorMin().x, -0.06f, 1e-6f);
    EXPECT_NEAR(jewel->Transform().AnchorMax().y, 1.06f, 1e-6f);
    EXPECT_FALSE(jewel->Enabled()); // no atlas in the test assets
    EXPECT_FALSE(jewel->RaycastTarget());

    Node& board = root.CreateChild("Board");
    SkyStyle::BoardArt(board, 0);
    EXPECT_EQ(board.ChildCount(), 0u);
    SkyStyle::BoardArt(board, 2);
    Node* enamel = board.FindChild("EnamelBoard");
    ASSERT_NE(enamel, nullptr);
    // Without this flag a layout group on the board would arrange the backing as one more of its
    // items.
    EXPECT_TRUE(enamel->GetComponent<LayoutElement>()->IgnoreLayout());
    RawImage* landscape = enamel->Find("PaintedLandscape")->GetComponent<RawImage>();
    const Color e = SkyStyle::Enamel(2);
    // The landscape is tinted 32% of the way from white to the enamel. For item 2 the enamel's red
    // is 0x53, about 0.325, which gives roughly 0.784.
    EXPECT_FLOAT_EQ(landscape->GetColor().r, 1 + (e.r - 1) * 0.32f);
    SkyEnamel* inlay = enamel->Find("GoldInlay")->GetComponent<SkyEnamel>();
    ASSERT_NE(inlay, nullptr);
    EXPECT_EQ(inlay->GetPart(), SkyEnamel::Part::Grid);
    EXPECT_EQ(inlay->Theme(), 2);
}

// Mesh sizes of each ornament on a 300 x 180 rectangle.
TEST_F(SkyScopeTest, EnamelPartsDrawTheirTriangles) {
    struct Case {
        SkyEnamel::Part part;
        int32_t theme;
        size_t triangles;
    } cases[] = {
        // 2 backdrop; 38 segments x 3 lines x 2 + 16 outer segments x (2 lines x 2 + 4 gem) + 24 gems x 4.
        {SkyEnamel::Part::Grid, 1, 2 + 38 * 6 + 16 * 8 + 24 * 4},
        {SkyEnamel::Part::Glitter, 1, 9 * 4},
        {SkyEnamel::Part::Gate, 1, 6 * 2},
        {SkyEnamel::Part::Gate, 2, 3 * 5},
        {SkyEnamel::Part::Gate, 3, 4 * 3 * 2},
        {SkyEnamel::Part::Gate, 4, 5 * 8},
        {SkyEnamel::Part::Gate, 0, 0},
        {SkyEnamel::Part::Gate, 5, 0},
        {SkyEnamel::Part::Trim, 1, 3 * 80 + 4 * 4},
        {SkyEnamel::Part::Flag, 1, 4 + 4},
    };
    // Each case gets a fresh host, so its mesh holds one ornament only, and Rebuild is called
    // directly so that no frame has to run. The Grid row adds up to 2 + 228 + 128 + 96 = 454
    // triangles.
    for (const Case& c : cases) {
        Node& host = root.CreateChild("Host");
        host.Transform().Place({0, 0}, {0, 0}, {0, 0}, {300, 180});
        SkyEnamel& graphic = SkyEnamel::On(host, c.theme, c.part, "Ornament");
        EXPECT_FALSE(graphic.RaycastTarget());
        graphic.Rebuild();
        EXPECT_EQ(graphic.GetMesh().TriangleCount(), c.triangles) << static_cast<int>(c.part) << " theme " << c.theme;
    }
}

TEST_F(SkyScopeTest, TheGridBackdropShadesFromDarkEnamelToTranslucentEnamel) {
    Node& host = root.CreateChild("Host");
    host.Transform().Place({0, 0}, {0, 0}, {0, 0}, {300, 180});
    SkyEnamel& grid = SkyEnamel::On(host, 1, SkyEnamel::Part::Grid, "GoldInlay");
    grid.Rebuild();
    const auto& v = grid.GetMesh().vertices;
    // The indices below rely on the backdrop being the first thing in the mesh; lines or gems
    // drawn ahead of it would shift them.
    ASSERT_GE(v.size(), 3u);
    const Color e = SkyStyle::Enamel(1);
    EXPECT_EQ(v[0].color, ToColor32({e.r * 0.67f, e.g * 0.67f, e.b * 0.67f, 0.87f})); // bottom-left
    EXPECT_EQ(v[2].color, ToColor32({e.r, e.g, e.b, 0.72f}));                         // top-left
    // Positions are measured from the centre of the 300 x 180 rectangle, so the left edge is at
    // -150 and the top at 90.
    EXPECT_FLOAT_EQ(v[0].position.x, -150.0f);
    EXPECT_FLOAT_EQ(v[2].position.y, 90.0f);
}

} // namespace
} // namespace Pelloran::Visuals
