// The co-op player's requests driven headless: the notice strip's precedence, the command sheet's
// votes and rule texts, the support emblems and their refusals, the intermission panel, the emote
// gems and the result breakdown.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/maps/battle_lane_routes.h"
#include "core/match/coop_team.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "screens/battle/enemies/twin_art.h"
#include "tests/core/combat/combat_runtime_test_access.h"
#include "tests/screens/battle/coop/coop_hud_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Match::CoopTeam;
using Platform::Color;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Side = CoopTeam::Side;

// Expected texts, compared whole with their line break. TeamRules is the sheet's support page and
// BurstRules the twin strike page. RestRules and ReturnRules take their place while that vote
// waits for its second tap.
constexpr const char* TeamRules = "馳援跨路攻擊 8 秒，護心 6 秒內擋一次突破\n雙方 6 秒內合成升星，可打斷首領施法";
constexpr const char* RestRules = "雙方同意後暫停 90 秒，任一方都能繼續\n每隔 10 波可再休息一次";
constexpr const char* ReturnRules = "雙方同意後立即結算，保留進度與獎勵\n本局結束，無法接續這盤";
constexpr const char* BurstRules =
    "擊殺、升星與支援可充能，雙方各集滿 10 格\n一起合擊可破招、緩速，並跨路增傷 35% 持續 6 秒";

// Works with two clocks: Now() is match time, which the team's windows are measured in, while real
// is the HUD's own clock, which times the info line.
class CoopOrders : public CoopTesting::CoopHudRequests {
protected:
    CoopTeam& Team() { return *session->Team(); }
    float Now() const { return session->ElapsedSeconds(); }
    Node* Find(std::string_view path) const { return screenNode->Find(path); }
    // A missing node or label gives a marker text, so a wrong path shows up as a readable mismatch
    // and not as a crash. Hidden labels are read like shown ones.
    std::string TextAt(std::string_view path) const {
        Node* node = Find(path);
        Text* text = node ? node->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<missing>";
    }
    // Looks at the whole chain of parents, so a label on a hidden page counts as not shown even
    // when its own switch is on.
    bool Shown(std::string_view path) const {
        Node* node = Find(path);
        return node && node->ActiveInHierarchy();
    }
    bool SheetOpen() const { return Access::CommandPanel(*hud)->ActiveSelf(); }
    // Both sides back to no votes, signals, windows or absence; the info line over.
    void Quiet() {
        // Writes straight into the team's state and moves no match time. The HUD keeps its old
        // texts until the next Refresh.
        for (Side* side : {&Team().A(), &Team().B()}) {
            side->RestUntil = side->VoteUntil = side->FastUntil = side->LiftUntil = side->HorizonUntil = 0.0f;
            side->SignalUntil = side->MergeUntil = side->AidUntil = side->CoverUntil = 0.0f;
            side->Signal.clear();
            side->Away = side->Relieving = false;
            side->Ready = true;
        }
        // The info line ends on the HUD's clock, not with the team's windows, so that clock is
        // moved just past its duration.
        real += Access::InfoSeconds + 0.1;
    }
};

