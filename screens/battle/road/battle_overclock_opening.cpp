// The opening module choice of a battle: polled from the authority's snapshot between frames, the
// local player's first unchosen hero dealt on the overlay, the pick sent as a command, and a plain
// "opponent is choosing" overlay once only the other side still picks.
#include <algorithm>

#include "core/match/local_battle_authority.h"
#include "core/online/hosted/server_ordered_battle_authority.h"
#include "platform/base/number_format.h"
#include "screens/battle/hud/overclock_opening_selection_view.h"
#include "screens/battle/road/battle_road_controller.h"
#include "screens/meta_art/module_presentation.h"

namespace Pelloran::Screens::Battle {

namespace {

using Core::Records::MatchOutcome;

// Upper bound on the cards dealt per hero: an options list of three ids yields the first two, a
// list of one yields a single card.
constexpr size_t MaximumOffered = 2;

// Authorities that know on their own whether a choice is pending; any other is read from its snapshot.
bool OpeningPending(Core::Match::IBattleAuthority& authority) {
    if (const auto* local = dynamic_cast<const Core::Match::LocalBattleAuthority*>(&authority))
        return local->OpeningPending();
    if (const auto* ordered = dynamic_cast<const Core::Online::ServerOrderedBattleAuthority*>(&authority))
        return ordered->OpeningPending();
    // Answering true merely costs a snapshot, since the refresh still tests
    // OverclockSelectionPending on it before showing anything.
    return true;
}

} // namespace

// The position is zero-based and shown one-based: the second of three heroes has position 1 and
// reads 2/3. A lone hero gets the team label without numbers.
std::string BattleRoadController::OverclockHeroLabel(size_t position, size_t count) {
    if (count < 2) return std::string(OverclockOpeningSelectionView::TeamLabel);
    // Filled plainly: the overlay translates the label with its numbers.
    return Platform::NumberFormat::Composite("出戰隊伍  {0}/{1}",
                                             {static_cast<int64_t>(position + 1), static_cast<int64_t>(count)});
}

// Applies the entry-transition and poll-time gates, then refreshes. A direct call to the refresh
// skips both gates.
void BattleRoadController::UpdateOverclockOpeningPresentation() {
    if (matchRewardRecorded_ || battleEntryTransitionActive_ || !match_ || !authority_ || !screen_) return;
    if (host_.UnscaledTime() < nextOverclockPresentationPoll_) return;
    RefreshOverclockOpeningPresentation();
}

void BattleRoadController::RefreshOverclockOpeningPresentation() {
    if (!match_ || !authority_ || !screen_) return;
    if (matchRewardRecorded_ || match_->Outcome() != MatchOutcome::Playing) {
        CloseOverclockOpening();
        return;
    }
    // The next poll is scheduled before the early exits below, so finding nothing pending also
    // waits out the interval.
    nextOverclockPresentationPoll_ = host_.UnscaledTime() + OverclockPollSeconds;
    if (!OpeningPending(*authority_)) {
        CloseOverclockOpening();
        return;
    }
    const Core::Records::MatchSnapshot snapshot = authority_->GetSnapshot();
    if (!snapshot.OverclockSelectionPending) {
        CloseOverclockOpening();
        return;
    }

    const auto lane = std::find_if(snapshot.Lanes.begin(), snapshot.Lanes.end(),
                                   [this](const auto& l) { return l.PlayerId == activeMatchPlayerId_; });
    const Core::Records::OverclockChoiceSnapshot* choice = nullptr;
    size_t position = 0;
    if (lane != snapshot.Lanes.end()) {
        const auto& choices = lane->OverclockChoices;
        // The first choice with an empty module id is the one to deal. With three heroes and the
        // first already picked, the position is 1 and the label reads 2/3.
        const auto open =
            std::find_if(choices.begin(), choices.end(), [](const auto& c) { return c.SelectedModuleId.empty(); });
        if (open != choices.end()) {
            // This points into the local snapshot and dies with it, which is why the callback
            // below copies the unit id instead of holding the choice.
            choice = &*open;
            position = static_cast<size_t>(open - choices.begin());
        }
    }

    Platform::Canvas::Node& canvas = host_.CanvasRoot();
    if (!choice) {
        CloseOverclockChoice();
        // Created once and kept across polls while the selection is still pending but the local
        // lane has no open choice.
        if (!overclockWaiting_) overclockWaiting_ = OverclockOpeningSelectionView::ShowWaiting(&canvas);
        return;
    }

    DropOverclockWaiting();
    // An overlay already showing this unit is kept, so polling does not rebuild it under the
    // player's hand. A different unit closes it and deals afresh.
    if (!overclockOpening_ || overclockOpeningUnit_ != choice->UnitId) {
        CloseOverclockChoice();
        overclockOpeningUnit_ = choice->UnitId;
        std::vector<MetaArt::OverclockPresentationItem> items;
        for (const std::string& id : choice->Options) {
            if (items.size() >= MaximumOffered) break;
            items.push_back(MetaArt::ModulePresentationStyle::Presentation(id));
        }
        const std::string matchId = snapshot.Descriptor ? snapshot.Descriptor->MatchId : std::string();
        // The intro plays for the first overlay of a match, and then only if enough preparation
        // time is left to fit it. A second hero finds its match id already stored below and skips
        // it.
        const bool replayIntro = overclockIntroMatch_ != matchId &&
                                 snapshot.OverclockPreparationRemaining >= OverclockOpeningSelectionView::IntroSeconds;
        // The callback holds weak references, so a lingering overlay does not keep an old battle
        // alive, and ChooseOverclock can compare them with the current one.
        overclockOpening_ = OverclockOpeningSelectionView::Show(
            &canvas, OverclockHeroLabel(position, lane->OverclockChoices.size()), items,
            [this, unitId = choice->UnitId, authority = std::weak_ptr(authority_), match = std::weak_ptr(match_)](
                const std::string& moduleId) { ChooseOverclock(unitId, authority, match, moduleId); },
            snapshot.OverclockSelectionRemaining, replayIntro);
        overclockIntroMatch_ = matchId;
    }
    // Runs on each poll that has an open choice, which pulls the shown countdown back to the
    // snapshot's value.
    if (auto* view = overclockOpening_.Get()) view->SetRemainingSeconds(snapshot.OverclockSelectionRemaining);
}

void BattleRoadController::CloseOverclockOpening() {
    CloseOverclockChoice();
    DropOverclockWaiting();
}

// Clearing the unit as well as the view makes the next refresh with an open choice build a new
// overlay.
void BattleRoadController::CloseOverclockChoice() {
    if (auto* view = overclockOpening_.Get()) view->Close();
    overclockOpening_ = nullptr;
    overclockOpeningUnit_.reset();
}

void BattleRoadController::DropOverclockWaiting() {
    if (auto* waiting = overclockWaiting_.Get()) {
        waiting->SetActive(false);
        waiting->Destroy();
    }
    overclockWaiting_ = nullptr;
}

void BattleRoadController::ChooseOverclock(const std::string& unitId,
                                           const std::weak_ptr<Core::Match::IBattleAuthority>& authority,
                                           const std::weak_ptr<Core::Match::MatchSession>& match,
                                           const std::string& moduleId) {
    // A pick that lands after the battle changed, or under the entry presentation, sends nothing.
    if (!authority_ || authority.lock() != authority_ || !match_ || match.lock() != match_ ||
        battleEntryTransitionActive_)
        return;
    Core::Records::MatchCommand command;
    command.Type = Core::Records::MatchCommandType::SelectOverclock;
    command.UnitId = unitId;
    command.ModuleId = moduleId;
    // An accepted pick leaves the overlay up in its waiting state. A later poll that sees the
    // module recorded moves on to the next hero or to the waiting overlay.
    if (authority_->Submit(&command)) {
        if (auto* view = overclockOpening_.Get()) view->SetWaitingForServer();
        return;
    }
    // Refused: the next poll deals the choice again while it is still pending.
    CloseOverclockChoice();
}

} // namespace Pelloran::Screens::Battle
