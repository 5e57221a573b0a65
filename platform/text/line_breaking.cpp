#include "platform/text/line_breaking.h"

#include <string_view>

#include "platform/base/text.h"

namespace Pelloran::Platform::Text {

bool LineBreaking::IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || // Hangul jamo
           (c >= 0x2E80 && c <= 0x9FFF) || // radicals, CJK punctuation, kana, bopomofo, ideographs
           (c >= 0xA960 && c <= 0xA97F) || // Hangul jamo extended
           (c >= 0xAC00 && c <= 0xD7FF) || // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) || // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) || // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) || // full-width and half-width forms
           (c >= 0x20000 && c <= 0x3FFFF); // supplementary ideographs
}

bool LineBreaking::IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

bool LineBreaking::IsKatakana(char32_t c) {
    return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool LineBreaking::IsNoLineStart(char32_t c) {
    static constexpr std::u32string_view closing =
        U")]}>,.!?:;%\u00B7\u2019\u201D\u2026\u2025\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019"
        U"\u301B\u301E\u30FC\u3005\u309D\u309E\u30FD\u30FE\u30FB\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F"
        U"\uFF3D\uFF5D\uFF60\uFF64\uFF61";
    return closing.find(c) != std::u32string_view::npos;
}

bool LineBreaking::IsNoLineEnd(char32_t c) {
    static constexpr std::u32string_view opening =
        U"([{<\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D\uFF08\uFF3B\uFF5B\uFF5F";
    return opening.find(c) != std::u32string_view::npos;
}

bool LineBreaking::CanBreakBetween(char32_t before, char32_t after) {
    if (IsWhiteSpace(after)) return false;
    if (IsWhiteSpace(before)) return true;
    if (!IsCjk(before) && !IsCjk(after)) return false;
    // Korean is written with spaces between words, and a word cut after any syllable reads as another
    // word; it breaks at spaces (or beside a Chinese or Japanese character) like Latin text.
    if (IsHangul(before) && (IsHangul(after) || !IsCjk(after))) return false;
    if (IsHangul(after) && !IsCjk(before)) return false;
    // A katakana word is mostly one borrowed word; cut, its halves read as two.
    if (IsKatakana(before) && IsKatakana(after)) return false;
    return !IsNoLineStart(after) && !IsNoLineEnd(before);
}

} // namespace Pelloran::Platform::Text
