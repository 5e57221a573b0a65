/*
 * Draws the formation overlay on a board: links between slots, rings, circling balls and the
 * fields of the stronger stages. Bind takes a formation and the slot anchors, plays cues for newly
 * entered stages, rebuilds the nodes when the cached formation differs and lays them out when
 * positionsDirty is set. Step then animates the existing nodes from the unscaled clock, and
 * AfterStep follows anchors that have moved. Building a node and placing it are separate: the
 * Create methods record slots in segments, markers, ambientParticles and ballAnimations, and later
 * passes turn those slots into positions.
 */
#include "visuals/effects/taiji_formation_board_vfx.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/canvas/layout.h"
#include "platform/engine/engine.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "visuals/effects/combat_soft_graphic.h"
#include "visuals/effects/premium_combat_assets.h"
#include "visuals/effects/taiji_seal_graphic.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::SpriteRef;
using Visuals::CombatSoftGraphic;
using Seal = TaijiSealGraphic::Kind;

namespace {

using Platform::Numbers::Pi;
constexpr float Degrees = 180.0f / Pi;

using Platform::Numbers::Clamp01;
using Platform::Numbers::SmoothStep;
float DistanceSquared(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
void Uniform(Node& node, float scale) { node.Transform().SetLocalScale({scale, scale, 1.0f}); }
void Centred(Node& node) { node.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}); }
// Lets one alpha fade the node with its children, while pointer hits pass through to the board
// underneath.
CanvasGroup& PassiveGroup(Node& node) {
    CanvasGroup& group = node.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    return group;
}
std::string Numbered(std::string_view prefix, int32_t a) {
    std::string name(prefix);
    name += std::to_string(a);
    return name;
}
// Builds names such as TaijiLink_3_4 from a prefix and two slots.
std::string Numbered(std::string_view prefix, int32_t a, int32_t b) {
    std::string name = Numbered(prefix, a);
    name += '_';
    name += std::to_string(b);
    return name;
}
bool Contains(const std::vector<int32_t>& slots, int32_t slot) {
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

// The tints and motion of one ball style. Amplitudes are added to a scale or an alpha, and
// frequencies are in radians per second.
struct BallLook {
    const char* prefix;
    Color halo;
    Color rim; // alpha unused
    Color orbitA;
    Color orbitB;
    float orbitBOutlineAlpha;
    float speed; // degrees per second
    float haloAmplitude, haloFrequency;
    float orbit; // accent distance, of the diameter
    float groupBase, groupAmplitude, groupFrequency;
};

// The table is indexed by the style's numeric value, so its rows must stay in the order of the
// enum. A value outside 0 to 2 is clamped to the nearest row.
const BallLook& LookOf(TaijiFormationBoardVfx::BallAnimationStyle style) {
    static const BallLook looks[3] = {
        {"TaijiCornerBallAnimation_",
         {1, 0.72f, 0.18f, 0.1f},
         {1, 0.74f, 0.18f, 1},
         {1, 1, 1, 1},
         {1, 0.55f, 0.08f, 0.98f},
         0.94f,
         31,
         0.025f,
         2.8f,
         0.4f,
         0.72f,
         0.08f,
         2.6f},
        {"TaijiNineBallAnimation_",
         {0.48f, 0.94f, 1, 0.09f},
         {0.74f, 0.96f, 1, 1},
         {0.02f, 0.025f, 0.05f, 0.98f},
         {0.98f, 0.99f, 1, 0.98f},
         0.92f,
         43,
         0.025f,
         2.8f,
         0.34f,
         0.78f,
         0.07f,
         3.1f},
        {"TaijiBorrowForceBallAnimation_",
         {0.66f, 0.88f, 1, 0.11f},
         {0.72f, 0.9f, 1, 1},
         {1, 1, 1, 1},
         {0.2f, 0.68f, 1, 0.98f},
         0.98f,
         57,
         0.045f,
         3.7f,
         0.4f,
         0.82f,
         0.06f,
         3.7f},
    };
    const auto i = static_cast<size_t>(std::clamp(static_cast<int32_t>(style), 0, 2));
    return looks[i];
}

} // namespace

// ----- creation and binding -----

TaijiFormationBoardVfx& TaijiFormationBoardVfx::Create(Node* parent, bool playLocalCues) {
    if (!parent) throw Platform::ArgumentNullError("parent");
    Node& node = parent->CreateChild("TaijiFormationVfx");
    node.Transform().Stretch();
    // Keeps a layout group on the parent from moving or resizing the overlay, which stretches over
    // the parent by itself.
    node.AddComponent<Platform::Canvas::LayoutElement>().SetIgnoreLayout(true);
    TaijiFormationBoardVfx& vfx = node.AddComponent<TaijiFormationBoardVfx>();
    vfx.root = &node;
    vfx.playLocalCues = playLocalCues;
    vfx.pulseGroup = &PassiveGroup(node);
    // Capacity set aside so usual boards bind without reallocating; the lists can still grow past
    // these sizes.
    vfx.boundTaijiSlots.reserve(15);
    vfx.boundCloudSlots.reserve(9);
    vfx.boundConnections.reserve(32);
    // Later siblings are drawn on top, so this puts the overlay above the parent's existing
    // children.
    node.SetAsLastSibling();
    return vfx;
}

