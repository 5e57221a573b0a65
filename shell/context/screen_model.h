#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/rewards/reward_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "screens/lobby/lobby_navigation_view.h"
#include "screens/lobby/lobby_page.h"
#include "screens/lobby/lobby_top_bar.h"
#include "screens/lobby/lobby_wallet.h"
#include "shell/context/host_state.h"
#include "shell/pages/lobby_page_cache.h"
#include "ui/language/lobby_text_style.h"

namespace Pelloran::Shell {

// What the lobby dressing may ask the host for.
struct LobbyCallbacks {
    std::function<void(Screens::Lobby::LobbyPage)> navigate;
    std::function<void()> openProfile;
    std::function<void()> openSettings;
    std::function<void()> openGoldExchange;
    std::function<void()> openDiamondStore;
    // The page swipe: whether it may change pages, and the neighbour's preview lent from the cache.
    std::function<bool()> navigationAllowed;
    std::function<Platform::Canvas::Node*(Screens::Lobby::LobbyPage)> acquirePreview;
    std::function<void(Platform::Canvas::Node*)> releasePreview;
    std::function<void(Screens::Lobby::LobbyPage, float)> navigateFromSwipe;
};

// One full screen at a time: BeginScreen tears down what belonged to the previous screen and answers
// an empty root of the new one's name. The lobby's persistent layers (backdrop, currency and top
// bar, bottom navigation) are made once and shown per screen; messages are modal dialogues over it.
class ScreenModel {
public:
    static constexpr Platform::Color Background{0.075f, 0.045f, 0.18f, 1};
    // A page slide travels at least this far, however narrow the canvas.
    static constexpr float MinimumSlideWidth = 1080;

    explicit ScreenModel(HostState& state) : state_(state) {}

