#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include "server/matches/match_room.h"
#include "server/matches/matchmaker.h"
#include "server/matches/settlement_outbox.h"
#include "server/store/database.h"

namespace Pelloran::Server::Matches {

// The finished matches and the trophies the server keeps: history, replays (the seed, the pinned
// descriptor and every command taken) and the ranked standing.
class MatchRecords final {
public:
    static constexpr int64_t StartingTrophies = 1000;
    static constexpr int64_t WinTrophies = 30;
    static constexpr int64_t LossTrophies = 20;

    explicit MatchRecords(Store::Database& database) : database_(database) {}

    int64_t TrophiesOf(const std::string& playerId);
    // Records the match and, in the same transaction, moves a ranked one's trophies and gives a
    // co-op one's weekly boss points (CoopWeek::Points of the team's kills and links) to each of its
    // players in a guild, in the week the match featured. A match already recorded changes nothing.
    void Record(const MatchSettlement& settled, int64_t nowUnix);
    // Whether a co-op match of the player that killed the week's boss settled on the UTC day holding
    // the moment.
    bool BeatWeeklyBossOn(const std::string& playerId, int64_t unixSeconds);

    struct Finished {
        std::string WinnerPlayerId;
        int64_t TrophiesBefore = 0;
        int64_t TrophiesAfter = 0;
    };
    // The player's result of a finished match; none when the player has no such match.
    std::optional<Finished> FinishedOf(const std::string& matchId, const std::string& playerId);
    // Marks the result collected; false when the player has no such finished match.
    bool Acknowledge(const std::string& matchId, const std::string& playerId);

    // One page of the player's finished versus and draft matches, newest first: the route's
    // MatchHistoryPageData. A page past the end is empty.
    nlohmann::json History(const std::string& playerId, int64_t page);
    static constexpr int64_t HistoryPageSize = 20;
    // The film of a match the player played, from their side; none when they have no such match or
    // it kept no film.
    std::optional<Core::Online::ArenaReel> Film(const std::string& matchId, const std::string& playerId);

    // The monthly cup of the season (UTC month) holding nowUnix: counted ranked wins (the first 3
    // a day over the same opponent, days of UTC+8), 3 points each, and the player's place among
    // those with points (equal points share a place). The README gives the fields.
    nlohmann::json League(const std::string& playerId, int64_t nowUnix);
    static constexpr int64_t PointsPerWin = 3;
    // The player's finished matches that were played out: a match ended by a surrender counts for no one.
    int64_t PlayedOutCount(const std::string& playerId);
    static constexpr int64_t CountedWinsPerOpponentDay = 3;
    static constexpr size_t LeagueTop = 100;

    // Every player's standing: trophies, versus wins, recorded matches and wins, the highest trophy
    // count held, and how many match results the player has (grows with each).
    struct Standing {
        int64_t Trophies = StartingTrophies;
        int64_t VersusWins = 0;
        int64_t Matches = 0;
        int64_t Wins = 0;
        int64_t HighestTrophies = StartingTrophies;
    };
    std::map<std::string, Standing> Standings();
    // The player's settlement of a match the server recorded; none when the player has no such match.
    struct Receipt {
        std::string Mode;
        std::string WinnerPlayerId;
        bool Won = false;
        int64_t TrophiesBefore = 0;
        int64_t TrophiesAfter = 0;
        // Ranked versus wins in a row up to this match; 0 after a loss.
        int64_t Streak = 0;
        int64_t FinishedUnix = 0;
    };
    std::optional<Receipt> ReceiptOf(const std::string& matchId, const std::string& playerId);

private:
    Store::Database& database_;
};

// Runs every server match: a room per match of any mode word, made when the queue pairs it, each
// ticked at the lane cadence on a strand of its own over a small pool of workers, so that a slow
// match never holds up another. A finished match stops ticking at once, leaves the players' running
// matches, has its result handed to the settlement outbox (which never holds up a tick) and is kept
// a while for a channel that catches up on its last frames.
class MatchHost final {
public:
    static constexpr std::chrono::milliseconds Cadence{100};
    static constexpr std::chrono::seconds FinishedKept{300};

