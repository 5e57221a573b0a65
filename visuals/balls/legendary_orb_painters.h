#pragma once

#include "platform/base/color.h"

// The legendary heroes' motif painters are members of DuelOrbArt (duel_orb_art.h), defined in
// legendary_orb_painters.cpp; most draw in the hero's roster colour, the skill hue, rather than the tint.

namespace Pelloran::Visuals {

// The standard HSV to RGB conversion: hue in turns (wrapped into 0..1), saturation and value 0..1,
// alpha 1.
Platform::Color HsvToRgb(float hue, float saturation, float value);

} // namespace Pelloran::Visuals
