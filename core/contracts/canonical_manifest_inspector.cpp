/*
 * Walks the schema trees of a registry to list their ids, print them as lines of text, fingerprint
 * that text and bound the size of canonical output. The size walk is a mutual recursion:
 * ObjectBound adds up its fields through FieldContribution and ValueBound, which return to
 * ObjectBound for nested objects, directly or through ArrayBound. DescribeRegistry writes each
 * manifest's header and size bound, then its tree by DescribeObject, and ComputeRegistrySha256
 * hashes the result. The text is therefore a contract of its own: changing a label, a separator or
 * the order of lines changes the fingerprint even when no manifest changed.
 */
#include "core/contracts/canonical_manifest_inspector.h"

#include "core/contracts/canonical_hasher.h"
#include "core/contracts/canonical_text.h"
#include "platform/base/errors.h"
#include "platform/crypto/sha256.h"

#include <algorithm>
#include <limits>

namespace Pelloran::Core::Contracts {
namespace {

// Both the size walk and the description throw beyond this depth, while CollectSchemaIds just
// stops descending. The root is at depth 0.
constexpr int32_t MaximumDescriptorDepth = 32;
constexpr int64_t Max = std::numeric_limits<int64_t>::max();
const char* TooDeep = "Manifest graph exceeds maximum descriptor depth.";

int64_t Add(int64_t a, int64_t b) {
    if (a < 0 || b < 0) throw Platform::ArgumentOutOfRangeError("value", "Bound operands cannot be negative.");
    // Saturates instead of overflowing. With b not negative, Max - b cannot overflow, whereas
    // testing a + b would come too late.
    return a > Max - b ? Max : a + b;
}

int64_t Multiply(int64_t a, int64_t b) {
    // Zero is handled before the division below, which would otherwise divide by zero. It also
    // comes before the sign check, so zero times a negative operand gives 0.
    if (a == 0 || b == 0) return 0;
    if (a < 0 || b < 0) throw Platform::ArgumentOutOfRangeError("value", "Bound operands cannot be negative.");
    return a > Max / b ? Max : a * b;
}

// Counts the minus sign as well: -12 takes 3 bytes.
int64_t DecimalLength(int64_t value) { return static_cast<int64_t>(std::to_string(value).size()); }

int64_t ObjectBound(const CanonicalObjectDefinition& definition, int32_t depth);

// Bounds an array as two brackets, the largest item times the maximum count, and the commas
// between items. Three booleans at most give 2 + 3 * 5 + 2 = 19, the length of
// [false,false,false].
int64_t ArrayBound(const CanonicalArrayDefinition& array, int32_t depth) {
    int64_t item;
    switch (array.ItemKind()) {
    case CanonicalValueKind::Boolean: item = 5; break;
    // The longest 64-bit value, -9223372036854775808, has 20 characters.
    case CanonicalValueKind::Int64: item = 20; break;
    case CanonicalValueKind::String: item = Add(Multiply(array.MaximumStringUtf8Bytes(), 6), 2); break;
    // The pointer can be dereferenced unchecked because the array constructor refuses an object
    // array without an item schema.
    case CanonicalValueKind::Object: item = ObjectBound(*array.ObjectItemDefinition(), depth + 1); break;
    default: throw Platform::ArgumentOutOfRangeError("definition", "Unsupported array item kind.");
    }
    int64_t bound = Add(2, Multiply(array.MaximumElements(), item));
    // A separator exists only from the second item on, so n items add n - 1 commas, and an empty
    // array must not add -1.
    if (array.MaximumElements() >= 2) bound = Add(bound, array.MaximumElements() - 1);
    return bound;
}

int64_t ValueBound(const CanonicalFieldDefinition& field, int32_t depth) {
    int64_t bound;
    switch (field.Kind()) {
    case CanonicalValueKind::Boolean: bound = 5; break;
    case CanonicalValueKind::Int64:
        // A field fixed to one value needs just the digits of that value rather than the worst
        // case.
        bound = field.HasExactInt64Value() ? DecimalLength(field.ExactInt64Value()) : 20;
        break;
    case CanonicalValueKind::String: bound = Add(Multiply(field.MaximumUtf8Bytes(), 6), 2); break;
    case CanonicalValueKind::Array: bound = ArrayBound(*field.ArrayDefinition(), depth); break;
    case CanonicalValueKind::Object: bound = ObjectBound(*field.ObjectDefinition(), depth); break;
    default: bound = 4;
    }
    // Raises the bound to the 4 bytes of null where the value itself could be shorter, such as an
    // exact value of 7 with 1 byte.
    if (field.AllowNull() && bound < 5) bound = 4;
    return bound;
}

int64_t FieldContribution(const CanonicalFieldDefinition& field, int32_t depth, bool comma) {
    // The 3 stands for the two quotes around the name and the colon. A field Id with the exact
    // value 7 that is not first adds 1 + 3 + 2 + 1 = 7 bytes, as in ,"Id":7.
    int64_t sum = Add(comma ? 1 : 0, 3);
    sum = Add(sum, static_cast<int64_t>(field.Name().size()));
    return Add(sum, ValueBound(field, depth + 1));
}

int64_t ObjectBound(const CanonicalObjectDefinition& definition, int32_t depth) {
    if (depth > MaximumDescriptorDepth) throw Platform::ArgumentError(TooDeep);
    // Arm fields are set aside here so that the loop over ordinary fields skips them; counting all
    // of them would add up alternatives.
    std::vector<std::string_view> armFields;
    if (definition.TaggedUnion()) {
        for (const auto& arm : definition.TaggedUnion()->Arms()) armFields.push_back(arm.FieldName());
    }
    const auto isArm = [&](std::string_view name) {
        return std::find(armFields.begin(), armFields.end(), name) != armFields.end();
    };
    int64_t sum = 2;
    bool counted = false;
    for (const auto& field : definition.Fields()) {
        if (!field.IncludeInCanonical() || isArm(field.Name())) continue;
        sum = Add(sum, FieldContribution(field, depth, counted));
        counted = true;
    }
    // Adds the largest arm alone. With an ordinary boolean A and the arms X (boolean) and Y
    // (64-bit integer), the sum is 2 + 9 + max(10, 25) = 36.
    if (definition.TaggedUnion()) {
        int64_t largest = 0;
        for (const auto& name : armFields) {
            const int32_t index = definition.IndexOfField(name);
            // An arm whose field is not in this object's own list adds nothing here.
            if (index < 0) continue;
            const auto& field = definition.Fields()[static_cast<size_t>(index)];
            if (!field.IncludeInCanonical()) continue;
            largest = std::max(largest, FieldContribution(field, depth, counted));
        }
        if (largest > 0) sum = Add(sum, largest);
    }
    // The object's own byte limit caps the sum, which also pulls a saturated sum back down before
    // an enclosing object adds it.
    return std::min<int64_t>(sum, definition.MaximumCanonicalBytes());
}

void Line(std::string& out, std::initializer_list<std::string> values) {
    bool first = true;
    for (const auto& value : values) {
        if (!first) out += '|';
        out += value;
        first = false;
    }
    out += '\n';
}

// Gives an absent optional name a visible mark, so the column is not blank.
std::string Text(const std::string& value) { return value.empty() ? "-" : value; }
std::string Flag(bool value) { return value ? "1" : "0"; }
template <class T>
std::string Number(T value) {
    return std::to_string(static_cast<int64_t>(value));
}

// Prints depth first: a nested schema follows directly after the field or array line that uses it,
// and a schema used twice is printed twice. The union, arm, array and rule lines carry counts of
// the entries that follow them.
void DescribeObject(std::string& out, const CanonicalObjectDefinition& object, int32_t depth) {
    if (depth > MaximumDescriptorDepth) throw Platform::ArgumentError(TooDeep);
    Line(out, {"object", object.SchemaId(), Number(object.MaximumFields()), Number(object.MaximumCanonicalBytes())});
    if (object.TaggedUnion()) {
        const auto& tagged = *object.TaggedUnion();
        Line(out, {"union", Text(tagged.DiscriminatorField()), Text(tagged.ContainerField()),
                   Text(tagged.SecondaryDiscriminatorField()), Number(tagged.Arms().size())});
        for (const auto& arm : tagged.Arms()) {
            Line(out, {"arm", arm.DiscriminatorValue(), arm.FieldName(),
                       Number(arm.AllowedSecondaryDiscriminatorValues().size())});
            for (const auto& value : arm.AllowedSecondaryDiscriminatorValues()) Line(out, {"secondary", value});
        }
    }
    Line(out, {"conditional-null-rules", Number(object.ConditionalNullRules().size())});
    for (const auto& rule : object.ConditionalNullRules()) {
        Line(out, {"conditional-null", rule.DiscriminatorField(), rule.DiscriminatorValue(), rule.TargetFieldPath(),
                   Number(static_cast<int32_t>(rule.Requirement()))});
    }
    for (const auto& field : object.Fields()) {
        // The exact value is printed even when its flag is 0, so a change to an unused exact value
        // also changes the fingerprint.
        Line(out,
             {"field", field.Name(), Number(static_cast<int32_t>(field.Kind())), Flag(field.Required()),
              Flag(field.AllowNull()), Flag(field.IncludeInCanonical()), Flag(field.AllowEmptyString()),
              Number(field.MaximumUtf8Bytes()), Flag(field.HasExactInt64Value()), Number(field.ExactInt64Value())});
        if (field.Kind() == CanonicalValueKind::Array && field.ArrayDefinition()) {
            const auto& array = *field.ArrayDefinition();
            Line(out, {"array", Number(static_cast<int32_t>(array.ItemKind())),
                       Number(static_cast<int32_t>(array.OrderKind())), Number(array.MinimumElements()),
                       Number(array.MaximumElements()), Number(array.MaximumStringUtf8Bytes()),
                       Flag(array.AllowEmptyStringItems()), Number(array.SortKeys().size())});
            for (const auto& key : array.SortKeys()) {
                Line(out, {"sort", key.FieldName(), Number(static_cast<int32_t>(key.Kind()))});
            }
            if (array.ItemKind() == CanonicalValueKind::Object && array.ObjectItemDefinition()) {
                DescribeObject(out, *array.ObjectItemDefinition(), depth + 1);
            }
        } else if (field.Kind() == CanonicalValueKind::Object && field.ObjectDefinition()) {
            DescribeObject(out, *field.ObjectDefinition(), depth + 1);
        }
    }
}

// Adds an id once per use, so shared schemas appear repeatedly in ids until EnumerateSchemaIds
// removes the repeats.
void CollectSchemaIds(const CanonicalObjectDefinition* object, int32_t depth, std::vector<std::string>& ids) {
    if (object == nullptr || depth > MaximumDescriptorDepth) return;
    ids.push_back(object->SchemaId());
    for (const auto& field : object->Fields()) {
        if (field.Kind() == CanonicalValueKind::Object) {
            CollectSchemaIds(field.ObjectDefinition().get(), depth + 1, ids);
        } else if (field.Kind() == CanonicalValueKind::Array && field.ArrayDefinition() &&
                   field.ArrayDefinition()->ItemKind() == CanonicalValueKind::Object) {
            CollectSchemaIds(field.ArrayDefinition()->ObjectItemDefinition().get(), depth + 1, ids);
        }
    }
}

} // namespace

std::vector<std::string> CanonicalManifestInspector::EnumerateSchemaIds(const CanonicalContractRegistry& registry) {
    std::vector<std::string> ids;
    for (const auto& manifest : registry.Manifests()) CollectSchemaIds(manifest->Root().get(), 0, ids);
    std::sort(ids.begin(), ids.end(),
              [](const std::string& a, const std::string& b) { return CanonicalText::CompareUtf16(a, b) < 0; });
    // unique drops adjacent equals only, so it depends on the sort before it.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool CanonicalManifestInspector::ContainsSchema(const CanonicalContractRegistry& registry, std::string_view schemaId) {
    // Walks the whole registry again on each call; for many lookups, call EnumerateSchemaIds once
    // and keep the list.
    const auto ids = EnumerateSchemaIds(registry);
    return std::find(ids.begin(), ids.end(), schemaId) != ids.end();
}

std::string CanonicalManifestInspector::DescribeRegistry(const CanonicalContractRegistry& registry) {
    std::string out;
    out.reserve(32768);
    for (const auto& manifest : registry.Manifests()) {
        Line(out, {"manifest", manifest->PurposeId(), Number(manifest->SchemaVersion()),
                   Number(manifest->MaximumRawPayloadBytes()), Number(manifest->MaximumCanonicalBytes()),
                   Number(manifest->MaximumDepth())});
        Line(out, {"schema-canonical-upper-bound", Number(ComputeSchemaCanonicalUpperBound(*manifest->Root()))});
        DescribeObject(out, *manifest->Root(), 0);
    }
    return out;
}

std::string CanonicalManifestInspector::ComputeRegistrySha256(const CanonicalContractRegistry& registry) {
    return CanonicalHasher::ToLowerHex(Platform::Crypto::Sha256::Hash(DescribeRegistry(registry)));
}

int64_t CanonicalManifestInspector::ComputeSchemaCanonicalUpperBound(const CanonicalObjectDefinition& definition) {
    return ObjectBound(definition, 0);
}

} // namespace Pelloran::Core::Contracts
