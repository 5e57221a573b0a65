// The star chart's openers and the daily expedition on the booted host: the day's route on the server
// clock, the start checks, the loaned team the battle is built on, the summary's seals, tips and retry
// save, the halo step and the early exit back to the chart.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/backend/runtime/backend_service.h"
#include "core/battle/battle_session.h"
#include "core/battle/star_expedition.h"
#include "core/match/match_session.h"
#include "core/match/player_lane_runtime.h"
#include "core/online/live_ops_service.h"
#include "core/profile/json_player_repository.h"
#include "platform/base/log.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/text.h"
#include "screens/battle/results/battle_result_modal_context.h"
#include "shell/host/pelloran_app.h"
#include "tests/core/combat/combat_runtime_test_access.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "tests/support/reference_screen.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Core::Battle::StarExpedition;
using Core::Combat::BattleOutcome;
using Screens::Chart::ChartContext;
using Screens::Chart::ChartTab;

// Tests compare this with Screen() to tell the chart apart from the lobby and the battle screen.
constexpr std::string_view ChartScreen = "StarChartScreen";

// A backend whose live-ops service is the one given (none for none); the rest is the player's own.
class LiveOpsBackend final : public Core::Backend::IBackendService {
public:
    // The inner backend is shared and so kept alive, but the live-ops service is only borrowed: it
    // must outlive this object.
    LiveOpsBackend(std::shared_ptr<Core::Backend::IBackendService> inner, Core::Online::ILiveOpsService* liveOps)
        : inner_(std::move(inner)), liveOps_(liveOps) {}
    // Null is a valid answer here and means that no live-ops service exists; the clock test uses
    // it to reach the shell's own server clock.
    Core::Online::ILiveOpsService* LiveOps() override { return liveOps_; }
    Core::Accounts::IAuthenticationService& Authentication() override { return inner_->Authentication(); }
    Core::Backend::IBattleService& Battles() override { return inner_->Battles(); }

private:
    std::shared_ptr<Core::Backend::IBackendService> inner_;
    Core::Online::ILiveOpsService* liveOps_;
};

// A clock that stands still at the given instant and reports no active events, so the date read
// from it can't change during a test.
class FixedLiveOps final : public Core::Online::ILiveOpsService {
public:
    explicit FixedLiveOps(Platform::Time::TimePoint at) : at_(at) {}
    Platform::Time::TimePoint ServerUtcNow() const override { return at_; }
    std::vector<Core::Online::EventDefinition> FetchActiveEvents() const override { return {}; }

private:
    Platform::Time::TimePoint at_;
};

// How a test finishes the expedition's battle.
struct Finish {
    // The defaults describe a win without a lost life, so a case names only what differs: {.balls
    // = 10} is a won battle with all lives and ten balls, which earns three seals.
    BattleOutcome result = BattleOutcome::Won;
    bool keepLives = true;
    // Balls summoned before the end (Monday's goal asks for ten on the field).
    int32_t balls = 0;
    // Kept apart from the result, so a battle can be marked Won and surrendered at once; the
    // summary must then still give no seal.
    bool surrendered = false;
};

// Boots the app and listens to each chart build. Tests act through the callbacks of the last
// context, as the chart's buttons would, and read the battle and its summary through Road().
class StarChartFlowsTest : public ModuleFlowSteps {
protected:
    ChartController& ChartArea() const { return PelloranAppTestAccess::Chart(*app); }
    // Virtual so that a derived fixture can boot with a drawing size; SetUp calls it after
    // construction, when the override is already in force.
    virtual Testing::AppBootOptions BootOptions() const { return {.FolderPrefix = "pelloran-star-chart"}; }
    void SetUp() override {
        Boot(BootOptions());
        // Installed only after Boot, because the chart controller belongs to the app. It captures
        // this fixture, so TearDown has to remove it.
        ChartArea().chartBuilt = [this](const ChartContext& c, ChartTab tab, int32_t page) {
            shown = c;
            shownTab = tab;
            shownPage = page;
            // Counts builds rather than screens, so a test can prove that a step rebuilt the chart
            // exactly once or not at all, even when the screen's name stays the same.
            ++builds;
        };
    }
    void TearDown() override {
        // The hook writes into the fixture's members, so it goes before the base class takes the
        // app down. The check covers a boot that left no app.
        if (app) ChartArea().chartBuilt = nullptr;
        ModuleFlowSteps::TearDown();
        // The language is chosen through a static call and outlasts the app; without this reset
        // the next test would compare its Chinese texts in whatever language was left.
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }

