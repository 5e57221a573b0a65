#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/lobby/lobby_glyph.h"
#include "screens/lobby/lobby_page.h"

namespace Pelloran::Platform::Canvas {
class Button;
class CanvasGroup;
class Image;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Screens::Lobby {

// The persistent bottom navigation of the lobby: one item per page of the row, the selected one on
// a lit surface that fades in. A tap asks to navigate.
class LobbyNavigationView final : public Platform::Canvas::Component {
public:
    static constexpr const char* SafeRootName = "PersistentBottomSafeArea";
    static constexpr const char* RootName = "PersistentBottomNavigation";
    // The bar's height is its width divided by this.
    static constexpr float BarAspect = 5.5f;
    static constexpr Platform::Color NormalInk{1, 0.9607843f, 0.8588235f, 1};
    static constexpr Platform::Color SelectedInk{0.2509804f, 0.1411765f, 0.0941176f, 1};
    static constexpr float FadeStartAlpha = 0.45f;

    static LobbyNavigationView& Create(Platform::Canvas::Node& canvas, std::function<void(LobbyPage)> navigate);
    static int32_t PageCount() { return LobbyRouteRegistry::Count; }
    // The store item's icon drawn into any holder (the battle's store action shows it too).
    static Platform::Canvas::Image& StoreIcon(Platform::Canvas::Node& holder);

    // Brings the bar forward with the page selected.
    void Show(LobbyPage selected);
    // The friend-invitation seal on the social item, clamped to 0..100 ("99+" from 100).
    void PendingInvites(int32_t count);
    void Hide();

    std::optional<LobbyPage> Selected() const { return selectedPage_; }
    int32_t Invitations() const { return invitationCount_; }
    Platform::Canvas::Node* SwipeRoot() const { return safeRoot_.Get(); }
    Platform::Canvas::Button* ButtonOf(LobbyPage page) const;
    // The selected surface's alpha while it fades, 1 when settled.
    float SelectionAlpha() const;

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    void Update(float unscaledDeltaTime) override;

private:
    struct Item {
        Platform::Canvas::Ref<Platform::Canvas::Button> Button;
        Platform::Canvas::Ref<Platform::Canvas::Node> Surface;
        Platform::Canvas::Ref<Platform::Canvas::Text> Label;
    };
    void BuildItems();

    std::function<void(LobbyPage)> navigate_;
    Platform::Canvas::Ref<Platform::Canvas::Node> safeRoot_;
    std::array<Item, LobbyRouteRegistry::Items.size()> items_;
    std::optional<LobbyPage> selectedPage_;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> selectionFade_;
    float selectionElapsed_ = 0;
    Platform::Canvas::Ref<Platform::Canvas::Node> invitationSeal_;
    Platform::Canvas::Ref<Platform::Canvas::Text> invitationLabel_;
    int32_t invitationCount_ = 0;
};

} // namespace Pelloran::Screens::Lobby
