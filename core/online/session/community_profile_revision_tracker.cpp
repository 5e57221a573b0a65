/*
 * Decides whether a community reply may still be applied. OwnsSession compares the session a
 * request was made for with the present one, and TryAccept compares the reply's revision with the
 * highest one kept for that owner.
 */
#include "core/online/session/community_profile_revision_tracker.h"

#include "platform/base/text.h"

namespace Pelloran::Core::Online {

bool CommunityProfileRevisionTracker::OwnsSession(const OnlineSessionSnapshot* expected,
                                                  const OnlineSessionSnapshot* current) {
    // Without the blank check, two sessions without a token and with equal ids would match.
    if (!expected || !current || Platform::Text::IsBlank(expected->AccessToken)) return false;
    return expected->PlayerId == current->PlayerId && expected->AccessToken == current->AccessToken;
}

bool CommunityProfileRevisionTracker::OwnsSession(const std::optional<OnlineSessionSnapshot>& expected,
                                                  const std::optional<OnlineSessionSnapshot>& current) {
    return OwnsSession(expected ? &*expected : nullptr, current ? &*current : nullptr);
}

bool CommunityProfileRevisionTracker::TryAccept(std::string_view owner, const PublicPlayerData* player) {
    if (!player || Platform::Text::IsBlank(owner) || player->PlayerId != owner || player->Revision < 0) return false;
    const auto known = accepted_.find(owner);
    // An equal revision passes: after 7, another 7 is accepted, 6 is refused and 8 becomes the new
    // mark.
    if (known != accepted_.end() && player->Revision < known->second) return false;
    if (known == accepted_.end())
        accepted_.emplace(std::string(owner), player->Revision);
    else
        known->second = player->Revision;
    return true;
}

} // namespace Pelloran::Core::Online
