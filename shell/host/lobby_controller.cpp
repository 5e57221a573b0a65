// The lobby: its home and navigation, the cache that keeps slid pages, the neighbour lent to the page
// swipe and the collection built behind the home page.
#include "shell/host/lobby_controller.h"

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

#include "audio/service/game_audio_service.h"
#include "audio/service/game_music_context.h"
#include "core/online/session/community_profile_revision_tracker.h"
#include "core/overclock/overclock_catalog.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/road/battle_road_controller.h"
#include "screens/chart/star_chart_view.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "screens/collection/team_formation_screen_view.h"
#include "screens/commerce/store_screen_view.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/lobby/lobby_page_slide.h"
#include "screens/lobby/lobby_swipe_navigator.h"
#include "screens/opening/startup_sequence.h"
#include "shell/community/community_controller.h"
#include "shell/context/online_stack.h"
#include "shell/host/host_parts.h"
#include "shell/host/launch_clock.h"
#include "shell/host/lobby_entry.h"
#include "shell/host/match_entry.h"
#include "shell/host/settings_overlay.h"
#include "shell/host/sign_in_roads.h"
#include "shell/host/startup_performance.h"
#include "shell/store/store_controller.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Screens::Commerce::StoreScreenView;
using Screens::Lobby::LobbyPage;
using Screens::Lobby::LobbyPageSlideTransition;
using Screens::Lobby::LobbyRouteRegistry;
using Screens::Lobby::LobbySwipeNavigator;
using Screens::Opening::StartupSequence;