    // The game server's clock as a health reply would have told it.
    void ServerTimeIs(std::string_view utc) {
        // A time text that is not accepted fails here. The assertion leaves only this helper, so
        // the calling test goes on after the failure.
        ASSERT_TRUE(app->ServerTime().Observe(utc, Platform::Time::Now(), std::chrono::steady_clock::duration::zero()));
    }
    // A copy of the last context: its callbacks may rebuild the chart, which replaces `shown`.
    ChartContext Chart() const {
        // With no chart built yet this fails the test but returns an empty context, which avoids
        // reading an empty optional.
        EXPECT_TRUE(shown);
        return shown ? *shown : ChartContext{};
    }
    // The marker can't equal a date, so a missing chart or route shows up as a readable mismatch
    // instead of a crash.
    std::string ShownDate() const { return shown && shown->Route ? shown->Route->Date() : "<none>"; }
    std::string Screen() const { return app->Screens().CurrentScreenName(); }
    std::string MessageTitle() const { return TextIn("MessageModal", "Title"); }
    std::string MessageText() const { return TextIn("MessageModal", "Message"); }

    // From the chart's start button to the battle screen with the expedition playing.
    void Launch() {
        // A fatal assertion ends only this helper, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(shown && shown->Launch);
        Chart().Launch();
        // Generous: a drawing run paints every frame of the entry at the reference size.
        ASSERT_TRUE(FramesUntil(
            [&] {
                // All three must hold: the battle screen is current, its battle exists and the
                // entry transition has ended. Stopping earlier would let a test act on a battle
                // that is still being entered.
                return Screen() == Screens::Battle::BattleRoadController::ScreenName && app->Road().Battle() &&
                       !app->Road().BattleEntryTransitionActive();
            },
            {.Frames = 60 * 60}));
        // An ordinary trial would also satisfy the wait above; only the active expedition tells
        // that the chart's route is being played.
        ASSERT_NE(app->Road().ActiveExpedition(), nullptr);
    }
    // Goes through the event system at the node's centre instead of calling its handler. The
    // canvas is updated first so that the bounds match the current layout, and both events use the
    // same point so they form a tap.
    void Tap(const Platform::Canvas::Node& node) {
        scene->UpdateCanvas();
        const Platform::Vector2 at = node.Transform().WorldBounds().center();
        scene->Events().PointerDown(Platform::Canvas::MouseLeftPointerId, at);
        scene->Events().PointerUp(Platform::Canvas::MouseLeftPointerId, at);
    }
    // Ends the running battle the way the finish says and waits for its result step.
    void End(const Finish& finish) {
        // The order matters: gold pays for the balls, then lives and the surrender mark are set,
        // and the outcome comes last, because the summary judges the battle by what it finds once
        // that outcome is handled.
        Core::Battle::BattleSession* battle = app->Road().Battle();
        Core::Combat::CombatRuntime* combat = app->Road().Combat();
        ASSERT_TRUE(battle && combat);
        // Far more than the summons need, so none of them is refused for lack of gold.
        battle->SetGold(1'000'000);
        for (int32_t i = 0; i < finish.balls; ++i) {
            int32_t slot = -1;
            // Any refused summon ends the helper at once; otherwise a missed goal would look like
            // an error in the seal count.
            ASSERT_EQ(battle->TrySummon(slot), Core::Battle::SummonFailure::None);
        }
        using Access = Core::Combat::CombatRuntimeTestAccess;
        // One life below the start is the smallest loss that breaks the flawless defence: with ten
        // balls the seals drop from three to two.
        if (!finish.keepLives) Access::SetLives(*combat, combat->StartingLives() - 1);
        // The mark goes on the lane of the active player, beside the outcome and not instead of
        // it.
        if (finish.surrendered) app->Road().Match()->GetLane(app->Road().ActiveMatchPlayerId())->Surrendered = true;
        Access::SetOutcome(*combat, finish.result);
        ASSERT_TRUE(FramesUntil(
            [&] {
                // An overclock choice may be open when the outcome is set. Answering it inside the
                // wait's condition handles it whenever it appears; the first card is taken, and
                // nothing is tapped until that card exists.
                if (app->Road().Battle() && app->Road().Battle()->OverclockSelectionPending())
                    if (Platform::Canvas::Node* card = At("ChoicePivot_0")) Tap(*card);
                // Waits for the recorded reward rather than for a modal, since the tests read the
                // journal as well as the summary.
                return app->Road().MatchRewardRecorded();
            },
            {.Frames = 60 * 60}));
    }
    // Borrowed from the road and null while there is no result. Fetch it again after an action,
    // which may have replaced it.
    const Screens::Battle::BattleResultModalContext* Result() const { return app->Road().ResultContext(); }
    // A copy runs: the action may replace the screen (and the record) that holds it.
    void Run(const std::function<void()>& action) {
        ASSERT_TRUE(action);
        const std::function<void()> run = action;
        run();
    }
    // The primary button changes its meaning: it replays after a recorded result and saves again
    // after a failed save. Tests check its label before they rely on either.
    void RunPrimary() {
        ASSERT_NE(Result(), nullptr);
        Run(Result()->PrimaryAction().Invoke());
    }
    // Built with the repository's own name sanitizer and file name, so the path follows the
    // repository if those rules change.
    std::filesystem::path ProfileFile() {
        return folder / "Profiles" / Core::Profile::JsonPlayerRepository::SanitizeFileName(Profile().PlayerId) /
               Core::Profile::JsonPlayerRepository::ProfileFileName;
    }
    // A directory where the profile file was: every save fails until it goes.
    void BreakSaves() {
        const std::filesystem::path file = ProfileFile();
        // Proves that the path is the one really written. Blocking a wrong path would leave saving
        // intact and the test without a failure to look at.
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::filesystem::remove(file);
        // The child keeps the directory from being empty, so a plain remove can't clear it out of
        // the way either.
        std::filesystem::create_directories(file / "blocked");
    }
    // Needs remove_all because the blocking directory has a child. No profile file is put back;
    // the next successful save writes it.
    void MendSaves() { std::filesystem::remove_all(ProfileFile()); }

