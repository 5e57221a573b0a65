// Canonical writing and hashing of a battle loadout snapshot of about 59 KB of canonical bytes,
// beside plain SHA-256 of the same bytes. The machine is shared, so the figure that counts is the
// ratio of the two measured in one loop.

#include "bench/support/allocation_counter.h"
#include "core/contracts/canonical_hasher.h"
#include "platform/crypto/sha256.h"
#include "tests/core/contracts/sample_documents.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace ContractsTest;
using Pelloran::Platform::Crypto::Sha256;

namespace {

struct Fixture {
    std::shared_ptr<const CanonicalContractRegistry> registry = CanonicalContractRegistry::CreateDefault();
    std::shared_ptr<const CanonicalUtf8Writer> writer = std::make_shared<CanonicalUtf8Writer>(registry);
    CanonicalHasher hasher{writer, registry};
    CanonicalDocument document = LargeLoadout();
    std::vector<uint8_t> bytes = writer->Write(document);
    // Everything the canonical hash digests: the prefix, purpose and version, then the bytes.
    std::string hashInput = std::string(CanonicalHasher::Prefix) + "battle_loadout_snapshot" +
                            std::string(CanonicalHasher::VersionSeparator) + std::string(bytes.begin(), bytes.end());

    Fixture() {
        // The floor must digest what the hasher digests, or the ratio means nothing.
        if (hasher.Hash(document) != CanonicalHasher::ToLowerHex(Sha256::Hash(hashInput))) {
            std::fprintf(stderr, "canonical hash differs from SHA-256 of its input\n");
            std::abort();
        }
    }
};

const Fixture& Shared() {
    static const Fixture fixture;
    return fixture;
}

// Both sides run in every iteration so that a busy spell slows them alike.
void BM_CanonicalHashToSha256Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto& f = Shared();
    Clock::duration canonical{}, floor{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(f.hasher.Hash(f.document));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Sha256::Hash(f.hashInput));
        const auto t2 = Clock::now();
        canonical += t1 - t0;
        floor += t2 - t1;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["canonical_us"] = std::chrono::duration<double, std::micro>(canonical).count() / iterations;
    state.counters["sha256_us"] = std::chrono::duration<double, std::micro>(floor).count() / iterations;
    state.counters["ratio_to_sha256"] = static_cast<double>(canonical.count()) / static_cast<double>(floor.count());
    state.counters["canonical_bytes"] = static_cast<double>(f.bytes.size());
}

void BM_CanonicalWrite(benchmark::State& state) {
    const auto& f = Shared();
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(f.writer->Write(f.document));
    Pelloran::Bench::ReportAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

void BM_CanonicalHash(benchmark::State& state) {
    const auto& f = Shared();
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(f.hasher.Hash(f.document));
    Pelloran::Bench::ReportAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

void BM_HashCanonicalBytesOnly(benchmark::State& state) {
    const auto& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(f.hasher.HashCanonicalBytes("battle_loadout_snapshot", 1, f.bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

void BM_PlainSha256(benchmark::State& state) {
    const auto& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(Sha256::Hash(f.hashInput));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.hashInput.size()));
}

// Building the snapshot's values, where their text is checked and normalised.
void BM_BuildLoadout(benchmark::State& state) {
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(LargeLoadout());
    Pelloran::Bench::ReportAllocations(state, before);
}

} // namespace

BENCHMARK(BM_CanonicalHashToSha256Ratio);
BENCHMARK(BM_CanonicalWrite);
BENCHMARK(BM_CanonicalHash);
BENCHMARK(BM_HashCanonicalBytesOnly);
BENCHMARK(BM_PlainSha256);
BENCHMARK(BM_BuildLoadout);
