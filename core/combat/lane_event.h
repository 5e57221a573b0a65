#pragma once

#include <utility>

#include "platform/base/event.h"

namespace Pelloran::Core::Combat {

// An event anyone may listen to and only its owner raises, so a listener cannot raise, clear or swap
// the lane's own events. Handlers are called synchronously in subscription order.
template <class Owner, class... Args>
class LaneEvent {
public:
    using Handler = typename Platform::Event<Args...>::Handler;

    LaneEvent() = default;
    LaneEvent(const LaneEvent&) = delete;
    LaneEvent& operator=(const LaneEvent&) = delete;

    [[nodiscard]] Platform::Subscription Subscribe(Handler handler) { return event_.Subscribe(std::move(handler)); }
    bool HasSubscribers() const { return event_.HasSubscribers(); }

private:
    friend Owner;
    void Raise(Args... args) const { event_.Raise(args...); }

    Platform::Event<Args...> event_;
};

} // namespace Pelloran::Core::Combat
