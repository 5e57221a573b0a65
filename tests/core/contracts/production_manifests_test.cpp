/*
 * Checks the default registry's manifests by writing sample documents and comparing the canonical
 * text, its hash or the failure text. Write, Failure and Hash all wrap a root value in a version 1
 * document for a named purpose, so each test differs only in purpose and value. Sample builders
 * supply valid documents, and the tests then change one member or array to reach one rule.
 * Together they cover member order, tagged unions, conditional fields, sorted sets, size limits
 * and members that are checked but left out of the output.
 */
#include "tests/core/contracts/sample_documents.h"

#include "core/contracts/canonical_hasher.h"

#include <gtest/gtest.h>

using namespace ContractsTest;

namespace {

// Uses the default registry, unlike FixtureWriter, which is built on the golden fixture one. The
// static writer is created on the first call and reused.
const CanonicalUtf8Writer& Writer() {
    static const CanonicalUtf8Writer writer(CanonicalContractRegistry::CreateDefault());
    return writer;
}

// A contract failure escapes as an exception here, which EXPECT_NO_THROW relies on. Use Failure
// when the text of a refusal is wanted.
std::string Write(const std::string& purpose, const CanonicalValuePtr& root) {
    return Text(Writer().Write(CanonicalDocument(purpose, 1, root)));
}

std::string Failure(const std::string& purpose, const CanonicalValuePtr& root) {
    return FailureOf([&] { Writer().Write(CanonicalDocument(purpose, 1, root)); });
}

// Reverses the top level only. Nested objects keep their order, so a payload has to be reversed
// separately.
CanonicalValuePtr Reversed(const CanonicalValuePtr& object) {
    std::vector<CanonicalFieldValue> fields(object->ObjectFields().rbegin(), object->ObjectFields().rend());
    return CanonicalValue::Object(std::move(fields));
}

CanonicalValuePtr WithPayload(const CanonicalValuePtr& event, CanonicalValuePtr payload) {
    return With(event, "Payload", std::move(payload));
}

std::string Hash(const std::string& purpose, const CanonicalValuePtr& root) {
    // The hasher and its writer are given the same registry, so both work from the same manifests.
    // It must be declared before the hasher, whose initialiser uses it.
    static const auto registry = CanonicalContractRegistry::CreateDefault();
    static const CanonicalHasher hasher(std::make_shared<CanonicalUtf8Writer>(registry), registry);
    return hasher.Hash(CanonicalDocument(purpose, 1, root));
}

// Ids(3) gives t1000, t1001 and t1002. All ids are distinct, so an oversized list trips the size
// limit and not the duplicate check.
CanonicalValuePtr Ids(int count, const std::string& prefix = "t") {
    std::vector<CanonicalValuePtr> ids;
    for (int i = 0; i < count; ++i) ids.push_back(S(prefix + std::to_string(1000 + i)));
    return A(std::move(ids));
}

} // namespace

TEST(BattleEventManifest, WritesTheGoalEventInSchemaOrderWhateverTheInputOrder) {
    const std::string expected =
        "{\"SchemaVersion\":1,\"EventId\":\"evt\",\"EventTypeId\":\"enemy.reached_goal\","
        "\"PayloadTypeId\":\"enemy_reached_goal_payload\",\"PayloadSchemaVersion\":1,\"MatchId\":\"match-1\","
        "\"AuthorityEpoch\":1,\"ServerTick\":120,\"Sequence\":7,\"CorrelationId\":\"tick\",\"CausationId\":\"tick\","
        "\"OriginEventId\":\"tick\",\"PlayerId\":\"player-1\",\"SourceRuntimeId\":\"4294967297\","
        "\"SourceDefinitionId\":\"slime\",\"TargetRuntimeId\":null,\"TargetDefinitionId\":null,\"SourceSlot\":1,"
        "\"TargetSlot\":0,\"Payload\":{\"EnemyReachedGoalPayload\":{\"EnemyRuntimeId\":\"4294967297\","
        "\"PathId\":\"lane-path-a\",\"PathVersion\":1,\"GoalGateId\":\"goal\",\"PreviousProgressFixed\":9950,"
        "\"CurrentProgressFixed\":10000,\"CrossingXFixed\":-2500,\"CrossingYFixed\":183000,\"CoreDamageFixed\":10000}}"
        "}";
    EXPECT_EQ(Write("battle_event", GoalEvent()), expected);
    // Both levels are put in reverse, the event and the payload inside its union arm, so the match
    // below shows that the schema decides the order at each level.
    const auto scrambled =
        WithPayload(Reversed(GoalEvent()), O({{"EnemyReachedGoalPayload", Reversed(GoalPayload())}}));
    EXPECT_EQ(Write("battle_event", scrambled), expected);
    // Checked against an independent SHA-256 of "ORLUNE|battle_event|1|" and the bytes above.
    EXPECT_EQ(Hash("battle_event", scrambled), "0c794250003dbd7018f7a40cab8f0e0a280598568664399fb135e6b7884665fb");
    // PlayerId may hold a canonical null. That differs from leaving a member out, which the next
    // test shows being refused for TargetSlot.
    EXPECT_NO_THROW(Write("battle_event", With(GoalEvent(), "PlayerId", N())));
}

