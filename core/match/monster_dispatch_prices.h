#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Pelloran::Core::Match {

// The PvP monster shop: the only enemies a player may buy and send, with their gold prices.
inline const std::map<std::string, int32_t, std::less<>>& MonsterDispatchPrices() {
    static const std::map<std::string, int32_t, std::less<>> prices = {
        {"meteor-sprinter", 60}, {"rift-twin", 120}, {"glass-warden", 180}};
    return prices;
}

} // namespace Pelloran::Core::Match
