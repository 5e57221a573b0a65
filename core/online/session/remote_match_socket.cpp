/*
 * Keeps a match channel over a WebSocket and turns its messages into a queue of whole frames. Open
 * connects, sends "ready" and takes the first answer, then starts ReceiveNext, which takes one
 * message at a time and queues its frame until the connection ends or is replaced. Take rebuilds
 * versus frames from changes against the last held snapshot and has a whole frame asked for when a
 * change does not fit. The socket's methods and the receive continuations share one State under
 * its mutex, and the generation number tells a current connection from an earlier one.
 */
#include "core/online/session/remote_match_socket.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <limits>
#include <mutex>

#include "core/online/remote_backend_gateway.h"
#include "core/online/session/match_frame_change.h"
#include "platform/base/json_fields.h"
#include "platform/net/websocket_client.h"

namespace Pelloran::Core::Online {

PELLORAN_JSON_RECORD(MatchFrame, Tick, Snapshot, Refused, Terminal, WinnerPlayerId, Commands, Check)

namespace {

constexpr double RecentFrameSeconds = 6.0;
constexpr double CatchUpFrameSeconds = 1.0;
constexpr size_t CatchUpQueueLimit = 81;

MatchChannelOpen Failed(std::string code, std::string message) {
    MatchChannelOpen open;
    open.ErrorCode = std::move(code);
    open.Message = std::move(message);
    return open;
}

} // namespace

// Owned jointly by the socket and any Open still running, while receive continuations hold it
// weakly. Its fields are read and written with the mutex held.
struct RemoteMatchSocket::State {
    mutable std::mutex mutex;
    std::shared_ptr<Platform::WebSocketClient> client;
    // Moves on with every connect and disconnect: a loop of an earlier connection queues nothing.
    uint64_t generation = 0;
    // True only between the first accepted answer of a connection and its end; commands are
    // refused while it is false.
    bool ready = false;
    bool disposed = false;
    // Frames stay here through a disconnect or a reconnect, so the reader can still take what had
    // arrived; Dispose empties the queue.
    std::deque<MatchFrame> frames;
    bool hadFrame = false;
    // Minus infinity makes the age of the last frame infinite, so the recency checks fail until a
    // first frame is queued.
    double lastFrameAt = -std::numeric_limits<double>::infinity();
    int64_t lastTick = 0;
    uint64_t framesReceived = 0;
    Platform::Task<bool> lastSend;
    // The snapshot of the newest versus frame as the server wrote it, the base its next change
    // applies to; heldTick -1 when none is held. While a whole frame is asked for, changes go
    // unapplied, and the commands they refused ride on the next frame queued.
    Platform::Json::json held;
    int64_t heldTick = -1;
    bool awaitingWhole = false;
    std::vector<int64_t> carriedRefused;

