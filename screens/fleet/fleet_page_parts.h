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
Platform::Ui::Text& Caption(Platform::Ui::Node& parent, std::string id, std::string_view text, float size, float l,
                            float b, float r, float t, Platform::Ui::TextAnchor alignment,
                            std::optional<Platform::Color> colour = std::nullopt, bool wrap = false);
// A label printed on paper in the kit ink.
Platform::Ui::Text& Ink(Platform::Ui::Node& paper, std::string id, std::string_view text, float size, float l, float b,
                        float r, float t, Platform::Ui::TextAnchor alignment, bool wrap = false);
// The label shows make's text, made again after each language change.
Platform::Ui::Text& Made(Platform::Ui::Text& label, std::function<std::string()> make);
// The button's title made the same way.
Platform::Ui::Button& Titled(Platform::Ui::Button& button, std::function<std::string()> make);
// A player-typed text, shown as typed.
Platform::Ui::Text& Literal(Platform::Ui::Text& label);
// A fleet vista whose line is made in the selected language; answers its card.
UI::StarCourtMedal& Vista(Platform::Ui::Node& host, int32_t i, std::string_view title,
                          std::function<std::string()> line, float bottom, float top);
// A fixed text in the selected language.
std::function<std::string()> Fixed(std::string_view text);

} // namespace Pelloran::Screens::Fleet::Parts
