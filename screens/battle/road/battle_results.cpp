// The end of a match: the local outcome, the rewards as request-id transactions, the mission events and
// the result modal with the actions of the mode.
#include <algorithm>
#include <optional>

#include "core/bridges/challenge_progression_service.h"
#include "core/bridges/field_report_capture.h"
#include "core/bridges/periodic_trial_progression_service.h"
#include "core/combat/combat_runtime.h"
#include "core/match/local_battle_authority.h"
#include "core/missions/game_event_hub.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "platform/base/guid.h"
#include "platform/storage/stored_settings.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "screens/battle/look/trial_presentation.h"
#include "screens/battle/results/battle_result_modal_context.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/battle/results/duel_recap.h"
#include "screens/battle/road/battle_road_controller.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {

using Core::Records::MatchMode;
using Core::Records::MatchOutcome;

namespace {

// The gap between rewards on one line: a full-width space only where the language writes one.
std::string Gap() { return UI::GameLanguage::Spaced(" "); }

// A null authority yields false, because dynamic_cast of a null pointer gives null.
bool ServerOrdered(const Core::Match::IBattleAuthority* authority) {
    return dynamic_cast<const Core::Match::IServerOrderedBattleAuthority*>(authority) != nullptr;
}

} // namespace

// Joins the rewards on one line, with a gap before each one except the first. An empty list yields
// a fixed sentence instead of an empty string.
std::string BattleRoadController::FormatChallengeRewards(const std::vector<Core::Rewards::RewardDefinition>& rewards) {
    if (rewards.empty()) return UI::GameLanguage::Translate("已領取／重複通關金幣");
    std::string text;
    for (const auto& reward : rewards) {
        if (!text.empty()) text += Gap();
        switch (reward.Type) {
        case Core::Rewards::RewardType::Gold: text += UI::GameLanguage::Format("金幣 {0:N0}", reward.Amount); break;
        case Core::Rewards::RewardType::Diamond: text += UI::GameLanguage::Format("鑽石 {0:N0}", reward.Amount); break;
        case Core::Rewards::RewardType::GachaTicket:
            text += UI::GameLanguage::Format("召喚券 ×{0}", reward.Amount);
            break;
        case Core::Rewards::RewardType::UnitShardChoice:
            text += UI::GameLanguage::Format("自選碎片 ×{0}", reward.Amount);
            break;
        // Other reward types supply their whole text through Name; no amount is appended here.
        default: text += MetaArt::PassRewardVisuals::Name(reward); break;
        }
    }
    return text;
}