// The payload arm is chosen by the event type and the payload type together, and the event type
// also decides which lifecycle reason must be set. "unit.summoned" needs the first reason and a
// null second one, and "unit.removed" needs the opposite.
TEST(BattleEventManifest, EnforcesUnionArmsAndConditionalReasons) {
    // Each string is computed while the array is built. In the enemy.killed case both ids look
    // plausible alone, but the pair is not registered, so the error sits at $ and names the
    // payload type. In the last case b, a, b sorts to a, b, b, and index 2 is the repeated b.
    const std::pair<std::string, std::string> cases[] = {
        {Failure("battle_event", LifecycleEvent("unit.summoned", S("summon"), S("merge"))),
         "ConditionalFieldViolation at $.Payload.UnitLifecyclePayload.RemoveReasonId: Field must be null for the "
         "selected discriminator."},
        {Failure("battle_event", LifecycleEvent("unit.removed", S("summon"), S("merge"))),
         "ConditionalFieldViolation at $.Payload.UnitLifecyclePayload.ObtainReasonId: Field must be null for the "
         "selected discriminator."},
        {Failure("battle_event", LifecycleEvent("unit.obtained", N(), N())),
         "ConditionalFieldViolation at $.Payload.UnitLifecyclePayload.ObtainReasonId: Field must be non-null for the "
         "selected discriminator."},
        {Failure("battle_event", With(GoalEvent(), "EventTypeId", S("enemy.killed"))),
         "InvalidTaggedUnion at $: Unknown tagged union discriminator: enemy_reached_goal_payload"},
        {Failure("battle_event", WithPayload(GoalEvent(), O({{"BattleStartedPayload", O({})},
                                                             {"EnemyReachedGoalPayload", GoalPayload()}}))),
         "InvalidTaggedUnion at $.Payload: Unselected tagged union payload is present."},
        {Failure("battle_event", WithPayload(GoalEvent(), O({}))),
         "InvalidTaggedUnion at $.Payload: Selected tagged union payload is missing."},
        {Failure("battle_event", WithPayload(GoalEvent(), N())),
         "InvalidTaggedUnion at $.Payload: Tagged union container is missing or invalid."},
        {Failure("battle_event", Without(GoalEvent(), "EventTypeId")),
         "InvalidTaggedUnion at $: Tagged union secondary discriminator is missing or invalid."},
        {Failure("battle_event", With(GoalEvent(), "PayloadSchemaVersion", I(2))),
         "ValueOutOfRange at $.PayloadSchemaVersion: Integer does not match the schema's fixed value."},
        {Failure("battle_event", With(GoalEvent(), "SchemaVersion", I(0))),
         "ValueOutOfRange at $.SchemaVersion: Integer does not match the schema's fixed value."},
        {Failure("battle_event", Without(GoalEvent(), "TargetSlot")),
         "MissingRequiredField at $.TargetSlot: Required field is missing."},
        {Failure("battle_event", SkillCastEvent(Ids(65))),
         "ArrayTooLarge at $.Payload.SkillCastPayload.TargetRuntimeIds: Array exceeds maximum element count."},
        {Failure("battle_event", SkillCastEvent(Strings({"b", "a", "b"}))),
         "SortKeyCollision at $.Payload.SkillCastPayload.TargetRuntimeIds[2]: Set-like array contains duplicate "
         "canonical sort keys."},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // These are the valid counterparts of the first two cases, with the forbidden reason set to
    // null.
    EXPECT_NO_THROW(Write("battle_event", LifecycleEvent("unit.summoned", S("summon"), N())));
    EXPECT_NO_THROW(Write("battle_event", LifecycleEvent("unit.removed", N(), S("merge"))));
    // A set-like array is written in sorted order, so b, a comes out as a, b.
    EXPECT_NE(Write("battle_event", SkillCastEvent(Strings({"b", "a"}))).find("\"TargetRuntimeIds\":[\"a\",\"b\"]"),
              std::string::npos);
}

TEST(BattleEventManifest, CanonicalCeilingIsReachedThroughEscapes) {
    // 64 ids of 128 bytes that each escape to 254 bytes: the raw payload stays within 12288 bytes
    // while the canonical form passes 16384.
    std::vector<CanonicalValuePtr> ids;
    // Each id is 126 quotes and two digits. Escaping doubles the quotes: 126 x 2 + 2 = 254 bytes.
    // The 64 ids take 16256 bytes, and their enclosing quotes and commas add 128 + 63, so the list
    // alone reaches 16447. The changing digits keep the ids distinct, and 64 entries stay within
    // the array limit that 65 breaks.
    for (int i = 0; i < 64; ++i) ids.push_back(S(std::string(126, '"') + std::to_string(10 + i)));
    EXPECT_EQ(Failure("battle_event", SkillCastEvent(A(ids))),
              "CanonicalOutputTooLarge at $: Canonical UTF-8 output exceeds manifest limit.");
}

// The loadout must hold exactly five units: four are too few and six too many. The duplicate case
// keeps the count at five, so only the repeated slot can be the cause.
TEST(LoadoutManifest, HoldsExactlyFiveUnitsOrderedBySlot) {
    const auto written = Write("battle_loadout_snapshot", FiveUnitLoadout());
    size_t last = 0;
    for (int slot = 1; slot <= 5; ++slot) {
        const size_t at = written.find("{\"TeamSlot\":" + std::to_string(slot) + ",");
        // Stops the test when a slot is missing, because npos is the largest size_t and would
        // satisfy the comparison that follows.
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, last);
        last = at;
    }
    EXPECT_NE(written.find("\"UnlockedConstellationNodeIds\":[\"n1\",\"n2\"]"), std::string::npos);
    EXPECT_EQ(
        Failure("battle_loadout_snapshot", Loadout({LoadoutUnit(1), LoadoutUnit(2), LoadoutUnit(3), LoadoutUnit(4)})),
        "ArrayTooSmall at $.Units: Array has fewer elements than required by schema.");
    EXPECT_EQ(Failure("battle_loadout_snapshot", Loadout({LoadoutUnit(1), LoadoutUnit(2), LoadoutUnit(3),
                                                          LoadoutUnit(4), LoadoutUnit(5), LoadoutUnit(6)})),
              "ArrayTooLarge at $.Units: Array exceeds maximum element count.");
    EXPECT_EQ(Failure("battle_loadout_snapshot",
                      Loadout({LoadoutUnit(1), LoadoutUnit(2), LoadoutUnit(2), LoadoutUnit(4), LoadoutUnit(5)})),
              "SortKeyCollision at $.Units[2]: Set-like array contains duplicate canonical sort keys.");
    // 5 x 128 node ids of 128 bytes pass every array limit but not the 49152-byte raw budget.
    std::vector<CanonicalValuePtr> units;
    for (int slot = 1; slot <= 5; ++slot) {
        std::vector<CanonicalValuePtr> nodes;
        // 124 letters and four digits make 128 bytes. Five units with 128 such ids hold 5 x 128 x
        // 128 = 81920 bytes of ids, well over the raw budget.
        for (int i = 0; i < 128; ++i) nodes.push_back(S(std::string(124, 'n') + std::to_string(1000 + i)));
        units.push_back(LoadoutUnit(slot, A(nodes)));
    }
    // The first 20 characters cover the failure code and the start of the path, so the rest of the
    // message is not pinned.
    EXPECT_EQ(Failure("battle_loadout_snapshot", Loadout(units)).substr(0, 20), "PayloadTooLarge at $");
}

