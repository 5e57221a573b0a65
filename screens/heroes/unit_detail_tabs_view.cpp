// The frame of a hero's detail tabs: the dock of tab buttons, the lazily built panes and the tabs'
// own theme in the hero's rarity accent.
#include "screens/heroes/unit_detail_tabs_view.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "screens/collection/personalization_view.h"
#include "screens/collection/unit_management_hub_view.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/modules/overclock_equipment_view.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/rarity_visual_system.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Heroes {

namespace Ui = Platform::Canvas;
using Platform::Color;
using UI::OrluneUi;
using UI::UiFactory;

// The kit's default text inks. A static cannot ask the theme: the asset root is not set that early.
const Color UnitDetailTabsView::DetailInk{0.96f, 0.95f, 1.0f, 1.0f};
const Color UnitDetailTabsView::DetailMutedInk{0.66f, 0.7f, 0.84f, 1.0f};

namespace {

// Where one tab button sits in the bar, as fractions of the bar's width and height.
struct TabPlace {
    std::string_view Id;
    Platform::Vector2 Min;
    Platform::Vector2 Max;
};

// BuildLayout pairs these with its tab list by index, so both must keep the same order and length.
// Each button spans 0.32 of the bar's width, with a gap of 0.01 to the next.
constexpr std::array<TabPlace, 3> TabPlaces{{
    {"attributes", {0.01f, 0.06f}, {0.33f, 0.94f}},
    {"constellation", {0.34f, 0.06f}, {0.66f, 0.94f}},
    {"overclock", {0.67f, 0.06f}, {0.99f, 0.94f}},
}};

// A shade deeper than the hub's sage, so that the white label of the selected tab reads on it.
constexpr Color SelectedSurface{0.33f, 0.47f, 0.41f, 1};
// Attach uses this when it has no theme, or a theme without a palette, to take the gold from.
constexpr Color MarkerFallback{1, 0.7f, 0.2f, 1};

} // namespace

// An empty string without a unit. Passives other than the lunar mark use the unit's own
// description. The lunar mark's magnitude is a fraction, so it is multiplied by 100 for the
// percent sign: 0.125 reads as 12.5%, with at most two decimals.
std::string UnitDetailTabsView::ProfileDescription(const Core::Units::UnitDefinition* unit, int32_t) {
    if (!unit) return {};
    if (unit->PassiveKind() != Core::Units::UnitPassiveKind::LunarMark)
        return UI::GameLanguage::SkillDescription(unit->Description());
    // The lunar mark's numbers come from the passive itself, so the text follows its tuning.
    const std::string text =
        Platform::NumberFormat::Composite("月加成：抗性降低{0:0.##}%，持續{1:0.##}秒。\n不可疊加，命中刷新。",
                                          {unit->PassiveMagnitude() * 100.0f, unit->PassiveDuration()});
    return UI::GameLanguage::SkillDescription(text);
}

// Both checks run before the component is added, so a call that throws leaves the root as it was.
// The context is moved in before BuildLayout, which reads the definition, the theme slot and the
// initial tab from it.
UnitDetailTabsView& UnitDetailTabsView::Build(Ui::Node* root, UnitDetailTabsContext context) {
    if (!root) throw Platform::ArgumentNullError("root");
    if (!context.Definition) throw Platform::ArgumentError("Unit definition is required.", "context");
    UnitDetailTabsView& view = root->AddComponent<UnitDetailTabsView>();
    view.context_ = std::move(context);
    view.BuildLayout();
    return view;
}

