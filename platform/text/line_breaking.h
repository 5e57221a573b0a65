#pragma once

namespace Pelloran::Platform::Text {

// Where a line may wrap: after white space, and between two characters when either is Chinese or
// Japanese, except before closing punctuation or after opening punctuation. Korean words and runs of
// katakana stay whole.
struct LineBreaking {
    static bool IsCjk(char32_t c);
    static bool IsHangul(char32_t c);
    static bool IsKatakana(char32_t c);
    static bool IsNoLineStart(char32_t c);
    static bool IsNoLineEnd(char32_t c);
    // A break between `before` and `after`; white space itself never starts a line by a break.
    static bool CanBreakBetween(char32_t before, char32_t after);
};

} // namespace Pelloran::Platform::Text
