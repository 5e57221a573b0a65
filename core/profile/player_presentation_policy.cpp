/*
 * Prepares profile texts for display on other players' screens and checks the form of avatar keys.
 * TryNormalize cleans both texts before it judges either, then applies the length limits and the
 * character rules to the cleaned versions. IsAvatarKey stands apart and tests only the spelling of
 * a key, not whether such an avatar exists.
 */
#include "core/profile/player_presentation_policy.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/crypto/unicode_normalization.h"

namespace Pelloran::Core::Profile {

namespace Text = Platform::Text;
namespace Unicode = Platform::Crypto::Unicode;

namespace {

constexpr size_t AvatarKeyLimit = 64;

// Drops a CR only when an LF follows; a lone CR stays and, inside a text, is later refused as a
// control character.
std::string WithoutCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out.push_back(text[i]);
    }
    return out;
}

// Markup would be read by the rich text of other players' screens.
bool Displayable(std::string_view text, bool lineBreaks) {
    for (char32_t c : Text::DecodeUtf8(text)) {
        if (c == U'<' || c == U'>') return false;
        // LF is itself a control character, so this exemption has to come before the category
        // test.
        if (c == U'\n' && lineBreaks) continue;
        if (Unicode::CategoryOf(c) == Unicode::GeneralCategory::Cc) return false;
    }
    return true;
}

} // namespace

bool PlayerPresentationPolicy::TryNormalize(std::string_view biography, std::string_view region, std::string& bio,
                                            std::string& place) {
    bio.clear();
    place.clear();
    // Both calls run before the results are tested, so a bad biography does not keep the region
    // from being filled in.
    const bool bioNormalized = Unicode::TryNormalizeNfc(Text::Trim(WithoutCrLf(biography)), bio);
    const bool placeNormalized = Unicode::TryNormalizeNfc(Text::Trim(region), place);
    if (!bioNormalized || !placeNormalized) return false;
    if (Unicode::CountTextElements(bio) > static_cast<size_t>(BiographyLimit) ||
        Unicode::CountTextElements(place) > static_cast<size_t>(RegionLimit))
        return false;
    // A biography may span lines; a region must stay on one.
    return Displayable(bio, true) && Displayable(place, false);
}

bool PlayerPresentationPolicy::IsAvatarKey(std::string_view value) {
    // Counts bytes, which equals characters here because the test below admits only ASCII.
    if (value.empty() || value.size() > AvatarKeyLimit) return false;
    return std::all_of(value.begin(), value.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; });
}

} // namespace Pelloran::Core::Profile