    void AttachCanvas(Platform::Canvas::Node& canvas, UI::LobbyTextStyle* lobbyTextStyle);
    Platform::Canvas::Node* Canvas() const { return canvas_.Get(); }
    Platform::Canvas::Node* Screen() const { return screen_.Get(); }
    std::string CurrentScreenName() const;
    void SetCallbacks(LobbyCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    // The cache that keeps slid lobby pages, with what they would show now.
    void AttachLobbyPages(LobbyPageCache* cache, std::function<LobbyPageFreshness()> freshness) {
        lobbyPages_ = cache;
        freshness_ = std::move(freshness);
    }
    // Whether the social page shows its friends landing: a search or another page of it is not kept.
    void SetSocialLanding(std::function<bool()> landing) { socialLanding_ = std::move(landing); }

    static bool IsPersistentLobbyScreen(std::string_view name);
    // Empty for Events and Team.
    static std::string_view LobbyRootName(Screens::Lobby::LobbyPage page);
    // Names the screen model leaves without the plain backdrop.
    static bool KeepsLobbyTextStyle(std::string_view name);

    Platform::Canvas::Node& BeginScreen(std::string_view name);
    // Whether the last BeginScreen replaced its screen in place (no exit or enter motion).
    bool LastReplacedInPlace() const { return lastReplacedInPlace_; }

    // The persistent backdrop, made once and hidden.
    void BuildLobbyLayers();
    Platform::Canvas::Node* PersistentLobbyBackground() const { return persistentLobbyBackground_.Get(); }
    Platform::Canvas::Node* PersistentCurrency() const { return persistentCurrencyRoot_.Get(); }
    Screens::Lobby::LobbyNavigationView* Navigation() const { return lobbyNavigation_.Get(); }

    void ConfigureLobbyPage(Screens::Lobby::LobbyPage page, const Core::Profile::PlayerProfile* profile,
                            std::string_view playerId);
    void RefreshPersistentCurrency(const Core::Profile::PlayerProfile* profile);

    Platform::Canvas::Node& AddHeader(std::string_view title, bool showBack, std::function<void()> backAction,
                                      std::string_view backObjectName = "Back", std::string_view backLabel = "‹",
                                      Platform::Canvas::Node* parent = nullptr);
    Platform::Canvas::Node& ScreenContent(std::string_view name, Platform::Canvas::Node* parent = nullptr);

    void CloseTransientModal();
    void DismissTransientModal(Platform::Canvas::Node* root);
    Platform::Canvas::Node* TransientModal() const { return transientModalOverlay_.Get(); }
    // A dialog built elsewhere becomes the one a screen change closes.
    void SetTransientModal(Platform::Canvas::Node* modal) { transientModalOverlay_ = modal; }
    void ShowMessage(std::string_view title, std::string_view message, std::function<void()> close);
    void PresentMessage(std::string_view title, std::string_view message, std::function<void()> close,
                        bool expandReward, const std::vector<Core::Rewards::RewardDefinition>* rewards,
                        std::string_view window = "MessageModal");
    void RefreshAfterMessage(const std::function<void()>& close);
    // A question with "取消" and "確認" over the screen; the veil and the "×" cancel it. Exactly one
    // answer runs, once; none when the question is replaced before it is answered. `body`, when given,
    // draws the question in place of the plain message.
    void ShowConfirmation(std::string_view title, std::string_view message, std::function<void()> confirm,
                          std::function<void()> cancel, std::function<void(Platform::Canvas::Node&)> body = nullptr);
    // The outcome of a grant. A granted one sounds, shows the rewards (else the message) and flies the
    // gold and diamonds they raised into the top bar after its close action ran; a failed one shows
    // only the failure title and the message. `body` fills the dialogue of a granted result instead.
    void PresentPrizeTray(bool granted, std::string_view successTitle, std::string_view failureTitle,
                          std::string_view message, std::function<void()> close,
                          const std::vector<Core::Rewards::RewardDefinition>* rewards,
                          std::function<void(Platform::Canvas::Node&)> body);
    // The veil over the screen while a server operation is under way, with its waiting line; none
    // without a screen.
    Platform::Canvas::Node* OperationBlocker(std::string_view name, std::string_view title);
    // Where the current player's profile is read at the time of use (none without a player).
    void SetProfileSource(std::function<const Core::Profile::PlayerProfile*()> source) {
        currentProfile_ = std::move(source);
    }
    Screens::Lobby::LobbyWallet* Wallet() const { return lobbyWallet_.Get(); }

    // Overlays a screen change closes.
    void SetSettingsOverlay(Platform::Canvas::Node* overlay) { settingsOverlay_ = overlay; }
    void SetMissionOverlay(Platform::Canvas::Node* overlay) { missionOverlay_ = overlay; }
    bool MissionOverlayOpen() const { return static_cast<bool>(missionOverlay_); }
    Platform::Canvas::Node* MissionOverlay() const { return missionOverlay_.Get(); }
    // A settings, mission or transient overlay over the screen.
    bool OverlayOpen() const {
        return static_cast<bool>(settingsOverlay_) || static_cast<bool>(missionOverlay_) ||
               static_cast<bool>(transientModalOverlay_);
    }

private:
    HostState& state_;
    LobbyCallbacks callbacks_;
    std::function<const Core::Profile::PlayerProfile*()> currentProfile_;
    LobbyPageCache* lobbyPages_ = nullptr;
    std::function<LobbyPageFreshness()> freshness_;
    std::function<bool()> socialLanding_;
    Platform::Canvas::Ref<Platform::Canvas::Node> canvas_;
    Platform::Canvas::Ref<UI::LobbyTextStyle> lobbyTextStyle_;
    Platform::Canvas::Ref<Platform::Canvas::Node> screen_;
    std::string screenName_;
    Platform::Canvas::Ref<Platform::Canvas::Node> persistentLobbyBackground_;
    Platform::Canvas::Ref<Platform::Canvas::Node> persistentCurrencyRoot_;
    Platform::Canvas::Ref<Screens::Lobby::LobbyNavigationView> lobbyNavigation_;
    Platform::Canvas::Ref<Screens::Lobby::LobbyWallet> lobbyWallet_;
    Platform::Canvas::Ref<Platform::Canvas::Node> transientModalOverlay_;
    Platform::Canvas::Ref<Platform::Canvas::Node> settingsOverlay_;
    Platform::Canvas::Ref<Platform::Canvas::Node> missionOverlay_;
    std::string pinnedAvatarId_;
    std::string pinnedHalo_;
    bool lastReplacedInPlace_ = false;
};

} // namespace Pelloran::Shell
