/*
 * Turns paid products and gold exchanges into changes of the player's profile. A validated receipt
 * and a development purchase both end in ApplyProduct, which runs inside a transaction, makes its
 * checks first and then changes the profile it is handed. The receipt path also records the order
 * id in that profile, and this record lets a repeated receipt be answered as done without a second
 * grant. Exchanges take a shorter path straight to the wallet. Refusals come back as player-facing
 * text in the result.
 */
#include "core/store/service/store_service.h"

#include <algorithm>

#include "core/iap/mobile_store_iap_service.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/profile/wallet_service.h"
#include "core/rewards/service/reward_service.h"
#include "core/store/billing_identity.h"
#include "core/store/service/monthly_agreement_service.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Store {

using Economy::CurrencyKind;
using Profile::PlayerProfile;
using Profile::TransactionResult;
using Rewards::RewardDefinition;
using Rewards::RewardType;
namespace Text = Platform::Text;
namespace Time = Platform::Time;

namespace {

constexpr std::string_view ProductMissingMessage = "商品不存在或已停用。";
constexpr std::string_view OnceOnlyMessage = "此商品每位玩家只能購買一次。";
constexpr std::string_view ContentClosedMessage = "此商品的內容尚未開放。";
constexpr std::string_view SeasonPendingMessage = "等待確認購買賽季，請稍後重試。";
// Serves both as the refusal for a pass that is already open and as the success text after opening
// one, so the wording has to fit both.
constexpr std::string_view PassOwnedMessage = "本季典藏已啟用。";
constexpr std::string_view PassSeasonEndedMessage = "訂單已處理，購買的賽季已結束。";
constexpr std::string_view ExchangeMissingMessage = "兌換項目不存在或已停用。";
constexpr std::string_view NoDiamondsMessage = "鑽石不足。";
constexpr std::string_view NotValidatedMessage = "訂單尚未通過驗證，未發放內容。";
constexpr std::string_view AlreadyGrantedMessage = "交易已處理。";
constexpr std::string_view DiamondsDeliveredMessage = "鑽石已送達。";
constexpr std::string_view StarterDeliveredMessage = "傳奇啟航禮已入帳，可至角色與錢包查看。";
// The 20 in this text is a literal and has to change together with OwnedHeroShards.
constexpr std::string_view TaijiDeliveredMessage = "太極獎勵已送達；已擁有時轉為 20 個太極星命碎片。";
constexpr std::string_view MonthlyActivatedMessage = "每日獎勵可在月卡頁領取，期滿不會自動續費。";
constexpr std::string_view LifetimeActivatedMessage = "里程碑永久卡已啟用。";

constexpr std::string_view TaijiOffer = "taiji_special_offer";
constexpr std::string_view MonthlySeasonPrefix = "monthly-";
// A bundle hero the player already has arrives as this many of its star-fate shards.
constexpr int32_t OwnedHeroShards = 20;

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Keeps an id from being added twice, so buying a repeatable product again does not grow the list.
void AppendOnce(std::vector<std::string>& list, std::string_view id) {
    if (!Contains(list, id)) list.emplace_back(id);
}

bool IsLegendaryStarter(std::string_view productId) {
    const auto& starters = BillingIdentity::LegendaryStarterProducts;
    return std::find(starters.begin(), starters.end(), productId) != starters.end();
}

// With a limit of 1 the product closes once its id is in PurchasedProductIds. With 0 the recorded
// id has no effect and the product can be bought again.
bool BoughtUpToLimit(const PlayerProfile& profile, const StoreProductDefinition& product) {
    return product.PurchaseLimit == 1 && Contains(profile.PurchasedProductIds, product.ProductId);
}

} // namespace

// Only the player service is required here; a null catalogue or reward service is met by checks in
// the methods that use them. The services are borrowed, so they have to outlive this object.
StoreService::StoreService(Profile::PlayerService* playerService, std::shared_ptr<const StoreCatalog> catalog,
                           Rewards::RewardService* rewardService, Iap::IIapService* iap,
                           MonthlyAgreementService* monthlyAgreements, Platform::Time::UtcNow clock)
    : players_(*Platform::RequireNotNull(playerService, "playerService")), catalog_(std::move(catalog)),
      rewards_(rewardService), iap_(iap), monthly_(monthlyAgreements), clock_(std::move(clock)) {}

