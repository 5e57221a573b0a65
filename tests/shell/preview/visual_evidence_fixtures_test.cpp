// The capture mode's evidence fixtures through the host's frame loop: the constellation routes on
// the throw-away profile only, their lines after the real chart's buttons; the premium board; the
// whole-ball drag and its merge; the cancelled second shot, and its wait for a target that never
// comes; the draft practice's seed from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/battle_session.h"
#include "core/combat/combat_runtime.h"
#include "core/match/draft_training_session.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "core/units/unit_definition.h"
#include "platform/base/log.h"
#include "platform/engine/routine.h"
#include "screens/battle/road/battle_road_controller.h"
#include "shell/host/match_entry.h"
#include "shell/host/pelloran_app.h"
#include "shell/host/sign_in_roads.h"
#include "shell/preview/capture_mode.h"
#include "tests/support/app_boot.h"

namespace Pelloran::Shell {
namespace {

namespace fs = std::filesystem;

// Runs the capture mode's fixtures inside a booted app and judges them by the log lines they
// print, then by the profile, battle or screen they leave behind. BootRoute installs the log sink,
// boots with the route as arguments and keeps a plain pointer to the capture mode; RunUntil then
// pumps frames until a line with a given prefix appears. Many waits use a prefix shared by the
// verified and the failed line, so a failing fixture ends the wait at once, and the level passed
// to Line tells the two apart.
class VisualEvidenceTest : public Testing::AppBootTest {
protected:
    void TearDown() override {
        // The base class takes the app down while the sink still works. The sink captures this, so
        // it has to be removed before the members it writes to are destroyed.
        AppBootTest::TearDown();
        Platform::Log::SetSink({});
    }
    // Boots into the capture route, keeping every log line.
    void BootRoute(std::string_view route, std::vector<std::string> more = {}) {
        // Installed before Boot so that lines logged during the boot are kept as well.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
            // The sink and the readers share this mutex, so a line logged from another thread
            // cannot change the vector during a scan.
            std::lock_guard lock(mutex);
            lines.push_back({level, std::string(line)});
        });
        const fs::path capture = fs::temp_directory_path() / "pelloran-evidence-capture.png";
        // No settle frames are asked for, so a test can read what the boot prepared before it
        // pumps frames itself, as the unlock test does with the shard count.
        Boot({.FolderPrefix = "pelloran-evidence",
              .SettleFrames = 0,
              .Args = Args(capture.string(), route, std::move(more)),
              .CaptureMode = [this](ICaptureHost& host, IAreaContext& context) {
                  auto mode = std::make_unique<Preview::CaptureMode>(host, context);
                  // Ownership goes to the host with the return; this pointer is good only while
                  // the app holds the mode.
                  captureMode = mode.get();
                  return mode;
              }});
    }
    static std::vector<std::string> Args(std::string capture, std::string_view route, std::vector<std::string> more) {
        std::vector<std::string> args{"-previewCapturePath", std::move(capture), "-previewScreen", std::string(route)};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    // The first line that starts with the prefix; empty when none.
    std::string Line(std::string_view prefix, Platform::LogLevel level) {
        // The text is returned as a copy, since the vector may grow or be cleared once the lock is
        // released.
        std::lock_guard lock(mutex);
        for (const auto& [l, text] : lines)
            if (l == level && text.rfind(prefix, 0) == 0) return text;
        return {};
    }
    // The level is ignored here, so an error line ends a wait just as an info line does.
    bool Logged(std::string_view prefix) {
        std::lock_guard lock(mutex);
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.second.rfind(prefix, 0) == 0; });
    }
    // Runs the game on 1/30 s frames until a line of the prefix appears, within seconds of its time.
    ::testing::AssertionResult RunUntil(std::string_view prefix, int seconds = 120) {
        // The frame cap follows from the step: 120 s at 30 frames a second are 3600 frames.
        return FramesUntil([&] { return Logged(prefix); }, {.Step = 1 / 30.0, .Frames = seconds * 30});
    }
    Core::Profile::PlayerProfile& Profile() { return app->Runtime()->playerService->Profile(); }
    int32_t Shards() { return Profile().InventoryFor("unit_shard:moonfan").Amount; }

    std::mutex mutex;
    std::vector<std::pair<Platform::LogLevel, std::string>> lines;
    Preview::CaptureMode* captureMode = nullptr;
};

