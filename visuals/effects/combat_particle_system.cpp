/*
 * Paints projectile shapes into cached sprites, and runs the layer that shows them as pooled
 * particles and rings. A spawn takes a hidden slot from a free list, or makes one below the cap.
 * The frame step ages it, then hides it and returns its index. AdvanceFrame drives everything in a
 * fixed order: the installed pools, the particles and rings between them, and the tracked ids
 * last. Burst and PlayStarfall install their pools on first use. The sprite cache is static and
 * shared by all layers, while the pools belong to one layer.
 */
#include "visuals/effects/combat_particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "audio/service/game_audio_service.h"
#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/sky_style.h"
#include "visuals/effects/combat_cadence.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/premium_combat_assets.h"
#include "visuals/effects/starfall_pool.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

// The shapes share one texture, so that particles of mixed shapes piled on one spot draw in one
// batch. Each cell holds a shape with its edge texels repeated around it, which filters exactly as
// the shape's own clamped texture would.
constexpr int32_t AtlasCell = ShapePainter::Size + 2;
// The row count rounds up, so a partly filled last row still gets its space: 15 shapes would need
// (15 + 6) / 7 = 3 rows.
constexpr int32_t AtlasColumns = 7;
constexpr int32_t AtlasRows = (ProjectileShapeCount + AtlasColumns - 1) / AtlasColumns;

// Sprites live here until the UI kit's generation changes. A null entry in the sprite array means
// that shape has not been painted yet.
struct SpriteCache {
    uint64_t generation = 0;
    std::unique_ptr<Platform::Render::NullGraphicsDevice> fallback;
    std::shared_ptr<Platform::Render::Texture2D> atlas;
    std::array<SpriteRef, ProjectileShapeCount> sprites;
    // Values outside the enumeration paint the orb under their own key.
    std::vector<std::pair<int32_t, SpriteRef>> strays;
    // Holds a reference to each stray's texture for as long as its sprite is cached, because
    // CreateSprite is handed only a plain reference to the texture.
    std::vector<std::shared_ptr<Platform::Render::Texture2D>> strayTextures;
    int32_t nextMask = FirstSilhouette;
};

// All cache access goes through here, so the generation is compared before any sprite is looked up
// or painted.
SpriteCache& Sprites() {
    static SpriteCache cache;
    if (cache.generation != UI::UiKit::Generation()) {
        // A new graphics device: the painted sprites of the old one are gone with it.
        cache.atlas = nullptr;
        cache.sprites = {};
        cache.strays.clear();
        cache.strayTextures.clear();
        cache.generation = UI::UiKit::Generation();
    }
    return cache;
}

std::string SpriteName(ProjectileShape shape) { return "RuntimeProjectile_" + std::string(ShapePainter::Name(shape)); }

// Shapes outside the enumeration have a texture of their own.
SpriteRef PaintSprite(SpriteCache& cache, ProjectileShape shape, std::shared_ptr<Platform::Render::Texture2D>& keep) {
    Platform::Render::IGraphicsDevice* device = &UI::PaintedSprite::DeviceOr(cache.fallback);
    const std::string name = SpriteName(shape);
    auto texture =
        device->CreateTexture(ShapePainter::Size, ShapePainter::Size, Platform::Render::TextureFormat::RGBA32, name,
                              Platform::Render::FilterMode::Bilinear);
    // One static buffer serves every call, so two threads must not paint at the same time.
    static ShapePainter::Pixels pixels;
    ShapePainter::Paint(shape, pixels);
    std::memcpy(texture->RawData().data(), pixels.data(), sizeof(pixels));
    texture->Apply(true);
    keep = texture;
    // The rectangle is written out as 64 texels a side, so it covers the whole texture only while
    // ShapePainter::Size is 64. The texture and the constant have to change together.
    return Platform::Render::CreateSprite(*texture, {0, 0, 64, 64}, {0.5f, 0.5f}, 64.0f, {}, name + "Sprite");
}

