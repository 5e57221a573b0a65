// The module catalogue: what its filters and pages list and in what order, the per-draw chance of
// each tier and kind, the counts of owned and equipped copies, and the picker's select buttons with
// the reason a module cannot be chosen.
#include "screens/modules/module_catalogue_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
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
using Core::Records::OverclockLoadout;

// Amplifiers are one category among the catalogue's modules, yet the view treats them as a
// separate kind with its own list and its own odds. Expectations about ordinary modules therefore
// have to exclude them.
bool IsAmplifier(const OverclockModuleDefinition& m) { return m.Category == OverclockCategory::Amplifier; }

// Returns pointers to the catalogue's own entries, in catalogue order. Tests derive their expected
// lists and counts from it, so they hold when modules are added to the catalogue.
std::vector<const OverclockModuleDefinition*> Where(const std::function<bool(const OverclockModuleDefinition&)>& keep) {
    std::vector<const OverclockModuleDefinition*> out;
    for (const auto& m : OverclockCatalog::All())
        if (keep(m)) out.push_back(&m);
    return out;
}

// The predicate must match at least one entry. An empty match is reported with EXPECT, since
// ASSERT returns without a value and cannot be used in a function that returns a reference.
const OverclockModuleDefinition& First(const std::function<bool(const OverclockModuleDefinition&)>& keep) {
    const auto found = Where(keep);
    EXPECT_FALSE(found.empty());
    return *found.front();
}

