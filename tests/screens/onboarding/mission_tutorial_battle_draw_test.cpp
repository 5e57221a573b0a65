// The Versus lesson drawn on Mesa at 1080 x 1920 through the screen scaler, in each of the six
// languages: the merge step and the defence with monsters on the road. Every label shows whole and
// the instruction texts read on their cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/battle/battle_session.h"
#include "core/combat/combat_runtime.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/enemies/monster_art.h"
#include "screens/onboarding/mission_tutorial_battle.h"
#include "tests/support/battle_rules.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Onboarding {
namespace {

namespace Ui = Platform::Canvas;
using Step = MissionTutorialBattle::Step;
using UI::GameLanguage;

class VersusLessonDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    VersusLessonDrawTest() : HeroReferenceScreenTest("VersusLesson") {}

    MissionTutorialBattle& Show() {
        if (host) host->DestroyImmediate();
        host = &root->CreateChild("LessonScreen");
        host->Transform().Stretch();
        auto& db = Platform::AssetDatabase::Default();
        auto flare = Core::Units::UnitDefinition::Load(db, "flare");
        auto raider = db.Load<Core::Battle::EnemyDefinition>("Definitions/Enemy_quessel-raider");
        EXPECT_NE(raider, nullptr);
        return MissionTutorialBattle::Build(
            *host, Pelloran::Testing::DefaultRules(), flare, raider, Battle::MonsterArt::TrialPortrait(*raider), [] {},
            [] {}, false);
    }
    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) engine.Frame(1 / 30.0);
    }
    void ExpectReads(const Ui::Node& screen, const std::vector<std::string>& names, std::string_view code) {
        for (const std::string& name : names) {
            const Ui::Node* node = screen.FindDescendant(name, false);
            ASSERT_NE(node, nullptr) << name;
            const Ui::Text* text = node->GetComponent<Ui::Text>();
            ASSERT_NE(text, nullptr) << name;
            EXPECT_GE(InkContrast(*text), 4.5f) << name << " in " << code;
        }
    }

    Ui::Node* host = nullptr;
};

TEST_F(VersusLessonDrawTest, TheMergeAndDefenceStepsShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        MissionTutorialBattle& lesson = Show();
        lesson.Act();
        lesson.Act();
        ASSERT_EQ(lesson.CurrentStep(), Step::Merge);
        Frames(10);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*host), "") << code;
        SaveFrame("versus_lesson_merge_" + std::string(code));
        ExpectReads(*host, {"TrainingStep", "TrainingGuide", "Gesture", "TrainingTitle"}, code);
        // The two balls are drawn, not an empty cell.
        for (int32_t slot = 0; slot < static_cast<int32_t>(lesson.Battle().Board().size()); ++slot)
            if (lesson.Battle().Board()[static_cast<size_t>(slot)]) {
                EXPECT_GT(ShadeSpread(lesson.Cell(slot)->Transform().WorldBounds()), 0.1f) << slot << " in " << code;
            }

        int32_t first = -1, second = -1;
        for (int32_t slot = 0; slot < static_cast<int32_t>(lesson.Battle().Board().size()); ++slot)
            if (lesson.Battle().Board()[static_cast<size_t>(slot)]) (first < 0 ? first : second) = slot;
        lesson.Merge(first, second);
        ASSERT_EQ(lesson.CurrentStep(), Step::Upgrade);
        // The upgrade comes from the card, so press it as the player would.
        lesson.Safe()->FindDescendant("TrainingDeck_flare")->GetComponent<Ui::Button>()->Press();
        ASSERT_EQ(lesson.CurrentStep(), Step::Defend);
        // The first monster on the road, a little way in from the gate.
        for (int32_t i = 0; i < 600 && lesson.Enemies().ActiveCount() == 0; ++i) Frames(1);
        Frames(4);
        ASSERT_EQ(lesson.CurrentStep(), Step::Defend) << code;
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*host), "") << code;
        SaveFrame("versus_lesson_defend_" + std::string(code));
        ExpectReads(*host, {"TrainingStep", "TrainingGuide", "Gesture"}, code);
        EXPECT_GT(lesson.Enemies().ActiveCount(), 0) << code;
    }
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