void UnitDetailTabsView::BuildLayout() {
    // The theme comes first: the pages reach it through context_.Theme, and Attach takes the
    // marker's gold from it. The view owns it and the context only borrows the pointer, replacing
    // whatever theme the caller passed.
    runtimeTheme_ = CreateRuntimeTheme(context_.Definition.get());
    context_.Theme = runtimeTheme_.get();
    // Decided once and stored, because the pane's parent below and the page builder that runs
    // later must agree on which constellation page is used.
    hasArtConstellation_ = UnitConstellationArtView::Supports(context_);

    Ui::Node& root = GetNode();
    Ui::Node& dock = UiFactory::Rect("UnitDetailTabDock", root, {0.077f, 0.875f}, {0.84f, 0.944f});
    Ui::Node& bar = UiFactory::Rect("UnitDetailTabs", dock, {0, 0}, {1, 1});
    Ui::Node& content = UiFactory::Rect("UnitDetailTabContent", root, {0.08f, 0.068f}, {0.92f, 0.68f});

    // The callbacks hold this reference instead of a bare pointer and check it on each call, so a
    // click or page callback that arrives after the view is gone does nothing.
    Ui::Ref<UnitDetailTabsView> self = this;
    const std::vector<Collection::UnitManagementTabDefinition> tabs{
        {"attributes", "屬性",
         [self](Ui::Node& pane) {
             if (UnitDetailTabsView* view = self.Get()) BuildDetails(pane, view->context_);
         }},
        {"constellation", "星命",
         [self](Ui::Node& pane) {
             UnitDetailTabsView* view = self.Get();
             if (!view) return;
             if (!view->hasArtConstellation_) {
                 BuildConstellations(pane, view->context_, nullptr);
                 return;
             }
             // The chart gets a way to switch tabs itself. The callback returns false when the
             // view is gone or the id names no pane.
             UnitConstellationArtView::Build(pane, view->context_, [self](std::string_view id) {
                 UnitDetailTabsView* tabsView = self.Get();
                 return tabsView && tabsView->SelectTab(id);
             });
         }},
        {"overclock", "超頻",
         [self](Ui::Node& pane) {
             if (UnitDetailTabsView* view = self.Get())
                 Modules::OverclockEquipmentView::Build(&pane, view->context_.Overclock);
         }},
    };

    for (size_t i = 0; i < tabs.size(); ++i) {
        const Collection::UnitManagementTabDefinition& tab = tabs[i];
        const std::string id = tab.Id;
        Ui::Button& button = UiFactory::FlatButton(
            "HubTab_" + id, bar, tab.Label, OrluneUi::Inset(), OrluneUi::Border(),
            [self, id] {
                if (UnitDetailTabsView* view = self.Get()) view->SelectTemplateTab(id, true);
            },
            TabPlaces[i].Min, TabPlaces[i].Max, {}, {}, 30);
        if (auto* outline = button.GetNode().GetComponent<Ui::Outline>()) outline->SetEnabled(false);
        if (auto* image = button.GetNode().GetComponent<Ui::Image>())
            UI::UnitCollectionVisualAssets::ApplyRounded(*image);
        tabButtons_[id] = Attach(button, runtimeTheme_.get());

        // The chart covers the whole screen, so its pane sits on the root rather than in the content.
        const bool chart = id == "constellation" && hasArtConstellation_;
        // Each pane fills its parent and starts empty and inactive. Its content is built on first
        // selection, so opening the screen builds only the initial tab.
        Ui::Node& pane = UiFactory::Rect("HubPane_" + id, chart ? root : content, {0, 0}, {1, 1});
        pane.AddComponent<Ui::CanvasGroup>();
        pane.SetActive(false);
        panes_[id] = &pane;
        // The builder is copied out because the local tab list ends with this function, while the
        // builder may run much later.
        pendingBuilders_[id] = tab.BuildContent;
    }

    // Aliases are resolved before the lookup: "upgrade" becomes "attributes" and "cosmetics"
    // becomes "overclock". An id that still has no pane, such as "foo", falls back to
    // "attributes".
    std::string initial = NormalizeTabId(context_.InitialTabId);
    if (!panes_.contains(initial)) initial = "attributes";
    // Runs inside Build, so a listener attached to the returned view does not hear this first
    // selection.
    SelectTemplateTab(initial, false);
}

bool UnitDetailTabsView::SelectTab(std::string_view tabId) { return SelectTemplateTab(tabId, true); }

