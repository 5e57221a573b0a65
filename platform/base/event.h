#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Pelloran::Platform {

// Unsubscribes when destroyed (or on Reset). Movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (cancel_) std::exchange(cancel_, nullptr)();
    }
    // Keeps the handler for the event's whole life.
    void Release() { cancel_ = nullptr; }

private:
    std::function<void()> cancel_;
};

// Synchronous multicast event, raised in subscription order.
// A handler removed during a raise is not called afterwards in that raise; a handler added during a
// raise is first called by the next raise. Raising allocates nothing, so hot paths may raise freely.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint64_t id = ++state_->nextId;
        state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        ++state_->live;
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    // Exchanges the handlers of two events; subscriptions follow their handlers.
    void Swap(Event& other) noexcept { state_.swap(other.state_); }

    bool HasSubscribers() const { return state_->live != 0; }
    size_t SubscriberCount() const { return state_->live; }

    void Raise(Args... args) const {
        State& s = *state_;
        if (s.live == 0) return;
        // Handlers may unsubscribe (the entry is only marked) or subscribe (appended past `count`)
        // while we iterate; the list is compacted when the outermost raise ends.
        auto keepAlive = state_;
        const size_t count = s.handlers.size();
        ++s.raising;
        try {
            for (size_t i = 0; i < count; ++i) {
                if (s.handlers[i].id == 0) continue;
                // Held here: a subscription made by the handler may move the list's entries.
                const std::shared_ptr<Handler> handler = s.handlers[i].handler;
                (*handler)(args...);
            }
        } catch (...) {
            s.EndRaise();
            throw;
        }
        s.EndRaise();
    }

    void Clear() {
        State& s = *state_;
        for (auto& e : s.handlers) e.id = 0;
        s.live = 0;
        if (s.raising == 0) s.handlers.clear();
    }

private:
    struct Entry {
        uint64_t id; // 0 once removed
        std::shared_ptr<Handler> handler;
    };
    struct State {
        uint64_t nextId = 0;
        size_t live = 0;
        int raising = 0;
        std::vector<Entry> handlers;

        void Remove(uint64_t id) {
            for (auto& e : handlers) {
                if (e.id == id) {
                    e.id = 0;
                    --live;
                    break;
                }
            }
            if (raising == 0) Compact();
        }
        void EndRaise() {
            if (--raising == 0) Compact();
        }
        void Compact() {
            handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [](const Entry& e) { return e.id == 0; }),
                           handlers.end());
        }
    };
    std::shared_ptr<State> state_;
};

} // namespace Pelloran::Platform
