/*
 * Decides whether a content manifest may be used and turns it into a plain struct. The signing
 * keys come from an asset through GameContentTrust. Verify splits the JSON into Body and Envelope,
 * passes both through the strict canonical parser and has the envelope validator judge them
 * against the keys, the time and the accepted release. It then applies the game's own limits to
 * the file list. A refusal comes back as an empty result with the reason in error, and exceptions
 * thrown during the canonical checks are turned into the same form.
 */
#include "core/online/game_content_manifest.h"

#include <algorithm>
#include <exception>

#include "core/contracts/canonical_contract_exception.h"
#include "core/contracts/canonical_hasher.h"
#include "core/contracts/canonical_strict_json_ingress.h"
#include "core/contracts/catalog_envelope_validator.h"
#include "core/contracts/catalog_rollback_policy.h"
#include "core/online/game_content_release.h"
#include "platform/base/base64.h"
#include "platform/base/log.h"

namespace Pelloran::Core::Online {

namespace Json = Platform::Json;
using namespace Contracts;

namespace {

// The purposes select the contract each part is validated against; BodyPurpose also labels the
// acceptance state, so the two uses have to agree.
constexpr std::string_view BodyPurpose = "game_content_release_v1";
constexpr std::string_view EnvelopePurpose = "signed_catalog_envelope_v1";

// Turns an absent field into a contract exception carrying its path, such as "$.Files", which
// Verify catches and reports. Callers can thus use the reference without a null test.
const CanonicalValue& Field(const CanonicalValue& object, const std::string& name) {
    const CanonicalValue* value = object.FindField(name);
    if (value == nullptr) throw CanonicalContractException(CanonicalErrorCode::MissingRequiredField, "$." + name, name);
    return *value;
}

} // namespace

// Upper-case digits are refused because the cache compares digests as lower-case text. The cache
// also uses the digest as a file name, and this test keeps separators and dots out of its paths.
bool IsLowerHexSha256(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Reads the list of keys one entry at a time. An entry with a missing field, an empty id, bad
// Base64 or a key that is not 65 bytes long is logged and left out, and the others still count. A
// missing list gives a trust built from no keys.
std::shared_ptr<const GameContentTrust> GameContentTrust::FromAsset(const Json::json& j, Platform::AssetDatabase&,
                                                                    std::string_view path) {
    std::vector<CatalogVerificationKey> keys;
    const auto list = j.find("Keys");
    if (list != j.end() && list->is_array()) {
        for (const auto& entry : *list) {
            std::string keyId, publicKey;
            int64_t notBefore = 0, notAfter = 0;
            std::vector<uint8_t> bytes;
            std::string error;
            if (!entry.is_object() || !Json::Read(entry, "KeyId", keyId) ||
                !Json::Read(entry, "PublicKey", publicKey) || !Json::Read(entry, "NotBeforeUtcUnixMs", notBefore) ||
                !Json::Read(entry, "NotAfterUtcUnixMs", notAfter) ||
                !Platform::Base64::TryDecode(publicKey, bytes, error) || bytes.size() != 65 || keyId.empty()) {
                Platform::Log::Warning("A content signing key of " + std::string(path) + " does not read; left out.");
                continue;
            }
            keys.emplace_back(std::move(bytes), keyId, std::string(CatalogSignatureAlgorithmRegistry::EcdsaP256Sha256),
                              CatalogVerificationKeyStatus::Active, notBefore, notAfter);
        }
    }
    return std::make_shared<const GameContentTrust>(std::move(keys));
}

// Gives a trust without keys when the asset does not load, so callers get an object in either
// case.
std::shared_ptr<const GameContentTrust> GameContentTrust::LoadOrNone(Platform::AssetDatabase& db,
                                                                     std::string_view path) {
    if (auto trust = db.Load<GameContentTrust>(path)) return trust;
    return std::make_shared<const GameContentTrust>();
}

// A null trust is replaced by an empty one, so Verify can use trust_ without a null test and
// refuses for lack of a key.
GameContentManifestVerifier::GameContentManifestVerifier(std::shared_ptr<const GameContentTrust> trust)
    : trust_(trust ? std::move(trust) : std::make_shared<const GameContentTrust>()) {}

// The caller passes the accepted release to hold a new manifest against it, or none for a release
// from its own cache. installedHere lifts just the expiry; the signature and the file limits still
// apply.
std::optional<GameContentManifest>
GameContentManifestVerifier::Verify(std::string_view manifestJson, int64_t now,
                                    const std::optional<AcceptedContentRelease>& accepted, std::string& error,
                                    bool installedHere) const {
    error.clear();
    if (!trust_->HasKeys()) {
        error = "no content signing key is configured";
        return std::nullopt;
    }
    // Parsing without exceptions makes broken JSON fail the object test below, with the same
    // message as a missing part.
    const Json::json wire = Json::json::parse(manifestJson, nullptr, false);
    if (!wire.is_object() || !wire.contains("Body") || !wire.contains("Envelope") || !wire["Body"].is_object() ||
        !wire["Envelope"].is_object()) {
        error = "the manifest is not a body with its envelope";
        return std::nullopt;
    }
    try {
        // The registry, writer and hasher are built on the first call that gets this far and
        // shared by later ones; the key ring and policy depend on this call's inputs and are built
        // each time.
        static const auto registry = CanonicalContractRegistry::CreateDefault();
        static const auto writer = std::make_shared<const CanonicalUtf8Writer>(registry);
        static const auto hasher = std::make_shared<const CanonicalHasher>(writer, registry);
        const CanonicalStrictJsonIngress ingress(registry);
        const CanonicalDocument body = ingress.ParseAndValidate(BodyPurpose, 1, wire["Body"].dump());
        const CanonicalDocument envelope = ingress.ParseAndValidate(EnvelopePurpose, 1, wire["Envelope"].dump());

        std::vector<CatalogAcceptanceState> states;
        // Without an accepted release the policy starts with no state, so there is no earlier
        // version to compare with, as on a first install.
        if (accepted && accepted->ReleaseVersion > 0)
            states.emplace_back(std::string(BodyPurpose), std::string(GameContentManifest::CatalogId),
                                accepted->ReleaseVersion, accepted->ContentHash);
        const auto keys = std::make_shared<const CatalogVerificationKeyRing>(trust_->Keys());
        const auto verifier =
            std::make_shared<const CatalogSignatureVerifier>(CatalogSignatureAlgorithmRegistry::CreateDefault(), keys);
        // No rollback is ever authorised: an older release is refused.
        const CatalogEnvelopeValidator validator(writer, hasher, verifier,
                                                 std::make_shared<const CatalogRollbackPolicy>(std::move(states)));
        if (installedHere) {
            // An expired release that is already installed is judged as of the last millisecond
            // before its end: with an end of 1000 and a time of 1500, now becomes 999. A time
            // before the end is left alone, so the start of the validity period is still tested
            // against the real clock.
            const auto& until = wire["Envelope"]["ValidUntilUtcUnixMs"];
            if (until.is_number_integer() && now >= until.get<int64_t>()) now = until.get<int64_t>() - 1;
        }
        // Throws when the envelope does not hold, so nothing below runs on a body that was
        // refused.
        const auto result = validator.Validate(body, envelope, GameContentManifest::CatalogId, now);

        GameContentManifest manifest;
        const CanonicalValue& root = *body.Root();
        manifest.ReleaseVersion = Field(root, "ReleaseVersion").Int64Value();
        manifest.MinimumClientVersion = Field(root, "MinimumClientVersion").Int64Value();
        manifest.Maintenance = Field(root, "Maintenance").BooleanValue();
        // Takes the hash the validator computed for the body; it is later stored in the pointer
        // and compared as the accepted release's hash.
        manifest.ContentHash = result.BodyContentHash();
        // Keeps the text as it arrived, because the cache writes it to disk and it has to verify
        // again at the next start.
        manifest.Text = std::string(manifestJson);
        int64_t total = 0;
        for (const auto& item : Field(root, "Files").ArrayItems()) {
            GameContentFile file;
            file.Name = *Field(*item, "Name").StringValue();
            file.Sha256 = *Field(*item, "Sha256").StringValue();
            file.ByteLength = Field(*item, "ByteLength").Int64Value();
            const auto& names = GameContentRelease::FileNames;
            // A name outside the fixed list refuses the whole manifest instead of being skipped.
            if (std::find(names.begin(), names.end(), file.Name) == names.end()) {
                error = "the manifest lists an unknown file \"" + file.Name + "\"";
                return std::nullopt;
            }
            if (!IsLowerHexSha256(file.Sha256)) {
                error = "the manifest's digest of " + file.Name + " is not a SHA-256";
                return std::nullopt;
            }
            // Each length is bounded before it is added, so a negative one cannot hide the size of
            // the others in the total.
            if (file.ByteLength < 0 || file.ByteLength > GameContentManifest::MaximumFileBytes) {
                error = "the manifest's length of " + file.Name + " is out of bounds";
                return std::nullopt;
            }
            total += file.ByteLength;
            manifest.Files.push_back(std::move(file));
        }
        // Tested after the loop, since files that are each within their limit can still be too
        // large together.
        if (total > GameContentManifest::MaximumReleaseBytes) {
            error = "the release is larger than 4 MiB";
            return std::nullopt;
        }
        return manifest;
    } catch (const CanonicalContractException& refused) {
        // Contract refusals keep their own wording with code and path; other exceptions get a
        // general prefix.
        error = refused.ToString();
    } catch (const std::exception& refused) {
        error = std::string("the manifest does not verify: ") + refused.what();
    }
    return std::nullopt;
}

} // namespace Pelloran::Core::Online
