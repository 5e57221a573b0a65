/*
 * Makes the small pieces that store pages are put together from: labels, button texts, hero
 * pictures, titled sections and heaps of reward icons. The visual pieces leave the drawing to the
 * UI kit and then adjust the result, such as its weight, its ink or whether it takes taps. No
 * state is kept here between calls. Texts that follow the language hand a callback to VexmoorText,
 * and that callback outlives the call that made it.
 */
#include "screens/commerce/store_section_parts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/hero_ball_portrait.h"

namespace Pelloran::Screens::Commerce::Parts {

namespace Ui = Platform::Canvas;

const Core::Units::UnitDefinition* FindUnit(const StoreScreenContext& context, std::string_view id) {
    // An empty id matches nothing, even a unit whose own id is empty. The pointer returned belongs
    // to the list, so it holds only as long as the list keeps that unit.
    if (!context.Units || id.empty()) return nullptr;
    for (const auto& unit : *context.Units)
        if (unit && unit->Id() == id) return unit.get();
    return nullptr;
}

Ui::Text& Label(std::string name, Ui::Node& parent, std::string_view text, float size, Platform::Vector2 min,
                Platform::Vector2 max, Platform::Color color, Ui::TextAnchor alignment, bool bold) {
    Ui::Text& label = UI::OrluneUi::Label(std::move(name), parent, text, size, min, max, color, alignment);
    if (!bold) label.SetFontStyle(Ui::FontStyle::Normal);
    return label;
}

Ui::Text& Formatted(std::string name, Ui::Node& parent, std::function<std::string()> make, float size,
                    Platform::Vector2 min, Platform::Vector2 max, Platform::Color color, Ui::TextAnchor alignment) {
    // The label starts empty and Reformat fills it from make. Since make runs again later, it must
    // hold copies of what it reads, not references to the caller's locals.
    Ui::Text& label = UI::OrluneUi::Label(std::move(name), parent, "", size, min, max, color, alignment);
    return UI::VexmoorText::Reformat(label, std::move(make));
}

Ui::Text& ButtonLabel(Ui::Button& button) { return UI::CrystalUi::Label(button); }

void FormatButton(Ui::Button& button, std::function<std::string()> make) {
    UI::VexmoorText::Reformat(ButtonLabel(button), std::move(make));
}

std::function<void()> Guard(const std::function<void()>& action) {
    // The action is copied, so the caller's own may go away; whether it is set is checked at the
    // click.
    return [action] {
        if (action) action();
    };
}

Ui::Node* Thumbnail(Ui::Node& parent, std::string name, const Core::Units::UnitDefinition& unit, Platform::Vector2 min,
                    Platform::Vector2 max) {
    const Core::Units::BallVisualDefinition* look = unit.DefaultVisual();
    // Leaves before the box is created, so a hero without a look adds no node to the parent.
    if (!look) return nullptr;
    Ui::Node& box = parent.CreateChild(std::move(name));
    box.Transform().Place(min, max);
    // The glass and the hero's motif over the still ball, as every hero thumbnail off the board shows it.
    Visuals::HeroBallPortrait portrait(box);
    portrait.Bind(look, unit.Id(), look->FallbackBodyColor());
    // The picture is not a button: taps go to the card's own controls.
    std::vector<Ui::Graphic*> graphics;
    // This sweep has to follow Bind: it reaches the graphics present at this moment, and one added
    // later would keep its own raycast setting.
    box.GetComponentsInChildren(graphics, true);
    for (Ui::Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
    return &box;
}

Ui::Node& Section(Ui::Node& parent, std::string name, std::string_view title, float height, bool gold) {
    Ui::Node& section = UI::ShopStyleUi::Section(parent, std::move(name), title, height, gold);
    if (gold)
        if (Ui::Node* node = section.FindDescendant("SectionTitle", true)) {
            node->GetComponent<Ui::Text>()->SetColor(InkOn(true));
            // A pale lift under deep letters instead of the dark drop under white ones.
            if (auto* shadow = node->GetComponent<Ui::Shadow>()) shadow->SetEffectColor({1, 0.96f, 0.82f, 0.55f});
        }
    return section;
}

void PurchaseState(Ui::Button& button, bool available, bool completed) {
    // Being available wins: completed counts only for a button that cannot be bought.
    if (available)
        button.SetInteractable(true);
    else
        UI::ShopStyleUi::PurchaseState(button, false, completed);
}

Platform::Color InkOn(bool gold) { return UI::CrystalUi::InkOn(gold ? 2 : 0); }

void RewardPile(Ui::Node& card, int kind, int place, Platform::Vector2 min, Platform::Vector2 max) {
    // The rows of each heap, bottom first; every icon keeps one size, so a larger pack reads larger.
    static constexpr int Rows[6][2] = {{1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {4, 2}};
    const int n = std::clamp(place, 0, 5);
    const float width = max.x - min.x, height = max.y - min.y;
    // The widest row holds four icons 0.7 of a size apart, 1 + 3 * 0.7 = 3.1 sizes; two rows stand
    // 1 + 0.55 = 1.55 sizes high. A box of 310 by 310 gives min(100, 200) = 100, so even the
    // largest heap fits.
    const float size = std::min(width / 3.1f, height / 1.55f);
    const float rise = Rows[n][1] > 0 ? 0.55f * size : 0.0f;
    // Centres the heap's real height: a single row has no rise and sits in the middle of the box.
    const float base = min.y + (height - size - rise) / 2;
    for (int row = 0; row < 2; ++row) {
        const int count = Rows[n][row];
        const float bottom = base + (row == 0 ? 0.0f : rise);
        for (int i = 0; i < count; ++i) {
            // Spreads the row evenly about the middle: three icons land at -0.7, 0 and 0.7 of a
            // size, two at -0.35 and 0.35.
            const float centre = min.x + width / 2 + (static_cast<float>(i) - (count - 1) / 2.0f) * size * 0.7f;
            UI::ShopStyleUi::RewardIcon(card, kind, {centre - size / 2, bottom}, {centre + size / 2, bottom + size});
        }
    }
}

} // namespace Pelloran::Screens::Commerce::Parts
