/*
 * Checks a document tree against the schema its manifest gives for its purpose and version, and in
 * the same walk writes it as JSON bytes in schema field order. Write and WriteTo resolve the
 * manifest, build a fresh WriteState and hand both to WriteDocument, which starts at the root
 * object; WriteObject, WriteValue and WriteArray then call each other down the tree. Two sizes are
 * tracked apart: the raw payload, which counts every present field, and the output, which counts
 * what is written. A broken rule throws CanonicalContractException with a code and a path, so the
 * order of the checks decides which error a document with several faults reports.
 */
#include "core/contracts/canonical_utf8_writer.h"

#include "core/contracts/canonical_json_path.h"
#include "core/contracts/canonical_text.h"
#include "platform/base/errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

namespace Pelloran::Core::Contracts {
namespace {

using Path = CanonicalJsonPath;
using Code = CanonicalErrorCode;

// Builds the path text here, so a path is turned into a string only once a check has failed.
[[noreturn]] void Fail(Code code, const Path& path, const std::string& message) {
    throw CanonicalContractException(code, path.ToString(), message);
}

// Takes the path as text, because NormalizeAndValidate has a caller's string and no Path object.
// The three faults share one error code and differ only in the message.
[[noreturn]] void FailText(CanonicalText::TextFault fault, const std::string& path) {
    switch (fault) {
    case CanonicalText::TextFault::UnpairedHighSurrogate:
        throw CanonicalContractException(Code::InvalidUnicodeScalar, path,
                                         "String contains an unpaired high surrogate.");
    case CanonicalText::TextFault::UnpairedLowSurrogate:
        throw CanonicalContractException(Code::InvalidUnicodeScalar, path,
                                         "String contains an unpaired low surrogate.");
    default: throw CanonicalContractException(Code::InvalidUnicodeScalar, path, "String is not well-formed UTF-8.");
    }
}

// The cast matters where char is signed: there a byte such as 0xC3 is negative and would pass a
// plain comparison with 0x80.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A schema name in normal form: a view of the name itself when it is ASCII (already NFC), else of
// `scratch`.
std::string_view Normalize(std::string_view text, std::string& scratch, const Path& path) {
    // The result points into either the name or the scratch string, so it holds only while both
    // live and until scratch is next written.
    if (IsAscii(text)) return text;
    const auto fault = CanonicalText::TryNormalize(text, scratch);
    if (fault != CanonicalText::TextFault::None) FailText(fault, path.ToString());
    return scratch;
}

// The normal form of a String value, found when the value was made, or its refusal at `path`.
[[noreturn]] void FailUnwritableText(const CanonicalValue& value, const Path& path) {
    // A null string has no text to blame, so it gets its own code before the normalisation fault
    // is turned into a message.
    if (!value.StringValue()) Fail(Code::NullNotAllowed, path, "String value is null.");
    FailText(value.NormalizationFault(), path.ToString());
}

// Checks kind and fault in one test and leaves the choice of error to the function above. The
// result is a view, and string sets keep such views in setTexts_ while they sort, so the document
// must stay alive and unchanged during a write.
inline std::string_view NormalizedText(const CanonicalValue& value, const Path& path) {
    if (value.Kind() != CanonicalValueKind::String || value.NormalizationFault() != CanonicalText::TextFault::None) {
        FailUnwritableText(value, path);
    }
    return value.NormalizedText();
}

// Reports the root path, since the limit belongs to the whole document and not to the value that
// happened to cross it.
[[noreturn]] void FailOutputTooLarge() {
    throw CanonicalContractException(Code::CanonicalOutputTooLarge, "$",
                                     "Canonical UTF-8 output exceeds manifest limit.");
}

[[noreturn]] void FailPayloadTooLarge(const Path& path) {
    Fail(Code::PayloadTooLarge, path, "Raw UTF-8 payload exceeds manifest limit.");
}

// The longest int64, -9223372036854775808, takes 20 characters, so 24 are enough and to_chars
// cannot run out of room. View points into this object and is valid only as long as it lives.
struct DecimalText {
    char digits[24];
    size_t length;
    explicit DecimalText(int64_t value) {
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        length = static_cast<size_t>(result.ptr - digits);
    }
    std::string_view View() const { return {digits, length}; }
};

// memcpy for the short texts of canonical documents, without a call: fixed-size pieces, the last
// one overlapping the one before it.
inline void CopyBytes(uint8_t* out, const char* in, size_t size) {
    // For 20 bytes the loop copies 0 to 15 and the last piece copies 4 to 19, writing 4 to 15
    // twice with the same values. The loop stops while at least one byte is left, so a size of
    // exactly 16 is done by the last piece alone. No byte beyond size is read or written.
    if (size >= 16) {
        for (size_t i = 0; i + 16 < size; i += 16) std::memcpy(out + i, in + i, 16);
        std::memcpy(out + size - 16, in + size - 16, 16);
    } else if (size >= 8) {
        std::memcpy(out, in, 8);
        std::memcpy(out + size - 8, in + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + size - 4, in + size - 4, 4);
    } else {
        // Sizes 0 to 3 go byte by byte; a size of 0 touches neither pointer.
        for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(in[i]);
    }
}

// The state of one write: the output buffer, the two size counters and the scratch lists for
// sorting and field lookup. A failed check throws from the middle of the walk and leaves all of
// these as they were, so a state serves one document and is not used again after a failure.
class WriteState {
public:
    // With a sink, the bytes go to it in pieces of about this size; without one they are kept.
    static constexpr size_t SinkPieceBytes = 8192;

