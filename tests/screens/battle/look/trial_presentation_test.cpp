// The trial style builders: captions in the six languages, the intro, folio, rules, metrics and buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/battle/look/trial_presentation.h"
#include "tests/audio/service/recording_audio_device.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using Platform::Vector2;

// Checks what TrialPresentation produces: stage captions as plain strings, then canvas nodes read
// back through their names, anchors, colours and text settings. The caption test needs only the
// language fixture, while the builder tests add an engine, a scene and a stretched "Title" node
// that serves as the parent to build into. The selected language is shared by the whole process,
// so both fixtures put the source language back when a test ends. The button test also installs a
// recording audio service for its own duration and removes it again.
class Language : public ::testing::Test {
protected:
    // Restoring in the destructor also covers a test that an ASSERT_ ends early, so "en" cannot
    // leak into the next test.
    ~Language() override { UI::GameLanguage::Select("zh-Hant"); }
};

TEST_F(Language, StageCaptionsInEveryLanguage) {
    struct Case {
        const char* code;
        const char* periodic;
        const char* tower;
    };
    // The number is 3 in each row, but its spacing and position differ: Japanese writes "ステージ 3"
    // in one caption and "第3階" in the other. Each caption therefore needs a whole template per
    // language, not a shared prefix with a number added.
    const Case cases[] = {
        {"en", "Periodic Trial · Stage 3", "Star Core Trial Tower · Floor 3"},
        {"ja", "期間試練 · ステージ 3", "星核の試練塔 · 第3階"},
        {"ko", "기간 시련 · 3단계", "성핵 시련의 탑 · 3층"},
        {"vi", "Thử thách định kỳ · Ải 3", "Tháp Thử Luyện Tinh Hạch · Tầng 3"},
        {"zh-Hans", "周期试炼 · 第 3 关", "星核试炼之塔 · 第 3 层"},
        {"zh-Hant", "週期試煉 · 第 3 關", "星核試煉之塔 · 第 3 層"},
        // Any other language reads as the source language.
        {"fr", "週期試煉 · 第 3 關", "星核試煉之塔 · 第 3 層"},
    };
    for (const Case& c : cases) {
        UI::GameLanguage::Select(c.code);
        EXPECT_EQ(TrialPresentation::StageCaption(3, true), c.periodic) << c.code;
        EXPECT_EQ(TrialPresentation::StageCaption(3, false), c.tower) << c.code;
    }
}

class TrialOnCanvas : public Language {
protected:
    TrialOnCanvas() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1000, 1000});
        title = &root.CreateChild("Title");
        title->Transform().Stretch();
    }
    // Members are constructed in this order: the scene takes the engine, and root refers to a node
    // that the scene created. Moving root or scene above what it uses would break the constructor.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
    Platform::Canvas::Node* title = nullptr;
};

TEST_F(TrialOnCanvas, IntroWithoutWordmarkDrawsTheWhiteTitleAndTheCaption) {
    // Each pass builds under its own child, named after the language code, so the lookups below
    // cannot find nodes from the pass before. The English caption is passed in both languages and
    // must come out unchanged, which shows that Intro does not translate it.
    for (const char* code : {"zh-Hant", "en"}) {
        UI::GameLanguage::Select(code);
        Platform::Canvas::Node& area = title->CreateChild(code);
        TrialPresentation::Intro(area, "Star Core Trial Tower · Floor 3");
        Platform::Canvas::Node* slot = area.FindChild("TrialWordmarkSlot");
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->Transform().AnchorMin(), Vector2(0, 0.32f));
        EXPECT_EQ(slot->Transform().AnchorMax(), Vector2(1, 0.99f));
        // The slot exists without the artwork and holds the text heading in its place.
        EXPECT_EQ(slot->FindChild("TrialStartArtwork"), nullptr);
        Platform::Canvas::Node* heading = slot->FindChild("BattleEntryTitle");
        ASSERT_NE(heading, nullptr) << code;
        auto* headingText = heading->GetComponent<Platform::Canvas::Text>();
        EXPECT_EQ(headingText->GetColor(), Platform::Color::White());
        // These anchors are relative to the slot, not the area. The slot spans 0.32 to 0.99 of the
        // area, so the heading starts at 0.32 + 0.1 * 0.67 = 0.387 of the area's height.
        EXPECT_EQ(heading->Transform().AnchorMin(), Vector2(0.12f, 0.1f));
        EXPECT_TRUE(headingText->BestFit());
        Platform::Canvas::Node* stage = area.FindChild("BattleEntryStage");
        ASSERT_NE(stage, nullptr);
        auto* stageText = stage->GetComponent<Platform::Canvas::Text>();
        EXPECT_EQ(stageText->GetText(), "Star Core Trial Tower · Floor 3");
        EXPECT_EQ(stage->Transform().AnchorMin(), Vector2(0, 0.06f));
        // The caption ends at 0.28 and the slot begins at 0.32, so the two never overlap.
        EXPECT_EQ(stage->Transform().AnchorMax(), Vector2(1, 0.28f));
        auto* outline = stage->GetComponent<Platform::Canvas::Outline>();
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->EffectColor(), TrialPresentation::StageOutline);
        EXPECT_EQ(outline->EffectDistance(), Vector2(2, -2));
    }
}

