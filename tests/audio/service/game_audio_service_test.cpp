// The audio service on the null device: cooldowns, the volley, the merge pitch, the accent queue, music
// contexts, the brand opening and the sound switches.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_audio_timing.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/audio/service/recording_audio_device.h"

namespace Pelloran::Audio {
namespace {

using Strings = std::vector<std::string>;

// The effects layer stands in as a stage: any live component.
class Stage final : public Platform::Canvas::Component {};

// Runs the audio service on a recording device and checks which clips start, in what order and at
// what pitch and volume. Each test gets a newly installed service; it calls the static entry
// points, moves time on with Advance and reads the device's log of plays. Settings are shared with
// the service, so a test changes its switches and volumes through Apply, whose arguments are music
// on, sound on, music volume and sound volume. Accents also need a live stage, which the fixture
// supplies as a component in its scene.
class GameAudioServiceTest : public ::testing::Test {
protected:
    GameAudioServiceTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        auto recording = std::make_unique<Testing::RecordingAudioDevice>();
        // The raw pointer is taken before ownership moves to the service, so the tests can go on
        // reading the log.
        device = recording.get();
        settings = std::make_shared<DefaultGameAudioSettings>();
        service = &GameAudioService::Install({&engine, std::move(recording), settings, {}});
        stage = &root.CreateChild("Effects").AddComponent<Stage>();
    }
    // The destructor body runs before the members are destroyed, so the service is uninstalled
    // while engine, scene and settings still exist.
    ~GameAudioServiceTest() override { GameAudioService::Uninstall(); }

    // However long the time, it passes as one frame.
    void Advance(double seconds) { engine.Frame(seconds); }
    Strings Clips() const { return device->Clips(); }

