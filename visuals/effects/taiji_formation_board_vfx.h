#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "visuals/effects/taiji_formation_record.h"

namespace Pelloran::Visuals {

// The Taiji formation over one board: link beams with feather plumes, corner and Cloud Hands rings, an
// ornament spinning around every Taiji ball, the tide field while any Cloud Hands holds, and under Borrow
// Force a resonance field, a seal, auras, motes and lightning. Binds come from the board's refresh; the
// scene objects are replaced only when the formation changes, and are moved and animated in between. It
// also plays the activation cues, the one-at-a-time completion flourishes and the Borrow Force
// cinematic of newly reached stages.
class TaijiFormationBoardVfx final : public Platform::Canvas::Component {
public:
    enum FormationStage : int32_t {
        None = 0,
        SingleWhip = 1,
        WhiteCrane = 2,
        CloudHands = 4,
        BorrowForce = 8,
    };
    enum class BallAnimationStyle : int32_t { SingleWhip = 0, CloudHands = 1, BorrowForce = 2 };

    struct Segment {
        Platform::Canvas::Ref<Platform::Canvas::Node> Rect;
        int32_t FirstSlot = 0;
        int32_t SecondSlot = 0;
        bool IsFeather = false;
    };
    struct Marker {
        Platform::Canvas::Ref<Platform::Canvas::Node> Rect;
        int32_t Slot = 0;
    };
    struct AmbientParticle {
        Platform::Canvas::Ref<Platform::Canvas::Node> Rect;
        int32_t Slot = 0;
        float Phase = 0.0f;  // radians
        float Radius = 0.0f; // of the slot's smaller side
    };
    struct BallAnimation {
        Platform::Canvas::Ref<Platform::Canvas::Node> Root;
        Platform::Canvas::Ref<Platform::Canvas::Node> Halo;
        Platform::Canvas::Ref<Platform::Canvas::Node> AccentA;
        Platform::Canvas::Ref<Platform::Canvas::Node> AccentB;
        Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> Group;
        int32_t Slot = 0;
        float Phase = 0.0f; // radians
        float Diameter = 0.0f;
        BallAnimationStyle Style = BallAnimationStyle::SingleWhip;
    };
    struct StageCompletionView {
        FormationStage Stage = None;
        Platform::Canvas::Ref<Platform::Canvas::Node> Root;
        Platform::Canvas::Ref<Platform::Canvas::Node> Core;
        Platform::Canvas::Ref<Platform::Canvas::Node> OuterRing;
        Platform::Canvas::Ref<Platform::Canvas::Node> InnerRing;
        int32_t FirstSlot = 0;
        int32_t SecondSlot = 0;
        Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> Group;
        std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> Sparks;
        float Elapsed = 0.0f;
        float Duration = 0.0f;
    };

    static constexpr std::array<FormationStage, 3> StageOrder{SingleWhip, WhiteCrane, CloudHands};
    static constexpr float BorrowForceCinematicSeconds = 1.8f;
    static constexpr float BorrowForceScrollOpenSeconds = 0.6f;
    static constexpr std::string_view BorrowForceScrollPath = "Visuals/Taiji/TaijiBorrowForceScroll";

    // A stretched layer "TaijiFormationVfx" drawn above the parent's other children, holding the effect.
    // Throws ArgumentNullError("parent") without a parent.
    static TaijiFormationBoardVfx& Create(Platform::Canvas::Node* parent, bool playLocalCues);

    // formation may be null (no state); slotAnchors is indexed by slot, an entry may be null.
    void Bind(const TaijiFormationRecord* formation, std::span<Platform::Canvas::Node* const> slotAnchors,
              bool temporaryCloudHandsActive);
    // A Borrow Force hit: flashes the resonance and plays its cue, at most once per 0.14 s.
    void PulseBorrowForce();

    static FormationStage ResolveStages(const TaijiFormationRecord* formation);
    // The corner slots of a board: 0, columns - 1, columns x (rows - 1), rows x columns - 1; empty unless
    // both are positive.
    static std::vector<int32_t> CornerSlots(int32_t rows, int32_t columns);
    static bool IsCornerSlot(int32_t slot, int32_t rows, int32_t columns);
    static Platform::Color StageColor(FormationStage stage);

