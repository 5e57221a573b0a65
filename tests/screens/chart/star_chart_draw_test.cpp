// The star chart drawn on Mesa at 1080 x 1920 through the screen scaler over the lobby's backdrop, in
// each of the six languages: the day's expedition and a field report. Every label shows whole, the
// white lettering reads on the folio, and the loaned heroes show their balls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/field_report.h"
#include "platform/canvas/graphic.h"
#include "screens/battle/look/trial_presentation.h"
#include "screens/chart/star_chart_view.h"
#include "tests/screens/chart/chart_fixture.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Chart {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;
using namespace Testing;

// Keeps one chart at a time under the root, beside the persistent backdrop. Tests edit the profile
// first and build afterwards, because the context handed to the chart points at this same profile.
class StarChartDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    StarChartDrawTest() : HeroReferenceScreenTest("StarChart") {}

    void SetUp() override {
        HeroReferenceScreenTest::SetUp();
        // The base SetUp may leave the fixture not ready; the root is then left alone and the
        // tests return early too.
        if (!Ready()) return;
        // The backdrop is built once, before any chart, and stays while charts are replaced in
        // front of it.
        UI::UiBackdropView::BuildPersistentLobby(*root);
        const Core::Battle::StarExpedition route = FixedRoute();
        // Two of the day's heroes are owned, so the collection has both owned and unowned rows to
        // draw.
        profile.UnlockedUnits = {route.Heroes()[0], route.Heroes()[1]};
        profile.Journal.Haloes = {"2027-01", "2026-12"};
        // The worn halo is not the current month's, so the Today page and the worn ring concern
        // different months.
        profile.Journal.EquippedHalo = "2026-12";
        profile.Journal.Days = {{"2027-01-02", 2}};
        Core::Profile::FieldReport report;
        report.Mode = Core::Profile::FieldReport::ModeCoop;
        report.Outcome = Core::Profile::FieldReport::OutcomeVictory;
        // Unix seconds, falling at 02:20 UTC on the day before the fixed day.
        report.AtUnix = 1798770000;
        report.Wave = 18;
        report.Seconds = 412;
        report.Kills = 1284;
        report.Damage = 2456789;
        // A count of zero or more makes the recap print the support line; the view tests use -1
        // for a report without one.
        report.Assists = 6;
        report.Resonance = 3;
        report.Combinations = 2;
        // Varies the rows: stars run 1, 2, 3, 1, 2, upgrades run 0 to 4, and damage climbs from
        // 180,000 to 900,000 over the five heroes, with two copies of each.
        for (size_t i = 0; i < route.Heroes().size(); ++i)
            report.Heroes.push_back({route.Heroes()[i], static_cast<int32_t>(i % 3) + 1, 2, static_cast<int32_t>(i),
                                     180000.0f * static_cast<float>(i + 1)});
        profile.Journal.Reports = {report};
    }

    // Replaces the previous chart and steps ten frames so the page is ready to draw. The returned
    // reference lasts until the next Show.
    Ui::Node& Show(ChartTab tab) {
        if (chart) chart->DestroyImmediate();
        chart = &root->CreateChild("StarChartScreen");
        chart->Transform().Stretch();
        ChartContext c = Context(profile, calls);
        c.Units = units;
        StarChartView::Build(*chart, c, tab, 0);
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
        return *chart;
    }
    // The assertion leaves only this helper: after a missing label the remaining names go
    // unchecked, while the calling test carries on with its failure recorded.
    void ExpectReads(const Ui::Node& screen, const std::vector<std::string>& names, std::string_view code) {
        for (const std::string& name : names) {
            const Ui::Text* text = TextOf(screen, name);
            ASSERT_NE(text, nullptr) << name;
            EXPECT_GE(InkContrast(*text), 4.5f) << name << " in " << code;
        }
    }

    Core::Profile::PlayerProfile profile;
    Calls calls;
    Ui::Node* chart = nullptr;
};

