#pragma once

#include <optional>
#include <string_view>

#include "core/units/ball_visual_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/duel_orb_drivers.h"

namespace Pelloran::Visuals {

// A hero shown off the board (upgrade cards, drafts, recaps, thumbnails): its ball in the look with the
// glass and the hero's own motif the board lays over it, still. Rebinding reuses the layers.
class HeroBallPortrait {
public:
    // A "BallVisual" in `holder`, aspect kept, with the orb layers after it.
    explicit HeroBallPortrait(Platform::Canvas::Node& holder);

    // Shows the look, or nothing for none; the motif is the hero's, the glass is tinted by `hue`.
    void Bind(const Core::Units::BallVisualDefinition* look, std::string_view heroId, Platform::Color hue);

    BallVisualView& View() const { return *view_; }
    const Visuals::DuelOrbPreview& Orb() const { return *orb_; }

private:
    BallVisualView* view_;
    std::optional<Visuals::DuelOrbPreview> orb_;
};

} // namespace Pelloran::Visuals
