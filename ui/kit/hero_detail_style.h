#pragma once

#include "platform/base/color.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/text.h"

namespace Pelloran::UI {

// The hero detail pages' paper-and-ink palette and their serif headings.
struct HeroDetailStyle {
    static constexpr Platform::Color Paper = Platform::Color::FromBytes(252, 249, 237, 255);
    static constexpr Platform::Color Mist = Platform::Color::FromBytes(219, 236, 233, 255);
    static constexpr Platform::Color Ink = Platform::Color::FromBytes(27, 61, 70, 255);
    static constexpr Platform::Color Gold = Platform::Color::FromBytes(208, 170, 96, 255);
    static constexpr Platform::Color Rule = Platform::Color::FromBytes(182, 150, 101, 200);
    static constexpr Platform::Color Teal = Platform::Color::FromBytes(33, 89, 85, 255);

    static constexpr const char* HeadingFontResource = "Fonts/HeroDetailSerif";

    // Gives the label the serif heading font when that font has every non-blank character of its
    // translated text; otherwise the label keeps its font (no serif ships until the font is installed).
    static Platform::Canvas::Text& Heading(Platform::Canvas::Text& label);
    // The serif font once the shell has loaded it; id 0 until then.
    static void InstallHeadingFont(Platform::Canvas::FontHandle font);
    static const Platform::Canvas::FontHandle& HeadingFont();
};

} // namespace Pelloran::UI
