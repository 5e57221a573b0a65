// A player's very first run drawn on Mesa at the reference size, with every step taken through the
// window's own input: the sign-in screen against a real game server, a game account registered with
// the mailed code, the commander named, the home page and a swipe to the next page and back.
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

#include <SDL.h>

#include "core/online/backend_connection_settings.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "platform/input/sdl_input.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/signin/commander_profile_view.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/contrast.h"
#include "tests/support/game_server.h"
#include "tests/support/reference_screen.h"
#include "ui/kit/orlune_ui.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace R = Platform::Render;
namespace Ui = Platform::Canvas;
using Platform::Vector2;
using Screens::SignIn::CommanderProfileView;
using Ui::Color32;
using Ui::Node;

constexpr int32_t Width = Testing::ReferenceWidth;
constexpr int32_t Height = Testing::ReferenceHeight;

class FirstRunDrawTest : public Testing::AppBootTest {
protected:
    void SetUp() override {
        auto settings = std::make_shared<Core::Online::BackendConnectionSettings>();
        settings->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(), server.WebSocketBase(),
                            6.0, false);
        Boot({.FolderPrefix = "pelloran-first-run",
              .DrawWidth = Width,
              .DrawHeight = Height,
              .Pointer = [this] { return Sample(); },
              .Connection = settings});
    }
    void TearDown() override {
        window.reset(); // it holds the scene's events
        AppBootTest::TearDown();
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }

    // The window's pointer as the frame loop hands it to the lobby.
    Screens::Lobby::LobbyPointerSample Sample() const {
        Screens::Lobby::LobbyPointerSample sample;
        if (!window) return sample;
        const Platform::Input::PointerState& p = window->State();
        sample.MousePresent = p.mousePresent;
        sample.MousePosition = p.mousePosition;
        sample.LeftPressed = p.leftButtonPressed;
        return sample;
    }
    Platform::Input::SdlInput& Window() {
        if (!window) {
            window = std::make_unique<Platform::Input::SdlInput>(engine, scene->Events());
            window->SetWindowSize({Width, Height}, {Width, Height});
        }
        return *window;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }
    bool OnScreen(std::string_view name) {
        return FramesUntil([&] { return app->Screens().CurrentScreenName() == name; });
    }
    std::string ScreenName() const { return std::string(app->Screens().CurrentScreenName()); }
    // The active node of that name on the screen, or the path below it ("Card/Button").
    Node* Find(std::string_view path) const {
        Node* screen = app->Screens().Screen();
        const size_t slash = path.find('/');
        Node* first = screen ? screen->FindDescendant(path.substr(0, slash), false) : nullptr;
        return first && slash != std::string_view::npos ? first->Find(path.substr(slash + 1)) : first;
    }
    // The node's first label, itself included.
    static Node* LabelOf(Node* node) {
        if (!node || node->GetComponent<Ui::Text>()) return node;
        for (size_t i = 0; i < node->ChildCount(); ++i)
            if (Node* label = LabelOf(&node->Child(i))) return label;
        return nullptr;
    }

    // The left button at a screen point (y up), as SDL reports it in window coordinates (y down).
    void Mouse(uint32_t type, Vector2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int32_t>(at.x);
            e.motion.y = static_cast<int32_t>(static_cast<float>(Height) - at.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int32_t>(at.x);
            e.button.y = static_cast<int32_t>(static_cast<float>(Height) - at.y);
            e.button.clicks = 1;
        }
        Window().Handle(e);
    }
    // A tap in the middle of the node, held for two frames, then frames for the press to settle.
    void Tap(const Node* node) {
        ASSERT_NE(node, nullptr);
        scene->UpdateCanvas();
        const Vector2 at = node->Transform().WorldBounds().center();
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Frames(2);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Frames(10);
    }
    void Type(std::string_view text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        ASSERT_LT(text.size(), sizeof(e.text.text));
        SDL_strlcpy(e.text.text, std::string(text).c_str(), sizeof(e.text.text));
        Window().Handle(e);
        Frames(1);
    }
    void TapAndType(std::string_view field, std::string_view text) {
        Node* node = Find(field);
        ASSERT_NE(node, nullptr) << field;
        Tap(node);
        Type(text);
        EXPECT_EQ(node->GetComponent<Ui::InputField>()->GetText(), text) << field;
    }
    // The mouse pressed at the middle of the screen, moved sideways over a few frames and let go.
    void Swipe(float dx) {
        const Vector2 from{Width / 2.0f, Height / 2.0f};
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            Mouse(SDL_MOUSEMOTION, from + Vector2{dx * static_cast<float>(i) / 6, 2});
            Frames(1);
        }
        Mouse(SDL_MOUSEBUTTONUP, from + Vector2{dx, 2});
        Frames(12);
    }

    void Draw(std::string_view step) {
        scene->UpdateCanvas();
        renderer->Render(scene->GetDrawList());
        ASSERT_TRUE(renderer->ReadPixels(*target, pixels));
        std::string error;
        if (!Testing::SaveFrame("first-run-" + std::string(step), Width, Height, pixels, error)) {
            EXPECT_TRUE(error.empty()) << error;
        }
    }
    Color32 At(float x, float y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
    }
    // How many pixels inside the node's rectangle show the colour.
    int Showing(const Node* node, Color32 colour, int tolerance = 10) const {
        if (!node) return 0;
        const Platform::Rect r = node->Transform().WorldBounds();
        int count = 0;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(Height, static_cast<int>(r.yMax())); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(Width, static_cast<int>(r.xMax())); ++x)
                if (R::Testing::Near(At(static_cast<float>(x), static_cast<float>(y)), colour, tolerance)) ++count;
        return count;
    }
    // The label's glyphs are drawn in its own colour inside its rectangle.
    ::testing::AssertionResult Drawn(const Node* label) const {
        if (!label) return ::testing::AssertionFailure() << "no label";
        const auto* text = label->GetComponent<Ui::Text>();
        if (!text) return ::testing::AssertionFailure() << label->Name() << " is no label";
        const int inked = Showing(label, Ui::ToColor32(text->GetColor()));
        if (inked < 40)
            return ::testing::AssertionFailure()
                   << label->Name() << " \"" << text->GetText() << "\" shows " << inked << " pixels of its colour";
        return ::testing::AssertionSuccess();
    }
    // The label reads against what is drawn behind it: the commonest colour inside its rectangle that
    // is not its own ink.
    ::testing::AssertionResult Readable(const Node* label) const {
        if (!label || !label->GetComponent<Ui::Text>()) return ::testing::AssertionFailure() << "no label";
        const Color32 own = Ui::ToColor32(label->GetComponent<Ui::Text>()->GetColor());
        const Platform::Rect r = label->Transform().WorldBounds();
        std::map<uint32_t, int> seen;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(Height, static_cast<int>(r.yMax())); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(Width, static_cast<int>(r.xMax())); ++x) {
                const Color32 c = At(static_cast<float>(x), static_cast<float>(y));
                if (!R::Testing::Near(c, own, 40)) ++seen[(uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b];
            }
        if (seen.empty()) return ::testing::AssertionFailure() << label->Name() << " is off the screen";
        const uint32_t fill = std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
                                  return a.second < b.second;
                              })->first;
        const Platform::Color behind{static_cast<float>(fill >> 16) / 255, static_cast<float>((fill >> 8) & 255) / 255,
                                     static_cast<float>(fill & 255) / 255, 1};
        const Platform::Color ink = Testing::Over(label->GetComponent<Ui::Text>()->GetColor(), behind);
        const float ratio = Testing::ContrastRatio(ink, behind);
        if (ratio < Testing::ReadableContrast)
            return ::testing::AssertionFailure() << label->Name() << " \"" << label->GetComponent<Ui::Text>()->GetText()
                                                 << "\" has contrast " << ratio << " : 1 on rgb(" << (fill >> 16)
                                                 << ", " << ((fill >> 8) & 255) << ", " << (fill & 255) << ")";
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Shown(const Node* label) const {
        const ::testing::AssertionResult drawn = Drawn(label);
        return drawn ? Readable(label) : drawn;
    }

    Testing::GameServer server;
    std::unique_ptr<Platform::Input::SdlInput> window;
    std::vector<Color32> pixels;
};

