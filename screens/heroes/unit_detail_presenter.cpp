/*
 * Gathers all that the hero detail screen shows into one plain model, so that the view itself need
 * not search the profile or the definition. Build takes a definition, looks up the hero's
 * progression entry and shard stack in the player's profile, and asks the progression service for
 * an upgrade preview. The unlocked flags of the nodes depend on the progression entry, so that
 * lookup has to come first. Missing sources leave defaults in the model instead of failing.
 */
#include "screens/heroes/unit_detail_presenter.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/battle/battle_rules_definition.h"
#include "core/profile/player_service.h"
#include "core/units/unit_role_resolver.h"
#include "platform/base/number_format.h"

namespace Pelloran::Screens::Heroes {

using Core::Units::UnitPassiveKind;

namespace {

// Nodes past the fifth are dropped. The compact header draws its row of gems only for a model with
// exactly five.
constexpr int32_t MaxNodes = 5;
// Used when there are no battle rules; the same two values are the initial ones in
// UnitDetailViewModel.
constexpr float DefaultCritRate = 0.04f;
constexpr float DefaultCritDamage = 1.5f;

// Every passive kind's identifier, by its number.
constexpr std::array<std::string_view, 22> PassiveKindNames = {
    "None",           "Burn",           "Chill",       "ArmorBreak",
    "Bounty",         "Stagger",        "DamageAura",  "TimeAcceleration",
    "BossSlayer",     "AreaBurst",      "ReversePath", "LunarMark",
    "WarAura",        "StarChain",      "SoulEcho",    "SolarRupture",
    "FrostPierce",    "PhoenixRebirth", "ThunderStun", "PhaseStrike",
    "MagicCorrosion", "RuzezireBlaze",
};

} // namespace

// The two services are held as plain pointers and not owned, so they must outlive the presenter.
// Either may be null. The rules are shared and kept alive here.
UnitDetailPresenter::UnitDetailPresenter(const Core::Profile::PlayerService* players,
                                         const Core::Profile::UnitProgressionService* progression,
                                         std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules)
    : players_(players), progression_(progression), rules_(std::move(rules)) {}

// A null definition still gives a model, with an empty hero id and no nodes, and the screen turns
// that into its failure message.
UnitDetailViewModel UnitDetailPresenter::Build(std::shared_ptr<const Core::Units::UnitDefinition> definition) const {
    UnitDetailViewModel model;
    model.Definition = std::move(definition);
    const Core::Units::UnitDefinition* hero = model.Definition.get();
    const std::string heroId = hero ? hero->Id() : std::string();
    const Core::Profile::PlayerProfile* profile = players_ ? &players_->Profile() : nullptr;

    // Set before the search so that a hero without a profile entry still carries its id. A found
    // entry then replaces the whole record.
    model.Progression.UnitId = heroId;
    if (profile) {
        const auto& units = profile->Units;
        const auto entry = std::find_if(units.begin(), units.end(), [&](const auto& u) { return u.UnitId == heroId; });
        if (entry != units.end()) model.Progression = *entry;
    }

    if (hero) {
        const auto& nodes = hero->Constellation().Nodes();
        const int32_t count = std::min(static_cast<int32_t>(nodes.size()), MaxNodes);
        for (int32_t i = 0; i < count; ++i) {
            const auto& d = nodes[static_cast<size_t>(i)];
            ConstellationNodeViewModel node;
            // A null node and an empty field are treated alike, field by field. The substitute id
            // counts from 1, so ids stay distinct between substituted nodes.
            node.Id = d && !d->Id().empty() ? d->Id() : Platform::NumberFormat::Composite("legacy-{0}", {i + 1});
            node.Name = d && !d->DisplayName().empty() ? d->DisplayName()
                                                       : Platform::NumberFormat::Composite("第 {0} 星命", {i + 1});
            node.Description = d && !d->Description().empty()
                                   ? d->Description()
                                   : std::string("效果資料將由正式星命定義接入；目前保留既有解鎖進度。");
            if (d && d->ShardCost() >= 1) node.ShardCost = d->ShardCost();
            // Constellation is a count of ranks: at 2, nodes 0 and 1 are unlocked and node 2 is
            // not. Unlocked nodes thus always form the front of the list, which the search for the
            // next node depends on.
            node.Unlocked = i < model.Progression.Constellation;
            model.Constellations.push_back(std::move(node));
        }
    }

    if (profile) {
        const std::string item = "unit_shard:" + heroId;
        const auto& inventory = profile->Inventory;
        const auto found =
            std::find_if(inventory.begin(), inventory.end(), [&](const auto& e) { return e.ItemId == item; });
        // Without a matching stack the balance stays at its initial 0.
        if (found != inventory.end()) model.Shards = found->Amount;
    }

    // No progression service leaves the preview empty (no unit id): the screens then say it is not loaded.
    if (progression_ && hero) model.Upgrade = progression_->Preview(heroId);

    model.CritRate = rules_ ? rules_->BaseCritRate() : DefaultCritRate;
    model.CritDamage = rules_ ? rules_->BaseCritDamage() : DefaultCritDamage;

    if (hero) {
        const auto& mechanic = hero->Mechanic();
        // A configured mechanic comes first, then the merge kind, and the passive kind is the last
        // resort. The description below begins with the same test, so name and text both come from
        // the mechanic when there is one.
        if (mechanic.IsConfigured())
            model.PassiveName = mechanic.Title();
        else if (hero->MergeKind() == Core::Units::UnitMergeKind::Equalizer)
            model.PassiveName = "同等合成";
        else
            model.PassiveName = PassiveName(hero->PassiveKind());
        model.PassiveDescription = mechanic.IsConfigured() ? mechanic.Description() : PassiveDescription(*hero);
    }
    return model;
}

std::string UnitDetailPresenter::PassiveName(UnitPassiveKind kind) {
    switch (kind) {
    case UnitPassiveKind::None: return "基礎攻擊";
    case UnitPassiveKind::Burn: return "燃燒";
    case UnitPassiveKind::Chill: return "霜寒";
    case UnitPassiveKind::DamageAura: return "增傷共鳴";
    case UnitPassiveKind::ReversePath: return "逆流斬擊";
    case UnitPassiveKind::LunarMark: return "月加成";
    case UnitPassiveKind::WarAura: return "猛攻軍勢";
    case UnitPassiveKind::MagicCorrosion: return "魔蝕侵蝕";
    default: break;
    }
    // Kinds without a display name fall back to their identifier in the table. The bound is
    // checked first because the table is indexed by the enumerator's number, so a kind inserted in
    // the enumeration needs its name at the same position.
    const auto index = static_cast<size_t>(kind);
    if (index < PassiveKindNames.size()) return std::string(PassiveKindNames[index]);
    // A number no kind has: its digits, as an enumeration prints it.
    return std::to_string(static_cast<int32_t>(kind));
}

std::string UnitDetailPresenter::PassiveDescription(const Core::Units::UnitDefinition& unit) {
    // Tested before None, so that a hero with this merge kind and no passive still gets its own
    // description.
    if (unit.PassiveKind() == UnitPassiveKind::LunarMark || unit.MergeKind() == Core::Units::UnitMergeKind::Equalizer)
        return unit.Description();
    if (unit.PassiveKind() == UnitPassiveKind::None) return "依照角色戰鬥定位進行攻擊。";
    std::string text = Core::Units::UnitRoleResolver::DisplayLabel(unit.Role());
    text += "型星核被動。";
    // Zero or negative values are left out. A magnitude of 0.25 with a duration of 3 adds both
    // parts, and with a duration of 0 just the first.
    if (unit.PassiveMagnitude() > 0)
        text += Platform::NumberFormat::Composite(" 強度 {0:0.##}", {unit.PassiveMagnitude()});
    if (unit.PassiveDuration() > 0)
        text += Platform::NumberFormat::Composite("，持續 {0:0.#} 秒", {unit.PassiveDuration()});
    return text;
}

} // namespace Pelloran::Screens::Heroes
