/*
 * Holds the canonical schemas, one per pair of purpose and schema version, and checks them when a
 * registry is constructed. The constructor walks each manifest's object tree through
 * ValidateObject, which recurses into nested objects and array items before checking the unions
 * and conditional rules that refer to them. A schema mistake raises ArgumentError and no registry
 * comes into being, so Resolve works only on manifests that passed. Resolve reports a failed
 * lookup with CanonicalContractException instead, since that error concerns the request and not
 * the schema.
 */
#include "core/contracts/canonical_contract_registry.h"

#include "core/contracts/canonical_contract_exception.h"
#include "core/contracts/canonical_schema_builders.h"
#include "platform/base/errors.h"

#include <algorithm>

namespace Pelloran::Core::Contracts {
namespace {

using Platform::ArgumentError;

// The root counts as depth 0, so depth 32 is still accepted and 33 is rejected. The limit also
// ends the recursion if a definition contains itself.
constexpr int32_t MaximumSchemaDepth = 32;

// Returns null for an unknown name, which callers must handle or pass on to IsRequiredNonNull. The
// pointer is non-owning and refers into the object's field list.
const CanonicalFieldDefinition* FirstField(const CanonicalObjectDefinition& object, std::string_view name) {
    const int32_t index = object.IndexOfField(name);
    return index < 0 ? nullptr : &object.Fields()[static_cast<size_t>(index)];
}

// Accepts null and answers false, so a lookup result can be passed straight in; an unknown field
// then fails with the same error as one of the wrong kind.
bool IsRequiredNonNull(const CanonicalFieldDefinition* field, CanonicalValueKind kind) {
    return field != nullptr && field->Kind() == kind && field->Required() && !field->AllowNull();
}

void ValidateObject(const CanonicalObjectDefinition* definition, const std::string& path, int32_t depth);

// Checks that the declared order can be applied to the item kind. Sort keys and ObjectKeys
// ordering must come together: either one without the other is rejected before the item kind is
// looked at.
void ValidateOrdering(const CanonicalArrayDefinition& array, const std::string& path) {
    const auto order = array.OrderKind();
    const auto& keys = array.SortKeys();
    if (order == CanonicalArrayOrderKind::ObjectKeys && keys.empty()) {
        throw ArgumentError("Object-key array has no sort keys at " + path);
    }
    if (order != CanonicalArrayOrderKind::ObjectKeys && !keys.empty()) {
        throw ArgumentError("Only object-key arrays may declare sort keys at " + path);
    }
    switch (order) {
    case CanonicalArrayOrderKind::ObjectKeys:
        if (array.ItemKind() != CanonicalValueKind::Object || !array.ObjectItemDefinition()) {
            throw ArgumentError("Object-key ordering requires object items at " + path);
        }
        break;
    case CanonicalArrayOrderKind::Int64:
        if (array.ItemKind() != CanonicalValueKind::Int64)
            throw ArgumentError("Int64 ordering requires Int64 items at " + path);
        break;
    case CanonicalArrayOrderKind::OrdinalString:
        if (array.ItemKind() != CanonicalValueKind::String) {
            throw ArgumentError("Ordinal-string ordering requires string items at " + path);
        }
        break;
    case CanonicalArrayOrderKind::Preserve: break;
    }
    // Keys can be present only for ObjectKeys ordering, and the switch has already ensured an item
    // definition there, so the dereference below cannot meet null.
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto* field = FirstField(*array.ObjectItemDefinition(), keys[i].FieldName());
        if (field == nullptr) throw ArgumentError("Unknown array sort key at " + path);
        const auto wanted =
            keys[i].Kind() == CanonicalSortKeyKind::Int64 ? CanonicalValueKind::Int64 : CanonicalValueKind::String;
        // A sort key must be required and non-null so that each item has a value to compare.
        if (!IsRequiredNonNull(field, wanted))
            throw ArgumentError("Array sort key kind/nullability is invalid at " + path);
        // A repeated field could never break a tie that its first use left open.
        for (size_t j = 0; j < i; ++j) {
            if (keys[j].FieldName() == keys[i].FieldName()) throw ArgumentError("Duplicate array sort key at " + path);
        }
    }
}

// Checks that the discriminators lead to a single arm. The caller has already validated this
// object's fields and nested definitions, so names are unique and a container's definition is
// complete.
void ValidateTaggedUnion(const CanonicalObjectDefinition& object, const std::string& path) {
    const auto& tagged = *object.TaggedUnion();
    const auto* discriminator = FirstField(object, tagged.DiscriminatorField());
    if (discriminator == nullptr) throw ArgumentError("Unknown union discriminator at " + path);
    if (!IsRequiredNonNull(discriminator, CanonicalValueKind::String)) {
        throw ArgumentError("Union discriminator must be a required non-null string at " + path);
    }
    // Arms are looked up in the object itself unless a container field is named; then they are
    // looked up in that container's definition. The discriminators stay in the outer object in
    // both cases.
    const CanonicalObjectDefinition* armHome = &object;
    if (!tagged.ContainerField().empty()) {
        const auto* container = FirstField(object, tagged.ContainerField());
        if (!IsRequiredNonNull(container, CanonicalValueKind::Object) || !container->ObjectDefinition()) {
            throw ArgumentError("Unknown union container at " + path);
        }
        armHome = container->ObjectDefinition().get();
    }
    if (!tagged.SecondaryDiscriminatorField().empty()) {
        const auto* secondary = FirstField(object, tagged.SecondaryDiscriminatorField());
        if (!IsRequiredNonNull(secondary, CanonicalValueKind::String)) {
            throw ArgumentError("Secondary union discriminator must be a required non-null string at " + path);
        }
    }
    const auto& arms = tagged.Arms();
    if (arms.empty()) throw ArgumentError("Tagged union has no arms at " + path);
    for (size_t i = 0; i < arms.size(); ++i) {
        const auto& arm = arms[i];
        const auto* field = FirstField(*armHome, arm.FieldName());
        if (field == nullptr) throw ArgumentError("Unknown union arm at " + path + "." + arm.FieldName());
        // Arms must be optional because only the selected one is meant to appear, and non-null so
        // that an unselected arm is left out and not written as null.
        if (field->Kind() != CanonicalValueKind::Object || field->Required() || field->AllowNull() ||
            !field->ObjectDefinition()) {
            throw ArgumentError("Union arm must be an optional non-null object at " + path + "." + arm.FieldName());
        }
        const auto& values = arm.AllowedSecondaryDiscriminatorValues();
        for (size_t a = 0; a < values.size(); ++a) {
            for (size_t b = 0; b < a; ++b) {
                if (values[a] == values[b]) throw ArgumentError("Duplicate union secondary discriminator at " + path);
            }
        }
        // Arms may share a discriminator value only if their secondary lists are disjoint. For two
        // arms on "A", {"x"} with {"y"} passes, while {"x"} with {"x","y"} is rejected. An empty
        // list overlaps with everything, so an arm without secondary values must be the only one
        // for its discriminator value.
        for (size_t j = 0; j < i; ++j) {
            const auto& earlier = arms[j];
            if (earlier.DiscriminatorValue() != arm.DiscriminatorValue()) continue;
            const auto& other = earlier.AllowedSecondaryDiscriminatorValues();
            bool overlap = values.empty() || other.empty();
            for (const auto& v : values) {
                if (std::find(other.begin(), other.end(), v) != other.end()) overlap = true;
            }
            if (overlap) throw ArgumentError("Ambiguous union discriminator pairing at " + path);
        }
    }
}

void ValidateConditionalRules(const CanonicalObjectDefinition& object, const std::string& path) {
    const auto& rules = object.ConditionalNullRules();
    for (size_t i = 0; i < rules.size(); ++i) {
        const auto& rule = rules[i];
        if (!IsRequiredNonNull(FirstField(object, rule.DiscriminatorField()), CanonicalValueKind::String)) {
            throw ArgumentError("Conditional discriminator must be a required non-null string at " + path);
        }
        // Walk the target path through object fields; the last segment must be required and nullable.
        const CanonicalObjectDefinition* current = &object;
        // Stays null if the walk breaks off early, which the check after the loop reports. For
        // "Outcome.Score" the dot is at 7: "Outcome" is looked up first, current moves to its
        // definition, start becomes 8, and "Score" becomes the target. Segments before the last
        // must be objects, so a path cannot pass through an array.
        const CanonicalFieldDefinition* target = nullptr;
        const std::string& targetPath = rule.TargetFieldPath();
        size_t start = 0;
        while (true) {
            const size_t dot = targetPath.find('.', start);
            const std::string_view segment(targetPath.data() + start,
                                           (dot == std::string::npos ? targetPath.size() : dot) - start);
            const auto* field = current == nullptr ? nullptr : FirstField(*current, segment);
            if (dot == std::string::npos) {
                target = field;
                break;
            }
            current = field != nullptr && field->Kind() == CanonicalValueKind::Object ? field->ObjectDefinition().get()
                                                                                      : nullptr;
            if (current == nullptr) break;
            start = dot + 1;
        }
        if (target == nullptr || !target->Required() || !target->AllowNull()) {
            throw ArgumentError("Conditional target must be a required nullable field at " + path + "." + targetPath);
        }
        // A rule keyed on the union's secondary discriminator must use a value that at least one
        // arm lists, otherwise it could never apply to a valid union. Arms with an empty list
        // contribute no value here.
        if (object.TaggedUnion() && object.TaggedUnion()->SecondaryDiscriminatorField() == rule.DiscriminatorField()) {
            bool registered = false;
            for (const auto& arm : object.TaggedUnion()->Arms()) {
                const auto& values = arm.AllowedSecondaryDiscriminatorValues();
                if (std::find(values.begin(), values.end(), rule.DiscriminatorValue()) != values.end())
                    registered = true;
            }
            if (!registered) {
                throw ArgumentError("Conditional discriminator value is not registered by the tagged union at " + path);
            }
        }
        // Only the full triple has to be unique, so one discriminator value may govern several
        // targets.
        for (size_t j = 0; j < i; ++j) {
            const auto& earlier = rules[j];
            if (earlier.DiscriminatorField() == rule.DiscriminatorField() &&
                earlier.DiscriminatorValue() == rule.DiscriminatorValue() &&
                earlier.TargetFieldPath() == rule.TargetFieldPath()) {
                throw ArgumentError("Duplicate conditional field rule at " + path);
            }
        }
    }
}

// Validates one object and, depth first, everything below it. The path grows with each level for
// the error messages, for example "purpose.Rewards[].Kind" for a field of an array item. Array
// items add a depth level just as nested objects do.
void ValidateObject(const CanonicalObjectDefinition* definition, const std::string& path, int32_t depth) {
    if (definition == nullptr) throw ArgumentError("Object definition is null at " + path);
    if (depth > MaximumSchemaDepth) throw ArgumentError("Object schema nesting exceeds 32 at " + path);
    const auto& fields = definition->Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& field = fields[i];
        for (size_t j = 0; j < i; ++j) {
            if (fields[j].Name() == field.Name())
                throw ArgumentError("Duplicate schema field " + path + "." + field.Name());
        }
        const std::string fieldPath = path + "." + field.Name();
        if (field.Kind() == CanonicalValueKind::Object) {
            ValidateObject(field.ObjectDefinition().get(), fieldPath, depth + 1);
        } else if (field.Kind() == CanonicalValueKind::Array) {
            const auto& array = field.ArrayDefinition();
            if (!array) throw ArgumentError("Missing array definition at " + fieldPath);
            if (array->ItemKind() == CanonicalValueKind::Object) {
                ValidateObject(array->ObjectItemDefinition().get(), fieldPath + "[]", depth + 1);
            }
            // Runs after the item definition has been validated, so sort keys are looked up among
            // unique field names.
            ValidateOrdering(*array, fieldPath);
        }
    }
    // Must follow the field loop, because unions and conditional rules look up names in this
    // object and in its nested definitions.
    if (definition->TaggedUnion()) ValidateTaggedUnion(*definition, path);
    ValidateConditionalRules(*definition, path);
}

} // namespace

