/*
 * Answers motion questions from the attached host's engine and an installed reader; without them
 * both answers are false.
 */
#include "ui/kit/ui_motion_policy.h"

#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {

namespace {
// Returns the pointer by reference, so setter and getter share one slot.
bool (*&EconomyReader())() {
    static bool (*reader)() = nullptr;
    return reader;
}
} // namespace

bool UiMotionPolicy::ReducedEffects() {
    const Platform::Engine* engine = UiKit::Host().Engine;
    return engine && engine->QualityLevel() <= 0;
}

void UiMotionPolicy::UseEconomyCadence(bool (*reader)()) { EconomyReader() = reader; }

bool UiMotionPolicy::EconomyCadence() {
    bool (*reader)() = EconomyReader();
    return reader && reader();
}

} // namespace Pelloran::UI
