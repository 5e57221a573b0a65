/*
 * Builds the tabbed hero management screen and switches between its panes. The hub validates its
 * tabs, lays out the backdrop, optional top bar, tab row and content area, then hands the row and
 * content to a tab controller. The controller creates a button and a hidden, empty pane per tab,
 * and fills a pane through its builder the first time it is selected. Each selection activates one
 * pane, plays its fade and scale, and restyles the buttons. Hub and controller hold their parts
 * through Refs that are checked before use, since a builder may tear the hub down.
 */
#include "screens/collection/unit_management_hub_view.h"

#include <algorithm>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/layout.h"
#include "ui/content/page_layout_binding.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::Screens::Collection {

namespace Ui = Platform::Canvas;
using UI::CrystalUi;
using UI::LobbyChrome;
using UI::OrluneUi;
using UI::UiFactory;

// Trimming here turns a blank id into an empty one, which the hub's Build drops, and sets the
// exact key that later lookups must use.
UnitManagementTabDefinition::UnitManagementTabDefinition(std::string_view id, std::string_view label,
                                                         std::function<void(Ui::Node&)> buildContent)
    : Id(Platform::Text::Trim(id)), Label(Platform::Text::Trim(label)), BuildContent(std::move(buildContent)) {}

std::vector<UnitManagementTabDefinition>
UnitManagementHubContext::CreateDefaultTabs(std::function<void(Ui::Node&)> units,
                                            std::function<void(Ui::Node&)> recommended,
                                            std::function<void(Ui::Node&)> backpack) {
    // These ids are also what the tab controller matches to choose an icon, so a renamed id loses
    // its icon unless both places change.
    return {UnitManagementTabDefinition("units", "英雄資訊", std::move(units)),
            UnitManagementTabDefinition("recommended", "推薦編隊", std::move(recommended)),
            UnitManagementTabDefinition("backpack", "背包", std::move(backpack))};
}

// ---- Pane transition ----

UnitManagementPaneTransition* UnitManagementPaneTransition::Play(Ui::Node* pane, float seconds) {
    if (!pane) return nullptr;
    // Reuses the pane's existing transition, so playing it again mid-fade restarts that one
    // instead of adding a second that would fight over alpha and scale.
    auto& transition = pane->GetOrAddComponent<UnitManagementPaneTransition>();
    transition.group_ = &pane->GetOrAddComponent<Ui::CanvasGroup>();
    transition.elapsed_ = 0;
    transition.duration_ = UI::UiMotionPolicy::ReducedEffects() ? 0.0f : std::max(0.0f, seconds);
    // With no time to animate, the pane is put straight into its final state, which also completes
    // a fade that was interrupted.
    if (transition.duration_ <= 0) {
        transition.group_->SetAlpha(1);
        pane->Transform().SetLocalScale({1, 1, 1});
        transition.Stop();
        return &transition;
    }
    // The first frame is set here, before any Step, so the pane does not flash at full opacity.
    transition.group_->SetAlpha(0);
    pane->Transform().SetLocalScale({StartScale, StartScale, 1});
    transition.running_ = true;
    transition.ReceiveUpdates(true, false);
    return &transition;
}

void UnitManagementPaneTransition::Step(float unscaledDeltaTime) {
    if (!running_) return;
    Ui::CanvasGroup* group = group_.Get();
    if (!group) {
        Stop();
        return;
    }
    // A negative delta counts as zero, so progress never runs backwards.
    elapsed_ += std::max(0.0f, unscaledDeltaTime);
    // Progress is linear: 0.09 s into a 0.18 s transition gives 0.5, so alpha is 0.5 and the scale
    // is halfway from StartScale to 1. The 0.001 floor prevents a division by zero.
    const float a = std::clamp(elapsed_ / std::max(duration_, 0.001f), 0.0f, 1.0f);
    group->SetAlpha(a);
    const float scale = StartScale + (1 - StartScale) * a;
    GetNode().Transform().SetLocalScale({scale, scale, 1});
    if (a >= 1) Stop();
}

// Leaves alpha and scale as they are; callers that need the settled look must set it first.
void UnitManagementPaneTransition::Stop() {
    running_ = false;
    ReceiveUpdates(false, false);
}

// ---- Tab button ----

UnitManagementTabButtonView& UnitManagementTabButtonView::Attach(Ui::Node& button, const UI::UIThemeDefinition* theme) {
    // Parts the button lacks, including a child named "Label", stay null and are skipped by Apply.
    auto& view = button.GetOrAddComponent<UnitManagementTabButtonView>();
    view.theme_ = theme;
    view.image_ = button.GetComponent<Ui::Image>();
    view.outline_ = button.GetComponent<Ui::Outline>();
    Ui::Node* label = button.FindChild("Label");
    view.label_ = label ? label->GetComponent<Ui::Text>() : nullptr;
    return view;
}

