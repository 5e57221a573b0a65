#pragma once

#include <cstdint>

#include "audio/service/game_sfx.h"

namespace Pelloran::Audio {

// Every timing rule of the audio service, in one place (seconds of unscaled time).
struct GameAudioTiming {
    // A cue asked for again before this long after it last played is dropped.
    static float Cooldown(GameSfx cue);

    // The basic volley: the attack cue at most once per gap, however many shots and screens report it.
    static constexpr float VolleyGap = 0.06f;

    // The accent queue: one hero accent per interval; an accent offered inside it waits as the one pending
    // accent (a newer offer replaces it) and plays when the interval is over.
    static constexpr float AccentInterval = 0.1f;

    // Voices for cues; when all are busy the one that started first is taken over.
    static constexpr int32_t CueVoices = 16;
};

} // namespace Pelloran::Audio
