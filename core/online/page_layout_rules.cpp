/*
 * Reads the layout rules of a release and serves them by page group. Parse asks Regions what each
 * group may touch, checks every rule's region, hidden flag and anchors against that, and stores
 * the group only once its whole list has passed. Any failure sets the error text and returns null,
 * so a caller never gets part of a document. Group then looks the stored lists up by name.
 */
#include "core/online/page_layout_rules.h"

#include <algorithm>
#include <cmath>

namespace Pelloran::Core::Online {

namespace Json = Platform::Json;

namespace {

constexpr size_t MaximumRulesPerGroup = 16;

const std::vector<std::string_view> CollectionRegions = {"UnitManagementTopBarRoot", "UnitManagementFirstLayerTabs",
                                                         "UnitManagementTabContent"};
const std::vector<std::string_view> FormationRegions = {"TeamFormationPanel", "TeamPresetTabs", "TeamSlots",
                                                        "FormationHintPill"};
// Regions returns references, so the empty answer needs an object that outlives the call.
const std::vector<std::string_view> NoRegions;

// A missing key succeeds and leaves out empty, meaning no new anchor; a null value is refused
// because it is not an array.
bool ReadAnchor(const Json::json& rule, const char* key, std::optional<std::pair<float, float>>& out,
                std::string& error) {
    const auto it = rule.find(key);
    if (it == rule.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        error = std::string(key) + " is not a pair of numbers";
        return false;
    }
    const double x = (*it)[0].get<double>();
    const double y = (*it)[1].get<double>();
    // NaN would slip through the comparisons, which are all false for it, hence the finite test.
    // Both 0 and 1 are allowed.
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || x > 1 || y < 0 || y > 1) {
        error = std::string(key) + " lies outside 0..1";
        return false;
    }
    out = std::pair{static_cast<float>(x), static_cast<float>(y)};
    return true;
}

} // namespace

const std::vector<std::string_view>& PageLayoutRules::Regions(std::string_view group) {
    if (group == "collection") return CollectionRegions;
    if (group == "formation") return FormationRegions;
    return NoRegions;
}

std::shared_ptr<const PageLayoutRules> PageLayoutRules::Parse(const Json::json& document, std::string& error) {
    error.clear();
    // A document that is not an object is mapped to end(), so the next test covers it together
    // with a missing "groups".
    const auto groups = document.is_object() ? document.find("groups") : document.end();
    if (groups == document.end() || !groups->is_object()) {
        error = "groups is not an object";
        return nullptr;
    }
    auto rules = std::make_shared<PageLayoutRules>();
    for (const auto& [group, list] : groups->items()) {
        const auto& allowed = Regions(group);
        // Regions answers an unknown group with an empty list, so emptiness here means the name is
        // not supported.
        if (allowed.empty()) {
            error = "the page group \"" + group + "\" takes no layout rules";
            return nullptr;
        }
        if (!list.is_array() || list.size() > MaximumRulesPerGroup) {
            error = "the rules of \"" + group + "\" are not a list of at most 16";
            return nullptr;
        }
        std::vector<PageLayoutRule> parsed;
        for (const auto& item : list) {
            PageLayoutRule rule;
            const auto region = item.is_object() ? item.find("region") : item.end();
            if (region == item.end() || !region->is_string() ||
                std::find(allowed.begin(), allowed.end(), region->get<std::string>()) == allowed.end()) {
                error = "a rule of \"" + group + "\" names a region that layout rules cannot reach";
                return nullptr;
            }
            rule.region = region->get<std::string>();
            if (const auto hidden = item.find("hidden"); hidden != item.end()) {
                if (!hidden->is_boolean()) {
                    error = "hidden is not true or false";
                    return nullptr;
                }
                rule.hidden = hidden->get<bool>();
            }
            if (!ReadAnchor(item, "anchorMin", rule.anchorMin, error) ||
                !ReadAnchor(item, "anchorMax", rule.anchorMax, error))
                return nullptr;
            // This must come before the order test below, which looks only at anchorMin and then
            // reads both.
            if (rule.anchorMin.has_value() != rule.anchorMax.has_value()) {
                error = "anchorMin and anchorMax come together";
                return nullptr;
            }
            // Each axis is compared on its own and equality passes: 0.5 to 0.5 is accepted, 0.6 to
            // 0.5 is refused even if the other axis is in order.
            if (rule.anchorMin &&
                (rule.anchorMin->first > rule.anchorMax->first || rule.anchorMin->second > rule.anchorMax->second)) {
                error = "anchorMin lies past anchorMax";
                return nullptr;
            }
            parsed.push_back(std::move(rule));
        }
        rules->groups_.emplace_back(group, std::move(parsed));
    }
    return rules;
}

// The reference points into this object, so it must not outlive the rules; the static empty list
// serves groups without any.
const std::vector<PageLayoutRule>& PageLayoutRules::Group(std::string_view group) const {
    static const std::vector<PageLayoutRule> none;
    for (const auto& [name, list] : groups_)
        if (name == group) return list;
    return none;
}

} // namespace Pelloran::Core::Online
