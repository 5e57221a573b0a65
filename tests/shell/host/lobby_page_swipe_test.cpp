// The lobby's page row through the host: a finger dragging the home page aside, the neighbour lent
// from the page cache, the slide to it and back to the very same home root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/lobby/lobby_navigation_view.h"
#include "shell/community/community_controller.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"

namespace Pelloran::Shell {
namespace {

using Platform::Canvas::Node;
using Screens::Lobby::LobbyPage;
using Screens::Lobby::LobbyPointerSample;

class LobbyPageSwipeTest : public Testing::AppBootTest {
protected:
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-swipe", .Pointer = [this] { return pointer; }});
    }
    void Frames(int n, double seconds = 1 / 30.0) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(seconds);
            scene->UpdateCanvas();
        }
    }
    // The mouse pressed at the middle of the screen and moved sideways over a few frames, held there.
    void Press(float dx, int frames = 8) {
        pointer.MousePresent = true;
        pointer.LeftPressed = true;
        pointer.MousePosition = {540, 960};
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            pointer.MousePosition = {540 + dx * static_cast<float>(i) / static_cast<float>(frames), 962};
            Frames(1);
        }
    }
    void Release() {
        pointer.LeftPressed = false;
        Frames(1);
    }
    Node* Screen() const { return app->Screens().Screen(); }
    static float X(const Node* n) { return n->Transform().AnchoredPosition().x; }
    std::string Title() const {
        Node* title = Screen() ? Screen()->Find("PageFrame/Header/Title") : nullptr;
        auto* text = title ? title->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? text->GetText() : std::string();
    }

    LobbyPointerSample pointer;
};

TEST_F(LobbyPageSwipeTest, AFingerCarriesTheHomeToTheNextPageAndBackToTheSameRoot) {
    ASSERT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    Node* home = Screen();

    // Dragged left: the home follows the finger and the next page waits one page width beside it.
    Press(-300);
    EXPECT_FLOAT_EQ(X(home), -300);
    Node* preview = app->LobbyPages().Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Name(), "SocialScreen");
    EXPECT_TRUE(preview->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(X(preview), 1080 - 300);
    EXPECT_LT(preview->SiblingIndex(), home->SiblingIndex());

    // Let go: the preview itself becomes the page and continues from where the finger left it.
    Release();
    ASSERT_EQ(Screen(), preview);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "SocialScreen");
    EXPECT_TRUE(app->State().resumedLobbyPage);
    EXPECT_LT(X(preview), 1080 - 300 + 1);
    Frames(10);
    EXPECT_FLOAT_EQ(X(preview), 0);
    EXPECT_NE(Screen()->FindChild(CommunityController::CommunityContentName), nullptr) << "the friends page";
    EXPECT_EQ(app->Screens().Navigation()->Selected(), LobbyPage::Social);
    // The home was parked for reuse, not destroyed.
    ASSERT_NE(app->LobbyPages().Entry(LobbyPage::Battle), nullptr);
    EXPECT_EQ(app->LobbyPages().Entry(LobbyPage::Battle)->Root.Get(), home);
    EXPECT_FALSE(home->ActiveInHierarchy());

    // Back to the right: the parked home is lent again and then taken as the screen.
    Press(300);
    EXPECT_EQ(app->LobbyPages().Preview(), home);
    EXPECT_TRUE(home->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(X(home), -1080 + 300);
    Release();
    Frames(10);
    ASSERT_EQ(Screen(), home);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    EXPECT_FLOAT_EQ(X(home), 0);
    EXPECT_NE(home->FindDescendant("BattleSandbox", false), nullptr);
    EXPECT_EQ(app->Screens().Navigation()->Selected(), LobbyPage::Battle);
    EXPECT_EQ(app->LobbyPages().Entry(LobbyPage::Social)->Root.Get(), preview);
    EXPECT_FALSE(preview->ActiveInHierarchy());
}

TEST_F(LobbyPageSwipeTest, AShortDragSettlesAndHandsTheNeighbourBackAfterItsDelay) {
    Node* home = Screen();
    Press(40, 4);
    Node* preview = app->LobbyPages().Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Name(), "CollectionScreen");
    Release();
    EXPECT_EQ(Screen(), home);
    // Still lent while it slides back out; handed back once its delay passed.
    EXPECT_EQ(app->LobbyPages().Preview(), preview);
    Frames(10);
    EXPECT_FLOAT_EQ(X(home), 0);
    EXPECT_EQ(app->LobbyPages().Preview(), nullptr);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
}

