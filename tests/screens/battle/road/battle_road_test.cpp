// The battle road without pixels: match construction, the refusal texts, the board presentation's cell
// colours and status lines, the speed toggle, the versus summons counted for the missions, the rewards
// and their once-only payment, and the mended rulings.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/match/local_battle_authority.h"
#include "core/online/harbor_wardrobe.h"
#include "platform/canvas/controls.h"
#include "screens/battle/arena/pvp_dual_lane_arena_context.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/results/battle_result_modal_context.h"
#include "screens/battle/results/duel_recap.h"
#include "screens/battle/road/battle_capture_routes.h"
#include "screens/battle/road/battle_road_controller.h"
#include "screens/battle/trials/trial_landing_view.h"
#include "tests/core/combat/combat_runtime_test_access.h"
#include "tests/screens/battle/road/road_fixture.h"
#include "tests/ui/language/translation_checks.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/language/game_language.h"
#include "visuals/balls/battlefield_visual_definition.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Battle::MergeFailure;
using Core::Battle::SummonFailure;
using Core::Records::MatchCommand;
using Core::Records::MatchCommandType;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Platform::Color;
using Platform::Canvas::Node;
using RoadTesting::BattlefieldAssetRoot;
using RoadTesting::RoadDriver;
using RoadTesting::RoadTest;
using Roster = Core::Battle::BattleSession::UnitRoster;

// Decides the match at once as a defeat for the local player. The command names no player, and
// callers go on to read the outcome for the active player. A match must already be built, since
// the authority is dereferenced without a check. ASSERT_TRUE returns from this helper alone, so a
// refused command marks the test failed but the caller still runs on.
void Surrender(BattleRoadController& road) {
    MatchCommand command;
    command.Type = MatchCommandType::Surrender;
    ASSERT_TRUE(road.Authority()->Submit(&command));
    // Submitting hands over the command. The short tick gives the authority a step to carry it out
    // before a caller asks for the result.
    road.Authority()->Tick(0.01f);
}

TEST(BattleRoadFailureText, EveryRefusalHasItsText) {
    // SummonFailure::None is not a refusal, yet it has a row: a reason without words of its own
    // gets the general "summon failed" text, so the player does not see an empty message.
    const std::pair<SummonFailure, const char*> summons[] = {
        {SummonFailure::BoardFull, "棋盤已滿"},
        {SummonFailure::EmptyRoster, "隊伍是空的"},
        {SummonFailure::InsufficientGold, "金幣不足"},
        {SummonFailure::InvalidBoard, "找不到指定的戰場"},
        {SummonFailure::None, "召喚失敗"},
    };
    // The number printed on failure is the enum value of the row, which tells the rows apart when
    // several texts are wrong.
    for (const auto& [failure, text] : summons)
        EXPECT_EQ(BattleRoadController::FailureText(failure), text) << static_cast<int>(failure);
    // A petrified hero has no wording of its own and gets the general "merge failed" text, as None
    // does among the summons.
    const std::pair<MergeFailure, const char*> merges[] = {
        {MergeFailure::SameSlot, "不能與自己合成"},   {MergeFailure::EmptySlot, "必須選擇兩位英雄"},
        {MergeFailure::UnitMismatch, "英雄種類不同"}, {MergeFailure::RankMismatch, "星級不同"},
        {MergeFailure::MaxRank, "已達最高 7 星"},     {MergeFailure::BoardMismatch, "兩個戰場的英雄不能互相合成"},
        {MergeFailure::Petrified, "合成失敗"},
    };
    for (const auto& [failure, text] : merges)
        EXPECT_EQ(BattleRoadController::FailureText(failure), text) << static_cast<int>(failure);
}

// Card and border are decided separately. Selection sets the card and wins over rarity, while the
// border ignores selection and turns gold for a legendary hero or one at rank 7. A selected
// legendary therefore has the selection card with a gold border, and an unselected common hero of
// rank 7 has the ordinary card with a gold border.
TEST(BattleRoadCellColors, CardAndBorderByRarityRankAndSelection) {
    const auto& units = RoadTesting::SharedDefinitions().UnitsById;
    // It does not matter which legendary hero is found, because the expected colours follow rarity
    // and not the hero. The same goes for the first hero below legendary.
    const auto legendary = std::find_if(units.begin(), units.end(), [](const auto& u) {
        return u.second->Rarity() == Core::Units::UnitRarity::Legendary;
    });
    const auto common = std::find_if(units.begin(), units.end(), [](const auto& u) {
        return u.second->Rarity() != Core::Units::UnitRarity::Legendary;
    });
    // Both iterators are dereferenced below, so the test must stop here if the definitions lack
    // either kind.
    ASSERT_NE(legendary, units.end());
    ASSERT_NE(common, units.end());
    auto unit = [](const auto& def, int32_t rank) {
        Core::Battle::BoardUnit u;
        u.Definition = def;
        u.StarRank = rank;
        return u;
    };
    // The legendary hero stays at rank 1, so its gold border can come from rarity alone. The other
    // hero is taken at ranks 6 and 7, the two sides of the step where rank turns the border gold.
    const Core::Battle::BoardUnit legend = unit(legendary->second, 1);
    const Core::Battle::BoardUnit six = unit(common->second, 6);
    const Core::Battle::BoardUnit seven = unit(common->second, 7);
    using C = BattleRoadController;
    struct Row {
        const Core::Battle::BoardUnit* unit;
        bool selected;
        Color card;
        Color border;
    };
    // The rows with a null unit are empty cells. They take the same colours as an ordinary hero
    // below rank 7, and they still show a selection.
    const Row rows[] = {
        {&legend, false, {0.30f, 0.18f, 0.075f, 1}, C::GoldBorderColor},
        {&legend, true, {0.72f, 0.40f, 0.10f, 1}, C::GoldBorderColor},
        {&seven, false, {0.12f, 0.18f, 0.35f, 1}, C::GoldBorderColor},
        {&six, false, {0.12f, 0.18f, 0.35f, 1}, {0.36f, 0.66f, 0.96f, 1}},
        {&six, true, {0.72f, 0.40f, 0.10f, 1}, {0.36f, 0.66f, 0.96f, 1}},
        {nullptr, false, {0.12f, 0.18f, 0.35f, 1}, {0.36f, 0.66f, 0.96f, 1}},
        {nullptr, true, {0.72f, 0.40f, 0.10f, 1}, {0.36f, 0.66f, 0.96f, 1}},
    };
    for (const Row& row : rows) {
        const auto colors = C::ResolveCellColors(row.unit, row.selected);
        EXPECT_EQ(colors.Card, row.card);
        EXPECT_EQ(colors.Border, row.border);
    }
}

// Right after BuildMatch the screen exists but the entry transition is still running. Tests that
// play the battle therefore call RunUntilPlayable first, while this one reads just what the build
// itself leaves behind.
TEST_F(RoadTest, AChallengeMatchIsBuiltOnTheDeviceWithTheFloorsRulesAndItsScreen) {
    Road().Selection().ChallengeFloor = 3;
    Road().BuildMatch(MatchMode::Challenge);
    ASSERT_NE(Road().Match(), nullptr);
    EXPECT_EQ(Host().screens.back(), "BattleSandboxScreen");
    // The cast gives null for another kind of authority as well as for a missing one, so this one
    // check proves that the match is decided on the device.
    EXPECT_NE(dynamic_cast<Core::Match::LocalBattleAuthority*>(Road().Authority()), nullptr);
    EXPECT_EQ(Road().ActiveMatchPlayerId(), Host().players.Profile().PlayerId);
    EXPECT_TRUE(Road().BattleEntryTransitionActive());
    // Two boards of fifteen cells, named by board and cell.
    EXPECT_EQ(Road().BattleCells().size(), 30u);
    // Cell names count from zero with two digits, so 00 and 14 are the first and last of a board's
    // fifteen cells. Looking up one end on each board shows that both boards were named.
    EXPECT_NE(driver->Find("TrialBoard_Lower_Cell_00"), nullptr);
    EXPECT_NE(driver->Find("TrialBoard_Upper_Cell_14"), nullptr);
    EXPECT_NE(driver->Find("TrialExit"), nullptr);
    const auto descriptor = Road().Match()->Descriptor();
    EXPECT_EQ(descriptor.ModeId, "challenge");
    EXPECT_EQ(descriptor.Players.size(), 1u);
    EXPECT_LE(descriptor.Players[0].TeamUnitIds.size(), 5u);
}

