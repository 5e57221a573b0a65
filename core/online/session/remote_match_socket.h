#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/online/session/online_match_records.h"
#include "core/records/match_command.h"
#include "core/records/match_snapshot.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Core::Online {

// One server frame of the match channel.
struct MatchFrame {
    int64_t Tick = 0;
    Records::MatchSnapshot Snapshot;
    // Sequences of this player's commands the server dropped.
    std::vector<int64_t> Refused;
    bool Terminal = false;
    std::string WinnerPlayerId;
    // Outside versus a frame carries no snapshot: the commands the server's session took on this
    // tick, in order, and the state check after it.
    std::vector<Records::MatchCommand> Commands;
    std::string Check;
    // A start taken as a frame: every command up to Tick, for an end that must replay to it.
    std::vector<LoggedMatchCommand> Replay;
    bool FromStart = false;
};

// A "frame" message of the channel.
void FromJson(const Platform::Json::json& j, MatchFrame& value);
Platform::Json::json ToJson(const MatchFrame& value);

struct MatchChannelOpen {
    bool Success = false;
    std::string ErrorCode;
    std::string Message;
    // The server's start; none on a reconnect it answers with frames only.
    std::optional<OnlineMatchSnapshot> Start;
};

// Where and as whom a match channel connects.
struct MatchChannelAddress {
    std::string WebSocketBase;
    std::string MatchId;
    std::string AccessToken;
    std::string MatchToken;
};

// What the server-ordered authority needs of a match channel, on the main thread.
class IMatchChannel {
public:
    virtual ~IMatchChannel() = default;
    virtual bool IsConnected() const = 0;
    virtual bool HasQueuedFrames() const = 0;
    virtual size_t QueuedFrameCount() const = 0;
    // The oldest queued frame; false when none waits.
    virtual bool TryReadFrame(MatchFrame& frame) = 0;
    // False when not connected or the send failed.
    virtual Platform::Task<bool> SendCommandAsync(Records::MatchCommand command) = 0;
};

// The WebSocket match channel. A receive loop reads the server's messages as they arrive and queues
// the frames; the main thread takes them with TryReadFrame. Commands go out one at a time.
class RemoteMatchSocket final : public IMatchChannel {
public:
    RemoteMatchSocket();
    ~RemoteMatchSocket() override;
    RemoteMatchSocket(const RemoteMatchSocket&) = delete;
    RemoteMatchSocket& operator=(const RemoteMatchSocket&) = delete;

    static double MonotonicSeconds();

    // Replaces any earlier connection, opens the channel, sends "ready" with the last server tick the
    // caller applied (0 on the first connect) and waits for "start" or, on a catch-up, the first frame.
    // Failures: "socket-failed", "revision-mismatch", "cancelled"; after Dispose "disposed".
    Platform::Task<MatchChannelOpen> ConnectAsync(MatchChannelAddress address, int64_t lastTick,
                                                  double timeoutSeconds = 10.0,
                                                  Platform::CancellationToken cancellation = {});
    // Sends a "command"; false when not connected or the send failed.
    Platform::Task<bool> SendCommandAsync(Records::MatchCommand command) override;
    bool TryReadFrame(MatchFrame& frame) override;

    bool HasQueuedFrames() const override;
    size_t QueuedFrameCount() const override;
    // The last frame arrived less than 6 s ago.
    bool HasRecentBattleFrame() const;
    // The channels of every socket of the process still receiving, so a test can wait for a closed
    // one's loop to end rather than for a while.
    static int64_t ReceivingChannels();
    // Not disposed, connected, ready and open.
    bool IsConnected() const override;
    // The queued frames end in the terminal frame; or the channel is connected, has had a frame,
    // holds fewer than 81 and the last arrived less than 1 s ago.
    bool CanCatchUpInPlace() const;
    // The tick of the newest frame received, or of the start.
    int64_t LastReceivedTick() const;
    // How many frames this socket has received, over all its connections.
    uint64_t FramesReceived() const;

    void Disconnect();
    void Dispose();

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Pelloran::Core::Online