TEST_F(LobbyPageSwipeTest, TheBarOpensEveryPageFrameAndTheCollectionIsPreparedBehindTheHome) {
    // The home prepared its collection page in the background, kept hidden in the cache.
    Node* collection = app->Lobby().ValidLobbyPage(LobbyPage::Collection);
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(app->Lobby().PreparingCollection(), nullptr);
    struct Case {
        LobbyPage Page;
        const char* Screen;
        const char* Title; // of the page frame; every page here is its own
    };
    const Case cases[] = {{LobbyPage::Store, "StoreScreen", ""},
                          {LobbyPage::Collection, "CollectionScreen", ""},
                          {LobbyPage::Gacha, "GachaScreen", ""},
                          {LobbyPage::Modules, "OwnedModulesScreen", ""},
                          {LobbyPage::Social, "SocialScreen", ""}};
    for (const Case& c : cases) {
        app->Lobby().NavigateLobbyPage(c.Page);
        Frames(8);
        EXPECT_EQ(app->Screens().CurrentScreenName(), c.Screen);
        EXPECT_EQ(Title(), c.Title) << c.Screen;
        if (c.Page == LobbyPage::Store) {
            EXPECT_NE(Screen()->FindChild("StoreContent"), nullptr);
        }
        if (c.Page == LobbyPage::Collection) {
            EXPECT_NE(Screen()->FindChild("UnitManagementSafeArea"), nullptr);
        }
        if (c.Page == LobbyPage::Gacha) {
            EXPECT_NE(Screen()->FindChild("GachaContent"), nullptr);
        }
        if (c.Page == LobbyPage::Modules) {
            EXPECT_NE(Screen()->FindChild("ModuleHub"), nullptr);
        }
        if (c.Page == LobbyPage::Social) {
            EXPECT_NE(Screen()->FindChild(CommunityController::CommunityContentName), nullptr);
        }
        EXPECT_FLOAT_EQ(X(Screen()), 0) << c.Screen;
    }
    // The prepared collection was the page the bar opened.
    EXPECT_EQ(app->LobbyPages().Entry(LobbyPage::Collection)->Root.Get(), collection);
}

TEST_F(LobbyPageSwipeTest, ACollectionStillBeingBuiltIsFinishedAtOnceWhenTheSwipeBorrowsIt) {
    Node& root = app->Lobby().NewTabRoot(LobbyPage::Collection);
    int ran = 0;
    std::vector<LobbyPageBuild::Step> steps(4, [&ran] { ++ran; });
    app->LobbyPages().Cache(LobbyPage::Collection, root, app->LobbyFreshness());
    app->Lobby().StartCollectionPreparation(root, std::make_shared<LobbyPageBuild>(std::move(steps)));
    Frames(3); // frames slower than 32 ms hold a build behind the screen
    EXPECT_EQ(ran, 0);
    Frames(2, 1 / 60.0); // then one step a frame
    EXPECT_EQ(ran, 2);
    ASSERT_EQ(app->Lobby().PreparingCollection(), &root);

    Press(40, 4);
    EXPECT_EQ(app->LobbyPages().Preview(), &root);
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(app->Lobby().PreparingCollection(), nullptr);
    EXPECT_TRUE(root.ActiveInHierarchy());
    Release();
    Frames(10);
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(app->LobbyPages().Preview(), nullptr);
}

TEST_F(LobbyPageSwipeTest, AnotherPlayersRuntimeEndsTheCollectionBuiltForTheFirstAndItsKeptPages) {
    Node& root = app->Lobby().NewTabRoot(LobbyPage::Collection);
    auto build = std::make_shared<LobbyPageBuild>(app->Lobby().BuildTabContents(LobbyPage::Collection, root));
    app->LobbyPages().Cache(LobbyPage::Collection, root, app->LobbyFreshness());
    app->Lobby().StartCollectionPreparation(root, build);
    Frames(2, 1 / 60.0);
    ASSERT_EQ(app->Lobby().PreparingCollection(), &root);
    ASSERT_FALSE(build->Done());

    // Its steps read the first runtime's team presets, which go with it.
    app->InitializePlayerRuntime("swipe-second-player");
    EXPECT_EQ(app->Lobby().PreparingCollection(), nullptr);
    EXPECT_EQ(app->LobbyPages().Entry(LobbyPage::Collection), nullptr);
    Frames(30, 1 / 60.0);
    EXPECT_FALSE(build->Done()) << "no step ran over the runtime that went";
}

TEST_F(LobbyPageSwipeTest, NoSwipeWhileAMessageIsOpenAndAScreenChangeDropsTheCache) {
    Node* home = Screen();
    app->Screens().ShowMessage("t", "m", [] {});
    Press(-300);
    EXPECT_FLOAT_EQ(X(home), 0);
    Release();
    EXPECT_EQ(Screen(), home);
    app->Screens().CloseTransientModal();

    ASSERT_NE(app->Lobby().ValidLobbyPage(LobbyPage::Collection), nullptr);
    const int32_t epoch = app->LobbyPages().Epoch();
    app->BeginScreen("SettingsScreen");
    EXPECT_EQ(app->LobbyPages().Size(), 0u);
    EXPECT_EQ(app->LobbyPages().Epoch(), epoch + 1);
}

} // namespace
} // namespace Pelloran::Shell
