#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/router.h"

namespace Pelloran::Server::Content {

// Publishes the game's content releases from a folder, for development and tests. Each release is a
// subfolder named by its version (a positive number) holding the data files the game reads
// ("lobby.json", "teams.json", "chapters.json", "training.json", "layout.json") and, optionally,
// "release.json" with "MinimumClientVersion" and "Maintenance". The highest version is the one
// published. Its manifest is built when asked for, from the files as they are then, and signed with
// the content signing key: the folder can change while the server runs.
class ContentPublisher final {
public:
    // Throws when the key cannot be read or is not a P-256 private key.
    ContentPublisher(std::filesystem::path folder, const std::filesystem::path& signingKeyPem);
    ~ContentPublisher();
    ContentPublisher(const ContentPublisher&) = delete;
    ContentPublisher& operator=(const ContentPublisher&) = delete;

    // The signed manifest of the newest release; none when no release is published.
    std::optional<std::string> Manifest() const;
    // A file of a release by its SHA-256 (64 lower-case hex digits); none when it has no such file.
    std::optional<std::string> File(std::string_view version, std::string_view sha256) const;

    // The id the game's trust setting lists the key under: the first 16 hex digits of the SHA-256 of
    // the public key (the 65-byte uncompressed point).
    const std::string& KeyId() const { return keyId_; }

private:
    struct Key;
    std::filesystem::path folder_;
    std::unique_ptr<Key> key_;
    std::string keyId_;
};

// GET "/content/manifest.json" → the signed manifest, or 404 "content-not-published".
// GET "/content/releases/{version}/{sha256}" → the file's bytes, or 404 "content-not-found".
// Neither needs a token: the game checks its content before anyone signs in.
void AddContentRoutes(Http::Router& router, const ContentPublisher& publisher);

} // namespace Pelloran::Server::Content