// A battle's field takes the worn skin and then the default. An intro takes its own cosmetic, then
// the worn skin, then the default. If the default does not ship either, the result is null and no
// error is raised.
TEST_F(RoadTest, BattlefieldLooksFollowTheWornCosmeticAndFallBackToTheDefault) {
    using Core::Cosmetics::CosmeticType;
    constexpr std::string_view Default = "Battlefields/Battlefield_DefaultSpaceArena";
    struct Case {
        const char* name;
        std::map<CosmeticType, IBattleRoadHost::EquippedCosmetic> worn;
        bool defaultShips;
        const char* skin;  // the look a battle's field takes
        const char* intro; // the look a battle intro takes
    };
    // In "a skin", no intro is worn, so the intro also resolves to Nebula. In the next case Dawn
    // is worn as the intro and takes its place, while the field keeps Nebula. Lost has no asset
    // behind it, so both looks go on to the default.
    const std::vector<Case> cases = {
        {"nothing worn", {}, true, "Battlefield_DefaultSpaceArena", "Battlefield_DefaultSpaceArena"},
        {"a skin", {{CosmeticType::BattlefieldSkin, {"Nebula", "Battlefields/Nebula"}}}, true, "Nebula", "Nebula"},
        {"a skin and an intro",
         {{CosmeticType::BattlefieldSkin, {"Nebula", "Battlefields/Nebula"}},
          {CosmeticType::BattleIntro, {"Dawn", "Battlefields/Dawn"}}},
         true,
         "Nebula",
         "Dawn"},
        {"a skin whose look is missing",
         {{CosmeticType::BattlefieldSkin, {"Lost", "Battlefields/Lost"}}},
         true,
         "Battlefield_DefaultSpaceArena",
         "Battlefield_DefaultSpaceArena"},
        {"no art at all", {}, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattlefieldAssetRoot assets;
        if (c.defaultShips) assets.Add(std::string(Default), "Art/Default");
        assets.Add("Battlefields/Nebula", "Art/Nebula");
        assets.Add("Battlefields/Dawn", "Art/Dawn");
        // A new driver brings a new controller for each case. A resolved intro is remembered, so a
        // shared controller could answer with the look of the case before.
        driver = std::make_unique<RoadDriver>(engine, scene, canvas);
        Host().assets = &assets.Database();
        Host().cosmetics = c.worn;
        const auto* skin = Road().ResolveBattlefieldVisualByType(CosmeticType::BattlefieldSkin);
        const auto* intro = Road().ResolveBattlefieldVisual(CosmeticType::BattleIntro);
        // A null look and a null expectation are both turned into "none", so the last case
        // compares like the others without dereferencing null.
        EXPECT_EQ(skin ? skin->Id() : "none", c.skin ? c.skin : "none");
        EXPECT_EQ(intro ? intro->Id() : "none", c.intro ? c.intro : "none");
        // A key of its own wins over the worn look; a blank or missing one falls back to it.
        const auto* keyed = Road().ResolveBattlefieldVisual("Battlefields/Dawn", CosmeticType::BattlefieldSkin);
        EXPECT_EQ(keyed ? keyed->Id() : "none", "Dawn");
        // These compare pointers and not ids: the fallback must give the very object the worn look
        // resolved to. In the case with no art, that means null for both.
        EXPECT_EQ(Road().ResolveBattlefieldVisual("Battlefields/Lost", CosmeticType::BattlefieldSkin), skin);
        EXPECT_EQ(Road().ResolveBattlefieldVisual("", CosmeticType::BattlefieldSkin), skin);
        // The host holds a pointer to this iteration's asset database, so the driver has to go
        // before the assets leave scope.
        driver.reset();
    }
}

TEST_F(RoadTest, EveryBattleScreenWearsThePlayersWardrobeStyle) {
    using Core::Online::HarborWardrobe;
    // One integer carries the choices of several wardrobe slots. The inner call sets the victory
    // show to 4, and the outer call sets the board to 2 and must leave the first choice in place,
    // as the lookup of Victory below the screen shows.
    const int32_t code =
        HarborWardrobe::Set(HarborWardrobe::Set(0, HarborWardrobe::Victory, 4), HarborWardrobe::Board, 2);
    // The modes are built one after another on the same controller, so this also covers a screen
    // that replaces an earlier one. Style and screen are checked again for each.
    for (const MatchMode mode : {MatchMode::Challenge, MatchMode::Versus, MatchMode::Coop, MatchMode::Endless}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Host().style = code;
        Road().BuildMatch(mode);
        ASSERT_NE(Host().screen, nullptr);
        const auto* worn = Host().screen->GetComponent<Visuals::SkyStyle>();
        ASSERT_NE(worn, nullptr);
        EXPECT_EQ(worn->Selection(), code);
        // What the result draws below the screen finds the victory show there.
        EXPECT_EQ(Visuals::SkyStyle::Find(&Host().screen->CreateChild("Probe"), HarborWardrobe::Victory), 4);
    }
}

TEST_F(RoadTest, AnEquipIsSeenByTheNextBattleIntro) {
    using Core::Cosmetics::CosmeticType;
    BattlefieldAssetRoot assets;
    assets.Add("Battlefields/Nebula", "Art/Nebula");
    assets.Add("Battlefields/Dawn", "Art/Dawn");
    Host().assets = &assets.Database();
    Host().cosmetics[CosmeticType::BattleIntro] = {"Nebula", "Battlefields/Nebula"};
    // This first lookup fills the remembered intro. Without it the check after the change of
    // cosmetic would resolve Dawn straight away.
    EXPECT_EQ(Road().ResolveBattlefieldVisual(CosmeticType::BattleIntro)->Id(), "Nebula");
    // The intro is kept once resolved, until an equip says otherwise.
    Host().cosmetics[CosmeticType::BattleIntro] = {"Dawn", "Battlefields/Dawn"};
    EXPECT_EQ(Road().ResolveBattlefieldVisual(CosmeticType::BattleIntro)->Id(), "Nebula");
    // Whoever changes a worn battlefield cosmetic has to call this, because the controller does
    // not notice the change by itself.
    Road().RefreshEquippedBattlefields();
    EXPECT_EQ(Road().ResolveBattlefieldVisual(CosmeticType::BattleIntro)->Id(), "Dawn");
}

TEST_F(RoadTest, TwoDeviceMatchesGetDifferentSeeds) {
    Road().BuildMatch(MatchMode::Endless);
    // The seed is copied out as a number because the next BuildMatch replaces the match it came
    // from.
    const int32_t first = Road().Match()->Descriptor().Seed;
    Road().BuildMatch(MatchMode::Endless);
    EXPECT_NE(Road().Match()->Descriptor().Seed, first);
}

// The start is tidied on its way into the descriptor: "  a  " loses its spaces, the blank name
// gets a placeholder, and six heroes are cut to five. Player b is added last but has 0 in its
// second field where a has 1, and comes out first.
TEST_F(RoadTest, TheServerDescriptorNeedsTwoPlayersAndKeepsFiveHeroes) {
    HostedMatchStart start;
    start.Seed = 9;
    start.Players.push_back({"  a  ", 1, "", 0, {"flare", "frost", "arc", "volt", "nova", "bloom"}, {}, {}, {}});
    // This start names no mode, so the two-player rule of Versus applies. The refusal leaves the
    // start usable: the same object succeeds once a second player is added.
    EXPECT_THROW(Road().BuildServerMatchDescriptor(MatchMode::Versus, start), Platform::InvalidOperationError);
    start.Players.push_back({"b", 0, "Bee", 3, {}, {}, {}, {}});
    const auto d = Road().BuildServerMatchDescriptor(MatchMode::Versus, start);
    ASSERT_EQ(d.Players.size(), 2u);
    EXPECT_EQ(d.Players[0].PlayerId, "b");
    EXPECT_EQ(d.Players[1].PlayerId, "a");
    EXPECT_EQ(d.Players[1].DisplayName, "ORLUNE Player");
    EXPECT_EQ(d.Players[1].Rank, 1);
    EXPECT_EQ(d.Players[1].TeamUnitIds.size(), 5u);
}

// The last argument of DescribeHostedStart is the number of seats. One player fills the single
// seat of Endless, but the same list is refused for the two seats of Coop, and an empty list is
// refused even for one seat.
TEST_F(RoadTest, AStartThatNamesItsModeSeatsWhatThatModeSeats) {
    HostedMatchStart start;
    start.Seed = 11;
    start.Mode = "endless";
    start.MatchId = "m-1";
    start.Players.push_back({"solo", 0, "Solo", 2, {"flare"}, {3}, {0}, {}});
    const auto alone = BattleRoadController::DescribeHostedStart(MatchMode::Endless, start, 1);
    ASSERT_EQ(alone.Players.size(), 1u);
    EXPECT_EQ(alone.Players[0].PlayerId, "solo");
    EXPECT_EQ(alone.MatchId, "m-1");
    EXPECT_EQ(alone.Seed, 11);
    start.Mode = "coop";
    // The start still holds one player here. Just its mode has changed, so the refusal comes from
    // the missing partner.
    EXPECT_THROW(BattleRoadController::DescribeHostedStart(MatchMode::Coop, start, 2), Platform::InvalidOperationError);
    start.Players.clear();
    EXPECT_THROW(BattleRoadController::DescribeHostedStart(MatchMode::Endless, start, 1),
                 Platform::InvalidOperationError);
}

// The order of the checks shows in the error text. The Challenge map is turned away for not being
// the map pinned to the mode, before a registry lookup could give its own reason.
TEST_F(RoadTest, AVersusDescriptorOffTheModesMapFailsThePinBeforeTheRegistry) {
    auto d = Road().BuildMatchDescriptor(MatchMode::Versus, Host().players.CurrentTeam());
    std::shared_ptr<const Core::Maps::BattleMapInstance> map;
    std::string error;
    EXPECT_TRUE(Road().TryResolveFormalPvpMap(&d, map, error)) << error;
    d.MapId = "challenge_default_arena";
    // The same map variable goes in again after a resolve that worked, so a failed call must leave
    // it null and not hold on to the earlier map.
    EXPECT_FALSE(Road().TryResolveFormalPvpMap(&d, map, error));
    EXPECT_EQ(error, "mode pin mismatch");
    EXPECT_EQ(map, nullptr);
    // A null descriptor is an ordinary refusal with its own text; it must not be dereferenced.
    EXPECT_FALSE(Road().TryResolveFormalPvpMap(nullptr, map, error));
    EXPECT_EQ(error, "descriptor missing");
}

TEST_F(RoadTest, TheEndlessStatusLineAndTheCostLabelFollowTheBattle) {
    Road().BuildMatch(MatchMode::Endless);
    driver->RunUntilPlayable();
    auto* battle = Road().Battle();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(Road().SummonCostLabel()->GetText(), "免費 ×3");
    const std::string status = Road().BattleStatus()->GetText();
    // Finding the text at position 0 makes this a starts-with test. The summon cost that follows
    // the prefix is left out of the comparison.
    EXPECT_EQ(status.rfind("戰幣 " + std::to_string(battle->Gold()) + "　免費召喚 3　召喚費 ", 0), 0u) << status;
    EXPECT_NE(status.find("回合 "), std::string::npos);
    EXPECT_NE(status.find("　核心 "), std::string::npos);

    // A refused merge shows its text for 0.75 s of unscaled time, then the line forgets it.
    Road().TryMergeSlots(0, 1);
    EXPECT_NE(Road().BattleStatus()->GetText().find("必須選擇兩位英雄"), std::string::npos);
    // The 0.8 s run is just past the 0.75 s the message lasts. The explicit refresh then rewrites
    // the line, so the check does not depend on when the screen last did so itself.
    driver->Run(0.8f);
    Road().RefreshCombatStatus();
    EXPECT_EQ(Road().BattleStatus()->GetText().find("必須選擇兩位英雄"), std::string::npos);

    // These use up the three free summons the label announced. With none left, the label has to
    // change from the free count to the price the battle itself reports.
    for (int i = 0; i < 3; ++i) Road().Summon();
    EXPECT_EQ(battle->FreeSummonsRemaining(), 0);
    EXPECT_EQ(Road().SummonCostLabel()->GetText(), "$" + std::to_string(battle->CurrentSummonCost()));
}

TEST_F(RoadTest, TheChallengeStripShowsTheWaveAndTheEnemiesLeftWhateverTheMessage) {
    Road().BuildMatch(MatchMode::Challenge);
    driver->RunUntilPlayable();
    // The message passed here is one that the Endless line would show. The Challenge strip has to
    // drop it and keep the wave and the enemies left.
    Road().RefreshBattle("這個格子目前是空的");
    const std::string text = Road().BattleStatus()->GetText();
    // The wave goes by its landing name ("第一波" for the first).
    EXPECT_EQ(text.rfind(TrialLandingView::WaveName(Road().Combat()->TrialWaveStatus().first), 0), 0u) << text;
    EXPECT_NE(text.find("　｜　剩餘敵人 "), std::string::npos) << text;
    EXPECT_EQ(text.find("這個格子"), std::string::npos);
}

// The path's top run passes under the strip: every battle layer (monsters, their health, damage
// numbers) sorts below it, only modals above.
TEST_F(RoadTest, TheChallengeStripDrawsAboveTheMonstersWalkingUnderIt) {
    Road().BuildMatch(MatchMode::Challenge);
    driver->RunUntilPlayable();
    // The status text sits inside the strip, so its parent node is the strip, and the canvas that
    // decides the drawing order is found there.
    Platform::Canvas::Node* strip = Road().BattleStatus()->GetNode().Parent();
    ASSERT_NE(strip, nullptr);
    const auto* own = strip->GetComponent<Platform::Canvas::Canvas>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->OverrideSorting());
    // The search starts from the topmost ancestor, because the battle layers need not lie beneath
    // the strip.
    Platform::Canvas::Node* top = strip;
    while (top->Parent()) top = top->Parent();
    std::vector<Platform::Canvas::Canvas*> canvases;
    top->GetComponentsInChildren(canvases, true);
    int32_t layers = 0;
    for (const Platform::Canvas::Canvas* canvas : canvases) {
        // Left out are the strip itself, canvases that do not override sorting, and those at the
        // modal order or above, which are meant to cover the strip.
        if (canvas == own || !canvas->OverrideSorting() || canvas->SortingOrder() >= UI::CombatVisualLayers::Modal)
            continue;
        ++layers;
        EXPECT_LT(canvas->SortingOrder(), own->SortingOrder()) << canvas->GetNode().Name();
    }
    // Without this count the test would pass on a screen where the loop found no battle layer to
    // compare.
    EXPECT_GT(layers, 0);
}

