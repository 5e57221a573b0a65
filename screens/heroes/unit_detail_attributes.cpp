// The attributes page of a hero's detail tabs: combat values, traits and skills, other values and the
// upgrade footer.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/units/unit_definition.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/crypto/unicode_normalization.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "screens/voyage/first_week.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/responsive_grid.h"
#include "ui/kit/royal_hero_art.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Heroes {

namespace Ui = Platform::Canvas;
using Core::Units::UnitStatPresentedValue;
using Platform::Color;
using UI::GameLanguage;
using UI::HeroDetailStyle;
using UI::OrluneUi;
using UI::UiFactory;
using UI::VexmoorText;

namespace {

constexpr Color SectionFill{1, 0.9607843f, 0.8392157f, 0.54901963f};
constexpr Color StatCardTint{0.105882354f, 0.31764707f, 0.32156864f, 1};
constexpr Color SkillRowFill{0.9372549f, 0.8117647f, 0.5411765f, 0.54509807f};
constexpr Color NoAccent{0, 0, 0, 0};
// The detail inks are light, made for the dark stat cards; on the paper sections and under the footer
// they would not read, so texts there take the paper's own inks.
constexpr Color PaperInk = HeroDetailStyle::Ink;
constexpr Color PaperMutedInk = HeroDetailStyle::Teal;

// Toggle grows or shrinks the whole section by the difference between these two heights, 124, so
// both must stay the heights a row really takes when shut and open.
constexpr float CollapsedRow = 136;
constexpr float ExpandedRow = 260;

// Ids that BuildCharacterStats leaves out. Attack, attack interval and target count already have
// cards of their own from ResolvePresentedStats, so listing them again would show the same value
// twice on one page.
constexpr std::array<std::string_view, 9> HiddenStatIds{"attack",          "attack-speed", "attack-rate",
                                                        "attack-interval", "target-count", "targets",
                                                        "target-type",     "crit-rate",    "crit-damage"};

// Compares without regard to case, so "Attack" is hidden as well as "attack". FirstStat, by
// contrast, needs the exact spelling.
bool Hidden(std::string_view id) {
    return std::any_of(HiddenStatIds.begin(), HiddenStatIds.end(),
                       [id](std::string_view hidden) { return Platform::Text::EqualsOrdinalIgnoreCase(id, hidden); });
}

// The length test comes first so that a text shorter than the prefix is simply no match. An empty
// prefix matches everything.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           Platform::Text::EqualsOrdinalIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Returns a pointer into the context's own list, so it holds only while that list is alive and
// unchanged. With duplicate ids the earliest wins, and null means the stat was not presented.
const UnitStatPresentedValue* FirstStat(const UnitDetailTabsContext& context, std::string_view id) {
    for (const UnitStatPresentedValue& stat : context.PresentedStats)
        if (stat.Id == id) return &stat;
    return nullptr;
}

// Reuses the node's layout element when it has one. BuildMechanicDetails depends on this to
// override the height that DetailSection has already set on the same node.
Ui::LayoutElement& Element(Ui::Node& node) { return node.GetOrAddComponent<Ui::LayoutElement>(); }

std::string Grouped(int32_t value) { return GameLanguage::Number(value, "N0"); }

// One skill row and the section it grows.
struct SkillRow {
    // Kept untranslated, because the title's formatter passes it through Translate each time it
    // runs.
    std::string name;
    bool expanded = false;
    Ui::Ref<Ui::LayoutElement> element;
    Ui::Ref<Ui::Text> title;
    // Summary and description share the lower part of the row, so exactly one of the two is
    // active. Toggle switches them together.
    Ui::Ref<Ui::Node> summary;
    Ui::Ref<Ui::Node> description;
};

// One instance is shared by all rows of the breakdown, so each toggle adjusts the same section
// height, whichever other rows are open.
struct SkillSection {
    Ui::Ref<Ui::Node> section;
    Ui::Ref<Ui::LayoutElement> element;
};

// Flips one row and adjusts the section by the change rather than computing its height afresh.
// With three rows the section starts at 3 * 136 + 118 = 526, one open row makes it 650, two make
// it 774, and closing one returns it to 650. This holds only if rows start collapsed and change
// state nowhere else.
void Toggle(SkillRow& row, const SkillSection& section) {
    row.expanded = !row.expanded;
    if (Ui::LayoutElement* element = row.element.Get())
        element->SetPreferredHeight(row.expanded ? ExpandedRow : CollapsedRow);
    if (Ui::Node* summary = row.summary.Get()) summary->SetActive(!row.expanded);
    if (Ui::Node* description = row.description.Get()) description->SetActive(row.expanded);
    if (Ui::Text* title = row.title.Get()) {
        // The formatter keeps copies of the state and name instead of reading the row, so a new
        // one has to be installed on each toggle for the sign after the title to change.
        const bool expanded = row.expanded;
        const std::string name = row.name;
        VexmoorText::Reformat(
            *title, [name, expanded] { return GameLanguage::Translate(name) + (expanded ? "  \u2212" : "  +"); });
    }
    Ui::LayoutElement* grown = section.element.Get();
    Ui::Node* node = section.section.Get();
    if (!grown || !node) return;
    grown->SetPreferredHeight(grown->PreferredHeight() + (row.expanded ? 1.0f : -1.0f) * (ExpandedRow - CollapsedRow));
    // The section is laid out at once at its new height. Its parent column is then marked as well,
    // because the sections below have to move and the scroll content has to change length.
    Ui::LayoutUtility::ForceRebuildLayoutImmediate(*node);
    if (Ui::Node* column = node->Parent()) Ui::LayoutUtility::MarkLayoutForRebuild(*column);
}

} // namespace

