#pragma once

#include "platform/base/color.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Onboarding {

// The lessons' drawn pointer: a ring-and-track from one element to another, or a pulsing corner frame
// with a bobbing chevron around one element.
class PracticeSignal final : public UI::AstrolabeGraphic {
public:
    static constexpr Platform::Color Mint = Platform::Color::FromBytes(112, 255, 231, 255);

    // A full-size box "PracticeSignal" on the parent carrying the pointer (no pointer input).
    static PracticeSignal& AddTo(Platform::Ui::Node& parent);
    // Points at `first`, or from `first` to `second`; restarts the animation. No first hides it.
    void Target(Platform::Ui::Node* first, Platform::Ui::Node* second = nullptr, bool chosen = false);

    Platform::Ui::Node* First() const { return first_.Get(); }
    Platform::Ui::Node* Second() const { return second_.Get(); }
    bool Chosen() const { return choose_; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    Platform::Ui::Ref<Platform::Ui::Node> first_, second_;
    bool choose_ = false;
};

} // namespace Pelloran::Screens::Onboarding