    WriteState(const CanonicalPurposeManifest& manifest, ICanonicalByteSink* sink)
        : manifest_(manifest), sink_(sink), limit_(static_cast<size_t>(manifest.MaximumCanonicalBytes())) {
        // With a sink the buffer is twice the piece size. Each append ends with fewer than
        // SinkPieceBytes held, so at least 8192 bytes are free for the next one and only a larger
        // request makes the buffer grow. Without a sink it starts at 4096 bytes, or at the output
        // limit if that is smaller.
        out_.resize(sink != nullptr ? 2 * SinkPieceBytes : std::min<size_t>(limit_, 4096));
    }

    const CanonicalPurposeManifest& Manifest() const { return manifest_; }

    // Cuts the unused room off before giving the buffer away. The buffer is moved out, so this is
    // the last call on a state.
    std::vector<uint8_t> TakeBytes() {
        out_.resize(used_);
        return std::move(out_);
    }

    // Hands over the tail that never reached the piece size. Without this call a sink would miss
    // up to 8191 bytes at the end of the document.
    void Finish() {
        if (sink_ != nullptr && used_ > 0) Flush();
    }

    // Writes one object in the order of the schema's fields, whatever order the members have in
    // the value. With writing false the same checks run and the raw bytes are still counted, but
    // nothing is appended; that is how fields left out of the canonical form are still validated.
    void WriteObject(const CanonicalValue& object, const CanonicalObjectDefinition& definition, const Path& path,
                     int32_t depth, bool writing) {
        // Array items reach this function straight from WriteItem, without passing through
        // WriteValue, so the depth has to be checked here as well.
        EnsureDepth(depth, path);
        const auto& fields = object.ObjectFields();
        if (fields.size() > static_cast<size_t>(definition.MaximumFields())) {
            Fail(Code::ObjectTooLarge, path, "Object exceeds maximum field count.");
        }
        // Which input member stands for each schema field (the first of that name).
        const auto& schemaFields = definition.Fields();
        // Nested objects stack their slots above this one's in present_, so index, never point.
        const size_t base = present_.size();
        // The new slots start as null because resize fills what it adds. This relies on every
        // finished object shrinking the list again, or a later object would find its neighbour's
        // members in its slots.
        present_.resize(base + schemaFields.size(), nullptr);
        const auto present = [this, base](size_t i) -> const CanonicalValue*& { return present_[base + i]; };
        for (const auto& field : fields) {
            const int32_t index = definition.IndexOfField(field.Name());
            if (index < 0) {
                Fail(Code::UnknownField, path.Member(field.Name()),
                     "Field is not declared by schema " + definition.SchemaId() + ".");
            }
            // Only a declared name can repeat here: an undeclared one already failed above.
            if (present(static_cast<size_t>(index)) != nullptr) {
                Fail(Code::DuplicateField, path.Member(field.Name()), "Object contains a duplicate field.");
            }
            present(static_cast<size_t>(index)) = field.Value().get();
        }
        // Both rule sets look at the object as a whole, so they run before its opening brace and
        // before any field is checked on its own. A wrong union choice is therefore reported ahead
        // of a missing required field.
        if (definition.TaggedUnion()) ValidateTaggedUnion(object, *definition.TaggedUnion(), path);
        ValidateConditionalNullRules(object, definition, path);

        // Two bytes for the braces; names, separators and values add their own share as the loop
        // reaches them.
        AddRawBytes(2, path);
        const size_t start = Written();
        if (writing) Append('{');
        // Two counters, because fields left out of the output still count as raw payload. The raw
        // size charges a comma from the second present field on, while the output gets one only
        // from the second written field on.
        size_t written = 0;
        size_t presentCount = 0;
        std::string scratch;
        for (size_t i = 0; i < schemaFields.size(); ++i) {
            const auto& fieldDefinition = schemaFields[i];
            const Path fieldPath = path.Member(fieldDefinition.Name());
            const CanonicalValue* value = present(i);
            if (value == nullptr) {
                if (fieldDefinition.Required())
                    Fail(Code::MissingRequiredField, fieldPath, "Required field is missing.");
                // An absent optional field leaves no trace: no name, no null, no comma and no raw
                // bytes.
                continue;
            }
            // The scratch string is reused for each field, so this view must be used up before the
            // next turn of the loop. Nested objects have a scratch of their own and cannot disturb
            // it.
            const std::string_view name = Normalize(fieldDefinition.Name(), scratch, fieldPath);
            // Three bytes are the two quotes and the colon. A second field named id counts 2 + 3 +
            // 1 = 6 for its comma, quotes, name and colon. Names count at their length before
            // escaping.
            AddRawBytes(static_cast<int64_t>(name.size()) + 3 + (presentCount > 0 ? 1 : 0), fieldPath);
            ++presentCount;
            if (fieldDefinition.IncludeInCanonical() && writing) {
                AppendText(name, !CanonicalText::NeedsEscaping(name), written > 0);
                Append(':');
                WriteValue(*value, fieldDefinition, fieldPath, depth + 1, true);
                ++written;
            } else {
                // An excluded field passes writing as false, and that carries down through
                // everything nested in it.
                WriteValue(*value, fieldDefinition, fieldPath, depth + 1, false);
            }
        }
        // Nested objects have already removed their slots by now, so cutting back to base drops
        // exactly the ones this object added.
        present_.resize(base);
        if (writing) {
            Append('}');
            // The object's own limit covers its output from the opening to the closing brace,
            // nested values included. It can only be tested once the closing brace is out, and it
            // applies only when the object is written.
            if (Written() - start > static_cast<size_t>(definition.MaximumCanonicalBytes())) {
                Fail(Code::CanonicalOutputTooLarge, path, "Object exceeds its schema canonical byte limit.");
            }
        }
    }

private:
    // The root has depth 0 and each field value is one deeper than its object, scalars included.
    // With a maximum of 1 the root may hold numbers and strings, but a nested object with any
    // field fails, because that field's value is at depth 2.
    void EnsureDepth(int32_t depth, const Path& path) const {
        if (depth > manifest_.MaximumDepth())
            Fail(Code::MaximumDepthExceeded, path, "Canonical object nesting is too deep.");
    }