Time::TimePoint StoreService::Now() const { return clock_ ? clock_() : Time::Now(); }

// Skips disabled agreements, so one earlier in the list does not hide an enabled one behind it.
// catalog_ is used unchecked because the product passed in was itself looked up there. The
// returned pointer lives only as long as the catalogue.
const MonthlyAgreementDefinition* StoreService::AgreementOf(const StoreProductDefinition& product) const {
    for (const MonthlyAgreementDefinition& agreement : catalog_->MonthlyAgreements)
        if (agreement.ProductId == product.ProductId && agreement.Enabled) return &agreement;
    return nullptr;
}

// Every refusal returns before the profile is changed. A case checks first, then collects its
// rewards in contents, and the shared steps after the switch apply them and record the product. A
// new kind has to keep that order, or a refused purchase could leave a partial change in the
// profile.
bool StoreService::ApplyProduct(PlayerProfile& profile, const StoreProductDefinition& product,
                                std::string_view purchaseSeason, Time::TimePoint now, std::string& message,
                                std::string& refusal) const {
    if (BoughtUpToLimit(profile, product)) {
        refusal = OnceOnlyMessage;
        return false;
    }
    // Tested for every kind up front, because the agreement case and the final reward loop use
    // rewards_ without another check.
    if (!rewards_) {
        refusal = ContentClosedMessage;
        return false;
    }
    std::vector<RewardDefinition> contents;
    switch (product.Kind) {
    case StoreProductKind::DiamondPack:
        if (product.DiamondAmount < 1) {
            refusal = ContentClosedMessage;
            return false;
        }
        message = DiamondsDeliveredMessage;
        break;
    case StoreProductKind::Bundle: {
        const bool starter = IsLegendaryStarter(product.ProductId);
        if (!Text::IsBlank(product.FeaturedUnitId)) {
            // The featured hero has to be among the player service's units, where null entries are
            // skipped; otherwise the bundle would grant an id that no unit answers to.
            const auto& units = players_.Units();
            const bool known = std::any_of(units.begin(), units.end(), [&](const auto& unit) {
                return unit && unit->Id() == product.FeaturedUnitId;
            });
            if (!known) {
                refusal = ContentClosedMessage;
                return false;
            }
            if (Contains(profile.UnlockedUnits, product.FeaturedUnitId))
                contents.emplace_back(RewardType::UnitShard, OwnedHeroShards, product.FeaturedUnitId);
            else
                contents.emplace_back(RewardType::Unit, 1, product.FeaturedUnitId);
        } else if (starter) {
            // A starter bundle must name its hero, whereas another bundle may consist of diamonds
            // alone.
            refusal = ContentClosedMessage;
            return false;
        }
        if (starter) contents.emplace_back(RewardType::Gold, LegendaryCommerceContent::StarterGold);
        // Reached with empty contents only by a bundle that has no hero and is not a starter. With
        // DiamondAmount 0 it would take the order and deliver nothing.
        if (contents.empty() && product.DiamondAmount < 1) {
            refusal = ContentClosedMessage;
            return false;
        }
        message = starter                           ? StarterDeliveredMessage
                  : product.ProductId == TaijiOffer ? TaijiDeliveredMessage
                                                    : DiamondsDeliveredMessage;
        break;
    }
    case StoreProductKind::PremiumBattlePass: {
        Profile::BattlePassProgressData& pass = profile.BattlePass;
        std::string current;
        try {
            // A time that has no season id raises an exception; catching it here turns it into a
            // refusal instead of letting it escape through the transaction.
            current = BillingIdentity::SeasonId(now);
        } catch (const Platform::ArgumentOutOfRangeError&) {
            refusal = SeasonPendingMessage;
            return false;
        }
        // The receipt's season wins over the clock, so an order paid in one season and delivered
        // in the next is judged by the first.
        const std::string season = Text::IsBlank(purchaseSeason) ? current : std::string(purchaseSeason);
        const bool storedMonthly = Text::StartsWith(pass.SeasonId, MonthlySeasonPrefix);
        // Season ids are compared as text. The purchase is too late when its season sorts before
        // the current one, or when the profile already holds a later monthly track, as can happen
        // with a clock that runs behind. Without a purchase season the first test cannot hold, so
        // only the second leads to the pending refusal.
        if (season < current || (storedMonthly && pass.SeasonId > season)) {
            // Paid in a season that is over: the order is settled, and there is no track left to open.
            if (Text::IsBlank(purchaseSeason)) {
                refusal = SeasonPendingMessage;
                return false;
            }
            // Leaving by break rather than by refusal makes the method return true, so
            // FulfillValidatedPurchase records the order id.
            message = PassSeasonEndedMessage;
            break;
        }
        if (pass.SeasonId == season && pass.PremiumOwned) {
            refusal = PassOwnedMessage;
            return false;
        }
        // Another season starts a fresh track that keeps nothing but the level cap. Within the
        // same season the progress stays and only the premium flag changes.
        if (pass.SeasonId != season) {
            const int32_t cap = pass.LevelCap;
            pass = Profile::BattlePassProgressData{};
            pass.SeasonId = season;
            pass.LevelCap = cap;
        }
        pass.PremiumOwned = true;
        message = PassOwnedMessage;
        break;
    }
    case StoreProductKind::MonthlyAgreement: {
        const MonthlyAgreementDefinition* agreement = AgreementOf(product);
        // The immediate table is optional, so a blank id passes, but a named table that cannot be
        // found refuses the purchase. The daily table is required.
        const bool immediateMissing = agreement && !Text::IsBlank(agreement->ImmediateRewardTableId) &&
                                      !rewards_->FindTable(agreement->ImmediateRewardTableId);
        if (!agreement || immediateMissing || !rewards_->FindTable(agreement->DailyRewardTableId)) {
            refusal = ContentClosedMessage;
            return false;
        }
        if (const auto* table = rewards_->FindTable(agreement->ImmediateRewardTableId))
            contents.insert(contents.end(), table->Rewards.begin(), table->Rewards.end());
        // Changes the profile, so it has to stay behind the table checks; nothing after it can
        // refuse.
        MonthlyAgreementService::Activate(profile, *agreement, now);
        message = MonthlyActivatedMessage;
        break;
    }
    case StoreProductKind::LifetimeRoadCard: message = LifetimeActivatedMessage; break;
    default: refusal = ContentClosedMessage; return false;
    }
    // Diamonds are added here for every kind, so no case adds them itself. A bundle with an owned
    // hero and DiamondAmount 300 ends up with 20 shards and 300 diamonds.
    if (product.DiamondAmount > 0) contents.emplace_back(RewardType::Diamond, product.DiamondAmount);
    for (const RewardDefinition& reward : contents)
        if (reward.Amount > 0) rewards_->Apply(profile, reward);
    AppendOnce(profile.PurchasedProductIds, product.ProductId);
    return true;
}

