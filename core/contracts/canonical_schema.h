/*
 * Describes the shape of canonical JSON documents as a tree of immutable records: a purpose
 * manifest points at a root object, an object holds fields, and a field can point at a nested
 * object or at an array whose items may be objects in turn. Children are handed over at
 * construction as shared pointers to const, so a tree is built from the leaves up and one
 * definition can hang under several parents. After construction the records offer read access and
 * no setters, so readers can share them without copying. Limits on bytes, elements, fields and
 * depth travel with the record they belong to.
 */
#pragma once

#include "core/contracts/canonical_value.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The schema vocabulary of canonical documents. Every record is immutable once built; a record
// that breaks its own construction rules is an argument error (a programming fault).
namespace Pelloran::Core::Contracts {

// The numbers are written out, so inserting or reordering an enumerator does not shift the others.
// Preserve is zero, which is also what a value-initialised variable holds.
enum class CanonicalArrayOrderKind : int32_t { Preserve = 0, OrdinalString = 1, Int64 = 2, ObjectKeys = 3 };
// The two kinds order the same digits differently: as ordinal text "10" comes before "9", as
// integers 9 comes before 10.
enum class CanonicalSortKeyKind : int32_t { StringOrdinal = 0, Int64 = 1 };
enum class CanonicalConditionalNullRequirement : int32_t { MustBeNull = 0, MustBeNonNull = 1 };

// Objects hold fields, fields point at arrays, and arrays point back at objects, so the types need
// each other's names before they are complete. A shared_ptr to an incomplete type is enough for
// that.
class CanonicalObjectDefinition;
class CanonicalArrayDefinition;
using CanonicalObjectDefinitionPtr = std::shared_ptr<const CanonicalObjectDefinition>;
using CanonicalArrayDefinitionPtr = std::shared_ptr<const CanonicalArrayDefinition>;

// Refers to a field by its name, not by pointer, so the key and the item's object definition are
// tied by spelling alone. Renaming a field there means renaming it here too.
class CanonicalSortKeyDefinition final {
public:
    CanonicalSortKeyDefinition(std::string fieldName, CanonicalSortKeyKind kind);
    const std::string& FieldName() const { return fieldName_; }
    CanonicalSortKeyKind Kind() const { return kind_; }

private:
    std::string fieldName_;
    CanonicalSortKeyKind kind_;
};

// Has a slot for the definition of object items and none for array items. The shape of an inner
// array is therefore described through a field of an object item, not directly.
class CanonicalArrayDefinition final {
public:
    // The maximum comes third and the minimum fifth, the reverse of the member order below. Both
    // are int32_t, so the compiler does not notice if a caller swaps them.
    CanonicalArrayDefinition(CanonicalValueKind itemKind, CanonicalArrayOrderKind orderKind, int32_t maximumElements,
                             CanonicalObjectDefinitionPtr objectItemDefinition = nullptr, int32_t minimumElements = 0,
                             int32_t maximumStringUtf8Bytes = 4096, bool allowEmptyStringItems = true,
                             std::vector<CanonicalSortKeyDefinition> sortKeys = {});

    CanonicalValueKind ItemKind() const { return itemKind_; }
    CanonicalArrayOrderKind OrderKind() const { return orderKind_; }
    int32_t MinimumElements() const { return minimumElements_; }
    int32_t MaximumElements() const { return maximumElements_; }
    int32_t MaximumStringUtf8Bytes() const { return maximumStringUtf8Bytes_; }
    bool AllowEmptyStringItems() const { return allowEmptyStringItems_; }
    // Null when the definition was built without one, as for arrays of strings, so test it before
    // dereferencing.
    const CanonicalObjectDefinitionPtr& ObjectItemDefinition() const { return objectItemDefinition_; }
    const std::vector<CanonicalSortKeyDefinition>& SortKeys() const { return sortKeys_; }

private:
    CanonicalValueKind itemKind_;
    CanonicalArrayOrderKind orderKind_;
    int32_t minimumElements_;
    int32_t maximumElements_;
    int32_t maximumStringUtf8Bytes_;
    bool allowEmptyStringItems_;
    CanonicalObjectDefinitionPtr objectItemDefinition_;
    std::vector<CanonicalSortKeyDefinition> sortKeys_;
};

// One member of an object. Required and AllowNull are separate flags: the first is about the
// member being there, the second about its value being null, and all four combinations can be
// written down.
class CanonicalFieldDefinition final {
public:
    // With name and kind alone the field is required, not nullable, included in the canonical form
    // and open to empty strings. The flags are positional bools, and integers convert to bool
    // silently, so a misplaced argument still compiles; the builders exist to keep such calls in
    // one place.
    CanonicalFieldDefinition(std::string name, CanonicalValueKind kind, bool required = true, bool allowNull = false,
                             bool includeInCanonical = true, bool allowEmptyString = true,
                             int32_t maximumUtf8Bytes = 4096, CanonicalObjectDefinitionPtr objectDefinition = nullptr,
                             CanonicalArrayDefinitionPtr arrayDefinition = nullptr, bool hasExactInt64Value = false,
                             int64_t exactInt64Value = 0);

