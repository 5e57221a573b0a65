// Every name and description of the authored assets has a translation in each of the five tables,
// and every table keeps to its language's glossary.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_database.h"
#include "tests/ui/language/translation_checks.h"
#include "ui/language/game_language.h"
#include "ui/language/translation_table.h"

namespace Pelloran::UI {
namespace {

namespace fs = std::filesystem;
using namespace Testing;

struct AssetText {
    std::string text;
    // CollectTexts fills in the path of keys inside the file; AssetTexts then puts the file's own
    // path in front.
    std::string where;
    bool name = false; // a name is shown whole, never looked up by its numbers
};

// The keys under which an asset holds a text a player reads.
bool IsShownKey(std::string_view key) { return key == "displayName" || key == "description" || key == "title"; }

// Walks the JSON depth first and carries the path along, so {"skins": [{"title": "初耀"}]} yields
// the text 初耀 at skins[0].title. Results are appended to out, which is not cleared first.
void CollectTexts(const nlohmann::json& j, const std::string& path, std::vector<AssetText>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            const std::string at = path.empty() ? key : path + "." + key;
            if (value.is_string() && IsShownKey(key)) {
                const std::string text = value.get<std::string>();
                // A text without Chinese characters needs no translation and is dropped. Of the
                // three shown keys only a description may be matched line by line; the other two
                // count as names.
                if (HasHan(text)) out.push_back({text, at, key != "description"});
            } else {
                // A shown key that holds an object or array is walked like any other. A number, or
                // a string under another key, ends the recursion without adding anything.
                CollectTexts(value, at, out);
            }
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) CollectTexts(j[i], path + "[" + std::to_string(i) + "]", out);
    }
}

// The Chinese names and descriptions of every asset file, first place of each, in file order.
std::vector<AssetText> AssetTexts() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / "assets"))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting makes the place reported for a repeated text
    // the same on each run.
    std::sort(files.begin(), files.end());
    std::vector<AssetText> texts;
    std::set<std::string> seen;
    for (const fs::path& file : files) {
        // With exceptions turned off a broken file parses to a discarded value. That is reported
        // below and then yields no texts, as it is neither object nor array, and the remaining
        // files are still read.
        const nlohmann::json j = nlohmann::json::parse(ReadFile(file), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << file << " is not JSON";
        std::vector<AssetText> found;
        CollectTexts(j, "", found);
        for (AssetText& t : found) {
            // A text is kept once, however many assets share it. Its first place decides both the
            // reported location and whether it is held to the rule for names.
            if (!seen.insert(t.text).second) continue;
            t.where = fs::relative(file, SourceRoot()).string() + ": " + t.where;
            texts.push_back(std::move(t));
        }
    }
    return texts;
}

// The asset root's tables are the ones read; the language goes back to the source afterwards.
class AssetTextsTest : public ::testing::Test {
protected:
    AssetTextsTest() { GameLanguage::SetTableRoot(SourceRoot() / "assets"); }
    ~AssetTextsTest() override {
        // Language and table root are static settings of GameLanguage, so without this they would
        // carry over into later tests of the same process.
        GameLanguage::Select(GameLanguage::SourceCode);
        GameLanguage::SetTableRoot(Platform::AssetDatabase::Default().Root());
    }
};

// Whether the selected language shows the text translated, the way a skill text is looked up: the
// whole text, else each line by itself or as a template of its numbers.
bool Translated(const TranslationTable& table, std::string_view text) {
    // The table comes as a parameter, but TranslateNumbers below works on the selected language.
    // The caller must therefore have selected the language this table belongs to.
    if (table.Find(text)) return true;
    // A line without Chinese characters passes. Any other line fails only if the table lacks it
    // and TranslateNumbers hands it back unchanged, which is how a missing template shows.
    for (const std::string& line : SplitOn(text, '\n'))
        if (HasHan(line) && !table.Find(line) && GameLanguage::TranslateNumbers(line) == line) return false;
    return true;
}

// Pins a few known texts, so that a collector which overlooks names or descriptions fails here
// instead of leaving the table check below with less to look for.
TEST_F(AssetTextsTest, TheAssetsNameTheirHeroesNodesEnemiesAndSkins) {
    const std::vector<AssetText> texts = AssetTexts();
    const auto has = [&](std::string_view text) {
        return std::any_of(texts.begin(), texts.end(), [&](const AssetText& t) { return t.text == text; });
    };
    EXPECT_TRUE(has("電弧"));                 // a hero's name
    EXPECT_TRUE(has("電弧在敵人之間跳躍。")); // its description
    EXPECT_TRUE(has("初耀"));                 // a star-fate node's name
}

TEST_F(AssetTextsTest, EveryNameAndDescriptionOfTheAssetsIsInEveryTable) {
    const std::vector<AssetText> texts = AssetTexts();
    ASSERT_FALSE(texts.empty());
    std::ostringstream report;
    size_t missing = 0;
    for (std::string_view code : TranslatedCodes()) {
        // Needed before Translated is called, whose number templates follow the selected language.
        GameLanguage::Select(code);
        const TranslationTable* table = GameLanguage::Table(code);
        ASSERT_TRUE(table) << code << ": no table";
        std::ostringstream lines;
        size_t count = 0;
        for (const AssetText& t : texts) {
            // A name must stand in the table whole. A description may also be covered line by line
            // or through its number templates.
            if (t.name ? table->Find(t.text) != nullptr : Translated(*table, t.text)) continue;
            lines << "# " << t.where << "\n" << Escaped(t.text) << "\t\n";
            ++count;
        }
        if (count == 0) continue;
        missing += count;
        report << "\n"
               << TranslationTable::FileFor("assets", code).string() << " lacks " << count
               << " asset texts (where each is, then the text and a tab: fill in the translation):\n"
               << lines.str();
    }
    // Checked once after the loop, so a single run lists the gaps of all languages together.
    EXPECT_EQ(missing, 0u) << "Untranslated texts in the assets:" << report.str();
}

