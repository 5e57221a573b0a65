#pragma once

#include <string_view>

#include "platform/canvas/handles.h"

namespace Pelloran::Visuals {

// Four authored effect pictures, each loaded on the first access that finds it missing, so a picture
// that is not there is looked for again next time.
struct PremiumCombatAssets {
    static constexpr std::string_view SpiritWispPath = "VFX/PremiumCombat/Taiji_SpiritWisp_V5";
    static constexpr std::string_view FirePlumePath = "VFX/PremiumCombat/Ruzezire_FirePlume_V6";
    static constexpr std::string_view MoonSlashPath = "VFX/PremiumCombat/Moonfan_Slash_V6";
    static constexpr std::string_view FireBodyPath = "VFX/PremiumCombat/Ruzezire_FireBody_V6";

    static Platform::Canvas::SpriteRef SpiritWisp();
    static Platform::Canvas::SpriteRef FirePlume();
    static Platform::Canvas::SpriteRef MoonSlash();
    static Platform::Canvas::TextureHandle FireBody();
};

} // namespace Pelloran::Visuals
