// The co-op HUD's sounds and flashes: each cue once per change of the team's counters, none after a
// restore, and the resonance burst's flash fading on match time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_audio_settings.h"
#include "core/battle/battle_session.h"
#include "core/battle/board_unit.h"
#include "core/battle/enemy_definition.h"
#include "core/combat/combat_runtime.h"
#include "core/maps/battle_lane_routes.h"
#include "core/match/coop_team.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "screens/battle/coop/coop_threads.h"
#include "tests/audio/service/recording_audio_device.h"
#include "tests/core/combat/combat_runtime_test_access.h"
#include "tests/core/match/match_test_support.h"
#include "tests/screens/battle/coop/coop_hud_fixture.h"
#include "ui/kit/compact_number_formatter.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Match::CoopTeam;

// Puts a recording device in place of real sound, so a test can count the clips the HUD asks for.
// The constructor does not bind the HUD's actions; a test that needs the threads or the commands
// calls Bind() itself.
class CoopHudCues : public CoopTesting::CoopHud {
protected:
    CoopHudCues() {
        auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
        // The raw pointer has to be taken before the move below, which leaves recording null while
        // the tests still need to read the device.
        device = recording.get();
        Audio::GameAudioService::Install(
            {&engine, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
        engine.Frame(10.0);
    }
    // Runs before the base fixture's members are destroyed, so the service that was given &engine
    // is gone while the engine still exists.
    ~CoopHudCues() override { Audio::GameAudioService::Uninstall(); }

    // Counts from the start of the test, not from the last call. A test that expects the same clip
    // twice has to compare with an earlier count.
    size_t Plays(std::string_view clip) const {
        size_t n = 0;
        for (const auto& p : device->Plays) n += p.Clip == clip ? 1 : 0;
        return n;
    }
    // Lets every cue's cooldown pass.
    void Later() { engine.Frame(1.0); }
    CoopTeam& Team() { return *session->Team(); }
    float Now() const { return session->ElapsedSeconds(); }
    // A merge to two stars at the slot of the side's board.
    void Merge(CoopTeam::Side& side, int32_t slot) {
        // The units have no definition and stand on no board: Promote gets the finished merge
        // directly, two one-star units and the two-star result, with the slot given twice.
        const auto unit = [](int32_t id, int32_t star) {
            return std::make_shared<Core::Battle::BoardUnit>(id, nullptr, star);
        };
        Team().Promote(side, Core::Battle::MergeResolution(0, slot, slot, unit(1, 1), unit(2, 1), unit(3, 2),
                                                           Core::Units::UnitMergeKind::Standard));
    }

    Audio::Testing::RecordingAudioDevice* device = nullptr;
};

// The cases share one session and run in order, so counters and windows set by one row are still
// there for the next. Inserting or moving a row can change what the later ones start from.
TEST_F(CoopHudCues, EachTeamEventSoundsOnceWhenItsCounterMoves) {
    Bind();
    TickTo(2.0f);
    // This refresh gives the HUD its starting counts. The cases then measure changes against it,
    // and it must be silent itself.
    hud->Refresh(session.get());
    ASSERT_TRUE(device->Plays.empty());
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* clip; // none: the change is silent
    };
    const Case cases[] = {
        {"partner signal",
         [&] {
             ++Team().B().Signals;
             Team().B().SignalUntil = Now() + 3.0f;
         },
         "CoopSignal"},
        {"own signal",
         [&] {
             ++Team().A().Signals;
             Team().A().SignalUntil = Now() + 3.0f;
         },
         nullptr},
        {"expired partner signal",
         [&] {
             // The counter moves, but the signal ended 0.1 s ago. A moved counter is therefore not
             // enough for the sound: its window must still be open.
             ++Team().B().Signals;
             Team().B().SignalUntil = Now() - 0.1f;
         },
         nullptr},
        {"own assist",
         [&] {
             ++Team().A().Assists;
             Team().A().AidUntil = Now() + 5.0f;
         },
         "CoopAssist"},
        {"partner assist",
         [&] {
             ++Team().B().Assists;
             Team().B().AidUntil = Now() + 5.0f;
         },
         "CoopAssist"},
        {"assist already over",
         [&] {
             ++Team().B().Assists;
             // Both windows are cleared because the two rows above left them open for 5 s of match
             // time, and Later() moves the engine's clock, not the match's.
             Team().A().AidUntil = Team().B().AidUntil = 0.0f;
         },
         nullptr},
        {"rescue", [&] { ++Team().B().Saves; }, "CoopRescue"},
        {"link",
         [&] {
             // No tick runs between the two merges, so they happen at the same match time and
             // count as one joint merge.
             Merge(Team().A(), 3);
             Merge(Team().B(), 7);
         },
         "CoopLink"},
    };
    for (const Case& c : cases) {
        const size_t before = device->Plays.size();
        // CoopAssist is expected in two rows, so the count is compared with the one before the
        // change and not with 1.
        const size_t heard = c.clip ? Plays(c.clip) : 0;
        c.change();
        hud->Refresh(session.get());
        if (c.clip) {
            EXPECT_EQ(Plays(c.clip), heard + 1) << c.what;
        }
        // The total is checked beside the clip's own count, so an extra sound under another name
        // fails too, as does any sound from a silent row.
        EXPECT_EQ(device->Plays.size(), before + (c.clip ? 1u : 0u)) << c.what;
        // Nothing moved since: no second sound.
        Later();
        // The cooldown has passed by now, so silence here shows that the HUD remembered the
        // counter and was not merely holding a repeat back.
        hud->Refresh(session.get());
        EXPECT_EQ(device->Plays.size(), before + (c.clip ? 1u : 0u)) << c.what;
        // Without this pause the second of two neighbouring rows with the same clip could be
        // swallowed by the cooldown of the first.
        Later();
    }
    // The link drew its threads from the own cell, below, to the partner's.
    EXPECT_FALSE(Access::Threads(*hud)->Ward());
    EXPECT_LT(Access::Threads(*hud)->A().y, Access::Threads(*hud)->B().y);
}

TEST_F(CoopHudCues, ALinkThatCancelsABossCastBreaksItAndAWardBurstsOnTheSeal) {
    Bind();
    TickTo(2.0f);
    Core::Battle::EnemyRuntime* enemy = FirstEnemy(*mine);
    ASSERT_NE(enemy, nullptr);
    // Turns an ordinary live enemy into a boss by swapping its definition; with several bosses in
    // the list the last one stays. This avoids playing on until a boss wave.
    for (const auto& d : *Core::Match::Testing::SoloEnemies())
        if (d->IsBoss()) enemy->Definition = d;
    ASSERT_TRUE(enemy->Definition->IsBoss());
    // A cast still 5 s ahead gives the joint merge something to interrupt.
    enemy->BossCastAtSeconds = Now() + 5.0f;
    hud->Refresh(session.get());

    Merge(Team().A(), 0);
    Merge(Team().B(), 14);
    ASSERT_EQ(Team().Interrupted(), 1);
    hud->Refresh(session.get());
    EXPECT_EQ(Plays("CoopBreak"), 1u);
    // The break replaces the link's sound: both merges were made, yet one cue is heard for them
    // and not two.
    EXPECT_EQ(Plays("CoopLink"), 0u);

    // A ward goes up while a monster stands on the shared line.
    Later();
    // The guard is refused while no monster is on the shared line, so the enemy is moved there
    // first. An empty string from Execute means the order was accepted.
    enemy->Progress = Core::Maps::BattleLaneRoutes::CoopCorner();
    ASSERT_EQ(Team().Execute(&Team().A(), "guard"), "");
    hud->Refresh(session.get());
    EXPECT_EQ(Plays("CoopWard"), 1u);
    EXPECT_TRUE(Access::Threads(*hud)->Ward());
    // Still up at the next refresh: no second burst.
    Later();
    authority->Tick(0.5f);
    // Makes sure the silence below is tested with the ward still up; had it run out, the check
    // would prove nothing.
    ASSERT_GT(Team().WardLeft(), 0.0f);
    hud->Refresh(session.get());
    EXPECT_EQ(Plays("CoopWard"), 1u);
}

TEST_F(CoopHudCues, AfterARestoreTheNextRefreshTakesBaselinesInSilence) {
    Bind();
    TickTo(2.0f);
    hud->Refresh(session.get());
    // Everything moved while the match was being restored.
    ++Team().B().Signals;
    Team().B().SignalUntil = Now() + 3.0f;
    ++Team().A().Assists;
    Team().A().AidUntil = Now() + 5.0f;
    ++Team().B().Saves;
    Merge(Team().A(), 3);
    Merge(Team().B(), 7);
    mine->ApplyCoopPower(1.35f, 8.0f);
    // Drops the counts kept from the first refresh. Without this call the next refresh would take
    // the changes above for new events and sound them.
    hud->ResetCues();
    hud->Refresh(session.get());
    EXPECT_TRUE(device->Plays.empty());
    EXPECT_EQ(Access::Flash(*hud)->Alpha(), 0.0f);
    EXPECT_EQ(Access::Threads(*hud)->Phase(), 2.0f);
    Later();
    // The second refresh, after the cooldown, shows that the changes were absorbed into the
    // baseline and not just put off.
    hud->Refresh(session.get());
    EXPECT_TRUE(device->Plays.empty());
}

TEST_F(CoopHudCues, TwelveKillsFillTheMeterAndTheTwentyFifthStartsABurstThatFlashesOnce) {
    TickTo(1.0f);
    // Raises the own lane's kills by what the shared meter still lacks, so kills already made by
    // either side are allowed for. Going from 12 to 25 adds 13. The very short tick lets the
    // session act on the new count while using up almost none of the burst's time.
    const auto killsTo = [&](int32_t resonance) {
        Core::Combat::CombatRuntimeTestAccess::SetDefeatedEnemies(*mine, mine->DefeatedEnemies() + resonance -
                                                                             session->CoopResonance());
        authority->Tick(0.0001f);
    };
    killsTo(12);
    ASSERT_EQ(session->CoopResonance(), 12);
    ASSERT_EQ(mine->CoopPowerSeconds(), 0.0f);
    hud->Refresh(session.get());
    EXPECT_EQ(Access::ChargeText(*hud)->GetText(), "雙人共鳴　12 / 25");
    // 12 of 25 kills fill 12 / 25 = 0.48 of the bar.
    EXPECT_NEAR(Access::PowerFill(*hud)->GetNode().Transform().AnchorMax().x, 0.48f, 1e-5f);
    EXPECT_EQ(Access::PowerFill(*hud)->GetColor(), Access::Mint);
    EXPECT_EQ(Access::OwnerText(*hud)->GetText(), "我方下路　擊敗 " + std::to_string(mine->DefeatedEnemies()));
    EXPECT_EQ(Access::AllyText(*hud)->GetText(), "夥伴上路　擊敗 " + std::to_string(partner->DefeatedEnemies()));
    EXPECT_EQ(Plays("CoopResonance"), 0u);

    killsTo(25);
    const float power = mine->CoopPowerSeconds();
    ASSERT_GT(power, 7.9f);
    hud->Refresh(session.get());
    // A little under eight seconds is left after the short tick, and the text still reads 8.
    EXPECT_EQ(Access::ChargeText(*hud)->GetText(), "共鳴爆發　8 秒");
    EXPECT_EQ(Access::BonusText(*hud)->GetText(), "雙方攻擊 +35%");
    EXPECT_EQ(Access::PowerFill(*hud)->GetColor(), Access::Gold);
    EXPECT_EQ(Plays("CoopResonance"), 1u);
    EXPECT_NEAR(Access::Flash(*hud)->Alpha(), 1.0f, 1e-3f);

    // The flash fades over 0.8 s of match time; the seal settles to its burst size.
    struct Step {
        float after, alpha;
    };
    // The waits add up: 0.4, 0.6 and 1.1 s after the burst began. Over a fade of 0.8 s that leaves
    // 1 - 0.4 / 0.8 = 0.5, then 0.25, then nothing. Later() adds a whole engine second each time,
    // which would end the fade at once if it ran on that clock.
    for (const Step& s : {Step{0.4f, 0.5f}, Step{0.2f, 0.25f}, Step{0.5f, 0.0f}}) {
        Later();
        TickTo(Now() + s.after);
        hud->Refresh(session.get());
        EXPECT_NEAR(Access::Flash(*hud)->Alpha(), s.alpha, 1e-3f) << s.after;
        // The extra size follows the flash: 1.38 at half strength, 1.285 at a quarter, 1.19 when
        // it is gone.
        EXPECT_NEAR(Access::Seal(*hud)->Transform().LocalScale().x, 1.19f + 0.38f * s.alpha, 1e-3f) << s.after;
        // During a burst the bar shows the time left out of eight seconds, so 7.6 s fill 0.95 of
        // it.
        EXPECT_NEAR(Access::PowerFill(*hud)->GetNode().Transform().AnchorMax().x, 0.125f * mine->CoopPowerSeconds(),
                    1e-5f);
    }
    EXPECT_EQ(Plays("CoopResonance"), 1u);
}

TEST_F(CoopHudCues, MatchTimeGoingBackClearsTheFlash) {
    TickTo(1.0f);
    hud->Refresh(session.get());
    mine->ApplyCoopPower(1.35f, 8.0f);
    TickTo(1.1f);
    hud->Refresh(session.get());
    // The burst is at most 0.1 s old, so at least 1 - 0.1 / 0.8 = 0.875 of the flash should be
    // left.
    ASSERT_GT(Access::Flash(*hud)->Alpha(), 0.8f);
    // A session at an earlier time, as a restored one would be.
    auto earlier = Core::Match::Testing::MakeSession(Core::Match::Testing::TestSetup(Core::Records::MatchMode::Coop));
    // The lanes given to the HUD at creation are still those of the first session, with the burst
    // running. The flash has to go because the clock went back, not because the power ended.
    hud->Refresh(earlier.get());
    EXPECT_EQ(Access::Flash(*hud)->Alpha(), 0.0f);
}

TEST_F(CoopHudCues, TheTwinStrikesBurstSoundsOncePerStrike) {
    Bind();
    TickTo(1.0f);
    hud->Refresh(session.get());
    Team().A().Energy = Team().B().Energy = 10;
    // Lets the HUD see both sides at full energy before the strike is chosen.
    hud->Refresh(session.get());
    Access::ChooseLift(*hud);
    // A tick of zero length carries out the sent command without moving match time.
    authority->Tick(0.0f);
    ASSERT_GT(Team().BurstLeft(), 0.0f);
    ASSERT_EQ(Team().Bursts(), 1);
    hud->Refresh(session.get());
    EXPECT_EQ(Plays("CoopResonance"), 1u);
    Later();
    // One second later the six-second burst is still running, so this checks that a running burst
    // is not taken for a new one.
    TickTo(Now() + 1.0f);
    hud->Refresh(session.get());
    EXPECT_EQ(Plays("CoopResonance"), 1u);
}

} // namespace
} // namespace Pelloran::Screens::Battle

