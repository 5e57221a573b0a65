// The social screens' hooks: the guild panel of the star chart, the cloud fleet, spectating a friend's
// match and a finished match's film, each answered by the community server while its screen lasts.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "core/battle/pvp_boss_catalog.h"
#include "core/festival/festival_rules.h"
#include "core/match/coop_week.h"
#include "core/online/cloud_fleet.h"
#include "core/online/reels/arena_reel.h"
#include "core/online/session/community_profile_revision_tracker.h"
#include "core/online/session/player_community_client.h"
#include "core/profile/player_service.h"
#include "platform/async/cancellation.h"
#include "platform/async/delay.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "screens/battle/enemies/monster_art.h"
#include "screens/guild/guild_page.h"
#include "screens/replay/arena_film_view.h"
#include "shell/context/online_stack.h"
#include "shell/guild/guild_controller.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/voyage_page.h"
#include "visuals/balls/ball_sprites.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Online::CommunityProfileRevisionTracker;
using Core::Online::FleetDeck;
using Core::Online::FleetOrder;
using Core::Online::GuildAction;
using Core::Online::GuildSummary;
using Core::Online::OnlineSessionSnapshot;
using Core::Online::OnlineTransportKind;
using Core::Online::RemoteCallResult;
using Screens::Fleet::CloudFleetView;
using Screens::Guild::GuildPage;
using Screens::Replay::ArenaFilmView;

namespace {

// A remote session with a blank token counts as not signed in. Callers may read
// session->AccessToken once this returns true.
bool Remote(const std::optional<OnlineSessionSnapshot>& session) {
    return session && session->Transport == OnlineTransportKind::RemoteServer &&
           !Platform::Text::IsBlank(session->AccessToken);
}

// Cancels its source when its node goes, so a screen's calls end with the screen.
class EndsWithNode final : public Ui::Component {
public:
    std::shared_ptr<Platform::CancellationSource> source = std::make_shared<Platform::CancellationSource>();

protected:
    void OnDestroy() override { source->Cancel(); }
};

using GuildReply = RemoteCallResult<GuildSummary>;

// The hero with that id among all heroes, or null.
std::function<const Core::Units::UnitDefinition*(std::string_view)> UnitFinder(const GameDefinitions& definitions) {
    // The finder keeps a reference to the definitions, so they must outlive each view it is handed
    // to. An id not in the map gives null.
    return [&definitions](std::string_view id) -> const Core::Units::UnitDefinition* {
        const auto found = definitions.unitsById.find(id);
        return found == definitions.unitsById.end() ? nullptr : found->second.get();
    };
}

GuildReply SignedOut() { return GuildReply::Rejected(401, "signed-out", ""); }

// Runs one guild request between two checks of active. The first also vouches for
// context->Online(), which active requires to be non-null. The second turns a reply that came too
// late into the same 401 result, so data fetched under one session is not handed on under another.
// Parameters are taken by value because the coroutine can outlast the lambda call that starts it.
Platform::Task<GuildReply> CallGuild(IAreaContext* context, std::function<bool()> active, std::string token,
                                     std::optional<GuildAction> action, Platform::CancellationToken cancellation) {
    if (!active()) co_return SignedOut();
    auto sent = context->Online()->Community().Guild(std::move(token), std::move(action), cancellation);
    GuildReply reply = co_await sent;
    if (!active()) co_return SignedOut();
    co_return reply;
}

} // namespace

// ---- The guild panel ----

Ui::SpriteRef GuildController::GuildBossArt(int32_t skill) const {
    const GameDefinitions& definitions = context_.Definitions();
    if (skill < 1 || skill > Core::Battle::PvpBossCatalog::Count || !definitions.battleRoad.VersusEnemies)
        return nullptr;
    const std::string& id = Core::Battle::PvpBossCatalog::IdFor(skill);
    for (const auto& enemy : *definitions.battleRoad.VersusEnemies) {
        if (!enemy || enemy->Id() != id) continue;
        // The first enemy with the id decides: its own standing sprite if one is found, otherwise
        // the trial art for its kind. Later entries with the same id are not looked at.
        if (auto own = Visuals::BallSprites::Find(enemy->StandingSprite())) return own;
        return Screens::Battle::MonsterArt::TrialMonster(enemy->Kind());
    }
    return nullptr;
}

