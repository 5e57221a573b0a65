/*
 * Publishes the highest-numbered release folder as a signed manifest and serves that folder's data
 * files. The constructor loads the signing key and derives its id, which must succeed before
 * anything can be served. Manifest and File then read the disk on every call, so a newly added
 * folder is picked up without a restart. A client takes the version and the hashes from the
 * manifest and asks for each file by that pair.
 */
#include "server/content/content_publisher.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/contracts/canonical_hasher.h"
#include "core/contracts/canonical_strict_json_ingress.h"
#include "platform/base/base64.h"
#include "platform/crypto/ecdsa_p256.h"
#include "platform/crypto/sha256.h"

namespace Pelloran::Server::Content {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace Core::Contracts;

namespace {

// Only these names are listed in a manifest or served; another file in a release folder is passed
// over.
constexpr std::array<std::string_view, 5> DataFiles = {"lobby.json", "teams.json", "chapters.json", "training.json",
                                                       "layout.json"};
// The first factor is 64-bit because the product, 2,592,000,000, does not fit in a 32-bit int.
constexpr int64_t ValidityMs = int64_t{30} * 24 * 3600 * 1000;
// Accepted by a game whose clock runs a little behind the server's.
constexpr int64_t IssueSkewMs = int64_t{10} * 60 * 1000;

// Binary mode keeps the bytes unchanged, so the hash and length in the manifest fit what is
// served.
std::optional<std::string> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Accepts one spelling per number, so std::to_string gives back the folder's exact name. "12" is
// 12, while "012", "0", "-3", "12a" and a number too large for 64 bits are refused. An empty name
// already fails in from_chars, before front() is called.
std::optional<int64_t> VersionOf(std::string_view name) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size() || value < 1 || name.front() == '0')
        return std::nullopt;
    return value;
}

// The data files of a release folder, by name.
std::map<std::string, std::string> FilesOf(const fs::path& release) {
    std::map<std::string, std::string> files;
    // A file that cannot be read is left out without an error. The map sorts by name, so the
    // manifest lists files in the same order each time.
    for (const std::string_view name : DataFiles) {
        if (auto content = ReadAll(release / name)) files.emplace(name, std::move(*content));
    }
    return files;
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

const CanonicalContractRegistryPtr& Registry() {
    static const CanonicalContractRegistryPtr registry = CanonicalContractRegistry::CreateDefault();
    return registry;
}

} // namespace

// Owns the OpenSSL key. EVP_PKEY_free accepts null, so the destructor also works when the
// constructor of ContentPublisher throws before a key is loaded.
struct ContentPublisher::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }

    // A fixed-width R||S signature of the digest with S in the lower half, the one form the game takes.
    std::vector<uint8_t> Sign(std::span<const uint8_t> digest) const {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
            EVP_PKEY_CTX_new_from_pkey(nullptr, pkey, nullptr), &EVP_PKEY_CTX_free);
        // The first call to EVP_PKEY_sign has no buffer and only reports the largest size. The
        // second writes the signature and sets the real length, which may be shorter, hence the
        // resize.
        size_t length = 0;
        if (!ctx || EVP_PKEY_sign_init(ctx.get()) != 1 ||
            EVP_PKEY_sign(ctx.get(), nullptr, &length, digest.data(), digest.size()) != 1)
            throw std::runtime_error("The content manifest could not be signed");
        std::vector<uint8_t> der(length);
        if (EVP_PKEY_sign(ctx.get(), der.data(), &length, digest.data(), digest.size()) != 1)
            throw std::runtime_error("The content manifest could not be signed");
        der.resize(length);
        auto signature = Platform::Crypto::EcdsaP256::DerToP1363(der);
        if (!signature) throw std::runtime_error("The content manifest's signature is malformed");
        const auto n = Platform::Crypto::EcdsaP256::GroupOrder();
        // S > n/2 becomes n - S.
        std::array<uint8_t, 32> half{};
        int carry = 0;
        // Halves the big-endian order by long division, passing each remainder down to the next
        // byte. The bytes 03 05 (773) become 01 82 (386): 3 gives 1 with 1 over, then 256 + 5
        // gives 130.
        for (size_t i = 0; i < 32; ++i) {
            const int v = carry * 256 + n[i];
            half[i] = static_cast<uint8_t>(v / 2);
            carry = v % 2;
        }
        // Comparing big-endian numbers of equal length byte by byte is the same as comparing their
        // values. S is the second half of the signature, hence the offset of 32.
        if (std::lexicographical_compare(half.begin(), half.end(), signature->begin() + 32, signature->end())) {
            // For ECDSA, n - S verifies just as S does, so the swap keeps the signature valid. The
            // subtraction starts at the last byte and borrows upwards: 16 - 32 gives -16, stored
            // as 240 with a borrow of 1.
            int borrow = 0;
            for (int i = 31; i >= 0; --i) {
                int v = int(n[i]) - int((*signature)[32 + i]) - borrow;
                borrow = v < 0 ? 1 : 0;
                (*signature)[32 + i] = static_cast<uint8_t>(v + (borrow ? 256 : 0));
            }
        }
        return *signature;
    }
};

