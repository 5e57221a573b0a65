#include "screens/lobby/lobby_home_view.h"

#include <string>
#include <utility>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "ui/kit/arena_art.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/lobby_illustrated_controls.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"

namespace Pelloran::Screens::Lobby {

namespace Ui = Platform::Ui;
using Platform::Color;
using UI::LobbyChrome;
using UI::LobbyIcon;
using UI::LobbyIllustratedControls;

namespace {

constexpr float StartAspect = 6.12f;
constexpr float TabAspect = 3.36f;
constexpr Color White{1, 1, 1, 1};

// The painted plates carry no illustration of their own: each mode wears its lobby symbol.
constexpr LobbyIcon ModeIcons[LobbyBattleControls::ModeCount] = {LobbyIcon::Shield, LobbyIcon::Swords, LobbyIcon::Coop};

Ui::Node* ArtworkOf(Ui::Node& button) { return button.FindChild("Artwork"); }

} // namespace

LobbyBattleControls& LobbyBattleControls::Build(Ui::Node& safeArea, LobbyHomeContext context) {
    auto& controls = safeArea.AddComponent<LobbyBattleControls>();
    controls.context_ = std::move(context);

    // The description plate, which is the league link in versus.
    Ui::Image& plate =
        LobbyChrome::Panel("ModeDescriptionPlate", safeArea, PlateColor, {0.16f, 0.371f}, {0.84f, 0.411f});
    plate.SetRaycastTarget(false);
    controls.plate_ = &plate;
    Ui::Text& meta = LobbyChrome::Label("BattleMeta", plate.GetNode(), Modes[0].Description, 28, White, {0.025f, 0.03f},
                                        {0.975f, 0.97f}, Ui::TextAnchor::MiddleCenter);
    controls.description_ = &meta;
    auto& link = plate.GetNode().AddComponent<Ui::Button>();
    link.SetTargetGraphic(&plate);
    link.SetTransition(Ui::Selectable::Transition::None);
    link.SetInteractable(false);
    link.AddClickListener([&controls] { controls.OpenLeague(); });
    controls.plateLink_ = &link;
    Ui::Node& rank = UI::UiFactory::Rect("RankSymbol", plate.GetNode(), {0.025f, 0.034f}, {0.19f, 0.966f});
    const int32_t trophies = controls.context_.Profile ? controls.context_.Profile->PvPRating : 0;
    UI::ArenaArt::Badge(rank, "RankBadge", controls.context_.Profile ? UI::ArenaArt::Grade(trophies) : 0, 0, 0, 1, 1)
        .SetRaycastTarget(false);
    rank.SetActive(false);
    controls.rankSymbol_ = &rank;
    Ui::Text& arrow = LobbyChrome::Label("SeasonArrow", plate.GetNode(), "›", 38, White, {0.82f, 0.02f},
                                         {0.974f, 0.98f}, Ui::TextAnchor::MiddleCenter);
    arrow.GetNode().SetActive(false);
    controls.seasonArrow_ = &arrow.GetNode();

    // The mode tabs.
    Ui::Node& strip = UI::UiFactory::Rect("ModeStrip", safeArea, {0.07f, 0.29f}, {0.93f, 0.36f});
    for (int32_t i = 0; i < ModeCount; ++i) {
        const float x = static_cast<float>(i) / 3.0f;
        Ui::Button& tab = LobbyIllustratedControls::Button(
            std::string(Modes[i].TabObject), strip, LobbyIllustratedControls::BattleControlsAtlas,
            LobbyIllustratedControls::BattleControlUv(i), TabAspect, {x + 0.005f, 0}, {x + 0.328333f, 1},
            [&controls, i] { controls.Select(i); }, 0);
        tab.SetNavigation(Ui::Selectable::Navigation::None);
        TabParts& parts = controls.tabs_[static_cast<size_t>(i)];
        parts.Root = &tab.GetNode();
        Ui::Node* artwork = ArtworkOf(tab.GetNode());
        if (!artwork) continue;
        parts.Artwork = artwork->GetComponent<Ui::RawImage>();
        LobbyChrome::Icon(*artwork, ModeIcons[i], {0.1f, 0.16f}, {0.4f, 0.84f});
        Ui::Text& label = LobbyChrome::Label("ModeLabel", *artwork, Modes[i].Name, 38, White, {0.43f, 0.18f},
                                             {0.877f, 0.82f}, Ui::TextAnchor::MiddleCenter);
        UI::GameTypography::Apply(label, UI::TypographyRole::EmphasizedLabel);
        UI::GameLanguage::FitLine(label, 16);
        parts.Label = &label;
        Ui::Image& mark = UI::UiFactory::Panel("SelectedModeMark", *artwork, GoldInk, {0.888f, 0.43f}, {0.929f, 0.57f});
        mark.SetRaycastTarget(false);
        mark.GetNode().Transform().SetRotation(45);
        parts.Mark = &mark.GetNode();
    }

    // The start button.
    Ui::Button& start = LobbyIllustratedControls::Button(
        "BattleSandbox", safeArea, LobbyIllustratedControls::BattleControlsAtlas,
        LobbyIllustratedControls::BattleControlUv(3), StartAspect, {0.115f, 0.187f}, {0.885f, 0.277f},
        [&controls] { controls.Start(); }, 0);
    start.SetNavigation(Ui::Selectable::Navigation::None);
    if (Ui::Node* artwork = ArtworkOf(start.GetNode())) UI::EnamelGlint::ButtonSheen(*artwork);
    Ui::Text& label = LobbyChrome::Label("Label", start.GetNode(), "開始試煉", 54, StartInk, {0.16f, 0.14f},
                                         {0.84f, 0.86f}, Ui::TextAnchor::MiddleCenter);
    UI::GameTypography::Apply(label, UI::TypographyRole::EmphasizedLabel);
    controls.start_ = &start;
    controls.startLabel_ = &label;

    controls.Select(0);
    return controls;
}

void LobbyBattleControls::Select(int32_t mode) {
    if (mode < 0 || mode >= ModeCount) return;
    selected_ = mode;
    leagueLink_ = mode == 1 && static_cast<bool>(context_.ShowLeague);
    if (Ui::Text* description = description_.Get()) {
        description->SetText(leagueLink_ ? UI::GameLanguage::Translate(LeagueLine)
                                         : std::string(Modes[static_cast<size_t>(mode)].Description));
        description->GetNode().Transform().SetAnchors(
            leagueLink_ ? Platform::Vector2{0.177f, 0.03f} : Platform::Vector2{0.025f, 0.03f},
            leagueLink_ ? Platform::Vector2{0.851f, 0.97f} : Platform::Vector2{0.975f, 0.97f});
        UI::GameLanguage::FitLine(*description, 18);
    }
    if (Ui::Node* rank = rankSymbol_.Get()) rank->SetActive(leagueLink_);
    if (Ui::Node* arrow = seasonArrow_.Get()) arrow->SetActive(leagueLink_);
    if (Ui::Button* link = plateLink_.Get()) link->SetInteractable(leagueLink_);
    if (Ui::Image* plate = plate_.Get()) plate->SetRaycastTarget(leagueLink_);
    if (Ui::Text* label = startLabel_.Get())
        label->SetText("開始" + std::string(Modes[static_cast<size_t>(mode)].Name));
    for (int32_t i = 0; i < ModeCount; ++i) {
        const bool on = i == mode;
        TabParts& parts = tabs_[static_cast<size_t>(i)];
        if (Ui::RawImage* artwork = parts.Artwork.Get()) artwork->SetColor(on ? White : QuietTint);
        if (Ui::Text* label = parts.Label.Get()) label->SetColor(on ? GoldInk : White);
        if (Ui::Node* mark = parts.Mark.Get()) mark->SetActive(on);
    }
}

void LobbyBattleControls::Start() {
    const std::function<void()>* actions[ModeCount] = {&context_.StartChallenge, &context_.StartVersus,
                                                       &context_.StartCoop};
    // Copied first: a start replaces the screen, and this page with it.
    const std::function<void()> action = *actions[selected_];
    if (action) action();
}

void LobbyBattleControls::OpenLeague() {
    if (!leagueLink_) return;
    const std::function<void()> action = context_.ShowLeague;
    if (action) action();
}

Ui::Node* LobbyBattleControls::Tab(int32_t mode) const {
    if (mode < 0 || mode >= ModeCount) return nullptr;
    return tabs_[static_cast<size_t>(mode)].Root.Get();
}

LobbyBattleControls* LobbyHomeView::Build(Ui::Node& screen, LobbyHomeContext context) {
    if (!context.Profile) return nullptr;
    Ui::Node& safe = UI::UiFactory::Rect(std::string(SafeAreaName), screen, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    return &LobbyBattleControls::Build(safe, std::move(context));
}

} // namespace Pelloran::Screens::Lobby
