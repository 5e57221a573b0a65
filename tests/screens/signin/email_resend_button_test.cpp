// The send-code button follows the code mail of the typed address: its label sequence, its
// availability, and a rewrite when the language changes under an unchanged countdown.
#include "screens/signin/email_resend_button.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::SignIn {
namespace {

namespace Ui = Platform::Canvas;

// Keeps a mail state for each address and binds the send-code button to it through three callbacks
// that look up the typed address whenever they are called. The tests change the state or the
// address, then call Refresh or run an engine frame, and read the label and whether the button can
// be pressed. The rule that turns the three values into one label state is checked separately,
// without a canvas.
struct MailState {
    int seconds = 0;
    bool sent = false;
    bool sending = false;
};

class EmailResendButtonTest : public ::testing::Test {
protected:
    EmailResendButtonTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        canvas.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
        // The button is put together by hand, with its caption in a child named "Label". The
        // starting text matches the idle state, so binding leaves it as it is.
        auto& node = canvas.CreateChild("SendEmailCode");
        button = &node.AddComponent<Ui::Button>();
        label = &node.CreateChild("Label").AddComponent<Ui::Text>();
        label->SetText("寄送驗證碼");
    }
    ~EmailResendButtonTest() override {
        UI::GameLanguage::Select("zh-Hant");
        UI::UiKit::Detach();
    }
    // The lambdas index by typed at call time, so another address takes effect without binding
    // again. For an address not seen before, operator[] adds a default entry: zero seconds,
    // nothing sent, nothing under way.
    EmailResendButton& Bind() {
        return EmailResendButton::Bind(
            *button, [this] { return mail[typed].seconds; }, [this] { return mail[typed].sent; },
            [this] { return mail[typed].sending; });
    }

    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    Ui::Button* button = nullptr;
    Ui::Text* label = nullptr;
    std::string typed = "mia@example.com";
    std::map<std::string, MailState> mail;
};

TEST(EmailResendButtonStates, LabelStateTable) {
    struct Case {
        int seconds;
        bool busy, sent;
        int state;
    };
    // Busy comes first and gives -2, even with 42 seconds left. Otherwise a positive countdown is
    // its own state, so 42 stays 42. At zero the sent flag decides: -1 offers a resend, 0 a first
    // send.
    const Case cases[] = {
        {0, false, false, 0},   {0, true, false, -2}, {0, true, true, -2},  {42, true, true, -2},
        {42, false, false, 42}, {1, false, true, 1},  {0, false, true, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EmailResendButton::LabelState(c.seconds, c.busy, c.sent), c.state)
            << c.seconds << ' ' << c.busy << ' ' << c.sent;
    }
}

TEST_F(EmailResendButtonTest, FollowsOneAddressThroughASend) {
    auto& resend = Bind();
    EXPECT_EQ(label->GetText(), "寄送驗證碼");
    EXPECT_TRUE(button->Interactable());

    mail[typed].sending = true;
    resend.Refresh();
    EXPECT_EQ(label->GetText(), "寄送中…");
    EXPECT_FALSE(button->Interactable());

    // The values are seconds, sent and sending, in that order: the countdown starts as the sending
    // ends.
    mail[typed] = {60, true, false};
    std::vector<std::string> seen;
    // The loop stops at 1 because zero is a different state: the label loses its number and the
    // button can be pressed again, as checked after the loop.
    for (int left = 60; left >= 1; --left) {
        mail[typed].seconds = left;
        resend.Refresh();
        seen.push_back(label->GetText());
        EXPECT_FALSE(button->Interactable());
    }
    EXPECT_EQ(seen.front(), "重新發送（60秒）");
    EXPECT_EQ(seen[1], "重新發送（59秒）");
    EXPECT_EQ(seen.back(), "重新發送（1秒）");

    mail[typed].seconds = 0;
    resend.Refresh();
    EXPECT_EQ(label->GetText(), "重新發送");
    EXPECT_TRUE(button->Interactable());

    // Another address in the field has its own state.
    typed = "someone@else.io";
    resend.Refresh();
    EXPECT_EQ(label->GetText(), "寄送驗證碼");
}

TEST_F(EmailResendButtonTest, RunsEveryFrameAndRewritesOnALanguageChange) {
    mail[typed] = {30, true, false};
    auto& resend = Bind();
    // Shown gives the state now on the label, which during a countdown is the number of seconds.
    EXPECT_EQ(resend.Shown(), 30);
    EXPECT_EQ(label->GetText(), "重新發送（30秒）");

    UI::GameLanguage::Select("en");
    // No Refresh is called, so the frame alone has to update the label. The seconds are still 30,
    // which means a comparison of the countdown by itself would find nothing to rewrite.
    engine.Frame(1 / 60.0);
    EXPECT_EQ(label->GetText(), UI::GameLanguage::Format("重新發送（{0}秒）", 30));
    // Rules out that the expected text above matched merely because Format fell back to the source
    // language.
    EXPECT_NE(label->GetText(), "重新發送（30秒）");

    mail[typed].seconds = 29;
    engine.Frame(1 / 60.0);
    EXPECT_EQ(resend.Shown(), 29);
}

} // namespace
} // namespace Pelloran::Screens::SignIn
