// The built game's capture mode, run as its own process under the display the test run has: the
// sign-in screen, the commander card, the lobby, the settings panel, the hero hub's two tabs and the
// skill showcase, the wardrobe's two faces, the store's three screens, the monthly agreements, the
// battle pass, the trophy road, the summon hub with a pull's question and the owned modules page (plain
// and stocked) in each language, the opening and a trial battle are written as PNG images at the
// reference size, checked by pixel probes; so are the growth journey's three routes and the two trial
// landings. Every route of the table is also audited for its layout in each of the six languages.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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

// Runs the game to its end; with a log path its standard output and error go to that file.
int RunGame(const std::vector<std::string>& args, const std::string& log = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!log.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

class GameCaptureTest : public ::testing::Test {
public:
    // The pixel at (x, y) from the image's top-left, in the 1080 x 1920 reference frame.
    static Rgb At(const Platform::Render::PngImage& image, float x, float y) {
        const int px = static_cast<int>(x / 1080.0f * static_cast<float>(image.Width));
        // The decoded rows run bottom first.
        const int py = image.Height - 1 - static_cast<int>(y / 1920.0f * static_cast<float>(image.Height));
        const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(image.Width) + static_cast<size_t>(px)) * 4;
        return {image.Pixels[i], image.Pixels[i + 1], image.Pixels[i + 2]};
    }

protected:
    void SetUp() override {
#ifndef PELLORAN_APP
        GTEST_SKIP() << "the game program is not part of this build";
#else
        if (!HasDisplay()) PELLORAN_TEST_UNAVAILABLE() << "No display for the game window";
        folder = fs::temp_directory_path() / ("pelloran-game-capture-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // The sanitizers' leak report of the window system's libraries is not the game's.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
    }
    // Captures a route; answers the decoded image (empty when none was written). Every capture also
    // logs its line naming the picture's file.
    Platform::Render::PngImage Capture(const std::string& route, const std::string& language = {},
                                       const std::vector<std::string>& extra = {}) {
        Platform::Render::PngImage image;
#ifdef PELLORAN_APP
        std::string file = route + (language.empty() ? "" : "-" + language);
        std::replace(file.begin(), file.end(), ':', '_');
        const fs::path out = folder / (file + ".png");
        const fs::path log = folder / (file + ".log");
        fs::remove(out);
        std::vector<std::string> args = {PELLORAN_APP, "-previewCapturePath", out.string(), "-previewScreen", route};
        if (!language.empty()) args.insert(args.end(), {"-previewLanguage", language});
        args.insert(args.end(), extra.begin(), extra.end());
        const int code = RunGame(args, log.string());
        EXPECT_EQ(code, 0) << route;
        EXPECT_TRUE(fs::exists(out) && fs::file_size(out) > 0) << route;
        std::ifstream lines(log);
        const std::string written{std::istreambuf_iterator<char>(lines), std::istreambuf_iterator<char>()};
        EXPECT_NE(written.find("PELLORAN_PREVIEW_CAPTURED: " + out.string()), std::string::npos) << route << "\n"
                                                                                                 << written;
        std::string error;
        EXPECT_TRUE(Platform::Render::PngCodec::DecodeFile(out, image, error)) << error;
#endif
        return image;
    }
    fs::path folder;
};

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

// Whether some pixel of a box (reference frame, top-left origin) passes the test.
template <class Test>
bool AnyIn(const Platform::Render::PngImage& image, float x0, float y0, float x1, float y1, Test test) {
    for (float y = y0; y <= y1; y += 2)
        for (float x = x0; x <= x1; x += 2)
            if (test(GameCaptureTest::At(image, x, y))) return true;
    return false;
}

// The spread of brightness (r + g + b) between the brightest and the darkest pixel of a box: small
// on a flat fill.
int SpreadIn(const Platform::Render::PngImage& image, float x0, float y0, float x1, float y1) {
    int low = 765, high = 0;
    for (float y = y0; y <= y1; y += 2)
        for (float x = x0; x <= x1; x += 2) {
            const Rgb p = GameCaptureTest::At(image, x, y);
            low = std::min(low, p.r + p.g + p.b);
            high = std::max(high, p.r + p.g + p.b);
        }
    return high - low;
}

void ProbeLogin(const Platform::Render::PngImage& image, size_t) {
    // The Google label is light ink on the card's dark face.
    EXPECT_LT(GameCaptureTest::At(image, 200, 1214).Sum(), 260) << "the card's dark face";
    EXPECT_TRUE(AnyIn(image, 300, 1195, 780, 1235, [](Rgb p) { return p.r + p.g + p.b > 600; })) << "the label";
    // The game's name in pale gold under the crest, and the emblem's gilt ring.
    EXPECT_TRUE(AnyIn(image, 340, 335, 740, 380, [](Rgb p) { return p.r > 220 && p.g > 180 && p.b < p.r - 30; }));
    const Rgb ring = GameCaptureTest::At(image, 540 - 0.27f * 1080, 1920 * 0.4f);
    EXPECT_GT(ring.r, ring.b + 60) << "the gate's gilt ring";
}

void ProbeCommander(const Platform::Render::PngImage& image, size_t chosen) {
    // A point inside each language button, left of its title, in the reference frame: the card spans
    // (0.065, 0.225)-(0.935, 0.77) of the screen, the buttons two rows of three within it.
    auto buttonPoint = [](size_t i) {
        const float left = static_cast<float>(i % 3) * 0.298f + 0.06f + 0.03f;
        const float middle = (i < 3 ? 0.355f : 0.235f) + 0.0545f;
        return std::pair<float, float>{70.2f + left * 939.6f, 1920.0f - (432.0f + middle * 1046.4f)};
    };
    for (size_t i = 0; i < 6; ++i) {
        const auto [x, y] = buttonPoint(i);
        const Rgb face = GameCaptureTest::At(image, x, y);
        const bool gold = face.r > 190 && face.r > face.b + 80;
        EXPECT_EQ(gold, i == chosen) << "the button of language " << i;
    }
    // The chosen gold button's title is dark ink.
    const auto [x, y] = buttonPoint(chosen);
    EXPECT_TRUE(AnyIn(image, x + 20, y - 20, x + 230, y + 20, [](Rgb p) { return p.r + p.g + p.b < 200; }));
    // The cream name field shows its dark hint on the left and stays cream on the right.
    const float field = 1920 - (432 + 0.635f * 1046.4f);
    EXPECT_GT(GameCaptureTest::At(image, 660, field).Sum(), 650);
    EXPECT_TRUE(AnyIn(image, 160, field - 14, 500, field + 14, [](Rgb p) { return p.r + p.g + p.b < 420; }));
    const Rgb confirm = GameCaptureTest::At(image, 300, 1920 - (432 + 0.0925f * 1046.4f));
    EXPECT_GT(confirm.r, confirm.b + 80);
}

void ProbeLobby(const Platform::Render::PngImage& image, size_t) {
    const Rgb sky = GameCaptureTest::At(image, 540, 700);
    EXPECT_GT(sky.b, sky.g) << "a violet night sky";
    EXPECT_GT(sky.b, 40);
    // The selected battle tab's plate is lit violet, brighter than the same spot of the next tab.
    const Rgb tab = GameCaptureTest::At(image, 515, 1770);
    const Rgb other = GameCaptureTest::At(image, 335, 1770);
    EXPECT_GT(tab.b, 120);
    EXPECT_GT(tab.Sum(), other.Sum() + 100);
    // The gold coin of the gold chip.
    const Rgb coin = GameCaptureTest::At(image, 500, 120);
    EXPECT_GT(coin.r, 180);
    EXPECT_GT(coin.r, coin.b + 60);
    // The avatar and the captain are lit balls, not flat discs: the middle of each spans light and
    // shade (inside the comets' orbit).
    EXPECT_GT(SpreadIn(image, 66, 88, 96, 118), 90) << "the avatar";
    EXPECT_GT(SpreadIn(image, 192, 1572, 242, 1622), 90) << "the captain";
}

// The hero hub's tab plate at (x, 300), right of its label, is lit gold; the other tab's stays navy.
void ExpectHubTab(const Platform::Render::PngImage& image, float selectedX, float otherX) {
    const Rgb selected = GameCaptureTest::At(image, selectedX, 300);
    const Rgb other = GameCaptureTest::At(image, otherX, 300);
    EXPECT_GT(selected.r, selected.b + 100) << "the selected tab's gold";
    EXPECT_GT(selected.Sum(), other.Sum() + 200) << "the selected tab stands out";
}

void ProbeCollection(const Platform::Render::PngImage& image, size_t) {
    ExpectHubTab(image, 340, 680);
    // The active preset's tab is gold beside its label; the team's first slot and the grid's first
    // card hold lit balls.
    const Rgb preset = GameCaptureTest::At(image, 145, 455);
    EXPECT_GT(preset.r, preset.b + 100) << "the active preset";
    EXPECT_GT(SpreadIn(image, 158, 547, 198, 587), 90) << "the first slot's ball";
    EXPECT_GT(SpreadIn(image, 165, 982, 205, 1022), 90) << "the first card's ball";
}

void ProbeRecommended(const Platform::Render::PngImage& image, size_t) {
    ExpectHubTab(image, 680, 340);
    // The crew chart's button is gold, the filter buttons blue plates, and the first team's heroes
    // lit balls.
    const Rgb chart = GameCaptureTest::At(image, 1002, 396);
    EXPECT_GT(chart.r, chart.b + 100) << "the crew chart's button";
    const Rgb filter = GameCaptureTest::At(image, 66, 600);
    EXPECT_GT(filter.b, filter.r + 40) << "the first filter";
    EXPECT_GT(SpreadIn(image, 138, 903, 178, 943), 90) << "the first hero's ball";
}

void ProbeBackpack(const Platform::Render::PngImage& image, size_t) {
    ExpectHubTab(image, 1020, 340);
    // The first slot: its dark well, the ticket drawn in it and its name on the paper band; an empty
    // slot further down is a night well sunk into the panel.
    const Rgb well = GameCaptureTest::At(image, 73, 422);
    EXPECT_GT(well.g, well.r + 15) << "the item's well";
    EXPECT_GT(SpreadIn(image, 150, 470, 200, 520), 90) << "the ticket";
    EXPECT_GT(GameCaptureTest::At(image, 79, 620).Sum(), 600) << "the name's paper";
    EXPECT_TRUE(AnyIn(image, 60, 590, 270, 640, [](Rgb p) { return p.Sum() < 300; })) << "the item's name";
    const Rgb empty = GameCaptureTest::At(image, 422, 1002);
    EXPECT_GT(empty.b, empty.r + 20) << "an empty slot";
    EXPECT_LT(empty.Sum(), 200) << "an empty slot";
}

// The skill showcase: the court in its lacquer frame, the chosen tab in honey beside a lacquer one, the
// parchment with the heading written on it, and the hero's name above.
void ExpectShowcase(const Platform::Render::PngImage& image) {
    const Rgb pillar = GameCaptureTest::At(image, 85, 600);
    EXPECT_GT(pillar.r, pillar.g + 60) << "the court's red pillar";
    const Rgb chosen = GameCaptureTest::At(image, 585, 1040);
    EXPECT_GT(chosen.r, chosen.b + 80) << "the trait tab in honey";
    const Rgb other = GameCaptureTest::At(image, 130, 1040);
    EXPECT_GT(other.g, other.r + 20) << "the attack tab in lacquer";
    const Rgb parchment = GameCaptureTest::At(image, 970, 1600);
    EXPECT_GT(parchment.Sum(), 600);
    EXPECT_GT(parchment.r, parchment.b + 20);
    EXPECT_TRUE(AnyIn(image, 260, 1320, 700, 1400, [](Rgb p) { return p.Sum() < 250; })) << "the heading";
    EXPECT_TRUE(AnyIn(image, 330, 130, 750, 230, [](Rgb p) { return p.Sum() > 650; })) << "the hero's name";
}

void ProbeShowcase(const Platform::Render::PngImage& image, size_t) {
    ExpectShowcase(image);
    // The painted court: its moon and its paved floor.
    EXPECT_GT(GameCaptureTest::At(image, 731, 414).Sum(), 600) << "the moon";
    const Rgb floor = GameCaptureTest::At(image, 600, 800);
    EXPECT_GT(floor.r, floor.b) << "the paved floor";
    // The rank row: rank 1's seal in honey, rank 2's in lacquer.
    const Rgb first = GameCaptureTest::At(image, 107, 1173);
    EXPECT_GT(first.r, first.b + 80);
    const Rgb second = GameCaptureTest::At(image, 239, 1173);
    EXPECT_GT(second.g, second.r + 20);
}

void ProbeShowcaseTaiji(const Platform::Render::PngImage& image, size_t) {
    ExpectShowcase(image);
    // The practice board stands over the court.
    const Rgb board = GameCaptureTest::At(image, 731, 414);
    EXPECT_GT(board.b, board.r + 30) << "the practice board";
    // The formation row instead of the ranks: the first formation's frame in honey, the second's in
    // lacquer.
    const Rgb first = GameCaptureTest::At(image, 150, 1195);
    EXPECT_GT(first.r, first.b + 80);
    const Rgb second = GameCaptureTest::At(image, 370, 1195);
    EXPECT_GT(second.g, second.r + 20);
}

// The wardrobe's cabinet: the showroom's lit ball, the worn orb's slot button lit gold beside a dark one,
// the drawer's note in light ink and the gold action button under it.
void ProbeWardrobe(const Platform::Render::PngImage& image, size_t) {
    EXPECT_GT(SpreadIn(image, 470, 420, 610, 560), 90) << "the showroom's ball";
    const Rgb selected = GameCaptureTest::At(image, 60, 985);
    const Rgb other = GameCaptureTest::At(image, 310, 985);
    EXPECT_GT(selected.r, selected.b + 80) << "the selected slot's gold";
    EXPECT_GT(selected.Sum(), other.Sum() + 120) << "the selected slot stands out";
    EXPECT_TRUE(AnyIn(image, 300, 1580, 780, 1630, [](Rgb p) { return p.Sum() > 600; })) << "the drawer's note";
    const Rgb wear = GameCaptureTest::At(image, 270, 1760);
    EXPECT_GT(wear.r, wear.b + 80) << "the gold action button";
}

// The fund ledger: the sails meter's gilt, the offline note in light ink, the jade claimable free tier
// beside the dark red gold tier that the player without the card only previews.
void ProbeWardrobeFund(const Platform::Render::PngImage& image, size_t) {
    const Rgb meter = GameCaptureTest::At(image, 132, 406);
    EXPECT_GT(meter.r, 220) << "the meter's gilt";
    EXPECT_GT(meter.r, meter.b + 80);
    EXPECT_LT(GameCaptureTest::At(image, 400, 406).Sum(), 150) << "the meter's dark track past 7 of 20";
    EXPECT_TRUE(AnyIn(image, 100, 285, 660, 330, [](Rgb p) { return p.Sum() > 600; })) << "the status line";
    const Rgb free = GameCaptureTest::At(image, 265, 954);
    EXPECT_GT(free.g, free.r + 40) << "the claimable tier's jade";
    const Rgb gold = GameCaptureTest::At(image, 645, 954);
    EXPECT_GT(gold.r, gold.g + 25) << "the gold tier's dark red";
    EXPECT_LT(gold.Sum(), 300);
}

// The store page under the lobby's bars: the store tab lit gold beside a dark one, the gold chip's coin,
// and sections drawn over the page rather than a bare backdrop.
void ProbeStore(const Platform::Render::PngImage& image, size_t) {
    const Rgb tab = GameCaptureTest::At(image, 100, 1760);
    const Rgb other = GameCaptureTest::At(image, 280, 1760);
    EXPECT_GT(tab.r, tab.b + 40) << "the store tab's gold plate";
    EXPECT_GT(tab.Sum(), other.Sum() + 150) << "the selected tab stands out";
    const Rgb coin = GameCaptureTest::At(image, 500, 120);
    EXPECT_GT(coin.r, 180);
    EXPECT_GT(coin.r, coin.b + 60);
    EXPECT_GT(SpreadIn(image, 100, 400, 980, 1500), 250) << "the store's sections";
}

// A stand-alone commerce screen: its own header with the title in light ink and the round back plate in
// place of the lobby's bars, and its section drawn under it.
void ExpectCommerceScreen(const Platform::Render::PngImage& image) {
    EXPECT_TRUE(AnyIn(image, 380, 95, 700, 160, [](Rgb p) { return p.Sum() > 600; })) << "the title";
    // The plate centred on the header's back slot: a light chevron in a night disc with a gold rim.
    const float x = 118, y = 123;
    EXPECT_TRUE(AnyIn(image, x - 14, y - 8, x + 6, y + 8, [](Rgb p) { return p.Sum() > 650; })) << "the chevron";
    EXPECT_TRUE(AnyIn(image, x - 46, y - 2, x - 34, y + 2, [](Rgb p) { return p.r > 180 && p.r > p.b + 80; }))
        << "the back plate's gold rim";
    const Rgb plate = GameCaptureTest::At(image, x - 20, y + 16);
    EXPECT_GT(plate.b, plate.r + 20) << "the back plate's night face";
    EXPECT_LT(plate.Sum(), 400) << "the back plate's night face";
    // Where the lobby's gold chip has its gold plus, the header's navy.
    EXPECT_LT(GameCaptureTest::At(image, 692, 104).r, 150) << "no lobby bar over the header";
    EXPECT_GT(SpreadIn(image, 100, 300, 980, 900), 250) << "the section";
}

// The summon hub on its hero summon: the first pool tab gold beside a blue one, and the ten pull's gold
// plate.
void ProbeGacha(const Platform::Render::PngImage& image, size_t) {
    const Rgb selected = GameCaptureTest::At(image, 80, 241);
    EXPECT_GT(selected.r, selected.b + 100) << "the selected pool's tab";
    const Rgb other = GameCaptureTest::At(image, 640, 241);
    EXPECT_GT(other.b, other.r + 100) << "another pool's tab";
    const Rgb ten = GameCaptureTest::At(image, 787, 1570);
    EXPECT_GT(ten.r, ten.b + 100) << "the ten pull";
}

// The pull's question over the summon page: its violet confirm plate on the dark card, beside its
// label (the glyphs of a short label cover the plate's middle), and the price's gilt plate with the
// ticket's violet picture under the question.
void ProbeGachaReveal(const Platform::Render::PngImage& image, size_t) {
    const Rgb confirm = GameCaptureTest::At(image, 600, 1195);
    EXPECT_GT(confirm.b, confirm.r + 50) << "the confirm plate";
    EXPECT_LT(GameCaptureTest::At(image, 150, 800).Sum(), 250) << "the question's card";
    EXPECT_TRUE(AnyIn(image, 400, 1020, 520, 1080, [](Rgb p) { return p.b > p.g + 60 && p.r > p.g + 20; }))
        << "the ticket on the price plate";
    EXPECT_TRUE(AnyIn(image, 540, 1020, 720, 1080, [](Rgb p) { return p.r > 200 && p.r > p.b + 80; }))
        << "the price in gold";
}

// The owned modules page: the "all" filter lit gold; stocked, the first row's module art.
void ProbeModules(const Platform::Render::PngImage& image, size_t) {
    const Rgb filter = GameCaptureTest::At(image, 60, 277);
    EXPECT_GT(filter.r, filter.b + 100) << "the selected filter";
}

void ProbeModulesStocked(const Platform::Render::PngImage& image, size_t language) {
    ProbeModules(image, language);
    EXPECT_GT(GameCaptureTest::At(image, 182, 489).Sum(), 500) << "the first module's art";
    EXPECT_GT(SpreadIn(image, 120, 420, 250, 560), 90) << "the first module's art";
}

void ProbeGold(const Platform::Render::PngImage& image, size_t) { ExpectCommerceScreen(image); }
void ProbeDiamonds(const Platform::Render::PngImage& image, size_t) { ExpectCommerceScreen(image); }

// The monthly agreements under the commerce header: the wallet's rose rail, the copper and silver
// purchases in their accents, and the grey claim of an agreement not yet bought.
void ProbeMonthly(const Platform::Render::PngImage& image) {
    ExpectCommerceScreen(image);
    EXPECT_TRUE(AnyIn(image, 74, 312, 92, 350, [](Rgb p) { return p.r > 180 && p.r > p.b + 60; }))
        << "the wallet's rail";
    const Rgb copper = GameCaptureTest::At(image, 160, 985);
    EXPECT_GT(copper.r, copper.b + 50) << "the copper purchase";
    const Rgb claim = GameCaptureTest::At(image, 600, 1022);
    EXPECT_LT(std::abs(claim.r - claim.b), 30) << "a grey claim";
    EXPECT_LT(claim.Sum(), 330) << "a grey claim";
    const Rgb silver = GameCaptureTest::At(image, 160, 1519);
    EXPECT_GT(silver.b, silver.r + 30) << "the silver purchase";
}

TEST_F(GameCaptureTest, TheMonthlyAgreementsReadInEachOfTheSixLanguages) {
    for (const char* code : {"zh-Hant", "zh-Hans", "en", "ja", "ko", "vi"}) {
        SCOPED_TRACE(code);
        const Platform::Render::PngImage image = Capture("monthly", code);
        ASSERT_GT(image.Width, 0);
        ProbeMonthly(image);
    }
}

struct LanguageRoute {
    const char* name;
    void (*probe)(const Platform::Render::PngImage&, size_t);
};

const LanguageRoute LanguageRoutes[] = {{"login", ProbeLogin},
                                        {"commander-setup", ProbeCommander},
                                        {"lobby", ProbeLobby},
                                        {"collection", ProbeCollection},
                                        {"recommended", ProbeRecommended},
                                        {"team-upgrade", ProbeCollection},
                                        {"backpack-stocked", ProbeBackpack},
                                        {"showcase", ProbeShowcase},
                                        {"showcase-taiji", ProbeShowcaseTaiji},
                                        {"wardrobe", ProbeWardrobe},
                                        {"wardrobe-fund", ProbeWardrobeFund},
                                        {"store", ProbeStore},
                                        {"gold", ProbeGold},
                                        {"diamonds", ProbeDiamonds},
                                        {"gacha", ProbeGacha},
                                        {"gacha-reveal", ProbeGachaReveal},
                                        {"modules", ProbeModules},
                                        {"modules-stocked", ProbeModulesStocked}};

// One route a test, so that the slices of the program share the routes.
class ScreenLanguagesTest : public GameCaptureTest, public ::testing::WithParamInterface<LanguageRoute> {};

TEST_P(ScreenLanguagesTest, TheScreenReadsInEachOfTheSixLanguages) {
    const std::vector<std::string> codes = {"zh-Hant", "zh-Hans", "en", "ja", "ko", "vi"};
    const LanguageRoute& route = GetParam();
    for (size_t language = 0; language < codes.size(); ++language) {
        SCOPED_TRACE(std::string(route.name) + " in " + codes[language]);
        const Platform::Render::PngImage image = Capture(route.name, codes[language]);
        ASSERT_GT(image.Width, 0);
        route.probe(image, language);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, ScreenLanguagesTest, ::testing::ValuesIn(LanguageRoutes),
                         [](const ::testing::TestParamInfo<LanguageRoute>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The hero detail screen on its folio paper: the selected tab in lacquer green with the others white,
// the hero's name in dark ink on the header scroll, the role plate in teal.
void ExpectHeroFolio(const Platform::Render::PngImage& image, float selectedTabX) {
    for (const float x : {130.0f, 400.0f, 680.0f}) {
        const Rgb tab = GameCaptureTest::At(image, x, 200);
        if (x == selectedTabX) {
            EXPECT_GT(tab.g, tab.r + 20) << "the selected tab in lacquer";
            EXPECT_LT(tab.Sum(), 400) << "the selected tab in lacquer";
        } else {
            EXPECT_GT(tab.Sum(), 720) << "a white tab at " << x;
        }
    }
    EXPECT_TRUE(AnyIn(image, 450, 290, 780, 360, [](Rgb p) { return p.Sum() < 250; })) << "the hero's name";
    const Rgb role = GameCaptureTest::At(image, 790, 425);
    EXPECT_GT(role.g, role.r + 30) << "the role plate";
    EXPECT_GT(SpreadIn(image, 120, 280, 420, 560), 90) << "the portrait";
}

// The attributes: the three combat value cards and the star-fate ribbon in teal over the paper, and
// the upgrade footer.
void ProbeHeroAttributes(const Platform::Render::PngImage& image) {
    ExpectHeroFolio(image, 130);
    for (const float x : {256.0f, 540.0f, 820.0f}) {
        const Rgb card = GameCaptureTest::At(image, x, 745);
        EXPECT_GT(card.g, card.r + 25) << "a combat value card at " << x;
        EXPECT_LT(card.Sum(), 330) << "a combat value card at " << x;
    }
    EXPECT_TRUE(AnyIn(image, 180, 770, 900, 840, [](Rgb p) { return p.Sum() > 680; })) << "the values";
    const Rgb ribbon = GameCaptureTest::At(image, 250, 1160);
    EXPECT_GT(ribbon.g, ribbon.r + 25) << "the star-fate ribbon";
    EXPECT_GT(GameCaptureTest::At(image, 300, 900).Sum(), 650) << "the trait section's paper";
    EXPECT_TRUE(AnyIn(image, 300, 1590, 780, 1720, [](Rgb p) { return p.Sum() < 400; })) << "the upgrade button";
}

// The constellation chart: the night sky with the gold selected tab, the lit orrery at its heart and
// the folio panel of the selected rank below it.
void ProbeHeroChart(const Platform::Render::PngImage& image) {
    const Rgb sky = GameCaptureTest::At(image, 40, 1000);
    EXPECT_GT(sky.b, sky.r + 20) << "the night sky";
    EXPECT_LT(sky.Sum(), 250) << "the night sky";
    const Rgb tab = GameCaptureTest::At(image, 600, 200);
    EXPECT_GT(tab.r, tab.b + 100) << "the chart's gold tab";
    const Rgb other = GameCaptureTest::At(image, 280, 200);
    EXPECT_LT(other.Sum(), 200) << "the other tabs in midnight";
    EXPECT_GT(SpreadIn(image, 420, 600, 660, 840), 120) << "the orrery's heart";
    EXPECT_GT(GameCaptureTest::At(image, 540, 1600).Sum(), 650) << "the rank's folio panel";
    EXPECT_TRUE(AnyIn(image, 120, 1480, 960, 1640, [](Rgb p) { return p.Sum() < 300; })) << "the rank's text";
    EXPECT_TRUE(AnyIn(image, 230, 1280, 700, 1360, [](Rgb p) { return p.Sum() < 250; })) << "the rank's name";
}

// The overclock page: the three slot plaques in deep teal over the paper and the amplifier socket.
void ProbeHeroOverclock(const Platform::Render::PngImage& image) {
    ExpectHeroFolio(image, 680);
    for (const float x : {250.0f, 532.0f, 760.0f}) {
        const Rgb plaque = GameCaptureTest::At(image, x, 732);
        EXPECT_GT(plaque.g, plaque.r + 20) << "a slot plaque at " << x;
        EXPECT_LT(plaque.Sum(), 250) << "a slot plaque at " << x;
    }
    const Rgb amplifier = GameCaptureTest::At(image, 540, 1500);
    EXPECT_GT(amplifier.b, amplifier.g + 30) << "the amplifier's violet socket";
}

TEST_F(GameCaptureTest, TheHeroRoutesOpenTheDetailScreenOnTheirPagesForThreeHeroes) {
    // A legendary hero, the hero with its own emblems and an ordinary one.
    struct Route {
        const char* name;
        void (*probe)(const Platform::Render::PngImage&);
    };
    const Route routes[] = {
        {"unit:frostqueen", ProbeHeroAttributes},     {"unit:moonfan", ProbeHeroAttributes},
        {"unit:frost", ProbeHeroAttributes},          {"upgrade:frost", ProbeHeroAttributes},
        {"constellation:frostqueen", ProbeHeroChart}, {"constellation:moonfan", ProbeHeroChart},
        {"constellation:frost", ProbeHeroChart},      {"appearance:frostqueen", ProbeHeroOverclock}};
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        const Platform::Render::PngImage image = Capture(route.name);
        ASSERT_GT(image.Width, 0);
        route.probe(image);
    }
}

TEST_F(GameCaptureTest, TheConnectionRouteShowsTheModalOverTheDimmedLobby) {
    for (const std::string language : {"zh-Hant", "en"}) {
        SCOPED_TRACE(language);
        const Platform::Render::PngImage image = Capture("connection", language);
        ASSERT_GT(image.Width, 0);
        // Warm paper in the card between the detail and the button, the deep blue cancel plate under it.
        const Rgb paper = At(image, 540, 1150);
        EXPECT_GT(paper.Sum(), 600);
        EXPECT_GT(paper.r, paper.b + 15);
        const Rgb plate = At(image, 300, 1332);
        EXPECT_GT(plate.b, plate.r + 60);
        // The lobby beside the card lies under the dark scrim.
        EXPECT_LT(At(image, 40, 1000).Sum(), 150);
        EXPECT_LT(At(image, 1040, 1000).Sum(), 150);
    }
}

TEST_F(GameCaptureTest, TheSettingsRouteShowsThePanelOverTheDimmedLobbyInEachLanguage) {
    for (const std::string language : {"zh-Hant", "zh-Hans", "en", "ja", "ko", "vi"}) {
        SCOPED_TRACE(language);
        const Platform::Render::PngImage image = Capture("settings", language);
        ASSERT_GT(image.Width, 0);
        // The music switch is on and 60 FPS chosen on a fresh profile: lit gold faces, while 120 FPS
        // beside it keeps the dark plate.
        for (const auto& [x, y] : {std::pair{165.0f, 600.0f}, std::pair{432.0f, 1029.0f}}) {
            const Rgb gold = At(image, x, y);
            EXPECT_GT(gold.r, 200) << x << "," << y;
            EXPECT_GT(gold.r, gold.b + 80) << x << "," << y;
        }
        const Rgb plain = At(image, 730, 1045);
        EXPECT_LT(plain.r, plain.b + 20) << "the unchosen frame rate";
        // The language button is the kit's blue with its white caption on it (between its globe and its
        // caption).
        const Rgb languageButton = At(image, 620, 330);
        EXPECT_GT(languageButton.b, languageButton.r + 60);
        EXPECT_TRUE(AnyIn(image, 600, 310, 800, 360, [](Rgb p) { return p.Sum() > 650; })) << "the language name";
        // The feedback line's hint reads on the card near its foot.
        EXPECT_TRUE(AnyIn(image, 200, 1610, 880, 1640, [](Rgb p) { return p.Sum() > 420; })) << "the hint";
        // Beside the card the lobby lies under the veil.
        EXPECT_LT(At(image, 18, 1000).Sum(), 150);
    }
}

// The battle pass: the collector offer's amber plate in the level header, and the two tracks drawn
// over the page below the titles.
void ProbePass(const Platform::Render::PngImage& image) {
    const Rgb offer = GameCaptureTest::At(image, 730, 518);
    EXPECT_GT(offer.r, offer.b + 60) << "the collector offer";
    EXPECT_GT(SpreadIn(image, 60, 620, 1020, 1700), 250) << "the free and collector tracks";
}

// The trophy road: the next milestone's light line above the offers, the collector offer's gold plate
// beside the lifetime card's violet one, and the milestone rows drawn over the page.
void ProbeTrophies(const Platform::Render::PngImage& image) {
    EXPECT_TRUE(AnyIn(image, 70, 1515, 700, 1555, [](Rgb p) { return p.Sum() > 600; })) << "the next milestone";
    const Rgb collector = GameCaptureTest::At(image, 800, 1668);
    EXPECT_GT(collector.r, collector.b + 60) << "the collector offer";
    const Rgb lifetime = GameCaptureTest::At(image, 480, 1668);
    EXPECT_GT(lifetime.b, lifetime.r + 30) << "the lifetime card offer";
    EXPECT_GT(SpreadIn(image, 60, 430, 1020, 1400), 250) << "the milestone rows";
}

TEST_F(GameCaptureTest, ThePassAndTrophyRoutesOpenTheirScreensInEachLanguage) {
    struct Route {
        const char* name;
        void (*probe)(const Platform::Render::PngImage&);
    };
    const Route routes[] = {{"pass", ProbePass}, {"trophies", ProbeTrophies}};
    for (const Route& route : routes)
        for (const std::string language : {"zh-Hant", "zh-Hans", "en", "ja", "ko", "vi"}) {
            SCOPED_TRACE(std::string(route.name) + " in " + language);
            const Platform::Render::PngImage image = Capture(route.name, language);
            ASSERT_GT(image.Width, 0);
            route.probe(image);
        }
}

TEST_F(GameCaptureTest, TheMatchHistoryRouteShowsAPageOfMatchCards) {
    for (const std::string language : {"zh-Hant", "en"}) {
        SCOPED_TRACE(language);
        const Platform::Render::PngImage image = Capture("match-history", language);
        ASSERT_GT(image.Width, 0);
        // The blue refresh plate beside the count, and the first card's gold victory title.
        const Rgb refresh = At(image, 858, 470);
        EXPECT_GT(refresh.b, refresh.r + 60);
        EXPECT_TRUE(AnyIn(image, 88, 615, 200, 650, [](Rgb p) { return p.r > 200 && p.g > 150 && p.b < 130; }));
        // The paging plates at the foot.
        EXPECT_GT(At(image, 200, 1782).b, 150);
        EXPECT_GT(At(image, 870, 1782).b, 150);
    }
}

TEST_F(GameCaptureTest, TheOverclockOpeningDealsItsModuleChoiceOverTheAtelier) {
    const Platform::Render::PngImage image = Capture("overclock-opening");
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

// A route named for a battle captures the battle past its opening choice: the choice's two bright
// cards are not up where the opening route shows them.
TEST_F(GameCaptureTest, TheBattleRoutesCaptureTheBattlePastItsOpeningChoice) {
    for (const char* route : {"trial-battle", "coop-battle", "pvp-monsters", "pvp-boss-draw", "pvp-boss-arrival"}) {
        SCOPED_TRACE(route);
        const Platform::Render::PngImage image = Capture(route);
        ASSERT_GT(image.Width, 0);
        const bool cards = At(image, 540, 820).Sum() > 600 && At(image, 540, 1340).Sum() > 600;
        EXPECT_FALSE(cards) << "the opening choice is still up";
    }
}

// The mean difference of brightness (r + g + b) between two captures over a box: small when the same
// page shows in both.
int MeanDifferenceIn(const Platform::Render::PngImage& a, const Platform::Render::PngImage& b, float x0, float y0,
                     float x1, float y1) {
    int64_t total = 0, count = 0;
    for (float y = y0; y <= y1; y += 4)
        for (float x = x0; x <= x1; x += 4) {
            total += std::abs(GameCaptureTest::At(a, x, y).Sum() - GameCaptureTest::At(b, x, y).Sum());
            ++count;
        }
    return count ? static_cast<int>(total / count) : 0;
}

TEST_F(GameCaptureTest, TheGrowthAndTrialRoutesOpenTheirPagesInPlaceOfTheLobby) {
    const Platform::Render::PngImage lobby = Capture("lobby", "en");
    ASSERT_GT(lobby.Width, 0);
    for (const std::string route : {"growth", "shards", "legendary-choice"}) {
        SCOPED_TRACE(route);
        const Platform::Render::PngImage image = Capture(route, "en");
        ASSERT_GT(image.Width, 0);
        EXPECT_GT(MeanDifferenceIn(image, lobby, 60, 300, 1020, 1650), 40) << "the journey, not the home page";
    }
    // The landing is the lobby's battle page: the home's navigation stays with the battle tab lit, under
    // the landing in place of the home page.
    for (const std::string route : {"trial", "periodic"})
        for (const std::string language : {"zh-Hant", "en"}) {
            SCOPED_TRACE(route + " in " + language);
            const Platform::Render::PngImage image = Capture(route, language);
            ASSERT_GT(image.Width, 0);
            EXPECT_TRUE(AnyIn(image, 400, 1760, 500, 1800, [](Rgb p) { return p.r > 220 && p.g > 180 && p.b < 160; }))
                << "the battle tab";
            EXPECT_GT(MeanDifferenceIn(image, lobby, 60, 300, 1020, 1650), 40) << "the landing, not the home page";
        }
}

TEST_F(GameCaptureTest, TheRewardEventsRouteOpensTheTimedMissionsAsALobbyPage) {
    const Platform::Render::PngImage lobby = Capture("lobby", "en");
    ASSERT_GT(lobby.Width, 0);
    for (const std::string language : {"zh-Hant", "en"}) {
        SCOPED_TRACE(language);
        const Platform::Render::PngImage image = Capture("reward-events", language);
        ASSERT_GT(image.Width, 0);
        EXPECT_GT(MeanDifferenceIn(image, lobby, 60, 300, 1020, 1650), 40) << "the list, not the home page";
        // The lobby's navigation stays, with no tab of its own lit: the events are a page of the lobby.
        EXPECT_GT(SpreadIn(image, 60, 1760, 1020, 1880), 150) << "the navigation";
        EXPECT_FALSE(AnyIn(image, 400, 1760, 500, 1800, [](Rgb p) { return p.r > 220 && p.g > 180 && p.b < 160; }))
            << "the battle tab";
    }
}

TEST_F(GameCaptureTest, TheHarborAndWishVoyageRoutesOpenTheirPages) {
    const Platform::Render::PngImage lobby = Capture("lobby", "en");
    ASSERT_GT(lobby.Width, 0);
    for (const std::string route : {"harbor", "wish-voyage"})
        for (const std::string language : {"zh-Hant", "en"}) {
            SCOPED_TRACE(route + " in " + language);
            const Platform::Render::PngImage image = Capture(route, language);
            ASSERT_GT(image.Width, 0);
            EXPECT_GT(MeanDifferenceIn(image, lobby, 60, 300, 1020, 1650), 40) << "the page, not the home page";
            // Painted, not flat: the banners or the medallion carry light and shade.
            EXPECT_GT(SpreadIn(image, 60, 400, 1020, 1400), 150);
        }
}

TEST_F(GameCaptureTest, TheSocialRouteOpensTheCommunityPageInItsSignedOutForm) {
    const Platform::Render::PngImage lobby = Capture("lobby", "en");
    ASSERT_GT(lobby.Width, 0);
    for (const std::string language : {"zh-Hant", "en"}) {
        SCOPED_TRACE(language);
        const Platform::Render::PngImage image = Capture("social", language);
        ASSERT_GT(image.Width, 0);
        EXPECT_GT(MeanDifferenceIn(image, lobby, 60, 300, 1020, 1650), 40) << "the community page, not the home page";
        // The lobby's navigation stays under the social page.
        EXPECT_GT(SpreadIn(image, 60, 1760, 1020, 1880), 150) << "the navigation";
    }
}

TEST_F(GameCaptureTest, TheMissionRoutesOpenTheMissionsOverTheLobby) {
    const Platform::Render::PngImage lobby = Capture("lobby", "en");
    ASSERT_GT(lobby.Width, 0);
    for (const std::string route : {"missions", "new-missions"})
        for (const std::string language : {"zh-Hant", "en"}) {
            SCOPED_TRACE(route + " in " + language);
            const Platform::Render::PngImage image = Capture(route, language);
            ASSERT_GT(image.Width, 0);
            EXPECT_GT(MeanDifferenceIn(image, lobby, 60, 300, 1020, 1650), 40) << "the missions, not the home page";
            // The list's cards are light crystal under dark readable ink.
            EXPECT_TRUE(AnyIn(image, 100, 700, 980, 1300, [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }));
        }
}

// The routes of the capture table that no test above opens: each writes its picture, which is not the
// lobby's, with its log line. The tests above capture the rest, and the battle evidence route "pvp"
// has its own test below.
const char* const TableRoutes[] = {"backpack",
                                   "personalization",
                                   "trial-victory",
                                   "trial-defeat",
                                   "trial-entry",
                                   "trial-exit",
                                   "trial-battle",
                                   "coop-battle",
                                   "pvp-monsters",
                                   "pvp-boss-draw",
                                   "pvp-boss-arrival",
                                   "combat-vfx",
                                   "merge-drag",
                                   "projectile-cancel",
                                   "moonfan-constellation-art",
                                   "moonfan-constellation-art-c1",
                                   "moonfan-constellation-art-locked",
                                   "moonfan-constellation-art-interaction"};

class TableRouteTest : public GameCaptureTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TableRouteTest, IsCapturedToAPictureOfItsOwn) {
    // The lobby once per program: its picture is what every other route must not show.
    static Platform::Render::PngImage lobby;
    if (lobby.Width == 0) lobby = Capture("lobby", "en");
    ASSERT_GT(lobby.Width, 0);
    const Platform::Render::PngImage image = Capture(GetParam(), "en");
    ASSERT_GT(image.Width, 0);
    EXPECT_GT(MeanDifferenceIn(image, lobby, 0, 0, 1076, 1916), 12) << "the lobby's picture is still up";
}

INSTANTIATE_TEST_SUITE_P(Table, TableRouteTest, ::testing::ValuesIn(TableRoutes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-' || c == ':') c = '_';
                             return name;
                         });

// The PvP evidence route captures only a verified state and quits with 0; a state it cannot reach (more
// summons than the opening gold pays for) quits with 2, its FAILED line and no picture.
TEST_F(GameCaptureTest, ThePvpEvidenceRouteCapturesAVerifiedStateAndFailsAnUnreachableOneWithCodeTwo) {
    const Platform::Render::PngImage lobby = Capture("lobby", "en");
    const Platform::Render::PngImage image = Capture("pvp", "en", {"-previewPvpEvidenceState", "vertical"});
    ASSERT_GT(image.Width, 0);
    EXPECT_GT(MeanDifferenceIn(image, lobby, 0, 0, 1076, 1916), 12) << "the lobby's picture is still up";
    std::ifstream passed(folder / "pvp-en.log");
    const std::string ready{std::istreambuf_iterator<char>(passed), std::istreambuf_iterator<char>()};
    EXPECT_NE(ready.find("PELLORAN_PVP_EVIDENCE_READY: vertical; "), std::string::npos) << ready;

#ifdef PELLORAN_APP
    const fs::path out = folder / "pvp-unreachable.png";
    const fs::path log = folder / "pvp-unreachable.log";
    fs::remove(out);
    EXPECT_EQ(RunGame({PELLORAN_APP, "-previewCapturePath", out.string(), "-previewScreen", "pvp",
                       "-previewPvpEvidenceState", "vertical", "-previewPvpEvidenceBoardTarget", "15"},
                      log.string()),
              2);
    std::ifstream lines(log);
    const std::string failed{std::istreambuf_iterator<char>(lines), std::istreambuf_iterator<char>()};
    EXPECT_NE(failed.find("PELLORAN_PVP_EVIDENCE_FAILED: PvP evidence board setup did not complete as an accepted "
                          "summon transition."),
              std::string::npos)
        << failed;
    EXPECT_EQ(failed.find("PELLORAN_PREVIEW_CAPTURED"), std::string::npos) << failed;
    EXPECT_FALSE(fs::exists(out));
#endif
}

TEST_F(GameCaptureTest, TheBossDrawRouteRecordsItsFramesBeforeItsCapture) {
    const fs::path frames = folder / "boss-draw-frames";
    const Platform::Render::PngImage image =
        Capture("pvp-boss-draw", "en", {"-previewRecordDirectory", frames.string(), "-previewRecordSeconds", "0.5"});
    ASSERT_GT(image.Width, 0);
    std::ifstream manifest(frames / "recording.txt");
    const std::string written{std::istreambuf_iterator<char>(manifest), std::istreambuf_iterator<char>()};
    EXPECT_NE(written.find("interrupted=false"), std::string::npos) << written;
    EXPECT_NE(written.find("missing_files=0"), std::string::npos) << written;
    EXPECT_TRUE(fs::exists(frames / "frame-00000.png"));
    std::ifstream index(frames / "frames.csv");
    std::string header;
    std::getline(index, header);
    EXPECT_EQ(header, "file,elapsed_seconds,render_frame");
    // The capture's own picture waits for the recording to end.
    std::ifstream lines(folder / "pvp-boss-draw-en.log");
    const std::string log{std::istreambuf_iterator<char>(lines), std::istreambuf_iterator<char>()};
    const size_t complete = log.find("PELLORAN_RECORDING_COMPLETE: ");
    ASSERT_NE(complete, std::string::npos) << log;
    EXPECT_LT(complete, log.find("PELLORAN_PREVIEW_CAPTURED: ")) << log;
}

// The layout checks over every route of the table in the six languages: a text inside its parent and
// its card, no text over another, every text legible against what is drawn under it, no frame of one
// colour. A finding fails the route unless layout_known_findings.txt tolerates it, and a tolerated
// finding that no longer occurs fails too, so that the list only shrinks.
const std::vector<std::string> AuditLanguages = {"zh-Hant", "zh-Hans", "en", "ja", "ko", "vi"};

struct AuditRoute {
    const char* route;
    // The PvP evidence state, for the route "pvp".
    const char* state = "";
    // The screen it is drawn for, when not the reference one.
    const char* screen = "";
};

// Every route of the capture table, the hero routes for two heroes and the three PvP evidence states;
// "corner" on the taller phone screen its geometry needs (the lead enemy at the path's corner stands
// past its lane at 1080 x 1920).
const AuditRoute AuditRoutes[] = {{"lobby"},
                                  {"opening"},
                                  {"login"},
                                  {"commander-setup"},
                                  {"connection"},
                                  {"match-history"},
                                  {"settings"},
                                  {"collection"},
                                  {"recommended"},
                                  {"team-upgrade"},
                                  {"backpack"},
                                  {"backpack-stocked"},
                                  {"personalization"},
                                  {"showcase"},
                                  {"showcase-taiji"},
                                  {"wardrobe"},
                                  {"wardrobe-fund"},
                                  {"store"},
                                  {"gold"},
                                  {"diamonds"},
                                  {"monthly"},
                                  {"pass"},
                                  {"trophies"},
                                  {"gacha"},
                                  {"gacha-reveal"},
                                  {"gacha-result"},
                                  {"reward-result"},
                                  {"modules"},
                                  {"modules-stocked"},
                                  {"growth"},
                                  {"shards"},
                                  {"legendary-choice"},
                                  {"trial"},
                                  {"periodic"},
                                  {"missions"},
                                  {"new-missions"},
                                  {"reward-events"},
                                  {"harbor"},
                                  {"wish-voyage"},
                                  {"social"},
                                  {"draft-training"},
                                  {"pvp-boss-arrival"},
                                  {"combat-vfx"},
                                  {"merge-drag"},
                                  {"projectile-cancel"},
                                  {"moonfan-constellation-art"},
                                  {"moonfan-constellation-art-c1"},
                                  {"moonfan-constellation-art-locked"},
                                  {"moonfan-constellation-art-interaction"},
                                  {"taiji-board"},
                                  {"trial-battle"},
                                  {"coop-battle"},
                                  {"overclock-opening"},
                                  {"pvp-monsters"},
                                  {"pvp-boss-draw"},
                                  {"arena-salute"},
                                  {"trial-victory"},
                                  {"trial-defeat"},
                                  {"trial-entry"},
                                  {"trial-exit"},
                                  {"unit:moonfan"},
                                  {"constellation:moonfan"},
                                  {"upgrade:moonfan"},
                                  {"appearance:moonfan"},
                                  {"unit:flare"},
                                  {"pvp", "vertical"},
                                  {"pvp", "multi-damage"}};

struct AuditCase {
    AuditRoute route;
    std::string language;
    // The route as the known findings name it: "pvp:vertical" for an evidence state.
    std::string Name() const { return *route.state ? std::string(route.route) + ":" + route.state : route.route; }
};

std::vector<AuditCase> AuditCases() {
    std::vector<AuditCase> cases;
    for (const AuditRoute& route : AuditRoutes)
        for (const std::string& language : AuditLanguages) cases.push_back({route, language});
    return cases;
}

struct KnownFinding {
    std::string route, language, check, node, when, reason;
    // The node is named by its path, where "*" stands for any run of characters; the text after it
    // changes with the language.
    bool Matches(const std::string& findingCheck, const std::string& findingNode) const {
        const size_t text = findingNode.find(" \"");
        return findingCheck == check && Glob(node, std::string_view(findingNode).substr(0, text));
    }
    static bool Glob(std::string_view pattern, std::string_view name) {
        if (pattern.empty()) return name.empty();
        if (pattern.front() == '*')
            return Glob(pattern.substr(1), name) || (!name.empty() && Glob(pattern, name.substr(1)));
        return !name.empty() && pattern.front() == name.front() && Glob(pattern.substr(1), name.substr(1));
    }
};

// One finding a line, tab-separated: route, language ("*" for each of the six), check, node path,
// "always" or "sometimes" (a live battle's moment decides whether it shows) and the reason; "#" starts a
// comment.
std::vector<KnownFinding> KnownFindings() {
    std::ifstream file(PELLORAN_LAYOUT_KNOWN_FINDINGS);
    EXPECT_TRUE(file) << "layout_known_findings.txt is missing";
    std::vector<KnownFinding> known;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        const bool wellFormed = fields.size() == 6u && (fields[4] == "always" || fields[4] == "sometimes");
        EXPECT_TRUE(wellFormed) << "a known finding needs route, language, check, node, always or sometimes, "
                                   "and its reason: "
                                << line;
        if (wellFormed) known.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
    }
    return known;
}

class LayoutAuditRouteTest : public GameCaptureTest, public ::testing::WithParamInterface<AuditCase> {};

TEST_P(LayoutAuditRouteTest, ShowsNoLayoutFaultButTheKnownOnes) {
    const AuditCase& row = GetParam();
    std::vector<std::string> extra = {"-previewLayoutReport"};
    if (*row.route.state) extra.insert(extra.end(), {"-previewPvpEvidenceState", row.route.state});
    if (*row.route.screen) extra.insert(extra.end(), {"-previewScreenSize", row.route.screen});
    const Platform::Render::PngImage image = Capture(row.route.route, row.language, extra);
    ASSERT_GT(image.Width, 0);
    std::string file = std::string(row.route.route) + "-" + row.language;
    std::replace(file.begin(), file.end(), ':', '_');
    std::ifstream report(folder / (file + ".layout.json"));
    ASSERT_TRUE(report) << "no layout report beside the capture";
    const nlohmann::json written = nlohmann::json::parse(report, nullptr, false);
    ASSERT_TRUE(written.is_object() && written.contains("findings")) << "an unreadable layout report";

    std::vector<KnownFinding> tolerated;
    for (const KnownFinding& k : KnownFindings())
        if (k.route == row.Name() && (k.language == row.language || k.language == "*")) tolerated.push_back(k);
    std::vector<bool> seen(tolerated.size(), false);
    std::vector<std::string> faults;
    for (const nlohmann::json& f : written["findings"]) {
        const std::string check = f.value("check", ""), node = f.value("node", ""), detail = f.value("detail", "");
        bool known = false;
        for (size_t i = 0; i < tolerated.size(); ++i)
            if (tolerated[i].Matches(check, node)) known = seen[i] = true;
        if (!known)
            faults.push_back(row.Name() + " " + row.language + " " + check + (node.empty() ? "" : " " + node) + ": " +
                             detail);
    }
    std::string lines;
    for (const std::string& fault : faults) lines += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout fault(s):" << lines;
    for (size_t i = 0; i < tolerated.size(); ++i)
        EXPECT_TRUE(seen[i] || tolerated[i].when == "sometimes")
            << "the known finding \"" << row.Name() << " " << row.language << " " << tolerated[i].check << " "
            << tolerated[i].node << "\" no longer occurs: take it out of layout_known_findings.txt";
}

INSTANTIATE_TEST_SUITE_P(Routes, LayoutAuditRouteTest, ::testing::ValuesIn(AuditCases()),
                         [](const ::testing::TestParamInfo<AuditCase>& info) {
                             std::string name = info.param.Name() + "_" + info.param.language;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The checks' list of routes keeps up with the capture table: a route the table gains is audited too.
TEST_F(GameCaptureTest, TheLayoutChecksVisitEveryRouteOfTheCaptureTable) {
#ifdef PELLORAN_APP
    const fs::path log = folder / "route-table.log";
    ASSERT_EQ(
        RunGame({PELLORAN_APP, "-previewCapturePath", (folder / "route-table.png").string(), "-previewRouteTable"},
                log.string()),
        0);
    std::ifstream lines(log);
    const std::string written{std::istreambuf_iterator<char>(lines), std::istreambuf_iterator<char>()};
    const size_t at = written.find("PELLORAN_PREVIEW_ROUTES: ");
    ASSERT_NE(at, std::string::npos) << written;
    std::stringstream table(written.substr(at + 25, written.find('\n', at) - at - 25));
    std::set<std::string> audited;
    for (const AuditRoute& route : AuditRoutes) audited.insert(route.route);
    std::vector<std::string> missing;
    for (std::string name; table >> name;)
        if (!audited.count(name)) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << "routes the layout checks do not visit: " << testing::PrintToString(missing);
    EXPECT_FALSE(fs::exists(folder / "route-table.png")) << "the table is listed, nothing is captured";
#endif
}

} // namespace
} // namespace Pelloran::Shell::Preview
