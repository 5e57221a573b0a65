#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/node.h"

namespace Pelloran::Screens::Collection {

// One tab of the hero hub: its key, the label on its button and the builder of its pane.
struct UnitManagementTabDefinition {
    UnitManagementTabDefinition(std::string_view id, std::string_view label,
                                std::function<void(Platform::Ui::Node& pane)> buildContent);
    std::string Id;
    std::string Label;
    std::function<void(Platform::Ui::Node& pane)> BuildContent;
};

struct UnitManagementHubContext {
    std::vector<UnitManagementTabDefinition> Tabs;
    // Unknown: the first tab.
    std::string InitialTabId = "units";
};

// The hero hub: a row of tabs over their panes; a pane is built the first time its tab shows.
class UnitManagementHubView final : public Platform::Ui::Component {
public:
    // ArgumentNullError naming "screen" without one; ArgumentError "At least one hub tab is
    // required." naming "context" when no tab has an id.
    static UnitManagementHubView& Build(Platform::Ui::Node* screen, const UnitManagementHubContext& context);
    // False for an unknown id.
    bool SelectTab(std::string_view tabId);
    const std::string& SelectedTabId() const { return selected_; }
    Platform::Ui::Node* Pane(std::string_view tabId) const;

private:
    friend class Platform::Ui::Node;
    UnitManagementHubView() = default;
    void DrawTabs();

    std::vector<UnitManagementTabDefinition> tabs_;
    std::map<std::string, Platform::Ui::Ref<Platform::Ui::Node>, std::less<>> panes_;
    std::set<std::string, std::less<>> built_;
    Platform::Ui::Ref<Platform::Ui::Node> bar_;
    std::string selected_;
};

} // namespace Pelloran::Screens::Collection
