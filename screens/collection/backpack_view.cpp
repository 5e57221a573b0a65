/*
 * Draws the inventory as a grid of slots and, for the amplifier voucher, swaps that grid for a
 * list of choices inside the same scroll content. Refresh reads the profile through the getter,
 * Describe turns each entry into a title, route and icon, and AddSlot draws the ones that have a
 * title. A tap goes to Use, which either opens the amplifier list here or hands the route to the
 * navigate action. The profile is only read: spending an item is left to whoever receives the
 * route. Both screens start with ClearContent, and slots can be made only while grid_ points at a
 * grid.
 */
#include "screens/collection/backpack_view.h"

#include <algorithm>
#include <utility>

#include "core/overclock/overclock_catalog.h"
#include "core/rewards/ancient_chest_rules.h"
#include "platform/base/errors.h"
#include "platform/base/number_format.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/commerce_kit/growth_journey_artwork.h"
#include "screens/meta_art/module_presentation.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Collection {

namespace Ui = Platform::Canvas;
using CommerceKit::GrowthJourneyArtwork;
using Platform::Color;
using UI::OrluneUi;
using Ui::TextAnchor;
using UI::UiFactory;

namespace {

// One row of the table Describe searches by whole id. An empty Route gives a slot that cannot be
// tapped. IconKind 3 makes AddSlot draw shard artwork, and other values go to the reward icon
// builder.
struct FixedItem {
    std::string_view Id;
    std::string_view Title;
    std::string_view Route;
    int32_t IconKind;
};

// The "chest-amp" route has to stay equal to AmplifierRoute, or Use would pass it to the shell
// instead of opening the list. "unit_shard_choice" does not clash with hero shards, because their
// prefix ends in a colon.
constexpr FixedItem FixedItems[] = {
    {"premium_gem", "寶石", "", 1},
    {"gacha_ticket", "星核召喚券", "gacha", 2},
    {"epic_chest_key", "史詩寶箱鑰匙", "", -1},
    {"legendary_shard", "傳奇自選碎片", "shards", 3},
    {"unit_shard_choice", "自選碎片", "shards", 3},
    {"s_amplifier_choice", "S 級超級增幅自選券", "chest-amp", 2},
    {"legendary_choice_token", "傳奇自選券", "legendary", 2},
    {"legendary_choice_fragment_box", "傳奇自選碎片箱", "", -1},
};

// The three slot colours are stacked: the rim shows only as a 3-unit edge round the inset, and the
// inset only as the strip below the item well.
constexpr Color SlotRim{126 / 255.0f, 92 / 255.0f, 45 / 255.0f, 1};
constexpr Color OccupiedInset{244 / 255.0f, 225 / 255.0f, 184 / 255.0f, 1};
constexpr Color ItemWell{53 / 255.0f, 78 / 255.0f, 76 / 255.0f, 1};
constexpr Color CountBand{0.105882354f, 0.20392157f, 0.21960784f, 0.9411765f};

// The hero's name is translated before it goes into the pattern. AddSlot hands this to Reformat as
// well, so the title can be made again in another language.
std::string ShardTitle(const Core::Units::UnitDefinition& unit) {
    return UI::GameLanguage::Format("{0}碎片", UI::GameLanguage::Translate(unit.DisplayName()));
}

// Raycasts are off, so these decorative layers never take a touch meant for a button or for the
// scroll list.
Ui::Image& Plate(std::string name, Ui::Node& parent, Color color, Platform::Vector2 min, Platform::Vector2 max,
                 Platform::Vector2 offsetMin = {}, Platform::Vector2 offsetMax = {}) {
    Ui::Image& image = UiFactory::Panel(std::move(name), parent, color, min, max, offsetMin, offsetMax);
    image.SetRaycastTarget(false);
    return image;
}

// An empty slot is a well sunk into the night panel: its top lip in shade, its foot catching the light,
// a thin blue rim round it. White-free colours of its own, so the image stays untinted.
Ui::SpriteRef EmptyWellSprite() {
    return UI::StyleKitPaint::SlicedSprite("BackpackEmptyWell", 96, 30, [](UI::IconCanvas& b) {
        UI::PlateLook look;
        look.Face = {0.047f, 0.063f, 0.15f, 1};
        look.TopLight = {0.012f, 0.016f, 0.05f, 1};
        look.BottomDim = {0.14f, 0.17f, 0.34f, 1};
        look.Rim = {0.3f, 0.36f, 0.62f, 0.9f};
        look.InnerLight = {0.02f, 0.025f, 0.07f, 0.8f};
        look.Radius = 16;
        look.RimWidth = 2;
        look.Band = 26;
        look.BottomBand = 18;
        UI::StyleKitPaint::Plate(b, {1, 1, 94, 94}, look);
    });
}

// The faint mark at the bottom of an empty well: a star in a ring, in the panel's violet.
Ui::SpriteRef EmptyWellEmblem() {
    return UI::StyleKitPaint::SlicedSprite("BackpackEmptyEmblem", 96, 0, [](UI::IconCanvas& b) {
        UI::StyleKitPaint::Ring(b, {48, 48}, 40, 3, {0.42f, 0.4f, 0.78f, 0.55f});
        UI::StyleKitPaint::Star(b, {48, 48}, 26, 11, {0.5f, 0.46f, 0.86f, 0.6f}, {0.34f, 0.3f, 0.66f, 0.6f});
    });
}

} // namespace

