#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/missions/game_event.h"
#include "platform/base/event.h"

namespace Pelloran::Core::Missions {

// The in-process bus from battles and hero actions to missions and passes. Subscribers are called
// in subscription order; one that throws is logged and the others still receive the event.
class GameEventHub {
public:
    using Handler = std::function<void(const GameEvent&)>;

    GameEventHub();
    GameEventHub(const GameEventHub&) = delete;
    GameEventHub& operator=(const GameEventHub&) = delete;

    // Unsubscribes when the subscription is destroyed or reset; safe after the hub is gone.
    [[nodiscard]] Platform::Subscription Subscribe(Handler handler);
    void Publish(const GameEvent& event) const;

    size_t SubscriberCount() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace Pelloran::Core::Missions
