#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/matches/match_room.h"

namespace Pelloran::Server::Matches {

class MatchRecords;

// The results of finished matches on their way into the records. Each is first written to a file
// of its own (replaced atomically and flushed, so it survives a kill or a power cut), then recorded
// on the outbox's own thread and retried with a growing pause until the records have it; only then
// does its file go. The files left by an earlier run are recorded on opening. Recording twice moves
// nothing twice (MatchRecords::Record), so a file whose removal was lost does no harm.
class SettlementOutbox final {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds FirstRetry{1000};
    static constexpr std::chrono::milliseconds LongestRetry{30000};

    // folder empty: nothing is kept on disk (a test of the records alone). now is the host's clock,
    // which a stepped host moves by its steps; Wake tells the outbox it moved.
    SettlementOutbox(MatchRecords& records, std::filesystem::path folder, std::function<Clock::time_point()> now);
    ~SettlementOutbox();
    SettlementOutbox(const SettlementOutbox&) = delete;
    SettlementOutbox& operator=(const SettlementOutbox&) = delete;

    // Keeps the settlement, then hands it to the recording thread; never waits for the database.
    void Post(const MatchSettlement& settled, int64_t finishedUnix);
    void Wake();
    // Settlements not yet recorded.
    size_t Pending() const;
    void Stop();

private:
    struct Entry {
        MatchSettlement Settled;
        int64_t FinishedUnix = 0;
        std::filesystem::path File;
        Clock::time_point Due;
        std::chrono::milliseconds Pause = FirstRetry;
        int32_t Attempts = 0;
    };
    void Run();
    std::filesystem::path FileOf(const std::string& matchId) const;

    MatchRecords& records_;
    const std::filesystem::path folder_;
    std::function<Clock::time_point()> now_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Entry> entries_;
    // Taken out of entries_ while its attempt runs.
    size_t recording_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace Pelloran::Server::Matches
