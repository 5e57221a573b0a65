#pragma once

#include "core/contracts/canonical_text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Contracts {

// JSON-shaped values without floating point: fractional quantities travel as scaled integers.
enum class CanonicalValueKind : int32_t {
    Null = 0,
    Boolean = 1,
    Int64 = 2,
    String = 3,
    Array = 4,
    Object = 5,
};

// "Null", "Boolean", ... or the decimal number for a value outside the enumeration.
std::string CanonicalValueKindName(CanonicalValueKind kind);

class CanonicalValue;
using CanonicalValuePtr = std::shared_ptr<const CanonicalValue>;

// One member of an object value. The value is never null: a missing one becomes a Null value.
class CanonicalFieldValue final {
public:
    CanonicalFieldValue(std::string name, CanonicalValuePtr value);

    const std::string& Name() const { return name_; }
    const CanonicalValuePtr& Value() const { return value_; }

private:
    std::string name_;
    CanonicalValuePtr value_;
};

// An immutable value tree node. Built only through the factories; lists are private copies, so a
// caller's later changes never reach a value. Schema rules are the writer's, not the value's.
class CanonicalValue final {
    struct PrivateTag {};

public:
    static const std::vector<CanonicalValuePtr>& EmptyValues();
    static const std::vector<CanonicalFieldValue>& EmptyFields();

    CanonicalValueKind Kind() const { return kind_; }
    bool BooleanValue() const { return boolean_; }
    int64_t Int64Value() const { return integer_; }
    // The text of a String; nothing for every other kind.
    const std::optional<std::string>& StringValue() const { return string_; }
    // The text of a String in Normalization Form C, found once when the value is made, so that
    // writing it again costs nothing. Empty for other kinds and for text that NormalizationFault
    // refuses.
    std::string_view NormalizedText() const { return {normalizedData_, normalizedSize_}; }
    // Whether NormalizedText goes out as it is, between quotes, with no byte that needs an escape;
    // found with the normal form.
    bool NormalizedTextIsPlain() const { return plain_; }
    // Why the text of a String cannot be written (unpaired surrogates, ill-formed UTF-8), or None.
    CanonicalText::TextFault NormalizationFault() const { return fault_; }
    const std::vector<CanonicalValuePtr>& ArrayItems() const { return items_ ? *items_ : EmptyValues(); }
    const std::vector<CanonicalFieldValue>& ObjectFields() const { return fields_ ? *fields_ : EmptyFields(); }

    static CanonicalValuePtr Null();
    static CanonicalValuePtr Boolean(bool value);
    static CanonicalValuePtr Integer(int64_t value);
    // A missing text (nullptr, nullopt) gives a Null value, not an empty string.
    static CanonicalValuePtr String(const char* value);
    static CanonicalValuePtr String(std::string value);
    static CanonicalValuePtr String(std::string_view value);
    static CanonicalValuePtr String(std::optional<std::string> value);
    // Items in the given order; a null item becomes a Null value.
    static CanonicalValuePtr Array(std::vector<CanonicalValuePtr> values);
    // Members in the given order; duplicates are kept (the writer refuses them).
    static CanonicalValuePtr Object(std::vector<CanonicalFieldValue> fields);
    static CanonicalFieldValue Field(std::string name, CanonicalValuePtr value);

    // The first member of an Object whose name equals fieldName exactly; false and null otherwise.
    bool TryGetField(std::string_view fieldName, CanonicalValuePtr& value) const;
    // The same without the shared pointer: the first matching member's value or nullptr.
    const CanonicalValue* FindField(std::string_view fieldName) const;

    CanonicalValue(PrivateTag, CanonicalValueKind kind, bool boolean, int64_t integer, std::optional<std::string> text,
                   std::shared_ptr<const std::vector<CanonicalValuePtr>> items,
                   std::shared_ptr<const std::vector<CanonicalFieldValue>> fields);
    // NormalizedText points into the value itself.
    CanonicalValue(const CanonicalValue&) = delete;
    CanonicalValue& operator=(const CanonicalValue&) = delete;

private:
    // What writing a String reads comes first, to share one cache line: the normal form is a view
    // of string_ or of normalized_, whichever holds it.
    CanonicalValueKind kind_;
    CanonicalText::TextFault fault_ = CanonicalText::TextFault::None;
    bool boolean_;
    bool plain_ = false;
    const char* normalizedData_ = nullptr;
    size_t normalizedSize_ = 0;
    int64_t integer_;
    std::optional<std::string> string_;
    std::shared_ptr<const std::vector<CanonicalValuePtr>> items_;
    std::shared_ptr<const std::vector<CanonicalFieldValue>> fields_;
    std::string normalized_; // only when it differs from string_
};

// The unit that is written and hashed: a root value under a purpose manifest.
class CanonicalDocument final {
public:
    // A missing root is an argument error ("root"); the purpose and version are checked on lookup.
    CanonicalDocument(std::string purposeId, int32_t schemaVersion, CanonicalValuePtr root);

    const std::string& PurposeId() const { return purposeId_; }
    int32_t SchemaVersion() const { return schemaVersion_; }
    const CanonicalValuePtr& Root() const { return root_; }

private:
    std::string purposeId_;
    int32_t schemaVersion_;
    CanonicalValuePtr root_;
};

} // namespace Pelloran::Core::Contracts
