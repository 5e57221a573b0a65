// The arena controls: binding to the local lane, the single submit road, upgrades, surrender and the
// tactic in flight.
#include "screens/battle/arena/pvp_arena_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/maps/board_skin_definition.h"
#include "core/maps/resolved_board_skin.h"
#include "platform/assets/asset_database.h"
#include "screens/battle/hud/battle_pixel_hud.h"
#include "screens/battle/hud/battle_upgrade_card_view.h"
#include "screens/battle/hud/duel_tactics_view.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "tests/core/match/match_test_support.h"
#include "tests/screens/battle/arena/arena_controls_fixture.h"
#include "tests/screens/battle/arena/pvp_arena_fixture.h"
#include "ui/kit/animated_number_text.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::BattleUpgradeSnapshot;
using Core::Records::BoardUnitSnapshot;
using Core::Records::LaneSnapshot;
using Core::Records::MatchCommand;
using Core::Records::MatchCommandType;
using Core::Records::MatchSnapshot;
using Testing::ArenaControlsTest;
using Testing::ScriptedAuthority;

// Fills slots 0 upwards without gaps, with runtime ids from 100, so 14 units leave one cell of the
// 5 x 3 board free and 15 leave none.
void Fill(LaneSnapshot& lane, int32_t units) {
    lane.Board.clear();
    for (int32_t slot = 0; slot < units; ++slot) lane.Board.push_back({slot, 100 + slot, "flare", 1});
}

// Two conditions must both hold before a summon is offered: it can be paid for, by gold or by a
// free summon, and the board has an empty cell. The label follows its own rule: free summons
// replace the price even while the button is locked.
TEST_F(ArenaControlsTest, SummonCostAndAvailabilityFollowGoldFreeSummonsAndTheBoard) {
    struct Case {
        int32_t gold, cost, free, units;
        const char* label;
        bool available;
    };
    const Case cases[] = {
        {0, 10, 3, 0, "免費 ×3", true},     // a free summon needs no gold
        {5, 10, 0, 0, "$10", false},        // too poor
        {10, 10, 0, 14, "$10", true},       // one cell left
        {999, 10, 0, 15, "$10", false},     // a full 5 x 3 board
        {999, 10, 2, 15, "免費 ×2", false}, // free summons do not make room
    };
    Build();
    for (const Case& c : cases) {
        Mine().Gold = c.gold;
        Mine().SummonCost = c.cost;
        Mine().FreeSummonsRemaining = c.free;
        Fill(Mine(), c.units);
        Push();
        EXPECT_EQ(controls->SummonCostLabel()->GetText(), c.label) << c.gold << "/" << c.units;
        EXPECT_EQ(controls->SummonButton()->Interactable(), c.available) << c.gold << "/" << c.units;
        // The colour is compared as a yes or no, so the button must look unavailable exactly when
        // it cannot be pressed.
        EXPECT_EQ(controls->SummonButton()->TargetGraphic()->GetColor() == BattlePixelHud::SummonUnavailable,
                  !c.available);
    }
}

TEST_F(ArenaControlsTest, GoldRollsToTheLaneValueAndJumpsWhileTheShopIsOpen) {
    Build();
    EXPECT_EQ(controls->BattleGoldLabel()->GetText(), "100"); // the first value shows at once
    Mine().Gold = 160;
    Push();
    // The new value has arrived, but the roll has not moved yet, so the old number is still on
    // show.
    EXPECT_EQ(controls->BattleGoldLabel()->GetText(), "100");
    // Waits a little longer than the whole roll, so the check does not depend on how the last step
    // rounds.
    Wait(UI::AnimatedNumberText::RollSeconds + 0.05f);
    EXPECT_EQ(controls->BattleGoldLabel()->GetText(), "160");

    Step(); // the prepared ledger hides after its frame
    controls->Shop().ShowMonsterShop();
    ASSERT_TRUE(controls->Shop().IsOpen());
    // No wait follows this change: with the shop open the label must show 40 at once, so that the
    // player does not see gold that has already been spent.
    Mine().Gold = 40;
    Push();
    EXPECT_EQ(controls->BattleGoldLabel()->GetText(), "40");
}

