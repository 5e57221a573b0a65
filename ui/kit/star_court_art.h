#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Platform::Ui {
class Button;
}

namespace Pelloran::UI {

// A medal of the meta pages, drawn in code: its cut picks the shape, the enamel its colour, and each
// level adds a rim.
class StarCourtMedal final : public AstrolabeGraphic {
public:
    enum class Cut : int32_t { Frame = 0, Atlas = 1, Jewel = 2, Halo = 3, Spark = 4, Seal = 5, Horizon = 6 };

    void DrawAs(Cut shape, Platform::Color enamel, int32_t size);
    Cut Shape() const { return cut; }
    Platform::Color Enamel() const { return enamel; }
    int32_t Level() const { return level; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Ui::Node;
    StarCourtMedal() { SetRaycastTarget(false); }

    Cut cut = Cut::Frame;
    Platform::Color enamel{1, 1, 1, 1};
    int32_t level = 1;
};

// The anchor-box kit of the meta pages.
struct StarCourtArt {
    static constexpr Platform::Color Ink{0.133f, 0.208f, 0.192f, 1};
    static constexpr Platform::Color Gilt{253 / 255.0f, 207 / 255.0f, 114 / 255.0f, 1};
    static constexpr Platform::Color Jade{0.145f, 0.494f, 0.427f, 1};

    // A named rectangle under the parent on the anchors (left, bottom)-(right, top) with zero offsets.
    static Platform::Ui::Node& Box(Platform::Ui::Node& parent, std::string name, float left, float bottom, float right,
                                   float top);
    // A box holding a drawn medal of the cut, tint and level.
    static StarCourtMedal& Medal(Platform::Ui::Node& parent, std::string name, StarCourtMedal::Cut cut,
                                 Platform::Color tint, float left, float bottom, float right, float top, int32_t level);
    // Makes the rectangle pressable without a press transition (a transparent image when it has no
    // graphic); a press plays the UI click, then the callback.
    static Platform::Ui::Button& Touch(Platform::Ui::Node& rect, std::function<void()> click);
};

} // namespace Pelloran::UI
