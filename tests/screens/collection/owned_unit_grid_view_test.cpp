// The owned-hero grid: its window arithmetic, the step-by-step preparation, the filter button, the
// cards' binding and looks, scrolling a hundred heroes through a fixed set of pooled cards, and the
// click gates of cards inside scroll views.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "screens/collection/team_formation_drag_controller.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Ui::Node;

using Hero = std::shared_ptr<Core::Units::UnitDefinition>;

// The id also ends up in the display name, so "flare" becomes "英雄flare". Tests can therefore check
// a card's name text and its unit id from the same argument.
Hero MakeHero(std::string id, Core::Units::UnitRarity rarity = Core::Units::UnitRarity::Rare) {
    auto hero = std::make_shared<Core::Units::UnitDefinition>();
    hero->Configure(id, "英雄" + id, 20, 1, rarity, nullptr);
    return hero;
}

// IsLocked is derived as the opposite of IsOwned, so no test item can be owned and locked at once.
// The defaults give a level 1 hero of rank 0 outside the team.
std::shared_ptr<UnitCollectionItemViewModel> Item(const Hero& hero, bool owned, int32_t level = 1, int32_t rank = 0,
                                                  bool equipped = false) {
    auto item = std::make_shared<UnitCollectionItemViewModel>();
    item->Definition = hero;
    item->IsOwned = owned;
    item->IsLocked = !owned;
    item->Level = level;
    item->Constellation = rank;
    item->IsEquipped = equipped;
    return item;
}

// The first `owned` heroes are owned and the rest locked, and levels run 1 to 9 and start over.
// The ids count from hero0, so an item's index can be read back from the card that shows it; the
// pool tests rely on this.
UnitCollectionItems ManyItems(int count, int owned) {
    UnitCollectionItems items;
    for (int i = 0; i < count; ++i) items.push_back(Item(MakeHero("hero" + std::to_string(i)), i < owned, 1 + i % 9));
    return items;
}

// A missing node and a node without a Text both give "<missing>", which keeps a failed lookup
// distinct from a text that is really empty and lets the comparison fail without a crash.
std::string TextOf(const Node& card, std::string_view name) {
    const Node* node = card.FindDescendant(name, true);
    const auto* text = node ? node->GetComponent<Ui::Text>() : nullptr;
    return text ? text->GetText() : std::string("<missing>");
}

// Fixture with a headless canvas, a host that fills it and the drag controller on that host. The
// query and open callbacks write into `queries` and `opened`, so a test can check what the grid
// asked for as well as what it shows.
class GridTest : public ::testing::Test {
protected:
    GridTest() : host(UI::UiFactory::Rect("FormationRoot", canvas.root, {0, 0}, {1, 1})) {
        drag = &host.AddComponent<TeamFormationDragController>();
    }

    // Stores the items before building, because the query callback reads `source` each time the
    // grid asks. A test can thus replace or clear `source` later and have the next refresh or
    // filter change pick it up.
    OwnedUnitGridView& Build(UnitCollectionItems items, bool stepByStep = false) {
        source = std::move(items);
        OwnedUnitGridView& grid = OwnedUnitGridView::BuildWithQuery(
            host,
            [this](UnitCollectionFilter filter, UnitCollectionSort sort) {
                queries.push_back({filter, sort});
                UnitCollectionItems copy;
                // Each query hands out fresh view models, so flags the grid sets on its items,
                // such as IsEquipped, do not leak back into `source`. The hero definition behind
                // both copies is the same object, so a selection made from a `source` item still
                // matches the grid's item.
                for (const auto& item : source) copy.push_back(std::make_shared<UnitCollectionItemViewModel>(*item));
                return copy;
            },
            drag, [this](std::string_view id) { opened.emplace_back(id); }, nullptr, true, stepByStep);
        // The scroll view reports motion from its second frame on.
        canvas.engine.Frame(1 / 60.0);
        return grid;
    }

