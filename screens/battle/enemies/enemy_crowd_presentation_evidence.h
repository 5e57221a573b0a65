/*
 * Holds the outcome of one crowd check as private values that are set together at construction and
 * read through getters. Two verdicts are worked out on demand: the structural one asks for a
 * complete, on-screen picture, and the stricter one also asks for a target. A default object fails
 * both, because its source count is zero.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Pelloran::Screens::Battle {

// What a lane's enemy pool found when it checked its picture against the enemy list it bound last:
// one visible view per enemy, each on its canonical path point, inside the lane, and kept apart.
class EnemyCrowdPresentationEvidence {
public:
    EnemyCrowdPresentationEvidence() = default;
    EnemyCrowdPresentationEvidence(int32_t sourceCount, int32_t representedCount, int32_t representativeCount,
                                   int32_t targetRuntimeId, bool targetIsRepresentative, bool sourceViewSetsEqual,
                                   bool clustersPartitionSource, bool allAnchorsCanonical, bool allVisualsOnScreen,
                                   bool representativesSeparated, float maximumAnchorError,
                                   float minimumRepresentativeDistance, std::string clusterSummary);

    int32_t SourceCount() const { return sourceCount; }
    int32_t RepresentedCount() const { return representedCount; }
    int32_t RepresentativeCount() const { return representativeCount; }
    int32_t TargetRuntimeId() const { return targetRuntimeId; }
    bool TargetIsRepresentative() const { return targetIsRepresentative; }
    bool SourceViewSetsEqual() const { return sourceViewSetsEqual; }
    bool ClustersPartitionSource() const { return clustersPartitionSource; }
    bool AllAnchorsCanonical() const { return allAnchorsCanonical; }
    bool AllVisualsOnScreen() const { return allVisualsOnScreen; }
    bool RepresentativesSeparated() const { return representativesSeparated; }
    float MaximumAnchorError() const { return maximumAnchorError; }
    float MinimumRepresentativeDistance() const { return minimumRepresentativeDistance; }
    const std::string& ClusterSummary() const { return clusterSummary; }

    int32_t DroppedSourceCount() const;
    bool IsStructurallyValid() const;
    bool IsValid() const;

    std::string ToString() const;

private:
    int32_t sourceCount = 0;
    // Counts samples that had both a cluster mapping and a view root.
    int32_t representedCount = 0;
    int32_t representativeCount = 0;
    // Zero when no enemy fitted the requested segment and progress range.
    int32_t targetRuntimeId = 0;
    bool targetIsRepresentative = false;
    bool sourceViewSetsEqual = false;
    bool clustersPartitionSource = false;
    bool allAnchorsCanonical = false;
    bool allVisualsOnScreen = false;
    bool representativesSeparated = false;
    // In the layer's own units; an error above 0.5 clears allAnchorsCanonical.
    float maximumAnchorError = 0.0f;
    // Measured between the centres of bounds. It stays 0 when fewer than two representatives had
    // bounds, so 0 alone does not mean overlap.
    float minimumRepresentativeDistance = 0.0f;
    std::string clusterSummary;
};

} // namespace Pelloran::Screens::Battle
