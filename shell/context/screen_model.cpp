/*
 * Swaps the shell's screens on one canvas and keeps the lobby's backdrop, navigation and currency
 * bar alive across them. BeginScreen retires the old root and returns a new or resumed one; for a
 * lobby page, ConfigureLobbyPage then follows and dresses that root. The two communicate through
 * the shared state: a pending slide is consumed by the first, which leaves word for the second
 * whether the page was resumed. Dialogs share a single modal slot, and closing a message may
 * rebuild the screen under it with its scroll positions put back.
 */
#include "shell/context/screen_model.h"

#include <algorithm>
#include <array>
#include <optional>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "screens/lobby/lobby_backdrop.h"
#include "screens/lobby/lobby_page_slide.h"
#include "screens/lobby/lobby_swipe_navigator.h"
#include "screens/meta_art/dialogue_view.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_transition.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Screens::Lobby::LobbyPage;
using UI::UiFactory;

namespace {

// Wider than the set of pages LobbyRootName knows: EventScreen, TeamUpgradeScreen,
// TimedMissionScreen and MonthlyAgreementScreen have no page there, yet they too stand on the
// shared lobby backdrop.
constexpr std::array<std::string_view, 10> PersistentLobbyScreens = {
    "EventScreen",      "GachaScreen",       "LobbyScreen",        "StoreScreen",        "SocialScreen",
    "CollectionScreen", "TeamUpgradeScreen", "OwnedModulesScreen", "TimedMissionScreen", "MonthlyAgreementScreen"};

} // namespace

void ScreenModel::AttachCanvas(Ui::Node& canvas, UI::LobbyTextStyle* lobbyTextStyle) {
    canvas_ = &canvas;
    lobbyTextStyle_ = lobbyTextStyle;
}

// The stored name outlives its screen, so it is answered only while screen_ still holds a node.
std::string ScreenModel::CurrentScreenName() const { return screen_ ? screenName_ : std::string(); }

bool ScreenModel::IsPersistentLobbyScreen(std::string_view name) {
    for (std::string_view n : PersistentLobbyScreens)
        if (n == name) return true;
    return false;
}

// A page without a root of its own gives an empty name, which matches no screen.
std::string_view ScreenModel::LobbyRootName(LobbyPage page) {
    switch (page) {
    case LobbyPage::Store: return "StoreScreen";
    case LobbyPage::Collection: return "CollectionScreen";
    case LobbyPage::Battle: return "LobbyScreen";
    case LobbyPage::Social: return "SocialScreen";
    case LobbyPage::Gacha: return "GachaScreen";
    case LobbyPage::Modules: return "OwnedModulesScreen";
    default: return {};
    }
}

bool ScreenModel::KeepsLobbyTextStyle(std::string_view name) {
    return IsPersistentLobbyScreen(name) || name == "ChallengeLobbyScreen" || name == "TimedMissionScreen" ||
           name == "StarChartScreen" || name == "RelayGuideScreen";
}

