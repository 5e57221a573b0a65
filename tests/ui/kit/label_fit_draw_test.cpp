// Labels that used to vanish, drawn with the game's fonts at the reference screen: each shows all of
// its text, shrinking where it must, and puts ink inside its box.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/text.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {
namespace {

using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

class LabelFitDrawTest : public Testing::ReferenceScreenTest {
protected:
    LabelFitDrawTest() : ReferenceScreenTest("LabelFit") {}
};

enum class Size { Kept, Shrunk, Either };

struct FitCase {
    const char* name;
    const char* language;
    const char* text; // a source text, shown translated; with literal set, shown as it is
    bool literal;
    float size;
    float width;
    float height;
    Size size_; // whether it fits at its own size
};

// The boxes of the screens where the labels went missing: a result title 126.6 high for a line that
// needs 127.4, a Vietnamese title too wide for one line at its size, the rank badge's number lower
// than its line, the arena's header title and the draft button at the half-size screen.
const FitCase Cases[] = {
    {"ChallengeTitle_zhHant", "zh-Hant", "挑戰完成", false, 88, 900, 126.6f, Size::Kept},
    {"ChallengeTitle_zhHans", "zh-Hans", "挑戰完成", false, 88, 900, 126.6f, Size::Kept},
    {"ChallengeTitle_ja", "ja", "挑戰完成", false, 88, 900, 126.6f, Size::Either},
    {"ChallengeTitle_ko", "ko", "挑戰完成", false, 88, 900, 126.6f, Size::Either},
    {"VictoryTitle_vi", "vi", "Chiến thắng", true, 88, 420, 126.6f, Size::Shrunk},
    {"RankSevenBadge", "zh-Hant", "7", true, 26, 30, 20, Size::Kept},
    {"ArenaHeaderTitle_en", "en", "對戰模式", false, 40, 302, 57.6f, Size::Either},
    {"ArenaHeaderTitle_zhHant", "zh-Hant", "對戰模式", false, 40, 302, 57.6f, Size::Kept},
    {"DraftButton_vi", "vi", "開始鏡像練習", false, 35, 380, 36, Size::Either},
    {"DraftButton_ja", "ja", "開始鏡像練習", false, 35, 380, 36, Size::Either},
};

class LabelFitCases : public LabelFitDrawTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(LabelFitCases, TheLabelShowsAllOfItsText) {
    if (!Ready()) return;
    const FitCase& c = GetParam();
    GameLanguage::Select(c.language);
    Node& box = UiFactory::Rect("Box", *root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-c.width / 2, -c.height / 2},
                                {c.width / 2, c.height / 2});
    Text& label = c.literal ? VexmoorText::Literal(UiFactory::DisplayText("Title", box, "", c.size, {1, 1, 1, 1},
                                                                          TextAnchor::MiddleCenter, {0, 0}, {1, 1}))
                            : UiFactory::DisplayText("Title", box, c.text, c.size, {1, 1, 1, 1},
                                                     TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    if (c.literal) label.SetText(c.text);
    ASSERT_NO_FATAL_FAILURE(Draw());

    EXPECT_EQ(CutLabels(box), "");
    EXPECT_GT(label.CharacterCount(), 0);
    if (c.size_ == Size::Kept) {
        EXPECT_EQ(label.FontSizeUsed(), c.size) << label.GetText();
    } else if (c.size_ == Size::Shrunk) {
        EXPECT_LT(label.FontSizeUsed(), c.size) << label.GetText();
    }
    EXPECT_LE(label.FontSizeUsed(), c.size) << label.GetText();
    EXPECT_GE(label.FontSizeUsed(), Text::ShrinkFloor(c.size)) << label.GetText();

    // White ink inside the box.
    int32_t ink = 0;
    const int32_t x0 = W / 2 - static_cast<int32_t>(c.width / 2);
    const int32_t y0 = H / 2 - static_cast<int32_t>(c.height / 2);
    for (int32_t y = y0; y < y0 + static_cast<int32_t>(c.height); ++y)
        for (int32_t x = x0; x < x0 + static_cast<int32_t>(c.width); ++x) ink += Pixel(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(ink, 20) << label.GetText();

    SaveFrame(std::string("label_fit_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelFitCases, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// The check itself names a label cut at its floor and one whose characters no font has.
TEST_F(LabelFitDrawTest, TheCheckNamesCutLabelsAndLabelsWithoutGlyphs) {
    if (!Ready()) return;
    Node& box = UiFactory::Rect("Box", *root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -20}, {100, 20});
    VexmoorText::Literal(UiFactory::Text("Long", box, "", 30, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 0}, {1, 1}))
        .SetText("這一段說明文字遠遠長過它的方框，縮到最小仍然放不下");
    VexmoorText::Literal(
        UiFactory::Text("Private", box, "", 20, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 0}, {1, 1}))
        .SetText("\uE000");
    VexmoorText::Literal(UiFactory::Text("Short", box, "", 20, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 0}, {1, 1}))
        .SetText("合作");
    ASSERT_NO_FATAL_FAILURE(Draw());
    const std::string cut = CutLabels(box);
    EXPECT_NE(cut.find("Long \""), std::string::npos) << cut;
    EXPECT_NE(cut.find("Private \"\uE000\" shows 1 of 1 characters, some without a glyph"), std::string::npos) << cut;
    EXPECT_EQ(cut.find("Short"), std::string::npos) << cut;
    const Text& long_ = *box.FindChild("Long")->GetComponent<Text>();
    EXPECT_TRUE(long_.Truncated());
    EXPECT_EQ(long_.FontSizeUsed(), Text::ShrinkFloor(30));
}

} // namespace
} // namespace Pelloran::UI
