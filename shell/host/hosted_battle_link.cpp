/*
 * Answers the recovery's questions about the running battle by looking up the road's authority and
 * the online stack's match channel anew on each call, so no pointer into a match or a session is
 * kept here. Where the authority or the channel is absent, each query falls back to a fixed answer
 * and the commands do nothing. Only the test for recent frames carries state from one call to the
 * next.
 */
#include "shell/host/hosted_battle_link.h"

#include "core/online/hosted/server_ordered_battle_authority.h"
#include "core/online/session/remote_match_socket.h"
#include "shell/host/host_parts.h"

namespace Pelloran::Shell {

namespace {

Core::Online::ServerOrderedBattleAuthority* AuthorityOf(IHostParts& app) {
    return dynamic_cast<Core::Online::ServerOrderedBattleAuthority*>(app.Road().Authority());
}

const Core::Online::RemoteMatchSocket* ChannelOf(IHostParts& app) {
    OnlineStack* online = app.Online();
    return online ? &online->MatchSocket() : nullptr;
}

} // namespace

bool RoadHostedBattleLink::Hosted() const { return AuthorityOf(app_) != nullptr; }

bool RoadHostedBattleLink::CanShowResult() const {
    const auto* authority = AuthorityOf(app_);
    // With no server-ordered authority nothing holds a result back, so the answer is true, while
    // Restoring and InputHeld answer false.
    return !authority || authority->CanShowResult();
}

bool RoadHostedBattleLink::Restoring() const {
    const auto* authority = AuthorityOf(app_);
    return authority && authority->Restoring();
}

bool RoadHostedBattleLink::InputHeld() const {
    const auto* authority = AuthorityOf(app_);
    return authority && authority->InputHeld();
}

void RoadHostedBattleLink::SetInputHeld(bool held) {
    if (auto* authority = AuthorityOf(app_)) authority->SetInputHeld(held);
}

void RoadHostedBattleLink::Catch() {
    if (auto* authority = AuthorityOf(app_)) authority->Tick(0);
}

bool RoadHostedBattleLink::HasChannel() const { return ChannelOf(app_) != nullptr; }

bool RoadHostedBattleLink::ChannelConnected() const {
    const auto* channel = ChannelOf(app_);
    return channel && channel->IsConnected();
}

bool RoadHostedBattleLink::HasQueuedFrames() const {
    const auto* channel = ChannelOf(app_);
    return channel && channel->HasQueuedFrames();
}

bool RoadHostedBattleLink::CanCatchUpInPlace() const {
    const auto* channel = ChannelOf(app_);
    return channel && channel->CanCatchUpInPlace();
}

bool RoadHostedBattleLink::HasRecentBattleFrame() const {
    const auto* channel = ChannelOf(app_);
    if (!channel) return false;
    const uint64_t frames = channel->FramesReceived();
    const double now = MonotonicSeconds();
    // A new count is stamped with the time of this call, not of the frame's arrival. If the change
    // is seen at 100 s, the answer stays true until just before 106 s.
    if (frames != framesHeard_) {
        framesHeard_ = frames;
        heardAt_ = now;
        heardOnce_ = true;
    }
    return heardOnce_ && now - heardAt_ < SilenceSeconds;
}

double RoadHostedBattleLink::MonotonicSeconds() const { return app_.UnscaledTimeNow(); }

} // namespace Pelloran::Shell
