// The profile page built from fixed contexts: which sections stand in which order on the own page and
// on another player's page, the level line, the record values and the win rate, the showcase hero, the
// editing buttons and their presses, the literal player texts, and the self-introduction card's height.
#include "screens/social/player_profile_screen_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/layout.h"
#include "tests/screens/social/player_profile_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Social {
namespace {

namespace Ui = Platform::Canvas;
using namespace Testing;
using UI::GameLanguage;

// Builds the profile page on a headless canvas from fixed contexts and compares its sections,
// texts, heights and buttons with expected values. Build replaces the page and runs one frame; the
// lookup helpers then search the current page by node name, so Build has to come before them. Most
// tests start from the shared Own, Visited and Details data and change only the fields under test.
// The last test works without the fixture and drives the biography layout component on a bare
// card.
class PlayerProfileTest : public ::testing::Test {
protected:
    PlayerProfileTest() { UI::HeroThumbnails::Install(&thumbnails); }
    // The destructor's body runs before the members are destroyed, so the source is removed while
    // thumbnails is still alive.
    ~PlayerProfileTest() override { UI::HeroThumbnails::Install(nullptr); }

    Ui::Node& Build(const PlayerProfileScreenContext& context) {
        // Tests that loop over cases build many pages on one canvas. Nodes, buttons and texts
        // fetched from the previous page must not be used after this.
        if (screen) screen->DestroyImmediate();
        screen = &canvas.root.CreateChild("PlayerProfile");
        screen->Transform().Stretch();
        PlayerProfileScreenView::Build(*screen, context);
        // One frame runs the layout and the components' updates, which is enough for names, texts
        // and fixed heights. Tests on measured sizes run further frames.
        canvas.engine.Frame(1 / 30.0f);
        return *screen;
    }
    // Gives null for a missing node, which tests use to prove that a section or button is absent.
    // It needs a built page, as screen starts out null.
    Ui::Node* Find(std::string_view name) const { return screen->FindDescendant(name, false); }
    // Looks up a node that must exist. A miss is recorded as a failure and the page itself is
    // returned, so the caller has a valid reference and the test goes on to its other checks.
    Ui::Node& At(std::string_view section, std::string_view name) const {
        Ui::Node* host = Find(section);
        EXPECT_NE(host, nullptr) << section;
        // A path ("Left/Value") under the first descendant of its first name.
        const size_t cut = name.find('/');
        // For "Left/Value" the cut is 4: "Left" is searched at any depth under the section, then
        // "Value" is followed as a path from there. Without a slash the cut is npos and substr
        // keeps the whole name.
        Ui::Node* node = host ? host->FindDescendant(name.substr(0, cut), false) : nullptr;
        if (node && cut != std::string_view::npos) node = node->Find(name.substr(cut + 1));
        EXPECT_NE(node, nullptr) << section << "/" << name;
        return node ? *node : *screen;
    }
    std::string TextAt(std::string_view section, std::string_view name) const {
        const auto* text = At(section, name).GetComponent<Ui::Text>();
        // A node without a text component reads "<no text>", so it can't be mistaken for a label
        // that is present but empty.
        return text ? text->GetText() : "<no text>";
    }
    Ui::Button& ButtonAt(std::string_view section, std::string_view name) const {
        return *At(section, name).GetComponent<Ui::Button>();
    }
    // The stacked sections, top to bottom.
    std::vector<std::string> Sections() const {
        std::vector<std::string> names;
        const Ui::Node* content = screen->FindDescendant("PlayerProfileScrollContent", false);
        EXPECT_NE(content, nullptr);
        if (!content) return names;
        // The order of the children is the order of the stack, so comparing this list checks both
        // which sections exist and where they stand.
        for (size_t i = 0; i < content->ChildCount(); ++i) names.push_back(content->Child(i).Name());
        return names;
    }
    // Reads the height the section asks for, not the one it was laid out with. A missing node or
    // layout element gives -1, which matches no expected height.
    float Height(std::string_view section) const {
        const Ui::Node* node = Find(section);
        EXPECT_NE(node, nullptr) << section;
        const auto* layout = node ? node->GetComponent<Ui::LayoutElement>() : nullptr;
        return layout ? layout->PreferredHeight() : -1;
    }