// Settles one finished battle and returns the text for the modal: publishes the mission event,
// claims a first clear, records the field match, advances the selected stage, then composes the
// lines. An empty hostedId falls back to the local match id, and an empty period means the plain
// challenge floors.
std::string BattleRoadController::GrantBattleLoot(MatchMode mode, MatchOutcome localOutcome, int32_t wave,
                                                  int32_t kills, float elapsed, bool surrendered,
                                                  std::string_view hostedId, bool onlineVersus, int32_t stage,
                                                  std::string_view period, const Core::Profile::FieldReport* report) {
    Core::Profile::PlayerService& players = host_.Players();
    const std::string matchId = hostedId.empty() ? localMatchId_ : std::string(hostedId);
    // The id derives from the match id alone, so settling the same match again looks up the same
    // key.
    const std::string requestId = "battle-result-" + matchId;
    const auto& processed = players.Profile().ProcessedTransactionIds;
    // Either record is enough to count the battle as settled. This is read before RecordFieldMatch
    // receives the same match id further down.
    const bool alreadyPaid =
        std::find(processed.begin(), processed.end(), requestId) != processed.end() ||
        std::find(players.Profile().RecordedMatchIds.begin(), players.Profile().RecordedMatchIds.end(), matchId) !=
            players.Profile().RecordedMatchIds.end();
    // A result seen twice (shown again, or collected again after sign-in) counts one battle.
    if (!alreadyPaid)
        if (auto* hub = host_.GameEvents()) {
            Core::Missions::GameEvent event;
            event.Type = Core::Missions::GameEventType::BattleCompleted;
            event.PlayerId = players.Profile().PlayerId;
            event.Amount = 1;
            event.Wave = wave;
            event.Kills = kills;
            event.DurationSeconds = elapsed;
            event.Surrendered = surrendered;
            // Both conditions must hold: 4.9 seconds with ten kills does not qualify, nor does a
            // minute with none, while exactly 5.0 seconds with one kill does.
            event.ValidCompletedBattle = elapsed >= 5.0f && kills > 0;
            hub->Publish(event);
        }

    const bool victory = localOutcome == MatchOutcome::Victory;
    bool challengeFirst = false;
    bool periodicFirst = false;
    std::vector<Core::Rewards::RewardDefinition> claimed;
    if (mode == MatchMode::Challenge && period.empty()) {
        if (victory)
            if (auto* challenge = host_.ChallengeProgression()) {
                // The stage is padded to two digits in the id prefix, so floor 7 gives
                // challenge-floor-07. The claim reports whether this was the first clear, which
                // decides the text and the stage advance below.
                const auto claim =
                    challenge->CompleteFloor(stage, true,
                                             Core::Profile::TransactionService::NewId(
                                                 Platform::NumberFormat::Composite("challenge-floor-{0:00}", {stage})));
                challengeFirst = claim.FirstClear;
                claimed = claim.Rewards;
            }
    } else if (mode == MatchMode::Challenge) {
        auto* periodic = host_.PeriodicProgression();
        // The claim is made only while the cycle the battle was played in is still the current
        // one. A win carried over into a new cycle claims nothing from it.
        if (victory && periodic && periodic->CurrentCycle().Id == period) {
            const auto claim =
                periodic->CompleteStage(stage, true,
                                        Core::Profile::TransactionService::NewId(Platform::NumberFormat::Composite(
                                            "periodic-trial-{0}-{1:00}", {std::string(period), stage})));
            periodicFirst = claim.FirstClear;
            claimed = claim.Rewards;
        }
    }

    // This amount serves the text below. RecordFieldMatch is handed the mode, outcome and wave,
    // not this figure.
    const int32_t gold = Core::Profile::PlayerService::CalculateMatchGoldReward(mode, localOutcome, wave);
    players.RecordFieldMatch(mode, localOutcome, wave, !onlineVersus, matchId, report);

    // The stage that was played advances, not whatever the landing page selects by now: a battle
    // collected after sign-in may have been started on another stage.
    if (challengeFirst) selection_.ChallengeFloor = std::min(stage + 1, MaximumChallengeFloor);
    if (periodicFirst) selection_.PeriodicTrialStage = std::min(stage + 1, MaximumPeriodicStage);
    if (challengeFirst || periodicFirst) {
        if (auto* settings = host_.StoredSettings()) {
            // A fresh marker is saved under this player's key before the retry runs, so it is
            // already stored if that attempt does not finish.
            settings->SetString(TrialCheckpointKey(players.Profile().PlayerId), Platform::Guid::NewGuid());
            settings->Save();
        }
        RetryPendingTrialCheckpoint();
    }

    std::string text =
        gold < 1 ? UI::GameLanguage::Translate("本局沒有獲得金幣") : UI::GameLanguage::Format("對局金幣 {0:N0}", gold);
    // First clears are tested before the generic victory lines, because a first clear is also a
    // victory. A defeat, or a mode other than Challenge, adds no second line and shows the gold
    // alone.
    if (periodicFirst)
        text += "\n" + UI::GameLanguage::Translate("本期首通獎勵") + Gap() + FormatChallengeRewards(claimed);
    else if (victory && mode == MatchMode::Challenge && !period.empty())
        text += "\n" + UI::GameLanguage::Translate("本關本期首通獎勵已領取");
    else if (challengeFirst)
        text += "\n" + UI::GameLanguage::Translate("首通獎勵") + Gap() + FormatChallengeRewards(claimed);
    else if (victory && mode == MatchMode::Challenge)
        text += "\n" + UI::GameLanguage::Translate("本層首通獎勵已領取");
    return text;
}

