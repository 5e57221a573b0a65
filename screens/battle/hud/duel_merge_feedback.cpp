/*
 * Plays clock-tick haptics for merges and critical hits, each behind its own time gate; critical
 * ticks must pass both.
 */
#include "screens/battle/hud/duel_merge_feedback.h"

#include "platform/engine/engine.h"
#include "platform/haptics/haptics.h"

namespace Pelloran::Screens::Battle {

void DuelMergeFeedback::Bind(const Platform::Engine* value) {
    engine = value;
    nextTap = 0.0;
    nextCritical = 0.0;
}

bool DuelMergeFeedback::Ready() { return engine && engine->HasFocus() && engine->IsPlaying(); }

void DuelMergeFeedback::Confirm(bool allowVibration) {
    if (!allowVibration || !Ready()) return;
    const double now = engine->RealtimeSinceStartupAsDouble();
    if (now < nextTap) return;
    nextTap = now + TapSeconds;
    Platform::Haptics::Post(Platform::HapticFeedback::ClockTick);
}

void DuelMergeFeedback::Critical(bool allowed) {
    if (!allowed || !Ready()) return;
    const double now = engine->RealtimeSinceStartupAsDouble();
    if (now < nextCritical) return;
    // The critical gate closes even if Confirm then stays silent: after a merge tap at 9.95, a
    // critical at 10.00 plays nothing, yet blocks others until 11.05.
    nextCritical = now + CriticalSeconds;
    Confirm(true);
}

} // namespace Pelloran::Screens::Battle
