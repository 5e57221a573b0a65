#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/json_fields.h"

namespace Pelloran::Platform::Json {

// Writes JSON text straight into a string, without building a tree first, in exactly the bytes that
// json::dump(indent, ' ', false, error_handler_t::replace) gives for the same values: an indent of 0 or
// more lays the text out over lines, a negative indent writes it compact. The text is appended to the
// string and complete once the writer is destroyed; until then the string holds spare room. Records
// stream their fields through WriteJson (see PELLORAN_JSON_STREAMED_RECORD); the caller keeps keys
// and values paired.
class JsonWriter {
public:
    JsonWriter(std::string& out, int indent);
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next value in the current object.
    void Key(std::string_view key);
    // The same for a key that needs no escaping, given as written: quoted and followed by ": "
    // ("\"Gold\": "), so that a field name costs one fixed-size copy.
    template <size_t N>
    void KeyToken(const char (&token)[N]) {
        Separate();
        // The whole token always fits; compact text leaves out its last space.
        std::memcpy(Room(N), token, N - 1);
        size_ += indent_ >= 0 ? N - 1 : N - 2;
        afterKey_ = true;
    }

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    // Non-finite values are written as null, as the tree does.
    void Double(double value);
    // Through the records' float rule (FromFloat), so 0.1f is written 0.1.
    void Float(float value);
    // Text that is not valid UTF-8 is written with replacement characters.
    void String(std::string_view value);
    // A value already held as a tree.
    void Tree(const json& value);

private:
    // Room for n more bytes at the end of the text.
    char* Room(size_t n) {
        if (out_.size() - size_ < n) Grow(n);
        return out_.data() + size_;
    }
    void Put(char c) {
        *Room(1) = c;
        ++size_;
    }
    void Put(const char* text, size_t n);
    void Grow(size_t n);
    // Before a key or an array value: the comma after the previous value, and the line break and
    // indentation of a laid-out text.
    void Separate() {
        const bool first = counts_.back()++ == 0;
        if (indent_ < 0) {
            if (!first) Put(',');
            return;
        }
        const size_t spaces = counts_.size() * static_cast<size_t>(indent_);
        char* at = Room(spaces + 2 + sizeof Spaces);
        if (!first) *at++ = ',';
        *at++ = '\n';
        Indent(at, spaces);
        size_ = static_cast<size_t>(at + spaces - out_.data());
    }
    // Writes the spaces; the room must reach sizeof Spaces past them.
    static void Indent(char* at, size_t spaces) {
        // A fixed-size copy is a few stores; the bytes past the indentation are written over next.
        if (spaces <= sizeof Spaces)
            std::memcpy(at, Spaces, sizeof Spaces);
        else
            std::memset(at, ' ', spaces);
    }
    static constexpr char Spaces[32] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    void BeforeValue() {
        if (afterKey_)
            afterKey_ = false;
        else if (!counts_.empty())
            Separate();
    }
    void Close(char bracket);
    void EscapedText(std::string_view text);

    std::string& out_;
    // The end of the text written so far; out_ is longer while the writer works.
    size_t size_;
    int indent_;
    // One entry per open object or array: how many values it holds so far.
    std::vector<uint32_t> counts_;
    bool afterKey_ = false;
};

// Writes one value in the record form: the same mapping as WriteValue, streamed.
template <class T>
void StreamValue(JsonWriter& writer, const T& value);

template <class T>
void StreamValue(JsonWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        StreamValue(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        writer.Double(static_cast<double>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        writer.Int(static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        writer.UInt(static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            StreamValue(writer, *value);
        else
            writer.Null();
    } else if constexpr (IsVector<T>::value) {
        writer.BeginArray();
        for (const auto& item : value) StreamValue(writer, item);
        writer.EndArray();
    } else if constexpr (requires { WriteJson(writer, value); }) {
        // A streamed record: found by ADL, void WriteJson(JsonWriter&, const T&).
        WriteJson(writer, value);
    } else {
        // A record that maps only through the tree.
        writer.Tree(ToJson(value));
    }
}

// The text of a streamed value, as json::dump(indent) of its tree would give it.
template <class T>
void AppendText(std::string& out, const T& value, int indent) {
    JsonWriter writer(out, indent);
    StreamValue(writer, value);
}

} // namespace Pelloran::Platform::Json

// PELLORAN_JSON_RECORD, plus a WriteJson that streams the same fields in the same order without a tree:
//     PELLORAN_JSON_STREAMED_RECORD(InventoryEntry, ItemId, Amount)
// Declare void WriteJson(Platform::Json::JsonWriter&, const Type&) beside the record so that records
// holding it stream it too.
#define PELLORAN_JSON_STREAMED_RECORD(Type, ...)                                                                       \
    PELLORAN_JSON_RECORD(Type, __VA_ARGS__)                                                                            \
    void WriteJson(::Pelloran::Platform::Json::JsonWriter& writer, const Type& value) {                                \
        writer.BeginObject();                                                                                          \
        PELLORAN_JSON_FOR_EACH(PELLORAN_JSON_STREAM_FIELD, __VA_ARGS__)                                                \
        writer.EndObject();                                                                                            \
    }

#define PELLORAN_JSON_STREAM_FIELD(field)                                                                              \
    writer.KeyToken("\"" #field "\": ");                                                                               \
    ::Pelloran::Platform::Json::StreamValue(writer, value.field);