// Retires the current screen and returns the root of the next one, either fresh or taken back from
// the page cache. It throws before changing anything if there is no canvas. The caller fills a
// fresh root; for a resumed one, state_.resumedLobbyPage tells that the content is already there.
Ui::Node& ScreenModel::BeginScreen(std::string_view name) {
    Ui::Node* canvas = canvas_.Get();
    if (!canvas) throw Platform::InvalidOperationError("A screen needs the canvas.");
    UI::UiTransition::InstantLobbyPages =
        name != "BattleSandboxScreen" && name != "LoginScreenHost" && name != "LoginScreen";

    // Three cases skip the transition: the login host, a navigation marked immediate, and a
    // message's close action that rebuilds the screen it was shown on. During such a refresh,
    // StoreScreen over StoreScreen is swapped at once, while StoreScreen to GachaScreen still gets
    // its usual transition.
    const bool replaceInPlace = name == "LoginScreenHost" || state_.immediateLobbyNavigation ||
                                (state_.refreshingAfterMessage && screen_ && screenName_ == name);
    lastReplacedInPlace_ = replaceInPlace;
    state_.immediateLobbyNavigation = false;
    state_.battle.trialExitConfirmationOpen = false;

    const bool persistent = IsPersistentLobbyScreen(name);
    // The bars stay up only for a slide that ends on a persistent lobby screen. In the other cases
    // they are hidden here, and ConfigureLobbyPage shows them again if the new screen is a lobby
    // page.
    const bool keepLobbyBars = state_.pendingLobbySlideDirection != 0 && persistent;
    if (!keepLobbyBars)
        if (Ui::Node* bar = persistentCurrencyRoot_.Get()) bar->SetActive(false);

    CloseTransientModal();
    if (Ui::Node* o = settingsOverlay_.Get()) o->Destroy();
    settingsOverlay_ = nullptr;
    if (Ui::Node* o = missionOverlay_.Get()) o->Destroy();
    missionOverlay_ = nullptr;

    state_.battle.Drop();
    state_.battle.combatUiAccumulator = 0;

    if (!keepLobbyBars)
        if (auto* nav = lobbyNavigation_.Get()) nav->Hide();

    // The pending slide is taken once.
    const int32_t direction = state_.pendingLobbySlideDirection;
    const std::optional<float> incomingX = state_.pendingLobbyIncomingStartX;
    state_.pendingLobbySlideDirection = 0;
    state_.pendingLobbyIncomingStartX.reset();
    Ui::Node* previous = screen_.Get();
    Ui::Node* resumed = nullptr;
    // Without a slide the cache gives up the screen being left, which is then free to be destroyed
    // below. With a slide the cache is asked for the target by name and freshness, and null means
    // that the page has to be built.
    if (lobbyPages_) {
        if (direction == 0)
            lobbyPages_->Release(previous);
        else
            resumed = lobbyPages_->Take(name, freshness_ ? freshness_() : LobbyPageFreshness{}, previous);
    }
    state_.resumedLobbyPage = resumed != nullptr;

    // The distance a page travels to leave the view: the parent's width, but not less than the
    // minimum, which also serves when there is no previous screen to measure.
    float width = MinimumSlideWidth;
    if (previous) {
        if (Ui::Node* parent = previous->Parent()) width = std::max(width, parent->Transform().GetRect().width);
        if (replaceInPlace) {
            previous->SetActive(false);
            previous->Destroy();
        } else if (direction != 0) {
            // The old page leaves against the direction and the new one comes from its side: with
            // direction 1 and width 1080, the old goes to -1080 while the new starts at 1080 and
            // ends at 0.
            const float target = -static_cast<float>(direction) * width;
            // activeLobbyPage still names the page being left, since ConfigureLobbyPage changes it
            // later. If the cache holds this very root it is parked for another visit; otherwise
            // it slides out from wherever it stands now.
            const LobbyPageEntry* kept = lobbyPages_ ? lobbyPages_->Entry(state_.activeLobbyPage) : nullptr;
            if (kept && kept->Root.Is(previous))
                Screens::Lobby::LobbyPageSlideTransition::Park(previous, target);
            else
                Screens::Lobby::LobbyPageSlideTransition::Play(previous, previous->Transform().AnchoredPosition().x,
                                                               target, true);
        } else {
            auto& group = previous->GetOrAddComponent<Ui::CanvasGroup>();
            // The old screen stays visible while it fades, so its input is cut off first; a tap
            // then reaches the new screen and not a button that is on its way out.
            group.SetBlocksRaycasts(false);
            UI::UiTransition::ExitAndDestroy(previous, nullptr);
        }
    }

    if (UI::LobbyTextStyle* style = lobbyTextStyle_.Get()) style->SetEnabled(KeepsLobbyTextStyle(name));
    if (Ui::Node* background = persistentLobbyBackground_.Get()) {
        background->SetActive(persistent);
        // First among the siblings, so the backdrop is drawn behind the pages.
        if (persistent) background->SetAsFirstSibling();
    }

    Ui::Node* root = resumed;
    if (!root) {
        // A persistent screen gets a clear panel that takes no input, so the shared backdrop shows
        // through it. Other screens are opaque to both sight and touch.
        Ui::Image& panel = UiFactory::Panel(std::string(name), *canvas,
                                            persistent ? Platform::Color{0, 0, 0, 0} : Background, {0, 0}, {1, 1});
        panel.SetRaycastTarget(!persistent);
        root = &panel.GetNode();
        if (name == "CollectionScreen" || name == "GachaScreen")
            Screens::Lobby::LobbyPageSlideTransition::PrepareSurface(root);
    } else {
        // A resumed page may come back as parking or a swipe left it, so its order, visibility,
        // opacity, input and swipe handling are all set again.
        root->SetAsLastSibling();
        Screens::Lobby::LobbyPageSlideTransition::ShowPage(root, true);
        auto& group = root->GetOrAddComponent<Ui::CanvasGroup>();
        group.SetAlpha(1);
        group.SetBlocksRaycasts(true);
        group.SetInteractable(true);
        if (auto* swipe = root->GetComponent<Screens::Lobby::LobbySwipeNavigator>()) swipe->SetEnabled(true);
    }
    screen_ = root;
    screenName_ = std::string(name);
    if (direction != 0) {
        // A swipe that already dragged the page into view hands over its position. With an
        // incoming x of 300 the slide goes on from 300 and does not jump back to the full width.
        const float from = incomingX ? *incomingX : static_cast<float>(direction) * width;
        Screens::Lobby::LobbyPageSlideTransition::Play(root, from, 0, false);
    } else if (replaceInPlace) {
        // No entrance plays here: the screen takes the old one's place within the same call.
        root->GetOrAddComponent<Ui::CanvasGroup>();
    } else {
        UI::UiTransition::Enter(*root, nullptr, UI::UiTransitionKind::Page);
    }
    return *root;
}

