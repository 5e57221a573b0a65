#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Voyage {

// The new player's seven-day voyage chart. Its emblem sheet holds one emblem per voyage day (0..6),
// then the crew emblem (7) and the route emblem (8) other screens show.
class FirstWeek {
public:
    static constexpr std::string_view SheetPath = "LobbyRefresh/VoyageDaymarks";
    static constexpr int32_t SheetPixels = 768;
    static constexpr int32_t CrewEmblem = 7;
    static constexpr int32_t RouteEmblem = 8;

    // Emblem `index` as the picture "Emblem" + index in a square "Daymark" kept 1:1 inside the anchors.
    static Platform::Ui::RawImage& Mark(Platform::Ui::Node& host, int32_t index, float minX, float minY, float maxX,
                                        float maxY);
    // Where an emblem sits on the sheet, in uv (y from the bottom): three columns, three rows of
    // unequal height, everything from 6 up on the bottom row.
    static Platform::Rect Cell(int32_t index);
};

} // namespace Pelloran::Screens::Voyage
