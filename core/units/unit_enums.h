/*
 * Numbers the kinds, styles and effects that hero assets store and that the other units code
 * branches on. The fixed int32_t base can hold a stored number that has no enumerator, so a switch
 * needs a default path, as in the role resolver. The explicit values are a data format:
 * renumbering them changes what existing assets mean, while a new entry can take a free number.
 */
#pragma once

#include <cstdint>

// The enumerations of the hero model; assets store these numbers.
namespace Pelloran::Core::Units {

// The numbers are not a ranking, since Legendary is 1 and Rare is 3, so compare for equality and
// not with < or >. UpgradeCost tests for Legendary alone and prices the other rarities alike.
enum class UnitRarity : int32_t { Common = 0, Legendary = 1, Epic = 2, Rare = 3, Basic = 4 };

// Automatic asks for a derived role. UnitRoleResolver::Resolve yields Attack, Support, Control or
// Defense, so Summon has to be authored.
enum class UnitRole : int32_t { Automatic = 0, Attack = 1, Support = 2, Control = 3, Summon = 4, Defense = 5 };

enum class UnitCombatStyle : int32_t {
    Single = 0,
    Area = 1,
    Chain = 2,
    Pierce = 3,
    Echo = 4,
    Multi = 5,
    ReversePath = 6,
    Support = 7,
};

enum class UnitMergeKind : int32_t { Standard = 0, RankCatalyst = 1, Equalizer = 2 };

enum class UnitStarProgressionMode : int32_t { LegacyCurve = 0, Linear = 1 };

// Several kinds decide a derived role: Bounty gives Support, for example, and Chill can give
// Control. ReversePath is 10 here but 6 in UnitCombatStyle, so the two numbers are not
// interchangeable.
enum class UnitPassiveKind : int32_t {
    None = 0,
    Burn = 1,
    Chill = 2,
    ArmorBreak = 3,
    Bounty = 4,
    Stagger = 5,
    DamageAura = 6,
    TimeAcceleration = 7,
    BossSlayer = 8,
    AreaBurst = 9,
    ReversePath = 10,
    LunarMark = 11,
    WarAura = 12,
    StarChain = 13,
    SoulEcho = 14,
    SolarRupture = 15,
    FrostPierce = 16,
    PhoenixRebirth = 17,
    ThunderStun = 18,
    PhaseStrike = 19,
    MagicCorrosion = 20,
    RuzezireBlaze = 21,
};

// Zero is a real effect here, not an absence; a hero without an ultimate has an empty optional in
// UnitDefinition.
enum class UltimateEffectKind : int32_t {
    MeteorFall = 0,
    AbsoluteZero = 1,
    ThunderDomain = 2,
    VerdantRenewal = 3,
    AegisImpact = 4,
    PrismOverdrive = 5,
    TimeDominion = 6,
    FinalDevour = 7,
    Supernova = 8,
    GoldenSwordRain = 9,
    MoonEclipse = 10,
    WarGodFormation = 11,
    QuesselLoom = 12,
    AbyssRequiem = 13,
    SolarAnnihilation = 14,
    WyrmBlizzard = 15,
    PhoenixJudgment = 16,
    HeavenlyTribunal = 17,
    DimensionalSever = 18,
    EternalMagicEclipse = 19,
};

// 100 to 114 are the legendary mechanics.
enum class UnitMechanicKind : int32_t {
    // Zero means no mechanic and makes IsConfigured() false.
    None = 0,
    Scorch = 1,
    FrostLock = 2,
    ArmorCrack = 3,
    WeaknessMark = 4,
    Execute = 5,
    OpeningStrike = 6,
    BossHunter = 7,
    CadenceBurst = 8,
    CriticalLens = 9,
    CriticalForge = 10,
    TempoSurge = 11,
    WoundedFury = 12,
    PackResonance = 13,
    StarGrowth = 14,
    SplashPulse = 15,
    ChainReach = 16,
    PiercingWave = 17,
    TwinShot = 18,
    BountyCore = 19,
    StunPulse = 20,
    GravityWell = 21,
    RandomFlux = 22,
    LastEnemy = 23,
    CrowdBreaker = 24,
    TimedRankGrowth = 25,
    TaijiFormation = 26,
    CurrentHealthStrike = 27,
    AdjacentDamageAura = 28,
    ResistanceBreak = 29,
    Pursuit = 30,
    DarkBlade = 31,
    SnowbellAura = 32,
    DawnJudgement = 100,
    MeteorCadence = 101,
    FrozenShatter = 102,
    SandOfTime = 103,
    PrismaticPierce = 104,
    DragonFormation = 105,
    LanternHaste = 106,
    SoulHarvest = 107,
    StormConduction = 108,
    EclipseCorrosion = 109,
    BossJudgement = 110,
    MirrorEcho = 111,
    NightAmbush = 112,
    TidalPulse = 113,
    AnchorGuard = 114,
};

// The numbering has gaps, such as 13. The star-fate attack bonus looks up 61 for a MeteorCadence
// hero and 34 for the rest.
enum class ConstellationEffectKind : int32_t {
    None = 0,
    AttackMultiplier = 1,
    AttackSpeedMultiplier = 2,
    CriticalDamageBonus = 3,
    MechanicStrength = 4,
    MechanicDuration = 5,
    LegendaryMastery = 6,
    CriticalChanceBonus = 7,
    MoonfanBasicEcho = 10,
    MoonfanThirdHitEcho = 11,
    MoonfanSixUnitCriticalDamageBonus = 12,
    MoonfanResistanceZero = 14,
    MoonfanLunarEnhancement = 15,
    RuzezireFullFieldBasic = 20,
    RuzezireCriticalChancePerStar = 21,
    RuzezireBasicSlow = 22,
    RuzezireBlazeDuration = 23,
    TaijiWhiteCraneCriticalBonus = 30,
    TaijiMergeCloudHands = 31,
    TaijiFiveTargetBasic = 32,
    TaijiCriticalOverflowConversion = 33,
    TaijiBaseAttackAndCalmHaste = 34,
    PursuitDoubleStack = 40,
    PursuitInitialAndMerge = 41,
    PursuitPassive = 42,
    AttackIntervalReduction = 43,
    PursuitFixedCritical = 44,
    HunterExecution = 50,
    StarfallCount = 60,
    StarfallBaseAttack = 61,
    StarfallLock = 62,
    StarfallCritical = 63,
};

} // namespace Pelloran::Core::Units
