/*
 * Signs a player in with the game server, finds a match and opens its channel, keeping the result
 * as one current session snapshot. Run checks the server's health, authenticates and sets that
 * snapshot; Find uses its token to create a ticket, poll it until matched and connect the socket.
 * The coroutines share State, which has no lock, so its use must not overlap between threads.
 * After a wait they compare the two generation counters with the values they began with, because a
 * newer sign-in, search, leave or sign-out may have taken over meanwhile.
 */
#include "core/online/session/remote_online_game_session_adapter.h"

#include <algorithm>
#include <cstdint>

#include "core/accounts/game_account_input_policy.h"
#include "platform/async/delay.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Online {

namespace {

constexpr const char* GameAccountProvider = "game-account";

void Report(const OnlineStageProgress& progress, OnlineConnectionStage stage) {
    if (progress) progress(stage);
}

// Starts from a fresh snapshot, so no ticket or match of an earlier session carries over into the
// new one.
OnlineSessionSnapshot SignedIn(const OnlineAuthenticationSession& session, std::string provider) {
    OnlineSessionSnapshot snapshot;
    snapshot.Transport = OnlineTransportKind::RemoteServer;
    snapshot.Provider = std::move(provider);
    snapshot.PlayerId = session.PlayerId;
    snapshot.DisplayName = session.DisplayName;
    snapshot.AccessToken = session.AccessToken;
    return snapshot;
}

} // namespace

// Held by shared pointer so that a sign-in or search still waiting can finish after the adapter is
// gone.
struct RemoteOnlineGameSessionAdapter::State {
    std::shared_ptr<RemoteOnlineHttpGateway> gateway;
    std::shared_ptr<RemoteMatchSocket> socket;
    double pollDelaySeconds = DefaultPollDelaySeconds;
    // Moves on with every search and leave: a search overtaken by either stops and leaves the
    // state to the newer one.
    uint64_t matchGeneration = 0;
    std::optional<OnlineSessionSnapshot> current;
    // Moves on with every sign-in, restore and sign-out: a sign-in that completes after a newer
    // change leaves the newer state alone.
    uint64_t generation = 0;
};

RemoteOnlineGameSessionAdapter::RemoteOnlineGameSessionAdapter(std::shared_ptr<RemoteOnlineHttpGateway> onlineGateway,
                                                               std::shared_ptr<RemoteMatchSocket> matchSocket,
                                                               std::optional<double> pollDelaySeconds)
    : state_(std::make_shared<State>()) {
    // The gateway is required, but the socket may be null: sign-in works without it, and a search
    // fails with "socket-failed" once it is matched.
    if (!onlineGateway) throw Platform::ArgumentNullError("onlineGateway");
    state_->gateway = std::move(onlineGateway);
    state_->socket = std::move(matchSocket);
    // A negative delay becomes 0, and no value keeps the default.
    if (pollDelaySeconds) state_->pollDelaySeconds = std::max(0.0, *pollDelaySeconds);
}

std::optional<OnlineSessionSnapshot> RemoteOnlineGameSessionAdapter::Current() const { return state_->current; }

Platform::Task<OnlineSignInResult>
RemoteOnlineGameSessionAdapter::SignInAsync(Online::PlatformIdentityCredential credential, OnlineStageProgress progress,
                                            Platform::CancellationToken cancellation) {
    return Run(state_, Road::Identity, std::move(credential), {}, std::move(progress), std::move(cancellation));
}

Platform::Task<OnlineSignInResult>
RemoteOnlineGameSessionAdapter::RegisterGameAccountAsync(Accounts::GameAccountCredentials credentials,
                                                         OnlineStageProgress progress,
                                                         Platform::CancellationToken cancellation) {
    return Run(state_, Road::Register, {}, std::move(credentials), std::move(progress), std::move(cancellation));
}

Platform::Task<OnlineSignInResult>
RemoteOnlineGameSessionAdapter::LoginGameAccountAsync(Accounts::GameAccountCredentials credentials,
                                                      OnlineStageProgress progress,
                                                      Platform::CancellationToken cancellation) {
    return Run(state_, Road::Login, {}, std::move(credentials), std::move(progress), std::move(cancellation));
}

