// Which balls the board decorates after upgrades, merges and summons seen in the lane's battle, and the
// two drawn effects it plays: the rising upgrade flourish and the catalyst star burst.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/battle/battle_session.h"
#include "screens/battle/effects/board_upgrade_effects.h"
#include "screens/battle/effects/board_upgrade_targets.h"
#include "tests/core/combat/combat_test_support.h"
#include "tests/screens/battle/effects/effects_fixture.h"
#include "tests/support/battle_rules.h"
#include "visuals/balls/constellation_seal.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Core::Battle::BattleSession;
using Core::Battle::BoardUnit;
using Core::Battle::BoardUnitPtr;
using Core::Battle::MergeResolution;
using Core::Units::UnitMergeKind;

// Feeds a real battle session's events to the targets under test. Tests put balls on the board,
// raise battle events by hand, then call Present and look for effects on the cells. Members are
// built in declaration order, so the heroes and the battle must come before targets, which holds
// on to the battle.
class UpgradeTargetsTest : public Testing::BoardCellTest {
protected:
    UpgradeTargetsTest()
        : archer(Core::Combat::CombatTest::Hero("archer")), mage(Core::Combat::CombatTest::Hero("mage")),
          battle(Pelloran::Testing::DefaultRules(), {archer, mage}, 11), targets(battle, [this] { return restoring; }) {
        targets.OnMerge = [this](const MergeResolution&) { ++merges; };
        targets.OnSummon = [this] { ++summons; };
        // Fifteen square cells of 100 units, one per slot used as a key below. Sizes expected by
        // the drawing tests follow from this 100, not from the fixture's own 100 x 80 cell.
        for (int32_t slot = 0; slot < 15; ++slot) {
            Node& c = root.CreateChild("Cell" + std::to_string(slot));
            c.Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
            cells[slot] = &c;
        }
    }

    // Replaces one slot by restoring a snapshot: the current board is copied first, so balls from
    // earlier calls stay, and only the given slot changes. The unit is read back from the battle
    // so that callers hold the one really on the board.
    BoardUnitPtr Put(int32_t slot, const BattleSession::UnitDefinitionPtr& hero, int32_t runtimeId, int32_t rank = 1) {
        BattleSession::RestoreState state;
        state.Board = battle.Board();
        state.Board[static_cast<size_t>(slot)] = std::make_shared<BoardUnit>(runtimeId, hero, rank);
        state.NextUnitId = 100;
        // Carried over so that a petrified id set before Put survives the restore;
        // PetrifiedBallGetsNoFlourish depends on that order.
        state.PetrifiedUnitRuntimeId = battle.PetrifiedUnitRuntimeId();
        battle.ApplySnapshotRestore(state);
        return battle.Board()[static_cast<size_t>(slot)];
    }
    // Builds only the event's payload and leaves the board alone, so the result must already have
    // been placed with Put. One source unit, id 90, stands for both merged balls; its rank is
    // fromRank, which is compared with the result's rank to tell whether the ball rose.
    MergeResolution Merge(int32_t resultSlot, int32_t fromRank, const BoardUnitPtr& result, UnitMergeKind kind) {
        auto source = std::make_shared<BoardUnit>(90, result->Definition, fromRank);
        return MergeResolution(resultSlot + 1, resultSlot, resultSlot, source, source, result, kind);
    }
    bool Present() {
        return targets.Present([this](int32_t slot) -> Node* {
            auto it = cells.find(slot);
            return it == cells.end() ? nullptr : it->second;
        });
    }
    // Treats an inactive effect node as no effect, because a finished flourish is switched off and
    // kept under its cell for the next play.
    Node* Effect(int32_t slot, const char* name) const {
        Node* node = cells.at(slot)->FindChild(name);
        return node && node->ActiveSelf() ? node : nullptr;
    }

