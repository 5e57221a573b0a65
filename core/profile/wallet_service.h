#pragma once

#include <cstdint>
#include <string_view>

#include "core/economy/currency_kind.h"
#include "core/profile/profile_mutation.h"
#include "core/profile/transaction_result.h"

namespace Pelloran::Core::Profile {
class PlayerService;
struct PlayerCurrencies;
} // namespace Pelloran::Core::Profile

namespace Pelloran::Core::Profile {

class TransactionService;

// Currency changes of the loaded profile, each one transaction. Balances never pass the int32
// limit: an addition that would is refused as "balance-overflow".
class WalletService {
public:
    WalletService(Profile::PlayerService& players, TransactionService& transactions)
        : players_(players), transactions_(transactions) {}

    int32_t Balance(Economy::CurrencyKind currency) const;
    // The field of the kind; 0 for a value outside the enumeration.
    static int32_t Read(const Profile::PlayerCurrencies& wallet, Economy::CurrencyKind currency);
    // Stores max(0, value); nothing for a value outside the enumeration.
    static void Write(Profile::PlayerCurrencies& wallet, Economy::CurrencyKind currency, int32_t value);

    TransactionResult Spend(Economy::CurrencyKind currency, int32_t amount, std::string_view requestId,
                            std::string_view reason, const Profile::ProfileMutation& followUp = {});
    TransactionResult Grant(Economy::CurrencyKind currency, int32_t amount, std::string_view requestId,
                            std::string_view reason, const Profile::ProfileMutation& followUp = {});
    TransactionResult Exchange(Economy::CurrencyKind spendCurrency, int32_t spendAmount,
                               Economy::CurrencyKind receiveCurrency, int32_t receiveAmount, std::string_view requestId,
                               std::string_view exchangeId);

    // For use inside a running mutation (no transaction of their own). Credit raises OverflowError
    // when the balance would pass the limit, which fails the enclosing transaction as
    // "balance-overflow"; Debit answers whether it took the amount.
    static void Credit(Profile::PlayerProfile* profile, Economy::CurrencyKind currency, int32_t amount);
    bool Debit(Profile::PlayerProfile* profile, Economy::CurrencyKind currency, int32_t amount) const;

private:
    Profile::PlayerService& players_;
    TransactionService& transactions_;
};

} // namespace Pelloran::Core::Profile