    // The viewport made exactly this size (the section keeps its own).
    static void SizeViewport(OwnedUnitGridView& grid, float width, float height) {
        // Both anchors sit at the parent's centre, so the offsets alone give the size whatever the
        // parent measures: 820 by 700 becomes (-410, -350) to (410, 350). Callers follow with
        // RefreshCards or PrepareNextCard so that the grid takes the new size in.
        Node& viewport = grid.Scroll()->GetNode();
        viewport.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-width / 2, -height / 2}, {width / 2, height / 2});
    }

    // Moves the content as a drag would and lets the scroll view report it.
    void ScrollTo(OwnedUnitGridView& grid, float y) {
        // A positive y moves the content up, so y is the distance scrolled from the top. The frame
        // afterwards is needed because the grid's window follows the scroll view's report, not the
        // assignment itself.
        grid.Content()->Transform().SetAnchoredPosition({0, y});
        canvas.engine.Frame(1 / 60.0);
    }

    // Counts a card as showing only if its whole chain of parents is active too, so with the host
    // hidden the list is empty. The result keeps pool order, which is item order only while the
    // window starts at row 0.
    static std::vector<const UnitCollectionCardView*> ActiveCards(const OwnedUnitGridView& grid) {
        std::vector<const UnitCollectionCardView*> out;
        for (const auto& ref : grid.Cards())
            if (const UnitCollectionCardView* card = ref.Get(); card && card->GetNode().ActiveInHierarchy())
                out.push_back(card);
        return out;
    }

    // The layout is brought up to date first, since the bounds are read straight afterwards. `fy`
    // runs from the bottom edge: 0.7 lands on the upper part of a card, 0.2 on the lower part
    // where the tap area lies.
    Vector2 Centre(const Node& node, float fy = 0.5f) {
        canvas.scene.UpdateCanvas();
        const Platform::Rect r = node.Transform().WorldBounds();
        return {r.x + r.width / 2, r.y + r.height * fy};
    }

    // A full press: down, 50 ms held, up at the same point, then 20 frames of 1/30 s. That leaves
    // about 0.67 s for anything the click sets going to finish before the caller checks the
    // outcome.
    void Tap(Vector2 at) {
        canvas.scene.Events().PointerDown(0, at);
        canvas.engine.Frame(0.05);
        canvas.scene.Events().PointerUp(0, at);
        for (int i = 0; i < 20; ++i) canvas.engine.Frame(1 / 30.0);
    }

    // Must stay declared before `host`: members are initialised in declaration order, and `host`
    // is created under this canvas's root.
    Testing::HeadlessCanvas canvas;
    Node& host;
    TeamFormationDragController* drag = nullptr;
    UnitCollectionItems source;
    std::vector<std::pair<UnitCollectionFilter, UnitCollectionSort>> queries;
    // Hero ids whose detail was requested, in order. Tests compare the whole list, so a tap that
    // opens a detail by mistake shows up as an extra entry.
    std::vector<std::string> opened;
};

// ---- window arithmetic ----

TEST(OwnedUnitGridWindow, CapacityAndFirstRowFollowTheViewportAndTheScroll) {
    // Cell height 276 makes a row of 300 with its gap.
    struct Case {
        const char* what;
        // Capacity is the rows that cover the viewport plus two, times four columns, and at most
        // the item count. For 700: ceil(700 / 300) = 3, plus 2 is 5 rows, so 20 cards; for ten
        // items the count caps it at 10.
        int32_t items;
        float viewport;
        // The first row is the row at the viewport's top less one, after taking off the 14 of top
        // padding. At 614: (614 - 14) / 300 = 2, so row 1; at 313 the quotient is still below 1,
        // and the result stops at 0.
        float position;
        int32_t capacity;
        // At the far end the window stops where its last row is the list's last row: 40 items make
        // 10 rows, less 5 in the window, gives 5. With 42 items the two left over start an
        // eleventh row, giving 6.
        int32_t firstRow;
    } cases[] = {
        {"ten items in two rows: all of them, never scrolled past row 0", 10, 600, 5000, 10, 0},
        {"forty items, a 700 viewport scrolled to 1000", 40, 700, 1000, 20, 2},
        {"at the top", 40, 700, 0, 20, 0},
        {"just short of the second row", 40, 700, 313, 20, 0},
        {"one row down keeps a row above", 40, 700, 614, 20, 1},
        {"far past the end stops at the last window", 40, 700, 99999, 20, 5},
        {"a hundred items: a viewport and two rows", 100, 700, 1000, 20, 2},
        {"a viewport without height keeps two rows", 100, 0, 0, 8, 0},
        {"no items", 0, 700, 0, 0, 0},
        {"a partial last row", 42, 700, 99999, 20, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OwnedUnitGridView::Capacity(c.items, c.viewport, 276), c.capacity) << c.what;
        // The expected capacity is passed in, not the computed one, so a wrong Capacity does not
        // also fail this check.
        EXPECT_EQ(OwnedUnitGridView::FirstRow(c.position, 276, c.items, c.capacity), c.firstRow) << c.what;
    }
}

