#pragma once

#include <memory>

#include "platform/audio/audio_device.h"

namespace Pelloran::Platform::Audio {

// The default output through OpenAL Soft. Clips are uploaded once per device and released when no
// source and no owner holds them any more.
class OpenAlAudioDevice final : public IAudioDevice {
public:
    // None when there is no output device.
    static std::unique_ptr<OpenAlAudioDevice> TryOpen();
    ~OpenAlAudioDevice() override;

    std::unique_ptr<IAudioSource> CreateSource() override;
    void Update(float deltaSeconds) override;
    bool IsNull() const override { return false; }

    struct Context;

private:
    explicit OpenAlAudioDevice(std::shared_ptr<Context> context);
    std::shared_ptr<Context> context_;
};

} // namespace Pelloran::Platform::Audio
