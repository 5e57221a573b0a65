/*
 * Pins how a registry is turned into text, fingerprinted, searched for schema ids and bounded in
 * size, using small hand-built schemas beside the production registry. The fingerprint tests
 * compare fixed digests, so an intended contract change has to update them, while the bound tests
 * spell out their sums. The last two tests cover what happens to a computed hash afterwards:
 * comparing a repeated request with its stored record, and checking a client's hash against the
 * server's own.
 */
#include "tests/core/contracts/contracts_test_support.h"

#include "core/contracts/canonical_hasher.h"
#include "core/contracts/canonical_idempotency.h"
#include "core/contracts/canonical_manifest_inspector.h"
#include "core/contracts/canonical_schema_builders.h"

#include <gtest/gtest.h>

using namespace ContractsTest;
namespace Build = Pelloran::Core::Contracts::SchemaBuilders;

namespace {

// Wraps one schema in a registry under purpose p, version 1. The defaults 100 and 200 are the raw
// and canonical byte limits and show up in that order in the described manifest line.
CanonicalContractRegistry Single(CanonicalObjectDefinitionPtr root, int32_t raw = 100, int32_t canonical = 200) {
    return CanonicalContractRegistry(
        {std::make_shared<const CanonicalPurposeManifest>("p", 1, std::move(root), raw, canonical)});
}

// Without an explicit limit the result is the plain worst-case sum; a caller that passes
// maximumCanonicalBytes can see the sum cut down to it.
int64_t Bound(std::vector<CanonicalFieldDefinition> fields,
              std::optional<CanonicalTaggedUnionDefinition> tagged = std::nullopt,
              int32_t maximumCanonicalBytes = CanonicalObjectDefinition::NoCanonicalByteLimit) {
    return CanonicalManifestInspector::ComputeSchemaCanonicalUpperBound(
        CanonicalObjectDefinition("b_v1", std::move(fields), std::move(tagged), 128, maximumCanonicalBytes));
}

} // namespace

TEST(CanonicalManifestInspector, DescribesARegistryLineByLine) {
    const auto root =
        Build::Object("root_v1", CanonicalTaggedUnionDefinition("Kind", {CanonicalUnionArmDefinition("a", "A")}),
                      {Build::Id("Kind"), Build::OptionalObject("A", Build::Object("a_v1", {})),
                       Build::ArrayField("Tags", Build::ArrayOfIds(3))});
    // Fields come out in declared order, and a nested object or array is described directly after
    // the field that holds it. The bound adds up as 2 braces, Kind 3+4+770, a comma with A
    // 1+3+1+2, and a comma with Tags 1+3+4+2314, which gives 3108. 2314 is 2 brackets, three ids
    // of 770 and 2 commas.
    EXPECT_EQ(CanonicalManifestInspector::DescribeRegistry(Single(root)), "manifest|p|1|100|200|32\n"
                                                                          "schema-canonical-upper-bound|3108\n"
                                                                          "object|root_v1|128|2147483647\n"
                                                                          "union|Kind|-|-|1\n"
                                                                          "arm|a|A|0\n"
                                                                          "conditional-null-rules|0\n"
                                                                          "field|Kind|3|1|0|1|0|128|0|0\n"
                                                                          "field|A|5|0|0|1|1|4096|0|0\n"
                                                                          "object|a_v1|128|2147483647\n"
                                                                          "conditional-null-rules|0\n"
                                                                          "field|Tags|4|1|0|1|1|4096|0|0\n"
                                                                          "array|3|1|0|3|128|0|0\n");
}

