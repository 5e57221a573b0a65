/*
 * Checks a strict UTF-8 decoder through tables of byte strings and exact expected output.
 * Validation is tested first, with the position and wording of its errors, then decoding into
 * 32-bit code points and 16-bit units. The error object and the output strings are filled by the
 * calls, and a failed decode must leave its output empty.
 */
#include "platform/base/utf8_strict.h"

#include <gtest/gtest.h>

using namespace Pelloran::Platform;

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    size_t index; // first bad byte when invalid
};

} // namespace

TEST(Utf8Strict, AcceptsWellFormedAndRefusesEveryIllFormedSequence) {
    // The string holding a nul is built with an explicit length, because a plain literal would end
    // at the nul and test just "a".
    const Utf8Case cases[] = {
        {"empty", "", true, 0},
        {"ascii with nul", std::string("a\0b", 3), true, 0},
        {"two byte", "\xC3\xA9", true, 0},
        {"three byte edge below surrogates", "\xED\x9F\xBF", true, 0},
        {"bom is just U+FEFF", "\xEF\xBB\xBF", true, 0},
        {"largest scalar", "\xF4\x8F\xBF\xBF", true, 0},
        {"stray continuation", "a\x80", false, 1},
        {"overlong two byte", "\xC0\xAF", false, 0},
        {"overlong three byte", "\xE0\x80\xAF", false, 0},
        {"overlong four byte", "\xF0\x80\x80\xAF", false, 0},
        {"encoded high surrogate", "x\xED\xA0\x80", false, 1},
        {"encoded low surrogate", "\xED\xB0\x80", false, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, 0},
        {"F5 lead", "\xF5\x80\x80\x80", false, 0},
        {"truncated at end", "ab\xE2\x82", false, 2},
        {"bad continuation", "\xE2\x28\xA1", false, 0},
        {"two bytes of a BOM", "\xEF\xBB", false, 0},
    };
    for (const auto& c : cases) {
        Utf8Strict::DecodeError error;
        EXPECT_EQ(Utf8Strict::Validate(c.bytes, error), c.valid) << c.name;
        if (!c.valid) {
            // The index is that of the lead byte, not of the byte that breaks the sequence: in
            // "ab\xE2\x82" the missing third byte would be at 4, yet 2 is expected.
            EXPECT_EQ(error.Index, c.index) << c.name;
            EXPECT_FALSE(error.Description.empty()) << c.name;
        }
    }
}

TEST(Utf8Strict, DescriptionNamesTheBytesAndOffset) {
    Utf8Strict::DecodeError error;
    ASSERT_FALSE(Utf8Strict::Validate("ok\xED\xA0\x80", error));
    EXPECT_EQ(error.Description, "invalid byte sequence [ED A0] at byte 2 (encoded surrogate).");
}

TEST(Utf8Strict, DecodesToCodePointsAndUtf16Units) {
    Utf8Strict::DecodeError error;
    std::u32string points;
    ASSERT_TRUE(Utf8Strict::Decode("a\xC3\xA9\xF0\x9F\x98\x80", points, error));
    EXPECT_EQ(points, (std::u32string{U'a', U'\u00E9', U'\U0001F600'}));
    std::u16string units;
    ASSERT_TRUE(Utf8Strict::DecodeUtf16("a\xF0\x9F\x98\x80", units, error));
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    EXPECT_EQ(units, (std::u16string{u'a', char16_t(0xD83D), char16_t(0xDE00)}));
    // The string still holds three units from the call above, so this shows that failure clears
    // old output and does not leave the leading "a" behind.
    EXPECT_FALSE(Utf8Strict::DecodeUtf16("a\xFF", units, error));
    EXPECT_TRUE(units.empty());
}
