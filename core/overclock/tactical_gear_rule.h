#pragma once

#include <cstdint>
#include <string>

namespace Pelloran::Core::Overclock {

enum class GearTrigger : int32_t {
    Hit = 0,
    Kill = 1,
    Critical = 2,
    Isolated = 3,
    Shield = 4,
    Wounded = 5,
    Merge = 6,
    Fresh = 7,
    Boss = 8,
    Stopped = 9,
    Late = 10,
    Slowed = 11,
    KillLowCore = 12,
    LowCore = 13,
    KillElite = 14,
    Break = 15,
    MergeLowCore = 16,
};

enum class GearTarget : int32_t {
    Original = 0,
    OtherFront = 1,
    Rear = 2,
    TwoOthers = 3,
    FrontTwo = 4,
    RearOther = 5,
    Front = 6,
    Core = 7,
    FrontThree = 8,
    ThreeOthers = 9,
    RearTwo = 10,
};

enum class GearAction : int32_t {
    Strike = 0,
    Twin = 1,
    Drill = 2,
    Burn = 3,
    Expose = 4,
    Stall = 5,
    Chill = 6,
    Heal = 7,
    Gold = 8,
    Voucher = 9,
    GoldLarge = 10,
    HealTwo = 11,
};

// The proc of a tactical gear family: when it fires, on whom, and what it does.
class TacticalGearRule {
public:
    static constexpr float StallSeconds = 0.8f;

    TacticalGearRule(GearTrigger trigger, GearTarget target, GearAction action, int32_t artIndex)
        : Trigger(trigger), Target(target), Action(action), ArtIndex(artIndex) {}

    const GearTrigger Trigger;
    const GearTarget Target;
    const GearAction Action;
    // The family's position in the tactical table; the module screens pick its art by it.
    const int32_t ArtIndex;

    // Player-facing texts; values outside the tables throw ArgumentOutOfRangeError.
    static const std::string& TriggerText(GearTrigger trigger);
    static const std::string& TargetText(GearTarget target);
    static const std::string& ActionText(GearAction action);
};

} // namespace Pelloran::Core::Overclock