class ModuleCatalogueViewTest : public ::testing::Test {
protected:
    // Takes the context by value, so a test can change its own copy and build again. The counter
    // gives each root its own name, because several views may stand on the canvas within one test.
    ModuleCatalogueView& Build(ModuleCatalogueContext context) {
        Ui::Node& root = canvas.root.CreateChild("Catalogue" + std::to_string(++built));
        root.Transform().Stretch();
        ModuleCatalogueView* view = ModuleCatalogueView::Build(&root, &context);
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Every id the view lists, page by page; the view is left on its first page.
    static std::vector<std::string> AllPages(ModuleCatalogueView& view) {
        std::vector<std::string> ids;
        for (int32_t page = 0; page < view.PageCount(); ++page) {
            const auto shown = view.VisibleIds();
            ids.insert(ids.end(), shown.begin(), shown.end());
            view.ChangePage(1);
        }
        // Steps back further than needed and relies on the clamp at the first page. With two pages
        // the loop ends on index 1, and a step of -2 lands on 0.
        view.ChangePage(-view.PageCount());
        return ids;
    }
    // Null means either that no such node exists or that it has no button. Tests use this to show
    // that a button was not built.
    static Ui::Button* ButtonOf(ModuleCatalogueView& view, std::string_view name) {
        Ui::Node* node = view.GetNode().FindDescendant(name);
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    // Reads the node's own text first, then that of its "Label" child, so it serves plain texts
    // and buttons alike. "(none)" makes a missing node fail a comparison with a readable value
    // instead of a crash.
    static std::string LabelOf(ModuleCatalogueView& view, std::string_view name) {
        Ui::Node* node = view.GetNode().FindDescendant(name);
        if (!node) return "(none)";
        if (auto* text = node->GetComponent<Ui::Text>()) return text->GetText();
        Ui::Node* label = node->FindChild("Label");
        return label ? label->GetComponent<Ui::Text>()->GetText() : "(none)";
    }
    // Raises the click event directly instead of sending pointer input. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    static void Tap(ModuleCatalogueView& view, std::string_view name) {
        Ui::Button* button = ButtonOf(view, name);
        ASSERT_NE(button, nullptr) << name;
        button->OnClick().Raise();
    }
    // Rows that are not needed stay in the tree and are switched off, so the count goes by the
    // active flag and not by whether a row exists.
    static int32_t ShownRows(ModuleCatalogueView& view) {
        int32_t shown = 0;
        for (int n = 0; n < ModuleCatalogueView::PageSize; ++n) {
            Ui::Node* row = view.GetNode().FindDescendant("CatalogueRow_" + std::to_string(n));
            if (row && row->ActiveSelf()) ++shown;
        }
        return shown;
    }
    // Looks at the node's own flag only, not at its parents. A missing node counts as inactive.
    static bool Active(ModuleCatalogueView& view, std::string_view name) {
        Ui::Node* node = view.GetNode().FindDescendant(name);
        return node && node->ActiveSelf();
    }

    // One canvas for the suite: the kit paints the module art once per attachment, which is slow
    // under the sanitizers.
    static void SetUpTestSuite() { shared = std::make_unique<Testing::HeadlessCanvas>(); }
    static void TearDownTestSuite() { shared.reset(); }
    // The canvas is shared by the suite, so each test must empty it, or the next one would find
    // the old views under the same names.
    void TearDown() override {
        while (canvas.root.ChildCount() > 0) canvas.root.Child(canvas.root.ChildCount() - 1).DestroyImmediate();
    }

    static inline std::unique_ptr<Testing::HeadlessCanvas> shared;
    // Bound when the fixture is constructed. That works because the suite's set-up runs before the
    // first fixture exists.
    Testing::HeadlessCanvas& canvas = *shared;
    // Starts again at 0 for each test, since every test gets a fresh fixture.
    int built = 0;
};

TEST_F(ModuleCatalogueViewTest, EachFilterListsExactlyItsModulesInTierCategoryNameOrder) {
    OverclockProfileData owned;
    // Owning one copy of each tier A module, amplifiers included, lets the "owned" case below be
    // stated simply as tier A.
    for (const auto* m : Where([](const auto& m) { return m.Tier == OverclockTier::A; }))
        owned.Inventory.push_back({m->Id, 1});
    // Each case states its filter twice: as the settings given to the view, and as a predicate
    // over the catalogue that yields the expected ids. The slot and the kind travel in the
    // context, while category, tier and ownership go through the setters.
    struct Case {
        const char* name;
        bool amplifier;
        std::optional<OverclockCategory> category;
        std::optional<OverclockTier> tier;
        bool ownedOnly;
        std::optional<OverclockSlot> slot;
        std::function<bool(const OverclockModuleDefinition&)> keep;
    };
    const std::vector<Case> cases = {
        {"every module", false, {}, {}, false, {}, [](const auto& m) { return !IsAmplifier(m); }},
        {"every amplifier", true, {}, {}, false, {}, [](const auto& m) { return IsAmplifier(m); }},
        {"defence",
         false,
         OverclockCategory::Defense,
         {},
         false,
         {},
         [](const auto& m) { return m.Category == OverclockCategory::Defense; }},
        {"S modules",
         false,
         {},
         OverclockTier::S,
         false,
         {},
         [](const auto& m) { return !IsAmplifier(m) && m.Tier == OverclockTier::S; }},
        {"owned support",
         false,
         OverclockCategory::Support,
         {},
         true,
         {},
         [](const auto& m) { return m.Category == OverclockCategory::Support && m.Tier == OverclockTier::A; }},
        {"breach slot",
         false,
         {},
         {},
         false,
         OverclockSlot::Breach,
         [](const auto& m) {
             // The breach slot accepts defence modules as well as breach ones, so a slot is not
             // the same filter as the category of that name.
             return m.Category == OverclockCategory::Breach || m.Category == OverclockCategory::Defense;
         }},
        {"attack slot, C",
         false,
         {},
         OverclockTier::C,
         false,
         OverclockSlot::Attack,
         [](const auto& m) { return m.Category == OverclockCategory::Attack && m.Tier == OverclockTier::C; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleCatalogueContext context;
        context.Amplifier = c.amplifier;
        context.Data = owned;
        context.Slot = c.slot;
        ModuleCatalogueView& view = Build(context);
        view.SetCategory(c.category);
        view.SetTier(c.tier);
        view.SetOwnedOnly(c.ownedOnly);
        const auto ids = AllPages(view);
        std::set<std::string> expected;
        for (const auto* m : Where(c.keep)) expected.insert(m->Id);
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), expected);
        // The sets above hide duplicates, so comparing the sizes is what catches a module listed
        // on two pages.
        EXPECT_EQ(ids.size(), expected.size());
        EXPECT_EQ(view.FilteredCount(), static_cast<int32_t>(expected.size()));
        // Checking neighbours is enough to prove the whole order. Higher tiers come first, then
        // categories in enum order, then names. An S module precedes an A module whatever their
        // categories, and names matter only when both tier and category are equal.
        for (size_t i = 1; i < ids.size(); ++i) {
            const auto* a = OverclockCatalog::Find(ids[i - 1]);
            const auto* b = OverclockCatalog::Find(ids[i]);
            ASSERT_TRUE(a && b);
            const bool ordered = a->Tier > b->Tier || (a->Tier == b->Tier && a->Category < b->Category) ||
                                 (a->Tier == b->Tier && a->Category == b->Category && a->Name <= b->Name);
            EXPECT_TRUE(ordered) << ids[i - 1] << " before " << ids[i];
        }
    }
}

TEST_F(ModuleCatalogueViewTest, FilterButtonsMatchTheKindAndSelectTheirFilter) {
    ModuleCatalogueView& modules = Build({});
    for (const char* name :
         {"Category_All", "Category_Attack", "Category_Breach", "Category_Defense", "Category_Support",
          "Category_Utility", "Tier_All", "Tier_S", "Tier_A", "Tier_B", "Tier_C"})
        EXPECT_NE(ButtonOf(modules, name), nullptr) << name;
    // The amplifier category belongs to the other kind of catalogue, and the amplifier view below
    // in turn lacks the attack button.
    EXPECT_EQ(ButtonOf(modules, "Category_Amplifier"), nullptr);
    EXPECT_EQ(LabelOf(modules, "Category_Defense"), "防守");
    // The default context has no Back callback, so no back button is built.
    EXPECT_EQ(ButtonOf(modules, "BackToEquipment"), nullptr);

    ModuleCatalogueContext amplifiers;
    amplifiers.Amplifier = true;
    ModuleCatalogueView& amps = Build(amplifiers);
    EXPECT_NE(ButtonOf(amps, "Category_Amplifier"), nullptr);
    EXPECT_EQ(ButtonOf(amps, "Category_Attack"), nullptr);
    EXPECT_EQ(LabelOf(amps, "Category_Amplifier"), "超級增幅");

    // A tap on a tier button filters, a tap on "all" clears, and each returns to the first page.
    modules.ChangePage(2);
    // Being on the third page first is what gives the return to page 0 below its meaning. It needs
    // at least thirteen modules in the unfiltered list.
    ASSERT_EQ(modules.PageIndex(), 2);
    Tap(modules, "Tier_B");
    EXPECT_EQ(modules.PageIndex(), 0);
    for (const auto& id : AllPages(modules)) EXPECT_EQ(OverclockCatalog::Find(id)->Tier, OverclockTier::B) << id;
    // The label's colour is the visible sign of which filter is chosen, so the checks below
    // compare colours between buttons.
    const auto ink = [&](std::string_view name) {
        return ButtonOf(modules, name)->GetNode().FindChild("Label")->GetComponent<Ui::Text>()->GetColor();
    };
    EXPECT_EQ(ink("Tier_B"), (Platform::Color{0.42f, 0.22f, 0.015f, 1}));
    EXPECT_NE(ink("Tier_All"), ink("Tier_B"));
    // Category and tier keep separate choices: picking tier B leaves "all" chosen among the
    // categories, and both chosen buttons share one ink.
    EXPECT_EQ(ink("Category_All"), ink("Tier_B"));
    // Leaves the first page again, so that clearing the filter also has a page to return from.
    modules.ChangePage(1);
    Tap(modules, "Tier_All");
    EXPECT_EQ(modules.PageIndex(), 0);
    EXPECT_EQ(modules.FilteredCount(),
              static_cast<int32_t>(Where([](const auto& m) { return !IsAmplifier(m); }).size()));
}

TEST_F(ModuleCatalogueViewTest, PagingShowsSixRowsAPageAndClampsAtBothEnds) {
    // Seven owned S modules: two pages, the second with one row.
    const auto sModules = Where([](const auto& m) { return !IsAmplifier(m) && m.Tier == OverclockTier::S; });
    // Seven is one more than a page holds, the smallest number that forces a second page. ASSERT
    // stops the test here because the loop below indexes the first seven entries.
    ASSERT_GE(sModules.size(), 7u);
    ModuleCatalogueContext context;
    // Data is optional and starts empty, so a profile must be created before its inventory can be
    // filled.
    context.Data.emplace();
    for (size_t i = 0; i < 7; ++i) context.Data->Inventory.push_back({sModules[i]->Id, 1});
    context.OnlyOwned = true;
    ModuleCatalogueView& view = Build(context);
    EXPECT_EQ(view.FilteredCount(), 7);
    EXPECT_EQ(view.PageCount(), 2);
    EXPECT_EQ(ShownRows(view), 6);
    EXPECT_EQ(LabelOf(view, "ModulePage"), "1 / 2");
    // On the first page only "next" works, and on the last page only "previous" does.
    EXPECT_FALSE(ButtonOf(view, "PreviousModulePage")->Interactable());
    EXPECT_TRUE(ButtonOf(view, "NextModulePage")->Interactable());
    Tap(view, "NextModulePage");
    EXPECT_EQ(view.PageIndex(), 1);
    EXPECT_EQ(ShownRows(view), 1);
    EXPECT_EQ(view.VisibleIds().size(), 1u);
    EXPECT_EQ(LabelOf(view, "ModulePage"), "2 / 2");
    EXPECT_TRUE(ButtonOf(view, "PreviousModulePage")->Interactable());
    EXPECT_FALSE(ButtonOf(view, "NextModulePage")->Interactable());
    // Steps past an end are clamped, not refused or wrapped: 1 + 5 stays on the last index 1, and
    // 1 - 9 stops at 0.
    view.ChangePage(5);
    EXPECT_EQ(view.PageIndex(), 1);
    view.ChangePage(-9);
    EXPECT_EQ(view.PageIndex(), 0);
    EXPECT_FALSE(Active(view, "NoModulesCard"));

    // Nothing matches: the empty card, one page, both paging buttons off.
    view.SetCategory(OverclockCategory::Utility);
    // The owned modules are all tier S, so asking for tier C is enough to empty the list.
    view.SetTier(OverclockTier::C);
    EXPECT_EQ(view.FilteredCount(), 0);
    EXPECT_EQ(ShownRows(view), 0);
    EXPECT_TRUE(Active(view, "NoModulesCard"));
    // An empty list still counts as one page, so the label never reads "1 / 0".
    EXPECT_EQ(LabelOf(view, "ModulePage"), "1 / 1");
    EXPECT_FALSE(ButtonOf(view, "PreviousModulePage")->Interactable());
    EXPECT_FALSE(ButtonOf(view, "NextModulePage")->Interactable());
}

TEST_F(ModuleCatalogueViewTest, ThePickerListsOnlyOwnedModulesAndLocksTheOwnershipToggle) {
    const auto& owned = First([](const auto& m) { return m.Category == OverclockCategory::Attack; });
    ModuleCatalogueContext picker;
    picker.OnlyOwned = true;
    picker.Data.emplace();
    picker.Data->Inventory.push_back({owned.Id, 1});
    picker.Slot = OverclockSlot::Attack;
    // The callback does nothing here. Its presence is what makes this context a picker with select
    // buttons.
    picker.Select = [](const std::string&) {};
    ModuleCatalogueView& view = Build(picker);
    EXPECT_EQ(LabelOf(view, "OwnedModules"), "已擁有");
    EXPECT_FALSE(ButtonOf(view, "OwnedModules")->Interactable());
    // The context's OnlyOwned outranks the setter: the call changes nothing, and the list still
    // holds just the one owned module.
    view.SetOwnedOnly(false);
    EXPECT_EQ(view.VisibleIds(), std::vector<std::string>{owned.Id});

    // Outside the picker the toggle flips between every module and the owned ones.
    ModuleCatalogueContext browse;
    // Takes over only the profile. Without OnlyOwned, Slot and Select, the same data shows the
    // whole catalogue and the toggle is free.
    browse.Data = picker.Data;
    ModuleCatalogueView& full = Build(browse);
    EXPECT_EQ(LabelOf(full, "OwnedModules"), "全部模組");
    EXPECT_GT(full.FilteredCount(), 1);
    Tap(full, "OwnedModules");
    EXPECT_EQ(LabelOf(full, "OwnedModules"), "已擁有");
    EXPECT_EQ(full.VisibleIds(), std::vector<std::string>{owned.Id});
    // The summary counts ordinary modules only, because this view is not the amplifier catalogue.
    const int32_t modules = static_cast<int32_t>(Where([](const auto& m) { return !IsAmplifier(m); }).size());
    EXPECT_EQ(LabelOf(full, "CatalogueSummary"), "圖鑑 " + std::to_string(modules) + " 種 · 擁有 1 種");
    // No select buttons without a Select callback.
    EXPECT_FALSE(Active(full, "Select_" + owned.Id));
}

TEST_F(ModuleCatalogueViewTest, ItemPercentSplitsEachTierWeightOverItsKind) {
    // Per-draw weights in hundredths of a percent: modules S 100, A 1700, B 3200, C 5000; amplifiers
    // S 200, A 2200, B 2600, C 5000.
    struct Case {
        // The percent is the chance of the whole tier within its kind, which the test then divides
        // by the number of modules sharing it. If tier S held 20 modules, each would get 1 / 20 =
        // 0.05 percent.
        OverclockTier tier;
        bool amplifier;
        double percent;
    };
    const Case cases[] = {{OverclockTier::S, false, 1},  {OverclockTier::A, false, 17}, {OverclockTier::B, false, 32},
                          {OverclockTier::C, false, 50}, {OverclockTier::S, true, 2},   {OverclockTier::A, true, 22},
                          {OverclockTier::B, true, 26},  {OverclockTier::C, true, 50}};
    for (const Case& c : cases) {
        // Peers must match in kind as well as tier. Counting amplifiers among the modules of a
        // tier would make every share too small.
        const auto peers = Where([&](const auto& m) { return m.Tier == c.tier && IsAmplifier(m) == c.amplifier; });
        ASSERT_FALSE(peers.empty());
        for (const auto* m : peers)
            EXPECT_NEAR(ModuleCatalogueView::ItemPercent(m), c.percent / static_cast<double>(peers.size()), 1e-12)
                << m->Id;
    }
    // A null module has no chance of being drawn and gives 0.
    EXPECT_EQ(ModuleCatalogueView::ItemPercent(nullptr), 0);

    // The odds line writes at most four decimals, without trailing zeros.
    ModuleCatalogueView& view = Build({});
    view.SetTier(OverclockTier::S);
    const std::string id = view.VisibleIds().front();
    // The odds text has no unique name across rows, so it is reached through the row of a known
    // select button. That button's node exists even without a Select callback, when it is merely
    // inactive.
    const std::string odds = view.GetNode()
                                 .FindDescendant("Select_" + id)
                                 ->Parent()
                                 ->FindChild("ItemOdds")
                                 ->GetComponent<Ui::Text>()
                                 ->GetText();
    const std::string prefix = "每抽機率 ";
    // Searching backwards from position 0 can only match at the start, so this is a "starts with"
    // check. It has to hold before the text is cut up below.
    ASSERT_EQ(odds.rfind(prefix, 0), 0u) << odds;
    ASSERT_EQ(odds.back(), '%');
    // Removes the prefix, measured in bytes, and the closing percent sign: "每抽機率 0.05%" leaves
    // "0.05".
    const std::string number = odds.substr(prefix.size(), odds.size() - prefix.size() - 1);
    const auto point = number.find('.');
    // The checks on decimals apply only when there is a point. A whole number such as 10 may
    // rightly end in 0.
    if (point != std::string::npos) {
        EXPECT_LE(number.size() - point - 1, 4u) << number;
        EXPECT_NE(number.back(), '0') << number;
    }
    // The tolerance is half a unit of the fourth decimal, the largest error that rounding to four
    // places can cause.
    EXPECT_NEAR(std::stod(number), ModuleCatalogueView::ItemPercent(OverclockCatalog::Find(id)), 0.00005) << number;
}

TEST_F(ModuleCatalogueViewTest, EquippedCountsEverySlotOfEveryLoadoutAndAvailableNeverGoesBelowZero) {
    const auto& attack = First([](const auto& m) { return m.Category == OverclockCategory::Attack; });
    const auto& amp = First([](const auto& m) { return IsAmplifier(m); });
    OverclockProfileData data;
    data.Inventory = {{attack.Id, 3}, {amp.Id, 1}};
    // The fields are the hero's id, the attack slot, two further slots and the list of amplifiers.
    // The attack module sits twice in this loadout and once in "b", which makes 3. The amplifier
    // sits here and in "c", which makes 2.
    data.Loadouts.push_back({"a", attack.Id, "", attack.Id, {amp.Id}});
    data.Loadouts.push_back({"b", "", "", attack.Id, {}});
    data.Loadouts.push_back({"c", "", "", "", {amp.Id}});
    struct Case {
        const OverclockProfileData* state;
        std::string id;
        int32_t equipped;
        int32_t available;
    };
    // Available is owned minus equipped, floored at 0. The attack module gives 3 - 3 = 0, and the
    // amplifier gives 1 - 2, which becomes 0. An unknown id and a missing profile both count as 0.
    const Case cases[] = {
        {&data, attack.Id, 3, 0}, {&data, amp.Id, 2, 0}, {&data, "oc-unknown", 0, 0}, {nullptr, attack.Id, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ModuleCatalogueView::Equipped(c.state, c.id), c.equipped) << c.id;
        EXPECT_EQ(ModuleCatalogueView::Available(c.state, c.id), c.available) << c.id;
    }
    // With five copies owned and three equipped, two remain, so the zeros above come from the
    // subtraction and not from a fixed answer.
    data.Inventory[0].Count = 5;
    EXPECT_EQ(ModuleCatalogueView::Available(&data, attack.Id), 2);
}

TEST_F(ModuleCatalogueViewTest, SelectionStatusGivesTheReasonAModuleCannotBeChosen) {
    // Two attack modules of one effect (two tiers of a family), another attack module, and an amplifier.
    const auto& family = First([](const auto& m) { return m.Category == OverclockCategory::Attack; });
    const auto& sibling =
        First([&](const auto& m) { return m.Effect == family.Effect && m.Id != family.Id && !IsAmplifier(m); });
    const auto& other =
        First([&](const auto& m) { return m.Category == OverclockCategory::Attack && m.Effect != family.Effect; });
    const auto& amplifier = First([](const auto& m) { return IsAmplifier(m); });
    OverclockProfileData data;
    data.Inventory = {{family.Id, 1}, {sibling.Id, 1}, {other.Id, 1}, {amplifier.Id, 2}};
    // Hero "h" holds `other` in the edited attack slot and `family` in its universal slot, and the
    // amplifier twice (an old record); `sibling` shares the universal module's effect.
    data.Loadouts.push_back({"h", other.Id, "", family.Id, {amplifier.Id, amplifier.Id}});
    ModuleCatalogueContext context;
    context.OnlyOwned = true;
    context.Data = data;
    context.UnitId = "h";
    // Names the module in the slot being edited, which sets that slot apart from the hero's
    // others.
    context.CurrentId = other.Id;
    std::vector<std::string> picked;
    context.Select = [&](const std::string& id) { picked.push_back(id); };
    struct Case {
        const OverclockModuleDefinition* module;
        std::optional<std::string> status;
    };
    const auto free = First([](const auto& m) { return m.Category == OverclockCategory::Breach; }).Id;
    data.Inventory.push_back({free, 1});
    // The context holds its own copy of the profile, so the copy made earlier lacks the module
    // just added and has to be replaced.
    context.Data = data;
    ModuleCatalogueView& withFree = Build(context);
    // Several reasons can apply at once, and the cases fix which one wins. `other` has no free
    // copy either, but being in the edited slot comes first. `family` and the amplifier are also
    // in the hero's other slots, but having no free copy comes before sameness. `sibling` has a
    // free copy, so only its effect stands in the way.
    const Case cases[] = {
        {&other, "已裝備"},     // in the edited slot
        {&family, "使用中"},    // its only copy is equipped
        {&sibling, "同類已裝"}, // same effect as another slot of the hero
        {&amplifier, "使用中"}, // both copies are in use
        {OverclockCatalog::Find(free), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(withFree.SelectionStatus(*c.module), c.status) << c.module->Id;

    // The row's button reads the status, is off when there is one, and a tap reports the id.
    withFree.SetOwnedOnly(true);
    for (const Case& c : cases) {
        // This view lists ordinary modules, so an amplifier has no row or button to look at,
        // although its status can be asked for.
        if (c.module->Category == OverclockCategory::Amplifier) continue;
        std::string id = c.module->Id;
        // Narrowing to the module's own tier and category keeps the list short enough for its row
        // to be on the page shown, where the button can be found.
        withFree.SetTier(c.module->Tier);
        withFree.SetCategory(c.module->Category);
        Ui::Button* button = ButtonOf(withFree, "Select_" + id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->Interactable(), !c.status) << id;
        // Without a reason against it, the button carries the compare label in place of a status.
        EXPECT_EQ(LabelOf(withFree, "Select_" + id), c.status.value_or("比較")) << id;
        // The event is raised on disabled buttons as well. That only the free id ends up in
        // `picked` shows that a blocked module is not reported even when its click event fires.
        button->OnClick().Raise();
    }
    EXPECT_EQ(picked, std::vector<std::string>{free});

    // An amplifier already in another amplifier slot of the hero is the same kind.
    OverclockProfileData amps;
    // Three copies with one equipped leave two free, so a lack of copies cannot be the answer and
    // the same-kind rule has to show.
    amps.Inventory = {{amplifier.Id, 3}};
    amps.Loadouts.push_back({"h", "", "", "", {amplifier.Id}});
    ModuleCatalogueContext ampContext;
    ampContext.Amplifier = true;
    ampContext.Data = amps;
    ampContext.UnitId = "h";
    EXPECT_EQ(Build(ampContext).SelectionStatus(amplifier), "同類已裝");
    // Once the amplifier is the one in the edited slot, the same profile gives "equipped" instead
    // of "same kind".
    ampContext.CurrentId = amplifier.Id;
    EXPECT_EQ(Build(ampContext).SelectionStatus(amplifier), "已裝備");
}

TEST_F(ModuleCatalogueViewTest, RowHeightGrowsWithTheDescriptionsWrappedLines) {
    // A line wraps after 24 characters: the first string just fills one line, and the second needs
    // three, as 24 + 24 + 2.
    const std::string line24(24, 'a'), line50(50, 'b');
    struct Case {
        std::string description;
        float height;
    };
    // The height is 220 plus 65 for each line, and at least 340. One line would give 285 and is
    // raised to 340, while five lines give 220 + 325 = 545. In the last case the lines are 1, 1
    // for the empty one and 2 for the 25 characters, so 4 in all.
    const Case cases[] = {
        {"", 340},
        {"短", 340},
        {line24 + "\n" + line50 + "\n" + line24, 545},                     // 1 + 3 + 1 lines
        {std::string("攻擊力提升") + "\n\n" + line24 + "a", 220 + 65 * 4}, // an empty line counts once
    };
    for (const Case& c : cases) EXPECT_EQ(ModuleCatalogueView::RowHeight(c.description), c.height) << c.description;
}

TEST_F(ModuleCatalogueViewTest, BusyTurnsEveryButtonOffAndIdleRestoresTheirStates) {
    ModuleCatalogueContext context;
    // Back and Select are both set so that the back button and the select buttons exist and are
    // covered by the busy state.
    context.Back = [] {};
    context.Select = [](const std::string&) {};
    context.Data.emplace();
    ModuleCatalogueView& view = Build(context);
    view.SetBusy(true);
    std::vector<Ui::Button*> buttons;
    view.GetNode().GetComponentsInChildren(buttons, true);
    // Eleven filter buttons, the ownership toggle, two paging buttons and the back button make 15.
    // More than that means the rows' select buttons were collected too.
    ASSERT_GT(buttons.size(), 15u);
    for (Ui::Button* b : buttons) EXPECT_FALSE(b->Interactable()) << b->GetNode().Name();
    // Leaving the busy state must work out each button's state anew, not simply switch everything
    // on. On the first page "previous" stays off while "next" comes back.
    view.SetBusy(false);
    EXPECT_TRUE(ButtonOf(view, "BackToEquipment")->Interactable());
    EXPECT_TRUE(ButtonOf(view, "Tier_S")->Interactable());
    EXPECT_TRUE(ButtonOf(view, "NextModulePage")->Interactable());
    EXPECT_FALSE(ButtonOf(view, "PreviousModulePage")->Interactable());
    // Nothing is owned, so no select button comes back on.
    for (const auto& id : view.VisibleIds()) EXPECT_FALSE(ButtonOf(view, "Select_" + id)->Interactable()) << id;
}

TEST_F(ModuleCatalogueViewTest, AMissingContextBuildsAnEmptyCatalogueOfModules) {
    Ui::Node& root = canvas.root.CreateChild("Bare");
    // A null context is accepted and acts as a default one: ordinary modules, no profile and no
    // filter. A null parent, by contrast, leaves nothing to build on and yields null.
    ModuleCatalogueView* view = ModuleCatalogueView::Build(&root, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Context().Amplifier);
    EXPECT_EQ(view->FilteredCount(), static_cast<int32_t>(Where([](const auto& m) { return !IsAmplifier(m); }).size()));
    EXPECT_EQ(ModuleCatalogueView::Build(nullptr, nullptr), nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Modules
