#include "screens/battle/trials/trial_landing_view.h"

namespace Pelloran::UI {

void TrialLandingView::Build(Platform::Ui::Node&, const TrialLandingContext&) {}
std::string TrialLandingView::WaveName(int32_t wave) { return std::to_string(wave); }

} // namespace Pelloran::UI
