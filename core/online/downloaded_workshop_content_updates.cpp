/*
 * Keeps the content release up to date: the cached release is brought back during construction,
 * and later checks against the server run as one coroutine. StartCheck marks the object busy and
 * launches Run, which fetches the manifest, has the verifier judge it, fills the cache file by
 * file, installs the release and ends in Finish. current_ is the release in use, and accepted_ is
 * the one the verifier compares new manifests with; a check changes both after the cache has
 * installed the release. A lobby check does nothing until the launch check has been requested.
 */
#include "core/online/downloaded_workshop_content_updates.h"

#include <exception>
#include <map>

#include "core/online/remote_backend_gateway.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Online {

std::shared_ptr<DownloadedWorkshopContentUpdates>
DownloadedWorkshopContentUpdates::Create(Options options, std::shared_ptr<IRemoteHttpTransport> transport,
                                         std::shared_ptr<const GameContentTrust> trust,
                                         Platform::Storage::IFileSystem& files) {
    return std::make_shared<DownloadedWorkshopContentUpdates>(std::move(options), std::move(transport),
                                                              std::move(trust), files);
}

// verifier_ is built from the member trust_, not from the parameter, which has already been moved
// from. This relies on trust_ and options_ being declared before verifier_ and cache_ in the
// class.
DownloadedWorkshopContentUpdates::DownloadedWorkshopContentUpdates(Options options,
                                                                   std::shared_ptr<IRemoteHttpTransport> transport,
                                                                   std::shared_ptr<const GameContentTrust> trust,
                                                                   Platform::Storage::IFileSystem& files)
    : options_(std::move(options)), transport_(std::move(transport)), trust_(std::move(trust)), verifier_(trust_),
      cache_(options_.CacheFolder, files) {
    // Both clocks are required up front: LoadCached needs the UTC time at once, and Finish reads
    // the monotonic one.
    if (!options_.UtcNowMilliseconds) throw Platform::ArgumentNullError("UtcNowMilliseconds");
    if (!options_.MonotonicSeconds) throw Platform::ArgumentNullError("MonotonicSeconds");
    LoadCached();
}

// Cancels the token handed to the requests; Run tests it after each reply and then leaves without
// touching the state.
DownloadedWorkshopContentUpdates::~DownloadedWorkshopContentUpdates() { lifetime_.Cancel(); }

std::string DownloadedWorkshopContentUpdates::LocalizedActivity() const {
    return options_.Localize ? options_.Localize(activity_) : activity_;
}

// Gathers the manifest's files from the cache by digest and has GameContentRelease build the
// release from them. One missing or spoilt file gives null with the reason in error.
std::shared_ptr<const GameContentRelease>
DownloadedWorkshopContentUpdates::ReleaseOf(const GameContentManifest& manifest, std::string& error) {
    std::map<std::string, std::string> contents;
    for (const auto& file : manifest.Files) {
        auto content = cache_.ReadFile(file.Sha256);
        if (!content) {
            error = file.Name + " is missing from the cache";
            return nullptr;
        }
        contents.emplace(file.Name, std::move(*content));
    }
    return GameContentRelease::FromFiles(manifest.ReleaseVersion, contents, error);
}

void DownloadedWorkshopContentUpdates::LoadCached() {
    if (!trust_ || !trust_->HasKeys()) return;
    const GameContentCache::Pointer pointer = cache_.ReadPointer();
    // The pointer sets accepted_ even when its release turns out to be unusable below. With
    // Current 8 spoilt and Previous 7 loaded, accepted_ stays at 8, so falling back does not lower
    // the version that new manifests are held to.
    if (pointer.Current > 0) accepted_ = AcceptedContentRelease{pointer.Current, pointer.ContentHash};
    // The current release, else the one before it: a cache spoilt on disk never turns into content.
    for (const int64_t version : {pointer.Current, pointer.Previous}) {
        // Version 0, meaning no such release, has no manifest text and is skipped without a
        // warning.
        const auto text = cache_.ManifestText(version);
        if (!text) continue;
        std::string error;
        // The last argument marks a release installed here, so a passed expiry date does not rule
        // it out. No accepted release is given, otherwise Previous would be refused as older than
        // Current.
        const auto manifest = verifier_.Verify(*text, options_.UtcNowMilliseconds(), std::nullopt, error, true);
        if (manifest && manifest->ReleaseVersion == version &&
            manifest->MinimumClientVersion <= options_.ClientVersion) {
            if (auto release = ReleaseOf(*manifest, error)) {
                current_ = std::move(release);
                return;
            }
        }
        // error is still empty when the manifest verified but its version differs from its file
        // name or it needs a newer client.
        Platform::Log::Warning("The cached content release " + std::to_string(version) +
                               " is not used: " + (error.empty() ? "it is not for this build" : error));
    }
}

