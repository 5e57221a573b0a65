#include "screens/battle/hud/battle_link_card.h"

#include <algorithm>
#include <cmath>

#include "audio/service/game_audio_service.h"
#include "platform/engine/engine.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Ui;

namespace {

constexpr const char* PaperResource = "UI/LobbyRefresh/MatchDispatchPaper";

// Without the authored dispatch paper, a parchment of the same proportions (0.84) is painted: a warm
// sheet lit at its heart, with a gold double frame and glints at the corners.
void PaintPaper(IconCanvas& b) {
    const float w = static_cast<float>(b.Width()), h = static_cast<float>(b.Height());
    PlateLook sheet;
    sheet.Face = {0.953f, 0.914f, 0.835f, 1};
    sheet.TopLight = {0.985f, 0.958f, 0.9f, 1};
    sheet.BottomDim = {0.86f, 0.79f, 0.66f, 1};
    sheet.Rim = {0.72f, 0.5f, 0.2f, 1};
    sheet.InnerLight = {1, 1, 1, 0.6f};
    sheet.Radius = 26;
    sheet.RimWidth = 5;
    sheet.Band = 90;
    StyleKitPaint::Plate(b, {2, 2, w - 4, h - 4}, sheet);
    StyleKitPaint::Glow(b, {w / 2, h * 0.62f}, w * 0.55f, {1, 0.99f, 0.94f, 0.55f});
    for (int32_t y = 0; y < b.Height(); ++y)
        for (int32_t x = 0; x < b.Width(); ++x) {
            const Platform::Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = StyleKitPaint::RoundedBoxDistance(p, {18, 18, w - 36, h - 36}, 16);
            if (std::abs(d) < 1.2f) b.Over(x, y, {0.8f, 0.6f, 0.26f, 1}, 0.85f * (1.2f - std::abs(d)));
        }
    for (const Platform::Vector2 corner : {Platform::Vector2{30, 30}, Platform::Vector2{w - 30, 30},
                                           Platform::Vector2{30, h - 30}, Platform::Vector2{w - 30, h - 30}})
        StyleKitPaint::Sparkle(b, corner, 13, {0.78f, 0.55f, 0.2f, 0.95f});
}

} // namespace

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
    card.reveal = card.Now() + (brief ? GraceSeconds : 0.0f);
    if (!brief) card.Paint();
    return card;
}

Text& BattleLinkCard::CardLabel(std::string name, std::string_view value, float size, Color color, Vector2 min,
                                Vector2 max) {
    Text& text =
        UiFactory::DisplayText(std::move(name), *paper, value, size, color, TextAnchor::MiddleCenter, min, max);
    text.SetRaycastTarget(false);
    text.SetRichText(false);
    text.SetBestFit(true, 22, static_cast<int32_t>(size));
    return text;
}

void BattleLinkCard::Paint() {
    if (painted) return;
    painted = true;
    Node& sheet = UiFactory::Rect("StarChart", *bounds, {0.5f, 0.5f}, {0.5f, 0.5f});
    RawImage& chart = sheet.AddComponent<RawImage>();
    chart.SetTexture(StyleKitPaint::AuthoredOrPainted(PaperResource, 420, 500, PaintPaper)->Handle());
    chart.SetRaycastTarget(false);
    paper = Ref<Node>(&chart.GetNode());
    Node& stars = UiFactory::Rect("ReturningStars", chart.GetNode(), {0.28f, 0.625f}, {0.72f, 0.89f});
    Node& disc = UiFactory::CirclePanel("Ring", stars, KitTheme::Palette().CrystalCyan, {0, 0}, {1, 1});
    disc.GetComponent<Image>()->SetRaycastTarget(false);
    status_ = Ref<Text>(&CardLabel("Status", message, 39, StatusColor, {0.09f, 0.315f}, {0.91f, 0.505f}));
    CardLabel("LastKnown", context, 42, ContextColor, {0.1f, 0.51f}, {0.9f, 0.625f});
    Resize();
}

void BattleLinkCard::Resize() {
    if (!painted || !bounds) return;
    const Platform::Rect rect = bounds->Transform().GetRect();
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

Button& BattleLinkCard::Action(std::string name, std::string_view title, std::function<void()> tap, bool primary) {
    Node& node = UiFactory::Rect(std::move(name), *bounds, {0.5f, 0.5f}, {0.5f, 0.5f});
    // The painted control art is absent: the gold crystal surface carries the dark title.
    Image& artwork = UiFactory::Panel("Artwork", node, {1, 1, 1, 1}, {0, 0}, {1, 1});
    CrystalUi::Surface(artwork, 2);
    auto& button = node.AddComponent<Button>();
    button.SetTargetGraphic(&artwork);
    button.SetTransition(Selectable::Transition::None);
    button.AddClickListener([tap = std::move(tap)] {
        Audio::GameAudioService::PlayUiClick();
        if (tap) tap();
    });
    (primary ? retry : leave) = Ref<Node>(&node);
    Text& label = UiFactory::Text("Label", artwork.GetNode(), title, 32, ActionTitleColor, TextAnchor::MiddleCenter,
                                  {0.13f, 0.095f}, {0.87f, 0.91f});
    label.SetRaycastTarget(false);
    UiButtonFeedback::Attach(node);
    Resize();
    return button;
}

void BattleLinkCard::Update(float unscaledDeltaTime) {
    if (Now() < reveal) return;
    Paint();
    float alpha = group->Alpha();
    const float step = FadeRate * unscaledDeltaTime;
    if (UiMotionPolicy::ReducedEffects() || 1.0f - alpha <= step)
        alpha = 1.0f;
    else
        alpha += step;
    group->SetAlpha(alpha);
    if (alpha >= 1.0f) SetEnabled(false);
}

} // namespace Pelloran::UI
