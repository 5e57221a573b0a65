#pragma once

#include <optional>
#include <string_view>

#include "platform/base/color.h"

namespace Pelloran::Visuals {

// The accent figure a hero draws in place of its motif.
enum class HeroFigure { Motif, CrossWisps, CrossStars, Scythes, Fan, Ascent, Hourglass, DragonRow, IceCrown };

// What the star-fate light draws around the hero's seal.
enum class FateSignature { None, Taiji, MoonSeal, SwordFlames, Flames, IceShards, Sparks };

// The hand-painted projectile a hero fires instead of its authored look.
enum class PaintedShot { None, TaijiBalanced, ArcDiamond, NeedleShard };

// The bloom a timed growth plays when it completes.
enum class GrowthBloom { None, Mint, Growth };

// How the effects layer draws a few heroes beyond their authored colours, found by hero id in one
// table so the effects ask what to draw instead of comparing ids.
struct HeroVisualTraits {
    HeroFigure Figure = HeroFigure::Motif;
    FateSignature Fate = FateSignature::None;
    // The star-fate enamel, when the hero's own colour would not read.
    std::optional<Platform::Color> Enamel;
    PaintedShot Shot = PaintedShot::None;
    // Its burning shots trail flame.
    bool FlameTrail = false;
    GrowthBloom Growth = GrowthBloom::None;
    // A confirmed hit (its blaze's ticks aside) swings the hero's sword at the target.
    bool SwordOnHit = false;
    // Its burns eat at the monster like acid rather than fire.
    bool AcidBurn = false;
    // Its constellation stamps its ranks with the painted moon emblems.
    bool MoonEmblems = false;

    // Heroes without special looks share one empty entry.
    static const HeroVisualTraits& For(std::string_view heroId);
};

} // namespace Pelloran::Visuals