// Paints one shape into its own cell of the shared atlas, which the first call creates. The index
// must lie within the enumeration, since it also selects the cell.
SpriteRef PaintAtlasSprite(SpriteCache& cache, int32_t index) {
    if (!cache.atlas) {
        Platform::Render::IGraphicsDevice* device = &UI::PaintedSprite::DeviceOr(cache.fallback);
        cache.atlas = device->CreateTexture(AtlasColumns * AtlasCell, AtlasRows * AtlasCell,
                                            Platform::Render::TextureFormat::RGBA32, "RuntimeProjectileAtlas",
                                            Platform::Render::FilterMode::Bilinear);
        // The device starts it cleared; cells are sent as their shapes are painted.
        cache.atlas->MakeUnreadable();
    }
    const auto shape = static_cast<ProjectileShape>(index);
    static ShapePainter::Pixels pixels;
    ShapePainter::Paint(shape, pixels);
    static std::array<Color32, AtlasCell * AtlasCell> cell;
    constexpr int32_t Last = ShapePainter::Size - 1;
    for (int32_t y = 0; y < AtlasCell; ++y) {
        // Shifting by one and clamping repeats the border. With a 64-texel shape the cell is 66
        // wide: columns 0 and 1 both read pixel 0, and columns 64 and 65 both read pixel 63. Rows
        // work the same way.
        const int32_t from = std::clamp(y - 1, 0, Last) * ShapePainter::Size;
        for (int32_t x = 0; x < AtlasCell; ++x)
            cell[static_cast<size_t>(y * AtlasCell + x)] =
                pixels[static_cast<size_t>(from + std::clamp(x - 1, 0, Last))];
    }
    // Cells fill row by row: with 66-texel cells, index 9 falls in column 2 of row 1, at x 132 and
    // y 66.
    const int32_t x = (index % AtlasColumns) * AtlasCell, y = (index / AtlasColumns) * AtlasCell;
    cache.atlas->UploadRegion(x, y, AtlasCell, AtlasCell, reinterpret_cast<const uint8_t*>(cell.data()), AtlasCell);
    const float size = static_cast<float>(ShapePainter::Size);
    // The sprite's rectangle starts one texel inside the cell, so the repeated border is only
    // reached by filtering and is not part of the shape.
    return Platform::Render::CreateSprite(*cache.atlas,
                                          {static_cast<float>(x + 1), static_cast<float>(y + 1), size, size},
                                          {0.5f, 0.5f}, 64.0f, {}, SpriteName(shape) + "Sprite");
}

using Platform::Numbers::Clamp01;

} // namespace

// Two shapes prefer authored art and fall through to the painted version when there is none.
// Authored sprites are returned directly and never stored in the cache's slots.
SpriteRef CombatParticleSystem::GetSprite(ProjectileShape shape) {
    if (shape == ProjectileShape::SpiritWisp)
        if (SpriteRef authored = PremiumCombatAssets::SpiritWisp()) return authored;
    if (shape == ProjectileShape::Crescent)
        if (SpriteRef authored = PremiumCombatAssets::MoonSlash()) return authored;
    SpriteCache& cache = Sprites();
    const auto i = static_cast<int32_t>(shape);
    if (i < 0 || i >= ProjectileShapeCount) {
        for (const auto& [key, sprite] : cache.strays)
            if (key == i) return sprite;
        // The empty texture entry is added first because PaintSprite fills it through a reference.
        // That reference stays valid since PaintSprite does not touch the vector.
        cache.strayTextures.emplace_back();
        SpriteRef sprite = PaintSprite(cache, shape, cache.strayTextures.back());
        cache.strays.emplace_back(i, sprite);
        return sprite;
    }
    SpriteRef& slot = cache.sprites[static_cast<size_t>(i)];
    // Painted on first request only; later calls return the same sprite until a new generation
    // empties the slot.
    if (!slot) slot = PaintAtlasSprite(cache, i);
    return slot;
}

// Asks without painting anything. A shape served by authored art does not fill its slot, so it can
// report false although GetSprite returns a sprite for it.
bool CombatParticleSystem::HasPaintedSprite(ProjectileShape shape) {
    const auto i = static_cast<int32_t>(shape);
    return i >= 0 && i < ProjectileShapeCount && Sprites().sprites[static_cast<size_t>(i)] != nullptr;
}

int32_t CombatParticleSystem::NextMask() { return Sprites().nextMask; }

// The cursor moves past silhouettes that are already painted and stops after the first missing
// one. If the first two are painted, one call skips both and requests the third.
void CombatParticleSystem::WarmOneSilhouette() {
    SpriteCache& cache = Sprites();
    while (cache.nextMask <= LastSilhouette) {
        const int32_t k = cache.nextMask++;
        if (!cache.sprites[static_cast<size_t>(k)]) {
            GetSprite(static_cast<ProjectileShape>(k));
            return;
        }
    }
}

