/*
 * Runs coroutines in slices, from one wait to the next. Start runs a body to its first wait,
 * Resume turns that wait into a frame number or deadline, and the two steps resume entries whose
 * wait has ended. stepping_ is 0 when the list is free to shrink, positive while it is walked and
 * negative in the end-of-frame step. Stopped entries stay as markers while it is nonzero; Compact
 * removes them afterwards.
 */
#include "platform/engine/routine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/log.h"

namespace Pelloran::Platform {

RoutineRunner::~RoutineRunner() { StopAll(); }

// Turns a relative wait into an absolute one: WaitFrames(3) armed in frame 10 is due in frame 13.
// EndOfFrame gets its frame in Resume.
void RoutineRunner::Arm(RoutineWait& wait, const RoutineClock& clock) {
    switch (wait.kind) {
    case RoutineWaitKind::Frames: wait.frame = clock.frameCount + wait.frames; break;
    case RoutineWaitKind::Seconds: wait.deadline = clock.time + wait.seconds; break;
    case RoutineWaitKind::RealSeconds: wait.deadline = clock.realTime + wait.seconds; break;
    case RoutineWaitKind::EndOfFrame:
    case RoutineWaitKind::None: break;
    }
}

RoutineHandle RoutineRunner::Start(Routine routine, const RoutineClock& clock, std::weak_ptr<const void> owner,
                                   const void* ownerKey) {
    if (!routine.Valid() || routine.Done()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId_;
    // Ownership of the coroutine frame moves to the entry; from here the runner must destroy it.
    entry->handle = routine.Release();
    entry->owned = !owner.expired() || ownerKey != nullptr;
    entry->owner = std::move(owner);
    entry->ownerKey = ownerKey;
    // The entry is on the heap, so this reference holds even if the body starts routines and
    // entries_ reallocates.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    const RoutineHandle handle{e.id};
    Resume(e, clock);
    if (!stepping_) Compact();
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineRunner::Resume(Entry& e, const RoutineClock& clock) {
    e.running = true;
    // Cleared so that the last slice's wait is not armed again if the body suspends without
    // setting one; that case becomes a one-frame wait below.
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    auto& promise = e.handle.promise();
    if (promise.error) {
        std::exception_ptr error = std::exchange(promise.error, nullptr);
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            Log::Exception(ex);
        } catch (...) {
            Log::Error("A routine ended with an unknown exception.");
        }
        e.stopped = true;
    }
    if (e.handle.done()) e.stopped = true;
    if (!e.stopped) {
        // Armed here, after the body suspended, so the wait counts from this moment.
        if (promise.wait.kind == RoutineWaitKind::None) promise.wait = {RoutineWaitKind::Frames, 1};
        Arm(promise.wait, clock);
        // In frame 10, a wait set during the frame step is due at the end of frame 10; set during
        // the end-of-frame step, it is due in 11.
        if (promise.wait.kind == RoutineWaitKind::EndOfFrame)
            promise.wait.frame = clock.frameCount + (stepping_ < 0 ? 1 : 0);
    }
    // Covers a routine that finished, threw, or stopped itself while running, when Stop leaves the
    // frame alone.
    if (e.stopped && e.handle) {
        e.handle.destroy();
        e.handle = nullptr;
    }
}

bool RoutineRunner::Ready(const Entry& e, const RoutineClock& clock, bool endOfFrame) const {
    const RoutineWait& w = e.handle.promise().wait;
    if (endOfFrame) return w.kind == RoutineWaitKind::EndOfFrame && clock.frameCount >= w.frame;
    switch (w.kind) {
    case RoutineWaitKind::Frames: return clock.frameCount >= w.frame;
    case RoutineWaitKind::Seconds: return clock.time >= w.deadline;
    // A wait that falls due during a pause ends on the first unpaused step.
    case RoutineWaitKind::RealSeconds: return !clock.paused && clock.realTime >= w.deadline;
    default: return false;
    }
}

void RoutineRunner::Step(const RoutineClock& clock, bool endOfFrame) {
    // Negative while the end-of-frame step runs, so a routine that waits for the end of the frame
    // from there waits for the next one.
    const int mark = endOfFrame ? -1 : 1;
    const int saved = stepping_;
    stepping_ = mark;
    // Routines started during this walk have already run to their first wait, so they are left for
    // a later step.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || !e.handle) continue;
        if (e.owned && e.owner.expired()) {
            e.stopped = true;
            e.handle.destroy();
            e.handle = nullptr;
            continue;
        }
        if (Ready(e, clock, endOfFrame)) Resume(e, clock);
    }
    stepping_ = saved;
    if (!stepping_) Compact();
}

void RoutineRunner::StepFrame(const RoutineClock& clock) { Step(clock, false); }
void RoutineRunner::StepEndOfFrame(const RoutineClock& clock) { Step(clock, true); }

void RoutineRunner::Stop(RoutineHandle handle) {
    // By index and once: a frame's clean-up may start or stop routines, which grows the list.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.id != handle.id || e.stopped) continue;
        e.stopped = true;
        // A routine that stops itself keeps its frame until its body has suspended.
        if (!e.running && e.handle) {
            // The entry's handle is cleared first, so destructors run by destroy find it already
            // empty.
            auto frame = e.handle;
            e.handle = nullptr;
            frame.destroy();
        }
        break;
    }
    if (!stepping_) Compact();
}

void RoutineRunner::StopOwnedBy(const void* ownerKey) {
    if (!ownerKey) return;
    const int saved = stepping_;
    // Nonzero keeps each Stop from compacting the list and shifting entries under the index.
    if (!stepping_) stepping_ = 1;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->ownerKey == ownerKey && !entries_[i]->stopped) Stop(RoutineHandle{entries_[i]->id});
    stepping_ = saved;
    if (!stepping_) Compact();
}

void RoutineRunner::StopAll() {
    // The list is not compacted while it is walked; routines started by a clean-up are stopped too.
    const int saved = stepping_;
    if (!stepping_) stepping_ = 1;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i]->stopped) Stop(RoutineHandle{entries_[i]->id});
    stepping_ = saved;
    if (!stepping_) entries_.clear();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::Compact() {
    // A running entry is kept even when stopped, because Resume still uses it after the body
    // suspends.
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->stopped && !e->running; }),
        entries_.end());
}

} // namespace Pelloran::Platform
