/*
 * Checks P-256 verification against signatures that OpenSSL makes through P256TestKey, in both DER
 * and fixed 64-byte R||S form. Valid signatures are taken apart into R and S, damaged in one
 * respect and rebuilt with the helpers below, so that a refusal can be traced to a single rule.
 * The tests keep two kinds of failure apart: a bad signature makes verification return false,
 * while a bad key or an input of the wrong length throws CryptographicError.
 */
#include "platform/crypto/ecdsa_p256.h"

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/sha256.h"
#include "tests/platform/crypto/p256_test_keys.h"

#include <gtest/gtest.h>

using namespace Pelloran::Platform::Crypto;
using PelloranTest::P256TestKey;

namespace {

// Copies the fixed-size digest into a vector, the type the P256TestKey signing methods take.
std::vector<uint8_t> Digest(std::string_view text) {
    const auto d = Sha256::Hash(text);
    return {d.begin(), d.end()};
}

// Wraps two integer bodies in a SEQUENCE without checking them, which lets the tests encode
// invalid values. The 4 counts the two tag and length pairs: bodies of 32 and 33 bytes give a
// length of 69. Lengths are written as single bytes, so the total has to stay below 128.
std::vector<uint8_t> Der(const std::vector<uint8_t>& r, const std::vector<uint8_t>& s) {
    std::vector<uint8_t> out = {0x30, static_cast<uint8_t>(r.size() + s.size() + 4), 0x02,
                                static_cast<uint8_t>(r.size())};
    out.insert(out.end(), r.begin(), r.end());
    out.push_back(0x02);
    out.push_back(static_cast<uint8_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

// Copies 32 bytes out of a 64-byte R||S signature: from 0 gives R, from 32 gives S.
std::vector<uint8_t> Half(const std::vector<uint8_t>& sig, size_t from) {
    return {sig.begin() + static_cast<std::ptrdiff_t>(from), sig.begin() + static_cast<std::ptrdiff_t>(from + 32)};
}

// Minimal DER integer body of a 32-byte big-endian value.
std::vector<uint8_t> IntBody(std::vector<uint8_t> v) {
    while (v.size() > 1 && v[0] == 0 && !(v[1] & 0x80)) v.erase(v.begin());
    // DER integers are signed, so a set top bit needs a zero in front: 80 becomes 00 80. The loop
    // has already cut 00 00 7F down to 7F, and it leaves 00 80 alone because that zero carries the
    // sign. The input must not be empty.
    if (v[0] & 0x80) v.insert(v.begin(), 0x00);
    return v;
}

} // namespace

TEST(EcdsaP256, VerifiesGeneratedSignaturesInBothForms) {
    const P256TestKey key;
    const auto digest = Digest("catalog");
    // OpenSSL may return a high S here, so this signature is checked with the low-S rule off.
    const auto der = key.SignDer(digest);
    EXPECT_TRUE(EcdsaP256::VerifyDigestDer(key.PublicKey(), digest, der, false));
    const auto low = key.SignP1363LowS(digest);
    EXPECT_TRUE(EcdsaP256::VerifyDigestP1363(key.PublicKey(), digest, low));
    EXPECT_TRUE(EcdsaP256::VerifyDigestDer(key.PublicKey(), digest, EcdsaP256::P1363ToDer(low), true));
    // High S is valid ECDSA; only the strict low-S mode refuses it.
    const auto high = key.SignP1363HighS(digest);
    EXPECT_TRUE(EcdsaP256::VerifyDigestP1363(key.PublicKey(), digest, high));
    EXPECT_FALSE(EcdsaP256::VerifyDigestDer(key.PublicKey(), digest, EcdsaP256::P1363ToDer(high), true));

    EXPECT_FALSE(EcdsaP256::VerifyDigestP1363(key.PublicKey(), Digest("other"), low));
    // A second P256TestKey generates its own pair, so a good signature must fail under an
    // unrelated key.
    EXPECT_FALSE(EcdsaP256::VerifyDigestP1363(P256TestKey().PublicKey(), digest, low));
}

TEST(EcdsaP256, RefusesMalformedDerWithoutCrashing) {
    const P256TestKey key;
    const auto digest = Digest("catalog");
    const auto sig = key.SignP1363LowS(digest);
    const auto r = IntBody(Half(sig, 0));
    const auto s = IntBody(Half(sig, 32));
    const auto n = EcdsaP256::GroupOrder();
    // The order's first byte is FF, so its body gains a leading zero and has 33 bytes. Without it
    // the r = n and s = n cases would be refused as negative, not as out of range.
    const std::vector<uint8_t> order = IntBody({n.begin(), n.end()});

    auto trailing = Der(r, s);
    trailing.push_back(0x00);
    auto longForm = Der(r, s);
    // Turns a header such as 30 44 into 30 81 44. The length is the same, but DER demands the
    // short form below 128.
    longForm.insert(longForm.begin() + 1, 0x81);
    auto padded = s;
    // The body from IntBody is already minimal, so one more zero is redundant and breaks the
    // encoding.
    padded.insert(padded.begin(), 0x00);
    auto negative = s;
    // Setting the top bit makes the integer negative while its length stays correct.
    negative[0] |= 0x80;
    auto wrongTag = Der(r, s);
    wrongTag[0] = 0x31;
    auto shortLength = Der(r, s);
    // The sequence now claims one byte less than follows it.
    shortLength[1] -= 1;
    auto truncated = Der(r, s);
    // Cuts the data inside R while the header still promises the full length.
    truncated.resize(10);

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"r = 0", Der({0x00}, s)},
        {"s = 0", Der(r, {0x00})},
        {"r = n", Der(order, s)},
        {"s = n", Der(r, order)},
        {"trailing byte", trailing},
        {"long-form length", longForm},
        {"non-minimal integer", Der(r, padded)},
        {"negative integer", Der(r, negative)},
        {"wrong sequence tag", wrongTag},
        {"length disagrees", shortLength},
        {"empty", {}},
        {"truncated", truncated},
    };
    for (const auto& [name, der] : cases) {
        // With the low-S rule off, a refusal has to come from the parsing or the range check.
        EXPECT_FALSE(EcdsaP256::VerifyDigestDer(key.PublicKey(), digest, der, false)) << name;
        // The converter must refuse the same inputs, including zero and n, which are well-formed
        // DER but not valid scalars.
        EXPECT_FALSE(EcdsaP256::DerToP1363(der).has_value()) << name;
    }
}