    std::optional<ChartContext> shown;
    // The tab and page start at values that the Today checks don't expect, so those checks can't
    // pass before a chart has been built.
    ChartTab shownTab = ChartTab::Guild;
    int32_t shownPage = -1;
    int32_t builds = 0;
};

TEST_F(StarChartFlowsTest, ServerUtcNowIsTheLiveOpsClockElseTheShellsServerClock) {
    ServerTimeIs("2030-06-15T12:00:00Z");
    PlayerRuntime& runtime = *app->Runtime();
    // Held for the whole test: both wrappers forward to it, and it is put back at the end.
    const std::shared_ptr<Core::Backend::IBackendService> own = runtime.backend;
    // Years away from the shell's 2030 clock, so the date alone shows which of the two clocks
    // answered.
    FixedLiveOps fixed(Platform::Time::FromUnixSeconds(1767225600)); // 2026-01-01
    struct Case {
        const char* name;
        Core::Online::ILiveOpsService* liveOps;
        const char* date;
    };
    for (const Case& c : {Case{"live-ops", &fixed, "2026-01-01"}, Case{"no live-ops", nullptr, "2030-06-15"}}) {
        SCOPED_TRACE(c.name);
        // Replaces the backend under the running app, so the clock must be looked up on each call;
        // a service remembered from boot would give the wrong date here.
        runtime.backend = std::make_shared<LiveOpsBackend>(own, c.liveOps);
        EXPECT_EQ(Platform::Time::FormatDate(Platform::Time::UtcDate(app->ServerUtcNow())), c.date);
        ChartArea().OpenStarChart();
        EXPECT_EQ(ShownDate(), c.date) << "the chart's route is the day of that clock";
    }
    // Restored before the fixed clock leaves scope and the app is torn down, so teardown runs on
    // the player's own backend.
    runtime.backend = own;
}

