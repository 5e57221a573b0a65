#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Voyage {

// Shows a fixed source text, translated now and again after each language change.
inline void Say(Platform::Canvas::Text& label, std::string_view source) {
    if (auto* local = label.GetNode().GetComponent<UI::VexmoorText>()) {
        local->ReformatForLanguage = nullptr;
        local->SetSource(source);
    } else {
        label.SetText(std::string(source));
    }
}

// Shows a text made from a template, made again after each language change.
inline void Show(Platform::Canvas::Text& label, std::function<std::string()> make) {
    UI::VexmoorText::Reformat(label, std::move(make));
}

// The "Label" text of a kit button.
inline Platform::Canvas::Text* LabelOf(Platform::Canvas::Button& button) {
    Platform::Canvas::Node* node = button.GetNode().FindChild("Label");
    return node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
}

} // namespace Pelloran::Screens::Voyage
