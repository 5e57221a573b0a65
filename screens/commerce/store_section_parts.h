#pragma once

// The small pieces the store's sections share.

#include <functional>
#include <string>
#include <string_view>

#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/commerce/store_screen_context.h"

namespace Pelloran::Screens::Commerce::Parts {

// The first hero of the list with that id, or none.
const Core::Units::UnitDefinition* FindUnit(const StoreScreenContext& context, std::string_view id);

// A label of the kit (a source text, shown translated).
Platform::Canvas::Text& Label(std::string name, Platform::Canvas::Node& parent, std::string_view text, float size,
                              Platform::Vector2 min, Platform::Vector2 max, Platform::Color color,
                              Platform::Canvas::TextAnchor alignment, bool bold = true);
// A label whose text is made again after each language change.
Platform::Canvas::Text& Formatted(std::string name, Platform::Canvas::Node& parent, std::function<std::string()> make,
                                  float size, Platform::Vector2 min, Platform::Vector2 max, Platform::Color color,
                                  Platform::Canvas::TextAnchor alignment);

// The reward atlas's icon of that kind as a heap that grows with the pack's place in its line: one
// for the first, up to six stacked for the sixth and after, within min..max of the card.
void RewardPile(Platform::Canvas::Node& card, int kind, int place, Platform::Vector2 min, Platform::Vector2 max);

// The button's "Label".
Platform::Canvas::Text& ButtonLabel(Platform::Canvas::Button& button);
// Makes a button's label come from make, in the selected language.
void FormatButton(Platform::Canvas::Button& button, std::function<std::string()> make);
// A click action that runs the callback only while it is set.
std::function<void()> Guard(const std::function<void()>& action);

// The hero's still ball in a rect of that name; none when the hero has no default look.
Platform::Canvas::Node* Thumbnail(Platform::Canvas::Node& parent, std::string name,
                                  const Core::Units::UnitDefinition& unit, Platform::Vector2 min,
                                  Platform::Vector2 max);

// A store section (ShopStyleUi::Section) whose title reads on its ribbon: the white title keeps the
// violet ribbon, the gold one takes the deep ink.
Platform::Canvas::Node& Section(Platform::Canvas::Node& parent, std::string name, std::string_view title, float height,
                                bool gold);
// The purchase state of a kit button that keeps its own fill while it can be bought.
void PurchaseState(Platform::Canvas::Button& button, bool available, bool completed);

// The readable ink on a plain (style 0) or gold (style 2) card: the page's light ink on the dark
// plain face, its deep blue on gold.
Platform::Color InkOn(bool gold);

} // namespace Pelloran::Screens::Commerce::Parts
