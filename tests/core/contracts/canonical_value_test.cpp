/*
 * Pins the behaviour of the value tree, the document, the contract exception and the write result
 * on their own, without a writer. Values come from factories, and a Null value answers the
 * accessors of other kinds with neutral defaults instead of failing. A null pointer is turned into
 * a Null value inside an array or object but refused as a document root.
 */
#include "tests/core/contracts/contracts_test_support.h"

#include "platform/base/errors.h"

#include <gtest/gtest.h>

using namespace ContractsTest;

TEST(CanonicalValue, FactoriesGiveTheirKindAndDefaultsElsewhere) {
    const auto null = CanonicalValue::Null();
    EXPECT_EQ(null->Kind(), CanonicalValueKind::Null);
    EXPECT_FALSE(null->BooleanValue());
    EXPECT_EQ(null->Int64Value(), 0);
    EXPECT_FALSE(null->StringValue().has_value());
    EXPECT_TRUE(null->ArrayItems().empty());
    EXPECT_TRUE(null->ObjectFields().empty());
    // Compares addresses, not contents: a value without items hands out the shared empty list.
    EXPECT_EQ(&null->ArrayItems(), &CanonicalValue::EmptyValues());

    EXPECT_EQ(CanonicalValue::Boolean(true)->BooleanValue(), true);
    EXPECT_EQ(CanonicalValue::Integer(INT64_MIN)->Int64Value(), INT64_MIN);
    // A null C string gives a Null value, while the empty string below stays a String; the cast
    // makes the pointer type explicit.
    EXPECT_EQ(CanonicalValue::String(static_cast<const char*>(nullptr))->Kind(), CanonicalValueKind::Null);
    EXPECT_EQ(CanonicalValue::String(std::optional<std::string>())->Kind(), CanonicalValueKind::Null);
    const auto empty = CanonicalValue::String("");
    EXPECT_EQ(empty->Kind(), CanonicalValueKind::String);
    EXPECT_EQ(empty->StringValue(), std::optional<std::string>(""));
}

TEST(CanonicalValue, ListsAreCopiedAndNullItemsBecomeNullValues) {
    std::vector<CanonicalValuePtr> items = {I(1), nullptr};
    const auto array = CanonicalValue::Array(items);
    // Changing the source afterwards must not reach the array, which still has two items with 1
    // first.
    items.push_back(I(3));
    items[0] = I(9);
    ASSERT_EQ(array->ArrayItems().size(), 2u);
    EXPECT_EQ(array->ArrayItems()[0]->Int64Value(), 1);
    EXPECT_EQ(array->ArrayItems()[1]->Kind(), CanonicalValueKind::Null);

    std::vector<CanonicalFieldValue> fields = {CanonicalValue::Field("a", nullptr)};
    const auto object = CanonicalValue::Object(fields);
    fields.push_back(CanonicalValue::Field("b", I(2)));
    ASSERT_EQ(object->ObjectFields().size(), 1u);
    EXPECT_EQ(object->ObjectFields()[0].Value()->Kind(), CanonicalValueKind::Null);
    EXPECT_TRUE(CanonicalValue::Object({})->ObjectFields().empty());
}

TEST(CanonicalValue, TryGetFieldAnswersTheFirstMatchOnObjectsOnly) {
    // The duplicate x is allowed in the tree, and lookup gives the first, 1; the writer is what
    // refuses duplicates.
    const auto object = O({{"x", I(1)}, {"x", I(2)}, {"X", I(3)}});
    CanonicalValuePtr found;
    ASSERT_TRUE(object->TryGetField("x", found));
    EXPECT_EQ(found->Int64Value(), 1);
    EXPECT_FALSE(object->TryGetField("missing", found));
    EXPECT_EQ(found, nullptr);
    for (const auto& other : {A({I(1)}), S("x"), N()}) {
        // Starts from a non-null value, so the check proves that a failed lookup clears the output
        // argument.
        found = I(5);
        EXPECT_FALSE(other->TryGetField("x", found));
        EXPECT_EQ(found, nullptr);
    }
}

TEST(CanonicalValue, DocumentRequiresARoot) {
    EXPECT_THROW(CanonicalDocument("battle_event", 1, nullptr), Pelloran::Platform::ArgumentNullError);
    // The document accepts an empty purpose and version 0, so a constructed document is not yet
    // one that can be written.
    const CanonicalDocument document("", 0, O({}));
    EXPECT_EQ(document.PurposeId(), "");
    EXPECT_EQ(document.SchemaVersion(), 0);
}

TEST(CanonicalContractException, TextFormNamesCodePathAndMessage) {
    const CanonicalContractException missing(CanonicalErrorCode::MissingRequiredField, "$.MatchId",
                                             "Required field is missing.");
    EXPECT_EQ(missing.ToString(), "MissingRequiredField at $.MatchId: Required field is missing.");
    // An empty path becomes $, the root, so the text form has a place to name.
    const CanonicalContractException rootless(CanonicalErrorCode::HashMismatch, "", "m");
    EXPECT_EQ(rootless.Path(), "$");
    EXPECT_EQ(rootless.ToString(), "HashMismatch at $: m");
    // A code outside the enum is printed as its number instead of a name.
    const CanonicalContractException unknown(static_cast<CanonicalErrorCode>(99), "$.X", "m");
    EXPECT_EQ(unknown.ToString(), "99 at $.X: m");
    EXPECT_EQ(CanonicalErrorCodeName(CanonicalErrorCode::ConditionalFieldViolation), "ConditionalFieldViolation");
}

TEST(CanonicalWriteResult, CarriesBytesOrTheFailure) {
    // Zero bytes are still a success: the presence of the optional, not its length, tells the
    // outcomes apart.
    const auto ok = CanonicalWriteResult::Succeeded({});
    EXPECT_TRUE(ok.Success());
    ASSERT_TRUE(ok.Bytes().has_value());
    EXPECT_TRUE(ok.Bytes()->empty());
    EXPECT_EQ(ok.ErrorPath(), "");
    EXPECT_EQ(ok.ErrorMessage(), "");

    const auto failed = CanonicalWriteResult::Failed(
        CanonicalContractException(CanonicalErrorCode::StringTooLarge, "$.Id", "Identifier cannot be empty."));
    EXPECT_FALSE(failed.Success());
    EXPECT_FALSE(failed.Bytes().has_value());
    EXPECT_EQ(failed.ErrorCode(), CanonicalErrorCode::StringTooLarge);
    EXPECT_EQ(failed.ErrorPath(), "$.Id");
    EXPECT_EQ(failed.ErrorMessage(), "Identifier cannot be empty.");
}
