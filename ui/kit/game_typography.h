#pragma once

#include <string_view>

#include "platform/canvas/handles.h"

namespace Pelloran::UI {

struct GameTypography {
    static constexpr std::string_view TitleFontResource = "Fonts/GenSenRounded2TW-B";

    // The title font, loaded on first use and kept: an authored font file of that resource path (.ttf,
    // .otf or .ttc under the asset root) first, then the system's bold faces, Traditional Chinese first.
    // Without a text layout attached to the kit it is the body font, and loading waits for one.
    static Platform::Ui::FontHandle TitleFont();
};

} // namespace Pelloran::UI