ContentPublisher::ContentPublisher(fs::path folder, const fs::path& signingKeyPem)
    : folder_(std::move(folder)), key_(std::make_unique<Key>()) {
    std::unique_ptr<FILE, decltype(&fclose)> file(fopen(signingKeyPem.c_str(), "rb"), &fclose);
    if (!file) throw std::runtime_error("The content signing key cannot be read");
    key_->pkey = PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr);
    char group[64] = {};
    size_t groupLength = 0;
    // The null test must come first, because the group is read from the key. Another curve is
    // refused here since Sign and the key id rely on 32-byte numbers.
    if (!key_->pkey ||
        EVP_PKEY_get_utf8_string_param(key_->pkey, OSSL_PKEY_PARAM_GROUP_NAME, group, sizeof group, &groupLength) !=
            1 ||
        std::string_view(group, groupLength) != "prime256v1")
        throw std::runtime_error("The content signing key is not a P-256 private key");
    // An uncompressed point is one format byte plus 32 bytes each for X and Y. A key that yields
    // the compressed form of 33 bytes is refused, as the id is hashed from the full form.
    std::vector<uint8_t> point(65);
    size_t length = 0;
    if (EVP_PKEY_get_octet_string_param(key_->pkey, OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size(), &length) !=
            1 ||
        length != 65)
        throw std::runtime_error("The content signing key's public half cannot be read");
    keyId_ = Platform::Crypto::Sha256::ToLowerHex(Platform::Crypto::Sha256::Hash(point)).substr(0, 16);
}

ContentPublisher::~ContentPublisher() = default;

