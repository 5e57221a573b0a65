#pragma once

#include <string>
#include <vector>

#include "platform/text/font_source.h"

namespace Pelloran::Platform::Text {

enum class FontFamily { Sans, Serif };

// The installed fonts through fontconfig: one face per language of the game, Traditional Chinese
// first, then Simplified Chinese, Japanese, Korean, Vietnamese and Latin; duplicates dropped. A first
// language (one of the tags of Languages) moves that language's face to the front, so that the
// characters the CJK languages share take its regional forms.
class SystemFontSource final : public IFontSource {
public:
    explicit SystemFontSource(FontFamily family = FontFamily::Sans, std::string firstLanguage = {});
    std::vector<FontFile> Faces(FontWeight weight) const override;

    // fontconfig language tags, in fallback order.
    static const std::vector<std::string>& Languages();

private:
    FontFamily family_;
    std::string first_;
};

} // namespace Pelloran::Platform::Text
