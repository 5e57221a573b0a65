/*
 * Builds the summon hub's tab bar and the heading shared by its pools, and on that the module
 * supply or amplifier page. Build paints the backdrop, gets the body from BuildPoolBody and stacks
 * the chest, the types, the odds and the draw buttons in it by anchors. No state is kept between
 * calls: balances and flags come in as arguments, and taps go out through the callbacks.
 */
#include "screens/summons/module_pool_view.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "core/overclock/overclock_catalog.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/module_presentation.h"
#include "screens/summons/gacha_presentation_controller.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Summons {

namespace {

using Core::Overclock::OverclockCatalog;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using UI::CrystalUi;
using UI::OrluneUi;

// The position is the contract: it names the node, is compared with `selected` and is what
// `select` receives. The spacing in BuildTabs is fitted to three titles.
constexpr std::array<std::string_view, 3> TabTitles = {"英雄召喚", "模組補給", "超級增幅"};

// Texts carrying a number are remade in each language from their template.
void ShowFormatted(Text& label, std::string_view source, int32_t value) {
    // The lambda keeps a view of the template, not a copy, so `source` must outlive the label; the
    // callers pass literals. The value is fixed here too, so a changed balance needs a new call.
    UI::VexmoorText::Reformat(label, [source, value] { return UI::GameLanguage::Format(source, value); });
}

Text& ButtonLabel(Platform::Canvas::Button& button) {
    // Requires a child named "Label" that carries a Text, since neither lookup is checked.
    return *button.GetNode().FindChild("Label")->GetComponent<Text>();
}

// A tap without an action is a no-op rather than an empty call.
std::function<void()> OrNothing(std::function<void()> action) {
    if (action) return action;
    return [] {};
}

void BuildChest(Node& body) {
    Node& chest = UI::UiFactory::Rect("ModuleSupplyChest", body, {0.17f, 0.49f}, {0.83f, 0.83f});
    Node& illustration = UI::UiFactory::Rect("Illustration", chest, {0, 0}, {1, 1});
    auto& fitter = illustration.AddComponent<Platform::Canvas::AspectRatioFitter>();
    // Keeps the picture square inside its band, whatever shape the screen gives that band.
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(1.0f);
    auto& image = illustration.AddComponent<Platform::Canvas::RawImage>();
    image.SetRaycastTarget(false);
    image.SetTexture(DorovoriSummonAnimation::ChestTexture());
    // The closed chest: the sheet's top-left cell.
    image.SetUvRect({0, 0.5f, 0.5f, 0.5f});
}

} // namespace

void ModulePoolView::BuildTabs(Node& root, int32_t selected, std::function<void(int32_t)> select) {
    Node& tabs = CrystalUi::Card("SummonPoolTabs", root, {0.03f, 0.84f}, {0.97f, 0.908f}, 0).GetNode();
    // The tab lambdas share one function through this pointer instead of each copying it, and test
    // it for emptiness when tapped.
    auto shared = std::make_shared<std::function<void(int32_t)>>(std::move(select));
    for (int32_t i = 0; i < static_cast<int32_t>(TabTitles.size()); ++i) {
        // Tabs are 0.306 wide with gaps of 0.024; the third runs from 0.672 to 0.978.
        const float left = 0.012f + 0.33f * static_cast<float>(i);
        // A tap on the tab already selected is not filtered out and calls `select` too. A
        // `selected` outside 0 to 2 marks no tab.
        OrluneUi::Button(
            "Pool" + std::to_string(i), tabs, TabTitles[static_cast<size_t>(i)], {left, 0.09f}, {left + 0.306f, 0.91f},
            [shared, i] {
                if (*shared) (*shared)(i);
            },
            i == selected, 27);
    }
}

// The heading takes the body's top from 0.84 up, so a page that fills the returned body must stay
// below that; the chest ends at 0.83.
Node& ModulePoolView::BuildPoolBody(Node& root, const std::string& title, int32_t diamonds, bool amplifier) {
    Node& body = UI::UiFactory::Rect("SummonPoolBody", root, {0.045f, 0.13f}, {0.955f, 0.97f});
    Node& heading = CrystalUi::Card("SummonPoolHeading", body, {0, 0.84f}, {1, 1}, amplifier ? 1 : 0).GetNode();
    MetaArt::ModulePresentationStyle::Frame(heading, "", amplifier);
    // A long translated title shrinks onto its one line rather than wrapping into the wallet.
    UI::GameLanguage::FitLine(
        OrluneUi::Label("Title", heading, title, 44, {0.06f, 0.43f}, {0.94f, 0.95f}, OrluneUi::Text()), 28);
    // The label starts empty because ShowFormatted writes it, with the balance grouped, so that
    // 2900 reads 2,900.
    ShowFormatted(OrluneUi::Label("Wallet", heading, "", 27, {0.06f, 0.04f}, {0.94f, 0.44f}, OrluneUi::Text()),
                  "鑽石 {0:N0}", diamonds);
    return body;
}

// `diamonds` is only displayed. Both draw buttons stay tappable whatever the balance, so `one` and
// `ten` have to deal with a shortage themselves.
void ModulePoolView::Build(Node& root, bool amplifier, int32_t diamonds, std::function<void()> one,
                           std::function<void()> ten, std::function<void()> catalogue) {
    CrystalUi::Background(root, "CrystalBackdrop", "UI/LobbyBackgrounds/CelestialPlaza");
    Node& body = BuildPoolBody(root, amplifier ? "超級增幅" : "模組補給", diamonds, amplifier);
    BuildChest(body);

    Node& types = CrystalUi::Card("ModuleTypes", body, {0.06f, 0.4f}, {0.94f, 0.485f}, amplifier ? 1 : 0).GetNode();
    OrluneUi::Label("PoolDescription", types, amplifier ? "每球裝備一個 · 全隊開場二選一" : "攻擊 · 破軍 · 輔助", 30,
                    {0.04f, 0.08f}, {0.96f, 0.92f}, OrluneUi::Text());

    Node& odds = CrystalUi::Card("ModuleOdds", body, {0, 0.25f}, {1, 0.38f}, 0).GetNode();
    MetaArt::ModulePresentationStyle::Frame(odds, "", amplifier);
    // The odds line comes finished from the catalogue for the same `amplifier` flag, so it is
    // marked literal instead of being treated as a text to translate.
    UI::VexmoorText::Literal(OrluneUi::Label("Odds", odds, OverclockCatalog::OddsLabel(amplifier), 26, {0.025f, 0.47f},
                                             {0.975f, 0.97f}, OrluneUi::Text()));
    OrluneUi::Button("ModuleCatalogue", odds, "模組圖鑑與機率", {0.22f, 0.06f}, {0.78f, 0.45f},
                     OrNothing(std::move(catalogue)), false, 24);

    // The button is made without a caption, then its label is found and filled with the price.
    // Both pools show the same catalogue costs.
    ShowFormatted(ButtonLabel(OrluneUi::Button("ModuleDrawOne", body, "", {0, 0.09f}, {0.48f, 0.22f},
                                               OrNothing(std::move(one)), false, 29)),
                  "抽取一次\n{0:N0} 鑽石", OverclockCatalog::SingleCost);
    ShowFormatted(ButtonLabel(OrluneUi::Button("ModuleDrawTen", body, "", {0.52f, 0.09f}, {1, 0.22f},
                                               OrNothing(std::move(ten)), true, 29)),
                  "抽取十次\n{0:N0} 鑽石", OverclockCatalog::TenCost);
}

} // namespace Pelloran::Screens::Summons
