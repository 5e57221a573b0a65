// The host's lobby pages: the cache that keeps slid pages, the neighbour lent to the page swipe and
// the collection built behind the home page.
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "screens/collection/team_formation_screen_view.h"
#include "screens/commerce/store_screen_view.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/lobby/lobby_page_slide.h"
#include "shell/context/online_stack.h"
#include "shell/host/pelloran_app.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Ui;
using Screens::Commerce::StoreScreenView;
using Screens::Lobby::LobbyPage;
using Screens::Lobby::LobbyPageSlideTransition;
using Screens::Lobby::LobbyRouteRegistry;
using Screens::Lobby::LobbySwipeNavigator;

namespace {

// A collection page whose grid has its first screenful of cards (a page without a grid is ready).
bool FirstViewportReady(Ui::Node& root) {
    std::vector<Screens::Collection::OwnedUnitGridView*> grids;
    root.GetComponentsInChildren(grids, true);
    for (const Screens::Collection::OwnedUnitGridView* grid : grids)
        if (!grid->FirstViewportReady()) return false;
    return true;
}

// A page missing from the route registry gets an empty title, not an error.
std::string_view TitleOf(LobbyPage page) {
    for (const auto& item : LobbyRouteRegistry::Items)
        if (item.Page == page) return item.Label;
    return {};
}

// Names the page in the warning PrepareLoginTabs logs; a value outside the switch gives an empty
// name.
std::string_view NameOf(LobbyPage page) {
    switch (page) {
    case LobbyPage::Store: return "Store";
    case LobbyPage::Collection: return "Collection";
    case LobbyPage::Battle: return "Battle";
    case LobbyPage::Events: return "Events";
    case LobbyPage::Social: return "Social";
    case LobbyPage::Gacha: return "Gacha";
    case LobbyPage::Team: return "Team";
    case LobbyPage::Modules: return "Modules";
    }
    return {};
}

// Percent and Caption are reported just before a page is built, and a skipped page reports
// nothing. With low memory the figure therefore jumps from 96 (Collection) straight to 99
// (Social).
struct TabProgress {
    LobbyPage Page;
    int32_t Percent;
    std::string_view Caption;
};
// The store page's sections: the flash sale, the bundles with the account block, the diamonds and
// the gold exchange.
constexpr int StoreSectionSteps = 4;

// The pages built behind the opening after sign-in, in order, with what the opening says meanwhile.
constexpr std::array<TabProgress, 5> LoginTabs{{
    {LobbyPage::Collection, 96, "正在準備角色與隊伍…"},
    {LobbyPage::Gacha, 97, "正在準備抽獎…"},
    {LobbyPage::Modules, 98, "正在準備模組…"},
    {LobbyPage::Store, 99, "正在準備商城…"},
    {LobbyPage::Social, 99, "正在準備好友頁面…"},
}};

// The collection page is the screen or waits, hidden, to become it.
bool IsScreen(const ScreenModel& screens, const Ui::Node* root) { return root && screens.Screen() == root; }

} // namespace

// The keys are worked out afresh on each call: ValidLobbyPage compares with the state of that
// moment, and Cache stores the state at the time of caching. Without a runtime or player service,
// Owner and Generation keep their defaults.
LobbyPageFreshness PelloranApp::LobbyFreshness() const {
    LobbyPageFreshness keys;
    if (runtime_ && runtime_->playerService) {
        keys.Owner = runtime_->playerService.get();
        keys.Generation = runtime_->playerService->SaveGeneration();
    }
    keys.Day = Platform::Time::UtcDate(ServiceClock()());
    keys.Language = UI::GameLanguage::Current();
    keys.StoreRevision = state_.storePresentationRevision;
    keys.BundleCount = static_cast<int32_t>(state_.verifiedBundles.size());
    keys.Pool = state_.selectedOverclockPool;
    keys.Friends = community_.cachedFriends.get();
    keys.FriendsHeld = community_.cachedFriends;
    if (online_)
        if (auto current = online_->RemoteSession().Current()) {
            // The snapshot is moved out of the optional here, so the key below must read it
            // through held and no longer through current. Each call allocates its own copy, so two
            // keys alive together hold different addresses even for an unchanged session.
            auto held = std::make_shared<const Core::Online::OnlineSessionSnapshot>(std::move(*current));
            keys.Session = LobbySessionKey{CanLoadFriends(*held), held->PlayerId, held.get(), held};
        }
    return keys;
}

