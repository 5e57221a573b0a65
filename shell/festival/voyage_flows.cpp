// The seven-day chart's steps and where they lead, and a hero's ways to be had.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "core/bridges/challenge_progression_service.h"
#include "core/festival/festival_rules.h"
#include "core/missions/service/mission_service.h"
#include "core/profile/player_service.h"
#include "core/progression/growth_journey_service.h"
#include "screens/festival/harbor_festival_view.h"
#include "screens/voyage/first_week.h"
#include "screens/voyage/growth_journey_view.h"
#include "screens/voyage/hero_routes.h"
#include "shell/festival/festival_controller.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Missions::TutorialLesson;
using Core::Progression::GrowthJourneyService;
using Screens::Voyage::HeroRoutes;
using Screens::Voyage::HeroStop;
using UI::StarCourtArt;
using UI::VoyagePage;

namespace {

// Followed by a hero's id this forms the inventory key of that hero's shards, so it must match the
// stored keys exactly.
constexpr std::string_view ShardItemPrefix = "unit_shard:";
// The height shared by all route rows, measured down from RouteTop. The last row thus ends near
// 0.762 - 0.754 = 0.008, just above the bottom edge.
constexpr float RouteSpan = 0.754f;
constexpr float RouteTop = 0.762f;

bool Holds(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A hero without a progression entry counts as level 1, so a newly unlocked one can still be
// weighed for an upgrade.
int32_t LevelOf(const Core::Profile::PlayerProfile& profile, std::string_view unitId) {
    for (const Core::Profile::UnitProgressionEntry& entry : profile.Units)
        if (entry.UnitId == unitId) return entry.Level;
    return 1;
}

// These names become parts of node names such as "WaySeven" and "GoSeven"; the texts on the page
// come from the route itself.
std::string_view StopName(HeroStop stop) {
    switch (stop) {
    case HeroStop::Seven: return "Seven";
    case HeroStop::Ticket: return "Ticket";
    case HeroStop::Workshop: return "Workshop";
    case HeroStop::Wish: return "Wish";
    case HeroStop::Draw: return "Draw";
    case HeroStop::Practice: return "Practice";
    }
    return "Stop";
}

// The owned hero the day-3 step opens on its upgrade page.
std::optional<std::string> UpgradeCandidate(const PlayerRuntime* runtime, const GameDefinitions& definitions) {
    if (!runtime || !runtime->playerService) return std::nullopt;
    // Each unlocked hero gets a sort key and the smallest key wins, in a single pass. If no hero
    // can be upgraded, one is still chosen by team, cost and id.
    const Core::Profile::PlayerService& players = *runtime->playerService;
    const Core::Profile::PlayerProfile& profile = players.Profile();
    // Upgradable first, then the heroes of the team, then the cheapest, then by id.
    using Key = std::tuple<bool, bool, int32_t, std::string>;
    std::optional<Key> best;
    for (const std::string& id : profile.UnlockedUnits) {
        const auto found = definitions.unitsById.find(id);
        // An unlocked id without a definition is passed over, since there would be no hero to
        // open.
        if (found == definitions.unitsById.end() || !found->second) continue;
        const auto [gold, shards] = players.UnitUpgradePrice(id);
        // All three must hold: a level below the cap, enough gold and enough shards. Amounts
        // exactly equal to the price are enough.
        const bool upgradable =
            LevelOf(profile, id) < players.UnitLevelCap(id) && profile.Currencies.Gold >= gold &&
            GrowthJourneyService::InventoryAmount(profile, std::string(ShardItemPrefix) + id) >= shards;
        // The flags are negated because false sorts before true. An upgradable team hero costing
        // 200 has {false, false, 200, id} and beats an upgradable hero outside the team costing
        // 50, whose key is {false, true, 50, id}. The id comes last so that ties do not depend on
        // the order of the unlocked list.
        Key key{!upgradable, !Holds(profile.Team, id), players.UnitUpgradeCost(id), id};
        if (!best || key < *best) best = std::move(key);
    }
    // Reached with no hero unlocked or none defined; VisitVoyageStep then opens the collection
    // instead.
    if (!best) return std::nullopt;
    return std::get<3>(*best);
}

// The festival as the routes read it: its wish heroes, and the wish of the player's own snapshot.
Screens::Voyage::HeroRouteFestival RouteFestival(const IAreaContext& context,
                                                 const std::optional<Core::Festival::FestivalSnapshot>& snapshot) {
    Screens::Voyage::HeroRouteFestival festival;
    // The wish heroes come from the rules and are filled in even without a snapshot.
    for (std::string_view hero : Core::Festival::FestivalRules::Heroes()) festival.Heroes.emplace_back(hero);
    const PlayerRuntime* runtime = context.Runtime();
    const std::string owner = runtime && runtime->playerService ? runtime->playerService->Profile().PlayerId : "";
    // The cache may still hold another player's snapshot, so its wish counts only when the ids
    // match. The test for an empty owner keeps a snapshot with an empty id from matching when no
    // player is loaded. Otherwise the wish fields keep their defaults.
    if (snapshot && snapshot->Book && !owner.empty() && snapshot->PlayerId == owner) {
        festival.SnapshotOwned = true;
        festival.WishEnabled = snapshot->Enabled(Core::Festival::HarborEvent::Wish);
        festival.WishTier = snapshot->Book->WishTier;
        festival.Wish = snapshot->Book->Wish;
    }
    return festival;
}

// Works the routes out afresh from the present profile, journey, pool and festival. OpenHeroRoutes
// uses it to build the rows and again to renew a hint, so both follow the same rules. Without a
// player the list is empty.
std::vector<HeroRoutes::Route> RoutesOf(const IAreaContext& context,
                                        const std::optional<Core::Festival::FestivalSnapshot>& snapshot,
                                        const Core::Units::UnitDefinition& unit) {
    const PlayerRuntime* runtime = context.Runtime();
    if (!runtime || !runtime->playerService) return {};
    const Screens::Voyage::HeroRouteFestival festival = RouteFestival(context, snapshot);
    return HeroRoutes::List(&unit, &runtime->playerService->Profile(), runtime->growthJourney.get(),
                            context.Definitions().gachaPool.get(), &festival);
}

} // namespace

// Only reads state. Each day looks at a different source, and a missing runtime, service or
// profile counts as not done, as does any day outside 1 to 7.
bool FestivalController::HasVoyageStep(int32_t day) {
    const PlayerRuntime* runtime = context_.Runtime();
    const Core::Profile::PlayerProfile* profile =
        runtime && runtime->playerService ? &runtime->playerService->Profile() : nullptr;
    switch (day) {
    case 1:
    case 2: {
        const Core::Missions::MissionService* missions = runtime ? runtime->missionService.get() : nullptr;
        return missions && missions->HasCompletedLesson(day == 1 ? TutorialLesson::Versus : TutorialLesson::Trial);
    }
    case 3:
        // One unlocked hero above level 1 is enough. Progression entries may exist for heroes that
        // are not unlocked, so the level alone does not count.
        return profile && std::any_of(profile->Units.begin(), profile->Units.end(), [&](const auto& entry) {
                   return entry.Level > 1 && Holds(profile->UnlockedUnits, entry.UnitId);
               });
    case 4: return runtime && runtime->challengeProgression && runtime->challengeProgression->ClearedFloorCount() > 0;
    case 5:
        // A single exhibition medal with a count above zero completes the day; entries at zero do
        // not.
        return profile && std::any_of(profile->Journal.Exhibition.begin(), profile->Journal.Exhibition.end(),
                                      [](const auto& medal) { return medal.Count > 0; });
    case 6: return profile && profile->Journal.RelayLesson;
    // Day 7 is done once its own reward has been claimed; no separate deed is checked.
    case 7: return runtime && runtime->growthJourney && runtime->growthJourney->IsClaimed(7);
    default: return false;
    }
}

void FestivalController::VisitVoyageStep(int32_t day) {
    PlayerRuntime* runtime = context_.Runtime();
    // Checked once for all days, so a locked navigation opens nothing and leaves the trial
    // selection below unchanged.
    if (!runtime || !runtime->playerService || context_.MatchStarts().LobbyMatchNavigationLocked()) return;
    // The lessons come back to the chart on the day they were opened from.
    auto resume = [this, day] {
        // The chart must be shown before its view can be asked for. The view is tested because the
        // opening may not have left one on screen, and then there is no day to select.
        context_.Areas().Growth().ShowGrowthJourneyAt("journey");
        if (Screens::Voyage::GrowthJourneyView* view = context_.Areas().Growth().GrowthJourneyShown())
            view->SelectDay(day);
    };
    // Days 1, 2 and 6 open lessons and hand over resume; days 3, 4 and 5 go to ordinary pages
    // without it. Day 7 has no destination and falls to the default, although HasVoyageStep does
    // answer for it.
    switch (day) {
    case 1: context_.Areas().Missions().OpenLesson(TutorialLesson::Versus, resume); break;
    case 2: context_.Areas().Missions().OpenLesson(TutorialLesson::Trial, resume); break;
    case 3:
        if (const std::optional<std::string> hero = UpgradeCandidate(runtime, context_.Definitions()))
            context_.Areas().HeroDetail().OpenStarFolio(*hero, "upgrade", 0);
        else
            context_.Areas().Formation().ShowCollection();
        break;
    case 4:
        // Cleared before the landing opens, so that the page does not start from a periodic trial
        // selected earlier.
        context_.Road().Selection().PeriodicTrialSelected = false;
        context_.Areas().Growth().ShowChallengeLanding();
        break;
    case 5: context_.Areas().Events().OpenExhibition(std::nullopt, std::nullopt, false, true, 0); break;
    case 6: context_.Areas().Missions().OpenRelayLessonWithReturn(resume); break;
    default: break;
    }
}

// Builds the page in three parts: the back button, the hero's preview card, and one row per route.
// The callbacks run long after this method returns, so they hold copies of the id and shared
// ownership of the definition, not references to locals.
void FestivalController::OpenHeroRoutes(std::string_view unitId, bool fromTeams) {
    PlayerRuntime* runtime = context_.Runtime();
    if (context_.MatchStarts().LobbyMatchNavigationLocked() || !runtime || !runtime->playerService) return;
    const GameDefinitions& definitions = context_.Definitions();
    const auto found = definitions.unitsById.find(unitId);
    // An unknown hero is refused before BeginScreen, so the present page stays as it was.
    if (found == definitions.unitsById.end() || !found->second) return;
    const std::shared_ptr<const Core::Units::UnitDefinition> unit = found->second;
    // The parameter is only a view of the caller's text, so the callbacks need a string of their
    // own.
    const std::string id(unitId);
    Core::Profile::PlayerService* players = runtime->playerService.get();
    Ui::Node& root = context_.BeginScreen("HeroRouteScreen");
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    // Shared by the back button and the route buttons. It turns false when the page is gone or
    // replaced, when the player service changes, or when match navigation locks after the page was
    // opened.
    const auto active = [this, shown = Ui::Ref<Ui::Node>(&root), players] {
        return shown && context_.Screens().Screen() == shown.Get() && context_.Runtime() &&
               context_.Runtime()->playerService.get() == players &&
               !context_.MatchStarts().LobbyMatchNavigationLocked();
    };
    Ui::Node& content = VoyagePage::Decorate(root, "取得途徑", [this, active, id, fromTeams] {
        if (!active()) return;
        // Coming from the teams, the player returns to the formation page at its remembered place,
        // with "recommended" selected; otherwise the hero's own details open.
        if (fromTeams)
            context_.Areas().Formation().ShowFormationPage(context_.Areas().Formation().FormationReturnPage(),
                                                           "recommended");
        else
            context_.Areas().HeroDetail().ShowUnitDetail(id, "details");
    });

    const Core::Profile::PlayerProfile& profile = players->Profile();
    Ui::Node& card =
        StarCourtArt::Card(content, "Preview", StarCourtArt::Deep, 0.006f, 0.777f, 0.994f, 0.994f).GetNode();
    // The thumbnails know a ball look by its name, without the "BallVisual_" of its id.
    std::string_view look;
    if (const Core::Units::BallVisualDefinition* visual = context_.Road().ResolveUnitVisual(unit.get())) {
        look = visual->id;
        if (look.starts_with("BallVisual_")) look.remove_prefix(std::string_view("BallVisual_").size());
    }
    StarCourtArt::Portrait(card, "Hero", unit.get(), look, 0.016f, 0.038f, 0.332f, 0.962f);
    StarCourtArt::Label(card, "HeroName", unit->DisplayName(), 46, 0.366f, 0.499f, 0.802f, 0.92f,
                        Ui::TextAnchor::MiddleLeft, std::nullopt, false);
    Ui::Text& stock = StarCourtArt::Label(card, "Stock", "尚未解鎖", 31, 0.366f, 0.112f, 0.903f, 0.477f,
                                          Ui::TextAnchor::MiddleLeft, StarCourtArt::Gilt, false);
    // For a hero not yet unlocked the label keeps its first text, and the shard count is not shown
    // even if shards are held.
    if (Holds(profile.UnlockedUnits, id)) {
        const int32_t shards = GrowthJourneyService::InventoryAmount(profile, std::string(ShardItemPrefix) + id);
        // The lambda keeps the count read while the page was built, so running it again renews the
        // wording and not the number.
        UI::VexmoorText::Reformat(stock, [shards] { return UI::GameLanguage::Format("專屬碎片 {0:N0}", shards); });
    }
    Screens::Voyage::FirstWeek::Mark(card, Screens::Voyage::FirstWeek::RouteEmblem, 0.757f, 0.257f, 0.972f, 0.819f);

    const std::vector<HeroRoutes::Route> routes = RoutesOf(context_, harbor_, *unit);
    // With no route the page ends at the preview card. It remains usable, because the back button
    // was made earlier.
    if (routes.empty()) return;
    // A route travels only from the page still shown, and never past a summon or module operation.
    const auto travel = [this, active, id](HeroStop stop) {
        if (!active() || context_.Areas().Summons().PullInProgress() ||
            context_.Areas().Modules().OverclockTransactionPending())
            return;
        switch (stop) {
        case HeroStop::Seven:
            context_.Areas().Growth().ShowGrowthJourneyAt("journey");
            if (Screens::Voyage::GrowthJourneyView* view = context_.Areas().Growth().GrowthJourneyShown())
                view->FocusSeventh();
            break;
        case HeroStop::Ticket:
        case HeroStop::Workshop:
            // Ticket and Workshop lead to the same chart and differ only in the section opened;
            // both then focus this hero.
            context_.Areas().Growth().ShowGrowthJourneyAt(stop == HeroStop::Ticket ? "legendary" : "shards");
            if (Screens::Voyage::GrowthJourneyView* view = context_.Areas().Growth().GrowthJourneyShown())
                view->FocusHero(id);
            break;
        case HeroStop::Wish:
            // OpenHarbor takes over the screen and sets the page, so the suggestion must come
            // after it. If the opening was refused, CurrentHarborPage gives null and nothing is
            // suggested.
            OpenHarbor(false, 1, 1);
            if (Screens::Festival::HarborFestivalView* festival = CurrentHarborPage()) festival->SuggestWish(id);
            break;
        case HeroStop::Draw:
            // The pool is chosen first so that the summon screen opens with it.
            context_.Areas().Summons().SelectPool(0);
            context_.Areas().Summons().ShowGacha();
            break;
        case HeroStop::Practice: context_.Areas().Events().OpenExhibition(id, id, false, true, 0); break;
        }
    };
    // Dividing by at least three keeps one or two routes from stretching over the whole page. Up
    // to three routes give rows of about 0.251 each, while five give 0.754 / 5 = 0.151.
    const float row = RouteSpan / static_cast<float>(std::max<size_t>(3, routes.size()));
    for (size_t i = 0; i < routes.size(); ++i) {
        const HeroRoutes::Route& route = routes[i];
        const std::string name(StopName(route.Stop));
        // Rows run downwards from RouteTop. With three rows the tops lie at 0.762, about 0.511 and
        // about 0.259.
        const float top = RouteTop - row * static_cast<float>(i);
        // The 0.009 added to the lower edge is the gap between rows: in a page of three the first
        // ends near 0.520 and the next begins near 0.511.
        Ui::Node& way = VoyagePage::Paper(content, "Way" + name, 0.008f, top - row + 0.009f, 0.992f, top);
        Screens::Voyage::FirstWeek::Mark(way, route.Mark, 0.002f, 0.158f, 0.141f, 0.846f);
        VoyagePage::Note(way, "Source", route.Title, 35, 0.152f, 0.535f, 0.721f, 0.92f, Ui::TextAnchor::MiddleLeft,
                         false);
        // The hint comes filled in the language of the moment: made again after a language change.
        Ui::Text& reason = VoyagePage::Note(way, "Reason", route.Hint, 28, 0.151f, 0.056f, 0.729f, 0.55f,
                                            Ui::TextAnchor::MiddleLeft, true);
        // Finds the same stop in a newly made list, so the hint follows the present state as well
        // as the language. If that route is no longer offered, the hint from the first build
        // stays. The shared unit pointer keeps the definition alive for as long as the label may
        // ask again.
        UI::VexmoorText::Reformat(reason, [this, unit, stop = route.Stop, hint = route.Hint] {
            for (const HeroRoutes::Route& now : RoutesOf(context_, harbor_, *unit))
                if (now.Stop == stop) return now.Hint;
            return hint;
        });
        // The stop is captured by value because the routes vector ends with this method, while the
        // button lives as long as the page.
        StarCourtArt::Action(
            way, "Go" + name, route.Go, [travel, stop = route.Stop] { travel(stop); }, 0.736f, 0.169f, 0.998f, 0.835f,
            29, route.Stop != HeroStop::Draw);
    }
}

} // namespace Pelloran::Shell
