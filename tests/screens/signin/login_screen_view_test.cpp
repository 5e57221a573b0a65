// The sign-in screen: the provider slots, busy and message states, the forms' refresh in place, the
// input filters, and what the submit and send-code buttons report.
#include "screens/signin/login_screen_view.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/main_thread.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::SignIn {
namespace {

namespace Ui = Platform::Canvas;
using Core::Accounts::PlatformIdentityAvailability;

// Builds the sign-in screen from a LoginScreenContext and checks the provider card, the account
// forms and what their buttons report. Calling Built again with a changed context is how a test
// moves to another state: the same form is updated in place, another form replaces it. Nodes are
// looked up by path after each build instead of being held across builds, because a rebuild may
// have replaced them. Paths start below the login controls, so a test names only the card and the
// control.
class LoginScreenViewTest : public ::testing::Test {
protected:
    LoginScreenViewTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        canvas.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
    }
    ~LoginScreenViewTest() override { UI::UiKit::Detach(); }

    Ui::Node& Built(const LoginScreenContext& context) { return LoginScreenView::Build(canvas, context); }
    // An empty path gives the controls node itself. "LoginCard/GoogleSignIn" becomes
    // "LoginScreen/LoginControls/LoginCard/GoogleSignIn".
    Ui::Node* At(std::string_view path) {
        std::string full = "LoginScreen/LoginControls";
        if (!path.empty()) (full += '/') += path;
        return canvas.Find(full);
    }
    // A missing node gives null and not a failure.
    Ui::Button* ButtonAt(std::string_view path) {
        Ui::Node* node = At(path);
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    // The marker differs from an empty text, so a missing label shows up as a readable mismatch in
    // the comparison.
    std::string TextAt(std::string_view path) {
        Ui::Node* node = At(path);
        auto* text = node ? node->GetComponent<Ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    Ui::InputField& Input(std::string_view name) {
        Ui::Node* node = At(std::string("GameAccountCard/") += name);
        // A reference cannot stand for a missing field. The exception ends the test, and
        // GoogleTest reports it as a failure.
        if (!node) throw std::runtime_error("no input");
        return *node->GetComponent<Ui::InputField>();
    }
    // The top edge as a fraction of the card's height, where 1 is the top of the card.
    float SlotTop(std::string_view id) { return At(std::string("LoginCard/") += id)->Transform().AnchorMax().y; }

    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
};

TEST_F(LoginScreenViewTest, ProvidersFillTheirSlotsWithoutAGap) {
    LoginScreenContext context;
    context.GoogleAvailability = PlatformIdentityAvailability::Ready;
    context.AppleAvailability = PlatformIdentityAvailability::NotSupported;
    // An empty function is enough: the resume button depends on whether the callback is set, and
    // the test never presses it.
    context.ResumeLogin = [] {};
    Built(context);
    EXPECT_FALSE(At("LoginCard/AppleSignIn")->ActiveSelf());
    EXPECT_FLOAT_EQ(SlotTop("GoogleSignIn"), 1);
    // Slots are 0.218 apart. With Apple hidden the tops are 1, 0.782 and 0.564, so the game
    // account takes the second slot and resume the third.
    EXPECT_FLOAT_EQ(SlotTop("GameAccountSignIn"), 1 - 0.218f);
    EXPECT_FLOAT_EQ(SlotTop("ResumeLogin"), 1 - 2 * 0.218f);
    EXPECT_EQ(TextAt("LoginCard/GoogleSignIn/Label"), "使用 Google 登入");
    EXPECT_TRUE(ButtonAt("LoginCard/GoogleSignIn")->Interactable());
    EXPECT_EQ(At("LoginCard/LoginFeedback"), nullptr) << "a blank message adds nothing";

    // Unlike NotSupported, NotConfigured keeps the button in view, disabled and with an
    // announcement. It takes a slot again, which moves the game account from 0.782 down to 0.564.
    context.AppleAvailability = PlatformIdentityAvailability::NotConfigured;
    context.ResumeLogin = nullptr;
    Built(context);
    EXPECT_TRUE(At("LoginCard/AppleSignIn")->ActiveSelf());
    EXPECT_EQ(TextAt("LoginCard/AppleSignIn/Label"), "Apple 登入即將開放");
    EXPECT_FALSE(ButtonAt("LoginCard/AppleSignIn")->Interactable());
    EXPECT_FLOAT_EQ(SlotTop("GameAccountSignIn"), 1 - 2 * 0.218f);
    EXPECT_EQ(At("LoginCard/ResumeLogin"), nullptr);
}

TEST_F(LoginScreenViewTest, BusyProviderCardIsReadOnlyAndSaysConnecting) {
    LoginScreenContext context;
    context.GoogleAvailability = PlatformIdentityAvailability::Ready;
    context.AppleAvailability = PlatformIdentityAvailability::Ready;
    context.ResumeLogin = [] {};
    // Each provider is ready and resume is set, so busy is the only reason left for the four
    // buttons to be disabled.
    context.Busy = true;
    Built(context);
    for (const char* id : {"GoogleSignIn", "AppleSignIn", "GameAccountSignIn", "ResumeLogin"})
        EXPECT_FALSE(ButtonAt(std::string("LoginCard/") + id)->Interactable()) << id;
    // The context carries no feedback here, so this text comes from the busy state itself.
    EXPECT_EQ(TextAt("LoginCard/LoginFeedback"), "連線中…");
}

TEST_F(LoginScreenViewTest, SameFormKeepsTypedTextAndAnotherFormRebuilds) {
    LoginScreenContext context;
    context.GameAccountMode = GameAccountFormMode::Login;
    context.GameAccountName = "player01";
    Built(context);
    EXPECT_EQ(TextAt("GameAccountCard/LoginFeedback"), "登入後會載入此帳號專屬的玩家資料。");
    // The password exists only in the field, not in the context, so it survives the next build
    // only if the field itself is kept.
    Input("GameAccountPasswordInput").SetText("secret99");

    context.Busy = true;
    context.Feedback = "正在登入遊戲帳號…";
    Built(context);
    EXPECT_EQ(Input("GameAccountPasswordInput").GetText(), "secret99");
    EXPECT_EQ(TextAt("GameAccountCard/SubmitGameAccountLogin/Label"), "處理中…");
    EXPECT_FALSE(ButtonAt("GameAccountCard/SubmitGameAccountLogin")->Interactable());
    // The group on the controls node covers the whole form, so the fields are locked together with
    // the submit button.
    EXPECT_FALSE(At("")->GetComponent<Ui::CanvasGroup>()->Interactable());
    EXPECT_EQ(TextAt("GameAccountCard/LoginFeedback"), "正在登入遊戲帳號…");

    context.Busy = false;
    context.Feedback.clear();
    context.GameAccountMode = GameAccountFormMode::Register;
    context.GameAccountEmail = "mia@example.com";
    Built(context);
    EXPECT_EQ(Input("GameAccountNameInput").GetText(), "player01");
    EXPECT_EQ(Input("GameAccountEmailInput").GetText(), "mia@example.com");
    // Name and address are filled in from the context. The context has no password to carry over,
    // so the new form starts with an empty one.
    EXPECT_EQ(Input("GameAccountPasswordInput").GetText(), "");
    EXPECT_EQ(TextAt("GameAccountCard/CreateGameAccount/Label"), "建立帳號");
    // One child means the login card was gone as soon as the register card was built, rather than
    // lying beneath it.
    EXPECT_EQ(canvas.FindChild("LoginScreen")->FindChild("LoginControls")->ChildCount(), 1u);
}

TEST_F(LoginScreenViewTest, FieldsFilterWhatIsTyped) {
    LoginScreenContext context;
    context.GameAccountMode = GameAccountFormMode::Register;
    Built(context);
    struct Case {
        const char* field;
        const char* typed;
        const char* kept;
    };
    // The name loses the space, hyphen, accented letter and underscore; the password loses the
    // space, the exclamation mark and the ö. The code drops its letter and then stops at six
    // digits: 12a345678 becomes 12345678 and ends as 123456.
    const Case cases[] = {
        {"GameAccountNameInput", "ab c-é_9Z", "abc9Z"},
        {"GameAccountPasswordInput", "pa ss!wörd1", "passwrd1"},
        // The address keeps the marks an address needs, which the account filter would drop.
        {"GameAccountEmailInput", "Mia.Li+1@x-y.io", "Mia.Li+1@x-y.io"},
        {"GameAccountCodeInput", "12a345678", "123456"},
    };
    for (const auto& c : cases) {
        auto& input = Input(c.field);
        input.ActivateInputField();
        input.AppendText(c.typed);
        EXPECT_EQ(input.GetText(), c.kept) << c.field;
    }
}

TEST_F(LoginScreenViewTest, SubmitsReportTheTypedFields) {
    std::vector<std::string> reported;
    LoginScreenContext context;
    context.GameAccountMode = GameAccountFormMode::Register;
    // The arguments arrive as account, password, confirmation, address and code. All are strings,
    // so the compiler would not notice two of them swapped; the distinct values typed below do.
    context.RegisterGameAccount = [&](std::string a, std::string p, std::string c, std::string e, std::string k) {
        reported = {a, p, c, e, k};
    };
    Built(context);
    Input("GameAccountNameInput").SetText("player01");
    Input("GameAccountPasswordInput").SetText("secret99");
    // Differs from the password on purpose. Both values must arrive as typed, so comparing them is
    // left to the receiver of the callback.
    Input("GameAccountConfirmInput").SetText("secret98");
    Input("GameAccountEmailInput").SetText("mia@x.io");
    Input("GameAccountCodeInput").SetText("123456");
    ButtonAt("GameAccountCard/CreateGameAccount")->OnClick().Raise();
    EXPECT_EQ(reported, (std::vector<std::string>{"player01", "secret99", "secret98", "mia@x.io", "123456"}));

    context.GameAccountMode = GameAccountFormMode::Login;
    context.LoginGameAccount = [&](std::string a, std::string p) { reported = {a, p}; };
    // The mode has changed, so the fields are new and have to be filled again. The register
    // callback is still set, but the login button reports just the account and the password.
    Built(context);
    Input("GameAccountNameInput").SetText("player02");
    Input("GameAccountPasswordInput").SetText("hunter22");
    ButtonAt("GameAccountCard/SubmitGameAccountLogin")->OnClick().Raise();
    EXPECT_EQ(reported, (std::vector<std::string>{"player02", "hunter22"}));
}

TEST_F(LoginScreenViewTest, SendCodeShowsTheAnswerOrTheFailure) {
    struct Case {
        bool fails;
        const char* hint;
    };
    // The second pass finds the register form of the first still on the canvas. It therefore also
    // shows that a form kept in place takes over new callbacks, since the earlier lambda refers to
    // locals that are gone.
    for (const Case c : {Case{false, "驗證碼已寄出。"}, Case{true, "無法寄送，請確認伺服器連線後再試。"}}) {
        Platform::TaskCompletionSource<std::string> answer;
        std::vector<std::string> asked;
        LoginScreenContext context;
        context.GameAccountMode = GameAccountFormMode::Register;
        context.SendRegistrationCode = [&](std::string account, std::string email) {
            asked = {account, email};
            return answer.GetTask();
        };
        Built(context);
        Input("GameAccountNameInput").SetText("player01");
        Input("GameAccountEmailInput").SetText("mia@x.io");
        ButtonAt("GameAccountCard/SendEmailCode")->OnClick().Raise();
        EXPECT_EQ(asked, (std::vector<std::string>{"player01", "mia@x.io"}));
        // The answer is still open at this point, so the progress text must have been set by the
        // click itself.
        EXPECT_EQ(TextAt("GameAccountCard/EmailCodeFeedback"), "正在寄送驗證碼…");
        if (c.fails)
            answer.TrySetException(std::make_exception_ptr(std::runtime_error("down")));
        else
            answer.TrySetResult("驗證碼已寄出。");
        // Waits for the progress text to change, not for the expected hint. A wrong hint then
        // fails in the comparison below, where both texts are printed, instead of running into the
        // time limit.
        EXPECT_TRUE(Platform::MainThreadQueue::Default().PumpUntil(
            [&] { return TextAt("GameAccountCard/EmailCodeFeedback") != "正在寄送驗證碼…"; }, 5));
        // On success the hint is the text the task returned. On failure it is a fixed sentence,
        // and the exception's "down" is not shown.
        EXPECT_EQ(TextAt("GameAccountCard/EmailCodeFeedback"), c.hint);
    }
}

} // namespace
} // namespace Pelloran::Screens::SignIn
