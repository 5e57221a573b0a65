#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/units/unit_definition.h"
#include "platform/canvas/node.h"

namespace Pelloran::Visuals {
class BallVisualDefinition;
}

namespace Pelloran::Screens::Exhibition {

// The exhibition's notes ("演武手札") of one hero: its five star fates with their names, effects and
// whether each was seen firing, ever (`seen`) or in the last battle (`recent`), as star masks.
class ExhibitionNotes {
public:
    static void Build(Platform::Ui::Node& page, const Core::Units::UnitDefinition& hero,
                      const Visuals::BallVisualDefinition* visual, int32_t seen, int32_t recent, std::string tip,
                      std::function<void()> back);
};

} // namespace Pelloran::Screens::Exhibition