float TaijiFormationBoardVfx::Now() const { return GetScene().GetEngine().UnscaledTime(); }

void TaijiFormationBoardVfx::Bind(const TaijiFormationRecord* formation, std::span<Node* const> slotAnchors,
                                  bool temporaryCloudHandsActive) {
    const FormationStage stages = ResolveStages(formation);
    FormationStage entering = None;
    // The first Bind just records a baseline, so a board that is already formed when shown plays
    // no cues and enqueues no completions.
    if (hasStageBaseline) {
        // Keeps the stages that are new in this call. With SingleWhip active before and SingleWhip
        // plus CloudHands now, entering is CloudHands.
        entering = stages & ~activeStages;
        // Compares with the previous temporaryCloudHands to catch the moment it turns on, so that
        // field must not be updated until further down.
        if (playLocalCues) PlayActivations(entering, temporaryCloudHandsActive && !temporaryCloudHands);
        // Filtered after the sounds: a stage that is left and entered again is heard again, but a
        // completion already marked as played is not enqueued twice.
        entering = entering & ~playedStageCompletions;
    } else {
        hasStageBaseline = true;
    }
    activeStages = stages;
    hasState = formation != nullptr;
    // Copies the record, so the caller's pointer is not needed after Bind. On null the old copy
    // remains, which is why readers test hasState first.
    if (formation) state = *formation;
    BindAnchors(slotAnchors);
    temporaryCloudHands = temporaryCloudHandsActive;
    if (RefreshFormationCache(formation, temporaryCloudHandsActive)) {
        // Zero point of the halo swell in UpdateBallAnimations; each rebuild starts that swell
        // afresh.
        topologyAt = Now();
        RebuildVisuals();
        positionsDirty = true;
    }
    // The refresh returns the shared dirty flag, so a rebuild gets its layout here even when no
    // anchor has moved.
    if (RefreshAnchorGeometry()) UpdatePositions();
    EnqueueStageCompletions(entering);
}

void TaijiFormationBoardVfx::PulseBorrowForce() {
    Platform::Canvas::Graphic* pulse = forcePulse.Get();
    if (!pulse) return;
    const float now = Now();
    // Pulses closer than 0.14 s to the last accepted one are dropped, with neither sound nor
    // flash, so a burst of hits does not stack cues.
    if (now - forcePulseAt < 0.14f) return;
    forcePulseAt = now;
    if (playLocalCues) Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::TaijiBorrowPulse);
    // Shows the flash at once; from the next Step on, the decay curve there takes over this alpha.
    pulse->SetRendererAlpha(1.0f);
}

// The stages are independent bits, so several can be set together; a null formation has none.
TaijiFormationBoardVfx::FormationStage TaijiFormationBoardVfx::ResolveStages(const TaijiFormationRecord* formation) {
    if (!formation) return None;
    FormationStage stages = None;
    if (formation->SingleWhipActive()) stages = stages | SingleWhip;
    if (formation->WhiteCraneActive()) stages = stages | WhiteCrane;
    if (formation->CloudHandsActive()) stages = stages | CloudHands;
    if (formation->BorrowForceActive()) stages = stages | BorrowForce;
    return stages;
}

void TaijiFormationBoardVfx::PlayActivations(FormationStage stages, bool mergeCloudHands) {
    using Audio::GameAudioService;
    using Audio::GameSfx;
    // The BorrowForce cue stands in for the others when several stages arrive in the same call.
    if (stages & BorrowForce) {
        GameAudioService::PlayRuntimeSound(GameSfx::TaijiBorrowForce);
        return;
    }
    if (stages & SingleWhip) GameAudioService::PlayRuntimeSound(GameSfx::TaijiSingleWhip);
    if (stages & WhiteCrane) GameAudioService::PlayRuntimeSound(GameSfx::TaijiWhiteCrane);
    // Entering the stage and gaining the temporary effect at the same time still sounds a single
    // cue.
    if ((stages & CloudHands) || mergeCloudHands) GameAudioService::PlayRuntimeSound(GameSfx::TaijiCloudHands);
}

// Slots are numbered row by row: 3 rows of 3 give 0, 2, 6 and 8, while 1 row of 5 gives 0 and 4.
// An empty board has no corners.
std::vector<int32_t> TaijiFormationBoardVfx::CornerSlots(int32_t rows, int32_t columns) {
    if (rows <= 0 || columns <= 0) return {};
    std::vector<int32_t> corners{0, columns - 1, columns * (rows - 1), rows * columns - 1};
    // A single row or column shares corners; a set holds each once.
    std::sort(corners.begin(), corners.end());
    // unique removes equal neighbours, so it depends on the sort before it.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    return corners;
}

