/*
 * Tells whether a (tick, caster) pair is new on a lane, remembering only the casters of that
 * lane's newest tick.
 */
#include "screens/battle/lanes/blaze_cue_window.h"

namespace Pelloran::Screens::Battle {

bool BlazeCueWindow::First(bool local, int64_t tick, int32_t caster) {
    Lane& lane = local ? home_ : away_;
    // After tick 10, tick 9 is refused and changes nothing.
    if (tick < lane.last) return false;
    if (tick > lane.last) {
        lane.casters.clear();
        lane.last = tick;
    }
    return lane.casters.insert(caster).second;
}

void BlazeCueWindow::Clear() {
    home_ = {};
    away_ = {};
}

} // namespace Pelloran::Screens::Battle
