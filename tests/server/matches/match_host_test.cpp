// The match host on its own: matches ticked each on its own strand, and a match nobody is at any
// more ended and never ticked again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_database.h"
#include "server/matches/match_host.h"
#include "server/store/database.h"

namespace {

using namespace Pelloran::Server;
using namespace std::chrono_literals;
using Json = nlohmann::json;

// Drives a real match host by explicit steps over a temporary database, checking which matches
// tick, how far, and what gets recorded. Open queues the players, looks up the room of their match
// and attaches a channel for each; Step then advances the host and returns the tick of each match
// by id. The host's tick callback runs the test's hook first and counts the tick afterwards under
// the fixture's mutex, so a test can hold one match back and wait on the others. The match content
// is loaded on the first call and shared by the tests after it.
std::shared_ptr<const Matches::MatchContent> Content() {
    static const auto content = Matches::MatchContent::Load(Pelloran::Platform::AssetDatabase::Default());
    return content;
}

// A stepped host over a database of its own, with a hook told of every tick.
class HostTest : public ::testing::Test {
protected:
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pelloran-host-" + std::to_string(::getpid()) + ".db");
    Store::Database database{path};
    Matches::MatchRecords records{database};
    Matches::Matchmaker matchmaker;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::vector<int64_t>> ticks;
    // Read without the lock by the host's tick callback, so a test sets it before it steps.
    std::function<void(const std::string&, int64_t)> hook;
    std::unique_ptr<Matches::MatchHost> host;
    std::vector<std::shared_ptr<Matches::ChannelOutbox>> outboxes;