CombatParticleSystem& CombatParticleSystem::GetOrCreate(Node& parent) {
    std::vector<CombatParticleSystem*> found;
    // The search includes inactive nodes, so a hidden layer is found again instead of a second one
    // being made.
    parent.GetComponentsInChildren(found, true);
    if (!found.empty()) return *found.front();
    Node& node = parent.CreateChild("CombatParticleSystem");
    node.Transform().Place({0, 0}, {1, 1});
    node.SetAsLastSibling();
    Canvas& canvas = node.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(UI::CombatVisualLayers::Impacts);
    CombatParticleSystem& layer = node.AddComponent<CombatParticleSystem>();
    // Looked up only when the layer is made; a layer found by the search above keeps the value it
    // already has.
    layer.regalia_ = Visuals::SkyStyle::Find(&parent, 0);
    return layer;
}

// Reserving each pool at its cap means push_back never reallocates, so spawning moves no views.
// The free lists cannot outgrow their reserve either, as each index is in them at most once.
void CombatParticleSystem::Awake() {
    particlePool_.reserve(MaxParticles);
    freeParticles_.reserve(MaxParticles);
    ringPool_.reserve(MaxRings);
    freeRings_.reserve(MaxRings);
    ReceiveUpdates(true, false);
}

void CombatParticleSystem::OnDisable() { Audio::GameAudioService::LeaveStage(this); }

void CombatParticleSystem::Update(float unscaledDeltaTime) {
    // Passing the engine's real frame number is what allows silhouette warming; the manual Advance
    // passes -1 and skips it.
    AdvanceFrame(unscaledDeltaTime, GetScene().GetEngine().FrameCount());
}

// Clears the raw pointer of a replaced starfall or weave before the old pool is destroyed by the
// assignment. Callers that keep such a pointer must therefore set it after this call, not before.
void CombatParticleSystem::Install(CombatFrameStep step, std::unique_ptr<ICombatEffectPool> pool) {
    // A replaced slot takes its own pool with it.
    if (step == CombatFrameStep::Starfall) starfall_ = nullptr;
    if (step == CombatFrameStep::Weave) weave_ = nullptr;
    pools_[static_cast<size_t>(step)] = std::move(pool);
}

int32_t CombatParticleSystem::StrokeBudget(int32_t cadenceLevel) {
    return cadenceLevel == 1 ? 14 : cadenceLevel == 2 ? 8 : 20;
}

// A step with no pool installed is skipped.
void CombatParticleSystem::Step(CombatFrameStep step, const CombatFrame& frame) {
    if (ICombatEffectPool* pool = pools_[static_cast<size_t>(step)].get()) pool->Advance(*this, frame);
}

void CombatParticleSystem::AdvanceFrame(float seconds, int64_t frameNumber) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!(seconds > 0.0f)) return;
    // Paints at most one silhouette a frame, and only while no effect is tracked, which spreads
    // the painting cost over quiet frames.
    if (frameNumber >= 0 && NextMask() <= LastSilhouette && tracked_.Empty()) WarmOneSilhouette();
    CombatFrame frame;
    frame.Seconds = seconds;
    frame.ProjectileSeconds = seconds * ProjectileScale();
    frame.FrameNumber = frameNumber;
    frame.StrokeBudget = StrokeBudget(CombatCadence::Level());
    Step(CombatFrameStep::ImpactBrush, frame);
    Step(CombatFrameStep::Projectiles, frame);
    Step(CombatFrameStep::Weave, frame);
    // Particles and rings age after the first three steps. One spawned by those steps therefore
    // takes its first step this frame, while one spawned by a later step waits for the next.
    AdvanceParticles(seconds);
    AdvanceRings(seconds);
    Step(CombatFrameStep::PathFlames, frame);
    Step(CombatFrameStep::BurnOverlays, frame);
    Step(CombatFrameStep::SwordCasts, frame);
    Step(CombatFrameStep::ImpactSwords, frame);
    Step(CombatFrameStep::RangerRain, frame);
    Step(CombatFrameStep::Starfall, frame);
    // Last, so an effect that ends on its own this frame releases its id before it could age out.
    tracked_.Advance(seconds);
}

// The node stays inactive until the caller shows it, so a pooled image can be prepared without
// appearing. Raycasts are off so that effects do not take input meant for what lies beneath.
Image& CombatParticleSystem::CreateImage(const char* name, SpriteRef sprite, Node* parent) {
    Node& node = (parent ? *parent : GetNode()).CreateChild(name);
    node.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node.Transform().SetPivot({0.5f, 0.5f});
    Image& image = node.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetRaycastTarget(false);
    node.SetActive(false);
    return image;
}

