/*
 * Checks a signed catalog envelope against the catalog body it pins and returns the canonical
 * bytes and hashes of both. Validate writes both documents to canonical bytes, compares the
 * envelope's pinned fields with values recomputed from the body, then hashes the envelope and
 * hands that digest and the decoded signature to the verifier. The time window, rollback and key
 * policy checks come after the signature check and share one time value from the caller. Failures
 * raised here are CanonicalContractException with an error code and a "$.Field" path, and the
 * first one ends the run.
 */
#include "core/contracts/catalog_envelope_validator.h"

#include "platform/base/base64.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Contracts {
namespace {

using Code = CanonicalErrorCode;

constexpr std::string_view EnvelopePurpose = "signed_catalog_envelope_v1";

[[noreturn]] void Fail(Code code, const std::string& path, const std::string& message) {
    throw CanonicalContractException(code, path, message);
}

// An absent field, a null and a value of another kind all give the same TypeMismatch.
// ReadNullableText is the reader that tells these cases apart.
const std::string& ReadText(const CanonicalValue& root, const std::string& name) {
    const CanonicalValue* value = root.FindField(name);
    if (value == nullptr || value->Kind() != CanonicalValueKind::String) {
        Fail(Code::TypeMismatch, "$." + name, name + " is missing or invalid.");
    }
    return *value->StringValue();
}

int64_t ReadInteger(const CanonicalValue& root, const std::string& name) {
    const CanonicalValue* value = root.FindField(name);
    if (value == nullptr || value->Kind() != CanonicalValueKind::Int64) {
        Fail(Code::TypeMismatch, "$." + name, name + " is missing or invalid.");
    }
    return value->Int64Value();
}

// Reports HashMismatch whichever pinned field differs, so the path is what tells the caller which
// one it was.
[[noreturn]] void FailPinned(const std::string& name) {
    Fail(Code::HashMismatch, "$." + name, name + " does not match the recomputed catalog body.");
}

void ComparePinnedText(const CanonicalValue& root, const std::string& name, std::string_view expected) {
    if (ReadText(root, name) != expected) FailPinned(name);
}

// A missing or wrongly typed integer counts as a mismatch here and gives HashMismatch.
// ComparePinnedText differs: ReadText throws TypeMismatch before the comparison is made.
void ComparePinnedInteger(const CanonicalValue& root, const std::string& name, int64_t expected) {
    const CanonicalValue* value = root.FindField(name);
    if (value == nullptr || value->Kind() != CanonicalValueKind::Int64 || value->Int64Value() != expected) {
        FailPinned(name);
    }
}

// The field has to be present even when it carries nothing: absent throws MissingRequiredField,
// while an explicit null becomes nullopt. An empty string is passed on as a value.
std::optional<std::string> ReadNullableText(const CanonicalValue& root, const std::string& name) {
    const CanonicalValue* value = root.FindField(name);
    if (value == nullptr) Fail(Code::MissingRequiredField, "$." + name, name + " is missing.");
    if (value->Kind() == CanonicalValueKind::Null) return std::nullopt;
    if (value->Kind() != CanonicalValueKind::String) Fail(Code::TypeMismatch, "$." + name, name + " is invalid.");
    return value->StringValue();
}

// The body member that carries each allow-listed catalog's version.
const char* VersionFieldOf(std::string_view bodyPurpose) {
    // Serves as allow-list and lookup in one, since nullptr makes Validate refuse the body. The
    // returned name must be an integer member of that body's schema. A banner body also has a
    // ContentCatalogVersion, but its own version is BannerVersion.
    if (bodyPurpose == "content_catalog_v1") return "ContentCatalogVersion";
    if (bodyPurpose == "store_catalog_v1") return "StoreCatalogVersion";
    if (bodyPurpose == "gacha_banner_v1") return "BannerVersion";
    if (bodyPurpose == "game_content_release_v1") return "ReleaseVersion";
    return nullptr;
}

} // namespace