// The same rule as CornerSlots without building a list: with 4 rows of 5 the corners are 0, 4, 15
// and 19.
bool TaijiFormationBoardVfx::IsCornerSlot(int32_t slot, int32_t rows, int32_t columns) {
    if (rows <= 0 || columns <= 0) return false;
    return slot == 0 || slot == columns - 1 || slot == columns * (rows - 1) || slot == rows * columns - 1;
}

// ----- anchors and the formation cache -----

void TaijiFormationBoardVfx::BindAnchors(std::span<Node* const> source) {
    const size_t n = source.size();
    // The four arrays share one slot index and must be resized together. A new count throws away
    // all cached geometry, which the next refresh fills in again.
    if (n != anchors.size()) {
        anchors.assign(n, {});
        anchorCenters.assign(n, {});
        anchorSizes.assign(n, {});
        anchorAvailable.assign(n, false);
        positionsDirty = true;
    }
    for (size_t i = 0; i < n; ++i) {
        // Compares which node the handle refers to, so swapping a slot's node forces a layout even
        // if both have the same place and size.
        if (!anchors[i].Is(source[i])) {
            anchors[i] = source[i];
            positionsDirty = true;
        }
    }
}

bool TaijiFormationBoardVfx::RefreshAnchorGeometry() {
    Node* layer = root.Get();
    if (!layer) return false;
    for (size_t i = 0; i < anchors.size(); ++i) {
        Node* anchor = anchors[i].Get();
        const bool present = anchor != nullptr;
        Vector2 centre, size;
        if (present) {
            const Platform::Rect rect = anchor->Transform().GetRect();
            // Anchors may sit under other parents, so each centre goes through world space into
            // the layer's own space.
            const Vector2 world = anchor->Transform().TransformPoint(rect.center());
            // The conversion back can fail, and the centre then falls back to zero.
            if (!layer->Transform().InverseTransformPoint(world, centre)) centre = {};
            size = {rect.width, rect.height};
        }
        // Ignores rounding noise: the limit is on the squared distance, so shifts under 0.00001
        // units do not cause a new layout.
        if (present == anchorAvailable[i] && DistanceSquared(centre, anchorCenters[i]) < 1e-10f &&
            DistanceSquared(size, anchorSizes[i]) < 1e-10f)
            continue;
        anchorAvailable[i] = present;
        anchorCenters[i] = centre;
        anchorSizes[i] = size;
        positionsDirty = true;
    }
    // Returns the flag rather than the outcome of this pass alone, so changes noted by Bind or
    // BindAnchors count too. UpdatePositions clears it.
    return positionsDirty;
}

// Answers from the geometry cached by RefreshAnchorGeometry and reads no transforms. On failure
// centre is zero, so callers must test the result before using it.
bool TaijiFormationBoardVfx::TryGetLocalCenter(int32_t slot, Vector2& centre) const {
    centre = {};
    if (slot < 0 || static_cast<size_t>(slot) >= anchors.size() || !anchorAvailable[static_cast<size_t>(slot)] || !root)
        return false;
    centre = anchorCenters[static_cast<size_t>(slot)];
    return true;
}

// The shorter side of the slot, the unit for most sizes here; a slot outside the board gives 0,
// which the callers' minimum sizes absorb.
float TaijiFormationBoardVfx::SlotSide(int32_t slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= anchorSizes.size()) return 0.0f;
    const Vector2 size = anchorSizes[static_cast<size_t>(slot)];
    return std::min(size.x, size.y);
}

bool TaijiFormationBoardVfx::SameSlots(const std::vector<int32_t>& a, const std::vector<int32_t>& b) { return a == b; }

void TaijiFormationBoardVfx::CopySlots(const std::vector<int32_t>& source, std::vector<int32_t>& target) {
    // Clearing keeps the capacity, so the storage reserved in Create is reused from one bind to
    // the next.
    target.clear();
    target.insert(target.end(), source.begin(), source.end());
}

