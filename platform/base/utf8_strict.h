#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A UTF-8 decoder that refuses every ill-formed byte sequence instead of substituting U+FFFD:
// overlong forms, encoded surrogates, code points above U+10FFFF, truncated sequences and stray
// continuation bytes. It never adds or strips a byte-order mark; that is the caller's decision.
namespace Pelloran::Platform::Utf8Strict {

struct DecodeError {
    size_t Index = 0;        // byte offset of the first byte of the bad sequence
    std::string Description; // English, names the bytes and the offset
};

// True when every byte belongs to a well-formed sequence; otherwise false with the first fault.
bool Validate(std::string_view bytes, DecodeError& error);
bool IsValid(std::string_view bytes);

// Decodes into code points or UTF-16 code units; on failure the output is left empty.
bool Decode(std::string_view bytes, std::u32string& out, DecodeError& error);
bool DecodeUtf16(std::string_view bytes, std::u16string& out, DecodeError& error);

} // namespace Pelloran::Platform::Utf8Strict