TEST_F(StarChartDrawTest, TheDaysExpeditionShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        Ui::Node& screen = Show(ChartTab::Today);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(screen), "") << code;
        SaveFrame("star_chart_today_" + std::string(code));
        ExpectReads(screen,
                    {"ChartTitle", "ExpeditionTitle", "Calendar", "ExpeditionRules", "Tip", "ExpeditionBest",
                     "Objective", "HaloName", "HaloGoal"},
                    code);
        for (int i = 0; i < 5; ++i) {
            // The cards repeat the same inner names, so Name and Portrait are looked up inside one
            // card and not from the screen.
            const Ui::Node* card = screen.FindDescendant("Loan_" + std::to_string(i), false);
            ASSERT_NE(card, nullptr);
            EXPECT_GE(InkContrast(*TextOf(*card, "Name")), 4.5f) << i << " in " << code;
            // A lit ball, not the bare folio (whose spread stays near zero).
            EXPECT_GT(ShadeSpread(card->FindChild("Portrait")->Transform().WorldBounds()), 0.05f)
                << i << " in " << code;
        }
        // The worn ring is measured by its spread of shades, as it is a figure and carries no
        // label to read.
        EXPECT_GT(ShadeSpread(screen.FindDescendant("EquippedOrbit", false)->Transform().WorldBounds()), 0.1f) << code;
    }
}

TEST_F(StarChartDrawTest, TheJournalPagesShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    // Each entry holds hero, battles, wins and best star. The first gives a partly filled row and
    // the second a row with nothing earned yet.
    profile.Journal.Practice = {{FixedRoute().Heroes()[0], 27, 14, 3}, {FixedRoute().Heroes()[1], 0, 0, 0}};
    // The recap appears twice, with reports and without, so Frame gives the saved pictures
    // distinct names where the tab alone would not.
    struct Case {
        ChartTab Tab;
        const char* Frame;
        std::vector<std::string> Texts;
        bool NoReports = false;
    };
    // A copy, because the empty case clears the journal and the other cases need the reports back.
    const std::vector<Core::Profile::FieldReport> reports = profile.Journal.Reports;
    const Case cases[] = {
        {ChartTab::Recap,
         "recap",
         {"ReportTitle", "ReportDate", "Totals", "HeroHeading", "DamageHeading", "ReportScope", "Advice",
          "PageNumber"}},
        {ChartTab::Collection, "collection", {"IndexTitle", "PracticeSummary", "PracticeRules", "PageNumber"}},
        {ChartTab::Guide, "guide", {"GuideTitle", "GuideIntro"}},
        {ChartTab::Recap, "recap_empty", {"EmptyTitle", "EmptyTip"}, true},
    };
    for (const Case& k : cases)
        for (std::string_view code : GameLanguage::Codes) {
            GameLanguage::Select(code);
            // Set before Show on each pass, as the page is built from the profile at that moment.
            profile.Journal.Reports = k.NoReports ? std::vector<Core::Profile::FieldReport>{} : reports;
            Ui::Node& screen = Show(k.Tab);
            ASSERT_NO_FATAL_FAILURE(Draw());
            EXPECT_EQ(CutLabels(screen), "") << code;
            SaveFrame("star_chart_" + std::string(k.Frame) + "_" + std::string(code));
            ExpectReads(screen, k.Texts, code);
            // Every label of the rows too: report heroes, collection rows and lessons.
            for (const char* row : {"ReportHero0", "Lesson0", "Lesson3"}) {
                const Ui::Node* node = screen.FindDescendant(row, false);
                // These rows belong to particular tabs, so a row that is absent is skipped and not
                // reported as a failure.
                if (!node) continue;
                std::vector<Ui::Text*> texts;
                node->GetComponentsInChildren(texts, false);
                for (const Ui::Text* t : texts) {
                    // Label is the name that button captions carry, so this skips the captions of
                    // buttons within the rows.
                    if (t->GetNode().Name() == "Label") continue;
                    EXPECT_GE(InkContrast(*t), 4.5f) << row << "/" << t->GetNode().Name() << " in " << code;
                }
            }
            const Ui::Node* body = screen.FindDescendant("ChartBody", false);
            for (size_t i = 0; i < body->ChildCount(); ++i) {
                const Ui::Node& row = body->Child(i);
                // rfind with position 0 matches only at the start of the name, which makes it a
                // prefix test. Headings and page buttons in the body are passed over.
                if (row.Name().rfind("Mastery_", 0) != 0) continue;
                for (const char* name : {"Hero", "Grade", "Practice"})
                    EXPECT_GE(InkContrast(*TextOf(row, name)), 4.5f) << row.Name() << "/" << name << " in " << code;
            }
        }
}