// Runs before the base layout because the base places the cells by the size set here. With a width
// of 430, four columns and gaps of 10, the side is (430 - 30) / 4 = 100. The column count is held
// at 1 or more to avoid dividing by zero, and the side at 1 or more for a pane that has no width
// yet.
void BackpackSlotGrid::SetLayoutHorizontal() {
    const int32_t columns = std::max(1, ConstraintCount());
    const float width = Transform().GetRect().width;
    const float side =
        std::max(1.0f, (width - Spacing().x * static_cast<float>(columns - 1)) / static_cast<float>(columns));
    SetCellSize({side, side});
    GridLayoutGroup::SetLayoutHorizontal();
}

// The null check comes before anything is created, so a failed call leaves no half-built card
// behind.
BackpackView& BackpackView::Build(Ui::Node* pane, ProfileGetter profile, UnitsById units, OpenAction navigate,
                                  const Catalog* catalog) {
    if (!pane) throw Platform::ArgumentNullError("pane");
    Ui::Image& card = UI::CrystalUi::Card("BackpackPanel", *pane, {0, 0}, {1, 1}, 0);
    auto& view = card.GetNode().AddComponent<BackpackView>();
    view.profile_ = std::move(profile);
    view.units_ = std::move(units);
    view.navigate_ = std::move(navigate);
    // Only the pointer is kept, and ShowAmplifierChoices reads it on a later tap, so a catalogue
    // passed in must outlive the view.
    view.catalog_ = catalog;
    view.content_ = &GrowthJourneyArtwork::Scroll(card.GetNode(), "BackpackScroll");
    // If OnEnable runs while the component is being added, it finds no content yet and does
    // nothing, so the first fill has to happen here. A view built while hidden is filled by
    // OnEnable when it is shown.
    if (view.IsActiveAndEnabled()) view.Refresh();
    return view;
}

void BackpackView::OnEnable() {
    if (content_) Refresh();
}

void BackpackView::ClearContent() {
    Ui::Node* content = content_.Get();
    if (!content) return;
    // Deferred: the back button clearing the list is one of these children.
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        // The index walk relies on Destroy leaving the child in the list for now; if children went
        // at once, every second one would be skipped. Deactivating them first keeps the old rows
        // from showing beside the new ones until they are gone.
        Ui::Node& child = content->Child(i);
        child.SetActive(false);
        child.Destroy();
    }
}

