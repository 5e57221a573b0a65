/*
 * Builds hero thumbnails as portraits under a new node, with looks found by id and remembered.
 * Build asks Look first and adds nothing to the parent when the id names no hero.
 */
#include "visuals/balls/ball_thumbnail_source.h"

#include <vector>

#include "core/units/legendary_roster.h"
#include "platform/canvas/graphic.h"
#include "visuals/balls/hero_ball_portrait.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Visuals {

std::shared_ptr<const Core::Units::BallVisualDefinition> BallThumbnailSource::Look(std::string_view lookId) {
    if (lookId.empty()) return nullptr;
    if (auto it = looks_.find(lookId); it != looks_.end()) return it->second;
    auto look = HeroBallVisuals::For(lookId);
    // For() answers the shared fallback ball for a name it does not know; here that is no hero.
    if (!look || (look == HeroBallVisuals::Fallback() && !Core::Units::LegendaryRoster::Find(lookId))) return nullptr;
    return looks_.emplace(std::string(lookId), std::move(look)).first->second;
}

Platform::Canvas::Node* BallThumbnailSource::Build(Platform::Canvas::Node& parent, std::string name,
                                                   std::string_view lookId, Platform::Vector2 anchorMin,
                                                   Platform::Vector2 anchorMax) {
    auto look = Look(lookId);
    if (!look) return nullptr;
    Platform::Canvas::Node& box = parent.CreateChild(std::move(name));
    box.Transform().Place(anchorMin, anchorMax);
    HeroBallPortrait portrait(box);
    // The portrait gets a raw pointer. The local shared pointer ends with this call, while the one
    // in looks_ goes on holding the look.
    portrait.Bind(look.get(), look->UnitId(), look->FallbackBodyColor());
    std::vector<Platform::Canvas::Graphic*> graphics;
    box.GetComponentsInChildren(graphics, true);
    // Done after binding and for inactive children too, so the thumbnail does not catch pointer
    // input meant for what lies behind it.
    for (auto* graphic : graphics) graphic->SetRaycastTarget(false);
    return &box;
}

} // namespace Pelloran::Visuals
