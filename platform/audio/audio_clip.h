#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Platform::Audio {

// Decoded sound: interleaved float samples (-1..1) with a channel count and a sample rate. Immutable,
// so one clip can be shared by every source that plays it.
class AudioClip {
public:
    // Throws ArgumentError when the channels or the frequency are not positive or the samples are not
    // a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int32_t channels,
                                             int32_t frequency);
    // A WAV, Ogg or other libsndfile file; none (and the reason in `error`) when it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path, std::string* error = nullptr);
    // "Audio/Brand/Startup" under the root as a .wav or an .ogg file; none when missing or when the
    // path is not a safe resource path.
    static std::shared_ptr<AudioClip> LoadResource(const std::filesystem::path& root, std::string_view resourcePath,
                                                   std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    int32_t Channels() const { return channels_; }
    int32_t Frequency() const { return frequency_; }
    // Frames: samples per channel.
    int64_t Samples() const { return static_cast<int64_t>(data_.size()) / channels_; }
    // Seconds.
    float Length() const { return static_cast<float>(static_cast<double>(Samples()) / frequency_); }
    const std::vector<float>& Data() const { return data_; }
    // Unique for the process; devices key their uploaded copies by it.
    uint64_t Id() const { return id_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int32_t channels, int32_t frequency);

    std::string name_;
    std::vector<float> data_;
    int32_t channels_;
    int32_t frequency_;
    uint64_t id_;
};

} // namespace Pelloran::Platform::Audio
