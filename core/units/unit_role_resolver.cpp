/*
 * Derives a hero's role from a chain of tests on its ultimate, combat style, passive and slow, and
 * supplies the label and summary texts. The first matching test wins, so moving a test can change
 * roles.
 */
#include "core/units/unit_role_resolver.h"

#include "core/units/unit_definition.h"

namespace Pelloran::Core::Units {

UnitRole UnitRoleResolver::Resolve(const UnitDefinition* unit) {
    if (unit == nullptr) return UnitRole::Attack;
    // The pointer is tested because a hero may have no ultimate. A match here outranks even the
    // Support style.
    if (const UltimateDefinition* ultimate = unit->Ultimate();
        ultimate != nullptr && ultimate->EffectKind() == UltimateEffectKind::AegisImpact) {
        return UnitRole::Defense;
    }
    if (unit->CombatStyle() == UnitCombatStyle::Support) return UnitRole::Support;
    switch (unit->PassiveKind()) {
    case UnitPassiveKind::Bounty:
    case UnitPassiveKind::DamageAura:
    case UnitPassiveKind::TimeAcceleration:
    case UnitPassiveKind::WarAura: return UnitRole::Support;
    default: break;
    }
    // Comes after the supporting passives, so a Bounty hero that also slows stays Support. A
    // positive duration is enough, whatever the slow multiplier.
    if (unit->SlowDuration() > 0.0f) return UnitRole::Control;
    // Catches the control passives on heroes without a slow duration.
    switch (unit->PassiveKind()) {
    case UnitPassiveKind::Chill:
    case UnitPassiveKind::Stagger:
    case UnitPassiveKind::LunarMark:
    case UnitPassiveKind::ThunderStun:
    case UnitPassiveKind::MagicCorrosion: return UnitRole::Control;
    default: break;
    }
    return UnitRole::Attack;
}

std::string UnitRoleResolver::ShortLabel(UnitRole role) {
    switch (role) {
    case UnitRole::Support: return "輔";
    case UnitRole::Control: return "控";
    case UnitRole::Summon: return "召";
    case UnitRole::Defense: return "守";
    // Attack, Automatic and unlisted numbers share this label.
    default: return "攻";
    }
}

std::string UnitRoleResolver::DisplayLabel(UnitRole role) {
    switch (role) {
    case UnitRole::Support: return "支援";
    case UnitRole::Control: return "控制";
    case UnitRole::Summon: return "召喚";
    case UnitRole::Defense: return "防禦";
    default: return "攻擊";
    }
}

std::string UnitRoleResolver::Summary(const UnitDefinition* unit) {
    if (unit == nullptr) return "";
    switch (Resolve(unit)) {
    case UnitRole::Support: return "以星核共鳴強化隊伍，提供持續性的戰場支援。";
    case UnitRole::Control: return "干擾敵人的行動節奏，為隊伍創造安全輸出空間。";
    case UnitRole::Defense: return "以堅固星核力量守護戰線並阻止敵人突破。";
    case UnitRole::Summon: return "透過特殊召喚機制改變戰場節奏。";
    default: break;
    }
    // The derived role is Attack here; the Area style picks the text about hitting several enemies
    // at once, and other styles get the general one.
    return unit->CombatStyle() == UnitCombatStyle::Area ? "擅長以範圍星核能量同時打擊多個敵人。"
                                                        : "專注輸出與擊破，是隊伍中的主要攻擊核心。";
}

} // namespace Pelloran::Core::Units