// Fills the board through the same Summon call the player's button uses, then asks for one more
// hero. The refusal text and the disabled button must both follow from the lack of a free cell.
TEST_F(RoadTest, ASummonRefusedOnAFullBoardSaysSoAndTheButtonFollowsTheFreeCells) {
    Road().BuildMatch(MatchMode::Endless);
    driver->RunUntilPlayable();
    auto* battle = Road().Battle();
    // Ample gold keeps the rising cost from refusing a summon first. The refusal at the end can
    // then be blamed on the full board.
    battle->SetGold(1000000);
    // The limit of 40 tries ends the loop if summons stop landing. The assertion after it then
    // fails, where an unbounded loop would hang.
    for (int i = 0; i < 40 && driver->Occupied() < static_cast<int32_t>(battle->Board().size()); ++i) Road().Summon();
    ASSERT_EQ(driver->Occupied(), static_cast<int32_t>(battle->Board().size()));
    EXPECT_EQ(Road().FreeSummonCells(0), 0);
    Road().Summon();
    EXPECT_NE(Road().TransientBattleFeedback().find("棋盤已滿"), std::string::npos);
    // The button counts as off as soon as one of the two flags is false; they need not both be.
    EXPECT_FALSE(Road().SummonButton()->Interactable() && Road().SummonButton()->IsInteractable());
}

