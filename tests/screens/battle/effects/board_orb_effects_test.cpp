// The ball's recoil and idle motion, the star pips' firing order, glow and shot history, and the star
// core mesh of the pips, the flash and the crown.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/battle/battle_session.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/effects/board_attack_pips.h"
#include "screens/battle/effects/board_doro_vori.h"
#include "screens/battle/effects/board_orb_effects.h"
#include "tests/support/battle_rules.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

// Stands for "no shot yet". As minus infinity it lies before any finite stamp.
constexpr float Never = -std::numeric_limits<float>::infinity();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Only the id varies between tests. It decides whether a crown motif is found: "volt" has one,
// "no_such_motif" does not.
Core::Units::UnitDefinition Hero(std::string id) {
    Core::Units::UnitDefinition hero;
    hero.Configure(std::move(id), "Hero", 24, 1, Core::Units::UnitRarity::Legendary, nullptr);
    hero.ConfigureCombat(Core::Units::UnitCombatStyle::Single, 1, 0, 1, 0, 1, 0, 0.45f, {0.4f, 0.6f, 0.8f, 1});
    return hero;
}

class BoardFxTest : public ::testing::Test {
protected:
    BoardFxTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Canvas>();
        // The kit is handed a pointer to this fixture's engine. The destructor body detaches it
        // before the members, and with them the engine, are destroyed.
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        Node& cell = root.CreateChild("Cell");
        // With a cell of 100 by 100, the motion factors in the tests below, which are fractions of
        // the cell side, are simply multiplied by 100.
        cell.Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
        face = &cell.CreateChild("Face");
        face->Transform().Stretch();
        // Moves the clock well past zero, so the times read through Now() stay apart from the
        // small shot stamps the tests pass in.
        engine.Frame(10.0);
        scene.UpdateCanvas();
    }
    ~BoardFxTest() override { UI::UiKit::Detach(); }

    float Now() const { return engine.UnscaledTime(); }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* face = nullptr;
};

// ---- Orb record ----

using OrbTest = BoardFxTest;

// Stamps decide the merging, not the clock: the "same stamp" case waits half a second and still
// gives one recoil. A merged shot can turn the critical flag on but not off, while a separate
// recoil starts with its own flag. An older stamp changes neither the flag nor the last volley.
TEST_F(OrbTest, ShotsCloseTogetherMergeIntoOneRecoilAndOlderOnesAreIgnored) {
    const Core::Units::UnitDefinition volt = Hero("volt");
    struct Shot {
        float stamp;
        bool crit;
        // FiredAt() is taken from the engine clock, so without time passing between two shots a
        // second recoil would get the same value and go uncounted.
        double wait; // before the shot
    };
    struct Case {
        const char* name;
        std::vector<Shot> shots;
        int recoils; // how many times firedAt moved
        bool critical;
        float lastVolley;
    };
    const std::vector<Case> cases = {
        {"same stamp", {{1.0f, false, 0}, {1.0f, true, 0.5}}, 1, true, 1.0f},
        {"within 0.115 s", {{1.0f, true, 0}, {1.05f, false, 0.05}}, 1, true, 1.05f},
        {"apart", {{1.0f, true, 0}, {1.2f, false, 0.2}}, 2, false, 1.2f},
        {"older stamp", {{1.0f, false, 0}, {0.9f, true, 0.5}}, 1, false, 1.0f},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, since the last stamp of the previous case would make the
        // next shot at 1.0 look old or repeated.
        BoardOrbEffects orb;
        orb.Bind(face, volt, 4, 3, true, nullptr);
        EXPECT_EQ(orb.FiredAt(), Never);
        int recoils = 0;
        float firedAt = Never;
        for (const Shot& s : c.shots) {
            engine.Frame(s.wait);
            orb.Fire(s.stamp, s.crit, 0.0f, {1, 0});
            if (orb.FiredAt() != firedAt) ++recoils;
            firedAt = orb.FiredAt();
        }
        EXPECT_EQ(recoils, c.recoils) << c.name;
        EXPECT_EQ(orb.Critical(), c.critical) << c.name;
        EXPECT_EQ(orb.LastVolley(), c.lastVolley) << c.name;
    }
}

