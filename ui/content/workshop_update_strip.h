#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/online/game_content_release.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::UI {

// The strip that shows a running content update over a screen: the updater's status in the interface
// language, a drawn progress bar and the percentage. It shows only while an update runs and changes
// its texts only when the updater's do.
class WorkshopUpdateStrip final : public Platform::Canvas::Component {
public:
    static constexpr std::string_view ObjectName = "WorkshopUpdateStrip";
    // Just below the top bars of the sign-in screen and the lobby.
    static constexpr Platform::Vector2 AnchorMin{0.06f, 0.818f};
    static constexpr Platform::Vector2 AnchorMax{0.94f, 0.882f};

    // Shows the strip on the screen while a content update runs (the one strip of the screen, made on
    // the first call). The updater is the process-wide one unless a test gives its own.
    static WorkshopUpdateStrip& Attach(Platform::Canvas::Node& screen,
                                       std::shared_ptr<Core::Online::WorkshopContentUpdates> updates = nullptr);

    bool Shown() const;
    const std::string& ShownActivity() const { return activity_; }
    int32_t ShownPercent() const { return percent_; }

    void Update(float unscaledDeltaTime) override;

private:
    friend class Platform::Canvas::Node;
    WorkshopUpdateStrip() = default;

    void Refresh();

    std::shared_ptr<Core::Online::WorkshopContentUpdates> updates_;
    Platform::Canvas::Ref<Platform::Canvas::Node> body_;
    Platform::Canvas::Ref<Platform::Canvas::Node> fill_;
    Platform::Canvas::Ref<Platform::Canvas::Text> label_;
    Platform::Canvas::Ref<Platform::Canvas::Text> percentLabel_;
    std::string activity_;
    int32_t percent_ = -1;
};

} // namespace Pelloran::UI
