#include "platform/crypto/unicode_normalization.h"

#include "platform/base/errors.h"

#include <gtest/gtest.h>

using namespace Pelloran::Platform;

TEST(UnicodeNormalization, ComposesToNfc) {
    const std::pair<std::string, std::string> cases[] = {
        {"e\xCC\x81", "\xC3\xA9"},                                      // e + U+0301 -> U+00E9
        {"\xC3\xA9", "\xC3\xA9"},                                       // already composed
        {"A\xCC\x8A", "\xC3\x85"},                                      // A + ring -> U+00C5
        {"\xE2\x84\xAB", "\xC3\x85"},                                   // ANGSTROM SIGN -> U+00C5 (singleton)
        {"\xE1\x84\x80\xE1\x85\xA1", "\xEA\xB0\x80"},                   // Hangul L + V -> U+AC00
        {"q\xCC\xA3\xCC\x87", "q\xCC\xA3\xCC\x87"},                     // marks reordered but nothing composes
        {"q\xCC\x87\xCC\xA3", "q\xCC\xA3\xCC\x87"},                     // canonical reordering
        {"\xEF\xAC\x81", "\xEF\xAC\x81"},                               // compatibility ligature is kept in NFC
        {std::string("a\0\xCC\x81", 4), std::string("a\0\xCC\x81", 4)}, // embedded NUL is a character
        {"plain ascii", "plain ascii"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Unicode::NormalizeNfc(input), expected);
    }
}

TEST(UnicodeNormalization, RefusesIllFormedUtf8) {
    std::string out = "x";
    EXPECT_FALSE(Unicode::TryNormalizeNfc("\xED\xA0\x80", out));
    EXPECT_TRUE(out.empty());
    EXPECT_THROW(Unicode::NormalizeNfc("\xC3"), ArgumentError);
    EXPECT_FALSE(Unicode::UnicodeVersion().empty());
}
