// The owned modules page and a module's owners screen: which modules each filter lists and in what
// order, the empty and sync rows, the stocked preview record, and the hero rows' slot columns with
// their labels, their interactable rule and what a tap reports.
#include "screens/modules/owned_modules_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "tests/support/headless_canvas.h"

namespace Pelloran::Screens::Modules {
namespace {

namespace Ui = Platform::Canvas;
using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockCategory;
using Core::Overclock::OverclockModuleDefinition;
using Core::Overclock::OverclockProfileData;
using Core::Overclock::OverclockSlot;
using Core::Overclock::OverclockTier;

// Picks a module by its properties, so the tests don't depend on particular catalogue ids. The
// first match in catalogue order wins, and the result refers to the catalogue's own entry, which
// lets a test compare addresses. Without a match it throws, which fails the test at the point of
// the lookup.
const OverclockModuleDefinition& First(const std::function<bool(const OverclockModuleDefinition&)>& keep) {
    for (const auto& m : OverclockCatalog::All())
        if (keep(m)) return m;
    throw std::runtime_error("no such module");
}

// Only the id and the display name matter to these tests; the other values are the same for each
// hero. Views are handed the raw pointer, so the test must keep the returned shared pointer alive
// while it uses the view.
std::shared_ptr<Core::Units::UnitDefinition> Hero(const std::string& id, const std::string& name) {
    auto unit = std::make_shared<Core::Units::UnitDefinition>();
    unit->Configure(id, name, 10, 1, Core::Units::UnitRarity::Common, nullptr);
    return unit;
}

// Live (not yet destroyed, active) children of a node, by name.
std::vector<std::string> Rows(const Ui::Node& content) {
    std::vector<std::string> names;
    // Skipping inactive and destroyed children lets a test render twice into one node and still
    // see only the current rows.
    for (size_t i = 0; i < content.ChildCount(); ++i)
        if (content.Child(i).ActiveSelf() && !content.Child(i).IsDestroyed()) names.push_back(content.Child(i).Name());
    return names;
}

// Reads the text of the named node itself or, for a button, of its Label descendant. A missing
// node gives "(none)", so a failed lookup shows up as a readable mismatch instead of a crash.
std::string TextOf(const Ui::Node& under, std::string_view name) {
    const Ui::Node* node = under.FindDescendant(name);
    if (!node) return "(none)";
    if (const auto* text = node->GetComponent<Ui::Text>()) return text->GetText();
    const Ui::Node* label = node->FindDescendant("Label");
    return label ? label->GetComponent<Ui::Text>()->GetText() : "(none)";
}

// Tests build their screens under the root of one shared canvas and clear that root afterwards, so
// nothing carries over from one test to the next.
class OwnedModulesViewTest : public ::testing::Test {
protected:
    Ui::Node& Content() {
        // The counter gives each screen its own name, since one test may build several side by
        // side.
        Ui::Node& screen = canvas.root.CreateChild("Screen" + std::to_string(++screens));
        screen.Transform().Stretch();
        return screen;
    }

    // One canvas for the suite: the kit paints the module art once per attachment, which is slow
    // under the sanitizers.
    static void SetUpTestSuite() { shared = std::make_unique<Testing::HeadlessCanvas>(); }
    static void TearDownTestSuite() { shared.reset(); }
    // The loop ends only because DestroyImmediate takes the child out of the root at once. A
    // deferred destroy would leave the count unchanged and loop forever.
    void TearDown() override {
        while (canvas.root.ChildCount() > 0) canvas.root.Child(canvas.root.ChildCount() - 1).DestroyImmediate();
    }