std::string BackpackView::QuantityText(int32_t amount) { return "×" + UI::GameLanguage::Number(amount, "N0"); }

// The fixed table is tried first, then the hero shard prefix. For "unit_shard:abc" the hero id is
// "abc": with abc unlocked the route is the item id itself, otherwise it is empty and the shard is
// shown without a button. A null profile counts as locked. Anything unrecognised returns an empty
// title, which Refresh skips.
BackpackItemDescription BackpackView::Describe(std::string_view itemId,
                                               const Core::Profile::PlayerProfile* profile) const {
    for (const FixedItem& item : FixedItems)
        if (item.Id == itemId) return {std::string(item.Title), std::string(item.Route), item.IconKind};
    if (!itemId.starts_with(ShardPrefix)) return {};
    const std::string_view heroId = itemId.substr(ShardPrefix.size());
    const auto unit = units_.find(heroId);
    // Catches an id that is only the prefix, a hero missing from the map and a map entry holding
    // null.
    if (heroId.empty() || unit == units_.end() || !unit->second) return {};
    const bool unlocked = profile && std::find(profile->UnlockedUnits.begin(), profile->UnlockedUnits.end(), heroId) !=
                                         profile->UnlockedUnits.end();
    return {ShardTitle(*unit->second), unlocked ? std::string(itemId) : std::string(), 3};
}

void BackpackView::Refresh() {
    Ui::Node* content = content_.Get();
    if (!content) return;
    ClearContent();
    const Core::Profile::PlayerProfile* profile = profile_ ? profile_() : nullptr;
    Ui::Node& gridNode = GrowthJourneyArtwork::Space(*content, "InventoryGrid", -1);
    auto& grid = gridNode.AddComponent<BackpackSlotGrid>();
    grid.SetConstraint(Ui::GridLayoutGroup::Constraint::FixedColumnCount, Columns);
    grid.SetSpacing({10, 10});
    // Has to be set before the first AddSlot, since MakeSlot throws without a grid.
    grid_ = &gridNode;
    int32_t listed = 0;
    if (profile)
        for (const Core::Profile::InventoryEntry& entry : profile->Inventory) {
            // Spent entries, and entries without a title below, are not counted, so they leave no
            // gap and do not hold back the empty message.
            if (entry.Amount <= 0) continue;
            const BackpackItemDescription item = Describe(entry.ItemId, profile);
            if (item.Title.empty()) continue;
            AddSlot(entry.ItemId, item.Title, entry.Amount, item.Route, item.IconKind);
            ++listed;
        }
    if (listed == 0) {
        Ui::Node& empty = GrowthJourneyArtwork::Space(*content, "BackpackEmpty", 160);
        // The grid was added first, so the message is moved up to stand above the empty slots.
        empty.SetAsFirstSibling();
        GrowthJourneyArtwork::Label("EmptyText", empty, "目前沒有待使用的物品", 32, {0, 0}, {1, 1}, OrluneUi::Text(),
                                    TextAnchor::MiddleCenter);
    }
    // Rounds up to whole rows, with a floor of MinimumSlots. Five items round to 8 but still get
    // 20 slots, 15 of them empty; 21 items give (21 + 3) / 4 * 4 = 24, so three empty slots finish
    // the last row.
    const int32_t slots = std::max(MinimumSlots, (listed + Columns - 1) / Columns * Columns);
    for (int32_t i = listed; i < slots; ++i) MakeSlot("EmptySlot", false);
}

