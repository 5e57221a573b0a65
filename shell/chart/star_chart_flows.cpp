// The star chart's openers, its halo step and the daily expedition around its battle.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "audio/service/game_audio_service.h"
#include "core/backend/runtime/backend_service.h"
#include "core/battle/star_expedition.h"
#include "core/bridges/expedition_payout.h"
#include "core/match/match_session.h"
#include "core/missions/service/mission_service.h"
#include "core/online/live_ops_service.h"
#include "core/profile/player_service.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"
#include "screens/chart/star_chart_view.h"
#include "shell/chart/chart_controller.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

using Core::Battle::StarExpedition;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Screens::Chart::ChartContext;
using Screens::Chart::ChartTab;
using UI::GameLanguage;

namespace {

constexpr std::string_view ChartScreenName = "StarChartScreen";
// The button text doubles as the summary's state: ShowExpeditionSummary compares it with this
// constant to choose between a new battle and another attempt at saving.
constexpr std::string_view Replay = "再戰一次";
constexpr std::string_view SaveAgain = "重新儲存";

} // namespace

void ChartController::OpenChart(ChartTab tab, int32_t page) {
    // Checked before BeginScreen, so a refused call leaves the present screen as it is.
    if (!context_.Runtime() || !context_.Runtime()->playerService ||
        context_.MatchStarts().LobbyMatchNavigationLocked())
        return;
    Platform::Canvas::Node& host = context_.BeginScreen(ChartScreenName);
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    // Taken once from the server's clock and copied into both the context and Launch, so the day
    // the player sees is the day BeginDaily later compares.
    const StarExpedition route = StarExpedition::Today(context_.ServerUtcNow());
    Core::Profile::PlayerService* players = context_.Runtime()->playerService.get();

    ChartContext c;
    c.Profile = &players->Profile();
    c.Units = context_.Definitions().allUnits;
    c.Resolve = [this](const Core::Units::UnitDefinition& unit) { return context_.Road().ResolveUnitVisual(&unit); };
    c.Route = route;
    // Without a mission service both lesson flags keep the defaults of ChartContext.
    if (const auto* missions = context_.Runtime()->missionService.get()) {
        c.TrialDone = missions->HasCompletedLesson(Core::Missions::TutorialLesson::Trial);
        c.VersusDone = missions->HasCompletedLesson(Core::Missions::TutorialLesson::Versus);
    }
    c.Back = [this] { context_.ShowLobby(); };
    c.Launch = [this, route] { BeginDaily(route); };
    c.Trial = [this] {
        context_.Areas().Missions().OpenLesson(Core::Missions::TutorialLesson::Trial, [this] { GoToGuide(); });
    };
    c.Versus = [this] {
        context_.Areas().Missions().OpenLesson(Core::Missions::TutorialLesson::Versus, [this] { GoToGuide(); });
    };
    c.Relay = [this] { context_.Areas().Missions().OpenRelayLesson(); };
    c.Open = [this](ChartTab to, int32_t at) { OpenChart(to, at); };
    c.Guild = [this](Platform::Canvas::Node& body) { context_.Areas().Guild().BindGuild(body); };
    // A halo answer counts only while this opening is still the screen and its player still plays.
    c.Equip = [this, screen = Platform::Canvas::Ref<Platform::Canvas::Node>(&host), players, tab,
               page](std::optional<std::string> month) {
        // The captured players pointer is only compared here; it is dereferenced below once it
        // matches the running service.
        if (!screen || context_.Screens().Screen() != screen.Get() || !context_.Runtime() ||
            context_.Runtime()->playerService.get() != players)
            return;
        if (players->EquipSeasonHalo(month.value_or(std::string())).Success) {
            // Building the chart again on the same tab and page makes it read the changed profile;
            // the failure message leads to the Today tab instead.
            OpenChart(tab, page);
            return;
        }
        context_.Screens().ShowMessage("尚未套用星環", "星環尚未取得或無法儲存，請稍後再試。",
                                       [this] { OpenStarChart(); });
    };
    Screens::Chart::StarChartView::Build(host, c, tab, page);
    // The listener gets a reference to a local context, so it has to copy whatever it keeps beyond
    // this call.
    if (chartBuilt) chartBuilt(c, tab, page);
}

void ChartController::OnBeginScreen(std::string_view name) {
    // The battle screen is the one exception because it is the taker of the route; clearing it
    // there would start the battle without its expedition.
    if (name != Screens::Battle::BattleRoadController::ScreenName) pendingExpedition_.reset();
}

