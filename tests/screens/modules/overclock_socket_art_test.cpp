// The drawn socket art of the overclock page: how each layer is added, what an empty and a filled
// socket draw, the enamel sets of the slots, the plaque's restyled label and a mesh that follows its
// rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/base/color.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/canvas/ui_math.h"
#include "platform/engine/engine.h"
#include "screens/meta_art/module_presentation.h"
#include "screens/modules/overclock_socket_art.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Modules {
namespace {

namespace Ui = Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Layer = OverclockSocketArt::Layer;

// Gives each test a fresh engine, scene and canvas root with a fixed area of 1000 by 1000. Art
// goes into boxes under that root, and a test reads its mesh either straight away through Built or
// after a canvas update.
class SocketArtTest : public ::testing::Test {
protected:
    SocketArtTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Ui::Canvas>();
        // With both anchors on the same corner the offsets alone set the size, so the root is 1000
        // by 1000 whatever surrounds it.
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1000, 1000});
    }

    // Both anchors sit at the centre, so a box of 240 by 240 runs from -120 to 120 on each axis.
    // Boxes made in one test lie on top of each other, which does no harm because each mesh is
    // read on its own.
    Ui::Node& Box(float w, float h) {
        Ui::Node& box = root.CreateChild("Box");
        box.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-w / 2, -h / 2}, {w / 2, h / 2});
        return box;
    }
    // Rebuilds the art directly, so no canvas update is needed first. The reference points at the
    // mesh the art holds, and a later rebuild of the same art changes what it shows.
    static const Ui::Mesh& Built(OverclockSocketArt& art) {
        art.Rebuild();
        return art.GetMesh();
    }
    // One matching vertex is enough. The colour is converted to bytes first and all four channels
    // must be equal, so the same tint at another strength does not count as a match.
    static bool Has(const Ui::Mesh& mesh, Color colour) {
        const Ui::Color32 c = Ui::ToColor32(colour);
        return std::any_of(mesh.vertices.begin(), mesh.vertices.end(), [&](const Ui::UiVertex& v) {
            return v.color.r == c.r && v.color.g == c.g && v.color.b == c.b && v.color.a == c.a;
        });
    }

    // Members are built in this order whatever the constructor lists, and the scene needs the
    // engine just as the root needs the scene. Keep the order when adding members.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& root;
};

TEST_F(SocketArtTest, EachLayerStretchesAnUntouchableArtOverItsParent) {
    struct Case {
        Layer layer;
        int32_t index;
        const char* name;
    };
    // The index differs per layer, so a layer that ignored its index and kept slot 0 would fail on
    // the socket and the plaque.
    for (const Case& c : {Case{Layer::Chart, 0, "AstrolabeChart"}, Case{Layer::Socket, 2, "AstrolabeSocket"},
                          Case{Layer::Plaque, 3, "AstrolabePlaque"}}) {
        SCOPED_TRACE(c.name);
        Ui::Node& box = Box(300, 200);
        OverclockSocketArt& art = OverclockSocketArt::Add(box, c.layer, c.index);
        const Ui::Node& node = art.GetNode();
        EXPECT_EQ(node.Name(), c.name);
        EXPECT_EQ(node.Parent(), &box);
        // Anchors from 0 to 1 with zero offsets tie the art to all four edges of its parent, so it
        // keeps covering the box when the box changes size.
        EXPECT_EQ(node.Transform().AnchorMin(), Vector2(0, 0));
        EXPECT_EQ(node.Transform().AnchorMax(), Vector2(1, 1));
        EXPECT_EQ(node.Transform().OffsetMin(), Vector2(0, 0));
        EXPECT_EQ(node.Transform().OffsetMax(), Vector2(0, 0));
        // The art lies over a whole control, so it must not catch pointer input meant for what it
        // decorates.
        EXPECT_FALSE(art.RaycastTarget());
        EXPECT_EQ(art.GetLayer(), c.layer);
        EXPECT_EQ(art.Slot(), c.index);
        EXPECT_EQ(art.Accent(), OverclockSocketArt::Stones[static_cast<size_t>(c.index)]);
        EXPECT_FALSE(Built(art).vertices.empty());
    }
}

