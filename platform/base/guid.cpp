/*
 * Makes random identifiers of 32 hex digits without dashes, and checks text for that shape.
 * Sixteen bytes come from the kernel, the version and variant bits are overwritten, and each byte
 * becomes two digits. The check looks at length and digits only, not at those marks.
 */
#include "platform/base/guid.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include <sys/random.h>

namespace Pelloran::Platform::Guid {

namespace {

void FillSecureRandom(uint8_t* data, size_t size) {
    size_t filled = 0;
    while (filled < size) {
        // May deliver fewer bytes than asked for, so the loop requests the remainder.
        const ssize_t n = getrandom(data + filled, size - filled, 0);
        if (n < 0) {
            // An interrupting signal is no failure; other errors throw, so no partly filled buffer
            // becomes a GUID.
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<size_t>(n);
    }
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

} // namespace

std::string NewGuid() {
    std::array<uint8_t, 16> bytes{};
    FillSecureRandom(bytes.data(), bytes.size());
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    // The top two bits become 10, so the 17th digit is 8, 9, a or b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (const uint8_t b : bytes) {
        text.push_back(Hex[b >> 4]);
        text.push_back(Hex[b & 0x0F]);
    }
    return text;
}

bool IsGuidText(std::string_view text) {
    if (text.size() != 32) return false;
    for (const char c : text)
        if (!IsHexDigit(c)) return false;
    return true;
}

} // namespace Pelloran::Platform::Guid
