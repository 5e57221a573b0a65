#pragma once

// The scripted players of the match tests and benchmarks merge the first two equal balls they find.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/match/match_session.h"
#include "core/records/match_command.h"

namespace Pelloran::Core::Match::Testing {

// The merge of the first pair of balls with the same hero and star rank on the player's board, in
// slot order; none when the board has no such pair.
inline std::optional<Records::MatchCommand> FirstMerge(const MatchSession& session, std::string_view playerId) {
    const auto& board = session.GetLane(playerId)->Battle->Board();
    for (size_t i = 0; i < board.size(); ++i) {
        for (size_t j = i + 1; j < board.size(); ++j) {
            if (board[i] == nullptr || board[j] == nullptr || board[i]->StarRank != board[j]->StarRank ||
                board[i]->Definition != board[j]->Definition)
                continue;
            Records::MatchCommand merge;
            merge.Type = Records::MatchCommandType::Merge;
            merge.SourceSlot = static_cast<int32_t>(i);
            merge.TargetSlot = static_cast<int32_t>(j);
            return merge;
        }
    }
    return std::nullopt;
}

} // namespace Pelloran::Core::Match::Testing
