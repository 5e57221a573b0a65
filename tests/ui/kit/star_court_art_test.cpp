// The star court kit: its boxes, labels, actions, portraits, medals, cards and motes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/kitb_fixture.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Cut = StarCourtMedal::Cut;

// Checks the star court's builders on the root that the base fixture supplies, through the nodes
// and components they return. Boxes are given as left, bottom, right and top fractions of the
// parent. Portraits depend on state outside the scene: they ask an installed thumbnail source for
// a look, so that test installs a fake and takes it out again. Medals are the common base of cards
// and motes, which differ in their cut and in whether a motion is added. Most elements are left
// under the root, so the checks use the returned references; the mote test counts the root's
// children and needs it empty at the start.
class StarCourtArtTest : public Testing::KitbTest {};

TEST_F(StarCourtArtTest, TheColoursAreTheCourtsBytes) {
    EXPECT_EQ(StarCourtArt::Ink, Color::FromBytes(34, 53, 49, 255));
    EXPECT_EQ(StarCourtArt::Ivory, Color::FromBytes(255, 244, 207, 255));
    EXPECT_EQ(StarCourtArt::Gilt, Color::FromBytes(253, 207, 114, 255));
    EXPECT_EQ(StarCourtArt::Jade, Color::FromBytes(37, 126, 109, 255));
    // The one colour of the six that is not fully opaque, with an alpha byte of 250.
    EXPECT_EQ(StarCourtArt::Deep, Color::FromBytes(15, 54, 57, 250));
    EXPECT_EQ(StarCourtArt::Aqua, Color::FromBytes(115, 239, 207, 255));
}

TEST_F(StarCourtArtTest, ASquareSitsCentredAndSquareInsideItsBounds) {
    struct Case {
        float l, b, r, t;
        float side;
    };
    // The root is 1080 x 1920: a wide box gives its height, a tall one its width.
    const Case cases[] = {{0, 0, 1, 0.1f, 192}, {0, 0, 0.1f, 1, 108}, {0.2f, 0.2f, 0.4f, 0.3125f, 216}};
    for (const Case& c : cases) {
        Node& square = StarCourtArt::Square(root, "Orb", c.l, c.b, c.r, c.t);
        EXPECT_EQ(square.Name(), "Orb");
        ASSERT_NE(square.Parent(), nullptr);
        // Two nodes are made: an outer one that carries the anchors, named with the suffix
        // "Bounds", and inside it the square that is returned. Code that wants to move the box
        // must use the parent.
        EXPECT_EQ(square.Parent()->Name(), "OrbBounds");
        EXPECT_EQ(square.Parent()->Transform().AnchorMin(), (Vector2{c.l, c.b}));
        const Platform::Rect rect = RectOf(square);
        EXPECT_NEAR(rect.width, c.side, 0.5f);
        EXPECT_NEAR(rect.height, c.side, 0.5f);
        EXPECT_NEAR(rect.x + rect.width / 2, 0, 0.5f); // centred on its pivot
    }
}

TEST_F(StarCourtArtTest, ALabelIsStyledByItsColourAndWrap) {
    struct Case {
        std::optional<Color> colour;
        bool wrap;
        float size;
        Color shown;
        VexmoorText::Look look;
        HorizontalWrapMode mode;
        int32_t minimum;
    };
    // Without a colour the label is white with the outlined look; with one it takes that colour
    // and the plain look. The smallest best-fit size is 18 for a size of 36, but a size of 14
    // keeps 14, so small text does not shrink further.
    const Case cases[] = {
        {std::nullopt, false, 36, Color::White(), VexmoorText::Look::OutlinedCaption, HorizontalWrapMode::Overflow, 18},
        {StarCourtArt::Ink, true, 14, StarCourtArt::Ink, VexmoorText::Look::Plain, HorizontalWrapMode::Wrap, 14},
    };
    for (const Case& c : cases) {
        Text& label = StarCourtArt::Label(root, "Caption", "星庭", c.size, 0.1f, 0.1f, 0.9f, 0.2f,
                                          TextAnchor::MiddleCenter, c.colour, c.wrap);
        EXPECT_EQ(label.GetColor(), c.shown);
        EXPECT_FALSE(label.RichText());
        EXPECT_TRUE(label.BestFit());
        EXPECT_EQ(label.Settings().minSize, c.minimum);
        // The requested size is the upper limit of the best fit, so text may shrink to fit its box
        // but never grows past what was asked.
        EXPECT_EQ(label.Settings().maxSize, static_cast<int32_t>(c.size));
        EXPECT_EQ(label.HorizontalOverflow(), c.mode);
        EXPECT_EQ(label.VerticalOverflow(), VerticalWrapMode::Truncate);
        const VexmoorText* text = label.GetNode().GetComponent<VexmoorText>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->CurrentLook(), c.look);
    }
}

