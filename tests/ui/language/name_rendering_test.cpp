// Distinct things of one kind keep distinct names in every language: two heroes, skills, star-fate
// nodes, modules, tactics or enemies that read alike could not be told apart on screen.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/battle/star_fate_book.h"
#include "core/overclock/overclock_catalog.h"
#include "core/units/legendary_roster.h"
#include "tests/ui/language/translation_checks.h"
#include "ui/language/translation_table.h"

namespace Pelloran::UI {
namespace {

namespace fs = std::filesystem;
using namespace Testing;

// The names of one kind: each source name with the things it names. A star-fate node's name may be
// the same node rank of many heroes; a thing of any other kind has a name of its own.
struct Kind {
    bool sharedSourcesAllowed = false;
    std::map<std::string, std::set<std::string>> names;

    void Add(const std::string& source, const std::string& thing) {
        if (!source.empty()) names[source].insert(thing);
    }
};
using Kinds = std::map<std::string, Kind>;

std::string Text(const nlohmann::json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

// Every name the game shows of its heroes, skills, star-fate nodes, modules and gear, tactics and
// enemies: the authored assets and what the code builds.
Kinds NamesOfTheGame() {
    Kinds kinds;
    Kind &heroes = kinds["hero"], &skills = kinds["skill"], &nodes = kinds["star-fate node"],
         &modules = kinds["module or gear"], &tactics = kinds["tactic"], &enemies = kinds["enemy"];
    nodes.sharedSourcesAllowed = true;
    std::set<std::string> heroIds;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / "assets" / "Definitions")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string file = entry.path().filename().string();
        const nlohmann::json j = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
        if (!j.is_object()) continue;
        const std::string id = Text(j, "id");
        if (file.rfind("Unit_", 0) == 0) {
            heroIds.insert(id);
            heroes.Add(Text(j, "displayName"), id);
            if (j.contains("mechanic")) skills.Add(Text(j["mechanic"], "title"), id + " skill");
            if (j.contains("ultimate")) skills.Add(Text(j["ultimate"], "displayName"), id + " ultimate");
            if (j.contains("constellation") && j["constellation"].contains("nodes"))
                for (const auto& node : j["constellation"]["nodes"])
                    nodes.Add(Text(node, "displayName"), Text(node, "id"));
        } else if (file.rfind("Enemy_", 0) == 0) {
            enemies.Add(Text(j, "displayName"), id.empty() ? file : id);
        }
    }
    for (const auto& entry : Core::Units::LegendaryRoster::Entries()) {
        heroIds.insert(entry.Id);
        heroes.Add(entry.Name, entry.Id);
        skills.Add(entry.Title, entry.Id + " skill");
        for (const auto& node : Core::Units::LegendaryRoster::CreateConstellations(entry))
            nodes.Add(node.DisplayName(), node.Id());
    }
    for (const std::string& id : heroIds)
        if (const auto* page = Core::Battle::StarFateBook::For(id))
            for (size_t rank = 0; rank < page->size(); ++rank)
                nodes.Add(std::string((*page)[rank].Name), id + " fate " + std::to_string(rank + 1));
    for (const auto& module : Core::Overclock::OverclockCatalog::All()) {
        // The four tiers of a family are one thing.
        const std::string family = module.Id.substr(0, module.Id.rfind('-'));
        modules.Add(module.Name, family);
    }
    for (const char* tactic : {"星火超頻", "凝時星環", "星核爆發", "星幕結界"}) tactics.Add(tactic, tactic);
    // A hero's pages list its skills and its star-fate nodes together: neither may read as the other.
    Kind& abilities = kinds["skill or star-fate node"];
    for (const auto& [source, things] : skills.names)
        for (const std::string& thing : things) abilities.Add(source, thing);
    for (const auto& [source, things] : nodes.names) abilities.Add(source, "a star-fate node");
    return kinds;
}

// How a name reads: Latin letters in one case, spaces, hyphens, apostrophes and middle dots left out.
std::string Reading(std::string_view name) {
    std::string out;
    for (char32_t c : Platform::Text::DecodeUtf8(LowerLatin(name))) {
        if (c == ' ' || c == '-' || c == '\'' || c == 0x2019 || c == 0xB7 || c == 0x30FB || c == 0x3000) continue;
        Platform::Text::AppendUtf8(out, c);
    }
    return out;
}

// Each fault of a kind in one language: a source naming two things, or two sources read alike.
std::vector<std::string> SharedNames(const std::string& kind, const Kind& names, const TranslationTable& table) {
    std::vector<std::string> faults;
    std::map<std::string, std::vector<std::string>> byReading;
    for (const auto& [source, things] : names.names) {
        if (things.size() > 1 && !names.sharedSourcesAllowed) {
            std::string list;
            for (const std::string& thing : things) list += (list.empty() ? "" : ", ") + thing;
            faults.push_back(kind + " \"" + source + "\" names " + list);
        }
        const std::string* rendering = table.Find(source);
        byReading[Reading(rendering ? *rendering : source)].push_back(source);
    }
    for (const auto& [reading, sources] : byReading) {
        if (sources.size() < 2) continue;
        std::string list;
        for (const std::string& source : sources) {
            const std::string* rendering = table.Find(source);
            list += (list.empty() ? "" : ", ") + source + " \"" + (rendering ? *rendering : source) + "\"";
        }
        faults.push_back(kind + " names read alike: " + list);
    }
    return faults;
}

TEST(NameRendering, NamesThatReadAlikeAndOneNameForTwoThingsAreFound) {
    Kind heroes;
    heroes.Add("曙光", "dawn");
    heroes.Add("曙暉", "glow");
    heroes.Add("晨星", "star");
    heroes.Add("晨星", "other-star");
    heroes.Add("星隕", "fall");
    Kind nodes = heroes;
    nodes.sharedSourcesAllowed = true;
    std::string error;
    const auto table = TranslationTable::Parse(
        "曙光\tDawn Light\n曙暉\tdawn-light\n晨星\tMorning Star\n星隕\tStarfall\n", "case.tsv", error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(SharedNames("hero", heroes, *table),
              (std::vector<std::string>{"hero \"晨星\" names other-star, star",
                                        "hero names read alike: 曙光 \"Dawn Light\", 曙暉 \"dawn-light\""}));
    EXPECT_EQ(SharedNames("node", nodes, *table).size(), 1u) << "a shared node name is no fault";
    const auto apart = TranslationTable::Parse("曙光\tDawnlight\n曙暉\tDawnglow\n", "case.tsv", error);
    ASSERT_TRUE(apart) << error;
    Kind two;
    two.Add("曙光", "dawn");
    two.Add("曙暉", "glow");
    EXPECT_TRUE(SharedNames("hero", two, *apart).empty());
}

TEST(NameRendering, NoTwoNamesOfOneKindShareARenderingInAnyLanguage) {
    const Kinds kinds = NamesOfTheGame();
    const std::map<std::string, size_t> least = {
        {"hero", 50},  {"skill", 50}, {"star-fate node", 300},         {"module or gear", 60},
        {"tactic", 4}, {"enemy", 20}, {"skill or star-fate node", 350}};
    for (const auto& [kind, count] : least)
        EXPECT_GE(kinds.at(kind).names.size(), count) << kind << ": fewer names than the game has";
    for (std::string_view code : TranslatedCodes()) {
        std::string error;
        const auto table = TranslationTable::Load(SourceRoot() / "assets", code, error);
        ASSERT_TRUE(table) << code << ": " << error;
        std::ostringstream report;
        size_t count = 0;
        for (const auto& [kind, names] : kinds)
            for (const std::string& fault : SharedNames(kind, names, *table)) {
                report << "\n  " << fault;
                ++count;
            }
        EXPECT_EQ(count, 0u) << TranslationTable::FileFor("assets", code).string() << ":" << report.str();
    }
}

} // namespace
} // namespace Pelloran::UI
