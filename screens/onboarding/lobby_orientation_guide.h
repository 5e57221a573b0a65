#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Onboarding {

// The lobby tour ("大廳導覽"): nine places of the lobby, each dimmed around, outlined and explained.
// Places are found by their rectangles' names when the tour opens; missing or hidden ones are skipped.
class LobbyOrientationGuide final : public Platform::Canvas::Component {
public:
    struct Place {
        std::string_view Target;
        std::string_view Title;
        std::string_view Detail;
    };
    static constexpr int32_t StepCount = 9;
    static constexpr int32_t MinimumOrder = 225;
    static const std::array<Place, StepCount>& Steps();

    // The tour's layer over the canvas for the lobby screen; the shell removes it.
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& canvas, Platform::Canvas::Node& screen,
                                         std::function<void()> finish, std::function<void()> missions);

    // The next present place ("下一步"/"完成"); past the last one the tour is finished.
    void Next();
    // Outlines the place, dims the rest and puts the card beside it.
    void Layout();

    int32_t Index() const { return index_; }
    bool Finished() const { return finished_; }
    Platform::Canvas::Node* Target() const { return target_.Get(); }
    // The place each step resolved to when the tour opened (null when missing).
    Platform::Canvas::Node* Resolved(int32_t step) const { return targets_[static_cast<size_t>(step)].Get(); }
    Platform::Canvas::Node* Card() const { return card_.Get(); }
    Platform::Canvas::Node* Frame() const { return frame_.Get(); }
    Platform::Canvas::Node* Shade(int32_t i) const { return shades_[static_cast<size_t>(i)].Get(); }
    Platform::Canvas::Text* Heading() const { return heading_.Get(); }
    Platform::Canvas::Text* Detail() const { return detail_.Get(); }
    Platform::Canvas::Text* Progress() const { return progress_.Get(); }
    Platform::Canvas::Text* NextLabel() const { return nextLabel_.Get(); }

    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override;

private:
    void Finish();

    Platform::Canvas::Ref<Platform::Canvas::Node> root_, target_, card_, frame_;
    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 4> shades_{};
    std::array<Platform::Vector2, 4> corners_{};
    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, StepCount> targets_{};
    Platform::Canvas::Ref<Platform::Canvas::Text> heading_, detail_, progress_, nextLabel_;
    std::function<void()> finish_, missions_;
    int32_t index_ = -1;
    bool finished_ = false;
};

} // namespace Pelloran::Screens::Onboarding