TEST_F(CoopOrders, BindingBuildsTheControlsInOrderAndHidden) {
    const char* order[] = {"CoopThreads", "CoopDispatch",     "CoopAssist",      "CoopGuard",
                           "CoopOrders",  "CoopCommandSheet", "CoopIntermission"};
    // Starts at -1 so that the first control may have index 0; each later one must then stand
    // behind the one before.
    int previous = -1;
    for (const char* name : order) {
        Node* node = screenNode->FindChild(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_GT(node->SiblingIndex(), previous) << name;
        previous = node->SiblingIndex();
    }
    for (const char* name : {"CoopCommandSheet", "CoopIntermission"}) {
        EXPECT_FALSE(screenNode->FindChild(name)->ActiveSelf()) << name;
        auto* canvas = screenNode->FindChild(name)->GetComponent<Platform::Canvas::Canvas>();
        ASSERT_NE(canvas, nullptr) << name;
        EXPECT_TRUE(canvas->OverrideSorting()) << name;
    }
    EXPECT_FALSE(arenaNode->Find("NearSpiritMount/NearSpirit")->ActiveSelf());
    EXPECT_FALSE(arenaNode->Find("FarSpiritMount/FarSpirit")->ActiveSelf());
    EXPECT_EQ(TextAt("CoopAssist/Caption"), "馳援");
    EXPECT_EQ(TextAt("CoopGuard/Caption"), "護心");
    EXPECT_EQ(TextAt("CoopOrders/Caption"), "協作");

    struct Widget {
        const char* path;
        const char* text;
    };
    const Widget widgets[] = {{"ToggleRules/Label", "合擊"},    {"Title", "雙星協作"},
                              {"Close/Text", "收起"},           {"Ping_focus/Label", "集火"},
                              {"Ping_help/Label", "需要支援"},  {"Ping_merge/Label", "準備合成"},
                              {"Ping_thanks/Label", "感謝"},    {"CoopRest/Label", "中場休息"},
                              {"CoopVoyage/Label", "無盡遠航"}, {"CoopReturn/Label", "協議收隊"}};
    // The sheet is still hidden here; the labels must already be written when the controls are
    // built.
    for (const Widget& p : widgets) {
        EXPECT_EQ(TextAt(std::string("CoopCommandSheet/Orders/") + p.path), p.text) << p.path;
    }
    EXPECT_EQ(TextAt("CoopIntermission/Folio/Hint"), "戰況已暫停，任一方都可繼續");
    EXPECT_EQ(TextAt("CoopIntermission/Folio/Resume/Label"), "繼續守護");
    for (const char* emote : {"joy", "love", "cheer", "wow", "cry", "bravo"})
        EXPECT_NE(Find(std::string("CoopCommandSheet/Orders/Signal_") + emote + "/OrbMount/Orb"), nullptr) << emote;

    // The first seconds carry the merge hint; before round 6 the voyage button names the fifth wave.
    hud->Refresh(session.get());
    EXPECT_TRUE(Access::Notice(*hud)->ActiveSelf());
    EXPECT_EQ(Access::NoticeText(*hud)->GetText(), "雙方 6 秒內合成升星，打斷首領施法");
    // No refresh follows before the checks, so opening the sheet has to fill in its own texts.
    Access::OpenOrders(*hud);
    EXPECT_TRUE(SheetOpen());
    EXPECT_EQ(Access::VentureText(*hud)->GetText(), "遠航 · 第 5 波");
    EXPECT_EQ(Access::PanelInfo(*hud)->GetText(), TeamRules);
    EXPECT_EQ(Access::StarInfo(*hud), "雙星合擊　我方 0/10　夥伴 0/10");
}

TEST_F(CoopOrders, TheNoticeStripTellsTheMostUrgentThingFirst) {
    // By 8 s the merge hint of the first seconds is over. The first row, which expects a hidden
    // strip, depends on that.
    TickTo(8.0f);
    // Each row sets up a quiet team and names the strip's text and colour. answer tells whether
    // the orders button changes from its usual caption to the one for replying; colour is not
    // looked at in rows without text.
    struct Case {
        const char* what;
        std::function<void(CoopTeam&, float)> set;
        const char* text; // none: the strip is hidden
        Color colour;
        bool answer;
    };
    const Color Gold = Access::Gold, Mint = Access::Mint, Ice = Access::Ice;
    const Case cases[] = {
        {"nothing going on", [](CoopTeam&, float) {}, nullptr, Gold, false},
        {"partner asks for help",
         [](CoopTeam& t, float now) {
             t.B().Signal = "help";
             t.B().SignalUntil = now + 3.0f;
         },
         "夥伴　·　需要支援", Ice, false},
        {"partner emote",
         [](CoopTeam& t, float now) {
             // The same fields as a ping, but an emote belongs to the gem and must leave the strip
             // hidden.
             t.B().Signal = "cry";
             t.B().SignalUntil = now + 3.0f;
         },
         nullptr, Gold, false},
        {"own thanks",
         [](CoopTeam& t, float now) {
             t.A().Signal = "thanks";
             t.A().SignalUntil = now + 3.0f;
         },
         "我方　·　感謝", Mint, false},
        {"partner rest over a ping",
         [](CoopTeam& t, float now) {
             // Both the vote and the ping are open, so the row tests which comes first and not
             // just the wording.
             t.B().RestUntil = now + 12.0f;
             t.B().Signal = "help";
             t.B().SignalUntil = now + 3.0f;
         },
         "夥伴想休息　·　點此回應", Gold, true},
        {"partner return over rest", [](CoopTeam& t, float now) { t.B().RestUntil = t.B().VoteUntil = now + 12.0f; },
         "夥伴想收隊　·　點此回應", Gold, true},
        {"partner voyage", [](CoopTeam& t, float now) { t.B().HorizonUntil = now + 11.5f; },
         "夥伴邀請遠航　·　點此回應 12 秒", Gold, true},
        {"partner twin strike over voyage",
         [](CoopTeam& t, float now) {
             // Countdowns round up: 4.2 s reads 5, and in the row before 11.5 s reads 12. A
             // running window thus does not show 0.
             t.B().LiftUntil = now + 4.2f;
             t.B().HorizonUntil = now + 11.5f;
         },
         "合擊邀請　·　點雙星回應 5 秒", Mint, false},
        {"own rest", [](CoopTeam& t, float now) { t.A().RestUntil = now + 12.0f; }, "已提議　·　等候夥伴同意", Gold,
         false},
        {"partner speed over own rest", [](CoopTeam& t, float now) { t.A().RestUntil = t.B().FastUntil = now + 12.0f; },
         "夥伴提議倍速　·　請按右上角", Gold, false},
        {"partner relieved",
         [](CoopTeam& t, float now) {
             // Relieving is set together with Away. With Away alone, as in the next row, the strip
             // says that the partner is awaited and shows no countdown.
             t.B().Relieving = t.B().Away = true;
             t.B().CoverUntil = now + 39.5f;
         },
         "夥伴斷線　·　代守剩 40 秒", Ice, false},
        {"partner away", [](CoopTeam& t, float) { t.B().Away = true; }, "夥伴斷線　·　等待重連", Gold, false},
        {"partner merged", [](CoopTeam& t, float now) { t.B().MergeUntil = now + 2.5f; }, "跟上合成　3 秒", Ice, false},
        {"own merge", [](CoopTeam& t, float now) { t.A().MergeUntil = now + 2.5f; }, "等候夥伴合成　3 秒", Gold, false},
        {"partner assists", [](CoopTeam& t, float now) { t.B().AidUntil = now + 7.2f; }, "夥伴馳援中　8 秒", Ice,
         false},
        {"own assist", [](CoopTeam& t, float now) { t.A().AidUntil = now + 5.0f; }, "正在馳援夥伴", Gold, false},
    };
    for (const Case& c : cases) {
        // Clears what the row before left open; otherwise an older, more urgent window would hide
        // the one being tested.
        Quiet();
        c.set(Team(), Now());
        hud->Refresh(session.get());
        EXPECT_EQ(Access::Notice(*hud)->ActiveSelf(), c.text != nullptr) << c.what;
        if (c.text) {
            EXPECT_EQ(Access::NoticeText(*hud)->GetText(), c.text) << c.what;
            EXPECT_EQ(Access::NoticeText(*hud)->GetColor(), c.colour) << c.what;
        }
        // Checked for the hidden strip as well, since the button stays on screen and must fall
        // back to its usual caption.
        EXPECT_EQ(Access::OpenText(*hud)->GetText(), c.answer ? "回應" : "協作") << c.what;
    }

    // The info line outranks every row.
    Quiet();
    // An open partner vote is a row that would turn the button into a reply. With the info line
    // over it, the button must keep its usual caption.
    Team().B().RestUntil = Now() + 12.0f;
    Access::Info(*hud, "請稍候再試");
    hud->Refresh(session.get());
    EXPECT_EQ(Access::NoticeText(*hud)->GetText(), "請稍候再試");
    EXPECT_EQ(Access::NoticeText(*hud)->GetColor(), Access::Gold);
    EXPECT_EQ(Access::OpenText(*hud)->GetText(), "協作");
}

TEST_F(CoopOrders, PingsAndEmotesLeaveFromTheSheetAndShowWhereTheyBelong) {
    Access::OpenOrders(*hud);
    ASSERT_TRUE(Tap("CoopCommandSheet/Orders/Ping_help"));
    ASSERT_EQ(Access::Sent(*hud).size(), 1u);
    EXPECT_EQ(Access::Sent(*hud).back(), "help");
    // Sending a ping closes the sheet by itself, without the close button.
    EXPECT_FALSE(SheetOpen());
    // The HUD has sent the command, but the team's signal changes when the authority ticks; zero
    // length is enough for that.
    authority->Tick(0.0f);
    hud->Refresh(session.get());
    ASSERT_LT(Now(), Team().A().SignalUntil);
    EXPECT_EQ(Access::NoticeText(*hud)->GetText(), "我方　·　需要支援");
    EXPECT_EQ(Access::NoticeText(*hud)->GetColor(), Access::Mint);

    // An emote shows as the own gem only.
    TickTo(11.0f);
    // The second request also needs the HUD's own clock to move on, which TickTo does not do.
    real += 1.0;
    Access::OpenOrders(*hud);
    ASSERT_TRUE(Tap("CoopCommandSheet/Orders/Signal_wow"));
    EXPECT_EQ(Access::Sent(*hud).back(), "wow");
    authority->Tick(0.0f);
    // Keeps the emote, clears everything the bot partner or the board may have started by now, and
    // puts the emote back. The hidden strip checked below is then due to the emote alone.
    const std::string face = Team().A().Signal;
    const float until = Team().A().SignalUntil;
    Quiet();
    Team().A().Signal = face;
    Team().A().SignalUntil = until;
    hud->Refresh(session.get());
    EXPECT_TRUE(Access::MyFace(*hud).face->GetNode().ActiveSelf());
    // Faces count from zero in the order joy, love, cheer, wow, so wow is 3.
    EXPECT_EQ(Access::MyFace(*hud).previous, 3);
    EXPECT_FALSE(Access::AllyFace(*hud).face->GetNode().ActiveSelf());
    EXPECT_FALSE(Access::Notice(*hud)->ActiveSelf());
}

TEST_F(CoopOrders, TappingThePartnersRestOpensTheSheetWhereEveryVoteConfirmsOrExplains) {
    // Early in a match the votes are refused with a reason, so the two-tap steps below need a team
    // that may already rest or return.
    PlayUntilReturnAllowed();
    Team().B().RestUntil = Now() + 12.0f;
    hud->Refresh(session.get());
    EXPECT_EQ(Access::NoticeText(*hud)->GetText(), "夥伴想休息　·　點此回應");
    EXPECT_EQ(Access::OpenText(*hud)->GetText(), "回應");
    // The strip itself is a button: pressing it leads to the sheet but does not agree to anything
    // yet.
    ASSERT_TRUE(Tap("CoopDispatch"));
    ASSERT_TRUE(SheetOpen());
    const std::string rest = "CoopCommandSheet/Orders/CoopRest/Label";
    EXPECT_EQ(TextAt(rest), "同意休息");
    EXPECT_EQ(Access::PanelInfo(*hud)->GetText(), TeamRules);

    // One tap and what the sheet shows after it: the rest button's caption, the rules text, and
    // the toggle's caption, which names the other page.
    struct Step {
        const char* tap;
        const char* restLabel;
        const char* rules;
        const char* toggle;
    };
    // Agreeing still takes two taps; a page switch drops the pending one.
    const Step steps[] = {
        {"CoopRest", "確認休息", RestRules, "合擊"},
        {"ToggleRules", "同意休息", BurstRules, "支援"},
        {"ToggleRules", "同意休息", TeamRules, "合擊"},
        {"CoopReturn", "同意休息", ReturnRules, "合擊"},
    };
    // The steps build on each other. The first asks to confirm the rest, the second turns the page
    // and drops that, the third turns back, and the last makes the return the pending vote while
    // the rest button offers plain agreement again.
    for (const Step& s : steps) {
        ASSERT_TRUE(Tap(std::string("CoopCommandSheet/Orders/") + s.tap)) << s.tap;
        EXPECT_EQ(TextAt(rest), s.restLabel) << s.tap;
        EXPECT_EQ(Access::PanelInfo(*hud)->GetText(), s.rules) << s.tap;
        EXPECT_EQ(Access::TipToggle(*hud)->GetText(), s.toggle) << s.tap;
    }
    EXPECT_EQ(TextAt("CoopCommandSheet/Orders/CoopReturn/Label"), "確認收隊");
    // Four taps, but none was the second on the same vote, so nothing may have gone out.
    EXPECT_TRUE(Access::Sent(*hud).empty());

    // A voyage is refused while the partner's rest vote is open: the refusal stands in the rules, over the
    // pending return.
    ASSERT_TRUE(Tap("CoopCommandSheet/Orders/CoopVoyage"));
    hud->Refresh(session.get());
    EXPECT_EQ(Access::PanelInfo(*hud)->GetText(), "請稍候再試");
    // A refused order leaves the pending one alone: the text shows the refusal while the return
    // still waits for its second tap.
    EXPECT_EQ(Access::Confirming(*hud), "return");

    ASSERT_TRUE(Tap("CoopCommandSheet/Orders/Close"));
    EXPECT_FALSE(SheetOpen());
    EXPECT_TRUE(Access::Sent(*hud).empty());
}

TEST_F(CoopOrders, AnOpenOwnReturnVoteReadsWithdrawAndSendsStay) {
    // The vote is written into the own side directly, as if it had been sent and accepted earlier.
    Team().A().VoteUntil = Now() + 12.0f;
    hud->Refresh(session.get());
    EXPECT_EQ(Access::NoticeText(*hud)->GetText(), "已提議　·　等候夥伴同意");
    Access::OpenOrders(*hud);
    EXPECT_EQ(TextAt("CoopCommandSheet/Orders/CoopReturn/Label"), "撤回收隊");
    // One tap is enough here: withdrawing an open vote is not asked twice, unlike proposing or
    // agreeing.
    ASSERT_TRUE(Tap("CoopCommandSheet/Orders/CoopReturn"));
    ASSERT_EQ(Access::Sent(*hud).size(), 1u);
    EXPECT_EQ(Access::Sent(*hud).back(), "stay");
    EXPECT_FALSE(SheetOpen());
}

TEST_F(CoopOrders, SupportEmblemsShowChargeCountdownAndDanger) {
    TickTo(3.0f);
    Core::Battle::EnemyRuntime* enemy = FirstEnemy(*mine);
    ASSERT_NE(enemy, nullptr);
    // Kept so that rows without danger can put the enemy back where it was; otherwise one
    // dangerous row would affect those after it.
    const float progress = enemy->Progress;
    // Both supports share the one Ready flag. Once it is spent, both emblems show the charging
    // caption at 0.32, except that a running assist counts down at full strength. A ready ward
    // stays at 0.66 until a monster reaches the shared line.
    struct Case {
        const char* what;
        bool ready;
        float aid;
        bool danger;
        const char* aidCaption;
        float aidFade;
        const char* wardCaption;
        float wardFade;
        Color wardColour;
    };
    const Color White = Color::White(), Gold = Access::Gold;
    const Case cases[] = {
        {"ready", true, 0.0f, false, "馳援", 1.0f, "護心", 0.66f, White},
        {"spent", false, 0.0f, false, "蓄能", 0.32f, "蓄能", 0.32f, White},
        {"spent in danger", false, 0.0f, true, "蓄能", 0.32f, "蓄能", 0.32f, White},
        {"ready in danger", true, 0.0f, true, "馳援", 1.0f, "護心", 1.0f, Gold},
        {"assisting", false, 3.5f, false, "4 秒", 1.0f, "蓄能", 0.32f, White},
    };
    for (const Case& c : cases) {
        Team().A().Ready = c.ready;
        // In the last row 3.5 s are left and the caption reads 4, rounded up like the strip's
        // countdowns.
        Team().A().AidUntil = c.aid > 0.0f ? Now() + c.aid : 0.0f;
        // No tick runs inside the loop, so the enemy stays exactly where the row puts it.
        enemy->Progress = c.danger ? Core::Maps::BattleLaneRoutes::CoopCorner() : progress;
        hud->Refresh(session.get());
        EXPECT_EQ(Access::AidText(*hud)->GetText(), c.aidCaption) << c.what;
        EXPECT_FLOAT_EQ(Access::AidGem(*hud)->Alpha(), c.aidFade) << c.what;
        EXPECT_EQ(Access::WardText(*hud)->GetText(), c.wardCaption) << c.what;
        EXPECT_FLOAT_EQ(Access::WardGem(*hud)->Alpha(), c.wardFade) << c.what;
        EXPECT_EQ(Access::WardText(*hud)->GetColor(), c.wardColour) << c.what;
    }
    // Still the state of the last row, whose assist is running.
    EXPECT_EQ(Access::NoticeText(*hud)->GetText(), "正在馳援夥伴");
    // The danger notice offers the guard, so the support must be ready again and the assist, which
    // has a line of its own, must be over.
    Team().A().Ready = true;
    Team().A().AidUntil = 0.0f;
    enemy->Progress = Core::Maps::BattleLaneRoutes::CoopCorner();
    hud->Refresh(session.get());
    EXPECT_EQ(Access::NoticeText(*hud)->GetText(), "防線告急　·　可用護心抵擋一次");

    // The guard goes up: its caption counts the ward down.
    ASSERT_TRUE(Tap("CoopGuard"));
    EXPECT_EQ(Access::Sent(*hud).back(), "guard");
    authority->Tick(0.0f);
    hud->Refresh(session.get());
    ASSERT_GT(Team().WardLeft(), 0.0f);
    // The ward has just gone up and no match time has passed, so its full six seconds show.
    EXPECT_EQ(Access::WardText(*hud)->GetText(), "6 秒");
    EXPECT_FLOAT_EQ(Access::WardGem(*hud)->Alpha(), 1.0f);
}

TEST_F(CoopOrders, RefusedSupportAndSpeedShowTheirLineInTheStrip) {
    // Each tap is one the rules refuse at the start of a match; line is the reason the player
    // should read.
    struct Case {
        const char* what;
        std::function<void()> tap;
        const char* line;
    };
    // An empty own board, no enemy on the shared line, and no co-op double speed in this match.
    const Case cases[] = {
        {"assist", [this] { ASSERT_TRUE(Tap("CoopAssist")); }, "先召喚英雄，再馳援夥伴"},
        {"guard", [this] { ASSERT_TRUE(Tap("CoopGuard")); }, "怪物進入共用防線後可護心"},
        {"speed", [this] { hud->SpeedVote(); }, "雙方都需有合作倍速資格"},
        {"rest", [this] { Access::Vote(*hud, "rest"); }, "守住第 5 波並清除首領後可休息"},
    };
    for (const Case& c : cases) {
        c.tap();
        // The line is there straight after the tap, before any refresh. The HUD's clock stands
        // still during the loop, so each new refusal must replace the one before, which has not
        // run out.
        EXPECT_EQ(Access::InfoLine(*hud), c.line) << c.what;
        hud->Refresh(session.get());
        EXPECT_TRUE(Access::Notice(*hud)->ActiveSelf()) << c.what;
        EXPECT_EQ(Access::NoticeText(*hud)->GetText(), c.line) << c.what;
        EXPECT_EQ(Access::NoticeText(*hud)->GetColor(), Access::Gold) << c.what;
    }
    // The refusals come from the HUD's own check before sending; no order may reach the authority.
    EXPECT_TRUE(Access::Sent(*hud).empty());
}

TEST_F(CoopOrders, ABreakShowsTheIntermissionUntilEitherSideResumes) {
    PlayUntilReturnAllowed();
    // The first call asks for confirmation and the second sends, so two calls make one sent order.
    Access::Vote(*hud, "rest");
    Access::Vote(*hud, "rest");
    ASSERT_EQ(Access::Sent(*hud).size(), 1u);
    EXPECT_EQ(Access::Sent(*hud).back(), "rest");
    // The sheet is opened on purpose, so that the check after the refresh proves the break closes
    // it.
    Access::OpenOrders(*hud);
    EXPECT_TRUE(SheetOpen());
    authority->Tick(0.0f);
    // A break needs both sides. It has begun after this single tick, so the bot's agreement is in
    // by then.
    ASSERT_GT(Team().BreakLeft(), 0.0f);
    hud->Refresh(session.get());
    EXPECT_FALSE(SheetOpen());
    EXPECT_TRUE(Access::BreakPanel(*hud)->ActiveSelf());
    EXPECT_EQ(Access::BreakText(*hud)->GetText(), "中場休息　90 秒");
    Access::OpenOrders(*hud);
    // While the break lasts the sheet cannot be opened again over the intermission panel.
    EXPECT_FALSE(SheetOpen());

    struct Step {
        float dt;
        const char* shows;
    };
    // The countdown rounds up: after 0.5 s there are 89.5 s left and it reads 90, after 0.6 s more
    // there are 88.9 s and it reads 89.
    for (const Step& s : {Step{0.5f, "中場休息　90 秒"}, Step{0.6f, "中場休息　89 秒"}}) {
        authority->Tick(s.dt);
        hud->Refresh(session.get());
        EXPECT_EQ(Access::BreakText(*hud)->GetText(), s.shows) << s.dt;
    }

    // Moves the HUD's clock on before its next request; the ticks above moved the match alone.
    real += 1.0;
    ASSERT_TRUE(Tap("CoopIntermission/Folio/Resume"));
    EXPECT_EQ(Access::Sent(*hud).back(), "continue");
    authority->Tick(0.0f);
    hud->Refresh(session.get());
    EXPECT_EQ(Team().BreakLeft(), 0.0f);
    EXPECT_FALSE(Access::BreakPanel(*hud)->ActiveSelf());
}

TEST_F(CoopOrders, TheSheetStaysShutOnceTheMatchHasEnded) {
    PlayUntilReturnAllowed();
    Access::Vote(*hud, "return");
    Access::Vote(*hud, "return");
    ASSERT_EQ(Access::Sent(*hud).size(), 1u);
    authority->Tick(0.1f);
    // The two checks below mean something only if the return has really ended the match.
    ASSERT_NE(session->Outcome(), Core::Records::MatchOutcome::Playing);
    Access::OpenOrders(*hud);
    EXPECT_FALSE(SheetOpen());
    // Choosing the twin strike is another way to the sheet and has to be shut after the end as
    // well.
    Access::ChooseLift(*hud);
    EXPECT_FALSE(SheetOpen());
}

TEST_F(CoopOrders, AnEmoteGemPopsInWobblesAndFades) {
    // left is the time until the signal ends, so its age is 3 - left. With 0.1 s left the fade
    // gives 0.1 / 0.3125 = 0.32; with 2.5 s left the age of 0.5 s is past the pop-in, so the size
    // is 1.
    struct Case {
        float left;
        bool shown;
        float scale, turn, alpha;
    };
    // Signals last 3 s: the pop-in takes 0.28 s, the fade the last 0.3125 s.
    const Case cases[] = {
        {3.0f, true, 0.43f, 0.0f, 1.0f},
        {2.86f, true, 0.855f, 7.7227f, 1.0f},
        {2.5f, true, 1.0f, -2.11765f, 1.0f},
        {0.1f, true, 1.0f, 0.33643f, 0.32f},
        {0.0f, false, 0, 0, 0},
        // Further off than a signal lasts (match time went back): not yet aged, no runaway wobble.
        {10.0f, true, 0.43f, 0.0f, 1.0f},
    };
    Team().B().Signal = "cry";
    // A reference, so the checks see what each refresh has written.
    const Access::Twist& far = Access::AllyFace(*hud);
    for (const Case& c : cases) {
        Team().B().SignalUntil = Now() + c.left;
        hud->Refresh(session.get());
        Node& gem = far.face->GetNode();
        ASSERT_EQ(gem.ActiveSelf(), c.shown) << c.left;
        EXPECT_FALSE(Access::MyFace(*hud).face->GetNode().ActiveSelf());
        if (!c.shown) {
            // A hidden gem gives up its face number; -1 stands for none.
            EXPECT_EQ(far.previous, -1);
            continue;
        }
        // cry comes after joy, love, cheer and wow, so it is face 4, and the picture must be cut
        // from that cell.
        EXPECT_EQ(far.previous, 4);
        EXPECT_EQ(far.face->UvRect().x, TwinArt::Cell(4).x);
        EXPECT_EQ(far.face->UvRect().y, TwinArt::Cell(4).y);
        EXPECT_NEAR(gem.Transform().LocalScale().x, c.scale, 1e-3f) << c.left;
        EXPECT_NEAR(gem.Transform().Rotation(), c.turn, 1e-3f) << c.left;
        EXPECT_NEAR(gem.GetComponent<Platform::Canvas::CanvasGroup>()->Alpha(), c.alpha, 1e-3f) << c.left;
    }

    // Reduced effects: the gem stands still at full size.
    UI::UiKit::Attach({&engine, nullptr, nullptr});
    // Quality level 0 is what switches the motion off; the kit has to be attached to this engine
    // for the HUD to learn of it.
    engine.SetQualityLevel(0);
    // The same moment as the second row, in the middle of the pop-in, where the gem was at 0.855
    // and turned. Full size and no turn therefore come from the reduced effects.
    Team().B().SignalUntil = Now() + 2.86f;
    hud->Refresh(session.get());
    // Detached straight after the refresh, so that the kit does not keep this test's engine for
    // the tests that follow.
    UI::UiKit::Detach();
    EXPECT_EQ(far.face->GetNode().Transform().LocalScale().x, 1.0f);
    EXPECT_EQ(far.face->GetNode().Transform().Rotation(), 0.0f);
}

TEST_F(CoopOrders, TheBreakdownSplitsDamageAndSwitchesPages) {
    // edge is where the own bar ends. The two bars share the span from 0.08 to 0.92: 300 of 400
    // damage gives 0.08 + 0.84 * 0.75 = 0.71, and no share gives 0.08.
    struct Case {
        float own, other;
        Color local, far;
        float edge;
    };
    const Color Mint = Access::Mint, Ice = Access::Ice, Ink = Access::Ink;
    // Without any damage both bars are ink and the own share stands half-way.
    const Case cases[] = {{300, 100, Mint, Ice, 0.71f}, {0, 0, Ink, Ink, 0.5f}, {0, 50, Mint, Ice, 0.08f}};
    int n = 0;
    for (const Case& c : cases) {
        Core::Combat::CombatRuntimeTestAccess::SetTotalDamage(*mine, c.own);
        Core::Combat::CombatRuntimeTestAccess::SetTotalDamage(*partner, c.other);
        // A fresh card for each row, since AddReport builds its nodes into the card it is given
        // and Find must not meet those of an earlier row.
        Node& card = screenNode->CreateChild("Card" + std::to_string(n++));
        hud->AddReport(card, *session);
        auto* local = card.Find("CoopBreakdown/LocalDamage")->GetComponent<Platform::Canvas::Image>();
        auto* far = card.Find("CoopBreakdown/PartnerDamage")->GetComponent<Platform::Canvas::Image>();
        EXPECT_EQ(local->GetColor(), c.local) << c.own;
        EXPECT_EQ(far->GetColor(), c.far) << c.own;
        EXPECT_NEAR(local->GetNode().Transform().AnchorMax().x, c.edge, 1e-5f) << c.own;
        EXPECT_NEAR(far->GetNode().Transform().AnchorMax().x, 0.92f, 1e-5f) << c.own;
    }

    Core::Combat::CombatRuntimeTestAccess::SetTotalDamage(*mine, 300);
    Core::Combat::CombatRuntimeTestAccess::SetTotalDamage(*partner, 100);
    // 40 and 22 kills are 62 together: two full meters of 25 with 12 over, hence the two
    // resonances in the heading.
    Core::Combat::CombatRuntimeTestAccess::SetDefeatedEnemies(*mine, 40);
    Core::Combat::CombatRuntimeTestAccess::SetDefeatedEnemies(*partner, 22);
    ASSERT_LE(session->CoopResonance(), 12);
    Team().A().Assists = 3;
    Team().A().Saves = 1;
    Team().B().Saves = 2;
    // Opened so that the checks after AddReport can show that the report closes it.
    Access::OpenOrders(*hud);
    Node& card = screenNode->CreateChild("Card");
    hud->AddReport(card, *session);
    EXPECT_FALSE(SheetOpen());
    EXPECT_FALSE(Access::BreakPanel(*hud)->ActiveSelf());

    struct Line {
        const char* path;
        std::string text;
    };
    // The control and energy figures are read from the team, since the ticks so far may have
    // changed them; the assists and saves were set above and are written out.
    const Side& a = Team().A();
    const Line lines[] = {
        {"CoopResultHeading", "共鳴 2 次　·　合星 0 次　·　破招 0 次"},
        {"OwnSide", "我方下路"},
        {"OwnSupport", "馳援 3　救援 1"},
        {"OwnDamage", "傷害 300"},
        {"AllySide", "夥伴上路"},
        {"AllySupport", "馳援 0　救援 2"},
        {"AllyDamage", "傷害 100"},
        {"CoopRecord", "守住 0 波　·　下一個遠古寶箱　通過第 10 波"},
        {"CoopAssists/BurstStars", "雙星合擊 0 次　·　破招 0 次"},
        {"CoopAssists/OwnContribution/Captain", "我方下路"},
        {"CoopAssists/OwnContribution/Defense",
         "控制 " + std::to_string(a.ControlHits()) + "　破招 0　充能 " + std::to_string(a.EnergyGiven)},
        {"CoopAssists/AllyContribution/Captain", "夥伴上路"},
        {"SupportTab/Label", "支援與控制"},
        {"TwinTotal", "雙星合擊 0 次"},
    };
    for (const Line& l : lines) EXPECT_EQ(TextAt(std::string("Card/CoopBreakdown/") + l.path), l.text) << l.path;
    EXPECT_EQ(card.Find("CoopBreakdown/OwnSide")->GetComponent<Text>()->GetColor(), Access::Mint);
    EXPECT_EQ(card.Find("CoopBreakdown/AllySide")->GetComponent<Text>()->GetColor(), Access::Ice);

    // Invite-again waits hidden behind the twin strike count; its own click sends nothing.
    ASSERT_NE(hud->Again(), nullptr);
    EXPECT_FALSE(hud->Again()->GetNode().ActiveSelf());
    // The invite button follows the twin strike count directly among the siblings.
    EXPECT_EQ(hud->IdleCaption()->GetNode().SiblingIndex() + 1, hud->Again()->GetNode().SiblingIndex());
    // The report leaves the button hidden, so the test shows it itself before pressing.
    hud->Again()->GetNode().SetActive(true);
    hud->Again()->Press();
    EXPECT_TRUE(Access::Sent(*hud).empty());

    struct Page {
        bool second;
        const char* tab;
    };
    // The tab's caption names the page a press would lead to, so on the second page it offers the
    // first. Two presses must bring back the starting state.
    for (const Page& p : {Page{true, "傷害與進度"}, Page{false, "支援與控制"}}) {
        ASSERT_TRUE(Tap("Card/CoopBreakdown/SupportTab"));
        EXPECT_EQ(Shown("Card/CoopBreakdown/CoopAssists"), p.second);
        for (const char* first :
             {"CoopResultHeading", "LocalDamage", "PartnerDamage", "OwnSide", "AllyDamage", "CoopRecord"})
            EXPECT_EQ(Shown(std::string("Card/CoopBreakdown/") + first), !p.second) << first;
        // The twin strike count belongs to neither page and stays visible on both.
        EXPECT_TRUE(Shown("Card/CoopBreakdown/TwinTotal"));
        EXPECT_EQ(TextAt("Card/CoopBreakdown/SupportTab/Label"), p.tab);
    }
}

// Needs its own setup, because CoopHudRequests has no right to double speed and binds no speed
// button.
class CoopSpeed : public CoopTesting::CoopHud {
protected:
    CoopSpeed() : CoopHud(true) {
        Node& speed = screenNode->CreateChild("Speed");
        // The label is created before Bind, because the HUD is handed the button's node and finds
        // the label inside it.
        pace = &UI::UiFactory::Text("Label", speed, "1×", 30, Color::White(),
                                    Platform::Canvas::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        Bind(&speed);
        Access::SetClock(*hud, [this] { return real; });
        TickTo(1.0f);
    }
    double real = 100.0;
    Text* pace = nullptr;
};

TEST_F(CoopSpeed, TheSpeedButtonProposesAndWithdrawsAndItsLabelFollowsTheTeam) {
    CoopTeam& team = *session->Team();
    ASSERT_TRUE(team.CanAccelerate());
    ASSERT_EQ(Access::PaceText(*hud), pace);
    // own and other are seconds left of each side's proposal, 0 for none. In the first row nothing
    // is open, and as match time is still 1 s the strip carries the opening merge hint.
    struct Case {
        const char* what;
        float own, other;
        const char* label;
        const char* notice;
    };
    const Case cases[] = {
        {"nothing open", 0.0f, 0.0f, "1×", "雙方 6 秒內合成升星，打斷首領施法"},
        {"partner proposes", 0.0f, 12.0f, "同意", "夥伴提議倍速　·　請按右上角"},
        {"own proposal", 12.0f, 0.0f, "等候", "已提議　·　等候夥伴同意"},
    };
    for (const Case& c : cases) {
        team.A().FastUntil = c.own > 0.0f ? session->ElapsedSeconds() + c.own : 0.0f;
        team.B().FastUntil = c.other > 0.0f ? session->ElapsedSeconds() + c.other : 0.0f;
        hud->Refresh(session.get());
        EXPECT_EQ(pace->GetText(), c.label) << c.what;
        EXPECT_EQ(Access::NoticeText(*hud)->GetText(), c.notice) << c.what;
    }
    // The own proposal still open: the button withdraws it.
    hud->SpeedVote();
    EXPECT_EQ(Access::Sent(*hud).back(), "normal");
    authority->Tick(0.0f);

    real += 1.0;
    // Unlike the rest and return votes, a speed proposal goes out on the first press.
    hud->SpeedVote();
    EXPECT_EQ(Access::Sent(*hud).back(), "fast");
    authority->Tick(0.0f);
    hud->Refresh(session.get());
    // Double speed needs both sides, so the bot has agreed by the end of this tick.
    ASSERT_TRUE(team.Accelerated());
    EXPECT_EQ(pace->GetText(), "2×");
    real += 1.0;
    // With double speed running, the same button sends the order for normal speed, and one side's
    // wish is enough to end it.
    hud->SpeedVote();
    EXPECT_EQ(Access::Sent(*hud).back(), "normal");
    authority->Tick(0.0f);
    hud->Refresh(session.get());
    EXPECT_EQ(pace->GetText(), "1×");
}

} // namespace
} // namespace Pelloran::Screens::Battle
