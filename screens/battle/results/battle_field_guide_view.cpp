/*
 * Builds the guide as one modal with a scrolling list of card rows. Show lays them down in a fixed
 * order: round rules, an effects text left empty for the caller, the ordinary monsters sorted by
 * kind, a note on growth, then one row per boss skill number. Texts with numbers begin as a Line,
 * a template plus its arguments. On screen Filled translates that template and fills it, while
 * Trait and BaseStats fill the same template untranslated and answer a string. Nothing is kept
 * between calls; the node tree holds the result.
 */
#include "screens/battle/results/battle_field_guide_view.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/battle/enemy_archetype_rules.h"
#include "core/battle/monster_expansion_catalog.h"
#include "core/battle/pvp_boss_catalog.h"
#include "platform/assets/asset_database.h"
#include "platform/base/number_format.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "ui/kit/commercial_modal_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

namespace {

using Core::Battle::EnemyDefinition;
using Core::Battle::EnemyKind;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;
namespace Format = Platform::NumberFormat;

// The anchors are fractions of the row, so a label scales with its row's height. Text too tall for
// its box is cut off, and the label is no raycast target, so the pointer reaches what lies behind
// it.
Text& Label(Node& row, std::string name, std::string_view value, float size, Vector2 min, Vector2 max) {
    Text& text =
        UI::UiFactory::Text(std::move(name), row, value, size, UI::CrystalUi::Ink(), TextAnchor::MiddleLeft, min, max);
    text.SetFontStyle(Platform::Canvas::FontStyle::Normal);
    text.SetVerticalOverflow(Platform::Canvas::VerticalWrapMode::Truncate);
    text.SetRaycastTarget(false);
    return text;
}

// A guide line and its numbers: the template is what the translation tables hold.
struct Line {
    // Only a view: it works because the templates are string literals. A Line made from a
    // temporary string would dangle.
    std::string_view text;
    std::vector<Format::FormatArg> args;
};

// The shield, elite and lightning numbers come from the archetype rules, so the text follows a
// change there. The 5.3 seconds of the fast kind are part of the sentence and must be edited by
// hand, translations included. A kind without its own case gets the plain default line.
Line TraitLine(EnemyKind kind) {
    switch (kind) {
    case EnemyKind::Normal: return {"沿路徑推進，沒有額外技能。", {}};
    case EnemyKind::Fast: return {"快速推進，約 5.3 秒抵達第一個彎。", {}};
    case EnemyKind::Shield:
        return {"護盾抵擋 {0} 次命中。破盾時自身定身 {1:0.#} 秒。",
                {Core::Battle::EnemyArchetypeRules::ShieldHitCount,
                 Core::Battle::EnemyArchetypeRules::ShieldBreakRootSeconds}};
    case EnemyKind::Elite:
        return {"出生生命為基礎生命的 {0:0} 倍。",
                {Core::Battle::EnemyArchetypeRules::HealthMultiplier(EnemyKind::Elite)}};
    case EnemyKind::Lightning:
        return {"死亡時使擊殺牠的英雄休眠 {0:0.##} 秒。",
                {Core::Battle::EnemyArchetypeRules::LightningKillerSleepSeconds}};
    default: return {"沿路徑推進。", {}};
    }
}

// Resistances are fractions: P0 multiplies by 100, so 0.25 reads as 25 percent. N0 groups the
// thousands of the health. The full-width space parts the two columns and the line break makes the
// two lines.
Line BaseStatsLine(const EnemyDefinition& definition) {
    return {"基礎生命 {0:N0}\u3000防禦 {1:0}\n物抗 {2:P0}\u3000魔抗 {3:P0}",
            {definition.BaseHp(), definition.Defense(), definition.PhysicalResistance(), definition.MagicResistance()}};
}

// The template is translated before its numbers are filled in, so every language finds its line.
Text& Filled(Node& row, std::string name, const Line& line, float size, Vector2 min, Vector2 max) {
    Text& text = Label(row, std::move(name), "", size, min, max);
    // Marked before the text is set: what Format answers is already in the player's language and
    // must not be looked up again.
    UI::VexmoorText::Literal(text);
    text.SetText(UI::GameLanguage::Format(line.text, line.args));
    return text;
}

// The card's own anchors do not decide its size; the list's layout group does, from the preferred
// height set here. Children are placed by fractions of it: in a row of 245 a band from 0.76 to
// 0.98 is about 54 units high.
Node& Row(Node& list, std::string name, float height) {
    Node& row = UI::CrystalUi::Card(std::move(name), list, {0, 0}, {1, 1}, 0).GetNode();
    row.AddComponent<Platform::Canvas::LayoutElement>().SetPreferredHeight(height);
    return row;
}

// A null definition is allowed. Without a definition, a sprite name, a graphics device or a
// loadable texture the sprite stays empty.
void Portrait(Node& row, const EnemyDefinition* definition, Platform::Color tint) {
    Platform::Canvas::Image& image = UI::UiFactory::Panel("Portrait", row, tint, {0.025f, 0.19f}, {0.2f, 0.83f});
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    Platform::Canvas::SpriteRef sprite;
    if (definition && !definition->StandingSprite().empty())
        if (Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device)
            if (auto texture = device->LoadTexture(Platform::AssetDatabase::Default(), definition->StandingSprite()))
                sprite = Platform::Render::CreateSprite(
                    *texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
    image.SetSprite(sprite);
    // Hidden when empty, since an image without a sprite would stand there as a plain tinted box.
    image.GetNode().SetActive(sprite != nullptr);
}

// Nests scroll, viewport and list, and answers the innermost node, to which the rows must be
// added.
Node& ScrollList(Node& content) {
    Node& scroll = UI::UiFactory::Rect("BattleGuideScroll", content, {0, 0}, {1, 1});
    Node& viewport = UI::UiFactory::Rect("BattleGuideScrollViewport", scroll, {0, 0}, {1, 1});
    // The mask needs a graphic to cut by; at 1 percent opacity this one is practically invisible.
    viewport.AddComponent<Platform::Canvas::Image>().SetColor({1, 1, 1, 0.01f});
    viewport.AddComponent<Platform::Canvas::Mask>();
    Node& list = UI::UiFactory::Rect("BattleGuideScrollContent", viewport, {0, 1}, {1, 1});
    // Anchored and pivoted at the top edge, so the list grows downwards and opens at its first
    // row.
    list.Transform().SetPivot({0.5f, 1});
    auto& layout = list.AddComponent<Platform::Canvas::VerticalLayoutGroup>();
    layout.SetSpacing(12);
    // The group sets both width and height of the rows, but only the width is stretched; the
    // heights stay as Row asked.
    layout.SetChildControlSize(true, true);
    layout.SetChildForceExpand(true, false);
    // Makes the list as tall as its rows together. Without it the scroll view would not know how
    // far it can move.
    list.AddComponent<Platform::Canvas::ContentSizeFitter>().SetVerticalFit(
        Platform::Canvas::ContentSizeFitter::FitMode::PreferredSize);
    auto& rect = scroll.AddComponent<Platform::Canvas::ScrollRect>();
    rect.SetViewport(&viewport);
    rect.SetContent(&list);
    rect.SetAxes(false, true);
    return list;
}

} // namespace

// Fills the template as written, without the translation that the row on screen gets.
std::string BattleFieldGuideView::Trait(EnemyKind kind) {
    const Line line = TraitLine(kind);
    return Format::Composite(line.text, line.args);
}

std::string BattleFieldGuideView::BaseStats(const EnemyDefinition& definition) {
    const Line line = BaseStatsLine(definition);
    return Format::Composite(line.text, line.args);
}

// The definitions are read only during this call, and both the list and its entries may be null.
Node& BattleFieldGuideView::Show(Node& parent, const Definitions* definitions, std::function<void()> close,
                                 Text*& effects) {
    UI::CommercialModalHandle modal = UI::CommercialModalView::Build(parent, "BattleFieldGuide", "BattleGuideCard",
                                                                     "戰場圖鑑", std::move(close), true, "ModalClose");
    Node& list = ScrollList(*modal.Content);

    Node& rules = Row(list, "RoundRules", 165);
    Label(rules, "RulesTitle", "首領倒數歸零，立即登場", 30, {0.04f, 0.68f}, {0.96f, 0.97f});
    Label(rules, "Rules", "不必清空小怪，也不會等待前一隻首領死亡。\n首領登場 5 秒後施法；圖鑑開啟時戰鬥持續進行。", 25,
          {0.04f, 0.05f}, {0.96f, 0.65f});

    Node& current = Row(list, "CurrentEffects", 365);
    Label(current, "EffectsTitle", "我的戰場 · 超頻效果", 30, {0.04f, 0.86f}, {0.96f, 0.99f});
    // The text belongs to the node tree, so the caller's pointer is good only as long as the
    // overlay lives.
    effects = &Label(current, "Effects", "", 24, {0.04f, 0.02f}, {0.96f, 0.84f});

    // Borrowed pointers; the shared pointers in the caller's list keep them alive while the rows
    // are built.
    std::vector<const EnemyDefinition*> monsters;
    if (definitions)
        for (const auto& definition : *definitions)
            if (definition && !definition->IsBoss()) monsters.push_back(definition.get());
    // Sorts by the number of the kind. Being stable, it leaves monsters of one kind in the order
    // they were given.
    std::stable_sort(monsters.begin(), monsters.end(), [](const EnemyDefinition* a, const EnemyDefinition* b) {
        return static_cast<int32_t>(a->Kind()) < static_cast<int32_t>(b->Kind());
    });
    for (const EnemyDefinition* monster : monsters) {
        Node& row = Row(list, "Monster_" + monster->Id(), 245);
        const Core::Battle::MonsterExpansionEntry* expansion =
            Core::Battle::MonsterExpansionCatalog::Find(monster->Id());
        Portrait(row, monster, expansion ? expansion->Tint : Platform::Color::White());
        Label(row, "MonsterName", monster->DisplayName(), 32, {0.23f, 0.76f}, {0.97f, 0.98f});
        Filled(row, "BaseStats", BaseStatsLine(*monster), 23, {0.23f, 0.46f}, {0.97f, 0.76f});
        // A text written for this very monster goes before the general line of its kind; both use
        // the same box and node name.
        if (expansion && !expansion->Counterplay.empty())
            Label(row, "Counterplay", expansion->Counterplay, 25, {0.23f, 0.04f}, {0.97f, 0.46f});
        else
            Filled(row, "Counterplay", TraitLine(monster->Kind()), 25, {0.23f, 0.04f}, {0.97f, 0.46f});
    }

    Node& growth = Row(list, "GrowthNote", 100);
    Label(growth, "GrowthText", "圖鑑列出基礎生命。實際出生生命會套用怪物類型、模式與回合倍率。", 24, {0.04f, 0.06f},
          {0.96f, 0.94f});

    // Skill numbers start at 1 and include Count. Name and skill text come from the catalog, so a
    // boss without a definition still gets its row, only without portrait and base stats.
    for (int32_t skill = 1; skill <= Core::Battle::PvpBossCatalog::Count; ++skill) {
        Node& row = Row(list, "Boss_" + std::to_string(skill), 245);
        const std::string& id = Core::Battle::PvpBossCatalog::IdFor(skill);
        const EnemyDefinition* boss = nullptr;
        if (definitions)
            for (const auto& definition : *definitions)
                if (definition && definition->Id() == id) {
                    // The first definition with the id wins.
                    boss = definition.get();
                    break;
                }
        Portrait(row, boss, Platform::Color::White());
        Label(row, "BossName", Core::Battle::PvpBossCatalog::NameFor(skill), 32, {0.23f, 0.76f}, {0.97f, 0.98f});
        if (boss) Filled(row, "BaseStats", BaseStatsLine(*boss), 23, {0.23f, 0.46f}, {0.97f, 0.76f});
        Label(row, "BossSkill", Core::Battle::PvpBossCatalog::SkillTextFor(skill), 25, {0.23f, 0.04f}, {0.97f, 0.46f});
    }
    return *modal.Overlay;
}

} // namespace Pelloran::Screens::Battle
