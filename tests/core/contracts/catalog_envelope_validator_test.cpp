/*
 * Checks that a signed catalog is accepted when its envelope matches the recomputed body, its
 * signature verifies, its time window is open and the rollback policy allows its version, and that
 * it is refused when one of these fails. Catalogs supplies the registry, writer, hasher and
 * signing key; a test builds a body, wraps it with Envelope, usually signs it with Sign and runs
 * it through Failure. Some cases carry more than one fault and so fix the order of the checks. The
 * last test runs the rollback policy alone.
 */
#include "tests/core/contracts/sample_documents.h"

#include "core/contracts/catalog_envelope_validator.h"
#include "platform/base/base64.h"
#include "platform/base/errors.h"
#include "tests/platform/crypto/p256_test_keys.h"

#include <gtest/gtest.h>

using namespace ContractsTest;
using PelloranTest::P256TestKey;

namespace {

constexpr int64_t ValidFrom = CatalogValidFrom;
constexpr int64_t ValidUntil = CatalogValidUntil;

struct Catalogs {
    // The three pointers are initialised in this order, and each later one uses the earlier ones,
    // so they must not be reordered.
    std::shared_ptr<const CanonicalContractRegistry> registry = CanonicalContractRegistry::CreateDefault();
    std::shared_ptr<const CanonicalUtf8Writer> writer = std::make_shared<CanonicalUtf8Writer>(registry);
    std::shared_ptr<const CanonicalHasher> hasher = std::make_shared<CanonicalHasher>(writer, registry);
    P256TestKey signer;
    // Read when Validator runs, so a test sets it before that call to change the key in the ring.
    CatalogVerificationKeyStatus keyStatus = CatalogVerificationKeyStatus::Active;

    CanonicalValuePtr Envelope(const CanonicalDocument& body, const std::string& catalogId, int64_t version) const {
        return UnsignedCatalogEnvelope(*writer, *hasher, body, catalogId, version);
    }

    // Signs the envelope as it stands (the signature member is not part of the signed bytes).
    CanonicalValuePtr Sign(const CanonicalValuePtr& envelope) const {
        // The hash text is parsed back to the 32 digest bytes, and those are signed; signing the
        // hex text would cover other data. The 64-byte result goes into the envelope as 88 base64
        // characters. A member changed after Sign no longer agrees with the signature.
        const auto hash = hasher->Hash(CanonicalDocument("signed_catalog_envelope_v1", 1, envelope));
        const auto digest = CanonicalHasher::ParseLowerHexSha256(hash, "$");
        return With(envelope, "Signature",
                    S(Pelloran::Platform::Base64::Encode(signer.SignP1363LowS({digest.begin(), digest.end()}))));
    }

    // Each call builds a key ring with a single key and a new verifier from the current state.
    // Without a policy argument an empty rollback policy is used, which has no accepted versions
    // on record and so has nothing to call a catalog older than.
    CatalogEnvelopeValidator Validator(std::shared_ptr<const ICatalogRollbackPolicy> policy = nullptr) const {
        const auto ring = std::make_shared<const CatalogVerificationKeyRing>(std::vector<CatalogVerificationKey>{
            CatalogVerificationKey(signer.PublicKey(), "catalog-key", "ecdsa_p256_sha256", keyStatus, 0, ValidUntil)});
        const auto verifier =
            std::make_shared<const CatalogSignatureVerifier>(CatalogSignatureAlgorithmRegistry::CreateDefault(), ring);
        return CatalogEnvelopeValidator(writer, hasher, verifier,
                                        policy ? policy : std::make_shared<const CatalogRollbackPolicy>());
    }

    std::string Failure(const CanonicalDocument& body, const CanonicalValuePtr& envelope, const std::string& catalogId,
                        int64_t time = ValidFrom,
                        std::shared_ptr<const ICatalogRollbackPolicy> policy = nullptr) const {
        const auto validator = Validator(std::move(policy));
        return FailureOf([&] {
            validator.Validate(body, CanonicalDocument("signed_catalog_envelope_v1", 1, envelope), catalogId, time);
        });
    }
};

CanonicalDocument Banner(const std::string& id = "banner-1", int64_t version = 2) {
    return CanonicalDocument("gacha_banner_v1", 1, GachaBanner(id, version, {PoolItem("rare", "knight")}));
}

CanonicalDocument Content(int64_t version = 3) {
    return CanonicalDocument("content_catalog_v1", 1, ContentCatalog({ContentUnit("knight", 1)}, version));
}

} // namespace

