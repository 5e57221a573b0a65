#include <gtest/gtest.h>

#include "platform/base/hash.h"

#include <cstdint>
#include <string_view>

using namespace Pelloran::Platform::Hash;

TEST(Hash, Fnv1a32GivesThePublishedValues) {
    struct Case {
        std::string_view bytes;
        uint32_t expected;
    };
    const Case cases[] = {
        {"", 0x811C9DC5u},
        {"a", 0xE40C292Cu},
        {"foobar", 0xBF9CF968u},
    };
    for (const auto& c : cases) EXPECT_EQ(Fnv1a32(c.bytes), c.expected) << c.bytes;
    static_assert(Fnv1a32("") == Fnv1a32OffsetBasis);
}

TEST(Hash, Fnv1a32TakesBytesAboveSevenBitsAsUnsigned) {
    // A sign-extended char would XOR in 0xFFFFFFxx and give other values.
    EXPECT_EQ(Fnv1a32("\xFF"), 0x7A0B824Eu);
    EXPECT_EQ(Fnv1a32("\xC3\xA9"), 0x1E9DE8C1u); // "é" in UTF-8
    // A NUL inside the text is a byte like any other.
    EXPECT_NE(Fnv1a32(std::string_view("a\0b", 3)), Fnv1a32("ab"));
}

TEST(Hash, Fnv1a64GivesThePublishedValues) {
    struct Case {
        std::string_view bytes;
        uint64_t expected;
        const char* hex;
    };
    const Case cases[] = {
        {"", 0xCBF29CE484222325ull, "cbf29ce484222325"},
        {"a", 0xAF63DC4C8601EC8Cull, "af63dc4c8601ec8c"},
        {"foobar", 0x85944171F73967E8ull, "85944171f73967e8"},
        {"\xFF", 0xAF64724C8602EB6Eull, "af64724c8602eb6e"}, // not sign-extended
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fnv1a64(c.bytes), c.expected) << c.bytes;
        EXPECT_EQ(Fnv1a64Hasher().Add(c.bytes).Hex(), c.hex) << c.bytes;
    }
    static_assert(Fnv1a64("") == Fnv1a64OffsetBasis);
}

TEST(Hash, Fnv1a64HashesAnIntegerAsItsEightBytesLowFirstAndPiecesInOrder) {
    EXPECT_EQ(Fnv1a64Hasher().Add(int64_t{0x0102030405060708}).Value(),
              Fnv1a64(std::string_view("\x08\x07\x06\x05\x04\x03\x02\x01", 8)));
    EXPECT_EQ(Fnv1a64Hasher().Add(int64_t{-2}).Value(), 0xFC1A35225397861Cull);
    // Feeding in pieces is feeding the whole; the pieces' order counts.
    EXPECT_EQ(Fnv1a64Hasher().Add("foo").Add("bar").Value(), Fnv1a64("foobar"));
    EXPECT_NE(Fnv1a64Hasher().Add(1).Add(2).Value(), Fnv1a64Hasher().Add(2).Add(1).Value());
}