// Builds the backdrop once and leaves it hidden until a lobby screen shows it; later calls return
// at once.
void ScreenModel::BuildLobbyLayers() {
    Ui::Node* canvas = canvas_.Get();
    if (!canvas || persistentLobbyBackground_) return;
    Ui::Node& background = Screens::Lobby::LobbyBackdropView::BuildPersistentLobby(*canvas);
    background.SetActive(false);
    persistentLobbyBackground_ = &background;
}

// Follows BeginScreen, whose root and resumed flag it reads. The navigation and the currency bar
// are made on the first lobby page and reused by later ones; what depends on the page, the player
// or the callbacks is set on each call.
void ScreenModel::ConfigureLobbyPage(LobbyPage page, const Core::Profile::PlayerProfile* profile,
                                     std::string_view playerId) {
    Ui::Node* canvas = canvas_.Get();
    Ui::Node* screen = screen_.Get();
    if (!canvas || !screen) return;
    state_.activeLobbyPage = page;
    if (!screen->GetComponent<UI::SafeAreaFitter>()) screen->AddComponent<UI::SafeAreaFitter>();
    if (Ui::Node* title = screen->Find("Header/Title")) title->Transform().Place({0.18f, 0.08f}, {0.43f, 0.9f});

    if (!lobbyNavigation_)
        lobbyNavigation_ = &Screens::Lobby::LobbyNavigationView::Create(*canvas, [this](LobbyPage p) {
            if (callbacks_.navigate) callbacks_.navigate(p);
        });
    lobbyNavigation_->Show(page);
    // The invite count belongs to the player it was fetched for. Three invites of player "a" show
    // as 0 once "b" is playing, until the state names "b" as the owner.
    lobbyNavigation_->PendingInvites(state_.inviteOwner == playerId ? state_.openInvites : 0);

    if (Ui::Node* background = persistentLobbyBackground_.Get()) {
        background->SetActive(true);
        background->SetAsFirstSibling();
    }

    // The chip actions look up the match lock and the callback when tapped, not when built, so
    // this one bar stays right while both change.
    if (!persistentCurrencyRoot_) {
        Ui::Node& bar = UiFactory::Rect("PersistentLobbyCurrency", *canvas, {0, 0}, {1, 1});
        bar.AddComponent<UI::SafeAreaFitter>();
        Ui::Node& anchor = UiFactory::Rect("CurrencyAnchor", bar, {0.025f, 0.91f}, {0.975f, 0.982f});
        Screens::Lobby::LobbyCurrencyChip::Build("GoldChip", anchor, false, 0.445f, 0.675f, [this] {
            if (!state_.lobbyMatchNavigationLocked && callbacks_.openGoldExchange) callbacks_.openGoldExchange();
        });
        Screens::Lobby::LobbyCurrencyChip::Build("DiamondChip", anchor, true, 0.69f, 0.89f, [this] {
            if (!state_.lobbyMatchNavigationLocked && callbacks_.openDiamondStore) callbacks_.openDiamondStore();
        });
        persistentCurrencyRoot_ = &bar;
    }
    Ui::Node& bar = *persistentCurrencyRoot_;
    if (!bar.FindChild(Screens::Lobby::LobbyTopBar::RootName)) {
        Screens::Lobby::LobbyTopBarContext context;
        context.OpenProfile = [this] {
            if (!state_.lobbyMatchNavigationLocked && callbacks_.openProfile) callbacks_.openProfile();
        };
        context.OpenSettings = [this] {
            if (!state_.lobbyMatchNavigationLocked && callbacks_.openSettings) callbacks_.openSettings();
        };
        Screens::Lobby::LobbyTopBar::Build(bar, context);
        // Puts the currency chips after the top bar just built, so they are drawn over it and get
        // the taps first.
        if (Ui::Node* anchor = bar.FindChild("CurrencyAnchor")) anchor->SetAsLastSibling();
    }
    // The shared bar takes the place of the page's own header, which would otherwise show beneath
    // it.
    if (Ui::Node* header = screen->FindChild("Header")) header->SetActive(false);
    if (Ui::Node* top = screen->Find("UnitManagementSafeArea/UnitManagementTopBarRoot")) top->SetActive(false);

    RefreshPersistentCurrency(profile);
    bar.SetActive(true);
    bar.SetAsLastSibling();
    // Raised after the bar, so the navigation ends up in front of both the bar and the page.
    if (Ui::Node* nav = lobbyNavigation_->SwipeRoot()) nav->SetAsLastSibling();

    auto& swipe = screen->GetOrAddComponent<Screens::Lobby::LobbySwipeNavigator>();
    // Done for resumed pages too, so that a page kept from earlier works with the present
    // callbacks.
    swipe.Configure(page, callbacks_.navigate, callbacks_.navigationAllowed, {});
    swipe.ConfigureAdjacentPreview(callbacks_.acquirePreview, callbacks_.releasePreview, callbacks_.navigateFromSwipe);
    swipe.SetEnabled(true);

    // A resumed page is already cached and styled, so both steps are left out for it. A social
    // page is cached only if socialLanding_ is unset or answers true; other pages are cached
    // whenever there is a cache.
    if (!state_.resumedLobbyPage) {
        const bool kept = page != LobbyPage::Social || !socialLanding_ || socialLanding_();
        if (lobbyPages_ && kept) lobbyPages_->Cache(page, *screen, freshness_ ? freshness_() : LobbyPageFreshness{});
        ApplyLobbyPageTypography(screen);
        ApplyLobbyPageTypography(&lobbyNavigation_->GetNode());
        ApplyLobbyPageTypography(&bar);
    }
}

