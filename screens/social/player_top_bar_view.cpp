/*
 * Fills the given root with a row of chips placed by fractions of its size, in one of two forms.
 * Build picks the form first: the short one is a bare rectangle with the settings button, while
 * the full one is a card that also gets the commander chip and two currency chips. Nothing is kept
 * between builds, so amounts and name stay as they were read until the bar is built again.
 */
#include "screens/social/player_top_bar_view.h"

#include <utility>

#include "platform/base/errors.h"
#include "platform/base/number_format.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Social {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;
using UI::LobbyChrome;
using UI::LobbyIcon;
using UI::OrluneUi;

namespace {

void SettingsButton(Ui::Node& bar, std::function<void()> open) {
    Ui::Button& button =
        LobbyChrome::Button("TeamSettings", bar, OrluneUi::Inset(), {0.93f, 0.2f}, {0.992f, 0.8f}, std::move(open));
    LobbyChrome::Icon(button.GetNode(), LobbyIcon::Menu, {0.12f, 0.12f}, {0.88f, 0.88f});
}

// Dereferences the profile at once, so it may run only after Build has checked it for null.
void CommanderChip(Ui::Node& bar, const PlayerTopBarContext& context) {
    const Core::Profile::PlayerProfile& profile = *context.Profile;
    Ui::Node& chip = LobbyChrome::Button("TeamAccountChip", bar, OrluneUi::Inset(), {0.015f, 0.13f}, {0.47f, 0.87f},
                                         context.OpenProfile)
                         .GetNode();
    if (context.AvatarSprite) {
        Ui::Image& avatar =
            *UI::UiFactory::CirclePanel("Avatar", chip, Platform::Color::White(), {0.015f, 0.09f}, {0.21f, 0.91f})
                 .GetComponent<Ui::Image>();
        avatar.SetSprite(context.AvatarSprite);
        // The picture lies on top of the chip, so it must let taps through to the button that
        // opens the profile.
        avatar.SetRaycastTarget(false);
    } else {
        LobbyChrome::Icon(chip, LobbyIcon::Shield, {0.018f, 0.12f}, {0.21f, 0.88f});
    }

    Ui::Text& name = LobbyChrome::Label("PlayerName", chip, GameLanguage::PlayerName(profile.DisplayName), 28,
                                        OrluneUi::Text(), {0.23f, 0.42f}, {0.96f, 0.9f}, Ui::TextAnchor::MiddleLeft);
    // The name is the player's own: shown as typed, on one line that shrinks and then is cut.
    UI::VexmoorText::Literal(name);
    GameLanguage::FitLine(name, PlayerTopBarView::NameMinimumSize);

    Ui::Text& level = LobbyChrome::Label("PlayerLevel", chip, "", 21, OrluneUi::Muted(), {0.23f, 0.06f}, {0.96f, 0.44f},
                                         Ui::TextAnchor::MiddleLeft);
    // The level is captured as a number, so making the text again after a language change does not
    // need the profile to be alive still.
    UI::VexmoorText::Reformat(
        level, [accountLevel = profile.AccountLevel] { return GameLanguage::Format("指揮官 Lv.{0}", accountLevel); });
}

} // namespace

Ui::Node& PlayerTopBarView::Build(Ui::Node& root, const PlayerTopBarContext& context) {
    // This form is settled before the null check, which is why a context without a profile is
    // valid here.
    if (context.HideCommander) {
        Ui::Node& bar = UI::UiFactory::Rect("CollectionResourceBar", root, {0, 0}, {1, 1});
        SettingsButton(bar, context.OpenSettings);
        return bar;
    }
    // Thrown before any node is made, so a refused build leaves the root as it was.
    if (!context.Profile) throw Platform::ArgumentNullError("context.Profile");

    Ui::Node& bar = OrluneUi::Card("PlayerTopBar", root, {0, 0}, {1, 1}, OrluneUi::Border(), OrluneUi::Navy());
    CommanderChip(bar, context);
    const Core::Profile::PlayerCurrencies& wallet = context.Profile->Currencies;
    Resource(bar, "TeamGoldChip", GameLanguage::Number(wallet.Gold, "N0"), LobbyIcon::Coin, {0.49f, 0.2f}, {0.7f, 0.8f},
             context.OpenGold);
    // The chips share one row: gold ends at 0.7, diamonds run from 0.715 to 0.915 and settings
    // start at 0.93. Widening one means moving its neighbours.
    Resource(bar, "TeamDiamondChip", GameLanguage::Number(wallet.Diamonds, "N0"), LobbyIcon::Gem, {0.715f, 0.2f},
             {0.915f, 0.8f}, context.OpenDiamonds);
    SettingsButton(bar, context.OpenSettings);
    return bar;
}

Ui::Button& PlayerTopBarView::Resource(Ui::Node& parent, std::string name, std::string_view value, LobbyIcon icon,
                                       Platform::Vector2 min, Platform::Vector2 max, std::function<void()> action) {
    Ui::Button& chip = LobbyChrome::Button(std::move(name), parent, OrluneUi::Inset(), min, max, std::move(action));
    LobbyChrome::Icon(chip.GetNode(), icon, {0.025f, 0.13f}, {0.28f, 0.87f});
    Ui::Text& amount = OrluneUi::Label("Amount", chip.GetNode(), value, 26, {0.28f, 0.08f}, {0.94f, 0.92f},
                                       OrluneUi::Text(), Ui::TextAnchor::MiddleRight);
    // The amount arrives already formatted, so it is shown literally; a long one shrinks from 26
    // towards AmountMinimumSize.
    UI::VexmoorText::Literal(amount);
    GameLanguage::FitLine(amount, AmountMinimumSize);
    return chip;
}

} // namespace Pelloran::Screens::Social
