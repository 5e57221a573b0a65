#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

enum class CommercialButtonRole { Primary = 0, Secondary = 1, CircularShortcut = 2, Disabled = 3 };

// The store's buttons, tabs, badges and progress tracks.
struct CommercialUi {
    enum class TabState { Normal = 0, Selected = 1 };

    // A rounded, bevelled button in its role's colour (or the accent); a click plays the UI click, then
    // the action. A disabled one takes no clicks.
    static Platform::Canvas::Button& Button(std::string name, Platform::Canvas::Node& parent, std::string_view label,
                                            CommercialButtonRole role, std::function<void()> action,
                                            Platform::Vector2 anchorMin, Platform::Vector2 anchorMax, float fontSize,
                                            std::optional<Platform::Color> accent = std::nullopt);
    // A round "NotificationBadge" on the parent's top-right corner with a centred "Count": the count
    // (at least 1), or "99+" from 100.
    static Platform::Canvas::Node& NotificationBadge(Platform::Canvas::Node& parent, int count);
    // A horizontal bar whose "Fill" reaches 0.012 + 0.976 x progress of its width (0.012..0.988), in the
    // accent, with a centred "Label" when there is a label.
    static Platform::Canvas::Node& ProgressTrack(std::string name, Platform::Canvas::Node& parent, float progress01,
                                                 Platform::Color accent, Platform::Vector2 anchorMin,
                                                 Platform::Vector2 anchorMax, std::string_view label = {});
    // A tab in the normal or the selected look, with a badge when the count is above 0.
    static Platform::Canvas::Button& Tab(std::string name, Platform::Canvas::Node& parent, std::string_view label,
                                         TabState state, std::function<void()> action, Platform::Vector2 anchorMin,
                                         Platform::Vector2 anchorMax, int notificationCount = 0);

    // The fill's right anchor for a progress.
    static float FillEnd(float progress01);
    // The face colour of a role.
    static Platform::Color RoleColor(CommercialButtonRole role);
    // The text a badge shows for a count.
    static std::string BadgeText(int count);
};

} // namespace Pelloran::UI
