#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/canvas/node.h"
#include "platform/engine/routine.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/lobby/lobby_page.h"
#include "shell/pages/lobby_page_build.h"
#include "shell/pages/lobby_page_cache.h"

namespace Pelloran::Shell {

class CommunityController;
class IHostParts;
class StoreController;

// Owns the lobby: its home, its page navigation, the kept pages and the collection built behind the home.
// Kept pages are lent to the swipe as previews and built behind the opening after sign-in.
class LobbyController {
public:
    // Logged once when the lobby first takes input (the start-up benchmark waits for it).
    static constexpr std::string_view LobbyReadyLine = "Startup reached the interactive lobby after ";

    LobbyController(IHostParts& host, const StoreController& store, const CommunityController& community);
    LobbyController(const LobbyController&) = delete;
    LobbyController& operator=(const LobbyController&) = delete;
    // Ends the lobby's background routines.
    void Stop() { life_.reset(); }

    // The home page, or first what the player must see (a hosted match check, the commander, a module record).
    void ShowLobby();
    void NavigateLobbyPage(Screens::Lobby::LobbyPage page);
    void NavigateLobbyPageFromSwipe(Screens::Lobby::LobbyPage page, float incomingStartX);
    bool LobbyNavigationAllowed() const;
    // The home page's context: the profile and the battle starts.
    Screens::Lobby::LobbyHomeContext HomeContext();
    // A new screen began: without a slide the cache went, and with it the collection built behind it.
    void OnScreenBegun(Platform::Canvas::Node& root, bool slide);
    // The player's runtime is about to go: the kept pages and the collection still being built over
    // its services go first.
    void ForgetPlayer();

    LobbyPageFreshness LobbyFreshness() const;
    LobbyPageCache& Pages() { return pages_; }
    Platform::Canvas::Node* ValidLobbyPage(Screens::Lobby::LobbyPage page);
    Platform::Canvas::Node* AcquireLobbyPagePreview(Screens::Lobby::LobbyPage page);
    void ReleaseLobbyPagePreview(Platform::Canvas::Node* root);
    void ReleaseLobbyCache();
    Platform::Canvas::Node& BuildMissingTab(Screens::Lobby::LobbyPage page);
    Platform::Canvas::Node& NewTabRoot(Screens::Lobby::LobbyPage page);
    LobbyPageBuild BuildTabContents(Screens::Lobby::LobbyPage page, Platform::Canvas::Node& root);
    void StartCollectionPreparation(Platform::Canvas::Node& root, std::shared_ptr<LobbyPageBuild> steps);
    Platform::Canvas::Node* PreparingCollection() const { return preparingCollection_.Get(); }
    // The page frame of a page whose own screen is still to come: its header over an empty body.
    void BuildPageFrame(Screens::Lobby::LobbyPage page, Platform::Canvas::Node& root);

private:
    void ShowLobbyPage(Screens::Lobby::LobbyPage page);
    void ForgetCollectionPreparation();
    Platform::Routine RecordLobbyReady(Platform::Canvas::Ref<Platform::Canvas::Node> page);
    Platform::Routine PrepareLoginTabs(Platform::Canvas::Ref<Platform::Canvas::Node> home, int32_t epoch);
    Platform::Routine PrepareCollectionFromHome(Platform::Canvas::Ref<Platform::Canvas::Node> home, int32_t epoch);
    Platform::Routine FinishCollection(Platform::Canvas::Ref<Platform::Canvas::Node> root,
                                       std::shared_ptr<LobbyPageBuild> steps);
    // A Social page kept for one session: both sessions as LobbyFreshness holds them.
    static bool OwnsLobbySession(const LobbySessionKey& cached, const LobbySessionKey& now);

    IHostParts& host_;
    const StoreController& store_;
    const CommunityController& community_;
    LobbyPageCache pages_;
    Platform::Canvas::Ref<Platform::Canvas::Node> preparingCollection_;
    std::shared_ptr<LobbyPageBuild> preparingSteps_;
    // Held while the host stands; the lobby's background routines end with it.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

} // namespace Pelloran::Shell
