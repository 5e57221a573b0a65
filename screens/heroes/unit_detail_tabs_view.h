#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/unit_stat_presented_value.h"
#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/heroes/unit_detail_tabs_context.h"
#include "ui/kit/ui_theme_definition.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Screens::Heroes {

// The tabbed lower half of a hero's detail screen: attributes, constellation and overclock pages,
// each built the first time it is selected.
class UnitDetailTabsView final : public Platform::Canvas::Component {
public:
    // The ink of the attributes page's texts, from the kit's palette.
    static const Platform::Color DetailInk;
    static const Platform::Color DetailMutedInk;

    // The look of one tab button, selected or not.
    struct TemplateTabButton {
        Platform::Canvas::Ref<Platform::Canvas::Image> surface;
        Platform::Canvas::Ref<Platform::Canvas::Text> label;
        Platform::Canvas::Ref<Platform::Canvas::Node> marker;
    };

    // ArgumentNullError naming "root" without a root; ArgumentError "Unit definition is required."
    // naming "context" without a definition.
    static UnitDetailTabsView& Build(Platform::Canvas::Node* root, UnitDetailTabsContext context);

    bool SelectTab(std::string_view tabId);
    // False, changing nothing, for a blank id or one without a pane; true without a rebuild or an event
    // for the selected one.
    bool SelectTemplateTab(std::string_view tabId, bool animate);

    const std::optional<std::string>& SelectedTabId() const { return selectedTabId_; }
    bool IsArtConstellationSelected() const { return hasArtConstellation_ && selectedTabId_ == "constellation"; }
    bool HasArtConstellation() const { return hasArtConstellation_; }
    Platform::Event<std::string>& SelectedTabChanged() { return selectedTabChanged_; }
    const UnitDetailTabsContext& Context() const { return context_; }
    Platform::Canvas::Node* Pane(std::string_view tabId) const;
    const UI::UIThemeDefinition& RuntimeTheme() const { return *runtimeTheme_; }

    // "details" and "upgrade" open the attributes; "cosmetics" the overclock page.
    static std::string NormalizeTabId(std::string_view tabId);
    // The tabs' own theme in the hero's rarity accent; "UnitDetailTheme_Basic" without a hero or id.
    static std::unique_ptr<UI::UIThemeDefinition> CreateRuntimeTheme(const Core::Units::UnitDefinition* unit);
    // The name the runtime theme goes by: "UnitDetailTheme_" and the hero id, or "Basic".
    static std::string RuntimeThemeName(const Core::Units::UnitDefinition* unit);
    // The hero's translated skill description as every screen shows it; empty for no hero.
    static std::string ProfileDescription(const Core::Units::UnitDefinition* unit, int32_t constellationRank);

    static TemplateTabButton Attach(Platform::Canvas::Button& button, const UI::UIThemeDefinition* theme);
    static void SetSelected(const TemplateTabButton& button, bool selected);

    // The attributes page and the section pieces its neighbours share.
    static void BuildDetails(Platform::Canvas::Node& pane, const UnitDetailTabsContext& context);
    // A clipped vertical scroll column; returns its content rectangle.
    static Platform::Canvas::Node& DetailScrollContent(Platform::Canvas::Node& root, std::string_view name);
    static Platform::Canvas::Node& DetailSection(Platform::Canvas::Node& parent, std::string name,
                                                 std::string_view title, float height);
    static void PinSectionHeading(Platform::Canvas::Node& section);
    // Letters and digits in order; "unnamed" for a blank text.
    static std::string SafeName(std::string_view text);
    static std::vector<Core::Units::UnitStatPresentedValue> ResolvePresentedStats(const UnitDetailTabsContext& context);
    static void BuildCharacterStats(Platform::Canvas::Node& content, const UnitDetailTabsContext& context);
    static void BuildUpgradeFooter(Platform::Canvas::Node& pane, const UnitDetailTabsContext& context);
    // The footer's cost line in the selected language.
    static std::string UpgradeCostLine(const std::optional<Core::Profile::UnitUpgradePreview>& preview);
    static std::string TargetLabel(const Core::Units::UnitDefinition& unit);
    // The trait text and the expandable skill rows.
    static void BuildMechanicDetails(Platform::Canvas::Node& content, const UnitDetailTabsContext& context);

    // A rank's description and effect as the skill texts show them, blank ones left out, a line each.
    static std::string ConstellationText(const UnitDetailConstellationNodeContext& node);
    // The constellation record list; with an activate action its unlock buttons call it with the rank.
    static void BuildConstellations(Platform::Canvas::Node& pane, const UnitDetailTabsContext& context,
                                    std::function<void(int32_t index)> activate);
    static void BuildConstellationCard(Platform::Canvas::Node& content, const UnitDetailTabsContext& context,
                                       const UnitDetailConstellationNodeContext& node,
                                       std::function<void(int32_t index)> activate);
    // The five-station ribbon on the attributes page; only for a hero with five ordered ranks. A station
    // opens the chart page on its rank through the tabs view above the column.
    static void BuildFateRibbon(Platform::Canvas::Node& column, const UnitDetailTabsContext& context);

    // Without cosmetics inputs, a state card saying so.
    static void BuildCosmetics(Platform::Canvas::Node& pane, const UnitDetailTabsContext& context);

private:
    friend class Platform::Canvas::Node;
    UnitDetailTabsView() = default;
    void OnDestroy() override;
    void BuildLayout();

    UnitDetailTabsContext context_;
    std::map<std::string, Platform::Canvas::Ref<Platform::Canvas::Node>, std::less<>> panes_;
    std::map<std::string, TemplateTabButton, std::less<>> tabButtons_;
    std::map<std::string, std::function<void(Platform::Canvas::Node& pane)>, std::less<>> pendingBuilders_;
    std::unique_ptr<UI::UIThemeDefinition> runtimeTheme_;
    std::optional<std::string> selectedTabId_;
    bool hasArtConstellation_ = false;
    Platform::Event<std::string> selectedTabChanged_;
};

} // namespace Pelloran::Screens::Heroes
