// The hero detail screen without tabs: one scrolling column of sections.
#include <algorithm>
#include <string>
#include <utility>

#include "core/units/unit_definition.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "core/units/unit_role_resolver.h"
#include "platform/base/number_format.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/heroes/unit_detail_screen_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/rarity_visual_system.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_visual_view.h"

namespace Pelloran::Screens::Heroes {

using Platform::Color;
using UI::GameLanguage;
using UI::UiFactory;
namespace Ui = Platform::Canvas;
using Core::Units::UnitRoleResolver;
using Anchor = Ui::TextAnchor;

namespace {

constexpr Color White{1, 1, 1, 1};
constexpr auto Rounded = UI::UiSurfaceStyle::CommercialRounded;
// A shade deeper than the kit's command blue, so that the white label reads on it.
constexpr Color UpgradeBlue{0.2f, 0.43f, 0.72f, 1};

// Replaces the alpha instead of scaling it, so a colour that is already translucent comes out at
// exactly a.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A kit section card of a preferred height in the column, its title along the top edge.
Ui::Node& Section(Ui::Node& parent, std::string name, std::string_view title, float height, Color accent,
                  float titleRight = 0.955f) {
    // The card's own anchors span the parent, but inside a scrolling column the preferred height
    // set next is what gives the section its size. Children are placed by fractions of that size,
    // so changing a section's height stretches or squeezes everything in it.
    Ui::Node& card = UI::OrluneUi::Card(std::move(name), parent, {0, 0}, {1, 1}, accent);
    card.GetOrAddComponent<Ui::LayoutElement>().SetPreferredHeight(height);
    // titleRight ends the heading early for a section that puts something else on the same band.
    // BuildConstellations passes 0.39 because its summary starts at 0.4.
    Ui::Text& heading = UnitDetailScreenView::HeroLabel("SectionTitle", card, title, 28, accent, {0.045f, 1},
                                                        {titleRight, 1}, Anchor::MiddleLeft, true);
    // Both vertical anchors lie on the top edge, so these offsets fix the heading to a band from
    // 10 to 58 units below it, 48 units high whatever the height of the card.
    heading.Transform().SetOffsets({0, -58}, {0, -10});
    return card;
}

// A label that wraps inside its box, shrinking to fit.
Ui::Text& Paragraph(std::string name, Ui::Node& parent, std::string_view text, float size, Color color,
                    Platform::Vector2 min, Platform::Vector2 max) {
    Ui::Text& label =
        UnitDetailScreenView::HeroLabel(std::move(name), parent, text, size, color, min, max, Anchor::UpperLeft, false);
    // HeroLabel leaves horizontal overflow on, which suits one-line labels. It must be overridden
    // after the call, or a long description would run out of its box on a single line.
    label.SetHorizontalOverflow(Ui::HorizontalWrapMode::Wrap);
    return label;
}

// Builds a still picture of the hero's ball. A null visual means that no particular look was
// chosen, and the definition's default is drawn instead.
void Thumbnail(Ui::Node& parent, const Core::Units::UnitDefinition& hero,
               const Core::Units::BallVisualDefinition* visual, Platform::Vector2 min, Platform::Vector2 max) {
    Ui::Node& box = UiFactory::Rect("UnitDetailPortraitVisual", parent, min, max);
    Visuals::BallVisualView::Create(box, visual ? visual : hero.DefaultVisual(),
                                    Visuals::BallVisualPresentationMode::StaticThumbnail);
    std::vector<Ui::Graphic*> graphics;
    box.GetComponentsInChildren(graphics, true);
    // The picture is decoration, so each graphic under the box stops taking pointer hits. This has
    // to follow Create, since it reaches just the graphics that exist by then.
    for (Ui::Graphic* g : graphics) g->SetRaycastTarget(false);
}

// A badge's letter inside its diamond, in an ink that stands out of the enamel (white is lost on the
// pale accents).
void Badge(Ui::Node& badge, Color enamel) {
    // The letter is found by the child name Label. When that child or its text component is
    // absent, the badge keeps the look it was built with.
    Ui::Node* label = badge.FindChild("Label");
    auto* text = label ? label->GetComponent<Ui::Text>() : nullptr;
    if (!text) return;
    text->SetColor(UnitDetailScreenView::InkOn(enamel));
    // The inner 60 percent of the box keeps the letter clear of the diamond's slanting sides. Best
    // fit may then shrink it from its present font size down to 12.
    label->Transform().Place({0.2f, 0.2f}, {0.8f, 0.8f});
    text->SetBestFit(true, 12, static_cast<int32_t>(text->FontSize()));
}

// Each half is translated separately and then joined, so the language table needs the role and the
// second label as entries of their own, not every pairing of them.
std::string RoleLine(const Core::Units::UnitDefinition& hero, std::string_view second) {
    return GameLanguage::Translate(UnitRoleResolver::DisplayLabel(hero.Role())) + " · " +
           GameLanguage::Translate(second);
}

} // namespace

// The layout used by BuildLayout when the context carries no tabs. BuildLayout has already turned
// away a missing model or definition, and the section builders rely on that: they dereference both
// without a check. The order of the calls is the order of the sections down the column.
void UnitDetailScreenView::BuildFallback() {
    // The host stops at 0.655 of the safe area's height, which leaves the band above it free for
    // the exit button that BuildLayout adds afterwards at 0.885 to 0.949.
    Ui::Node& host = UiFactory::Rect("UnitDetailContentHost", *safeAreaRoot_, {0.075f, 0.075f}, {0.925f, 0.655f});
    Ui::Node& content = CommerceKit::CommerceUi::ScrollContent(host, "UnitDetailScroll", false);
    BuildHero(content);
    BuildStats(content);
    BuildAbility(content);
    BuildConstellations(content);
    BuildProgression(content);
}

// Portrait on the left, name and rarity on the right, and the shard balance below them. The rarity
// style resolved here colours the whole section, from the frame to the badge.
void UnitDetailScreenView::BuildHero(Ui::Node& parent) {
    const UnitDetailViewModel& model = *context_.Model;
    const Core::Units::UnitDefinition& hero = *model.Definition;
    const UI::RarityStyle rarity = UI::RarityVisualSystem::Resolve(hero);
    Ui::Node& section = Section(parent, "UnitDetailHero", "UNIT PROFILE · 星核檔案", 520, rarity.Accent);

    Ui::Image& card = UiFactory::RoyalCard("UnitDetailPortrait", section, rarity.Surface, rarity.Accent,
                                           {0.045f, 0.12f}, {0.43f, 0.84f});
    const bool legendary = hero.Rarity() == Core::Units::UnitRarity::Legendary;
    UI::RarityVisualSystem::Decorate(card, hero, legendary ? 5.0f : 3.0f);
    Thumbnail(card.GetNode(), hero, context_.VisualDefinition.get(), {0.07f, 0.07f}, {0.93f, 0.93f});
    // The badge is created with a white letter, and Badge recolours it at once against the opaque
    // accent. The enamel itself is drawn at 0.92 alpha, a difference too small to matter for the
    // choice of ink.
    Badge(UiFactory::DiamondBadge("UnitDetailRoleBadge", card.GetNode(), UnitRoleResolver::ShortLabel(hero.Role()),
                                  WithAlpha(rarity.Accent, 0.92f), White, {0.02f, 0.72f}, {0.25f, 0.96f}, 22),
          rarity.Accent);

    HeroLabel("UnitDetailName", section, hero.DisplayName(), 48, White, {0.47f, 0.66f}, {0.95f, 0.85f},
              Anchor::MiddleLeft, true);
    const std::string rarityLine = GameLanguage::Translate(rarity.Label) + " · " +
                                   GameLanguage::Translate(UnitRoleResolver::DisplayLabel(hero.Role()));
    HeroLabel("UnitDetailRarity", section, rarityLine, 27, rarity.Accent, {0.47f, 0.57f}, {0.95f, 0.68f},
              Anchor::MiddleLeft, false);

    Ui::Image& shards = UiFactory::FramedPanel("UnitDetailShards", section, {0.045f, 0.08f, 0.18f, 1},
                                               WithAlpha(rarity.Accent, 0.6f), {0.47f, 0.11f}, {0.95f, 0.23f});
    // The first locked node is the next one to buy, because the presenter unlocks nodes from the
    // front of the list without gaps.
    const auto next = std::find_if(model.Constellations.begin(), model.Constellations.end(),
                                   [](const auto& n) { return !n.Unlocked; });
    // The dash stands for two cases: every node is unlocked (or there are none), or the next node
    // has no cost set. The end check must come first, since next may not be dereferenced at the
    // end of the list.
    const std::string cost =
        next != model.Constellations.end() && next->ShardCost ? std::to_string(*next->ShardCost) : "—";
    // The balance is grouped by N0 while the cost is already text and goes in as it is. With 1250
    // shards and a cost of 40 the line ends in 1,250 / 40.
    HeroLabel("ShardValue", shards.GetNode(), GameLanguage::Format("✦ 英雄碎片　{0:N0} / {1}", model.Shards, cost), 24,
              White, {0.04f, 0.08f}, {0.96f, 0.92f}, Anchor::MiddleCenter, false);
}

void UnitDetailScreenView::BuildStats(Ui::Node& parent) {
    const UnitDetailViewModel& model = *context_.Model;
    const Core::Units::UnitDefinition& hero = *model.Definition;
    Ui::Node& section = Section(parent, "UnitDetailStats", "基礎屬性", 360, {0.34f, 0.76f, 1, 1});
    // Attack is resolved for the level in the profile entry, so this is the value at the hero's
    // present level and not the base value of the definition.
    const double attack = Core::Units::UnitPermanentProgressionRules::ResolveAttack(&hero, model.Progression.Level);
    // The rate is in attacks per second and is shown as its inverse: 0.8 gives 1.25 seconds per
    // attack. A rate of 0.001 or less counts as not attacking, which also keeps a zero out of the
    // division.
    const std::string interval = hero.AttackRate() <= 0.001f
                                     ? GameLanguage::Translate("不主動攻擊")
                                     : GameLanguage::Format("{0:0.##} 秒／次", 1.0f / hero.AttackRate());
    const std::pair<std::string_view, std::string> cells[] = {
        {"攻擊力", Platform::NumberFormat::Format(attack, "0")},
        {"攻擊間隔", interval},
        {"目標數量", std::to_string(hero.TargetCount())},
    };
    // Fills a grid of two columns from the top left. Cells 0 and 1 start at 0.045 and 0.515 with
    // their top at 0.81, and cell 2 drops to the left of the second row at 0.59. The bound 3 has
    // to follow the size of cells, and a third row would end at 0.2.
    for (int32_t i = 0; i < 3; ++i) {
        const float left = 0.045f + 0.47f * static_cast<float>(i % 2);
        const float top = 0.81f - 0.22f * static_cast<float>(i / 2);
        Ui::Image& cell = UiFactory::FramedPanel("Stat_" + std::to_string(i), section, {0.045f, 0.075f, 0.17f, 0.96f},
                                                 {0.34f, 0.76f, 1, 0.45f}, {left, top - 0.17f}, {left + 0.43f, top});
        const auto& [label, value] = cells[i];
        HeroLabel("Label", cell.GetNode(), label, 22, Muted, {0.045f, 0.5f}, {0.95f, 0.94f}, Anchor::MiddleLeft, false);
        HeroLabel("Value", cell.GetNode(), value, 28, White, {0.045f, 0.06f}, {0.95f, 0.55f}, Anchor::MiddleLeft,
                  false);
    }
}

// Shows what the hero does in words: its role, its combat style and the shared profile
// description. The role badge is treated like the one in BuildHero, but on a slightly more
// transparent enamel.
void UnitDetailScreenView::BuildAbility(Ui::Node& parent) {
    const Core::Units::UnitDefinition& hero = *context_.Model->Definition;
    const Color accent = UI::RarityVisualSystem::Resolve(hero).Accent;
    Ui::Node& section = Section(parent, "UnitDetailAbility", "特性", 330, accent);
    Badge(UiFactory::DiamondBadge("AbilityRole", section, UnitRoleResolver::ShortLabel(hero.Role()),
                                  WithAlpha(accent, 0.86f), White, {0.055f, 0.49f}, {0.19f, 0.79f}, 28),
          accent);
    HeroLabel("AbilityName", section, "技能說明", 36, White, {0.22f, 0.63f}, {0.94f, 0.8f}, Anchor::MiddleLeft, true);
    // CombatStyleLabel returns an untranslated label, and RoleLine is what translates it along
    // with the role.
    HeroLabel("AbilityType", section, RoleLine(hero, CombatStyleLabel(hero.CombatStyle())), 23, accent, {0.22f, 0.5f},
              {0.94f, 0.64f}, Anchor::MiddleLeft, false);
    Paragraph("AbilityDescription", section, HeroDescription(&hero), 27, Muted, {0.055f, 0.1f}, {0.945f, 0.48f});
}

// One row per constellation node, in the model's order, under a summary of how many are unlocked.
// The section grows with the number of rows instead of scrolling on its own.
void UnitDetailScreenView::BuildConstellations(Ui::Node& parent) {
    const UnitDetailViewModel& model = *context_.Model;
    const auto& nodes = model.Constellations;
    const int32_t count = static_cast<int32_t>(nodes.size());
    // Each row takes 142 units, its height of 130 plus the spacing of 12, and 185 covers the
    // heading and margins. Five nodes give 895. The list gets 0.805 of that, about 720, and its
    // rows need 698. The share grows by only some 114 per node, so six rows would no longer fit at
    // full height. The presenter stops at five. An empty list takes the minimum of 300.
    const float height = std::max(300.0f, 142.0f * static_cast<float>(count) + 185.0f);
    Ui::Node& section =
        Section(parent, "UnitDetailConstellations", "CONSTELLATION · 星命", height, {0.78f, 0.48f, 1, 1}, 0.39f);
    const auto unlocked =
        static_cast<int32_t>(std::count_if(nodes.begin(), nodes.end(), [](const auto& n) { return n.Unlocked; }));
    Ui::Text& summary =
        HeroLabel("ConstellationSummary", section,
                  GameLanguage::Format("已解鎖 {0} / {1}　·　持有碎片 {2:N0}", unlocked, count, model.Shards), 24,
                  Muted, {0.4f, 0.87f}, {0.95f, 0.97f}, Anchor::MiddleRight, false);
    summary.SetRaycastTarget(false);
    Ui::Node& list = UiFactory::Rect("ConstellationList", section, {0.045f, 0.035f}, {0.955f, 0.84f});
    auto& layout = list.AddComponent<Ui::VerticalLayoutGroup>();
    layout.SetSpacing(12);
    layout.SetChildAlignment(Anchor::UpperCenter);
    // The group sets both dimensions of a row but expands just the width, so rows keep their
    // preferred height and gather at the top when there is room to spare.
    layout.SetChildControlSize(true, true);
    layout.SetChildForceExpand(true, false);
    for (int32_t i = 0; i < count; ++i) BuildConstellationNode(list, nodes[static_cast<size_t>(i)], i, model.Shards);
}

// One row: number, name, description and state. An unlocked node has warmer, brighter colours
// throughout, chosen by the same flag in each call, so a new element should follow that flag as
// well.
void UnitDetailScreenView::BuildConstellationNode(Ui::Node& parent, const ConstellationNodeViewModel& node, int32_t row,
                                                  int32_t shards) {
    const bool on = node.Unlocked;
    // The full-size anchors are placeholders here, as the list's layout group decides where the
    // row sits and how large it is.
    Ui::Image& panel =
        UiFactory::FramedPanel("ConstellationNode_" + node.Id, parent,
                               on ? Color{0.2f, 0.13f, 0.34f, 0.98f} : Color{0.07f, 0.075f, 0.16f, 0.96f},
                               {0.78f, 0.48f, 1, on ? 0.7f : 0.35f}, {0, 0}, {1, 1});
    Ui::Node& rowNode = panel.GetNode();
    // This height and the list's spacing make up the 142 units per row in BuildConstellations; the
    // numbers have to change together.
    rowNode.GetOrAddComponent<Ui::LayoutElement>().SetPreferredHeight(130);
    // row counts from 0 and the badge shows it from 1.
    UiFactory::DiamondBadge("NodeIndex", rowNode, std::to_string(row + 1),
                            on ? Color{0.58f, 0.34f, 0.10f, 1} : Color{0.20f, 0.20f, 0.34f, 1}, White, {0.018f, 0.18f},
                            {0.13f, 0.82f}, 22);
    HeroLabel("NodeName", rowNode, node.Name, 27, on ? White : Muted, {0.15f, 0.53f}, {0.75f, 0.92f},
              Anchor::MiddleLeft, false);
    Paragraph("NodeDescription", rowNode, GameLanguage::SkillDescription(node.Description), 21,
              on ? Color{0.88f, 0.86f, 1, 1} : Color{0.61f, 0.64f, 0.78f, 1}, {0.15f, 0.08f}, {0.76f, 0.56f});
    // Three states: unlocked, locked with a cost, and locked without one. The balance is the
    // hero's whole stock, not a share set aside for the row, so with 30 shards two locked nodes
    // costing 20 and 50 read 30/20 and 30/50.
    std::string state;
    if (on)
        state = GameLanguage::Translate("已解鎖");
    else if (node.ShardCost)
        state = GameLanguage::Format("{0:N0}/{1:N0} 碎片", shards, *node.ShardCost);
    else
        state = GameLanguage::Translate("需求待設定");
    HeroLabel("NodeState", rowNode, state, 21, on ? Color{1, 0.73f, 0.23f, 1} : Color{0.52f, 0.48f, 0.72f, 1},
              {0.77f, 0.17f}, {0.98f, 0.83f}, Anchor::MiddleCenter, false);
}

// Shows the next upgrade and the buttons that lead on from it. Nothing is spent here: the upgrade
// button hands the preview to the callback in the context.
void UnitDetailScreenView::BuildProgression(Ui::Node& parent) {
    const UnitDetailViewModel& model = *context_.Model;
    const Core::Units::UnitDefinition& hero = *model.Definition;
    Ui::Node& section = Section(parent, "UnitDetailProgression", "PROGRESSION · 養成", 390, {1, 0.7f, 0.2f, 1});
    const Core::Profile::UnitUpgradePreview& preview = model.Upgrade;
    // A preview names its hero; an empty one was never loaded.
    if (!preview.UnitId.empty()) {
        // Below the cap the line shows the step, such as Lv.4 to Lv.5. At the cap, or above it,
        // NextLevel is left out and the level is marked as the limit.
        const std::string level =
            preview.CurrentLevel < preview.LevelCap
                ? GameLanguage::Format("Lv.{0}　→　Lv.{1}", preview.CurrentLevel, preview.NextLevel)
                : GameLanguage::Format("Lv.{0}　已達上限", preview.CurrentLevel);
        HeroLabel("UpgradeLevelPreview", section, level, 38, White, {0.06f, 0.62f}, {0.94f, 0.82f},
                  Anchor::MiddleCenter, true);
        // Gold is listed on every preview, and the hero's own shards join it only when the upgrade
        // costs at least one. The colour follows CanUpgrade as a whole, so the line also turns red
        // when something other than gold stands in the way.
        std::string cost = GameLanguage::Format("金幣 {0:N0}／{1:N0}", preview.CurrentGold, preview.GoldCost);
        if (preview.ShardCost >= 1)
            cost += GameLanguage::Format("　專屬碎片 {0:N0}／{1:N0}", preview.CurrentShards, preview.ShardCost);
        HeroLabel("UpgradeCostPreview", section, cost, 25,
                  preview.CanUpgrade ? Color{1, 0.82f, 0.36f, 1} : Color{1, 0.49f, 0.49f, 1}, {0.06f, 0.47f},
                  {0.94f, 0.63f}, Anchor::MiddleCenter, false);
        // When the upgrade is refused, the button itself carries the reason, so the player sees
        // why it cannot be pressed.
        const std::string label = preview.CanUpgrade ? GameLanguage::Format("確認升級至 Lv.{0}", preview.NextLevel)
                                                     : GameLanguage::Translate(preview.UnavailableReason);
        Ui::Button& upgrade = UiFactory::RoyalButton(
            "UpgradeUnitFromDetail", section, label, UpgradeBlue, UpgradeBlue,
            [this] {
                // The context and the model are read at the moment of the press, not copied when
                // the button is built. CanUpgrade is therefore tested again against the preview
                // that is actually sent.
                const auto& request = context_.RequestUpgradeConfirmation;
                const Core::Profile::UnitUpgradePreview& shown = context_.Model->Upgrade;
                if (request && shown.CanUpgrade) request(context_.Model->Definition->Id(), shown);
            },
            {0.055f, 0.19f}, {0.62f, 0.44f}, {}, {}, 29, Rounded);
        // Set once, from the state at build time. A preview that changes later does not alter the
        // button's look or label until the section is built again.
        upgrade.SetInteractable(preview.CanUpgrade && static_cast<bool>(context_.RequestUpgradeConfirmation));
    } else {
        HeroLabel("UpgradeUnavailable", section, "升級預覽尚未載入。", 28, Muted, {0.06f, 0.5f}, {0.94f, 0.82f},
                  Anchor::MiddleCenter, false);
    }
    // This stands outside the branch above, so the modules can be opened even when no upgrade
    // preview was loaded.
    UiFactory::RoyalButton(
        "OpenUnitCosmetics", section, "查看超頻模組", {0.45f, 0.22f, 0.7f, 1}, {0.45f, 0.22f, 0.7f, 1},
        [this] {
            if (context_.OpenCosmetics) context_.OpenCosmetics(context_.Model->Definition->Id());
        },
        {0.65f, 0.19f}, {0.945f, 0.44f}, {}, {}, 26, Rounded);
    const bool legendary = hero.Rarity() == Core::Units::UnitRarity::Legendary;
    // The note goes by rarity alone. The level 11 in it is fixed text and not read from the
    // preview, so a change to the shard rule has to be made here too.
    HeroLabel("ProgressionNote", section, legendary ? "升至 Lv.11 起需消耗金幣與該英雄的專屬碎片。" : "升級消耗金幣。",
              22, Muted, {0.055f, 0.045f}, {0.945f, 0.17f}, Anchor::MiddleCenter, false);
}

// Name, cooldown and description of the hero's ultimate, or a single message in their place.
void UnitDetailScreenView::BuildUltimate(Ui::Node& parent) {
    const Core::Units::UnitDefinition& hero = *context_.Model->Definition;
    Ui::Node& section = Section(parent, "UnitDetailUltimate", "終結技能", 350, {1, 0.55f, 0.9f, 1});
    const Core::Units::UltimateDefinition* ultimate = hero.Ultimate();
    // A hero may have no ultimate, and the pointer is then null. The return keeps the lines below
    // from reading through it.
    if (!ultimate) {
        HeroLabel("UltimateUnavailable", section, "這位英雄目前沒有可施放的終結技能。", 29, Muted, {0.055f, 0.2f},
                  {0.945f, 0.8f}, Anchor::MiddleCenter, false);
        return;
    }
    Ui::Node& core =
        UiFactory::CirclePanel("UltimateCore", section, {0.56f, 0.22f, 0.78f, 1}, {0.055f, 0.42f}, {0.22f, 0.76f});
    HeroLabel("Glyph", core, "✦", 52, White, {0, 0}, {1, 1}, Anchor::MiddleCenter, false);
    HeroLabel("UltimateName", section, ultimate->DisplayName(), 38, White, {0.25f, 0.61f}, {0.93f, 0.79f},
              Anchor::MiddleLeft, true);
    // The cooldown shows at most one decimal: 7.5 stays 7.5 and 8.0 becomes 8.
    HeroLabel("UltimateCooldown", section, GameLanguage::Format("冷卻時間　{0:0.#} 秒", ultimate->cooldownSeconds), 24,
              {1, 0.7f, 0.92f, 1}, {0.25f, 0.47f}, {0.93f, 0.62f}, Anchor::MiddleLeft, false);
    Paragraph("UltimateDescription", section, GameLanguage::SkillDescription(ultimate->Description()), 27, Muted,
              {0.055f, 0.08f}, {0.945f, 0.45f});
}

// Takes its text from the tabs view, so both layouts of the screen describe a hero in the same
// words.
std::string UnitDetailScreenView::HeroDescription(const Core::Units::UnitDefinition* unit) {
    return UnitDetailTabsView::ProfileDescription(unit, 0);
}

// Gives the label in the source language, for the caller to translate. A style without a case of
// its own is shown as a single-target attack, so a new style needs a case here to be told apart.
std::string UnitDetailScreenView::CombatStyleLabel(Core::Units::UnitCombatStyle style) {
    using Core::Units::UnitCombatStyle;
    switch (style) {
    case UnitCombatStyle::Area: return "範圍攻擊";
    case UnitCombatStyle::Chain: return "連鎖攻擊";
    case UnitCombatStyle::Pierce: return "穿透攻擊";
    case UnitCombatStyle::Echo: return "回響攻擊";
    case UnitCombatStyle::Multi: return "多重攻擊";
    case UnitCombatStyle::ReversePath: return "逆向路徑";
    case UnitCombatStyle::Support: return "支援效果";
    default: return "單體攻擊";
    }
}

} // namespace Pelloran::Screens::Heroes
