#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/node.h"

namespace Pelloran::Core::Units {
class BallVisualDefinition;
}

namespace Pelloran::Screens::Wish {

using UnitVisual = std::function<const Core::Units::BallVisualDefinition*(const Core::Units::UnitDefinition&)>;
using UnitList = std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>;

// The shared paged hero picker: one page of batch hero cards from start, the focus hero tinted, a
// badge where marks gives a number above 0, a pick per card and previous / next buttons.
class StarHeroShelf {
public:
    static void Fill(Platform::Canvas::Node& page, const UnitList& roster, const Core::Units::UnitDefinition* focus,
                     const UnitVisual& visual, int32_t start, int32_t batch,
                     const std::function<int32_t(std::string_view heroId)>& marks,
                     const std::function<void(const Core::Units::UnitDefinition&)>& pick,
                     const std::function<void(int32_t start)>& move);

    // A hero's ball in a square on the anchors: the resolved look (or the hero's own) drawn as a still
    // thumbnail, the drawn placeholder without one. Nothing under it takes input.
    static Platform::Canvas::Node& Portrait(Platform::Canvas::Node& parent, std::string name,
                                            const Core::Units::UnitDefinition* unit, const UnitVisual& visual,
                                            float left, float bottom, float right, float top);
};

} // namespace Pelloran::Screens::Wish
