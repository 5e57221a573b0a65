#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

// A wardrobe request: "visit" (a fresh read), "equip" (Slot, Item) or "claim" (Slot 0 for the free
// fund track, 1 for the gold one; Item the fund tier), made against the wardrobe's Revision.
struct TailorRequest {
    std::string Action;
    int32_t Slot = -1;
    int32_t Item = -1;
    int64_t Revision = 0;
};

// The player's harbor appearance as the server keeps it. The appearance code packs one 3-bit item
// per slot: Orb 0, Board 1, Gate 2, Victory 3, Card 4, Frame 5, Title 6. Item 0, the plain look, is
// everyone's.
struct HarborWardrobe {
    static constexpr int32_t SlotCount = 7;
    static constexpr int32_t FundLevels = 5;
    static constexpr int32_t Orb = 0;
    static constexpr int32_t Board = 1;
    static constexpr int32_t Gate = 2;
    static constexpr int32_t Victory = 3;
    static constexpr int32_t Card = 4;
    static constexpr int32_t Frame = 5;
    static constexpr int32_t Title = 6;

    std::string Owner;
    // "applied", "ok", "locked", "refresh", "invalid", or empty before any request.
    std::string Status;
    int32_t Code = 0;
    // Finished matches that count towards the fund.
    int32_t Sails = 0;
    // The lifetime card opens the fund's gold track.
    bool Lifetime = false;
    int64_t Revision = 0;
    // Per slot, a bit mask of the items owned (bit i = item i); shorter lists own nothing further.
    std::vector<int32_t> Owned;
    // Bit masks of the fund tiers claimed on the free and the gold track.
    int32_t Free = 0;
    int32_t Gold = 0;
    // The cup seal stages reached this season (0 to 3).
    int32_t Seals = 0;
    // The collector pass of the season is owned.
    bool Collector = false;

    // The item chosen for a slot; 0 for a slot outside 0..6 or a negative code.
    static int32_t At(int32_t code, int32_t slot);
    // Items 0..4 exist in every slot; Victory (3) and Title (6) also have item 5.
    static bool Valid(int32_t slot, int32_t item);
    // The code with one slot's item replaced; unchanged for a slot or item out of range.
    static int32_t Set(int32_t code, int32_t slot, int32_t id);
    // The highest item of a slot.
    static int32_t Last(int32_t slot);

    // The fund tier that rewards the item, and on which track; -1 when none does.
    static int32_t FundLevel(int32_t slot, int32_t id, bool& gold);
    static int32_t FundSlot(int32_t level, bool gold);
    static int32_t FundItem(int32_t level, bool gold);
    // Finished matches a tier needs; unreachable outside 0..4.
    static int32_t Goal(int32_t level);

    bool Taken(int32_t level, bool gold) const;
    // Not taken, the gold track needs the lifetime card, and enough sails.
    bool Ready(int32_t level, bool gold) const;
    bool Owns(int32_t slot, int32_t id) const;
    // The code with every item not owned back to the plain look.
    int32_t VisibleCode() const;
    // Marks an item owned (items out of range are ignored).
    void Grant(int32_t slot, int32_t id);

    // Applies an equip or a claim made against this revision and raises the revision; sets Status.
    // True when something changed.
    bool TryApply(const TailorRequest& request);
    HarborWardrobe Copy() const { return *this; }
};

void FromJson(const Platform::Json::json& j, TailorRequest& value);
Platform::Json::json ToJson(const TailorRequest& value);
void FromJson(const Platform::Json::json& j, HarborWardrobe& value);
Platform::Json::json ToJson(const HarborWardrobe& value);

} // namespace Pelloran::Core::Online
