/*
 * Turns sound cues and music contexts into names by using the enum value as an index into a
 * constant table. Both lookups check the range first and answer with an empty view for a value
 * outside it, so emptiness serves callers as a validity test. The audio service relies on this: it
 * drops a nameless cue before touching its cooldown slot and ignores a music request whose context
 * has no name. The views point at string literals, so they stay valid for the whole run and
 * nothing is allocated.
 */
#include "audio/service/game_sfx.h"

#include <array>

#include "audio/service/game_music_context.h"

namespace Pelloran::Audio {

namespace {

// Position is the only link between a cue and its name, so entries must follow the enum values:
// UiClick at 0, Merge at 4, the accents from AccentAscender at 34 to AccentXuanwu at 73,
// CoopSignal at 74. The empty entries at 2 and 8 keep later names in place; deleting one would
// shift every name after it and still compile. Surplus names are a compile error, but missing ones
// leave empty views at the end, and PlayRuntimeSound then drops those cues.
constexpr std::array<std::string_view, GameSfxCount> SfxNames{"UiClick",
                                                              "UiConfirm",
                                                              "",
                                                              "Summon",
                                                              "Merge",
                                                              "Upgrade",
                                                              "Attack",
                                                              "RuzezireImpact",
                                                              "",
                                                              "FireIgnite",
                                                              "HunterHeavyBlade",
                                                              "HunterSwiftCut",
                                                              "EliteShieldBreak",
                                                              "TaijiSingleWhip",
                                                              "TaijiWhiteCrane",
                                                              "TaijiCloudHands",
                                                              "TaijiBorrowForce",
                                                              "TaijiBorrowPulse",
                                                              "EclipseCorrosion",
                                                              "BossJudgement",
                                                              "MirrorEcho",
                                                              "TidalPulse",
                                                              "GrowthComplete",
                                                              "MintBloom",
                                                              "NightAmbush",
                                                              "AnchorGuard",
                                                              "TriplePulse",
                                                              "IronThorn",
                                                              "HexMist",
                                                              "BurstWave",
                                                              "RewardClaim",
                                                              "ArcRelay",
                                                              "StarPierce",
                                                              "StoneBind",
                                                              "AccentAscender",
                                                              "AccentBloom",
                                                              "AccentBreaker",
                                                              "AccentChaos",
                                                              "AccentChorus",
                                                              "AccentDawnray",
                                                              "AccentDawnwarden",
                                                              "AccentDragonvein",
                                                              "AccentEmberseed",
                                                              "AccentEqualizer",
                                                              "AccentFirefly",
                                                              "AccentFlare",
                                                              "AccentForge",
                                                              "AccentFrost",
                                                              "AccentFrostqueen",
                                                              "AccentGravity",
                                                              "AccentGuardian",
                                                              "AccentHourglass",
                                                              "AccentHunter",
                                                              "AccentIriscrown",
                                                              "AccentLens",
                                                              "AccentMoonfan",
                                                              "AccentNova",
                                                              "AccentPrism",
                                                              "AccentPursue",
                                                              "AccentRankcatalyst",
                                                              "AccentReaper",
                                                              "AccentSentinel",
                                                              "AccentShock",
                                                              "AccentSnowbell",
                                                              "AccentSoulpact",
                                                              "AccentStarfall",
                                                              "AccentStormcrown",
                                                              "AccentSwift",
                                                              "AccentSyl",
                                                              "AccentTempo",
                                                              "AccentTwin",
                                                              "AccentVoid",
                                                              "AccentVolt",
                                                              "AccentXuanwu",
                                                              "CoopSignal",
                                                              "CoopAssist",
                                                              "CoopWard",
                                                              "CoopRescue",
                                                              "CoopLink",
                                                              "CoopBreak",
                                                              "CoopResonance"};

// None needs a real name, unlike the gaps in the cue table: the service's Music returns early on
// an empty name, so with "" here PlayMusic(None) would be ignored instead of stopping the music. A
// new context needs its name at the index of its value and GameMusicContextCount raised with it;
// until then its name comes back empty and requests for it do nothing.
constexpr std::array<std::string_view, GameMusicContextCount> MusicNames{"None",      "Login",  "Lobby",
                                                                         "Challenge", "Versus", "Coop"};

} // namespace

// Value 4 gives "Merge", 2 gives the empty table entry and -1 fails the range check. Callers
// should test with empty() and not the data pointer: a gap's view points at a literal, while the
// default view for an out-of-range value holds a null pointer.
std::string_view GameSfxName(GameSfx cue) {
    const auto i = static_cast<int32_t>(cue);
    // The comparison is made on the signed value and the cast to size_t follows it; converting -1
    // first would turn it into a huge index.
    return i >= 0 && i < GameSfxCount ? SfxNames[static_cast<size_t>(i)] : std::string_view();
}

// Works as GameSfxName does: 5 gives "Coop", while 6 equals the count and is the first value above
// the range to give an empty view.
std::string_view GameMusicContextName(GameMusicContext context) {
    const auto i = static_cast<int32_t>(context);
    return i >= 0 && i < GameMusicContextCount ? MusicNames[static_cast<size_t>(i)] : std::string_view();
}

} // namespace Pelloran::Audio
