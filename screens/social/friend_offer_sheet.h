#pragma once

#include <functional>
#include <string_view>

#include "core/online/session/online_session_records.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Social {

// The paper sheet over the current screen that offers a friend a friendly duel or a co-op match, or
// answers the invitation the friend sent. It only draws and reports: every choice leaves through the
// actions, which decide whether it still counts.
struct FriendOfferSheet {
    struct Actions {
        // The chosen match: co-op (true) or a duel.
        std::function<void(bool coop)> choose;
        // The friend's invitation is turned down.
        std::function<void()> decline;
        // "稍後" on an invitation, "取消" on a new offer.
        std::function<void()> later;
        std::function<void()> withdraw;
    };

    // The friend has invited the player.
    static bool Pending(const Core::Online::PublicPlayerData& player) { return !player.InviteId.empty(); }
    static bool CoopInvitation(const Core::Online::PublicPlayerData& player) { return player.InviteMode == "coop"; }

    // Builds the full-screen modal layer on the canvas and answers its root.
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& canvas, const Core::Online::PublicPlayerData& player,
                                         Actions actions);

    static constexpr std::string_view RootName = "FriendInvitation";
    // Shown for a friend without a name.
    static constexpr std::string_view UnnamedFriend = "同行者";
};

} // namespace Pelloran::Screens::Social
