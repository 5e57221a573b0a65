// The signed catalog envelope. A banner body and its envelope are signed once per process with a
// fresh test key. Input: the envelope's JSON as it would arrive, in which "@SIGNATURE@" stands for
// the genuine signature; after a line "---", optionally a body purpose id line and the body's JSON in
// place of the genuine body. The validator must never accept anything but the genuine pair: every
// change to a signed member, the signature, the pinned body or its pins has to be refused.
// Input starting with '!' instead tampers at the verifier: its next 64 bytes are XORed into the
// genuine signature and the 32 after into the digest; only an all-zero mask may verify. Input
// starting with '+' is an envelope that gets signed with the test key whatever it says: it must
// still be refused unless every pin and the window hold.
#include "core/contracts/canonical_strict_json_ingress.h"
#include "core/contracts/catalog_envelope_validator.h"
#include "fuzz/fuzz_check.h"
#include "platform/base/base64.h"
#include "tests/core/contracts/sample_documents.h"
#include "tests/platform/crypto/p256_test_keys.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace ContractsTest;

namespace {

constexpr int64_t ValidFrom = CatalogValidFrom;
constexpr int64_t ValidUntil = CatalogValidUntil;
constexpr std::string_view EnvelopePurpose = "signed_catalog_envelope_v1";
constexpr std::string_view Placeholder = "@SIGNATURE@";

struct Genuine {
    std::shared_ptr<const CanonicalContractRegistry> registry = CanonicalContractRegistry::CreateDefault();
    std::shared_ptr<const CanonicalUtf8Writer> writer = std::make_shared<CanonicalUtf8Writer>(registry);
    std::shared_ptr<const CanonicalHasher> hasher = std::make_shared<CanonicalHasher>(writer, registry);
    CanonicalStrictJsonIngress ingress{registry};
    PelloranTest::P256TestKey signer;
    std::shared_ptr<const CatalogSignatureVerifier> verifier;
    std::unique_ptr<CatalogEnvelopeValidator> validator;

    CanonicalDocument body{"gacha_banner_v1", 1, GachaBanner("banner-1", 2, {PoolItem("rare", "knight")})};
    std::vector<uint8_t> bodyBytes;
    std::vector<uint8_t> envelopeBytes; // the signed members only
    std::vector<uint8_t> digest;
    std::vector<uint8_t> signature;
    std::string signatureText;
    std::string envelopeText; // the transport form, signature included

