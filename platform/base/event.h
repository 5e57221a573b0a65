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
// raise is first called by the next raise.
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
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    bool HasSubscribers() const { return !state_->handlers.empty(); }
    size_t SubscriberCount() const { return state_->handlers.size(); }

    void Raise(Args... args) const {
        if (state_->handlers.empty()) return;
        // Copy so that handlers may subscribe or unsubscribe while we iterate.
        const std::vector<Entry> snapshot = state_->handlers;
        auto keepAlive = state_;
        for (const Entry& e : snapshot) {
            if (keepAlive->Contains(e.id)) (*e.handler)(args...);
        }
    }

    void Clear() { state_->handlers.clear(); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        uint64_t nextId = 0;
        std::vector<Entry> handlers;
        void Remove(uint64_t id) {
            handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [id](const Entry& e) { return e.id == id; }),
                           handlers.end());
        }
        bool Contains(uint64_t id) const {
            return std::any_of(handlers.begin(), handlers.end(), [id](const Entry& e) { return e.id == id; });
        }
    };
    std::shared_ptr<State> state_;
};

} // namespace Pelloran::Platform
