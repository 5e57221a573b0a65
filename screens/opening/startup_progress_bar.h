#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Opening {

// The opening's drawn progress bar: four pills (rim, well, fill, highlight), a status line and a
// percentage.
class StartupProgressBar final : public UI::AstrolabeGraphic {
public:
    // The opening's bar stands low on the screen, under the artwork.
    static constexpr float OpeningBaseline = 0.052f;
    // Builds the bar in the safe area and sets 0 % with "正在載入Vexmoor…". Its lower edge stands at the
    // baseline (a fraction of the safe area's height); with a plate it sits on a dark rounded card of its
    // own, for a bar shown over a screen's controls.
    static StartupProgressBar& Create(Platform::Canvas::Node& safeArea, float baseline = OpeningBaseline,
                                      bool plate = false);

    // A given message that differs becomes the caption; the value is clamped to 0..100 and, when it
    // differs, shown and drawn.
    void Set(int32_t value, std::string_view message = {});

    // -1 until the first Set.
    int32_t Percent() const { return displayed_; }
    std::string Caption() const;
    Platform::Canvas::Text* CaptionText() const { return caption_.Get(); }
    Platform::Canvas::Text* PercentText() const { return percent_.Get(); }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    // A pill between x0 and x1 on the centre line y, its colour running from `left` to `right`.
    void Pill(float x0, float x1, float y, float radius, Platform::Color left, Platform::Color right);

    int32_t displayed_ = -1;
    Platform::Canvas::Ref<Platform::Canvas::Text> caption_;
    Platform::Canvas::Ref<Platform::Canvas::Text> percent_;
};

} // namespace Pelloran::Screens::Opening
