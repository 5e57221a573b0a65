/*
 * Carries a cancellation from its source to the callbacks registered through its tokens. Source
 * and tokens share ownership of one state, while registrations and pending time-outs hold it
 * weakly. The state's mutex guards the flag, which is never set back, and the callback map.
 */
#include "platform/async/cancellation.h"

#include <chrono>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/async/network_thread.h"

namespace Pelloran::Platform {

namespace {

// Taking the whole map under the lock means a second cancel finds nothing to run. The callbacks
// run after the lock is released, since one that calls Register or Reset on this state would
// otherwise deadlock.
void CancelState(const std::shared_ptr<Detail::CancellationState>& state) {
    std::map<uint64_t, std::function<void()>> callbacks;
    {
        std::lock_guard lock(state->mutex);
        if (state->cancelled) return;
        state->cancelled = true;
        callbacks.swap(state->callbacks);
    }
    for (auto& [id, callback] : callbacks) callback();
}

} // namespace

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
    // Ids start at 1, so 0 matches no callback.
    other.id_ = 0;
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // The callback held so far must be unregistered first, or nothing could remove it once the
        // id is overwritten.
        Reset();
        state_ = std::move(other.state_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

// Once CancelState has taken the callbacks, the erase finds nothing, and Reset does not wait for
// them to finish.
void CancellationRegistration::Reset() {
    if (auto state = state_.lock()) {
        std::lock_guard lock(state->mutex);
        state->callbacks.erase(id_);
    }
    state_.reset();
    id_ = 0;
}

bool CancellationToken::IsCancellationRequested() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCancelledError();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback) return {};
    {
        // Testing the flag and adding the callback under one lock leaves no gap in which a cancel
        // could miss it.
        std::lock_guard lock(state_->mutex);
        if (!state_->cancelled) {
            const uint64_t id = state_->nextId++;
            state_->callbacks.emplace(id, std::move(callback));
            return CancellationRegistration(state_, id);
        }
    }
    callback();
    return {};
}

CancellationSource::CancellationSource() : state_(std::make_shared<Detail::CancellationState>()) {}

bool CancellationSource::IsCancellationRequested() const { return Token().IsCancellationRequested(); }

void CancellationSource::Cancel() { CancelState(state_); }

// Each call adds a timer of its own, and the earliest cancel wins. Zero or less still cancels from
// the network context, not inside this call.
void CancellationSource::CancelAfter(double seconds) {
    auto& context = NetworkThread::Default().Context();
    // The timer holds the state only weakly: a dropped source does not live on for its time-out.
    std::weak_ptr<Detail::CancellationState> weak = state_;
    boost::asio::post(context, [&context, weak, seconds] {
        auto timer = std::make_shared<boost::asio::steady_timer>(context);
        timer->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds > 0 ? seconds : 0)));
        // The handler's copy of the timer keeps it alive, as destroying it would abort the wait.
        timer->async_wait([timer, weak](const boost::system::error_code& error) {
            if (error) return;
            if (auto state = weak.lock()) CancelState(state);
        });
    });
}

} // namespace Pelloran::Platform
