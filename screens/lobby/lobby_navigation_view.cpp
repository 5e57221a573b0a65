#include "screens/lobby/lobby_navigation_view.h"

#include <optional>
#include <string>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Lobby {

namespace Ui = Platform::Ui;
using UI::UiFactory;

namespace {

constexpr Platform::Color UnlitIcon{0.62f, 0.62f, 0.62f, 1};

std::optional<UI::LobbyIcon> IconOf(LobbyPage page) {
    switch (page) {
    case LobbyPage::Store: return UI::LobbyIcon::Store;
    case LobbyPage::Collection: return UI::LobbyIcon::Collection;
    case LobbyPage::Battle: return UI::LobbyIcon::Swords;
    default: return std::nullopt;
    }
}

LobbyGlyphKind GlyphOf(LobbyPage page) {
    switch (page) {
    case LobbyPage::Gacha: return LobbyGlyphKind::Gacha;
    case LobbyPage::Modules: return LobbyGlyphKind::Modules;
    default: return LobbyGlyphKind::Social;
    }
}

const char* TabName(LobbyPage page) {
    switch (page) {
    case LobbyPage::Store: return "StoreTab";
    case LobbyPage::Collection: return "CollectionTab";
    case LobbyPage::Social: return "SocialTab";
    case LobbyPage::Gacha: return "GachaTab";
    case LobbyPage::Modules: return "ModulesTab";
    default: return "BattleTab";
    }
}

} // namespace

LobbyNavigationView& LobbyNavigationView::Create(Ui::Node& canvas, std::function<void(LobbyPage)> navigate) {
    Ui::Node& root = UiFactory::Rect(RootName, canvas, {0, 0}, {1, 1});
    root.AddComponent<UI::SafeAreaFitter>();
    auto& view = root.AddComponent<LobbyNavigationView>();
    view.navigate_ = std::move(navigate);
    view.Build();
    return view;
}

void LobbyNavigationView::Build() {
    Ui::Node& root = GetNode();
    Ui::Image& bar = UiFactory::RoyalCard("Bar", root, {0.07f, 0.06f, 0.2f, 0.96f}, UI::OrluneUi::Border(),
                                          {0.012f, 0.008f}, {0.988f, 0.092f});
    const float width = 1.0f / static_cast<float>(tabs_.size());
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const LobbyPage page = LobbyRouteRegistry::Order[i];
        const float x0 = width * static_cast<float>(i);
        Ui::Image& hit = UiFactory::Panel(TabName(page), bar.GetNode(), {0, 0, 0, 0}, {x0, 0}, {x0 + width, 1});
        auto& button = hit.GetNode().AddComponent<Ui::Button>();
        button.SetTargetGraphic(&hit);
        button.AddClickListener([this, page] {
            if (navigate_) navigate_(page);
        });
        Tab& tab = tabs_[i];
        tab.Root = &hit.GetNode();
        Ui::Image& plate = UiFactory::RoyalCard("Selected", hit.GetNode(), {0.3f, 0.2f, 0.62f, 1}, UI::OrluneUi::Gold(),
                                                {0.06f, 0.08f}, {0.94f, 0.94f});
        plate.SetRaycastTarget(false);
        tab.Plate = &plate.GetNode();
        if (const auto icon = IconOf(page))
            tab.Icon = &UI::LobbyChrome::Icon(hit.GetNode(), *icon, {0.24f, 0.4f}, {0.76f, 0.9f});
        else
            tab.Glyph = &LobbyGlyph::Build(hit.GetNode(), GlyphOf(page), {0.24f, 0.4f}, {0.76f, 0.9f});
        Ui::Text& label = UiFactory::Text("Label", hit.GetNode(), LobbyRouteRegistry::Label(page), 28,
                                          UI::OrluneUi::Text(), Ui::TextAnchor::MiddleCenter, {0, 0.06f}, {1, 0.4f});
        label.SetFontStyle(Ui::FontStyle::Bold);
        tab.Label = &label;
    }
    // The invitation count rides on the social tab.
    Ui::Node* social = tabs_[static_cast<size_t>(LobbyRouteRegistry::IndexOf(LobbyPage::Social))].Root.Get();
    Ui::Node& badge =
        UiFactory::CirclePanel("InviteBadge", *social, {0.9f, 0.26f, 0.34f, 1}, {0.62f, 0.66f}, {0.86f, 0.94f});
    Ui::Text& count =
        UiFactory::Text("Label", badge, "", 22, {1, 1, 1, 1}, Ui::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    UI::VexmoorText::Literal(count);
    badge.SetActive(false);
    badge_ = &badge;
    badgeText_ = &count;
}

void LobbyNavigationView::Show(LobbyPage page, int32_t invitations) {
    selected_ = page;
    invitations_ = invitations;
    const int32_t index = LobbyRouteRegistry::IndexOf(page);
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const bool on = static_cast<int32_t>(i) == index;
        Tab& tab = tabs_[i];
        if (Ui::Node* plate = tab.Plate.Get()) plate->SetActive(on);
        if (LobbyGlyph* g = tab.Glyph.Get()) g->SetLit(on);
        // The kit's symbols are painted lit; the tabs not chosen sit a shade back, as the glyphs do.
        if (Ui::Image* icon = tab.Icon.Get()) icon->SetColor(on ? Platform::Color{1, 1, 1, 1} : UnlitIcon);
        if (Ui::Text* t = tab.Label.Get()) t->SetColor(on ? UI::OrluneUi::Gold() : UI::OrluneUi::Muted());
    }
    if (Ui::Node* badge = badge_.Get()) {
        badge->SetActive(invitations > 0);
        if (Ui::Text* t = badgeText_.Get()) t->SetText(invitations > 99 ? "99+" : std::to_string(invitations));
    }
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
}

void LobbyNavigationView::Hide() { GetNode().SetActive(false); }

} // namespace Pelloran::Screens::Lobby
