#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/game_content_cache.h"
#include "core/online/game_content_manifest.h"
#include "core/online/game_content_release.h"
#include "core/online/remote_http_transport.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Core::Online {

// The content updater against the game server. The server publishes the current release's manifest
// at "/content/manifest.json" and each of its files, by SHA-256, at "/content/releases/" + version +
// "/" + digest. A check fetches the manifest, verifies it, applies the version gate and, for a newer
// release, downloads the files it does not hold yet, checks each and installs the release; any
// failure keeps the release in use. Without a server it carries on with the cached release, or with
// the built-in content. Main thread only.
class DownloadedWorkshopContentUpdates final : public WorkshopContentUpdates,
                                               public std::enable_shared_from_this<DownloadedWorkshopContentUpdates> {
public:
    // The version of this build for the gate: a release may ask for at least this one.
    static constexpr int64_t ClientVersion = 1;
    static constexpr double RecheckSeconds = 300.0;
    static constexpr std::string_view ManifestRoute = "/content/manifest.json";
    static constexpr std::string_view ReleasesRoute = "/content/releases/";

    // The raw activity texts, in the game's source language.
    struct Activity {
        static constexpr std::string_view Checking = "正在檢查內容更新…";
        static constexpr std::string_view Downloading = "正在下載內容更新…";
        static constexpr std::string_view Installing = "正在安裝內容更新…";
        static constexpr std::string_view UpToDate = "內容已是最新版本";
        static constexpr std::string_view Updated = "內容更新完成";
        static constexpr std::string_view NoUpdates = "內容更新未啟用，使用內建內容";
        static constexpr std::string_view OfflineCached = "離線模式：使用已下載的內容";
        static constexpr std::string_view OfflineBuiltIn = "離線模式：使用內建內容";
        static constexpr std::string_view NothingPublished = "目前沒有內容更新";
        static constexpr std::string_view Refused = "內容更新驗證失敗，繼續使用目前內容";
        static constexpr std::string_view DownloadFailed = "內容下載中斷，繼續使用目前內容";
        static constexpr std::string_view Maintenance = "伺服器維護中，請稍後再試";
        static constexpr std::string_view UpdateRequired = "請更新遊戲至最新版本";
    };

    struct Options {
        // The game server's API base ("http://127.0.0.1:5050"); blank for none.
        std::string ApiBaseUrl;
        double TimeoutSeconds = 6.0;
        int64_t ClientVersion = DownloadedWorkshopContentUpdates::ClientVersion;
        // The "game-content" folder.
        std::filesystem::path CacheFolder;
        std::function<int64_t()> UtcNowMilliseconds;
        // A clock that only moves forward, in seconds (the lobby's re-check).
        std::function<double()> MonotonicSeconds;
        // Source text to the interface language; the source text itself when unset.
        std::function<std::string(std::string_view)> Localize;
    };

    // Loads the cached release (verified again) at once; nothing is fetched before a check.
    static std::shared_ptr<DownloadedWorkshopContentUpdates> Create(Options options,
                                                                    std::shared_ptr<IRemoteHttpTransport> transport,
                                                                    std::shared_ptr<const GameContentTrust> trust,
                                                                    Platform::Storage::IFileSystem& files);
    ~DownloadedWorkshopContentUpdates() override;

    std::shared_ptr<const GameContentRelease> Current() const override { return current_; }
    void CheckAtLaunch() override;
    void CheckFromLobby() override;
    bool ManifestChecked() const override { return manifestChecked_; }
    bool IsBusy() const override { return busy_; }
    bool LaunchVerified() const override { return launchVerified_; }
    bool Maintenance() const override { return maintenance_; }
    float Progress() const override { return progress_; }
    std::string activity() const override { return activity_; }
    std::string LocalizedActivity() const override;

    // The last check could not reach the server (or there is none): the cached or built-in content is
    // in use.
    bool Offline() const { return offline_; }
    // Why the last check refused what it fetched (empty when it did not); for the log and tests.
    const std::string& LastRefusal() const { return lastRefusal_; }
    // The check in flight or the last one (for tests that wait on it).
    const Platform::Task<void>& RunningCheck() const { return check_; }

    DownloadedWorkshopContentUpdates(Options options, std::shared_ptr<IRemoteHttpTransport> transport,
                                     std::shared_ptr<const GameContentTrust> trust,
                                     Platform::Storage::IFileSystem& files);

private:
    static Platform::Task<void> Run(std::shared_ptr<DownloadedWorkshopContentUpdates> self);
    Platform::Task<RemoteHttpResponse> Get(std::string route);
    void StartCheck();
    void LoadCached();
    std::shared_ptr<const GameContentRelease> ReleaseOf(const GameContentManifest& manifest, std::string& error);
    void Finish(std::string_view activity, bool verified);

    Options options_;
    std::shared_ptr<IRemoteHttpTransport> transport_;
    std::shared_ptr<const GameContentTrust> trust_;
    GameContentManifestVerifier verifier_;
    GameContentCache cache_;
    Platform::CancellationSource lifetime_;
    Platform::Task<void> check_;

    std::shared_ptr<const GameContentRelease> current_;
    std::optional<AcceptedContentRelease> accepted_;
    bool launchRequested_ = false;
    bool manifestChecked_ = false;
    bool busy_ = false;
    bool launchVerified_ = false;
    bool maintenance_ = false;
    bool offline_ = false;
    float progress_ = 0.0f;
    std::optional<double> lastCheckEnded_;
    std::string activity_;
    std::string lastRefusal_;
};

} // namespace Pelloran::Core::Online
