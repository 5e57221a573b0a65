#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::UI {

// The paged-book frame of the voyage, replay and record pages.
struct VoyagePage {
    // The page frame on the host: the "Observatory" backdrop, a safe area with a "Back" "返回" button,
    // the "PageTitle" and, with an option, a "Secondary" button reading it; returns the "Content" box.
    static Platform::Canvas::Node& Decorate(Platform::Canvas::Node& host, std::string_view title,
                                            std::function<void()> back,
                                            std::optional<std::string_view> option = std::nullopt,
                                            std::function<void()> action = nullptr);
    // A crystal paper card on the anchors; returns its "Inside" box, 4.6 % and 3.5 % in from its edges.
    static Platform::Canvas::Node& Paper(Platform::Canvas::Node& parent, std::string id, float l, float b, float r,
                                         float t);
    // A label in the kit ink that takes no touches: one line fitted down to 18 unless it wraps.
    static Platform::Canvas::Text& Note(Platform::Canvas::Node& box, std::string id, std::string_view text, float size,
                                        float x, float y, float r, float t, Platform::Canvas::TextAnchor alignment,
                                        bool wrap);
    // A bar on the anchors whose "MeterFill" covers the amount (0..1) in the colour.
    static Platform::Canvas::Node& Meter(Platform::Canvas::Node& root, std::string id, float amount, float x, float y,
                                         float end, float top, Platform::Color color);
    // A pager "Browse" of the height (a fraction of the root) along the root's foot: "Prev" "上一頁",
    // "Position" ("page / count", counted from 1) and "Next" "下一頁", each enabled only where that page
    // exists; a click runs jump with the page (counted from 0).
    static Platform::Canvas::Node& Pages(Platform::Canvas::Node& root, int page, int count,
                                         std::function<void(int)> jump, float height);
    // Deactivates and destroys every child of the root.
    static void Clear(Platform::Canvas::Node& root);

    static constexpr const char* BackdropResource = "UI/LobbyRefresh/WishAtlas";
};

} // namespace Pelloran::UI
