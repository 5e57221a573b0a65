#pragma once

#include <memory>
#include <string_view>

#include "core/online/game_content_release.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// Binds the named regions under a page root to the layout rules of the current content release for
// a page group. Only the regions the rules may reach (PageLayoutRules::Regions) are ever touched: they
// are re-anchored or hidden; a page group without rules, or no release, leaves the page as built.
struct PageLayoutBinding {
    // Answers how many regions a rule changed. The release is the process-wide updater's unless given.
    static int32_t Bind(Platform::Canvas::Node& root, std::string_view group,
                        std::shared_ptr<const Core::Online::GameContentRelease> release = nullptr);
};

} // namespace Pelloran::UI
