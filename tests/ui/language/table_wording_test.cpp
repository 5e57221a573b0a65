// Each table writes spaces, numbers, levels and its everyday words the way its readers do: no
// full-width space inside Latin text, Vietnamese thousands grouped with a point, Simplified Chinese
// free of Taiwan usage, English spelt one way, and a hero's level written "Lv." in every language.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/ui/language/translation_checks.h"
#include "ui/language/translation_table.h"

namespace Pelloran::UI {
namespace {

using namespace Testing;

// Taiwan usage that a Simplified Chinese reader meets as a foreign form, each with the longer
// words in which the same characters are the mainland's own.
const std::vector<GlossaryTerm>& TaiwanForms() {
    static const std::vector<GlossaryTerm> forms = {
        {"资料", {"数据", "信息"}, {"个人资料", "玩家资料"}},
        {"载入", {"加载"}, {}},
        {"设定", {"设置"}, {}},
        {"套用", {"应用"}, {}},
        {"搜寻", {"搜索"}, {}},
        {"纪录", {"记录"}, {}},
        {"平手", {"平局"}, {}},
        {"核准", {"批准"}, {}},
        {"下级", {"下一级"}, {}},
        {"资讯", {"信息"}, {}},
        {"储存", {"保存"}, {}},
        {"重新整理", {"刷新"}, {}},
        {"装置", {"设备"}, {}},
    };
    return forms;
}

// The English spellings the table does not use, each with the one it does.
const std::vector<GlossaryTerm>& EnglishVariants() {
    static const std::vector<GlossaryTerm> variants = {
        {"defence", {"defense"}, {}},
        {"armour", {"armor"}, {}},
        {"health", {"HP"}, {}},
    };
    return variants;
}

// The forms a text holds, in English as whole words in any case.
std::vector<const GlossaryTerm*> FormsIn(std::string_view text, const std::vector<GlossaryTerm>& forms, bool words) {
    const std::string lower = LowerLatin(text);
    std::vector<const GlossaryTerm*> found;
    for (const GlossaryTerm& form : forms) {
        if (!words) {
            if (UsesTerm(std::string(text), form)) found.push_back(&form);
            continue;
        }
        const auto letter = [&](size_t i) {
            return i < lower.size() && std::isalpha(static_cast<unsigned char>(lower[i])) != 0;
        };
        // A word may end in a plural or past ending ("defences", "armoured"), not run on into another.
        const auto ends = [&](size_t i) {
            for (const std::string_view ending : {"", "s", "ed"})
                if (lower.compare(i, ending.size(), ending) == 0 && !letter(i + ending.size())) return true;
            return false;
        };
        for (size_t at = lower.find(form.term); at != std::string::npos; at = lower.find(form.term, at + 1))
            if ((at == 0 || !letter(at - 1)) && ends(at + form.term.size())) {
                found.push_back(&form);
                break;
            }
    }
    return found;
}

TranslationTable LoadTable(std::string_view code) {
    std::string error;
    auto table = TranslationTable::Load(SourceRoot() / "assets", code, error);
    EXPECT_TRUE(table) << code << ": " << error;
    return table ? std::move(*table) : TranslationTable{};
}

std::string Line(const std::string& source, const std::string& translation) {
    return "\n  \"" + Escaped(source) + "\" -> \"" + Escaped(translation) + "\"";
}

TEST(TableWording, AFullWidthSpaceInsideLatinTextIsFound) {
    struct Case {
        const char* text;
        bool wordsSpacedOrdinarily;
        bool found;
    };
    const Case cases[] = {
        {"Choice {0:N0}　Own {1:N0}", true, true}, // between items of an English line
        {"　코어 {0}", true, true},                // at the start of a Korean one
        {"Choice {0:N0}  Own {1:N0}", true, false},
        {"UNIT　PROFILE · 星核档案", false, true}, // between two Latin words in Chinese
        {"Lv.{0}　{1:N0} / {2:N0}", false, false}, // beside numbers, the Japanese gap
        {"個人目標 6 点　·　星盟合計", false, false},
        {"Đợt 　 đầu", false, true}, // ordinary spaces around it aside
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasFullWidthSpaceInLatinText(c.text, c.wordsSpacedOrdinarily), c.found) << c.text;
}

TEST(TableWording, NoTableHasAFullWidthSpaceInsideLatinText) {
    for (std::string_view code : TranslatedCodes()) {
        std::ostringstream report;
        size_t count = 0;
        const TranslationTable table = LoadTable(code);
        for (const auto& [source, translation] : table.Entries())
            if (HasFullWidthSpaceInLatinText(translation, SpacesWordsWithOrdinarySpaces(code))) {
                report << Line(source, translation);
                ++count;
            }
        EXPECT_EQ(count, 0u) << TranslationTable::FileFor("assets", code).string() << ": " << count
                             << " lines hold a full-width space inside Latin text:" << report.str();
    }
}

TEST(TableWording, AVietnameseNumberWrittenTheEnglishWayIsFound) {
    struct Case {
        const char* text;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"Nhận ngay 1,280 kim cương", {"1,280"}},
        {"Nhận ngay 1.280 kim cương", {}},
        {"sau khoảng 5.3 giây", {"5.3"}},
        {"sau khoảng 5,3 giây", {}},
        {"Ám Nhận $2,000 và 1,250,000 vàng", {"2,000", "1,250,000"}},
        {"1.250.000 vàng trong 0,25 giây", {}},
        {"Trong {0:0.0} ms, {1:N0} vàng", {}}, // placeholders are formatted at run time
        {"tất cả Lv.3, 99%", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(EnglishStyleNumbers(c.text), c.found) << c.text;
}

TEST(TableWording, VietnameseNumbersGroupThousandsWithAPointAndDecimalsWithAComma) {
    std::ostringstream report;
    size_t count = 0;
    const TranslationTable table = LoadTable("vi");
    for (const auto& [source, translation] : table.Entries())
        for (const std::string& number : EnglishStyleNumbers(translation)) {
            report << Line(source, translation) << " writes " << number;
            ++count;
        }
    EXPECT_EQ(count, 0u) << TranslationTable::FileFor("assets", "vi").string() << " writes " << count
                         << " numbers the English way:" << report.str();
}

TEST(TableWording, ARegionalFormIsFoundOutsideTheWordsThatAllowIt) {
    struct Case {
        const char* text;
        bool words;
        size_t found;
    };
    const Case cases[] = {
        {"正在载入英雄资料…", false, 2},
        {"正在加载英雄数据…", false, 0},
        {"无法保存个人资料，请重试。", false, 0}, // the mainland's own word
        {"个人资料与兑换资料", false, 1},
        {"下级：{0}", false, 1},
        {"下一级：{0}", false, 0},
        {"Lower the target's Defence", true, 1},
        {"Base health {0:N0}  Armour {1}", true, 2},
        {"Armoured defences", true, 2}, // with their endings
        {"Healthy", true, 0},           // part of a longer word
        {"Base HP {0:N0}  Armor {1}", true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormsIn(c.text, c.words ? EnglishVariants() : TaiwanForms(), c.words).size(), c.found) << c.text;
}

TEST(TableWording, SimplifiedChineseKeepsToMainlandWordsAndEnglishToOneSpelling) {
    struct Case {
        std::string_view code;
        const std::vector<GlossaryTerm>& forms;
        bool words;
    };
    const Case cases[] = {{"zh-Hans", TaiwanForms(), false}, {"en", EnglishVariants(), true}};
    for (const Case& c : cases) {
        std::ostringstream report;
        size_t count = 0;
        const TranslationTable table = LoadTable(c.code);
        for (const auto& [source, translation] : table.Entries())
            for (const GlossaryTerm* form : FormsIn(translation, c.forms, c.words)) {
                report << Line(source, translation) << " says " << form->term << " for " << form->renderings.front();
                ++count;
            }
        EXPECT_EQ(count, 0u) << TranslationTable::FileFor("assets", c.code).string() << ": " << count
                             << " words of another usage:" << report.str();
    }
}

TEST(TableWording, AHeroLevelIsCountedWhereItStandsBesideItsNumber) {
    struct Case {
        const char* text;
        bool source;
        int mentions;
    };
    const Case cases[] = {
        {"等級 {0}", true, 1},                // the collection's label
        {"{0} · 等級 {1} · 已滿級", true, 1}, // inside a line
        {"等級 —", true, 1},                  // no level yet
        {"指揮官 Lv.1", true, 1},             // the lobby's way
        {"升至 Lv.11 起", true, 1},           // ... in a sentence
        {"在角色頁提升英雄等級。", true, 0},  // the word, no level
        {"Lv.{0}", false, 1},                 // the one form
        {"Lv.—", false, 1},
        {"{0} · Lv. {1} · Max", false, 0}, // a space between
        {"lvl.1", false, 0},               // another abbreviation
        {"レベル {0}", false, 0},          // the word
    };
    for (const Case& c : cases) EXPECT_EQ(LevelMentions(c.text, c.source), c.mentions) << c.text;
}

TEST(TableWording, EveryTableWritesAHeroLevelAsLv) {
    for (std::string_view code : TranslatedCodes()) {
        std::ostringstream report;
        size_t count = 0;
        const TranslationTable table = LoadTable(code);
        for (const auto& [source, translation] : table.Entries())
            if (LevelMentions(translation, false) < LevelMentions(source, true)) {
                report << Line(source, translation);
                ++count;
            }
        EXPECT_EQ(count, 0u) << TranslationTable::FileFor("assets", code).string() << ": " << count
                             << " lines write a level otherwise than \"Lv.\" before its number:" << report.str();
    }
}

} // namespace
} // namespace Pelloran::UI
