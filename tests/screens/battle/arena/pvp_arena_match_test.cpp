// A whole PvP match shown by the arena over the local authority, from a seed to its outcome: every frame
// is accepted and bound, the upgrade cue is heard once per answered upgrade at most, a defeated boss is
// announced once and a breaching one not at all, and the result road is told exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_audio_settings.h"
#include "audio/service/game_sfx.h"
#include "pvp_arena_fixture.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "tests/audio/service/recording_audio_device.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace ArenaTesting;
using Core::Records::MatchOutcome;

class ArenaMatchTest : public ArenaFixture {
protected:
    ArenaMatchTest() {
        auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
        device = recording.get();
        Audio::GameAudioService::Install(
            {&engine, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
    }
    ~ArenaMatchTest() override {
        DestroyArena();
        Audio::GameAudioService::Uninstall();
    }

    int32_t Plays(Audio::GameSfx cue) const {
        const std::string name(Audio::GameSfxName(cue));
        int32_t count = 0;
        for (const auto& play : device->Plays) count += play.Clip == name ? 1 : 0;
        return count;
    }

    Audio::Testing::RecordingAudioDevice* device = nullptr;
};

TEST_F(ArenaMatchTest, AWholeMatchIsShownFrameByFrameAndFinishesOnce) {
    StartLocal(20260101);
    PvpDualLaneArenaController& arena = BuildLocal();
    const BattleLaneView& mine = *Access::LaneViews(arena)[1];
    const BattleLaneView& theirs = *Access::LaneViews(arena)[0];
    int32_t answeredUpgrades = 0;
    // The steps at which the boss-defeated line was shown, and at which a local boss left the path by
    // dying or by breaching the core.
    std::vector<int32_t> defeatedLines, bossesKilled, bossesBreached;
    int32_t step = 0;
    arena.Scene().ShowFeedback = [&](std::string_view text) {
        EXPECT_EQ(text, "首領擊破");
        defeatedLines.push_back(step);
    };
    bool bossOnPath = false;
    int32_t breaches = 0;
    int64_t lastTick = Access::Snapshot(arena)->ServerTick;
    for (; session->Outcome() == MatchOutcome::Playing && step < 40000; ++step) {
        ScriptedPlayer(*local, *session, step);
        arena.Advance(0.1f);
        ASSERT_FALSE(arena.OutOfStep()) << Access::OutOfStepReason(arena);
        const MatchSnapshot& shown = *arena.Scene().Snapshot;
        ASSERT_GT(shown.ServerTick, lastTick) << "step " << step;
        lastTick = shown.ServerTick;
        // Both lanes show the frame on screen, and the local lane is the local player's.
        ASSERT_EQ(mine.Snapshot(), Access::ReadLane(&shown, "me"));
        ASSERT_EQ(theirs.Snapshot(), Access::ReadLane(&shown, "rival"));
        ASSERT_EQ(arena.Scene().LocalLane, mine.Snapshot());
        const auto& lane = *arena.Scene().LocalLane;
        bool boss = false;
        for (const auto& e : lane.EnemyStates) boss |= e.IsBoss && !e.ReachedGoal;
        if (bossOnPath && !boss) (lane.BossBreaches > breaches ? bossesBreached : bossesKilled).push_back(step);
        bossOnPath = boss;
        breaches = lane.BossBreaches;
        for (const auto& e : shown.RecentEvents) {
            if (e.Tick == shown.ServerTick && e.PlayerId == "me" && e.Message == "accepted" &&
                (e.EventId == "BattleUpgrade" || e.EventId == "Merge"))
                ++answeredUpgrades;
        }
    }
    ASSERT_NE(session->Outcome(), MatchOutcome::Playing) << "after " << step << " steps";

    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].Outcome, session->Outcome());
    EXPECT_EQ(finished[0].WinnerPlayerId, session->WinnerPlayerId());
    EXPECT_EQ(Access::Snapshot(arena)->Outcome, session->Outcome());

    // The same outcome frame again is bound, not reported again.
    const MatchSnapshot last = *Access::Snapshot(arena);
    Access::Render(arena, last);
    Access::Render(arena, last);
    EXPECT_EQ(finished.size(), 1u);

    // A boss that died shows the line once; one that reached the core shows nothing.
    EXPECT_FALSE(bossesKilled.empty());
    EXPECT_FALSE(bossesBreached.empty());
    EXPECT_EQ(defeatedLines, bossesKilled);
    EXPECT_EQ(Plays(Audio::GameSfx::UiConfirm), static_cast<int32_t>(bossesKilled.size()));

    const int32_t upgradeCues = Plays(Audio::GameSfx::Upgrade);
    EXPECT_GT(answeredUpgrades, 0);
    EXPECT_GT(upgradeCues, 0);
    EXPECT_LE(upgradeCues, answeredUpgrades);
}

} // namespace
} // namespace Pelloran::Screens::Battle