namespace {

// A collection page whose grid has its first screenful of cards (a page without a grid is ready).
bool FirstViewportReady(Ui::Node& root) {
    std::vector<Screens::Collection::OwnedUnitGridView*> grids;
    root.GetComponentsInChildren(grids, true);
    for (const Screens::Collection::OwnedUnitGridView* grid : grids)
        if (!grid->FirstViewportReady()) return false;
    return true;
}

// Looks the page up among the route registry's items; a page that is not listed there gets an
// empty title.
std::string_view TitleOf(LobbyPage page) {
    for (const auto& item : LobbyRouteRegistry::Items)
        if (item.Page == page) return item.Label;
    return {};
}

// The names serve the log line of a failed tab build. A value outside the enum falls through the
// switch to an empty name.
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

// One page to prepare, with the percentage and the caption the player sees while it is being
// built.
struct TabProgress {
    LobbyPage Page;
    int32_t Percent;
    std::string_view Caption;
};
// The store page's sections: the flash sale, the bundles with the account block, the diamonds and
// the gold exchange.
constexpr int StoreSectionSteps = 4;

// A frame's share of page building while the opening covers the screen.
constexpr double BehindOpeningSeconds = 0.012;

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

// The page cache is handed two functions: one gives the root name of a page, the other decides
// whether the session kept with a cached page is still the one in use.
LobbyController::LobbyController(IHostParts& host, const StoreController& store, const CommunityController& community)
    : host_(host), store_(store), community_(community),
      pages_([](LobbyPage page) { return ScreenModel::LobbyRootName(page); }, OwnsLobbySession) {}

void LobbyController::OnScreenBegun(Ui::Node& root, bool slide) {
    // Without a slide the cache went, and with it any collection built behind the screen and the
    // friends list warming up for it.
    if (!slide) {
        ForgetCollectionPreparation();
        host_.Areas().Community().CancelFriendsWarmup();
    }
    // A resumed collection that is still being built takes no taps yet. FinishCollection turns
    // raycasts on again once the first cards exist or the build is done.
    if (host_.State().resumedLobbyPage && preparingCollection_.Is(&root))
        root.GetOrAddComponent<Ui::CanvasGroup>().SetBlocksRaycasts(false);
}

// Gathers what the built pages depend on, so that keys stored with a cached page can be held
// against the keys of the moment. Without a runtime the owner and the generation keep their
// defaults, and without a signed-in session the session key does.
LobbyPageFreshness LobbyController::LobbyFreshness() const {
    LobbyPageFreshness keys;
    if (host_.Runtime() && host_.Runtime()->playerService) {
        keys.Owner = host_.Runtime()->playerService.get();
        keys.Generation = host_.Runtime()->playerService->SaveGeneration();
    }
    // The day is taken in UTC from the service clock, so a page cached at 23:59 UTC and asked for
    // at 00:01 meets a different key.
    keys.Day = Platform::Time::UtcDate(host_.ServiceClock()());
    keys.Language = UI::GameLanguage::Current();
    keys.StoreRevision = store_.State().storePresentationRevision;
    keys.BundleCount = static_cast<int32_t>(store_.State().verifiedBundles.size());
    keys.Pool = host_.Areas().Summons().SelectedPool();
    const CommunityLists& community = community_.Lists();
    // The list's address is the key. Holding the list itself beside it keeps that address from
    // being reused for another list as long as these keys exist.
    keys.Friends = community.cachedFriends.get();
    keys.FriendsHeld = community.cachedFriends;
    if (host_.Online())
        if (auto current = host_.Online()->RemoteSession().Current()) {
            // The snapshot is a local copy, so it moves to the heap and the key shares ownership
            // of it; the raw pointer in the key would otherwise dangle when this function returns.
            auto held = std::make_shared<const Core::Online::OnlineSessionSnapshot>(std::move(*current));
            keys.Session =
                LobbySessionKey{CommunityController::CanLoadFriends(*held), held->PlayerId, held.get(), held};
        }
    return keys;
}

// The key carries its session as an untyped pointer. LobbyFreshness fills it from an
// OnlineSessionSnapshot, and any other code that fills it has to use the same type, or these casts
// read the wrong object.
bool LobbyController::OwnsLobbySession(const LobbySessionKey& cached, const LobbySessionKey& now) {
    using Core::Online::OnlineSessionSnapshot;
    return Core::Online::CommunityProfileRevisionTracker::OwnsSession(
        static_cast<const OnlineSessionSnapshot*>(cached.Session),
        static_cast<const OnlineSessionSnapshot*>(now.Session));
}

// Barred while the login tabs are built, a match start holds the lock, a summon pull runs, an
// overlay is open or a battle has its match. NavigateLobbyPage tests just the first two itself, so
// a caller that must respect the others has to ask here first.
bool LobbyController::LobbyNavigationAllowed() const {
    return !host_.State().preparingLoginTabs && !host_.State().lobbyMatchNavigationLocked &&
           !host_.Areas().Summons().PullInProgress() && !host_.Screens().OverlayOpen() &&
           host_.State().battle.match == nullptr;
}

// Null means that there is nothing to reuse, and the callers then build the page. The keys are
// gathered anew on each call, so an answer holds for the moment only and is asked for again after
// a wait.
Ui::Node* LobbyController::ValidLobbyPage(LobbyPage page) {
    return pages_.Valid(page, LobbyFreshness(), host_.Screens().Screen());
}

void LobbyController::ReleaseLobbyCache() {
    host_.Areas().Community().CancelFriendsWarmup();
    pages_.Release(host_.Screens().Screen());
    // A collection that is already the screen goes on being built after the cache is released. A
    // hidden one is forgotten here, and its FinishCollection ends at its next check.
    if (!IsScreen(host_.Screens(), preparingCollection_.Get())) ForgetCollectionPreparation();
}

// Drops the preparation even when the collection is the screen, which ReleaseLobbyCache alone
// would let go on building.
void LobbyController::ForgetPlayer() {
    ForgetCollectionPreparation();
    ReleaseLobbyCache();
}

// Clears the record and leaves the node alone. A FinishCollection still in flight compares its own
// root and steps with these two fields, finds that they differ and stops by itself.
void LobbyController::ForgetCollectionPreparation() {
    preparingCollection_ = nullptr;
    preparingSteps_.reset();
}

void LobbyController::BuildPageFrame(LobbyPage page, Ui::Node& root) {
    // The hero hub is the collection page whole: it keeps its own room for the bars.
    if (page == LobbyPage::Collection) {
        host_.Areas().Formation().BuildFormationHub(root, "units");
        return;
    }
    // The next two areas also build straight into the bare root. What falls through gets the plain
    // frame with a header and a card.
    if (page == LobbyPage::Gacha) {
        host_.Areas().Summons().BuildGachaContent(root);
        return;
    }
    if (page == LobbyPage::Modules) {
        host_.Areas().Modules().BuildOwnedModuleContent(root);
        return;
    }
    // Between the top bar and the bottom navigation.
    Ui::Node& frame = UI::UiFactory::Rect("PageFrame", root, {0, 0.11f}, {1, 0.9f});
    host_.Screens().AddHeader(TitleOf(page), false, {}, "Back", "‹", &frame);
    UI::OrluneUi::Card("PageBody", frame, {0.015f, 0.02f}, {0.985f, 0.87f}, UI::OrluneUi::Border(),
                       UI::OrluneUi::Navy());
}

// Four pages have an area that opens its own screen. Of the pages NavigateLobbyPage sends here,
// the collection is the one that reaches the end.
void LobbyController::ShowLobbyPage(LobbyPage page) {
    if (page == LobbyPage::Store) {
        host_.Areas().Store().ShowStore();
        return;
    }
    if (page == LobbyPage::Gacha) {
        host_.Areas().Summons().ShowGacha();
        return;
    }
    if (page == LobbyPage::Modules) {
        host_.Areas().Modules().ShowOwnedModules();
        return;
    }
    if (page == LobbyPage::Social) {
        host_.Areas().Community().ShowSocialLanding();
        return;
    }
    Ui::Node& root = host_.BeginScreen(ScreenModel::LobbyRootName(page));
    // A page resumed from the cache already has its contents; building into it again would double
    // them. The flag is read after BeginScreen because that call settles whether a page is
    // resumed.
    if (!host_.State().resumedLobbyPage) BuildPageFrame(page, root);
    host_.ConfigureLobbyPage(page);
}

// Makes an empty root that can be filled over several frames without being seen or touched: alpha
// 0, no raycasts, no interaction and a swipe navigator that is switched off. Whoever shows the
// page later has to undo each of these.
Ui::Node& LobbyController::NewTabRoot(LobbyPage page) {
    Ui::Node* canvas = host_.Canvas();
    if (!canvas) throw Platform::InvalidOperationError("A lobby page needs the canvas.");
    Ui::Image& panel =
        UI::UiFactory::Panel(std::string(ScreenModel::LobbyRootName(page)), *canvas, {0, 0, 0, 0}, {0, 0}, {1, 1});
    panel.SetRaycastTarget(false);
    Ui::Node& root = panel.GetNode();
    if (page == LobbyPage::Collection || page == LobbyPage::Gacha) LobbyPageSlideTransition::PrepareSurface(&root);
    auto& group = root.AddComponent<Ui::CanvasGroup>();
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    root.AddComponent<UI::SafeAreaFitter>();
    root.AddComponent<LobbySwipeNavigator>().SetEnabled(false);
    return root;
}

// Queues the building of a page without running any of it. The building steps hold the root
// through a Ref and test it when they run, so a root destroyed between two frames turns them into
// no-ops instead of writes to a dead node. Typography is the last step, when the nodes it works on
// exist. A page without a lobby root name is refused before anything is queued.
LobbyPageBuild LobbyController::BuildTabContents(LobbyPage page, Ui::Node& root) {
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
        // The optional is shared between the steps and filled when this one runs. If the root is
        // gone by then it stays empty, which the section steps test before they use it.
        steps.emplace_back([this, target, sections] {
            if (Ui::Node* r = target.Get())
                sections->emplace(StoreScreenView::BuildSections(host_.Areas().Store().CreateStoreContent(*r),
                                                                 host_.Areas().Store().BuildStoreContext()));
        });
        // One section a step; the last step builds whatever remains.
        for (int i = 0; i < StoreSectionSteps; ++i)
            steps.emplace_back([target, sections, last = i + 1 == StoreSectionSteps] {
                // With four steps, the first three each advance the builder once, because a false
                // last ends the loop after one call. The fourth goes on until MoveNext answers
                // false, so a store with six sections is finished as well.
                if (!target || !*sections) return;
                while ((*sections)->MoveNext() && last) {}
            });
    } else if (page == LobbyPage::Collection) {
        // The hub with its units tab, then the formation screen a part at a time.
        auto formation = std::make_shared<std::optional<Screens::Collection::TeamFormationBuildSteps>>();
        steps.emplace_back([this, target, formation] {
            if (Ui::Node* r = target.Get()) *formation = host_.Areas().Formation().BuildFormationHub(*r, "units", true);
        });
        // The collection returns its own build, since the repeating step has to stand between the
        // hub and the typography, and the list shared by the other pages holds single steps only.
        LobbyPageBuild build(std::move(steps));
        // Repeats until MoveNext answers false. A lost root, or a hub that gave no formation
        // steps, ends it at the first call.
        build.AddRepeating([target, formation] { return target && *formation && (*formation)->MoveNext(); });
        build.Add([target] { ApplyLobbyPageTypography(target.Get()); });
        return build;
    } else if (page == LobbyPage::Gacha) {
        // The selected pool first, then each of the others, hidden, a step at a time.
        auto pools = std::make_shared<ISummonArea::PoolViews>();
        steps.emplace_back([this, target, pools] {
            if (Ui::Node* r = target.Get()) *pools = host_.Areas().Summons().BuildGachaContent(*r);
        });
        for (int32_t index = 0; index < 3; ++index)
            steps.emplace_back([this, target, pools, index] {
                // The selection is read when the step runs, not when it is queued. With pool 1
                // selected, the steps for 0 and 2 fetch their views and hide them, while the step
                // for 1 leaves the visible one alone.
                if (!target || !*pools || index == host_.Areas().Summons().SelectedPool()) return;
                if (Ui::Node* view = (*pools)(index)) view->SetActive(false);
            });
    } else if (page == LobbyPage::Social) {
        steps.emplace_back([this, target] {
            if (Ui::Node* r = target.Get()) host_.Areas().Community().BuildFriendsContent(*r);
        });
    } else {
        // Pages without a division of their own, such as the modules, are built in a single step.
        steps.emplace_back([this, page, target] {
            if (Ui::Node* r = target.Get()) BuildPageFrame(page, *r);
        });
    }
    steps.emplace_back([target] { ApplyLobbyPageTypography(target.Get()); });
    return LobbyPageBuild(std::move(steps));
}

