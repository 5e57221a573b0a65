/*
 * Turns the trigger, target and action of a gear rule into player-facing text, using the enum's
 * number as the index into a table. Each table is a function-local static, built on first use, so
 * the returned references stay valid after the call. The order of the texts has to follow the enum
 * numbers in the header.
 */
#include "core/overclock/tactical_gear_rule.h"

#include <array>

#include "platform/base/errors.h"

namespace Pelloran::Core::Overclock {

namespace {

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";

// KillLowCore is 12 and so reads the thirteenth text. A text too many does not compile, but one
// too few leaves an empty string at the end without an error.
const std::array<std::string, 17>& TriggerTexts() {
    static const std::array<std::string, 17> texts = {
        "普攻命中",
        "以普攻擊殺怪物",
        "普攻爆擊",
        "普攻命中唯一可攻擊的怪物",
        "普攻命中帶有次數盾的怪物",
        "普攻命中剩餘生命不超過三成的怪物",
        "作為拖曳方完成消耗式合成",
        "普攻命中滿血怪物",
        "普攻命中首領",
        "普攻命中已定身的怪物",
        "普攻命中走過七成路程的怪物",
        "普攻命中已減速的怪物",
        "在核心半血以下以普攻擊殺怪物",
        "在核心半血以下普攻命中",
        "以普攻擊殺菁英或首領",
        "以普攻擊破次數盾",
        "在核心半血以下作為拖曳方完成消耗式合成",
    };
    return texts;
}

// The entry for Core at 7 has to stay in place, or FrontThree at 8 would read the text of
// ThreeOthers.
const std::array<std::string, 11>& TargetTexts() {
    static const std::array<std::string, 11> texts = {
        "對該怪物",         "對其餘怪物中最前方的一隻", "對最後方怪物",     "對其餘怪物中最前方的兩隻",
        "對最前方兩隻怪物", "對其餘怪物中最後方的一隻", "對最前方怪物",     "",
        "對最前方三隻怪物", "對其餘怪物中最前方的三隻", "對最後方兩隻怪物",
    };
    return texts;
}

// The numbers are written into the texts by hand: the 0.8 seconds of Stall, for example, do not
// follow StallSeconds when that changes.
const std::array<std::string, 12>& ActionTexts() {
    static const std::array<std::string, 12> texts = {
        "追加一次 120% 攻擊力的打擊",
        "連擊兩次，每擊造成 50% 攻擊力傷害",
        "連擊三次，每擊造成 30% 攻擊力傷害，每擊獨立消耗次數盾",
        "施加灼燒，每秒造成 35% 攻擊力傷害，持續 3 秒",
        "施加破綻，使其受到的傷害提高 15%，持續 3 秒",
        "施加定身 0.8 秒，首領為 0.4 秒",
        "施加 40% 減速 2 秒，首領減速 20%",
        "修復 1 點核心生命，最多恢復至初始上限",
        "回收 8 元金幣",
        "補回一次免費召喚，最多儲存一次額外機會，已有免費次數時不追加",
        "獲得 20 元金幣",
        "修復 2 點核心生命，最多恢復至初始上限",
    };
    return texts;
}

// An enum with a fixed int32_t base can hold numbers that have no name, so both ends are checked
// before indexing. With 17 triggers, 16 is the last accepted value, and -1 or 17 throws with
// paramName in the error.
template <size_t N, class E>
const std::string& Lookup(const std::array<std::string, N>& texts, E value, const char* paramName) {
    const auto index = static_cast<int32_t>(value);
    if (index < 0 || static_cast<size_t>(index) >= N) {
        throw Platform::ArgumentOutOfRangeError(paramName, kOutOfRange);
    }
    return texts[static_cast<size_t>(index)];
}

} // namespace

const std::string& TacticalGearRule::TriggerText(GearTrigger trigger) {
    return Lookup(TriggerTexts(), trigger, "trigger");
}

const std::string& TacticalGearRule::TargetText(GearTarget target) { return Lookup(TargetTexts(), target, "target"); }

const std::string& TacticalGearRule::ActionText(GearAction action) { return Lookup(ActionTexts(), action, "action"); }

} // namespace Pelloran::Core::Overclock
