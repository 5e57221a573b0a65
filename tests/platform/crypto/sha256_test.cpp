/*
 * Compares SHA-256 digests with published vectors and checks that feeding a message in pieces
 * gives the same digest as hashing it at once.
 */
#include "platform/crypto/sha256.h"

#include <gtest/gtest.h>
#include <string>

using namespace Pelloran::Platform::Crypto;

namespace {
// Writes the high half of each byte first, so E3 becomes "e3", in the lowercase used by the
// expected strings.
std::string Hex(const Sha256::Digest& d) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (uint8_t b : d) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}
} // namespace

TEST(Sha256, MatchesTheStandardVectors) {
    EXPECT_EQ(Hex(Sha256::Hash(std::string_view(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(Sha256::Hash(std::string_view("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Hex(Sha256::Hash(std::string_view("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(Sha256, IncrementalEqualsOneShotAndRefusesReuse) {
    Sha256 hash;
    hash.Append(std::string_view("ab"));
    // An empty piece in the middle must leave the running state unchanged.
    hash.Append(std::string_view(""));
    hash.Append(std::string_view("c"));
    EXPECT_EQ(hash.Finish(), Sha256::Hash(std::string_view("abc")));
    // Finish ends the object's use: both a later Append and a second Finish must throw.
    EXPECT_ANY_THROW(hash.Append(std::string_view("x")));
    EXPECT_ANY_THROW(hash.Finish());
}
