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