// Builds a whole page within one call, for a swipe that needs it in this very frame. The frame
// bears the full cost, which the preparing routines avoid by working ahead.
Ui::Node& LobbyController::BuildMissingTab(LobbyPage page) {
    Ui::Node& root = NewTabRoot(page);
    try {
        BuildTabContents(page, root).RunAll();
    } catch (...) {
        // The half-built root already hangs on the canvas and is not cached yet, so no one else
        // would remove it. It goes at once and the error travels on to the caller.
        root.DestroyImmediate();
        throw;
    }
    pages_.Cache(page, root, LobbyFreshness());
    return root;
}

// Lends the neighbouring page to a swipe: a cached root is reused, a missing one built, and the
// result is placed at rest, visible but without input. Answers null without a canvas or a screen.
// ReleaseLobbyPagePreview takes the page back.
Ui::Node* LobbyController::AcquireLobbyPagePreview(LobbyPage page) {
    Ui::Node* screen = host_.Screens().Screen();
    if (!host_.Canvas() || !screen) return nullptr;
    Ui::Node* root = ValidLobbyPage(page);
    if (!root) root = &BuildMissingTab(page);
    // The cached collection may still be under construction. Its remaining steps run now, so that
    // no gaps are dragged into view, and clearing the record makes the waiting FinishCollection
    // leave the page alone.
    if (root == preparingCollection_.Get()) {
        if (preparingSteps_) preparingSteps_->RunAll();
        ForgetCollectionPreparation();
        ApplyLobbyPageTypography(root);
    }
    pages_.SetPreview(root);
    // A slide still under way would go on moving the page, so it is brought to its end before the
    // position is set below.
    if (auto* slide = root->GetComponent<LobbyPageSlideTransition>()) slide->CompleteImmediately();
    // Just beneath the page it slides in beside.
    if (root->Parent() == screen->Parent() && root->SiblingIndex() > screen->SiblingIndex())
        root->SetSiblingIndex(screen->SiblingIndex());
    // The page under the finger keeps the input while this one is only seen beside it. Its own
    // navigator stays off so that two of them do not answer the same drag.
    auto& group = root->GetOrAddComponent<Ui::CanvasGroup>();
    group.SetAlpha(1);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    if (auto* swipe = root->GetComponent<LobbySwipeNavigator>()) swipe->SetEnabled(false);
    LobbyPageSlideTransition::ShowPage(root, false);
    root->Transform().SetAnchoredPosition({0, 0});
    return root;
}

