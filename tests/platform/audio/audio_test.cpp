/*
 * Checks audio clips and the devices that play them. Clips come from sample data made by Tone or
 * from WAV files that WriteWav puts in a temporary folder. The null device tests move playback by
 * hand through Update, so positions can be worked out in advance, while the OpenAL test has to
 * wait on the wall clock. The variable that picks OpenAL's silent output is set during static
 * initialization, ahead of main.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tests/support/unavailable.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/openal_audio_device.h"
#include "platform/base/errors.h"

using namespace Pelloran::Platform;
using namespace Pelloran::Platform::Audio;

// OpenAL Soft's null output mixes in real time without a sound card. The library reads its driver
// list once, when the process first opens a device, so it is chosen before any test runs.
static const bool openAlNullOutput = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

namespace {

// One second of a mono 440 Hz tone at 8 kHz.
std::shared_ptr<AudioClip> Tone(float seconds = 1.0f, int32_t channels = 1) {
    // The frame count is cut to a whole number before it is multiplied by channels, so the data
    // holds whole frames, as Create requires.
    const int32_t rate = 8000;
    std::vector<float> samples(static_cast<size_t>(seconds * rate) * channels);
    // The integer division i / channels gives the frame, so all channels of a frame carry the same
    // value. The step of 0.3454 radians is about 2 * pi * 440 / 8000.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(float(i / channels) * 0.3454f);
    return AudioClip::Create("Tone", std::move(samples), channels, rate);
}

// A 16-bit PCM WAV file, written byte by byte.
void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int16_t channels, int32_t rate) {
    std::ofstream out(path, std::ios::binary);
    // Both helpers write a number's bytes as they lie in memory, which matches WAV's little-endian
    // fields on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk and 8
    // of the data header make 36, then the samples. Six samples give 36 + 12 = 48.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The fmt body is 16 bytes long, and the format code 1 that opens it means integer PCM.
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    // Bytes per second, followed by bytes per frame, at two bytes a sample: 22050 Hz stereo gives
    // 88200 and 4.
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

using Pelloran::Testing::TempFolder;

} // namespace

TEST(AudioClip, IsBuiltFromSampleData) {
    const auto clip = Tone(0.5f, 2);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 8000);
    // Samples counts frames, so both channels together hold twice as many values in Data.
    EXPECT_EQ(clip->Samples(), 4000);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(clip->Data().size(), 8000u);
    EXPECT_NE(clip->Id(), Tone()->Id());
}

TEST(AudioClip, RefusesSampleDataThatIsNotWholeFrames) {
    EXPECT_THROW(AudioClip::Create("x", {0.0f, 0.1f, 0.2f}, 2, 8000), ArgumentError);
    // A try block instead of EXPECT_THROW lets the test read which parameter the error names; FAIL
    // is reached when Create throws nothing.
    try {
        AudioClip::Create("x", {}, 0, 8000);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "channels");
    }
    EXPECT_THROW(AudioClip::Create("x", {}, 1, 0), ArgumentOutOfRangeError);
}

TEST(AudioClip, LoadsAWavFileAndItsResourcePath) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Audio" / "Brand");
    const auto path = folder.Path() / "Audio" / "Brand" / "Startup.wav";
    WriteWav(path, {0, 16384, -16384, 32767, 0, -32768}, 2, 22050);

    std::string error;
    const auto clip = AudioClip::Load(path, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), 3);
    ASSERT_EQ(clip->Data().size(), 6u);
    // The tolerance accepts a scale of 32768 or 32767: 16384 becomes 0.5 with the first and about
    // 0.500015 with the second.
    EXPECT_NEAR(clip->Data()[1], 0.5f, 1e-4);
    EXPECT_NEAR(clip->Data()[2], -0.5f, 1e-4);
    EXPECT_NEAR(clip->Data()[5], -1.0f, 1e-4);

    // A resource path is relative to the root and carries no extension. The clip takes that path
    // as its name.
    const auto byResource = AudioClip::LoadResource(folder.Path(), "Audio/Brand/Startup", &error);
    ASSERT_TRUE(byResource) << error;
    EXPECT_EQ(byResource->Name(), "Audio/Brand/Startup");
    EXPECT_EQ(byResource->Samples(), 3);
}

TEST(AudioClip, AnswersNoneForWhatItCannotRead) {
    TempFolder folder;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(folder.Path() / "Broken.wav") << "not a sound";
    std::string error;
    EXPECT_FALSE(AudioClip::Load(folder.Path() / "Broken.wav", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AudioClip::Load(folder.Path() / "Missing.wav"));
    EXPECT_FALSE(AudioClip::LoadResource(folder.Path(), "Audio/Missing"));
    // Nothing outside the root is reached through a resource path.
    WriteWav(folder.Path() / "Outside.wav", {0, 0}, 1, 8000);
    std::filesystem::create_directories(folder.Path() / "Root");
    // Outside.wav does exist one level above Root, so this refusal cannot be put down to a missing
    // file. The last check loads the same file with its own folder as the root.
    EXPECT_FALSE(AudioClip::LoadResource(folder.Path() / "Root", "../Outside", &error));
    EXPECT_FALSE(AudioClip::LoadResource(folder.Path() / "Root", "/tmp/Outside"));
    EXPECT_TRUE(AudioClip::LoadResource(folder.Path(), "Outside"));
}

TEST(NullAudioDevice, PlaysStopsAtTheEndAndLoops) {
    NullAudioDevice device;
    EXPECT_TRUE(device.IsNull());
    auto source = device.CreateSource();
    source->SetClip(Tone(1.0f));
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    device.Update(0.6f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.6f, 1e-5);
    // 0.6 + 0.5 passes the end of the one-second clip, so the source stops and its position
    // returns to 0 instead of resting at the end.
    device.Update(0.5f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);

    source->SetLoop(true);
    source->Play();
    // A looping source wraps: 2.25 seconds are two full turns of the clip and 0.25 of a third.
    device.Update(2.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25f, 1e-5);
}

TEST(NullAudioDevice, PausesResumesAndStops) {
    NullAudioDevice device;
    auto source = device.CreateSource();
    source->SetClip(Tone(1.0f));
    source->Play();
    device.Update(0.3f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Time that passes during a pause does not count: the position stays at 0.3, and the 0.2 after
    // UnPause brings it to 0.5.
    device.Update(5.0f);
    EXPECT_NEAR(source->Time(), 0.3f, 1e-5);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    device.Update(0.2f);
    EXPECT_NEAR(source->Time(), 0.5f, 1e-5);
    // Play starts over.
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    // UnPause resumes a paused source only. Stop leaves nothing paused, so nothing starts.
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(NullAudioDevice, PitchSetsThePaceAndMuteKeepsPlaying) {
    NullAudioDevice device;
    auto source = device.CreateSource();
    source->SetClip(Tone(1.0f));
    // The merge cue's pitch for rank 7: two to the power 4 / 12.
    const float pitch = std::pow(2.0f, 4.0f / 12.0f);
    // The position advances by seconds times pitch. 2^(4/12) is about 1.26, so half a second moves
    // it to about 0.63, muted or not.
    source->SetPitch(pitch);
    source->SetMute(true);
    source->Play();
    device.Update(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Mute());
    EXPECT_NEAR(source->Time(), 0.5f * pitch, 1e-5);
    device.Update(0.5f);
    EXPECT_FALSE(source->IsPlaying()); // 1.26 seconds of clip in one second
    // At pitch 0 the position stands still, so the clip does not reach its end even after 10
    // seconds.
    source->SetPitch(0.0f);
    source->Play();
    device.Update(10.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_THROW(source->SetPitch(std::nanf("")), ArgumentOutOfRangeError);
    EXPECT_EQ(source->Pitch(), 0.0f);
}

TEST(NullAudioDevice, KeepsItsSettingsInRange) {
    NullAudioDevice device;
    auto source = device.CreateSource();
    // Volumes outside 0 to 1 are clamped to the nearer bound, infinity included. NaN has no nearer
    // bound and throws instead.
    struct Case {
        float set;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {INFINITY, 1.0f}};
    for (const Case& c : cases) {
        source->SetVolume(c.set);
        EXPECT_EQ(source->Volume(), c.kept) << c.set;
    }
    EXPECT_THROW(source->SetVolume(std::nanf("")), ArgumentOutOfRangeError);
    EXPECT_FALSE(source->Loop());
    EXPECT_EQ(source->Pitch(), 1.0f);
}

TEST(NullAudioDevice, NothingPlaysWithoutAClip) {
    NullAudioDevice device;
    auto source = device.CreateSource();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // An empty clip ends at once, looped or not.
    source->SetClip(AudioClip::Create("Empty", {}, 1, 8000));
    source->SetLoop(true);
    source->Play();
    device.Update(0.0f);
    EXPECT_FALSE(source->IsPlaying());
    // Changing the clip stops the source.
    source->SetClip(Tone());
    source->Play();
    source->SetClip(Tone());
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(NullAudioDevice, SourcesOutliveTheDeviceAndTheDeviceTheSources) {
    std::unique_ptr<IAudioSource> kept;
    {
        NullAudioDevice device;
        kept = device.CreateSource();
        auto dropped = device.CreateSource();
        dropped->SetClip(Tone());
        dropped->Play();
        // The source goes away while it is playing, and the Update that follows has to cope with
        // its absence.
        dropped.reset();
        device.Update(0.1f);
    }
    // The device is already destroyed here, yet the source still takes a clip and starts.
    kept->SetClip(Tone());
    kept->Play();
    EXPECT_TRUE(kept->IsPlaying());
}

TEST(AudioDevice, CanBeForcedNullAndOtherwiseOpensWhatThereIs) {
    const auto forced = AudioDevice::Open({.ForceNull = true});
    EXPECT_TRUE(forced->IsNull());

    // Whichever device this machine has keeps the same contract.
    const auto device = AudioDevice::Open();
    auto source = device->CreateSource();
    source->SetClip(Tone(1.0f, 2));
    source->SetVolume(0.0f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    device->Update(0.016f);
}

TEST(OpenAlAudioDevice, PlaysThroughOpenAlsOwnSilentOutput) {
    auto device = OpenAlAudioDevice::TryOpen();
    // TryOpen gives a null pointer when it cannot open a device, and everything below dereferences
    // it.
    if (!device) PELLORAN_TEST_UNAVAILABLE() << "OpenAL Soft has no null output here";
    EXPECT_FALSE(device->IsNull());
    auto shortOne = device->CreateSource();
    auto looped = device->CreateSource();
    shortOne->SetClip(Tone(0.05f));
    looped->SetClip(Tone(0.05f, 3)); // three channels are folded into two
    looped->SetLoop(true);
    looped->SetPitch(std::pow(2.0f, -2.0f / 12.0f));
    looped->SetMute(true);
    shortOne->Play();
    looped->Play();
    EXPECT_TRUE(shortOne->IsPlaying());
    // The end of the clip has to be polled for, since playback runs in real time. The deadline
    // turns a source that fails to stop into a failed check instead of an endless wait, and
    // steady_clock ignores changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (shortOne->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(shortOne->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    looped->Pause();
    EXPECT_TRUE(looped->IsPaused());
    looped->UnPause();
    EXPECT_TRUE(looped->IsPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->IsPlaying());
    // A clip nothing holds any more is released; one still set stays playable.
    shortOne->SetClip(Tone(0.05f));
    device->Update(0.016f);
    shortOne->Play();
    EXPECT_TRUE(shortOne->IsPlaying());
}