// PrepareLoginTabs holds the first flag for its whole run, so navigation stays closed until its
// loop ends or its Finish guard is destroyed. Each of the other conditions blocks on its own as
// well.
bool PelloranApp::LobbyNavigationAllowed() const {
    return !state_.preparingLoginTabs && !state_.lobbyMatchNavigationLocked && !state_.gachaPullInProgress &&
           !screens_.OverlayOpen() && state_.battle.match == nullptr;
}

Ui::Node* PelloranApp::ValidLobbyPage(LobbyPage page) {
    return lobbyPages_.Valid(page, LobbyFreshness(), screens_.Screen());
}

// A collection still being built survives this only while it is the current screen, so
// FinishCollection can go on filling it. Otherwise its references are dropped and that routine
// ends at its next check.
void PelloranApp::ReleaseLobbyCache() {
    Areas().Community().CancelFriendsWarmup();
    lobbyPages_.Release(screens_.Screen());
    if (!IsScreen(screens_, preparingCollection_.Get())) ForgetCollectionPreparation();
}

// Drops the references but destroys no node. FinishCollection compares both fields with its own
// root and steps, so clearing them is also the way to stop it; the steps live on until that
// routine lets go of its share.
void PelloranApp::ForgetCollectionPreparation() {
    preparingCollection_ = nullptr;
    preparingSteps_.reset();
}

void PelloranApp::BuildPageFrame(LobbyPage page, Ui::Node& root) {
    // The hero hub is the collection page whole: it keeps its own room for the bars.
    if (page == LobbyPage::Collection) {
        Areas().Formation().BuildFormationHub(root, formationTab_);
        return;
    }
    if (page == LobbyPage::Gacha) {
        Areas().Summons().BuildGachaContent(root);
        return;
    }
    if (page == LobbyPage::Modules) {
        Areas().Modules().BuildOwnedModuleContent(root);
        return;
    }
    // Between the top bar and the bottom navigation.
    Ui::Node& frame = UI::UiFactory::Rect("PageFrame", root, {0, 0.11f}, {1, 0.9f});
    screens_.AddHeader(TitleOf(page), false, {}, "Back", "‹", &frame);
    // The card's anchors are fractions of the frame, not of the root. The frame covers 0.11 to 0.9
    // of the root's height, so the body runs from about 0.126 (0.11 + 0.02 × 0.79) to about 0.797
    // (0.11 + 0.87 × 0.79).
    UI::OrluneUi::Card("PageBody", frame, {0.015f, 0.02f}, {0.985f, 0.87f}, UI::OrluneUi::Border(),
                       UI::OrluneUi::Navy());
}

void PelloranApp::ShowLobbyPage(LobbyPage page) {
    if (page == LobbyPage::Store) {
        Areas().Store().ShowStore();
        return;
    }
    if (page == LobbyPage::Gacha) {
        Areas().Summons().ShowGacha();
        return;
    }
    if (page == LobbyPage::Modules) {
        Areas().Modules().ShowOwnedModules();
        return;
    }
    if (page == LobbyPage::Social) {
        Areas().Community().ShowSocialLanding();
        return;
    }
    Ui::Node& root = BeginScreen(ScreenModel::LobbyRootName(page));
    // Read only after BeginScreen has returned the root. With a resumed page the contents are not
    // built a second time, while ConfigureLobbyPage runs in both cases.
    if (!state_.resumedLobbyPage) BuildPageFrame(page, root);
    ConfigureLobbyPage(page);
}

// Makes an empty tab root directly under the canvas. The caller has to cache it or destroy it,
// also when building its contents fails, or the node stays behind on the canvas.
Ui::Node& PelloranApp::NewTabRoot(LobbyPage page) {
    Ui::Node* canvas = canvas_.Get();
    if (!canvas) throw Platform::InvalidOperationError("A lobby page needs the canvas.");
    Ui::Image& panel =
        UI::UiFactory::Panel(std::string(ScreenModel::LobbyRootName(page)), *canvas, {0, 0, 0, 0}, {0, 0}, {1, 1});
    panel.SetRaycastTarget(false);
    Ui::Node& root = panel.GetNode();
    if (page == LobbyPage::Collection || page == LobbyPage::Gacha) LobbyPageSlideTransition::PrepareSurface(&root);
    // The contents may take many frames, so the root starts invisible and takes no input. Whoever
    // finishes or shows the page must raise the alpha to 1 again and decide about raycasts.
    auto& group = root.AddComponent<Ui::CanvasGroup>();
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    root.AddComponent<UI::SafeAreaFitter>();
    root.AddComponent<LobbySwipeNavigator>().SetEnabled(false);
    return root;
}

