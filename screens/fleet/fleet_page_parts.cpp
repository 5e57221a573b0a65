/*
 * Builds the labels, titles and cards that fleet pages share and ties their wording to the
 * selected language. Made does the central step by giving a label a function that produces its
 * text; Titled and Vista search a finished control for its Text and pass it on to Made. Fixed
 * supplies such a function for constant wording, so its result can go wherever a maker is
 * expected.
 */
#include "screens/fleet/fleet_page_parts.h"

#include <utility>

#include "screens/meta_art/fleet_artwork.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Fleet::Parts {

using namespace Platform::Canvas;
using UI::StarCourtArt;

Text& Caption(Node& parent, std::string id, std::string_view text, float size, float l, float b, float r, float t,
              TextAnchor alignment, std::optional<Platform::Color> colour, bool wrap) {
    Text& label = StarCourtArt::Label(parent, std::move(id), text, size, l, b, r, t, alignment, colour, wrap);
    // Lets a touch reach the card or button under the label.
    label.SetRaycastTarget(false);
    return label;
}

Text& Ink(Node& paper, std::string id, std::string_view text, float size, float l, float b, float r, float t,
          TextAnchor alignment, bool wrap) {
    return UI::VoyagePage::Note(paper, std::move(id), text, size, l, b, r, t, alignment, wrap);
}

Text& Made(Text& label, std::function<std::string()> make) { return UI::VexmoorText::Reformat(label, std::move(make)); }

Button& Titled(Button& button, std::function<std::string()> make) {
    // A button without a "Label" node, or whose node holds no Text, keeps its title as built.
    if (Node* title = button.GetNode().FindDescendant("Label", true))
        if (Text* text = title->GetComponent<Text>()) Made(*text, std::move(make));
    return button;
}

Text& Literal(Text& label) { return UI::VexmoorText::Literal(label); }

UI::StarCourtMedal& Vista(Node& host, int32_t i, std::string_view title, std::function<std::string()> line,
                          float bottom, float top) {
    // The card is built with an empty line, which Made then fills below.
    UI::StarCourtMedal& card = MetaArt::FleetArtwork::Vista(host, i, title, "", bottom, top);
    if (Node* context = card.GetNode().FindChild("Context"))
        if (Text* text = context->GetComponent<Text>()) Made(*text, std::move(line));
    return card;
}

std::function<std::string()> Fixed(std::string_view text) {
    // Copies the text, since the returned function can outlive the view it was given.
    return [source = std::string(text)] { return UI::GameLanguage::Translate(source); };
}

} // namespace Pelloran::Screens::Fleet::Parts