CatalogEnvelopeValidationResult::CatalogEnvelopeValidationResult(std::vector<uint8_t> bodyCanonicalBytes,
                                                                 std::string bodyContentHash,
                                                                 std::vector<uint8_t> envelopeCanonicalBytes,
                                                                 std::string envelopeHash,
                                                                 std::vector<uint8_t> verifiedSignatureBytes)
    : bodyCanonicalBytes_(std::move(bodyCanonicalBytes)), envelopeCanonicalBytes_(std::move(envelopeCanonicalBytes)),
      verifiedSignatureBytes_(std::move(verifiedSignatureBytes)), bodyContentHash_(std::move(bodyContentHash)),
      envelopeHash_(std::move(envelopeHash)) {
    // The members are tested, not the parameters, because the parameters were moved from in the
    // initializer list.
    if (bodyContentHash_.empty()) throw Platform::ArgumentNullError("bodyContentHash");
    if (envelopeHash_.empty()) throw Platform::ArgumentNullError("envelopeHash");
}

// Validate dereferences all four dependencies without a test of its own, so each goes through
// RequireNotNull here.
CatalogEnvelopeValidator::CatalogEnvelopeValidator(std::shared_ptr<const CanonicalUtf8Writer> writer,
                                                   std::shared_ptr<const CanonicalHasher> hasher,
                                                   std::shared_ptr<const CatalogSignatureVerifier> signatureVerifier,
                                                   std::shared_ptr<const ICatalogRollbackPolicy> rollbackPolicy)
    : writer_(Platform::RequireNotNull(writer, "writer")), hasher_(Platform::RequireNotNull(hasher, "hasher")),
      signatureVerifier_(Platform::RequireNotNull(signatureVerifier, "signatureVerifier")),
      rollbackPolicy_(Platform::RequireNotNull(rollbackPolicy, "rollbackPolicy")) {}