TEST(CanonicalManifestInspector, FingerprintsTheProductionRegistry) {
    const auto registry = CanonicalContractRegistry::CreateDefault();
    const auto fingerprint = CanonicalManifestInspector::ComputeRegistrySha256(*registry);
    // The wire format of all twelve manifests: any change of a name, flag, limit or order moves it.
    EXPECT_EQ(fingerprint, "6bcd3e02af477dcb39c7fd9e5edb2f882492f04c019643f5b08cb6776d070473");
    // A second registry built from scratch gives the same digest, so the fingerprint rests on
    // content and not on object addresses.
    EXPECT_EQ(fingerprint,
              CanonicalManifestInspector::ComputeRegistrySha256(*CanonicalContractRegistry::CreateDefault()));
    // Manifests() is copied into a local vector, so the swap leaves the registry untouched and
    // changes nothing but the order.
    auto manifests = registry->Manifests();
    std::swap(manifests[0], manifests[1]);
    EXPECT_NE(CanonicalManifestInspector::ComputeRegistrySha256(CanonicalContractRegistry(manifests)), fingerprint);
    const auto description = CanonicalManifestInspector::DescribeRegistry(*registry);
    // The newline in the searched text anchors the end of the line, so a longer last number could
    // not match by its first digits.
    EXPECT_NE(description.find("manifest|battle_event|1|12288|16384|32\n"), std::string::npos);
    EXPECT_NE(
        description.find("conditional-null|EventTypeId|unit.removed|Payload.UnitLifecyclePayload.RemoveReasonId|1\n"),
        std::string::npos);
    // The golden registry has its own digest, so a change to a fixture manifest shows here even
    // when the production digest above stays the same.
    EXPECT_EQ(CanonicalManifestInspector::ComputeRegistrySha256(*CanonicalContractRegistry::CreateForGoldenFixtures()),
              "b09b69884e432c981a84eddbcd2e74f22d5ab35b2e9ee6633e01dd132f9297a1");
}

TEST(CanonicalManifestInspector, ListsSchemaIdsOnceInOrdinalOrder) {
    const auto ids = CanonicalManifestInspector::EnumerateSchemaIds(*CanonicalContractRegistry::CreateDefault());
    // A schema may be used in several places, yet its id has to be listed once.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "reward_entry_v1"), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "store_price_definition_v1"), 1);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_TRUE(CanonicalManifestInspector::ContainsSchema(*CanonicalContractRegistry::CreateDefault(),
                                                           "enemy_reached_goal_payload_v1"));
    EXPECT_FALSE(
        CanonicalManifestInspector::ContainsSchema(*CanonicalContractRegistry::CreateDefault(), "Reward_entry_v1"));

    // The root is met first, but B (0x42) sorts before a (0x61). Neither discovery order nor a
    // case-insensitive sort would give this result.
    const auto mixed = Build::Object("a_root", {Build::ObjectField("X", Build::Object("B_upper", {}))});
    EXPECT_EQ(CanonicalManifestInspector::EnumerateSchemaIds(Single(mixed)),
              (std::vector<std::string>{"B_upper", "a_root"}));
}

TEST(CanonicalManifestInspector, UpperBoundsFollowTheWorstCase) {
    using Kind = CanonicalValueKind;
    // Two braces, then per member: quotes and colon (3), the name, the value bound; commas between.
    EXPECT_EQ(Bound({Build::String("S", 10)}), 2 + 3 + 1 + 62);
    // The fixed value 7 needs one character, but the field may also be null, so the four letters
    // of null set the bound.
    EXPECT_EQ(
        Bound({CanonicalFieldDefinition("X", Kind::Int64, true, true, true, true, 4096, nullptr, nullptr, true, 7)}),
        2 + 3 + 1 + 4);
    // The longest of true, false and null is false, with 5 characters.
    EXPECT_EQ(Bound({CanonicalFieldDefinition("X", Kind::Boolean, true, true)}), 2 + 3 + 1 + 5);
    EXPECT_EQ(Bound({Build::Version("V")}), 2 + 3 + 1 + 1);
    const auto ints = [](int32_t maximum) {
        return Build::ArrayField("L", std::make_shared<const CanonicalArrayDefinition>(
                                          Kind::Int64, CanonicalArrayOrderKind::Int64, maximum));
    };
    // The longest Int64 is -9223372036854775808, 20 characters. Three of them with 2 brackets and
    // 2 commas make 64, and a single one with its brackets makes 22.
    EXPECT_EQ(Bound({ints(3)}), 2 + 3 + 1 + 64);
    EXPECT_EQ(Bound({ints(1)}), 2 + 3 + 1 + 22);
    EXPECT_EQ(Bound({Build::Integer("A"), Build::Integer("B")}), 2 + 24 + 1 + 24);
    // An excluded field adds neither name, value nor comma, so only the braces remain.
    EXPECT_EQ(Bound({Build::ExcludedString("Hidden", 512)}), 2);

    const auto payload = [](int32_t bytes) { return Build::Object("p_v1", {Build::String("T", bytes)}); };
    // Arms of bounds 3 + 1 + (2 + 3 + 1 + 6b + 2): only the larger one counts.
    const auto tagged = CanonicalTaggedUnionDefinition(
        "K", {CanonicalUnionArmDefinition("a", "Small"), CanonicalUnionArmDefinition("b", "Large")});
    // 770 is an id of at most 128 bytes at six characters each, plus two quotes.
    const int64_t kind = 3 + 1 + 770;
    // The leading 1 is the comma after K. Large comes to 197 and Small to 77, so the whole bound
    // is 2 + 774 + 197 = 973.
    const int64_t large = 1 + 3 + 5 + (2 + 3 + 1 + 6 * 30 + 2);
    EXPECT_EQ(Bound({Build::Id("K"), Build::OptionalObject("Small", payload(10)),
                     Build::OptionalObject("Large", payload(30))},
                    tagged),
              2 + kind + large);
    // The sum alone would be 2 + 3 + 1 + 2 + 6 * 4096 = 24584; the schema's own limit of 100
    // replaces it.
    EXPECT_EQ(Bound({Build::String("S", 4096)}, std::nullopt, 100), 100);
}

