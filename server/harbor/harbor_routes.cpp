/*
 * Serves the wardrobe, guild and star album routes, along with direct lookups of a player's guild
 * seat, worn code and wardrobe. A wardrobe is put together from what Earned works out anew on each
 * call and the small stored row that LoadRow adds. Guild requests share one answer function, which
 * applies the action and builds the summary under the database lock, then looks names up after
 * releasing it. An uploaded star album is merged with the stored one rather than replacing it. The
 * profile store takes the database lock itself, so it is called outside the locked sections.
 */
#include "server/harbor/harbor_routes.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/match/coop_week.h"
#include "core/online/guild_records.h"
#include "core/online/harbor_wardrobe.h"
#include "core/profile/player_profile_json.h"
#include "core/profile/star_album.h"
#include "core/progression/trophy_road_service.h"
#include "platform/base/errors.h"
#include "platform/base/json_fields.h"
#include "platform/base/time.h"
#include "platform/crypto/aes_gcm.h"
#include "server/profiles/profile_validation.h"

namespace Pelloran::Server::Harbor {

namespace {

using Core::Online::GuildAction;
using Core::Online::GuildMemberData;
using Core::Online::GuildSummary;
using Core::Online::HarborWardrobe;
using Core::Online::TailorRequest;
using Core::Profile::StarAlbum;
using Http::HttpReply;
using Http::HttpRequest;
using nlohmann::json;
using CoopWeek = Core::Match::CoopWeek;

constexpr std::string_view InviteAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr size_t InviteLength = 8;

// The festival keepsake bits and the wardrobe items they are.
struct Keepsake {
    // One bit of the profile's FestivalPaid. These must match the bits the festival pays: 1 and 2
    // for the exchange goods, 4 for Pennant and 8 for GoldenWake.
    int32_t Bit;
    int32_t Slot;
    int32_t Item;
};
constexpr Keepsake Keepsakes[] = {
    {1, HarborWardrobe::Board, 1},
    {2, HarborWardrobe::Gate, 1},
    {4, HarborWardrobe::Title, 5},
    {8, HarborWardrobe::Victory, 5},
};

// Gives no value when the request may go on; otherwise the caller returns the reply it holds. The
// id's form is checked ahead of the token.
std::optional<HttpReply> RefuseOwner(Auth::AccessTokens& tokens, const HttpRequest& request,
                                     const std::string& playerId) {
    if (!Profiles::IsValidKey(playerId))
        return HttpReply::Error(400, "invalid-player-id", "The player id is not valid.");
    if (auto refusal = tokens.RefuseUnlessOwner(request, playerId)) return refusal->Reply();
    return std::nullopt;
}

// Empty when the player has no stored profile. Earned then grants nothing that depends on a
// profile, and NameOf finds no second name.
std::optional<Core::Profile::PlayerProfile> SavedProfile(Profiles::ProfileStore& profiles, const std::string& id) {
    const auto stored = profiles.Find(id);
    if (!stored) return std::nullopt;
    return Core::Profile::PlayerProfileJson::Parse(stored->ProfileJson);
}

// Everything of the wardrobe except what the wardrobe row keeps.
HarborWardrobe Earned(Profiles::ProfileStore& profiles, Matches::MatchRecords& matches, const std::string& owner,
                      int64_t nowUnix) {
    // Call this before taking the database lock, as both callers do, because the profile store
    // takes that lock itself.
    HarborWardrobe wardrobe;
    wardrobe.Owner = owner;
    // The 64-bit count is capped before the cast, so a huge one stays at the 32-bit maximum
    // instead of changing its value.
    wardrobe.Sails = static_cast<int32_t>(std::min<int64_t>(matches.PlayedOutCount(owner), INT32_MAX));
    const json league = matches.League(owner, nowUnix);
    // A league answer without "Earned" counts as 0 seals.
    wardrobe.Seals = league.value("Earned", 0);
    if (const auto profile = SavedProfile(profiles, owner)) {
        const auto& products = profile->PurchasedProductIds;
        wardrobe.Lifetime = std::find(products.begin(), products.end(),
                                      Core::Progression::TrophyRoadService::LifetimeProductId) != products.end();
        wardrobe.Collector = profile->BattlePass.PremiumOwned;
        for (const Keepsake& keepsake : Keepsakes)
            if (profile->FestivalPaid.Has(keepsake.Bit)) wardrobe.Grant(keepsake.Slot, keepsake.Item);
    }
    for (int32_t stage = 1; stage <= wardrobe.Seals && stage <= 3; ++stage)
        wardrobe.Grant(HarborWardrobe::Title, stage);
    // The first seal opens items 3 and 4 of the gate, the second those of the board, the third
    // those of the victory slot. With 2 seals the player has titles 1 and 2 and the gate and board
    // pairs. The cap of 3 also keeps the index inside this array when there are more seals.
    const int32_t sealSlots[] = {HarborWardrobe::Gate, HarborWardrobe::Board, HarborWardrobe::Victory};
    for (int32_t stage = 1; stage <= wardrobe.Seals && stage <= 3; ++stage)
        for (const int32_t item : {3, 4}) wardrobe.Grant(sealSlots[stage - 1], item);
    // The premium pass opens items 3 and 4 in three further slots, none of which the seals touch.
    if (wardrobe.Collector)
        for (const int32_t slot : {HarborWardrobe::Orb, HarborWardrobe::Card, HarborWardrobe::Frame})
            for (const int32_t item : {3, 4}) wardrobe.Grant(slot, item);
    return wardrobe;
}

// Adds the wardrobe row (the worn code, the claimed tiers and their items, the revision).
void LoadRow(Store::Database& database, HarborWardrobe& wardrobe) {
    auto read = database.Prepare("SELECT code, free, gold, revision FROM harbor_wardrobes WHERE player_id = ?1");
    read.Bind(1, wardrobe.Owner);
    // Without a row the code, claimed tiers and revision keep their defaults, since nothing has
    // been saved for this player yet.
    if (!read.Step()) return;
    wardrobe.Code = static_cast<int32_t>(read.Int(0));
    wardrobe.Free = static_cast<int32_t>(read.Int(1));
    wardrobe.Gold = static_cast<int32_t>(read.Int(2));
    wardrobe.Revision = read.Int(3);
    // The row stores which tiers were claimed, not the items. The items are granted again from
    // Free and Gold on each load, so both must be read before this loop.
    for (int32_t level = 0; level < HarborWardrobe::FundLevels; ++level)
        for (const bool gold : {false, true})
            if (wardrobe.Taken(level, gold))
                wardrobe.Grant(HarborWardrobe::FundSlot(level, gold), HarborWardrobe::FundItem(level, gold));
}

// Writes just the worn code, the claimed tiers and the revision. Sails, seals and the other earned
// parts stay out, because Earned works them out on each call and a saved copy would go stale.
void SaveRow(Store::Database& database, const HarborWardrobe& wardrobe) {
    database
        .Prepare("INSERT INTO harbor_wardrobes (player_id, code, free, gold, revision) VALUES (?1, ?2, ?3, ?4, ?5) "
                 "ON CONFLICT (player_id) DO UPDATE SET code = ?2, free = ?3, gold = ?4, revision = ?5")
        .Bind(1, wardrobe.Owner)
        .Bind(2, int64_t{wardrobe.Code})
        .Bind(3, int64_t{wardrobe.Free})
        .Bind(4, int64_t{wardrobe.Gold})
        .Bind(5, wardrobe.Revision)
        .Run();
}

// Secure random picks from the invite alphabet (32 letters: 5 bits of a byte each).
std::string NewInvite() {
    const auto bytes = Platform::Crypto::AesGcm::RandomBytes(InviteLength);
    std::string invite;
    for (const uint8_t b : bytes) invite.push_back(InviteAlphabet[b % InviteAlphabet.size()]);
    return invite;
}

// Twelve random bytes become 24 hex digits after the prefix, the high half of each byte first:
// 0xA7 is written "a7".
std::string NewGuildId() {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id = "guild-";
    for (const uint8_t b : Platform::Crypto::AesGcm::RandomBytes(12)) {
        id.push_back(Hex[b >> 4]);
        id.push_back(Hex[b & 15]);
    }
    return id;
}

// Nothing is converted or trimmed, so a lower-case code or one with a space around it is refused.
bool WellFormedInvite(std::string_view invite) {
    return invite.size() == InviteLength && invite.find_first_not_of(InviteAlphabet) == std::string_view::npos;
}

// A fresh invite no other guild holds (the column is unique).
std::string UnusedInvite(Store::Database& database) {
    // Draws again until the code is free; with 32^8 codes, about 1.1 trillion, a repeat is rare.
    // Create and Rotate run under the database lock, so no other guild can take the code between
    // this check and their write.
    for (;;) {
        std::string invite = NewInvite();
        auto taken = database.Prepare("SELECT 1 FROM harbor_guilds WHERE invite = ?1");
        taken.Bind(1, invite);
        if (!taken.Step()) return invite;
    }
}

struct Membership {
    std::string GuildId;
    bool Leader = false;
};

// Reads one row at most, because Apply refuses to create or join for a player who is already a
// member.
std::optional<Membership> MembershipOf(Store::Database& database, const std::string& playerId) {
    auto read = database.Prepare("SELECT guild_id, leader FROM harbor_guild_members WHERE player_id = ?1");
    read.Bind(1, playerId);
    if (!read.Step()) return std::nullopt;
    return Membership{read.Text(0), read.Int(1) != 0};
}

// Returns the first column of the first row, or 0 without a row, so it serves COUNT, SUM and MAX
// alike. The values a, b and c fill ?1, ?2 and ?3 in that order, and an empty b or c is not bound.
int64_t Count(Store::Database& database, std::string_view sql, const std::string& a, const std::string& b = {},
              const std::string& c = {}) {
    auto read = database.Prepare(sql);
    read.Bind(1, a);
    if (!b.empty()) read.Bind(2, b);
    if (!c.empty()) read.Bind(3, c);
    return read.Step() ? read.Int(0) : 0;
}

// Holds the guild rules and their storage in harbor_guilds and harbor_guild_members, and reads the
// week's points from harbor_guild_points. It has no state beyond its references, so one instance
// serves both guild routes. Apply and Summary run under the caller's lock, Name after its release.
class Guilds {
public:
    Guilds(Store::Database& database, Profiles::ProfileStore& profiles, Accounts::AccountStore& accounts)
        : database_(database), profiles_(profiles), accounts_(accounts) {}