    BattleSession::UnitDefinitionPtr archer, mage;
    BattleSession battle;
    // Read through the lambda handed to targets, so a test can flip it after construction and the
    // next event sees the new value.
    bool restoring = false;
    BoardUpgradeTargets targets;
    std::map<int32_t, Node*> cells;
    int merges = 0, summons = 0;
};

TEST_F(UpgradeTargetsTest, UpgradeFlourishesEveryBallOfThatType) {
    Put(0, archer, 1);
    Put(3, archer, 2);
    Put(4, mage, 3);
    // The event names a hero type and not a ball, so slots 0 and 3 both match although their
    // runtime ids differ, and the mage in slot 4 does not.
    battle.UnitUpgraded.Raise("archer");
    EXPECT_TRUE(targets.HasPending());
    EXPECT_TRUE(Present());
    EXPECT_FALSE(targets.HasPending());
    EXPECT_NE(Effect(0, "BoardUpgradeEffect"), nullptr);
    EXPECT_NE(Effect(3, "BoardUpgradeEffect"), nullptr);
    EXPECT_EQ(Effect(4, "BoardUpgradeEffect"), nullptr);
    // Nothing is left to present a second time.
    EXPECT_FALSE(Present());
}

TEST_F(UpgradeTargetsTest, NothingIsCapturedWhileRestoring) {
    Put(0, archer, 1);
    restoring = true;
    battle.UnitUpgraded.Raise("archer");
    battle.UnitMerged.Raise(Merge(0, 1, battle.Board()[0], UnitMergeKind::Standard));
    battle.UnitSummoned.Raise(0);
    EXPECT_FALSE(targets.HasPending());
    // The callbacks are silenced as well as the pending list, so a restore triggers neither merge
    // nor summon reactions.
    EXPECT_EQ(merges + summons, 0);
}

TEST_F(UpgradeTargetsTest, SummonIsPendingUntilPresentedAndTellsItsCallback) {
    battle.UnitSummoned.Raise(2);
    EXPECT_TRUE(targets.HasPending());
    EXPECT_EQ(summons, 1);
    // A summon makes the targets pending but gives no upgrade flourish, so Present returns false
    // and still clears the pending state. The callback has already run when the event was raised.
    EXPECT_FALSE(Present());
    EXPECT_FALSE(targets.HasPending());
}

TEST_F(UpgradeTargetsTest, UpgradeThatFindsNoBallPresentsNothing) {
    Put(0, mage, 1);
    battle.UnitUpgraded.Raise("archer");
    // Matching balls are looked up when the event is raised, so an upgrade without a match leaves
    // nothing pending, unlike a merge or a summon.
    EXPECT_FALSE(targets.HasPending());
    EXPECT_FALSE(Present());
}

TEST_F(UpgradeTargetsTest, PetrifiedBallGetsNoFlourish) {
    // Id 7 is petrified before any ball carries it. The ball in slot 0 then gets id 7 and is
    // skipped, while id 8 of the same hero still flourishes.
    battle.SetPetrifiedUnitRuntimeId(7);
    Put(0, archer, 7);
    Put(1, archer, 8);
    battle.UnitUpgraded.Raise("archer");
    EXPECT_TRUE(Present());
    EXPECT_EQ(Effect(0, "BoardUpgradeEffect"), nullptr);
    EXPECT_NE(Effect(1, "BoardUpgradeEffect"), nullptr);
}

TEST_F(UpgradeTargetsTest, BallReplacedBeforePresentGetsNothing) {
    Put(0, archer, 1);
    Put(1, archer, 2);
    // Both archers are captured here with their identity. Slot 0 then fails on the runtime id, 1
    // against 5, and slot 1 on the hero although its id is still 2, so both checks are needed.
    battle.UnitUpgraded.Raise("archer");
    Put(0, archer, 5); // merged away and replaced
    Put(1, mage, 2);   // same runtime id, another hero
    EXPECT_FALSE(Present());
    EXPECT_FALSE(targets.HasPending());
}