    void AddRawBytes(int64_t count, const Path& path) {
        // Adds to the total only after the test, so raw_ never goes above the manifest's limit.
        // The test for a negative count catches a size too large for int64.
        if (count < 0 || raw_ + count > manifest_.MaximumRawPayloadBytes()) {
            FailPayloadTooLarge(path);
        }
        raw_ += count;
    }

    // Counts from the start of the document and not from the start of the buffer, so a difference
    // of two readings stays right across a flush. An object that starts at 100 and ends with 8200
    // bytes flushed and 50 held has written 8250 - 100 = 8150 bytes.
    size_t Written() const { return flushed_ + used_; }

    // The manifest's output limit is checked after each piece: a piece fails exactly when checking
    // it before appending would have failed.
    void Appended() {
        if (Written() > limit_) FailOutputTooLarge();
        if (sink_ != nullptr && used_ >= SinkPieceBytes) Flush();
    }

    // At least `count` bytes of room after the output. The buffer's size is its room, so growing
    // it zeroes each byte once and the bytes are never copied out of it.
    uint8_t* Room(size_t count) {
        // The pointer is good only until the next call, which may flush or move the buffer.
        // Callers write at once and then advance used_ by what they wrote, which may be less than
        // they asked for.
        if (out_.size() - used_ < count) Grow(count);
        return out_.data() + used_;
    }

    void Grow(size_t count) {
        // Flushing first usually frees enough room, so with a sink the buffer grows only for a
        // single piece larger than the whole buffer. Otherwise it at least doubles: with 4096
        // bytes, 4000 of them used, a request for 200 makes it 8192.
        if (sink_ != nullptr && used_ > 0) Flush();
        if (out_.size() - used_ < count) out_.resize(std::max(out_.size() * 2, used_ + count));
    }

    // The sink gets a view of the buffer, which the next append overwrites from the start. The
    // counters change after the sink returns, so a sink that throws leaves them as they were.
    void Flush() {
        sink_->Append(std::span<const uint8_t>(out_.data(), used_));
        flushed_ += used_;
        used_ = 0;
    }

    void Append(char c) {
        *Room(1) = static_cast<uint8_t>(c);
        ++used_;
        Appended();
    }

    void Append(std::string_view bytes) {
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (bytes.empty()) return;
        std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
        used_ += bytes.size();
        Appended();
    }

    // A text, after a comma when `comma`. It is never shorter than its bytes and quotes, so a text
    // that cannot fit needs no room; a plain text is exactly that, so checking the limit before
    // copying it is checking after.
    void AppendText(std::string_view normalized, bool plain, bool comma) {
        const size_t lead = comma ? 1 : 0;
        // With a comma, a text of 5 bytes needs at least 5 + 1 + 2 = 8. Testing before Room keeps
        // a text that cannot fit from growing the buffer.
        if (Written() + lead + normalized.size() + 2 > limit_) FailOutputTooLarge();
        if (!plain) {
            if (comma) {
                *Room(1) = ',';
                ++used_;
            }
            AppendEscapedUnchecked(normalized);
            return;
        }
        uint8_t* out = Room(lead + normalized.size() + 2);
        // The comma is stored without a branch: when lead is 0 the quote on the next line lands on
        // the same byte and replaces it.
        out[0] = ',';
        out[lead] = '"';
        CopyBytes(out + lead + 1, normalized.data(), normalized.size());
        out[lead + 1 + normalized.size()] = '"';
        used_ += lead + normalized.size() + 2;
        // Does the second half of Appended only, because the limit was settled exactly before the
        // copy.
        if (sink_ != nullptr && used_ >= SinkPieceBytes) Flush();
    }

