/*
 * Delivers each event to its subscribers in the order they subscribed, and goes on when a handler
 * throws. The hub and its subscriptions work on one State that has no lock. Handlers may
 * subscribe, unsubscribe or publish during a delivery, because removed entries are only marked
 * then and erased once Publishing is back at 0.
 */
#include "core/missions/game_event_hub.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/log.h"

namespace Pelloran::Core::Missions {

struct GameEventHub::State {
    struct Entry {
        uint64_t Id = 0; // 0 once unsubscribed
        std::shared_ptr<Handler> Callback;
    };
    uint64_t NextId = 0;
    int Publishing = 0;
    std::vector<Entry> Entries;

    void Remove(uint64_t id) {
        for (auto& entry : Entries)
            if (entry.Id == id) entry.Id = 0;
        // Erasing during a delivery would shift entries under the index of the loop in Publish.
        if (Publishing == 0) Compact();
    }
    void Compact() {
        Entries.erase(std::remove_if(Entries.begin(), Entries.end(), [](const Entry& e) { return e.Id == 0; }),
                      Entries.end());
    }
};

GameEventHub::GameEventHub() : state_(std::make_shared<State>()) {}

Platform::Subscription GameEventHub::Subscribe(Handler handler) {
    if (!handler) throw Platform::ArgumentNullError("handler");
    const uint64_t id = ++state_->NextId;
    state_->Entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
    // The weak pointer lets a subscription outlive the hub: its removal then does nothing.
    std::weak_ptr<State> weak = state_;
    return Platform::Subscription([weak, id] {
        if (auto state = weak.lock()) state->Remove(id);
    });
}

void GameEventHub::Publish(const GameEvent& event) const {
    // This copy keeps the State alive even if a handler destroys the hub.
    auto state = state_;
    // Subscribers added while publishing first hear the next event; removed ones hear no more.
    const size_t count = state->Entries.size();
    ++state->Publishing;
    for (size_t i = 0; i < count; ++i) {
        if (state->Entries[i].Id == 0) continue;
        // Holds the handler without a reference into Entries, which a subscribing handler may
        // reallocate.
        const std::shared_ptr<Handler> callback = state->Entries[i].Callback;
        try {
            (*callback)(event);
        } catch (const std::exception& error) {
            Platform::Log::Error("A game event subscriber failed; the other subscribers still receive the event.");
            Platform::Log::Exception(error);
        } catch (...) {
            Platform::Log::Error("A game event subscriber failed with an unknown error; the other subscribers still "
                                 "receive the event.");
        }
    }
    // With nested publishes only the outermost one compacts.
    if (--state->Publishing == 0) state->Compact();
}

size_t GameEventHub::SubscriberCount() const {
    return static_cast<size_t>(
        std::count_if(state_->Entries.begin(), state_->Entries.end(), [](const State::Entry& e) { return e.Id != 0; }));
}

} // namespace Pelloran::Core::Missions
