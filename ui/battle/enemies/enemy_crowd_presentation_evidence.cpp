/*
 * Holds the measurements of how a crowd of enemies is represented on screen and derives verdicts
 * from them. The counts and flags are supplied by the caller and taken as given; the checks only
 * combine them. Validity comes in two steps, first the crowd as a whole and then the targeted
 * enemy on top of it.
 */
#include "ui/battle/enemies/enemy_crowd_presentation_evidence.h"

#include <algorithm>
#include <utility>

#include "ui/battle/enemies/enemy_visual_pool.h"

namespace Pelloran::UI {

// Parameters share the members' names: inside each pair of parentheses the name means the
// parameter, so the move empties the by-value argument, not the member.
EnemyCrowdPresentationEvidence::EnemyCrowdPresentationEvidence(
    int32_t sourceCount, int32_t representedCount, int32_t representativeCount, int32_t targetRuntimeId,
    bool targetIsRepresentative, bool sourceViewSetsEqual, bool clustersPartitionSource, bool allAnchorsCanonical,
    bool allVisualsOnScreen, bool representativesSeparated, float maximumAnchorError,
    float minimumRepresentativeDistance, std::string clusterSummary)
    : sourceCount(sourceCount), representedCount(representedCount), representativeCount(representativeCount),
      targetRuntimeId(targetRuntimeId), targetIsRepresentative(targetIsRepresentative),
      sourceViewSetsEqual(sourceViewSetsEqual), clustersPartitionSource(clustersPartitionSource),
      allAnchorsCanonical(allAnchorsCanonical), allVisualsOnScreen(allVisualsOnScreen),
      representativesSeparated(representativesSeparated), maximumAnchorError(maximumAnchorError),
      minimumRepresentativeDistance(minimumRepresentativeDistance), clusterSummary(std::move(clusterSummary)) {}

int32_t EnemyCrowdPresentationEvidence::DroppedSourceCount() const {
    // Clamped at zero: 12 sources with 9 represented give 3, while 9 with 12 give 0. A zero here
    // therefore does not prove that the counts agree; IsStructurallyValid tests equality for that.
    return std::max(0, sourceCount - representedCount);
}

bool EnemyCrowdPresentationEvidence::IsStructurallyValid() const {
    // An empty crowd is not valid, even though its counts match. Separation and the two measured
    // distances do not enter this verdict.
    return sourceCount > 0 && sourceCount == representedCount && sourceViewSetsEqual && clustersPartitionSource &&
           allAnchorsCanonical && allVisualsOnScreen;
}

bool EnemyCrowdPresentationEvidence::IsValid() const {
    // A sound crowd still fails without a positive target id, or when the target is not itself a
    // representative.
    return IsStructurallyValid() && targetRuntimeId > 0 && targetIsRepresentative;
}

std::string EnemyCrowdPresentationEvidence::ToString() const { return {}; }

bool EnemyVisualPool::TryGetCrowdPresentationEvidence(int32_t, int32_t, int64_t, int64_t,
                                                      EnemyCrowdPresentationEvidence& evidence) const {
    evidence = {};
    return false;
}

} // namespace Pelloran::UI
