// The summon hub: the hero summon page with its pull road and reveal, the two module pool
// pages and the tabs between them, and the module catalogue opened from a pool.
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "core/overclock/overclock_catalog.h"
#include "core/profile/transaction_service.h"
#include "platform/base/number_format.h"
#include "platform/canvas/scene.h"
#include "screens/lobby/lobby_navigation_view.h"
#include "screens/modules/module_catalogue_view.h"
#include "screens/summons/gacha_screen_view.h"
#include "screens/summons/module_pool_view.h"
#include "screens/summons/summon_confirmation_view.h"
#include "shell/pages/lobby_page_cache.h"
#include "shell/summons/summons_controller.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Overclock::OverclockCatalog;
using Screens::Lobby::LobbyPage;

namespace {

// Pool 0 is the hero summon, 1 the module pool, 2 the amplifier pool. The count sizes Views and
// bounds the indices that Build and Select accept.
constexpr int32_t PoolCount = 3;

// One hub page: its pool views, built lazily, and what it was built for.
struct SummonHub {
    Ui::Ref<Ui::Node> Root;
    // Only compared, never dereferenced: Select refuses a hub built for another player service.
    const void* Owner = nullptr;
    int64_t Generation = 0;
    // An empty entry means that pool has not been built yet; Build fills it on first demand.
    std::array<Ui::Ref<Ui::Node>, PoolCount> Views;
    // Both hold the hub weakly; the tab buttons hold it, so it lives as long as its page.
    std::function<Ui::Node*(int32_t)> Build;
    std::function<void(int32_t)> Select;
};

} // namespace

// ---- The page ----

void SummonController::ShowGacha() {
    // BeginScreen must come first: it supplies the root, and the flag is read after it. A resumed
    // page keeps its content, so building again would lay a second hub over it.
    Ui::Node& root = context_.BeginScreen("GachaScreen");
    if (!context_.State().resumedLobbyPage) BuildGachaContent(root);
    context_.ConfigureLobbyPage(LobbyPage::Gacha);
}

SummonController::PoolViews SummonController::BuildGachaContent(Ui::Node& root) {
    Ui::Node& content = UI::UiFactory::Rect("GachaContent", root, {0, 0}, {1, 1});
    return BuildOverclockGachaHub(content);
}

// Builds only the selected pool's view. The returned function holds the hub strongly and builds
// the others on request, without showing them or changing selectedPool_.
SummonController::PoolViews SummonController::BuildOverclockGachaHub(Ui::Node& root) {
    auto hub = std::make_shared<SummonHub>();
    hub->Root = &root;
    if (PlayerRuntime* runtime = context_.Runtime(); runtime && runtime->playerService) {
        hub->Owner = runtime->playerService.get();
        hub->Generation = runtime->playerService->SaveGeneration();
    }
    // Build and Select are stored inside the hub, so a strong capture would be a cycle and the hub
    // would never be freed.
    std::weak_ptr<SummonHub> weak = hub;
    hub->Build = [this, weak](int32_t index) -> Ui::Node* {
        const auto hub = weak.lock();
        if (!hub || index < 0 || index >= PoolCount) return nullptr;
        // Makes repeated calls harmless: a pool already built is returned as it stands, with no
        // second copy under the root.
        if (Ui::Node* built = hub->Views[index].Get()) return built;
        Ui::Node* root = hub->Root.Get();
        if (!root) return nullptr;
        Ui::Node& view = UI::UiFactory::Rect("PoolView" + std::to_string(index), *root, {0, 0}, {1, 1});
        Ui::Node& content = UI::UiFactory::Rect("PoolContent", view, {0, 0.02f}, {1, 0.84f});
        // Index 0 takes the store's context, whose return action reopens this hub; 1 and 2 share
        // one builder, and only 2 passes amplifier as true.
        if (index == 0) {
            const Screens::Commerce::StoreScreenContext context =
                context_.Areas().Store().BuildStoreContext([this] { ShowGacha(); });
            Screens::Summons::GachaScreenView::Build(content, &context);
        } else {
            BuildModulePool(content, index == 2);
        }
        // The lobby's shared backdrop shows through the pages.
        if (context_.Screens().PersistentLobbyBackground())
            for (std::string_view name : {"SummonSanctum", "CrystalBackdrop"})
                if (Ui::Node* backdrop = content.FindChild(name)) backdrop->SetActive(false);
        // Captures the locked, strong pointer, not the weak one: this is what keeps the hub alive
        // for its tabs.
        Screens::Summons::ModulePoolView::BuildTabs(view, index, [hub](int32_t i) {
            if (hub->Select) hub->Select(i);
        });
        hub->Views[index] = &view;
        return &view;
    };
    hub->Select = [this, weak](int32_t index) {
        const auto hub = weak.lock();
        Ui::Node* root = hub ? hub->Root.Get() : nullptr;
        PlayerRuntime* runtime = context_.Runtime();
        // A tap counts only while this hub's page is the current screen, with no pull or module
        // transaction under way and the same player service. Tapping the tab already selected does
        // nothing. The range check must pass before Views is indexed below.
        if (!root || root->Parent() != context_.Screens().Screen() || index == selectedPool_ || pullInProgress_ ||
            context_.Areas().Modules().OverclockTransactionPending() || !runtime ||
            runtime->playerService.get() != hub->Owner || index < 0 || index >= PoolCount)
            return;
        if (runtime->playerService->SaveGeneration() != hub->Generation) {
            // Its figures (the diamonds, say) changed since: the page is built afresh on the new pool.
            selectedPool_ = index;
            // The selection has to be stored before this call, because a new hub builds only the
            // view that selectedPool_ names.
            ShowGacha();
            return;
        }
        // Read before Build, which fills the slot; afterwards a new view could not be told from an
        // old one, and typography would be applied on every switch.
        const bool fresh = hub->Views[index].Get() == nullptr;
        Ui::Node* view = hub->Build(index);
        if (!view) return;
        if (fresh) ApplyLobbyPageTypography(view);
        const int32_t previous = selectedPool_;
        if (previous >= 0 && previous < PoolCount)
            if (Ui::Node* shown = hub->Views[previous].Get()) shown->SetActive(false);
        view->SetActive(true);
        selectedPool_ = index;
        LobbyPageCache& pages = context_.LobbyPages();
        // The cached page learns the new pool only if it is the screen being shown, so another
        // page's entry is left alone.
        if (const LobbyPageEntry* entry = pages.Entry(LobbyPage::Gacha);
            entry && entry->Root.Get() == context_.Screens().Screen())
            pages.SetPool(LobbyPage::Gacha, index);
    };
    // SelectPool stores its value unchecked, so the range is enforced here: a stored 5 or -1 opens
    // pool 0.
    if (selectedPool_ < 0 || selectedPool_ >= PoolCount) selectedPool_ = 0;
    hub->Build(selectedPool_);
    Ui::Text& title = UI::OrluneUi::Label("GachaPageTitle", root, "抽獎", 40, {0.06f, 0.918f}, {0.36f, 0.978f},
                                          UI::OrluneUi::Text(), Ui::TextAnchor::MiddleLeft);
    // The lobby's account chip stands over the title's place, and a long name's ink would cross the
    // hidden title's: the pool tabs and the pool's plaque name the page instead.
    title.GetNode().SetActive(false);
    return [hub](int32_t index) { return hub->Build(index); };
}

