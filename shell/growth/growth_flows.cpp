// The growth journey and the trial landing: their contexts, commands and result dialogues.
#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "core/bridges/challenge_progression_service.h"
#include "core/bridges/periodic_trial_progression_service.h"
#include "core/profile/transaction_service.h"
#include "core/progression/growth_journey_service.h"
#include "core/rewards/reward_receipt_formatter.h"
#include "platform/base/number_format.h"
#include "platform/base/time.h"
#include "platform/canvas/graphic.h"
#include "screens/battle/enemies/monster_art.h"
#include "screens/battle/trials/trial_landing_view.h"
#include "screens/voyage/growth_journey_view.h"
#include "shell/growth/growth_controller.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Profile::TransactionResult;
using Core::Profile::TransactionService;
using Core::Records::MatchMode;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using UI::GameLanguage;

namespace {

// Opens the growth journey and the trial landing, and carries out what the player asks on them.
// Journey commands go to the runtime's growth service, show the result in a dialogue, and end in
// RefreshGrowthJourney, which hands the profile back to the view. Redemptions ask first and check
// the player again on the answer, since the runtime may have changed meanwhile. The trial landing
// works from a context built for one mode and one pair of services; switching mode builds the page
// anew, and starting a stage stores the selection before requesting the match.
constexpr std::string_view JourneyTab = "journey";
constexpr std::string_view ClaimFailed = "暫時無法領取";
constexpr std::string_view RedeemFailed = "暫時無法兌換";
constexpr std::string_view LegendaryTitle = "確認傳奇自選";
constexpr std::string_view ShardTitle = "確認碎片兌換";

// Exact comparison over the unlocked list; an empty list owns nothing. The legendary redemption
// calls it twice, when asking and when answered, to notice a change in between.
bool Owns(const Core::Profile::PlayerProfile& profile, std::string_view unitId) {
    for (const std::string& id : profile.UnlockedUnits)
        if (id == unitId) return true;
    return false;
}

// "M/d HH:mm" of the instant on the device's clock.
std::string LocalMonthDayTime(Platform::Time::TimePoint utc) {
    // The offset is asked for the instant itself and not for now, so a cycle ending after a clock
    // change shows the hour that will be valid then.
    const int32_t offset = Platform::Time::LocalOffsetMinutes(utc);
    const Platform::Time::TimePoint local = utc + std::chrono::minutes(offset);
    // The instant is already shifted, so reading its date as UTC gives the local date. With an
    // offset of 480 minutes, 31 May 16:30 UTC becomes 1 June 00:30 and is written "6/1 00:30".
    const Platform::Time::Date date = Platform::Time::UtcDate(local);
    const int64_t minutes = Platform::Time::ToUnixSeconds(local) / 60;
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again, which keeps the result within 0 to 1439. For -30 minutes: -30 + 1440 = 1410,
    // which is 23:30.
    const int64_t ofDay = ((minutes % 1440) + 1440) % 1440;
    return Platform::NumberFormat::Composite(
        "{0}/{1} {2:00}:{3:00}",
        {date.Month, date.Day, static_cast<int32_t>(ofDay / 60), static_cast<int32_t>(ofDay % 60)});
}

} // namespace

// Picks the tab in order: the one showing on a live view, the one saved when the last view went,
// then "journey".
void GrowthController::ShowGrowthJourney() {
    const auto* kept = growthJourneyView_.Get();
    // Copied into a string, so it stays valid while the call below replaces the view it came from.
    const std::string tab = kept ? kept->SelectedTabId() : growthJourneyTab_;
    ShowGrowthJourneyAt(tab.empty() ? JourneyTab : std::string_view(tab));
}

