// The backpack: which inventory items it lists and how, the routes its slots hand on, the padding
// of its grid, the amplifier list of the S-rank voucher, and a fresh read of the profile whenever
// its tab shows.
#include "screens/collection/backpack_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;
using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockCategory;
using Core::Overclock::OverclockModuleDefinition;
using Core::Overclock::OverclockTier;

// The display name is "英雄" plus the id, so the shard of "h1" must be titled "英雄h1碎片". The tests
// below spell that title out, so changing the prefix here breaks them.
std::shared_ptr<const Core::Units::UnitDefinition> Hero(const std::string& id) {
    auto unit = std::make_shared<Core::Units::UnitDefinition>();
    unit->Configure(id, "英雄" + id, 10, 1, Core::Units::UnitRarity::Common, nullptr);
    return unit;
}

class BackpackViewTest : public ::testing::Test {
protected:
    // The root node comes from the scene and the scene from the engine, so the three members must
    // stay declared in the order engine, scene, canvas.
    BackpackViewTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        // Fourteen heroes, h0 to h13, cover the longest list in the padding test: 21 items less
        // the 8 fixed ones need shards for h0 to h12.
        for (int i = 0; i < 14; ++i) units.emplace("h" + std::to_string(i), Hero("h" + std::to_string(i)));
        // h1 is the one unlocked hero, so its shard alone gets a route; h2 is known but locked.
        profile.UnlockedUnits = {"h1"};
    }
    // The kit was given the engine's address. A destructor body runs before the members are
    // destroyed, so the kit lets go while the engine still exists.
    ~BackpackViewTest() override { UI::UiKit::Detach(); }

    // Builds a view in a pane of its own, so one test can build several. The reader returns the
    // address of the fixture's profile and counts its calls, so a test can edit the profile and
    // then tell whether the view read it again. With a null catalog, the voucher test expects the
    // modules of OverclockCatalog::All().
    BackpackView& Build(const BackpackView::Catalog* catalog = nullptr) {
        Ui::Node& pane = canvas.CreateChild("Pane" + std::to_string(++panes));
        return BackpackView::Build(
            &pane,
            [this] {
                ++reads;
                return &profile;
            },
            units, [this](const std::string& route) { routes.push_back(route); }, catalog);
    }
    // The live children of the list content, by name.
    static std::vector<std::string> Shown(const BackpackView& view) {
        std::vector<std::string> names;
        const Ui::Node& content = *view.Content();
        // ActiveSelf is the child's own flag, so a hidden pane above does not empty the result.
        // Names come in child order, which makes the vector comparisons check order as well as
        // presence.
        for (size_t i = 0; i < content.ChildCount(); ++i)
            if (content.Child(i).ActiveSelf()) names.push_back(content.Child(i).Name());
        return names;
    }
    // Unlike Shown, this takes the grid's children whether active or not, so padding slots are
    // counted too.
    static std::vector<std::string> Slots(const BackpackView& view) {
        std::vector<std::string> names;
        for (size_t i = 0; i < view.Grid()->ChildCount(); ++i) names.push_back(view.Grid()->Child(i).Name());
        return names;
    }
    // "(none)" tells a missing node from one whose text is empty. A node that is found must carry
    // a Text component.
    static std::string TextOf(const Ui::Node& under, std::string_view name) {
        const Ui::Node* node = under.FindDescendant(name);
        return node ? node->GetComponent<Ui::Text>()->GetText() : std::string("(none)");
    }
    static void Click(Ui::Node* node) {
        // A failed ASSERT leaves only this helper, and the calling test goes on. The null check
        // keeps a missing button from being dereferenced below.
        ASSERT_NE(node, nullptr);
        node->GetComponent<Ui::Button>()->OnClick().Raise();
    }

    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    BackpackView::UnitsById units;
    Core::Profile::PlayerProfile profile;
    std::vector<std::string> routes;
    int reads = 0;
    int panes = 0;
};