// Adds the guild page to body and ties its calls to the screen and session of this moment. The
// page gets a request function only for a signed-in remote session; otherwise it starts with an
// empty one.
void GuildController::BindGuild(Ui::Node& body) {
    const std::optional<OnlineSessionSnapshot> snapshot = context_.CurrentOnlineSession();
    GuildPage& page = body.AddComponent<GuildPage>();
    const Ui::Ref<Ui::Node> owner = context_.Screens().Screen();
    const Ui::Ref<GuildPage> shown = &page;
    const std::weak_ptr<bool> life = alive_;
    // True while the panel may still act: the controller is running, the screen is the same, the
    // page is enabled and the captured session still owns the current one. life comes first
    // because context_ is reached through this, which may be read only while the controller
    // exists.
    const auto active = [this, life, owner, shown, snapshot] {
        if (life.expired() || !owner || context_.Screens().Screen() != owner.Get()) return false;
        const GuildPage* open = shown.Get();
        if (!open || !open->Enabled()) return false;
        const std::optional<OnlineSessionSnapshot> current = context_.CurrentOnlineSession();
        return context_.Online() && Remote(current) && CommunityProfileRevisionTracker::OwnsSession(snapshot, current);
    };
    page.Fleet = [this] { OpenFleet(CloudFleetView::Tab::Home); };
    GuildPage::Request request;
    if (Remote(snapshot) && context_.Online())
        request = [this, active, token = snapshot->AccessToken](std::optional<GuildAction> action,
                                                                Platform::CancellationToken cancellation) {
            return CallGuild(&context_, active, token, std::move(action), cancellation);
        };
    page.StartPage(
        Core::Match::CoopWeek::Stamp(context_.ServerUtcNow()), std::move(request),
        [this](int32_t skill) { return GuildBossArt(skill); },
        [this, active] {
            if (active() && !context_.MatchStarts().LobbyMatchNavigationLocked())
                context_.MatchStarts().RequestMatchStart(Core::Records::MatchMode::Coop);
        });
}

// ---- The cloud fleet ----

// One opening of the fleet screen: whose it is, the session it was opened under and the order in flight.
struct GuildController::FleetVisit {
    // Compared by address before it is dereferenced, so a service that has been replaced is not
    // read.
    Core::Profile::PlayerService* players = nullptr;
    std::string player;
    std::optional<OnlineSessionSnapshot> session;
    // Settled once at opening: false means each order is answered from local values and session
    // ownership is not checked.
    bool remote = false;
    std::string friendId;
    Ui::Ref<Ui::Node> host;
    Ui::Ref<CloudFleetView> view;
    std::shared_ptr<Platform::CancellationSource> ended;
    // Set from the sending of an order until its answer or failure; a second order in that time is
    // dropped, not queued.
    bool busy = false;
};

// Decides whether an order may be sent or its answer shown. Screen and view are tested first, then
// the player, and last, for a remote visit, the session. An offline visit skips the session test,
// so signing in meanwhile does not by itself end it.
bool GuildController::FleetLive(const FleetVisit& visit) const {
    if (!visit.host || context_.Screens().Screen() != visit.host.Get() || !visit.view) return false;
    const PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || runtime->playerService.get() != visit.players || visit.players->Profile().PlayerId != visit.player)
        return false;
    return !visit.remote ||
           CommunityProfileRevisionTracker::OwnsSession(visit.session, context_.CurrentOnlineSession());
}

bool GuildController::FleetBusy() const { return fleetVisit_ && fleetVisit_->busy; }