// The new look is applied at once, animated or not; the duration only decides how long Step keeps
// reapplying it. Calling this again restarts the timer.
void UnitManagementTabButtonView::SetSelected(bool selected, bool animate) {
    selected_ = selected;
    elapsed_ = 0;
    duration_ = animate ? UnitManagementTabController::TabSeconds(theme_) : 0.0f;
    Apply();
    running_ = duration_ > 0;
    ReceiveUpdates(running_, false);
}

void UnitManagementTabButtonView::Step(float unscaledDeltaTime) {
    if (!running_) return;
    elapsed_ += std::max(0.0f, unscaledDeltaTime);
    Apply();
    if (elapsed_ >= duration_) {
        running_ = false;
        ReceiveUpdates(false, false);
    }
}

void UnitManagementTabButtonView::Apply() {
    // The 2 here and in InkOn below belong together: the ink is chosen for that face, so change
    // both or neither.
    if (Ui::Image* image = image_.Get()) CrystalUi::Surface(*image, selected_ ? 2 : 0);
    if (Ui::Outline* outline = outline_.Get())
        outline->SetEffectColor(selected_ ? OrluneUi::Gold() : OrluneUi::Border());
    // The theme's light ink does not read on the gold face; the deep ink made for gold does.
    if (Ui::Text* label = label_.Get()) label->SetColor(selected_ ? CrystalUi::InkOn(2) : CrystalUi::MutedInk());
    GetNode().Transform().SetLocalScale({1, 1, 1});
}

// ---- Tab controller ----

float UnitManagementTabController::TabSeconds(const UI::UIThemeDefinition* theme) {
    // A theme can only tune the time within 0.15 to 0.22 s: 0.5 becomes 0.22 and 0.05 becomes
    // 0.15. Without animation settings it is 0.18 s.
    if (!theme || !theme->Animation) return 0.18f;
    return std::clamp(theme->Animation->TabSeconds, 0.15f, 0.22f);
}

float UnitManagementTabController::Spacing(const UI::UIThemeDefinition* theme) {
    return theme && theme->Spacing ? theme->Spacing->Small : 12.0f;
}

float UnitManagementTabController::FontSize(const UI::UIThemeDefinition* theme) {
    return theme && theme->Typography ? theme->Typography->Button : 28.0f;
}

UnitManagementTabController& UnitManagementTabController::Build(Ui::Node& tabBar, Ui::Node& content,
                                                                const std::vector<UnitManagementTabDefinition>& tabs,
                                                                const UI::UIThemeDefinition* theme) {
    // Selects nothing and runs no builder; the caller must call Select afterwards to show a pane.
    // Tab ids need to be unique, because the maps keep the first entry for an id.
    auto& controller = tabBar.AddComponent<UnitManagementTabController>();
    controller.theme_ = theme;
    auto& row = tabBar.GetOrAddComponent<Ui::HorizontalLayoutGroup>();
    row.SetSpacing(Spacing(theme));
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(true, true);
    const float fontSize = FontSize(theme);
    // The click handler holds this Ref and its own copy of the id, so it depends on neither the
    // controller's lifetime nor the caller's tab list.
    Ui::Ref<UnitManagementTabController> self = &controller;
    for (const UnitManagementTabDefinition& tab : tabs) {
        const std::string id = tab.Id;
        Ui::Button& button = UiFactory::FlatButton(
            "HubTab_" + id, tabBar, tab.Label, OrluneUi::Inset(), OrluneUi::Border(),
            [self, id] {
                if (UnitManagementTabController* c = self.Get()) c->Select(id, true);
            },
            {0, 0}, {1, 1}, {}, {}, fontSize, UI::UiSurfaceStyle::CommercialRounded);
        Ui::Node& node = button.GetNode();
        LobbyChrome::GuildTool tool{};
        const bool hasIcon = id == "units" || id == "recommended" || id == "backpack";
        if (id == "units") tool = LobbyChrome::GuildTool::Guide;
        if (id == "recommended") tool = LobbyChrome::GuildTool::Team;
        if (id == "backpack") tool = LobbyChrome::GuildTool::Bag;
        // The icon takes the button's left part, up to 0.29 of its width, so the label is moved to
        // start at 0.3. Tabs with other ids keep the full-width label.
        if (hasIcon) {
            LobbyChrome::ToolIcon(node, tool, {0.055f, 0.2f}, {0.29f, 0.8f});
            if (Ui::Node* label = node.FindChild("Label")) label->Transform().SetAnchors({0.3f, 0.09f}, {0.96f, 0.91f});
        }
        controller.buttons_.emplace(id, &UnitManagementTabButtonView::Attach(node, theme));
        Ui::Node& pane = UiFactory::Rect("HubPane_" + id, content, {0, 0}, {1, 1});
        pane.AddComponent<Ui::CanvasGroup>();
        pane.SetActive(false);
        controller.panes_.emplace(id, &pane);
        controller.builders_.emplace(id, tab.BuildContent);
    }
    return controller;
}

// Null for an unknown id and also for a pane that has since been destroyed.
Ui::Node* UnitManagementTabController::Pane(std::string_view tabId) const {
    auto it = panes_.find(tabId);
    return it == panes_.end() ? nullptr : it->second.Get();
}

