/*
 * Checks that a tree of canonical values is written as JSON bytes in schema order, with NFC text,
 * sorted set-like arrays and limits on bytes, depth and counts. Some tests use the shared fixture
 * purposes and change one member of FixtureRoot at a time. Where a test must choose the limits,
 * SmallContract builds a registry with one purpose of its own. Failures are compared as whole
 * strings of code, path and message, so a reworded message breaks these tests as surely as a
 * changed rule.
 */
#include "tests/core/contracts/contracts_test_support.h"

#include "platform/base/errors.h"

#include <gtest/gtest.h>

using namespace ContractsTest;
using Kind = CanonicalValueKind;

namespace {

// Builds a fresh tree that satisfies canonical_fixture_v1, so a test can replace one member and
// tie the failure to that change. Items and OrderedItems hold the same b, a: only the schema
// decides that the first is sorted and the second kept.
CanonicalValuePtr FixtureRoot() {
    // Members in reverse schema order: the output follows the schema.
    return O({{"Nested", O({{"Value", I(-7)}, {"Name", S("n")}})},
              {"OrderedItems", Strings({"b", "a"})},
              {"Items", Strings({"b", "a"})},
              {"OptionalText", N()},
              {"Text", S("e\xCC\x81 \"q\" \\ /\x1f\x7f\xE2\x80\xA8\n\t")},
              {"Id", S("fx-1")},
              {"SchemaVersion", I(1)}});
}

// Gives the failure text for a fixture with one member changed. A member the root lacks is added,
// as the Extra case shows, and a null pointer ends up as a missing field, unlike N(), which is an
// explicit null.
std::string FixtureFailure(const std::string& member, CanonicalValuePtr value) {
    return WriteFailure("canonical_fixture_v1", With(FixtureRoot(), member, std::move(value)));
}

// A one-off registry around a single root schema.
struct SmallContract {
    // Must be declared before writer: members are initialised in declaration order, and writer is
    // built from this pointer.
    std::shared_ptr<const CanonicalContractRegistry> registry;
    CanonicalUtf8Writer writer;

    // raw and canonical are the byte budgets for input and output, depth bounds the nesting, and
    // maximumFields bounds the members of the root object alone. A test that aims at one limit
    // gives the others ample room, so that only one can be hit.
    SmallContract(std::vector<CanonicalFieldDefinition> fields, int32_t raw, int32_t canonical, int32_t depth = 32,
                  int32_t maximumFields = 128)
        : registry(std::make_shared<const CanonicalContractRegistry>(
              std::vector<CanonicalPurposeManifestPtr>{std::make_shared<const CanonicalPurposeManifest>(
                  "p", 1,
                  std::make_shared<const CanonicalObjectDefinition>("p_v1", std::move(fields), std::nullopt,
                                                                    maximumFields),
                  raw, canonical, depth)})),
          writer(registry) {}

    std::string Write(const CanonicalValuePtr& root) const {
        return Text(writer.Write(CanonicalDocument("p", 1, root)));
    }
    // FailureOf answers "no failure" when nothing is thrown, so an unexpected success shows up as
    // a mismatch too.
    std::string Failure(const CanonicalValuePtr& root) const {
        return FailureOf([&] { writer.Write(CanonicalDocument("p", 1, root)); });
    }
};

CanonicalFieldDefinition TextField(std::string name, int32_t maximum = 4096) {
    return CanonicalFieldDefinition(std::move(name), Kind::String, true, false, true, true, maximum);
}

// The default leaves the object without a byte check of its own, so only the manifest budgets
// apply; a test passes a number to bound one nested object.
CanonicalObjectDefinitionPtr Schema(std::string id, std::vector<CanonicalFieldDefinition> fields,
                                    int32_t maximumCanonicalBytes = CanonicalObjectDefinition::NoCanonicalByteLimit) {
    return std::make_shared<const CanonicalObjectDefinition>(std::move(id), std::move(fields), std::nullopt, 128,
                                                             maximumCanonicalBytes);
}

} // namespace

