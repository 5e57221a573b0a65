#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "audio/service/game_audio_settings.h"
#include "audio/service/game_music_context.h"
#include "audio/service/game_sfx.h"
#include "audio/service/game_sound_bank.h"
#include "platform/audio/audio_device.h"
#include "platform/base/event.h"
#include "platform/canvas/node.h"

namespace Pelloran::Platform {
class Engine;
}

namespace Pelloran::Audio {

// What the one audio service plays through. Without an engine the game does not count as playing and
// nothing sounds; without a device it uses the null device; without settings the defaults are in force.
struct GameAudioHost {
    Platform::Engine* Engine = nullptr;
    std::unique_ptr<Platform::Audio::IAudioDevice> Device;
    std::shared_ptr<IGameAudioSettings> Settings;
    // Where authored clips are looked for; empty for none.
    std::filesystem::path AssetRoot;
};

// The game's sounds: cues with cooldowns, the basic volley, the merge cue, the hero accent queue, music
// contexts and the brand opening. Every operation is static and answers nothing; each does nothing
// unless the game is playing, and cues need sound on (music needs music on). Main thread only. The
// timings are GameAudioTiming's.
class GameAudioService {
public:
    explicit GameAudioService(GameAudioHost host);
    ~GameAudioService();
    GameAudioService(const GameAudioService&) = delete;
    GameAudioService& operator=(const GameAudioService&) = delete;

    // The one service, made on first use: the installed one, or a silent one until the shell installs it.
    static GameAudioService& GetOrCreate();
    // Replaces the one service (the shell, once the engine and the device exist; tests). Uninstall before
    // the engine goes.
    static GameAudioService& Install(GameAudioHost host);
    static void Uninstall();

    static void PlayUiClick() { PlayRuntimeSound(GameSfx::UiClick); }
    // The cue once at pitch 1; dropped when sound is off, the cue has no clip or it is within its cooldown.
    static void PlayRuntimeSound(GameSfx cue);
    // The attack cue under the volley's own gap.
    static void PlayBasicVolley();
    // The merge cue at pitch 2^((r - 3) / 12), r the rank clamped to 1..7.
    static void PlayMergeSound(int32_t rank);
    static float MergePitch(int32_t rank);
    // Offers a hero accent cue (34..73) of a stage to the accent queue. Ignored unless the stage exists
    // and is active and enabled and sound is on with a volume above 0.
    static void PlayConfirmedAccent(Platform::Canvas::Component* stage, GameSfx cue);
    // Forgets the pending accent when it belongs to this stage.
    static void LeaveStage(const Platform::Canvas::Component* stage);
    // Switches the music context; a clip already playing is never restarted. None stops the music.
    static void PlayMusic(GameMusicContext context);
    static void StopMusicImmediately();
    // Music asked for during the brand opening waits for its end.
    static void BeginBrandIntro();
    static void PlayBrandSting(std::shared_ptr<const Platform::Audio::AudioClip> clip);
    static void EndBrandIntro();

    // What the service is doing, for diagnostics and tests.
    GameMusicContext MusicContext() const { return requestedMusic_; }
    GameMusicContext PlayingMusic() const;
    bool InBrandIntro() const { return intro_; }
    bool HasPendingAccent() const { return static_cast<bool>(pending_.Stage); }
    int64_t CuesPlayed() const { return cuesPlayed_; }
    int64_t CuesDropped() const { return cuesDropped_; }
    GameSoundBank& Sounds() { return bank_; }
    // Steps the device and the accent queue; the engine's frame calls it after the updates.
    void Step();

private:
    bool Playing() const;
    double Now() const;
    bool SoundOn() const;
    void Cue(GameSfx cue, float pitch);
    void Volley();
    void Accent(Platform::Canvas::Component* stage, GameSfx cue);
    void Leave(const Platform::Canvas::Component* stage);
    void Music(GameMusicContext context);
    void StopMusic();
    void Sting(std::shared_ptr<const Platform::Audio::AudioClip> clip);
    void EndIntro();
    void ApplyMusic();
    void ApplySettings();
    void PumpAccent(double now);
    bool Start(GameSfx cue, float pitch, double now);
    Platform::Audio::IAudioSource& FreeVoice();

    struct Voice {
        std::unique_ptr<Platform::Audio::IAudioSource> Source;
        GameSfx Cue = GameSfx::UiClick;
        double Started = -1.0;
    };
    struct PendingAccent {
        Platform::Canvas::Ref<Platform::Canvas::Component> Stage;
        GameSfx Cue = GameSfx::UiClick;
    };

    Platform::Engine* engine_;
    std::unique_ptr<Platform::Audio::IAudioDevice> device_;
    std::shared_ptr<IGameAudioSettings> settings_;
    GameSoundBank bank_;
    std::vector<Voice> voices_;
    std::unique_ptr<Platform::Audio::IAudioSource> music_;
    std::unique_ptr<Platform::Audio::IAudioSource> sting_;
    std::array<double, GameSfxCount> readyAt_{};
    double nextVolley_ = 0.0;
    double nextAccent_ = 0.0;
    PendingAccent pending_;
    GameMusicContext requestedMusic_ = GameMusicContext::None;
    GameMusicContext musicClip_ = GameMusicContext::None;
    bool intro_ = false;
    int64_t cuesPlayed_ = 0;
    int64_t cuesDropped_ = 0;
    Platform::Subscription settingsChanged_;
    Platform::Subscription frame_;
};

} // namespace Pelloran::Audio