// The three ways to sign in share this path; road decides which of credential and account is used,
// and the other arrives empty. Input is checked first, then health, then authentication, and the
// current session is replaced only after the server's answer has passed its checks.
Platform::Task<OnlineSignInResult> RemoteOnlineGameSessionAdapter::Run(std::shared_ptr<State> state, Road road,
                                                                       Online::PlatformIdentityCredential credential,
                                                                       Accounts::GameAccountCredentials account,
                                                                       OnlineStageProgress progress,
                                                                       Platform::CancellationToken cancellation) {
    // The destructor clears the secrets in this coroutine's copy of the account on every way out,
    // including an exception. Copies held by the caller are not touched.
    struct Wipe {
        Accounts::GameAccountCredentials& credentials;
        ~Wipe() { credentials.ClearSecrets(); }
    } wipe{account};
    const auto fail = [&progress](std::string code, std::string message) {
        Report(progress, OnlineConnectionStage::Failed);
        return OnlineSignInResult::Failed(std::move(code), std::move(message));
    };

    if (road == Road::Identity) {
        // The provider is compared trimmed and without regard to case, so " Game-Account " is
        // refused here too; game accounts must come by their own two roads.
        if (Platform::Text::IsBlank(credential.IdentityToken) || Platform::Text::IsBlank(credential.Provider) ||
            Platform::Text::EqualsOrdinalIgnoreCase(Platform::Text::Trim(credential.Provider), GameAccountProvider) ||
            credential.Nonce == LocalMirrorNonce)
            co_return fail("invalid-credential", "This credential cannot sign in with the game server.");
    } else {
        // An empty text from Validate means the account is accepted; anything else is the message
        // shown with the failure.
        const std::string refusal = Accounts::GameAccountInputPolicy::Validate(account, road == Road::Register);
        if (!refusal.empty()) co_return fail("invalid-game-account", refusal);
    }

    // Moved only after the local checks, so refused input does not disturb a sign-in already under
    // way. From here on an older sign-in is overtaken, and so is a running search, even if this
    // attempt fails later.
    const uint64_t generation = ++state->generation;
    const auto gateway = state->gateway;

    Report(progress, OnlineConnectionStage::Health);
    const auto health = co_await gateway->CheckHealthAsync(cancellation);
    if (health.ErrorCode == "cancelled" || cancellation.IsCancellationRequested())
        co_return fail("cancelled", "The sign-in was cancelled.");
    if (!health.Success || !health.Value->Ok) co_return fail("server-unhealthy", health.Message);

    Report(progress, OnlineConnectionStage::Authenticate);
    OnlineCallResult<OnlineAuthenticationEnvelope> reply;
    switch (road) {
    case Road::Identity: reply = co_await gateway->ExchangeIdentityAsync(credential, cancellation); break;
    case Road::Login: reply = co_await gateway->LoginGameAccountAsync(account, cancellation); break;
    case Road::Register: reply = co_await gateway->RegisterGameAccountAsync(account, cancellation); break;
    }
    if (reply.ErrorCode == "cancelled" || cancellation.IsCancellationRequested())
        co_return fail("cancelled", "The sign-in was cancelled.");
    // Nothing waits between this check and the assignment to current, so the result holds until
    // the new session is in place.
    if (state->generation != generation) co_return fail("cancelled", "A newer sign-in or sign-out came first.");
    if (!reply.Success) {
        // Identity sign-ins answer the three codes the roads know; game accounts keep the server's.
        if (road != Road::Identity) co_return fail(reply.ErrorCode, reply.Message);
        const bool refused = reply.ErrorCode == "invalid-credential";
        co_return fail(refused ? "invalid-credential" : "authentication-failed", reply.Message);
    }
    const auto& session = reply.Value->Session;
    // Three layers must agree: the call succeeded, which is known by now, the envelope reports
    // success, and a session with both token and player id is there.
    if (!reply.Value->Success || !session || Platform::Text::IsBlank(session->AccessToken) ||
        Platform::Text::IsBlank(session->PlayerId))
        co_return fail("authentication-failed", "The server's answer holds no session.");

    std::string provider = road == Road::Identity ? credential.Provider : GameAccountProvider;
    // A provider named by the server wins over the one the caller signed in with.
    if (!Platform::Text::IsBlank(session->Provider)) provider = session->Provider;
    state->current = SignedIn(*session, std::move(provider));
    co_return OnlineSignInResult::Succeeded(*state->current);
}

// Takes over a session without asking the server. Blank ids throw before anything changes;
// otherwise the moved generation makes a sign-in still waiting end as "cancelled" and disowns a
// running search.
OnlineSignInResult RemoteOnlineGameSessionAdapter::RestoreValidatedSession(const OnlineAuthenticationSession& session) {
    if (Platform::Text::IsBlank(session.AccessToken) || Platform::Text::IsBlank(session.PlayerId))
        throw Platform::ArgumentError("A server-validated session is required.", "session");
    ++state_->generation;
    state_->current = SignedIn(session, GameAccountProvider);
    return OnlineSignInResult::Succeeded(*state_->current);
}

