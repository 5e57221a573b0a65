/*
 * Reduces match snapshots to small frames and keeps them twice: as a film thinned to a fixed size,
 * and as a short queue of timed samples for the delayed view. Observe decides which of the two is
 * due, Capture builds the frame once for both, and Broadcast reads the queue. Stored writes the
 * film in slot order, and ReelFor later turns that JSON towards one player. The slot, 0 or 1, is
 * the shared index into the ids, rosters, lanes and surrender flags.
 */
#include "server/matches/arena_tape.h"

#include <algorithm>
#include <cmath>

#include "platform/base/json_fields.h"

namespace Pelloran::Server::Matches {

namespace {

using Core::Online::ArenaReel;
using Core::Online::CupFrame;
using Core::Online::CupLane;
using Core::Online::SkyBroadcast;
using Record = Platform::Json::json;

// The cap keeps a star rank below 8, the factor that separates seat and star in a cell of LaneOf.
constexpr int32_t TopStar = 7;

int SeatOf(const std::vector<std::string>& roster, const std::string& unitId) {
    // Rosters are padded with empty ids, so without this test an empty unit id would match the
    // first padded seat.
    if (unitId.empty()) return -1;
    const auto it = std::find(roster.begin(), roster.end(), unitId);
    return it == roster.end() ? -1 : static_cast<int>(it - roster.begin());
}

int64_t WholeDamage(float damage) {
    // A NaN or a negative total counts as none; the float's range fits an int64 only below 2^63.
    if (!(damage > 0.0f)) return 0;
    const double value = std::floor(static_cast<double>(damage));
    // The bound is tested before the cast because converting a double outside the int64 range is
    // undefined. An infinite total ends here too.
    return value >= 9.0e18 ? int64_t{9'000'000'000'000'000'000} : static_cast<int64_t>(value);
}

CupLane LaneOf(const Core::Records::LaneSnapshot& lane, const Core::Records::LaneSnapshot* other,
               const std::vector<std::string>& roster) {
    CupLane out;
    out.Lives = std::max(0, lane.Lives);
    out.Kills = std::max(0, lane.Kills);
    // Clears sent over arrive in the other lane; bought monsters are the lane's own dispatches.
    out.Sent = std::max(0, lane.ShopDispatchCount) + (other ? std::max(0, other->TransferredEnemyCount) : 0);
    out.Gold = std::max(0, lane.Gold);
    out.Enemies = std::max(0, lane.Enemies);
    out.Slots.assign(CupLane::Cells, 0);
    for (const auto& unit : lane.Board) {
        // A unit without a valid cell or star is left out, so the write below stays inside Slots.
        if (unit.Slot < 0 || unit.Slot >= CupLane::Cells || unit.StarRank < 1) continue;
        const int seat = SeatOf(roster, unit.UnitId);
        if (seat < 0 || seat >= CupLane::Seats) continue;
        // Packs seat and star into one number: seat 2 with 3 stars gives 2 * 8 + 3 = 19, and 9
        // stars are capped to give 23. As the star is at least 1, a 0 can only mean an empty cell,
        // even for seat 0.
        out.Slots[static_cast<size_t>(unit.Slot)] = seat * 8 + std::min(unit.StarRank, TopStar);
    }
    out.Damage.assign(CupLane::Seats, 0);
    for (const auto& hero : lane.HeroDamage) {
        const int seat = SeatOf(roster, hero.UnitId);
        // Entries for the same hero add up, each rounded down first: 10.7 and 5.6 give 15.
        if (seat >= 0 && seat < CupLane::Seats) out.Damage[static_cast<size_t>(seat)] += WholeDamage(hero.Damage);
    }
    return out;
}

std::vector<std::string> FiveOf(std::vector<std::string> roster) {
    // Pads a short roster with empty ids and cuts a long one, so that seats run from 0 to Seats -
    // 1 in both rosters.
    roster.resize(CupLane::Seats);
    return roster;
}

} // namespace

ArenaTape::ArenaTape(std::array<std::string, 2> playerIds, std::array<std::vector<std::string>, 2> rosters, bool coop)
    : playerIds_(std::move(playerIds)), coop_(coop) {
    for (size_t i = 0; i < 2; ++i) rosters_[i] = FiveOf(std::move(rosters[i]));
}

int ArenaTape::SlotOf(const std::string& playerId) const {
    // An unset player id must match nobody, even when one of the two slots is itself empty.
    if (playerId.empty()) return -1;
    if (playerIds_[0] == playerId) return 0;
    if (playerIds_[1] == playerId) return 1;
    return -1;
}

ArenaTape::Frame ArenaTape::Capture(const Core::Records::MatchSnapshot& snapshot) const {
    Frame frame;
    // Converts session ticks to film ticks: session tick 15 becomes 30, and a negative tick
    // becomes 0.
    frame.Tick = std::max<int64_t>(0, snapshot.ServerTick) * FilmTicksPerSessionTick;
    std::array<const Core::Records::LaneSnapshot*, 2> lanes{nullptr, nullptr};
    // Lanes are placed by player id, so their order in the snapshot does not matter. The pointers
    // lead into the snapshot and are used only within this call.
    for (const auto& lane : snapshot.Lanes) {
        const int slot = SlotOf(lane.PlayerId);
        if (slot >= 0) lanes[static_cast<size_t>(slot)] = &lane;
    }
    int32_t wave = 0;
    for (size_t i = 0; i < 2; ++i) {
        if (lanes[i] == nullptr) {
            // A slot with no lane still gets Slots and Damage lists of full length, so both lanes
            // keep the same form.
            frame.Lanes[i] = LaneOf({}, nullptr, rosters_[i]);
            continue;
        }
        frame.Lanes[i] = LaneOf(*lanes[i], lanes[1 - i], rosters_[i]);
        wave = std::max(wave, lanes[i]->Wave);
    }
    // A co-op match counts its waves; a duel its rounds.
    frame.Round = std::max(0, coop_ ? wave : snapshot.RoundIndex);
    return frame;
}

void ArenaTape::Observe(const Core::Records::MatchSnapshot& snapshot, bool last, Clock::time_point now) {
    if (!opened_) opened_ = now;
    const int64_t tick = snapshot.ServerTick;
    // With an interval of 4 and the last film frame at tick 8, tick 12 is the next one due. The
    // final snapshot is due whatever the spacing.
    const bool film = last || lastFilmed_ < 0 || tick - lastFilmed_ >= interval_;
    const bool sample = last || lastSampled_ < 0 || tick - lastSampled_ >= BroadcastEvery;
    if (last) {
        for (const auto& lane : snapshot.Lanes)
            if (const int slot = SlotOf(lane.PlayerId); slot >= 0)
                surrendered_[static_cast<size_t>(slot)] = lane.Surrendered;
        ended_ = now;
    }
    if (!film && !sample) return;
    Frame frame = Capture(snapshot);
    // A final call may repeat a tick already sampled, which must not be queued twice. The frame is
    // copied here because the film may still move it below.
    if (sample && tick != lastSampled_) {
        lastSampled_ = tick;
        samples_.push_back({now, frame});
        // Only the newest sample already Delay old is ever shown: the ones before it can go.
        while (samples_.size() > 1 && samples_[1].At <= now - Delay) samples_.pop_front();
    }
    if (!film || tick == lastFilmed_) return;
    // Keeps the even positions and doubles the interval. If the limit were four, frames at ticks
    // 0, 1, 2, 3 would shrink to 0 and 2, and the next one at tick 4 would continue the new
    // spacing of 2.
    if (frames_.size() == ArenaReel::MostFrames) {
        std::vector<Frame> kept;
        kept.reserve(ArenaReel::MostFrames);
        for (size_t i = 0; i < frames_.size(); i += 2) kept.push_back(std::move(frames_[i]));
        frames_ = std::move(kept);
        interval_ *= 2;
    }
    lastFilmed_ = tick;
    frames_.push_back(std::move(frame));
}

std::optional<SkyBroadcast> ArenaTape::Broadcast(const std::string& playerId, Clock::time_point now) const {
    const int slot = SlotOf(playerId);
    if (slot < 0) return std::nullopt;
    // Spectators are still Delay behind when the match ends, so the view stays available that much
    // longer.
    if (ended_ && now - *ended_ > Delay) return std::nullopt;
    SkyBroadcast view;
    view.Coop = coop_;
    const Sample* shown = nullptr;
    // Samples lie oldest first, so the last match is the newest one that is old enough.
    for (const Sample& sample : samples_)
        if (sample.At <= now - Delay) shown = &sample;
    if (shown == nullptr) {
        view.State = "waiting";
        const auto waited = opened_ ? std::chrono::duration<double>(now - *opened_).count() : 0.0;
        // Rounds the remaining wait up: 3.4 s after opening, 20 - 3.4 = 16.6 becomes 17. The clamp
        // keeps at least 1 while there is nothing to show, and before the first snapshot the full
        // Delay is given.
        const double left = std::ceil(static_cast<double>(Delay.count()) - waited);
        view.Wait = static_cast<int32_t>(std::clamp(left, 1.0, static_cast<double>(Delay.count())));
        return view;
    }
    const auto near = static_cast<size_t>(slot);
    view.State = "live";
    view.Tick = shown->View.Tick;
    view.Round = shown->View.Round;
    view.Near = shown->View.Lanes[near];
    view.Far = shown->View.Lanes[1 - near];
    view.A = rosters_[near];
    view.B = rosters_[1 - near];
    return view;
}

std::string ArenaTape::Surrendered() const {
    // The flags are set by the final Observe, so the result is empty before it. If both lanes
    // surrendered, slot 0 is named.
    for (size_t i = 0; i < 2; ++i)
        if (surrendered_[i]) return playerIds_[i];
    return {};
}

nlohmann::json ArenaTape::Stored() const {
    Record frames = Record::array();
    for (const Frame& frame : frames_)
        frames.push_back({{"Tick", frame.Tick},
                          {"Round", frame.Round},
                          {"Lanes", Record::array({ToJson(frame.Lanes[0]), ToJson(frame.Lanes[1])})}});
    return nlohmann::json(Record{{"PlayerIds", Record::array({playerIds_[0], playerIds_[1]})},
                                 {"Rosters", Record::array({rosters_[0], rosters_[1]})},
                                 {"Surrendered", Surrendered()},
                                 {"Frames", std::move(frames)}});
}

std::optional<ArenaReel> ArenaTape::ReelFor(const nlohmann::json& storedJson, const std::string& playerId,
                                            const std::string& matchId, const std::string& mode,
                                            const std::string& winnerPlayerId, int32_t endReason) {
    const Record stored(storedJson);
    std::array<std::string, 2> players;
    std::array<std::vector<std::string>, 2> rosters;
    const auto ids = stored.find("PlayerIds");
    const auto teams = stored.find("Rosters");
    const auto frames = stored.find("Frames");
    // The form is checked before the entries are indexed below, so a film without two players and
    // two teams gives no reel.
    if (ids == stored.end() || teams == stored.end() || frames == stored.end() || !ids->is_array() ||
        !teams->is_array() || !frames->is_array() || ids->size() != 2 || teams->size() != 2)
        return std::nullopt;
    for (size_t i = 0; i < 2; ++i) {
        Platform::Json::ReadValue((*ids)[i], players[i]);
        Platform::Json::ReadValue((*teams)[i], rosters[i]);
    }
    const int slot = playerId.empty() ? -1 : players[0] == playerId ? 0 : players[1] == playerId ? 1 : -1;
    if (slot < 0) return std::nullopt;
    const auto near = static_cast<size_t>(slot);
    std::string surrendered;
    Platform::Json::Read(stored, "Surrendered", surrendered);

    ArenaReel reel;
    reel.Id = matchId;
    reel.Mode = mode;
    reel.EndReason = EndReasonText(endReason, surrendered, playerId);
    // 0 means no winner, 1 that the viewer won and 2 that somebody else did.
    reel.Outcome = winnerPlayerId.empty() ? 0 : winnerPlayerId == playerId ? 1 : 2;
    reel.A = rosters[near];
    reel.B = rosters[1 - near];
    for (const auto& item : *frames) {
        CupFrame frame;
        Platform::Json::Read(item, "Tick", frame.Tick);
        Platform::Json::Read(item, "Round", frame.Round);
        const auto lanes = item.find("Lanes");
        // A frame whose lanes have another form keeps default lanes but stays in the reel with its
        // tick and round.
        if (lanes != item.end() && lanes->is_array() && lanes->size() == 2) {
            Platform::Json::ReadValue((*lanes)[near], frame.Near);
            Platform::Json::ReadValue((*lanes)[1 - near], frame.Far);
        }
        reel.Frames.push_back(std::move(frame));
    }
    return reel;
}

std::string EndReasonText(int32_t endReason, const std::string& surrenderedPlayerId, const std::string& viewerId) {
    using Core::Records::MatchEndReason;
    switch (static_cast<MatchEndReason>(endReason)) {
    case MatchEndReason::Surrender:
        // A surrender is worded by who gave up: the viewer's own id gives SelfSurrender, another
        // id OpponentSurrender, and an unknown one the neutral word.
        if (surrenderedPlayerId.empty()) return "Surrender";
        return surrenderedPlayerId == viewerId ? "SelfSurrender" : "OpponentSurrender";
    case MatchEndReason::CoreIntegrityDepleted: return "CoreIntegrityDepleted";
    case MatchEndReason::DisconnectTimeout: return "DisconnectTimeout";
    case MatchEndReason::RoundResult: return "RoundResult";
    case MatchEndReason::PopulationLimitExceeded: return "PopulationLimitExceeded";
    case MatchEndReason::JointReturn: return "JointReturn";
    case MatchEndReason::None: break;
    }
    // Reached for None and for a number that matches no case.
    return "";
}

} // namespace Pelloran::Server::Matches
