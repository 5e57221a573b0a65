#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/canvas/handles.h"
#include "platform/text/font_source.h"

namespace Pelloran::Platform::Render {
class SdfTextLayout;
}
namespace Pelloran::Platform::Canvas {
class Text;
}

namespace Pelloran::UI {

enum class TypographyRole : int32_t { Body = 0, EmphasizedLabel = 1, DisplayTitle = 2 };

// The game's fonts by resource path. Each is a fallback chain: the authored font file of the resource
// (.ttf, .otf or .ttc under the asset root) and the system faces of the six languages. Traditional
// Chinese leads; for another language its own face leads, so that the characters the CJK languages
// share take the forms of the language shown. A font is made once per language and kept.
struct GameTypography {
    static constexpr std::string_view BodyFontResource = "Fonts/GenSenRounded2TW-M";
    static constexpr std::string_view BoldFontResource = "Fonts/GenSenRounded2TW-B";
    static constexpr std::string_view TitleFontResource = "Fonts/GenSenRounded2TW-B";

    // The text layout fonts are registered with; the UI kit attaches it. Null detaches, and every
    // font is made again on the next attach.
    static void Attach(Platform::Render::SdfTextLayout* layout);
    static Platform::Render::SdfTextLayout* Layout();

    // The fonts of the selected language. Without a text layout each is the body font (id 0) under
    // its resource name.
    static Platform::Canvas::FontHandle BodyFont();
    static Platform::Canvas::FontHandle BoldFont();
    static Platform::Canvas::FontHandle TitleFont();
    static Platform::Canvas::FontHandle FontFor(TypographyRole role, std::string_view code);
    // The same font for the selected language: the body font (id 0) and the game's fonts map to
    // their counterparts, other fonts stay.
    static Platform::Canvas::FontHandle ForCurrentLanguage(const Platform::Canvas::FontHandle& font);

    // Body: the body font, normal style; EmphasizedLabel: the bold font; DisplayTitle: the title font.
    static void Apply(Platform::Canvas::Text& text, TypographyRole role);

    // The faces of a chain, in fallback order: `bold` picks the bold font's chain.
    static std::vector<Platform::Text::FontFile> Faces(bool bold, std::string_view code,
                                                       Platform::Text::FontWeight weight);
    // The fontconfig language of a game language code.
    static std::string_view FontLanguage(std::string_view code);
};

} // namespace Pelloran::UI
