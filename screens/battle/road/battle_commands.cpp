// Player commands: taps, drags, summon, upgrades, abilities, the board choice and the speed toggle turned
// into match commands, with the texts of a refused action.
#include "core/missions/game_event_hub.h"
#include "core/profile/player_service.h"
#include "core/units/hero_combat_traits.h"
#include "core/units/hero_ids.h"
#include "screens/battle/arena/hunter_blade_event_presenter.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "screens/battle/effects/board_upgrade_targets.h"
#include "screens/battle/lanes/battle_lane_effects.h"
#include "screens/battle/road/battle_road_controller.h"
#include "ui/language/game_language.h"
#include "visuals/effects/hunter_blade_vfx_controller.h"

namespace Pelloran::Screens::Battle {

using Core::Battle::MergeFailure;
using Core::Battle::SummonFailure;
using Core::Records::MatchCommand;
using Core::Records::MatchCommandType;
using Core::Records::MatchMode;

namespace {

// An on-device session applies a queued command on its next tick; this one makes it visible at once.
constexpr float CommandTick = 0.0001f;

} // namespace

// A value with no case of its own falls to the generic text, so an added enumerator still shows
// something.
std::string BattleRoadController::FailureText(SummonFailure failure) {
    switch (failure) {
    case SummonFailure::BoardFull: return "棋盤已滿";
    case SummonFailure::EmptyRoster: return "隊伍是空的";
    case SummonFailure::InsufficientGold: return "金幣不足";
    case SummonFailure::InvalidBoard: return "找不到指定的戰場";
    default: return "召喚失敗";
    }
}

// These texts serve refusals ValidateMerge reports before any command is sent. A merge the
// authority refuses afterwards gets only the generic text, in TryMergeSlots.
std::string BattleRoadController::FailureText(MergeFailure failure) {
    switch (failure) {
    case MergeFailure::SameSlot: return "不能與自己合成";
    case MergeFailure::EmptySlot: return "必須選擇兩位英雄";
    case MergeFailure::UnitMismatch: return "英雄種類不同";
    case MergeFailure::RankMismatch: return "星級不同";
    case MergeFailure::MaxRank: return UI::GameLanguage::Format("已達最高 {0} 星", 7);
    case MergeFailure::BoardMismatch: return "兩個戰場的英雄不能互相合成";
    default: return "合成失敗";
    }
}

// Two taps make a merge. The first stores its slot in selectedSlot_ (-1 means none) and the second
// hands both to TryMergeSlots: with 3 stored, a tap on 8 tries 3 into 8. Tapping an empty cell
// cancels the pair.
void BattleRoadController::SelectBattleSlot(int32_t slot) {
    if (!battle_ || battleEntryTransitionActive_) return;
    const auto& board = battle_->Board();
    // The range check comes before the cast to size_t below, where a negative slot would become a
    // huge index.
    if (slot < 0 || slot >= static_cast<int32_t>(board.size())) return;
    if (activeMode_ == MatchMode::Challenge) {
        const int32_t boardIndex = battle_->BoardIndexForSlot(slot);
        if (boardIndex != selectedTrialBoardIndex_) {
            // Dropped before the board changes, so a tap on the other trial board starts a new
            // pair instead of asking for a merge across boards. SelectTrialBoard clears it too,
            // but only once the index has passed its own range check.
            selectedSlot_ = -1;
            SelectTrialBoard(boardIndex, false);
        }
    }
    // Tested after the board switch, so tapping an empty cell still brings its board to the front.
    if (!board[static_cast<size_t>(slot)]) {
        selectedSlot_ = -1;
        RefreshBattle("這個格子目前是空的");
        return;
    }
    if (selectedSlot_ >= 0) {
        TryMergeSlots(selectedSlot_, slot);
        return;
    }
    selectedSlot_ = slot;
    RefreshBattle("已選擇英雄，再選一顆進行合成");
}

// Checks the rules locally first, so a refusal can name its reason without sending a command. Once
// past the entry guard, each path ends with the selection cleared.
void BattleRoadController::TryMergeSlots(int32_t source, int32_t target) {
    if (!battle_ || battleEntryTransitionActive_) return;
    const MergeFailure failure = battle_->ValidateMerge(source, target);
    if (failure != MergeFailure::None) {
        selectedSlot_ = -1;
        RefreshBattle(FailureText(failure));
        return;
    }
    // Stays false when there is no authority, which then reads as the generic failure below.
    bool accepted = false;
    if (authority_) {
        MatchCommand command;
        command.Type = MatchCommandType::Merge;
        command.SourceSlot = source;
        command.TargetSlot = target;
        accepted = authority_->Submit(&command);
        authority_->Tick(CommandTick);
    }
    // Cleared only after the command, since the merge may have changed what the selected cell
    // holds.
    selectedSlot_ = -1;
    RefreshBattle(accepted ? std::string() : std::string("合成失敗"));
}

// Sends the command first and works out a text afterwards, from the board, roster and gold. The
// sound and the mission count are not raised here but in ConfirmedSummon.
void BattleRoadController::Summon() {
    if (!battle_ || battleEntryTransitionActive_) return;
    const int32_t board = SummonBoardIndex();
    bool accepted = false;
    if (authority_) {
        MatchCommand command;
        command.Type = MatchCommandType::Summon;
        command.BoardIndex = board;
        accepted = authority_->Submit(&command);
        authority_->Tick(CommandTick);
    }
    // Pending upgrade targets need the full refresh, and no status text is set over them.
    if (localUpgradeTargets_ && localUpgradeTargets_->HasPending()) {
        RefreshBattle();
        return;
    }
    // With a server-ordered authority an accepted command is left without a verdict here, as the
    // local state read below need not show its result yet.
    if (accepted && dynamic_cast<Core::Match::IServerOrderedBattleAuthority*>(authority_.get())) return;
    // The enabled-cell rule decides fullness: a disabled cell is never a place to summon to.
    std::string text;
    // These checks read the state after the tick, in order of precedence: a full board is named
    // before an empty roster, and that before missing gold. Gold matters only once the free
    // summons are used up. If nothing matches, the text stays empty.
    if (FreeSummonCells(board) <= 0)
        text = FailureText(SummonFailure::BoardFull);
    else if (battle_->Roster().empty())
        text = FailureText(SummonFailure::EmptyRoster);
    else if (battle_->FreeSummonsRemaining() <= 0 && battle_->Gold() < battle_->CurrentSummonCost())
        text = FailureText(SummonFailure::InsufficientGold);
    RefreshCombatStatus(text);
}

// A refused upgrade returns silently, with no tick and no refresh. An accepted one redraws the
// whole battle only if it left targets pending; otherwise the controls are enough.
void BattleRoadController::UpgradeUnit(std::string_view unitId) {
    if (!battle_ || battleEntryTransitionActive_ || unitId.empty() || !authority_) return;
    MatchCommand command;
    command.Type = MatchCommandType::BattleUpgrade;
    command.UnitId = std::string(unitId);
    if (!authority_->Submit(&command)) return;
    authority_->Tick(CommandTick);
    if (localUpgradeTargets_ && localUpgradeTargets_->HasPending())
        RefreshBattle();
    else
        RefreshBattleControls();
}

// The hero's traits, not its id, decide what happens. A blade wielder whose active is still locked
// falls through to the charging test, and a hero with neither trait does nothing.
void BattleRoadController::UseHeroAbility(std::string_view unitId) {
    if (!battle_ || battleEntryTransitionActive_) return;
    const Core::Units::HeroCombatTraits& traits = Core::Units::HeroCombatTraits::For(unitId);
    if (traits.WieldsHunterBlade && battle_->HunterActiveUnlocked()) {
        ActivateHunterBlade();
        return;
    }
    if (!traits.ChargesInsteadOfFiring) return;
    MatchCommand command;
    command.Type = MatchCommandType::ActiveAbility;
    // The command carries this fixed id, whichever charging hero's id came in.
    command.UnitId = std::string(Core::Units::HeroIds::Ranger);
    if (authority_) {
        authority_->Submit(&command);
        authority_->Tick(CommandTick);
    }
    RefreshBattleControls();
}

void BattleRoadController::ActivateHunterBlade() {
    if (!battle_ || !battle_->CanActivateHunterAbility() || battleEntryTransitionActive_) return;
    if (authority_) {
        MatchCommand command;
        command.Type = MatchCommandType::ActiveAbility;
        command.UnitId = std::string(Core::Units::HeroIds::HunterX);
        authority_->Submit(&command);
        authority_->Tick(CommandTick);
    }
    // Presented after the tick, so that events raised by the command just applied can already be
    // in the list.
    if (hunterBladeEvents_ && match_) hunterBladeEvents_->Present(match_->Events());
    RefreshBattleControls();
}

void BattleRoadController::SelectTrialBoard(int32_t boardIndex, bool /*showFeedback*/) {
    if (activeMode_ != MatchMode::Challenge || !battle_ || boardIndex < 0 || boardIndex >= battle_->BoardCount())
        return;
    // Choosing the board already shown keeps a half-made merge pair; changing boards drops it.
    if (boardIndex != selectedTrialBoardIndex_) selectedSlot_ = -1;
    selectedTrialBoardIndex_ = boardIndex;
    RefreshTrialBoardSelection();
    RefreshBattleControls();
}

// In a server-ordered coop battle the team state decides, and a missing match or team means no.
// Elsewhere in coop, and in a challenge, the host's grant decides. The remaining modes never speed
// up.
bool BattleRoadController::CanUseDoubleSpeed(MatchMode mode) {
    switch (mode) {
    case MatchMode::Challenge: return host_.GrantsDoubleSpeed(mode);
    case MatchMode::Coop:
        if (dynamic_cast<Core::Match::IServerOrderedBattleAuthority*>(authority_.get()))
            return match_ && match_->Team() && match_->Team()->CanAccelerate();
        return host_.GrantsDoubleSpeed(mode);
    default: return false;
    }
}

void BattleRoadController::ToggleBattleSpeed() {
    if (!CanUseDoubleSpeed(activeMode_)) return;
    if (activeMode_ == MatchMode::Coop && dynamic_cast<Core::Match::IServerOrderedBattleAuthority*>(authority_.get())) {
        // The speed is shared here, so the button only casts a vote and leaves battleTimeScale_ as
        // it is.
        if (coopHud_) coopHud_->SpeedVote();
        return;
    }
    // Comparing with 1.5 rather than testing for equality makes this a plain flip: 1.0 becomes
    // 2.0, and 2.0 becomes 1.0.
    battleTimeScale_ = battleTimeScale_ > 1.5f ? 1.0f : 2.0f;
    RefreshBattleSpeedButton();
}

// Created on first use, once a screen exists. Before that the result can be null, so callers must
// test it.
Visuals::HunterBladeVfxController* BattleRoadController::HunterBladeVfx() {
    if (!hunterBladeVfx_ && screen_) hunterBladeVfx_ = Visuals::HunterBladeVfxController::GetOrCreate(screen_.Get());
    return hunterBladeVfx_.Get();
}

// Practice, friendly and loaned-hero battles count no summons or merges towards missions.
bool BattleRoadController::PublishesUnitEvents() const {
    return !activeFriendly_ && !activeDraft_ && !activeExpedition_;
}

void BattleRoadController::Publish(Core::Missions::GameEventType type, int32_t amount) {
    // Without a hub the event is dropped quietly; missions are optional to a battle.
    auto* hub = host_.GameEvents();
    if (!hub) return;
    Core::Missions::GameEvent event;
    event.Type = type;
    event.PlayerId = host_.Players().Profile().PlayerId;
    event.Amount = amount;
    hub->Publish(event);
}

// Clearing the selection means a summon confirmed between two taps makes the player start the
// merge pair again.
void BattleRoadController::ConfirmedSummon() {
    selectedSlot_ = -1;
    host_.PlaySound(Audio::GameSfx::Summon);
    if (PublishesUnitEvents()) Publish(Core::Missions::GameEventType::UnitSummoned, 1);
}

// The effect plays in every battle that has own-lane effects; only the mission count depends on
// PublishesUnitEvents.
void BattleRoadController::ConfirmedMerge(const Core::Battle::MergeResolution& merge) {
    if (ownEffects_) ownEffects_->Merge(merge);
    if (PublishesUnitEvents()) Publish(Core::Missions::GameEventType::UnitMerged, 1);
}

} // namespace Pelloran::Screens::Battle