// False for a missing authority and for one that is not server-ordered, so such battles go
// straight to their result.
bool BattleRoadController::IsRestoringBattle() const {
    const auto* ordered = dynamic_cast<const Core::Match::IServerOrderedBattleAuthority*>(authority_.get());
    return ordered && ordered->Restoring();
}

// Ends the match on screen once. The exits run in order: expedition, friendly or mirror contest,
// draft practice, and finally the paid modes, which alone reach GrantBattleLoot. Leaving early
// during a restore keeps matchRewardRecorded_ unset, so a later call can still show the result.
void BattleRoadController::ShowMatchResult() {
    if (IsRestoringBattle()) return;
    if (matchRewardRecorded_ || !screen_ || !match_) return;
    if (activeMode_ == MatchMode::Challenge)
        host_.PlayMusic(Audio::GameMusicContext::Lobby);
    else
        host_.PlayMusic(Audio::GameMusicContext::None);
    ClearBattleVisualOverlays();
    // Set before any branch, so a second call returns above and cannot settle or build the modal
    // twice. The opening refresh also reads it and closes its overlays.
    matchRewardRecorded_ = true;

    const std::string playerId =
        activeMatchPlayerId_.empty() ? host_.Players().Profile().PlayerId : activeMatchPlayerId_;
    // The lane can be absent, which counts as not surrendered.
    const auto* lane = match_->GetLane(playerId);
    const bool surrendered = lane && lane->Surrendered;
    const MatchOutcome outcome = match_->OutcomeFor(playerId);
    // The expedition's own summary records its seals; no battle loot or field match is paid for it.
    if (activeExpedition_ && !activeDraft_) {
        if (activeExpedition_->Exhibition())
            host_.ShowExhibitionResult(outcome, playerId);
        else
            host_.ShowExpeditionSummary(outcome, playerId);
        return;
    }
    // The authority's snapshot is preferred, and the session makes its own when there is no
    // authority. It is a local, so the modal copies it where it needs to outlive this method.
    Core::Records::MatchSnapshot snapshot = authority_ ? authority_->GetSnapshot() : match_->CreateSnapshot();

    if (activeFriendly_) {
        // The mirror contest shares the friendly branch and differs in its texts, its first button
        // and the flag given to the advice.
        const bool mirror = arenaContest_ == "mirror";
        ShowResultModal(
            outcome, mirror ? "鏡像競技" : "好友切磋",
            mirror ? "同隊同級 · 不影響獎盃與養成資源" : "好友切磋 · 不計任務與養成獎勵",
            mirror ? "再戰一場" : "回好友頁",
            [this, mirror] {
                if (mirror)
                    host_.JoinContest("mirror");
                else
                    host_.ShowFriends();
            },
            "返回大廳", [this] { host_.ShowLobby(); }, std::nullopt, MatchMode::Versus, &snapshot, false);
        // Has to follow ShowResultModal, which is what sets resultView_.
        host_.AttachBattleAdvice(resultView_.Get(), &snapshot, playerId, outcome, mirror, nullptr);
        host_.AcknowledgeBattle(match_->Descriptor().MatchId);
        return;
    }

    // A practice pays nothing and records no field match: the same team again, or a new draft.
    if (activeDraft_) {
        ShowResultModal(
            outcome, "選秀練習", "練習完成 · 不影響獎盃與養成資源", "再練同一隊",
            [this] { host_.StartDraftTraining(); }, "重新選秀", [this] { host_.ShowDraftTraining(true); }, std::nullopt,
            MatchMode::Versus, &snapshot, false);
        host_.AttachBattleAdvice(resultView_.Get(), &snapshot, playerId, outcome, true, nullptr);
        // A practice may run on a local authority, so the acknowledgement is limited to
        // server-ordered matches.
        if (ServerOrdered(authority_.get())) host_.AcknowledgeBattle(match_->Descriptor().MatchId);
        return;
    }

    // Left empty for a device-decided match, which makes GrantBattleLoot use the local match id
    // and skips the acknowledgement below.
    const std::string hostedId = ServerOrdered(authority_.get()) ? match_->Descriptor().MatchId : std::string();
    // A match decided on the device (a local authority, a bot rival) is never an online trophy result,
    // whatever the session snapshot says: only a server-ordered match has a trophy settlement.
    const bool onlineTrophy =
        activeMode_ == MatchMode::Versus && ServerOrdered(authority_.get()) && host_.RemoteSessionHoldsMatch();
    // True only when displayRules_ exists, which the PeriodId call further down relies on.
    const bool periodic = activeMode_ == MatchMode::Challenge && displayRules_ &&
                          displayRules_->RunKind() == Core::Battle::SoloRunKind::PeriodicTrial;
    // Must be read before GrantBattleLoot, which may advance the selection. The stage just played
    // is needed for the claim, the report, the caption and the button label.
    const int32_t stage = periodic ? selection_.PeriodicTrialStage : selection_.ChallengeFloor;
    const std::optional<Core::Profile::FieldReport> report = Core::Bridges::CaptureFieldReport(
        &snapshot, playerId, outcome, host_.UtcNow(), stage, periodic, match_->Team());
    const std::string reward =
        GrantBattleLoot(activeMode_, outcome, combat_->Wave(), combat_->DefeatedEnemies(), match_->ElapsedSeconds(),
                        surrendered, hostedId, onlineTrophy, stage,
                        periodic ? displayRules_->PeriodId() : std::string(), report ? &*report : nullptr);

    // Acknowledged after the loot call, so the server hears of it once the result has been settled
    // here.
    if (!hostedId.empty()) host_.AcknowledgeBattle(hostedId);

    std::string primaryLabel;
    std::function<void()> primary;
    std::string secondaryLabel = "返回大廳";
    std::function<void()> secondary = [this] { host_.ShowLobby(); };
    switch (activeMode_) {
    case MatchMode::Challenge: {
        // Reads the selection again after the loot. A first clear of floor 7 gives 8 against a
        // stage of 7, so the button offers the next floor; a defeat, a repeat or the last floor
        // leaves both equal and offers a retry.
        const int32_t now = periodic ? selection_.PeriodicTrialStage : selection_.ChallengeFloor;
        primaryLabel = now > stage ? (periodic ? "挑戰下一關" : "挑戰下一層") : "再次試煉";
        primary = [this] { host_.RequestMatchStart(MatchMode::Challenge); };
        secondaryLabel = "返回選層";
        secondary = [this] { host_.ShowChallengeLanding(); };
        break;
    }
    case MatchMode::Endless:
        primaryLabel = "再次挑戰";
        primary = [this] { host_.ShowLobby(); };
        break;
    case MatchMode::Versus:
        primaryLabel = "再次配對";
        // The contest is looked up when the button is pressed, not when the modal is built.
        primary = [this] {
            if (arenaContest_ == "summit")
                host_.JoinContest("summit");
            else
                host_.RequestMatchStart(MatchMode::Versus);
        };
        secondaryLabel = "離開對戰";
        break;
    case MatchMode::Coop:
        if (activeFriendCoop_) {
            primaryLabel = "回好友頁";
            primary = [this] { host_.ShowFriends(); };
        } else {
            primaryLabel = "再次合作";
            primary = [this] { host_.RequestMatchStart(MatchMode::Coop); };
        }
        break;
    }
    std::optional<std::string> stageLabel;
    // The caption names the stage that was played, even if the selection has already moved on.
    if (activeMode_ == MatchMode::Challenge) stageLabel = TrialPresentation::StageCaption(stage, periodic);
    ShowResultModal(outcome, "本局獎勵", reward, primaryLabel, primary, secondaryLabel, secondary, stageLabel,
                    activeMode_, &snapshot, activeMode_ == MatchMode::Coop);
    // The reunion needs a server-ordered match as well as a HUD whose Again gives a result. Local
    // co-op battles skip it.
    if (activeMode_ == MatchMode::Coop && !hostedId.empty() && coopHud_ && coopHud_->Again())
        host_.ShowReunion(*coopHud_, hostedId, coopPartnerId_);
    host_.AttachBattleAdvice(resultView_.Get(), &snapshot, playerId, outcome, false, report ? &*report : nullptr);
    if (onlineTrophy) host_.QueueOnlineResult(match_->WinnerPlayerId());
}

