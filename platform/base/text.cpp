/*
 * Decodes, compares, trims and encodes UTF-8 text, with lengths and ordering counted in UTF-16
 * code units. Decoding goes through Next, which moves forward by at least one byte per call, so
 * loops over malformed text still end. Comparisons run two Utf16Units walkers in step and pass
 * each unit through a mapping, either identity or SimpleUpper. The casing, prefix, suffix, split
 * and join helpers work on bytes and do not decode.
 */
#include "platform/base/text.h"

namespace Pelloran::Platform::Text {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes the code point at s[i] and advances past it. A byte that does not start a complete,
// shortest-form sequence of a Unicode scalar value decodes as U+FFFD and is skipped alone.
char32_t Next(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    // The caller must pass i < s.size(), as this read has no bounds check.
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The lead byte gives the length, the top bits of the value and the smallest value that length
    // may encode. E2 82 AC starts with cp = 0x2, then becomes 0x82 and finally 0x20AC.
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    if (i + length > s.size()) {
        ++i;
        return Replacement;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        // Skipping just the lead lets the bytes after a broken sequence be decoded in their own
        // right: E2 41 42 gives U+FFFD, 'A', 'B'.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms. C0 80 would decode to 0, below 0x80, so it yields two
    // U+FFFD, one for each byte.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += length;
    return cp;
}

// Walks a UTF-8 string as UTF-16 code units.
class Utf16Units {
public:
    // Holds only a view, so the string must outlive the walker.
    explicit Utf16Units(std::string_view s) : s_(s) {}

    bool Next(char16_t& unit) {
        // Zero can mark "nothing pending" because a low surrogate is at least 0xDC00.
        if (pendingLow_ != 0) {
            unit = pendingLow_;
            pendingLow_ = 0;
            return true;
        }
        if (i_ >= s_.size()) return false;
        // The qualification is needed: the member Next hides the free function of that name.
        const char32_t cp = Text::Next(s_, i_);
        if (cp < 0x10000) {
            unit = static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves v = 0xF600, which gives the high unit 0xD83D now and the low unit
            // 0xDE00 on the next call.
            const char32_t v = cp - 0x10000;
            unit = static_cast<char16_t>(0xD800 + (v >> 10));
            pendingLow_ = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
        return true;
    }

private:
    std::string_view s_;
    size_t i_ = 0;
    char16_t pendingLow_ = 0;
};

// Simple upper-case mapping of one UTF-16 code unit, covering ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic. Other units (CJK has no case; surrogates stay as they are) map to themselves.
char16_t SimpleUpper(char16_t c) {
    // In some blocks the capital is the even code of each pair (0x0101 to 0x0100), in others the
    // odd one (0x013A to 0x0139). Applying the wrong helper would map a letter to its neighbour.
    const auto pairEvenUpper = [](char16_t u) { return static_cast<char16_t>(u & ~1u); };
    const auto pairOddUpper = [](char16_t u) { return static_cast<char16_t>((u & 1u) ? u : u - 1); };
    if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
    if (c == 0x00B5) return 0x039C;
    // U+00F7 is the division sign, which sits among the letters but has no case.
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 0x20);
    if (c == 0x00FF) return 0x0178;
    // The gaps are deliberate boundaries: U+0130, U+0131 and U+0138 are not even/odd pairs and
    // fall through to map to themselves.
    if ((c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177))
        return pairEvenUpper(c);
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) return pairOddUpper(c);
    // Greek
    if (c == 0x03AC) return 0x0386;
    if (c >= 0x03AD && c <= 0x03AF) return static_cast<char16_t>(c - 0x25);
    // Final sigma shares its capital with U+03C3, so the two compare equal. The plain offset below
    // would give U+03A2, which is not a letter.
    if (c == 0x03C2) return 0x03A3;
    if (c >= 0x03B1 && c <= 0x03CB) return static_cast<char16_t>(c - 0x20);
    if (c == 0x03CC) return 0x038C;
    if (c == 0x03CD || c == 0x03CE) return static_cast<char16_t>(c - 0x3F);
    // Cyrillic
    if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);
    if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F))
        return pairEvenUpper(c);
    if (c >= 0x04C1 && c <= 0x04CE) return pairOddUpper(c);
    if (c == 0x04CF) return 0x04C0;
    return c;
}

