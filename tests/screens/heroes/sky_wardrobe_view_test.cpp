// The style wardrobe's choices: the item it opens on, the drawer's tiles, the action button and its
// requests, the fund ledger's tiers and claims, the lock while a request is in flight, the failure
// road and where each item that is not owned comes from.
#include "screens/heroes/sky_wardrobe_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/online/sky_cup.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::HarborWardrobe;
using Core::Online::TailorRequest;
using UI::StarCourtArt;

// The display name differs from the id ("volt" becomes "Hero volt"), so a test of HeroName would
// notice an id shown in its place.
std::shared_ptr<const Core::Units::UnitDefinition> Hero(const char* id) {
    auto unit = std::make_shared<Core::Units::UnitDefinition>();
    unit->Configure(id, std::string("Hero ") + id, 10, 1, Core::Units::UnitRarity::Common, nullptr);
    return unit;
}

// Owns Orb 1 and 2 and wears Orb 2; owns Board 1; 7 finished matches, the free tier 0 taken.
HarborWardrobe Wardrobe() {
    HarborWardrobe w;
    w.Owned.assign(HarborWardrobe::SlotCount, 0);
    w.Grant(HarborWardrobe::Orb, 1);
    w.Grant(HarborWardrobe::Orb, 2);
    w.Grant(HarborWardrobe::Board, 1);
    w.Grant(HarborWardrobe::Card, 1);
    // Code packs the worn item of every slot into one number. Set returns the code with one slot
    // changed, so calls can be nested to wear several items.
    w.Code = HarborWardrobe::Set(0, HarborWardrobe::Orb, 2);
    w.Sails = 7;
    w.Free = 1;
    // Requests have to carry this number back, which is why the tests look for 41 in what was
    // sent.
    w.Revision = 41;
    return w;
}

// Compares two colours with a tolerance of 0.001, smaller than one byte step (1/255, about
// 0.0039), so rounding passes but neighbouring byte colours differ. Alpha is not compared.
bool Same(Platform::Color a, Platform::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// Holds one view on a bare 1080 x 1920 canvas and records what it asks of its host. Nothing
// answers by itself: a test plays the host by calling Wait and Receive.
class SkyWardrobeViewTest : public ::testing::Test {
protected:
    SkyWardrobeViewTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        canvas.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        // The captions expected in these tests are Traditional Chinese, so the language is fixed
        // before the view is made.
        UI::GameLanguage::Select("zh-Hant");
        view = &canvas.AddComponent<SkyWardrobeView>();
        // The null entry is deliberate input: the view counts only the heroes present, so volt is
        // roster[2] here but hero 1 in the view.
        roster = {Hero("flare"), nullptr, Hero("volt"), Hero("frost")};
    }
    // The language and the kit's attachment are shared beyond this fixture, so both are put back;
    // otherwise the next test would start with this one's language and a kit tied to a destroyed
    // engine.
    ~SkyWardrobeViewTest() override {
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
        UI::UiKit::Detach();
    }

    // Shows the state on the same view and may be called several times in a test. The records in
    // sent, keys and leaves are not cleared by it, so counts run on across calls.
    void Open(const HarborWardrobe& state, bool online = true, bool fund = false, std::string_view avatar = "volt") {
        view->Show(
            state, "Captain", avatar, roster, [](const Core::Units::UnitDefinition&) { return std::string(); },
            [this](const TailorRequest& r) { sent.push_back(r); },
            [this](std::string_view key) { keys.emplace_back(key); }, [this] { ++leaves; }, online, fund);
    }
    // Looks the node up afresh on every call and gives null when there is none. Prefer it to a
    // kept pointer, because a pick or an answer can rebuild the nodes.
    Ui::Node* At(std::string_view name) const { return canvas.FindDescendant(name, false); }
    // The item must exist in the open slot, since the result is dereferenced even after the
    // expectation fails. Use At to check that a tile is absent.
    Ui::Node& Tile(int32_t item) const {
        Ui::Node* tile = At("TryStyle" + std::to_string(item));
        EXPECT_NE(tile, nullptr) << item;
        return *tile;
    }
    std::string TextOf(std::string_view name) const {
        Ui::Node* node = At(name);
        return node ? node->GetComponent<Ui::Text>()->GetText() : "<none>";
    }
    std::string LabelOf(std::string_view button) const {
        Ui::Node* node = At(button);
        return node ? node->FindDescendant("Label", true)->GetComponent<Ui::Text>()->GetText() : "<none>";
    }
    bool Interactable(std::string_view name) const { return At(name)->GetComponent<Ui::Button>()->IsInteractable(); }
    // Presses as a touch would reach it, locked or not: what the view itself lets through.
    void Press(std::string_view name) {
        Ui::Node* node = At(name);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<Ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->OnClick().Raise();
    }
    Platform::Color CardTint(std::string_view name) const {
        return At(name)->GetComponent<UI::StarCourtMedal>()->Enamel();
    }

    // The order of these three matters: the scene is built from the engine and the canvas from the
    // scene, and members are initialised in the order they are declared and destroyed in reverse.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    // Belongs to the canvas node it was added to, so the fixture does not delete it.
    SkyWardrobeView* view = nullptr;
    SkyWardrobeView::HeroList roster;
    // Requests to the host, in the order they were made; keys holds the places the view asked to
    // navigate to, and leaves counts how often it asked to close.
    std::vector<TailorRequest> sent;
    std::vector<std::string> keys;
    int leaves = 0;
};