// Reports whether anything that shapes the nodes has changed, and stores the new inputs if so.
// Lists are compared in order, so the same slots in another order also count as a change.
bool TaijiFormationBoardVfx::RefreshFormationCache(const TaijiFormationRecord* formation, bool temporary) {
    static const std::vector<int32_t> noSlots;
    static const std::vector<TaijiConnectionRecord> noConnections;
    // Remembered separately, because a null formation and a real one with zero rows and no slots
    // would otherwise look alike.
    const bool empty = formation == nullptr;
    const int32_t rows = empty ? 0 : formation->Rows;
    const int32_t columns = empty ? 0 : formation->Columns;
    const int32_t corners = empty ? 0 : formation->CornerCount;
    const bool borrow = !empty && formation->BorrowForceActive();
    // Binds references to the record's lists or to the static empty ones, so an unchanged
    // formation is compared without copying.
    const std::vector<int32_t>& taiji = empty ? noSlots : formation->TaijiSlots;
    const std::vector<int32_t>& cloud = empty ? noSlots : formation->CloudHandsSlots;
    const std::vector<TaijiConnectionRecord>& connections = empty ? noConnections : formation->Connections;
    if (hasFormationCache && boundFormationEmpty == empty && boundRows == rows && boundColumns == columns &&
        boundCornerCount == corners && boundBorrowForce == borrow && boundTemporaryCloudHands == temporary &&
        SameSlots(boundTaijiSlots, taiji) && SameSlots(boundCloudSlots, cloud) && boundConnections == connections)
        return false;
    hasFormationCache = true;
    boundFormationEmpty = empty;
    boundRows = rows;
    boundColumns = columns;
    boundCornerCount = corners;
    boundBorrowForce = borrow;
    boundTemporaryCloudHands = temporary;
    CopySlots(taiji, boundTaijiSlots);
    CopySlots(cloud, boundCloudSlots);
    boundConnections.clear();
    boundConnections.insert(boundConnections.end(), connections.begin(), connections.end());
    return true;
}

// ----- the scene objects -----

void TaijiFormationBoardVfx::RebuildVisuals() {
    // These lists point to nodes that are about to be destroyed, so they are emptied before the
    // children go.
    segments.clear();
    markers.clear();
    ambientParticles.clear();
    ballAnimations.clear();
    ++rebuildCount;
    Node* layer = root.Get();
    if (!layer) return;
    const bool cloud = temporaryCloudHands || (hasState && state.CloudHandsActive());
    forcePulse = {};
    // Walks from the last child down, so removing one does not shift the children still to be
    // visited.
    for (size_t k = layer->ChildCount(); k-- > 0;) {
        Node& child = layer->Child(k);
        if (child.IsDestroyed()) continue;
        // The cloud field outlives a rebuild while cloud hands stay on; otherwise every board
        // change would replay its entrance.
        if (cloud && cloudRim.Is(&child)) continue;
        // Completion effects still playing are spared so that a rebuild does not cut them off.
        if (child.Name().starts_with("TaijiStageCompletion_")) continue;
        // Only when the layer has no parent of its own does the cinematic live here.
        if (borrowForceCinematic.Is(&child)) continue;
        // Hidden first so the old node does not show beside its replacement if it lingers after
        // Destroy.
        child.SetActive(false);
        child.Destroy();
    }
    if (!cloud) {
        cloudRim = {};
        tideRenderer = {};
        tideWaves = {};
    } else if (!cloudRim) {
        // The zero point for the field's growth and tide in Step, set just when the field is newly
        // made.
        tideAt = Now();
        Node& rim = TaijiSealGraphic::Make(*layer, "TaijiMergeCloudHandsField", Seal::Tide);
        cloudRim = &rim;
        tideRenderer = rim.GetComponent<TaijiSealGraphic>();
        tideWaves = &TaijiSealGraphic::Make(rim, "TidalCrests", Seal::Waves);
    }
    if (!hasState || state.TaijiCount() <= 0) return;

    const bool borrow = state.BorrowForceActive();
    for (const TaijiConnectionRecord& c : state.Connections) {
        // A link belongs to the cloud when both of its ends do; one end is not enough.
        const bool bothCloud =
            Contains(state.CloudHandsSlots, c.FirstSlot) && Contains(state.CloudHandsSlots, c.SecondSlot);
        const Color colour =
            bothCloud || temporaryCloudHands ? Color{0.7f, 0.93f, 1, 0.38f} : Color{0.86f, 0.93f, 1, 0.25f};
        Node& link = CreateGraphic(Numbered("TaijiLink_", c.FirstSlot, c.SecondSlot), colour);
        segments.push_back({&link, c.FirstSlot, c.SecondSlot, false});
        // Feathers mark plain links. Cloud hands, temporary or not, and BorrowForce each replace
        // them with their own look.
        if (!bothCloud && !temporaryCloudHands && !borrow) {
            Node& feather = layer->CreateChild(Numbered("TaijiWhiteCraneFeather_", c.FirstSlot, c.SecondSlot));
            Centred(feather);
            TaijiSealGraphic::Make(feather, "Plume", Seal::Feather);
            segments.push_back({&feather, c.FirstSlot, c.SecondSlot, true});
        }
    }
    for (const int32_t slot : state.TaijiSlots) {
        if (!IsCornerSlot(slot, state.Rows, state.Columns)) continue;
        markers.push_back({&CreateRing(Numbered("TaijiSingleWhip_", slot), {1, 0.78f, 0.24f, 1}, 1.18f), slot});
    }
    // A corner slot that also belongs to cloud hands gets both rings; their scales of 1.18 and 1.1
    // keep them apart.
    for (const int32_t slot : state.CloudHandsSlots)
        markers.push_back({&CreateRing(Numbered("TaijiCloudHands_", slot), {0.36f, 0.93f, 1, 1}, 1.1f), slot});
    CreateFormationBallAnimations();
    if (!borrow) return;

    Node& field = TaijiSealGraphic::Make(*layer, "TaijiBorrowForceField", Seal::Frame);
    Node& arcs = TaijiSealGraphic::Make(field, "Resonance", Seal::Arcs);
    auto* resonance = arcs.GetComponent<TaijiSealGraphic>();
    // Handed to PulseBorrowForce and Step. Without this field the handle stays empty and pulses
    // are ignored.
    forcePulse = resonance;
    resonance->SetRendererAlpha(0.35f);
    CreateBorrowForceSeal();
    for (const int32_t slot : state.TaijiSlots) {
        markers.push_back({&CreateRing(Numbered("TaijiBorrowForceAura_", slot), {0.7f, 0.9f, 1, 1}, 1.22f), slot});
        for (int32_t i = 0; i < 3; ++i) {
            const Color colour = i == 1 ? Color{0.22f, 0.72f, 1, 0.88f} : Color{0.96f, 0.99f, 1, 0.92f};
            Node& mote = CreateGraphic(Numbered("TaijiBorrowParticle_", slot, i), colour);
            mote.Transform().SetSizeDelta(i == 0 ? Vector2{13, 3} : Vector2{9, 3});
            // The phase places three motes about a third of a turn apart, with an offset per slot
            // so that slots differ. Slot 2, mote 1 starts at 3.554 radians with a radius of 0.402
            // slot sides.
            ambientParticles.push_back({&mote, slot, 2.094f * static_cast<float>(i) + 0.73f * static_cast<float>(slot),
                                        0.36f + 0.042f * static_cast<float>(i)});
        }
    }
    CreateBorrowForceLightning();
}