// Returns whether the id leads to a pane, not whether the selection changed: a blank or unknown id
// gives false, and the tab already shown gives true without raising the event again.
bool UnitDetailTabsView::SelectTemplateTab(std::string_view tabId, bool animate) {
    const std::string id = NormalizeTabId(tabId);
    if (Platform::Text::Trim(id).empty()) return false;
    Ui::Node* pane = Pane(id);
    if (!pane) return false;
    if (selectedTabId_ == id) return true;

    if (auto pending = pendingBuilders_.find(id); pending != pendingBuilders_.end()) {
        // Taken out before it runs, so a page that selects a tab while it builds is still built once.
        std::function<void(Ui::Node&)> build = std::move(pending->second);
        pendingBuilders_.erase(pending);
        // A builder can destroy this view. The reference, taken before the call, tells whether
        // members may still be touched afterwards.
        Ui::Ref<UnitDetailTabsView> self = this;
        if (build) build(*pane);
        if (!self) return true;
        UI::UnitCollectionVisualAssets::DisableTextEffects(*pane);
    }

    // Set only after the page is built. If a builder selects another tab, that inner call finishes
    // first and this one then takes over, so the outer tab ends up shown.
    selectedTabId_ = id;
    for (auto& [key, ref] : panes_)
        if (Ui::Node* node = ref.Get()) node->SetActive(key == id);
    // A duration of zero shows the pane at once, as for the initial tab.
    Collection::UnitManagementPaneTransition::Play(
        pane, animate ? Collection::UnitManagementTabController::TabSeconds(runtimeTheme_.get()) : 0.0f);
    for (const auto& [key, button] : tabButtons_) SetSelected(button, key == id);
    // The chart's pane shares the root with the dock and the content, so it moves to the end of
    // the siblings to be drawn over them.
    if (IsArtConstellationSelected()) pane->SetAsLastSibling();
    // Raised last, so listeners find the panes and buttons already in their new state.
    selectedTabChanged_.Raise(id);
    return true;
}

// Expects an id already passed through NormalizeTabId; an alias such as "details" finds nothing
// here. Null also when the pane's node no longer exists.
Ui::Node* UnitDetailTabsView::Pane(std::string_view tabId) const {
    auto it = panes_.find(tabId);
    return it == panes_.end() ? nullptr : it->second.Get();
}

// Maps ids that have no pane of their own to the tab that stands for them. The match is exact, and
// other ids pass through unchanged, including unknown ones.
std::string UnitDetailTabsView::NormalizeTabId(std::string_view tabId) {
    if (tabId == "details" || tabId == "upgrade") return "attributes";
    if (tabId == "cosmetics") return "overclock";
    return std::string(tabId);
}

// A missing unit and a unit with an empty id share the name "UnitDetailTheme_Basic".
std::string UnitDetailTabsView::RuntimeThemeName(const Core::Units::UnitDefinition* unit) {
    return std::string("UnitDetailTheme_") + (unit && !unit->Id().empty() ? unit->Id() : std::string("Basic"));
}

// Builds a separate theme for each call, so the hero's accent does not leak into other screens.
// Without a unit the accent is that of the Basic rarity.
std::unique_ptr<UI::UIThemeDefinition> UnitDetailTabsView::CreateRuntimeTheme(const Core::Units::UnitDefinition* unit) {
    const Color accent = (unit ? UI::RarityVisualSystem::Resolve(*unit)
                               : UI::RarityVisualSystem::Resolve(Core::Units::UnitRarity::Basic))
                             .Accent;
    auto theme = std::make_unique<UI::UIThemeDefinition>();
    // The defaults must be set before the tokens below, or they would overwrite the hero's
    // colours.
    theme->ResetToDefaults();
    UI::UIPaletteTokens& palette = *theme->Palette;
    palette.DarkCosmicBlue = OrluneUi::Background();
    palette.RoyalPurple = accent;
    // The accent moved 18% of the way to white: a channel of 0.5 becomes 0.5 + 0.5 * 0.18 = 0.59,
    // and a channel at 1 stays there.
    palette.CrystalCyan = {accent.r + (1 - accent.r) * 0.18f, accent.g + (1 - accent.g) * 0.18f,
                           accent.b + (1 - accent.b) * 0.18f, accent.a + (1 - accent.a) * 0.18f};
    palette.PrimaryText = DetailInk;
    palette.MutedText = DetailMutedInk;
    UI::UISelectedTabTokens& selected = *theme->SelectedTab;
    selected.Surface = accent;
    selected.Border = {1, 0.74f, 0.3f, 1};
    selected.Text = {1, 1, 1, 1};
    selected.Scale = 1.02f;
    return theme;
}

