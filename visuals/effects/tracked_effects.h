#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Pelloran::Visuals {

// The kinds of effect that wait for the simulation's verdict by id.
enum class TrackedEffectKind : uint8_t { Projectile = 0, FallingStar = 1, RangerStrike = 2 };
constexpr int32_t TrackedEffectKindCount = 3;

// Ends the effect of an id when the registry lets it go without a verdict (too old, or evicted for a
// newer one at the cap), so its view goes back to its pool.
class ITrackedEffectOwner {
public:
    virtual ~ITrackedEffectOwner() = default;
    virtual void EndUnresolved(int32_t laneKey, int32_t id) = 0;
};

// The ids of tracked effects in flight on one effects layer. An id is the caller's positive id within
// its lane, so the key is the pair (lane key, id): two lanes sharing a layer never end each other's
// effects, and one key is in flight once whatever its kind. Each kind holds at most MaxPerKind ids, the
// oldest giving way to a new one, and an id older than MaxAgeSeconds of real time is let go, so a
// verdict that never comes cannot hold a view, the load level or the sprite warm-up.
class TrackedEffects {
public:
    static constexpr int32_t MaxPerKind = 96;
    static constexpr float MaxAgeSeconds = 12.0f;

    enum class Registration : uint8_t { Registered, AlreadyInFlight, Refused };

    void SetOwner(TrackedEffectKind kind, ITrackedEffectOwner* owner);
    // Ids of 0 or below are refused for every kind.
    Registration Register(TrackedEffectKind kind, int32_t laneKey, int32_t id);
    // False when the key is not in flight.
    bool Release(int32_t laneKey, int32_t id);
    bool Contains(int32_t laneKey, int32_t id) const { return FindSlot(laneKey, id) >= 0; }
    // The kind of a key in flight; false when none.
    bool KindOf(int32_t laneKey, int32_t id, TrackedEffectKind& kind) const;
    int32_t Count() const { return count_; }
    int32_t Count(TrackedEffectKind kind) const { return perKind_[static_cast<std::size_t>(kind)]; }
    bool Empty() const { return count_ == 0; }
    // Ages every id by real seconds and lets go of those past MaxAgeSeconds.
    void Advance(float seconds);

private:
    struct Entry {
        int32_t Lane = 0;
        int32_t Id = 0;
        float Age = 0.0f;
        uint64_t Sequence = 0;
        TrackedEffectKind Kind = TrackedEffectKind::Projectile;
        bool Used = false;
    };
    static constexpr int32_t Capacity = MaxPerKind * TrackedEffectKindCount;

    int32_t FindSlot(int32_t laneKey, int32_t id) const;
    void Drop(int32_t slot, bool notify);

    std::array<Entry, Capacity> entries_{};
    std::array<int32_t, TrackedEffectKindCount> perKind_{};
    std::array<ITrackedEffectOwner*, TrackedEffectKindCount> owners_{};
    int32_t count_ = 0;
    uint64_t sequence_ = 0;
};

} // namespace Pelloran::Visuals