    // Declaration order is construction order: the scene is built from the engine and the root
    // from the scene.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
    Testing::RecordingAudioDevice* device = nullptr;
    std::shared_ptr<DefaultGameAudioSettings> settings;
    GameAudioService* service = nullptr;
    Stage* stage = nullptr;
};

TEST_F(GameAudioServiceTest, ACueInsideItsCooldownIsDropped) {
    for (const GameSfx cue : {GameSfx::UiClick, GameSfx::Summon, GameSfx::Merge, GameSfx::BossJudgement,
                              GameSfx::TidalPulse, GameSfx::AccentNova, GameSfx::CoopSignal}) {
        device->Plays.clear();
        const double cooldown = GameAudioTiming::Cooldown(cue);
        GameAudioService::PlayRuntimeSound(cue);
        GameAudioService::PlayRuntimeSound(cue);
        // Three calls fall inside the cooldown: two in the same frame and one 0.01 s before its
        // end. Only the first is heard. The next step of 0.02 s lands 0.01 s past the end, where
        // the cue plays again.
        Advance(cooldown - 0.01);
        GameAudioService::PlayRuntimeSound(cue);
        EXPECT_EQ(device->Plays.size(), 1u) << GameSfxName(cue);
        Advance(0.02);
        GameAudioService::PlayRuntimeSound(cue);
        ASSERT_EQ(device->Plays.size(), 2u) << GameSfxName(cue);
        EXPECT_EQ(device->Plays[1].Clip, GameSfxName(cue));
        EXPECT_EQ(device->Plays[1].Pitch, 1.0f);
        // 0.9 is the sound volume of settings that no test step has changed yet.
        EXPECT_FLOAT_EQ(device->Plays[1].Volume, 0.9f);
        Advance(1.0);
    }
}

TEST_F(GameAudioServiceTest, CooldownsAreKeptPerCue) {
    GameAudioService::PlayRuntimeSound(GameSfx::Summon);
    GameAudioService::PlayUiClick();
    GameAudioService::PlayRuntimeSound(GameSfx::Upgrade);
    // The second Summon is refused although other cues played in between; those have cooldowns of
    // their own and do not release it.
    GameAudioService::PlayRuntimeSound(GameSfx::Summon);
    EXPECT_EQ(Clips(), (Strings{"Summon", "UiClick", "Upgrade"}));
}

TEST_F(GameAudioServiceTest, ValuesWithoutACueAreDropped) {
    // The casts make enum values that carry no cue. Each is refused without a sound but still
    // counted, hence 5 for the five values.
    for (const int32_t value : {2, 8, 81, 1000, -1}) GameAudioService::PlayRuntimeSound(static_cast<GameSfx>(value));
    EXPECT_TRUE(device->Plays.empty());
    EXPECT_EQ(service->CuesDropped(), 5);
}

TEST_F(GameAudioServiceTest, MergePitchIsOneSemitonePerRankAboutRankThree) {
    for (int32_t rank = -3; rank <= 12; ++rank) {
        // Ranks outside 1 to 7 are expected to sound like the nearest end: -3 to 0 as rank 1, 8 to
        // 12 as rank 7.
        const int32_t r = std::clamp(rank, 1, 7);
        EXPECT_NEAR(GameAudioService::MergePitch(rank), std::exp2((r - 3) / 12.0), 1e-6) << rank;
    }
    EXPECT_EQ(GameAudioService::MergePitch(3), 1.0f);
    // Rank 1 lies two semitones below rank 3: 2^(-2/12) = 0.8908987. Rank 7 lies four above:
    // 2^(4/12) = 1.2599210.
    EXPECT_NEAR(GameAudioService::MergePitch(1), 0.8908987f, 1e-7f);
    EXPECT_NEAR(GameAudioService::MergePitch(7), 1.2599210f, 1e-6f);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    // Subtracting 3 from it before clamping would overflow.
    EXPECT_EQ(GameAudioService::MergePitch(-2147483647 - 1), GameAudioService::MergePitch(1));
    GameAudioService::PlayMergeSound(5);
    ASSERT_EQ(device->Plays.size(), 1u);
    EXPECT_EQ(device->Plays[0].Clip, "Merge");
    EXPECT_NEAR(device->Plays[0].Pitch, 1.1224620f, 1e-6f);
}

TEST_F(GameAudioServiceTest, TheBasicVolleyIsHeardOncePerGap) {
    GameAudioService::PlayBasicVolley();
    GameAudioService::PlayBasicVolley();
    Advance(GameAudioTiming::VolleyGap * 0.5);
    GameAudioService::PlayBasicVolley();
    // Now 1.1 gaps after the first volley. The refused call at half a gap must not restart the
    // wait, or this one, only 0.6 gaps later, would be refused too.
    Advance(GameAudioTiming::VolleyGap * 0.6);
    GameAudioService::PlayBasicVolley();
    EXPECT_EQ(Clips(), (Strings{"Attack", "Attack"}));
}

TEST_F(GameAudioServiceTest, AccentsPlayAtTheQueueRateAndTheNewestPendingOneWins) {
    // Nova plays at once and starts the interval. Bloom has to wait, and Volt then takes its
    // place, so Bloom is never heard.
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentNova);
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentBloom);
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentVolt);
    EXPECT_TRUE(service->HasPendingAccent());
    Advance(GameAudioTiming::AccentInterval * 0.5);
    EXPECT_EQ(Clips(), (Strings{"AccentNova"}));
    // Together with the half interval before, 1.1 intervals have passed, enough for the waiting
    // accent to start.
    Advance(GameAudioTiming::AccentInterval * 0.6);
    EXPECT_EQ(Clips(), (Strings{"AccentNova", "AccentVolt"}));
    EXPECT_FALSE(service->HasPendingAccent());
    // The interval starts again from the pending accent.
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentFrost);
    Advance(GameAudioTiming::AccentInterval * 0.5);
    EXPECT_EQ(Clips().size(), 2u);
    Advance(GameAudioTiming::AccentInterval * 0.6);
    EXPECT_EQ(Clips(), (Strings{"AccentNova", "AccentVolt", "AccentFrost"}));
    // Once the interval is over an accent plays at once.
    Advance(1.0);
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentSwift);
    EXPECT_EQ(Clips().back(), "AccentSwift");
}

TEST_F(GameAudioServiceTest, AStageLeftBeforeItsAccentPlaysIsForgotten) {
    Stage& other = root.CreateChild("Other").AddComponent<Stage>();
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentNova);
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentBloom);
    // Leaving matters only for the stage that offered the waiting accent; another stage's
    // departure must not clear it.
    GameAudioService::LeaveStage(&other); // not the pending accent's stage
    EXPECT_TRUE(service->HasPendingAccent());
    GameAudioService::LeaveStage(stage);
    EXPECT_FALSE(service->HasPendingAccent());
    Advance(1.0);
    EXPECT_EQ(Clips(), (Strings{"AccentNova"}));
}

TEST_F(GameAudioServiceTest, APendingAccentOfAStageNoLongerLiveIsNotPlayed) {
    // A stage can stop being live in three ways: its component is disabled, its node is made
    // inactive, or the node is destroyed. Each turn needs a new node, since the last one is spent.
    for (int kind = 0; kind < 3; ++kind) {
        Platform::Canvas::Node& node = root.CreateChild("Layer");
        Stage& s = node.AddComponent<Stage>();
        GameAudioService::PlayConfirmedAccent(&s, GameSfx::AccentNova);
        GameAudioService::PlayConfirmedAccent(&s, GameSfx::AccentBloom);
        if (kind == 0) s.SetEnabled(false);
        if (kind == 1) node.SetActive(false);
        // The reference s dangles from here on and is not used again in this turn.
        if (kind == 2) node.DestroyImmediate();
        // Long enough for Bloom to have played had it been kept, and for the next turn's Nova to
        // start without waiting.
        Advance(1.0);
        EXPECT_EQ(Clips().back(), "AccentNova") << kind;
        device->Plays.clear();
    }
}

