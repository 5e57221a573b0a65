#pragma once

#include <array>
#include <string_view>

// Every authored hero's id, named once here so code compares names instead of spelling ids;
// the definitions themselves stay in the authored unit files.
namespace Pelloran::Core::Units::HeroIds {

inline constexpr std::string_view Arc = "arc";
inline constexpr std::string_view Ascender = "ascender";
inline constexpr std::string_view Bloom = "bloom";
inline constexpr std::string_view Breaker = "breaker";
inline constexpr std::string_view Burstwave = "burstwave";
inline constexpr std::string_view Chaos = "chaos";
inline constexpr std::string_view Chorus = "chorus";
inline constexpr std::string_view Dawnray = "dawnray";
inline constexpr std::string_view Dawnwarden = "dawnwarden";
inline constexpr std::string_view Dragonvein = "dragonvein";
inline constexpr std::string_view Eclipse = "eclipse";
inline constexpr std::string_view Emberseed = "emberseed";
inline constexpr std::string_view Equalizer = "equalizer";
inline constexpr std::string_view Firefly = "firefly";
inline constexpr std::string_view Flare = "flare";
inline constexpr std::string_view Forge = "forge";
inline constexpr std::string_view Frost = "frost";
inline constexpr std::string_view Frostqueen = "frostqueen";
inline constexpr std::string_view Gravity = "gravity";
inline constexpr std::string_view Growth = "growth";
inline constexpr std::string_view Guardian = "guardian";
inline constexpr std::string_view Hexmist = "hexmist";
inline constexpr std::string_view Hourglass = "hourglass";
inline constexpr std::string_view Hunter = "hunter";
inline constexpr std::string_view HunterX = "hunter-x";
inline constexpr std::string_view Iriscrown = "iriscrown";
inline constexpr std::string_view Ironthorn = "ironthorn";
inline constexpr std::string_view Judicator = "judicator";
inline constexpr std::string_view Lens = "lens";
inline constexpr std::string_view Mint = "mint";
inline constexpr std::string_view Mirrorchant = "mirrorchant";
inline constexpr std::string_view Moonfan = "moonfan";
inline constexpr std::string_view Needle = "needle";
inline constexpr std::string_view Nightveil = "nightveil";
inline constexpr std::string_view Nova = "nova";
inline constexpr std::string_view Prism = "prism";
inline constexpr std::string_view Pursue = "pursue";
inline constexpr std::string_view Rankcatalyst = "rankcatalyst";
inline constexpr std::string_view Reaper = "reaper";
inline constexpr std::string_view Ruzezire = "ruzezire";
inline constexpr std::string_view Sentinel = "sentinel";
inline constexpr std::string_view Shock = "shock";
inline constexpr std::string_view Snowbell = "snowbell";
inline constexpr std::string_view Soulpact = "soulpact";
inline constexpr std::string_view Staranchor = "staranchor";
inline constexpr std::string_view Starfall = "starfall";
inline constexpr std::string_view Stone = "stone";
inline constexpr std::string_view Stormcrown = "stormcrown";
inline constexpr std::string_view Swift = "swift";
// The ranger: charges instead of firing and releases the charge as a rain of arrows.
inline constexpr std::string_view Ranger = "syl";
inline constexpr std::string_view Taiji = "taiji";
inline constexpr std::string_view Tempo = "tempo";
inline constexpr std::string_view Tidecaller = "tidecaller";
inline constexpr std::string_view Tripulse = "tripulse";
inline constexpr std::string_view Twin = "twin";
inline constexpr std::string_view Void = "void";
inline constexpr std::string_view Volt = "volt";
inline constexpr std::string_view Xuanwu = "xuanwu";

inline constexpr std::array<std::string_view, 58> All = {
    Arc,        Ascender,     Bloom,      Breaker,     Burstwave, Chaos,  Chorus,    Dawnray,    Dawnwarden,
    Dragonvein, Eclipse,      Emberseed,  Equalizer,   Firefly,   Flare,  Forge,     Frost,      Frostqueen,
    Gravity,    Growth,       Guardian,   Hexmist,     Hourglass, Hunter, HunterX,   Iriscrown,  Ironthorn,
    Judicator,  Lens,         Mint,       Mirrorchant, Moonfan,   Needle, Nightveil, Nova,       Prism,
    Pursue,     Rankcatalyst, Reaper,     Ruzezire,    Sentinel,  Shock,  Snowbell,  Soulpact,   Staranchor,
    Starfall,   Stone,        Stormcrown, Swift,       Ranger,    Taiji,  Tempo,     Tidecaller, Tripulse,
    Twin,       Void,         Volt,       Xuanwu};

} // namespace Pelloran::Core::Units::HeroIds
