/*
 * Streams JSON into a caller's string, compact or indented, without needing a tree first. The
 * string may be longer than the text written so far: size_ marks the real end, and writing means
 * filling the room behind it and then moving size_ on. A stack holds one count per open object or
 * array, so each Begin call needs its matching End. Inside an object a key comes before each
 * value, and whole JSON trees are replayed through the same calls.
 */
#include "platform/base/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/base/errors.h"
#include "platform/base/utf8_strict.h"

namespace Pelloran::Platform::Json {

// Text is appended after whatever the string already holds. Any negative indent means compact,
// while 0 still breaks lines but adds no spaces.
JsonWriter::JsonWriter(std::string& out, int indent) : out_(out), size_(out.size()), indent_(indent < 0 ? -1 : indent) {
    counts_.reserve(16);
}

// Cuts off the spare room that Grow left behind the text, so the string must outlive the writer.
JsonWriter::~JsonWriter() { out_.resize(size_); }

// Makes room for at least n bytes behind size_. With size_ and capacity both 20000 and n 10, it
// reserves 40000 but resizes only to 36384. The buffer may move, so pointers into it from before
// the call are no longer valid.
void JsonWriter::Grow(size_t n) {
    // In steps, so that a string kept from an earlier text is filled with no more than the new text
    // needs; doubling once its reserve is used up.
    const size_t wanted = size_ + std::max(n, size_t{16384});
    if (wanted > out_.capacity()) out_.reserve(std::max(wanted, 2 * out_.capacity()));
    out_.resize(wanted);
}

void JsonWriter::Put(const char* text, size_t n) {
    std::memcpy(Room(n), text, n);
    size_ += n;
}

// The count is popped first, so the bracket lines up with the container's parent: with two
// containers still open and an indent of 2 it stands after 4 spaces. An empty container closes on
// the same line, as {} or []. Calling this with nothing open is undefined, since back() needs an
// entry.
void JsonWriter::Close(char bracket) {
    const uint32_t count = counts_.back();
    counts_.pop_back();
    if (count == 0 || indent_ < 0) {
        Put(bracket);
        return;
    }
    const size_t spaces = counts_.size() * static_cast<size_t>(indent_);
    char* at = Room(spaces + 2 + sizeof Spaces);
    *at++ = '\n';
    Indent(at, spaces);
    at[spaces] = bracket;
    size_ += spaces + 2;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    Put('{');
    counts_.push_back(0);
}

void JsonWriter::EndObject() { Close('}'); }

void JsonWriter::BeginArray() {
    BeforeValue();
    Put('[');
    counts_.push_back(0);
}

void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view key) {
    Separate();
    Put('"');
    EscapedText(key);
    if (indent_ >= 0)
        Put("\": ", 3);
    else
        Put("\":", 2);
    // Records that a key was just written and its value comes next.
    afterKey_ = true;
}

void JsonWriter::Null() {
    BeforeValue();
    Put("null", 4);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    if (value)
        Put("true", 4);
    else
        Put("false", 5);
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    // The longest 64-bit value, such as -9223372036854775808, takes 20 characters, so to_chars
    // cannot run out of room. It writes in place, and its end pointer gives the new size_.
    char* at = Room(24);
    size_ = static_cast<size_t>(std::to_chars(at, at + 24, value).ptr - out_.data());
}

void JsonWriter::UInt(uint64_t value) {
    BeforeValue();
    char* at = Room(24);
    size_ = static_cast<size_t>(std::to_chars(at, at + 24, value).ptr - out_.data());
}

void JsonWriter::Double(double value) {
    // JSON has no NaN or infinity. This test comes before BeforeValue because Null makes that call
    // itself.
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    BeforeValue();
    // The tree's own digit generation: its shortest form is not always the standard library's.
    char* at = Room(64);
    size_ = static_cast<size_t>(nlohmann::detail::to_chars(at, at + 64, value) - out_.data());
}

