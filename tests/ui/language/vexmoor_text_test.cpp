// Localised labels: language switches under a scope, literal texts, reformatting, the looks, input
// fields and the lobby style.
#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "tests/ui/language/language_test_support.h"
#include "ui/language/game_typography.h"
#include "ui/language/lobby_text_style.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;

// Builds small texts under a canvas root, switches the selected language and reads back what the
// texts show. The constructor writes an English and a Japanese table keyed by the Chinese source
// text, so one source can be followed through several languages. Language choice is shared state
// outside the nodes, and the tests carry a switch to the labels by calling RefreshLabels, or
// LateUpdate by hand where a frame would pass. A label keeps its source apart from the shown text,
// while literal and reformatted texts stay out of the lookup.
class LabelTest : public Testing::LanguageTest {
protected:
    LabelTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        WriteTable("en", "設定\tSettings\n聲音\tSound\n帳號\tAccount\n請選擇語言\tChoose a language\n");
        // There is no row for 請選擇語言 here, so a test that needs that text translated has to select
        // English.
        WriteTable("ja", "設定\t設定\n聲音\tサウンド\n帳號\tアカウント\n");
    }
    // The text is set before Attach, so the component finds the source already in place.
    Text& Label(Node& parent, const char* name, std::string_view source) {
        Text& text = parent.CreateChild(name).AddComponent<Text>();
        text.SetText(source);
        VexmoorText::Attach(text);
        return text;
    }
    // Members are built in declaration order: scene takes engine, and root refers to a node made
    // by scene. Reordering these three would use an object before it exists.
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST_F(LabelTest, RefreshLabelsRelabelsEveryLocalisedTextUnderTheScopeOnly) {
    Node& screen = root.CreateChild("Screen");
    Text& title = Label(screen, "Title", "設定");
    Node& hidden = screen.CreateChild("Hidden");
    // A refresh has to reach inactive nodes too, or a panel opened later would still show the old
    // language.
    hidden.SetActive(false);
    Text& inactive = Label(hidden, "Sound", "聲音");
    Text& plain = screen.CreateChild("Plain").AddComponent<Text>();
    plain.SetText("設定");
    Node& overlay = root.CreateChild("Overlay");
    Text& other = Label(overlay, "Account", "帳號");
    EXPECT_EQ(title.GetText(), "設定");

    GameLanguage::Select("en");
    GameLanguage::RefreshLabels(&screen);
    EXPECT_EQ(title.GetText(), "Settings");
    EXPECT_EQ(inactive.GetText(), "Sound");
    EXPECT_EQ(plain.GetText(), "設定"); // not localised
    EXPECT_EQ(other.GetText(), "帳號"); // outside the scope

    GameLanguage::Select("ja");
    // Without an argument the refresh is not bound to a screen, so the label under Overlay changes
    // now as well.
    GameLanguage::RefreshLabels();
    // The Japanese entry equals the source, so this line alone could not tell a translated title
    // from an untranslated one. The two below can.
    EXPECT_EQ(title.GetText(), "設定");
    EXPECT_EQ(inactive.GetText(), "サウンド");
    EXPECT_EQ(other.GetText(), "アカウント");

    // Back to the source language from the sources, not from the shown texts.
    GameLanguage::Select("zh-Hant");
    GameLanguage::RefreshLabels();
    EXPECT_EQ(inactive.GetText(), "聲音");
    EXPECT_EQ(other.GetText(), "帳號");
}

TEST_F(LabelTest, TextWrittenStraightIntoALabelBecomesItsSource) {
    Text& label = Label(root, "Label", "設定");
    GameLanguage::Select("en");
    GameLanguage::RefreshLabels(&root);
    // The label shows "Settings" at this point. The refresh must tell a text written from outside
    // from its own earlier output, and look up 帳號 instead of going back to 設定.
    label.SetText("帳號");
    GameLanguage::RefreshLabels(&root);
    EXPECT_EQ(label.GetText(), "Account");
    EXPECT_EQ(label.GetNode().GetComponent<VexmoorText>()->Source(), "帳號");
    // SetSource shows the translation at once, with no refresh in between.
    label.GetNode().GetComponent<VexmoorText>()->SetSource("聲音");
    EXPECT_EQ(label.GetText(), "Sound");
}