void LobbyController::ReleaseLobbyPagePreview(Ui::Node* root) {
    // A root that is not the one now lent is ignored, so a late release cannot hide a page that
    // was lent since.
    if (!root || pages_.Preview() != root) return;
    pages_.SetPreview(nullptr);
    LobbyPageSlideTransition::HidePage(root);
}

void LobbyController::StartCollectionPreparation(Ui::Node& root, std::shared_ptr<LobbyPageBuild> steps) {
    preparingCollection_ = &root;
    // Copied here and moved only into the routine below, so that the field and the routine hold
    // the same build. FinishCollection compares the two to tell whether it is still the current
    // one.
    preparingSteps_ = steps;
    root.GetOrAddComponent<Ui::CanvasGroup>().SetBlocksRaycasts(false);
    host_.EngineOf()->StartRoutine(FinishCollection(&root, std::move(steps)), life_);
}

// Builds the collection ahead of the first visit while the player is on the home. The epoch is the
// cache's value when the home was shown. With skipPreload set or on a device low on memory nothing
// is prepared, and the page is built when it is needed.
Platform::Routine LobbyController::PrepareCollectionFromHome(Ui::Ref<Ui::Node> home, int32_t epoch) {
    if (host_.State().skipPreload || LobbyPreparationBudget::LowMemory(host_.EngineOf()->SystemMemoryMegabytes()))
        co_return;
    // Leaves the fresh home three frames to itself before any building competes for their time.
    for (int i = 0; i < 3; ++i) co_await Platform::NextFrame();
    // Holds while the home is still the screen and the cache is in the epoch the routine started
    // with. It is asked on every turn of the wait, as both can change between frames.
    auto current = [&] { return home && IsScreen(host_.Screens(), home.Get()) && pages_.Epoch() == epoch; };
    // Nothing is built while the home is busy: paused, locked for a match, under a mission or moving.
    while (current() &&
           (host_.AppPaused() || host_.State().lobbyMatchNavigationLocked || host_.Screens().MissionOverlayOpen() ||
            std::fabs(home->Transform().AnchoredPosition().x) > 0.5f))
        co_await Platform::NextFrame();
    // The wait may have been long enough for another path, such as a swipe, to build the page, so
    // the cache is asked once more.
    if (!current() || ValidLobbyPage(LobbyPage::Collection)) co_return;
    Ui::Node& root = NewTabRoot(LobbyPage::Collection);
    auto steps = std::make_shared<LobbyPageBuild>(BuildTabContents(LobbyPage::Collection, root));
    // Cached before a single step has run, so that a visit or a swipe finds this root and
    // continues it instead of building a second one. FinishCollection also takes the cache entry
    // as the sign that a hidden root is still wanted.
    pages_.Cache(LobbyPage::Collection, root, LobbyFreshness());
    StartCollectionPreparation(root, std::move(steps));
}

