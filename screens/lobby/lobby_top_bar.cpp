/*
 * Builds the lobby's chips out of kit cards, texts and icons, and ties each card's tap to a
 * callback of the caller. Build leaves the account texts empty; ShowAccount finds them again later
 * by the node names given here. The wallet fills the currency chips in the same way, so the names
 * of these nodes are a contract and a rename must be made on both sides. BuildAvatar is a separate
 * step that adds its circles to a chip handed to it.
 */
#include "screens/lobby/lobby_top_bar.h"

#include <string>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "screens/lobby/lobby_glyph.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Lobby {

namespace Ui = Platform::Canvas;
using UI::OrluneUi;
using UI::UiFactory;

namespace {

// Adds a new Button to the image's node, so call it once per image. The listener owns the moved
// action, which may be empty: the tap then does nothing.
void OnTap(Ui::Image& target, std::function<void()> action) {
    auto& button = target.GetNode().AddComponent<Ui::Button>();
    button.SetTargetGraphic(&target);
    button.AddClickListener([action = std::move(action)] {
        if (action) action();
    });
}

// Null means either that the path leads nowhere or that the node there carries no Text, so callers
// test the result before use.
Ui::Text* TextAt(Ui::Node& root, std::string_view path) {
    Ui::Node* n = root.Find(path);
    return n ? n->GetComponent<Ui::Text>() : nullptr;
}

} // namespace

// The bar spans its whole parent, so the anchors of both cards are fractions of the parent: the
// account chip runs from 2.5% to 43% of the width and from 91% to 98.2% of the height.
Ui::Node& LobbyTopBar::Build(Ui::Node& parent, const LobbyTopBarContext& context) {
    Ui::Node& bar = UiFactory::Rect(RootName, parent, {0, 0}, {1, 1});
    Ui::Image& chip = UiFactory::RoyalCard("AccountChip", bar, {0.1f, 0.07f, 0.26f, 0.94f}, OrluneUi::Border(),
                                           {0.025f, 0.91f}, {0.43f, 0.982f});
    OnTap(chip, context.OpenProfile);
    Ui::Text& name = UiFactory::Text("PlayerName", chip.GetNode(), "", 30, OrluneUi::Text(), Ui::TextAnchor::MiddleLeft,
                                     {0.27f, 0.5f}, {0.97f, 0.92f});
    // The name is player data and is marked literal. The level below is not, since it is a phrase
    // that ShowAccount formats again for the language.
    UI::VexmoorText::Literal(name);
    UI::GameLanguage::FitLine(name, 18);
    Ui::Text& level = UiFactory::Text("PlayerLevel", chip.GetNode(), "", 24, OrluneUi::Gold(),
                                      Ui::TextAnchor::MiddleLeft, {0.27f, 0.1f}, {0.97f, 0.5f});
    UI::GameLanguage::FitLine(level, 16);

    Ui::Image& settings = UiFactory::RoyalCard("SettingsButton", bar, {0.1f, 0.07f, 0.26f, 0.94f}, OrluneUi::Border(),
                                               {0.905f, 0.915f}, {0.975f, 0.977f});
    OnTap(settings, context.OpenSettings);
    UI::LobbyChrome::Icon(settings.GetNode(), UI::LobbyIcon::Menu, {0.18f, 0.18f}, {0.82f, 0.82f});
    return bar;
}

void LobbyTopBar::ShowAccount(Ui::Node& topBar, std::string_view displayName, int32_t accountLevel) {
    if (Ui::Text* t = TextAt(topBar, "AccountChip/PlayerName")) t->SetText(UI::GameLanguage::PlayerName(displayName));
    if (Ui::Text* t = TextAt(topBar, "AccountChip/PlayerLevel")) {
        const std::string text = UI::GameLanguage::Format("指揮官 Lv.{0}", accountLevel);
        if (auto* local = t->GetNode().GetComponent<UI::VexmoorText>()) {
            // The level is captured by value because this function outlives the call. A later
            // ShowAccount replaces it, so a language change formats the newest level.
            local->ReformatForLanguage = [accountLevel] {
                return UI::GameLanguage::Format("指揮官 Lv.{0}", accountLevel);
            };
            local->ApplyLanguage();
        } else {
            t->SetText(text);
        }
    }
}

