#pragma once

#include <cstdint>

#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// The fixed sorting orders of the battle screen's overlays.
struct CombatVisualLayers {
    static constexpr int32_t BackgroundFire = 110;
    static constexpr int32_t Enemies = 115;
    static constexpr int32_t Impacts = 120;
    static constexpr int32_t EnemyHealth = 122;
    static constexpr int32_t DamageNumbers = 125;
    static constexpr int32_t Modal = 200;

    // Makes the rectangle its own overlay at that order, on the sorting layer of the nearest sorted
    // parent, with a canvas group that neither blocks input nor is interactable; the canvas and the group
    // are reused when present. Throws ArgumentNullError "layer" for no rectangle.
    static Platform::Canvas::Canvas& Apply(Platform::Canvas::Node* layer, int32_t order);

    // The enemies' overlay: Apply at Enemies.
    static Platform::Canvas::Canvas& ConfigureEnemyLayer(Platform::Canvas::Node* layer) {
        return Apply(layer, Enemies);
    }

    // Makes the rectangle a modal layer that blocks input below it and takes input itself: a canvas
    // keeping its own order when it already overrides sorting above 199, else the order above every
    // live modal layer (200 for the first), an enabled raycaster and a blocking, interactable group.
    // The caller may raise the order. Throws ArgumentNullError "layer" for no rectangle.
    static Platform::Canvas::Canvas& ConfigureModalLayer(Platform::Canvas::Node* layer);
    // The order the next modal layer takes.
    static int32_t NextModalOrder();
};

} // namespace Pelloran::UI
