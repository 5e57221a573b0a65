/*
 * Covers a node with a card that blocks touches at once and paints its paper either immediately or
 * after a short delay. Attach fills in the texts, the group and the reveal time, and the other
 * methods rely on them. Update waits for that time on the unscaled clock, paints, raises the
 * group's alpha to 1 and then disables the component. Resize runs after painting, after an added
 * action and when the rectangle changes, so the sizes follow the owner.
 */
#include "screens/battle/hud/battle_link_card.h"

#include <algorithm>
#include <cmath>

#include "audio/service/game_audio_service.h"
#include "platform/engine/engine.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/dispatch_paper.h"
#include "ui/kit/returning_stars.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {} // namespace

float BattleLinkCard::Now() const { return GetScene().GetEngine().UnscaledTime(); }

BattleLinkCard& BattleLinkCard::Attach(Node& owner, std::string_view status, std::string_view route, bool brief) {
    auto& card = owner.AddComponent<BattleLinkCard>();
    card.bounds = &owner;
    card.group = &owner.GetOrAddComponent<CanvasGroup>();
    card.group->SetBlocksRaycasts(true);
    card.group->SetAlpha(brief ? 0.0f : 1.0f);
    if (auto* image = owner.GetComponent<Image>()) image->SetRaycastTarget(true);
    card.message = std::string(status);
    card.context = route.empty() ? std::string(DefaultContext) : std::string(route);
    // A brief card attached at 10.00 stays unpainted at alpha 0 until the first Update at or after
    // 10.24. The other kind already has alpha 1, so its first Update has nothing to fade and just
    // disables the component.
    card.reveal = card.Now() + (brief ? GraceSeconds : 0.0f);
    if (!brief) card.Paint();
    return card;
}

Text& BattleLinkCard::CardLabel(std::string name, std::string_view value, float size, Color color, Vector2 min,
                                Vector2 max) {
    Text& text =
        UI::UiFactory::DisplayText(std::move(name), *paper, value, size, color, TextAnchor::MiddleCenter, min, max);
    text.SetRaycastTarget(false);
    text.SetRichText(false);
    text.SetBestFit(true, 22, static_cast<int32_t>(size));
    return text;
}

void BattleLinkCard::Paint() {
    // Update calls this on each frame of the fade, and Attach may have painted already, so a
    // second call must build nothing.
    if (painted) return;
    painted = true;
    Node& sheet = UI::UiFactory::Rect("StarChart", *bounds, {0.5f, 0.5f}, {0.5f, 0.5f});
    RawImage& chart = sheet.AddComponent<RawImage>();
    chart.SetTexture(UI::DispatchPaper::Texture()->Handle());
    chart.SetRaycastTarget(false);
    paper = Ref<Node>(&chart.GetNode());
    Node& stars = UI::UiFactory::Rect("ReturningStars", chart.GetNode(), {0.28f, 0.625f}, {0.72f, 0.89f});
    // The drawn dial of the stars coming home, turning while the link is sought.
    stars.AddComponent<UI::ReturningStars>().SetRaycastTarget(false);
    status_ = Ref<Text>(&CardLabel("Status", message, 39, StatusColor, {0.09f, 0.315f}, {0.91f, 0.505f}));
    CardLabel("LastKnown", context, 42, ContextColor, {0.1f, 0.51f}, {0.9f, 0.625f});
    // Resize does nothing until painted is set, so this call gives the sheet its first size, along
    // with buttons added earlier.
    Resize();
}

void BattleLinkCard::Resize() {
    if (!painted || !bounds) return;
    const Platform::Rect rect = bounds->Transform().GetRect();
    // The tightest of three limits wins. An owner of 1080 x 1920 offers 950.4 by width, 1401.6 by
    // height and 1020 by the cap, so w is 950.4 and h about 1131. The buttons are then about 122
    // high with centres about 126 apart.
    const float w = std::min({MaxWidth, 0.88f * rect.width, 0.73f * rect.height});
    const float h = w / 0.84f;
    if (Node* p = paper.Get()) p->Transform().SetSizeDelta({w, h});
    if (Node* r = retry.Get()) {
        r->Transform().SetSizeDelta({0.63f * w, 0.108f * h});
        r->Transform().SetAnchoredPosition({0, -0.239f * h});
    }
    if (Node* l = leave.Get()) {
        l->Transform().SetSizeDelta({0.63f * w, 0.108f * h});
        l->Transform().SetAnchoredPosition({0, -0.35f * h});
    }
}

// Stores the button in the retry slot when primary, else in the leave slot. Call it once for each
// slot, since Resize follows just the button stored last.
Button& BattleLinkCard::Action(std::string name, std::string_view title, std::function<void()> tap, bool primary) {
    Node& node = UI::UiFactory::Rect(std::move(name), *bounds, {0.5f, 0.5f}, {0.5f, 0.5f});
    // The painted control art is absent: the gold crystal surface carries the dark title.
    Image& artwork = UI::UiFactory::Panel("Artwork", node, {1, 1, 1, 1}, {0, 0}, {1, 1});
    UI::CrystalUi::Surface(artwork, 2);
    auto& button = node.AddComponent<Button>();
    button.SetTargetGraphic(&artwork);
    button.SetTransition(Selectable::Transition::None);
    button.AddClickListener([tap = std::move(tap)] {
        Audio::GameAudioService::PlayUiClick();
        if (tap) tap();
    });
    (primary ? retry : leave) = Ref<Node>(&node);
    Text& label = UI::UiFactory::Text("Label", artwork.GetNode(), title, 32, ActionTitleColor, TextAnchor::MiddleCenter,
                                      {0.13f, 0.095f}, {0.87f, 0.91f});
    label.SetRaycastTarget(false);
    UI::UiButtonFeedback::Attach(node);
    Resize();
    return button;
}

void BattleLinkCard::Update(float unscaledDeltaTime) {
    if (Now() < reveal) return;
    Paint();
    float alpha = group->Alpha();
    const float step = FadeRate * unscaledDeltaTime;
    // The last step snaps to exactly 1, so the test below is sure to end the fade. At 0.016 s a
    // frame the step is 0.128 and the fade takes eight frames.
    if (UI::UiMotionPolicy::ReducedEffects() || 1.0f - alpha <= step)
        alpha = 1.0f;
    else
        alpha += step;
    group->SetAlpha(alpha);
    if (alpha >= 1.0f) SetEnabled(false);
}

} // namespace Pelloran::Screens::Battle
