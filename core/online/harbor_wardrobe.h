#pragma once

#include <cstdint>

namespace Pelloran::Core::Online {

// The player's harbor appearance as the server keeps it. The appearance code packs one 3-bit item
// per slot: Orb 0, Board 1, Gate 2, Victory 3, Card 4, Frame 5, Title 6.
struct HarborWardrobe {
    static constexpr int32_t SlotCount = 7;

    // The item chosen for a slot; 0 for a slot outside 0..6 or a negative code.
    static int32_t At(int32_t code, int32_t slot);
    // Items 0..4 exist in every slot; Victory (3) and Title (6) also have item 5.
    static bool Valid(int32_t slot, int32_t item);
};

} // namespace Pelloran::Core::Online