// The beam stretches over a plain parent node, so callers set its length and thickness through the
// parent's size and turn it with the parent's rotation.
Node& TaijiFormationBoardVfx::CreateGraphic(std::string name, Color colour) {
    Node& node = root->CreateChild(std::move(name));
    Centred(node);
    CombatSoftGraphic& beam = CombatSoftGraphic::Create("Filament", node, CombatSoftGraphic::Shape::Beam, colour);
    beam.Transform().Stretch();
    return node;
}

// The scale is kept apart from the size, which UpdatePositions rewrites: on a slot side of 100 the
// size is 92, and a scale of 1.18 shows it at about 108.6. The colour's alpha is replaced by 0.24.
Node& TaijiFormationBoardVfx::CreateRing(std::string name, Color colour, float scale) {
    Node& node = root->CreateChild(std::move(name));
    Centred(node);
    Uniform(node, scale);
    Image& image = node.AddComponent<Image>();
    image.SetColor({colour.r, colour.g, colour.b, 0.24f});
    image.SetSprite(GetHollowHaloSprite());
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return node;
}

// Gives each listed slot balls of one style, chosen by rank: BorrowForce, then cloud hands, then
// SingleWhip. Temporary cloud hands widen the cloud style to every Taiji slot. With WhiteCrane
// alone there are no balls.
void TaijiFormationBoardVfx::CreateFormationBallAnimations() {
    if (!hasState || state.TaijiSlots.empty()) return;
    auto each = [this](const std::vector<int32_t>& slots, BallAnimationStyle style) {
        for (const int32_t slot : slots) CreateBallAnimation(slot, style);
    };
    if (state.BorrowForceActive())
        each(state.TaijiSlots, BallAnimationStyle::BorrowForce);
    else if (state.CloudHandsActive())
        each(temporaryCloudHands ? state.TaijiSlots : state.CloudHandsSlots, BallAnimationStyle::CloudHands);
    else if (temporaryCloudHands)
        each(state.TaijiSlots, BallAnimationStyle::CloudHands);
    else if (state.SingleWhipActive())
        each(state.TaijiSlots, BallAnimationStyle::SingleWhip);
}