TEST_F(UpgradeTargetsTest, InactiveOrMissingCellDropsItsEntry) {
    Put(0, archer, 1);
    cells[0]->SetActive(false);
    battle.UnitUpgraded.Raise("archer");
    EXPECT_FALSE(Present());
    // Switching the cell back on shows that the first Present dropped the entry; had it been kept
    // waiting, the second call would play it late.
    cells[0]->SetActive(true);
    EXPECT_FALSE(Present());
    EXPECT_EQ(Effect(0, "BoardUpgradeEffect"), nullptr);
}

TEST_F(UpgradeTargetsTest, RankUpEffectsByMergeKind) {
    struct Case {
        UnitMergeKind kind;
        int32_t from, to;
        bool catalyst, seal;
    };
    // Every case gets its own slot and runtime id, so an effect left by an earlier case cannot
    // satisfy a later check.
    int32_t slot = 0;
    // A rank-up effect needs a result rank above the source's: a catalyst from 2 to 3 plays the
    // star, a standard 1 to 2 or equalizer 3 to 4 the seal. A catalyst that stays at 3 and a
    // standard merge from 4 to 3 play neither, yet they are pending until presented.
    for (const Case c :
         {Case{UnitMergeKind::RankCatalyst, 2, 3, true, false}, Case{UnitMergeKind::Standard, 1, 2, false, true},
          Case{UnitMergeKind::Equalizer, 3, 4, false, true}, Case{UnitMergeKind::RankCatalyst, 3, 3, false, false},
          Case{UnitMergeKind::Standard, 4, 3, false, false}}) {
        const BoardUnitPtr result = Put(slot, archer, 40 + slot, c.to);
        battle.UnitMerged.Raise(Merge(slot, c.from, result, c.kind));
        EXPECT_TRUE(targets.HasPending());
        // Rank-up effects never count as an upgrade flourish.
        EXPECT_FALSE(Present());
        EXPECT_EQ(Effect(slot, "CatalystStarEffect") != nullptr, c.catalyst) << slot;
        EXPECT_EQ(Effect(slot, "ConstellationSeal") != nullptr, c.seal) << slot;
        if (c.catalyst) {
            EXPECT_EQ(cells[slot]->FindChild("CatalystStarEffect")->GetComponent<CatalystStarEffect>()->Stars(), 3);
        }
        if (c.seal) {
            EXPECT_EQ(cells[slot]->FindChild("ConstellationSeal")->GetComponent<Visuals::ConstellationSeal>()->Stars(),
                      c.to);
        }
        ++slot;
    }
    // The merge callback ran for all five cases, including the two whose rank did not rise.
    EXPECT_EQ(merges, 5);
}

TEST_F(UpgradeTargetsTest, MergedBallGoneBeforePresentGetsNoRankUp) {
    const BoardUnitPtr result = Put(0, archer, 40, 3);
    battle.UnitMerged.Raise(Merge(0, 2, result, UnitMergeKind::RankCatalyst));
    // Slot, hero and rank are unchanged; only the runtime id goes from 40 to 41, and that is
    // enough to cancel the star.
    Put(0, archer, 41, 3);
    EXPECT_FALSE(Present());
    EXPECT_EQ(Effect(0, "CatalystStarEffect"), nullptr);
}

TEST_F(UpgradeTargetsTest, DisposeUnsubscribesAndClears) {
    Put(0, archer, 1);
    battle.UnitUpgraded.Raise("archer");
    // Dispose runs with an upgrade still pending, so it has to drop that entry as well as its
    // subscriptions. The events raised afterwards must change nothing.
    targets.Dispose();
    EXPECT_FALSE(targets.HasPending());
    battle.UnitUpgraded.Raise("archer");
    battle.UnitSummoned.Raise(0);
    EXPECT_FALSE(targets.HasPending());
    EXPECT_FALSE(battle.UnitMerged.HasSubscribers());
    EXPECT_FALSE(battle.UnitUpgraded.HasSubscribers());
    EXPECT_FALSE(battle.UnitSummoned.HasSubscribers());
}

