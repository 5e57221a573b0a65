// Battle record formats shared with the server: loadout snapshot, event identity, battle event
// envelope and constellation effect definition. Member order, shapes and limits are wire format.

#include "core/contracts/canonical_schema_builders.h"

namespace Pelloran::Core::Contracts::SchemaBuilders {
namespace {

// Handed to each battle event payload through the payload helper. The battle_event manifest at the
// end of BattleEvent writes its own 12288, so changing this constant leaves that one as it is.
constexpr int32_t PayloadCanonicalBytes = 12288;

// Describes the team a player takes into battle. Content is named by id together with a version,
// as with UnitId and UnitDefinitionVersion, because an id alone does not say which revision of the
// definition was in use.
CanonicalPurposeManifestPtr LoadoutSnapshot() {
    // Built before the root, whose Units array embeds this shape. The entitlement and the equipped
    // cosmetic may be null for a unit that has none, while the constellation definition is a plain
    // id and must be given for each unit.
    const auto unit =
        Object("battle_loadout_unit_v1",
               {Integer("TeamSlot"), Id("UnitId"), Integer("UnitDefinitionVersion"), Integer("PermanentLevel"),
                Id("ConstellationDefinitionId"), Integer("ConstellationDefinitionVersion"),
                Integer("ConstellationRankProjection"), ArrayField("UnlockedConstellationNodeIds", ArrayOfIds(128)),
                NullableId("OwnedEntitlementId"), NullableId("EquippedUnitCosmeticId")});
    const auto root =
        Object("battle_loadout_snapshot_v1",
               {Version("SchemaVersion"), Id("PlayerId"), Integer("ProfileRevision"), Integer("ProfileSchemaVersion"),
                Integer("ContentCatalogVersion"), Id("RulesetId"), Integer("RulesetVersion"), Id("TeamPresetId"),
                ArrayField("Units", ArrayOfObjects(unit, 5, Order::ObjectKeys, 5, {IntKey("TeamSlot")})),
                Id("BattlefieldSkinId")});
    // The manifest name carries no version, while the root object's id ends in _v1. The other
    // three manifests follow the same pattern, so the two strings are not interchangeable.
    return Manifest("battle_loadout_snapshot", root, 49152, 65536);
}

// Holds four fields that the battle_event envelope also has. Two events that agree on match,
// epoch, sequence and event type have the same identity, whatever their payload or tick; EventId
// itself is not part of it.
CanonicalPurposeManifestPtr EventIdentity() {
    const auto root = Object("battle_event_identity_v1",
                             {Id("MatchId"), Integer("AuthorityEpoch"), Integer("Sequence"), Id("EventTypeId")});
    return Manifest("battle_event_identity", root, 4096, 4096);
}

// Builds the envelope from the inside out: the payload shapes, a union object with one optional
// field per shape, the arms that tie event types to those fields, the null rules and finally the
// root. A new event type needs an arm entry, and one with a new shape also needs its payload
// object and union field, with the field name spelled alike in union and arm.
CanonicalPurposeManifestPtr BattleEvent() {
    // Puts the shared size limit on each payload, so that a new shape made through this helper
    // cannot leave it out.
    const auto payload = [](std::string id, std::vector<Field> fields) {
        return Object(std::move(id), PayloadCanonicalBytes, std::move(fields));
    };
    // The ruleset and the map each need id and version together to say which one was played. The
    // seed and the start tick are recorded here and in no other payload.
    const auto battleStarted =
        payload("battle_started_payload_v1", {Id("ModeId"), Id("RulesetId"), Integer("RulesetVersion"), Id("MapId"),
                                              Integer("MapVersion"), Integer("Seed"), Integer("StartTick")});
    // One shape serves the obtained, summoned and removed events. Both reasons are nullable
    // because the shape cannot tell which event it is in; the rules further down settle that for
    // each event type.
    const auto unitLifecycle =
        payload("unit_lifecycle_payload_v1", {Id("RuntimeUnitId"), Id("UnitId"), Integer("Slot"), Integer("StarRank"),
                                              NullableId("ObtainReasonId"), NullableId("RemoveReasonId")});
    // Two sources become one result with a runtime id of its own. There is a single
    // PreviousStarRank for both sources, so the record cannot describe a merge of units with
    // different ranks.
    const auto unitMerged =
        payload("unit_merged_payload_v1", {Id("SourceRuntimeIdA"), Id("SourceRuntimeIdB"), Id("ResultRuntimeId"),
                                           Integer("SourceSlotA"), Integer("SourceSlotB"), Integer("ResultSlot"),
                                           Integer("PreviousStarRank"), Integer("ResultStarRank"), Id("ResultUnitId")});
    const auto unitStarChanged =
        payload("unit_star_changed_payload_v1",
                {Id("RuntimeUnitId"), Integer("PreviousStarRank"), Integer("CurrentStarRank"), Id("ChangeReasonId")});
    // AttackId is the thread through the combat events: the projectile, hit, damage and critical
    // payloads repeat it. HitId then links damage to its hit, and DamageId links a critical hit or
    // a kill to its damage, so a kill is traced back to its attack through the damage event.
    const auto attackStarted =
        payload("attack_started_payload_v1", {Id("AttackId"), Id("AttackDefinitionId"), Id("TargetRuntimeId"),
                                              Id("AttackSnapshotHash"), Boolean("IsAbility"), Boolean("IsUltimate")});
    const auto projectileSpawned =
        payload("projectile_spawned_payload_v1",
                {Id("ProjectileRuntimeId"), Id("AttackId"), Id("ProjectileDefinitionId"), Id("TargetRuntimeId"),
                 Integer("OriginXFixed"), Integer("OriginYFixed"), Integer("TargetXFixed"), Integer("TargetYFixed")});
    // The projectile is nullable so that a hit made without one can still be recorded; the attack
    // and the target are required.
    const auto hitConfirmed =
        payload("hit_confirmed_payload_v1",
                {Id("HitId"), Id("AttackId"), NullableId("ProjectileRuntimeId"), Id("TargetRuntimeId"),
                 Integer("HitXFixed"), Integer("HitYFixed"), Id("HitKindId")});
    // Health before and after is stored beside the amount, so a reader can follow a target's
    // health from this event without replaying the earlier ones. Measured values such as these are
    // integers with names ending in Fixed, and no field in these schemas is a floating-point
    // number.
    const auto damageApplied =
        payload("damage_applied_payload_v1",
                {Id("DamageId"), Id("HitId"), Id("AttackId"), Id("TargetRuntimeId"), Integer("AmountFixed"),
                 Integer("HpBeforeFixed"), Integer("HpAfterFixed"), Integer("HitXFixed"), Integer("HitYFixed"),
                 Id("DamageStyleId"), Boolean("IsCritical")});
    const auto criticalHit = payload("critical_hit_payload_v1", {Id("DamageId"), Id("AttackId"), Id("TargetRuntimeId"),
                                                                 Integer("CritRateFixed"), Integer("CritDamageFixed")});
    // The killer may be null, but the damage that caused the death must be named, so a kill
    // without a known killer still leads back to a damage event.
    const auto enemyKilled =
        payload("enemy_killed_payload_v1", {Id("EnemyRuntimeId"), NullableId("KillerRuntimeId"), Id("DamageId"),
                                            Id("RewardTableId"), Id("PathId"), Integer("PathProgressFixed")});
    // Progress before and after the step shows that the enemy crossed the goal within it;
    // PvpGoalCandidate carries the same pair. The crossing point is stored separately because the
    // two progress values do not give a position without the path.
    const auto enemyReachedGoal =
        payload("enemy_reached_goal_payload_v1",
                {Id("EnemyRuntimeId"), Id("PathId"), Integer("PathVersion"), Id("GoalGateId"),
                 Integer("PreviousProgressFixed"), Integer("CurrentProgressFixed"), Integer("CrossingXFixed"),
                 Integer("CrossingYFixed"), Integer("CoreDamageFixed")});
    // Charge is stored before and after, so the cost of a cast is read as the difference: 3 before
    // and 1 after means 2 were spent. Targets are a list because one cast can have several.
    const auto skillCast =
        payload("skill_cast_payload_v1", {Id("CastId"), Id("RuntimeUnitId"), Id("AbilityId"), Integer("ChargeBefore"),
                                          Integer("ChargeAfter"), ArrayField("TargetRuntimeIds", ArrayOfIds(64))});
    // The winner is nullable for a battle that ends without one. The result is present just as a
    // hash, so the snapshot itself has to come from elsewhere.
    const auto battleEnded = payload("battle_ended_payload_v1", {Id("EndReasonId"), NullableId("WinnerPlayerId"),
                                                                 Integer("EndTick"), Id("ResultSnapshotHash")});

    // Each payload is an optional field here, and on its own this object does not say which one
    // belongs to an event. That choice is made by the arms below, which refer to these fields by
    // name.
    const auto payloadUnion = Object(
        "battle_event_payload_union_v1",
        {OptionalObject("BattleStartedPayload", battleStarted), OptionalObject("UnitLifecyclePayload", unitLifecycle),
         OptionalObject("UnitMergedPayload", unitMerged), OptionalObject("UnitStarChangedPayload", unitStarChanged),
         OptionalObject("AttackStartedPayload", attackStarted),
         OptionalObject("ProjectileSpawnedPayload", projectileSpawned),
         OptionalObject("HitConfirmedPayload", hitConfirmed), OptionalObject("DamageAppliedPayload", damageApplied),
         OptionalObject("CriticalHitPayload", criticalHit), OptionalObject("EnemyKilledPayload", enemyKilled),
         OptionalObject("EnemyReachedGoalPayload", enemyReachedGoal), OptionalObject("SkillCastPayload", skillCast),
         OptionalObject("BattleEndedPayload", battleEnded)});

    // The first three names point at root fields: the payload type, the union and the event type.
    // Each arm then lists a payload type id, its union field and the event types that use it. An
    // event "unit.summoned" therefore goes with "unit_lifecycle_payload" and fills
    // Payload.UnitLifecyclePayload.
    CanonicalTaggedUnionDefinition arms(
        "PayloadTypeId", "Payload", "EventTypeId",
        {CanonicalUnionArmDefinition("battle_started_payload", "BattleStartedPayload", {"battle.started"}),
         CanonicalUnionArmDefinition("unit_lifecycle_payload", "UnitLifecyclePayload",
                                     {"unit.obtained", "unit.summoned", "unit.removed"}),
         CanonicalUnionArmDefinition("unit_merged_payload", "UnitMergedPayload", {"unit.merged"}),
         CanonicalUnionArmDefinition("unit_star_changed_payload", "UnitStarChangedPayload", {"unit.star_changed"}),
         CanonicalUnionArmDefinition("attack_started_payload", "AttackStartedPayload", {"attack.started"}),
         CanonicalUnionArmDefinition("projectile_spawned_payload", "ProjectileSpawnedPayload", {"projectile.spawned"}),
         CanonicalUnionArmDefinition("hit_confirmed_payload", "HitConfirmedPayload", {"hit.confirmed"}),
         CanonicalUnionArmDefinition("damage_applied_payload", "DamageAppliedPayload", {"damage.applied"}),
         CanonicalUnionArmDefinition("critical_hit_payload", "CriticalHitPayload", {"critical.hit"}),
         CanonicalUnionArmDefinition("enemy_killed_payload", "EnemyKilledPayload", {"enemy.killed"}),
         CanonicalUnionArmDefinition("enemy_reached_goal_payload", "EnemyReachedGoalPayload", {"enemy.reached_goal"}),
         CanonicalUnionArmDefinition("skill_cast_payload", "SkillCastPayload", {"skill.cast"}),
         CanonicalUnionArmDefinition("battle_ended_payload", "BattleEndedPayload", {"battle.ended"})});

    // Paths start at the root object, so renaming the Payload field, the union field or a reason
    // field means changing these strings too.
    const std::string obtain = "Payload.UnitLifecyclePayload.ObtainReasonId";
    const std::string remove = "Payload.UnitLifecyclePayload.RemoveReasonId";
    // Three event types share the lifecycle payload, and each needs a rule for both reasons, which
    // makes six. Obtained and summoned require an obtain reason and a null remove reason; removed
    // is the reverse. Another event type on this arm needs its own pair, or both reasons stay
    // optional for it.
    std::vector<CanonicalConditionalNullRuleDefinition> rules = {
        ConditionalNonNull("EventTypeId", "unit.obtained", obtain),
        ConditionalNull("EventTypeId", "unit.obtained", remove),
        ConditionalNonNull("EventTypeId", "unit.summoned", obtain),
        ConditionalNull("EventTypeId", "unit.summoned", remove),
        ConditionalNull("EventTypeId", "unit.removed", obtain),
        ConditionalNonNull("EventTypeId", "unit.removed", remove),
    };

    // Source and target ids are nullable for events that lack one, but both slots are plain
    // integers and carry a number even then. PayloadSchemaVersion is separate from SchemaVersion,
    // so a payload can change its version without the envelope changing.
    const auto root = Object("battle_event_v1", std::move(arms), std::move(rules),
                             {Version("SchemaVersion"),
                              Id("EventId"),
                              Id("EventTypeId"),
                              Id("PayloadTypeId"),
                              Version("PayloadSchemaVersion"),
                              Id("MatchId"),
                              Integer("AuthorityEpoch"),
                              Integer("ServerTick"),
                              Integer("Sequence"),
                              Id("CorrelationId"),
                              Id("CausationId"),
                              Id("OriginEventId"),
                              NullableId("PlayerId"),
                              NullableId("SourceRuntimeId"),
                              NullableId("SourceDefinitionId"),
                              NullableId("TargetRuntimeId"),
                              NullableId("TargetDefinitionId"),
                              Integer("SourceSlot"),
                              Integer("TargetSlot"),
                              ObjectField("Payload", payloadUnion)});
    return Manifest("battle_event", root, 12288, 16384);
}

// Uses the same tagged union pattern as BattleEvent. Trigger, target, lifetime, stacking and
// applicability have one shape for all effects, and just Data varies with the effect type.
CanonicalPurposeManifestPtr ConstellationEffectDefinition() {
    // The two filters, the ability and the damage style may be null, so an effect can leave those
    // conditions out. The star rank range, chance, cooldown and trigger limit are plain integers
    // and must be given.
    const auto trigger = Object("effect_trigger_definition_v1",
                                {Id("EventTypeId"), NullableId("SourceFilterId"), NullableId("TargetFilterId"),
                                 NullableId("RequiredAbilityId"), NullableId("RequiredDamageStyleId"),
                                 Integer("MinimumStarRank"), Integer("MaximumStarRank"), Integer("ChanceFixed"),
                                 Integer("InternalCooldownTicks"), Integer("MaximumTriggersPerBattle")});
    const auto target = Object("effect_target_selector_v1",
                               {Id("TargetSelectorId"), Integer("RangeCellsFixed"), Integer("MaximumTargets"),
                                Boolean("IncludeSource"), Boolean("RequiresAlive")});
    const auto lifetime = Object("effect_lifetime_v1", {Integer("DurationTicks"), Boolean("RequiresSourcePresent"),
                                                        Boolean("RemoveOnSourceRemoved"),
                                                        Boolean("RemoveOnTargetDeath"), Boolean("RemoveOnBattleEnd")});
    const auto stacking =
        Object("effect_stacking_v1", {Id("StackingPolicyId"), Integer("StackLimit"), Id("RefreshPolicyId"),
                                      Id("MultipleSameUnitPolicyId"), Id("StackingGroupId")});
    const auto applicability = Object("effect_applicability_v1", {Boolean("PveEnabled"), Boolean("PvpEnabled"),
                                                                  ArrayField("SupportedModeIds", ArrayOfIds(64))});

    const auto statModifier =
        Object("stat_modifier_data_v1", {Id("TargetStatId"), Id("StageId"), Id("OperationId"), Integer("ValueFixed"),
                                         Integer("Priority"), Id("StackingGroupId")});
    const auto abilityModifier =
        Object("ability_modifier_data_v1",
               {Id("AbilityId"), Id("PropertyId"), Id("OperationId"), Integer("ValueFixed"), Integer("Priority")});
    // Names the attack to make, with its own count, delay and scaling. The attack repeat below
    // names no attack definition and instead says whether the existing attack snapshot is reused.
    const auto extraAttack =
        Object("extra_attack_data_v1", {Id("AttackDefinitionId"), Integer("AttackCount"), Integer("DelayTicks"),
                                        Integer("ScalingFixed"), Id("RetargetPolicyId")});
    const auto attackRepeat = Object("attack_repeat_data_v1", {Integer("RepeatCount"), Integer("IntervalTicks"),
                                                               Boolean("ReuseAttackSnapshot"), Id("RetargetPolicyId")});
    const auto cooldownModifier = Object("cooldown_modifier_data_v1", {Id("AbilityId"), Id("OperationId"),
                                                                       Integer("ValueFixed"), Integer("MinimumTicks")});
    const auto chargeModifier =
        Object("charge_modifier_data_v1",
               {Id("AbilityId"), Integer("MaxChargeDelta"), Id("RecoveryOperationId"), Integer("RecoveryValueFixed")});
    // Field for field the same as the debuff shape below, apart from the definition id. They stay
    // two types with their own schema ids, so a field added to one does not appear in the other.
    const auto buffApplication =
        Object("buff_application_data_v1", {Id("BuffDefinitionId"), Integer("DurationTicks"), Integer("StackCount"),
                                            Integer("StackLimit"), Id("RefreshPolicyId")});
    const auto debuffApplication =
        Object("debuff_application_data_v1", {Id("DebuffDefinitionId"), Integer("DurationTicks"), Integer("StackCount"),
                                              Integer("StackLimit"), Id("RefreshPolicyId")});
    // Modifiers are listed by id and not embedded, so this record alone does not tell what the
    // aura changes. It also has its own target selector and range, apart from those in the
    // effect's Target.
    const auto teamAura = Object("team_aura_data_v1", {Id("AuraId"), Id("TargetSelectorId"), Integer("RangeCellsFixed"),
                                                       Boolean("RequiresSourcePresent"),
                                                       ArrayField("ModifierDefinitionIds", ArrayOfIds(128))});
    const auto resourceGain =
        Object("resource_gain_data_v1",
               {Id("ResourceId"), Integer("AmountFixed"), Boolean("PerTarget"), Integer("MaximumPerTriggerFixed")});

    const auto dataUnion = Object(
        "effect_data_union_v1",
        {OptionalObject("StatModifierData", statModifier), OptionalObject("AbilityModifierData", abilityModifier),
         OptionalObject("ExtraAttackData", extraAttack), OptionalObject("AttackRepeatData", attackRepeat),
         OptionalObject("CooldownModifierData", cooldownModifier), OptionalObject("ChargeModifierData", chargeModifier),
         OptionalObject("BuffApplicationData", buffApplication),
         OptionalObject("DebuffApplicationData", debuffApplication), OptionalObject("TeamAuraData", teamAura),
         OptionalObject("ResourceGainData", resourceGain)});

    // Here each arm has exactly one effect type: "team_aura" goes with "team_aura_data" and the
    // field TeamAuraData. As no shape is shared between types, this schema has no need of the
    // conditional null rules that BattleEvent passes.
    CanonicalTaggedUnionDefinition arms(
        "DataTypeId", "Data", "EffectTypeId",
        {CanonicalUnionArmDefinition("stat_modifier_data", "StatModifierData", {"stat_modifier"}),
         CanonicalUnionArmDefinition("ability_modifier_data", "AbilityModifierData", {"ability_modifier"}),
         CanonicalUnionArmDefinition("extra_attack_data", "ExtraAttackData", {"extra_attack"}),
         CanonicalUnionArmDefinition("attack_repeat_data", "AttackRepeatData", {"attack_repeat"}),
         CanonicalUnionArmDefinition("cooldown_modifier_data", "CooldownModifierData", {"cooldown_modifier"}),
         CanonicalUnionArmDefinition("charge_modifier_data", "ChargeModifierData", {"charge_modifier"}),
         CanonicalUnionArmDefinition("buff_application_data", "BuffApplicationData", {"buff_application"}),
         CanonicalUnionArmDefinition("debuff_application_data", "DebuffApplicationData", {"debuff_application"}),
         CanonicalUnionArmDefinition("team_aura_data", "TeamAuraData", {"team_aura"}),
         CanonicalUnionArmDefinition("resource_gain_data", "ResourceGainData", {"resource_gain"})});

    // VfxDefinitionId is the one field in these schemas declared through ExcludedNullableId.
    // Turning it into a plain NullableId would change the format and not just the spelling.
    const auto root = Object("constellation_effect_definition_v1", std::move(arms),
                             {Version("SchemaVersion"), Id("EffectId"), Id("EffectTypeId"), Id("DataTypeId"),
                              Version("DataSchemaVersion"), ObjectField("Trigger", trigger),
                              ObjectField("Target", target), ObjectField("Lifetime", lifetime),
                              ObjectField("Stacking", stacking), ObjectField("Applicability", applicability),
                              ObjectField("Data", dataUnion), ExcludedNullableId("VfxDefinitionId")});
    return Manifest("constellation_effect_definition", root, 24576, 32768);
}

} // namespace

// The one function here that other source files can call, since the builders sit in an unnamed
// namespace; a new manifest has to be added here to be reached. It appends to out without clearing
// it and builds new objects on each call, so a second call on the same vector adds all four again.
void AddBattleManifests(std::vector<CanonicalPurposeManifestPtr>& out) {
    out.push_back(LoadoutSnapshot());
    out.push_back(EventIdentity());
    out.push_back(BattleEvent());
    out.push_back(ConstellationEffectDefinition());
}

} // namespace Pelloran::Core::Contracts::SchemaBuilders
