#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "ui/kit/player_avatar_view.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Screens::Heroes {

// The wardrobe's words and the player's name card: slot headings, item names, and the card built from
// an appearance code.
struct SkySalon {
    static constexpr Platform::Color Dark = Platform::Color::FromBytes(17, 43, 47, 191);

    static std::string Heading(int32_t slot);
    static std::string Name(int32_t slot, int32_t item);
    // The name card "NameCard" of the player handle for the code, with the hero shown in the look (the
    // hero's default when empty).
    static Platform::Canvas::Node& Identity(Platform::Canvas::Node& host, std::string_view user, int32_t code,
                                            const Core::Units::UnitDefinition* unit, std::string_view visual);
    // The painted sky of theme 1..4 with its drifting weather; nothing for any other theme.
    static void Vista(Platform::Canvas::Node& host, int32_t theme);
    // A translucent dark panel "Silk" on the anchors, behind text over painted art; it takes no touches.
    static Platform::Canvas::Image& Darken(Platform::Canvas::Node& host, float left, float bottom, float right,
                                           float top);
    // The returner's enamel ribbon "ReturnRibbon" for title item 5; nothing for any other item.
    static void Braid(Platform::Canvas::Node& host, int32_t item);
    // The player avatar over the whole host, framed by the avatar-frame jewel of the code when it has one.
    static Platform::Canvas::Node& Badge(Platform::Canvas::Node& host, std::string_view portrait,
                                         const UI::PlayerAvatarView::HeroLookup& units,
                                         const UI::PlayerAvatarView::LookResolver& visual, std::string_view halo,
                                         int32_t code);
};

} // namespace Pelloran::Screens::Heroes