// Reuses the most recently freed slot, else grows the pool. With all 320 slots live the request is
// dropped silently, so callers cannot rely on a particle appearing.
void CombatParticleSystem::SpawnParticle(Vector2 position, Vector2 velocity, Color color, float size, float duration,
                                         bool inward, ProjectileShape shape, float rotation, float width) {
    int32_t index;
    if (!freeParticles_.empty()) {
        index = freeParticles_.back();
        freeParticles_.pop_back();
    } else {
        if (static_cast<int32_t>(particlePool_.size()) >= MaxParticles) return;
        ParticleView view;
        // The orb is only a first sprite for the new image; the requested shape replaces it below,
        // for new and reused slots alike.
        view.Image = &CreateImage("PooledParticle", GetSprite(ProjectileShape::Orb));
        view.Rect = &view.Image->GetNode();
        view.Outline = &view.Rect->AddComponent<Outline>();
        view.Outline->SetEnabled(false);
        particlePool_.push_back(view);
        index = static_cast<int32_t>(particlePool_.size()) - 1;
    }
    ParticleView& p = particlePool_[static_cast<size_t>(index)];
    // A reused slot still holds its last particle's values, so everything the frame step reads has
    // to be set again here.
    p.Velocity = velocity;
    p.Active = true;
    p.Inward = inward;
    p.Elapsed = 0.0f;
    p.Origin = position;
    p.Color = color;
    // These long shapes shrink only across their width, so a line keeps its reach while it fades.
    p.KeepLength = shape == ProjectileShape::SkillRibbon || shape == ProjectileShape::Filament;
    // The floor of 0.08 s keeps a zero or negative duration from reaching the division in
    // AdvanceParticles.
    p.Duration = std::max(duration, 0.08f);
    p.StartSize = size;
    RectTransform& rect = p.Rect->Transform();
    rect.SetAnchoredPosition(position);
    // Size is the height; a width of zero or less makes the particle square.
    rect.SetSizeDelta({width > 0.0f ? width : size, size});
    rect.SetLocalScale({1, 1, 1});
    rect.SetRotation(rotation);
    p.Image->SetSprite(GetSprite(shape));
    // The colour is set once; the fade goes through the renderer alpha so no frame rebuilds the mesh.
    p.Image->SetColor(color);
    p.Image->SetRendererAlpha(1.0f);
    p.Outline->SetEnabled(false);
    p.Rect->SetActive(true);
}

void CombatParticleSystem::ReleaseParticle(ParticleView& view, int32_t index) {
    // Without this check a second release would list the index twice, handing one slot to two
    // particles and making LiveParticles count too few.
    if (!view.Active) return;
    view.Active = false;
    freeParticles_.push_back(index);
    view.Rect->SetActive(false);
}

void CombatParticleSystem::AdvanceParticles(float dt) {
    // The power makes drag independent of frame rate: speed falls to 8% over one second, whether
    // in one step or in two half-second steps of about 0.283 each.
    const float damping = std::pow(0.08f, dt);
    for (size_t i = 0; i < particlePool_.size(); ++i) {
        ParticleView& p = particlePool_[i];
        if (!p.Active) continue;
        p.Elapsed += dt;
        const float t = Clamp01(p.Elapsed / p.Duration);
        RectTransform& rect = p.Rect->Transform();
        rect.SetAnchoredPosition(rect.AnchoredPosition() + p.Velocity * dt);
        p.Velocity = p.Velocity * damping;
        p.Image->SetRendererAlpha(1.0f - t);
        // Scale falls linearly with age, ending at 0.15 for inward particles and 0.30 for the
        // others.
        const float s = 1.0f - (p.Inward ? 0.85f : 0.70f) * t;
        rect.SetLocalScale(p.KeepLength ? Vector3{s, 1, 1} : Vector3{s, s, s});
        if (t >= 1.0f) ReleaseParticle(p, static_cast<int32_t>(i));
    }
}

