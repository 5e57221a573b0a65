#pragma once

#include <cstdint>
#include <vector>

#include "core/records/hit_resolution.h"

namespace Pelloran::Core::Battle {

class EnemyRuntime;
struct ProjectileRuntime;

// Orders the monsters a hero may attack and keeps the best few. Callers pass only monsters that
// may be attacked; the answer is a new list.
class ITargetingPolicy {
public:
    virtual ~ITargetingPolicy() = default;
    virtual std::vector<EnemyRuntime*> SelectTargets(const std::vector<EnemyRuntime*>& candidates,
                                                     int32_t maximumTargets, bool usesCanonicalPath) const = 0;
};

// Furthest along the path first; equal progress puts the lower runtime id first.
class FrontmostTargetingPolicy final : public ITargetingPolicy {
public:
    std::vector<EnemyRuntime*> SelectTargets(const std::vector<EnemyRuntime*>& candidates, int32_t maximumTargets,
                                             bool usesCanonicalPath) const override;
};

// Least far along the path first; equal progress still puts the lower runtime id first.
class BackmostTargetingPolicy final : public ITargetingPolicy {
public:
    std::vector<EnemyRuntime*> SelectTargets(const std::vector<EnemyRuntime*>& candidates, int32_t maximumTargets,
                                             bool usesCanonicalPath) const override;
};

// Decides, when a shot ends its flight, whether it hit, missed or can no longer apply.
class IHitResolver {
public:
    virtual ~IHitResolver() = default;
    virtual Records::HitResolution Resolve(const ProjectileRuntime* projectile, const EnemyRuntime* target) const = 0;
};

class TargetValidatedHitResolver final : public IHitResolver {
public:
    Records::HitResolution Resolve(const ProjectileRuntime* projectile, const EnemyRuntime* target) const override;
};

// A hit when the shot is within the target's radius before or after the step, or crossed it.
class PathCrossingHitResolver final : public IHitResolver {
public:
    Records::HitResolution Resolve(const ProjectileRuntime* projectile, const EnemyRuntime* target) const override;
};

} // namespace Pelloran::Core::Battle