    void SetUp() override {
        auto options = Matches::MatchHost::SteppedOnly(true);
        options.Ticked = [this](const std::string& id, int64_t tick) {
            // Called before the lock is taken: a hook that blocks holds back its own match only,
            // and that tick is not counted until the hook returns.
            if (hook) hook(id, tick);
            std::lock_guard lock(mutex);
            ticks[id].push_back(tick);
            changed.notify_all();
        };
        host = std::make_unique<Matches::MatchHost>(
            matchmaker, records, Content(), [] { return int64_t{1'800'000'000}; }, std::move(options));
    }
    void TearDown() override {
        // The host refers to the matchmaker and records and its callback to this fixture, so it
        // goes before anything else is taken down.
        host.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }

    // Opens a match of the mode for the players, each of whom has a channel on it.
    std::string Open(const std::string& mode, const std::vector<std::string>& players) {
        // Each ticket made overwrites the id, so the last player's is kept: in a two-player mode
        // the first ticket may still be queued, and the second completes the pair.
        std::string id;
        for (const auto& player : players) {
            Matches::Matchmaker::Request request;
            request.PlayerId = player;
            request.Mode = mode;
            request.PvpRevision = Matches::MatchRoom::RulesWord;
            request.Player = {
                {"PlayerId", player}, {"DisplayName", player}, {"TeamUnitIds", {"flare", "frost", "arc"}}};
            const auto made = matchmaker.Create(request, 1'800'000'000);
            EXPECT_TRUE(made.Made) << made.ErrorCode;
            if (made.Made) id = made.Made->MatchId;
        }
        const auto room = host->Room(id);
        // A fatal assertion cannot be used in a function that returns a value, so a missing room
        // is reported here and skipped below.
        EXPECT_TRUE(room) << mode;
        for (const auto& player : players) {
            outboxes.push_back(std::make_shared<Matches::ChannelOutbox>());
            if (room) room->Attach(player, 0, outboxes.back());
        }
        return id;
    }
    size_t TicksOf(const std::string& id) {
        // The mutex is not recursive: code already holding it must read the map directly. An id
        // that never ticked gets an empty entry and counts 0.
        std::lock_guard lock(mutex);
        return ticks[id].size();
    }
    std::map<std::string, int64_t> Step(int count) {
        std::map<std::string, int64_t> tickOf;
        const auto stepped = host->Step(count);
        EXPECT_TRUE(stepped);
        // A refused step gives an empty map, and the callers' at() then throws instead of reading
        // a made-up tick 0.
        for (const auto& match : stepped.value_or(std::vector<Matches::MatchHost::Stepped>()))
            tickOf[match.MatchId] = match.Tick;
        return tickOf;
    }
};

// One match's tick is held up (a slow session, a stalled channel): the others play on meanwhile,
// each at its own pace, and the step answers once every match has had all its ticks.
TEST_F(HostTest, ASlowMatchHoldsUpNoOther) {
    constexpr int Ticks = 30;
    const std::string slow = Open("draft", {"slow"});
    const std::vector<std::string> others = {Open("draft", {"quick-1"}), Open("draft", {"quick-2"}),
                                             Open("trial", {"quick-3"})};
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    bool released = false;
    hook = [&](const std::string& id, int64_t) {
        if (id != slow) return;
        std::unique_lock lock(gateMutex);
        // The slow match stops in its first tick. Once released is true the wait returns at once,
        // so its other 29 ticks pass straight through.
        gateChanged.wait(lock, [&] { return released; });
    };

    std::map<std::string, int64_t> stepped;
    std::thread step([&] { stepped = Step(Ticks); });
    {
        std::unique_lock lock(mutex);
        // Waiting gives up the mutex, which lets the callback count ticks meanwhile. The 60
        // seconds only bound a failing run.
        const bool othersDone = changed.wait_for(lock, 60s, [&] {
            for (const auto& id : others)
                if (ticks[id].size() < Ticks) return false;
            return true;
        });
        // Not a fatal assertion: returning here would destroy a thread still joinable, which
        // terminates the process, and leave the gate shut.
        EXPECT_TRUE(othersDone) << "the other matches waited for the slow one";
        EXPECT_EQ(ticks[slow].size(), 0u) << "the slow match is still in its first tick";
    }
    {
        std::lock_guard lock(gateMutex);
        // Set under the gate's mutex, so the change cannot fall between the waiter's check and its
        // sleep and be missed.
        released = true;
    }
    gateChanged.notify_all();
    // The join also makes the map written by the other thread readable here.
    step.join();
    EXPECT_EQ(stepped.at(slow), Ticks) << "the step answered after the slow match's ticks too";
    for (const auto& id : others) EXPECT_EQ(stepped.at(id), Ticks);
    EXPECT_EQ(TicksOf(slow), static_cast<size_t>(Ticks));
}

// Every player's channel went (or the player left): after the no-show wait the match ends as one
// nobody came to (no winner, no trophies move) and is never ticked again.
TEST_F(HostTest, AMatchWhosePlayersHaveAllGoneEndsAndTicksNoMore) {
    struct Case {
        const char* mode;
        std::vector<std::string> players;
    };
    const std::vector<Case> cases = {
        {"versus", {"va", "vb"}}, {"coop", {"ca", "cb"}}, {"trial", {"ta"}}, {"draft", {"da"}}};
    // Ten ticks make one second of play.
    const int noShowTicks = static_cast<int>(Matches::MatchRoom::NoShowSeconds * 10);
    std::map<std::string, std::string> idOf;
    for (const auto& c : cases) idOf[c.mode] = Open(c.mode, c.players);
    Step(5);
    for (const auto& c : cases) {
        const auto room = host->Room(idOf[c.mode]);
        for (const auto& outbox : outboxes)
            for (const auto& player : c.players) room->Detach(player, outbox);
    }
    Step(noShowTicks / 2);
    for (const auto& c : cases) EXPECT_FALSE(host->Room(idOf[c.mode])->Finished()) << c.mode << ": not yet";
    // Together with the first half this passes the wait by about ten ticks, which also covers the
    // tick an odd count loses to the division.
    Step(noShowTicks / 2 + 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string& id = idOf[c.mode];
        ASSERT_TRUE(host->Room(id)->Finished());
        const size_t ticked = TicksOf(id);
        const int64_t tick = host->Room(id)->Tick();
        // An ended match is still listed by the step, with its tick unchanged; the callback count
        // below shows that no tick ran unseen.
        EXPECT_EQ(Step(200).at(id), tick) << "an ended match is not ticked";
        EXPECT_EQ(TicksOf(id), ticked);
        EXPECT_FALSE(matchmaker.ActiveMatchOf(c.players[0])) << "the players are free to play again";
    }
    // Results may still be waiting to be written when the step answers, so this polls for at most
    // 200 times 50 ms, ten seconds.
    for (int i = 0; i < 200 && host->UnrecordedResults() > 0; ++i) std::this_thread::sleep_for(50ms);
    ASSERT_EQ(host->UnrecordedResults(), 0u);
    const auto versus = records.FinishedOf(idOf["versus"], "va");
    ASSERT_TRUE(versus) << "recorded";
    EXPECT_EQ(versus->WinnerPlayerId, "");
    EXPECT_EQ(versus->TrophiesAfter, Matches::MatchRecords::StartingTrophies) << "nobody's trophies move";
}

} // namespace