TEST_F(GameAudioServiceTest, AccentOffersAreIgnoredWithoutALiveStageOrAnAccentCue) {
    Stage& disabled = root.CreateChild("Disabled").AddComponent<Stage>();
    disabled.SetEnabled(false);
    GameAudioService::PlayConfirmedAccent(nullptr, GameSfx::AccentNova);
    GameAudioService::PlayConfirmedAccent(&disabled, GameSfx::AccentNova);
    // Merge is a real cue but no accent, so this entry point does not take it.
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::Merge);
    GameAudioService::PlayConfirmedAccent(stage, static_cast<GameSfx>(74));
    // With the sound volume at 0 even a proper accent on a live stage is turned away, and it must
    // not be left waiting either.
    settings->Apply(true, true, 0.75f, 0.0f);
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentNova);
    Advance(1.0);
    EXPECT_TRUE(device->Plays.empty());
    EXPECT_FALSE(service->HasPendingAccent());
}

TEST_F(GameAudioServiceTest, MusicSwitchesContextsWithoutRestartingAClipAlreadyPlaying) {
    GameAudioService::PlayMusic(GameMusicContext::Lobby);
    Advance(1.0);
    // Asking for the context already playing adds no second entry to the log, so the loop is not
    // cut back to its start.
    GameAudioService::PlayMusic(GameMusicContext::Lobby);
    ASSERT_EQ(device->Plays.size(), 1u);
    EXPECT_EQ(device->Plays[0].Clip, "Lobby");
    EXPECT_TRUE(device->Plays[0].Loop);
    EXPECT_FLOAT_EQ(device->Plays[0].Volume, 0.75f);
    EXPECT_EQ(service->PlayingMusic(), GameMusicContext::Lobby);
    Advance(20.0); // past the loop's end: still playing
    EXPECT_EQ(service->PlayingMusic(), GameMusicContext::Lobby);
    for (const GameMusicContext c :
         {GameMusicContext::Versus, GameMusicContext::Coop, GameMusicContext::Challenge, GameMusicContext::Login})
        GameAudioService::PlayMusic(c);
    EXPECT_EQ(Clips(), (Strings{"Lobby", "Versus", "Coop", "Challenge", "Login"}));
    GameAudioService::PlayMusic(GameMusicContext::None);
    EXPECT_EQ(service->PlayingMusic(), GameMusicContext::None);
    GameAudioService::PlayMusic(GameMusicContext::Lobby);
    GameAudioService::StopMusicImmediately();
    EXPECT_EQ(service->PlayingMusic(), GameMusicContext::None);
    // An outright stop also forgets the wanted context, unlike the music switch, which leaves it
    // in place.
    EXPECT_EQ(service->MusicContext(), GameMusicContext::None);
    GameAudioService::PlayMusic(static_cast<GameMusicContext>(9)); // not a context
    EXPECT_EQ(service->PlayingMusic(), GameMusicContext::None);
}

TEST_F(GameAudioServiceTest, MusicWaitsForTheMusicSwitchAndFollowsItsVolume) {
    // Music is off here, so the request for Lobby is only remembered; switching music on starts it
    // without another PlayMusic.
    settings->Apply(false, true, 0.75f, 0.9f);
    GameAudioService::PlayMusic(GameMusicContext::Lobby);
    EXPECT_TRUE(device->Plays.empty());
    settings->Apply(true, true, 0.5f, 0.9f);
    ASSERT_EQ(Clips(), (Strings{"Lobby"}));
    EXPECT_FLOAT_EQ(device->Plays[0].Volume, 0.5f);
    settings->Apply(true, true, 0.25f, 0.9f); // a volume change does not restart it
    EXPECT_EQ(device->Plays.size(), 1u);
    settings->Apply(false, true, 0.25f, 0.9f);
    EXPECT_EQ(service->PlayingMusic(), GameMusicContext::None);
    // The context survives the switch being turned off, even though nothing is playing.
    EXPECT_EQ(service->MusicContext(), GameMusicContext::Lobby);
}

TEST_F(GameAudioServiceTest, TheBrandOpeningDefersMusicUntilItEnds) {
    GameAudioService::BeginBrandIntro();
    EXPECT_TRUE(service->InBrandIntro());
    // Held back while the opening runs: only the sting is logged until EndBrandIntro, which then
    // starts Login.
    GameAudioService::PlayMusic(GameMusicContext::Login);
    GameAudioService::PlayBrandSting(GameSoundBank::MakeBrandSting());
    // A missing sting is ignored and leaves no entry.
    GameAudioService::PlayBrandSting(nullptr);
    EXPECT_EQ(Clips(), (Strings{"BrandSting"}));
    EXPECT_EQ(service->PlayingMusic(), GameMusicContext::None);
    GameAudioService::EndBrandIntro();
    EXPECT_FALSE(service->InBrandIntro());
    EXPECT_EQ(Clips(), (Strings{"BrandSting", "Login"}));
    GameAudioService::EndBrandIntro(); // once only
    EXPECT_EQ(device->Plays.size(), 2u);
}