    // The white ring shared by every ring, halo and seal (made once per graphics device).
    static Platform::Canvas::SpriteRef GetHollowHaloSprite();
    static constexpr int32_t HollowHaloSize = 128;
    // The alpha byte of the hollow halo at a row and column.
    static uint8_t HollowHaloAlpha(int32_t row, int32_t column);

    // The per-frame step at unscaled time now, then the after-update step; the engine calls them through
    // Update and LateUpdate.
    void Step(float now, float deltaSeconds);
    void AfterStep();

    // For the owners' tests and tools.
    Platform::Canvas::Node* Root() const { return root.Get(); }
    const std::vector<Segment>& Segments() const { return segments; }
    const std::vector<Marker>& Markers() const { return markers; }
    const std::vector<AmbientParticle>& AmbientParticles() const { return ambientParticles; }
    const std::vector<BallAnimation>& BallAnimations() const { return ballAnimations; }
    FormationStage ActiveStages() const { return activeStages; }
    Platform::Canvas::Node* CloudRim() const { return cloudRim.Get(); }
    Platform::Canvas::Graphic* ForcePulse() const { return forcePulse.Get(); }
    Platform::Canvas::CanvasGroup* PulseGroup() const { return pulseGroup.Get(); }
    float TopologyAt() const { return topologyAt; }
    int64_t RebuildCount() const { return rebuildCount; }
    const std::deque<FormationStage>& PendingStageCompletions() const { return pendingStageCompletions; }
    FormationStage PlayedStageCompletions() const { return playedStageCompletions; }
    FormationStage ActiveCompletionStage() const { return activeCompletionStage; }
    const StageCompletionView* ActiveStageCompletion() const {
        return activeStageCompletion ? &*activeStageCompletion : nullptr;
    }
    Platform::Canvas::Node* BorrowForceCinematic() const { return borrowForceCinematic.Get(); }
    float BorrowForceCinematicElapsed() const { return borrowForceCinematicElapsed; }
    Platform::Canvas::Node* BorrowForceScroll() const { return borrowForceScroll.Get(); }
    Platform::Canvas::Node* ScrollPainting() const { return scrollPainting.Get(); }
    Platform::Canvas::Node* BorrowForceLeftRoll() const { return borrowForceLeftRoll.Get(); }
    Platform::Canvas::Node* BorrowForceRightRoll() const { return borrowForceRightRoll.Get(); }
    Platform::Canvas::Node* BorrowForceSeal() const { return borrowForceSeal.Get(); }
    Platform::Canvas::Node* ForceCorona() const { return forceCorona.Get(); }
    Platform::Canvas::CanvasGroup* InkWash() const { return inkWash.Get(); }
    Platform::Canvas::CanvasGroup* BorrowForceRevealGroup() const { return borrowForceRevealGroup.Get(); }
    Platform::Canvas::CanvasGroup* BorrowForceCinematicGroup() const { return borrowForceCinematicGroup.Get(); }

    void Update(float unscaledDeltaTime) override;
    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(true, true); }
    void OnDestroy() override;

private:
    friend class Platform::Canvas::Node;
    TaijiFormationBoardVfx() = default;

    float Now() const;
    // "SingleWhip", "WhiteCrane", "CloudHands" (the flourishes are named by it).
    static const char* StageName(FormationStage stage);
    void PlayActivations(FormationStage stages, bool mergeCloudHands);
    void BindAnchors(std::span<Platform::Canvas::Node* const> source);
    bool RefreshAnchorGeometry();
    bool TryGetLocalCenter(int32_t slot, Platform::Vector2& centre) const;
    float SlotSide(int32_t slot) const;
    bool RefreshFormationCache(const TaijiFormationRecord* formation, bool temporary);
    static bool SameSlots(const std::vector<int32_t>& a, const std::vector<int32_t>& b);
    static void CopySlots(const std::vector<int32_t>& source, std::vector<int32_t>& target);
    void RebuildVisuals();
    Platform::Canvas::Node& CreateGraphic(std::string name, Platform::Color colour);
    Platform::Canvas::Node& CreateRing(std::string name, Platform::Color colour, float scale);
    void CreateFormationBallAnimations();
    void CreateBallAnimation(int32_t slot, BallAnimationStyle style);
    void CreateBorrowForceSeal();
    void CreateBorrowForceLightning();
    void UpdatePositions();
    void UpdateAmbientParticles(float t);
    void UpdateBallAnimations(float t);