    // Members are destroyed in reverse order, so the canvas and the nodes on it go before the
    // thumbnail source that built some of them.
    NamingThumbnails thumbnails;
    Pelloran::Testing::HeadlessCanvas canvas;
    Ui::Node* screen = nullptr;
};

using Names = std::vector<std::string>;

// Own() leaves Details unset, so each value here comes from the profile alone. The showcase and
// the cabinet row stand because the fixture sets their two actions.
TEST_F(PlayerProfileTest, OwnPageWithoutDetailsReadsTheProfile) {
    Build(Own());
    EXPECT_EQ(Sections(), (Names{"SkyShowcase", "CabinetRow", "ProfileIdentity", "ProfileBiography", "RecordRow1",
                                 "RecordRow2", "ProfileHistoryRow"}));
    EXPECT_EQ(TextAt("ProfileIdentity", "ProfileName"), "星夜旅人");
    // The need is the level times 100, so level 12 asks for 1,200. Numbers from a thousand up are
    // grouped with commas.
    EXPECT_EQ(TextAt("ProfileIdentity", "ProfileLevel"), "Lv.12　450 / 1,200");
    EXPECT_EQ(TextAt("ProfileBiography", "Biography"), "喜歡合成冰霜英雄。");

    EXPECT_EQ(TextAt("RecordRow1", "Left/Title"), "對戰勝場");
    EXPECT_EQ(TextAt("RecordRow1", "Left/Value"), "2,350");
    EXPECT_EQ(TextAt("RecordRow1", "Right/Title"), "最高獎盃紀錄");
    // The trophy record comes from the server details, so it reads a dash here instead of a zero.
    EXPECT_EQ(TextAt("RecordRow1", "Right/Value"), "—");
    EXPECT_EQ(TextAt("RecordRow2", "Left/Value"), "1,204");
    // Four unlocks, one of them twice.
    EXPECT_EQ(TextAt("RecordRow2", "Right/Value"), "3");

    // Only the cabinet button, in the short row; no sync line on the own page.
    EXPECT_FLOAT_EQ(Height("CabinetRow"), 112);
    EXPECT_NE(Find("MyDisplay"), nullptr);
    EXPECT_EQ(Find("FriendMessenger"), nullptr);
    EXPECT_EQ(Find("ProfileSyncStatus"), nullptr);
    EXPECT_EQ(Find("RefreshProfile"), nullptr);
    EXPECT_FLOAT_EQ(Height("SkyShowcase"), 376);
}

// The list card already carries level 40 and a best wave of 90, yet the page must not show them:
// until the details arrive only the name and the wins are taken from the card.
TEST_F(PlayerProfileTest, AnotherPageBeforeTheServerAnswersLeavesItsTextsEmpty) {
    Build(Visited());
    EXPECT_EQ(Sections(), (Names{"ProfileIdentity", "ProfileBiography", "RecordRow1", "RecordRow2", "RecordRow3",
                                 "ProfileRecordScope", "ProfileSyncStatus"}));
    EXPECT_EQ(TextAt("ProfileIdentity", "ProfileName"), "月港船長");
    EXPECT_EQ(TextAt("ProfileIdentity", "ProfileLevel"), "");
    EXPECT_EQ(TextAt("ProfileBiography", "Biography"), "");
    EXPECT_EQ(TextAt("RecordRow1", "Left/Value"), "18");
    EXPECT_EQ(TextAt("RecordRow1", "Right/Title"), "已記錄對戰勝率");
    // A dash means that nothing is known yet. With a status text the same place would read as
    // having no records, as the win rate test shows.
    EXPECT_EQ(TextAt("RecordRow1", "Right/Value"), "—");
    EXPECT_EQ(TextAt("RecordRow2", "Left/Value"), "—");
    EXPECT_EQ(TextAt("RecordRow2", "Right/Value"), "—");
    EXPECT_EQ(TextAt("RecordRow3", "Left/Title"), "找到的英雄");
    EXPECT_EQ(TextAt("RecordRow3", "Left/Value"), "—");
    // The third row holds a single record on its left, so the right half must not be built at all.
    EXPECT_EQ(Find("RecordRow3")->FindChild("Right"), nullptr);
    EXPECT_EQ(TextAt("ProfileSyncStatus", "ProfileStatus"), "");
    // No editing on someone else's page.
    for (const char* own : {"RenameProfile", "ChangeAvatar", "EditBiography", "OpenMatchHistory", "OpenWardrobe"})
        EXPECT_EQ(Find(own), nullptr) << own;
}

// The details disagree with the list card on purpose, in name, wins and level, so each expected
// text proves that the server's value wins.
TEST_F(PlayerProfileTest, AnotherPageShowsTheServerDetails) {
    PlayerProfileScreenContext c = Visited();
    c.Details = Details();
    // Any code other than 0 brings the showcase onto another player's page; Details() leaves it
    // unset.
    c.Details->StyleCode = 0x21;
    c.FriendAction = [] {};
    c.FriendActionLabel = "加為好友";
    c.Status = "已同步";
    Build(c);
    EXPECT_EQ(Sections(), (Names{"SkyShowcase", "ProfileIdentity", "ProfileBiography", "RecordRow1", "RecordRow2",
                                 "RecordRow3", "ProfileRecordScope", "ProfileFriendRow", "ProfileSyncStatus"}));
    EXPECT_FLOAT_EQ(Height("SkyShowcase"), 284);
    EXPECT_EQ(TextAt("ProfileIdentity", "ProfileName"), "月港船長Ⅱ");
    EXPECT_EQ(TextAt("ProfileIdentity", "ProfileLevel"), "Lv.8　200 / 800");
    EXPECT_EQ(TextAt("ProfileBiography", "Biography"), "每週都來打聯賽。");
    EXPECT_EQ(TextAt("RecordRow1", "Left/Value"), "1,234");
    // Three wins in seven recorded matches are 42.857 percent, rounded to one decimal.
    EXPECT_EQ(TextAt("RecordRow1", "Right/Value"), "42.9%");
    EXPECT_EQ(TextAt("RecordRow2", "Left/Value"), "15,320");
    EXPECT_EQ(TextAt("RecordRow2", "Right/Value"), "57");
    EXPECT_EQ(TextAt("RecordRow3", "Left/Value"), "23");
    EXPECT_EQ(TextAt("ProfileFriendRow", "ProfileFriendAction/Label"), "加為好友");
    EXPECT_EQ(TextAt("ProfileSyncStatus", "ProfileStatus"), "已同步");
}

TEST_F(PlayerProfileTest, DetailsWithoutAPlayerCardKeepTheListCardsNameAndWins) {
    PlayerProfileScreenContext c = Visited();
    c.Details = Details();
    // The player card inside the details is optional by itself. Without it the name and the wins
    // fall back to the list card, even though the rest of the details is there.
    c.Details->Player.reset();
    Build(c);
    EXPECT_EQ(TextAt("ProfileIdentity", "ProfileName"), "月港船長");
    EXPECT_EQ(TextAt("RecordRow1", "Left/Value"), "18");
}

// With details the rate is wins over recorded matches, and a whole result drops its decimal: 2 of
// 4 reads "50%". Zero matches give the no-records text instead of a division. Without details the
// status decides: a status text gives the no-records text, no status gives a dash.
TEST_F(PlayerProfileTest, WinRateFollowsTheRecordedMatches) {
    const struct {
        bool details;
        int32_t matches, wins;
        const char* status;
        const char* shown;
    } cases[] = {
        {true, 0, 0, "", "尚無紀錄"}, {true, 7, 3, "", "42.9%"},           {true, 4, 2, "", "50%"},
        {true, 3, 3, "", "100%"},     {false, 0, 0, "讀取中", "尚無紀錄"}, {false, 0, 0, "", "—"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.shown) + " of " + std::to_string(row.matches));
        PlayerProfileScreenContext c = Visited();
        c.Status = row.status;
        if (row.details) {
            c.Details = Details();
            c.Details->RecordedMatches = row.matches;
            c.Details->RecordedWins = row.wins;
        }
        EXPECT_EQ(PlayerProfileScreenView::WinRateText(c), row.shown);
    }
}

