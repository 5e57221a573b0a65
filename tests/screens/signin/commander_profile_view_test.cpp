// The first-run commander card: the language choice relabels the card at once, one submission at a
// time, and the answers and failures of the shell's submit in the validation line.
#include "screens/signin/commander_profile_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/main_thread.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::SignIn {
namespace {

namespace Ui = Platform::Canvas;
using Answer = std::optional<std::string>;

// Drives the first-run card through clicks and typed text, with a submit callback that records its
// arguments and returns a task the test completes by hand. The constructor builds the card, so
// each test starts with it on the canvas. To deliver an answer a test completes pending and then
// calls Pump, since the card takes the result up on the main-thread queue. The interface kit and
// the selected language are global state, set before the card is built and put back in the
// destructor.
class CommanderProfileViewTest : public ::testing::Test {
protected:
    CommanderProfileViewTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        canvas.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
        CommanderProfileView::Build(canvas, [this](std::string name, std::string language) {
            // Joined into one string so that a single comparison covers the name, the language and
            // the number of calls.
            calls.push_back(name + "|" + language);
            // Each submission gets a task from the same source, and a source completes once, so a
            // test can answer one submission only.
            return pending.GetTask();
        });
    }
    ~CommanderProfileViewTest() override {
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
        UI::UiKit::Detach();
    }

    Ui::Node* At(std::string_view name) { return canvas.FindDescendant(name, false); }
    std::string Label(std::string_view button) {
        return UI::CrystalUi::Label(*At(button)->GetComponent<Ui::Button>()).GetText();
    }
    std::string Text(std::string_view name) { return At(name)->GetComponent<Ui::Text>()->GetText(); }
    void Click(std::string_view name) { At(name)->GetComponent<Ui::Button>()->OnClick().Raise(); }
    Ui::InputField& Field() { return *At(CommanderProfileView::FieldName)->GetComponent<Ui::InputField>(); }
    bool Enabled() { return At(CommanderProfileView::ConfirmName)->GetComponent<Ui::Button>()->IsInteractable(); }
    void Pump() { Platform::MainThreadQueue::Default().Pump(); }

    // The order matters: scene is constructed from engine, and canvas refers to a node that scene
    // creates.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    Platform::TaskCompletionSource<Answer> pending;
    std::vector<std::string> calls;
};

TEST_F(CommanderProfileViewTest, EnglishRelabelsTheCardAtOnceAndKeepsTheTypedName) {
    EXPECT_EQ(Text("Title"), "建立個人檔案");
    Field().SetText("星核");
    Click("Language_en");
    EXPECT_EQ(UI::GameLanguage::Current(), "en");
    // Compared only with the source text, so the English wording can change without touching the
    // test.
    EXPECT_NE(Text("Title"), "建立個人檔案");
    EXPECT_NE(Label(CommanderProfileView::ConfirmName), "確定");
    EXPECT_EQ(Field().GetText(), "星核");
    EXPECT_EQ(Label("Language_ja"), "日本語") << "each language keeps its own name";
}

TEST_F(CommanderProfileViewTest, TheFieldTakesAnyScriptButNoMarkupUpToItsLimit) {
    Field().ActivateInputField();
    Field().AppendText("<b>Ké 지휘관</b>\t");
    // The angle brackets and the tab are dropped, while the letters, the slash, the space, the
    // accent and the Hangul stay. What remains of a tag is plain text.
    EXPECT_EQ(Field().GetText(), "bKé 지휘관/b");
    Field().SetText("");
    Field().AppendText(std::string(60, 'a'));
    // An ASCII letter takes one byte, so size() equals the number of characters here. With Hangul
    // or Chinese text it would not.
    EXPECT_EQ(Field().GetText().size(), static_cast<size_t>(CommanderProfileView::FieldLimit));
}

TEST_F(CommanderProfileViewTest, ADoubleTapSubmitsOnceAndTheAnswerIsShown) {
    Field().SetText("Vexmoor");
    Click("Language_ko");
    Click(CommanderProfileView::ConfirmName);
    Click(CommanderProfileView::ConfirmName);
    // Asserted, because the answer below only makes sense for exactly one submission. The ko shows
    // that the language clicked on the card travels with the name.
    ASSERT_EQ(calls, std::vector<std::string>{"Vexmoor|ko"});
    EXPECT_FALSE(Enabled()) << "the card waits for the answer";
    // An answer that holds text is a refusal, given in the source language with a placeholder. The
    // card is in Korean by now, so the test only asks that the hint is not empty.
    pending.TrySetResult(Answer("名字最多 {0} 個字。"));
    Pump();
    EXPECT_FALSE(Text(CommanderProfileView::HintName).empty());
    EXPECT_TRUE(Enabled());
    EXPECT_EQ(Field().GetText(), "Vexmoor") << "a refusal keeps the name and the choice";
    EXPECT_EQ(UI::GameLanguage::Current(), "ko");
}

TEST_F(CommanderProfileViewTest, ASubmitThatFailsShowsTheSaveFailure) {
    UI::GameLanguage::Select("zh-Hant");
    Click(CommanderProfileView::ConfirmName);
    pending.TrySetException(std::make_exception_ptr(std::runtime_error("offline")));
    Pump();
    // The hint is a fixed sentence: the exception's own text, "offline", does not reach the
    // player. The button is enabled again so that the player can retry.
    EXPECT_EQ(Text(CommanderProfileView::HintName), "無法儲存個人檔案，請重試。");
    EXPECT_TRUE(Enabled());
}

} // namespace
} // namespace Pelloran::Screens::SignIn