TEST_F(BackpackViewTest, ItDescribesTheItemsItKnowsAndLeavesTheRestOut) {
    BackpackView& view = Build();
    // An empty title means the item is left out of the backpack; an empty route means it is listed
    // but has no use.
    struct Case {
        const char* id;
        const char* title;
        const char* route;
        int32_t icon;
    };
    // The failing shard ids cover three separate rules: the hero must be known ("ghost" is not),
    // an id must follow the colon, and the prefix must match in case. "gold" and the empty id have
    // no entry at all.
    const Case cases[] = {
        {"premium_gem", "寶石", "", 1},
        {"gacha_ticket", "星核召喚券", "gacha", 2},
        {"epic_chest_key", "史詩寶箱鑰匙", "", -1},
        {"legendary_shard", "傳奇自選碎片", "shards", 3},
        {"unit_shard_choice", "自選碎片", "shards", 3},
        {"s_amplifier_choice", "S 級超級增幅自選券", "chest-amp", 2},
        {"legendary_choice_token", "傳奇自選券", "legendary", 2},
        {"legendary_choice_fragment_box", "傳奇自選碎片箱", "", -1},
        // An unlocked hero's shard opens its page; a locked one's is only shown.
        {"unit_shard:h1", "英雄h1碎片", "unit_shard:h1", 3},
        {"unit_shard:h2", "英雄h2碎片", "", 3},
        {"unit_shard:ghost", "", "", -1},
        {"unit_shard:", "", "", -1},
        {"UNIT_SHARD:h1", "", "", -1},
        {"gold", "", "", -1},
        {"", "", "", -1},
    };
    for (const Case& c : cases) {
        const BackpackItemDescription d = view.Describe(c.id, &profile);
        EXPECT_EQ(d.Title, c.title) << c.id;
        EXPECT_EQ(d.Route, c.route) << c.id;
        // The icon is compared only for items that are listed. The -1 in the rows without a title
        // is filler, while the -1 of "epic_chest_key" and "legendary_choice_fragment_box" is
        // really checked.
        if (!d.Title.empty()) {
            EXPECT_EQ(d.IconKind, c.icon) << c.id;
        }
    }
    // Without a profile no hero counts as unlocked.
    EXPECT_EQ(view.Describe("unit_shard:h1", nullptr).Route, "");
}

TEST_F(BackpackViewTest, AnEmptyInventoryShowsItsTextOverTwentyEmptySlots) {
    // Each entry is dropped for a different reason: a known item with quantity 0, an id the
    // backpack does not describe, and a shard of an unknown hero.
    profile.Inventory = {{"gacha_ticket", 0}, {"gold", 5}, {"unit_shard:ghost", 3}};
    BackpackView& view = Build();
    EXPECT_EQ(view.GetNode().Name(), "BackpackPanel");
    EXPECT_EQ(Shown(view), (std::vector<std::string>{"BackpackEmpty", "InventoryGrid"}));
    EXPECT_EQ(TextOf(*view.Content(), "EmptyText"), "目前沒有待使用的物品");
    EXPECT_EQ(Slots(view), std::vector<std::string>(20, "EmptySlot"));
    // An empty slot has no "ItemWell", whereas a filled one does, as the ticket slot shows further
    // down.
    EXPECT_EQ(view.Grid()->Child(0).FindChild("ItemWell"), nullptr);
    // Nothing to read at all is the same empty backpack.
    Ui::Node& pane = canvas.CreateChild("Bare");
    // A null reader, no heroes and a null route handler are accepted together; only the parent
    // pane is required, as the throw below shows.
    BackpackView& bare = BackpackView::Build(&pane, nullptr, {}, nullptr);
    EXPECT_EQ(Shown(bare), (std::vector<std::string>{"BackpackEmpty", "InventoryGrid"}));
    EXPECT_THROW(BackpackView::Build(nullptr, nullptr, {}, nullptr), Platform::ArgumentNullError);
}

