/*
 * Assembles the game server: it builds the stores and services, connects the features to each
 * other through callbacks, registers the routes and starts listening. All long-lived objects sit
 * in one heap-allocated struct, and routes and callbacks refer into it. Options decide which
 * development, test, content and billing parts are active. The HTTP server starts last, once the
 * route table is complete, and is stopped first, before the match host. Features given a clock
 * callback here share one offset, so a test that shifts time moves them together.
 */
#include "server/host/server_host.h"

#include <atomic>
#include <chrono>
#include <optional>

#include "core/missions/mission_definition.h"
#include "core/rewards/reward_catalog.h"
#include "core/store/service/store_catalog.h"
#include "platform/assets/asset_database.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "server/accounts/account_store.h"
#include "server/accounts/development_mailbox.h"
#include "server/accounts/google_identity_verifier.h"
#include "server/accounts/sign_in_routes.h"

#include "server/auth/access_tokens.h"
#include "server/billing/billing_routes.h"
#include "server/community/community_routes.h"
#include "server/community/friendships.h"
#include "server/content/content_publisher.h"
#include "server/fleet/fleet_routes.h"
#include "server/harbor/festival_routes.h"
#include "server/harbor/harbor_routes.h"
#include "server/host/dev_routes.h"
#include "server/host/health_routes.h"
#include "server/http/fault_table.h"
#include "server/http/http_server.h"
#include "server/http/router.h"
#include "server/matches/match_channel_routes.h"
#include "server/matches/match_history_routes.h"
#include "server/matches/match_host.h"
#include "server/matches/matchmaker.h"
#include "server/matches/matchmaking_routes.h"
#include "server/overclock/overclock_routes.h"
#include "server/profiles/participation_routes.h"
#include "server/profiles/profile_routes.h"
#include "server/profiles/profile_store.h"
#include "server/rewards/progress_reward_routes.h"
#include "server/store/database.h"

namespace Pelloran::Server::Host {

// Members are built in the order they are declared and destroyed in reverse, so each one must
// stand below whatever it refers to. Moving a member can leave another with a dangling reference.
struct ServerHost::Parts {
    // The clock given to the accounts captures this struct and reads clockOffset, which is
    // declared above accounts and so already exists when they are built.
    explicit Parts(const ServerOptions& options)
        : database(options.DatabasePath), tokens(database), profiles(database),
          accounts(database, [this] { return UnixNow(); }) {}

    // The server's clocks, moved together by the test clock's offset.
    int64_t UnixNow() const { return Platform::Time::ToUnixSeconds(Platform::Time::Now()) + clockOffset.load(); }
    Platform::Time::TimePoint Now() const { return Platform::Time::Now() + std::chrono::seconds(clockOffset.load()); }

