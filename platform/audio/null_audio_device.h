#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"

namespace Pelloran::Platform::Audio {

// Plays nothing, but its sources keep time: Update moves them through their clips, so a clip that is
// not looped stops at its end and a looped one wraps.
class NullAudioDevice final : public IAudioDevice {
public:
    std::unique_ptr<IAudioSource> CreateSource() override;
    void Update(float deltaSeconds) override;
    bool IsNull() const override { return true; }

    struct SourceState;

private:
    std::vector<std::weak_ptr<SourceState>> sources_;
};

} // namespace Pelloran::Platform::Audio
