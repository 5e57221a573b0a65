#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/canvas/node.h"

namespace Pelloran::Screens::Onboarding {

// The lobby tour ("大廳導覽"): nine places of the lobby, each dimmed around, outlined and explained.
// Places are found by their rectangles' names when the tour opens; missing or hidden ones are skipped.
class LobbyOrientationGuide final : public Platform::Ui::Component {
public:
    struct Place {
        std::string_view Target;
        std::string_view Title;
        std::string_view Detail;
    };

    // The tour's layer over the canvas for the lobby screen; the shell removes it.
    static Platform::Ui::Node& Build(Platform::Ui::Node& canvas, Platform::Ui::Node& screen,
                                     std::function<void()> finish, std::function<void()> missions);

    int32_t Index() const { return index_; }

private:
    int32_t index_ = -1;
};

} // namespace Pelloran::Screens::Onboarding
