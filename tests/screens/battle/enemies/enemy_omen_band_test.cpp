// The omen band of an enemy's health number: when it exists, what it reads from the boss's health,
// its pending cast and its effects, and what it draws in each layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/records/status_effect_runtime.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_omen_band.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::StatusEffectKind;
using Core::Records::StatusEffectRuntime;
using Platform::Color;
using Platform::Canvas::Canvas;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::ToColor32;
using Sign = EnemyOmenBand::Sign;
using Effects = EnemyOmenBand::Effects;

// Binds an omen band to a health number with chosen health, cast time, clock and effects, then
// checks the state it reads from them and the mesh it draws. The fixture's band pointer starts
// null; the first Bind that needs a band fills it, and later binds in the same test reuse that
// band. State such as Health, Charge and GetSign can be read straight after Bind, but the mesh is
// current only after Rebuild. Mesh tests recognise the drawn parts by their vertex colours.
StatusEffectRuntime Effect(StatusEffectKind kind, float remaining = 1.0f) {
    StatusEffectRuntime e;
    e.Kind = kind;
    e.Remaining = remaining;
    return e;
}

class EnemyOmenBandTest : public ::testing::Test {
protected:
    EnemyOmenBandTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(540, 960);
        root.AddComponent<Canvas>();
        Node& node = root.CreateChild("Hp");
        node.Transform().SetSizeDelta({100, 30});
        number = &node.AddComponent<Text>();
    }
    // Max health is 100, so hp is also the percentage. A cast time of 0 means that no cast is
    // pending.
    void BindBoss(double hp, double castAt = 0, double now = 1) {
        EnemyOmenBand::Bind(band, *number, true, hp, 100, castAt, now, false, nullptr);
    }
    // How many vertices of the band's mesh carry a colour.
    int32_t Count(Color color) {
        // Bind only marks the mesh as out of date, so without this the count would describe the
        // previous state.
        band->Rebuild();
        int32_t n = 0;
        const auto c = ToColor32(color);
        for (const auto& v : band->GetMesh().vertices)
            if (v.color.r == c.r && v.color.g == c.g && v.color.b == c.b && v.color.a == c.a) ++n;
        return n;
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    Text* number = nullptr;
    EnemyOmenBand* band = nullptr;
};

TEST(EnemyOmenBandSign, WorstStatusWins) {
    struct Case {
        const char* name;
        Effects effects;
        bool breach;
        Sign sign;
    };
    // The order of rank is breach, stun, scorch, exposed, none. Position in the list does not
    // matter: the stun comes after the burn and still wins. An effect with no time remaining is
    // passed over, so the expired stun leaves the burn to show.
    const std::vector<Case> cases{
        {"nothing", {}, false, Sign::None},
        {"stunned and burning", {Effect(StatusEffectKind::Burn), Effect(StatusEffectKind::Stun)}, false, Sign::Stunned},
        {"burning and exposed",
         {Effect(StatusEffectKind::Vulnerable), Effect(StatusEffectKind::Burn)},
         false,
         Sign::Scorch},
        {"blaze", {Effect(StatusEffectKind::RuzezireBlaze)}, false, Sign::Scorch},
        {"armour break", {Effect(StatusEffectKind::ArmorBreak)}, false, Sign::Exposed},
        {"resistance break", {Effect(StatusEffectKind::ResistanceBreak)}, false, Sign::Exposed},
        {"slow, mark and later kinds",
         {Effect(StatusEffectKind::Slow), Effect(StatusEffectKind::Mark), Effect(StatusEffectKind::LunarBlessing),
          Effect(StatusEffectKind::OverclockBossResistance)},
         false,
         Sign::None},
        {"an expired stun",
         {Effect(StatusEffectKind::Stun, 0.0f), Effect(StatusEffectKind::Burn)},
         false,
         Sign::Scorch},
        {"breaching", {Effect(StatusEffectKind::Stun)}, true, Sign::Breach},
    };
    for (const Case& c : cases) EXPECT_EQ(EnemyOmenBand::ReadSign(&c.effects, c.breach), c.sign) << c.name;
    // A null list reads as no effects, and a breach needs none to show.
    EXPECT_EQ(EnemyOmenBand::ReadSign(nullptr, false), Sign::None);
    EXPECT_EQ(EnemyOmenBand::ReadSign(nullptr, true), Sign::Breach);
}

