// The hero summon reveal and its chest: what each result shows, when its buttons take taps, what the
// skip and a cancel do, and the chest's phases and blend at fixed times; time is stepped frame by frame.
#include "screens/summons/gacha_presentation_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/commerce/legendary_acquisition_presentation.h"
#include "tests/support/headless_canvas.h"

namespace Pelloran::Screens::Summons {
namespace {

namespace Ui = Platform::Canvas;
using Core::Gacha::GachaPullItem;
using Core::Gacha::GachaPullResult;
using Core::Gacha::GachaRarity;
using Core::Units::UnitDefinition;
using Core::Units::UnitRarity;

// Drives the summon reveal on a headless canvas and checks what is on screen after a known number
// of frames. Small builders make heroes, pulled items and results; the fixture hands a result to
// the controller and finds the overlay, chest, cards and buttons again by node name. A fresh
// result goes through the chest, then a legendary presentation if it has one, then the cards, and
// its buttons wake last. A choice ends in one of two counters, completed or repeated, which run on
// through a test. The last two tests leave the controller out and step the chest alone with exact
// times.
UnitDefinition Hero(const std::string& id, UnitRarity rarity) {
    UnitDefinition unit;
    unit.Configure(id, "英雄" + id, 24, 1, rarity, nullptr);
    return unit;
}

GachaPullItem Item(const std::string& id, GachaRarity rarity, bool isNew = true) {
    GachaPullItem item;
    item.UnitId = id;
    item.Rarity = rarity;
    item.IsNew = isNew;
    // The optional reward has to hold a value before its fields can be set through the arrow
    // below. New items leave it empty.
    if (!isNew) item.DuplicateReward = Core::Rewards::RewardDefinition{};
    if (!isNew) {
        item.DuplicateReward->Type = Core::Rewards::RewardType::UnitShard;
        item.DuplicateReward->Amount = 10;
    }
    return item;
}

// The duplicate flag concerns the whole result, one returned again for the same request. A hero
// already owned is marked on its item instead.
GachaPullResult Result(std::vector<GachaPullItem> items, bool duplicate = false) {
    GachaPullResult result;
    result.Success = true;
    result.DuplicateRequest = duplicate;
    result.Items = std::move(items);
    return result;
}

// Ids run from c0 to c9, all known to the fixture's heroes. Even ones are new and odd ones carry
// shards, so both card kinds appear in one draw.
std::vector<GachaPullItem> TenCommons() {
    std::vector<GachaPullItem> items;
    for (int i = 0; i < 10; ++i) items.push_back(Item("c" + std::to_string(i), GachaRarity::Common, i % 2 == 0));
    return items;
}

class GachaRevealTest : public ::testing::Test {
protected:
    GachaRevealTest() {
        host = &canvas.root.CreateChild("Host");
        controller = &host->AddComponent<GachaPresentationController>();
        screen = &canvas.root.CreateChild("Screen");
        for (const auto& [id, rarity] :
             {std::pair{"c0", UnitRarity::Common}, std::pair{"legend", UnitRarity::Legendary},
              std::pair{"rare", UnitRarity::Rare}})
            heroes.push_back(std::make_shared<const UnitDefinition>(Hero(id, rarity)));
        // Starts at 1 because c0 is already in the list above. The legendary, the rare and ten
        // commons make twelve heroes.
        for (int i = 1; i < 10; ++i)
            heroes.push_back(std::make_shared<const UnitDefinition>(Hero("c" + std::to_string(i), UnitRarity::Common)));
    }
    // Tests often pass a temporary result, so the pointer handed on is good only for the length of
    // this call, while the hero list lives as long as the fixture. Without withRepeat the repeat
    // action is empty.
    void Present(const GachaPullResult& result, bool withRepeat = true) {
        controller->Present(
            screen, &result, [this] { ++completed; }, &heroes,
            withRepeat ? std::function<void()>([this] { ++repeated; }) : nullptr);
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) canvas.engine.Frame(dt);
    }
    Ui::Node* Overlay() const { return screen->FindDescendant("GachaReveal", false); }
    DorovoriSummonAnimation* Chest() const {
        Ui::Node* node = screen->FindDescendant("DorovoriChestSequence", false);
        return node ? node->GetComponent<DorovoriSummonAnimation>() : nullptr;
    }
    // Searches with true, which also finds a button whose node is switched off. The tests need
    // that to see that SkipReveal exists but is inactive.
    Ui::Button* ButtonOf(const char* name) const {
        Ui::Node* node = screen->FindDescendant(name, true);
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    // Materialises the chest and opens it through its tap.
    void OpenChest() {
        // A fatal assertion in here ends this helper and not the calling test, so callers check
        // the state they need again afterwards.
        ASSERT_NE(Chest(), nullptr);
        // 25 frames are about 0.42 s, enough for the chest to finish materialising and wait for
        // its tap.
        Frames(25);
        ASSERT_TRUE(Chest()->AwaitingTap());
        // At 60 frames a second 0.72 s is reached in about 44 frames, so the cap of 60 leaves room
        // and still ends the loop if the chest stays.
        ButtonOf("OpenChest")->Press();
        // Up to the frame it opens on (0.72 s), and not one further.
        for (int i = 0; i < 60 && Chest(); ++i) Frames(1);
        ASSERT_EQ(Chest(), nullptr);
    }
    // Gives the opacity of each card in child order. rfind with start position 0 is a prefix test,
    // so other children of SafeContent are passed over before their canvas group is asked for. No
    // content node gives an empty list, which also reads as no cards yet.
    std::vector<float> CardAlphas() const {
        std::vector<float> alphas;
        Ui::Node* content = screen->FindDescendant("SafeContent", true);
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (content->Child(i).Name().rfind("Result_", 0) == 0)
                alphas.push_back(content->Child(i).GetComponent<Ui::CanvasGroup>()->Alpha());
        return alphas;
    }
    Commerce::LegendaryAcquisitionPresentation* Legendary() const {
        Ui::Node* node = screen->FindDescendant("LegendaryAcquisitionReveal", false);
        return node ? node->GetComponent<Commerce::LegendaryAcquisitionPresentation>() : nullptr;
    }

    Testing::HeadlessCanvas canvas;
    Ui::Node* host = nullptr;
    Ui::Node* screen = nullptr;
    GachaPresentationController* controller = nullptr;
    std::vector<std::shared_ptr<const UnitDefinition>> heroes;
    int completed = 0, repeated = 0;
};

TEST_F(GachaRevealTest, NothingToRevealCompletesAtOnce) {
    GachaPullResult failed = Result({Item("c0", GachaRarity::Common)});
    failed.Success = false;
    // Two ways to have nothing: a result that holds an item but did not succeed, and one that
    // succeeded with no items.
    for (const GachaPullResult& result : {failed, Result({})}) {
        Present(result);
        EXPECT_FALSE(controller->IsPresenting());
        EXPECT_EQ(Overlay(), nullptr);
    }
    controller->Present(
        nullptr, &failed, [this] { ++completed; }, nullptr, nullptr);
    // Two completions from the loop and one from the call without a screen or a hero list.
    EXPECT_EQ(completed, 3);
}

TEST_F(GachaRevealTest, AResultReturnedAgainShowsItsCardsAtOnce) {
    Present(Result(TenCommons(), true));
    ASSERT_TRUE(controller->IsPresenting());
    EXPECT_EQ(Chest(), nullptr) << "no chest";
    EXPECT_EQ(CardAlphas(), std::vector<float>(10, 1.0f));
    ASSERT_NE(ButtonOf("SkipReveal"), nullptr);
    EXPECT_FALSE(ButtonOf("SkipReveal")->GetNode().ActiveSelf()) << "no skip button";
    EXPECT_EQ(screen->FindDescendant("Kicker", true)->GetComponent<Ui::Text>()->GetText(), "十連召喚結果");
    EXPECT_EQ(screen->FindDescendant("RepeatPull", true)->FindDescendant("Label")->GetComponent<Ui::Text>()->GetText(),
              "再抽十次");

    // Both buttons are pressed before a frame runs, so the second press meets a reveal that has
    // already taken its choice.
    ButtonOf("RepeatPull")->Press();
    ButtonOf("Continue")->Press();
    // 40 frames, about 0.67 s, let the exit play out before the callbacks are counted.
    Frames(40);
    EXPECT_FALSE(controller->IsPresenting());
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(repeated, 1) << "the first choice wins";
    EXPECT_EQ(completed, 0);
}

TEST_F(GachaRevealTest, CardsTellNewHeroesShardsAndMissingDefinitions) {
    Present(Result({Item("rare", GachaRarity::Rare), Item("c0", GachaRarity::Common, false),
                    Item("ghost", GachaRarity::Epic)},
                   true),
            false);
    struct Case {
        const char* card;
        const char* rarity;
        const char* name;
        const char* status;
    };
    // The name comes from the hero list: rare is found and reads 英雄rare, while ghost has no
    // definition and shows its bare id. Its rarity still reads 史詩, because that comes from the
    // item. The second item is a duplicate, so its status gives the shard amount, 10, instead of
    // the new-hero text.
    const Case cases[] = {
        {"Result_rare", "稀有", "英雄rare", "新夥伴"},
        {"Result_c0", "一般", "英雄c0", "碎片 ×10"},
        {"Result_ghost", "史詩", "ghost", "新夥伴"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        Ui::Node* card = screen->FindDescendant(c.card, true);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->FindDescendant("Rarity")->GetComponent<Ui::Text>()->GetText(), c.rarity);
        EXPECT_EQ(card->FindDescendant("UnitName")->GetComponent<Ui::Text>()->GetText(), c.name);
        EXPECT_EQ(card->FindDescendant("ResultStatus")->GetComponent<Ui::Text>()->GetText(), c.status);
    }
    EXPECT_NE(screen->FindDescendant("Result_c0", true)->FindDescendant("Shard"), nullptr);
    EXPECT_EQ(ButtonOf("RepeatPull"), nullptr) << "no repeat without a repeat action";
}

TEST_F(GachaRevealTest, ButtonsWaitForTheCardsAndTheSkipFinishesThemOnTheNextFrame) {
    Present(Result(TenCommons()));
    OpenChest();
    EXPECT_EQ(Chest(), nullptr) << "the chest hides once opened";
    ASSERT_EQ(CardAlphas().size(), 10u);
    Ui::Button* proceed = ButtonOf("Continue");
    Ui::Button* again = ButtonOf("RepeatPull");
    ASSERT_NE(proceed, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(proceed->IsInteractable());
    EXPECT_FALSE(again->IsInteractable());
    EXPECT_LT(CardAlphas().back(), 1.0f);
    // Pressed while still disabled; the reveal is still presenting a frame later, so the press was
    // dropped and not kept for when the button wakes.
    proceed->Press();
    Frames(1);
    EXPECT_TRUE(controller->IsPresenting());

    ButtonOf("SkipReveal")->Press();
    EXPECT_LT(CardAlphas().back(), 1.0f) << "the skip waits for the routine's next step";
    Frames(1);
    EXPECT_EQ(CardAlphas(), std::vector<float>(10, 1.0f));
    EXPECT_TRUE(proceed->IsInteractable());
    EXPECT_TRUE(again->IsInteractable());
    EXPECT_FALSE(ButtonOf("SkipReveal")->GetNode().ActiveSelf());

    // The same button now counts. Exactly one completion after the exit shows that the early press
    // left nothing behind.
    proceed->Press();
    Frames(40);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(repeated, 0);
    EXPECT_FALSE(controller->IsPresenting());
}

TEST_F(GachaRevealTest, CardsDealOneByOneWithoutASkip) {
    Present(Result({Item("c0", GachaRarity::Common), Item("rare", GachaRarity::Rare)}));
    OpenChest();
    // 0.12 s a card at 60 frames a second, then the buttons wake.
    Frames(4);
    // Four frames are about 0.067 s of the first card's 0.12 s, so it is partly shown and the
    // second has not begun. This depends on OpenChest stopping at the frame the chest opens on.
    std::vector<float> alphas = CardAlphas();
    EXPECT_GT(alphas[0], 0.0f);
    EXPECT_EQ(alphas[1], 0.0f);
    // 24 frames in all are 0.4 s, past the 0.24 s two cards take.
    Frames(20);
    EXPECT_EQ(CardAlphas(), std::vector<float>(2, 1.0f));
    EXPECT_TRUE(ButtonOf("Continue")->IsInteractable());
}

TEST_F(GachaRevealTest, TwoLegendariesWithOneDefinitionMissingPresentTheOneFound) {
    std::vector<GachaPullItem> items = TenCommons();
    // This id has a definition among the heroes; the one at index 7 has none. The legendary
    // presentation therefore counts one reward, not two.
    items[3] = Item("legend", GachaRarity::Legendary);
    items[7] = Item("lost-legend", GachaRarity::Legendary);
    Present(Result(items));
    OpenChest();
    Commerce::LegendaryAcquisitionPresentation* legendary = Legendary();
    ASSERT_NE(legendary, nullptr);
    EXPECT_EQ(legendary->Count(), 1u);
    EXPECT_EQ(legendary->CurrentRewardId(), "legend");
    // The legendary has a canvas of its own, which must sort above the overlay it plays over.
    EXPECT_GT(legendary->GetNode().GetComponent<Ui::Canvas>()->SortingOrder(),
              Overlay()->GetComponent<Ui::Canvas>()->SortingOrder());
    EXPECT_TRUE(CardAlphas().empty());

    // Two seconds with no tap at all: the legendary ends by itself and the routine goes on to the
    // cards. All ten are there, the legendary without a definition included.
    Frames(120);
    EXPECT_EQ(Legendary(), nullptr);
    EXPECT_EQ(CardAlphas(), std::vector<float>(10, 1.0f)) << "after the legendary the cards show at once";
    EXPECT_TRUE(ButtonOf("Continue")->IsInteractable());
    EXPECT_EQ(screen->FindDescendant("Kicker", true)->GetComponent<Ui::Text>()->GetText(), "傳奇召喚結果");
}

TEST_F(GachaRevealTest, ACancelDuringTheChestOrTheLegendaryRunsNothingAndLeavesNoOverlay) {
    std::vector<GachaPullItem> items = {Item("legend", GachaRarity::Legendary)};
    for (const bool duringLegendary : {false, true}) {
        SCOPED_TRACE(duringLegendary);
        Present(Result(items));
        // Five frames, about 0.08 s, so in the first round the cancel falls while the chest is
        // still materialising.
        Frames(5);
        if (duringLegendary) {
            OpenChest();
            ASSERT_NE(Legendary(), nullptr);
        }
        controller->Cancel(false);
        EXPECT_FALSE(controller->IsPresenting());
        // Over three seconds, longer than the chest and the legendary take, so a callback left
        // running would show in the counters. They are not reset between the rounds, and the zero
        // below covers both.
        Frames(200);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_EQ(Legendary(), nullptr);
        EXPECT_EQ(completed + repeated, 0);
    }
    // A cancel with notice runs the close action once.
    Present(Result(items));
    controller->Cancel(true);
    // By now nothing is presenting, so the second notice finds no close action to run and the
    // count stays at one.
    controller->Cancel(true);
    EXPECT_EQ(completed, 1);
}

TEST_F(GachaRevealTest, ANewPresentReplacesTheOldOneWithoutItsCallbacks) {
    Present(Result(TenCommons(), true));
    Present(Result({Item("rare", GachaRarity::Rare)}, true));
    Frames(2);
    size_t overlays = 0;
    // Counts active overlays among the screen's children, so one that is only switched off does
    // not add to the total.
    for (size_t i = 0; i < screen->ChildCount(); ++i)
        if (screen->Child(i).Name() == "GachaReveal" && screen->Child(i).ActiveSelf()) ++overlays;
    EXPECT_EQ(overlays, 1u);
    // One card, not eleven: nothing from the ten-card draw is left in the content that is found.
    EXPECT_EQ(CardAlphas().size(), 1u);
    EXPECT_EQ(completed, 0);
}

TEST(DorovoriSummonAnimation, TapsOpenOnlyOnceTheChestAwaitsThem) {
    Testing::HeadlessCanvas canvas;
    int opened = 0;
    DorovoriSummonAnimation* chest = DorovoriSummonAnimation::Play(
        &canvas.root, [&] { ++opened; }, "點擊開啟");
    ASSERT_NE(chest, nullptr);
    auto* button = canvas.root.FindDescendant("OpenChest")->GetComponent<Ui::Button>();
    const Ui::Text* prompt = canvas.root.FindDescendant("ChestPrompt")->GetComponent<Ui::Text>();
    EXPECT_EQ(prompt->GetText(), "星光匯聚");
    // The chest is stepped by hand, with no canvas frames, so the times add up exactly: 0.1 s is
    // too early for a tap, and 0.25 s more makes it wait for one.
    chest->Update(0.1f);
    chest->RequestOpen();
    button->Press();
    EXPECT_FALSE(chest->AwaitingTap());
    EXPECT_EQ(chest->PhaseIndex(), 0) << "a tap while it materialises does nothing";
    chest->Update(0.25f);
    EXPECT_TRUE(chest->AwaitingTap());
    EXPECT_EQ(prompt->GetText(), "點擊開啟");
    button->Press();
    EXPECT_EQ(chest->PhaseIndex(), 1);
    EXPECT_EQ(prompt->GetText(), "綻放星光");
    chest->Update(0.3f);
    chest->RequestOpen();
    EXPECT_EQ(chest->PhaseIndex(), 2) << "a second tap while it opens does nothing";
    // 0.3 s and 0.5 s make 0.8 s since the tap, past the 0.72 s the opening takes. Had the second
    // request restarted the opening, only 0.5 s would have passed and it would not be complete.
    chest->Update(0.5f);
    EXPECT_TRUE(chest->IsComplete());
    EXPECT_EQ(opened, 1);
    // More time after completion must not run the callback again.
    chest->Update(1.0f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(prompt->GetText(), "");
}

TEST(DorovoriSummonAnimation, PhasesAndBlendAtFixedTimes) {
    struct Case {
        float s;
        int32_t phase;
        float blend;
    };
    // g = e^2 (3 - 2e) with e = (s - 0.24) / 0.48.
    const Case cases[] = {
        {0.1f, 1, 0.0f},  {0.24f, 2, 0.0f},    {0.36f, 2, 0.15625f},
        {0.48f, 2, 0.5f}, {0.6f, 3, 0.84375f}, {0.72f, 3, 1.0f},
    };
    // Worked through for 0.36 s: e = 0.12 / 0.48 = 0.25, so g = 0.0625 * 2.5 = 0.15625. At 0.1 s e
    // would be negative and the blend stays at 0. Phases and blend are the same at both quality
    // levels; only the decoration differs.
    for (const bool reduced : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << reduced << " " << c.s);
            // A fresh canvas and chest for each case, so every time is reached in one step from
            // the tap and does not build on the case before.
            Testing::HeadlessCanvas canvas;
            canvas.engine.SetQualityLevel(reduced ? 0 : 2);
            DorovoriSummonAnimation* chest = DorovoriSummonAnimation::Play(&canvas.root, nullptr, "點擊開啟");
            EXPECT_EQ(chest->OpenBlend(), 0.0f);
            // Exactly the materialise time, so the chest takes the request and the next step
            // counts from the opening alone.
            chest->Update(DorovoriSummonAnimation::MaterializeSeconds);
            chest->RequestOpen();
            chest->Update(c.s);
            EXPECT_EQ(chest->PhaseIndex(), c.phase);
            EXPECT_NEAR(chest->OpenBlend(), c.blend, 1e-4f);
            Ui::Node* stars = canvas.root.FindDescendant("OrbitingStars");
            EXPECT_EQ(stars->ChildCount(), reduced ? 4u : 8u);
            const float scale = canvas.root.FindDescendant("ChestMotion")->Transform().LocalScale().x;
            if (reduced) {
                EXPECT_EQ(scale, 1.0f);
                EXPECT_EQ(canvas.root.FindDescendant("SealedReward0")->Transform().Rotation(), 0.0f);
            } else {
                // The reward turns by 14 times the blend: 7 at 0.48 s and the full 14 at 0.72 s.
                // With reduced quality it stays at 0, and the chest keeps its scale of 1.
                EXPECT_NEAR(canvas.root.FindDescendant("SealedReward0")->Transform().Rotation(), 14 * c.blend, 1e-3f);
            }
        }
    }
}

} // namespace
} // namespace Pelloran::Screens::Summons
