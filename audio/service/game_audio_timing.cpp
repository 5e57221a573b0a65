/*
 * Gives the wait before a cue may sound again: a switch for individually tuned cues, then a choice
 * by kind for the rest.
 */
#include "audio/service/game_audio_timing.h"

namespace Pelloran::Audio {

float GameAudioTiming::Cooldown(GameSfx cue) {
    switch (cue) {
    case GameSfx::UiClick: return 0.05f;
    case GameSfx::UiConfirm: return 0.1f;
    case GameSfx::Summon: return 0.08f;
    case GameSfx::Merge: return 0.06f;
    case GameSfx::Upgrade: return 0.15f;
    case GameSfx::Attack: return VolleyGap;
    case GameSfx::RuzezireImpact: return 0.1f;
    case GameSfx::FireIgnite: return 0.2f;
    case GameSfx::HunterHeavyBlade: return 0.12f;
    case GameSfx::HunterSwiftCut: return 0.07f;
    case GameSfx::EliteShieldBreak: return 0.25f;
    case GameSfx::EclipseCorrosion: return 0.2f;
    case GameSfx::BossJudgement: return 0.4f;
    case GameSfx::RewardClaim: return 0.2f;
    default: break;
    }
    const auto value = static_cast<int32_t>(cue);
    // Applies to accents asked for through PlayRuntimeSound; the accent queue calls Start directly
    // and keeps AccentInterval instead.
    if (IsAccent(cue)) return 0.32f; // as the effects layer's own per-hero limit
    // Relies on the co-op cues having the highest values, so a cue added after them also gets
    // 0.25.
    if (value >= static_cast<int32_t>(GameSfx::CoopSignal)) return 0.25f;
    return 0.12f; // the other hero and skill cues
}

} // namespace Pelloran::Audio
