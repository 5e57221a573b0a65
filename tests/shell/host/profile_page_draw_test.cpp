// One's own profile page, opened from the lobby without a server, drawn on Mesa at the reference size in
// every language: a picture of its own, not the lobby's, with the wardrobe name card painted, the name
// written and every label shown whole (frames saved when PELLORAN_TEST_FRAMES names a folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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

// Boots the app without a server, keeps one picture of the lobby, then opens the player's own
// profile page once for each language and judges the drawn pixels. SetUp must reach the lobby
// first, because that picture is what each page is compared with. Colours counts the coarse
// colours under a node, and Marks builds on it to tell drawn content from a plain fill. Both index
// the pixels by Width, so the frame has to be exactly Width by Height.
constexpr int32_t Width = Testing::ReferenceWidth;
constexpr int32_t Height = Testing::ReferenceHeight;

class ProfilePageDrawTest : public Testing::AppBootTest {
protected:
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-profile-draw", .DrawWidth = Width, .DrawHeight = Height});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }, {.Frames = 600}));
    }
    void TearDown() override {
        AppBootTest::TearDown();
        // The language is chosen through a static call and not on the app, so without this line
        // the last language of the loop would stay selected for later tests in the process.
        GameLanguage::Select(GameLanguage::SourceCode);
    }

    static bool Near(Ui::Color32 a, Ui::Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // The pixels under a node, with how many there are of each colour (rounded to 16 levels).
    static std::map<int, int> Colours(const std::vector<Ui::Color32>& pixels, const Ui::Node& node) {
        const auto corners = node.Transform().GetWorldCorners();
        // Corners 0 and 2 are opposite ones. Clamping keeps the index inside the frame; a node
        // wholly off one side gets equal bounds, and the map comes back empty.
        const int x0 = std::clamp(static_cast<int>(corners[0].x), 0, Width - 1);
        const int x1 = std::clamp(static_cast<int>(corners[2].x), 0, Width - 1);
        const int y0 = std::clamp(static_cast<int>(corners[0].y), 0, Height - 1);
        const int y1 = std::clamp(static_cast<int>(corners[2].y), 0, Height - 1);
        std::map<int, int> counts;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Ui::Color32 p = pixels[static_cast<size_t>(y) * Width + static_cast<size_t>(x)];
                // The key packs three levels of 0 to 15: the colour 200, 100, 50 becomes 12, 6, 3
                // and gives 3072 + 96 + 3 = 3171.
                ++counts[(p.r / 16) * 256 + (p.g / 16) * 16 + p.b / 16];
            }
        return counts;
    }
    // Pixels away from the node's most common colour: what is drawn over its fill.
    static int Marks(const std::vector<Ui::Color32>& pixels, const Ui::Node& node) {
        const std::map<int, int> counts = Colours(pixels, node);
        int total = 0, most = 0;
        for (const auto& [colour, count] : counts) {
            total += count;
            most = std::max(most, count);
        }
        // Buckets of 900, 60 and 40 pixels give 1000 - 900 = 100; a node in one flat colour, or
        // with no pixels, gives 0.
        return total - most;
    }
};

TEST_F(ProfilePageDrawTest, TheOwnPageInEveryLanguage) {
    const std::vector<Ui::Color32> lobby = Draw();
    app->Runtime()->playerService->Profile().DisplayName = "星夜旅人";
    app->Runtime()->playerService->Profile().Biography = "喜歡合成冰霜英雄。";
    for (const std::string_view code : GameLanguage::Codes) {
        const std::string language(code);
        GameLanguage::Select(language);
        // Opened again after each Select, so each pass looks at a page shown under its own
        // language.
        PelloranAppTestAccess::Community(*app).ShowPlayerProfile();
        const std::vector<Ui::Color32> page = Draw();
        ASSERT_EQ(app->Screens().CurrentScreenName(), CommunityController::PlayerProfileScreenName);
        Ui::Node& screen = *app->Screens().Screen();
        std::string error;
        if (!Testing::SaveFrame("profile-own-" + language, Width, Height, page, error)) {
            // A false return fails the test just when it comes with a message.
            EXPECT_TRUE(error.empty()) << error;
        }
        const auto cut = Testing::LabelsNotShownWhole(screen, *textLayout);
        EXPECT_TRUE(cut.empty()) << language << "\n" << Testing::Describe(cut);

        size_t changed = 0;
        // A pixel counts as changed when at least one channel differs by more than 24, so slight
        // shading differences do not add up to a new picture.
        for (size_t i = 0; i < page.size(); ++i)
            if (!Near(page[i], lobby[i], 24)) ++changed;
        EXPECT_GT(changed, page.size() / 3) << language << ": the lobby's picture is still up";

        Ui::Node* card = screen.FindDescendant("ProfileContent", false)->FindDescendant("Display", false);
        ASSERT_NE(card, nullptr);
        // A flat fill would give a single bucket.
        EXPECT_GT(Colours(page, *card).size(), 40u) << language << ": the name card is not painted";
        Ui::Node* name = screen.FindDescendant("ProfileName", false);
        ASSERT_NE(name, nullptr);
        EXPECT_GT(Marks(page, *name), 400) << language << ": the name is not written";
        Ui::Node* records = screen.FindDescendant("RecordRow1", false);
        ASSERT_NE(records, nullptr);
        EXPECT_GT(Marks(page, *records), 1500) << language << ": the record cards are blank";
    }
}

} // namespace
} // namespace Pelloran::Shell