// Only queues the work: nothing is built until the caller runs the returned steps. They may run
// frames later, so each looks the root up through target and does its work only if the node still
// exists. They also hold this, so they must not outlive the app object.
LobbyPageBuild PelloranApp::BuildTabContents(LobbyPage page, Ui::Node& root) {
    if (ScreenModel::LobbyRootName(page).empty())
        throw Platform::ArgumentOutOfRangeError("page", "The page is not built as a lobby tab.");
    Ui::Ref<Ui::Node> target = &root;
    std::vector<LobbyPageBuild::Step> steps;
    if (page == LobbyPage::Battle) {
        steps.emplace_back([this, target] {
            if (Ui::Node* r = target.Get()) Screens::Lobby::LobbyHomeView::Build(*r, HomeContext());
        });
    } else if (page == LobbyPage::Store) {
        // The backdrop and content area first, then the store's sections a step at a time.
        auto sections = std::make_shared<std::optional<Screens::Commerce::StoreBuildSteps>>();
        // The shared optional is empty until this step fills it. If the root was gone by then it
        // stays empty, and the section steps below return without doing anything.
        steps.emplace_back([this, target, sections] {
            if (Ui::Node* r = target.Get())
                sections->emplace(StoreScreenView::BuildSections(Areas().Store().CreateStoreContent(*r),
                                                                 Areas().Store().BuildStoreContext()));
        });
        // One section a step; the last step builds whatever remains.
        for (int i = 0; i < StoreSectionSteps; ++i)
            steps.emplace_back([target, sections, last = i + 1 == StoreSectionSteps] {
                if (!target || !*sections) return;
                // Before the last step, MoveNext runs once and the false flag ends the loop. With
                // six sections, steps one to three would build one each, and the fourth would go
                // on through sections four, five and six until MoveNext returns false.
                while ((*sections)->MoveNext() && last) {}
            });
    } else if (page == LobbyPage::Collection) {
        // The hub with its units tab, then the formation screen a part at a time.
        auto formation = std::make_shared<std::optional<Screens::Collection::TeamFormationBuildSteps>>();
        steps.emplace_back([this, target, formation] {
            if (Ui::Node* r = target.Get()) *formation = Areas().Formation().BuildFormationHub(*r, "units", true);
        });
        LobbyPageBuild build(std::move(steps));
        // Answers true while the formation screen has parts left, so their number need not be
        // known here, unlike the store's fixed four steps. A vanished root or a hub that returned
        // no steps answers false.
        build.AddRepeating([target, formation] { return target && *formation && (*formation)->MoveNext(); });
        // This branch returns early and misses the typography step that closes the other pages, so
        // it adds its own. It has to come last to reach the texts made by the formation parts.
        build.Add([target] { ApplyLobbyPageTypography(target.Get()); });
        return build;
    } else if (page == LobbyPage::Gacha) {
        // The selected pool first, then each of the others, hidden, a step at a time.
        auto pools = std::make_shared<PoolViews>();
        steps.emplace_back([this, target, pools] {
            if (Ui::Node* r = target.Get()) *pools = Areas().Summons().BuildGachaContent(*r);
        });
        for (int32_t index = 0; index < 3; ++index)
            steps.emplace_back([this, target, pools, index] {
                // The selection is read when the step runs, not when it is queued. With pool 1
                // selected, the step for index 1 returns at once, while those for 0 and 2 fetch
                // their views and switch them off.
                if (!target || !*pools || index == state_.selectedOverclockPool) return;
                if (Ui::Node* view = (*pools)(index)) view->SetActive(false);
            });
    } else if (page == LobbyPage::Social) {
        steps.emplace_back([this, target] {
            if (Ui::Node* r = target.Get()) Areas().Community().BuildFriendsContent(*r);
        });
    } else {
        // Modules comes through here too; for that page BuildPageFrame builds the whole module
        // content, not an empty frame.
        steps.emplace_back([this, page, target] {
            if (Ui::Node* r = target.Get()) BuildPageFrame(page, *r);
        });
    }
    steps.emplace_back([target] { ApplyLobbyPageTypography(target.Get()); });
    return LobbyPageBuild(std::move(steps));
}