// Without a bar or a profile nothing changes, and the last values stay on show. The name and level
// are written each time, while the avatar is rebuilt only when needed.
void ScreenModel::RefreshPersistentCurrency(const Core::Profile::PlayerProfile* profile) {
    Ui::Node* bar = persistentCurrencyRoot_.Get();
    if (!bar || !profile) return;
    Ui::Node* topBar = bar->FindChild(Screens::Lobby::LobbyTopBar::RootName);
    if (topBar) {
        Screens::Lobby::LobbyTopBar::ShowAccount(*topBar, profile->DisplayName, profile->AccountLevel);
        const std::string avatarId = profile->AvatarUnitId.empty() ? std::string("flare") : profile->AvatarUnitId;
        const std::string halo = profile->Journal.DisplayHalo();
        if (Ui::Node* chip = topBar->FindChild("AccountChip")) {
            Ui::Node* avatar = chip->FindChild("PlayerAvatar");
            // Rebuilt if the avatar is absent or if the unit or the halo differs from the pinned
            // pair. A profile without an avatar unit counts as "flare", so going from no unit to
            // "flare" rebuilds nothing.
            if (!avatar || avatarId != pinnedAvatarId_ || halo != pinnedHalo_) {
                // Removed at once and not at a later point, so the chip does not hold two avatars
                // when the new one is built.
                if (avatar) avatar->DestroyImmediate();
                Screens::Lobby::LobbyTopBar::BuildAvatar(*chip, avatarId);
            }
        }
        pinnedAvatarId_ = avatarId;
        pinnedHalo_ = halo;
    }
    if (!lobbyWallet_) lobbyWallet_ = &bar->AddComponent<Screens::Lobby::LobbyWallet>();
    lobbyWallet_->Sync(profile);
}

