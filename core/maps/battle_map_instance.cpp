/*
 * Turns a map definition into the lanes and skin of one match. The map constructor validates
 * first, then picks the skin, then builds a lane instance with its own evaluator for each lane.
 * Failures leave as exceptions, so no half-built instance is ever returned.
 */
#include "core/maps/battle_map_instance.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

namespace {

const std::string EmptyId;

template <class T>
const std::shared_ptr<const T>& RequireDefinition(const std::shared_ptr<const T>& definition) {
    if (!definition) throw Platform::ArgumentNullError("definition");
    return definition;
}

} // namespace

// The path is built from the definition_ member, which is declared first and therefore set first;
// swapping the two declarations would read it too early.
BattleLaneInstance::BattleLaneInstance(std::shared_ptr<const BattleLaneDefinition> definition)
    : definition_(RequireDefinition(definition)),
      path_(std::make_shared<const BattlePathEvaluator>(definition_->EnemyPath())) {}

BattleMapInstance::BattleMapInstance(std::shared_ptr<const BattleMapDefinition> definition,
                                     std::string_view selectedSkinId)
    : definition_(RequireDefinition(definition)) {
    std::string error;
    // Must precede the lane loop: it rules out null lanes and lanes without a path.
    if (!definition_->Validate(error)) throw Platform::ArgumentError(error, "definition");
    skinId_ = Platform::Text::IsNullOrWhiteSpace(selectedSkinId) ? definition_->DefaultSkinId()
                                                                 : Platform::Text::Trim(selectedSkinId);
    lanes_.reserve(definition_->Lanes().size());
    for (const auto& lane : definition_->Lanes()) lanes_.emplace_back(lane);
}

const std::string& BattleMapInstance::PathId() const {
    return lanes_.empty() ? EmptyId : lanes_.front().Definition()->PathId();
}

int32_t BattleMapInstance::PathVersion() const {
    return lanes_.empty() ? 0 : lanes_.front().Definition()->PathVersion();
}

// The pointer refers into this instance's own lane list, so it must not outlive the instance.
const BattleLaneInstance* BattleMapInstance::GetLane(std::string_view laneId) const {
    if (Platform::Text::IsNullOrWhiteSpace(laneId)) return nullptr;
    const std::string trimmed = Platform::Text::Trim(laneId);
    for (const BattleLaneInstance& lane : lanes_) {
        if (lane.LaneId() == trimmed) return &lane;
    }
    return nullptr;
}

BattleMapInstance BattleMapInstance::WithSkin(std::string_view skinId) const {
    // A blank id selects the map's default skin, not the one this instance has now.
    return BattleMapInstance(definition_, skinId);
}

} // namespace Pelloran::Core::Maps