// Opens the journey on a tab, with an empty one meaning "journey". A tab name is not checked here.
void GrowthController::ShowGrowthJourneyAt(std::string_view tab) {
    // Refused before BeginScreen, so the player stays on the present screen when there is no
    // player or navigation is locked.
    if (!context_.Runtime() || !context_.Runtime()->playerService || context_.State().lobbyMatchNavigationLocked)
        return;
    // Copied first: the tab may be the kept view's own, which the new screen destroys.
    const std::string initialTab(tab.empty() ? JourneyTab : tab);
    Ui::Node& screen = context_.BeginScreen(Screens::Voyage::GrowthJourneyView::ScreenName);
    // Written after BeginScreen, because OnBeginScreen stores the tab of the view being left and
    // would otherwise overwrite the one asked for.
    growthJourneyTab_ = initialTab;
    Ui::Node& root = screen.CreateChild("GrowthJourneyContent");
    root.Transform().Stretch();
    const Screens::Voyage::GrowthJourneyContext context = GrowthJourneyContextFor(initialTab);
    // The view is kept as a Ref, so the refresh and the next opening can tell when it has gone
    // with its screen.
    growthJourneyView_ = buildGrowthJourney ? buildGrowthJourney(root, &context)
                                            : Screens::Voyage::GrowthJourneyView::Build(root, &context);
}

// Fills what the journey page shows and calls. It can be filled without a player: the profile and
// service are then left unset, while the callbacks are still in place and test the runtime
// themselves.
Screens::Voyage::GrowthJourneyContext GrowthController::GrowthJourneyContextFor(std::string_view tab) {
    Screens::Voyage::GrowthJourneyContext context;
    if (context_.Runtime() && context_.Runtime()->playerService)
        context.Profile = &context_.Runtime()->playerService->Profile();
    if (context_.Runtime()) context.Service = context_.Runtime()->growthJourney.get();
    context.Units = context_.Definitions().allUnits;
    // Whether a voyage step is done, and where it leads, is answered by the festival area; this
    // controller keeps no progress of its own.
    context.CompletedStep = [this](int32_t day) { return context_.Areas().Festival().HasVoyageStep(day); };
    context.VisitStep = [this](int32_t day) { context_.Areas().Festival().VisitVoyageStep(day); };
    // The four commands go through this controller rather than straight to the service, so that
    // each one ends in a refresh of the view.
    context.ClaimDay = [this](int32_t day) { ClaimGrowthDay(day); };
    context.ClaimDaily = [this] { ClaimGrowthDaily(); };
    context.RedeemLegendary = [this](const std::string& unitId) { RedeemGrowthLegendary(unitId); };
    context.RedeemShards = [this](const std::string& unitId, int32_t amount) { RedeemGrowthShards(unitId, amount); };
    context.Close = [this] { context_.ShowLobby(); };
    context.InitialTabId = tab.empty() ? std::string(JourneyTab) : std::string(tab);
    return context;
}

// Has to run while the old view still exists, as the tab is read from it. With no live view the
// tab saved earlier is kept.
void GrowthController::OnBeginScreen() {
    if (const auto* journey = growthJourneyView_.Get()) growthJourneyTab_ = journey->SelectedTabId();
}

// Completes the command the view is waiting on. It is called from dialogue closings, which may
// come after the player has moved to another screen.
void GrowthController::RefreshGrowthJourney() {
    Screens::Voyage::GrowthJourneyView* view = growthJourneyView_.Get();
    Ui::Node* screen = context_.Screens().Screen();
    // A view that is gone, or that belongs to a screen no longer shown, is left alone and not
    // counted as a completion.
    if (!view || !screen || !view->GetNode().IsChildOf(*screen)) return;
    ++growthJourneyCompletions_;
    // Null tells the view that there is no player to show any more; the command is completed all
    // the same.
    view->CompleteCommand(context_.Runtime() && context_.Runtime()->playerService
                              ? &context_.Runtime()->playerService->Profile()
                              : nullptr);
    // The command may have paid out or spent something, so the amounts that stay on screen are
    // brought up to date as well.
    context_.RefreshPersistentCurrency();
}

