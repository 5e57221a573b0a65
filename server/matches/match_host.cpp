/*
 * Runs the server's matches and keeps their results. The matchmaker's listener calls Open, which
 * builds a room; TickOne advances it, driven by a timer through Arm or, in stepped mode, by Step,
 * until Advance returns a settlement. The settlement is posted to the outbox, the match is ended
 * in the matchmaker, and the room stays for FinishedKept before Forget drops it. MatchRecords
 * writes a settlement in one transaction and answers history, film, league and receipt from the
 * same tables. mutex_ guards rooms_ and each room's Finished; a strand per match keeps its ticks
 * one at a time.
 */
#include "server/matches/match_host.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <exception>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/post.hpp>

#include "core/match/coop_week.h"
#include "core/records/match_enums.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "server/matches/freed_memory.h"

namespace Pelloran::Server::Matches {

// Reading creates no row: a player without one has StartingTrophies. The lock is declared before
// the statement and so is released after it is destroyed, here and in the other readers.
int64_t MatchRecords::TrophiesOf(const std::string& playerId) {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT trophies FROM trophies WHERE player_id = ?1");
    read.Bind(1, playerId);
    return read.Step() ? read.Int(0) : StartingTrophies;
}

// Counts the player's settled matches of all modes, leaving out those that ended by surrender,
// whichever side gave up.
int64_t MatchRecords::PlayedOutCount(const std::string& playerId) {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT COUNT(*) FROM match_players p JOIN matches m ON m.match_id = p.match_id "
                                  "WHERE p.player_id = ?1 AND m.end_reason <> ?2");
    read.Bind(1, playerId).Bind(2, static_cast<int64_t>(Core::Records::MatchEndReason::Surrender));
    return read.Step() ? read.Int(0) : 0;
}