TEST_F(FirstRunDrawTest, RegistersNamesTheCommanderAndSwipesFromTheHomeToTheNextPageAndBack) {
    // Sign-in: the provider card over the backdrop.
    ASSERT_TRUE(OnScreen("LoginScreenHost"));
    Frames(30);
    Draw("1-sign-in");
    Node* gameAccount = Find("LoginCard/GameAccountSignIn");
    ASSERT_NE(gameAccount, nullptr);
    EXPECT_TRUE(Shown(LabelOf(gameAccount)));

    // The game-account card, on its registration tab.
    Tap(gameAccount);
    ASSERT_NE(Find("GameAccountCard/SubmitGameAccountLogin"), nullptr) << "the login form opens first";
    Tap(Find("GameAccountCard/GameAccountRegisterTab"));
    ASSERT_NE(Find("GameAccountCard/CreateGameAccount"), nullptr);
    const std::string email = "pilot05@example.com";
    TapAndType("GameAccountNameInput", "pilot05");
    TapAndType("GameAccountPasswordInput", "password123");
    TapAndType("GameAccountConfirmInput", "password123");
    TapAndType("GameAccountEmailInput", email);
    Tap(Find("GameAccountCard/SendEmailCode"));
    std::string code;
    ASSERT_TRUE(FramesUntil([&] { return !(code = server.MailedCode(email)).empty(); })) << server.Log();
    ASSERT_EQ(code.size(), 6u);
    TapAndType("GameAccountCodeInput", code);
    // The mail is kept before the send-code answer leaves the server: the card tells it once that lands.
    const std::string sent = UI::GameLanguage::Translate("驗證碼寄至你的信箱，10 分鐘內有效。");
    ASSERT_TRUE(FramesUntil(
        [&] { return Find("GameAccountCard/EmailCodeFeedback")->GetComponent<Ui::Text>()->GetText() == sent; }));
    Frames(10);
    Draw("2-registration");
    EXPECT_TRUE(Shown(Find("GameAccountCard/GameAccountTitle")));
    EXPECT_TRUE(Shown(Find("GameAccountNameInput/Value"))) << "the typed account name shows";
    EXPECT_TRUE(Shown(Find("GameAccountCodeInput/Value"))) << "the typed code shows";
    EXPECT_TRUE(Shown(Find("GameAccountCard/EmailCodeFeedback")));
    // The server's answer is a text of the game's own tables, so it reads in every language.
    EXPECT_EQ(Find("GameAccountCard/EmailCodeFeedback")->GetComponent<Ui::Text>()->GetText(), sent);
    EXPECT_TRUE(Shown(LabelOf(Find("GameAccountCard/CreateGameAccount"))));

    // The commander card of a new player.
    Tap(Find("GameAccountCard/CreateGameAccount"));
    ASSERT_TRUE(OnScreen("CommanderProfileScreen")) << app->SignIn().Feedback();
    Frames(30);
    TapAndType(CommanderProfileView::FieldName, "星核指揮官");
    Tap(Find("Language_en"));
    Frames(10);
    Draw("3-commander");
    Node* card = Find(CommanderProfileView::CardName);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Shown(card->FindChild("Title"))) << "the title is drawn in the picked language";
    EXPECT_EQ(card->FindChild("Title")->GetComponent<Ui::Text>()->GetText(),
              UI::GameLanguage::Translate("建立個人檔案"));
    EXPECT_TRUE(Shown(Find("EnteredName"))) << "the typed name reads on its field";
    EXPECT_TRUE(Shown(LabelOf(Find("Language_en")))) << "the picked language reads on its gold";
    EXPECT_TRUE(Shown(LabelOf(Find(CommanderProfileView::ConfirmName))));

    // The home page with its start button.
    Tap(Find(CommanderProfileView::ConfirmName));
    ASSERT_TRUE(OnScreen("LobbyScreen"));
    Frames(60);
    ASSERT_EQ(ScreenName(), "LobbyScreen") << "no dialog took the first home page";
    EXPECT_EQ(app->Runtime()->playerService->Profile().DisplayName, "星核指揮官");
    EXPECT_EQ(UI::GameLanguage::Current(), "en");
    Draw("4-home");
    Node* safe = Find(Screens::Lobby::LobbyHomeView::SafeAreaName);
    ASSERT_NE(safe, nullptr);
    auto* controls = safe->GetComponent<Screens::Lobby::LobbyBattleControls>();
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(controls->StartLabel(), nullptr);
    EXPECT_TRUE(Shown(&controls->StartLabel()->GetNode())) << "the start button shows its label";
    const Color32 navy = Ui::ToColor32(UI::OrluneUi::Navy());
    const Color32 homeLeft = At(300, 900);
    const Color32 homeRight = At(900, 900);
    EXPECT_FALSE(R::Testing::Near(homeRight, navy, 6)) << "the home shows no page frame";

    // Swiped left: the friends page fills the screen with its cards.
    Swipe(-400);
    ASSERT_EQ(ScreenName(), "SocialScreen");
    // Once its list came.
    ASSERT_TRUE(FramesUntil([&] {
        const Node* status = Find("CommunityStatus");
        return status && !status->GetComponent<Ui::Text>()->GetText().empty();
    }));
    Frames(10);
    Draw("5-next-page");
    EXPECT_TRUE(Shown(Find("CommunityHeading"))) << "the next page's heading is drawn";
    EXPECT_TRUE(Shown(Find("SearchHeading")));
    EXPECT_TRUE(Shown(Find("CommunityStatus")));

    // Swiped back: the home as it was. The friends page took the server's trophies into the profile,
    // so the home may have been built again: its controls are looked up anew.
    Swipe(400);
    ASSERT_EQ(ScreenName(), "LobbyScreen");
    Draw("6-home-again");
    EXPECT_TRUE(R::Testing::Near(At(300, 900), homeLeft, 4));
    EXPECT_TRUE(R::Testing::Near(At(900, 900), homeRight, 4));
    Node* home = Find(Screens::Lobby::LobbyHomeView::SafeAreaName);
    ASSERT_NE(home, nullptr);
    auto* again = home->GetComponent<Screens::Lobby::LobbyBattleControls>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->StartLabel(), nullptr);
    EXPECT_TRUE(Shown(&again->StartLabel()->GetNode()));
}

} // namespace
} // namespace Pelloran::Shell
