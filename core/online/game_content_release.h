#pragma once

#include <memory>
#include <vector>

#include "core/records/recommendation_definition.h"

namespace Pelloran::Core::Online {

// A downloaded content release, as the game reads it.
class GameContentRelease {
public:
    virtual ~GameContentRelease() = default;
    // The release's recommended teams; null when the release carries none (an empty list is a list).
    virtual const std::vector<Recommendations::RecommendationDefinition>* Teams() const = 0;
};

// The content updates of the game: which downloaded release is active.
class WorkshopContentUpdates {
public:
    virtual ~WorkshopContentUpdates() = default;
    // The active release, or null when none is loaded and the built-in content applies.
    virtual std::shared_ptr<const GameContentRelease> Current() const = 0;
};

// Without a content server: no release is ever loaded.
class OfflineWorkshopContentUpdates final : public WorkshopContentUpdates {
public:
    std::shared_ptr<const GameContentRelease> Current() const override { return nullptr; }
};

} // namespace Pelloran::Core::Online