TEST_F(GridTest, FortyItemsInA700ViewportBindTwentyCardsAndScrollToStartIndexEight) {
    OwnedUnitGridView& grid = Build(ManyItems(40, 40));
    SizeViewport(grid, 820, 700);
    grid.RefreshCards();
    // The width is used up exactly: 16 of padding on each side, four cells of 185 and three gaps
    // of 16 add up to 820. The positions checked further down depend on these sizes.
    ASSERT_FLOAT_EQ(grid.CellWidth(), 185);
    ASSERT_FLOAT_EQ(grid.CellHeight(), 276);
    EXPECT_EQ(grid.Cards().size(), 20u);
    // Ten rows of 276 with nine gaps of 24, the top and bottom padding.
    EXPECT_FLOAT_EQ(grid.Content()->Transform().GetRect().height, 10 * 276 + 9 * 24 + 14 + 32);

    ScrollTo(grid, 1000);
    EXPECT_EQ(grid.FirstBoundRow(), 2);
    // Items 8..27 are bound, each on its ring position, at its cell.
    for (int i = 8; i < 28; ++i) {
        // An item keeps the slot index modulo pool size wherever the window stands. With 20 cards,
        // items 8 to 19 stay in slots 8 to 19 and items 20 to 27 reuse slots 0 to 7, so a scroll
        // rebinds the cards that left and moves no others.
        const UnitCollectionCardView& card = *grid.Cards()[static_cast<size_t>(i % 20)];
        EXPECT_EQ(card.UnitId(), "hero" + std::to_string(i));
        const Vector2 at = card.Transform().AnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, 16 + 201.0f * static_cast<float>(i % 4) + 92.5f) << i;
        // The anchored position is the card's centre, hence the extra half height of 138. The
        // division i / 4 is on integers and gives the row: item 9 is in row 2, so y is -14 - 600 -
        // 138 = -752.
        EXPECT_FLOAT_EQ(at.y, -14 - 300.0f * static_cast<float>(i / 4) - 138) << i;
        EXPECT_EQ(card.GetNode().Name(), "UnitCard_hero" + std::to_string(i));
    }
}

TEST_F(GridTest, FewerItemsThanAViewportMakeOneCardEachAndNeverScrollTheWindow) {
    OwnedUnitGridView& grid = Build(ManyItems(10, 10));
    SizeViewport(grid, 820, 600);
    grid.RefreshCards();
    EXPECT_EQ(grid.Cards().size(), 10u);
    // Ten items fill three rows and all have a card, so the window has nowhere to go and the first
    // row stays 0 even with the content moved.
    ScrollTo(grid, 400);
    EXPECT_EQ(grid.FirstBoundRow(), 0);
    EXPECT_EQ(grid.Cards()[9]->UnitId(), "hero9");
}

// ---- step by step ----

TEST_F(GridTest, StepByStepAddsOneBoundCardPerStepAndReportsTheFirstViewport) {
    OwnedUnitGridView& grid = Build(ManyItems(100, 60), true);
    SizeViewport(grid, 820, 700);
    // Built step by step, the grid holds its items but no cards yet. It must not call itself ready
    // here, or a page without cards would be shown.
    EXPECT_TRUE(grid.Preparing());
    EXPECT_TRUE(grid.Cards().empty());
    EXPECT_FALSE(grid.FirstViewportReady());
    int steps = 0;
    bool more = true;
    while (more) {
        // The return value says whether more cards are to come, so the call that makes the last
        // card already returns false. The loop therefore counts that call too and ends at 20.
        more = grid.PrepareNextCard();
        ++steps;
        ASSERT_EQ(grid.Cards().size(), static_cast<size_t>(steps));
        EXPECT_EQ(grid.Cards().back()->UnitId(), "hero" + std::to_string(steps - 1));
        // Three visible rows and one more are enough to show the page.
        EXPECT_EQ(grid.FirstViewportReady(), steps >= 16) << steps;
        // Fails the test at the first card beyond the capacity, which also keeps the loop from
        // running on if preparation did not end.
        ASSERT_LE(steps, 20);
    }
    EXPECT_EQ(steps, 20);
    EXPECT_FALSE(grid.Preparing());
    EXPECT_EQ(grid.FirstBoundRow(), 0);
    // Calling again after the end is allowed and adds nothing.
    EXPECT_FALSE(grid.PrepareNextCard());
    // Prepared, the grid follows the scroll like any other.
    ScrollTo(grid, 1000);
    // Slot 8 still shows hero8 after the scroll because the window now starts at row 2, which is
    // item 8.
    EXPECT_EQ(grid.Cards()[8]->UnitId(), "hero8");
    EXPECT_EQ(grid.FirstBoundRow(), 2);
}

// Three heroes are fewer than the 16 cards that normally make the first viewport ready, so the
// threshold drops to the item count. Without that cap a short list would never count as ready.
TEST_F(GridTest, AFewHeroesAreReadyOnlyOnceEachHasItsCard) {
    OwnedUnitGridView& grid = Build(ManyItems(3, 3), true);
    SizeViewport(grid, 820, 700);
    EXPECT_FALSE(grid.FirstViewportReady());
    EXPECT_TRUE(grid.PrepareNextCard());
    EXPECT_FALSE(grid.FirstViewportReady());
    EXPECT_TRUE(grid.PrepareNextCard());
    EXPECT_FALSE(grid.FirstViewportReady());
    EXPECT_FALSE(grid.PrepareNextCard());
    EXPECT_TRUE(grid.FirstViewportReady());
    EXPECT_EQ(grid.Cards().size(), 3u);
}

