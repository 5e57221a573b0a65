#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/rewards/reward_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::CommerceKit {

// The growth journey's list pieces, on the crystal and main-screen kits.
struct GrowthJourneyArtwork {
    // An OrluneUi label fitted between 21 and its size, taking no touches.
    static Platform::Canvas::Text& Label(std::string name, Platform::Canvas::Node& parent, std::string_view value,
                                         float size, Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                         Platform::Color color, Platform::Canvas::TextAnchor alignment);
    // A plain crystal button whose press scales only its label, so the card art stays put.
    static Platform::Canvas::Button& Button(std::string name, Platform::Canvas::Node& parent, std::string_view title,
                                            Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                            std::function<void()> action, float size);
    // A full-width spacer of the preferred height.
    static Platform::Canvas::Node& Space(Platform::Canvas::Node& parent, std::string name, float height);
    // A list row of the preferred height on the plain crystal surface, taking no touches.
    static Platform::Canvas::Node& Row(std::string name, Platform::Canvas::Node& parent, float height);
    // The commerce scroll list, clamped, over a clear viewport, padding 8/8/2/16, spacing 14; returns
    // its content.
    static Platform::Canvas::Node& Scroll(Platform::Canvas::Node& parent, const std::string& name);
    // A whole-number slider "ShardQuantitySlider" with a track, a fill and a round handle.
    static Platform::Canvas::Slider& ShardQuantitySlider(Platform::Canvas::Node& parent, Platform::Vector2 anchorMin,
                                                         Platform::Vector2 anchorMax);
    // A reward cell: the legendary choice ticket beside the reward's name.
    static Platform::Canvas::Node& LegendaryToken(Platform::Canvas::Node& parent,
                                                  const Core::Rewards::RewardDefinition& reward,
                                                  Platform::Vector2 anchorMin, Platform::Vector2 anchorMax);

    static constexpr int32_t LabelMinSize = 21;
    static constexpr float ScrollSpacing = 14;
    // The ticket picture, painted when none is authored.
    static constexpr const char* TicketResource = "UI/GrowthJourney/LegendaryChoiceTicket";
};

} // namespace Pelloran::Screens::CommerceKit
