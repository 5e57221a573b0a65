#pragma once

#include <string>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Heroes {

// The flat glowing floor under a figure of the practice stage, or, switched by Rule, a thin gilt
// divider.
class PracticeInlay final : public UI::AstrolabeGraphic {
public:
    // A square box `id` centred at `floor` of the owner, squashed flat, holding an inlay in the well look.
    static PracticeInlay& Place(Platform::Canvas::Node& owner, std::string id, Platform::Color color, float floor);
    void Rule();
    void SetTint(Platform::Color tint);
    bool IsRule() const { return rule_; }
    Platform::Color Tint() const { return tint_; }

protected:
    void Awake() override;
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    PracticeInlay() = default;
    // Three four-pointed stars of the size at one point, in bronze, gold and light.
    void GoldTip(Platform::Vector2 at, float size);

    bool rule_ = false;
    Platform::Color tint_ = Platform::Color::White();
};

} // namespace Pelloran::Screens::Heroes