    void AppendEscapedUnchecked(std::string_view normalized) {
        // Asks for the worst case, so a text of 10 bytes reserves 6 * 10 + 24 = 84, and then
        // counts only what was written. The limit is tested again afterwards because escapes
        // lengthen the text: a lone line feed passes the earlier test as 3 bytes but is written as
        // 4.
        uint8_t* start = Room(CanonicalText::EscapedRoom(normalized.size()));
        used_ += static_cast<size_t>(CanonicalText::WriteEscaped(start, normalized) - start);
        Appended();
    }

    // Finds the single arm that the discriminator values choose, then requires that arm's payload
    // field to be present and the payload fields of the other arms to be absent. The payloads
    // themselves are checked later, as ordinary fields.
    void ValidateTaggedUnion(const CanonicalValue& object, const CanonicalTaggedUnionDefinition& tagged,
                             const Path& path) {
        const CanonicalValue* discriminator = object.FindField(tagged.DiscriminatorField());
        if (discriminator == nullptr || discriminator->Kind() != CanonicalValueKind::String) {
            Fail(Code::InvalidTaggedUnion, path, "Tagged union discriminator is missing or invalid.");
        }
        const std::string_view discriminatorText =
            NormalizedText(*discriminator, path.Member(tagged.DiscriminatorField()));
        // Stays empty when the union has no secondary discriminator.
        std::string_view secondaryText;
        if (!tagged.SecondaryDiscriminatorField().empty()) {
            const CanonicalValue* secondary = object.FindField(tagged.SecondaryDiscriminatorField());
            if (secondary == nullptr || secondary->Kind() != CanonicalValueKind::String) {
                Fail(Code::InvalidTaggedUnion, path, "Tagged union secondary discriminator is missing or invalid.");
            }
            secondaryText = NormalizedText(*secondary, path.Member(tagged.SecondaryDiscriminatorField()));
        }
        const CanonicalUnionArmDefinition* matched = nullptr;
        for (const auto& arm : tagged.Arms()) {
            if (arm.DiscriminatorValue() != discriminatorText) continue;
            const auto& allowed = arm.AllowedSecondaryDiscriminatorValues();
            // An arm with an empty list accepts any secondary value. The search goes on after a
            // match, so that two arms fitting the same pair of values are reported instead of the
            // first one winning.
            if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), secondaryText) == allowed.end()) continue;
            if (matched != nullptr) {
                Fail(Code::InvalidTaggedUnion, path,
                     "Tagged union registry contains an ambiguous discriminator pairing.");
            }
            matched = &arm;
        }
        if (matched == nullptr) {
            Fail(Code::InvalidTaggedUnion, path,
                 "Unknown tagged union discriminator: " + std::string(discriminatorText));
        }
        // Payload fields sit either beside the discriminator or inside a container object. Both
        // the object to inspect and the path to report switch together when a container is named.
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
            // Compares field names and not arms, so several arms may share one payload field: it
            // then counts as selected when any of them matched.
            const bool isSelected = arm.FieldName() == matched->FieldName();
            if (isSelected && !isPresent)
                Fail(Code::InvalidTaggedUnion, *checkedPath, "Selected tagged union payload is missing.");
            if (!isSelected && isPresent) {
                Fail(Code::InvalidTaggedUnion, *checkedPath, "Unselected tagged union payload is present.");
            }
        }
    }

    void ValidateConditionalNullRules(const CanonicalValue& object, const CanonicalObjectDefinition& definition,
                                      const Path& path) {
        for (const auto& rule : definition.ConditionalNullRules()) {
            const Path discriminatorPath = path.Member(rule.DiscriminatorField());
            const CanonicalValue* discriminator = object.FindField(rule.DiscriminatorField());
            // The discriminator must be a present string for every rule, even for one that would
            // turn out not to apply.
            if (discriminator == nullptr || discriminator->Kind() != CanonicalValueKind::String) {
                Fail(Code::ConditionalFieldViolation, discriminatorPath,
                     "Conditional field discriminator is missing or invalid.");
            }
            if (NormalizedText(*discriminator, discriminatorPath) != rule.DiscriminatorValue()) continue;
            const Path targetPath = path.Member(rule.TargetFieldPath());
            // Follows the target path one segment at a time. For a path a.b the first turn finds a
            // and leaves b in rest; the second finds b, sees no further dot and stops. A missing
            // field, or a step into something that is not an object, makes current null and ends
            // the walk.
            const CanonicalValue* current = &object;
            std::string_view rest = rule.TargetFieldPath();
            while (current != nullptr) {
                const size_t dot = rest.find('.');
                const std::string_view segment = rest.substr(0, dot);
                current = current->Kind() == CanonicalValueKind::Object ? current->FindField(segment) : nullptr;
                if (dot == std::string_view::npos) break;
                rest.remove_prefix(dot + 1);
            }
            // An absent target fails even when the rule asks for null: the field has to be there
            // with an explicit null.
            if (current == nullptr)
                Fail(Code::ConditionalFieldViolation, targetPath, "Conditional target field is missing or invalid.");
            const bool isNull = current->Kind() == CanonicalValueKind::Null;
            if (rule.Requirement() == CanonicalConditionalNullRequirement::MustBeNull && !isNull) {
                Fail(Code::ConditionalFieldViolation, targetPath, "Field must be null for the selected discriminator.");
            }
            if (rule.Requirement() == CanonicalConditionalNullRequirement::MustBeNonNull && isNull) {
                Fail(Code::ConditionalFieldViolation, targetPath,
                     "Field must be non-null for the selected discriminator.");
            }
        }
    }

    // The raw count is taken before the append, so a number that breaks both limits is reported as
    // a payload that is too large.
    void WriteInteger(int64_t value, const Path& path, bool writing) {
        const DecimalText text(value);
        AddRawBytes(static_cast<int64_t>(text.length), path);
        if (writing) Append(text.View());
    }

    void WriteBoolean(bool value, const Path& path, bool writing) {
        AddRawBytes(value ? 4 : 5, path);
        if (writing) Append(std::string_view(value ? "true" : "false"));
    }

    void WriteValue(const CanonicalValue& value, const CanonicalFieldDefinition& definition, const Path& path,
                    int32_t depth, bool writing) {
        EnsureDepth(depth, path);
        // Null comes before the kind comparison, since a null is allowed or refused by the field's
        // own flag and not by its declared kind.
        if (value.Kind() == CanonicalValueKind::Null) {
            if (!definition.AllowNull()) Fail(Code::NullNotAllowed, path, "Null is not allowed by this schema field.");
            AddRawBytes(4, path);
            if (writing) Append(std::string_view("null"));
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
            // A schema can pin an integer to one value; any other value fails here even though its
            // kind is right.
            if (definition.HasExactInt64Value() && value.Int64Value() != definition.ExactInt64Value()) {
                Fail(Code::ValueOutOfRange, path, "Integer does not match the schema's fixed value.");
            }
            WriteInteger(value.Int64Value(), path, writing);
            return;
        case CanonicalValueKind::String: {
            // All limits on a string apply to its normal form before escaping. The raw count, with
            // 2 for the quotes, comes first, so a string over both limits is reported as a payload
            // that is too large.
            const std::string_view text = NormalizedText(value, path);
            AddRawBytes(static_cast<int64_t>(text.size()) + 2, path);
            if (text.empty() && !definition.AllowEmptyString())
                Fail(Code::StringTooLarge, path, "Identifier cannot be empty.");
            if (text.size() > static_cast<size_t>(definition.MaximumUtf8Bytes())) {
                Fail(Code::StringTooLarge, path, "String exceeds its UTF-8 byte limit.");
            }
            if (writing) AppendText(text, value.NormalizedTextIsPlain(), false);
            return;
        }
        case CanonicalValueKind::Array:
            WriteArray(value, definition.ArrayDefinition().get(), path, depth, writing);
            return;
        case CanonicalValueKind::Object:
            // WriteObject takes the definition by reference, so a field without one has to be
            // refused before the call.
            if (!definition.ObjectDefinition()) Fail(Code::TypeMismatch, path, "Object schema is missing.");
            WriteObject(value, *definition.ObjectDefinition(), path, depth, writing);
            return;
        default: Fail(Code::TypeMismatch, path, "Unsupported canonical value kind.");
        }
    }

    // Checks the count and kinds of the items, puts them in the order the schema asks for and
    // writes them. Errors about an item's kind give its place in the input; errors from sorting
    // and writing give its place in the output order.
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
        // Brackets and commas are charged at once: 3 items cost 2 + 2 = 4 bytes, an empty array 2.
        // The items add their own bytes as they are written.
        AddRawBytes(2 + (items.empty() ? 0 : static_cast<int64_t>(items.size()) - 1), path);
        const auto order = definition->OrderKind();
        const auto kind = definition->ItemKind();
        const bool textSet =
            order == CanonicalArrayOrderKind::OrdinalString && kind == CanonicalValueKind::String && items.size() >= 2;
        // SortTexts does this check for string sets in its own pass. For all other arrays it must
        // happen here, since the later steps dereference each item without looking for null.
        if (!textSet) {
            for (size_t i = 0; i < items.size(); ++i) CheckItemKind(items, i, kind, path);
        }

        // Sorting and its checks come before the first byte of the array.
        if (order == CanonicalArrayOrderKind::Preserve || items.size() < 2) {
            if (writing) Append('[');
            for (size_t k = 0; k < items.size(); ++k) WriteItem(*items[k], *definition, path, k, depth, writing);
        } else if (textSet) {
            // The result lies in members shared by the whole write. That works because string
            // items never lead to another array, so nothing refills the lists before this loop has
            // ended.
            SortTexts(items, path);
            if (writing) Append('[');
            for (size_t k = 0; k < order_.size(); ++k) {
                const SetText& item = setTexts_[order_[k].index];
                if (writing && k > 0) EnsureCommaFits();
                WriteItemText(item.text, item.plain, *definition, path.Index(k), k > 0, writing);
            }
        } else if (order == CanonicalArrayOrderKind::Int64 && kind == CanonicalValueKind::Int64) {
            const auto numbers = SortedIntegers(items, path);
            if (writing) Append('[');
            for (size_t k = 0; k < numbers.size(); ++k) {
                if (writing && k > 0) Append(',');
                WriteInteger(numbers[k], path.Index(k), writing);
            }
        } else {
            // Keeps the order in a local vector, because writing an object item can reach another
            // array that sorts before this loop goes on.
            const auto sorted = SortedIndexes(items, *definition, path);
            if (writing) Append('[');
            for (size_t k = 0; k < sorted.size(); ++k) {
                WriteItem(*items[sorted[k]], *definition, path, k, depth, writing);
            }
        }
        if (writing) Append(']');
    }

    void WriteItem(const CanonicalValue& item, const CanonicalArrayDefinition& definition, const Path& path, size_t k,
                   int32_t depth, bool writing) {
        const Path itemPath = path.Index(k);
        if (definition.ItemKind() == CanonicalValueKind::String) {
            if (writing && k > 0) EnsureCommaFits();
            WriteItemText(NormalizedText(item, itemPath), item.NormalizedTextIsPlain(), definition, itemPath, k > 0,
                          writing);
            return;
        }
        if (writing && k > 0) Append(',');
        switch (definition.ItemKind()) {
        case CanonicalValueKind::Boolean: WriteBoolean(item.BooleanValue(), itemPath, writing); break;
        case CanonicalValueKind::Int64: WriteInteger(item.Int64Value(), itemPath, writing); break;
        case CanonicalValueKind::Object:
            if (!definition.ObjectItemDefinition())
                Fail(Code::TypeMismatch, itemPath, "Array item object schema is missing.");
            // An object in an array is one level deeper than the array, just as a field value is
            // one level deeper than its object. Scalar items add no depth.
            WriteObject(item, *definition.ObjectItemDefinition(), itemPath, depth + 1, writing);
            break;
        default: Fail(Code::TypeMismatch, itemPath, "Unsupported array item kind.");
        }
    }

    // The comma before a text item is written with the text; callers check first that it fits, so
    // that it fails as though written first.
    void EnsureCommaFits() const {
        if (Written() + 1 > limit_) FailOutputTooLarge();
    }

    void WriteItemText(std::string_view text, bool plain, const CanonicalArrayDefinition& definition,
                       const Path& itemPath, bool comma, bool writing) {
        AddRawBytes(static_cast<int64_t>(text.size()) + 2, itemPath);
        if (text.empty() && !definition.AllowEmptyStringItems()) {
            Fail(Code::StringTooLarge, itemPath, "Identifier array item cannot be empty.");
        }
        if (text.size() > static_cast<size_t>(definition.MaximumStringUtf8Bytes())) {
            Fail(Code::StringTooLarge, itemPath, "Array string exceeds its UTF-8 byte limit.");
        }
        if (writing) AppendText(text, plain, comma);
    }

    static void CheckItemKind(const std::vector<CanonicalValuePtr>& items, size_t i, CanonicalValueKind kind,
                              const Path& path) {
        if (!items[i] || items[i]->Kind() != kind) {
            Fail(Code::TypeMismatch, path.Index(i), "Array item does not match declared item kind.");
        }
    }

    // Equal items stand next to each other after sorting, so the index is a place in the sorted
    // order and not in the input.
    [[noreturn]] static void FailCollision(const Path& path, size_t index) {
        Fail(Code::SortKeyCollision, path.Index(index), "Set-like array contains duplicate canonical sort keys.");
    }

    // A string set item as read once from its value, so that sorting and writing need not touch
    // the value again.
    struct SetText {
        std::string_view text;
        bool plain;
    };

    // Where a string set item goes: the UTF-16 order of its eight bytes after the prefix that
    // every item shares, as one integer, and its place in setTexts_. Most comparisons end at the
    // integers.
    struct SortText {
        uint64_t key;
        uint32_t index;
    };

    // The eight bytes of text from `from` on (zeros past its end), in UTF-16 order as one integer.
    static uint64_t SortKey(std::string_view text, size_t from) {
        uint64_t key = 0;
        const size_t left = text.size() - from;
        if (left >= 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + from, 8);
            // A little-endian load puts the first byte lowest; swapping makes it the highest, as
            // the short branch below does by shifting.
            if constexpr (std::endian::native == std::endian::little) word = ByteSwap(word);
            key = word;
        } else {
            for (size_t b = 0; b < 8; ++b) key = (key << 8) | (b < left ? static_cast<uint8_t>(text[from + b]) : 0u);
        }
        // Only lead bytes EE..F4 change places; the test finds a byte at or above EE without
        // carries between bytes.
        constexpr uint64_t highs = 0x8080808080808080ull;
        // Adding 0x12 to the low seven bits reaches 0x80 from 0x6E on: EE gives 6E + 12 = 80 and
        // sets the bit, ED gives 7F and does not. The largest sum is 7F + 12 = 91, so no byte
        // spills into the next. With the high bit also required, only bytes from EE up pass.
        if ((((key & ~highs) + 0x1212121212121212ull) & key & highs) != 0) {
            uint64_t mapped = 0;
            for (int shift = 56; shift >= 0; shift -= 8) {
                // U+FF21 starts with EF and U+1F600 with F0. Mapped, they become F4 and EE, so the
                // second sorts first, as its surrogate pair does in UTF-16.
                mapped = (mapped << 8) | CanonicalText::Utf16OrderByte(static_cast<uint8_t>(key >> shift));
            }
            key = mapped;
        }
        return key;
    }

    static uint64_t ByteSwap(uint64_t x) {
        x = ((x & 0x00FF00FF00FF00FFull) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFull);
        x = ((x & 0x0000FFFF0000FFFFull) << 16) | ((x >> 16) & 0x0000FFFF0000FFFFull);
        return (x << 32) | (x >> 32);
    }

    // A string set in UTF-16 order into order_; equal items collide. Every item's kind is checked,
    // then every text, before sorting: one pass does both, holding back a text's fault until all
    // kinds passed.
    void SortTexts(const std::vector<CanonicalValuePtr>& items, const Path& path) {
        setTexts_.resize(items.size());
        order_.resize(items.size());
        const CanonicalValue* refused = nullptr;
        std::string_view first;
        size_t shared = std::string_view::npos;
        for (size_t i = 0; i < items.size(); ++i) {
            CheckItemKind(items, i, CanonicalValueKind::String, path);
            const CanonicalValue& item = *items[i];
            // Only the first refused text is remembered, and the loop goes on, because a wrong
            // kind further along takes precedence over it.
            if (item.NormalizationFault() != CanonicalText::TextFault::None) {
                if (refused == nullptr) refused = &item;
                continue;
            }
            const std::string_view text = item.NormalizedText();
            // Member by member: built whole, the entry went through the stack and stalled there.
            setTexts_[i].text = text;
            setTexts_[i].plain = item.NormalizedTextIsPlain();
            // The largest size_t marks that no text has been seen yet. After that the prefix can
            // only shrink: item-1, item-22 and item-3 share 5 bytes, so their keys start at the
            // digits, where they differ.
            if (shared == std::string_view::npos) {
                first = text;
                shared = first.size();
            }
            shared = CanonicalText::Mismatch(first.substr(0, shared), text);
        }
        // Called for its exception; the text it would return is not needed. Once past this line
        // every slot of setTexts_ has been filled.
        if (refused != nullptr) NormalizedText(*refused, path);
        // Equal keys may still hide a difference (a short text against one with U+0000), so they
        // compare in full. Items are far fewer than 2^32: the count is an int32 limit.
        for (size_t i = 0; i < items.size(); ++i) {
            order_[i] = {SortKey(setTexts_[i].text, shared), static_cast<uint32_t>(i)};
        }
        std::sort(order_.begin(), order_.end(), [this, shared](const SortText& a, const SortText& b) {
            if (a.key != b.key) return a.key < b.key;
            return CanonicalText::CompareUtf16(setTexts_[a.index].text, setTexts_[b.index].text, shared) < 0;
        });
        // Equal texts have equal keys, so comparing the keys first spares most neighbours the full
        // comparison.
        for (size_t i = 1; i < order_.size(); ++i) {
            if (order_[i].key == order_[i - 1].key &&
                setTexts_[order_[i].index].text == setTexts_[order_[i - 1].index].text) {
                FailCollision(path, i);
            }
        }
    }

    // The kinds were checked by WriteArray, so each value can be read directly. Equal numbers
    // collide, as equal strings do.
    static std::vector<int64_t> SortedIntegers(const std::vector<CanonicalValuePtr>& items, const Path& path) {
        std::vector<int64_t> numbers(items.size());
        for (size_t i = 0; i < items.size(); ++i) numbers[i] = items[i]->Int64Value();
        std::sort(numbers.begin(), numbers.end());
        for (size_t i = 1; i < numbers.size(); ++i) {
            if (numbers[i] == numbers[i - 1]) FailCollision(path, i);
        }
        return numbers;
    }

    // Item indexes in canonical order for the other orders: object keys, and orders that do not
    // suit their item kind. Sort keys are read as comparisons reach them, so a key that no
    // comparison needs is never checked here.
    static std::vector<size_t> SortedIndexes(const std::vector<CanonicalValuePtr>& items,
                                             const CanonicalArrayDefinition& definition, const Path& path) {
        std::vector<size_t> order(items.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Takes a three-way comparison, so one function serves both the sort and the search for
        // equal neighbours.
        const auto sortAndCheck = [&](const auto& compare) {
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(a, b) < 0; });
            for (size_t i = 1; i < order.size(); ++i) {
                if (compare(order[i - 1], order[i]) == 0) FailCollision(path, i);
            }
        };
        switch (definition.OrderKind()) {
        case CanonicalArrayOrderKind::OrdinalString: {
            std::vector<std::string_view> texts(items.size());
            for (size_t i = 0; i < items.size(); ++i) texts[i] = NormalizedText(*items[i], path);
            sortAndCheck([&](size_t a, size_t b) { return CanonicalText::CompareUtf16(texts[a], texts[b]); });
            break;
        }
        case CanonicalArrayOrderKind::Int64:
            sortAndCheck([&](size_t a, size_t b) {
                const int64_t x = items[a]->Int64Value(), y = items[b]->Int64Value();
                return x < y ? -1 : (x > y ? 1 : 0);
            });
            break;
        case CanonicalArrayOrderKind::ObjectKeys: {
            const auto& keys = definition.SortKeys();
            sortAndCheck([&](size_t a, size_t b) {
                // Keys are tried in the order the schema lists them and the first difference
                // decides. Two objects equal in every key collide, even if their other fields
                // differ.
                for (const auto& key : keys) {
                    const auto& name = key.FieldName();
                    const CanonicalValue* x = items[a]->FindField(name);
                    const CanonicalValue* y = items[b]->FindField(name);
                    // Errors about sort keys carry the array's path and not an item's, because a
                    // comparison knows only the two items it was given.
                    if (x == nullptr || y == nullptr) {
                        Fail(Code::InvalidSortKey, path, "Array object is missing sort key " + name + ".");
                    }
                    int c;
                    if (key.Kind() == CanonicalSortKeyKind::Int64) {
                        if (x->Kind() != CanonicalValueKind::Int64 || y->Kind() != CanonicalValueKind::Int64) {
                            Fail(Code::InvalidSortKey, path, "Sort key must be Int64: " + name);
                        }
                        c = x->Int64Value() < y->Int64Value() ? -1 : (x->Int64Value() > y->Int64Value() ? 1 : 0);
                    } else {
                        if (x->Kind() != CanonicalValueKind::String || y->Kind() != CanonicalValueKind::String) {
                            Fail(Code::InvalidSortKey, path, "Sort key must be String: " + name);
                        }
                        c = CanonicalText::CompareUtf16(NormalizedText(*x, path), NormalizedText(*y, path));
                    }
                    if (c != 0) return c;
                }
                return 0;
            });
            break;
        }
        case CanonicalArrayOrderKind::Preserve: break;
        }
        return order;
    }

    // Held by reference, so the manifest must outlive the state.
    const CanonicalPurposeManifest& manifest_;
    ICanonicalByteSink* sink_;
    size_t limit_;
    std::vector<uint8_t> out_; // the output is out_[0, used_); the rest is room
    // The document's length so far is flushed_ + used_; without a sink flushed_ stays 0.
    size_t used_ = 0;
    size_t flushed_ = 0;
    // Payload size before escaping, with fields left out of the output included; it can therefore
    // be larger or smaller than the output.
    int64_t raw_ = 0;
    // The string set being written, kept for its room.
    std::vector<SetText> setTexts_;
    std::vector<SortText> order_;
    std::vector<const CanonicalValue*> present_; // each object's members by schema field, nested ones above
};

} // namespace

