#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/units/unit_definition.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/kit_drawn_graphic.h"

namespace Pelloran::UI {

// The round plate behind an avatar, or, as the shield, the stand-in crest of a player without a hero.
class AvatarPlate final : public KitDrawnGraphic {
public:
    void SetShield(bool shield);
    bool Shield() const { return shield_; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    AvatarPlate() = default;

    bool shield_ = false;
};

// A player's avatar: the chosen hero's ball as a still thumbnail on a gilded plate, in the look the
// caller resolves, with the season halo around it. The ball art comes from the installed thumbnail
// source; without a hero that shows, a shield stands in. It never takes touches.
struct PlayerAvatarView {
    using HeroLookup = std::function<const Core::Units::UnitDefinition*(std::string_view id)>;
    // The look id a hero is shown in (a resolved appearance id); empty for its default look.
    using LookResolver = std::function<std::string(const Core::Units::UnitDefinition& hero)>;

    // The hero shown when the avatar id names none.
    static constexpr std::string_view FallbackHeroId = "flare";
    static constexpr float HaloMargin = -0.07f;

    // Adds "PlayerAvatar" between the anchors inside the parent, its "Face" the largest square there. `halo` is a
    // season month "yyyy-MM", or empty for none.
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& parent, std::string_view id, const HeroLookup& units,
                                         const LookResolver& resolve, Platform::Vector2 min, Platform::Vector2 max,
                                         std::string_view halo);
};

} // namespace Pelloran::UI