    // Under the lock.
    void Queue(MatchFrame frame) {
        // Carried sequences go in front because they were refused earlier: carried 4 and 5 with a
        // frame's own 7 give 4, 5, 7. Without this the reader would never learn of refusals that
        // came with an unapplied change.
        if (!carriedRefused.empty()) {
            frame.Refused.insert(frame.Refused.begin(), carriedRefused.begin(), carriedRefused.end());
            carriedRefused.clear();
        }
        lastTick = frame.Tick;
        ++framesReceived;
        hadFrame = true;
        lastFrameAt = MonotonicSeconds();
        frames.push_back(std::move(frame));
    }
    // A continuation begun under generation 3 fails this test once a connect or disconnect has
    // moved the number to 4.
    bool Current(uint64_t of) const { return !disposed && generation == of; }
};

namespace {

// A start or a frame; none for anything else.
struct Message {
    std::optional<OnlineMatchSnapshot> start;
    std::optional<MatchFrame> frame;
};

// What a message of the channel asks of its socket.
struct Taken {
    std::optional<OnlineMatchSnapshot> start;
    std::optional<MatchFrame> frame;
    // A change that did not apply: the whole frame is to be asked for.
    bool resync = false;
    bool known() const { return start || frame; }
};

// Under the state's lock: a start or a frame, a versus change applied to the held snapshot.
Taken Take(RemoteMatchSocket::State& state, const std::string& text) {
    Taken taken;
    // With exceptions switched off, broken text parses to a discarded value, which the object test
    // below turns away.
    auto json = Platform::Json::json::parse(text, nullptr, false);
    if (!json.is_object()) return taken;
    const auto type = json.find("Type");
    if (type == json.end() || !type->is_string()) return taken;
    if (*type == "start") {
        const auto match = json.find("Match");
        if (match == json.end() || !match->is_object()) return taken;
        OnlineMatchSnapshot start;
        FromJson(*match, start);
        const auto held = match->find("State");
        // Moving State out empties it in the message, so this must follow the FromJson that reads
        // the match. Without a State object heldTick becomes -1, and no change can apply before a
        // whole frame comes.
        state.held = held != match->end() && held->is_object() ? std::move(*held) : Platform::Json::json();
        state.heldTick = state.held.is_object() ? start.ServerTick : -1;
        state.awaitingWhole = false;
        taken.start = std::move(start);
        return taken;
    }
    if (*type != "frame") return taken;
    MatchFrame frame;
    const auto change = json.find("Change");
    // No "Change" means the message stands by itself. It replaces the base only if it carries a
    // Snapshot object; otherwise the held snapshot and tick stay as they were.
    if (change == json.end()) {
        FromJson(json, frame);
        if (frame.Tick <= 0) return taken;
        const auto whole = json.find("Snapshot");
        if (whole != json.end() && whole->is_object()) {
            state.held = std::move(*whole);
            state.heldTick = frame.Tick;
            state.awaitingWhole = false;
        }
        taken.frame = std::move(frame);
        return taken;
    }
    // A base of -1 can never match, since applying a change also demands a heldTick of at least 0.
    int64_t base = -1;
    Platform::Json::Read(json, "Base", base);
    // Frames at or below the held tick are dropped: with 50 held, a resent 48 is not queued a
    // second time.
    Platform::Json::Read(json, "Tick", frame.Tick);
    // A catch-up resends what this socket already holds.
    if (frame.Tick <= 0 || (frame.Tick <= state.heldTick && !state.awaitingWhole)) return taken;
    std::string error;
    // The order matters: ApplyFrameChange works on the held snapshot itself, so it runs only once
    // the base is known to match. If it fails, the snapshot is thrown away below and nothing
    // builds on a partly changed one.
    const bool applies = !state.awaitingWhole && state.heldTick >= 0 && base == state.heldTick &&
                         ApplyFrameChange(state.held, *change, error);
    if (!applies) {
        Platform::Json::Read(json, "Refused", frame.Refused);
        state.carriedRefused.insert(state.carriedRefused.end(), frame.Refused.begin(), frame.Refused.end());
        // Read before awaitingWhole is set, so only the first change that fails asks for a whole
        // frame; those that follow it do not repeat the request.
        taken.resync = !state.awaitingWhole;
        state.awaitingWhole = true;
        state.held = Platform::Json::json();
        state.heldTick = -1;
        return taken;
    }
    state.heldTick = frame.Tick;
    FromJson(json, frame);
    // The snapshot is filled from the updated base after the message's own fields, so readers of
    // the queue get a whole snapshot and need not know about changes.
    FromJson(state.held, frame.Snapshot);
    taken.frame = std::move(frame);
    return taken;
}

// The start's commands go into Replay rather than Commands, because they cover everything up to
// the tick and not that tick alone. FromStart lets the reader tell the two apart. A start without
// State leaves the snapshot at its default.
MatchFrame FrameOfStart(const OnlineMatchSnapshot& start) {
    MatchFrame frame;
    frame.Tick = start.ServerTick;
    if (start.State) frame.Snapshot = *start.State;
    frame.Replay = start.Commands;
    frame.Check = start.Check;
    frame.FromStart = true;
    return frame;
}

// Sends go out in call order without waiting on each other: the client queues them. Nothing here holds
// the client while the send is out, so a socket let go of frees its client at once.
Platform::Task<bool> Send(const std::shared_ptr<Platform::WebSocketClient>& client, std::string text) {
    Platform::TaskCompletionSource<bool> done;
    // A closed client answers false at once, through the same kind of task as a real send.
    if (!client->IsOpen()) {
        done.TrySetResult(false);
        return done.GetTask();
    }
    auto sending = client->SendTextAsync(std::move(text));
    sending.OnCompleted([sending, done] { done.TrySetResult(sending.Get().Ok()); });
    return done.GetTask();
}

std::atomic<int64_t> receivingChannels{0};

// One instance is made for each receive loop and handed from continuation to continuation. The
// count falls when the last holder is destroyed, whichever way the loop ended.
struct Receiving {
    Receiving() { ++receivingChannels; }
    ~Receiving() { --receivingChannels; }
    Receiving(const Receiving&) = delete;
    Receiving& operator=(const Receiving&) = delete;
};

// One receive after another, each a continuation holding the state and the client weakly: a receive
// still waiting when the socket goes keeps neither alive, and the client's end completes it.
void ReceiveNext(const std::weak_ptr<RemoteMatchSocket::State>& weakState,
                 const std::shared_ptr<Platform::WebSocketClient>& client, uint64_t generation,
                 std::shared_ptr<const Receiving> counted) {
    auto received = client->ReceiveAsync();
    received.OnCompleted([received, weakState, weakClient = std::weak_ptr<Platform::WebSocketClient>(client),
                          generation, counted = std::move(counted)]() mutable {
        const auto state = weakState.lock();
        const auto client = weakClient.lock();
        if (!state || !client) return;
        const auto& result = received.Get();
        {
            std::lock_guard lock(state->mutex);
            // Tested before Take, so a late message of a replaced connection cannot alter the
            // snapshot that the new connection builds on.
            if (!state->Current(generation)) return;
            // A failed receive ends the loop. Clearing ready makes IsConnected false and has
            // further commands refused; queued frames stay readable.
            if (!result.Ok()) {
                state->ready = false;
                return;
            }
            auto message = Take(*state, result.Text);
            if (message.frame) state->Queue(std::move(*message.frame));
            // A start again: the server could not catch this client up frame by frame.
            else if (message.start)
                state->Queue(FrameOfStart(*message.start));
            else if (message.resync)
                state->lastSend = Send(client, R"({"Type":"resync"})");
        }
        // The next receive starts only after this message is taken, which keeps changes in order,
        // and outside the lock: a continuation that ran at once would block on the mutex this
        // thread still held.
        ReceiveNext(weakState, client, generation, std::move(counted));
    });
}

// Takes the state by shared pointer, so it outlives the socket object while this coroutine waits.
// No lock is held across a wait, so state must be checked again after one. On failure ready stays
// false, and the client remains in the state until the next connect or Disconnect closes it.
Platform::Task<MatchChannelOpen> Open(std::shared_ptr<RemoteMatchSocket::State> state, MatchChannelAddress address,
                                      int64_t lastTick, double timeoutSeconds,
                                      Platform::CancellationToken cancellation) {
    auto client = std::make_shared<Platform::WebSocketClient>();
    uint64_t generation = 0;
    {
        std::lock_guard lock(state->mutex);
        if (state->disposed) co_return Failed("disposed", "The match channel was disposed.");
        if (state->client) state->client->Close();
        state->client = client;
        state->ready = false;
        // Moving the number in the same locked block that swaps the client cuts off the earlier
        // receive loop before the new connection is dialled.
        generation = ++state->generation;
    }
    // Both tokens go in headers: a query ends up in proxies' and servers' logs.
    const std::string url =
        address.WebSocketBase + "/matches/" + EscapeUriDataString(address.MatchId) + "?revision=" + PvpRevision;
    const std::vector<Platform::HttpHeader> headers = {{"Authorization", "Bearer " + address.AccessToken},
                                                       {"X-Match-Token", address.MatchToken}};
    const auto opened = co_await client->ConnectAsync(url, headers, timeoutSeconds, cancellation);
    if (cancellation.IsCancellationRequested()) co_return Failed("cancelled", "The connection was cancelled.");
    if (!opened.Ok()) {
        // The status leads the message; the address after it may hold the same digits in its port.
        const bool revision =
            opened.Kind == Platform::NetErrorKind::HttpStatus && opened.Message.rfind("HTTP status 409 ", 0) == 0;
        // Only a message that begins with "HTTP status 409 " becomes "revision-mismatch"; any
        // other failure to connect is "socket-failed".
        co_return Failed(revision ? "revision-mismatch" : "socket-failed", opened.Message);
    }
    // "Frames": versus frames as changes since the frame before, which this socket applies.
    std::string ready = Platform::Json::json{{"Type", "ready"}, {"LastTick", lastTick}, {"Frames", "change"}}.dump();
    const auto readySent = co_await client->SendTextAsync(std::move(ready));
    if (!readySent.Ok()) co_return Failed("socket-failed", "The ready message did not go out.");

    Platform::CancellationSource wait;
    // The time limit starts anew here, so connecting and waiting for the first answer may each
    // take up to timeoutSeconds. The caller's cancellation ends the same wait, and the check after
    // it tells the two cases apart.
    wait.CancelAfter(timeoutSeconds);
    const auto linked = cancellation.Register([wait]() mutable { wait.Cancel(); });
    const auto first = co_await client->ReceiveAsync(wait.Token());
    if (cancellation.IsCancellationRequested()) co_return Failed("cancelled", "The connection was cancelled.");
    if (!first.Ok()) co_return Failed("socket-failed", first.Error.Message);
    MatchChannelOpen open;
    {
        std::lock_guard lock(state->mutex);
        // Another connect, a disconnect or a dispose may have come during the waits; then this
        // answer must not reach Take.
        if (!state->Current(generation)) co_return Failed("cancelled", "A newer connection came first.");
        auto message = Take(*state, first.Text);
        if (message.resync) state->lastSend = Send(client, R"({"Type":"resync"})");
        // A first change that does not fit still counts as an answer: the open succeeds without a
        // start, and the whole frame arrives through the receive loop.
        if (!message.known() && !message.resync)
            co_return Failed("socket-failed", "The server answered ready with neither a start nor a frame.");
        // The first start goes to the caller through open.Start and is not queued, so lastTick is
        // set by hand here. A later start on the same connection is queued as a frame instead.
        if (message.start) {
            state->lastTick = message.start->ServerTick;
            open.Start = std::move(message.start);
        } else if (message.frame) {
            state->Queue(std::move(*message.frame));
        }
        state->ready = true;
    }
    // Begun only after the first answer is taken, so no later message can overtake it, and after
    // the lock is released.
    ReceiveNext(state, client, generation, std::make_shared<const Receiving>());
    open.Success = true;
    co_return open;
}

} // namespace

RemoteMatchSocket::RemoteMatchSocket() : state_(std::make_shared<State>()) {}

RemoteMatchSocket::~RemoteMatchSocket() { Dispose(); }

// The steady clock does not jump when the system time is changed, which the frame ages rely on.
double RemoteMatchSocket::MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Platform::Task<MatchChannelOpen> RemoteMatchSocket::ConnectAsync(MatchChannelAddress address, int64_t lastTick,
                                                                 double timeoutSeconds,
                                                                 Platform::CancellationToken cancellation) {
    return Open(state_, std::move(address), lastTick, timeoutSeconds, std::move(cancellation));
}

Platform::Task<bool> RemoteMatchSocket::SendCommandAsync(Records::MatchCommand command) {
    // Holding the lock from the check to the send keeps a Disconnect from taking the client in
    // between and lets commands go out in the order of the calls.
    std::lock_guard lock(state_->mutex);
    if (state_->disposed || !state_->ready || !state_->client) return Platform::FromResult(false);
    auto text = Platform::Json::json{{"Type", "command"}, {"Command", ToJson(command)}}.dump();
    state_->lastSend = Send(state_->client, std::move(text));
    return state_->lastSend;
}

bool RemoteMatchSocket::TryReadFrame(MatchFrame& frame) {
    std::lock_guard lock(state_->mutex);
    if (state_->frames.empty()) return false;
    frame = std::move(state_->frames.front());
    state_->frames.pop_front();
    return true;
}

bool RemoteMatchSocket::HasQueuedFrames() const {
    std::lock_guard lock(state_->mutex);
    return !state_->frames.empty();
}

size_t RemoteMatchSocket::QueuedFrameCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->frames.size();
}

