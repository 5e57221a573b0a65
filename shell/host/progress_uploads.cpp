/*
 * Carries progress saved on the device up to the signed-in player's server profile. Each upload
 * picks the player service and session, waits its turn at the shared gate, checks that both are
 * still current, sends a copy of the profile and checks again before it writes to the live one.
 * AppliedServerProfileRevision ties the uploads together: it tells which server revision the
 * device's profile stands on, and it moves forward after an accepted save. Failed saves answer
 * false, while a cancellation asked for by the caller is thrown on.
 */
#include "shell/host/progress_uploads.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>

#include "core/backend/runtime/trial_progress_checkpoint.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_http_transport.h"
#include "platform/base/log.h"
#include "shell/context/area_context.h"
#include "shell/context/areas.h"
#include "shell/context/player_runtime.h"

namespace Pelloran::Shell {

using Core::Online::OnlineSessionSnapshot;
using Core::Online::OnlineTransportKind;

// Takes a free slot at once, otherwise queues until Leave completes its turn. A cancellation does
// not shorten the wait: the token is looked at on entry and again when the turn has come.
Platform::Task<void> ProgressUploads::Gate::Enter(Platform::CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    if (!busy_) {
        busy_ = true;
        co_return;
    }
    Platform::TaskCompletionSource<> turn;
    waiting_.push_back(turn);
    co_await turn.GetTask();
    // The slot came; a caller that gave up meanwhile hands it on.
    if (cancellation.IsCancellationRequested()) {
        // The throw below comes before the caller has built its Slot, so without this call nobody
        // would release the turn and the waiters behind it would hang.
        Leave();
        cancellation.ThrowIfCancellationRequested();
    }
}

// With A inside and B and C queued, A's call completes B's turn and busy_ stays true, so a
// newcomer cannot slip in between. When C leaves, the queue is empty and busy_ is cleared.
void ProgressUploads::Gate::Leave() {
    if (waiting_.empty()) {
        busy_ = false;
        return;
    }
    // Copied and popped before it is completed, so the queue is already in order should the waiter
    // run at once and call Leave itself.
    const Platform::TaskCompletionSource<> next = waiting_.front();
    waiting_.pop_front();
    next.TrySetResult();
}

// Leaves the gate when the upload ends, however it ends.
struct ProgressUploads::Slot {
    // A share of its own, so the destructor finds a live gate even when ProgressUploads has
    // dropped its share.
    std::shared_ptr<Gate> gate;
    ~Slot() { gate->Leave(); }
};

namespace {

// The game-server session of the profile's player, or none.
std::optional<OnlineSessionSnapshot> OwnSession(IAreaContext& context,
                                                const std::shared_ptr<Core::Profile::PlayerService>& players) {
    // The ids must match as well: otherwise one player's progress would go up under another
    // player's session.
    auto session = context.CurrentOnlineSession();
    if (!session || session->Transport != OnlineTransportKind::RemoteServer || !players ||
        players->Profile().PlayerId != session->PlayerId)
        return std::nullopt;
    return session;
}

// The returned share keeps the service alive across an upload's awaits, even if the host replaces
// its runtime meanwhile. Null when there is no runtime.
std::shared_ptr<Core::Profile::PlayerService> Players(IAreaContext& context) {
    PlayerRuntime* runtime = context.Runtime();
    return runtime ? runtime->playerService : nullptr;
}

// The upload still belongs to what it started with: the same player runtime and session token.
bool Still(IAreaContext& context, const std::shared_ptr<Core::Profile::PlayerService>& players,
           const std::string& token) {
    // Compares the service object, not the player's id: a runtime rebuilt for the same player also
    // ends the upload, as does a new access token.
    if (context.TornDown() || Players(context) != players) return false;
    const auto session = context.CurrentOnlineSession();
    return session && session->AccessToken == token;
}

} // namespace

Platform::Task<bool> ProgressUploads::SyncTrialClear(Platform::CancellationToken cancellation) {
    const auto players = Players(context_);
    const auto session = OwnSession(context_, players);
    if (!session) co_return false;
    try {
        co_await gate_->Enter(cancellation);
        const Slot slot{gate_};
        // Checked after the wait, since the runtime, the session or a pending module operation may
        // have changed while other uploads held the gate.
        if (!Still(context_, players, session->AccessToken) ||
            context_.Areas().Modules().ReadPendingModule(session->PlayerId))
            co_return false;
        const Core::Profile::PlayerProfile copy = players->Profile();
        const int64_t baseline = copy.AppliedServerProfileRevision;
        Core::Online::RemoteBackendGateway gateway(context_.ServerConfiguration(),
                                                   std::make_shared<Core::Online::RemoteHttpTransport>());
        const std::optional<int64_t> revision = co_await Core::Backend::TrialProgressCheckpoint::SaveAsync(
            gateway, copy, session->AccessToken, cancellation);
        if (!revision || !Still(context_, players, session->AccessToken)) co_return false;
        auto& live = players->Profile();
        // With a baseline of 7 and a reply of 8, the live profile goes to 8 only if it still
        // stands at 7; had it moved to 9 meanwhile, it is left alone. The answer is true in both
        // cases.
        if (*revision > baseline && live.AppliedServerProfileRevision == baseline) {
            live.AppliedServerProfileRevision = *revision;
            players->Save();
        }
        co_return true;
    } catch (const Platform::OperationCancelledError&) {
        // A cancellation that did not come from the caller's token counts as a failed upload and
        // ends in false.
        if (cancellation.IsCancellationRequested()) throw;
        Platform::Log::Warning("Trial progress sync: OperationCancelledError");
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("Trial progress sync: ") + typeid(error).name());
    }
    co_return false;
}