TEST_F(BackpackViewTest, TheGridIsPaddedToTwentySlotsOrWholeRows) {
    struct Case {
        int listed;
        size_t slots;
    };
    // The grid has at least 20 slots and beyond that fills up whole rows. 5 items give 20 slots,
    // 20 still give 20, and 21 go up to the next multiple of four, 24.
    for (const Case c : {Case{5, 20}, Case{20, 20}, Case{21, 24}}) {
        profile.Inventory.clear();
        // Eight items of the table, then hero shards, with unlisted entries between them.
        const char* fixed[] = {
            "premium_gem",       "gacha_ticket",       "epic_chest_key",         "legendary_shard",
            "unit_shard_choice", "s_amplifier_choice", "legendary_choice_token", "legendary_choice_fragment_box"};
        // Items 0 to 7 come from the table; from i = 8 on they are shards, so i = 8 is
        // "unit_shard:h0" and i = 20 is "unit_shard:h12". The quantity i + 1 is never 0, which
        // would drop the item.
        for (int i = 0; i < c.listed; ++i) {
            profile.Inventory.push_back(
                {i < 8 ? std::string(fixed[i]) : "unit_shard:h" + std::to_string(i - 8), i + 1});
            // An unlisted entry after each real one puts the real items at the even inventory
            // indices and proves that skipped entries leave no gap in the grid.
            profile.Inventory.push_back({"unknown", 1});
        }
        BackpackView& view = Build();
        const std::vector<std::string> slots = Slots(view);
        EXPECT_EQ(slots.size(), c.slots) << c.listed;
        EXPECT_EQ(slots[0], "BackpackItem_premium_gem");
        // The last listed item sits at inventory index 2 * (listed - 1). For 5 items that is index
        // 8, "unit_shard_choice", and it must land in slot 4.
        EXPECT_EQ(slots[static_cast<size_t>(c.listed) - 1],
                  "BackpackItem_" + profile.Inventory[2 * (c.listed - 1)].ItemId);
        // What is not an item must be padding: 20 - 5 = 15 empty slots, 20 - 20 = 0, and 24 - 21 =
        // 3.
        EXPECT_EQ(std::count(slots.begin(), slots.end(), "EmptySlot"), static_cast<long>(c.slots) - c.listed);
        EXPECT_EQ(Shown(view), std::vector<std::string>{"InventoryGrid"});
    }
}

TEST_F(BackpackViewTest, ASlotShowsItsNameAndGroupedQuantityAndHandsOnItsRoute) {
    // Two items with a route and two without: the shard of locked h2 and the gems are described
    // but lead nowhere.
    profile.Inventory = {{"gacha_ticket", 12345}, {"unit_shard:h1", 35}, {"unit_shard:h2", 2}, {"premium_gem", 9}};
    BackpackView& view = Build();
    Ui::Node& ticket = *view.Grid()->FindChild("BackpackItem_gacha_ticket");
    EXPECT_EQ(TextOf(ticket, "ItemName"), "星核召喚券");
    EXPECT_EQ(TextOf(ticket, "Quantity"), "×12,345");
    EXPECT_NE(ticket.FindDescendant("RewardIconSlot"), nullptr);
    EXPECT_NE(ticket.FindDescendant("ItemWell"), nullptr);
    EXPECT_NE(ticket.FindDescendant("CountBand"), nullptr);
    Click(ticket.FindChild("UseItem"));
    Ui::Node& shard = *view.Grid()->FindChild("BackpackItem_unit_shard:h1");
    EXPECT_EQ(TextOf(shard, "ItemName"), "英雄h1碎片");
    EXPECT_NE(shard.FindChild("ShardArtwork"), nullptr);
    Click(shard.FindChild("UseItem"));
    // Routes are recorded in click order, and each click must hand on exactly one.
    EXPECT_EQ(routes, (std::vector<std::string>{"gacha", "unit_shard:h1"}));
    // A locked hero's shard and the gems have no use.
    for (const char* idle : {"BackpackItem_unit_shard:h2", "BackpackItem_premium_gem"})
        EXPECT_EQ(view.Grid()->FindChild(idle)->FindChild("UseItem"), nullptr) << idle;
}

