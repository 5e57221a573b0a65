/*
 * Works out what the Taiji heroes on a rectangular board form together: links between neighbours,
 * the first full 3 by 3 block and the number of corners held. Boards of units or of snapshot
 * records are reduced to a list of Taiji slots, numbered row by row from 0, and ResolveSlots does
 * the geometry for both. BoardCache packs those slots into a 64-bit mask and reuses its last
 * result while shape, mask and occupied count stay the same.
 */
#include "core/battle/taiji_formation.h"

#include <algorithm>
#include <bit>

#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Battle {

namespace Numbers = Platform::Numbers;

TaijiFormationState::TaijiFormationState(int32_t rows, int32_t columns, std::vector<int32_t> slots,
                                         std::vector<TaijiConnection> connections, std::vector<int32_t> cloudHandsSlots,
                                         int32_t occupiedCount)
    : rows_(rows), columns_(columns), taijiSlots_(std::move(slots)), connections_(std::move(connections)),
      cloudHandsSlots_(std::move(cloudHandsSlots)), occupiedCount_(std::max(0, occupiedCount)) {}

// True when the board is full and all its heroes are Taiji, as with 12 occupied and 12 Taiji slots
// on 3 by 4.
bool TaijiFormationState::BorrowForceActive() const {
    // Without this, an empty 0 by 0 board would match, with 0 on all sides.
    if (rows_ <= 0 || columns_ <= 0) return false;
    // Widened: a product past 32 bits cannot equal a 32-bit count anyway.
    const int64_t size = static_cast<int64_t>(rows_) * columns_;
    return size == occupiedCount_ && TaijiCount() == occupiedCount_;
}

namespace {

bool HoldsHero(const BoardUnitPtr& unit) { return unit != nullptr && unit->Definition != nullptr; }

bool HoldsTaiji(const BoardUnitPtr& unit) {
    return HoldsHero(unit) && TaijiFormationRules::IsTaiji(unit->Definition->Id());
}

} // namespace

TaijiFormationStatePtr TaijiFormationRules::ResolveSlots(std::span<const int32_t> sourceSlots, int32_t occupiedCount,
                                                         int32_t rows, int32_t columns) {
    // Leaves before the modulo and division by columns, which must not be zero; the given slots
    // are dropped but the occupied count is kept.
    if (rows < 1 || columns < 1) {
        return std::make_shared<const TaijiFormationState>(rows, columns, std::vector<int32_t>{},
                                                           std::vector<TaijiConnection>{}, std::vector<int32_t>{},
                                                           occupiedCount);
    }
    const int32_t size = Numbers::CheckedMultiply(rows, columns);

    std::vector<int32_t> slots;
    slots.reserve(sourceSlots.size());
    for (int32_t s : sourceSlots) {
        if (s >= 0 && s < size) slots.push_back(s);
    }
    // The binary search in contains needs sorted slots, and a duplicate left in would add its
    // connections twice.
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    auto contains = [&slots](int32_t s) { return std::binary_search(slots.begin(), slots.end(), s); };

    std::vector<TaijiConnection> connections;
    for (int32_t s : slots) {
        // Looks only right and down, so each neighbouring pair is added once. With 3 columns, slot
        // 2 ends its row (2 % 3 + 1 = 3) and is not joined to slot 3.
        if ((s % columns) + 1 < columns && contains(s + 1)) connections.emplace_back(s, s + 1);
        if ((s / columns) + 1 < rows && contains(s + columns)) connections.emplace_back(s, s + columns);
    }

    std::vector<int32_t> block;
    // The first full block in row order wins: break leaves the inner loop and block.empty() then
    // stops the outer one.
    for (int32_t i = 0; i + 3 <= rows && block.empty(); ++i) {
        for (int32_t j = 0; j + 3 <= columns; ++j) {
            bool full = true;
            for (int32_t r = 0; r < 3 && full; ++r) {
                for (int32_t c = 0; c < 3 && full; ++c) full = contains((i + r) * columns + (j + c));
            }
            if (!full) continue;
            for (int32_t r = 0; r < 3; ++r) {
                for (int32_t c = 0; c < 3; ++c) block.push_back((i + r) * columns + (j + c));
            }
            break;
        }
    }

    int32_t corners[] = {0, columns - 1, columns * (rows - 1), size - 1};
    std::sort(std::begin(corners), std::end(corners));
    // Corners coincide on a single row or column: 1 by 5 gives 0, 4, 0, 4, which must count as
    // two.
    const auto cornerEnd = std::unique(std::begin(corners), std::end(corners));
    int32_t cornerCount = 0;
    for (auto it = std::begin(corners); it != cornerEnd; ++it) {
        if (contains(*it)) ++cornerCount;
    }

    // The lambda contains reads slots by reference, so the corners have to be counted before slots
    // is moved away here.
    auto state = std::make_shared<TaijiFormationState>(rows, columns, std::move(slots), std::move(connections),
                                                       std::move(block), occupiedCount);
    state->SetCornerCount(cornerCount);
    return state;
}