TEST_F(StarChartDrawTest, TheGuideGildsOnlyTheNextLesson) {
    if (!Ready()) return;
    Ui::Node& probe = root->CreateChild("Probe");
    // Gilded and plain buttons are told apart by the id of their texture, so no frame needs to be
    // drawn in this test.
    auto art = [](const Ui::Node& button) { return button.GetComponent<Ui::RawImage>()->Texture().id; };
    const auto gold =
        art(Battle::TrialPresentation::ActionButton("Gold", probe, "", {}, {1, 1}, nullptr, true).GetNode());
    const auto plain =
        art(Battle::TrialPresentation::ActionButton("Plain", probe, "", {}, {1, 1}, nullptr, false).GetNode());
    // If both reference buttons shared one texture, the comparisons below would hold without
    // proving anything.
    ASSERT_NE(gold, plain);
    struct Case {
        bool Done;
        std::vector<bool> Gilded;
    };
    // With nothing done the first lesson is the next one and alone is gold; with all four done no
    // lesson is next and none is gold.
    const Case cases[] = {{false, {true, false, false, false}}, {true, {false, false, false, false}}};
    for (const Case& k : cases) {
        profile.Journal.RelayLesson = k.Done;
        // SetUp recorded a day with two marks, which would count as a finished expedition, so the
        // days are cleared and refilled only for the done case.
        profile.Journal.Days.clear();
        if (k.Done) profile.Journal.Days = {{"2027-01-01", 1}};
        if (chart) chart->DestroyImmediate();
        chart = &root->CreateChild("StarChartScreen");
        ChartContext c = Context(profile, calls);
        // Two of the four lessons are marked in the context and the other two in the journal, so a
        // case has to set both places.
        c.TrialDone = c.VersusDone = k.Done;
        StarChartView::Build(*chart, c, ChartTab::Guide, 0);
        for (int i = 0; i < 4; ++i) {
            const Ui::Node* button = chart->FindDescendant("LessonStart" + std::to_string(i), false);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(art(*button), k.Gilded[static_cast<size_t>(i)] ? gold : plain) << i << " done " << k.Done;
        }
    }
}

TEST_F(StarChartDrawTest, TheLobbyTileReadsOnItsCrystalCardInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        if (chart) chart->DestroyImmediate();
        chart = &root->CreateChild("LobbySafe");
        chart->Transform().Stretch();
        // The action does nothing but must be present, since Entry builds no tile without one.
        StarChartView::Entry(*chart, [] {});
        for (int i = 0; i < 5; ++i) engine.Frame(1 / 30.0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*chart), "") << code;
        SaveFrame("star_chart_tile_" + std::string(code));
        EXPECT_GE(InkContrast(*TextOf(*chart, "StarChartLabel")), 4.5f) << code;
        const Ui::Node* icon = chart->FindDescendant("Illustration", false);
        ASSERT_NE(icon, nullptr);
        EXPECT_GT(ShadeSpread(icon->Transform().WorldBounds()), 0.1f) << code;
    }
}

} // namespace
} // namespace Pelloran::Screens::Chart