    struct Options {
        // The ticking starts at once, or, stepped, only when Step asks (tests: a match then moves
        // by the test's steps, never by how fast the machine runs).
        bool Stepped = false;
        // Where results wait until the records have them; empty keeps them in memory only.
        std::filesystem::path SettlingFolder;
        // 0: as many as the machine has cores, from 2 to 4.
        size_t Workers = 0;
        // Told of each tick on the match's own strand, after its frame went out (tests).
        std::function<void(const std::string& matchId, int64_t tick)> Ticked;
    };
    static Options SteppedOnly(bool stepped) {
        Options options;
        options.Stepped = stepped;
        return options;
    }

    MatchHost(Matchmaker& matchmaker, MatchRecords& records, std::shared_ptr<const MatchContent> content,
              std::function<int64_t()> nowUnix, Options options);
    MatchHost(Matchmaker& matchmaker, MatchRecords& records, std::shared_ptr<const MatchContent> content,
              std::function<int64_t()> nowUnix, bool stepped = false)
        : MatchHost(matchmaker, records, std::move(content), std::move(nowUnix), SteppedOnly(stepped)) {}
    ~MatchHost();
    MatchHost(const MatchHost&) = delete;
    MatchHost& operator=(const MatchHost&) = delete;

    std::shared_ptr<MatchRoom> Room(const std::string& matchId) const;
    // The delayed view of the player's two-lane match running now (or ended less than the delay
    // ago); none when the player is in none.
    std::optional<Core::Online::SkyBroadcast> BroadcastOf(const std::string& playerId) const;
    // The player gives up a running match (see MatchRoom::GiveUp).
    bool GiveUp(const std::string& matchId, const std::string& playerId);
    // A co-op player leaves a running match for good (see MatchRoom::Leave).
    bool Leave(const std::string& matchId, const std::string& playerId);
    // Whether the mode's team would seat: at least one hero of the game.
    bool TeamSeats(const nlohmann::json& player) const;
    // A stepped host: moves its clock and every match by ticks cadences, each match on its own
    // strand, and answers once all are done; then each kept match's tick. None from a host that
    // ticks by itself.
    struct Stepped {
        std::string MatchId;
        int64_t Tick = 0;
        bool Finished = false;
    };
    std::optional<std::vector<Stepped>> Step(int ticks);
    // Results not yet in the records.
    size_t UnrecordedResults() const;
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Running {
        explicit Running(boost::asio::thread_pool& pool) : Strand(boost::asio::make_strand(pool)), Timer(Strand) {}
        std::shared_ptr<MatchRoom> Room;
        boost::asio::strand<boost::asio::thread_pool::executor_type> Strand;
        // Only ever touched on the strand.
        boost::asio::steady_timer Timer;
        Clock::time_point Opened;
        int64_t OpenedUnix = 0;
        // Set on the strand when the match ends; read under the host's lock.
        std::optional<Clock::time_point> Finished;
    };
    Clock::time_point Now() const;
    void Open(const Matchmaker::Match& match);
    // The ticking of a self-ticking host: each tick arms the next, a late one restarting the
    // cadence from now rather than ticking twice to catch up.
    void Arm(const std::shared_ptr<Running>& running, Clock::time_point at);
    // One tick of the match at the host's moment now, on its strand; false once it has ended.
    bool TickOne(Running& running, Clock::time_point now);
    void Forget(const std::string& matchId);

    Matchmaker& matchmaker_;
    MatchRecords& records_;
    std::shared_ptr<const MatchContent> content_;
    std::function<int64_t()> nowUnix_;
    const bool stepped_;
    std::function<void(const std::string&, int64_t)> ticked_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Running>> rooms_;
    std::atomic<bool> stopping_{false};
    // A stepped host's clock, moved by Step alone; steps are taken one at a time.
    mutable std::mutex stepMutex_;
    std::mutex turn_;
    Clock::time_point steppedNow_;
    boost::asio::thread_pool pool_;
    SettlementOutbox outbox_;
};

} // namespace Pelloran::Server::Matches
