/*
 * Compares what an enemy pool shows with the path samples it holds and packs the outcome into one
 * value object. TryGetCrowdPresentationEvidence gathers ids into sets, checks that they agree with
 * the clusters, measures how far each view stands from its path point, picks a target, tests the
 * bounds and lists the representatives in a summary. The value object stores these results,
 * derives its verdicts from them and prints them as one line of text.
 */
#include "screens/battle/enemies/enemy_crowd_presentation_evidence.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/number_format.h"
#include "platform/base/rect.h"

#include "screens/battle/enemies/enemy_visual_pool.h"

namespace Pelloran::Screens::Battle {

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

// Clamped, so a represented count above the source count reads as no drop instead of a negative
// one.
int32_t EnemyCrowdPresentationEvidence::DroppedSourceCount() const {
    return std::max(0, sourceCount - representedCount);
}

// A source count of zero fails, and so does a default object. Separation is deliberately absent
// from the condition: overlapping representatives lower no verdict here.
bool EnemyCrowdPresentationEvidence::IsStructurallyValid() const {
    return sourceCount > 0 && sourceCount == representedCount && sourceViewSetsEqual && clustersPartitionSource &&
           allAnchorsCanonical && allVisualsOnScreen;
}

// Adds the need for a target. TryGetCrowdPresentationEvidence returns by the structural check, so
// it can give true for evidence that fails this one.
bool EnemyCrowdPresentationEvidence::IsValid() const {
    return IsStructurallyValid() && targetRuntimeId > 0 && targetIsRepresentative;
}

namespace {

const char* Word(bool value) { return value ? "True" : "False"; }

std::string Decimal(float value) { return Platform::NumberFormat::Format(value, "0.###"); }

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0.0f && h > 0.0f;
}

bool Inside(const Platform::Rect& inner, const Platform::Rect& outer, float slack) {
    return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack &&
           inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

} // namespace

// The cluster summary contains commas of its own, so brackets set it apart from the
// comma-separated fields.
std::string EnemyCrowdPresentationEvidence::ToString() const {
    std::string text;
    text += "sourceActive=" + std::to_string(sourceCount) + ",represented=" + std::to_string(representedCount) +
            ",visibleReps=" + std::to_string(representativeCount) + ",";
    text += "droppedSource=" + std::to_string(DroppedSourceCount()) + ",setsEqual=" + Word(sourceViewSetsEqual) + ",";
    text += std::string("partition=") + Word(clustersPartitionSource) +
            ",targetRuntimeId=" + std::to_string(targetRuntimeId) + ",";
    text +=
        std::string("targetRep=") + Word(targetIsRepresentative) + ",anchorError=" + Decimal(maximumAnchorError) + ",";
    text +=
        std::string("onScreen=") + Word(allVisualsOnScreen) + ",repsSeparated=" + Word(representativesSeparated) + ",";
    text += "minRepDistance=" + Decimal(minimumRepresentativeDistance) + ",clusters=[" + clusterSummary + "]";
    return text;
}

// Meant for evidence capture only: it builds sets and lists freely.
bool EnemyVisualPool::TryGetCrowdPresentationEvidence(int32_t firstRelevantSegmentIndex, int32_t targetSegmentIndex,
                                                      int64_t minimumPathProgressFixed,
                                                      int64_t maximumPathProgressFixed,
                                                      EnemyCrowdPresentationEvidence& evidence) const {
    // Reset first, so the return for a missing layer leaves default evidence and not an earlier
    // result. A failure further down still hands back filled evidence along with false.
    evidence = {};
    const Platform::Canvas::Node* space = layer.Get();
    if (!space) return false;

    std::set<int32_t> source;
    for (const PathSample& sample : samples) source.insert(sample.RuntimeId);
    std::set<int32_t> shown;
    for (const auto& view : views)
        if (view->Active) shown.insert(view->RuntimeId);
    // On the canonical path every bound enemy stands for itself, a cluster of one; elsewhere none is clustered.
    std::map<int32_t, int32_t> mapped;
    std::map<int32_t, int32_t> sizes;
    std::set<int32_t> chosen;
    if (canonical)
        for (const PathSample& sample : samples) {
            mapped[sample.RuntimeId] = sample.RuntimeId;
            sizes[sample.RuntimeId] = 1;
            chosen.insert(sample.RuntimeId);
        }

    std::set<int32_t> mappedIds;
    for (const auto& [id, representative] : mapped) mappedIds.insert(id);
    // The bound, the visibly active and the mapped ids must all match. Off the canonical path the
    // mapped set is empty, so a single bound enemy makes this false.
    const bool setsEqual = source == shown && source == mappedIds;

    // A partition maps each source id once, has sizes that add up to the source count, and has a
    // size for exactly the chosen clusters. Three enemies on the canonical path give three sizes
    // of 1, which sum to 3.
    bool partition = mapped.size() == source.size();
    int64_t sizeSum = 0;
    std::set<int32_t> sized;
    for (const auto& [representative, size] : sizes) {
        sizeSum += size;
        sized.insert(representative);
    }
    partition = partition && sizeSum == static_cast<int64_t>(source.size()) && sized == chosen;
    std::map<int32_t, int32_t> members;
    for (const auto& [id, representative] : mapped) {
        if (!source.count(id) || !chosen.count(representative)) partition = false;
        ++members[representative];
    }
    // Each representative must be a source id, belong to its own cluster, and have a stored size
    // equal to the members just counted.
    for (const int32_t representative : chosen) {
        const auto self = mapped.find(representative);
        const auto size = sizes.find(representative);
        if (!source.count(representative) || self == mapped.end() || self->second != representative ||
            size == sizes.end() || size->second != members[representative])
            partition = false;
    }

    const Platform::Rect area = space->Transform().GetRect();
    int32_t represented = 0;
    bool anchorsCanonical = true;
    float maximumError = 0.0f;
    for (const PathSample& sample : samples) {
        const EnemyView* view = Active(sample.RuntimeId);
        const Platform::Canvas::Node* root = view ? view->Root.Get() : nullptr;
        // A skipped sample lowers the represented count and so shows up as a dropped source; it
        // does not touch the anchor verdict.
        if (!mapped.count(sample.RuntimeId) || !root) continue;
        ++represented;
        const Platform::Vector2 point = mapper.EvaluateFixed(path.get(), sample.PathProgressFixed);
        // The evaluated point is a fraction of the layer's rect, so (0.5, 0.5) lands in its middle
        // wherever the rect's origin is.
        const Platform::Vector2 canonicalPoint{area.xMin() + point.x * area.width, area.yMin() + point.y * area.height};
        Platform::Vector2 shownPoint;
        // The centre of the view goes through world space into the layer's space, so both points
        // are compared in the same units despite scaling or nesting in between.
        space->Transform().InverseTransformPoint(root->Transform().TransformPoint(root->Transform().GetRect().center()),
                                                 shownPoint);
        const float error = Platform::Vector2::Distance(canonicalPoint, shownPoint);
        maximumError = std::max(maximumError, error);
        if (error > 0.5f) anchorsCanonical = false;
    }

    // The target is the chosen enemy furthest along the path within the wanted segment and
    // progress range, both ends included. Equal progress goes to the lower id, so sample order
    // does not matter: ids 7 and 4 both at 900 give 4. Zero stands for none found.
    int32_t target = 0;
    int64_t targetProgress = 0;
    for (const PathSample& sample : samples) {
        if (sample.SegmentIndex != targetSegmentIndex || sample.PathProgressFixed < minimumPathProgressFixed ||
            sample.PathProgressFixed > maximumPathProgressFixed || !chosen.count(sample.RuntimeId))
            continue;
        if (target == 0 || sample.PathProgressFixed > targetProgress ||
            (sample.PathProgressFixed == targetProgress && sample.RuntimeId < target)) {
            target = sample.RuntimeId;
            targetProgress = sample.PathProgressFixed;
        }
    }

    bool onScreen = true;
    for (const int32_t id : source) {
        Platform::Rect bounds;
        // Bounds that cannot be read count as off screen, so a missing view cannot pass by being
        // skipped.
        if (!TryGetPresentationUnionBounds(id, space, bounds) || !Inside(bounds, area, 0.5f)) onScreen = false;
    }
    std::vector<Platform::Rect> chosenBounds;
    for (const int32_t representative : chosen) {
        Platform::Rect bounds;
        if (TryGetPresentationUnionBounds(representative, space, bounds))
            chosenBounds.push_back(bounds);
        else
            onScreen = false;
    }
    bool separated = true;
    float minimumDistance = 0.0f;
    // Marks that a first distance was taken, so the initial 0 is not mistaken for the smallest.
    // With fewer than two bounds the distance stays 0 and separated stays true.
    bool anyPair = false;
    for (size_t i = 0; i < chosenBounds.size(); ++i) {
        for (size_t j = i + 1; j < chosenBounds.size(); ++j) {
            const float distance = Platform::Vector2::Distance(chosenBounds[i].center(), chosenBounds[j].center());
            if (!anyPair || distance < minimumDistance) minimumDistance = distance;
            anyPair = true;
            if (Overlap(chosenBounds[i], chosenBounds[j])) separated = false;
        }
    }

    std::vector<PathSample> listed;
    for (const PathSample& sample : samples)
        if (chosen.count(sample.RuntimeId)) listed.push_back(sample);
    // Furthest along the path first, with ids breaking ties, so one state gives one summary text
    // whatever the sample order.
    std::sort(listed.begin(), listed.end(), [](const PathSample& a, const PathSample& b) {
        if (a.PathProgressFixed != b.PathProgressFixed) return a.PathProgressFixed > b.PathProgressFixed;
        return a.RuntimeId < b.RuntimeId;
    });
    std::string summary;
    for (const PathSample& sample : listed) {
        if (!summary.empty()) summary += ",";
        const auto size = sizes.find(sample.RuntimeId);
        // An entry reads id:segment:progress×size, for example 12:3:4500×1.
        summary += std::to_string(sample.RuntimeId) + ":" + std::to_string(sample.SegmentIndex) + ":" +
                   std::to_string(sample.PathProgressFixed) + "\u00d7" +
                   std::to_string(size != sizes.end() ? size->second : 0);
    }

    evidence = EnemyCrowdPresentationEvidence(
        static_cast<int32_t>(samples.size()), represented, static_cast<int32_t>(chosen.size()), target, target > 0,
        setsEqual, partition, anchorsCanonical, onScreen, separated, maximumError, minimumDistance, std::move(summary));
    if (!evidence.IsStructurallyValid()) return false;
    // Sound evidence alone is not enough: at least one enemy must stand between the first relevant
    // and the target segment, both included. A first index above the target index gives false.
    return std::any_of(samples.begin(), samples.end(), [&](const PathSample& sample) {
        return sample.SegmentIndex >= firstRelevantSegmentIndex && sample.SegmentIndex <= targetSegmentIndex;
    });
}

} // namespace Pelloran::Screens::Battle