// Returns a borrowed pointer owned by the definitions, or null for an unknown id.
const Core::Units::UnitDefinition* BattleRoadController::FindUnit(std::string_view id) const {
    const auto& units = host_.Definitions().UnitsById;
    const auto found = units.find(id);
    return found == units.end() ? nullptr : found->second.get();
}

// Builds the result modal for the modes settled in ShowMatchResult and stores the context, view
// and status node in members. It dereferences match_, and combat_ too when coopStats is false, so
// the caller must have both. Texts and actions come from the caller, while the figures are read
// from the live match.
void BattleRoadController::ShowResultModal(MatchOutcome outcome, std::string_view rewardLabel,
                                           std::string_view rewardText, std::string primaryLabel,
                                           std::function<void()> primary, std::string secondaryLabel,
                                           std::function<void()> secondary, std::optional<std::string> stageLabel,
                                           MatchMode mode, const Core::Records::MatchSnapshot* snapshot,
                                           bool coopStats) {
    std::shared_ptr<const DuelRecap> recap;
    // A versus result compares both lanes of the final snapshot.
    if (mode == MatchMode::Versus && snapshot) {
        // The recap gets its own shared copy of the snapshot, because the caller's is a local that
        // ends before the modal does. The lookups capture this controller and run against its
        // definitions.
        recap = std::make_shared<DuelRecap>(
            std::make_shared<const Core::Records::MatchSnapshot>(*snapshot),
            activeMatchPlayerId_.empty() ? host_.Players().Profile().PlayerId : activeMatchPlayerId_,
            [this](std::string_view id) { return FindUnit(id); },
            [this](std::string_view id) -> const Core::Units::BallVisualDefinition* {
                const auto* unit = FindUnit(id);
                return unit ? ResolveUnitVisual(unit) : nullptr;
            });
        // A recap that is not ready is dropped, and the modal is then built with a null one.
        if (!recap->Ready()) recap.reset();
    }
    std::shared_ptr<const BattleResultModalStats> stats;
    if (coopStats) {
        int32_t kills = 0;
        float damage = 0.0f;
        // Co-op shows the team's totals: lanes with 12 and 8 kills give 20. Lanes without combat
        // are skipped, and progress is the match round instead of the local wave.
        for (const auto* lane : match_->Lanes())
            if (lane->Combat) {
                kills += lane->Combat->DefeatedEnemies();
                damage += lane->Combat->TotalDamage();
            }
        stats = std::make_shared<BattleResultModalStats>("抵達波次", match_->RoundIndex(), kills, damage);
    } else {
        stats = std::make_shared<BattleResultModalStats>("回合", combat_->Wave(), combat_->DefeatedEnemies(),
                                                         combat_->TotalDamage());
    }
    // Held in a member because the view is built from a raw pointer to it, so the context has to
    // outlive this call.
    resultContext_ = std::make_unique<BattleResultModalContext>(
        outcome, match_->EndReason(), mode, stats, std::make_shared<BattleResultModalReward>(rewardLabel, rewardText),
        std::make_shared<BattleResultModalAction>(primaryLabel, std::move(primary)),
        std::make_shared<BattleResultModalAction>(secondaryLabel, std::move(secondary)), nullptr, false,
        std::move(stageLabel), std::move(recap));
    BattleResultModalView& view = BattleResultModalView::Build(screen_.Get(), resultContext_.get(), true);
    resultView_ = &view;
    // The co-op report needs a card to attach to, and a view without one goes without the report.
    if (coopHud_ && view.Card()) coopHud_->AddReport(*view.Card(), *match_);
    // Points at the title when the view has one, otherwise at the root.
    resultStatus_ = view.Title() ? &view.Title()->GetNode() : view.Root();
}

