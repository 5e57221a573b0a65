#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/audio/service/recording_audio_device.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/combat_visual_random.h"

namespace Pelloran::Visuals::Testing {

// One battle screen with its effects layer, a fixed random seed and an audio service that records
// what it plays.
class FireEffectsTest : public ::testing::Test {
protected:
    FireEffectsTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Platform::Canvas::Canvas>();
        Platform::Canvas::Node& battle = root.CreateChild("Battle");
        battle.Transform().Stretch();
        layer = &CombatParticleSystem::GetOrCreate(battle);
        CombatVisualRandom::Seed(11);
        auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
        sound = recording.get();
        Audio::GameAudioService::Install(
            {&audioClock, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
    }
    ~FireEffectsTest() override { Audio::GameAudioService::Uninstall(); }

    // A new effects layer over a new battle area, for the next case of a table.
    CombatParticleSystem& FreshLayer() {
        Platform::Canvas::Node& battle = root.CreateChild("Battle");
        battle.Transform().Stretch();
        layer = &CombatParticleSystem::GetOrCreate(battle);
        return *layer;
    }
    // Frames of 1/60 s until the given real time has passed.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) layer->Advance(1.0f / 60.0f);
    }
    // The particles spawned since the pool held `from` of them (a fresh layer fills its pool in order).
    std::vector<CombatParticleSystem::ParticleView> ParticlesFrom(int32_t from) const {
        std::vector<CombatParticleSystem::ParticleView> out;
        for (int32_t i = from; i < layer->ParticlePoolSize(); ++i) out.push_back(layer->Particle(i));
        return out;
    }
    // The live particles spawned after the particle step of the last frame (the pools' own step).
    std::vector<CombatParticleSystem::ParticleView> SpawnedThisFrame() const {
        std::vector<CombatParticleSystem::ParticleView> out;
        for (int32_t i = 0; i < layer->ParticlePoolSize(); ++i)
            if (layer->Particle(i).Active && layer->Particle(i).Elapsed == 0.0f) out.push_back(layer->Particle(i));
        return out;
    }
    int32_t Plays(const std::string& clip) const {
        int32_t n = 0;
        for (const auto& p : sound->Plays) n += p.Clip == clip ? 1 : 0;
        return n;
    }
    static bool Shows(const CombatParticleSystem::ParticleView& p, ProjectileShape shape) {
        return p.Image->GetSprite() == CombatParticleSystem::GetSprite(shape);
    }

    Platform::Engine engine;
    // The audio clock of its own, so no layer update runs the sprite warm-up.
    Platform::Engine audioClock;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
    CombatParticleSystem* layer = nullptr;
    Audio::Testing::RecordingAudioDevice* sound = nullptr;
};

inline void ExpectColor(Platform::Color actual, Platform::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

inline void ExpectNear(Platform::Vector2 actual, Platform::Vector2 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

} // namespace Pelloran::Visuals::Testing
