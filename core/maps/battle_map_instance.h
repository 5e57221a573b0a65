#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/maps/battle_lane_definition.h"
#include "core/maps/battle_map_definition.h"
#include "core/maps/battle_path_evaluator.h"

namespace Pelloran::Core::Maps {

// One lane of a running match with its own path evaluator.
class BattleLaneInstance {
public:
    // The evaluator is built at once, so a lane without a valid path is refused here.
    explicit BattleLaneInstance(std::shared_ptr<const BattleLaneDefinition> definition);

    const std::shared_ptr<const BattleLaneDefinition>& Definition() const { return definition_; }
    const std::shared_ptr<const BattlePathEvaluator>& Path() const { return path_; }
    const std::string& LaneId() const { return definition_->LaneId(); }
    int32_t PlayerSlotIndex() const { return definition_->PlayerSlotIndex(); }
    LaneOrientation Orientation() const { return definition_->Orientation(); }
    const std::shared_ptr<BoardDefinition>& Board() const { return definition_->Board(); }

private:
    std::shared_ptr<const BattleLaneDefinition> definition_;
    std::shared_ptr<const BattlePathEvaluator> path_;
};

// A validated map for one match, with its lanes in the definition's order.
class BattleMapInstance {
public:
    // A blank skin id takes the map's default skin.
    BattleMapInstance(std::shared_ptr<const BattleMapDefinition> definition, std::string_view selectedSkinId);

    const std::shared_ptr<const BattleMapDefinition>& Definition() const { return definition_; }
    const std::string& SkinId() const { return skinId_; }
    const std::vector<BattleLaneInstance>& Lanes() const { return lanes_; }
    const std::string& MapId() const { return definition_->MapId(); }
    int32_t MapVersion() const { return definition_->MapVersion(); }
    // Those of the first lane's path; empty and 0 without lanes.
    const std::string& PathId() const;
    int32_t PathVersion() const;

    const BattleLaneInstance* GetLane(std::string_view laneId) const;
    // The same definition with another skin: validated again, with fresh evaluators.
    BattleMapInstance WithSkin(std::string_view skinId) const;

private:
    std::shared_ptr<const BattleMapDefinition> definition_;
    std::string skinId_;
    std::vector<BattleLaneInstance> lanes_;
};

} // namespace Pelloran::Core::Maps
