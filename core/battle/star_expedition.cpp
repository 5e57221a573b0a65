#include "core/battle/star_expedition.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/records/lane_snapshot.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Battle {

namespace HeroIds = Units::HeroIds;

namespace {

struct DailyRoute {
    const char* Title;
    int32_t Floor;
    float WaveSeconds;
    float SpawnInterval;
    float Health;
    float Growth;
    std::array<const char*, 5> Heroes;
    const char* Tip;
};

// Monday first.
const std::array<DailyRoute, 7>& DailyTable() {
    static const std::array<DailyRoute, 7> table{{
        {"朝霞破陣",
         1,
         21.0f,
         0.66f,
         1.12f,
         1.25f,
         {"flare", "breaker", "burstwave", "frost", "bloom"},
         "怪群密集，先鋪滿輸出，再強化範圍攻擊。"},
        {"碎金關",
         5,
         24.0f,
         1.06f,
         1.06f,
         1.15f,
         {"swift", "tripulse", "twin", "volt", "chorus"},
         "開場有次數盾，多次命中比單發重擊有效。"},
        {"寒山留影",
         3,
         23.0f,
         0.9f,
         1.2f,
         1.85f,
         {"frostqueen", "frost", "hourglass", "starfall", "needle"},
         "第二波生命提高，讓前排留在冰霜中。"},
        {"春雷化雨",
         4,
         27.0f,
         0.82f,
         1.3f,
         1.48f,
         {"growth", "volt", "arc", "stormcrown", "forge"},
         "波次較長，留位置讓增長升星。"},
        {"兩儀陣",
         2,
         23.0f,
         0.98f,
         1.7f,
         1.25f,
         {"taiji", "rankcatalyst", "moonfan", "prism", "pursue"},
         "把「星級」拖到同星太極上，保留二星以上太極。"},
        {"流火劍門",
         6,
         24.0f,
         1.04f,
         2.1f,
         1.32f,
         {"ruzezire", "hexmist", "pursue", "emberseed", "flare"},
         "先召喚八顆球，存金幣強化東劍，再用追擊收尾。"},
        {"星海潮汐",
         7,
         20.0f,
         0.54f,
         1.14f,
         1.38f,
         {"tidecaller", "gravity", "burstwave", "starfall", "twin"},
         "怪潮最密的一天，優先補足攻擊，再調整輔助。"},
    }};
    return table;
}

struct ShowcaseRow {
    std::array<const char*, 4> Partners;
    std::vector<std::string_view> Featured;
};

const std::vector<ShowcaseRow>& PartnerTable() {
    static const std::vector<ShowcaseRow> table{
        {{"swift", "starfall", "frost", "rankcatalyst"}, {"syl", "lens", "mint", "bloom", "chorus", "firefly"}},
        {{"frost", "pursue", "swift", "starfall"}, {"growth", "equalizer", "rankcatalyst"}},
        {{"frost", "volt", "rankcatalyst", "flare"}, {"arc", "snowbell"}},
        {{"rankcatalyst", "hexmist", "frost", "flare"}, {"nova", "twin", "forge", "swift", "emberseed"}},
        {{"hexmist", "frost", "rankcatalyst", "flare"}, {"void"}},
        {{"rankcatalyst", "equalizer", "frost", "flare"}, {"taiji", "pursue", "ascender"}},
        {{"rankcatalyst", "flare", "frost", "bloom"}, {"tempo"}},
        {{"bloom", "flare", "taiji", "rankcatalyst"}, {"chaos", "stone", "gravity", "guardian"}},
        {{"moonfan", "hexmist", "frost", "rankcatalyst"}, {"flare", "ruzezire"}},
        {{"stone", "shock", "rankcatalyst", "flare"}, {"frost"}},
        {{"swift", "flare", "taiji", "rankcatalyst"}, {"xuanwu", "hourglass", "staranchor"}},
        {{"needle", "frost", "flare", "rankcatalyst"}, {"breaker", "hexmist", "starfall", "ironthorn"}},
        {{"frost", "taiji", "flare", "rankcatalyst"}, {"iriscrown", "tidecaller", "stormcrown"}},
        {{"shock", "stone", "frost", "rankcatalyst"}, {"frostqueen"}},
    };
    return table;
}

constexpr std::array<const char*, 4> DefaultPartners{"flare", "frost", "rankcatalyst", "bloom"};

struct TipRow {
    const char* Tip;
    std::vector<std::string_view> Featured;
};

const std::vector<TipRow>& TipTable() {
    static const std::vector<TipRow> table{
        {"把右側星級拖到主角上，升至三星後觀察攻擊。",
         {"nova", "twin", "swift", "forge", "tempo", "pursue", "emberseed"}},
        {"等場上聚到六隻怪，再補召喚，觀察第五命。", {"arc", "breaker", "burstwave", "stormcrown"}},
        {"先少召喚幾顆球，等敵人走到路線後段。", {"stone", "chaos", "gravity", "hourglass", "staranchor"}},
        {"把攻擊英雄留在主角上下左右，試試相鄰加成。", {"bloom", "firefly"}},
        {"讓敵人先燃燒，再看下一次命中的變化。", {"flare", "eclipse"}},
        {"留意有抗性的敵人，觀察破抗前後的傷害差異。", {"prism", "iriscrown"}},
        {"把金幣留給主角，強化後迎戰首領。", {"hunter", "judicator"}},
        {"先讓隊友削血，再觀察主角收尾時觸發的效果。", {"reaper", "soulpact"}},
        {"星核只剩兩點生命。等敵人走到後段，再補召喚。", {"xuanwu", "guardian"}},
        {"留意剛出生的滿血敵人，觀察第一擊。", {"dawnray", "nightveil"}},
        {"讓主角先攻擊，等有幾隻怪再拖到右邊同星英雄上。", {"equalizer", "rankcatalyst"}},
        {"累積箭雨後，點底部西爾卡片釋放，再點一次重新蓄力。", {"syl"}},
        {"多留幾顆晶鏡，觀察爆擊時點亮的星位。", {"lens"}},
        {"保留金芽，注意它自行轉化前後的隊伍變化。", {"mint"}},
        {"蝕霧先讓敵人易傷，虛空再命中同一目標。", {"void"}},
        {"讓霜凍先緩速，觀察雷鳴打中首領時的效果。", {"volt"}},
        {"多召喚幾顆震雷，趁敵人被定身時再次命中。", {"shock"}},
        {"將左側太極拖到中間太極上，合成觸發雲手。", {"taiji"}},
        {"磐岩有機會定身，趁這時讓霜凍擊中同一目標。", {"frost"}},
        {"先保留三顆群鳴，別急著合成。", {"chorus"}},
        {"留下開局的增長，等它自行升星變身。", {"growth"}},
        {"等敵人排成一列，觀察貫穿後方目標的星線。", {"needle"}},
        {"保留耐打的敵人，讓蝕霧多次命中，疊起易傷。", {"hexmist"}},
        {"數到第三次普攻，看月破殤把敵人抗性降為零。", {"moonfan"}},
        {"讓敵人保持緩速，留意冰鈴打出的爆擊。", {"snowbell"}},
        {"重殺暗刃僅限對戰，本場可試用其餘四個星位。", {"hunter-x"}},
        {"等怪物出現，再合成兩顆星隕，召來星雨。", {"starfall"}},
        {"先只留一顆獨星，觀察單獨上陣的加成。", {"sentinel"}},
        {"先等怪群出現，對照第一星開啟前後的攻擊範圍。", {"ruzezire"}},
        {"先看六星攻擊，再將右側星級拖到升格上，升至七星。", {"ascender"}},
        {"數三個攻擊節拍，看第三拍的蓄能攻擊。", {"tripulse"}},
        {"讓鐵棘反覆命中同一個敵人，破甲後再追擊。", {"ironthorn"}},
        {"保留高生命敵人，讓潮汐在同一目標累計四次命中。", {"tidecaller"}},
        {"把龍脈所在的橫列填滿，左右都留隊友。", {"dragonvein"}},
        {"等震雷或磐岩定住敵人，再看霜后的冰刃落下。", {"frostqueen"}},
        {"敵人生命達八成或低至三成時，留意增傷。", {"dawnwarden"}},
        {"讓怪物聚到三隻，再比較場上只剩一隻時的攻擊。", {"mirrorchant"}},
    };
    return table;
}

constexpr const char* DefaultTip = "戰鬥結束時，保留四種不同的英雄。";

float ShowcaseHealth(std::string_view id) {
    if (id == HeroIds::Hourglass) return 5.3f;
    if (id == HeroIds::Staranchor) return 4.8f;
    if (id == HeroIds::Iriscrown || id == HeroIds::Stormcrown) return 4.2f;
    if (id == HeroIds::Tidecaller) return 2.75f;
    if (id == HeroIds::Xuanwu) return 2.65f;
    if (id == HeroIds::Frostqueen) return 2.15f;
    return 1.32f;
}

bool Lists(const std::vector<std::string_view>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

SoloModeRunRules RulesFor(int32_t index, int32_t floor, float seconds, float interval, float hp, float growth,
                          const std::vector<std::string>& roster) {
    // A showcase of a defender starts with only two core lives.
    const bool lastStand =
        index == -1 && !roster.empty() && (roster[0] == HeroIds::Guardian || roster[0] == HeroIds::Xuanwu);
    return SoloModeRunRules::Expedition(floor, StarExpedition::Waves, seconds, interval, hp, growth, lastStand);
}

} // namespace

StarExpedition::StarExpedition(Platform::Time::Date date, int32_t index, std::string title, std::string tip,
                               int32_t floor, float seconds, float interval, float hp, float growth,
                               std::vector<std::string> roster)
    : date_(Platform::Time::FormatDate(date)), title_(std::move(title)), tip_(std::move(tip)),
      heroes_(std::move(roster)),
      seed_(static_cast<int32_t>(static_cast<uint32_t>(Platform::Time::DayNumber(date) ^ 3611385))), index_(index),
      rules_(RulesFor(index, floor, seconds, interval, hp, growth, heroes_)) {}

StarExpedition StarExpedition::Today(Platform::Time::TimePoint clock) {
    const Platform::Time::Date day = Platform::Time::UtcDate(clock);
    int32_t index = Platform::Time::Weekday(day);
    if (index < 0 || index > 6) index = 6;
    const DailyRoute& row = DailyTable()[static_cast<size_t>(index)];
    return StarExpedition(day, index, row.Title, row.Tip, row.Floor, row.WaveSeconds, row.SpawnInterval, row.Health,
                          row.Growth, std::vector<std::string>(row.Heroes.begin(), row.Heroes.end()));
}

StarExpedition StarExpedition::Showcase(Platform::Time::TimePoint clock, const Units::UnitDefinition* unit,
                                        bool awakened) {
    if (!unit || Platform::Text::IsNullOrWhiteSpace(unit->Id()) || unit->Constellation().Nodes().size() != 5) {
        throw Platform::ArgumentError("A hero with five star nodes is required.", "unit");
    }
    const std::string& id = unit->Id();
    std::array<const char*, 4> partners = DefaultPartners;
    for (const ShowcaseRow& row : PartnerTable()) {
        if (Lists(row.Featured, id)) {
            partners = row.Partners;
            break;
        }
    }
    const char* tip = DefaultTip;
    for (const TipRow& row : TipTable()) {
        if (Lists(row.Featured, id)) {
            tip = row.Tip;
            break;
        }
    }
    std::vector<std::string> roster{id};
    roster.insert(roster.end(), partners.begin(), partners.end());
    StarExpedition route(Platform::Time::UtcDate(clock), -1, unit->DisplayName(), tip, 3, 21.0f, 0.75f,
                         ShowcaseHealth(id), 1.55f, std::move(roster));
    route.featuredHero_ = id;
    route.featuredRank_ = awakened ? 5 : 0;
    return route;
}

int32_t StarExpedition::StartingStars() const {
    if (featuredHero_ == HeroIds::Ascender) return 6;
    if (featuredHero_ == HeroIds::Ranger || featuredHero_ == HeroIds::Rankcatalyst) return 3;
    return 2;
}

std::string StarExpedition::Objective() const {
    switch (index_) {
    case -1: return "保有四種不同的英雄";
    case 0: return "場上至少 10 顆球";
    case 1: return "至少 4 顆二星以上";
    case 2: return "場上保有霜后和星隕";
    case 3: return "至少 1 顆三星以上";
    case 4: return "保有二星以上太極";
    case 5: return "東劍至少金幣升級一次";
    default: return "至少 3 種不同的二星球";
    }
}

bool StarExpedition::MeetsGoal(const Match::LaneSnapshot* lane) const {
    if (!lane) return false;
    std::vector<const Match::BoardUnitSnapshot*> balls;
    for (const Match::BoardUnitSnapshot& b : lane->Board) {
        if (b.StarRank > 0 && !b.UnitId.empty()) balls.push_back(&b);
    }
    auto count = [&](auto pred) {
        return std::count_if(balls.begin(), balls.end(), [&](const Match::BoardUnitSnapshot* b) { return pred(*b); });
    };
    auto any = [&](auto pred) { return count(pred) > 0; };
    auto distinct = [&](int32_t minimumStars) {
        std::set<std::string> ids;
        for (const auto* b : balls) {
            if (b->StarRank >= minimumStars) ids.insert(b->UnitId);
        }
        return ids.size();
    };
    switch (index_) {
    case 0: return balls.size() > 9;
    case 1: return count([](const auto& b) { return b.StarRank > 1; }) > 3;
    case 2:
        return any([](const auto& b) { return b.UnitId == HeroIds::Frostqueen; }) &&
               any([](const auto& b) { return b.UnitId == HeroIds::Starfall; });
    case 3: return any([](const auto& b) { return b.StarRank > 2; });
    case 4: return any([](const auto& b) { return b.UnitId == HeroIds::Taiji && b.StarRank > 1; });
    case 5:
        return std::any_of(lane->Upgrades.begin(), lane->Upgrades.end(), [](const Match::BattleUpgradeSnapshot& u) {
            return u.UnitId == HeroIds::Ruzezire && u.Level > 0;
        });
    case -1: return distinct(1) > 3;
    default: return distinct(2) > 2;
    }
}

int32_t StarExpedition::Seals(Match::MatchOutcome outcome, const Match::LaneSnapshot* lane) const {
    if (outcome != Match::MatchOutcome::Victory || !lane || lane->Surrendered || lane->Lives <= 0) return 0;
    int32_t seals = 1;
    if (lane->StartingLives > 0 && lane->Lives >= lane->StartingLives) seals++;
    if (MeetsGoal(lane)) seals++;
    return seals;
}

} // namespace Pelloran::Core::Battle
