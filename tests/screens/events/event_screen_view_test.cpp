// The events list built from fixed events: which cards it lists in each form, the event cards' height,
// mission lines, reward line and claim button, the empty and unavailable states, the presses, and the
// live countdown on a card.
#include "screens/events/event_screen_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/liveops/live_ops_reward_service.h"
#include "core/rewards/recharge_campaign.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/screens/events/event_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/star_festival_motion.h"

namespace Pelloran::Screens::Events {
namespace {

namespace Ui = Platform::Canvas;
using namespace Testing;
using namespace std::chrono_literals;
using Core::Missions::GameEventType;

// Holds one built screen at a time on a headless canvas. A test sets up services, calls Build, and
// then reads or presses the cards by name through Card and ButtonOf.
class EventScreenTest : public ::testing::Test {
protected:
    // The previous screen is destroyed first, so references to its cards and buttons end with the
    // next Build. A null context is passed on as it is, since the view has to cope with one.
    Ui::Node& Build(const EventScreenContext* context) {
        if (screen) screen->DestroyImmediate();
        screen = &canvas.root.CreateChild("EventContent");
        screen->Transform().Stretch();
        EventScreenView::Build(*screen, context);
        return *screen;
    }
    // Lets a test pass a temporary such as services.Context(), which lives until the calling
    // statement ends; the pointer form stays for the null case.
    Ui::Node& Build(const EventScreenContext& context) { return Build(&context); }
    // Searches the current screen, so Build must have run. EXPECT is used because gtest's ASSERT
    // macros need a function that returns void.
    Ui::Node& Card(std::string_view id) {
        Ui::Node* card = screen->FindDescendant(id, false);
        EXPECT_NE(card, nullptr) << id;
        return *card;
    }
    // The search starts at the card because button names repeat: each event card has its own
    // Claim.
    static Ui::Button& ButtonOf(const Ui::Node& card, std::string_view name) {
        Ui::Node* node = card.FindDescendant(name, false);
        EXPECT_NE(node, nullptr) << name;
        return *node->GetComponent<Ui::Button>();
    }
    // The clock moves before the frame runs, so the frame already sees the new time. Frames(20s,
    // 2) ends 40 seconds later than it began.
    void Frames(std::chrono::seconds step, int count) {
        for (int i = 0; i < count; ++i) {
            services.now += step;
            canvas.engine.Frame(static_cast<float>(step.count()));
        }
    }