// R and S must each lie between 1 and n - 1. The signatures keep their 64 bytes, so the result is
// false and not the exception for a wrong length.
TEST(EcdsaP256, RefusesOutOfRangeScalarsInFixedForm) {
    const P256TestKey key;
    const auto digest = Digest("catalog");
    const auto good = key.SignP1363LowS(digest);
    const auto n = EcdsaP256::GroupOrder();
    auto rZero = good;
    std::fill(rZero.begin(), rZero.begin() + 32, 0);
    auto sZero = good;
    std::fill(sZero.begin() + 32, sZero.end(), 0);
    auto rOrder = good;
    std::copy(n.begin(), n.end(), rOrder.begin());
    auto sOrder = good;
    std::copy(n.begin(), n.end(), sOrder.begin() + 32);
    for (const auto& sig : {rZero, sZero, rOrder, sOrder}) {
        EXPECT_FALSE(EcdsaP256::VerifyDigestP1363(key.PublicKey(), digest, sig));
    }
}

TEST(EcdsaP256, RejectsKeysThatAreNotCurvePoints) {
    const P256TestKey key;
    const auto digest = Digest("catalog");
    const auto sig = key.SignP1363LowS(digest);
    auto offCurve = key.PublicKey();
    // Byte 64 is the last byte of Y, after the prefix and 32 bytes each for X and Y. X stays, so
    // the altered point leaves the curve.
    offCurve[64] ^= 0x01;
    EXPECT_THROW(EcdsaP256::VerifyDigestP1363(offCurve, digest, sig), CryptographicError);
    auto compressedPrefix = key.PublicKey();
    // The prefix 02 announces a compressed key of 33 bytes, which contradicts the 65 given here.
    compressedPrefix[0] = 0x02;
    EXPECT_THROW(EcdsaP256::VerifyDigestP1363(compressedPrefix, digest, sig), CryptographicError);
    // This call and the next use a proper key, with first the digest and then the signature one
    // byte short.
    EXPECT_THROW(EcdsaP256::VerifyDigestP1363(key.PublicKey(), std::vector<uint8_t>(31), sig), CryptographicError);
    EXPECT_THROW(EcdsaP256::VerifyDigestP1363(key.PublicKey(), digest, std::vector<uint8_t>(63)), CryptographicError);
}
