#include "core/match/match_state_check.h"

#include "platform/base/hash.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Match {

std::string MatchStateCheck(const Records::MatchSnapshot& snapshot) {
    auto written = ToJson(snapshot);
    written.erase("Descriptor");
    const std::string text = written.dump();
    // 64-bit FNV-1a: a check against drift, not a seal; the channel itself is trusted.
    return Platform::Hash::Fnv1a64Hasher().Add(text).Hex();
}

} // namespace Pelloran::Core::Match