// Cards are filled first in team order and then with the lane's other entries in their own order.
// The team gives c, a, b, as "missing" has no entry in the lane; then x and y take the last two of
// the five places and z is left out.
TEST_F(ArenaControlsTest, CardsFollowTheTeamOrderThenTheLaneAndStopAtFive) {
    for (const char* id : {"a", "b", "c", "x", "y", "z"}) AddHero(id, id);
    Build([](MatchSnapshot& f) { f.Descriptor->Players[1].TeamUnitIds = {"c", "missing", "a", "b"}; });
    for (const char* id : {"x", "b", "y", "a", "z", "c"}) Mine().Upgrades.push_back({id, 0, 5, 30, true, false});
    Mine().Upgrades.push_back({"b", 3, 5, 90, true, false}); // a second entry of a listed hero is not shown
    Push();
    const std::vector<std::string> expected{"c", "a", "b", "x", "y"};
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(controls->CardUnitId(i).has_value()) << i;
        EXPECT_EQ(*controls->CardUnitId(i), expected[i]) << i;
    }
    // Card 2 belongs to b. Its first entry has level 0, which the label shows as "level 1", since
    // players count from one.
    EXPECT_EQ(controls->Card(2)->LevelLabel().GetText(), "等級 1");

    // Only x and b are left. Team members still come first, so b moves to card 0, x follows, and
    // card 2 must be emptied rather than keep its old hero.
    Mine().Upgrades.resize(2);
    Push();
    EXPECT_EQ(*controls->CardUnitId(0), "b");
    EXPECT_FALSE(controls->CardUnitId(2).has_value());
    EXPECT_EQ(controls->Card(2)->LevelLabel().GetText(), "—");
}

TEST_F(ArenaControlsTest, AnAcceptedCommandIsStampedTickedAndShownInTheSameFrame) {
    Build();
    // Plays the authority's part: it changes the next frame as a real summon would, with less gold
    // and one more unit, adds the answer event and accepts the command.
    authority->answer = [](MatchCommand& command, MatchSnapshot& next) {
        next.Lanes.back().Gold -= 10;
        next.Lanes.back().Board.push_back({0, 7, "flare", 1});
        ScriptedAuthority::Answer(next, command, 1);
        return true;
    };
    // Leaves an older refusal on the line, so the check below can tell that acceptance clears it.
    controls->ShowFeedback("操作未成立");
    controls->SummonButton()->Press();

    ASSERT_EQ(authority->submitted.size(), 1u);
    EXPECT_EQ(authority->submitted[0].Type, MatchCommandType::Summon);
    EXPECT_EQ(authority->submitted[0].PlayerId, "me");
    // Acceptance is followed by exactly one short tick, after which the frame is read again. That
    // is how the new unit gets on screen without waiting for the next regular update.
    EXPECT_EQ(authority->ticks, (std::vector<float>{PvpArenaControls::CommandTickSeconds}));
    ASSERT_NE(scene.LocalLane, nullptr);
    EXPECT_EQ(scene.LocalLane->Board.size(), 1u); // the re-read frame is on screen
    // The controls only put the sound on the waiting list under the command's sequence; it is
    // played later, when SyncCommandSounds finds the answer.
    EXPECT_EQ(commands.PendingSummonSounds(), (std::set<int64_t>{1}));
    EXPECT_EQ(Feedback(), ""); // an accepted command clears the older line
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].first.Sequence, 1);
    EXPECT_TRUE(completed[0].second);
}

