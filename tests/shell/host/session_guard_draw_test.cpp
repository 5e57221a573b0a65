// The disconnect dialogs and the replaced-session notice drawn on Mesa at the reference size in every
// language: each label shown whole (frames saved when PELLORAN_TEST_FRAMES names a folder).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/online/backend_connection_settings.h"
#include "platform/canvas/text.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/game_server.h"
#include "tests/support/reference_screen.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

// One size serves the draw target, the saved frame and the index y * Width + x in Draw. Changing
// it in one place only would make that index read the wrong pixels.
constexpr int32_t Width = Testing::ReferenceWidth;
constexpr int32_t Height = Testing::ReferenceHeight;
constexpr std::string_view Password = "password123";

// Boots the app with a draw target against a local game server, then lets a test raise a dialog
// and hand it to Draw.
class SessionGuardDrawTest : public Testing::AppBootTest {
protected:
    void SetUp() override {
        // The settings need the server's addresses, so they are filled here, after the server
        // member exists and before Boot takes them.
        auto settings = std::make_shared<Core::Online::BackendConnectionSettings>();
        settings->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(), server.WebSocketBase(),
                            6.0, false);
        Boot({.FolderPrefix = "pelloran-session-draw",
              .DrawWidth = Width,
              .DrawHeight = Height,
              .Connection = settings});
    }
    void TearDown() override {
        AppBootTest::TearDown();
        // The language is chosen through a static call and the loop ends on the last code, so it
        // is put back for whatever test runs next.
        GameLanguage::Select(GameLanguage::SourceCode);
    }

    // The dialog's entrance played out, then the frame drawn, saved and its labels checked.
    void Draw(const std::string& name) {
        // 40 frames of 1/60 s give the entrance about 0.67 s.
        for (int i = 0; i < 40; ++i) {
            engine.Frame(1 / 60.0);
            scene->UpdateCanvas();
        }
        ASSERT_NE(app->Screens().TransientModal(), nullptr) << name;
        renderer->Render(scene->GetDrawList());
        std::vector<Ui::Color32> pixels;
        ASSERT_TRUE(renderer->ReadPixels(*target, pixels));
        std::string error;
        // A false result with an empty error is accepted, so a frame that was merely not saved
        // does not fail the test.
        if (!Testing::SaveFrame("session-" + name, Width, Height, pixels, error)) {
            EXPECT_TRUE(error.empty()) << error;
        }
        const auto cut = Testing::LabelsNotShownWhole(*app->Screens().TransientModal(), *textLayout);
        EXPECT_TRUE(cut.empty()) << name << "\n" << Testing::Describe(cut);
        // The dialog's card stands out from what it covers: more than one colour across its middle.
        const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * Width + static_cast<size_t>(x)]; };
        // Counts neighbouring pixels that differ by more than the tolerance. A flat row gives 0
        // and a plain card on a plain ground gives 2, one for each edge, so passing takes some
        // content inside as well.
        int changes = 0;
        for (int x = 1; x < Width; ++x)
            if (!Platform::Render::Testing::Near(at(x, Height / 2), at(x - 1, Height / 2), 12)) ++changes;
        EXPECT_GT(changes, 2) << name << ": the middle row is one flat colour";
    }

    Testing::GameServer server;
};

TEST_F(SessionGuardDrawTest, TheDisconnectAndReplacedNoticesInEveryLanguage) {
    const std::string email = "pilot21@example.com";
    ASSERT_EQ(server
                  .Call("POST", "/auth/game-account/send-code",
                        nlohmann::json{{"AccountName", "pilot21"}, {"Email", email}}.dump())
                  .Status,
              200);
    ASSERT_EQ(server
                  .Call("POST", "/auth/game-account/register",
                        nlohmann::json{{"AccountName", "pilot21"},
                                       {"Password", Password},
                                       {"Email", email},
                                       {"VerificationCode", server.MailedCode(email)}}
                            .dump())
                  .Status,
              200);
    for (const std::string_view code : GameLanguage::Codes) {
        const std::string language(code);
        // Signed in anew for each language, since the replaced notice of the turn before ended the
        // session and forgot it.
        app->SignIn().AuthenticateGameAccount("pilot21", std::string(Password), std::nullopt, false);
        ASSERT_TRUE(FramesUntil([&] { return !app->State().loginBusy && app->Online()->Current().IsRealLogin(); }))
            << app->SignIn().Feedback();
        // Stopped so that its own checks cannot change the screen while the dialogs are drawn.
        app->Guard().StopServerWatchdog();
        GameLanguage::Select(language);
        app->Guard().HandleServerDisconnected();
        Draw("disconnected-remembered-" + language);
        // Read while the disconnect dialog is up, which keeps the remembered login.
        // HandleReplacedLogin acts only on this session's token.
        const std::string saved = app->SignIn().SavedLogin()->AccessToken;
        app->Guard().HandleReplacedLogin(saved);
        Draw("replaced-" + language);
        // Nothing is remembered any more, so the same call now draws the other form of the dialog,
        // the one without a countdown.
        app->Guard().HandleServerDisconnected();
        Draw("disconnected-" + language);
    }
}

} // namespace
} // namespace Pelloran::Shell
