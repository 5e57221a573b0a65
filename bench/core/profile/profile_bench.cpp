/*
 * Times the work done on a player's profile at its late-game size: turning it into text, loading
 * it, saving it to disk, running a transaction and normalising it. FullProfile builds the input
 * for all of them before their loops start. The disk benchmarks work in a temporary folder of
 * their own and remove it at the end. The save benchmark alternates the repository's save with a
 * bare file replacement, so both meet the disk in the same state of load.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "core/profile/json_player_repository.h"
#include "core/profile/player_profile_json.h"
#include "core/profile/player_service.h"
#include "platform/base/json_fields.h"

using namespace Pelloran::Core::Profile;

namespace {

// Sets the length of the hero lists below. It must stay at 5 or more, because the teams and the
// field reports read ids[0] to ids[4].
constexpr int HeroCount = 90;

// A late-game profile: every hero owned and levelled, full journal, full transaction window.
std::shared_ptr<PlayerProfile> FullProfile() {
    std::vector<std::string> ids;
    for (int i = 0; i < HeroCount; ++i) ids.push_back("hero-" + std::to_string(i));
    auto p = std::make_shared<PlayerProfile>(PlayerProfile::CreateDefault(ids, "bench-player"));
    p->UnlockedUnits = ids;
    for (auto& unit : p->Units) {
        unit.Level = 20;
        unit.Constellation = 5;
        p->InventoryFor("unit_shard:" + unit.UnitId).Amount = 321;
        p->Overclock.Loadouts.push_back({unit.UnitId, "atk-1", "brc-2", "uni-3", {"amp-4"}});
    }
    // The five teams share the same five heroes and differ by id and name. The names hold Chinese
    // characters, so the saved text includes multi-byte UTF-8.
    for (int i = 0; i < 5; ++i)
        p->Teams.push_back({"team-" + std::to_string(i + 1),
                            "隊伍 " + std::to_string(i + 1),
                            {ids[0], ids[1], ids[2], ids[3], ids[4]}});
    StarJournal& journal = p->Journal;
    for (int d = 0; d < 64; ++d) {
        char date[16];
        // Months are cut at 28 days so that any month gives a valid date: d = 0 is 2026-01-01, d =
        // 28 is 2026-02-01 and d = 63 is 2026-03-08. The ten characters and the terminator fit in
        // date.
        std::snprintf(date, sizeof date, "2026-%02d-%02d", 1 + d / 28, 1 + d % 28);
        journal.Days.push_back({date, 1 + d % 3});
    }
    for (int m = 1; m <= 12; ++m)
        journal.Haloes.push_back("2025-" + std::string(m < 10 ? "0" : "") + std::to_string(m));
    // The number of reports follows the journal's own limit, so the profile grows with it if that
    // constant changes. Times are one second apart, which keeps them distinct and rising.
    for (int r = 0; r < StarJournal::HistoryLimit; ++r) {
        FieldReport report;
        report.Outcome = 1;
        report.AtUnix = 1770000000 + r;
        report.Seconds = 600;
        report.Kills = 400;
        report.Damage = 123456.78f;
        for (int h = 0; h < 5; ++h) report.Heroes.push_back({ids[h], 4, 3, 7, 2345.5f});
        journal.Reports.push_back(report);
    }
    for (const auto& id : ids) {
        journal.Practice.push_back({id, 120, 80, 6});
        journal.Exhibition.push_back({id, 3, 31});
        journal.Wishes.push_back({id, 9, 12, 15});
    }
    // The hero index wraps at HeroCount, so entry 90 is hero-0 again and 300 entries stay within
    // ids.
    for (int g = 0; g < 300; ++g)
        p->GachaHistory.push_back({"gacha-" + std::to_string(g), "standard", ids[g % HeroCount], "Epic", false,
                                   "2026-02-01T10:00:00.0000000Z"});
    // The counter makes each id distinct and the 32-character tail makes it long, 47 to 49
    // characters. That is past the small-string buffer of the common standard libraries, so
    // copying the list allocates for each id.
    for (int t = 0; t < 200; ++t)
        p->ProcessedTransactionIds.push_back("battle-result-" + std::to_string(t) + "0123456789abcdef0123456789abcdef");
    for (int m = 0; m < 60; ++m)
        p->MissionProgress.push_back({"mission-" + std::to_string(m), 5, false, false, false, "2026-02-01"});
    return p;
}

// Makes a new, uniquely named folder that the caller must remove. mkdtemp overwrites the X's in
// place, which is why the pattern is a mutable string and is itself the result.
std::filesystem::path BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelloran-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// The save's text, into the buffer the repository keeps from one save to the next.
void BM_SerializeFullProfile(benchmark::State& state) {
    const auto profile = FullProfile();
    // Declared outside the loop so that its capacity survives from one pass to the next; inside,
    // the growth of the string would be timed as well.
    std::string text;
    for (auto _ : state) {
        PlayerProfileJson::SerializeInto(text, *profile, true);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SerializeFullProfile);

void BM_LoadFullProfile(benchmark::State& state) {
    const auto folder = BenchFolder();
    JsonPlayerRepository repository(folder, "bench-player");
    // The file is written once before the loop, so only Load is timed.
    repository.Save(FullProfile());
    for (auto _ : state) {
        auto loaded = repository.Load();
        benchmark::DoNotOptimize(loaded);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadFullProfile);

// The disk's floor for replacing a file safely: the same bytes written to a new file, flushed, renamed
// over the target, and the folder flushed. No serialisation, no backup.
void BareReplace(const std::filesystem::path& folder, std::string_view bytes) {
    // The temporary file lies in the target's own folder because rename can only replace a file
    // within one file system.
    const std::filesystem::path temporary = folder / "floor.json.tmp";
    const std::filesystem::path target = folder / "floor.json";
    // O_EXCL refuses a file that already exists. The rename below takes the temporary name away
    // again, so the next call can create it anew.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    // write may accept fewer bytes than asked. If 60,000 of 100,000 go out first, the next call
    // starts at offset 60,000 and asks for the remaining 40,000.
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) std::abort();
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename. In the other order a crash could leave the
    // target's name on a file whose contents were not yet written.
    if (::fsync(fd) != 0 || ::close(fd) != 0) std::abort();
    if (::rename(temporary.c_str(), target.c_str()) != 0) std::abort();
    // The rename changes an entry of the folder, not the file, so the folder needs a flush of its
    // own to make the new name last.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) std::abort();
}

// Temporary file, fsync, backup link, rename and folder fsync: the cost of every committed change,
// against the bare replacement of the same bytes timed in the same iterations (ratio_to_floor; the
// goal is at most 1.5).
void BM_AtomicSaveFullProfile(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto folder = BenchFolder();
    const auto floorFolder = folder / "floor";
    std::filesystem::create_directories(floorFolder);
    JsonPlayerRepository repository(folder, "bench-player");
    const auto profile = FullProfile();
    const std::string bytes = PlayerProfileJson::Serialize(*profile, true);
    // One untimed save and one untimed replacement come first, so the timed ones replace a file
    // that is already there.
    repository.Save(profile);
    BareReplace(floorFolder, bytes);
    Clock::duration save{};
    Clock::duration floor{};
    // Three clock readings split an iteration into the save and the floor. The time the benchmark
    // itself reports covers both, so the save's own cost is in save_us.
    for (auto _ : state) {
        const auto start = Clock::now();
        repository.Save(profile);
        const auto saved = Clock::now();
        BareReplace(floorFolder, bytes);
        const auto end = Clock::now();
        save += saved - start;
        floor += end - saved;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["save_us"] = std::chrono::duration<double, std::micro>(save).count() / iterations;
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(floor).count() / iterations;
    // Both totals cover the same iterations, so the count cancels out: 3,000 microseconds of saves
    // over 2,000 of floor is 1.5.
    state.counters["ratio_to_floor"] =
        std::chrono::duration<double>(save).count() / std::chrono::duration<double>(floor).count();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AtomicSaveFullProfile)->Unit(benchmark::kMicrosecond);

// One committed transaction without the disk: the snapshot, the mutation and the id bookkeeping.
void BM_TransactionInMemory(benchmark::State& state) {
    auto repository = std::make_shared<MemoryPlayerRepository>();
    repository->Save(FullProfile());
    PlayerService service(repository, {}, "bench-player");
    int64_t n = 0;
    for (auto _ : state) {
        // The counter gives each transaction a new id, tx-0, tx-1 and so on, so no iteration
        // repeats one that was already processed.
        auto result = service.ExecuteAtomic("tx-" + std::to_string(n++), "bench", [](PlayerProfile& p) {
            // The remainder keeps Gold under a million however long the run is: 999,999 goes to 0.
            p.Currencies.Gold = (p.Currencies.Gold + 1) % 1000000;
            return true;
        });
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_TransactionInMemory);

void BM_NormalizeFullProfile(benchmark::State& state) {
    const auto profile = FullProfile();
    std::vector<std::string> ids;
    for (const auto& unit : profile->Units) ids.push_back(unit.UnitId);
    for (auto _ : state) {
        // Normalize changes the profile it is called on, so each pass needs a fresh copy; without
        // it, later passes would work on a profile already normalised. The copy's cost is part of
        // the reported time.
        PlayerProfile copy = *profile;
        copy.Normalize(ids, "bench-player");
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_NormalizeFullProfile);

} // namespace
