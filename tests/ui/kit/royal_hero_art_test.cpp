// The royal ornaments of the hero detail pages and the rarity looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "tests/ui/kit/kitb_fixture.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/rarity_visual_system.h"
#include "ui/kit/royal_hero_art.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Core::Units::UnitRarity;
using Core::Units::UnitRole;
using Platform::Color;
using Platform::Vector2;
using Part = RoyalHeroArt::Part;

// Checks the royal ornaments, the hero detail colours and the rarity looks on the root that the
// base fixture supplies. The ornament test adds one component per part and reads its settings
// back. The rarity tests resolve a style from a rarity, then decorate a card with a hero's rarity
// and compare the card's effects with that same resolved style. Ornaments made in the loop stay
// under the root, so the checks go through the returned reference and not through a search by
// name.
class RoyalHeroArtTest : public Testing::KitbTest {};

TEST_F(RoyalHeroArtTest, EachPartIsARoyalRectOnItsAnchorsIgnoringInput) {
    struct Case {
        Part part;
        const char* name;
    };
    const Case cases[] = {{Part::Dial, "RoyalDial"},   {Part::Rule, "RoyalRule"}, {Part::Level, "RoyalLevel"},
                          {Part::Crest, "RoyalCrest"}, {Part::Role, "RoyalRole"}, {Part::Shard, "RoyalShard"},
                          {Part::Track, "RoyalTrack"}};
    for (const Case& c : cases) {
        // The accent and the role are passed for all seven parts, so a part that has no use for
        // one of them must still keep it.
        RoyalHeroArt& art =
            RoyalHeroArt::Add(root, c.part, {0.1f, 0.4f}, {0.9f, 0.45f}, HeroDetailStyle::Teal, UnitRole::Support);
        EXPECT_EQ(art.GetNode().Name(), c.name);
        EXPECT_EQ(art.GetNode().Transform().AnchorMin(), (Vector2{0.1f, 0.4f}));
        EXPECT_EQ(art.Shape(), c.part);
        EXPECT_EQ(art.Accent(), HeroDetailStyle::Teal);
        EXPECT_EQ(art.Role(), UnitRole::Support);
        EXPECT_FALSE(art.RaycastTarget());
    }
}

TEST_F(RoyalHeroArtTest, TheHeroDetailPaletteIsItsBytes) {
    EXPECT_EQ(HeroDetailStyle::Paper, Color::FromBytes(252, 249, 237, 255));
    EXPECT_EQ(HeroDetailStyle::Mist, Color::FromBytes(219, 236, 233, 255));
    EXPECT_EQ(HeroDetailStyle::Ink, Color::FromBytes(27, 61, 70, 255));
    EXPECT_EQ(HeroDetailStyle::Gold, Color::FromBytes(208, 170, 96, 255));
    // This is the one colour of the six that is not opaque: its alpha byte is 200.
    EXPECT_EQ(HeroDetailStyle::Rule, Color::FromBytes(182, 150, 101, 200));
    EXPECT_EQ(HeroDetailStyle::Teal, Color::FromBytes(33, 89, 85, 255));
}

TEST_F(RoyalHeroArtTest, EachRarityHasItsNameAndALookOfItsOwn) {
    struct Case {
        UnitRarity rarity;
        const char* label;
    };
    const Case cases[] = {{UnitRarity::Basic, "基礎"},
                          {UnitRarity::Common, "一般"},
                          {UnitRarity::Rare, "稀有"},
                          {UnitRarity::Epic, "史詩"},
                          {UnitRarity::Legendary, "傳奇"}};
    // Holds the accents of the rarities already seen. Comparing a new one with these covers each
    // pair once, 10 comparisons for five rarities.
    std::vector<Color> accents;
    for (const Case& c : cases) {
        const RarityStyle style = RarityVisualSystem::Resolve(c.rarity);
        EXPECT_EQ(style.Label, c.label);
        // The accent reads on the surface: clearly brighter.
        EXPECT_GT(style.Accent.r + style.Accent.g + style.Accent.b,
                  style.Surface.r + style.Surface.g + style.Surface.b + 0.9f)
            << c.label;
        for (const Color& other : accents) EXPECT_NE(other, style.Accent) << c.label;
        accents.push_back(style.Accent);
    }
}

TEST_F(RoyalHeroArtTest, DecoratingOutlinesInTheAccentAndGlowsBelowOnce) {
    Core::Units::UnitDefinition hero;
    // The rarity set here is what the decoration must pick up: the call below is given the hero
    // and a width, not a rarity.
    hero.Configure("emberknight", "焰騎", 10, 1, UnitRarity::Epic, nullptr);
    Image& card = root.CreateChild("Card").AddComponent<Image>();
    RarityVisualSystem::Decorate(card, hero, 3);
    // The second call uses another width on purpose. It must update the effects the first call
    // made, not add a second pair.
    RarityVisualSystem::Decorate(card, hero, 4);
    const RarityStyle epic = RarityVisualSystem::Resolve(UnitRarity::Epic);
    std::vector<Shadow*> shadows;
    card.GetNode().GetComponents(shadows);
    // Collecting by the base type returns the outline and the plain shadow, so two means one of
    // each; a decoration that added anew would leave four.
    ASSERT_EQ(shadows.size(), 2u);
    const Outline* outline = card.GetNode().GetComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->EffectColor(), epic.Accent);
    // The width of 4 comes from the second call, so the reused outline was updated and did not
    // stay at 3.
    EXPECT_EQ(outline->EffectDistance(), (Vector2{4, -4}));
    for (const Shadow* shadow : shadows)
        if (shadow != outline) {
            EXPECT_EQ(shadow->EffectColor(), epic.Glow);
            EXPECT_EQ(shadow->EffectDistance(), (Vector2{0, -6}));
        }
}

} // namespace
} // namespace Pelloran::UI
