/*
 * Makes the game's fonts and registers them with the attached text layout. FontFor picks the bold
 * or body chain for a role, and Make registers it once per language and remembers the handle. A
 * registered font gets its files through ChainSource, which asks Faces. The remembered ids let
 * ForCurrentLanguage recognise these fonts and swap them when the language changes. All of this
 * belongs to one layout, so Attach starts it afresh.
 */
#include "ui/language/game_typography.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/assets/asset_database.h"
#include "platform/canvas/text.h"
#include "platform/render/sdf_text_layout.h"
#include "platform/text/font.h"
#include "platform/text/system_font_source.h"
#include "ui/language/game_language.h"

namespace Pelloran::UI {

namespace {

using Platform::Canvas::FontHandle;
using Platform::Text::FontFile;
using Platform::Text::FontWeight;

std::optional<FontFile> AuthoredFile(std::string_view resource) {
    const std::filesystem::path base = Platform::AssetDatabase::Default().Root() / resource;
    for (const char* extension : {".ttf", ".otf", ".ttc"}) {
        std::filesystem::path file = base;
        // Appends to the file name itself; the `/` operator would start a new path component.
        file += extension;
        // With an error code the check does not throw, and a path that cannot be examined counts
        // as absent.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return FontFile{file.string(), 0, false};
    }
    return std::nullopt;
}

// Holds only the chain's two keys and works out the faces on each request. The code is an owned
// string because the font outlives the view it was made from.
class ChainSource final : public Platform::Text::IFontSource {
public:
    ChainSource(bool bold, std::string code) : bold_(bold), code_(std::move(code)) {}
    std::vector<FontFile> Faces(FontWeight weight) const override {
        return GameTypography::Faces(bold_, code_, weight);
    }

private:
    bool bold_;
    std::string code_;
};

struct State {
    Platform::Render::SdfTextLayout* layout = nullptr;
    // (bold chain, language) to its registered font, and back.
    std::map<std::pair<bool, std::string>, FontHandle> fonts;
    // An id that is not in here belongs to a font registered elsewhere.
    std::map<uint32_t, bool> chainOf;
    bool authoredBody = false;
};

State& S() {
    static State state;
    return state;
}

FontHandle Make(bool bold, std::string_view code) {
    State& s = S();
    const std::string_view name = bold ? GameTypography::BoldFontResource : GameTypography::BodyFontResource;
    // Not remembered, so the real font is still made once a layout is attached.
    if (!s.layout) return {0, std::string(name)};
    // The layout's own body font is the zh-Hant body chain.
    if (!bold && code == GameLanguage::SourceCode) return {0, std::string(name)};
    const auto key = std::make_pair(bold, std::string(code));
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    auto font = std::make_unique<Platform::Text::Font>(ChainSource(bold, std::string(code)),
                                                       Platform::Render::SdfTextLayout::DefaultFontSettings());
    FontHandle handle = s.layout->AddFont(std::string(name), std::move(font));
    s.fonts.emplace(key, handle);
    s.chainOf[handle.id] = bold;
    return handle;
}

} // namespace

// zh-Hant and unknown codes share the last line.
std::string_view GameTypography::FontLanguage(std::string_view code) {
    if (code == "zh-Hans") return "zh-cn";
    if (code == "ja") return "ja";
    if (code == "ko") return "ko";
    if (code == "vi") return "vi";
    if (code == "en") return "en";
    return "zh-tw";
}

std::vector<FontFile> GameTypography::Faces(bool bold, std::string_view code, FontWeight weight) {
    // A request for bold weight gets the bold files from the body chain too.
    const bool boldFaces = bold || weight == FontWeight::Bold;
    std::vector<FontFile> system =
        Platform::Text::SystemFontSource(Platform::Text::FontFamily::Sans, std::string(FontLanguage(code)))
            .Faces(boldFaces ? FontWeight::Bold : FontWeight::Regular);
    std::vector<FontFile> faces;
    const std::optional<FontFile> authored = AuthoredFile(boldFaces ? BoldFontResource : BodyFontResource);
    // The authored files carry Traditional Chinese forms: another language's own face goes before them.
    const bool sourceFirst = !GameLanguage::Supports(code) || code == GameLanguage::SourceCode;
    // Only the first system face moves ahead. With system faces K, S and authored file A, Korean
    // gets K, A, S and zh-Hant gets A, K, S. With no system faces the authored file stands alone,
    // and with neither the list is empty.
    if (!sourceFirst && !system.empty()) {
        faces.push_back(system.front());
        system.erase(system.begin());
    }
    if (authored) faces.push_back(*authored);
    faces.insert(faces.end(), system.begin(), system.end());
    return faces;
}

void GameTypography::Attach(Platform::Render::SdfTextLayout* layout) {
    State& s = S();
    s.layout = layout;
    // The remembered ids were given out by the previous layout and mean nothing to the new one.
    s.fonts.clear();
    s.chainOf.clear();
    // An authored body font replaces the layout's system chain as the body font.
    if (layout && AuthoredFile(BodyFontResource))
        layout->SetBodyFont(
            std::make_unique<Platform::Text::Font>(ChainSource(false, std::string(GameLanguage::SourceCode)),
                                                   Platform::Render::SdfTextLayout::DefaultFontSettings()));
}

Platform::Render::SdfTextLayout* GameTypography::Layout() { return S().layout; }

FontHandle GameTypography::FontFor(TypographyRole role, std::string_view code) {
    // Unknown codes become zh-Hant before the lookup, so they share its fonts and register none of
    // their own.
    const std::string language =
        GameLanguage::Supports(code) ? std::string(code) : std::string(GameLanguage::SourceCode);
    // Both other roles use the bold chain; a title differs only in the name put on its handle.
    FontHandle handle = Make(role != TypographyRole::Body, language);
    if (role == TypographyRole::DisplayTitle) handle.name = std::string(TitleFontResource);
    return handle;
}

FontHandle GameTypography::BodyFont() { return FontFor(TypographyRole::Body, GameLanguage::Current()); }
FontHandle GameTypography::BoldFont() { return FontFor(TypographyRole::EmphasizedLabel, GameLanguage::Current()); }
FontHandle GameTypography::TitleFont() { return FontFor(TypographyRole::DisplayTitle, GameLanguage::Current()); }

FontHandle GameTypography::ForCurrentLanguage(const FontHandle& font) {
    State& s = S();
    if (!s.layout) return font;
    // Id 0 is the layout's own body font and is not in chainOf, so it has to be handled before the
    // lookup.
    if (font.id == 0) return FontFor(TypographyRole::Body, GameLanguage::Current());
    auto it = s.chainOf.find(font.id);
    if (it == s.chainOf.end()) return font;
    FontHandle handle = Make(it->second, GameLanguage::Current());
    // The chain alone does not tell a title from a bold label, so the name is carried over.
    handle.name = font.name;
    return handle;
}

void GameTypography::Apply(Platform::Canvas::Text& text, TypographyRole role) {
    text.SetFont(FontFor(role, GameLanguage::Current()));
    // Clears a bold or italic style left from earlier use; the role's font alone sets the look.
    text.SetFontStyle(Platform::Canvas::FontStyle::Normal);
}

} // namespace Pelloran::UI
