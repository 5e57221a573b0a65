// The crew plan page: applying a suggestion and undoing it, benching suggested heroes, the texts of
// each state, a team changed elsewhere before the write, and the day-mark emblems it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/profile/team_preset_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/collection/charted_crew_view.h"
#include "screens/voyage/first_week.h"
#include "tests/support/headless_canvas.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;
using Core::Recommendations::Duty;
using Core::Records::MatchMode;
using Core::Units::UnitCombatStyle;
using Lineup = std::vector<std::string>;
using Hero = std::shared_ptr<Core::Units::UnitDefinition>;

// The id doubles as the display name. With no combat style configured, such a hero stands for a
// plain one: "striker" and the spare "yarrow" are made this way.
Hero Make(const std::string& id) {
    auto unit = std::make_shared<Core::Units::UnitDefinition>();
    unit->Configure(id, id, 100.0f, 1.0f, Core::Units::UnitRarity::Common, nullptr);
    return unit;
}

// The defaults are neutral: a slow factor of 1 for 0 seconds and a boss factor of 1. A caller
// changes just the value that makes its hero a specialist, such as a slow of 0.5 for 2 seconds for
// "ice" or a boss factor of 2 for "giant".
Hero Styled(const std::string& id, UnitCombatStyle style, float slow = 1.0f, float slowSeconds = 0.0f,
            float boss = 1.0f) {
    Hero unit = Make(id);
    unit->ConfigureCombat(style, 1, 1.0f, slow, slowSeconds, boss, 0.0f, 0.45f, Platform::Color::White());
    return unit;
}

Hero Catalyst(const std::string& id) {
    Hero unit = Make(id);
    unit->ConfigureMergeKind(Core::Units::UnitMergeKind::RankCatalyst);
    return unit;
}

// One specialist per solo slot, listed so that the starting team is not the suggested order.
std::vector<Hero> Specialists() {
    // The list order matters, because a new player's team is the first five heroes in it. The team
    // therefore starts as catalyst, striker, giant, ice, area, the exact reverse of Suggested.
    return {Catalyst("catalyst"), Make("striker"), Styled("giant", UnitCombatStyle::Single, 1.0f, 0.0f, 2.0f),
            Styled("ice", UnitCombatStyle::Single, 0.5f, 2.0f), Styled("area", UnitCombatStyle::Area)};
}

// The order the plan gives these five in challenge mode. Tests compare whole lineups with it, so
// order counts as much as membership.
const Lineup Suggested = {"area", "ice", "giant", "striker", "catalyst"};

struct CrewPage {
    // units is copied from the heroes member, not from the parameter, which has been moved from by
    // then. heroes must therefore stay declared before units.
    explicit CrewPage(std::vector<Hero> list) : heroes(std::move(list)), units(heroes.begin(), heroes.end()) {}

