/*
 * Checks which canonical schema definitions are accepted, at the two stages where they can be
 * refused. Constructors reject arguments that are wrong by themselves, while the registry walks
 * whole manifests and rejects faults that show only when fields, sort keys, union arms and null
 * rules are seen together. Small builder helpers assemble the schemas, and failures are turned
 * into strings so that the exact message and path can be compared. Other tests pin the default
 * registry's contents, its lookup errors and the extra manifests of the golden fixture registry.
 */
#include "tests/core/contracts/contracts_test_support.h"

#include "core/contracts/canonical_manifest_inspector.h"
#include "platform/base/errors.h"

#include <gtest/gtest.h>

using namespace ContractsTest;
using Pelloran::Platform::ArgumentError;
using Pelloran::Platform::ArgumentOutOfRangeError;
using Kind = CanonicalValueKind;
using Order = CanonicalArrayOrderKind;

namespace {

// Fixes the field limit at 128 and sets no canonical byte limit, so a small test schema is never
// refused for its size and the fault under test is the one reported.
CanonicalObjectDefinitionPtr Obj(std::string id, std::vector<CanonicalFieldDefinition> fields,
                                 std::optional<CanonicalTaggedUnionDefinition> tagged = std::nullopt,
                                 std::vector<CanonicalConditionalNullRuleDefinition> rules = {}) {
    return std::make_shared<const CanonicalObjectDefinition>(std::move(id), std::move(fields), std::move(tagged), 128,
                                                             CanonicalObjectDefinition::NoCanonicalByteLimit,
                                                             std::move(rules));
}

// The purpose id matters to the expected messages: the registry uses it as the first part of an
// error path, so purpose "p" with field "A" gives "p.A".
CanonicalPurposeManifestPtr Manifest(std::string purpose, CanonicalObjectDefinitionPtr root, int32_t version = 1) {
    return std::make_shared<const CanonicalPurposeManifest>(std::move(purpose), version, std::move(root), 1024, 1024);
}

// The two flags are independent: required says whether the field may be absent, nullable whether
// it may hold null. The refusal cases need each one varied alone.
CanonicalFieldDefinition Str(std::string name, bool required = true, bool nullable = false) {
    return CanonicalFieldDefinition(std::move(name), Kind::String, required, nullable);
}
CanonicalFieldDefinition Int(std::string name, bool required = true, bool nullable = false) {
    return CanonicalFieldDefinition(std::move(name), Kind::Int64, required, nullable);
}
// The object schema is the eighth positional argument, so the ones before it are spelled out. The
// 4096 is the UTF-8 byte limit.
CanonicalFieldDefinition ObjField(std::string name, CanonicalObjectDefinitionPtr def, bool required = true,
                                  bool nullable = false) {
    return CanonicalFieldDefinition(std::move(name), Kind::Object, required, nullable, true, true, 4096,
                                    std::move(def));
}
// An array schema follows the object schema slot, which stays null here. The field is always
// required and non-null.
CanonicalFieldDefinition ArrField(std::string name, CanonicalArrayDefinitionPtr def) {
    return CanonicalFieldDefinition(std::move(name), Kind::Array, true, false, true, true, 4096, nullptr,
                                    std::move(def));
}

// Builds a registry and returns the refusal text. Only the registry's own checks are covered,
// because the manifests are already constructed when they arrive as an argument.
std::string RegistryError(std::vector<CanonicalPurposeManifestPtr> manifests) {
    try {
        CanonicalContractRegistry registry(std::move(manifests));
    } catch (const ArgumentError& error) {
        return error.what();
    }
    // An accepted registry yields this word, so a case that expects a refusal fails on a visible
    // mismatch.
    return "valid";
}

} // namespace

