#pragma once

#include <cstdint>
#include <functional>

#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

enum class UiTransitionKind : int32_t {
    Page = 0,
    Modal = 1,
    Panel = 2,
    CenterExpand = 3,
};

// Enter and exit motion of screens, sheets and modals, on unscaled time. Under reduced effects an
// enter shows its end at once and an exit closes at once.
class UiTransition final : public Platform::Canvas::Component {
public:
    // While set, page enters are skipped.
    static inline bool InstantLobbyPages = false;

    // Plays the kind's enter on the root; content (the root when none) is what moves and scales.
    static UiTransition& Enter(Platform::Canvas::Node& root, Platform::Canvas::Node* content, UiTransitionKind kind);
    // Plays the exit once, then destroys the root and runs completed; at once when the root is gone.
    // A second call while it closes does nothing, and its completed never runs.
    static void ExitAndDestroy(Platform::Canvas::Ref<Platform::Canvas::Node> root, std::function<void()> completed);

    // Jumps a running enter to its end.
    void CompleteImmediately();

    bool Closing() const { return closing; }
    bool Entering() const { return entering_; }
    UiTransitionKind Kind() const { return kind_; }

    void Update(float unscaledDeltaTime) override;

    // True while the exit runs.
    bool closing = false;

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    void Begin(Platform::Canvas::Node* content, UiTransitionKind kind);
    void Apply(float t);
    void FinishExit();

    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> group_;
    Platform::Canvas::Ref<Platform::Canvas::Node> content_;
    Platform::Vector2 restPosition_;
    Platform::Canvas::Vector3 restScale_{1, 1, 1};
    UiTransitionKind kind_ = UiTransitionKind::Page;
    bool entering_ = false;
    float elapsed_ = 0, duration_ = 0;
    std::function<void()> completed_;
};

} // namespace Pelloran::UI