// The second tap is handled as a merge of the slot with itself. That is why deselecting a hero
// leaves the same-slot refusal in the feedback, and why the selected slot goes back to -1.
TEST_F(RoadTest, TappingTheSelectedHeroAgainClearsTheSelectionWithTheSameSlotText) {
    Road().BuildMatch(MatchMode::Endless);
    driver->RunUntilPlayable();
    Road().Summon();
    int32_t slot = -1;
    // The loop keeps the last occupied slot it meets. After a single summon that is the slot of
    // the new hero, wherever it landed.
    for (size_t i = 0; i < Road().Battle()->Board().size(); ++i)
        if (Road().Battle()->Board()[i]) slot = static_cast<int32_t>(i);
    ASSERT_GE(slot, 0);
    driver->Tap(*Road().BattleCells()[static_cast<size_t>(slot)]);
    EXPECT_EQ(Road().SelectedSlot(), slot);
    driver->Tap(*Road().BattleCells()[static_cast<size_t>(slot)]);
    EXPECT_EQ(Road().SelectedSlot(), -1);
    EXPECT_NE(Road().TransientBattleFeedback().find("不能與自己合成"), std::string::npos);
}

TEST_F(RoadTest, TheRewardsArePaidOnceWhenTheResultIsShownTwice) {
    Road().BuildMatch(MatchMode::Challenge);
    driver->RunUntilPlayable();
    // The gold is read after the match is built and before it is decided, so the difference
    // further down holds just what the result paid.
    const int32_t gold = Host().players.Profile().Currencies.Gold;
    Surrender(Road());
    // The rewards depend on the outcome, so the defeat must stand before the result is shown. This
    // also covers a failure inside the Surrender helper, which does not end the test by itself.
    ASSERT_EQ(Road().Match()->OutcomeFor(Road().ActiveMatchPlayerId()), MatchOutcome::Defeat);
    Road().ShowMatchResult();
    Road().ShowMatchResult();
    const int32_t wave = Road().Combat()->Wave();
    const int32_t paid = Host().players.Profile().Currencies.Gold - gold;
    // The expected sum comes from the same calculation the game uses, for the wave actually
    // reached. This test is about paying once; the amounts have a table in the next test.
    EXPECT_EQ(paid,
              Core::Profile::PlayerService::CalculateMatchGoldReward(MatchMode::Challenge, MatchOutcome::Defeat, wave));
    const auto completed = std::count_if(driver->published.begin(), driver->published.end(), [](const auto& e) {
        return e.Type == Core::Missions::GameEventType::BattleCompleted;
    });
    EXPECT_EQ(completed, 1);
    // The same match granted again, as a late collection would: nothing more is paid or counted.
    Road().GrantBattleLoot(MatchMode::Challenge, MatchOutcome::Defeat, wave, 0, 10.0f, true, "", false, 1, "", nullptr);
    EXPECT_EQ(Host().players.Profile().Currencies.Gold - gold, paid);
    EXPECT_EQ(std::count_if(driver->published.begin(), driver->published.end(),
                            [](const auto& e) { return e.Type == Core::Missions::GameEventType::BattleCompleted; }),
              1);
    ASSERT_NE(Road().ResultStatus(), nullptr);
}

TEST_F(RoadTest, TheGoldOfAMatchFollowsModeOutcomeAndWave) {
    struct Row {
        MatchMode mode;
        MatchOutcome outcome;
        int32_t wave;
        int32_t gold;
    };
    // The rows change one input at a time where they can. A lost Challenge pays 180 at wave 0 and
    // 360 at wave 4, so reaching waves counts even in defeat. Versus at wave 3 pays 500 for a win
    // and 100 for a loss.
    const Row rows[] = {
        {MatchMode::Challenge, MatchOutcome::Defeat, 0, 180},    {MatchMode::Challenge, MatchOutcome::Defeat, 4, 360},
        {MatchMode::Challenge, MatchOutcome::Victory, 10, 1320}, {MatchMode::Endless, MatchOutcome::Defeat, 1, 175},
        {MatchMode::Endless, MatchOutcome::Defeat, 12, 1000},    {MatchMode::Versus, MatchOutcome::Victory, 3, 500},
        {MatchMode::Versus, MatchOutcome::Defeat, 3, 100},       {MatchMode::Coop, MatchOutcome::Victory, 2, 500},
        {MatchMode::Coop, MatchOutcome::Draw, 6, 400},
    };
    Road().BuildMatch(MatchMode::Endless);
    // Floor 1 is cleared beforehand, so its first-clear gold stays out of the table.
    Road().GrantBattleLoot(MatchMode::Challenge, MatchOutcome::Victory, 1, 1, 30.0f, false, "clear-first", false, 1, "",
                           nullptr);
    int32_t n = 0;
    for (const Row& row : rows) {
        // Gold adds up from row to row, so the baseline is read again for each one.
        const int32_t before = Host().players.Profile().Currencies.Gold;
        // Every row is granted under an id of its own, gold-row-1 and up, because a match that is
        // already recorded pays nothing more.
        const std::string text = Road().GrantBattleLoot(row.mode, row.outcome, row.wave, 3, 30.0f, false,
                                                        "gold-row-" + std::to_string(++n), false, 1, "", nullptr);
        EXPECT_EQ(Host().players.Profile().Currencies.Gold - before, row.gold) << n;
        // The reward text can run over several lines, and just the first is compared. The amount
        // is grouped in thousands, so 1320 reads 1,320. If there is no line break, the whole text
        // is taken.
        EXPECT_EQ(text.substr(0, text.find('\n')), UI::GameLanguage::Format("對局金幣 {0:N0}", row.gold)) << n;
    }
}

// The stage that was fought comes from the match, and the stage the landing page shows comes from
// the selection. The two may differ when a reward is collected late.
TEST_F(RoadTest, AFirstClearAdvancesThePlayedStageAndLeavesACheckpointMarker) {
    Road().BuildMatch(MatchMode::Challenge);
    // Collected after sign-in: the landing page now shows floor 7, the battle was fought on floor 1.
    Road().Selection().ChallengeFloor = 7;
    const std::string text = Road().GrantBattleLoot(MatchMode::Challenge, MatchOutcome::Victory, 5, 20, 60.0f, false,
                                                    "floor-one", false, 1, "", nullptr);
    // The victory was on floor 1, so the next floor is 2. Counting on from the selected floor 7
    // would give 8.
    EXPECT_EQ(Road().Selection().ChallengeFloor, 2);
    EXPECT_NE(text.find("首通獎勵　"), std::string::npos) << text;
    EXPECT_TRUE(Host().settings.GetString(BattleRoadController::TrialCheckpointKey(Host().players.Profile().PlayerId)));
    // The same floor again is no first clear and says so.
    const std::string again = Road().GrantBattleLoot(MatchMode::Challenge, MatchOutcome::Victory, 5, 20, 60.0f, false,
                                                     "floor-one-again", false, 1, "", nullptr);
    // The second grant has a new match id, so it is not turned away as the same match. What has
    // been used up is the floor's first clear, and the selected floor stays at 2.
    EXPECT_NE(again.find("本層首通獎勵已領取"), std::string::npos) << again;
    EXPECT_EQ(Road().Selection().ChallengeFloor, 2);

    // A periodic stage does the same with its own counter.
    const std::string period = Host().periodic.CurrentCycle().Id;
    // The stage is set away from 1 on purpose, as the floor was above. The period id in the grant
    // steers the clear to this counter, which goes to 2 and not to 6.
    Road().Selection().PeriodicTrialStage = 5;
    Road().GrantBattleLoot(MatchMode::Challenge, MatchOutcome::Victory, 5, 20, 60.0f, false, "stage-one", false, 1,
                           period, nullptr);
    EXPECT_EQ(Road().Selection().PeriodicTrialStage, 2);
}

TEST_F(RoadTest, AVersusMatchDecidedOnTheDeviceIsNeverQueuedAsAnOnlineTrophyResult) {
    // This has to be set before BuildMatch. The session claims a server match while the battle
    // itself is played against the local bot, the one mix in which a device result could be taken
    // for an online one.
    Host().remoteSessionHoldsMatch = true; // a signed-in session that names some server match
    Road().BuildMatch(MatchMode::Versus);
    ASSERT_NE(Road().PvpArena(), nullptr);
    Surrender(Road());
    Road().ShowMatchResult();
    // The reward being recorded proves that the result was processed. Without this, an empty queue
    // could just mean that nothing had happened yet.
    EXPECT_TRUE(Road().MatchRewardRecorded());
    EXPECT_TRUE(Host().queuedResults.empty());
}

