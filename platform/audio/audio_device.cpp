/*
 * Tries OpenAL first and falls back to the null device when that cannot open or ForceNull is set,
 * so callers get a device either way.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/null_audio_device.h"
#include "platform/audio/openal_audio_device.h"
#include "platform/base/log.h"

namespace Pelloran::Platform::Audio {

std::unique_ptr<IAudioDevice> AudioDevice::Open(AudioDeviceOptions options) {
    if (!options.ForceNull) {
        if (auto device = OpenAlAudioDevice::TryOpen()) return device;
        Log::Info("No audio output device; sound is silent");
    }
    return std::make_unique<NullAudioDevice>();
}

} // namespace Pelloran::Platform::Audio