TEST_F(VisualEvidenceTest, TheConstellationPreparationRefusesAProfileOutsideThePreviewFolder) {
    BootRoute("lobby");
    const fs::path previews = folder / "tmp" / "OrluneVisualPreview";
    // Makes sure the app's own root lies directly in this folder; otherwise the cases below would
    // be measured against the wrong place.
    ASSERT_EQ(fs::path(app->State().previewProfileRoot).parent_path(), previews);
    const int32_t level = Profile().ProgressionFor("moonfan").Level;
    const std::string own = app->State().previewProfileRoot;
    struct Case {
        const char* name;
        fs::path root;
    };
    // Two of these paths begin with the preview folder's text without lying in it. The sibling
    // merely continues the name, and the walk through two ".." ends at the Profiles folder beside
    // "tmp". A plain comparison of string prefixes would accept both.
    for (const Case& c : {Case{"the real profile folder", folder / "Profiles"},
                          Case{"a sibling of the preview folder", folder / "tmp" / "OrluneVisualPreviewOther" / "x"},
                          Case{"the preview folder itself", previews},
                          Case{"a walk out of the preview folder", previews / ".." / ".." / "Profiles"},
                          Case{"no preview folder", fs::path()}}) {
        app->State().previewProfileRoot = c.root.string();
        {
            // Line returns the first match, so lines of the previous case must go first. The block
            // releases the lock before the call below, which logs through the sink and needs the
            // same mutex.
            std::lock_guard lock(mutex);
            lines.clear();
        }
        EXPECT_FALSE(captureMode->Fixtures().ConfigureConstellationArtPreview("moonfan-constellation-art")) << c.name;
        EXPECT_EQ(Line("PELLORAN_CONSTELLATION_ART_EVIDENCE_FAILED", Platform::LogLevel::Error),
                  "PELLORAN_CONSTELLATION_ART_EVIDENCE_FAILED: isolated profile or Moonfan content unavailable.")
            << c.name;
        EXPECT_EQ(Profile().ProgressionFor("moonfan").Level, level) << c.name << ": nothing prepared";
        // With an empty root the joined path would be relative to the working directory and would
        // say nothing about the case.
        if (!c.root.empty()) {
            EXPECT_FALSE(fs::exists(c.root / "orlune-local-player")) << c.name << ": nothing saved";
        }
    }
    // Puts back the root from the boot before teardown runs.
    app->State().previewProfileRoot = own;
}

struct ChartCase {
    const char* route;
    int32_t constellation;
    int32_t shards;
};

class ConstellationRouteTest : public VisualEvidenceTest, public ::testing::WithParamInterface<ChartCase> {};

TEST_P(ConstellationRouteTest, TheChartShowsTheRouteRankAndSelectsTheSecondNode) {
    const ChartCase c = GetParam();
    BootRoute(c.route);
    // The prefix covers PREVIEW_VERIFIED and EVIDENCE_FAILED. After a failure the wait ends early
    // and the comparison below gets an empty string.
    ASSERT_TRUE(RunUntil("PELLORAN_CONSTELLATION_ART_")) << "no evidence line";
    EXPECT_EQ(Line("PELLORAN_CONSTELLATION_ART_PREVIEW_VERIFIED", Platform::LogLevel::Info),
              "PELLORAN_CONSTELLATION_ART_PREVIEW_VERIFIED: level=20, constellation=" +
                  std::to_string(c.constellation) + ", selectedNode=2, isolatedProfile=true.");
    EXPECT_EQ(Shards(), c.shards);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "UnitDetailScreen");
}

// Ranks 5, 1 and 0 all end with node 2 selected, so the selection must not depend on what is
// unlocked. The locked route has no shards either, so nothing could be bought there.
INSTANTIATE_TEST_SUITE_P(Routes, ConstellationRouteTest,
                         ::testing::Values(ChartCase{"moonfan-constellation-art", 5, 9999},
                                           ChartCase{"moonfan-constellation-art-c1", 1, 9999},
                                           ChartCase{"moonfan-constellation-art-locked", 0, 0}));

TEST_F(VisualEvidenceTest, ACaptureNeverSignsInSoItsProfileIsNeverSyncedOrUploaded) {
    BootRoute("login");
    SignInRoads& roads = app->SignIn();
    roads.AuthenticateGameAccount("pilot02", "a-long-password-1", std::nullopt, false);
    // No frame is pumped in between: the refusal and its feedback must be in place when the call
    // returns.
    EXPECT_FALSE(app->State().loginBusy) << "a sign-in started";
    EXPECT_EQ(roads.Feedback(), "預覽擷取不會登入伺服器。");
    // The remembered login is a second way in and has to be refused as well.
    roads.ResumeRememberedLogin();
    EXPECT_FALSE(app->State().loginBusy);
}