TEST(CanonicalContractRegistry, ResolvesByPurposeAndVersion) {
    const auto registry = CanonicalContractRegistry::CreateDefault();
    EXPECT_EQ(registry->Resolve("battle_event", 1).Root()->SchemaId(), "battle_event_v1");
    // A known purpose with an unknown version gets its own error kind. The next two checks show
    // that purpose lookup is case-sensitive and that an empty registry reports an unknown purpose.
    EXPECT_EQ(FailureOf([&] { registry->Resolve("battle_event", 2); }),
              "UnknownSchemaVersion at $: Unsupported schema version 2 for purpose battle_event.");
    EXPECT_EQ(FailureOf([&] { registry->Resolve("Battle_Event", 1); }),
              "UnknownPurpose at $: Unknown canonical purpose: Battle_Event");
    EXPECT_EQ(FailureOf([] { CanonicalContractRegistry().Resolve("battle_event", 1); }),
              "UnknownPurpose at $: Unknown canonical purpose: battle_event");

    const auto root = Obj("r", {Int("A")});
    // Manifests are keyed by purpose and version together: "p" may appear as versions 1 and 2, but
    // two manifests for "p" version 1 are duplicates, even when they share the same root.
    const CanonicalContractRegistry twoVersions({Manifest("p", root, 1), Manifest("p", Obj("r2", {Int("B")}), 2)});
    EXPECT_EQ(twoVersions.Resolve("p", 2).Root()->SchemaId(), "r2");
    EXPECT_EQ(RegistryError({Manifest("p", root), Manifest("p", root)}), "Duplicate canonical manifest: p");
    EXPECT_EQ(RegistryError({Manifest("p", root), nullptr}), "Registry manifests cannot contain null.");
}

// Rows are matched by position, so reordering the default manifests fails this test as surely as
// changing a limit does.
TEST(CanonicalContractRegistry, DefaultHoldsTheTwelveProductionManifestsInOrder) {
    struct Row {
        const char* purpose;
        const char* root;
        int32_t raw;
        int32_t canonical;
    };
    const Row rows[] = {
        {"battle_loadout_snapshot", "battle_loadout_snapshot_v1", 49152, 65536},
        {"battle_event_identity", "battle_event_identity_v1", 4096, 4096},
        {"battle_event", "battle_event_v1", 12288, 16384},
        {"constellation_effect_definition", "constellation_effect_definition_v1", 24576, 32768},
        {"transaction_command", "transaction_command_v1", 49152, 65536},
        {"transaction_result", "transaction_result_v1", 98304, 131072},
        {"gacha_result_receipt", "gacha_result_receipt_v1", 98304, 131072},
        {"content_catalog_v1", "content_catalog_v1", 4194304, 6291456},
        {"store_catalog_v1", "store_catalog_v1", 2097152, 3145728},
        {"gacha_banner_v1", "gacha_banner_v1", 524288, 1048576},
        {"game_content_release_v1", "game_content_release_v1", 65536, 65536},
        {"signed_catalog_envelope_v1", "signed_catalog_envelope_v1", 16384, 16384},
    };
    const auto registry = CanonicalContractRegistry::CreateDefault();
    // This has to stop the test on a mismatch, since the loop below indexes twelve entries without
    // checking.
    ASSERT_EQ(registry->Manifests().size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        const auto& manifest = *registry->Manifests()[i];
        EXPECT_EQ(manifest.PurposeId(), rows[i].purpose);
        EXPECT_EQ(manifest.Root()->SchemaId(), rows[i].root);
        EXPECT_EQ(manifest.SchemaVersion(), 1);
        EXPECT_EQ(manifest.MaximumRawPayloadBytes(), rows[i].raw);
        EXPECT_EQ(manifest.MaximumCanonicalBytes(), rows[i].canonical);
        EXPECT_EQ(manifest.MaximumDepth(), 32);
    }
    // Built afresh each time, but the reward entry is one instance within a registry.
    EXPECT_NE(CanonicalContractRegistry::CreateDefault()->Manifests()[0], registry->Manifests()[0]);
    // The numbers in Fields() are positions in the schema's field list, so a field inserted ahead
    // of one of them shifts the lookup and the index must move with it.
    const auto debits = registry->Resolve("transaction_command", 1).Root()->Fields()[16].ArrayDefinition();
    const auto entries = registry->Resolve("store_catalog_v1", 1).Root()->Fields()[6].ArrayDefinition();
    EXPECT_EQ(debits->ObjectItemDefinition()->SchemaId(), "reward_entry_v1");
    // Compares pointers, not contents: the transaction command and the store catalogue must share
    // one reward entry object, and an equal copy would fail.
    EXPECT_EQ(debits->ObjectItemDefinition(),
              entries->ObjectItemDefinition()->Fields()[1].ArrayDefinition()->ObjectItemDefinition());
}

