// The store: the lobby's store page and the two stand-alone commerce screens, the context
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
#include "screens/commerce/treasury_vault.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "shell/store/purchase_messages.h"
#include "shell/store/purchase_switches.h"
#include "shell/store/store_controller.h"
#include "ui/kit/meta_card_ui.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Iap::MobileStoreIapService;
using Screens::Commerce::StoreScreenContext;
using Screens::Commerce::StoreScreenView;
using Screens::Lobby::LobbyPage;

namespace {

constexpr std::string_view StillPayingTitle = "付款仍在處理";
// Shown when the wait overlay calls back while the payment is still open, hence the request not to
// buy again.
constexpr std::string_view WaitingTooLongText = "請等待商店回應；若已付款，訂單會在驗證後送達。請勿重複購買。";
constexpr std::string_view TaijiOffer = "taiji_special_offer";
// The screens a purchase may have been made from, where the store's recovery notices are shown.
constexpr std::array<std::string_view, 5> PurchaseScreens = {
    "StoreScreen", "TrophyRoadScreen", "MonthlyAgreementScreen", "BattlePassScreen", "WardrobeScreen"};

std::string Grouped(int32_t value) { return UI::GameLanguage::Number(value, "N0"); }

// Passing false leaves inactive nodes out of the search. The result is null when there is no
// active scroll view.
Ui::ScrollRect* FirstScrollView(Ui::Node& root) {
    std::vector<Ui::ScrollRect*> views;
    root.GetComponentsInChildren(views, false);
    return views.empty() ? nullptr : views.front();
}

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// For the same player the lists add up: {a} followed by {b} gives {a, b}. A following {c} for
// another player gives {c} alone.
void StoreController::KeepVerifiedBundles(std::string_view playerId, const std::vector<std::string>& bundles) {
    // The comparison has to come before the owner is overwritten, or the earlier player's bundles
    // would pass to the new one.
    if (state_.verifiedBundleOwner != playerId) state_.verifiedBundles.clear();
    state_.verifiedBundleOwner = playerId;
    state_.verifiedBundles.insert(bundles.begin(), bundles.end());
}

// ---- Opening the store and the two commerce screens ----

void StoreController::ShowStore() {
    // Opening the store also asks the mobile service to take up pending work again. The cast gives
    // null for another service, which is then left alone.
    if (context_.Runtime())
        if (auto* mobile = dynamic_cast<MobileStoreIapService*>(context_.Runtime()->iapService.get()))
            mobile->RetryPending();
    Ui::Node& root = context_.BeginScreen(StoreScreenName);
    // A resumed page already has its content; building it again would put a second copy into the
    // same root.
    if (!context_.State().resumedLobbyPage) BuildStoreContent(root);
    context_.ConfigureLobbyPage(LobbyPage::Store);
}

void StoreController::ShowGoldExchange() {
    ShowCommerceScreen("GoldExchangeScreen", "GoldExchangeContent", "金幣兌換", "兌換資料載入失敗",
                       "GoldExchangeScroll", false);
}

void StoreController::ShowDiamondStore() {
    ShowCommerceScreen("DiamondStoreScreen", "DiamondStoreContent", "鑽石商城", "鑽石商品載入失敗",
                       "DiamondStoreScroll", true);
}

void StoreController::ShowCommerceScreen(std::string_view screenName, std::string_view contentName,
                                         std::string_view title, std::string_view missingTitle,
                                         std::string_view scrollName, bool diamonds) {
    // Checked before BeginScreen, so that while navigation is locked the current screen stays as
    // it is.
    if (context_.State().lobbyMatchNavigationLocked) return;
    context_.BeginScreen(screenName);
    Ui::Node& content = CommercePageContent(contentName, title, [this] { context_.ShowLobby(); });
    // Without a catalogue the page keeps its header and back button and shows an error state with
    // a retry in place of products.
    if (!context_.Definitions().storeCatalog) {
        Screens::CommerceKit::CommerceUi::State(content, missingTitle, "目前無法取得商品資料，請稍後再試。",
                                                [this, diamonds] {
                                                    // The retry goes through the public methods, which
                                                    // supply the names and titles again, so no string
                                                    // view has to be kept in the callback.
                                                    if (diamonds)
                                                        ShowDiamondStore();
                                                    else
                                                        ShowGoldExchange();
                                                });
        return;
    }
    Ui::Node& scroll = Screens::CommerceKit::CommerceUi::ScrollContent(content, std::string(scrollName), false);
    // No return action is given, so the Retry of this context leads to the store page and not back
    // to this commerce screen.
    const StoreScreenContext context = BuildStoreContext();
    if (diamonds)
        Screens::Commerce::TreasuryVault::BuildDiamondPage(scroll, context);
    else
        Screens::Commerce::TreasuryVault::BuildGoldExchangePage(scroll, context);
}

Ui::Node& StoreController::CommercePageContent(std::string_view name, std::string_view title,
                                               std::function<void()> back) {
    Ui::Node* screen = context_.Screens().Screen();
    // BeginScreen has to come first: the header and the content are both placed in the safe area
    // of the current screen.
    if (!screen) throw Platform::InvalidOperationError("A commerce page needs a screen.");
    Ui::Node& safe = UI::MetaCardUi::SafeArea(*screen);
    context_.Screens().AddHeader(title, true, std::move(back), "Back", "‹", &safe);
    return context_.Screens().ScreenContent(name, &safe);
}

Ui::Node& StoreController::CreateStoreContent(Ui::Node& root) {
    UI::ShopStyleUi::Background(root);
    // RefreshStoreAfterTransaction finds this node again by its name, so the two must use the same
    // constant.
    return UI::UiFactory::Rect(std::string(StoreContentName), root, {0.02f, 0.135f}, {0.98f, 0.87f});
}

void StoreController::BuildStoreContent(Ui::Node& root) {
    StoreScreenView::Build(CreateStoreContent(root), BuildStoreContext());
}

// Gathers what a commerce page shows and the callbacks it may call. The pointers to profile, units
// and purchase service are borrowed from the runtime and the definitions, so a context must not
// outlive them; without a runtime the profile and the service are null.
StoreScreenContext StoreController::BuildStoreContext(std::function<void()> returnAction) {
    // The default makes both the retry and the return from a summon lead to the store page.
    if (!returnAction) returnAction = [this] { ShowStore(); };
    StoreScreenContext context;
    const Core::Profile::PlayerProfile* profile =
        context_.Runtime() ? &context_.Runtime()->playerService->Profile() : nullptr;
    context.Profile = profile;
    // The bundles are handed over just when they belong to the player now loaded; after a change
    // of player the old set is held back until KeepVerifiedBundles replaces it.
    if (profile && state_.verifiedBundleOwner == profile->PlayerId)
        context.VerifiedBundles.emplace(state_.verifiedBundles.begin(), state_.verifiedBundles.end());
    context.Units = &context_.Definitions().allUnits;
    context.Catalog = context_.Definitions().storeCatalog;
    context.GachaPool = context_.Definitions().gachaPool;
    context.BattlePass = context_.Definitions().battlePassDefinition;
    context.Iap = context_.Runtime() ? context_.Runtime()->iapService.get() : nullptr;
    // The sale is a snapshot of this moment. A later purchase or refresh shows up when the page is
    // built again with a new context.
    if (context_.Runtime() && context_.Runtime()->flashSaleStore)
        context.FlashSale = context_.Runtime()->flashSaleStore->Snapshot();
    context.OpenWardrobe = [this] { context_.Areas().Wardrobe().ShowWardrobe(true, false); };
    context.OpenMonthly = [this] { ShowMonthlyAgreement(); };
    context.OpenBattlePass = [this] { context_.Areas().Pass().ShowBattlePass(); };
    context.OpenRoad = [this] { context_.Areas().Pass().ShowTrophyRoad(); };
    // The callback takes its own copy of the return action here, because the original is moved
    // into Retry below. Moving it first would leave this copy empty.
    context.PullGacha = [this, back = returnAction](int32_t count) {
        context_.Areas().Summons().PullGacha(count, back);
    };
    context.PurchaseIap = [this](const std::string& productId) { PurchaseIap(productId); };
    context.Exchange = [this](const std::string& exchangeId) { RequestGoldExchange(exchangeId); };
    context.ShowInformation = [this](const std::string& title, const std::string& text) {
        context_.Screens().PresentMessage(title, text, nullptr, false, nullptr, "GachaRules");
    };
    context.PurchaseFlashSale = [this](const std::string& offerId) { PurchaseFlashSale(offerId); };
    // Set just when the advert service requires the privacy options; otherwise the context keeps
    // its initial value.
    if (Core::Store::GoogleStoreRewardedAd::PrivacyOptionsRequired())
        context.AdPrivacyOptions = [this] { ShowAdPrivacyOptions(); };
    context.RefreshFlashSaleWithGold = [this] { RefreshFlashSaleWithGold(); };
    context.Retry = std::move(returnAction);
    return context;
}

// ---- Paid purchases ----

void StoreController::PurchaseIap(std::string_view productId) {
    if (!context_.Runtime() || !context_.Runtime()->storeService) return;
    // An owned string is needed because the set of verified bundles is searched by std::string,
    // not by a view.
    const std::string id(productId);
    const Core::Store::StoreCatalog* catalog = context_.Definitions().storeCatalog.get();
    if (auto* mobile = dynamic_cast<MobileStoreIapService*>(context_.Runtime()->iapService.get())) {
        // One payment at a time: while the service is busy a second request ends in a message and
        // does not reach BeginPurchase.
        if (mobile->IsPurchaseBusy()) {
            context_.Screens().ShowMessage(StillPayingTitle, "請等待上一筆付款完成。", [this] { ShowStore(); });
            return;
        }
        const Core::Store::StoreProductDefinition* product = catalog ? catalog->Product(id) : nullptr;
        const Core::Profile::PlayerProfile& profile = context_.Runtime()->playerService->Profile();
        // Either source is enough. A bundle the server knows counts as bought even if the local
        // profile does not list it, provided the set belongs to this player.
        const bool verified = state_.verifiedBundleOwner == profile.PlayerId && state_.verifiedBundles.contains(id);
        // This check covers a limit of exactly 1. A product with another limit, or one missing
        // from the catalogue, goes on to the service.
        if (product && product->PurchaseLimit == 1 && (Contains(profile.PurchasedProductIds, id) || verified)) {
            // The special offer closes to the lobby, the same place PurchaseMessages sends it
            // after a purchase.
            const bool toLobby = id == TaijiOffer;
            context_.Screens().ShowMessage("已購買", "此商品限購一次。", [this, toLobby] {
                if (toLobby)
                    context_.ShowLobby();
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
    // The snapshot above must precede this call, since the presentation compares it with the
    // profile after the grant.
    const Core::Store::StorePurchaseResult result = context_.Runtime()->storeService->PurchaseIapProduct(id);
    PresentNewLegendaryUnits(owned, [this, success = result.Success, message = result.Message] {
        context_.Screens().ShowMessage(success ? "購買完成" : "目前無法購買",
                                       message.empty() ? "商品尚未開放購買。" : message, [this] { ShowStore(); });
    });
}

void StoreController::ClosePurchaseOverlay() {
    Screens::Commerce::StorePurchaseOverlay* overlay = purchaseOverlay_.Get();
    // The reference is cleared before the overlay is destroyed, so a second call finds nothing and
    // returns.
    purchaseOverlay_ = nullptr;
    if (!overlay) return;
    Ui::Node& node = overlay->GetNode();
    // The overlay is its own panel over the canvas; never take the canvas with it.
    if (&node == context_.Screens().Canvas()) {
        overlay->Destroy();
        return;
    }
    // Hidden first because destruction takes effect at the end of the frame; the overlay would
    // otherwise stay visible under the next message.
    node.SetActive(false);
    node.Destroy();
}

// Describes how purchases are verified for one player: the server address, a way to get the token,
// and whether purchases are granted at once. Without connection settings the address keeps its
// initial value.
PurchaseRoad StoreController::PurchaseRoadOf(std::string_view playerId) {
    PurchaseRoad road;
    const auto settings = context_.ConnectionSettings();
    if (settings) road.apiBaseUrl = settings->BuildConfiguration().ApiBaseUrl;
    // Only the token of this player's own session on the server verifies this player's receipts.
    road.accessToken = [this, id = std::string(playerId)]() -> std::optional<std::string> {
        // This runs each time a token is asked for, so a sign-out, another player or a renewed
        // token since the road was made is taken into account.
        if (!context_.Online()) return std::nullopt;
        const OnlineSession& session = context_.Online()->Current();
        // All three must hold: a session on the remote server, for the player this road was made
        // for, with a token. If one fails, the answer is nothing rather than an empty string.
        if (session.Transport != SessionTransport::RemoteServer || session.PlayerId != id ||
            session.AccessToken.empty())
            return std::nullopt;
        return session.AccessToken;
    };
    road.immediatePurchases = PurchaseSwitches::ImmediatePurchases(context_.Args(), context_.DevelopmentMode());
    return road;
}

void StoreController::UseStore(std::shared_ptr<const Core::Store::StoreCatalog> catalog,
                               std::unique_ptr<Core::Iap::IIapService> service) {
    if (!context_.Runtime()) return;
    // An open overlay belongs to a payment of the service about to be replaced, so it goes first.
    ClosePurchaseOverlay();
    // The context gets a copy of the shared pointer before the runtime takes the original by move;
    // in the reverse order the context would receive an empty catalogue.
    context_.UseStoreCatalog(catalog);
    context_.Runtime()->UseStore(std::move(catalog), std::move(service));
    // The handlers were bound to the former service, so the new one needs its own set.
    InstallPurchaseHandlers(*context_.Runtime());
}

// Connects the mobile store's events to the screens. A runtime with another purchase service needs
// none of this, because PurchaseIap handles its result directly.
void StoreController::InstallPurchaseHandlers(PlayerRuntime& runtime) {
    auto* mobile = dynamic_cast<MobileStoreIapService*>(runtime.iapService.get());
    if (!mobile) return;
    Core::Store::StoreService* store = runtime.storeService.get();
    // The handler keeps a plain pointer to the runtime's store service, so it has to be installed
    // again when that service is exchanged. Its answer tells whether the goods were granted;
    // without a store service it is false.
    mobile->SetFulfillment([store](const Core::Iap::IapPurchaseResult& receipt) {
        return store && store->FulfillValidatedPurchase(receipt.ProductId, receipt).Success;
    });
    // The subscriptions are kept in the runtime's list, not in this controller, so they last as
    // long as that list holds them.
    auto& subscriptions = runtime.purchaseSubscriptions;
    subscriptions.push_back(mobile->ProductsChanged.Subscribe([this] { RefreshStoreAfterTransaction(); }));
    // The monthly page is rebuilt from scratch, so this waits until loading has ended. The screen
    // name is checked at the time of the event, because the player may have moved on.
    subscriptions.push_back(mobile->ProductsChanged.Subscribe([this, mobile] {
        if (context_.Screens().CurrentScreenName() == MonthlyAgreementScreenName &&
            mobile->State() != Core::Iap::IapServiceState::Loading)
            ShowMonthlyAgreement();
    }));
    subscriptions.push_back(mobile->ProductsChanged.Subscribe([this] { context_.Areas().Pass().RefreshBattlePass(); }));
    subscriptions.push_back(mobile->ProductsChanged.Subscribe([this] {
        if (context_.Screens().CurrentScreenName() == "TrophyRoadScreen") context_.Areas().Pass().RefreshTrophyRoad();
    }));
    // A notice that arrives on a screen outside the list is not shown or kept for later by this
    // handler.
    subscriptions.push_back(mobile->RecoveryNotice.Subscribe([this](const std::string& message) {
        const std::string screen = context_.Screens().CurrentScreenName();
        if (std::find(PurchaseScreens.begin(), PurchaseScreens.end(), screen) != PurchaseScreens.end())
            context_.Screens().ShowMessage("購買紀錄", message, nullptr);
    }));
    // Any earlier overlay is closed for both values, so a repeated true replaces it and does not
    // stack a second one, and false simply leaves none.
    subscriptions.push_back(mobile->PurchaseBusyChanged.Subscribe([this](bool active) {
        ClosePurchaseOverlay();
        Ui::Node* canvas = context_.Screens().Canvas();
        if (!active || !canvas) return;
        // This callback ends the waiting on screen, not the payment: it removes the overlay and
        // asks for patience, while a later PurchaseCompleted still shows its own message.
        purchaseOverlay_ = Screens::Commerce::StorePurchaseOverlay::Show(*canvas, [this] {
            ClosePurchaseOverlay();
            context_.Screens().ShowMessage(StillPayingTitle, WaitingTooLongText, [this] { ShowStore(); });
        });
    }));
    subscriptions.push_back(mobile->PurchaseCompleted.Subscribe([this](const Core::Iap::IapPurchaseResult& receipt) {
        // Closed here as well, so the message does not depend on the busy event arriving first.
        ClosePurchaseOverlay();
        ShowPurchaseCompleted(receipt);
    }));
}

void StoreController::ShowPurchaseCompleted(const Core::Iap::IapPurchaseResult& receipt) {
    // Read when the receipt arrives, since the text for the collector pass depends on whether the
    // profile is premium by then.
    const bool premium = context_.Runtime() && context_.Runtime()->playerService->Profile().BattlePass.PremiumOwned;
    const PurchaseMessage message =
        PurchaseMessages::For({receipt.ProductId, receipt.Success, receipt.Message}, premium,
                              context_.Screens().CurrentScreenName() == "TrophyRoadScreen");
    // The callback carries the chosen screen as an enum value, so the destination is fixed when
    // the message appears, even if the current screen changes before it closes.
    context_.Screens().ShowMessage(message.Title, message.Text, [this, back = message.Return] {
        if (back == PurchaseReturn::MonthlyAgreement)
            ShowMonthlyAgreement();
        else if (back == PurchaseReturn::TrophyRoad)
            context_.Areas().Pass().ShowTrophyRoad();
        else if (back == PurchaseReturn::BattlePass)
            context_.Areas().Pass().ShowBattlePass();
        else if (back == PurchaseReturn::Lobby)
            context_.ShowLobby();
        else
            ShowStore();
    });
}

// ---- The exchange, the flash sale and the advert privacy form ----

void StoreController::RequestGoldExchange(std::string_view exchangeId) {
    const Core::Store::StoreCatalog* catalog = context_.Definitions().storeCatalog.get();
    const Core::Store::CurrencyExchangeDefinition* exchange = catalog ? catalog->Exchange(exchangeId) : nullptr;
    // An unknown exchange and a missing runtime or store service share one message, which returns
    // to the exchange page.
    if (!exchange || !context_.Runtime() || !context_.Runtime()->storeService) {
        context_.Screens().ShowMessage("兌換失敗", "找不到這個兌換項目。", [this] { ShowGoldExchange(); });
        return;
    }
    // The id and the amount are copied because the dialog stays open after this method returns,
    // and the catalogue that owns the definition may be replaced meanwhile.
    const std::string id = exchange->ExchangeId;
    const int32_t gold = exchange->GoldAmount;
    context_.Screens().ShowConfirmation(
        "確認兌換",
        UI::GameLanguage::Format("確定消耗 {0} 鑽石，兌換 {1} 金幣嗎？", Grouped(exchange->DiamondCost), Grouped(gold)),
        [this, id, gold] {
            // Checked a second time, as the runtime may be gone when the player confirms.
            if (!context_.Runtime() || !context_.Runtime()->storeService) return;
            // The transaction id is made on confirmation, so opening and cancelling the dialog
            // uses none.
            const Core::Store::StorePurchaseResult result = context_.Runtime()->storeService->ExchangeGold(
                id, Core::Profile::TransactionService::NewId("exchange"));
            // The tray's reward is built from the amount shown in the dialog, not read from the
            // result. It is a local list, so its address is valid until this callback ends.
            const std::vector<Core::Rewards::RewardDefinition> rewards{{Core::Rewards::RewardType::Gold, gold}};
            context_.Screens().PresentPrizeTray(
                result.Success, "兌換完成", "兌換失敗",
                result.Success ? UI::GameLanguage::Format("已獲得 {0:N0} 金幣。", gold) : result.Message,
                [this] { ShowGoldExchange(); }, &rewards, nullptr);
        },
        [this] { ShowGoldExchange(); });
}

void StoreController::PurchaseFlashSale(std::string_view offerId) {
    if (!context_.Runtime() || !context_.Runtime()->flashSaleStore) return;
    const auto owned = SnapshotUnlockedUnits();
    // The units were copied just above, before the purchase changes the profile, so a legendary
    // unit from the sale is recognised as new.
    Core::Store::FlashSaleCommandResult result =
        context_.Runtime()->flashSaleStore->Purchase(offerId, Core::Profile::TransactionService::NewId("flash-sale"));
    // The whole result moves into the callback, and the tray gets a pointer to the rewards inside
    // it. A pointer to the method's local would dangle if the presentation finishes later.
    PresentNewLegendaryUnits(owned, [this, result = std::move(result)] {
        context_.Screens().PresentPrizeTray(
            result.Success, "特惠已領取", "目前無法領取", FlashSaleClaimText(result),
            [this] { RefreshStoreAfterTransaction(); }, &result.Rewards, nullptr);
    });
}

std::string StoreController::FlashSaleClaimText(const Core::Store::FlashSaleCommandResult& result) {
    // A success without rewards also takes the service's text, since there would be nothing to
    // list in a receipt.
    if (!result.Success || result.Rewards.empty()) return result.Message;
    return Core::Rewards::RewardReceiptFormatter::Format(result.Rewards);
}

void StoreController::RefreshFlashSaleWithGold() {
    if (!context_.Runtime() || !context_.Runtime()->flashSaleStore) return;
    const Core::Store::FlashSaleCommandResult result = context_.Runtime()->flashSaleStore->RefreshWithGold(
        Core::Profile::TransactionService::NewId("flash-sale-gold-refresh"));
    // Success and failure both end in a rebuild, so the page shows the sale and the balance as
    // they are now.
    context_.Screens().ShowMessage(result.Success ? "商店已刷新" : "目前無法刷新", result.Message,
                                   [this] { RefreshStoreAfterTransaction(); });
}

void StoreController::ShowAdPrivacyOptions() {
    // The page is rebuilt afterwards because BuildStoreContext asks again whether the privacy
    // entry is required.
    Core::Store::GoogleStoreRewardedAd::OpenPrivacyOptions([this] { RefreshStoreAfterTransaction(); });
}

void StoreController::RefreshStoreAfterTransaction() {
    // Always, so that a cached store page is built again when it is next shown.
    state_.storePresentationRevision += 1;
    Ui::Node* screen = context_.Screens().Screen();
    // On any other screen the raised revision is enough; there is no open store page to rebuild.
    if (!screen || context_.Screens().CurrentScreenName() != StoreScreenName) return;
    Ui::Node* content = screen->FindChild(StoreContentName);
    if (!content) return;
    // The position is read before the old content goes. The value 1 stands in when there is no
    // active scroll view to ask.
    float position = 1;
    if (Ui::ScrollRect* view = FirstScrollView(*content)) position = view->VerticalNormalizedPosition();
    // The children are listed first, so the loop that destroys them does not index a collection it
    // may be changing.
    std::vector<Ui::Node*> children;
    for (size_t i = 0; i < content->ChildCount(); ++i) children.push_back(&content->Child(i));
    for (Ui::Node* child : children) {
        // Deactivation takes the old views out of the search below, which skips inactive nodes;
        // destruction alone would leave them to be found first.
        child->SetActive(false);
        child->Destroy();
    }
    StoreScreenView::Build(*content, BuildStoreContext());
    // The whole canvas pass, not only a layout rebuild: the new page's size fitters settle only there.
    if (Ui::Node* canvas = context_.Screens().Canvas()) canvas->GetScene().UpdateCanvas();
    // The old page's views are still there until the frame ends: the new one is the first active one.
    std::vector<Ui::ScrollRect*> views;
    content->GetComponentsInChildren(views, false);
    // The position is set after the canvas pass, when the new content has its size; set earlier,
    // it would be measured against an unsettled height.
    if (!views.empty()) views.front()->SetVerticalNormalizedPosition(position);
    context_.RefreshPersistentCurrency();
}

// ---- The legendary presentation after a grant ----

std::set<std::string, std::less<>> StoreController::SnapshotUnlockedUnits() const {
    std::set<std::string, std::less<>> owned;
    if (context_.Runtime())
        owned.insert(context_.Runtime()->playerService->Profile().UnlockedUnits.begin(),
                     context_.Runtime()->playerService->Profile().UnlockedUnits.end());
    return owned;
}

void StoreController::PresentNewLegendaryUnits(const std::set<std::string, std::less<>>& previouslyOwned,
                                               std::function<void()> completed) {
    // Collects units that are legendary, unlocked now and absent from the snapshot. With {a}
    // before and {a, b, c} now, where b alone is legendary, the result is {b}. The order is that
    // of the definitions, not of the unlocking.
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> fresh;
    if (context_.Runtime()) {
        const std::vector<std::string>& unlocked = context_.Runtime()->playerService->Profile().UnlockedUnits;
        for (const auto& unit : context_.Definitions().allUnits)
            if (unit && unit->Rarity() == Core::Units::UnitRarity::Legendary && !previouslyOwned.contains(unit->Id()) &&
                Contains(unlocked, unit->Id()))
                fresh.push_back(unit);
    }
    // With nothing new, or without a runtime, the callback runs at once inside this call. Callers
    // put their result message there, so skipping it would leave the player without an answer.
    if (fresh.empty()) {
        if (completed) completed();
        return;
    }
    Screens::Commerce::LegendaryAcquisitionPresentation::Play(context_.Screens().Screen(), fresh, std::move(completed));
}

void StoreController::ConfigureSandboxStore() {
    const std::shared_ptr<Platform::Device::SandboxStore> sandbox = Platform::Device::SandboxStore::Shared();
    const PurchaseSwitches::SandboxChoice choice = PurchaseSwitches::Sandbox(context_.Args());
    // Without a valid switch the outcome is not touched, so the sandbox keeps the one it had. The
    // products are set in either case.
    if (choice.Outcome) sandbox->SetOutcome(*choice.Outcome);
    if (!choice.Refused.empty()) Platform::Log::Warning(choice.Refused);
    sandbox->SetProducts(SandboxProducts(context_.Definitions().storeCatalog.get()));
}

std::vector<Platform::Device::SandboxProduct>
StoreController::SandboxProducts(const Core::Store::StoreCatalog* catalog) {
    std::vector<Platform::Device::SandboxProduct> products;
    if (!catalog) return products;
    // A disabled product, or one without a platform id, is left out; the rest keep the catalogue's
    // order. A missing catalogue gives an empty list.
    for (const Core::Store::StoreProductDefinition& product : catalog->Products)
        if (product.Enabled && !product.PlatformProductId.empty())
            products.push_back({product.PlatformProductId, product.SuggestedPriceTwd});
    return products;
}

} // namespace Pelloran::Shell