TEST_F(StarChartFlowsTest, TheLobbyTileOpensTheTodayTabWithTheChartsCallbacks) {
    ServerTimeIs("2026-03-02T12:00:00Z");
    // Takes the callback from the lobby's own context, so the wiring between the tile and the
    // chart is covered too, not just the controller.
    const auto home = app->Lobby().HomeContext();
    ASSERT_TRUE(home.OpenChart);
    home.OpenChart();
    EXPECT_EQ(Screen(), ChartScreen);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shownTab, ChartTab::Today);
    EXPECT_EQ(shownPage, 0);
    EXPECT_EQ(ShownDate(), "2026-03-02");
    // Compares addresses: the chart has to look at the live profile, because a copy would miss
    // seals and haloes recorded later.
    EXPECT_EQ(shown->Profile, &Profile());
    // The chart gets all defined units, not only the ones the player owns, since loaned heroes
    // need not be owned.
    EXPECT_EQ(shown->Units.size(), app->Definitions().allUnits.size());
    EXPECT_TRUE(shown->Back && shown->Launch && shown->Equip && shown->Open);
    EXPECT_TRUE(shown->Trial && shown->Versus && shown->Relay) << "the guide's lessons";
    EXPECT_TRUE(shown->Guild) << "the guild tab builds the guild page";

    // A page other than zero shows that the page is passed on along with the tab.
    Chart().Open(ChartTab::Recap, 2);
    EXPECT_EQ(shownTab, ChartTab::Recap);
    EXPECT_EQ(shownPage, 2);
    ChartArea().GoToGuide();
    EXPECT_EQ(shownTab, ChartTab::Guide);
    Chart().Back();
    EXPECT_EQ(Screen(), "LobbyScreen");
}

TEST_F(StarChartFlowsTest, NothingOpensOrStartsWhileTheBattleEntryHoldsTheNavigation) {
    ServerTimeIs("2026-03-02T12:00:00Z");
    ChartArea().OpenStarChart();
    // Copied while navigation is still free, so its Launch is a real callback that the lock has to
    // stop, just like a button pressed late.
    const ChartContext chart = *shown;
    const int32_t before = builds;
    app->Entry().EnterMatchWithTransition(Core::Records::MatchMode::Challenge);
    // Without the lock the checks below would prove nothing, so the test stops here if it isn't
    // held.
    ASSERT_TRUE(app->Entry().LobbyMatchNavigationLocked());
    // Three ways in are tried: the plain opener, the opener with a tab and page, and the start
    // button of a chart that was already open.
    ChartArea().OpenStarChart();
    ChartArea().OpenChart(ChartTab::Collection, 1);
    chart.Launch();
    EXPECT_EQ(builds, before);
    EXPECT_FALSE(ChartArea().PendingExpedition());
}

