#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 storage with the UTF-16 semantics the rules count and sort by.
namespace Pelloran::Platform::Text {

// Length in UTF-16 code units (a code point above U+FFFF counts 2). Malformed bytes count 1 each.
size_t Utf16Length(std::string_view utf8);

// Ordinal comparison by UTF-16 code units: negative, 0 or positive.
int CompareOrdinalUtf16(std::string_view a, std::string_view b);
// Ordinal ignore-case comparison: each code unit upper-cased by the simple mapping (ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic; other units, surrogates included, compare as they are).
int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b);
bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);

// Unicode White_Space (Zs, Zl, Zp, U+0009..U+000D, U+0085).
bool IsWhiteSpace(char32_t c);
// Removes Unicode white space at both ends.
std::string Trim(std::string_view s);
bool IsNullOrWhiteSpace(std::string_view s);
bool IsBlank(std::string_view s); // the same: none, empty or white space

// Decodes the code point at utf8[index] and advances index past it; a malformed byte decodes as
// U+FFFD and is skipped alone.
char32_t NextCodePoint(std::string_view utf8, size_t& index);
// Code points of a UTF-8 string; malformed bytes decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c); // surrogates and values past U+10FFFF become U+FFFD
// Encodes c (at most U+10FFFF) as is, a lone surrogate included: the generalised form that keeps a
// lone surrogate read from a JSON escape.
void AppendUtf8Generalized(std::string& out, char32_t c);

// Invariant ASCII casing (non-ASCII characters unchanged).
std::string ToLowerInvariant(std::string_view s);
std::string ToUpperInvariant(std::string_view s);

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
std::vector<std::string> Split(std::string_view s, char separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

} // namespace Pelloran::Platform::Text