// Cards made so far were counted for a 700 viewport. A new height changes the capacity from 20 to
// 24, so going on one by one would aim at an outdated total; the next step fills the whole window
// instead and reports that nothing is left.
TEST_F(GridTest, ResizingDuringPreparationEndsItAndLaysEveryCardOutAtOnce) {
    OwnedUnitGridView& grid = Build(ManyItems(100, 60), true);
    SizeViewport(grid, 820, 700);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(grid.PrepareNextCard());
    SizeViewport(grid, 820, 1000);
    EXPECT_FALSE(grid.PrepareNextCard());
    EXPECT_FALSE(grid.Preparing());
    // ceil(1000 / 300) = 4 rows and two more.
    ASSERT_EQ(grid.Cards().size(), 24u);
    for (size_t i = 0; i < 24; ++i) {
        EXPECT_TRUE(grid.Cards()[i]->GetNode().ActiveSelf()) << i;
        EXPECT_EQ(grid.Cards()[i]->UnitId(), "hero" + std::to_string(i));
    }
    EXPECT_TRUE(grid.FirstViewportReady());
}

// With no height there is nothing to lay out, so preparation stops without making a card and the
// caller's loop ends. The grid is not stuck afterwards: an ordinary refresh makes all 20 cards
// once the viewport has a size.
TEST_F(GridTest, AViewportWithoutSizeEndsPreparationAndLaysOutOnceItHasOne) {
    OwnedUnitGridView& grid = Build(ManyItems(30, 30), true);
    SizeViewport(grid, 820, 0);
    EXPECT_FALSE(grid.PrepareNextCard());
    EXPECT_FALSE(grid.Preparing());
    EXPECT_TRUE(grid.Cards().empty());
    SizeViewport(grid, 820, 700);
    grid.RefreshCards();
    EXPECT_EQ(grid.Cards().size(), 20u);
}

// A refresh takes over from preparation: after one prepared card it makes the other 19 in one go,
// and Preparing turns false so that the caller stops stepping.
TEST_F(GridTest, RefreshingDuringPreparationEndsItWithTheWholeWindow) {
    OwnedUnitGridView& grid = Build(ManyItems(100, 60), true);
    SizeViewport(grid, 820, 700);
    ASSERT_TRUE(grid.PrepareNextCard());
    grid.RefreshCards();
    EXPECT_FALSE(grid.Preparing());
    EXPECT_EQ(grid.Cards().size(), 20u);
}

// ---- filter ----