    Genuine() {
        const auto ring = std::make_shared<const CatalogVerificationKeyRing>(std::vector<CatalogVerificationKey>{
            CatalogVerificationKey(signer.PublicKey(), "catalog-key", "ecdsa_p256_sha256",
                                   CatalogVerificationKeyStatus::Active, 0, ValidUntil)});
        verifier =
            std::make_shared<const CatalogSignatureVerifier>(CatalogSignatureAlgorithmRegistry::CreateDefault(), ring);
        validator = std::make_unique<CatalogEnvelopeValidator>(writer, hasher, verifier,
                                                               std::make_shared<const CatalogRollbackPolicy>());
        bodyBytes = writer->Write(body);
        const auto envelope = UnsignedCatalogEnvelope(*writer, *hasher, body, "banner-1", 2);
        const CanonicalDocument unsigned_(std::string(EnvelopePurpose), 1, envelope);
        envelopeBytes = writer->Write(unsigned_);
        const auto hash = CanonicalHasher::ParseLowerHexSha256(hasher->Hash(unsigned_), "$");
        digest.assign(hash.begin(), hash.end());
        signature = signer.SignP1363LowS(digest);
        signatureText = Pelloran::Platform::Base64::Encode(signature);
        envelopeText.assign(envelopeBytes.begin(), envelopeBytes.end() - 1);
        envelopeText += ",\"Signature\":\"" + signatureText + "\"}";
        // The genuine pair must pass, or the target would prove nothing.
        validator->Validate(
            body, CanonicalDocument(std::string(EnvelopePurpose), 1, With(envelope, "Signature", S(signatureText))),
            "banner-1", ValidFrom);
    }
};

const Genuine& TheGenuine() {
    static const Genuine genuine;
    return genuine;
}

std::string WithSignature(std::string_view text, const std::string& signature) {
    std::string out;
    size_t at = 0;
    for (size_t found; (found = text.find(Placeholder, at)) != std::string_view::npos;
         at = found + Placeholder.size()) {
        out.append(text.substr(at, found - at)).append(signature);
    }
    out.append(text.substr(at));
    return out;
}

void TamperAtVerifier(const Genuine& g, std::string_view mask) {
    std::vector<uint8_t> signature = g.signature;
    std::vector<uint8_t> digest = g.digest;
    bool tampered = false;
    for (size_t i = 0; i < mask.size() && i < signature.size() + digest.size(); ++i) {
        const auto bits = static_cast<uint8_t>(mask[i]);
        tampered |= bits != 0;
        if (i < signature.size()) {
            signature[i] ^= bits;
        } else {
            digest[i - signature.size()] ^= bits;
        }
    }
    bool accepted = false;
    try {
        g.verifier->VerifyCryptographic("ecdsa_p256_sha256", "ieee_p1363_fixed_64", "sec1_uncompressed_65",
                                        "catalog-key", digest, signature);
        accepted = true;
    } catch (const CanonicalContractException&) {}
    FUZZ_CHECK(accepted == !tampered, "the verifier's answer does not match whether the signature was tampered with");
}

// The envelope as given, signed with the test key: the signature holds, so only the pins, the
// window and the key policy stand between it and acceptance. Accepted means every pin is the
// genuine one and the validation time is inside the window.
void SignedWithTheTestKey(const Genuine& g, std::string_view text) {
    try {
        const CanonicalDocument given = g.ingress.ParseAndValidate(EnvelopePurpose, 1, text);
        const auto digest = CanonicalHasher::ParseLowerHexSha256(g.hasher->Hash(given), "$");
        const std::string signature =
            Pelloran::Platform::Base64::Encode(g.signer.SignP1363LowS({digest.begin(), digest.end()}));
        const CanonicalValuePtr root = With(given.Root(), "Signature", S(signature));
        g.validator->Validate(g.body, CanonicalDocument(std::string(EnvelopePurpose), 1, root), "banner-1", ValidFrom);

        const CanonicalValuePtr genuine = g.ingress.ParseAndValidate(EnvelopePurpose, 1, g.envelopeText).Root();
        for (const char* pin : {"EnvelopeSchemaVersion", "CatalogPurposeId", "CatalogId", "CatalogVersion",
                                "BodySchemaVersion", "BodyByteLength", "HashContractVersion", "CanonicalContentHash",
                                "SigningAlgorithmId", "SignatureEncodingId", "PublicKeyFormatId", "SigningKeyId"}) {
            const CanonicalValue* mine = root->FindField(pin);
            const CanonicalValue* theirs = genuine->FindField(pin);
            FUZZ_CHECK(mine && mine->Kind() == theirs->Kind() && mine->Int64Value() == theirs->Int64Value() &&
                           mine->StringValue() == theirs->StringValue(),
                       "a signed envelope with a wrong pin was accepted");
        }
        const auto time = [&](const char* name) { return root->FindField(name)->Int64Value(); };
        FUZZ_CHECK(time("IssuedAtUtcUnixMs") <= ValidFrom && time("ValidFromUtcUnixMs") <= ValidFrom &&
                       ValidFrom <= time("ValidUntilUtcUnixMs"),
                   "a signed envelope was accepted outside its window");
    } catch (const CanonicalContractException&) {
        // refused
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Genuine& g = TheGenuine();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!input.empty() && input[0] == '!') {
        TamperAtVerifier(g, input.substr(1));
        return 0;
    }
    if (!input.empty() && input[0] == '+') {
        SignedWithTheTestKey(g, input.substr(1));
        return 0;
    }

    std::string_view envelopeText = input;
    std::string_view bodyText;
    std::string bodyPurpose = g.body.PurposeId();
    const size_t separator = input.find("\n---\n");
    if (separator != std::string_view::npos) {
        envelopeText = input.substr(0, separator);
        bodyText = input.substr(separator + 5);
        const size_t newline = bodyText.find('\n');
        if (newline != std::string_view::npos) {
            bodyPurpose = bodyText.substr(0, newline);
            bodyText = bodyText.substr(newline + 1);
        }
    }

    try {
        const CanonicalDocument envelope =
            g.ingress.ParseAndValidate(EnvelopePurpose, 1, WithSignature(envelopeText, g.signatureText));
        const CanonicalDocument body =
            separator == std::string_view::npos ? g.body : g.ingress.ParseAndValidate(bodyPurpose, 1, bodyText);
        const auto result = g.validator->Validate(body, envelope, "banner-1", ValidFrom);

        FUZZ_CHECK(g.writer->Write(envelope) == g.envelopeBytes,
                   "an envelope with changed signed members was accepted");
        const CanonicalValue* signature = envelope.Root()->FindField("Signature");
        FUZZ_CHECK(signature && signature->StringValue() == g.signatureText, "a changed signature was accepted");
        FUZZ_CHECK(body.PurposeId() == g.body.PurposeId() && g.writer->Write(body) == g.bodyBytes,
                   "a body other than the pinned one was accepted");
        FUZZ_CHECK(result.BodyCanonicalBytes() == g.bodyBytes && result.VerifiedSignatureBytes() == g.signature,
                   "the accepted result does not hand out the genuine bytes");
    } catch (const CanonicalContractException&) {
        // refused
    }
    return 0;
}