// Serves both the chart's launch and the summary's replay. The route shown is used only for its
// date; the battle gets the one computed anew, and only after every check has passed.
void ChartController::BeginDaily(const StarExpedition& shown) {
    if (!context_.Runtime() || !context_.Runtime()->playerService ||
        context_.MatchStarts().LobbyMatchNavigationLocked())
        return;
    // A match whose reward is not yet recorded blocks the next start without a message.
    if (context_.Road().Match() && !context_.Road().MatchRewardRecorded()) return;
    StarExpedition today = StarExpedition::Today(context_.ServerUtcNow());
    // A chart left open overnight shows day 1 while the server is on day 2: the dates differ, so
    // no battle starts and the chart is reopened first, with the message following on the new
    // screen.
    if (today.Date() != shown.Date()) {
        OpenStarChart();
        context_.Screens().ShowMessage("今日挑戰已更新", "先看看新的借用英雄，再選擇是否出戰。",
                                       [this] { OpenStarChart(); });
        return;
    }
    const auto& units = context_.Definitions().battleRoad.UnitsById;
    // An id must be present and its entry non-null; one missing hero stops the start.
    const bool loaded = std::all_of(today.Heroes().begin(), today.Heroes().end(), [&](const std::string& id) {
        const auto found = units.find(id);
        return found != units.end() && found->second;
    });
    if (!loaded) {
        context_.Screens().ShowMessage("英雄資料未就緒", "請重新開啟星圖。", [this] { OpenStarChart(); });
        return;
    }
    // Set before the transition, which leads to the screen that takes it. The local route is moved
    // from here and must not be read afterwards.
    pendingExpedition_ = std::move(today);
    context_.MatchStarts().ClearDraftTrainingRequest();
    context_.MatchStarts().BeginMatchTransition(MatchMode::Challenge, std::nullopt);
}

std::string ChartController::ExpeditionHeading() const {
    const StarExpedition* route = context_.Road().ActiveExpedition();
    // A route that is merely pending gives no heading; it has to be active on the battle road.
    if (!route) return {};
    return GameLanguage::Format(route->Exhibition() ? "星命演武 · {0}" : "每日挑戰 · {0}",
                                GameLanguage::Translate(route->Title()));
}

// Counts the seals, records them if there are some, picks label, tip and button from the outcome
// of that save, then shows the result modal and attaches the advice.
void ChartController::ShowExpeditionSummary(MatchOutcome outcome, std::string_view playerId) {
    const StarExpedition* active = context_.Road().ActiveExpedition();
    const Core::Match::MatchSession* match = context_.Road().Match();
    if (!active || !match || !context_.Runtime() || !context_.Runtime()->playerService) return;
    // Copied because the button callbacks run after this function has returned, when the active
    // route may be gone.
    const StarExpedition route = *active;
    Core::Profile::PlayerService* players = context_.Runtime()->playerService.get();
    const Core::Records::MatchSnapshot snapshot = match->CreateSnapshot();
    std::shared_ptr<const Core::Records::LaneSnapshot> lane;
    for (const auto& candidate : snapshot.Lanes)
        if (candidate.PlayerId == playerId) {
            // A shared copy outlives the local snapshot for the later save. If no lane belongs to
            // the player, the pointer stays null and is passed on as such.
            lane = std::make_shared<const Core::Records::LaneSnapshot>(candidate);
            break;
        }
    const int32_t seals = route.Seals(outcome, lane.get());
    // Read before the save, since a grown count is the sign of a new halo: 2 before and 3 after
    // selects the halo message.
    const size_t haloesBefore = players->Profile().Journal.Haloes.size();

    std::string label;
    std::string tip;
    std::string_view action = Replay;
    // With 0 seals nothing is written and the button stays a replay.
    if (seals < 1) {
        label = "再試一次";
        tip = route.Tip();
    } else {
        const bool saved = Core::Bridges::CompleteExpedition(*players, &route, outcome, lane.get()).Success;
        // The first matching case wins: a three-seal result that also brings a halo shows only the
        // halo tip.
        if (!saved) {
            action = SaveAgain;
            tip = "未能儲存，請按下方重新儲存。";
        } else if (players->Profile().Journal.Haloes.size() > haloesBefore) {
            tip = "集滿三天，已獲得本月星環！";
        } else if (seals == 3) {
            tip = "全程守住防線，額外目標達成！";
        } else if (route.MeetsGoal(lane.get())) {
            tip = "下次試著不漏怪通關。";
        } else {
            tip = GameLanguage::Format("加印目標　{0}", GameLanguage::Translate(route.Objective()));
        }
        // Read after the save attempt, so a stored result is already in the journal when the best
        // is looked up.
        label = GameLanguage::Format("本次 {0} 枚　最佳 {1} / 3", seals, players->Profile().Journal.Best(route.Date()));
    }

    std::function<void()> primary;
    if (action == Replay) {
        // BeginDaily checks the date again, so a replay pressed after the day has changed ends on
        // the new chart.
        primary = [this, route] { BeginDaily(route); };
    } else {
        // Only the player who fought may save the result; another player's profile is never written.
        primary = [this, route, outcome, lane, players] {
            if (!context_.Runtime() || context_.Runtime()->playerService.get() != players) return;
            // Repeats the save with the captured route, outcome and lane, so a later match cannot
            // change what is recorded.
            if (Core::Bridges::CompleteExpedition(*players, &route, outcome, lane.get()).Success)
                OpenStarChart();
            else
                context_.Screens().ShowMessage("儲存未完成", "請確認裝置儲存空間後再試。", nullptr);
        };
    }
    context_.Road().ShowComposedResult(
        outcome, "抵達波次", label, tip, std::string(action), std::move(primary), "返回星圖",
        [this] { OpenStarChart(); }, GameLanguage::Format("每日挑戰　·　{0}", GameLanguage::Translate(route.Title())));
    // Has to follow ShowComposedResult, which puts up the modal fetched here. The snapshot is a
    // local, so its address is valid only during this call.
    AttachBattleAdvice(context_.Road().ResultView(), &snapshot, playerId, outcome, true, nullptr);
}

} // namespace Pelloran::Shell
