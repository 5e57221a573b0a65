// The link card: its grace time, fade, size limits, actions and texts in every language.
#include "screens/battle/hud/battle_link_card.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/screens/battle/hud/hud_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;
using Testing::HudTest;

// Gives each test a dark overlay that covers the whole screen, on which the card is attached.
class LinkCardTest : public HudTest {
protected:
    Node& Overlay() {
        Image& panel = UI::UiFactory::Panel("BattleStateSync", root, {0, 0, 0, 0.72f}, {0, 0}, {1, 1});
        // Switched off so that a test can see the card itself turn touch blocking on.
        panel.SetRaycastTarget(false);
        return panel.GetNode();
    }
};

TEST_F(LinkCardTest, ABriefCardWaitsUnseenButBlocksTouchesFromTheStart) {
    Node& overlay = Overlay();
    BattleLinkCard& card = BattleLinkCard::Attach(overlay, "正在確認連線…", "", true);
    EXPECT_FALSE(card.Painted());
    EXPECT_FLOAT_EQ(card.Group().Alpha(), 0.0f);
    EXPECT_TRUE(card.Group().BlocksRaycasts());
    EXPECT_TRUE(overlay.GetComponent<Image>()->RaycastTarget());
    Wait(0.2f);
    EXPECT_FALSE(card.Painted());
    // The paper is not even built during the grace time, so a short break costs no painting and
    // causes no flicker.
    EXPECT_EQ(overlay.FindChild("StarChart"), nullptr);
    overlay.DestroyImmediate(); // the connection came back within the grace time
    // Steps on well past the grace time to show that nothing still scheduled touches the destroyed
    // card.
    Step(30);
}

TEST_F(LinkCardTest, ABriefCardFadesInAfterTheGraceTimeAndThenStops) {
    Node& overlay = Overlay();
    BattleLinkCard& card = BattleLinkCard::Attach(overlay, "正在確認連線…", "", true);
    Wait(0.25f);
    ASSERT_TRUE(card.Painted());
    const float alpha = card.Group().Alpha();
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    Step();
    // The fade gains 8 per second, so a full one takes 0.125 seconds. The minimum keeps the
    // expected value at 1 should a frame overshoot.
    EXPECT_NEAR(card.Group().Alpha(), std::min(1.0f, alpha + 8 * Frame), 1e-4f);
    Wait(0.2f);
    EXPECT_FLOAT_EQ(card.Group().Alpha(), 1.0f);
    // The card disables itself once it is opaque, so it does no more work per frame while it stays
    // up.
    EXPECT_FALSE(card.Enabled());
}

TEST_F(LinkCardTest, ANonBriefCardIsPaintedAndOpaqueAtOnce) {
    Node& overlay = Overlay();
    BattleLinkCard& card = BattleLinkCard::Attach(overlay, "已與伺服器失去連線，正在重新連接", "第 3 關", false);
    EXPECT_TRUE(card.Painted());
    EXPECT_FLOAT_EQ(card.Group().Alpha(), 1.0f);
    ASSERT_NE(card.Status(), nullptr);
    EXPECT_EQ(card.Status()->GetNode().Name(), "Status");
    EXPECT_EQ(card.Paper()->Name(), "StarChart");
    for (const char* name : {"ReturningStars", "Status", "LastKnown"})
        EXPECT_NE(card.Paper()->FindChild(name), nullptr) << name;
    EXPECT_EQ(card.Status()->GetColor(), BattleLinkCard::StatusColor);
    EXPECT_EQ(card.Context(), "第 3 關");
    // The card needs one step to find that nothing is left to fade before it switches itself off.
    Step();
    EXPECT_FALSE(card.Enabled());
}

TEST_F(LinkCardTest, ReducedEffectsShowTheCardOnItsFirstFrameAfterTheGraceTime) {
    // The lowest quality level stands for reduced effects. The card still waits out the grace time
    // but then skips the fade, going straight to an alpha of 1.
    engine.SetQualityLevel(0);
    Node& overlay = Overlay();
    BattleLinkCard& card = BattleLinkCard::Attach(overlay, "正在確認連線…", "", true);
    Wait(0.24f);
    Step();
    EXPECT_TRUE(card.Painted());
    EXPECT_FLOAT_EQ(card.Group().Alpha(), 1.0f);
}