TEST_F(OrbTest, AZeroHeadingPushesTheBallStraightDown) {
    const Core::Units::UnitDefinition volt = Hero("volt");
    BoardOrbEffects orb;
    orb.Bind(face, volt, 4, 3, true, nullptr);
    // The third argument is the shot's age. FiredAt() is set back by it, so the recoil starts
    // partway through; a quarter being 0.0435 s makes the whole recoil 0.174 s.
    orb.Fire(1.0f, false, 0.0435f, {0, 0}); // a quarter of the recoil already passed
    EXPECT_EQ(orb.Recoil(), (Vector2{0, 1}));
    EXPECT_FLOAT_EQ(orb.FiredAt(), Now() - 0.0435f);

    const float now = Now();
    orb.Tick(2, now);
    // The first argument of Tick shifts the phase of the idle sway by 2.39996 radians per step, so
    // balls with different values do not sway in unison.
    const float beat = 2 * 2.39996f + now;
    const float sway = std::sin(2.12f * beat);
    // At a = 1/4 the sine is 1, which leaves 1 - a = 0.75.
    const float kick = 0.75f * 1.0f; // (1 - a) sin(2 pi a) at a = 1/4
    const Vector2 at = face->Transform().AnchoredPosition();
    EXPECT_NEAR(at.x, sway * 0.0036f * 100 * 1.0f, 1e-3f); // even runtime id: hand +1
    // The ball moves against Recoil(), so (0, 1) pushes it down by 0.75 x 6.1 = 4.575 units. The
    // sway adds at most 1.4, so the result is below zero at any phase.
    EXPECT_NEAR(at.y, sway * 0.014f * 100 - kick * 0.061f * 100, 1e-3f);
    EXPECT_LT(at.y, 0.0f);
    // A vertical shot squashes the ball wider.
    const float q = kick * 0.052f;
    // Here q is 0.75 x 0.052 = 0.039. It is added to the width and taken from the height, on top
    // of a sway that scales both axes alike.
    EXPECT_NEAR(face->Transform().LocalScale().x, 1 + 0.013f * sway + q, 1e-4f);
    EXPECT_NEAR(face->Transform().LocalScale().y, 1 + 0.013f * sway - q, 1e-4f);
}

