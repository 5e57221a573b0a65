// The host's summon hub: the hero summon page with its pull road and reveal, the two module pool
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
#include "shell/host/pelloran_app.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Ui;
using Core::Overclock::OverclockCatalog;
using Screens::Lobby::LobbyPage;

namespace {

// Index 0 is the hero summon, 1 the module pool and 2 the amplifier pool; Build and Select both
// refuse an index outside this range.
constexpr int32_t PoolCount = 3;

// One hub page: its pool views, built lazily, and what it was built for.
struct SummonHub {
    Ui::Ref<Ui::Node> Root;
    // Used only to compare addresses with the current player service, never to reach through.
    // Together with Generation it tells whether the page still matches the player's data.
    const void* Owner = nullptr;
    int64_t Generation = 0;
    std::array<Ui::Ref<Ui::Node>, PoolCount> Views;
    // Both hold the hub weakly; the tab buttons hold it, so it lives as long as its page.
    std::function<Ui::Node*(int32_t)> Build;
    std::function<void(int32_t)> Select;
};

} // namespace

// ---- The page ----

void PelloranApp::ShowGacha() {
    Ui::Node& root = BeginScreen("GachaScreen");
    if (!state_.resumedLobbyPage) BuildGachaContent(root);
    ConfigureLobbyPage(LobbyPage::Gacha);
}

PelloranApp::PoolViews PelloranApp::BuildGachaContent(Ui::Node& root) {
    Ui::Node& content = UI::UiFactory::Rect("GachaContent", root, {0, 0}, {1, 1});
    return BuildOverclockGachaHub(content);
}

// Creates a hub page with just the selected pool built; the others are built when their tab is
// first chosen. The returned function lets the caller have a pool built by index.
PelloranApp::PoolViews PelloranApp::BuildOverclockGachaHub(Ui::Node& root) {
    auto hub = std::make_shared<SummonHub>();
    hub->Root = &root;
    if (runtime_ && runtime_->playerService) {
        hub->Owner = runtime_->playerService.get();
        hub->Generation = runtime_->playerService->SaveGeneration();
    }
    // The hub owns both functions, so if they held it strongly in turn it would keep itself alive
    // for good.
    std::weak_ptr<SummonHub> weak = hub;
    hub->Build = [this, weak](int32_t index) -> Ui::Node* {
        const auto hub = weak.lock();
        if (!hub || index < 0 || index >= PoolCount) return nullptr;
        // A pool already built is returned as it is, which makes repeated calls harmless.
        if (Ui::Node* built = hub->Views[index].Get()) return built;
        Ui::Node* root = hub->Root.Get();
        if (!root) return nullptr;
        Ui::Node& view = UI::UiFactory::Rect("PoolView" + std::to_string(index), *root, {0, 0}, {1, 1});
        // The content stops at 84% of the height and leaves the strip above it free.
        Ui::Node& content = UI::UiFactory::Rect("PoolContent", view, {0, 0.02f}, {1, 0.84f});
        if (index == 0) {
            // The return action brings a finished pull back to this hub, where the default would
            // open the store.
            const Screens::Commerce::StoreScreenContext context = Areas().Store().BuildStoreContext([this] { ShowGacha(); });
            Screens::Summons::GachaScreenView::Build(content, &context);
        } else {
            BuildModulePool(content, index == 2);
        }
        // The lobby's shared backdrop shows through the pages.
        if (screens_.PersistentLobbyBackground())
            for (std::string_view name : {"SummonSanctum", "CrystalBackdrop"})
                if (Ui::Node* backdrop = content.FindChild(name)) backdrop->SetActive(false);
        // Each view carries its own tab row, made for its own index, so the row is hidden and
        // shown together with the view.
        Screens::Summons::ModulePoolView::BuildTabs(view, index, [hub](int32_t i) {
            if (hub->Select) hub->Select(i);
        });
        hub->Views[index] = &view;
        return &view;
    };
    hub->Select = [this, weak](int32_t index) {
        const auto hub = weak.lock();
        Ui::Node* root = hub ? hub->Root.Get() : nullptr;
        // A tap is ignored when this page is no longer on screen, the pool is already selected, a
        // pull or module transaction is running, or another player service has taken over.
        // Switching in the middle of a draw would change the page its result returns to.
        if (!root || root->Parent() != screens_.Screen() || index == state_.selectedOverclockPool ||
            state_.gachaPullInProgress || overclockTransactionPending_ || !runtime_ ||
            runtime_->playerService.get() != hub->Owner || index < 0 || index >= PoolCount)
            return;
        // If the page was built at save generation 7 and a draw has since made it 8, the diamonds
        // on its views are out of date.
        if (runtime_->playerService->SaveGeneration() != hub->Generation) {
            // Its figures (the diamonds, say) changed since: the page is built afresh on the new pool.
            state_.selectedOverclockPool = index;
            // The selection is stored before this call because a newly built hub opens on the
            // selected pool.
            ShowGacha();
            return;
        }
        // Has to be read before Build, which fills the slot. The lobby typography is then applied
        // just once to a view built here.
        const bool fresh = hub->Views[index].Get() == nullptr;
        Ui::Node* view = hub->Build(index);
        // When building fails the previous pool stays both visible and selected, since neither has
        // been touched yet.
        if (!view) return;
        if (fresh) ApplyLobbyPageTypography(view);
        const int32_t previous = state_.selectedOverclockPool;
        if (previous >= 0 && previous < PoolCount)
            if (Ui::Node* shown = hub->Views[previous].Get()) shown->SetActive(false);
        view->SetActive(true);
        state_.selectedOverclockPool = index;
        // The pool is recorded in the lobby's page entry only if that entry is the page on screen,
        // so another kept page is not marked with it.
        if (const LobbyPageEntry* entry = lobbyPages_.Entry(LobbyPage::Gacha);
            entry && entry->Root.Get() == screens_.Screen())
            lobbyPages_.SetPool(LobbyPage::Gacha, index);
    };
    // A stored selection outside 0 to 2 falls back to the hero summon; 5, for example, becomes 0.
    if (state_.selectedOverclockPool < 0 || state_.selectedOverclockPool >= PoolCount) state_.selectedOverclockPool = 0;
    hub->Build(state_.selectedOverclockPool);
    UI::OrluneUi::Label("GachaPageTitle", root, "抽獎", 40, {0.06f, 0.918f}, {0.36f, 0.978f}, UI::OrluneUi::Text(),
                        Ui::TextAnchor::MiddleLeft);
    // This function holds the hub strongly, so it can be called after the tabs are gone. Once the
    // page's root is gone, Build returns null.
    return [hub](int32_t index) { return hub->Build(index); };
}