TEST_F(StarChartFlowsTest, TheStartPlaysTodaysRouteOnItsFiveLoanedHeroesAndAnEarlyExitStoresNoSeal) {
    ServerTimeIs("2026-03-02T12:00:00Z");
    ChartArea().OpenStarChart();
    // Copied by value, because the battle's exit builds the chart again and replaces the shown
    // context.
    const StarExpedition route = *shown->Route;
    Chart().Launch();
    // Launch only leaves the route pending. The battle screen takes it when it builds the match,
    // which is why it is gone after the wait.
    ASSERT_TRUE(ChartArea().PendingExpedition());
    EXPECT_EQ(ChartArea().PendingExpedition()->Date(), "2026-03-02");
    ASSERT_TRUE(FramesUntil([&] { return app->Road().Battle() && !app->Road().BattleEntryTransitionActive(); },
                            {.Frames = 600}));
    EXPECT_FALSE(ChartArea().PendingExpedition()) << "the battle screen took the route";
    ASSERT_NE(app->Road().ActiveExpedition(), nullptr);
    EXPECT_EQ(app->Road().ActiveExpedition()->Date(), route.Date());
    // The expedition runs under the Challenge mode, so the mode can't tell it from a trial; the
    // active expedition does.
    EXPECT_EQ(app->Road().ActiveMode(), Core::Records::MatchMode::Challenge);

    const Core::Battle::BattleSession& battle = *app->Road().Battle();
    std::vector<std::string> roster;
    for (const auto& unit : battle.Roster()) roster.push_back(unit->Id());
    // Compares whole lists, so an extra hero, a missing one or a changed order fails.
    EXPECT_EQ(roster, route.Heroes());
    for (const std::string& id : route.Heroes()) {
        // Level and constellation rank come from the loan and not from the player's own progress
        // with the hero.
        EXPECT_EQ(battle.PermanentLevel(id), StarExpedition::LoanLevel) << id;
        EXPECT_EQ(battle.ConstellationRank(id), 0) << id;
    }
    const auto descriptor = app->Road().Match()->Descriptor();
    ASSERT_FALSE(descriptor.Players.empty());
    EXPECT_TRUE(descriptor.Players.front().OverclockLoadouts.empty());
    // The seed of the match is the route's own, which ties the battle to the day instead of to a
    // fresh random draw.
    EXPECT_EQ(descriptor.Seed, route.Seed());
    EXPECT_EQ(Core::Combat::CombatRuntimeTestAccess::SoloModeRules(*app->Road().Combat()).WaveLimit(),
              route.Rules().WaveLimit());

    const std::string heading = "每日挑戰 · " + route.Title();
    EXPECT_EQ(ChartArea().ExpeditionHeading(), heading);
    // The search starts inside the header, so a node called Title elsewhere on the screen can't be
    // found by mistake.
    Platform::Canvas::Node* header = app->Road().Screen()->FindDescendant("Header", false);
    Platform::Canvas::Node* title = header ? header->FindDescendant("Title", false) : nullptr;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Platform::Canvas::Text>()->GetText(), heading);
    Platform::Canvas::Node* objective = header->FindDescendant("DailyObjective", false);
    ASSERT_NE(objective, nullptr) << "the route's objective is under the title";
    // The gap after the label is a full-width space; an ordinary space would not match.
    EXPECT_EQ(objective->GetComponent<Platform::Canvas::Text>()->GetText(), "加印　" + route.Objective());

    // A second start while this battle runs is ignored.
    const Core::Match::MatchSession* match = app->Road().Match();
    // Calls the controller directly, past the chart's button, so the refusal has to come from
    // BeginDaily itself.
    ChartArea().BeginDaily(route);
    EXPECT_FALSE(ChartArea().PendingExpedition());
    // The same address means that the running match was not replaced by a new one.
    EXPECT_EQ(app->Road().Match(), match);

    app->Road().ExitTrialMatch();
    EXPECT_EQ(TextIn("ConfirmationModal", "Title"), "退出每日挑戰？") << "the expedition's own question";
    EXPECT_EQ(TextIn("ConfirmationModal", "Message"), "這次不記星印，保留今日最佳成績。");
    Press("Confirm", "ConfirmationModal");
    EXPECT_EQ(Screen(), ChartScreen);
    // Not even a day with zero seals may be stored, since the day's list itself must stay empty.
    EXPECT_TRUE(Profile().Journal.Days.empty());
    EXPECT_EQ(shownTab, ChartTab::Today);
}

TEST_F(StarChartFlowsTest, AStartCutShortByAnotherScreenLeavesNoRouteForTheNextBattle) {
    ServerTimeIs("2026-03-02T12:00:00Z");
    ChartArea().OpenStarChart();
    Chart().Launch();
    ASSERT_TRUE(ChartArea().PendingExpedition());
    // Any other screen stands for a start that never reached its battle; beginning it has to drop
    // the pending route.
    app->BeginScreen("SomeOtherScreen");
    EXPECT_FALSE(ChartArea().PendingExpedition());
    // Uses the same mode as the expedition, so a route left behind would be picked up by this
    // match.
    app->BuildMatch(Core::Records::MatchMode::Challenge);
    EXPECT_EQ(app->Road().ActiveExpedition(), nullptr) << "the trial is played as a trial";
    EXPECT_NE(app->Road().Match(), nullptr);
}

