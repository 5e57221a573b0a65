#pragma once

#include "platform/base/rect.h"
#include "ui/kit/kit_drawn_graphic.h"

namespace Pelloran::UI {

// The language button's globe, or, with Check set, the check mark of the chosen language.
class LanguageGlobe final : public KitDrawnGraphic {
public:
    bool Check() const { return check_; }
    void SetCheck(bool check);

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    LanguageGlobe() = default;

    void DrawGlobe(Platform::Vector2 c, float r);
    void DrawCheck(Platform::Vector2 c, float r);

    bool check_ = false;
};

} // namespace Pelloran::UI
