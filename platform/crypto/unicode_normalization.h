#pragma once

#include <string>
#include <string_view>

// Unicode Normalization Form C over well-formed UTF-8 and the few character properties the
// canonical contracts need, through utf8proc.
namespace Pelloran::Platform::Crypto::Unicode {

enum class NfcQuickCheck {
    Yes,       // well-formed and already in NFC
    Maybe,     // well-formed; only the full normaliser can tell
    IllFormed, // not well-formed UTF-8 (encoded surrogates included)
};

// One pass that validates the bytes and runs the NFC quick check of UAX #15 on them, with no
// allocation. Text that answers Yes normalises to itself.
NfcQuickCheck QuickCheckNfc(std::string_view utf8);

// False (and `out` empty) when the input is not well-formed UTF-8. Embedded U+0000 is kept.
bool TryNormalizeNfc(std::string_view utf8, std::string& out);
// The same, throwing ArgumentError on ill-formed input.
std::string NormalizeNfc(std::string_view utf8);
// The same as TryNormalizeNfc but always through the full normaliser: for text that the quick
// check did not answer Yes for.
bool TryNormalizeNfcFully(std::string_view utf8, std::string& out);

// Whether a code point has the general category Nd (any script's decimal digit).
bool IsDecimalDigit(char32_t codePoint);

// The general category of a code point, as the two-letter Unicode names.
enum class GeneralCategory {
    Cn,
    Lu,
    Ll,
    Lt,
    Lm,
    Lo,
    Mn,
    Mc,
    Me,
    Nd,
    Nl,
    No,
    Pc,
    Pd,
    Ps,
    Pe,
    Pi,
    Pf,
    Po,
    Sm,
    Sc,
    Sk,
    So,
    Zs,
    Zl,
    Zp,
    Cc,
    Cf,
    Cs,
    Co,
};
GeneralCategory CategoryOf(char32_t codePoint);

// User-perceived characters (extended grapheme clusters of UAX #29) of well-formed UTF-8: a base
// with its combining marks counts as one.
size_t CountTextElements(std::string_view utf8);

// The Unicode version of the normalisation tables, such as "15.0.0". Canonical hashes shared with
// the server depend on it.
std::string_view UnicodeVersion();

} // namespace Pelloran::Platform::Crypto::Unicode
