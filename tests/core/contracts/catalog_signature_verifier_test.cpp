/*
 * Drives the catalog signature verifier from algorithm lookup through key, digest and signature
 * checks to the cryptographic primitive, comparing each refusal with its full text. Most tests
 * build a SignerSetup, whose test key signs a digest and whose ring lists that key as "k1". They
 * then call Verify, which turns a thrown contract failure into a string. Real primitives prove the
 * mathematics, while fake and throwing ones show which checks run before the primitive and how its
 * errors are mapped. The last two tests exercise the key ring alone: its time and status policy,
 * and the configurations it refuses to build.
 */
#include "tests/core/contracts/contracts_test_support.h"

#include "core/contracts/catalog_signature_verifier.h"
#include "platform/base/errors.h"
#include "platform/crypto/sha256.h"
#include "tests/platform/crypto/p256_test_keys.h"

#include <gtest/gtest.h>

using namespace ContractsTest;
using Pelloran::Platform::ArgumentError;
using PelloranTest::P256TestKey;

namespace {

// Every key made by Key() shares this validity window, so the policy test can probe its edges as
// Start - 1 and End + 1.
constexpr int64_t Start = 1000;
constexpr int64_t End = 2000;

// Copies the fixed-size hash into a vector so that a digest of the wrong length can be passed
// through the same parameter of SignerSetup::Verify.
std::vector<uint8_t> Digest(std::string_view text) {
    const auto d = Pelloran::Platform::Crypto::Sha256::Hash(text);
    return {d.begin(), d.end()};
}

// The defaults describe a usable key, so a test names just the property it wants to spoil. Two
// calls that keep the default id produce keys that cannot share a ring.
CatalogVerificationKey Key(std::vector<uint8_t> bytes, std::string id = "k1",
                           CatalogVerificationKeyStatus status = CatalogVerificationKeyStatus::Active,
                           std::string algorithm = "ecdsa_p256_sha256") {
    return CatalogVerificationKey(std::move(bytes), std::move(id), std::move(algorithm), status, Start, End);
}

// Records what reaches the primitive and answers as told.
struct FakePrimitive final : ICatalogSignaturePrimitive {
    // The overridden method is const, so the counter has to be mutable to be raised inside it.
    mutable int calls = 0;
    bool answer = true;
    bool VerifyP256Sha256P1363(std::span<const uint8_t>, std::span<const uint8_t>,
                               std::span<const uint8_t>) const override {
        ++calls;
        return answer;
    }
};

// Stands in for a platform without a working provider. Set fail before the first verification,
// because calling an empty std::function throws std::bad_function_call, which FailureOf does not
// catch. The return value matters only if fail comes back normally.
struct ThrowingPrimitive final : ICatalogSignaturePrimitive {
    std::function<void()> fail;
    bool VerifyP256Sha256P1363(std::span<const uint8_t>, std::span<const uint8_t>,
                               std::span<const uint8_t>) const override {
        fail();
        return true;
    }
};

// Holds a signer, a digest to sign and the ring that lists the signer's public key. The ring is
// shared, so verifiers built from one setup all look keys up in the same instance.
struct SignerSetup {
    P256TestKey signer;
    std::vector<uint8_t> digest = Digest("envelope");
    std::shared_ptr<const CatalogVerificationKeyRing> ring;

    explicit SignerSetup(std::vector<CatalogVerificationKey> extra = {}) {
        // The signer's own key takes the id "k1", so extra keys need other ids, or the ring
        // constructor throws for a duplicate.
        extra.insert(extra.begin(), Key(signer.PublicKey()));
        ring = std::make_shared<const CatalogVerificationKeyRing>(std::move(extra));
    }

    CatalogSignatureVerifier Verifier(std::shared_ptr<const ICatalogSignaturePrimitive> primitive = nullptr) const {
        // A null primitive selects the two-argument constructor, leaving the choice of primitive
        // to the verifier itself instead of handing it a null pointer.
        if (!primitive) return CatalogSignatureVerifier(CatalogSignatureAlgorithmRegistry::CreateDefault(), ring);
        return CatalogSignatureVerifier(CatalogSignatureAlgorithmRegistry::CreateDefault(), ring, std::move(primitive));
    }

