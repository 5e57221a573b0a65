/*
 * Checks Base64 encoding and decoding against the standard vectors, malformed text and text with
 * stray bits before its padding.
 */
#include "platform/base/base64.h"

#include <gtest/gtest.h>

using namespace Pelloran::Platform;

namespace {
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
} // namespace

TEST(Base64, EncodesTheStandardVectors) {
    // Lengths 0 to 6 cover each remainder of three: one byte left over ends in ==, two end in =,
    // and none needs padding.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        std::vector<uint8_t> out;
        std::string error;
        ASSERT_TRUE(Base64::TryDecode(encoded, out, error)) << encoded << ": " << error;
        EXPECT_EQ(out, Bytes(plain));
    }
    // These bytes split into the six-bit values 62, 63, 62, 63, the + and / of the standard
    // alphabet.
    const std::vector<uint8_t> high = {0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Base64::Encode(high), "+/+/");
}

TEST(Base64, RefusesMalformedText) {
    const char* bad[] = {"Zg", "Zg=", "Zm9v\n", "Zm 9", "Z===", "====", "Zg==Zg==", "Zm9-", "Zm=v"};
    for (const char* text : bad) {
        // Starts with a byte in it to show that a refusal empties the output.
        std::vector<uint8_t> out = {1};
        std::string error;
        EXPECT_FALSE(Base64::TryDecode(text, out, error)) << text;
        EXPECT_TRUE(out.empty()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Base64, LeavesUnusedBitsToTheRoundTripCheck) {
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(Base64::TryDecode("Zh==", out, error));
    // The h stands for 100001, of which only the top two bits belong to the byte. The rest is
    // dropped, so encoding again gives Zg==.
    EXPECT_EQ(out, Bytes("f"));
    EXPECT_NE(Base64::Encode(out), "Zh==");
}