TEST_F(EnemyOmenBandTest, CreatedOnFirstNeedHiddenWhenNoneIsNeededAndReused) {
    const Effects none;
    // A common enemy with no effects and no breach has nothing to show, so no node is made and the
    // pointer stays null.
    EnemyOmenBand::Bind(band, *number, false, 10, 10, 0, 1, false, &none);
    EXPECT_EQ(band, nullptr);
    BindBoss(50);
    ASSERT_NE(band, nullptr);
    Node& node = band->GetNode();
    EXPECT_EQ(node.Name(), "EnemyOmenBand");
    EXPECT_EQ(node.Parent(), &number->GetNode());
    EXPECT_EQ(node.Transform().AnchorMin(), Platform::Vector2(0, -0.75f));
    // With a zero size delta the anchors alone set the size: the number's full width and 2.5 times
    // its height, centred on it. For the 100 x 30 number that is 100 x 75.
    EXPECT_EQ(node.Transform().AnchorMax(), Platform::Vector2(1, 1.75f));
    EXPECT_EQ(node.Transform().SizeDelta(), Platform::Vector2(0, 0));
    EXPECT_FALSE(band->RaycastTarget());
    EXPECT_TRUE(band->Shown());

    EnemyOmenBand* first = band;
    // A band that is not needed is hidden and kept, so the caller's pointer stays usable and still
    // holds the old values.
    EnemyOmenBand::Bind(band, *number, false, 10, 10, 0, 1, false, &none);
    EXPECT_EQ(band, first);
    EXPECT_FALSE(band->Shown());
    EXPECT_EQ(band->Health(), 50) << "hiding changes nothing else";
    EnemyOmenBand::Bind(band, *number, false, 10, 10, 0, 1, true, &none);
    EXPECT_EQ(band, first);
    EXPECT_TRUE(band->Shown());
    // Only a boss has a health gauge; -1 stands for none, and it replaces the 50 left from the
    // boss.
    EXPECT_EQ(band->Health(), -1);
    EXPECT_EQ(band->GetSign(), Sign::Breach);
    EXPECT_EQ(number->GetNode().ChildCount(), 1u);
}

TEST_F(EnemyOmenBandTest, HealthPercentRoundsUpAndPicksItsColour) {
    struct Case {
        double hp;
        int32_t health;
        Color color;
    };
    // The percentage is rounded up and held within 0 to 100, so 0.4 shows as 1 and a boss with any
    // health left never reads 0. The colour follows the rounded value: below 25 vermilion, 25 to
    // 50 light, above 50 jade.
    for (const Case c : {Case{100, 100, EnemyOmenBand::Jade}, Case{0.4, 1, EnemyOmenBand::Vermilion},
                         Case{24, 24, EnemyOmenBand::Vermilion}, Case{25, 25, UI::AstrolabeGraphic::Light},
                         Case{50, 50, UI::AstrolabeGraphic::Light}, Case{51, 51, EnemyOmenBand::Jade},
                         Case{0, 0, EnemyOmenBand::Vermilion}, Case{150, 100, EnemyOmenBand::Jade},
                         Case{-5, 0, EnemyOmenBand::Vermilion}}) {
        BindBoss(c.hp);
        EXPECT_EQ(band->Health(), c.health) << c.hp;
        const Color h = EnemyOmenBand::HealthColor(band->Health());
        EXPECT_EQ(ToColor32(h), ToColor32(c.color)) << c.hp;
    }
    // No max health: no gauge.
    EnemyOmenBand::Bind(band, *number, true, 5, 0, 0, 1, false, nullptr);
    EXPECT_EQ(band->Health(), -1);
}

