/*
 * Plays the game's sounds through sources made by one device: a pool of voices for cues, a looping
 * source for music and one for the brand sting. The static play calls fetch the single service and
 * do nothing unless its engine is playing. Cues, volleys and accents keep separate clocks for when
 * they may next sound, then meet in Start, which picks the voice. Music requests are recorded
 * first; ApplyMusic then brings the music source in line with request and settings, held back
 * while the brand intro runs. Step, run after the frame's updates, releases a waiting accent.
 */
#include "audio/service/game_audio_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/service/game_audio_timing.h"
#include "platform/audio/null_audio_device.h"
#include "platform/engine/engine.h"

namespace Pelloran::Audio {

using Platform::Audio::AudioClip;
using Platform::Audio::IAudioSource;

namespace {

std::unique_ptr<GameAudioService>& Instance() {
    static std::unique_ptr<GameAudioService> service;
    return service;
}

// NaN is tested first because clamp would hand it back unchanged.
float Volume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// 2^((r - 3) / 12) for r = 1..7.
constexpr std::array<float, 7> MergePitches{0.8908987f, 0.9438743f, 1.0f,      1.0594631f,
                                            1.1224620f, 1.1892071f, 1.2599211f};

} // namespace

GameAudioService::GameAudioService(GameAudioHost host)
    : engine_(host.Engine), device_(std::move(host.Device)), settings_(std::move(host.Settings)),
      bank_(std::move(host.AssetRoot)) {
    // From here on device_ and settings_ are never null, so the other methods use them unchecked;
    // only engine_ may be null.
    if (!device_) device_ = std::make_unique<Platform::Audio::NullAudioDevice>();
    if (!settings_) settings_ = std::make_shared<DefaultGameAudioSettings>();
    voices_.resize(GameAudioTiming::CueVoices);
    for (Voice& v : voices_) v.Source = device_->CreateSource();
    music_ = device_->CreateSource();
    music_->SetLoop(true);
    sting_ = device_->CreateSource();
    // Minus infinity is in the past for any clock reading, so the first request is never held
    // back.
    readyAt_.fill(-std::numeric_limits<double>::infinity());
    nextVolley_ = nextAccent_ = -std::numeric_limits<double>::infinity();
    settingsChanged_ = settings_->Changed().Subscribe([this] { ApplySettings(); });
    if (engine_) frame_ = engine_->LateUpdated.Subscribe([this] { Step(); });
}

// Members go in reverse order of declaration: the two subscriptions first, then the sources, and
// device_ after the sources it made. Keep that order in the class.
GameAudioService::~GameAudioService() = default;

GameAudioService& GameAudioService::GetOrCreate() {
    auto& service = Instance();
    if (!service) service = std::make_unique<GameAudioService>(GameAudioHost{});
    return *service;
}

GameAudioService& GameAudioService::Install(GameAudioHost host) {
    auto& service = Instance();
    // The old service is destroyed before the new one is built, so the two never coexist.
    // References from an earlier GetOrCreate dangle afterwards, and counters and the requested
    // music start afresh.
    service.reset();
    service = std::make_unique<GameAudioService>(std::move(host));
    return *service;
}

void GameAudioService::Uninstall() { Instance().reset(); }

void GameAudioService::PlayRuntimeSound(GameSfx cue) { GetOrCreate().Cue(cue, 1.0f); }
void GameAudioService::PlayBasicVolley() { GetOrCreate().Volley(); }
// All ranks share the Merge cooldown: of two merges 0.03 s apart only the first sounds, whatever
// their ranks.
void GameAudioService::PlayMergeSound(int32_t rank) { GetOrCreate().Cue(GameSfx::Merge, MergePitch(rank)); }
void GameAudioService::PlayConfirmedAccent(Platform::Canvas::Component* stage, GameSfx cue) {
    GetOrCreate().Accent(stage, cue);
}
void GameAudioService::LeaveStage(const Platform::Canvas::Component* stage) { GetOrCreate().Leave(stage); }
void GameAudioService::PlayMusic(GameMusicContext context) { GetOrCreate().Music(context); }
void GameAudioService::StopMusicImmediately() { GetOrCreate().StopMusic(); }
void GameAudioService::BeginBrandIntro() {
    GameAudioService& s = GetOrCreate();
    if (s.Playing()) s.intro_ = true;
}
void GameAudioService::PlayBrandSting(std::shared_ptr<const AudioClip> clip) { GetOrCreate().Sting(std::move(clip)); }
void GameAudioService::EndBrandIntro() { GetOrCreate().EndIntro(); }

float GameAudioService::MergePitch(int32_t rank) {
    // Rank 4 reads index 3, 1.0594631, one semitone above rank 3; rank 0 is treated as 1 and rank
    // 9 as 7.
    return MergePitches[static_cast<size_t>(std::clamp(rank, 1, 7) - 1)];
}

GameMusicContext GameAudioService::PlayingMusic() const {
    return music_->IsPlaying() ? musicClip_ : GameMusicContext::None;
}

bool GameAudioService::Playing() const { return engine_ && engine_->IsPlaying(); }

double GameAudioService::Now() const { return engine_ ? engine_->UnscaledTimeAsDouble() : 0.0; }

bool GameAudioService::SoundOn() const { return settings_->SoundEnabled() && Volume(settings_->SoundVolume()) > 0.0f; }

void GameAudioService::Cue(GameSfx cue, float pitch) {
    if (!Playing() || !SoundOn()) return;
    const double now = Now();
    const std::string_view name = GameSfxName(cue);
    // The name test must come first: it rejects values outside the enumeration before they index
    // readyAt_. A cue that fails to start leaves its cooldown untouched. After a Merge at 10.00,
    // one at 10.05 is dropped, and the next may still play from 10.06.
    if (name.empty() || now < readyAt_[static_cast<size_t>(cue)] || !Start(cue, pitch, now)) {
        ++cuesDropped_;
        return;
    }
    readyAt_[static_cast<size_t>(cue)] = now + GameAudioTiming::Cooldown(cue);
}

void GameAudioService::Volley() {
    if (!Playing() || !SoundOn()) return;
    const double now = Now();
    if (now < nextVolley_ || !Start(GameSfx::Attack, 1.0f, now)) {
        ++cuesDropped_;
        return;
    }
    nextVolley_ = now + GameAudioTiming::VolleyGap;
}

void GameAudioService::Accent(Platform::Canvas::Component* stage, GameSfx cue) {
    if (!Playing() || !SoundOn() || !stage || !stage->IsActiveAndEnabled() || !IsAccent(cue)) return;
    const double now = Now();
    // An older accent that is already due goes first; the new offer then waits behind it.
    PumpAccent(now);
    if (now >= nextAccent_ && !pending_.Stage) {
        if (Start(cue, 1.0f, now)) nextAccent_ = now + GameAudioTiming::AccentInterval;
        return;
    }
    // The newest offer is the one worth hearing.
    if (pending_.Stage) ++cuesDropped_;
    pending_.Stage = stage;
    pending_.Cue = cue;
}

void GameAudioService::Leave(const Platform::Canvas::Component* stage) {
    // Only an accent still waiting is forgotten; one already sounding plays on.
    if (!Playing() || !stage || !pending_.Stage.Is(stage)) return;
    pending_ = {};
}

void GameAudioService::PumpAccent(double now) {
    if (!pending_.Stage) {
        pending_ = {}; // a stage destroyed while its accent waited
        return;
    }
    if (now < nextAccent_) return;
    // The slot is emptied before playing, so an accent gets one try. With A played at 2.00, B
    // offered at 2.03 and C at 2.06, C replaces B and sounds in the first step from 2.10 on.
    const PendingAccent accent = pending_;
    pending_ = {};
    // Sound or the stage may have been switched off since the offer.
    if (!SoundOn() || !accent.Stage->IsActiveAndEnabled()) return;
    if (Start(accent.Cue, 1.0f, now)) nextAccent_ = now + GameAudioTiming::AccentInterval;
}

bool GameAudioService::Start(GameSfx cue, float pitch, double now) {
    const std::shared_ptr<const AudioClip>& clip = bank_.Cue(cue);
    if (!clip) return false;
    // Takes the first idle voice; if none is idle, the loop ends on the smallest Started, the
    // earlier voice winning a tie.
    Voice* chosen = &voices_.front();
    for (Voice& v : voices_) {
        if (!v.Source->IsPlaying()) {
            chosen = &v;
            break;
        }
        if (v.Started < chosen->Started) chosen = &v;
    }
    IAudioSource& source = *chosen->Source;
    source.SetClip(clip);
    source.SetPitch(pitch);
    source.SetVolume(Volume(settings_->SoundVolume()));
    source.Play();
    chosen->Cue = cue;
    chosen->Started = now;
    ++cuesPlayed_;
    return true;
}

void GameAudioService::Music(GameMusicContext context) {
    if (!Playing() || GameMusicContextName(context).empty()) return;
    // Recorded even while music is off or the intro runs, so ApplySettings or EndIntro can start
    // it later.
    requestedMusic_ = context;
    if (!intro_) ApplyMusic();
}

void GameAudioService::StopMusic() {
    if (!Playing()) return;
    // Clearing the request as well keeps a later settings change or the end of the intro from
    // bringing the music back.
    requestedMusic_ = GameMusicContext::None;
    music_->Stop();
    musicClip_ = GameMusicContext::None;
}

void GameAudioService::Sting(std::shared_ptr<const AudioClip> clip) {
    if (!Playing() || !clip || !SoundOn()) return;
    sting_->SetClip(std::move(clip));
    sting_->SetVolume(Volume(settings_->SoundVolume()));
    sting_->Play();
}

void GameAudioService::EndIntro() {
    if (!Playing() || !intro_) return;
    intro_ = false;
    // Only the latest request counts: Login then Lobby during the intro starts Lobby alone.
    ApplyMusic();
}

void GameAudioService::ApplyMusic() {
    const bool on = settings_->MusicEnabled() && Volume(settings_->MusicVolume()) > 0.0f;
    if (!on || requestedMusic_ == GameMusicContext::None) {
        music_->Stop();
        musicClip_ = GameMusicContext::None;
        return;
    }
    // Set before the early return, so a volume change reaches a track that plays on without a
    // restart.
    music_->SetVolume(Volume(settings_->MusicVolume()));
    if (musicClip_ == requestedMusic_ && music_->IsPlaying()) return;
    const std::shared_ptr<const AudioClip>& clip = bank_.Music(requestedMusic_);
    if (!clip) return;
    music_->SetClip(clip);
    music_->SetLoop(true);
    music_->Play();
    musicClip_ = requestedMusic_;
}

void GameAudioService::ApplySettings() {
    if (!Playing()) return;
    if (!SoundOn()) {
        for (Voice& v : voices_) v.Source->Stop();
        sting_->Stop();
        // Otherwise an accent offered before the mute could sound if sound came back before its
        // turn.
        pending_ = {};
    } else {
        const float volume = Volume(settings_->SoundVolume());
        for (Voice& v : voices_) v.Source->SetVolume(volume);
        sting_->SetVolume(volume);
    }
    if (!intro_) ApplyMusic();
}

void GameAudioService::Step() {
    device_->Update(engine_ ? engine_->UnscaledDeltaTime() : 0.0f);
    if (Playing()) PumpAccent(Now());
}

} // namespace Pelloran::Audio