TEST_F(SkyWardrobeViewTest, OpensOnTheWornOrbOrItemThreeWhenNoneIsWorn) {
    struct Case {
        int32_t code;
        bool ownsTwo;
        int32_t focus;
    };
    const Case cases[] = {
        {0, true, 3},
        {HarborWardrobe::Set(0, HarborWardrobe::Orb, 2), true, 2},
        // Worn but not owned shows the plain look, so it opens like nothing worn.
        {HarborWardrobe::Set(0, HarborWardrobe::Orb, 2), false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        HarborWardrobe w = Wardrobe();
        w.Code = c.code;
        // Clears the whole Orb slot, Orb 1 included, while Code still names Orb 2. That gives a
        // wardrobe whose worn item is not owned.
        if (!c.ownsTwo) w.Owned[HarborWardrobe::Orb] = 0;
        Open(w);
        EXPECT_EQ(view->Slot(), HarborWardrobe::Orb);
        EXPECT_EQ(view->Focus(), c.focus);
        EXPECT_FALSE(view->Chart());
        EXPECT_EQ(TextOf("PageTitle"), "星匠工坊");
    }
    EXPECT_EQ(view->Hero(), 1) << "volt, the avatar, among the present heroes";
    EXPECT_EQ(view->IdentityHero(), 1);
    EXPECT_EQ(view->HeroCount(), 3u);
    // -1 stands for no tier being pointed out in the fund.
    EXPECT_EQ(view->RewardLevel(), -1);
}

TEST_F(SkyWardrobeViewTest, AnUnknownAvatarShowsTheFirstHero) {
    // No present hero has this id, so the view falls back to index 0, which is flare.
    Open(Wardrobe(), true, false, "nobody");
    EXPECT_EQ(view->Hero(), 0);
    EXPECT_EQ(TextOf("HeroName"), "Hero flare");
}

TEST_F(SkyWardrobeViewTest, TheDrawerMarksWornAndMissingItemsAndEnlargesOwnedOnes) {
    Open(Wardrobe());
    // Orb: 0 and 1 owned, 2 owned and worn (focused), 3 and 4 not owned.
    struct Look {
        int32_t item;
        float bottom;
        const char* mark;
        Platform::Color tint;
    };
    const Platform::Color unowned = Platform::Color::FromBytes(64, 75, 78, 255);
    // bottom is the lower anchor of the small picture. Tiles without a mark start at 0.082 and
    // marked ones at 0.272, so the picture gives up the lower part of the tile to the caption when
    // there is one.
    const Look tiles[] = {{0, 0.082f, nullptr, StarCourtArt::Jade},
                          {1, 0.082f, nullptr, StarCourtArt::Jade},
                          {2, 0.272f, "Worn", StarCourtArt::Gilt},
                          {3, 0.272f, "Seal", unowned},
                          {4, 0.272f, "Seal", unowned}};
    for (const Look& t : tiles) {
        SCOPED_TRACE(t.item);
        Ui::Node* setting = Tile(t.item).FindChild("Setting");
        ASSERT_NE(setting, nullptr);
        EXPECT_TRUE(Same(setting->GetComponent<UI::StarCourtMedal>()->Enamel(), t.tint));
        EXPECT_FLOAT_EQ(setting->FindChild("MiniBounds")->Transform().AnchorMin().y, t.bottom);
        // The null check comes first because a std::string must not be built from a null pointer;
        // a tile without a mark must have neither child.
        EXPECT_EQ(setting->FindChild("Worn") != nullptr, t.mark && std::string(t.mark) == "Worn");
        EXPECT_EQ(setting->FindChild("Seal") != nullptr, t.mark && std::string(t.mark) == "Seal");
    }
    EXPECT_EQ(Tile(2).FindChild("Setting")->FindChild("Worn")->GetComponent<Ui::Text>()->GetText(), "已裝備");
    EXPECT_EQ(Tile(3).FindChild("Setting")->FindChild("Seal")->GetComponent<Ui::Text>()->GetText(), "未取得");
    EXPECT_EQ(At("TryStyle5"), nullptr) << "the Orb slot ends at item 4";
    Press("StyleSlot6");
    EXPECT_NE(At("TryStyle5"), nullptr) << "the Title slot has item 5";
}

TEST_F(SkyWardrobeViewTest, TheActionButtonAndTheNoteFollowTheFocusedItem) {
    struct Case {
        int32_t slot, item;
        const char* wear;
        bool interactable;
        const char* note;
    };
    // Item 0 is the plain look and is owned without a grant. In the Orb slot, where Orb 2 is worn,
    // it offers to restore the plain look; in the Board slot, where nothing is worn, it is itself
    // the item in use and the button is off. Items not owned keep the button on, since it leads to
    // their source.
    const Case cases[] = {
        {HarborWardrobe::Orb, 0, "還原", true, "全英雄通用 · 保留原有色彩"},
        {HarborWardrobe::Orb, 1, "裝備", true, "全英雄通用 · 保留原有色彩"},
        {HarborWardrobe::Orb, 2, "使用中", false, "已裝備 · 不影響戰鬥能力"},
        {HarborWardrobe::Board, 1, "裝備", true, "純外觀 · 不影響戰鬥能力"},
        {HarborWardrobe::Board, 0, "使用中", false, "已裝備 · 不影響戰鬥能力"},
        {HarborWardrobe::Orb, 3, "取得方式", true, "典藏通行證限定外觀"},
        {HarborWardrobe::Gate, 3, "取得方式", true, "賽季累積 3 勝"},
    };
    // One view runs through all the cases, so each pick must also replace the button and note left
    // by the one before.
    Open(Wardrobe());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + "/" + std::to_string(c.item));
        view->Pick(c.slot, c.item);
        EXPECT_EQ(LabelOf("Wear"), c.wear);
        EXPECT_EQ(Interactable("Wear"), c.interactable);
        EXPECT_EQ(TextOf("Source"), c.note);
    }
}

