// Signing with a P-256 key: what it signs verifies, only the lower S is handed out, and the key's PEM
// forms read back as the same key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/ecdsa_p256.h"
#include "platform/crypto/sha256.h"

namespace Pelloran::Platform::Crypto {
namespace {

TEST(EcdsaP256Signing, SignaturesVerifyWithTheLowerSOnly) {
    const auto key = EcdsaP256::SigningKey::Generate();
    const auto publicKey = key.PublicKey();
    // Plain ECDSA gives a high S about half the time, so one signature would prove little. Sixteen
    // in a row would all come out low by chance only about once in 65536 runs.
    for (int i = 0; i < 16; ++i) {
        const auto digest = Sha256::Hash("receipt " + std::to_string(i));
        const auto signature = key.SignDigestP1363(digest);
        ASSERT_EQ(signature.size(), EcdsaP256::P1363SignatureLength);
        EXPECT_TRUE(EcdsaP256::VerifyDigestP1363(publicKey, digest, signature));
        // Only a lower S passes the low-S check.
        EXPECT_TRUE(EcdsaP256::VerifyDigestDer(publicKey, digest, EcdsaP256::P1363ToDer(signature), true));
        // The offset gives the texts 100 to 115, which never meet 0 to 15, so this digest belongs
        // to a different message.
        const auto other = Sha256::Hash("receipt " + std::to_string(i + 100));
        EXPECT_FALSE(EcdsaP256::VerifyDigestP1363(publicKey, other, signature));
    }
    // A SHA-256 digest has 32 bytes. One of 31 is a caller's mistake and throws instead of being
    // padded or signed.
    EXPECT_THROW(key.SignDigestP1363(std::vector<uint8_t>(31)), CryptographicError);
}

TEST(EcdsaP256Signing, PemFormsReadBackAsTheSameKey) {
    const auto key = EcdsaP256::SigningKey::Generate();
    const std::string pem = key.ToPem();
    EXPECT_NE(pem.find("BEGIN PRIVATE KEY"), std::string::npos);
    const auto again = EcdsaP256::SigningKey::FromPem(pem);
    EXPECT_EQ(again.PublicKey(), key.PublicKey());
    EXPECT_EQ(EcdsaP256::PublicKeyFromPem(key.PublicKeyPem()), key.PublicKey());

    const auto digest = Sha256::Hash("order");
    // Equal public keys do not exercise the private half, so the reloaded key signs and the
    // original public key verifies.
    EXPECT_TRUE(EcdsaP256::VerifyDigestP1363(key.PublicKey(), digest, again.SignDigestP1363(digest)));
}

TEST(EcdsaP256Signing, RefusesTextThatIsNotAP256Key) {
    const auto key = EcdsaP256::SigningKey::Generate();
    // The last text is well-formed PEM of the wrong kind: a public key must not load as a signing
    // key.
    for (const std::string& text : {std::string(), std::string("not a key"), key.PublicKeyPem()})
        EXPECT_THROW(EcdsaP256::SigningKey::FromPem(text), CryptographicError) << text;
    // The mirror case: an envelope with no body, and a private key offered where a public one is
    // expected.
    for (const std::string& text :
         {std::string(), std::string("-----BEGIN PUBLIC KEY-----\n-----END PUBLIC KEY-----\n"), key.ToPem()})
        EXPECT_THROW(EcdsaP256::PublicKeyFromPem(text), CryptographicError) << "case";
}

} // namespace
} // namespace Pelloran::Platform::Crypto