TaijiFormationStatePtr TaijiFormationRules::Resolve(std::span<const BoardUnitPtr> board, int32_t rows,
                                                    int32_t columns) {
    int32_t occupied = 0;
    std::vector<int32_t> slots;
    for (size_t i = 0; i < board.size(); ++i) {
        if (HoldsHero(board[i])) ++occupied;
        if (HoldsTaiji(board[i])) slots.push_back(static_cast<int32_t>(i));
    }
    return ResolveSlots(slots, occupied, rows, columns);
}

TaijiFormationStatePtr TaijiFormationRules::Resolve(std::span<const Records::BoardUnitSnapshot> board, int32_t rows,
                                                    int32_t columns) {
    std::vector<int32_t> slots;
    for (const Records::BoardUnitSnapshot& record : board) {
        if (IsTaiji(record.UnitId)) slots.push_back(record.Slot);
    }
    return ResolveSlots(slots, static_cast<int32_t>(board.size()), rows, columns);
}

TaijiFormationStatePtr TaijiFormationRules::BoardCache::ForUnits(std::span<const BoardUnitPtr> board, int32_t offset,
                                                                 int32_t rows, int32_t columns) {
    const int32_t length = Numbers::CheckedMultiply(rows, columns);
    if (length <= 0) return FromTopology(rows, columns, 0, 0);
    if (offset < 0 || static_cast<int64_t>(offset) + length > static_cast<int64_t>(board.size())) {
        throw Platform::IndexOutOfRangeError();
    }
    const auto range = board.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
    // The mask has no room for more than 64 slots, so a larger board is resolved afresh and leaves
    // the cache untouched.
    if (length > 64) return Resolve(range, rows, columns);
    uint64_t mask = 0;
    int32_t occupied = 0;
    for (int32_t i = 0; i < length; ++i) {
        const BoardUnitPtr& unit = range[static_cast<size_t>(i)];
        if (!HoldsHero(unit)) continue;
        ++occupied;
        // The 1 is 64 bits wide before the shift, as i can reach 63. Bits count from offset, not
        // from the start of the board.
        if (IsTaiji(unit->Definition->Id())) mask |= uint64_t{1} << i;
    }
    return FromTopology(rows, columns, mask, occupied);
}

TaijiFormationStatePtr TaijiFormationRules::BoardCache::ForSnapshot(std::span<const Records::BoardUnitSnapshot> board,
                                                                    int32_t rows, int32_t columns) {
    if (rows > 0 && columns > 0 && Numbers::CheckedMultiply(rows, columns) <= 64) {
        const int32_t size = rows * columns;
        uint64_t mask = 0;
        for (const Records::BoardUnitSnapshot& record : board) {
            if (record.Slot >= 0 && record.Slot < size && IsTaiji(record.UnitId)) mask |= uint64_t{1} << record.Slot;
        }
        return FromTopology(rows, columns, mask, static_cast<int32_t>(board.size()));
    }
    return Resolve(board, rows, columns);
}

TaijiFormationStatePtr TaijiFormationRules::BoardCache::FromTopology(int32_t rows, int32_t columns, uint64_t mask,
                                                                     int32_t occupied) {
    // The occupied count is part of the key because a hero that is not Taiji leaves the mask
    // unchanged but can change BorrowForceActive.
    if (state != nullptr && state->Rows() == rows && state->Columns() == columns &&
        state->OccupiedCount() == occupied && taijiMask == mask) {
        return state;
    }
    const std::vector<int32_t> slots = Slots(mask);
    TaijiFormationStatePtr fresh = ResolveSlots(slots, occupied, rows, columns);
    // Stored only after ResolveSlots has returned, so an exception there leaves the old mask and
    // state matching.
    taijiMask = mask;
    state = fresh;
    return fresh;
}

std::vector<int32_t> TaijiFormationRules::BoardCache::Slots(uint64_t mask) {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(std::popcount(mask)));
    // Takes the lowest set bit, then clears it, so slots come out ascending: binary 1010 yields 1,
    // then 3.
    while (mask != 0) {
        out.push_back(std::countr_zero(mask));
        mask &= mask - 1;
    }
    return out;
}

} // namespace Pelloran::Core::Battle
