/*
 * Reads '#' colour text two hex digits at a time, through one function that reports failure and
 * another that falls back to transparent black.
 */
#include "platform/base/color.h"

namespace Pelloran::Platform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadByte(std::string_view text, size_t at, int& value) {
    const int hi = HexDigit(text[at]);
    const int lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) return false;
    value = hi * 16 + lo;
    return true;
}

} // namespace

bool TryParseHtmlColor(std::string_view text, Color& color) {
    // The length is checked first, so text[0] and the unchecked indexes in ReadByte stay within
    // the text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    int r = 0, g = 0, b = 0, a = 255;
    // Channels go to locals, so a bad digit leaves the caller's colour unchanged.
    if (!ReadByte(text, 1, r) || !ReadByte(text, 3, g) || !ReadByte(text, 5, b)) return false;
    if (text.size() == 9 && !ReadByte(text, 7, a)) return false;
    color = Color::FromBytes(r, g, b, a);
    return true;
}

Color ParseHtmlColor(std::string_view text) {
    Color c;
    return TryParseHtmlColor(text, c) ? c : Color::Clear();
}

} // namespace Pelloran::Platform
