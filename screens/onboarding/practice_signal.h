#pragma once

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Onboarding {

// The lessons' drawn pointer: a ring-and-track from one element to another, or a pulsing corner frame
// with a bobbing chevron around one element. It follows its targets as they move, redrawing at 30 Hz;
// under reduced effects it stands still and only catches up with the targets every 0.32 s.
class PracticeSignal final : public UI::AstrolabeGraphic {
public:
    static constexpr Platform::Color Mint = Platform::Color::FromBytes(112, 255, 231, 255);
    static constexpr float Step = 1.0f / 30.0f;
    static constexpr float ReducedStep = 0.32f;

    // A full-size box "PracticeSignal" on the parent carrying the pointer (no pointer input).
    static PracticeSignal& AddTo(Platform::Canvas::Node& parent);
    // Points at `first`, or from `first` to `second`; restarts the animation. No first hides it.
    void Target(Platform::Canvas::Node* first, Platform::Canvas::Node* second = nullptr, bool chosen = false);

    Platform::Canvas::Node* First() const { return first_.Get(); }
    Platform::Canvas::Node* Second() const { return second_.Get(); }
    bool Chosen() const { return choose_; }
    // The animation time of the last redraw, in seconds.
    float Time() const { return time_; }

    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    PracticeSignal() = default;

    float Now() const;
    // The target's world corners in this rectangle's space; false when it shows nothing to point at.
    bool Bounds(const Platform::Canvas::Node* target, Platform::Rect& bounds);
    // A line over its own wider shadow.
    void Trace(Platform::Vector2 a, Platform::Vector2 b, float width, Platform::Color color);
    void DrawPair(const Platform::Rect& first, const Platform::Rect& second, float s);
    void DrawSingle(const Platform::Rect& rect, const Platform::Rect& target, float s);

    Platform::Canvas::Ref<Platform::Canvas::Node> first_, second_;
    Platform::Vector2 corners_[4]{};
    bool choose_ = false;
    float start_ = 0;
    float next_ = 0;
    float time_ = 0;
};

} // namespace Pelloran::Screens::Onboarding