TEST_F(TrialOnCanvas, FolioRuleAndMetricKeepTheirPlaces) {
    Platform::Canvas::Node& folio = TrialPresentation::ResultFolio(*title, {1, 0.9f, 0.8f, 1});
    EXPECT_EQ(folio.Name(), "TrialResultFolio");
    EXPECT_EQ(folio.Transform().AnchorMin(), Vector2(0, 0.015f));
    EXPECT_EQ(folio.Transform().AnchorMax(), Vector2(1, 0.68f));
    auto* paper = folio.GetComponent<Platform::Canvas::RawImage>();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->GetColor(), Platform::Color(1, 0.9f, 0.8f, 1));
    EXPECT_FALSE(paper->RaycastTarget());

    // Both anchors lie at y 0.5 and span no height, so the 2 units measured below come from Rule
    // itself.
    auto& rule = TrialPresentation::Rule(*title, "Divider", {0.1f, 0.5f}, {0.9f, 0.5f});
    scene.UpdateCanvas();
    EXPECT_EQ(rule.GetColor(), Platform::Color::FromBytes(182, 150, 101, 200));
    EXPECT_EQ(rule.Transform().GetRect().height, 2.0f);
    EXPECT_FALSE(rule.RaycastTarget());

    Platform::Canvas::Node& metric = TrialPresentation::Metric(*title, "Kills", "擊倒", "42", {0, 0}, {0.5f, 0.3f});
    auto* label = metric.FindChild("Label")->GetComponent<Platform::Canvas::Text>();
    auto* value = metric.FindChild("Value")->GetComponent<Platform::Canvas::Text>();
    EXPECT_EQ(label->GetColor(), TrialPresentation::Teal);
    EXPECT_EQ(label->FontSize(), 28.0f);
    EXPECT_EQ(value->GetColor(), TrialPresentation::Ink);
    EXPECT_EQ(value->FontSize(), 48.0f);
    EXPECT_EQ(metric.FindChild("Value")->Transform().AnchorMax(), Vector2(0.96f, 0.64f));
    // With rich text off, a value containing markup characters is shown as written.
    EXPECT_FALSE(value->RichText());
    EXPECT_EQ(value->VerticalOverflow(), Platform::Canvas::VerticalWrapMode::Truncate);
}

TEST_F(TrialOnCanvas, ActionButtonPlaysTheClickBeforeItsAction) {
    auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
    // Ownership moves into the service on the next line, so this plain pointer is the test's only
    // way to read the recorded clips.
    auto* device = recording.get();
    Audio::GameAudioService::Install({&engine, std::move(recording), nullptr, {}});
    std::vector<std::string> heardFirst;
    int clicks = 0;
    auto& button = TrialPresentation::ActionButton(
        "Advance", *title, "下一關", {0.1f, 0.1f}, {0.9f, 0.3f},
        [&] {
            // The clip list is copied while the action runs. Reading it after Press would give the
            // same result whether the click came before or after the action.
            heardFirst = device->Clips();
            ++clicks;
        },
        true);
    EXPECT_EQ(button.GetTransition(), Platform::Canvas::Selectable::Transition::None);
    EXPECT_EQ(button.Colors().pressedColor, Platform::Color::White());
    EXPECT_NE(button.TargetGraphic(), nullptr);
    auto* label = button.GetNode().FindChild("Label")->GetComponent<Platform::Canvas::Text>();
    EXPECT_EQ(label->GetColor(), TrialPresentation::Ink);
    button.Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(heardFirst, std::vector<std::string>{"UiClick"});
    // The installed service was given a pointer to this fixture's engine, so it has to go before
    // the fixture is destroyed.
    Audio::GameAudioService::Uninstall();
}

} // namespace
} // namespace Pelloran::Screens::Battle
