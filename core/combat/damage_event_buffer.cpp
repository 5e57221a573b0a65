#include "core/combat/damage_event_buffer.h"

#include <algorithm>

#include "platform/base/errors.h"

namespace Pelloran::Core::Combat {

DamageEventBuffer::DamageEventBuffer(int32_t capacity) {
    if (capacity < 1) throw Platform::ArgumentOutOfRangeError("capacity", "The capacity must be at least 1.");
    entries_.resize(static_cast<size_t>(capacity));
    // Every slot gets room for the longest ids and style keys the lane records up front, so filling a
    // slot in place never grows a string and a steady lane records damage without allocating.
    for (Records::DamageAppliedEvent& entry : entries_) {
        entry.SourceUnitId.reserve(ReservedTextLength);
        entry.AbilityId.reserve(ReservedTextLength);
        entry.StyleKey.reserve(ReservedTextLength);
    }
}

int64_t DamageEventBuffer::LatestSequence() const { return count_ == 0 ? 0 : At(count_ - 1).Sequence; }

Records::DamageAppliedEvent& DamageEventBuffer::Claim() {
    if (count_ < Capacity()) {
        Records::DamageAppliedEvent& slot = entries_[static_cast<size_t>((start_ + count_) % Capacity())];
        ++count_;
        return slot;
    }
    Records::DamageAppliedEvent& slot = entries_[static_cast<size_t>(start_)];
    start_ = (start_ + 1) % Capacity();
    return slot;
}

int32_t DamageEventBuffer::CopyAfter(int64_t sequence, std::vector<Records::DamageAppliedEvent>* destination,
                                     int32_t maximum) const {
    if (destination == nullptr) throw Platform::ArgumentNullError("destination");
    if (maximum <= 0 || count_ == 0) return 0;
    int32_t appended = 0;
    for (int32_t i = 0; i < count_ && appended < maximum; ++i) {
        const Records::DamageAppliedEvent& entry = At(i);
        if (entry.Sequence <= sequence) continue;
        destination->push_back(entry);
        ++appended;
    }
    return appended;
}

int32_t DamageEventBuffer::CopyLatest(std::vector<Records::DamageAppliedEvent>* destination, int32_t maximum) const {
    if (destination == nullptr) throw Platform::ArgumentNullError("destination");
    if (maximum <= 0 || count_ == 0) return 0;
    const int32_t n = std::min(count_, maximum);
    for (int32_t i = count_ - n; i < count_; ++i) destination->push_back(At(i));
    return n;
}

int32_t DamageEventBuffer::CopyLatest(std::vector<Records::DamageAppliedEvent>& destination, int32_t maximum) const {
    const int32_t n = maximum <= 0 ? 0 : std::min(count_, maximum);
    const auto kept = std::min(destination.size(), static_cast<size_t>(n));
    if (destination.size() > kept)
        destination.erase(destination.begin() + static_cast<std::ptrdiff_t>(kept), destination.end());
    destination.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const Records::DamageAppliedEvent& entry = At(count_ - n + i);
        if (static_cast<size_t>(i) >= kept) destination.emplace_back();
        // Whatever list the entry came from (a copied frame holds its texts at their length), it gets
        // the ring's room for them, so that refilling it with another event's ids does not grow them.
        Records::DamageAppliedEvent& slot = destination[static_cast<size_t>(i)];
        slot.SourceUnitId.reserve(ReservedTextLength);
        slot.AbilityId.reserve(ReservedTextLength);
        slot.StyleKey.reserve(ReservedTextLength);
        slot = entry;
    }
    return n;
}

void DamageEventBuffer::Clear() {
    // Assigning an empty event keeps each slot's reserved text.
    std::fill(entries_.begin(), entries_.end(), Records::DamageAppliedEvent{});
    start_ = 0;
    count_ = 0;
}

} // namespace Pelloran::Core::Combat
