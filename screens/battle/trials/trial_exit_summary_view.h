#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Battle {

// The numbers of an abandoned trial run, clamped once on construction.
class TrialExitSummaryContext {
public:
    TrialExitSummaryContext(bool periodic, int32_t stage, int32_t wave, int32_t waveLimit, float elapsedSeconds,
                            int32_t kills, float damage);

    bool Periodic() const { return periodic_; }
    int32_t Stage() const { return stage_; }
    int32_t Wave() const { return wave_; }
    int32_t WaveLimit() const { return waveLimit_; }
    float ElapsedSeconds() const { return elapsedSeconds_; }
    int32_t Kills() const { return kills_; }
    float Damage() const { return damage_; }

private:
    bool periodic_;
    int32_t stage_;
    int32_t wave_;
    int32_t waveLimit_;
    float elapsedSeconds_;
    int32_t kills_;
    float damage_;
};

// The page shown when the player leaves a trial before it ends ("已退出本次試煉"). The first of its
// two buttons pressed disables both and runs its action.
class TrialExitSummaryView {
public:
    static constexpr std::string_view ArtworkResource = "UI/BattlePresentation/EntryBackdrop";

    Platform::Canvas::Text* Title = nullptr;
    Platform::Canvas::Button* RetryButton = nullptr;
    Platform::Canvas::Button* ReturnButton = nullptr;

    // A missing parent or context is an ArgumentNullError naming "parent" or "context".
    static TrialExitSummaryView Build(Platform::Canvas::Node* parent, const TrialExitSummaryContext* context,
                                      std::function<void()> retry, std::function<void()> returnToSelection);

    // The metric lines: "{0} / {1}" of the wave, the whole seconds as "{0:00}:{1:00}" (minutes not
    // capped), and the kills and the whole damage with group separators.
    static std::string WaveLine(const TrialExitSummaryContext& context);
    static std::string DurationLine(const TrialExitSummaryContext& context);
    static std::string KillsLine(const TrialExitSummaryContext& context);
    static std::string DamageLine(const TrialExitSummaryContext& context);
};

} // namespace Pelloran::Screens::Battle
