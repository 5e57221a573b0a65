// The constellation record list and its cards: each rank's state and seal, the shard requirement and
// its track, the description lines, where an unlock tap goes, and one request per tap however often
// the player taps while the shell is still answering.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/hero_detail_style.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Platform::Color;

// Builds constellation cards singly and as a list on a headless canvas, then checks their texts,
// colours, tracks and unlock buttons. Node and Context describe five ranks of one hero, and the
// rank reached decides which count as unlocked. A tap goes to the activate action if there is one,
// otherwise to the request that reports a result, otherwise to the plain request. SlowShell keeps
// the result callbacks, so a test chooses when the answer comes. After an answer a frame has to
// run before the cards are read, and they are looked up again by id.
constexpr Color NextAccent = Color::FromBytes(132, 78, 26, 255);
constexpr Color LockedAccent = Color::FromBytes(94, 88, 84, 255);
// In bytes this is 228, 193, 124 with an alpha of 65, about a quarter opaque, so what lies beneath
// shows through.
constexpr Color NextTint{0.89411765f, 0.75686276f, 0.4862745f, 0.25490198f};

std::shared_ptr<Core::Units::UnitDefinition> Hero() {
    auto hero = std::make_shared<Core::Units::UnitDefinition>();
    hero->Configure("flare", "烈焰", 24, 1, Core::Units::UnitRarity::Legendary, nullptr);
    return hero;
}

UnitDetailConstellationNodeContext Node(int32_t index, bool unlocked, bool canUnlock = false) {
    UnitDetailConstellationNodeContext node;
    // Cards and unlock buttons carry this id in their object names, so rank 3 is found as
    // flare_c3.
    node.Id = "flare_c" + std::to_string(index);
    node.Index = index;
    node.Name = "初耀";
    node.Description = "攻擊力提高5%。";
    // This text stands in the requirement line when no shard amount is set, and none is set here.
    node.RequiredResource = unlocked ? "已解鎖" : "先取得英雄";
    node.Unlocked = unlocked;
    node.CanUnlock = canUnlock;
    return node;
}

// A hero at rank `reached` (none: no progression), its five ranks, the third one unlockable when asked.
UnitDetailTabsContext Context(std::optional<int32_t> reached, bool thirdUnlockable = false) {
    UnitDetailTabsContext context;
    context.Definition = Hero();
    // Without a rank the progression stays empty, which is a different input from a progression at
    // rank 0.
    if (reached) {
        Core::Profile::UnitProgressionEntry progression;
        progression.UnitId = "flare";
        progression.Constellation = *reached;
        context.Progression = progression;
    }
    // With rank 2 reached, ranks 1 and 2 are unlocked and 3 to 5 are not. Testing the optional
    // first keeps it from being read while empty, and then no rank is unlocked.
    for (int32_t i = 1; i <= 5; ++i)
        context.Constellations.push_back(Node(i, reached && i <= *reached, thirdUnlockable && i == 3));
    return context;
}