void DownloadedWorkshopContentUpdates::CheckAtLaunch() {
    if (launchRequested_) return;
    launchRequested_ = true;
    StartCheck();
}

void DownloadedWorkshopContentUpdates::CheckFromLobby() {
    if (!launchRequested_ || busy_) return;
    // Counted from the end of the last check: one that ended at 1000 s blocks lobby checks until
    // 1300 s.
    if (lastCheckEnded_ && options_.MonotonicSeconds() - *lastCheckEnded_ < RecheckSeconds) return;
    StartCheck();
}

// The state is reset before Run is called, because without keys or a server Run reaches Finish
// without waiting for anything. shared_from_this needs an owning shared_ptr, so this cannot be
// called from the constructor.
void DownloadedWorkshopContentUpdates::StartCheck() {
    busy_ = true;
    progress_ = 0.0f;
    activity_ = Activity::Checking;
    lastRefusal_.clear();
    check_ = Run(shared_from_this());
}

// Each outcome of a check ends here, except cancellation. manifestChecked_ tells that a check has
// ended, not that a manifest was accepted, and verified is false just for maintenance and a
// required client update.
void DownloadedWorkshopContentUpdates::Finish(std::string_view activity, bool verified) {
    activity_ = activity;
    launchVerified_ = verified;
    manifestChecked_ = true;
    busy_ = false;
    progress_ = 1.0f;
    lastCheckEnded_ = options_.MonotonicSeconds();
}

Platform::Task<RemoteHttpResponse> DownloadedWorkshopContentUpdates::Get(std::string route) {
    RemoteHttpRequest request;
    request.Method = RemoteHttpMethod::Get;
    request.Url = JoinUrl(options_.ApiBaseUrl, route);
    request.Headers.push_back({"Accept", "application/json"});
    request.TimeoutSeconds = options_.TimeoutSeconds;
    return transport_->SendAsync(std::move(request), lifetime_.Token());
}