std::optional<std::string> ContentPublisher::Manifest() const {
    std::optional<int64_t> newest;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty loop and so no
    // manifest, not an exception.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (!entry.is_directory()) continue;
        const auto version = VersionOf(entry.path().filename().string());
        // Versions compare as numbers, so folder 10 beats folder 9, which a comparison of names
        // would get wrong.
        if (version && (!newest || *version > *newest)) newest = version;
    }
    if (!newest) return std::nullopt;
    const fs::path release = folder_ / std::to_string(*newest);

    // These values stand when release.json is missing, is not a JSON object or holds a member of
    // the wrong type; each setting is checked by itself.
    int64_t minimumClient = 1;
    bool maintenance = false;
    if (const auto settings = ReadAll(release / "release.json")) {
        const json j = json::parse(*settings, nullptr, false);
        if (j.is_object()) {
            if (j.contains("MinimumClientVersion") && j["MinimumClientVersion"].is_number_integer())
                minimumClient = j["MinimumClientVersion"].get<int64_t>();
            if (j.contains("Maintenance") && j["Maintenance"].is_boolean()) maintenance = j["Maintenance"].get<bool>();
        }
    }
    json files = json::array();
    for (const auto& [name, content] : FilesOf(release))
        files.push_back({{"Name", name},
                         {"Sha256", Platform::Crypto::Sha256::ToLowerHex(Platform::Crypto::Sha256::Hash(content))},
                         {"ByteLength", static_cast<int64_t>(content.size())}});
    const json body = {{"BodySchemaVersion", 1},
                       {"ReleaseVersion", *newest},
                       {"MinimumClientVersion", minimumClient},
                       {"Maintenance", maintenance},
                       {"Files", files}};

    const CanonicalStrictJsonIngress ingress(Registry());
    const auto writer = std::make_shared<const CanonicalUtf8Writer>(Registry());
    const CanonicalHasher hasher(writer, Registry());
    const CanonicalDocument bodyDocument = ingress.ParseAndValidate("game_content_release_v1", 1, body.dump());
    // Validity is counted from the shifted time, so a manifest made now lasts 29 days, 23 hours
    // and 50 minutes. Each call to Manifest starts the period anew.
    const int64_t issued = NowMs() - IssueSkewMs;
    // The length and hash describe the body as the canonical writer puts it out, not the text of
    // dump(), which may order or space it differently.
    json envelope = {{"EnvelopeSchemaVersion", 1},
                     {"CatalogPurposeId", "game_content_release_v1"},
                     {"CatalogId", "game-content"},
                     {"CatalogVersion", *newest},
                     {"BodySchemaVersion", 1},
                     {"BodyByteLength", static_cast<int64_t>(writer->Write(bodyDocument).size())},
                     {"HashContractVersion", CanonicalHasher::HashContractVersion},
                     {"CanonicalContentHash", hasher.Hash(bodyDocument)},
                     {"IssuedAtUtcUnixMs", issued},
                     {"ValidFromUtcUnixMs", issued},
                     {"ValidUntilUtcUnixMs", issued + ValidityMs},
                     {"SigningAlgorithmId", "ecdsa_p256_sha256"},
                     {"SignatureEncodingId", "ieee_p1363_fixed_64"},
                     {"PublicKeyFormatId", "sec1_uncompressed_65"},
                     {"SigningKeyId", keyId_},
                     {"RollbackAuthorizationId", nullptr},
                     {"Signature", ""}};
    // The signature covers the envelope's canonical bytes, which leave the signature out.
    const CanonicalDocument unsignedEnvelope =
        ingress.ParseAndValidate("signed_catalog_envelope_v1", 1, envelope.dump());
    const auto digest = CanonicalHasher::ParseLowerHexSha256(hasher.Hash(unsignedEnvelope), "$");
    // Fill this in last: a change to any other envelope field after the digest is taken would no
    // longer match the signature.
    envelope["Signature"] = Platform::Base64::Encode(key_->Sign({digest.begin(), digest.end()}));
    return json{{"Body", body}, {"Envelope", envelope}}.dump();
}

// The path is built from the parsed number, and the hash only selects among the listed files. It
// must be 64 lower-case hex digits, as in the manifest; upper case finds nothing.
std::optional<std::string> ContentPublisher::File(std::string_view version, std::string_view sha256) const {
    const auto number = VersionOf(version);
    if (!number || sha256.size() != 64) return std::nullopt;
    for (const auto& [name, content] : FilesOf(folder_ / std::to_string(*number)))
        if (Platform::Crypto::Sha256::ToLowerHex(Platform::Crypto::Sha256::Hash(content)) == sha256) return content;
    return std::nullopt;
}

// The handlers keep a reference to the publisher, so it must outlive the router.
void AddContentRoutes(Http::Router& router, const ContentPublisher& publisher) {
    router.Add("GET", "/content/manifest.json", [&publisher](Http::HttpRequest&) {
        std::optional<std::string> manifest;
        try {
            manifest = publisher.Manifest();
        } catch (const std::exception&) {
            // A release folder whose files do not make a valid manifest is not published.
            return Http::HttpReply::Error(500, "content-invalid", "The content release cannot be published.");
        }
        if (!manifest) return Http::HttpReply::Error(404, "content-not-published", "No content release is published.");
        Http::HttpReply reply;
        reply.Body = std::move(*manifest);
        return reply;
    });
    router.Add("GET", "/content/releases/{}/{}", [&publisher](Http::HttpRequest& request) {
        // The parameters follow the order of the braces in the route: first the version, then the
        // hash.
        auto file = publisher.File(request.Params[0], request.Params[1]);
        if (!file) return Http::HttpReply::Error(404, "content-not-found", "The release has no such file.");
        Http::HttpReply reply;
        reply.Body = std::move(*file);
        reply.ContentType = "application/octet-stream";
        return reply;
    });
}

} // namespace Pelloran::Server::Content