    // First, because the members below keep using it until they are destroyed.
    Store::Database database;
    Auth::AccessTokens tokens;
    Profiles::ProfileStore profiles;
    Profiles::ParticipationStore participation{database};
    // Moved forward only by "/dev/clock" in tests, to reach expiries.
    std::atomic<int64_t> clockOffset{0};
    Accounts::AccountStore accounts;
    Accounts::DevelopmentMailbox mailbox;
    // Empty until the ServerHost constructor fills it, since it depends on the options; the
    // sign-in routes dereference it.
    std::optional<Accounts::GoogleIdentityVerifier> google;
    Http::FaultTable faults;
    Matches::Matchmaker matchmaker;
    Matches::MatchRecords matchRecords{database};
    Community::Friendships friendships{database};
    // Stopped before the queue and the records it uses go.
    std::optional<Matches::MatchHost> matchHost;
    std::unique_ptr<Content::ContentPublisher> content;
    // Declared above the server that uses it, so the server is destroyed while the routes still
    // exist. The handlers in turn refer to members further up.
    Http::Router router;
    std::optional<Http::HttpServer> server;
    uint16_t port = 0;
};

// Captured references to p stay valid because Parts lives on the heap and does not move with the
// ServerHost. The order of the steps matters where a route call dereferences an optional: the
// match host and the Google verifier must be emplaced before the routes that take them.
ServerHost::ServerHost(const ServerOptions& options) : parts_(std::make_unique<Parts>(options)) {
    auto& p = *parts_;
    // Each feature brings its routes in one call; a new feature adds its line here.
    AddHealthRoutes(p.router, p.database, [&p] { return p.Now(); });
    Profiles::AddProfileRoutes(p.router, p.profiles, p.tokens);
    Profiles::AddParticipationRoutes(p.router, p.participation, p.tokens);
    Overclock::AddOverclockRoutes(p.router, p.database, p.tokens);
    auto matchOptions = Matches::MatchHost::SteppedOnly(options.SteppedMatches);
    // Results wait beside the database file until it has them.
    matchOptions.SettlingFolder = options.DatabasePath.string() + ".settling";
    // A database at data/game.db gives the settling folder data/game.db.settling. The host refers
    // to the matchmaker and the match records, both declared above it in Parts.
    p.matchHost.emplace(
        p.matchmaker, p.matchRecords, Matches::MatchContent::Load(Platform::AssetDatabase::Default()),
        [&p] { return p.UnixNow(); }, std::move(matchOptions));
    Matches::AddMatchmakingRoutes(p.router, p.matchmaker, *p.matchHost, p.matchRecords, p.tokens,
                                  [&p] { return p.Now(); });
    Matches::AddMatchChannelRoutes(p.router, p.matchmaker, *p.matchHost, p.tokens);
    Matches::AddMatchHistoryRoutes(
        p.router, p.matchmaker, *p.matchHost, p.matchRecords, p.tokens, [&p] { return p.UnixNow(); },
        // A friend's match is watched only while both have allowed spectating.
        [&p](const std::string& watcher, const std::string& player) {
            // The friendship is tested first, so the sharing settings are looked up only for
            // friends. Either player switching sharing off is enough to refuse.
            return p.friendships.AreFriends(watcher, player) && Fleet::SharesMatches(p.database, watcher) &&
                   Fleet::SharesMatches(p.database, player);
        });
    // These callbacks let the community routes show harbor and fleet data without depending on
    // either feature. Each looks the value up when called, so a change of outfit needs no
    // notification.
    Community::CommunityShowcase showcase;
    showcase.StyleCode = [&p](const std::string& player) { return Harbor::WornCodeOf(p.database, player); };
    showcase.Shelf = [&p](const std::string& player) { return Fleet::ShelfOf(p.database, player); };
    Community::AddCommunityRoutes(
        p.router, p.database, p.tokens, p.matchRecords, p.matchmaker, [&p] { return p.UnixNow(); },
        std::move(showcase));

    Harbor::AddHarborRoutes(p.router, p.database, p.tokens, p.profiles, p.accounts, p.matchRecords,
                            [&p] { return p.UnixNow(); });
    Harbor::AddFestivalRoutes(p.router, p.database, p.tokens, [&p] { return p.UnixNow(); });
    // The diamonds of a bought product come from the shipped store catalogue.
    auto storeCatalog =
        Platform::AssetDatabase::Default().Load<Core::Store::StoreCatalog>(Core::Store::StoreCatalog::ResourcePath);
    // A missing catalogue does not stop the start. The empty result is still handed to the reward
    // and billing routes below, which have to cope with it.
    if (!storeCatalog) Platform::Log::Warning("No store catalogue: top-up totals count nothing.");
    // The versus-win missions are paid from the shipped missions and reward tables.
    Rewards::VersusMissions versusMissions{Platform::AssetDatabase::Default().Load<Core::Missions::MissionCatalog>(
                                               Core::Missions::MissionCatalog::ResourcePath),
                                           Platform::AssetDatabase::Default().Load<Core::Rewards::RewardCatalog>(
                                               Core::Rewards::RewardCatalog::ResourcePath)};
    // Either table missing is enough for the warning, since a claim needs the mission and its
    // reward.
    if (!versusMissions.Missions || !versusMissions.Rewards)
        Platform::Log::Warning("No mission or reward catalogue: versus missions cannot be claimed.");
    Rewards::AddProgressRewardRoutes(
        p.router, p.database, p.tokens, p.profiles, p.matchRecords, storeCatalog, [&p] { return p.Now(); },
        std::move(versusMissions));

    Fleet::FleetPeers fleetPeers;
    fleetPeers.AreFriends = [&p](const std::string& a, const std::string& b) { return p.friendships.AreFriends(a, b); };
    // A day on which the player's co-op match killed the week's boss gives one more strike.
    fleetPeers.GuildOf = [&p](const std::string& player, int64_t now) -> std::optional<Fleet::FleetGuild> {
        // GuildSeatOf takes the database lock itself, so the fleet code must not hold that lock
        // when it calls this.
        const auto seat = Harbor::GuildSeatOf(p.database, player, now);
        if (!seat) return std::nullopt;
        // The values follow the field order of FleetGuild. Points and the boss result are both
        // asked for the same moment, so they cannot fall on either side of a week's end.
        return Fleet::FleetGuild{seat->Seat, seat->Banner, seat->Points, p.matchRecords.BeatWeeklyBossOn(player, now)};
    };
    Fleet::AddFleetRoutes(p.router, p.database, p.tokens, std::move(fleetPeers), [&p] { return p.UnixNow(); });
    // With no sandbox key configured, the billing routes are still added but get no key.
    Billing::AddBillingRoutes(p.router, p.database, p.tokens,
                              options.BillingSandboxKey.empty()
                                  ? std::nullopt
                                  : std::optional(Billing::ReadSandboxPublicKey(options.BillingSandboxKey)),
                              storeCatalog);

    // The verifier must exist before the next call dereferences it. It refers to the struct's
    // clock, so shifted test time reaches it too.
    p.google.emplace(options.DevAccounts, [&p] { return p.UnixNow(); });
    // The mailbox is passed only with development accounts; otherwise the sign-in routes get a
    // null pointer.
    Accounts::AddSignInRoutes(p.router, p.accounts, p.tokens, *p.google,
                              {options.DevAccounts ? &p.mailbox : nullptr, options.PasswordIterations});
    // Without a content folder there is no publisher and none of its routes are added.
    if (!options.ContentFolder.empty()) {
        p.content = std::make_unique<Content::ContentPublisher>(options.ContentFolder, options.ContentSigningKey);
        Content::AddContentRoutes(p.router, *p.content);
    }
    // The development and test routes below are registered only when their option is set, so with
    // it off the router does not know their paths.
    if (options.DevTokens) AddDevTokenRoutes(p.router, p.tokens);
    if (options.DevAccounts) {
        Accounts::AddMailboxRoutes(p.router, p.mailbox);
        Accounts::AddGoogleStandInRoutes(p.router, *p.google);
    }
    // One option opens both the fault and the clock routes. Without it nothing here changes
    // clockOffset, which stays 0, so the server runs on real time.
    if (options.FaultInjection) {
        AddFaultRoutes(p.router, p.faults);
        AddClockRoutes(p.router, p.clockOffset);
    }
    // Uses the same option that set up the match host above, so the step route appears only when
    // matches are stepped by hand.
    if (options.SteppedMatches) AddMatchStepRoutes(p.router, *p.matchHost);

    Http::HttpServerOptions http;
    http.Address = options.Address;
    http.Port = options.Port;
    http.MaxBodyBytes = options.MaxBodyBytes;
    http.TlsCertificate = options.TlsCertificate;
    http.TlsKey = options.TlsKey;
    http.LogRequests = options.LogRequests;
    http.MaxConnections = options.MaxConnections;
    http.HeaderTimeout = std::chrono::seconds(options.HeaderTimeoutSeconds);
    http.ReadTimeout = std::chrono::seconds(options.ReadTimeoutSeconds);
    http.IdleTimeout = std::chrono::seconds(options.IdleTimeoutSeconds);
    http.MaxChannelMessageBytes = options.MaxChannelMessageBytes;
    http.IoThreads = options.IoThreads;
    http.Workers = options.Workers;
    // The fault table always exists, but the server sees it only with fault injection on.
    p.server.emplace(p.router, http, options.FaultInjection ? &p.faults : nullptr);
    // Requests can arrive from here on, so new routes and services belong above this line. The
    // port is kept from the return value of Start, which is what Port reports.
    p.port = p.server->Start();
}

// Stops both services while every part still exists; the members are destroyed only afterwards.
ServerHost::~ServerHost() { Stop(); }

uint16_t ServerHost::Port() const { return parts_->port; }

// The HTTP server goes first, because its handlers call into the match host. Neither optional is
// reset, so an explicit Stop followed by the destructor stops both a second time, and their Stop
// methods must allow that.
void ServerHost::Stop() {
    if (parts_->server) parts_->server->Stop();
    if (parts_->matchHost) parts_->matchHost->Stop();
}

} // namespace Pelloran::Server::Host
