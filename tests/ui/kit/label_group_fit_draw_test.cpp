// Rows of labels fitted together, drawn with the game's fonts at the reference screen: a row shows at
// one size, and a label that cannot fit at the row's floor takes a second line rather than shrinking
// alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/label_group_fit.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {
namespace {

using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

class LabelGroupFitDrawTest : public Testing::ReferenceScreenTest {
protected:
    LabelGroupFitDrawTest() : ReferenceScreenTest("LabelGroupFit") {}

    // Three tab-like boxes of 300 x 64 across the middle of the screen, each with a best-fit label of 30
    // that may shrink to 20, as the trophy road's lane headers are built.
    std::vector<Text*> Row(Node& row, const std::array<const char*, 3>& texts) {
        std::vector<Text*> labels;
        for (size_t i = 0; i < texts.size(); ++i) {
            const float left = 30.0f + 345.0f * static_cast<float>(i);
            Node& box =
                UiFactory::Rect("Tab" + std::to_string(i), row, {0, 0.5f}, {0, 0.5f}, {left, -32}, {left + 300, 32});
            Text& label = UiFactory::DisplayText("Title", box, texts[i], 30, {1, 1, 1, 1}, TextAnchor::MiddleCenter,
                                                 {0, 0}, {1, 1});
            label.SetBestFit(true, 20, 30);
            labels.push_back(&label);
        }
        return labels;
    }
};

struct RowCase {
    const char* language;
};

class LabelGroupFitLanguages : public LabelGroupFitDrawTest, public ::testing::WithParamInterface<RowCase> {};

// Alone, each label shrinks to its own text: in Vietnamese "Thưởng miễn phí" stays large while "Thưởng
// Thẻ Vĩnh Viễn" shrinks. Fitted together they share the size the longest needs.
TEST_P(LabelGroupFitLanguages, TheTrophyLaneHeadersShareOneSize) {
    if (!Ready()) return;
    GameLanguage::Select(GetParam().language);
    Node& row = UiFactory::Rect("Row", *root, {0, 0.5f}, {1, 0.5f}, {0, -40}, {0, 40});
    const std::vector<Text*> labels = Row(row, {"免費獎勵", "永久卡獎勵", "典藏卡獎勵"});
    LabelGroupFit& group = LabelGroupFit::Bind(row, labels);
    ASSERT_NO_FATAL_FAILURE(Draw());
    ASSERT_NO_FATAL_FAILURE(Draw());

    EXPECT_EQ(CutLabels(row), "");
    EXPECT_GE(group.SharedSize(), 20.0f);
    EXPECT_LE(group.SharedSize(), 30.0f);
    for (const Text* label : labels) {
        EXPECT_EQ(label->FontSizeUsed(), group.SharedSize()) << label->GetText();
        EXPECT_EQ(label->LineCount(), 1) << label->GetText();
    }
    // The size is the largest the row allows: one size up, some label would not fit on one line.
    if (group.SharedSize() < 30.0f) {
        bool tooWide = false;
        for (const Text* label : labels)
            tooWide = tooWide || LabelGroupFit::OneLineSize(*label, group.SharedSize() + 1, group.SharedSize() + 1) <
                                     group.SharedSize() + 1;
        EXPECT_TRUE(tooWide);
    }
    SaveFrame(std::string("label_group_fit_") + GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelGroupFitLanguages,
                         ::testing::Values(RowCase{"zh-Hant"}, RowCase{"zh-Hans"}, RowCase{"en"}, RowCase{"ja"},
                                           RowCase{"ko"}, RowCase{"vi"}),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                             std::string name = info.param.language;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// A text too long for one line at the floor keeps the floor and wraps; its neighbours stay at the floor
// on one line instead of growing back.
TEST_F(LabelGroupFitDrawTest, ALabelLongerThanTheFloorAllowsWrapsAtTheRowsSize) {
    if (!Ready()) return;
    Node& row = UiFactory::Rect("Row", *root, {0, 0.5f}, {1, 0.5f}, {0, -40}, {0, 40});
    std::vector<Text*> labels = Row(row, {"", "", ""});
    const std::array<const char*, 3> texts = {"Free", "Lifetime card rewards of the season", "Collector"};
    for (size_t i = 0; i < labels.size(); ++i) VexmoorText::Literal(*labels[i]).SetText(texts[i]);
    LabelGroupFit& group = LabelGroupFit::Bind(row, labels);
    ASSERT_NO_FATAL_FAILURE(Draw());

    EXPECT_EQ(group.SharedSize(), 20.0f);
    EXPECT_EQ(CutLabels(row), "");
    EXPECT_EQ(labels[1]->LineCount(), 2);
    for (const Text* label : labels) EXPECT_EQ(label->FontSizeUsed(), 20.0f) << label->GetText();
    EXPECT_EQ(labels[0]->LineCount(), 1);
    EXPECT_EQ(labels[2]->LineCount(), 1);
}

// A new text or language fits the row again at the end of the frame, growing as well as shrinking.
TEST_F(LabelGroupFitDrawTest, TheRowFitsAgainWhenItsTextsChange) {
    if (!Ready()) return;
    GameLanguage::Select("vi");
    Node& row = UiFactory::Rect("Row", *root, {0, 0.5f}, {1, 0.5f}, {0, -40}, {0, 40});
    const std::vector<Text*> labels = Row(row, {"免費獎勵", "永久卡獎勵", "典藏卡獎勵"});
    LabelGroupFit& group = LabelGroupFit::Bind(row, labels);
    ASSERT_NO_FATAL_FAILURE(Draw());
    const float vietnamese = group.SharedSize();
    ASSERT_LT(vietnamese, 30.0f);

    GameLanguage::Select(GameLanguage::SourceCode);
    GameLanguage::RefreshLabels(&row);
    engine.Frame(1 / 30.0);
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_GT(group.SharedSize(), vietnamese);
    for (const Text* label : labels) EXPECT_EQ(label->FontSizeUsed(), group.SharedSize()) << label->GetText();
    // The same size a row built afresh in this language takes.
    Node& fresh = UiFactory::Rect("Fresh", *root, {0, 0.2f}, {1, 0.2f}, {0, -40}, {0, 40});
    const LabelGroupFit& again = LabelGroupFit::Bind(fresh, Row(fresh, {"免費獎勵", "永久卡獎勵", "典藏卡獎勵"}));
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_EQ(group.SharedSize(), again.SharedSize());
}

} // namespace
} // namespace Pelloran::UI