// Without a parent the header goes on the current screen, and with neither it throws. The left end
// holds the back button, or a star icon if there is none, in which case the back action is not
// used.
Ui::Node& ScreenModel::AddHeader(std::string_view title, bool showBack, std::function<void()> backAction,
                                 std::string_view backObjectName, std::string_view backLabel, Ui::Node* parent) {
    Ui::Node* host = parent ? parent : screen_.Get();
    if (!host) throw Platform::InvalidOperationError("A header needs a screen.");
    Ui::Node& card = UI::OrluneUi::Card("Header", *host, {0.015f, 0.888f}, {0.985f, 0.985f}, UI::OrluneUi::Border(),
                                        UI::OrluneUi::Navy());
    UI::OrluneUi::Label("Title", card, title, 44, {0.19f, 0.08f}, {0.81f, 0.9f}, UI::OrluneUi::Text());
    if (showBack)
        UI::OrluneUi::BackPlate(UI::OrluneUi::Button(std::string(backObjectName), card, backLabel, {0.025f, 0.17f},
                                                     {0.17f, 0.83f}, std::move(backAction), false, 30));
    else
        UI::LobbyChrome::Icon(card, UI::LobbyIcon::Star, {0.06f, 0.26f}, {0.14f, 0.75f});
    return card;
}

Ui::Node& ScreenModel::ScreenContent(std::string_view name, Ui::Node* parent) {
    Ui::Node* host = parent ? parent : screen_.Get();
    if (!host) throw Platform::InvalidOperationError("Screen content needs a screen.");
    // The top edge at 0.87 stays below the header card, which starts at 0.888, so content and
    // header do not overlap.
    return UiFactory::Rect(std::string(name), *host, {0.02f, 0.025f}, {0.98f, 0.87f});
}

void ScreenModel::CloseTransientModal() {
    if (Ui::Node* modal = transientModalOverlay_.Get()) modal->Destroy();
    transientModalOverlay_ = nullptr;
}

