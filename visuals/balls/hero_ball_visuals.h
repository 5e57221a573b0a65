#pragma once

#include <memory>
#include <string_view>

#include "core/units/ball_visual_definition.h"

namespace Pelloran::Visuals {

// A ball visual for every hero: the authored "BallVisuals/BallVisual_<hero id>" when it exists, else a
// record built in code from the hero's colour, drawn with the generated circle and fallback colours.
struct HeroBallVisuals {
    static constexpr std::string_view Prefix = "BallVisuals/BallVisual_";

    static std::shared_ptr<const Core::Units::BallVisualDefinition> For(std::string_view heroId);
    // The shell's fallback ball, "BallVisuals/BallVisual_PurpleSword", or a built-in record of the default
    // fallback colours when it is missing.
    static std::shared_ptr<const Core::Units::BallVisualDefinition> Fallback();
};

} // namespace Pelloran::Visuals