// Returns at the first differing unit, or when either side runs out, in which case the shorter
// text sorts first. The order can differ from byte order: U+1F600 starts with unit 0xD83D and
// sorts before U+FF5E, although its UTF-8 bytes are larger.
template <class Map>
int CompareUnits(std::string_view a, std::string_view b, Map map) {
    Utf16Units ua(a);
    Utf16Units ub(b);
    for (;;) {
        char16_t x = 0;
        char16_t y = 0;
        const bool hasX = ua.Next(x);
        const bool hasY = ub.Next(y);
        if (!hasX || !hasY) return hasX ? 1 : (hasY ? -1 : 0);
        x = map(x);
        y = map(y);
        if (x != y) return x < y ? -1 : 1;
    }
}

} // namespace

char32_t NextCodePoint(std::string_view utf8, size_t& index) { return Next(utf8, index); }

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) units += Next(utf8, i) >= 0x10000 ? 2 : 1;
    return units;
}

int CompareOrdinalUtf16(std::string_view a, std::string_view b) {
    return CompareUnits(a, b, [](char16_t u) { return u; });
}

int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b) { return CompareUnits(a, b, SimpleUpper); }

bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    // Identical bytes skip the decoding. Different bytes can still be equal, by case or because
    // malformed bytes all read as U+FFFD.
    return a == b || CompareOrdinalIgnoreCase(a, b) == 0;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string Trim(std::string_view s) {
    size_t begin = 0;
    size_t end = 0;
    bool seenContent = false;
    for (size_t i = 0; i < s.size();) {
        const size_t start = i;
        if (IsWhiteSpace(Next(s, i))) continue;
        if (!seenContent) begin = start;
        seenContent = true;
        // The end moves past every non-white character, so inner spaces are kept and trailing ones
        // dropped. For " a b " begin stays 1, end goes from 2 to 4, and the result is "a b".
        end = i;
    }
    return seenContent ? std::string(s.substr(begin, end - begin)) : std::string();
}

// Empty text gives true. A malformed byte decodes as U+FFFD, which is not white space, and so
// gives false.
bool IsNullOrWhiteSpace(std::string_view s) {
    for (size_t i = 0; i < s.size();)
        if (!IsWhiteSpace(Next(s, i))) return false;
    return true;
}

bool IsBlank(std::string_view s) { return IsNullOrWhiteSpace(s); }

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each code point uses at least one byte, so the byte count is an upper bound and the loop
    // never reallocates.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) out.push_back(Next(utf8, i));
    return out;
}

void AppendUtf8Generalized(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
    AppendUtf8Generalized(out, c);
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    // This is only a lower bound; text beyond ASCII takes two to four bytes a character and grows
    // the string.
    out.reserve(text.size());
    for (const char32_t c : text) AppendUtf8(out, c);
    return out;
}

std::string ToLowerInvariant(std::string_view s) {
    std::string out(s);
    // Bytes of multi-byte characters all have the high bit set, so none can be taken for an ASCII
    // letter.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    return out;
}

std::string ToUpperInvariant(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    return out;
}

// substr stops at the end of s, so a prefix longer than s compares unequal. An empty prefix
// matches.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size test must come first: otherwise the subtraction would wrap and substr would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Keeps empty parts and returns at least one: "a,,b" gives three parts, "a," gives "a" and an
// empty one, and empty text gives one empty part.
std::vector<std::string> Split(std::string_view s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(s.substr(start));
            return parts;
        }
        parts.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i != 0) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

} // namespace Pelloran::Platform::Text
