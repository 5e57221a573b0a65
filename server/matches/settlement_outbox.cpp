/*
 * Records finished matches on a worker thread and retries until each is stored, so that the poster
 * need not wait for the records. Post writes a result to a file, queues it and wakes the worker;
 * Run takes one due entry at a time, records it and then deletes its file. The constructor reads
 * back files left by an earlier run. The mutex guards the queue, the count in progress and the
 * stop flag, and is released during slow work.
 */
#include "server/matches/settlement_outbox.h"

#include <algorithm>
#include <exception>

#include "platform/base/log.h"
#include "platform/storage/atomic_file.h"
#include "server/matches/freed_memory.h"
#include "server/matches/match_host.h"

namespace Pelloran::Server::Matches {

namespace {

constexpr const char* Extension = ".settled.json";

Platform::Storage::PosixFileSystem& Files() { return Platform::Storage::PosixFileSystem::Instance(); }

// The id becomes a file name, so separators and dots are kept out: "a/b" or ".." yields no file,
// and that result is held in memory alone.
bool PlainId(const std::string& id) {
    return !id.empty() && id.size() <= 128 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

} // namespace

SettlementOutbox::SettlementOutbox(MatchRecords& records, std::filesystem::path folder,
                                   std::function<Clock::time_point()> now)
    : records_(records), folder_(std::move(folder)), now_(std::move(now)) {
    if (!folder_.empty()) {
        Files().CreateDirectories(folder_);
        const std::string tail = Extension;
        for (const std::string& name : Files().ListFolder(folder_)) {
            const auto file = folder_ / name;
            if (name.size() <= tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
                // A replacement that a kill cut short left its temporary file; the target is whole.
                if (name.ends_with(".tmp")) Files().Remove(file);
                continue;
            }
            try {
                const auto kept = nlohmann::json::parse(Files().ReadAllText(file));
                entries_.push_back({MatchSettlement::FromJson(kept.at("Settlement")),
                                    kept.at("FinishedUnix").get<int64_t>(), file, now_()});
            } catch (const std::exception& error) {
                // The unreadable file is left where it is, and loading goes on with the next one.
                Platform::Log::Error("A kept match result could not be read (" + name + "): " + error.what());
            }
        }
        if (!entries_.empty())
            Platform::Log::Info("Recording " + std::to_string(entries_.size()) + " match results kept from before.");
    }
    // Started last: the loading above fills entries_ without the lock, which works only while no
    // worker exists.
    worker_ = std::thread([this] { Run(); });
}

SettlementOutbox::~SettlementOutbox() { Stop(); }

// The worker finishes the record it is on, then leaves. Entries still queued are not flushed;
// those with a file are read back at the next start.
void SettlementOutbox::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::filesystem::path SettlementOutbox::FileOf(const std::string& matchId) const {
    if (folder_.empty() || !PlainId(matchId)) return {};
    return folder_ / (matchId + Extension);
}

void SettlementOutbox::Post(const MatchSettlement& settled, int64_t finishedUnix) {
    Entry entry{settled, finishedUnix, FileOf(settled.MatchId), now_()};
    if (!entry.File.empty()) {
        try {
            const nlohmann::json kept = {{"Settlement", settled.ToJson()}, {"FinishedUnix", finishedUnix}};
            // The file is written before the entry is queued. The other way round, the worker
            // could record the result and try to delete the file before it existed, leaving it
            // behind.
            Platform::Storage::AtomicFile::Replace(Files(), entry.File, MessageText(kept));
        } catch (const std::exception& error) {
            // Still recorded from memory; only a crash before then would lose it.
            Platform::Log::Error("A match result could not be kept on disk: " + std::string(error.what()));
            entry.File.clear();
        }
    }
    {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    wake_.notify_all();
}

void SettlementOutbox::Wake() { wake_.notify_all(); }

size_t SettlementOutbox::Pending() const {
    std::lock_guard lock(mutex_);
    // An entry being recorded is out of the list, so it is counted separately.
    return entries_.size() + recording_;
}

void SettlementOutbox::Run() {
    std::unique_lock lock(mutex_);
    bool trimOwed = false;
    while (!stopping_) {
        const auto now = now_();
        auto due = std::find_if(entries_.begin(), entries_.end(), [now](const Entry& e) { return e.Due <= now; });
        if (due == entries_.end()) {
            // The results just recorded were the last of their matches: the memory their rooms let
            // go returns to the system now, not only when the rooms are dropped.
            if (trimOwed) {
                trimOwed = false;
                lock.unlock();
                ReturnFreedMemory();
                lock.lock();
                continue;
            }
            // Sleeps at most a second, or less if an entry falls due sooner: one due in 300 ms
            // gives a wait of 300 ms.
            auto next = Clock::duration(std::chrono::seconds(1));
            for (const Entry& e : entries_) next = std::min(next, e.Due - now);
            // A stepped clock moves only with a step, which wakes the outbox.
            wake_.wait_for(lock, next);
            continue;
        }
        // Recorded outside the lock: a new result may be posted meanwhile.
        Entry entry = std::move(*due);
        // Taken out while the lock is still held, because a Post during the recording may change
        // the list and invalidate the iterator.
        entries_.erase(due);
        ++recording_;
        lock.unlock();
        bool recorded = false;
        try {
            records_.Record(entry.Settled, entry.FinishedUnix);
            recorded = true;
        } catch (const std::exception& error) {
            Platform::Log::Warning("A finished match could not be recorded yet (attempt " +
                                   std::to_string(entry.Attempts + 1) + "), retrying in " +
                                   std::to_string(entry.Pause.count()) + " ms: " + error.what());
        }
        // Deleted only after Record has returned, so a crash in between leaves the file and the
        // result is recorded again at the next start.
        if (recorded && !entry.File.empty()) Files().Remove(entry.File);
        trimOwed = trimOwed || recorded;
        lock.lock();
        --recording_;
        if (!recorded) {
            ++entry.Attempts;
            // The current pause is used first and then doubled: 400 ms is followed by 800 ms, up
            // to LongestRetry. The entry rejoins at the back, so one failing result does not hold
            // up the others.
            entry.Due = now_() + entry.Pause;
            entry.Pause = std::min(entry.Pause * 2, LongestRetry);
            entries_.push_back(std::move(entry));
        }
    }
}

} // namespace Pelloran::Server::Matches