    // Returns the failure text, or "no failure" on success. The signature encoding and key format
    // ids are fixed here, so tests of those two ids must call VerifyCryptographic directly.
    std::string Verify(const CatalogSignatureVerifier& verifier, const std::vector<uint8_t>& signature,
                       const std::string& keyId = "k1", const std::vector<uint8_t>* digestOverride = nullptr,
                       const std::string& algorithm = "ecdsa_p256_sha256") const {
        return FailureOf([&] {
            verifier.VerifyCryptographic(algorithm, "ieee_p1363_fixed_64", "sec1_uncompressed_65", keyId,
                                         digestOverride ? *digestOverride : digest, signature);
        });
    }
};

// Replaces bytes 32 to 63, the S half, and leaves R in bytes 0 to 31 alone. The signature is taken
// by value, so the caller's copy survives, and it must hold at least 64 bytes.
std::vector<uint8_t> WithS(std::vector<uint8_t> signature, const std::array<uint8_t, 32>& s) {
    std::copy(s.begin(), s.end(), signature.begin() + 32);
    return signature;
}

constexpr std::array<uint8_t, 32> HalfOrder = {0x7F, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x7F, 0xFF, 0xFF,
                                               0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xDE, 0x73, 0x7D, 0x56, 0xD3, 0x8B,
                                               0xCF, 0x42, 0x79, 0xDC, 0xE5, 0x61, 0x7E, 0x31, 0x92, 0xA8};

} // namespace

TEST(CatalogSignatureVerifier, AcceptsALowSSignatureFromAnAllowListedKey) {
    const SignerSetup setup;
    const auto verifier = setup.Verifier();
    // VerifyCryptographic reports success by returning the key it used, which lets the test
    // confirm that "k1" was the one selected.
    const auto& key = verifier.VerifyCryptographic("ecdsa_p256_sha256", "ieee_p1363_fixed_64", "sec1_uncompressed_65",
                                                   "k1", setup.digest, setup.signer.SignP1363LowS(setup.digest));
    EXPECT_EQ(key.KeyId(), "k1");
    // This signature is well formed and made by the right key, but over another digest, so only
    // the final cryptographic check can turn it down.
    EXPECT_EQ(setup.Verify(verifier, setup.signer.SignP1363LowS(Digest("other"))),
              "SignatureVerificationFailed at $.Signature: Catalog signature verification failed.");
}

