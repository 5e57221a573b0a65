#pragma once

#include <cstdint>
#include <string_view>

#include "core/units/unit_enums.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::UI {

// The drawn ornaments of the hero detail pages, in gilt and the page's accent: a dial, a horizontal
// rule, a level plaque, a crest, the role's emblem, a crystal shard and a progress track.
class RoyalHeroArt final : public AstrolabeGraphic {
public:
    enum class Part : int32_t { Dial = 0, Rule = 1, Level = 2, Crest = 3, Role = 4, Shard = 5, Track = 6 };

    // A rect "Royal" + the part's name on the anchors carrying the part's ornament, ignoring input.
    static RoyalHeroArt& Add(Platform::Canvas::Node& parent, Part part, Platform::Vector2 anchorMin,
                             Platform::Vector2 anchorMax, Platform::Color accent, Core::Units::UnitRole role);
    static std::string_view PartName(Part part);

    Part Shape() const { return part_; }
    Platform::Color Accent() const { return accent_; }
    Core::Units::UnitRole Role() const { return role_; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    RoyalHeroArt() { SetRaycastTarget(false); }

    void DrawDial(Platform::Vector2 c, float r);
    void DrawRule(const Platform::Rect& rect);
    void DrawLevel(const Platform::Rect& rect);
    void DrawCrest(Platform::Vector2 c, float r);
    void DrawRole(Platform::Vector2 c, float r);
    void DrawShard(Platform::Vector2 c, float r);
    void DrawTrack(const Platform::Rect& rect);

    Part part_ = Part::Rule;
    Platform::Color accent_{1, 1, 1, 1};
    Core::Units::UnitRole role_ = Core::Units::UnitRole::Automatic;
};

} // namespace Pelloran::UI
