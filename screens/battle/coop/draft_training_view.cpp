#include "screens/battle/coop/draft_training_view.h"

#include <string>
#include <utility>

#include "platform/canvas/graphic.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/hero_ball_portrait.h"

namespace Pelloran::Screens::Battle {

using Core::Match::DraftTrainingSession;
using Core::Units::UnitDefinition;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

namespace {

const UnitDefinition* Find(const DraftTrainingView::Units& units, std::string_view id) {
    const auto found = units.find(id);
    return found == units.end() ? nullptr : found->second.get();
}

// Filled templates are already in the player's language.
Text& Filled(std::string name, Node& parent, const std::string& value, float size, Vector2 min, Vector2 max,
             Platform::Color color, TextAnchor alignment) {
    Text& text =
        UI::VexmoorText::Literal(UI::OrluneUi::Label(std::move(name), parent, "", size, min, max, color, alignment));
    text.SetText(value);
    return text;
}

void Portrait(Node& parent, const UnitDefinition* unit, Vector2 min, Vector2 max) {
    Node& box = UI::UiFactory::Rect("Portrait", parent, min, max);
    Visuals::HeroBallPortrait portrait(box);
    if (unit) portrait.Bind(unit->DefaultVisual(), unit->Id(), unit->ImpactColor());
}

std::string NameOf(const UnitDefinition* unit, std::string_view id) {
    return unit ? unit->DisplayName() : std::string(id);
}

void Offer(Node& parent, int index, const std::string& id, const UnitDefinition* unit,
           const std::function<void(std::string_view)>& choose) {
    const float left = 0.045f + 0.307f * static_cast<float>(index);
    const bool legendary = unit && unit->Rarity() == Core::Units::UnitRarity::Legendary;
    Node& card = UI::OrluneUi::Card("DraftOffer_" + id, parent, {left, 0.306f}, {left + 0.295f, 0.675f},
                                    legendary ? UI::OrluneUi::Gold() : UI::OrluneUi::Ice());
    Portrait(card, unit, {0.06f, 0.55f}, {0.94f, 0.95f});
    UI::OrluneUi::Label("Name", card, NameOf(unit, id), 29, {0.04f, 0.43f}, {0.96f, 0.56f}, UI::OrluneUi::Text(),
                        TextAnchor::MiddleCenter);
    Text& ability = Filled("Ability", card, unit ? UI::GameLanguage::SkillDescription(unit->Description()) : "", 26,
                           {0.06f, 0.165f}, {0.94f, 0.43f}, UI::OrluneUi::Muted(), TextAnchor::UpperLeft);
    ability.SetFontStyle(Platform::Canvas::FontStyle::Normal);
    UI::OrluneUi::Button(
        "DraftChoose_" + id, card, "選擇", {0.1f, 0.04f}, {0.9f, 0.157f},
        [choose, id] {
            if (choose) choose(id);
        },
        true, 28);
}

void ReadyCard(Node& parent) {
    Node& card = UI::OrluneUi::Card("DraftReady", parent, {0.075f, 0.345f}, {0.925f, 0.67f}, UI::OrluneUi::Ice());
    UI::LobbyChrome::Icon(card, UI::LobbyIcon::Swords, {0.35f, 0.49f}, {0.65f, 0.89f});
    UI::OrluneUi::Label("ReadyLabel", card, "這一次，讓搭配決定勝負", 34, {0.05f, 0.28f}, {0.95f, 0.49f},
                        UI::OrluneUi::Text(), TextAnchor::MiddleCenter);
    UI::OrluneUi::Label("PracticeNote", card, "免費試用所有角色。練習不消耗資源，\n不改變收藏、獎盃與任務進度。", 25,
                        {0.06f, 0.07f}, {0.94f, 0.29f}, UI::OrluneUi::Muted(), TextAnchor::MiddleCenter);
}

// An open seat of the line-up is a round socket sunk into the card, shaded from above, where a hero's
// ball will sit; its number reads on the dark floor.
Platform::Canvas::SpriteRef EmptyWellSprite() {
    return UI::StyleKitPaint::SlicedSprite("DraftEmptyWell", 128, 0, [](UI::IconCanvas& b) {
        const Vector2 c{64, 64};
        UI::StyleKitPaint::Disc(b, c, 60, {0.3f, 0.36f, 0.62f, 0.9f});
        UI::StyleKitPaint::Ball(b, c, 57.5f, {0.015f, 0.02f, 0.06f, 1}, {0.13f, 0.16f, 0.33f, 1});
        UI::StyleKitPaint::Ring(b, c, 45, 1.5f, {0.42f, 0.4f, 0.78f, 0.35f});
    });
}

void EmptyWell(Node& slot) {
    Platform::Canvas::Image& well = UI::UiFactory::Panel("Well", slot, {1, 1, 1, 1}, {0.04f, 0.1f}, {0.96f, 0.9f});
    well.SetSprite(EmptyWellSprite());
    well.SetPreserveAspect(true);
    well.SetRaycastTarget(false);
}

void Lineup(Node& parent, const DraftTrainingSession& session, const DraftTrainingView::Units& units) {
    Node& card = UI::OrluneUi::Card("DraftLineup", parent, {0.045f, 0.15f}, {0.955f, 0.28f});
    const auto& selected = session.Selected();
    for (int i = 0; i < DraftTrainingSession::TeamSize; ++i) {
        const float left = 0.015f + 0.197f * static_cast<float>(i);
        Node& slot = UI::UiFactory::Rect("DraftSlot_" + std::to_string(i), card, {left, 0.04f}, {left + 0.185f, 0.96f});
        if (static_cast<size_t>(i) < selected.size()) {
            const std::string& id = selected[static_cast<size_t>(i)];
            const UnitDefinition* unit = Find(units, id);
            Portrait(slot, unit, {0.08f, 0.27f}, {0.92f, 0.98f});
            UI::OrluneUi::Label("Name", slot, NameOf(unit, id), 22, {0.02f, 0.025f}, {0.98f, 0.27f},
                                UI::OrluneUi::Text(), TextAnchor::MiddleCenter);
        } else {
            EmptyWell(slot);
            Filled("Empty", slot, std::to_string(i + 1), 36, {0, 0}, {1, 1}, UI::OrluneUi::Muted(),
                   TextAnchor::MiddleCenter);
        }
    }
}

} // namespace

void DraftTrainingView::Build(Node& parent, const DraftTrainingSession& session, const Units& units,
                              std::function<void(std::string_view)> choose, std::function<void()> start) {
    const bool complete = session.IsComplete();
    Node& hero =
        UI::OrluneUi::Card("DraftTrainingHero", parent, {0.045f, 0.705f}, {0.955f, 0.857f}, UI::OrluneUi::Gold());
    UI::LobbyChrome::Icon(hero, UI::LobbyIcon::Collection, {0.04f, 0.2f}, {0.21f, 0.86f});
    Filled("DraftTitle", hero,
           complete ? UI::GameLanguage::Translate("你的試用陣容已集結")
                    : UI::GameLanguage::Format("第 {0} 次選擇", session.Round()),
           38, {0.25f, 0.49f}, {0.95f, 0.89f}, UI::OrluneUi::Text(), TextAnchor::MiddleLeft);
    Filled("DraftRules", hero,
           UI::GameLanguage::Format("每輪三選一 · 共五位英雄\n鏡像電腦對手 · 雙方 Lv.{0} / 星命 0", PracticeLevel), 24,
           {0.25f, 0.095f}, {0.95f, 0.47f}, UI::OrluneUi::Muted(), TextAnchor::MiddleLeft);

    if (complete) {
        ReadyCard(parent);
    } else {
        const auto& offers = session.Offers();
        for (size_t i = 0; i < offers.size() && i < static_cast<size_t>(DraftTrainingSession::OfferSize); ++i)
            Offer(parent, static_cast<int>(i), offers[i], Find(units, offers[i]), choose);
    }

    Lineup(parent, session, units);

    const std::string label =
        complete ? UI::GameLanguage::Translate("開始鏡像練習")
                 : UI::GameLanguage::Format("已選擇 {0} / 5", static_cast<int32_t>(session.Selected().size()));
    Platform::Canvas::Button& button = UI::OrluneUi::Button(
        "StartDraftTraining", parent, "", {0.11f, 0.043f}, {0.89f, 0.122f},
        [start = std::move(start), complete] {
            if (complete && start) start();
        },
        true, 35);
    Text& caption = UI::VexmoorText::Literal(*button.GetNode().FindChild("Label")->GetComponent<Text>());
    caption.SetText(label);
    button.SetInteractable(complete);
}

} // namespace Pelloran::Screens::Battle
