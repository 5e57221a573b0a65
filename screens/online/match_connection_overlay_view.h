#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/online/session/online_session_records.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Online {

// The open connection modal: the connection flow sets its stages, turns its cancel button into a
// back button after a failure, and closes it. It owns no connection state.
class MatchConnectionOverlayHandle {
public:
    Platform::Ui::Node* Root() const { return root_.Get(); }
    // No detail shows the stage's own.
    void SetStage(Core::Online::OnlineConnectionStage stage, std::optional<std::string> detail = std::nullopt);
    void SetDismissMode(std::function<void()> dismiss);
    void Close();

private:
    friend class MatchConnectionOverlayView;
    Platform::Ui::Ref<Platform::Ui::Node> root_;
};

class MatchConnectionOverlayView {
public:
    using SnapshotSource = std::function<std::optional<Core::Online::OnlineSessionSnapshot>()>;

    static std::shared_ptr<MatchConnectionOverlayHandle> Build(Platform::Ui::Node& parent,
                                                               Core::Online::OnlineConnectionStage initialStage,
                                                               std::function<void()> cancel, int playerTrophies,
                                                               bool ranked, SnapshotSource snapshotSource,
                                                               bool targeted, std::string contest, int reunionSeconds);
};

} // namespace Pelloran::Screens::Online
