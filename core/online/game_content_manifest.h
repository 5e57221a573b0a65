#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/contracts/catalog_signature_verifier.h"
#include "platform/assets/asset_database.h"

namespace Pelloran::Core::Online {

// The signed catalog of a content release. On the wire ("manifest.json") it is one JSON object
// {"Body": <game_content_release_v1>, "Envelope": <signed_catalog_envelope_v1>}: the body lists the
// release's files, each by name, SHA-256 and length, and the envelope pins the body's canonical
// hash and is signed with ECDSA P-256 over SHA-256 by a key of the game's trust setting.
// Whether the text is a SHA-256 written as 64 lower-case hex digits, as file digests are named.
bool IsLowerHexSha256(std::string_view text);

struct GameContentFile {
    std::string Name;
    // 64 lower-case hex digits; also the file's name on the content server and in the cache.
    std::string Sha256;
    int64_t ByteLength = 0;
};

struct GameContentManifest {
    static constexpr std::string_view CatalogId = "game-content";
    static constexpr int64_t MaximumFileBytes = 1024 * 1024;
    static constexpr int64_t MaximumReleaseBytes = 4 * 1024 * 1024;

    int64_t ReleaseVersion = 0;
    // The oldest game build that may use this release (the version gate).
    int64_t MinimumClientVersion = 0;
    // The servers are down for maintenance: the game must not start.
    bool Maintenance = false;
    std::vector<GameContentFile> Files;
    // The body's canonical hash, pinned by the signature.
    std::string ContentHash;
    // The manifest as it arrived, kept with an installed release to verify it again.
    std::string Text;
};

// The keys the game trusts for content releases: an authored setting, never code. Without keys the
// game has no content updates and uses its built-in content.
class GameContentTrust {
public:
    static constexpr std::string_view AssetType = "GameContentTrust";
    static constexpr std::string_view DefaultResourcePath = "Definitions/GameContentTrust_Default";

    explicit GameContentTrust(std::vector<Contracts::CatalogVerificationKey> keys = {}) : keys_(std::move(keys)) {}

    // "Keys": [{"KeyId", "PublicKey" (Base64 of the 65-byte uncompressed point), "NotBeforeUtcUnixMs",
    // "NotAfterUtcUnixMs"}]; an entry that does not read is left out with a warning.
    static std::shared_ptr<const GameContentTrust> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&,
                                                             std::string_view path);
    // The authored setting, or no keys when it is missing.
    static std::shared_ptr<const GameContentTrust> LoadOrNone(Platform::AssetDatabase& db,
                                                              std::string_view path = DefaultResourcePath);

    const std::vector<Contracts::CatalogVerificationKey>& Keys() const { return keys_; }
    bool HasKeys() const { return !keys_.empty(); }

private:
    std::vector<Contracts::CatalogVerificationKey> keys_;
};

// The release last installed: no older release, and no other content under its version, is taken.
struct AcceptedContentRelease {
    int64_t ReleaseVersion = 0;
    std::string ContentHash;
};

// Reads and checks a manifest: strict canonical JSON, the body's schema and pinned hash, the
// signature by a trusted key inside its window, the catalog's window, no rollback below the accepted
// release, and the file list (known names, hex digests, bounded sizes).
class GameContentManifestVerifier {
public:
    explicit GameContentManifestVerifier(std::shared_ptr<const GameContentTrust> trust);

    // The manifest; none with the reason when any check fails. A manifest this device already
    // installed may have outlived its signed window: it is still checked whole, but as of its window's
    // last moment, so that a long time offline never takes the last good release away.
    std::optional<GameContentManifest> Verify(std::string_view manifestJson, int64_t nowUtcUnixMs,
                                              const std::optional<AcceptedContentRelease>& accepted, std::string& error,
                                              bool installedHere = false) const;

private:
    std::shared_ptr<const GameContentTrust> trust_;
};

} // namespace Pelloran::Core::Online
