#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/color.h"

namespace Pelloran::Platform::Text {

// The look a stretch of rich text asks for; none keeps the element's own.
struct RichTextStyle {
    bool Bold = false;
    bool Italic = false;
    std::optional<Color> TextColor;
    std::optional<float> Size;

    bool operator==(const RichTextStyle&) const = default;
};

struct RichTextRun {
    std::u32string Text;
    RichTextStyle Style;
};

// The small tag set of the game's texts: <b>, <i>, <color=#RRGGBB> (or #RRGGBBAA), <size=N> and their
// closing tags. A tag that is malformed, unknown or closes nothing open stays as plain text; a tag
// left open runs to the end.
struct RichText {
    static std::vector<RichTextRun> Parse(std::u32string_view text);
    // The same into the first entries of `runs`, growing it only when it has too few, so that a caller
    // keeping the list parses without allocating; answers how many runs it filled (entries after them
    // are left as they were).
    static size_t Parse(std::u32string_view text, std::vector<RichTextRun>& runs);
    // Every character as plain text, in one run.
    static std::vector<RichTextRun> Plain(std::u32string_view text);
};

} // namespace Pelloran::Platform::Text
