#include "core/online/harbor_wardrobe.h"

namespace Pelloran::Core::Online {

int32_t HarborWardrobe::At(int32_t code, int32_t slot) {
    if (code < 0 || slot < 0 || slot >= SlotCount) return 0;
    return (code >> (3 * slot)) & 7;
}

bool HarborWardrobe::Valid(int32_t slot, int32_t item) {
    if (slot < 0 || slot >= SlotCount || item < 0) return false;
    return item <= 4 || (item == 5 && (slot == 3 || slot == 6));
}

} // namespace Pelloran::Core::Online
