#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/render/texture.h"

namespace Pelloran::UI {

// The festival's painted sheets, drawn in code: "LobbyRefresh/FestivalDawn", "FestivalNoon" and
// "FestivalDusk" with three stacked paintings each (activity i on sheet i / 3, row i % 3 from the top),
// and the relic sheet "LobbyRefresh/HarborRelics".
class FestivalPaintings {
public:
    static constexpr std::array<const char*, 3> Books = {"FestivalDawn", "FestivalNoon", "FestivalDusk"};
    // The texture of a sheet by its path under "LobbyRefresh/" (an authored asset when one ships).
    static std::shared_ptr<Platform::Render::Texture2D> Sheet(std::string_view path);
};

} // namespace Pelloran::UI