CanonicalContractRegistry::CanonicalContractRegistry(std::vector<CanonicalPurposeManifestPtr> manifests)
    : manifests_(std::move(manifests)) {
    for (size_t i = 0; i < manifests_.size(); ++i) {
        const auto& manifest = manifests_[i];
        if (!manifest) throw ArgumentError("Registry manifests cannot contain null.");
        // The two lower bounds differ: a raw limit of 1 is accepted, a canonical limit of 1 is
        // not.
        if (manifest->MaximumRawPayloadBytes() < 1 || manifest->MaximumCanonicalBytes() < 2) {
            throw ArgumentError("Canonical manifest limits must be positive: " + manifest->PurposeId());
        }
        ValidateObject(manifest->Root().get(), manifest->PurposeId(), 0);
        for (size_t j = i + 1; j < manifests_.size(); ++j) {
            const auto& later = manifests_[j];
            // This loop runs ahead of the outer one, so a later entry has not been tested for null
            // yet when it is dereferenced here.
            if (!later) throw ArgumentError("Registry manifests cannot contain null.");
            if (later->SchemaVersion() == manifest->SchemaVersion() && later->PurposeId() == manifest->PurposeId()) {
                throw ArgumentError("Duplicate canonical manifest: " + manifest->PurposeId());
            }
        }
    }
}