// Claims first and shows the outcome afterwards; no question is asked. The view stays waiting
// until the tray closes, and that closing refreshes it on success and on failure alike.
void GrowthController::ClaimGrowthDay(int32_t day) {
    Core::Progression::IGrowthJourneyService* journey =
        context_.Runtime() ? context_.Runtime()->growthJourney.get() : nullptr;
    // Nothing to ask: the button must not wait for an answer that never comes.
    if (!journey) {
        RefreshGrowthJourney();
        return;
    }
    // Each press gets a new request id, so two presses are two requests, and the service decides
    // whether the day can still be claimed.
    const TransactionResult result = journey->Claim(day, TransactionService::NewId("growth-day"));
    // The day's rewards are looked up whatever the result was; the text lists them only on success
    // and otherwise gives the service's message.
    const std::vector<RewardDefinition> rewards = journey->RewardsFor(day);
    context_.Screens().PresentPrizeTray(
        result.Success, "啟航補給已領取", ClaimFailed,
        result.Success ? Core::Rewards::RewardReceiptFormatter::Format(rewards) : result.Message,
        [this] { RefreshGrowthJourney(); }, &rewards, nullptr);
}

// Follows the same path as a day's claim, but with one fixed gold reward in place of a list looked
// up by day.
void GrowthController::ClaimGrowthDaily() {
    Core::Progression::IGrowthJourneyService* journey =
        context_.Runtime() ? context_.Runtime()->growthJourney.get() : nullptr;
    if (!journey) {
        RefreshGrowthJourney();
        return;
    }
    const TransactionResult result = journey->ClaimDailySupply(TransactionService::NewId("free-supply"));
    // Taken from the service's own constant, so the reward in the tray and the number in the text
    // cannot differ from each other.
    constexpr int32_t gold = Core::Progression::GrowthJourneyService::DailySupplyGold;
    const std::vector<RewardDefinition> rewards{{RewardType::Gold, gold}};
    context_.Screens().PresentPrizeTray(
        result.Success, "每日補給已領取", ClaimFailed,
        result.Success ? GameLanguage::Format("已獲得 {0:N0} 金幣。", gold) : result.Message,
        [this] { RefreshGrowthJourney(); }, &rewards, nullptr);
}

