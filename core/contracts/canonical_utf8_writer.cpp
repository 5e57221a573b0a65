#include "core/contracts/canonical_utf8_writer.h"

#include "core/contracts/canonical_json_path.h"
#include "core/contracts/canonical_text.h"
#include "platform/base/errors.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace Pelloran::Core::Contracts {
namespace {

using Path = CanonicalJsonPath;
using Code = CanonicalErrorCode;

[[noreturn]] void Fail(Code code, const Path& path, const std::string& message) {
    throw CanonicalContractException(code, path.ToString(), message);
}

[[noreturn]] void FailText(CanonicalText::TextFault fault, const std::string& path) {
    switch (fault) {
    case CanonicalText::TextFault::UnpairedHighSurrogate:
        throw CanonicalContractException(Code::InvalidUnicodeScalar, path, "String contains an unpaired high surrogate.");
    case CanonicalText::TextFault::UnpairedLowSurrogate:
        throw CanonicalContractException(Code::InvalidUnicodeScalar, path, "String contains an unpaired low surrogate.");
    default:
        throw CanonicalContractException(Code::InvalidUnicodeScalar, path, "String is not well-formed UTF-8.");
    }
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The normalised text: a view of the input when it is ASCII (already NFC), else of `scratch`.
std::string_view Normalize(std::string_view text, std::string& scratch, const Path& path) {
    if (IsAscii(text)) return text;
    const auto fault = CanonicalText::TryNormalize(text, scratch);
    if (fault != CanonicalText::TextFault::None) FailText(fault, path.ToString());
    return scratch;
}

std::string_view Normalize(const CanonicalValue& value, std::string& scratch, const Path& path) {
    if (!value.StringValue()) Fail(Code::NullNotAllowed, path, "String value is null.");
    return Normalize(*value.StringValue(), scratch, path);
}

struct DecimalText {
    char digits[24];
    size_t length;
    explicit DecimalText(int64_t value) {
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        length = static_cast<size_t>(result.ptr - digits);
    }
    std::string_view View() const { return {digits, length}; }
};

class WriteState {
public:
    explicit WriteState(const CanonicalPurposeManifest& manifest) : manifest_(manifest) {
        out_.reserve(std::min<size_t>(static_cast<size_t>(manifest.MaximumCanonicalBytes()), 4096));
    }

    std::vector<uint8_t> Bytes() const { return {out_.begin(), out_.end()}; }

    void WriteObject(const CanonicalValue& object, const CanonicalObjectDefinition& definition, const Path& path,
                     int32_t depth, bool writing) {
        EnsureDepth(depth, path);
        const auto& fields = object.ObjectFields();
        if (fields.size() > static_cast<size_t>(definition.MaximumFields())) {
            Fail(Code::ObjectTooLarge, path, "Object exceeds maximum field count.");
        }
        // Which input member stands for each schema field (the first of that name).
        const auto& schemaFields = definition.Fields();
        std::vector<const CanonicalValue*> present(schemaFields.size(), nullptr);
        for (const auto& field : fields) {
            const int32_t index = definition.IndexOfField(field.Name());
            if (index < 0) {
                Fail(Code::UnknownField, path.Member(field.Name()),
                     "Field is not declared by schema " + definition.SchemaId() + ".");
            }
            // Only a declared name can repeat here: an undeclared one already failed above.
            if (present[static_cast<size_t>(index)] != nullptr) {
                Fail(Code::DuplicateField, path.Member(field.Name()), "Object contains a duplicate field.");
            }
            present[static_cast<size_t>(index)] = field.Value().get();
        }
        if (definition.TaggedUnion()) ValidateTaggedUnion(object, *definition.TaggedUnion(), path);
        ValidateConditionalNullRules(object, definition, path);

        AddRawBytes(2, path);
        const size_t start = out_.size();
        if (writing) Append("{");
        size_t written = 0;
        size_t presentCount = 0;
        std::string scratch;
        for (size_t i = 0; i < schemaFields.size(); ++i) {
            const auto& fieldDefinition = schemaFields[i];
            const Path fieldPath = path.Member(fieldDefinition.Name());
            const CanonicalValue* value = present[i];
            if (value == nullptr) {
                if (fieldDefinition.Required()) Fail(Code::MissingRequiredField, fieldPath, "Required field is missing.");
                continue;
            }
            const std::string_view name = Normalize(fieldDefinition.Name(), scratch, fieldPath);
            AddRawBytes(static_cast<int64_t>(name.size()) + 3 + (presentCount > 0 ? 1 : 0), fieldPath);
            ++presentCount;
            if (fieldDefinition.IncludeInCanonical() && writing) {
                if (written > 0) Append(",");
                AppendEscaped(name);
                Append(":");
                WriteValue(*value, fieldDefinition, fieldPath, depth + 1, true);
                ++written;
            } else {
                WriteValue(*value, fieldDefinition, fieldPath, depth + 1, false);
            }
        }
        if (writing) {
            Append("}");
            if (out_.size() - start > static_cast<size_t>(definition.MaximumCanonicalBytes())) {
                Fail(Code::CanonicalOutputTooLarge, path, "Object exceeds its schema canonical byte limit.");
            }
        }
    }

private:
    void EnsureDepth(int32_t depth, const Path& path) const {
        if (depth > manifest_.MaximumDepth()) Fail(Code::MaximumDepthExceeded, path, "Canonical object nesting is too deep.");
    }

    void AddRawBytes(int64_t count, const Path& path) {
        if (count < 0 || raw_ + count > manifest_.MaximumRawPayloadBytes()) {
            Fail(Code::PayloadTooLarge, path, "Raw UTF-8 payload exceeds manifest limit.");
        }
        raw_ += count;
    }

    void Reserve(size_t count) const {
        if (out_.size() + count > static_cast<size_t>(manifest_.MaximumCanonicalBytes())) {
            throw CanonicalContractException(Code::CanonicalOutputTooLarge, "$",
                                             "Canonical UTF-8 output exceeds manifest limit.");
        }
    }

    void Append(std::string_view bytes) {
        Reserve(bytes.size());
        out_.append(bytes);
    }

    void AppendEscaped(std::string_view normalized) {
        Reserve(CanonicalText::EscapedLength(normalized));
        CanonicalText::AppendEscaped(out_, normalized);
    }

    void ValidateTaggedUnion(const CanonicalValue& object, const CanonicalTaggedUnionDefinition& tagged,
                             const Path& path) {
        std::string scratch;
        const CanonicalValue* discriminator = object.FindField(tagged.DiscriminatorField());
        if (discriminator == nullptr || discriminator->Kind() != CanonicalValueKind::String) {
            Fail(Code::InvalidTaggedUnion, path, "Tagged union discriminator is missing or invalid.");
        }
        const std::string discriminatorText(
            Normalize(*discriminator, scratch, path.Member(tagged.DiscriminatorField())));
        std::string secondaryText;
        if (!tagged.SecondaryDiscriminatorField().empty()) {
            const CanonicalValue* secondary = object.FindField(tagged.SecondaryDiscriminatorField());
            if (secondary == nullptr || secondary->Kind() != CanonicalValueKind::String) {
                Fail(Code::InvalidTaggedUnion, path, "Tagged union secondary discriminator is missing or invalid.");
            }
            secondaryText = Normalize(*secondary, scratch, path.Member(tagged.SecondaryDiscriminatorField()));
        }
        const CanonicalUnionArmDefinition* matched = nullptr;
        for (const auto& arm : tagged.Arms()) {
            if (arm.DiscriminatorValue() != discriminatorText) continue;
            const auto& allowed = arm.AllowedSecondaryDiscriminatorValues();
            if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), secondaryText) == allowed.end()) continue;
            if (matched != nullptr) {
                Fail(Code::InvalidTaggedUnion, path, "Tagged union registry contains an ambiguous discriminator pairing.");
            }
            matched = &arm;
        }
        if (matched == nullptr) {
            Fail(Code::InvalidTaggedUnion, path, "Unknown tagged union discriminator: " + discriminatorText);
        }
        const CanonicalValue* checked = &object;
        const Path containerPath = path.Member(tagged.ContainerField());
        const Path* checkedPath = &path;
        if (!tagged.ContainerField().empty()) {
            checked = object.FindField(tagged.ContainerField());
            if (checked == nullptr || checked->Kind() != CanonicalValueKind::Object) {
                Fail(Code::InvalidTaggedUnion, containerPath, "Tagged union container is missing or invalid.");
            }
            checkedPath = &containerPath;
        }
        for (const auto& arm : tagged.Arms()) {
            const bool isPresent = checked->FindField(arm.FieldName()) != nullptr;
            const bool isSelected = arm.FieldName() == matched->FieldName();
            if (isSelected && !isPresent) Fail(Code::InvalidTaggedUnion, *checkedPath, "Selected tagged union payload is missing.");
            if (!isSelected && isPresent) {
                Fail(Code::InvalidTaggedUnion, *checkedPath, "Unselected tagged union payload is present.");
            }
        }
    }

    void ValidateConditionalNullRules(const CanonicalValue& object, const CanonicalObjectDefinition& definition,
                                      const Path& path) {
        std::string scratch;
        for (const auto& rule : definition.ConditionalNullRules()) {
            const Path discriminatorPath = path.Member(rule.DiscriminatorField());
            const CanonicalValue* discriminator = object.FindField(rule.DiscriminatorField());
            if (discriminator == nullptr || discriminator->Kind() != CanonicalValueKind::String) {
                Fail(Code::ConditionalFieldViolation, discriminatorPath, "Conditional field discriminator is missing or invalid.");
            }
            if (Normalize(*discriminator, scratch, discriminatorPath) != rule.DiscriminatorValue()) continue;
            const Path targetPath = path.Member(rule.TargetFieldPath());
            const CanonicalValue* current = &object;
            std::string_view rest = rule.TargetFieldPath();
            while (current != nullptr) {
                const size_t dot = rest.find('.');
                const std::string_view segment = rest.substr(0, dot);
                current = current->Kind() == CanonicalValueKind::Object ? current->FindField(segment) : nullptr;
                if (dot == std::string_view::npos) break;
                rest.remove_prefix(dot + 1);
            }
            if (current == nullptr) Fail(Code::ConditionalFieldViolation, targetPath, "Conditional target field is missing or invalid.");
            const bool isNull = current->Kind() == CanonicalValueKind::Null;
            if (rule.Requirement() == CanonicalConditionalNullRequirement::MustBeNull && !isNull) {
                Fail(Code::ConditionalFieldViolation, targetPath, "Field must be null for the selected discriminator.");
            }
            if (rule.Requirement() == CanonicalConditionalNullRequirement::MustBeNonNull && isNull) {
                Fail(Code::ConditionalFieldViolation, targetPath, "Field must be non-null for the selected discriminator.");
            }
        }
    }

    void WriteInteger(int64_t value, const Path& path, bool writing) {
        const DecimalText text(value);
        AddRawBytes(static_cast<int64_t>(text.length), path);
        if (writing) Append(text.View());
    }

    void WriteBoolean(bool value, const Path& path, bool writing) {
        AddRawBytes(value ? 4 : 5, path);
        if (writing) Append(value ? "true" : "false");
    }

    void WriteValue(const CanonicalValue& value, const CanonicalFieldDefinition& definition, const Path& path,
                    int32_t depth, bool writing) {
        EnsureDepth(depth, path);
        if (value.Kind() == CanonicalValueKind::Null) {
            if (!definition.AllowNull()) Fail(Code::NullNotAllowed, path, "Null is not allowed by this schema field.");
            AddRawBytes(4, path);
            if (writing) Append("null");
            return;
        }
        if (value.Kind() != definition.Kind()) {
            Fail(Code::TypeMismatch, path,
                 "Expected " + CanonicalValueKindName(definition.Kind()) + " but received " +
                     CanonicalValueKindName(value.Kind()) + ".");
        }
        switch (value.Kind()) {
        case CanonicalValueKind::Boolean: WriteBoolean(value.BooleanValue(), path, writing); return;
        case CanonicalValueKind::Int64:
            if (definition.HasExactInt64Value() && value.Int64Value() != definition.ExactInt64Value()) {
                Fail(Code::ValueOutOfRange, path, "Integer does not match the schema's fixed value.");
            }
            WriteInteger(value.Int64Value(), path, writing);
            return;
        case CanonicalValueKind::String: {
            std::string scratch;
            const std::string_view text = Normalize(value, scratch, path);
            AddRawBytes(static_cast<int64_t>(text.size()) + 2, path);
            if (text.empty() && !definition.AllowEmptyString()) Fail(Code::StringTooLarge, path, "Identifier cannot be empty.");
            if (text.size() > static_cast<size_t>(definition.MaximumUtf8Bytes())) {
                Fail(Code::StringTooLarge, path, "String exceeds its UTF-8 byte limit.");
            }
            if (writing) AppendEscaped(text);
            return;
        }
        case CanonicalValueKind::Array: WriteArray(value, definition.ArrayDefinition().get(), path, depth, writing); return;
        case CanonicalValueKind::Object:
            if (!definition.ObjectDefinition()) Fail(Code::TypeMismatch, path, "Object schema is missing.");
            WriteObject(value, *definition.ObjectDefinition(), path, depth, writing);
            return;
        default: Fail(Code::TypeMismatch, path, "Unsupported canonical value kind.");
        }
    }

    void WriteArray(const CanonicalValue& value, const CanonicalArrayDefinition* definition, const Path& path,
                    int32_t depth, bool writing) {
        EnsureDepth(depth, path);
        if (definition == nullptr) Fail(Code::TypeMismatch, path, "Array schema is missing.");
        const auto& items = value.ArrayItems();
        if (items.size() < static_cast<size_t>(definition->MinimumElements())) {
            Fail(Code::ArrayTooSmall, path, "Array has fewer elements than required by schema.");
        }
        if (items.size() > static_cast<size_t>(definition->MaximumElements())) {
            Fail(Code::ArrayTooLarge, path, "Array exceeds maximum element count.");
        }
        AddRawBytes(2 + (items.empty() ? 0 : static_cast<int64_t>(items.size()) - 1), path);
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i] || items[i]->Kind() != definition->ItemKind()) {
                Fail(Code::TypeMismatch, path.Index(i), "Array item does not match declared item kind.");
            }
        }

        std::vector<std::string> normalized; // string items, when sorting needed them
        const std::vector<size_t> order = SortArray(items, *definition, path, normalized);

        if (writing) Append("[");
        std::string scratch;
        for (size_t k = 0; k < order.size(); ++k) {
            const CanonicalValue& item = *items[order[k]];
            const Path itemPath = path.Index(k);
            if (writing && k > 0) Append(",");
            switch (definition->ItemKind()) {
            case CanonicalValueKind::Boolean: WriteBoolean(item.BooleanValue(), itemPath, writing); break;
            case CanonicalValueKind::Int64: WriteInteger(item.Int64Value(), itemPath, writing); break;
            case CanonicalValueKind::String: {
                const std::string_view text =
                    normalized.empty() ? Normalize(item, scratch, itemPath) : std::string_view(normalized[order[k]]);
                AddRawBytes(static_cast<int64_t>(text.size()) + 2, itemPath);
                if (text.empty() && !definition->AllowEmptyStringItems()) {
                    Fail(Code::StringTooLarge, itemPath, "Identifier array item cannot be empty.");
                }
                if (text.size() > static_cast<size_t>(definition->MaximumStringUtf8Bytes())) {
                    Fail(Code::StringTooLarge, itemPath, "Array string exceeds its UTF-8 byte limit.");
                }
                if (writing) AppendEscaped(text);
                break;
            }
            case CanonicalValueKind::Object:
                if (!definition->ObjectItemDefinition()) Fail(Code::TypeMismatch, itemPath, "Array item object schema is missing.");
                WriteObject(item, *definition->ObjectItemDefinition(), itemPath, depth + 1, writing);
                break;
            default: Fail(Code::TypeMismatch, itemPath, "Unsupported array item kind.");
            }
        }
        if (writing) Append("]");
    }

    // Item indexes in canonical order. Sorted arrays are sets: two items with equal keys collide.
    std::vector<size_t> SortArray(const std::vector<CanonicalValuePtr>& items, const CanonicalArrayDefinition& definition,
                                  const Path& path, std::vector<std::string>& normalized) {
        std::vector<size_t> order(items.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        if (definition.OrderKind() == CanonicalArrayOrderKind::Preserve || items.size() < 2) return order;

        std::function<int(size_t, size_t)> compare;
        std::vector<std::vector<std::string>> keyText; // normalised string sort keys, filled on demand
        std::vector<std::vector<char>> keyReady;
        switch (definition.OrderKind()) {
        case CanonicalArrayOrderKind::OrdinalString: {
            normalized.resize(items.size());
            std::string scratch;
            for (size_t i = 0; i < items.size(); ++i) normalized[i] = std::string(Normalize(*items[i], scratch, path));
            compare = [&](size_t a, size_t b) { return CanonicalText::CompareUtf16(normalized[a], normalized[b]); };
            break;
        }
        case CanonicalArrayOrderKind::Int64:
            compare = [&](size_t a, size_t b) {
                const int64_t x = items[a]->Int64Value(), y = items[b]->Int64Value();
                return x < y ? -1 : (x > y ? 1 : 0);
            };
            break;
        case CanonicalArrayOrderKind::ObjectKeys: {
            const auto& keys = definition.SortKeys();
            keyText.assign(items.size(), std::vector<std::string>(keys.size()));
            keyReady.assign(items.size(), std::vector<char>(keys.size(), 0));
            compare = [&](size_t a, size_t b) {
                for (size_t k = 0; k < keys.size(); ++k) {
                    const auto& name = keys[k].FieldName();
                    const CanonicalValue* x = items[a]->FindField(name);
                    const CanonicalValue* y = items[b]->FindField(name);
                    if (x == nullptr || y == nullptr) {
                        Fail(Code::InvalidSortKey, path, "Array object is missing sort key " + name + ".");
                    }
                    int c;
                    if (keys[k].Kind() == CanonicalSortKeyKind::Int64) {
                        if (x->Kind() != CanonicalValueKind::Int64 || y->Kind() != CanonicalValueKind::Int64) {
                            Fail(Code::InvalidSortKey, path, "Sort key must be Int64: " + name);
                        }
                        c = x->Int64Value() < y->Int64Value() ? -1 : (x->Int64Value() > y->Int64Value() ? 1 : 0);
                    } else {
                        if (x->Kind() != CanonicalValueKind::String || y->Kind() != CanonicalValueKind::String) {
                            Fail(Code::InvalidSortKey, path, "Sort key must be String: " + name);
                        }
                        const auto text = [&](size_t item, const CanonicalValue* v) -> const std::string& {
                            if (!keyReady[item][k]) {
                                std::string scratch;
                                keyText[item][k] = std::string(Normalize(*v, scratch, path));
                                keyReady[item][k] = 1;
                            }
                            return keyText[item][k];
                        };
                        c = CanonicalText::CompareUtf16(text(a, x), text(b, y));
                    }
                    if (c != 0) return c;
                }
                return 0;
            };
            break;
        }
        case CanonicalArrayOrderKind::Preserve: return order;
        }
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(a, b) < 0; });
        for (size_t i = 1; i < order.size(); ++i) {
            if (compare(order[i - 1], order[i]) == 0) {
                Fail(Code::SortKeyCollision, path.Index(i), "Set-like array contains duplicate canonical sort keys.");
            }
        }
        return order;
    }

    const CanonicalPurposeManifest& manifest_;
    std::string out_;
    int64_t raw_ = 0;
};

} // namespace

