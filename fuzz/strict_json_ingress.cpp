// The strict JSON ingress of canonical records. Input: a purpose id on the first line, then the bytes
// as they would arrive from the server. Whatever the reader accepts must be JSON to the general
// parser too, and must come out of the canonical writer as bytes that the reader accepts again and
// that write back to themselves: accepted input reaches one fixed point after a single read.
// (Purposes whose canonical form leaves members out are only read: their canonical bytes are no
// transport.)
#include "core/contracts/canonical_strict_json_ingress.h"
#include "fuzz/canonical_round_trip.h"
#include "fuzz/fuzz_check.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

using namespace Pelloran::Core::Contracts;

namespace {

const CanonicalContractRegistryPtr& Registry() {
    static const auto registry = CanonicalContractRegistry::CreateForGoldenFixtures();
    return registry;
}

const CanonicalPurposeManifest* ManifestOf(std::string_view purpose) {
    for (const auto& manifest : Registry()->Manifests()) {
        if (manifest->PurposeId() == purpose) return manifest.get();
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CanonicalStrictJsonIngress ingress(Registry());
    static const CanonicalUtf8Writer writer(Registry());

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const std::string_view purpose = input.substr(0, newline);
    const std::span<const uint8_t> json(data + newline + 1, size - newline - 1);
    const CanonicalPurposeManifest* manifest = ManifestOf(purpose);
    const int32_t version = manifest ? manifest->SchemaVersion() : 1;

    std::vector<uint8_t> first;
    try {
        first = writer.Write(ingress.ParseAndValidate(purpose, version, json));
    } catch (const CanonicalContractException&) {
        return 0; // refused: the only way the reader may fail
    }
    // Stricter than JSON, never looser.
    FUZZ_CHECK(nlohmann::json::accept(json.begin(), json.end()), "the strict reader accepted text that is not JSON");
    if (!PelloranFuzz::CanonicalFormIsComplete(*manifest->Root())) return 0;

    std::vector<uint8_t> second;
    try {
        second = writer.Write(ingress.ParseAndValidate(purpose, version, std::span<const uint8_t>(first)));
    } catch (const CanonicalContractException& failure) {
        std::fprintf(stderr, "canonical output refused: %s\n", failure.ToString().c_str());
        FUZZ_CHECK(false, "the reader refuses what the writer made of accepted input");
    }
    FUZZ_CHECK(second == first, "canonical bytes do not write back to themselves");
    return 0;
}
