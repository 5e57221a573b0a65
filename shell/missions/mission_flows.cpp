// Missions, the tutorial lessons and the first run: the one overlay over the current screen (missions,
// first-run story or lobby tour), the claims, and the lesson screens with their completion records.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/missions/game_event_hub.h"
#include "core/missions/service/mission_service.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "platform/canvas/canvas.h"
#include "screens/battle/enemies/monster_art.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/onboarding/first_beacon.h"
#include "screens/onboarding/lobby_orientation_guide.h"
#include "screens/onboarding/mission_screen_view.h"
#include "screens/onboarding/mission_trial_tutorial.h"
#include "screens/onboarding/mission_tutorial_battle.h"
#include "screens/onboarding/relay_lesson.h"
#include "shell/missions/missions_controller.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_transition.h"

namespace Pelloran::Shell {

namespace {

namespace Ui = Platform::Canvas;
using Core::Missions::GameEventType;
using Core::Missions::MissionCategory;
using Core::Missions::TutorialLesson;

// A floor for the mission overlay, not a fixed value: RaiseTo applies it just to a canvas that
// sorts below it.
constexpr int32_t MissionLayerOrder = 220;
// The ids have to match loaded definitions. LessonUnit looks the heroes up by exact key, and a
// missing one ends the lesson with a message instead of a screen.
constexpr std::string_view PracticeHero = "flare";
constexpr std::string_view PracticePartner = "frost";
constexpr std::string_view PracticeEnemy = "quessel-raider";

// Makes the node a modal layer and lifts its canvas to at least the given order. With 220 asked
// for, a canvas at 100 goes up to 220, while one already at 300 keeps its place.
void RaiseTo(Ui::Node& layer, int32_t order) {
    Ui::Canvas& canvas = UI::CombatVisualLayers::ConfigureModalLayer(&layer);
    if (canvas.SortingOrder() < order) canvas.SetSortingOrder(order);
}

} // namespace

// Returns null for an unknown id. The lesson starters resolve their units with this before
// BeginScreen, so missing data leaves the player on the current screen with a message.
std::shared_ptr<const Core::Units::UnitDefinition> MissionController::LessonUnit(std::string_view id) const {
    const auto found = context_.Definitions().unitsById.find(id);
    return found == context_.Definitions().unitsById.end() ? nullptr : found->second;
}

// Scans the battle road's enemies for the practice monster and returns the first match. The list
// itself and single entries in it may be null, so both are checked; null comes back when nothing
// matches.
std::shared_ptr<const Core::Battle::EnemyDefinition> MissionController::LessonEnemy() const {
    if (!context_.Definitions().battleRoad.AllEnemies) return nullptr;
    for (const auto& enemy : *context_.Definitions().battleRoad.AllEnemies)
        if (enemy && enemy->Id() == PracticeEnemy) return enemy;
    return nullptr;
}

// Builds the mission list as a new overlay and registers it as the open one. The category is
// remembered first, because the overload without arguments, used when a claim's result is closed,
// returns to it. Without a screen or canvas nothing changes, not even the remembered category.
void MissionController::ShowMissions(MissionCategory category) {
    Ui::Node* screen = context_.Screens().Screen();
    Ui::Node* canvas = context_.Screens().Canvas();
    if (!screen || !canvas) return;
    activeMissionCategory_ = category;
    bool animate = true;
    // A rebuild after a message swaps the overlay in place: the old one is destroyed at once and
    // the new one appears without its entrance, so the list does not seem to close and open again.
    if (context_.State().refreshingAfterMessage && context_.Screens().MissionOverlay()) {
        context_.Screens().MissionOverlay()->Destroy();
        // Cleared together with the destroy, so that the registration does not point at a
        // destroyed node while the new list is built.
        context_.Screens().SetMissionOverlay(nullptr);
        animate = false;
    } else {
        CloseMissionOverlay();
    }
    Ui::Node& root =
        UI::UiFactory::Panel("MissionScreen", *canvas, UI::OrluneUi::Background(), {0, 0}, {1, 1}).GetNode();
    RaiseTo(root, MissionLayerOrder);
    context_.Screens().SetMissionOverlay(&root);

    Screens::Onboarding::MissionScreenContext context;
    // Without a runtime the list is still built, with profile, service and rewards left at the
    // context's defaults.
    if (context_.Runtime()) {
        context.Profile = &context_.Runtime()->playerService->Profile();
        context.Service = context_.Runtime()->missionService.get();
        context.Rewards = context_.Runtime()->rewardService.get();
    }
    context.Category = category;
    // Each action of the list asks this first. A tap that arrives after this root has stopped
    // showing, for example during its exit, then does nothing instead of acting on whatever
    // replaced it.
    const std::function<bool()> live = context_.StillShowing(root);
    context.StartTutorial = [this, live] {
        if (live()) StartMissionTutorial();
    };
    context.OpenLobbyGuide = [this, live] {
        if (live()) ShowNewPlayerMissionIntro();
    };
    // The daily list leads to the chart's Today tab and any other category to its Guide tab. The
    // category is captured by value, so this list keeps its own target even if
    // activeMissionCategory_ changes later.
    context.OpenChart = [this, live, category] {
        if (!live()) return;
        context_.Areas().Chart().OpenChart(
            category == MissionCategory::Daily ? Screens::Chart::ChartTab::Today : Screens::Chart::ChartTab::Guide, 0);
    };
    context.Claim = [this, live](const std::string& missionId) {
        if (live()) ClaimMission(missionId);
    };
    context.Close = [this, live] {
        if (live()) CloseMissionOverlay();
    };
    Screens::Onboarding::MissionScreenView::Build(root, context);
    if (animate) UI::UiTransition::Enter(root, nullptr, UI::UiTransitionKind::Modal);
}

// Starts the exit of the registered overlay and does nothing when there is none. The registration
// is dropped in the transition's callback, so MissionOverlay() may still return the closing node
// until that has run.
void MissionController::CloseMissionOverlay() {
    Ui::Node* overlay = context_.Screens().MissionOverlay();
    if (!overlay) return;
    // Only the overlay that closes is forgotten: one opened meanwhile stays the registered one.
    UI::UiTransition::ExitAndDestroy(overlay, [this, overlay] {
        if (context_.Screens().MissionOverlay() == overlay) context_.Screens().SetMissionOverlay(nullptr);
    });
}

// Claims one mission by one of two routes: versus missions of a remote session go to the server
// through ClaimProgressReward, and the rest are claimed through the local mission service. Both
// return to the mission list when their result is closed.
void MissionController::ClaimMission(const std::string& missionId) {
    if (!context_.Runtime() || !context_.Runtime()->missionService) return;
    Core::Missions::MissionService& missions = *context_.Runtime()->missionService;
    const Core::Missions::MissionDefinition* definition = nullptr;
    // An id without a definition leaves this null. The claim is then still put to the service,
    // which decides on it, and the outcome is presented with an empty reward list.
    for (const Core::Missions::MissionDefinition& candidate : missions.Definitions())
        if (candidate.MissionId == missionId) {
            definition = &candidate;
            break;
        }
    // Versus wins are counted by the game server, which pays them itself.
    if (definition && definition->ProgressEvent == GameEventType::VersusVictory && context_.Online() &&
        context_.Online()->Current().Transport == SessionTransport::RemoteServer) {
        // The mission's id serves as the progress key. This path returns before the local Claim,
        // so the same win is not paid a second time on the device.
        ClaimProgressReward(missionId, [this] { ShowMissions(); });
        return;
    }
    // Taken before the claim, since PresentClaimOutcome uses it to tell which legendary heroes are
    // new. A snapshot taken afterwards would already contain them.
    const auto owned = context_.Areas().Store().SnapshotUnlockedUnits();
    const Core::Profile::TransactionResult result =
        missions.Claim(missionId, Core::Profile::TransactionService::NewId("mission-claim"));
    // A paid claim's result brings the bar up to date itself, flying the coins and gems in.
    if (!result.Success) context_.RefreshPersistentCurrency();
    // Both shortcuts are redrawn from summaries read after the claim, whether it succeeded or not,
    // so the lobby under the overlay agrees with the list.
    if (Ui::Node* screen = context_.Screens().Screen())
        Screens::Lobby::LobbyHomeView::RefreshMissionShortcuts(*screen, missions.Summary(MissionCategory::Daily),
                                                               missions.Summary(MissionCategory::NewPlayer));
    // The receipt's rewards are looked up through the definition's reward table, because they are
    // not read from the transaction result.
    PresentClaimOutcome(
        result, definition ? TableRewards(definition->RewardTableId) : std::vector<Core::Rewards::RewardDefinition>{},
        owned, [this] { ShowMissions(); });
}

// Offers the story when the host allows it, the runtime and mission catalogue are there, and
// neither the session flag nor the profile says it was seen. The session flag covers the case
// where the player has not made a choice yet: coming back to the lobby in the same run does not
// offer it again.
void MissionController::PresentMissionIntro() {
    if (!context_.OffersFirstRunStory() || missionIntroPresentedThisSession_ || !context_.Runtime() ||
        context_.Runtime()->playerService->Profile().NewPlayerMissionIntroduced ||
        !context_.Definitions().missionCatalog)
        return;
    missionIntroPresentedThisSession_ = true;
    PresentFirstBeacon(false);
}

// Sets the session flag even when there is no mission service to record the introduction, so the
// story stays away for this run at least.
void MissionController::MarkMissionIntroSeen() {
    missionIntroPresentedThisSession_ = true;
    if (context_.Runtime() && context_.Runtime()->missionService) context_.Runtime()->missionService->Introduce();
}

// Opens the new-player list, first publishing a TeamChanged event when the team has exactly five
// heroes. The publish has to come before ShowMissions, which draws the list from the state at that
// moment. With four heroes no event goes out and the list opens all the same.
void MissionController::OpenNewPlayerMissionsAfterIntro() {
    // A full team counts towards the team mission the list is about to show.
    if (context_.Runtime() && context_.Runtime()->gameEvents &&
        context_.Runtime()->playerService->CurrentTeam().size() == 5) {
        Core::Missions::GameEvent changed;
        changed.Type = GameEventType::TeamChanged;
        changed.PlayerId = context_.Runtime()->playerService->Profile().PlayerId;
        changed.Amount = 1;
        context_.Runtime()->gameEvents->Publish(changed);
    }
    ShowMissions(MissionCategory::NewPlayer);
}

// Shows the first-run story as the current overlay, with landed telling the view whether the
// player comes from a won first voyage. It replaces whatever overlay was open.
void MissionController::PresentFirstBeacon(bool landed) {
    Ui::Node* screen = context_.Screens().Screen();
    Ui::Node* canvas = context_.Screens().Canvas();
    if (!screen || !canvas || !context_.Runtime() || !context_.Runtime()->playerService) return;
    CloseMissionOverlay();
    // Build needs the callbacks before the layer exists, while the check needs the layer. The
    // callbacks therefore share this holder, which is filled after Build; as long as it is empty
    // they let a choice through.
    auto seen = std::make_shared<std::function<bool()>>();
    // Wraps a choice so that the story counts as seen before the choice runs. All five choices go
    // through it, so closing the story introduces the missions just as opening the list does.
    auto act = [this, seen](std::function<void()> then) {
        return [this, seen, then = std::move(then)] {
            if (*seen && !(*seen)()) return;
            MarkMissionIntroSeen();
            then();
        };
    };
    Ui::Node& layer = Screens::Onboarding::FirstBeacon::Build(
        *canvas, landed, act([this] { CloseMissionOverlay(); }), act([this] { OpenNewPlayerMissionsAfterIntro(); }),
        act([this] { StartFirstVoyage(); }), act([this] { context_.Areas().Growth().ShowGrowthJourneyAt("journey"); }),
        act([this] { ShowNewPlayerMissionIntro(); }));
    *seen = context_.StillShowing(layer);
    context_.Screens().SetMissionOverlay(&layer);
}

// Starts the practice battle straight from the story. Hero, monster and rules are checked before
// BeginScreen, because after it the screen the player came from would already be replaced.
void MissionController::StartFirstVoyage() {
    const auto unit = LessonUnit(PracticeHero);
    const auto enemy = LessonEnemy();
    if (!unit || !enemy || !context_.Definitions().rules) {
        context_.Screens().ShowMessage("教學資料未就緒", "找不到教學所需的英雄或怪物資料，請稍後再試。", nullptr);
        return;
    }
    Ui::Node& host = context_.BeginScreen("MissionTutorialBattle");
    // Shared by the two callbacks below: the win sets it and the exit reads it. Leaving without a
    // win leads to the plain lobby, leaving after one to the lobby with the landed story on top.
    auto won = std::make_shared<bool>(false);
    // Null without a runtime. The battle can still be played and won then; just the lesson's
    // completion is not recorded.
    Core::Missions::MissionService* missions = context_.Runtime() ? context_.Runtime()->missionService.get() : nullptr;
    const std::function<bool()> live = context_.StillShowing(host);
    Screens::Onboarding::MissionTutorialBattle::Build(
        host, context_.Definitions().rules, unit, enemy, Screens::Battle::MonsterArt::TrialPortrait(*enemy),
        [won, missions, live] {
            if (!live()) return;
            *won = true;
            if (missions) missions->CompleteLesson(TutorialLesson::Versus);
        },
        [this, won, live] {
            if (!live()) return;
            // The lobby comes first because PresentFirstBeacon places its layer on the current
            // screen's canvas. The check for the battle's host has to stand before it, as this
            // call replaces that host.
            context_.ShowLobby();
            if (*won) PresentFirstBeacon(true);
        },
        true);
}

// Runs the lobby tour over the current screen. Both ways out record the introduction; the first
// simply closes the tour, the second goes on to the new-player missions.
void MissionController::ShowNewPlayerMissionIntro() {
    Ui::Node* screen = context_.Screens().Screen();
    Ui::Node* canvas = context_.Screens().Canvas();
    if (!screen || !canvas) return;
    CloseMissionOverlay();
    // The same late-filled holder as in PresentFirstBeacon: the tour's callbacks are made before
    // its layer is known.
    auto live = std::make_shared<std::function<bool()>>();
    Ui::Node& layer = Screens::Onboarding::LobbyOrientationGuide::Build(
        *canvas, *screen,
        [this, live] {
            if (*live && !(*live)()) return;
            if (context_.Runtime() && context_.Runtime()->missionService)
                context_.Runtime()->missionService->Introduce();
            CloseMissionOverlay();
        },
        [this, live] {
            if (*live && !(*live)()) return;
            if (context_.Runtime() && context_.Runtime()->missionService)
                context_.Runtime()->missionService->Introduce();
            // No separate close is needed here, because ShowMissions removes the registered
            // overlay before it builds the list.
            OpenNewPlayerMissionsAfterIntro();
        });
    *live = context_.StillShowing(layer);
    context_.Screens().SetMissionOverlay(&layer);
}

// Shows the list of lessons as a screen of its own. A lesson opened from here goes through
// OpenTutorialLesson, whose way back calls this method again.
void MissionController::StartMissionTutorial() {
    if (!context_.Runtime()) return;
    Ui::Node& host = context_.BeginScreen("MissionTutorialSelection");
    const std::function<bool()> live = context_.StillShowing(host);
    Screens::Onboarding::MissionTutorialBattle::ShowLessons(
        host, context_.Runtime()->missionService.get(),
        [this, live](TutorialLesson lesson) {
            if (live()) OpenTutorialLesson(lesson);
        },
        [this, live] {
            if (!live()) return;
            // The overlay belongs over the lobby, so the lobby has to be the current screen before
            // the mission list is opened.
            context_.ShowLobby();
            ShowMissions(MissionCategory::NewPlayer);
        },
        [this, live] {
            if (!live()) return;
            context_.ShowLobby();
            PresentFirstBeacon(false);
        });
}

// Opens one lesson and runs back when the player leaves it, so that each caller chooses its own
// return. A locked match navigation refuses it silently, since BeginScreen would take the player
// away from the match being started.
void MissionController::OpenLesson(TutorialLesson lesson, std::function<void()> back) {
    if (!context_.Runtime() || !context_.Runtime()->playerService ||
        context_.MatchStarts().LobbyMatchNavigationLocked())
        return;
    const auto unit = LessonUnit(PracticeHero);
    // The monster is needed by the versus lesson alone. The trial lesson therefore opens even when
    // the practice monster is not loaded.
    const auto enemy = lesson == TutorialLesson::Versus ? LessonEnemy() : nullptr;
    if (!unit || !context_.Definitions().rules || (lesson == TutorialLesson::Versus && !enemy)) {
        context_.Screens().ShowMessage("教學資料未就緒", "找不到教學所需的英雄或怪物資料，請稍後再試。", nullptr);
        return;
    }
    Ui::Node& host = context_.BeginScreen("MissionTutorialBattle");
    const std::function<bool()> live = context_.StillShowing(host);
    Core::Missions::MissionService* missions = context_.Runtime()->missionService.get();
    auto completed = [missions, live, lesson] {
        if (live() && missions) missions->CompleteLesson(lesson);
    };
    // An empty back is allowed; leaving then does nothing here.
    auto leave = [live, back = std::move(back)] {
        if (live() && back) back();
    };
    if (lesson == TutorialLesson::Trial)
        Screens::Onboarding::MissionTrialTutorial::Build(host, context_.Definitions().rules, unit, completed, leave);
    else
        Screens::Onboarding::MissionTutorialBattle::Build(host, context_.Definitions().rules, unit, enemy,
                                                          Screens::Battle::MonsterArt::TrialPortrait(*enemy), completed,
                                                          leave, false);
}

// Opens the relay lesson with two practice heroes and a way back chosen by the caller. It follows
// OpenLesson's order: refuse when locked, check the data, and only then replace the screen.
void MissionController::OpenRelayLessonWithReturn(std::function<void()> back) {
    if (!context_.Runtime() || !context_.Runtime()->playerService ||
        context_.MatchStarts().LobbyMatchNavigationLocked())
        return;
    const auto first = LessonUnit(PracticeHero);
    const auto second = LessonUnit(PracticePartner);
    if (!first || !second || !context_.Definitions().rules) {
        context_.Screens().ShowMessage("教學資料未就緒", "找不到教學所需的英雄資料，請稍後再試。", nullptr);
        return;
    }
    Ui::Node& host = context_.BeginScreen("RelayGuideScreen");
    const std::function<bool()> live = context_.StillShowing(host);
    Core::Profile::PlayerService* players = context_.Runtime()->playerService.get();
    std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>> enemies;
    // Copied so that the lesson can own its list while the shared definitions stay untouched.
    // Without a loaded list it receives an empty one.
    if (context_.Definitions().battleRoad.AllEnemies) enemies = *context_.Definitions().battleRoad.AllEnemies;
    Screens::Onboarding::RelayLesson::Build(
        host, context_.Definitions().rules, std::move(enemies), first, second,
        [live, back = std::move(back)] {
            if (live() && back) back();
        },
        [live, players] {
            // The answer tells the lesson whether its completion is on record. A callback from a
            // lesson that is no longer shown gets false and writes nothing.
            if (!live()) return false;
            // A repeated lesson is answered with true at once, without starting a transaction.
            if (players->Profile().Journal.RelayLesson) return true;
            return players->Transactions()
                .Execute(Core::Profile::TransactionService::NewId("relay-lesson"), "relay-lesson",
                         [](Core::Profile::PlayerProfile& profile) {
                             // Checked again inside the transaction, on the profile it is about to
                             // change; returning false reports that there was nothing to change.
                             if (profile.Journal.RelayLesson) return false;
                             profile.Journal.RelayLesson = true;
                             return true;
                         })
                .Success;
        });
}

} // namespace Pelloran::Shell