CanonicalUtf8Writer::CanonicalUtf8Writer(CanonicalContractRegistryPtr registry) : registry_(std::move(registry)) {
    if (!registry_) throw Platform::ArgumentNullError("registry");
}

std::vector<uint8_t> CanonicalUtf8Writer::Write(const CanonicalDocument& document) const {
    const auto& manifest = registry_->Resolve(document.PurposeId(), document.SchemaVersion());
    const auto& root = *document.Root();
    if (root.Kind() != CanonicalValueKind::Object) {
        throw CanonicalContractException(Code::TypeMismatch, "$", "Canonical document root must be an object.");
    }
    WriteState state(manifest);
    state.WriteObject(root, *manifest.Root(), Path(), 0, true);
    return state.Bytes();
}

CanonicalWriteResult CanonicalUtf8Writer::TryWrite(const CanonicalDocument& document) const {
    try {
        return CanonicalWriteResult::Succeeded(Write(document));
    } catch (const CanonicalContractException& failure) {
        return CanonicalWriteResult::Failed(failure);
    }
}

std::string CanonicalUtf8Writer::NormalizeAndValidate(const std::optional<std::string>& text, std::string_view path) {
    if (!text) throw CanonicalContractException(Code::NullNotAllowed, std::string(path), "String value is null.");
    return NormalizeAndValidate(std::string_view(*text), path);
}

std::string CanonicalUtf8Writer::NormalizeAndValidate(std::string_view text, std::string_view path) {
    std::string out;
    const auto fault = CanonicalText::TryNormalize(text, out);
    if (fault != CanonicalText::TextFault::None) FailText(fault, std::string(path));
    return out;
}

} // namespace Pelloran::Core::Contracts
