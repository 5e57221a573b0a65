#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Pelloran::Core::Match {

enum class PvpPressureEnemyOrigin : int32_t { NativeLane = 0, OpponentTransfer = 1, Scripted = 2 };

// Where an enemy of a versus lane comes from; only the lane's own enemies build pressure.
class PvpPressureEnemySource {
public:
    PvpPressureEnemySource() = default;
    // A negative generation is stored as 0.
    PvpPressureEnemySource(PvpPressureEnemyOrigin origin, std::string sourcePlayerId, int32_t transferGeneration)
        : origin_(origin), sourcePlayerId_(std::move(sourcePlayerId)),
          transferGeneration_(transferGeneration < 0 ? 0 : transferGeneration) {}

    static PvpPressureEnemySource Native(std::string laneOwnerId) {
        return {PvpPressureEnemyOrigin::NativeLane, std::move(laneOwnerId), 0};
    }
    // The generation is at least 1.
    static PvpPressureEnemySource Transferred(std::string pressureOwnerId, int32_t generation = 1) {
        return {PvpPressureEnemyOrigin::OpponentTransfer, std::move(pressureOwnerId), generation < 1 ? 1 : generation};
    }
    static PvpPressureEnemySource Scripted(std::string sourceId = {}) {
        return {PvpPressureEnemyOrigin::Scripted, std::move(sourceId), 0};
    }

    PvpPressureEnemyOrigin Origin() const { return origin_; }
    const std::string& SourcePlayerId() const { return sourcePlayerId_; }
    int32_t TransferGeneration() const { return transferGeneration_; }
    bool CanGeneratePressure() const { return origin_ == PvpPressureEnemyOrigin::NativeLane; }

    bool operator==(const PvpPressureEnemySource&) const = default;

private:
    PvpPressureEnemyOrigin origin_ = PvpPressureEnemyOrigin::NativeLane;
    std::string sourcePlayerId_;
    int32_t transferGeneration_ = 0;
};

// How pressure turns into enemies; every value is clamped when stored and again when read.
class PvpPressureRules final {
public:
    explicit PvpPressureRules(int32_t maxEnemiesPerTick = 4, int32_t pressurePerEligibleKill = 1,
                              float transferredHealthMultiplier = 0.72f)
        : maxEnemiesPerTick_(ClampCount(maxEnemiesPerTick)),
          pressurePerEligibleKill_(ClampPressure(pressurePerEligibleKill)),
          transferredHealthMultiplier_(ClampHealth(transferredHealthMultiplier)) {}

    int32_t MaxEnemiesPerTick() const { return ClampCount(maxEnemiesPerTick_); }
    int32_t PressurePerEligibleKill() const { return ClampPressure(pressurePerEligibleKill_); }
    float TransferredHealthMultiplier() const { return ClampHealth(transferredHealthMultiplier_); }

private:
    static int32_t ClampCount(int32_t value) { return value < 1 ? 1 : value; }
    static int32_t ClampPressure(int32_t value) { return value < 0 ? 0 : value; }
    // A NaN multiplier reads as the floor too.
    static float ClampHealth(float value) { return value >= 0.01f ? value : 0.01f; }

    int32_t maxEnemiesPerTick_;
    int32_t pressurePerEligibleKill_;
    float transferredHealthMultiplier_;
};

// Enemies one player sends to the other in one tick. A default one is the empty dispatch.
class PvpPressureDispatch {
public:
    PvpPressureDispatch() = default;
    PvpPressureDispatch(std::string sourcePlayerId, std::string targetPlayerId, int32_t enemyCount,
                        float healthMultiplier, PvpPressureEnemySource enemySource)
        : sourcePlayerId_(std::move(sourcePlayerId)), targetPlayerId_(std::move(targetPlayerId)),
          enemyCount_(enemyCount < 0 ? 0 : enemyCount),
          healthMultiplier_(healthMultiplier >= 0.01f ? healthMultiplier : 0.01f),
          enemySource_(std::move(enemySource)) {}

    const std::string& SourcePlayerId() const { return sourcePlayerId_; }
    const std::string& TargetPlayerId() const { return targetPlayerId_; }
    int32_t EnemyCount() const { return enemyCount_; }
    float HealthMultiplier() const { return healthMultiplier_; }
    const PvpPressureEnemySource& EnemySource() const { return enemySource_; }

private:
    std::string sourcePlayerId_;
    std::string targetPlayerId_;
    int32_t enemyCount_ = 0;
    float healthMultiplier_ = 0.0f;
    PvpPressureEnemySource enemySource_;
};

// The pressure each versus player has built and not yet sent. Bad input is answered with 0, false or
// no change; sums saturate. Main thread only.
class PvpPressureSystem {
public:
    struct SourceState {
        int64_t Pending = 0;
        int32_t LastObservedEligibleDefeats = 0;
        bool HasObservedCounter = false;
    };

    explicit PvpPressureSystem(std::optional<PvpPressureRules> rules = std::nullopt)
        : rules_(rules ? *rules : PvpPressureRules()) {}

    const PvpPressureRules& Rules() const { return rules_; }

    int64_t PendingFor(std::string_view sourcePlayerId) const;
    // The new eligible defeats credited; a counter that went back becomes the new baseline.
    int32_t ObserveEligibleDefeatCount(std::string_view sourcePlayerId, int32_t cumulativeEligibleDefeats);
    // Only the lane's own enemies add pressure. Answers the pending pressure afterwards.
    int64_t RecordDefeatDelta(std::string_view sourcePlayerId, int32_t defeatedCount,
                              const PvpPressureEnemySource& enemySource);
    // At most MaxEnemiesPerTick enemies per call; false with the empty dispatch when nothing is paid.
    bool TryDrain(std::string_view sourcePlayerId, std::string_view targetPlayerId, PvpPressureDispatch& dispatch);
    void DiscardPending(std::string_view sourcePlayerId);
    void Reset(std::string_view sourcePlayerId);

private:
    SourceState& StateFor(std::string_view sourcePlayerId);
    static void AddPressure(SourceState& state, int64_t amount);

    PvpPressureRules rules_;
    std::map<std::string, SourceState, std::less<>> sources_;
};

} // namespace Pelloran::Core::Match