// The pool name is copied into a string that the draw callbacks own, since they run long after
// this function returns.
void SummonController::BuildModulePool(Ui::Node& root, bool amplifier) {
    const std::string pool(amplifier ? OverclockCatalog::AmplifierPool : OverclockCatalog::ModulePool);
    PlayerRuntime* runtime = context_.Runtime();
    // A snapshot taken at build time, or 0 without a runtime. It does not follow later spending,
    // which is why Select compares save generations and rebuilds.
    const int32_t diamonds = runtime ? runtime->playerService->Profile().Currencies.Diamonds : 0;
    Screens::Summons::ModulePoolView::Build(
        root, amplifier, diamonds, [this, pool] { context_.Areas().Modules().RequestModuleDraw(pool, 1); },
        [this, pool] { context_.Areas().Modules().RequestModuleDraw(pool, 10); },
        [this, amplifier] { ShowModuleCatalogue(amplifier); });
}

void SummonController::ShowModuleCatalogue(bool amplifier) {
    if (pullInProgress_) return;
    context_.BeginScreen("ModuleCatalogue");
    context_.Screens().AddHeader(
        amplifier ? "超級增幅一覽" : "超頻模組一覽", true, [this] { ShowGacha(); }, "Back", "‹");
    Ui::Node& content = context_.Screens().ScreenContent("ModuleCatalogueContent");
    Screens::Modules::ModuleCatalogueContext context;
    context.Amplifier = amplifier;
    if (PlayerRuntime* runtime = context_.Runtime()) context.Data = runtime->playerService->Profile().Overclock;
    Screens::Modules::ModuleCatalogueView::Build(&content, &context);
}

// ---- The hero summon's pull road ----

Screens::Summons::GachaPresentationController* SummonController::GachaPresentation() {
    // One presentation controller per canvas, added on first use and then reused. Without a canvas
    // the result is null, and the caller skips the reveal.
    Ui::Node* canvas = context_.Screens().Canvas();
    if (!canvas) return nullptr;
    return &canvas->GetOrAddComponent<Screens::Summons::GachaPresentationController>();
}

