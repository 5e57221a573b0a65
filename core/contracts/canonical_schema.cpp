/*
 * Builds the immutable descriptions from which purpose manifests are made, and refuses bad
 * arguments in the constructors. Definitions are built from the inside out: sort keys and item
 * schemas go into arrays, arrays and objects into fields, fields with an optional union and null
 * rules into an object, and that object becomes the root of a manifest. Each constructor checks
 * its own arguments; whether names refer to fields that exist elsewhere in the tree is not tested
 * here. The checks run in order, so the first failing one decides which error the caller sees.
 */
#include "core/contracts/canonical_schema.h"

#include "platform/base/errors.h"

namespace Pelloran::Core::Contracts {
namespace {

using Platform::ArgumentError;
using Platform::ArgumentNullError;
using Platform::ArgumentOutOfRangeError;

// An enum class can hold a number that has no enumerator, through a cast for example, so the range
// is tested on the integer. A kind added past 5 is refused until this range grows with it.
bool IsValueKind(CanonicalValueKind kind) {
    const auto v = static_cast<int32_t>(kind);
    return v >= 0 && v <= 5;
}

const char* OutOfRange = "Specified argument was out of the range of valid values.";

} // namespace

CanonicalSortKeyDefinition::CanonicalSortKeyDefinition(std::string fieldName, CanonicalSortKeyKind kind)
    : fieldName_(std::move(fieldName)), kind_(kind) {
    // Tests the member, since the parameter was moved from in the initializer list. The other
    // constructors follow the same pattern for strings and pointers.
    if (fieldName_.empty()) throw ArgumentError("Sort key field is required.", "fieldName");
    const auto v = static_cast<int32_t>(kind);
    if (v < 0 || v > 1) throw ArgumentOutOfRangeError("kind", OutOfRange);
}

CanonicalArrayDefinition::CanonicalArrayDefinition(CanonicalValueKind itemKind, CanonicalArrayOrderKind orderKind,
                                                   int32_t maximumElements,
                                                   CanonicalObjectDefinitionPtr objectItemDefinition,
                                                   int32_t minimumElements, int32_t maximumStringUtf8Bytes,
                                                   bool allowEmptyStringItems,
                                                   std::vector<CanonicalSortKeyDefinition> sortKeys)
    : itemKind_(itemKind), orderKind_(orderKind), minimumElements_(minimumElements), maximumElements_(maximumElements),
      maximumStringUtf8Bytes_(maximumStringUtf8Bytes), allowEmptyStringItems_(allowEmptyStringItems),
      objectItemDefinition_(std::move(objectItemDefinition)), sortKeys_(std::move(sortKeys)) {
    if (minimumElements < 0) throw ArgumentOutOfRangeError("minimumElements", OutOfRange);
    // Equal limits are allowed and mean a fixed length; 0 and 0 describe an array that must be
    // empty.
    if (maximumElements < minimumElements) throw ArgumentOutOfRangeError("maximumElements", OutOfRange);
    // Applies to every item kind, so an array of integers also needs a positive string limit even
    // though its items have no text.
    if (maximumStringUtf8Bytes < 1) throw ArgumentOutOfRangeError("maximumStringUtf8Bytes", OutOfRange);
    // Arrays directly inside arrays are refused, so nesting has to go through an object. The size
    // walk and the schema walks of the inspector rely on this and descend into object items alone.
    if (!IsValueKind(itemKind) || itemKind == CanonicalValueKind::Null || itemKind == CanonicalValueKind::Array) {
        throw ArgumentOutOfRangeError("itemKind", OutOfRange);
    }
    const auto order = static_cast<int32_t>(orderKind);
    if (order < 0 || order > 3) throw ArgumentOutOfRangeError("orderKind", OutOfRange);
    // Together with the next check this ties the pointer to the kind: an item schema is present
    // exactly when the items are objects. ArrayBound dereferences it on that ground.
    if (itemKind == CanonicalValueKind::Object && !objectItemDefinition_) {
        throw ArgumentError("Object arrays require an item schema.", "objectItemDefinition");
    }
    if (itemKind != CanonicalValueKind::Object && objectItemDefinition_) {
        throw ArgumentError("Only object arrays can carry an item schema.", "objectItemDefinition");
    }
    // The flag must stay true for the other kinds, so false has one meaning: string items may not
    // be empty.
    if (!allowEmptyStringItems && itemKind != CanonicalValueKind::String) {
        throw ArgumentError("Only string arrays can prohibit empty items.", "allowEmptyStringItems");
    }
}

CanonicalFieldDefinition::CanonicalFieldDefinition(std::string name, CanonicalValueKind kind, bool required,
                                                   bool allowNull, bool includeInCanonical, bool allowEmptyString,
                                                   int32_t maximumUtf8Bytes,
                                                   CanonicalObjectDefinitionPtr objectDefinition,
                                                   CanonicalArrayDefinitionPtr arrayDefinition, bool hasExactInt64Value,
                                                   int64_t exactInt64Value)
    : name_(std::move(name)), kind_(kind), required_(required), allowNull_(allowNull),
      includeInCanonical_(includeInCanonical), allowEmptyString_(allowEmptyString), maximumUtf8Bytes_(maximumUtf8Bytes),
      objectDefinition_(std::move(objectDefinition)), arrayDefinition_(std::move(arrayDefinition)),
      hasExactInt64Value_(hasExactInt64Value), exactInt64Value_(exactInt64Value) {
    if (name_.empty()) throw ArgumentError("Canonical field name is required.", "name");
    if (!IsValueKind(kind)) throw ArgumentOutOfRangeError("kind", OutOfRange);
    // As with arrays, the limit must be positive for every kind, including fields that hold no
    // string.
    if (maximumUtf8Bytes < 1) throw ArgumentOutOfRangeError("maximumUtf8Bytes", OutOfRange);
    // This and the three checks after it make the nested schema match the kind both ways: an
    // object field has an object schema and no array schema, an array field the reverse, and a
    // scalar field neither. Code that has tested the kind may then dereference the matching
    // pointer.
    if (kind == CanonicalValueKind::Object && !objectDefinition_) {
        throw ArgumentError("Object fields require an object schema.", "objectDefinition");
    }
    if (kind != CanonicalValueKind::Object && objectDefinition_) {
        throw ArgumentError("Only object fields can carry an object schema.", "objectDefinition");
    }
    if (kind == CanonicalValueKind::Array && !arrayDefinition_) {
        throw ArgumentError("Array fields require an array schema.", "arrayDefinition");
    }
    if (kind != CanonicalValueKind::Array && arrayDefinition_) {
        throw ArgumentError("Only array fields can carry an array schema.", "arrayDefinition");
    }
}

CanonicalUnionArmDefinition::CanonicalUnionArmDefinition(std::string discriminatorValue, std::string fieldName,
                                                         std::vector<std::string> allowedSecondaryDiscriminatorValues)
    : discriminatorValue_(std::move(discriminatorValue)), fieldName_(std::move(fieldName)),
      allowedSecondary_(std::move(allowedSecondaryDiscriminatorValues)) {
    if (discriminatorValue_.empty())
        throw ArgumentError("Union discriminator value is required.", "discriminatorValue");
    if (fieldName_.empty()) throw ArgumentError("Union arm field is required.", "fieldName");
    // An empty list passes, but an empty entry in it does not.
    for (const auto& value : allowedSecondary_) {
        if (value.empty()) {
            throw ArgumentError("Union secondary discriminator cannot be empty.",
                                "allowedSecondaryDiscriminatorValues");
        }
    }
}

// The two shorter constructors delegate to the four-argument one, so the check there covers all
// three. An empty container or secondary name stands for a part the union does not have, and the
// inspector prints it as "-".
CanonicalTaggedUnionDefinition::CanonicalTaggedUnionDefinition(std::string discriminatorField,
                                                               std::vector<CanonicalUnionArmDefinition> arms)
    : CanonicalTaggedUnionDefinition(std::move(discriminatorField), std::string(), std::string(), std::move(arms)) {}

CanonicalTaggedUnionDefinition::CanonicalTaggedUnionDefinition(std::string discriminatorField,
                                                               std::string containerField,
                                                               std::vector<CanonicalUnionArmDefinition> arms)
    : CanonicalTaggedUnionDefinition(std::move(discriminatorField), std::move(containerField), std::string(),
                                     std::move(arms)) {}

CanonicalTaggedUnionDefinition::CanonicalTaggedUnionDefinition(std::string discriminatorField,
                                                               std::string containerField,
                                                               std::string secondaryDiscriminatorField,
                                                               std::vector<CanonicalUnionArmDefinition> arms)
    : discriminatorField_(std::move(discriminatorField)), containerField_(std::move(containerField)),
      secondaryDiscriminatorField_(std::move(secondaryDiscriminatorField)), arms_(std::move(arms)) {
    // The discriminator is the one name a union cannot go without; the list of arms is stored as
    // given.
    if (discriminatorField_.empty())
        throw ArgumentError("Union discriminator field is required.", "discriminatorField");
}

CanonicalConditionalNullRuleDefinition::CanonicalConditionalNullRuleDefinition(
    std::string discriminatorField, std::string discriminatorValue, std::string targetFieldPath,
    CanonicalConditionalNullRequirement requirement)
    : discriminatorField_(std::move(discriminatorField)), discriminatorValue_(std::move(discriminatorValue)),
      targetFieldPath_(std::move(targetFieldPath)), requirement_(requirement) {
    if (discriminatorField_.empty())
        throw ArgumentError("Conditional discriminator field is required.", "discriminatorField");
    if (discriminatorValue_.empty())
        throw ArgumentError("Conditional discriminator value is required.", "discriminatorValue");
    // The empty test has to come first, because front and back are undefined on an empty string.
    // The rest refuses empty path segments: "Payload.Amount" passes, while ".Amount", "Payload."
    // and "Payload..Amount" fail. Just the shape of the path is tested, not whether it leads to a
    // field.
    if (targetFieldPath_.empty() || targetFieldPath_.front() == '.' || targetFieldPath_.back() == '.' ||
        targetFieldPath_.find("..") != std::string::npos) {
        throw ArgumentError("Conditional target field path is invalid.", "targetFieldPath");
    }
    const auto v = static_cast<int32_t>(requirement);
    if (v < 0 || v > 1) throw ArgumentOutOfRangeError("requirement", OutOfRange);
}

CanonicalObjectDefinition::CanonicalObjectDefinition(std::string schemaId, std::vector<CanonicalFieldDefinition> fields,
                                                     std::optional<CanonicalTaggedUnionDefinition> taggedUnion,
                                                     int32_t maximumFields, int32_t maximumCanonicalBytes,
                                                     std::vector<CanonicalConditionalNullRuleDefinition> rules)
    : schemaId_(std::move(schemaId)), fields_(std::move(fields)), taggedUnion_(std::move(taggedUnion)),
      rules_(std::move(rules)), maximumFields_(maximumFields), maximumCanonicalBytes_(maximumCanonicalBytes) {
    if (maximumFields < 1) throw ArgumentOutOfRangeError("maximumFields", OutOfRange);
    // Two bytes is the length of {}, the shortest JSON object.
    if (maximumCanonicalBytes < 2) throw ArgumentOutOfRangeError("maximumCanonicalBytes", OutOfRange);
    if (schemaId_.empty()) throw ArgumentError("Schema id is required.", "schemaId");
    // The cast is valid because maximumFields is already known to be at least 1. Passing this
    // check also means that every field position fits the int32_t stored in the index below.
    if (fields_.size() > static_cast<size_t>(maximumFields)) {
        throw ArgumentError("Schema field count exceeds maximumFields.", "fields");
    }
    // Keys view the names held by fields_, which never changes after this point.
    for (size_t i = 0; i < fields_.size(); ++i) index_.emplace(fields_[i].Name(), static_cast<int32_t>(i));
}

// Returns the position in Fields(), or -1 for an unknown name. Callers must test the sign before
// converting to size_t, as ObjectBound does, since -1 would turn into a huge index.
int32_t CanonicalObjectDefinition::IndexOfField(std::string_view name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? -1 : found->second;
}

CanonicalPurposeManifest::CanonicalPurposeManifest(std::string purposeId, int32_t schemaVersion,
                                                   CanonicalObjectDefinitionPtr root, int32_t maximumRawPayloadBytes,
                                                   int32_t maximumCanonicalBytes, int32_t maximumDepth)
    : purposeId_(std::move(purposeId)), schemaVersion_(schemaVersion), root_(std::move(root)),
      maximumRawPayloadBytes_(maximumRawPayloadBytes), maximumCanonicalBytes_(maximumCanonicalBytes),
      maximumDepth_(maximumDepth) {
    if (purposeId_.empty()) throw ArgumentError("Purpose id is required.", "purposeId");
    // Versions start at 1, so a version left at zero is refused.
    if (schemaVersion < 1) throw ArgumentOutOfRangeError("schemaVersion", OutOfRange);
    if (maximumRawPayloadBytes < 1) throw ArgumentOutOfRangeError("maximumRawPayloadBytes", OutOfRange);
    if (maximumCanonicalBytes < 2) throw ArgumentOutOfRangeError("maximumCanonicalBytes", OutOfRange);
    // Both ends are allowed: 1 and 32 pass, 0 and 33 fail.
    if (maximumDepth < 1 || maximumDepth > 32) throw ArgumentOutOfRangeError("maximumDepth", OutOfRange);
    // A manifest that was built has a root, which lets DescribeRegistry dereference it without a
    // test.
    if (!root_) throw ArgumentNullError("root");
}

} // namespace Pelloran::Core::Contracts