TEST_F(SkyWardrobeViewTest, WearingSendsTheEquipRequestWithTheRevision) {
    Open(Wardrobe());
    Press("TryStyle0");
    EXPECT_EQ(view->Focus(), 0);
    // Sending does not change the wardrobe. Orb 2 stays the worn item until an answer says
    // otherwise, which is why pressing Wear on it below adds no second request.
    Press("Wear");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Action, "equip");
    EXPECT_EQ(sent[0].Slot, HarborWardrobe::Orb);
    EXPECT_EQ(sent[0].Item, 0);
    EXPECT_EQ(sent[0].Revision, 41);
    // The worn item sends nothing.
    Press("TryStyle2");
    Press("Wear");
    EXPECT_EQ(sent.size(), 1u);

    // The answer takes the Orb off and raises the revision to 42. The focus is still on Orb 2, now
    // owned but not worn, so its button turns from in use to equip.
    HarborWardrobe answer = Wardrobe();
    answer.Code = 0;
    answer.Revision = 42;
    view->Receive(&answer, "已套用", false);
    EXPECT_EQ(view->Journal().Revision, 42);
    EXPECT_EQ(TextOf("Source"), "已套用") << "the reply's caption until the next pick";
    EXPECT_EQ(LabelOf("Wear"), "裝備");
    Press("TryStyle1");
    EXPECT_EQ(view->Caption(), "");
}

