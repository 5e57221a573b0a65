#include "core/match/match_state_check.h"

#include <cstdint>
#include <cstdio>

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Match {

std::string MatchStateCheck(const MatchSnapshot& snapshot) {
    auto written = ToJson(snapshot);
    written.erase("Descriptor");
    const std::string text = written.dump();
    // 64-bit FNV-1a: a check against drift, not a seal; the channel itself is trusted.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

} // namespace Pelloran::Core::Match
