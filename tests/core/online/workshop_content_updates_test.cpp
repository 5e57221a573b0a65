/*
 * Runs the content updater against a local content server and checks which release is in use after
 * success, refusal, a lost connection or a failed install. A test publishes a release, creates an
 * updater on a device folder, starts a check and lets it settle, then reads Current, the activity
 * and the flags that let the boot go on. Creating a second updater on the same folder stands for a
 * restart and shows what really reached the disk. Device folders, the server and the clock come
 * from the fixture, so loops use a folder per case and put back what they changed.
 */
#include "core/online/downloaded_workshop_content_updates.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/core/online/content_server_fixture.h"

using namespace Pelloran::Core::Online;
using namespace Pelloran::Core::Online::Testing;
using Activity = DownloadedWorkshopContentUpdates::Activity;

namespace {

// The release files of version 1 and 2: each differs, so each has digests of its own.
std::map<std::string, std::string> Release(const std::string& title, int defeatTarget) {
    // The title goes into one file and the target into the other, so changing both gives each file
    // a new digest. The digest is also the file's name in the cache and in its address.
    return {{"lobby.json", LobbyFile("harbor-sale", title)}, {"training.json", TrainingFile(defeatTarget, "守住港口")}};
}

std::string Digest(const std::map<std::string, std::string>& files, const std::string& name) {
    // at() throws for a name that is not in the release, so a misspelt name cannot pass as a
    // digest.
    return Sha256Hex(files.at(name));
}

// Real file operations, except that renaming onto a name of that ending fails, as a power cut would.
class CutFiles final : public Pelloran::Platform::Storage::IFileSystem {
public:
    explicit CutFiles(std::string failingName) : failingName_(std::move(failingName)) {}
    bool Exists(const fs::path& p) override { return real().Exists(p); }
    std::string ReadAllText(const fs::path& p) override { return real().ReadAllText(p); }
    void CreateDirectories(const fs::path& p) override { real().CreateDirectories(p); }
    void WriteNewFile(const fs::path& p, std::string_view c) override { real().WriteNewFile(p, c); }
    void SyncFile(const fs::path& p) override { real().SyncFile(p); }
    void SyncDirectory(const fs::path& p) override { real().SyncDirectory(p); }
    void Rename(const fs::path& from, const fs::path& to) override {
        // Throws before the real rename, so the target keeps its old content. The whole last part
        // of the path is compared, and other renames go through.
        if (to.filename() == failingName_) throw Pelloran::Platform::Storage::StorageError("cut");
        real().Rename(from, to);
    }
    void Link(const fs::path& e, const fs::path& n) override { real().Link(e, n); }
    bool Remove(const fs::path& p) noexcept override { return real().Remove(p); }
    std::vector<std::string> ListFolder(const fs::path& p) override { return real().ListFolder(p); }

private:
    static Pelloran::Platform::Storage::IFileSystem& real() {
        return Pelloran::Platform::Storage::PosixFileSystem::Instance();
    }
    std::string failingName_;
};

} // namespace

