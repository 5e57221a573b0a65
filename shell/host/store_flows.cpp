// The host's store: the lobby's store page and the two stand-alone commerce screens, the context
// they are built from, the purchase road with its wait overlay and messages, the exchange and the
// flash sale, and the legendary presentation after a grant.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/iap/mobile_store_iap_service.h"
#include "core/profile/transaction_service.h"
#include "core/rewards/reward_receipt_formatter.h"
#include "core/store/service/google_store_rewarded_ad.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/number_format.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "screens/commerce/legendary_acquisition_presentation.h"
#include "screens/commerce/store_screen_view.h"
#include "shell/host/pelloran_app.h"
#include "shell/host/purchase_messages.h"
#include "shell/host/purchase_switches.h"
#include "ui/kit/commerce_ui.h"
#include "ui/kit/meta_card_ui.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Ui;
using Core::Iap::MobileStoreIapService;
using Screens::Commerce::StoreScreenContext;
using Screens::Commerce::StoreScreenView;
using Screens::Lobby::LobbyPage;

namespace {

constexpr std::string_view StillPayingTitle = "付款仍在處理";
constexpr std::string_view WaitingTooLongText = "請等待商店回應；若已付款，訂單會在驗證後送達。請勿重複購買。";
constexpr std::string_view TaijiOffer = "taiji_special_offer";
// The screens a purchase may have been made from, where the store's recovery notices are shown.
constexpr std::array<std::string_view, 5> PurchaseScreens = {
    "StoreScreen", "TrophyRoadScreen", "MonthlyAgreementScreen", "BattlePassScreen", "WardrobeScreen"};

std::string Grouped(int32_t value) { return Platform::NumberFormat::Format(value, "N0"); }

// Passing false leaves inactive nodes out of the search, which RefreshStoreAfterTransaction relies
// on when the old page is hidden but not yet gone. Returns null when the root has no active scroll
// view.
Ui::ScrollRect* FirstScrollView(Ui::Node& root) {
    std::vector<Ui::ScrollRect*> views;
    root.GetComponentsInChildren(views, false);
    return views.empty() ? nullptr : views.front();
}

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// ---- Opening the store and the two commerce screens ----

void PelloranApp::ShowStore() {
    // Opening the store is also a chance to take up purchases left pending. The cast gives null
    // for a service of another kind, and the step is then skipped.
    if (runtime_)
        if (auto* mobile = dynamic_cast<MobileStoreIapService*>(runtime_->iapService.get())) mobile->RetryPending();
    Ui::Node& root = BeginScreen(StoreScreenName);
    // A resumed lobby page already has its content, so building here again would lay a second
    // store over it. The page is configured in both cases.
    if (!state_.resumedLobbyPage) BuildStoreContent(root);
    ConfigureLobbyPage(LobbyPage::Store);
}

void PelloranApp::ShowGoldExchange() {
    ShowCommerceScreen("GoldExchangeScreen", "GoldExchangeContent", "金幣兌換", "兌換資料載入失敗",
                       "GoldExchangeScroll", false);
}

void PelloranApp::ShowDiamondStore() {
    ShowCommerceScreen("DiamondStoreScreen", "DiamondStoreContent", "鑽石商城", "鑽石商品載入失敗",
                       "DiamondStoreScroll", true);
}

// Shared by the gold exchange and the diamond store, which differ in names, texts and the section
// chosen by the diamonds flag. BeginScreen has to come before CommercePageContent, which throws
// when there is no screen to build on.
void PelloranApp::ShowCommerceScreen(std::string_view screenName, std::string_view contentName, std::string_view title,
                                     std::string_view missingTitle, std::string_view scrollName, bool diamonds) {
    // While match navigation is locked the call does nothing, so the current screen stays up and
    // no message explains it.
    if (state_.lobbyMatchNavigationLocked) return;
    BeginScreen(screenName);
    Ui::Node& content = CommercePageContent(contentName, title, [this] { ShowLobby(); });
    if (!definitions_.storeCatalog) {
        // Retry goes through the opener again instead of filling this page, so the catalogue is
        // looked up afresh and the whole screen is rebuilt if it has arrived.
        UI::CommerceUi::State(content, missingTitle, "目前無法取得商品資料，請稍後再試。", [this, diamonds] {
            if (diamonds)
                ShowDiamondStore();
            else
                ShowGoldExchange();
        });
        return;
    }
    Ui::Node& scroll = UI::CommerceUi::ScrollContent(content, std::string(scrollName), false);
    // Built without a return action, so Retry in this context leads to the store page, while the
    // header's back button above leads to the lobby.
    const StoreScreenContext context = BuildStoreContext();
    if (diamonds)
        Screens::Commerce::DiamondStoreSection::Build(scroll, context);
    else
        Screens::Commerce::GoldExchangeStoreSection::Build(scroll, context);
}

// Puts the header and the content under the same safe area of the current screen, so both keep
// clear of the same edges. The caller must have begun a screen first.
Ui::Node& PelloranApp::CommercePageContent(std::string_view name, std::string_view title, std::function<void()> back) {
    Ui::Node* screen = screens_.Screen();
    if (!screen) throw Platform::InvalidOperationError("A commerce page needs a screen.");
    Ui::Node& safe = UI::MetaCardUi::SafeArea(*screen);
    AddHeader(title, true, std::move(back), "Back", "‹", &safe);
    return ScreenContent(name, &safe);
}

Ui::Node& PelloranApp::CreateStoreContent(Ui::Node& root) {
    UI::ShopStyleUi::Background(root);
    // The anchors give the page 96% of the width (0.02 to 0.98) and 73.5% of the height (0.135 to
    // 0.87). The node's name matters: RefreshStoreAfterTransaction finds the content by it and
    // replaces only its children.
    return UI::UiFactory::Rect(std::string(StoreContentName), root, {0.02f, 0.135f}, {0.98f, 0.87f});
}

void PelloranApp::BuildStoreContent(Ui::Node& root) {
    StoreScreenView::Build(CreateStoreContent(root), BuildStoreContext());
}

// Gathers what the store views read and the callbacks their buttons run. The profile and the
// purchase service go in as plain pointers into the runtime, so a context must not be used after
// that runtime is gone. Without a runtime those pointers are null.
StoreScreenContext PelloranApp::BuildStoreContext(std::function<void()> returnAction) {
    // An empty return action means going back to the store page; the summon hub passes its own so
    // that a pull ends on the hub again.
    if (!returnAction) returnAction = [this] { ShowStore(); };
    StoreScreenContext context;
    const Core::Profile::PlayerProfile* profile = runtime_ ? &runtime_->playerService->Profile() : nullptr;
    context.Profile = profile;
    // Verified bundles count only for the player they were verified for. If they belong to player
    // A and B is now loaded, the field stays unset and B's store shows none of them as bought.
    if (profile && state_.verifiedBundleOwner == profile->PlayerId)
        context.VerifiedBundles.emplace(state_.verifiedBundles.begin(), state_.verifiedBundles.end());
    context.Units = &definitions_.allUnits;
    context.Catalog = definitions_.storeCatalog;
    context.GachaPool = definitions_.gachaPool;
    context.BattlePass = definitions_.battlePassDefinition;
    context.Iap = runtime_ ? runtime_->iapService.get() : nullptr;
    if (runtime_ && runtime_->flashSaleStore) context.FlashSale = runtime_->flashSaleStore->Snapshot();
    context.OpenWardrobe = [this] { Areas().Wardrobe().ShowWardrobe(true, false); };
    context.OpenMonthly = [this] { ShowMonthlyAgreement(); };
    context.OpenBattlePass = [this] { Areas().Pass().ShowBattlePass(); };
    context.OpenRoad = [this] { Areas().Pass().ShowTrophyRoad(); };
    // The callback takes its own copy of the return action, because the original is moved into
    // Retry further down.
    context.PullGacha = [this, back = returnAction](int32_t count) { Areas().Summons().PullGacha(count, back); };
    context.PurchaseIap = [this](const std::string& productId) { PurchaseIap(productId); };
    context.Exchange = [this](const std::string& exchangeId) { RequestGoldExchange(exchangeId); };
    context.ShowInformation = [this](const std::string& title, const std::string& text) {
        screens_.PresentMessage(title, text, nullptr, false, nullptr, "GachaRules");
    };
    context.PurchaseFlashSale = [this](const std::string& offerId) { PurchaseFlashSale(offerId); };
    // The callback is left empty when no privacy form is required, so a view can tell from it
    // whether to offer the entry.
    if (Core::Store::GoogleStoreRewardedAd::PrivacyOptionsRequired())
        context.AdPrivacyOptions = [this] { ShowAdPrivacyOptions(); };
    context.RefreshFlashSaleWithGold = [this] { RefreshFlashSaleWithGold(); };
    context.Retry = std::move(returnAction);
    return context;
}

// ---- Paid purchases ----

void PelloranApp::PurchaseIap(std::string_view productId) {
    // Two roads follow. The mobile service only starts a payment here and reports through the
    // events wired in InstallPurchaseHandlers; another kind of service is answered at once from
    // the store service's result.
    if (!runtime_ || !runtime_->storeService) return;
    const std::string id(productId);
    const Core::Store::StoreCatalog* catalog = definitions_.storeCatalog.get();
    if (auto* mobile = dynamic_cast<MobileStoreIapService*>(runtime_->iapService.get())) {
        // One payment at a time: a second tap while the first is still open gets a message and
        // never reaches BeginPurchase.
        if (mobile->IsPurchaseBusy()) {
            ShowMessage(StillPayingTitle, "請等待上一筆付款完成。", [this] { ShowStore(); });
            return;
        }
        const Core::Store::StoreProductDefinition* product = catalog ? catalog->Product(id) : nullptr;
        const Core::Profile::PlayerProfile& profile = runtime_->playerService->Profile();
        // A bundle can be verified as bought before the profile lists it, so both records are
        // consulted, the verified one only if it belongs to this player.
        const bool verified = state_.verifiedBundleOwner == profile.PlayerId && state_.verifiedBundles.contains(id);
        // Only a limit of exactly 1 is checked here. A product with limit 1 already in
        // PurchasedProductIds stops at the message, while one with limit 3 goes on to the payment
        // whatever the profile says.
        if (product && product->PurchaseLimit == 1 && (Contains(profile.PurchasedProductIds, id) || verified)) {
            const bool toLobby = id == TaijiOffer;
            ShowMessage("已購買", "此商品限購一次。", [this, toLobby] {
                if (toLobby)
                    ShowLobby();
                else
                    ShowStore();
            });
            return;
        }
        // The outcome arrives through the service's events; an unknown product is reported there.
        mobile->BeginPurchase(product ? std::string_view(product->PlatformProductId) : std::string_view());
        return;
    }
    // The development road: granted at once, without a store.
    const auto owned = SnapshotUnlockedUnits();
    // The snapshot above has to be taken before this call. Taken afterwards it would already hold
    // the granted units, and no legendary would count as new.
    const Core::Store::StorePurchaseResult result = runtime_->storeService->PurchaseIapProduct(id);
    // The success flag and message are copied because the callback may run after this function has
    // returned, once the legendary presentation has ended.
    PresentNewLegendaryUnits(owned, [this, success = result.Success, message = result.Message] {
        ShowMessage(success ? "購買完成" : "目前無法購買", message.empty() ? "商品尚未開放購買。" : message,
                    [this] { ShowStore(); });
    });
}

void PelloranApp::ClosePurchaseOverlay() {
    Screens::Commerce::StorePurchaseOverlay* overlay = purchaseOverlay_.Get();
    // The reference is cleared before anything is destroyed, so a repeated call finds nothing and
    // returns. Several handlers close the overlay without knowing whether another has done so
    // already.
    purchaseOverlay_ = nullptr;
    if (!overlay) return;
    Ui::Node& node = overlay->GetNode();
    // The overlay is its own panel over the canvas; never take the canvas with it.
    if (&node == canvas_.Get()) {
        // Here the overlay component sits on the canvas node itself, so only the component is
        // destroyed.
        overlay->Destroy();
        return;
    }
    // Destruction takes effect later in the frame, so the node is hidden first and stops covering
    // the screen at once.
    node.SetActive(false);
    node.Destroy();
}

PurchaseRoad PelloranApp::PurchaseRoadOf(std::string_view playerId) {
    PurchaseRoad road;
    // The platform's connection settings win over those from the definitions. With neither present
    // the base address keeps its default.
    const auto& settings =
        platform_.connectionSettings ? platform_.connectionSettings : definitions_.backendConnectionSettings;
    if (settings) road.apiBaseUrl = settings->BuildConfiguration().ApiBaseUrl;
    // Only the token of this player's own session on the server verifies this player's receipts.
    road.accessToken = [this, id = std::string(playerId)]() -> std::optional<std::string> {
        // The session is read each time the function is called, not when the road is made, so a
        // token renewed in the meantime is picked up. A road made for player A yields nothing once
        // B is signed in, and nothing for a local session.
        if (!online_) return std::nullopt;
        const OnlineSession& session = online_->Current();
        if (session.Transport != SessionTransport::RemoteServer || session.PlayerId != id ||
            session.AccessToken.empty())
            return std::nullopt;
        return session.AccessToken;
    };
    road.immediatePurchases = PurchaseSwitches::ImmediatePurchases(platform_.args, developmentMode_);
    return road;
}

// Swaps the catalogue and the purchase service of a running player. The handlers are installed
// last because they attach to the service the runtime holds by then.
void PelloranApp::UseStore(std::shared_ptr<const Core::Store::StoreCatalog> catalog,
                           std::unique_ptr<Core::Iap::IIapService> service) {
    if (!runtime_) return;
    // An open overlay waits for events of the service about to be replaced, so it is closed here
    // instead of being left to them.
    ClosePurchaseOverlay();
    // The definitions take a copy of the pointer first; the next line moves it away and leaves it
    // empty.
    definitions_.storeCatalog = catalog;
    runtime_->UseStore(std::move(catalog), std::move(service));
    InstallPurchaseHandlers(*runtime_);
}

// Connects the mobile service's events to the screens and does nothing for another kind of
// service. The fulfilment callback holds the store service as a plain pointer, so it must not be
// called after that service is destroyed.
void PelloranApp::InstallPurchaseHandlers(PlayerRuntime& runtime) {
    auto* mobile = dynamic_cast<MobileStoreIapService*>(runtime.iapService.get());
    if (!mobile) return;
    Core::Store::StoreService* store = runtime.storeService.get();
    // The answer tells the payment service whether the goods were delivered: it is false when
    // there is no store service or when the store refuses the receipt.
    mobile->SetFulfillment([store](const Core::Iap::IapPurchaseResult& receipt) {
        return store && store->FulfillValidatedPurchase(receipt.ProductId, receipt).Success;
    });
    // The subscriptions are kept with the runtime whose service they listen to, not with the host.
    auto& subscriptions = runtime.purchaseSubscriptions;
    subscriptions.push_back(mobile->ProductsChanged.Subscribe([this] { RefreshStoreAfterTransaction(); }));
    // The monthly screen is reopened to show new product data, but not while the service still
    // reports Loading; until then it stays as it is.
    subscriptions.push_back(mobile->ProductsChanged.Subscribe([this, mobile] {
        if (CurrentScreenName() == MonthlyAgreementScreenName && mobile->State() != Core::Iap::IapServiceState::Loading)
            ShowMonthlyAgreement();
    }));
    subscriptions.push_back(mobile->ProductsChanged.Subscribe([this] { Areas().Pass().RefreshBattlePass(); }));
    subscriptions.push_back(mobile->ProductsChanged.Subscribe([this] {
        if (CurrentScreenName() == TrophyRoadScreenName) Areas().Pass().RefreshTrophyRoad();
    }));
    // A recovery notice can arrive at any moment, so it is shown only where a purchase may have
    // been made. On a screen outside the list, such as the gold exchange, the message is dropped
    // here.
    subscriptions.push_back(mobile->RecoveryNotice.Subscribe([this](const std::string& message) {
        const std::string screen = CurrentScreenName();
        if (std::find(PurchaseScreens.begin(), PurchaseScreens.end(), screen) != PurchaseScreens.end())
            ShowMessage("購買紀錄", message, nullptr);
    }));
    // Both values close the current overlay first, so two reports of true in a row still leave a
    // single overlay. After false nothing is opened.
    subscriptions.push_back(mobile->PurchaseBusyChanged.Subscribe([this](bool active) {
        ClosePurchaseOverlay();
        Ui::Node* canvas = canvas_.Get();
        if (!active || !canvas) return;
        // Giving up the wait removes the overlay and explains the situation; it does not cancel
        // the payment. The outcome can still arrive through PurchaseCompleted.
        purchaseOverlay_ = Screens::Commerce::StorePurchaseOverlay::Show(*canvas, [this] {
            ClosePurchaseOverlay();
            ShowMessage(StillPayingTitle, WaitingTooLongText, [this] { ShowStore(); });
        });
    }));
    // Raised for failures as well, since the receipt carries its own success flag. The overlay is
    // closed here too, so the message does not depend on the busy event having come first.
    subscriptions.push_back(mobile->PurchaseCompleted.Subscribe([this](const Core::Iap::IapPurchaseResult& receipt) {
        ClosePurchaseOverlay();
        ShowPurchaseCompleted(receipt);
    }));
}

void PelloranApp::ShowPurchaseCompleted(const Core::Iap::IapPurchaseResult& receipt) {
    // Premium ownership is read from the profile as it stands now, after the purchase, and is one
    // of the facts that decide the wording and the return screen.
    const bool premium = runtime_ && runtime_->playerService->Profile().BattlePass.PremiumOwned;
    const PurchaseMessage message = PurchaseMessages::For({receipt.ProductId, receipt.Success, receipt.Message},
                                                          premium, CurrentScreenName() == "TrophyRoadScreen");
    // The button leads to the screen chosen with the message. A return value not named in the
    // chain falls through to the store.
    ShowMessage(message.Title, message.Text, [this, back = message.Return] {
        if (back == PurchaseReturn::MonthlyAgreement)
            ShowMonthlyAgreement();
        else if (back == PurchaseReturn::TrophyRoad)
            Areas().Pass().ShowTrophyRoad();
        else if (back == PurchaseReturn::BattlePass)
            Areas().Pass().ShowBattlePass();
        else if (back == PurchaseReturn::Lobby)
            ShowLobby();
        else
            ShowStore();
    });
}

// ---- The exchange, the flash sale and the advert privacy form ----

void PelloranApp::RequestGoldExchange(std::string_view exchangeId) {
    const Core::Store::StoreCatalog* catalog = definitions_.storeCatalog.get();
    const Core::Store::CurrencyExchangeDefinition* exchange = catalog ? catalog->Exchange(exchangeId) : nullptr;
    // An unknown exchange id, a missing catalogue and a missing store service all end in the same
    // message, before the player is asked to confirm.
    if (!exchange || !runtime_ || !runtime_->storeService) {
        ShowMessage("兌換失敗", "找不到這個兌換項目。", [this] { ShowGoldExchange(); });
        return;
    }
    // The id and the gold amount are copied out of the catalogue entry, because the player may
    // answer the dialog after UseStore has replaced the catalogue.
    const std::string id = exchange->ExchangeId;
    const int32_t gold = exchange->GoldAmount;
    ShowConfirmation(
        "確認兌換",
        UI::GameLanguage::Format("確定消耗 {0} 鑽石，兌換 {1} 金幣嗎？", Grouped(exchange->DiamondCost), Grouped(gold)),
        [this, id, gold] {
            // Checked again because the confirmation comes later than the check above and the
            // runtime may have gone by then.
            if (!runtime_ || !runtime_->storeService) return;
            // Diamonds are spent here, not when the dialog opens. Each confirmation carries a
            // freshly made transaction id.
            const Core::Store::StorePurchaseResult result =
                runtime_->storeService->ExchangeGold(id, Core::Economy::TransactionService::NewId("exchange"));
            // The reward shown is the amount quoted in the dialog, so the receipt matches what the
            // player agreed to.
            const std::vector<Core::Rewards::RewardDefinition> rewards{{Core::Rewards::RewardType::Gold, gold}};
            ShowRewardResult(
                result.Success, "兌換完成", "兌換失敗",
                result.Success ? UI::GameLanguage::Format("已獲得 {0:N0} 金幣。", gold) : result.Message,
                [this] { ShowGoldExchange(); }, &rewards);
        },
        [this] { ShowGoldExchange(); });
}

void PelloranApp::PurchaseFlashSale(std::string_view offerId) {
    if (!runtime_ || !runtime_->flashSaleStore) return;
    // Taken before the purchase, since a flash sale may unlock a unit and the comparison
    // afterwards needs the earlier list.
    const auto owned = SnapshotUnlockedUnits();
    Core::Store::FlashSaleCommandResult result =
        runtime_->flashSaleStore->Purchase(offerId, Core::Economy::TransactionService::NewId("flash-sale"));
    // The receipt waits for the legendary presentation. The result is moved into the callback so
    // that its rewards and text still exist when that ends.
    PresentNewLegendaryUnits(owned, [this, result = std::move(result)] {
        ShowRewardResult(
            result.Success, "特惠已領取", "目前無法領取", FlashSaleClaimText(result),
            [this] { RefreshStoreAfterTransaction(); }, &result.Rewards);
    });
}

// A failure, or a success without listed rewards, shows the store's own message; otherwise the
// text is composed from the rewards.
std::string PelloranApp::FlashSaleClaimText(const Core::Store::FlashSaleCommandResult& result) {
    if (!result.Success || result.Rewards.empty()) return result.Message;
    return Core::Rewards::RewardReceiptFormatter::Format(result.Rewards);
}

void PelloranApp::RefreshFlashSaleWithGold() {
    if (!runtime_ || !runtime_->flashSaleStore) return;
    const Core::Store::FlashSaleCommandResult result =
        runtime_->flashSaleStore->RefreshWithGold(Core::Economy::TransactionService::NewId("flash-sale-gold-refresh"));
    // Success and failure both rebuild the page when the message closes, so it shows the offers as
    // they stand.
    ShowMessage(result.Success ? "商店已刷新" : "目前無法刷新", result.Message,
                [this] { RefreshStoreAfterTransaction(); });
}

void PelloranApp::ShowAdPrivacyOptions() {
    // The page is rebuilt from a new context when the form reports back, so the question whether
    // the privacy entry is needed is asked again.
    Core::Store::GoogleStoreRewardedAd::OpenPrivacyOptions([this] { RefreshStoreAfterTransaction(); });
}

// Rebuilds the open store page in place and keeps the scroll position, so a purchase does not
// throw the player back to the top. On another screen only the revision changes.
void PelloranApp::RefreshStoreAfterTransaction() {
    // Always, so that a cached store page is built again when it is next shown.
    state_.storePresentationRevision += 1;
    Ui::Node* screen = screens_.Screen();
    if (!screen || screens_.CurrentScreenName() != StoreScreenName) return;
    Ui::Node* content = screen->FindChild(StoreContentName);
    if (!content) return;
    // The position is normalised, with 1 at the top, so a page without a scroll view starts there.
    // A player halfway down has 0.5 saved and put back after the rebuild.
    float position = 1;
    if (Ui::ScrollRect* view = FirstScrollView(*content)) position = view->VerticalNormalizedPosition();
    std::vector<Ui::Node*> children;
    // The children are collected before the first is destroyed, so the walk does not depend on how
    // removal shifts the indices.
    for (size_t i = 0; i < content->ChildCount(); ++i) children.push_back(&content->Child(i));
    for (Ui::Node* child : children) {
        // Hiding is needed as well as destroying: the search for the new scroll view further down
        // skips inactive nodes and would otherwise find the old one first.
        child->SetActive(false);
        child->Destroy();
    }
    StoreScreenView::Build(*content, BuildStoreContext());
    // The whole canvas pass, not only a layout rebuild: the new page's size fitters settle only there.
    if (Ui::Node* canvas = canvas_.Get()) canvas->GetScene().UpdateCanvas();
    // The old page's views are still there until the frame ends: the new one is the first active one.
    std::vector<Ui::ScrollRect*> views;
    content->GetComponentsInChildren(views, false);
    // Has to follow the canvas pass, because a position set before the content has its final
    // height would not hold.
    if (!views.empty()) views.front()->SetVerticalNormalizedPosition(position);
    RefreshPersistentCurrency();
}

// ---- The legendary presentation after a grant ----

std::set<std::string, std::less<>> PelloranApp::SnapshotUnlockedUnits() const {
    // A copy and not a reference, because the profile's list changes with the grant this snapshot
    // is compared against. Without a runtime the set is empty.
    std::set<std::string, std::less<>> owned;
    if (runtime_)
        owned.insert(runtime_->playerService->Profile().UnlockedUnits.begin(),
                     runtime_->playerService->Profile().UnlockedUnits.end());
    return owned;
}

// Compares the profile after a grant with a snapshot from before it. With {a} before and {a, b, c}
// after, where b is legendary and c is not, only b is presented.
void PelloranApp::PresentNewLegendaryUnits(const std::set<std::string, std::less<>>& previouslyOwned,
                                           std::function<void()> completed) {
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> fresh;
    if (runtime_) {
        const std::vector<std::string>& unlocked = runtime_->playerService->Profile().UnlockedUnits;
        for (const auto& unit : definitions_.allUnits)
            if (unit && unit->Rarity() == Core::Units::UnitRarity::Legendary && !previouslyOwned.contains(unit->Id()) &&
                Contains(unlocked, unit->Id()))
                fresh.push_back(unit);
    }
    // With nothing to present the callback runs at once, inside this call. Callers can therefore
    // put their result message there and have it shown either way.
    if (fresh.empty()) {
        if (completed) completed();
        return;
    }
    Screens::Commerce::LegendaryAcquisitionPresentation::Play(screens_.Screen(), fresh, std::move(completed));
}

// Prepares the shared sandbox store from the start arguments. An outcome is set only if the
// arguments give one, and a refused argument is logged as a warning without stopping the set-up.
void PelloranApp::ConfigureSandboxStore() {
    const std::shared_ptr<Platform::Device::SandboxStore> sandbox = Platform::Device::SandboxStore::Shared();
    const PurchaseSwitches::SandboxChoice choice = PurchaseSwitches::Sandbox(platform_.args);
    if (choice.Outcome) sandbox->SetOutcome(*choice.Outcome);
    if (!choice.Refused.empty()) Platform::Log::Warning(choice.Refused);
    sandbox->SetProducts(SandboxProducts(definitions_.storeCatalog.get()));
}

// Lists what the sandbox can sell: enabled products that have a platform id. Of three products,
// one disabled and one without an id, a single one remains. A missing catalogue gives an empty
// list.
std::vector<Platform::Device::SandboxProduct> PelloranApp::SandboxProducts(const Core::Store::StoreCatalog* catalog) {
    std::vector<Platform::Device::SandboxProduct> products;
    if (!catalog) return products;
    for (const Core::Store::StoreProductDefinition& product : catalog->Products)
        if (product.Enabled && !product.PlatformProductId.empty())
            products.push_back({product.PlatformProductId, product.SuggestedPriceTwd});
    return products;
}

} // namespace Pelloran::Shell
