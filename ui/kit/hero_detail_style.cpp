/*
 * Keeps one heading font for the whole process and applies it to labels whose text it can draw.
 * Installing and reading go through the same static handle, and Heading checks it on each call, so
 * a label styled before the installation needs another Heading call.
 */
#include "ui/kit/hero_detail_style.h"

#include <string>

#include "platform/render/sdf_text_layout.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"

namespace Pelloran::UI {

namespace {
Platform::Canvas::FontHandle& Slot() {
    static Platform::Canvas::FontHandle font;
    return font;
}
} // namespace

void HeroDetailStyle::InstallHeadingFont(Platform::Canvas::FontHandle font) { Slot() = std::move(font); }
const Platform::Canvas::FontHandle& HeroDetailStyle::HeadingFont() { return Slot(); }

Platform::Canvas::Text& HeroDetailStyle::Heading(Platform::Canvas::Text& label) {
    const Platform::Canvas::FontHandle& serif = Slot();
    Platform::Render::SdfTextLayout* layout = GameTypography::Layout();
    if (serif.id == 0 || !layout) return label;
    std::string visible;
    // Blanks are left out so that a font without glyphs for them still qualifies.
    for (const char c : GameLanguage::Translate(label.GetText()))
        if (c != ' ' && c != '\n' && c != '\t') visible += c;
    if (layout->HasCharacters(serif, visible)) label.SetFont(serif);
    return label;
}

} // namespace Pelloran::UI
