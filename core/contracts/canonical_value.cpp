/*
 * Builds immutable value trees through factories that all end in one constructor, where the text
 * of a String is normalised and checked once, so that later readers only pick up the stored
 * result. Null child pointers are swapped for Null nodes on the way in, which lets code that walks
 * a tree follow its children without testing them. Bad text is recorded in the node, not thrown; a
 * document without a root does throw.
 */
#include "core/contracts/canonical_value.h"

#include "platform/base/errors.h"

namespace Pelloran::Core::Contracts {

std::string CanonicalValueKindName(CanonicalValueKind kind) {
    switch (kind) {
    case CanonicalValueKind::Null: return "Null";
    case CanonicalValueKind::Boolean: return "Boolean";
    case CanonicalValueKind::Int64: return "Int64";
    case CanonicalValueKind::String: return "String";
    case CanonicalValueKind::Array: return "Array";
    case CanonicalValueKind::Object: return "Object";
    }
    // Reached only by a number cast to the enumeration, so 9 gives "9".
    return std::to_string(static_cast<int32_t>(kind));
}

CanonicalFieldValue::CanonicalFieldValue(std::string name, CanonicalValuePtr value)
    : name_(std::move(name)), value_(value ? std::move(value) : CanonicalValue::Null()) {}

const std::vector<CanonicalValuePtr>& CanonicalValue::EmptyValues() {
    // Made on first use and kept until the program ends, so the reference handed out for a node
    // without a list stays valid.
    static const std::vector<CanonicalValuePtr> empty;
    return empty;
}

const std::vector<CanonicalFieldValue>& CanonicalValue::EmptyFields() {
    static const std::vector<CanonicalFieldValue> empty;
    return empty;
}

CanonicalValue::CanonicalValue(PrivateTag, CanonicalValueKind kind, bool boolean, int64_t integer,
                               std::optional<std::string> text,
                               std::shared_ptr<const std::vector<CanonicalValuePtr>> items,
                               std::shared_ptr<const std::vector<CanonicalFieldValue>> fields)
    : kind_(kind), boolean_(boolean), integer_(integer), string_(std::move(text)), items_(std::move(items)),
      fields_(std::move(fields)) {
    // Other kinds stop here with an empty view, no fault and plain_ false.
    if (!string_) return;
    bool unchanged = false;
    fault_ = CanonicalText::Normalize(*string_, normalized_, unchanged);
    if (fault_ != CanonicalText::TextFault::None || unchanged) normalized_.clear();
    // The view stays empty, just as for the text "", so a reader must look at the fault to tell
    // the two apart.
    if (fault_ != CanonicalText::TextFault::None) return;
    // Binds to a member, never to a temporary, so the pointer taken next lives as long as the
    // node.
    const std::string& normal = unchanged ? *string_ : normalized_;
    normalizedData_ = normal.data();
    normalizedSize_ = normal.size();
    // Must follow the two assignments above, because NormalizedText reads them.
    plain_ = !CanonicalText::NeedsEscaping(NormalizedText());
}

CanonicalValuePtr CanonicalValue::Null() {
    return std::make_shared<const CanonicalValue>(PrivateTag{}, CanonicalValueKind::Null, false, 0, std::nullopt,
                                                  nullptr, nullptr);
}

CanonicalValuePtr CanonicalValue::Boolean(bool value) {
    return std::make_shared<const CanonicalValue>(PrivateTag{}, CanonicalValueKind::Boolean, value, 0, std::nullopt,
                                                  nullptr, nullptr);
}

CanonicalValuePtr CanonicalValue::Integer(int64_t value) {
    return std::make_shared<const CanonicalValue>(PrivateTag{}, CanonicalValueKind::Int64, false, value, std::nullopt,
                                                  nullptr, nullptr);
}

CanonicalValuePtr CanonicalValue::String(const char* value) {
    if (value == nullptr) return Null();
    // Naming std::string picks that overload; passing the bare pointer would call this function
    // again without end.
    return String(std::string(value));
}

CanonicalValuePtr CanonicalValue::String(std::string_view value) { return String(std::string(value)); }

CanonicalValuePtr CanonicalValue::String(std::string value) {
    return std::make_shared<const CanonicalValue>(PrivateTag{}, CanonicalValueKind::String, false, 0,
                                                  std::optional<std::string>(std::move(value)), nullptr, nullptr);
}

CanonicalValuePtr CanonicalValue::String(std::optional<std::string> value) {
    if (!value) return Null();
    return String(std::move(*value));
}

CanonicalValuePtr CanonicalValue::Array(std::vector<CanonicalValuePtr> values) {
    // Done while the list can still be changed, since it is const once shared. Positions hold: {a,
    // null, b} stays three items.
    for (auto& item : values) {
        if (!item) item = Null();
    }
    auto items = std::make_shared<const std::vector<CanonicalValuePtr>>(std::move(values));
    return std::make_shared<const CanonicalValue>(PrivateTag{}, CanonicalValueKind::Array, false, 0, std::nullopt,
                                                  std::move(items), nullptr);
}

CanonicalValuePtr CanonicalValue::Object(std::vector<CanonicalFieldValue> fields) {
    // No scan for nulls, as the CanonicalFieldValue constructor has already replaced them.
    auto members = std::make_shared<const std::vector<CanonicalFieldValue>>(std::move(fields));
    return std::make_shared<const CanonicalValue>(PrivateTag{}, CanonicalValueKind::Object, false, 0, std::nullopt,
                                                  nullptr, std::move(members));
}

CanonicalFieldValue CanonicalValue::Field(std::string name, CanonicalValuePtr value) {
    return CanonicalFieldValue(std::move(name), std::move(value));
}

bool CanonicalValue::TryGetField(std::string_view fieldName, CanonicalValuePtr& value) const {
    // Cleared first, so a failed lookup cannot leave the caller's earlier pointer in place.
    value = nullptr;
    if (kind_ != CanonicalValueKind::Object) return false;
    for (const auto& field : ObjectFields()) {
        // Names are compared byte by byte, without normalising. With members a=1 and a=2, the
        // result is 1.
        if (field.Name() == fieldName) {
            value = field.Value();
            return true;
        }
    }
    return false;
}

// The result is borrowed: it is valid only while something keeps the tree alive.
const CanonicalValue* CanonicalValue::FindField(std::string_view fieldName) const {
    if (kind_ != CanonicalValueKind::Object) return nullptr;
    for (const auto& field : ObjectFields()) {
        if (field.Name() == fieldName) return field.Value().get();
    }
    return nullptr;
}

CanonicalDocument::CanonicalDocument(std::string purposeId, int32_t schemaVersion, CanonicalValuePtr root)
    : purposeId_(std::move(purposeId)), schemaVersion_(schemaVersion), root_(std::move(root)) {
    // Tests the member, because the parameter has been moved from by now.
    if (!root_) throw Platform::ArgumentNullError("root");
}

} // namespace Pelloran::Core::Contracts
