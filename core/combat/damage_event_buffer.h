#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/records/damage_applied_event.h"

namespace Pelloran::Core::Combat {

// The lane's last damage events in a fixed ring: adding never allocates once built, and readers ask
// for everything after the last sequence they have seen.
class DamageEventBuffer {
public:
    // Longer than any hero id, ability id or style key the lane records.
    static constexpr size_t ReservedTextLength = 47;

    // Throws ArgumentOutOfRangeError "capacity" below 1.
    explicit DamageEventBuffer(int32_t capacity);

    int32_t Capacity() const { return static_cast<int32_t>(entries_.size()); }
    int32_t Count() const { return count_; }
    int64_t LatestSequence() const;

    // A full ring overwrites its oldest entry.
    void Add(const Records::DamageAppliedEvent& value) { Claim() = value; }
    // The entry the next event goes into, already counted; filling it in place reuses the strings the
    // entry held before, so a lane records damage without allocating once its ring has wrapped.
    Records::DamageAppliedEvent& Claim();
    // Appends, oldest first, up to maximum entries whose sequence lies after `sequence`. Throws
    // ArgumentNullError "destination" for a null list.
    int32_t CopyAfter(int64_t sequence, std::vector<Records::DamageAppliedEvent>* destination, int32_t maximum) const;
    // Appends the newest min(count, maximum) entries, oldest first.
    int32_t CopyLatest(std::vector<Records::DamageAppliedEvent>* destination, int32_t maximum) const;
    // In place: makes `destination` exactly the newest min(count, maximum) entries, oldest first,
    // assigned over the entries it held, so a list kept between frames refills without allocating.
    int32_t CopyLatest(std::vector<Records::DamageAppliedEvent>& destination, int32_t maximum) const;
    void Clear();
    // The event `offset` places after the oldest held, read in place.
    const Records::DamageAppliedEvent& At(int32_t offset) const {
        return entries_[static_cast<size_t>((start_ + offset) % Capacity())];
    }

private:
    std::vector<Records::DamageAppliedEvent> entries_;
    int32_t start_ = 0;
    int32_t count_ = 0;
};

} // namespace Pelloran::Core::Combat
