/*
 * Checks that new GUIDs are 32 lower-case hex digits with the marks of a random UUID, and which
 * texts IsGuidText accepts.
 */
#include <gtest/gtest.h>

#include "platform/base/guid.h"

#include <set>

using namespace Pelloran::Platform::Guid;

TEST(Guid, NewGuidsAreLowerCaseVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string g = NewGuid();
        ASSERT_EQ(g.size(), 32u) << g;
        EXPECT_EQ(g.find_first_not_of("0123456789abcdef"), std::string::npos) << g;
        // Without dashes the version digit sits at index 12 and the variant digit at 16. The
        // variant's top bits are 10, which leaves 8, 9, a and b.
        EXPECT_EQ(g[12], '4') << g;
        EXPECT_NE(std::string("89ab").find(g[16]), std::string::npos) << g;
        EXPECT_TRUE(IsGuidText(g)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Guid, GuidTextIsThirtyTwoHexDigits) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"0123456789abcdef0123456789ABCDEF", true},   {"0123456789abcdef0123456789abcde", false},
        {"0123456789abcdef0123456789abcdef0", false}, {"01234567-89ab-cdef-0123-456789abcdef", false},
        {"0123456789abcdef0123456789abcdeg", false},  {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsGuidText(c.text), c.expected) << c.text;
}
