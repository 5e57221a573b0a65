/*
 * Builds clips from samples in memory or from sound files. LoadResource checks the resource path
 * and finds a file, Load decodes it through libsndfile, and Create validates the samples and
 * constructs the clip. Create throws on bad arguments, while the loaders answer an unreadable file
 * with null and an optional message.
 */
#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <atomic>

#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"

namespace Pelloran::Platform::Audio {

namespace {

// Atomic, so clips created on different threads still get distinct ids.
std::atomic<uint64_t> nextId{1};

// Refuses files whose samples would not fit in memory sensibly (an hour of 8-channel 48 kHz audio).
constexpr int64_t MaxSamples = int64_t{48000} * 3600 * 8;

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int32_t channels, int32_t frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency),
      id_(nextId.fetch_add(1)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int32_t channels,
                                             int32_t frequency) {
    if (channels < 1) throw ArgumentOutOfRangeError("channels", "A clip needs at least one channel.");
    if (frequency < 1) throw ArgumentOutOfRangeError("frequency", "The sample rate must be positive.");
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        throw ArgumentError("The sample count must be a whole number of frames.", "samples");
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string* error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // A failed open leaves no handle to ask, so libsndfile's error is read with a null one.
        SetError(error, path.string() + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    // The channel test must come first, since it guards the division. Dividing the limit instead
    // of multiplying the frames keeps a huge frame count from overflowing; stereo may have
    // 691,200,000 frames, four hours at 48 kHz.
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0 || info.frames > MaxSamples / info.channels) {
        SetError(error, path.string() + ": unsupported length, channels or sample rate");
    } else {
        std::vector<float> samples(static_cast<size_t>(info.frames) * info.channels);
        const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
        // Decoding may yield fewer frames than announced: 400 of 1000 stereo frames leave 800
        // samples, and a negative count leaves an empty clip.
        samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * info.channels);
        clip = Create(path.stem().string(), std::move(samples), info.channels, info.samplerate);
    }
    sf_close(file);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::filesystem::path& root, std::string_view resourcePath,
                                                   std::string* error) {
    if (!AssetDatabase::IsSafeResourcePath(resourcePath)) {
        SetError(error, "not a safe resource path");
        return nullptr;
    }
    // The first file that exists decides: a .wav that fails to decode is not replaced by an .ogg
    // beside it.
    for (const char* extension : {".wav", ".ogg"}) {
        const std::filesystem::path path = root / (std::string(resourcePath) + extension);
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) {
            auto clip = Load(path, error);
            // Load named the clip after the file stem ("Startup"); a resource carries its whole
            // path instead.
            if (clip) clip->name_ = std::string(resourcePath);
            return clip;
        }
    }
    SetError(error, std::string(resourcePath) + ": no .wav or .ogg file");
    return nullptr;
}

} // namespace Pelloran::Platform::Audio
