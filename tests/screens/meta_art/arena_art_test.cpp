// The arena laurels, the salute of the two players and the settlement badges.
#include "screens/meta_art/arena_art.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/arena_billow.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/painting_store.h"
#include "ui/kit/player_avatar_view.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::MetaArt {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;

// Thumbnails as plain rectangles, so the salute's avatars draw a hero they know.
class FakeThumbnails final : public UI::IHeroThumbnailSource {
public:
    // The looks that can be drawn. An id outside this set gets a null from Build, as a hero
    // without a picture would.
    std::set<std::string> known{"flare", "frost", "frost_winter"};
    Node* Build(Node& parent, std::string name, std::string_view lookId, Vector2 min, Vector2 max) override {
        if (!known.count(std::string(lookId))) return nullptr;
        Node& node = UI::UiFactory::Rect(std::move(name), parent, min, max);
        node.AddComponent<Image>();
        return &node;
    }
};

// Sets up a canvas, the UI kit, the fake thumbnails and two heroes, "flare" and "frost". The kit
// and the thumbnail source are installed globally and refer to members of this fixture, so the
// destructor takes them out again.
class ArenaArtTest : public ::testing::Test {
protected:
    ArenaArtTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::HeroThumbnails::Install(&thumbnails);
        for (const char* id : {"flare", "frost"}) {
            auto hero = std::make_shared<Core::Units::UnitDefinition>();
            hero->Configure(id, id, 10, 1, Core::Units::UnitRarity::Legendary, nullptr);
            heroes[id] = hero;
        }
    }
    ~ArenaArtTest() override {
        // Both are removed before the members go, since the thumbnail source and the engine are
        // fixture members that others would otherwise still point to.
        UI::HeroThumbnails::Install(nullptr);
        UI::UiKit::Detach();
    }
    // Returns pointers into the heroes map and null for an unknown id. They stay valid as long as
    // the fixture, which the lambda captures.
    UI::PlayerAvatarView::HeroLookup Units() {
        return [this](std::string_view id) -> const Core::Units::UnitDefinition* {
            auto it = heroes.find(std::string(id));
            return it == heroes.end() ? nullptr : it->second.get();
        };
    }
    // The seconds are per frame and not in total: Step(0.05f, 20) lets a whole second pass.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(seconds);
    }
    // Counts the graphics under a node whose raycast flag equals the one asked for; a count of 0
    // for true means that nothing there catches a touch.
    static int32_t Graphics(Node& node, bool raycast) {
        std::vector<Graphic*> graphics;
        node.GetComponentsInChildren(graphics, true);
        int32_t n = 0;
        for (auto* g : graphics) n += g->RaycastTarget() == raycast ? 1 : 0;
        return n;
    }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    FakeThumbnails thumbnails;
    std::map<std::string, std::shared_ptr<Core::Units::UnitDefinition>> heroes;
};

// Cells are numbered by rows from the top, while a rect's y counts from the bottom. Cell 5 of a
// 600 x 300 atlas is column 2, row 1, with cells of 200 x 100: x is 400 and y is 300 - 200 = 100.
// Numbers outside 0 to 8 are clamped, so -3 gives cell 0 and 40 gives cell 8.
TEST_F(ArenaArtTest, LaurelCellsAreTheNineSquaresOfTheAtlasReadFromTheTop) {
    struct Case {
        int32_t cell;
        Platform::Rect rect;
    };
    for (const Case c : {Case{0, {0, 256, 128, 128}}, Case{2, {256, 256, 128, 128}}, Case{4, {128, 128, 128, 128}},
                         Case{8, {256, 0, 128, 128}}, Case{-3, {0, 256, 128, 128}}, Case{40, {256, 0, 128, 128}}})
        EXPECT_EQ(ArenaArt::CellRect(c.cell, 384, 384), c.rect) << c.cell;
    EXPECT_EQ(ArenaArt::CellRect(5, 600, 300), (Platform::Rect{400, 100, 200, 100}));

    // Cell 12 is clamped to 8 here as well. The anchors go to a wrapper named after the badge with
    // "Nest" added, and the image sits inside it, so a lookup by path needs both names.
    Image& badge = ArenaArt::Badge(root, "Mvp", 12, 0.1f, 0.2f, 0.3f, 0.5f);
    EXPECT_EQ(badge.GetNode().Name(), "Mvp");
    EXPECT_EQ(badge.GetNode().Parent()->Name(), "MvpNest");
    EXPECT_EQ(badge.GetNode().Parent()->Transform().AnchorMax(), (Vector2{0.3f, 0.5f}));
    EXPECT_EQ(badge.GetSprite(), ArenaArt::Laurel(8));
    EXPECT_NE(ArenaArt::Laurel(0), ArenaArt::Laurel(8));
    EXPECT_FALSE(badge.RaycastTarget());
    struct Grade {
        int32_t trophies, cell;
    };
    // A grade is 400 trophies wide: 399 is still 0, 400 is 1 and 2000 / 400 is 5. Negative totals
    // stay at 0 and large ones stop at 8, the last laurel.
    for (const Grade g : {Grade{-50, 0}, Grade{0, 0}, Grade{399, 0}, Grade{400, 1}, Grade{2000, 5}, Grade{99999, 8}})
        EXPECT_EQ(ArenaArt::Grade(g.trophies), g.cell) << g.trophies;
}

