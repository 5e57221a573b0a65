// The replay player seeking to any point of a 40-round film, against replaying the film from its
// start to that point frame by frame, both measured in the same run. The film is what the server
// keeps of a long match: its snapshots fed to the server's tape, thinned to at most 320 frames.
//
// BM_SeekAgainstReplay seeks to 64 spread points in turn, then for each point seeks to 0 and plays
// forward one frame at a time up to it; seek_us and replay_us are the mean cost of reaching one point
// each way, seek_to_replay their ratio (below 1: seeking is cheaper).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/records/match_snapshot.h"
#include "screens/replay/arena_film_view.h"
#include "server/matches/arena_tape.h"
#include "tests/screens/replay/recorded_match.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/ui_factory.h"

namespace {

using namespace Pelloran;
using Clock = std::chrono::steady_clock;

constexpr int32_t Rounds = 40;
// A round of about 45 s of session ticks.
constexpr int64_t TicksPerRound = 450;

// Both boards fill, merge up and empty again over the rounds; lives drop now and then.
Core::Records::MatchSnapshot Moment(int64_t tick) {
    Core::Records::MatchSnapshot s;
    s.ServerTick = tick;
    s.RoundIndex = static_cast<int32_t>(1 + tick / TicksPerRound);
    s.Lanes.resize(2);
    const auto& team = Testing::RecordedTeam();
    for (int lane = 0; lane < 2; ++lane) {
        auto& l = s.Lanes[static_cast<size_t>(lane)];
        l.PlayerId = lane == 0 ? "me" : "rival";
        l.Lives = static_cast<int32_t>(std::max<int64_t>(1, 20 - tick / (TicksPerRound * 2) - lane));
        l.Kills = static_cast<int32_t>(tick / 7);
        l.Gold = static_cast<int32_t>(tick % 900);
        l.Enemies = static_cast<int32_t>(tick % 13);
        l.ShopDispatchCount = static_cast<int32_t>(tick / 300);
        const int64_t filled = 1 + (tick / 20) % 15;
        for (int64_t slot = 0; slot < filled; ++slot) {
            const auto seat = static_cast<size_t>((slot + tick / 60 + lane) % 5);
            const int32_t stars = static_cast<int32_t>(1 + (slot + tick / 200) % 7);
            l.Board.push_back({static_cast<int32_t>(slot), 1, team[seat], stars});
        }
        for (size_t seat = 0; seat < 5; ++seat)
            l.HeroDamage.push_back({team[seat], static_cast<float>(tick * (seat + 1) * 37)});
    }
    return s;
}

Core::Online::ArenaReel Film() {
    Server::Matches::ArenaTape tape({"me", "rival"}, {Testing::RecordedTeam(), Testing::RecordedTeam()}, false);
    const int64_t last = Rounds * TicksPerRound;
    const auto start = Server::Matches::ArenaTape::Clock::time_point{};
    for (int64_t t = 0; t <= last; ++t) tape.Observe(Moment(t), t == last, start + std::chrono::milliseconds(100 * t));
    return *Server::Matches::ArenaTape::ReelFor(tape.Stored(), "me", "bench", "versus", "me", 4);
}

void BM_SeekAgainstReplay(benchmark::State& state) {
    const Core::Online::ArenaReel reel = Film();
    Testing::HeadlessCanvas canvas;
    auto& view =
        UI::UiFactory::Rect("Film", canvas.root, {0, 0}, {1, 1}).AddComponent<Screens::Replay::ArenaFilmView>();
    view.Open(&reel, Testing::RecordedHero, nullptr);
    constexpr int Points = 64;
    std::vector<double> targets;
    for (int i = 0; i < Points; ++i)
        targets.push_back(static_cast<double>(view.Last()) * ((i * 37) % Points + 0.5) / Points);

    Clock::duration seeking{}, replaying{};
    int64_t reached = 0;
    for (auto _ : state) {
        const auto seekStart = Clock::now();
        for (const double target : targets) view.Seek(target);
        seeking += Clock::now() - seekStart;
        const auto replayStart = Clock::now();
        for (const double target : targets) {
            view.Seek(0);
            for (const auto& frame : reel.Frames) {
                if (static_cast<double>(frame.Tick) > target) break;
                view.Seek(static_cast<double>(frame.Tick));
            }
            view.Seek(target);
        }
        replaying += Clock::now() - replayStart;
        benchmark::DoNotOptimize(view.Frame());
        reached += Points;
    }
    const double seekUs = std::chrono::duration<double, std::micro>(seeking).count() / static_cast<double>(reached);
    const double replayUs = std::chrono::duration<double, std::micro>(replaying).count() / static_cast<double>(reached);
    state.counters["frames"] = static_cast<double>(reel.Frames.size());
    state.counters["seek_us"] = seekUs;
    state.counters["replay_us"] = replayUs;
    state.counters["seek_to_replay"] = replayUs > 0 ? seekUs / replayUs : 0;
}
BENCHMARK(BM_SeekAgainstReplay)->Unit(benchmark::kMillisecond);

} // namespace
