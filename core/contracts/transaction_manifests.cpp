// Transaction command, transaction result and gacha receipt formats, and the reward entry and
// store price objects they share with the catalogs.

#include "core/contracts/canonical_schema_builders.h"

namespace Pelloran::Core::Contracts::SchemaBuilders {
namespace {

// Debits and Grants in both the command and the result come from here, so they share one ordering
// and differ only in their maximum, 64 against 256. The key is the pair of type and asset id:
// entries with the same AssetId but different AssetTypeId have different keys, while Amount plays
// no part.
CanonicalArrayDefinitionPtr RewardEntrySet(const CanonicalObjectDefinitionPtr& rewardEntry, int32_t maximum) {
    return ArrayOfObjects(rewardEntry, maximum, Order::ObjectKeys, 0, {Key("AssetTypeId"), Key("AssetId")});
}

} // namespace

// RewardEntrySet names AssetTypeId and AssetId as sort keys, so renaming either field here means
// changing it there as well.
CanonicalObjectDefinitionPtr RewardEntry() {
    return Object("reward_entry_v1", {Id("AssetTypeId"), Id("AssetId"), Integer("Amount")});
}

// A price is a tagged union: PriceKindId selects the arm, and each arm names the field that
// carries its data. For example, "currency" goes with CurrencyData, which holds a CurrencyKindId
// and an Amount. A new kind needs three matching edits: a data object, an arm and an optional
// field.
CanonicalObjectDefinitionPtr StorePriceDefinition() {
    // The free kind has no details, yet it gets an empty data object so that it has the same shape
    // as the other arms.
    const auto free = Object("store_price_free_v1", {});
    const auto currency = Object("store_price_currency_v1", {Id("CurrencyKindId"), Integer("Amount")});
    const auto platformMoney = Object("store_price_platform_money_v1", {Id("PlatformProductId")});
    const auto exchange = Object("store_price_exchange_v1", {Id("ExchangeDefinitionId")});
    // The parts are listed by id and not as nested prices, which keeps this definition from
    // containing itself. Their order is preserved, unlike the reward sets, which are ordered by
    // key.
    const auto composite = Object("store_price_composite_v1",
                                  {ArrayField("PricePartIds", ArrayOfStrings(32, Order::Preserve, IdBytes, false))});
    CanonicalTaggedUnionDefinition arms("PriceKindId",
                                        {CanonicalUnionArmDefinition("free", "FreeData"),
                                         CanonicalUnionArmDefinition("currency", "CurrencyData"),
                                         CanonicalUnionArmDefinition("platform_money", "PlatformMoneyData"),
                                         CanonicalUnionArmDefinition("exchange", "ExchangeData"),
                                         CanonicalUnionArmDefinition("composite", "CompositeData")});
    // The data field names must match the ones given in the arms above, letter for letter.
    return Object("store_price_definition_v1", std::move(arms),
                  {Id("PriceKindId"), OptionalObject("FreeData", free), OptionalObject("CurrencyData", currency),
                   OptionalObject("PlatformMoneyData", platformMoney), OptionalObject("ExchangeData", exchange),
                   OptionalObject("CompositeData", composite)});
}

// Appends to out and leaves earlier entries in place. The order is command, result, receipt. The
// one rewardEntry passed in serves the debits, the grants and the duplicate reward of a gacha
// item.
void AddTransactionManifests(std::vector<CanonicalPurposeManifestPtr>& out,
                             const CanonicalObjectDefinitionPtr& rewardEntry) {
    // The price is embedded as a whole object, not referred to by id. OfferId and BannerId may be
    // null, but their version fields are plain integers, so a command without an offer still has
    // an OfferVersion field of the ordinary kind.
    const auto command =
        Object("transaction_command_v1",
               {Version("SchemaVersion"), ExcludedId("TransactionId"), ExcludedId("RequestId"), Id("PlayerId"),
                Id("PurposeId"), Id("OperationTypeId"), Version("HashContractVersion"),
                ExcludedNullableString("ClientPayloadHash", 128), Integer("ExpectedServerRevision"), Id("CatalogId"),
                Integer("CatalogVersion"), NullableId("OfferId"), Integer("OfferVersion"), NullableId("BannerId"),
                Integer("BannerVersion"), ObjectField("ResolvedPrice", StorePriceDefinition()),
                ArrayField("Debits", RewardEntrySet(rewardEntry, 64)),
                ArrayField("Grants", RewardEntrySet(rewardEntry, 64)), ExcludedInteger("ClientIssuedAtUtcUnixMs")});
    // The manifest name has no _v1 suffix, while the object it wraps does; the same holds for the
    // two manifests below.
    out.push_back(Manifest("transaction_command", command, 49152, 65536));

    const auto authoritative = Object("transaction_authoritative_result_v1",
                                      {Integer("ResultIndex"), Id("ResultTypeId"), Id("AssetId"), Integer("Amount")});
    // TransactionId and RequestId are ordinary ids here but excluded ones in the command, so field
    // lists cannot be copied between the two without changing how those fields are treated.
    const auto result = Object(
        "transaction_result_v1",
        {Version("SchemaVersion"), Id("TransactionId"), Id("RequestId"), Id("PlayerId"), Id("PurposeId"),
         Id("ServerPayloadHash"), Integer("BeforeRevision"), Integer("AfterRevision"), Id("StatusId"),
         ArrayField("Debits", RewardEntrySet(rewardEntry, 256)), ArrayField("Grants", RewardEntrySet(rewardEntry, 256)),
         ArrayField("AuthoritativeResults",
                    ArrayOfObjects(authoritative, 256, Order::ObjectKeys, 0, {IntKey("ResultIndex")})),
         NullableString("ErrorCode", 128)});
    out.push_back(Manifest("transaction_result", result, 98304, 131072));

    // PullIndex is the key that orders items within a receipt. The duplicate policy and reward are
    // separate nullable fields, and this definition alone does not tie them to each other or to
    // IsNew.
    const auto item =
        Object("gacha_result_item_v1", {Integer("PullIndex"), Id("UnitId"), Id("RarityId"), Boolean("IsNew"),
                                        NullableId("DuplicatePolicyId"), NullableObject("DuplicateReward", rewardEntry),
                                        Integer("PityBefore"), Integer("PityAfter"), Boolean("RateUpHit")});
    // Signature is the only field built as excluded; the signing algorithm and key ids beside it
    // are ordinary fields. The version field is called ReceiptSchemaVersion, not SchemaVersion as
    // in the other two formats. At most 100 result items fit in one receipt, and PullCount is a
    // separate integer that this definition does not compare with their number.
    const auto receipt =
        Object("gacha_result_receipt_v1",
               {Version("ReceiptSchemaVersion"),
                Id("ResultReceiptId"),
                Id("RequestId"),
                Id("PurposeId"),
                Id("RequestNonce"),
                Id("PlayerId"),
                Id("BannerId"),
                Integer("BannerVersion"),
                Integer("ContentCatalogVersion"),
                Id("PityFamilyId"),
                Integer("PityPolicyVersion"),
                Integer("PullCount"),
                Id("PityStateHashBefore"),
                Id("PityStateHashAfter"),
                ArrayField("ResultItems", ArrayOfObjects(item, 100, Order::ObjectKeys, 0, {IntKey("PullIndex")})),
                Id("ServerNonceCommitment"),
                Integer("RngAlgorithmVersion"),
                Id("EntropyProviderAuditId"),
                Id("DrawTranscriptHash"),
                Integer("BeforeServerRevision"),
                Integer("AfterServerRevision"),
                Id("TransactionId"),
                Id("ServerPayloadHash"),
                Integer("IssuedAtServerUtcUnixMs"),
                Id("SigningAlgorithmId"),
                Id("SigningKeyId"),
                ExcludedString("Signature", 512)});
    out.push_back(Manifest("gacha_result_receipt", receipt, 98304, 131072));
}

} // namespace Pelloran::Core::Contracts::SchemaBuilders
