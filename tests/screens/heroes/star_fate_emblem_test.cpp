// The constellation emblems every hero screen shares: a rank's emblem in a box, the moon-fan's own
// seals, and the folio paper of a panel.
#include <gtest/gtest.h>

#include <utility>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "ui/kit/hero_detail_style.h"
#include "visuals/effects/moonfan_emblems.h"
#include "visuals/effects/star_fate_symbols.h"

namespace Pelloran::Screens::Heroes {
namespace {

using namespace Platform::Canvas;
using Platform::Color;

// Gives each test an empty canvas. The engine, scene and root are declared in the order in which
// each needs the one before.
class EmblemTest : public ::testing::Test {
protected:
    EmblemTest() : scene(engine), root(scene.CreateRoot("Canvas")) { root.AddComponent<Canvas>(); }
    // Makes a new node on every call, so two stamps in one test are separate although they share a
    // name.
    Node& Stamp() { return root.CreateChild("Stamp"); }
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST_F(EmblemTest, AHerosEmblemIsItsFateSymbolInTheEnamel) {
    const Color enamel{0.3f, 0.8f, 0.5f, 1};
    Node& stamp = Stamp();
    UnitConstellationArtView::PlaceEmblem(stamp, "stone", 3, enamel);
    ASSERT_EQ(stamp.ChildCount(), 1u);
    const RawImage* icon = stamp.Child(0).GetComponent<RawImage>();
    ASSERT_NE(icon, nullptr);
    // The symbols share one texture and the rectangle picks the cell; "stone" at rank 3 must land
    // on cell 4.
    EXPECT_EQ(icon->UvRect(), Visuals::StarFateSymbols::CellUv(4));
    EXPECT_EQ(icon->GetColor(), enamel);
    EXPECT_FALSE(icon->RaycastTarget());
}

TEST_F(EmblemTest, TheMoonFansEmblemIsItsOwnCellAndSharesItsSprite) {
    const Color enamel{0.7f, 0.4f, 0.9f, 1};
    Node& first = Stamp();
    Node& second = Stamp();
    UnitConstellationArtView::PlaceEmblem(first, "moonfan", 3, enamel);
    UnitConstellationArtView::PlaceEmblem(second, "moonfan", 3, enamel);
    ASSERT_EQ(first.ChildCount(), 1u);
    // This hero's emblem is an Image with a sprite, unlike the RawImage with a texture cell used
    // for "stone", so a caller cannot rely on one component type for every hero.
    const Image* a = first.Child(0).GetComponent<Image>();
    const Image* b = second.Child(0).GetComponent<Image>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetSprite(), Visuals::MoonfanEmblems::Icon(2));
    // Both stamps must hold the very same sprite, so drawing the emblem again makes no second one.
    EXPECT_EQ(a->GetSprite(), b->GetSprite());
    EXPECT_EQ(a->GetColor(), enamel);
    EXPECT_FALSE(a->RaycastTarget());
    EXPECT_TRUE(a->PreserveAspect());
    // The moon seal of a rank on an image of the caller's.
    Image& seal = root.CreateChild("Seal").AddComponent<Image>();
    // The cell is the rank less one, held between 0 and 4: rank 4 gives 3, rank 0 would give -1
    // and becomes 0, and rank 7 would give 6 and becomes 4. The first entry is spelled std::pair
    // so that the type of the bare braces after it can be deduced.
    for (const auto& [rank, cell] : {std::pair{0, 0}, {1, 0}, {4, 3}, {7, 4}}) {
        UnitConstellationArtView::DrawMoonSeal(seal, rank);
        EXPECT_EQ(seal.GetSprite(), Visuals::MoonfanEmblems::Icon(cell)) << rank;
    }
}

TEST_F(EmblemTest, PaperLaysTheFolioOverThePaperColour) {
    Node& panel = Stamp();
    UnitConstellationArtView::Paper(panel, "Folio");
    // The order of the children counts: the plain paper colour comes first and the folio second,
    // so the folio is drawn on top.
    ASSERT_EQ(panel.ChildCount(), 2u);
    const Image* paper = panel.Child(0).GetComponent<Image>();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->GetColor(), UI::HeroDetailStyle::Paper);
    EXPECT_FALSE(paper->RaycastTarget());
    const Node& art = panel.Child(1);
    EXPECT_EQ(art.Name(), "Folio");
    const RawImage* folio = art.GetComponent<RawImage>();
    ASSERT_NE(folio, nullptr);
    EXPECT_NE(folio->Texture().id, 0u);
    // The folio is fully opaque, and its anchors below stretch it over the whole panel.
    EXPECT_EQ(folio->GetColor().a, 1.0f);
    EXPECT_FALSE(folio->RaycastTarget());
    EXPECT_EQ(art.Transform().AnchorMin(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(art.Transform().AnchorMax(), (Platform::Vector2{1, 1}));
}

} // namespace
} // namespace Pelloran::Screens::Heroes