TEST_F(SkyWardrobeViewTest, ThePreviewCodeKeepsOwnedItemsAndTriesTheFocusOn) {
    HarborWardrobe w = Wardrobe();
    // Board 3 is worn but not owned: the preview drops it.
    w.Code = HarborWardrobe::Set(HarborWardrobe::Set(0, HarborWardrobe::Orb, 2), HarborWardrobe::Board, 3);
    Open(w);
    // Gate 4 is not owned either, but the focused item is tried on all the same. From Orb 2 and
    // Board 3 the preview therefore keeps Orb 2, drops Board 3 and adds Gate 4.
    view->Pick(HarborWardrobe::Gate, 4);
    EXPECT_EQ(view->PreviewCode(),
              HarborWardrobe::Set(HarborWardrobe::Set(0, HarborWardrobe::Orb, 2), HarborWardrobe::Gate, 4));
}

TEST_F(SkyWardrobeViewTest, EachSlotPreviewsItsOwnScene) {
    Open(Wardrobe());
    EXPECT_NE(At("Hero"), nullptr);
    EXPECT_NE(At("Hero")->GetComponent<SkyDressSpin>(), nullptr);
    view->Pick(HarborWardrobe::Board, 1);
    EXPECT_NE(At("Model"), nullptr);
    for (const char* orb : {"MiniOrb2", "MiniOrb5", "MiniOrb9", "MiniOrb12"}) EXPECT_NE(At(orb), nullptr) << orb;
    view->Pick(HarborWardrobe::Gate, 1);
    EXPECT_NE(At("DemoStart"), nullptr);
    EXPECT_NE(At("DemoExit"), nullptr);
    EXPECT_EQ(TextOf("Inlet"), "入口");
    view->Pick(HarborWardrobe::Victory, 2);
    EXPECT_EQ(TextOf("VictoryInk"), "勝利");
    // The result paper must let touches through to what lies beneath it.
    EXPECT_FALSE(At("ResultPaper")->GetComponent<Ui::Image>()->RaycastTarget());
    // These three slots share the name card as their preview, and the hero of the Orb preview must
    // be gone after the switch.
    for (const int32_t slot : {HarborWardrobe::Card, HarborWardrobe::Frame, HarborWardrobe::Title}) {
        SCOPED_TRACE(slot);
        view->Pick(slot, 0);
        EXPECT_NE(view->Display()->FindChild("NameCard"), nullptr);
        EXPECT_EQ(At("Hero"), nullptr);
    }
}

TEST_F(SkyWardrobeViewTest, TurningTheHeroWrapsAndAnEmptyRosterDoesNothing) {
    Open(Wardrobe());
    // Three heroes are present and volt, index 1, is shown first, so the presses go 1, 2, then
    // around to 0, and back around to 2.
    Press("NextHero");
    EXPECT_EQ(view->Hero(), 2);
    EXPECT_EQ(TextOf("HeroName"), "Hero frost");
    Press("NextHero");
    EXPECT_EQ(view->Hero(), 0);
    Press("PreviousHero");
    EXPECT_EQ(view->Hero(), 2);
    EXPECT_EQ(view->IdentityHero(), 1) << "the name card keeps the avatar";

    // With no heroes there is no count to wrap around. The buttons are still there and can be
    // pressed, the index stays 0 and the portrait gets no spin.
    roster.clear();
    Open(Wardrobe());
    ASSERT_NE(At("NextHero"), nullptr);
    Press("NextHero");
    Press("PreviousHero");
    EXPECT_EQ(view->Hero(), 0);
    EXPECT_EQ(TextOf("HeroName"), "");
    EXPECT_EQ(At("Hero")->GetComponent<SkyDressSpin>(), nullptr);
}