TEST_F(VisualEvidenceTest, TheRealUnlockButtonChargesTheFirstNodeOnceThroughTheRoundTrips) {
    BootRoute("moonfan-constellation-art-interaction");
    const auto& nodes = app->Definitions().unitsById.at("moonfan")->Constellation().Nodes();
    // A null first node or a negative cost counts as 0. The list itself must hold at least one
    // entry, because front() has no meaning on an empty one.
    const int32_t cost = nodes.front() ? std::max(0, nodes.front()->ShardCost()) : 0;
    // The route stocks the price plus 23. If the cost were 10, the count would go from 33 to 23
    // after one charge and to 13 after two, so the final 23 proves a single charge.
    ASSERT_EQ(Shards(), cost + 23);
    ASSERT_TRUE(RunUntil("PELLORAN_CONSTELLATION_ART_EVIDENCE_")) << "no evidence line";
    EXPECT_EQ(Line("PELLORAN_CONSTELLATION_ART_EVIDENCE_", Platform::LogLevel::Info),
              "PELLORAN_CONSTELLATION_ART_EVIDENCE_VERIFIED: actualButtons=true, constellation=0->1, shards=" +
                  std::to_string(cost + 23) + "->23, cost=" + std::to_string(cost) +
                  ", tabRoundTrip=true, fullEffectsRoundTrip=true, selectedNode=2, isolatedProfile=true.");
    EXPECT_EQ(Shards(), 23);
    EXPECT_EQ(Profile().ProgressionFor("moonfan").Constellation, 1);
}

TEST_F(VisualEvidenceTest, ThePremiumBoardHoldsTheFixedHeroesOnEveryBoard) {
    BootRoute("combat-vfx");
    const Core::Battle::BattleSession* battle = app->Road().Battle();
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(app->Road().PreviewPremiumCombat);
    constexpr std::array<std::string_view, 14> heroes = {"ruzezire", "taiji", "taiji",    "moonfan", "frost",
                                                         "taiji",    "taiji", "ruzezire", "taiji",   "taiji",
                                                         "volt",     "taiji", "taiji",    "ruzezire"};
    const int32_t slots = battle->SlotsPerBoard();
    // Guards the loops below: with fewer than 14 slots, j would run into the next board.
    ASSERT_GE(slots, 14);
    for (int32_t b = 0; b < battle->BoardCount(); ++b)
        for (int32_t j = 0; j < 14; ++j) {
            // Boards lie one after another in a single array. With 15 slots to a board, place 2 on
            // the second board is slot 17, and its unit carries runtime id 1017.
            const int32_t slot = b * slots + j;
            const auto& unit = battle->Board()[static_cast<size_t>(slot)];
            ASSERT_NE(unit, nullptr) << slot;
            EXPECT_EQ(unit->Definition->Id(), heroes[static_cast<size_t>(j)]) << slot;
            EXPECT_EQ(unit->RuntimeId, slot + 1000) << slot;
            // Only taiji varies in rank, by its place on the board: place 1 has rank 2, place 2
            // has rank 3, place 6 has rank 1 again.
            EXPECT_EQ(unit->StarRank, heroes[static_cast<size_t>(j)] == "taiji" ? j % 3 + 1 : 1) << slot;
        }
    std::vector<std::string> team;
    for (const auto& unit : battle->Roster()) team.push_back(unit->Id());
    // The team lists each hero once, in the order of first appearance on the board.
    EXPECT_EQ(team, (std::vector<std::string>{"ruzezire", "taiji", "moonfan", "frost", "volt"}));
    EXPECT_FALSE(battle->OverclockSelectionPending()) << "a manual choice would cover the board and hold back merges";
}

TEST_F(VisualEvidenceTest, TheDraggedBallCarriesItsAttackOriginAndMergesOnTheTarget) {
    BootRoute("merge-drag");
    // The wait looks for success only, so after a failure it runs to its cap. The second operand
    // then lets the test go on, and the next check prints the failure text.
    ASSERT_TRUE(RunUntil("PELLORAN_DRAG_MERGE_VERIFIED") || Logged("PELLORAN_DRAG_EVIDENCE_FAILED"));
    EXPECT_EQ(Line("PELLORAN_DRAG_EVIDENCE_FAILED", Platform::LogLevel::Error), "");
    EXPECT_EQ(Line("PELLORAN_DRAG_EVIDENCE_READY", Platform::LogLevel::Info),
              "PELLORAN_DRAG_EVIDENCE_READY: original portrait lifted; attack origin follows; normal combat remained "
              "active.");
    EXPECT_EQ(Line("PELLORAN_DRAG_MERGE_VERIFIED", Platform::LogLevel::Info),
              "PELLORAN_DRAG_MERGE_VERIFIED: source empty, target rank 4.");
}

