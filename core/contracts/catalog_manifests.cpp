// Content, store and gacha banner catalog bodies and the signed envelope that pins them.

#include "core/contracts/canonical_schema_builders.h"

namespace Pelloran::Core::Contracts::SchemaBuilders {
namespace {

// Describes an array of objects whose canonical order follows from the listed keys instead of from
// the order in which the author wrote the items. The position of a key in the list matters: the
// first key decides, and later ones break ties. Use ArrayOfObjects with Order::Preserve where the
// sequence itself carries meaning.
CanonicalArrayDefinitionPtr KeyedSet(CanonicalObjectDefinitionPtr item, int32_t maximum,
                                     std::vector<CanonicalSortKeyDefinition> keys) {
    return ArrayOfObjects(std::move(item), maximum, Order::ObjectKeys, 0, std::move(keys));
}

// Builds the inner object definitions first, because each enclosing definition takes a pointer to
// its children, and ends with the root. Definitions refer to one another by id, and nothing in
// this schema checks that a referenced id exists in its collection. The envelope validator reads
// ContentCatalogVersion by name, so renaming it here means changing VersionFieldOf too.
CanonicalPurposeManifestPtr ContentCatalog(const CanonicalObjectDefinitionPtr& rewardEntry) {
    // Numbers in these schemas are declared as integers, including the ones with a Fixed suffix.
    // The attack is a single required id, while abilities, upgrades and roles are bounded id
    // lists.
    const auto unit =
        Object("content_unit_definition_v1",
               {Id("UnitId"), Integer("Version"), Id("RarityId"), Integer("LevelCap"), Integer("BaseAttackFixed"),
                Integer("BaseAttackIntervalTicks"), Id("AttackDefinitionId"), ArrayField("AbilityIds", ArrayOfIds(128)),
                ArrayField("BattleUpgradeDefinitionIds", ArrayOfIds(128)), Id("ConstellationDefinitionId"),
                ArrayField("RoleIds", ArrayOfIds(64))});
    const auto node = Object("content_constellation_node_v1",
                             {Id("NodeId"), Integer("Rank"), ArrayField("EffectIds", ArrayOfIds(128))});
    // Rank comes first and NodeId breaks ties. Nodes (2, a), (1, z) and (1, b) have the canonical
    // order (1, b), (1, z), (2, a).
    const auto constellation = Object("content_constellation_definition_v1",
                                      {Id("DefinitionId"), Integer("Version"), Id("UnitId"),
                                       ArrayField("Nodes", KeyedSet(node, 128, {IntKey("Rank"), Key("NodeId")}))});
    const auto ability =
        Object("content_ability_definition_v1",
               {Id("AbilityId"), Integer("Version"), Id("TriggerDefinitionId"), Id("TargetSelectorId"),
                Integer("CooldownTicks"), Integer("MaximumCharges"), ArrayField("EffectIds", ArrayOfIds(128))});
    // Each level of an upgrade is an entry of its own: DefinitionId and Level together form the
    // key in the root, so levels 1 and 2 of one upgrade are two entries with the same
    // DefinitionId.
    const auto upgrade = Object("content_battle_upgrade_definition_v1",
                                {Id("DefinitionId"), Integer("Level"), Id("UnitId"), Integer("CostFixed"),
                                 ArrayField("EffectIds", ArrayOfIds(128))});
    const auto stat =
        Object("content_stat_numeric_manifest_v1", {Id("StatId"), Integer("Scale"), Integer("MinimumFixed"),
                                                    Integer("MaximumFixed"), Integer("DefaultFixed")});
    // Entries keep the order they were written in, so swapping two of them gives different
    // canonical bytes and a different content hash. The root keys these tables by RewardTableId
    // alone; Version is ordinary data here, unlike in units and abilities.
    const auto rewardTable =
        Object("content_reward_table_v1", {Id("RewardTableId"), Integer("Version"),
                                           ArrayField("Entries", ArrayOfObjects(rewardEntry, 256, Order::Preserve))});
    const auto rule = Object("content_duplicate_rule_v1", {Id("RarityId"), Id("RewardTableId"), Integer("Priority")});
    // Rules are ordered by Priority, and RarityId settles the order of rules that share a
    // priority.
    const auto policy = Object("content_duplicate_policy_v1",
                               {Id("PolicyId"), Integer("Version"),
                                ArrayField("Rules", KeyedSet(rule, 128, {IntKey("Priority"), Key("RarityId")}))});
    // Collections whose key includes Version can hold several versions of one definition side by
    // side. Those keyed by a single id, such as stats, reward tables and duplicate policies,
    // cannot tell two versions apart by key.
    const auto root =
        Object("content_catalog_v1",
               {Version("BodySchemaVersion"), Integer("ContentCatalogVersion"),
                ArrayField("UnitDefinitions", KeyedSet(unit, 4096, {Key("UnitId"), IntKey("Version")})),
                ArrayField("ConstellationDefinitions",
                           KeyedSet(constellation, 4096, {Key("DefinitionId"), IntKey("Version")})),
                ArrayField("AbilityDefinitions", KeyedSet(ability, 4096, {Key("AbilityId"), IntKey("Version")})),
                ArrayField("BattleUpgradeDefinitions", KeyedSet(upgrade, 4096, {Key("DefinitionId"), IntKey("Level")})),
                ArrayField("StatNumericManifests", KeyedSet(stat, 4096, {Key("StatId")})),
                ArrayField("RewardTables", KeyedSet(rewardTable, 4096, {Key("RewardTableId")})),
                ArrayField("DuplicateUnitPolicies", KeyedSet(policy, 4096, {Key("PolicyId")}))});
    return Manifest("content_catalog_v1", root, 4194304, 6291456);
}

// Follows the same pattern as ContentCatalog, with inner definitions first and the root last.
// Sections, offers and products are separate collections joined by ids. StoreCatalogVersion is the
// member the envelope validator reads as this catalog's version.
CanonicalPurposeManifestPtr StoreCatalog(const CanonicalObjectDefinitionPtr& rewardEntry) {
    const auto currency =
        Object("store_currency_definition_v1",
               {Id("CurrencyId"), Integer("Scale"), Integer("MinimumBalance"), Integer("MaximumBalance")});
    // ProductIds and OfferIds have the same limit as the root's Products and Offers collections,
    // so one section can list as many ids as the catalog has room for.
    const auto section = Object("store_section_definition_v1",
                                {Integer("SortOrder"), Id("SectionId"), Id("LocalizationKey"), Boolean("Enabled"),
                                 Integer("StartAtUtcUnixMs"), Integer("EndAtUtcUnixMs"),
                                 NullableId("EligibilityRuleId"), Id("PresentationTemplateId"),
                                 ArrayField("ProductIds", ArrayOfIds(2048)), ArrayField("OfferIds", ArrayOfIds(2048))});
    // The reward table, entitlement and platform product ids are nullable independently of each
    // other. The schema does not link ProductKindId to which of them is set.
    const auto product = Object("store_product_definition_v1",
                                {Id("ProductId"), Integer("Version"), Id("ProductKindId"), NullableId("RewardTableId"),
                                 NullableId("EntitlementId"), NullableId("PlatformProductId"),
                                 ArrayField("Tags", ArrayOfIds(128)), Id("LocalizationKey"), Id("IconId")});
    const auto purchaseLimit =
        Object("store_offer_purchase_limit_v1",
               {Integer("LimitCount"), Id("ScopeId"), Id("CounterKey"), Id("ResetPolicyId"), Id("AccountScopeId")});
    // The current price is required, while the original price may be null; both use the same price
    // shape. The purchase limit is embedded in the offer and is distinct from the
    // PurchaseLimitPolicies collection in the root.
    const auto offer =
        Object("store_offer_definition_v1",
               {Id("OfferId"), Integer("OfferVersion"), Id("ProductId"), Id("SectionId"),
                ObjectField("PriceDefinition", StorePriceDefinition()),
                NullableObject("OriginalPriceDefinition", StorePriceDefinition()), Integer("DiscountPercentageFixed"),
                Integer("ValueMultiplierFixed"), Integer("StartAtUtcUnixMs"), Integer("EndAtUtcUnixMs"),
                ObjectField("PurchaseLimitDefinition", purchaseLimit), NullableId("EligibilityRuleId"),
                Id("ServerCampaignId")});
    // Reward order is kept as written, so a reordered bundle is a different catalog with a
    // different content hash.
    const auto bundle =
        Object("store_bundle_definition_v1",
               {Id("BundleId"), ArrayField("RewardSequence", ArrayOfObjects(rewardEntry, 256, Order::Preserve))});
    // A rate is given as two whole amounts, which avoids fractions: 100 of one currency for 3 of
    // another is FromAmount 100 and ToAmount 3.
    const auto exchange =
        Object("store_exchange_definition_v1", {Id("ExchangeId"), Integer("Version"), Id("FromCurrencyId"),
                                                Integer("FromAmount"), Id("ToCurrencyId"), Integer("ToAmount")});
    const auto eligibility =
        Object("store_eligibility_rule_v1",
               {Id("RuleId"), Integer("Version"), Integer("MinimumProfileLevel"), NullableId("RequiredEntitlementId")});
    const auto limitPolicy =
        Object("store_purchase_limit_policy_v1", {Id("RuleId"), Integer("LimitCount"), Id("ResetPolicyId")});
    // Sections are ordered by SortOrder and then SectionId, so two sections that share SortOrder
    // 10 still have one defined order. EligibilityRules and PurchaseLimitPolicies both use RuleId
    // as their key, but each collection is keyed on its own.
    const auto root = Object("store_catalog_v1",
                             {Version("BodySchemaVersion"), Integer("StoreCatalogVersion"),
                              ArrayField("CurrencyDefinitions", KeyedSet(currency, 2048, {Key("CurrencyId")})),
                              ArrayField("Sections", KeyedSet(section, 2048, {IntKey("SortOrder"), Key("SectionId")})),
                              ArrayField("Products", KeyedSet(product, 2048, {Key("ProductId"), IntKey("Version")})),
                              ArrayField("Offers", KeyedSet(offer, 2048, {Key("OfferId"), IntKey("OfferVersion")})),
                              ArrayField("Bundles", KeyedSet(bundle, 2048, {Key("BundleId")})),
                              ArrayField("ExchangeDefinitions", KeyedSet(exchange, 2048, {Key("ExchangeId")})),
                              ArrayField("EligibilityRules", KeyedSet(eligibility, 2048, {Key("RuleId")})),
                              ArrayField("PurchaseLimitPolicies", KeyedSet(limitPolicy, 2048, {Key("RuleId")}))});
    return Manifest("store_catalog_v1", root, 2097152, 3145728);
}

// The envelope validator reads two members of this body by name: BannerVersion as the catalog
// version and BannerId, which must equal the catalog id the caller expects. ContentCatalogVersion
// is a further number in the body that the validator does not compare with anything.
CanonicalPurposeManifestPtr GachaBanner() {
    // PullCount is the whole key in CostDefinitions, so the currency plays no part in telling two
    // costs apart.
    const auto cost = Object("gacha_cost_definition_v1", {Integer("PullCount"), Id("CurrencyId"), Integer("Amount")});
    // Weights are plain integers, and this schema sets no total for them to reach.
    const auto rarity = Object("gacha_rarity_rate_v1", {Id("RarityId"), Integer("Weight")});
    // The pool is keyed by rarity first, which groups the units of one rarity together: (sr, u9)
    // comes before (ssr, u1).
    const auto poolItem = Object("gacha_pool_item_v1", {Id("RarityId"), Id("UnitId"), Integer("Weight")});
    const auto rateUp = Object("gacha_rate_up_group_v1",
                               {Id("GroupId"), ArrayField("UnitIds", ArrayOfIds(512)), Integer("BonusWeight")});
    // Points are ordered by StartingPull, so the curve reads from early to late pulls; PointId
    // separates points that start at the same pull.
    const auto softPity =
        Object("gacha_soft_pity_point_v1", {Integer("StartingPull"), Id("PointId"), Integer("BonusWeight")});
    const auto root =
        Object("gacha_banner_v1",
               {Version("BodySchemaVersion"), Id("BannerId"), Integer("BannerVersion"),
                Integer("ContentCatalogVersion"), String("LocalizationKey", 1024), Id("IconId"), Id("PityFamilyId"),
                Integer("PityPolicyVersion"), Integer("StartAtUtcUnixMs"), Integer("EndAtUtcUnixMs"),
                ArrayField("CostDefinitions", KeyedSet(cost, 128, {IntKey("PullCount")})),
                ArrayField("RarityRates", KeyedSet(rarity, 128, {Key("RarityId")})),
                ArrayField("UnitPool", KeyedSet(poolItem, 2048, {Key("RarityId"), Key("UnitId")})),
                ArrayField("RateUpGroups", KeyedSet(rateUp, 512, {Key("GroupId")})), Integer("HardPity"),
                ArrayField("SoftPityCurve", KeyedSet(softPity, 512, {IntKey("StartingPull"), Key("PointId")})),
                Id("DuplicateUnitPolicyId"), Integer("HistoryPolicyVersion")});
    return Manifest("gacha_banner_v1", root, 524288, 1048576);
}

// A game content release: which data files make it up, each pinned by its SHA-256 and length.
CanonicalPurposeManifestPtr GameContentRelease() {
    // Files are keyed by Name, so a changed hash or length leaves a file's place in the list
    // alone. The hashes sit inside the body, whose own hash is pinned by the signed envelope, so
    // the envelope's signature covers the file hashes as well. ReleaseVersion is the member the
    // validator compares with CatalogVersion.
    const auto file = Object("game_content_file_v1", {Id("Name"), Id("Sha256"), Integer("ByteLength")});
    const auto root = Object("game_content_release_v1",
                             {Version("BodySchemaVersion"), Integer("ReleaseVersion"), Integer("MinimumClientVersion"),
                              Boolean("Maintenance"), ArrayField("Files", KeyedSet(file, 32, {Key("Name")}))});
    return Manifest("game_content_release_v1", root, 65536, 65536);
}

// CatalogEnvelopeValidator looks these fields up by string, so a rename must be made in both
// places. Signature is the one field declared with ExcludedString: it is made over the envelope
// hash and so cannot be an input to that hash. RollbackAuthorizationId is an ordinary nullable
// field, which keeps the permission to go back within the signed content.
CanonicalPurposeManifestPtr SignedCatalogEnvelope() {
    const auto root = Object("signed_catalog_envelope_v1",
                             {Version("EnvelopeSchemaVersion"), Id("CatalogPurposeId"), Id("CatalogId"),
                              Integer("CatalogVersion"), Version("BodySchemaVersion"), Integer("BodyByteLength"),
                              Version("HashContractVersion"), Id("CanonicalContentHash"), Integer("IssuedAtUtcUnixMs"),
                              Integer("ValidFromUtcUnixMs"), Integer("ValidUntilUtcUnixMs"), Id("SigningAlgorithmId"),
                              Id("SignatureEncodingId"), Id("PublicKeyFormatId"), Id("SigningKeyId"),
                              NullableId("RollbackAuthorizationId"), ExcludedString("Signature", 512)});
    return Manifest("signed_catalog_envelope_v1", root, 16384, 16384);
}

} // namespace

// Appends to the list without clearing it. The content and store catalogs share one rewardEntry
// definition, so a reward has the same shape in both. A further signed body type needs its
// manifest here and an entry in VersionFieldOf, or the validator refuses it.
void AddCatalogManifests(std::vector<CanonicalPurposeManifestPtr>& out,
                         const CanonicalObjectDefinitionPtr& rewardEntry) {
    out.push_back(ContentCatalog(rewardEntry));
    out.push_back(StoreCatalog(rewardEntry));
    out.push_back(GachaBanner());
    out.push_back(GameContentRelease());
    out.push_back(SignedCatalogEnvelope());
}

void AddGoldenFixtureManifests(std::vector<CanonicalPurposeManifestPtr>& out) {
    const auto nested = Object("fixture_nested_v1", {Id("Name"), Integer("Value")});
    // Items and OrderedItems differ in their ordering rule, so the fixture covers both. For the
    // values b and a, the canonical order of Items is a, b, while OrderedItems keeps b, a.
    const auto fixture = Object(
        "canonical_fixture_v1",
        {Version("SchemaVersion"), Id("Id"), String("Text", 4096), NullableString("OptionalText", 4096),
         ArrayField("Items", ArrayOfStrings(4096, Order::OrdinalString, 4096)),
         ArrayField("OrderedItems", ArrayOfStrings(4096, Order::Preserve, 4096)), ObjectField("Nested", nested)});
    out.push_back(Manifest("canonical_fixture_v1", fixture, 262144, 524288));

    // The chain is built from the inside out, because each level needs the finished definition of
    // the next one. It starts with the empty level 6, and the loop wraps it in levels 5 down to 1,
    // so level 1 is what the root links to. That allows seven nested objects counting the root.
    // Next is optional, so a document can stop at any depth before that.
    CanonicalObjectDefinitionPtr level = Object("canonical_depth_level_6_v1", {});
    for (int i = 5; i >= 1; --i) {
        level = Object("canonical_depth_level_" + std::to_string(i) + "_v1", {OptionalObject("Next", level)});
    }
    const auto depthRoot =
        Object("canonical_depth_fixture_v1", {Version("SchemaVersion"), OptionalObject("Next", level)});
    // The constructor is called directly because this manifest passes a final argument that the
    // calls to Manifest above do not have.
    out.push_back(
        std::make_shared<const CanonicalPurposeManifest>("canonical_depth_fixture_v1", 1, depthRoot, 16384, 16384, 4));
}

} // namespace Pelloran::Core::Contracts::SchemaBuilders