// Only quotes and asks; the pull itself waits for CommitGachaPull, called on confirmation. Counts
// other than 1 and 10 are silently ignored.
void SummonController::PullGacha(int32_t count, std::function<void()> returnAction) {
    if (pullInProgress_ || context_.Screens().TransientModal() || (count != 1 && count != 10)) return;
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->gachaService) return;
    // The confirmation captures this quote by value, so the pull is made against the same terms
    // the player was shown.
    const Core::Gacha::GachaQuote quote = runtime->gachaService->Quote(context_.Definitions().gachaPool.get(), count);
    const std::string receipt = DrawReceipt(count, quote.Cost, quote.Tickets, std::nullopt);
    context_.Screens().ShowConfirmation(
        "確認星核召喚", receipt,
        [this, quote, returnAction = std::move(returnAction)] { CommitGachaPull(quote, returnAction); }, nullptr,
        [receipt, tickets = quote.Tickets, amount = quote.Cost](Ui::Node& body) {
            Screens::Summons::SummonConfirmationView::Build(body, receipt, tickets, amount);
        });
}

void SummonController::CommitGachaPull(const Core::Gacha::GachaQuote& quote, std::function<void()> returnAction) {
    // Checked again because the state may have changed while the confirmation stood open.
    if (pullInProgress_ || context_.Screens().TransientModal() || (quote.Count != 1 && quote.Count != 10)) return;
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->gachaService) return;
    if (!returnAction) returnAction = [this] { context_.Areas().Store().ShowStore(); };
    // This pull's own number. If it takes 5 and OnBeginScreen abandons it, the counter becomes 6;
    // a late finish still carries 5, returns false and does not navigate.
    const int64_t generation = ++presentationGeneration_;
    pullInProgress_ = true;
    const std::string requestId =
        Core::Profile::TransactionService::NewId(quote.Count == 10 ? "gacha-ten" : "gacha-one");
    // Shared because the reveal receives a bare pointer and outlasts this function; its callbacks
    // hold the result for it.
    auto result = std::make_shared<Core::Gacha::GachaPullResult>(
        runtime->gachaService->PullConfirmed(context_.Definitions().gachaPool.get(), quote, requestId));
    auto finish = [this, generation, returnAction] {
        if (generation != presentationGeneration_) return false;
        // Cleared before returnAction, which may open a screen. With the flag still up,
        // OnBeginScreen would raise the generation, and the repeat's check after finish would then
        // fail.
        pullInProgress_ = false;
        if (returnAction) returnAction();
        return true;
    };
    if (!result->Success) {
        pullInProgress_ = false;
        context_.Screens().ShowMessage(
            result->QuoteChanged ? "召喚條件已變更" : "召喚失敗",
            result->Message.empty() ? std::string("鑽石不足或召喚池未設定。") : result->Message, finish);
        return;
    }
    if (auto* navigation = context_.Screens().Navigation()) navigation->GetNode().SetActive(false);
    if (Ui::Node* currency = context_.Screens().PersistentCurrency()) currency->SetActive(false);
    Screens::Summons::GachaPresentationController* presentation = GachaPresentation();
    // The pull has already succeeded here, so finish only skips the reveal and goes back.
    if (!presentation) {
        finish();
        return;
    }
    // The reveal keeps the result it is shown; the heroes are the game's own, content updates included.
    presentation->Present(
        context_.Screens().Screen(), result.get(), [finish, result] { finish(); }, &context_.Definitions().allUnits,
        [this, finish, result, generation, count = quote.Count, returnAction] {
            // finish runs first, to leave the reveal and clear the flag that would make PullGacha
            // refuse. The generation is compared once more because returnAction may itself have
            // started something newer. The repeat gets a fresh quote and its own confirmation.
            if (!finish() || generation != presentationGeneration_) return;
            PullGacha(count, returnAction);
        });
}

void SummonController::OnBeginScreen() {
    // Only a pull or reveal still running is abandoned: a finished pull's own return opens a screen
    // too, and its repeat still speaks for it.
    if (pullInProgress_) {
        pullInProgress_ = false;
        ++presentationGeneration_;
    }
    // Runs even when no pull is marked as running. It looks the controller up without adding one,
    // so plain navigation never creates a reveal.
    if (Ui::Node* canvas = context_.Screens().Canvas())
        if (auto* reveal = canvas->GetComponent<Screens::Summons::GachaPresentationController>()) reveal->Cancel(false);
}

// ---- Drawing the module pools ----

std::string SummonController::DrawReceipt(int32_t count, int32_t diamondCost, bool tickets,
                                          std::optional<std::string_view> category) {
    using UI::GameLanguage;
    // A category selects the draw wording and its absence the summon wording: count 10 without one
    // gives "召喚 10 次".
    const std::string heading =
        category ? GameLanguage::Translate(*category) + " · " + GameLanguage::Format("抽獎 {0} 次", count)
                 : GameLanguage::Format("召喚 {0} 次", count);
    // With tickets the cost shown is the draw count, one ticket each, and diamondCost is ignored:
    // ten draws read "召喚券 ×10".
    const std::string cost = tickets ? GameLanguage::Format("召喚券 ×{0}", count)
                                     : GameLanguage::Format("鑽石 {0}", GameLanguage::Number(diamondCost, "N0"));
    return heading + "\n" + GameLanguage::Format("本次消耗：{0}", cost) + "\n" +
           GameLanguage::Translate(category ? "是否開始抽獎？" : "是否開始召喚？");
}

} // namespace Pelloran::Shell