TEST(CanonicalContractRegistry, GoldenFixturesAppendTwoManifests) {
    const auto fixtures = CanonicalContractRegistry::CreateForGoldenFixtures();
    ASSERT_EQ(fixtures->Manifests().size(), 14u);
    EXPECT_EQ(fixtures->Manifests()[12]->PurposeId(), "canonical_fixture_v1");
    EXPECT_EQ(fixtures->Manifests()[13]->PurposeId(), "canonical_depth_fixture_v1");
    EXPECT_EQ(fixtures->Manifests()[13]->MaximumDepth(), 4);
    // The braces hold two iterators, not two manifests, so the vector is filled from the range:
    // entries 0 to 11, leaving out the two fixtures.
    const CanonicalContractRegistry production({fixtures->Manifests().begin(), fixtures->Manifests().begin() + 12});
    // Equal digests show that the first twelve fixture manifests describe the same contracts as
    // the default registry, although the two registries are built separately.
    EXPECT_EQ(CanonicalManifestInspector::ComputeRegistrySha256(production),
              CanonicalManifestInspector::ComputeRegistrySha256(*CanonicalContractRegistry::CreateDefault()));
}

// Each schema here can be constructed by itself; the fault surfaces only when a registry is made
// from it. A check moved into a constructor would throw while the table is being built, outside
// RegistryError.
TEST(CanonicalContractRegistry, RefusesInvalidSchemas) {
    // One field for each way a string sort key can fail: Nullable may be null, Optional may be
    // absent, Number has the wrong kind. Key is the valid one.
    const auto item = Obj("item", {Str("Key"), Str("Nullable", true, true), Str("Optional", false), Int("Number")});
    // Wraps the item schema in an array ordered by the given keys, so the cases differ only in
    // their keys and the errors point at p.Items.
    const auto keyed = [&](std::vector<CanonicalSortKeyDefinition> keys) {
        return Obj("root", {ArrField("Items", std::make_shared<const CanonicalArrayDefinition>(
                                                  Kind::Object, Order::ObjectKeys, 8, item, 0, 4096, true, keys))});
    };
    // Pairs a discriminator value with the field that carries its payload. Secondary values narrow
    // the match: x with {a, b} and x with {b} collide on the pair (x, b), while two arms for x
    // without secondaries collide on x itself.
    const auto arm = [](const char* value, const char* field, std::vector<std::string> secondary = {}) {
        return CanonicalUnionArmDefinition(value, field, std::move(secondary));
    };
    // Has no fields, because the cases using it concern how the arm field is declared and not what
    // it contains.
    const auto payload = Obj("payload", {});
    // Reads as: when Type is "x", the target must be null. For that to be possible the target has
    // to be nullable, and a second rule for the same condition and target is refused.
    const auto rule = [](const char* target) {
        return CanonicalConditionalNullRuleDefinition("Type", "x", target,
                                                      CanonicalConditionalNullRequirement::MustBeNull);
    };

    // Starts at the innermost object and wraps it 33 times, which puts the leaf 33 steps below the
    // root, one more than the 32 allowed.
    CanonicalObjectDefinitionPtr deep = Obj("leaf", {});
    for (int i = 0; i < 33; ++i) deep = Obj("level", {ObjField("Next", deep)});

    // Each entry pairs a root schema with the full message expected for it. Paths start at the
    // purpose "p", and "[]" marks a step into array items, so a duplicate field inside an item
    // schema reads "p.Items[].A". In the rule on Sub, the value "zz" is refused because the
    // union's only arm lists "a" as its secondary value.
    const std::pair<CanonicalObjectDefinitionPtr, std::string> cases[] = {
        {Obj("root", {Int("A"), Str("A")}), "Duplicate schema field p.A"},
        {keyed({CanonicalSortKeyDefinition("Nullable", CanonicalSortKeyKind::StringOrdinal)}),
         "Array sort key kind/nullability is invalid at p.Items"},
        {keyed({CanonicalSortKeyDefinition("Optional", CanonicalSortKeyKind::StringOrdinal)}),
         "Array sort key kind/nullability is invalid at p.Items"},
        {keyed({CanonicalSortKeyDefinition("Number", CanonicalSortKeyKind::StringOrdinal)}),
         "Array sort key kind/nullability is invalid at p.Items"},
        {keyed({CanonicalSortKeyDefinition("Nope", CanonicalSortKeyKind::Int64)}), "Unknown array sort key at p.Items"},
        {keyed({CanonicalSortKeyDefinition("Key", CanonicalSortKeyKind::StringOrdinal),
                CanonicalSortKeyDefinition("Key", CanonicalSortKeyKind::StringOrdinal)}),
         "Duplicate array sort key at p.Items"},
        {keyed({}), "Object-key array has no sort keys at p.Items"},
        {Obj("root",
             {ArrField("Names", std::make_shared<const CanonicalArrayDefinition>(Kind::String, Order::Int64, 8))}),
         "Int64 ordering requires Int64 items at p.Names"},
        {Obj("root",
             {ArrField("Items", std::make_shared<const CanonicalArrayDefinition>(
                                    Kind::Object, Order::ObjectKeys, 8, Obj("bad", {Int("A"), Int("A")}), 0, 4096, true,
                                    std::vector{CanonicalSortKeyDefinition("A", CanonicalSortKeyKind::Int64)}))}),
         "Duplicate schema field p.Items[].A"},
        {Obj("root", {Str("Type"), ObjField("One", payload, false), ObjField("Two", payload, false)},
             CanonicalTaggedUnionDefinition("Type", {arm("x", "One"), arm("x", "Two")})),
         "Ambiguous union discriminator pairing at p"},
        {Obj("root", {Str("Type"), Str("Sub"), ObjField("One", payload, false), ObjField("Two", payload, false)},
             CanonicalTaggedUnionDefinition("Type", "", "Sub", {arm("x", "One", {"a", "b"}), arm("x", "Two", {"b"})})),
         "Ambiguous union discriminator pairing at p"},
        {Obj("root", {Str("Type"), ObjField("One", payload)},
             CanonicalTaggedUnionDefinition("Type", {arm("x", "One")})),
         "Union arm must be an optional non-null object at p.One"},
        {Obj("root", {Str("Type", false)}, CanonicalTaggedUnionDefinition("Type", {arm("x", "One")})),
         "Union discriminator must be a required non-null string at p"},
        {Obj("root", {Str("Type")}, CanonicalTaggedUnionDefinition("Type", {})), "Tagged union has no arms at p"},
        {Obj("root", {Str("Type"), Str("Target")}, std::nullopt, {rule("Target")}),
         "Conditional target must be a required nullable field at p.Target"},
        {Obj("root", {Str("Type"), Str("Target", true, true)}, std::nullopt, {rule("Target"), rule("Target")}),
         "Duplicate conditional field rule at p"},
        {Obj("root", {Str("Type"), Str("Sub"), ObjField("One", Obj("payload", {Str("Target", true, true)}), false)},
             CanonicalTaggedUnionDefinition("Type", "", "Sub", {arm("y", "One", {"a"})}),
             {CanonicalConditionalNullRuleDefinition("Sub", "zz", "One.Target",
                                                     CanonicalConditionalNullRequirement::MustBeNull)}),
         "Conditional discriminator value is not registered by the tagged union at p"},
        {deep, "Object schema nesting exceeds 32 at p" +
                   [] {
                       std::string s;
                       // Gives one ".Next" per wrapper, so the expected path ends at the leaf.
                       // This count must stay equal to that of the loop that builds the nesting.
                       for (int i = 0; i < 33; ++i) s += ".Next";
                       return s;
                   }()},
    };
    for (const auto& [root, message] : cases) EXPECT_EQ(RegistryError({Manifest("p", root)}), message);
}

