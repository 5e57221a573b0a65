#include "platform/base/utf8_strict.h"

#include <cstdint>
#include <cstdio>

namespace Pelloran::Platform::Utf8Strict {
namespace {

std::string Describe(std::string_view bytes, size_t index, size_t count, const char* reason) {
    std::string text = "invalid byte sequence [";
    for (size_t i = 0; i < count && index + i < bytes.size(); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(static_cast<uint8_t>(bytes[index + i])));
        if (i > 0) text += ' ';
        text += hex;
    }
    text += "] at byte ";
    text += std::to_string(index);
    text += " (";
    text += reason;
    text += ").";
    return text;
}

// Reads one well-formed sequence at i. Answers its length, or 0 with the error filled in.
size_t Next(std::string_view bytes, size_t i, char32_t& cp, DecodeError& error) {
    const auto b0 = static_cast<uint8_t>(bytes[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t length;
    char32_t value;
    uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        value = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        value = b0 & 0x0F;
        if (b0 == 0xE0) low = 0xA0;  // overlong below U+0800
        if (b0 == 0xED) high = 0x9F; // surrogates U+D800..U+DFFF
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        value = b0 & 0x07;
        if (b0 == 0xF0) low = 0x90;  // overlong below U+10000
        if (b0 == 0xF4) high = 0x8F; // above U+10FFFF
    } else {
        error.Index = i;
        error.Description = Describe(
            bytes, i, 1, b0 >= 0x80 && b0 <= 0xBF ? "unexpected continuation byte" : "byte never valid in UTF-8");
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if (i + k >= bytes.size()) {
            error.Index = i;
            error.Description = Describe(bytes, i, k, "truncated sequence");
            return 0;
        }
        const auto b = static_cast<uint8_t>(bytes[i + k]);
        const uint8_t lo = k == 1 ? low : 0x80;
        const uint8_t hi = k == 1 ? high : 0xBF;
        if (b < lo || b > hi) {
            const char* reason = "invalid continuation byte";
            if (k == 1 && b >= 0x80 && b <= 0xBF) {
                reason =
                    b0 == 0xED ? "encoded surrogate" : (b0 == 0xF4 ? "code point above U+10FFFF" : "overlong form");
            }
            error.Index = i;
            error.Description = Describe(bytes, i, k + 1, reason);
            return 0;
        }
        value = (value << 6) | (b & 0x3F);
    }
    cp = value;
    return length;
}

} // namespace

bool Validate(std::string_view bytes, DecodeError& error) {
    char32_t cp;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = Next(bytes, i, cp, error);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool IsValid(std::string_view bytes) {
    DecodeError ignored;
    return Validate(bytes, ignored);
}

bool Decode(std::string_view bytes, std::u32string& out, DecodeError& error) {
    out.clear();
    out.reserve(bytes.size());
    char32_t cp;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = Next(bytes, i, cp, error);
        if (n == 0) {
            out.clear();
            return false;
        }
        out.push_back(cp);
        i += n;
    }
    return true;
}

bool DecodeUtf16(std::string_view bytes, std::u16string& out, DecodeError& error) {
    out.clear();
    out.reserve(bytes.size());
    char32_t cp;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = Next(bytes, i, cp, error);
        if (n == 0) {
            out.clear();
            return false;
        }
        if (cp >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += n;
    }
    return true;
}

} // namespace Pelloran::Platform::Utf8Strict
