#pragma once

// Text rules shared by the writer, hasher and strict reader. Canonical strings are held as UTF-8;
// the rules that the server states in UTF-16 code units (surrogate pairing, code-unit order) are
// applied here. A stored string may carry a surrogate encoded on its own (three bytes ED A0..BF ..),
// which is how a lone UTF-16 unit survives in UTF-8 storage.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Pelloran::Core::Contracts::CanonicalText {

enum class TextFault : uint8_t { None, UnpairedHighSurrogate, UnpairedLowSurrogate, IllFormedUtf8 };

// NFC of the text after the surrogate checks. Text already in NFC (the usual case, found by a quick
// check without the full normaliser) sets `unchanged` and leaves `out` alone; other text gets its
// normal form, valid UTF-8, in `out`.
TextFault Normalize(std::string_view text, std::string& out, bool& unchanged);
// The same, with the normal form always in `out`.
TextFault TryNormalize(std::string_view text, std::string& out);

// Room that WriteEscaped needs for a text of `size` bytes: six per byte at most, the quotes, and
// slack for its block stores.
constexpr size_t EscapedRoom(size_t size) { return 6 * size + 24; }
// Writes the quoted, minimally escaped form of a normalised text at `out`, which has EscapedRoom
// bytes of room; answers the end of what it wrote.
uint8_t* WriteEscaped(uint8_t* out, std::string_view normalized);
// The same eight bytes at a time without SSE2: what WriteEscaped is on machines that lack it.
uint8_t* WriteEscapedPortable(uint8_t* out, std::string_view normalized);
// Whether any byte of the text needs an escape (a control character, a quote or a backslash).
bool NeedsEscaping(std::string_view text);

// Ordinal order by UTF-16 code units of two well-formed UTF-8 texts: negative, 0 or positive.
// UTF-8 bytes already sort by code point; UTF-16 differs only in putting U+10000 and above (lead
// bytes F0..F4) before U+E000..U+FFFF (lead bytes EE, EF). Bytes that differ first are both lead
// bytes or both continuation bytes of the same kind of sequence, so one byte decides.
constexpr uint8_t Utf16OrderByte(uint8_t b) {
    if (b >= 0xF0 && b <= 0xF4) return static_cast<uint8_t>(b - 2);
    if (b == 0xEE || b == 0xEF) return static_cast<uint8_t>(b + 5);
    return b;
}
// Index of the first byte from `from` on where a and b differ, or the shorter length.
inline size_t Mismatch(std::string_view a, std::string_view b, size_t from = 0) {
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i < common && common - i >= 8; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            if (x != y) return i + static_cast<size_t>(std::countr_zero(x ^ y)) / 8;
        }
    }
    while (i < common && a[i] == b[i]) ++i;
    return i;
}
inline int CompareUtf16(std::string_view a, std::string_view b, size_t from = 0) {
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    const size_t i = Mismatch(a, b, from);
    if (i == common) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    return Utf16OrderByte(static_cast<uint8_t>(a[i])) < Utf16OrderByte(static_cast<uint8_t>(b[i])) ? -1 : 1;
}

} // namespace Pelloran::Core::Contracts::CanonicalText
