// Upgrade cards: their states, the ability layouts, the pursuit line and the long-press trait popup.
#include "screens/battle/hud/battle_upgrade_card_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/units/battle_upgrade_definition.h"
#include "platform/canvas/event_system.h"
#include "tests/screens/battle/hud/hud_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;
using Testing::HudTest;

// Drives an upgrade card inside a small scene: a test binds a hero, feeds it state, ability or
// pursuit values or pointer events, steps frames, and reads labels, anchors and the hold popup
// back. The card under test sits in slot 0 of the strip, and its two callbacks only count, so a
// press shows up as an upgrade or as an ability. Tests bind the hero before anything else, because
// levels, prices and ability text are shown for the bound hero. Time matters only for the long
// press: a release before 0.35 s is a tap, and holding longer opens the popup and cancels the tap.
class UpgradeCardTest : public HudTest {
protected:
    UpgradeCardTest()
        : strip(BattleUpgradeCardView::BuildStrip("BattleUpgradeBar", root, {0.045f, 0.016f}, {0.955f, 0.132f})),
          card(
              "BattleUpgrade_syl", strip, 0, [this] { ++upgrades; }, [this] { ++abilities; }),
          hero(Hero("syl", "遊俠")) {}

    // The canvas is laid out first because world bounds come from the layout; after a node is
    // added or re-anchored, older bounds could send the pointer to the wrong place. The
    // rectangle's x and y are its lower corner, hence the added half sizes.
    Vector2 Centre(const Node& node) {
        scene.UpdateCanvas();
        const Platform::Rect r = node.Transform().WorldBounds();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // Declaration order is construction order: the card's constructor takes the strip, so the
    // strip has to stay above it.
    Node& strip;
    BattleUpgradeCardView card;
    std::shared_ptr<Core::Units::UnitDefinition> hero;
    int upgrades = 0;
    int abilities = 0;
};

// Five slots share the width between 0.015 and 0.985, which is 0.97 / 5 = 0.194 each. Slot 0
// therefore ends at 0.015 + 0.194 = 0.209, and slot 4 ends at 0.015 + 5 * 0.194 = 0.985.
TEST_F(UpgradeCardTest, BuildsOneFifthOfTheStripAndStartsNotInteractable) {
    EXPECT_EQ(card.Root().Name(), "BattleUpgrade_syl");
    EXPECT_NEAR(card.Root().Transform().AnchorMin().x, 0.015f, 1e-6f);
    EXPECT_NEAR(card.Root().Transform().AnchorMax().x, 0.209f, 1e-6f);
    BattleUpgradeCardView last("BattleUpgrade_4", strip, 4, {});
    EXPECT_NEAR(last.Root().Transform().AnchorMax().x, 0.985f, 1e-5f);
    EXPECT_FALSE(card.Button().Interactable());
    // The ability button is created by the first ability bind, so callers have to expect null on a
    // card that never had one.
    EXPECT_EQ(card.AbilityButton(), nullptr);
    for (const char* name : {"UnitVisual", "UnitName", "Level", "UpgradeAction"})
        EXPECT_NE(card.Root().FindChild(name), nullptr) << name;
}

// Levels are stored from zero and shown plus one, so 2 reads as 等級 3. A negative level or price
// means there is none and reads as a dash.
TEST_F(UpgradeCardTest, StatesAsATable) {
    struct Case {
        int level, cost;
        bool affordable, maxed, blocked;
        const char* levelText;
        const char* costText;
        bool interactable;
        bool inkCost;
    };
    // The cost is in ink when the card can be pressed or is maxed. A blocked card takes the
    // unaffordable colour even when the coins suffice, as in the row with level 3 and cost 400.
    const Case cases[] = {
        {0, 120, true, false, false, "等級 1", "$120", true, true},
        {2, 12500, true, false, false, "等級 3", "$12,500", true, true},
        {1, 300, false, false, false, "等級 2", "$300", false, false}, // too poor
        {6, 0, true, true, false, "等級 7", "已滿級", false, true},    // maxed stays in ink
        {3, 400, true, false, true, "等級 4", "$400", false, false},   // input blocked
        {2, -1, true, false, false, "等級 3", "—", false, false},      // no price
        {-1, -1, true, false, false, "—", "—", false, false},          // no hero on this card
    };
    // The hero stays bound for all rows, so the dashes in the last row come from the level of -1
    // and not from a null hero.
    card.BindUnit(hero.get(), nullptr);
    // The rows run on one card without a reset between them, so each also checks that the text and
    // colour left by the row before are replaced.
    for (const Case& c : cases) {
        card.BindState(c.level, c.cost, c.affordable, c.maxed, c.blocked);
        SCOPED_TRACE(testing::Message() << "level " << c.level << " cost " << c.cost);
        EXPECT_EQ(card.LevelLabel().GetText(), c.levelText);
        EXPECT_EQ(card.CostLabel().GetText(), c.costText);
        EXPECT_EQ(card.Button().Interactable(), c.interactable);
        EXPECT_EQ(card.CostLabel().GetColor(),
                  c.inkCost ? UI::CrystalUi::Ink() : BattleUpgradeCardView::UnaffordableCost);
    }
}

TEST_F(UpgradeCardTest, TheHeroIsShownAsItsBallWithTheOrbArtOfTheBoard) {
    const auto look = Visuals::HeroBallVisuals::For("syl");
    // The portrait is compared by pointer below, so it must hold this very definition and not an
    // equal copy.
    card.BindUnit(hero.get(), look.get());
    const Visuals::HeroBallPortrait& portrait = card.HeroPortrait();
    EXPECT_EQ(portrait.View().Definition(), look.get());
    // The glass is dereferenced on the following lines, so a missing one has to end the test here.
    ASSERT_NE(portrait.Orb().Glass(), nullptr);
    EXPECT_TRUE(portrait.Orb().Glass()->GetNode().ActiveInHierarchy());
    EXPECT_EQ(portrait.Orb().Glass()->Hero(), "syl");
    // The tint comes from the hero's definition, while the art is chosen by the hero's id.
    EXPECT_EQ(portrait.Orb().Glass()->Tint(), hero->ImpactColor());
}

TEST_F(UpgradeCardTest, ACardWithoutAHeroShowsNotSetAndIgnoresPresses) {
    card.BindUnit(nullptr, nullptr);
    // Level 0 at an affordable 100 would read 等級 1 and $100 on a card with a hero. Without one,
    // the dashes must win over valid numbers.
    card.BindState(0, 100, true, false, false);
    EXPECT_EQ(card.NameLabel().GetText(), "未配置");
    EXPECT_EQ(card.LevelLabel().GetText(), "—");
    EXPECT_EQ(card.CostLabel().GetText(), "—");
    EXPECT_FALSE(card.Button().Interactable());
    EXPECT_FALSE(card.Root().FindChild("UnitVisual")->ActiveSelf());
    const Vector2 at = Centre(card.Root());
    scene.Events().PointerDown(0, at);
    // Half a second is well past the 0.35 s hold, so a card with a hero would have opened its
    // popup by now.
    Wait(0.5f);
    EXPECT_FALSE(card.TraitHold().Tracking());
    EXPECT_EQ(card.TraitHold().Popup(), nullptr);
    scene.Events().PointerUp(0, at);
}

TEST_F(UpgradeCardTest, RepeatingTheSameStateRewritesOnlyInteractionAndCostColour) {
    card.BindUnit(hero.get(), nullptr);
    card.BindState(2, 300, true, false, false);
    card.TraitHold().SetUpgrade(5, 999, true); // a marker the next bind would overwrite
    // Level, price and maxed repeat the first bind and only affordability changes. The button and
    // cost colour must still follow it, while the marker in the trait hold survives because the
    // text part is skipped.
    card.BindState(2, 300, false, false, false);
    EXPECT_FALSE(card.Button().Interactable());
    EXPECT_EQ(card.CostLabel().GetColor(), BattleUpgradeCardView::UnaffordableCost);
    EXPECT_EQ(card.TraitHold().CoinLevel(), 5);
    // A new level is a real change, so the whole state is written again and the marker of 5 and
    // 999 gives way to 3 and 300.
    card.BindState(3, 300, false, false, false);
    EXPECT_EQ(card.TraitHold().CoinLevel(), 3);
    EXPECT_EQ(card.TraitHold().NextCost(), 300);
    EXPECT_EQ(card.LevelLabel().GetText(), "等級 4");
}

// The ability button needs room, so the first ability bind moves the card's existing children to
// other anchors. Binding another hero has to put them back, or a plain card would keep the tighter
// layout.
TEST_F(UpgradeCardTest, AbilityLayoutComesWithTheFirstSpecialBindAndLeavesWithAnotherHero) {
    card.BindUnit(hero.get(), nullptr);
    card.BindRanger(true, true);
    ASSERT_NE(card.AbilityButton(), nullptr);
    EXPECT_TRUE(card.HasAbilityLayout());
    EXPECT_EQ(card.AbilityLabel()->GetText(), "開啟轉化");
    EXPECT_TRUE(card.AbilityButton()->Interactable());
    EXPECT_NEAR(card.Root().FindChild("UnitVisual")->Transform().AnchorMin().y, 0.52f, 1e-6f);
    EXPECT_NEAR(card.Root().FindChild("UpgradeAction")->Transform().AnchorMin().x, 0.4f, 1e-6f);
    card.BindRanger(false, false);
    EXPECT_EQ(card.AbilityLabel()->GetText(), "釋放轉化");
    EXPECT_FALSE(card.AbilityButton()->Interactable());

    // The bind above left the button disabled, so it is switched on by hand; this step is only
    // about the press reaching the ability callback.
    card.AbilityButton()->SetInteractable(true);
    card.AbilityButton()->Press();
    EXPECT_EQ(abilities, 1);

    auto other = Hero("hunter-x", "獵手");
    card.BindUnit(other.get(), nullptr);
    // The button is hidden and kept, not destroyed. A non-null AbilityButton() therefore does not
    // mean an ability is on show; HasAbilityLayout() tells that.
    EXPECT_FALSE(card.AbilityButton()->GetNode().ActiveSelf());
    EXPECT_FALSE(card.HasAbilityLayout());
    EXPECT_NEAR(card.Root().FindChild("Level")->Transform().AnchorMin().y, 0.23f, 1e-6f);
}

TEST_F(UpgradeCardTest, HunterAbilityLabelsAndAvailability) {
    struct Case {
        bool used, affordable, onBoard, blocked;
        const char* label;
        bool available;
    };
    // A used ability or an absent hunter replaces the price in the label. Too few coins or blocked
    // input leave the price readable and only disable the button.
    const Case cases[] = {
        {false, true, true, false, "暗刃 $2,000", true},  {false, false, true, false, "暗刃 $2,000", false},
        {false, true, false, false, "需獵手在場", false}, {true, true, true, false, "暗刃已使用", false},
        {false, true, true, true, "暗刃 $2,000", false},
    };
    auto hunter = Hero("hunter-x", "獵手");
    card.BindUnit(hunter.get(), nullptr);
    for (const Case& c : cases) {
        card.BindHunterAbility(c.used, c.affordable, c.onBoard, c.blocked);
        EXPECT_EQ(card.AbilityLabel()->GetText(), c.label);
        EXPECT_EQ(card.AbilityButton()->Interactable(), c.available) << c.label;
    }
}

// The pursuit text takes over the name label. The window is 15 s long: at 4.2 s elapsed, 10.8 s
// are left, shown as 11.
TEST_F(UpgradeCardTest, PursuitLineCountsTheWindowDownToZero) {
    auto pursue = Hero("pursue", "追獵者");
    card.BindUnit(pursue.get(), nullptr);
    card.BindPursuit(3, true, 4.2f);
    EXPECT_EQ(card.NameLabel().GetText(), "追擊 3 層 · 11 秒");
    // 16 s is past the end of the window, where 15 - 16 would give -1, so the count has to stop at
    // 0.
    card.BindPursuit(1250, true, 16.0f);
    EXPECT_EQ(card.NameLabel().GetText(), "追擊 1,250 層 · 0 秒");
    card.BindPursuit(1250, true, 15.0f);
    EXPECT_EQ(card.NameLabel().GetText(), "追擊 1,250 層 · 0 秒");
    // With the second argument false there is no window to count, so the seconds are left out and
    // the stacks remain.
    card.BindPursuit(4, false, 0);
    EXPECT_EQ(card.NameLabel().GetText(), "追擊 4 層");
}

TEST_F(UpgradeCardTest, ATapRequestsTheUpgradeAndAHoldOpensThePopupInstead) {
    card.BindUnit(hero.get(), nullptr);
    card.BindState(0, 100, true, false, false);
    const Vector2 at = Centre(card.Root());

    scene.Events().PointerDown(0, at);
    // 0.3 s is under the 0.35 s threshold, so this press still ends as a tap.
    Wait(0.3f);
    scene.Events().PointerUp(0, at);
    Step();
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(card.TraitHold().Popup(), nullptr);

    scene.Events().PointerDown(0, at);
    // At 60 frames a second the threshold falls on frame 21. Checking after 20 and again after one
    // more pins it to that frame.
    Step(20); // 0.333 s
    EXPECT_FALSE(card.TraitHold().Opened());
    Step(1); // 0.35 s

    EXPECT_TRUE(card.TraitHold().Opened());
    ASSERT_NE(card.TraitHold().Popup(), nullptr);
    // The popup hangs from the canvas root and not from the card, so a search below the card does
    // not find it.
    EXPECT_EQ(card.TraitHold().Popup()->Parent(), &root);
    scene.Events().PointerUp(0, at);
    EXPECT_EQ(upgrades, 1); // the release of a hold requests nothing
    // Opened() drops at the release while the node lives on for its fade, so a non-null Popup() is
    // no sign that the hold is still open.
    EXPECT_FALSE(card.TraitHold().Opened());
    EXPECT_NE(card.TraitHold().Popup(), nullptr); // fading out
    Wait(0.2f);
    EXPECT_EQ(card.TraitHold().Popup(), nullptr);
}

TEST_F(UpgradeCardTest, PopupFadesInOverElevenHundredthsAndScalesUp) {
    card.BindUnit(hero.get(), nullptr);
    card.BindState(0, 100, true, false, false);
    scene.Events().PointerDown(0, Centre(card.Root()));
    // This is just past the 0.35 s threshold, which leaves the fade started but unfinished, as the
    // two progress checks need.
    Wait(0.36f);
    ASSERT_TRUE(card.TraitHold().Opened());
    Node* popup = card.TraitHold().Popup();
    ASSERT_NE(popup, nullptr);
    const float p = card.TraitHold().Progress();
    EXPECT_GT(p, 0.0f);
    EXPECT_LT(p, 1.0f);
    // The fade eases out on a square. Halfway, p = 0.5 gives alpha 1 - 0.25 = 0.75 and a scale of
    // 0.94 + 0.06 * 0.75 = 0.985.
    const float alpha = 1 - (1 - p) * (1 - p);
    EXPECT_NEAR(popup->GetComponent<CanvasGroup>()->Alpha(), alpha, 1e-5f);
    EXPECT_NEAR(popup->Transform().LocalScale().x, 0.94f + 0.06f * alpha, 1e-5f);
    // The popup must not take hits, or it could catch pointer events meant for what lies under it.
    EXPECT_FALSE(popup->GetComponent<CanvasGroup>()->BlocksRaycasts());
    // By now 0.48 s have passed since the press, beyond the 0.35 s hold plus the 0.11 s fade, so
    // progress must rest at exactly 1.
    Wait(0.12f);
    EXPECT_FLOAT_EQ(card.TraitHold().Progress(), 1.0f);
    EXPECT_FLOAT_EQ(popup->Transform().LocalScale().x, 1.0f);
    scene.Events().PointerUp(0, Centre(card.Root()));
}

TEST_F(UpgradeCardTest, AFingerThatStartsDraggingOpensNoPopup) {
    card.BindUnit(hero.get(), nullptr);
    // The handler is empty on purpose: it gives the event system something on the card to begin a
    // drag on, and that drag is what ends the hold.
    card.Root().AddComponent<EventTrigger>().onBeginDrag = [](PointerEventData&) {};
    const Vector2 at = Centre(card.Root());
    scene.Events().PointerDown(0, at);
    Step();
    scene.Events().PointerMove(0, at + Vector2{40, 0});
    // The wait outlasts the hold time, so only the drag can explain why no popup appears.
    Wait(0.4f);
    EXPECT_FALSE(card.TraitHold().Opened());
    EXPECT_FALSE(card.TraitHold().Tracking());
    EXPECT_EQ(card.TraitHold().Popup(), nullptr);
    scene.Events().PointerUp(0, at + Vector2{40, 0});
}

TEST_F(UpgradeCardTest, RebindingWhileOpenRemovesThePopupAtOnce) {
    card.BindUnit(hero.get(), nullptr);
    card.BindState(0, 100, true, false, false);
    const Vector2 at = Centre(card.Root());
    scene.Events().PointerDown(0, at);
    Wait(0.4f);
    ASSERT_NE(card.TraitHold().Popup(), nullptr);
    auto other = Hero("pursue", "追獵者");
    // The open popup describes the old hero, so the bind drops it at once instead of letting it
    // fade as a release does.
    card.BindUnit(other.get(), nullptr);
    EXPECT_EQ(card.TraitHold().Popup(), nullptr);
    EXPECT_FALSE(card.TraitHold().Opened());
    scene.Events().PointerUp(0, at);
    Step();
    EXPECT_EQ(upgrades, 0); // the open popup's press stays no click
}

TEST_F(UpgradeCardTest, PopupTitleAndNextLevelText) {
    auto upgrade = std::make_shared<Core::Units::BattleUpgradeDefinition>();
    // The two levels carry prices of 100 and 200. The calls below pass other prices, which shows
    // whose price the text uses.
    upgrade->ConfigureLevels({Core::Units::BattleUpgradeLevelDefinition(100, "攻擊 +10%", {}, {}),
                              Core::Units::BattleUpgradeLevelDefinition(200, "射速 +5%", {}, {})});
    // The hero is fully configured before the bind, so the result does not depend on when the hold
    // reads the definition.
    hero->ConfigurePresentation(Core::Units::UnitRole::Attack, "遠程射擊。");
    hero->ConfigureBattleUpgrade(upgrade);
    BattleTraitHold& hold = card.TraitHold();
    card.BindUnit(hero.get(), nullptr);

    // The current level is the index of the next entry: 1 picks the second one, 射速 +5%. The price
    // shown is the 350 passed in, not the 200 of the definition.
    hold.SetUpgrade(1, 350, false);
    EXPECT_EQ(hold.Description(), "遠程射擊。\n下級（350 金幣）：射速 +5%");
    // A price of 0 leaves out the bracket with the coins but keeps the next level's text.
    hold.SetUpgrade(0, 0, false);
    EXPECT_EQ(hold.Description(), "遠程射擊。\n下級：攻擊 +10%");
    // At the top level there is no next entry to describe, so only the hero's own text remains.
    hold.SetUpgrade(6, -1, true);
    EXPECT_EQ(hold.Description(), "遠程射擊。");
    // Negative levels are clamped to 0, which keeps the level usable as an index.
    hold.SetUpgrade(-3, 10, false);
    EXPECT_EQ(hold.CoinLevel(), 0);

    hold.SetUpgrade(2, 500, true);
    scene.Events().PointerDown(0, Centre(card.Root()));
    Wait(0.4f);
    ASSERT_NE(hold.Popup(), nullptr);
    EXPECT_EQ(hold.Popup()->FindChild("TraitTitle")->GetComponent<Text>()->GetText(), "遊俠 · 等級 3 · 已滿級");
    scene.Events().PointerUp(0, Centre(card.Root()));
}

TEST_F(UpgradeCardTest, PopupSitsAboveAFingerLowDownAndBelowOneHighUpInsideTheCanvas) {
    struct Case {
        Vector2 anchorMin, anchorMax;
        bool above;
    };
    // The corner cells put the finger where a popup centred on it would leave the canvas. In the
    // first, the finger is at x = 27, yet the popup's centre may not go below 8 + 660 / 2 = 338.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.05f, 0.05f}, true},  // bottom-left corner
        {{0.95f, 0.95f}, {1.0f, 1.0f}, false}, // top-right corner
        {{0.45f, 0.3f}, {0.55f, 0.35f}, true},
    };
    for (const Case& c : cases) {
        Node& cell = UI::UiFactory::Panel("Cell", root, {1, 1, 1, 1}, c.anchorMin, c.anchorMax).GetNode();
        // The hold is put on a plain panel here, so it has to work without a card around it.
        auto& hold = cell.AddComponent<BattleTraitHold>();
        hold.Bind(hero.get());
        const Vector2 at = Centre(cell);
        scene.Events().PointerDown(0, at);
        Wait(0.4f);
        ASSERT_NE(hold.Popup(), nullptr);
        scene.UpdateCanvas();
        const Platform::Rect r = hold.Popup()->Transform().WorldBounds();
        // Both caps apply on this canvas: 0.72 * 1080 = 777.6 is cut to 660, and 0.17 * 1920 =
        // 326.4 is cut to 240.
        const float w = std::min(0.72f * 1080, 660.0f), h = std::min(0.17f * 1920, 240.0f);
        // After 0.4 s the popup is still growing, so its measured width is compared with the full
        // width times the current scale.
        EXPECT_NEAR(r.width, w * hold.Popup()->Transform().LocalScale().x, 0.5f);
        // The centre does not move with the scale. Adding half the full size to it checks that the
        // finished popup keeps its margin of 8, too.
        const float cy = r.y + r.height / 2, cx = r.x + r.width / 2;
        EXPECT_EQ(cy > at.y, c.above);
        EXPECT_GE(cx - w / 2, 8 - 0.01f);
        EXPECT_LE(cx + w / 2, 1080 - 8 + 0.01f);
        EXPECT_GE(cy - h / 2, 8 - 0.01f);
        EXPECT_LE(cy + h / 2, 1920 - 8 + 0.01f);
        scene.Events().PointerUp(0, at);
        // The cell goes away at once, so that it cannot take hits in the next case.
        cell.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
