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
#include "core/bridges/expedition_payout.h"
#include "core/combat/combat_runtime.h"
#include "core/match/match_session.h"
#include "core/profile/player_service.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "screens/exhibition/exhibition_star_row.h"
#include "screens/exhibition/star_exhibition_view.h"
#include "shell/events/events_controller.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

using Core::Battle::StarExpedition;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Screens::Exhibition::StarExhibitionView;
using UI::GameLanguage;

namespace {

// Runs one exhibition as a loop: the page builds a route for a hero, its start button parks that
// route as the pending expedition and begins a match, and the board then listens for the featured
// hero's star fates. The result saves the seals earned and leads back to the page or into the same
// route again. Later steps read the route from the road's active expedition and do nothing, or
// fall back to the events list, when it is not an exhibition. The origin, the timed flag and the
// witnessed mask are members because they must outlast the page.
constexpr std::string_view ScreenName = "FateExhibitionScreen";
constexpr std::string_view WeeklyOrigin = "@weekly";
// Keeps bits 0 to 4, one per star rank: 0b100101 becomes 0b00101, ranks 1 and 3.
constexpr int32_t StarMask = 0b11111;

// Every hero with an id and exactly five star nodes, by id.
Screens::Exhibition::UnitList Roster(const Core::Profile::UnitDefinitionList& units) {
    Screens::Exhibition::UnitList roster;
    for (const auto& unit : units)
        if (unit && !Platform::Text::IsNullOrWhiteSpace(unit->Id()) && unit->Constellation().Nodes().size() == 5)
            roster.push_back(unit);
    // The hero of the day is picked by index, so a fixed order keeps that pick independent of how
    // the definitions happen to be listed.
    std::sort(roster.begin(), roster.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    return roster;
}

} // namespace

// Checks everything before it touches the screen, then builds the page and gives it closures for
// changing hero, going back and starting. Changing hero or form calls this method again, so the
// page is rebuilt rather than updated.
void EventController::OpenExhibition(std::optional<std::string> hero, std::optional<std::string> origin, bool timed,
                                     bool awakened, int32_t witnessed) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || context_.MatchStarts().LobbyMatchNavigationLocked()) return;
    // Captures copies, since it runs after this call has returned, either from the back button or
    // when the error message closes.
    auto leave = [this, origin, timed] {
        if (!origin)
            BuildEventScreen(timed);
        else if (*origin == WeeklyOrigin)
            context_.Areas().Festival().OpenHarbor(timed, 1, 4);
        else
            context_.Areas().HeroDetail().OpenStarFolio(*origin, "constellation", 0);
    };
    // One reading serves both the choice of hero and the route, so the two cannot fall on
    // different days around midnight.
    const Platform::Time::TimePoint clock = context_.ServerUtcNow();
    const Screens::Exhibition::UnitList roster = Roster(context_.Definitions().allUnits);
    std::optional<StarExpedition> route;
    if (!roster.empty()) {
        // An id that is not in the roster leaves this null and falls through to the hero of the
        // day. With 7 heroes, day number 20 gives 20 % 7 = 6, the last of the sorted roster.
        std::shared_ptr<const Core::Units::UnitDefinition> unit;
        if (hero)
            for (const auto& candidate : roster)
                if (candidate->Id() == *hero) unit = candidate;
        // The hero of the day: the same UTC day always shows the same hero.
        if (!unit)
            unit = roster[static_cast<size_t>(Platform::Time::DayNumber(Platform::Time::UtcDate(clock)) %
                                              static_cast<int64_t>(roster.size()))];
        route = StarExpedition::Showcase(clock, unit.get(), awakened);
        const GameDefinitions& definitions = context_.Definitions();
        for (const std::string& id : route->Heroes())
            if (const auto found = definitions.unitsById.find(id);
                found == definitions.unitsById.end() || !found->second)
                route.reset();
    }
    // An empty roster ends here too. No new screen has been begun yet, so the message lies over
    // the one the player came from.
    if (!route) {
        context_.Screens().ShowMessage("英雄資料未就緒", "請重新開啟星圖。", leave);
        return;
    }

    Platform::Canvas::Node& host = context_.BeginScreen(ScreenName);
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    // Remembered so that a start pressed after a change of player is ignored.
    const std::string owner = runtime->playerService->Profile().PlayerId;
    const Platform::Canvas::Ref<Platform::Canvas::Node> shown = &host;
    // A press after the page was left, or under the battle's entry fade, is late.
    auto onPage = [this, shown] {
        return shown && context_.Screens().Screen() == shown.Get() && !context_.MatchStarts().Curtain();
    };
    // Read from the route, not from the hero argument, which may be absent or have been replaced
    // by the hero of the day.
    const std::string featured = route->FeaturedHero();
    // The witnessed stars belong to one hero in one form. Opened awakened with 0b00101, the page
    // keeps that mask for the same choice, but another hero or the unawakened form starts from 0.
    auto change = [this, onPage, origin, timed, featured, awakened, witnessed](const std::string& id, bool awake) {
        if (!onPage()) return;
        OpenExhibition(id, origin, timed, awake, id == featured && awake == awakened ? witnessed : 0);
    };
    auto back = [onPage, leave] {
        if (onPage()) leave();
    };
    // Holds its own copy of the route. The way back is stored only at this point, so merely
    // browsing heroes does not alter it. The curtain is left to StartExhibition, which checks it.
    auto launch = [this, shown, owner, origin, timed, run = *route] {
        const PlayerRuntime* now = context_.Runtime();
        if (!shown || context_.Screens().Screen() != shown.Get() || !now || !now->playerService ||
            now->playerService->Profile().PlayerId != owner)
            return;
        exhibitionOrigin_ = origin;
        exhibitionTimed_ = timed;
        StartExhibition(run);
    };
    StarExhibitionView& view = host.AddComponent<StarExhibitionView>();
    view.Open(
        *route, roster, context_.Definitions().unitsById,
        [this](const Core::Units::UnitDefinition& unit) { return context_.Road().ResolveUnitVisual(&unit); },
        runtime->playerService->Profile().Journal, witnessed, std::move(change), std::move(back), std::move(launch));
}

