/*
 * Reads and changes the currency balances of the loaded profile. Spend, Grant and Exchange check
 * their arguments, then run a mutation through the transaction service, which gets the request id
 * and an operation name; a mutation answers false to refuse. Credit and Debit do the same
 * arithmetic on a profile that a running mutation already holds. All of them reach a balance
 * through Read and Write, which share one mapping from currency kind to field.
 */
#include "core/profile/wallet_service.h"

#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Profile {

using Profile::PlayerProfile;
namespace Numbers = Platform::Numbers;

namespace {

// A new currency kind needs a case here; without one its balance reads as 0 and writes to it are
// dropped.
int32_t* Field(Profile::PlayerCurrencies& wallet, Economy::CurrencyKind currency) {
    switch (currency) {
    case Economy::CurrencyKind::Gold: return &wallet.Gold;
    case Economy::CurrencyKind::Diamond: return &wallet.Diamonds;
    case Economy::CurrencyKind::GuildCoin: return &wallet.GuildCoins;
    case Economy::CurrencyKind::LeagueToken: return &wallet.LeagueTokens;
    }
    return nullptr;
}

} // namespace

int32_t WalletService::Balance(Economy::CurrencyKind currency) const {
    return Read(players_.Profile().Currencies, currency);
}

int32_t WalletService::Read(const Profile::PlayerCurrencies& wallet, Economy::CurrencyKind currency) {
    // The cast only lets Field serve both Read and Write; nothing is written through this pointer.
    const int32_t* field = Field(const_cast<Profile::PlayerCurrencies&>(wallet), currency);
    return field ? *field : 0;
}

void WalletService::Write(Profile::PlayerCurrencies& wallet, Economy::CurrencyKind currency, int32_t value) {
    if (int32_t* field = Field(wallet, currency)) *field = std::max(0, value);
}

TransactionResult WalletService::Spend(Economy::CurrencyKind currency, int32_t amount, std::string_view requestId,
                                       std::string_view reason, const Profile::ProfileMutation& followUp) {
    // Checked before any transaction starts; a negative amount would otherwise raise the balance.
    if (amount < 1)
        return TransactionResult::Rejected(std::string(requestId), "invalid-amount", "消耗數量必須大於 0。 ");
    return transactions_.Execute(requestId, reason, [currency, amount, followUp](PlayerProfile& profile) {
        // Turns away a balance that is already too low before the follow-up runs.
        if (Read(profile.Currencies, currency) < amount) return false;
        if (followUp && !followUp(profile)) return false;
        // The follow-up may have spent from the same balance: never take less than asked.
        const int32_t balance = Read(profile.Currencies, currency);
        // With a balance of 100, an amount of 80 and a follow-up that spends 30, only 70 is left
        // here and the spend is refused. The follow-up's changes are already in the profile by
        // then, so this counts on a refused mutation being discarded.
        if (balance < amount) return false;
        Write(profile.Currencies, currency, balance - amount);
        return true;
    });
}

TransactionResult WalletService::Grant(Economy::CurrencyKind currency, int32_t amount, std::string_view requestId,
                                       std::string_view reason, const Profile::ProfileMutation& followUp) {
    if (amount < 1)
        return TransactionResult::Rejected(std::string(requestId), "invalid-amount", "獲得數量必須大於 0。 ");
    return transactions_.Execute(requestId, reason, [currency, amount, followUp](PlayerProfile& profile) {
        // Runs before the balance is read, so whatever the follow-up does to the same currency is
        // included in the sum.
        if (followUp && !followUp(profile)) return false;
        Write(profile.Currencies, currency, Numbers::CheckedAdd(Read(profile.Currencies, currency), amount));
        return true;
    });
}

TransactionResult WalletService::Exchange(Economy::CurrencyKind spendCurrency, int32_t spendAmount,
                                          Economy::CurrencyKind receiveCurrency, int32_t receiveAmount,
                                          std::string_view requestId, std::string_view exchangeId) {
    // Equal currencies are refused because the exchange would then be no more than a plain gain or
    // loss.
    if (spendAmount < 1 || receiveAmount < 1 || spendCurrency == receiveCurrency)
        return TransactionResult::Rejected(std::string(requestId), "invalid-exchange", "兌換設定無效。 ");
    const std::string operation = "exchange:" + std::string(exchangeId);
    return transactions_.Execute(requestId, operation, [=](PlayerProfile& profile) {
        const int32_t spend = Read(profile.Currencies, spendCurrency);
        if (spend < spendAmount) return false;
        Write(profile.Currencies, spendCurrency, spend - spendAmount);
        // The spend is already written when this addition can overflow, so both changes must stand
        // or fall together in the one transaction.
        Write(profile.Currencies, receiveCurrency,
              Numbers::CheckedAdd(Read(profile.Currencies, receiveCurrency), receiveAmount));
        return true;
    });
}

// Bad input is ignored without a sign to the caller, unlike Debit, which answers false.
void WalletService::Credit(PlayerProfile* profile, Economy::CurrencyKind currency, int32_t amount) {
    if (profile == nullptr || amount < 1) return;
    Write(profile->Currencies, currency, Numbers::CheckedAdd(Read(profile->Currencies, currency), amount));
}

// Takes the whole amount or nothing: 50 from a balance of 40 answers false and leaves 40.
bool WalletService::Debit(PlayerProfile* profile, Economy::CurrencyKind currency, int32_t amount) const {
    if (profile == nullptr || amount < 1) return false;
    const int32_t balance = Read(profile->Currencies, currency);
    if (balance < amount) return false;
    Write(profile->Currencies, currency, balance - amount);
    return true;
}

} // namespace Pelloran::Core::Profile
