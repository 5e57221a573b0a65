#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Modules {

// The drawn ornaments of a hero's overclock page: the star chart linking the three module slots to the
// amplifier, the jewelled octagonal socket of a slot card and the plaque under a slot name. Each one
// stretches over its parent, takes no touches and redraws from code at any size.
class OverclockSocketArt final : public UI::AstrolabeGraphic {
public:
    enum class Layer : int32_t { Chart = 0, Socket = 1, Plaque = 2 };

    // One gem colour per slot: attack, breach, universal, amplifier.
    static const std::array<Platform::Color, 4> Stones;

    // "Astrolabe" + the layer's name, stretched over the parent, holding the art of that slot.
    static OverclockSocketArt& Add(Platform::Canvas::Node& parent, Layer layer, int32_t index);
    // The chart behind the slot cards; call it first on the page root.
    static OverclockSocketArt& Chart(Platform::Canvas::Node& root);
    // The socket of a slot card; a grade marks it filled and colours its gems.
    static OverclockSocketArt& Socket(Platform::Canvas::Node& card, int32_t index, std::string_view grade);
    // A plaque under the label on the label's anchors; the label is restyled to read on it.
    static OverclockSocketArt& Plaque(Platform::Canvas::Text& label, int32_t index);

    Layer GetLayer() const { return layer_; }
    int32_t Slot() const { return slot_; }
    bool Filled() const { return filled_; }
    Platform::Color Accent() const { return accent_; }

    static constexpr Platform::Color PlaqueInk = Platform::Color::FromBytes(255, 247, 218, 255);
    static constexpr float PlaqueInset = 22;

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    OverclockSocketArt() { SetRaycastTarget(false); }

    void DrawChart(const Platform::Rect& rect);
    void DrawSocket(const Platform::Rect& rect);
    void DrawPlaque(const Platform::Rect& rect);

    Layer layer_ = Layer::Chart;
    int32_t slot_ = 0;
    bool filled_ = false;
    Platform::Color accent_;
};

} // namespace Pelloran::Screens::Modules