Ui::Node& BackpackView::MakeSlot(const std::string& name, bool occupied) {
    Ui::Node* grid = grid_.Get();
    // Reached before the first Refresh and while the amplifier list is open, when grid_ is null.
    if (!grid) throw Platform::InvalidOperationError("The backpack has no slot grid.");
    if (!occupied) {
        Ui::Image& well = UiFactory::Panel(name, *grid, Color::White(), {0, 0}, {1, 1});
        well.SetSprite(EmptyWellSprite());
        well.SetType(Ui::ImageType::Sliced);
        well.SetRaycastTarget(false);
        // The tint's alpha multiplies the sprite's own, so the star painted at 0.6 shows at about
        // 0.3.
        Ui::Image& emblem = Plate("Emblem", well.GetNode(), {1, 1, 1, 0.5f}, {0.3f, 0.3f}, {0.7f, 0.7f});
        emblem.SetSprite(EmptyWellEmblem());
        emblem.SetPreserveAspect(true);
        return well.GetNode();
    }
    Ui::Image& frame = UiFactory::Panel(name, *grid, SlotRim, {0, 0}, {1, 1});
    Ui::Image& inset = Plate("Inset", frame.GetNode(), OccupiedInset, {0, 0}, {1, 1}, {3, 3}, {-3, -3});
    // The well starts at 0.29 of the height, leaving a pale strip below it for the item name.
    Plate("ItemWell", inset.GetNode(), ItemWell, {0, 0.29f}, {1, 1});
    return frame.GetNode();
}

Ui::Node& BackpackView::AddSlot(const std::string& itemId, const std::string& title, int32_t quantity,
                                const std::string& route, int32_t iconKind) {
    // Layers go from back to front: artwork, name, count, and last the touch area over them all.
    Ui::Node& frame = MakeSlot("BackpackItem_" + itemId, true);
    if (iconKind == 3) {
        Ui::Node& art = UiFactory::Rect("ShardArtwork", frame, {0.12f, 0.31f}, {0.88f, 0.94f});
        if (itemId == "unit_shard_choice" || itemId == "legendary_shard") {
            MetaArt::PassRewardVisuals::ChoiceShard(art);
        } else {
            std::string_view heroId = std::string_view(itemId);
            // An id without the prefix, or a hero not in the map, reaches the artwork as an empty
            // id.
            heroId = heroId.starts_with(ShardPrefix) ? heroId.substr(ShardPrefix.size()) : std::string_view();
            MetaArt::PassRewardVisuals::Shard(art, units_.contains(heroId) ? heroId : std::string_view());
        }
    } else {
        UI::ShopStyleUi::RewardIcon(frame, iconKind, {0.12f, 0.31f}, {0.88f, 0.94f});
    }
    // The name sits on the pale inset, where only a deep ink reads.
    Ui::Text& name = GrowthJourneyArtwork::Label("ItemName", frame, title, 25, {0.04f, 0.045f}, {0.96f, 0.27f},
                                                 UI::VexmoorText::PaperInk, TextAnchor::MiddleCenter);
    name.SetBestFit(true, 15, 25);
    // The callback holds its own shared pointer to the hero, so the label can be refilled without
    // going through the view.
    if (itemId.starts_with(ShardPrefix))
        if (auto unit = units_.find(std::string_view(itemId).substr(ShardPrefix.size()));
            unit != units_.end() && unit->second)
            UI::VexmoorText::Reformat(name, [hero = unit->second] { return ShardTitle(*hero); });
    Plate("CountBand", frame, CountBand, {0.59f, 0.78f}, {0.97f, 0.97f});
    Ui::Text& count = GrowthJourneyArtwork::Label("Quantity", frame, QuantityText(quantity), 25, {0.595f, 0.78f},
                                                  {0.965f, 0.97f}, Color::White(), TextAnchor::MiddleCenter);
    UI::VexmoorText::Literal(count);
    count.SetBestFit(true, 13, 25);
    // The touch panel is fully transparent and covers the whole slot. A colour transition on it
    // would not be seen, so it is turned off and the press feedback is given the frame instead.
    if (!route.empty()) {
        Ui::Image& use = UiFactory::Panel("UseItem", frame, {1, 1, 1, 0}, {0, 0}, {1, 1});
        auto& button = use.GetNode().AddComponent<Ui::Button>();
        button.SetTargetGraphic(&use);
        button.SetTransition(Ui::Selectable::Transition::None);
        UI::UiButtonFeedback::Attach(use.GetNode()).Configure(&frame);
        // The click may come after the view is gone, so the view is looked up through a Ref at
        // that moment. The route is copied because the parameter ends with this call.
        Ui::Ref<BackpackView> self = this;
        button.AddClickListener([self, route] {
            if (BackpackView* view = self.Get()) view->Use(route);
        });
    }
    return frame;
}