// Petrifying comes before the shot, so the shot is dropped altogether and FiredAt() keeps its
// initial value. The tick then leaves the ball at its rest position and scale, without even the
// idle sway.
TEST_F(OrbTest, APetrifiedBallNeitherRecoilsNorMoves) {
    const Core::Units::UnitDefinition volt = Hero("volt");
    BoardOrbEffects orb;
    // Rank 6 with a motif makes the orbit layer exist, so its alpha can be checked below.
    orb.Bind(face, volt, 3, 6, true, nullptr);
    orb.Petrified(true);
    orb.Fire(1.0f, true, 0.0f, {1, 0});
    EXPECT_EQ(orb.FiredAt(), Never);
    orb.Tick(0, Now() + 0.05f);
    EXPECT_EQ(face->Transform().AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(face->Transform().LocalScale(), (Vector3{1, 1, 1}));
    ASSERT_NE(orb.Layers()->Orbit(), nullptr);
    EXPECT_EQ(orb.Layers()->Orbit()->RendererAlpha(), 0.0f);
}

TEST_F(OrbTest, ACrownShowsFromRankFiveOnlyWithAMotif) {
    struct Case {
        const char* hero;
        int32_t rank;
        bool crown;
    };
    for (const Case& c : {Case{"volt", 5, true}, Case{"volt", 4, false}, Case{"no_such_motif", 6, false}}) {
        // Each case gets a cell of its own, so the layers made for one hero cannot be found by the
        // next.
        Node& cell = root.CreateChild(std::string("Cell_") + c.hero + std::to_string(c.rank));
        cell.Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
        const Core::Units::UnitDefinition def = Hero(c.hero);
        BoardOrbEffects orb;
        orb.Bind(&cell, def, 1, c.rank, false, nullptr);
        const Visuals::DuelOrbArt* orbit = orb.Layers()->Orbit();
        // A missing orbit and an inactive one both count as no crown. The glint, by contrast, must
        // exist in every case and start fully transparent.
        EXPECT_EQ(orbit != nullptr && orbit->GetNode().ActiveSelf(), c.crown) << c.hero << " " << c.rank;
        ASSERT_NE(orb.Layers()->Glint(), nullptr);
        EXPECT_EQ(orb.Layers()->Glint()->RendererAlpha(), 0.0f);
    }
}

// Clear() switches the layers off but keeps them and their nodes, which is why the orbit can still
// be read afterwards and why a second Bind returns the same glass pointer.
TEST_F(OrbTest, ClearingHidesTheLayersAndStopsTheTicks) {
    const Core::Units::UnitDefinition volt = Hero("volt");
    BoardOrbEffects orb;
    orb.Bind(face, volt, 1, 5, false, nullptr);
    orb.Clear();
    EXPECT_FALSE(orb.Visible());
    EXPECT_FALSE(orb.Layers()->Orbit()->GetNode().ActiveSelf());
    orb.Tick(0, Now());
    EXPECT_EQ(face->Transform().AnchoredPosition(), (Vector2{0, 0}));
    // Rebinding reuses the layers.
    const Visuals::DuelOrbArt* glass = orb.Layers()->Glass();
    orb.Bind(face, volt, 2, 5, false, nullptr);
    EXPECT_EQ(orb.Layers()->Glass(), glass);
}

TEST_F(OrbTest, TheSoloStepFollowsTheLiveBoard) {
    auto volt = std::make_shared<Core::Units::UnitDefinition>(Hero("volt"));
    // The session has a single hero to draw from, so a successful summon has to be the unit that
    // the record is bound to below.
    Core::Battle::BattleSession battle(Testing::DefaultRules(), {volt}, 7);
    int32_t slot = -1;
    ASSERT_EQ(battle.TrySummon(slot), Core::Battle::SummonFailure::None);
    // The slot was filled by TrySummon, so the entry can be dereferenced. The reference is used
    // for the rest of the test, while the unit stays on the board.
    const Core::Battle::BoardUnit& unit = *battle.Board()[static_cast<size_t>(slot)];

    BoardOrbEffects orb;
    orb.Bind(face, *volt, unit.RuntimeId, unit.StarRank, true, nullptr);
    orb.Tick(battle, nullptr, slot, Now());
    EXPECT_TRUE(orb.Visible());
    EXPECT_FALSE(orb.IsPetrified());

    // Setting the id on the session does not reach the record by itself; the next Tick compares it
    // with the unit in the slot.
    battle.SetPetrifiedUnitRuntimeId(unit.RuntimeId);
    orb.Tick(battle, nullptr, slot, Now());
    EXPECT_TRUE(orb.IsPetrified());

    // Another slot is empty: the record lets go of its ball.
    orb.Tick(battle, nullptr, slot + 1, Now());
    EXPECT_FALSE(orb.Visible());
}

// ---- Pips ----

class PipsTest : public BoardFxTest {
protected:
    PipsTest() {
        // The badge covers 60 by 60 units from (100, 100). All screen positions and pip sizes
        // expected below follow from this square.
        badge = &root.CreateChild("StarBadge");
        badge->Transform().Place({0, 0}, {0, 0}, {100, 100}, {160, 160});
        group = &badge->CreateChild("Pips");
        group->Transform().Stretch();
        // All six pips are created up front with an Image each. Bind only switches them on or off
        // for the rank and places those it shows.
        for (int i = 0; i < 6; ++i) group->CreateChild("Pip_0" + std::to_string(i)).AddComponent<Image>();
        starMark = &badge->CreateChild("Star");
        // The star takes the middle 60 % of the badge, which is 36 units a side around (130, 130).
        starMark->Transform().Place({0.2f, 0.2f}, {0.8f, 0.8f});
        starMark->CreateChild("Glyph").AddComponent<Image>();
        pips = &badge->AddComponent<BoardAttackPips>();
    }
    // Where a pip of the pattern sits on the screen.
    static Vector2 Screen(Vector2 unit) { return {100 + 60 * unit.x, 100 + 60 * unit.y}; }
    static void ExpectAt(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }

    Node* badge = nullptr;
    Node* group = nullptr;
    Node* starMark = nullptr;
    BoardAttackPips* pips = nullptr;
};

TEST_F(PipsTest, EachRankShowsItsPatternAndRankSevenTheStar) {
    for (int32_t rank = 1; rank <= 7; ++rank) {
        pips->Bind(group, starMark, rank);
        int shown = 0;
        for (int32_t i = 0; i < 6; ++i) {
            Node* pip = pips->Point(i);
            if (!pip->ActiveSelf()) continue;
            ++shown;
            // Pip i takes entry i of the row for its rank. At rank 7 every pip is inactive, so the
            // loop does not get this far.
            const Vector2 centre = BoardAttackPips::Patterns[static_cast<size_t>(rank - 1)][static_cast<size_t>(i)];
            // 0.162 is half a pip's side, so a pip spans 0.324 of the badge, or 19.44 units here.
            ExpectAt(pip->Transform().AnchorMin(), centre - Vector2{0.162f, 0.162f});
            ExpectAt(pip->Transform().AnchorMax(), centre + Vector2{0.162f, 0.162f});
        }
        EXPECT_EQ(shown, rank == 7 ? 0 : rank) << rank;
        EXPECT_EQ(pips->Count(), rank == 7 ? 1 : rank);
        Node* flash = pips->FlashNode();
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->Name(), "DoroVoriFlash");
        // At rank 7 the flash moves under the star, just after its glyph; at the other ranks it
        // hangs directly on the badge.
        EXPECT_EQ(flash->Parent(), rank == 7 ? starMark : badge);
        if (rank == 7) {
            EXPECT_EQ(flash->SiblingIndex(), 1);
        }
        EXPECT_EQ(pips->FlashRenderer()->RendererAlpha(), 0.0f);
        EXPECT_FALSE(pips->FlashRenderer()->RaycastTarget());
        EXPECT_TRUE(flash->GetComponent<BoardDoroVori>()->Flash());
        EXPECT_EQ(flash->GetComponent<BoardDoroVori>()->Crown(), rank == 7);
    }
    // One flash for the badge's whole life, moved back when the rank drops.
    Node* flash = pips->FlashNode();
    pips->Bind(group, starMark, 2);
    EXPECT_EQ(pips->FlashNode(), flash);
    EXPECT_EQ(badge->FindChild("DoroVoriFlash"), flash);
}

