#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/units/hero_ids.h"

namespace Pelloran::Core::Profile {

// Checks and writes the biography, region and avatar key the profile page sends to other players.
struct PlayerPresentationPolicy {
    static constexpr int32_t BiographyLimit = 100;
    static constexpr int32_t RegionLimit = 20;
    static constexpr std::string_view DefaultAvatar = Units::HeroIds::Flare;

    // bio: CR LF made LF, trimmed, NFC; place: trimmed, NFC. Both are kept when the texts are
    // refused for length or for markup and control characters; text that is not well-formed UTF-8
    // is refused and leaves its out empty.
    static bool TryNormalize(std::string_view biography, std::string_view region, std::string& bio, std::string& place);
    // Not empty, at most 64 characters of a to z, 0 to 9, "-" and "_".
    static bool IsAvatarKey(std::string_view value);
};

} // namespace Pelloran::Core::Profile
