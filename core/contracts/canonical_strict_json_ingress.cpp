/*
 * Turns raw JSON bytes into a canonical document for one purpose and schema version. The manifest
 * is resolved first because it supplies the limits; size, byte order mark and UTF-8 are checked
 * next, and then a recursive descent parser builds the value tree. The parser knows the JSON
 * grammar and the depth limit but not the fields of the schema, so the finished document is passed
 * through the writer before it is returned. Parser methods share one cursor that moves forward,
 * and a fault leaves by exception with the path of the value concerned, so no partial document
 * gets out.
 */
#include "core/contracts/canonical_strict_json_ingress.h"

#include "core/contracts/canonical_json_path.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/base/utf8_strict.h"
#include "platform/crypto/unicode_normalization.h"

#include <charconv>
#include <unordered_set>

namespace Pelloran::Core::Contracts {
namespace {

using Code = CanonicalErrorCode;
using Path = CanonicalJsonPath;

// Being noreturn, it lets ParseValue end without a return statement and lets callers treat the
// code after a failed check as unreachable. The path is turned into text only here, on failure.
[[noreturn]] void Fail(Code code, const Path& path, const std::string& message) {
    throw CanonicalContractException(code, path.ToString(), message);
}

// One parse over well-formed UTF-8 text. Depth is bounded by the manifest (at most 32), so the
// recursion is too.
class Parser {
public:
    // Keeps a view, not a copy, so the text has to outlive the parser. The cursor is not reset, so
    // one parser serves one ParseRoot call.
    Parser(std::string_view json, int32_t maximumDepth) : json_(json), maximumDepth_(maximumDepth) {}

    // Syntax faults win over the root type: "[] x" reports trailing content, while "[]" alone is
    // parsed in full and then reported as a type mismatch. Empty or blank input fails in
    // ParseValue as an unexpected end.
    CanonicalValuePtr ParseRoot() {
        SkipWhitespace();
        const Path root;
        auto value = ParseValue(root, 0);
        SkipWhitespace();
        if (index_ < json_.size()) Fail(Code::FixtureFormatInvalid, root, "Trailing JSON content is not allowed.");
        if (value->Kind() != CanonicalValueKind::Object) {
            Fail(Code::TypeMismatch, root, "Canonical JSON root must be an object.");
        }
        return value;
    }

private:
    bool AtEnd() const { return index_ >= json_.size(); }
    // Does no bounds check, so the caller must have ruled out the end of the text.
    char Peek() const { return json_[index_]; }

    // These are the four whitespace characters of JSON. Others, such as a no-break space, stay in
    // place and fail as an unexpected token.
    void SkipWhitespace() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++index_;
        }
    }

    // The end of the text counts as a mismatch, so a cut-off document gets the same error as a
    // wrong character.
    void Require(char expected, const Path& path) {
        if (AtEnd() || Peek() != expected) {
            Fail(Code::FixtureFormatInvalid, path, std::string("Expected '") + expected + "'.");
        }
        ++index_;
    }

    // Picks the parser from the first character and expects whitespace to be skipped already.
    // Depth is tested before anything is read: with a limit of 1, {"a":1} passes because the 1 is
    // at depth 1, while in {"a":{"b":1}} the inner 1 is at depth 2 and fails. Tokens such as "+1"
    // and ".5" match no branch.
    CanonicalValuePtr ParseValue(const Path& path, int32_t depth) {
        if (depth > maximumDepth_) Fail(Code::MaximumDepthExceeded, path, "JSON nesting exceeds manifest limit.");
        if (AtEnd()) Fail(Code::FixtureFormatInvalid, path, "Unexpected end of JSON.");
        const char c = Peek();
        if (c == '"') return CanonicalValue::String(ParseString(path));
        if (c == '-' || (c >= '0' && c <= '9')) return CanonicalValue::Integer(ParseInteger(path));
        if (c == '[') return ParseArray(path, depth);
        if (c == '{') return ParseObject(path, depth);
        if (c == 't') return ParseLiteral("true", path, CanonicalValue::Boolean(true));
        if (c == 'f') return ParseLiteral("false", path, CanonicalValue::Boolean(false));
        if (c == 'n') return ParseLiteral("null", path, CanonicalValue::Null());
        Fail(Code::FixtureFormatInvalid, path, "Unknown JSON token.");
    }