TEST_F(StarChartFlowsTest, TheDayTurnsAtTheServersMidnightBeforeAStart) {
    ServerTimeIs("2026-03-01T23:59:58Z");
    ChartArea().OpenStarChart();
    ASSERT_EQ(ShownDate(), "2026-03-01");
    // Keeps the callbacks of the chart built for 1 March, as a player who left it open past
    // midnight would have them.
    const ChartContext old = *shown;
    ServerTimeIs("2026-03-02T00:00:01Z");
    // The start compares the route's day with the server's: three seconds on, 1 March has become 2
    // March, so the chart is rebuilt with a message and no battle begins.
    old.Launch();
    EXPECT_EQ(Screen(), ChartScreen);
    EXPECT_EQ(ShownDate(), "2026-03-02");
    EXPECT_EQ(shownTab, ChartTab::Today);
    EXPECT_EQ(shownPage, 0);
    EXPECT_EQ(MessageTitle(), "今日挑戰已更新");
    EXPECT_EQ(MessageText(), "先看看新的借用英雄，再選擇是否出戰。");
    EXPECT_FALSE(ChartArea().PendingExpedition());
    EXPECT_EQ(app->Road().Match(), nullptr);

    // The replay button of a summary shown before midnight does the same.
    ServerTimeIs("2026-03-02T22:00:00Z");
    ChartArea().OpenStarChart();
    ASSERT_NO_FATAL_FAILURE(Launch());
    // A lost battle is enough, because its summary offers the same replay button.
    ASSERT_NO_FATAL_FAILURE(End({.result = BattleOutcome::Lost}));
    ASSERT_NE(Result(), nullptr);
    ASSERT_EQ(Result()->PrimaryAction().Label(), "再戰一次");
    // The summary still belongs to 2 March, so its replay must notice the new day instead of
    // starting the old route again.
    ServerTimeIs("2026-03-03T00:00:05Z");
    RunPrimary();
    EXPECT_EQ(Screen(), ChartScreen);
    EXPECT_EQ(ShownDate(), "2026-03-03");
    EXPECT_EQ(MessageTitle(), "今日挑戰已更新");
    EXPECT_FALSE(ChartArea().PendingExpedition());
}

TEST_F(StarChartFlowsTest, AMissingLoanedHeroStopsTheStart) {
    ServerTimeIs("2026-03-02T12:00:00Z");
    ChartArea().OpenStarChart();
    const std::string hero = shown->Route->Heroes().back();
    // The host's own definitions (not a const object): the hero is taken away and put back.
    auto& units = const_cast<GameDefinitions&>(app->Definitions()).battleRoad.UnitsById;
    // A copy and not a reference, since the erase below would leave a reference dangling.
    const auto kept = units.at(hero);
    units.erase(hero);
    Chart().Launch();
    // Put back right after the start was refused, so closing the message builds the chart from
    // complete definitions.
    units[hero] = kept;
    EXPECT_EQ(MessageTitle(), "英雄資料未就緒");
    EXPECT_EQ(MessageText(), "請重新開啟星圖。");
    EXPECT_FALSE(ChartArea().PendingExpedition());
    const int32_t before = builds;
    Press("Close", "MessageModal");
    EXPECT_EQ(builds, before + 1) << "closing the message opens the chart";
    EXPECT_EQ(Screen(), ChartScreen);
}

