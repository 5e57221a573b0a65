/*
 * Gives content tests a temporary folder, a running game server that signs what lies in it, and
 * updaters that fetch from that server. A test writes a release with Publish, makes a client with
 * Updater and runs a check to its end with LaunchAndSettle. Both clocks the updater reads belong
 * to the fixture, so a test can move time by changing a member. WatchedTransport can be put
 * between client and server to record requests or alter replies.
 */
#pragma once

// A game server that publishes content releases from a folder of the test's own, signed with a key
// made for the run, and updaters pointed at it with caches of their own.

#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/online/downloaded_workshop_content_updates.h"
#include "platform/async/main_thread.h"
#include "platform/base/base64.h"
#include "platform/base/time.h"
#include "platform/crypto/sha256.h"
#include "platform/storage/file_system.h"
#include "tests/support/game_server.h"

namespace Pelloran::Core::Online::Testing {

namespace fs = std::filesystem;
using Json = Platform::Json::json;

// Two lower-case digits for each byte, high half first, so 0x0a becomes "0a" and the leading zero
// is kept.
inline std::string HexOf(std::span<const uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    for (const uint8_t b : bytes) {
        out += Digits[b >> 4];
        out += Digits[b & 15];
    }
    return out;
}
inline std::string Sha256Hex(std::string_view content) { return HexOf(Platform::Crypto::Sha256::Hash(content)); }

// A P-256 key made for the run; its private half only ever in the test's folder.
class SigningKey {
public:
    // Key generation returns null on failure, so the constructor throws before a test can use an
    // empty key.
    SigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256")) {
        if (!key_) throw std::runtime_error("P-256 key generation failed");
    }
    // No cipher and no passphrase are given, so the PEM is written unencrypted and can be loaded
    // from its path alone. The file is closed on return, which flushes it before the server
    // starts.
    void WritePem(const fs::path& path) const {
        std::unique_ptr<FILE, decltype(&fclose)> file(fopen(path.c_str(), "wb"), &fclose);
        if (!file || PEM_write_PrivateKey(file.get(), key_.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
            throw std::runtime_error("Cannot write the key");
    }
    std::vector<uint8_t> PublicKey() const {
        // An uncompressed P-256 point is 65 bytes: one format byte and two coordinates of 32 bytes
        // each.
        std::vector<uint8_t> out(65);
        size_t length = 0;
        EVP_PKEY_get_octet_string_param(key_.get(), OSSL_PKEY_PARAM_PUB_KEY, out.data(), out.size(), &length);
        return out;
    }
    // The id the server signs under.
    std::string KeyId() const {
        // The temporary vector lives until the end of the full expression, so the pointer stays
        // valid while it is hashed. The id is the first 16 hex digits, which is 8 bytes of the
        // hash.
        return Sha256Hex({reinterpret_cast<const char*>(PublicKey().data()), 65}).substr(0, 16);
    }

private:
    // Lets unique_ptr release the key through OpenSSL's own function.
    struct Free {
        void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    };
    std::unique_ptr<EVP_PKEY, Free> key_;
};

// The transport of the game with a hook on every reply, and the addresses asked for.
class WatchedTransport final : public IRemoteHttpTransport {
public:
    // Called with the real reply before the updater sees it, and may change it in place. While
    // empty, replies pass unchanged.
    std::function<void(const std::string& url, RemoteHttpResponse& response)> Change;
    std::vector<std::string> Urls;

    Platform::Task<RemoteHttpResponse> SendAsync(RemoteHttpRequest request,
                                                 Platform::CancellationToken cancellation) override {
        // Copied first because the request is moved away below, while the hook still needs the
        // address afterwards.
        const std::string url = request.Url;
        // Recorded before sending, so a request that then fails is counted too.
        Urls.push_back(url);
        RemoteHttpResponse response = co_await inner_.SendAsync(std::move(request), std::move(cancellation));
        if (Change) Change(url, response);
        co_return response;
    }
    size_t CountOf(std::string_view part) const {
        size_t n = 0;
        // Counts addresses containing the part anywhere; each match adds 1.
        for (const auto& url : Urls) n += url.find(part) != std::string::npos;
        return n;
    }

private:
    RemoteHttpTransport inner_;
};

class ContentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters, so it needs a string of our own
        // that it may modify.
        std::string pattern = (fs::temp_directory_path() / "pelloran-content-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        work = pattern;
        // The folder and the key file are put in place before the server starts, since its options
        // name both.
        fs::create_directories(work / "published");
        key.WritePem(work / "signing.pem");
        Pelloran::Testing::GameServer::Options options;
        options.ContentFolder = work / "published";
        options.ContentSigningKey = work / "signing.pem";
        server = std::make_unique<Pelloran::Testing::GameServer>(options);
    }
    void TearDown() override {
        // The server stops before its folder is deleted. The error code keeps a failed clean-up
        // from throwing.
        server.reset();
        std::error_code ignored;
        fs::remove_all(work, ignored);
    }

    // Publishes a release folder: its data files and, when given, its "release.json".
    void Publish(int version, const std::map<std::string, std::string>& files, const Json& settings = nullptr) const {
        // The version number is the folder name. Publishing the same version again overwrites
        // files of the same name but leaves the others there.
        const fs::path folder = work / "published" / std::to_string(version);
        fs::create_directories(folder);
        // Binary mode keeps the bytes exactly as given, so a hash taken of the string matches the
        // file.
        for (const auto& [name, content] : files) std::ofstream(folder / name, std::ios::binary) << content;
        if (!settings.is_null()) std::ofstream(folder / "release.json") << settings.dump();
    }
    void Unpublish(int version) const { fs::remove_all(work / "published" / std::to_string(version)); }

    // Takes the key as a parameter so that a test can have an updater trust a key other than the
    // server's.
    std::shared_ptr<const GameContentTrust> Trust(const SigningKey& trusted) const {
        return std::make_shared<const GameContentTrust>(std::vector<Contracts::CatalogVerificationKey>{
            Contracts::CatalogVerificationKey(trusted.PublicKey(), trusted.KeyId(), "ecdsa_p256_sha256",
                                              Contracts::CatalogVerificationKeyStatus::Active, 0,
                                              int64_t{4102444800000})});
    }
    std::shared_ptr<const GameContentTrust> Trust() const { return Trust(key); }

    // Anything left out falls back to the real transport, the server's key and address, and the
    // real file system. Calling it again with the same cache name gives a new updater on the old
    // cache, as after a restart; another name starts with its own folder.
    std::shared_ptr<DownloadedWorkshopContentUpdates> Updater(const std::string& cacheName,
                                                              std::shared_ptr<IRemoteHttpTransport> transport = nullptr,
                                                              std::shared_ptr<const GameContentTrust> trust = nullptr,
                                                              std::string base = {},
                                                              Platform::Storage::IFileSystem* files = nullptr) {
        DownloadedWorkshopContentUpdates::Options options;
        options.ApiBaseUrl = base.empty() ? server->HttpBase() : base;
        options.CacheFolder = work / cacheName / "game-content";
        // Both clock lambdas read the fixture through this, so the updater must not ask for the
        // time once the fixture is gone.
        options.UtcNowMilliseconds = [this] {
            return Platform::Time::ToUnixMilliseconds(Platform::Time::Now()) + utcShiftMilliseconds;
        };
        // Stands still until the test changes clock, so waiting times pass only when the test says
        // so.
        options.MonotonicSeconds = [this] { return clock; };
        return DownloadedWorkshopContentUpdates::Create(
            options, transport ? std::move(transport) : std::make_shared<RemoteHttpTransport>(),
            trust ? std::move(trust) : Trust(), files ? *files : Platform::Storage::PosixFileSystem::Instance());
    }

    // Waits for the running check to end.
    static void Settle(const DownloadedWorkshopContentUpdates& updates) {
        // The main thread queue has to be pumped here, as nothing else runs it while the test
        // waits. After 20 seconds the wait fails; that ends this helper only, and the calling test
        // goes on.
        ASSERT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return !updates.IsBusy(); }, 20.0));
    }
    static void LaunchAndSettle(DownloadedWorkshopContentUpdates& updates) {
        updates.CheckAtLaunch();
        Settle(updates);
    }

    fs::path work;
    int64_t utcShiftMilliseconds = 0; // moves the updaters' wall clock, as a long time offline would
    SigningKey key;
    std::unique_ptr<Pelloran::Testing::GameServer> server;
    double clock = 0;
};

inline std::string LobbyFile(const std::string& id, const std::string& title) {
    // A list of one entry with a fixed route and icon; only id and title vary, enough to tell two
    // releases apart.
    return Json{{"entries", Json::array({{{"id", id}, {"title", title}, {"route", "store"}, {"icon", 1}}})},
                {"hiddenHome", Json::array({"StarPass"})}}
        .dump();
}
inline std::string TrainingFile(int target, const std::string& title) {
    return Json{{"defeatTarget", target}, {"defendTitle", title}}.dump();
}

} // namespace Pelloran::Core::Online::Testing
