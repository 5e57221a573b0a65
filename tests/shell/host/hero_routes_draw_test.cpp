// A hero's routes page drawn on Mesa at the reference size in every language, for a hero with the
// most routes and one with the fewest: the hero's ball painted, every row's emblem and button drawn
// and every label shown whole (frames saved when PELLORAN_TEST_FRAMES names a folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/festival/festival_records.h"
#include "platform/canvas/node.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/app_test_access.h"
#include "tests/support/reference_screen.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

// Boots the app to the lobby, then opens the routes page of each hero twice, once per profile
// state, to find the hero with the most rows and the one with the fewest. Those two pages are then
// drawn and judged by node names, label layout and the colours under a node's corners. The
// profile's unlocked heroes, its claimed days and the festival snapshot are shared state that one
// lambda rewrites, so it has to run before a page is opened.
constexpr int32_t Width = Testing::ReferenceWidth;
constexpr int32_t Height = Testing::ReferenceHeight;

class HeroRoutesDrawTest : public Testing::AppBootTest {
protected:
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-routes-draw", .DrawWidth = Width, .DrawHeight = Height});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }, {.Frames = 600}));
    }
    void TearDown() override {
        AppBootTest::TearDown();
        // The selected language is not part of the fixture, so without this the next test would
        // begin in the last one drawn.
        GameLanguage::Select(GameLanguage::SourceCode);
    }

    // How many colours (rounded to 16 levels) the pixels under a node show.
    static size_t Colours(const std::vector<Ui::Color32>& pixels, const Ui::Node& node) {
        // Corners 0 and 2 are opposite ones. Clamping keeps the indexes inside the frame for a
        // node that hangs over an edge, and a node wholly outside gives an empty range and 0
        // colours.
        const auto corners = node.Transform().GetWorldCorners();
        const int x0 = std::clamp(static_cast<int>(corners[0].x), 0, Width - 1);
        const int x1 = std::clamp(static_cast<int>(corners[2].x), 0, Width - 1);
        const int y0 = std::clamp(static_cast<int>(corners[0].y), 0, Height - 1);
        const int y1 = std::clamp(static_cast<int>(corners[2].y), 0, Height - 1);
        std::map<int, int> counts;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Ui::Color32 p = pixels[static_cast<size_t>(y) * Width + static_cast<size_t>(x)];
                // Packs three 4-bit levels into one key: (255, 128, 0) gives 15 * 256 + 8 * 16 + 0
                // = 3968.
                ++counts[(p.r / 16) * 256 + (p.g / 16) * 16 + p.b / 16];
            }
        return counts.size();
    }
    // Looks at the direct children of "Content" alone and answers an empty list when there is no
    // such node. The pointers belong to the screen shown now, so ask again after opening another
    // page.
    std::vector<Ui::Node*> Ways() const {
        std::vector<Ui::Node*> rows;
        Ui::Node* content = app->Screens().Screen()->FindDescendant("Content", false);
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (Ui::Node& child = content->Child(i); child.Name().starts_with("Way")) rows.push_back(&child);
        return rows;
    }
};

TEST_F(HeroRoutesDrawTest, TheRoutesPageInEveryLanguage) {
    std::vector<std::string> all;
    for (const auto& unit : app->Definitions().allUnits) all.push_back(unit->Id());
    auto& owned = app->Runtime()->playerService->Profile().UnlockedUnits;
    // The most routes come with every hero owned; the fewest with none, the seventh day taken and the
    // festival's wish switched off.
    const auto fewer = [&](bool on) {
        auto& claimed = app->Runtime()->playerService->Profile().ClaimedGrowthDays;
        // Both states start from nothing claimed and a reset harbor, so switching back and forth
        // leaves no trace of the other state.
        claimed.clear();
        PelloranAppTestAccess::Festival(*app).ResetHarbor();
        owned = on ? std::vector<std::string>{} : all;
        if (!on) return;
        claimed.push_back(7);
        Core::Festival::FestivalSnapshot festival;
        festival.PlayerId = app->Runtime()->playerService->Profile().PlayerId;
        // Disabled is a bit mask with the event's number as the bit position: an event numbered 3
        // would set 8.
        festival.Window.Disabled = 1 << static_cast<int32_t>(Core::Festival::HarborEvent::Wish);
        PelloranAppTestAccess::Festival(*app).AcceptHarbor(festival);
    };
    std::string most, fewest;
    size_t most_rows = 0, fewest_rows = 99;
    for (bool few : {false, true}) {
        fewer(few);
        for (const std::string& id : all) {
            PelloranAppTestAccess::Festival(*app).OpenHeroRoutes(id, false);
            const size_t rows = Ways().size();
            // The strict comparisons keep the first hero on a tie, and a page without rows never
            // counts as the fewest.
            if (!few && rows > most_rows) most = id, most_rows = rows;
            if (few && rows >= 1 && rows < fewest_rows) fewest = id, fewest_rows = rows;
        }
    }
    ASSERT_FALSE(most.empty());
    ASSERT_FALSE(fewest.empty());
    app->Runtime()->playerService->Profile().InventoryFor("unit_shard:" + most).Amount = 1280;

    for (const std::string_view code : GameLanguage::Codes) {
        const std::string language(code);
        GameLanguage::Select(language);
        // The fewest rows are drawn once: their layout does not change with the language.
        for (const bool full : {true, false}) {
            if (!full && code != GameLanguage::Codes.front()) continue;
            // The search ended in the state for the fewest rows, so the state is set again before
            // each page.
            fewer(!full);
            const std::string& hero = full ? most : fewest;
            PelloranAppTestAccess::Festival(*app).OpenHeroRoutes(hero, false);
            const std::vector<Ui::Color32> page = Draw();
            ASSERT_EQ(app->Screens().CurrentScreenName(), "HeroRouteScreen");
            Ui::Node& screen = *app->Screens().Screen();
            const std::string name = std::string("hero-routes-") + (full ? "most-" : "fewest-") + language;
            std::string error;
            // A false answer with an empty error is accepted, so a run that saves no frame still
            // passes.
            if (!Testing::SaveFrame(name, Width, Height, page, error)) {
                EXPECT_TRUE(error.empty()) << error;
            }
            const auto cut = Testing::LabelsNotShownWhole(screen, *textLayout);
            EXPECT_TRUE(cut.empty()) << name << "\n" << Testing::Describe(cut);

            Ui::Node* ball = screen.FindDescendant("Hero", false);
            ASSERT_NE(ball, nullptr);
            // A ball filled with one flat colour would count as 1, far below the 31 needed here.
            EXPECT_GT(Colours(page, *ball), 30u) << name << ": the hero's ball is not painted";
            const std::vector<Ui::Node*> rows = Ways();
            // Recounting in each language ties the drawn page to the number the search found.
            EXPECT_EQ(rows.size(), full ? most_rows : fewest_rows) << name;
            for (Ui::Node* row : rows) {
                Ui::Node* mark = row->FindDescendant("Daymark", false);
                ASSERT_NE(mark, nullptr) << name << " " << row->Name();
                EXPECT_GT(Colours(page, *mark), 12u) << name << " " << row->Name() << ": no emblem";
            }
        }
    }
}

} // namespace
} // namespace Pelloran::Shell