void PelloranApp::BuildModulePool(Ui::Node& root, bool amplifier) {
    const std::string pool(amplifier ? OverclockCatalog::AmplifierPool : OverclockCatalog::ModulePool);
    // The balance is a figure taken at build time and does not follow later changes, which is why
    // Select compares save generations.
    const int32_t diamonds = runtime_ ? runtime_->playerService->Profile().Currencies.Diamonds : 0;
    Screens::Summons::ModulePoolView::Build(
        root, amplifier, diamonds, [this, pool] { Areas().Modules().RequestModuleDraw(pool, 1); },
        [this, pool] { Areas().Modules().RequestModuleDraw(pool, 10); }, [this, amplifier] { ShowModuleCatalogue(amplifier); });
}

void PelloranApp::ShowModuleCatalogue(bool amplifier) {
    // Leaving for the catalogue during a pull would replace the screen its reveal is playing on.
    if (state_.gachaPullInProgress) return;
    BeginScreen("ModuleCatalogue");
    AddHeader(
        amplifier ? "超級增幅一覽" : "超頻模組一覽", true, [this] { ShowGacha(); }, "Back", "‹");
    Ui::Node& content = ScreenContent("ModuleCatalogueContent");
    Screens::Modules::ModuleCatalogueContext context;
    context.Amplifier = amplifier;
    if (runtime_) context.Data = runtime_->playerService->Profile().Overclock;
    Screens::Modules::ModuleCatalogueView::Build(&content, &context);
}

// ---- The hero summon's pull road ----

Screens::Summons::GachaPresentationController* PelloranApp::GachaPresentation() {
    Ui::Node* canvas = canvas_.Get();
    if (!canvas) return nullptr;
    // The controller is kept on the canvas and reused, so repeated pulls do not add further ones.
    return &canvas->GetOrAddComponent<Screens::Summons::GachaPresentationController>();
}

