/*
 * Feeds raw names to PlayerNamePolicy::TryNormalize through Check, which gathers the verdict, the
 * cleaned name, the refusal code and the player's message in one Outcome. The tests compare these
 * outputs for white space, the order of refusals, the counting of characters and Unicode
 * composition. A refused name can still come back in its cleaned form, so the last table compares
 * the name whatever the verdict.
 */
#include <gtest/gtest.h>

#include "core/profile/player_name_policy.h"

using Pelloran::Core::Profile::PlayerNamePolicy;

namespace {

struct Outcome {
    bool ok;
    std::string name, code, message;
};

Outcome Check(std::string_view raw) {
    Outcome out;
    out.ok = PlayerNamePolicy::TryNormalize(raw, out.name, out.code, out.message);
    return out;
}

} // namespace

TEST(PlayerNamePolicy, WhiteSpaceRunsBecomeOneBlank) {
    const Outcome out = Check("  星核  \u3000 指揮 ");
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.name, "星核 指揮");
    EXPECT_TRUE(out.code.empty());
    EXPECT_TRUE(out.message.empty());
}

TEST(PlayerNamePolicy, RefusalsInTheOrderOfTheChecks) {
    struct Case {
        std::string raw;
        std::string code;
        std::string message;
    };
    // Thirteen ideographs fail on length; the eight characters of the tag fit and fail on the
    // character set; "._." consists of permitted separators but holds no letter or digit. Tab and
    // line feed share the code of an empty name.
    const std::vector<Case> cases = {
        {"", "name-empty", "請輸入玩家名字。"},
        {"a\tb", "name-empty", "請輸入玩家名字。"},
        {"a\nb", "name-empty", "請輸入玩家名字。"},
        {"一二三四五六七八九十一二三", "name-too-long", "名字最多 12 個字。"},
        {"hi!", "name-invalid-character", "名字只能使用中英文字、數字、空格與常用分隔符號。"},
        {"<b>x</b>", "name-invalid-character", "名字只能使用中英文字、數字、空格與常用分隔符號。"},
        {"._.", "name-missing-letter", "名字至少需要一個文字或數字。"},
    };
    for (const Case& c : cases) {
        const Outcome out = Check(c.raw);
        EXPECT_FALSE(out.ok) << c.raw;
        EXPECT_EQ(out.code, c.code) << c.raw;
        EXPECT_EQ(out.message, c.message) << c.raw;
    }
}

TEST(PlayerNamePolicy, CombiningMarksCountWithTheirLetter) {
    std::string name;
    // Twelve letters with two marks apiece are 36 code points, yet they fit the limit of 12
    // because a mark counts with its base letter.
    for (int i = 0; i < 12; ++i) name += "e\u0301\u0302";
    const Outcome out = Check(name);
    EXPECT_TRUE(out.ok) << out.code;
    EXPECT_TRUE(Check("A'b-c·星・_9.").ok);
}

TEST(PlayerNamePolicy, NamesAreWrittenInNfcAndCountedByCharacter) {
    struct Case {
        std::string raw;
        bool ok;
        std::string name;
    };
    std::string twelveWide, thirteenWide;
    for (int i = 0; i < 12; ++i) twelveWide += "\U00020000"; // a letter outside the basic plane
    thirteenWide = twelveWide + "\U00020000";
    const std::vector<Case> cases = {
        {"Ame\u0301lie", true, "Am\u00e9lie"},
        {"\u1100\u1161\u11a8", true, "\uac01"},
        {twelveWide, true, twelveWide},
        {thirteenWide, false, thirteenWide},
        {"\u00a0x\u2003\u2003y\u3000", true, "x y"},
        {"a\u0085b", false, ""},         // NEL: a control character as well as white space
        {"a\u200eb", false, "a\u200eb"}, // a format character is outside the allowed set
        {"\U0001F31F", false, "\U0001F31F"},
    };
    for (const Case& c : cases) {
        const Outcome out = Check(c.raw);
        EXPECT_EQ(out.ok, c.ok) << c.raw << " " << out.code;
        EXPECT_EQ(out.name, c.name) << c.raw;
    }
}