    // substr shortens at the end of the text, so "tru" simply compares unequal. Nothing checks
    // what follows the word: in "truex" the x is caught by the caller, which expects a comma, a
    // closing bracket or the end.
    CanonicalValuePtr ParseLiteral(std::string_view word, const Path& path, CanonicalValuePtr value) {
        if (json_.substr(index_, word.size()) != word) Fail(Code::FixtureFormatInvalid, path, "Invalid JSON literal.");
        index_ += word.size();
        return value;
    }

    CanonicalValuePtr ParseObject(const Path& path, int32_t depth) {
        ++index_; // "{"
        SkipWhitespace();
        std::vector<CanonicalFieldValue> fields;
        if (!AtEnd() && Peek() == '}') {
            ++index_;
            return CanonicalValue::Object(std::move(fields));
        }
        std::unordered_set<std::string> seen; // keys are stored normalised, so NFC twins collide
        // Each turn starts at a key, so after a comma a closing brace is refused and {"a":1,}
        // fails.
        while (true) {
            if (AtEnd() || Peek() != '"') Fail(Code::FixtureFormatInvalid, path, "JSON object key must be a string.");
            // Faults inside the key are reported at the object's path, because the key's own path
            // does not exist until the key has been read.
            std::string key = ParseString(path);
            const Path keyPath = path.Member(key);
            // Tested before the value is parsed, so a repeated key is reported even if its value
            // is malformed too. The set takes a copy, since the key itself is moved into the field
            // list below.
            if (!seen.insert(key).second)
                Fail(Code::DuplicateField, keyPath, "Duplicate JSON object key is not allowed.");
            SkipWhitespace();
            Require(':', path);
            SkipWhitespace();
            auto value = ParseValue(keyPath, depth + 1);
            fields.emplace_back(std::move(key), std::move(value));
            SkipWhitespace();
            if (!AtEnd() && Peek() == '}') {
                ++index_;
                return CanonicalValue::Object(std::move(fields));
            }
            Require(',', path);
            SkipWhitespace();
        }
    }

    CanonicalValuePtr ParseArray(const Path& path, int32_t depth) {
        ++index_; // "["
        SkipWhitespace();
        std::vector<CanonicalValuePtr> items;
        if (!AtEnd() && Peek() == ']') {
            ++index_;
            return CanonicalValue::Array(std::move(items));
        }
        while (true) {
            // The path uses the item count before the push, so the first item is index 0. After a
            // comma a value must follow: in "[1,]" ParseValue meets the bracket and fails.
            items.push_back(ParseValue(path.Index(items.size()), depth + 1));
            SkipWhitespace();
            if (!AtEnd() && Peek() == ']') {
                ++index_;
                return CanonicalValue::Array(std::move(items));
            }
            Require(',', path);
            SkipWhitespace();
        }
    }