    // The account's name comes first, and the saved profile's stands in when that is empty. With
    // neither the result is empty.
    std::string NameOf(const std::string& playerId) {
        std::string name = accounts_.DisplayNameOf(playerId);
        if (name.empty())
            if (const auto profile = SavedProfile(profiles_, playerId)) name = profile->DisplayName;
        return name;
    }

    // Under the database lock; the members carry their ids until Name looks their names up.
    GuildSummary Summary(const std::string& playerId, const std::string& week) {
        GuildSummary summary;
        summary.Week = week;
        summary.Boss = CoopWeek::Boss(week);
        // Sums the player's points of the week whatever guild they were earned for, so changing
        // guilds does not lose them. The guild's total and the members' contributions further down
        // are tied to the guild instead.
        summary.Personal = static_cast<int32_t>(Count(
            database_, "SELECT COALESCE(SUM(points), 0) FROM harbor_guild_points WHERE week = ?1 AND player_id = ?2",
            week, playerId));
        summary.PersonalComplete = summary.Personal >= CoopWeek::PersonalGoal;
        const auto membership = MembershipOf(database_, playerId);
        // A player without a guild still gets the week, its boss and the personal progress.
        if (!membership) return summary;
        summary.Seat = membership->GuildId;
        summary.Leader = membership->Leader;
        auto guild = database_.Prepare("SELECT banner, invite FROM harbor_guilds WHERE guild_id = ?1");
        guild.Bind(1, membership->GuildId);
        if (guild.Step()) {
            summary.Banner = static_cast<int32_t>(guild.Int(0));
            summary.Name = CoopWeek::Name(summary.Banner);
            summary.Invite = guild.Text(1);
        }
        summary.Points = static_cast<int32_t>(Count(
            database_, "SELECT COALESCE(SUM(points), 0) FROM harbor_guild_points WHERE week = ?1 AND guild_id = ?2",
            week, membership->GuildId));
        summary.Cleared = summary.Points >= CoopWeek::GuildGoal;
        // The left join keeps members who have no points this week, at 0. It also matches the
        // guild, so points a member earned for another guild do not show as a contribution here.
        // The order is that of joining.
        auto members = database_.Prepare(
            "SELECT m.player_id, m.leader, COALESCE(p.points, 0) FROM harbor_guild_members m "
            "LEFT JOIN harbor_guild_points p ON p.week = ?2 AND p.player_id = m.player_id AND p.guild_id = m.guild_id "
            "WHERE m.guild_id = ?1 ORDER BY m.joined");
        members.Bind(1, membership->GuildId).Bind(2, week);
        while (members.Step()) {
            GuildMemberData member;
            const std::string id = members.Text(0);
            member.Leader = members.Int(1) != 0;
            member.Contribution = static_cast<int32_t>(members.Int(2));
            member.Self = id == playerId;
            // Holds the id for now. Name must run once before the summary is sent: it reads this
            // field as an id and puts the name in its place, so a second run would look names up
            // as if they were ids.
            member.DisplayName = id;
            summary.Members.push_back(std::move(member));
        }
        return summary;
    }

