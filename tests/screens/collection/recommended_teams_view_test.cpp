// The recommended teams page: its title, preset-name and filter-index tables, the filters drawn
// from the active teams, the cards' missing heroes and copy buttons, and the copy road through the
// host's confirmation and the commit.
#include "screens/collection/recommended_teams_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "tests/screens/collection/collection_fixture.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;
using Core::Recommendations::RecommendationCopyCommitResult;
using Core::Recommendations::RecommendationCopyPreview;
using Testing::Recommendations;

// The selected language is shared by the whole program, so the test picks zh-Hant before reading
// the table and puts it back at the end. In zh-Hant a known tag comes out as the same Chinese text
// that the English half passes to Translate.
TEST(RecommendedTeamsTexts, TitlesNameTheModesAndRolesTheTeamsUse) {
    UI::GameLanguage::Select("zh-Hant");
    const std::pair<const char*, const char*> cases[] = {
        {"", "全部"},
        {"pvp", "對戰"},
        {"boss", "首領"},
        {"co-op", "合作"},
        {"burst", "爆發"},
        {"tempo", "節奏"},
        {"control", "控場"},
        {"support", "支援"},
        {"sustain", "續航"},
        {"single-target", "單體"},
        {"Challenge", "挑戰"},
        {"Endless", "無盡"},
        {"Coop", "合作"},
        {"Versus", "對戰"},
        // Matched exactly: other letter cases and unknown tags are shown as they are.
        {"PvP", "PvP"},
        {"BOSS", "BOSS"},
        {"新手", "新手"},
    };
    for (const auto& [tag, shown] : cases) EXPECT_EQ(RecommendedTeamsView::Title(tag), shown) << tag;
    UI::GameLanguage::Select("en");
    // The English expectation is asked of Translate instead of written out, so a reworded
    // translation does not break the test. An unknown tag such as 新手 takes the same road, with the
    // tag itself as the key.
    EXPECT_EQ(RecommendedTeamsView::Title("pvp"), UI::GameLanguage::Translate("對戰"));
    EXPECT_EQ(RecommendedTeamsView::Title("新手"), UI::GameLanguage::Translate("新手"));
    UI::GameLanguage::Select("zh-Hant");
}

