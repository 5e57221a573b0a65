#pragma once

#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// A board whose ball effects are stepped once a frame (the PvP board view).
class IDuelOrbBoard {
public:
    virtual ~IDuelOrbBoard() = default;
    // `now` is the unscaled time since start-up.
    virtual void TickEffects(float now) = 0;
};

// Steps a board's ball effects after every regular per-frame update, so they see the frame's final state.
class DuelOrbMotion final : public Platform::Canvas::Component {
public:
    // Set by the board when it adds the motion to its root; the board outlives its root's components.
    IDuelOrbBoard* Board = nullptr;

    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(false, true); }

private:
    friend class Platform::Canvas::Node;
    DuelOrbMotion() = default;
};

} // namespace Pelloran::Screens::Battle
