#pragma once

#include <cstdint>

namespace Pelloran::Shell {

class IHostParts;

// The running hosted battle as the recovery sees it: the server-ordered authority of the road's match
// and the session's match channel. The host answers it from its road and online stack; tests fake it.
class IHostedBattleLink {
public:
    virtual ~IHostedBattleLink() = default;
    // The road's authority is the server-ordered one.
    virtual bool Hosted() const = 0;
    virtual bool CanShowResult() const = 0;
    virtual bool Restoring() const = 0;
    virtual bool InputHeld() const = 0;
    virtual void SetInputHeld(bool held) = 0;
    // Applies what the channel has queued; the server keeps the match's time.
    virtual void Catch() = 0;

    virtual bool HasChannel() const = 0;
    virtual bool ChannelConnected() const = 0;
    virtual bool HasQueuedFrames() const = 0;
    virtual bool CanCatchUpInPlace() const = 0;
    // A frame was heard in the last 6 s of the clock below.
    virtual bool HasRecentBattleFrame() const = 0;
    // The clock the frame stream and the foreground grace are judged on: the game's own frames, so
    // that time the device spent elsewhere than the game (a long frame, a loaded machine) is not
    // taken for the server's silence. On a device it runs with real time.
    virtual double MonotonicSeconds() const = 0;
};

// The host's own answer: the road's authority, when it is the server-ordered one, and the online
// stack's match channel.
class RoadHostedBattleLink final : public IHostedBattleLink {
public:
    explicit RoadHostedBattleLink(IHostParts& app) : app_(app) {}

    bool Hosted() const override;
    bool CanShowResult() const override;
    bool Restoring() const override;
    bool InputHeld() const override;
    void SetInputHeld(bool held) override;
    void Catch() override;

    bool HasChannel() const override;
    bool ChannelConnected() const override;
    bool HasQueuedFrames() const override;
    bool CanCatchUpInPlace() const override;
    bool HasRecentBattleFrame() const override;
    double MonotonicSeconds() const override;

    static constexpr double SilenceSeconds = 6;

private:
    IHostParts& app_;
    // The socket's frame count when it last changed, and when that was on the clock above.
    mutable uint64_t framesHeard_ = 0;
    mutable double heardAt_ = 0;
    mutable bool heardOnce_ = false;
};

} // namespace Pelloran::Shell
