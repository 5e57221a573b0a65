// The guild tab, the cloud fleet and a match's film, each opened the way a player opens it against a
// real game server and drawn on Mesa at the reference size in every language: a picture of its own,
// not the lobby's, with every label shown whole (frames saved when PELLORAN_TEST_FRAMES names a folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/online/backend_connection_settings.h"
#include "platform/canvas/node.h"
#include "screens/guild/guild_page.h"
#include "screens/replay/arena_film_view.h"
#include "shell/guild/match_history_page.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "tests/support/game_server.h"
#include "tests/support/reference_screen.h"
#include "tests/support/server_draft.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using Screens::Fleet::CloudFleetView;
using UI::GameLanguage;

// Signs a new player in on a test server, opens three pages from there and checks each in every
// language, by its labels and by how far its picture differs from the lobby's. The lobby is drawn
// once at the start as the picture to compare with. What the pages show comes from the server, so
// the guild is founded before its tab opens and a draft is ended before its film is asked for.
// EveryLanguage does the shared work, and each call gives it a way to open the page and a test for
// when it is ready.
constexpr int32_t Width = Testing::ReferenceWidth;
constexpr int32_t Height = Testing::ReferenceHeight;

class SocialScreensDrawTest : public ModuleFlowSteps {
protected:
    GuildController& Guild() const { return PelloranAppTestAccess::Guild(*app); }
    void SetUp() override {
        server = std::make_unique<Testing::GameServer>();
        connection = std::make_shared<Core::Online::BackendConnectionSettings>();
        connection->Configure(Core::Online::BackendConnectionMode::LocalServer, server->HttpBase(),
                              server->WebSocketBase(), 6.0, false);
        // The connection is configured before this call because the app is booted with it.
        Boot({.FolderPrefix = "pelloran-social-draw",
              .DrawWidth = Width,
              .DrawHeight = Height,
              .Connection = connection});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
        UseMemorySettings();
        // The remainder has at most five digits, so the name runs from "draw0" to "draw99999": 5
        // to 9 letters and digits.
        RegisterOn(*server, "draw" + std::to_string(::testing::UnitTest::GetInstance()->random_seed() % 100000));
    }
    void TearDown() override {
        StopWatchdog();
        ModuleFlowSteps::TearDown();
        GameLanguage::Select(GameLanguage::SourceCode);
    }

    // Red, green and blue are compared one by one and alpha is left out. With a tolerance of 24,
    // values of 100 and 124 are near and 100 and 125 are not.
    static bool Near(Ui::Color32 a, Ui::Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // Draws the current screen in every language, opening it again for each, and checks the picture.
    void EveryLanguage(const std::string& name, const std::vector<Ui::Color32>& lobby,
                       const std::function<void()>& open, const std::function<bool()>& ready) {
        for (const std::string_view code : GameLanguage::Codes) {
            const std::string language(code);
            SCOPED_TRACE(name + " " + language);
            GameLanguage::Select(language);
            open();
            // The page's data arrives over several frames; a picture taken at once could show it
            // still loading.
            ASSERT_TRUE(FramesUntil(ready));
            const std::vector<Ui::Color32> page = Draw();
            std::string error;
            if (!Testing::SaveFrame(name + "-" + language, Width, Height, page, error)) {
                EXPECT_TRUE(error.empty()) << error;
            }
            const auto cut = Testing::LabelsNotShownWhole(*app->Screens().Screen(), *textLayout);
            EXPECT_TRUE(cut.empty()) << Testing::Describe(cut);
            size_t changed = 0;
            // Both pictures come from Draw at the same size, so the index fits both. A pixel
            // counts as changed when one channel differs by more than 24, and more than a third
            // must change: at least 301 of 900.
            for (size_t i = 0; i < page.size(); ++i)
                if (!Near(page[i], lobby[i], 24)) ++changed;
            EXPECT_GT(changed, page.size() / 3) << "the lobby's picture is still up";
        }
    }
    std::string Token() const { return app->CurrentOnlineSession()->AccessToken; }

    std::unique_ptr<Testing::GameServer> server;
    std::shared_ptr<Core::Online::BackendConnectionSettings> connection;
};

TEST_F(SocialScreensDrawTest, TheGuildTheFleetAndAFilmInEveryLanguage) {
    const std::vector<Ui::Color32> lobby = Draw();
    // Sent to the server directly with the player's token, so the guild exists before the tab is
    // first opened.
    ASSERT_EQ(server->Call("POST", "/community/guild", R"({"Action":"create","Banner":2})", Token()).Status, 200);

    EveryLanguage(
        "guild", lobby, [&] { PelloranAppTestAccess::Chart(*app).OpenChart(Screens::Chart::ChartTab::Guild, 0); },
        [&] {
            // A missing screen, body or page means not ready yet, so the polling goes on until the
            // page exists and is no longer busy.
            Ui::Node* screen = app->Screens().Screen();
            Ui::Node* body = screen ? screen->FindDescendant("ChartBody", true) : nullptr;
            const auto* page = body ? body->GetComponent<Screens::Guild::GuildPage>() : nullptr;
            return page && !page->Busy();
        });

    EveryLanguage(
        "fleet", lobby, [&] { Guild().OpenFleet(CloudFleetView::Tab::Home); },
        [&] {
            const auto* view =
                app->Screens().Screen() ? app->Screens().Screen()->GetComponent<CloudFleetView>() : nullptr;
            // The view and the controller each have a busy state, and both must be clear before
            // the picture is taken.
            return view && !view->Busy() && !Guild().FleetBusy();
        });
    // The screen opened for the last language is still up, so this check and the one after the
    // film look at that one.
    const auto* fleet = app->Screens().Screen()->GetComponent<CloudFleetView>();
    ASSERT_NE(fleet, nullptr);
    EXPECT_FALSE(fleet->Offline()) << "the fleet answered from the server";

    const std::string player = app->Runtime()->playerService->Profile().PlayerId;
    // A film needs a match that has ended, and a surrendered draft gives one along with the id to
    // open it by.
    const Testing::SurrenderedDraft played =
        Testing::SurrenderDraft(*server, Token(), player, {"flare", "frost", "arc", "volt", "nova"});
    ASSERT_FALSE(played.Id.empty());
    EveryLanguage(
        "film", lobby, [&] { Guild().ShowFilm(played.Id, 0, false); },
        [&] {
            Ui::Node* screen = app->Screens().Screen();
            // The name and the component are both required, so the fleet screen left from the step
            // before does not count as ready.
            return screen && app->Screens().CurrentScreenName() == GuildController::FilmScreenName &&
                   screen->GetComponent<Screens::Replay::ArenaFilmView>() != nullptr;
        });
    EXPECT_EQ(app->Screens().Screen()->FindDescendant("Missing", true), nullptr) << "the film was found";
}

} // namespace
} // namespace Pelloran::Shell
