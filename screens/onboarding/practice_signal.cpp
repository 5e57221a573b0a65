#include "screens/onboarding/practice_signal.h"

namespace Pelloran::Screens::Onboarding {

PracticeSignal& PracticeSignal::AddTo(Platform::Ui::Node& parent) {
    Platform::Ui::Node& box = parent.CreateChild("PracticeSignal");
    box.Transform().Stretch();
    PracticeSignal& signal = box.AddComponent<PracticeSignal>();
    signal.SetRaycastTarget(false);
    return signal;
}

void PracticeSignal::Target(Platform::Ui::Node* first, Platform::Ui::Node* second, bool chosen) {
    first_ = first;
    second_ = first ? second : nullptr;
    choose_ = chosen;
    SetVerticesDirty();
}

void PracticeSignal::Draw(const Platform::Rect& rect) { (void)rect; }

} // namespace Pelloran::Screens::Onboarding