// Asks before spending a ticket, then redeems on confirmation. An unknown hero or a missing
// service skips the question and just completes the view, which would otherwise go on waiting;
// cancelling completes it too.
void GrowthController::RedeemGrowthLegendary(const std::string& unitId) {
    const auto unit = context_.Definitions().unitsById.find(unitId);
    if (!context_.Runtime() || !context_.Runtime()->growthJourney || unit == context_.Definitions().unitsById.end()) {
        RefreshGrowthJourney();
        return;
    }
    // Decides both the question and the reward: a hero already owned gives shards of that hero, a
    // new one is unlocked. The value is captured, so the answer can be held against what the
    // player was told.
    const bool owned = Owns(context_.Runtime()->playerService->Profile(), unitId);
    const std::string name = GameLanguage::Translate(unit->second->DisplayName());
    // The same constant fills the question and the reward shown later.
    constexpr int32_t shards = Core::Progression::GrowthJourneyService::DuplicateLegendaryShards;
    const std::string message =
        owned ? GameLanguage::Format("確定消耗 {0} 張傳奇自選券，獲得「{1}」的 {2} 枚星命碎片？", 1, name, shards)
              : GameLanguage::Format("確定消耗 {0} 張傳奇自選券，解鎖「{1}」？", 1, name);
    // Remembers whose ticket the question is about. The pointer is followed in the answer only
    // after it has been found equal to the current player's service.
    Core::Profile::PlayerService* owner = context_.Runtime()->playerService.get();
    context_.Screens().ShowConfirmation(
        LegendaryTitle, message,
        [this, unitId, owned, owner] {
            // Another player (or none) since the question: that profile was never asked.
            if (!context_.Runtime() || context_.Runtime()->playerService.get() != owner ||
                !context_.Runtime()->growthJourney) {
                RefreshGrowthJourney();
                return;
            }
            // Ownership must still be what the question said. If the hero was new when asked
            // (false) and has been unlocked since (true), confirming would give shards instead of
            // the promised hero, so nothing is redeemed and the player is told to confirm again.
            if (Owns(owner->Profile(), unitId) != owned) {
                context_.Screens().ShowMessage(LegendaryTitle, "收藏已更新。未消耗自選券，請重新確認。",
                                               [this] { RefreshGrowthJourney(); });
                return;
            }
            // Taken before the redemption, because a hero counts as new only by being absent from
            // this list; a later snapshot would already contain the hero just unlocked.
            const auto before = context_.Areas().Store().SnapshotUnlockedUnits();
            // The request id is made on confirmation, so a cancelled question never uses one.
            const TransactionResult result = context_.Runtime()->growthJourney->RedeemLegendary(
                unitId, TransactionService::NewId("legendary-choice"));
            // Matches the question: the check above has made sure that the captured ownership was
            // still true just before redeeming.
            std::vector<RewardDefinition> rewards{owned ? RewardDefinition(RewardType::UnitShard, shards, unitId)
                                                        : RewardDefinition(RewardType::Unit, 1, unitId)};
            // The prize tray is handed over as the follow-up of the new hero's presentation, so it
            // does not cover it. The result and rewards are captured by value, as this function
            // has returned by the time the follow-up may run.
            context_.Areas().Store().PresentNewLegendaryUnits(before, [this, result, rewards = std::move(rewards)] {
                context_.Screens().PresentPrizeTray(
                    result.Success, "傳奇自選完成", RedeemFailed,
                    result.Success ? GameLanguage::Translate("獎勵已加入收藏，可在英雄頁編入隊伍或培養星命。")
                                   : result.Message,
                    [this] { RefreshGrowthJourney(); }, &rewards, nullptr);
            });
        },
        [this] { RefreshGrowthJourney(); });
}

// Asks, then turns chosen shards into the hero's own, one for one: an amount of 50 is named in the
// question, redeemed and shown in the tray as 50. Ownership is not compared here, since question
// and reward are the same either way.
void GrowthController::RedeemGrowthShards(const std::string& unitId, int32_t amount) {
    const auto unit = context_.Definitions().unitsById.find(unitId);
    if (!context_.Runtime() || !context_.Runtime()->growthJourney || unit == context_.Definitions().unitsById.end()) {
        RefreshGrowthJourney();
        return;
    }
    // Translated once and captured, so question and result name the hero alike.
    const std::string name = GameLanguage::Translate(unit->second->DisplayName());
    const std::string message =
        GameLanguage::Format("將 {0} 枚自選碎片轉換為「{1}」的星命碎片？", GameLanguage::Number(amount, "N0"), name);
    // Serves the same purpose as in the legendary redemption: the answer counts only for the
    // player who was asked.
    Core::Profile::PlayerService* owner = context_.Runtime()->playerService.get();
    context_.Screens().ShowConfirmation(
        ShardTitle, message,
        [this, unitId, amount, owner, name] {
            // The runtime, the player and the service are all tested again, as each may have
            // changed while the question was open. If one has, nothing is redeemed and the view is
            // only completed.
            if (!context_.Runtime() || context_.Runtime()->playerService.get() != owner ||
                !context_.Runtime()->growthJourney) {
                RefreshGrowthJourney();
                return;
            }
            // The amount is passed on as it came; whether it is allowed is for the service to say,
            // and a refusal reaches the player through the result's message.
            const TransactionResult result = context_.Runtime()->growthJourney->RedeemShards(
                unitId, amount, TransactionService::NewId("shard-choice"));
            const std::vector<RewardDefinition> rewards{{RewardType::UnitShard, amount, unitId}};
            // The hero's name in the player's language, as the question named it.
            context_.Screens().PresentPrizeTray(
                result.Success, "碎片兌換完成", RedeemFailed,
                result.Success ? GameLanguage::Format("已獲得 {0:N0} 枚「{1}」星命碎片。", amount, name)
                               : result.Message,
                [this] { RefreshGrowthJourney(); }, &rewards, nullptr);
        },
        [this] { RefreshGrowthJourney(); });
}

