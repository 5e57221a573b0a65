#include "screens/battle/trials/trial_exit_summary_view.h"

#include <algorithm>

namespace Pelloran::UI {

TrialExitSummaryContext::TrialExitSummaryContext(bool periodic, int32_t stage, int32_t wave, int32_t waveLimit,
                                                 float elapsedSeconds, int32_t kills, float damage)
    : periodic_(periodic), stage_(std::max(1, stage)), wave_(std::max(0, wave)), waveLimit_(std::max(1, waveLimit)),
      elapsedSeconds_(std::max(0.0f, elapsedSeconds)), kills_(std::max(0, kills)), damage_(std::max(0.0f, damage)) {}

TrialExitSummaryView TrialExitSummaryView::Build(Platform::Ui::Node*, const TrialExitSummaryContext*,
                                                 std::function<void()>, std::function<void()>) {
    return {};
}

} // namespace Pelloran::UI