TEST(CatalogEnvelopeValidator, AcceptsAPinnedSignedCatalog) {
    const Catalogs c;
    const auto body = Banner();
    const auto envelope = c.Sign(c.Envelope(body, "banner-1", 2));
    const auto result = c.Validator().Validate(body, CanonicalDocument("signed_catalog_envelope_v1", 1, envelope),
                                               "banner-1", ValidFrom);
    EXPECT_EQ(result.BodyCanonicalBytes(), c.writer->Write(body));
    EXPECT_EQ(result.BodyContentHash(), c.hasher->Hash(body));
    EXPECT_EQ(result.EnvelopeHash(), c.hasher->Hash(CanonicalDocument("signed_catalog_envelope_v1", 1, envelope)));
    EXPECT_EQ(result.VerifiedSignatureBytes().size(), 64u);
    // The envelope hash does not cover the signature it carries.
    EXPECT_EQ(result.EnvelopeHash(),
              c.hasher->Hash(CanonicalDocument("signed_catalog_envelope_v1", 1, c.Envelope(body, "banner-1", 2))));
    EXPECT_EQ(c.Failure(Content(), c.Sign(c.Envelope(Content(), "content", 3)), "content"), "no failure");
}

TEST(CatalogEnvelopeValidator, PinnedValuesMustMatchTheBody) {
    const Catalogs c;
    const auto body = Banner();
    // For banner-x the pinned hash and length fit the body, and only the id inside the body
    // differs from banner-1. For version 0 body and envelope agree, yet the catalog is refused,
    // since a version must be positive. In the last case the body has a purpose that may not be
    // signed as a catalog at all.
    const auto envelope = c.Envelope(body, "banner-1", 2);
    // Unsigned on purpose: every pin is checked before the signature.
    const std::pair<std::string, std::string> cases[] = {
        {c.Failure(body, With(envelope, "CanonicalContentHash", S(std::string(64, 'a'))), "banner-1"),
         "HashMismatch at $.CanonicalContentHash: CanonicalContentHash does not match the recomputed catalog body."},
        {c.Failure(body, With(envelope, "CatalogPurposeId", S("store_catalog_v1")), "banner-1"),
         "HashMismatch at $.CatalogPurposeId: CatalogPurposeId does not match the recomputed catalog body."},
        {c.Failure(body, envelope, "banner-2"),
         "HashMismatch at $.CatalogId: CatalogId does not match the recomputed catalog body."},
        {c.Failure(body, With(envelope, "BodyByteLength", I(1)), "banner-1"),
         "HashMismatch at $.BodyByteLength: BodyByteLength does not match the recomputed catalog body."},
        {c.Failure(body, With(envelope, "CatalogVersion", I(3)), "banner-1"),
         "HashMismatch at $.CatalogVersion: CatalogVersion does not match the recomputed catalog body."},
        {c.Failure(Banner("banner-x"), c.Envelope(Banner("banner-x"), "banner-1", 2), "banner-1"),
         "HashMismatch at $.BannerId: BannerId does not match the recomputed catalog body."},
        {c.Failure(Banner("banner-1", 0), c.Envelope(Banner("banner-1", 0), "banner-1", 0), "banner-1"),
         "ValueOutOfRange at $.CatalogVersion: Catalog version must be a positive integer."},
        {c.Failure(body, With(envelope, "HashContractVersion", I(2)), "banner-1"),
         "ValueOutOfRange at $.HashContractVersion: Integer does not match the schema's fixed value."},
        {c.Failure(CanonicalDocument("battle_event", 1, GoalEvent()), envelope, "banner-1"),
         "UnknownPurpose at $.CatalogPurposeId: Signed catalog body purpose is not allow-listed."},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    const auto validator = c.Validator();
    EXPECT_EQ(FailureOf([&] {
                  validator.Validate(body, CanonicalDocument("gacha_banner_v1", 1, GachaBanner("b", 1, {})), "b", 0);
              }),
              "UnknownPurpose at $.EnvelopePurposeId: Catalog envelope must use signed_catalog_envelope_v1.");
}

TEST(CatalogEnvelopeValidator, SignatureTransportMustBeCanonicalBase64) {
    const Catalogs c;
    const auto body = Banner();
    const auto signed_ = c.Sign(c.Envelope(body, "banner-1", 2));
    const std::string text = *signed_->FindField("Signature")->StringValue();
    // 64 bytes are 21 groups of three and one byte left over: 84 characters, then two more and two
    // padding signs, 88 in all. The index 85 used below relies on this.
    ASSERT_EQ(text.size(), 88u);
    // In canonical text the character at 85 is A, Q, g or w, because its low four bits are zero.
    // The change gives B, P, f or v, whose low four bits are not, so the text stays inside the
    // alphabet and is still refused. A needs its own branch, because flipping its lowest bit gives
    // @, which is no base64 character.
    std::string loose = text;
    // 64 bytes end in one byte and "==": the last data character carries four unused bits.
    loose[85] = loose[85] == 'A' ? 'B' : static_cast<char>(loose[85] ^ 1);
    const std::pair<std::string, std::string> cases[] = {
        {text.substr(0, 86),
         "InvalidSignatureEncoding at $.Signature: Signature must use canonical base64 transport encoding: "
         "The Base64 text length 86 is not a multiple of 4."},
        {text.substr(0, 44) + "\n" + text.substr(44),
         "InvalidSignatureEncoding at $.Signature: Signature must use canonical base64 transport encoding: "
         "The Base64 text length 89 is not a multiple of 4."},
        {loose, "InvalidSignatureEncoding at $.Signature: Signature base64 transport encoding is not canonical."},
    };
    for (const auto& [signature, expected] : cases) {
        EXPECT_EQ(c.Failure(body, With(signed_, "Signature", S(signature)), "banner-1"), expected);
    }
    // The pinned values still agree with the body, so it is the signature that notices the changed
    // member.
    EXPECT_EQ(c.Failure(body, With(signed_, "ValidUntilUtcUnixMs", I(ValidUntil - 1)), "banner-1"),
              "SignatureVerificationFailed at $.Signature: Catalog signature verification failed.");
}

TEST(CatalogEnvelopeValidator, ValidityWindowIncludesItsEnds) {
    const Catalogs c;
    const auto body = Banner();
    const auto envelope = c.Sign(c.Envelope(body, "banner-1", 2));
    const std::pair<int64_t, std::string> times[] = {
        {ValidFrom, "no failure"},
        {ValidUntil, "no failure"},
        {ValidFrom - 1, "CatalogNotYetValid at $.ValidFromUtcUnixMs: Catalog is not valid yet."},
        {ValidUntil + 1, "CatalogExpired at $.ValidUntilUtcUnixMs: Catalog is expired."},
    };
    for (const auto& [time, expected] : times) EXPECT_EQ(c.Failure(body, envelope, "banner-1", time), expected);
    // Issued after the window opened: the issue time is the later bound.
    const auto lateIssue = c.Sign(With(c.Envelope(body, "banner-1", 2), "IssuedAtUtcUnixMs", I(ValidFrom + 10)));
    EXPECT_EQ(
        c.Failure(body, lateIssue, "banner-1", ValidFrom + 9),
        "CatalogNotYetValid at $.IssuedAtUtcUnixMs: Catalog cannot be accepted before its authoritative issue time.");
    EXPECT_EQ(c.Failure(body, lateIssue, "banner-1", ValidFrom + 10), "no failure");
    // Checked at ValidFrom, which is before the moved start, so the reversed window is reported
    // ahead of the not yet valid case.
    const auto reversed = c.Sign(With(c.Envelope(body, "banner-1", 2), "ValidFromUtcUnixMs", I(ValidUntil + 1)));
    EXPECT_EQ(c.Failure(body, reversed, "banner-1"),
              "ValueOutOfRange at $.ValidFromUtcUnixMs: Catalog validity window is reversed.");
}

TEST(CatalogEnvelopeValidator, RollbackIsCheckedBeforeTheKeyPolicy) {
    Catalogs c;
    c.keyStatus = CatalogVerificationKeyStatus::Revoked;
    const auto body = Banner("banner-1", 2);
    const auto envelope = c.Sign(c.Envelope(body, "banner-1", 2));
    // Version 3 is already accepted, so version 2 counts as older and would need an authorization.
    // With the key revoked as well there are two faults, and the rollback is the one reported;
    // without this policy the same envelope fails on the key.
    const auto newer = std::make_shared<const CatalogRollbackPolicy>(
        std::vector<CatalogAcceptanceState>{CatalogAcceptanceState("gacha_banner_v1", "banner-1", 3, "h")});
    EXPECT_EQ(c.Failure(body, envelope, "banner-1", ValidFrom, newer),
              "CatalogRollbackRejected at $.RollbackAuthorizationId: An older catalog version requires a verified "
              "rollback authorization.");
    EXPECT_EQ(c.Failure(body, envelope, "banner-1"), "SigningKeyRevoked at $.SigningKeyId: Signing key is revoked.");
}

TEST(CatalogRollbackPolicy, AllowsOlderVersionsOnlyWithABindingAuthorization) {
    const std::string purpose = "store_catalog_v1";
    // Version 5 is accepted with hash H. Of the three authorizations only back-5-4 fits a return
    // from 5 to 4 for store, between times 100 and 200; back-6-4 starts from a version that is not
    // the accepted one, and other-catalog belongs to shop.
    const CatalogRollbackPolicy policy(
        {CatalogAcceptanceState(purpose, "store", 5, "H")},
        {CatalogRollbackAuthorization("back-5-4", purpose, "store", 5, 4, 100, 200),
         CatalogRollbackAuthorization("back-6-4", purpose, "store", 6, 4, 100, 200),
         CatalogRollbackAuthorization("other-catalog", purpose, "shop", 5, 4, 100, 200)});
    const auto check = [&](int64_t version, const std::string& hash, std::optional<std::string> authorization,
                           int64_t time = 150) {
        return FailureOf([&] { policy.Validate(purpose, "store", version, hash, authorization, time); });
    };
    const std::string binding = "RollbackAuthorizationInvalid at $.RollbackAuthorizationId: Rollback authorization "
                                "does not bind the accepted and "
                                "requested catalog versions.";
    // A newer version passes with a new hash, and an unknown authorization id does not matter to
    // it. The accepted version passes with its recorded hash and fails with another. An older one
    // needs an authorization, and an empty id counts as none. The window end is inclusive: 200
    // passes and 201 fails. Version 3 is refused with back-5-4, since that binds the exact target
    // 4.
    const std::pair<std::string, std::string> cases[] = {
        {check(6, "anything", std::nullopt), "no failure"},
        {check(6, "anything", "unknown-id"), "no failure"},
        {check(5, "H", std::nullopt), "no failure"},
        {check(5, "other", std::nullopt), "CatalogRollbackRejected at $.CatalogVersion: A previously accepted catalog "
                                          "version cannot resolve to different canonical content."},
        {check(4, "x", std::nullopt), "CatalogRollbackRejected at $.RollbackAuthorizationId: An older catalog version "
                                      "requires a verified rollback authorization."},
        {check(4, "x", ""), "CatalogRollbackRejected at $.RollbackAuthorizationId: An older catalog version requires a "
                            "verified rollback authorization."},
        {check(4, "x", "back-5-4"), "no failure"},
        {check(4, "x", "back-5-4", 200), "no failure"},
        {check(4, "x", "back-5-4", 201), binding},
        {check(4, "x", "back-6-4"), binding},
        {check(4, "x", "other-catalog"), binding},
        {check(3, "x", "back-5-4"), binding},
        {check(4, "x", "nope"), "RollbackAuthorizationInvalid at $.RollbackAuthorizationId: Rollback authorization is "
                                "unknown or has not been verified by the rollback authority."},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // A catalog without recorded state has nothing to roll back from, so its first version is
    // accepted.
    EXPECT_EQ(FailureOf([&] { policy.Validate(purpose, "fresh", 1, "h", std::nullopt, 0); }), "no failure");
    const std::vector<CatalogAcceptanceState> twice = {CatalogAcceptanceState(purpose, "s", 1, "h"),
                                                       CatalogAcceptanceState(purpose, "s", 2, "h")};
    // Two states for one catalog would leave the accepted version ambiguous. The braces matter:
    // with parentheses the statement would declare a variable named twice and never use the list.
    EXPECT_THROW(CatalogRollbackPolicy{twice}, Pelloran::Platform::ArgumentError);
    EXPECT_THROW(CatalogRollbackAuthorization("a", purpose, "s", 2, 1, 10, 9), Pelloran::Platform::ArgumentError);
}
