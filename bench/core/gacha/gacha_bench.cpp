/*
 * Times a confirmed ten-pull from quote to committed result, going through the gacha, reward and
 * player services. Both benchmarks run the same loop in TenPulls and differ in the repository they
 * hand it: one keeps the profile in memory, the other writes JSON to a temporary folder. The
 * profile is stored before the services are built over it, and each iteration refills the
 * currency, asks for a quote and commits it under a new transaction id.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/support/allocation_counter.h"
#include "core/gacha/gacha_service.h"
#include "core/profile/json_player_repository.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/service/reward_service.h"

using namespace Pelloran::Core;
using Gacha::GachaRarity;

namespace {

constexpr int HeroCount = 58;

// The standard pool's shape: 58 heroes over four rarities at the published rates.
Gacha::GachaPoolDefinition Pool() {
    Gacha::GachaPoolDefinition pool;
    pool.rates = {{GachaRarity::Common, 0.6f},
                  {GachaRarity::Rare, 0.28f},
                  {GachaRarity::Epic, 0.1f},
                  {GachaRarity::Legendary, 0.02f}};
    for (int i = 0; i < HeroCount; ++i) {
        // Indices 0-12 are Common (13 heroes), 13-32 Rare (20), 33-42 Epic (10) and 43-57
        // Legendary (15). The cast counts on the enumerators being numbered 0 to 3 in that order.
        const auto rarity = static_cast<GachaRarity>(i < 13 ? 0 : i < 33 ? 1 : i < 43 ? 2 : 3);
        pool.units.push_back({"hero-" + std::to_string(i), rarity, 100});
    }
    pool.duplicateRewards = {
        {GachaRarity::Common, 5}, {GachaRarity::Rare, 10}, {GachaRarity::Epic, 20}, {GachaRarity::Legendary, 40}};
    return pool;
}

// A player well into the game: every hero owned, the summon history and the transaction window full.
std::shared_ptr<Profile::PlayerProfile> Veteran() {
    std::vector<std::string> ids;
    // These ids must be spelled as in Pool, or the drawn heroes would not count as owned.
    for (int i = 0; i < HeroCount; ++i) ids.push_back("hero-" + std::to_string(i));
    auto p = std::make_shared<Profile::PlayerProfile>(Profile::PlayerProfile::CreateDefault(ids, "bench-player"));
    p->UnlockedUnits = ids;
    // g / 10 gives ten neighbouring entries one transaction id, as a ten-pull would: entries 0 to
    // 9 share gacha-ten-0. g % HeroCount starts again at hero-0 after entry 57.
    for (size_t g = 0; g < Gacha::GachaService::MaxHistory; ++g)
        p->GachaHistory.push_back({"gacha-ten-" + std::to_string(g / 10), "dorovori-standard", ids[g % HeroCount],
                                   "Rare", false, "2026-12-01T10:00:00.0000000Z"});
    for (size_t t = 0; t < Profile::PlayerService::ProcessedTransactionWindow; ++t)
        p->ProcessedTransactionIds.push_back("gacha-ten-" + std::to_string(t));
    return p;
}

void TenPulls(benchmark::State& state, const std::shared_ptr<Profile::IPlayerRepository>& repository) {
    repository->Save(Veteran());
    Profile::PlayerService players(repository, {}, "bench-player");
    Rewards::RewardService rewards(&players, nullptr);
    Gacha::GachaService service(&players, &rewards, Gacha::SeededGachaDraw(7));
    const Gacha::GachaPoolDefinition pool = Pool();
    int64_t n = 0;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        // The balance is set to exactly one pull's price each time, so the number of iterations
        // cannot run the player out of diamonds.
        players.Profile().Currencies.Diamonds = pool.tenPullCost;
        const Gacha::GachaQuote quote = service.Quote(&pool, 10);
        // n++ gives each pull its own id. The prefix differs from the one in the veteran's window,
        // so no pull carries an id that is already recorded there.
        Gacha::GachaPullResult result = service.PullConfirmed(&pool, quote, "bench-ten-" + std::to_string(n++));
        if (!result.Success) state.SkipWithError(result.Message.c_str());
        benchmark::DoNotOptimize(result);
    }
    Pelloran::Bench::ReportAllocations(state, before);
}

// The service's own work: the quote, the draws, the rewards and the transaction's snapshot.
void BM_TenPullQuoteAndCommitInMemory(benchmark::State& state) {
    TenPulls(state, std::make_shared<Profile::MemoryPlayerRepository>());
}
BENCHMARK(BM_TenPullQuoteAndCommitInMemory)->Unit(benchmark::kMicrosecond);

// As the game does it: the committed pull is written to the save file before the answer.
void BM_TenPullQuoteAndCommitToDisk(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelloran-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string itself, so pattern holds the real folder name for
    // the repository and for the removal below.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    TenPulls(state, std::make_shared<Profile::JsonPlayerRepository>(pattern, "bench-player"));
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_TenPullQuoteAndCommitToDisk)->Unit(benchmark::kMicrosecond);

} // namespace