TEST_F(SkyWardrobeViewTest, TheFundShowsTheSailsOfflineAndOnline) {
    struct Case {
        bool online;
        int32_t sails;
        const char* voyages;
        float meter;
    };
    // The meter is sails divided by 20 and stops at full: 7 sails give 0.35, and 31 would give
    // 1.55 but show 1. Offline the count gives way to a request to sign in, yet the meter still
    // follows the known sails.
    const Case cases[] = {{false, 7, "登入後同步活動進度", 7.0f / 20.0f},
                          {true, 7, "已完成 7 場", 7.0f / 20.0f},
                          {true, 31, "已完成 31 場", 1.0f},
                          {false, 0, "登入後同步活動進度", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voyages);
        HarborWardrobe w = Wardrobe();
        w.Sails = c.sails;
        Open(w, c.online, true);
        EXPECT_TRUE(view->Chart());
        EXPECT_EQ(TextOf("PageTitle"), "成長基金");
        EXPECT_EQ(TextOf("Voyages"), c.voyages);
        Ui::Node* fill = At("Waypoints")->FindDescendant("MeterFill", true);
        // A hidden fill counts as zero, so the empty meter may be drawn either as no fill or as
        // one with no width.
        const float shown = fill->ActiveSelf() ? fill->Transform().AnchorMax().x : 0.0f;
        EXPECT_NEAR(shown, c.meter, 1e-4f);
        EXPECT_EQ(TextOf("Earned"), "永久卡可補領已達成階段");
        // The first Goal found is that of tier 0, reached after one match.
        EXPECT_EQ(TextOf("Goal"), "1 場");
    }
}

// Reads each tier's state from three things: whether 7 sails reach it, whether it was taken, and,
// on the gold track, whether the lifetime card is held. Without the card, gold tiers 1 and 4 both
// read as previews; with it, tier 1 can be claimed and tier 4 is not reached yet.
TEST_F(SkyWardrobeViewTest, TheTiersReadTheirStateOnBothTracks) {
    const Platform::Color goldTrack = Platform::Color::FromBytes(83, 35, 31, 255);
    const Platform::Color freeTrack = Platform::Color::FromBytes(29, 68, 97, 255);
    struct Case {
        bool lifetime;
        const char* card;
        const char* state;
        Platform::Color tint;
        // Whether the state is written in gilt, which goes with the jade of a claimable tier.
        bool gilt;
    };
    // 7 sails reach tiers 0..2; the free tier 0 is taken.
    const Case cases[] = {
        {false, "Payday0_0", "試穿", freeTrack, false},   {false, "Payday1_0", "領取", StarCourtArt::Jade, true},
        {false, "Payday3_0", "未達成", freeTrack, false}, {false, "Payday1_1", "預覽", goldTrack, false},
        {false, "Payday4_1", "預覽", goldTrack, false},   {true, "Payday1_1", "領取", StarCourtArt::Jade, true},
        {true, "Payday4_1", "未達成", goldTrack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + (c.lifetime ? " with the card" : ""));
        HarborWardrobe w = Wardrobe();
        w.Lifetime = c.lifetime;
        Open(w, true, true);
        EXPECT_TRUE(Same(CardTint(c.card), c.tint));
        const Ui::Text* state = At(c.card)->FindChild("State")->GetComponent<Ui::Text>();
        EXPECT_EQ(state->GetText(), c.state);
        EXPECT_EQ(Same(state->GetColor(), StarCourtArt::Gilt), c.gilt);
    }
    // The last case holds the lifetime card, so the page left open says that it is active.
    EXPECT_EQ(TextOf("Earned"), "永久卡已啟用");
}

