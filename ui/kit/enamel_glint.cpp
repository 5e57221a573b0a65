#include "ui/kit/enamel_glint.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using Platform::Numbers::Pi;

EnamelGlint* EnamelGlint::Appear(Platform::Ui::Node& parent) {
    if (UiMotionPolicy::ReducedEffects()) return nullptr;
    Platform::Ui::Image& band = UiFactory::Panel("EnamelGlint", parent, {1, 1, 1, 0}, {-0.3f, 0}, {0, 1});
    band.SetRaycastTarget(false);
    EnamelGlint& glint = band.GetNode().AddComponent<EnamelGlint>();
    glint.band = &band;
    glint.ReceiveUpdates(true, false);
    glint.Show();
    return &glint;
}

void EnamelGlint::Update(float unscaledDeltaTime) {
    age += std::max(0.0f, unscaledDeltaTime);
    if (age >= Seconds) {
        GetNode().Destroy();
        return;
    }
    Show();
}

void EnamelGlint::Show() {
    const float t = std::clamp(age / Seconds, 0.0f, 1.0f);
    const float left = -0.3f + 1.3f * t;
    GetNode().Transform().Place({left, 0}, {left + 0.3f, 1});
    band->SetColor({1, 1, 1, PeakAlpha * std::sin(Pi * t)});
}

} // namespace Pelloran::UI