// Covers faults a constructor can see from its own arguments, with no registry involved. The
// parameter name is compared too, so renaming a reported parameter breaks these expectations.
TEST(CanonicalSchema, ConstructorsRefuseBadDefinitions) {
    // Turns a refusal into text: range errors give "range:" and the parameter name, other argument
    // errors give the message followed by the name in brackets.
    const auto argumentError = [](const std::function<void()>& build) -> std::string {
        try {
            build();
        } catch (const ArgumentOutOfRangeError& error) {
            return "range:" + error.ParamName();
        } catch (const ArgumentError& error) {
            return std::string(error.what()) + " (" + error.ParamName() + ")";
        }
        return "built";
    };
    EXPECT_EQ(argumentError([] { CanonicalSortKeyDefinition("", CanonicalSortKeyKind::Int64); }),
              "Sort key field is required. (fieldName)");
    // An array cannot be the item kind of another array.
    EXPECT_EQ(argumentError([] { CanonicalArrayDefinition(Kind::Array, Order::Preserve, 1); }), "range:itemKind");
    // The bounds contradict each other, 2 against a maximum of 1, and the refusal names the
    // maximum.
    EXPECT_EQ(argumentError([] { CanonicalArrayDefinition(Kind::String, Order::Preserve, 1, nullptr, 2); }),
              "range:maximumElements");
    EXPECT_EQ(argumentError([] { CanonicalArrayDefinition(Kind::Object, Order::Preserve, 1); }),
              "Object arrays require an item schema. (objectItemDefinition)");
    // The last argument forbids empty items, which has a meaning only for strings, so passing
    // false with Int64 items is refused.
    EXPECT_EQ(argumentError([] { CanonicalArrayDefinition(Kind::Int64, Order::Preserve, 1, nullptr, 0, 4096, false); }),
              "Only string arrays can prohibit empty items. (allowEmptyStringItems)");
    EXPECT_EQ(argumentError([] { CanonicalFieldDefinition("", Kind::Int64); }),
              "Canonical field name is required. (name)");
    EXPECT_EQ(argumentError([] { CanonicalFieldDefinition("A", Kind::Object); }),
              "Object fields require an object schema. (objectDefinition)");
    EXPECT_EQ(argumentError([] { CanonicalFieldDefinition("A", Kind::String, true, false, true, true, 0); }),
              "range:maximumUtf8Bytes");
    // An arm may have no secondary values at all, but a list that is given may not contain an
    // empty string.
    EXPECT_EQ(argumentError([] { CanonicalUnionArmDefinition("x", "F", {""}); }),
              "Union secondary discriminator cannot be empty. (allowedSecondaryDiscriminatorValues)");
    // Each path has an empty segment once split at the dots: the whole path, the first, the last
    // or the middle one. A dotted path such as "One.Target" is valid and reaches into a nested
    // object.
    for (const char* path : {"", ".a", "a.", "a..b"}) {
        EXPECT_EQ(argumentError([&] {
                      CanonicalConditionalNullRuleDefinition("T", "v", path,
                                                             CanonicalConditionalNullRequirement::MustBeNull);
                  }),
                  "Conditional target field path is invalid. (targetFieldPath)");
    }
    // One field is also more than a limit of 0, yet the range error is what gets reported: the
    // limit itself is judged before the field count.
    EXPECT_EQ(argumentError([] {
                  CanonicalObjectDefinition("s", {CanonicalFieldDefinition("A", Kind::Int64)}, std::nullopt, 0);
              }),
              "range:maximumFields");
    // Here the limit of 1 is valid, so the two fields are what fails.
    EXPECT_EQ(argumentError([] {
                  CanonicalObjectDefinition(
                      "s", {CanonicalFieldDefinition("A", Kind::Int64), CanonicalFieldDefinition("B", Kind::Int64)},
                      std::nullopt, 1);
              }),
              "Schema field count exceeds maximumFields. (fields)");
    // Uses 33, one above the depth of 32 that the default manifests carry.
    EXPECT_EQ(argumentError([] {
                  CanonicalPurposeManifest(
                      "p", 1,
                      std::make_shared<const CanonicalObjectDefinition>("s", std::vector<CanonicalFieldDefinition>{}),
                      1, 2, 33);
              }),
              "range:maximumDepth");
    // The root is null as well, but the empty purpose id is the argument reported.
    EXPECT_EQ(argumentError([] { CanonicalPurposeManifest("", 1, nullptr, 1, 2); }),
              "Purpose id is required. (purposeId)");
}