// FromFloat picks the double with the float's shortest digits, so 0.1f is written 0.1 and not
// 0.10000000149011612; a value that is not finite becomes null.
void JsonWriter::Float(float value) { Tree(FromFloat(value)); }

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    Put('"');
    EscapedText(value);
    Put('"');
}

namespace {

// What a byte needs in a string: 0 nothing, 1 a short escape, 2 a \u00XX escape, 3 it starts or
// continues a multi-byte character.
constexpr std::array<uint8_t, 256> EscapeClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (int c = 0; c < 0x20; ++c) classes[static_cast<size_t>(c)] = 2;
    // Has to follow the loop above: five of these seven bytes lie below 0x20 and would otherwise
    // end up in class 2.
    for (unsigned char c : {'\b', '\t', '\n', '\f', '\r', '"', '\\'}) classes[c] = 1;
    for (int c = 0x80; c < 0x100; ++c) classes[static_cast<size_t>(c)] = 3;
    return classes;
}();

char ShortEscape(unsigned char c) {
    switch (c) {
    case '\b': return 'b';
    case '\t': return 't';
    case '\n': return 'n';
    case '\f': return 'f';
    case '\r': return 'r';
    // The quote and the backslash stand for themselves after the backslash.
    default: return static_cast<char>(c);
    }
}

} // namespace

// Writes the text without the surrounding quotes, which the callers add.
void JsonWriter::EscapedText(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    // Most text needs no escape at all: one copy.
    size_t plain = 0;
    while (plain < text.size() && EscapeClasses[static_cast<unsigned char>(text[plain])] == 0) ++plain;
    if (plain == text.size()) {
        Put(text.data(), text.size());
        return;
    }
    // Kept so that ill-formed text can be rewound and written again over the first attempt.
    const size_t start = size_;
    // At most six bytes for each one of the text.
    char* at = Room(6 * text.size());
    // Spares text without bytes from 0x80 up the UTF-8 check.
    bool wide = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (EscapeClasses[c]) {
        case 0: *at++ = ch; break;
        case 1:
            *at++ = '\\';
            *at++ = ShortEscape(c);
            break;
        case 2:
            *at++ = '\\';
            *at++ = 'u';
            *at++ = '0';
            *at++ = '0';
            *at++ = Hex[c >> 4];
            *at++ = Hex[c & 0xF];
            break;
        default:
            wide = true;
            *at++ = ch;
            break;
        }
    }
    size_ = static_cast<size_t>(at - out_.data());
    if (wide && !Utf8Strict::IsValid(text)) {
        // Where ill-formed bytes are replaced is the tree's own rule: let it write them.
        size_ = start;
        const std::string dumped = json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
        // The dump brings its own quotes, so its first and last bytes are left out.
        Put(dumped.data() + 1, dumped.size() - 2);
    }
}

// Recurses once per nesting level. Each branch uses the public calls, so a tree can also stand as
// an array item or after a key.
void JsonWriter::Tree(const json& value) {
    switch (value.type()) {
    case json::value_t::null: Null(); return;
    case json::value_t::boolean: Bool(value.get<bool>()); return;
    case json::value_t::number_integer: Int(value.get<int64_t>()); return;
    case json::value_t::number_unsigned: UInt(value.get<uint64_t>()); return;
    case json::value_t::number_float: Double(value.get<double>()); return;
    case json::value_t::string: String(value.get_ref<const std::string&>()); return;
    case json::value_t::array:
        BeginArray();
        for (const json& item : value) Tree(item);
        EndArray();
        return;
    case json::value_t::object:
        BeginObject();
        for (auto it = value.begin(); it != value.end(); ++it) {
            Key(it.key());
            Tree(it.value());
        }
        EndObject();
        return;
    case json::value_t::binary:
    case json::value_t::discarded: break;
    }
    // Binary and discarded values end here; whatever was written before the throw stays in the
    // string.
    throw ArgumentError("Only JSON values that records hold can be streamed.");
}

} // namespace Pelloran::Platform::Json
