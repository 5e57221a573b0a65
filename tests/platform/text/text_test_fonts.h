/*
 * Opens the font the text tests draw with and lets a test that needs Chinese glyphs bow out, with
 * a message, when that font lacks them.
 */
#pragma once

#include <gtest/gtest.h>

#include "tests/support/unavailable.h"

#include <cstdlib>
#include <memory>

#include "platform/text/font.h"
#include "platform/text/system_font_source.h"

namespace Pelloran::Platform::Text::Testing {

// The installed system chain; PELLORAN_TEST_FONT names one font file to use instead.
inline std::unique_ptr<Font> OpenTestFont(FontSettings settings = {}) {
    // A variable set to an empty string counts as unset, so the system chain is used.
    if (const char* path = std::getenv("PELLORAN_TEST_FONT"); path && *path) {
        return std::make_unique<Font>(FileFontSource({{path, 0}}), settings);
    }
    return std::make_unique<Font>(SystemFontSource(), settings);
}

inline bool HasCjkFont(const Font& font) { return font.HasCharacters("合作共鳴"); }

} // namespace Pelloran::Platform::Text::Testing

// Expands to an unbraced if, so use it as a statement of its own; a following else would attach to
// it.
#define PELLORAN_REQUIRE_CJK_FONT(font)                                                                                \
    if (!::Pelloran::Platform::Text::Testing::HasCjkFont(font))                                                        \
    PELLORAN_TEST_UNAVAILABLE()                                                                                        \
        << "No Traditional Chinese font is installed (scripts/install-deps installs fonts-noto-cjk)"
