/*
 * Chooses the skin to draw a board with from a set registered once at construction. The
 * constructor fills two views of the same skins, a map for lookup by id and a list that keeps
 * registration order. Resolve tries ids through FindSupported, falls back to scanning the list,
 * and wraps the winner with the viewer's role and lane orientation.
 */
#include "core/maps/board_skin_resolver.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

BoardSkinResolver::BoardSkinResolver(const std::vector<std::shared_ptr<BoardSkinDefinition>>& skins,
                                     std::string_view fallbackId)
    : fallbackSkinId_(Platform::Text::Trim(fallbackId)) {
    for (const auto& skin : skins) {
        if (!skin || Platform::Text::IsNullOrWhiteSpace(skin->SkinId())) continue;
        // The insert fails when the id is already taken, and the throw then abandons the whole
        // resolver. Adding to the list only after a successful insert keeps both collections in
        // step.
        if (!byId_.emplace(skin->SkinId(), skin).second) {
            throw Platform::ArgumentError("Duplicate board skin id '" + skin->SkinId() + "'.", "skins");
        }
        definitions_.push_back(skin);
    }
}

std::shared_ptr<BoardSkinDefinition> BoardSkinResolver::GetDefinition(std::string_view skinId) const {
    if (Platform::Text::IsNullOrWhiteSpace(skinId)) return nullptr;
    const auto it = byId_.find(Platform::Text::Trim(skinId));
    return it == byId_.end() ? nullptr : it->second;
}

std::shared_ptr<BoardSkinDefinition> BoardSkinResolver::FindSupported(std::string_view skinId,
                                                                      std::string_view mapId) const {
    auto skin = GetDefinition(skinId);
    return skin && skin->SupportsMap(mapId) ? skin : nullptr;
}

// A candidate must exist and also support the map, so a requested skin limited to other maps gives
// way to the map's default just as an unknown or blank id does.
std::optional<ResolvedBoardSkin> BoardSkinResolver::Resolve(std::string_view requestedSkinId,
                                                            std::string_view mapDefaultSkinId, std::string_view mapId,
                                                            BoardViewRole role,
                                                            Maps::LaneOrientation laneOrientation) const {
    std::shared_ptr<BoardSkinDefinition> skin = FindSupported(requestedSkinId, mapId);
    if (!skin) skin = FindSupported(mapDefaultSkinId, mapId);
    if (!skin) skin = FindSupported(fallbackSkinId_, mapId);
    if (!skin) {
        // Last resort when none of the three ids fits; registration order decides between several
        // suitable skins, so reordering the input can change the result.
        for (const auto& candidate : definitions_) {
            if (candidate->SupportsMap(mapId)) {
                skin = candidate;
                break;
            }
        }
    }
    // Reached when no registered skin supports the map, which includes an empty resolver; callers
    // must handle the empty result.
    if (!skin) return std::nullopt;
    return ResolvedBoardSkin(skin, role, laneOrientation);
}

} // namespace Pelloran::Core::Maps