TEST_F(SocketArtTest, AnEmptySocketDrawsItsWellAndAFilledOneTakesTheGradeColour) {
    for (int32_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        // Both sockets have the same slot and box size, so differences between their meshes come
        // from the grade argument alone.
        OverclockSocketArt& empty = OverclockSocketArt::Socket(Box(240, 240), slot, "");
        OverclockSocketArt& filled = OverclockSocketArt::Socket(Box(240, 240), slot, "A");
        EXPECT_FALSE(empty.Filled());
        EXPECT_TRUE(filled.Filled());
        // The accent has two sources: the stone of the slot while the socket is empty, and the
        // grade's colour once it is filled, which is then the same for all four slots.
        EXPECT_EQ(empty.Accent(), OverclockSocketArt::Stones[static_cast<size_t>(slot)]);
        EXPECT_EQ(filled.Accent(), MetaArt::CartoonRewardStyle::GradeColor("A"));
        // A ring of 48 segments has 49 ends. The glow is therefore 1 + 49 = 50 vertices and the
        // inner ring 49 * 2 = 98, and an empty socket carries 148 more vertices than a filled one.
        const Ui::Mesh& a = Built(empty);
        const Ui::Mesh& b = Built(filled);
        // The well's glow (a centre and 49 rim vertices) and its 48-segment inner ring (49 pairs).
        EXPECT_EQ(a.vertices.size(), b.vertices.size() + 50 + 98);
        // The strengths tell the two states apart: 0.24 must appear only in the filled socket and
        // 0.72 only in the empty one, while 0.42 is just required in the empty one.
        EXPECT_TRUE(Has(a, UI::AstrolabeGraphic::Fade(UI::AstrolabeGraphic::Light, 0.42f)));
        EXPECT_FALSE(Has(a, UI::AstrolabeGraphic::Fade(UI::AstrolabeGraphic::Light, 0.24f)));
        EXPECT_TRUE(Has(b, UI::AstrolabeGraphic::Fade(UI::AstrolabeGraphic::Light, 0.24f)));
        EXPECT_TRUE(Has(a, UI::AstrolabeGraphic::Fade(UI::AstrolabeGraphic::Light, 0.72f))) << "the well's inner ring";
        EXPECT_FALSE(Has(b, UI::AstrolabeGraphic::Fade(UI::AstrolabeGraphic::Light, 0.72f)));
    }
}

TEST_F(SocketArtTest, TheAmplifierIsVioletAndTheModuleSlotsTeal) {
    // These are written as bytes because Has compares bytes exactly. Changing an enamel colour in
    // the art means changing it here too.
    const Color violet = Color::FromBytes(51, 29, 83), teal = Color::FromBytes(15, 46, 63);
    const Color violetPlaque = Color::FromBytes(107, 65, 141), tealPlaque = Color::FromBytes(42, 86, 93);
    for (int32_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const bool amplifier = slot == 3;
        const Ui::Mesh& socket = Built(OverclockSocketArt::Socket(Box(240, 240), slot, "S"));
        // Comparing with the flag checks presence and absence at once: slot 3 must contain violet
        // and no teal, slots 0 to 2 teal and no violet.
        EXPECT_EQ(Has(socket, violet), amplifier);
        EXPECT_EQ(Has(socket, teal), !amplifier);
        const Ui::Mesh& plaque = Built(OverclockSocketArt::Add(Box(300, 60), Layer::Plaque, slot));
        EXPECT_EQ(Has(plaque, violetPlaque), amplifier);
        EXPECT_EQ(Has(plaque, tealPlaque), !amplifier);
    }
}

