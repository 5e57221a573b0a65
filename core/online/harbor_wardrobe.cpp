/*
 * Keeps the rules of the harbor wardrobe: packing items into the appearance code, the fund's
 * reward table, and ownership. TryApply is where a request meets them: it checks the request
 * against the revision and the rules, then changes the code or claims a tier. The code may name
 * items that are not owned, so VisibleCode filters it before it is compared or changed.
 */
#include "core/online/harbor_wardrobe.h"

#include <limits>

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

int32_t HarborWardrobe::At(int32_t code, int32_t slot) {
    if (code < 0 || slot < 0 || slot >= SlotCount) return 0;
    // Item 3 in slot 2 is stored as 3 << 6 = 192, and 192 >> 6 & 7 gives 3 again.
    return (code >> (3 * slot)) & 7;
}

bool HarborWardrobe::Valid(int32_t slot, int32_t item) {
    if (slot < 0 || slot >= SlotCount || item < 0) return false;
    return item <= 4 || (item == 5 && (slot == 3 || slot == 6));
}

int32_t HarborWardrobe::Set(int32_t code, int32_t slot, int32_t id) {
    // Takes whatever fits three bits, 0 to 7; whether the slot really has the item is Valid's
    // question.
    if (code < 0 || slot < 0 || slot >= SlotCount || id < 0 || id > 7) return code;
    const int32_t shift = 3 * slot;
    return (code & ~(7 << shift)) | (id << shift);
}

// Must agree with the exception for item 5 in Valid.
int32_t HarborWardrobe::Last(int32_t slot) { return slot == Victory || slot == Title ? 5 : 4; }

// Searches the reward table backwards. No two rewards are alike, so at most one matches: Orb item
// 2 gives tier 4 with gold set to true.
int32_t HarborWardrobe::FundLevel(int32_t slot, int32_t id, bool& gold) {
    for (int32_t level = 0; level < FundLevels; ++level)
        for (const bool track : {false, true})
            if (FundSlot(level, track) == slot && FundItem(level, track) == id) {
                gold = track;
                return level;
            }
    gold = false;
    return -1;
}

int32_t HarborWardrobe::FundSlot(int32_t level, bool gold) {
    switch (level) {
    case 0: return Card;
    case 1: return Frame;
    case 2: return gold ? Gate : Orb;
    case 3: return gold ? Board : Victory;
    case 4: return gold ? Orb : Victory;
    default: return -1;
    }
}

int32_t HarborWardrobe::FundItem(int32_t level, bool gold) {
    if (level < 0 || level >= FundLevels) return -1;
    // The free track gives item 1 up to tier 3; tier 4 gives item 2, since tier 3 already gave
    // Victory item 1.
    return level == 4 || gold ? 2 : 1;
}

int32_t HarborWardrobe::Goal(int32_t level) {
    constexpr int32_t goals[FundLevels] = {1, 3, 6, 12, 20};
    if (level < 0 || level >= FundLevels) return std::numeric_limits<int32_t>::max();
    return goals[level];
}

bool HarborWardrobe::Taken(int32_t level, bool gold) const {
    if (level < 0 || level >= FundLevels) return false;
    // The shift binds before the &: a mask of 5 (binary 101) means tiers 0 and 2 are claimed.
    return ((gold ? Gold : Free) >> level & 1) != 0;
}

bool HarborWardrobe::Ready(int32_t level, bool gold) const {
    if (level < 0 || level >= FundLevels || Taken(level, gold)) return false;
    if (gold && !Lifetime) return false;
    // With 7 sails tiers 0 to 2 are within reach (1, 3, 6), but tier 3 needs 12.
    return Sails >= Goal(level);
}

bool HarborWardrobe::Owns(int32_t slot, int32_t id) const {
    if (!Valid(slot, id)) return false;
    if (id == 0) return true;
    const auto index = static_cast<size_t>(slot);
    return index < Owned.size() && (Owned[index] >> id & 1) != 0;
}

// An unowned or invalid item falls back to 0. Code 4098 is Orb 2 and Card 1; owning just the card
// leaves 4096.
int32_t HarborWardrobe::VisibleCode() const {
    int32_t code = Code < 0 ? 0 : Code;
    for (int32_t slot = 0; slot < SlotCount; ++slot)
        if (!Owns(slot, At(code, slot))) code = Set(code, slot, 0);
    // Bits above the seven slots name nothing.
    return code & ((1 << (3 * SlotCount)) - 1);
}

void HarborWardrobe::Grant(int32_t slot, int32_t id) {
    if (!Valid(slot, id) || id == 0) return;
    // Growing the list keeps the masks already there.
    if (Owned.size() < static_cast<size_t>(SlotCount)) Owned.resize(SlotCount, 0);
    Owned[static_cast<size_t>(slot)] |= 1 << id;
}

bool HarborWardrobe::TryApply(const TailorRequest& request) {
    const bool equip = request.Action == "equip";
    const bool claim = request.Action == "claim";
    if (!equip && !claim) {
        Status = request.Action == "visit" ? "ok" : "invalid";
        return false;
    }
    // An applied change raises the revision, so sending the same request again ends here.
    if (request.Revision != Revision) {
        Status = "refresh";
        return false;
    }
    if (equip) {
        if (!Valid(request.Slot, request.Item)) {
            Status = "invalid";
            return false;
        }
        if (!Owns(request.Slot, request.Item)) {
            Status = "locked";
            return false;
        }
        if (At(VisibleCode(), request.Slot) == request.Item) {
            Status = "ok";
            return false;
        }
        // Built from the visible code, so equipping also clears unowned items from the stored one.
        Code = Set(VisibleCode(), request.Slot, request.Item);
    } else {
        const bool gold = request.Slot == 1;
        if ((request.Slot != 0 && !gold) || request.Item < 0 || request.Item >= FundLevels) {
            Status = "invalid";
            return false;
        }
        // Tested before Ready, which is also false for a claimed tier and would turn "ok" into
        // "locked".
        if (Taken(request.Item, gold)) {
            Status = "ok";
            return false;
        }
        if (!Ready(request.Item, gold)) {
            Status = "locked";
            return false;
        }
        (gold ? Gold : Free) |= 1 << request.Item;
        // Claiming gives ownership without equipping: free tier 3 sets bit 1 of Owned[3], and Code
        // stays.
        Grant(FundSlot(request.Item, gold), FundItem(request.Item, gold));
    }
    ++Revision;
    Status = "applied";
    return true;
}

PELLORAN_JSON_RECORD(TailorRequest, Action, Slot, Item, Revision)
PELLORAN_JSON_RECORD(HarborWardrobe, Owner, Status, Code, Sails, Lifetime, Revision, Owned, Free, Gold, Seals,
                     Collector)

} // namespace Pelloran::Core::Online
