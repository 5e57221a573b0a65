// The language service over tables written by the tests: selection, translation, formatting, the
// stored login language and the table format.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/profile/player_profile.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/storage/stored_settings.h"
#include "tests/ui/language/language_test_support.h"
#include "ui/language/translation_table.h"

namespace Pelloran::UI {
namespace {

using Testing::LanguageTest;

// Each row is a source text, a tab and its translation. Four rows test placeholders: "{0} 對 {1}"
// swaps its two, 缺少數值 drops its value, 多出數值 asks for a {1} that the source lacks, and 壞掉 leaves a
// brace open. The last row spells its line break as a backslash and an n, which the table reader
// turns into a real newline. Tests append rows of their own to this text, so it must end with a
// newline.
constexpr std::string_view EnglishTable = "# test table\n"
                                          "設定\tSettings\n"
                                          "幀率上限已設為 {0} FPS\tFrame rate cap set to {0} FPS\n"
                                          "{0} 對 {1}\t{1} versus {0}\n"
                                          "缺少數值 {0}\tValue missing\n"
                                          "多出數值 {0}\tValues {0} and {1}\n"
                                          "壞掉 {0}\tBroken {0\n"
                                          "護盾破裂，怪物定身 {0} 秒\tShield broken: the monster is rooted for {0} s\n"
                                          "第 {0} 天，共 {1} 天\tDay {0} of {1}\n"
                                          "剩餘 {0} 天 {1:00} 小時\t{0}d {1:00}h left\n"
                                          "剩餘 {0} 小時 {1} 分鐘\t{0}h {1}m left\n"
                                          "已結束\tEnded\n"
                                          "第一行\tFirst line\n"
                                          "整段\\n說明\tWhole\\ntext\n";

// Compared as whole vectors, so a changed order fails as well as a missing entry. The two lists
// share positions: index 3 is "ja" in one and "日本語" in the other.
TEST_F(LanguageTest, CodesAndNamesAreTheSixLanguagesInOrder) {
    const std::vector<std::string_view> codes(GameLanguage::Codes.begin(), GameLanguage::Codes.end());
    EXPECT_EQ(codes, (std::vector<std::string_view>{"zh-Hant", "zh-Hans", "en", "ja", "ko", "vi"}));
    const std::vector<std::string_view> names(GameLanguage::Names.begin(), GameLanguage::Names.end());
    EXPECT_EQ(names,
              (std::vector<std::string_view>{"繁體中文", "简体中文", "English", "日本語", "한국어", "Tiếng Việt"}));
}

TEST_F(LanguageTest, SelectTakesASupportedCodeAndFallsBackToTraditionalChinese) {
    for (std::string_view code : GameLanguage::Codes) {
        EXPECT_TRUE(GameLanguage::Supports(code));
        GameLanguage::Select(code);
        EXPECT_EQ(GameLanguage::Current(), code);
    }
    GameLanguage::Select("en");
    EXPECT_EQ(GameLanguage::CurrentName(), "English");
    // Codes match exactly: "EN" fails on its case, and "zh-TW" and "zh" are not taken as other
    // spellings of "zh-Hant".
    for (std::string_view unknown : {"fr", "", "EN", "zh-TW", "zh"}) {
        EXPECT_FALSE(GameLanguage::Supports(unknown));
        // Japanese is selected first so that the fallback shows. If Select merely ignored an
        // unknown code, Current would still answer "ja" here.
        GameLanguage::Select("ja");
        GameLanguage::Select(unknown);
        EXPECT_EQ(GameLanguage::Current(), "zh-Hant") << unknown;
        EXPECT_EQ(GameLanguage::CurrentName(), "繁體中文");
    }
}

TEST_F(LanguageTest, TranslateAnswersTheTableTextOrTheSource) {
    WriteTable("en", EnglishTable);
    EXPECT_EQ(GameLanguage::Translate("設定"), "設定"); // zh-Hant shows the source
    GameLanguage::Select("en");
    EXPECT_EQ(GameLanguage::Translate("設定"), "Settings");
    EXPECT_EQ(GameLanguage::Translate("沒有翻譯"), "沒有翻譯");
    EXPECT_EQ(GameLanguage::Translate(""), "");
    GameLanguage::Select("ja"); // no table at all
    EXPECT_EQ(GameLanguage::Translate("設定"), "設定");
}

TEST_F(LanguageTest, APlayerNameIsShownAsChosenAndOnlyTheStartingNameIsTranslated) {
    WriteTable("en", std::string(EnglishTable) + "星核指揮官\tStar Core Commander\n");
    // PlayerName gets nothing but the stored text, so a starting name is told from a chosen one by
    // its wording alone. This check ties the constant to the name a new profile really holds.
    EXPECT_EQ(GameLanguage::DefaultCommanderName, Core::Profile::PlayerProfile{}.DisplayName)
        << "the name a new profile starts with";
    const struct {
        const char* Language;
        const char* Stored;
        const char* Shown;
    } cases[] = {
        {"zh-Hant", "星核指揮官", "星核指揮官"},
        {"en", "星核指揮官", "Star Core Commander"},
        {"en", "設定", "設定"}, // a chosen name that happens to be a source text stays as typed
        {"en", "Nova Tide", "Nova Tide"},
        {"ja", "星核指揮官", "星核指揮官"}, // no table: the source
    };
    for (const auto& c : cases) {
        GameLanguage::Select(c.Language);
        EXPECT_EQ(GameLanguage::PlayerName(c.Stored), c.Shown) << c.Language << " " << c.Stored;
    }
}

// A translation is used when it asks for the same placeholders as its source; otherwise the source
// template is filled instead, so no value is lost. For "多出數值 {0}" the source needs {0} and the
// translation {0} and {1}, so 5 gives "多出數值 5".
TEST_F(LanguageTest, FormatFillsTheTranslationOnlyWhenItsPlaceholdersFit) {
    WriteTable("en", EnglishTable);
    GameLanguage::Select("en");
    struct Case {
        std::string_view templateText;
        std::vector<Platform::NumberFormat::FormatArg> args;
        std::string expected;
    };
    // Lookup goes by the whole template, format specs included. The last case finds "剩餘 {0} 天
    // {1:00} 小時", and the {1:00} of its translation pads 5 to "05".
    const std::vector<Case> cases = {
        {"幀率上限已設為 {0} FPS", {60}, "Frame rate cap set to 60 FPS"},
        {"{0} 對 {1}", {"甲", "乙"}, "乙 versus 甲"},    // reordered
        {"缺少數值 {0}", {5}, "缺少數值 5"},             // the translation drops a value
        {"多出數值 {0}", {5}, "多出數值 5"},             // it asks for one that is not there
        {"壞掉 {0}", {5}, "壞掉 5"},                     // it is malformed
        {"沒有翻譯 {0:N0}", {12345}, "沒有翻譯 12,345"}, // no translation
        {"剩餘 {0} 天 {1:00} 小時", {2, 5}, "2d 05h left"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameLanguage::Format(c.templateText, c.args), c.expected) << c.templateText;
    // The values may also be passed directly instead of in a vector.
    EXPECT_EQ(GameLanguage::Format("幀率上限已設為 {0} FPS", 120), "Frame rate cap set to 120 FPS");
    GameLanguage::Select("zh-Hant");
    EXPECT_EQ(GameLanguage::Format("幀率上限已設為 {0} FPS", 30), "幀率上限已設為 30 FPS");
    // One argument fills index 0 only, so {1} has no value. A source template has nothing to fall
    // back to, which is why this throws while a bad translation does not.
    EXPECT_THROW(GameLanguage::Format("來源壞掉 {1}", 1), Platform::ArgumentError);
}

// The input here is finished text, not a template. "第 3 天，共 1,000 天" is looked up as "第 {0} 天，共
// {1} 天", finds "Day {0} of {1}" and becomes "Day 3 of 1,000". The grouped 1,000 counts as one
// number and keeps its comma.
TEST_F(LanguageTest, TranslateNumbersLooksUpTheTemplateAndPutsTheNumbersBack) {
    WriteTable("en", EnglishTable);
    GameLanguage::Select("en");
    EXPECT_EQ(GameLanguage::TranslateNumbers("設定"), "Settings"); // a direct translation first
    EXPECT_EQ(GameLanguage::TranslateNumbers("護盾破裂，怪物定身 0.7 秒"),
              "Shield broken: the monster is rooted for 0.7 s");
    EXPECT_EQ(GameLanguage::TranslateNumbers("第 3 天，共 1,000 天"), "Day 3 of 1,000");
    EXPECT_EQ(GameLanguage::TranslateNumbers("沒有翻譯 3 次"), "沒有翻譯 3 次");
    // The row for "缺少數值 {0}" exists, but its translation has no place for the 7, so the source
    // text is returned whole.
    EXPECT_EQ(GameLanguage::TranslateNumbers("缺少數值 7"), "缺少數值 7"); // its translation does not fit
    GameLanguage::Select("ko");                                            // no table is loaded
    EXPECT_EQ(GameLanguage::TranslateNumbers("護盾破裂，怪物定身 0.7 秒"), "護盾破裂，怪物定身 0.7 秒");
}

// Rows with a spec such as {0:N0} serve Format, which is given that very template. Rows with a
// bare {0} serve TranslateNumbers, which only sees the written number.
constexpr std::string_view VietnameseTable = "# test table\n"
                                             "鑽石 {0:N0}\t{0:N0} kim cương\n"
                                             "冷卻 {0:0.#} 秒\tHồi chiêu {0:0.#} giây\n"
                                             "第 {0} 天，共 {1} 天\tNgày {0} trên {1}\n"
                                             "版本 {0}\tPhiên bản {0}\n";

TEST_F(LanguageTest, VietnameseWritesNumbersWithAPointForThousandsAndACommaForTheDecimal) {
    // The shared English table has no rows for these two formatted templates, so they are added
    // for this test.
    WriteTable("en", std::string(EnglishTable) +
                         std::string("鑽石 {0:N0}\t{0:N0} diamonds\n冷卻 {0:0.#} 秒\tCooldown {0:0.#} s\n"));
    WriteTable("vi", VietnameseTable);
    struct Case {
        std::string_view Language;
        std::string Diamonds, Cooldown, Days, Grouped, Fraction;
    };
    const std::vector<Case> cases = {
        {"en", "1,280 diamonds", "Cooldown 2.5 s", "Day 3 of 1,000", "1,234,567", "0.75"},
        {"vi", "1.280 kim cương", "Hồi chiêu 2,5 giây", "Ngày 3 trên 1.000", "1.234.567", "0,75"},
        {"zh-Hant", "鑽石 1,280", "冷卻 2.5 秒", "第 3 天，共 1,000 天", "1,234,567", "0.75"},
    };
    // The same five calls run in each language, so the expected strings differ in wording and
    // marks alone. 1280 is "1,280" in English and "1.280" in Vietnamese, and 2.5 becomes "2,5"
    // there.
    for (const Case& c : cases) {
        GameLanguage::Select(c.Language);
        EXPECT_EQ(GameLanguage::Format("鑽石 {0:N0}", 1280), c.Diamonds) << c.Language;
        EXPECT_EQ(GameLanguage::Format("冷卻 {0:0.#} 秒", 2.5f), c.Cooldown) << c.Language;
        EXPECT_EQ(GameLanguage::TranslateNumbers("第 3 天，共 1,000 天"), c.Days) << c.Language;
        EXPECT_EQ(GameLanguage::Number(1234567, "N0"), c.Grouped) << c.Language;
        EXPECT_EQ(GameLanguage::Number(0.75, "0.##"), c.Fraction) << c.Language;
    }
    GameLanguage::Select("vi");
    // Format writes its numbers in the selected language's marks even when it falls back to the
    // source. TranslateNumbers differs: it returns an untranslated Chinese text with its marks
    // unchanged, as the next test shows.
    EXPECT_EQ(GameLanguage::Format("沒有翻譯 {0:N0}", 12345), "沒有翻譯 12.345") << "the source template too";
    // Both texts match the row "版本 {0}", so the whole of "1.2.3" or "12,34" lands in {0}. It must
    // come back as written: two points make no decimal, and a thousands comma needs three digits
    // after it.
    EXPECT_EQ(GameLanguage::TranslateNumbers("版本 1.2.3"), "Phiên bản 1.2.3") << "a version is no number";
    EXPECT_EQ(GameLanguage::TranslateNumbers("版本 12,34"), "Phiên bản 12,34") << "nor a badly grouped one";
    // Data keeps the invariant text whatever the player reads.
    EXPECT_EQ(Platform::NumberFormat::Format(1280, "N0"), "1,280");
    // Vietnamese is still selected at this point, so these two checks show that NumberFormat does
    // not follow the language. With a decimal comma the text would end in "1,5" and be a different
    // id.
    EXPECT_EQ(Platform::NumberFormat::Composite("challenge-floor-{0:00}-{1:0.0}", {7, 1.5}), "challenge-floor-07-1.5");
}

// In Vietnamese the two marks trade places within one number: "12,345.75" becomes "12.345,75". A
// comma counts as grouping only before exactly three digits, so "12,34" and "1,2345" stay as they
// are, and so does a number with a letter right before it, such as "v1.2".
TEST_F(LanguageTest, NumbersRewritesTheMarksOfTrueNumbersOnly) {
    WriteTable("vi", std::string(VietnameseTable) + "共 {0} 傷害，版本 v{1}\t{0} sát thương, phiên bản v{1}\n");
    WriteTable("en", EnglishTable);
    struct Case {
        std::string_view Shown, Vietnamese;
    };
    const Case cases[] = {
        {"1,280", "1.280"},                 // grouped
        {"3,895,187", "3.895.187"},         // grouped twice
        {"2.5", "2,5"},                     // decimal
        {"12,345.75", "12.345,75"},         // both
        {"15.5%", "15,5%"},                 // percent
        {"159.7K", "159,7K"},               // compact
        {"1.5E+15", "1,5E+15"},             // exponent form
        {"-1,280", "-1.280"},               // negative
        {"×1.5", "×1,5"},                   // a multiplier
        {"NT$1,990", "NT$1.990"},           // a price
        {"1,280 / 2,000", "1.280 / 2.000"}, // several
        {"1.2.3", "1.2.3"},                 // a version
        {"v1.2", "v1.2"},                   // ... with its letter
        {"12:30", "12:30"},                 // a time
        {"x2", "x2"},                       // a count
        {"Lv.1", "Lv.1"},                   // a level
        {"12,34", "12,34"},                 // badly grouped: no number
        {"1,2345", "1,2345"},               // ... nor this
        {"127.0.0.1", "127.0.0.1"},         // an address
        {"oc-fury-s", "oc-fury-s"},         // an id
        {"", ""},
    };
    for (const Case& c : cases) {
        // The inner loop below leaves Korean selected, so Vietnamese has to be chosen again for
        // each case.
        GameLanguage::Select("vi");
        EXPECT_EQ(GameLanguage::Numbers(c.Shown), c.Vietnamese) << c.Shown;
        for (std::string_view code : {"zh-Hant", "zh-Hans", "en", "ja", "ko"}) {
            GameLanguage::Select(code);
            EXPECT_EQ(GameLanguage::Numbers(c.Shown), c.Shown) << code << ": " << c.Shown;
        }
    }
    // A text with nothing but numbers and signs to translate takes the marks as well; a Chinese text
    // without a translation stays the source, for the checks that look for one.
    GameLanguage::Select("vi");
    // No row exists for this text. It has no words to translate, so rewriting the marks is all
    // that is left to do.
    EXPECT_EQ(GameLanguage::TranslateNumbers("12.5%"), "12,5%");
    EXPECT_EQ(GameLanguage::TranslateNumbers("沒有翻譯 1,280"), "沒有翻譯 1,280");
    // Looked up as "共 {0} 傷害，版本 v{1}". The first number is rewritten to 3.895.187, while 1.5 keeps
    // its point because of the v before it; the marks are therefore judged by the surrounding
    // text, not by the number alone.
    EXPECT_EQ(GameLanguage::TranslateNumbers("共 3,895,187 傷害，版本 v1.5"), "3.895.187 sát thương, phiên bản v1.5");
}

// The argument is written with plain spaces and each becomes U+3000 where the language calls for
// it. Korean keeps the plain ones, so the rule is not simply one for all CJK languages.
TEST_F(LanguageTest, SpacedWritesFullWidthSpacesOnlyInChineseAndJapanese) {
    const struct {
        std::string_view Language;
        std::string Dot, Gap;
    } cases[] = {
        {"zh-Hant", "\u3000·\u3000", "\u3000"},
        {"zh-Hans", "\u3000·\u3000", "\u3000"},
        {"ja", "\u3000·\u3000", "\u3000"},
        {"en", " · ", " "},
        {"ko", " · ", " "},
        {"vi", " · ", " "},
    };
    for (const auto& c : cases) {
        GameLanguage::Select(c.Language);
        EXPECT_EQ(GameLanguage::Spaced(" · "), c.Dot) << c.Language;
        EXPECT_EQ(GameLanguage::Spaced(" "), c.Gap) << c.Language;
        // A text without spaces passes through unchanged in each language.
        EXPECT_EQ(GameLanguage::Spaced("Lv.3"), "Lv.3") << c.Language;
    }
}

TEST_F(LanguageTest, SkillDescriptionKeepsTheLineBreaks) {
    WriteTable("en", EnglishTable);
    GameLanguage::Select("en");
    // The whole text is tried first. This one has a single row covering both lines, and neither
    // line has a row of its own, so going line by line would leave it in Chinese.
    EXPECT_EQ(GameLanguage::SkillDescription("整段\n說明"), "Whole\ntext");
    // No row covers this whole text, so each line is translated by itself. The second line needs
    // its number taken out first, the empty line stays empty and the unknown last line stays as
    // the source, which keeps the number of lines the same.
    EXPECT_EQ(GameLanguage::SkillDescription("第一行\n護盾破裂，怪物定身 2 秒\n\n其他"),
              "First line\nShield broken: the monster is rooted for 2 s\n\n其他");
}

// A negative count gives an empty text and zero gives the ended text. Below 1440 minutes the
// result has hours and minutes; from 1440 on it has days and two-digit hours, with the remaining
// minutes dropped. 4319 minutes are 2 days and 1439 minutes, which is 23 full hours, so "2d 23h
// left".
TEST_F(LanguageTest, RemainingTimeAroundTheDayAndHourBounds) {
    WriteTable("en", EnglishTable);
    struct Case {
        int64_t minutes;
        std::string source, english;
    };
    const std::vector<Case> cases = {
        {-1, "", ""},
        {-2000, "", ""},
        {0, "已結束", "Ended"},
        {1, "剩餘 0 小時 1 分鐘", "0h 1m left"},
        {59, "剩餘 0 小時 59 分鐘", "0h 59m left"},
        {61, "剩餘 1 小時 1 分鐘", "1h 1m left"},
        {1439, "剩餘 23 小時 59 分鐘", "23h 59m left"},
        {1440, "剩餘 1 天 00 小時", "1d 00h left"},
        {1500, "剩餘 1 天 01 小時", "1d 01h left"},
        {4319, "剩餘 2 天 23 小時", "2d 23h left"},
    };
    for (const Case& c : cases) {
        GameLanguage::Select("zh-Hant");
        // The ended text is handed over in the source language and translated by the call, so 0
        // minutes gives "Ended" in English.
        EXPECT_EQ(GameLanguage::RemainingTime(c.minutes, "已結束"), c.source) << c.minutes;
        GameLanguage::Select("en");
        EXPECT_EQ(GameLanguage::RemainingTime(c.minutes, "已結束"), c.english) << c.minutes;
    }
}

TEST_F(LanguageTest, LoginLocaleRoundTripsThroughTheStoredSetting) {
    // Nothing has been stored yet, and that reads as an empty text rather than as the default
    // language.
    EXPECT_EQ(GameLanguage::LoginLocale(), "");
    GameLanguage::SetLoginLocale("ja");
    EXPECT_EQ(settings.GetString("Vexmoor.LoginLocale"), "ja");
    EXPECT_EQ(GameLanguage::LoginLocale(), "ja");
    EXPECT_EQ(settings.SaveCount(), 1);
    GameLanguage::SetLoginLocale("ja"); // unchanged: nothing written
    EXPECT_EQ(settings.SaveCount(), 1);
    GameLanguage::SetLoginLocale("fr"); // unsupported: ignored
    EXPECT_EQ(GameLanguage::LoginLocale(), "ja");
    EXPECT_EQ(settings.SaveCount(), 1);

    // The device's file keeps it across a new process.
    const std::filesystem::path file = root / "stored-settings.json";
    {
        // This store is destroyed at the end of the block, so the value read further down can only
        // come from the file. UseSettings is given a pointer to it, so nothing that reads the
        // settings may stand between the closing brace and the next UseSettings.
        Platform::Storage::FileStoredSettings device(file);
        GameLanguage::UseSettings(&device);
        GameLanguage::SetLoginLocale("vi");
    }
    Platform::Storage::FileStoredSettings reopened(file);
    GameLanguage::UseSettings(&reopened);
    EXPECT_EQ(GameLanguage::LoginLocale(), "vi");
    // The local store is destroyed before the fixture is, and the fixture's destructor still
    // selects a language before it drops the settings. Handing back the fixture's own store avoids
    // leaving a pointer to a dead object in between.
    GameLanguage::UseSettings(&settings);
}

TEST_F(LanguageTest, UnreadableStoredSettingsReadAsNone) {
    const std::filesystem::path file = root / "stored-settings.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store opens the file.
    std::ofstream(file) << "{ not json";
    Platform::Storage::FileStoredSettings device(file);
    GameLanguage::UseSettings(&device);
    EXPECT_EQ(GameLanguage::LoginLocale(), "");
    GameLanguage::SetLoginLocale("ko");
    // The first store is still alive here, so finding "ko" shows that SetLoginLocale itself wrote
    // the file, replacing the unreadable content, and did not leave that to the destructor.
    Platform::Storage::FileStoredSettings reopened(file);
    EXPECT_EQ(reopened.GetString("Vexmoor.LoginLocale"), "ko");
    GameLanguage::UseSettings(&settings);
}

// Each step sets a source that ranks above the one before: zh-Hant when nothing is set, then the
// login language, the commander language and the interface language.
TEST_F(LanguageTest, ForProfileTakesTheInterfaceLanguageThenTheCommanderLanguage) {
    Core::Profile::PlayerProfile profile;
    EXPECT_EQ(GameLanguage::ForProfile(profile), "zh-Hant");
    GameLanguage::SetLoginLocale("ko");
    EXPECT_EQ(GameLanguage::ForProfile(profile), "ko");
    profile.CommanderLanguage = "vi";
    EXPECT_EQ(GameLanguage::ForProfile(profile), "vi");
    profile.Settings.InterfaceLanguage = "ja";
    EXPECT_EQ(GameLanguage::ForProfile(profile), "ja");
    // An unsupported value is passed over for the next source in rank. It does not end the search
    // at zh-Hant, so the commander language "vi" answers.
    profile.Settings.InterfaceLanguage = "klingon";
    EXPECT_EQ(GameLanguage::ForProfile(profile), "vi");
}

TEST_F(LanguageTest, RandomCommanderNameIsOneOfTheLanguagesFourWordsAndANumber) {
    // The fixed seed makes a run repeatable. With 200 draws from four words, missing one of them
    // by chance is practically impossible.
    std::mt19937 random(7);
    for (std::string_view code : {"zh-Hant", "zh-Hans", "en", "ja", "ko", "vi", "fr"}) {
        const auto& words = GameLanguage::CommanderWords(code);
        std::set<std::string> seenWords;
        for (int i = 0; i < 200; ++i) {
            const std::string name = GameLanguage::RandomCommanderName(code, random);
            // The length is asserted because the cuts below subtract 3 from it, and a shorter name
            // would wrap around. Four bytes are the least a word and three digits can take.
            ASSERT_GE(name.size(), 4u);
            // The number has three digits from 100 to 999, each one byte, so cutting three bytes
            // off the end cannot split a multi-byte character of the word.
            const std::string word = name.substr(0, name.size() - 3);
            const int number = std::stoi(name.substr(name.size() - 3));
            EXPECT_GE(number, 100);
            EXPECT_LE(number, 999);
            EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << name;
            seenWords.insert(word);
        }
        EXPECT_EQ(seenWords.size(), 4u) << code;
    }
    EXPECT_EQ(GameLanguage::CommanderWords("fr"), GameLanguage::CommanderWords("zh-Hant"));
    // A suggestion with its number fits the twelve characters of a commander name.
    for (std::string_view code : GameLanguage::Codes)
        for (std::string_view word : GameLanguage::CommanderWords(code))
            EXPECT_LE(Platform::Text::Utf16Length(word) + 3, 12u) << word;
    // Guards against two languages sharing one word list, which the checks above would not notice.
    EXPECT_NE(GameLanguage::CommanderWords("ja"), GameLanguage::CommanderWords("ko"));
}

TEST(TranslationTable, MalformedTablesNameTheirFileAndLine) {
    struct Case {
        std::string content, error;
    };
    const std::vector<Case> cases = {
        {"設定\tSettings\n沒有分隔\n", "en.tsv:2: expected a source text, a tab and its translation"},
        {"# c\n\n設定\tA\tB\n", "en.tsv:3: more than one tab"},
        {"\tSettings\n", "en.tsv:1: the source text is empty"},
        {"設定\t\n", "en.tsv:1: the translation is empty"},
        {"設定\tA\\q\n", "en.tsv:1: unknown escape \\q"},
        {"設定\tA\\", "en.tsv:1: a backslash ends the text"},
        {"設定\tA\r\n聲音\tB\r\n設定\tC\r\n", "en.tsv:3: the source text is already on line 1"},
        {"設定\t\xff\xfe\n", "en.tsv:1: not UTF-8"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TranslationTable::Parse(c.content, "en.tsv", error).has_value()) << c.content;
        // Only the start of the message is compared, so a message may carry more detail after the
        // expected text.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
}

TEST(TranslationTable, ReadsEscapesCommentsAndLineEndings) {
    std::string error;
    // One input covers several rules: a byte order mark before a comment, a blank CRLF line, and a
    // last row without a line ending. The spaces around 前後 belong to the key and are not trimmed,
    // while \s in the translation stands for a space at either end.
    auto table =
        TranslationTable::Parse("\xEF\xBB\xBF# comment\r\n\r\n 前後 \t\\sA\\tB\\nC\\\\\\s\r\n聲音\tSound", "t", error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->Size(), 2u);
    ASSERT_NE(table->Find(" 前後 "), nullptr);
    EXPECT_EQ(*table->Find(" 前後 "), " A\tB\nC\\ ");
    EXPECT_EQ(*table->Find("聲音"), "Sound");
}

TEST(TranslationTable, PlaceholderIndicesOfTemplates) {
    using Set = std::set<int32_t>;
    // An empty set means a sound template without placeholders. A malformed template gives no
    // value at all, as the last three checks require, so callers must tell the two apart.
    EXPECT_EQ(TranslationTable::PlaceholderIndices("無"), Set{});
    EXPECT_EQ(TranslationTable::PlaceholderIndices("{1:N0} 與 {0} 與 {1}"), (Set{0, 1}));
    // Doubled braces are literal text, so the 0 inside them is no placeholder. In {2,5} the index
    // is 2 and the 5 after the comma is an alignment width.
    EXPECT_EQ(TranslationTable::PlaceholderIndices("{{0}} {2,5}"), Set{2});
    EXPECT_FALSE(TranslationTable::PlaceholderIndices("{0"));
    EXPECT_FALSE(TranslationTable::PlaceholderIndices("0}"));
    EXPECT_FALSE(TranslationTable::PlaceholderIndices("{x}"));
}

// The second line has no tab, and that rejects the whole table: the sound first row is not used
// either, so 設定 stays 設定 instead of becoming 設定画面. The language itself remains selected.
TEST_F(LanguageTest, AMalformedTableKeepsTheSourceTexts) {
    WriteTable("ja", "設定\t設定画面\n音樂 BGM\n");
    GameLanguage::Select("ja");
    EXPECT_EQ(GameLanguage::Current(), "ja");
    EXPECT_EQ(GameLanguage::Table("ja"), nullptr);
    EXPECT_EQ(GameLanguage::Translate("設定"), "設定");
    EXPECT_EQ(GameLanguage::Format("幀率上限已設為 {0} FPS", 60), "幀率上限已設為 60 FPS");
    std::string error;
    // Calling Load directly gives access to the reason, with the full path of the file and the
    // line in it.
    EXPECT_FALSE(TranslationTable::Load(root, "ja", error));
    EXPECT_EQ(error,
              (root / "Localization" / "ja.tsv").string() + ":2: expected a source text, a tab and its translation");
}

} // namespace
} // namespace Pelloran::UI
