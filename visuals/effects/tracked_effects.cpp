/*
 * Keeps the ids in one fixed table searched from end to end, with a total and a count per kind
 * that change together with an entry's used flag. Register fills the first free entry, and Release
 * frees one silently. Advance and the cap in Register also free entries through Drop, but tell the
 * owner of that kind.
 */
#include "visuals/effects/tracked_effects.h"

#include <cmath>

namespace Pelloran::Visuals {

// The pointer is not owned; null leaves the kind without a listener, and its ids are then dropped
// silently.
void TrackedEffects::SetOwner(TrackedEffectKind kind, ITrackedEffectOwner* owner) {
    owners_[static_cast<size_t>(kind)] = owner;
}

int32_t TrackedEffects::FindSlot(int32_t laneKey, int32_t id) const {
    if (count_ == 0) return -1;
    for (int32_t i = 0; i < Capacity; ++i) {
        const Entry& e = entries_[static_cast<size_t>(i)];
        if (e.Used && e.Id == id && e.Lane == laneKey) return i;
    }
    return -1;
}

bool TrackedEffects::KindOf(int32_t laneKey, int32_t id, TrackedEffectKind& kind) const {
    const int32_t slot = FindSlot(laneKey, id);
    if (slot < 0) return false;
    kind = entries_[static_cast<size_t>(slot)].Kind;
    return true;
}

void TrackedEffects::Drop(int32_t slot, bool notify) {
    Entry& e = entries_[static_cast<size_t>(slot)];
    // Copied because the owner may register a new id into this same slot during the callback.
    const Entry gone = e;
    e.Used = false;
    --count_;
    --perKind_[static_cast<size_t>(gone.Kind)];
    // The owner hears of it after the id is gone, so it may launch or release freely.
    if (notify)
        if (ITrackedEffectOwner* owner = owners_[static_cast<size_t>(gone.Kind)])
            owner->EndUnresolved(gone.Lane, gone.Id);
}

TrackedEffects::Registration TrackedEffects::Register(TrackedEffectKind kind, int32_t laneKey, int32_t id) {
    if (id <= 0) return Registration::Refused;
    if (FindSlot(laneKey, id) >= 0) return Registration::AlreadyInFlight;
    if (perKind_[static_cast<size_t>(kind)] >= MaxPerKind) {
        int32_t oldest = -1;
        for (int32_t i = 0; i < Capacity; ++i) {
            const Entry& e = entries_[static_cast<size_t>(i)];
            // Compared by sequence, not age: ids registered between two Advance calls have equal
            // ages.
            if (e.Used && e.Kind == kind && (oldest < 0 || e.Sequence < entries_[static_cast<size_t>(oldest)].Sequence))
                oldest = i;
        }
        Drop(oldest, true);
    }
    for (Entry& e : entries_) {
        if (e.Used) continue;
        e = {laneKey, id, 0.0f, ++sequence_, kind, true};
        ++count_;
        ++perKind_[static_cast<size_t>(kind)];
        return Registration::Registered;
    }
    return Registration::Refused; // unreachable: every kind has room for its cap
}

bool TrackedEffects::Release(int32_t laneKey, int32_t id) {
    const int32_t slot = FindSlot(laneKey, id);
    if (slot < 0) return false;
    Drop(slot, false);
    return true;
}

void TrackedEffects::Advance(float seconds) {
    // The negated test also turns away NaN, and an infinite step would expire every id at once.
    if (count_ == 0 || !(seconds > 0.0f) || !std::isfinite(seconds)) return;
    for (int32_t i = 0; i < Capacity; ++i) {
        Entry& e = entries_[static_cast<size_t>(i)];
        if (!e.Used) continue;
        e.Age += seconds;
        if (e.Age > MaxAgeSeconds) Drop(i, true);
    }
}

} // namespace Pelloran::Visuals
