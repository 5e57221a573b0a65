#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/units/ball_visual_definition.h"
#include "ui/kit/hero_thumbnail_source.h"

namespace Pelloran::Visuals {

// The kit's hero thumbnails drawn as still ball views. A view keeps only a pointer to its look, so the
// source keeps every look it has handed out for as long as it lives.
class BallThumbnailSource final : public UI::IHeroThumbnailSource {
public:
    Platform::Canvas::Node* Build(Platform::Canvas::Node& parent, std::string name, std::string_view lookId,
                                  Platform::Vector2 anchorMin, Platform::Vector2 anchorMax) override;

    // The look of a hero id or appearance id, or none when it names no hero.
    std::shared_ptr<const Core::Units::BallVisualDefinition> Look(std::string_view lookId);

private:
    std::map<std::string, std::shared_ptr<const Core::Units::BallVisualDefinition>, std::less<>> looks_;
};

} // namespace Pelloran::Visuals