    // Expects the cursor just past the "u" and consumes four digits. The cursor never exceeds the
    // text size, so the subtraction cannot wrap.
    uint32_t ReadHexCodeUnit(const Path& path) {
        if (json_.size() - index_ < 4) Fail(Code::FixtureFormatInvalid, path, "Incomplete Unicode escape.");
        uint32_t unit = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = json_[index_++];
            int v;
            if (c >= '0' && c <= '9') {
                v = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                v = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                v = c - 'A' + 10;
            } else {
                Fail(Code::FixtureFormatInvalid, path, "Unicode escape is not hexadecimal.");
            }
            // Each digit shifts the earlier ones up four bits: 00E9 runs through 0, 0, 0xE and
            // ends as 0xE9.
            unit = (unit << 4) | static_cast<uint32_t>(v);
        }
        return unit;
    }

    // Code points above FFFF arrive as two escapes, high surrogate first. A surrogate without its
    // partner is no character and is refused, so none reaches the UTF-8 encoder.
    void AppendEscapedScalar(std::string& text, const Path& path) {
        const uint32_t unit = ReadHexCodeUnit(path);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            Fail(Code::InvalidUnicodeScalar, path, "Escaped low surrogate has no high surrogate.");
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // The length test has to come first, because the two index reads after it are
            // unchecked.
            if (json_.size() - index_ < 2 || json_[index_] != '\\' || json_[index_ + 1] != 'u') {
                Fail(Code::InvalidUnicodeScalar, path,
                     "Escaped high surrogate must be followed by an escaped low surrogate.");
            }
            index_ += 2;
            const uint32_t low = ReadHexCodeUnit(path);
            if (low < 0xDC00 || low > 0xDFFF)
                Fail(Code::InvalidUnicodeScalar, path, "Escaped surrogate pair is invalid.");
            // Each half carries ten bits. For D83D and DE00 that is 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600. The largest pair gives 0x10FFFF, the last Unicode code point.
            Platform::Text::AppendUtf8Generalized(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            return;
        }
        Platform::Text::AppendUtf8Generalized(text, unit);
    }

    // Expects the cursor on the opening quote. Plain text is copied in runs, not byte by byte: for
    // ab, an escaped newline and cd, "ab" is appended at the backslash, then the newline, and "cd"
    // at the closing quote.
    std::string ParseString(const Path& path) {
        ++index_; // opening quote
        std::string text;
        size_t run = index_;
        while (true) {
            if (AtEnd()) Fail(Code::FixtureFormatInvalid, path, "Unterminated JSON string.");
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would be refused as control characters. In UTF-8 such bytes never equal a quote or
            // backslash, so multi-byte characters pass through whole.
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                text.append(json_.substr(run, index_ - run));
                ++index_;
                break;
            }
            if (c < 0x20) Fail(Code::FixtureFormatInvalid, path, "Unescaped JSON control character.");
            if (c != '\\') {
                ++index_;
                continue;
            }
            text.append(json_.substr(run, index_ - run));
            ++index_;
            if (AtEnd()) Fail(Code::FixtureFormatInvalid, path, "Incomplete JSON escape.");
            const char e = json_[index_++];
            switch (e) {
            case '"': text += '"'; break;
            case '/': text += '/'; break;
            case '\\': text += '\\'; break;
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'u': AppendEscapedScalar(text, path); break;
            default: Fail(Code::FixtureFormatInvalid, path, "Unknown JSON escape.");
            }
            // The next run starts after the escape, so its raw characters are not copied as text.
            run = index_;
        }
        // Works on the complete decoded string, because a letter and its combining mark can come
        // from different pieces. A plain e followed by escape 0301 ends up equal to escape 00E9,
        // and ParseObject relies on this to find duplicate keys.
        return CanonicalUtf8Writer::NormalizeAndValidate(std::string_view(text), path.ToString());
    }

    // A Unicode decimal digit (category Nd) at the current position, of any script.
    bool DecimalDigitAhead() const {
        if (AtEnd()) return false;
        std::u32string cp;
        Platform::Utf8Strict::DecodeError ignored;
        // The lead byte gives the length of the character, which is reliable because the text was
        // validated as UTF-8 before parsing. ASCII keeps length 1.
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(Peek());
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        if (!Platform::Utf8Strict::Decode(json_.substr(index_, length), cp, ignored) || cp.size() != 1) return false;
        return Platform::Crypto::Unicode::IsDecimalDigit(cp[0]);
    }

    // Accepts one spelling per number: no plus sign, no leading zero, no negative zero. The scan
    // finds where the number ends, and the conversion then covers exactly that range, sign
    // included.
    int64_t ParseInteger(const Path& path) {
        const size_t start = index_;
        if (Peek() == '-') {
            ++index_;
            if (AtEnd()) Fail(Code::FixtureFormatInvalid, path, "Incomplete JSON integer.");
            // Looks at the first digit alone, so "-01" and "-0.5" are reported as negative zero
            // too.
            if (Peek() == '0')
                Fail(Code::ValueOutOfRange, path, "Negative zero is not a canonical integer representation.");
        }
        if (Peek() == '0') {
            ++index_;
            // Separates "01" from a plain 0. Digits of other scripts count as well: 0 followed by
            // U+0661 gives ValueOutOfRange here, where otherwise the caller would stop at the
            // stray character with a format error.
            if (DecimalDigitAhead()) Fail(Code::ValueOutOfRange, path, "Leading zero is not canonical integer input.");
        } else {
            if (Peek() < '1' || Peek() > '9') Fail(Code::FixtureFormatInvalid, path, "Invalid JSON integer.");
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++index_;
        }
        // Gives fractions and exponents a type error instead of a syntax error. The spelling
        // decides, not the value, so "1.0" and "1e3" fail as well.
        if (!AtEnd() && (Peek() == '.' || Peek() == 'e' || Peek() == 'E' || Peek() == '+')) {
            Fail(Code::TypeMismatch, path, "Floating-point JSON numbers are forbidden.");
        }
        int64_t value = 0;
        // Converting with the sign lets -9223372036854775808 through, whose positive counterpart
        // does not fit. For 9223372036854775808 from_chars reports out of range and the check
        // below throws.
        const auto result = std::from_chars(json_.data() + start, json_.data() + index_, value);
        if (result.ec != std::errc() || result.ptr != json_.data() + index_) {
            Fail(Code::ValueOutOfRange, path, "Integer exceeds signed 64-bit range.");
        }
        return value;
    }

    std::string_view json_;
    int32_t maximumDepth_;
    // Position of the next unread byte; it never passes json_.size(), which the length
    // subtractions above depend on.
    size_t index_ = 0;
};

} // namespace

