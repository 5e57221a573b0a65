/*
 * Lays out the social page under one parent: the co-op invitation, the identity card, and two
 * buttons that carry the context's own callbacks. The id line and the copy button keep their own
 * copies of the player id, because their functions can run long after Build has returned. A copy
 * changes the button's caption only after the clipboard has reported success.
 */
#include "screens/social/social_landing_view.h"

#include <utility>

#include "platform/base/text.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "platform/device/system_clipboard.h"
#include "screens/social/community_screen_view.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Social {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;
using UI::OrluneUi;
using Ui::TextAnchor;

namespace {

// A label that carries a VexmoorText gets the new source through that component; a plain one has
// its text set directly. A button without a Label child, or a child without a text, stays as it
// is.
void Relabel(Ui::Button& button, std::string_view source) {
    Ui::Node* label = button.GetNode().Find("Label");
    Ui::Text* text = label ? label->GetComponent<Ui::Text>() : nullptr;
    if (!text) return;
    if (auto* local = text->GetNode().GetComponent<UI::VexmoorText>())
        local->SetSource(source);
    else
        text->SetText(source);
}

void IdentityCard(Ui::Node& parent, const SocialLandingContext& context) {
    Ui::Node& card = OrluneUi::Card("SocialIdentity", parent, {0.045f, 0.33f}, {0.955f, 0.472f});
    const bool named = !context.DisplayName.empty();
    Ui::Text& name = OrluneUi::Label("PlayerName", card, named ? std::string_view(context.DisplayName) : "星核指揮官",
                                     31, {0.06f, 0.53f}, {0.69f, 0.88f}, std::nullopt, TextAnchor::MiddleLeft);
    // A name the player chose is shown as typed.
    if (named) UI::VexmoorText::Literal(name);

    // The label starts empty, and Reformat gets a function for the line instead of a finished
    // string. With rich text off, tag-like characters in an id show as they are.
    Ui::Text& id = OrluneUi::Label("PlayerId", card, "", 25, {0.06f, 0.1f}, {0.7f, 0.51f}, OrluneUi::Muted(),
                                   TextAnchor::MiddleLeft);
    id.SetRichText(false);
    UI::VexmoorText::Reformat(id, [playerId = context.PlayerId] { return SocialLandingView::PlayerIdText(playerId); });

    Ui::Button& copy =
        OrluneUi::Button("CopyPlayerId", card, "複製 ID", {0.74f, 0.24f}, {0.94f, 0.76f}, nullptr, false, 25);
    // Without an id there is nothing to copy: the key shows the social pages' unavailable look.
    if (Platform::Text::IsBlank(context.PlayerId)) CommunityScreenView::PresentAvailability(copy, false);
    // The Ref is checked at the click, so a button that has gone in the meantime is not
    // relabelled.
    copy.AddClickListener([playerId = context.PlayerId, button = Ui::Ref<Ui::Button>(&copy)] {
        // The label only says so when the id really is on the clipboard.
        if (!Platform::Device::SystemClipboard::SetText(playerId)) return;
        if (Ui::Button* shown = button.Get()) Relabel(*shown, "已複製");
    });
}

} // namespace

std::string SocialLandingView::PlayerIdText(std::string_view playerId) {
    return GameLanguage::Format("玩家 ID  {0}", Platform::Text::IsBlank(playerId) ? GameLanguage::Translate("尚未登入")
                                                                                  : std::string(playerId));
}

// The anchors stack the parts without overlap: buttons at 0.13 to 0.192 and 0.218 to 0.294, the
// identity card at 0.33 to 0.472, the landing card from 0.5. Growing one part means moving its
// neighbours.
void SocialLandingView::Build(Ui::Node& parent, const SocialLandingContext& context) {
    Ui::Node& landing = OrluneUi::Card("SocialLanding", parent, {0.045f, 0.5f}, {0.955f, 0.845f}, OrluneUi::Gold());
    UI::LobbyChrome::Icon(landing, UI::LobbyIcon::Coop, {0.35f, 0.6f}, {0.65f, 0.92f});
    OrluneUi::Label("SocialTitle", landing, "一起守護星核", 45, {0.07f, 0.43f}, {0.93f, 0.61f});
    OrluneUi::Label("SocialDescription", landing, "組建你的五球陣容，迎戰合作關卡。\n在星潮之中，找到彼此的最佳搭配。",
                    31, {0.08f, 0.2f}, {0.92f, 0.43f}, OrluneUi::Muted());
    OrluneUi::Pill("FriendServiceStatus", landing, "好友名單與指定邀請即將開放", {0.12f, 0.055f}, {0.88f, 0.17f},
                   OrluneUi::Ice(), 27);

    IdentityCard(parent, context);

    OrluneUi::Button("SocialStartCoop", parent, "前往合作挑戰", {0.1f, 0.218f}, {0.9f, 0.294f}, context.Coop, true, 33);
    OrluneUi::Button("SocialBackToBattle", parent, "回到戰鬥大廳", {0.19f, 0.13f}, {0.81f, 0.192f}, context.Back, false,
                     27);
}

} // namespace Pelloran::Screens::Social
