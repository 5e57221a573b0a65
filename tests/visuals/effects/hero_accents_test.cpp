// Hero signature accents: the signature table, the rate limits per cue and per side, the figures, the
// outfit engraving and trail by load level, and the star-fate lights over the board slots.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/audio/service/recording_audio_device.h"
#include "tests/visuals/effects/hero_fixture.h"
#include "visuals/balls/sky_style.h"
#include "visuals/effects/combat_cadence.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/hero_accents.h"
#include "visuals/effects/projectile_flights.h"

namespace Pelloran::Visuals {
namespace {

using Audio::GameSfx;
using Core::Records::HitResolutionKind;
using Core::Units::UnitDefinition;
using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Testing::ShotHero;

// A cadence pinned to one level, so that a test chooses the load itself. Economy is on for every
// level above 0.
class FixedCadence final : public ICombatCadence {
public:
    explicit FixedCadence(int32_t level) : level_(level) {}
    int32_t Level() const override { return level_; }
    bool Economy() const override { return level_ > 0; }

private:
    int32_t level_;
};

bool Near(Color a, Color b, float eps = 1e-5f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
           std::abs(a.a - b.a) < eps;
}
// Vectors get a looser tolerance than colours, as positions and velocities run into the hundreds
// while colour channels stay around 1.
bool Near(Vector2 a, Vector2 b, float eps = 1e-3f) { return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps; }

// Holds a canvas with a battle node and makes the particle layer on first use. Tests either keep
// that layer or drop it, rebuild the battle node and ask again, which gives fresh limits, counters
// and pool.
class AccentTest : public ::testing::Test {
protected:
    AccentTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        battle = &root.CreateChild("Battle");
        battle->Transform().Stretch();
        // A fixed seed makes the random draws the same in every run.
        CombatVisualRandom::Seed(3);
    }
    ~AccentTest() override {
        // Runs before the members are destroyed, so the global cadence no longer points at the
        // object this fixture owns when that object goes away.
        CombatCadence::Use(nullptr);
        // Installed only by Listen. The service was given the address of engine, so it has to go
        // while engine still exists.
        if (device) Audio::GameAudioService::Uninstall();
    }
    // The layer, made under the wardrobe item given (0: none).
    CombatParticleSystem& Layer(int32_t item = 0) {
        // The item counts only when the layer is made. Later calls return the existing layer and
        // ignore the argument, so a test that wants an outfit must name it in its first call.
        if (!layer) {
            // Applied before GetOrCreate, because the new layer takes its outfit from the style on
            // the canvas root.
            if (item != 0) Visuals::SkyStyle::Apply(&root, item);
            layer = &CombatParticleSystem::GetOrCreate(*battle);
            // The frames below only move the clock: the layer is stepped by hand, so no frame of these
            // tests paints a silhouette sprite ahead of the warm-up test.
            if (!device) layer->SetEnabled(false);
        }
        return *layer;
    }
    // Moves the unscaled clock on and ages the layer's pieces as far.
    void Wait(double seconds) {
        // Two clocks are moved together: the rate limits go by the engine's unscaled time, the
        // life of rings and particles by Advance. Moving one alone would let limits expire while
        // old pieces are still alive, or the reverse.
        engine.Frame(seconds);
        if (layer) layer->Advance(static_cast<float>(seconds));
    }
    HeroAccents& Accents(int32_t item = 0) { return HeroAccents::Of(Layer(item)); }
    void Level(int32_t level) {
        // The fixture keeps ownership, since Use is handed a plain pointer that has to stay valid
        // while accents are played.
        cadence = std::make_unique<FixedCadence>(level);
        CombatCadence::Use(cadence.get());
    }
    // Call this before the first Layer or Accents, as the layer is made differently when a device
    // is present.
    void Listen() {
        auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
        // The plain pointer is taken before ownership moves into the service. It can be read only
        // until the service is uninstalled.
        device = recording.get();
        Audio::GameAudioService::Install(
            {&engine, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
    }
    const UnitDefinition& Hero(const std::string& id, Color color = {0.2f, 0.5f, 0.9f, 1}) {
        // Each definition has its own allocation, so references given out earlier stay valid while
        // the vector grows. Two calls with one id give two objects, so limits that hold between
        // them cannot rest on the address.
        heroes.push_back(std::make_unique<UnitDefinition>(ShotHero(id, color)));
        return *heroes.back();
    }
    // The particles started since the count given, in pool order.
    std::vector<const CombatParticleSystem::ParticleView*> Since(int32_t before) const {
        std::vector<const CombatParticleSystem::ParticleView*> out;
        // Live and finished particles are both returned. The tests call this for the first pieces
        // of a new layer, where the pool index is also the order of spawning.
        for (int32_t i = before; i < layer->ParticlePoolSize(); ++i) out.push_back(&layer->Particle(i));
        return out;
    }
    static bool Shows(const CombatParticleSystem::ParticleView& p, ProjectileShape shape) {
        // A particle view is identified by its sprite, so this relies on GetSprite returning the
        // same sprite for the same shape each time.
        return p.Image->GetSprite() == CombatParticleSystem::GetSprite(shape);
    }
    static float Rotation(const CombatParticleSystem::ParticleView& p) { return p.Rect->Transform().Rotation(); }
    // Strokes are drawn along their local y axis, so the height of the rectangle is the length of
    // the line.
    static float Length(const CombatParticleSystem::ParticleView& p) { return p.Rect->Transform().SizeDelta().y; }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* battle = nullptr;
    CombatParticleSystem* layer = nullptr;
    std::unique_ptr<FixedCadence> cadence;
    std::vector<std::unique_ptr<UnitDefinition>> heroes;
    Audio::Testing::RecordingAudioDevice* device = nullptr;
};

// The signature table.

struct SignatureCase {
    const char* id;
    Motif motif;
    int32_t variant;
};

// Motif and variant together are unique to a hero: within each of the nine motifs the variants run
// from 0 without a gap or a repeat.
TEST(HeroSignatureTest, FortyHeroesHaveTheirCueMotifAndVariant) {
    const SignatureCase table[] = {
        {"ascender", Motif::Comet, 0},  {"bloom", Motif::Orbit, 0},        {"breaker", Motif::Shatter, 0},
        {"chaos", Motif::Fork, 3},      {"chorus", Motif::Orbit, 1},       {"dawnray", Motif::Comet, 3},
        {"dawnwarden", Motif::Mark, 2}, {"dragonvein", Motif::Petal, 2},   {"emberseed", Motif::Petal, 0},
        {"equalizer", Motif::Prism, 3}, {"firefly", Motif::Orbit, 2},      {"flare", Motif::Petal, 1},
        {"forge", Motif::Shatter, 1},   {"frost", Motif::Prism, 4},        {"frostqueen", Motif::Shatter, 2},
        {"gravity", Motif::Funnel, 0},  {"guardian", Motif::Mark, 1},      {"hourglass", Motif::Funnel, 2},
        {"hunter", Motif::Mark, 0},     {"iriscrown", Motif::Prism, 0},    {"lens", Motif::Prism, 2},
        {"moonfan", Motif::Chime, 3},   {"nova", Motif::Shatter, 3},       {"prism", Motif::Prism, 1},
        {"pursue", Motif::Comet, 2},    {"rankcatalyst", Motif::Comet, 4}, {"reaper", Motif::Shatter, 4},
        {"sentinel", Motif::Mark, 3},   {"shock", Motif::Fork, 1},         {"snowbell", Motif::Chime, 2},
        {"soulpact", Motif::Orbit, 3},  {"starfall", Motif::Orbit, 4},     {"stormcrown", Motif::Fork, 2},
        {"swift", Motif::Comet, 1},     {"syl", Motif::Comet, 5},          {"tempo", Motif::Chime, 0},
        {"twin", Motif::Chime, 1},      {"void", Motif::Funnel, 1},        {"volt", Motif::Fork, 0},
        {"xuanwu", Motif::Funnel, 3},
    };
    EXPECT_EQ(std::size(table), 40u);
    for (const SignatureCase& c : table) {
        const HeroSignature s = HeroAccents::Signature(c.id);
        std::string cue = std::string("Accent") + c.id;
        // Index 6 is the first letter after "Accent", so "bloom" becomes "AccentBloom". The cast
        // is needed because toupper is undefined for a negative char.
        cue[6] = static_cast<char>(std::toupper(static_cast<unsigned char>(cue[6])));
        EXPECT_EQ(Audio::GameSfxName(s.Cue), cue) << c.id;
        EXPECT_EQ(s.Motif, c.motif) << c.id;
        EXPECT_EQ(s.Variant, c.variant) << c.id;
    }
    // Ids are compared ordinally: anything else has no accent.
    for (const char* id : {"taiji", "", "Bloom", "bloom ", "arc"}) {
        // "Bloom" and "bloom " differ from a known id only in case and a trailing space, so they
        // show that the lookup neither folds nor trims. Cue 0 with Motif::None stands for no
        // accent.
        const HeroSignature s = HeroAccents::Signature(id);
        EXPECT_EQ(static_cast<int32_t>(s.Cue), 0) << id;
        EXPECT_EQ(s.Motif, Motif::None) << id;
        EXPECT_EQ(s.Variant, 0) << id;
    }
}

TEST(HeroSignatureTest, FlourishIsTheShapeOfTheStyleItem) {
    EXPECT_EQ(HeroAccents::Flourish(1), ProjectileShape::Facet);
    EXPECT_EQ(HeroAccents::Flourish(2), ProjectileShape::EmberChip);
    EXPECT_EQ(HeroAccents::Flourish(3), ProjectileShape::Crescent);
    // Item 4 has no branch of its own to tell here: it gives the same flare star as no item and as
    // numbers outside the range.
    for (const int32_t item : {0, 4, 5, -1, 1000}) EXPECT_EQ(HeroAccents::Flourish(item), ProjectileShape::FlareStar);
    // Ties the shapes to their enum values: items 1, 2 and 3 must be 13, 9 and 5. Inserting or
    // reordering shapes in ProjectileShape breaks this even if the names still match.
    for (const int32_t item : {1, 2, 3}) EXPECT_EQ(static_cast<int32_t>(HeroAccents::Flourish(item)), 17 - 4 * item);
}

// Rate limits.

struct Shot {
    const char* hero;
    bool own;
    float at; // seconds after the first accent
    bool shown;
};

struct LimitCase {
    const char* name;
    std::vector<Shot> shots;
};

// Two limits work together for each side: 0.32 s between accents of one cue, and three accents in
// a window of 0.12 s. In the fifth case chorus is refused at 0.05 and shown at 0.13, only 0.08 s
// later, so a refusal must not start its cue gap.
TEST_F(AccentTest, AccentsAreLimitedPerCueAndPerSide) {
    const LimitCase cases[] = {
        {"a second accent of one hero within 0.32 s",
         {{"bloom", true, 0, true}, {"bloom", true, 0.2f, false}, {"bloom", true, 0.34f, true}}},
        {"the cue gap is kept per side",
         {{"bloom", true, 0, true}, {"bloom", false, 0, true}, {"bloom", false, 0.1f, false}}},
        {"a fourth accent on one side within 0.12 s, while the other side gets its own three",
         {{"bloom", true, 0, true},
          {"breaker", true, 0, true},
          {"chaos", true, 0.05f, true},
          {"chorus", true, 0.05f, false},
          {"bloom", false, 0.05f, true},
          {"breaker", false, 0.05f, true},
          {"chaos", false, 0.06f, true},
          {"chorus", false, 0.06f, false}}},
        {"a new window starts once the old one has ended",
         {{"bloom", true, 0, true},
          {"breaker", true, 0, true},
          {"chaos", true, 0, true},
          {"chorus", true, 0.13f, true},
          {"dawnray", true, 0.14f, true}}},
        {"a refused accent keeps no cue time",
         {{"bloom", true, 0, true},
          {"breaker", true, 0, true},
          {"chaos", true, 0, true},
          {"chorus", true, 0.05f, false},
          {"chorus", true, 0.13f, true}}},
        {"heroes without a signature never count",
         {{"taiji", true, 0, false},
          {"arc", true, 0, false},
          {"bloom", true, 0, true},
          {"breaker", true, 0, true},
          {"chaos", true, 0, true}}},
    };
    for (const LimitCase& c : cases) {
        // A fresh layer per case, each starting its clock a while after the last.
        layer = nullptr;
        // The layer goes with its node, and the pointer was cleared first so that Wait and Layer
        // do not touch the destroyed one.
        battle->DestroyImmediate();
        battle = &root.CreateChild("Battle");
        battle->Transform().Stretch();
        // With no layer present this moves only the engine clock.
        Wait(2.0);
        HeroAccents& accents = Accents();
        const double start = engine.UnscaledTimeAsDouble();
        for (const Shot& shot : c.shots) {
            // Measured against the start each time, so rounding does not add up over a sequence. A
            // shot at the same moment as the last gives no wait.
            const double wait = start + shot.at - engine.UnscaledTimeAsDouble();
            if (wait > 0) Wait(wait);
            const int32_t presented = layer->PresentedAccents();
            const int32_t particles = layer->LiveParticles();
            accents.HeroAccent(&Hero(shot.hero), {10, 20}, shot.own);
            EXPECT_EQ(layer->PresentedAccents() - presented, shot.shown ? 1 : 0)
                << c.name << ": " << shot.hero << " at " << shot.at;
            // Refusal must come before anything is drawn, including the two base particles.
            if (!shot.shown) {
                EXPECT_EQ(layer->LiveParticles(), particles) << c.name << ": " << shot.hero;
            }
        }
    }
}

TEST_F(AccentTest, OnlyTheOwnSideIsHeardAndEngraved) {
    // Comes first so that the layer is made with the recording device in place.
    Listen();
    HeroAccents& accents = Accents(2);
    // The rival's accent is drawn and counted but gives no sound and no engraving, which is why
    // two accents are presented in the end against one sound and one burst.
    accents.HeroAccent(&Hero("bloom"), {0, 0}, false);
    EXPECT_TRUE(device->Plays.empty());
    EXPECT_EQ(layer->OutfitBursts(), 0);
    accents.HeroAccent(&Hero("volt"), {0, 0}, true);
    ASSERT_EQ(device->Plays.size(), 1u);
    EXPECT_EQ(device->Plays[0].Clip, "AccentVolt");
    EXPECT_EQ(layer->OutfitBursts(), 1);
    EXPECT_EQ(layer->PresentedAccents(), 2);
    // No signature: no sound, no engraving and nothing drawn.
    const int32_t particles = layer->LiveParticles();
    accents.HeroAccent(&Hero("taiji"), {0, 0}, true);
    // A null hero is accepted and treated like a hero without a signature.
    accents.HeroAccent(nullptr, {0, 0}, true);
    EXPECT_EQ(layer->LiveParticles(), particles);
    // The service can also hold an accent back for later, so an unchanged list of plays alone
    // would not prove that nothing was asked for.
    EXPECT_FALSE(Audio::GameAudioService::GetOrCreate().HasPendingAccent());
    EXPECT_EQ(device->Plays.size(), 1u);
    EXPECT_EQ(layer->OutfitBursts(), 1);
    EXPECT_EQ(layer->PresentedAccents(), 2);
}

// Figures.

struct FigureCase {
    const char* hero;
    int32_t particles; // the two base particles included
    int32_t rings;
};

TEST_F(AccentTest, EachHeroDrawsItsFigure) {
    const FigureCase cases[] = {
        {"bloom", 10, 0},       {"firefly", 10, 0},  {"reaper", 6, 0},      {"moonfan", 12, 0},    {"ascender", 7, 1},
        {"rankcatalyst", 7, 1}, {"hourglass", 9, 0}, {"dragonvein", 10, 0}, {"frostqueen", 14, 1}, {"swift", 8, 0},
        {"chorus", 6, 1},       {"xuanwu", 8, 1},    {"nova", 9, 0},        {"frost", 10, 0},      {"hunter", 6, 0},
        {"volt", 8, 0},         {"flare", 6, 0},     {"emberseed", 5, 0},   {"twin", 4, 2},        {"syl", 8, 0},
    };
    HeroAccents& accents = Accents();
    for (const FigureCase& c : cases) {
        Wait(1.0); // every earlier piece is over and every limit has passed
        ASSERT_EQ(layer->LiveParticles(), 0) << c.hero;
        // Rings are compared as a difference while particles are counted outright, since only the
        // particles were asserted to be gone.
        const int32_t rings = layer->LiveRings();
        // Played for the rival side, which is never engraved, so the count is the figure alone:
        // bloom's 10 are two base particles and eight of its own.
        accents.HeroAccent(&Hero(c.hero), {0, 0}, false);
        EXPECT_EQ(layer->LiveParticles(), c.particles) << c.hero;
        EXPECT_EQ(layer->LiveRings() - rings, c.rings) << c.hero;
    }
}

TEST_F(AccentTest, TheBaseParticlesAndColoursFollowTheHero) {
    const Color display{0.2f, 0.4f, 0.6f, 1};
    const Color hero{0.2f, 0.4f, 0.6f, 0.91f};
    // Each channel moves 0.69 of the way to 1: red goes from 0.2 to 0.752, and alpha from 0.91 to
    // 0.9721.
    const Color light{0.2f + 0.8f * 0.69f, 0.4f + 0.6f * 0.69f, 0.6f + 0.4f * 0.69f, 0.9721f};
    Accents().HeroAccent(&Hero("flare", display), {5, 7}, false);
    const auto p = Since(0);
    ASSERT_EQ(p.size(), 6u);
    // A glimmer in the hero colour and a white flare star, both still, turned by the variant (1).
    EXPECT_TRUE(Shows(*p[0], ProjectileShape::Glimmer));
    EXPECT_TRUE(Near(p[0]->Color, hero));
    EXPECT_EQ(p[0]->StartSize, 88);
    EXPECT_FLOAT_EQ(p[0]->Duration, 0.24f);
    EXPECT_FLOAT_EQ(Rotation(*p[0]), 9.6f);
    EXPECT_TRUE(Shows(*p[1], ProjectileShape::FlareStar));
    EXPECT_TRUE(Near(p[1]->Color, Color::White()));
    EXPECT_FLOAT_EQ(Rotation(*p[1]), 4.32f);
    EXPECT_TRUE(Near(p[0]->Velocity, {}) && Near(p[1]->Velocity, {}));
    // Four rising flames spread evenly about the point; the second in the light colour.
    const float speeds[] = {-75, -25, 25, 75};
    for (int32_t i = 0; i < 4; ++i) {
        const auto& f = *p[static_cast<size_t>(2 + i)];
        EXPECT_TRUE(Shows(f, ProjectileShape::Flame)) << i;
        EXPECT_TRUE(Near(f.Origin, {5 + 0.16f * speeds[i], 7})) << i;
        // The odd flames rise faster, 131 against 95, so the four do not climb as one row.
        EXPECT_TRUE(Near(f.Velocity, {speeds[i], i % 2 == 1 ? 131.0f : 95.0f})) << i;
        // Only the second flame is light. The fourth shares its rise speed but keeps the hero
        // colour.
        EXPECT_TRUE(Near(f.Color, i == 1 ? light : hero)) << i;
        EXPECT_NEAR(Rotation(f), -0.22f * speeds[i], 1e-4f) << i;
    }
}

TEST_F(AccentTest, TheReaperCrossesTwoSlashes) {
    // The first two particles are the base pair that every figure has, so the slashes begin at
    // index 2.
    Accents().HeroAccent(&Hero("reaper"), {0, 0}, false);
    const auto p = Since(2);
    ASSERT_EQ(p.size(), 4u);
    // Each slash runs from (-k, -25) to (k, 25) and throws a crescent from its end.
    for (int32_t i = 0; i < 2; ++i) {
        // The sign mirrors the second slash: the first runs from (34, -25) to (-34, 25) and the
        // other crosses it.
        const float k = i == 0 ? -34.0f : 34.0f;
        const auto& slash = *p[static_cast<size_t>(2 * i)];
        const auto& crescent = *p[static_cast<size_t>(2 * i + 1)];
        EXPECT_TRUE(Shows(slash, ProjectileShape::Filament));
        // The stroke is 4 longer than the distance between its ends: the span of 68 by 50 measures
        // about 84.4, giving 88.4.
        EXPECT_NEAR(Length(slash), std::hypot(2 * k, 50.0f) + 4, 1e-3f);
        EXPECT_TRUE(Shows(crescent, ProjectileShape::Crescent));
        EXPECT_TRUE(Near(crescent.Origin, {k, 25}));
        // 40 is 1.6 x 25, so the crescent leaves along the slash, at 1.6 times its end point per
        // second.
        EXPECT_TRUE(Near(crescent.Velocity, {1.6f * k, 40}));
        EXPECT_FLOAT_EQ(Rotation(crescent), i == 0 ? 42.0f : -42.0f);
    }
}

TEST_F(AccentTest, AMarkDrawsOnlyTheCornersOfItsPolygon) {
    // "hunter": variant 0, a triangle of radius 26.
    Accents().HeroAccent(&Hero("hunter"), {0, 0}, false);
    const auto p = Since(2);
    ASSERT_EQ(p.size(), 4u);
    // The side of an equilateral triangle is its radius times the square root of 3, here about 45.
    // Each stroke covers 0.43 of that plus 4, about 23.4, so the outline stays open.
    const float sideLength = 26.0f * std::sqrt(3.0f);
    for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(Length(*p[static_cast<size_t>(i)]), 0.43f * sideLength + 4, 1e-3f);
    EXPECT_TRUE(Shows(*p[3], ProjectileShape::Star));
    EXPECT_TRUE(Near(p[3]->Velocity, {0, 28}));
}

// The outfit engraving.

struct EngraveCase {
    int32_t level;
    bool full;
    int32_t particles;
    bool ring;
    float gap; // to the next engraving
};

// The spacing grows with the level: a full engraving takes 0.094 s at level 0, 1.5 times that at
// level 1 (0.141) and twice that at level 2 (0.188). Level 2 drops light engravings and the ring
// of full ones.
TEST_F(AccentTest, TheEngravingThinsWithTheCadenceLevel) {
    const EngraveCase cases[] = {
        {0, true, 6, true, 0.094f},   {0, false, 3, false, 0.13f}, {1, true, 3, true, 0.141f},
        {1, false, 3, false, 0.195f}, {2, true, 3, false, 0.188f}, {2, false, 0, false, 0},
    };
    HeroAccents& accents = Accents(4);
    for (const EngraveCase& c : cases) {
        Level(c.level);
        // Long enough for both the longest gap and the pieces of the last burst, so the live count
        // below belongs to one engraving.
        Wait(1.0);
        const int32_t bursts = layer->OutfitBursts();
        const int32_t rings = layer->LiveRings();
        // Read before the call, because the next allowed time is stored as a clock reading and not
        // as a duration.
        const float now = engine.UnscaledTime();
        accents.Engrave({0, 0}, c.full);
        EXPECT_EQ(layer->LiveParticles(), c.particles) << c.level << " " << c.full;
        EXPECT_EQ(layer->LiveRings() - rings, c.ring ? 1 : 0) << c.level << " " << c.full;
        EXPECT_EQ(layer->OutfitBursts() - bursts, c.particles > 0 ? 1 : 0) << c.level << " " << c.full;
        if (c.particles > 0) {
            EXPECT_NEAR(accents.NextSignature() - now, c.gap, 1e-4f) << c.level << " " << c.full;
        }
    }
}

TEST_F(AccentTest, EngravingsAreSpacedAndNeedAnItemAndRoom) {
    HeroAccents& plain = Accents();
    // Without an outfit item even a full engraving is ignored, and no burst is counted.
    plain.Engrave({0, 0}, true);
    EXPECT_EQ(layer->OutfitBursts(), 0);
    EXPECT_EQ(layer->LiveParticles(), 0);

    // The first layer was made without an item and would keep ignoring one, so it is replaced
    // before item 1 is asked for.
    layer = nullptr;
    battle->DestroyImmediate();
    battle = &root.CreateChild("Battle");
    battle->Transform().Stretch();
    HeroAccents& accents = Accents(1);
    accents.Engrave({0, 0}, true);
    // No time has passed since the engraving above, so the 0.094 s gap refuses this one. The wait
    // of 0.1 s that follows is just enough to let the next through.
    accents.Engrave({0, 0}, true); // before the gap is over
    EXPECT_EQ(layer->OutfitBursts(), 1);
    Wait(0.1);
    accents.Engrave({0, 0}, false);
    EXPECT_EQ(layer->OutfitBursts(), 2);
    // More than 159 live particles: no engraving.
    Wait(1.0);
    // The earlier pieces are over, so exactly 160 are alive, one above the last count at which an
    // engraving is drawn.
    for (int32_t i = 0; i < 160; ++i) layer->SpawnParticle({}, {}, Color::White(), 4, 5, false, ProjectileShape::Orb);
    accents.Engrave({0, 0}, true);
    EXPECT_EQ(layer->OutfitBursts(), 2);
    EXPECT_EQ(layer->LiveParticles(), 160);
}

struct ItemCase {
    int32_t item;
    ProjectileShape shape;
};

TEST_F(AccentTest, EachItemThrowsItsPiecesItsOwnWay) {
    const ItemCase cases[] = {{1, ProjectileShape::Facet},
                              {2, ProjectileShape::EmberChip},
                              {3, ProjectileShape::Crescent},
                              {4, ProjectileShape::FlareStar}};
    for (const ItemCase& c : cases) {
        // A new layer for every item, because the starting angle depends on how many bursts the
        // layer has thrown, and the angle below holds only for its first.
        layer = nullptr;
        battle->DestroyImmediate();
        battle = &root.CreateChild("Battle");
        battle->Transform().Stretch();
        // Applied directly, before the layer exists, so Accents needs no item of its own. The
        // assertion on Regalia confirms that the layer picked it up.
        Visuals::SkyStyle::Apply(&root, c.item);
        HeroAccents& accents = Accents();
        ASSERT_EQ(layer->Regalia(), c.item);
        accents.Engrave({10, 0}, true);
        const auto p = Since(0);
        ASSERT_EQ(p.size(), 6u) << c.item;
        for (int32_t i = 0; i < 6; ++i) {
            const auto& piece = *p[static_cast<size_t>(i)];
            // The first burst turns by the golden ratio.
            const float a = 0.618034f + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 6.0f;
            const Vector2 d{std::cos(a), std::sin(a)};
            EXPECT_TRUE(Shows(piece, c.shape)) << c.item;
            EXPECT_TRUE(Near(piece.Origin, Vector2{10, 0} + d * 32.0f)) << c.item << " " << i;
            EXPECT_NEAR(Rotation(piece), a * 180.0f / std::numbers::pi_v<float>, 1e-3f) << c.item << " " << i;
            // Colours alternate: pieces 0, 2 and 4 take the item's tint, pieces 1, 3 and 5 its
            // pearl.
            EXPECT_TRUE(
                Near(piece.Color, i % 2 == 0 ? Visuals::SkyStyle::Tint(c.item) : Visuals::SkyStyle::Pearl(c.item)))
                << c.item << " " << i;
            EXPECT_EQ(piece.StartSize, 17);
            EXPECT_FLOAT_EQ(piece.Duration, 0.34f);
            Vector2 v;
            // Item 1 flies straight out and item 2 out with a lift, so a piece thrown straight
            // down moves at only (0.83 - 1) x 124 = -21. Item 3 flies at right angles to its
            // direction, circling counterclockwise, and item 4 alternates fast and slow pieces.
            switch (c.item) {
            case 1: v = d * 105.0f; break;
            case 2: v = (d + Vector2{0, 0.83f}) * 124.0f; break;
            case 3: v = {-107.0f * d.y, 107.0f * d.x}; break;
            default: v = d * (i % 2 == 0 ? 146.0f : 72.0f); break;
            }
            EXPECT_TRUE(Near(piece.Velocity, v)) << c.item << " " << i;
        }
    }
}

// The outfit trail.

struct TrailCase {
    const char* name;
    int32_t load;
    int32_t outfit;
    bool critical;
    bool drawn;
};

// Load 0 draws a trail for any shot with an outfit, load 1 only for critical ones, load 2 for
// none. Without an outfit neither load nor critical helps.
TEST_F(AccentTest, TheTrailShowsByLoadLevelAndOutfit) {
    const TrailCase cases[] = {
        {"load 0", 0, 2, false, true},         {"load 0 critical", 0, 2, true, true},  {"load 1", 1, 2, false, false},
        {"load 1 critical", 1, 2, true, true}, {"load 2 critical", 2, 2, true, false}, {"no outfit", 0, 0, true, false},
    };
    HeroAccents& accents = Accents();
    for (const TrailCase& c : cases) {
        ProjectileView view;
        view.Outfit = c.outfit;
        view.Critical = c.critical;
        const int32_t before = layer->LiveParticles();
        accents.EnamelTrail(view, {0, 0}, {1, 0}, c.load);
        EXPECT_EQ(layer->LiveParticles() - before, c.drawn ? 1 : 0) << c.name;
    }
    // More than 105 live particles: no trail.
    Wait(1.0);
    // After the wait no trail pieces are left, so the count is exactly 106, one past the last at
    // which a trail is drawn. An unchanged count then means refusal.
    for (int32_t i = 0; i < 106; ++i) layer->SpawnParticle({}, {}, Color::White(), 4, 5, false, ProjectileShape::Orb);
    ProjectileView view;
    view.Outfit = 1;
    accents.EnamelTrail(view, {0, 0}, {1, 0}, 0);
    EXPECT_EQ(layer->LiveParticles(), 106);
}

TEST_F(AccentTest, TheTrailSwaysBehindTheShotInTheOutfitColour) {
    HeroAccents& accents = Accents();
    ProjectileView view;
    view.Outfit = 3;
    view.Elapsed = 0.05f;
    view.RuntimeId = 125;
    view.ImpactColor = {1, 0, 0, 1};
    view.Profile = ProjectileVisualProfiles::Resolve(&Hero("swift"));
    const float t = view.TrailSize();
    // Makes sure that the size comes from the shot. Under the floor of 7, the expected size below
    // would hold for any small shot.
    ASSERT_GT(0.79f * t, 7.0f);
    const float w = std::sin(35.0f * 0.05f);
    // Forward (0, 2) goes up.
    accents.EnamelTrail(view, {50, 60}, {0, 2}, 0);
    // No direction to speak of: up as well.
    accents.EnamelTrail(view, {50, 60}, {0.01f, 0.02f}, 0);
    const auto p = Since(0);
    ASSERT_EQ(p.size(), 2u);
    const Color tint = Visuals::SkyStyle::Tint(3);
    // The outfit tint moved 28 % towards the impact colour, which is pure red: red rises towards 1
    // while green and blue keep 0.72 of their value.
    const Color expected{tint.r + (1 - tint.r) * 0.28f, tint.g * 0.72f, tint.b * 0.72f, 0.86f};
    for (const auto* piece : p) {
        const Vector2 sway{-0.32f * t * w, 0};
        EXPECT_TRUE(Shows(*piece, ProjectileShape::Crescent));
        EXPECT_TRUE(Near(piece->Origin, Vector2{50, 53} + sway));
        // The piece drifts on in the direction of its sway at three times that distance per
        // second, and falls behind the shot at 26.
        EXPECT_TRUE(Near(piece->Velocity, sway * 3.0f - Vector2{0, 26}));
        EXPECT_TRUE(Near(piece->Color, expected));
        EXPECT_FLOAT_EQ(piece->StartSize, std::max(7.0f, 0.79f * t));
        EXPECT_FLOAT_EQ(piece->Duration, 0.165f);
        EXPECT_NEAR(Rotation(*piece), 460.0f * 0.05f + 5.0f, 1e-4f);
    }
}

TEST_F(AccentTest, TheProjectileFlightsUseTheLayerAccents) {
    // Item 2 on the player's scope: own shots carry it.
    CombatParticleSystem& l = Layer(2);
    ProjectileFlights& flights = ProjectileFlights::Of(l);
    const UnitDefinition& hero = Hero("swift");
    flights.PlayAimedShot(9, &hero, 3, {0, 0}, {0, 200}, 0.3f, true, false, 0, true);
    const ProjectileView* shot = nullptr;
    // Found by its runtime id, so nothing is assumed about which pool entry the shot was given.
    for (int32_t i = 0; i < flights.PoolSize(); ++i)
        if (flights.View(i).RuntimeId == 9) shot = &flights.View(i);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Outfit, 2);
    // A critical own shot that lands engraves once (a light engraving).
    for (int32_t i = 0; i < 10 && l.IsPlaying(9); ++i) l.Advance(0.05f);
    EXPECT_FALSE(l.IsPlaying(9));
    EXPECT_EQ(l.OutfitBursts(), 1);
    EXPECT_NEAR(HeroAccents::Of(l).NextSignature() - engine.UnscaledTime(), 0.13f, 1e-4f);
}

// Star-fate lights.

class StarFateTest : public AccentTest {
protected:
    void Play(int32_t slot, bool own, const UnitDefinition& hero, int32_t mask, float side = 100) {
        // Accents is called without an item, so a test that wants an outfit has to make the layer
        // with it beforehand.
        Accents().PlayStarFate(slot, own, &hero, mask, {40, -30}, side);
    }
    int32_t Shown(int32_t slot, bool own = true) const {
        const FateChannel* c = HeroAccents::Of(*layer).Channel(own, slot);
        // -1 means that the slot has no channel at all, which keeps it apart from a channel whose
        // cursor is some rank.
        return c ? c->Cursor : -1;
    }
    // Rank r is bit r - 1 of the mask, so rank 1 is 1 and rank 5 is 16.
    static constexpr int32_t Rank(int32_t r) { return 1 << (r - 1); }
};

TEST_F(StarFateTest, TheHighestRankShowsFirstAndTheCursorTurnsDownward) {
    const UnitDefinition& bloom = Hero("bloom");
    const int32_t mask = Rank(2) | Rank(3) | Rank(5);
    // Rank 3 is played alone to put the cursor there. The three plays of the full mask then give
    // 2, the next below, 5 after wrapping round, and 3.
    Play(0, true, bloom, Rank(3));
    EXPECT_EQ(Shown(0), 3);
    // Longer than the 1.42 s for which repeated nodes are held back, so each of these plays is a
    // new light.
    Wait(1.5);
    Play(0, true, bloom, mask);
    EXPECT_EQ(Shown(0), 2);
    Wait(1.5);
    Play(0, true, bloom, mask);
    EXPECT_EQ(Shown(0), 5);
    Wait(1.5);
    Play(0, true, bloom, mask);
    EXPECT_EQ(Shown(0), 3);
    // Another hero starts again from the top.
    Wait(0.1);
    // Only 0.1 s later, so neither the hold nor the cursor of the previous hero may carry over to
    // this one in the same slot.
    Play(0, true, Hero("volt"), mask);
    EXPECT_EQ(Shown(0), 5);
    EXPECT_EQ(layer->StarLightPlays(), 5);
    EXPECT_EQ(HeroAccents::Of(*layer).Channel(true, 0)->Light->Tier(), 5);
}

struct OrderCase {
    int32_t cursor;
    int32_t mask;
    int32_t shown;
};

TEST_F(StarFateTest, TheNextRankIsTheFirstSetBelowTheCursorWrappingRound) {
    // A cursor of 0 means that nothing was played yet. With the cursor at 3 and ranks 3 and 5 set,
    // nothing lies below, so the search wraps to 5. With only the cursor's own rank set, it comes
    // back to that rank.
    const OrderCase cases[] = {
        {0, 0b11111, 5}, {0, 0b00110, 3}, {3, 0b11111, 2}, {3, 0b10100, 5}, {1, 0b11111, 5},
        {1, 0b00001, 1}, {5, 0b10000, 5}, {5, 0b11000, 4}, {2, 0b00010, 2}, {4, 0b01001, 1},
    };
    const UnitDefinition& hero = Hero("tempo");
    int32_t slot = 0;
    for (const OrderCase& c : cases) {
        // Every case takes a slot of its own, so no cursor or hold is left over from the one
        // before.
        ++slot;
        if (c.cursor > 0) {
            // The cursor cannot be set from outside, so the wanted rank is played alone first and
            // its hold is then waited out.
            Play(slot, false, hero, Rank(c.cursor));
            ASSERT_EQ(Shown(slot, false), c.cursor);
            Wait(1.5);
        }
        Play(slot, false, hero, c.mask);
        EXPECT_EQ(Shown(slot, false), c.shown) << c.cursor << " " << c.mask;
    }
}

TEST_F(StarFateTest, RepeatsAreHeldBackAndLowerNodesJoinTheLightInFlight) {
    const UnitDefinition& nova = Hero("nova");
    Play(2, true, nova, Rank(4));
    // The same nodes again within 1.42 s: nothing.
    Wait(0.1);
    Play(2, true, nova, Rank(4));
    EXPECT_EQ(layer->StarLightPlays(), 1);
    // A lower node within 0.25 s while the light plays joins it as a companion.
    Play(2, true, nova, Rank(2));
    const FateChannel* channel = HeroAccents::Of(*layer).Channel(true, 2);
    EXPECT_EQ(layer->StarLightPlays(), 1);
    EXPECT_EQ(channel->Recent, Rank(4) | Rank(2));
    EXPECT_EQ(channel->Light->Contributions(), Rank(4) | Rank(2));
    EXPECT_EQ(channel->Light->Companions(), 1);
    EXPECT_EQ(channel->Cursor, 4);
    // A higher node restarts the light from the top with everything that joined.
    Play(2, true, nova, Rank(5));
    EXPECT_EQ(layer->StarLightPlays(), 2);
    EXPECT_EQ(channel->Cursor, 5);
    EXPECT_EQ(channel->Light->Tier(), 5);
    EXPECT_EQ(channel->Light->Contributions(), Rank(5) | Rank(4) | Rank(2));
    EXPECT_EQ(channel->Recent, Rank(5) | Rank(4) | Rank(2));
    // Past 0.25 s a new lower node plays a light of its own.
    Wait(0.3);
    // 0.3 s after the restart the time for joining has passed, so a lower node is no longer a
    // companion. It was not among the recent nodes, so the 1.42 s hold does not apply either.
    Play(2, true, nova, Rank(1));
    EXPECT_EQ(layer->StarLightPlays(), 3);
    EXPECT_EQ(channel->Cursor, 1);
    // Past 1.42 s the same nodes show again.
    Wait(1.5);
    Play(2, true, nova, Rank(1));
    EXPECT_EQ(layer->StarLightPlays(), 4);
    // A play after the hold starts the record afresh: the ranks 2, 4 and 5 from earlier are gone
    // from it.
    EXPECT_EQ(channel->Recent, Rank(1));
}

TEST_F(StarFateTest, EachSideAndSlotHasOneAnchoredLight) {
    // Has to come before the first Play, which would otherwise make the layer without an outfit
    // and leave the burst count at 0.
    HeroAccents& accents = Accents(3);
    const UnitDefinition& hero = Hero("lens", {0.1f, 0.8f, 0.3f, 1});
    Play(3, true, hero, Rank(1), 120);
    Play(3, false, hero, Rank(1), 120);
    // Past both the hold on repeated nodes and the gap between engravings, so the second own play
    // is shown and engraved.
    Wait(2.0);
    Play(3, true, hero, Rank(2), 120);
    // Three plays but two lights: the third finds the channel of its side and slot and reuses its
    // anchor.
    EXPECT_EQ(accents.StarLightCount(), 2);
    const FateChannel* home = accents.Channel(true, 3);
    const FateChannel* away = accents.Channel(false, 3);
    ASSERT_TRUE(home && away);
    EXPECT_EQ(home->Anchor->Name(), "StarFate_Home_3");
    EXPECT_EQ(away->Anchor->Name(), "StarFate_Away_3");
    EXPECT_EQ(home->Anchor->Parent(), &layer->GetNode());
    // The anchor is 0.96 of the side length given: 120 becomes 115.2.
    EXPECT_TRUE(Near(home->Anchor->Transform().SizeDelta(), {115.2f, 115.2f}));
    EXPECT_TRUE(Near(home->Anchor->Transform().AnchoredPosition(), {40, -30}));
    EXPECT_EQ(home->Light->GetNode().Parent(), home->Anchor);
    EXPECT_EQ(home->Light->GetNode().Name(), "FateLight");
    EXPECT_EQ(home->Light->Hero(), "lens");
    EXPECT_TRUE(Near(home->Light->TintColor(), Visuals::StarFateLight::Enamel("lens", hero.DisplayColor())));
    // Only the own side engraves.
    EXPECT_EQ(layer->OutfitBursts(), 2);
}

TEST_F(StarFateTest, CallsWithoutSomethingToShowAreIgnored) {
    const UnitDefinition& hero = Hero("void");
    HeroAccents& accents = Accents();
    accents.PlayStarFate(-1, true, &hero, 1, {}, 100);
    accents.PlayStarFate(0, true, &hero, 1, {}, 0.5f);
    // NaN fails every comparison, so a bare test for a side that is too small would let it
    // through. It has to be refused explicitly or by a negated comparison.
    accents.PlayStarFate(0, true, &hero, 1, {}, std::numeric_limits<float>::quiet_NaN());
    accents.PlayStarFate(0, true, &hero, 0, {}, 100);
    // In two's complement -3 has the bits of ranks 1, 3, 4 and 5 set, so masking alone would find
    // something to show. The sign has to be checked first.
    accents.PlayStarFate(0, true, &hero, -3, {}, 100);
    // Only bits above the five ranks: no rank to show.
    accents.PlayStarFate(0, true, &hero, 32, {}, 100);
    accents.PlayStarFate(0, true, nullptr, 1, {}, 100);
    // Refused calls must not leave an empty channel or light behind, not merely play nothing.
    EXPECT_EQ(accents.StarLightCount(), 0);
    EXPECT_EQ(layer->StarLightPlays(), 0);
    // Bits above rank 5 are dropped from a mask that has ranks.
    accents.PlayStarFate(0, true, &hero, 32 | Rank(2), {}, 100);
    EXPECT_EQ(accents.Channel(true, 0)->Recent, Rank(2));
    EXPECT_EQ(layer->StarLightPlays(), 1);
}

} // namespace
} // namespace Pelloran::Visuals
