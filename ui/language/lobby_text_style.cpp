/*
 * Finds the lobby style that governs a node and re-styles the texts below whenever a style is
 * switched on or off.
 */
#include "ui/language/lobby_text_style.h"

#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

const LobbyTextStyle* LobbyTextStyle::For(const Platform::Canvas::Node& node) {
    // The search ends at the first style found, starting with the node itself, so a disabled inner
    // style hides an enabled outer one.
    for (const Platform::Canvas::Node* n = &node; n; n = n->Parent())
        if (const LobbyTextStyle* style = n->GetComponent<LobbyTextStyle>()) return style->Enabled() ? style : nullptr;
    return nullptr;
}

void LobbyTextStyle::OnEnable() { VexmoorText::RestyleUnder(GetNode()); }
void LobbyTextStyle::OnDisable() { VexmoorText::RestyleUnder(GetNode()); }

} // namespace Pelloran::UI
