#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/online/reels/arena_reel.h"
#include "core/records/match_snapshot.h"

namespace Pelloran::Server::Matches {

// What a two-lane match the server runs shows of itself: the film its players may watch again and
// the delayed view a friend may spectate. Fed the snapshot the tick already made, it keeps a few
// counters and 15 cells a lane, so the match thread pays little for it. Not thread-safe: its room's
// lock guards it.
class ArenaTape final {
public:
    using Clock = std::chrono::steady_clock;
    // A spectator sees the match this far behind, so a watching friend cannot coach the player.
    static constexpr std::chrono::seconds Delay{20};
    // The spectators' view is sampled once a second of match time (a session tick is 0.1 s).
    static constexpr int64_t BroadcastEvery = 10;
    // Film ticks are 1/20 s.
    static constexpr int64_t FilmTicksPerSessionTick = 2;

    // The two lanes' players in slot order, and the heroes each plays, by seat.
    ArenaTape(std::array<std::string, 2> playerIds, std::array<std::vector<std::string>, 2> rosters, bool coop);

    // The snapshot after a session tick (or before the first); `last` is the match's final one.
    void Observe(const Core::Records::MatchSnapshot& snapshot, bool last, Clock::time_point now);
    size_t FrameCount() const { return frames_.size(); }

    // The player's view of the running match: "live" as it stood Delay ago, "waiting" with the
    // seconds to go before then; none for a player not in it, or once the end has been shown.
    std::optional<Core::Online::SkyBroadcast> Broadcast(const std::string& playerId, Clock::time_point now) const;

    // The film as the server keeps it: both lanes by slot, for either player's view.
    nlohmann::json Stored() const;
    // The film of a stored one as one of its players sees it: their lane near, their heroes first,
    // the outcome theirs. None for a player not in it or a stored film of another form.
    static std::optional<Core::Online::ArenaReel> ReelFor(const nlohmann::json& stored, const std::string& playerId,
                                                          const std::string& matchId, const std::string& mode,
                                                          const std::string& winnerPlayerId, int32_t endReason);
    // The player whose lane surrendered, if any.
    std::string Surrendered() const;

private:
    struct Frame {
        int64_t Tick = 0;
        int32_t Round = 0;
        std::array<Core::Online::CupLane, 2> Lanes;
    };
    struct Sample {
        Clock::time_point At;
        Frame View;
    };
    Frame Capture(const Core::Records::MatchSnapshot& snapshot) const;
    int SlotOf(const std::string& playerId) const;

    std::array<std::string, 2> playerIds_;
    std::array<std::vector<std::string>, 2> rosters_;
    bool coop_ = false;
    // The film: every interval_ session ticks, the interval doubling (and every other frame going)
    // whenever the film is full, so a match of any length fits evenly.
    std::vector<Frame> frames_;
    int64_t interval_ = 1;
    int64_t lastFilmed_ = -1;
    std::deque<Sample> samples_;
    int64_t lastSampled_ = -1;
    std::optional<Clock::time_point> opened_;
    std::optional<Clock::time_point> ended_;
    std::array<bool, 2> surrendered_{false, false};
};

// The end reason's word as the history and the film name it, from the viewer's side.
std::string EndReasonText(int32_t endReason, const std::string& surrenderedPlayerId, const std::string& viewerId);

} // namespace Pelloran::Server::Matches
