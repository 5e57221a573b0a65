#pragma once

#include <cstdint>
#include <vector>

namespace Pelloran::Visuals {

// Two adjacent Taiji balls; the first slot is the smaller one.
struct TaijiConnectionRecord {
    int32_t FirstSlot = 0;
    int32_t SecondSlot = 0;
    bool operator==(const TaijiConnectionRecord&) const = default;
};

// What the board effect shows of one board's Taiji formation: the owners copy it from the battle's
// formation state (slots row-major from 0), so the art never reads the simulation. The stage tests are
// the battle's own.
struct TaijiFormationRecord {
    int32_t Rows = 0;
    int32_t Columns = 0;
    std::vector<int32_t> TaijiSlots;
    std::vector<TaijiConnectionRecord> Connections;
    // The 3 x 3 block row by row, when one is filled.
    std::vector<int32_t> CloudHandsSlots;
    int32_t OccupiedCount = 0;
    int32_t CornerCount = 0;

    int32_t TaijiCount() const { return static_cast<int32_t>(TaijiSlots.size()); }
    bool SingleWhipActive() const { return CornerCount > 0; }
    bool WhiteCraneActive() const { return !Connections.empty(); }
    bool CloudHandsActive() const { return CloudHandsSlots.size() == 9; }
    // Every slot of the board filled, all with Taiji balls.
    bool BorrowForceActive() const {
        if (Rows <= 0 || Columns <= 0) return false;
        const int64_t size = static_cast<int64_t>(Rows) * Columns;
        return size == OccupiedCount && TaijiCount() == OccupiedCount;
    }
};

} // namespace Pelloran::Visuals