TEST_F(EnemyOmenBandTest, ChargeCountsTwelfthsUntilTheCast) {
    struct Case {
        double castAt, now;
        int32_t charge;
    };
    // The charge is the seconds left times 12, rounded up and capped at 60, which is 5 s: 0.5 s
    // gives 6, and 0.01 s gives 0.12 and so 1. A cast time already past gives 0, while -1 means no
    // cast or a negative clock. A clock of exactly 0 is valid.
    for (const Case c : {Case{10, 5, 60}, Case{30, 5, 60}, Case{6, 5, 12}, Case{5.5, 5, 6}, Case{5.01, 5, 1},
                         Case{4, 5, 0}, Case{0, 5, -1}, Case{6, -1, -1}, Case{6, 0, 60}}) {
        BindBoss(50, c.castAt, c.now);
        EXPECT_EQ(band->Charge(), c.charge) << c.castAt << " " << c.now;
    }
}

TEST_F(EnemyOmenBandTest, RebuildsOnlyWhenWhatItShowsChanges) {
    BindBoss(50, 10, 5);
    band->Rebuild();
    EXPECT_FALSE(band->VerticesDirty());
    // 4.99 s x 12 = 59.88, which rounds up to the same 60.
    BindBoss(50, 10, 5.01); // still 60 twelfths
    EXPECT_FALSE(band->VerticesDirty());
    BindBoss(49.5, 10, 5.01); // rounds up to 50
    EXPECT_FALSE(band->VerticesDirty());
    BindBoss(49, 10, 5.01);
    EXPECT_TRUE(band->VerticesDirty());
    band->Rebuild();
    // Below is already the current layout, so setting it again must not cost a rebuild.
    band->Layout(EnemyOmenBand::Below);
    EXPECT_FALSE(band->VerticesDirty());
    band->Layout(EnemyOmenBand::Beside);
    EXPECT_TRUE(band->VerticesDirty());
}

// A gem's inner diamond shades its colour toward black at two of its corners; that shade is what no
// gem frame uses, so it counts gems by their colour.
Color Shade(Color c) { return {c.r * 0.54f, c.g * 0.54f, c.b * 0.54f, c.a + (1.0f - c.a) * 0.46f}; }

TEST_F(EnemyOmenBandTest, PipsLightAsTheCastNearsAndTurnVermilionInItsLastSecond) {
    BindBoss(80, 10, 5);
    // The row of five pips belongs to this layout; below the number the cast is drawn as a moving
    // star instead.
    band->Layout(EnemyOmenBand::Beside);
    struct Case {
        double castAt;
        int32_t light, vermilion;
    };
    // Pip i lights once the charge is 59 - 12 i twelfths or less; the gauge's top gem is light as well.
    for (const Case c : {Case{10, 1, 0}, Case{9.9, 2, 0}, Case{9, 2, 0}, Case{7, 4, 0}, Case{6.5, 5, 0},
                         Case{6.05, 5, 0}, Case{6, 1, 4}, Case{5.9, 1, 5}, Case{5, 1, 5}}) {
        BindBoss(80, c.castAt, 5);
        // Each gem has two shaded corners, so half the vertex count is the number of gems.
        const int32_t light = Count(Shade(UI::AstrolabeGraphic::Light)) / 2;
        const int32_t vermilion = Count(Shade(EnemyOmenBand::Vermilion)) / 2;
        EXPECT_EQ(light, c.light) << c.castAt;
        EXPECT_EQ(vermilion, c.vermilion) << c.castAt;
        // Unlit pips are bronze. One is taken from the light count because the gauge's top gem is
        // not a pip.
        EXPECT_EQ(Count(Shade(UI::AstrolabeGraphic::Bronze)) / 2, 5 - (c.light - 1) - c.vermilion) << c.castAt;
        EXPECT_EQ(Count(Shade(EnemyOmenBand::Ink)) / 2, 5) << c.castAt;
    }
}