// Variant for callers that word the whole result themselves. The mode is fixed to Challenge and
// the recap is null, while the figures still come from combat_. Unlike ShowResultModal it checks
// its own preconditions and does nothing when the screen, match or combat is missing.
void BattleRoadController::ShowComposedResult(MatchOutcome outcome, std::string_view progressLabel,
                                              std::string_view rewardLabel, std::string_view rewardText,
                                              std::string primaryLabel, std::function<void()> primary,
                                              std::string secondaryLabel, std::function<void()> secondary,
                                              std::optional<std::string> stageLabel,
                                              std::optional<int32_t> exhibitionMedals) {
    if (!screen_ || !match_ || !combat_) return;
    auto stats = std::make_shared<BattleResultModalStats>(progressLabel, combat_->Wave(), combat_->DefeatedEnemies(),
                                                          combat_->TotalDamage());
    resultContext_ = std::make_unique<BattleResultModalContext>(
        outcome, match_->EndReason(), MatchMode::Challenge, stats,
        std::make_shared<BattleResultModalReward>(rewardLabel, rewardText),
        std::make_shared<BattleResultModalAction>(primaryLabel, std::move(primary)),
        std::make_shared<BattleResultModalAction>(secondaryLabel, std::move(secondary)), nullptr, false,
        std::move(stageLabel), nullptr, exhibitionMedals);
    BattleResultModalView& view = BattleResultModalView::Build(screen_.Get(), resultContext_.get(), true);
    resultView_ = &view;
    resultStatus_ = view.Title() ? &view.Title()->GetNode() : view.Root();
}