// Builds a vertical scroller and returns the node that callers add sections to. Height flows
// upward: each section states a preferred height, the column adds them up, and the size fitter
// applies the sum to the content node that the scroller moves.
Ui::Node& UnitDetailTabsView::DetailScrollContent(Ui::Node& root, std::string_view name) {
    const std::string prefix(name);
    Ui::Image& viewport = UiFactory::Panel(prefix + "Viewport", root, {1, 1, 1, 0}, {0, 0.02f}, {1, 0.98f});
    // Clips the content to the viewport; without it, sections scrolled past the edge would draw
    // over the rest of the page.
    viewport.GetNode().AddComponent<Ui::RectMask>();
    Ui::Node& content = UiFactory::Rect(prefix + "Content", viewport.GetNode(), {0, 1}, {1, 1});
    // Anchor and pivot both sit on the top edge, so content that gets taller extends downwards and
    // its top stays where it is.
    content.Transform().SetPivot({0.5f, 1});
    content.Transform().SetOffsets({0, 0}, {0, 0});
    auto& column = content.AddComponent<Ui::VerticalLayoutGroup>();
    column.SetPadding({0, 0, 16, 18});
    column.SetSpacing(18);
    column.SetChildControlSize(true, true);
    // Children are stretched to the full width but not in height, so each section keeps the height
    // it asked for even when the column has room to spare.
    column.SetChildForceExpand(true, false);
    content.AddComponent<Ui::ContentSizeFitter>().SetVerticalFit(Ui::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = viewport.GetNode().AddComponent<Ui::ScrollRect>();
    scroll.SetViewport(&viewport.GetNode());
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    scroll.SetMovementType(Ui::ScrollRect::MovementType::Elastic);
    scroll.SetScrollSensitivity(48);
    return content;
}

// Builds a titled paper panel whose height is only a request, which the parent's layout group must
// honour. The heading is anchored by fractions of the panel, so its band follows the height: at
// 230 units it is about 25 high, too low for the 36-point title. Sections that need a constant
// heading call PinSectionHeading afterwards.
Ui::Node& UnitDetailTabsView::DetailSection(Ui::Node& parent, std::string name, std::string_view title, float height) {
    Ui::Image& panel = UiFactory::Panel(std::move(name), parent, SectionFill, {0, 0}, {1, 1});
    UI::UnitCollectionVisualAssets::ApplyRounded(panel);
    Ui::Node& section = panel.GetNode();
    UI::RoyalHeroArt::Add(section, UI::RoyalHeroArt::Part::Rule, {0.032f, 0.006f}, {0.968f, 0.028f}, NoAccent,
                          Core::Units::UnitRole::Automatic);
    Element(section).SetPreferredHeight(height);
    Ui::Image& rail = UiFactory::Panel("TitleRail", section, HeroDetailStyle::Gold, {0.035f, 0.885f}, {0.045f, 0.972f});
    UI::UnitCollectionVisualAssets::ApplyRounded(rail);
    // The rail is decoration, so it must not catch pointer input meant for the page.
    rail.SetRaycastTarget(false);
    Ui::Text& heading = UiFactory::DisplayText("Title", section, title, 36, HeroDetailStyle::Ink,
                                               Ui::TextAnchor::MiddleLeft, {0.065f, 0.87f}, {0.95f, 0.98f});
    HeroDetailStyle::Heading(heading);
    return section;
}

// Replaces the fractional heading anchors with fixed distances from the top edge. The title then
// occupies 14 to 62 units below it at any section height, and callers start their content at 74 or
// 78 to clear it. It finds the nodes by the names DetailSection gives them, and a renamed node
// would be skipped silently.
void UnitDetailTabsView::PinSectionHeading(Ui::Node& section) {
    if (Ui::Node* title = section.FindChild("Title"))
        title->Transform().Place({0.065f, 1}, {0.95f, 1}, {0, -62}, {0, -14});
    if (Ui::Node* rail = section.FindChild("TitleRail"))
        rail->Transform().Place({0.035f, 1}, {0.045f, 1}, {0, -54}, {0, -22});
}

// Reduces an id to letters and decimal digits for use in node names. Hyphens, spaces and
// punctuation drop out, so "attack-speed" becomes "attackspeed", and ids that differ only in such
// characters end up with the same name. An id with nothing left becomes "unnamed".
std::string UnitDetailTabsView::SafeName(std::string_view text) {
    std::string name;
    size_t at = 0;
    while (at < text.size()) {
        // Decodes whole code points and moves the position on. Going byte by byte would break up
        // multi-byte letters such as Chinese characters, which are kept here.
        const char32_t c = Platform::Text::NextCodePoint(text, at);
        using Platform::Crypto::Unicode::GeneralCategory;
        switch (Platform::Crypto::Unicode::CategoryOf(c)) {
        case GeneralCategory::Lu:
        case GeneralCategory::Ll:
        case GeneralCategory::Lt:
        case GeneralCategory::Lm:
        case GeneralCategory::Lo:
        case GeneralCategory::Nd: Platform::Text::AppendUtf8(name, c); break;
        default: break;
        }
    }
    return name.empty() ? "unnamed" : name;
}

// Returns three entries in a fixed order whatever the context holds. Attack and interval prefer
// the text already presented and are worked out from the hero only when it is absent or empty,
// while the target count comes straight from the definition.
std::vector<UnitStatPresentedValue> UnitDetailTabsView::ResolvePresentedStats(const UnitDetailTabsContext& context) {
    const Core::Units::UnitDefinition* hero = context.Definition.get();
    std::string attack;
    if (const UnitStatPresentedValue* shown = FirstStat(context, "attack"); shown && !shown->CurrentText.empty())
        attack = shown->CurrentText;
    else {
        // Without progression data the attack is resolved as for level 1.
        const int32_t level = context.Progression ? context.Progression->Level : 1;
        attack =
            Platform::NumberFormat::Format(Core::Units::UnitPermanentProgressionRules::ResolveAttack(hero, level), "0");
    }
    std::string interval;
    if (const UnitStatPresentedValue* shown = FirstStat(context, "attack-interval");
        shown && !shown->CurrentText.empty())
        interval = shown->CurrentText;
    else if (hero && hero->AttackRate() > 0.001f)
        interval = Platform::NumberFormat::Composite("{0:0.##} 秒／次", {1.0 / hero->AttackRate()});
    else
        interval = "不主動攻擊";
    const std::string targets = std::to_string(hero ? hero->TargetCount() : 1);
    return {UnitStatPresentedValue("attack", "攻擊力", attack, {}, false, 0),
            UnitStatPresentedValue("attack-speed", "攻擊間隔", interval, {}, false, 0),
            UnitStatPresentedValue("target-count", "目標數量", targets, {}, false, 0)};
}

// The combat style matters only for a count of one or less, where a support hero is labelled as
// affecting the team. Above that the number itself is shown, whatever the style.
std::string UnitDetailTabsView::TargetLabel(const Core::Units::UnitDefinition& unit) {
    if (unit.TargetCount() <= 1) return unit.CombatStyle() == Core::Units::UnitCombatStyle::Support ? "隊伍" : "單體";
    return Platform::NumberFormat::Composite("多目標 · {0}", {unit.TargetCount()});
}

// Sections appear in the order they are added to the column, so the calls below set the reading
// order. The footer is attached to the pane instead and stays in place while the column scrolls;
// the host starts at 0.2 of the height to leave room for it.
void UnitDetailTabsView::BuildDetails(Ui::Node& pane, const UnitDetailTabsContext& context) {
    Ui::Node& host = UiFactory::Rect("DetailStatsHost", pane, {0, 0.2f}, {1, 1});
    Ui::Node& column = DetailScrollContent(host, "UnitDetailDetailsScroll");

    const std::vector<UnitStatPresentedValue> stats = ResolvePresentedStats(context);
    // Rounds up to whole rows of three: 3 stats give 5 / 3 = 1 row, and 4 give 2.
    const int32_t rows = (static_cast<int32_t>(stats.size()) + 2) / 3;
    // The 98 is the grid's insets, 74 above and 24 below, and the last term is the spacing between
    // rows. One row needs 132 + 98 = 230, two need 264 + 98 + 16 = 378. Change it together with
    // the cell size, spacing and insets.
    const float height = static_cast<float>(rows * 132 + 98 + std::max(rows - 1, 0) * 16);
    Ui::Node& section = DetailSection(column, "DetailBaseStats", "戰鬥數值", height);
    PinSectionHeading(section);
    Ui::Node& gridNode = UiFactory::Rect("DetailStatGrid", section, {0.04f, 0}, {0.96f, 1}, {0, 24}, {0, -74});
    auto& grid = gridNode.AddComponent<Ui::GridLayoutGroup>();
    grid.SetConstraint(Ui::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    grid.SetCellSize({290, 132});
    grid.SetSpacing({16, 16});
    gridNode.AddComponent<UI::ResponsiveFixedColumnGrid>().Configure(grid, 3, 1, 132);
    for (const UnitStatPresentedValue& stat : stats) {
        Ui::Node& card =
            UI::StarCourtArt::Card(gridNode, "DetailStat_" + SafeName(stat.Id), StatCardTint, 0, 0, 1, 1).GetNode();
        UI::StarCourtArt::Label(card, "Label", stat.Label, 27, 0.052f, 0.504f, 0.948f, 0.891f,
                                Ui::TextAnchor::MiddleCenter, std::nullopt, false);
        Ui::Text& value = UI::StarCourtArt::Label(card, "Value", stat.CurrentText, 40, 0.054f, 0.096f, 0.946f, 0.535f,
                                                  Ui::TextAnchor::MiddleCenter, UI::StarCourtArt::Ivory, false);
        // The formatter outlives this function, and the list of stats is a local, so it must own a
        // copy of the text.
        const std::string shown = stat.CurrentText;
        VexmoorText::Reformat(value, [shown] { return GameLanguage::TranslateNumbers(shown); });
        HeroDetailStyle::Heading(value);
    }

    BuildMechanicDetails(column, context);
    // Only a hero with five nodes in rank order gets the ribbon; for others the column goes
    // straight on to the character stats.
    if (UnitConstellationArtView::Supports(context)) BuildFateRibbon(column, context);
    BuildCharacterStats(column, context);
    BuildUpgradeFooter(pane, context);
}

void UnitDetailTabsView::BuildCharacterStats(Ui::Node& content, const UnitDetailTabsContext& context) {
    // Pointers are enough here because they are used only during this call, while the context's
    // list is alive. Formatters installed below take copies of the text instead.
    std::vector<const UnitStatPresentedValue*> rows;
    for (const UnitStatPresentedValue& stat : context.PresentedStats)
        if (!Platform::Text::IsBlank(stat.Id) && !Hidden(stat.Id) && !StartsWithIgnoreCase(stat.Id, "ultimate"))
            rows.push_back(&stat);
    // With nothing left after filtering, the whole section is omitted rather than shown as a bare
    // heading.
    if (rows.empty()) return;

    // Each row counts as 85 plus 10 spacing. Four rows give 510, of which the insets take 98 and
    // the rows 370, leaving 42 spare. Raising the card height or spacing below without the 95
    // would use that up and then squeeze the rows.
    const float height = static_cast<float>(rows.size()) * 95 + 130;
    Ui::Node& section = DetailSection(content, "DetailCharacterStats", "特性數值", height);
    PinSectionHeading(section);
    Ui::Node& list = UiFactory::Rect("CharacterStatRows", section, {0.04f, 0}, {0.96f, 1}, {0, 24}, {0, -74});
    auto& layout = list.AddComponent<Ui::VerticalLayoutGroup>();
    layout.SetSpacing(10);
    layout.SetChildControlSize(true, true);
    layout.SetChildForceExpand(true, false);

    const Core::Units::UnitDefinition* hero = context.Definition.get();
    const bool lunar = hero && hero->PassiveKind() == Core::Units::UnitPassiveKind::LunarMark;
    for (const UnitStatPresentedValue* stat : rows) {
        Ui::Node& card = OrluneUi::Card("DetailStat_" + SafeName(stat->Id), list, {0, 0}, {1, 1}, OrluneUi::Border(),
                                        OrluneUi::Inset());
        Element(card).SetPreferredHeight(85);
        // For a LunarMark hero the passive magnitude is shown as a resistance reduction. Both the
        // label and the value are replaced, and the value comes from the definition as a fraction,
        // so 0.15 reads "15%". The flag also implies that the hero is not null, which the value
        // branch relies on.
        const bool resistance = lunar && stat->Id == "passive-magnitude";
        const std::string label = resistance ? std::string("抗性降低") : stat->Label;
        OrluneUi::Label("Label", card, label, 25, {0.04f, 0.1f}, {0.6f, 0.9f}, DetailMutedInk,
                        Ui::TextAnchor::MiddleLeft);
        Ui::Text& value = OrluneUi::Label("Value", card, stat->CurrentText, 28, {0.61f, 0.1f}, {0.96f, 0.9f}, DetailInk,
                                          Ui::TextAnchor::MiddleRight);
        if (resistance) {
            const std::string percent =
                Platform::NumberFormat::Composite("{0:0.##}%", {hero->PassiveMagnitude() * 100.0f});
            VexmoorText::Reformat(value, [percent] { return percent; });
        } else {
            const std::string shown = stat->CurrentText;
            VexmoorText::Reformat(value, [shown] { return GameLanguage::TranslateNumbers(shown); });
        }
    }
}

void UnitDetailTabsView::BuildUpgradeFooter(Ui::Node& pane, const UnitDetailTabsContext& context) {
    Ui::Node& footer = UiFactory::Rect("DetailUpgradeFooter", pane, {0, 0}, {1, 0.18f});
    struct Footer {
        std::optional<Core::Profile::UnitUpgradePreview> preview;
        bool available = false;
        bool submitted = false;
        Ui::Ref<Ui::Button> button;
    };
    // The click handler runs long after this function returns, so the state it shares with the
    // code below lives on the heap and is owned through the handler's capture.
    auto state = std::make_shared<Footer>();
    state->preview = context.Upgrade;
    // All three are needed: a loaded preview, permission to upgrade and someone to receive the
    // request. The handler dereferences the preview without a test because this flag already
    // guarantees it.
    state->available = context.Upgrade && context.Upgrade->CanUpgrade && context.RequestUpgradeConfirmation;
    const bool capped = context.Upgrade && context.Upgrade->CurrentLevel >= context.Upgrade->LevelCap;
    const std::string heroId = context.Definition ? context.Definition->Id() : std::string();

    // With a routes callback the footer is split, sources on the left and upgrade on the right.
    // Without one the upgrade button stands alone in the centre.
    const bool routes = static_cast<bool>(context.ShowRoutes);
    auto request = context.RequestUpgradeConfirmation;
    Ui::Button& upgrade = UI::CommercialUi::Button(
        "DetailRequestUpgrade", footer, capped ? "已滿級" : "升級",
        state->available ? UI::CommercialButtonRole::Primary : UI::CommercialButtonRole::Disabled,
        [state, request, heroId] {
            if (state->submitted || !state->available) return;
            // Set before the request goes out, so a second click, even one arriving during the
            // callback, does nothing. The flag is not cleared here, so asking again takes a newly
            // built footer.
            state->submitted = true;
            if (Ui::Button* button = state->button.Get()) button->SetInteractable(false);
            // Passes on the preview taken when the footer was built, so the request carries the
            // same figures as the cost line under the button.
            if (request) request(heroId, *state->preview);
        },
        routes ? Platform::Vector2{0.509f, 0.3f} : Platform::Vector2{0.23f, 0.3f},
        routes ? Platform::Vector2{0.973f, 0.94f} : Platform::Vector2{0.77f, 0.94f}, 34);
    upgrade.SetInteractable(state->available);
    // The kit's disabled ink is too faint on its grey face to say what the button would do.
    if (!state->available)
        if (Ui::Node* label = upgrade.GetNode().FindDescendant("Label"))
            if (auto* text = label->GetComponent<Ui::Text>()) text->SetColor(DetailInk);
    // Can only be set now, because the handler had to exist before the button did.
    state->button = &upgrade;

    if (routes) {
        auto show = context.ShowRoutes;
        Ui::Button& sources = UI::StarCourtArt::Action(
            footer, "FindHeroSources", "取得途徑", [show, heroId] { show(heroId); }, 0.027f, 0.3f, 0.491f, 0.94f, 31,
            false);
        // Moves the label's left edge to where the emblem ends, so the two do not overlap.
        if (Ui::Node* label = sources.GetNode().FindChild("Label")) label->Transform().SetAnchorMin({0.252f, 0.061f});
        Voyage::FirstWeek::Mark(sources.GetNode(), Voyage::FirstWeek::RouteEmblem, 0.044f, 0.11f, 0.254f, 0.89f);
    }

    const std::optional<Core::Profile::UnitUpgradePreview> preview = context.Upgrade;
    Ui::Text& cost = UiFactory::Text("DetailUpgradeCost", footer, "", 24, PaperInk, Ui::TextAnchor::MiddleCenter,
                                     {0.04f, 0}, {0.96f, 0.27f});
    VexmoorText::Reformat(cost, [preview] { return UpgradeCostLine(preview); });
    GameLanguage::FitLine(cost, 17);
}

// The cases run from least to most known: no preview, then level cap reached, then a price. The
// cap is tested before the costs, so a maxed hero sees only the level. A shard cost of zero drops
// the shard clause, and the reason an upgrade is refused follows the price instead of replacing
// it.
std::string UnitDetailTabsView::UpgradeCostLine(const std::optional<Core::Profile::UnitUpgradePreview>& preview) {
    if (!preview) return GameLanguage::Translate("升級資料尚未載入");
    if (preview->CurrentLevel >= preview->LevelCap)
        return GameLanguage::Format("目前等級 Lv.{0}／{1}", preview->CurrentLevel, preview->LevelCap);
    std::string line = GameLanguage::Format("需要 {0} 金幣", Grouped(preview->GoldCost));
    if (preview->ShardCost >= 1)
        line += GameLanguage::Format("、{0} 專屬碎片（持有 {1}）", std::to_string(preview->ShardCost),
                                     Grouped(preview->CurrentShards));
    if (!preview->CanUpgrade) line += " · " + GameLanguage::Translate(preview->UnavailableReason);
    return line;
}

void UnitDetailTabsView::BuildMechanicDetails(Ui::Node& content, const UnitDetailTabsContext& context) {
    const Core::Units::UnitDefinition* hero = context.Definition.get();

    // The traits: a pinned heading over a column that grows with the description.
    Ui::Node& traits = DetailSection(content, "DetailMechanicEffects", "特性", 240);
    PinSectionHeading(traits);
    // A negative value withdraws the fixed height, leaving the layout group added below to size
    // the section from its text.
    Element(traits).SetPreferredHeight(-1);
    // Takes the heading pieces already present out of the layout so they keep their pinned places.
    // This must come before the description is created, since that text is the one child the group
    // has to arrange.
    for (size_t i = 0; i < traits.ChildCount(); ++i) Element(traits.Child(i)).SetIgnoreLayout(true);
    auto& layout = traits.AddComponent<Ui::VerticalLayoutGroup>();
    layout.SetPadding({32, 32, 78, 28});
    layout.SetChildControlSize(true, true);
    layout.SetChildForceExpand(true, false);
    // Rank 0 stands for a hero without progression data.
    const int32_t rank = context.Progression ? context.Progression->Constellation : 0;
    Ui::Text& text =
        UiFactory::Text("UnitDetailDescription", traits, "", 29, PaperInk, Ui::TextAnchor::UpperLeft, {0, 0}, {1, 1});
    text.SetFont(UI::GameTypography::BodyFont());
    text.SetFontStyle(Ui::FontStyle::Normal);
    text.SetLineSpacing(1.15f);
    text.SetRichText(false);
    // The description is resolved each time the formatter runs, and the passive text from the
    // context steps in when the result is blank.
    VexmoorText::Reformat(text, [hero, rank, fallback = context.PassiveDescription] {
        const std::string shown = ProfileDescription(hero, rank);
        return Platform::Text::IsBlank(shown) ? GameLanguage::Translate(fallback) : shown;
    });
    // Keeps the section from collapsing around a short or empty description: with the padding it
    // is at least 110 + 78 + 28 = 216 high.
    Element(text.GetNode()).SetMinHeight(110);

    // The skill breakdown: one row per detail entry, each opening to its full text.
    if (!hero) return;
    const auto& entries = hero->Mechanic().Details();
    if (entries.empty()) return;
    // Counts every row as collapsed, which is the starting point Toggle adds to and subtracts
    // from.
    const float height = static_cast<float>(entries.size()) * CollapsedRow + 118;
    Ui::Node& breakdown = DetailSection(content, "DetailMechanicBreakdown", "技能詳解", height);
    auto section = std::make_shared<SkillSection>();
    section->section = &breakdown;
    section->element = &Element(breakdown);
    Ui::Node& list = UiFactory::Rect("MechanicEffectList", breakdown, {0.025f, 0.035f}, {0.975f, 0.84f});
    auto& rows = list.AddComponent<Ui::VerticalLayoutGroup>();
    rows.SetSpacing(10);
    rows.SetChildControlSize(true, true);
    rows.SetChildForceExpand(true, false);

    for (const Core::Units::UnitMechanicDetailDefinition& entry : entries) {
        // Each row has its own state, kept alive by its button's handler, while the section state
        // is common to all of them.
        auto row = std::make_shared<SkillRow>();
        row->name = entry.DisplayName();
        Ui::Button& button = UiFactory::FlatButton(
            "MechanicDetail_" + SafeName(entry.Id()), list, "", OrluneUi::Inset(), OrluneUi::Border(),
            [row, section] { Toggle(*row, *section); }, {0, 0}, {1, 1}, {}, {}, 1);
        Ui::Node& node = button.GetNode();
        if (auto* image = node.GetComponent<Ui::Image>()) {
            image->SetSprite({});
            UI::UnitCollectionVisualAssets::ApplyRounded(*image);
            image->SetColor(SkillRowFill);
        }
        UI::RoyalHeroArt::Add(node, UI::RoyalHeroArt::Part::Rule, {0.027f, 0.005f}, {0.973f, 0.062f}, NoAccent,
                              Core::Units::UnitRole::Automatic);
        row->element = &Element(node);
        row->element->SetPreferredHeight(CollapsedRow);
        // The title, summary and description below take the place of the button's own label.
        if (Ui::Node* label = node.FindChild("Label")) label->SetActive(false);

        Ui::Text& title = UiFactory::DisplayText("MechanicTitle", node, "", 27, PaperInk, Ui::TextAnchor::MiddleLeft,
                                                 {0.035f, 0.52f}, {0.965f, 0.95f});
        const std::string name = row->name;
        // The plus sign matches a row that starts collapsed; from the first click on, Toggle
        // supplies the title.
        VexmoorText::Reformat(title, [name] { return GameLanguage::Translate(name) + "  +"; });
        HeroDetailStyle::Heading(title);
        row->title = &title;

        Ui::Text& summary = UiFactory::Text("MechanicSummary", node, "", 25, PaperMutedInk, Ui::TextAnchor::MiddleLeft,
                                            {0.035f, 0.07f}, {0.965f, 0.56f});
        VexmoorText::Reformat(summary, [text = entry.Summary()] { return GameLanguage::SkillDescription(text); });
        GameLanguage::FitLine(summary, 20);
        row->summary = &summary.GetNode();

        Ui::Text& full = UiFactory::Text("MechanicDescription", node, "", 25, PaperMutedInk, Ui::TextAnchor::UpperLeft,
                                         {0.035f, 0.06f}, {0.965f, 0.5f});
        VexmoorText::Reformat(full, [text = entry.Description()] { return GameLanguage::SkillDescription(text); });
        // The text has 0.44 of the row, about 114 units when expanded, so a long description wraps
        // and shrinks towards 19 to fit.
        full.SetBestFit(true, 19, 25);
        full.SetHorizontalOverflow(Ui::HorizontalWrapMode::Wrap);
        // Hidden from the start to agree with the row's collapsed state. If it were left active,
        // the first toggle would show the row open with no visible change of text.
        full.GetNode().SetActive(false);
        row->description = &full.GetNode();
    }
}

} // namespace Pelloran::Screens::Heroes