void TaijiFormationBoardVfx::CreateBallAnimation(int32_t slot, BallAnimationStyle style) {
    const BallLook& look = LookOf(style);
    Node& ball = root->CreateChild(Numbered(look.prefix, slot));
    Centred(ball);
    CanvasGroup& group = PassiveGroup(ball);

    Node& halo = UI::UiFactory::CirclePanel("Halo", ball, look.halo, {0.08f, 0.08f}, {0.92f, 0.92f});
    Image* haloImage = halo.GetComponent<Image>();
    haloImage->SetSprite(GetHollowHaloSprite());
    haloImage->SetPreserveAspect(true);
    haloImage->SetRaycastTarget(false);
    CombatSoftGraphic::Create("RimFilament", halo, CombatSoftGraphic::Shape::Arc,
                              {look.rim.r, look.rim.g, look.rim.b, 0.36f})
        .Transform()
        .Stretch();

    // Both anchors lie on the ball's centre, so the accents have no size of their own until
    // UpdatePositions sets one.
    Node& orbitA = UI::UiFactory::CirclePanel("OrbitA", ball, look.orbitA, {0.5f, 0.5f}, {0.5f, 0.5f});
    Node& orbitB = UI::UiFactory::CirclePanel("OrbitB", ball, look.orbitB, {0.5f, 0.5f}, {0.5f, 0.5f});
    Image* imageA = orbitA.GetComponent<Image>();
    Image* imageB = orbitB.GetComponent<Image>();
    imageA->SetRaycastTarget(false);
    imageB->SetRaycastTarget(false);
    Platform::Canvas::Outline& outlineA = UI::UiFactory::AddOutline(*imageA, {0.96f, 0.98f, 1, 0.72f}, {1.5f, -1.5f});
    Platform::Canvas::Outline& outlineB = UI::UiFactory::AddOutline(
        *imageB, {look.rim.r, look.rim.g, look.rim.b, look.orbitBOutlineAlpha}, {1.5f, -1.5f});
    // With the wisp sprite both accents share one pale tint and lose their outlines, which would
    // frame the soft shape. Without it they stay circles in the style's own colours.
    if (SpriteRef wisp = Visuals::PremiumCombatAssets::SpiritWisp()) {
        for (Image* image : {imageA, imageB}) {
            image->SetSprite(wisp);
            image->SetColor({0.9f, 0.97f, 1, 0.56f});
            image->SetPreserveAspect(true);
        }
        outlineA.SetEnabled(false);
        outlineB.SetEnabled(false);
    }
    // The phase of 0.63 per slot keeps neighbouring balls out of step. The diameter starts at 0
    // and is filled in by UpdatePositions.
    ballAnimations.push_back(
        {&ball, &halo, &orbitA, &orbitB, &group, slot, 0.63f * static_cast<float>(slot), 0.0f, style});
}

void TaijiFormationBoardVfx::CreateBorrowForceSeal() {
    // Anchored to fractions of the layer, 32% of its width and 54% of its height, so it follows
    // the layer's size without being laid out per slot.
    Node& seal = UI::UiFactory::CirclePanel("TaijiBorrowForceSeal", *root, {0.7f, 0.89f, 1, 0.17f}, {0.34f, 0.23f},
                                            {0.66f, 0.77f});
    Image* ring = seal.GetComponent<Image>();
    ring->SetRaycastTarget(false);
    ring->SetSprite(GetHollowHaloSprite());
    Node& core = UI::UiFactory::CirclePanel("YinYangCore", seal, {0.96f, 0.98f, 1, 0.16f}, {0.2f, 0.2f}, {0.8f, 0.8f});
    Image* heart = core.GetComponent<Image>();
    heart->SetRaycastTarget(false);
    heart->SetSprite(Visuals::PremiumCombatAssets::SpiritWisp());
    heart->SetPreserveAspect(true);
}

void TaijiFormationBoardVfx::CreateBorrowForceLightning() {
    if (!hasState || state.TaijiCount() < 2) return;
    const std::vector<TaijiConnectionRecord>& links = state.Connections;
    // Every second link gets a strand, warm and cold in turn: with five links, 0 and 4 are warm
    // and 2 is cold. Strands are stored as segments, so they are placed exactly like the links
    // they cover.
    for (size_t i = 0; i < links.size(); i += 2) {
        const Color colour = i % 4 == 0 ? Color{1, 0.87f, 0.5f, 0.76f} : Color{0.45f, 0.93f, 1, 0.72f};
        Node& strand =
            CreateGraphic(Numbered("TaijiBorrowLightning_", links[i].FirstSlot, links[i].SecondSlot), colour);
        segments.push_back({&strand, links[i].FirstSlot, links[i].SecondSlot, false});
    }
}

// ----- the hollow halo -----

uint8_t TaijiFormationBoardVfx::HollowHaloAlpha(int32_t row, int32_t column) {
    const float di = static_cast<float>(row) - 63.5f, dj = static_cast<float>(column) - 63.5f;
    const float r = std::sqrt(di * di + dj * dj) / 64.0f;
    if (r < 0.79f || r >= 0.99f) return 0;
    const float alpha = r < 0.89f ? 0.82f * SmoothStep(Clamp01((r - 0.79f) / 0.1f))
                                  : 0.82f * (1.0f - SmoothStep(Clamp01((r - 0.89f) / 0.1f)));
    return static_cast<uint8_t>(std::clamp(Platform::Numbers::RoundHalfToEven(alpha * 255.0f), 0.0f, 255.0f));
}

// All rings and halos share this one cached sprite. It is a white mask, so each image gives it its
// own colour.
SpriteRef TaijiFormationBoardVfx::GetHollowHaloSprite() {
    static UI::PaintedSprite cache;
    return cache.Get([](Platform::Render::IGraphicsDevice& device,
                        std::shared_ptr<Platform::Render::Texture2D>& texture) {
        // The halo's alpha is written row first.
        return UI::PaintedSprite::WhiteMask(device, texture, HollowHaloSize, "TaijiHollowHalo", "TaijiHollowHaloSprite",
                                            128.0f, [](int32_t x, int32_t y) { return HollowHaloAlpha(y, x); });
    });
}