    const std::string& Name() const { return name_; }
    CanonicalValueKind Kind() const { return kind_; }
    bool Required() const { return required_; }
    bool AllowNull() const { return allowNull_; }
    bool IncludeInCanonical() const { return includeInCanonical_; }
    bool AllowEmptyString() const { return allowEmptyString_; }
    // A limit in UTF-8 bytes, not characters: 128 bytes hold 128 ASCII letters but only 64
    // two-byte ones.
    int32_t MaximumUtf8Bytes() const { return maximumUtf8Bytes_; }
    const CanonicalObjectDefinitionPtr& ObjectDefinition() const { return objectDefinition_; }
    const CanonicalArrayDefinitionPtr& ArrayDefinition() const { return arrayDefinition_; }
    // Read this before ExactInt64Value. The value defaults to 0, which could also be a real
    // expected number, so 0 by itself does not mean that no exact value is set.
    bool HasExactInt64Value() const { return hasExactInt64Value_; }
    int64_t ExactInt64Value() const { return exactInt64Value_; }

private:
    std::string name_;
    CanonicalValueKind kind_;
    bool required_;
    bool allowNull_;
    bool includeInCanonical_;
    bool allowEmptyString_;
    int32_t maximumUtf8Bytes_;
    CanonicalObjectDefinitionPtr objectDefinition_;
    CanonicalArrayDefinitionPtr arrayDefinition_;
    bool hasExactInt64Value_;
    int64_t exactInt64Value_;
};

// Links one discriminator value to one field by name. Values that share a field are written as
// separate arms.
class CanonicalUnionArmDefinition final {
public:
    CanonicalUnionArmDefinition(std::string discriminatorValue, std::string fieldName,
                                std::vector<std::string> allowedSecondaryDiscriminatorValues = {});

    const std::string& DiscriminatorValue() const { return discriminatorValue_; }
    const std::string& FieldName() const { return fieldName_; }
    const std::vector<std::string>& AllowedSecondaryDiscriminatorValues() const { return allowedSecondary_; }

private:
    std::string discriminatorValue_;
    std::string fieldName_;
    std::vector<std::string> allowedSecondary_;
};

// An empty container or secondary field means there is none.
class CanonicalTaggedUnionDefinition final {
public:
    CanonicalTaggedUnionDefinition(std::string discriminatorField, std::vector<CanonicalUnionArmDefinition> arms);
    CanonicalTaggedUnionDefinition(std::string discriminatorField, std::string containerField,
                                   std::vector<CanonicalUnionArmDefinition> arms);
    // The leading arguments are all strings and are told apart by position. A union with a
    // secondary discriminator but no container needs an empty string in second place.
    CanonicalTaggedUnionDefinition(std::string discriminatorField, std::string containerField,
                                   std::string secondaryDiscriminatorField,
                                   std::vector<CanonicalUnionArmDefinition> arms);

    const std::string& DiscriminatorField() const { return discriminatorField_; }
    const std::string& ContainerField() const { return containerField_; }
    const std::string& SecondaryDiscriminatorField() const { return secondaryDiscriminatorField_; }
    const std::vector<CanonicalUnionArmDefinition>& Arms() const { return arms_; }

private:
    std::string discriminatorField_;
    std::string containerField_;
    std::string secondaryDiscriminatorField_;
    std::vector<CanonicalUnionArmDefinition> arms_;
};

// Covers a single discriminator value and a single target. A target that depends on two values
// takes two rules.
class CanonicalConditionalNullRuleDefinition final {
public:
    CanonicalConditionalNullRuleDefinition(std::string discriminatorField, std::string discriminatorValue,
                                           std::string targetFieldPath,
                                           CanonicalConditionalNullRequirement requirement);