// Refuses a null registry at construction, so Write and WriteTo can use it without a test.
CanonicalUtf8Writer::CanonicalUtf8Writer(CanonicalContractRegistryPtr registry) : registry_(std::move(registry)) {
    if (!registry_) throw Platform::ArgumentNullError("registry");
}

namespace {

// Validates and writes a document into `state`.
void WriteDocument(const CanonicalDocument& document, WriteState& state) {
    // The schema's root definition describes an object, so any other kind is refused before
    // WriteObject reads its fields.
    const auto& root = *document.Root();
    if (root.Kind() != CanonicalValueKind::Object) {
        throw CanonicalContractException(Code::TypeMismatch, "$", "Canonical document root must be an object.");
    }
    state.WriteObject(root, *state.Manifest().Root(), Path(), 0, true);
    state.Finish();
}

} // namespace

// Builds the whole output first and passes it on in one piece, so a document that fails its checks
// leaves the sink untouched.
void ICanonicalWriter::WriteTo(const CanonicalDocument& document, ICanonicalByteSink& sink) const {
    sink.Append(Write(document));
}

std::vector<uint8_t> CanonicalUtf8Writer::Write(const CanonicalDocument& document) const {
    WriteState state(registry_->Resolve(document.PurposeId(), document.SchemaVersion()), nullptr);
    WriteDocument(document, state);
    return state.TakeBytes();
}

