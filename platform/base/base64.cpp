/*
 * Turns bytes into padded Base64 text and back by packing three bytes, or four characters, into
 * one 24-bit integer. Encoding cuts that integer into 6-bit indexes into a character table;
 * decoding maps characters back with range checks, so the table and the checks must agree.
 * Decoding checks the whole text before it converts anything, so the converting loop meets no
 * invalid character.
 */
#include "platform/base/base64.h"

namespace Pelloran::Platform::Base64 {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string Encode(std::span<const uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes 4D 61 6E pack to 0x4D616E, whose 6-bit slices 19, 22, 5 and 46 give "TWFu".
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += Alphabet[(group >> 6) & 63];
        text += Alphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // Eight bits fill one character and part of a second, whose low four bits stay zero: 4D
        // alone gives "TQ==".
        const uint32_t group = uint32_t{bytes[i]} << 16;
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += Alphabet[(group >> 6) & 63];
        text += '=';
    }
    return text;
}

bool TryDecode(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (text.size() % 4 != 0) {
        error = "The Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4.";
        return false;
    }
    size_t padding = 0;
    // Counts at most two padding characters. A third stays below dataEnd and is refused by the
    // loop as misplaced, as in "A===".
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    const size_t dataEnd = text.size() - padding;
    for (size_t i = 0; i < dataEnd; ++i) {
        if (ValueOf(text[i]) < 0) {
            error = text[i] == '=' ? "Misplaced Base64 padding at index " + std::to_string(i) + "."
                                   : "Invalid Base64 character at index " + std::to_string(i) + ".";
            return false;
        }
    }
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const int a = ValueOf(text[i]);
        const int b = ValueOf(text[i + 1]);
        // Padding has to count as zero bits: ValueOf gives -1 for '=', which would set every bit
        // of the group.
        const int c = last && padding == 2 ? 0 : ValueOf(text[i + 2]);
        const int d = last && padding >= 1 ? 0 : ValueOf(text[i + 3]);
        const uint32_t group = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        out.push_back(static_cast<uint8_t>(group >> 16));
        if (!(last && padding == 2)) out.push_back(static_cast<uint8_t>(group >> 8));
        if (!(last && padding >= 1)) out.push_back(static_cast<uint8_t>(group));
    }
    return true;
}

} // namespace Pelloran::Platform::Base64