// The match, its film, the players' rows, the trophies and the guild points are written under one
// transaction, so that they take effect together at Commit.
void MatchRecords::Record(const MatchSettlement& settled, int64_t nowUnix) {
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    // A match is settled once: recorded again, it moves no trophies.
    auto known = database_.Prepare("SELECT 1 FROM matches WHERE match_id = ?1");
    known.Bind(1, settled.MatchId);
    if (known.Step()) return;
    database_
        .Prepare("INSERT INTO matches (match_id, mode, seed, descriptor_json, commands_json, "
                 "winner_player_id, end_reason, finished_unix) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, settled.MatchId)
        .Bind(2, settled.Mode)
        .Bind(3, int64_t{settled.Seed})
        .Bind(4, MessageText(settled.Descriptor))
        .Bind(5, MessageText(settled.Commands))
        .Bind(6, settled.WinnerPlayerId)
        .Bind(7, int64_t{settled.EndReason})
        .Bind(8, nowUnix)
        .Run();
    // A match without a film gets no row at all, and History reads the missing row as "CanReplay"
    // false.
    if (!settled.Film.is_null())
        database_
            .Prepare("INSERT INTO match_films (match_id, started_unix, surrendered_player_id, film_json) "
                     "VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, settled.MatchId)
            .Bind(2, settled.StartedUnix)
            .Bind(3, settled.SurrenderedPlayerId)
            .Bind(4, MessageText(settled.Film))
            .Run();
    // The slot ties the parallel lists together: names, kills and waves are looked up at the
    // player's own index.
    for (size_t slot = 0; slot < settled.PlayerIds.size(); ++slot) {
        const std::string& player = settled.PlayerIds[slot];
        auto read = database_.Prepare("SELECT trophies FROM trophies WHERE player_id = ?1");
        read.Bind(1, player);
        // Read under the same lock that later writes the new value, so no other settlement can
        // come between the two.
        const int64_t before = read.Step() ? read.Int(0) : StartingTrophies;
        // Outside versus the players win or lose together.
        const bool won = settled.Mode == "versus" || settled.Mode == "draft"
                             ? player == settled.WinnerPlayerId
                             : settled.Outcome == Core::Records::MatchOutcome::Victory;
        // A loss stops at 0, so the change on record can be smaller than LossTrophies: a player
        // with fewer trophies than that ends at exactly 0. An unranked match records the same
        // number twice, which History shows as a change of 0.
        const int64_t after =
            settled.Ranked ? std::max<int64_t>(0, won ? before + WinTrophies : before - LossTrophies) : before;
        // The numbers after the question marks name the parameters, so ?7 may stand among the
        // first ones and be bound out of turn. A list shorter than the players gives an empty name
        // or 0, and negative counts are stored as 0. The boss kills belong to the match, so each
        // player's row carries the same number.
        database_
            .Prepare("INSERT OR IGNORE INTO match_players (match_id, player_id, display_name, slot, won, "
                     "trophies_before, trophies_after, acknowledged, kills, wave, ranked, boss_kills) "
                     "VALUES (?1, ?2, ?7, ?3, ?4, ?5, ?6, 0, ?8, ?9, ?10, ?11)")
            .Bind(1, settled.MatchId)
            .Bind(2, player)
            .Bind(7, slot < settled.PlayerNames.size() ? settled.PlayerNames[slot] : std::string())
            .Bind(3, static_cast<int64_t>(slot))
            .Bind(4, int64_t{won})
            .Bind(5, before)
            .Bind(6, after)
            .Bind(8, int64_t{slot < settled.Kills.size() ? std::max(0, settled.Kills[slot]) : 0})
            .Bind(9, int64_t{slot < settled.Waves.size() ? std::max(0, settled.Waves[slot]) : 0})
            .Bind(10, int64_t{settled.Ranked})
            .Bind(11, int64_t{std::max(0, settled.WeeklyBossKills)})
            .Run();
        // Written for unranked matches too, so a player has a trophies row from the first settled
        // match on. The total itself is stored, not a difference.
        database_
            .Prepare("INSERT INTO trophies (player_id, trophies) VALUES (?1, ?2) "
                     "ON CONFLICT (player_id) DO UPDATE SET trophies = excluded.trophies")
            .Bind(1, player)
            .Bind(2, after)
            .Run();
    }
    // The week's boss points join the guild each player sits in as the match settles; outside a
    // guild they go nowhere. Here, with the match, so that they are earned exactly once with it.
    const int32_t points =
        settled.CoopWeek.empty() ? 0 : Core::Match::CoopWeek::Points(settled.WeeklyBossKills, settled.JointLinks);
    // A player listed twice is awarded once: insert reports false for the second and the loop goes
    // on.
    std::set<std::string> awarded;
    for (const std::string& player : settled.PlayerIds) {
        if (points < 1 || !awarded.insert(player).second) continue;
        // The row is selected from the members' table, so a player in no guild selects nothing and
        // nothing is inserted. The guild is part of the key: after a change of guild, points
        // already earned stay with the former one and new ones start a row of their own.
        database_
            .Prepare("INSERT INTO harbor_guild_points (week, player_id, guild_id, points) "
                     "SELECT ?1, player_id, guild_id, ?3 FROM harbor_guild_members WHERE player_id = ?2 "
                     "ON CONFLICT (week, player_id, guild_id) DO UPDATE SET points = points + excluded.points")
            .Bind(1, settled.CoopWeek)
            .Bind(2, player)
            .Bind(3, int64_t{points})
            .Run();
    }
    transaction.Commit();
}

bool MatchRecords::BeatWeeklyBossOn(const std::string& playerId, int64_t unixSeconds) {
    constexpr int64_t Day = 86400;
    // Rounds down to the start of the UTC day. Integer division cuts towards zero, so a negative
    // remainder takes one more day off: 90000 gives 86400, and -1 gives -86400 rather than 0.
    const int64_t from = (unixSeconds / Day - (unixSeconds % Day < 0 ? 1 : 0)) * Day;
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT 1 FROM match_players p JOIN matches m ON m.match_id = p.match_id "
                                  "WHERE p.player_id = ?1 AND p.boss_kills > 0 AND m.finished_unix >= ?2 "
                                  "AND m.finished_unix < ?3 LIMIT 1");
    // The day is half open: a match that finished exactly at midnight belongs to the day that
    // begins.
    read.Bind(1, playerId).Bind(2, from).Bind(3, from + Day);
    return read.Step();
}

// Empty for a match not settled yet as well as for one this player was not in; the film and
// acknowledge routes rely on that as their membership test.
std::optional<MatchRecords::Finished> MatchRecords::FinishedOf(const std::string& matchId,
                                                               const std::string& playerId) {
    auto lock = database_.Lock();
    auto read =
        database_.Prepare("SELECT m.winner_player_id, p.trophies_before, p.trophies_after FROM match_players p "
                          "JOIN matches m ON m.match_id = p.match_id WHERE p.match_id = ?1 AND p.player_id = ?2");
    read.Bind(1, matchId).Bind(2, playerId);
    if (!read.Step()) return std::nullopt;
    return Finished{read.Text(0), read.Int(1), read.Int(2)};
}

bool MatchRecords::Acknowledge(const std::string& matchId, const std::string& playerId) {
    auto lock = database_.Lock();
    // Looked up first so that the answer tells whether the player has a row here. A repeated call
    // sets the same flag and answers true again.
    auto read = database_.Prepare("SELECT 1 FROM match_players WHERE match_id = ?1 AND player_id = ?2");
    read.Bind(1, matchId).Bind(2, playerId);
    if (!read.Step()) return false;
    database_.Prepare("UPDATE match_players SET acknowledged = 1 WHERE match_id = ?1 AND player_id = ?2")
        .Bind(1, matchId)
        .Bind(2, playerId)
        .Run();
    return true;
}

namespace {

// 0 or less stands for no time known and gives empty text. The start time is kept with the film,
// so a match without one has none to show.
std::string RoundTripOf(int64_t unix) {
    return unix > 0 ? Platform::Time::FormatRoundTrip(Platform::Time::FromUnixSeconds(unix)) : std::string();
}

// The players of a pinned descriptor: {id, name, team ids} in slot order.
struct Entrant {
    std::string Id;
    std::string Name;
    // Starts as an empty list, so a player without a team shows [] and not null.
    nlohmann::json Team = nlohmann::json::array();
};
std::vector<Entrant> EntrantsOf(const std::string& descriptorJson) {
    std::vector<Entrant> entrants;
    // A descriptor that does not parse gives no entrants instead of an exception, so one damaged
    // row cannot take the whole history page down.
    const auto descriptor = nlohmann::json::parse(descriptorJson, nullptr, false);
    const auto players = descriptor.is_object() ? descriptor.find("Players") : descriptor.end();
    if (!descriptor.is_object() || players == descriptor.end() || !players->is_array()) return entrants;
    for (const auto& player : *players) {
        if (!player.is_object()) continue;
        Entrant entrant;
        entrant.Id = player.value("PlayerId", std::string());
        entrant.Name = player.value("DisplayName", std::string());
        // Entries that are not strings are left out; the others keep their order.
        if (const auto team = player.find("TeamUnitIds"); team != player.end() && team->is_array())
            for (const auto& id : *team)
                if (id.is_string()) entrant.Team.push_back(id);
        entrants.push_back(std::move(entrant));
    }
    return entrants;
}

} // namespace

nlohmann::json MatchRecords::History(const std::string& playerId, int64_t page) {
    page = std::max<int64_t>(0, page);
    auto lock = database_.Lock();
    // Has the same filter as the page query below, so "Total" counts just the matches that can be
    // paged through.
    auto count = database_.Prepare("SELECT COUNT(*) FROM match_players p JOIN matches m ON m.match_id = p.match_id "
                                   "WHERE p.player_id = ?1 AND m.mode IN ('versus', 'draft')");
    count.Bind(1, playerId);
    const int64_t total = count.Step() ? count.Int(0) : 0;
    // The LEFT JOIN keeps matches that have no film. The match id closes the ordering, so matches
    // finished in the same second have a fixed order and none is repeated or missed from one page
    // to the next.
    auto read = database_.Prepare(
        "SELECT m.match_id, m.winner_player_id, m.end_reason, m.finished_unix, m.descriptor_json, p.trophies_before, "
        "p.trophies_after, f.started_unix, f.surrendered_player_id, f.match_id IS NOT NULL FROM match_players p "
        "JOIN matches m ON m.match_id = p.match_id LEFT JOIN match_films f ON f.match_id = m.match_id "
        "WHERE p.player_id = ?1 AND m.mode IN ('versus', 'draft') "
        "ORDER BY m.finished_unix DESC, f.started_unix DESC, m.match_id DESC LIMIT ?2 OFFSET ?3");
    // A page beyond any count reads nothing rather than overflowing the offset.
    const int64_t offset = page > total / HistoryPageSize + 1 ? total + 1 : page * HistoryPageSize;
    // With 45 matches and 20 a page, page 2 starts at 40 and reads the last five. Page 4 is above
    // 45 / 20 + 1 = 3, so the offset becomes 46 and nothing is read.
    read.Bind(1, playerId).Bind(2, HistoryPageSize).Bind(3, offset);
    nlohmann::json matches = nlohmann::json::array();
    while (read.Step()) {
        const std::string winner = read.Text(1);
        const auto entrants = EntrantsOf(read.Text(4));
        // Stands in for a side the descriptor does not name, so both pointers below can be
        // followed without a check.
        const Entrant none;
        const Entrant* me = &none;
        const Entrant* rival = &none;
        // Whoever is not the asking player becomes the rival, whatever the slot, so both players
        // see the match from their own side.
        for (const auto& entrant : entrants) (entrant.Id == playerId ? me : rival) = &entrant;
        matches.push_back({{"CanReplay", read.Int(9) != 0},
                           {"Contest", ""},
                           {"MatchId", read.Text(0)},
                           {"OpponentId", rival->Id},
                           {"OpponentName", rival->Name},
                           {"Result", winner.empty()       ? "Draw"
                                      : winner == playerId ? "Victory"
                                                           : "Defeat"},
                           {"StartedAtUtc", RoundTripOf(read.Int(7))},
                           {"FinishedAtUtc", RoundTripOf(read.Int(3))},
                           {"EndReason", EndReasonText(static_cast<int32_t>(read.Int(2)), read.Text(8), playerId)},
                           {"MyTeamUnitIds", me->Team},
                           {"OpponentTeamUnitIds", rival->Team},
                           // The server settled every match it ran; unranked ones moved nothing.
                           {"HasTrophyChange", true},
                           {"TrophyChange", read.Int(6) - read.Int(5)}});
    }
    return {{"Matches", std::move(matches)}, {"Total", total}, {"Page", page}, {"PageSize", HistoryPageSize}};
}

std::optional<Core::Online::ArenaReel> MatchRecords::Film(const std::string& matchId, const std::string& playerId) {
    auto lock = database_.Lock();
    // The join on the films means that a match without one and a player who was not in it both
    // give nothing; the route tells the two apart beforehand.
    auto read =
        database_.Prepare("SELECT m.mode, m.winner_player_id, m.end_reason, f.film_json FROM match_players p "
                          "JOIN matches m ON m.match_id = p.match_id JOIN match_films f ON f.match_id = m.match_id "
                          "WHERE p.match_id = ?1 AND p.player_id = ?2");
    read.Bind(1, matchId).Bind(2, playerId);
    if (!read.Step()) return std::nullopt;
    const auto stored = nlohmann::json::parse(read.Text(3), nullptr, false);
    // Text that does not parse reaches ReelFor as a discarded value; the route then checks
    // Readable before sending the reel.
    return ArenaTape::ReelFor(stored, playerId, matchId, read.Text(0), read.Text(1), static_cast<int32_t>(read.Int(2)));
}

namespace {

// The first second of the UTC month holding t, and of the month after it.
std::pair<int64_t, int64_t> SeasonOf(int64_t t, std::string& name) {
    const std::time_t now = static_cast<std::time_t>(t);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32]; // room for any int year, so nothing is cut
    std::snprintf(text, sizeof text, "%04d-%02d", utc.tm_year + 1900, utc.tm_mon + 1);
    name = text;
    std::tm first{};
    first.tm_year = utc.tm_year;
    first.tm_mon = utc.tm_mon;
    first.tm_mday = 1;
    std::tm next = first;
    // In December the month goes from 11 to 12, which timegm carries over into January of the next
    // year. The second value is thus the first second outside the season.
    next.tm_mon += 1;
    return {static_cast<int64_t>(timegm(&first)), static_cast<int64_t>(timegm(&next))};
}

// One player's tally over a season, filled by League from the matches in the order they finished.
struct CupEntry {
    // Overwritten with each match, so it ends as the name worn in the latest one.
    std::string Name;
    // Wins that count for the cup, after the limit per opponent and day.
    int64_t Wins = 0;
    // The run of wins still open at the latest match. Wins beyond the limit lengthen it; a loss
    // sets it to 0.
    int64_t Streak = 0;
    int64_t Best = 0;
    // The most counted wins on a single day.
    int64_t PeakWins = 0;
    // Counted wins under the number of the UTC+8 day.
    std::map<int64_t, int64_t> WinsByDay;
};

// The steps lie at 3, 8 and 15 wins: 7 wins still give 1, and 8 give 2.
int64_t SealOf(int64_t wins) { return wins >= 15 ? 3 : wins >= 8 ? 2 : wins >= 3 ? 1 : 0; }

} // namespace

