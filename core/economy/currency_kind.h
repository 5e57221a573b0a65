#pragma once

#include <cstdint>

namespace Pelloran::Core::Economy {

// The four wallet balances (Gold, Diamonds, GuildCoins, LeagueTokens of PlayerCurrencies).
enum class CurrencyKind : int32_t { Gold = 0, Diamond = 1, GuildCoin = 2, LeagueToken = 3 };

} // namespace Pelloran::Core::Economy
