/*
 * Percent-encodes an id byte by byte into a file name, then cuts a long result into nested folder
 * names.
 */
#include "platform/storage/safe_file_name.h"

namespace Pelloran::Platform::Storage {

namespace {

bool KeptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

} // namespace

std::string SafeFileName::Encode(std::string_view id) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    // The empty id still gets a name of its own: "%" alone is no other id's encoding.
    if (id.empty()) return "%";
    std::string out;
    out.reserve(id.size());
    for (const char ch : id) {
        // Where char is signed, a byte from 0x80 up would be negative and index before the digit
        // table.
        const auto c = static_cast<unsigned char>(ch);
        if (KeptAsIs(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // "/" is 0x2F, so it becomes "%2F".
            out.push_back(Hex[c >> 4]);
            out.push_back(Hex[c & 0x0F]);
        }
    }
    return out;
}

std::filesystem::path SafeFileName::EncodePath(std::string_view id) {
    const std::string encoded = Encode(id);
    if (encoded.size() <= MaxSegment) return encoded;
    std::filesystem::path path;
    // An encoding of 450 bytes gives names of 200, 200 and 50. A cut may split a "%2F"; joining
    // the names still restores the encoding.
    for (size_t at = 0; at < encoded.size(); at += MaxSegment) path /= encoded.substr(at, MaxSegment);
    return path;
}

} // namespace Pelloran::Platform::Storage
