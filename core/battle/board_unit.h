#pragma once

#include <cstdint>
#include <memory>

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Battle {

// One hero ball on a lane's board. The session hands out the live objects: a star change or a timed
// transformation edits them in place, while summons, merges and boss transforms place new ones.
class BoardUnit {
public:
    BoardUnit() = default;
    BoardUnit(int32_t runtimeId, std::shared_ptr<const Units::UnitDefinition> definition, int32_t starRank)
        : RuntimeId(runtimeId), Definition(std::move(definition)), StarRank(starRank) {}

    int32_t RuntimeId = 0;
    std::shared_ptr<const Units::UnitDefinition> Definition;
    int32_t StarRank = 1;
};

using BoardUnitPtr = std::shared_ptr<BoardUnit>;

} // namespace Pelloran::Core::Battle