CatalogEnvelopeValidationResult CatalogEnvelopeValidator::Validate(const CanonicalDocument& body,
                                                                   const CanonicalDocument& envelope,
                                                                   std::string_view expectedCatalogId,
                                                                   int64_t time) const {
    if (envelope.PurposeId() != EnvelopePurpose) {
        Fail(Code::UnknownPurpose, "$.EnvelopePurposeId", "Catalog envelope must use signed_catalog_envelope_v1.");
    }
    // The null test has to stay ahead of ReadInteger below, which builds a std::string from this
    // pointer.
    const char* versionField = VersionFieldOf(body.PurposeId());
    if (versionField == nullptr) {
        Fail(Code::UnknownPurpose, "$.CatalogPurposeId", "Signed catalog body purpose is not allow-listed.");
    }

    // The length and hash compared below are taken from these freshly written bytes, and the same
    // bytes end up in the result.
    const auto envelopeBytes = writer_->Write(envelope);
    const auto bodyBytes = writer_->Write(body);
    const std::string bodyHash = hasher_->HashCanonicalBytes(body.PurposeId(), body.SchemaVersion(), bodyBytes);

    const CanonicalValue& pinned = *envelope.Root();
    const CanonicalValue& bodyRoot = *body.Root();
    // Expected values come from the body, the caller's expectedCatalogId or the hasher's contract
    // version, never from the envelope itself. That is what ties the signed envelope to this one
    // body.
    ComparePinnedText(pinned, "CatalogPurposeId", body.PurposeId());
    ComparePinnedText(pinned, "CatalogId", expectedCatalogId);
    ComparePinnedInteger(pinned, "BodySchemaVersion", body.SchemaVersion());
    ComparePinnedInteger(pinned, "HashContractVersion", CanonicalHasher::HashContractVersion);
    ComparePinnedInteger(pinned, "BodyByteLength", static_cast<int64_t>(bodyBytes.size()));
    ComparePinnedText(pinned, "CanonicalContentHash", bodyHash);

    // The version is read from the body under its own name and then compared with the envelope's
    // CatalogVersion. A store body with StoreCatalogVersion 7 needs CatalogVersion 7; an 8 there
    // gives HashMismatch. Zero is refused even if both sides agree on it.
    const int64_t catalogVersion = ReadInteger(bodyRoot, versionField);
    if (catalogVersion < 1)
        Fail(Code::ValueOutOfRange, "$.CatalogVersion", "Catalog version must be a positive integer.");
    ComparePinnedInteger(pinned, "CatalogVersion", catalogVersion);
    // Of the allow-listed bodies, the banner alone has an id of its own at the root. The others
    // are tied to expectedCatalogId just through the envelope's CatalogId.
    if (body.PurposeId() == "gacha_banner_v1") ComparePinnedText(bodyRoot, "BannerId", expectedCatalogId);

    const std::string envelopeHash =
        hasher_->HashCanonicalBytes(envelope.PurposeId(), envelope.SchemaVersion(), envelopeBytes);

    const std::string& signatureText = ReadText(pinned, "Signature");
    std::vector<uint8_t> signature;
    std::string decodeError;
    if (!Platform::Base64::TryDecode(signatureText, signature, decodeError)) {
        Fail(Code::InvalidSignatureEncoding, "$.Signature",
             "Signature must use canonical base64 transport encoding: " + decodeError);
    }
    // Re-encoding must give back the same text, so each signature has a single accepted spelling.
    // "QUI=" and "QUJ=" differ only in unused trailing bits; a decoder that ignores those bits
    // yields the same two bytes for both, but they encode back to "QUI=".
    if (Platform::Base64::Encode(signature) != signatureText) {
        Fail(Code::InvalidSignatureEncoding, "$.Signature", "Signature base64 transport encoding is not canonical.");
    }

    const std::string& algorithmId = ReadText(pinned, "SigningAlgorithmId");
    const std::string& encodingId = ReadText(pinned, "SignatureEncodingId");
    const std::string& keyFormatId = ReadText(pinned, "PublicKeyFormatId");
    const std::string& keyId = ReadText(pinned, "SigningKeyId");
    const auto digest = CanonicalHasher::ParseLowerHexSha256(envelopeHash, "$.EnvelopeHash");
    // The key found here is kept for ValidateKeyPolicy at the end, so whether it may be used at
    // this time is a separate question from whether the signature matches.
    const auto& signingKey =
        signatureVerifier_->VerifyCryptographic(algorithmId, encodingId, keyFormatId, keyId, digest, signature);

    const int64_t issuedAt = ReadInteger(pinned, "IssuedAtUtcUnixMs");
    const int64_t validFrom = ReadInteger(pinned, "ValidFromUtcUnixMs");
    const int64_t validUntil = ReadInteger(pinned, "ValidUntilUtcUnixMs");
    // Both ends of the window are inclusive. A window of 1000 to 2000 accepts 1000 and 2000 and
    // refuses 999 and 2001; equal ends leave a single millisecond.
    if (validFrom > validUntil)
        Fail(Code::ValueOutOfRange, "$.ValidFromUtcUnixMs", "Catalog validity window is reversed.");
    if (time < validFrom) Fail(Code::CatalogNotYetValid, "$.ValidFromUtcUnixMs", "Catalog is not valid yet.");
    if (time > validUntil) Fail(Code::CatalogExpired, "$.ValidUntilUtcUnixMs", "Catalog is expired.");
    // The issue time may lie inside the window, so it needs its own test. With a window of 1000 to
    // 2000 and an issue time of 1500, a time of 1200 passes the two checks above and fails here.
    if (time < issuedAt) {
        Fail(Code::CatalogNotYetValid, "$.IssuedAtUtcUnixMs",
             "Catalog cannot be accepted before its authoritative issue time.");
    }

    // The policy gets the version and hash derived from the body. RollbackAuthorizationId is read
    // before the call, so the envelope must carry the field, null or not, even for a plain
    // upgrade.
    rollbackPolicy_->Validate(body.PurposeId(), expectedCatalogId, catalogVersion, bodyHash,
                              ReadNullableText(pinned, "RollbackAuthorizationId"), time);
    signatureVerifier_->ValidateKeyPolicy(signingKey, time);

    return CatalogEnvelopeValidationResult(bodyBytes, bodyHash, envelopeBytes, envelopeHash, signature);
}

} // namespace Pelloran::Core::Contracts