// Does not build the battle itself: it leaves the route with the chart area and starts the
// ordinary match transition. Any refusal is silent.
void EventController::StartExhibition(const StarExpedition& route) {
    IMatchStarts& starts = context_.MatchStarts();
    Screens::Battle::BattleRoadController& road = context_.Road();
    if (!route.Exhibition() || starts.LobbyMatchNavigationLocked() || context_.Areas().Chart().HasPendingExpedition() ||
        starts.Curtain() || road.BattleEntryTransitionActive())
        return;
    // A match still on the road must have its reward recorded before another may start; a road
    // without a match passes.
    if (road.Match() && !road.MatchRewardRecorded()) return;
    // Set before the transition begins, so the route is already waiting when the match is put
    // together.
    context_.Areas().Chart().SetPendingExpedition(route);
    starts.ClearDraftTrainingRequest();
    starts.BeginMatchTransition(MatchMode::Challenge, std::nullopt);
}

// Adds the hero's arrival to the entry title. Other battles, and a hero without a definition,
// leave the root as it was.
void EventController::ExhibitionOpening(Platform::Canvas::Node& root) {
    Screens::Battle::BattleRoadController& road = context_.Road();
    const StarExpedition* route = road.ActiveExpedition();
    if (!route || !route->Exhibition()) return;
    const GameDefinitions& definitions = context_.Definitions();
    const auto found = definitions.unitsById.find(route->FeaturedHero());
    if (found == definitions.unitsById.end() || !found->second) return;
    StarExhibitionView::Arrival(root, *found->second, road.ResolveUnitVisual(found->second.get()),
                                route->FeaturedRank() > 0);
}

void EventController::StartExhibitionBoard() {
    // Reset ahead of every early return, so a battle that is no exhibition does not inherit the
    // mask or the subscription of the one before.
    witnessedStars_ = 0;
    exhibitionFates_ = {};
    Screens::Battle::BattleRoadController& road = context_.Road();
    const StarExpedition* run = road.ActiveExpedition();
    Core::Combat::CombatRuntime* combat = road.Combat();
    Core::Battle::BattleSession* battle = road.Battle();
    if (!run || !run->Exhibition() || !combat || !battle) return;
    const GameDefinitions& definitions = context_.Definitions();
    const auto found = definitions.unitsById.find(run->FeaturedHero());
    // Stays empty at rank 0, without a screen or without a definition. The fates are still counted
    // then, only not drawn.
    Platform::Canvas::Ref<Screens::Exhibition::ExhibitionStarRow> row;
    if (run->FeaturedRank() != 0 && road.Screen() && found != definitions.unitsById.end() && found->second)
        row = &Screens::Exhibition::ExhibitionStarRow::Build(*road.Screen(), *found->second);
    const std::string featured = run->FeaturedHero();
    // The handler may fire after the road has moved on, so it asks for the active expedition and
    // combat afresh. The captured combat pointer is only compared, never followed.
    exhibitionFates_ = combat->StarFateTriggered.Subscribe(
        [this, combat, featured, row](const Core::Combat::CombatRuntime::UnitDefinitionPtr& unit, int32_t,
                                      int32_t mask) {
            Screens::Battle::BattleRoadController& now = context_.Road();
            const StarExpedition* active = now.ActiveExpedition();
            if (!active || !active->Exhibition() || active->FeaturedHero() != featured || now.Combat() != combat ||
                !unit || unit->Id() != featured)
                return;
            // Bits are merged, so a star that triggers repeatedly counts once: 0b00001, then
            // 0b00100, then 0b00001 again gives 0b00101.
            witnessedStars_ |= mask & StarMask;
            if (row) row->Mark(mask);
        });
    // Comes after the subscription, so a fate set off while the battle is being arranged would
    // already be heard.
    battle->ArrangeExhibition(run);
}

