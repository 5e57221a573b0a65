#pragma once

#include <cstdint>
#include <limits>
#include <set>

namespace Pelloran::Screens::Battle {

// One blaze cast lands on every enemy it hits within one simulation tick; its ignition and path fire
// are shown once per (tick, caster), on each lane separately.
class BlazeCueWindow {
public:
    struct Lane {
        int64_t last = std::numeric_limits<int64_t>::min();
        std::set<int32_t> casters;
    };

    // True when this (tick, caster) is the first seen on that lane; an older tick is never first.
    bool First(bool local, int64_t tick, int32_t caster);
    void Clear();

    const Lane& Home() const { return home_; }
    const Lane& Away() const { return away_; }

private:
    Lane home_;
    Lane away_;
};

} // namespace Pelloran::Screens::Battle