// Works like SpawnParticle with its own pool: at 32 live rings a further one is dropped silently.
void CombatParticleSystem::SpawnRing(Vector2 position, Color color, float startSize, float endSize, float duration) {
    int32_t index;
    if (!freeRings_.empty()) {
        index = freeRings_.back();
        freeRings_.pop_back();
    } else {
        if (static_cast<int32_t>(ringPool_.size()) >= MaxRings) return;
        RingView view;
        view.Image = &CreateImage("PooledImpactRing", GetSprite(ProjectileShape::Ring));
        view.Rect = &view.Image->GetNode();
        ringPool_.push_back(view);
        index = static_cast<int32_t>(ringPool_.size()) - 1;
    }
    RingView& r = ringPool_[static_cast<size_t>(index)];
    r.Elapsed = 0.0f;
    r.Active = true;
    r.Duration = duration;
    r.StartSize = startSize;
    r.EndSize = endSize;
    r.Color = color;
    RectTransform& rect = r.Rect->Transform();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({startSize, startSize});
    r.Image->SetColor(color);
    r.Image->SetRendererAlpha(1.0f);
    r.Rect->SetActive(true);
}

void CombatParticleSystem::AdvanceRings(float dt) {
    for (size_t i = 0; i < ringPool_.size(); ++i) {
        RingView& r = ringPool_[i];
        if (!r.Active) continue;
        r.Elapsed += dt;
        // A ring of no duration ends on its first step.
        const float t = r.Duration > 0.0f ? Clamp01(r.Elapsed / r.Duration) : 1.0f;
        // Eases out, so the ring grows fast and then settles. At t = 0.5, e is 0.75, and a ring
        // going from 20 to 100 is already 80 wide.
        const float e = Clamp01(1.0f - (1.0f - t) * (1.0f - t));
        const float side = r.StartSize + (r.EndSize - r.StartSize) * e;
        r.Rect->Transform().SetSizeDelta({side, side});
        // The fade runs down from 0.8, not from 1: halfway through its life the ring shows at 0.4.
        r.Image->SetRendererAlpha((1.0f - t) * 0.8f);
        if (t >= 1.0f) {
            r.Active = false;
            // Only active rings get this far and the flag is cleared just above, so an index is
            // freed once per use.
            freeRings_.push_back(static_cast<int32_t>(i));
            r.Rect->SetActive(false);
        }
    }
}

