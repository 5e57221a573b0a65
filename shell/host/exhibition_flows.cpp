// The fate exhibition around its battle: the page, the start, the entry title, the board and its star
// fates, the result and the way back.
#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "core/battle/battle_session.h"
#include "core/battle/star_expedition.h"
#include "core/combat/combat_runtime.h"
#include "core/match/match_session.h"
#include "core/profile/player_service.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "screens/exhibition/exhibition_star_row.h"
#include "screens/exhibition/star_exhibition_view.h"
#include "shell/host/match_entry.h"
#include "shell/host/pelloran_app.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

using Core::Battle::StarExpedition;
using Core::Match::MatchMode;
using Core::Match::MatchOutcome;
using Screens::Exhibition::StarExhibitionView;
using UI::GameLanguage;

namespace {

constexpr std::string_view ScreenName = "FateExhibitionScreen";
// A marker in the place of an origin hero id: OpenExhibition's way back sends it to the harbor
// page, while other origin values are passed to OpenStarFolio.
constexpr std::string_view WeeklyOrigin = "@weekly";
// One bit for each of the five star nodes that Roster demands of a hero.
constexpr int32_t StarMask = 0b11111;

// Every hero with an id and exactly five star nodes, by id.
Screens::Exhibition::UnitList Roster(const Core::Profile::UnitDefinitionList& units) {
    Screens::Exhibition::UnitList roster;
    for (const auto& unit : units)
        if (unit && !Platform::Text::IsNullOrWhiteSpace(unit->Id()) && unit->Constellation().Nodes().size() == 5)
            roster.push_back(unit);
    // The hero of the day is picked by index, so a fixed order keeps the pick independent of the
    // order in which definitions were loaded.
    std::sort(roster.begin(), roster.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    return roster;
}

} // namespace

// Settles the route first, then builds the page around three callbacks: change reopens the page
// for another choice, back follows the origin, and launch starts the battle.
void PelloranApp::OpenExhibition(std::optional<std::string> hero, std::optional<std::string> origin, bool timed,
                                 bool awakened, int32_t witnessed) {
    if (!runtime_ || !runtime_->playerService || entry_->LobbyMatchNavigationLocked()) return;
    // Captures origin and timed by value because the page's buttons run long after this call has
    // returned.
    auto leave = [this, origin, timed] {
        if (!origin)
            BuildEventScreen(timed);
        else if (*origin == WeeklyOrigin)
            Areas().Festival().OpenHarbor(timed, 1, 4);
        else
            Areas().HeroDetail().OpenStarFolio(*origin, "constellation", 0);
    };
    // One clock reading serves both the hero of the day and the route, so the two cannot fall on
    // different days around midnight.
    const Platform::Time::TimePoint clock = ServerUtcNow();
    const Screens::Exhibition::UnitList roster = Roster(definitions_.allUnits);
    std::optional<StarExpedition> route;
    // The check also protects the modulo below from a zero size. A requested hero missing from the
    // roster falls back to the hero of the day: day number 20000 with 7 heroes gives index 1, the
    // second by id.
    if (!roster.empty()) {
        std::shared_ptr<const Core::Units::UnitDefinition> unit;
        if (hero)
            for (const auto& candidate : roster)
                if (candidate->Id() == *hero) unit = candidate;
        // The hero of the day: the same UTC day always shows the same hero.
        if (!unit)
            unit = roster[static_cast<size_t>(Platform::Time::DayNumber(Platform::Time::UtcDate(clock)) %
                                              static_cast<int64_t>(roster.size()))];
        route = StarExpedition::Showcase(clock, unit.get(), awakened);
        for (const std::string& id : route->Heroes())
            if (const auto found = definitions_.unitsById.find(id);
                found == definitions_.unitsById.end() || !found->second)
                route.reset();
    }
    // Tested before BeginScreen, so the exhibition page is never begun without a route to show.
    if (!route) {
        ShowMessage("英雄資料未就緒", "請重新開啟星圖。", leave);
        return;
    }

    Platform::Ui::Node& host = BeginScreen(ScreenName);
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    const std::string owner = runtime_->playerService->Profile().PlayerId;
    const Platform::Ui::Ref<Platform::Ui::Node> shown = &host;
    // A press after the page was left, or under the battle's entry fade, is late.
    auto onPage = [this, shown] { return shown && screens_.Screen() == shown.Get() && !entry_->Curtain(); };
    const std::string featured = route->FeaturedHero();
    // Witnessed stars belong to one hero in one state. Picking the same hero with the same
    // awakened flag keeps them; another hero, or the same one switched to the other state, starts
    // from 0.
    auto change = [this, onPage, origin, timed, featured, awakened, witnessed](const std::string& id, bool awake) {
        if (!onPage()) return;
        OpenExhibition(id, origin, timed, awake, id == featured && awake == awakened ? witnessed : 0);
    };
    auto back = [onPage, leave] {
        if (onPage()) leave();
    };
    // Carries its own copy of the route, since the local one is gone by the time of the press. The
    // owner's id is compared so that a page opened for one player cannot start a battle for
    // another.
    auto launch = [this, shown, owner, origin, timed, run = *route] {
        if (!shown || screens_.Screen() != shown.Get() || !runtime_ || !runtime_->playerService ||
            runtime_->playerService->Profile().PlayerId != owner)
            return;
        // Kept in members because the page is gone after the battle; ReturnToExhibition reads them
        // to reopen it with the same way back.
        exhibitionOrigin_ = origin;
        exhibitionTimed_ = timed;
        StartExhibition(run);
    };
    StarExhibitionView& view = host.AddComponent<StarExhibitionView>();
    view.Open(
        *route, roster, definitions_.unitsById,
        [this](const Core::Units::UnitDefinition& unit) { return ResolveUnitVisual(unit); },
        runtime_->playerService->Profile().Journal, witnessed, std::move(change), std::move(back), std::move(launch));
}

// Serves both the page's launch and the result's rematch button, so it checks for itself that no
// other expedition, entry or transition is in progress.
void PelloranApp::StartExhibition(const StarExpedition& route) {
    if (!route.Exhibition() || entry_->LobbyMatchNavigationLocked() || Areas().Chart().HasPendingExpedition() ||
        entry_->Curtain() || road_.BattleEntryTransitionActive())
        return;
    // A match whose reward is not yet recorded must not be replaced by a new one.
    if (road_.Match() && !road_.MatchRewardRecorded()) return;
    // The transition call below carries only the mode, so the route travels through the chart
    // area's pending slot, which has to be filled first.
    Areas().Chart().SetPendingExpedition(route);
    entry_->ClearDraftTrainingRequest();
    entry_->BeginMatchTransition(MatchMode::Challenge, std::nullopt);
}

// Draws nothing unless the active expedition is an exhibition and its featured hero has a
// definition, so other battles may pass through here.
void PelloranApp::ExhibitionOpening(Platform::Ui::Node& root) {
    const StarExpedition* route = road_.ActiveExpedition();
    if (!route || !route->Exhibition()) return;
    const auto found = definitions_.unitsById.find(route->FeaturedHero());
    if (found == definitions_.unitsById.end() || !found->second) return;
    StarExhibitionView::Arrival(root, *found->second, ResolveUnitVisual(*found->second), route->FeaturedRank() > 0);
}

void PelloranApp::StartExhibitionBoard() {
    // Cleared ahead of the checks, so that stars and the subscription of an earlier board do not
    // carry over even when this battle is no exhibition.
    witnessedStars_ = 0;
    exhibitionFates_ = {};
    const StarExpedition* run = road_.ActiveExpedition();
    Core::Battle::CombatRuntime* combat = road_.Combat();
    Core::Battle::BattleSession* battle = road_.Battle();
    if (!run || !run->Exhibition() || !combat || !battle) return;
    const auto found = definitions_.unitsById.find(run->FeaturedHero());
    Platform::Ui::Ref<Screens::Exhibition::ExhibitionStarRow> row;
    // The row is only a display: at rank 0, or without a screen or definition, it stays null and
    // the handler below still counts stars.
    if (run->FeaturedRank() != 0 && road_.Screen() && found != definitions_.unitsById.end() && found->second)
        row = &Screens::Exhibition::ExhibitionStarRow::Build(*road_.Screen(), *found->second);
    // A copy for the handler, which looks up the active expedition again at each event instead of
    // holding on to the run pointer.
    const std::string featured = run->FeaturedHero();
    exhibitionFates_ = combat->StarFateTriggered.Subscribe(
        [this, combat, featured, row](const Core::Battle::CombatRuntime::UnitDefinitionPtr& unit, int32_t,
                                      int32_t mask) {
            // Events count only while the same exhibition hero and the same combat object are
            // active, and only for the featured hero's own stars.
            const StarExpedition* active = road_.ActiveExpedition();
            if (!active || !active->Exhibition() || active->FeaturedHero() != featured || road_.Combat() != combat ||
                !unit || unit->Id() != featured)
                return;
            // The OR makes repeats harmless: 0b00001 followed by 0b00101 leaves 0b00101, two
            // stars. Bits above the fifth are dropped.
            witnessedStars_ |= mask & StarMask;
            if (row) row->Mark(mask);
        });
    // Comes after the subscription, so that a fate triggered while the board is being arranged
    // would be counted too.
    battle->ArrangeExhibition(run);
}

void PelloranApp::ReturnToExhibition() {
    const StarExpedition* route = road_.ActiveExpedition();
    if (!route || !route->Exhibition()) {
        BuildEventScreen(exhibitionTimed_);
        return;
    }
    // Rank 5 stands for the awakened choice, so the page reopens in the state just played, with
    // the stars seen in that battle.
    OpenExhibition(route->FeaturedHero(), exhibitionOrigin_, exhibitionTimed_, route->FeaturedRank() == 5,
                   witnessedStars_);
}

void PelloranApp::ShowExhibitionResult(MatchOutcome outcome, std::string_view playerId) {
    const StarExpedition* active = road_.ActiveExpedition();
    const Core::Match::MatchSession* match = road_.Match();
    if (!active || !active->Exhibition() || !match || !runtime_ || !runtime_->playerService) return;
    // The buttons outlive this call, so they capture a copy of the route and not the pointer to
    // the active expedition.
    const StarExpedition route = *active;
    Core::Profile::PlayerService* players = runtime_->playerService.get();
    const Core::Match::MatchSnapshot snapshot = match->CreateSnapshot();
    std::shared_ptr<const Core::Match::LaneSnapshot> lane;
    for (const auto& candidate : snapshot.Lanes)
        if (candidate.PlayerId == playerId) {
            // Copied to shared ownership because the save-again button needs it after the snapshot
            // is gone. If no lane matches the player id, it stays null and is passed on as such.
            lane = std::make_shared<const Core::Match::LaneSnapshot>(candidate);
            break;
        }
    const int32_t seals = route.Seals(outcome, lane.get());
    const int32_t witnessed = witnessedStars_;
    // Without seals nothing is written, and saved stays true so that the player is offered a
    // rematch and not a save.
    bool saved = true;
    if (seals > 0) saved = players->FinishExhibition(&route, outcome, lane.get(), witnessed).Success;

    // Built after the save attempt, so the best count is read from the journal as that attempt
    // left it.
    const std::string label = seals > 0
                                  ? GameLanguage::Format("本次 {0} 枚　最佳 {1} / 3", seals,
                                                         players->Profile().Journal.MedalCount(route.FeaturedHero()))
                                  : GameLanguage::Translate("再試一次");
    // Counts distinct stars: 0b10110 gives 3. The cast is needed because std::popcount accepts
    // only unsigned types.
    const int32_t fates = std::popcount(static_cast<uint32_t>(witnessed & StarMask));
    // The order sets the priority: a failed save outranks everything, then a run without seals,
    // and the star count is mentioned only at rank 5.
    std::string tip;
    if (!saved)
        tip = "未能儲存，請按下方重新儲存。";
    else if (seals < 1)
        tip = route.Tip();
    else if (route.FeaturedRank() == 5)
        tip = GameLanguage::Format("本場觸發了 {0} 種主角星命", fates);
    else
        tip = "未開星命，試試相同隊伍的滿星命效果。";

    std::function<void()> primary;
    if (saved) {
        // Replays the same route through StartExhibition, whose checks may still turn the press
        // down.
        primary = [this, route] { StartExhibition(route); };
    } else {
        // Only the player who fought may save the result; another player's profile is never written.
        primary = [this, route, outcome, lane, players, witnessed] {
            // The raw pointer is compared before it is used, so the press does nothing once the
            // runtime holds a different player service.
            if (!runtime_ || runtime_->playerService.get() != players) return;
            // Repeats the save with the outcome, lane and stars captured at the end of the battle,
            // not with whatever is current at the press.
            if (players->FinishExhibition(&route, outcome, lane.get(), witnessed).Success)
                ReturnToExhibition();
            else
                ShowMessage("儲存未完成", "請確認裝置儲存空間後再試。", nullptr);
        };
    }
    road_.ShowComposedResult(
        outcome, "抵達波次", label, tip, saved ? "再戰一次" : "重新儲存", std::move(primary), "返回演武",
        [this] { ReturnToExhibition(); }, Areas().Chart().ExpeditionHeading(), seals);
    // Follows ShowComposedResult because the advice attaches to the result view. A defeat without
    // seals counts as saved and gets it too; a failed save does not.
    if (saved && outcome == MatchOutcome::Defeat)
        Areas().Chart().AttachBattleAdvice(road_.ResultView(), &snapshot, playerId, outcome, true, nullptr);
}

} // namespace Pelloran::Shell