void GuildController::OpenFleet(CloudFleetView::Tab first, std::string friendId,
                                std::optional<Core::Online::PublicPlayerData> person) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || context_.MatchStarts().LobbyMatchNavigationLocked()) return;
    auto visit = std::make_shared<FleetVisit>();
    visit->players = runtime->playerService.get();
    visit->player = visit->players->Profile().PlayerId;
    visit->session = context_.CurrentOnlineSession();
    visit->remote = Remote(visit->session) && visit->session->PlayerId == visit->player && context_.Online();
    visit->friendId = friendId;

    Ui::Node& host = context_.BeginScreen(FleetScreenName);
    CloudFleetView& view = host.AddComponent<CloudFleetView>();
    visit->ended = host.AddComponent<EndsWithNode>().source;
    visit->host = &host;
    visit->view = &view;
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    fleetVisit_ = visit;

    // The view's order callback gets a weak pointer so that it does not keep the visit alive; once
    // a visit has been replaced and its last order is finished, further orders find nothing and
    // are dropped.
    const std::weak_ptr<FleetVisit> weak = visit;
    // The way back depends on the tab the screen was opened on, not the one showing now: Display
    // leads to one's own profile, Mail to the friend's, any other to the guild chart.
    const auto leave = [this, first, friendId, person] {
        if (first == CloudFleetView::Tab::Display)
            context_.Areas().Community().ShowPlayerProfile();
        else if (first == CloudFleetView::Tab::Mail)
            context_.Areas().Community().OpenPlayerProfile(friendId, person);
        else
            context_.Areas().Chart().OpenChart(Screens::Chart::ChartTab::Guild, 0);
    };
    view.Open(
        first, leave, [this, friendId, person] { OpenTheatre(friendId, person); },
        [this, weak](const FleetOrder& order) {
            if (const auto open = weak.lock()) SendFleet(open, order);
        },
        UnitFinder(context_.Definitions()),
        [this](const Core::Units::UnitDefinition& unit) { return context_.Road().ResolveUnitVisual(&unit); },
        person ? person->DisplayName : std::string(), !visit->remote);
    // A default order, with the friend filled in by SendFleet, asks for the first deck. It comes
    // after Open because an offline visit is answered without waiting, and the view must have its
    // callbacks by then.
    SendFleet(visit, FleetOrder{});
}

// Sends one order and hands the view its answer. The visit is held by value, so it outlasts a
// closed screen while the call is out. A failure or refusal while the screen lasts still reaches
// Receive, as an empty answer together with the order it belongs to.
Platform::Task<void> GuildController::SendFleet(std::shared_ptr<FleetVisit> visit, FleetOrder order) {
    if (!FleetLive(*visit) || visit->busy) co_return;
    const std::weak_ptr<bool> life = alive_;
    visit->busy = true;
    order.Friend = visit->friendId;
    std::optional<FleetDeck> answer;
    if (!visit->remote) {
        // Owner and Friend are filled in so that this deck passes the same check as one from the
        // server.
        FleetDeck local;
        local.Status = "ok";
        local.Owner = visit->player;
        local.Day = Core::Festival::FestivalRules::Date(Platform::Time::ToUnixSeconds(context_.ServerUtcNow()));
        local.Shell = 180;
        local.Target = Core::Online::CloudFleet::Target(local.Day, 0);
        local.Friend = order.Friend;
        answer = std::move(local);
    } else {
        try {
            auto sent = context_.Online()->Community().Fleet(visit->session->AccessToken, visit->player, order,
                                                             visit->ended->Token());
            auto reply = co_await sent;
            if (reply.Success && reply.Value) answer = std::move(*reply.Value);
        } catch (const Platform::OperationCancelledError&) {
            // The screen went first.
        } catch (const std::exception& error) {
            if (!life.expired() && FleetLive(*visit))
                Platform::Log::Warning("Fleet: " + Platform::Log::TypeName(error));
        }
    }
    // busy is cleared before the live test, so a visit whose screen has closed does not leave
    // FleetBusy true.
    if (life.expired()) co_return;
    visit->busy = false;
    if (!FleetLive(*visit)) co_return;
    // A deck of another player or for another friend is no answer to this order.
    if (answer && (answer->Owner != visit->player || answer->Friend != order.Friend)) answer.reset();
    if (CloudFleetView* view = visit->view.Get()) view->Receive(std::move(answer), order);
}