namespace {

// Removes what belongs to a search or match and keeps the player, provider and token, so the
// player stays signed in.
void ClearMatch(OnlineSessionSnapshot& snapshot) {
    snapshot.TicketId.clear();
    snapshot.MatchId.clear();
    snapshot.ServerTick = 0;
    snapshot.MatchStart.reset();
    snapshot.MatchmakingTicket.reset();
    snapshot.Stage = OnlineConnectionStage::Idle;
}

// Best-effort: nobody waits for it, and a failure leaves a ticket the server expires on its own.
Platform::Task<> CancelTicket(std::shared_ptr<RemoteOnlineHttpGateway> gateway, std::string token,
                              std::string ticketId) {
    // The arguments are taken by value because the search that started this call may be over
    // before it finishes.
    if (ticketId.empty()) co_return;
    (void)co_await gateway->CancelTicketAsync(std::move(token), std::move(ticketId));
}

} // namespace

Platform::Task<OnlineMatchResult>
RemoteOnlineGameSessionAdapter::FindMatchAsync(OnlineMatchRequest request, OnlineStageProgress progress,
                                               Platform::CancellationToken cancellation) {
    return Find(state_, std::move(request), std::move(progress), std::move(cancellation));
}

// Fails at once without a signed-in player. Otherwise it goes through the queue, connect and ready
// stages, and after each wait looks at cancellation first and ownership second before it touches
// the current snapshot.
Platform::Task<OnlineMatchResult> RemoteOnlineGameSessionAdapter::Find(std::shared_ptr<State> state,
                                                                       OnlineMatchRequest request,
                                                                       OnlineStageProgress progress,
                                                                       Platform::CancellationToken cancellation) {
    if (!state->current || Platform::Text::IsBlank(state->current->AccessToken)) {
        Report(progress, OnlineConnectionStage::Failed);
        co_return OnlineMatchResult::Failed("not-authenticated", "No player is signed in with the game server.");
    }
    const uint64_t session = state->generation;
    const uint64_t search = ++state->matchGeneration;
    // A copy, so the ticket can still be cancelled after a sign-out has dropped the current
    // session.
    const std::string token = state->current->AccessToken;
    const auto gateway = state->gateway;
    std::string ticketId;
    // The state is this search's while neither a sign-in change nor a newer search or a leave came.
    const auto owned = [&] {
        // A search that began with matchGeneration 7 loses the state when LeaveAsync or another
        // search makes it 8. The test for current comes along because the helpers below
        // dereference it.
        return state->current && state->generation == session && state->matchGeneration == search;
    };
    const auto stage = [&](OnlineConnectionStage next) {
        // Progress is reported even when the state belongs to someone else; only the snapshot is
        // guarded.
        if (owned()) state->current->Stage = next;
        Report(progress, next);
    };
    const auto fail = [&](std::string code, std::string message) {
        // The local ticketId is used rather than the snapshot's, which may already belong to a
        // newer search or be cleared.
        if (!ticketId.empty()) CancelTicket(gateway, token, ticketId);
        if (owned()) ClearMatch(*state->current);
        Report(progress, OnlineConnectionStage::Failed);
        return OnlineMatchResult::Failed(std::move(code), std::move(message));
    };
    const auto cancelled = [&] {
        if (!ticketId.empty()) CancelTicket(gateway, token, ticketId);
        if (owned()) ClearMatch(*state->current);
        Report(progress, OnlineConnectionStage::Cancelled);
        return OnlineMatchResult::Failed("cancelled", "The search was cancelled.");
    };
    // Touches neither the snapshot nor the progress, since both may already serve whatever came
    // first.
    const auto overtaken = [&] {
        return OnlineMatchResult::Failed("cancelled", "A newer search, a leave or a sign-in change came first.");
    };

    stage(OnlineConnectionStage::Queue);
    auto reply = co_await gateway->CreateTicketAsync(token, request, cancellation);
    // Recorded before the cancellation check, so a ticket the server made just before the caller
    // cancelled is still given back.
    if (reply.Success && reply.Value->Ticket) ticketId = reply.Value->Ticket->TicketId;
    if (cancellation.IsCancellationRequested()) co_return cancelled();
    if (!owned()) {
        // LeaveAsync could not have cancelled this ticket: its id had not yet reached the
        // snapshot, so it is cancelled here.
        if (!ticketId.empty()) CancelTicket(gateway, token, ticketId);
        co_return overtaken();
    }
    if (!reply.Success || !reply.Value->Success) {
        // A failure may come from the call or from the body of a successful one, so code and
        // message are taken from the layer that failed.
        const std::string code = reply.Success ? reply.Value->ErrorCode : reply.ErrorCode;
        const std::string message = reply.Success ? reply.Value->Message : reply.Message;
        // An invitation's refusal keeps its own code, which the game words for the player.
        const bool invitation = code.starts_with("invite-");
        // "invite-expired" keeps its code, while another code becomes "queue-failed" unless the
        // request only resumes.
        co_return fail(request.ResumeOnly || invitation ? code : "queue-failed", message);
    }
    OnlineTicketReply ticket = std::move(*reply.Value);
    // From here LeaveAsync can see the ticket and cancel it itself.
    state->current->TicketId = ticketId;
    state->current->MatchmakingTicket = ticket.Ticket;

    // A ticket matched in the first answer skips the loop, so there is no delay. States not named
    // below, and "invite-pending", lead to another poll.
    while (ticket.State != "matched") {
        // The state becomes part of the code: "expired" fails as "queue-expired".
        if (ticket.State == "expired" || ticket.State == "cancelled")
            co_return fail("queue-" + ticket.State, "The ticket ended without a match.");
        if (ticket.State.starts_with("invite-") && ticket.State != "invite-pending")
            co_return fail(ticket.State, "The invitation ended without a match.");
        // A cancelled delay throws; it is swallowed here so that the check below ends the search
        // by the common path, which also cancels the ticket.
        try {
            co_await Platform::Delay(state->pollDelaySeconds, cancellation);
        } catch (const Platform::OperationCancelledError&) {}
        if (cancellation.IsCancellationRequested()) co_return cancelled();
        if (!owned()) co_return overtaken();
        auto poll = co_await gateway->PollTicketAsync(token, ticketId, cancellation);
        if (cancellation.IsCancellationRequested()) co_return cancelled();
        if (!owned()) co_return overtaken();
        if (!poll.Success || !poll.Value->Success)
            co_return fail("queue-poll-failed", poll.Success ? poll.Value->Message : poll.Message);
        ticket = std::move(*poll.Value);
        // A poll without ticket details keeps the last ones shown instead of clearing them.
        if (ticket.Ticket) state->current->MatchmakingTicket = ticket.Ticket;
    }
    if (Platform::Text::IsBlank(ticket.MatchId) || Platform::Text::IsBlank(ticket.MatchToken))
        co_return fail("match-not-ready", "The server matched the ticket without a match to join.");
    // A matched ticket is spent: from here on there is nothing to cancel.
    ticketId.clear();
    // Setting MatchId also tells LeaveAsync that the ticket is no longer pending, so it will not
    // try to cancel it.
    state->current->MatchId = ticket.MatchId;

    stage(OnlineConnectionStage::Connect);
    if (!state->socket) co_return fail("socket-failed", "No match channel is configured.");
    MatchChannelAddress address;
    address.WebSocketBase = gateway->Configuration().WebSocketUrl;
    address.MatchId = ticket.MatchId;
    address.AccessToken = token;
    address.MatchToken = ticket.MatchToken;
    // The tick is 0 because nothing of this match has been applied yet.
    auto open = co_await state->socket->ConnectAsync(std::move(address), 0, gateway->Configuration().TimeoutSeconds,
                                                     cancellation);
    if (cancellation.IsCancellationRequested()) {
        state->socket->Disconnect();
        co_return cancelled();
    }
    // The socket is left alone here, unlike in the branches around it: it is shared, and a newer
    // search may already be connecting on it.
    if (!owned()) co_return overtaken();
    // An open channel is not enough. The first answer may be a frame without a start, and a new
    // match cannot begin from that.
    if (!open.Success || !open.Start) {
        state->socket->Disconnect();
        co_return fail("socket-failed", open.Success ? "The server sent no start." : open.Message);
    }
    state->current->MatchStart = std::move(open.Start);
    // The tick is read from the snapshot because open.Start has just been moved from.
    state->current->ServerTick = state->current->MatchStart->ServerTick;
    stage(OnlineConnectionStage::Ready);
    OnlineMatchResult result;
    result.Success = true;
    // Taken after the Ready stage is set, so the result carries that stage along with the start.
    result.Snapshot = *state->current;
    co_return result;
}

// Does its work before returning and hands back a finished task; the ticket's cancellation runs on
// unawaited. Moving matchGeneration first makes a search in progress give up the state at its next
// check.
Platform::Task<void> RemoteOnlineGameSessionAdapter::LeaveAsync(Platform::CancellationToken) {
    ++state_->matchGeneration;
    if (state_->socket) state_->socket->Disconnect();
    if (state_->current) {
        // Only a ticket without a match can be cancelled. Its token and id are copied into the
        // call before ClearMatch empties the id.
        const bool pending = !state_->current->TicketId.empty() && state_->current->MatchId.empty();
        if (pending) CancelTicket(state_->gateway, state_->current->AccessToken, state_->current->TicketId);
        ClearMatch(*state_->current);
    }
    return Platform::CompletedTask();
}

Platform::Task<void> RemoteOnlineGameSessionAdapter::SignOutAsync(Platform::CancellationToken cancellation) {
    // Leaving must come first, because cancelling a pending ticket needs the access token that the
    // reset below removes. The generation then moves so that a sign-in still waiting cannot bring
    // a session back.
    auto left = LeaveAsync(std::move(cancellation));
    ++state_->generation;
    state_->current.reset();
    return left;
}

} // namespace Pelloran::Core::Online
