/*
 * Builds the expansion monsters and the spawn-weight tables in code. The monster table is created
 * on the first call to All, and lookups by id, tint and scale all read that one shared table.
 * Configure copies an entry into an enemy definition. The wave tables take one row of weights per
 * listed wave and pass through Weights, which shares the elite weight among three kinds from wave
 * 3 on.
 */
#include "core/battle/monster_expansion_catalog.h"

#include "core/battle/enemy_archetype_rules.h"

namespace Pelloran::Core::Battle {

namespace {

// Puts the shield's hit count from EnemyArchetypeRules into the text, so the wording follows the
// rule when it changes. The template must keep its {0} token: without it, find returns npos and
// replace throws.
std::string FormatShieldCounterplay() {
    std::string text = "護盾承受 {0} 次命中，每次只受 1 點傷害。破盾時額外損失 20% 最大生命。";
    const std::string token = "{0}";
    text.replace(text.find(token), token.size(), std::to_string(EnemyArchetypeRules::EliteShieldHits));
    return text;
}

std::vector<MonsterExpansionEntry> BuildEntries() {
    using Platform::Color;
    using Platform::Vector2;
    // Values are positional and follow the field order of MonsterExpansionEntry. For iron-bastion
    // that reads as 260 health, speed 1.55, armor 75, no resistances and a reward of 34. Swapped
    // neighbouring floats would still compile, so change the struct and these rows together.
    // EnemyMovementSystem::BaseSpeed looks only at the sign of a definition's speed and takes the
    // pace from its kind.
    return {
        {"meteor-sprinter", "疾行彗獸", "swift-shade", "生命較低、移動迅速；緩速與集中火力可阻止突破。",
         EnemyKind::Sprinter, 90.0f, 2.6f, 0.0f, 0.0f, 0.0f, 24, Color(1.0f, 0.84f, 0.48f, 1.0f), Vector2(0.86f, 1.1f)},
        {"iron-bastion", "鐵甲堡獸", "crystal-guard", "厚甲慢行；防禦穿透能有效削弱護甲。", EnemyKind::Armored, 260.0f,
         1.55f, 75.0f, 0.0f, 0.0f, 34, Color(0.62f, 0.76f, 1.0f, 1.0f), Vector2(1.14f, 0.96f)},
        {"prism-seer", "稜光術靈", "thunder-wisp", "元素抗性較高；物理攻擊或抗性穿透可克制。", EnemyKind::Resistant,
         170.0f, 2.05f, 5.0f, 0.05f, 0.45f, 30, Color(0.46f, 1.0f, 0.95f, 1.0f), Vector2(0.94f, 1.15f)},
        {"bloom-mender", "綠芽癒獸", "aegis-shell", "每秒回復最大生命的 2%；集中爆發可避免久戰。",
         EnemyKind::Regeneration, 220.0f, 1.8f, 8.0f, 0.05f, 0.05f, 32, Color(0.55f, 1.0f, 0.64f, 1.0f),
         Vector2(1.08f, 0.9f)},
        {"rift-twin", "裂影雙生", "crystal-guard",
         "首次被擊倒時分裂成兩隻同種怪物，各有母體一半生命。分身被擊倒後消失。", EnemyKind::SplitElite, 340.0f, 2.0f,
         8.0f, 0.0f, 0.0f, 36, Color(0.9f, 0.55f, 1.0f, 1.0f), Vector2(1.0f, 1.0f)},
        {"glass-warden", "晶璃盾衛", "aegis-shell", FormatShieldCounterplay(), EnemyKind::HitShieldElite, 300.0f, 2.0f,
         8.0f, 0.0f, 0.0f, 36, Color(0.52f, 0.96f, 1.0f, 1.0f), Vector2(1.0f, 1.0f)},
    };
}

std::vector<EnemySpawnWeight> Weights(int32_t wave, float normal, float fast, float shield, float elite,
                                      float lightning, float sprinter, float armor, float resist, float regeneration) {
    // Before wave 3 the whole elite weight stays on the plain Elite. From wave 3 it is divided
    // 40/30/30, which keeps the total: an elite weight of 20 gives 8 to Elite and 6 each to
    // SplitElite and HitShieldElite.
    const bool early = wave < 3;
    const float split = early ? 0.0f : elite * 0.3f;
    // Kinds with weight 0 stay in the list, so it holds the same eleven kinds in the same order
    // for every wave.
    return {
        EnemySpawnWeight(EnemyKind::Normal, normal),
        EnemySpawnWeight(EnemyKind::Fast, fast),
        EnemySpawnWeight(EnemyKind::Shield, shield),
        EnemySpawnWeight(EnemyKind::Elite, early ? elite : elite * 0.4f),
        EnemySpawnWeight(EnemyKind::SplitElite, split),
        EnemySpawnWeight(EnemyKind::HitShieldElite, split),
        EnemySpawnWeight(EnemyKind::Lightning, lightning),
        EnemySpawnWeight(EnemyKind::Sprinter, sprinter),
        EnemySpawnWeight(EnemyKind::Armored, armor),
        EnemySpawnWeight(EnemyKind::Resistant, resist),
        EnemySpawnWeight(EnemyKind::Regeneration, regeneration),
    };
}

} // namespace

const std::vector<MonsterExpansionEntry>& MonsterExpansionCatalog::All() {
    // Built once and never changed afterwards, so the pointers Find returns into it stay valid
    // until the program shuts down.
    static const std::vector<MonsterExpansionEntry> entries = BuildEntries();
    return entries;
}

const MonsterExpansionEntry* MonsterExpansionCatalog::Find(std::string_view id) {
    for (const MonsterExpansionEntry& entry : All()) {
        if (entry.Id == id) return &entry;
    }
    return nullptr;
}

Platform::Color MonsterExpansionCatalog::PresentationTint(std::string_view id) {
    // An id outside the table gets white here and a 1 by 1 scale below, so callers need no check
    // of their own.
    const MonsterExpansionEntry* entry = Find(id);
    return entry ? entry->Tint : Platform::Color::White();
}

Platform::Vector2 MonsterExpansionCatalog::PresentationScale(std::string_view id) {
    const MonsterExpansionEntry* entry = Find(id);
    return entry ? entry->Scale : Platform::Vector2(1.0f, 1.0f);
}

void MonsterExpansionCatalog::Configure(EnemyDefinition& definition, const MonsterExpansionEntry& entry) {
    definition.Configure(entry.Id, entry.Name, entry.Kind, entry.Hp, entry.Speed, entry.Armor, 0.0f, entry.Reward,
                         entry.Tint);
    // The tags are the kind's name and a shared expansion tag; the visual id comes from the
    // entry's own id, as in "enemy-visual-rift-twin", not from SpriteSourceId.
    definition.ConfigureRuntimeStats(entry.PhysicalResistance, entry.MagicResistance, 0.03f, 0.0f, 0.02f,
                                     {ToString(entry.Kind), "ExpansionMonster"}, {}, "enemy-visual-" + entry.Id);
}

EnemyWaveSpawnProfile MonsterExpansionCatalog::Profile(int32_t wave, float normal, float fast, float shield,
                                                       float elite, float lightning, float sprinter, float armor,
                                                       float resist, float regeneration) {
    return EnemyWaveSpawnProfile(
        wave, Weights(wave, normal, fast, shield, elite, lightning, sprinter, armor, resist, regeneration));
}

EnemyWaveSpawnProfile MonsterExpansionCatalog::ProfileWithBoss(int32_t wave, float normal, float fast, float shield,
                                                               float elite, float lightning, float sprinter,
                                                               float armor, float resist, float regeneration,
                                                               float boss) {
    // The boss weight is appended after the elite split, so it is used as given and comes last in
    // the list.
    auto weights = Weights(wave, normal, fast, shield, elite, lightning, sprinter, armor, resist, regeneration);
    weights.emplace_back(EnemyKind::Boss, boss);
    return EnemyWaveSpawnProfile(wave, std::move(weights));
}

std::vector<EnemyWaveSpawnProfile> MonsterExpansionCatalog::SoloProfiles() {
    // The arguments of each row add up to 100, so they read as percentages, and the elite split
    // does not disturb that. Wave 5 is 18+12+10+15+10+8+7+6+6 plus 8 for the boss. Keep the sum
    // when tuning a row if the numbers should still read that way.
    return {
        Profile(1, 55, 25, 0, 20, 0, 0, 0, 0, 0),
        Profile(2, 45, 30, 0, 25, 0, 0, 0, 0, 0),
        Profile(3, 28, 18, 14, 20, 0, 10, 10, 0, 0),
        Profile(4, 22, 16, 12, 18, 10, 8, 8, 6, 0),
        ProfileWithBoss(5, 18, 12, 10, 15, 10, 8, 7, 6, 6, 8),
        ProfileWithBoss(10, 12, 12, 12, 15, 12, 8, 7, 7, 7, 8),
    };
}

std::vector<EnemyWaveSpawnProfile> MonsterExpansionCatalog::VersusProfiles() {
    // These rows also add up to 100, but none of them gives the Boss kind a weight.
    return {
        Profile(1, 70, 30, 0, 0, 0, 0, 0, 0, 0),      Profile(2, 40, 20, 20, 0, 0, 20, 0, 0, 0),
        Profile(3, 22, 14, 16, 12, 8, 12, 10, 6, 0),  Profile(4, 15, 12, 12, 10, 8, 14, 12, 10, 7),
        Profile(6, 12, 10, 10, 10, 8, 15, 14, 12, 9),
    };
}

} // namespace Pelloran::Core::Battle
