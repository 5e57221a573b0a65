#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/render/texture.h"

namespace Pelloran::Screens::MetaArt {

// The festival's painted sheets, drawn in code: "LobbyRefresh/FestivalDawn", "FestivalNoon" and
// "FestivalDusk" with three stacked paintings each (activity i on sheet i / 3, row i % 3 from the top),
// the relic sheet "LobbyRefresh/HarborRelics", and the seventh day's chest in the bottom third of
// "LobbyRefresh/ShortcutAtlas". A caller shows the authored picture when one ships, else this one.
class FestivalPaintings {
public:
    static constexpr std::array<const char*, 3> Books = {"FestivalDawn", "FestivalNoon", "FestivalDusk"};
    // The texture of a sheet by its path under "LobbyRefresh/" (an authored asset when one ships); none
    // for a path it does not paint.
    static std::shared_ptr<Platform::Render::Texture2D> Sheet(std::string_view path);
};

} // namespace Pelloran::Screens::MetaArt