// Builds the whole page within one call, so the caller waits for every step. If a step throws, the
// half-built root is removed at once and the exception goes on to the caller; the cache sees only
// finished pages from here.
Ui::Node& PelloranApp::BuildMissingTab(LobbyPage page) {
    Ui::Node& root = NewTabRoot(page);
    try {
        BuildTabContents(page, root).RunAll();
    } catch (...) {
        root.DestroyImmediate();
        throw;
    }
    lobbyPages_.Cache(page, root, LobbyFreshness());
    return root;
}

// Returns null only when there is no canvas or no current screen. A page that is not validly
// cached is built on the spot, and an exception from that build passes through to the caller.
Ui::Node* PelloranApp::AcquireLobbyPagePreview(LobbyPage page) {
    Ui::Node* screen = screens_.Screen();
    if (!canvas_ || !screen) return nullptr;
    Ui::Node* root = ValidLobbyPage(page);
    if (!root) root = &BuildMissingTab(page);
    if (root == preparingCollection_.Get()) {
        // The swipe cannot wait for the background build, so the remaining steps run now.
        // Forgetting the preparation then makes FinishCollection stop before its closing part,
        // which is why the typography is applied here.
        if (preparingSteps_) preparingSteps_->RunAll();
        ForgetCollectionPreparation();
        ApplyLobbyPageTypography(root);
    }
    lobbyPages_.SetPreview(root);
    // A slide still running on this page is ended first, so that it does not go on moving the root
    // after the position is reset to zero below.
    if (auto* slide = root->GetComponent<LobbyPageSlideTransition>()) slide->CompleteImmediately();
    // Just beneath the page it slides in beside.
    if (root->Parent() == screen->Parent() && root->SiblingIndex() > screen->SiblingIndex())
        root->SetSiblingIndex(screen->SiblingIndex());
    auto& group = root->GetOrAddComponent<Ui::CanvasGroup>();
    // The preview is visible but inert: during the swipe, input stays with the current screen.
    group.SetAlpha(1);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    if (auto* swipe = root->GetComponent<LobbySwipeNavigator>()) swipe->SetEnabled(false);
    LobbyPageSlideTransition::ShowPage(root, false);
    root->Transform().SetAnchoredPosition({0, 0});
    return root;
}

void PelloranApp::ReleaseLobbyPagePreview(Ui::Node* root) {
    // Only the page now lent out can be given back. A late call with an earlier root, or with
    // null, leaves the present preview alone.
    if (!root || lobbyPages_.Preview() != root) return;
    lobbyPages_.SetPreview(nullptr);
    LobbyPageSlideTransition::HidePage(root);
}

// The root must already be the screen or the cached collection page, because FinishCollection
// destroys a root that is neither. Both fields are set before the routine starts, since it checks
// them to see whether it is still the current preparation.
void PelloranApp::StartCollectionPreparation(Ui::Node& root, std::shared_ptr<LobbyPageBuild> steps) {
    preparingCollection_ = &root;
    preparingSteps_ = steps;
    root.GetOrAddComponent<Ui::CanvasGroup>().SetBlocksRaycasts(false);
    engine_.StartRoutine(FinishCollection(&root, std::move(steps)), lobbyLife_);
}

Platform::Routine PelloranApp::PrepareCollectionFromHome(Ui::Ref<Ui::Node> home, int32_t epoch) {
    if (state_.skipPreload || LobbyPreparationBudget::LowMemory(engine_.SystemMemoryMegabytes())) co_return;
    for (int i = 0; i < 3; ++i) co_await Platform::NextFrame();
    // Once this turns false the attempt is given up, not postponed: the home was destroyed,
    // another screen took over or the cache epoch moved on. The home is held as a Ref because the
    // node may disappear during any of the waits.
    auto current = [&] { return home && IsScreen(screens_, home.Get()) && lobbyPages_.Epoch() == epoch; };
    // Nothing is built while the home is busy: paused, locked for a match, under a mission or moving.
    while (current() && (clock_.AppPaused() || state_.lobbyMatchNavigationLocked || screens_.MissionOverlayOpen() ||
                         std::fabs(home->Transform().AnchoredPosition().x) > 0.5f))
        co_await Platform::NextFrame();
    // Checked again after the waits, since a swipe may have built the collection through
    // BuildMissingTab in the meantime. From here to the end there is no suspension, so no second
    // root can slip in between.
    if (!current() || ValidLobbyPage(LobbyPage::Collection)) co_return;
    Ui::Node& root = NewTabRoot(LobbyPage::Collection);
    auto steps = std::make_shared<LobbyPageBuild>(BuildTabContents(LobbyPage::Collection, root));
    // Cached while still unbuilt, so that a swipe can find this root and complete it through
    // preparingSteps_, and so that FinishCollection recognises it as a page still wanted.
    lobbyPages_.Cache(LobbyPage::Collection, root, LobbyFreshness());
    StartCollectionPreparation(root, std::move(steps));
}

