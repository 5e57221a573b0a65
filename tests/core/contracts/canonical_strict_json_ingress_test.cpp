/*
 * Runs JSON text through the strict reader and checks either the canonical bytes written from the
 * parsed document or the exact failure text with its path. Canonical and Failure are the two
 * routes the tests take, both through one shared reader over the golden fixture registry. The
 * tests move from transport checks on size, BOM and UTF-8, through JSON syntax and integers, to
 * the schema rules. The last test builds its own registry, because it needs a very small depth
 * limit.
 */
#include "tests/core/contracts/contracts_test_support.h"

#include "core/contracts/canonical_strict_json_ingress.h"

#include <gtest/gtest.h>

using namespace ContractsTest;

namespace {

// The static is built on the first call and then shared by the tests; it is const, so no test can
// change it for another.
const CanonicalStrictJsonIngress& Ingress() {
    static const CanonicalStrictJsonIngress ingress(CanonicalContractRegistry::CreateForGoldenFixtures());
    return ingress;
}

// Already in canonical form: schema member order, no whitespace, and Items sorted. It can
// therefore serve as both input and expected output. OrderedItems keeps b before a because its
// order carries meaning.
const std::string Golden =
    "{\"SchemaVersion\":1,\"Id\":\"fx-1\",\"Text\":\"t\",\"OptionalText\":null,\"Items\":[\"a\",\"b\"],"
    "\"OrderedItems\":[\"b\",\"a\"],\"Nested\":{\"Name\":\"n\",\"Value\":-7}}";

// Parses, then writes again, so a test sees how the reader's values come out after sorting,
// escaping and normalisation.
std::string Canonical(const std::string& json, const std::string& purpose = "canonical_fixture_v1") {
    const auto document = Ingress().ParseAndValidate(purpose, 1, json);
    return Text(FixtureWriter().Write(document));
}

// Gives the failure's code, path and message as one text, so a comparison also pins the place
// where reading stopped.
std::string Failure(const std::string& json, const std::string& purpose = "canonical_fixture_v1") {
    return FailureOf([&] { Ingress().ParseAndValidate(purpose, 1, json); });
}

// The golden fixture with one member's JSON text replaced.
std::string WithMember(const std::string& name, const std::string& json) {
    std::string text =
        "{\"SchemaVersion\":1,\"Id\":\"fx-1\",\"Text\":\"t\",\"OptionalText\":null,\"Items\":[],\"OrderedItems\":[],"
        "\"Nested\":{\"Name\":\"n\",\"Value\":1}}";
    // The opening quote is part of the key, so a search for Items cannot match inside
    // OrderedItems. The name must be one that occurs in the text above, since the result of find
    // is used unchecked.
    const std::string key = "\"" + name + "\":";
    const size_t at = text.find(key) + key.size();
    size_t end = at;
    int nesting = 0;
    // Finds the end of the old value: the first comma or closing bracket outside any nesting. For
    // Nested, the brace raises nesting to 1, the comma between Name and Value is passed over, the
    // inner brace lowers it to 0, and the outer brace stops the scan. Quotes are not tracked, so
    // the fixture's strings must hold no commas or brackets.
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '{' || c == '[') ++nesting;
        if (c == '}' || c == ']') {
            if (nesting == 0) break;
            --nesting;
        }
        if (c == ',' && nesting == 0) break;
    }
    return text.substr(0, at) + json + text.substr(end);
}

} // namespace

TEST(CanonicalStrictJsonIngress, AcceptsFreeOrderAndJsonWhitespace) {
    const std::string loose =
        " \r\n\t{ \"Nested\" : { \"Value\" : -7 , \"Name\" : \"n\" } , \"OrderedItems\" : [ \"b\" , \"a\" ] ,"
        "\"Items\":[\"b\",\"a\"],\"OptionalText\":null,\"Text\":\"\\u0074\",\"Id\":\"fx-1\",\"SchemaVersion\":1 } \n";
    EXPECT_EQ(Canonical(loose), Golden);
    EXPECT_EQ(Canonical(Golden), Golden);
}

