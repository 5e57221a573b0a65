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
class TaijiFormationBoardVfx final : public Platform::Ui::Component {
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
        Platform::Ui::Ref<Platform::Ui::Node> Rect;
        int32_t FirstSlot = 0;
        int32_t SecondSlot = 0;
        bool IsFeather = false;
    };
    struct Marker {
        Platform::Ui::Ref<Platform::Ui::Node> Rect;
        int32_t Slot = 0;
    };
    struct AmbientParticle {
        Platform::Ui::Ref<Platform::Ui::Node> Rect;
        int32_t Slot = 0;
        float Phase = 0.0f;  // radians
        float Radius = 0.0f; // of the slot's smaller side
    };
    struct BallAnimation {
        Platform::Ui::Ref<Platform::Ui::Node> Root;
        Platform::Ui::Ref<Platform::Ui::Node> Halo;
        Platform::Ui::Ref<Platform::Ui::Node> AccentA;
        Platform::Ui::Ref<Platform::Ui::Node> AccentB;
        Platform::Ui::Ref<Platform::Ui::CanvasGroup> Group;
        int32_t Slot = 0;
        float Phase = 0.0f; // radians
        float Diameter = 0.0f;
        BallAnimationStyle Style = BallAnimationStyle::SingleWhip;
    };
    struct StageCompletionView {
        FormationStage Stage = None;
        Platform::Ui::Ref<Platform::Ui::Node> Root;
        Platform::Ui::Ref<Platform::Ui::Node> Core;
        Platform::Ui::Ref<Platform::Ui::Node> OuterRing;
        Platform::Ui::Ref<Platform::Ui::Node> InnerRing;
        int32_t FirstSlot = 0;
        int32_t SecondSlot = 0;
        Platform::Ui::Ref<Platform::Ui::CanvasGroup> Group;
        std::vector<Platform::Ui::Ref<Platform::Ui::Node>> Sparks;
        float Elapsed = 0.0f;
        float Duration = 0.0f;
    };

    static constexpr std::array<FormationStage, 3> StageOrder{SingleWhip, WhiteCrane, CloudHands};
    static constexpr float BorrowForceCinematicSeconds = 1.8f;
    static constexpr float BorrowForceScrollOpenSeconds = 0.6f;
    static constexpr std::string_view BorrowForceScrollPath = "Visuals/Taiji/TaijiBorrowForceScroll";

    // A stretched layer "TaijiFormationVfx" drawn above the parent's other children, holding the effect.
    // Throws ArgumentNullError("parent") without a parent.
    static TaijiFormationBoardVfx& Create(Platform::Ui::Node* parent, bool playLocalCues);

    // formation may be null (no state); slotAnchors is indexed by slot, an entry may be null.
    void Bind(const TaijiFormationRecord* formation, std::span<Platform::Ui::Node* const> slotAnchors,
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
    static Platform::Ui::SpriteRef GetHollowHaloSprite();
    static constexpr int32_t HollowHaloSize = 128;
    // The alpha byte of the hollow halo at a row and column.
    static uint8_t HollowHaloAlpha(int32_t row, int32_t column);

    // The per-frame step at unscaled time now, then the after-update step; the engine calls them through
    // Update and LateUpdate.
    void Step(float now, float deltaSeconds);
    void AfterStep();

    // For the owners' tests and tools.
    Platform::Ui::Node* Root() const { return root.Get(); }
    const std::vector<Segment>& Segments() const { return segments; }
    const std::vector<Marker>& Markers() const { return markers; }
    const std::vector<AmbientParticle>& AmbientParticles() const { return ambientParticles; }
    const std::vector<BallAnimation>& BallAnimations() const { return ballAnimations; }
    FormationStage ActiveStages() const { return activeStages; }
    Platform::Ui::Node* CloudRim() const { return cloudRim.Get(); }
    Platform::Ui::Graphic* ForcePulse() const { return forcePulse.Get(); }
    Platform::Ui::CanvasGroup* PulseGroup() const { return pulseGroup.Get(); }
    float TopologyAt() const { return topologyAt; }
    int64_t RebuildCount() const { return rebuildCount; }
    const std::deque<FormationStage>& PendingStageCompletions() const { return pendingStageCompletions; }
    FormationStage PlayedStageCompletions() const { return playedStageCompletions; }
    FormationStage ActiveCompletionStage() const { return activeCompletionStage; }
    const StageCompletionView* ActiveStageCompletion() const {
        return activeStageCompletion ? &*activeStageCompletion : nullptr;
    }
    Platform::Ui::Node* BorrowForceCinematic() const { return borrowForceCinematic.Get(); }
    float BorrowForceCinematicElapsed() const { return borrowForceCinematicElapsed; }
    Platform::Ui::Node* BorrowForceScroll() const { return borrowForceScroll.Get(); }
    Platform::Ui::Node* ScrollPainting() const { return scrollPainting.Get(); }
    Platform::Ui::Node* BorrowForceLeftRoll() const { return borrowForceLeftRoll.Get(); }
    Platform::Ui::Node* BorrowForceRightRoll() const { return borrowForceRightRoll.Get(); }
    Platform::Ui::Node* BorrowForceSeal() const { return borrowForceSeal.Get(); }
    Platform::Ui::Node* ForceCorona() const { return forceCorona.Get(); }
    Platform::Ui::CanvasGroup* InkWash() const { return inkWash.Get(); }
    Platform::Ui::CanvasGroup* BorrowForceRevealGroup() const { return borrowForceRevealGroup.Get(); }
    Platform::Ui::CanvasGroup* BorrowForceCinematicGroup() const { return borrowForceCinematicGroup.Get(); }

    void Update(float unscaledDeltaTime) override;
    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(true, true); }
    void OnDestroy() override;

