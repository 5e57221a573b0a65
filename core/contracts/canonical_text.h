#pragma once

// Text rules shared by the writer, hasher and strict reader. Canonical strings are held as UTF-8;
// the rules that the server states in UTF-16 code units (surrogate pairing, code-unit order) are
// applied here. A stored string may carry a surrogate encoded on its own (three bytes ED A0..BF ..),
// which is how a lone UTF-16 unit survives in UTF-8 storage.

#include <string>
#include <string_view>

namespace Pelloran::Core::Contracts::CanonicalText {

enum class TextFault { None, UnpairedHighSurrogate, UnpairedLowSurrogate, IllFormedUtf8 };

// NFC of the text after the surrogate checks; `out` is valid UTF-8 on success.
TextFault TryNormalize(std::string_view text, std::string& out);

// Appends the quoted, minimally escaped form of a normalised text.
void AppendEscaped(std::string& out, std::string_view normalized);
// Bytes that AppendEscaped would append.
size_t EscapedLength(std::string_view normalized);

// Ordinal order by UTF-16 code units of two well-formed UTF-8 texts: negative, 0 or positive.
int CompareUtf16(std::string_view a, std::string_view b);

} // namespace Pelloran::Core::Contracts::CanonicalText
