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
class LobbyOrientationGuide final : public Platform::Ui::Component {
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
    static Platform::Ui::Node& Build(Platform::Ui::Node& canvas, Platform::Ui::Node& screen,
                                     std::function<void()> finish, std::function<void()> missions);

    // The next present place ("下一步"/"完成"); past the last one the tour is finished.
    void Next();
    // Outlines the place, dims the rest and puts the card beside it.
    void Layout();

    int32_t Index() const { return index_; }
    bool Finished() const { return finished_; }
    Platform::Ui::Node* Target() const { return target_.Get(); }
    // The place each step resolved to when the tour opened (null when missing).
    Platform::Ui::Node* Resolved(int32_t step) const { return targets_[static_cast<size_t>(step)].Get(); }
    Platform::Ui::Node* Card() const { return card_.Get(); }
    Platform::Ui::Node* Frame() const { return frame_.Get(); }
    Platform::Ui::Node* Shade(int32_t i) const { return shades_[static_cast<size_t>(i)].Get(); }
    Platform::Ui::Text* Heading() const { return heading_.Get(); }
    Platform::Ui::Text* Detail() const { return detail_.Get(); }
    Platform::Ui::Text* Progress() const { return progress_.Get(); }
    Platform::Ui::Text* NextLabel() const { return nextLabel_.Get(); }

    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override;

private:
    void Finish();

    Platform::Ui::Ref<Platform::Ui::Node> root_, target_, card_, frame_;
    std::array<Platform::Ui::Ref<Platform::Ui::Node>, 4> shades_{};
    std::array<Platform::Vector2, 4> corners_{};
    std::array<Platform::Ui::Ref<Platform::Ui::Node>, StepCount> targets_{};
    Platform::Ui::Ref<Platform::Ui::Text> heading_, detail_, progress_, nextLabel_;
    std::function<void()> finish_, missions_;
    int32_t index_ = -1;
    bool finished_ = false;
};

} // namespace Pelloran::Screens::Onboarding
