/*
 * Supplies built-in team recommendations and cosmetics from values written in the code.
 * Recommendations are filtered from a static team table by the hero ids the caller has, while the
 * cosmetics are a fixed list built anew on each call. Both return vectors the caller owns, so
 * changing a result does not touch the table.
 */
#include "core/content/unit_management_content_factory.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Pelloran::Core::Content {

namespace {

// Ids and texts are views of literals, which outlive the table. Modes and tags are owned strings
// because they are passed on as whole vectors of strings.
struct BuiltInTeam {
    std::string_view Id;
    std::string_view Name;
    std::array<std::string_view, 5> Units;
    std::vector<std::string> Modes;
    std::vector<std::string> Tags;
    std::string_view Positioning;
    std::string_view Description;
};

// Unit ids must be spelled exactly like the caller's hero ids: a misspelt one drops its whole team
// from the result without an error.
const std::vector<BuiltInTeam>& Teams() {
    static const std::vector<BuiltInTeam> teams = {
        {"starter-balance",
         "星核均衡隊",
         {"flare", "frost", "volt", "void", "ruzezire"},
         {"Challenge", "Endless"},
         {"新手", "均衡"},
         "火焰與雷電放前排，冰霜與虛空居中減速。",
         "開局即可組成的五人隊，輸出與控場兼顧。"},
        {"dawn-breakers",
         "朝霞破陣隊",
         {"flare", "breaker", "burstwave", "frost", "bloom"},
         {"Challenge", "Coop"},
         {"範圍", "清怪"},
         "先鋪滿輸出，再把範圍攻擊升到高星。",
         "面對密集怪群時以範圍傷害快速清場。"},
        {"frost-hold",
         "寒霜守線隊",
         {"frostqueen", "frost", "hourglass", "starfall", "needle"},
         {"Challenge", "Endless", "Coop"},
         {"控場", "傳奇"},
         "讓前排留在冰霜中，時砂與星隕放在中央。",
         "以冰霜與時間減速拖住怪物，由星隕收尾。"},
        {"storm-growth",
         "春雷成長隊",
         {"growth", "volt", "arc", "stormcrown", "forge"},
         {"Endless", "Versus"},
         {"成長", "傳奇"},
         "留位置讓成長升星，雷冠居中連鎖。",
         "波次越長越強，適合長時間的對戰。"},
    };
    return teams;
}

} // namespace

std::vector<Records::RecommendationDefinition>
UnitManagementContentFactory::CreateRecommendations(const std::vector<std::string>& heroIds) {
    const auto given = [&](std::string_view id) {
        return std::find(heroIds.begin(), heroIds.end(), id) != heroIds.end();
    };
    std::vector<Records::RecommendationDefinition> result;
    for (const BuiltInTeam& team : Teams()) {
        // A team is offered whole or not at all. Given flare, frost, volt, void and ruzezire,
        // starter-balance qualifies while dawn-breakers stops at breaker; with no hero ids the
        // result is empty.
        if (!std::all_of(team.Units.begin(), team.Units.end(), given)) continue;
        result.emplace_back(team.Id, team.Name, std::vector<std::string>(team.Units.begin(), team.Units.end()),
                            team.Modes, team.Tags, team.Positioning, team.Description, "local", "1", true);
    }
    return result;
}

std::vector<Cosmetics::CosmeticDefinition> UnitManagementContentFactory::CreateCosmetics() {
    using namespace Cosmetics;
    // Gives the nested aggregate a flat parameter list, so each row below reads as one call.
    // Several parameters are strings in a row, and swapping two of them, such as name and
    // description, would still compile.
    auto make = [](std::string id, CosmeticType type, CosmeticRarity rarity, std::string unit,
                   CosmeticUnlockMethod method, std::string name, std::string description, int32_t order,
                   std::string asset) {
        return CosmeticDefinition{std::move(id),   type,         rarity,
                                  std::move(unit), {method, {}}, {std::move(name), std::move(description), order},
                                  std::move(asset)};
    };
    // The order number restarts for each type: the two unit frames use 10 and 20, and each other
    // type begins again at 10. The chromatic effect is the one entry unlocked by an event; the
    // others are unlocked by default.
    return {
        make("UnitFrame_MoonSilverCircuit", CosmeticType::UnitFrame, CosmeticRarity::Common, "",
             CosmeticUnlockMethod::Default, "月銀迴路", "銀色星環沿著球體流轉，是傳奇英雄的預設外框。", 10,
             "BallVisuals/BallVisual_UnitFrame_MoonSilverCircuit"),
        make("UnitFrame_NativeArtwork", CosmeticType::UnitFrame, CosmeticRarity::Common, "",
             CosmeticUnlockMethod::Default, "原生畫作", "不加外框，呈現英雄球體原本的畫作。", 20, ""),
        make("BallVisual_PurpleSword", CosmeticType::UnitAppearance, CosmeticRarity::Common, "ruzezire",
             CosmeticUnlockMethod::Default, "紫劍", "紫劍英雄最初的球體造型。", 10,
             "BallVisuals/BallVisual_PurpleSword"),
        make("ChromaticEffect_CrystalCyanPulse", CosmeticType::ChromaticEffect, CosmeticRarity::Epic, "",
             CosmeticUnlockMethod::Event, "晶青脈動", "球體表面泛起晶青色的脈動光暈。", 10,
             "BallVisuals/BallVisual_ChromaticEffect_CrystalCyanPulse"),
        make("Battlefield_DefaultSpaceArena", CosmeticType::BattlefieldSkin, CosmeticRarity::Common, "",
             CosmeticUnlockMethod::Default, "星海競技場", "群星環繞的預設戰場。", 10,
             "Battlefields/Battlefield_DefaultSpaceArena"),
    };
}

} // namespace Pelloran::Core::Content
