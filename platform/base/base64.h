#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 (RFC 4648 alphabet with "+" and "/") with "=" padding.
namespace Pelloran::Platform::Base64 {

std::string Encode(std::span<const uint8_t> bytes);

// Decodes padded text. Refuses any character outside the alphabet (white space and line breaks
// included), a length that is not a multiple of four and misplaced padding; on failure `out` is
// empty and `error` says why. Unused low bits of the last group are not checked: callers that need
// one text per byte string compare Encode(out) with the input.
bool TryDecode(std::string_view text, std::vector<uint8_t>& out, std::string& error);

} // namespace Pelloran::Platform::Base64