// Works the table out afresh from the season's ranked versus matches at each call. The lock is
// held while the rows are read and tallied, and is let go before the ranking and the JSON are
// made.
nlohmann::json MatchRecords::League(const std::string& playerId, int64_t nowUnix) {
    std::string season;
    const auto [from, to] = SeasonOf(nowUnix, season);
    std::map<std::string, CupEntry> entries;
    std::map<std::string, int64_t> trophies;
    {
        auto lock = database_.Lock();
        // Both players of each ranked match, in the order the matches finished.
        auto read = database_.Prepare(
            "SELECT p.match_id, p.player_id, p.won, p.display_name, m.finished_unix FROM match_players p "
            "JOIN matches m ON m.match_id = p.match_id WHERE m.mode = 'versus' AND m.winner_player_id != '' "
            "AND m.finished_unix >= ?1 AND m.finished_unix < ?2 ORDER BY m.finished_unix, p.match_id, p.slot");
        read.Bind(1, from).Bind(2, to);
        // Wins so far under winner, opponent and day, which is what the daily limit is checked
        // against.
        std::map<std::tuple<std::string, std::string, int64_t>, int64_t> counted;
        std::vector<std::tuple<std::string, std::string, bool, std::string, int64_t>> rows;
        while (read.Step()) rows.emplace_back(read.Text(0), read.Text(1), read.Int(2) != 0, read.Text(3), read.Int(4));
        // The ordering puts the two rows of a match side by side. A pair is handled as one and the
        // extra step at the end passes its second row; a row without a partner is passed over
        // alone. For match ids 1, 1, 2, 3, 3 the pairs start at index 0 and 3.
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            if (std::get<0>(rows[i]) != std::get<0>(rows[i + 1])) continue;
            // Goes through the match twice, once from each side, so that the loser's streak is
            // ended along with the winner's being raised.
            for (const auto& [me, them] : {std::pair{rows[i], rows[i + 1]}, std::pair{rows[i + 1], rows[i]}}) {
                // A player who has just lost gets an entry too; it has no wins and so stays out of
                // the ranking, but still serves as "Me".
                CupEntry& entry = entries[std::get<1>(me)];
                entry.Name = std::get<3>(me);
                if (!std::get<2>(me)) {
                    entry.Streak = 0;
                    continue;
                }
                // Raised before the limit is checked, so a win that no longer counts still carries
                // the streak on.
                entry.Best = std::max(entry.Best, ++entry.Streak);
                // Days of UTC+8, as the cup's players keep them.
                const int64_t day = (std::get<4>(me) + 8 * 3600) / 86400;
                // The day turns at 16:00 UTC: a match finished at 17:00 UTC counts towards the
                // next day. The counter goes up before it is compared, so exactly
                // CountedWinsPerOpponentDay wins pass.
                if (++counted[{std::get<1>(me), std::get<1>(them), day}] > CountedWinsPerOpponentDay) continue;
                ++entry.Wins;
                entry.PeakWins = std::max(entry.PeakWins, ++entry.WinsByDay[day]);
            }
            ++i;
        }
        auto standing = database_.Prepare("SELECT player_id, trophies FROM trophies");
        while (standing.Step()) trophies[standing.Text(0)] = standing.Int(1);
    }
    std::vector<std::pair<std::string, const CupEntry*>> ranked;
    // The pointers lead into entries, which must not lose an element from here on. Players without
    // a counted win are left out.
    for (const auto& [id, entry] : entries)
        if (entry.Wins > 0) ranked.emplace_back(id, &entry);
    // The map hands the players over in the order of their ids, and a stable sort keeps that order
    // among equal wins, so the table does not shuffle between calls.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second->Wins > b.second->Wins; });
    const auto trophiesOf = [&trophies](const std::string& id) {
        const auto it = trophies.find(id);
        return it == trophies.end() ? StartingTrophies : it->second;
    };
    // Makes one line of the table, for the top list and for "Me" alike, so the two have the same
    // fields.
    const auto place = [&](const std::string& id, const CupEntry& entry, int64_t at) {
        return nlohmann::json{{"Name", entry.Name},
                              {"Place", at},
                              {"Points", entry.Wins * PointsPerWin},
                              {"Wins", entry.Wins},
                              {"Trophies", trophiesOf(id)},
                              {"Streak", entry.Streak},
                              {"Best", entry.Best},
                              {"PeakWins", entry.PeakWins},
                              {"Seal", SealOf(entry.Wins)},
                              {"IsMe", id == playerId}};
    };
    nlohmann::json top = nlohmann::json::array();
    // Stays 0 for a player without a counted win, who has no place.
    int64_t myPlace = 0;
    for (size_t i = 0, at = 1; i < ranked.size(); ++i) {
        // Equal wins share a place and the next one skips ahead: wins of 5, 5 and 3 give the
        // places 1, 1 and 3.
        if (i > 0 && ranked[i].second->Wins != ranked[i - 1].second->Wins) at = i + 1;
        if (ranked[i].first == playerId) myPlace = static_cast<int64_t>(at);
        // The loop runs on after the list is full, because the asking player's place may lie
        // further down.
        if (top.size() < LeagueTop) top.push_back(place(ranked[i].first, *ranked[i].second, static_cast<int64_t>(at)));
    }
    const auto mine = entries.find(playerId);
    const CupEntry none;
    // A player with no match this season gets an empty tally, so "Me" is present either way.
    const CupEntry& me = mine == entries.end() ? none : mine->second;
    return {{"Success", true},        {"Season", season},          {"Owner", playerId},
            {"Count", ranked.size()}, {"Earned", SealOf(me.Wins)}, {"Me", place(playerId, me, myPlace)},
            {"Top", std::move(top)}};
}

