/*
 * Draws a modal paper sheet over the given canvas, in one of two forms picked by whether the
 * friend has an invitation open. With one, the sheet shows a single match plate to accept, plus
 * buttons to decline or put it off; without one, it shows a duel plate, a co-op plate and a cancel
 * button. Build lays out the veil, the fitted sheet and the texts, and Option adds each plate with
 * its caption and effect line. No state is kept here: taps go to the callbacks, and closing the
 * sheet is left to the caller.
 */
#include "screens/social/friend_offer_sheet.h"

#include <string>
#include <utility>

#include "platform/base/color.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/chart/star_chart_view.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/dispatch_paper.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/lobby_illustrated_controls.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Social {

namespace Ui = Platform::Canvas;
using Chart::StarChartView;
using Platform::Color;
using UI::LobbyIllustratedControls;
using Ui::TextAnchor;

namespace {

constexpr Color Veil{0.014f, 0.065f, 0.068f, 0.78f};
constexpr float SheetAspect = 0.84f;
constexpr float OptionAspect = 3.45f;
constexpr float OptionHeight = 0.151f;
// The enamel plates need cream letters with a dark rim to read.
constexpr Color PlateInk{1, 0.94f, 0.79f, 1};
constexpr Color PlateRim{0.05f, 0.09f, 0.12f, 0.95f};

// Coordinates are fractions of the sheet, left and bottom first. Raycasts are off so that the
// lettering never takes a tap meant for something beneath it.
Ui::Text& Printed(Ui::Node& sheet, std::string name, std::string_view value, float size, float x0, float y0, float x1,
                  float y1, bool wrap = false) {
    Ui::Text& text =
        StarChartView::Text(sheet, std::move(name), value, size, x0, y0, x1, y1, TextAnchor::MiddleCenter, wrap);
    UI::VexmoorText::PrintOnPaper(text);
    text.SetRaycastTarget(false);
    return text;
}

// An open invitation whose mode is not "coop", an empty mode included, reads as a duel.
std::string_view Heading(const Core::Online::PublicPlayerData& player) {
    if (!FriendOfferSheet::Pending(player)) return "邀請好友";
    return FriendOfferSheet::CoopInvitation(player) ? "好友合作" : "好友切磋";
}

// One match on offer: the painted plate to tap and, under it, what the match counts for.
void Option(Ui::Node& sheet, bool coop, bool pending, float bottom, const std::function<void(bool)>& choose) {
    // The callback is copied into the lambda because the button outlives this call and the Actions
    // it came from. An empty one makes the tap do nothing.
    Ui::Button& button = LobbyIllustratedControls::Button(
        coop ? "OfferCoop" : "OfferSpar", sheet, LobbyIllustratedControls::BattleControlsAtlas,
        LobbyIllustratedControls::BattleControlUv(coop ? 2 : 1), OptionAspect, {0.21f, bottom},
        {0.79f, bottom + OptionHeight},
        [choose, coop] {
            if (choose) choose(coop);
        },
        0);
    UI::UiButtonFeedback::Attach(button.GetNode());
    // Icon and caption are children of the artwork, so their fractions are measured on the
    // painting. The control has to supply a child of this exact name, since it is dereferenced at
    // once.
    Ui::Node& artwork = *button.GetNode().FindChild("Artwork");
    // The painted plates carry no emblem: the match wears its lobby symbol where the lobby's tab has it.
    UI::LobbyChrome::Icon(artwork, coop ? UI::LobbyIcon::Coop : UI::LobbyIcon::Swords, {0.1f, 0.16f}, {0.37f, 0.84f})
        .SetRaycastTarget(false);
    Ui::Text& action = StarChartView::Text(artwork, "Action", pending ? "接受邀請" : (coop ? "並肩合作" : "好友切磋"),
                                           37, 0.39f, 0.14f, 0.969f, 0.86f, TextAnchor::MiddleCenter, false);
    action.SetRaycastTarget(false);
    action.SetColor(PlateInk);
    UI::VexmoorText::OutlineCaption(action);
    UI::UiFactory::AddOutline(action, PlateRim, {2, -2});
    // The line hangs just below the plate: with bottom at 0.373 it runs from 0.306 to 0.371, so a
    // plate needs about 0.07 of free sheet under it.
    Printed(sheet, "Effect", coop ? "挑戰每週首領，照常領獎" : "不計獎盃、任務和獎勵", 30, 0.09f, bottom - 0.067f,
            0.91f, bottom - 0.002f);
}

} // namespace

