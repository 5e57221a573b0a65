#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/ui_theme_definition.h"

namespace Pelloran::Screens::Collection {

// One tab of the hero hub: its key, the label on its button and the builder of its pane.
struct UnitManagementTabDefinition {
    // Id and label are trimmed.
    UnitManagementTabDefinition(std::string_view id, std::string_view label,
                                std::function<void(Platform::Canvas::Node& pane)> buildContent);
    std::string Id;
    std::string Label;
    // Null leaves the pane empty.
    std::function<void(Platform::Canvas::Node& pane)> BuildContent;
};

struct UnitManagementHubContext {
    // Builds the player top bar into its region; null makes no region.
    std::function<void(Platform::Canvas::Node& region)> BuildPlayerTopBar;
    // Absent: spacing 12, font size 28, tab duration 0.18 s.
    const UI::UIThemeDefinition* Theme = nullptr;
    std::vector<UnitManagementTabDefinition> Tabs;
    // Unknown: the first tab.
    std::string InitialTabId = "units";
    // The pane area's bottom anchor, room for the lobby's bottom navigation; clamped to 0..0.3.
    float BottomNavigationInset = 0.13f;

    // "units", "recommended" and "backpack", in that order, each with its builder.
    static std::vector<UnitManagementTabDefinition>
    CreateDefaultTabs(std::function<void(Platform::Canvas::Node&)> units,
                      std::function<void(Platform::Canvas::Node&)> recommended,
                      std::function<void(Platform::Canvas::Node&)> backpack);
};

// The fade-and-grow of a pane coming into view, on real frame time.
class UnitManagementPaneTransition final : public Platform::Canvas::Component {
public:
    static constexpr float StartScale = 0.985f;

    // Finds or adds the transition and the pane's group alpha, and starts it; 0 s (or reduced effects)
    // shows the pane at once. Null without a pane.
    static UnitManagementPaneTransition* Play(Platform::Canvas::Node* pane, float seconds);

    float Duration() const { return duration_; }
    float Elapsed() const { return elapsed_; }
    bool Running() const { return running_; }
    void Step(float unscaledDeltaTime);
    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

private:
    friend class Platform::Canvas::Node;
    UnitManagementPaneTransition() = default;
    void Stop();

    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> group_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool running_ = false;
};

// The look of one hub tab button, selected or not.
class UnitManagementTabButtonView final : public Platform::Canvas::Component {
public:
    // Picks up the button's image, outline and "Label" text.
    static UnitManagementTabButtonView& Attach(Platform::Canvas::Node& button, const UI::UIThemeDefinition* theme);

    void SetSelected(bool selected, bool animate);
    bool Selected() const { return selected_; }
    float Duration() const { return duration_; }
    bool Running() const { return running_; }
    void Step(float unscaledDeltaTime);
    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

private:
    friend class Platform::Canvas::Node;
    UnitManagementTabButtonView() = default;
    void Apply();

    Platform::Canvas::Ref<Platform::Canvas::Image> image_;
    Platform::Canvas::Ref<Platform::Canvas::Outline> outline_;
    Platform::Canvas::Ref<Platform::Canvas::Text> label_;
    const UI::UIThemeDefinition* theme_ = nullptr;
    bool selected_ = false;
    bool running_ = false;
    float elapsed_ = 0;
    float duration_ = 0;
};

// The hub's tab bar: one button and one lazily built pane per tab.
class UnitManagementTabController final : public Platform::Canvas::Component {
public:
    static UnitManagementTabController& Build(Platform::Canvas::Node& tabBar, Platform::Canvas::Node& content,
                                              const std::vector<UnitManagementTabDefinition>& tabs,
                                              const UI::UIThemeDefinition* theme);
    // False for a blank or unknown id; the selected id again changes nothing.
    bool Select(std::string_view tabId, bool animate);
    // Empty before the first selection.
    const std::string& SelectedTabId() const { return selected_; }
    Platform::Canvas::Node* Pane(std::string_view tabId) const;
    UnitManagementTabButtonView* ButtonView(std::string_view tabId) const;

    // The theme's tab seconds clamped to 0.15..0.22; 0.18 without a theme or its animation group.
    static float TabSeconds(const UI::UIThemeDefinition* theme);
    static float Spacing(const UI::UIThemeDefinition* theme);
    static float FontSize(const UI::UIThemeDefinition* theme);

private:
    friend class Platform::Canvas::Node;
    UnitManagementTabController() = default;

    std::map<std::string, Platform::Canvas::Ref<Platform::Canvas::Node>, std::less<>> panes_;
    std::map<std::string, Platform::Canvas::Ref<UnitManagementTabButtonView>, std::less<>> buttons_;
    std::map<std::string, std::function<void(Platform::Canvas::Node&)>, std::less<>> builders_;
    std::set<std::string, std::less<>> built_;
    const UI::UIThemeDefinition* theme_ = nullptr;
    std::string selected_;
};

// The hero hub: an optional top bar, a row of tabs over their panes; a pane is built the first time
// its tab shows.
class UnitManagementHubView final : public Platform::Canvas::Component {
public:
    // ArgumentNullError naming "screen" without one; ArgumentError "At least one hub tab is
    // required." naming "context" when no tab has an id.
    static UnitManagementHubView& Build(Platform::Canvas::Node* screen, const UnitManagementHubContext& context);
    // Animated; false for an unknown id or without a tab controller.
    bool SelectTab(std::string_view tabId);
    // Empty without a tab controller.
    const std::string& SelectedTabId() const;
    Platform::Canvas::Node* Pane(std::string_view tabId) const;
    UnitManagementTabController* Controller() const { return controller_.Get(); }

private:
    friend class Platform::Canvas::Node;
    UnitManagementHubView() = default;

    Platform::Canvas::Ref<UnitManagementTabController> controller_;
};

} // namespace Pelloran::Screens::Collection
