/*
 * Animates three balls flying into a bell and times the sounds that go with them. Play builds the
 * graphic, Step advances one clock, and Draw derives every position, ring and fade from that
 * clock, so no per-ball state is kept. Path and RingRadius are pure functions of their arguments.
 * When the clock passes EndAt, the graphic removes its own node.
 */
#include "screens/fleet/bell_flight.h"

#include <algorithm>
#include <cmath>

#include "audio/service/game_audio_service.h"
#include "platform/base/numbers.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::Screens::Fleet {

using Platform::Color;
using Platform::Vector2;
using Platform::Numbers::Pi;

namespace {

constexpr float Lift = 0.19f;
constexpr float RingSpan = 1.28f; // the ring's life in units of the phase
// Later than the end of the ring at phase 1 + 1.28 = 2.28, so this limit doesn't cut a ring short.
constexpr float Visible = 2.6f;

Color Lightened(Color c) {
    // Moves a channel 19% of the way to 1: 0.5 becomes 0.595, and 1 stays 1.
    const auto up = [](float v) { return v + (1 - v) * Lift; };
    return {up(c.r), up(c.g), up(c.b), up(c.a)};
}

// 0 at launch, 1 on reaching the bell, negative before launch. Ball 2 starts at 0.34, so at clock
// 0.56 it is halfway: 0.22 / 0.44 = 0.5.
float Phase(float clock, int32_t ball) {
    return (clock - BellFlight::ChimeGap * static_cast<float>(ball)) / BellFlight::FlightSeconds;
}

} // namespace

BellFlight* BellFlight::Play(Platform::Canvas::Node& area, const std::array<Color, 3>& tints, bool perfect) {
    if (UI::UiMotionPolicy::ReducedEffects()) {
        Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::RewardClaim);
        return nullptr;
    }
    Platform::Canvas::Node& box = UI::UiFactory::Rect("BellFlight", area, {0, 0}, {1, 1});
    auto& flight = box.AddComponent<BellFlight>();
    flight.exact_ = perfect;
    for (size_t i = 0; i < tints.size(); ++i) flight.inks_[i] = Lightened(tints[i]);
    flight.ReceiveUpdates(true, false);
    flight.SetVerticesDirty();
    // The node owns the graphic and Step destroys that node, so the pointer must not be kept
    // beyond the end of the run.
    return &flight;
}

Vector2 BellFlight::Path(const Platform::Rect& rect, int32_t ball, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const Vector2 s{0.187f + 0.311f * static_cast<float>(ball), 0.515f};
    // Zero at both ends, so the bow never shifts the start or the bell. Ball 0 swings left, ball 2
    // right, and ball 1 has no sideways swing.
    const float bow = std::sin(Pi * t);
    const Vector2 u = s + (Bell - s) * t;
    return {rect.x + u.x * rect.width + 0.113f * rect.width * static_cast<float>(ball - 1) * bow,
            rect.y + u.y * rect.height + 0.056f * rect.height * bow};
}

float BellFlight::RingRadius(float width, int32_t ball, float clock) {
    const float p = (Phase(clock, ball) - 1) / RingSpan;
    if (!(p > 0 && p < 1)) return -1;
    const float q = 1 - p;
    // Growth is quick at first and slows down. Ball 0 at half its ring's life has 0.109 × 0.75 +
    // 0.021, about 0.103 of the width.
    return width * ((0.039f * static_cast<float>(ball) + 0.109f) * (1 - q * q) + 0.021f);
}

void BellFlight::Step(float seconds) {
    if (done_) return;
    clock_ += seconds;
    // One note a frame at most, so a long frame still rings the three apart.
    if (sounds_ < 3 && clock_ >= ChimeGap * static_cast<float>(sounds_)) {
        Audio::GameAudioService::PlayMergeSound(2 * sounds_ + 2);
        ++sounds_;
    }
    // Waits for all three chimes; raising the count to 4 keeps the cue from playing twice.
    if (sounds_ == 3 && clock_ > VerdictAt) {
        ++sounds_;
        Audio::GameAudioService::PlayRuntimeSound(exact_ ? Audio::GameSfx::EliteShieldBreak
                                                         : Audio::GameSfx::UiConfirm);
    }
    // The last ring is gone at about 1.34, so removal at 1.55 cuts nothing off.
    if (clock_ > EndAt) {
        done_ = true;
        GetNode().SetActive(false);
        GetNode().Destroy();
        return;
    }
    SetVerticesDirty();
}

void BellFlight::Draw(const Platform::Rect& rect) {
    const float w = rect.width;
    const Vector2 bell{rect.x + Bell.x * w, rect.y + Bell.y * rect.height};
    for (int32_t i = 0; i < 3; ++i) {
        const float b = Phase(clock_, i);
        if (b < 0 || b > Visible) continue;
        const Color ink = inks_[static_cast<size_t>(i)];
        // Runs past arrival so the tail can catch up: its last piece lags by 14 × 0.022 = 0.308
        // and arrives at phase 1.308.
        if (b < 1.33f) {
            for (int32_t j = 0; j < 15; ++j) {
                const float fj = static_cast<float>(j);
                // Each piece reaches back 0.024 while the pieces are 0.022 apart, so neighbours
                // overlap and the trail shows no gaps.
                const float t1 = std::clamp(b - 0.022f * fj, 0.0f, 1.0f), t2 = std::max(0.0f, t1 - 0.024f);
                const float f = 1 - fj / 15;
                const Vector2 at = Path(rect, i, t1);
                Line(at, Path(rect, i, t2), 0.022f * w * f, Fade(ink, 0.79f * f));
                if (j % 3 == 0)
                    Star(at + Axis(1.237f * fj) * (0.036f * w), 0.009f * w * f,
                         Fade(UI::StarCourtArt::Ivory, 0.88f * f));
            }
            const Vector2 head = Path(rect, i, std::min(b, 1.0f));
            Glow(head, 0.09f * w, Fade(ink, 0.72f), Fade(ink, 0));
            Star(head, 0.039f * w, UI::StarCourtArt::Ivory);
        }
        const float radius = RingRadius(w, i, clock_);
        if (radius < 0) continue;
        // The same remaining life that RingRadius uses, so thickness and opacity reach zero as the
        // ring reaches full size.
        const float q = 1 - (b - 1) / RingSpan;
        Ring(bell, radius, 0.005f * w * q, Fade(ink, q), 34);
        if (i != 2) continue;
        const int32_t sparkles = exact_ ? 16 : 10;
        for (int32_t j = 0; j < sparkles; ++j) {
            const float fj = static_cast<float>(j);
            const Vector2 at = bell + Axis(2.399f * fj) * ((1 + 0.112f * static_cast<float>(j % 3)) * radius);
            Star(at, 0.021f * w * q, Fade(UI::StarCourtArt::Gilt, q));
        }
    }
}

} // namespace Pelloran::Screens::Fleet