// Clears the slot only if it still holds this overlay. When an old dialogue reports its end after
// a newer one has opened, the newer one stays registered and CloseTransientModal can still find
// it.
void ScreenModel::DismissTransientModal(Ui::Node* root) {
    if (root && transientModalOverlay_.Is(root)) transientModalOverlay_ = nullptr;
}

void ScreenModel::ShowMessage(std::string_view title, std::string_view message, std::function<void()> close) {
    PresentMessage(title, message, std::move(close), false, nullptr);
}

// Both of the dialogue's actions lead to RefreshAfterMessage, so either way of closing runs the
// close action with the scroll positions kept. Without a canvas nothing is shown and close is not
// called.
void ScreenModel::PresentMessage(std::string_view title, std::string_view message, std::function<void()> close,
                                 bool expandReward, const std::vector<Core::Rewards::RewardDefinition>* rewards,
                                 std::string_view window) {
    Ui::Node* canvas = canvas_.Get();
    if (!canvas) return;
    CloseTransientModal();
    auto refresh = [this, close] { RefreshAfterMessage(close); };
    // Gives the call below a lasting empty list to refer to when no rewards were passed.
    static const std::vector<Core::Rewards::RewardDefinition> none;
    Ui::Node& dialog = Screens::MetaArt::DialogueView::Build(
        *canvas, std::string(window), title, message, false, refresh, refresh,
        [this](Ui::Node* overlay) { DismissTransientModal(overlay); }, false, {}, expandReward,
        rewards ? *rewards : none);
    transientModalOverlay_ = &dialog;
}

// Unlike a message, the two actions go to the dialogue as they are: no refresh flag is set around
// them and no scroll position is restored.
void ScreenModel::ShowConfirmation(std::string_view title, std::string_view message, std::function<void()> confirm,
                                   std::function<void()> cancel, std::function<void(Ui::Node&)> body) {
    Ui::Node* canvas = canvas_.Get();
    if (!canvas) return;
    CloseTransientModal();
    Ui::Node& dialog = Screens::MetaArt::DialogueView::Build(
        *canvas, "ConfirmationModal", title, message, true, std::move(confirm), std::move(cancel),
        [this](Ui::Node* overlay) { DismissTransientModal(overlay); }, false, {}, false, {}, std::move(body));
    transientModalOverlay_ = &dialog;
}

// Reports a grant or its failure. On success the wallet compares itself with the profile first,
// and any gain is played in the currency bar after the message closes. A custom body is used only
// for a grant; a failure falls through to the plain message under the failure title.
void ScreenModel::PresentPrizeTray(bool granted, std::string_view successTitle, std::string_view failureTitle,
                                   std::string_view message, std::function<void()> close,
                                   const std::vector<Core::Rewards::RewardDefinition>* rewards,
                                   std::function<void(Ui::Node&)> body) {
    // A failed grant never shows items, whatever was passed.
    std::optional<std::vector<Core::Rewards::RewardDefinition>> items;
    if (granted && rewards) items = *rewards;
    if (granted) {
        Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::RewardClaim);
        Screens::Lobby::LobbyWallet* wallet = lobbyWallet_.Get();
        const Core::Profile::PlayerProfile* profile = currentProfile_ ? currentProfile_() : nullptr;
        if (wallet && profile) {
            Screens::Lobby::LobbyWalletReceipt receipt = wallet->Capture(*profile, items ? &*items : nullptr);
            if (!receipt.Empty()) {
                // The flight waits for the close action, which may rebuild the screen under the bar.
                close = [this, close = std::move(close), receipt = std::move(receipt)] {
                    if (close) close();
                    // Looked up again and not captured, because the close action that has just run
                    // may have replaced or removed the wallet.
                    Screens::Lobby::LobbyWallet* current = lobbyWallet_.Get();
                    if (current && currentProfile_) current->Play(receipt, currentProfile_());
                };
            } else {
                // With nothing to animate the wallet is brought up to date at once.
                wallet->Sync(profile);
            }
        }
    }
    Ui::Node* canvas = canvas_.Get();
    // The body draws the prizes itself, so the item list is left out of this dialogue.
    if (body && granted && canvas) {
        CloseTransientModal();
        auto refresh = [this, close] { RefreshAfterMessage(close); };
        Ui::Node& dialog = Screens::MetaArt::DialogueView::Build(
            *canvas, "MessageModal", successTitle, message, false, refresh, refresh,
            [this](Ui::Node* overlay) { DismissTransientModal(overlay); }, false, {}, true, {},
            [body = std::move(body)](Ui::Node& rect) { body(rect); });
        transientModalOverlay_ = &dialog;
        return;
    }
    PresentMessage(granted ? successTitle : failureTitle, message, std::move(close), granted,
                   items ? &*items : nullptr);
}

