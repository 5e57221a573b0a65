#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/lobby/lobby_glyph.h"
#include "screens/lobby/lobby_page.h"

namespace Pelloran::Screens::Lobby {

// The bottom navigation of the lobby: one tab per page of the swipe order, the selected one raised
// on a lit plate. A tap on another tab asks to navigate.
class LobbyNavigationView final : public Platform::Ui::Component {
public:
    static constexpr const char* RootName = "LobbyNavigation";
    static LobbyNavigationView& Create(Platform::Ui::Node& canvas, std::function<void(LobbyPage)> navigate);

    // Shows the bar on top with the page selected and the social tab's invitation count.
    void Show(LobbyPage page, int32_t invitations);
    void Hide();
    LobbyPage Selected() const { return selected_; }
    int32_t Invitations() const { return invitations_; }

private:
    struct Tab {
        Platform::Ui::Ref<Platform::Ui::Node> Root;
        Platform::Ui::Ref<Platform::Ui::Node> Plate;
        // The kit's icon of the page, or the lobby's own glyph where the kit has none.
        Platform::Ui::Ref<Platform::Ui::Image> Icon;
        Platform::Ui::Ref<LobbyGlyph> Glyph;
        Platform::Ui::Ref<Platform::Ui::Text> Label;
    };
    void Build();

    std::function<void(LobbyPage)> navigate_;
    std::array<Tab, LobbyRouteRegistry::Order.size()> tabs_;
    Platform::Ui::Ref<Platform::Ui::Node> badge_;
    Platform::Ui::Ref<Platform::Ui::Text> badgeText_;
    LobbyPage selected_ = LobbyPage::Battle;
    int32_t invitations_ = 0;
};

} // namespace Pelloran::Screens::Lobby