TEST_F(RoadTest, ADraftPracticePlaysTheDraftAtTheSameLevelAndPaysNothing) {
    std::vector<std::string> ids;
    for (const auto& [id, unit] : Host().Definitions().UnitsById) ids.push_back(id);
    // The practice match must run on this seed, which the descriptor is checked for below. Taking
    // the first offer until the draft is complete gives a full team whatever heroes are offered.
    Host().draft = std::make_unique<Core::Match::DraftTrainingSession>(ids, 4242);
    while (!Host().draft->IsComplete()) ASSERT_TRUE(Host().draft->Choose(Host().draft->Offers().front()));
    // The choice is copied because it is compared with the descriptor after the match is built.
    const std::vector<std::string> drafted = Host().draft->Selected();
    Road().BuildMatch(MatchMode::Versus);
    ASSERT_NE(Road().PvpArena(), nullptr);
    ASSERT_TRUE(Road().ActiveDraftTraining());
    EXPECT_NE(driver->Find("DraftPracticeBadge"), nullptr);

    const auto descriptor = Road().Match()->Descriptor();
    EXPECT_EQ(descriptor.Seed, 4242);
    EXPECT_FALSE(descriptor.DuelTactics);
    ASSERT_EQ(descriptor.Players.size(), 2u);
    // Both seats get the drafted team, at the same level and without constellations. The coach is
    // a mirror of the player, and the player's own hero progress must not leak into the match.
    for (const auto& player : descriptor.Players) {
        EXPECT_EQ(player.TeamUnitIds, drafted);
        EXPECT_EQ(player.TeamUnitLevels, std::vector<int32_t>(5, Core::Match::DraftTrainingSession::NormalizedLevel));
        EXPECT_EQ(player.TeamUnitConstellations, std::vector<int32_t>(5, 0));
    }
    EXPECT_EQ(descriptor.Players[1].DisplayName, "鏡像教練 · 電腦");

    // Plain auto makes a copy of the profile here, while the later one is a reference to the live
    // profile. With references on both sides the comparisons would hold whatever the result had
    // paid.
    const auto before = Host().players.Profile();
    Surrender(Road());
    Road().ShowMatchResult();
    const auto& after = Host().players.Profile();
    EXPECT_EQ(after.Currencies.Gold, before.Currencies.Gold);
    // The practice is not added to the recorded matches, so it leaves no trace there even though
    // its result was shown.
    EXPECT_EQ(after.RecordedMatchIds, before.RecordedMatchIds);
    EXPECT_EQ(after.AccountExperience, before.AccountExperience);
    EXPECT_TRUE(std::none_of(driver->published.begin(), driver->published.end(),
                             [](const auto& e) { return e.Type == Core::Missions::GameEventType::BattleCompleted; }));
    ASSERT_NE(Road().ResultContext(), nullptr);
    EXPECT_EQ(Road().ResultContext()->Reward().Label(), "選秀練習");
    EXPECT_EQ(Road().ResultContext()->Reward().Value(), "練習完成 · 不影響獎盃與養成資源");
    // Invoke gives back the button's callback, and the second pair of parentheses runs it. The
    // main button starts another draft; the second one returns to the draft page.
    Road().ResultContext()->PrimaryAction().Invoke()();
    EXPECT_EQ(Host().draftStarts, 1);
    Road().ResultContext()->SecondaryAction().Invoke()();
    EXPECT_EQ(Host().draftsShown, std::vector<bool>{true});
}

// The toggle needs two things: a grant from the host, and a mode that offers it, which is
// Challenge or Coop. With the grant, Endless and Versus still show no button.
TEST_F(RoadTest, TheSpeedToggleIsOfferedWhereGrantedAndDoublesTheBattlesClock) {
    struct Case {
        MatchMode mode;
        bool granted;
        bool offered;
    };
    const Case cases[] = {
        {MatchMode::Challenge, true, true}, {MatchMode::Challenge, false, false}, {MatchMode::Coop, true, true},
        {MatchMode::Coop, false, false},    {MatchMode::Endless, true, false},    {MatchMode::Versus, true, false},
    };
    const auto label = [this] {
        Node* button = driver->Find("BattleSpeedToggle");
        Node* text = button ? button->FindChild("Label") : nullptr;
        return text ? text->GetComponent<Platform::Canvas::Text>()->GetText() : "<none>";
    };
    // This dereferences the button without a check, so it may be used only in the cases where the
    // toggle is offered.
    const auto toggle = [this] {
        driver->Find("BattleSpeedToggle")->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
    };
    // Combat seconds over one second of frames.
    const auto combatSecondsInASecond = [this] {
        const float before = Road().Combat()->ElapsedSeconds();
        driver->Run(1.0f);
        return Road().Combat()->ElapsedSeconds() - before;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.granted ? " granted" : " not granted"));
        Host().doubleSpeed = c.granted;
        Road().BuildMatch(c.mode);
        EXPECT_EQ(driver->Find("BattleSpeedToggle") != nullptr, c.offered);
        EXPECT_EQ(Road().BattleTimeScale(), 1.0f);
        if (!c.offered) {
            // Calling the controller directly goes around the missing button. The clock must still
            // stay at 1×, so the rule does not rest on the button being hidden.
            Road().ToggleBattleSpeed();
            EXPECT_EQ(Road().BattleTimeScale(), 1.0f) << "nothing to switch without the grant";
            continue;
        }
        EXPECT_EQ(label(), "1×");
        // The battle has to be past its entry before its clock is measured, or part of the
        // measured second would go to the transition.
        driver->RunUntilPlayable();
        ASSERT_NE(Road().Combat(), nullptr);
        const float normal = combatSecondsInASecond();
        // The doubled reading is compared with this one, so a stopped clock would pass as twice
        // zero. Requiring more than half a second rules that out.
        ASSERT_GT(normal, 0.5f);
        toggle();
        EXPECT_EQ(Road().BattleTimeScale(), 2.0f);
        EXPECT_EQ(label(), "2×");
        EXPECT_NEAR(combatSecondsInASecond(), 2 * normal, 0.1f);
        toggle();
        EXPECT_EQ(Road().BattleTimeScale(), 1.0f);
        EXPECT_EQ(label(), "1×");
        // The toggle is switched back on so that the next battle is built while the old one runs
        // at 2×. Otherwise the return to 1× would prove nothing.
        toggle();
        Road().BuildMatch(c.mode);
        EXPECT_EQ(Road().BattleTimeScale(), 1.0f) << "a new battle starts at 1×";
        EXPECT_EQ(label(), "1×");
    }
}

TEST_F(RoadTest, AVersusSummonAcceptedOnTheDeviceCountsOnceTowardsTheMissions) {
    const auto summons = [this] {
        return std::count_if(driver->published.begin(), driver->published.end(),
                             [](const auto& e) { return e.Type == Core::Missions::GameEventType::UnitSummoned; });
    };
    struct Case {
        const char* name;
        bool draft;
        long counted;
    };
    // Both cases go through the same two accepted summons, and only the played match counts them.
    // A draft practice must not advance the missions.
    for (const Case& c : {Case{"a played match", false, 2}, Case{"a draft practice", true, 0}}) {
        SCOPED_TRACE(c.name);
        // The cases share one driver, so the events and the draft of the earlier case are cleared
        // before the next match is built.
        driver->published.clear();
        Host().draft.reset();
        if (c.draft) {
            std::vector<std::string> ids;
            for (const auto& [id, unit] : Host().Definitions().UnitsById) ids.push_back(id);
            Host().draft = std::make_unique<Core::Match::DraftTrainingSession>(ids, 4242);
            while (!Host().draft->IsComplete()) ASSERT_TRUE(Host().draft->Choose(Host().draft->Offers().front()));
        }
        Road().BuildMatch(MatchMode::Versus);
        ASSERT_NE(Road().PvpArena(), nullptr);
        driver->RunUntilPlayable();
        Node* summon = driver->Find("SummonCore");
        ASSERT_NE(summon, nullptr);
        // The arena's own button, as the player taps it.
        for (int i = 0; i < 2; ++i) {
            summon->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
            driver->Run(0.2f);
        }
        std::vector<MatchCommand> accepted;
        // The match also keeps events of the other lane, so the filter asks for the local player's
        // id. It further asks for summons that were accepted with a value of 1.
        for (const auto& event : Road().Match()->Events())
            if (event.EventId == "Summon" && event.Message == "accepted" && event.Value == 1 &&
                event.PlayerId == Host().players.Profile().PlayerId) {
                MatchCommand command;
                command.Type = MatchCommandType::Summon;
                // The rebuilt command has the sequence and player of the original, so to the
                // arena's callback it is the same command reported again.
                command.Sequence = event.CommandSequence;
                command.PlayerId = event.PlayerId;
                accepted.push_back(command);
            }
        // Exactly two are needed: the first is reported twice further down, and the last is
        // reported as refused.
        ASSERT_EQ(accepted.size(), 2u) << "both summons accepted";
        EXPECT_EQ(summons(), c.counted);
        // The same command reported again, or one reported refused, counts nothing more.
        const PvpDualLaneArenaContext* context = Road().PvpArena()->Scene().Context;
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(context->CommandCompleted);
        // The first call repeats a command that was already counted. The second reports a refusal.
        // Neither may change the total, which is 2 in the played match and 0 in the practice.
        context->CommandCompleted(accepted.front(), true);
        context->CommandCompleted(accepted.back(), false);
        EXPECT_EQ(summons(), c.counted);
    }
}