TEST_F(SocketArtTest, APlaqueSitsUnderItsLabelWithTheSlotStone) {
    Ui::Node& page = Box(1000, 1000);
    Ui::Text& label = UI::UiFactory::Text("SlotName", page, "萬能模組", 29, Color::White(),
                                          Ui::TextAnchor::MiddleCenter, {0.2f, 0.85f}, {0.5f, 0.95f});
    // A sibling made after the label keeps the label from being last already, so the sibling check
    // below passes only if Plaque moves it.
    UI::UiFactory::Rect("After", page, {0, 0}, {1, 1});
    OverclockSocketArt& plaque = OverclockSocketArt::Plaque(label, 2);
    // The plaque is a sibling of the label and copies its anchors. As a child of the label it
    // could not be drawn beneath it.
    EXPECT_EQ(plaque.GetNode().Parent(), &page);
    EXPECT_EQ(plaque.GetNode().Transform().AnchorMin(), Vector2(0.2f, 0.85f));
    EXPECT_EQ(plaque.GetNode().Transform().AnchorMax(), Vector2(0.5f, 0.95f));
    // Later siblings draw over earlier ones, so the label has to be the last child of the page to
    // stay readable on the plaque.
    EXPECT_EQ(label.GetNode().SiblingIndex(), static_cast<int>(page.ChildCount()) - 1) << "drawn on the plaque";
    EXPECT_EQ(label.GetColor(), OverclockSocketArt::PlaqueInk);
    EXPECT_EQ(label.HorizontalOverflow(), Ui::HorizontalWrapMode::Wrap);
    EXPECT_TRUE(label.BestFit());
    // The label may shrink to 18, and its upper limit stays at the 29 it was created with, so the
    // plaque never enlarges it.
    EXPECT_EQ(label.Settings().minSize, 18);
    EXPECT_EQ(label.Settings().maxSize, 29);
    // The text is inset by 22 on each side. The right offset is negative because it is measured
    // from the right anchor. Here the label spans 0.3 of 1000, so 300 - 44 = 256 units remain for
    // the text.
    EXPECT_EQ(label.GetNode().Transform().OffsetMin().x, 22);
    EXPECT_EQ(label.GetNode().Transform().OffsetMax().x, -22);
    EXPECT_EQ(plaque.Accent(), OverclockSocketArt::Stones[2]);
    EXPECT_TRUE(Has(Built(plaque), OverclockSocketArt::Stones[2]));
}

TEST_F(SocketArtTest, TheChartRedrawsForANewRectangle) {
    Ui::Node& page = Box(400, 400);
    OverclockSocketArt& chart = OverclockSocketArt::Chart(page);
    // Measures the horizontal spread of the mesh as it is at the moment of the call, so the same
    // lambda serves before and after the resize. An empty mesh gives a negative result, which the
    // check for a positive width catches.
    auto extent = [&] {
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        for (const Ui::UiVertex& v : chart.GetMesh().vertices) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        return hi - lo;
    };
    // The hub's first ring is centred on (0.49, 0.24) of the page.
    auto hub = [&] {
        // The mean of a ring's vertices lies at about its centre. This depends on the chart
        // drawing that ring first, so putting another shape ahead of it in the mesh breaks the
        // check.
        Vector2 sum{0, 0};
        for (size_t i = 0; i < 226; ++i)
            sum += Vector2{chart.GetMesh().vertices[i].position.x, chart.GetMesh().vertices[i].position.y};
        return sum / 226.0f;
    };
    // The canvas update builds the mesh here, not Built, because the test is about the chart
    // redrawing by itself.
    scene.UpdateCanvas();
    const int64_t rebuilds = chart.RebuildCount();
    const float narrow = extent();
    ASSERT_GT(narrow, 0);
    Vector2 c = hub();
    // Positions are measured from the centre of the page, so its left and bottom edges are at
    // -200. The expected centre is -200 + 196 = -4 across and -200 + 96 = -104 up.
    EXPECT_NEAR(c.x, -200 + 0.49f * 400, 2.0f);
    EXPECT_NEAR(c.y, -200 + 0.24f * 400, 2.0f);

    // The width doubles but the height grows only from 400 to 600. A chart that scaled its lengths
    // by the height would come out 1.5 times as wide and miss the factor of 2.
    page.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-400, -300}, {400, 300});
    scene.UpdateCanvas();
    EXPECT_GT(chart.RebuildCount(), rebuilds);
    EXPECT_NEAR(extent(), 2 * narrow, 0.02f * narrow) << "lengths scale with the width";
    c = hub();
    // The centre follows each axis separately: -400 + 392 = -8 across and -300 + 144 = -156 up.
    // The tolerance doubles along with the width.
    EXPECT_NEAR(c.x, -400 + 0.49f * 800, 4.0f);
    EXPECT_NEAR(c.y, -300 + 0.24f * 600, 4.0f);
}

} // namespace
} // namespace Pelloran::Screens::Modules