// Scans for an exact match, which the constructor guarantees to be unique. The returned reference
// points to a manifest held by the registry, so the caller must keep the registry alive while
// using it.
const CanonicalPurposeManifest& CanonicalContractRegistry::Resolve(std::string_view purposeId,
                                                                   int32_t schemaVersion) const {
    bool purposeKnown = false;
    for (const auto& manifest : manifests_) {
        if (manifest->PurposeId() != purposeId) continue;
        if (manifest->SchemaVersion() == schemaVersion) return *manifest;
        // Remembers that the purpose exists under another version. With versions 1 and 2
        // registered, asking for 3 gives UnknownSchemaVersion, while an unregistered purpose gives
        // UnknownPurpose.
        purposeKnown = true;
    }
    if (purposeKnown) {
        throw CanonicalContractException(CanonicalErrorCode::UnknownSchemaVersion, "$",
                                         "Unsupported schema version " + std::to_string(schemaVersion) +
                                             " for purpose " + std::string(purposeId) + ".");
    }
    throw CanonicalContractException(CanonicalErrorCode::UnknownPurpose, "$",
                                     "Unknown canonical purpose: " + std::string(purposeId));
}

std::vector<CanonicalPurposeManifestPtr> CanonicalContractRegistry::ProductionManifests() {
    std::vector<CanonicalPurposeManifestPtr> manifests;
    // Only reserves capacity; a different number of manifests still works.
    manifests.reserve(13);
    const auto rewardEntry = SchemaBuilders::RewardEntry(); // one instance shared by five purposes
    SchemaBuilders::AddBattleManifests(manifests);
    SchemaBuilders::AddTransactionManifests(manifests, rewardEntry);
    SchemaBuilders::AddCatalogManifests(manifests, rewardEntry);
    return manifests;
}

// Builds and validates a new registry on each call, so callers should keep the returned pointer.
// ArgumentError escapes from here if a built-in schema is inconsistent.
std::shared_ptr<const CanonicalContractRegistry> CanonicalContractRegistry::CreateDefault() {
    return std::make_shared<const CanonicalContractRegistry>(ProductionManifests());
}

// The fixture manifests join the production ones before construction, so the duplicate check
// covers both sets and a fixture cannot reuse a production purpose with the same version.
std::shared_ptr<const CanonicalContractRegistry> CanonicalContractRegistry::CreateForGoldenFixtures() {
    auto manifests = ProductionManifests();
    SchemaBuilders::AddGoldenFixtureManifests(manifests);
    return std::make_shared<const CanonicalContractRegistry>(std::move(manifests));
}

} // namespace Pelloran::Core::Contracts