// ---- Spectating ----

void GuildController::OpenTheatre(std::string friendId, std::optional<Core::Online::PublicPlayerData> person) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->playerService || context_.MatchStarts().LobbyMatchNavigationLocked() ||
        Platform::Text::IsBlank(friendId))
        return;
    const std::optional<OnlineSessionSnapshot> session = context_.CurrentOnlineSession();
    const std::string player = runtime->playerService->Profile().PlayerId;
    Ui::Node& host = context_.BeginScreen(TheatreScreenName);
    ArenaFilmView& view = host.AddComponent<ArenaFilmView>();
    const std::shared_ptr<Platform::CancellationSource> ended = host.AddComponent<EndsWithNode>().source;
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Lobby);
    // The first callback returns to the fleet's Mail tab for the same friend; the second opens the
    // theatre anew, with its own cancellation source and a new session snapshot. Both hold copies
    // of friendId, so it can be moved into the coroutine afterwards.
    view.Watch(
        UnitFinder(context_.Definitions()),
        [this, friendId, person] { OpenFleet(CloudFleetView::Tab::Mail, friendId, person); },
        [this, friendId, person] { OpenTheatre(friendId, person); });
    WatchTheatre(&host, &view, ended, std::move(friendId), session, player);
}

// Polls the friend's feed: fetch, project, wait 2 seconds, repeat. The wait starts after the
// projection, so a reply that takes 0.5 s makes a round of about 2.5 s. Polling ends when the
// screen goes, the player changes, a feed fails Valid or a call throws.
Platform::Task<void> GuildController::WatchTheatre(Ui::Ref<Ui::Node> host, Ui::Ref<ArenaFilmView> view,
                                                   std::shared_ptr<Platform::CancellationSource> ended,
                                                   std::string friendId, std::optional<OnlineSessionSnapshot> session,
                                                   std::string player) {
    const std::weak_ptr<bool> life = alive_;
    // Capturing by reference holds because the lambda lives in the coroutine's own frame, along
    // with the locals and parameters it refers to.
    const auto live = [&] {
        if (life.expired() || !host || context_.Screens().Screen() != host.Get() || !view) return false;
        const PlayerRuntime* runtime = context_.Runtime();
        return runtime && runtime->playerService && runtime->playerService->Profile().PlayerId == player &&
               !ended->IsCancellationRequested();
    };
    try {
        while (live()) {
            // Stays empty if the session is not remote, is no longer current or changes during the
            // call; the view is still told, through Project.
            std::optional<Core::Online::SkyBroadcast> feed;
            if (context_.Online() && Remote(session) && session->PlayerId == player &&
                CommunityProfileRevisionTracker::OwnsSession(session, context_.CurrentOnlineSession())) {
                auto sent = context_.Online()->Community().Balcony(session->AccessToken, friendId, ended->Token());
                auto reply = co_await sent;
                if (reply.Success && reply.Value &&
                    CommunityProfileRevisionTracker::OwnsSession(session, context_.CurrentOnlineSession()))
                    feed = std::move(reply.Value);
            }
            if (!live()) co_return;
            view->Project(feed);
            if (!Core::Online::SkyBroadcast::Valid(feed)) co_return;
            auto pause = Platform::Delay(2.0, ended->Token());
            co_await pause;
        }
    } catch (const Platform::OperationCancelledError&) {
        // The theatre closed.
    } catch (const std::exception& error) {
        // One failed call ends the watching: the catch lies outside the loop, so the view gets an
        // empty feed and no more calls follow.
        if (live()) {
            Platform::Log::Warning("Spectator: " + Platform::Log::TypeName(error));
            view->Project(std::nullopt);
        }
    }
}

