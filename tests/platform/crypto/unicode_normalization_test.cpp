/*
 * Checks UTF-8 text handling: composition to NFC, general categories of single code points, and
 * counting of the units a reader sees as one character. Normalization comes in two forms that
 * differ in how they report ill-formed input, one by returning false and one by throwing
 * ArgumentError.
 */
#include "platform/crypto/unicode_normalization.h"

#include "platform/base/errors.h"

#include <gtest/gtest.h>

using namespace Pelloran::Platform;

TEST(UnicodeNormalization, ComposesToNfc) {
    // In the reordering row the dot below (class 220) must come before the dot above (class 230),
    // whatever order they were typed in. The NUL row gives its length of 4, since a plain literal
    // would end at the NUL. Its accent stays separate because NUL has no composed form with it.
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
        EXPECT_EQ(Pelloran::Platform::Crypto::Unicode::NormalizeNfc(input), expected);
    }
}

TEST(UnicodeNormalization, RefusesIllFormedUtf8) {
    // Starts non-empty so that the check below shows a failed call clears the output.
    std::string out = "x";
    // These bytes encode the surrogate U+D800, which UTF-8 does not allow.
    EXPECT_FALSE(Pelloran::Platform::Crypto::Unicode::TryNormalizeNfc("\xED\xA0\x80", out));
    EXPECT_TRUE(out.empty());
    // A lead byte that promises a second byte, with the text ending there.
    EXPECT_THROW(Pelloran::Platform::Crypto::Unicode::NormalizeNfc("\xC3"), ArgumentError);
    EXPECT_FALSE(Pelloran::Platform::Crypto::Unicode::UnicodeVersion().empty());
}

TEST(UnicodeProperties, GeneralCategories) {
    using Pelloran::Platform::Crypto::Unicode::CategoryOf;
    using Pelloran::Platform::Crypto::Unicode::GeneralCategory;
    EXPECT_EQ(CategoryOf(U'A'), GeneralCategory::Lu);
    EXPECT_EQ(CategoryOf(U'a'), GeneralCategory::Ll);
    EXPECT_EQ(CategoryOf(U'星'), GeneralCategory::Lo);
    EXPECT_EQ(CategoryOf(U'\u0301'), GeneralCategory::Mn);
    EXPECT_EQ(CategoryOf(U'7'), GeneralCategory::Nd);
    // The Roman numeral one counts as a letter number, not as a decimal digit like '7'.
    EXPECT_EQ(CategoryOf(U'\u2160'), GeneralCategory::Nl);
    EXPECT_EQ(CategoryOf(U'!'), GeneralCategory::Po);
    EXPECT_EQ(CategoryOf(U'<'), GeneralCategory::Sm);
    EXPECT_EQ(CategoryOf(U'\t'), GeneralCategory::Cc);
    EXPECT_EQ(CategoryOf(U'\u3000'), GeneralCategory::Zs);
    // One past U+10FFFF, the last code point. The lookup must answer "unassigned" here and not
    // read outside its range.
    EXPECT_EQ(CategoryOf(0x110000), GeneralCategory::Cn);
}

TEST(UnicodeProperties, TextElementsJoinMarksAndEmojiSequences) {
    using Pelloran::Platform::Crypto::Unicode::CountTextElements;
    EXPECT_EQ(CountTextElements(""), 0u);
    EXPECT_EQ(CountTextElements("abc"), 3u);
    // Both accents join the e, so four code points make two elements.
    EXPECT_EQ(CountTextElements("e\u0301\u0302x"), 2u);
    EXPECT_EQ(CountTextElements("星核"), 2u);
    // Woman, zero-width joiner and rocket are three code points shown as one emoji.
    EXPECT_EQ(CountTextElements("\U0001F469\u200D\U0001F680"), 1u);
    // Carriage return and line feed stay together, although other control characters break on both
    // sides.
    EXPECT_EQ(CountTextElements("\r\n"), 1u);
}
