// The community area's life: what the host's teardown and every new screen end of it.
#include "shell/community/community_controller.h"

#include <utility>

namespace Pelloran::Shell {

CommunityController::~CommunityController() { alive_.reset(); }

void CommunityController::Stop() {
    alive_.reset();
    WatchAlbum(nullptr);
    OnBeginScreen();
    CancelFriendsWarmup();
}

void CommunityController::OnBeginScreen() {
    if (const auto watch = std::exchange(community_.watch, nullptr)) watch->Cancel();
}

} // namespace Pelloran::Shell
