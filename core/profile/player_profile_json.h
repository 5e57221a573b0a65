#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/profile/player_profile.h"

namespace Pelloran::Core::Profile {

// The save-file text of a profile.
struct PlayerProfileJson {
    // Indented for the file; compact for in-memory snapshots. Text that is not valid UTF-8 is
    // written with replacement characters rather than failing the save.
    static std::string Serialize(const PlayerProfile& profile, bool indented);
    // The same text in place of what text held, reusing its memory.
    static void SerializeInto(std::string& text, const PlayerProfile& profile, bool indented);
    // The profile in the text; none when the text is not JSON or not a JSON object (the reason goes
    // to error when given). Unknown keys are ignored; absent keys keep their defaults.
    static std::optional<PlayerProfile> Parse(std::string_view text, std::string* error = nullptr);
};

} // namespace Pelloran::Core::Profile
