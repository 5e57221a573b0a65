// The battle performance sheet on a headless canvas, read from the governor after seeded battles: a
// versus match played through the governor with a paced frame clock, the heat, panel and thinning
// words of short battles, the thirty-minute comparison, the form before any battle, one sheet at a
// time and both ways of closing it over the settings panel.
#include "screens/settings/battle_frame_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/bridges/mobile_cadence.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/text.h"
#include "screens/settings/settings_menu_view.h"
#include "tests/screens/settings/cadence_battle.h"
#include "tests/support/headless_canvas.h"

namespace Pelloran::Screens::Settings {
namespace {

namespace Ui = Platform::Canvas;
using Core::Bridges::MobileCadence;
using Core::Records::MatchMode;

using namespace Testing;

class BattleFrameReportTest : public ::testing::Test, protected Pelloran::Testing::HeadlessCanvas {
protected:
    // Open gives null while a sheet already stands under the same node, so a test that opens a
    // second one has to destroy the first.
    Ui::Node& Sheet() {
        Ui::Node* sheet = BattleFrameReport::Open(root);
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }
    // A missing row is reported by name and read as an empty string, so the remaining rows are
    // still compared.
    static std::string Row(Ui::Node& sheet, std::string_view name) {
        Ui::Node* node = sheet.FindDescendant(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? node->GetComponent<Ui::Text>()->GetText() : std::string();
    }

    // The governor is reached through static calls and outlives a test. This member binds it to
    // the fake clock and phone when the fixture is built and unbinds it when the fixture goes, so
    // a test starts with no battle on record.
    CadenceBattle play;
};

TEST_F(BattleFrameReportTest, AVersusBattleOfNinetyFiveSecondsShowsItsFigures) {
    play.PlayNinetyFiveSecondVersus();
    ASSERT_EQ(play.match->Outcome(), Core::Records::MatchOutcome::Playing);
    // A hundred rounds of 56 frames at 1/64 s and one at 1/16 s make 93.75 s, and the closing 80
    // frames add 1.25 s. That is 5700 + 80 = 5780 judged frames; the first frame of the match and
    // the one that ends it are not among them. The rows below are worked out from these two
    // figures: 5780 / 95 = 60.8 FPS.
    ASSERT_EQ(MobileCadence::Previous().Seconds(), 95.0);
    ASSERT_EQ(MobileCadence::Previous().Frames(), 5780);

    Ui::Node& sheet = Sheet();
    EXPECT_EQ(sheet.Name(), "PerformanceSheet");
    EXPECT_EQ(Row(sheet, "Title"), "戰鬥流暢度");
    EXPECT_EQ(Row(sheet, "CadenceGuide"), "30 FPS 省電　　60 FPS 標準　　120 FPS 高幀");
    EXPECT_EQ(Row(sheet, "Session"), "最近一場　對戰　1 分 35 秒");
    EXPECT_EQ(Row(sheet, "MeasuredFps"), "平均 60.8 FPS");
    EXPECT_EQ(Row(sheet, "PanelRate"), "畫面更新率 60 Hz　結束前目標 60 FPS");
    // The smooth frames are 5680 of 5780, about 98.3%, so the 95% mark still falls on 15.6 ms
    // while the 99% mark lands among the stalls at 62.5 ms.
    EXPECT_EQ(Row(sheet, "P95"), "95% 畫面在 15.6 毫秒內更新");
    EXPECT_EQ(Row(sheet, "P99"), "99% 在 62.5 毫秒內　最慢 62.5 毫秒");
    EXPECT_EQ(Row(sheet, "Stalls"), "超過 50 毫秒　100 次　　最高熱狀態　正常");
    EXPECT_EQ(Row(sheet, "DecorativeLevel"), "特效保持完整");
    EXPECT_EQ(Row(sheet, "Sustained"), "戰鬥滿 30 分鐘可比較前後幀率");
    EXPECT_EQ(Row(sheet, "Privacy"), "僅保留本次開啟遊戲的最近一場紀錄\n實際幀率受裝置、溫度與省電設定影響");
    // The two figures stand in the gauge card; the explanation of an empty run is not shown.
    Ui::Node* gauge = sheet.FindDescendant("CadenceGauge");
    ASSERT_NE(gauge, nullptr);
    EXPECT_NE(gauge->FindChild("MeasuredFps"), nullptr);
    EXPECT_NE(gauge->FindChild("PanelRate"), nullptr);
    EXPECT_EQ(sheet.FindDescendant("NoTrace"), nullptr);
    EXPECT_EQ(sheet.FindDescendant("SpeedIconSlot"), nullptr);
    // Rows are read, never tapped.
    const auto* session = sheet.FindDescendant("Session")->GetComponent<Ui::Text>();
    EXPECT_FALSE(session->RaycastTarget());
    EXPECT_EQ(session->GetColor(), Platform::Color::White());
    const Platform::Canvas::RectTransform& box = session->GetNode().Transform();
    EXPECT_FLOAT_EQ(box.AnchorMin().x, 0.04f);
    // Rows are placed by their top edge: this one hangs from 0.895 and is 0.089 of its parent
    // high.
    EXPECT_FLOAT_EQ(box.AnchorMin().y, 0.895f - 0.089f);
    EXPECT_FLOAT_EQ(box.AnchorMax().y, 0.895f);
}

TEST_F(BattleFrameReportTest, ShortBattlesNameTheirModeHeatAndPanel) {
    struct Case {
        const char* name;
        MatchMode mode;
        int32_t sdk, thermal;
        // The panel rate comes as a fraction. 5994 over 100 is 59.94 Hz and is shown rounded as
        // 60, while 0 over 0 is shown as not reported.
        uint32_t numerator, denominator;
        const char* session;
        const char* panel;
        const char* stalls;
    };
    const Case cases[] = {
        {"no thermal api", MatchMode::Challenge, 28, 4, 60, 1, "最近一場　試煉　0 分 2 秒",
         "畫面更新率 60 Hz　結束前目標 60 FPS", "超過 50 毫秒　0 次　　最高熱狀態　無資料"},
        {"cool", MatchMode::Endless, 33, 0, 5994, 100, "最近一場　無盡　0 分 2 秒",
         "畫面更新率 60 Hz　結束前目標 60 FPS", "超過 50 毫秒　0 次　　最高熱狀態　正常"},
        {"warm", MatchMode::Coop, 33, 2, 90, 1, "最近一場　合作　0 分 2 秒", "畫面更新率 90 Hz　結束前目標 45 FPS",
         "超過 50 毫秒　0 次　　最高熱狀態　略高"},
        {"hot, no panel rate", MatchMode::Versus, 33, 3, 0, 0, "最近一場　對戰　0 分 2 秒",
         "畫面更新率 未回報　結束前目標 30 FPS", "超過 50 毫秒　0 次　　最高熱狀態　偏高"},
        {"critical, unknown mode", static_cast<MatchMode>(9), 33, 5, 120, 1, "最近一場　無盡　0 分 2 秒",
         "畫面更新率 120 Hz　結束前目標 30 FPS", "超過 50 毫秒　0 次　　最高熱狀態　過熱"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart puts back only the frame-rate target and the binding. The phone and panel values
        // stay as the last case left them, so each case sets all four, and does so before Begin,
        // which already ticks the governor once.
        play.Restart();
        play.device.sdk = c.sdk;
        play.device.thermal = c.thermal;
        play.pacing.numerator = c.numerator;
        play.pacing.denominator = c.denominator;
        play.Begin(c.mode);
        // 128 frames of 1/64 s are exactly 2 s; the frame spent inside Begin is not judged and
        // adds nothing.
        play.Frames(128, Smooth);
        play.End();
        ASSERT_EQ(MobileCadence::Previous().Seconds(), 2.0);
        Ui::Node& sheet = Sheet();
        EXPECT_EQ(Row(sheet, "Session"), c.session);
        EXPECT_EQ(Row(sheet, "PanelRate"), c.panel);
        EXPECT_EQ(Row(sheet, "Stalls"), c.stalls);
        // Without this the next Open would find the sheet still standing and return null.
        sheet.DestroyImmediate();
    }
}

TEST(BattleFrameReportWords, ModesAndHeatStates) {
    EXPECT_EQ(BattleFrameReport::ModeWord(MatchMode::Challenge), "試煉");
    EXPECT_EQ(BattleFrameReport::ModeWord(MatchMode::Endless), "無盡");
    EXPECT_EQ(BattleFrameReport::ModeWord(MatchMode::Versus), "對戰");
    EXPECT_EQ(BattleFrameReport::ModeWord(MatchMode::Coop), "合作");
    // A mode outside the enum falls back to the word for Endless, where an unknown heat state
    // below reads as no data.
    EXPECT_EQ(BattleFrameReport::ModeWord(static_cast<MatchMode>(-1)), "無盡");
    // These are the governor's own heat states, not the phone's raw status. In the cases above a
    // raw status of 2 is shown with the word of state 1, 3 with that of state 2 and 5 with that of
    // state 3.
    const std::pair<int32_t, const char*> heats[] = {{-1, "無資料"}, {0, "正常"}, {1, "略高"},
                                                     {2, "偏高"},    {3, "過熱"}, {4, "無資料"}};
    for (const auto& [heat, word] : heats) EXPECT_EQ(BattleFrameReport::HeatWord(heat), word) << heat;
}

TEST_F(BattleFrameReportTest, ThinningIsTheShareOfFramesDrawnWithLighterEffects) {
    // 90 frames cool; the phone warms while the game is paused, and 30 more frames are drawn thinned.
    play.Begin(MatchMode::Coop);
    play.Frames(90, Smooth);
    play.device.thermal = 1;
    MobileCadence::Suspend();
    // One frame more than the 30 that count, because the first frame after a pause goes unjudged.
    // The judged total is 90 + 30 = 120, and 30 of 120 is the 25% in the row.
    play.Frames(31, Smooth);
    play.End();
    ASSERT_EQ(MobileCadence::Previous().Frames(), 120);
    ASSERT_EQ(MobileCadence::Previous().FramesThinned(), 30);
    Ui::Node& sheet = Sheet();
    EXPECT_EQ(Row(sheet, "DecorativeLevel"), "次要粒子精簡　25% 畫面");
    EXPECT_EQ(Row(sheet, "Stalls"), "超過 50 毫秒　0 次　　最高熱狀態　略高");
}

TEST_F(BattleFrameReportTest, ThirtyMinutesCompareTheFirstMinuteWithTheThirtieth) {
    struct Case {
        int32_t lastFrames;
        const char* sustained;
    };
    // The first minute at 64 FPS, then 32 FPS; the last second decides.
    for (const Case& c : {Case{0, "戰鬥滿 30 分鐘可比較前後幀率"}, Case{32, "首分鐘 64.0　　第 30 分鐘 32.0 FPS"}}) {
        SCOPED_TRACE(c.lastFrames);
        play.Restart();
        play.Begin(MatchMode::Endless, 30);
        play.Frames(60 * 64, Smooth);
        // 3840 frames at 1/64 s fill the first 60 s and 1739 × 32 frames at 1/32 s bring the
        // battle to 1799 s, one second short of the comparison. The 32 extra frames of the second
        // case complete 1800 s. The rates shown follow the clock the test advances, not the chosen
        // target of 30.
        play.Frames(1739 * 32 + c.lastFrames, Fluid);
        play.End();
        ASSERT_EQ(MobileCadence::Previous().Seconds(), c.lastFrames ? 1800.0 : 1799.0);
        Ui::Node& sheet = Sheet();
        EXPECT_EQ(Row(sheet, "Session"), c.lastFrames ? "最近一場　無盡　30 分 0 秒" : "最近一場　無盡　29 分 59 秒");
        EXPECT_EQ(Row(sheet, "Sustained"), c.sustained);
        // At a 30 FPS target every frame is drawn with the lighter effects.
        EXPECT_EQ(Row(sheet, "DecorativeLevel"), "次要粒子精簡　100% 畫面");
        sheet.DestroyImmediate();
    }
}

TEST_F(BattleFrameReportTest, BeforeAnyBattleTheSheetExplainsHowToMeasure) {
    Ui::Node& sheet = Sheet();
    EXPECT_NE(sheet.FindDescendant("SpeedIconSlot"), nullptr);
    EXPECT_EQ(Row(sheet, "NoTrace"), "本次開啟遊戲後尚未進入戰鬥");
    EXPECT_EQ(Row(sheet, "HowToMeasure"), "完成一場試煉、對戰或合作後\n回來查看實際幀率與發熱狀態");
    EXPECT_EQ(Row(sheet, "CadenceGuide"), "30 FPS 省電　　60 FPS 標準　　120 FPS 高幀");
    EXPECT_EQ(Row(sheet, "Privacy"), "僅保留本次開啟遊戲的最近一場紀錄\n實際幀率受裝置、溫度與省電設定影響");
    for (const char* figure : {"Session", "CadenceGauge", "P95", "P99", "Stalls", "DecorativeLevel", "Sustained"})
        EXPECT_EQ(sheet.FindDescendant(figure), nullptr) << figure;

    // A match that never got a judged frame leaves the explanation too.
    play.Begin(MatchMode::Versus);
    // Begin plays just the one unjudged frame, so this match ends with nothing measured.
    play.End();
    // The first sheet has to go before Sheet() is called again, since Open refuses a second one.
    sheet.DestroyImmediate();
    EXPECT_NE(Sheet().FindDescendant("NoTrace"), nullptr);
}

// The sheet over the settings panel, opened from its button as the host wires it.
class PerformanceSheetOverSettingsTest : public BattleFrameReportTest {
protected:
    Ui::Node& Settings() {
        SettingsMenuContext c;
        c.OpenPerformance = [](Ui::Node& overlay) { BattleFrameReport::Open(overlay); };
        // Counts requests to close the settings themselves, so a test can tell that a tap meant
        // for the sheet did not reach the panel beneath.
        c.Close = [this] { ++settingsClosed; };
        Ui::Node& overlay = SettingsMenuView::Build(root, c);
        Settle();
        return overlay;
    }
    void Settle() {
        // Two seconds of frames, to let opening and closing transitions run out before anything is
        // checked.
        for (int i = 0; i < 60; ++i) engine.Frame(1 / 30.0);
    }
    void Tap(Platform::Vector2 at) {
        // The layout is brought up to date first, so that the pointer events meet the nodes where
        // they now stand. Down and up at one point with the same pointer make a tap.
        scene.UpdateCanvas();
        scene.Events().PointerDown(0, at);
        scene.Events().PointerUp(0, at);
        Settle();
    }
    static Platform::Vector2 CentreOf(const Ui::Node& node) {
        const Platform::Rect r = node.Transform().WorldBounds();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    static int SheetsUnder(const Ui::Node& overlay) {
        int sheets = 0;
        // Looks at direct children only, which is where Open places the sheet; each matching name
        // adds one.
        for (size_t i = 0; i < overlay.ChildCount(); ++i) sheets += overlay.Child(i).Name() == "PerformanceSheet";
        return sheets;
    }

    int settingsClosed = 0;
};

TEST_F(PerformanceSheetOverSettingsTest, TheButtonOpensOneSheetAndASecondOpenBuildsNothing) {
    Ui::Node& settings = Settings();
    settings.FindDescendant("BattlePerformance")->GetComponent<Ui::Button>()->Press();
    EXPECT_EQ(SheetsUnder(settings), 1);
    // The full child count is kept as well, so that anything else a second open might leave
    // behind, under another name, would show.
    const size_t children = settings.ChildCount();
    settings.FindDescendant("BattlePerformance")->GetComponent<Ui::Button>()->Press();
    EXPECT_EQ(BattleFrameReport::Open(settings), nullptr);
    EXPECT_EQ(SheetsUnder(settings), 1);
    EXPECT_EQ(settings.ChildCount(), children);
}

TEST_F(PerformanceSheetOverSettingsTest, TheCloseButtonAndTheBackdropCloseOnlyTheSheet) {
    for (const char* way : {"button", "backdrop"}) {
        SCOPED_TRACE(way);
        Ui::Node& settings = Settings();
        // A Ref turns false once its node is destroyed, so it can still be asked after the tap,
        // when a plain pointer would dangle.
        Ui::Ref<Ui::Node> sheet = BattleFrameReport::Open(settings);
        ASSERT_TRUE(sheet);
        Settle();
        // The comparison goes through string_view because two plain character pointers would be
        // compared by address.
        if (std::string_view(way) == "button")
            Tap(CentreOf(*sheet->FindDescendant("ClosePerformance")));
        else
            Tap({540, 100}); // on the veil, clear of both cards
        EXPECT_FALSE(sheet) << "destroyed";
        EXPECT_EQ(SheetsUnder(settings), 0);
        EXPECT_TRUE(settings.ActiveInHierarchy());
        EXPECT_EQ(settingsClosed, 0);
        // A tap on the sheet's card itself keeps it open.
        Ui::Ref<Ui::Node> again = BattleFrameReport::Open(settings);
        ASSERT_TRUE(again);
        Settle();
        Tap(CentreOf(*again->FindDescendant("PerformanceCard")));
        EXPECT_TRUE(again);
        // Takes the reopened sheet down with the panel, so the second way of closing starts from a
        // freshly built one.
        settings.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Settings
