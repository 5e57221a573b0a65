#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/units/ball_visual_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/handles.h"

namespace Pelloran::Visuals {

// The ink of the star-rank badge on a ball: light on a dark ball, dark on a light one. An authored
// table names the ink of known pictures; any other ball is sampled once and remembered.
struct BallStarContrast {
    struct Palette {
        Platform::Color Foreground;
        Platform::Color Edge;
        bool operator==(const Palette&) const = default;
    };
    static constexpr std::string_view AuthoredResource = "BoardStarInk";

    static Palette Resolve(const Core::Units::BallVisualDefinition* visual);
    static Palette ForColor(Platform::Color centre);
    static std::string BodyKey(const Platform::Canvas::Sprite& sprite, const Core::Units::BallVisualDefinition& visual);
    static std::string BodyKey(std::string_view spriteName, const Core::Units::BallVisualDefinition& visual);
    static Palette Sample(const Platform::Canvas::Sprite* sprite, const Core::Units::BallVisualDefinition& visual);
    static Platform::Vector2 CentreOffset(const Core::Units::BallVisualDefinition& visual);
    static void Invalidate(const Core::Units::BallVisualDefinition* visual);

    static size_t CachedVisualCount();
    static const std::map<std::string, Palette, std::less<>>& Authored();
    // The table from the text of the resource: "W key" for white ink, "D key" for dark ink, one a line.
    static std::map<std::string, Palette, std::less<>> ParseAuthored(std::string_view text);
    // The average of 8-bit pixels weighted by their alpha, or the fallback when they are all clear.
    static Platform::Color WeightedCentre(const Platform::Canvas::Color32* pixels, size_t count,
                                          Platform::Color fallback);
};

} // namespace Pelloran::Visuals
