#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/maps/board_mirror_utility.h"
#include "core/maps/board_skin_definition.h"
#include "core/maps/lane_orientation.h"
#include "core/maps/resolved_board_skin.h"

namespace Pelloran::Core::Maps {

// Picks a board skin for a player and a map: the requested skin, the map's default, the
// fallback, then the first registered skin that supports the map.
class BoardSkinResolver {
public:
    // Skips missing skins and skins with a blank id; a repeated id is an argument error.
    BoardSkinResolver(const std::vector<std::shared_ptr<BoardSkinDefinition>>& skins, std::string_view fallbackId);

    // Registration order.
    const std::vector<std::shared_ptr<BoardSkinDefinition>>& Definitions() const { return definitions_; }
    const std::string& FallbackSkinId() const { return fallbackSkinId_; }

    std::shared_ptr<BoardSkinDefinition> GetDefinition(std::string_view skinId) const;
    std::shared_ptr<BoardSkinDefinition> FindSupported(std::string_view skinId, std::string_view mapId) const;
    std::optional<ResolvedBoardSkin> Resolve(std::string_view requestedSkinId, std::string_view mapDefaultSkinId,
                                             std::string_view mapId, BoardViewRole role,
                                             Maps::LaneOrientation laneOrientation) const;

private:
    std::vector<std::shared_ptr<BoardSkinDefinition>> definitions_;
    std::map<std::string, std::shared_ptr<BoardSkinDefinition>, std::less<>> byId_;
    std::string fallbackSkinId_;
};

} // namespace Pelloran::Core::Maps
