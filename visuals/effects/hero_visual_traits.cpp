/*
 * Maps hero ids to their visual traits: accent figure, fate signature, enamel colour, painted shot
 * and a few switches. The table is filled once, grouped by trait and not by hero, and For reads
 * rows from it without changing it.
 */
#include "visuals/effects/hero_visual_traits.h"

#include <functional>
#include <map>

#include "core/units/hero_ids.h"

namespace Pelloran::Visuals {

namespace {

namespace HeroIds = Core::Units::HeroIds;
using Platform::Color;

using Table = std::map<std::string_view, HeroVisualTraits, std::less<>>;

// A function-local static, built on the first call and kept until the program ends, so references
// to its rows stay valid between calls.
const Table& Traits() {
    static const Table table = [] {
        Table t;
        // operator[] creates a default row on first mention and returns the same row later, so the
        // blocks add up: Moonfan collects a figure, a fate signature, an enamel colour and moon
        // emblems. Traits left unset keep their defaults.
        t[HeroIds::Bloom].Figure = HeroFigure::CrossWisps;
        t[HeroIds::Firefly].Figure = HeroFigure::CrossStars;
        t[HeroIds::Reaper].Figure = HeroFigure::Scythes;
        t[HeroIds::Moonfan].Figure = HeroFigure::Fan;
        t[HeroIds::Ascender].Figure = HeroFigure::Ascent;
        t[HeroIds::Rankcatalyst].Figure = HeroFigure::Ascent;
        t[HeroIds::Hourglass].Figure = HeroFigure::Hourglass;
        t[HeroIds::Dragonvein].Figure = HeroFigure::DragonRow;
        t[HeroIds::Frostqueen].Figure = HeroFigure::IceCrown;

        t[HeroIds::Taiji].Fate = FateSignature::Taiji;
        t[HeroIds::Moonfan].Fate = FateSignature::MoonSeal;
        t[HeroIds::Ruzezire].Fate = FateSignature::SwordFlames;
        for (std::string_view id : {HeroIds::Flare, HeroIds::Emberseed, HeroIds::Forge})
            t[id].Fate = FateSignature::Flames;
        for (std::string_view id : {HeroIds::Frost, HeroIds::Frostqueen, HeroIds::Snowbell})
            t[id].Fate = FateSignature::IceShards;
        for (std::string_view id : {HeroIds::Arc, HeroIds::Shock, HeroIds::Volt, HeroIds::Stormcrown})
            t[id].Fate = FateSignature::Sparks;

        t[HeroIds::Taiji].Enamel = Color::FromBytes(91, 137, 206);
        t[HeroIds::Moonfan].Enamel = Color::FromBytes(185, 99, 239);
        t[HeroIds::Moonfan].MoonEmblems = true;
        t[HeroIds::Ruzezire].Enamel = Color::FromBytes(255, 99, 31);
        t[HeroIds::Frostqueen].Enamel = Color::FromBytes(87, 209, 255);

        t[HeroIds::Taiji].Shot = PaintedShot::TaijiBalanced;
        t[HeroIds::Arc].Shot = PaintedShot::ArcDiamond;
        t[HeroIds::Needle].Shot = PaintedShot::NeedleShard;
        t[HeroIds::Flare].FlameTrail = true;

        t[HeroIds::Mint].Growth = GrowthBloom::Mint;
        t[HeroIds::Growth].Growth = GrowthBloom::Growth;
        t[HeroIds::Ruzezire].SwordOnHit = true;
        t[HeroIds::Eclipse].AcidBurn = true;
        return t;
    }();
    return table;
}

} // namespace

// Unknown ids share one default row, so callers need no null check. Looking up with find adds no
// row for them.
const HeroVisualTraits& HeroVisualTraits::For(std::string_view heroId) {
    static const HeroVisualTraits none;
    const auto found = Traits().find(heroId);
    return found != Traits().end() ? found->second : none;
}

} // namespace Pelloran::Visuals