void BackpackView::Use(const std::string& route) {
    if (route == AmplifierRoute) {
        ShowAmplifierChoices();
        return;
    }
    if (navigate_) navigate_(route);
}

void BackpackView::ShowAmplifierChoices() {
    Ui::Node* content = content_.Get();
    if (!content) return;
    ClearContent();
    // The old grid is only marked for destruction, so the reference is dropped now; a stray
    // MakeSlot then throws instead of filling a dying grid.
    grid_ = nullptr;
    Ui::Node& header = GrowthJourneyArtwork::Space(*content, "ChooseChestAmplifier", 100);
    GrowthJourneyArtwork::Label("Title", header, "選擇 S 級超級增幅", 32, {0.03f, 0}, {0.7f, 1}, OrluneUi::Text(),
                                TextAnchor::MiddleLeft);
    // Back needs no saved state: Refresh clears this list and rebuilds the grid from the current
    // profile.
    Ui::Ref<BackpackView> self = this;
    GrowthJourneyArtwork::Button(
        "Back", header, "返回", {0.72f, 0.15f}, {0.97f, 0.85f},
        [self] {
            if (BackpackView* view = self.Get()) view->Refresh();
        },
        26);
    const Catalog& catalog = catalog_ ? *catalog_ : Core::Overclock::OverclockCatalog::All();
    for (const Core::Overclock::OverclockModuleDefinition& module : catalog) {
        // A module must pass all three tests: amplifier category, S tier and selectable by the
        // chest rules.
        if (module.Category != Core::Overclock::OverclockCategory::Amplifier ||
            module.Tier != Core::Overclock::OverclockTier::S ||
            !Core::Rewards::AncientChestRules::IsSelectable(module.Id))
            continue;
        Ui::Node& row = GrowthJourneyArtwork::Row("Choose_" + module.Id, *content, 180);
        Ui::RawImage& art = MetaArt::ModuleArtworkView::Create(row, {0.02f, 0.12f}, {0.19f, 0.88f});
        MetaArt::ModuleArtworkView::Bind(art, module, false);
        GrowthJourneyArtwork::Label("Name", row, module.Name, 32, {0.22f, 0.62f}, {0.74f, 0.91f}, OrluneUi::Text(),
                                    TextAnchor::MiddleLeft);
        // Copied because the language callback outlives this loop and must not depend on the
        // catalogue entry.
        const std::string description = module.Description, id = module.Id;
        Ui::Text& effect =
            GrowthJourneyArtwork::Label("Effect", row, MetaArt::ModulePresentationStyle::Description(description, id),
                                        24, {0.22f, 0.08f}, {0.73f, 0.62f}, OrluneUi::Muted(), TextAnchor::MiddleLeft);
        // Some languages spell an effect out at length: it shrinks rather than loses its end.
        effect.SetBestFit(true, 14, 24);
        UI::VexmoorText::Reformat(
            effect, [description, id] { return MetaArt::ModulePresentationStyle::Description(description, id); });
        // The module id follows the prefix, so id "m1" gives "choose-chest-amp:m1". The button
        // calls navigate_ directly, not Use, and the list stays open until something refreshes the
        // view.
        const std::string route = std::string(ChooseAmplifierRoute) + module.Id;
        GrowthJourneyArtwork::Button(
            "Select", row, "選擇", {0.75f, 0.28f}, {0.97f, 0.72f},
            [self, route] {
                if (BackpackView* view = self.Get(); view && view->navigate_) view->navigate_(route);
            },
            27);
    }
}

} // namespace Pelloran::Screens::Collection
