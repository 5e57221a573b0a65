// The star-fate texts: a rank's display name and its one-line effect in the player's language.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/battle/star_fate_book.h"
#include "screens/heroes/star_fate_text.h"
#include "ui/language/game_language.h"
#include "ui/language/translation_table.h"

namespace Pelloran::Screens::Heroes {
namespace {

using Core::Battle::FateCondition;
using Core::Battle::FateGift;
using Core::Battle::StarFate;
using Core::Battle::StarFateBook;

// A row holds the name expected when the caller passes "fallback" as its own default, so that word
// in a row means neither the book nor the fixed names had an answer.
struct NameCase {
    std::string_view id;
    int32_t tier;
    std::string_view name;
};

TEST(StarFateText, NamesComeFromTheActiveNodeThenTheFixedNamesThenTheFallback) {
    // The bloom rows cover ranks 1 to 5, then step just outside on both sides: 0 and 6 must give
    // the caller's default, not the nearest rank's name. For eclipse, ranks 1 and 3 come from book
    // nodes while rank 2 is filled in by a fixed name.
    const NameCase cases[] = {
        {"bloom", 1, "萌葉相依"},
        {"bloom", 2, "花藤交織"},
        {"bloom", 3, "春芽共生"},
        {"bloom", 4, "繁花庇蔭"},
        {"bloom", 5, "萬木成森"},
        {"bloom", 0, "fallback"},
        {"bloom", 6, "fallback"},
        {"eclipse", 2, "蝕心焰"},
        {"firefly", 2, "流螢相照"},
        {"soulpact", 2, "魂金契約"},
        {"hourglass", 2, "緩沙"},
        {"iriscrown", 2, "折虹破障"},
        {"judicator", 2, "斷罪王冠"},
        {"nightveil", 2, "夜幕奇襲"},
        {"staranchor", 2, "鎮守星港"},
        {"tidecaller", 2, "潮波凝滯"},
        {"stormcrown", 2, "連鎖雷霆"},
        {"dragonvein", 2, "一脈連天"},
        {"frostqueen", 2, "霜晶綻裂"},
        {"dawnwarden", 2, "初光映暮"},
        {"mirrorchant", 2, "雙鏡回音"},
        // Fixed names are for the second rank only; an active node names itself.
        {"nobody", 2, "fallback"},
        {"", 1, "fallback"},
        {"growth", 1, "萌芽"},
        {"eclipse", 1, "日蝕"},
        {"eclipse", 3, "食甚"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(StarFateText::Name(c.id, c.tier, "fallback"), c.name) << c.id << " " << c.tier;
    // The fixed names stand in only for nodes the book leaves empty.
    EXPECT_FALSE(StarFateBook::Node("eclipse", 2).Active());
}

// The node is built by hand, so the expected wording does not depend on what the book holds.
struct LineCase {
    StarFate node;
    std::string_view line;
};

TEST(StarFateText, TheEffectJoinsTheConditionAndTheGiftWithItsValue) {
    // A Soon value counts tenths of a second: 15 reads 1.5, 5 reads 0.5 and 20 reads 2, with no
    // trailing zero. The other gifts print the number as it stands, so Power 12 is 12%. An unknown
    // value empties its half but leaves the joining punctuation, while condition None drops the
    // whole line.
    const LineCase cases[] = {
        {{"n", FateCondition::Growing, FateGift::Soon, 15}, "進入成長倒數時，成長時間縮短 1.5 秒。"},
        {{"n", FateCondition::Growing, FateGift::Soon, 20}, "進入成長倒數時，成長時間縮短 2 秒。"},
        {{"n", FateCondition::Grow, FateGift::Soon, 5}, "完成成長轉化時，成長時間縮短 0.5 秒。"},
        {{"n", FateCondition::Boss, FateGift::Power, 12}, "命中首領時，本次普攻傷害提高 12%。"},
        {{"n", FateCondition::Alone, FateGift::Armor, 4}, "只剩一名敵人時，使目標防禦降低 4 點，持續 2 秒。"},
        {{"n", FateCondition::Unsealed, FateGift::Weak, 30},
         "敵人抗性已被削弱時，使目標受到的傷害增加 30%，持續 2 秒。"},
        {{"n", FateCondition::Crisis, FateGift::Ward, 3},
         "星核生命不高於 2時，使目標全抗性降低 3 個百分點，持續 2 秒。"},
        // Outside the tables: that half of the line is empty.
        {{"n", static_cast<FateCondition>(99), FateGift::Power, 12}, "時，本次普攻傷害提高 12%。"},
        {{"n", FateCondition::Boss, static_cast<FateGift>(77), 12}, "命中首領時，。"},
        {{"n", FateCondition::Boss, FateGift::Empty, 12}, "命中首領時，。"},
        // A node without a condition is not active: no text.
        {{"n", FateCondition::None, FateGift::Power, 12}, ""},
    };
    for (const LineCase& c : cases) EXPECT_EQ(StarFateText::Extra(c.node), c.line) << c.line;
}

TEST(StarFateText, TheBooksNodesGiveTheirLineAndEmptyRanksNone) {
    // This overload looks the node up by id and rank. An inactive node, an unknown id and a rank
    // past the last must all come back as an empty string.
    EXPECT_EQ(StarFateText::Extra("growth", 1), "進入成長倒數時，成長時間縮短 0.5 秒。");
    EXPECT_EQ(StarFateText::Extra("eclipse", 2), "");
    EXPECT_EQ(StarFateText::Extra("nobody", 1), "");
    EXPECT_EQ(StarFateText::Extra("growth", 9), "");
}

// Every condition and gift has a text, and each reads in every language the game offers.
TEST(StarFateText, EveryPieceIsTranslatedInEveryLanguage) {
    // The bounds here and below are written out, so a condition or gift numbered past them is not
    // covered until they are raised.
    for (int32_t c = 1; c <= 36; ++c) EXPECT_FALSE(StarFateText::Condition(static_cast<FateCondition>(c)).empty()) << c;
    for (int32_t g = 1; g <= 16; ++g) EXPECT_FALSE(StarFateText::Gift(static_cast<FateGift>(g)).empty()) << g;
    for (const std::string_view code : UI::GameLanguage::Codes) {
        if (code == UI::GameLanguage::SourceCode) continue;
        UI::GameLanguage::Select(code);
        // This pair puts two checks in one line: a source word that must vanish in translation,
        // and a fraction whose decimal mark follows the language.
        const std::string line = StarFateText::Extra({"n", FateCondition::Boss, FateGift::Soon, 15});
        EXPECT_EQ(line.find("首領"), std::string::npos) << code << ": " << line;
        EXPECT_NE(line.find(code == "vi" ? "1,5" : "1.5"), std::string::npos) << code << ": " << line;
        const UI::TranslationTable* table = UI::GameLanguage::Table(code);
        ASSERT_NE(table, nullptr) << code;
        EXPECT_NE(table->Find("{0}時，{1}。"), nullptr) << code;
        for (int32_t c = 1; c <= 36; ++c) {
            // The text serves as the table key, so it has to stay in the source language whichever
            // language is selected.
            const std::string_view text = StarFateText::Condition(static_cast<FateCondition>(c));
            EXPECT_NE(table->Find(text), nullptr) << code << ": " << text;
        }
        for (int32_t g = 1; g <= 16; ++g) {
            const std::string_view text = StarFateText::Gift(static_cast<FateGift>(g));
            EXPECT_NE(table->Find(text), nullptr) << code << ": " << text;
        }
    }
    // The selection outlives the test, and the other tests here compare against source-language
    // text.
    UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
}

} // namespace
} // namespace Pelloran::Screens::Heroes