TEST_F(LinkCardTest, AnEmptyRouteReadsConfirmingConnection) {
    BattleLinkCard& card = BattleLinkCard::Attach(Overlay(), "正在確認連線…", "", false);
    // With no route to show, the context line falls back to its own text, which lacks the status
    // line's ellipsis and is therefore a separate entry to translate.
    EXPECT_EQ(card.Context(), "正在確認連線");
    EXPECT_EQ(card.Paper()->FindChild("LastKnown")->GetComponent<Text>()->GetColor(), BattleLinkCard::ContextColor);
}

TEST_F(LinkCardTest, PaperSizeIsLimitedByHeightWidthAndTheCap) {
    struct Case {
        int w, h;
        float expected;
    };
    // Each case meets a different limit. 730 is 0.73 of the height 1000, 950.4 is 0.88 of the
    // width 1080, and at 3000 by 3000 both shares exceed the cap of 1020.
    const Case cases[] = {{2400, 1000, 730.0f}, {1080, 1920, 950.4f}, {3000, 3000, 1020.0f}};
    for (const Case& c : cases) {
        engine.SetScreenSize(c.w, c.h);
        Node& overlay = Overlay();
        BattleLinkCard& card = BattleLinkCard::Attach(overlay, "正在確認連線…", "", false);
        card.Action("Retry", "立即重試", {}, true);
        card.Action("Login", "回到登入", {}, false);
        // The sizes are read after a canvas update, with both actions already added, so that the
        // layout covers the buttons too.
        scene.UpdateCanvas();
        const Vector2 size = card.Paper()->Transform().SizeDelta();
        EXPECT_NEAR(size.x, c.expected, 0.05f) << c.w << "x" << c.h;
        // The paper's width is 0.84 of its height, and the buttons are measured as shares of the
        // paper. For a width of 730 the height is about 869, the retry button is 459.9 wide, and
        // it sits about 207.7 below the centre.
        EXPECT_NEAR(size.y, c.expected / 0.84f, 0.05f);
        EXPECT_NEAR(card.Retry()->Transform().SizeDelta().x, 0.63f * c.expected, 0.05f);
        EXPECT_NEAR(card.Retry()->Transform().AnchoredPosition().y, -0.239f * size.y, 0.05f);
        EXPECT_NEAR(card.Leave()->Transform().SizeDelta().y, 0.108f * size.y, 0.05f);
        EXPECT_NEAR(card.Leave()->Transform().AnchoredPosition().y, -0.35f * size.y, 0.05f);
        overlay.DestroyImmediate();
    }
}

TEST_F(LinkCardTest, ActionsAreNamedAndTapped) {
    BattleLinkCard& card = BattleLinkCard::Attach(Overlay(), "已與伺服器失去連線，正在重新連接", "", false);
    int retries = 0, logins = 0;
    // The button added with true is the one Retry() returns, and the one added with false is
    // returned by Leave(). Separate counters show that neither press runs the other's action.
    Button& retry = card.Action(
        "Retry", "立即重試", [&] { ++retries; }, true);
    Button& login = card.Action(
        "Login", "回到登入", [&] { ++logins; }, false);
    EXPECT_EQ(card.Retry(), &retry.GetNode());
    EXPECT_EQ(card.Leave(), &login.GetNode());
    Text* label = retry.GetNode().FindChild("Artwork")->FindChild("Label")->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetColor(), BattleLinkCard::ActionTitleColor);
    retry.Press();
    login.Press();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(logins, 1);
}

TEST_F(LinkCardTest, TextsReadInEveryLanguage) {
    const char* texts[] = {"正在確認連線…", "已與伺服器失去連線，正在重新連接", "立即重試", "回到登入", "正在確認連線"};
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        for (const char* text : texts) {
            const std::string shown = UI::GameLanguage::Translate(text);
            EXPECT_FALSE(shown.empty()) << code << " " << text;
            // The source language shows the text itself, and Simplified Chinese can share all of a
            // short text's characters, so an unchanged text is no sign of a gap in those two.
            if (code != UI::GameLanguage::SourceCode && code != "zh-Hans") {
                EXPECT_NE(shown, text) << code << " " << text;
            }
        }
    }
    // The selected language is shared by the whole program, so it is set back for the tests that
    // run afterwards.
    UI::GameLanguage::Select("zh-Hant");
}

} // namespace
} // namespace Pelloran::Screens::Battle
