/*
 * Exercises authenticated encryption through Seal and Open, where a box is one byte string laid
 * out as nonce, ciphertext, tag. One test sends generated keys through a round trip, one opens a
 * box put together by hand from a published vector, and one changes the box, key or associated
 * data in turn. Open reports a refusal as an empty optional, so the tests check has_value instead
 * of expecting an exception.
 */
#include "platform/crypto/aes_gcm.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Pelloran::Platform::Crypto;

namespace {
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    // Testing i + 1 keeps substr on whole pairs and avoids unsigned wrap on an empty string.
    // "cafe" gives CA FE, and an odd last digit would be dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}
} // namespace

TEST(AesGcm, OpensWhatItSealedAndNeverRepeatsANonce) {
    const AesGcm::Key key = AesGcm::GenerateKey();
    const auto plain = Bytes("player-7\naccess-token");
    const auto first = AesGcm::Seal(key, plain);
    const auto second = AesGcm::Seal(key, plain);
    EXPECT_EQ(first.size(), AesGcm::NonceLength + plain.size() + AesGcm::TagLength);
    // Key and plaintext are the same in both calls, so the boxes can differ only if each Seal
    // picks its own nonce.
    EXPECT_NE(first, second);
    EXPECT_EQ(AesGcm::Open(key, first), plain);
    EXPECT_EQ(AesGcm::Open(key, second), plain);
    // An empty plaintext still makes a box of nonce and tag. Open must return an optional holding
    // an empty vector, which is not the same as a refusal.
    EXPECT_EQ(AesGcm::Open(key, AesGcm::Seal(key, {})), std::vector<uint8_t>{});
}

TEST(AesGcm, OpensTheStandardTestVector) {
    // The published AES-256-GCM test vector with a 96-bit nonce and no associated data.
    AesGcm::Key key{};
    const auto keyBytes = FromHex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
    std::copy(keyBytes.begin(), keyBytes.end(), key.begin());
    auto box = FromHex("cafebabefacedbaddecaf888");
    const auto cipher =
        FromHex("522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b10"
                "56828838c5f61e6393ba7a0abcc9f662898015ad");
    const auto tag = FromHex("b094dac5d93471bdec1a502270e3cc6c");
    // The order must match what Open splits apart: 12 nonce bytes, 64 of ciphertext, then the
    // 16-byte tag.
    box.insert(box.end(), cipher.begin(), cipher.end());
    box.insert(box.end(), tag.begin(), tag.end());
    const auto plain = AesGcm::Open(key, box);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain,
              FromHex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525"
                      "b16aedf5aa0de657ba637b391aafd255"));
}

TEST(AesGcm, RefusesAnAlteredShortOrForeignBox) {
    const AesGcm::Key key = AesGcm::GenerateKey();
    const auto associated = Bytes("remembered");
    const auto box = AesGcm::Seal(key, Bytes("secret"), associated);
    ASSERT_TRUE(AesGcm::Open(key, box, associated).has_value());
    for (size_t i = 0; i < box.size(); ++i) {
        auto flipped = box;
        // One flipped bit per byte reaches the nonce, the ciphertext and the tag, since i runs
        // over the whole box.
        flipped[i] ^= 0x01;
        EXPECT_FALSE(AesGcm::Open(key, flipped, associated).has_value()) << "byte " << i;
    }
    EXPECT_FALSE(AesGcm::Open(AesGcm::GenerateKey(), box, associated).has_value());
    EXPECT_FALSE(AesGcm::Open(key, box, Bytes("other")).has_value());
    // One byte less than the smallest possible box, so a nonce and a full tag cannot both fit.
    EXPECT_FALSE(
        AesGcm::Open(key, std::span(box).first(AesGcm::NonceLength + AesGcm::TagLength - 1), associated).has_value());
}
