#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/battle/board_unit.h"
#include "core/records/lane_records.h"
#include "core/units/hero_ids.h"

namespace Pelloran::Core::Battle {

// Two side-by-side (or stacked) Taiji balls; the first slot is the smaller one.
class TaijiConnection {
public:
    TaijiConnection(int32_t firstSlot, int32_t secondSlot) : firstSlot_(firstSlot), secondSlot_(secondSlot) {}

    int32_t FirstSlot() const { return firstSlot_; }
    int32_t SecondSlot() const { return secondSlot_; }
    bool operator==(const TaijiConnection&) const = default;

private:
    int32_t firstSlot_;
    int32_t secondSlot_;
};

// The formations one board's Taiji balls form. Immutable once the rules have set the corner count, so a
// cache can hand out the same instance and readers may compare instances to see a change.
class TaijiFormationState {
public:
    TaijiFormationState(int32_t rows, int32_t columns, std::vector<int32_t> slots,
                        std::vector<TaijiConnection> connections, std::vector<int32_t> cloudHandsSlots,
                        int32_t occupiedCount);

    int32_t Rows() const { return rows_; }
    int32_t Columns() const { return columns_; }
    const std::vector<int32_t>& TaijiSlots() const { return taijiSlots_; }
    const std::vector<TaijiConnection>& Connections() const { return connections_; }
    const std::vector<int32_t>& CloudHandsSlots() const { return cloudHandsSlots_; }
    int32_t OccupiedCount() const { return occupiedCount_; }
    int32_t CornerCount() const { return cornerCount_; }
    void SetCornerCount(int32_t value) { cornerCount_ = value; }

    int32_t TaijiCount() const { return static_cast<int32_t>(taijiSlots_.size()); }
    bool SingleWhipActive() const { return cornerCount_ > 0; }
    bool WhiteCraneActive() const { return !connections_.empty(); }
    bool CloudHandsActive() const { return cloudHandsSlots_.size() == 9; }
    bool BorrowForceActive() const;

private:
    int32_t rows_;
    int32_t columns_;
    std::vector<int32_t> taijiSlots_;
    std::vector<TaijiConnection> connections_;
    std::vector<int32_t> cloudHandsSlots_;
    int32_t occupiedCount_;
    int32_t cornerCount_ = 0;
};

using TaijiFormationStatePtr = std::shared_ptr<const TaijiFormationState>;

// Detects Single Whip, White Crane, Cloud Hands and Borrow Force from the slots of a board's Taiji balls.
// Slots run row by row from 0.
struct TaijiFormationRules {
    static constexpr std::string_view UnitId = Units::HeroIds::Taiji;
    static constexpr float SingleWhipAttackSpeedPerCorner = 0.1f;
    static constexpr float WhiteCraneCriticalChance = 0.1f;
    static constexpr float CloudHandsAttackSpeedBonus = 1.2f;
    static constexpr float CloudHandsAttackBonus = 1.5f;
    static constexpr float BorrowForceSpawnHealthLoss = 0.04f;
    static constexpr float MergeCloudHandsDurationSeconds = 3.0f;
    static constexpr int32_t C5TargetCount = 5;

    // Formation queries run on every attack and hit: boards of up to 64 slots are keyed by their Taiji
    // mask and occupied count, and detection runs again only when that key changes. One per board, owned
    // by its user; not to be shared between threads.
    class BoardCache {
    public:
        // An empty span is a missing board.
        TaijiFormationStatePtr ForUnits(std::span<const BoardUnitPtr> board, int32_t offset, int32_t rows,
                                        int32_t columns);
        TaijiFormationStatePtr ForSnapshot(std::span<const Records::BoardUnitSnapshot> board, int32_t rows,
                                           int32_t columns);
        TaijiFormationStatePtr FromTopology(int32_t rows, int32_t columns, uint64_t mask, int32_t occupied);
        static std::vector<int32_t> Slots(uint64_t mask);

        uint64_t taijiMask = 0;
        TaijiFormationStatePtr state;
    };

    static bool IsTaiji(std::string_view unitId) { return unitId == UnitId; }
    static TaijiFormationStatePtr Resolve(std::span<const BoardUnitPtr> board, int32_t rows, int32_t columns);
    static TaijiFormationStatePtr Resolve(std::span<const Records::BoardUnitSnapshot> board, int32_t rows,
                                          int32_t columns);
    // Out-of-range and repeated slots are ignored. A rows x columns product that overflows 32 bits
    // throws OverflowError.
    static TaijiFormationStatePtr ResolveSlots(std::span<const int32_t> sourceSlots, int32_t occupiedCount,
                                               int32_t rows, int32_t columns);
};

} // namespace Pelloran::Core::Battle