// A name is rebuilt only when 隊伍 and a space are followed by a whole number that fits. "隊伍 +12" is
// read as 12 and printed without its sign, while 99999999999 is beyond the 32-bit maximum of
// 2147483647 and stays as typed. A missing space, a letter or no digits at all also leave the name
// as it is.
TEST(RecommendedTeamsTexts, NumberedPresetNamesGoThroughTheTemplate) {
    UI::GameLanguage::Select("zh-Hant");
    const std::pair<const char*, const char*> cases[] = {
        {"", "未選擇"},
        {"   ", "未選擇"},
        {"隊伍 3", "隊伍 3"},
        {"隊伍 +12", "隊伍 12"},
        {"隊伍 A", "隊伍 A"},
        {"隊伍 ", "隊伍 "},
        {"隊伍 99999999999", "隊伍 99999999999"},
        {"隊伍3", "隊伍3"},
        {"攻城隊", "攻城隊"},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(RecommendedTeamsView::Team(name), shown) << name;
    UI::GameLanguage::Select("en");
    EXPECT_EQ(RecommendedTeamsView::Team("隊伍 2"), UI::GameLanguage::Format("隊伍 {0}", 2));
    // Without this check the line above would also hold if English had no entry for the template
    // and both sides fell back to the Chinese text.
    EXPECT_NE(RecommendedTeamsView::Team("隊伍 2"), "隊伍 2");
    EXPECT_EQ(RecommendedTeamsView::Team("隊伍 B"), "隊伍 B");
    UI::GameLanguage::Select("zh-Hant");
}

// Both lookups answer 0 for a miss, so 0 means either the first entry or nothing found. They
// differ in letter case: FindIndex ignores it, so "PvP" stops at "pvp" (2) before reaching "PVP"
// (3), while FindPresetIndex compares exactly and "TEAM-2" falls back to 0.
TEST(RecommendedTeamsTexts, FilterAndPresetIndicesFindTheFirstMatchOrStartAtZero) {
    const std::vector<std::string> modes = {"", "Challenge", "pvp", "PVP"};
    const std::pair<const char*, int32_t> found[] = {{"", 0}, {"  ", 0}, {"PvP", 2}, {"challenge", 1}, {"nowhere", 0}};
    for (const auto& [wanted, index] : found)
        EXPECT_EQ(RecommendedTeamsView::FindIndex(modes, wanted), index) << wanted;
    // The id and the display name are trimmed when read, and an empty display name falls back to
    // the trimmed id, so " team-1 " serves as both.
    const std::vector<RecommendedTargetPreset> presets = {{" team-1 ", ""}, {"team-2", " 隊伍 2 "}};
    EXPECT_EQ(presets[0].PresetId(), "team-1");
    EXPECT_EQ(presets[0].DisplayName(), "team-1");
    EXPECT_EQ(presets[1].DisplayName(), "隊伍 2");
    const std::pair<const char*, int32_t> preset[] = {{"team-2", 1}, {"TEAM-2", 0}, {"", 0}, {"team-9", 0}};
    for (const auto& [wanted, index] : preset)
        EXPECT_EQ(RecommendedTeamsView::FindPresetIndex(presets, wanted), index) << wanted;
    // The answer is 0 even for an empty list, where no element 0 exists, so a caller has to check
    // for emptiness before indexing with it.
    EXPECT_EQ(RecommendedTeamsView::FindPresetIndex({}, "team-1"), 0);
}

// Holds one canvas on which a test may build the page several times, and finds the page's parts by
// node name. What the host receives is collected in the fixture, so it survives a rebuild.
class RecommendedTeamsViewTest : public ::testing::Test {
protected:
    RecommendedTeamsViewTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        canvas.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        // The kit is given the address of this fixture's engine. The destructor detaches it in its
        // body, which runs before the members, the engine among them, are destroyed.
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
    }
    ~RecommendedTeamsViewTest() override { UI::UiKit::Detach(); }

    // The context points at the service inside r, so r has to outlive the pages built from it; the
    // tests declare it first for that reason. Request ids count up within one fixture, the first
    // being "recommendation-copy-1".
    RecommendedTeamsContext Context(Recommendations& r) {
        RecommendedTeamsContext c;
        c.Service = &r.service;
        c.OwnedUnitIds = Testing::StarterHeroes();
        c.TargetPresets = {{"team-1", "隊伍 1"}, {"team-2", "隊伍 2"}};
        c.CreateRequestId = [this] { return "recommendation-copy-" + std::to_string(++ids); };
        c.CopyCompleted = [this](const RecommendationCopyCommitResult& result) { results.push_back(result); };
        return c;
    }
    // The old page goes first, so a lookup by name cannot find a node of the earlier build.
    // Removal has to be immediate because the loop waits for the child count to fall. View
    // references and node pointers taken from an earlier Build are dangling after this call.
    RecommendedTeamsView& Build(const RecommendedTeamsContext& c) {
        while (canvas.ChildCount() > 0) canvas.Child(0).DestroyImmediate();
        Ui::Node& pane = canvas.CreateChild("Pane");
        pane.Transform().Stretch();
        RecommendedTeamsView& view = RecommendedTeamsView::Build(&pane, &c);
        // One frame runs before the page is handed back, so the tests read it after an engine step
        // and not half set up.
        engine.Frame(1 / 30.0);
        return view;
    }
    // A null result does not tell a hidden node from one that was never built.
    Ui::Node* At(std::string_view name) const { return canvas.FindDescendant(name, false); }
    std::string TextOf(std::string_view name) const {
        Ui::Node* node = At(name);
        Ui::Text* text = node ? node->GetComponent<Ui::Text>() : nullptr;
        if (!text && node && node->FindChild("Label")) text = node->FindChild("Label")->GetComponent<Ui::Text>();
        return text ? text->GetText() : "<none>";
    }
    // Null when the node is missing or has no button. Tests that use the result directly rely on
    // the button being there.
    Ui::Button* ButtonOf(std::string_view name) const {
        Ui::Node* node = At(name);
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    // Names come in child order, which is the order on the page. A missing list gives the same
    // empty answer as a list without cards.
    std::vector<std::string> Cards() const {
        std::vector<std::string> names;
        if (Ui::Node* list = At("RecommendedTeamsList"))
            for (size_t i = 0; i < list->ChildCount(); ++i) names.push_back(list->Child(i).Name());
        return names;
    }

    // The order of these three matters: the scene is built from the engine and the canvas from the
    // scene, and members are initialised in the order they are declared.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    std::vector<RecommendationCopyCommitResult> results;
    int ids = 0;
};

TEST_F(RecommendedTeamsViewTest, BuildNeedsARootAndAService) {
    Recommendations r(Testing::TwoTeams());
    const RecommendedTeamsContext c = Context(r);
    EXPECT_THROW(RecommendedTeamsView::Build(nullptr, &c), Platform::ArgumentNullError);
    Ui::Node& pane = canvas.CreateChild("Pane");
    const RecommendedTeamsContext none;
    // Caught by hand and not with EXPECT_THROW, because the message and the parameter name are
    // checked too. FAIL ends the test if nothing was thrown.
    try {
        RecommendedTeamsView::Build(&pane, &none);
        FAIL() << "built without a service";
    } catch (const Platform::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Recommendation service is required.");
        EXPECT_EQ(e.ParamName(), "viewContext");
    }
}

TEST_F(RecommendedTeamsViewTest, TheFiltersComeFromTheActiveTeamsAndStartWhereTheHostAsks) {
    Recommendations r(Testing::TwoTeams());
    RecommendedTeamsContext c = Context(r);
    // Each starting value takes a different path: "PVP" matches "pvp" when case is ignored, the
    // unknown tag falls back to the "all" entry, and the unknown preset falls back to the first
    // one.
    c.InitialMode = "PVP";
    c.InitialTag = "nothing";
    c.InitialTargetPresetId = "team-9";
    RecommendedTeamsView& view = Build(c);
    // Distinct ignoring case (the first written kept), sorted, after the "all" entry.
    EXPECT_EQ(view.Modes(), (std::vector<std::string>{"", "Challenge", "boss", "pvp"}));
    // Tags follow the same rules as modes. In the modes above, "Challenge" sorts before "boss"
    // because capitals come first in byte order.
    EXPECT_EQ(view.Tags(), (std::vector<std::string>{"", "control", "support"}));
    EXPECT_EQ(view.SelectedMode(), "pvp");
    EXPECT_EQ(view.SelectedTag(), "");
    EXPECT_EQ(view.SelectedTargetPresetId(), "team-1");
    EXPECT_EQ(TextOf("RecommendationMode"), "模式 · 對戰");
    EXPECT_EQ(TextOf("RecommendationTag"), "定位 · 全部");
    EXPECT_EQ(TextOf("RecommendationTargetPreset"), "複製到 · 隊伍 1");
    EXPECT_EQ(Cards(), (std::vector<std::string>{"RecommendedTeam_starter", "RecommendedTeam_frost-hold"}));

    // Cycling walks the list and wraps to "all"; the list follows.
    view.CycleMode();
    // "pvp" is the last of four entries (index 3), so one step wraps to 0, which is "all", and the
    // next reaches 1, "Challenge", which only the starter team has.
    EXPECT_EQ(view.SelectedMode(), "");
    view.CycleMode();
    EXPECT_EQ(TextOf("RecommendationMode"), "模式 · 挑戰");
    EXPECT_EQ(Cards(), (std::vector<std::string>{"RecommendedTeam_starter"}));
    view.CycleTarget();
    // Presets have no "all" entry, so with two of them the second step is already back at the
    // first.
    EXPECT_EQ(view.SelectedTargetPresetId(), "team-2");
    view.CycleTarget();
    EXPECT_EQ(view.SelectedTargetPresetId(), "team-1");
}

TEST_F(RecommendedTeamsViewTest, WithoutTeamsOrPresetsThePageSaysSoAndCopiesNothing) {
    Recommendations none({});
    RecommendedTeamsContext c = Context(none);
    RecommendedTeamsView& empty = Build(c);
    // The "all" entry is there even without teams, so the selected index 0 always points at
    // something.
    EXPECT_EQ(empty.Modes(), std::vector<std::string>{""});
    EXPECT_EQ(empty.Tags(), std::vector<std::string>{""});
    EXPECT_EQ(TextOf("RecommendationMode"), "模式 · 全部");
    EXPECT_EQ(TextOf("RecommendationTag"), "定位 · 全部");
    EXPECT_EQ(TextOf("RecommendationEmpty"), "目前沒有符合條件的推薦編隊。");

    Recommendations r(Testing::TwoTeams());
    c = Context(r);
    c.TargetPresets.clear();
    // This replaces the page that `empty` refers to, so `empty` must not be used from here on.
    RecommendedTeamsView& view = Build(c);
    EXPECT_EQ(TextOf("RecommendationTargetPreset"), "複製到 · 未選擇");
    view.CycleTarget();
    // With no presets the selection is an empty optional, not an empty string, and cycling has to
    // cope with a list of length zero.
    EXPECT_FALSE(view.SelectedTargetPresetId().has_value());
    // The card reports its heroes complete, so it is the missing target alone that disables the
    // button.
    EXPECT_FALSE(ButtonOf("CopyRecommended_starter")->Interactable());
    EXPECT_EQ(At("RecommendedTeam_starter")->FindChild("MissingUnits")->GetComponent<Ui::Text>()->GetText(),
              "英雄齊全");
}

TEST_F(RecommendedTeamsViewTest, MissingHeroesAreNamedAndOfferAWayToGetThemWhenTheHostHasOne) {
    Recommendations r(Testing::TwoTeams());
    RecommendedTeamsContext c = Context(r);
    Build(c);
    Ui::Node* card = At("RecommendedTeam_frost-hold");
    ASSERT_NE(card, nullptr);
    // No definitions: the missing heroes are named by their ids, in the team's order.
    EXPECT_EQ(card->FindChild("MissingUnits")->GetComponent<Ui::Text>()->GetText(), "尚缺 frostqueen · hourglass");
    // Without a journey callback the copy button stays in view but disabled. With one, further
    // down, it gives way to the button that finds the missing heroes.
    EXPECT_TRUE(At("CopyRecommended_frost-hold")->ActiveSelf());
    EXPECT_FALSE(ButtonOf("CopyRecommended_frost-hold")->Interactable());
    EXPECT_TRUE(ButtonOf("CopyRecommended_starter")->Interactable());
    EXPECT_EQ(At("RecommendedUnit_frostqueen")->FindChild("UnitLabel")->GetComponent<Ui::Text>()->GetText(),
              "鎖定\nfrostqueen");

    std::vector<std::string> journeys;
    c.OpenJourney = [&](const std::string& id) { journeys.push_back(id); };
    // The page is built again to pick up the new callback, which leaves `card` pointing at a
    // destroyed node.
    Build(c);
    EXPECT_EQ(At("CopyRecommended_frost-hold"), nullptr); // hidden
    ASSERT_NE(ButtonOf("FindMissing_frost-hold"), nullptr);
    // The team's button leads to its first missing hero, frostqueen, while each missing hero's own
    // button leads to that hero.
    ButtonOf("FindMissing_frost-hold")->OnClick().Raise();
    ButtonOf("Find_hourglass")->OnClick().Raise();
    EXPECT_EQ(journeys, (std::vector<std::string>{"frostqueen", "hourglass"}));
    EXPECT_EQ(At("Find_flare"), nullptr); // owned heroes lead nowhere
    // A card with no missing heroes keeps its copy button even when the host offers journeys.
    EXPECT_NE(ButtonOf("CopyRecommended_starter"), nullptr);
}

TEST_F(RecommendedTeamsViewTest, ACopyIsConfirmedByTheHostThenCommittedUnderItsRequestId) {
    Recommendations r(Testing::TwoTeams());
    RecommendedTeamsContext c = Context(r);
    std::vector<RecommendationCopyPreview> asked;
    std::function<void()> commit;
    // Keeps the step instead of running it, so the test can look at the state between the request
    // and the player's agreement.
    c.ConfirmCopy = [&](const RecommendationCopyPreview& preview, std::function<void()> step) {
        asked.push_back(preview);
        commit = std::move(step);
    };
    c.InitialTargetPresetId = "team-2";
    Build(c);
    ButtonOf("CopyRecommended_starter")->OnClick().Raise();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].TargetPresetId(), "team-2");
    EXPECT_TRUE(r.writer->requests.empty()); // nothing until the player agrees
    commit();
    EXPECT_EQ(r.writer->requests, (std::vector<std::string>{"recommendation-copy-1"}));
    EXPECT_EQ(r.writer->presets["team-2"], (std::vector<std::string>{"flare", "frost", "volt", "void", "ruzezire"}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].Success);
    EXPECT_EQ(TextOf("RecommendationCopyStatus"), "已複製編隊");
    EXPECT_EQ(Cards().size(), 2u); // rebuilt

    // A rejection never throws: the status asks to check again and the host hears of it.
    c.CreateRequestId = nullptr;
    // Without a source of request ids the commit is refused. The earlier result stays in
    // `results`, so the new one is at index 1.
    Build(c);
    ButtonOf("CopyRecommended_starter")->OnClick().Raise();
    // The second request overwrote `commit`, so this runs the step of the new page and not that of
    // the destroyed one.
    commit();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].Success);
    EXPECT_EQ(TextOf("RecommendationCopyStatus"), "隊伍或收藏已變更，請重新確認。");
}