TEST_F(StarChartFlowsTest, TheSummaryRecordsTheSealsAndPicksItsTip) {
    // Monday's goal: ten balls on the field.
    struct Case {
        const char* name;
        Finish finish;
        // Each day listed here is put into the journal with one seal before the battle.
        std::vector<std::string> earlierDays;
        std::string label;
        std::string tip;
        int32_t best;
    };
    const std::string monday = "2026-03-09";
    // A win gives one seal, keeping all lives another and meeting the goal a third: 1 + 1 + 1 = 3,
    // 1 + 0 + 1 = 2, 1 + 0 + 0 = 1. A loss or a surrender gives none, even with ten balls.
    const std::vector<Case> cases = {
        {"third day of the month",
         {.balls = 10},
         {"2026-03-02", "2026-03-03"},
         "本次 3 枚　最佳 3 / 3",
         "集滿三天，已獲得本月星環！",
         3},
        {"three seals", {.balls = 10}, {}, "本次 3 枚　最佳 3 / 3", "全程守住防線，額外目標達成！", 3},
        {"goal met, a life lost",
         {.keepLives = false, .balls = 10},
         {},
         "本次 2 枚　最佳 2 / 3",
         "下次試著不漏怪通關。",
         2},
        {"one seal", {.keepLives = false}, {}, "本次 1 枚　最佳 1 / 3", "加印目標　場上至少 10 顆球", 1},
        {"a loss", {.result = BattleOutcome::Lost, .balls = 10}, {}, "再試一次", "<route tip>", 0},
        {"a surrender", {.balls = 10, .surrendered = true}, {}, "再試一次", "<route tip>", 0},
    };
    ServerTimeIs(monday + "T08:00:00Z");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh journal, and with it the record of the saves already taken.
        Profile().Journal = {};
        Profile().ProcessedTransactionIds.clear();
        for (const std::string& day : c.earlierDays) Profile().Journal.Days.push_back({day, 1});
        ChartArea().OpenStarChart();
        ASSERT_NO_FATAL_FAILURE(Launch());
        const StarExpedition route = *app->Road().ActiveExpedition();
        ASSERT_EQ(route.Date(), monday);
        ASSERT_NO_FATAL_FAILURE(End(c.finish));

        ASSERT_NE(Result(), nullptr);
        const Screens::Battle::BattleResultModalContext& result = *Result();
        EXPECT_EQ(result.Reward().Label(), c.label);
        // The marker stands for the tip of the day's route, which is known only once the route has
        // been built.
        EXPECT_EQ(result.Reward().Value(), c.tip == "<route tip>" ? route.Tip() : c.tip);
        EXPECT_EQ(result.PrimaryAction().Label(), "再戰一次");
        EXPECT_EQ(result.SecondaryAction().Label(), "返回星圖");
        EXPECT_EQ(result.Stats().ProgressLabel(), "抵達波次");
        EXPECT_EQ(result.Mode(), Core::Records::MatchMode::Challenge);
        EXPECT_EQ(result.TrialStageLabel(), "每日挑戰　·　" + route.Title());
        // An expedition settles no trophies, so the summary must carry no settlement at all.
        EXPECT_EQ(result.TrophySettlement(), nullptr);
        EXPECT_EQ(Profile().Journal.Best(monday), c.best);
        // Only the first case has earlier days. Its two days and this Monday make three in March,
        // which wins the halo; the others have one day at most.
        const bool halo = !c.earlierDays.empty();
        EXPECT_EQ(Profile().Journal.Haloes, halo ? std::vector<std::string>{"2026-03"} : std::vector<std::string>{});
    }

    // Back to the chart from the last summary.
    Run(Result()->SecondaryAction().Invoke());
    EXPECT_EQ(Screen(), ChartScreen);
    EXPECT_EQ(shownTab, ChartTab::Today);
}

TEST_F(StarChartFlowsTest, AFailedSaveOffersASecondSaveThatMaySucceedLater) {
    ServerTimeIs("2026-03-09T08:00:00Z");
    ChartArea().OpenStarChart();
    ASSERT_NO_FATAL_FAILURE(Launch());
    // Discards the log while saving is made to fail, so expected failures don't clutter the test's
    // output.
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    // Comes after the launch and before the end, so entering the battle is undisturbed and the
    // failure meets the save of the seals.
    ASSERT_NO_FATAL_FAILURE(BreakSaves());
    ASSERT_NO_FATAL_FAILURE(End({.balls = 10}));
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(Result()->PrimaryAction().Label(), "重新儲存");
    EXPECT_EQ(Result()->Reward().Value(), "未能儲存，請按下方重新儲存。");
    // Three seals were earned in this battle, but the best stays at zero because nothing has been
    // stored.
    EXPECT_EQ(Result()->Reward().Label(), "本次 3 枚　最佳 0 / 3");
    // The journal in memory must not keep what the file didn't take, or the chart would show seals
    // that vanish on the next start.
    EXPECT_EQ(Profile().Journal.Best("2026-03-09"), 0);

    RunPrimary();
    Platform::Log::SetSink({});
    EXPECT_EQ(MessageTitle(), "儲存未完成");
    EXPECT_EQ(MessageText(), "請確認裝置儲存空間後再試。");
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), Screens::Battle::BattleRoadController::ScreenName) << "the result stays for another try";
    ASSERT_NE(app->Road().ResultContext(), nullptr);

    MendSaves();
    // The same button runs a third attempt at the same result, now with a free path: the three
    // seals are stored and the chart opens.
    RunPrimary();
    EXPECT_EQ(Profile().Journal.Best("2026-03-09"), 3);
    EXPECT_EQ(Screen(), ChartScreen);
}

