#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/units/ball_visual_definition.h"

namespace Pelloran::Visuals {

// A hero's worn look built from up to three ball visuals (an appearance, a frame and a chroma), each
// key composed once and kept.
class ComposedBallVisuals {
public:
    static constexpr std::string_view FallbackPath = "BallVisuals/BallVisual_PurpleSword";
    static constexpr std::string_view IdPrefix = "ComposedUnitVisual_";

    // Hero, appearance, frame and chroma ids joined by "|"; a missing one is empty text.
    static std::string Key(std::string_view heroId, const Core::Units::BallVisualDefinition* appearance,
                           const Core::Units::BallVisualDefinition* frame,
                           const Core::Units::BallVisualDefinition* chroma);
    // The body picture: the body sprite of a layered visual that has one, else the composite sprite.
    static const std::string& BodyPicture(const Core::Units::BallVisualDefinition& visual);

    // No hero gives the fallback; no appearance takes the fallback's place; with neither a frame nor a
    // chroma the appearance itself is the look.
    std::shared_ptr<const Core::Units::BallVisualDefinition>
    Compose(std::string_view heroId, std::shared_ptr<const Core::Units::BallVisualDefinition> appearance,
            const Core::Units::BallVisualDefinition* frame, const Core::Units::BallVisualDefinition* chroma,
            std::shared_ptr<const Core::Units::BallVisualDefinition> fallback);
    size_t Count() const { return cache_.size(); }

private:
    std::map<std::string, std::shared_ptr<const Core::Units::BallVisualDefinition>, std::less<>> cache_;
};

} // namespace Pelloran::Visuals
