#pragma once

#include <cstdint>
#include <string_view>

#include "core/records/match_mode.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Settings {

// How smoothly the last battle of this run was drawn, as the frame-rate governor measured it. It keeps
// nothing of its own: the figures are read once, when the sheet opens.
struct BattleFrameReport {
    static constexpr std::string_view OverlayName = "PerformanceSheet";

    // Builds the sheet under the parent (the settings overlay) and answers its overlay; none when the
    // parent already shows one.
    static Platform::Canvas::Node* Open(Platform::Canvas::Node& parent);

    // Endless stands in for any mode it does not know.
    static std::string_view ModeWord(Core::Records::MatchMode mode);
    // The highest thermal class of the battle in words; "無資料" when the device never told.
    static std::string_view HeatWord(int32_t heat);
};

} // namespace Pelloran::Screens::Settings