TEST_F(ContentServerTest, APublishedReleaseIsInstalledAndUsedByTheLobbyDirectory) {
    const auto files = Release("港口特賣", 5);
    Publish(1, files);
    const auto updates = Updater("device");
    // Before a check is requested neither flag is set, and with an empty cache there is no current
    // release.
    EXPECT_FALSE(updates->ManifestChecked());
    EXPECT_FALSE(updates->LaunchVerified());
    EXPECT_EQ(updates->Current(), nullptr);

    updates->CheckAtLaunch();
    EXPECT_TRUE(updates->IsBusy());
    // The local server may have answered the manifest already: busy means checking or downloading.
    const std::string busy = updates->activity();
    EXPECT_TRUE(busy == Activity::Checking || busy == Activity::Downloading) << busy;
    Settle(*updates);
    EXPECT_TRUE(updates->ManifestChecked());
    EXPECT_TRUE(updates->LaunchVerified());
    EXPECT_FALSE(updates->Maintenance());
    EXPECT_FALSE(updates->Offline());
    EXPECT_EQ(updates->Progress(), 1.0f);
    EXPECT_EQ(updates->activity(), Activity::Updated);

    const auto release = updates->Current();
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->Version(), 1);
    ASSERT_NE(release->Lobby(), nullptr);
    ASSERT_EQ(release->Lobby()->entries.size(), 1u);
    EXPECT_EQ(release->Lobby()->entries[0].id, "harbor-sale");
    EXPECT_EQ(release->Lobby()->entries[0].title, "港口特賣");
    EXPECT_EQ(release->Lobby()->hiddenHome, std::vector<std::string>{"StarPass"});
    ASSERT_NE(release->Training(), nullptr);
    EXPECT_EQ(release->Training()->defeatTarget, 5);
    // The release has no teams file, and a missing file shows as null instead of an empty object.
    EXPECT_EQ(release->Teams(), nullptr);
    // One object for as long as the release is current: readers tell a change by identity.
    EXPECT_EQ(updates->Current(), release);

    // The cache holds the release under its pointer, each file by its digest.
    const fs::path cache = work / "device" / "game-content";
    EXPECT_TRUE(fs::exists(cache / "releases-v2" / "current.json"));
    EXPECT_TRUE(fs::exists(cache / "releases-v2" / "1.json"));
    EXPECT_TRUE(fs::exists(cache / "releases-v2" / "files" / Digest(files, "lobby.json")));
    EXPECT_TRUE(fs::is_empty(cache / "workshop-v1"));

    // The server hands out only the files of a published release, by their digest.
    EXPECT_EQ(server->Call("GET", "/content/releases/1/" + Digest(files, "lobby.json")).Body, files.at("lobby.json"));
    // The three paths have a digest that no file of the release has, the version written as "01",
    // and an encoded slash leading out of the release's folder. Each must give a plain 404.
    for (const std::string& path :
         {"/content/releases/1/" + std::string(64, '0'), "/content/releases/01/" + Digest(files, "lobby.json"),
          std::string("/content/releases/1/..%2Fsigning.pem")})
        EXPECT_EQ(server->Call("GET", path).Status, 404) << path;

    // Launching again finds nothing new.
    const auto again = Updater("device");
    // Read before a check runs: the updater takes the release from the cache when it is created.
    EXPECT_EQ(again->Current()->Version(), 1);
    LaunchAndSettle(*again);
    EXPECT_EQ(again->activity(), Activity::UpToDate);
}

TEST_F(ContentServerTest, AStartWithoutNetworkUsesTheCachedRelease) {
    Publish(1, Release("港口特賣", 5));
    // The temporary updater lives to the end of this statement, long enough to install the
    // release, and is gone before the server stops.
    LaunchAndSettle(*Updater("device"));
    server.reset();

    // A port held bound but never listening: nothing, not even another test's server, answers there.
    const int closed = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(closed, 0);
    // The port is left at 0, so bind picks a free one and getsockname reads back which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(closed, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(closed, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string unreachable = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    const auto offline = Updater("device", nullptr, nullptr, unreachable);
    // The cached release is there before the failed check, so the lobby has content from the
    // start.
    ASSERT_NE(offline->Current(), nullptr);
    LaunchAndSettle(*offline);
    EXPECT_TRUE(offline->Offline());
    // Both flags are set although no manifest came: being offline ends the check and does not hold
    // the boot.
    EXPECT_TRUE(offline->ManifestChecked());
    EXPECT_TRUE(offline->LaunchVerified());
    EXPECT_EQ(offline->activity(), Activity::OfflineCached);
    EXPECT_EQ(offline->Current()->Lobby()->entries[0].id, "harbor-sale");

    // Months offline: the release's signed window has run out, but it was verified when it was
    // installed, so it stays rather than falling back to the built-in content.
    utcShiftMilliseconds = int64_t{120} * 24 * 3600 * 1000;
    // A new updater, so that the cached release is loaded again under the shifted time.
    const auto months = Updater("device", nullptr, nullptr, unreachable);
    ASSERT_NE(months->Current(), nullptr);
    LaunchAndSettle(*months);
    EXPECT_EQ(months->activity(), Activity::OfflineCached);
    EXPECT_EQ(months->Current()->Lobby()->entries[0].id, "harbor-sale");
    // The shift belongs to the fixture and would otherwise reach the updater below.
    utcShiftMilliseconds = 0;

    // Without a cache the built-in content stays, and the boot is not held either.
    const auto fresh = Updater("other", nullptr, nullptr, unreachable);
    LaunchAndSettle(*fresh);
    EXPECT_TRUE(fresh->LaunchVerified());
    EXPECT_EQ(fresh->Current(), nullptr);
    EXPECT_EQ(fresh->activity(), Activity::OfflineBuiltIn);
    ::close(closed);
}