// Separates the refusals made on the signature's form from those made by the primitive. Wrong
// length and high S have codes of their own, while a bad R surfaces as the general verification
// failure.
TEST(CatalogSignatureVerifier, InsistsOnTheCanonicalSignatureForm) {
    const SignerSetup setup;
    const auto verifier = setup.Verifier();
    const auto good = setup.signer.SignP1363LowS(setup.digest);
    auto rZero = good;
    std::fill(rZero.begin(), rZero.begin() + 32, 0);
    auto rOrder = good;
    const auto n = Pelloran::Platform::Crypto::EcdsaP256::GroupOrder();
    std::copy(n.begin(), n.end(), rOrder.begin());
    // WithS takes a 32-byte array, so the group order is copied into one. As an S value it lies
    // above half the order and is refused as high S, not as a special case.
    std::array<uint8_t, 32> order{};
    std::copy(n.begin(), n.end(), order.begin());
    auto halfPlusOne = HalfOrder;
    // The last byte is the least significant. It goes from 0xA8 to 0xA9 with no carry, giving the
    // smallest S that counts as high.
    halfPlusOne[31] += 1;
    auto trailing = good;
    // One extra byte makes 65. Even a zero at the end must be refused, or the same signature would
    // have more than one accepted form.
    trailing.push_back(0);

    const std::pair<std::vector<uint8_t>, std::string> cases[] = {
        {setup.signer.SignP1363HighS(setup.digest),
         "InvalidSignatureEncoding at $.Signature: ECDSA P-256 signature must use canonical low-S encoding."},
        {WithS(good, halfPlusOne),
         "InvalidSignatureEncoding at $.Signature: ECDSA P-256 signature must use canonical low-S encoding."},
        {WithS(good, order),
         "InvalidSignatureEncoding at $.Signature: ECDSA P-256 signature must use canonical low-S encoding."},
        {WithS(good, {}), "SignatureVerificationFailed at $.Signature: ECDSA signature s value cannot be zero."},
        {rZero, "SignatureVerificationFailed at $.Signature: Catalog signature verification failed."},
        {rOrder, "SignatureVerificationFailed at $.Signature: Catalog signature verification failed."},
        {trailing,
         "InvalidSignatureLength at $.Signature: Signature byte length is not canonical for the selected algorithm."},
        {std::vector<uint8_t>(good.begin(), good.end() - 1),
         "InvalidSignatureLength at $.Signature: Signature byte length is not canonical for the selected algorithm."},
        {Pelloran::Platform::Crypto::EcdsaP256::P1363ToDer(good),
         "InvalidSignatureLength at $.Signature: Signature byte length is not canonical for the selected algorithm."},
    };
    for (const auto& [signature, expected] : cases) EXPECT_EQ(setup.Verify(verifier, signature), expected);

    // S exactly half the order passes the encoding check and R is never examined there.
    const auto fake = std::make_shared<FakePrimitive>();
    // The fake accepts whatever reaches it, so "no failure" below means that the verifier's own
    // checks let the signature through.
    const auto fakeVerifier = setup.Verifier(fake);
    EXPECT_EQ(setup.Verify(fakeVerifier, WithS(good, HalfOrder)), "no failure");
    EXPECT_EQ(setup.Verify(fakeVerifier, rZero), "no failure");
    EXPECT_EQ(setup.Verify(fakeVerifier, WithS(good, {})),
              "SignatureVerificationFailed at $.Signature: ECDSA signature s value cannot be zero.");
    // Two of the three calls reached the primitive: the half-order S and the zero R. The zero S
    // was stopped earlier, so its refusal does not depend on the primitive.
    EXPECT_EQ(fake->calls, 2);
}

