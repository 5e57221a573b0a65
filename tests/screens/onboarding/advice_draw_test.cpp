// The advice sheet and the practice pointer drawn on Mesa at 1080 x 1920 through the screen scaler, in
// each of the six languages: every label shows whole and reads on what is drawn under it, the painted
// page and the hero show, and both pointer forms stand out from the page they lie on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/profile/field_report.h"
#include "platform/canvas/graphic.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/onboarding/advice_sheet.h"
#include "screens/onboarding/practice_signal.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Onboarding {
namespace {

namespace Ui = Platform::Canvas;
using Battle::AdviceAction;
using Core::Records::MatchEndReason;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using UI::GameLanguage;

// Puts a defeat result with its advice sheet on the drawn screen. A test picks the language, calls
// Show for the case it wants, draws, and then measures the picture. Show can be called repeatedly
// in one test, each time replacing the result it made before.
class AdviceDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    AdviceDrawTest() : HeroReferenceScreenTest("AdviceSheet") {}

    // The texts are translated while this runs, so the language must be selected before the call.
    // With lead set it takes the first unit, so the list of units must not be empty.
    AdviceSheet& Show(MatchMode mode, AdviceAction target, bool lead) {
        // The old view was built on a raw pointer to the old context. It has to be gone before the
        // assignment below frees that context.
        if (view) view->Root()->DestroyImmediate();
        context = std::make_unique<Battle::BattleResultModalContext>(
            MatchOutcome::Defeat, MatchEndReason::CoreIntegrityDepleted, mode,
            std::make_shared<Battle::BattleResultModalStats>("", 12, 240, 98765.0f),
            std::make_shared<Battle::BattleResultModalReward>("本局獎勵", "金幣 ×40"),
            std::make_shared<Battle::BattleResultModalAction>(GameLanguage::Translate("再次挑戰"), nullptr),
            std::make_shared<Battle::BattleResultModalAction>(GameLanguage::Translate("返回大廳"), nullptr), nullptr,
            mode == MatchMode::Versus);
        view = &Battle::BattleResultModalView::Build(root, context.get(), false);
        Core::Profile::FieldReport report;
        report.Mode = static_cast<int32_t>(mode);
        report.Wave = 14;
        // The advice reaches the sheet in the interface language, as the advice record makes it.
        auto plan = std::make_shared<Battle::BattleAdvice>(
            report, Battle::AdvicePoint::Boss, target, 4, GameLanguage::Translate("把合星留給首領"),
            GameLanguage::Translate("已經援助隊友，這場還沒有觸發合星。"),
            GameLanguage::Translate("留一對同星同款的球，等首領蓄力再和隊友一起合成。"), "");
        AdviceSheet* sheet =
            AdviceSheet::Attach(*view, plan, 3, lead ? units.front() : nullptr, "", nullptr, nullptr, nullptr);
        EXPECT_NE(sheet, nullptr);
        sheet->Open();
        // Ten frames of a thirtieth of a second let a third of a second pass, so the sheet is
        // drawn after it has had time to open and not in its first frame.
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
        return *sheet;
    }

    std::unique_ptr<Battle::BattleResultModalContext> context;
    // Null until the first call of Show, which therefore checks it before destroying the earlier
    // view.
    Battle::BattleResultModalView* view = nullptr;
};

TEST_F(AdviceDrawTest, TheOpenSheetShowsWholeAndReadsInEveryLanguage) {
    // When the fixture is not ready to draw, the test ends here without a failure.
    if (!Ready()) return;
    // The coop case puts the first unit on the sheet, so an empty list has to stop the test before
    // Show reads from it.
    ASSERT_FALSE(units.empty());
    struct Case {
        MatchMode mode;
        AdviceAction target;
        bool lead;
        const char* frame;
    };
    // Only the coop case has a hero on the sheet; the other two show the emblem. Different modes
    // and targets also vary the texts and buttons that have to fit.
    for (const Case& c : {Case{MatchMode::Versus, AdviceAction::Tactics, false, "versus"},
                          Case{MatchMode::Coop, AdviceAction::Relay, true, "coop"},
                          Case{MatchMode::Challenge, AdviceAction::Close, false, "trial"}})
        for (std::string_view code : GameLanguage::Codes) {
            // Selected first, because Show translates its texts as it builds them.
            GameLanguage::Select(code);
            AdviceSheet& sheet = Show(c.mode, c.target, c.lead);
            ASSERT_TRUE(sheet.IsOpen());
            // A fatal failure inside Draw leaves only Draw itself. This wrapper ends the test as
            // well, so nothing is measured on a picture that was not drawn.
            ASSERT_NO_FATAL_FAILURE(Draw());
            EXPECT_EQ(CutLabels(*sheet.Shade()), "") << c.frame << " in " << code;
            // The frame is saved before the contrast checks, so a picture is there to look at when
            // one of them fails.
            SaveFrame("advice_sheet_" + std::string(c.frame) + "_" + std::string(code));
            std::vector<std::string> names{"AdviceTitle", "Reached", "Heading", "Subject", "What", "Hint"};
            for (const std::string& name : names) {
                const Ui::Node* node = sheet.Shade()->FindDescendant(name, false);
                ASSERT_NE(node, nullptr) << name;
                EXPECT_GE(InkContrast(*node->GetComponent<Ui::Text>()), 4.5f) << name << " in " << code;
            }
            for (const char* button : {"KeepResult", "Practise"}) {
                const Ui::Node* node = sheet.Shade()->FindDescendant(button, false);
                // Not each case has to offer both buttons, so a missing one is passed over, while
                // the labels above are required.
                if (!node) continue;
                EXPECT_GE(InkContrast(*node->FindChild("Label")->GetComponent<Ui::Text>()), 4.5f)
                    << button << " in " << code;
            }
            // A painted page and a lit ball or emblem, not flat fills.
            EXPECT_GT(ShadeSpread(sheet.Shade()->FindDescendant("Frontispiece", false)->Transform().WorldBounds()),
                      0.1f)
                << c.frame << " in " << code;
            // The sheet shows either the hero or the emblem, and the case tells which node to look
            // for.
            const Ui::Node* figure = sheet.Shade()->FindDescendant(c.lead ? "Lead" : "Daymark", false);
            ASSERT_NE(figure, nullptr);
            EXPECT_GT(ShadeSpread(figure->Transform().WorldBounds()), 0.05f) << c.frame << " in " << code;
        }
}

