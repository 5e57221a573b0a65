#include "screens/heroes/practice_inlay.h"

namespace Pelloran::Screens::Heroes {

PracticeInlay& PracticeInlay::Place(Platform::Ui::Node& owner, std::string id, Platform::Color color, float) {
    PracticeInlay& inlay = owner.CreateChild(std::move(id)).AddComponent<PracticeInlay>();
    inlay.SetTint(color);
    return inlay;
}

void PracticeInlay::Rule() { rule_ = true; }
void PracticeInlay::SetTint(Platform::Color tint) { tint_ = tint; }
void PracticeInlay::Awake() { SetRaycastTarget(false); }
void PracticeInlay::Draw(const Platform::Rect&) {}

} // namespace Pelloran::Screens::Heroes
