/*
 * Builds the lobby's bottom bar and keeps its highlight and invitation count in step with what
 * callers report. Create lays out the nodes and BuildItems fills one column per registry entry,
 * after which Show moves the highlight and Update fades it in. A tap only calls the navigate
 * callback; the highlight changes when someone calls Show. The component is enabled just for the
 * length of a fade, so Update costs nothing while the bar is at rest.
 */
#include "screens/lobby/lobby_navigation_view.h"

#include <algorithm>
#include <string>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Lobby {

namespace Ui = Platform::Canvas;
using UI::UiFactory;

namespace {

constexpr Platform::Color SealFill{0.5882353f, 0.1647059f, 0.1098039f, 1};
constexpr Platform::Color SealRim{0.972549f, 0.7490196f, 0.3960784f, 1};

// Kit icons cover three pages of the row; an empty result sends BuildItems to GlyphOf for a drawn
// glyph instead.
std::optional<UI::LobbyIcon> IconOf(LobbyPage page) {
    switch (page) {
    case LobbyPage::Store: return UI::LobbyIcon::Store;
    case LobbyPage::Collection: return UI::LobbyIcon::Collection;
    case LobbyPage::Battle: return UI::LobbyIcon::Swords;
    default: return std::nullopt;
    }
}

// Meant for pages IconOf leaves empty. Every page other than Gacha and Modules falls to the Social
// glyph, so a new page needs a case here or in IconOf.
LobbyGlyphKind GlyphOf(LobbyPage page) {
    switch (page) {
    case LobbyPage::Gacha: return LobbyGlyphKind::Gacha;
    case LobbyPage::Modules: return LobbyGlyphKind::Modules;
    default: return LobbyGlyphKind::Social;
    }
}

float FadeAlpha(float elapsed) {
    const float tab = UI::KitTheme::Animation().TabSeconds;
    const float a = tab > 0 ? std::clamp(elapsed / tab, 0.0f, 1.0f) : 1.0f;
    const float u = 1 - a;
    return LobbyNavigationView::FadeStartAlpha + (1 - LobbyNavigationView::FadeStartAlpha) * (1 - u * u * u);
}

} // namespace

LobbyNavigationView& LobbyNavigationView::Create(Ui::Node& canvas, std::function<void(LobbyPage)> navigate) {
    Ui::Node& safe = UiFactory::Rect(SafeRootName, canvas, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    Ui::Node& bar = UiFactory::Rect(RootName, safe, {0, 0}, {1, 0});
    // With the pivot on the bottom edge, the height the fitter derives grows upwards from the
    // bottom of the safe area. A width of 1100 gives a height of 200.
    bar.Transform().SetPivot({0.5f, 0});
    auto& fitter = bar.AddComponent<Ui::AspectRatioFitter>();
    fitter.SetAspectMode(Ui::AspectRatioFitter::AspectMode::WidthControlsHeight);
    fitter.SetAspectRatio(BarAspect);
    auto& view = bar.AddComponent<LobbyNavigationView>();
    view.navigate_ = std::move(navigate);
    view.safeRoot_ = &safe;
    view.BuildItems();
    // Nothing runs until a page is shown.
    view.SetEnabled(false);
    return view;
}

// IconOf must keep its Store case, because the optional is dereferenced here without a check.
Ui::Image& LobbyNavigationView::StoreIcon(Ui::Node& holder) {
    return UI::LobbyChrome::Icon(holder, *IconOf(LobbyPage::Store), {0, 0}, {1, 1});
}

void LobbyNavigationView::BuildItems() {
    Ui::Node& bar = GetNode();
    Ui::Image& shell = UiFactory::RoyalCard("ConnectedNavigationShell", bar, {0.07f, 0.06f, 0.2f, 0.96f},
                                            UI::OrluneUi::Border(), {0, 0}, {1, 1});
    shell.SetRaycastTarget(false);
    Ui::Node& row = UiFactory::Rect("NavigationItems", shell.GetNode(), {0.018f, 0.08f}, {0.982f, 0.92f});
    // The row is cut into equal columns by anchors, so it scales with the bar: with six items,
    // item 2 spans 2/6 to 3/6 of the width.
    const float n = static_cast<float>(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const LobbyNavigationItemDefinition& def = LobbyRouteRegistry::Items[i];
        const float x0 = static_cast<float>(i) / n;
        const float x1 = static_cast<float>(i + 1) / n;
        // The panel is fully transparent and serves as the button's tap area. The shell, surface
        // and label are taken out of raycasts so that they don't catch the tap in its place.
        Ui::Image& panel = UiFactory::Panel(std::string(def.ObjectName), row, {0, 0, 0, 0}, {x0, 0}, {x1, 1});
        auto& button = panel.GetNode().AddComponent<Ui::Button>();
        button.SetTransition(Ui::Selectable::Transition::None);
        button.SetTargetGraphic(&panel);
        UI::UiButtonFeedback::Attach(panel.GetNode());
        const LobbyPage page = def.Page;
        button.AddClickListener([this, page] {
            Audio::GameAudioService::PlayUiClick();
            if (navigate_) navigate_(page);
        });
        Ui::Image& surface = UiFactory::RoyalCard("SelectedSurface", panel.GetNode(), {0.96f, 0.8f, 0.5f, 1},
                                                  UI::OrluneUi::Gold(), {0.06f, 0.005f}, {0.94f, 0.995f});
        surface.SetRaycastTarget(false);
        // Surfaces start hidden; Show turns on the one that belongs to the selected page.
        surface.GetNode().SetActive(false);
        Ui::Node& icon = UiFactory::Rect("IconBounds", panel.GetNode(), {0.1f, 0.35f}, {0.9f, 0.93f});
        if (const auto kitIcon = IconOf(page))
            UI::LobbyChrome::Icon(icon, *kitIcon, {0, 0}, {1, 1});
        else
            LobbyGlyph::Build(icon, GlyphOf(page), {0, 0}, {1, 1}).SetLit(true);
        Ui::Text& label = UiFactory::DisplayText("PageLabel", panel.GetNode(), def.Label, 31, NormalInk,
                                                 Ui::TextAnchor::MiddleCenter, {0.08f, 0.06f}, {0.92f, 0.35f});
        label.SetHorizontalOverflow(Ui::HorizontalWrapMode::Overflow);
        label.SetVerticalOverflow(Ui::VerticalWrapMode::Truncate);
        label.SetBestFit(true, 20, 31);
        label.SetRaycastTarget(false);
        // Slot i must describe registry entry i, since Show and ButtonOf find a page's widgets by
        // that shared index.
        items_[i] = {&button, &surface.GetNode(), &label};
    }
}

// Returns null for a page outside the row, such as Events or Team, so callers have to check the
// result.
Ui::Button* LobbyNavigationView::ButtonOf(LobbyPage page) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (LobbyRouteRegistry::Items[i].Page == page) return items_[i].Button.Get();
    return nullptr;
}