// ----- positions and motion -----

void TaijiFormationBoardVfx::UpdatePositions() {
    Node* layer = root.Get();
    if (!layer) return;
    // Cleared once the layer is known to exist; without a layer the request stays pending.
    positionsDirty = false;
    // Cached centres are in the layer's local space, while nodes are placed from the middle of its
    // rect. With that middle at (300, 200), a slot at (350, 200) is placed at (50, 0).
    const Vector2 origin = layer->Transform().GetRect().center();
    for (const Segment& segment : segments) {
        Node* node = segment.Rect.Get();
        if (!node) continue;
        Vector2 a, b;
        // A link needs both ends; if either anchor is missing it is hidden and comes back once a
        // later layout finds both.
        if (!TryGetLocalCenter(segment.FirstSlot, a) || !TryGetLocalCenter(segment.SecondSlot, b)) {
            node->SetActive(false);
            continue;
        }
        node->SetActive(true);
        auto& t = node->Transform();
        t.SetAnchoredPosition((a + b) * 0.5f - origin);
        const float m = SlotSide(segment.FirstSlot);
        const Vector2 d = b - a;
        if (segment.IsFeather) {
            t.SetSizeDelta({m * 0.32f, m * 0.32f});
        } else {
            const float distance = std::sqrt(d.x * d.x + d.y * d.y);
            // Shortens the link by 0.65 of a slot side so it does not run under the balls. Centres
            // 120 apart with a side of 100 give 55 by 4.4; centres 60 apart would give -5, so the
            // minimum of 4 applies.
            t.SetSizeDelta({std::max(distance - 0.65f * m, 4.0f), std::max(0.044f * m, 2.0f)});
        }
        // Beams and feathers lie along their local +x axis, which this turns from the first slot
        // towards the second.
        t.SetRotation(std::atan2(d.y, d.x) * Degrees);
    }
    for (const Marker& marker : markers) {
        Node* node = marker.Rect.Get();
        if (!node) continue;
        Vector2 c;
        // The cached centre can outlast its node, so the live handle is tested too. The order
        // matters: the first call has already checked that the slot is a valid index.
        if (!TryGetLocalCenter(marker.Slot, c) || !anchors[static_cast<size_t>(marker.Slot)]) {
            node->SetActive(false);
            continue;
        }
        node->SetActive(true);
        const float side = std::max(0.92f * SlotSide(marker.Slot), 18.0f);
        node->Transform().SetAnchoredPosition(c - origin);
        node->Transform().SetSizeDelta({side, side});
    }
    for (BallAnimation& ball : ballAnimations) {
        Node* node = ball.Root.Get();
        if (!node) continue;
        Vector2 c;
        if (!TryGetLocalCenter(ball.Slot, c) || !anchors[static_cast<size_t>(ball.Slot)]) {
            node->SetActive(false);
            continue;
        }
        node->SetActive(true);
        // Stored because UpdateBallAnimations derives the accents' orbit from it. A slot side of
        // 100 gives a diameter of 108 and accents of about 25.4.
        ball.Diameter = std::max(1.08f * SlotSide(ball.Slot), 24.0f);
        node->Transform().SetAnchoredPosition(c - origin);
        node->Transform().SetSizeDelta({ball.Diameter, ball.Diameter});
        const float accent = std::max(0.235f * ball.Diameter, 8.0f);
        for (Node* a : {ball.AccentA.Get(), ball.AccentB.Get()})
            if (a) a->Transform().SetSizeDelta({accent, accent});
    }
}

void TaijiFormationBoardVfx::Update(float unscaledDeltaTime) { Step(Now(), unscaledDeltaTime); }

// Runs in the later pass, so anchors moved during this frame's updates are followed in the same
// frame.
void TaijiFormationBoardVfx::LateUpdate(float /*unscaledDeltaTime*/) { AfterStep(); }