TEST_F(GridTest, CyclingTheFilterSevenTimesComesBackToAllEachTimeCancellingAndScrollingToTheTop) {
    OwnedUnitGridView& grid = Build(ManyItems(60, 40));
    SizeViewport(grid, 820, 700);
    grid.RefreshCards();
    // The label node is fetched once and read after each cycle, so the button has to change its
    // text in place; a rebuilt button would leave this pointer behind.
    const Node* label = host.FindDescendant("CollectionFilter", true)->FindChild("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Ui::Text>()->GetText(), "全部");
    const char* expected[] = {"攻擊", "支援", "控制", "特殊", "傳奇", "可升級", "全部"};
    for (int i = 0; i < 7; ++i) {
        // Each round first scrolls away from the top and starts a selection, so the checks below
        // cannot pass merely because the state was already clean.
        ScrollTo(grid, 900);
        drag->BeginTapSelection(source[static_cast<size_t>(i)]->Definition.get());
        ASSERT_TRUE(drag->IsTapSelecting());
        // Cleared just before the cycle so that the size check proves one query per change,
        // without the ones made by building or refreshing.
        queries.clear();
        grid.CycleFilter();
        // The filter's number goes up by one and wraps after seven: the round with i = 0 ends on
        // 1, the one with i = 6 on 0, which is All again.
        EXPECT_EQ(static_cast<int>(grid.Filter()), (i + 1) % 7);
        EXPECT_EQ(OwnedUnitGridView::FilterLabel(grid.Filter()), expected[i]);
        EXPECT_EQ(label->GetComponent<Ui::Text>()->GetText(), expected[i]);
        ASSERT_EQ(queries.size(), 1u);
        EXPECT_EQ(queries[0].first, grid.Filter());
        EXPECT_EQ(queries[0].second, UnitCollectionSort::Rarity);
        EXPECT_FALSE(drag->IsTapSelecting()) << expected[i];
        EXPECT_EQ(grid.Content()->Transform().AnchoredPosition().y, 0) << expected[i];
        EXPECT_EQ(grid.FirstBoundRow(), 0);
        for (const UnitCollectionCardView* card : ActiveCards(grid))
            EXPECT_FALSE(card->GetNode().GetComponent<Ui::Outline>()->Enabled()) << card->UnitId();
    }
    EXPECT_EQ(grid.Filter(), UnitCollectionFilter::All);
}

TEST_F(GridTest, TheFilterButtonCyclesAndLabelsOutsideTheTablesFallBackToTheFirst) {
    OwnedUnitGridView& grid = Build(ManyItems(8, 8));
    Ui::Button* button = host.FindDescendant("CollectionFilter", true)->GetComponent<Ui::Button>();
    button->Press();
    // The press is given about 0.67 s of frames before the filter is read, since its effect need
    // not arrive within Press itself.
    for (int i = 0; i < 20; ++i) canvas.engine.Frame(1 / 30.0);
    EXPECT_EQ(grid.Filter(), UnitCollectionFilter::Attack);
    // Numbers beyond the label tables, 9 for the filter and 7 for the sort, must give the first
    // label instead of reading past the end.
    EXPECT_EQ(OwnedUnitGridView::FilterLabel(static_cast<UnitCollectionFilter>(9)), "全部");
    EXPECT_EQ(OwnedUnitGridView::SortLabel(static_cast<UnitCollectionSort>(7)), "稀有度");
    EXPECT_EQ(OwnedUnitGridView::SortLabel(UnitCollectionSort::ObtainStatus), "取得狀態");
    grid.CycleSort();
    EXPECT_EQ(grid.Sort(), UnitCollectionSort::Level);
    // Changing the sort has to query again with the new order, not just change the value that Sort
    // returns.
    EXPECT_EQ(queries.back().second, UnitCollectionSort::Level);
}

TEST_F(GridTest, AFilterWithoutHeroesLeavesNoStaleCardsShowing) {
    OwnedUnitGridView& grid = Build(ManyItems(12, 12));
    SizeViewport(grid, 820, 700);
    grid.RefreshCards();
    ASSERT_EQ(ActiveCards(grid).size(), 12u);
    // Emptying the source makes the next query return nothing. The twelve pooled cards then have
    // to be switched off, and the content shrinks to its padding, 14 + 32 = 46.
    source.clear();
    grid.CycleFilter();
    EXPECT_TRUE(grid.Items().empty());
    EXPECT_TRUE(ActiveCards(grid).empty());
    EXPECT_FLOAT_EQ(grid.Content()->Transform().GetRect().height, 14 + 32);
    // An empty list has no card to wait for, so it counts as ready at once; otherwise a page
    // waiting for readiness would wait forever.
    EXPECT_TRUE(grid.FirstViewportReady());
}

TEST_F(GridTest, HeroesRefreshedWhileTheGridIsHiddenShowWhenItShowsAgain) {
    OwnedUnitGridView& grid = Build(ManyItems(12, 12));
    ASSERT_EQ(grid.Cards()[0]->UnitId(), "hero0");
    // Twelve heroes are replaced by two while the parent is inactive. The ten spare cards must be
    // switched off themselves, because a card hidden merely by its parent would come back with its
    // old hero when the host is shown.
    host.SetActive(false);
    source = {Item(MakeHero("nova"), true), Item(MakeHero("arc"), false)};
    grid.RefreshCards();
    host.SetActive(true);
    const auto shown = ActiveCards(grid);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->UnitId(), "nova");
    EXPECT_EQ(shown[1]->UnitId(), "arc");
}

// ---- cards ----

TEST_F(GridTest, OwnedAndLockedCardsShowTheirNameTextsTapAreaAndLock) {
    // Rank texts do not go below zero, so -3 reads "星命 0". For a locked hero both numbers give way
    // to a dash, even though the item carries level 5 and rank 4.
    struct Case {
        bool owned;
        int32_t level;
        int32_t rank;
        const char* levelText;
        const char* rankText;
    } cases[] = {
        {true, 7, 2, "等級 7", "星命 2"},
        {true, 1, -3, "等級 1", "星命 0"},
        {false, 5, 4, "等級 —", "星命 —"},
    };
    OwnedUnitGridView& grid = Build({});
    for (const Case& c : cases) {
        // Cards are created directly under an empty grid's content, so each case tests Create and
        // its first binding without the pool taking part.
        UnitCollectionCardView& card = UnitCollectionCardView::Create(
            *grid.Content(), Item(MakeHero("flare"), c.owned, c.level, c.rank), drag, grid.Scroll(), nullptr);
        const Node& node = card.GetNode();
        EXPECT_EQ(node.Name(), "UnitCard_flare");
        EXPECT_EQ(card.UnitId(), "flare");
        EXPECT_EQ(TextOf(node, "HeroName"), "英雄flare") << "every hero is named, owned or not";
        EXPECT_EQ(TextOf(node, "Level"), c.levelText);
        EXPECT_EQ(TextOf(node, "Constellation"), c.rankText);
        const Node* tap = node.FindDescendant("TapReplace", true);
        EXPECT_EQ(tap->ActiveSelf(), c.owned);
        // The tap area of a locked hero is both inactive and not interactable, so a press on it
        // cannot select the hero.
        EXPECT_EQ(tap->GetComponent<Ui::Button>()->Interactable(), c.owned);
        const Node* veil = node.FindDescendant("LockedOverlay", true);
        EXPECT_EQ(veil->ActiveSelf(), !c.owned);
        EXPECT_GT(veil->GetComponent<Ui::Image>()->GetColor().a, 0.3f) << "a hero not owned is seen dimmed";
        EXPECT_EQ(node.GetComponent<UnitCollectionDragSource>()->Scroll(), grid.Scroll());
        // The portrait keeps full alpha for locked heroes as well; the dimming comes from the
        // overlay alone.
        EXPECT_FLOAT_EQ(node.FindDescendant("Portrait", true)->GetComponent<Ui::CanvasGroup>()->Alpha(), 1);
    }
    UnitCollectionCardView& card =
        UnitCollectionCardView::Create(*grid.Content(), Item(MakeHero("a"), true), drag, grid.Scroll(), nullptr);
    // Binding nothing is a caller's error and throws, so a card cannot be left without an item by
    // a silent no-op.
    EXPECT_THROW(card.Bind(nullptr), Platform::ArgumentNullError);
}