// Can be called repeatedly: the fade starts only when the page differs from the last one shown. A
// page outside the row leaves every item unlit but is still remembered as selected.
void LobbyNavigationView::Show(LobbyPage selected) {
    if (Ui::Node* safe = safeRoot_.Get()) {
        safe->SetActive(true);
        // As the last sibling the bar draws over the other children of the canvas, including pages
        // added since the previous call.
        safe->SetAsLastSibling();
    }
    GetNode().SetActive(true);
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!item.Button) continue;
        const bool on = LobbyRouteRegistry::Items[i].Page == selected;
        if (Ui::Node* surface = item.Surface.Get()) surface->SetActive(on);
        if (Ui::Text* label = item.Label.Get()) label->SetColor(on ? SelectedInk : NormalInk);
        // The first Show also fades, because the empty optional compares unequal to any page.
        if (on && selectedPage_ != selected) {
            if (Ui::Node* surface = item.Surface.Get()) {
                auto& group = surface->GetOrAddComponent<Ui::CanvasGroup>();
                // With reduced effects the surface starts at full alpha, and the next Update
                // merely switches the component off again.
                group.SetAlpha(UI::UiMotionPolicy::ReducedEffects() ? 1.0f : FadeStartAlpha);
                selectionFade_ = &group;
                selectionElapsed_ = 0;
                SetEnabled(true);
            }
        }
    }
    // Stored after the loop because the fade test above compares against the previous selection.
    selectedPage_ = selected;
}

// Advances the fade and disables the component when it ends, when the surface's group is gone, or
// when reduced effects are turned on midway.
void LobbyNavigationView::Update(float unscaledDeltaTime) {
    Ui::CanvasGroup* fade = selectionFade_.Get();
    if (!fade) {
        SetEnabled(false);
        return;
    }
    if (UI::UiMotionPolicy::ReducedEffects()) {
        fade->SetAlpha(1);
        SetEnabled(false);
        return;
    }
    selectionElapsed_ += unscaledDeltaTime;
    fade->SetAlpha(FadeAlpha(selectionElapsed_));
    // FadeAlpha clamps its progress, so the frame that reaches the tab time has already set alpha
    // to exactly 1.
    if (selectionElapsed_ >= UI::KitTheme::Animation().TabSeconds) SetEnabled(false);
}

float LobbyNavigationView::SelectionAlpha() const {
    const Ui::CanvasGroup* fade = selectionFade_.Get();
    return fade ? fade->Alpha() : 1.0f;
}

// The seal is built on the first positive count and afterwards only shown or hidden. Negative
// counts act as 0.
void LobbyNavigationView::PendingInvites(int32_t count) {
    const int32_t shown = std::clamp(count, 0, 100);
    // Compares clamped values, so going from 100 to 150 changes nothing: both read "99+".
    if (shown == invitationCount_) return;
    invitationCount_ = shown;
    if (count > 0) {
        if (!invitationSeal_) {
            Ui::Button* social = ButtonOf(LobbyPage::Social);
            // The seal hangs on the social button, so without that button there is nowhere to put
            // it.
            if (!social) return;
            Ui::Node& seal = UiFactory::CirclePanel("FriendInvitationCount", social->GetNode(), SealFill,
                                                    {0.661f, 0.689f}, {0.96f, 0.989f});
            if (auto* image = seal.GetComponent<Ui::Image>()) {
                image->SetRaycastTarget(false);
                UiFactory::AddOutline(*image, SealRim, {2, -2});
            }
            Ui::Text& text = UiFactory::DisplayText("Count", seal, "", 29, {1, 1, 1, 1}, Ui::TextAnchor::MiddleCenter,
                                                    {0, 0}, {1, 1});
            text.SetBestFit(true, 17, 29);
            text.SetRaycastTarget(false);
            UI::VexmoorText::Literal(text);
            invitationSeal_ = &seal;
            invitationLabel_ = &text;
        }
        if (Ui::Text* text = invitationLabel_.Get()) text->SetText(count < 100 ? std::to_string(shown) : "99+");
        invitationSeal_->SetActive(true);
    } else if (Ui::Node* seal = invitationSeal_.Get()) {
        seal->SetActive(false);
    }
}

// Turning off the safe root hides the bar beneath it. The selection is kept, so showing the same
// page again does not replay the fade.
void LobbyNavigationView::Hide() {
    if (Ui::Node* safe = safeRoot_.Get())
        safe->SetActive(false);
    else
        GetNode().SetActive(false);
}

} // namespace Pelloran::Screens::Lobby