void TaijiFormationBoardVfx::Step(float t, float dt) {
    CanvasGroup* breath = pulseGroup.Get();
    if (!breath) return;
    // Skips the work when there is nothing to animate; a negative cinematic time means that none
    // is running.
    if (ballAnimations.empty() && segments.empty() && !cloudRim && !activeStageCompletion &&
        borrowForceCinematicElapsed < 0.0f)
        return;
    // The whole overlay breathes between 0.815 and 0.925 alpha, on top of the alpha of each part.
    breath->SetAlpha(0.87f + 0.055f * std::sin(1.7f * t));
    if (Node* rim = cloudRim.Get()) {
        const float u = t - tideAt;
        // The field grows from 0.93 to full size in its first 0.38 s and then holds.
        Uniform(*rim, 0.93f + 0.07f * SmoothStep(Clamp01(u / 0.38f)));
        if (Platform::Canvas::Graphic* tide = tideRenderer.Get())
            tide->SetRendererAlpha(0.84f + 0.16f * std::cos(5.6f * u));
        if (Node* waves = tideWaves.Get()) {
            const float s = std::sin(4.0f * u);
            // The crests stretch one way as they flatten the other: s = 1 gives 1 by 0.974, and s
            // = -1 gives 0.986 by 1.
            waves->Transform().SetLocalScale({0.993f + 0.007f * s, 0.987f - 0.013f * s, 1.0f});
        }
    }
    if (Platform::Canvas::Graphic* pulse = forcePulse.Get()) {
        // Time since the last pulse as a share of 0.48 s. The squared fade drops quickly: halfway
        // through, the flash adds about 0.15 of its 0.61, and afterwards a slow shimmer between
        // 0.21 and 0.39 remains.
        const float p = Clamp01((t - forcePulseAt) / 0.48f);
        pulse->SetRendererAlpha(0.61f * (1.0f - p) * (1.0f - p) + 0.3f + 0.09f * std::sin(3.7f * t));
    }
    UpdateAmbientParticles(t);
    UpdateBallAnimations(t);
    UpdateBorrowForceCinematic(dt);
    UpdateStageCompletion(dt);
}

void TaijiFormationBoardVfx::AfterStep() {
    // Anchors are not polled while there is no formation or it has no Taiji slots.
    if (hasState && state.TaijiCount() > 0 && RefreshAnchorGeometry()) UpdatePositions();
}

void TaijiFormationBoardVfx::UpdateAmbientParticles(float t) {
    Node* layer = root.Get();
    if (!layer) return;
    const Vector2 origin = layer->Transform().GetRect().center();
    for (const AmbientParticle& mote : ambientParticles) {
        Node* node = mote.Rect.Get();
        if (!node) continue;
        Vector2 c;
        if (!TryGetLocalCenter(mote.Slot, c)) {
            node->SetActive(false);
            continue;
        }
        node->SetActive(true);
        // The angular speed depends on the slot: 0.84, 1 or 1.16 radians per second, so
        // neighbouring slots drift apart.
        const float a = mote.Phase + (0.84f + 0.16f * static_cast<float>(mote.Slot % 3)) * t;
        const float m = SlotSide(mote.Slot);
        auto& transform = node->Transform();
        transform.SetAnchoredPosition(c + Vector2{std::cos(a), std::sin(a)} * (mote.Radius * m) - origin);
        // A quarter turn past the radius lays the mote's long side along its path.
        transform.SetRotation(a * Degrees + 90.0f);
        Uniform(*node, 0.66f + 0.2f * std::sin(3.1f * t + mote.Phase));
    }
}

void TaijiFormationBoardVfx::UpdateBallAnimations(float t) {
    for (const BallAnimation& ball : ballAnimations) {
        Node* node = ball.Root.Get();
        // Hidden balls are skipped. Their motion is computed from t rather than summed up, so they
        // reappear at the right angle.
        if (!node || !node->ActiveInHierarchy()) continue;
        const BallLook& look = LookOf(ball.Style);
        // The speed is in degrees but the phase in radians, hence the conversion. Odd slots turn
        // the opposite way.
        const float turn = look.speed * t + ball.Phase * Degrees;
        node->Transform().SetRotation(ball.Slot % 2 != 0 ? -turn : turn);
        if (Node* halo = ball.Halo.Get()) {
            // A single swell after each rebuild, started 0.018 s later per slot so it ripples over
            // the board: slot 10 waits 0.18 s. The clamp makes the sine zero before and after its
            // 0.39 s.
            const float c = Clamp01((t - topologyAt - 0.018f * static_cast<float>(ball.Slot)) / 0.39f);
            Uniform(*halo, 1.0f + look.haloAmplitude * std::sin(ball.Phase + look.haloFrequency * t) +
                               0.14f * std::sin(Pi * c));
        }
        // The accents stay at fixed points on either side of the ball's centre, and the turning
        // root carries them round. A diameter of 108 with an orbit of 0.4 puts them 43.2 out.
        const float o = ball.Diameter * look.orbit;
        if (Node* a = ball.AccentA.Get()) {
            a->Transform().SetAnchoredPosition({o, 0});
            a->Transform().SetRotation(0);
        }
        if (Node* b = ball.AccentB.Get()) {
            b->Transform().SetAnchoredPosition({-o, 0});
            // Half a turn makes the second accent mirror the first, so both face the same way
            // along the circle.
            b->Transform().SetRotation(180);
        }
        if (CanvasGroup* group = ball.Group.Get())
            group->SetAlpha(look.groupBase + look.groupAmplitude * std::sin(look.groupFrequency * t + ball.Phase));
    }
}

} // namespace Pelloran::Visuals
