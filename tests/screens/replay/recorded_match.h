/*
 * Plays a seeded match in a real session and returns the reel cut from the server's tape together
 * with the session's own snapshots, so that a test can hold the film against what was filmed. Play
 * takes the units and rules from one shared load, steps the session, and gives the snapshot of
 * each step both to the map and to the tape. The map is keyed by film tick, not session tick, so a
 * position in the reel can be looked up directly through OwnLane.
 */
#pragma once

// A versus match played in the core's own session for a while, both players summoning once a second,
// filmed the way the server films its matches, with every snapshot of the match kept beside the film.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/match/match_session.h"
#include "core/online/reels/arena_reel.h"
#include "core/records/battle_match_descriptor.h"
#include "core/records/match_snapshot.h"
#include "platform/assets/asset_database.h"
#include "server/matches/arena_tape.h"
#include "server/matches/match_room.h"

namespace Pelloran::Testing {

inline const std::vector<std::string>& RecordedTeam() {
    static const std::vector<std::string> team = {"flare", "frost", "arc", "volt", "nova"};
    return team;
}

inline std::shared_ptr<const Server::Matches::MatchContent> RecordedContent() {
    static const auto content = Server::Matches::MatchContent::Load(Platform::AssetDatabase::Default());
    return content;
}

// The pointer belongs to the shared content, which the static in RecordedContent keeps loaded; an
// id that is not in the table gives null.
inline const Core::Units::UnitDefinition* RecordedHero(std::string_view id) {
    const auto& units = RecordedContent()->UnitsById;
    const auto it = units.find(id);
    return it == units.end() ? nullptr : it->second.get();
}

struct RecordedMatch {
    Core::Online::ArenaReel Reel;
    // The match's own snapshot at each film tick.
    std::map<int64_t, Core::Records::MatchSnapshot> Own;

    // `ticks` session ticks of 0.1 s; the film is "me"'s.
    static RecordedMatch Play(int32_t ticks, uint32_t seed = 1001) {
        const auto content = RecordedContent();
        auto descriptor = Core::Records::BattleMatchDescriptor::CreateLocal(Core::Records::MatchMode::Versus,
                                                                            static_cast<int32_t>(seed), "me", "rival");
        descriptor.MatchId = "recorded";
        descriptor.OpeningManuals = true;
        Core::Match::MatchSessionSetup setup;
        setup.Mode = Core::Records::MatchMode::Versus;
        setup.Rules = content->Rules;
        for (const auto& id : RecordedTeam()) setup.PlayerRoster.push_back(content->UnitsById.at(id));
        setup.PartnerRoster = setup.PlayerRoster;
        setup.Enemies = content->VersusEnemies;
        setup.Seed = descriptor.Seed;
        setup.LocalPlayerId = "me";
        // The setup takes the address of this local, so the descriptor is declared before the
        // session and outlives it.
        setup.Descriptor = &descriptor;
        setup.BattleUpgrades = content->BattleUpgrades;
        setup.BattleMap = content->PvpMap;
        setup.RemotePlayersAreHuman = true;
        Core::Match::MatchSession session(std::move(setup));
        const std::string a = descriptor.Players[0].PlayerId, b = descriptor.Players[1].PlayerId;
        Server::Matches::ArenaTape tape({a, b}, {RecordedTeam(), RecordedTeam()}, false);

        RecordedMatch match;
        const auto start = Server::Matches::ArenaTape::Clock::time_point{};
        // Commands go in before the step that follows them. With 25 ticks each player submits at
        // ticks 10 and 20, as sequence 1 and 2.
        for (int32_t t = 1; t <= ticks; ++t) {
            if (t % 10 == 0)
                for (const std::string& player : {a, b}) {
                    Core::Records::MatchCommand command;
                    command.PlayerId = player;
                    command.Sequence = t / 10;
                    session.Submit(command);
                }
            session.Tick(Server::Matches::MatchRoom::TickSeconds);
            const auto snapshot = session.CreateSnapshot();
            match.Own[snapshot.ServerTick * Server::Matches::ArenaTape::FilmTicksPerSessionTick] = snapshot;
            // The tape runs on a made-up clock of 100 ms a step, so step 25 stands at 2.5 s
            // however long the test itself takes. Only the last step passes true.
            tape.Observe(snapshot, t == ticks, start + std::chrono::milliseconds(100 * t));
        }
        match.Reel = *Server::Matches::ArenaTape::ReelFor(tape.Stored(), a, "recorded", "versus", a, 4);
        return match;
    }

    // The lane of the film's own player in the match's own snapshot at a film tick.
    const Core::Records::LaneSnapshot* OwnLane(int64_t tick, bool near) const {
        // Film ticks that fall between two session steps have no entry and give null. A lane that
        // is found points into Own, so it lasts only as long as this match.
        const auto it = Own.find(tick);
        if (it == Own.end()) return nullptr;
        // With near set this finds the lane of "me"; without it, the first lane that belongs to
        // someone else.
        for (const auto& lane : it->second.Lanes)
            if ((lane.PlayerId == "me") == near) return &lane;
        return nullptr;
    }
};

} // namespace Pelloran::Testing
