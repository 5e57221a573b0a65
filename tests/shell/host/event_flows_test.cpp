// The events list and the timed missions through the host: the lobby's two entries, the header and
// its back, the top-up page's way back, the wish banner's voyage and its way back, and one event's
// claim with its result, refused the second time and for an event that is not running, each closing
// onto the screen it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/backend/runtime/backend_service.h"
#include "core/liveops/live_ops_reward_service.h"
#include "core/online/live_ops_service.h"
#include "platform/base/time.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/lobby/lobby_page.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Core::Online::EventDefinition;
using Core::Online::LiveOpsEventType;
using Platform::Canvas::Node;

// The player's backend with running events the test sets in place of the catalogue's.
class RunningEvents final : public Core::Backend::IBackendService, public Core::Online::ILiveOpsService {
public:
    // The wrapped backend is kept by shared ownership, because authentication and battles are
    // still answered by references into it after this object takes its place in the runtime.
    explicit RunningEvents(std::shared_ptr<Core::Backend::IBackendService> inner) : inner_(std::move(inner)) {}
    // Answering itself here is what makes a caller that asks the backend for live ops read the
    // list in active.
    Core::Online::ILiveOpsService* LiveOps() override { return this; }
    Core::Accounts::IAuthenticationService& Authentication() override { return inner_->Authentication(); }
    Core::Backend::IBattleService& Battles() override { return inner_->Battles(); }
    // The local clock stands in for the server's. Event() counts its end time from the same clock,
    // so the two cannot drift apart.
    Platform::Time::TimePoint ServerUtcNow() const override { return Platform::Time::Now(); }
    std::vector<EventDefinition> FetchActiveEvents() const override { return active; }

    // Public so that a test can set it directly. Each fetch returns a copy of what it holds at
    // that moment.
    std::vector<EventDefinition> active;

private:
    std::shared_ptr<Core::Backend::IBackendService> inner_;
};

// Builds an event that differs from others only in id, type, reward table and missions. The end
// lies 240 hours, ten days, after the call, so it cannot run out during a test. A reward event can
// leave the missions empty.
EventDefinition Event(std::string id, LiveOpsEventType type, std::string table,
                      std::vector<std::string> missions = {}) {
    EventDefinition e;
    e.EventId = std::move(id);
    e.Title = "冬季港灣公告";
    e.Description = "冬季港灣開放中，出航前記得整理隊伍。";
    e.EndAtUtc = Platform::Time::FormatRoundTrip(Platform::Time::Now() + std::chrono::hours(240));
    e.EventType = type;
    e.RewardTableId = std::move(table);
    e.MissionIds = std::move(missions);
    return e;
}

// Runs each test on a freshly booted app whose backend is wrapped by RunningEvents, so the screens
// and the claims work from the two events set here and not from the catalogue.
class EventFlowsTest : public ModuleFlowSteps {
protected:
    EventController& Events() const { return PelloranAppTestAccess::Event(*app); }
    // The order matters: the runtime exists only after Boot, and the wrapper has to take the
    // present backend before runtime.backend is overwritten with the wrapper itself.
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-events"});
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
        PlayerRuntime& runtime = *app->Runtime();
        auto backend = std::make_shared<RunningEvents>(runtime.backend);
        // A plain pointer for the tests and the reward service. It stays valid because
        // runtime.backend shares ownership of the wrapper from the end of this method on.
        events = backend.get();
        // Both events pay from the same table. They differ in type, which decides the forms that
        // list them, and in the mission that holds back the second one's claim.
        events->active = {Event("winter-gold", LiveOpsEventType::Reward, "mission-newbie-merge"),
                          Event("winter-quests", LiveOpsEventType::Mission, "mission-newbie-merge", {"daily-battles"})};
        // The reward service is built anew around the wrapper, so that a claim is judged by the
        // same events the screens list. It gets raw pointers, so the services it is given must
        // outlive it.
        runtime.liveOpsRewardService = std::make_unique<Core::LiveOps::LiveOpsRewardService>(
            runtime.playerService.get(), events, runtime.rewardService.get(), runtime.missionService.get());
        runtime.backend = backend;
    }
    std::string Screen() const { return app->Screens().CurrentScreenName(); }
    // False means that the card is missing, that it has no Claim node, or that the button is there
    // but cannot be pressed. A Claim node must carry a Button, since that is not checked.
    bool ClaimOpen(std::string_view card) const {
        Node* scope = At(card);
        Node* claim = scope ? scope->FindDescendant("Claim", false) : nullptr;
        return claim && claim->GetComponent<Platform::Canvas::Button>()->Interactable();
    }

    RunningEvents* events = nullptr;
};

