#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/session/community_records.h"
#include "core/online/session/online_session_records.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Social {

// The social page's body: the trophy leaderboard, or the friends and requests under a player search.
// Built anew after every change; whatever the player asks for leaves through the callbacks.
struct CommunityScreenView {
    using Player = Core::Online::PublicPlayerData;
    using PlayerAction = std::function<void(const Player&)>;

    // Builds the whole body into the root and answers the status line, which the flow may rewrite.
    static Platform::Canvas::Text& Build(Platform::Canvas::Node& root, bool ranking, std::optional<std::string> query,
                                         const Core::Online::CommunityPageData* data,
                                         std::optional<std::string> message,
                                         std::function<void(const std::string&)> search,
                                         std::function<void(int32_t)> page, PlayerAction select,
                                         std::function<void()> friends, std::function<void()> refresh,
                                         std::function<void()> openLeaderboard, PlayerAction invite);
    // The "find a player" card of the friends mode; its input is what "搜尋" hands on, untrimmed.
    static Platform::Canvas::Node& BuildSearch(Platform::Canvas::Node& root, std::optional<std::string> query,
                                               std::function<void(const std::string&)> search, bool loading);
    // One player card; without an invite action a friend shows the badge rather than the invite button.
    static Platform::Canvas::Node& BuildPlayer(Platform::Canvas::Node& parent, const Player& player,
                                               PlayerAction select, PlayerAction invite);
    // The failure card; a message about signing in asks for it and offers no retry.
    static Platform::Canvas::Node& BuildError(Platform::Canvas::Node& area, std::optional<std::string> message,
                                              std::function<void()> refresh);
    static Platform::Canvas::Node& BuildEmptyState(Platform::Canvas::Node& area, bool ranking,
                                                   const std::optional<std::string>& query);
    // Interactable or not; a button that may not act greys its face and its texts.
    static void PresentAvailability(Platform::Canvas::Button& button, bool available);

    // No page yet, and nothing said but that it is on its way.
    static bool Loading(const Core::Online::CommunityPageData* data, const std::optional<std::string>& message);
    static int32_t PageCount(int32_t total);
    // The end of a player id that tells two players of one name apart.
    static std::string ShortId(std::string_view playerId);

    static constexpr int32_t PageSize = 30;
    static constexpr float RowHeight = 154;
    static constexpr int32_t QueryLimit = 64;
    // untranslated-text: the flow's source text is matched, never shown.
    static constexpr std::string_view LoadingPrefix = "讀取中";
    static constexpr std::string_view StatusName = "CommunityStatus";
    // The error card's line for a sign-in message, which the status strip shows itself.
    static constexpr std::string_view SignedOutDetail = "好友、好友申請和玩家排名會列在這裡。";
};

} // namespace Pelloran::Screens::Social