TEST(CanonicalStrictJsonIngress, TransportChecks) {
    const auto registry = CanonicalContractRegistry::CreateForGoldenFixtures();
    const auto& manifest = registry->Resolve("canonical_depth_fixture_v1", 1);
    std::string exact = "{\"SchemaVersion\":1}";
    // Spaces go in before the closing brace until the text has exactly the permitted number of
    // bytes. The bare document is 19 bytes long, and whitespace counts towards the raw limit.
    exact.insert(exact.size() - 1,
                 std::string(static_cast<size_t>(manifest.MaximumRawPayloadBytes()) - exact.size(), ' '));
    EXPECT_NO_THROW(Ingress().ParseAndValidate("canonical_depth_fixture_v1", 1, exact));
    // One more space is enough to cross the limit.
    EXPECT_EQ(Failure(exact + " ", "canonical_depth_fixture_v1"),
              "PayloadTooLarge at $: Raw UTF-8 transport exceeds manifest limit.");
    EXPECT_EQ(Failure("\xEF\xBB\xBF" + Golden), "FixtureFormatInvalid at $: UTF-8 BOM is not allowed.");
    // Two of the three BOM bytes are not a BOM, so they are reported as a truncated UTF-8
    // sequence.
    EXPECT_EQ(Failure("\xEF\xBB"),
              "InvalidUnicodeScalar at $: Transport is not strict UTF-8: invalid byte sequence [EF BB] at byte 0 "
              "(truncated sequence).");
    // The offset is zero-based over the whole transport: 19 bytes up to the comma after
    // SchemaVersion, 12 for Id, 7 for the Text key with its colon and 1 for the opening quote make
    // 39.
    EXPECT_EQ(Failure(WithMember("Text", "\"\xED\xA0\x80\"")),
              "InvalidUnicodeScalar at $: Transport is not strict UTF-8: invalid byte sequence [ED A0] at byte 39 "
              "(encoded surrogate).");
    EXPECT_EQ(Failure("{}", "nope"), "UnknownPurpose at $: Unknown canonical purpose: nope");
}

