/*
 * Maps the versus bosses between skill number, enemy id and display text. Bosses holds the one
 * table, and a boss's row decides its skill number. The text getters read string copies made from
 * that table on first use, while SkillFor and FeaturedRosterPosition search by id.
 */
#include "core/battle/pvp_boss_catalog.h"

#include "core/battle/enemy_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {

namespace {

struct Texts {
    std::array<std::string, 7> ids;
    std::array<std::string, 7> names;
    std::array<std::string, 7> skills;
};

// The table holds string views, but the getters return const std::string&. Copying the texts once
// into a static gives those references something lasting to point to. Bosses must not call back
// into this function, as its initialisation depends on that table.
const Texts& AllTexts() {
    static const Texts texts = [] {
        Texts t;
        const auto& bosses = PvpBossCatalog::Bosses();
        for (size_t i = 0; i < bosses.size(); ++i) {
            t.ids[i] = std::string(bosses[i].EnemyId);
            t.names[i] = std::string(bosses[i].Name);
            t.skills[i] = std::string(bosses[i].SkillText);
        }
        return t;
    }();
    return texts;
}

size_t IndexFor(int32_t skillNumber) {
    // The range is checked before the subtraction and cast, since 0 would otherwise turn into a
    // huge index.
    if (skillNumber < 1 || skillNumber > PvpBossCatalog::Count) throw Platform::IndexOutOfRangeError();
    return static_cast<size_t>(skillNumber - 1);
}

} // namespace

const std::array<PvpBossCatalog::Boss, 7>& PvpBossCatalog::Bosses() {
    // Row order is the numbering: row 0 is skill 1, so boss-weaver in row 3 is skill 4. Inserting
    // or moving a row renumbers the bosses after it.
    static const std::array<Boss, 7> bosses{{
        {"deep-space-lord", "深淵饕王", "吞噬同路小怪，吸收其剩餘生命的 10 倍"},
        {"boss-tithe", "逆流星爵", "召喚半價至下隻首領出場。隨機 5 顆降 1 星，1 星移除"},
        {"boss-reaper", "七刃裁決者", "清除場上星級最高的 2 位可被清除的英雄"},
        {"boss-weaver", "萬相織后", "重洗場上英雄的種類與星級，最高 4 星"},
        {"boss-brand", "蝕印魔君", "施加魔刻，無法爆擊且攻擊力降低 30%"},
        {"boss-basilisk", "凝岩蛇皇", "石化 1 名英雄，鎖定位置與星級"},
        {"boss-eraser", "斷星巨像", "全場英雄降 2 星，最低 1 星，並清空場內升級"},
    }};
    return bosses;
}

const std::string& PvpBossCatalog::IdFor(int32_t skillNumber) { return AllTexts().ids[IndexFor(skillNumber)]; }
const std::string& PvpBossCatalog::NameFor(int32_t skillNumber) { return AllTexts().names[IndexFor(skillNumber)]; }
const std::string& PvpBossCatalog::SkillTextFor(int32_t skillNumber) {
    return AllTexts().skills[IndexFor(skillNumber)];
}

int32_t PvpBossCatalog::SkillFor(std::string_view enemyId) {
    const auto& bosses = Bosses();
    for (size_t i = 0; i < bosses.size(); ++i) {
        if (bosses[i].EnemyId == enemyId) return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

int32_t PvpBossCatalog::FeaturedRosterPosition(const std::vector<std::shared_ptr<const EnemyDefinition>>& roster,
                                               int32_t skill) {
    // The range test comes first so that IdFor cannot throw its own index error.
    if (skill >= 1 && skill <= Count) {
        const std::string& id = IdFor(skill);
        for (size_t i = 0; i < roster.size(); ++i) {
            // Null roster entries are skipped. The result counts from 0, unlike the skill number,
            // and the first match wins.
            if (roster[i] && roster[i]->Id() == id) return static_cast<int32_t>(i);
        }
    }
    throw Platform::InvalidOperationError("Featured boss missing from roster.");
}

} // namespace Pelloran::Core::Battle