UnitManagementTabButtonView* UnitManagementTabController::ButtonView(std::string_view tabId) const {
    auto it = buttons_.find(tabId);
    return it == buttons_.end() ? nullptr : it->second.Get();
}

bool UnitManagementTabController::Select(std::string_view tabId, bool animate) {
    // Returns false for a blank or unknown id and leaves the current selection alone. The lookup
    // uses the id as passed, without trimming it.
    if (Platform::Text::Trim(tabId).empty()) return false;
    Ui::Node* pane = Pane(tabId);
    if (!pane) return false;
    // Selecting the shown tab again succeeds without replaying the transition.
    if (tabId == selected_) return true;
    // An owned copy, because tabId may point into storage that the builder destroys.
    const std::string id(tabId);
    if (!built_.contains(id)) {
        // Marked before the builder runs, so a builder that selects its own tab again does not
        // start a second build.
        built_.insert(id);
        // Copied: a builder may rebuild the hub that holds this controller.
        auto builder = builders_.find(id);
        if (builder != builders_.end() && builder->second) {
            const std::function<void(Ui::Node&)> build = builder->second;
            Ui::Ref<UnitManagementTabController> self = this;
            build(*pane);
            // If the build destroyed this controller, no member may be touched from here on; the
            // call still reports success.
            if (!self) return true;
        }
    }
    // Set only after the build, so a builder asking for the selected tab still sees the previous
    // one.
    selected_ = id;
    for (auto& [key, ref] : panes_)
        if (Ui::Node* p = ref.Get()) p->SetActive(key == selected_);
    // Played after activation; zero seconds makes the transition settle immediately.
    if (Ui::Node* shown = Pane(selected_)) UnitManagementPaneTransition::Play(shown, animate ? TabSeconds(theme_) : 0);
    for (auto& [key, ref] : buttons_)
        if (UnitManagementTabButtonView* button = ref.Get()) button->SetSelected(key == selected_, animate);
    return true;
}

// ---- Hub ----

UnitManagementHubView& UnitManagementHubView::Build(Ui::Node* screen, const UnitManagementHubContext& context) {
    if (!screen) throw Platform::ArgumentNullError("screen");
    // Tabs are filtered and checked before the screen is touched, so a throw here leaves it
    // unchanged.
    std::vector<UnitManagementTabDefinition> tabs;
    for (const UnitManagementTabDefinition& tab : context.Tabs)
        if (!Platform::Text::Trim(tab.Id).empty()) tabs.push_back(tab);
    if (tabs.empty()) throw Platform::ArgumentError("At least one hub tab is required.", "context");

    auto& view = screen->AddComponent<UnitManagementHubView>();
    UI::CollectionBackdrop::Build(*screen);
    Ui::Node& safe = UiFactory::Rect("UnitManagementSafeArea", *screen, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    if (context.BuildPlayerTopBar) {
        Ui::Node& topBar = UiFactory::Rect("UnitManagementTopBarRoot", safe, {0.012f, 0.895f}, {0.988f, 0.995f});
        context.BuildPlayerTopBar(topBar);
    }
    Ui::Node& bar = UiFactory::Rect("UnitManagementFirstLayerTabs", safe, {0.032f, 0.822f}, {0.968f, 0.887f});
    // The content's bottom edge sits at this fraction of the safe area. The cap of 0.3 keeps at
    // least 0.505 of the height below the top edge at 0.805; an inset of 0.5 is treated as 0.3.
    const float inset = std::clamp(context.BottomNavigationInset, 0.0f, 0.3f);
    Ui::Node& content = UiFactory::Rect("UnitManagementTabContent", safe, {0.018f, inset}, {0.982f, 0.805f});
    UI::PageLayoutBinding::Bind(safe, "collection");

    UnitManagementTabController& controller = UnitManagementTabController::Build(bar, content, tabs, context.Theme);
    // Stored before the first Select, so a builder that reaches the hub already finds its
    // controller.
    view.controller_ = &controller;
    // An initial id that matches no tab exactly falls back to the first remaining tab. That tab's
    // builder runs before Build returns, without animation.
    const bool known = std::any_of(tabs.begin(), tabs.end(),
                                   [&](const UnitManagementTabDefinition& t) { return t.Id == context.InitialTabId; });
    controller.Select(known ? context.InitialTabId : tabs.front().Id, false);
    return view;
}

// Always animated, unlike the initial selection; false if the controller is gone or refuses the
// id.
bool UnitManagementHubView::SelectTab(std::string_view tabId) {
    UnitManagementTabController* controller = controller_.Get();
    return controller && controller->Select(tabId, true);
}

const std::string& UnitManagementHubView::SelectedTabId() const {
    // Static so that the returned reference stays valid when there is no controller to ask.
    static const std::string none;
    const UnitManagementTabController* controller = controller_.Get();
    return controller ? controller->SelectedTabId() : none;
}

Ui::Node* UnitManagementHubView::Pane(std::string_view tabId) const {
    const UnitManagementTabController* controller = controller_.Get();
    return controller ? controller->Pane(tabId) : nullptr;
}

} // namespace Pelloran::Screens::Collection
