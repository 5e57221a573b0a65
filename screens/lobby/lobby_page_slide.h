#pragma once

#include "platform/base/vector2.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Lobby {

// A control on a page that drags pieces of the team about; a page that is hidden drops the drag.
class LobbyPageDragOwner : public Platform::Canvas::Component {
public:
    // Cancels a drag in progress and clears a tap-to-replace selection.
    virtual void CancelForHiddenPage() = 0;
};

// Slides a lobby page root sideways on real time when the host changes pages or a swipe settles.
// It stays on the root after a slide and serves the next one.
class LobbyPageSlideTransition final : public Platform::Canvas::Component {
public:
    static constexpr double Duration = 0.2;

    // Gives the root its own canvas layer and hit-tester, so it can be hidden while staying active.
    static void PrepareSurface(Platform::Canvas::Node* page);
    static void ShowPage(Platform::Canvas::Node* page, bool interactive);
    // Hides the root without losing its state.
    static void HidePage(Platform::Canvas::Node* page);
    // A leaving page that is destroyed at the end is made inert at once.
    static void Play(Platform::Canvas::Node* page, float fromX, float toX, bool destroyWhenComplete);
    // Slides the root out inert and hides it at the end instead of destroying it.
    static void Park(Platform::Canvas::Node* page, float destination);
    // Cubic ease-out of the slide's progress.
    static float Ease(float t);

    // Puts a running slide at its end and stops, without hiding or destroying the root.
    void CompleteImmediately();
    bool Running() const { return Enabled(); }
    Platform::Vector2 To() const { return to_; }
    bool Parks() const { return parkAtEnd_; }

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    void Update(float unscaledDeltaTime) override;
    void OnDisable() override;

private:
    double Now() const;

    Platform::Vector2 from_{};
    Platform::Vector2 to_{};
    double elapsed_ = 0;
    double startedAt_ = 0;
    bool destroyAtEnd_ = false;
    bool parkAtEnd_ = false;
};

} // namespace Pelloran::Screens::Lobby