TEST_F(RoadTest, ACoopPlayerCanAlwaysLeaveAfterConfirmingAndIsPaidNothing) {
    Road().BuildMatch(MatchMode::Coop);
    ASSERT_NE(Road().Match(), nullptr);
    ASSERT_NE(driver->Find("CoopLeave"), nullptr);
    const int32_t gold = Host().players.Profile().Currencies.Gold;
    Road().ExitCoopMatch();
    ASSERT_EQ(Host().confirmations, std::vector<std::string>{"離開合作？"});
    // Cancelling has to clear whatever marks the question as open. If it did not, the second
    // attempt to leave would be ignored and the player would be stuck in the battle.
    Host().pendingCancel();
    EXPECT_NE(Road().Match(), nullptr) << "cancelled: the battle goes on";
    Road().ExitCoopMatch();
    ASSERT_EQ(Host().confirmations.size(), 2u) << "and can be left again";
    // The lobby count is taken just before confirming, so the check sees the one visit caused by
    // leaving and no earlier ones.
    const int32_t lobbies = Host().lobbyShown;
    Host().pendingConfirm();
    EXPECT_EQ(Host().lobbyShown, lobbies + 1);
    EXPECT_EQ(Road().Match(), nullptr);
    EXPECT_EQ(Host().players.Profile().Currencies.Gold, gold);
    // Leaving records no match as well as paying nothing, so it cannot pass for a finished battle.
    EXPECT_TRUE(Host().players.Profile().RecordedMatchIds.empty());
}

TEST_F(RoadTest, AVersusResultComparesBothLanesAndATrialResultDoesNot) {
    Road().BuildMatch(MatchMode::Versus);
    Surrender(Road());
    Road().ShowMatchResult();
    ASSERT_NE(Road().ResultContext(), nullptr);
    // The recap belongs to the result being shown. It is read in full before the next match is
    // built, and the Challenge result is then asked for its own.
    const DuelRecap* recap = Road().ResultContext()->Recap();
    ASSERT_NE(recap, nullptr);
    ASSERT_TRUE(recap->Ready());
    EXPECT_EQ(recap->Mine()->PlayerId, Host().Players().Profile().PlayerId);
    EXPECT_NE(recap->Rival()->PlayerId, recap->Mine()->PlayerId);

    Road().BuildMatch(MatchMode::Challenge);
    Surrender(Road());
    Road().ShowMatchResult();
    ASSERT_NE(Road().ResultContext(), nullptr);
    // A trial has no rival lane, so there is no recap at all, which differs from a recap that is
    // not ready. Code that reads it must allow for null.
    EXPECT_EQ(Road().ResultContext()->Recap(), nullptr);
}

TEST_F(RoadTest, TheEndlessRunLineAsksToClearTheFieldOnceNoWaveIsLeftToCome) {
    Road().BuildMatch(MatchMode::Endless);
    driver->RunUntilPlayable();
    Road().RefreshCombatStatus();
    EXPECT_NE(Road().BattleStatus()->GetText().find("下回合 "), std::string::npos);
    // The window is closed through the test access, which saves playing the run to its last wave.
    // The status line is rebuilt from the runtime, so it needs a refresh before the change shows.
    Core::Combat::CombatRuntimeTestAccess::SetChallengeSpawnWindowClosed(*Road().Combat(), true);
    Road().RefreshCombatStatus();
    const std::string line = Road().BattleStatus()->GetText();
    EXPECT_NE(line.find("清除剩餘怪物"), std::string::npos) << line;
    EXPECT_EQ(line.find("下回合 "), std::string::npos) << line;
}

TEST_F(RoadTest, DamageOfAnEnemyWithoutAViewLandsOnTheSoloBattlesOwnPath) {
    Road().BuildMatch(MatchMode::Challenge);
    Core::Records::DamageAppliedEvent damage;
    // No enemy with this id was spawned, so there is no view to take a position from and the path
    // has to supply one.
    damage.TargetRuntimeId = 987654;
    // With this progress the number lands at the end of the path, the point GetPathPosition gives
    // for 1.0.
    damage.TargetProgress = 250.0f;
    const Platform::Vector2 end = Road().GetPathPosition(1.0f, false);
    EXPECT_EQ(Road().GetSoloDamagePosition(damage, false), end);
    // With no partner lane the partner flag has no other path to choose.
    EXPECT_EQ(Road().GetSoloDamagePosition(damage, true), end);
}

// The checks compare pointers because identity is the rule here. With nothing to add, the hero's
// own visual comes back; with a cosmetic, a composed object comes back, and the same one for the
// same combination.
TEST_F(RoadTest, HeroBallsWearTheirCosmeticsComposedOncePerCombination) {
    using Core::Cosmetics::CosmeticType;
    const auto& units = RoadTesting::SharedDefinitions().AllUnits;
    // The hero must also have a default visual, since the comparisons below start from it and two
    // nulls would match by accident.
    const auto legendary = std::find_if(units.begin(), units.end(), [](const auto& u) {
        return u->Rarity() == Core::Units::UnitRarity::Legendary && u->DefaultVisual();
    });
    const auto common = std::find_if(units.begin(), units.end(), [](const auto& u) {
        return u->Rarity() != Core::Units::UnitRarity::Legendary && u->DefaultVisual();
    });
    ASSERT_NE(legendary, units.end());
    ASSERT_NE(common, units.end());
    // Nothing worn: each hero's own ball, not a copy.
    EXPECT_EQ(Road().ResolveUnitVisual(legendary->get()), (*legendary)->DefaultVisual());
    Host().cosmetics[CosmeticType::UnitFrame] = {"UnitFrame_MoonSilverCircuit",
                                                 "BallVisuals/BallVisual_UnitFrame_MoonSilverCircuit"};
    const auto* framed = Road().ResolveUnitVisual(legendary->get());
    ASSERT_NE(framed, (*legendary)->DefaultVisual());
    // Asking twice must not compose twice. Callers can therefore compare visuals by pointer to see
    // whether a look has changed.
    EXPECT_EQ(Road().ResolveUnitVisual(legendary->get()), framed); // the same combination, the same object
    // The composed visual still answers with the hero's own id, so it can stand in for the
    // original wherever the id is read.
    EXPECT_EQ(framed->UnitId(), (*legendary)->Id());
    // A hero below legendary never wears a frame.
    EXPECT_EQ(Road().ResolveUnitVisual(common->get()), (*common)->DefaultVisual());
    // The native-artwork frame is no frame.
    Host().cosmetics[CosmeticType::UnitFrame] = {"UnitFrame_NativeArtwork", "BallVisuals/BallVisual_PurpleSword"};
    EXPECT_EQ(Road().ResolveUnitVisual(legendary->get()), (*legendary)->DefaultVisual());
    // A chroma composes for any hero.
    Host().cosmetics[CosmeticType::ChromaticEffect] = {"Chroma_CrystalCyanPulse",
                                                       "BallVisuals/BallVisual_ChromaticEffect_CrystalCyanPulse"};
    // The common hero refused the frame above but takes the chroma, so the limit to legendary
    // heroes belongs to frames and not to cosmetics in general.
    EXPECT_NE(Road().ResolveUnitVisual(common->get()), (*common)->DefaultVisual());
    // A missing hero still gets a visual, so drawing code has something to show.
    EXPECT_NE(Road().ResolveUnitVisual(nullptr), nullptr);
}