namespace Pelloran::Screens::Battle {
namespace {

TEST_F(CoopHudCues, TappingTheMeterOpensTheDamageReadoutWrittenFourTimesASecond) {
    TickTo(2.0f);
    hud->Refresh(session.get());
    ASSERT_NE(Access::Meter(*hud)->GetComponent<Platform::Canvas::Button>(), nullptr);
    Access::Meter(*hud)->GetComponent<Platform::Canvas::Button>()->Press();
    EXPECT_EQ(Plays("UiClick"), 1u);
    ASSERT_TRUE(Access::Inspecting(*hud));
    EXPECT_FALSE(Access::ChargeText(*hud)->GetNode().ActiveSelf());
    EXPECT_FALSE(Access::BonusText(*hud)->GetNode().ActiveSelf());
    EXPECT_TRUE(Access::DetailText(*hud)->GetNode().ActiveSelf());
    // Round 1, seven waves cleared before: the next chest is at wave 10.
    EXPECT_EQ(Access::HintText(*hud)->GetText(), "下一個遠古寶箱　通過第 10 波　·　點擊返回");
    // Reads the damage at the moment of the call, so the same lambda gives the new expected text
    // after the totals change.
    const auto readout = [&] {
        return "我方 " + UI::CompactNumberFormatter::FormatDamage(mine->TotalDamage(), false) + "　　 夥伴 " +
               UI::CompactNumberFormatter::FormatDamage(partner->TotalDamage(), false);
    };
    EXPECT_EQ(Access::DetailText(*hud)->GetText(), readout());

    // Within the same quarter second the readout stays; the next quarter rewrites it.
    hud->Refresh(session.get());
    // A copy is kept because the label itself is rewritten further down.
    const std::string shown = Access::DetailText(*hud)->GetText();
    Core::Combat::CombatRuntimeTestAccess::SetTotalDamage(*mine, mine->TotalDamage() + 12345.0f);
    hud->Refresh(session.get());
    EXPECT_EQ(Access::DetailText(*hud)->GetText(), shown);
    // From 2.0 to 2.25 s is one quarter; reaching 2.25 s starts the next, and the added 12345
    // damage appears.
    TickTo(2.25f);
    hud->Refresh(session.get());
    EXPECT_EQ(Access::DetailText(*hud)->GetText(), readout());

    Access::ToggleDetails(*hud);
    EXPECT_FALSE(Access::Inspecting(*hud));
    EXPECT_TRUE(Access::ChargeText(*hud)->GetNode().ActiveSelf());
    EXPECT_FALSE(Access::DetailText(*hud)->GetNode().ActiveSelf());
    EXPECT_EQ(Access::HintText(*hud)->GetText(), "點擊查看雙方傷害");
}

} // namespace
} // namespace Pelloran::Screens::Battle
