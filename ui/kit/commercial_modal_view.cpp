/*
 * Builds a dialog as a tree: a full-size veil, a safe-area node inside it, and the card with its
 * title, divider, close button and content area. Veil can also be used alone as the base for
 * another dialog, with CatchTaps on whatever lies on it. Nothing here removes the overlay, so
 * taking it down is left to the close callback.
 */
#include "ui/kit/commercial_modal_view.h"

#include "platform/canvas/event_system.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;

Node& CommercialModalView::Veil(Node& parent, std::string name, std::function<void()> onBackdrop) {
    Image& veil = UiFactory::Panel(std::move(name), parent, KitTheme::Palette().Veil, {0, 0}, {1, 1});
    Node& overlay = veil.GetNode();
    CombatVisualLayers::ConfigureModalLayer(&overlay);
    overlay.SetAsLastSibling();
    // The trigger is added even without a callback; then a tap on the veil simply does nothing.
    auto& trigger = overlay.AddComponent<EventTrigger>();
    if (onBackdrop)
        trigger.onPointerClick = [onBackdrop = std::move(onBackdrop)](PointerEventData& e) {
            // Other pointer buttons are ignored, so a right click does not dismiss the dialog.
            if (e.button == PointerButton::Left) onBackdrop();
        };
    return overlay;
}

// The trigger needs no handler, as its presence is enough to stop a tap from climbing to the
// veil's own trigger. A trigger already on the node is kept along with its handler.
void CommercialModalView::CatchTaps(Node& node) { node.GetOrAddComponent<EventTrigger>(); }

CommercialModalHandle CommercialModalView::Build(Node& parent, std::string overlayName, std::string cardName,
                                                 std::string_view title, std::function<void()> close,
                                                 bool dismissOnBackdrop, std::string closeButtonName) {
    const auto& palette = KitTheme::Palette();
    // The handle holds plain pointers into the overlay's tree and owns nothing, so drop it once
    // the overlay is destroyed.
    CommercialModalHandle handle;
    // This copies close, which must happen before the close button below moves it away. An empty
    // close gives a veil without a handler.
    Node& overlay = Veil(parent, std::move(overlayName), dismissOnBackdrop ? close : nullptr);
    handle.Overlay = &overlay;
    // The veil covers the whole parent, while the card's anchors are fractions of this inner node.
    Node& safe = UiFactory::Rect("SafeArea", overlay, {0, 0}, {1, 1});
    safe.AddComponent<SafeAreaFitter>();
    Image& card = UiFactory::FramedPanel(std::move(cardName), safe, palette.Surface, palette.Border, {0.06f, 0.24f},
                                         {0.94f, 0.76f}, {}, {}, UiSurfaceStyle::CommercialRounded);
    CatchTaps(card.GetNode());
    handle.Card = &card.GetNode();
    UiFactory::DisplayText("Title", card.GetNode(), title, KitTheme::Typography().SectionTitle, palette.PrimaryText,
                           TextAnchor::MiddleLeft, {0.06f, 0.87f}, {0.82f, 0.97f});
    // Both vertical anchors are 0.855, so the offsets of -1 and 1 alone give the line its height
    // of 2.
    UiFactory::Panel("Divider", card.GetNode(), palette.Border, {0.05f, 0.855f}, {0.95f, 0.855f}, {0, -1}, {0, 1})
        .SetRaycastTarget(false);
    Button& closeButton = UiFactory::FlatButton(std::move(closeButtonName), card.GetNode(), "×", palette.Inset,
                                                palette.Border, std::move(close), {0.85f, 0.88f}, {0.96f, 0.975f}, {},
                                                {}, 40, UiSurfaceStyle::CommercialRounded, palette.PrimaryText);
    // Relies on FlatButton having made a child named "Label" that carries a Text.
    VexmoorText::Literal(*closeButton.GetNode().FindChild("Label")->GetComponent<Text>());
    handle.CloseButton = &closeButton;
    handle.Content = &UiFactory::Rect("Content", card.GetNode(), {0.04f, 0.04f}, {0.96f, 0.83f});
    // Comes last, when the card and its children are in place.
    UiTransition::Enter(overlay, &card.GetNode(), UiTransitionKind::Modal);
    return handle;
}

} // namespace Pelloran::UI