    Pelloran::Testing::HeadlessCanvas canvas;
    EventServices services;
    // Owned by the canvas's root, not by this pointer; null until the first Build.
    Ui::Node* screen = nullptr;
};

// A banner can be built on a bare scene, without services or a context. The suite is named
// EventScreen because gtest does not allow TEST and TEST_F to share one suite name.
TEST(EventScreen, ABannerIsACardOfItsId) {
    Platform::Engine engine;
    Platform::Canvas::Scene scene(engine);
    Platform::Canvas::Node& root = scene.CreateRoot("Canvas");
    EXPECT_EQ(EventScreenView::Banner(root, "WishEvent", 377, "WishFlight", 0).Name(), "WishEvent");
}

TEST_F(EventScreenTest, EachFormListsItsBannersAndEvents) {
    services.liveOps.Active = {Event("winter-battle", LiveOpsEventType::Battle),
                               Event("winter-quests", LiveOpsEventType::Mission, {"weekly-battles"}),
                               Event("winter-season", LiveOpsEventType::Season)};
    // The end is exclusive: at this very moment the recharge banner is already gone.
    const auto recharge = Core::Rewards::RechargeCampaign::End;
    const struct {
        const char* name;
        bool missionsOnly;
        bool liveOps;
        std::optional<Time::TimePoint> at;
        std::vector<std::string> cards;
    } cases[] = {
        {"the events form",
         false,
         true,
         std::nullopt,
         {"WishEvent", "FateEvent", "RechargeEvent", "Event_winter-battle", "Event_winter-quests",
          "Event_winter-season"}},
        {"the timed missions keep the banners and only mission events",
         true,
         true,
         std::nullopt,
         {"WishEvent", "FateEvent", "RechargeEvent", "Event_winter-quests"}},
        {"without a live-ops service the banners still show",
         false,
         false,
         std::nullopt,
         {"WishEvent", "FateEvent", "RechargeEvent"}},
        {"the recharge banner closes with its window",
         false,
         true,
         recharge,
         {"WishEvent", "FateEvent", "Event_winter-battle", "Event_winter-quests", "Event_winter-season"}},
        {"and is not open before it",
         false,
         true,
         Core::Rewards::RechargeCampaign::Start - 1s,
         {"WishEvent", "FateEvent", "Event_winter-battle", "Event_winter-quests", "Event_winter-season"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases without a time of their own go back to Noon, so the time of the case before does
        // not carry over.
        services.now = c.at.value_or(Noon);
        EventScreenContext context = services.Context(c.missionsOnly);
        if (!c.liveOps) context.LiveOps = nullptr;
        // The whole list is compared, order included: banners come first, then the events as they
        // stand in Active.
        EXPECT_EQ(Cards(Build(context)), c.cards);
        // One card is enough to keep the state panel away, even without a live-ops service.
        EXPECT_EQ(screen->FindDescendant("StatePanel", false), nullptr);
    }
}

TEST_F(EventScreenTest, WithNothingToListItShowsWhy) {
    const std::string unavailable = "活動資料無法取得";
    const struct {
        const char* name;
        bool context;
        bool liveOps;
        bool missionsOnly;
        std::string title;
        std::string detail;
    } cases[] = {
        {"no context", false, false, false, unavailable, "目前無法取得活動，請稍後再來看看。"},
        {"no service and no banners", true, false, false, unavailable, "目前無法取得活動，請稍後再來看看。"},
        {"no running events", true, true, false, "目前沒有進行中的活動", ""},
        {"no timed missions", true, true, true, "目前沒有限時任務", ""},
    };
    // A battle event is running, which the timed missions do not list.
    services.liveOps.Active = {Event("winter-battle", LiveOpsEventType::Battle)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventScreenContext context = services.Context(c.missionsOnly);
        // The banners show even without a service, so their three actions are taken out to leave
        // the list with nothing in it.
        context.OpenVoyage = context.OpenExhibition = context.OpenRecharge = nullptr;
        if (!c.liveOps) context.LiveOps = nullptr;
        if (c.liveOps && !c.missionsOnly) services.liveOps.Active.clear();
        // The first case hands over a null pointer and must end in the same message as a context
        // without a service.
        Ui::Node& built = Build(c.context ? &context : nullptr);
        const Ui::Node* state = built.FindDescendant("StatePanel", false);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(Shown(*state, "Title"), c.title);
        EXPECT_EQ(Shown(*state, "Detail"), c.detail);
        // Trying again is not offered here, so the panel must come without the button that State
        // adds for an action.
        EXPECT_EQ(state->FindDescendant("Retry", false), nullptr);
        // The panel stands in place of the list; an empty scroll view must not be left behind it.
        EXPECT_EQ(built.FindDescendant("EventScrollViewport", false), nullptr);
    }
}

TEST_F(EventScreenTest, AnEventCardShowsItsMissionsRewardAndClaim) {
    // Two of the three missions done: the battles and the merges, not the summons.
    services.Publish(GameEventType::BattleCompleted, 3);
    // Twelve merges go past the target of ten, and the card must show 10/10, not 12/10.
    services.Publish(GameEventType::UnitMerged, 12);
    // Two of five leaves this mission open, which is what holds back the claim in the
    // three-mission case.
    services.Publish(GameEventType::UnitSummoned, 2);
    const std::string reward = "活動獎勵：800 金幣 · 30 鑽石";
    const std::string time = "剩餘 2 天 02 小時";
    struct Case {
        const char* name;
        EventDefinition event;
        // The card grows by 51 for each mission line: 530 without missions, 632 with two and 683
        // with three. A mission that the catalogue lacks still takes a line.
        float height;
        std::string type;
        std::string detail;
        std::string caption;
        // Whether the claim takes a press. It needs each mission done, a known reward table and no
        // earlier claim; a mission that the catalogue lacks counts as not done.
        bool interactable;
        // Whether the button is gold. This is apart from interactable: with no reward table the
        // button is gold and keeps its claim caption, yet takes no press.
        bool main;
        // Has a default so that the one case with an earlier claim is the one that spells it out.
        bool claimed = false;
    };
    // Detail is made of paragraphs split by blank lines: the description with its mission lines,
    // the time left, then the reward. The last case casts 9 to an event type the game has no name
    // for, which must fall back to a general label and still be claimable.
    const Case cases[] = {
        {"a battle event is ready at once", Event("b", LiveOpsEventType::Battle), 530, "戰鬥",
         "擊退星潮，領取冬季獎勵。\n\n" + time + "\n\n" + reward, "領取活動獎勵", true, true},
        {"three missions, one short",
         Event("m", LiveOpsEventType::Mission, {"weekly-battles", "weekly-merge", "weekly-summon"}), 683, "任務",
         "擊退星潮，領取冬季獎勵。\n完成 3 場戰鬥　3/3\n合成 10 次英雄　10/10\n召喚 5 次英雄　2/5\n\n" + time + "\n\n" +
             reward,
         "尚未完成", false, false},
        {"missions all done", Event("d", LiveOpsEventType::Mission, {"weekly-battles", "weekly-merge"}), 632, "任務",
         "擊退星潮，領取冬季獎勵。\n完成 3 場戰鬥　3/3\n合成 10 次英雄　10/10\n\n" + time + "\n\n" + reward,
         "領取活動獎勵", true, true},
        {"a mission the catalogue lacks", Event("u", LiveOpsEventType::Mission, {"weekly-battles", "retired"}), 632,
         "任務", "擊退星潮，領取冬季獎勵。\n完成 3 場戰鬥　3/3\n任務資料待更新\n\n" + time + "\n\n" + reward,
         "尚未完成", false, false},
        {"already claimed", Event("c", LiveOpsEventType::Reward), 530, "獎勵",
         "擊退星潮，領取冬季獎勵。\n\n" + time + "\n\n" + reward, "已領取", false, false, true},
        {"no reward table", Event("t", LiveOpsEventType::Announcement, {}, "missing"), 530, "公告",
         "擊退星潮，領取冬季獎勵。\n\n" + time + "\n\n獎勵準備中", "領取活動獎勵", false, true},
        {"a type the game does not know", Event("x", static_cast<LiveOpsEventType>(9)), 530, "活動",
         "擊退星潮，領取冬季獎勵。\n\n" + time + "\n\n" + reward, "領取活動獎勵", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.liveOps.Active = {c.event};
        // The profile is shared by the cases, so an earlier claim is wiped before the next card is
        // built.
        services.players.Profile().ClaimedEventRewards.clear();
        // The profile stores a key made from the event id, so the test asks the service for it and
        // does not write the format out again.
        if (c.claimed)
            services.players.Profile().ClaimedEventRewards = {
                Core::LiveOps::LiveOpsRewardService::ClaimKey(c.event.EventId)};
        const EventScreenContext context = services.Context();
        Build(context);
        Ui::Node& card = Card("Event_" + c.event.EventId);
        EXPECT_EQ(card.GetComponent<Ui::LayoutElement>()->PreferredHeight(), c.height);
        EXPECT_EQ(Shown(card, "Title"), "冬季星潮");
        EXPECT_EQ(Shown(card, "Type"), c.type);
        EXPECT_EQ(Shown(card, "Detail"), c.detail);
        Ui::Button& claim = ButtonOf(card, "Claim");
        EXPECT_EQ(Shown(claim.GetNode(), "Label"), c.caption);
        EXPECT_EQ(claim.Interactable(), c.interactable);
        // Both sides are booleans: the plate must be gold exactly when main is set.
        EXPECT_EQ(claim.GetNode().GetComponent<Ui::Image>()->GetColor() == UI::OrluneUi::Gold(), c.main);
    }
}

// Each type of event picks its own illustration, Battle the rift and Season the ledger, while the
// banners bring a fixed one.
TEST_F(EventScreenTest, ArtAndFloorFollowTheEventType) {
    services.liveOps.Active = {Event("b", LiveOpsEventType::Battle), Event("s", LiveOpsEventType::Season)};
    Build(services.Context());
    const struct {
        const char* card;
        const char* light;
        // The picture's lower edge as a share of the card's height. On a battle card 530 high,
        // 0.469 is about 249 units up, so the picture keeps to the upper part; on the banners it
        // reaches almost to the foot.
        float bottom;
    } cases[] = {{"Event_b", "WishRift", 0.469f},
                 {"Event_s", "WishLedger", 0.469f},
                 {"WishEvent", "WishFlight", 0.038f},
                 {"FateEvent", "FateArena", 0.038f},
                 {"RechargeEvent", "WishMarket", 0.038f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        const Ui::Node* art = Card(c.card).FindChild("StoryArt");
        ASSERT_NE(art, nullptr);
        EXPECT_NEAR(art->Transform().AnchorMin().y, c.bottom, 1e-4f);
        // The painted light carries the name of its illustration, which is how the test tells the
        // pictures apart without drawing them.
        const auto* light = art->FindChild("PaintedLight")->GetComponent<UI::StarFestivalMotion>();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->Illustration(), c.light);
    }
}

// The voyage and exhibition banners answer to two controls each, a button and an object in the
// picture, and both must lead to the same action.
TEST_F(EventScreenTest, PressesReachTheirActions) {
    services.liveOps.Active = {Event("winter-battle", LiveOpsEventType::Battle)};
    Build(services.Context());
    const struct {
        const char* card;
        const char* control;
        const char* opened;
    } cases[] = {{"WishEvent", "OpenVoyage", "voyage"},
                 {"WishEvent", "WingedCompass", "voyage"},
                 {"FateEvent", "OpenExhibition", "exhibition"},
                 {"FateEvent", "ArenaPortal", "exhibition"},
                 {"RechargeEvent", "OpenRecharge", "recharge"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // Cleared before the press, so the comparison with a list of one entry also catches an
        // action that runs twice.
        services.opened.clear();
        ButtonOf(Card(c.card), c.control).Press();
        EXPECT_EQ(services.opened, std::vector<std::string>{c.opened});
    }
    // The action gets the bare event id, without the "Event_" that the card's name puts before it.
    ButtonOf(Card("Event_winter-battle"), "Claim").Press();
    EXPECT_EQ(services.claims, std::vector<std::string>{"winter-battle"});

    // Without a claim action the ready card's button takes no press.
    EventScreenContext bare = services.Context();
    // The event itself is ready, with no missions and a known reward, so the missing action is
    // what turns the button off.
    bare.Claim = nullptr;
    Build(bare);
    EXPECT_FALSE(ButtonOf(Card("Event_winter-battle"), "Claim").Interactable());
}

// The shared context leaves the harbor action out, so this card shows up when a test sets it, and
// then stands ahead of the other banners.
TEST_F(EventScreenTest, TheHarborCardComesWithItsAction) {
    EventScreenContext context = services.Context();
    int painted = 0, opened = 0;
    // Both callbacks hold local counters by reference; these live to the end of the test, past the
    // last press.
    context.OpenHarbor = [&opened] { ++opened; };
    context.PaintHarbor = [&painted](Ui::Node&) { ++painted; };
    Build(context);
    EXPECT_EQ(Cards(*screen).front(), "HarborEvent");
    Ui::Node& card = Card("HarborEvent");
    EXPECT_EQ(card.GetComponent<Ui::LayoutElement>()->PreferredHeight(), 351);
    EXPECT_EQ(Shown(card, "Title"), "星港遠征");
    // The painting is asked for once, while the screen is being built and before a press.
    EXPECT_EQ(painted, 1);
    ButtonOf(card, "OpenHarbor").Press();
    ButtonOf(card, "TakeFlight").Press();
    // The button and the flight control each add one, so neither is dead and neither fires twice.
    EXPECT_EQ(opened, 2);
}

// One card ends soon and the other has an end that cannot be read, so the same frames show that a
// countdown closes its own card and leaves its neighbour open.
TEST_F(EventScreenTest, TheCardCountsDownAndClosesItsClaimAtTheEnd) {
    EventDefinition soon = Event("soon", LiveOpsEventType::Battle);
    // Part of a minute counts as a whole one: 30 seconds left reads as 0 hours 1 minute, not 0
    // minutes.
    soon.EndAtUtc = Time::FormatRoundTrip(Noon + 30s);
    EventDefinition blank = Event("blank", LiveOpsEventType::Battle);
    // Not a date the parser takes. The card then leaves the time paragraph out, and its claim does
    // not close.
    blank.EndAtUtc = "next week";
    services.liveOps.Active = {soon, blank};
    Build(services.Context());
    const std::string reward = "活動獎勵：800 金幣 · 30 鑽石";
    Ui::Node& ending = Card("Event_soon");
    Ui::Node& open = Card("Event_blank");
    EXPECT_EQ(Shown(ending, "Detail"), "擊退星潮，領取冬季獎勵。\n\n剩餘 0 小時 1 分鐘\n\n" + reward);
    EXPECT_EQ(Shown(open, "Detail"), "擊退星潮，領取冬季獎勵。\n\n" + reward);
    // Two steps of 20 seconds reach Noon + 40s, ten seconds past the end. The screen is not built
    // again: the frames alone must update the text and the button.
    Frames(20s, 2);
    EXPECT_EQ(Shown(ending, "Detail"), "擊退星潮，領取冬季獎勵。\n\n活動已結束\n\n" + reward);
    EXPECT_FALSE(ButtonOf(ending, "Claim").Interactable());
    // The unreadable end must not be taken for one that has passed.
    EXPECT_TRUE(ButtonOf(open, "Claim").Interactable());
    EXPECT_EQ(Shown(open, "Detail"), "擊退星潮，領取冬季獎勵。\n\n" + reward);
}

TEST_F(EventScreenTest, TheRechargeBannerCountsDownToTheCampaignsEnd) {
    // Set before Build, as the banner is listed by the time at which the screen is built. 90
    // minutes before the end it is still open and reads 1 hour 30 minutes.
    services.now = Core::Rewards::RechargeCampaign::End - 90min;
    Build(services.Context());
    EXPECT_EQ(Shown(Card("RechargeEvent"), "Detail"), "累積儲值鑽石，解鎖五階獎勵\n剩餘 1 小時 30 分鐘");
}

} // namespace
} // namespace Pelloran::Screens::Events