// The well is inset by 8% on each side, which leaves that much of the gold ring showing as a rim.
// Both circles refuse raycasts so that they do not take taps meant for the chip.
Ui::Node& LobbyTopBar::BuildAvatar(Ui::Node& chip, std::string_view avatarId) {
    Ui::Node& avatar = UiFactory::Rect("PlayerAvatar", chip, {0.015f, 0.1f}, {0.235f, 0.95f});
    Ui::Node& ring = UiFactory::CirclePanel("Ring", avatar, OrluneUi::Gold(), {0, 0}, {1, 1});
    ring.GetComponent<Ui::Image>()->SetRaycastTarget(false);
    Ui::Node& well = UiFactory::CirclePanel("Well", ring, {0.12f, 0.1f, 0.32f, 1}, {0.08f, 0.08f}, {0.92f, 0.92f});
    well.GetComponent<Ui::Image>()->SetRaycastTarget(false);
    // Stays null when no source is installed and also when the source has nothing to build; both
    // cases end in the drawn glyph.
    Ui::Node* look = nullptr;
    if (UI::IHeroThumbnailSource* source = UI::HeroThumbnails::Current())
        look = source->Build(well, "Look", avatarId, {0.04f, 0.04f}, {0.96f, 0.96f});
    if (!look) LobbyGlyph::Build(well, LobbyGlyphKind::Gacha, {0.14f, 0.14f}, {0.86f, 0.86f});
    return avatar;
}

Ui::Node& LobbyCurrencyChip::Build(std::string name, Ui::Node& parent, bool diamonds, float xMin, float xMax,
                                   std::function<void()> action) {
    Ui::Image& chip = UiFactory::RoyalCard(std::move(name), parent, {0.08f, 0.06f, 0.22f, 0.94f}, OrluneUi::Border(),
                                           {xMin, 0.08f}, {xMax, 0.92f});
    OnTap(chip, std::move(action));
    // The wallet's reward flight copies this picture and lands on it.
    Ui::Node& slot = UiFactory::Rect("RewardIconSlot", chip.GetNode(), {-0.04f, 0.02f}, {0.3f, 0.98f});
    // The icon node is renamed because the wallet looks for exactly this name under the slot.
    // Without it the flight would have neither a picture to copy nor a target.
    UI::LobbyChrome::Icon(slot, diamonds ? UI::LobbyIcon::Gem : UI::LobbyIcon::Coin, {0, 0}, {1, 1})
        .GetNode()
        .SetName("RewardArtwork");
    // Empty until the wallet's first sync writes the total. The text starts at 0.26, near the icon
    // slot's end, and stops at 0.8, where the plus badge begins.
    Ui::Text& amount = UiFactory::Text("Value", chip.GetNode(), "", 30, OrluneUi::Text(), Ui::TextAnchor::MiddleCenter,
                                       {0.26f, 0.1f}, {0.8f, 0.9f});
    UI::VexmoorText::Literal(amount);
    UI::GameLanguage::FitLine(amount, 18);
    Ui::Node& plus = UiFactory::CirclePanel("Plus", chip.GetNode(), diamonds ? OrluneUi::Ice() : OrluneUi::Gold(),
                                            {0.8f, 0.2f}, {0.98f, 0.8f});
    plus.GetComponent<Ui::Image>()->SetRaycastTarget(false);
    Ui::Text& sign =
        UiFactory::Text("Label", plus, "+", 30, {0.08f, 0.05f, 0.2f, 1}, Ui::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    UI::VexmoorText::Literal(sign);
    return chip.GetNode();
}

} // namespace Pelloran::Screens::Lobby
