#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "ui/kit/kit_drawn_graphic.h"

namespace Pelloran::UI {

// The season halo of a "yyyy-MM" month: a jewelled ring in the month's colour, closed with twelve
// month studs and a crest when full, or an open arc around a portrait when partial.
class SeasonOrbit final : public KitDrawnGraphic {
public:
    static constexpr int32_t Seasons = 6;
    // The six ring names in their turn; the legend adds "星環".
    static const std::array<std::string_view, Seasons>& Names();
    static const std::array<Platform::Color, Seasons>& Colors();

    // Adds the ring "SeasonOrbit" inside the parent, inset by `margin` of the parent on every side (a
    // negative margin reaches outside); nothing for an empty month.
    static SeasonOrbit* Add(Platform::Canvas::Node& parent, std::string_view month, bool full, float margin);
    // The ring's name for the month, "" for an empty month.
    static std::string Legend(std::string_view month);
    // Which of the six a month is: consecutive months take the six in turn. A key that is not
    // "yyyy-MM" still gets one, from its text.
    static int32_t SeasonOf(std::string_view month);

    int32_t Season() const { return season_; }
    int32_t Month() const { return month_; }
    bool Full() const { return full_; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    SeasonOrbit() = default;

    int32_t season_ = 0;
    int32_t month_ = 0; // 1..12, 0 when the key has none
    bool full_ = true;
};

} // namespace Pelloran::UI