TEST_F(ArenaControlsTest, ARefusedCommandSaysSoAndAFinishedMatchRefusesSilently) {
    Build();
    // The authority turns the command down, so none of the steps that follow an acceptance may
    // run: no tick and no waiting sound. The completion callback still runs, with false.
    authority->answer = [](MatchCommand&, MatchSnapshot&) { return false; };
    controls->SummonButton()->Press();
    EXPECT_EQ(Feedback(), "操作未成立");
    EXPECT_TRUE(authority->ticks.empty());
    EXPECT_TRUE(commands.PendingSummonSounds().empty());
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_FALSE(completed[0].second);

    authority->frame.Outcome = Core::Records::MatchOutcome::Victory;
    Push();
    controls->ShowFeedback("");
    MatchCommand late;
    // Once the match has an outcome, Submit stops before the authority, the callback and the
    // feedback line. Both counts of 1 below are left over from the refused summon above.
    EXPECT_FALSE(controls->Submit(late));
    EXPECT_EQ(authority->submitted.size(), 1u); // never reached the authority
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(Feedback(), "");
}

// The text stays complete while it fades: half transparent after 0.6 s and emptied by 0.9 s in
// total. Only the time passed to AdvanceFeedback counts, so the test needs no engine frames.
TEST_F(ArenaControlsTest, TheFeedbackLineFadesAndEmpties) {
    Build();
    controls->ShowFeedback("操作未成立");
    EXPECT_EQ(controls->FeedbackLabel()->GetColor(), PvpArenaControls::FeedbackFresh);
    controls->AdvanceFeedback(0.6f);
    EXPECT_NEAR(controls->FeedbackLabel()->GetColor().a, 0.5f, 1e-4f);
    EXPECT_EQ(Feedback(), "操作未成立");
    controls->AdvanceFeedback(0.3f);
    EXPECT_EQ(Feedback(), "");
}

// Commands are numbered from 1, so 33 presses without a played answer push out sequence 1 and
// leave 2 to 33. It reaches the cap through the real button instead of by direct calls.
TEST_F(ArenaControlsTest, The33rdSummonInFlightDropsTheOldestSound) {
    Build();
    for (int i = 0; i < 33; ++i) controls->SummonButton()->Press();
    ASSERT_EQ(commands.PendingSummonSounds().size(), 32u);
    EXPECT_EQ(*commands.PendingSummonSounds().begin(), 2);
    EXPECT_EQ(*commands.PendingSummonSounds().rbegin(), 33);
}

TEST_F(ArenaControlsTest, UpgradeCardsSubmitOnlyForAUsableCardInRange) {
    AddHero("flare", "烈焰");
    Build();
    Mine().Upgrades = {{"flare", 2, 5, 40, true, false}};
    Push();
    // Four refusals in a row, each for a different reason: an index below the five cards, one past
    // them, a card with no hero, and an ability request on a card without such a button. None may
    // reach the authority.
    controls->SubmitUpgrade(-1, false);
    controls->SubmitUpgrade(5, false);
    controls->SubmitUpgrade(1, false); // an empty card
    controls->SubmitUpgrade(0, true);  // no ability button
    EXPECT_TRUE(authority->submitted.empty());
    controls->SubmitUpgrade(0, false);
    ASSERT_EQ(authority->submitted.size(), 1u);
    EXPECT_EQ(authority->submitted[0].Type, MatchCommandType::BattleUpgrade);
    EXPECT_EQ(authority->submitted[0].UnitId, "flare");

    Mine().Upgrades = {{"flare", 2, 5, 400, false, false}}; // the button is disabled now
    Push();
    // The lane now marks the upgrade as unavailable. SubmitUpgrade has to respect that itself,
    // because it is called directly here and the disabled button cannot stop it.
    controls->SubmitUpgrade(0, false);
    EXPECT_EQ(authority->submitted.size(), 1u);
}