TEST_F(PipsTest, RankThreeFiresLowerLeftCentreUpperRightAndAgain) {
    pips->Bind(group, starMark, 3);
    scene.UpdateCanvas();
    const std::vector<Vector2> order = {{0.16f, 0.16f}, {0.5f, 0.5f}, {0.84f, 0.84f}, {0.16f, 0.16f}};
    float t = 1.0f;
    // Every shot needs a newer stamp than the last, as an old one is taken for a replay and does
    // not advance. The fourth shot wraps round to the first pip.
    for (const Vector2 unit : order) ExpectAt(pips->Fire(7, t += 1.0f), Screen(unit));
    EXPECT_EQ(pips->ActivePoint(), pips->Point(0));
    // The pip is enlarged by Fire itself, before any frame has run, and the pip fired before it is
    // back at its normal size.
    EXPECT_EQ(pips->ActivePoint()->Transform().LocalScale().x, 1.4f);
    EXPECT_EQ(pips->Point(2)->Transform().LocalScale().x, 1.0f);
    EXPECT_EQ(pips->FlashRenderer()->RendererAlpha(), 1.0f);
    ExpectAt(pips->FlashNode()->Transform().TransformPoint(pips->FlashNode()->Transform().GetRect().center()),
             Screen({0.16f, 0.16f}));
}

