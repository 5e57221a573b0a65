/*
 * Ranks candidate monsters by path progress and decides whether a shot has hit its target. Both
 * targeting policies go through one shared ranking and differ only in the comparison they hand it.
 * Both resolvers start with the same target check; one then reports a hit at once, while the other
 * waits for the flight to end and compares shot and target positions before and after the step. No
 * state is kept here, and neither enemies nor projectiles are changed.
 */
#include "core/battle/targeting_policies.h"

#include <algorithm>
#include <cmath>

#include "core/battle/enemy_runtime.h"
#include "core/battle/projectile_runtime.h"

namespace Pelloran::Core::Battle {

namespace {

// Null candidates are dropped before sorting, so the comparison may dereference freely. With a
// "greater" comparison, progress 40, 70, 70 for ids 3, 9, 5 ranks as 5, 9, 3, and a maximum of 2
// keeps 5 and 9.
template <class Ahead>
std::vector<EnemyRuntime*> Select(const std::vector<EnemyRuntime*>& candidates, int32_t maximumTargets,
                                  bool usesCanonicalPath, Ahead ahead) {
    std::vector<EnemyRuntime*> ranked;
    if (candidates.empty() || maximumTargets < 1) return ranked;
    ranked.reserve(candidates.size());
    for (EnemyRuntime* e : candidates) {
        if (e) ranked.push_back(e);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [&](const EnemyRuntime* a, const EnemyRuntime* b) {
        if (usesCanonicalPath) {
            if (a->PathProgressFixed != b->PathProgressFixed) return ahead(a->PathProgressFixed, b->PathProgressFixed);
        } else if (a->Progress != b->Progress) {
            return ahead(a->Progress, b->Progress);
        }
        // Reached only on equal progress, so the id order is the same for either policy.
        return a->RuntimeId < b->RuntimeId;
    });
    if (ranked.size() > static_cast<size_t>(maximumTargets)) ranked.resize(static_cast<size_t>(maximumTargets));
    return ranked;
}

bool InUnitRange(float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; }

} // namespace

std::vector<EnemyRuntime*> FrontmostTargetingPolicy::SelectTargets(const std::vector<EnemyRuntime*>& candidates,
                                                                   int32_t maximumTargets,
                                                                   bool usesCanonicalPath) const {
    return Select(candidates, maximumTargets, usesCanonicalPath, [](auto a, auto b) { return a > b; });
}

std::vector<EnemyRuntime*> BackmostTargetingPolicy::SelectTargets(const std::vector<EnemyRuntime*>& candidates,
                                                                  int32_t maximumTargets,
                                                                  bool usesCanonicalPath) const {
    return Select(candidates, maximumTargets, usesCanonicalPath, [](auto a, auto b) { return a < b; });
}

namespace {

// Fills failure only when it returns false. A mismatch is reported ahead of an unavailable target,
// and the null tests must come first because the id comparison reads both pointers.
bool CheckTarget(const ProjectileRuntime* projectile, const EnemyRuntime* target, Records::HitResolution& failure) {
    if (!projectile || !target || projectile->TargetEnemyRuntimeId != target->RuntimeId) {
        failure = Records::HitResolution::Invalid("target-mismatch");
        return false;
    }
    if (target->Dead || target->Escaped || target->Hp <= 0.0f || !target->IsTargetable) {
        failure = Records::HitResolution::Invalid("target-unavailable");
        return false;
    }
    return true;
}

} // namespace

Records::HitResolution TargetValidatedHitResolver::Resolve(const ProjectileRuntime* projectile,
                                                           const EnemyRuntime* target) const {
    Records::HitResolution failure;
    if (!CheckTarget(projectile, target, failure)) return failure;
    return Records::HitResolution::Hit();
}

Records::HitResolution PathCrossingHitResolver::Resolve(const ProjectileRuntime* projectile,
                                                        const EnemyRuntime* target) const {
    Records::HitResolution failure;
    if (!CheckTarget(projectile, target, failure)) return failure;
    // Tested before the positions, so a shot still in flight is pending even if its path values
    // are out of range.
    if (!projectile->TravelCompleted)
        return Records::HitResolution(Records::HitResolutionKind::Pending, "projectile-in-flight");

    // Both scales become a fraction of the path: a fixed progress of 2500 and a plain progress of
    // 25 each give 0.25.
    const float targetFraction = projectile->UsesCanonicalPath
                                     ? static_cast<float>(target->PathProgressFixed) / 10000.0f
                                     : target->Progress / 100.0f;
    // NaN fails this test too; otherwise its comparisons below would all be false and could pass
    // for a miss.
    if (!InUnitRange(targetFraction) || !InUnitRange(projectile->PreviousPathProgress) ||
        !InUnitRange(projectile->CurrentPathProgress) || !InUnitRange(projectile->PreviousTargetPathProgress)) {
        return Records::HitResolution::Invalid("target-path-invalid");
    }
    const float r = std::max(projectile->HitRadius, 0.001f);
    // Signed gaps from target to shot, each taken with the target's position at that moment, so
    // the target's own movement counts. A shot going from 0.20 to 0.50 while the target goes from
    // 0.40 to 0.42 has gaps of -0.20 and 0.08: with a radius of 0.01 neither end touches, but the
    // sign change makes it a hit.
    const float before = projectile->PreviousPathProgress - projectile->PreviousTargetPathProgress;
    const float after = projectile->CurrentPathProgress - targetFraction;
    const bool crossed = (before < -r && after > r) || (before > r && after < -r);
    if (std::fabs(before) <= r || std::fabs(after) <= r || crossed) return Records::HitResolution::Hit();
    return Records::HitResolution::Miss("path-sweep-completed-without-collision");
}

} // namespace Pelloran::Core::Battle