// ----- the drawn effects -----

TEST_F(UpgradeTargetsTest, UpgradeFlourishRisesGrowsAndFades) {
    struct Case {
        float phase, rise, scale, alpha;
    };
    Node& orb = *cells[0];
    BoardUpgradeEffect* effect = BoardUpgradeEffect::Play(&orb);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->RaycastTarget());
    const auto& t = effect->Transform();
    EXPECT_EQ(t.AnchorMin().x, 0.1f);
    EXPECT_EQ(t.AnchorMax().y, 0.9f);
    // m is the effect's own smaller side, 80 in a 100-unit cell.
    float now = 0.0f;
    // Phases are fractions of Duration. The rises fit -8 + 32.8 x (1 - (1 - phase)^2): at phase
    // 0.5 that is -8 + 24.6 = 16.6. Growth has ended by 0.5, and at 0.83 the fade-out is halfway.
    for (const Case c : {Case{0.0f, -8.0f, 0.7f, 0.46f}, Case{0.05f, -4.802f, 0.751392f, 0.76f},
                         Case{0.5f, 16.6f, 1.0f, 1.0f}, Case{0.83f, 23.85208f, 1.0f, 0.5f}}) {
        const float at = c.phase * BoardUpgradeEffect::Duration;
        // Phases are absolute but frames add up, so only the difference is stepped. Phase 0 gets
        // no frame, which means Play itself must set the first pose.
        if (at > now) engine.Frame(at - now);
        now = at;
        EXPECT_NEAR(t.AnchoredPosition().y, c.rise, 2e-3f) << c.phase;
        EXPECT_NEAR(ScaleOf(effect->GetNode()), c.scale, 1e-4f) << c.phase;
        EXPECT_NEAR(effect->RendererAlpha(), c.alpha, 1e-4f) << c.phase;
    }
    engine.Frame(BoardUpgradeEffect::Duration);
    EXPECT_FALSE(effect->GetNode().ActiveSelf());
    // Playing again restarts it from phase 0 on top of the cell's children.
    orb.CreateChild("Ball");
    // The same component comes back, so repeated upgrades do not pile up nodes: the cell ends with
    // two children, the effect and the ball. The ball was added later, so Play has to move the
    // effect behind it in sibling order to draw on top.
    EXPECT_EQ(BoardUpgradeEffect::Play(&orb), effect);
    EXPECT_TRUE(effect->GetNode().ActiveSelf());
    EXPECT_EQ(effect->GetNode().SiblingIndex(), static_cast<int>(orb.ChildCount()) - 1);
    EXPECT_FLOAT_EQ(effect->RendererAlpha(), 0.46f);
    EXPECT_EQ(orb.ChildCount(), 2u);
}

TEST_F(UpgradeTargetsTest, UpgradeFlourishMesh) {
    BoardUpgradeEffect* effect = BoardUpgradeEffect::Play(cells[0]);
    // Builds the mesh directly, without waiting for a canvas update.
    effect->Rebuild();
    const Mesh& mesh = effect->GetMesh();
    // Each chevron arm draws its outline as two triangles of ink.
    EXPECT_EQ(CountColour(mesh, ToColor32(BoardUpgradeEffect::Ink)), 24u);
    // The glow centre sits at the rectangle's centre in teal at alpha 0.35.
    EXPECT_EQ(mesh.vertices[0].position.x, 0.0f);
    EXPECT_EQ(mesh.vertices[0].color, ToColor32(UI::AstrolabeGraphic::Fade(BoardUpgradeEffect::Teal, 0.35f)));
    // The middle streak's tip: 0.12 s + 0.3 s below the centre, s = 80.
    bool tip = false;
    for (const UiVertex& v : mesh.vertices)
        tip |= std::abs(v.position.x) < 1e-4f && std::abs(v.position.y + 33.6f) < 1e-3f;
    EXPECT_TRUE(tip);
    EXPECT_EQ(BoardUpgradeEffect::Play(nullptr), nullptr);
}