TEST_F(BackpackViewTest, TheVoucherListsTheSTierAmplifiersAndBackReturnsToTheGrid) {
    profile.Inventory = {{"s_amplifier_choice", 1}};
    BackpackView& view = Build();
    Click(view.Grid()->FindChild("BackpackItem_s_amplifier_choice")->FindChild("UseItem"));
    // Describe gives the voucher the route "chest-amp", but the view acts on it itself by opening
    // the list in place, so nothing reaches the route handler.
    EXPECT_TRUE(routes.empty());
    std::vector<std::string> expected = {"ChooseChestAmplifier"};
    // The expected rows are built by walking the catalogue in its own order, so the view must keep
    // that order below the header. Modules of another category or tier must not appear.
    for (const OverclockModuleDefinition& m : OverclockCatalog::All())
        if (m.Category == OverclockCategory::Amplifier && m.Tier == OverclockTier::S)
            expected.push_back("Choose_" + m.Id);
    // Stops here if the catalogue has no S-tier amplifier, since expected[1] is read below.
    ASSERT_GT(expected.size(), 1u);
    EXPECT_EQ(Shown(view), expected);
    Ui::Node& row = *view.Content()->FindChild(expected[1]);
    // "Choose_" is seven characters long, so substr(7) leaves the module's id.
    EXPECT_EQ(TextOf(row, "Name"), OverclockCatalog::Find(expected[1].substr(7))->Name);
    EXPECT_NE(TextOf(row, "Effect"), "");
    EXPECT_NE(row.FindDescendant("ModuleArtworkSlot"), nullptr);
    Click(row.FindChild("Select"));
    // Choosing a row hands on "choose-chest-amp:" followed by the id. This is the first route the
    // voucher produces.
    EXPECT_EQ(routes, std::vector<std::string>{"choose-chest-amp:" + expected[1].substr(7)});
    // Back rebuilds the grid from a fresh read of the profile, exactly one, rather than bringing
    // back the slots drawn earlier.
    const int before = reads;
    Click(view.Content()->FindChild("ChooseChestAmplifier")->FindChild("Back"));
    EXPECT_EQ(reads, before + 1);
    EXPECT_EQ(Shown(view), std::vector<std::string>{"InventoryGrid"});

    // A catalogue without S-tier amplifiers leaves the header alone.
    BackpackView::Catalog lesser;
    // Up to six modules of other tiers, so the catalogue is not empty and the filter itself has to
    // reject them.
    for (const OverclockModuleDefinition& m : OverclockCatalog::All())
        if (m.Tier != OverclockTier::S && lesser.size() < 6) lesser.push_back(m);
    BackpackView& other = Build(&lesser);
    other.ShowAmplifierChoices();
    EXPECT_EQ(Shown(other), std::vector<std::string>{"ChooseChestAmplifier"});
}

TEST_F(BackpackViewTest, ShowingTheTabAgainReadsTheProfileAfresh) {
    Ui::Node& pane = canvas.CreateChild("Hidden");
    // The pane must be hidden before Build, because building in a visible pane fills the grid at
    // once, as the other tests rely on.
    pane.SetActive(false);
    BackpackView& view = BackpackView::Build(
        &pane,
        [this] {
            ++reads;
            return &profile;
        },
        units, nullptr);
    // Built while hidden, as the hub builds a pane before showing it: read once it shows.
    EXPECT_EQ(reads, 0);
    pane.SetActive(true);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Slots(view).front(), "EmptySlot");
    profile.Inventory = {{"legendary_choice_token", 2}};
    // The profile edit is not seen until the pane goes from hidden to shown. The pane is already
    // active here, so it has to be switched off first.
    pane.SetActive(false);
    pane.SetActive(true);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(Slots(view).front(), "BackpackItem_legendary_choice_token");
}

TEST_F(BackpackViewTest, SlotsAreSquareCellsThatFillTheGridsWidth) {
    // A cell's side is the width less three gaps of 10, split over four columns: (430 - 30) / 4 =
    // 100. Width 30 gives 0 and width 0 gives -7.5, and both are raised to the minimum of 1.
    const std::pair<float, float> widths[] = {{430, 100}, {30, 1}, {0, 1}};
    for (const auto& [width, side] : widths) {
        Ui::Node& node = canvas.CreateChild("Grid");
        // With both anchors on the same point, the size delta is the node's actual size, so the
        // grid is exactly as wide as the case says.
        node.Transform().SetAnchors({0, 0}, {0, 0});
        node.Transform().SetSizeDelta({width, 400});
        auto& grid = node.AddComponent<BackpackSlotGrid>();
        grid.SetConstraint(Ui::GridLayoutGroup::Constraint::FixedColumnCount, 4);
        grid.SetSpacing({10, 10});
        // Five cells in four columns put the fifth on a second row. Its height, read below, shows
        // that the computed size reached the children and not just the CellSize property.
        for (int i = 0; i < 5; ++i) node.CreateChild("Cell");
        Ui::LayoutUtility::ForceRebuildLayoutImmediate(node);
        EXPECT_FLOAT_EQ(grid.CellSize().x, side) << width;
        EXPECT_FLOAT_EQ(grid.CellSize().y, side) << width;
        EXPECT_FLOAT_EQ(node.Child(4).Transform().GetRect().height, side) << width;
        node.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Collection
