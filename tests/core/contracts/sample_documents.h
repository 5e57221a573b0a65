/*
 * Builds canonical value trees in layers: small makers such as RewardEntry, LoadoutUnit and
 * StoreSection give the pieces, and wrappers such as Loadout, StoreCatalog and GachaReceipt set
 * them among fixed members. Except for LargeLoadout, which returns a CanonicalDocument, the
 * functions return a bare tree, to be paired with a purpose and schema version before it is
 * written or hashed. They keep no state and can be called in any order, but
 * UnsignedCatalogEnvelope needs a finished body because it hashes that body's bytes. Several lists
 * stand out of order or hold ties, and tidying them would take that unsorted input away.
 */
#pragma once

// Small valid documents of every production purpose, built the way a producer would, for tests and
// benchmarks to vary one member at a time.

#include "core/contracts/canonical_hasher.h"
#include "tests/core/contracts/contracts_test_support.h"

#include <string>

namespace ContractsTest {

// Serves debits, grants, reward tables and duplicate rewards alike, so a change to these three
// members reaches transactions, gacha items and content catalogues at once. The amount goes in
// unchecked, sign included: TransactionCommand passes a debit as a positive 300.
inline CanonicalValuePtr RewardEntry(const std::string& type, const std::string& id, int64_t amount) {
    return O({{"AssetTypeId", S(type)}, {"AssetId", S(id)}, {"Amount", I(amount)}});
}

// 4294967297 is 2^32 + 1, too large for 32 bits, and is held as text. BattleEvent uses the same
// text as SourceRuntimeId, so in GoalEvent the envelope's source and the payload's enemy agree; if
// one changes, the other has to follow.
inline CanonicalValuePtr GoalPayload() {
    return O({{"EnemyRuntimeId", S("4294967297")},
              {"PathId", S("lane-path-a")},
              {"PathVersion", I(1)},
              {"GoalGateId", S("goal")},
              {"PreviousProgressFixed", I(9950)},
              {"CurrentProgressFixed", I(10000)},
              {"CrossingXFixed", I(-2500)},
              {"CrossingYFixed", I(183000)},
              {"CoreDamageFixed", I(10000)}});
}

// A "battle_event" envelope; the payload member goes into Payload under `arm`.
inline CanonicalValuePtr BattleEvent(const std::string& eventType, const std::string& payloadType,
                                     const std::string& arm, CanonicalValuePtr payload) {
    // Payload is an object with exactly one member, whose key is `arm`. payloadType and arm name
    // the same payload in two spellings and nothing here compares them, so the caller has to pass
    // a matching pair.
    return O({{"SchemaVersion", I(1)},
              {"EventId", S("evt")},
              {"EventTypeId", S(eventType)},
              {"PayloadTypeId", S(payloadType)},
              {"PayloadSchemaVersion", I(1)},
              {"MatchId", S("match-1")},
              {"AuthorityEpoch", I(1)},
              {"ServerTick", I(120)},
              {"Sequence", I(7)},
              {"CorrelationId", S("tick")},
              {"CausationId", S("tick")},
              {"OriginEventId", S("tick")},
              {"PlayerId", S("player-1")},
              {"SourceRuntimeId", S("4294967297")},
              {"SourceDefinitionId", S("slime")},
              {"TargetRuntimeId", N()},
              {"TargetDefinitionId", N()},
              {"SourceSlot", I(1)},
              {"TargetSlot", I(0)},
              {"Payload", O({{arm, std::move(payload)}})}});
}

// Passes the matching pair enemy_reached_goal_payload and EnemyReachedGoalPayload. A test that
// wants the two to disagree has to call BattleEvent itself.
inline CanonicalValuePtr GoalEvent() {
    return BattleEvent("enemy.reached_goal", "enemy_reached_goal_payload", "EnemyReachedGoalPayload", GoalPayload());
}

// One payload shape serves several event types, so the caller picks the event type and both
// reasons together; no rule here ties one to the other. The reasons are values rather than
// strings, which lets a test hand in N() as well as text. There is no fallback for a null pointer:
// it would go into the object as it is.
inline CanonicalValuePtr LifecycleEvent(const std::string& eventType, CanonicalValuePtr obtain,
                                        CanonicalValuePtr remove) {
    return BattleEvent(eventType, "unit_lifecycle_payload", "UnitLifecyclePayload",
                       O({{"RuntimeUnitId", S("u1")},
                          {"UnitId", S("knight")},
                          {"Slot", I(3)},
                          {"StarRank", I(1)},
                          {"ObtainReasonId", std::move(obtain)},
                          {"RemoveReasonId", std::move(remove)}}));
}

// The targets come as a finished value, not a vector, so a test decides the order, the repeats and
// the length of the list, or can put another kind of value in its place.
inline CanonicalValuePtr SkillCastEvent(CanonicalValuePtr targets) {
    return BattleEvent("skill.cast", "skill_cast_payload", "SkillCastPayload",
                       O({{"CastId", S("cast")},
                          {"RuntimeUnitId", S("u1")},
                          {"AbilityId", S("nova")},
                          {"ChargeBefore", I(100)},
                          {"ChargeAfter", I(0)},
                          {"TargetRuntimeIds", std::move(targets)}}));
}

// The slot drives three members: slot 3 gives TeamSlot 3, "unit-3" and "c-3", so units in
// different slots differ in their ids too. Leaving out nodes picks n2, n1, which is not ascending.
// The fallback tests for a null pointer, so an empty list passed by the caller stays empty.
inline CanonicalValuePtr LoadoutUnit(int64_t slot, CanonicalValuePtr nodes = nullptr) {
    return O({{"TeamSlot", I(slot)},
              {"UnitId", S("unit-" + std::to_string(slot))},
              {"UnitDefinitionVersion", I(1)},
              {"PermanentLevel", I(10)},
              {"ConstellationDefinitionId", S("c-" + std::to_string(slot))},
              {"ConstellationDefinitionVersion", I(1)},
              {"ConstellationRankProjection", I(2)},
              {"UnlockedConstellationNodeIds", nodes ? std::move(nodes) : Strings({"n2", "n1"})},
              {"OwnedEntitlementId", N()},
              {"EquippedUnitCosmeticId", S("skin")}});
}

// Keeps the units in the order given and checks neither their number nor their slots, so an empty
// team or two units in one slot can be built as well.
inline CanonicalValuePtr Loadout(std::vector<CanonicalValuePtr> units) {
    return O({{"SchemaVersion", I(1)},
              {"PlayerId", S("player-1")},
              {"ProfileRevision", I(42)},
              {"ProfileSchemaVersion", I(7)},
              {"ContentCatalogVersion", I(3)},
              {"RulesetId", S("pvp")},
              {"RulesetVersion", I(2)},
              {"TeamPresetId", S("preset-1")},
              {"Units", A(std::move(units))},
              {"BattlefieldSkinId", S("meadow")}});
}

// About 59 KB of canonical bytes: five units with 128 node ids each, given in reverse order so
// every set is sorted. Ids mix plain ASCII, characters that need escaping and CJK text with a
// decomposed accent that normalisation composes.
inline CanonicalDocument LargeLoadout() {
    std::vector<CanonicalValuePtr> units;
    // Slots run from 5 to 1 and node numbers from 127 to 0, so both lists are the exact reverse of
    // ascending order.
    for (int slot = 5; slot >= 1; --slot) {
        std::vector<CanonicalValuePtr> nodes;
        for (int i = 127; i >= 0; --i) {
            // Adding 1000 keeps the number four digits wide, 1000 to 1127, so text order equals
            // numeric order. With bare numbers "99" would sort after "100" and the list would no
            // longer be fully reversed. The prefix takes 12 bytes, as in "node/5/1127/".
            std::string id = "node/" + std::to_string(slot) + "/" + std::to_string(1000 + i) + "/";
            // The remainder picks the kind of id: of 128 numbers, 43 get characters to escape, 43
            // get CJK text and 42 stay plain. This branch adds 22 bytes, ten for the quoted word,
            // backslash and tab and twelve control characters, which makes 34 before padding.
            if (i % 3 == 0) id += "\"quoted\"\\\t" + std::string(12, '\x01');
            // The literal is split before the "e" because a hex escape takes in as many hex digits
            // as follow it: joined, \xB7e would be read as one escape and the letter would be
            // lost. The branch adds 15 bytes, twelve of CJK text, the "e" and two for the
            // combining accent.
            if (i % 3 == 1)
                id += "\xE6\x98\x9F\xE6\xBD\xAE\xE5\xAE\x88\xE8\xAD\xB7"
                      "e\xCC\x81";
            while (id.size() < 66) id += 'x';
            // Every id is exactly 66 bytes here, since the longest branch reaches only 34 and
            // size() counts bytes, not characters. Five times 128 ids make 42,240 bytes before
            // escaping, so changing the padding or the branches moves the total size given above.
            nodes.push_back(S(id));
        }
        // nodes is declared inside the slot loop, so it can be moved out here and the next slot
        // starts with a fresh vector.
        units.push_back(LoadoutUnit(slot, A(std::move(nodes))));
    }
    // The version 1 given here repeats the SchemaVersion that Loadout writes into the body; the
    // two are separate literals and have to be changed together.
    return CanonicalDocument("battle_loadout_snapshot", 1, Loadout(std::move(units)));
}

// The slots come as 3, 1, 5, 2, 4 and each unit's default nodes as n2, n1, so both the outer and
// the inner lists have to be sorted to become ascending.
inline CanonicalValuePtr FiveUnitLoadout() {
    return Loadout({LoadoutUnit(3), LoadoutUnit(1), LoadoutUnit(5), LoadoutUnit(2), LoadoutUnit(4)});
}

// Only the vfx value varies, so the same effect can be built with a text id or with N().
// DataTypeId and the key inside Data name one arm in two spellings, stat_modifier_data and
// StatModifierData, and have to change together. The stacking group "atk" likewise stands in both
// Stacking and the modifier data.
inline CanonicalValuePtr ConstellationEffect(CanonicalValuePtr vfx) {
    return O({{"SchemaVersion", I(1)},
              {"EffectId", S("fx")},
              {"EffectTypeId", S("stat_modifier")},
              {"DataTypeId", S("stat_modifier_data")},
              {"DataSchemaVersion", I(1)},
              {"Trigger", O({{"EventTypeId", S("battle.started")},
                             {"SourceFilterId", N()},
                             {"TargetFilterId", N()},
                             {"RequiredAbilityId", N()},
                             {"RequiredDamageStyleId", N()},
                             {"MinimumStarRank", I(1)},
                             {"MaximumStarRank", I(7)},
                             {"ChanceFixed", I(10000)},
                             {"InternalCooldownTicks", I(0)},
                             {"MaximumTriggersPerBattle", I(1)}})},
              {"Target", O({{"TargetSelectorId", S("self")},
                            {"RangeCellsFixed", I(0)},
                            {"MaximumTargets", I(1)},
                            {"IncludeSource", B(true)},
                            {"RequiresAlive", B(true)}})},
              {"Lifetime", O({{"DurationTicks", I(-1)},
                              {"RequiresSourcePresent", B(true)},
                              {"RemoveOnSourceRemoved", B(true)},
                              {"RemoveOnTargetDeath", B(false)},
                              {"RemoveOnBattleEnd", B(true)}})},
              {"Stacking", O({{"StackingPolicyId", S("max")},
                              {"StackLimit", I(1)},
                              {"RefreshPolicyId", S("none")},
                              {"MultipleSameUnitPolicyId", S("highest")},
                              {"StackingGroupId", S("atk")}})},
              {"Applicability",
               O({{"PveEnabled", B(true)}, {"PvpEnabled", B(false)}, {"SupportedModeIds", Strings({"solo"})}})},
              {"Data", O({{"StatModifierData", O({{"TargetStatId", S("attack")},
                                                  {"StageId", S("base")},
                                                  {"OperationId", S("add_percent")},
                                                  {"ValueFixed", I(1500)},
                                                  {"Priority", I(10)},
                                                  {"StackingGroupId", S("atk")}})}})},
              {"VfxDefinitionId", std::move(vfx)}});
}

// The kind id goes with one data member, FreeData for "free" and CurrencyData for "currency".
// FreeData has no members but is still present as an empty object, which is a different document
// from one that leaves it out.
inline CanonicalValuePtr FreePrice() { return O({{"PriceKindId", S("free")}, {"FreeData", O({})}}); }
inline CanonicalValuePtr CurrencyPrice(int64_t amount) {
    return O({{"PriceKindId", S("currency")},
              {"CurrencyData", O({{"CurrencyKindId", S("diamond")}, {"Amount", I(amount)}})}});
}

// By default the one debit, 300 diamonds, equals ResolvedPrice. Debits from the caller replace
// only that list while the price stays at 300, so a test can make the two differ. The grants put
// "unit" before "currency", which is not alphabetical.
inline CanonicalValuePtr TransactionCommand(CanonicalValuePtr debits = nullptr) {
    return O({{"SchemaVersion", I(1)},
              {"TransactionId", S("tx-1")},
              {"RequestId", S("req-1")},
              {"PlayerId", S("player-1")},
              {"PurposeId", S("store_purchase")},
              {"OperationTypeId", S("purchase")},
              {"HashContractVersion", I(1)},
              {"ClientPayloadHash", N()},
              {"ExpectedServerRevision", I(9)},
              {"CatalogId", S("store")},
              {"CatalogVersion", I(4)},
              {"OfferId", S("offer-1")},
              {"OfferVersion", I(1)},
              {"BannerId", N()},
              {"BannerVersion", I(0)},
              {"ResolvedPrice", CurrencyPrice(300)},
              {"Debits", debits ? std::move(debits) : A({RewardEntry("currency", "diamond", 300)})},
              {"Grants", A({RewardEntry("unit", "knight", 1), RewardEntry("currency", "gold", 500)})},
              {"ClientIssuedAtUtcUnixMs", I(1700000000000)}});
}

// Pairs with TransactionCommand: the transaction, request and player ids are the same, and
// BeforeRevision 9 equals the command's ExpectedServerRevision. AuthoritativeResults lists
// ResultIndex 1 ahead of 0. Status and error code are independent arguments, so the caller has to
// choose two that fit each other.
inline CanonicalValuePtr TransactionResult(CanonicalValuePtr status, CanonicalValuePtr errorCode) {
    return O({{"SchemaVersion", I(1)},
              {"TransactionId", S("tx-1")},
              {"RequestId", S("req-1")},
              {"PlayerId", S("player-1")},
              {"PurposeId", S("store_purchase")},
              {"ServerPayloadHash", S("h")},
              {"BeforeRevision", I(9)},
              {"AfterRevision", I(10)},
              {"StatusId", std::move(status)},
              {"Debits", A({})},
              {"Grants", A({RewardEntry("currency", "gold", 500)})},
              {"AuthoritativeResults",
               A({O({{"ResultIndex", I(1)}, {"ResultTypeId", S("grant")}, {"AssetId", S("gold")}, {"Amount", I(500)}}),
                  O({{"ResultIndex", I(0)},
                     {"ResultTypeId", S("debit")},
                     {"AssetId", S("diamond")},
                     {"Amount", I(-300)}})})},
              {"ErrorCode", std::move(errorCode)}});
}

// Index 0 is a new unit with no duplicate reward; any other index is a repeat that brings 5
// shards. One item's PityAfter is the next one's PityBefore: indexes 0, 1, 2 go from 0 to 1, 1 to
// 2 and 2 to 3, an unbroken chain as long as the caller numbers the items without gaps.
inline CanonicalValuePtr GachaItem(int64_t index) {
    return O({{"PullIndex", I(index)},
              {"UnitId", S("knight")},
              {"RarityId", S("rare")},
              {"IsNew", B(index == 0)},
              {"DuplicatePolicyId", N()},
              {"DuplicateReward", index == 0 ? N() : RewardEntry("shard", "knight", 5)},
              {"PityBefore", I(index)},
              {"PityAfter", I(index + 1)},
              {"RateUpHit", B(false)}});
}

inline CanonicalValuePtr GachaReceipt(std::vector<CanonicalValuePtr> items, CanonicalValuePtr signature = nullptr) {
    // PullCount has to stay ahead of ResultItems. A braced list is evaluated from first to last,
    // so the size is read before the vector is moved from; the other way round the count could
    // come out as 0. Taking it from the items keeps the two in step for any number of pulls.
    return O({{"ReceiptSchemaVersion", I(1)},
              {"ResultReceiptId", S("r-1")},
              {"RequestId", S("req-1")},
              {"PurposeId", S("gacha_pull")},
              {"RequestNonce", S("nonce")},
              {"PlayerId", S("player-1")},
              {"BannerId", S("banner-1")},
              {"BannerVersion", I(2)},
              {"ContentCatalogVersion", I(3)},
              {"PityFamilyId", S("standard")},
              {"PityPolicyVersion", I(1)},
              {"PullCount", I(static_cast<int64_t>(items.size()))},
              {"PityStateHashBefore", S("a")},
              {"PityStateHashAfter", S("b")},
              {"ResultItems", A(std::move(items))},
              {"ServerNonceCommitment", S("c")},
              {"RngAlgorithmVersion", I(1)},
              {"EntropyProviderAuditId", S("audit")},
              {"DrawTranscriptHash", S("d")},
              {"BeforeServerRevision", I(1)},
              {"AfterServerRevision", I(2)},
              {"TransactionId", S("tx-1")},
              {"ServerPayloadHash", S("h")},
              {"IssuedAtServerUtcUnixMs", I(1700000000000)},
              {"SigningAlgorithmId", S("ecdsa_p256_sha256")},
              {"SigningKeyId", S("k1")},
              {"Signature", signature ? std::move(signature) : S("")}});
}

// Id and version are parameters so that one catalogue can hold different units or the same id in
// two versions. The three string lists have one, no and two entries, so an empty list is part of
// each unit.
inline CanonicalValuePtr ContentUnit(const std::string& id, int64_t version) {
    return O({{"UnitId", S(id)},
              {"Version", I(version)},
              {"RarityId", S("rare")},
              {"LevelCap", I(30)},
              {"BaseAttackFixed", I(1200000)},
              {"BaseAttackIntervalTicks", I(30)},
              {"AttackDefinitionId", S("slash")},
              {"AbilityIds", Strings({"a1"})},
              {"BattleUpgradeDefinitionIds", Strings({})},
              {"ConstellationDefinitionId", S("c1")},
              {"RoleIds", Strings({"melee", "tank"})}});
}

// The "daily" table holds the same gold entry twice, so a step that drops repeated entries would
// change the document. The default version 3 is the ContentCatalogVersion that Loadout,
// GachaReceipt and GachaBanner refer to; a caller that passes another one breaks that link.
inline CanonicalValuePtr ContentCatalog(std::vector<CanonicalValuePtr> units, int64_t version = 3) {
    return O({{"BodySchemaVersion", I(1)},
              {"ContentCatalogVersion", I(version)},
              {"UnitDefinitions", A(std::move(units))},
              {"ConstellationDefinitions", A({})},
              {"AbilityDefinitions", A({})},
              {"BattleUpgradeDefinitions", A({})},
              {"StatNumericManifests", A({})},
              {"RewardTables",
               A({O({{"RewardTableId", S("daily")},
                     {"Version", I(1)},
                     {"Entries", A({RewardEntry("currency", "gold", 10), RewardEntry("currency", "gold", 10)})}})})},
              {"DuplicateUnitPolicies", A({})}});
}

// The order and the id are set separately, so two sections can share a SortOrder and differ only
// by id. The id also feeds the localization key: "daily" gives "store.daily".
inline CanonicalValuePtr StoreSection(int64_t sortOrder, const std::string& id) {
    return O({{"SortOrder", I(sortOrder)},
              {"SectionId", S(id)},
              {"LocalizationKey", S("store." + id)},
              {"Enabled", B(true)},
              {"StartAtUtcUnixMs", I(0)},
              {"EndAtUtcUnixMs", I(4102444800000)},
              {"EligibilityRuleId", N()},
              {"PresentationTemplateId", S("grid")},
              {"ProductIds", Strings({"p1"})},
              {"OfferIds", Strings({})}});
}

inline CanonicalValuePtr StoreOffer(CanonicalValuePtr price, CanonicalValuePtr original) {
    auto offer = O({{"OfferId", S("offer-1")},
                    {"OfferVersion", I(1)},
                    {"ProductId", S("p1")},
                    {"SectionId", S("daily")},
                    {"PriceDefinition", std::move(price)},
                    {"DiscountPercentageFixed", I(0)},
                    {"ValueMultiplierFixed", I(10000)},
                    {"StartAtUtcUnixMs", I(0)},
                    {"EndAtUtcUnixMs", I(1)},
                    {"PurchaseLimitDefinition", O({{"LimitCount", I(1)},
                                                   {"ScopeId", S("daily")},
                                                   {"CounterKey", S("k")},
                                                   {"ResetPolicyId", S("utc_day")},
                                                   {"AccountScopeId", S("player")}})},
                    {"EligibilityRuleId", N()},
                    {"ServerCampaignId", S("launch")}});
    // A null original leaves OriginalPriceDefinition out altogether, whereas EligibilityRuleId is
    // present in every offer and holds N(). An absent member and one holding N() are different
    // inputs, so this choice should not be folded into the list above.
    return original ? With(offer, "OriginalPriceDefinition", std::move(original)) : offer;
}

// The default version 4 matches the CatalogVersion in TransactionCommand. Sections and offers keep
// the caller's order, and nothing checks that an offer's SectionId, "daily" in StoreOffer, is
// among the sections passed.
inline CanonicalValuePtr StoreCatalog(std::vector<CanonicalValuePtr> sections, std::vector<CanonicalValuePtr> offers,
                                      int64_t version = 4) {
    return O({{"BodySchemaVersion", I(1)},
              {"StoreCatalogVersion", I(version)},
              {"CurrencyDefinitions", A({})},
              {"Sections", A(std::move(sections))},
              {"Products", A({})},
              {"Offers", A(std::move(offers))},
              {"Bundles", A({})},
              {"ExchangeDefinitions", A({})},
              {"EligibilityRules", A({})},
              {"PurchaseLimitPolicies", A({})}});
}

// The weight is the same 100 for each item, so pool entries differ only by rarity and unit, and
// their order can be settled by those two alone.
inline CanonicalValuePtr PoolItem(const std::string& rarity, const std::string& unit) {
    return O({{"RarityId", S(rarity)}, {"UnitId", S(unit)}, {"Weight", I(100)}});
}

// Several lists are unsorted: the cost for 10 pulls comes before the cost for 1, and the soft pity
// points tie at StartingPull 75 with "b" before "a", so only PointId can settle their order. Ten
// pulls cost 2700, less than ten times 300, so the larger cost cannot be derived from the smaller.
// The pool is the caller's, and rateUpUnits falls back to "knight" when null, whether or not the
// pool has it.
inline CanonicalValuePtr GachaBanner(const std::string& bannerId, int64_t version, std::vector<CanonicalValuePtr> pool,
                                     CanonicalValuePtr rateUpUnits = nullptr) {
    return O({{"BodySchemaVersion", I(1)},
              {"BannerId", S(bannerId)},
              {"BannerVersion", I(version)},
              {"ContentCatalogVersion", I(3)},
              {"LocalizationKey", S("")},
              {"IconId", S("icon")},
              {"PityFamilyId", S("standard")},
              {"PityPolicyVersion", I(1)},
              {"StartAtUtcUnixMs", I(0)},
              {"EndAtUtcUnixMs", I(1)},
              {"CostDefinitions", A({O({{"PullCount", I(10)}, {"CurrencyId", S("diamond")}, {"Amount", I(2700)}}),
                                     O({{"PullCount", I(1)}, {"CurrencyId", S("diamond")}, {"Amount", I(300)}})})},
              {"RarityRates", A({O({{"RarityId", S("rare")}, {"Weight", I(9000)}})})},
              {"UnitPool", A(std::move(pool))},
              {"RateUpGroups", A({O({{"GroupId", S("g1")},
                                     {"UnitIds", rateUpUnits ? std::move(rateUpUnits) : Strings({"knight"})},
                                     {"BonusWeight", I(50)}})})},
              {"HardPity", I(90)},
              {"SoftPityCurve", A({O({{"StartingPull", I(75)}, {"PointId", S("b")}, {"BonusWeight", I(600)}}),
                                   O({{"StartingPull", I(75)}, {"PointId", S("a")}, {"BonusWeight", I(600)}})})},
              {"DuplicateUnitPolicyId", S("dup")},
              {"HistoryPolicyVersion", I(1)}});
}

// The validity window of the signed catalog samples.
inline constexpr int64_t CatalogIssuedAt = 1'700'000'000'000;
// Starts one second after issue, so a time such as CatalogIssuedAt + 500 is past the issue time
// but still before the window.
inline constexpr int64_t CatalogValidFrom = CatalogIssuedAt + 1000;
// Ends 100 seconds after issue, which leaves a window of 99 seconds. Both bounds derive from
// CatalogIssuedAt and move along with it.
inline constexpr int64_t CatalogValidUntil = CatalogIssuedAt + 100'000;

// The envelope of a catalog body for "catalog-key", its signature still empty.
inline CanonicalValuePtr UnsignedCatalogEnvelope(const CanonicalUtf8Writer& writer, const CanonicalHasher& hasher,
                                                 const CanonicalDocument& body, const std::string& catalogId,
                                                 int64_t version) {
    // The body is written once, and both BodyByteLength and the content hash come from these same
    // bytes, so they cannot disagree. The length counts bytes of canonical output, not characters.
    const auto bytes = writer.Write(body);
    // The purpose is read from the body, but the schema version is the literal 1, both as a member
    // and in the hash call, so the body has to be of version 1. catalogId and version are not
    // compared with the body either: for a StoreCatalog with its default version the caller has to
    // pass 4.
    return O({{"EnvelopeSchemaVersion", I(1)},
              {"CatalogPurposeId", S(body.PurposeId())},
              {"CatalogId", S(catalogId)},
              {"CatalogVersion", I(version)},
              {"BodySchemaVersion", I(1)},
              {"BodyByteLength", I(static_cast<int64_t>(bytes.size()))},
              {"HashContractVersion", I(1)},
              {"CanonicalContentHash", S(hasher.HashCanonicalBytes(body.PurposeId(), 1, bytes))},
              {"IssuedAtUtcUnixMs", I(CatalogIssuedAt)},
              {"ValidFromUtcUnixMs", I(CatalogValidFrom)},
              {"ValidUntilUtcUnixMs", I(CatalogValidUntil)},
              {"SigningAlgorithmId", S("ecdsa_p256_sha256")},
              {"SignatureEncodingId", S("ieee_p1363_fixed_64")},
              {"PublicKeyFormatId", S("sec1_uncompressed_65")},
              {"SigningKeyId", S("catalog-key")},
              {"RollbackAuthorizationId", N()},
              {"Signature", S("")}});
}

} // namespace ContractsTest