TEST_F(UpgradeTargetsTest, CatalystStarPopsTurnsBackAndFades) {
    Node& cell0 = *cells[0];
    CatalystStarEffect* effect = CatalystStarEffect::Play(&cell0, 4);
    ASSERT_NE(effect, nullptr);
    const auto& t = effect->Transform();
    EXPECT_NEAR(ScaleOf(effect->GetNode()), 0.73f, 1e-5f);
    EXPECT_NEAR(t.Rotation(), -17.0f, 1e-4f);
    EXPECT_NEAR(t.AnchoredPosition().y, -2.5f, 1e-4f);
    EXPECT_NEAR(effect->RendererAlpha(), 0.7f, 1e-5f);
    // Half of the 0.9 s run. With c = 0.75 the scale is 0.73 + 0.27 x 0.75 = 0.9325, the turn -17
    // x 0.25 = -4.25 and the height -2.5 + 19 x 0.75 = 11.75.
    engine.Frame(0.45f); // t = 0.5, c = 0.75
    EXPECT_NEAR(ScaleOf(effect->GetNode()), 0.9325f, 1e-4f);
    EXPECT_NEAR(t.Rotation(), -4.25f, 1e-3f);
    EXPECT_NEAR(t.AnchoredPosition().y, 11.75f, 1e-3f);
    EXPECT_NEAR(effect->RendererAlpha(), 1.0f, 1e-5f);
    // Stop hides the star in mid-run, without letting it fade. The next Play must start a full run
    // again, which 0.91 s just outlasts.
    CatalystStarEffect::Stop(&cell0);
    EXPECT_FALSE(effect->GetNode().ActiveSelf());
    CatalystStarEffect::Play(&cell0, 2);
    engine.Frame(0.91f);
    EXPECT_FALSE(effect->GetNode().ActiveSelf());
}

TEST_F(UpgradeTargetsTest, CatalystArcHoldsOneStarPerRank) {
    const Color32 violet = ToColor32(CatalystStarEffect::Violet);
    const Color32 line = ToColor32(UI::AstrolabeGraphic::Fade(CatalystStarEffect::Lilac, 0.93f));
    // Rank 1 is the edge case with no joining line. Rank 7 expects 5 + 84 = 89 violet vertices and
    // 24 line vertices, so the arc is not capped at five stars.
    for (const int32_t rank : {1, 2, 5, 7}) {
        CatalystStarEffect* effect = CatalystStarEffect::Play(cells[0], rank);
        effect->Rebuild();
        // Five inner star points plus four triangles of each violet arc star; a quad per joining line.
        EXPECT_EQ(CountColour(effect->GetMesh(), violet), 5u + 12u * static_cast<size_t>(rank)) << rank;
        EXPECT_EQ(CountColour(effect->GetMesh(), line), 4u * static_cast<size_t>(rank - 1)) << rank;
    }
    // A single arc star sits at 158 degrees, 0.385 s from the centre.
    CatalystStarEffect* effect = CatalystStarEffect::Play(cells[0], 1);
    effect->Rebuild();
    // 158 degrees is 2.75762 radians, and s is the full 100 here, so the star's centre is near
    // (-35.7, 14.4). Its vertices lie around that point, hence the window of 8 units.
    const Platform::Vector2 expected = Platform::Vector2{std::cos(2.75762f), std::sin(2.75762f)} * 38.5f;
    bool found = false;
    for (const UiVertex& v : effect->GetMesh().vertices)
        if (v.color == violet)
            found |= std::abs(v.position.x - expected.x) < 8.0f && std::abs(v.position.y - expected.y) < 8.0f;
    EXPECT_TRUE(found);
    EXPECT_EQ(CatalystStarEffect::Play(nullptr, 3), nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Battle