TEST(CanonicalStrictJsonIngress, SyntaxAndNumberFailures) {
    // Each Failure call runs while the table is built. Faults in a key or between members carry
    // the object's path, and faults inside a value carry the member's path: truex fails at $
    // because true was already read as a whole and a comma was due. Id is a text field, yet the
    // bad numbers report number faults, since parsing fails before the schema is consulted. -0.5
    // is refused as negative zero before its fraction matters, and a zero followed by the
    // non-ASCII digit U+0663 still counts as a leading zero.
    const std::pair<std::string, std::string> cases[] = {
        {Failure(Golden + "x"), "FixtureFormatInvalid at $: Trailing JSON content is not allowed."},
        {Failure("[]"), "TypeMismatch at $: Canonical JSON root must be an object."},
        {Failure("{\f}"), "FixtureFormatInvalid at $: JSON object key must be a string."},
        {Failure("{\"Id\":\xC2\xA0\"x\"}"), "FixtureFormatInvalid at $.Id: Unknown JSON token."},
        {Failure("{\"Id\":1,}"), "FixtureFormatInvalid at $: JSON object key must be a string."},
        {Failure("{\"Id\" 1}"), "FixtureFormatInvalid at $: Expected ':'."},
        {Failure("{\"Id\":1 \"Text\":2}"), "FixtureFormatInvalid at $: Expected ','."},
        {Failure("{\"Id\":"), "FixtureFormatInvalid at $.Id: Unexpected end of JSON."},
        {Failure("{\"Id\":tru}"), "FixtureFormatInvalid at $.Id: Invalid JSON literal."},
        {Failure("{\"Id\":truex}"), "FixtureFormatInvalid at $: Expected ','."},
        {Failure(WithMember("Items", "[\"a\",]")), "FixtureFormatInvalid at $.Items[1]: Unknown JSON token."},
        {Failure(WithMember("Items", "[\"a\" \"b\"]")), "FixtureFormatInvalid at $.Items: Expected ','."},
        {Failure("{\"Id\":\"abc"), "FixtureFormatInvalid at $.Id: Unterminated JSON string."},
        {Failure("{\"Id\":\"a\tb\"}"), "FixtureFormatInvalid at $.Id: Unescaped JSON control character."},
        {Failure("{\"Id\":\"a\\x\"}"), "FixtureFormatInvalid at $.Id: Unknown JSON escape."},
        {Failure("{\"Id\":\"a\\"), "FixtureFormatInvalid at $.Id: Incomplete JSON escape."},
        {Failure("{\"Id\":\"\\u12"), "FixtureFormatInvalid at $.Id: Incomplete Unicode escape."},
        {Failure("{\"Id\":\"\\u12g4\"}"), "FixtureFormatInvalid at $.Id: Unicode escape is not hexadecimal."},
        {Failure("{\"Id\":\"\\uD83Dx\"}"),
         "InvalidUnicodeScalar at $.Id: Escaped high surrogate must be followed by an escaped low surrogate."},
        {Failure("{\"Id\":\"\\uD83D\\u0041\"}"), "InvalidUnicodeScalar at $.Id: Escaped surrogate pair is invalid."},
        {Failure("{\"Id\":\"\\uDE00\"}"), "InvalidUnicodeScalar at $.Id: Escaped low surrogate has no high surrogate."},
        {Failure("{\"x\\uDE00\":1}"), "InvalidUnicodeScalar at $: Escaped low surrogate has no high surrogate."},
        {Failure("{\"Id\":-}"), "FixtureFormatInvalid at $.Id: Invalid JSON integer."},
        {Failure("{\"Id\":-"), "FixtureFormatInvalid at $.Id: Incomplete JSON integer."},
        {Failure("{\"Id\":00}"), "ValueOutOfRange at $.Id: Leading zero is not canonical integer input."},
        {Failure("{\"Id\":0\xD9\xA3}"), "ValueOutOfRange at $.Id: Leading zero is not canonical integer input."},
        {Failure("{\"Id\":-0}"), "ValueOutOfRange at $.Id: Negative zero is not a canonical integer representation."},
        {Failure("{\"Id\":-0.5}"), "ValueOutOfRange at $.Id: Negative zero is not a canonical integer representation."},
        {Failure("{\"Id\":1.0}"), "TypeMismatch at $.Id: Floating-point JSON numbers are forbidden."},
        {Failure("{\"Id\":1e5}"), "TypeMismatch at $.Id: Floating-point JSON numbers are forbidden."},
        {Failure("{\"Id\":1E5}"), "TypeMismatch at $.Id: Floating-point JSON numbers are forbidden."},
        {Failure("{\"Id\":9223372036854775808}"), "ValueOutOfRange at $.Id: Integer exceeds signed 64-bit range."},
        {Failure("{\"Id\":-9223372036854775809}"), "ValueOutOfRange at $.Id: Integer exceeds signed 64-bit range."},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(CanonicalStrictJsonIngress, ValuesReachTheSchema) {
    // Both ends of the signed 64-bit range must survive unchanged; the table above refuses the
    // values one step beyond them.
    EXPECT_NE(
        Canonical(WithMember("Nested", "{\"Name\":\"n\",\"Value\":9223372036854775807}")).find("9223372036854775807"),
        std::string::npos);
    EXPECT_NE(
        Canonical(WithMember("Nested", "{\"Name\":\"n\",\"Value\":-9223372036854775808}")).find("-9223372036854775808"),
        std::string::npos);
    EXPECT_NE(Canonical(WithMember("Nested", "{\"Name\":\"n\",\"Value\":0}")).find("\"Value\":0}"), std::string::npos);
    // An escaped NUL is read; the escaped pair becomes one character; text comes out in NFC.
    EXPECT_NE(Canonical(WithMember("Text", "\"a\\u0000\\uD83D\\uDE00e\\u0301\""))
                  .find("\"Text\":\"a\\u0000\xF0\x9F\x98\x80\xC3\xA9\""),
              std::string::npos);
    // Keys that differ only in normalisation are the same key.
    EXPECT_EQ(Failure("{\"\xC3\xA9\":1,\"e\xCC\x81\":2}"),
              "DuplicateField at $.\xC3\xA9: Duplicate JSON object key is not allowed.");
    // Cuts off the final brace and appends a member, so the text stays valid JSON and only the
    // schema can object.
    EXPECT_EQ(Failure(Golden.substr(0, Golden.size() - 1) + ",\"Extra\":1}"),
              "UnknownField at $.Extra: Field is not declared by schema canonical_fixture_v1.");
    // Index 1 is the second b, the first element that equals the one before it.
    EXPECT_EQ(Failure(WithMember("Items", "[\"b\",\"b\"]")),
              "SortKeyCollision at $.Items[1]: Set-like array contains duplicate canonical sort keys.");
}

TEST(CanonicalStrictJsonIngress, ReaderDepthIsStricterThanTheWriters) {
    // The final argument of the manifest, 1, is the depth limit; both byte limits are far above
    // what this small document needs.
    const auto registry = std::make_shared<const CanonicalContractRegistry>(
        std::vector<CanonicalPurposeManifestPtr>{std::make_shared<const CanonicalPurposeManifest>(
            "p", 1,
            std::make_shared<const CanonicalObjectDefinition>(
                "p_v1", std::vector<CanonicalFieldDefinition>{CanonicalFieldDefinition(
                            "Numbers", CanonicalValueKind::Array, true, false, true, true, 4096, nullptr,
                            std::make_shared<const CanonicalArrayDefinition>(CanonicalValueKind::Int64,
                                                                             CanonicalArrayOrderKind::Preserve, 4))}),
            100, 100, 1)});
    const CanonicalUtf8Writer writer(registry);
    // The writer accepts an integer inside an array at this limit.
    EXPECT_NO_THROW(writer.Write(CanonicalDocument("p", 1, O({{"Numbers", A({I(1)})}}))));
    const CanonicalStrictJsonIngress ingress(registry);
    // The reader counts the integer as a level too: with the root at 0, the array is at 1 and its
    // element at 2, past the limit. A document can therefore be writable and still be refused when
    // read back under the same manifest.
    EXPECT_EQ(FailureOf([&] { ingress.ParseAndValidate("p", 1, std::string_view("{\"Numbers\":[1]}")); }),
              "MaximumDepthExceeded at $.Numbers[0]: JSON nesting exceeds manifest limit.");
}
