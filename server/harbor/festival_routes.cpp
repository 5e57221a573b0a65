/*
 * Serves the festival route: it loads a player's stored book, recounts it from the match records,
 * applies the requested action and answers with a snapshot. The handler reads, changes and writes
 * the book under one database lock and transaction, and a single clock reading decides the day,
 * the season and the time in the reply. The tallies use half-open time ranges built on
 * FestivalDayStart, and the player's own whale damage is weighted like the shared total. The book
 * is written back only if its JSON differs from the stored one.
 */
#include "server/harbor/festival_routes.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/festival/festival_rules.h"
#include "core/records/match_enums.h"
#include "platform/base/json_fields.h"
#include "server/profiles/profile_validation.h"

namespace Pelloran::Server::Harbor {

namespace {

using Core::Festival::FestivalBook;
using Core::Festival::FestivalRequest;
using Core::Festival::FestivalRules;
using Core::Festival::FestivalSnapshot;
using Core::Festival::FestivalWindow;
using Http::HttpReply;
using Http::HttpRequest;
using Platform::Json::json;

constexpr int64_t DaySeconds = 86400;

// Fits a 64-bit count or sum into the 32-bit fields: a value below 0 becomes 0, and one above
// 2147483647 becomes 2147483647.
int32_t Narrow(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

int64_t Surrender() { return static_cast<int64_t>(Core::Records::MatchEndReason::Surrender); }

// Parsing is told not to throw, so text that is not a JSON object gives no book, just as a missing
// row does, and the route then starts from a default one.
std::optional<FestivalBook> StoredBook(Store::Database& database, const std::string& playerId) {
    auto read = database.Prepare("SELECT book_json FROM harbor_festival_books WHERE player_id = ?1");
    read.Bind(1, playerId);
    if (!read.Step()) return std::nullopt;
    const json text = json::parse(read.Text(0), nullptr, false);
    if (!text.is_object()) return std::nullopt;
    FestivalBook book;
    Core::Festival::FromJson(text, book);
    return book;
}

// Keeps one row per player: a conflict on player_id turns the insert into an update.
void SaveBook(Store::Database& database, const std::string& playerId, const FestivalBook& book) {
    database
        .Prepare("INSERT INTO harbor_festival_books (player_id, book_json) VALUES (?1, ?2) "
                 "ON CONFLICT (player_id) DO UPDATE SET book_json = ?2")
        .Bind(1, playerId)
        .Bind(2, Core::Festival::ToJson(book).dump())
        .Run();
}

} // namespace

FestivalTally FestivalTallyOf(Store::Database& database, const std::string& playerId, const FestivalBook& book) {
    FestivalTally tally;
    // Sails run over the player's whole record, so this query has no time range, unlike the one
    // below.
    auto sails = database.Prepare("SELECT COUNT(*) FROM match_players p JOIN matches m ON m.match_id = p.match_id "
                                  "WHERE p.player_id = ?1 AND m.end_reason <> ?2");
    sails.Bind(1, playerId).Bind(2, Surrender());
    if (sails.Step()) tally.Sails = Narrow(sails.Int(0));

    const int64_t weekStart = FestivalDayStart(book.Week * 7);
    const int64_t weekEnd = weekStart + 7 * DaySeconds;
    const int64_t today = FestivalDayStart(book.Day);
    const int64_t weekend = FestivalDayStart(book.Week * 7 + 5);
    const bool home = book.Returning();
    const int64_t homeStart = FestivalDayStart(book.HomeSince);
    const int64_t homeEnd = homeStart + 7 * DaySeconds;
    // One query covers both spans and the loop sorts the rows out. With week 10 (days 70 to 76)
    // and a returning week from day 68, it reads days 68 to 76: a match on day 69 counts for the
    // returning week, one on day 71 for both, and one on day 75 for the festival week alone.
    const int64_t from = home ? std::min(weekStart, homeStart) : weekStart;
    const int64_t to = home ? std::max(weekEnd, homeEnd) : weekEnd;

    // A row recorded before the ranked flag was kept counts as ranked when it moved trophies.
    auto read = database.Prepare(
        "SELECT m.mode, COALESCE(p.ranked, p.trophies_before <> p.trophies_after), p.won, m.finished_unix, p.kills, "
        "p.wave FROM match_players p "
        "JOIN matches m ON m.match_id = p.match_id WHERE p.player_id = ?1 AND m.end_reason <> ?2 "
        "AND m.finished_unix >= ?3 AND m.finished_unix < ?4");
    read.Bind(1, playerId).Bind(2, Surrender()).Bind(3, from).Bind(4, to);
    int64_t matches = 0, wins = 0, coop = 0, ranked = 0, todayMatches = 0, todayWins = 0, todayCoop = 0,
            todayRanked = 0, homeMatches = 0, homeWins = 0, whale = 0, kills = 0, todayKills = 0, longest = 0;
    while (read.Step()) {
        const std::string mode = read.Text(0);
        const bool isCoop = mode == "coop";
        const bool isRanked = mode == "versus" && read.Int(1) != 0;
        // A friendly versus win still counts as a match, but not as a win in the counters below.
        const bool won = read.Int(2) != 0 && (isCoop || isRanked || mode == "trial");
        const int64_t at = read.Int(3);
        // A negative kill count in a row adds nothing instead of lowering the sum.
        const int64_t slain = std::max<int64_t>(0, read.Int(4));
        // Tested ahead of the week's range, because the continue below would drop returning
        // matches that lie outside the festival week.
        if (home && at >= homeStart && at < homeEnd) {
            ++homeMatches;
            homeWins += won;
        }
        if (at < weekStart || at >= weekEnd) continue;
        ++matches;
        wins += won;
        coop += isCoop;
        ranked += isRanked;
        kills += slain;
        longest = std::max(longest, read.Int(5));
        // A lost weekend co-op match is worth 20 and a won one 40. The weekend needs no end of its
        // own here, since it ends with the week and rows from weekEnd on are already skipped.
        if (isCoop && at >= weekend) whale += WhaleHit * (won ? 2 : 1);
        if (at < today || at >= today + DaySeconds) continue;
        ++todayMatches;
        todayWins += won;
        todayCoop += isCoop;
        todayRanked += isRanked;
        todayKills += slain;
    }
    tally.Matches = Narrow(matches);
    tally.Wins = Narrow(wins);
    tally.Coop = Narrow(coop);
    tally.Ranked = Narrow(ranked);
    tally.Kills = Narrow(kills);
    tally.Longest = Narrow(longest);
    tally.TodayMatches = Narrow(todayMatches);
    tally.TodayWins = Narrow(todayWins);
    tally.TodayCoop = Narrow(todayCoop);
    tally.TodayRanked = Narrow(todayRanked);
    tally.TodayKills = Narrow(todayKills);
    tally.HomeMatches = Narrow(homeMatches);
    tally.HomeWins = Narrow(homeWins);
    tally.WhaleDamage = Narrow(whale);
    return tally;
}

// Each player's row in a co-op match counts once for playing and once more for winning: 3 rows
// with 1 win give 20 * (3 + 1) = 80. The range is the week's last two days, days 5 and 6 counted
// from Monday as 0.
int32_t FestivalSharedDamage(Store::Database& database, int32_t week) {
    const int64_t weekend = FestivalDayStart(week * 7 + 5);
    auto read =
        database.Prepare("SELECT COUNT(*), COALESCE(SUM(p.won), 0) FROM match_players p "
                         "JOIN matches m ON m.match_id = p.match_id WHERE m.mode = 'coop' AND m.end_reason <> ?1 "
                         "AND m.finished_unix >= ?2 AND m.finished_unix < ?3");
    read.Bind(1, Surrender()).Bind(2, weekend).Bind(3, weekend + 2 * DaySeconds);
    if (!read.Step()) return 0;
    return Narrow(WhaleHit * (read.Int(0) + read.Int(1)));
}

void AddFestivalRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                       std::function<int64_t()> clock, FestivalWindow window) {
    // The handler keeps references to database and tokens, so both must outlive the router; clock
    // and window are copied into it.
    router.Add("POST", "/profiles/{}/harbor", [&database, &tokens, clock, window](HttpRequest& request) {
        const std::string owner = request.Params[0];
        if (!Profiles::IsValidKey(owner))
            return HttpReply::Error(400, "invalid-player-id", "The player id is not valid.");
        if (auto refusal = tokens.RefuseUnlessOwner(request, owner)) return refusal->Reply();
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        FestivalRequest action;
        Core::Festival::FromJson(*body, action);

        FestivalSnapshot snapshot;
        snapshot.PlayerId = owner;
        snapshot.ServerUtc = clock();
        snapshot.Window = window;
        int32_t day = 0;
        try {
            day = FestivalRules::Date(snapshot.ServerUtc);
        } catch (const std::overflow_error&) {
            return HttpReply::Error(500, "festival-clock", "The server's clock is past the festival calendar.");
        }

        // Held until the reply is built, so two calls for one player cannot both start from the
        // same stored book and pay the same claim. The tally functions below rely on it, as they
        // take no lock.
        auto lock = database.Lock();
        Store::Transaction transaction(database);
        const auto stored = StoredBook(database, owner);
        FestivalBook book = stored.value_or(FestivalBook{});
        RollFestivalBook(book, day, window);
        CountFestivalBook(book, FestivalTallyOf(database, owner, book));
        // Without a stored book the comparison is with JSON null, which a book's object does not
        // equal, so a player's first call saves one.
        const json before = stored ? Core::Festival::ToJson(*stored) : json();
        // A new day or a newly counted match raises Revision before the action is judged. With a
        // stored revision of 12, a request naming 12 then meets 13 and answers "refresh", while
        // the snapshot carries the current book.
        if (Core::Festival::ToJson(book) != before) ++book.Revision;
        snapshot.SharedDamage = FestivalSharedDamage(database, book.Week);
        snapshot.Status = ApplyFestivalAction(book, action, window, snapshot.ServerUtc, snapshot.SharedDamage);
        // Compares again after the action. A refused action can still leave a rolled or recounted
        // book worth saving, while a call that changed nothing writes nothing.
        if (Core::Festival::ToJson(book) != before) {
            SaveBook(database, owner, book);
            transaction.Commit();
        }
        snapshot.Book = std::move(book);
        return HttpReply::Json(200, Core::Festival::ToJson(snapshot));
    });
}

} // namespace Pelloran::Server::Harbor
