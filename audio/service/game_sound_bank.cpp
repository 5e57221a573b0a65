/*
 * Supplies each sound as a clip, preferring an authored file and synthesising one otherwise. Cue
 * and Music turn the enum value into a name, refuse values without one, then fill a slot once and
 * return a reference to it. When no file loads, a cue goes through CueRecipe and Render, and a
 * music context through MusicRecipeOf and RenderMusic. Both renderers mix at whatever level
 * results and leave the final loudness to Normalise. Synthesis depends on its arguments alone, so
 * a value gives the same samples each time.
 */
#include "audio/service/game_sound_bank.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/numbers.h"

namespace Pelloran::Audio {

using Platform::Audio::AudioClip;

namespace {

constexpr double Tau = 2.0 * Platform::Numbers::DoublePi;
constexpr double Rate = GameSoundBank::SampleRate;

enum class Shape { Tone, Chord, Sweep, Noise, Arpeggio };

// f0..f2 are frequencies in Hz (a noise burst: f0 its brightness, f1 an optional body tone); decay is
// the time constant of the fall after a 4 ms attack.
struct Recipe {
    Shape shape = Shape::Tone;
    double f0 = 440, f1 = 0, f2 = 0;
    double seconds = 0.2;
    double decay = 0.08;
    // The largest absolute sample after Normalise, so it sets loudness whatever the shape's own
    // gains add up to.
    float peak = 0.8f;
};

// Equal temperament: twelve semitones double the frequency, so Note(-12) is 220 Hz and Note(7)
// about 659.26 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::exp2(semitonesFromA4 / 12.0); }

// Hand-tuned cues return from the switch; the rest fall through to a recipe computed from the
// value. The braces fill Recipe in member order: shape, f0, f1, f2, seconds, decay, peak.
Recipe CueRecipe(GameSfx cue) {
    using S = Shape;
    switch (cue) {
    case GameSfx::UiClick: return {S::Tone, 1320, 0, 0, 0.05, 0.012, 0.5f};
    case GameSfx::UiConfirm: return {S::Chord, 660, 990, 0, 0.18, 0.06, 0.6f};
    case GameSfx::Summon: return {S::Sweep, 330, 990, 0, 0.26, 0.12, 0.6f};
    case GameSfx::Merge: return {S::Chord, 440, 554.37, 659.26, 0.3, 0.1, 0.7f};
    case GameSfx::Upgrade: return {S::Sweep, 520, 1560, 0, 0.36, 0.15, 0.6f};
    case GameSfx::Attack: return {S::Noise, 0.35, 190, 0, 0.09, 0.025, 0.55f};
    case GameSfx::RuzezireImpact: return {S::Noise, 0.2, 120, 0, 0.22, 0.07, 0.7f};
    case GameSfx::FireIgnite: return {S::Noise, 0.12, 0, 0, 0.4, 0.16, 0.6f};
    case GameSfx::HunterHeavyBlade: return {S::Noise, 0.5, 150, 0, 0.2, 0.06, 0.7f};
    case GameSfx::HunterSwiftCut: return {S::Noise, 0.8, 0, 0, 0.08, 0.02, 0.5f};
    case GameSfx::EliteShieldBreak: return {S::Noise, 0.6, 880, 0, 0.35, 0.1, 0.75f};
    case GameSfx::BossJudgement: return {S::Chord, 98, 146.83, 155.56, 0.7, 0.3, 0.8f};
    case GameSfx::RewardClaim: return {S::Arpeggio, 523.25, 659.26, 783.99, 0.5, 0.18, 0.7f};
    case GameSfx::CoopSignal: return {S::Chord, 880, 1318.5, 0, 0.16, 0.06, 0.5f};
    case GameSfx::CoopAssist: return {S::Arpeggio, 587.33, 739.99, 880, 0.3, 0.1, 0.6f};
    case GameSfx::CoopWard: return {S::Chord, 392, 587.33, 0, 0.3, 0.12, 0.6f};
    case GameSfx::CoopRescue: return {S::Sweep, 440, 880, 0, 0.3, 0.14, 0.6f};
    case GameSfx::CoopLink: return {S::Arpeggio, 659.26, 987.77, 1318.5, 0.28, 0.09, 0.55f};
    case GameSfx::CoopBreak: return {S::Noise, 0.3, 220, 0, 0.25, 0.08, 0.6f};
    case GameSfx::CoopResonance: return {S::Chord, 349.23, 440, 523.25, 0.5, 0.22, 0.65f};
    default: break;
    }
    const auto v = static_cast<int32_t>(cue);
    if (IsAccent(cue)) {
        // Bell tones on a pentatonic ladder, two octaves, so neighbouring heroes differ.
        static constexpr int Ladder[10] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
        // Stepping by 3 through ten rungs visits each rung before repeating, and every fourth
        // accent drops an octave. For i = 1 the rung is 3, so 7 semitones; for i = 3 it is rung 9,
        // so 21 - 12 = 9 semitones, about 740 Hz.
        const int i = v - static_cast<int32_t>(FirstAccent);
        return {S::Tone, Note(Ladder[(i * 3) % 10] + (i % 4 == 3 ? -12 : 0)), 0, 0, 0.18, 0.06, 0.5f};
    }
    // The other hero and skill cues: a chord, a glide or a burst by turns, pitched by the value.
    const double root = Note(-12 + (v * 5) % 17);
    switch (v % 3) {
    case 0: return {S::Chord, root, root * 1.25, root * 1.5, 0.3, 0.1, 0.6f};
    case 1: return {S::Sweep, root, root * 1.8, 0, 0.25, 0.1, 0.6f};
    default: return {S::Noise, 0.25, root, 0, 0.24, 0.08, 0.6f};
    }
}

double Envelope(double t, double seconds, double decay) {
    const double attack = std::min(1.0, t / 0.004);
    // The last 8 ms fall in a straight line to zero, because the exponential alone would still be
    // above zero at the end and the cut would click.
    const double tail = std::clamp((seconds - t) / 0.008, 0.0, 1.0);
    return attack * std::exp(-t / decay) * tail;
}

double Voice(double frequency, double t) {
    return std::sin(Tau * frequency * t) + 0.3 * std::sin(Tau * 2.0 * frequency * t);
}

void Normalise(std::vector<float>& samples, float peak) {
    float most = 0.0f;
    for (const float s : samples) most = std::max(most, std::fabs(s));
    // A silent buffer stays as it is; going on would divide by zero.
    if (most <= 0.0f) return;
    const float k = peak / most;
    for (float& s : samples) s *= k;
}

std::vector<float> Render(const Recipe& r, uint32_t seed) {
    // At least one sample comes out, however short the recipe. Summon's 0.26 s gives 5733.
    const auto count = static_cast<size_t>(std::max(1.0, std::round(r.seconds * Rate)));
    std::vector<float> out(count);
    // Unsigned wrap-around spreads small seeds over 32 bits. The state must not be zero, since the
    // xorshift steps below would then stay at zero for good.
    uint32_t noise = seed * 2654435761u + 1u;
    double lowpass = 0.0, phase = 0.0;
    for (size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / Rate;
        const double env = Envelope(t, r.seconds, r.decay);
        double s = 0.0;
        switch (r.shape) {
        case Shape::Tone: s = Voice(r.f0, t); break;
        case Shape::Chord: {
            int voices = 0;
            for (const double f : {r.f0, r.f1, r.f2}) {
                if (f <= 0) continue;
                s += Voice(f, t);
                ++voices;
            }
            s /= std::max(1, voices);
            break;
        }
        case Shape::Sweep: {
            // The glide is exponential, so equal times cover equal musical intervals: Summon, 330
            // to 990 Hz, passes about 572 Hz halfway. Both frequencies must be above zero.
            const double f = r.f0 * std::pow(r.f1 / r.f0, t / r.seconds);
            // Phase is summed sample by sample because the frequency moves; multiplying the
            // current frequency by t would bend the pitch away from f.
            phase += Tau * f / Rate;
            s = std::sin(phase) + 0.25 * std::sin(2.0 * phase);
            break;
        }
        case Shape::Noise: {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const double white = static_cast<double>(noise) / 2147483648.0 - 1.0;
            // A one-pole low-pass in which f0 is the share of the gap closed per sample, not a
            // frequency: 0.8 follows the noise closely and sounds bright, 0.12 lags and sounds
            // dull.
            lowpass += r.f0 * (white - lowpass);
            s = lowpass * 2.0;
            // The shared envelope is applied on top of this fall, so the body tone dies sooner
            // than the noise: for Attack, 0.025 s and 0.0375 s combine to a time constant of 0.015
            // s.
            if (r.f1 > 0) s += 0.6 * std::sin(Tau * r.f1 * t) * std::exp(-t / (r.decay * 1.5));
            break;
        }
        case Shape::Arpeggio: {
            // Notes overlap, each ringing to the end of the clip: RewardClaim, 0.5 s long, starts
            // them at 0, 0.11 and 0.22 s.
            const double starts[3] = {0.0, r.seconds * 0.22, r.seconds * 0.44};
            const double notes[3] = {r.f0, r.f1, r.f2};
            for (int k = 0; k < 3; ++k) {
                if (t < starts[k] || notes[k] <= 0) continue;
                const double local = t - starts[k];
                s += Voice(notes[k], local) * Envelope(local, r.seconds - starts[k], r.decay);
            }
            s /= 3.0;
            break;
        }
        }
        // The arpeggio's notes carry their own envelopes.
        out[n] = static_cast<float>(r.shape == Shape::Arpeggio ? s : s * env);
    }
    Normalise(out, r.peak);
    return out;
}

// A loop of four two-second chords: a soft pad over a bass, and for the livelier contexts a plucked
// arpeggio of the chord's notes. Every chord fades in and out, so the loop joins without a click.
struct MusicRecipe {
    int root = 0; // semitones from A4
    // Semitones above the root. The first note of each chord also sets the bass, an octave lower.
    int chords[4][3] = {};
    int pulsesPerChord = 0; // arpeggio notes per chord; 0 for none
};

MusicRecipe MusicRecipeOf(GameMusicContext context) {
    switch (context) {
    case GameMusicContext::Login: return {-14, {{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}}, 0};
    case GameMusicContext::Lobby: return {-12, {{0, 4, 7}, {7, 11, 14}, {-3, 0, 4}, {5, 9, 12}}, 4};
    case GameMusicContext::Challenge: return {-17, {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}, 8};
    case GameMusicContext::Versus: return {-19, {{0, 3, 7}, {5, 8, 12}, {-2, 2, 5}, {0, 3, 7}}, 8};
    case GameMusicContext::Coop: return {-16, {{0, 4, 7}, {5, 9, 12}, {-3, 0, 4}, {7, 11, 14}}, 4};
    default: return {};
    }
}

// Four chords of 44100 samples make an eight-second loop. Time restarts at zero with each chord,
// so the sines jump in phase there, which goes unheard only because every layer is silent at the
// join.
std::vector<float> RenderMusic(const MusicRecipe& m) {
    constexpr double chordSeconds = 2.0;
    const auto perChord = static_cast<size_t>(chordSeconds * Rate);
    std::vector<float> out(perChord * 4);
    for (size_t c = 0; c < 4; ++c) {
        double notes[3];
        for (int k = 0; k < 3; ++k) notes[k] = Note(m.root + m.chords[c][k]);
        const double bass = Note(m.root + m.chords[c][0] - 12);
        for (size_t n = 0; n < perChord; ++n) {
            const double t = static_cast<double>(n) / Rate;
            const double swell = std::sin(Platform::Numbers::DoublePi * t / chordSeconds);
            double s = 0.0;
            for (const double f : notes) s += std::sin(Tau * f * t) * 0.22;
            s *= swell * swell;
            s += std::sin(Tau * bass * t) * 0.3 * swell;
            if (m.pulsesPerChord > 0) {
                const double step = chordSeconds / m.pulsesPerChord;
                // The pluck walks the chord's three notes an octave up. With 8 pulses a step lasts
                // 0.25 s, so t = 0.8 gives index 3 and the first note again.
                const auto index = static_cast<int>(t / step);
                const double local = t - index * step;
                const double f = notes[index % 3] * 2.0;
                // Plucks are not scaled by the swell, so they need their own ramps: 3 ms in and 10
                // ms out bring them to zero at each step's edges.
                const double pluck = std::exp(-local / 0.09) * std::clamp((step - local) / 0.01, 0.0, 1.0);
                s += std::sin(Tau * f * local) * 0.18 * pluck * std::min(1.0, local / 0.003);
            }
            out[c * perChord + n] = static_cast<float>(s);
        }
    }
    Normalise(out, 0.5f);
    return out;
}

std::shared_ptr<const AudioClip> LoadAuthored(const std::filesystem::path& root, const std::string& path) {
    if (root.empty()) return nullptr;
    return AudioClip::LoadResource(root, path);
}

} // namespace

GameSoundBank::GameSoundBank(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}

const std::shared_ptr<const AudioClip>& GameSoundBank::Cue(GameSfx cue) {
    const std::string_view name = GameSfxName(cue);
    // This test must come before the array access, as a value outside the enumeration would index
    // past the end.
    if (name.empty()) return none_;
    const auto i = static_cast<size_t>(cue);
    if (!cueLooked_[i]) {
        // The flag, not the pointer, records the attempt, so even a null result is kept and files
        // are not searched for again.
        cueLooked_[i] = true;
        cues_[i] = LoadAuthored(root_, "Audio/Sfx/" + std::string(name));
        if (!cues_[i]) cues_[i] = MakeCue(cue);
    }
    return cues_[i];
}

const std::shared_ptr<const AudioClip>& GameSoundBank::Music(GameMusicContext context) {
    const std::string_view name = GameMusicContextName(context);
    // None is refused by value as well, so the result does not depend on whether it has a name.
    if (name.empty() || context == GameMusicContext::None) return none_;
    const auto i = static_cast<size_t>(context);
    if (!musicLooked_[i]) {
        musicLooked_[i] = true;
        music_[i] = LoadAuthored(root_, "Audio/Music/" + std::string(name));
        if (!music_[i]) music_[i] = MakeMusic(context);
    }
    return music_[i];
}

std::shared_ptr<const AudioClip> GameSoundBank::MakeCue(GameSfx cue) {
    const std::string_view name = GameSfxName(cue);
    if (name.empty()) return nullptr;
    return AudioClip::Create(std::string(name), Render(CueRecipe(cue), static_cast<uint32_t>(cue) + 1u), 1, SampleRate);
}

std::shared_ptr<const AudioClip> GameSoundBank::MakeMusic(GameMusicContext context) {
    const std::string_view name = GameMusicContextName(context);
    if (name.empty() || context == GameMusicContext::None) return nullptr;
    return AudioClip::Create(std::string(name), RenderMusic(MusicRecipeOf(context)), 1, SampleRate);
}

std::shared_ptr<const AudioClip> GameSoundBank::MakeBrandSting() {
    // The notes enter at 0, 0.264 and 0.528 s. The seed passed below has no effect here, as only
    // the noise shape uses it.
    const Recipe sting{Shape::Arpeggio, 261.63, 392.0, 523.25, 1.2, 0.45, 0.7f};
    return AudioClip::Create("BrandSting", Render(sting, 7u), 1, SampleRate);
}

} // namespace Pelloran::Audio