TEST_F(StarChartFlowsTest, TheHaloStepRebuildsInPlaceTellsAFailureAndIgnoresALateAnswer) {
    ServerTimeIs("2026-03-09T08:00:00Z");
    Profile().Journal.Haloes = {"2026-02"};
    // Opened on page 1 so that staying on the page can be told from falling back to page 0.
    ChartArea().OpenChart(ChartTab::Today, 1);
    const ChartContext opened = *shown;
    const int32_t before = builds;
    // Equip takes an optional month, and an empty one would take the halo off; the explicit string
    // makes this a request to wear one.
    opened.Equip(std::string("2026-02"));
    EXPECT_EQ(Profile().Journal.EquippedHalo, "2026-02");
    EXPECT_EQ(builds, before + 1);
    EXPECT_EQ(shownTab, ChartTab::Today);
    EXPECT_EQ(shownPage, 1);

    // This month is not among the player's haloes, so it is refused and the one already worn
    // stays.
    Chart().Equip(std::string("2025-01"));
    EXPECT_EQ(MessageTitle(), "尚未套用星環");
    EXPECT_EQ(MessageText(), "星環尚未取得或無法儲存，請稍後再試。");
    EXPECT_EQ(Profile().Journal.EquippedHalo, "2026-02");
    Press("Close", "MessageModal");
    EXPECT_EQ(shownPage, 0) << "closing the message opens the first halo";

    const ChartContext last = *shown;
    app->ShowLobby();
    // The chart is gone by now, so this late request to take the halo off must change neither the
    // profile nor the screen.
    last.Equip(std::nullopt);
    EXPECT_EQ(Profile().Journal.EquippedHalo, "2026-02");
    EXPECT_EQ(Screen(), "LobbyScreen");
}

// Drawn at the reference size (frames saved when PELLORAN_TEST_FRAMES names a folder).
class StarChartDrawTest : public StarChartFlowsTest {
protected:
    Testing::AppBootOptions BootOptions() const override {
        return {.FolderPrefix = "pelloran-star-chart-draw",
                .DrawWidth = Testing::ReferenceWidth,
                .DrawHeight = Testing::ReferenceHeight};
    }
};

// Plays one battle and then builds its summary once per language, checking that no label on the
// card is cut off.
TEST_F(StarChartDrawTest, TheHaloSummaryReadsWholeInEveryLanguage) {
    ServerTimeIs("2026-03-09T08:00:00Z");
    ChartArea().OpenStarChart();
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(End({.balls = 10}));
    const std::string player = app->Road().ActiveMatchPlayerId();
    for (const std::string_view code : UI::GameLanguage::Codes) {
        const std::string language(code);
        SCOPED_TRACE(language);
        // Selected before the summary is built, so its labels are created and measured in this
        // language.
        UI::GameLanguage::Select(language);
        // The summary again over the same battle, each time the save that wins the month's halo.
        if (Platform::Canvas::Node* shownResult = app->Road().Screen()->FindDescendant("MatchResultOverlay", false))
            shownResult->DestroyImmediate();
        Profile().Journal = {};
        Profile().ProcessedTransactionIds.clear();
        // Two earlier days of March, so the Monday being recorded is the third and brings the
        // halo, the summary the test wants drawn.
        Profile().Journal.Days = {{"2026-03-02", 1}, {"2026-03-03", 2}};
        ChartArea().ShowExpeditionSummary(Core::Records::MatchOutcome::Victory, player);
        // Guards the test itself: without the halo a different tip would be measured.
        ASSERT_EQ(Profile().Journal.Haloes, std::vector<std::string>{"2026-03"});
        Frames(60); // the result's entrance plays out
        renderer->Render(scene->GetDrawList());
        std::vector<Platform::Canvas::Color32> pixels;
        ASSERT_TRUE(renderer->ReadPixels(*target, pixels));
        std::string error;
        // A false return with an empty error is not a failure, since frames are saved only on
        // request; only an error text fails the test.
        if (!Testing::SaveFrame("expedition-summary-" + language, Testing::ReferenceWidth, Testing::ReferenceHeight,
                                pixels, error)) {
            EXPECT_TRUE(error.empty()) << error;
        }
        Platform::Canvas::Node* card = app->Road().Screen()->FindDescendant("MatchResultCard", false);
        ASSERT_NE(card, nullptr);
        // Checks the card alone, so labels of the battle behind it don't count.
        const auto cut = Testing::LabelsNotShownWhole(*card, *textLayout);
        EXPECT_TRUE(cut.empty()) << Testing::Describe(cut);
    }
}

} // namespace
} // namespace Pelloran::Shell
