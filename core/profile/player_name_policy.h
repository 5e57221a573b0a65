#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Pelloran::Core::Profile {

// Whether a wanted display name is acceptable, and how it is written.
struct PlayerNamePolicy {
    static constexpr int32_t RenameDiamondCost = 20;
    static constexpr int32_t MaxTextElements = 12;

    // NFC, trimmed, each run of white space one blank; empty for a blank name or one holding a
    // control character.
    static std::string NormalizeWhitespace(std::string_view rawName);
    // On failure the code and message say why and the name still holds the normalised text; on
    // success both are empty.
    static bool TryNormalize(std::string_view rawName, std::string& normalizedName, std::string& errorCode,
                             std::string& message);
};

} // namespace Pelloran::Core::Profile