TEST_F(ContentServerTest, ARefusedReleaseLeavesTheOldOneInUse) {
    const auto second = Release("新港特賣", 7);
    SigningKey stranger;
    struct Case {
        const char* name;
        // Changes the reply of the matching address.
        std::string urlPart;
        // Left empty in the last case, where the replies stay as they are and the trusted key
        // differs instead.
        std::function<void(RemoteHttpResponse&)> change;
        bool strangerKey;
        std::string reason;
    };
    const Case cases[] = {
        {"a tampered file", Digest(second, "lobby.json"), [](RemoteHttpResponse& r) { r.Body[r.Body.size() / 2] ^= 1; },
         false, "does not match its digest"},
        {"a changed manifest body", "manifest.json",
         [](RemoteHttpResponse& r) {
             // The edit keeps the manifest valid JSON but no longer matching its content hash, so
             // it is refused for the hash and not as unreadable text.
             auto j = Json::parse(r.Body);
             j["Body"]["MinimumClientVersion"] = 0;
             r.Body = j.dump();
         },
         false, "CanonicalContentHash"},
        {"a signature by another key", "", {}, true, "SignatureVerificationFailed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left version 2 published. Without taking it back, the device would
        // install version 2 first and there would be nothing to refuse.
        Unpublish(2);
        Publish(1, Release("港口特賣", 5));
        const std::string device = std::string("device-") + c.name;
        LaunchAndSettle(*Updater(device));
        Publish(2, second);

        // The stranger's key under the server's key id: the signature cannot hold.
        const auto trust = c.strangerKey ? std::make_shared<const GameContentTrust>(
                                               std::vector<Pelloran::Core::Contracts::CatalogVerificationKey>{
                                                   Pelloran::Core::Contracts::CatalogVerificationKey(
                                                       stranger.PublicKey(), key.KeyId(), "ecdsa_p256_sha256",
                                                       Pelloran::Core::Contracts::CatalogVerificationKeyStatus::Active,
                                                       0, int64_t{4102444800000})})
                                         : nullptr;
        auto transport = std::make_shared<WatchedTransport>();
        // The hook refers to c and must not outlive this pass of the loop; the transport it
        // belongs to is created in the same pass.
        transport->Change = [&](const std::string& url, RemoteHttpResponse& r) {
            if (c.change && url.find(c.urlPart) != std::string::npos) c.change(r);
        };
        // Under the stranger's key even the cached release does not verify, so nothing is current.
        const auto updates = Updater(device, transport, trust);
        const auto before = updates->Current();
        if (!c.strangerKey) {
            ASSERT_NE(before, nullptr);
        }
        LaunchAndSettle(*updates);
        EXPECT_NE(updates->LastRefusal().find(c.reason), std::string::npos) << updates->LastRefusal();
        // Compares the objects, not the versions. With the stranger's key both are null.
        EXPECT_EQ(updates->Current(), before);
        EXPECT_TRUE(updates->LaunchVerified());
        EXPECT_EQ(updates->activity(), Activity::Refused);
        // Nothing of the refused release became current on disk.
        EXPECT_EQ(Updater(device)->Current()->Version(), 1);
    }
}

TEST_F(ContentServerTest, AnOlderReleaseIsRefusedAsARollback) {
    Publish(1, Release("港口特賣", 5));
    LaunchAndSettle(*Updater("device"));
    Publish(2, Release("新港特賣", 7));
    LaunchAndSettle(*Updater("device"));
    // The server now offers version 1 again while the device holds version 2. Version 1 is
    // properly signed, so its number is the reason for the refusal.
    Unpublish(2);

    const auto updates = Updater("device");
    const auto before = updates->Current();
    ASSERT_EQ(before->Version(), 2);
    LaunchAndSettle(*updates);
    EXPECT_NE(updates->LastRefusal().find("CatalogRollbackRejected"), std::string::npos) << updates->LastRefusal();
    EXPECT_EQ(updates->Current(), before);
    EXPECT_EQ(updates->activity(), Activity::Refused);
}

TEST_F(ContentServerTest, ADownloadCutAtAnyStepInstallsNothingAndTheNextCheckResumes) {
    const auto first = Release("港口特賣", 5);
    const auto second = Release("新港特賣", 7);
    struct Case {
        const char* name;
        std::string pathPrefix;
        // Files the resumed check fetches again.
        std::vector<std::string> refetched;
    };
    // Files are fetched in the order lobby.json, training.json. A cut at the manifest or at the
    // first file leaves both to fetch; a cut at the second leaves lobby.json saved, so one request
    // remains.
    const Case cases[] = {
        {"the manifest", "/content/manifest.json", {"lobby.json", "training.json"}},
        {"the first file", "/content/releases/2/" + Digest(second, "lobby.json"), {"lobby.json", "training.json"}},
        {"the second file", "/content/releases/2/" + Digest(second, "training.json"), {"training.json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Unpublish(2);
        Publish(1, first);
        const std::string device = std::string("device-") + c.name;
        LaunchAndSettle(*Updater(device));
        Publish(2, second);

        auto transport = std::make_shared<WatchedTransport>();
        const auto updates = Updater(device, transport);
        const auto before = updates->Current();
        // Times 1 uses the fault up on the first matching request, so the resumed check meets a
        // working server.
        server->InjectFault({{"Method", "GET"}, {"PathPrefix", c.pathPrefix}, {"Drop", true}, {"Times", 1}});
        LaunchAndSettle(*updates);
        EXPECT_EQ(updates->Current(), before);
        EXPECT_TRUE(updates->LaunchVerified());
        EXPECT_EQ(Updater(device)->Current()->Version(), 1) << "a restart still finds the old release";

        // The lobby's re-check waits 300 s, then fetches only what is still missing.
        transport->Urls.clear();
        // At 299 s the lobby's call must do nothing; one more second reaches the 300 and starts
        // the check.
        clock += 299;
        updates->CheckFromLobby();
        EXPECT_FALSE(updates->IsBusy());
        clock += 1;
        updates->CheckFromLobby();
        EXPECT_TRUE(updates->IsBusy());
        Settle(*updates);
        EXPECT_EQ(updates->activity(), Activity::Updated);
        EXPECT_EQ(updates->Current()->Version(), 2);
        for (const std::string name : {"lobby.json", "training.json"}) {
            const bool again = std::find(c.refetched.begin(), c.refetched.end(), name) != c.refetched.end();
            // The digest is part of the file's address, so counting it in the requested addresses
            // tells whether that file was fetched again.
            EXPECT_EQ(transport->CountOf(Digest(second, name)), again ? 1u : 0u) << name;
        }
        // The next case builds its updaters at time 0 as well, so its 299 and 300 mean the same.
        clock = 0;
    }
}

TEST_F(ContentServerTest, ACutWhileInstallingKeepsTheOldReleaseCurrent) {
    Publish(1, Release("港口特賣", 5));
    LaunchAndSettle(*Updater("device"));
    Publish(2, Release("新港特賣", 7));

    // The pointer is the last thing replaced: failing there leaves every earlier step unseen.
    CutFiles cut("current.json");
    // The empty braces leave the server address at its default; the last argument replaces the
    // file operations.
    const auto updates = Updater("device", nullptr, nullptr, {}, &cut);
    const auto before = updates->Current();
    LaunchAndSettle(*updates);
    EXPECT_EQ(updates->Current(), before);
    // A failed install is reported like a failed download, not as a refusal, since the release
    // itself was good.
    EXPECT_EQ(updates->activity(), Activity::DownloadFailed);
    EXPECT_EQ(Updater("device")->Current()->Version(), 1);

    // The same folder with real file operations: what the cut install left behind must not stop
    // the next one.
    const auto retried = Updater("device");
    LaunchAndSettle(*retried);
    EXPECT_EQ(retried->Current()->Version(), 2);
}

TEST_F(ContentServerTest, TheVersionGate) {
    struct Row {
        const char* name;
        Json settings;
        bool published;
        bool verified;
        bool maintenance;
        std::string_view activity;
    };
    // The build passes a minimum of 1 and fails a minimum of 2. Too old a build and maintenance
    // both hold the boot, while having nothing published does not.
    const Row rows[] = {
        {"this build is new enough", {{"MinimumClientVersion", 1}}, true, true, false, Activity::Updated},
        {"an older build than the release asks for",
         {{"MinimumClientVersion", 2}},
         true,
         false,
         false,
         Activity::UpdateRequired},
        {"maintenance", {{"Maintenance", true}}, true, false, true, Activity::Maintenance},
        {"nothing published", nullptr, false, true, false, Activity::NothingPublished},
    };
    int version = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Version 0 on the first pass names no release. Later passes take back the row before, so
        // the last row, which publishes nothing, finds the server empty after 1, 2 and 3 are gone.
        Unpublish(version);
        if (row.published) Publish(++version, Release("港口特賣", 5), row.settings);
        const auto updates = Updater(std::string("device-") + row.name);
        LaunchAndSettle(*updates);
        EXPECT_TRUE(updates->ManifestChecked());
        EXPECT_EQ(updates->LaunchVerified(), row.verified);
        EXPECT_EQ(updates->Maintenance(), row.maintenance);
        EXPECT_EQ(updates->activity(), row.activity);
        // A release becomes current only if it was published and passed the gate. With nothing
        // published the launch counts as verified and Current stays null.
        EXPECT_EQ(updates->Current() != nullptr, row.verified && row.published);
    }

    // No trusted key: no updates, and nothing to hold the boot.
    const auto keyless = Updater("keyless", nullptr, std::make_shared<const GameContentTrust>());
    LaunchAndSettle(*keyless);
    EXPECT_TRUE(keyless->LaunchVerified());
    EXPECT_EQ(keyless->activity(), Activity::NoUpdates);
}

TEST_F(ContentServerTest, TheLobbyRechecksOnlyAfterTheLaunchCheckAndFiveMinutes) {
    Publish(1, Release("港口特賣", 5));
    const auto updates = Updater("device");
    updates->CheckFromLobby();
    EXPECT_FALSE(updates->IsBusy()) << "no launch check was requested";
    EXPECT_FALSE(updates->ManifestChecked());

    // Repeated calls while a check runs must not upset it; it still ends in Updated.
    updates->CheckAtLaunch();
    updates->CheckAtLaunch();
    updates->CheckFromLobby();
    Settle(*updates);
    EXPECT_EQ(updates->activity(), Activity::Updated);
    // Half a second short of the 300 counted from the launch check at time 0, so this call is
    // still ignored.
    clock = 299.5;
    updates->CheckFromLobby();
    EXPECT_FALSE(updates->IsBusy());
    clock = 300;
    updates->CheckFromLobby();
    EXPECT_TRUE(updates->IsBusy());
    Settle(*updates);
    EXPECT_EQ(updates->activity(), Activity::UpToDate);
}

TEST_F(ContentServerTest, TheActivityIsLocalisedThroughTheGivenTranslation) {
    // Built through Create with options of its own, because the translation is one of them. Both
    // clocks stand still at 0.
    DownloadedWorkshopContentUpdates::Options options;
    options.CacheFolder = work / "device" / "game-content";
    options.UtcNowMilliseconds = [] { return int64_t{0}; };
    options.MonotonicSeconds = [] { return 0.0; };
    options.Localize = [](std::string_view text) { return "[" + std::string(text) + "]"; };
    const auto updates = DownloadedWorkshopContentUpdates::Create(
        options, nullptr, Trust(), Pelloran::Platform::Storage::PosixFileSystem::Instance());
    // There is no transport and no cache, so the check ends with the built-in content.
    LaunchAndSettle(*updates);
    EXPECT_EQ(updates->activity(), Activity::OfflineBuiltIn);
    // activity() keeps the plain text for comparisons; the translation is applied only in
    // LocalizedActivity. The brackets show that it ran once.
    EXPECT_EQ(updates->LocalizedActivity(), "[" + std::string(Activity::OfflineBuiltIn) + "]");
}
