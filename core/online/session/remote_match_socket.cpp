#include "core/online/session/remote_match_socket.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <limits>
#include <mutex>

#include "core/online/remote_backend_gateway.h"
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

struct RemoteMatchSocket::State {
    mutable std::mutex mutex;
    std::shared_ptr<Platform::WebSocketClient> client;
    // Moves on with every connect and disconnect: a loop of an earlier connection queues nothing.
    uint64_t generation = 0;
    bool ready = false;
    bool disposed = false;
    std::deque<MatchFrame> frames;
    bool hadFrame = false;
    double lastFrameAt = -std::numeric_limits<double>::infinity();
    int64_t lastTick = 0;
    uint64_t framesReceived = 0;
    Platform::Task<bool> lastSend;

    // Under the lock.
    void Queue(MatchFrame frame) {
        lastTick = frame.Tick;
        ++framesReceived;
        hadFrame = true;
        lastFrameAt = MonotonicSeconds();
        frames.push_back(std::move(frame));
    }
    bool Current(uint64_t of) const { return !disposed && generation == of; }
};

namespace {

// A start or a frame; none for anything else.
struct Message {
    std::optional<OnlineMatchSnapshot> start;
    std::optional<MatchFrame> frame;
};

Message Parse(const std::string& text) {
    Message message;
    const auto json = Platform::Json::json::parse(text, nullptr, false);
    if (!json.is_object()) return message;
    const auto type = json.find("Type");
    if (type == json.end() || !type->is_string()) return message;
    if (*type == "start") {
        const auto match = json.find("Match");
        if (match == json.end() || !match->is_object()) return message;
        OnlineMatchSnapshot start;
        FromJson(*match, start);
        message.start = std::move(start);
    } else if (*type == "frame") {
        MatchFrame frame;
        FromJson(json, frame);
        if (frame.Tick > 0) message.frame = std::move(frame);
    }
    return message;
}

MatchFrame FrameOfStart(const OnlineMatchSnapshot& start) {
    MatchFrame frame;
    frame.Tick = start.ServerTick;
    if (start.State) frame.Snapshot = *start.State;
    frame.Replay = start.Commands;
    frame.Check = start.Check;
    frame.FromStart = true;
    return frame;
}

std::atomic<int64_t> receivingChannels{0};

struct Receiving {
    Receiving() { ++receivingChannels; }
    ~Receiving() { --receivingChannels; }
    Receiving(const Receiving&) = delete;
    Receiving& operator=(const Receiving&) = delete;
};

Platform::Task<> ReceiveLoop(std::shared_ptr<RemoteMatchSocket::State> state,
                             std::shared_ptr<Platform::WebSocketClient> client, uint64_t generation) {
    const Receiving counted;
    while (true) {
        const auto received = co_await client->ReceiveAsync();
        std::lock_guard lock(state->mutex);
        if (!state->Current(generation)) co_return;
        if (!received.Ok()) {
            state->ready = false;
            co_return;
        }
        auto message = Parse(received.Text);
        if (message.frame) state->Queue(std::move(*message.frame));
        // A start again: the server could not catch this client up frame by frame.
        else if (message.start)
            state->Queue(FrameOfStart(*message.start));
    }
}

Platform::Task<bool> SendAfter(Platform::Task<bool> previous, std::shared_ptr<Platform::WebSocketClient> client,
                               std::string text) {
    if (previous.IsValid()) {
        try {
            co_await previous;
        } catch (...) {}
    }
    if (!client->IsOpen()) co_return false;
    const auto sent = co_await client->SendTextAsync(std::move(text));
    co_return sent.Ok();
}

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
        co_return Failed(revision ? "revision-mismatch" : "socket-failed", opened.Message);
    }
    std::string ready = Platform::Json::json{{"Type", "ready"}, {"LastTick", lastTick}}.dump();
    const auto readySent = co_await client->SendTextAsync(std::move(ready));
    if (!readySent.Ok()) co_return Failed("socket-failed", "The ready message did not go out.");

    Platform::CancellationSource wait;
    wait.CancelAfter(timeoutSeconds);
    const auto linked = cancellation.Register([wait]() mutable { wait.Cancel(); });
    const auto first = co_await client->ReceiveAsync(wait.Token());
    if (cancellation.IsCancellationRequested()) co_return Failed("cancelled", "The connection was cancelled.");
    if (!first.Ok()) co_return Failed("socket-failed", first.Error.Message);
    auto message = Parse(first.Text);
    if (!message.start && !message.frame)
        co_return Failed("socket-failed", "The server answered ready with neither a start nor a frame.");

    MatchChannelOpen open;
    {
        std::lock_guard lock(state->mutex);
        if (!state->Current(generation)) co_return Failed("cancelled", "A newer connection came first.");
        if (message.start) {
            state->lastTick = message.start->ServerTick;
            open.Start = std::move(message.start);
        } else {
            state->Queue(std::move(*message.frame));
        }
        state->ready = true;
    }
    ReceiveLoop(state, client, generation);
    open.Success = true;
    co_return open;
}

} // namespace

RemoteMatchSocket::RemoteMatchSocket() : state_(std::make_shared<State>()) {}

RemoteMatchSocket::~RemoteMatchSocket() { Dispose(); }

double RemoteMatchSocket::MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Platform::Task<MatchChannelOpen> RemoteMatchSocket::ConnectAsync(MatchChannelAddress address, int64_t lastTick,
                                                                 double timeoutSeconds,
                                                                 Platform::CancellationToken cancellation) {
    return Open(state_, std::move(address), lastTick, timeoutSeconds, std::move(cancellation));
}

Platform::Task<bool> RemoteMatchSocket::SendCommandAsync(Match::MatchCommand command) {
    std::lock_guard lock(state_->mutex);
    if (state_->disposed || !state_->ready || !state_->client) return Platform::FromResult(false);
    auto text = Platform::Json::json{{"Type", "command"}, {"Command", ToJson(command)}}.dump();
    state_->lastSend = SendAfter(state_->lastSend, state_->client, std::move(text));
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
    return MonotonicSeconds() - state_->lastFrameAt < RecentFrameSeconds;
}

bool RemoteMatchSocket::IsConnected() const {
    std::lock_guard lock(state_->mutex);
    return !state_->disposed && state_->client && state_->ready && state_->client->IsOpen();
}

bool RemoteMatchSocket::CanCatchUpInPlace() const {
    std::lock_guard lock(state_->mutex);
    if (!state_->frames.empty() && state_->frames.back().Terminal) return true;
    const bool open = !state_->disposed && state_->client && state_->ready && state_->client->IsOpen();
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
    ++state_->generation;
    state_->ready = false;
    if (state_->client) state_->client->Close();
    state_->client.reset();
}

void RemoteMatchSocket::Dispose() {
    Disconnect();
    std::lock_guard lock(state_->mutex);
    state_->disposed = true;
    state_->frames.clear();
}

} // namespace Pelloran::Core::Online