TEST_F(PipsTest, AReplayedShotFindsItsPipAndStartsNoPulse) {
    pips->Bind(group, starMark, 3);
    scene.UpdateCanvas();
    pips->Fire(7, 1.0f);
    pips->Fire(7, 2.0f);
    pips->Fire(7, 3.0f);
    // The pulse lasts 0.15 s. Letting it end first means that a Stepping() of true below could
    // only come from a replay.
    engine.Frame(0.2); // the pulse is over
    ASSERT_FALSE(pips->Stepping());
    struct Case {
        float shot;
        Vector2 pip;
    };
    // A stamp found in the history returns the pip it was fired from. 2.5 is not recorded and is
    // older than the newest shot, so the active pip, that of shot 3, answers. Three shots have
    // brought the cursor back to 0, and none of these calls moves it.
    for (const Case& c : {Case{1.0f, {0.16f, 0.16f}}, Case{2.0f, {0.5f, 0.5f}}, Case{3.0f, {0.84f, 0.84f}},
                          Case{2.5f, {0.84f, 0.84f}}}) {
        ExpectAt(pips->Fire(7, c.shot), Screen(c.pip));
        EXPECT_FALSE(pips->Stepping()) << c.shot;
        EXPECT_EQ(pips->Cursor(), 0) << c.shot;
    }
    // Shots of another ball start again at the first pip.
    ExpectAt(pips->Fire(8, 0.5f), Screen({0.16f, 0.16f}));
    // A new owner clears the history and the cursor. Otherwise stamp 0.5, being older than 3.0,
    // would have been answered as a replay.
    EXPECT_EQ(pips->Owner(), 8);
    ExpectAt(pips->Fire(8, 0.6f), Screen({0.5f, 0.5f}));
}

TEST_F(PipsTest, TheOldestShotLeavesTheHistoryAfterSixteenNewerOnes) {
    pips->Bind(group, starMark, 2);
    scene.UpdateCanvas();
    // With two pips the odd shots fire from the lower left and the even ones from the upper right.
    // The history holds 16 shots, so the seventeenth pushes out the first.
    for (int i = 1; i <= 17; ++i) pips->Fire(1, static_cast<float>(i));
    // Shot 1 (lower left) is gone: the active pip (shot 17, lower left too) answers; shot 2 is still there.
    ExpectAt(pips->Fire(1, 2.0f), Screen({0.84f, 0.84f}));
    ExpectAt(pips->Fire(1, 1.0f), Screen({0.16f, 0.16f}));
}

TEST_F(PipsTest, ThePulseShrinksThePipBackAndFadesTheFlashInItsFirstSixtySevenMilliseconds) {
    pips->Bind(group, starMark, 3);
    scene.UpdateCanvas();
    pips->Fire(1, 1.0f);
    const float side = 0.324f * 60;
    // The flash is 24 units wide at scale 1, so fitting it to a pip of 19.44 units takes a scale
    // of 0.81. While the pip pulses the flash grows with it, to 0.81 x 1.4 = 1.134 at the start.
    EXPECT_FLOAT_EQ(pips->FlashScale(), side / 24);
    EXPECT_FLOAT_EQ(pips->FlashNode()->Transform().LocalScale().x, side / 24 * 1.4f);
    engine.Frame(0.05);
    // k = 1 + 0.4 (1 - 1/3)^2; the flash at 2 - 2 x 0.05 / 0.067.
    const float k = 1 + 0.4f * (2.0f / 3) * (2.0f / 3);
    EXPECT_NEAR(pips->Point(0)->Transform().LocalScale().x, k, 1e-4f);
    EXPECT_NEAR(pips->FlashNode()->Transform().LocalScale().x, k * side / 24, 1e-4f);
    // The flash stays at full alpha for the first half of its 0.067 s and then falls linearly; at
    // 0.05 s it is at about 0.51.
    EXPECT_NEAR(pips->FlashRenderer()->RendererAlpha(), 2 - 2 * 0.05f / 0.067f, 1e-4f);
    // Now 0.1 s in: the flash is over, but the pip's pulse goes on until 0.15 s.
    engine.Frame(0.05);
    EXPECT_EQ(pips->FlashRenderer()->RendererAlpha(), 0.0f);
    engine.Frame(0.1);
    EXPECT_EQ(pips->Point(0)->Transform().LocalScale().x, 1.0f);
    EXPECT_FALSE(pips->Stepping());
}