// Both queries run under one lock, so the totals and the trophies belong to the same moment.
std::map<std::string, MatchRecords::Standing> MatchRecords::Standings() {
    std::map<std::string, Standing> standings;
    auto lock = database_.Lock();
    auto read = database_.Prepare(
        "SELECT p.player_id, COUNT(*), SUM(p.won), SUM(CASE WHEN m.mode = 'versus' AND p.won = 1 THEN 1 ELSE 0 END), "
        "MAX(p.trophies_after) FROM match_players p JOIN matches m ON m.match_id = p.match_id GROUP BY p.player_id");
    while (read.Step()) {
        Standing& s = standings[read.Text(0)];
        s.Matches = read.Int(1);
        s.Wins = read.Int(2);
        s.VersusWins = read.Int(3);
        // A player began at StartingTrophies, so the highest is never below it, even when each
        // match so far was a loss.
        s.HighestTrophies = std::max(StartingTrophies, read.Int(4));
    }
    auto trophies = database_.Prepare("SELECT player_id, trophies FROM trophies");
    // Runs second because it raises the highest where the current number is above it; a player
    // with trophies but no match gets a standing here.
    while (trophies.Step()) {
        Standing& s = standings[trophies.Text(0)];
        s.Trophies = trophies.Int(1);
        s.HighestTrophies = std::max(s.HighestTrophies, s.Trophies);
    }
    return standings;
}