TEST_F(GridTest, TheUpperCardOpensTheDetailAndTheLowerPartSelectsOnlyOwnedHeroes) {
    UnitCollectionItems items = {Item(MakeHero("owned"), true, 3), Item(MakeHero("locked"), false)};
    OwnedUnitGridView& grid = Build(items);
    canvas.scene.UpdateCanvas();
    const Node& owned = grid.Cards()[0]->GetNode();
    const Node& locked = grid.Cards()[1]->GetNode();

    // At 0.7 of the height the press misses the tap area and reaches the card itself, which opens
    // the detail and leaves the selection alone.
    Tap(Centre(owned, 0.7f));
    EXPECT_EQ(opened, (std::vector<std::string>{"owned"}));
    EXPECT_FALSE(drag->IsTapSelecting());

    Tap(Centre(owned, 0.2f));
    EXPECT_EQ(drag->TapSelectedUnitId(), std::optional<std::string>("owned"));
    // The size is still 1, which proves that a tap on the lower part does not also pass through to
    // the card and open the detail.
    EXPECT_EQ(opened.size(), 1u);
    // The same tap again ends the selection.
    Tap(Centre(owned, 0.2f));
    EXPECT_FALSE(drag->IsTapSelecting());

    // A locked hero has no tap area: its lower part opens the detail too.
    Tap(Centre(locked, 0.2f));
    EXPECT_FALSE(drag->IsTapSelecting());
    EXPECT_EQ(opened, (std::vector<std::string>{"owned", "locked"}));
}

TEST_F(GridTest, SelectedEquippedAndPlainCardsLookAsTheirStateCallsFor) {
    const Color gold = UI::OrluneUi::Gold();
    const Color locked{0.82f, 0.84f, 0.94f, 1};
    struct Case {
        // Order of precedence: a locked card ignores both flags, then selection wins over the
        // team's mark, then the mark over the plain look. The first case sets both flags to prove
        // the middle step.
        const char* what;
        bool owned;
        bool equipped;
        bool selected;
        // The selected face is white blended by 0.24 toward the tint: red is 1 - 0.58 * 0.24 =
        // 0.8608 and green 1 - 0.08 * 0.24 = 0.9808, while blue stays 1.
        Color face;
        bool outlined;
        Color outline;
        Vector2 distance;
    } cases[] = {
        {"selected",
         true,
         true,
         true,
         {1 - 0.58f * 0.24f, 1 - 0.08f * 0.24f, 1, 1},
         true,
         {0.42f, 0.94f, 1, 1},
         {5, -5}},
        {"equipped", true, true, false, {1, 1, 1, 1}, true, gold, {3, -3}},
        {"plain", true, false, false, {1, 1, 1, 1}, false, {}, {3, -3}},
        {"locked and selected", false, false, true, locked, false, UI::OrluneUi::Disabled(), {3, -3}},
        {"locked and equipped", false, true, false, locked, false, UI::OrluneUi::Disabled(), {3, -3}},
    };
    OwnedUnitGridView& grid = Build({});
    for (const Case& c : cases) {
        UnitCollectionCardView& card = UnitCollectionCardView::Create(
            *grid.Content(), Item(MakeHero("volt"), c.owned, 2, 0, c.equipped), drag, grid.Scroll(), nullptr);
        // The scale is knocked off 1 beforehand, so the check at the end of the loop shows that
        // applying a look sets it back.
        card.Transform().SetLocalScale({0.9f, 0.9f, 1});
        card.SetTapSelected(c.selected);
        const Color face = card.GetNode().GetComponent<Ui::Image>()->GetColor();
        EXPECT_NEAR(face.r, c.face.r, 1e-5) << c.what;
        EXPECT_NEAR(face.g, c.face.g, 1e-5) << c.what;
        EXPECT_NEAR(face.b, c.face.b, 1e-5) << c.what;
        const Ui::Outline* outline = card.GetNode().GetComponent<Ui::Outline>();
        EXPECT_EQ(outline->Enabled(), c.outlined) << c.what;
        // A plain owned card has its outline switched off and no agreed colour, so its colour is
        // skipped. Locked cards are checked even with the outline off.
        if (c.outlined || !c.owned) {
            EXPECT_EQ(outline->EffectColor(), c.outline) << c.what;
        }
        EXPECT_EQ(outline->EffectDistance(), c.distance) << c.what;
        EXPECT_FLOAT_EQ(card.Transform().LocalScale().x, 1) << c.what;
    }
}