// With a partner lane, ids are doubled and the partner's get one more: projectile 5 becomes 10 on
// the own lane and 11 on the partner's. The two lanes can then share one set of visuals without a
// clash. Without a partner lane the id stays 5.
TEST(BattleRoadVisualIds, PartnerLanesInterleaveTheirProjectileIds) {
    EXPECT_EQ(BattleRoadController::VisualProjectileId(5, true, true), 11);
    EXPECT_EQ(BattleRoadController::VisualProjectileId(5, false, true), 10);
    EXPECT_EQ(BattleRoadController::VisualProjectileId(5, true, false), 5);
    // Doubling this id gives 2 to the power of 31, one more than a signed 32-bit integer can hold.
    // It must be refused, as a wrapped id could come out negative.
    EXPECT_THROW(BattleRoadController::VisualProjectileId(1 << 30, false, true), Platform::ArgumentOutOfRangeError);
}

// Surrender decides the match before the exit is asked for. With an outcome in place the exit
// shows the result and its rewards and asks no question, unlike an exit in mid-battle.
TEST_F(RoadTest, PressingBackAfterTheOutcomeShowsTheResultNotTheExitSummary) {
    Road().BuildMatch(MatchMode::Challenge);
    driver->RunUntilPlayable();
    Surrender(Road());
    Road().ExitTrialMatch();
    EXPECT_TRUE(Host().confirmations.empty());
    EXPECT_TRUE(Road().MatchRewardRecorded());
    EXPECT_NE(driver->Find("ResultLobby"), nullptr);
}

TEST_F(RoadTest, TheTrialExitAsksFirstAndPaysNothing) {
    Road().BuildMatch(MatchMode::Challenge);
    driver->RunUntilPlayable();
    const int32_t gold = Host().players.Profile().Currencies.Gold;
    Road().ExitTrialMatch();
    ASSERT_EQ(Host().confirmations, std::vector<std::string>{"退出本次試煉？"});
    // The flag says that a question is on screen. It must fall when the player cancels, or the
    // second exit below would not ask again.
    EXPECT_TRUE(Road().TrialExitConfirmationOpen());
    Host().pendingCancel();
    EXPECT_FALSE(Road().TrialExitConfirmationOpen());
    Road().ExitTrialMatch();
    Host().pendingConfirm();
    // Confirming leads to a summary screen and not to a result, and the gold is unchanged. The
    // landing page comes after that, when the summary's own button is tapped.
    EXPECT_EQ(Host().screens.back(), "TrialExitSummaryScreen");
    EXPECT_EQ(Host().players.Profile().Currencies.Gold, gold);
    ASSERT_NE(driver->Find("TrialExitReturn"), nullptr);
    driver->Tap(*driver->Find("TrialExitReturn"));
    EXPECT_EQ(Host().landingShown, 1);
}

// Adds the collecting of texts to the road fixture, so the same routes can be walked once for each
// language and compared by key.
class RouteTextsTest : public RoadTest {
protected:
    // The shown texts of each capture route in a language, by the path of their node.
    std::map<std::string, std::string> RouteTexts(std::string_view code);
};

// Opens every route in the language, lets its script and a short delay run, and stores each
// visible text under the route name and node path. Node names do not depend on the language, so a
// key from one language finds the matching text in another.
std::map<std::string, std::string> RouteTextsTest::RouteTexts(std::string_view code) {
    UI::GameLanguage::Select(code);
    std::map<std::string, std::string> shown;
    for (BattleCaptureRoute& route : BattleCaptureRoutes(Road(), Host())) {
        if (route.Open) route.Open();
        // The script is stepped at 30 frames a second until it returns false. The bound of 400
        // steps, about 13 seconds, ends a script that does not finish.
        for (int f = 0; f < 400 && route.Script && route.Script(1.0f / 30.0f); ++f) driver->Run(1.0f / 30.0f);
        // A route may ask for a longer wait before its capture, but 0.4 s is the most that is
        // spent here.
        driver->Run(std::min(route.CaptureDelaySeconds, 0.4f));
        std::vector<Platform::Canvas::Text*> texts;
        canvas.GetComponentsInChildren(texts);
        for (const Platform::Canvas::Text* text : texts) {
            // Texts under a hidden node are left out, because the player does not see them and
            // they need not be translated.
            if (!text->GetNode().ActiveInHierarchy()) continue;
            std::string path = text->GetNode().Name();
            for (const Platform::Canvas::Node* n = text->GetNode().Parent(); n; n = n->Parent())
                path = n->Name() + "/" + path;
            // Siblings may share a name and so a path. A repeated key gets an apostrophe for each
            // earlier one, so that no text is overwritten and lost from the check.
            std::string key = route.Name + " " + path;
            while (shown.count(key)) key += "'";
            shown[key] = text->GetText();
        }
        // The battle is left through the host first, and the nodes are destroyed after that. The
        // next route then starts on an empty canvas.
        Host().ShowLobby();
        while (canvas.ChildCount() > 0) canvas.Child(canvas.ChildCount() - 1).DestroyImmediate();
        // The screen's node has just been destroyed, so the host must not keep a pointer to it.
        Host().screen = nullptr;
    }
    // The language is shared by the whole program. It is put back so that later tests find the
    // source texts they compare with.
    UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    return shown;
}

// Every text the battle, arena, co-op and result screens show is in the chosen language. English,
// Korean and Vietnamese have no Han characters, so any one is left over; in Japanese and Simplified
// Chinese a text still as the source shows is left over unless its table renders it so.
// A text its table renders as it stands, whole or as the " · "-joined parts a line is made of (the round
// bar joins the round and the drawn boss, whose name may read the same in both scripts).
bool RenderedAsItself(const UI::TranslationTable& table, const std::string& text) {
    // Tables hold texts with their numbers replaced by placeholders, so the part is brought to
    // that form before the lookup. A part with no entry counts as not rendered, since nothing
    // shows that it was meant to stay the same.
    auto same = [&table](const std::string& part) {
        const std::string form = UI::Testing::NumberTemplate(part);
        const std::string* rendering = table.Find(form);
        return rendering && *rendering == form;
    };
    if (same(text)) return true;
    static constexpr std::string_view Joint = " · ";
    size_t start = 0;
    // Cuts the text at the joint and checks part after part. For "A · B" the first pass tests A
    // and moves past the joint; the second finds no further joint, tests B and returns true. One
    // part that fails decides the whole text. A text without a joint has failed above and fails
    // here again.
    for (;;) {
        const size_t end = text.find(Joint, start);
        if (!same(text.substr(start, end == std::string::npos ? std::string::npos : end - start))) return false;
        if (end == std::string::npos) return true;
        start = end + Joint.size();
    }
}

TEST_F(RouteTextsTest, EveryCaptureRouteShowsItsTextsInTheChosenLanguage) {
    const std::map<std::string, std::string> source = RouteTexts(UI::GameLanguage::SourceCode);
    // A collection that came back empty would leave nothing to find fault with. Asking for more
    // than 100 Chinese texts proves that the routes really showed their screens.
    ASSERT_GT(std::count_if(source.begin(), source.end(), [](const auto& t) { return UI::Testing::HasHan(t.second); }),
              100);
    std::string report;
    for (const char* code : {"en", "ko", "vi", "ja", "zh-Hans"}) {
        // Japanese and Simplified Chinese use Han characters themselves, so finding one says
        // nothing there and the text has to be compared with the source.
        const bool han = std::string_view(code) == "ja" || std::string_view(code) == "zh-Hans";
        const UI::TranslationTable* table = UI::GameLanguage::Table(code);
        ASSERT_NE(table, nullptr) << code;
        for (const auto& [where, text] : RouteTexts(code)) {
            if (!UI::Testing::HasHan(text)) continue;
            if (han) {
                const auto same = source.find(where);
                // Passed over are a text with no counterpart in the source run, one that differs
                // from the source, and one the table renders as itself. What remains is the source
                // text shown unchanged.
                if (same == source.end() || same->second != text || RenderedAsItself(*table, text)) continue;
            }
            // Findings are gathered into one report, so a single run names every leftover text
            // with its language, route and node.
            report += std::string("\n") + code + " " + where + ": " + UI::Testing::Escaped(text);
        }
    }
    EXPECT_EQ(report, "") << "texts left in Chinese";
}