std::optional<MatchRecords::Receipt> MatchRecords::ReceiptOf(const std::string& matchId, const std::string& playerId) {
    auto lock = database_.Lock();
    auto read = database_.Prepare(
        "SELECT m.mode, m.winner_player_id, p.won, p.trophies_before, p.trophies_after, m.finished_unix "
        "FROM match_players p JOIN matches m ON m.match_id = p.match_id WHERE p.match_id = ?1 AND p.player_id = ?2");
    read.Bind(1, matchId).Bind(2, playerId);
    if (!read.Step()) return std::nullopt;
    // The 0 is the streak, which is counted below for a won versus match and otherwise stays.
    Receipt receipt{read.Text(0), read.Text(1), read.Int(2) != 0, read.Int(3), read.Int(4), 0, read.Int(5)};
    if (receipt.Mode == "versus" && receipt.Won) {
        // The player's versus results up to this one, newest first: the wins before the first loss.
        auto history = database_.Prepare(
            "SELECT p.won FROM match_players p JOIN matches m ON m.match_id = p.match_id WHERE p.player_id = ?1 "
            "AND m.mode = 'versus' AND m.winner_player_id != '' AND (m.finished_unix < ?2 OR (m.finished_unix = ?2 "
            "AND m.match_id <= ?3)) ORDER BY m.finished_unix DESC, m.match_id DESC");
        // This match is part of the list, so a win counts at least 1; won, won, lost from the
        // newest back gives 2. The id decides between matches of the same second, so a later one
        // does not count towards this receipt. Matches without a winner are left out and do not
        // break the run.
        history.Bind(1, playerId).Bind(2, receipt.FinishedUnix).Bind(3, matchId);
        while (history.Step() && history.Int(0) != 0) ++receipt.Streak;
    }
    return receipt;
}