TEST_F(ArenaControlsTest, SurrenderWaitsForTheShellsConfirmation) {
    std::function<void()> confirm;
    // Keeps the action instead of running it, as a confirmation dialog would. The test can then
    // check that nothing is sent before confirm() and can also run the action late, after the
    // controls are destroyed, so the action must not rely on them still existing.
    context.RequestSurrender = [&](std::function<void()> action) { confirm = std::move(action); };
    Build();
    scene.RequestSurrender();
    EXPECT_TRUE(authority->submitted.empty());
    ASSERT_TRUE(confirm);
    confirm();
    ASSERT_EQ(authority->submitted.size(), 1u);
    EXPECT_EQ(authority->submitted[0].Type, MatchCommandType::Surrender);

    // Confirmed only after the arena went away: nothing is sent and nothing breaks.
    scene.RequestSurrender();
    controls.reset();
    confirm();
    EXPECT_EQ(authority->submitted.size(), 1u);
}

// The context has no RequestSurrender callback here, so there is nobody to ask and the command
// goes straight out.
TEST_F(ArenaControlsTest, WithoutAConfirmationSurrenderIsSentAtOnce) {
    Build();
    controls->RequestSurrender();
    ASSERT_EQ(authority->submitted.size(), 1u);
    EXPECT_EQ(authority->submitted[0].Type, MatchCommandType::Surrender);
}

class TacticFlightTest : public ArenaControlsTest {
protected:
    // Goes through the picker as a player would, opening it and choosing, so the picker's own
    // pending state is tested along with the controls.
    void Cast(std::string_view id) {
        DuelTacticsView& picker = *controls->Tactics();
        picker.Toggle();
        picker.Choose(id);
    }
};

TEST_F(TacticFlightTest, TheAnswerSettlesTheCast) {
    struct Case {
        const char* name;
        bool accepted;
        int32_t value;
        const char* badge;
        const char* feedback;
    };
    // A refused command and an answer with value 0 both give the tactic back, but with different
    // lines: the action failed, or the tactic had no effect. Value 1 starts it, and the badge
    // shows the seconds left instead of its idle label.
    const Case cases[] = {
        {"refused by the authority", false, 0, "戰術", "操作未成立"},
        {"answered without effect", true, 0, "戰術", "本次戰術未生效"},
        {"answered with effect", true, 1, "6 秒", ""},
    };
    for (const Case& c : cases) {
        // Each row starts over with newly built controls, which is why a single submitted command
        // is expected every time. The old ones are destroyed at the end of the loop.
        Build();
        authority->answer = [&c](MatchCommand& command, MatchSnapshot& next) {
            if (!c.accepted) return false;
            ScriptedAuthority::Answer(next, command, c.value);
            // A tactic that takes effect shows up twice, as an event and in the lane itself; the
            // badge's six seconds come from the lane.
            if (c.value > 0) {
                next.Lanes.back().DuelTacticId = command.UnitId;
                next.Lanes.back().DuelTacticRemaining = 6;
            }
            return true;
        };
        Cast("nova");
        ASSERT_EQ(authority->submitted.size(), 1u) << c.name;
        EXPECT_EQ(authority->submitted[0].Type, MatchCommandType::DuelTactic);
        EXPECT_EQ(authority->submitted[0].UnitId, "nova");
        EXPECT_EQ(controls->Tactics()->Badge().GetText(), c.badge) << c.name;
        EXPECT_EQ(Feedback(), c.feedback) << c.name;
        EXPECT_FALSE(controls->Tactics()->Pending()) << c.name;
        EXPECT_EQ(controls->PendingTactic(), 0) << c.name;
        // The picker can be opened again at once if nothing took effect, but is locked while a
        // tactic is running.
        EXPECT_EQ(controls->Tactics()->ToggleButton().Interactable(), c.value == 0) << c.name;
        controls.reset();
        completed.clear();
    }
}