Platform::Routine PelloranApp::PrepareLoginTabs(Ui::Ref<Ui::Node> home, int32_t epoch) {
    // The opening, the sign-in state and the player are remembered as they were at the start. The
    // reveal at the end happens only if all three still match, so a run begun for one sign-in does
    // not reveal another.
    const Ui::Ref<Screens::Opening::StartupSequence> opening = state_.openingView;
    const bool signInShown = signIn_.Exists();
    const void* owner = runtime_ ? runtime_->playerService.get() : nullptr;
    state_.preparingLoginTabs = true;
    // Also when the routine is abandoned: the root half built goes and the lobby is free again.
    struct Finish {
        PelloranApp& app;
        Ui::Ref<Ui::Node> building;
        // Runs when the coroutine frame is destroyed, at a normal end as well. After teardown it
        // returns before touching the node; at a normal end building is already empty and only the
        // flag is cleared again.
        ~Finish() {
            app.state_.preparingLoginTabs = false;
            if (app.tornDown_) return;
            if (Ui::Node* root = building.Get()) root->Destroy();
        }
    } finish{*this, {}};
    auto ownerNow = [this]() -> const void* { return runtime_ ? runtime_->playerService.get() : nullptr; };
    // Asked again after each suspension, because the screen, the player or the cache may have
    // changed in any frame between. It ends the whole series, not just the current tab.
    auto stopped = [&] {
        return !home || !IsScreen(screens_, home.Get()) || ownerNow() != owner || lobbyPages_.Epoch() != epoch ||
               state_.skipPreload;
    };
    auto clock = [this] { return engine_.MonotonicSeconds(); };
    const bool lowMemory = LobbyPreparationBudget::LowMemory(engine_.SystemMemoryMegabytes());
    if (!state_.skipPreload) Areas().Community().PrefetchFriends();
    for (const TabProgress& tab : LoginTabs) {
        if (stopped()) break;
        // With little memory only the collection and the social page are prepared ahead; the
        // others are left to be built when they are needed.
        if (lowMemory && tab.Page != LobbyPage::Collection && tab.Page != LobbyPage::Social) continue;
        if (ValidLobbyPage(tab.Page)) continue;
        if (Screens::Opening::StartupSequence* view = state_.openingView.Get()) view->Report(tab.Percent, tab.Caption);
        ShowSignInProgress(tab.Percent, tab.Caption);
        // Both counters are noted before the build, which spans several frames. If the save
        // generation goes from 7 to 8 meanwhile, the finished page shows old data and is destroyed
        // instead of cached, and the loop moves on to the next tab.
        const int64_t generation = runtime_->playerService->SaveGeneration();
        const int32_t storeRevision = state_.storePresentationRevision;
        Ui::Node& root = NewTabRoot(tab.Page);
        finish.building = &root;
        LobbyPageBuild build = BuildTabContents(tab.Page, root);
        bool failed = false;
        // At most one batch runs per frame. While the app is paused the loop only passes frames,
        // keeping the steps already done.
        while (!build.Done() && !stopped()) {
            if (!clock_.AppPaused()) {
                try {
                    // The collection takes a few milliseconds a frame; the others a step.
                    if (tab.Page == LobbyPage::Collection)
                        build.RunBatch(std::numeric_limits<int32_t>::max(),
                                       LobbyPreparationBudget::LoginCollectionSeconds, clock);
                    else
                        build.RunBatch(1, std::numeric_limits<double>::infinity(), clock);
                } catch (const std::exception& e) {
                    Platform::Log::Warning("Lobby tab preparation stopped: " + std::string(NameOf(tab.Page)) + " " +
                                           typeid(e).name());
                    // A co_await is not allowed inside a catch handler, so the handler only sets a
                    // flag. One failed tab ends the series, but the reveal below can still take
                    // place.
                    failed = true;
                }
            }
            if (failed) break;
            co_await Platform::NextFrame();
        }
        // Leaving here keeps finish.building set, so the unfinished root is destroyed right after
        // the loop.
        if (failed || !build.Done()) break;
        co_await Platform::NextFrame();
        if (stopped()) break;
        LobbyPageSlideTransition::HidePage(&root);
        // HidePage now keeps the page out of sight, so the alpha of 0 from NewTabRoot is lifted;
        // otherwise the page could still be transparent when it is shown.
        root.GetOrAddComponent<Ui::CanvasGroup>().SetAlpha(1);
        // Must be cleared before the page goes to the cache, or the Finish guard would later
        // destroy a node the cache still refers to.
        finish.building = nullptr;
        if (runtime_->playerService->SaveGeneration() != generation ||
            (tab.Page == LobbyPage::Store && state_.storePresentationRevision != storeRevision))
            root.Destroy();
        else
            lobbyPages_.Cache(tab.Page, root, LobbyFreshness());
    }
    if (Ui::Node* root = finish.building.Get()) root->Destroy();
    finish.building = nullptr;
    // Cleared by hand and not left to the guard, so that navigation is no longer held back by this
    // flag when the reveal and the mission intro run.
    state_.preparingLoginTabs = false;
    if (!tornDown_ && opening.Get() == state_.openingView.Get() && signInShown == signIn_.Exists() &&
        ownerNow() == owner)
        RevealDestination("即將進入Vexmoor…");
    // Separate from the reveal: a changed opening or sign-in state skips the reveal, but a home
    // that is still the screen gets its ready record and mission intro all the same.
    if (!tornDown_ && home && IsScreen(screens_, home.Get())) {
        if (!state_.startupFinished) engine_.StartRoutine(RecordLobbyReady(home), lobbyLife_);
        Areas().Missions().PresentMissionIntro();
    }
}

