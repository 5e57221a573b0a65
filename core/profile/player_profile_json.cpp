/*
 * Turns a profile into save text and back. Writing goes straight into a string, while reading
 * builds a JSON tree first and fills a default-constructed profile from it.
 */
#include "core/profile/player_profile_json.h"
#include "platform/base/json_fields.h"

#include "platform/base/json_writer.h"

namespace Pelloran::Core::Profile {

std::string PlayerProfileJson::Serialize(const PlayerProfile& profile, bool indented) {
    std::string text;
    SerializeInto(text, profile, indented);
    return text;
}

void PlayerProfileJson::SerializeInto(std::string& text, const PlayerProfile& profile, bool indented) {
    // Streamed from the records: the same bytes as dumping ToJson(profile), without building the tree.
    text.clear();
    Platform::Json::AppendText(text, profile, indented ? 2 : -1);
}

std::optional<PlayerProfile> PlayerProfileJson::Parse(std::string_view text, std::string* error) {
    // The third argument turns exceptions off: malformed text comes back as a discarded value,
    // tested first so that it gets its own error.
    Platform::Json::json j = Platform::Json::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "the text is not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        if (error) *error = "the JSON holds no profile object";
        return std::nullopt;
    }
    PlayerProfile profile;
    FromJson(j, profile);
    return profile;
}

} // namespace Pelloran::Core::Profile
