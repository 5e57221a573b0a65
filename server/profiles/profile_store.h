#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/profiles/profile_validation.h"
#include "server/store/database.h"

namespace Pelloran::Server::Profiles {

struct StoredProfile {
    int64_t Revision = 0;
    std::string ProfileJson;
};

struct SaveOutcome {
    enum class Kind { Saved, Duplicate, Conflict, Refused };
    Kind Result = Kind::Saved;
    // Saved and Duplicate: the revision the save made. Conflict and Refused: the server's current revision.
    int64_t Revision = 0;
    // Refused: why.
    ProfileRefusal Refusal;
};

// Each player's latest profile, its revision (1 for the first save, one more for each save after)
// and the revision each request id made, so that a repeated request is answered without a write.
class ProfileStore final {
public:
    explicit ProfileStore(Store::Database& database) : database_(database) {}

    std::optional<StoredProfile> Find(std::string_view playerId);
    // Judges an upload against the stored profile it replaces; none lets it through.
    using ChangeCheck = std::function<std::optional<ProfileRefusal>(const std::string& storedJson)>;

    // Writes the profile when expectedRevision is the current one (0 for a player with none yet) and
    // check lets the change through, in one transaction with the request's record, so that no other
    // save slips in between the check and the write.
    SaveOutcome Save(std::string_view playerId, std::string_view requestId, int64_t expectedRevision,
                     std::string_view profileJson, const ChangeCheck& check = {});

private:
    Store::Database& database_;
};

} // namespace Pelloran::Server::Profiles
