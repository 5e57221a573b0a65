/*
 * Checks the path of a setting from the stored player record to the engine and to the shared audio
 * and combat visual settings. Setters normalise the record, save it and apply it, while Apply
 * reads the record and pushes corrected values outwards without storing them. Tests therefore
 * damage the stored record directly and then look at both sides. The audio and visual settings are
 * static and outlive each fixture, so a value left by one test is visible to the next.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/profile/json_player_repository.h"
#include "core/profile/player_service.h"
#include "core/settings/game_audio_settings.h"
#include "core/settings/game_combat_visual_settings.h"
#include "core/settings/game_settings_service.h"
#include "platform/base/errors.h"
#include "platform/engine/engine.h"
#include "tests/core/profile/profile_test_support.h"
#include "tests/platform/storage/faulty_file_system.h"

using namespace Pelloran::Core::Profile;
using namespace Pelloran::Core::Settings;
using Pelloran::Platform::ArgumentNullError;
using Pelloran::Platform::Engine;
using Pelloran::Tests::MakeUnits;
using Pelloran::Tests::TemporaryFolder;

namespace {

// The service receives the addresses of the player service and the engine, so both are declared
// before it and are destroyed after it.
struct SettingsFixture : testing::Test {
    std::shared_ptr<MemoryPlayerRepository> repository = std::make_shared<MemoryPlayerRepository>();
    PlayerService players{repository, MakeUnits({"flare"}), "player-1"};
    Engine engine;
    GameSettingsService settings{&players, &engine};

    // The stored record, changed behind the service as an older save would hold it.
    PlayerSettingsData& Stored() { return players.Profile().Settings; }
};

// Counts notifications from three sources. The handlers capture this, so the counter must stay in
// place while they are subscribed. The audio and visual events are static, so applying through any
// service counts, while the profile event belongs to the given player service.
struct EventCounter {
    int audio = 0;
    int visuals = 0;
    int profile = 0;
    Pelloran::Platform::Subscription a, v, p;
    explicit EventCounter(PlayerService& players)
        : a(GameAudioSettings::Changed().Subscribe([this] { ++audio; })),
          v(GameCombatVisualSettings::Changed().Subscribe([this] { ++visuals; })),
          p(players.Changed.Subscribe([this] { ++profile; })) {}
};

} // namespace

TEST(GameSettingsService, RequiresItsServices) {
    Engine engine;
    try {
        GameSettingsService service(nullptr, &engine);
        FAIL() << "no error";
    } catch (const ArgumentNullError& error) {
        // The parameter name tells that the missing player service was reported, since the engine
        // is valid here.
        EXPECT_EQ(error.ParamName(), "playerService");
    }
}

TEST(GameSettingsService, NormalizeFrameRateKeepsOnlyTheSupportedRates) {
    for (int32_t rate : {30, 60, 120}) EXPECT_EQ(GameSettingsService::NormalizeFrameRate(rate), rate);
    // Anything else becomes 60, not the nearest supported rate: 144 and 240 do not become 120, and
    // 0 does not become 30.
    for (int32_t rate : {0, -30, 59, 90, 144, 240})
        EXPECT_EQ(GameSettingsService::NormalizeFrameRate(rate), 60) << rate;
}

TEST_F(SettingsFixture, TargetFrameRateIsStoredNormalisedAndAppliedToTheEngine) {
    // Vertical sync starts switched on, so the 0 checked below proves that the service turned it
    // off. Left on, it could override the target frame rate.
    engine.SetVSyncCount(1);
    settings.SetTargetFrameRate(90);
    EXPECT_EQ(Stored().TargetFrameRate, 60);
    EXPECT_EQ(engine.TargetFrameRate(), 60);
    EXPECT_EQ(engine.VSyncCount(), 0);

    settings.SetTargetFrameRate(120);
    EXPECT_EQ(Stored().TargetFrameRate, 120);
    EXPECT_EQ(engine.TargetFrameRate(), 120);

    settings.SetTargetFrameRate(30);
    EXPECT_EQ(engine.TargetFrameRate(), 30);
}

TEST_F(SettingsFixture, ApplyRepairsAnUnsupportedStoredFrameRateWithoutWritingItBack) {
    Stored().TargetFrameRate = 75;
    engine.SetVSyncCount(2);
    settings.Apply();
    EXPECT_EQ(engine.TargetFrameRate(), 60);
    EXPECT_EQ(engine.VSyncCount(), 0);
    // Apply must not touch the record: 75 stays stored although the engine runs at 60. Only a
    // setter repairs stored values.
    EXPECT_EQ(Stored().TargetFrameRate, 75);
}

TEST_F(SettingsFixture, DamageNumberModeSetterKeepsTheLegacySwitchInStep) {
    // The older on/off switch is derived from the mode: Off clears it and the other modes set it,
    // so code that reads only the switch still agrees.
    settings.SetDamageNumberDisplayMode(DamageNumberDisplayMode::Off);
    EXPECT_EQ(Stored().DamageNumberMode, DamageNumberDisplayMode::Off);
    EXPECT_FALSE(Stored().DamageNumbers);
    EXPECT_EQ(GameCombatVisualSettings::DamageNumberMode(), DamageNumberDisplayMode::Off);

    // A value outside the enum is stored as Floating, so the setter never writes an undefined
    // mode.
    settings.SetDamageNumberDisplayMode(static_cast<DamageNumberDisplayMode>(7));
    EXPECT_EQ(Stored().DamageNumberMode, DamageNumberDisplayMode::Floating);
    EXPECT_TRUE(Stored().DamageNumbers);

    settings.SetDamageNumberDisplayMode(DamageNumberDisplayMode::Stationary);
    EXPECT_EQ(GameCombatVisualSettings::DamageNumberMode(), DamageNumberDisplayMode::Stationary);
    EXPECT_TRUE(Stored().DamageNumbers);
}

TEST_F(SettingsFixture, UndefinedStoredModeFollowsTheLegacySwitch) {
    // An undefined mode can already be in the record, for which the old switch decides: off gives
    // Off and on gives Floating. The stored 5 is left as it was.
    Stored().DamageNumberMode = static_cast<DamageNumberDisplayMode>(5);
    Stored().DamageNumbers = false;
    settings.Apply();
    EXPECT_EQ(GameCombatVisualSettings::DamageNumberMode(), DamageNumberDisplayMode::Off);

    Stored().DamageNumbers = true;
    settings.Apply();
    EXPECT_EQ(GameCombatVisualSettings::DamageNumberMode(), DamageNumberDisplayMode::Floating);
    EXPECT_EQ(static_cast<int32_t>(Stored().DamageNumberMode), 5);
}

TEST_F(SettingsFixture, VolumesAreClampedWhenApplied) {
    struct Case {
        float stored;
        float applied;
    };
    for (const Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f}, Case{0.0f, 0.0f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        Stored().MusicVolume = c.stored;
        Stored().SoundVolume = c.stored;
        settings.Apply();
        EXPECT_EQ(GameAudioSettings::MusicVolume(), c.applied) << c.stored;
        EXPECT_EQ(GameAudioSettings::SoundVolume(), c.applied) << c.stored;
    }
}

TEST_F(SettingsFixture, EveryApplyRaisesBothEvents) {
    EventCounter events(players);
    settings.Apply();
    // The second call changes no value but still notifies, so listeners can rely on an event for
    // each Apply. The profile event stays silent because nothing is saved.
    settings.Apply();
    EXPECT_EQ(events.audio, 2);
    EXPECT_EQ(events.visuals, 2);
    EXPECT_EQ(events.profile, 0);
}

TEST_F(SettingsFixture, MusicSwitchSavesAnnouncesAndApplies) {
    EventCounter events(players);
    // The generation is read first because only the difference matters: one setter call must cause
    // one save, one profile event and one audio event.
    const int64_t saves = players.SaveGeneration();
    settings.SetMusicEnabled(false);
    EXPECT_FALSE(Stored().MusicEnabled);
    EXPECT_EQ(players.SaveGeneration(), saves + 1);
    EXPECT_EQ(events.profile, 1);
    EXPECT_FALSE(GameAudioSettings::MusicEnabled());
    EXPECT_EQ(events.audio, 1);

    settings.SetSoundEnabled(false);
    EXPECT_FALSE(GameAudioSettings::SoundEnabled());
    // Switches both back on through the service, which also leaves the static audio state enabled
    // for the tests that follow.
    settings.SetMusicEnabled(true);
    settings.SetSoundEnabled(true);
    EXPECT_TRUE(GameAudioSettings::MusicEnabled());
    EXPECT_TRUE(GameAudioSettings::SoundEnabled());
}

TEST_F(SettingsFixture, StoringASettingAlsoRepairsTheOtherStoredValues) {
    Stored().MusicVolume = 3.0f;
    Stored().SoundVolume = -1.0f;
    Stored().TargetFrameRate = 45;
    // The sound switch is only a trigger. Any stored setting passes through the same repair, so
    // 3.0 becomes 1.0, -1.0 becomes 0.0 and 45 becomes 60 in the record, not just in what is
    // applied.
    settings.SetSoundEnabled(true);
    EXPECT_EQ(Stored().MusicVolume, 1.0f);
    EXPECT_EQ(Stored().SoundVolume, 0.0f);
    EXPECT_EQ(Stored().TargetFrameRate, 60);
}

TEST(GameSettingsService, SettingsSurviveTheSaveFile) {
    TemporaryFolder folder;
    {
        // The inner scope ends the first set of services before a second one opens the same
        // folder, so the values below must come from the file and not from shared objects.
        auto repository = std::make_shared<JsonPlayerRepository>(folder.Path(), "player-1");
        PlayerService players(repository, MakeUnits({"flare"}), "player-1");
        Engine engine;
        GameSettingsService settings(&players, &engine);
        settings.SetMusicEnabled(false);
        settings.SetSoundEnabled(false);
        settings.SetTargetFrameRate(120);
        settings.SetDamageNumberDisplayMode(DamageNumberDisplayMode::Stationary);
    }
    auto repository = std::make_shared<JsonPlayerRepository>(folder.Path(), "player-1");
    PlayerService players(repository, MakeUnits({"flare"}), "player-1");
    Engine engine;
    GameSettingsService settings(&players, &engine);
    // Read before Apply, so this shows what was loaded. The old damage number switch is true
    // because Stationary set it.
    const PlayerSettingsData& loaded = settings.Current();
    EXPECT_FALSE(loaded.MusicEnabled);
    EXPECT_FALSE(loaded.SoundEnabled);
    EXPECT_EQ(loaded.TargetFrameRate, 120);
    EXPECT_EQ(loaded.DamageNumberMode, DamageNumberDisplayMode::Stationary);
    EXPECT_TRUE(loaded.DamageNumbers);

    settings.Apply();
    // This engine is new, so its 120 can only come from the loaded record.
    EXPECT_EQ(engine.TargetFrameRate(), 120);
    EXPECT_FALSE(GameAudioSettings::MusicEnabled());
    EXPECT_EQ(GameCombatVisualSettings::DamageNumberMode(), DamageNumberDisplayMode::Stationary);
}