    ChartedCrewView& Open(MatchMode mode) {
        // The callbacks capture this, so the CrewPage has to stay in place for as long as the page
        // can call them. live is read at the time of each call, which lets a test switch it off
        // after opening.
        view = &ChartedCrewView::Open(
            canvas.root, mode, &players->Profile(), &teams, units, nullptr, [this] { return live; },
            [this] { ++changes; }, [this] { ++backs; });
        return *view;
    }
    Ui::Node* At(std::string_view name) const { return canvas.root.FindDescendant(name, false); }
    // Reads the text of the node itself or, for a button, of its "Label" child. The two bracketed
    // results keep a missing node apart from one that has no text.
    std::string TextOf(std::string_view name) const {
        const Ui::Node* node = At(name);
        if (!node) return "<none>";
        const auto* text = node->GetComponent<Ui::Text>();
        if (!text)
            if (const Ui::Node* label = node->FindChild("Label")) text = label->GetComponent<Ui::Text>();
        return text ? text->GetText() : "<no text>";
    }
    // Null means either that the node is missing or that it is there without a button, so a check
    // for null says "cannot be tapped" and not "not shown".
    Ui::Button* ButtonOf(std::string_view name) const {
        Ui::Node* node = At(name);
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    // Returns a copy, so a lineup taken before an apply can be compared afterwards. The profile
    // must have an active preset.
    Lineup Team() { return teams.ActivePreset()->UnitIds; }

    Testing::HeadlessCanvas canvas;
    std::vector<Hero> heroes;
    Core::Profile::UnitDefinitionList units;
    // Construction runs in declaration order: the player service needs the filled unit list, and
    // the team service below needs the player service.
    std::unique_ptr<Core::Profile::PlayerService> players = std::make_unique<Core::Profile::PlayerService>(
        std::make_shared<Core::Profile::MemoryPlayerRepository>(), units, "p1");
    Core::Profile::TeamPresetService teams{players.get(), &units};
    ChartedCrewView* view = nullptr;
    bool live = true;
    int changes = 0;
    int backs = 0;
};

// The sixth hero, "yarrow", starts outside the team and is the one spare the plan can bring in
// when another is benched.
std::vector<Hero> Six() {
    auto list = Specialists();
    list.push_back(Make("yarrow"));
    return list;
}

TEST(ChartedCrewView, ApplyThenUndoPutsTheOriginalFiveBack) {
    CrewPage page(Six());
    const Lineup original = page.Team();
    // The starting team holds the same five heroes as the suggestion in another order. The page
    // still offers to apply it, so a difference in order alone counts as a change.
    ASSERT_EQ(original, (Lineup{"catalyst", "striker", "giant", "ice", "area"}));
    ChartedCrewView& view = page.Open(MatchMode::Challenge);
    ASSERT_EQ(view.Plan().Heroes(), Suggested);
    EXPECT_EQ(page.TextOf("Current"), "出戰中　·　隊伍 1");
    EXPECT_EQ(page.TextOf("Header"), "推薦人選");
    EXPECT_EQ(page.TextOf("ApplyCrew"), "一鍵套用至出戰隊伍");
    ASSERT_TRUE(page.ButtonOf("ApplyCrew")->Interactable());

    page.ButtonOf("ApplyCrew")->Press();
    EXPECT_EQ(page.Team(), Suggested);
    // The change callback fires once for the apply and, further down, once more for the undo,
    // because both write the team.
    EXPECT_EQ(page.changes, 1);
    EXPECT_EQ(page.TextOf("Tip"), "出戰隊伍已更新");
    EXPECT_EQ(page.TextOf("Header"), "已套用到出戰隊伍");
    // The card now describes the team before the apply, so its label changes from the active team
    // to "套用前" while its five heroes stay.
    EXPECT_EQ(page.TextOf("Current"), "套用前　·　隊伍 1");
    EXPECT_EQ(page.TextOf("Gesture"), "離開或切換模式前可還原");
    EXPECT_EQ(page.At("ApplyCrew"), nullptr);
    EXPECT_EQ(page.ButtonOf("Replace0"), nullptr); // no taps once applied
    // The card still shows the five as they were.
    for (const char* from : {"From0", "From4"}) EXPECT_NE(page.At(from), nullptr) << from;

    page.ButtonOf("UndoCrew")->Press();
    EXPECT_EQ(page.Team(), original);
    EXPECT_EQ(page.changes, 2);
    EXPECT_EQ(page.TextOf("Tip"), "已還原原隊伍");
    EXPECT_EQ(page.TextOf("Header"), "推薦人選");
    // Undo returns the page to its first state with a working apply button, so the next lines can
    // apply a second time.
    EXPECT_NE(page.ButtonOf("ApplyCrew"), nullptr);

    page.ButtonOf("ApplyCrew")->Press();
    page.ButtonOf("CrewDone")->Press();
    EXPECT_EQ(page.backs, 1);
    EXPECT_EQ(page.Team(), Suggested); // leaving keeps the applied team
}

TEST(ChartedCrewView, ApplyingTwiceQuicklyWritesOnce) {
    CrewPage page(Six());
    page.Open(MatchMode::Challenge);
    // Fetched once and kept on purpose. After the first click the page no longer has an
    // "ApplyCrew" node, so a second lookup would find nothing to click.
    Ui::Button* apply = page.ButtonOf("ApplyCrew");
    const int64_t saves = page.players->SaveGeneration();
    apply->OnClick().Raise();
    apply->OnClick().Raise(); // a button of the earlier drawing
    EXPECT_EQ(page.changes, 1);
    // The save generation grows by one for the first click and not for the second, so the repeated
    // click neither writes nor notifies.
    EXPECT_EQ(page.players->SaveGeneration(), saves + 1);
    EXPECT_EQ(page.Team(), Suggested);
}

TEST(ChartedCrewView, TappingASuggestedHeroBenchesItUntilReset) {
    CrewPage page(Six());
    ChartedCrewView& view = page.Open(MatchMode::Challenge);
    ASSERT_EQ(view.Plan().Available(), 6);
    EXPECT_EQ(page.TextOf("Bench"), "可選 6 位");
    EXPECT_EQ(page.TextOf("Gesture"), "點一顆推薦球，換一位已擁有的英雄");
    ASSERT_NE(page.ButtonOf("Replace0"), nullptr);

    // Benching "area" leaves five candidates for five places, so "yarrow" must step in and nobody
    // is left to swap. That is why the tap targets vanish and the hint changes.
    page.ButtonOf("Replace0")->Press();
    EXPECT_EQ(view.Bench().count("area"), 1u);
    // This reference looks into the view's current plan and is not used after the reset below,
    // which makes a new plan.
    const Lineup& now = view.Plan().Heroes();
    EXPECT_EQ(std::count(now.begin(), now.end(), "area"), 0);
    EXPECT_EQ(std::count(now.begin(), now.end(), "yarrow"), 1);
    EXPECT_EQ(page.TextOf("Bench"), "可選 5 位");
    EXPECT_EQ(page.TextOf("Gesture"), "已無其他候選，重設可重新挑選");
    EXPECT_EQ(page.ButtonOf("Replace0"), nullptr);

    // Reset empties the bench, and the plan comes out the same as when the page opened.
    page.ButtonOf("Secondary")->Press(); // "重設"
    EXPECT_TRUE(view.Bench().empty());
    EXPECT_EQ(view.Plan().Heroes(), Suggested);
}

TEST(ChartedCrewView, TheTextsOfEachState) {
    {
        // Exactly five candidates: nothing to tap.
        CrewPage page(Specialists());
        page.Open(MatchMode::Challenge);
        EXPECT_EQ(page.TextOf("Bench"), "可選 5 位");
        EXPECT_EQ(page.TextOf("Gesture"), "已使用全部持有英雄");
        EXPECT_EQ(page.ButtonOf("Replace0"), nullptr);
        // The missing spare rules out swapping but not applying, since the suggested order still
        // differs from the team's.
        EXPECT_TRUE(page.ButtonOf("ApplyCrew")->Interactable());
    }
    {
        // The suggestion is the active team already.
        CrewPage page(Six());
        // Stores the suggestion as the active team, in the same order, before the page opens, so
        // there is nothing left to apply.
        ASSERT_TRUE(page.teams.ReplacePreset("team-1", Suggested, "setup").Success);
        page.Open(MatchMode::Challenge);
        EXPECT_EQ(page.TextOf("ApplyCrew"), "與出戰隊伍相同");
        EXPECT_FALSE(page.ButtonOf("ApplyCrew")->Interactable());
    }
    {
        // Fewer than five heroes to choose from.
        CrewPage page(Six());
        // Six heroes are defined but four are unlocked. Candidates are counted from the unlocked
        // ones, one short of a full crew.
        page.players->Profile().UnlockedUnits = {"area", "ice", "giant", "striker"};
        page.Open(MatchMode::Challenge);
        EXPECT_EQ(page.TextOf("NeedFive"), "至少需要五位不同的已解鎖英雄。");
        EXPECT_EQ(page.At("Replace0"), nullptr);
        EXPECT_FALSE(page.ButtonOf("ApplyCrew")->Interactable());
    }
    {
        // No preset is the active one: team number 0.
        CrewPage page(Six());
        // The id matches no preset. The page still opens and shows 0 in place of a team number.
        page.players->Profile().ActiveTeamPresetId = "gone";
        page.Open(MatchMode::Challenge);
        EXPECT_EQ(page.TextOf("Current"), "出戰中　·　隊伍 0");
    }
}

// Apply checks that the team is still the one the draft started from. If not, it writes nothing,
// clears the bench, takes the current team as the new original and redraws with a notice, so the
// player has to confirm again.
TEST(ChartedCrewView, ATeamChangedElsewhereGivesTheNoticeAndANewSuggestionWithoutAWrite) {
    CrewPage page(Six());
    ChartedCrewView& view = page.Open(MatchMode::Challenge);
    page.ButtonOf("Replace0")->Press(); // bench "area"
    ASSERT_EQ(view.Bench().size(), 1u);
    // Slot 0 goes from "catalyst" to "yarrow", which makes the active team differ from the draft's
    // original.
    ASSERT_TRUE(page.teams.AssignUnit(0, "yarrow")); // the formation page edits the team meanwhile
    const Lineup edited = page.Team();
    // Read after the edit, so the save made by AssignUnit is not mistaken for one made by the
    // page.
    const int64_t saves = page.players->SaveGeneration();
    const int32_t drawn = view.Revision();

    page.ButtonOf("ApplyCrew")->Press();
    EXPECT_EQ(page.players->SaveGeneration(), saves);
    EXPECT_EQ(page.Team(), edited);
    EXPECT_EQ(page.changes, 0);
    EXPECT_EQ(page.TextOf("Tip"), "隊伍或收藏已變更，請重新確認。");
    EXPECT_TRUE(view.Bench().empty());
    EXPECT_EQ(view.Plan().Heroes(), Suggested);
    // The draft now starts from the edited team. This is what lets the second press below go
    // through instead of being refused again.
    EXPECT_EQ(view.Draft().Original(), edited);
    EXPECT_GT(view.Revision(), drawn);

    // The notice lasts until the next change.
    page.ButtonOf("ApplyCrew")->Press();
    EXPECT_EQ(page.TextOf("Tip"), "出戰隊伍已更新");
}

TEST(ChartedCrewView, NothingActsOnceThePageIsNoLongerShown) {
    CrewPage page(Six());
    ChartedCrewView& view = page.Open(MatchMode::Challenge);
    // The buttons stay in the tree and can still be pressed. Each handler has to ask the live
    // callback first, and the unchanged revision shows that none of them even redrew the page.
    page.live = false;
    const int32_t drawn = view.Revision();
    page.ButtonOf("ApplyCrew")->Press();
    page.ButtonOf("Replace0")->Press();
    page.ButtonOf("CrewMode1")->Press();
    EXPECT_EQ(view.Revision(), drawn);
    EXPECT_EQ(view.Mode(), MatchMode::Challenge);
    EXPECT_EQ(page.changes, 0);
    EXPECT_TRUE(view.Bench().empty());
}

// The page has three tabs and none for endless, so that mode falls back to challenge. Both the
// view and its plan must report the mode actually used, not the one asked for.
TEST(ChartedCrewView, EndlessOpensOnTheChallengeTab) {
    CrewPage page(Six());
    ChartedCrewView& view = page.Open(MatchMode::Endless);
    EXPECT_EQ(view.Mode(), MatchMode::Challenge);
    EXPECT_EQ(view.Plan().Mode(), MatchMode::Challenge);
    // Reads a tab's fill colour. The selected tab has one colour and the other two share another,
    // so comparing fills shows which one is selected without naming a colour.
    const auto fill = [&](const char* tab) { return page.At(tab)->GetComponent<Ui::Image>()->GetColor(); };
    const Platform::Color main = fill("CrewMode0");
    EXPECT_NE(main, fill("CrewMode1"));
    EXPECT_EQ(fill("CrewMode1"), fill("CrewMode2"));
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(page.TextOf("CrewMode" + std::to_string(k)), ChartedCrewView::Names[k]) << k;

    page.ButtonOf("CrewMode1")->Press();
    EXPECT_EQ(view.Mode(), MatchMode::Versus);
    // The selected colour has moved to the pressed tab, so the highlight follows the mode.
    EXPECT_EQ(fill("CrewMode1"), main);
}

TEST(ChartedCrewView, TheAdviceFollowsTheModeUnlessSylCharges) {
    // The advice depends on the mode until the crew includes syl; then the same charge text is
    // expected in challenge and versus alike.
    struct Case {
        bool syl;
        MatchMode mode;
        std::string advice;
    };
    const std::string charge = "西爾會儲存箭雨。點西爾卡片釋放，再點一次重新蓄力。";
    const Case cases[] = {
        {false, MatchMode::Challenge, "兩座棋盤各留一位主攻。首領快出現時，先強化主攻再合成。"},
        {false, MatchMode::Versus, "先鋪幾顆能穩定清怪的球。防線穩定後，再用商店派怪。"},
        {false, MatchMode::Coop, "先讓雙方都有輸出，再合成支援球。隊友集氣時留意兩邊的怪物。"},
        {true, MatchMode::Challenge, charge},
        {true, MatchMode::Versus, charge},
    };
    for (const Case& c : cases) {
        std::vector<Hero> heroes = Specialists();
        // The last specialist is "area", so syl takes the sweeper's place. The list stays at five
        // heroes, which forces syl into the plan.
        if (c.syl) heroes.back() = Styled("syl", UnitCombatStyle::Support);
        CrewPage page(heroes);
        ChartedCrewView& view = page.Open(c.mode);
        EXPECT_EQ(page.TextOf("Advice"), c.advice) << static_cast<int>(c.mode) << c.syl;
        if (c.syl) {
            // Checks the reason behind the text as well: some place in the plan must have the
            // charge duty.
            const auto& jobs = view.Plan().Jobs();
            EXPECT_NE(std::find(jobs.begin(), jobs.end(), Duty::Charge), jobs.end());
        }
        if (c.syl && c.mode == MatchMode::Challenge) {
            // The sweeper left the crew, so the tip names the missing duty.
            EXPECT_EQ(page.TextOf("Tip"), "尚缺「清群」專長，已用其他持有英雄補位。");
        }
    }
}

TEST(ChartedCrewView, DutyLabels) {
    // The value 42 matches no named duty and must get the label of Strike, "主攻". A duty without a
    // label of its own would therefore show as a main attacker.
    const std::pair<Duty, std::string_view> cases[] = {
        {Duty::Sweep, "清群"},  {Duty::Hold, "控場"},
        {Duty::Boss, "首領"},   {Duty::Volley, "速攻"},
        {Duty::Break, "削弱"},  {Duty::Aid, "支援"},
        {Duty::Grow, "養成"},   {Duty::Charge, "蓄力"},
        {Duty::Strike, "主攻"}, {static_cast<Duty>(42), "主攻"},
    };
    for (const auto& [duty, text] : cases) EXPECT_EQ(ChartedCrewView::TextFor(duty), text);
}

// The crew emblem on the current team's card and the shared sheet's bottom row.
TEST(ChartedCrewView, TheCurrentCardShowsTheCrewEmblem) {
    CrewPage page(Six());
    page.Open(MatchMode::Challenge);
    const Ui::Node* emblem = page.At("Emblem7");
    ASSERT_NE(emblem, nullptr);
    // The emblem has to sit inside the "Daymark" node, not just anywhere on the page.
    EXPECT_EQ(emblem->Parent()->Name(), "Daymark");
    const Platform::Rect uv = emblem->GetComponent<Ui::RawImage>()->UvRect();
    // The picture is cut from a shared sheet by its UV rectangle. The page must use the same cell
    // 7 that FirstWeek computes, so a change to the sheet's layout reaches both.
    EXPECT_EQ(uv, Voyage::FirstWeek::Cell(7));
    // In UV coordinates y = 0 is the bottom edge, so cells 7 and 8 both lie in the lowest row.
    EXPECT_EQ(uv.y, 0.0f); // bottom row
    EXPECT_EQ(Voyage::FirstWeek::Cell(8).y, 0.0f);
}

} // namespace
} // namespace Pelloran::Screens::Collection