    // The members' names are looked up outside the lock (their stores take it themselves).
    void Name(GuildSummary& summary) {
        for (GuildMemberData& member : summary.Members) member.DisplayName = NameOf(member.DisplayName);
    }

    // Applies the action under the lock and its transaction; a refusal, or none.
    std::optional<HttpReply> Apply(const std::string& playerId, const GuildAction& action, int64_t nowUnix) {
        // Read under the same lock as the change, so the membership still holds when the action
        // writes.
        const auto membership = MembershipOf(database_, playerId);
        if (action.Action == "create" || action.Action == "join") {
            if (membership) return HttpReply::Error(409, "guild-already-member", "The player is already in a guild.");
            if (action.Action == "create") return Create(playerId, action.Banner, nowUnix);
            return Join(playerId, action.Invite);
        }
        if (action.Action != "leave" && action.Action != "rotate")
            return HttpReply::Error(400, "guild-action", "The action is not one of create, join, leave, rotate.");
        // The request names the guild it was made for. A player who has since moved from guild A
        // to guild B cannot leave B through an old request that names A.
        if (!membership || membership->GuildId != action.Seat)
            return HttpReply::Error(409, "guild-stale", "The player's guild is not the one the request names.");
        if (action.Action == "rotate") {
            if (!membership->Leader)
                return HttpReply::Error(409, "guild-leader", "Only the guild's leader renews its invite.");
            Rotate(membership->GuildId);
            return std::nullopt;
        }
        Leave(playerId, *membership);
        return std::nullopt;
    }

private:
    std::optional<HttpReply> Create(const std::string& playerId, int32_t banner, int64_t nowUnix) {
        if (banner < 0 || banner >= CoopWeek::BannerCount())
            return HttpReply::Error(400, "guild-banner", "The banner is not one of the guild names.");
        const std::string id = NewGuildId();
        database_.Prepare("INSERT INTO harbor_guilds (guild_id, banner, invite, created_unix) VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, id)
            .Bind(2, int64_t{banner})
            .Bind(3, UnusedInvite(database_))
            .Bind(4, nowUnix)
            .Run();
        // The creator is the first member, so AddMember gives the joined number 1 along with the
        // leadership.
        AddMember(id, playerId, true);
        return std::nullopt;
    }

    std::optional<HttpReply> Join(const std::string& playerId, const std::string& invite) {
        if (!WellFormedInvite(invite))
            return HttpReply::Error(400, "guild-invite", "An invite is 8 letters and digits of the guild alphabet.");
        auto find = database_.Prepare("SELECT guild_id FROM harbor_guilds WHERE invite = ?1");
        find.Bind(1, invite);
        if (!find.Step()) return HttpReply::Error(404, "guild-invite", "No guild has this invite.");
        const std::string id = find.Text(0);
        // The count is taken before the new member is added, so >= refuses the join that would go
        // over Capacity. The caller's lock keeps two joins from both taking the last place.
        if (Count(database_, "SELECT COUNT(*) FROM harbor_guild_members WHERE guild_id = ?1", id) >= CoopWeek::Capacity)
            return HttpReply::Error(409, "guild-full", "The guild has no room left.");
        AddMember(id, playerId, false);
        return std::nullopt;
    }

    // The member's row is deleted first, so the search for the longest-standing member cannot find
    // the one who is leaving. If the leader goes, that member takes over: with joined numbers 1, 2
    // and 3 and the leader at 1, the member at 2 becomes leader.
    void Leave(const std::string& playerId, const Membership& membership) {
        database_.Prepare("DELETE FROM harbor_guild_members WHERE player_id = ?1").Bind(1, playerId).Run();
        auto next =
            database_.Prepare("SELECT player_id FROM harbor_guild_members WHERE guild_id = ?1 ORDER BY joined LIMIT 1");
        next.Bind(1, membership.GuildId);
        if (!next.Step()) {
            // The last member's leaving removes the guild but not its points rows, so the player's
            // personal total for the week remains.
            database_.Prepare("DELETE FROM harbor_guilds WHERE guild_id = ?1").Bind(1, membership.GuildId).Run();
            return;
        }
        if (membership.Leader)
            database_.Prepare("UPDATE harbor_guild_members SET leader = 1 WHERE player_id = ?1")
                .Bind(1, next.Text(0))
                .Run();
        // The one who left may have shared the code.
        Rotate(membership.GuildId);
    }

    // Overwrites the one invite the guild stores, so the earlier code no longer finds it in Join.
    // Present members are not affected.
    void Rotate(const std::string& guildId) {
        database_.Prepare("UPDATE harbor_guilds SET invite = ?2 WHERE guild_id = ?1")
            .Bind(1, guildId)
            .Bind(2, UnusedInvite(database_))
            .Run();
    }

    void AddMember(const std::string& guildId, const std::string& playerId, bool leader) {
        // Numbers members one above the highest present in the guild: after 1, 2 and 4 comes 5.
        // Leave and Summary sort by this number, so it decides both the next leader and the order
        // shown.
        const int64_t joined = Count(
            database_, "SELECT COALESCE(MAX(joined), 0) + 1 FROM harbor_guild_members WHERE guild_id = ?1", guildId);
        database_
            .Prepare("INSERT INTO harbor_guild_members (player_id, guild_id, joined, leader) VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, playerId)
            .Bind(2, guildId)
            .Bind(3, joined)
            .Bind(4, int64_t{leader})
            .Run();
    }

    Store::Database& database_;
    Profiles::ProfileStore& profiles_;
    Accounts::AccountStore& accounts_;
};

} // namespace

void AddHarborRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                     Profiles::ProfileStore& profiles, Accounts::AccountStore& accounts, Matches::MatchRecords& matches,
                     std::function<int64_t()> clock) {
    // The handler outlives this call, so clock, a by-value parameter, is copied. The others are
    // references to objects that must live as long as the router.
    router.Add("POST", "/profiles/{}/wardrobe", [&, clock](HttpRequest& request) {
        const std::string owner = request.Params[0];
        if (auto refusal = RefuseOwner(tokens, request, owner)) return *refusal;
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        TailorRequest tailor;
        Core::Online::FromJson(*body, tailor);

        // Earned has to finish before the lock is taken. The stored row is then loaded, changed
        // and saved under that lock, so no other call can write it in between.
        HarborWardrobe wardrobe = Earned(profiles, matches, owner, clock());
        auto lock = database.Lock();
        Store::Transaction transaction(database);
        LoadRow(database, wardrobe);
        // A refused change is no HTTP error: nothing is written or committed, and the answer is
        // still 200 with the wardrobe.
        if (wardrobe.TryApply(tailor)) {
            SaveRow(database, wardrobe);
            transaction.Commit();
        }
        return HttpReply::Json(200, Core::Online::ToJson(wardrobe));
    });

    // Shared ownership keeps this object alive after the function returns, because both guild
    // handlers hold a copy of answer and the pointer with it.
    auto guilds = std::make_shared<Guilds>(database, profiles, accounts);
    // Serves both guild routes: without an action it just reads the summary, with one it applies
    // the action first, so the reply shows the guild after the change.
    const auto answer = [&database, guilds, clock](const std::string& playerId,
                                                   const std::optional<GuildAction>& action) {
        // One clock reading gives both a new guild's creation time and the week of the summary.
        const int64_t now = clock();
        const std::string week = CoopWeek::Stamp(Platform::Time::FromUnixSeconds(now));
        GuildSummary summary;
        {
            // The inner block releases the lock before Name runs. Locals are destroyed in reverse
            // order, so the transaction ends while the lock is still held.
            auto lock = database.Lock();
            Store::Transaction transaction(database);
            // A refusal returns ahead of Commit, so the action is not committed and no summary is
            // built.
            if (action)
                if (auto refusal = guilds->Apply(playerId, *action, now)) return *refusal;
            summary = guilds->Summary(playerId, week);
            transaction.Commit();
        }
        guilds->Name(summary);
        return HttpReply::Json(200, Core::Online::ToJson(summary));
    };
    // The path carries no player id: the token alone decides whose guild is shown.
    router.Add("GET", "/community/guild", [&tokens, answer](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return HttpReply::Error(401, "not-authenticated", "Sign in first.");
        return answer(*player, std::nullopt);
    });
    router.Add("POST", "/community/guild", [&tokens, answer](HttpRequest& request) {
        const auto player = tokens.PlayerOf(request);
        if (!player) return HttpReply::Error(401, "not-authenticated", "Sign in first.");
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        GuildAction action;
        Core::Online::FromJson(*body, action);
        return answer(*player, action);
    });

    // Capturing by reference is enough here because the body uses only the function's reference
    // parameters. A local such as guilds, or the by-value clock, would be gone by the time a
    // request arrives and must be captured by value.
    router.Add("PUT", "/profiles/{}/star-album", [&](HttpRequest& request) {
        const std::string owner = request.Params[0];
        if (auto refusal = RefuseOwner(tokens, request, owner)) return *refusal;
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        StarAlbum incoming;
        Core::Profile::FromJson(*body, incoming);
        if (!incoming.Valid()) return HttpReply::Error(400, "invalid-star-album", "The star album is not valid.");

        // Reading, combining and writing happen under one lock, so two devices saving at once are
        // both merged instead of the later one replacing the earlier.
        auto lock = database.Lock();
        Store::Transaction transaction(database);
        std::optional<StarAlbum> saved;
        auto read = database.Prepare("SELECT album_json FROM harbor_star_albums WHERE player_id = ?1");
        read.Bind(1, owner);
        if (read.Step()) {
            const json text = json::parse(read.Text(0), nullptr, false);
            saved.emplace();
            Platform::Json::ReadValue(text, *saved);
        }
        StarAlbum combined;
        try {
            // A null pointer stands for no stored album. Combine throws before anything is
            // written, so when the two do not fit together the stored album stays as it was.
            combined = StarAlbum::Combine(saved ? &*saved : nullptr, &incoming);
        } catch (const Platform::ArgumentError&) {
            return HttpReply::Error(400, "star-album-full", "The albums together hold more than an album can.");
        }
        database
            .Prepare("INSERT INTO harbor_star_albums (player_id, album_json) VALUES (?1, ?2) "
                     "ON CONFLICT (player_id) DO UPDATE SET album_json = ?2")
            .Bind(1, owner)
            .Bind(2, Core::Profile::ToJson(combined).dump())
            .Run();
        transaction.Commit();
        // Answers the merged album, not the one sent, so the caller also sees what was stored
        // before.
        return HttpReply::Json(200, Core::Profile::ToJson(combined));
    });
}

// Takes the database lock itself, so call it without holding it. No value means the player is in
// no guild. Points are the player's own for the week unixSeconds falls in, not the guild's total,
// and are summed across guilds like Personal in Summary.
std::optional<GuildSeat> GuildSeatOf(Store::Database& database, const std::string& playerId, int64_t unixSeconds) {
    auto lock = database.Lock();
    const auto membership = MembershipOf(database, playerId);
    if (!membership) return std::nullopt;
    GuildSeat seat;
    seat.Seat = membership->GuildId;
    auto guild = database.Prepare("SELECT banner FROM harbor_guilds WHERE guild_id = ?1");
    guild.Bind(1, membership->GuildId);
    if (guild.Step()) seat.Banner = static_cast<int32_t>(guild.Int(0));
    seat.Points = static_cast<int32_t>(
        Count(database, "SELECT COALESCE(SUM(points), 0) FROM harbor_guild_points WHERE week = ?1 AND player_id = ?2",
              CoopWeek::Stamp(Platform::Time::FromUnixSeconds(unixSeconds)), playerId));
    return seat;
}

// Gives 0 when the player has no wardrobe row. It takes the lock itself and reads the code alone,
// without building the rest of the wardrobe.
int64_t WornCodeOf(Store::Database& database, const std::string& playerId) {
    auto lock = database.Lock();
    auto read = database.Prepare("SELECT code FROM harbor_wardrobes WHERE player_id = ?1");
    read.Bind(1, playerId);
    return read.Step() ? read.Int(0) : 0;
}

// Builds the wardrobe in the same order as the wardrobe route, Earned before the lock and LoadRow
// under it, but applies and saves nothing. No request is judged here, so Status is set by hand.
HarborWardrobe WardrobeOf(Store::Database& database, Profiles::ProfileStore& profiles, Matches::MatchRecords& matches,
                          const std::string& owner, int64_t nowUnix) {
    HarborWardrobe wardrobe = Earned(profiles, matches, owner, nowUnix);
    auto lock = database.Lock();
    LoadRow(database, wardrobe);
    wardrobe.Status = "ok";
    return wardrobe;
}

} // namespace Pelloran::Server::Harbor
