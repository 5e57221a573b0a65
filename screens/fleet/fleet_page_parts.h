#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/star_court_medal.h"

namespace Pelloran::Screens::Fleet::Parts {

// A label on a card that takes no touches: the outlined caption without a colour.
Platform::Canvas::Text& Caption(Platform::Canvas::Node& parent, std::string id, std::string_view text, float size,
                                float l, float b, float r, float t, Platform::Canvas::TextAnchor alignment,
                                std::optional<Platform::Color> colour = std::nullopt, bool wrap = false);
// A label printed on paper in the kit ink.
Platform::Canvas::Text& Ink(Platform::Canvas::Node& paper, std::string id, std::string_view text, float size, float l,
                            float b, float r, float t, Platform::Canvas::TextAnchor alignment, bool wrap = false);
// The label shows make's text, made again after each language change.
Platform::Canvas::Text& Made(Platform::Canvas::Text& label, std::function<std::string()> make);
// The button's title made the same way.
Platform::Canvas::Button& Titled(Platform::Canvas::Button& button, std::function<std::string()> make);
// A player-typed text, shown as typed.
Platform::Canvas::Text& Literal(Platform::Canvas::Text& label);
// A fleet vista whose line is made in the selected language; answers its card.
UI::StarCourtMedal& Vista(Platform::Canvas::Node& host, int32_t i, std::string_view title,
                          std::function<std::string()> line, float bottom, float top);
// A fixed text in the selected language.
std::function<std::string()> Fixed(std::string_view text);

} // namespace Pelloran::Screens::Fleet::Parts