    // Stage completions and the Borrow Force cinematic.
    void EnqueueStageCompletions(FormationStage entering);
    void TryStartNextStageCompletion();
    StageCompletionView CreateStageCompletion(FormationStage stage);
    void RetireCompletion();
    void UpdateStageCompletion(float deltaSeconds);
    void UpdateBorrowForceCinematic(float delta);
    void PlayBorrowForceCinematic();
    Platform::Canvas::Node& CreateScrollRoll(std::string name);
    static void PositionScrollRoll(Platform::Canvas::Node* roll, float anchorX, float direction, float unfold);

    std::vector<Segment> segments;
    std::vector<Marker> markers;
    std::vector<AmbientParticle> ambientParticles;
    std::vector<BallAnimation> ballAnimations;
    std::deque<FormationStage> pendingStageCompletions;
    Platform::Canvas::Ref<Platform::Canvas::Node> root;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> anchors;
    std::vector<Platform::Vector2> anchorCenters;
    std::vector<Platform::Vector2> anchorSizes;
    std::vector<bool> anchorAvailable;
    bool positionsDirty = false;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> pulseGroup;
    Platform::Canvas::Ref<Platform::Canvas::Node> cloudRim;
    Platform::Canvas::Ref<Platform::Canvas::Graphic> forcePulse;
    float forcePulseAt = -std::numeric_limits<float>::infinity();
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> inkWash;
    Platform::Canvas::Ref<Platform::Canvas::Node> chargeRays;
    Platform::Canvas::Ref<Platform::Canvas::Graphic> tideRenderer;
    Platform::Canvas::Ref<Platform::Canvas::Node> tideWaves;
    float tideAt = 0.0f;
    Platform::Canvas::Ref<Platform::Canvas::Node> forceCorona;
    float topologyAt = 0.0f;
    bool hasState = false;
    TaijiFormationRecord state;
    std::vector<int32_t> boundTaijiSlots;
    std::vector<int32_t> boundCloudSlots;
    std::vector<TaijiConnectionRecord> boundConnections;
    bool hasFormationCache = false;
    bool boundFormationEmpty = true;
    int32_t boundRows = 0, boundColumns = 0, boundCornerCount = 0;
    bool boundBorrowForce = false, boundTemporaryCloudHands = false;
    bool temporaryCloudHands = false;
    bool playLocalCues = false;
    bool hasStageBaseline = false;
    FormationStage activeStages = None;
    FormationStage playedStageCompletions = None;
    FormationStage activeCompletionStage = None;
    std::optional<StageCompletionView> activeStageCompletion;
    Platform::Canvas::Ref<Platform::Canvas::Node> borrowForceCinematic;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> borrowForceCinematicGroup;
    Platform::Canvas::Ref<Platform::Canvas::Node> borrowForceScroll;
    Platform::Canvas::Ref<Platform::Canvas::Node> scrollPainting;
    Platform::Canvas::Ref<Platform::Canvas::Node> borrowForceLeftRoll;
    Platform::Canvas::Ref<Platform::Canvas::Node> borrowForceRightRoll;
    Platform::Canvas::Ref<Platform::Canvas::Node> borrowForceSeal;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> borrowForceRevealGroup;
    Platform::Canvas::SpriteRef borrowForceScrollSprite;
    float borrowForceCinematicElapsed = -1.0f;
    int64_t rebuildCount = 0;
};

inline TaijiFormationBoardVfx::FormationStage operator|(TaijiFormationBoardVfx::FormationStage a,
                                                        TaijiFormationBoardVfx::FormationStage b) {
    return static_cast<TaijiFormationBoardVfx::FormationStage>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
inline TaijiFormationBoardVfx::FormationStage operator&(TaijiFormationBoardVfx::FormationStage a,
                                                        TaijiFormationBoardVfx::FormationStage b) {
    return static_cast<TaijiFormationBoardVfx::FormationStage>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
inline TaijiFormationBoardVfx::FormationStage operator~(TaijiFormationBoardVfx::FormationStage a) {
    return static_cast<TaijiFormationBoardVfx::FormationStage>(~static_cast<int32_t>(a) & 15);
}

} // namespace Pelloran::Visuals