StorePurchaseResult StoreService::FulfillValidatedPurchase(std::string_view productId,
                                                           const Iap::IapPurchaseResult& receipt) {
    StorePurchaseResult result;
    result.Iap = receipt;
    const std::string orderId = Text::Trim(receipt.TransactionId);
    // A receipt with a blank product id is accepted, one that names another product is not. The
    // trimmed order id is used from here on, so stray spaces cannot make one order look like two.
    if (!receipt.ReceiptValidated || orderId.empty() ||
        (!Text::IsBlank(receipt.ProductId) && receipt.ProductId != productId)) {
        result.Message = NotValidatedMessage;
        return result;
    }
    // Comes before the catalogue lookup, so a repeat of a granted order still succeeds after its
    // product has left the catalogue.
    if (Contains(players_.Profile().ValidatedPurchaseTransactionIds, orderId)) {
        // Granted before (a crash may have kept the store from hearing so): confirm it, grant nothing.
        result.Success = true;
        result.Message = AlreadyGrantedMessage;
        result.Transaction = TransactionResult::Accepted("iap-" + orderId, true);
        return result;
    }
    // Enabled is not tested here, unlike in PurchaseIapProduct: the order is already paid, and
    // switching the product off does not stop its delivery.
    const StoreProductDefinition* product = catalog_ ? catalog_->Product(productId) : nullptr;
    if (!product) {
        result.Message = ProductMissingMessage;
        return result;
    }
    // ApplyProduct would fall back to the current season, which may not be the one that was paid
    // for. Returning before the order id is recorded leaves the order open for a retry.
    if (product->Kind == StoreProductKind::PremiumBattlePass && Text::IsBlank(receipt.PurchaseSeasonId)) {
        result.Message = SeasonPendingMessage;
        return result;
    }
    const Time::TimePoint now = Now();
    std::string message;
    std::string refusal;
    result.Transaction =
        players_.Transactions().Execute("iap-" + orderId, "iap:" + product->ProductId, [&](PlayerProfile& profile) {
            // Repeats the earlier check on the profile being changed. The id is added only after
            // ApplyProduct succeeds, so grant and record belong to the same transaction.
            if (Contains(profile.ValidatedPurchaseTransactionIds, orderId)) return false;
            if (!ApplyProduct(profile, *product, receipt.PurchaseSeasonId, now, message, refusal)) return false;
            profile.ValidatedPurchaseTransactionIds.push_back(orderId);
            return true;
        });
    result.Success = result.Transaction.Success;
    // The transaction's own message is the last resort, for a failure that left no refusal text,
    // such as the duplicate check in the lambda.
    result.Message = result.Success ? message : !refusal.empty() ? refusal : result.Transaction.Message;
    return result;
}

