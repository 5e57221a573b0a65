#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

// One region's rule: hide it, or give it new anchors (fractions of its parent).
struct PageLayoutRule {
    std::string region;
    bool hidden = false;
    // Both set or neither.
    std::optional<std::pair<float, float>> anchorMin;
    std::optional<std::pair<float, float>> anchorMax;
};

// The layout rules a release delivers, by page group. Only the named regions of the collection and
// formation pages can be moved or hidden: a rule can never reach a confirmation, a price or any other
// control, because every region it names must be on the list below.
class PageLayoutRules {
public:
    // The groups and the regions of each that a release may touch.
    static const std::vector<std::string_view>& Regions(std::string_view group);

    // Null with the reason when a group or a region is not on the list, an anchor lies outside 0..1,
    // or a minimum lies past its maximum; a release with such rules is refused whole.
    static std::shared_ptr<const PageLayoutRules> Parse(const Platform::Json::json& document, std::string& error);

    // The rules of a group, in file order; empty for a group without rules.
    const std::vector<PageLayoutRule>& Group(std::string_view group) const;

private:
    std::vector<std::pair<std::string, std::vector<PageLayoutRule>>> groups_;
};

} // namespace Pelloran::Core::Online
