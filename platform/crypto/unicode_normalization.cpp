#include "platform/crypto/unicode_normalization.h"

#include "platform/base/errors.h"
#include "platform/base/utf8_strict.h"

#include <cstdint>
#include <cstdlib>
#include <utf8proc.h>

namespace Pelloran::Platform::Unicode {
namespace {

// Every code point below U+0300 is a starter that no earlier character composes with, so a text
// made only of them is already in NFC. Bytes below 0xCC lead such code points.
bool IsTriviallyComposed(std::string_view utf8) {
    for (const char c : utf8) {
        if (static_cast<uint8_t>(c) >= 0xCC) return false;
    }
    return true;
}

} // namespace

bool TryNormalizeNfc(std::string_view utf8, std::string& out) {
    out.clear();
    if (!Utf8Strict::IsValid(utf8)) return false;
    if (IsTriviallyComposed(utf8)) {
        out.assign(utf8);
        return true;
    }
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
                     &mapped, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (length < 0) {
        std::free(mapped);
        return false;
    }
    out.assign(reinterpret_cast<const char*>(mapped), static_cast<size_t>(length));
    std::free(mapped);
    return true;
}

std::string NormalizeNfc(std::string_view utf8) {
    std::string out;
    if (!TryNormalizeNfc(utf8, out)) throw ArgumentError("Text is not well-formed UTF-8.", "utf8");
    return out;
}

bool IsDecimalDigit(char32_t codePoint) {
    if (codePoint > 0x10FFFF) return false;
    return utf8proc_category(static_cast<utf8proc_int32_t>(codePoint)) == UTF8PROC_CATEGORY_ND;
}

std::string_view UnicodeVersion() { return utf8proc_unicode_version(); }

} // namespace Pelloran::Platform::Unicode