TEST_F(StarCourtArtTest, AnActionIsAFlatButtonInGoldOrInsetWithAnUnwrappedCaptionThatReadsOnIt) {
    // The counter lives outside the loop and both buttons add to it, so the 2 at the end means
    // each of them ran its handler once.
    int32_t clicks = 0;
    for (const bool main : {true, false}) {
        Button& action = StarCourtArt::Action(
            root, "Go", "前往", [&] { ++clicks; }, 0.6f, 0.1f, 0.9f, 0.2f, 28, main);
        EXPECT_EQ(action.GetNode().Name(), "Go");
        EXPECT_EQ(action.GetNode().Transform().AnchorMax(), (Vector2{0.9f, 0.2f}));
        Node* label = action.GetNode().FindChild("Label");
        ASSERT_NE(label, nullptr);
        const Text* text = label->GetComponent<Text>();
        EXPECT_EQ(text->HorizontalOverflow(), HorizontalWrapMode::Overflow);
        EXPECT_EQ(text->GetColor(), main ? StarCourtArt::Ink : Color::White());
        // The contrast is measured for the main button, whose dark ink stands on gold; the other
        // one's caption is white.
        if (main) {
            EXPECT_GE(Pelloran::Testing::ContrastRatio(text->GetColor(), OrluneUi::Gold()),
                      Pelloran::Testing::ReadableContrast);
        }
        action.Press();
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(StarCourtArtTest, ArtWithoutItsPictureIsBlankAndTakesNoInput) {
    RawImage& art = StarCourtArt::Art(root, "Bell", "LobbyRefresh/NoSuchPicture", 0, 0, 1, 1);
    EXPECT_EQ(art.GetNode().Name(), "Bell");
    EXPECT_FALSE(art.RaycastTarget());
    EXPECT_EQ(art.Texture().id, 0u);
    // With no texture to show, zero alpha is what keeps the element blank. Its node still exists,
    // so callers can place or find it as usual.
    EXPECT_EQ(art.GetColor().a, 0.0f);
}

// Stands in for the game's thumbnails: it records the look it was asked for, refuses "unknown"
// with a null and builds an image node for any other look, which lets a test see both the request
// and how the caller copes with a refusal.
class FakeThumbnails final : public IHeroThumbnailSource {
public:
    Node* Build(Node& parent, std::string name, std::string_view lookId, Vector2 min, Vector2 max) override {
        // The view is copied into a string because the record is read after the call, when the
        // caller's text may be gone.
        asked = std::string(lookId);
        if (lookId == "unknown") return nullptr;
        Node& node = parent.CreateChild(std::move(name));
        node.Transform().Place(min, max);
        node.AddComponent<Image>(); // a raycast target, as images are by default
        return &node;
    }
    std::string asked;
};

TEST_F(StarCourtArtTest, APortraitShowsTheLookOrTheHerosOwnOrAPlaceholder) {
    FakeThumbnails source;
    // The source is a local and is installed by address, so it has to be taken out before it goes
    // out of scope at the end of the test.
    HeroThumbnails::Install(&source);
    Core::Units::UnitDefinition hero;
    hero.Configure("frostqueen", "霜后", 10, 1, Core::Units::UnitRarity::Legendary, nullptr);
    struct Case {
        const Core::Units::UnitDefinition* hero;
        std::string_view visual;
        const char* asked;
        const char* shown;
    };
    // A named look is asked for as it stands. The second row expects the request to fall back to
    // the hero's own id. A look the source refuses gives the placeholder, without a second request
    // for the hero's own, and a missing hero gives the placeholder too.
    const Case cases[] = {{&hero, "frostqueen_royal", "frostqueen_royal", "Thumbnail"},
                          {&hero, "", "frostqueen", "Thumbnail"},
                          {&hero, "unknown", "unknown", "Placeholder"},
                          {nullptr, "", "", "Placeholder"}};
    for (const Case& c : cases) {
        // The record is cleared first, so a case that makes no request is not judged by the one
        // before it.
        source.asked.clear();
        Node& portrait = StarCourtArt::Portrait(root, "Hero", c.hero, c.visual, 0, 0, 0.2f, 0.2f);
        EXPECT_EQ(portrait.Name(), "Hero");
        EXPECT_EQ(source.asked, c.asked);
        // Exactly one child means that the thumbnail and the placeholder never stand together.
        ASSERT_EQ(portrait.ChildCount(), 1u) << c.asked;
        EXPECT_EQ(portrait.Child(0).Name(), c.shown);
        std::vector<Graphic*> graphics;
        // The flag includes inactive nodes, so a hidden graphic that would catch touches once
        // shown is checked as well.
        portrait.GetComponentsInChildren(graphics, true);
        ASSERT_FALSE(graphics.empty());
        // The fake's image starts as a raycast target, so this passes only if the portrait turns
        // the flag off on what the source returned.
        for (const Graphic* graphic : graphics) EXPECT_FALSE(graphic->RaycastTarget()) << c.shown;
    }
    HeroThumbnails::Install(nullptr);
}

TEST_F(StarCourtArtTest, AMedalsLevelSetsItsRimsAndItsCrownOfSparks) {
    struct Case {
        int32_t level, kept, rims, sparks;
    };
    // Levels are held to 1 to 7: -3 is kept as 1 and 12 as 7. Rims are one less than the level, up
    // to three, so level 3 has 2 and level 7 still 3. Sparks start at level 4 and then equal the
    // level.
    const Case cases[] = {{-3, 1, 0, 0}, {1, 1, 0, 0}, {2, 2, 1, 0}, {3, 3, 2, 0},
                          {4, 4, 3, 4},  {7, 7, 3, 7}, {12, 7, 3, 7}};
    for (const Case& c : cases) {
        StarCourtMedal& medal = StarCourtArt::Medal(root, "Grade", Cut::Halo, StarCourtArt::Aqua, 0, 0, 1, 1, c.level);
        EXPECT_EQ(medal.Level(), c.kept) << c.level;
        EXPECT_EQ(medal.Rims(), c.rims) << c.level;
        EXPECT_EQ(medal.Sparks(), c.sparks) << c.level;
    }
    // A card is a level-one medal of the Frame cut that ignores input.
    StarCourtMedal& card = StarCourtArt::Card(root, "Ledger", StarCourtArt::Deep, 0.05f, 0.1f, 0.95f, 0.4f);
    EXPECT_EQ(card.GetNode().Name(), "Ledger");
    EXPECT_EQ(card.Shape(), Cut::Frame);
    EXPECT_EQ(card.Enamel(), StarCourtArt::Deep);
    EXPECT_EQ(card.Level(), 1);
    EXPECT_FALSE(card.RaycastTarget());
}

TEST_F(StarCourtArtTest, MotesSpreadAroundThePointEachWithItsMotion) {
    StarCourtArt::Motions(root, 0.5f, 0.5f, 0.2f, StarCourtArt::Gilt, 0);
    // A count of zero must add nothing. This runs first, while the root is still empty, so the
    // count of six below is exact.
    EXPECT_EQ(root.ChildCount(), 0u);
    StarCourtArt::Motions(root, 0.5f, 0.5f, 0.2f, StarCourtArt::Gilt, 6);
    ASSERT_EQ(root.ChildCount(), 6u);
    for (int32_t n = 0; n < 6; ++n) {
        Node& mote = root.Child(static_cast<size_t>(n));
        EXPECT_EQ(mote.Name(), "GoldMote" + std::to_string(n));
        const Vector2 at = mote.Transform().AnchorMin();
        // Equal anchors tie the mote to a point and not to an area, so its size does not stretch
        // with the parent.
        EXPECT_EQ(at, mote.Transform().AnchorMax());
        // The radius is in anchor fractions, not pixels; the small slack allows for rounding in
        // the sine and cosine.
        EXPECT_LE(Vector2::Distance(at, {0.5f, 0.5f}), 0.2f + 1e-5f);
        const StarCourtMedal* medal = mote.GetComponent<StarCourtMedal>();
        ASSERT_NE(medal, nullptr);
        EXPECT_EQ(medal->Shape(), Cut::Spark);
        EXPECT_EQ(medal->Enamel(), StarCourtArt::Gilt);
        EXPECT_NE(mote.GetComponent<StarCourtMotion>(), nullptr);
        if (n > 0) {
            // Successive motes turn 2.4 rad about the point.
            const Vector2 before = root.Child(static_cast<size_t>(n - 1)).Transform().AnchorMin() - Vector2{0.5f, 0.5f};
            const Vector2 now = at - Vector2{0.5f, 0.5f};
            float turn = std::atan2(now.y, now.x) - std::atan2(before.y, before.x);
            // The arctangent jumps by a full turn at half a circle, so the raw difference can be
            // off by 2 pi. From 2.4 to 4.8 rad the second angle reads as -1.483, the difference is
            // -3.883, and less the step of 2.4 that is -6.283; the remainder folds this to 0.
            turn = std::remainder(turn - StarCourtArt::MoteAngleStep, 2 * 3.14159265f);
            EXPECT_NEAR(turn, 0, 1e-3f) << n;
        }
    }
}

} // namespace
} // namespace Pelloran::UI
