/*
 * Lets audio tests see what was started without any sound coming out. The device wraps a null
 * device and hands out sources that pass each call on to an inner source; on Play they first
 * append the clip's name and current settings to the device's log. That log is shared by all
 * sources, so its order is the order of starts across voices and music.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/null_audio_device.h"

namespace Pelloran::Audio::Testing {

// The null device, with a log of every Play: which clip, at which pitch and volume, looped or not.
class RecordingAudioDevice final : public Platform::Audio::IAudioDevice {
public:
    struct PlayRecord {
        std::string Clip;
        float Pitch = 1;
        float Volume = 1;
        bool Loop = false;
    };
    std::vector<PlayRecord> Plays;
    // Counts every source ever created; it does not go down when one is destroyed.
    int32_t Sources = 0;

    std::unique_ptr<Platform::Audio::IAudioSource> CreateSource() override {
        ++Sources;
        // The source keeps a pointer to Plays, so this device must outlive the sources it creates.
        return std::make_unique<Source>(inner_.CreateSource(), Plays);
    }
    void Update(float deltaSeconds) override { inner_.Update(deltaSeconds); }
    bool IsNull() const override { return true; }

    std::vector<std::string> Clips() const {
        std::vector<std::string> names;
        for (const PlayRecord& p : Plays) names.push_back(p.Clip);
        return names;
    }

private:
    class Source final : public Platform::Audio::IAudioSource {
    public:
        Source(std::unique_ptr<Platform::Audio::IAudioSource> inner, std::vector<PlayRecord>& log)
            : inner_(std::move(inner)), log_(&log) {}
        void SetClip(std::shared_ptr<const Platform::Audio::AudioClip> clip) override {
            inner_->SetClip(std::move(clip));
        }
        const std::shared_ptr<const Platform::Audio::AudioClip>& Clip() const override { return inner_->Clip(); }
        void SetLoop(bool loop) override { inner_->SetLoop(loop); }
        bool Loop() const override { return inner_->Loop(); }
        void SetVolume(float volume) override { inner_->SetVolume(volume); }
        float Volume() const override { return inner_->Volume(); }
        void SetPitch(float pitch) override { inner_->SetPitch(pitch); }
        float Pitch() const override { return inner_->Pitch(); }
        void SetMute(bool mute) override { inner_->SetMute(mute); }
        bool Mute() const override { return inner_->Mute(); }
        void Play() override {
            // Play without a clip leaves no entry. Pitch, volume and loop are read at this moment,
            // so they must be set before Play; a later change alters the source but not the
            // record.
            if (inner_->Clip())
                log_->push_back({inner_->Clip()->Name(), inner_->Pitch(), inner_->Volume(), inner_->Loop()});
            // Passed on after logging, so IsPlaying and Time still answer as the null device's
            // source does.
            inner_->Play();
        }
        void Stop() override { inner_->Stop(); }
        void Pause() override { inner_->Pause(); }
        void UnPause() override { inner_->UnPause(); }
        bool IsPlaying() const override { return inner_->IsPlaying(); }
        bool IsPaused() const override { return inner_->IsPaused(); }
        float Time() const override { return inner_->Time(); }

    private:
        std::unique_ptr<Platform::Audio::IAudioSource> inner_;
        std::vector<PlayRecord>* log_;
    };

    Platform::Audio::NullAudioDevice inner_;
};

} // namespace Pelloran::Audio::Testing
