#pragma once

namespace Pelloran::Platform::Text {

// Where a line may wrap: after white space, and between two characters when either is Chinese,
// Japanese or Korean, except before closing punctuation or after opening punctuation.
struct LineBreaking {
    static bool IsCjk(char32_t c);
    static bool IsNoLineStart(char32_t c);
    static bool IsNoLineEnd(char32_t c);
    // A break between `before` and `after`; white space itself never starts a line by a break.
    static bool CanBreakBetween(char32_t before, char32_t after);
};

} // namespace Pelloran::Platform::Text