bool Same(Color a, Color b) {
    // The tolerance takes up float rounding and is still far below one colour byte, which is about
    // 0.0039.
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

class ConstellationCardsTest : public ::testing::Test {
protected:
    ConstellationCardsTest() : pane(canvas.root.CreateChild("Pane")) { pane.Transform().Stretch(); }

    Ui::Node* At(std::string_view name, const Ui::Node* under = nullptr) const {
        // Without a parent the search covers the whole canvas, so two cards with one id would make
        // the result ambiguous.
        return (under ? *under : canvas.root).FindDescendant(name, false);
    }
    std::string TextOf(const Ui::Node& card, std::string_view name) const {
        const Ui::Node* node = At(name, &card);
        return node ? node->GetComponent<Ui::Text>()->GetText() : "<none>";
    }
    Ui::Node& Card(std::string_view id) {
        Ui::Node* card = At("DetailConstellationNode_" + std::string(id));
        EXPECT_NE(card, nullptr) << id;
        // After recording the failure it hands back the pane, so the caller has a valid node and
        // the test can go on.
        return card ? *card : pane;
    }
    Ui::Button* UnlockButton(std::string_view id) const {
        Ui::Node* node = At("UnlockConstellation_" + std::string(id));
        // Null is a normal answer here: it is how the tests see that a card offers no unlock.
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    Ui::Node& BuildCard(const UnitDetailTabsContext& context, const UnitDetailConstellationNodeContext& node,
                        std::function<void(int32_t)> activate = {}) {
        UnitDetailTabsView::BuildConstellationCard(pane, context, node, std::move(activate));
        // The builder adds its card at the end of the pane, so the last child is the new card.
        return pane.Child(pane.ChildCount() - 1);
    }
    void Frame() { canvas.engine.Frame(1 / 30.0); }

    // Has to stay declared before pane: members are set up in declaration order, and pane refers
    // to a child of this canvas.
    Pelloran::Testing::HeadlessCanvas canvas;
    Ui::Node& pane;
};

TEST_F(ConstellationCardsTest, EachRankReadsItsStateInItsAccentAndOnlyTheNextIsTinted) {
    struct Case {
        std::optional<int32_t> reached;
        bool thirdUnlockable;
        int32_t index;
        std::string state;
        Color accent;
        bool tinted;
    };
    // The next rank is the one after the rank reached, so 2 makes rank 3 next. Being unlockable
    // changes its wording to 可啟動 but neither its accent nor its tint.
    const Case cases[] = {
        {2, false, 1, "已啟動", UI::HeroDetailStyle::Teal, false},
        {2, false, 2, "已啟動", UI::HeroDetailStyle::Teal, false},
        {2, false, 3, "下一階", NextAccent, true},
        {2, true, 3, "可啟動", NextAccent, true},
        {2, false, 4, "未解鎖", LockedAccent, false},
        {2, false, 5, "未解鎖", LockedAccent, false},
        // Without progression the first rank is the next one.
        {std::nullopt, false, 1, "下一階", NextAccent, true},
        {std::nullopt, false, 2, "未解鎖", LockedAccent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reached " << c.reached.value_or(-1) << ", rank " << c.index);
        const UnitDetailTabsContext context = Context(c.reached, c.thirdUnlockable);
        // Ranks count from 1 and the vector from 0. Earlier cards stay in the pane, so the lookups
        // below search only under this card.
        Ui::Node& card = BuildCard(context, context.Constellations[static_cast<size_t>(c.index - 1)]);
        EXPECT_EQ(card.Name(), "DetailConstellationNode_flare_c" + std::to_string(c.index));
        EXPECT_EQ(TextOf(card, "NodeState"), c.state);
        EXPECT_TRUE(Same(At("NodeState", &card)->GetComponent<Ui::Text>()->GetColor(), c.accent));
        EXPECT_TRUE(Same(At("SealFace", &card)->GetComponent<Ui::Image>()->GetColor(), c.accent));
        // An untinted card still has its image, with a fully transparent colour.
        EXPECT_TRUE(Same(card.GetComponent<Ui::Image>()->GetColor(), c.tinted ? NextTint : Color{0, 0, 0, 0}));
        EXPECT_EQ(TextOf(card, "NodeIndex"), "0" + std::to_string(c.index));
        // An unlocked rank ends at its description.
        EXPECT_EQ(At("NodeMaterials", &card) == nullptr, c.state == "已啟動");
    }
}

TEST_F(ConstellationCardsTest, TheListCountsTheUnlockedRanksAndStacksACardPerRankInOrder) {
    UnitDetailTabsContext context = Context(2);
    // A node without an id is named by its rank.
    context.Constellations[4].Id.clear();
    UnitDetailTabsView::BuildConstellations(pane, context, nullptr);
    EXPECT_EQ(TextOf(pane, "ChapterTitle"), "星命紀錄");
    // The gap after the word is a full-width space, while the ones around the slash are ordinary.
    EXPECT_EQ(TextOf(pane, "ChapterProgress"), "已啟動　2 / 5");
    Ui::Node* list = At("DetailConstellationList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ChildCount(), 5u);
    // The fifth card has no id left, so its name ends in the plain rank number.
    const char* names[] = {"flare_c1", "flare_c2", "flare_c3", "flare_c4", "5"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list->Child(i).Name(), "DetailConstellationNode_" + std::string(names[i]));
    // Without a theme the spacing is 12; the next test replaces it through the theme.
    EXPECT_EQ(list->GetComponent<Ui::VerticalLayoutGroup>()->Spacing(), 12);
    EXPECT_NE(At("DetailConstellationViewport")->GetComponent<Ui::RectMask>(), nullptr);
}

TEST_F(ConstellationCardsTest, TheListSpacesItsCardsByTheThemesSmallStep) {
    UI::UIThemeDefinition theme;
    // The theme's spacing is optional and has to be created before its small step can be set.
    theme.Spacing.emplace();
    theme.Spacing->Small = 20;
    UnitDetailTabsContext context = Context(2);
    // The context holds the theme by pointer, so the theme has to outlive the build.
    context.Theme = &theme;
    UnitDetailTabsView::BuildConstellations(pane, context, nullptr);
    EXPECT_EQ(At("DetailConstellationList")->GetComponent<Ui::VerticalLayoutGroup>()->Spacing(), 20);
}

TEST_F(ConstellationCardsTest, TheRequirementShowsShardsOnATrackOrTheResourceText) {
    struct Case {
        int32_t owned;
        std::optional<int32_t> required;
        bool canUnlock;
        std::string text;
        float height;
        std::optional<float> trackWidth; // none: no track
        float fill;
    };
    // The fill is owned divided by required, held between 0 and 1: 12 of 30 gives 0.4, 45 of 30
    // gives 1 and -5 gives 0. The text shows the amounts as they are, even above the requirement
    // or below zero. A requirement of 0 is treated like none, so there is no track and nothing is
    // divided by zero. An unlockable rank makes the row 68 high instead of 47 and ends the track
    // at 0.68 to make room for the button.
    const Case cases[] = {
        {12, 30, false, "星命碎片　12 / 30", 47, 1.0f, 0.4f},
        {30, 30, true, "星命碎片　30 / 30", 68, 0.68f, 1.0f},
        {45, 30, true, "星命碎片　45 / 30", 68, 0.68f, 1.0f},
        {-5, 30, false, "星命碎片　-5 / 30", 47, 1.0f, 0.0f},
        {1500, 1200, true, "星命碎片　1,500 / 1,200", 68, 0.68f, 1.0f},
        {3, std::nullopt, false, "先取得英雄", 47, std::nullopt, 0},
        {3, 0, false, "先取得英雄", 47, std::nullopt, 0},
    };
    UnitDetailTabsContext context = Context(2);
    // A request handler is present in every case, so whether the button appears depends on the
    // rank alone.
    context.RequestConstellationUnlock = [](const std::string&) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.required.value_or(-1)));
        UnitDetailConstellationNodeContext node = Node(3, false, c.canUnlock);
        node.ShardsOwned = c.owned;
        node.ShardsRequired = c.required;
        Ui::Node& card = BuildCard(context, node);
        Ui::Node* materials = At("NodeMaterials", &card);
        ASSERT_NE(materials, nullptr);
        EXPECT_EQ(materials->GetComponent<Ui::LayoutElement>()->PreferredHeight(), c.height);
        EXPECT_EQ(TextOf(card, "NodeRequirement"), c.text);
        Ui::Node* track = At("ShardTrack", &card);
        ASSERT_EQ(track != nullptr, c.trackWidth.has_value());
        // The button stands only beside a track cut short for it.
        EXPECT_EQ(UnlockButton("flare_c3") != nullptr, c.canUnlock);
        if (track) {
            EXPECT_FLOAT_EQ(track->Transform().AnchorMax().x, *c.trackWidth);
            EXPECT_FLOAT_EQ(At("ShardFill", track)->Transform().AnchorMax().x, c.fill);
        }
        // The button lookup searches the whole canvas, and each case uses the same id, so a card
        // left behind would answer for the next one.
        card.DestroyImmediate();
    }
}

TEST_F(ConstellationCardsTest, TheDescriptionJoinsTheShownLinesWithoutABlankOne) {
    struct Case {
        std::string description;
        std::string effect;
        std::string shown;
    };
    // The line break is written only between two parts that both show something. A part made of
    // spaces and line breaks counts as blank, so no empty first line remains.
    const Case cases[] = {
        {"攻擊力提高5%。", "首領戰時，攻擊力提高10%。", "攻擊力提高5%。\n首領戰時，攻擊力提高10%。"},
        {"", "首領戰時，攻擊力提高10%。", "首領戰時，攻擊力提高10%。"},
        {" \n", "首領戰時，攻擊力提高10%。", "首領戰時，攻擊力提高10%。"},
        {"攻擊力提高5%。", "", "攻擊力提高5%。"},
        {"", "", ""},
    };
    const UnitDetailTabsContext context = Context(2);
    for (const Case& c : cases) {
        UnitDetailConstellationNodeContext node = Node(1, true);
        node.Description = c.description;
        node.Effect = c.effect;
        EXPECT_EQ(TextOf(BuildCard(context, node), "NodeDescription"), c.shown) << c.description << "|" << c.effect;
    }
}

TEST_F(ConstellationCardsTest, ACardWithoutAnUnlockRouteShowsNoButton) {
    struct Case {
        const char* name;
        bool plain, withResult, activate, canUnlock;
    };
    // The button needs a rank that can be unlocked and a request handler in the context. An
    // activate action does not replace that handler, and with every route present a rank that
    // cannot be unlocked still shows no button.
    const Case cases[] = {
        {"no route", false, false, false, true},
        {"an activate action alone", false, false, true, true},
        {"a rank that cannot be unlocked", true, true, true, false},
    };
    for (const Case& c : cases) {
        UnitDetailTabsContext context = Context(2);
        if (c.plain) context.RequestConstellationUnlock = [](const std::string&) {};
        if (c.withResult)
            context.RequestConstellationUnlockResult = [](const std::string&, std::function<void(bool)>) {};
        std::function<void(int32_t)> activate;
        if (c.activate) activate = [](int32_t) {};
        Ui::Node& card = BuildCard(context, Node(3, false, c.canUnlock), activate);
        EXPECT_EQ(UnlockButton("flare_c3"), nullptr) << c.name;
        card.DestroyImmediate();
    }
}

TEST_F(ConstellationCardsTest, WithAnActivateActionTheButtonActivatesTheRankAndAsksTheShellNothing) {
    UnitDetailTabsContext context = Context(2, true);
    int asked = 0;
    // Both requests are set because the button would not appear without one; the count then shows
    // that the activate action takes the tap from them.
    context.RequestConstellationUnlock = [&](const std::string&) { ++asked; };
    context.RequestConstellationUnlockResult = [&](const std::string&, std::function<void(bool)>) { ++asked; };
    std::vector<int32_t> activated;
    UnitDetailTabsView::BuildConstellations(pane, context, [&](int32_t index) { activated.push_back(index); });
    ASSERT_NE(UnlockButton("flare_c3"), nullptr);
    UnlockButton("flare_c3")->Press();
    // The action receives the rank, counted from 1, and not a position in the list.
    EXPECT_EQ(activated, std::vector<int32_t>{3});
    EXPECT_EQ(asked, 0);
}

// The shell answers later, as a server round trip does.
struct SlowShell {
    int requests = 0;
    std::string heroId;
    // Answered callbacks stay in the list, so a test can call the same one a second time.
    std::vector<std::function<void(bool)>> pending;
    void Attach(UnitDetailTabsContext& context) {
        // The handler keeps a pointer to this object, which therefore has to stay in place as long
        // as the context may be asked.
        context.RequestConstellationUnlockResult = [this](const std::string& id, std::function<void(bool)> done) {
            ++requests;
            heroId = id;
            pending.push_back(std::move(done));
        };
    }
};

TEST_F(ConstellationCardsTest, AnUnlockTappedTwiceSpendsOnceAndTheCardFollowsTheAnswer) {
    struct Case {
        bool completed;
        std::string state;
        bool button;
    };
    for (const Case& c : {Case{true, "已啟動", false}, Case{false, "可啟動", true}}) {
        SCOPED_TRACE(c.completed ? "success" : "failure");
        UnitDetailTabsContext context = Context(2, true);
        int plain = 0;
        // The plain request is set beside the one with a result to show that the latter is
        // preferred and only one of them is sent.
        context.RequestConstellationUnlock = [&](const std::string&) { ++plain; };
        SlowShell shell;
        shell.Attach(context);
        UnitDetailTabsView::BuildConstellations(pane, context, nullptr);
        Ui::Button* button = UnlockButton("flare_c3");
        ASSERT_NE(button, nullptr);
        button->Press();
        button->Press();
        // The second tap falls in the wait for the answer and must not send another request, since
        // each request may spend shards.
        EXPECT_EQ(shell.requests, 1);
        EXPECT_EQ(shell.heroId, "flare");
        EXPECT_EQ(plain, 0);
        EXPECT_FALSE(button->Interactable());

        ASSERT_EQ(shell.pending.size(), 1u);
        shell.pending[0](c.completed);
        // The card is read after this frame, and by a new lookup, because the answer may have
        // replaced the card and the button held above.
        Frame();
        Ui::Node& card = Card("flare_c3");
        EXPECT_EQ(TextOf(card, "NodeState"), c.state);
        // The card keeps its place in the list.
        EXPECT_EQ(card.SiblingIndex(), 2);
        EXPECT_EQ(At("DetailConstellationList")->ChildCount(), 5u);
        Ui::Button* again = UnlockButton("flare_c3");
        ASSERT_EQ(again != nullptr, c.button);
        if (again) {
            // A failed unlock releases the button again, so the next tap counts as a new request
            // and the total becomes 2.
            EXPECT_TRUE(again->Interactable());
            again->Press();
            EXPECT_EQ(shell.requests, 2);
        }
        // A repeated answer changes nothing more.
        shell.pending[0](!c.completed);
        // The repeated answer says the opposite of the first. After a failure a second request is
        // already waiting, and the spent callback of the first must not unlock the rank in its
        // place.
        Frame();
        EXPECT_EQ(TextOf(Card("flare_c3"), "NodeState"), c.state);
        while (pane.ChildCount() > 0) pane.Child(0).DestroyImmediate();
    }
}

TEST_F(ConstellationCardsTest, AShellThatAnswersDuringTheTapLeavesTheCardUnlocked) {
    UnitDetailTabsContext context = Context(2, true);
    int requests = 0;
    context.RequestConstellationUnlockResult = [&](const std::string&, std::function<void(bool)> done) {
        ++requests;
        // The answer arrives before the request call returns, so the tap handler is still running.
        // Whatever it does afterwards must not put the card back into its waiting state.
        done(true);
    };
    UnitDetailTabsView::BuildConstellations(pane, context, nullptr);
    Ui::Button* button = UnlockButton("flare_c3");
    ASSERT_NE(button, nullptr);
    button->Press();
    Frame();
    EXPECT_EQ(requests, 1);
    // The card has to end up unlocked and without a button, the same as after a late success.
    EXPECT_EQ(TextOf(Card("flare_c3"), "NodeState"), "已啟動");
    EXPECT_EQ(UnlockButton("flare_c3"), nullptr);
}

TEST_F(ConstellationCardsTest, ThePlainRequestIsSentOnceAndAnAnswerAfterTheListIsGoneDoesNothing) {
    UnitDetailTabsContext context = Context(2, true);
    int plain = 0;
    context.RequestConstellationUnlock = [&](const std::string&) { ++plain; };
    UnitDetailTabsView::BuildConstellations(pane, context, nullptr);
    Ui::Button* button = UnlockButton("flare_c3");
    ASSERT_NE(button, nullptr);
    button->Press();
    button->Press();
    EXPECT_EQ(plain, 1);
    // The plain request brings no answer, so the button stays off for as long as this list stands.
    EXPECT_FALSE(button->Interactable());

    while (pane.ChildCount() > 0) pane.Child(0).DestroyImmediate();
    SlowShell shell;
    shell.Attach(context);
    // The new list has a fresh button that can be pressed again. The context now holds both
    // requests, and the tap goes to the one that reports a result.
    UnitDetailTabsView::BuildConstellations(pane, context, nullptr);
    UnlockButton("flare_c3")->Press();
    while (pane.ChildCount() > 0) pane.Child(0).DestroyImmediate();
    ASSERT_EQ(shell.pending.size(), 1u);
    // The callback outlives the nodes it was made for. It must notice that they are gone and
    // neither touch them nor build a card, so the pane is still empty after a frame.
    shell.pending[0](true);
    Frame();
    EXPECT_EQ(pane.ChildCount(), 0u);
}

} // namespace
} // namespace Pelloran::Screens::Heroes