    static inline std::unique_ptr<Testing::HeadlessCanvas> shared;
    // googletest calls SetUpTestSuite before it constructs the first fixture object, so the
    // pointer is already set when this reference is bound.
    Testing::HeadlessCanvas& canvas = *shared;
    int screens = 0;
};

TEST_F(OwnedModulesViewTest, EachFilterListsTheOwnedModulesOfItsKindByTierCategoryAndId) {
    const auto& attackC =
        First([](const auto& m) { return m.Category == OverclockCategory::Attack && m.Tier == OverclockTier::C; });
    const auto& attackS =
        First([](const auto& m) { return m.Category == OverclockCategory::Attack && m.Tier == OverclockTier::S; });
    const auto& supportS =
        First([](const auto& m) { return m.Category == OverclockCategory::Support && m.Tier == OverclockTier::S; });
    const auto& breachS =
        First([](const auto& m) { return m.Category == OverclockCategory::Breach && m.Tier == OverclockTier::S; });
    const auto& ampA =
        First([](const auto& m) { return m.Category == OverclockCategory::Amplifier && m.Tier == OverclockTier::A; });
    // This module is listed with a count of 0: an inventory entry alone does not make a module
    // owned.
    const auto& unowned = First([](const auto& m) { return m.Category == OverclockCategory::Utility; });
    OverclockProfileData data;
    // The entries are deliberately out of order, so the expected order can only come from the
    // view's own sorting.
    data.Inventory = {{attackC.Id, 1}, {ampA.Id, 2},    {supportS.Id, 1},
                      {attackS.Id, 4}, {breachS.Id, 1}, {unowned.Id, 0}};
    struct Case {
        ModuleFilter filter;
        std::vector<std::string> ids;
    };
    // Tier decides first, then category. The three S modules lead as attack, breach, support, then
    // comes the A amplifier, and the C attack module is last although its category sorts first.
    // The utility module with count 0 is in none of the lists.
    const Case cases[] = {
        {ModuleFilter::All, {attackS.Id, breachS.Id, supportS.Id, ampA.Id, attackC.Id}},
        {ModuleFilter::Modules, {attackS.Id, breachS.Id, supportS.Id, attackC.Id}},
        {ModuleFilter::Amplifiers, {ampA.Id}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> listed;
        // Listed and Render are checked separately, so a failure tells whether the selection or
        // the rows built from it went wrong.
        for (const auto* m : OwnedModulesView::Listed(&data, c.filter)) listed.push_back(m->Id);
        EXPECT_EQ(listed, c.ids) << static_cast<int>(c.filter);

        Ui::Node& content = Content();
        OwnedModulesView::Render(content, &data, c.filter, nullptr);
        std::vector<std::string> rows;
        // Rows are found by name, which is this prefix followed by the module id. The other tests
        // here rely on the same naming.
        for (const auto& id : c.ids) rows.push_back("OwnedModule_" + id);
        EXPECT_EQ(Rows(content), rows);
    }
    // A missing profile counts as owning nothing and is not an error.
    EXPECT_TRUE(OwnedModulesView::Listed(nullptr, ModuleFilter::All).empty());
}

TEST_F(OwnedModulesViewTest, ARowShowsItsStockAndManageOpensThatModule) {
    const auto& module = First([](const auto& m) { return m.Category == OverclockCategory::Defense; });
    OverclockProfileData data;
    data.Inventory = {{module.Id, 3}};
    // After the hero id come the attack, breach and universal modules. Hero a wears the module in
    // the breach slot and hero b in the universal one, so the equipped count has to look across
    // heroes and slots.
    data.Loadouts.push_back({"a", "", module.Id, "", {}});
    data.Loadouts.push_back({"b", "", "", module.Id, {}});
    Ui::Node& content = Content();
    std::vector<std::string> managed;
    OwnedModulesView::Render(content, &data, ModuleFilter::All,
                             [&](const OverclockModuleDefinition& m) { managed.push_back(m.Id); });
    Ui::Node* row = content.FindChild("OwnedModule_" + module.Id);
    ASSERT_NE(row, nullptr);
    // The owned figure includes the copies in use: 3 owned with 2 equipped shows as 3 and 2, not
    // as 1 and 2.
    EXPECT_EQ(TextOf(*row, "Stock"), "持有 3・已裝備 2");
    EXPECT_EQ(TextOf(*row, "Name"), std::string(Core::Overclock::TierName(module.Tier)) + "  " + module.Name);
    // Raising the click event runs the handler directly, without a pointer or a drawn frame.
    row->FindChild("Manage")->GetComponent<Ui::Button>()->OnClick().Raise();
    EXPECT_EQ(managed, std::vector<std::string>{module.Id});

    // A render replaces every row; a filter with nothing owned shows the single empty row.
    OwnedModulesView::Render(content, &data, ModuleFilter::Amplifiers, nullptr);
    EXPECT_EQ(Rows(content), std::vector<std::string>{"ModuleInventoryEmpty"});
    EXPECT_EQ(TextOf(content, "Empty"), "目前沒有這類模組");
    EXPECT_NE(content.FindDescendant("EmptyEmblem", false), nullptr) << "the empty kind is drawn, not a lone line";
    // Without a profile the page shows the same empty row as for a filter that matches nothing.
    OwnedModulesView::Render(content, nullptr, ModuleFilter::All, nullptr);
    EXPECT_EQ(Rows(content), std::vector<std::string>{"ModuleInventoryEmpty"});
}

TEST_F(OwnedModulesViewTest, TheFilterButtonsReportOnlyAnotherFilter) {
    Ui::Node& root = Content();
    std::vector<ModuleFilter> chosen;
    OverclockProfileData data;
    // The returned node is the one that holds the rows. Passing it to Render refreshes the list
    // while the hub and its filter buttons stay.
    Ui::Node* content = OwnedModulesView::BuildContent(
        root, ModuleFilter::Modules, [&](ModuleFilter f) { chosen.push_back(f); }, &data, nullptr);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(Rows(*content), std::vector<std::string>{"ModuleInventoryEmpty"});
    Ui::Node* hub = root.FindChild("ModuleHub");
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(hub->FindDescendant("OwnedModuleScrollContent"), nullptr);
    // The callback only records, so the page stays on Modules during all three presses. The first
    // press is on the filter already in use and must report nothing, which leaves two reports from
    // three presses.
    for (const char* name : {"ModuleFilter_Modules", "ModuleFilter_Amplifiers", "ModuleFilter_All"})
        hub->FindChild(name)->GetComponent<Ui::Button>()->OnClick().Raise();
    EXPECT_EQ(chosen, (std::vector<ModuleFilter>{ModuleFilter::Amplifiers, ModuleFilter::All}));
    // The button has no text of its own, so this reads the label inside it.
    EXPECT_EQ(TextOf(*hub, "ModuleFilter_Amplifiers"), "超級增幅");
}

TEST_F(OwnedModulesViewTest, TheSyncRowSitsOnTopOnceAndRetries) {
    const auto& module = First([](const auto& m) { return m.Category == OverclockCategory::Attack; });
    OverclockProfileData data;
    data.Inventory = {{module.Id, 1}};
    Ui::Node& content = Content();
    // The module row is there before the error is shown, so the sync row has to be put ahead of an
    // existing row, not just appended.
    OwnedModulesView::Render(content, &data, ModuleFilter::All, nullptr);
    int retries = 0;
    OwnedModulesView::ShowSyncError(content, "連線中斷，請重試。", [&] { ++retries; });
    // A second error replaces the first: one sync row remains and carries the later message.
    OwnedModulesView::ShowSyncError(content, "超頻資料尚未同步，請確認連線後重試。", [&] { ++retries; });
    EXPECT_EQ(Rows(content), (std::vector<std::string>{"ModuleSync", "OwnedModule_" + module.Id}));
    EXPECT_EQ(TextOf(content, "Message"), "超頻資料尚未同步，請確認連線後重試。");
    EXPECT_EQ(TextOf(content, "Retry"), "重試");
    content.FindDescendant("Retry")->GetComponent<Ui::Button>()->OnClick().Raise();
    // A single press must run a single callback, although two errors were shown and each brought
    // its own.
    EXPECT_EQ(retries, 1);
    // Removing the error takes away only its own row; the module rows stay without a new render.
    OwnedModulesView::RemoveSyncError(content);
    EXPECT_EQ(Rows(content), std::vector<std::string>{"OwnedModule_" + module.Id});
}

TEST_F(OwnedModulesViewTest, SlotNamesAndTheStockedPreview) {
    struct Case {
        OverclockSlot slot;
        const char* name;
    };
    // The last case is a slot value outside the four named ones, and it gets the amplifier's name
    // as the fallback.
    const Case cases[] = {{OverclockSlot::Attack, "攻擊模組"},
                          {OverclockSlot::Breach, "破軍／防守模組"},
                          {OverclockSlot::Universal, "萬能模組"},
                          {OverclockSlot::Amplifier, "超級增幅"},
                          {static_cast<OverclockSlot>(7), "超級增幅"}};
    for (const Case& c : cases) EXPECT_EQ(OwnedModulesView::SlotName(c.slot), c.name);

    // The first six attack modules (or the drive) get two copies; the drive at least one.
    std::vector<std::string> stockedIds;
    // Repeats the stocking rule on the catalogue: walk it in order and take modules that are
    // attack modules or the drive until there are six.
    for (const auto& m : OverclockCatalog::All())
        if (stockedIds.size() < 6 && (m.Id == "oc-drive-s" || m.Category == OverclockCategory::Attack))
            stockedIds.push_back(m.Id);
    ASSERT_EQ(stockedIds.size(), 6u);
    OverclockProfileData data;
    // One copy is in stock beforehand, which shows that the preview adds to what is there. That
    // module ends at 1 + 2 = 3, while the other five go from 0 to 2.
    data.Inventory = {{stockedIds[0], 1}};
    OwnedModulesView::StockPreview(data);
    EXPECT_EQ(data.Owned(stockedIds[0]), 3);
    for (size_t i = 1; i < stockedIds.size(); ++i) EXPECT_EQ(data.Owned(stockedIds[i]), 2) << stockedIds[i];
    // The drive may or may not be among the first six in catalogue order, so only the lower bound
    // holds in both cases.
    EXPECT_GE(data.Owned("oc-drive-s"), 1);
    int32_t entries = 0;
    // Entries are counted on their own because a total of 3 does not show how many entries it is
    // spread over.
    for (const auto& e : data.Inventory)
        if (e.ModuleId == stockedIds[0]) ++entries;
    EXPECT_EQ(entries, 1) << "entries of one id merge";
}

// Adds helpers for reading hero rows. The suite functions are inherited, so this suite builds and
// drops its own shared canvas.
class ModuleOwnersViewTest : public OwnedModulesViewTest {
protected:
    // What a test needs to know about one slot button. The left and right values are anchors, so
    // they are fractions of the row's width and not pixels.
    struct Column {
        std::string label;
        bool interactable;
        float left;
        float right;
    };
    // Drops the first row, which holds the module's details. The content must already be built,
    // because erasing from an empty list is undefined.
    static std::vector<std::string> HeroRows(const Ui::Node& content) {
        std::vector<std::string> rows = Rows(content);
        rows.erase(rows.begin());
        return rows;
    }
    // The slot buttons of a hero row, by slot id, in order.
    static std::vector<std::pair<std::string, Column>> Columns(const Ui::Node& content, const std::string& hero) {
        std::vector<std::pair<std::string, Column>> columns;
        const Ui::Node* row = content.FindChild("ModuleHero_" + hero);
        // A hero without a row gives an empty list, so tests check the size before they index into
        // it.
        if (!row) return columns;
        for (size_t i = 0; i < row->ChildCount(); ++i) {
            const Ui::Node& child = row->Child(i);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. The prefix has 7 characters, so Change_Attack leaves Attack as the slot
            // id.
            if (child.Name().rfind("Change_", 0) != 0) continue;
            columns.push_back({child.Name().substr(7),
                               {TextOf(child, "Label"), child.GetComponent<Ui::Button>()->Interactable(),
                                child.Transform().AnchorMin().x, child.Transform().AnchorMax().x}});
        }
        return columns;
    }
};

TEST_F(ModuleOwnersViewTest, HeroesHoldingTheModuleComeFirstThenByName) {
    const auto& module = First([](const auto& m) { return m.Category == OverclockCategory::Attack; });
    // Ids and names are chosen to sort differently: 貝 (U+8C9D) comes before 阿 (U+963F), although
    // its id b comes after a. An order by id would fail.
    auto b = Hero("b", "貝"), a = Hero("a", "阿"), c = Hero("c", "Ceres"), d = Hero("d", "Dawn");
    OverclockProfileData data;
    data.Inventory = {{module.Id, 2}};
    // Dawn sorts after Ceres by name, so this hero can come first only because she holds the
    // module.
    data.Loadouts.push_back({"d", module.Id, "", "", {}});
    Ui::Node& content = Content();
    // The null entry among the heroes must be skipped without a row, so five entries give four
    // hero rows.
    ModuleOwnersView::Build(content, module, {b.get(), nullptr, a.get(), c.get(), d.get()}, &data, nullptr);
    ASSERT_EQ(Rows(content).front(), "ModuleDetails");
    EXPECT_FALSE(TextOf(content, "Effect").empty());
    // By display name in UTF-16 order: Latin before CJK.
    EXPECT_EQ(HeroRows(content),
              (std::vector<std::string>{"ModuleHero_d", "ModuleHero_c", "ModuleHero_b", "ModuleHero_a"}));
    EXPECT_EQ(TextOf(*content.FindChild("ModuleHero_a"), "Hero"), "阿");
}

TEST_F(ModuleOwnersViewTest, EachModuleGetsTheColumnsOfTheSlotsItFits) {
    struct Case {
        const char* name;
        OverclockCategory category;
        std::vector<std::string> slots;
        std::vector<std::string> titles;
    };
    // An attack or defence module fits its own slot and the universal one, a support module only
    // the universal slot, and an amplifier only the amplifier slot.
    const Case cases[] = {
        {"attack", OverclockCategory::Attack, {"Attack", "Universal"}, {"攻擊模組", "萬能模組"}},
        {"defence", OverclockCategory::Defense, {"Breach", "Universal"}, {"破軍／防守模組", "萬能模組"}},
        {"support", OverclockCategory::Support, {"Universal"}, {"萬能模組"}},
        {"amplifier", OverclockCategory::Amplifier, {"Amplifier"}, {"超級增幅"}},
    };
    auto hero = Hero("h", "英雄");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& module = First([&](const auto& m) { return m.Category == c.category; });
        OverclockProfileData data;
        // With one copy and no loadouts that copy is free, so each column offers to equip it and
        // can be pressed.
        data.Inventory = {{module.Id, 1}};
        Ui::Node& content = Content();
        ModuleOwnersView::Build(content, module, {hero.get()}, &data, nullptr);
        const auto columns = Columns(content, "h");
        ASSERT_EQ(columns.size(), c.slots.size());
        std::vector<std::string> titles;
        const Ui::Node* row = content.FindChild("ModuleHero_h");
        // Titles are siblings of the buttons in the row, so they are collected in child order,
        // which has to match the order of the slots.
        for (size_t i = 0; i < row->ChildCount(); ++i)
            if (row->Child(i).Name() == "SlotName") titles.push_back(row->Child(i).GetComponent<Ui::Text>()->GetText());
        EXPECT_EQ(titles, c.titles);
        for (size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].first, c.slots[i]);
            EXPECT_EQ(columns[i].second.label, "裝備");
            EXPECT_TRUE(columns[i].second.interactable);
        }
        // One column spans the whole slot area; two split it.
        EXPECT_FLOAT_EQ(columns.front().second.left, 0.31f);
        // With a single column, front and back are the same one, and it runs from 0.31 to 0.96.
        // Two columns are 0.32 wide each, with a gap of 0.01 between them.
        EXPECT_FLOAT_EQ(columns.back().second.right, 0.96f);
        if (columns.size() == 2) {
            EXPECT_FLOAT_EQ(columns[0].second.right, 0.63f);
            EXPECT_FLOAT_EQ(columns[1].second.left, 0.64f);
        }
    }
}