TEST_F(TacticFlightTest, ACastWhoseAnswerNeverComesIsGivenBackAfterTheTimeout) {
    Build();
    Cast("stasis");
    // The pending value is the sequence of the waiting command, here the first one sent; 0 means
    // that no cast is in flight.
    EXPECT_EQ(controls->PendingTactic(), 1);
    Push();
    EXPECT_EQ(controls->Tactics()->Badge().GetText(), "施放中");
    // Stops 0.1 s short of the timeout. The frame pushed next carries no answer and must not end
    // the wait, so the badge still says the cast is under way. The later step of 0.2 s goes past
    // the limit by 0.1 s.
    controls->AdvancePending(PvpArenaControls::PendingTacticTimeoutSeconds - 0.1f);
    Push();
    EXPECT_EQ(controls->Tactics()->Badge().GetText(), "施放中");
    EXPECT_FALSE(controls->Tactics()->ToggleButton().Interactable());

    controls->AdvancePending(0.2f);
    EXPECT_EQ(controls->PendingTactic(), 0);
    EXPECT_FALSE(controls->Tactics()->Pending());
    EXPECT_EQ(controls->Tactics()->Badge().GetText(), "戰術");
    // Giving up looks to the player just like an answer without effect: same line, idle badge.
    EXPECT_EQ(Feedback(), "本次戰術未生效");
    Push();
    EXPECT_TRUE(controls->Tactics()->ToggleButton().Interactable());
}

TEST_F(TacticFlightTest, ALaneCarryingTheTacticSettlesACastWithoutItsEvent) {
    Build();
    Cast("pulse");
    // The event can be missed, so the lane's own state counts as proof too: as soon as it carries
    // the chosen tactic, the cast is settled.
    Mine().DuelTacticId = "pulse";
    Mine().DuelTacticRemaining = 4.5f;
    Push();
    EXPECT_EQ(controls->PendingTactic(), 0);
    EXPECT_EQ(controls->Tactics()->Badge().GetText(), "5 秒");
    // Twice the timeout passes without the "no effect" line, which shows that the wait has really
    // ended and is not merely hidden behind the badge.
    controls->AdvancePending(PvpArenaControls::PendingTacticTimeoutSeconds * 2);
    EXPECT_EQ(Feedback(), "");
}

TEST_F(ArenaControlsTest, WithoutTacticsInTheFirstFrameThereIsNoPicker) {
    Build([](MatchSnapshot& f) { f.Descriptor->DuelTactics = false; });
    EXPECT_EQ(controls->Tactics(), nullptr);
    EXPECT_EQ(arena->FindDescendant("OpenTactics"), nullptr);
    // With no picker there is nothing to time out, and the call must cope with the null pointer
    // checked above.
    controls->AdvancePending(10);
}

// Merges need the local lane view for the slots' positions: a real one over the shipped arena map.
class MergeSubmitTest : public ArenaControlsTest {
protected:
    void SetUp() override {
        AddHero("frost", "冰霜");
        AddHero("arc", "電弧");
        AddHero("taiji", "太極");
        // The only hero here given a merge kind of its own; it makes the case in which a unit
        // copies its partner instead of ranking up.
        AddHero("equal", "均衡", Core::Units::UnitMergeKind::Equalizer);
        map = Core::Match::Testing::PvpMap();
        auto metrics = Platform::AssetDatabase::Default().Load<Core::Maps::BoardRenderMetrics>(
            "Definitions/BattleMaps/BoardMetrics_PvpStandard5x3");
        auto definition = std::make_shared<Core::Maps::BoardSkinDefinition>();
        definition->Configure("skin", "skin", metrics, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt,
                              std::nullopt, Core::Maps::BoardOrientationRule{}, Core::Maps::BoardMirrorRule::None, {});
        auto skin = std::make_shared<Core::Maps::ResolvedBoardSkin>(definition, Core::Maps::BoardViewRole::Local,
                                                                    Core::Maps::LaneOrientation::Bottom);
        context.Map = map;
        Build();
        lane = std::make_unique<BattleLaneView>(
            arena, &map->Lanes()[0], Core::Maps::LaneOrientation::Bottom, skin, true, nullptr,
            [this](const std::string& id) { return scene.ResolveUnit(id); }, Platform::Rect{0, 0.235f, 1, 0.322f},
            nullptr, nullptr, nullptr, nullptr, nullptr);
        // The scene keeps a plain pointer to the view, which this fixture owns, so the entry has
        // to be removed before the view is destroyed.
        scene.LaneByPlayer["me"] = lane.get();
        // Binds the view to the lane now in the scene. It is set before the Push below, so that
        // the view learns of the new board as well.
        onAccepted = [this] { lane->Bind(scene.LocalLane, nullptr); };
        // Each entry reads slot, runtime id, hero and rank. The entries are listed in slot order
        // without gaps, so the index in the list equals the slot number, which the colour check
        // further down relies on.
        Mine().Board = {{0, 11, "frost", 2}, {1, 12, "frost", 2}, {2, 13, "arc", 2},   {3, 14, "frost", 3},
                        {4, 15, "frost", 7}, {5, 16, "frost", 7}, {6, 17, "equal", 3}, {7, 18, "arc", 1},
                        {8, 19, "taiji", 3}, {9, 20, "taiji", 3}};
        Push();
    }
    // Order matters: first the hook that uses the view, then the scene's pointer to it, and only
    // then the view itself.
    void TearDown() override {
        onAccepted = nullptr;
        scene.LaneByPlayer.clear();
        lane.reset();
    }