StorePurchaseResult StoreService::PurchaseIapProduct(std::string_view productId) {
    StorePurchaseResult result;
    result.Iap.ProductId = std::string(productId);
    // A platform store grants only through a verified receipt.
    if (dynamic_cast<Iap::MobileStoreIapService*>(iap_)) return result;
    const StoreProductDefinition* product = catalog_ ? catalog_->Product(productId) : nullptr;
    if (!product || !product->Enabled) {
        result.Message = ProductMissingMessage;
        return result;
    }
    const Time::TimePoint now = Now();
    std::string message;
    std::string refusal;
    // Takes a new transaction id on each call and records no order id, so only the purchase limit
    // and ApplyProduct's own checks stop a repeat. The blank season makes a pass open the current
    // track.
    result.Transaction = players_.Transactions().Execute(
        Profile::TransactionService::NewId("iap-development"), "iap:" + product->ProductId,
        [&](PlayerProfile& profile) { return ApplyProduct(profile, *product, {}, now, message, refusal); });
    result.Success = result.Transaction.Success;
    result.Message = result.Success ? message : !refusal.empty() ? refusal : result.Transaction.Message;
    result.Iap.Success = result.Success;
    result.Iap.Message = result.Message;
    return result;
}

StorePurchaseResult StoreService::ExchangeGold(std::string_view exchangeId, std::string_view requestId) {
    StorePurchaseResult result;
    const CurrencyExchangeDefinition* exchange = catalog_ ? catalog_->Exchange(exchangeId) : nullptr;
    if (!exchange || !exchange->Enabled) {
        result.Message = ExchangeMissingMessage;
        return result;
    }
    result.Transaction = players_.Wallet().Exchange(CurrencyKind::Diamond, exchange->DiamondCost, CurrencyKind::Gold,
                                                    exchange->GoldAmount, requestId, exchange->ExchangeId);
    result.Success = result.Transaction.Success;
    // A rejected exchange is reported to the player as a lack of diamonds; other outcomes keep the
    // wallet's message.
    result.Message = result.Transaction.ErrorCode == "transaction-rejected" ? std::string(NoDiamondsMessage)
                                                                            : result.Transaction.Message;
    return result;
}

} // namespace Pelloran::Core::Store