TEST_F(RecommendedTeamsViewTest, WithoutAConfirmationOrAfterAChangeNothingIsCommitted) {
    Recommendations r(Testing::TwoTeams());
    RecommendedTeamsContext c = Context(r);
    RecommendedTeamsView& view = Build(c);
    // With no ConfirmCopy the request ends after its preview: the status says so and the writer is
    // not asked for anything.
    view.RequestCopy("starter");
    EXPECT_EQ(TextOf("RecommendationCopyStatus"), "編隊預覽已完成；請由確認流程提交。");
    EXPECT_TRUE(r.writer->requests.empty());

    // The target preset went after the card was drawn: the request re-previews and reports it.
    int confirmations = 0;
    // Counts the calls and drops the step, so nothing could be committed even if the host were
    // asked.
    c.ConfirmCopy = [&](const RecommendationCopyPreview&, std::function<void()>) { ++confirmations; };
    RecommendedTeamsView& changed = Build(c);
    // Erased in the writer behind the page's back, so the page still has team-1 selected when the
    // copy is requested.
    r.writer->presets.erase("team-1");
    changed.RequestCopy("starter");
    EXPECT_EQ(confirmations, 0);
    EXPECT_EQ(TextOf("RecommendationCopyStatus"), "隊伍或收藏已變更，請重新確認。");
    // team-1 is still gone here, yet the status names the missing heroes, so they take precedence
    // over the changed target.
    changed.RequestCopy("frost-hold");
    EXPECT_EQ(TextOf("RecommendationCopyStatus"), "尚缺 frostqueen · hourglass");
}

} // namespace
} // namespace Pelloran::Screens::Collection