TEST_F(LabelTest, LiteralTextsAndReformattedTextsIgnoreTheTables) {
    Text& name = Label(root, "Name", "設定"); // a player who named themselves so
    VexmoorText::Literal(name);
    EXPECT_FALSE(name.RichText());
    Text& counter = Label(root, "Counter", "聲音");
    int calls = 0;
    // The lambda holds calls by reference, so the counter has to live as long as the label can
    // still reformat. The single call counted below happens after the switch to English, since it
    // yields "Sound 3".
    counter.GetNode().GetComponent<VexmoorText>()->ReformatForLanguage = [&] {
        ++calls;
        return GameLanguage::Translate("聲音") + " 3";
    };
    GameLanguage::Select("en");
    GameLanguage::RefreshLabels();
    EXPECT_EQ(name.GetText(), "設定");
    EXPECT_EQ(counter.GetText(), "Sound 3");
    EXPECT_EQ(calls, 1);
    // Written straight in, they stay as written at the next frame.
    counter.SetText("Sound 4");
    name.SetText("帳號");
    // The language has not changed since the last formatting, so this frame must neither run the
    // callback again nor overwrite "Sound 4" with "Sound 3".
    counter.GetNode().GetComponent<VexmoorText>()->LateUpdate(0);
    name.GetNode().GetComponent<VexmoorText>()->LateUpdate(0);
    EXPECT_EQ(counter.GetText(), "Sound 4");
    EXPECT_EQ(name.GetText(), "帳號");
    EXPECT_EQ(calls, 1);
    // A plain label takes what is written in as its source and shows it translated.
    Text& plain = Label(root, "Plain", "設定");
    plain.SetText("帳號");
    plain.GetNode().GetComponent<VexmoorText>()->LateUpdate(0);
    EXPECT_EQ(plain.GetText(), "Account");
    // A language change reformats again.
    GameLanguage::Select("ja");
    // No RefreshLabels follows this switch. The label's own LateUpdate has to notice the new
    // language and call the callback a second time.
    counter.GetNode().GetComponent<VexmoorText>()->LateUpdate(0);
    EXPECT_EQ(counter.GetText(), "サウンド 3");
    EXPECT_EQ(calls, 2);
    // Literal leaves a text without the component alone but for rich text.
    Text& bare = root.CreateChild("Bare").AddComponent<Text>();
    bare.SetRichText(true);
    bare.SetText("<b>設定</b>");
    VexmoorText::Literal(bare);
    EXPECT_FALSE(bare.RichText());
    EXPECT_EQ(bare.GetNode().GetComponent<VexmoorText>(), nullptr);
}

TEST_F(LabelTest, FitLineMakesOneShrinkingLine) {
    Text& label = Label(root, "Label", "設定");
    label.SetFontSize(34);
    // FitLine returns the label it was given, so calls can be chained.
    EXPECT_EQ(&GameLanguage::FitLine(label, 22), &label);
    EXPECT_EQ(label.HorizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_EQ(label.VerticalOverflow(), VerticalWrapMode::Truncate);
    EXPECT_TRUE(label.BestFit());
    // The argument becomes the smallest size and the label's font size of 34 the largest.
    EXPECT_EQ(label.Settings().minSize, 22);
    EXPECT_EQ(label.Settings().maxSize, 34);
    // A minimum above the font size raises the maximum with it: 40 against 34 gives a range of 40
    // to 40, never one that runs backwards.
    GameLanguage::FitLine(label, 40);
    EXPECT_EQ(label.Settings().maxSize, 40);
}

TEST_F(LabelTest, TheTwoLooksAreSwitchedOnOnce) {
    Text& caption = Label(root, "Caption", "設定");
    VexmoorText::OutlineCaption(caption);
    VexmoorText::OutlineCaption(caption);
    std::vector<Outline*> outlines;
    caption.GetNode().GetComponents(outlines);
    // The second call must reuse the first outline, as two would draw the edge twice. The
    // assertion also guards the index below.
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0]->EffectColor(), VexmoorText::CaptionOutline);
    EXPECT_EQ(outlines[0]->EffectDistance(), VexmoorText::CaptionDistance);
    EXPECT_EQ(caption.GetNode().GetComponent<VexmoorText>()->CurrentLook(), VexmoorText::Look::OutlinedCaption);

    Text& printed = Label(root, "Printed", "設定");
    // The look replaces the colour channels but keeps the alpha, so a half-faded text stays half
    // faded.
    printed.SetColor({1, 1, 1, 0.5f});
    printed.SetFontStyle(FontStyle::Bold);
    printed.GetNode().AddComponent<Shadow>();
    VexmoorText::PrintOnPaper(printed);
    EXPECT_EQ(printed.GetColor(), (Platform::Color{27 / 255.0f, 61 / 255.0f, 70 / 255.0f, 0.5f}));
    EXPECT_EQ(printed.Style(), FontStyle::Normal);
    // The shadow is switched off, not removed, so GetComponent still finds it.
    EXPECT_FALSE(printed.GetNode().GetComponent<Shadow>()->Enabled());
}

