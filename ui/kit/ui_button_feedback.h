#pragma once

#include "platform/base/event.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// Press feedback: a rectangle scales down while pressed and back on release.
class UiButtonFeedback final : public Platform::Canvas::Component,
                               public Platform::Canvas::IPointerDownHandler,
                               public Platform::Canvas::IPointerUpHandler,
                               public Platform::Canvas::IPointerExitHandler {
public:
    // The object's feedback, added when missing; by default the object itself scales.
    static UiButtonFeedback& Attach(Platform::Canvas::Node& owner);

    // Makes that rectangle the one that scales (the feedback's own object for none), restoring the
    // previous one's scale.
    void Configure(Platform::Canvas::Node* visualRect = nullptr);
    Platform::Canvas::Node& Visual() const;

    // Moves the button's click listeners behind the release animation; done once per button.
    void DelayNavigationUntilRelease();
    bool DelaysNavigation() const { return delaying_; }

    bool Pressed() const { return pressed_; }
    // The visual's scale now, 1 at rest.
    float CurrentScale() const { return scale_; }

    void OnPointerDown(Platform::Canvas::PointerEventData& e) override;
    void OnPointerUp(Platform::Canvas::PointerEventData& e) override;
    void OnPointerExit(Platform::Canvas::PointerEventData& e) override;
    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Release();
    void ApplyScale(float scale);
    void RunDelayedClick();

    Platform::Canvas::Ref<Platform::Canvas::Node> visual_;
    Platform::Canvas::Vector3 restScale_{1, 1, 1};
    float scale_ = 1.0f;
    float from_ = 1.0f, to_ = 1.0f, elapsed_ = 0.0f, duration_ = 0.0f;
    bool pressed_ = false;
    bool delaying_ = false;
    bool clickPending_ = false;
    Platform::Event<> delayedClick_;
};

} // namespace Pelloran::UI
