// The advice of a lost battle on its result modal, and where its practice buttons lead.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "audio/service/game_audio_service.h"
#include "core/bridges/field_report_capture.h"
#include "core/match/match_session.h"
#include "core/missions/mission_definition.h"
#include "core/profile/field_report.h"
#include "core/profile/player_service.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"
#include "platform/canvas/node.h"
#include "screens/battle/enemies/monster_art.h"
#include "screens/battle/results/battle_advice.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/battle/results/stasis_lesson.h"
#include "screens/onboarding/advice_sheet.h"
#include "shell/chart/chart_controller.h"
#include "ui/kit/player_avatar_view.h"

namespace Pelloran::Shell {

using Core::Records::MatchOutcome;
using Screens::Battle::AdviceAction;
using Screens::Battle::AdvicePoint;

// Does nothing unless the battle was lost and a snapshot, a modal and a player service are all
// there. The advice is built from `recorded` when the caller has a report, otherwise from one
// captured here. The closures handed to the sheet hold `this` as a plain pointer, so the
// controller must outlive them.
void ChartController::AttachBattleAdvice(Screens::Battle::BattleResultModalView* result,
                                         const Core::Records::MatchSnapshot* final, std::string_view localId,
                                         MatchOutcome outcome, bool fixedTeam,
                                         const Core::Profile::FieldReport* recorded) {
    if (outcome != MatchOutcome::Defeat || !final || !result || !context_.Runtime() ||
        !context_.Runtime()->playerService)
        return;
    // Stays null when no lane carries the local id; the advice is then asked for without a lane.
    const Core::Records::LaneSnapshot* lane = nullptr;
    for (const Core::Records::LaneSnapshot& candidate : final->Lanes)
        if (candidate.PlayerId == localId) {
            lane = &candidate;
            break;
        }
    // Declared out here, not inside the branch, because `report` may point into it and is read
    // after the branch ends.
    std::optional<Core::Profile::FieldReport> captured;
    const Core::Profile::FieldReport* report = recorded;
    if (!report) {
        const Core::Match::MatchSession* match = context_.Road().Match();
        // The guard at the top let only defeats through, so the constant equals `outcome`. With no
        // current match the team goes in as null.
        captured = Core::Bridges::CaptureFieldReport(
            final, localId, MatchOutcome::Defeat,
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(context_.ServerUtcNow()), 0, false,
            match ? match->Team() : nullptr);
        // A capture that yields nothing leaves `report` null, and the advice is still asked for.
        if (captured) report = &*captured;
    }
    const bool tactics = final->Descriptor && final->Descriptor->DuelTactics;
    std::shared_ptr<const Screens::Battle::BattleAdvice> plan =
        Screens::Battle::BattleAdvice::From(report, lane, tactics, fixedTeam);
    if (!plan) return;

    // An unknown hero id leaves `lead` null and `look` empty; the sheet is attached all the same.
    std::shared_ptr<const Core::Units::UnitDefinition> lead;
    if (const auto found = context_.Definitions().unitsById.find(plan->Hero());
        found != context_.Definitions().unitsById.end())
        lead = found->second;
    const std::string look = lead ? context_.ResolveUnitLook(*lead) : std::string();

    const Platform::Canvas::Ref<Platform::Canvas::Node> root = context_.Screens().Screen();
    const Platform::Canvas::Ref<Platform::Canvas::Node> modal = result->Root();
    Core::Profile::PlayerService* owner = context_.Runtime()->playerService.get();
    // Evaluated when called, not now: the same screen must still be up, the same player service in
    // place, the modal active and lobby navigation unlocked. `owner` is only compared, never
    // dereferenced, so it may dangle harmlessly after the service is replaced.
    auto current = [this, root, modal, owner] {
        return root && context_.Screens().Screen() == root.Get() && context_.Runtime() &&
               context_.Runtime()->playerService.get() == owner && modal && modal->ActiveInHierarchy() &&
               !context_.MatchStarts().LobbyMatchNavigationLocked();
    };
    // Takes its own copy of `current`, which is moved into the sheet further down, and shares
    // `plan` so the advice outlives this call. A press that comes too late does nothing.
    auto follow = [this, current, plan] {
        if (current()) FollowBattleAdvice(*plan);
    };
    auto practice = [this](Platform::Canvas::Node& holder) {
        // Read when the lesson is entered, so an avatar changed since the modal opened is the one
        // used; empty if the service has gone.
        const std::string avatar = context_.Runtime() && context_.Runtime()->playerService
                                       ? context_.Runtime()->playerService->Profile().AvatarUnitId
                                       : std::string();
        Screens::Battle::StasisLesson::Enter(
            holder, Screens::Battle::MonsterArt::TrialMonster(Core::Battle::EnemyKind::Fast),
            [this, avatar](Platform::Canvas::Node& frame) {
                UI::PlayerAvatarView::Build(
                    frame, avatar,
                    [this](std::string_view id) -> const Core::Units::UnitDefinition* {
                        // Hands out a plain pointer into the definitions table, or null for an
                        // unknown id.
                        const auto found = context_.Definitions().unitsById.find(id);
                        return found == context_.Definitions().unitsById.end() ? nullptr : found->second.get();
                    },
                    [this](const Core::Units::UnitDefinition& hero) { return context_.ResolveUnitLook(hero); },
                    {0.1f, 0.1f}, {0.9f, 0.9f}, "");
            });
    };
    Screens::Onboarding::AdviceSheet::Attach(*result, plan, final->RoundIndex, lead, look, std::move(current),
                                             std::move(follow), std::move(practice));
}

// Switches to lobby music first, whatever the target. A case that opens its destination returns;
// one that breaks ends at the crew chart below.
void ChartController::FollowBattleAdvice(const Screens::Battle::BattleAdvice& plan) {
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    switch (plan.Target()) {
    case AdviceAction::Lesson: {
        // A Fuse point opens the Versus lesson even in Challenge mode; any other point opens Trial
        // in Challenge and Versus in the remaining modes.
        const bool versus = plan.Point() == AdvicePoint::Fuse || plan.Mode() != Core::Records::MatchMode::Challenge;
        context_.Areas().Missions().OpenLesson(versus ? Core::Missions::TutorialLesson::Versus
                                                      : Core::Missions::TutorialLesson::Trial,
                                               [this] { context_.ShowLobby(); });
        return;
    }
    case AdviceAction::Hero:
        // Leaving the exhibition then goes to that hero's constellation page.
        if (const auto found = context_.Definitions().unitsById.find(plan.Hero());
            found != context_.Definitions().unitsById.end() && found->second) {
            context_.Areas().Events().OpenExhibition(plan.Hero(), plan.Hero(), false, true, 0);
            return;
        }
        // A hero without a definition has no exhibition to open, so the player gets the crew chart
        // instead.
        break;
    case AdviceAction::Relay:
        context_.Areas().Missions().OpenRelayLessonWithReturn([this] { context_.ShowLobby(); });
        return;
    default: break;
    }
    // Set before the chart is shown, so that the return page is already in place when it opens.
    context_.Areas().Formation().SetFormationReturnPage(Screens::Lobby::LobbyPage::Collection);
    context_.Areas().Formation().ShowCrewChart(plan.Mode());
}

} // namespace Pelloran::Shell
