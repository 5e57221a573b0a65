// The sounds made in code, and authored files in their place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "audio/service/game_sound_bank.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Audio {
namespace {

// Checks the sound bank by measuring its clips: length, peak level, quiet ends, and whether an
// authored file takes the place of a made sound. Peak supplies the largest absolute sample, 0 for
// a clip without data, and WriteWav builds small files for the replacement test.
float Peak(const Platform::Audio::AudioClip& clip) {
    float peak = 0;
    for (const float s : clip.Data()) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(GameSoundBank, EveryCueHasAShortAudibleSoundMadeInCode) {
    GameSoundBank bank({});
    int32_t cues = 0;
    // Runs from one below the first value up to GameSfxCount itself, so both sides of the range
    // are tried. A value without a name must give an empty clip.
    for (int32_t v = -1; v <= GameSfxCount; ++v) {
        const auto cue = static_cast<GameSfx>(v);
        const auto& clip = bank.Cue(cue);
        if (GameSfxName(cue).empty()) {
            EXPECT_FALSE(clip) << v;
            continue;
        }
        ++cues;
        ASSERT_TRUE(clip) << v;
        EXPECT_EQ(clip->Name(), GameSfxName(cue));
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GE(clip->Length(), 0.04f) << v;
        EXPECT_LE(clip->Length(), 1.0f) << v;
        EXPECT_GT(Peak(*clip), 0.3f) << v;
        EXPECT_LE(Peak(*clip), 1.0f) << v;
        EXPECT_NEAR(clip->Data().back(), 0.0f, 0.02f) << v; // ends without a click
        // Addresses are compared, not contents: a second request must return the very same stored
        // pointer.
        EXPECT_EQ(&bank.Cue(cue), &clip);                   // made once
    }
    EXPECT_EQ(cues, 79);
}

TEST(GameSoundBank, EveryMusicContextHasALoopThatJoinsWithoutAClick) {
    GameSoundBank bank({});
    EXPECT_FALSE(bank.Music(GameMusicContext::None));
    EXPECT_FALSE(bank.Music(static_cast<GameMusicContext>(6)));
    for (int32_t v = 1; v < GameMusicContextCount; ++v) {
        const auto& clip = bank.Music(static_cast<GameMusicContext>(v));
        ASSERT_TRUE(clip) << v;
        EXPECT_NEAR(clip->Length(), 8.0f, 1e-3f);
        EXPECT_GT(Peak(*clip), 0.3f);
        // First and last sample both lie near zero, so jumping from the end back to the start
        // makes no step in the wave.
        EXPECT_NEAR(clip->Data().front(), 0.0f, 0.01f);
        EXPECT_NEAR(clip->Data().back(), 0.0f, 0.01f);
    }
}

TEST(GameSoundBank, MadeSoundsAreTheSameEveryTime) {
    // Compares sample by sample, so any randomness in making a cue would show. The next check
    // makes sure that two accents do not share one sound.
    EXPECT_EQ(GameSoundBank::MakeCue(GameSfx::Attack)->Data(), GameSoundBank::MakeCue(GameSfx::Attack)->Data());
    EXPECT_NE(GameSoundBank::MakeCue(GameSfx::AccentNova)->Data(),
              GameSoundBank::MakeCue(GameSfx::AccentBloom)->Data());
}

// A 16-bit mono WAV of `frames` samples at 8 kHz.
void WriteWav(const std::filesystem::path& file, int32_t frames) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 bytes of header plus two per sample, so
    // 8036 for 4000 frames.
    u32(36 + static_cast<uint32_t>(frames) * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second: 8000 samples of one channel at 2 bytes each.
    u32(16000);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(static_cast<uint32_t>(frames) * 2);
    // Alternates between +8000 and -8000; the cast keeps the two's complement bits, so -8000 is
    // written as 57536.
    for (int32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i % 2 ? 8000 : -8000));
}

TEST(GameSoundBank, AnAuthoredFileWithTheCuesNameReplacesTheMadeSound) {
    const Pelloran::Testing::TempFolder folder{"pelloran-sound-bank"};
    const auto& root = folder.Path();
    // 4000 frames at 8000 per second last the 0.5 s expected below.
    WriteWav(root / "Audio/Sfx/Merge.wav", 4000);
    WriteWav(root / "Audio/Music/Lobby.wav", 8000);
    GameSoundBank bank(root);
    // The name shows the origin: an authored clip carries its path without the extension, a made
    // one just the cue's name.
    EXPECT_EQ(bank.Cue(GameSfx::Merge)->Name(), "Audio/Sfx/Merge");
    EXPECT_NEAR(bank.Cue(GameSfx::Merge)->Length(), 0.5f, 1e-4f);
    EXPECT_EQ(bank.Cue(GameSfx::Summon)->Name(), "Summon");
    EXPECT_EQ(bank.Music(GameMusicContext::Lobby)->Name(), "Audio/Music/Lobby");
    EXPECT_EQ(bank.Music(GameMusicContext::Coop)->Name(), "Coop");
}

} // namespace
} // namespace Pelloran::Audio