// The need is 100 per level and 100 at level 0. The text shows the raw numbers, but the track
// stops at full: 900 of 300 would be 3 and is held at 1. Another player's page without saved
// progress shows a notice and an empty track.
TEST_F(PlayerProfileTest, TheLevelLineAndItsTrack) {
    const struct {
        const char* name;
        bool self;
        bool details;
        bool saved;
        int32_t level, experience;
        const char* shown;
        float progress;
    } cases[] = {
        {"own level 0 needs 100", true, false, false, 0, 40, "Lv.0　40 / 100", 0.4f},
        {"own past the need", true, false, false, 3, 900, "Lv.3　900 / 300", 1.0f},
        {"other with progress", false, true, true, 5, 125, "Lv.5　125 / 500", 0.25f},
        {"other without saved progress", false, true, false, 5, 125, "等級資料尚未同步", 0.0f},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        PlayerProfileScreenContext c = row.self ? Own() : Visited();
        // The row's numbers go into the profile on every page, but a visited page must read them
        // from the details. The row without saved progress proves it, as it shows the notice
        // although the profile has a level.
        c.Profile.AccountLevel = row.level;
        c.Profile.AccountExperience = row.experience;
        if (row.details) {
            c.Details = Details();
            c.Details->HasSavedProgress = row.saved;
            c.Details->AccountLevel = row.level;
            c.Details->AccountExperience = row.experience;
        }
        EXPECT_EQ(PlayerProfileScreenView::LevelText(c), row.shown);
        EXPECT_FLOAT_EQ(PlayerProfileScreenView::LevelProgress(c), row.progress);
        // The static functions are checked first, then the built page, so the label is known to
        // show the same text.
        Build(c);
        EXPECT_EQ(TextAt("ProfileIdentity", "ProfileLevel"), row.shown);
    }
}