    std::shared_ptr<const Core::Maps::BattleMapInstance> map;
    std::unique_ptr<BattleLaneView> lane;
};

TEST_F(MergeSubmitTest, ImpossibleMergesAreRefusedHereWithoutAskingTheAuthority) {
    struct Case {
        const char* name;
        int32_t source, target;
    };
    // The rows read against the board from SetUp: slots 10 to 14 are empty, so 12 has no unit;
    // slot 2 has the same rank as slot 0 but another hero, slot 3 the same hero at rank 3 instead
    // of 2; slots 4 and 5 would match but are already at rank 7.
    const Case cases[] = {
        {"its own slot", 0, 0},
        {"an empty slot", 0, 12},
        {"another hero", 0, 2},
        {"another rank", 0, 3},
        {"both at the top rank", 4, 5},
        {"a slot off the board", 0, 999},
        {"from a slot off the board", -5, 0},
    };
    for (const Case& c : cases) {
        // Clearing the line first makes every row produce its own message instead of passing on
        // the one before.
        controls->ShowFeedback("");
        controls->SubmitMerge(c.source, c.target);
        EXPECT_EQ(Feedback(), "合成條件不符") << c.name;
    }
    EXPECT_TRUE(authority->submitted.empty());
}

TEST_F(MergeSubmitTest, APetrifiedUnitOrAMissingLaneStopsSilently) {
    // Runtime id 12 is the unit in slot 1. Slots 0 and 1 would otherwise be a valid pair, and the
    // petrified unit blocks it both as target and as source.
    Mine().PetrifiedUnitRuntimeId = 12;
    Push();
    controls->SubmitMerge(0, 1);
    controls->SubmitMerge(1, 0);
    EXPECT_EQ(Feedback(), "");
    scene.LaneByPlayer.clear();
    // Slots 0 and 5 hold different ranks, which would normally bring up the refusal line. The
    // silence shows that the missing lane view is noticed before the pair is judged.
    controls->SubmitMerge(0, 5);
    EXPECT_EQ(Feedback(), "");
    EXPECT_TRUE(authority->submitted.empty());
}