TEST_F(SkyWardrobeViewTest, AClaimableTierSendsTheClaimAndAnotherShowsItsItem) {
    HarborWardrobe w = Wardrobe();
    w.Lifetime = true;
    Open(w, true, true);
    // Both claims go out in a row with no answer between them: sending does not lock the view by
    // itself, the host does so through Wait.
    Press("Payday2_1");
    Press("Payday1_0");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Action, "claim");
    // A claim uses the request's fields differently from an equip: Slot is the track and Item is
    // the tier, so this one means gold tier 2.
    EXPECT_EQ(sent[0].Slot, 1) << "the gold track";
    EXPECT_EQ(sent[0].Item, 2);
    EXPECT_EQ(sent[0].Revision, 41);
    EXPECT_EQ(sent[1].Slot, 0) << "the free track";
    EXPECT_EQ(sent[1].Item, 1);
    // Tier 3's gold reward, Board 2, is shown on the cabinet.
    Press("Payday3_1");
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_FALSE(view->Chart());
    EXPECT_EQ(view->Slot(), HarborWardrobe::Board);
    EXPECT_EQ(view->Focus(), 2);
    EXPECT_EQ(TextOf("Source"), "永久卡基金 · 完成 12 場");
}

TEST_F(SkyWardrobeViewTest, ThePageFrameLeavesAndMovesBetweenTheFaces) {
    Open(Wardrobe());
    // Secondary and Back depend on the face. From the cabinet, Secondary opens the fund, and from
    // the fund it asks for the road; Back goes from the fund to the cabinet, and only from the
    // cabinet does it leave the screen.
    Press("Secondary");
    EXPECT_TRUE(view->Chart());
    // The fund was opened from the page frame and not from an item's source, so no tier is marked.
    EXPECT_EQ(At("Highlight"), nullptr);
    Press("Secondary");
    EXPECT_EQ(keys, std::vector<std::string>{"road"});
    Press("Back");
    EXPECT_FALSE(view->Chart());
    EXPECT_EQ(leaves, 0);
    Press("Back");
    EXPECT_EQ(leaves, 1);
}

TEST_F(SkyWardrobeViewTest, TheSourceOfAFundItemOpensItsTierAndOthersNavigate) {
    Open(Wardrobe());
    view->Pick(HarborWardrobe::Frame, 2);
    // Frame 2 is not owned, so Wear opens its source. That is tier 1 of the fund, which is inside
    // this view, so the face changes and the tier is marked without any navigation key.
    Press("Wear");
    EXPECT_TRUE(view->Chart());
    EXPECT_EQ(view->RewardLevel(), 1);
    ASSERT_NE(At("Track1"), nullptr);
    EXPECT_NE(At("Track1")->FindChild("Highlight"), nullptr);
    EXPECT_EQ(At("Track0")->FindChild("Highlight"), nullptr);
    EXPECT_TRUE(keys.empty());

    struct Case {
        int32_t slot, item;
        const char* key;
    };
    // These sources lie outside the view, so Wear passes a key to the host. One key can serve
    // several slots: the cup gives boards, titles and victories alike.
    const Case cases[] = {{HarborWardrobe::Title, 5, "return"}, {HarborWardrobe::Victory, 5, "checkin"},
                          {HarborWardrobe::Title, 2, "cup"},    {HarborWardrobe::Title, 4, "cup"},
                          {HarborWardrobe::Gate, 1, "snow"},    {HarborWardrobe::Board, 3, "cup"},
                          {HarborWardrobe::Victory, 4, "cup"},  {HarborWardrobe::Orb, 4, "pass"},
                          {HarborWardrobe::Frame, 3, "pass"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + "/" + std::to_string(c.item));
        // Each case starts with no keys, so the comparison shows that one press sends exactly one
        // key.
        keys.clear();
        view->Pick(c.slot, c.item);
        Press("Wear");
        EXPECT_EQ(keys, std::vector<std::string>{c.key});
        // The fund visit above left the level at 1; going on to another source must not keep that
        // mark.
        EXPECT_EQ(view->RewardLevel(), -1);
    }
    // Looking for a source only navigates and never sends a tailor request.
    EXPECT_TRUE(sent.empty());
}

