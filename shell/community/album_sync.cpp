// The star album kept in step with the game server: the watched player's changes collected into one
// upload, the server's album merged back into the journal, and the back-off after failures. Only the
// watched player's own signed-in server session uploads, and a reply speaks only while that upload,
// player and token are still current.
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/online/remote_backend_gateway.h"
#include "core/online/star_album_bridge.h"
#include "core/profile/player_service.h"
#include "core/profile/star_album.h"
#include "platform/base/json_fields.h"
#include "platform/base/log.h"
#include "screens/lobby/lobby_home_view.h"
#include "shell/community/community_controller.h"

namespace Pelloran::Shell {

using Core::Online::RemoteHttpMethod;
using Core::Online::StarAlbumBridge;
using Core::Profile::PlayerService;
using Core::Profile::StarAlbum;

namespace {

// Collects a burst of profile changes into one upload.
constexpr double AlbumDelay = 0.35;
// Without a session of the player the album waits, looked at again this often.
constexpr double AlbumRecheck = 2;
// A server without the album is asked again only after this long.
constexpr double AlbumUnavailableWait = 300;
constexpr double AlbumLongestWait = 120;

std::string AlbumText(const StarAlbum& album) { return Core::Profile::ToJson(album).dump(); }

} // namespace

void CommunityController::WatchAlbum(const std::shared_ptr<PlayerService>& owner) {
    if (owner != albumOwner_.lock()) context_.Areas().Festival().ResetHarbor();
    albumWatch_.Reset();
    if (const std::shared_ptr<Platform::CancellationSource> running = std::exchange(albumRequest_, nullptr))
        running->Cancel();
    albumOwner_ = owner;
    albumFailures_ = 0;
    albumDirty_ = true;
    albumRefresh_ = true;
    lastAlbum_.reset();
    albumNext_ = context_.RealtimeNow() + AlbumDelay;
    if (owner) albumWatch_ = owner->Changed.Subscribe([this] { QueueAlbum(); });
}

void CommunityController::QueueAlbum() {
    // A burst of changes never pushes the upload further out.
    if (!albumDirty_) albumNext_ = context_.RealtimeNow() + AlbumDelay;
    albumDirty_ = true;
}

void CommunityController::ResumeAlbum() {
    QueueAlbum();
    albumRefresh_ = true;
}

void CommunityController::RetryAlbum(bool unavailable) {
    albumDirty_ = true;
    albumRefresh_ = true;
    const double wait = unavailable ? AlbumUnavailableWait
                                    : std::min(AlbumLongestWait, static_cast<double>(3 << std::min(6, albumFailures_)));
    albumNext_ = context_.RealtimeNow() + wait;
    albumFailures_ = std::min(7, albumFailures_ + 1);
}

void CommunityController::PumpAlbum() {
    if (context_.TornDown() || !albumDirty_ || albumRequest_ || context_.AppPaused() || !context_.Screens().Screen())
        return;
    const std::shared_ptr<PlayerService> owner = albumOwner_.lock();
    PlayerRuntime* runtime = context_.Runtime();
    if (!owner || !runtime || runtime->playerService != owner) return;
    if (context_.MatchStarts().OnlineOperationRunning() || context_.Road().BattleEntryTransitionActive() ||
        context_.State().foregroundCheckRunning || context_.HasLiveHostedBattle())
        return;
    const double now = context_.RealtimeNow();
    if (now < albumNext_) return;
    const std::optional<IModuleArea::ModuleSession> session = context_.Areas().Modules().CurrentModuleSession();
    if (session && session->Transport == Core::Online::OnlineTransportKind::RemoteServer &&
        session->PlayerId == owner->Profile().PlayerId && !session->AccessToken.empty()) {
        SendAlbum(owner, session->PlayerId, session->AccessToken);
        return;
    }
    albumNext_ = now + AlbumRecheck;
}

Platform::Task<void> CommunityController::SendAlbum(std::weak_ptr<PlayerService> watched, std::string id,
                                                    std::string token) {
    const std::weak_ptr<bool> life = alive_;
    const auto upload = std::make_shared<Platform::CancellationSource>();
    albumRequest_ = upload;
    albumDirty_ = false;
    try {
        StarAlbum sent;
        if (const std::shared_ptr<PlayerService> owner = watched.lock())
            sent = StarAlbumBridge::Capture(owner->Profile().Journal);
        const std::string body = AlbumText(sent);
        if (albumRefresh_ || !lastAlbum_ || body != *lastAlbum_) {
            albumRefresh_ = false;
            // Held in locals: temporaries inside a co_await are not safe here.
            const std::shared_ptr<Core::Online::RemoteBackendGateway> gateway = context_.RewardGateway();
            auto call = gateway->SendAsync<StarAlbum>(
                RemoteHttpMethod::Put, "/profiles/" + Core::Online::EscapeUriDataString(id) + "/star-album", body,
                token, upload->Token());
            const auto reply = co_await call;
            // Nothing of the shell is touched once it is gone.
            if (life.expired()) co_return;
            const std::shared_ptr<PlayerService> owner = watched.lock();
            PlayerRuntime* runtime = context_.Runtime();
            if (!upload->IsCancellationRequested() && owner && runtime && runtime->playerService == owner &&
                albumRequest_ == upload) {
                const std::optional<IModuleArea::ModuleSession> session =
                    context_.Areas().Modules().CurrentModuleSession();
                const StarAlbum* remote = reply.Success && reply.Value ? &*reply.Value : nullptr;
                if (!session || session->AccessToken != token || owner->Profile().PlayerId != id) {
                    // Signed out, another token or another player meanwhile: the reply is not theirs.
                    ResumeAlbum();
                } else if (remote && remote->Valid() && remote->Owned(remote->EquippedHalo)) {
                    Core::Profile::StarJournal& journal = owner->Profile().Journal;
                    const std::string halo = journal.DisplayHalo();
                    const std::string before = AlbumText(StarAlbumBridge::Capture(journal));
                    if (!StarAlbumBridge::Import(journal, *remote, sent)) {
                        RetryAlbum(false);
                    } else {
                        const std::string after = AlbumText(StarAlbumBridge::Capture(journal));
                        if (after != before || albumFailures_ > 0) owner->Save();
                        lastAlbum_ = AlbumText(*remote);
                        albumFailures_ = 0;
                        // The journal changed while the request ran: that change still has to go up.
                        if (after != *lastAlbum_ && before != body) QueueAlbum();
                        context_.Areas().Festival().VisitHarborIfNeeded();
                        if (journal.DisplayHalo() != halo) {
                            context_.RefreshPersistentCurrency();
                            if (context_.Screens().CurrentScreenName() == "LobbyScreen")
                                if (Platform::Canvas::Node* lobby = context_.Screens().Screen())
                                    Screens::Lobby::LobbyHomeView::RefreshAvatar(*lobby, owner->Profile());
                        }
                    }
                } else {
                    RetryAlbum(reply.StatusCode == 404);
                }
            }
        }
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("The star album upload failed: ") + error.what());
        if (!life.expired() && albumRequest_ == upload) RetryAlbum(false);
    }
    if (life.expired()) co_return;
    if (albumRequest_ == upload) albumRequest_ = nullptr;
}

} // namespace Pelloran::Shell