Ui::Node& FriendOfferSheet::Build(Ui::Node& canvas, const Core::Online::PublicPlayerData& player, Actions actions) {
    Ui::Image& veil = UI::UiFactory::Panel(std::string(RootName), canvas, Veil, {0, 0}, {1, 1});
    // The veil takes pointer hits, so taps beside the sheet do not reach the screen behind it.
    veil.SetRaycastTarget(true);
    Ui::Node& root = veil.GetNode();
    UI::CombatVisualLayers::ConfigureModalLayer(&root);

    Ui::Node& safe = StarChartView::Child(root, "Safe", 0, 0, 1, 1);
    safe.AddComponent<UI::SafeAreaFitter>();
    Ui::Node& scroll = StarChartView::Child(safe, "Scroll", 0.074f, 0.12f, 0.926f, 0.88f);
    Ui::Node& sheet = StarChartView::Child(scroll, "OfferSheet", 0, 0, 1, 1);
    // The sheet becomes the largest 0.84 box that fits its parent, which keeps the proportions of
    // everything anchored to it. A parent of 1000 by 1000 gives a sheet of 840 by 1000.
    auto& fit = sheet.AddComponent<Ui::AspectRatioFitter>();
    fit.SetAspectMode(Ui::AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(SheetAspect);
    Ui::RawImage& paper = sheet.AddComponent<Ui::RawImage>();
    // The paper is painted only where it can be drawn.
    if (UI::UiKit::Host().Device)
        if (auto texture = UI::DispatchPaper::Texture()) paper.SetTexture(texture->Handle());
    paper.SetRaycastTarget(false);

    const bool pending = Pending(player);
    const bool coop = CoopInvitation(player);
    Printed(sheet, "InvitationHeading", Heading(player), 52, 0.094f, 0.805f, 0.906f, 0.9f);
    const bool named = !player.DisplayName.empty();
    Ui::Text& name = Printed(sheet, "FriendName",
                             named ? UI::GameLanguage::PlayerName(player.DisplayName) : std::string(UnnamedFriend), 42,
                             0.124f, 0.716f, 0.876f, 0.8f, true);
    // What the friend typed is shown as typed.
    if (named) UI::VexmoorText::Literal(name);
    StarChartView::Divider(sheet, 0.69f);

    if (pending) {
        Printed(sheet, "OfferMode", coop ? "邀你一起守住防線" : "邀你來一場友誼賽", 39, 0.1f, 0.55f, 0.9f, 0.676f);
        Option(sheet, coop, true, 0.373f, actions.choose);
        StarChartView::Button(sheet, "DeclineOffer", "婉拒", actions.decline, false, 0.091f, 0.099f, 0.473f, 0.231f);
        StarChartView::Button(sheet, "LaterOffer", "稍後", actions.later, true, 0.527f, 0.099f, 0.909f, 0.231f);
    } else {
        // The plates sit 0.224 apart, enough for one plate and its effect line: the duel plate
        // spans 0.517 to 0.668, its line ends at 0.45, and the co-op plate tops out at 0.444.
        Option(sheet, false, false, 0.517f, actions.choose);
        Option(sheet, true, false, 0.293f, actions.choose);
        StarChartView::Button(sheet, "WithdrawOffer", "取消", actions.withdraw, false, 0.284f, 0.085f, 0.716f, 0.204f);
    }
    UI::UiTransition::Enter(root, &sheet, UI::UiTransitionKind::Modal);
    return root;
}

} // namespace Pelloran::Screens::Social
