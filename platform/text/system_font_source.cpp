#include "platform/text/system_font_source.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/base/log.h"

namespace Pelloran::Platform::Text {

namespace {

// Noto CJK names each regional face; asking for it first keeps the regional glyph forms even where
// the local configuration prefers another family for the language.
const char* PreferredFamily(FontFamily family, const std::string& language) {
    const bool serif = family == FontFamily::Serif;
    if (language == "zh-tw") return serif ? "Noto Serif CJK TC" : "Noto Sans CJK TC";
    if (language == "zh-cn") return serif ? "Noto Serif CJK SC" : "Noto Sans CJK SC";
    if (language == "ja") return serif ? "Noto Serif CJK JP" : "Noto Sans CJK JP";
    if (language == "ko") return serif ? "Noto Serif CJK KR" : "Noto Sans CJK KR";
    // English and Vietnamese in a rounded face, as the Chinese type is rounded; fontconfig falls back to
    // its own sans-serif when the face is not installed.
    if (!serif && (language == "en" || language == "vi")) return "Quicksand";
    return nullptr;
}

bool RoundedLatin(const char* family) { return std::string_view(family) == "Quicksand"; }

struct ConfigHandle {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~ConfigHandle() {
        if (config) FcConfigDestroy(config);
    }
};

} // namespace

SystemFontSource::SystemFontSource(FontFamily family, std::string firstLanguage)
    : family_(family), first_(std::move(firstLanguage)) {}

const std::vector<std::string>& SystemFontSource::Languages() {
    static const std::vector<std::string> languages{"zh-tw", "zh-cn", "ja", "ko", "vi", "en"};
    return languages;
}

std::vector<FontFile> SystemFontSource::Faces(FontWeight weight) const {
    std::vector<FontFile> faces;
    ConfigHandle handle;
    if (!handle.config) {
        Log::Warning("fontconfig could not load its configuration; no system fonts");
        return faces;
    }
    const int wanted = weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    std::vector<std::string> languages = Languages();
    if (auto it = std::find(languages.begin(), languages.end(), first_); it != languages.end())
        std::rotate(languages.begin(), it, it + 1);
    // A rounded Latin face covers letters only: the language's usual sans-serif follows it, so symbols
    // such as the star marks still find a glyph.
    std::vector<std::pair<std::string, const char*>> requests;
    for (const std::string& language : languages) {
        const char* preferred = PreferredFamily(family_, language);
        requests.emplace_back(language, preferred);
        if (preferred && RoundedLatin(preferred)) requests.emplace_back(language, nullptr);
    }
    for (const auto& [language, preferred] : requests) {
        FcPattern* pattern = FcPatternCreate();
        if (preferred) {
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(preferred));
        }
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family_ == FontFamily::Serif ? "serif" : "sans-serif"));
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(language.c_str()));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        FcLangSetDestroy(langs);
        FcPatternAddInteger(pattern, FC_WEIGHT, wanted);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(handle.config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(handle.config, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) continue;
        FcChar8* file = nullptr;
        int index = 0;
        int actualWeight = wanted;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetInteger(match, FC_WEIGHT, 0, &actualWeight);
            FontFile face{reinterpret_cast<const char*>(file), index,
                          weight == FontWeight::Bold && actualWeight < FC_WEIGHT_DEMIBOLD};
            if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(std::move(face));
        }
        FcPatternDestroy(match);
    }
    return faces;
}

} // namespace Pelloran::Platform::Text