private:
    friend class Platform::Ui::Node;
    TaijiFormationBoardVfx() = default;

    float Now() const;
    // "SingleWhip", "WhiteCrane", "CloudHands" (the flourishes are named by it).
    static const char* StageName(FormationStage stage);
    void PlayActivations(FormationStage stages, bool mergeCloudHands);
    void BindAnchors(std::span<Platform::Ui::Node* const> source);
    bool RefreshAnchorGeometry();
    bool TryGetLocalCenter(int32_t slot, Platform::Vector2& centre) const;
    float SlotSide(int32_t slot) const;
    bool RefreshFormationCache(const TaijiFormationRecord* formation, bool temporary);
    static bool SameSlots(const std::vector<int32_t>& a, const std::vector<int32_t>& b);
    static void CopySlots(const std::vector<int32_t>& source, std::vector<int32_t>& target);
    void RebuildVisuals();
    Platform::Ui::Node& CreateGraphic(std::string name, Platform::Color colour);
    Platform::Ui::Node& CreateRing(std::string name, Platform::Color colour, float scale);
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
    Platform::Ui::Node& CreateScrollRoll(std::string name);
    static void PositionScrollRoll(Platform::Ui::Node* roll, float anchorX, float direction, float unfold);

    std::vector<Segment> segments;
    std::vector<Marker> markers;
    std::vector<AmbientParticle> ambientParticles;
    std::vector<BallAnimation> ballAnimations;
    std::deque<FormationStage> pendingStageCompletions;
    Platform::Ui::Ref<Platform::Ui::Node> root;
    std::vector<Platform::Ui::Ref<Platform::Ui::Node>> anchors;
    std::vector<Platform::Vector2> anchorCenters;
    std::vector<Platform::Vector2> anchorSizes;
    std::vector<bool> anchorAvailable;
    bool positionsDirty = false;
    Platform::Ui::Ref<Platform::Ui::CanvasGroup> pulseGroup;
    Platform::Ui::Ref<Platform::Ui::Node> cloudRim;
    Platform::Ui::Ref<Platform::Ui::Graphic> forcePulse;
    float forcePulseAt = -std::numeric_limits<float>::infinity();
    Platform::Ui::Ref<Platform::Ui::CanvasGroup> inkWash;
    Platform::Ui::Ref<Platform::Ui::Node> chargeRays;
    Platform::Ui::Ref<Platform::Ui::Graphic> tideRenderer;
    Platform::Ui::Ref<Platform::Ui::Node> tideWaves;
    float tideAt = 0.0f;
    Platform::Ui::Ref<Platform::Ui::Node> forceCorona;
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
    Platform::Ui::Ref<Platform::Ui::Node> borrowForceCinematic;
    Platform::Ui::Ref<Platform::Ui::CanvasGroup> borrowForceCinematicGroup;
    Platform::Ui::Ref<Platform::Ui::Node> borrowForceScroll;
    Platform::Ui::Ref<Platform::Ui::Node> scrollPainting;
    Platform::Ui::Ref<Platform::Ui::Node> borrowForceLeftRoll;
    Platform::Ui::Ref<Platform::Ui::Node> borrowForceRightRoll;
    Platform::Ui::Ref<Platform::Ui::Node> borrowForceSeal;
    Platform::Ui::Ref<Platform::Ui::CanvasGroup> borrowForceRevealGroup;
    Platform::Ui::SpriteRef borrowForceScrollSprite;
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