Platform::Routine PelloranApp::FinishCollection(Ui::Ref<Ui::Node> root, std::shared_ptr<LobbyPageBuild> steps) {
    co_await Platform::NextFrame();
    // The steps are compared as well as the root, so a routine left over from an earlier
    // preparation ends instead of working on a newer one.
    auto stillPrepared = [&] { return root && preparingCollection_.Is(root.Get()) && preparingSteps_ == steps; };
    auto clock = [this] { return engine_.MonotonicSeconds(); };
    while (!steps->Done()) {
        if (!stillPrepared()) co_return;
        // Worked out anew each round, because the player may open or leave the page while it is
        // being built; this decides both the waiting rule and the step budget for the frame.
        const bool onScreen = IsScreen(screens_, root.Get());
        const LobbyPageEntry* entry = lobbyPages_.Entry(LobbyPage::Collection);
        if (!onScreen && !(entry && entry->Root.Is(root.Get()))) {
            // Replaced or dropped from the cache while it was built: nothing will show it.
            lobbyPages_.Remove(LobbyPage::Collection);
            ForgetCollectionPreparation();
            root->Destroy();
            co_return;
        }
        if (LobbyPreparationBudget::Waits(onScreen, clock_.AppPaused(), engine_.UnscaledDeltaTime())) {
            co_await Platform::NextFrame();
            continue;
        }
        if (onScreen)
            steps->RunBatch(LobbyPreparationBudget::OnScreenSteps, LobbyPreparationBudget::OnScreenSeconds, clock);
        else
            steps->RunBatch(LobbyPreparationBudget::OffScreenSteps, LobbyPreparationBudget::OnScreenSeconds, clock);
        // The page takes taps once the grid's first screenful of cards exists.
        if (onScreen && root && FirstViewportReady(*root))
            root->GetOrAddComponent<Ui::CanvasGroup>().SetBlocksRaycasts(true);
        co_await Platform::NextFrame();
    }
    if (!IsScreen(screens_, root.Get())) co_await Platform::NextFrame();
    // AcquireLobbyPagePreview may have run the steps to their end and lent the page to a swipe.
    // Without this check the closing part below would hide the page while it slides in.
    if (!stillPrepared()) co_return;
    ApplyLobbyPageTypography(root.Get());
    ForgetCollectionPreparation();
    if (IsScreen(screens_, root.Get())) {
        // All steps are done, so taps are allowed even if the first-screenful test in the loop
        // never passed.
        root->GetOrAddComponent<Ui::CanvasGroup>().SetBlocksRaycasts(true);
    } else {
        LobbyPageSlideTransition::HidePage(root.Get());
        root->GetOrAddComponent<Ui::CanvasGroup>().SetAlpha(1);
    }
}

} // namespace Pelloran::Shell