namespace {

size_t WorkersFor(size_t asked) {
    if (asked > 0) return asked;
    // hardware_concurrency may answer 0 when it does not know; that gives 2 workers, and 16 cores
    // give 4.
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 4);
}

} // namespace

MatchHost::MatchHost(Matchmaker& matchmaker, MatchRecords& records, std::shared_ptr<const MatchContent> content,
                     std::function<int64_t()> nowUnix, Options options)
    : matchmaker_(matchmaker), records_(records), content_(std::move(content)), nowUnix_(std::move(nowUnix)),
      stepped_(options.Stepped), ticked_(std::move(options.Ticked)), steppedNow_(Clock::now()),
      pool_(WorkersFor(options.Workers)), outbox_(records, options.SettlingFolder, [this] { return Now(); }) {
    // Set last, when the members Open uses have been built, since a match may be announced from
    // then on.
    matchmaker_.SetMatchListener([this](const Matchmaker::Match& match) { Open(match); });
}

// In stepped mode time stands still between steps, and during a step it still shows the time the
// step began.
MatchHost::Clock::time_point MatchHost::Now() const {
    if (!stepped_) return Clock::now();
    std::lock_guard lock(stepMutex_);
    return steppedNow_;
}

// Plays the running matches on by the given number of ticks and returns when all of them are done.
// Gives nothing on a host that runs on timers or is stopping.
std::optional<std::vector<MatchHost::Stepped>> MatchHost::Step(int ticks) {
    if (!stepped_ || stopping_) return std::nullopt;
    // Two steps asked at once go one after the other, never one match twice at a time.
    std::lock_guard turn(turn_);
    // Asked again because Stop may have begun while this call waited for its turn.
    if (stopping_) return std::nullopt;
    const auto base = Now();
    const auto end = base + Cadence * ticks;
    std::vector<std::shared_ptr<Running>> live;
    std::vector<std::string> gone;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, running] : rooms_) {
            // Measured against the end of this step, as that is the time the clock will show.
            // Rooms that ended less than FinishedKept before it stay, for channels that catch up.
            if (running->Finished && end - *running->Finished > FinishedKept)
                gone.push_back(id);
            else if (!running->Finished)
                live.push_back(running);
        }
    }
    // Done outside the block above because Forget takes mutex_ itself.
    for (const auto& id : gone) Forget(id);
    struct Latch {
        std::mutex Mutex;
        std::condition_variable Done;
        size_t Left = 0;
    };
    // Shared with the tasks, so the last one can still let go of the mutex after the waiting
    // thread has woken and moved on.
    const auto latch = std::make_shared<Latch>();
    latch->Left = live.size();
    for (const auto& running : live)
        boost::asio::post(running->Strand, [this, running, base, ticks, latch] {
            for (int i = 1; i <= ticks && !stopping_; ++i)
                if (!TickOne(*running, base + Cadence * i)) break;
            // Reached on each way out of the loop, including a match that ended early and a host
            // that is stopping; without that the wait below would not end.
            std::lock_guard lock(latch->Mutex);
            if (--latch->Left == 0) latch->Done.notify_all();
        });
    {
        std::unique_lock lock(latch->Mutex);
        latch->Done.wait(lock, [&latch] { return latch->Left == 0; });
    }
    {
        // The clock moves once all matches have got there, so none sees the step's end as the
        // present while another is still behind.
        std::lock_guard lock(stepMutex_);
        steppedNow_ = end;
    }
    // Comes after the clock has moved, because the outbox takes its time from Now.
    outbox_.Wake();
    std::vector<Stepped> kept;
    std::lock_guard lock(mutex_);
    for (const auto& [id, running] : rooms_) kept.push_back({id, running->Room->Tick(), running->Finished.has_value()});
    return kept;
}