// Builds the login pages one after another behind the opening or the sign-in layer, then has the
// host reveal the lobby. A failure or a change of player, screen or epoch ends the loop but not
// the routine: the code after it still frees the lobby, so a page that failed costs a later build
// and not the entry.
Platform::Routine LobbyController::PrepareLoginTabs(Ui::Ref<Ui::Node> home, int32_t epoch) {
    const Ui::Ref<Screens::Opening::StartupSequence> opening = host_.State().openingView;
    const bool signInShown = host_.SignInLayerShown();
    // The service's address stands for the signed-in player. It is compared and never
    // dereferenced, so it may outlive the service.
    const void* owner = host_.Runtime() ? host_.Runtime()->playerService.get() : nullptr;
    host_.State().preparingLoginTabs = true;
    // Also when the routine is abandoned: the root half built goes and the lobby is free again.
    struct Finish {
        IHostParts& app;
        Ui::Ref<Ui::Node> building;
        ~Finish() {
            app.State().preparingLoginTabs = false;
            // Once the host is torn down the node is left alone and the flag is all that is reset.
            if (app.TornDown()) return;
            if (Ui::Node* root = building.Get()) root->Destroy();
        }
    } finish{host_, {}};
    auto ownerNow = [this]() -> const void* {
        return host_.Runtime() ? host_.Runtime()->playerService.get() : nullptr;
    };
    // Asked again after the waits, because the player, the screen and the cache can all change
    // while the routine is suspended. With skipPreload set it holds from the start, so no page is
    // built and the routine goes straight to the reveal.
    auto stopped = [&] {
        return !home || !IsScreen(host_.Screens(), home.Get()) || ownerNow() != owner || pages_.Epoch() != epoch ||
               host_.State().skipPreload;
    };
    auto clock = [this] { return host_.EngineOf()->MonotonicSeconds(); };
    const bool lowMemory = LobbyPreparationBudget::LowMemory(host_.EngineOf()->SystemMemoryMegabytes());
    // The friends are requested before any page is built, so that the list can arrive during the
    // earlier tabs; the social page comes last.
    if (!host_.State().skipPreload) host_.Areas().Community().PrefetchFriends();
    // The opening is looked up on each call, as it can end in the middle of the preparation; the
    // work then drops to the smaller on-screen share.
    auto covered = [this] {
        const auto* view = host_.State().openingView.Get();
        return view && view->Covering();
    };
    // Behind the opening's opaque panel nothing of a page shows, so the pages share each frame's time:
    // a page done early leaves the rest of its frame to the next, and every frame drawn meanwhile is
    // one the opening did not need.
    double frameBegan = clock();
    for (const TabProgress& tab : LoginTabs) {
        if (stopped()) break;
        // With little memory just the collection and the social page are built ahead; the gacha,
        // the modules and the store wait for a visit.
        if (lowMemory && tab.Page != LobbyPage::Collection && tab.Page != LobbyPage::Social) continue;
        if (ValidLobbyPage(tab.Page)) continue;
        // The pages share 12 ms a frame. One that is done after 5 ms leaves 7 for the next in the
        // same frame; when the 12 are used up, the loop waits a frame, restarts the count and
        // checks that it may go on.
        if (covered() && clock() - frameBegan >= BehindOpeningSeconds) {
            co_await Platform::NextFrame();
            frameBegan = clock();
            if (stopped()) break;
        }
        if (Screens::Opening::StartupSequence* view = host_.State().openingView.Get())
            view->Report(tab.Percent, tab.Caption);
        host_.ShowSignInProgress(tab.Percent, tab.Caption);
        // Noted before the build, which can span many frames, and compared after it, to tell
        // whether the save or the store moved on meanwhile.
        const int64_t generation = host_.Runtime()->playerService->SaveGeneration();
        const int32_t storeRevision = store_.State().storePresentationRevision;
        Ui::Node& root = NewTabRoot(tab.Page);
        // From here the guard owns the root. It lets go once the page is complete and hidden.
        finish.building = &root;
        LobbyPageBuild build = BuildTabContents(tab.Page, root);
        bool failed = false;
        while (!build.Done() && !stopped()) {
            // While the app is paused the steps stand still and the loop only passes frames, still
            // watching for a reason to stop.
            if (!host_.AppPaused()) {
                // Behind the opening a batch gets what is left of the frame: a build that starts 4
                // ms in has 8 ms. The largest integer lifts the limit on steps and infinity the
                // one on time, so each call is bound by the other limit alone.
                try {
                    // On screen the collection takes a few milliseconds a frame; the others a step.
                    if (covered())
                        build.RunBatch(std::numeric_limits<int32_t>::max(),
                                       BehindOpeningSeconds - (clock() - frameBegan), clock);
                    else if (tab.Page == LobbyPage::Collection)
                        build.RunBatch(std::numeric_limits<int32_t>::max(),
                                       LobbyPreparationBudget::LoginCollectionSeconds, clock);
                    else
                        build.RunBatch(1, std::numeric_limits<double>::infinity(), clock);
                } catch (const std::exception& e) {
                    Platform::Log::Warning("Lobby tab preparation stopped: " + std::string(NameOf(tab.Page)) + " " +
                                           typeid(e).name());
                    // Noted instead of rethrown, since the code after the loop still has to remove
                    // the root, free the lobby and reveal it.
                    failed = true;
                }
            }
            // Behind the opening a finished page leaves without waiting for a frame, which gives
            // the next tab the rest of this one.
            if (failed || (build.Done() && covered())) break;
            co_await Platform::NextFrame();
            frameBegan = clock();
        }
        // An unfinished build here means a failure or a stop. The later tabs are given up with it,
        // and the root is removed below the loop.
        if (failed || !build.Done()) break;
        if (covered()) {
            // Laid out now, as the next frame's canvas update would have, before it is put aside.
            root.GetScene().UpdateCanvas();
        } else {
            // Without the cover the page passes through a real frame, and with it a canvas update,
            // before it is put aside.
            co_await Platform::NextFrame();
            frameBegan = clock();
        }
        if (stopped()) break;
        // Until now alpha 0 kept the page out of sight; from here HidePage does. Hiding comes
        // first, so that the page is not seen when its alpha returns to 1 for the later visit.
        LobbyPageSlideTransition::HidePage(&root);
        root.GetOrAddComponent<Ui::CanvasGroup>().SetAlpha(1);
        // The guard lets go before the page is cached, as it would otherwise destroy a page the
        // cache still refers to.
        finish.building = nullptr;
        // Caching takes the keys of this moment, so contents from an older save would pass for
        // current ones. If the generation was 7 at the start and is 8 now, the page is destroyed
        // and built again on a visit. The store page is held to its own revision too.
        if (host_.Runtime()->playerService->SaveGeneration() != generation ||
            (tab.Page == LobbyPage::Store && store_.State().storePresentationRevision != storeRevision))
            root.Destroy();
        else
            pages_.Cache(tab.Page, root, LobbyFreshness());
    }
    // A root is left here when the loop broke off in the middle of a build. Clearing the reference
    // afterwards leaves the guard nothing to do.
    if (Ui::Node* root = finish.building.Get()) root->Destroy();
    finish.building = nullptr;
    // Cleared before the reveal, so that the lobby already accepts navigation when it comes into
    // view.
    host_.State().preparingLoginTabs = false;
    // Reveals only when the opening, the sign-in layer and the player are those the routine
    // started with. If one of them changed, what is on screen belongs to a later entry.
    if (!host_.TornDown() && opening.Get() == host_.State().openingView.Get() &&
        signInShown == host_.SignInLayerShown() && ownerNow() == owner)
        host_.RevealDestination("即將進入Vexmoor…");
    // Runs after a broken-off preparation as well, provided that the home is still the screen.
    if (!host_.TornDown() && home && IsScreen(host_.Screens(), home.Get())) {
        if (!host_.State().startupFinished) host_.EngineOf()->StartRoutine(RecordLobbyReady(home), life_);
        host_.Areas().Missions().PresentMissionIntro();
    }
}

