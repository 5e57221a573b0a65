#include "core/profile/player_profile_json.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Profile {

std::string PlayerProfileJson::Serialize(const PlayerProfile& profile, bool indented) {
    return ToJson(profile).dump(indented ? 2 : -1, ' ', false, Platform::Json::json::error_handler_t::replace);
}

std::optional<PlayerProfile> PlayerProfileJson::Parse(std::string_view text, std::string* error) {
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