// Draws a line as one stretched particle centred between the two points. From (0, 0) to (30, 40)
// the length is 50, the centre (15, 20), and the height 54, which reaches 2 past each end.
void CombatParticleSystem::Filament(Vector2 start, Vector2 end, float width, Color color, float life) {
    const Vector2 d = end - start;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The shape's length runs along its vertical axis, hence the 90 degrees taken off: a line
    // pointing straight up needs no rotation, one pointing right needs -90.
    const float degrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    SpawnParticle({(start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f}, {}, color, length + 4.0f, life, false,
                  ProjectileShape::Filament, degrees, width * 1.55f);
}

// The worst of three loads decides: cadence level, tracked ids and live particles. At level 0 with
// 30 ids and 50 particles the ids alone give 1; 52 ids or 202 particles would give 2.
int32_t CombatParticleSystem::OrnamentPressure() const {
    const int32_t level = CombatCadence::Level();
    const int32_t inFlight = tracked_.Count();
    const int32_t live = LiveParticles();
    // The heavier limits are tested first, because any load above them also exceeds the lighter
    // ones.
    if (level > 1 || inFlight > 51 || live > 201) return 2;
    if (level == 1 || inFlight > 22 || live > 121) return 1;
    return 0;
}

namespace {

// Ages the weave with the layer's real frame time.
class WeaveStep final : public ICombatEffectPool {
public:
    explicit WeaveStep(Visuals::StarBurstWeave& weave) : weave_(weave) {}
    void Advance(CombatParticleSystem&, const CombatFrame& frame) override { weave_.Step(frame.Seconds); }

private:
    // Only a reference: the weave belongs to its node and must stay alive while this step is
    // installed.
    Visuals::StarBurstWeave& weave_;
};

// Alpha moves toward 1 along with the colour: at k = 0.5 a channel of 0.2 becomes 0.6 and an alpha
// of 0.6 becomes 0.8.
Color TowardWhite(Color c, float k) {
    return {c.r + (1.0f - c.r) * k, c.g + (1.0f - c.g) * k, c.b + (1.0f - c.b) * k, c.a + (1.0f - c.a) * k};
}

} // namespace

void CombatParticleSystem::Burst(Visuals::StarBurstWeave::Kind kind, Vector2 point, Color tint, Vector2 from,
                                 bool twin) {
    if (!weave_) {
        Visuals::StarBurstWeave& weave = Visuals::StarBurstWeave::Create(GetNode());
        Install(CombatFrameStep::Weave, std::make_unique<WeaveStep>(weave));
        // Set after Install, which clears this pointer whenever the weave slot is filled.
        weave_ = &weave;
    }
    // The load is measured anew for each burst, so a burst started in a crowded moment is told to
    // thin itself even if earlier ones were not.
    weave_->Play(kind, point, tint, OrnamentPressure(), from, twin);
}

void CombatParticleSystem::PlayStarfall(int32_t laneKey, int32_t id, Vector2 target, TargetResolver follow,
                                        float elapsed, std::optional<Color> impactColor, bool critical) {
    if (!starfall_) {
        auto pool = std::make_unique<StarfallPool>(*this);
        // The address is taken before the move, which leaves the local pointer empty. It is stored
        // only after Install, since that clears starfall_.
        StarfallPool* kept = pool.get();
        Install(CombatFrameStep::Starfall, std::move(pool));
        starfall_ = kept;
    }
    starfall_->Play(laneKey, id, target, std::move(follow), elapsed, impactColor, critical);
}

void CombatParticleSystem::UpdateStarfall(float seconds) {
    // Does nothing until a first star has created the pool. The comparison also turns away NaN and
    // negative times.
    if (starfall_ && seconds > 0.0f) starfall_->UpdateStarfall(seconds, seconds * ProjectileScale());
}

bool CombatParticleSystem::ResolveStarfall(int32_t laneKey, int32_t id, Core::Records::HitResolutionKind kind,
                                           std::optional<Vector2> impact) {
    return starfall_ && starfall_->Resolve(laneKey, id, kind, impact);
}

// Lays two particles on one spot: a coloured flash and a whiter core at 0.49 of its size. The core
// lasts 0.11 s, so it is gone before the outer flash ends at 0.16 s, or 0.25 s for a critical hit.
void CombatParticleSystem::SpawnContactFlash(Vector2 position, Vector2 travel, Color color, bool critical) {
    // The squared length is compared, so travel of about 0.1 or less counts as having no direction
    // and leaves the flash upright.
    const float rotation = travel.x * travel.x + travel.y * travel.y > 0.01f
                               ? std::atan2(travel.y, travel.x) * 180.0f / std::numbers::pi_v<float> - 90.0f
                               : 0.0f;
    const ProjectileShape shape = critical ? ProjectileShape::FlareStar : ProjectileShape::FlareStreak;
    SpawnParticle(position, {}, color, critical ? 74.0f : 44.0f, critical ? 0.25f : 0.16f, false, shape, rotation);
    SpawnParticle(position, {}, TowardWhite(color, 0.66f), critical ? 36.26f : 21.56f, 0.11f, false, shape, rotation);
}

void CombatParticleSystem::ScatterMiss(Vector2 position, Vector2 forward, float size, Color color, Color accent) {
    // A size that is not a number keeps the smallest spread.
    const float spread = std::isnan(size) ? 4.0f : std::clamp(0.22f * size, 4.0f, 12.0f);
    // One random turn for the whole scatter, so repeated misses do not show the same pattern.
    const float base = CombatVisualRandom::Range(0.0f, 360.0f);
    const Color bright = TowardWhite(accent, 0.62f);
    const Color mixed{color.r + (accent.r - color.r) * 0.36f, color.g + (accent.g - color.g) * 0.36f,
                      color.b + (accent.b - color.b) * 0.36f, 0.82f};
    for (int32_t i = 0; i < 10; ++i) {
        // Ten spokes stand 36 degrees apart, and the jitter of up to 9 either way leaves
        // neighbours at least 18 apart, so they never cross.
        const float angle = base + 36.0f * static_cast<float>(i) + CombatVisualRandom::Range(-9.0f, 9.0f);
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        const Vector2 u{std::cos(radians), std::sin(radians)};
        // Indices 0, 3, 6 and 9 become diamonds and the other six ember chips. The diamonds are
        // larger, brighter and faster, but fade sooner.
        const bool diamond = i % 3 == 0;
        const Color colour = diamond ? Color{bright.r, bright.g, bright.b, 0.98f} : mixed;
        const float speed = diamond ? 148.0f : 95.0f;
        // Each piece starts out on the spread circle, not at its centre, and adds a drift along
        // the shot's direction to its outward speed. Near the particle cap the later pieces may be
        // dropped.
        SpawnParticle(position + u * spread, forward * 20.0f + u * speed, colour, diamond ? 10.0f : 6.0f,
                      diamond ? 0.44f : 0.55f, false, diamond ? ProjectileShape::Diamond : ProjectileShape::EmberChip,
                      angle, 0.0f);
    }
}

} // namespace Pelloran::Visuals