// ---- Films ----

void GuildController::ShowFilm(std::string matchId, int32_t page, bool season) {
    // When a test here fails, the current screen stays as it is. Past them, session has a value
    // and LoadFilm can read the player service without a test of its own.
    const std::optional<OnlineSessionSnapshot> session = context_.CurrentOnlineSession();
    const PlayerRuntime* runtime = context_.Runtime();
    if (Platform::Text::IsBlank(matchId) || !session || !runtime || !runtime->playerService ||
        session->PlayerId != runtime->playerService->Profile().PlayerId || !context_.Online())
        return;
    Ui::Node& host = context_.BeginScreen(FilmScreenName);
    Ui::Node& box = UI::UiFactory::Rect("Preparing", host, {0, 0}, {1, 1});
    Ui::Node& content =
        UI::VoyagePage::Decorate(box, "棋盤重播", [this, page, season] { LoadMatchHistory(page, season); });
    UI::CommunityLoadingDots::Show(content);
    LoadFilm(&host, &box, *session, std::move(matchId), page, season);
}

Platform::Task<void> GuildController::LoadFilm(Ui::Ref<Ui::Node> host, Ui::Ref<Ui::Node> box,
                                               OnlineSessionSnapshot session, std::string matchId, int32_t page,
                                               bool season) {
    const std::weak_ptr<bool> life = alive_;
    Core::Profile::PlayerService* players = context_.Runtime()->playerService.get();
    std::optional<Core::Online::ArenaReel> film;
    try {
        // No cancellation token goes with this call, so leaving the screen does not stop it; the
        // tests after the await discard a late reply.
        auto sent = context_.Online()->Community().Watch(session.AccessToken, matchId);
        auto reply = co_await sent;
        if (reply.Success && reply.Value && reply.Value->Id == matchId && reply.Value->Readable())
            film = std::move(reply.Value);
    } catch (const std::exception& error) {
        Platform::Log::Exception(error);
    }
    // life leads, as context_ belongs to a controller that may be gone. A failed call, an
    // unreadable film or one with another id can get past this test with film empty, and then ends
    // at the note below.
    if (life.expired() || !host || context_.Screens().Screen() != host.Get() || !context_.Runtime() ||
        context_.Runtime()->playerService.get() != players || !context_.Online() ||
        !CommunityProfileRevisionTracker::OwnsSession(session, context_.CurrentOnlineSession()))
        co_return;
    const auto back = [this, page, season] { LoadMatchHistory(page, season); };
    if (film) {
        if (Ui::Node* preparing = box.Get()) {
            preparing->SetActive(false);
            preparing->Destroy();
        }
        host->AddComponent<ArenaFilmView>().Open(&*film, UnitFinder(context_.Definitions()), back);
        co_return;
    }
    Ui::Node* preparing = box.Get();
    Ui::Node* content = preparing ? preparing->FindDescendant("Content", true) : nullptr;
    if (!content) co_return;
    // The box from ShowFilm is reused for the note, so the loading content is cleared out first.
    UI::VoyagePage::Clear(*content);
    Ui::Node& paper = UI::VoyagePage::Paper(*content, "Missing", 0, 0.32f, 1, 0.701f);
    UI::VoyagePage::Note(paper, "Reason", FilmMissing, 31, 0.07f, 0.45f, 0.93f, 0.92f, Ui::TextAnchor::MiddleCenter,
                         true);
    UI::StarCourtArt::Action(paper, "Back", "對戰紀錄", back, 0.23f, 0.086f, 0.77f, 0.396f, 32, true);
}

// ---- The match history ----

void GuildController::LoadMatchHistory(int32_t page, bool season) { history_->Load(page, season); }

} // namespace Pelloran::Shell
