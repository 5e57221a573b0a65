// A whole PvP match shown by the arena over the local authority, from a seed to its outcome: every frame
// is accepted and bound, the upgrade cue is heard once per answered upgrade at most, and the result
// road is told exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_audio_settings.h"
#include "audio/service/game_sfx.h"
#include "pvp_arena_fixture.h"
#include "tests/audio/service/recording_audio_device.h"
#include "ui/battle/lanes/battle_lane_view.h"

namespace Pelloran::UI {
namespace {

using namespace ArenaTesting;
using Core::Match::MatchOutcome;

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
    const BattleLaneView& mine = *arena.LaneViews()[1];
    const BattleLaneView& theirs = *arena.LaneViews()[0];
    int32_t answeredUpgrades = 0;
    int32_t step = 0;
    int64_t lastTick = arena.Snapshot()->ServerTick;
    for (; session->Outcome() == MatchOutcome::Playing && step < 40000; ++step) {
        ScriptedPlayer(*local, *session, step);
        arena.Advance(0.1f);
        ASSERT_FALSE(arena.OutOfStep()) << arena.OutOfStepReason();
        const MatchSnapshot& shown = *arena.Scene().Snapshot;
        ASSERT_GT(shown.ServerTick, lastTick) << "step " << step;
        lastTick = shown.ServerTick;
        // Both lanes show the frame on screen, and the local lane is the local player's.
        ASSERT_EQ(mine.Snapshot(), PvpDualLaneArenaController::ReadLane(&shown, "me"));
        ASSERT_EQ(theirs.Snapshot(), PvpDualLaneArenaController::ReadLane(&shown, "rival"));
        ASSERT_EQ(arena.Scene().LocalLane, mine.Snapshot());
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
    EXPECT_EQ(arena.Snapshot()->Outcome, session->Outcome());

    // The same outcome frame again is bound, not reported again.
    const MatchSnapshot last = *arena.Snapshot();
    arena.Render(last);
    arena.Render(last);
    EXPECT_EQ(finished.size(), 1u);

    const int32_t upgradeCues = Plays(Audio::GameSfx::Upgrade);
    EXPECT_GT(answeredUpgrades, 0);
    EXPECT_GT(upgradeCues, 0);
    EXPECT_LE(upgradeCues, answeredUpgrades);
}

} // namespace
} // namespace Pelloran::UI