TEST_F(ArenaArtTest, TheLaurelAtlasIsPaintedOnceABuildAndReadBackAfter) {
    namespace fs = std::filesystem;
    // The process id and the test's name keep runs going on side by side out of each other's
    // folder.
    const fs::path folder =
        fs::temp_directory_path() / ("arena-laurels-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    UI::PaintingStore::Use(folder, "build-a");
    constexpr int32_t side = 3 * ArenaArt::CellPixels;
    // Gives the inode number of the stored painting, or -1 if there is no file. It identifies the
    // file and not its content, so an unchanged number is taken as proof that no new file was put
    // in its place.
    auto identity = [&] {
        struct stat st {};
        return ::stat(UI::PaintingStore::FileOf(ArenaArt::AtlasResource, side, side).c_str(), &st) == 0
                   ? static_cast<int64_t>(st.st_ino)
                   : -1;
    };
    // A kit with a device of its own makes its atlas anew, and so does the bare kit after it.
    Platform::Render::NullGraphicsDevice device;
    UI::UiKit::Attach({&engine, &device, nullptr});
    // Asking for a laurel is what makes the atlas get painted and stored; the attach alone is not
    // relied on for it.
    ASSERT_NE(ArenaArt::Laurel(0), nullptr);
    ASSERT_TRUE(UI::PaintingStore::Read(ArenaArt::AtlasResource, side, side)) << "painted and kept";
    const int64_t painted = identity();
    // The next one reads the kept painting, which no new file replaces.
    UI::UiKit::Attach({&engine, nullptr, nullptr});
    ASSERT_NE(ArenaArt::Laurel(0), nullptr);
    EXPECT_EQ(identity(), painted);
    // The store is set through a static call and would keep this folder for later tests, so it is
    // reset before the folder is deleted.
    UI::PaintingStore::Use({}, {});
    fs::remove_all(folder);
}

// A match of two in which "me" comes second, so the salute has to find its own player by id and
// not by position. The rival's avatar "nobody" is in neither the heroes nor the thumbnails, which
// covers a player without a known picture.
Core::Records::BattleMatchDescriptor Duel() {
    Core::Records::BattleMatchDescriptor d;
    Core::Records::MatchPlayerDescriptor a, b;
    a.PlayerId = "me";
    a.DisplayName = "Ayla";
    a.AvatarId = "frost";
    a.Rank = 1300;
    b.PlayerId = "you";
    b.DisplayName = "Borin";
    b.AvatarId = "nobody";
    d.Players = {b, a};
    return d;
}

TEST_F(ArenaArtTest, TheSaluteSlidesBothPlayersInAndLeavesByItself) {
    Node& screen = UI::UiFactory::Rect("Screen", root, {0, 0}, {1, 1});
    Core::Records::BattleMatchDescriptor alone = Duel();
    alone.Players.resize(1);
    // A salute needs two players; with one the call returns null.
    EXPECT_EQ(ArenaArt::Open(screen, alone, "me", false, Units(), false), nullptr);

    struct Case {
        bool dealing;
        float lifetime;
    };
    for (const Case c : {Case{false, ArenaSalute::HoldSeconds + ArenaSalute::FadeSeconds},
                         Case{true, ArenaSalute::DealingHoldSeconds + ArenaSalute::FadeSeconds}}) {
        Node* salute = ArenaArt::Open(screen, Duel(), "me", true, Units(), c.dealing);
        ASSERT_NE(salute, nullptr);
        EXPECT_EQ(salute->Name(), "ArenaSalute");
        EXPECT_EQ(salute->GetComponent<ArenaSalute>()->Lifetime(), c.lifetime);
        EXPECT_FALSE(salute->GetComponent<CanvasGroup>()->BlocksRaycasts());
        Node* own = salute->FindChild("OwnPlate");
        Node* rival = salute->FindChild("RivalPlate");
        EXPECT_EQ(own->FindChild("Name")->GetComponent<Text>()->GetText(), "Ayla");
        EXPECT_EQ(rival->FindChild("Name")->GetComponent<Text>()->GetText(), "Borin");
        EXPECT_GT(rival->Transform().AnchorMin().y, own->Transform().AnchorMin().y); // the rival above
        // The rank of 1300 falls in grade 3, as 1300 / 400 is 3.25.
        EXPECT_EQ(own->Find("LaurelNest/Laurel")->GetComponent<Image>()->GetSprite(), ArenaArt::Laurel(3));
        // No frame has run since Open, so this is the place from which the plate starts its slide.
        EXPECT_LT(own->Transform().AnchoredPosition().x, -100.0f); // still off to the side
        Step(ArenaSalute::SlideSeconds + 0.05f);
        EXPECT_EQ(own->Transform().AnchoredPosition().x, 0.0f);
        // One long frame carries the salute past its whole lifetime, and the short one after it
        // gives the removal time to show in the tree.
        Step(c.lifetime);
        Step(0.01f);
        EXPECT_EQ(screen.FindChild("ArenaSalute"), nullptr);
    }

    // At quality level 0 the plates stand in place and the middle sign has its full size straight
    // after Open, without a frame.
    engine.SetQualityLevel(0);
    Node* still = ArenaArt::Open(screen, Duel(), "me", false, Units(), false);
    EXPECT_EQ(still->FindChild("OwnPlate")->Transform().AnchoredPosition().x, 0.0f);
    EXPECT_EQ(still->FindChild("Versus")->Transform().LocalScale().x, 1.0f);
}

TEST_F(ArenaArtTest, ASettlementAddsItsLaurelOnceWithPromotionAndStreakWhenEarned) {
    struct Case {
        const char* outcome;
        int32_t before, after;
        bool promotion, streak;
    };
    // 390 to 420 crosses the step at 400 and is a promotion; 420 to 440 stays in grade 1. The
    // defeat and the draw get no streak badge although their receipts also carry a streak of 3, so
    // the outcome counts too.
    for (const Case c : {Case{"Victory", 390, 420, true, true}, Case{"Victory", 420, 440, false, true},
                         Case{"Defeat", 420, 390, false, false}, Case{"Draw", 800, 800, false, false}}) {
        Node& card = UI::UiFactory::Rect("Card", root, {0, 0}, {1, 1});
        ArenaArt::Receipt receipt{"m1", c.outcome, c.before, c.after, c.after - c.before, 3};
        Node& art = ArenaArt::Settlement(card, receipt);
        // A second call for the same card returns the art already there. Without that, a repeated
        // settlement would stack a second set of badges on the card.
        EXPECT_EQ(&ArenaArt::Settlement(card, receipt), &art);
        EXPECT_EQ(card.ChildCount(), 1u);
        // The laurel follows the total after the match: 420 shows grade 1, and the defeat that
        // ends on 390 shows grade 0.
        EXPECT_EQ(art.Find("LeagueLaurelNest/LeagueLaurel")->GetComponent<Image>()->GetSprite(),
                  ArenaArt::Laurel(ArenaArt::Grade(c.after)));
        EXPECT_EQ(art.FindChild("Promotion") != nullptr, c.promotion) << c.outcome << c.before;
        EXPECT_EQ(art.FindChild("WinStreak") != nullptr, c.streak) << c.outcome << c.before;
        if (c.streak) {
            EXPECT_EQ(art.Find("WinStreak/Label")->GetComponent<Text>()->GetText(), "3 連勝");
        }
        EXPECT_EQ(Graphics(art, true), 0);
        // Takes the card out of the tree at once, so the next case starts with an empty root; card
        // and art must not be used after this.
        card.DestroyImmediate();
    }
}

TEST_F(ArenaArtTest, TheSettlementBadgesPopInOneAfterTheOtherAndStay) {
    Node& card = UI::UiFactory::Rect("Card", root, {0, 0}, {1, 1});
    // 420 to 440 earns no promotion, so the laurel and the streak are the two badges to follow.
    Node& art = ArenaArt::Settlement(card, {"m1", "Victory", 420, 440, 20, 3});
    Node* laurel = art.FindChild("LeagueLaurelNest");
    Node* streak = art.FindChild("WinStreak");
    ASSERT_TRUE(laurel && streak);
    auto* first = laurel->GetComponent<UI::ArenaBillow>();
    auto* second = streak->GetComponent<UI::ArenaBillow>();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->Medal());
    EXPECT_LT(laurel->Transform().LocalScale().x, 0.5f) << "starts small";
    // After 0.05 s the laurel has grown past the streak, whose pop starts later.
    Step(0.05f);
    EXPECT_GT(laurel->Transform().LocalScale().x, streak->Transform().LocalScale().x) << "the streak follows";
    Step(0.05f, 20);
    // The pop removes its own component once it is done. The components are therefore looked up
    // again here, since first and second may no longer be valid.
    EXPECT_EQ(laurel->GetComponent<UI::ArenaBillow>(), nullptr) << "the pop ends";
    EXPECT_EQ(streak->GetComponent<UI::ArenaBillow>(), nullptr);
    EXPECT_NEAR(laurel->Transform().LocalScale().x, 1.0f, 1e-4f) << "and the badge stays, whole";
    EXPECT_NEAR(streak->Transform().Rotation(), 0.0f, 1e-4f);
}

} // namespace
} // namespace Pelloran::Screens::MetaArt