TEST_F(SkyWardrobeViewTest, EveryItemThatIsNotOwnedNamesWhereItComesFrom) {
    struct Case {
        int32_t slot, item;
        std::string hint;
    };
    // Hint is called with just a slot and an item and does not ask who owns them, so Card 1 and
    // Orb 2 can stand here although the fixture's wardrobe owns them. The sources vary with the
    // item as well as the slot: Card 1 comes from the free track and Card 2 from the lifetime one,
    // both after one match.
    const Case cases[] = {
        {HarborWardrobe::Card, 1, "免費基金 · 完成 1 場"},
        {HarborWardrobe::Card, 2, "永久卡基金 · 完成 1 場"},
        {HarborWardrobe::Orb, 2, "永久卡基金 · 完成 20 場"},
        {HarborWardrobe::Victory, 2, "免費基金 · 完成 20 場"},
        {HarborWardrobe::Title, 5, "回歸任務 · 歸航者旗幟"},
        {HarborWardrobe::Victory, 5, "連續簽到七天"},
        {HarborWardrobe::Title, 1, "賽季累積 3 勝"},
        {HarborWardrobe::Title, 3, "賽季累積 15 勝"},
        // No seal stage 4 exists, and nothing gives this title yet.
        {HarborWardrobe::Title, 4, "暫未開放取得"},
        {HarborWardrobe::Board, 1, "節慶商店 · 12 枚雪晶"},
        {HarborWardrobe::Gate, 1, "節慶商店 · 8 枚雪晶"},
        {HarborWardrobe::Orb, 3, "典藏通行證限定外觀"},
        {HarborWardrobe::Card, 4, "典藏通行證限定外觀"},
        {HarborWardrobe::Frame, 3, "典藏通行證限定外觀"},
        {HarborWardrobe::Gate, 4, "賽季累積 3 勝"},
        {HarborWardrobe::Board, 3, "賽季累積 8 勝"},
        {HarborWardrobe::Victory, 4, "賽季累積 15 勝"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + "/" + std::to_string(c.item));
        EXPECT_EQ(SkyWardrobeView::Hint(c.slot, c.item), c.hint);
    }
    // 2147483647 is the largest int32_t. A title without a seal stage must not show such a limit
    // as a number of wins.
    for (int32_t item = 1; item <= 5; ++item)
        EXPECT_EQ(SkyWardrobeView::Hint(HarborWardrobe::Title, item).find("2147483647"), std::string::npos) << item;
}