TEST(CanonicalIdempotency, DecidesReplayConflictOrScope) {
    using Decision = CanonicalIdempotencyDecision;
    // The first two values form the scope and are compared first. Only when both are equal can a
    // difference in version, purpose or hash be a conflict, which is why the p2 entry, different
    // in nearly everything, is merely another scope. The match is case-sensitive, so R1 is not r1.
    const CanonicalIdempotencyRecord existing("p1", "r1", 1, "transaction_command", "h1");
    const std::pair<CanonicalIdempotencyRecord, Decision> cases[] = {
        {CanonicalIdempotencyRecord("p1", "r1", 1, "transaction_command", "h1"), Decision::ReplayExisting},
        {CanonicalIdempotencyRecord("p1", "r1", 1, "transaction_command", "h2"), Decision::Conflict},
        {CanonicalIdempotencyRecord("p1", "r1", 2, "transaction_command", "h1"), Decision::Conflict},
        {CanonicalIdempotencyRecord("p1", "r1", 1, "gacha_result_receipt", "h1"), Decision::Conflict},
        {CanonicalIdempotencyRecord("p2", "r1", 9, "other", "h9"), Decision::DifferentScope},
        {CanonicalIdempotencyRecord("p1", "R1", 1, "transaction_command", "h1"), Decision::DifferentScope},
    };
    for (const auto& [incoming, decision] : cases) {
        EXPECT_EQ(CanonicalIdempotencyEvaluator::Compare(existing, incoming), decision);
        // ThrowIfConflict has to agree with Compare: it throws for Conflict and lets both other
        // decisions pass.
        const auto failure = FailureOf(
            [&, &incoming = incoming] { CanonicalIdempotencyEvaluator::ThrowIfConflict(existing, incoming); });
        EXPECT_EQ(failure, decision == Decision::Conflict
                               ? "IdempotencyConflict at $.RequestId: RequestId was already committed with a different "
                                 "contract, purpose, or server payload hash."
                               : "no failure");
    }
}

TEST(CanonicalServerAuthority, RecomputesAndOnlyComparesTheClientHash) {
    const auto registry = CanonicalContractRegistry::CreateDefault();
    const auto hasher =
        std::make_shared<const CanonicalHasher>(std::make_shared<CanonicalUtf8Writer>(registry), registry);
    const CanonicalServerAuthority authority(hasher);
    const CanonicalDocument document(
        "battle_event_identity", 1,
        O({{"MatchId", S("m")}, {"AuthorityEpoch", I(1)}, {"Sequence", I(2)}, {"EventTypeId", S("e")}}));
    const auto expected = hasher->Hash(document);
    std::string upper = expected;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The flags are provided and matched. An empty text counts as not provided, just like nullopt.
    // A hash in upper case or of the wrong length counts as provided but unmatched, and neither
    // makes the call fail.
    const std::tuple<std::optional<std::string>, bool, bool> cases[] = {{expected, true, true},
                                                                        {upper, true, false},
                                                                        {std::string(), false, false},
                                                                        {std::nullopt, false, false},
                                                                        {"0000", true, false}};
    for (const auto& [client, provided, matched] : cases) {
        const auto result = authority.RecomputeResolved(document, client);
        // Whatever the client sent, the returned hash is the one the server computed from the
        // document.
        EXPECT_EQ(result.ServerPayloadHash, expected);
        EXPECT_EQ(result.ClientHashProvided, provided);
        EXPECT_EQ(result.ClientHashMatched, matched);
    }
}
