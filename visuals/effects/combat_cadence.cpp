/*
 * Keeps one static pointer to the cadence source and answers level and economy queries through it,
 * falling back to level 0 and no economy while it is null.
 */
#include "visuals/effects/combat_cadence.h"

#include <algorithm>

namespace Pelloran::Visuals {

namespace {
const ICombatCadence*& Source() {
    static const ICombatCadence* source = nullptr;
    return source;
}
} // namespace

void CombatCadence::Use(const ICombatCadence* source) { Source() = source; }

int32_t CombatCadence::Level() {
    const ICombatCadence* source = Source();
    return source ? std::clamp(source->Level(), 0, 2) : 0;
}

bool CombatCadence::Economy() {
    const ICombatCadence* source = Source();
    return source && source->Economy();
}

} // namespace Pelloran::Visuals
