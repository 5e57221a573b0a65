// The tutorial lesson menu: one card per lesson with its start (or replay) button, and the way back
// to the missions.
#include <memory>
#include <string>
#include <utility>

#include "core/missions/service/mission_service.h"
#include "screens/battle/hud/ocean_battle_ui.h"
#include "screens/onboarding/mission_tutorial_battle.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/star_court_art.h"

namespace Pelloran::Screens::Onboarding {

namespace {

namespace Ui = Platform::Canvas;
using Core::Missions::TutorialLesson;
using UI::CrystalUi;
using UI::StarCourtArt;

// Bottom is the card's lower edge as a fraction of the safe area's height; the upper edge is
// Bottom plus CardHeight.
struct LessonCard {
    TutorialLesson Lesson;
    float Bottom;
    const char* Mode;
    const char* Skill;
};

constexpr LessonCard Cards[] = {
    {TutorialLesson::Trial, 0.51f, "試煉模式", "切換戰場"},
    {TutorialLesson::Versus, 0.28f, "對戰模式", "英雄合成"},
};
// Must stay below the 0.23 step between the two Bottom values, or the cards overlap: the lower
// card spans 0.28 to 0.47 and the upper one starts at 0.51.
constexpr float CardHeight = 0.19f;

} // namespace

void MissionTutorialBattle::ShowLessons(Ui::Node& host, const Core::Missions::MissionService* missions,
                                        std::function<void(TutorialLesson)> start, std::function<void()> back,
                                        std::function<void()> replay) {
    Ui::Node& safe = BuildSafeArea(host);
    CrystalUi::Button("TutorialMenuBack", safe, "返回任務", {0.04f, 0.91f}, {0.32f, 0.975f}, std::move(back), 0, 26);
    StarCourtArt::Label(safe, "TutorialMenuTitle", "新手教學", 50, 0.15f, 0.76f, 0.85f, 0.85f,
                        Ui::TextAnchor::MiddleCenter, Battle::OceanBattleUi::White, false);

    // Starting a lesson and replaying the story both leave the menu: only the first press counts.
    auto entered = std::make_shared<bool>(false);
    // The callbacks wrapped here share one flag, so pressing a lesson's button also disables the
    // other lesson and the replay button. The back button gets its callback unwrapped and does not
    // depend on the flag.
    auto once = [entered](std::function<void()> action) {
        return [entered, action = std::move(action)] {
            // The flag is set before the action runs, so a press that arrives during the action is
            // already ignored.
            if (*entered) return;
            *entered = true;
            if (action) action();
        };
    };

    // Both cards need the same callback, so it is moved once into shared storage; the button
    // closures keep it alive after this function returns.
    auto opener = std::make_shared<std::function<void(TutorialLesson)>>(std::move(start));
    for (const LessonCard& c : Cards) {
        const std::string name(Core::Missions::LessonName(c.Lesson));
        Ui::Image& card =
            CrystalUi::Card("Lesson_" + name, safe, {0.055f, c.Bottom}, {0.945f, c.Bottom + CardHeight}, 0);
        Ui::Node& face = card.GetNode();
        StarCourtArt::Label(face, "Mode", c.Mode, 38, 0.05f, 0.52f, 0.49f, 0.91f, Ui::TextAnchor::MiddleLeft,
                            CrystalUi::Ink(), false);
        StarCourtArt::Label(face, "Skill", c.Skill, 30, 0.05f, 0.12f, 0.49f, 0.53f, Ui::TextAnchor::MiddleLeft,
                            CrystalUi::MutedInk(), false);
        // With no mission service the lesson counts as not done. Completion changes the button's
        // label and style, not what a press does.
        const bool done = missions && missions->HasCompletedLesson(c.Lesson);
        const TutorialLesson lesson = c.Lesson;
        CrystalUi::Button("Start_" + name, face, done ? "重玩教學" : "開始教學", {0.55f, 0.22f}, {0.94f, 0.78f},
                          once([opener, lesson] {
                              if (*opener) (*opener)(lesson);
                          }),
                          done ? 0 : 2, 30);
    }

    if (replay)
        CrystalUi::Button("ReplayVoyage", safe, "重看星港序章", {0.21f, 0.115f}, {0.79f, 0.224f},
                          once(std::move(replay)), 0, 31);
}

} // namespace Pelloran::Screens::Onboarding
