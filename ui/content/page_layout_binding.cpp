#include "ui/content/page_layout_binding.h"

#include <algorithm>

namespace Pelloran::UI {

int32_t PageLayoutBinding::Bind(Platform::Canvas::Node& root, std::string_view group,
                                std::shared_ptr<const Core::Online::GameContentRelease> release) {
    if (!release) release = Core::Online::WorkshopContentUpdates::Instance()->Current();
    if (!release || !release->Layout()) return 0;
    const auto& allowed = Core::Online::PageLayoutRules::Regions(group);
    int32_t changed = 0;
    for (const auto& rule : release->Layout()->Group(group)) {
        // The rules were checked when the release was read; the list is asked again so that nothing
        // outside it can ever be reached from a release.
        if (std::find(allowed.begin(), allowed.end(), rule.region) == allowed.end()) continue;
        Platform::Canvas::Node* region = root.FindDescendant(rule.region);
        if (!region) continue;
        if (rule.anchorMin && rule.anchorMax) {
            region->Transform().SetAnchors({rule.anchorMin->first, rule.anchorMin->second},
                                           {rule.anchorMax->first, rule.anchorMax->second});
        }
        if (rule.hidden) region->SetActive(false);
        ++changed;
    }
    return changed;
}

} // namespace Pelloran::UI
