// The canonical writer. The bytes steer a walk over one purpose's schema that builds a value tree:
// mostly what the schema asks for, sometimes a missing member, a null, a value of the wrong kind, an
// unknown member or members out of order. Write and TryWrite must agree, a document's hash must be
// the hash of its written bytes, and whatever the writer writes must be accepted by the strict
// reader and written back to the same bytes (where the canonical form keeps every member: a
// signature or client id left out makes a hash input only).
#include "core/contracts/canonical_hasher.h"
#include "core/contracts/canonical_strict_json_ingress.h"
#include "fuzz/canonical_round_trip.h"
#include "fuzz/fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

using namespace Pelloran::Core::Contracts;

namespace {

// Hands out the input a byte at a time; past the end every byte is 0, which always means "the
// ordinary choice", so a short input still builds a whole document.
class Choices {
public:
    // Only borrows the input, so the buffer must outlive this object.
    Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // Advances the cursor only while input is left, so at_ never passes size_ and the subtraction
    // in Raw cannot wrap.
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Returns fewer bytes than asked for when the input runs short: with 10 bytes of input and the
    // cursor at 8, a request for 5 yields 2. It never pads, unlike Byte.
    std::string Raw(size_t length) {
        length = std::min(length, size_ - at_);
        std::string out(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return out;
    }
    // Big-endian, always eight calls to Byte, so a short input fills the low end with zeros: a
    // single remaining 0x01 gives 0x0100000000000000. Gathering in an unsigned value keeps the
    // shifts clear of signed overflow.
    int64_t Word() {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = (value << 8) | Byte();
        return static_cast<int64_t>(value);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Bounds both the schema walk and the value tree, so a schema that contains itself, or a long
// input, cannot recurse without end.
constexpr int MaximumDepth = 8;

// Strings worth choosing: every union tag and allowed value the schemas name.
void CollectWords(const CanonicalObjectDefinition& object, std::vector<std::string>& words, int depth = 0) {
    if (depth > MaximumDepth) return;
    if (const auto& tagged = object.TaggedUnion()) {
        for (const auto& arm : tagged->Arms()) {
            // Repeats are kept, so a tag that several unions share is simply drawn more often by
            // Text.
            words.push_back(arm.DiscriminatorValue());
            for (const auto& value : arm.AllowedSecondaryDiscriminatorValues()) words.push_back(value);
        }
    }
    for (const auto& rule : object.ConditionalNullRules()) words.push_back(rule.DiscriminatorValue());
    for (const auto& field : object.Fields()) {
        if (field.ObjectDefinition()) CollectWords(*field.ObjectDefinition(), words, depth + 1);
        if (field.ArrayDefinition() && field.ArrayDefinition()->ObjectItemDefinition()) {
            CollectWords(*field.ArrayDefinition()->ObjectItemDefinition(), words, depth + 1);
        }
    }
}

// Turns choices into a value tree. Object, Array and Any recurse into one another and draw from
// the same cursor, so the order in which they read bytes fixes what an input means; an added or
// removed read gives existing inputs a different tree.
class Builder {
public:
    Builder(Choices& in, const std::vector<std::string>& words) : in_(in), words_(words) {}

    // Builds one object, visiting the members in schema order. Each member spends a byte on its
    // choice before its value reads anything, and a last byte then disturbs the finished list.
    CanonicalValuePtr Object(const CanonicalObjectDefinition& definition, int depth) {
        // A tagged union gets one arm, named consistently, so that the members behind it are reached.
        const auto& tagged = definition.TaggedUnion();
        // Stays null without a union or arms; every union branch below tests it first, which is
        // also what makes dereferencing tagged there valid.
        const CanonicalUnionArmDefinition* arm = nullptr;
        if (tagged && !tagged->Arms().empty()) arm = &tagged->Arms()[in_.Byte() % tagged->Arms().size()];
        std::vector<CanonicalFieldValue> fields;
        for (const auto& field : definition.Fields()) {
            // 0 to 12 take the ordinary path, so 13 in 16 byte values follow the schema. For
            // example 0x1D is 29, and 29 % 16 = 13 drops the member.
            const uint8_t choice = in_.Byte() % 16;
            if (choice == 13) continue; // left out
            if (choice == 14) {
                fields.emplace_back(field.Name(), CanonicalValue::Null());
            } else if (choice == 15) {
                fields.emplace_back(field.Name(), Any(depth + 1));
            } else if (arm && field.Name() == tagged->DiscriminatorField()) {
                fields.emplace_back(field.Name(), CanonicalValue::String(arm->DiscriminatorValue()));
            } else if (arm && field.Name() == tagged->SecondaryDiscriminatorField()) {
                const auto& allowed = arm->AllowedSecondaryDiscriminatorValues();
                fields.emplace_back(field.Name(), CanonicalValue::String(
                                                      allowed.empty() ? Text() : allowed[in_.Byte() % allowed.size()]));
            } else if (arm && field.Name() == tagged->ContainerField() && field.ObjectDefinition()) {
                // The container is built by Arm rather than Value, because the general path would
                // fill in the payloads of all arms at once.
                fields.emplace_back(field.Name(), Arm(*field.ObjectDefinition(), *arm, depth + 1));
            } else if (arm && tagged->ContainerField().empty() && IsArmField(*tagged, field.Name()) &&
                       field.Name() != arm->FieldName()) {
                // Without a container the payloads sit beside the tag, so only the selected arm's
                // is kept. Members that no arm names fall through to the general case.
                continue; // another arm's payload
            } else {
                fields.emplace_back(field.Name(), Value(field.Kind(), field.ObjectDefinition().get(),
                                                        field.ArrayDefinition().get(), &field, depth + 1));
            }
        }
        // Three independent bits, applied in this order; zero leaves the schema order alone. With
        // 5 the list is reversed first, so the duplicate is of the member that was last before the
        // reversal.
        const uint8_t shape = in_.Byte();
        if (shape & 1) std::reverse(fields.begin(), fields.end());
        if (shape & 2) fields.emplace_back(Text(), Any(depth + 1));
        if ((shape & 4) && !fields.empty()) fields.push_back(fields.front()); // a duplicate member
        return CanonicalValue::Object(std::move(fields));
    }

private:
    static bool IsArmField(const CanonicalTaggedUnionDefinition& tagged, const std::string& name) {
        for (const auto& arm : tagged.Arms()) {
            if (arm.FieldName() == name) return true;
        }
        return false;
    }

    // The union container holding the selected arm's payload only.
    CanonicalValuePtr Arm(const CanonicalObjectDefinition& container, const CanonicalUnionArmDefinition& arm,
                          int depth) {
        std::vector<CanonicalFieldValue> fields;
        // A negative index means the container has no member of that name; the container then
        // comes out empty.
        const int32_t index = container.IndexOfField(arm.FieldName());
        if (index >= 0) {
            const auto& field = container.Fields()[static_cast<size_t>(index)];
            fields.emplace_back(field.Name(), Value(field.Kind(), field.ObjectDefinition().get(),
                                                    field.ArrayDefinition().get(), &field, depth + 1));
        }
        return CanonicalValue::Object(std::move(fields));
    }

    // Dispatches on the schema's kind. The definitions may be null, as they are for array items
    // and for calls from Any; field serves only to find an exact integer.
    CanonicalValuePtr Value(CanonicalValueKind kind, const CanonicalObjectDefinition* object,
                            const CanonicalArrayDefinition* array, const CanonicalFieldDefinition* field, int depth) {
        // The root is at depth 0, so objects are still built at depth 8 and their ordinary members
        // become null.
        if (depth > MaximumDepth) return CanonicalValue::Null();
        switch (kind) {
        case CanonicalValueKind::Boolean: return CanonicalValue::Boolean(in_.Byte() & 1);
        case CanonicalValueKind::Int64: return Integer(field);
        case CanonicalValueKind::String: return CanonicalValue::String(Text());
        // Any keeps the same depth here, yet this cannot loop forever: each round reads a byte,
        // and once the input is spent the byte is 0, which gives null.
        case CanonicalValueKind::Object: return object ? Object(*object, depth) : Any(depth);
        case CanonicalValueKind::Array: return array ? Array(*array, depth) : Any(depth);
        default: return CanonicalValue::Null();
        }
    }

    CanonicalValuePtr Array(const CanonicalArrayDefinition& definition, int depth) {
        // One above the maximum is allowed on purpose, to reach arrays that are too long; the cap
        // of 8 keeps trees small.
        const int32_t limit = std::min(definition.MaximumElements() + 1, 8);
        // With a minimum of 1 and a maximum of 2 the limit is 3: byte 0 gives 1 item, byte 2 gives
        // 3, one too many, and byte 3 wraps to 0, one too few.
        const int32_t count = limit > 0 ? (definition.MinimumElements() + in_.Byte()) % (limit + 1) : 0;
        std::vector<CanonicalValuePtr> items;
        for (int32_t i = 0; i < count; ++i) {
            items.push_back(
                Value(definition.ItemKind(), definition.ObjectItemDefinition().get(), nullptr, nullptr, depth + 1));
        }
        return CanonicalValue::Array(std::move(items));
    }

    // Below 0x80 the schema's exact value wins if there is one, otherwise the byte itself is used.
    // 0x80 to 0xBF give 0 down to -63, so 0x85 is -5, and the rest read a full 64-bit word.
    CanonicalValuePtr Integer(const CanonicalFieldDefinition* field) {
        const uint8_t choice = in_.Byte();
        if (choice < 0x80) {
            if (field && field->HasExactInt64Value()) return CanonicalValue::Integer(field->ExactInt64Value());
            return CanonicalValue::Integer(choice);
        }
        if (choice < 0xC0) return CanonicalValue::Integer(-(choice & 0x3F));
        return CanonicalValue::Integer(in_.Word());
    }

    // Below 0x40 picks a schema word; otherwise the low six bits are a length of raw bytes, so
    // 0x45 takes 5 and 0x40 gives an empty string. Raw bytes need not be valid UTF-8.
    std::string Text() {
        const uint8_t choice = in_.Byte();
        if (choice < 0x40) return words_.empty() ? std::string("a") : words_[choice % words_.size()];
        return in_.Raw(choice & 0x3F);
    }

    // A value of any kind, for the places that want something unexpected.
    CanonicalValuePtr Any(int depth) {
        // The byte is read before the depth test, so a value cut off by depth still consumes one.
        const uint8_t kind = in_.Byte() % 6;
        if (depth > MaximumDepth || kind == 0) return CanonicalValue::Null();
        if (kind == 4) {
            std::vector<CanonicalValuePtr> items;
            const int count = in_.Byte() % 4;
            for (int i = 0; i < count; ++i) items.push_back(Any(depth + 1));
            return CanonicalValue::Array(std::move(items));
        }
        if (kind == 5) {
            std::vector<CanonicalFieldValue> fields;
            const int count = in_.Byte() % 4;
            for (int i = 0; i < count; ++i) fields.emplace_back(Text(), Any(depth + 1));
            return CanonicalValue::Object(std::move(fields));
        }
        // Kinds 1 to 3 are cast straight to the enum, so this depends on its numbering.
        return Value(static_cast<CanonicalValueKind>(kind), nullptr, nullptr, nullptr, depth);
    }

    Choices& in_;
    const std::vector<std::string>& words_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto registry = CanonicalContractRegistry::CreateForGoldenFixtures();
    static const CanonicalStrictJsonIngress ingress(registry);
    static const CanonicalUtf8Writer writer(registry);
    static const CanonicalHasher hasher(std::make_shared<CanonicalUtf8Writer>(registry), registry);
    // One word list per manifest, in the order of Manifests(), so that a single index selects
    // both.
    static const std::vector<std::vector<std::string>> words = [] {
        std::vector<std::vector<std::string>> out;
        for (const auto& manifest : registry->Manifests()) {
            CollectWords(*manifest->Root(), out.emplace_back());
        }
        return out;
    }();

    Choices in(data, size);
    const size_t index = in.Byte() % registry->Manifests().size();
    const auto& manifest = *registry->Manifests()[index];
    Builder builder(in, words[index]);
    const CanonicalDocument document(manifest.PurposeId(), manifest.SchemaVersion(),
                                     builder.Object(*manifest.Root(), 0));

    // Called outside the try block: TryWrite must report a refusal in its result, and an exception
    // from it would end the run.
    const CanonicalWriteResult result = writer.TryWrite(document);
    std::vector<uint8_t> written;
    try {
        written = writer.Write(document);
        FUZZ_CHECK(result.Success() && *result.Bytes() == written, "Write succeeds where TryWrite does not");
    } catch (const CanonicalContractException& failure) {
        // A refusal is a valid outcome, provided both calls give the same error code; no bytes
        // exist to test further.
        FUZZ_CHECK(!result.Success() && result.ErrorCode() == failure.Code(), "Write and TryWrite disagree");
        return 0;
    }
    FUZZ_CHECK(hasher.Hash(document) ==
                   hasher.HashCanonicalBytes(manifest.PurposeId(), manifest.SchemaVersion(), written),
               "a document's hash is not the hash of its canonical bytes");
    // Placed after the hash check, so purposes whose written form omits members still get that
    // check.
    if (!PelloranFuzz::CanonicalFormIsComplete(*manifest.Root())) return 0;

    std::vector<uint8_t> again;
    try {
        again = writer.Write(ingress.ParseAndValidate(manifest.PurposeId(), manifest.SchemaVersion(),
                                                      std::span<const uint8_t>(written)));
    } catch (const CanonicalContractException& failure) {
        // Printed first because the failed check aborts the process, and its own message does not
        // carry the reader's reason.
        std::fprintf(stderr, "written bytes refused: %s\n", failure.ToString().c_str());
        FUZZ_CHECK(false, "the strict reader refuses the writer's output");
    }
    FUZZ_CHECK(again == written, "the writer's output does not write back to itself");
    return 0;
}