    const std::string& DiscriminatorField() const { return discriminatorField_; }
    const std::string& DiscriminatorValue() const { return discriminatorValue_; }
    const std::string& TargetFieldPath() const { return targetFieldPath_; }
    CanonicalConditionalNullRequirement Requirement() const { return requirement_; }

private:
    std::string discriminatorField_;
    std::string discriminatorValue_;
    std::string targetFieldPath_;
    CanonicalConditionalNullRequirement requirement_;
};

class CanonicalObjectDefinition final {
public:
    // The largest int32_t, 2147483647, so no size held in an int32_t can exceed it and a plain
    // comparison works without a special case for "no limit".
    static constexpr int32_t NoCanonicalByteLimit = std::numeric_limits<int32_t>::max();

    CanonicalObjectDefinition(std::string schemaId, std::vector<CanonicalFieldDefinition> fields,
                              std::optional<CanonicalTaggedUnionDefinition> taggedUnion = std::nullopt,
                              int32_t maximumFields = 128, int32_t maximumCanonicalBytes = NoCanonicalByteLimit,
                              std::vector<CanonicalConditionalNullRuleDefinition> conditionalNullRules = {});
    // Shared through CanonicalObjectDefinitionPtr; the name index views the stored names.
    CanonicalObjectDefinition(const CanonicalObjectDefinition&) = delete;
    // The deleted copies also stop the compiler from declaring moves, so a definition stays where
    // it was built and is passed around by pointer.
    CanonicalObjectDefinition& operator=(const CanonicalObjectDefinition&) = delete;

    const std::string& SchemaId() const { return schemaId_; }
    const std::vector<CanonicalFieldDefinition>& Fields() const { return fields_; }
    const std::optional<CanonicalTaggedUnionDefinition>& TaggedUnion() const { return taggedUnion_; }
    const std::vector<CanonicalConditionalNullRuleDefinition>& ConditionalNullRules() const { return rules_; }
    int32_t MaximumFields() const { return maximumFields_; }
    int32_t MaximumCanonicalBytes() const { return maximumCanonicalBytes_; }

    // Index in Fields of the first field with this exact name, or -1.
    int32_t IndexOfField(std::string_view name) const;

private:
    std::string schemaId_;
    std::vector<CanonicalFieldDefinition> fields_;
    std::optional<CanonicalTaggedUnionDefinition> taggedUnion_;
    std::vector<CanonicalConditionalNullRuleDefinition> rules_;
    int32_t maximumFields_;
    int32_t maximumCanonicalBytes_;
    // The keys are views into the name strings inside fields_. They stay valid only while that
    // vector is neither changed nor reallocated, which is why fields_ must be settled before the
    // index is filled and left alone afterwards.
    std::unordered_map<std::string_view, int32_t> index_;
};

// Purpose id and schema version together are what the ingress resolves a manifest by. The raw
// limit applies to the incoming JSON bytes, whitespace included, and is separate from the
// canonical one.
class CanonicalPurposeManifest final {
public:
    CanonicalPurposeManifest(std::string purposeId, int32_t schemaVersion, CanonicalObjectDefinitionPtr root,
                             int32_t maximumRawPayloadBytes, int32_t maximumCanonicalBytes, int32_t maximumDepth = 32);

    const std::string& PurposeId() const { return purposeId_; }
    int32_t SchemaVersion() const { return schemaVersion_; }
    const CanonicalObjectDefinitionPtr& Root() const { return root_; }
    int32_t MaximumRawPayloadBytes() const { return maximumRawPayloadBytes_; }
    int32_t MaximumCanonicalBytes() const { return maximumCanonicalBytes_; }
    // The JSON parser counts the root as depth 0 and rejects a value deeper than this number, so
    // 32 admits the root and 32 levels below it.
    int32_t MaximumDepth() const { return maximumDepth_; }

private:
    std::string purposeId_;
    int32_t schemaVersion_;
    CanonicalObjectDefinitionPtr root_;
    int32_t maximumRawPayloadBytes_;
    int32_t maximumCanonicalBytes_;
    int32_t maximumDepth_;
};

using CanonicalPurposeManifestPtr = std::shared_ptr<const CanonicalPurposeManifest>;

} // namespace Pelloran::Core::Contracts