void PelloranApp::PullGacha(int32_t count, std::function<void()> returnAction) {
    if (state_.gachaPullInProgress || screens_.TransientModal() || (count != 1 && count != 10)) return;
    if (!runtime_ || !runtime_->gachaService) return;
    // The quote is passed unchanged from the dialog to the commit, so the pull is made against the
    // price the player saw.
    const Core::Gacha::GachaQuote quote = runtime_->gachaService->Quote(definitions_.gachaPool.get(), count);
    ShowConfirmation(
        "確認星核召喚", DrawReceipt(count, quote.Cost, quote.Tickets, std::nullopt),
        [this, quote, returnAction = std::move(returnAction)] { CommitGachaPull(quote, returnAction); }, nullptr);
}

void PelloranApp::CommitGachaPull(const Core::Gacha::GachaQuote& quote, std::function<void()> returnAction) {
    // The checks of PullGacha are repeated because time passes between the dialog and its answer,
    // and another pull or dialog may have begun.
    if (state_.gachaPullInProgress || screens_.TransientModal() || (quote.Count != 1 && quote.Count != 10)) return;
    if (!runtime_ || !runtime_->gachaService) return;
    if (!returnAction) returnAction = [this] { Areas().Store().ShowStore(); };
    // Marks this pull as the latest. If pull 4 is still showing when pull 5 begins, the callback
    // of 4 finds a different number and changes nothing.
    const int64_t generation = ++state_.gachaPresentationGeneration;
    state_.gachaPullInProgress = true;
    const std::string requestId =
        Core::Economy::TransactionService::NewId(quote.Count == 10 ? "gacha-ten" : "gacha-one");
    // The result is shared because the reveal is given a plain pointer to it and goes on after
    // this function returns; the callbacks passed along keep it alive.
    auto result = std::make_shared<Core::Gacha::GachaPullResult>(
        runtime_->gachaService->PullConfirmed(definitions_.gachaPool.get(), quote, requestId));
    auto finish = [this, generation, returnAction] {
        if (generation != state_.gachaPresentationGeneration) return false;
        state_.gachaPullInProgress = false;
        if (returnAction) returnAction();
        return true;
    };
    if (!result->Success) {
        // The flag is dropped before the message appears, so a failed pull does not block the hub
        // while the message is open. Closing the message runs finish, which returns to the
        // caller's page.
        state_.gachaPullInProgress = false;
        ShowMessage(result->QuoteChanged ? "召喚條件已變更" : "召喚失敗",
                    result->Message.empty() ? std::string("鑽石不足或召喚池未設定。") : result->Message, finish);
        return;
    }
    if (auto* navigation = screens_.Navigation()) navigation->GetNode().SetActive(false);
    if (Ui::Node* currency = screens_.PersistentCurrency()) currency->SetActive(false);
    Screens::Summons::GachaPresentationController* presentation = GachaPresentation();
    if (!presentation) {
        // The pull has already gone through at this point; without a canvas just the reveal is
        // left out.
        finish();
        return;
    }
    // The reveal keeps the result it is shown; the heroes come from the definitions it looks up.
    presentation->Present(
        screens_.Screen(), result.get(), [finish, result] { finish(); }, nullptr,
        [this, finish, result, generation, count = quote.Count, returnAction] {
            // The generation is tested again after finish, because the return action it runs is
            // the caller's code and could have started another pull.
            if (!finish() || generation != state_.gachaPresentationGeneration) return;
            // Pulling again starts from a new quote and a new confirmation, so a changed price or
            // an exhausted ticket supply is shown first.
            PullGacha(count, returnAction);
        });
}

// ---- Drawing the module pools ----

std::string PelloranApp::DrawReceipt(int32_t count, int32_t diamondCost, bool tickets,
                                     std::optional<std::string_view> category) {
    using UI::GameLanguage;
    // A category marks a module draw and its absence a hero summon, which changes both the heading
    // and the closing question. With tickets the diamond cost is ignored: ten pulls read as ten
    // tickets, whereas a cost of 1600 without tickets reads as 1,600 diamonds.
    const std::string heading =
        category ? GameLanguage::Translate(*category) + " · " + GameLanguage::Format("抽獎 {0} 次", count)
                 : GameLanguage::Format("召喚 {0} 次", count);
    const std::string cost = tickets
                                 ? GameLanguage::Format("召喚券 ×{0}", count)
                                 : GameLanguage::Format("鑽石 {0}", Platform::NumberFormat::Format(diamondCost, "N0"));
    return heading + "\n" + GameLanguage::Format("本次消耗：{0}", cost) + "\n" +
           GameLanguage::Translate(category ? "是否開始抽獎？" : "是否開始召喚？");
}

} // namespace Pelloran::Shell