TEST_F(ModuleOwnersViewTest, EveryCopyEquippedElsewhereTurnsEquipAndSwapOffButRemoveStaysOn) {
    const auto& module = First([](const auto& m) { return m.Category == OverclockCategory::Attack; });
    // The rival fits the same slot but has another effect, so only the number of free copies can
    // block swapping it for the module.
    const auto& rival =
        First([&](const auto& m) { return m.Category == OverclockCategory::Attack && m.Effect != module.Effect; });
    // The twin is a different module with the same effect, needed for the rule that compares
    // effects and not ids.
    const auto& twin = First([&](const auto& m) { return m.Effect == module.Effect && m.Id != module.Id; });
    auto holder = Hero("holder", "甲"), swapper = Hero("swapper", "乙"), twinned = Hero("twinned", "丙");
    OverclockProfileData data;
    data.Inventory = {{module.Id, 1}, {rival.Id, 1}, {twin.Id, 1}};
    data.Loadouts.push_back({"holder", module.Id, "", "", {}});
    // The only copy of the module is now on the holder, and the swapper's attack slot is taken by
    // the rival.
    data.Loadouts.push_back({"swapper", rival.Id, "", "", {}});
    std::vector<ModuleOwnerSlotTap> taps;
    Ui::Node& content = Content();
    ModuleOwnersView::Build(content, module, {swapper.get(), holder.get()}, &data,
                            [&](const ModuleOwnerSlotTap& tap) { taps.push_back(tap); });
    auto holderColumns = Columns(content, "holder"), swapperColumns = Columns(content, "swapper");
    ASSERT_EQ(holderColumns.size(), 2u);
    ASSERT_EQ(swapperColumns.size(), 2u);
    EXPECT_EQ(holderColumns[0].second.label, "卸下");
    // Removing needs no free copy, so it stays on even when the stock is used up. Equipping the
    // holder's second slot or swapping on the other hero would need one, and both are off.
    EXPECT_TRUE(holderColumns[0].second.interactable);
    EXPECT_EQ(holderColumns[1].second.label, "裝備");
    EXPECT_FALSE(holderColumns[1].second.interactable);
    EXPECT_EQ(swapperColumns[0].second.label, "更換");
    EXPECT_FALSE(swapperColumns[0].second.interactable);
    EXPECT_FALSE(swapperColumns[1].second.interactable);

    content.FindChild("ModuleHero_holder")->FindChild("Change_Attack")->GetComponent<Ui::Button>()->OnClick().Raise();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].Hero, holder.get());
    EXPECT_EQ(taps[0].Slot, OverclockSlot::Attack);
    // Active says that the tapped slot already holds this module. Existing stays null then,
    // because it names only a different module that would be replaced.
    EXPECT_TRUE(taps[0].Active);
    EXPECT_EQ(taps[0].Existing, nullptr);

    // With a free copy the swap opens, and reports the module it replaces; a module of the same
    // effect in another slot of the hero keeps the button off.
    data.Inventory[0].Count = 2;
    // The twin goes into the universal slot, which leaves this hero's attack slot empty.
    data.Loadouts.push_back({"twinned", "", "", twin.Id, {}});
    // Builds on a second screen, so the buttons from the first build, made with the old stock,
    // cannot be mixed up with the new ones.
    Ui::Node& again = Content();
    ModuleOwnersView::Build(again, module, {swapper.get(), twinned.get()}, &data,
                            [&](const ModuleOwnerSlotTap& tap) { taps.push_back(tap); });
    swapperColumns = Columns(again, "swapper");
    // Two copies are owned and the holder wears one, so one is free and the swap is possible.
    EXPECT_TRUE(swapperColumns[0].second.interactable);
    again.FindChild("ModuleHero_swapper")->FindChild("Change_Attack")->GetComponent<Ui::Button>()->OnClick().Raise();
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_FALSE(taps[1].Active);
    // The addresses are compared, so the tap has to report the catalogue's own entry and not a
    // copy of it.
    EXPECT_EQ(taps[1].Existing, &rival);
    const auto twinColumns = Columns(again, "twinned");
    // Equipping here would leave the hero with two modules of one effect. In the universal slot
    // the twin is replaced, so only one remains, and that button is on.
    EXPECT_FALSE(twinColumns[0].second.interactable) << "the universal slot holds the same effect";
    EXPECT_EQ(twinColumns[1].second.label, "更換");
    EXPECT_TRUE(twinColumns[1].second.interactable) << "swapping the twin itself out is allowed";
}

} // namespace
} // namespace Pelloran::Screens::Modules