// Sends pieces while the walk is still going on. A failure found after the first piece leaves the
// earlier ones with the sink, so its content is a whole document only once this call has returned.
void CanonicalUtf8Writer::WriteTo(const CanonicalDocument& document, ICanonicalByteSink& sink) const {
    WriteState state(registry_->Resolve(document.PurposeId(), document.SchemaVersion()), &sink);
    WriteDocument(document, state);
}

CanonicalWriteResult CanonicalUtf8Writer::TryWrite(const CanonicalDocument& document) const {
    try {
        // Only contract failures become a result; other exceptions, such as running out of memory,
        // pass through to the caller.
        return CanonicalWriteResult::Succeeded(Write(document));
    } catch (const CanonicalContractException& failure) {
        return CanonicalWriteResult::Failed(failure);
    }
}

std::string CanonicalUtf8Writer::NormalizeAndValidate(const std::optional<std::string>& text, std::string_view path) {
    // Tells a missing string from an empty one: an empty string is valid here and comes back
    // empty.
    if (!text) throw CanonicalContractException(Code::NullNotAllowed, std::string(path), "String value is null.");
    return NormalizeAndValidate(std::string_view(*text), path);
}

// Applies the normalisation and surrogate rules only, without length limits or escaping. The path
// serves the error message alone.
std::string CanonicalUtf8Writer::NormalizeAndValidate(std::string_view text, std::string_view path) {
    std::string out;
    const auto fault = CanonicalText::TryNormalize(text, out);
    if (fault != CanonicalText::TextFault::None) FailText(fault, std::string(path));
    return out;
}

} // namespace Pelloran::Core::Contracts