// Describes the landing for the mode selected now. The mode and both services are captured as they
// are at this moment, so the context fits one player and one mode, and the page has to be built
// again when either changes.
Screens::Battle::TrialLandingContext GrowthController::ChallengeLandingContext() {
    Screens::Battle::TrialLandingContext context;
    const bool periodic = context_.Road().Selection().PeriodicTrialSelected;
    // Either service may be null. The page then still has its stage count, but its progress fields
    // keep their defaults and no stage has rewards.
    Core::Bridges::ChallengeProgressionService* tower =
        context_.Runtime() ? context_.Runtime()->challengeProgression.get() : nullptr;
    Core::Bridges::PeriodicTrialProgressionService* trial =
        context_.Runtime() ? context_.Runtime()->periodicTrialProgression.get() : nullptr;
    // Held by value in the Run callbacks below, which are called after this function has returned.
    const auto solo = context_.Definitions().battleRoad.SoloProgression;
    context.Periodic = periodic;
    if (periodic) {
        // The stage count is the trial's own, never the reward catalogue's.
        context.StageCount = Screens::Battle::BattleRoadController::MaximumPeriodicStage;
        // Stays empty when there is no trial service; otherwise it ties the runs started from this
        // page to the cycle shown on it.
        std::string cycleId;
        if (trial) {
            const Core::Bridges::PeriodicTrialCycle cycle = trial->CurrentCycle();
            cycleId = cycle.Id;
            context.Schedule = GameLanguage::Format("本期結束　{0:M/d HH:mm}", LocalMonthDayTime(cycle.EndsAtUtc));
            context.ClearedStages = trial->HighestClearedStage();
            context.HighestUnlockedStage = trial->HighestUnlockedStage();
            context.IsCleared = [trial](int32_t stage) { return trial->IsCleared(stage); };
            // An empty optional means that the stage has no entry, which is different from an
            // entry whose reward list is empty.
            context.Rewards = [trial](int32_t stage) -> std::optional<std::vector<RewardDefinition>> {
                const auto* entry = trial->Find(stage);
                if (!entry) return std::nullopt;
                return entry->Rewards;
            };
        }
        context.CycleId = cycleId;
        // The solo progression resolves the run when there is one. Without it, plain rules are
        // made from the stage and cycle alone, so the page can still describe a stage.
        context.Run = [solo, cycleId](int32_t stage) {
            if (solo) return solo->ResolvePeriodicTrial(stage, cycleId);
            Core::Battle::SoloModeRunSettings settings;
            settings.RunKind = Core::Battle::SoloRunKind::PeriodicTrial;
            settings.ChallengeFloor = stage;
            settings.PeriodId = cycleId;
            return Core::Battle::SoloModeRunRules(settings);
        };
    } else {
        context.StageCount = Screens::Battle::BattleRoadController::MaximumChallengeFloor;
        if (tower) {
            context.ClearedStages = tower->ClearedFloorCount();
            context.HighestUnlockedStage = tower->HighestUnlockedFloor();
            context.IsCleared = [tower](int32_t floor) { return tower->IsCleared(floor); };
            context.Rewards = [tower](int32_t floor) -> std::optional<std::vector<RewardDefinition>> {
                const auto* entry = tower->Find(floor);
                if (!entry) return std::nullopt;
                return entry->Rewards;
            };
        }
        // The tower's version of the same choice; it needs only the floor, and leaves the run kind
        // and period at their defaults.
        context.Run = [solo](int32_t floor) {
            if (solo) return solo->ResolveChallenge(floor);
            Core::Battle::SoloModeRunSettings settings;
            settings.ChallengeFloor = floor;
            return Core::Battle::SoloModeRunRules(settings);
        };
    }
    // Fills the gap left by a missing service, so the page can call Rewards without testing it
    // first.
    if (!context.Rewards) context.Rewards = [](int32_t) { return std::optional<std::vector<RewardDefinition>>(); };
    context.BattleRules = context_.Definitions().rules;
    // The enemy list is optional in the definitions; without it the context keeps its own default.
    if (context_.Definitions().battleRoad.AllEnemies) context.Enemies = *context_.Definitions().battleRoad.AllEnemies;
    context.Portrait = [](const Core::Battle::EnemyDefinition& enemy) {
        return Screens::Battle::MonsterArt::TrialPortrait(enemy);
    };
    context.Back = [this] { context_.ShowLobby(); };
    // Choosing the mode already shown does nothing. Otherwise the selection is changed first,
    // because the rebuilt page reads its mode from there.
    context.SelectMode = [this](bool next) {
        if (next == context_.Road().Selection().PeriodicTrialSelected) return;
        context_.Road().Selection().PeriodicTrialSelected = next;
        ShowChallengeLanding();
    };
    // Starts a stage only if the page still belongs to the current player and the stage is
    // unlocked; in every other case the press has no effect.
    context.Start = [this, periodic, tower, trial](int32_t stage) {
        // The services of the player the page was built for; a new player gets a new page first.
        if (!context_.Runtime() || context_.Runtime()->challengeProgression.get() != tower ||
            context_.Runtime()->periodicTrialProgression.get() != trial)
            return;
        // Asks the service of the page's own mode, and a missing service counts as locked. On a
        // periodic page without a trial service, the inner test is false and the start is refused,
        // whatever the tower would allow.
        if (periodic ? !(trial && trial->IsUnlocked(stage)) : !(tower && tower->IsUnlocked(stage))) return;
        Screens::Battle::BattleRoadSelection& selection = context_.Road().Selection();
        // The mode is written back along with the stage, so the match uses the mode this page was
        // built for. Starting periodic stage 3 sets PeriodicTrialStage to 3 and leaves
        // ChallengeFloor as it was.
        selection.PeriodicTrialSelected = periodic;
        (periodic ? selection.PeriodicTrialStage : selection.ChallengeFloor) = stage;
        // Comes last: the request carries only the match mode, so the stage has to be in the
        // selection already.
        context_.RoadHost().RequestMatchStart(MatchMode::Challenge);
    };
    return context;
}

// Builds the landing in layers: the backdrop, the header, then the page's content. It has no test
// for a player, as the context copes with a missing runtime.
void GrowthController::ShowChallengeLanding() {
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    Ui::Node& screen = context_.BeginScreen("ChallengeLobbyScreen");
    auto& fitter = screen.AddComponent<UI::SafeAreaFitter>();
    // The fitter keeps the screen within the safe area, while the backdrop is made to cover the
    // whole viewport, so no bare edge shows around it.
    fitter.CoverViewport(Screens::Battle::TrialLandingView::Backdrop(screen).GetNode());
    context_.Screens().AddHeader(
        "試煉模式", true, [this] { context_.ShowLobby(); }, "Back", "‹");
    // Filled after the screen has begun and read from the current selection, so a mode switch that
    // comes through here shows the new mode.
    const Screens::Battle::TrialLandingContext context = ChallengeLandingContext();
    if (buildTrialLanding)
        buildTrialLanding(screen, context);
    else
        Screens::Battle::TrialLandingView::Build(screen, context);
    // The landing counts as part of the lobby's battle page, and is set up as that once its
    // content stands.
    context_.ConfigureLobbyPage(Screens::Lobby::LobbyPage::Battle);
}

} // namespace Pelloran::Shell
