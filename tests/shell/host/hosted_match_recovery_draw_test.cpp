// The recovery screen and the disconnect notice drawn on Mesa at the reference size in every language
// the game speaks: each label whole, inked and readable against what is drawn behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/online/backend_connection_settings.h"
#include "platform/canvas/text.h"
#include "screens/battle/hud/battle_link_card.h"
#include "shell/host/hosted_match_recovery.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/contrast.h"
#include "tests/support/game_server.h"
#include "tests/support/reference_screen.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace R = Platform::Render;
namespace Ui = Platform::Canvas;
using Ui::Color32;
using Ui::Node;

// Runs two scenes once per language against a game server of the fixture's own: the recovery
// countdown and the disconnect notice. SetUp boots the app with that server's addresses and
// replaces the battle link by one with fixed answers. Draw renders the canvas and reads it back
// into the shared pixels, and ExpectLabelsShown then judges the labels from those pixels, so it
// has to follow a Draw of the same scene. A label passes when its layout is whole, enough pixels
// carry its ink and its contrast with the commonest other colour is high enough.
constexpr int32_t Width = Testing::ReferenceWidth;
constexpr int32_t Height = Testing::ReferenceHeight;

// A battle on the server as far as the recovery asks.
class HostedLink final : public IHostedBattleLink {
public:
    // The answers never change: a hosted battle that has a channel, but a disconnected one, and
    // that cannot catch up in place.
    bool Hosted() const override { return true; }
    bool CanShowResult() const override { return false; }
    bool Restoring() const override { return false; }
    bool InputHeld() const override { return false; }
    void SetInputHeld(bool) override {}
    void Catch() override {}
    bool HasChannel() const override { return true; }
    bool ChannelConnected() const override { return false; }
    bool HasQueuedFrames() const override { return false; }
    bool CanCatchUpInPlace() const override { return false; }
    bool HasRecentBattleFrame() const override { return true; }
    double MonotonicSeconds() const override { return 0; }
};