UnitDetailTabsView::TemplateTabButton UnitDetailTabsView::Attach(Ui::Button& button,
                                                                 const UI::UIThemeDefinition* theme) {
    Ui::Node& node = button.GetNode();
    const Color gold = theme && theme->Palette ? theme->Palette->LegendaryGold : MarkerFallback;
    Ui::Image& marker = UiFactory::Panel("TemplateTabSelection", node, gold, {0.22f, 0.02f}, {0.78f, 0.075f});
    // The strip lies over the button, so it must not catch the taps meant for it.
    marker.SetRaycastTarget(false);
    TemplateTabButton look;
    look.surface = node.GetComponent<Ui::Image>();
    // The text is found by the child's name. Without a child called "Label" the reference stays
    // empty and SetSelected skips the text.
    if (Ui::Node* label = node.FindChild("Label")) look.label = label->GetComponent<Ui::Text>();
    look.marker = &marker.GetNode();
    return look;
}

void UnitDetailTabsView::SetSelected(const TemplateTabButton& button, bool selected) {
    if (Ui::Image* surface = button.surface.Get()) surface->SetColor(selected ? SelectedSurface : Color{1, 1, 1, 1});
    if (Ui::Text* label = button.label.Get()) {
        // The heading style goes on first, so the colour, weight and size set below have the last
        // word.
        UI::HeroDetailStyle::Heading(*label);
        label->SetColor(selected ? Color{1, 1, 1, 1} : UI::HeroDetailStyle::Ink);
        label->SetFontStyle(selected ? Ui::FontStyle::Bold : Ui::FontStyle::Normal);
        label->SetFontSize(selected ? 29.0f : 27.0f);
    }
    if (Ui::Node* marker = button.marker.Get()) marker->SetActive(selected);
}

// Without a service there is nothing to list, so the pane shows a notice instead.
void UnitDetailTabsView::BuildCosmetics(Ui::Node& pane, const UnitDetailTabsContext& context) {
    if (!context.Cosmetics || !context.Cosmetics->Service) {
        CommerceKit::CommerceUi::State(pane, "造型資料尚未載入", "這位英雄的造型正在準備中。");
        return;
    }
    const Collection::PersonalizationContext& source = *context.Cosmetics;
    // Starts from an empty context rather than a copy, so only the fields set here reach the page:
    // it is held to unit appearances that match exactly this hero, whatever scope the source had.
    Collection::PersonalizationContext page;
    page.Service = source.Service;
    // The source's own theme wins; the tabs' theme fills in when it has none.
    page.Theme = source.Theme ? source.Theme : context.Theme;
    page.Types = std::vector<Core::Cosmetics::CosmeticType>{Core::Cosmetics::CosmeticType::UnitAppearance};
    page.InitialType = Core::Cosmetics::CosmeticType::UnitAppearance;
    page.ApplicableUnitId = context.Definition ? context.Definition->Id() : std::string();
    page.RequireExactUnitScope = true;
    page.CompactLayout = true;
    page.CreateRequestId = source.CreateRequestId;
    page.EquipCompleted = source.EquipCompleted;
    page.RenderLargePreview = source.RenderLargePreview;
    page.RenderCardIcon = source.RenderCardIcon;
    Collection::PersonalizationView::Build(&pane, &page);
}

void UnitDetailTabsView::OnDestroy() { runtimeTheme_.reset(); }

} // namespace Pelloran::Screens::Heroes
