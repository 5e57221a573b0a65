/*
 * Builds the text a player reads for a reward. DisplayText picks the wording by kind, then sends
 * hero ids to ResolveUnitName and item ids to ItemName. Hero names that resolve go into UnitNames,
 * shared by the whole process, and later calls answer from that map without loading the hero
 * again.
 */
#include "core/rewards/reward_definition.h"

#include "core/rewards/ancient_chest_rules.h"
#include "core/units/legendary_roster.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Rewards {

namespace Text = Platform::Text;

namespace {

constexpr std::string_view UnknownHero = "未知英雄";

std::string Grouped(int32_t amount) { return Platform::NumberFormat::Format(amount, "N0"); }

constexpr std::string_view AnyItem = "道具";

} // namespace

// The three fixed ids are tested first and so win over a chest prize of the same id; an id that
// nothing recognises gives "道具".
std::string RewardDefinition::ItemName(std::string_view id) {
    if (id == "legendary_choice_token") return "傳奇自選券";
    if (id == "legendary_shard") return "傳奇自選碎片";
    if (id == "legendary_choice_fragment_box") return "傳奇自選碎片箱";
    // Modules and the chest's tickets reach the player as items of the prize's id.
    if (std::string name = AncientChestRules::PrizeName(id); !name.empty()) return name;
    return std::string(AnyItem);
}

std::string RewardDefinition::DisplayText() const {
    const std::string amount = std::to_string(Amount);
    switch (Type) {
    case RewardType::Gold: return Grouped(Amount) + " 金幣";
    case RewardType::Diamond: return Grouped(Amount) + " 鑽石";
    case RewardType::GachaTicket: return "星核召喚券 ×" + amount;
    // No amount is shown, as granting a hero only adds its id once: an Amount of 3 still unlocks
    // one hero.
    case RewardType::Unit: return "英雄「" + ResolveUnitName(TargetId) + "」";
    case RewardType::UnitShard: return ResolveUnitName(TargetId) + " 碎片 ×" + amount;
    case RewardType::UnitShardChoice: return "自選碎片 ×" + amount;
    // A look or a frame without a name of its own is called by its kind, never by its id.
    case RewardType::Cosmetic: return TargetId == "season-01-exclusive" ? "賽季專屬造型" : "造型";
    case RewardType::ProfileFrame: return TargetId == "season-01-frame" ? "賽季專屬頭像框" : "頭像框";
    case RewardType::BattlePassXP: return "通行證經驗 ×" + amount;
    case RewardType::Item: return ItemName(TargetId) + " ×" + amount;
    }
    // Every listed kind returns above, so only a number outside the enum gets here.
    return std::string(AnyItem) + " ×" + amount;
}

std::string RewardDefinition::ResolveUnitName(std::string_view id) {
    if (Text::IsBlank(id)) return std::string(UnknownHero);
    if (const auto cached = UnitNames.find(id); cached != UnitNames.end()) return cached->second;
    std::string name;
    // The roster is asked only when no definition loads; a definition with a blank name ends as
    // "未知英雄", not as the roster's name.
    if (const auto unit = ResolveUnit(id)) {
        name = unit->DisplayName();
    } else if (const Units::LegendaryRoster::Entry* entry = Units::LegendaryRoster::Find(id)) {
        name = entry->Name;
    }
    // An unresolved name is not kept, so the hero's asset is looked for again next time.
    if (Text::IsBlank(name)) return std::string(UnknownHero);
    UnitNames.emplace(std::string(id), name);
    return name;
}

std::shared_ptr<const Units::UnitDefinition> RewardDefinition::ResolveUnit(std::string_view id) {
    if (Text::IsBlank(id)) return nullptr;
    return Units::UnitDefinition::Load(Platform::AssetDatabase::Default(), id);
}

PELLORAN_JSON_RECORD(RewardDefinition, Type, TargetId, Amount)

} // namespace Pelloran::Core::Rewards
