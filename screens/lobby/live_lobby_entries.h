#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/online/lobby_directory.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "screens/lobby/lobby_home_view.h"

namespace Pelloran::Screens::Lobby {

// The home page's strip of up to four quick entries from the lobby directory of the content release
// (the built-in one without a release), paged by arrows; kept current as entries start and end or a
// new release arrives, and dispatching taps to the page's callbacks.
class LiveLobbyEntries final : public Platform::Canvas::Component {
public:
    using Clock = std::function<int64_t()>;
    // Unix seconds now; tests set their own clock (none restores the system's).
    static void UseClock(Clock clock);
    static int64_t Now();

    static std::shared_ptr<const Core::Online::LobbyDirectory> Current();

    void Bind(Platform::Canvas::Node& host, const LobbyHomeContext& value);
    void Refresh();
    // The callback of a route key, or none.
    const std::function<void()>* Route(std::string_view key) const;
    bool CanOpen(const Core::Online::LobbyEntry& entry) const;
    void Open(const Core::Online::LobbyEntry& entry);
    void CloseDetail();
    void Turn(int32_t delta);

    int32_t Page() const { return page_; }
    int64_t NextBoundary() const { return nextBoundary_; }
    Platform::Canvas::Node* Detail() const { return detail_.Get(); }
    const Core::Online::LobbyDirectory* Shown() const { return shown_.get(); }

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    void Update(float unscaledDeltaTime) override;
    void OnDisable() override { CloseDetail(); }

private:
    Platform::Canvas::Ref<Platform::Canvas::Node> root_;
    Platform::Canvas::Ref<Platform::Canvas::Node> detail_;
    LobbyHomeContext context_;
    std::shared_ptr<const Core::Online::LobbyDirectory> shown_;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> controls_;
    int32_t page_ = 0;
    int32_t last_ = 0;
    int64_t nextBoundary_ = 0;
};

} // namespace Pelloran::Screens::Lobby