// Rank 7 has one firing point, so successive shots do not move. The flash is fitted to the 36-unit
// star, scale 36 / 24 = 1.5, and unlike at the lower ranks it is not multiplied by the pulse.
TEST_F(PipsTest, RankSevenFiresFromTheStarAndItsFlashKeepsItsScale) {
    pips->Bind(group, starMark, 7);
    scene.UpdateCanvas();
    for (float t : {1.0f, 2.0f}) ExpectAt(pips->Fire(3, t), {130, 130});
    EXPECT_EQ(pips->ActivePoint(), starMark);
    const float scale = pips->FlashScale();
    EXPECT_FLOAT_EQ(scale, 36.0f / 24);
    engine.Frame(0.03);
    EXPECT_FLOAT_EQ(pips->FlashNode()->Transform().LocalScale().x, scale);
}

TEST_F(PipsTest, TheNextPipGlowsShortlyBeforeTheAttack) {
    pips->Bind(group, starMark, 3);
    scene.UpdateCanvas();
    struct Case {
        float left, visible;
        float alpha;
        bool primed;
    };
    // p = 1 - left / 0.132: alpha (0.12 + 0.6 p^2) visible.
    for (const Case& c : {Case{0.066f, 1.0f, 0.27f, true}, Case{0.033f, 0.5f, 0.5f * (0.12f + 0.6f * 0.5625f), true},
                          Case{Inf, 1.0f, 0.0f, false}, Case{0.2f, 1.0f, 0.0f, false}}) {
        pips->Prepare(c.left, c.visible);
        EXPECT_NEAR(pips->FlashRenderer()->RendererAlpha(), c.alpha, 1e-4f) << c.left;
        EXPECT_EQ(pips->Primed(), c.primed) << c.left;
    }
    pips->Prepare(0.066f, 1.0f);
    const float side = 0.324f * 60;
    // The bracket is 1.26 at this moment and side / 24 is 0.81, so the expected scale is 1.26 x
    // 0.81 x 1.26, about 1.286.
    EXPECT_NEAR(pips->FlashNode()->Transform().LocalScale().x, (1.44f - 0.18f) * side / 24 * 1.26f, 1e-4f);
    // During the first part of a pulse the glow waits.
    pips->Fire(1, 1.0f);
    // Right after a shot Prepare must leave the flash alone, or the faint glow of 0.27 would
    // replace the full flash.
    pips->Prepare(0.066f, 1.0f);
    EXPECT_EQ(pips->FlashRenderer()->RendererAlpha(), 1.0f);
    EXPECT_FALSE(pips->Primed());
}

// ---- Star core ----

class StarCoreTest : public BoardFxTest {
protected:
    // Builds a 40 by 40 image, hence a radius of 20, with the star core on the same node. The core
    // shapes the image's mesh, so the tests read the result through the image member, which points
    // to the latest node only.
    BoardDoroVori& Core(Color face) {
        Node& node = root.CreateChild("Core");
        node.Transform().Place({0, 0}, {0, 0}, {0, 0}, {40, 40});
        image = &node.AddComponent<Image>();
        image->SetColor(face);
        BoardDoroVori& core = node.AddComponent<BoardDoroVori>();
        core.SetEffectColor({0.1f, 0.2f, 0.3f, 1});
        return core;
    }
    Image* image = nullptr;
};

// The factor is not clamped and alpha is blended as well; callers pass factors between 0 and 1.
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