TEST_F(MergeSubmitTest, AnAcceptedMergeWaitsWithItsPresentation) {
    struct Case {
        const char* name;
        int32_t source, target, rank;
        bool reversed, taiji;
    };
    // Two units of rank 2 give rank 3, and the taiji pair of rank 3 gives 4. The equalizer becomes
    // a copy of its partner, so the rank stays at 3 and the flight runs backwards, from the target
    // slot to the source slot.
    const Case cases[] = {
        {"a standard pair", 0, 1, 3, false, false},
        {"an equalizer copies the other hero", 6, 3, 3, true, false},
        {"the taiji pair", 8, 9, 4, false, true},
    };
    for (const Case& c : cases) {
        controls->SubmitMerge(c.source, c.target);
        ASSERT_FALSE(authority->submitted.empty()) << c.name;
        const MatchCommand& sent = authority->submitted.back();
        EXPECT_EQ(sent.Type, MatchCommandType::Merge);
        EXPECT_EQ(sent.SourceSlot, c.source);
        EXPECT_EQ(sent.TargetSlot, c.target);
        // The presentation waits under the sequence number of the sent command, the same number
        // its answer will carry; that is how the two are matched later.
        const auto found = commands.PendingMerges().find(sent.Sequence);
        ASSERT_NE(found, commands.PendingMerges().end()) << c.name;
        Platform::Vector2 from, to;
        ASSERT_TRUE(lane->TryGetSlotWorldPosition(c.source, from));
        ASSERT_TRUE(lane->TryGetSlotWorldPosition(c.target, to));
        if (c.reversed) std::swap(from, to);
        // The lane view answers in world space, while the flight is drawn in the arena root, so
        // the stored points must already be converted.
        EXPECT_EQ(found->second.Source, scene.WorldToRootLocal(from)) << c.name;
        EXPECT_EQ(found->second.Target, scene.WorldToRootLocal(to)) << c.name;
        EXPECT_EQ(found->second.ResultRank, c.rank) << c.name;
        EXPECT_EQ(found->second.Taiji, c.taiji) << c.name;
        // The tint is that of the hero in the source slot, even when the flight is reversed.
        EXPECT_EQ(found->second.Color,
                  scene.ResolveUnit(authority->frame.Lanes.back().Board[c.source].UnitId)->DisplayColor());
    }
    EXPECT_EQ(Feedback(), "");
}

// The same controls over a real versus session: what the session answers is what the controls show.
class SessionControlsTest : public ArenaControlsTest {
protected:
    void SetUp() override {
        for (const auto& unit : Core::Match::Testing::Roster()) {
            context.Units.push_back(unit);
            scene.Units[unit->Id()] = unit;
        }
        for (const auto& enemy : *Core::Match::Testing::VersusEnemies()) scene.Enemies[enemy->Id()] = enemy;
        Core::Match::MatchSessionSetup setup = Core::Match::Testing::RealVersusSetup();
        Core::Records::BattleMatchDescriptor descriptor = Core::Match::Testing::VersusDescriptor();
        descriptor.ArenaShop = true;
        descriptor.DuelTactics = true;
        // The setup only points at this local descriptor, so the session has to be made while
        // SetUp is still running.
        setup.Descriptor = &descriptor;
        session = Core::Match::Testing::MakeSession(setup);
        local = std::make_shared<Core::Match::LocalBattleAuthority>("me", session);
        context.Map = Core::Match::Testing::PvpMap();
        BuildOver(local);
    }
    // Plays on until the local lane has the gold.
    void EarnGold(int32_t gold) {
        // At most 6000 ticks of 0.05 s, or 300 s of match time, so a lane that earns nothing ends
        // in a failed check instead of an endless loop. The lane is read from the scene anew each
        // round because Push may replace it.
        for (int i = 0; i < 6000 && scene.LocalLane->Gold < gold; ++i) {
            local->Tick(0.05f);
            Push();
        }
        ASSERT_GE(scene.LocalLane->Gold, gold);
    }

    std::shared_ptr<Core::Match::MatchSession> session;
    std::shared_ptr<Core::Match::LocalBattleAuthority> local;
};

