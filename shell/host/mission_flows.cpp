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
#include "screens/onboarding/first_beacon.h"
#include "screens/onboarding/lobby_orientation_guide.h"
#include "screens/onboarding/mission_screen_view.h"
#include "screens/onboarding/mission_trial_tutorial.h"
#include "screens/onboarding/mission_tutorial_battle.h"
#include "screens/onboarding/relay_lesson.h"
#include "shell/host/pelloran_app.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_transition.h"

namespace Pelloran::Shell {

namespace {

namespace Ui = Platform::Ui;
using Core::Missions::GameEventType;
using Core::Missions::MissionCategory;
using Core::Missions::TutorialLesson;

// A minimum rather than a fixed position: RaiseTo applies it only to a layer that would otherwise
// sort lower.
constexpr int32_t MissionLayerOrder = 220;
constexpr std::string_view PracticeHero = "flare";
constexpr std::string_view PracticePartner = "frost";
constexpr std::string_view PracticeEnemy = "quessel-raider";

// Lifts a modal layer to at least the given order and never lowers it. With 220 asked for, a
// canvas at 100 moves to 220, while one already at 300 stays at 300.
void RaiseTo(Ui::Node& layer, int32_t order) {
    Ui::Canvas& canvas = UI::CombatVisualLayers::ConfigureModalLayer(&layer);
    if (canvas.SortingOrder() < order) canvas.SetSortingOrder(order);
}

} // namespace

// An unknown id gives null instead of an error. The lesson starters test for that before
// BeginScreen, so missing data leaves the player on the current screen with a message.
std::shared_ptr<const Core::Units::UnitDefinition> PelloranApp::LessonUnit(std::string_view id) const {
    const auto found = definitions_.unitsById.find(id);
    return found == definitions_.unitsById.end() ? nullptr : found->second;
}

// Finds the practice enemy by a linear search of the battle road list, skipping null entries. A
// missing list and a list without that id both give null, so callers need a single check.
std::shared_ptr<const Core::Battle::EnemyDefinition> PelloranApp::LessonEnemy() const {
    if (!definitions_.battleRoad.AllEnemies) return nullptr;
    for (const auto& enemy : *definitions_.battleRoad.AllEnemies)
        if (enemy && enemy->Id() == PracticeEnemy) return enemy;
    return nullptr;
}

// Builds the mission list as an overlay on the current screen, replacing whatever overlay is
// registered. Without a screen or canvas it returns before touching any state, so the remembered
// category changes only when the list is really shown.
void PelloranApp::ShowMissions(MissionCategory category) {
    Ui::Node* screen = screens_.Screen();
    Ui::Node* canvas = canvas_.Get();
    if (!screen || !canvas) return;
    activeMissionCategory_ = category;
    bool animate = true;
    // A refresh after a message swaps the list in place: the old overlay goes at once and the new
    // one skips its entrance. Otherwise the old overlay leaves through its exit transition and the
    // new one animates in.
    if (state_.refreshingAfterMessage && screens_.MissionOverlay()) {
        screens_.MissionOverlay()->Destroy();
        // The registration is cleared right after the destroy, so that no pointer to the destroyed
        // node stays behind while the new panel is made.
        screens_.SetMissionOverlay(nullptr);
        animate = false;
    } else {
        CloseMissionOverlay();
    }
    Ui::Node& root =
        UI::UiFactory::Panel("MissionScreen", *canvas, UI::OrluneUi::Background(), {0, 0}, {1, 1}).GetNode();
    RaiseTo(root, MissionLayerOrder);
    screens_.SetMissionOverlay(&root);

    Screens::Onboarding::MissionScreenContext context;
    // Without a runtime the three pointers are left as the context was constructed, and the view
    // is built all the same.
    if (runtime_) {
        context.Profile = &runtime_->playerService->Profile();
        context.Service = runtime_->missionService.get();
        context.Rewards = runtime_->rewardService.get();
    }
    context.Category = category;
    // The guard is bound to this overlay's root. Each callback below asks it first, so a press
    // that arrives after the overlay has gone has no effect on whatever replaced it.
    const std::function<bool()> live = StillShowing(root);
    context.StartTutorial = [this, live] {
        if (live()) StartMissionTutorial();
    };
    context.OpenLobbyGuide = [this, live] {
        if (live()) ShowNewPlayerMissionIntro();
    };
    context.OpenChart = [this, live, category] {
        if (!live()) return;
        // Daily missions lead to the chart's Today tab; every other category leads to the Guide
        // tab.
        Areas().Chart().OpenChart(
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

// Keeps the overlay registered until its exit transition reports the end. ShowMissions and the
// intro layers register their own overlay right after calling this, which is why the callback
// compares pointers before clearing.
void PelloranApp::CloseMissionOverlay() {
    Ui::Node* overlay = screens_.MissionOverlay();
    if (!overlay) return;
    // Only the overlay that closes is forgotten: one opened meanwhile stays the registered one.
    UI::UiTransition::ExitAndDestroy(overlay, [this, overlay] {
        if (screens_.MissionOverlay() == overlay) screens_.SetMissionOverlay(nullptr);
    });
}

// Claims one mission by one of two routes. A versus-victory mission in a remote-server session
// goes to ClaimProgressReward; everything else is claimed from the local mission service. An id
// without a definition takes the local route too, with an empty reward list for the outcome.
void PelloranApp::ClaimMission(const std::string& missionId) {
    if (!runtime_ || !runtime_->missionService) return;
    Core::Missions::MissionService& missions = *runtime_->missionService;
    const Core::Missions::MissionDefinition* definition = nullptr;
    for (const Core::Missions::MissionDefinition& candidate : missions.Definitions())
        if (candidate.MissionId == missionId) {
            definition = &candidate;
            break;
        }
    // Versus wins are counted by the game server, which pays them itself.
    if (definition && definition->ProgressEvent == GameEventType::VersusVictory && online_ &&
        online_->Current().Transport == SessionTransport::RemoteServer) {
        ClaimProgressReward(missionId, [this] { ShowMissions(); });
        return;
    }
    // Must be taken before the claim: the outcome is presented against this earlier set of units,
    // and a later snapshot would already contain whatever the claim unlocked.
    const auto owned = Areas().Store().SnapshotUnlockedUnits();
    const Core::Economy::TransactionResult result =
        missions.Claim(missionId, Core::Economy::TransactionService::NewId("mission-claim"));
    // A paid claim's result brings the bar up to date itself, flying the coins and gems in.
    if (!result.Success) RefreshPersistentCurrency();
    // The lobby shortcuts are refreshed after a failed claim as well, so their summaries match the
    // service either way.
    if (Ui::Node* screen = screens_.Screen())
        Screens::Lobby::LobbyHomeView::RefreshMissionShortcuts(*screen, missions.Summary(MissionCategory::Daily),
                                                               missions.Summary(MissionCategory::NewPlayer));
    PresentClaimOutcome(
        result, definition ? TableRewards(definition->RewardTableId) : std::vector<Core::Rewards::RewardDefinition>{},
        owned, [this] { ShowMissions(); });
}

// Offers the first-run story at most once per session, and only while the profile is not yet
// marked as introduced. Showing it sets just the session flag; the service is told by
// MarkMissionIntroSeen, when the player picks one of the story's actions.
void PelloranApp::PresentMissionIntro() {
    if (!platform_.offerFirstRunStory || state_.missionIntroPresentedThisSession || !runtime_ ||
        runtime_->playerService->Profile().NewPlayerMissionIntroduced || !definitions_.missionCatalog)
        return;
    state_.missionIntroPresentedThisSession = true;
    PresentFirstBeacon(false);
}

void PelloranApp::MarkMissionIntroSeen() {
    state_.missionIntroPresentedThisSession = true;
    if (runtime_ && runtime_->missionService) runtime_->missionService->Introduce();
}

// The event is published before the list is built, so the list can already show the progress. Only
// a team of exactly five counts; with four members nothing is published and the list simply opens.
void PelloranApp::OpenNewPlayerMissionsAfterIntro() {
    // A full team counts towards the team mission the list is about to show.
    if (runtime_ && runtime_->gameEvents && runtime_->playerService->CurrentTeam().size() == 5) {
        Core::Missions::GameEvent changed;
        changed.Type = GameEventType::TeamChanged;
        changed.PlayerId = runtime_->playerService->Profile().PlayerId;
        changed.Amount = 1;
        runtime_->gameEvents->Publish(changed);
    }
    ShowMissions(MissionCategory::NewPlayer);
}

// Shows the first-run story as the mission overlay. It is opened with landed set to true only
// after a won first voyage; the session intro and the lesson list pass false.
void PelloranApp::PresentFirstBeacon(bool landed) {
    Ui::Node* screen = screens_.Screen();
    Ui::Node* canvas = canvas_.Get();
    if (!screen || !canvas || !runtime_ || !runtime_->playerService) return;
    CloseMissionOverlay();
    // The callbacks have to exist before Build returns the layer, but the guard needs that layer.
    // This shared, still empty holder bridges the gap and is filled after Build; while it is
    // empty, the check lets the call through.
    auto seen = std::make_shared<std::function<bool()>>();
    // Wraps each story action in the same order: check the guard, mark the intro as seen, then
    // act. Marking first means every choice counts as having seen the intro, whatever the action
    // opens next.
    auto act = [this, seen](std::function<void()> then) {
        return [this, seen, then = std::move(then)] {
            if (*seen && !(*seen)()) return;
            MarkMissionIntroSeen();
            then();
        };
    };
    Ui::Node& layer = Screens::Onboarding::FirstBeacon::Build(
        *canvas, landed, act([this] { CloseMissionOverlay(); }), act([this] { OpenNewPlayerMissionsAfterIntro(); }),
        act([this] { StartFirstVoyage(); }), act([this] { Areas().Growth().ShowGrowthJourneyAt("journey"); }),
        act([this] { ShowNewPlayerMissionIntro(); }));
    *seen = StillShowing(layer);
    screens_.SetMissionOverlay(&layer);
}

// Starts the practice battle from the story. It also runs without a runtime; a win is then not
// recorded as a lesson but still leads back to the story.
void PelloranApp::StartFirstVoyage() {
    const auto unit = LessonUnit(PracticeHero);
    const auto enemy = LessonEnemy();
    if (!unit || !enemy || !definitions_.rules) {
        ShowMessage("教學資料未就緒", "找不到教學所需的英雄或怪物資料，請稍後再試。", nullptr);
        return;
    }
    Ui::Node& host = BeginScreen("MissionTutorialBattle");
    // Shared by the two callbacks below: the victory callback sets it and the leaving callback
    // reads it. A plain local would be gone by the time either runs.
    auto won = std::make_shared<bool>(false);
    Core::Missions::MissionService* missions = runtime_ ? runtime_->missionService.get() : nullptr;
    const std::function<bool()> live = StillShowing(host);
    Screens::Onboarding::MissionTutorialBattle::Build(
        host, definitions_.rules, unit, enemy, UI::MonsterArt::TrialPortrait(*enemy),
        [won, missions, live] {
            if (!live()) return;
            *won = true;
            if (missions) missions->CompleteLesson(TutorialLesson::Versus);
        },
        [this, won, live] {
            if (!live()) return;
            ShowLobby();
            // The story is laid over the current screen, so the lobby has to be shown first.
            // Leaving without a win ends in the lobby alone.
            if (*won) PresentFirstBeacon(true);
        },
        true);
}

void PelloranApp::ShowNewPlayerMissionIntro() {
    Ui::Node* screen = screens_.Screen();
    Ui::Node* canvas = canvas_.Get();
    if (!screen || !canvas) return;
    CloseMissionOverlay();
    // The same late-filled guard as in PresentFirstBeacon, since both callbacks are handed over
    // before the layer exists.
    auto live = std::make_shared<std::function<bool()>>();
    Ui::Node& layer = Screens::Onboarding::LobbyOrientationGuide::Build(
        *canvas, *screen,
        [this, live] {
            if (*live && !(*live)()) return;
            if (runtime_ && runtime_->missionService) runtime_->missionService->Introduce();
            CloseMissionOverlay();
        },
        [this, live] {
            if (*live && !(*live)()) return;
            if (runtime_ && runtime_->missionService) runtime_->missionService->Introduce();
            // Nothing has to be closed here, because ShowMissions at the end of this call closes
            // the guide itself.
            OpenNewPlayerMissionsAfterIntro();
        });
    *live = StillShowing(layer);
    screens_.SetMissionOverlay(&layer);
}

void PelloranApp::StartMissionTutorial() {
    if (!runtime_) return;
    Ui::Node& host = BeginScreen("MissionTutorialSelection");
    const std::function<bool()> live = StillShowing(host);
    // The three callbacks open a lesson, go back to the new player missions, or replay the story.
    // The last two show the lobby first, because missions and story are overlays that need a
    // screen beneath them.
    Screens::Onboarding::MissionTutorialBattle::ShowLessons(
        host, runtime_->missionService.get(),
        [this, live](TutorialLesson lesson) {
            if (live()) OpenTutorialLesson(lesson);
        },
        [this, live] {
            if (!live()) return;
            ShowLobby();
            ShowMissions(MissionCategory::NewPlayer);
        },
        [this, live] {
            if (!live()) return;
            ShowLobby();
            PresentFirstBeacon(false);
        });
}

// Opens a single lesson and runs back when the player leaves it. While lobby match navigation is
// locked it returns without a message and without calling back.
void PelloranApp::OpenLesson(TutorialLesson lesson, std::function<void()> back) {
    if (!runtime_ || !runtime_->playerService || entry_->LobbyMatchNavigationLocked()) return;
    const auto unit = LessonUnit(PracticeHero);
    // Only the Versus lesson looks up an enemy. The Trial lesson is built without one, so missing
    // enemy data does not block it.
    const auto enemy = lesson == TutorialLesson::Versus ? LessonEnemy() : nullptr;
    if (!unit || !definitions_.rules || (lesson == TutorialLesson::Versus && !enemy)) {
        ShowMessage("教學資料未就緒", "找不到教學所需的英雄或怪物資料，請稍後再試。", nullptr);
        return;
    }
    Ui::Node& host = BeginScreen("MissionTutorialBattle");
    const std::function<bool()> live = StillShowing(host);
    Core::Missions::MissionService* missions = runtime_->missionService.get();
    auto completed = [missions, live, lesson] {
        if (live() && missions) missions->CompleteLesson(lesson);
    };
    // An empty back is allowed; leaving then calls nothing.
    auto leave = [live, back = std::move(back)] {
        if (live() && back) back();
    };
    if (lesson == TutorialLesson::Trial)
        Screens::Onboarding::MissionTrialTutorial::Build(host, definitions_.rules, unit, completed, leave);
    else
        Screens::Onboarding::MissionTutorialBattle::Build(
            host, definitions_.rules, unit, enemy, UI::MonsterArt::TrialPortrait(*enemy), completed, leave, false);
}

// Opens the relay lesson with two practice heroes, both of which must be found. An absent enemy
// list does not stop it: the lesson then receives an empty vector.
void PelloranApp::OpenRelayLessonWithReturn(std::function<void()> back) {
    if (!runtime_ || !runtime_->playerService || entry_->LobbyMatchNavigationLocked()) return;
    const auto first = LessonUnit(PracticeHero);
    const auto second = LessonUnit(PracticePartner);
    if (!first || !second || !definitions_.rules) {
        ShowMessage("教學資料未就緒", "找不到教學所需的英雄資料，請稍後再試。", nullptr);
        return;
    }
    Ui::Node& host = BeginScreen("RelayGuideScreen");
    const std::function<bool()> live = StillShowing(host);
    Core::Profile::PlayerService* players = runtime_->playerService.get();
    std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>> enemies;
    if (definitions_.battleRoad.AllEnemies) enemies = *definitions_.battleRoad.AllEnemies;
    Screens::Onboarding::RelayLesson::Build(
        host, definitions_.rules, std::move(enemies), first, second,
        [live, back = std::move(back)] {
            if (live() && back) back();
        },
        [live, players] {
            if (!live()) return false;
            // A lesson already recorded answers true without a new transaction, so repeating it
            // still counts as completed.
            if (players->Profile().Journal.RelayLesson) return true;
            return players->Transactions()
                .Execute(Core::Economy::TransactionService::NewId("relay-lesson"), "relay-lesson",
                         [](Core::Profile::PlayerProfile& profile) {
                             // The flag is tested again on the profile the transaction edits. The
                             // first completion sets it and returns true; if it is already set,
                             // the edit returns false and changes nothing.
                             if (profile.Journal.RelayLesson) return false;
                             profile.Journal.RelayLesson = true;
                             return true;
                         })
                .Success;
        });
}

} // namespace Pelloran::Shell