TEST_F(StarCoreTest, CentreRimAndEdgeColoursFollowTheFaceAndTheLook) {
    const Color edge{0.1f, 0.2f, 0.3f, 1};
    const Color blue{0.2f, 0.4f, 0.9f, 1};
    const Color red{0.9f, 0.3f, 0.2f, 1};
    const Color slate{0.30980393f, 0.43137255f, 0.5137255f, 1};
    const Color ice{0.75686276f, 0.8862745f, 0.96862745f, 1};
    const Color dusk{0.13333334f, 0.09019608f, 0.14901961f, 1}, ember{0.3019608f, 0.25882354f, 0.24313726f, 1};
    const Color honey = BoardDoroVori::Honey, warm = BoardDoroVori::WarmWhite, bronze = BoardDoroVori::Bronze;
    enum Look { Plain, Crown, Flash, StarFlash };
    struct Case {
        const char* name;
        Color face;
        Look look;
        Color centre, low, high, ring2, ring4;
        size_t triangles;
    };
    // A plain core keeps the face colour at its centre, while a crown's centre lies 0.6 of the way
    // from its low to its high rim colour. The face picks the pair for plain cores and crowns, so
    // blue and red differ. Both flashes use warm to white whatever the face is.
    const Case cases[] = {
        {"blue", blue, Plain, blue, blue, slate, edge, edge, 144},
        {"blue crown", blue, Crown, Lerp(honey, warm, 0.6f), honey, warm, warm, bronze, 144},
        {"red", red, Plain, red, ice, Color::White(), edge, edge, 144},
        {"red crown", red, Crown, Lerp(dusk, ember, 0.6f), dusk, ember, warm, bronze, 144},
        {"flash", red, Flash, Color::White(), warm, Color::White(), warm, bronze, 144},
        {"star flash", blue, StarFlash, Color::White(), warm, Color::White(), warm, bronze, 128},
    };
    for (const Case& c : cases) {
        BoardDoroVori& core = Core(c.face);
        // The look has to be set before Rebuild, which produces the mesh at once without a canvas
        // update.
        if (c.look == Crown) core.SetCrown(c.face);
        if (c.look == Flash) core.SetFlashShape(false);
        if (c.look == StarFlash) core.SetFlashShape(true);
        image->Rebuild();
        const Mesh& mesh = image->GetMesh();
        // One centre vertex plus 16 directions with 5 vertices each. Vertex r of direction d,
        // counting r from 1, is at index 5d + r, so direction 4 starts at 21. The star flash draws
        // 16 triangles fewer from the same vertices.
        ASSERT_EQ(mesh.vertices.size(), 81u) << c.name;
        EXPECT_EQ(mesh.TriangleCount(), c.triangles) << c.name;
        EXPECT_EQ(mesh.vertices[0].color, ToColor32(c.centre)) << c.name;
        // Direction 0 points right: shade 0.5 - 0.18; direction 4 points up: shade 0.95.
        EXPECT_EQ(mesh.vertices[1].color, ToColor32(Lerp(c.low, c.high, 0.32f))) << c.name;
        EXPECT_EQ(mesh.vertices[1 + 5 * 4].color, ToColor32(Lerp(c.low, c.high, 0.95f))) << c.name;
        EXPECT_EQ(mesh.vertices[2].color, ToColor32(c.ring2)) << c.name;
        EXPECT_EQ(mesh.vertices[4].color, ToColor32(c.ring4)) << c.name;
        // The outermost vertex is fully transparent, so the shape fades out at its border.
        EXPECT_EQ(mesh.vertices[5].color.a, 0) << c.name;
        // The crown's points reach out on even directions; R = 20 around (0, 0).
        const bool crown = c.look == Crown || c.look == StarFlash;
        // The third vertex sits at 0.99 of the radius: 19.8 units, or 24.55 with a crown.
        // Direction 1 is 22.5 degrees on and odd, so its x is 19.8 x cos(22.5°) = 18.29 under
        // every look.
        EXPECT_NEAR(mesh.vertices[3].position.x, 0.99f * (crown ? 1.24f : 1.0f) * 20, 1e-3f) << c.name;
        EXPECT_NEAR(mesh.vertices[5 + 3].position.x, 0.99f * 20 * std::cos(0.3926991f), 1e-3f) << c.name;
        // Removes the node before the next case makes its own. The image pointer is stale from
        // here until Core() sets it again.
        image->GetNode().DestroyImmediate();
    }
}

TEST_F(StarCoreTest, AnEmptyRectangleDrawsNothing) {
    Core(Color::White());
    // The width alone is zero; one empty side is enough to give no vertices.
    image->GetNode().Transform().SetSizeDelta({0, 10});
    image->Rebuild();
    EXPECT_TRUE(image->GetMesh().vertices.empty());
}

} // namespace
} // namespace Pelloran::Screens::Battle