TEST_F(SessionControlsTest, ASummonADispatchAndATacticTakeEffectInTheirOwnFrame) {
    ASSERT_NE(scene.LocalLane, nullptr);
    // A match waiting for an overclock choice would not be in the plain state this test assumes,
    // so that is ruled out first.
    ASSERT_FALSE(shown->OverclockSelectionPending);
    const size_t before = scene.LocalLane->Board.size();
    controls->SummonButton()->Press();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_TRUE(completed[0].second);
    EXPECT_EQ(scene.LocalLane->Board.size(), before + 1);
    EXPECT_EQ(commands.PendingSummonSounds().count(completed[0].first.Sequence), 1u);

    EarnGold(60);
    Step();
    controls->Shop().ShowMonsterShop();
    ASSERT_TRUE(controls->Shop().IsOpen());
    controls->Shop().BuyMonster(controls->Shop().BuyButton("meteor-sprinter"), "meteor-sprinter");
    EXPECT_EQ(controls->Shop().PendingDispatch(), 0); // answered within the same call
    // The status line says that the monster has entered the opponent's lane, and the strip below
    // counts one dispatch. Both come from the real session's answer, without another tick by the
    // test.
    EXPECT_EQ(controls->Shop().Status()->GetText(), "怪物已進入對手路線");
    EXPECT_EQ(controls->DispatchStrip()->Outgoing().Label().GetText(), "派遣 1");
    controls->Shop().CloseMonsterShop();

    DuelTacticsView& picker = *controls->Tactics();
    picker.Toggle();
    picker.Choose("aegis");
    EXPECT_EQ(controls->PendingTactic(), 0);
    // The effect is checked in the lane as well as on the badge, since the session and not the
    // picker decides whether a tactic is running.
    EXPECT_EQ(scene.LocalLane->DuelTacticId, "aegis");
    EXPECT_EQ(picker.Badge().GetText(), "6 秒");
    EXPECT_FALSE(picker.ToggleButton().Interactable());
}

// The controls inside the whole arena: its frames bind them, its frame step fades their line.
class ArenaControlsInTheArenaTest : public ArenaTesting::ArenaFixture {};

TEST_F(ArenaControlsInTheArenaTest, TheSummonButtonTheFeedbackLineAndTheExitWork) {
    StartLocal(7);
    PvpDualLaneArenaController& arena = BuildLocal();
    PvpArenaControls& controls = *Access::Controls(arena);
    const LaneSnapshot* lane = arena.Scene().LocalLane;
    ASSERT_NE(lane, nullptr);
    // The count is copied before the press. Afterwards the lane is fetched from the scene again,
    // because the accepted command puts a new frame on screen and the old pointer may no longer be
    // current.
    const size_t before = lane->Board.size();
    Platform::Canvas::Node* bar = screen->FindDescendant("PvpBattleControls");
    ASSERT_NE(bar, nullptr);
    bar->FindDescendant("SummonCore")->GetComponent<Platform::Canvas::Button>()->Press();
    EXPECT_EQ(arena.Scene().LocalLane->Board.size(), before + 1);

    // Merging a slot with itself is an easy way to a refusal that needs no particular board.
    arena.Scene().SubmitMerge(0, 0);
    EXPECT_EQ(controls.FeedbackLabel()->GetText(), "合成條件不符");
    // Here the arena's own step drives the fading: the line is still readable after 0.5 s and gone
    // after 1.0 s, in keeping with the 0.9 s seen on the controls alone.
    arena.Advance(0.5f);
    EXPECT_EQ(controls.FeedbackLabel()->GetText(), "合成條件不符");
    arena.Advance(0.5f);
    EXPECT_EQ(controls.FeedbackLabel()->GetText(), "");

    // Leaving ends the match, so exactly one result is reported and its outcome is final. A
    // command sent after that is refused without a word.
    screen->FindDescendant("PvpExit")->GetComponent<Platform::Canvas::Button>()->Press();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NE(finished[0].Outcome, Core::Records::MatchOutcome::Playing);
    MatchCommand late;
    EXPECT_FALSE(controls.Submit(late));
    EXPECT_EQ(controls.FeedbackLabel()->GetText(), "");
}

} // namespace
} // namespace Pelloran::Screens::Battle
