// The built game's capture mode, run as its own process under the display the test run has: the
// lobby, the opening, the commander card in each language and a trial battle are written as PNG images
// at the reference size, checked by pixel probes.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/png_codec.h"
#include "tests/support/unavailable.h"

extern char** environ;

namespace Pelloran::Shell::Preview {
namespace {

namespace fs = std::filesystem;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    return x && *x;
}

int RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Rgb {
    int r, g, b;
};

class GameCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef PELLORAN_APP
        GTEST_SKIP() << "the game program is not part of this build";
#else
        if (!HasDisplay()) PELLORAN_TEST_UNAVAILABLE() << "No display for the game window";
        folder = fs::temp_directory_path() / "pelloran-game-capture";
        fs::create_directories(folder);
        // The sanitizers' leak report of the window system's libraries is not the game's.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
    }
    // Captures a route; answers the decoded image (empty when none was written).
    Platform::Render::PngImage Capture(const std::string& route, const std::string& language = {}) {
        Platform::Render::PngImage image;
#ifdef PELLORAN_APP
        const fs::path out = folder / (route + (language.empty() ? "" : "-" + language) + ".png");
        fs::remove(out);
        std::vector<std::string> args = {PELLORAN_APP, "-previewCapturePath", out.string(), "-previewScreen", route};
        if (!language.empty()) args.insert(args.end(), {"-previewLanguage", language});
        const int code = RunGame(args);
        EXPECT_EQ(code, 0) << route;
        EXPECT_TRUE(fs::exists(out) && fs::file_size(out) > 0) << route;
        std::string error;
        EXPECT_TRUE(Platform::Render::PngCodec::DecodeFile(out, image, error)) << error;
#endif
        return image;
    }
    // The pixel at (x, y) from the image's top-left, in the 1080 x 1920 reference frame.
    static Rgb At(const Platform::Render::PngImage& image, float x, float y) {
        const int px = static_cast<int>(x / 1080.0f * static_cast<float>(image.Width));
        // The decoded rows run bottom first.
        const int py = image.Height - 1 - static_cast<int>(y / 1920.0f * static_cast<float>(image.Height));
        const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(image.Width) + static_cast<size_t>(px)) * 4;
        return {image.Pixels[i], image.Pixels[i + 1], image.Pixels[i + 2]};
    }

    fs::path folder;
};

TEST_F(GameCaptureTest, TheLobbyShowsItsNightSkyBarsAndSelectedTab) {
    const Platform::Render::PngImage image = Capture("lobby");
    ASSERT_GT(image.Width, 0);
    const Rgb sky = At(image, 540, 700);
    EXPECT_GT(sky.b, sky.g) << "a violet night sky";
    EXPECT_GT(sky.b, 40);
    // The selected battle tab's plate is lit violet, brighter than the same spot of the next tab.
    const Rgb tab = At(image, 515, 1770);
    const Rgb other = At(image, 335, 1770);
    EXPECT_GT(tab.b, 120);
    EXPECT_GT(tab.r + tab.g + tab.b, other.r + other.g + other.b + 100);
    // The gold coin of the gold chip.
    const Rgb coin = At(image, 500, 120);
    EXPECT_GT(coin.r, 180);
    EXPECT_GT(coin.r, coin.b + 60);
}

TEST_F(GameCaptureTest, TheOpeningShowsTheEmblemAndAFullBar) {
    const Platform::Render::PngImage image = Capture("opening");
    ASSERT_GT(image.Width, 0);
    // The emblem's bright centre.
    const Rgb heart = At(image, 540, 843);
    EXPECT_GT(heart.r + heart.g + heart.b, 500);
    // The filled bar runs from cyan on the left to violet on the right.
    const Rgb left = At(image, 160, 1793);
    const Rgb right = At(image, 920, 1793);
    EXPECT_GT(left.g, 180) << "cyan fill";
    EXPECT_GT(right.r, left.r) << "violet end";
    // The dark sky at the foot.
    const Rgb foot = At(image, 540, 1650);
    EXPECT_LT(foot.r + foot.g + foot.b, 150);
}

TEST_F(GameCaptureTest, TheCommanderCardMarksTheCaptureLanguageInEachOfTheSix) {
    const std::vector<std::string> codes = {"zh-Hant", "zh-Hans", "en", "ja", "ko", "vi"};
    // A point inside each language button, left of its title, in the reference frame: the card spans
    // (0.065, 0.225)-(0.935, 0.77) of the screen, the buttons two rows of three within it.
    auto buttonPoint = [](size_t i) {
        const float left = static_cast<float>(i % 3) * 0.298f + 0.06f + 0.03f;
        const float middle = (i < 3 ? 0.355f : 0.235f) + 0.0545f;
        return std::pair<float, float>{70.2f + left * 939.6f, 1920.0f - (432.0f + middle * 1046.4f)};
    };
    for (size_t chosen = 0; chosen < codes.size(); ++chosen) {
        const Platform::Render::PngImage image = Capture("commander-setup", codes[chosen]);
        ASSERT_GT(image.Width, 0) << codes[chosen];
        for (size_t i = 0; i < codes.size(); ++i) {
            const auto [x, y] = buttonPoint(i);
            const Rgb face = At(image, x, y);
            const bool gold = face.r > 190 && face.r > face.b + 80;
            EXPECT_EQ(gold, i == chosen) << codes[chosen] << ": the button of " << codes[i];
        }
        // The cream name field and the gold confirm button.
        const Rgb field = At(image, 200, 1920 - (432 + 0.635f * 1046.4f));
        EXPECT_GT(field.r + field.g + field.b, 650) << codes[chosen];
        const Rgb confirm = At(image, 300, 1920 - (432 + 0.0925f * 1046.4f));
        EXPECT_GT(confirm.r, confirm.b + 80) << codes[chosen];
    }
}

TEST_F(GameCaptureTest, TheTrialBattleOpensOnItsOpeningModuleChoice) {
    const Platform::Render::PngImage image = Capture("trial-battle");
    ASSERT_GT(image.Width, 0);
    // A fresh profile's trial deals its opening module choice over the battle: the workshop's patina
    // where the lobby has its violet sky, and two bright choice cards.
    const Rgb patina = At(image, 540, 100);
    EXPECT_GT(patina.g, patina.r + 20);
    EXPECT_GE(patina.g, patina.b);
    EXPECT_LT(patina.r + patina.g + patina.b, 300);
    for (const float y : {820.0f, 1340.0f}) {
        const Rgb card = At(image, 540, y);
        EXPECT_GT(card.r + card.g + card.b, 600) << y;
    }
    // The choice's timer shows the lobby's stopwatch: a bright face under a warm gold crown.
    bool face = false, gold = false;
    for (float y = 370; y <= 470; y += 4)
        for (float x = 730; x <= 830; x += 4) {
            const Rgb p = At(image, x, y);
            face = face || (p.r > 220 && p.g > 220 && p.b > 220);
            gold = gold || (p.r > 200 && p.r > p.b + 60);
        }
    EXPECT_TRUE(face);
    EXPECT_TRUE(gold);
}

} // namespace
} // namespace Pelloran::Shell::Preview
