// Canonical writing and hashing of a battle loadout snapshot of about 64 KB of canonical bytes,
// beside plain SHA-256 of the same bytes.

#include "core/contracts/canonical_hasher.h"
#include "platform/crypto/sha256.h"
#include "tests/core/contracts/sample_documents.h"

#include <benchmark/benchmark.h>

using namespace ContractsTest;

namespace {

// Five units with 128 node ids each, given in reverse order so every set is sorted. Ids mix plain
// ASCII, characters that need escaping and CJK text that goes through normalisation.
CanonicalDocument LargeLoadout() {
    std::vector<CanonicalValuePtr> units;
    for (int slot = 5; slot >= 1; --slot) {
        std::vector<CanonicalValuePtr> nodes;
        for (int i = 127; i >= 0; --i) {
            std::string id = "node/" + std::to_string(slot) + "/" + std::to_string(1000 + i) + "/";
            if (i % 3 == 0) id += "\"quoted\"\\\t" + std::string(12, '\x01');
            if (i % 3 == 1) id += "\xE6\x98\x9F\xE6\xBD\xAE\xE5\xAE\x88\xE8\xAD\xB7" "e\xCC\x81";
            while (id.size() < 66) id += 'x';
            nodes.push_back(S(id));
        }
        units.push_back(LoadoutUnit(slot, A(std::move(nodes))));
    }
    return CanonicalDocument("battle_loadout_snapshot", 1, Loadout(std::move(units)));
}

struct Fixture {
    std::shared_ptr<const CanonicalContractRegistry> registry = CanonicalContractRegistry::CreateDefault();
    std::shared_ptr<const CanonicalUtf8Writer> writer = std::make_shared<CanonicalUtf8Writer>(registry);
    CanonicalHasher hasher{writer, registry};
    CanonicalDocument document = LargeLoadout();
    std::vector<uint8_t> bytes = writer->Write(document);
};

const Fixture& Shared() {
    static const Fixture fixture;
    return fixture;
}

void BM_CanonicalWrite(benchmark::State& state) {
    const auto& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(f.writer->Write(f.document));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
    state.counters["canonical_bytes"] = static_cast<double>(f.bytes.size());
}

void BM_CanonicalHash(benchmark::State& state) {
    const auto& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(f.hasher.Hash(f.document));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

void BM_HashCanonicalBytesOnly(benchmark::State& state) {
    const auto& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(f.hasher.HashCanonicalBytes("battle_loadout_snapshot", 1, f.bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

void BM_PlainSha256(benchmark::State& state) {
    const auto& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(Pelloran::Platform::Crypto::Sha256::Hash(f.bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

} // namespace

BENCHMARK(BM_CanonicalWrite);
BENCHMARK(BM_CanonicalHash);
BENCHMARK(BM_HashCanonicalBytesOnly);
BENCHMARK(BM_PlainSha256);
