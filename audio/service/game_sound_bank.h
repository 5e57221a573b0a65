#pragma once

#include <array>
#include <filesystem>
#include <memory>

#include "audio/service/game_music_context.h"
#include "audio/service/game_sfx.h"
#include "platform/audio/audio_clip.h"

namespace Pelloran::Audio {

// The clip of every cue and music context: an authored file "Audio/Sfx/<cue>" or "Audio/Music/<context>"
// (.wav or .ogg under the asset root) when one exists, else a sound made in code. Each is made or loaded
// on first use and kept.
class GameSoundBank {
public:
    // An empty root looks for no files.
    explicit GameSoundBank(std::filesystem::path assetRoot);

    // None for a value without a cue.
    const std::shared_ptr<const Platform::Audio::AudioClip>& Cue(GameSfx cue);
    // None for None and values outside the enumeration.
    const std::shared_ptr<const Platform::Audio::AudioClip>& Music(GameMusicContext context);

    // The sounds made in code: short shaped tones, chords and noise bursts, and a loop per context.
    static constexpr int32_t SampleRate = 22050;
    static std::shared_ptr<const Platform::Audio::AudioClip> MakeCue(GameSfx cue);
    static std::shared_ptr<const Platform::Audio::AudioClip> MakeMusic(GameMusicContext context);
    // A short rising chord for the brand opening when its authored sound is missing.
    static std::shared_ptr<const Platform::Audio::AudioClip> MakeBrandSting();

private:
    std::filesystem::path root_;
    std::array<std::shared_ptr<const Platform::Audio::AudioClip>, GameSfxCount> cues_;
    std::array<bool, GameSfxCount> cueLooked_{};
    std::array<std::shared_ptr<const Platform::Audio::AudioClip>, GameMusicContextCount> music_;
    std::array<bool, GameMusicContextCount> musicLooked_{};
    std::shared_ptr<const Platform::Audio::AudioClip> none_;
};

} // namespace Pelloran::Audio