TEST_F(VisualEvidenceTest, TheSecondShotAtAnEnemyTheFirstKillsIsCancelledWithoutDamage) {
    BootRoute("projectile-cancel");
    ASSERT_TRUE(RunUntil("PELLORAN_PROJECTILE_EVIDENCE_", 150)) << "no evidence line";
    // A failed fixture logs at error level, so this lookup comes back empty and the message below
    // prints the error line instead.
    const std::string line = Line("PELLORAN_PROJECTILE_EVIDENCE_", Platform::LogLevel::Info);
    EXPECT_EQ(line.rfind("PELLORAN_PROJECTILE_EVIDENCE_VERIFIED: first=", 0), 0u)
        << line << Line("PELLORAN_PROJECTILE_EVIDENCE_", Platform::LogLevel::Error);
    // The text is compared up to the point, so the number of decimals printed does not matter.
    EXPECT_NE(line.find(", cancelledDamage=0."), std::string::npos) << line;
    EXPECT_FALSE(scene->Events().Enabled()) << "no real input during the fixture";
}

// Every frame, before the fixtures look: no monster of the host's battle can be aimed at.
Platform::Routine KeepMonstersOutOfAim(Shell::PelloranApp* const* app) {
    for (;;) {
        // The routine starts before the app exists and runs on through screens without a battle,
        // so both pointers are read afresh in every frame and may be null.
        if (*app)
            if (Core::Combat::CombatRuntime* combat = (*app)->Road().Combat())
                for (const auto& enemy : combat->Enemies())
                    if (enemy) enemy->IsTargetable = false;
        // Hands control back until the next frame; without it the loop would never return. An
        // enemy that joins later is caught by a later pass.
        co_await Platform::NextFrame();
    }
}

TEST_F(VisualEvidenceTest, ABattleThatNeverOffersATargetEndsTheSecondShotFixtureAfter35SecondsWithItsState) {
    // Started before the boot, so it runs ahead of the fixture in every frame from the first.
    const auto alive = std::make_shared<int>(0);
    // The address of the member is passed, not its value, because Boot has yet to set it.
    engine.StartRoutine(KeepMonstersOutOfAim(&app), alive);
    BootRoute("projectile-cancel");
    // 900 frames reach 30 s, still short of the 35 s limit. The wait below adds up to 10 s, which
    // passes the limit with about 5 s to spare.
    GameSeconds(30, 1 / 30.0);
    EXPECT_FALSE(Logged("PELLORAN_PROJECTILE_EVIDENCE_")) << "the fixture waits its 35 s first";
    ASSERT_TRUE(RunUntil("PELLORAN_PROJECTILE_EVIDENCE_", 10)) << "no evidence line";
    const std::string line = Line("PELLORAN_PROJECTILE_EVIDENCE_FAILED", Platform::LogLevel::Error);
    // regex_match has to cover the whole line, so nothing may follow the closing period. The
    // number of enemies is left open, since monsters may be present and still not be targets.
    EXPECT_TRUE(std::regex_match(line, std::regex("PELLORAN_PROJECTILE_EVIDENCE_FAILED: waiting for combat; "
                                                  "phase=[A-Za-z]+, overclock=(True|False), enemies=[0-9]+\\.")))
        << line;
    EXPECT_FALSE(Logged("PELLORAN_PROJECTILE_EVIDENCE_VERIFIED"));
}

struct SeedCase {
    const char* value;
    int32_t seed;
};

class DraftSeedTest : public VisualEvidenceTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(DraftSeedTest, TheDraftPracticeOfACaptureTakesTheSeedOnlyWhenItIsAnInteger) {
    const SeedCase c = GetParam();
    BootRoute("lobby", {"-previewDraftSeed", c.value});
    app->Entry().ShowDraftTraining(true);
    ASSERT_NE(app->Entry().DraftTraining(), nullptr);
    EXPECT_EQ(app->Entry().DraftTraining()->Seed(), c.seed) << "\"" << c.value << "\"";
}

// The whole text has to be an integer that fits 32 bits: "12.5" and "12abc" only begin like one,
// and 99999999999 is above 2147483647. Such values are not cut or clamped; the practice uses
// 20260908 instead.
INSTANTIATE_TEST_SUITE_P(Values, DraftSeedTest,
                         ::testing::Values(SeedCase{"12345", 12345}, SeedCase{"-7", -7}, SeedCase{"abc", 20260908},
                                           SeedCase{"12.5", 20260908}, SeedCase{"12abc", 20260908},
                                           SeedCase{"99999999999", 20260908}, SeedCase{"", 20260908}));

} // namespace
} // namespace Pelloran::Shell
