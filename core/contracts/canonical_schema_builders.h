/*
 * Short factory functions that turn a name and a few limits into the schema records, filling in
 * the long positional argument lists of their constructors. A manifest is composed from the inside
 * out: field builders feed Object, objects feed ArrayOfObjects or further fields, and Manifest
 * wraps the finished root. Arguments are taken by value and moved on, so temporaries are not
 * copied, while a shared definition pointer passed by name stays usable for the caller. The
 * functions declared at the end collect finished manifests in a vector owned by the caller.
 */
#pragma once

// Member shapes of the production manifests. Each builder fixes the flags of one shape, so a
// manifest table reads as a list of names and shapes.

#include "core/contracts/canonical_schema.h"

#include <initializer_list>

namespace Pelloran::Core::Contracts::SchemaBuilders {

using Field = CanonicalFieldDefinition;
using Kind = CanonicalValueKind;
using Order = CanonicalArrayOrderKind;

// Shared by the id fields and by ArrayOfIds, so an identifier has the same byte limit alone and
// inside an array.
constexpr int32_t IdBytes = 128;

// The four flags are, in order, required, allowNull, includeInCanonical and allowEmptyString. Ids
// differ from String in the last one: an empty id is not allowed.
inline Field Id(std::string name) { return Field(std::move(name), Kind::String, true, false, true, false, IdBytes); }
// Null is the one way to say "no id" here, because the empty string stays forbidden.
inline Field NullableId(std::string name) {
    return Field(std::move(name), Kind::String, true, true, true, false, IdBytes);
}
// Excluded shapes clear includeInCanonical but keep required set, so leaving a member out of the
// canonical form does not make it optional in the input.
inline Field ExcludedId(std::string name) {
    return Field(std::move(name), Kind::String, true, false, false, false, IdBytes);
}
inline Field ExcludedNullableId(std::string name) {
    return Field(std::move(name), Kind::String, true, true, false, false, IdBytes);
}
// Empty text is allowed, and the limit has no default here, so each use states its own.
inline Field String(std::string name, int32_t maximumBytes) {
    return Field(std::move(name), Kind::String, true, false, true, true, maximumBytes);
}
inline Field NullableString(std::string name, int32_t maximumBytes) {
    return Field(std::move(name), Kind::String, true, true, true, true, maximumBytes);
}
inline Field ExcludedString(std::string name, int32_t maximumBytes) {
    return Field(std::move(name), Kind::String, true, false, false, true, maximumBytes);
}
inline Field ExcludedNullableString(std::string name, int32_t maximumBytes) {
    return Field(std::move(name), Kind::String, true, true, false, true, maximumBytes);
}
inline Field Integer(std::string name) { return Field(std::move(name), Kind::Int64); }
// Pins the number to exactly 1. The 4096 and the two null pointers repeat the constructor defaults
// just to reach the last two parameters, so a version field for another number needs a different
// builder.
inline Field Version(std::string name) {
    return Field(std::move(name), Kind::Int64, true, false, true, true, 4096, nullptr, nullptr, true, 1);
}
inline Field ExcludedInteger(std::string name) { return Field(std::move(name), Kind::Int64, true, false, false); }
inline Field Boolean(std::string name) { return Field(std::move(name), Kind::Boolean); }
// The definition is moved into the field and describes the nested object; 4096 is the default
// string limit, passed to reach that parameter.
inline Field ObjectField(std::string name, CanonicalObjectDefinitionPtr definition) {
    return Field(std::move(name), Kind::Object, true, false, true, true, 4096, std::move(definition));
}
// Required and allowNull are both false: the member may be missing, but a null in its place is not
// allowed.
inline Field OptionalObject(std::string name, CanonicalObjectDefinitionPtr definition) {
    return Field(std::move(name), Kind::Object, false, false, true, true, 4096, std::move(definition));
}
// The opposite of OptionalObject: the member has to be present and may hold null.
inline Field NullableObject(std::string name, CanonicalObjectDefinitionPtr definition) {
    return Field(std::move(name), Kind::Object, true, true, true, true, 4096, std::move(definition));
}
// The object slot is set to null because the array definition is the parameter after it.
inline Field ArrayField(std::string name, CanonicalArrayDefinitionPtr definition) {
    return Field(std::move(name), Kind::Array, true, false, true, true, 4096, nullptr, std::move(definition));
}

inline CanonicalSortKeyDefinition Key(std::string field) {
    return CanonicalSortKeyDefinition(std::move(field), CanonicalSortKeyKind::StringOrdinal);
}
inline CanonicalSortKeyDefinition IntKey(std::string field) {
    return CanonicalSortKeyDefinition(std::move(field), CanonicalSortKeyKind::Int64);
}

// The minimum is fixed at 0, so an empty array fits every definition made here.
inline CanonicalArrayDefinitionPtr ArrayOfStrings(int32_t maximum, Order order, int32_t maximumStringBytes,
                                                  bool allowEmptyItems = true) {
    return std::make_shared<const CanonicalArrayDefinition>(Kind::String, order, maximum, nullptr, 0,
                                                            maximumStringBytes, allowEmptyItems);
}
// Every string array of the production manifests: a set of identifiers.
inline CanonicalArrayDefinitionPtr ArrayOfIds(int32_t maximum) {
    return ArrayOfStrings(maximum, Order::OrdinalString, IdBytes, false);
}
// Maximum comes before minimum: with maximum 10, order Preserve and minimum 1 the array holds one
// to ten items. The 4096 and true are the defaults of the string settings, repeated because the
// sort keys come last.
inline CanonicalArrayDefinitionPtr ArrayOfObjects(CanonicalObjectDefinitionPtr definition, int32_t maximum, Order order,
                                                  int32_t minimum = 0,
                                                  std::vector<CanonicalSortKeyDefinition> keys = {}) {
    return std::make_shared<const CanonicalArrayDefinition>(Kind::Object, order, maximum, std::move(definition),
                                                            minimum, 4096, true, std::move(keys));
}

inline CanonicalObjectDefinitionPtr Object(std::string id, std::vector<Field> fields) {
    return std::make_shared<const CanonicalObjectDefinition>(std::move(id), std::move(fields));
}
// Passes nullopt and the default of 128 fields in order to reach the byte limit.
inline CanonicalObjectDefinitionPtr Object(std::string id, int32_t maximumCanonicalBytes, std::vector<Field> fields) {
    return std::make_shared<const CanonicalObjectDefinition>(std::move(id), std::move(fields), std::nullopt, 128,
                                                             maximumCanonicalBytes);
}
inline CanonicalObjectDefinitionPtr Object(std::string id, CanonicalTaggedUnionDefinition unionDefinition,
                                           std::vector<Field> fields) {
    return std::make_shared<const CanonicalObjectDefinition>(std::move(id), std::move(fields),
                                                             std::move(unionDefinition));
}
// Rules come before fields here, while the constructor takes fields second and rules last. The
// byte limit stays switched off.
inline CanonicalObjectDefinitionPtr Object(std::string id, CanonicalTaggedUnionDefinition unionDefinition,
                                           std::vector<CanonicalConditionalNullRuleDefinition> rules,
                                           std::vector<Field> fields) {
    return std::make_shared<const CanonicalObjectDefinition>(
        std::move(id), std::move(fields), std::move(unionDefinition), 128,
        CanonicalObjectDefinition::NoCanonicalByteLimit, std::move(rules));
}

// Arguments are the discriminator field, the value it is compared with, and the path of the
// target. All three are strings, so their order is not checked by the compiler.
inline CanonicalConditionalNullRuleDefinition ConditionalNull(std::string field, std::string value,
                                                              std::string target) {
    return CanonicalConditionalNullRuleDefinition(std::move(field), std::move(value), std::move(target),
                                                  CanonicalConditionalNullRequirement::MustBeNull);
}
inline CanonicalConditionalNullRuleDefinition ConditionalNonNull(std::string field, std::string value,
                                                                 std::string target) {
    return CanonicalConditionalNullRuleDefinition(std::move(field), std::move(value), std::move(target),
                                                  CanonicalConditionalNullRequirement::MustBeNonNull);
}

// Schema version 1 and depth 32 are fixed, so a manifest for a second version has to call the
// constructor directly.
inline CanonicalPurposeManifestPtr Manifest(std::string purpose, CanonicalObjectDefinitionPtr root,
                                            int32_t maximumRawBytes, int32_t maximumCanonicalBytes) {
    return std::make_shared<const CanonicalPurposeManifest>(std::move(purpose), 1, std::move(root), maximumRawBytes,
                                                            maximumCanonicalBytes, 32);
}

// Manifest groups, each in its own source file; they append in registry order.
void AddBattleManifests(std::vector<CanonicalPurposeManifestPtr>& out);
// The reward entry is a parameter here and in AddCatalogManifests, so a caller can give both
// groups the same definition object.
void AddTransactionManifests(std::vector<CanonicalPurposeManifestPtr>& out,
                             const CanonicalObjectDefinitionPtr& rewardEntry);
void AddCatalogManifests(std::vector<CanonicalPurposeManifestPtr>& out,
                         const CanonicalObjectDefinitionPtr& rewardEntry);
CanonicalObjectDefinitionPtr RewardEntry();
CanonicalObjectDefinitionPtr StorePriceDefinition();
void AddGoldenFixtureManifests(std::vector<CanonicalPurposeManifestPtr>& out);

} // namespace Pelloran::Core::Contracts::SchemaBuilders