// Problems are reported with EXPECT because gtest's ASSERT macros return without a value and
// cannot be used in a function that returns one. The terms parsed are returned even then.
std::vector<GlossaryTerm> LoadGlossary(std::string_view code) {
    const fs::path file = SourceRoot() / "assets" / "Localization" / "glossary" / (std::string(code) + ".tsv");
    EXPECT_TRUE(fs::exists(file)) << file;
    std::string error;
    std::vector<GlossaryTerm> terms = ParseGlossary(ReadFile(file), error);
    EXPECT_EQ(error, "") << file;
    return terms;
}

TEST(Glossary, TheCheckFindsALineThatLeavesATermOut) {
    struct Case {
        const char* table;
        size_t breaches;
    };
    // Each line holds a term, a tab and the accepted renderings parted by bars. An optional third
    // column names a longer word inside which the term does not count. The line starting with # is
    // no term, which leaves three.
    const std::string glossary = "# terms\n合成\tmerge|merging\n守護\tGuardian\t守護戰線\n波次\tđợt\n";
    // In the fifth case the first 守護 belongs to 守護戰線 and is excused, but the second stands alone
    // and calls for "Guardian"; "Guard" does not satisfy it, so there is one breach.
    const Case cases[] = {
        {"合成兩顆球\tMerge two balls\n", 0},       // any case
        {"合成中\tMerging\n", 0},                   // another form
        {"合成兩顆球\tCombine two balls\n", 1},     // the term rendered otherwise
        {"守護戰線\tHold the line\n", 0},           // the characters in a longer word
        {"守護戰線的守護\tGuard of the line\n", 1}, // ... and alone as well
        {"合成守護\tFuse the guard\n", 2},          // two terms left out
        {"波次較長\tĐợt dài\n", 0},                 // an accented capital
        {"召喚\tSummon\n", 0},                      // no term
    };
    std::string error;
    const std::vector<GlossaryTerm> terms = ParseGlossary(glossary, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(terms.size(), 3u);
    for (const Case& c : cases) {
        const auto table = TranslationTable::Parse(c.table, "case.tsv", error);
        ASSERT_TRUE(table) << error;
        EXPECT_EQ(GlossaryBreaches(*table, terms).size(), c.breaches) << c.table;
    }
}

// In order: no renderings column, an empty one, an empty choice between two bars, a longer word
// that does not contain its term, and a fourth column.
TEST(Glossary, AMalformedGlossaryLineIsRefused) {
    for (const char* content :
         {"合成\n", "合成\t\n", "合成\tmerge||fuse\n", "守護\tGuardian\t戰線\n", "合成\tmerge\tx合成\ty\n"}) {
        std::string error;
        ParseGlossary(content, error);
        EXPECT_NE(error, "") << content;
    }
}

TEST(Glossary, EveryLanguageHasAGlossaryOfTheSameTerms) {
    std::set<std::string> reference;
    for (const GlossaryTerm& t : LoadGlossary("en")) reference.insert(t.term);
    // With an empty reference the comparison below would pass without checking anything.
    ASSERT_FALSE(reference.empty());
    for (std::string_view code : TranslatedCodes()) {
        std::set<std::string> terms;
        for (const GlossaryTerm& t : LoadGlossary(code)) {
            // The set's insert reports false for a term it already holds, which is how a doubled
            // line is found.
            EXPECT_TRUE(terms.insert(t.term).second) << code << ": \"" << t.term << "\" twice";
        }
        for (const std::string& term : reference)
            EXPECT_TRUE(terms.count(term)) << code << ": the glossary lacks \"" << term << "\"";
    }
}

TEST(Glossary, EveryHeroAndTacticNameIsAGlossaryTerm) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / "assets" / "Definitions")) {
        // rfind from position 0 can match only at the start, so this keeps the files whose names
        // begin with Unit_.
        if (!entry.is_regular_file() || entry.path().filename().string().rfind("Unit_", 0) != 0) continue;
        const nlohmann::json j = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
        if (j.is_object() && j.contains("displayName") && j["displayName"].is_string())
            names.insert(j["displayName"].get<std::string>());
    }
    // Shows that the scan really found the unit files. It comes before the tactic names are added,
    // so they cannot help to reach the number.
    ASSERT_GT(names.size(), 50u);
    for (const char* tactic : {"星火超頻", "凝時星環", "星核爆發", "星幕結界"}) names.insert(tactic);
    std::set<std::string> terms;
    for (const GlossaryTerm& t : LoadGlossary("en")) terms.insert(t.term);
    // The name has to equal a term in full; being part of a longer term is not enough.
    for (const std::string& name : names) EXPECT_TRUE(terms.count(name)) << "\"" << name << "\" is not in the glossary";
}

// Loads each table straight from the source tree, so it needs neither the fixture's table root nor
// a selected language.
TEST(Glossary, EveryTableKeepsToItsGlossary) {
    for (std::string_view code : TranslatedCodes()) {
        std::string error;
        const auto table = TranslationTable::Load(SourceRoot() / "assets", code, error);
        ASSERT_TRUE(table) << code << ": " << error;
        std::ostringstream report;
        const std::vector<std::string> breaches = GlossaryBreaches(*table, LoadGlossary(code));
        for (const std::string& b : breaches) report << "\n  " << b;
        EXPECT_TRUE(breaches.empty()) << TranslationTable::FileFor("assets", code).string() << " leaves "
                                      << breaches.size() << " glossary terms out:" << report.str();
    }
}

} // namespace
} // namespace Pelloran::UI
