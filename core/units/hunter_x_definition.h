#pragma once

#include <cstdint>
#include <string_view>

#include "core/units/hero_ids.h"

namespace Pelloran::Core::Units {

class UnitDefinition;

// The dark-blade hero.
struct HunterXDefinition {
    static constexpr std::string_view Id = HeroIds::HunterX;
    static constexpr float DarkBladeSeconds = 2.5f;
    // In-battle gold.
    static constexpr int32_t ActiveCost = 2000;
    static constexpr float AttackSuppressionSeconds = 2.0f;
    static constexpr float SwiftBladeInterval = 0.5f;
    static constexpr float SwiftBladeHealthRatio = 0.111f;
    static constexpr std::string_view ActiveEventId = "hunter-x.active";
    static constexpr std::string_view DarkBladeEventId = "hunter-x.dark-blade";
    static constexpr std::string_view DarkBladeImpactEventId = "hunter-x.dark-blade.impact";
    static constexpr std::string_view SwiftBladeAbilityId = "hunter-x.swift-blade.tick";
    static constexpr std::string_view Description =
        "對戰合成時，隨機標記敵方一位英雄為暗刃。2.5秒內未發生星級變化，便降低1星；1星英雄直接移除。重複標記刷新倒數。";
    static constexpr std::string_view ActiveDescription =
        "獲得主動技能重殺暗刃：每局限用一次，消耗2000局內金錢。對手英雄停止攻擊2秒；我方場上現有怪物獲得迅刃，每0."
        "5秒受到當前生命值11.1%的傷害，持續至該怪物死亡。";

    // Fills progression, mechanic, ultimate and constellation; identity and combat fields stay.
    static void Configure(UnitDefinition& unit);
};

} // namespace Pelloran::Core::Units