TEST_F(LabelTest, InputFieldsTypeLiterallyOverALocalisedPlaceholderInTheLobbyLook) {
    LobbyTextStyle& lobby = root.AddComponent<LobbyTextStyle>();
    Node& field = root.CreateChild("Field");
    Text& value = field.CreateChild("Value").AddComponent<Text>();
    Text& placeholder = field.CreateChild("Placeholder").AddComponent<Text>();
    placeholder.SetText("請選擇語言");
    InputField& input = field.AddComponent<InputField>();
    input.SetTextComponent(&value);
    input.SetPlaceholder(&placeholder);
    GameLanguage::Select("en");
    // Neither text was attached by the test. This call makes the placeholder localised and the
    // value literal, and gives both the lobby outline from the style on an ancestor node.
    VexmoorText::SynchronizeInput(input);
    // The typed text is deliberately a key of the English table, so a wrong lookup would show
    // "Settings".
    input.SetText("設定");
    GameLanguage::RefreshLabels();
    EXPECT_EQ(value.GetText(), "設定"); // what the player typed stays
    EXPECT_EQ(placeholder.GetText(), "Choose a language");
    const Outline* outline = placeholder.GetNode().GetComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->EffectColor(), lobby.OutlineColor);
    ASSERT_NE(value.GetNode().GetComponent<Outline>(), nullptr);

    // Disabling the style takes the outline components away at once, so the outline pointer read
    // above must not be used after this. A disabled style is also no longer found from below.
    lobby.SetEnabled(false);
    EXPECT_EQ(placeholder.GetNode().GetComponent<Outline>(), nullptr);
    EXPECT_EQ(LobbyTextStyle::For(placeholder.GetNode()), nullptr);
}

TEST_F(LabelTest, WithoutATextLayoutTheFontsAreTheBodyFontUnderTheirNames) {
    // Fonts come from shared state, so the missing layout is set explicitly instead of relying on
    // what ran before.
    GameTypography::Attach(nullptr);
    EXPECT_EQ(GameTypography::BodyFont().id, 0u);
    EXPECT_EQ(GameTypography::BodyFont().name, "Fonts/GenSenRounded2TW-M");
    EXPECT_EQ(GameTypography::BoldFont().name, "Fonts/GenSenRounded2TW-B");
    EXPECT_EQ(GameTypography::TitleFont().name, "Fonts/GenSenRounded2TW-B");
    Text& label = Label(root, "Label", "設定");
    GameTypography::Apply(label, TypographyRole::DisplayTitle);
    EXPECT_EQ(label.Font().name, "Fonts/GenSenRounded2TW-B");
    // With no layout there is nothing to prepare, which is reported as zero glyphs and not as an
    // error.
    EXPECT_EQ(VexmoorText::PrepareGlyphs(GameTypography::BodyFont(), "設定"), 0);
}

} // namespace
} // namespace Pelloran::UI