class HostedMatchRecoveryDrawTest : public Testing::AppBootTest,
                                    public ::testing::WithParamInterface<std::string_view> {
protected:
    void SetUp() override {
        // The settings go into Boot, so the server must already have its addresses; it is a
        // fixture member and therefore exists before SetUp runs.
        auto settings = std::make_shared<Core::Online::BackendConnectionSettings>();
        settings->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(), server.WebSocketBase(),
                            6.0, false);
        Boot({.FolderPrefix = "pelloran-recovery-draw",
              .DrawWidth = Width,
              .DrawHeight = Height,
              .SettleFrames = 5,
              .Connection = settings});
        // A failed assertion inside Boot returns from Boot alone, so SetUp has to stop by itself
        // before it uses the app.
        if (!app) return;
        app->Recovery().UseLink(std::make_unique<HostedLink>());
        UI::GameLanguage::Select(GetParam());
    }
    void TearDown() override {
        AppBootTest::TearDown();
        // The language outlives the fixture, and the next test expects to begin in the source
        // language.
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }

    // Frames until done: the server's answers come meanwhile.
    ::testing::AssertionResult StepUntil(const std::function<bool()>& done) {
        return FramesUntil(done, {.Step = 0.05});
    }

    void SignInOnServer() {
        const std::string account = "drawpilot";
        const std::string email = "drawpilot@example.com";
        server.Call("POST", "/auth/game-account/send-code",
                    nlohmann::json{{"AccountName", account}, {"Email", email}}.dump());
        // Registering needs the code that the call before made the server mail, so the two calls
        // cannot be swapped.
        const auto reply = server.Call("POST", "/auth/game-account/register",
                                       nlohmann::json{{"AccountName", account},
                                                      {"Password", "password123"},
                                                      {"Email", email},
                                                      {"VerificationCode", server.MailedCode(email)}}
                                           .dump());
        const nlohmann::json session = reply.Json()["Session"];
        // Signing in takes two steps: the restore yields a snapshot, and only adopting it gives
        // the session to the online stack the recovery uses.
        const auto restored = app->Online()->RemoteSession().RestoreValidatedSession(
            {session["PlayerId"].get<std::string>(), session["AccessToken"].get<std::string>(), account,
             "game-account"});
        ASSERT_TRUE(restored.Success);
        app->Online()->AdoptRemoteSession(*restored.Snapshot);
    }

    void Draw(std::string_view step) {
        // The card fades in over a few frames.
        for (int i = 0; i < 10; ++i) {
            // Ten frames of 0.05 seconds give the fade half a second; measured earlier, the ink
            // would still be mixed with what lies behind it.
            engine.Frame(0.05);
            scene->UpdateCanvas();
        }
        renderer->Render(scene->GetDrawList());
        ASSERT_TRUE(renderer->ReadPixels(*target, pixels));
        std::string error;
        // The step and the language are both in the name, so no saved frame overwrites another.
        if (!Testing::SaveFrame("hosted-recovery-" + std::string(step) + "-" + std::string(GetParam()), Width, Height,
                                pixels, error)) {
            EXPECT_TRUE(error.empty()) << error;
        }
    }

    // Every label under the root is whole, drawn in its ink and readable on the colour behind it.
    void ExpectLabelsShown(const Node& root) {
        const auto cut = Testing::LabelsNotShownWhole(root, *textLayout);
        EXPECT_TRUE(cut.empty()) << Testing::Describe(cut);
        std::vector<const Ui::Text*> labels;
        root.GetComponentsInChildren(labels);
        ASSERT_FALSE(labels.empty());
        for (const Ui::Text* label : labels) {
            // A label without text has no ink and would fail the count below.
            if (label->GetText().empty()) continue;
            const Color32 own = Ui::ToColor32(label->GetColor());
            const Platform::Rect r = label->GetNode().Transform().WorldBounds();
            std::map<uint32_t, int> behind;
            int inked = 0;
            // The bounds are cut to the frame because a label reaching past an edge would
            // otherwise index outside the pixels.
            for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(Height, static_cast<int>(r.yMax())); ++y)
                for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(Width, static_cast<int>(r.xMax())); ++x) {
                    const Color32 c = pixels[static_cast<size_t>(y) * Width + static_cast<size_t>(x)];
                    // A pixel near the label's own colour is ink; the others are counted by exact
                    // colour. The blended edges of the letters land there as well, but spread over
                    // many shades, so the fill behind stays the commonest.
                    if (R::Testing::Near(c, own, 40)) {
                        ++inked;
                    } else {
                        // Eight bits per channel: (16, 32, 48) becomes 0x102030, and the shifts
                        // below take it apart again.
                        ++behind[(uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b];
                    }
                }
            EXPECT_GE(inked, 40) << label->GetNode().Name() << " \"" << label->GetText() << "\"";
            // With no entries max_element would return end(), which must not be dereferenced.
            if (behind.empty()) continue;
            const uint32_t fill = std::max_element(behind.begin(), behind.end(), [](const auto& a, const auto& b) {
                                      return a.second < b.second;
                                  })->first;
            const Platform::Color back{static_cast<float>(fill >> 16) / 255,
                                       static_cast<float>((fill >> 8) & 255) / 255,
                                       static_cast<float>(fill & 255) / 255, 1};
            // The label's colour is first laid over the fill, so a translucent label is judged by
            // the shade it ends up with.
            EXPECT_GE(Testing::ContrastRatio(Testing::Over(label->GetColor(), back), back), Testing::ReadableContrast)
                << label->GetNode().Name() << " \"" << label->GetText() << "\"";
        }
    }

    Testing::GameServer server;
    std::vector<Color32> pixels;
};

TEST_P(HostedMatchRecoveryDrawTest, TheRecoveryScreenCountsDownWithBothActions) {
    SignInOnServer();
    // A thousand failures outlast the test, so the recovery keeps counting down and never moves on
    // to a rebuilt connection.
    server.InjectFault(
        {{"Method", "POST"}, {"PathPrefix", "/auth/game-account/resume"}, {"Status", 503}, {"Times", 1000}});
    HostedMatchRecovery& recovery = app->Recovery();
    recovery.RecoverHostedMatch();
    // The leave button joins later than the retry button, so this waits through the first failed
    // attempts until both are up.
    ASSERT_TRUE(StepUntil([&] {
        Screens::Battle::BattleLinkCard* card = recovery.RecoveryCard();
        return card && card->Leave() && card->Leave()->ActiveInHierarchy() && card->Retry()->ActiveInHierarchy();
    }));
    Draw("countdown");
    ASSERT_NE(recovery.BattleRestoreOverlay(), nullptr);
    ExpectLabelsShown(*recovery.BattleRestoreOverlay());
}

TEST_P(HostedMatchRecoveryDrawTest, TheDisconnectNoticeSendsThePlayerToSignIn) {
    app->BeginScreen("BattleSandboxScreen");
    // Nobody has signed in, so there is no session to resume and the recovery ends at the notice.
    app->Recovery().RecoverHostedMatch();
    ASSERT_NE(app->Recovery().BattleDisconnectNotice(), nullptr);
    Draw("notice");
    ExpectLabelsShown(*app->Recovery().BattleDisconnectNotice());
}

INSTANTIATE_TEST_SUITE_P(Languages, HostedMatchRecoveryDrawTest, ::testing::ValuesIn(UI::GameLanguage::Codes),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a code like zh-TW has to become zh_TW.
                             std::string name(info.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace Pelloran::Shell