// Runs the collection's steps in small batches, whether the page waits hidden or has become the
// screen, then opens it to input or puts it away. It ends without touching the page when another
// build or a swipe has taken over the record.
Platform::Routine LobbyController::FinishCollection(Ui::Ref<Ui::Node> root, std::shared_ptr<LobbyPageBuild> steps) {
    co_await Platform::NextFrame();
    auto stillPrepared = [&] { return root && preparingCollection_.Is(root.Get()) && preparingSteps_ == steps; };
    auto clock = [this] { return host_.EngineOf()->MonotonicSeconds(); };
    while (!steps->Done()) {
        if (!stillPrepared()) co_return;
        // Read anew each frame, because a visit can turn the hidden page into the screen in the
        // middle of its build.
        const bool onScreen = IsScreen(host_.Screens(), root.Get());
        const LobbyPageEntry* entry = pages_.Entry(LobbyPage::Collection);
        if (!onScreen && !(entry && entry->Root.Is(root.Get()))) {
            // Replaced or dropped from the cache while it was built: nothing will show it.
            pages_.Remove(LobbyPage::Collection);
            ForgetCollectionPreparation();
            root->Destroy();
            co_return;
        }
        // The decision rests on whether the page shows, on the pause and on how long the last
        // frame took. Waiting leaves the steps as they are for the next frame.
        if (LobbyPreparationBudget::Waits(onScreen, host_.AppPaused(), host_.EngineOf()->UnscaledDeltaTime())) {
            co_await Platform::NextFrame();
            continue;
        }
        // The number of steps depends on whether the page shows; the time limit is the same in
        // both cases.
        if (onScreen)
            steps->RunBatch(LobbyPreparationBudget::OnScreenSteps, LobbyPreparationBudget::OnScreenSeconds, clock);
        else
            steps->RunBatch(LobbyPreparationBudget::OffScreenSteps, LobbyPreparationBudget::OnScreenSeconds, clock);
        // The page takes taps once the grid's first screenful of cards exists.
        if (onScreen && root && FirstViewportReady(*root))
            root->GetOrAddComponent<Ui::CanvasGroup>().SetBlocksRaycasts(true);
        co_await Platform::NextFrame();
    }
    if (!IsScreen(host_.Screens(), root.Get())) co_await Platform::NextFrame();
    // The extra frame for a hidden page may have changed who owns the build, so this is checked
    // once more before the page is touched.
    if (!stillPrepared()) co_return;
    ApplyLobbyPageTypography(root.Get());
    // With the record cleared, OnScreenBegun no longer blocks taps when this page is resumed.
    ForgetCollectionPreparation();
    if (IsScreen(host_.Screens(), root.Get())) {
        root->GetOrAddComponent<Ui::CanvasGroup>().SetBlocksRaycasts(true);
    } else {
        // Finished out of sight: the page is put away first and then loses the alpha 0 it had from
        // NewTabRoot, ready for a visit.
        LobbyPageSlideTransition::HidePage(root.Get());
        root->GetOrAddComponent<Ui::CanvasGroup>().SetAlpha(1);
    }
}