size_t MatchHost::UnrecordedResults() const { return outbox_.Pending(); }

// Does nothing more when Stop was already called, as its first line lets a single call through.
MatchHost::~MatchHost() { Stop(); }

void MatchHost::Stop() {
    if (stopping_.exchange(true)) return;
    // No new rooms from here on; those already open are wound down below.
    matchmaker_.SetMatchListener({});
    // A step under way finishes first.
    std::lock_guard turn(turn_);
    {
        std::lock_guard lock(mutex_);
        // The timer is also used by the handlers on the strand, and an Asio timer must not be
        // touched from two threads at once, so the cancel goes through the strand as well.
        for (const auto& [id, running] : rooms_)
            boost::asio::post(running->Strand, [running] { running->Timer.cancel(); });
    }
    // Waits until the pool has no work left. The cancelled timers come back with an error and are
    // not set again, so this must follow the cancelling; otherwise the join would sit out their
    // waits.
    pool_.join();
    // Stopped after the pool, since the last tick of a match may still post a result.
    outbox_.Stop();
    // The timers go while the pool they were made on is still there.
    std::lock_guard lock(mutex_);
    rooms_.clear();
}

// False also when the host has no such room; the trial route then ends the match in the matchmaker
// itself.
bool MatchHost::GiveUp(const std::string& matchId, const std::string& playerId) {
    const auto room = Room(matchId);
    return room && room->GiveUp(playerId);
}

bool MatchHost::Leave(const std::string& matchId, const std::string& playerId) {
    const auto room = Room(matchId);
    return room && room->Leave(playerId);
}

// One known unit is enough for the team to seat.
bool MatchHost::TeamSeats(const nlohmann::json& player) const {
    const auto ids = player.find("TeamUnitIds");
    if (ids == player.end() || !ids->is_array()) return false;
    size_t looked = 0;
    for (const auto& id : *ids) {
        // Looks at the first five entries, and one that is not a string uses up a place too: with
        // six ids of which just the sixth is known, the answer is false.
        if (looked++ == 5) break;
        if (id.is_string() && content_->UnitsById.count(id.get<std::string>())) return true;
    }
    return false;
}

void MatchHost::Open(const Matchmaker::Match& match) {
    // Modes the server does not run get no room, and their channel is answered with the start
    // alone.
    if (!MatchRoom::RunsOnServer(match.Mode)) return;
    std::shared_ptr<Running> running;
    // The room is built before mutex_ is taken, so opening a match does not hold up the others.
    try {
        const int64_t opened = nowUnix_();
        running = std::make_shared<Running>(pool_);
        // The week the match opens in decides its boss, even when it ends in the next one.
        running->Room = std::make_shared<MatchRoom>(
            match, content_, Core::Match::CoopWeek::Stamp(Platform::Time::FromUnixSeconds(opened)));
        // Two clocks are kept: this one measures how far the match has run, the Unix time goes
        // into the record as its start.
        running->Opened = Now();
        running->OpenedUnix = opened;
    } catch (const std::exception& error) {
        // The tickets were checked to seat; a match that still cannot be built is left to expire.
        Platform::Log::Error(std::string("A server match could not be built: ") + error.what());
        return;
    }
    std::lock_guard lock(mutex_);
    // Checked under the lock. Stop raises the flag before it takes the same lock, so a room is
    // either refused here or already listed when Stop goes through them, with its first Arm queued
    // ahead of the cancel.
    if (stopping_) return;
    rooms_[match.MatchId] = running;
    if (!stepped_) boost::asio::post(running->Strand, [this, running] { Arm(running, running->Opened + Cadence); });
}

