#pragma once

#include <cstdint>

#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::UI {

// The victory laurels: a short mirrored particle fanfare over a whole overlay in one of the five
// wardrobe styles, once or in a loop, on the unscaled clock.
class SkyFanfare final : public AstrolabeGraphic {
public:
    // None for an item outside 1..5 or under reduced effects; else a full-size "LaurelsOfVictory" under
    // the overlay playing from now.
    static SkyFanfare* Play(Platform::Ui::Node& overlay, int32_t item, bool loop);

    int32_t Style() const { return style_; }
    bool Repeat() const { return repeat_; }
    float Step() const { return step_; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Ui::Node;
    SkyFanfare() = default;
    int32_t style_ = 1;
    bool repeat_ = false;
    float started_ = 0.0f;
    float step_ = 1.0f;
    float next_ = 0.0f;
};

} // namespace Pelloran::UI
