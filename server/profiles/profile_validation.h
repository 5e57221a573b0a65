#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Pelloran::Server::Profiles {

struct ProfileRefusal {
    std::string ErrorCode;
    std::string Message;
};

// A player id or request id the server takes: 1 to 128 printable ASCII characters without spaces.
bool IsValidKey(std::string_view key);

// Checks an uploaded profile, which is untrusted: every key the game knows must hold a value of its
// kind that reads back unchanged (unknown keys are kept as sent), the numbers must lie where play
// can bring them, and the profile must name its owner. None when it passes.
std::optional<ProfileRefusal> CheckUploadedProfile(const nlohmann::json& profile, std::string_view ownerId);

// Refuses "impossible-change" when the upload undoes what play only ever adds to: a record, a level,
// a count of wins or chests, an appearance revision, a recorded match, or a newer save format that an
// older game would overwrite. Both profiles have passed CheckUploadedProfile.
std::optional<ProfileRefusal> CheckChangeFrom(const nlohmann::json& stored, const nlohmann::json& uploaded);

} // namespace Pelloran::Server::Profiles
