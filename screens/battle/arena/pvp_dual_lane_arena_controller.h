#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/maps/board_render_metrics.h"
#include "core/maps/board_skin_definition.h"
#include "core/maps/board_skin_resolver.h"
#include "core/maps/lane_orientation.h"
#include "core/maps/resolved_board_skin.h"
#include "core/match/arena_frame_buffers.h"
#include "core/match/match_fwd.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "core/records/match_snapshot.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "screens/battle/arena/pvp_dual_lane_arena_context.h"
#include "screens/battle/look/battlefield_presentation_theme.h"

namespace Pelloran::Visuals {

class DamageNumberSystem;

} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Battle {

class BattleLaneView;
class BattleLaneEffects;
class ArenaPresentationSync;
class PvpArenaCommandPresentations;
class PvpArenaControls;
class PvpBossDrawView;

// The PvP arena on its root rectangle: shows the authority's validated frames on two lanes, a header
// and the round bar, and hands every accepted frame to the arena's parts in a fixed order. It never
// changes the match. Main thread only.
class PvpDualLaneArenaController final : public Platform::Canvas::Component {
public:
    using MatchSnapshot = Core::Records::MatchSnapshot;

    PvpDualLaneArenaController();
    ~PvpDualLaneArenaController() override;

    // Builds the screen under the root and shows the initial frame (already validated by the builder).
    void Initialize(Platform::Canvas::Node& arenaRoot, const PvpDualLaneArenaContext* arenaContext,
                    const MatchSnapshot& acceptedInitial);

    // Once per frame with the unscaled frame time.
    void Advance(float deltaSeconds);
    // Shows a given frame (a copy is kept); throws for a frame the arena refuses.
    void Render(const MatchSnapshot& value);
    // True once a refused frame ended the match; the arena then takes no frame and no command.
    bool OutOfStep() const { return outOfStep; }

    // The shared state of the arena's parts.
    PvpArenaScene& Scene() { return scene; }
    const PvpArenaScene& Scene() const { return scene; }

    // Each lane's enemies against the path of its player's map lane; throws for a frame that cannot be shown.
    static void ValidateEnemyPresentationSnapshot(const MatchSnapshot* value, const Core::Maps::BattleMapInstance* map);

    // The preview capture's hooks (the capture mode reads a match's evidence through them); a match that never calls
    // them shows exactly what it would without them.
    using DamageSequenceByPlayer = std::map<std::string, int64_t, std::less<>>;
    static constexpr std::string_view CrowdEvidencePolicy =
        "lodPolicy=pvp-canonical-crowd-v1,arcWindow=96,leadDiameter=72,representativeDiameter=56,miniDiameter=8,"
        "miniAlpha=0.42; ";
    // Clears the shown numbers so that each lane's selected event is the next one shown. Throws
    // ArgumentError unless every lane, and only those, has a sequence of at least 1.
    void PrepareDamageNumberEvidence(const DamageSequenceByPlayer* selectedSequenceByPlayer);
    // Clears the shown numbers so that no event up to each lane's given sequence shows. Throws
    // ArgumentError unless every lane, and only those, has a sequence of at least 0.
    void PrepareGeometryEvidence(const DamageSequenceByPlayer* latestSequenceByPlayer);
    // A shown number of the lane player that is readable: text, alpha above 0.05, wholly inside the layer.
    bool TryGetVisibleDamageNumberEvidence(std::string_view playerId, int64_t sequence, std::string& text,
                                           Platform::Vector2& position) const;
    bool TryGetActiveDamageNumberPosition(int64_t sequence, Platform::Vector2& position) const;
    bool TryGetActiveDamageNumberStartPosition(std::string_view playerId, int64_t sequence,
                                               Platform::Vector2& position) const;
    // True once the round banner has run out and faded; the alpha is 1 without a banner.
    bool TryGetPvpEvidenceTransientUiSettled(float& roundTransitionAlpha) const;
    // Both lanes' crowd self-checks, top lane first; true when both hold, every target has left the spawn
    // gate and at least one lane's target is a representative.
    bool TryGetEnemyCrowdPresentationEvidence(int32_t firstRelevantSegmentIndex, int32_t targetSegmentIndex,
                                              int64_t minimumProgressFixed, int64_t maximumProgressFixed,
                                              std::string& summary) const;
    // The round's boss draw, when the match has one: the capture holds it at rest.
    PvpBossDrawView* BossDraw() const { return bossDraw.get(); }

protected:
    void OnDestroy() override;

private:
    // The tests read what the arena built and show frames through it.
    friend struct PvpDualLaneArenaControllerTestAccess;

    using LaneSnapshot = Core::Records::LaneSnapshot;
    using LaneOrientation = Core::Maps::LaneOrientation;

    static constexpr Platform::Color Cyan = BattlefieldPresentationTheme::Ice;
    static constexpr Platform::Color Gold = BattlefieldPresentationTheme::Gold;
    static constexpr Platform::Rect FallbackTopRegion{0.0f, 0.595f, 1.0f, 0.322f};
    static constexpr Platform::Rect FallbackBottomRegion{0.0f, 0.235f, 1.0f, 0.322f};
    static constexpr Platform::Color BackgroundColor{0.11372549f, 0.21568628f, 0.22745098f, 1.0f};
    static constexpr std::string_view BackgroundArtwork = "UI/BattlePresentation/OverclockAtelier";
    static constexpr Platform::Color RoundBarFill{0.035f, 0.055f, 0.13f, 0.98f};
    static constexpr Platform::Color RoundBarBorder{0.34f, 0.76f, 1.0f, 0.9f};
    static constexpr Platform::Color SurrenderFill{0.34f, 0.08f, 0.16f, 1.0f};
    static constexpr Platform::Color SurrenderBorder{0.92f, 0.3f, 0.42f, 1.0f};
    static constexpr Platform::Color TimerWarning{0.627451f, 0.18431373f, 0.13333334f, 1.0f};
    static constexpr int32_t TimerWarningSeconds = 10;
    static constexpr float RoundTransitionDuration = 0.85f;
    static constexpr int32_t DamageNumberPoolSize = 96;
    static constexpr std::string_view RuntimeFallbackSkinId = "pvp-runtime-cosmic";
    static constexpr std::string_view RuntimeFallbackMetricsId = "pvp-runtime-fallback";

    // Player-facing texts (sources for the translation service).
    static constexpr std::string_view TitleText = "對戰模式";
    static constexpr std::string_view ExitText = "返回";
    static constexpr std::string_view SurrenderText = "投降";
    static constexpr std::string_view BossWord = "首領";
    static constexpr std::string_view RoundText = "第 {0} 回合";
    static constexpr std::string_view RoundNamedText = "第 {0} 回合 · {1}";
    static constexpr std::string_view BossDefeatedText = "首領擊破";

    // What the arena logs once when it ends a match it can no longer follow.
    static constexpr std::string_view OutOfStepLog = "PvP arena refused an authority frame; match ended out of step: ";

    // Validates and shows one frame; throws for a refused frame before anything changes. A detached
    // frame is taken over (moved from); any other is copied.
    void AcceptFrame(MatchSnapshot* value, bool detached);
    // Pulls the authority's frame when it changed and accepts it.
    void RefreshAuthoritySnapshot();
    void AdvanceTransientUi(float deltaSeconds);
    void Dispose();

    // A copy of the frame on screen, made at most once per accepted frame; null before the first frame.
    // After the arena ended a match out of step, the finished copy it reported.
    const MatchSnapshot* Snapshot();
    bool IsDisposed() const { return disposed; }
    const std::string& LocalPlayerId() const { return scene.LocalPlayerId; }
    const std::string& OutOfStepReason() const { return outOfStepReason; }

    void PreflightLanePresentations(const MatchSnapshot* value) const;
    static const LaneSnapshot* ReadLane(const MatchSnapshot* state, std::string_view id) {
        return PvpArenaScene::ReadLane(state, id);
    }
    static const Core::Records::MatchPlayerDescriptor* ReadCaptain(const MatchSnapshot* state, std::string_view id) {
        return PvpArenaScene::ReadCaptain(state, id);
    }

    // Lanes, skins and the round bar.
    BattleLaneView* ResolveLaneView(std::string_view playerId) const { return scene.ResolveLaneView(playerId); }
    std::shared_ptr<const Core::Maps::ResolvedBoardSkin> ResolveBoardSkin(LaneOrientation presentationOrientation,
                                                                          Core::Maps::BoardViewRole role,
                                                                          std::string_view playerId);
    const std::shared_ptr<Core::Maps::BoardSkinDefinition>& EnsureRuntimeFallbackBoardSkin();
    void BindRound(const MatchSnapshot& value);

    // What the arena built.
    Platform::Canvas::Node* Root() const { return root.Get(); }
    const std::vector<std::unique_ptr<BattleLaneView>>& LaneViews() const { return laneViews; }
    const std::vector<std::unique_ptr<BattleLaneEffects>>& LaneEffects() const { return laneEffects; }
    Platform::Canvas::Text* RoundLabel() const { return roundLabel.Get(); }
    Platform::Canvas::Text* TimerLabel() const { return timerLabel.Get(); }
    Platform::Canvas::Text* RoundTransitionLabel() const { return roundTransitionLabel.Get(); }
    Platform::Canvas::CanvasGroup* RoundTransitionGroup() const { return roundTransitionGroup.Get(); }
    float RoundTransitionSeconds() const { return roundTransitionSeconds; }
    int64_t RenderedAuthorityRevision() const { return renderedAuthorityRevision; }
    const std::shared_ptr<Core::Maps::BoardSkinDefinition>& RuntimeFallbackBoardSkin() const {
        return runtimeFallbackBoardSkin;
    }

    // The hunter's blade effects (made on first use) and the rectangle they play over.
    Visuals::HunterBladeVfxController* HunterBladeVfx() const { return scene.HunterBladeVfx; }
    Platform::Canvas::Node* HunterBladeViewport() const;

    // The arena's parts, in the order a frame reaches them.
    PvpArenaCommandPresentations* Commands() const { return commands.get(); }
    PvpArenaControls* Controls() const { return controls.get(); }
    ArenaPresentationSync* Presentation() const { return presentation.get(); }

    void BuildCosmicBackground();
    void BuildLanes(const MatchSnapshot& initial);
    void CreateLane(const Core::Maps::BattleLaneInstance& lane, LaneOrientation presentationOrientation,
                    Platform::Rect region, bool acceptsInput, const std::string& playerId);
    void BuildHeader();
    void BuildCenterRoundBar();
    void BuildRoundTransition();
    void SwapIn(MatchSnapshot&& frame, std::optional<MatchSnapshot> floor, bool floorIsFrame);
    void PresentFrame(const MatchSnapshot* previous);
    void ShowBossDefeated(const LaneSnapshot* previousLocal);
    // The frame loop's and the commands' road: a refused frame ends the match instead of escaping.
    void RefreshOrEndOutOfStep();
    void EndOutOfStep(const std::string& reason);
    void DetachLaneEffects();
    void ReleaseAll(bool releaseEffects);
    bool Blocked() const;
    bool HasBossDraw() const { return static_cast<bool>(bossDraw); }
    void RequestSurrender();
    void PrimeDamageCursors(const DamageSequenceByPlayer* sequences, int64_t minimum, int64_t offset,
                            const char* message, const char* paramName);
    Visuals::DamageNumberSystem* DamageLayer() const;
    Core::Match::IVersionedBattleAuthority* Versioned() const { return versionedAuthority; }
    Core::Match::LocalBattleAuthority* Local() const { return localAuthority; }
    Core::Match::IServerOrderedBattleAuthority* ServerOrdered() const { return serverOrderedAuthority; }

    PvpDualLaneArenaContext context;
    // The authority's kinds, looked up once since every frame and effect asks.
    Core::Match::IVersionedBattleAuthority* versionedAuthority = nullptr;
    Core::Match::LocalBattleAuthority* localAuthority = nullptr;
    Core::Match::IServerOrderedBattleAuthority* serverOrderedAuthority = nullptr;
    // Declared before everything that points into it, so it is destroyed last.
    PvpArenaScene scene;
    std::shared_ptr<const Core::Maps::BattleMapInstance> authorityMap;
    std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>> authorityEnemies;
    Platform::Canvas::Ref<Platform::Canvas::Node> root;
    std::vector<std::unique_ptr<BattleLaneView>> laneViews;
    std::vector<std::unique_ptr<BattleLaneEffects>> laneEffects;
    Core::Match::PvpMatchSnapshotValidator snapshotValidator;
    Platform::Canvas::Ref<Platform::Canvas::Text> roundLabel;
    Platform::Canvas::Ref<Platform::Canvas::Text> timerLabel;
    Platform::Canvas::Ref<Platform::Canvas::Text> title;
    Platform::Canvas::Ref<Platform::Canvas::Text> roundTransitionLabel;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> roundTransitionGroup;
    MatchSnapshot snapshot;
    // The frame shown before `snapshot`, kept until the next frame so nothing bound to it dangles.
    MatchSnapshot previousSnapshot;
    std::optional<MatchSnapshot> exposedSnapshot;
    Core::Match::ArenaFrameBuffers frameBuffers;
    // What the next frame must not fall behind; the frame on screen itself when it came detached.
    std::optional<MatchSnapshot> acceptedAuthorityFloor;
    bool floorIsSnapshot = false;
    bool hasFrame = false;
    int64_t renderedAuthorityRevision = std::numeric_limits<int64_t>::min();
    int32_t lastRound = std::numeric_limits<int32_t>::min();
    int32_t lastTimerSeconds = std::numeric_limits<int32_t>::min();
    int32_t lastPhase = -1;
    float roundTransitionSeconds = 0.0f;
    bool finishNotified = false;
    bool disposed = false;
    bool outOfStep = false;
    std::string outOfStepReason;
    std::optional<MatchSnapshot> outOfStepResult;
    // Set by a refusal of the validation steps of the frame being accepted.
    bool frameRefused = false;
    std::shared_ptr<Core::Maps::BoardRenderMetrics> runtimeFallbackBoardMetrics;
    std::shared_ptr<Core::Maps::BoardSkinDefinition> runtimeFallbackBoardSkin;
    std::unique_ptr<Core::Maps::BoardSkinResolver> runtimeFallbackResolver;

    std::unique_ptr<PvpArenaCommandPresentations> commands;
    std::unique_ptr<PvpArenaControls> controls;
    std::unique_ptr<ArenaPresentationSync> presentation;
    std::unique_ptr<PvpBossDrawView> bossDraw;
};

} // namespace Pelloran::Screens::Battle
