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

namespace Ui = Platform::Ui;
using UI::OrluneUi;
using UI::UiFactory;

namespace {

void OnTap(Ui::Image& target, std::function<void()> action) {
    auto& button = target.GetNode().AddComponent<Ui::Button>();
    button.SetTargetGraphic(&target);
    button.AddClickListener([action = std::move(action)] {
        if (action) action();
    });
}

Ui::Text* TextAt(Ui::Node& root, std::string_view path) {
    Ui::Node* n = root.Find(path);
    return n ? n->GetComponent<Ui::Text>() : nullptr;
}

} // namespace

Ui::Node& LobbyTopBar::Build(Ui::Node& parent, const LobbyTopBarContext& context) {
    Ui::Node& bar = UiFactory::Rect(RootName, parent, {0, 0}, {1, 1});
    Ui::Image& chip = UiFactory::RoyalCard("AccountChip", bar, {0.1f, 0.07f, 0.26f, 0.94f}, OrluneUi::Border(),
                                           {0.025f, 0.91f}, {0.43f, 0.982f});
    OnTap(chip, context.OpenProfile);
    Ui::Text& name = UiFactory::Text("PlayerName", chip.GetNode(), "", 30, OrluneUi::Text(), Ui::TextAnchor::MiddleLeft,
                                     {0.27f, 0.5f}, {0.97f, 0.92f});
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
    if (Ui::Text* t = TextAt(topBar, "AccountChip/PlayerName")) t->SetText(displayName);
    if (Ui::Text* t = TextAt(topBar, "AccountChip/PlayerLevel")) {
        const std::string text = UI::GameLanguage::Format("指揮官 Lv.{0}", accountLevel);
        if (auto* local = t->GetNode().GetComponent<UI::VexmoorText>()) {
            local->ReformatForLanguage = [accountLevel] {
                return UI::GameLanguage::Format("指揮官 Lv.{0}", accountLevel);
            };
            local->ApplyLanguage();
        } else {
            t->SetText(text);
        }
    }
}

Ui::Node& LobbyTopBar::BuildAvatar(Ui::Node& chip, std::string_view avatarId) {
    Ui::Node& avatar = UiFactory::Rect("PlayerAvatar", chip, {0.015f, 0.1f}, {0.235f, 0.95f});
    Ui::Node& ring = UiFactory::CirclePanel("Ring", avatar, OrluneUi::Gold(), {0, 0}, {1, 1});
    ring.GetComponent<Ui::Image>()->SetRaycastTarget(false);
    Ui::Node& well = UiFactory::CirclePanel("Well", ring, {0.12f, 0.1f, 0.32f, 1}, {0.08f, 0.08f}, {0.92f, 0.92f});
    well.GetComponent<Ui::Image>()->SetRaycastTarget(false);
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
    UI::LobbyChrome::Icon(chip.GetNode(), diamonds ? UI::LobbyIcon::Gem : UI::LobbyIcon::Coin, {-0.04f, 0.02f},
                          {0.3f, 0.98f});
    Ui::Text& amount = UiFactory::Text("Amount", chip.GetNode(), "", 30, OrluneUi::Text(), Ui::TextAnchor::MiddleCenter,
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

std::string LobbyWallet::Grouped(int64_t value) {
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        if ((n - 1 - i) % 3 == 0 && i + 1 < n) out.push_back(',');
    }
    return negative ? "-" + out : out;
}

void LobbyWallet::Sync(int64_t gold, int64_t diamonds) {
    auto show = [&](std::string_view path, int64_t value, int64_t& shown) {
        if (value == shown) return;
        shown = value;
        if (Ui::Node* amount = GetNode().FindDescendant(path))
            if (auto* t = amount->Find("Amount") ? amount->Find("Amount")->GetComponent<Ui::Text>() : nullptr)
                t->SetText(Grouped(value));
    };
    show("GoldChip", gold, gold_);
    show("DiamondChip", diamonds, diamonds_);
}

} // namespace Pelloran::Screens::Lobby
