/*
 * Gives the battlefield its route widths, colours and board artwork rectangle as compile-time
 * constants, and builds the route's art nodes.
 */
#pragma once

// Stand-in for the battle look's theme until that component lands: only what the field reads.
#include <memory>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "platform/render/material.h"

namespace Pelloran::UI {

struct BattlefieldPresentationTheme {
    static constexpr float RouteLineWidth = 3.5f;
    static constexpr float RouteGlowWidth = 10.0f;
    // The artwork reaches past a unit board: horizontally from -0.075 to 1.075, evenly, but
    // vertically from -0.059 to 1.105, so the overhang differs between the two ends.
    static constexpr Platform::Rect BoardArtworkRect{-0.075f, -0.059f, 1.15f, 1.164f};
    static constexpr Platform::Color RouteBronze = Platform::Color::FromBytes(112, 76, 47, 235);
    static constexpr Platform::Color RouteBrass = Platform::Color::FromBytes(247, 206, 131);
    static std::shared_ptr<Platform::Render::Material> BoardMaterial() { return nullptr; }
    // Each call adds another child, stretched over the parent; the flag only selects its name.
    static Platform::Ui::Node& RouteArt(Platform::Ui::Node& parent, bool compass) {
        Platform::Ui::Node& node = parent.CreateChild(compass ? "CompassRose" : "DirectionInlay");
        node.Transform().Stretch();
        return node;
    }
};

} // namespace Pelloran::UI