TEST_F(GridTest, CardsFollowTheControllersTapSelectionAndTheEquippedSet) {
    OwnedUnitGridView& grid = Build(ManyItems(8, 8));
    canvas.scene.UpdateCanvas();
    // Fetches the outline anew on each call, so the checks follow whatever card the slot holds at
    // that moment.
    auto outline = [&](size_t i) { return grid.Cards()[i]->GetNode().GetComponent<Ui::Outline>(); };

    // No refresh is called between the selection and the checks: the cards have to react to the
    // controller's change by themselves.
    drag->BeginTapSelection(grid.Items()[2]->Definition.get());
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(outline(i)->Enabled(), i == 2) << i;
    EXPECT_EQ(outline(2)->EffectDistance(), Vector2(5, -5));
    drag->CancelTapSelection();
    for (size_t i = 0; i < 8; ++i) EXPECT_FALSE(outline(i)->Enabled()) << i;

    // The set is passed by address and a null pointer stands for no team at all, as the call near
    // the end shows; that call must clear both the items' flags and the outlines.
    const std::set<std::string, std::less<>> team = {"hero1", "hero5"};
    grid.RefreshEquipped(&team);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(grid.Items()[i]->IsEquipped, i == 1 || i == 5) << i;
        EXPECT_EQ(outline(i)->Enabled(), i == 1 || i == 5) << i;
    }
    EXPECT_EQ(outline(5)->EffectColor(), UI::OrluneUi::Gold());
    // A selected hero in the team shows the selection over the team's mark.
    drag->BeginTapSelection(grid.Items()[5]->Definition.get());
    EXPECT_EQ(outline(5)->EffectDistance(), Vector2(5, -5));
    // Ending the selection first matters: a selected card keeps its outline for that reason, and
    // the last loop expects every outline off.
    drag->CancelTapSelection();
    grid.RefreshEquipped(nullptr);
    for (size_t i = 0; i < 8; ++i) EXPECT_FALSE(grid.Items()[i]->IsEquipped) << i;
    for (size_t i = 0; i < 8; ++i) EXPECT_FALSE(outline(i)->Enabled()) << i;
}

TEST_F(GridTest, AHundredHeroesScrollTopToBottomThroughTheCapacityRebindingOnlyOnRowChanges) {
    OwnedUnitGridView& grid = Build(ManyItems(100, 100), true);
    SizeViewport(grid, 820, 700);
    while (grid.PrepareNextCard()) {}
    const size_t capacity = grid.Cards().size();
    ASSERT_EQ(capacity, 20u);
    ASSERT_EQ(grid.CardsMade(), capacity);
    // The furthest scroll: 25 rows make 25 * 276 + 24 * 24 + 46 = 7522, less the 700 viewport
    // leaves 6822.
    const float end = grid.Content()->Transform().GetRect().height - 700;
    int32_t row = grid.FirstBoundRow();
    int64_t binds = grid.BindCount();
    int rowChanges = 0;
    // Steps of 37 are far shorter than a 300 row, so most steps stay within a row and none skips
    // one. The bound goes one step past the end and the position is clamped, so the very end is
    // visited too.
    for (float y = 0; y <= end + 37; y += 37) {
        ScrollTo(grid, std::min(y, end));
        EXPECT_EQ(grid.CardsMade(), capacity);
        EXPECT_EQ(ActiveCards(grid).size(), capacity);
        const int32_t now = grid.FirstBoundRow();
        const int64_t rebound = grid.BindCount() - binds;
        // Inside a row the cards travel with the content, so any new binding would be wasted work
        // on every frame of a scroll.
        if (now == row) {
            EXPECT_EQ(rebound, 0) << "at " << y;
        } else {
            ++rowChanges;
            // Only the row that came into the window is bound again.
            EXPECT_EQ(rebound, OwnedUnitGridView::Columns * std::abs(now - row)) << "at " << y;
        }
        row = now;
        binds = grid.BindCount();
        // Every hero whose cell meets the viewport is shown by a card in that cell.
        const float top = std::min(y, end);
        for (int i = 0; i < 100; ++i) {
            const float cellTop = 14 + 300.0f * static_cast<float>(i / 4);
            // Skips cells wholly above or below the viewport. Cells that merely touch an edge are
            // still checked, so a window that shifts one row late is caught.
            if (cellTop + 276 < top || cellTop > top + 700) continue;
            const UnitCollectionCardView& card = *grid.Cards()[static_cast<size_t>(i) % capacity];
            ASSERT_EQ(card.UnitId(), "hero" + std::to_string(i)) << "at " << y;
            ASSERT_FLOAT_EQ(card.Transform().AnchoredPosition().y, -cellTop - 138) << i;
        }
    }
    // The window starts at row 0 and stops at 25 - 5 = 20, moving one row at a time, which makes
    // 20 changes.
    EXPECT_EQ(rowChanges, 20);
    EXPECT_EQ(grid.Cards()[99 % capacity]->UnitId(), "hero99");
}

