#include "screens/collection/unit_management_hub_view.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_theme_definition.h"

namespace Pelloran::Screens::Collection {

namespace Ui = Platform::Ui;
using UI::CommercialUi;
using UI::UiFactory;

UnitManagementTabDefinition::UnitManagementTabDefinition(std::string_view id, std::string_view label,
                                                         std::function<void(Ui::Node&)> buildContent)
    : Id(Platform::Text::Trim(id)), Label(Platform::Text::Trim(label)), BuildContent(std::move(buildContent)) {}

UnitManagementHubView& UnitManagementHubView::Build(Ui::Node* screen, const UnitManagementHubContext& context) {
    if (!screen) throw Platform::ArgumentNullError("screen");
    std::vector<UnitManagementTabDefinition> tabs;
    for (const UnitManagementTabDefinition& tab : context.Tabs)
        if (!tab.Id.empty()) tabs.push_back(tab);
    if (tabs.empty()) throw Platform::ArgumentError("At least one hub tab is required.", "context");
    auto& view = screen->AddComponent<UnitManagementHubView>();
    view.tabs_ = std::move(tabs);
    view.bar_ = &UiFactory::Rect("UnitManagementTabs", *screen, {0.02f, 0.925f}, {0.98f, 0.992f});
    Ui::Node& content = UiFactory::Rect("UnitManagementContent", *screen, {0, 0}, {1, 0.915f});
    for (const UnitManagementTabDefinition& tab : view.tabs_) {
        Ui::Node& pane = UiFactory::Rect("Pane_" + tab.Id, content, {0, 0}, {1, 1});
        pane.SetActive(false);
        view.panes_.emplace(tab.Id, &pane);
    }
    if (!view.SelectTab(context.InitialTabId)) view.SelectTab(view.tabs_.front().Id);
    return view;
}

Ui::Node* UnitManagementHubView::Pane(std::string_view tabId) const {
    auto it = panes_.find(tabId);
    return it == panes_.end() ? nullptr : it->second.Get();
}

bool UnitManagementHubView::SelectTab(std::string_view tabId) {
    auto tab = std::find_if(tabs_.begin(), tabs_.end(), [&](const auto& t) { return t.Id == tabId; });
    if (tab == tabs_.end()) return false;
    selected_ = tab->Id;
    for (auto& [id, ref] : panes_)
        if (Ui::Node* pane = ref.Get()) pane->SetActive(id == selected_);
    if (Ui::Node* pane = Pane(selected_); pane && !built_.contains(selected_)) {
        built_.insert(selected_);
        if (tab->BuildContent) tab->BuildContent(*pane);
    }
    DrawTabs();
    return true;
}

void UnitManagementHubView::DrawTabs() {
    Ui::Node* bar = bar_.Get();
    if (!bar) return;
    if (bar->ChildCount() == 0) {
        const float width = 1.0f / static_cast<float>(tabs_.size());
        Ui::Ref<UnitManagementHubView> self = this;
        for (size_t i = 0; i < tabs_.size(); ++i) {
            const std::string id = tabs_[i].Id;
            const float left = width * static_cast<float>(i);
            CommercialUi::Tab("HubTab_" + id, *bar, tabs_[i].Label, CommercialUi::TabState::Normal,
                              [self, id] {
                                  if (UnitManagementHubView* v = self.Get()) v->SelectTab(id);
                              },
                              {left + 0.008f, 0}, {left + width - 0.008f, 1});
        }
    }
    // Restyled in place: a tab's own click lands here.
    const UI::UISelectedTabTokens selected;
    for (const UnitManagementTabDefinition& tab : tabs_) {
        Ui::Node* button = bar->FindChild("HubTab_" + tab.Id);
        if (!button) continue;
        const bool on = tab.Id == selected_;
        if (auto* image = button->GetComponent<Ui::Image>()) {
            image->SetColor(on ? selected.Surface : UI::OrluneUi::Inset());
            if (auto* outline = button->GetComponent<Ui::Outline>())
                outline->SetEffectColor(on ? selected.Border : UI::OrluneUi::Border());
        }
        if (Ui::Node* label = button->FindChild("Label"))
            if (auto* text = label->GetComponent<Ui::Text>())
                text->SetColor(on ? selected.Text : UI::OrluneUi::Muted());
        const float scale = on ? selected.Scale : 1.0f;
        button->Transform().SetLocalScale({scale, scale, 1});
    }
}

} // namespace Pelloran::Screens::Collection
