#include "screens/online/match_connection_overlay_view.h"

namespace Pelloran::Screens::Online {

void MatchConnectionOverlayHandle::SetStage(Core::Online::OnlineConnectionStage, std::optional<std::string>) {}
void MatchConnectionOverlayHandle::SetDismissMode(std::function<void()>) {}
void MatchConnectionOverlayHandle::Close() {}

std::shared_ptr<MatchConnectionOverlayHandle>
MatchConnectionOverlayView::Build(Platform::Ui::Node&, Core::Online::OnlineConnectionStage, std::function<void()>, int,
                                  bool, SnapshotSource, bool, std::string, int) {
    return std::make_shared<MatchConnectionOverlayHandle>();
}

} // namespace Pelloran::Screens::Online