Platform::Task<bool> ProgressUploads::SyncStarFateChanges(Platform::CancellationToken cancellation) {
    const auto players = Players(context_);
    if (!players || players->Profile().PendingStarFateSyncId.empty()) co_return true;
    const auto session = OwnSession(context_, players);
    if (!session) co_return true;
    try {
        co_await gate_->Enter(cancellation);
        const Slot slot{gate_};
        Core::Online::RemoteBackendGateway gateway(context_.ServerConfiguration(),
                                                   std::make_shared<Core::Online::RemoteHttpTransport>());
        // Each round saves one pending id; the loop ends with true once a round finds none left.
        for (;;) {
            if (!Still(context_, players, session->AccessToken)) co_return false;
            const std::string request = players->Profile().PendingStarFateSyncId;
            if (request.empty()) co_return true;
            if (context_.Areas().Modules().ReadPendingModule(session->PlayerId)) co_return false;
            Core::Profile::PlayerProfile copy = players->Profile();
            // Cleared in the copy only: the server's profile carries no pending mark, while the
            // live one keeps it until the save is confirmed, so a failed round can be repeated.
            copy.PendingStarFateSyncId.clear();
            const int64_t expected = copy.AppliedServerProfileRevision;
            // The key is built from the pending id, so a repeat of the same change goes up under
            // the same key.
            const auto saved = co_await gateway.SaveProfileAsync(session->PlayerId, session->AccessToken, &copy,
                                                                 expected, "fate-sync-" + request, cancellation);
            cancellation.ThrowIfCancellationRequested();
            // Only the very next revision is accepted: with 4 expected the reply must say 5, or
            // the change stays pending.
            if (!saved.Success || !saved.Value || !saved.Value->Success || saved.Value->Revision != expected + 1)
                co_return false;
            if (!Still(context_, players, session->AccessToken)) co_return false;
            auto& live = players->Profile();
            // The larger value wins, so a late reply of 5 cannot pull a live revision of 6 back.
            live.AppliedServerProfileRevision = std::max(live.AppliedServerProfileRevision, saved.Value->Revision);
            // A change made during the upload keeps its own id and goes up in the next round.
            if (live.PendingStarFateSyncId == request) live.PendingStarFateSyncId.clear();
            players->Save();
        }
    } catch (const Platform::OperationCancelledError& error) {
        if (cancellation.IsCancellationRequested()) throw;
        Platform::Log::Warning(std::string("Star fate sync: ") + error.what());
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("Star fate sync: ") + error.what());
    }
    co_return false;
}

Platform::Task<bool> ProgressUploads::UploadFirstProfile(Platform::CancellationToken cancellation) {
    const auto players = Players(context_);
    // Revision 0 stands for a profile that never took one from the server; with any other value
    // there is nothing to do.
    if (!players || players->Profile().AppliedServerProfileRevision != 0) co_return true;
    const auto session = OwnSession(context_, players);
    if (!session) co_return true;
    try {
        co_await gate_->Enter(cancellation);
        const Slot slot{gate_};
        if (!Still(context_, players, session->AccessToken)) co_return false;
        // Another upload of the queue may have made the first revision meanwhile.
        if (players->Profile().AppliedServerProfileRevision != 0) co_return true;
        // A module operation still pending settles against the server's profile first.
        if (context_.Areas().Modules().ReadPendingModule(session->PlayerId)) co_return false;
        Core::Online::RemoteBackendGateway gateway(context_.ServerConfiguration(),
                                                   std::make_shared<Core::Online::RemoteHttpTransport>());
        const Core::Profile::PlayerProfile copy = players->Profile();
        // The expected revision is 0 and the key depends on the player alone, so each attempt for
        // this player repeats the same key.
        const auto saved = co_await gateway.SaveProfileAsync(session->PlayerId, session->AccessToken, &copy, 0,
                                                             "first-profile-" + session->PlayerId, cancellation);
        cancellation.ThrowIfCancellationRequested();
        if (!saved.Success || !saved.Value || !saved.Value->Success || saved.Value->Revision < 1) {
            Platform::Log::Warning("The first profile upload did not land: " + saved.ErrorCode);
            co_return false;
        }
        if (!Still(context_, players, session->AccessToken)) co_return false;
        // Only the revision is written back, so changes made on the device during the upload are
        // kept.
        auto& live = players->Profile();
        live.AppliedServerProfileRevision = std::max(live.AppliedServerProfileRevision, saved.Value->Revision);
        players->Save();
        co_return true;
    } catch (const Platform::OperationCancelledError& error) {
        if (cancellation.IsCancellationRequested()) throw;
        Platform::Log::Warning(std::string("First profile upload: ") + error.what());
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("First profile upload: ") + error.what());
    }
    co_return false;
}

} // namespace Pelloran::Shell