// The writer is built from the registry_ member, so registry_ has to be declared before writer_ in
// the class: members are initialised in declaration order.
CanonicalStrictJsonIngress::CanonicalStrictJsonIngress(CanonicalContractRegistryPtr registry)
    : registry_(Platform::RequireNotNull(registry, "registry")), writer_(registry_) {}

// Views the same bytes as characters without copying and forwards, so both overloads apply the
// same checks.
CanonicalDocument CanonicalStrictJsonIngress::ParseAndValidate(std::string_view purposeId, int32_t schemaVersion,
                                                               std::span<const uint8_t> utf8Json) const {
    return ParseAndValidate(purposeId, schemaVersion,
                            std::string_view(reinterpret_cast<const char*>(utf8Json.data()), utf8Json.size()));
}

CanonicalDocument CanonicalStrictJsonIngress::ParseAndValidate(std::string_view purposeId, int32_t schemaVersion,
                                                               std::string_view utf8Json) const {
    const auto& manifest = registry_->Resolve(purposeId, schemaVersion);
    // Comes before the UTF-8 scan, so oversized input is turned away without being read. A payload
    // of exactly the limit is accepted.
    if (utf8Json.size() > static_cast<size_t>(manifest.MaximumRawPayloadBytes())) {
        throw CanonicalContractException(Code::PayloadTooLarge, "$", "Raw UTF-8 transport exceeds manifest limit.");
    }
    // The mark is well-formed UTF-8, so the validation below does not stand in for this test; it
    // gives the case its own message instead of an unknown token error.
    if (utf8Json.size() >= 3 && utf8Json.substr(0, 3) == "\xEF\xBB\xBF") {
        throw CanonicalContractException(Code::FixtureFormatInvalid, "$", "UTF-8 BOM is not allowed.");
    }
    Platform::Utf8Strict::DecodeError fault;
    // Must run before parsing: the string and digit code takes well-formed sequences for granted.
    if (!Platform::Utf8Strict::Validate(utf8Json, fault)) {
        throw CanonicalContractException(Code::InvalidUnicodeScalar, "$",
                                         "Transport is not strict UTF-8: " + fault.Description);
    }
    Parser parser(utf8Json, manifest.MaximumDepth());
    CanonicalDocument document(std::string(purposeId), schemaVersion, parser.ParseRoot());
    // The result is not kept. The call matters because an exception from it stops the document
    // from being returned.
    writer_.Write(document);
    return document;
}

} // namespace Pelloran::Core::Contracts