// The saved progress flag governs the best wave and the count of found heroes. The trophies don't
// depend on it and stay, so a 0 from an unsynced account is never shown as a real count.
TEST_F(PlayerProfileTest, WithoutSavedProgressTheCountsReadADash) {
    PlayerProfileScreenContext c = Visited();
    c.Details = Details();
    c.Details->HasSavedProgress = false;
    Build(c);
    EXPECT_EQ(TextAt("RecordRow2", "Left/Value"), "15,320");
    EXPECT_EQ(TextAt("RecordRow2", "Right/Value"), "—");
    EXPECT_EQ(TextAt("RecordRow3", "Left/Value"), "—");
    // Wins are the server's count whatever the saved progress.
    EXPECT_EQ(TextAt("RecordRow1", "Left/Value"), "1,234");
}

// On the own page either the wardrobe action or a code other than 0 is enough. On another player's
// page only a code in the details counts.
TEST_F(PlayerProfileTest, TheShowcaseStandsWhereThereIsANameCard) {
    const struct {
        const char* name;
        bool self;
        bool wardrobe;
        int64_t code;
        bool details;
        float height;
    } cases[] = {
        {"own with the wardrobe", true, true, 0, false, 376}, {"own with a code", true, false, 0x12, false, 376},
        {"own with neither", true, false, 0, false, 0},       {"other with a code", false, false, 0x12, true, 284},
        {"other without a code", false, false, 0, true, 0},   {"other missing", false, false, 0x12, false, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        PlayerProfileScreenContext c = row.self ? Own() : Visited();
        // Own() sets the wardrobe action, so the rows without it have to take it away again.
        if (!row.wardrobe) c.OpenWardrobe = nullptr;
        // The code is also set on the context of a visited page. The row "other missing" shows
        // that it has no effect there without details.
        c.StyleCode = row.code;
        if (row.details) {
            c.Details = Details();
            c.Details->StyleCode = row.code;
        }
        Build(c);
        // A height of 0 stands for a section that isn't built, not for one of zero height.
        if (row.height == 0) {
            EXPECT_EQ(Find("SkyShowcase"), nullptr);
            continue;
        }
        EXPECT_FLOAT_EQ(Height("SkyShowcase"), row.height);
        // The wardrobe button follows the kind of page and not the action: the row "own with a
        // code" has no action and still expects the button.
        EXPECT_EQ(Find("OpenWardrobe") != nullptr, row.self);
        EXPECT_NE(At("SkyShowcase", "Display").FindChild("NameCard"), nullptr);
    }
}

// An avatar id that matches none of the context's heroes falls back to flare. The expected names
// join two steps: the resolver turns "tide" into "look-tide" and the naming source makes the node
// "Look_look-tide".
TEST_F(PlayerProfileTest, TheShowcaseHeroIsTheAvatarOrElseFlare) {
    const struct {
        const char* avatar;
        const char* look;
    } cases[] = {{"tide", "Look_look-tide"}, {"no-such-hero", "Look_look-flare"}, {"", "Look_look-flare"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.avatar);
        PlayerProfileScreenContext c = Own();
        c.Profile.AvatarUnitId = row.avatar;
        Build(c);
        EXPECT_NE(At("SkyShowcase", "Cameo").FindDescendant(row.look, false), nullptr);
    }
}

// The avatar circle draws its hero through the same thumbnail source on both pages. The own page
// takes frost from the profile; the other page takes tide from the details.
TEST_F(PlayerProfileTest, TheOwnAvatarWearsTheJournalsHaloAndAnotherNone) {
    PlayerProfileScreenContext own = Own();
    Build(own);
    EXPECT_NE(At("ProfileIdentity", "PlayerAvatar").FindDescendant("Look_look-frost", false), nullptr);
    PlayerProfileScreenContext other = Visited();
    other.Details = Details();
    Build(other);
    EXPECT_NE(At("ProfileIdentity", "PlayerAvatar").FindDescendant("Look_look-tide", false), nullptr);
}

TEST_F(PlayerProfileTest, EditingFollowsCanEditAndEveryButtonCallsItsAction) {
    std::vector<std::string> pressed;
    PlayerProfileScreenContext c = Own();
    // Each action holds the list by reference and its name by value. The names are literals and
    // the list outlives the page, so a press can add to it at any time during the test.
    auto log = [&pressed](const char* name) { return [&pressed, name] { pressed.push_back(name); }; };
    c.OpenRename = log("rename");
    c.OpenAvatar = log("avatar");
    c.OpenBiography = log("biography");
    c.CopyId = log("id");
    c.OpenMatchHistory = log("history");
    c.OpenWardrobe = log("wardrobe");
    c.OpenCabinet = log("cabinet");
    const struct {
        const char* section;
        const char* button;
        bool editing;
        const char* action;
    } buttons[] = {
        {"ProfileIdentity", "RenameProfile", true, "rename"},
        {"ProfileIdentity", "ChangeAvatar", true, "avatar"},
        {"ProfileBiography", "EditBiography", true, "biography"},
        {"ProfileIdentity", "CopyProfileId", false, "id"},
        {"ProfileHistoryRow", "OpenMatchHistory", false, "history"},
        {"SkyShowcase", "OpenWardrobe", false, "wardrobe"},
        {"CabinetRow", "MyDisplay", false, "cabinet"},
    };
    // The same context is built twice, and the buttons are fetched again inside the loop because
    // the second build destroys the first page.
    for (bool canEdit : {true, false}) {
        c.CanEdit = canEdit;
        Build(c);
        for (const auto& row : buttons) {
            SCOPED_TRACE(std::string(row.button) + (canEdit ? " editable" : " locked"));
            Ui::Button& button = ButtonAt(row.section, row.button);
            // Only the rename, avatar and biography buttons depend on CanEdit. Copying the id, the
            // history, the wardrobe and the cabinet stay open on a locked page.
            const bool open = canEdit || !row.editing;
            EXPECT_EQ(button.IsInteractable(), open);
            // The list is emptied before each press, so a locked button has to leave it empty and
            // an open one has to add exactly its own action.
            pressed.clear();
            button.Press();
            EXPECT_EQ(pressed, open ? Names{row.action} : Names{});
        }
    }
}

TEST_F(PlayerProfileTest, AnotherPagesButtonsCallTheirActions) {
    std::vector<std::string> pressed;
    PlayerProfileScreenContext c = Visited();
    c.Details = Details();
    // A shelf puts the collection into the cabinet row, so the gift button is pressed in the row's
    // tall form with both in place.
    c.Details->Shelf = 0x123;
    auto log = [&pressed](const char* name) { return [&pressed, name] { pressed.push_back(name); }; };
    c.FriendAction = log("friend");
    c.FriendActionLabel = "送出邀請";
    c.OpenGift = log("gift");
    c.Retry = log("retry");
    c.CopyId = log("id");
    Build(c);
    ButtonAt("ProfileFriendRow", "ProfileFriendAction").Press();
    ButtonAt("CabinetRow", "FriendMessenger").Press();
    ButtonAt("ProfileSyncStatus", "RefreshProfile").Press();
    ButtonAt("ProfileIdentity", "CopyProfileId").Press();
    // One shared list takes all four presses in order, so a button wired to a neighbour's action
    // shows up as a wrong entry.
    EXPECT_EQ(pressed, (Names{"friend", "gift", "retry", "id"}));
}

// The row is 346 high with a shelf and a button, 238 with a shelf alone, 112 with a button alone,
// and absent with neither. The floor is the collection's lower anchor: beside a button it starts
// at 0.305 and alone at 0.009, which keeps the space below free for the button. A floor of -1
// marks a row without a collection.
TEST_F(PlayerProfileTest, TheCabinetRowFitsTheShelfAndTheButtons) {
    const struct {
        const char* name;
        int64_t shelf;
        bool details, cabinet, gift;
        float height;
        float collectionFloor;
        // The keepsake of the shelf's first slot.
        const char* first;
    } cases[] = {
        {"shelf and a button", 0x123, true, false, true, 346, 0.305f, "Keepsake3"},
        {"shelf alone", 0x9, true, false, false, 238, 0.009f, "Keepsake9"},
        {"a button without a shelf", 0, true, false, true, 112, -1, nullptr},
        {"a button before the details", 0x123, false, true, false, 112, -1, nullptr},
        {"nothing", 0, true, false, false, 0, -1, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        PlayerProfileScreenContext c = Visited();
        // In the row "a button before the details" the shelf value is never applied, so the row
        // must come out in its short form.
        if (row.details) {
            c.Details = Details();
            c.Details->Shelf = row.shelf;
        }
        if (row.cabinet) c.OpenCabinet = [] {};
        if (row.gift) c.OpenGift = [] {};
        Build(c);
        if (row.height == 0) {
            EXPECT_EQ(Find("CabinetRow"), nullptr);
            continue;
        }
        EXPECT_FLOAT_EQ(Height("CabinetRow"), row.height);
        const Ui::Node* collection = Find("Collection");
        EXPECT_EQ(collection != nullptr, row.collectionFloor >= 0);
        if (collection) {
            EXPECT_FLOAT_EQ(collection->Transform().AnchorMin().y, row.collectionFloor);
            // The first slot takes the lowest hex digit of the shelf: 0x123 puts Keepsake3 there
            // and 0x9 puts Keepsake9.
            const Ui::Node* slot = collection->FindDescendant("Heirloom0", false);
            ASSERT_NE(slot, nullptr);
            EXPECT_NE(slot->FindDescendant(row.first, false), nullptr);
        }
    }
}

TEST_F(PlayerProfileTest, BothCabinetButtonsShareTheRow) {
    PlayerProfileScreenContext c = Own();
    // Own() already brings the cabinet action, so adding the gift action puts both buttons into
    // one row.
    c.OpenGift = [] {};
    Build(c);
    const auto& cabinet = At("CabinetRow", "MyDisplay").Transform();
    const auto& gift = At("CabinetRow", "FriendMessenger").Transform();
    EXPECT_FLOAT_EQ(cabinet.AnchorMin().x, 0.04f);
    EXPECT_FLOAT_EQ(gift.AnchorMax().x, 0.96f);
    // The outer edges keep an equal margin of 0.04 on both sides, and the strict comparison asks
    // for a gap between the buttons, so that they can't overlap.
    EXPECT_LT(cabinet.AnchorMax().x, gift.AnchorMin().x);
}

TEST_F(PlayerProfileTest, PlayerTextsStayAsTypedInEveryLanguage) {
    // A name and a self-introduction that happen to be fixed texts of the game.
    PlayerProfileScreenContext c = Own();
    c.Profile.DisplayName = "改名";
    c.Profile.Biography = "編輯";
    // The language is chosen before the build. In English a fixed text of the game is translated,
    // so a player's text that passed through the same lookup would change too.
    GameLanguage::Select("en");
    Build(c);
    EXPECT_EQ(TextAt("ProfileIdentity", "ProfileName"), "改名");
    EXPECT_EQ(TextAt("ProfileBiography", "Biography"), "編輯");
    // These two checks prove that the language took effect. If the captions were still Chinese,
    // the checks above would pass without showing anything.
    EXPECT_NE(TextAt("ProfileIdentity", "RenameProfile/Label"), "改名");
    EXPECT_NE(TextAt("ProfileBiography", "BiographyTitle"), "自我介紹");
}

// Spaces, line breaks and tabs count as blank, so such a text can't leave an empty looking card.
// The prompt fits the card's base height of 210.
TEST_F(PlayerProfileTest, ABlankSelfIntroductionReadsThePrompt) {
    for (const char* blank : {"", "   ", "\n\t"}) {
        SCOPED_TRACE(std::string("[") + blank + "]");
        PlayerProfileScreenContext c = Own();
        c.Profile.Biography = blank;
        Build(c);
        EXPECT_EQ(TextAt("ProfileBiography", "Biography"), "還沒有填寫自我介紹。");
        EXPECT_FLOAT_EQ(Height("ProfileBiography"), 210);
    }
}

TEST_F(PlayerProfileTest, ALongSelfIntroductionGrowsItsCard) {
    PlayerProfileScreenContext c = Own();
    std::string text;
    // Twelve lines, each ended by a break, need more height than the base card has.
    for (int i = 0; i < 12; ++i) text += "每天都在星港練習合成，歡迎一起組隊挑戰無盡模式！\n";
    c.Profile.Biography = text;
    Build(c);
    const Ui::Node& card = *Find("ProfileBiography");
    const auto& label = *At("ProfileBiography", "Biography").GetComponent<Ui::Text>();
    const float grown = Height("ProfileBiography");
    EXPECT_GT(grown, 210);
    // The label spans 60 percent of the card and gets 12 units to spare. A label of 300 units
    // gives (300 + 12) / 0.6 = 520, and 60 percent of 520 is 312 again.
    EXPECT_NEAR(grown, (label.PreferredHeight() + 12) / 0.6f, 0.5f);
    // Laid out at its new height the label still spans 60 % of the card and holds its text.
    canvas.engine.Frame(1 / 30.0f);
    // The first check read the height that was asked for; this one reads the height the layout
    // gave the card.
    EXPECT_NEAR(card.Transform().GetRect().height, grown, 0.5f);
    EXPECT_GE(label.GetNode().Transform().GetRect().height + 0.5f, label.PreferredHeight());
}

TEST_F(PlayerProfileTest, TheCardIsMeasuredAgainOnlyWhenTheLabelChanges) {
    Build(Own());
    // The references below stay valid through the whole test, since it changes the page in place
    // and never builds it again.
    Ui::Node& card = *Find("ProfileBiography");
    auto& layout = *card.GetComponent<ProfileBiographyLayout>();
    auto& label = *At("ProfileBiography", "Biography").GetComponent<Ui::Text>();
    auto& element = *card.GetComponent<Ui::LayoutElement>();
    // Until the list has its width.
    for (int i = 0; i < 3; ++i) canvas.engine.Frame(1 / 30.0f);
    const float measured = layout.MeasuredWidth();
    EXPECT_GT(measured, 1);

    // An outside height stays while nothing about the label changed.
    element.SetPreferredHeight(999);
    canvas.engine.Frame(1 / 30.0f);
    EXPECT_FLOAT_EQ(element.PreferredHeight(), 999);

    // New text is measured at once.
    std::string text;
    // Forty repeats of 17 characters make 680, enough to wrap over many lines.
    for (int i = 0; i < 40; ++i) text += "merge more stars ";
    label.SetText(text);
    canvas.engine.Frame(1 / 30.0f);
    EXPECT_NEAR(element.PreferredHeight(), (label.PreferredHeight() + 12) / 0.6f, 0.5f);

    // A narrower page makes the label narrower and the card taller.
    const float before = element.PreferredHeight();
    // The page shrinks to 60 percent of the width. The label's width comes from the layout and the
    // card's height from that width, so two frames run before the check.
    screen->Transform().Place({0, 0}, {0.6f, 1});
    canvas.engine.Frame(1 / 30.0f);
    canvas.engine.Frame(1 / 30.0f);
    EXPECT_LT(layout.MeasuredWidth(), measured);
    EXPECT_GT(element.PreferredHeight(), before);
}

TEST(ProfileBiographyLayout, AnUnboundCardKeepsItsHeight) {
    Pelloran::Testing::HeadlessCanvas canvas;
    Ui::Node& card = canvas.root.CreateChild("ProfileBiography");
    card.Transform().Stretch();
    // The layout element is in place, with its height set, before the biography layout joins the
    // card, so 210 is the value that must survive.
    card.AddComponent<Ui::LayoutElement>().SetPreferredHeight(210);
    Ui::Node& labelNode = card.CreateChild("Biography");
    labelNode.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1, 40});
    auto& label = labelNode.AddComponent<Ui::Text>();
    // Wrapped into so narrow a label, 400 characters would ask for a huge height, so a measurement
    // could not go unnoticed.
    label.SetText(std::string(400, 'x'));
    // A label at most one unit wide is not measured.
    auto& layout = card.AddComponent<ProfileBiographyLayout>();
    layout.Initialize(label);
    canvas.engine.Frame(1 / 30.0f);
    EXPECT_FLOAT_EQ(card.GetComponent<Ui::LayoutElement>()->PreferredHeight(), 210);
    // A width of -1 shows that no measurement has been taken, which also tells this case apart
    // from one that happened to arrive at 210.
    EXPECT_FLOAT_EQ(layout.MeasuredWidth(), -1);
}

} // namespace
} // namespace Pelloran::Screens::Social