// Pins the complete output, so member order, normalisation, sorting and escaping are checked
// together. The e followed by U+0301 comes out as the two bytes C3 A9, and the null in
// OptionalText is written rather than dropped.
TEST(CanonicalUtf8Writer, WritesTheGoldenFixtureBytes) {
    EXPECT_EQ(
        WriteText("canonical_fixture_v1", FixtureRoot()),
        "{\"SchemaVersion\":1,\"Id\":\"fx-1\",\"Text\":\"\xC3\xA9 \\\"q\\\" \\\\ /\\u001f\x7f\xE2\x80\xA8\\n\\t\","
        "\"OptionalText\":null,\"Items\":[\"a\",\"b\"],\"OrderedItems\":[\"b\",\"a\"],"
        "\"Nested\":{\"Name\":\"n\",\"Value\":-7}}");
}

TEST(CanonicalUtf8Writer, EscapesOnlyControlsQuoteAndBackslash) {
    // The NUL case passes a length of 1, because a plain literal would end at its first zero byte
    // and give an empty string. Controls without a short escape get four lowercase hex digits, so
    // 0x0B ends in 000b.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\0", 1), "\\u0000"},
        {"\x01", "\\u0001"},
        {"\b", "\\b"},
        {"\f", "\\f"},
        {"\r", "\\r"},
        {"\x0b", "\\u000b"},
        {"\x1f", "\\u001f"},
        {"/", "/"},
        {"\x7f", "\x7f"},
        {"\xE2\x80\xA8", "\xE2\x80\xA8"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        // An encoded surrogate pair (as UTF-16 would hold it) becomes one four-byte character.
        {"\xED\xA0\xBD\xED\xB8\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [input, escaped] : cases) {
        const auto text = WriteText("canonical_fixture_v1", With(FixtureRoot(), "Text", S(input)));
        EXPECT_NE(text.find("\"Text\":\"" + escaped + "\""), std::string::npos) << escaped;
    }
}

TEST(CanonicalUtf8Writer, ReportsEachSchemaFailureWithItsPath) {
    // One byte over the identifier limit of 128; the normalisation test below fills exactly 128
    // and is accepted.
    const std::string tooLong(129, 'x');
    // Each entry runs its write while the array is built. In the high surrogate case the literal
    // is split, since the letter a would otherwise be read as part of the hex escape. The two
    // spellings of the accented e collide because set items are compared after normalisation. A
    // bad string in the sorted Items is reported at the array, while one in OrderedItems is
    // reported at its index.
    const std::pair<std::string, std::string> cases[] = {
        {FixtureFailure("Id", nullptr), "MissingRequiredField at $.Id: Required field is missing."},
        {FixtureFailure("Extra", I(1)),
         "UnknownField at $.Extra: Field is not declared by schema canonical_fixture_v1."},
        {FixtureFailure("Id", S("")), "StringTooLarge at $.Id: Identifier cannot be empty."},
        {FixtureFailure("Id", S(tooLong)), "StringTooLarge at $.Id: String exceeds its UTF-8 byte limit."},
        {FixtureFailure("SchemaVersion", I(2)),
         "ValueOutOfRange at $.SchemaVersion: Integer does not match the schema's fixed value."},
        {FixtureFailure("Text", I(5)), "TypeMismatch at $.Text: Expected String but received Int64."},
        {FixtureFailure("Text", N()), "NullNotAllowed at $.Text: Null is not allowed by this schema field."},
        {FixtureFailure("Text", S("a\xED\xB0\x80")),
         "InvalidUnicodeScalar at $.Text: String contains an unpaired low surrogate."},
        {FixtureFailure("Text", S("\xED\xA0\xBD"
                                  "a")),
         "InvalidUnicodeScalar at $.Text: String contains an unpaired high surrogate."},
        {FixtureFailure("Text", S("\xC3")), "InvalidUnicodeScalar at $.Text: String is not well-formed UTF-8."},
        {FixtureFailure("Items", Strings({"a", "a"})),
         "SortKeyCollision at $.Items[1]: Set-like array contains duplicate canonical sort keys."},
        {FixtureFailure("Items", Strings({"\xC3\xA9", "e\xCC\x81"})),
         "SortKeyCollision at $.Items[1]: Set-like array contains duplicate canonical sort keys."},
        {FixtureFailure("Items", A({S("a"), I(1)})),
         "TypeMismatch at $.Items[1]: Array item does not match declared item kind."},
        {FixtureFailure("Items", A({S("a"), nullptr})),
         "TypeMismatch at $.Items[1]: Array item does not match declared item kind."},
        {FixtureFailure("Items", Strings({"a", "\xED\xB0\x80"})),
         "InvalidUnicodeScalar at $.Items: String contains an unpaired low surrogate."},
        {FixtureFailure("OrderedItems", Strings({"\xED\xB0\x80"})),
         "InvalidUnicodeScalar at $.OrderedItems[0]: String contains an unpaired low surrogate."},
        {FixtureFailure("Nested", O({{"Name", S("n")}, {"Value", I(1)}, {"Extra", N()}})),
         "UnknownField at $.Nested.Extra: Field is not declared by schema fixture_nested_v1."},
        {FixtureFailure("Nested", O({{"Name", S("n")}, {"Name", S("m")}, {"Value", I(1)}})),
         "DuplicateField at $.Nested.Name: Object contains a duplicate field."},
        {FixtureFailure("Nested", N()), "NullNotAllowed at $.Nested: Null is not allowed by this schema field."},
        {WriteFailure("canonical_fixture_v1", A({})), "TypeMismatch at $: Canonical document root must be an object."},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(CanonicalUtf8Writer, NormalisesToNfcBeforeCountingBytes) {
    // 64 decomposed "e + U+0301" are 192 bytes in, 128 bytes out: within the identifier limit.
    std::string decomposed;
    // Each round adds three bytes, so a count taken before normalisation would exceed the limit of
    // 128 by 64 and refuse the text.
    for (int i = 0; i < 64; ++i) decomposed += "e\xCC\x81";
    std::string composed;
    for (int i = 0; i < 64; ++i) composed += "\xC3\xA9";
    const auto text = WriteText("canonical_fixture_v1", With(FixtureRoot(), "Id", S(decomposed)));
    EXPECT_NE(text.find("\"Id\":\"" + composed + "\""), std::string::npos);
    EXPECT_EQ(CanonicalUtf8Writer::NormalizeAndValidate(std::string_view("e\xCC\x81"), "$"), "\xC3\xA9");
    EXPECT_EQ(FailureOf([] { CanonicalUtf8Writer::NormalizeAndValidate(std::optional<std::string>(), "$.X"); }),
              "NullNotAllowed at $.X: String value is null.");
}

TEST(CanonicalUtf8Writer, SortsStringSetsByUtf16CodeUnits) {
    // U+1F600 is a surrogate pair (0xD83D ...) and sorts before U+FF21, although its UTF-8 is larger.
    const auto text = WriteText(
        "canonical_fixture_v1",
        With(FixtureRoot(), "Items", Strings({"\xEF\xBC\xA1", "\xF0\x9F\x98\x80", "z", "\xC3\xA9", "", "za"})));
    // First code units in order: none for the empty string, 0x7A for z and za, 0xE9, 0xD83D,
    // 0xFF21. Where one text is the start of another, the shorter comes first. Sorting by UTF-8
    // bytes would swap the last two, since EF is below F0.
    EXPECT_NE(text.find("\"Items\":[\"\",\"z\",\"za\",\"\xC3\xA9\",\"\xF0\x9F\x98\x80\",\"\xEF\xBC\xA1\"]"),
              std::string::npos)
        << text;
}

TEST(CanonicalUtf8Writer, DepthFixtureAdmitsFourLevels) {
    // Four wraps around an empty object give five levels below the root, one too many. The
    // accepted chain has three wraps, so its innermost object sits at depth 4.
    CanonicalValuePtr chain = O({});
    for (int i = 0; i < 4; ++i) chain = O({{"Next", chain}});
    const auto root = [](CanonicalValuePtr next) { return O({{"SchemaVersion", I(1)}, {"Next", std::move(next)}}); };
    // root(0) -> level1(1) -> level2(2) -> level3(3) -> level4(4) -> level5 refused at depth 5.
    CanonicalValuePtr accepted = O({});
    for (int i = 0; i < 3; ++i) accepted = O({{"Next", accepted}});
    EXPECT_EQ(WriteText("canonical_depth_fixture_v1", root(accepted)),
              "{\"SchemaVersion\":1,\"Next\":{\"Next\":{\"Next\":{\"Next\":{}}}}}");
    EXPECT_EQ(WriteFailure("canonical_depth_fixture_v1", root(chain)),
              "MaximumDepthExceeded at $.Next.Next.Next.Next.Next: Canonical object nesting is too deep.");
}

TEST(CanonicalUtf8Writer, OutputAndRawBudgetsAreInclusive) {
    // n quotes: canonical {"Text":"..."} is 11 + 2n bytes, raw 2 + (4 + 3) + (n + 2) = 11 + n.
    const int n = 20;
    // With n at 20 the output is 51 bytes, because each quote gains a backslash, and the raw count
    // is 31, because raw text is counted before escaping.
    const auto root = O({{"Text", S(std::string(n, '"'))}});
    EXPECT_EQ(SmallContract({TextField("Text")}, 1000, 11 + 2 * n).Write(root).size(), size_t(11 + 2 * n));
    EXPECT_EQ(SmallContract({TextField("Text")}, 1000, 10 + 2 * n).Failure(root),
              "CanonicalOutputTooLarge at $: Canonical UTF-8 output exceeds manifest limit.");
    // The same pair of checks for the input: 31 passes and 30 fails. The raw failure names the
    // member, while the output failure names the root.
    EXPECT_NO_THROW(SmallContract({TextField("Text")}, 11 + n, 1000).Write(root));
    EXPECT_EQ(SmallContract({TextField("Text")}, 10 + n, 1000).Failure(root),
              "PayloadTooLarge at $.Text: Raw UTF-8 payload exceeds manifest limit.");
}

TEST(CanonicalUtf8Writer, OutputBudgetHoldsAtEveryByteOfPlainAndEscapedItems) {
    // Plain texts and their commas are copied whole; every byte of them must still count.
    const auto set =
        std::make_shared<const CanonicalArrayDefinition>(Kind::String, CanonicalArrayOrderKind::OrdinalString, 16);
    const auto list =
        std::make_shared<const CanonicalArrayDefinition>(Kind::String, CanonicalArrayOrderKind::Preserve, 16);
    const auto field = [](const char* name, CanonicalArrayDefinitionPtr array) {
        return CanonicalFieldDefinition(name, Kind::Array, true, false, true, true, 4096, nullptr, std::move(array));
    };
    // Plain and escaped texts are mixed, so a limit can fall inside a plain run, inside an escape,
    // on a comma or on a closing bracket.
    const auto items = A({S("bb"), S("a\""), S("c"), S("d\n")});
    const struct {
        CanonicalFieldDefinition definition;
        CanonicalValuePtr root;
        std::string expected;
    } cases[] = {
        {field("Set", set), O({{"Set", items}}), "{\"Set\":[\"a\\\"\",\"bb\",\"c\",\"d\\n\"]}"},
        {field("List", list), O({{"List", items}}), "{\"List\":[\"bb\",\"a\\\"\",\"c\",\"d\\n\"]}"},
        {TextField("Text"), O({{"Text", S("plain")}}), "{\"Text\":\"plain\"}"},
    };
    for (const auto& c : cases) {
        const auto size = static_cast<int32_t>(c.expected.size());
        EXPECT_EQ(SmallContract({c.definition}, 1000, size).Write(c.root), c.expected);
        // Tries each smaller limit from 2 up. The Text case writes 16 bytes, so 2 to 15 must fail
        // while 16, checked above, passes; a byte left out of the count would let 15 through.
        for (int32_t limit = 2; limit < size; ++limit) {
            EXPECT_EQ(SmallContract({c.definition}, 1000, limit).Failure(c.root),
                      "CanonicalOutputTooLarge at $: Canonical UTF-8 output exceeds manifest limit.")
                << c.expected << " " << limit;
        }
    }
}

TEST(CanonicalUtf8Writer, ObjectLimitsAndExcludedFields) {
    // With A at 123 the nested object is exactly 9 bytes and fits; with 1234 it is 10 and does
    // not. The outer budgets are 1000, so the failure comes from the nested limit and carries its
    // path.
    const auto inner = Schema("inner_v1", {CanonicalFieldDefinition("A", Kind::Int64)}, 9);
    const SmallContract limited({CanonicalFieldDefinition("Inner", Kind::Object, true, false, true, true, 4096, inner)},
                                1000, 1000);
    EXPECT_EQ(limited.Write(O({{"Inner", O({{"A", I(123)}})}})), "{\"Inner\":{\"A\":123}}");
    EXPECT_EQ(limited.Failure(O({{"Inner", O({{"A", I(1234)}})}})),
              "CanonicalOutputTooLarge at $.Inner: Object exceeds its schema canonical byte limit.");

    // An excluded member is checked and counted but not written; the next member gets no comma.
    const SmallContract excluded({CanonicalFieldDefinition("Hidden", Kind::String, true, false, false),
                                  TextField("Shown"), CanonicalFieldDefinition("Maybe", Kind::Int64, false, true)},
                                 1000, 1000, 32, 3);
    // Maybe is optional and may be null: when absent it is left out, when given as null it is
    // written as null.
    EXPECT_EQ(excluded.Write(O({{"Shown", S("s")}, {"Hidden", S("h")}})), "{\"Shown\":\"s\"}");
    EXPECT_EQ(excluded.Write(O({{"Maybe", N()}, {"Shown", S("s")}, {"Hidden", S("h")}})),
              "{\"Shown\":\"s\",\"Maybe\":null}");
    EXPECT_EQ(excluded.Failure(O({{"Shown", S("s")}, {"Hidden", I(1)}})),
              "TypeMismatch at $.Hidden: Expected String but received Int64.");
    // Four members exceed the limit of 3, with Hidden counted although it is not written. Other is
    // undeclared as well, yet the count is what gets reported, so the size check comes before the
    // unknown field check.
    EXPECT_EQ(excluded.Failure(O({{"Shown", S("s")}, {"Hidden", S("h")}, {"Maybe", N()}, {"Other", N()}})),
              "ObjectTooLarge at $: Object exceeds maximum field count.");
    EXPECT_EQ(SmallContract({}, 100, 100).Write(O({})), "{}");
}

TEST(CanonicalUtf8Writer, DepthOneAdmitsRootScalarsAndEmptyObjects) {
    const auto empty = Schema("empty_v1", {CanonicalFieldDefinition("X", Kind::Int64, false)});
    const auto names =
        std::make_shared<const CanonicalArrayDefinition>(Kind::String, CanonicalArrayOrderKind::Preserve, 4);
    const auto objects =
        std::make_shared<const CanonicalArrayDefinition>(Kind::Object, CanonicalArrayOrderKind::Preserve, 4, empty);
    const SmallContract shallow(
        {CanonicalFieldDefinition("Child", Kind::Object, false, false, true, true, 4096, empty),
         CanonicalFieldDefinition("Names", Kind::Array, false, false, true, true, 4096, nullptr, names),
         CanonicalFieldDefinition("Objects", Kind::Array, false, false, true, true, 4096, nullptr, objects),
         CanonicalFieldDefinition("N", Kind::Int64, false)},
        1000, 1000, 1);
    EXPECT_EQ(shallow.Write(O({{"N", I(1)}, {"Child", O({})}, {"Names", Strings({"a"})}})),
              "{\"Child\":{},\"Names\":[\"a\"],\"N\":1}");
    EXPECT_EQ(shallow.Failure(O({{"Child", O({{"X", I(1)}})}})),
              "MaximumDepthExceeded at $.Child.X: Canonical object nesting is too deep.");
    // As an array item even an empty object is refused, because the array adds a level: the item
    // lies one deeper than Child does.
    EXPECT_EQ(shallow.Failure(O({{"Objects", A({O({})})}})),
              "MaximumDepthExceeded at $.Objects[0]: Canonical object nesting is too deep.");
}

TEST(CanonicalUtf8Writer, ArrayBoundsAndOrders) {
    // Holds one to three integers in ascending numeric order; the last argument is the minimum.
    const auto numbers =
        std::make_shared<const CanonicalArrayDefinition>(Kind::Int64, CanonicalArrayOrderKind::Int64, 3, nullptr, 1);
    const auto keyedItem = Schema("keyed_v1", {CanonicalFieldDefinition("K", Kind::Int64), TextField("Name")});
    const auto keyed = std::make_shared<const CanonicalArrayDefinition>(
        Kind::Object, CanonicalArrayOrderKind::ObjectKeys, 3, keyedItem, 0, 4096, true,
        std::vector{CanonicalSortKeyDefinition("K", CanonicalSortKeyKind::Int64)});
    const SmallContract contract(
        {CanonicalFieldDefinition("Numbers", Kind::Array, false, false, true, true, 4096, nullptr, numbers),
         CanonicalFieldDefinition("Keyed", Kind::Array, false, false, true, true, 4096, nullptr, keyed)},
        1000, 1000);
    // INT64_MIN guards the comparison: 0 minus INT64_MIN overflows, so comparing by subtraction
    // could put it in the wrong place.
    EXPECT_EQ(contract.Write(O({{"Numbers", A({I(0), I(INT64_MIN), I(-1)})}})),
              "{\"Numbers\":[-9223372036854775808,-1,0]}");
    EXPECT_EQ(contract.Failure(O({{"Numbers", A({I(1), I(2), I(3), I(4)})}})),
              "ArrayTooLarge at $.Numbers: Array exceeds maximum element count.");
    EXPECT_EQ(contract.Failure(O({{"Numbers", A({})}})),
              "ArrayTooSmall at $.Numbers: Array has fewer elements than required by schema.");
    // The equal values are not neighbours in the input, so comparing adjacent items before sorting
    // would miss them.
    EXPECT_EQ(contract.Failure(O({{"Numbers", A({I(2), I(1), I(2)})}})),
              "SortKeyCollision at $.Numbers[2]: Set-like array contains duplicate canonical sort keys.");
    EXPECT_EQ(
        contract.Write(O({{"Keyed", A({O({{"Name", S("b")}, {"K", I(2)}}), O({{"K", I(1)}, {"Name", S("a")}})})}})),
        "{\"Keyed\":[{\"K\":1,\"Name\":\"a\"},{\"K\":2,\"Name\":\"b\"}]}");
    // Sorting reads the keys before the items are written, so a missing or mistyped key is
    // reported at the array, without an index.
    EXPECT_EQ(contract.Failure(O({{"Keyed", A({O({{"K", I(1)}, {"Name", S("a")}}), O({{"Name", S("b")}})})}})),
              "InvalidSortKey at $.Keyed: Array object is missing sort key K.");
    EXPECT_EQ(
        contract.Failure(O({{"Keyed", A({O({{"K", I(1)}, {"Name", S("a")}}), O({{"K", S("2")}, {"Name", S("b")}})})}})),
        "InvalidSortKey at $.Keyed: Sort key must be Int64: K");
    // A lone item is never compared: its missing key is found by its own schema.
    EXPECT_EQ(contract.Failure(O({{"Keyed", A({O({{"Name", S("a")}})})}})),
              "MissingRequiredField at $.Keyed[0].K: Required field is missing.");
}

TEST(CanonicalUtf8Writer, TryWriteReturnsContractFailuresOnly) {
    const auto result = FixtureWriter().TryWrite(CanonicalDocument("nope", 1, O({})));
    EXPECT_FALSE(result.Success());
    EXPECT_EQ(result.ErrorCode(), CanonicalErrorCode::UnknownPurpose);
    EXPECT_EQ(result.ErrorPath(), "$");
    EXPECT_FALSE(result.Bytes().has_value());
    const auto ok = FixtureWriter().TryWrite(CanonicalDocument("canonical_fixture_v1", 1, FixtureRoot()));
    ASSERT_TRUE(ok.Success());
    EXPECT_EQ(*ok.Bytes(), FixtureWriter().Write(CanonicalDocument("canonical_fixture_v1", 1, FixtureRoot())));
    // A null registry is a mistake of the caller and throws a platform error at construction,
    // before TryWrite could turn it into a result.
    EXPECT_THROW(CanonicalUtf8Writer(nullptr), Pelloran::Platform::ArgumentNullError);
}
