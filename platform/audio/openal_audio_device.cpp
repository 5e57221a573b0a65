/*
 * Plays clips through OpenAL. The device and its sources share one Context, which owns the output
 * handles and a cache of uploaded buffers keyed by clip id. Setting a clip makes the source ask
 * for its buffer, which is converted and uploaded on first use; Update later frees the buffers
 * whose clips are gone. Because sources hold the Context too, the output closes when the last
 * holder lets go.
 */
#include "platform/audio/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/audio/audio_source_base.h"
#include "platform/base/log.h"

namespace Pelloran::Platform::Audio {

struct OpenAlAudioDevice::Context {
    ALCdevice* Device = nullptr;
    ALCcontext* AlContext = nullptr;

    struct Uploaded {
        // Weak, so the cache does not keep a clip alive; its expiry is the signal to free the
        // buffer.
        std::weak_ptr<const AudioClip> Clip;
        ALuint Buffer = 0;
    };
    std::unordered_map<uint64_t, Uploaded> Buffers;

    ~Context() {
        // The order matters: buffers can be deleted only with a context current, a context must
        // not be current when it is destroyed, and the device closes after its context. The null
        // checks serve a Context that TryOpen gave up on halfway.
        alcMakeContextCurrent(AlContext);
        for (auto& [id, uploaded] : Buffers) alDeleteBuffers(1, &uploaded.Buffer);
        alcMakeContextCurrent(nullptr);
        if (AlContext) alcDestroyContext(AlContext);
        if (Device) alcCloseDevice(Device);
    }

    // 16-bit mono or stereo; more channels are folded into two (even ones left, odd ones right).
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = Buffers.find(clip->Id()); it != Buffers.end()) return it->second.Buffer;
        const int32_t channels = clip->Channels();
        const int32_t outChannels = channels == 1 ? 1 : 2;
        const int64_t frames = clip->Samples();
        const std::vector<float>& data = clip->Data();
        std::vector<int16_t> pcm(static_cast<size_t>(frames) * outChannels);
        // Clamping first makes loud samples flatten instead of wrapping around: 1.5 gives 32767,
        // as 1.0 does, and -1.0 gives -32767. A sample that is not finite becomes silence.
        auto toPcm = [](float v) {
            if (!std::isfinite(v)) v = 0.0f;
            return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        };
        for (int64_t f = 0; f < frames; ++f) {
            if (channels <= 2) {
                for (int32_t c = 0; c < channels; ++c) pcm[f * outChannels + c] = toPcm(data[f * channels + c]);
                continue;
            }
            float left = 0.0f, right = 0.0f;
            for (int32_t c = 0; c < channels; ++c) (c % 2 == 0 ? left : right) += data[f * channels + c];
            // Each side is averaged over its own channel count to stay in range. With 5 channels
            // half is 2.5, so the left sum of channels 0, 2 and 4 is divided by 3 and the right
            // sum of 1 and 3 by 2.
            const float half = static_cast<float>(channels) / 2.0f;
            pcm[f * 2] = toPcm(left / std::ceil(half));
            pcm[f * 2 + 1] = toPcm(right / std::floor(half));
        }
        ALuint buffer = 0;
        // Clears an error left by an earlier call, so the check below speaks for this upload
        // alone.
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, outChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->Frequency());
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("The clip " + clip->Name() + " could not be handed to the audio device");
            alDeleteBuffers(1, &buffer);
            // A failure is not cached, so setting the clip again retries the upload. Meanwhile
            // buffer 0 makes Play do nothing.
            return 0;
        }
        Buffers[clip->Id()] = {clip, buffer};
        return buffer;
    }

    void ReleaseUnused() {
        for (auto it = Buffers.begin(); it != Buffers.end();) {
            // A source's clip_ keeps its clip alive, so an expired entry has no source playing its
            // buffer.
            if (it->second.Clip.expired()) {
                alDeleteBuffers(1, &it->second.Buffer);
                it = Buffers.erase(it);
            } else {
                ++it;
            }
        }
    }
};

namespace {

class OpenAlAudioSource final : public AudioSourceBase {
public:
    explicit OpenAlAudioSource(std::shared_ptr<OpenAlAudioDevice::Context> context) : context_(std::move(context)) {
        alGenSources(1, &source_);
        alSourcef(source_, AL_GAIN, Gain());
    }
    ~OpenAlAudioSource() override {
        // OpenAL refuses to delete a buffer that is still attached to a source, so the source lets
        // go of it here, before the base class releases the clip.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }

    void Play() override {
        if (!clip_ || buffer_ == 0) return;
        alSourcePlay(source_); // restarts a source that is already playing
    }
    void Stop() override {
        alSourceStop(source_);
        // Rewinding puts the source back in its initial state with the offset at zero.
        alSourceRewind(source_);
    }
    void Pause() override {
        if (State() == AL_PLAYING) alSourcePause(source_);
    }
    void UnPause() override {
        // The state test matters: playing a stopped source would start it from the beginning.
        if (State() == AL_PAUSED) alSourcePlay(source_);
    }
    bool IsPlaying() const override { return State() == AL_PLAYING; }
    bool IsPaused() const override { return State() == AL_PAUSED; }
    float Time() const override {
        ALfloat seconds = 0.0f;
        alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

protected:
    void OnClip() override {
        // OpenAL rejects a buffer change on a playing or paused source; SetClip has called Stop
        // before this hook runs.
        alSourcei(source_, AL_BUFFER, 0);
        buffer_ = clip_ ? context_->BufferFor(clip_) : 0;
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    }
    void OnLoop() override { alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE); }
    void OnGain() override { alSourcef(source_, AL_GAIN, Gain()); }
    // At the floor of 1e-4 a held source still creeps on by about 0.36 s an hour, and IsPlaying
    // stays true meanwhile.
    void OnPitch() override {
        // OpenAL wants a positive pitch; a vanishing one holds the position as near as it can.
        alSourcef(source_, AL_PITCH, std::max(Rate(), 1e-4f));
    }

private:
    ALint State() const {
        ALint state = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state;
    }

    std::shared_ptr<OpenAlAudioDevice::Context> context_;
    ALuint source_ = 0;
    ALuint buffer_ = 0;
};

} // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::TryOpen() {
    auto context = std::make_shared<Context>();
    context->Device = alcOpenDevice(nullptr);
    // Returning early drops the only reference to the Context, whose destructor closes whatever
    // was opened.
    if (!context->Device) return nullptr;
    context->AlContext = alcCreateContext(context->Device, nullptr);
    if (!context->AlContext || alcMakeContextCurrent(context->AlContext) != ALC_TRUE) return nullptr;
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(context)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::shared_ptr<Context> context) : context_(std::move(context)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

std::unique_ptr<IAudioSource> OpenAlAudioDevice::CreateSource() {
    return std::make_unique<OpenAlAudioSource>(context_);
}

// The frame time is ignored because OpenAL advances its sources by itself.
void OpenAlAudioDevice::Update(float) { context_->ReleaseUnused(); }

} // namespace Pelloran::Platform::Audio