int64_t RemoteMatchSocket::ReceivingChannels() { return receivingChannels.load(); }

bool RemoteMatchSocket::HasRecentBattleFrame() const {
    std::lock_guard lock(state_->mutex);
    // The connection itself is not asked, so this can stay true for up to 6 s after a disconnect.
    return MonotonicSeconds() - state_->lastFrameAt < RecentFrameSeconds;
}

bool RemoteMatchSocket::IsConnected() const {
    std::lock_guard lock(state_->mutex);
    // The client is asked as well as ready, because ready falls only once the receive loop has
    // handled the failure.
    return !state_->disposed && state_->client && state_->ready && state_->client->IsOpen();
}

bool RemoteMatchSocket::CanCatchUpInPlace() const {
    std::lock_guard lock(state_->mutex);
    // Tested first and without looking at the connection: once the terminal frame is queued,
    // nothing more is needed from the server.
    if (!state_->frames.empty() && state_->frames.back().Terminal) return true;
    const bool open = !state_->disposed && state_->client && state_->ready && state_->client->IsOpen();
    // 80 queued frames still pass and 81 do not. The start given back by Open does not count as a
    // frame for hadFrame.
    return open && state_->hadFrame && state_->frames.size() < CatchUpQueueLimit &&
           MonotonicSeconds() - state_->lastFrameAt < CatchUpFrameSeconds;
}

uint64_t RemoteMatchSocket::FramesReceived() const {
    std::lock_guard lock(state_->mutex);
    return state_->framesReceived;
}

int64_t RemoteMatchSocket::LastReceivedTick() const {
    std::lock_guard lock(state_->mutex);
    return state_->lastTick;
}

void RemoteMatchSocket::Disconnect() {
    std::lock_guard lock(state_->mutex);
    // The receive loop sees the new number and stops without touching the state. Frames, the last
    // tick and the held snapshot are kept for a reconnect.
    ++state_->generation;
    state_->ready = false;
    if (state_->client) state_->client->Close();
    state_->client.reset();
}

void RemoteMatchSocket::Dispose() {
    // Disconnect takes the mutex itself, so it must return before the lock below; the mutex cannot
    // be locked twice by one thread. With disposed set, later connects fail and commands return
    // false.
    Disconnect();
    std::lock_guard lock(state_->mutex);
    state_->disposed = true;
    state_->frames.clear();
}

} // namespace Pelloran::Core::Online