// Runs the close action and then puts the scroll views back where they were, provided the same
// screen is still up. Without a close action nothing can have been rebuilt, so there is nothing to
// restore.
void ScreenModel::RefreshAfterMessage(const std::function<void()>& close) {
    if (!close) return;
    const std::string name = CurrentScreenName();
    Ui::Node* canvas = canvas_.Get();
    std::map<std::string, Platform::Vector2> positions;
    if (canvas) {
        std::vector<Ui::ScrollRect*> views;
        canvas->GetComponentsInChildren(views, false);
        // Positions are kept by node name, since the views themselves may be rebuilt. If two views
        // share a name, the first one found sets the position for both.
        for (Ui::ScrollRect* v : views)
            if (Ui::Node* content = v->Content())
                positions.try_emplace(v->GetNode().Name(), content->Transform().AnchoredPosition());
    }
    state_.refreshingAfterMessage = true;
    // The flag must fall on a throw as well; left up, it would make a later BeginScreen for the
    // same name skip its transition.
    try {
        close();
    } catch (...) {
        state_.refreshingAfterMessage = false;
        throw;
    }
    state_.refreshingAfterMessage = false;
    canvas = canvas_.Get();
    // A close action that led to another screen ends here, so old positions are not forced on new
    // content.
    if (!canvas || !screen_ || screenName_ != name || positions.empty()) return;
    // The rebuilt content needs its size before it is moved. Each view is then halted, so that
    // leftover motion does not carry it off the restored spot, and the last layout pass settles
    // the result.
    canvas->GetScene().RebuildLayoutNow(*canvas);
    std::vector<Ui::ScrollRect*> views;
    canvas->GetComponentsInChildren(views, false);
    for (Ui::ScrollRect* v : views) {
        auto it = positions.find(v->GetNode().Name());
        Ui::Node* content = v->Content();
        if (it == positions.end() || !content) continue;
        v->StopMovement();
        content->Transform().SetAnchoredPosition(it->second);
    }
    canvas->GetScene().RebuildLayoutNow(*canvas);
}

// Covers the current screen with a dim panel and a waiting text. The panel is a child of that
// screen and goes with it; the caller gets the node so it can remove it sooner, or null if there
// is no screen.
Ui::Node* ScreenModel::OperationBlocker(std::string_view name, std::string_view title) {
    Ui::Node* screen = Screen();
    if (!screen) return nullptr;
    Ui::Image& panel = UiFactory::Panel(std::string(name), *screen, {0.03f, 0.1f, 0.18f, 0.82f}, {0, 0}, {1, 1});
    Ui::Canvas& layer = UI::CombatVisualLayers::ConfigureModalLayer(&panel.GetNode());
    // Sets a floor and not a fixed value: an order of 400 becomes 510, while 600 stays.
    if (layer.SortingOrder() < 510) layer.SetSortingOrder(510);
    UI::OrluneUi::Label("Waiting", panel.GetNode(), title, 35, {0.05f, 0.4f}, {0.95f, 0.6f},
                        Platform::Color{1, 1, 1, 1});
    return &panel.GetNode();
}

} // namespace Pelloran::Shell