// A member can be validated and still be left out of the canonical form. Changing it from an id to
// null alters neither text nor hash, yet an empty id is refused.
TEST(ConstellationEffectManifest, VisualEffectIdIsValidatedButNotHashed) {
    const auto a = ConstellationEffect(S("vfx-a"));
    const auto b = ConstellationEffect(N());
    EXPECT_EQ(Write("constellation_effect_definition", a), Write("constellation_effect_definition", b));
    EXPECT_EQ(Hash("constellation_effect_definition", a), Hash("constellation_effect_definition", b));
    EXPECT_EQ(Write("constellation_effect_definition", a).find("Vfx"), std::string::npos);
    EXPECT_EQ(Failure("constellation_effect_definition", ConstellationEffect(S(""))),
              "StringTooLarge at $.VfxDefinitionId: Identifier cannot be empty.");
    // The data type stays stat_modifier_data while the effect type changes. The two no longer form
    // a known pair, and the message names the data type, not the changed member.
    EXPECT_EQ(
        Failure("constellation_effect_definition", With(ConstellationEffect(N()), "EffectTypeId", S("team_aura"))),
        "InvalidTaggedUnion at $: Unknown tagged union discriminator: stat_modifier_data");
}

TEST(TransactionManifests, ExcludedMembersLeaveTheHashAlone) {
    const auto command = TransactionCommand();
    // Changes four members at once. If any of them entered the canonical form, the comparisons
    // below would fail.
    const auto other = With(
        With(With(With(command, "RequestId", S("req-2")), "TransactionId", S("tx-2")), "ClientPayloadHash", S("abc")),
        "ClientIssuedAtUtcUnixMs", I(1));
    EXPECT_EQ(Write("transaction_command", command), Write("transaction_command", other));
    EXPECT_EQ(Hash("transaction_command", command), Hash("transaction_command", other));
    // Grants are written in key order, so the currency entry comes before the unit entry.
    EXPECT_NE(Write("transaction_command", command)
                  .find("\"Grants\":[{\"AssetTypeId\":\"currency\",\"AssetId\":\"gold\",\"Amount\":500},"
                        "{\"AssetTypeId\":\"unit\",\"AssetId\":\"knight\",\"Amount\":1}]"),
              std::string::npos);
    // A union is written as its discriminator followed by the selected arm alone. An arm with no
    // members still appears, as an empty object.
    EXPECT_NE(Write("transaction_command", With(command, "ResolvedPrice", FreePrice()))
                  .find("\"ResolvedPrice\":{\"PriceKindId\":\"free\",\"FreeData\":{}}"),
              std::string::npos);

    std::vector<CanonicalValuePtr> debits;
    // The ids c0 to c64 make 65 distinct debits, so the array limit is reached without a key
    // collision.
    for (int i = 0; i < 65; ++i) debits.push_back(RewardEntry("currency", "c" + std::to_string(i), 1));
    // The two gold debits have amounts 1 and 2 and still collide, so Amount is not part of the
    // sort key. The receipt signature of 513 bytes is refused for its length, which shows that the
    // member is checked even though the end of this test expects it to leave the output alone.
    const std::pair<std::string, std::string> cases[] = {
        {Failure("transaction_command", With(command, "ResolvedPrice", With(CurrencyPrice(1), "FreeData", O({})))),
         "InvalidTaggedUnion at $.ResolvedPrice: Unselected tagged union payload is present."},
        {Failure("transaction_command", With(command, "ResolvedPrice", O({{"PriceKindId", S("barter")}}))),
         "InvalidTaggedUnion at $.ResolvedPrice: Unknown tagged union discriminator: barter"},
        {Failure("transaction_command", TransactionCommand(A(debits))),
         "ArrayTooLarge at $.Debits: Array exceeds maximum element count."},
        {Failure("transaction_command",
                 TransactionCommand(A({RewardEntry("currency", "gold", 1), RewardEntry("currency", "gold", 2)}))),
         "SortKeyCollision at $.Debits[1]: Set-like array contains duplicate canonical sort keys."},
        {Failure("transaction_command", With(command, "HashContractVersion", I(2))),
         "ValueOutOfRange at $.HashContractVersion: Integer does not match the schema's fixed value."},
        {Failure("transaction_result", TransactionResult(S(""), N())),
         "StringTooLarge at $.StatusId: Identifier cannot be empty."},
        {Failure("gacha_result_receipt", With(GachaReceipt({GachaItem(0)}), "ReceiptSchemaVersion", I(2))),
         "ValueOutOfRange at $.ReceiptSchemaVersion: Integer does not match the schema's fixed value."},
        {Failure("gacha_result_receipt", GachaReceipt({GachaItem(0)}, S(std::string(513, 's')))),
         "StringTooLarge at $.Signature: String exceeds its UTF-8 byte limit."},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

    // An empty string is accepted for the second argument, while the empty StatusId above is
    // refused.
    EXPECT_NE(Write("transaction_result", TransactionResult(S("committed"), S("")))
                  .find("\"AuthoritativeResults\":[{\"ResultIndex\":0,"),
              std::string::npos);
    std::vector<CanonicalValuePtr> pulls;
    for (int i = 0; i < 101; ++i) pulls.push_back(GachaItem(i));
    EXPECT_EQ(Failure("gacha_result_receipt", GachaReceipt(pulls)),
              "ArrayTooLarge at $.ResultItems: Array exceeds maximum element count.");
    // Dropping one pull leaves 100, which must be accepted. With the refusal of 101 this fixes the
    // limit at exactly 100.
    pulls.pop_back();
    // Supplying a signature must not change the canonical text, so a receipt can be signed after
    // that text has been produced.
    EXPECT_EQ(Write("gacha_result_receipt", GachaReceipt(pulls)),
              Write("gacha_result_receipt", GachaReceipt(pulls, S("signed-later"))));
}

TEST(CatalogManifests, KeyedSetsOrderByTheirKeys) {
    // Units sort by id and then by version: knight 2, archer 1, knight 1 becomes archer 1, knight
    // 1, knight 2. Two versions of one unit can therefore coexist, while the same id and version
    // twice is a collision.
    const auto content =
        Write("content_catalog_v1",
              ContentCatalog({ContentUnit("knight", 2), ContentUnit("archer", 1), ContentUnit("knight", 1)}));
    const auto archer = content.find("\"UnitId\":\"archer\"");
    const auto knight1 = content.find("\"UnitId\":\"knight\",\"Version\":1");
    const auto knight2 = content.find("\"UnitId\":\"knight\",\"Version\":2");
    EXPECT_TRUE(archer < knight1 && knight1 < knight2) << content;
    EXPECT_EQ(Failure("content_catalog_v1", ContentCatalog({ContentUnit("knight", 1), ContentUnit("knight", 1)})),
              "SortKeyCollision at $.UnitDefinitions[1]: Set-like array contains duplicate canonical sort keys.");

    // Sections sort by their number first and by id second. From (2, a), (1, z), (1, b) the order
    // becomes b, z, a, so the id "a" comes last despite its name.
    const auto store =
        Write("store_catalog_v1", StoreCatalog({StoreSection(2, "a"), StoreSection(1, "z"), StoreSection(1, "b")},
                                               {StoreOffer(FreePrice(), N())}));
    const auto z = store.find("\"SectionId\":\"z\"");
    const auto b = store.find("\"SectionId\":\"b\"");
    const auto a = store.find("\"SectionId\":\"a\"");
    EXPECT_TRUE(b < z && z < a) << store;
    // The original price has to be present but may be null: the offer above passes with N(), and
    // this one fails because the member is absent. The next case shows that the price itself may
    // not be null.
    EXPECT_EQ(Failure("store_catalog_v1", StoreCatalog({}, {StoreOffer(FreePrice(), nullptr)})),
              "MissingRequiredField at $.Offers[0].OriginalPriceDefinition: Required field is missing.");
    EXPECT_EQ(Failure("store_catalog_v1", StoreCatalog({}, {StoreOffer(N(), N())})),
              "NullNotAllowed at $.Offers[0].PriceDefinition: Null is not allowed by this schema field.");
    EXPECT_NO_THROW(Write("store_catalog_v1", StoreCatalog({}, {StoreOffer(CurrencyPrice(5), CurrencyPrice(9))})));

    const auto banner =
        Write("gacha_banner_v1", GachaBanner("banner-1", 2, {PoolItem("rare", "b"), PoolItem("epic", "z")}));
    EXPECT_NE(banner.find("\"SoftPityCurve\":[{\"StartingPull\":75,\"PointId\":\"a\""), std::string::npos);
    EXPECT_NE(banner.find("\"CostDefinitions\":[{\"PullCount\":1,"), std::string::npos);
    // Rarity outranks the unit id in the pool's sort key. The epic entry "z" is written before the
    // rare entry "b", although its id sorts later.
    EXPECT_NE(banner.find("\"UnitPool\":[{\"RarityId\":\"epic\""), std::string::npos);
    std::vector<CanonicalValuePtr> pool;
    // The ids u0 to u2048 are all different, so the 2049 entries break the size limit and not the
    // uniqueness rule.
    for (int i = 0; i < 2049; ++i) pool.push_back(PoolItem("rare", "u" + std::to_string(i)));
    EXPECT_EQ(Failure("gacha_banner_v1", GachaBanner("banner-1", 2, pool)),
              "ArrayTooLarge at $.UnitPool: Array exceeds maximum element count.");
    // Uniqueness also holds for sets nested inside array elements, and the path gives the index at
    // both levels.
    EXPECT_EQ(
        Failure("gacha_banner_v1", GachaBanner("banner-1", 2, {}, Strings({"k", "k"}))),
        "SortKeyCollision at $.RateUpGroups[0].UnitIds[1]: Set-like array contains duplicate canonical sort keys.");
}