// Decides where an entry to the lobby leads. A match check, the commander setup or a module
// recovery takes over the screen and returns early; otherwise the home opens and the building of
// the other pages is started. Without a runtime it only resets the two start-up fields.
void LobbyController::ShowLobby() {
    host_.State().startupAuth = -1;
    host_.State().startupProfile = -1;
    if (!host_.Runtime()) return;
    const Core::Profile::PlayerProfile& profile = host_.Runtime()->playerService->Profile();
    LobbyEntryState entry;
    entry.CheckHostedMatchAfterLogin = host_.State().checkHostedMatchAfterLogin;
    entry.RemoteServerSession = host_.Online() && host_.Online()->Current().Transport == SessionTransport::RemoteServer;
    entry.MissionIntroPresentedThisSession = host_.Areas().Missions().MissionIntroPresentedThisSession();
    entry.NewPlayerMissionIntroduced = profile.NewPlayerMissionIntroduced;
    entry.CommanderLanguageSupported = UI::GameLanguage::Supports(profile.CommanderLanguage);
    // A stored record is read only when the present session owns the module session. Otherwise it
    // counts as absent and cannot steer the entry.
    const std::optional<Core::Overclock::PendingOverclockOperation> pendingModule =
        host_.Areas().Modules().OwnsModuleSession(host_.Areas().Modules().CurrentModuleSession())
            ? host_.Areas().Modules().ReadPendingModule(profile.PlayerId)
            : std::nullopt;
    entry.PendingModuleOfThisSession = pendingModule.has_value();
    switch (LobbyEntry::Decide(entry)) {
    case LobbyEntryRoute::LoginMatchCheck:
        // This route stops at a waiting screen; the home is not built in this call.
        host_.ShowSignInProgress(86, "正在確認戰局狀態…");
        if (StartupSequence* opening = host_.State().openingView.Get()) opening->Report(91, "正在確認戰局狀態…");
        host_.BeginScreen("LoginMatchCheck");
        return;
    case LobbyEntryRoute::CommanderSetup:
        // Offline the local profile's player goes straight to the lobby; a server's new player names
        // the commander first.
        if (entry.RemoteServerSession) {
            host_.RevealDestination("指揮官設定已就緒");
            host_.SignIn().ShowCommanderSetup();
            return;
        }
        break; // offline, or in a host without the sign-in screens, the lobby opens at once
    case LobbyEntryRoute::ModuleRecovery:
        // The record is offered again on its own pool's page instead of the lobby home.
        host_.Areas().Summons().SelectPool(
            pendingModule->PoolId == Core::Overclock::OverclockCatalog::AmplifierPool ? 2 : 1);
        host_.RevealDestination("正在準備抽獎…");
        host_.Areas().Summons().ShowGacha();
        // The pool is selected and its page opened before the recovery is shown on it: index 2 for
        // the amplifier pool, 1 for any other. The dereference relies on Decide choosing this
        // route only when a pending record was reported to it.
        host_.Areas().Modules().ShowModuleRecovery(*pendingModule);
        return;
    case LobbyEntryRoute::Home: break;
    }
    if (host_.Runtime()->growthJourney) host_.Runtime()->growthJourney->Visit();
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    // With a screen up and no slide asked for, the change is immediate, and a start position left
    // by a swipe is dropped. NavigateLobbyPage sets the direction to 1 or -1 beforehand, so its
    // calls keep their slide.
    if (host_.Screens().Screen() && host_.State().pendingLobbySlideDirection == 0) {
        host_.State().immediateLobbyNavigation = true;
        host_.State().pendingLobbyIncomingStartX.reset();
    }
    if (!host_.State().startupFinished) {
        StartupPerformance::State(StartupPhase::LobbyTransition);
        host_.ShowSignInProgress(94, "正在準備星際大廳…");
        if (StartupSequence* opening = host_.State().openingView.Get()) opening->Report(96, "正在準備星際大廳…");
    }
    Ui::Node& root = host_.BeginScreen("LobbyScreen");
    host_.Areas().Community().FlushCommunityResults(host_.Online() ? host_.Online()->RemoteSession().Current()
                                                                   : std::nullopt);
    // A home taken from the cache is not built again; the page configuration below is needed
    // either way.
    const bool resumed = host_.State().resumedLobbyPage;
    if (!resumed) Screens::Lobby::LobbyHomeView::Build(root, HomeContext());
    host_.ConfigureLobbyPage(LobbyPage::Battle);
    if (host_.Areas().Modules().TakeSetAsideModuleNotice())
        host_.Screens().ShowMessage("補給紀錄已另存",
                                    "先前一筆模組操作無法完成結算，紀錄已另存供客服查詢，不會重複扣款。", nullptr);
    if (host_.State().openingView || host_.SignInLayerShown()) {
        // The other pages are built behind the opening, which that preparation then ends.
        host_.EngineOf()->StartRoutine(PrepareLoginTabs(&root, pages_.Epoch()), life_);
        return;
    }
    // Without an opening only the collection is prepared ahead, at the home's leisure. On the path
    // above, PrepareLoginTabs takes care of the readiness record and the mission intro itself.
    if (!host_.State().startupFinished) host_.EngineOf()->StartRoutine(RecordLobbyReady(&root));
    host_.Areas().Missions().PresentMissionIntro();
    if (!host_.State().skipPreload && !ValidLobbyPage(LobbyPage::Collection))
        host_.EngineOf()->StartRoutine(PrepareCollectionFromHome(&root, pages_.Epoch()), life_);
}

void LobbyController::NavigateLobbyPage(LobbyPage page) {
    if (host_.State().lobbyMatchNavigationLocked || host_.State().preparingLoginTabs) return;
    // The page already in view is not opened again; without a screen even the active page has to
    // be.
    if (page == host_.State().activeLobbyPage && host_.Screens().Screen()) return;
    host_.State().immediateLobbyNavigation = false;
    // The slide follows the order of the registry: from index 2 to 4 gives 1, from 2 to 0 gives
    // -1. It has to be set before the page is shown, as ShowLobby takes 0 to mean that no slide
    // was asked for.
    host_.State().pendingLobbySlideDirection =
        Screens::Lobby::LobbyRouteRegistry::IndexOf(page) >
                Screens::Lobby::LobbyRouteRegistry::IndexOf(host_.State().activeLobbyPage)
            ? 1
            : -1;
    // Events leads to the home just as Battle does, and Team opens the formation area's own
    // screen.
    switch (page) {
    case LobbyPage::Battle:
    case LobbyPage::Events: ShowLobby(); break;
    case LobbyPage::Store:
    case LobbyPage::Collection:
    case LobbyPage::Social:
    case LobbyPage::Gacha:
    case LobbyPage::Modules: ShowLobbyPage(page); break;
    case LobbyPage::Team: host_.Areas().Formation().ShowTeamUpgrade(); break;
    }
}

void LobbyController::NavigateLobbyPageFromSwipe(LobbyPage page, float incomingStartX) {
    // Tested before the start position is stored, so that a swipe refused by the match lock leaves
    // none behind for the next navigation.
    if (host_.State().lobbyMatchNavigationLocked) return;
    host_.State().pendingLobbyIncomingStartX = incomingStartX;
    NavigateLobbyPage(page);
}

// Marks the start-up as finished once the opening's panel has left the canvas with the page still
// on screen. If the page is left earlier the mark is not set, and the next entry to the lobby
// starts this routine again.
Platform::Routine LobbyController::RecordLobbyReady(Ui::Ref<Ui::Node> page) {
    co_await Platform::NextFrame();
    auto openingShown = [this] {
        Ui::Node* canvas = host_.Canvas();
        return canvas && canvas->FindChild(StartupSequence::PanelName) != nullptr;
    };
    while (page && host_.Screens().Screen() == page.Get() && openingShown()) co_await Platform::NextFrame();
    // The finished flag is tested again after the waits, so that a second run of this routine does
    // not log the line twice.
    if (!page || host_.Screens().Screen() != page.Get() || host_.State().startupFinished) co_return;
    host_.State().startupFinished = true;
    StartupPerformance::State(StartupPhase::LobbyReady);
    Platform::Log::Info(std::string(LobbyReadyLine) + std::to_string(host_.EngineOf()->RealtimeSinceStartupAsDouble()) +
                        " s");
    StartupPerformance::State(StartupPhase::DeferredLoading);
    // Up to 60 frames, about a second at 60 frames a second, count as deferred loading. Leaving
    // the page cuts this short, and the completed phase is recorded either way.
    for (int frames = 0; frames < 60 && page && host_.Screens().Screen() == page.Get(); ++frames)
        co_await Platform::NextFrame();
    StartupPerformance::State(StartupPhase::Completed);
}