// ---- click gates ----

class ClickGateTest : public ::testing::Test {
protected:
    ClickGateTest()
        : viewport(UI::UiFactory::Rect("List", canvas.root, {0, 0}, {1, 1})),
          content(UI::UiFactory::Rect("Content", viewport, {0, 1}, {1, 1})),
          scroll(viewport.AddComponent<Ui::ScrollRect>()) {
        content.Transform().SetPivot({0.5f, 1});
        content.Transform().SetSizeWithCurrentAnchors(Ui::Axis::Vertical, 5000);
        scroll.SetContent(&content);
        scroll.SetViewport(&viewport);
        // Without inertia the content does not glide on by itself, so motion comes just from what
        // the test sets and the waits can be exact.
        scroll.SetInertia(false);
    }
    // Passes the time as one single frame, so the waits add up to exact totals: 0.06 and then
    // 0.011 make 0.071 s.
    void Wait(double seconds) { canvas.engine.Frame(seconds); }

    Testing::HeadlessCanvas canvas;
    Node& viewport;
    Node& content;
    Ui::ScrollRect& scroll;
};

TEST_F(ClickGateTest, AScrollViewHasOneGateWhichWaitsSeventyMillisecondsAfterMotion) {
    EXPECT_EQ(CollectionScrollClickGate::For(nullptr), nullptr);
    CollectionScrollClickGate* gate = CollectionScrollClickGate::For(&scroll);
    ASSERT_NE(gate, nullptr);
    // Asking again returns the same component, so all cards in one list share one record of its
    // last motion.
    EXPECT_EQ(CollectionScrollClickGate::For(&scroll), gate);
    EXPECT_TRUE(gate->CanClick());

    content.Transform().SetAnchoredPosition({0, 300});
    // The gate notices the new position at the moment it is asked, with no frame in between. At
    // 0.06 s it still refuses, at 0.071 s it allows.
    EXPECT_FALSE(gate->CanClick());
    Wait(0.06);
    EXPECT_FALSE(gate->CanClick());
    Wait(0.011);
    EXPECT_TRUE(gate->CanClick());

    // A glide counts as motion while its speed lasts.
    scroll.SetVelocity({0, 40});
    EXPECT_FALSE(gate->CanClick());
    // A remaining speed of 0.5 no longer counts as motion, whereas 40 does. Without such a
    // threshold the tail of a glide would block clicks long after the list looks still.
    scroll.SetVelocity({0, 0.5f});
    Wait(0.08);
    EXPECT_TRUE(gate->CanClick());

    Ui::PointerEventData e;
    e.eligibleForClick = true;
    // Starting a drag takes the click away from the pointer event at once. While the drag lasts,
    // time does not help: a full second later the gate still refuses, and the 70 ms count from the
    // drag's end.
    gate->OnBeginDrag(e);
    EXPECT_FALSE(e.eligibleForClick);
    Wait(1);
    EXPECT_FALSE(gate->CanClick());
    e.eligibleForClick = true;
    gate->OnEndDrag(e);
    EXPECT_FALSE(e.eligibleForClick);
    Wait(0.05);
    EXPECT_FALSE(gate->CanClick());
    Wait(0.03);
    EXPECT_TRUE(gate->CanClick());

    gate->SetEnabled(false);
    gate->SetEnabled(true);
    // Enabling starts a new wait, so a list that has just come back does not accept a click
    // straight away.
    EXPECT_FALSE(gate->CanClick());
}

TEST_F(ClickGateTest, ACardPressedWhileTheListGlidesIsNoClick) {
    Node& card = UI::UiFactory::Rect("Card", content, {0, 1}, {1, 1});
    auto& guard = card.AddComponent<CollectionCardClickGuard>();
    Ui::PointerEventData press;
    // Without a scroll view every press is a click.
    guard.OnPointerDown(press);
    EXPECT_TRUE(guard.CanClick());

    guard.Configure(&scroll);
    // The guard needs two approvals, one at the press and one at the release. Here the press comes
    // 0.03 s after motion and is refused; the 0.2 s wait would satisfy the gate by itself, but the
    // refusal sticks to that press until the next one.
    content.Transform().SetAnchoredPosition({0, 120});
    Wait(0.03);
    guard.OnPointerDown(press);
    Wait(0.2);
    EXPECT_FALSE(guard.CanClick()) << "pressed 0.03 s after the last motion";

    guard.OnPointerDown(press);
    EXPECT_TRUE(guard.CanClick());
    // Allowed at the press, but the list moved before the release.
    content.Transform().SetAnchoredPosition({0, 160});
    EXPECT_FALSE(guard.CanClick());
}

} // namespace
} // namespace Pelloran::Screens::Collection
