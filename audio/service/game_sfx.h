/*
 * Numbers the game's sound cues and marks the stretch of them that are accents. The values are
 * more than labels: GameSoundBank uses a cue's value as an array index, as the seed of its noise
 * and, for cues with no recipe of their own, to choose pitch and shape, so renumbering a cue can
 * change how it sounds. GameSfxName gives the name under which a cue's authored file is looked up.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Pelloran::Audio {

// The game's sound cues. 2 and 8 have no cue; the co-op cues follow the accents.
enum class GameSfx : int32_t {
    UiClick = 0,
    UiConfirm = 1,
    Summon = 3,
    Merge = 4,
    Upgrade = 5,
    Attack = 6,
    RuzezireImpact = 7,
    FireIgnite = 9,
    HunterHeavyBlade = 10,
    HunterSwiftCut = 11,
    EliteShieldBreak = 12,
    TaijiSingleWhip = 13,
    TaijiWhiteCrane = 14,
    TaijiCloudHands = 15,
    TaijiBorrowForce = 16,
    TaijiBorrowPulse = 17,
    EclipseCorrosion = 18,
    BossJudgement = 19,
    MirrorEcho = 20,
    TidalPulse = 21,
    GrowthComplete = 22,
    MintBloom = 23,
    NightAmbush = 24,
    AnchorGuard = 25,
    TriplePulse = 26,
    IronThorn = 27,
    HexMist = 28,
    BurstWave = 29,
    RewardClaim = 30,
    ArcRelay = 31,
    StarPierce = 32,
    StoneBind = 33,
    AccentAscender = 34,
    AccentBloom = 35,
    AccentBreaker = 36,
    AccentChaos = 37,
    AccentChorus = 38,
    AccentDawnray = 39,
    AccentDawnwarden = 40,
    AccentDragonvein = 41,
    AccentEmberseed = 42,
    AccentEqualizer = 43,
    AccentFirefly = 44,
    AccentFlare = 45,
    AccentForge = 46,
    AccentFrost = 47,
    AccentFrostqueen = 48,
    AccentGravity = 49,
    AccentGuardian = 50,
    AccentHourglass = 51,
    AccentHunter = 52,
    AccentIriscrown = 53,
    AccentLens = 54,
    AccentMoonfan = 55,
    AccentNova = 56,
    AccentPrism = 57,
    AccentPursue = 58,
    AccentRankcatalyst = 59,
    AccentReaper = 60,
    AccentSentinel = 61,
    AccentShock = 62,
    AccentSnowbell = 63,
    AccentSoulpact = 64,
    AccentStarfall = 65,
    AccentStormcrown = 66,
    AccentSwift = 67,
    AccentSyl = 68,
    AccentTempo = 69,
    AccentTwin = 70,
    AccentVoid = 71,
    AccentVolt = 72,
    AccentXuanwu = 73,
    CoopSignal = 74,
    CoopAssist = 75,
    CoopWard = 76,
    CoopRescue = 77,
    CoopLink = 78,
    CoopBreak = 79,
    CoopResonance = 80,
};

// One past the highest value, 80, and not the number of cues, because the gaps count too. It sizes
// arrays that are indexed by value.
inline constexpr int32_t GameSfxCount = 81;
inline constexpr GameSfx FirstAccent = GameSfx::AccentAscender;
inline constexpr GameSfx LastAccent = GameSfx::AccentXuanwu;

// Both ends belong to the range: 34 and 73 pass, CoopSignal at 74 does not. An accent numbered
// outside this stretch would be missed.
inline constexpr bool IsAccent(GameSfx cue) {
    return static_cast<int32_t>(cue) >= static_cast<int32_t>(FirstAccent) &&
           static_cast<int32_t>(cue) <= static_cast<int32_t>(LastAccent);
}

// The member's name ("Merge"), or empty for a value without a cue.
std::string_view GameSfxName(GameSfx cue);

} // namespace Pelloran::Audio