TEST_F(AdviceDrawTest, TheResultButtonsAndTheAdviceButtonShowWholeInEveryLanguage) {
    if (!Ready()) return;
    for (MatchMode mode : {MatchMode::Versus, MatchMode::Endless})
        for (std::string_view code : GameLanguage::Codes) {
            GameLanguage::Select(code);
            AdviceSheet& sheet = Show(mode, AdviceAction::Lesson, false);
            // The sheet is closed so that the buttons of the result lie open, and a few frames run
            // before the drawing to let that take effect.
            sheet.Close();
            for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
            ASSERT_NO_FATAL_FAILURE(Draw());
            // The advice button sits in the same row as the result's buttons, so checking its
            // parent covers them all in one call.
            Ui::Node& row = *sheet.Tab()->GetNode().Parent();
            EXPECT_EQ(CutLabels(row), "") << static_cast<int>(mode) << " in " << code;
            SaveFrame("advice_buttons_" + std::to_string(static_cast<int>(mode)) + "_" + std::string(code));
        }
}

TEST_F(AdviceDrawTest, BothPointerFormsStandOutOnALessonPage) {
    if (!Ready()) return;
    Ui::Node& page = UI::StarCourtArt::Box(*root, "LessonPage", 0, 0, 1, 1);
    UI::StarCourtArt::Card(page, "Board", UI::StarCourtArt::Deep, 0.06f, 0.2f, 0.94f, 0.8f);
    // The second element lies up and to the right of the first. Between their facing corners is a
    // gap 0.28 of the page wide and 0.14 high, where the track can be measured without touching
    // either ball.
    Ui::Node& from = UI::StarCourtArt::Box(page, "From", 0.16f, 0.34f, 0.34f, 0.44f);
    Ui::Node& to = UI::StarCourtArt::Box(page, "To", 0.62f, 0.58f, 0.8f, 0.68f);
    for (Ui::Node* cell : {&from, &to})
        UI::StarCourtArt::Medal(*cell, "Ball", UI::StarCourtMedal::Cut::Jewel, UI::StarCourtArt::Aqua, 0.2f, 0.05f,
                                0.8f, 0.95f, 1);
    // Added before the reference picture is drawn but not yet aimed at anything, so later
    // differences come from aiming it.
    PracticeSignal& signal = PracticeSignal::AddTo(page);
    for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
    ASSERT_NO_FATAL_FAILURE(Draw());
    // Copied because each later Draw fills the same buffer again.
    const std::vector<Ui::Color32> bare = pixels;
    const Platform::Rect a = from.Transform().WorldBounds(), b = to.Transform().WorldBounds();
    // The diagonal gap the track crosses, and the strip over the first element the chevron takes.
    const Platform::Rect gap{a.xMax(), a.yMax(), b.xMin() - a.xMax(), b.yMin() - a.yMax()};
    // The strip starts 4 pixels above the element, which keeps marks along its top edge out of the
    // count.
    const Platform::Rect above{a.x, a.yMax() + 4, a.width, 60};
    // How many pixels of a rectangle the pointer lit well above the bare page.
    const auto lit = [&](const Platform::Rect& r) {
        int count = 0;
        for (int32_t y = static_cast<int32_t>(r.y); y < static_cast<int32_t>(r.yMax()); ++y)
            for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.xMax()); ++x) {
                const Ui::Color32 now = Pixel(x, y), was = bare[static_cast<size_t>(y * W + x)];
                // Channel sums run from 0 to 765. A pixel that was 60, 70 and 90 sums to 220 and
                // counts only above 370. Darker pixels and slight shifts are ignored, so the
                // pointer has to be clearly brighter than the page.
                if (now.r + now.g + now.b > was.r + was.g + was.b + 150) ++count;
            }
        return count;
    };
    struct Case {
        Ui::Node* second;
        bool chosen;
        const char* frame;
    };
    // One signal is aimed three times in a row. The single case comes after the two pairs, so it
    // also shows that the track disappears when the second element is dropped.
    for (const Case& c : {Case{&to, false, "pair"}, Case{&to, true, "pair_chosen"}, Case{nullptr, false, "single"}}) {
        signal.Target(&from, c.second, c.chosen);
        // Gives the pointer eight frames, about a quarter of a second, to take its new form before
        // it is drawn.
        for (int i = 0; i < 8; ++i) engine.Frame(1 / 30.0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame(std::string("practice_signal_") + c.frame);
        // The rings or the corner frame ride on the first element; the track or the chevron beside it.
        EXPECT_GT(lit(a), 300) << c.frame;
        EXPECT_GT(lit(c.second ? gap : above), 150) << c.frame;
        // The two forms exclude each other: a pair leaves the strip above untouched and a single
        // target leaves the gap untouched. The count must be exactly 0, so even one bright pixel
        // left from the other form fails.
        EXPECT_EQ(lit(c.second ? above : gap), 0) << c.frame;
    }
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
