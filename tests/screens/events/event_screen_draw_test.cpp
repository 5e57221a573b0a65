// The events list and the timed missions drawn on Mesa at 1080 x 1920 through the screen scaler over
// the lobby's backdrop, in each of the six languages: every label shows whole, the white captions read
// on their pictures and cards, and every story picture is painted, not blank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/missions/game_event.h"
#include "platform/canvas/graphic.h"
#include "screens/events/event_screen_view.h"
#include "tests/screens/events/event_fixture.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/star_court_art.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Events {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;
using namespace Testing;

class EventScreenDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    EventScreenDrawTest() : ReferenceScreenTest("EventScreen") {}

    void SetUp() override {
        ReferenceScreenTest::SetUp();
        if (!Ready()) return;
        UI::UiBackdropView::BuildPersistentLobby(*root);
        services.Publish(Core::Missions::GameEventType::BattleCompleted, 3);
        services.Publish(Core::Missions::GameEventType::UnitMerged, 4);
        EventDefinition quests =
            Event("winter-quests", LiveOpsEventType::Mission, {"weekly-battles", "weekly-merge", "weekly-summon"});
        quests.Title = "星潮週任務";
        EventDefinition boss = Event("winter-boss", LiveOpsEventType::Battle);
        boss.Title = "冬季星潮";
        services.liveOps.Active = {boss, quests};
    }

    Ui::Node& Show(bool missionsOnly) {
        if (screen) screen->DestroyImmediate();
        screen = &root->CreateChild(missionsOnly ? "TimedMissionScreen" : "EventScreen");
        screen->Transform().Stretch();
        // Where the shell puts a screen's content, under its header.
        Ui::Node& content = UI::StarCourtArt::Box(*screen, "EventContent", 0.02f, 0.025f, 0.98f, 0.87f);
        const EventScreenContext context = services.Context(missionsOnly);
        EventScreenView::Build(content, &context);
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
        return *screen;
    }

    EventServices services;
    Ui::Node* screen = nullptr;
};

TEST_F(EventScreenDrawTest, BothFormsShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    const struct {
        bool missionsOnly;
        const char* frame;
        std::vector<std::string> cards;
    } forms[] = {{false, "events", {"WishEvent", "FateEvent", "RechargeEvent", "Event_winter-boss"}},
                 {true, "timed_missions", {"WishEvent", "FateEvent", "RechargeEvent", "Event_winter-quests"}}};
    for (const auto& form : forms)
        for (std::string_view code : GameLanguage::Codes) {
            GameLanguage::Select(code);
            Ui::Node& shown = Show(form.missionsOnly);
            // The list scrolled to its foot shows the event cards; its head shows the banners.
            for (const float position : {1.0f, 0.0f}) {
                auto* scroll = shown.FindDescendant("EventScrollViewport", false)->GetComponent<Ui::ScrollRect>();
                scroll->SetVerticalNormalizedPosition(position);
                for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
                ASSERT_NO_FATAL_FAILURE(Draw());
                SaveFrame("event_screen_" + std::string(form.frame) + (position > 0.5f ? "_head_" : "_foot_") +
                          std::string(code));
                for (const std::string& name : form.cards) {
                    const Ui::Node* card = shown.FindDescendant(name, false);
                    ASSERT_NE(card, nullptr) << name;
                    const Platform::Rect bounds = card->Transform().WorldBounds();
                    const Platform::Rect view =
                        shown.FindDescendant("EventScrollViewport", false)->Transform().WorldBounds();
                    // Only the cards inside the view are read.
                    if (bounds.y < view.y || bounds.y + bounds.height > view.y + view.height) continue;
                    EXPECT_EQ(CutLabels(*card), "") << name << " in " << code;
                    std::vector<Ui::Text*> texts;
                    card->GetComponentsInChildren(texts, false);
                    for (const Ui::Text* text : texts) {
                        // Button captions keep the kit's own look, read on its plates elsewhere.
                        if (text->GetText().empty() || text->GetNode().Name() == "Label") continue;
                        EXPECT_GE(InkContrast(*text), 4.5f) << name << "/" << text->GetNode().Name() << " in " << code;
                    }
                    const Ui::Node* art = card->FindChild("StoryArt");
                    ASSERT_NE(art, nullptr);
                    EXPECT_GT(ShadeSpread(art->Transform().WorldBounds()), 0.1f) << name << " in " << code;
                }
            }
        }
}

} // namespace
} // namespace Pelloran::Screens::Events