TEST_F(EventFlowsTest, TheLobbysEntriesOpenBothFormsAndTheirBackReturnsToTheLobby) {
    struct Case {
        const char* from;
        std::function<void()> open;
        const char* screen;
        const char* title;
        // Whether the reward event winter-gold is expected in this form. The mission event
        // winter-quests is expected in both.
        bool battle;
    };
    const Case cases[] = {
        {"the events entry", [this] { app->Lobby().HomeContext().OpenEvents(); }, "EventScreen", "限時活動", true},
        {"the timed missions entry", [this] { app->Lobby().HomeContext().OpenTimedMissions(); }, "TimedMissionScreen",
         "限時任務", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Each case starts from the lobby again, so the second entry is not opened from where the
        // first one ended.
        app->ShowLobby();
        Frames(2);
        c.open();
        Frames(2);
        EXPECT_EQ(Screen(), c.screen);
        // The two forms have different screen names but count as the same lobby page.
        EXPECT_EQ(app->State().activeLobbyPage, Screens::Lobby::LobbyPage::Events);
        // A lobby page keeps its header hidden under the lobby's own bar, with its title and back.
        Node* header = app->Screens().Screen()->FindChild("Header");
        ASSERT_NE(header, nullptr);
        EXPECT_FALSE(header->ActiveSelf());
        Node* title = header->FindChild("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<Platform::Canvas::Text>()->GetText(), c.title);
        ASSERT_NE(At("EventContent"), nullptr);
        EXPECT_EQ(At("Event_winter-gold") != nullptr, c.battle) << "only mission events in the timed form";
        EXPECT_NE(At("Event_winter-quests"), nullptr);
        // The harbor festival, the wish voyage and the fate exhibition have their banners in both forms.
        EXPECT_NE(At("WishEvent"), nullptr);
        EXPECT_NE(At("HarborEvent"), nullptr);
        EXPECT_NE(At("FateEvent"), nullptr);
        Node* back = header->FindChild("Back");
        ASSERT_NE(back, nullptr);
        // The header is inactive at this point, so the click is raised on the button itself.
        back->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
        Frames(20);
        EXPECT_EQ(Screen(), "LobbyScreen");
    }
}

TEST_F(EventFlowsTest, TheTopUpPageReturnsToTheFormItCameFrom) {
    for (const bool missionsOnly : {false, true}) {
        SCOPED_TRACE(missionsOnly);
        // The flag tells the top-up page which form to return to: false leads back to EventScreen,
        // true to TimedMissionScreen.
        PelloranAppTestAccess::Mission(*app).ShowRecharge(missionsOnly);
        Frames(2);
        Press("Back", MissionController::RechargeScreenName);
        EXPECT_EQ(Screen(), missionsOnly ? "TimedMissionScreen" : "EventScreen");
    }
}

TEST_F(EventFlowsTest, TheWishBannerOpensTheVoyageWhoseBackReturnsToTheFormItCameFrom) {
    for (const bool missionsOnly : {false, true}) {
        SCOPED_TRACE(missionsOnly);
        const char* form = missionsOnly ? "TimedMissionScreen" : "EventScreen";
        if (missionsOnly)
            Events().ShowTimedMissions();
        else
            Events().ShowEvents();
        Frames(2);
        // The banner of the screen shown, not of one still leaving.
        Node* banner = app->Screens().Screen()->FindDescendant("WishEvent", false);
        ASSERT_NE(banner, nullptr);
        Node* open = banner->FindDescendant("OpenVoyage", false);
        ASSERT_NE(open, nullptr);
        open->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
        Frames(20);
        // Stops here if the voyage did not open, because the next lookups search the shown screen
        // for the voyage's own nodes.
        ASSERT_EQ(Screen(), "WishVoyageScreen");
        ASSERT_NE(app->Screens().Screen()->FindDescendant("WishHarbour", false), nullptr) << "the voyage's home page";
        Press("WishBack", "WishVoyageScreen");
        EXPECT_EQ(Screen(), form);
    }
}

TEST_F(EventFlowsTest, AClaimShowsItsReceiptOnceAndReturnsToTheRebuiltScreen) {
    // The balance before the claim. The later checks compare against it, so they do not depend on
    // what a new profile starts with.
    const int32_t gold = Profile().Currencies.Gold;
    Events().ShowEvents();
    Frames(2);
    ASSERT_TRUE(ClaimOpen("Event_winter-gold"));
    EXPECT_FALSE(ClaimOpen("Event_winter-quests")) << "its missions are not done";
    Press("Claim", "Event_winter-gold");
    EXPECT_EQ(TextIn("MessageModal", "Title"), "領取成功");
    // The expected items are read from the reward table, so this line follows a change to the
    // table. The 2000 gold below is written out and must be changed by hand with it.
    EXPECT_EQ(Items(), Words(app->Runtime()->rewardService->FindTable("mission-newbie-merge")->Rewards));
    EXPECT_EQ(Profile().Currencies.Gold, gold + 2000);
    // The claim is remembered in the profile under the event's id followed by ":main".
    EXPECT_NE(std::find(Profile().ClaimedEventRewards.begin(), Profile().ClaimedEventRewards.end(), "winter-gold:main"),
              Profile().ClaimedEventRewards.end());
    Press("Close", "MessageModal");
    EXPECT_EQ(Screen(), "EventScreen");
    EXPECT_EQ(TextIn("Event_winter-gold", "Label"), "已領取");
    EXPECT_FALSE(ClaimOpen("Event_winter-gold"));

    // What the screen no longer offers is still refused by the service, each under the failure title.
    const struct {
        // Each row names an event to claim without its button: one already claimed, one with an
        // open mission, and "autumn", an id absent from the active list.
        const char* name;
        const char* id;
        bool timed;
        const char* screen;
    } refusals[] = {{"a second claim", "winter-gold", false, "EventScreen"},
                    {"missions not done", "winter-quests", true, "TimedMissionScreen"},
                    {"an event that ended", "autumn", false, "EventScreen"}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        // The callback decides which screen appears once the dialog closes. It takes timed by
        // value, so it does not refer back to the loop's row when it runs later.
        Events().ClaimEvent(r.id, [this, timed = r.timed] {
            if (timed)
                Events().ShowTimedMissions();
            else
                Events().ShowEvents();
        });
        Frames(2);
        EXPECT_EQ(TextIn("MessageModal", "Title"), "無法領取");
        EXPECT_NE(TextIn("MessageModal", "Message"), "");
        EXPECT_TRUE(Items().empty());
        Press("Close", "MessageModal");
        EXPECT_EQ(Screen(), r.screen);
    }
    // Three refusals later the balance is still one grant above the start, so none of them paid
    // anything.
    EXPECT_EQ(Profile().Currencies.Gold, gold + 2000);
}

} // namespace
} // namespace Pelloran::Shell