TEST(BattleRoadEvidenceRoster, EachRosterIdMustNameExactlyOneHero) {
    const auto& all = RoadTesting::SharedDefinitions().AllUnits;
    auto without = [&](std::string_view id) {
        Roster list;
        for (const auto& unit : all)
            if (unit->Id() != id) list.push_back(unit);
        return list;
    };
    // Volt is added a second time. A lookup that took the first match would miss this, and the
    // roster must be refused all the same.
    Roster twice = all;
    for (const auto& unit : all)
        if (unit->Id() == "volt") twice.push_back(unit);
    struct Row {
        Roster definitions;
        bool resolved;
        std::string detail;
    };
    const std::vector<Row> rows = {
        {all, true, ""},
        {without("void"), false, "fixed-roster-missing-or-duplicate:void"},
        {without("flare"), false, "fixed-roster-missing-or-duplicate:flare"},
        {twice, false, "fixed-roster-missing-or-duplicate:volt"},
    };
    for (const Row& row : rows) {
        // Team and detail start with leftovers on purpose. A success must replace the team and
        // empty the detail; a failure must clear the team, so a caller cannot play a partial or
        // old line-up.
        Roster team = {all.front()};
        std::string detail = "stale";
        EXPECT_EQ(BattleRoadController::TryResolvePvpEvidenceTeam(row.definitions, team, detail), row.resolved)
            << row.detail;
        EXPECT_EQ(detail, row.detail);
        std::vector<std::string> ids;
        for (const auto& unit : team) ids.push_back(unit->Id());
        // The ids are compared in order, so the team has to follow the fixed roster and not the
        // order of the definitions.
        EXPECT_EQ(ids, row.resolved ? BattleRoadController::ResolvePvpEvidenceRosterIds() : std::vector<std::string>{});
    }
    EXPECT_EQ(BattleRoadController::ResolvePvpEvidenceRosterIds(),
              (std::vector<std::string>{"flare", "frost", "volt", "void", "ruzezire"}));
}

TEST(BattleRoadEvidenceRoster, OnlyTheDamageEvidenceForcesFloatingNumbers) {
    using Mode = Core::Profile::DamageNumberDisplayMode;
    // The player has damage numbers off, and the damage evidence overrides that because it has to
    // show them. The other two states return the player's own mode, whether that is Off or
    // Stationary.
    EXPECT_EQ(BattleRoadController::ResolvePvpPreviewDamageNumberMode("multi-damage", Mode::Off), Mode::Floating);
    EXPECT_EQ(BattleRoadController::ResolvePvpPreviewDamageNumberMode("vertical", Mode::Off), Mode::Off);
    EXPECT_EQ(BattleRoadController::ResolvePvpPreviewDamageNumberMode("corner", Mode::Stationary), Mode::Stationary);
}

TEST_F(RoadTest, AnEvidenceVersusMatchPlaysTheFixedLineUpAndLeavesTheAuthorityToTheCapture) {
    // The account is given a high level and has vibration on. The evidence match must not take
    // these over: ranks and hero levels are 1 and the merge vibration is off.
    Host().players.Profile().AccountLevel = 40;
    Host().players.Profile().Settings.Vibration = true;
    // BuildMatch reads the evidence state while it sets up the descriptor and the arena, so it
    // must be set beforehand.
    Host().evidenceState = "multi-damage";
    Road().BuildMatch(MatchMode::Versus);
    ASSERT_NE(Road().PvpArena(), nullptr);
    EXPECT_NE(Road().ActivePvpMap(), nullptr);
    const auto descriptor = Road().Match()->Descriptor();
    // The fixed seed lets a capture be repeated with the same match, where played matches draw a
    // new seed.
    EXPECT_EQ(descriptor.Seed, BattleRoadController::PreviewEvidenceSeed);
    EXPECT_FALSE(descriptor.OpeningManuals) << "no manual choice may hold the capture's summons back";
    for (const auto& player : descriptor.Players) {
        EXPECT_EQ(player.Rank, 1) << player.PlayerId;
        EXPECT_EQ(player.TeamUnitIds, BattleRoadController::ResolvePvpEvidenceRosterIds()) << player.PlayerId;
        EXPECT_EQ(player.TeamUnitLevels, std::vector<int32_t>(5, 1)) << player.PlayerId;
        EXPECT_EQ(player.TeamUnitConstellations, std::vector<int32_t>(5, 0)) << player.PlayerId;
        EXPECT_TRUE(player.OverclockLoadouts.empty()) << player.PlayerId;
    }
    const PvpDualLaneArenaContext* context = Road().PvpArena()->Scene().Context;
    ASSERT_NE(context, nullptr);
    // With this off, the arena does not move the authority forward. Whoever takes the capture
    // ticks it, and can hold the match at a chosen moment.
    EXPECT_FALSE(context->DriveAuthority);
    EXPECT_FALSE(context->MergeVibration);
    EXPECT_EQ(context->DamageNumberMode, Core::Profile::DamageNumberDisplayMode::Floating);
    // The arena only presents: its frames leave the match where the capture put it.
    const int64_t tick = Road().Authority()->GetSnapshot().ServerTick;
    // A whole second of arena frames goes by, and the server tick must still read the same.
    Road().PvpArena()->Advance(1.0f);
    EXPECT_EQ(Road().Authority()->GetSnapshot().ServerTick, tick);
}

// The counterpart of the evidence match: with the same vibration setting and no evidence state,
// the arena vibrates on merges, offers the opening manuals and drives the authority itself.
TEST_F(RoadTest, APlayedVersusMatchDrivesItsOwnAuthorityOnAFreshSeed) {
    Host().players.Profile().Settings.Vibration = true;
    Road().BuildMatch(MatchMode::Versus);
    ASSERT_NE(Road().PvpArena(), nullptr);
    const PvpDualLaneArenaContext* context = Road().PvpArena()->Scene().Context;
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->DriveAuthority);
    EXPECT_TRUE(context->MergeVibration);
    EXPECT_TRUE(Road().Match()->Descriptor().OpeningManuals);
    const int64_t tick = Road().Authority()->GetSnapshot().ServerTick;
    Road().PvpArena()->Advance(1.0f);
    // The same one-second advance that left the evidence match in place must move this one on, as
    // nothing else ticks a local match on the arena screen.
    EXPECT_GT(Road().Authority()->GetSnapshot().ServerTick, tick);
}

// The first-clear line joins its rewards with the language's own gap and numbers, and names an item
// prize, never by its id.
TEST(BattleRoadRewards, TheFirstClearLineIsWrittenTheLanguagesWay) {
    using Core::Rewards::RewardDefinition;
    using Core::Rewards::RewardType;
    // One reward of each kind the line treats differently: two currencies with grouped numbers and
    // an item, whose id must be turned into a name.
    const std::vector<RewardDefinition> rewards = {
        {RewardType::Gold, 22000}, {RewardType::Diamond, 150}, {RewardType::Item, 1, "s_amplifier_choice"}};
    // The expected lines are openings and need not be complete. The Vietnamese one stops after the
    // diamonds, so the item's wording is not pinned there, but the checks below still apply to the
    // whole line.
    const struct {
        std::string_view Language;
        std::string Line;
    } cases[] = {
        {"zh-Hant", "金幣 22,000\u3000鑽石 150\u3000S 級超級增幅自選券 ×1"},
        {"en",
         "Gold 22,000 Diamonds 150 " + UI::GameLanguage::Format("{0} ×{1}", "S-Tier Super Boost Choice Ticket", 1)},
        {"vi", "Vàng 22.000 Kim cương 150 "},
    };
    for (const auto& c : cases) {
        UI::GameLanguage::Select(c.Language);
        const std::string line = BattleRoadController::FormatChallengeRewards(rewards);
        // Cutting the result to the length of the expected opening makes this a starts-with test.
        // A line that is too short fails as well.
        EXPECT_EQ(line.substr(0, c.Line.size()), c.Line) << c.Language;
        EXPECT_EQ(line.find("s_amplifier_choice"), std::string::npos) << line;
        // The wide space and the Han characters belong to the source language. In the others a
        // wide space would show that the joint between rewards was left untranslated.
        if (c.Language != "zh-Hant") {
            EXPECT_EQ(line.find("\u3000"), std::string::npos) << c.Language << ": " << line;
            EXPECT_FALSE(UI::Testing::HasHan(line)) << c.Language << ": " << line;
        }
    }
    // Puts the shared language back for the tests that follow in the same process.
    UI::GameLanguage::Select("zh-Hant");
}

} // namespace
} // namespace Pelloran::Screens::Battle
