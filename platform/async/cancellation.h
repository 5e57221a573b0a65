#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace Pelloran::Platform {

// The one failure that means "the caller gave up": callers tell it from every other error.
class OperationCancelledError : public std::runtime_error {
public:
    OperationCancelledError() : std::runtime_error("The operation was canceled.") {}
};

namespace Detail {
struct CancellationState {
    std::mutex mutex;
    bool cancelled = false;
    uint64_t nextId = 1;
    std::map<uint64_t, std::function<void()>> callbacks;
};
} // namespace Detail

// Unregisters its callback when destroyed (or reset), so a finished operation is not told later.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, uint64_t id)
        : state_(std::move(state)), id_(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Reset(); }
    void Reset();

private:
    std::weak_ptr<Detail::CancellationState> state_;
    uint64_t id_ = 0;
};

// What an operation is handed to learn that its caller gave up. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : state_(std::move(state)) {}

    static CancellationToken None() { return {}; }
    bool CanBeCancelled() const { return state_ != nullptr; }
    bool IsCancellationRequested() const;
    void ThrowIfCancellationRequested() const;

    // Runs `callback` once on cancellation, on the cancelling thread (at once when already cancelled).
    // Callbacks must be short and thread-safe: post the real work where it belongs.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return state_ == other.state_; }

private:
    std::shared_ptr<Detail::CancellationState> state_;
};

// Owns a cancellation; its identity also serves flows as a generation token.
class CancellationSource {
public:
    CancellationSource();
    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const;
    void Cancel();
    // Cancels by itself once `seconds` have passed (on the network thread's clock).
    void CancelAfter(double seconds);

private:
    std::shared_ptr<Detail::CancellationState> state_;
};

} // namespace Pelloran::Platform
