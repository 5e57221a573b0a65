// The opening's controls drawn at 1080 x 1920 with the game's fonts: the skip reads at a glance in every
// language, and the progress bar shown over a form stands clear of the form's footer and reads on it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/canvas/text.h"
#include "screens/opening/startup_progress_bar.h"
#include "screens/opening/startup_sequence.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Opening {
namespace {

namespace Ui = Platform::Canvas;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

class OpeningDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    OpeningDrawTest() : ReferenceScreenTest("Opening") {}
    void SetUp() override {
        ReferenceScreenTest::SetUp();
        StartupSequence::SetSoundLoader([] { return nullptr; });
    }
    void TearDown() override {
        StartupSequence::SetSoundLoader(nullptr);
        ReferenceScreenTest::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1 / 30.0);
    }
};

// The skip was a 20-unit grey word on the night sky; it is a caption of a bright pill now.
TEST_F(OpeningDrawTest, TheSkipReadsAtAGlanceInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        StartupSequence* opening = StartupSequence::Play(root);
        ASSERT_NE(opening, nullptr);
        Frames(40);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("opening_" + std::string(code));
        Ui::Button* skip = opening->SkipButton();
        ASSERT_NE(skip, nullptr);
        const Ui::Text& caption = *skip->GetNode().FindChild("Label")->GetComponent<Ui::Text>();
        EXPECT_EQ(CutLabels(skip->GetNode()), "");
        EXPECT_GE(caption.FontSizeUsed(), 28.0f) << caption.GetText();
        EXPECT_GE(InkContrast(caption), ReadableContrast) << caption.GetText();
    }
}

// A bright form footer along the bottom of the screen, where the opening's bar stands: raised on its
// plate, the bar and its lines keep off the footer and read on the plate.
TEST_F(OpeningDrawTest, ARaisedBarOnItsPlateKeepsOffAFormsFooter) {
    if (!Ready()) return;
    GameLanguage::Select("en");
    Ui::Node& footer =
        UI::UiFactory::Panel("FormFooter", *root, {0.95f, 0.82f, 0.45f, 1}, {0.05f, 0.02f}, {0.95f, 0.2f}).GetNode();
    Ui::Node& safe = UI::UiFactory::Rect("Safe", *root, {0, 0}, {1, 1});
    StartupProgressBar& bar = StartupProgressBar::Create(safe, 0.46f, true);
    bar.Set(40, "正在同步隊伍與獎盃…");
    Frames(3);
    ASSERT_NO_FATAL_FAILURE(Draw());
    SaveFrame("opening_raised_bar");
    const Platform::Rect footerBox = footer.Transform().WorldBounds();
    for (const Ui::Text* line : {bar.CaptionText(), bar.PercentText()}) {
        ASSERT_NE(line, nullptr);
        const Platform::Rect box = line->GetNode().Transform().WorldBounds();
        EXPECT_GT(box.y, footerBox.y + footerBox.height) << line->GetText();
        EXPECT_GE(InkContrast(*line), ReadableContrast) << line->GetText();
    }
    const Platform::Rect track = bar.GetNode().Transform().WorldBounds();
    EXPECT_GT(track.y, footerBox.y + footerBox.height);
    EXPECT_EQ(CutLabels(safe), "");
}

} // namespace
} // namespace Pelloran::Screens::Opening