TEST_F(EnemyOmenBandTest, BelowTheNumberTheCastStarGrowsInItsLastSecond) {
    auto starExtent = [&](int32_t charge) {
        band->Rebuild();
        // The star travels along an arc of radius 52, from -2.55 radians at 60 twelfths to -0.59
        // at 0. The charge passed in must match the last bind, or the search looks around the
        // wrong point.
        const float angle = -2.55f + 1.96f * (1.0f - static_cast<float>(charge) / 60.0f);
        const Platform::Vector2 centre = UI::AstrolabeGraphic::Axis(angle) * 52.0f;
        const auto white = ToColor32({1, 1, 1, 1});
        float reach = 0.0f;
        for (const auto& v : band->GetMesh().vertices) {
            if (!(v.color == white)) continue;
            const float dx = v.position.x - centre.x, dy = v.position.y - centre.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The limit of 12 lies above both expected sizes, 7 and 10, and leaves out white
            // vertices that are further away.
            if (d <= 12.0f) reach = std::max(reach, d);
        }
        return reach;
    };
    // 1.1 s x 12 = 13.2, rounded up to 14, is still outside the last second; the next bind lands
    // exactly on its limit of 12.
    BindBoss(80, 6.1, 5); // 14 twelfths
    EXPECT_EQ(band->GetLayout(), EnemyOmenBand::Below);
    EXPECT_NEAR(starExtent(14), 7.0f, 1e-3f);
    BindBoss(80, 6, 5); // 12 twelfths
    EXPECT_NEAR(starExtent(12), 10.0f, 1e-3f);
}

TEST_F(EnemyOmenBandTest, ASignShowsOnlyWithoutAPendingCast) {
    const Effects stunned{Effect(StatusEffectKind::Stun)};
    EnemyOmenBand::Bind(band, *number, true, 80, 100, 10, 5, false, &stunned);
    // The sign is read and kept even while a cast is pending; only the drawing leaves it out.
    EXPECT_EQ(band->GetSign(), Sign::Stunned);
    const int32_t withCast = Count(UI::AstrolabeGraphic::Light);
    EnemyOmenBand::Bind(band, *number, true, 80, 100, 0, 5, false, &stunned);
    // The stun's light star, four light triangles, appears once the cast is no longer pending.
    EXPECT_EQ(Count(UI::AstrolabeGraphic::Light) - withCast, 12);

    // An exposed common enemy: its chevrons in orchid over ink, below the number where its gauge would be.
    EnemyOmenBand* other = nullptr;
    const Effects exposed{Effect(StatusEffectKind::Vulnerable)};
    Node& node = root.CreateChild("Other");
    node.Transform().SetSizeDelta({100, 30});
    EnemyOmenBand::Bind(other, node.AddComponent<Text>(), false, 5, 10, 0, 1, false, &exposed);
    ASSERT_NE(other, nullptr);
    other->Rebuild();
    const auto orchid = ToColor32(EnemyOmenBand::Orchid);
    float top = -1e9f;
    int32_t count = 0;
    // Alpha is not compared here, unlike in Count, so faded orchid vertices are found as well.
    for (const auto& v : other->GetMesh().vertices)
        if (v.color.r == orchid.r && v.color.g == orchid.g && v.color.b == orchid.b) {
            ++count;
            top = std::max(top, v.position.y);
        }
    EXPECT_GT(count, 0);
    // The band is 125 high and 100 wide around the number's centre: u = 1, the sign sits 34 below it,
    // and its chevron arms rise 6 and are 4 wide.
    EXPECT_NEAR(top, -34.0f + 6.0f + 2.0f, 1.0f);
}

} // namespace
} // namespace Pelloran::Screens::Battle
