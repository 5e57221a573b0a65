/*
 * Builds a festival snapshot, opens a view on it, then reads or presses the page by node name. A
 * test usually takes a Snapshot, hands it to FestivalCalls::Open, uses Press and Shown on the
 * page, and checks the lists that the callbacks filled. The callbacks hold the address of the
 * FestivalCalls object, so it must stay in place and outlive the view. Its lists and exit count
 * add up over several openings, and none of the helpers runs an engine frame, so the test drives
 * frames itself.
 */
#pragma once

// A festival page on a fixed snapshot: Saturday 2 January 2027, 04:00 UTC, inside the first snow
// season, with every callback recorded; and the small lookups the tests read the page with.

#include <string>
#include <vector>

#include "core/festival/festival_records.h"
#include "core/festival/festival_rules.h"
#include "core/records/match_mode.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/festival/harbor_festival_view.h"

namespace Pelloran::Screens::Festival::Testing {

inline constexpr int64_t Saturday = 1798862400;

inline FestivalSnapshot Snapshot(int64_t utc = Saturday) {
    FestivalSnapshot s;
    s.PlayerId = "p1";
    s.Status = "ok";
    s.ServerUtc = utc;
    FestivalBook& b = *s.Book;
    // Day and Week come from the same utc as ServerUtc, so a test that passes another time keeps
    // the three in step.
    b.Day = Core::Festival::FestivalRules::Date(utc);
    b.Week = b.Day / 7;
    // The last check-in is one day before Day, so the current day has none yet.
    b.LastCheckIn = b.Day - 1;
    b.Streak = 2;
    b.Revision = 14;
    b.Season = s.Window.Key;
    return s;
}

struct FestivalCalls {
    std::vector<FestivalRequest> requests;
    std::vector<Core::Records::MatchMode> battles;
    std::vector<std::string> practices;
    int exits = 0;

    void Open(HarborFestivalView& view, const FestivalSnapshot* saved, int32_t tab = 0, int32_t selected = -1,
              const UnitList& units = {}) {
        view.Open(
            saved, tab, selected, units, [](const Core::Units::UnitDefinition&) { return nullptr; },
            [this] { ++exits; }, [this](const FestivalRequest& r) { requests.push_back(r); },
            [this](const std::string& id) { practices.push_back(id); },
            [this](Core::Records::MatchMode mode) { battles.push_back(mode); });
    }
    std::vector<std::string> Actions() const {
        std::vector<std::string> names;
        for (const FestivalRequest& r : requests) names.push_back(r.Action);
        return names;
    }
};

inline const Platform::Canvas::Node* Find(const Platform::Canvas::Node& root, std::string_view name) {
    return root.FindDescendant(name, false);
}

inline std::string Shown(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Node* node = Find(root, name);
    const Platform::Canvas::Text* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
    if (!text && node)
        if (const Platform::Canvas::Node* label = node->FindChild("Label"))
            text = label->GetComponent<Platform::Canvas::Text>();
    return text ? text->GetText() : "<none>";
}

// A missing node or button gives false rather than a test failure, so the caller has to check the
// result.
inline bool Press(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Node* node = Find(root, name);
    Platform::Canvas::Button* button = node ? node->GetComponent<Platform::Canvas::Button>() : nullptr;
    if (!button) return false;
    button->Press();
    return true;
}

} // namespace Pelloran::Screens::Festival::Testing