void EventController::ReturnToExhibition() {
    const StarExpedition* route = context_.Road().ActiveExpedition();
    if (!route || !route->Exhibition()) {
        BuildEventScreen(exhibitionTimed_);
        return;
    }
    // The form is worked out again from the route: rank 5 reopens the awakened page, any other
    // rank the plain one.
    OpenExhibition(route->FeaturedHero(), exhibitionOrigin_, exhibitionTimed_, route->FeaturedRank() == 5,
                   witnessedStars_);
}

void EventController::ShowExhibitionResult(MatchOutcome outcome, std::string_view playerId) {
    Screens::Battle::BattleRoadController& road = context_.Road();
    const StarExpedition* active = road.ActiveExpedition();
    const Core::Match::MatchSession* match = road.Match();
    PlayerRuntime* runtime = context_.Runtime();
    if (!active || !active->Exhibition() || !match || !runtime || !runtime->playerService) return;
    // A copy, because the buttons below use the route after this call, when the active expedition
    // may have changed.
    const StarExpedition route = *active;
    Core::Profile::PlayerService* players = runtime->playerService.get();
    const Core::Records::MatchSnapshot snapshot = match->CreateSnapshot();
    // Shared so that the retry button can keep the lane after the local snapshot is gone. It stays
    // null when no lane belongs to the player.
    std::shared_ptr<const Core::Records::LaneSnapshot> lane;
    for (const auto& candidate : snapshot.Lanes)
        if (candidate.PlayerId == playerId) {
            lane = std::make_shared<const Core::Records::LaneSnapshot>(candidate);
            break;
        }
    const int32_t seals = route.Seals(outcome, lane.get());
    const int32_t witnessed = witnessedStars_;
    // Without seals nothing is written, and the result must not then be shown as a failed save.
    bool saved = true;
    if (seals > 0) saved = Core::Bridges::FinishExhibition(*players, &route, outcome, lane.get(), witnessed).Success;

    // Built after the save, so the best count is read from the journal as the save left it.
    const std::string label = seals > 0
                                  ? GameLanguage::Format("本次 {0} 枚　最佳 {1} / 3", seals,
                                                         players->Profile().Journal.MedalCount(route.FeaturedHero()))
                                  : GameLanguage::Translate("再試一次");
    // Counts different stars, not triggers: 0b10110 gives 3. The cast is needed because
    // std::popcount takes only unsigned types.
    const int32_t fates = std::popcount(static_cast<uint32_t>(witnessed & StarMask));
    // The order matters: a failed save outranks every other hint, and the star texts appear only
    // when at least one seal was earned.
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
        primary = [this, route] { StartExhibition(route); };
    } else {
        // Only the player who fought may save the result; another player's profile is never written.
        primary = [this, route, outcome, lane, players, witnessed] {
            // The captured service is used only if it is still the runtime's own; otherwise the
            // press does nothing. The retry repeats the captured outcome, lane and mask, so it
            // saves the battle that was shown.
            const PlayerRuntime* now = context_.Runtime();
            if (!now || now->playerService.get() != players) return;
            if (Core::Bridges::FinishExhibition(*players, &route, outcome, lane.get(), witnessed).Success)
                ReturnToExhibition();
            else
                context_.Screens().ShowMessage("儲存未完成", "請確認裝置儲存空間後再試。", nullptr);
        };
    }
    road.ShowComposedResult(
        outcome, "抵達波次", label, tip, saved ? "再戰一次" : "重新儲存", std::move(primary), "返回演武",
        [this] { ReturnToExhibition(); }, context_.Areas().Chart().ExpeditionHeading(), seals);
    // Needs the result view made just above. A failed save gets no advice, which leaves that
    // result to the saving hint.
    if (saved && outcome == MatchOutcome::Defeat)
        context_.Areas().Chart().AttachBattleAdvice(road.ResultView(), &snapshot, playerId, outcome, true, nullptr);
}

} // namespace Pelloran::Shell
