#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/online/remote_call_result.h"
#include "core/online/session/community_records.h"
#include "core/online/session/online_session_records.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Shell {

// What the community page shows and what it keeps between visits: the list asked for, the last
// landing pages of one session, the friends warm-up and the live page's watch.
struct CommunityLists {
    using Page = std::shared_ptr<const Core::Online::CommunityPageData>;

    bool ranking = false;
    bool friends = true;
    int32_t page = 0;
    // Trimmed; none or blank lists friends (or the leaderboard).
    std::optional<std::string> query;
    // The session the cached pages were loaded for.
    std::optional<Core::Online::OnlineSessionSnapshot> listOwner;
    // Each page a new object: the lobby's Social page tells by identity whether it shows the latest.
    Page cachedFriends;
    Page cachedRanking;
    // The warm-up running right after sign-in, and its request while it is in flight.
    std::shared_ptr<Platform::CancellationSource> friendsWarmup;
    std::optional<Platform::Task<Core::Online::RemoteCallResult<Core::Online::CommunityPageData>>> pendingFriends;
    // Cancelled by every new full screen.
    std::shared_ptr<Platform::CancellationSource> watch;

    // Page 0, no query, and the leaderboard or the friends list.
    bool Landing() const;
    bool FriendsLanding() const;
};

} // namespace Pelloran::Shell