// self is held by value in the coroutine, so the object outlives each wait for a reply.
Platform::Task<void> DownloadedWorkshopContentUpdates::Run(std::shared_ptr<DownloadedWorkshopContentUpdates> self) {
    auto& s = *self;
    const auto offline = [&] {
        s.offline_ = true;
        s.maintenance_ = false;
        s.Finish(s.current_ ? Activity::OfflineCached : Activity::OfflineBuiltIn, true);
    };
    // Leaves current_ and accepted_ alone and still reports the launch as verified, so play goes
    // on with the content in use.
    const auto refuse = [&](std::string_view activity, std::string reason) {
        Platform::Log::Warning("The content release is refused; the content in use stays: " + reason);
        s.lastRefusal_ = std::move(reason);
        s.Finish(activity, true);
    };
    if (!s.trust_ || !s.trust_->HasKeys()) {
        s.offline_ = true;
        s.Finish(Activity::NoUpdates, true);
        co_return;
    }
    if (!s.transport_ || Platform::Text::IsBlank(s.options_.ApiBaseUrl)) {
        offline();
        co_return;
    }

    const RemoteHttpResponse reply = co_await s.Get(std::string(ManifestRoute));
    if (s.lifetime_.IsCancellationRequested()) co_return;
    // No usable answer counts as offline: a 503 ends here, while a 403 goes on to be refused below
    // and a 404 means nothing is published.
    if (reply.Failure != RemoteHttpFailure::None || reply.StatusCode == 0 || reply.StatusCode >= 500) {
        offline();
        co_return;
    }
    s.offline_ = false;
    if (reply.StatusCode == 404) {
        s.maintenance_ = false;
        s.Finish(Activity::NothingPublished, true);
        co_return;
    }
    if (reply.StatusCode != 200) {
        refuse(Activity::Refused, "the manifest answered HTTP " + std::to_string(reply.StatusCode));
        co_return;
    }
    std::string error;
    const auto manifest = s.verifier_.Verify(reply.Body, s.options_.UtcNowMilliseconds(), s.accepted_, error);
    if (!manifest) {
        refuse(Activity::Refused, error);
        co_return;
    }
    // The version gate, from a manifest whose signature held.
    s.maintenance_ = manifest->Maintenance;
    if (manifest->Maintenance) {
        s.Finish(Activity::Maintenance, false);
        co_return;
    }
    // Checked before any download. Client version 1 passes a minimum of 1 and stops at a minimum
    // of 2.
    if (s.options_.ClientVersion < manifest->MinimumClientVersion) {
        s.Finish(Activity::UpdateRequired, false);
        co_return;
    }
    // Compares with the release actually loaded, not with accepted_. After a fallback to the
    // previous release, the newer one is therefore fetched and installed again.
    if (s.current_ && s.current_->Version() == manifest->ReleaseVersion) {
        s.Finish(Activity::UpToDate, true);
        co_return;
    }

    try {
        s.activity_ = Activity::Downloading;
        s.progress_ = 0.1f;
        s.cache_.RemovePartialDownloads();
        int64_t total = 0, done = 0;
        // The total includes files already held, so a resumed update starts further along the bar.
        for (const auto& file : manifest->Files) total += file.ByteLength;
        for (const auto& file : manifest->Files) {
            // Files already held (an earlier release's or an interrupted update's) are not fetched again.
            if (!s.cache_.HasFile(file.Sha256)) {
                const RemoteHttpResponse body = co_await s.Get(
                    std::string(ReleasesRoute) + std::to_string(manifest->ReleaseVersion) + "/" + file.Sha256);
                if (s.lifetime_.IsCancellationRequested()) co_return;
                if (body.Failure != RemoteHttpFailure::None || body.StatusCode != 200) {
                    refuse(Activity::DownloadFailed,
                           file.Name + " did not download (HTTP " + std::to_string(body.StatusCode) + ")");
                    co_return;
                }
                if (!s.cache_.KeepDownload(file, body.Body)) {
                    refuse(Activity::Refused, file.Name + " does not match its digest or length");
                    co_return;
                }
            }
            done += file.ByteLength;
            // Downloads fill the range from 0.1 to 0.9: 250 of 1000 bytes gives 0.1 + 0.8 x 0.25 =
            // 0.3. A release of zero bytes goes straight to 0.9 instead of dividing by zero.
            s.progress_ = 0.1f + 0.8f * (total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 1.0f);
        }
        s.activity_ = Activity::Installing;
        // Read and validated whole before it is installed: data that breaks a rule never becomes current.
        auto release = s.ReleaseOf(*manifest, error);
        if (!release) {
            refuse(Activity::Refused, error);
            co_return;
        }
        // Install can throw, so accepted_ and current_ change after it; a failed install leaves
        // both as they were.
        s.cache_.Install(*manifest);
        s.accepted_ = AcceptedContentRelease{manifest->ReleaseVersion, manifest->ContentHash};
        s.current_ = std::move(release);
        s.Finish(Activity::Updated, true);
    } catch (const std::exception& failure) {
        // Storage errors from the cache arrive here. Files that were already kept stay for the
        // next check to reuse.
        refuse(Activity::DownloadFailed, std::string("the cache could not keep the release: ") + failure.what());
    }
}

} // namespace Pelloran::Core::Online