// Each case spoils one input and keeps the rest valid, so the expected code identifies the check
// that fired.
TEST(CatalogSignatureVerifier, ChecksAlgorithmKeyAndDigest) {
    P256TestKey other;
    auto offCurve = other.PublicKey();
    // Flips the lowest bit of the final Y byte. Length and prefix stay correct, so the key passes
    // both format checks and fails only as a curve point.
    offCurve[64] ^= 1;
    auto wrongPrefix = other.PublicKey();
    wrongPrefix[0] = 0x05;
    std::vector<uint8_t> compressed(33, 0x02);
    // The ring accepts these malformed keys without complaint. Their bytes are examined when a
    // signature is verified, so building the setup must not throw.
    const SignerSetup setup({Key(offCurve, "off-curve"), Key(wrongPrefix, "prefix"), Key(compressed, "compressed"),
                             Key(other.PublicKey(), "other-alg", CatalogVerificationKeyStatus::Active, "ed25519")});
    const auto verifier = setup.Verifier();
    // One signature by "k1" serves every case. With the other key ids a key error is expected,
    // which shows that the key is checked before the signature is verified against it.
    const auto signature = setup.signer.SignP1363LowS(setup.digest);
    // One byte short of the 32 that a SHA-256 digest has.
    const std::vector<uint8_t> shortDigest(31);
    const std::pair<std::string, std::string> cases[] = {
        {setup.Verify(verifier, signature, "missing"), "UnknownSigningKey at $.SigningKeyId: Signing key is unknown."},
        {setup.Verify(verifier, signature, "other-alg"), "InvalidSignatureAlgorithm at $.SigningAlgorithmId: Signing "
                                                         "key algorithm does not match the signed envelope."},
        {setup.Verify(verifier, signature, "k1", nullptr, "rsa"),
         "InvalidSignatureAlgorithm at $.SigningAlgorithmId: Signing algorithm is not allow-listed."},
        {setup.Verify(verifier, signature, "k1", &shortDigest),
         "HashMismatch at $.CanonicalContentHash: Signed hash must be SHA-256."},
        {setup.Verify(verifier, signature, "compressed"),
         "InvalidPublicKeyLength at $.PublicKey: Public key byte length is not canonical for the selected algorithm."},
        {setup.Verify(verifier, signature, "prefix"),
         "InvalidPublicKeyFormat at $.PublicKey: P-256 public key must use exact uncompressed SEC1 encoding."},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // Compares only the start of the text, since the part after the colon carries further detail
    // about the rejected point. rfind with position 0 can match nowhere but at the beginning.
    EXPECT_EQ(setup.Verify(verifier, signature, "off-curve")
                  .rfind("InvalidPublicKeyFormat at $.PublicKey: Public key is not a valid P-256 point: ", 0),
              0u);
    EXPECT_EQ(FailureOf([&] {
                  verifier.VerifyCryptographic("ecdsa_p256_sha256", "der", "sec1_uncompressed_65", "k1", setup.digest,
                                               signature);
              }),
              "InvalidSignatureEncoding at $.SignatureEncodingId: Signature encoding does not match the allow-listed "
              "algorithm.");
    EXPECT_EQ(
        FailureOf([&] {
            verifier.VerifyCryptographic("ecdsa_p256_sha256", "ieee_p1363_fixed_64", "spki", "k1", setup.digest,
                                         signature);
        }),
        "InvalidPublicKeyFormat at $.PublicKeyFormatId: Public key format does not match the allow-listed algorithm.");
}

// A provider that cannot run must be reported as unavailable, never as a bad signature. The
// expected CNG texts assume a run on a platform other than Windows.
TEST(CatalogSignatureVerifier, MapsAMissingPrimitiveToUnavailable) {
    const SignerSetup setup;
    const auto signature = setup.signer.SignP1363LowS(setup.digest);
    const auto unsupported = std::make_shared<ThrowingPrimitive>();
    unsupported->fail = [] { throw Pelloran::Platform::UnsupportedOperationError("no ECDSA here"); };
    const auto notImplemented = std::make_shared<ThrowingPrimitive>();
    notImplemented->fail = [] { throw Pelloran::Platform::NotImplementedError("stub"); };
    const auto cng = std::make_shared<WindowsCngCatalogSignaturePrimitive>();

    const std::string portable = "SignaturePrimitiveUnavailable at $.SigningAlgorithmId: ECDSA P-256 verification is "
                                 "unavailable on this platform: "
                                 "No approved ECDSA P-256 signature provider is available on this platform.";
    // The portable primitive is given two candidates and both fail here. Its own summary replaces
    // their messages, so the text is the same whether the first one was unsupported or not
    // implemented.
    EXPECT_EQ(
        setup.Verify(setup.Verifier(std::make_shared<PortableCatalogSignaturePrimitive>(unsupported, cng)), signature),
        portable);
    EXPECT_EQ(setup.Verify(setup.Verifier(std::make_shared<PortableCatalogSignaturePrimitive>(notImplemented, cng)),
                           signature),
              portable);
    // Without the portable wrapper the verifier sees the exception itself. The code stays the
    // same, but the wording says "not implemented" and ends with the exception's message, "stub".
    EXPECT_EQ(setup.Verify(setup.Verifier(notImplemented), signature),
              "SignaturePrimitiveUnavailable at $.SigningAlgorithmId: ECDSA P-256 verification is not implemented on "
              "this platform: stub");
    EXPECT_EQ(setup.Verify(setup.Verifier(cng), signature), "SignaturePrimitiveUnavailable at $.SigningAlgorithmId: "
                                                            "ECDSA P-256 verification is unavailable on this platform: "
                                                            "Windows CNG is only available on Windows.");

    // Building the blob needs no CNG call to succeed, so its layout can be checked here too. Eight
    // header bytes are followed by the key without its prefix byte: 8 + 64 = 72 bytes.
    const auto blob = WindowsCngCatalogSignaturePrimitive::BuildPublicKeyBlob(setup.signer.PublicKey());
    EXPECT_EQ(std::vector<uint8_t>(blob.begin(), blob.begin() + 8),
              (std::vector<uint8_t>{0x45, 0x43, 0x53, 0x31, 32, 0, 0, 0}));
    const auto publicKey = setup.signer.PublicKey();
    EXPECT_EQ(std::vector<uint8_t>(blob.begin() + 8, blob.end()),
              std::vector<uint8_t>(publicKey.begin() + 1, publicKey.end()));
}

TEST(CatalogVerificationKeyRing, PolicyChecksStatusThenWindow) {
    // These bytes need not form a real curve point, because neither the key constructor nor
    // ValidatePolicy checks that.
    const std::vector<uint8_t> bytes(65, 4);
    const auto revokedAndExpired = Key(bytes, "r", CatalogVerificationKeyStatus::Revoked);
    // At time 2005 the key is both revoked and past its end. Expecting the revoked code pins the
    // order, status before window.
    EXPECT_EQ(FailureOf([&] { CatalogVerificationKeyRing::ValidatePolicy(revokedAndExpired, End + 5); }),
              "SigningKeyRevoked at $.SigningKeyId: Signing key is revoked.");
    const auto active = Key(bytes);
    // Both ends of the window are inclusive: 1000 and 2000 pass, while 999 and 2001 fail.
    const std::pair<int64_t, std::string> times[] = {
        {Start, "no failure"},
        {End, "no failure"},
        {Start - 1, "SigningKeyNotYetValid at $.SigningKeyId: Signing key is not valid yet."},
        {End + 1, "SigningKeyExpired at $.SigningKeyId: Signing key is expired."},
    };
    for (const auto& [time, expected] : times) {
        // The init-capture gives the lambda a plain copy of time, which avoids capturing a
        // structured binding directly.
        EXPECT_EQ(FailureOf([&, time = time] { CatalogVerificationKeyRing::ValidatePolicy(active, time); }), expected);
    }
    // Keys hand out copies.
    auto copy = active.GetPublicKeyBytes();
    copy[0] = 9;
    EXPECT_EQ(active.GetPublicKeyBytes()[0], 4);
}

TEST(CatalogVerificationKeyRing, RefusesMisconfiguration) {
    const std::vector<uint8_t> bytes(65, 4);
    // Configuration errors are ArgumentError, not contract failures, so FailureOf would let them
    // escape. "built" means that nothing was thrown.
    const auto message = [](const std::function<void()>& build) -> std::string {
        try {
            build();
        } catch (const ArgumentError& error) {
            return error.what();
        }
        return "built";
    };
    EXPECT_EQ(message([&] {
                  CatalogVerificationKeyRing({Key(bytes), Key(bytes)});
              }),
              "Duplicate verification key id: k1");
    EXPECT_EQ(message([&] {
                  CatalogVerificationKeyRing(
                      {CatalogVerificationKey(bytes, "w", "a", CatalogVerificationKeyStatus::Active, 5, 4)});
              }),
              "Verification key validity window is reversed: w");
    EXPECT_EQ(message([&] { CatalogVerificationKey(bytes, "", "a", CatalogVerificationKeyStatus::Active, 0, 1); }),
              "Verification key id is required.");
    // The encodings and formats differ, so the algorithm id alone decides what counts as a
    // duplicate.
    EXPECT_EQ(message([&] {
                  CatalogSignatureAlgorithmRegistry({CatalogSignatureAlgorithmDefinition("a", "e", "f", 1, 1),
                                                     CatalogSignatureAlgorithmDefinition("a", "e2", "f2", 1, 1)});
              }),
              "Duplicate signature algorithm: a");
    EXPECT_EQ(message([] { CatalogSignatureAlgorithmDefinition("", "e", "f", 1, 1); }), "Algorithm id is required.");
    // An empty ring is a valid configuration.
    EXPECT_TRUE(CatalogVerificationKeyRing().Keys().empty());
}
