/*
 * Pins text helpers that take UTF-8 strings but count and order them by UTF-16 code units.
 * Malformed input is accepted throughout and handled byte by byte, so a broken sequence yields one
 * unit or replacement character per byte. Unicode rules apply to case-insensitive comparison and
 * to white space, while the invariant casing functions change ASCII letters and nothing else.
 * Comparisons are run in both directions or reduced to a sign where the size of the result carries
 * no meaning.
 */
#include <gtest/gtest.h>

#include "platform/base/text.h"

using namespace Pelloran::Platform::Text;

namespace {
// Reduces a comparison result to -1, 0 or 1, so the tables do not depend on its magnitude.
int Sign(int v) { return (v > 0) - (v < 0); }
} // namespace

TEST(Text, Utf16LengthCountsCodeUnits) {
    struct Case {
        std::string text;
        size_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"é", 1},
        {"森靈共鳴", 4},
        {"\U0001F600", 2},
        {"a\U0001F600b", 4},
        {"\xFF", 1},         // a stray byte
        {"\xE6\x97", 2},     // a truncated sequence, one per byte
        {"\xC0\xAF", 2},     // overlong form
        {"\xED\xA0\x80", 3}, // an encoded surrogate is not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16Length(c.text), c.expected) << c.text;
}

TEST(Text, OrdinalOrderIsUtf16CodeUnitOrder) {
    struct Case {
        std::string a, b;
        int expected;
    };
    // U+1F600 begins with the unit 0xD83D in UTF-16, below 0xE000, but with the byte 0xF0 in
    // UTF-8, above the 0xEE that starts U+E000. Comparing the strings byte by byte would therefore
    // reverse that pair.
    const Case cases[] = {
        {"a", "b", -1},
        {"b", "a", 1},
        {"abc", "abc", 0},
        {"ab", "abc", -1},
        {"", "a", -1},
        {"B", "a", -1},
        // Above U+FFFF sorts before U+E000..U+FFFF (a high surrogate is 0xD800..0xDBFF)...
        {"\U0001F600", "\uE000", -1},
        {"\U0001F600", "\uFFFD", -1},
        // ...but still after everything below U+D800.
        {"\U0001F600", "\uD7FF", 1},
        {"\U00010000", "\U0010FFFF", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareOrdinalUtf16(c.a, c.b)), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(CompareOrdinalUtf16(c.b, c.a)), -c.expected) << c.b << " / " << c.a;
    }
    // UTF-8 byte order disagrees exactly there.
    EXPECT_GT(std::string("\U0001F600"), std::string("\uE000"));
}

TEST(Text, OrdinalIgnoreCaseUpperCasesEachCodeUnit) {
    struct Case {
        std::string a, b;
        int expected;
    };
    // Both forms of small sigma have the same capital, so upper-casing makes them equal where
    // lower-casing would keep them apart. The capital of "ÿ" is U+0178, outside the Latin-1 range.
    const Case cases[] = {
        {"Hero", "hERO", 0},     {"straße", "STRASSE", 1}, // no multi-character mappings: ß stays ß
        {"Éclair", "éCLAIR", 0}, {"ÿ", "Ÿ", 0},
        {"Ōkami", "ōKAMI", 0},   {"Σίσυφος", "ΣΊΣΥΦΟΣ", 0},
        {"ς", "σ", 0},           {"Привет", "пРИВЕТ", 0},
        {"ёж", "ЁЖ", 0},         {"a", "B", -1},
        {"_", "a", 1}, // '_' (0x5F) sorts after 'A' (0x41) once 'a' is upper-cased
        {"森", "森", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareOrdinalIgnoreCase(c.a, c.b)), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(EqualsOrdinalIgnoreCase(c.a, c.b), c.expected == 0) << c.a << " / " << c.b;
    }
}

TEST(Text, WhiteSpaceIsTheUnicodeSet) {
    const char32_t white[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,  0x1680,
                              0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (const char32_t c : white) EXPECT_TRUE(IsWhiteSpace(c)) << static_cast<uint32_t>(c);
    // The first entries sit right beside accepted ranges: 0x08 and 0x0E around 0x09..0x0D, 0x1F
    // and 0x21 around the space.
    const char32_t notWhite[] = {0x08, 0x0E, 0x1F, 0x21, 0x200B, 0x180E, 0xFEFF, 0x30FB, 0x00B7, 'a'};
    for (const char32_t c : notWhite) EXPECT_FALSE(IsWhiteSpace(c)) << static_cast<uint32_t>(c);
}

TEST(Text, TrimAndBlank) {
    struct Case {
        std::string in, trimmed;
        bool blank;
    };
    // U+3000 takes three bytes in UTF-8, so trimming has to step over whole characters from both
    // ends.
    const Case cases[] = {
        {"", "", true},
        {" ", "", true},
        {"\t\r\n", "", true},
        {"\u3000\u00A0\u2028", "", true},
        {"  a b  ", "a b", false},
        {"\u3000名字\u3000", "名字", false},
        {"\u200Bx\u200B", "\u200Bx\u200B", false}, // zero-width space is not white space
        {" \xFF ", "\xFF", false},                 // malformed bytes are kept as content
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trim(c.in), c.trimmed) << c.in;
        EXPECT_EQ(IsNullOrWhiteSpace(c.in), c.blank) << c.in;
        EXPECT_EQ(IsBlank(c.in), c.blank) << c.in;
    }
}

TEST(Text, Utf8DecodeAndEncode) {
    EXPECT_EQ(DecodeUtf8("a森\U0001F600"), U"a森\U0001F600");
    // The literal is split because a hex escape takes as many hex digits as follow, and "b" would
    // become part of it.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xE6\x97"), U"\uFFFD\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xF4\x90\x80\x80"), U"\uFFFD\uFFFD\uFFFD\uFFFD"); // above U+10FFFF
    EXPECT_EQ(EncodeUtf8(U"a森\U0001F600"), "a森\U0001F600");
    // A lone surrogate and a value above U+10FFFF have no UTF-8 form, so each is written as
    // U+FFFD.
    EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, 0x110000}), "\uFFFD\uFFFD");
    std::string out = "x";
    AppendUtf8(out, U'·');
    EXPECT_EQ(out, "x·");
}

TEST(Text, InvariantCasingTouchesOnlyAscii) {
    EXPECT_EQ(ToLowerInvariant("Player@Example.COM"), "player@example.com");
    EXPECT_EQ(ToUpperInvariant("abc-é"), "ABC-é");
    EXPECT_EQ(ToLowerInvariant("ÉCLAIR"), "Éclair");
}

TEST(Text, AffixesSplitAndJoin) {
    EXPECT_TRUE(StartsWith("tx-abc", "tx-"));
    // An affix longer than the text must answer false and not read past the end.
    EXPECT_FALSE(StartsWith("tx", "tx-"));
    EXPECT_TRUE(EndsWith("file.json", ".json"));
    EXPECT_FALSE(EndsWith("json", ".json"));
    EXPECT_TRUE(StartsWith("", ""));

    struct Case {
        std::string in;
        std::vector<std::string> parts;
    };
    // Split returns one part more than there are separators: "a::b:" has three and gives four
    // parts, two of them empty. That is what lets Join restore the input, the empty string
    // included.
    const Case cases[] = {
        {"a:b:c", {"a", "b", "c"}},
        {"", {""}},
        {"a::b:", {"a", "", "b", ""}},
        {"iap:gem-pack", {"iap", "gem-pack"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.in, ':'), c.parts) << c.in;
        EXPECT_EQ(Join(c.parts, ":"), c.in);
    }
    EXPECT_EQ(Join({}, ", "), "");
}