TEST_F(GameAudioServiceTest, NothingSoundsWithSoundOff) {
    GameAudioService::PlayRuntimeSound(GameSfx::Summon);
    settings->Apply(true, false, 0.75f, 0.9f);
    EXPECT_EQ(service->PlayingMusic(), GameMusicContext::None);
    device->Plays.clear();
    // Lets time pass after the earlier cue, so the silence below comes from the switch and not
    // from a cooldown.
    Advance(1.0);
    GameAudioService::PlayUiClick();
    GameAudioService::PlayRuntimeSound(GameSfx::RewardClaim);
    GameAudioService::PlayBasicVolley();
    GameAudioService::PlayMergeSound(4);
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentNova);
    GameAudioService::PlayBrandSting(GameSoundBank::MakeBrandSting());
    Advance(1.0);
    EXPECT_TRUE(device->Plays.empty());
    // A sound volume of 0 counts as off; music has its own switch.
    settings->Apply(true, true, 0.75f, 0.0f);
    // The click stays silent and only the music starts, which shows that the two volumes are
    // judged separately.
    GameAudioService::PlayUiClick();
    GameAudioService::PlayMusic(GameMusicContext::Lobby);
    EXPECT_EQ(Clips(), (Strings{"Lobby"}));
}

TEST_F(GameAudioServiceTest, TurningSoundOffStopsTheCuesPlaying) {
    GameAudioService::PlayRuntimeSound(GameSfx::BossJudgement);
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentNova);
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentBloom);
    // Switching sound off discards the waiting Bloom. Switching it on again does not bring it
    // back, so the log keeps just the two cues started before.
    settings->Apply(true, false, 0.75f, 0.9f);
    EXPECT_FALSE(service->HasPendingAccent());
    settings->Apply(true, true, 0.75f, 0.9f);
    Advance(1.0);
    EXPECT_EQ(Clips(), (Strings{"BossJudgement", "AccentNova"}));
}

TEST_F(GameAudioServiceTest, NothingSoundsOnceTheGameHasStoppedPlaying) {
    // After Quit the calls still have to be harmless: they log nothing, and the brand opening does
    // not even begin.
    engine.Quit();
    GameAudioService::PlayUiClick();
    GameAudioService::PlayMusic(GameMusicContext::Lobby);
    GameAudioService::BeginBrandIntro();
    GameAudioService::PlayConfirmedAccent(stage, GameSfx::AccentNova);
    EXPECT_TRUE(device->Plays.empty());
    EXPECT_FALSE(service->InBrandIntro());
}

TEST_F(GameAudioServiceTest, VoicesAreMadeOnceAndTheOldestIsTakenOverWhenAllAreBusy) {
    // Counted before any cue is played, so the sources are made at installation, not on demand.
    const int32_t sources = device->Sources;
    EXPECT_EQ(sources, GameAudioTiming::CueVoices + 2); // cues, music, brand sting
    // More cues than voices within one frame: every one starts.
    int played = 0;
    // Asks for up to four cues more than there are voices, skipping values without a name. Each
    // value is used once, so no cooldown interferes and every request must be logged.
    for (int32_t v = 7; v <= 33 && played < GameAudioTiming::CueVoices + 4; ++v) {
        if (GameSfxName(static_cast<GameSfx>(v)).empty()) continue;
        GameAudioService::PlayRuntimeSound(static_cast<GameSfx>(v));
        ++played;
    }
    EXPECT_EQ(static_cast<int>(device->Plays.size()), played);
    // The extra cues reused existing voices; no further source was created.
    EXPECT_EQ(device->Sources, sources);
}

TEST(GameAudioServiceWithoutHost, IsSilentUntilInstalled) {
    // Clears whatever an earlier test may have left, so that the static calls below find no
    // service.
    GameAudioService::Uninstall();
    GameAudioService::PlayUiClick();
    GameAudioService::PlayMusic(GameMusicContext::Lobby);
    GameAudioService::LeaveStage(nullptr);
    // The service created here starts at zero: the click made before it existed was not saved up.
    EXPECT_EQ(GameAudioService::GetOrCreate().CuesPlayed(), 0);
    EXPECT_EQ(&GameAudioService::GetOrCreate(), &GameAudioService::GetOrCreate());
    GameAudioService::Uninstall();
}

} // namespace
} // namespace Pelloran::Audio