TEST_F(SkyWardrobeViewTest, WhileARequestIsInFlightThePressesSendNothingUntilTheAnswer) {
    HarborWardrobe w = Wardrobe();
    w.Lifetime = true;
    Open(w);
    view->Pick(HarborWardrobe::Orb, 1);
    // Waiting twice is the same as waiting once: the single Receive below ends it, so the lock is
    // a state and not a count.
    view->Wait();
    view->Wait();
    EXPECT_TRUE(view->Waiting());
    EXPECT_EQ(LabelOf("Wear"), "核對中");
    EXPECT_FALSE(Interactable("Wear"));
    Press("Wear");
    // A redraw keeps the lock.
    view->Pick(HarborWardrobe::Orb, 0);
    EXPECT_EQ(LabelOf("Wear"), "核對中");
    Press("Wear");
    // Moving to the other face is still allowed during the wait, and the lock goes along: both
    // tiers pressed here could be claimed otherwise, free tier 1 and, with the card, gold tier 2.
    Press("Secondary");
    EXPECT_FALSE(Interactable("Payday1_0"));
    EXPECT_FALSE(Interactable("Payday2_1"));
    Press("Payday1_0");
    Press("Payday2_1");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(view->Chart()) << "a locked tier does not show its item either";

    // A null journal and an empty caption bring no new wardrobe, but they still end the wait, and
    // the tier on the open fund works again without reopening the page.
    view->Receive(nullptr, "", false);
    EXPECT_FALSE(view->Waiting());
    EXPECT_TRUE(Interactable("Payday1_0"));
    Press("Payday1_0");
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SkyWardrobeViewTest, AFailedAnswerOffersAFreshReadOnBothFaces) {
    Open(Wardrobe());
    // The worn item is the hardest case, because its button is normally off; a failure has to turn
    // it on so that the player can retry.
    view->Pick(HarborWardrobe::Orb, 2);
    view->Wait();
    view->Receive(nullptr, "", true);
    EXPECT_FALSE(view->Waiting());
    EXPECT_TRUE(view->Failed());
    EXPECT_EQ(view->Journal().Code, Wardrobe().Code) << "the previous wardrobe stays";
    EXPECT_EQ(TextOf("Source"), "同步失敗，請重試");
    EXPECT_EQ(LabelOf("Wear"), "重試");
    EXPECT_TRUE(Interactable("Wear")) << "even on the worn item";
    Press("Wear");
    ASSERT_EQ(sent.size(), 1u);
    // The retry is a fresh read and no repeat of the failed request: slot and item are -1, and the
    // revision is the one still held from before.
    EXPECT_EQ(sent[0].Action, "visit");
    EXPECT_EQ(sent[0].Slot, -1);
    EXPECT_EQ(sent[0].Item, -1);
    EXPECT_EQ(sent[0].Revision, 41);

    // Asking again does not clear the failure. It lasts until the next answer and is shown on the
    // fund too, where RetryFund sends the same kind of request.
    Press("Secondary");
    EXPECT_EQ(TextOf("Voyages"), "同步失敗，請重試");
    EXPECT_EQ(LabelOf("RetryFund"), "重試");
    Press("RetryFund");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Action, "visit");

    // An answer that did not fail clears the message even without a journal, and the 7 matches of
    // the kept wardrobe are shown again.
    view->Receive(nullptr, "", false);
    EXPECT_EQ(At("RetryFund"), nullptr);
    EXPECT_EQ(TextOf("Voyages"), "已完成 7 場");
}

TEST_F(SkyWardrobeViewTest, TheOrbSpinBindsTheHerosLayers) {
    Ui::Node& portrait = canvas.CreateChild("Portrait");
    SkyDressSpin& volt = portrait.AddComponent<SkyDressSpin>();
    // roster[2] is volt, because the null entry sits at index 1.
    volt.Bind(roster[2].get());
    EXPECT_EQ(volt.Body(), &portrait);
    EXPECT_TRUE(volt.Volts());
    ASSERT_NE(volt.Light(), nullptr);
    // A mark is made only for a hero whose motif the orb art supports, so the test asks the art
    // and does not assume it.
    EXPECT_EQ(volt.Mark() != nullptr, Visuals::DuelOrbArt::SupportsMotif("volt"));

    Ui::Node& other = canvas.CreateChild("Other");
    SkyDressSpin& plain = other.AddComponent<SkyDressSpin>();
    plain.Bind(roster[0].get());
    EXPECT_FALSE(plain.Volts());
    // Twelve steps of 1/30 s let the spin run for 0.4 s. The size must then lie within 2.4 percent
    // of 1, with 0.0001 to spare for rounding; the bounds hold whatever point of the motion was
    // reached.
    for (int i = 0; i < 12; ++i) engine.Frame(1 / 30.0);
    const float scale = portrait.Transform().LocalScale().x;
    EXPECT_GE(scale, 0.976f - 1e-4f);
    EXPECT_LE(scale, 1.024f + 1e-4f);
}

} // namespace
} // namespace Pelloran::Screens::Heroes