// Counts an accepted summon or merge towards missions, but only for a local-authority versus match
// that is neither a draft nor friendly. An accepted flag is not enough: the match's event list
// must also confirm the command.
void BattleRoadController::RecordConfirmedPvpCommandProgress(const Core::Match::MatchSession* commandMatch,
                                                             const Core::Match::IBattleAuthority* commandAuthority,
                                                             const Core::Records::MatchCommand& command,
                                                             bool accepted) {
    using Core::Records::MatchCommandType;
    if (!accepted || command.Sequence <= 0 || activeDraft_ || activeFriendly_ || !host_.GameEvents()) return;
    // The cast fails for null too, so commandAuthority can be dereferenced below. The identity
    // test discards a command reported for an authority that has since been replaced.
    if (!dynamic_cast<const Core::Match::LocalBattleAuthority*>(commandAuthority) ||
        commandAuthority != authority_.get())
        return;
    // The same test for the match: a late report from an earlier battle must not count towards the
    // current one.
    if (commandMatch != match_.get() || !match_ || match_->Mode() != MatchMode::Versus) return;
    if (command.Type != MatchCommandType::Summon && command.Type != MatchCommandType::Merge) return;
    // The sender must be both the authority's local player and the signed-in profile, so a rival's
    // commands earn nothing here.
    if (command.PlayerId != commandAuthority->LocalPlayerId() || command.PlayerId != host_.Players().Profile().PlayerId)
        return;
    const std::string_view name = command.Type == MatchCommandType::Summon ? "Summon" : "Merge";
    for (const auto& event : match_->Events()) {
        // Every field has to agree before an event counts as this command's confirmation: a merge
        // with sequence 12 needs an event with sequence 12, id Merge, value 1, the same player,
        // the accepted message and no failure code.
        if (event.CommandSequence != command.Sequence || event.Value != 1 || event.PlayerId != command.PlayerId ||
            event.EventId != name || event.Message != "accepted" || !event.FailureCode.empty())
            continue;
        // The insert reports true the first time a sequence is seen, so reporting the same command
        // again publishes nothing.
        if (recordedPvpProgressCommands_.insert(command.Sequence).second)
            Publish(command.Type == MatchCommandType::Summon ? Core::Missions::GameEventType::UnitSummoned
                                                             : Core::Missions::GameEventType::UnitMerged,
                    1);
        // Stops at the first confirming event, since one command is worth one step of progress.
        break;
    }
}

} // namespace Pelloran::Screens::Battle
