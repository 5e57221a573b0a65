#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/session/online_session_records.h"

namespace Pelloran::Core::Online {

// Keeps community replies from going backwards or reaching the wrong session: the highest public
// data revision accepted per player, for the life of the shell.
class CommunityProfileRevisionTracker final {
public:
    CommunityProfileRevisionTracker() = default;

    // Both snapshots exist, the expected one has a non-blank token, and the player ids and tokens are
    // equal (ordinal): a reply to the expected session may still be applied.
    static bool OwnsSession(const std::optional<OnlineSessionSnapshot>& expected,
                            const std::optional<OnlineSessionSnapshot>& current);
    static bool OwnsSession(const OnlineSessionSnapshot* expected, const OnlineSessionSnapshot* current);

    // Accepts the owner's own record when its revision is not negative and not below the last one
    // accepted for that owner, and remembers it.
    bool TryAccept(std::string_view owner, const PublicPlayerData* player);
    bool TryAccept(std::string_view owner, const std::optional<PublicPlayerData>& player) {
        return TryAccept(owner, player ? &*player : nullptr);
    }

private:
    std::map<std::string, int64_t, std::less<>> accepted_;
};

} // namespace Pelloran::Core::Online
