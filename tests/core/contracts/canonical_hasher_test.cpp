/*
 * Hashes documents and ready-made canonical bytes through one hasher and compares the digests with
 * fixed SHA-256 values. The purpose name goes into the digest along with the bytes, so equal bytes
 * under two purposes give different results. The second test takes a digest from hex text to bytes
 * and back, then feeds the parser damaged copies of the same digest.
 */
#include "tests/core/contracts/contracts_test_support.h"

#include "core/contracts/canonical_hasher.h"
#include "platform/base/errors.h"

#include <gtest/gtest.h>

using namespace ContractsTest;

namespace {

// registry must stay declared before hasher: members are initialised in declaration order, and the
// hasher's initialiser reads registry.
struct Fixture {
    std::shared_ptr<const CanonicalContractRegistry> registry;
    CanonicalHasher hasher;

    // "canonical_fixture_v1" twice, under versions 1 and 2, to show the version is not hashed.
    Fixture()
        : registry(std::make_shared<const CanonicalContractRegistry>([] {
              auto manifests = CanonicalContractRegistry::CreateForGoldenFixtures()->Manifests();
              // This refers to the manifest itself, not to the vector's slot, so it stays valid
              // when push_back reallocates. Index 12 has to remain the position of
              // canonical_fixture_v1.
              const auto& fixture = *manifests[12];
              manifests.push_back(std::make_shared<const CanonicalPurposeManifest>(
                  fixture.PurposeId(), 2, fixture.Root(), fixture.MaximumRawPayloadBytes(),
                  fixture.MaximumCanonicalBytes()));
              return manifests;
          }())),
          hasher(std::make_shared<CanonicalUtf8Writer>(registry), registry) {}
};

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

} // namespace

TEST(CanonicalHasher, PrefixesPurposeAndContractVersion) {
    const Fixture f;
    // Independent SHA-256 of "ORLUNE|battle_event_identity|1|" + the identity bytes.
    const auto identity =
        O({{"EventTypeId", S("system.tick")}, {"Sequence", I(1)}, {"AuthorityEpoch", I(1)}, {"MatchId", S("match-1")}});
    EXPECT_EQ(f.hasher.Hash(CanonicalDocument("battle_event_identity", 1, identity)),
              "4c92ae8db5e2a0b20cf9d95341e8c6248507c44ed798d598c88c1661eec8b1bd");
    // With no bytes given, the digest covers the prefix alone.
    EXPECT_EQ(f.hasher.HashCanonicalBytes("canonical_fixture_v1", 1, {}),
              "48f2d58a0869405f83cf1c54de4b446b4eb387756e523d04b039a56ff9548739");

    const auto bytes = Bytes("{\"x\":1}");
    const auto underFixture = f.hasher.HashCanonicalBytes("canonical_fixture_v1", 1, bytes);
    // Version 2 can be looked up here only because Fixture registered it.
    EXPECT_EQ(underFixture, f.hasher.HashCanonicalBytes("canonical_fixture_v1", 2, bytes));
    EXPECT_NE(underFixture, f.hasher.HashCanonicalBytes("battle_event", 1, bytes));
    EXPECT_EQ(FailureOf([&] { f.hasher.HashCanonicalBytes("nope", 1, bytes); }),
              "UnknownPurpose at $: Unknown canonical purpose: nope");
    EXPECT_EQ(FailureOf([&] { f.hasher.Hash(CanonicalDocument("battle_event_identity", 1, O({}))); }),
              "MissingRequiredField at $.MatchId: Required field is missing.");
    EXPECT_THROW(CanonicalHasher(nullptr, f.registry), Pelloran::Platform::ArgumentNullError);
}

TEST(CanonicalHasher, ParsesOnlyLowercaseHex) {
    const Fixture f;
    const auto hash = f.hasher.HashCanonicalBytes("battle_event", 1, Bytes("{}"));
    ASSERT_EQ(hash.size(), 64u);
    const auto bytes = CanonicalHasher::ParseLowerHexSha256(hash, "$.H");
    EXPECT_EQ(CanonicalHasher::ToLowerHex(bytes), hash);

    // The upper-case entry works only if the digest holds a letter from a to f. The hashed input
    // is fixed, so the digest cannot drift into digits alone.
    std::string upper = hash;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::pair<std::string, std::string> cases[] = {
        {upper, "HashMismatch at $.H: SHA-256 contains non-canonical hex characters."},
        {hash.substr(0, 63), "HashMismatch at $.H: SHA-256 must contain exactly 64 lowercase hex characters."},
        {hash + "0", "HashMismatch at $.H: SHA-256 must contain exactly 64 lowercase hex characters."},
        {hash.substr(0, 63) + "g", "HashMismatch at $.H: SHA-256 contains non-canonical hex characters."},
        // 64 characters, one of them two bytes long: a bad character, not a bad length.
        {hash.substr(0, 63) + "\xC3\xA9", "HashMismatch at $.H: SHA-256 contains non-canonical hex characters."},
    };
    // The init-capture gives the lambda an ordinary name, since C++17 does not let a lambda
    // capture a structured binding directly.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(FailureOf([&text = text] { CanonicalHasher::ParseLowerHexSha256(text, "$.H"); }), expected) << text;
    }
}