// Sets the timer for one tick; its handler sets the next, so at most one tick of a match is
// waiting. The handler holds the Running, so it outlives a removal from rooms_.
void MatchHost::Arm(const std::shared_ptr<Running>& running, Clock::time_point at) {
    running->Timer.expires_at(at);
    running->Timer.async_wait(
        boost::asio::bind_executor(running->Strand, [this, running, at](const boost::system::error_code& error) {
            // A cancelled wait comes with an error. The flag covers a timer that had already run
            // out when the cancel arrived.
            if (error || stopping_) return;
            const auto now = Clock::now();
            // Say the cadence is 50 ms and a tick is due at 100: run at 110, the next is still due
            // at 150; run at 170, the next is due at once, and the ones after count from there.
            if (TickOne(*running, now)) {
                // A late tick is not made up twice over: the cadence restarts from now.
                Arm(running, std::max(at + Cadence, now));
                return;
            }
            // Ended: kept a while for a channel that catches up, then let go.
            running->Timer.expires_after(FinishedKept);
            running->Timer.async_wait(
                boost::asio::bind_executor(running->Strand, [this, running](const boost::system::error_code& waited) {
                    if (!waited && !stopping_) Forget(running->Room->MatchId());
                }));
        }));
}

// Advances one match by a tick and answers whether it goes on. Must run on the match's strand, as
// nothing else keeps two ticks of a room apart.
bool MatchHost::TickOne(Running& running, Clock::time_point now) {
    {
        std::lock_guard lock(mutex_);
        if (running.Finished) return false;
    }
    MatchRoom& room = *running.Room;
    std::optional<MatchSettlement> settled;
    try {
        // The room is given the seconds since it opened, not a count of ticks, so a late call
        // still tells it the right time.
        settled = room.Advance(std::chrono::duration<double>(now - running.Opened).count());
    } catch (const std::exception& error) {
        // A session that refuses its own tick cannot go on; the match is dropped unsettled.
        Platform::Log::Error(std::string("A server match failed its tick: ") + error.what());
        matchmaker_.EndMatch(room.MatchId());
        std::lock_guard lock(mutex_);
        running.Finished = now;
        return false;
    }
    // Called without mutex_ held, so the callback may ask the host about its rooms.
    if (ticked_) ticked_(room.MatchId(), room.Tick());
    if (!settled) return true;
    settled->StartedUnix = running.OpenedUnix;
    // Posted before the match is ended, so the result is already in hand when the matchmaker lets
    // the match go.
    outbox_.Post(*settled, nowUnix_());
    matchmaker_.EndMatch(settled->MatchId);
    if (settled->Reunites) matchmaker_.OpenReunion(settled->MatchId, nowUnix_());
    std::lock_guard lock(mutex_);
    // Marked last: until here the room still counts as running, and FinishedKept is measured from
    // now.
    running.Finished = now;
    return false;
}

// Takes the room out of the list; a channel that still holds it keeps it alive until it closes.
// The memory is handed back after the lock is released, so that other matches do not wait for it.
void MatchHost::Forget(const std::string& matchId) {
    {
        std::lock_guard lock(mutex_);
        rooms_.erase(matchId);
    }
    ReturnFreedMemory();
}

std::optional<Core::Online::SkyBroadcast> MatchHost::BroadcastOf(const std::string& playerId) const {
    std::vector<std::shared_ptr<MatchRoom>> rooms;
    {
        // The rooms are copied so that their broadcasts are made without mutex_, and the shared
        // pointers keep them alive if they are forgotten meanwhile.
        std::lock_guard lock(mutex_);
        for (const auto& [id, running] : rooms_) rooms.push_back(running->Room);
    }
    // A player has one running match; a newer one stands before the tail of the last.
    std::optional<Core::Online::SkyBroadcast> shown;
    const auto now = ArenaTape::Clock::now();
    for (const auto& room : rooms) {
        auto view = room->Broadcast(playerId, now);
        // The first view found is taken, and a later one replaces it when its room is still
        // running. So a running match wins over a finished one, whichever of them comes first in
        // the map.
        if (view && (!shown || !room->Finished())) shown = std::move(view);
    }
    return shown;
}

// Null for a match the host never ran and for one already forgotten. The caller shares ownership
// and may go on using the room after it has left the list.
std::shared_ptr<MatchRoom> MatchHost::Room(const std::string& matchId) const {
    std::lock_guard lock(mutex_);
    const auto it = rooms_.find(matchId);
    return it == rooms_.end() ? nullptr : it->second->Room;
}

} // namespace Pelloran::Server::Matches