// Packs the data and the actions for the home view. The actions capture this controller, so the
// view must not call them after it is gone, and they look up their area when tapped. The counts
// and the claimable mark are read now and stay as they are until a new context is made.
Screens::Lobby::LobbyHomeContext LobbyController::HomeContext() {
    Screens::Lobby::LobbyHomeContext context;
    context.Profile = host_.Runtime() ? &host_.Runtime()->playerService->Profile() : nullptr;
    context.StartChallenge = [this] { host_.Areas().Growth().ShowChallengeLanding(); };
    context.OpenGrowthJourney = [this] { host_.Areas().Growth().ShowGrowthJourney(); };
    context.StartVersus = [this] { host_.RoadHost().RequestMatchStart(Core::Records::MatchMode::Versus); };
    context.StartCoop = [this] { host_.RoadHost().RequestMatchStart(Core::Records::MatchMode::Coop); };
    context.ShowLeague = [this] { host_.Entry().ShowSkyCup(); };
    context.OpenDraftPractice = [this] {
        if (!host_.State().lobbyMatchNavigationLocked) host_.Entry().ShowDraftTraining(false);
    };
    context.FindUnit = [this](std::string_view id) -> const Core::Units::UnitDefinition* {
        // An unknown id gives null, which the view has to expect.
        const auto it = host_.Definitions().unitsById.find(id);
        return it == host_.Definitions().unitsById.end() ? nullptr : it->second.get();
    };
    context.CanNavigate = [this] { return !host_.State().lobbyMatchNavigationLocked; };
    context.OpenAncientChest = [this] { host_.Areas().Missions().ShowAncientChest(); };
    context.OpenMonthlyAgreement = [this] { host_.Areas().Store().ShowMonthlyAgreement(); };
    context.OpenChart = [this] { host_.Areas().Chart().OpenStarChart(); };
    context.BuildChartEntry = [this](Ui::Node& safe) {
        Screens::Chart::StarChartView::Entry(safe, [this] { host_.Areas().Chart().OpenStarChart(); });
    };
    context.OpenBattlePass = [this] { host_.Areas().Pass().ShowBattlePass(); };
    // ShowLobby is handed over as the step to take after the claim.
    context.ClaimHomePass = [this] { host_.Areas().Pass().ClaimPassRewards([this] { ShowLobby(); }); };
    context.StampNewClaim = [this](int32_t level, bool premium) {
        return host_.Areas().Pass().IsFreshPassSeal(level, premium);
    };
    context.OpenTrophyRoad = [this] { host_.Areas().Pass().ShowTrophyRoad(); };
    context.OpenDailyMissions = [this] { host_.Areas().Missions().ShowDailyMissions(); };
    context.OpenNewPlayerMissions = [this] { host_.Areas().Missions().ShowNewPlayerMissions(); };
    context.OpenEvents = [this] { host_.Areas().Events().ShowEvents(); };
    context.OpenTimedMissions = [this] { host_.Areas().Events().ShowTimedMissions(); };
    context.OpenCosmetics = [this] { host_.Areas().Wardrobe().ShowCosmetics(); };
    context.ResolveVisual = [this](const Core::Units::UnitDefinition& unit) {
        return host_.Road().ResolveUnitVisual(&unit);
    };
    context.OpenTeam = [this] { host_.Areas().Formation().ShowTeamUpgrade(); };
    // Goes through NavigateLobbyPage and so keeps its locks and its slide, whereas the store and
    // team entries call their areas directly.
    context.OpenCollection = [this] { NavigateLobbyPage(Screens::Lobby::LobbyPage::Collection); };
    context.OpenProfile = [this] { host_.Areas().Community().ShowPlayerProfile(); };
    context.OpenLeaderboard = [this] { host_.Areas().Community().ShowLeaderboard(); };
    context.OpenStore = [this] { host_.Areas().Store().ShowStore(); };
    context.OpenGoldExchange = [this] { host_.Areas().Store().ShowGoldExchange(); };
    context.OpenDiamondStore = [this] { host_.Areas().Store().ShowDiamondStore(); };
    context.OpenSettings = [this] { host_.Settings().Show(); };
    if (host_.Runtime()) {
        if (const auto& journey = host_.Runtime()->growthJourney) {
            context.GrowthClaimable = journey->CanClaimDailySupply();
            // Days are tried only while nothing claimable was found. With the daily supply taken
            // and day 3 open, days 1, 2 and 3 are tested and the loop ends.
            for (int32_t day = 1; day <= 7 && !context.GrowthClaimable; ++day)
                context.GrowthClaimable = journey->CanClaim(day);
        }
        context.PassService = host_.Runtime()->battlePassService.get();
        context.Rewards = host_.Runtime()->rewardService.get();
        // Without a mission service both summaries keep the context's defaults.
        if (host_.Runtime()->missionService) {
            context.DailyMissions = host_.Runtime()->missionService->Summary(Core::Missions::MissionCategory::Daily);
            context.NewPlayerMissions =
                host_.Runtime()->missionService->Summary(Core::Missions::MissionCategory::NewPlayer);
        }
    }
    return context;
}

} // namespace Pelloran::Shell
