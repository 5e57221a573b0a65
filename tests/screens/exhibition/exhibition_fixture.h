/*
 * Supplies fixed data to the exhibition tests and reads back what the screens put on the canvas.
 * Hero and Roster make the definitions, and ExhibitionPage indexes them by id and keeps the
 * journal and the record of callbacks. Its Open turns a hero id into a showcase route and hands
 * the view its own members, so a test sets up the journal first, opens, presses, and then checks
 * the counters. The lookup helpers work on node names: Find, ButtonOf and MedalOf throw when
 * something is missing, while Shown returns a marker text.
 */
#pragma once

// The exhibition's screens from fixed hero definitions and journals: every hero has the five standard
// star fates, the route is the showcase of a chosen hero, and the page's callbacks are recorded.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/battle/star_expedition.h"
#include "core/profile/star_journal.h"
#include "core/units/constellation_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/time.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/exhibition/star_exhibition_view.h"
#include "ui/kit/star_court_medal.h"

namespace Pelloran::Screens::Exhibition::Testing {

namespace Time = Platform::Time;

// A fixed instant, so a route worked out in a test matches the one the page was opened with,
// whatever the day of the run.
inline const Time::TimePoint Noon = *Time::ParseRoundTrip("2027-01-02T04:00:00Z");

// The id doubles as the display name, which is why tests can compare shown names with ids.
inline std::shared_ptr<Core::Units::UnitDefinition> Hero(std::string id) {
    auto unit = std::make_shared<Core::Units::UnitDefinition>();
    unit->Configure(id, id, 20.0f, 1.0f, Core::Units::UnitRarity::Common, nullptr);
    unit->Constellation().Configure(Core::Units::ConstellationDefinition::StandardNodes(id));
    return unit;
}

// The showcase partners of every featured hero used here, and the heroes tried.
inline UnitList Roster(int32_t extra = 0) {
    // The ids are written in ascending order, and the extras sort after them, so the list is
    // ordered by id without a sort.
    UnitList list;
    for (const char* id :
         {"alpha", "bloom", "flare", "frost", "hunter-x", "rankcatalyst", "starfall", "swift", "taiji"})
        list.push_back(Hero(id));
    // Numbering from 10 keeps two digits, so text order equals number order: 20 extras give "zz10"
    // to "zz29", 29 heroes in all.
    for (int32_t i = 0; i < extra; ++i) list.push_back(Hero("zz" + std::to_string(10 + i)));
    return list;
}

// The witnessed mask has bit r - 1 for rank r, so 0b00011 means ranks 1 and 2.
inline Core::Profile::ExhibitionMedal Medal(std::string hero, int32_t count, int32_t witnessed = 0) {
    return {std::move(hero), count, witnessed};
}

// Must outlive the views it opens and stay at its address while their buttons can be pressed,
// since the callbacks capture this.
struct ExhibitionPage {
    explicit ExhibitionPage(UnitList heroes = Roster()) : roster(std::move(heroes)) {
        // Reads the roster member, because heroes has been moved from by now. Both containers
        // share the same definitions.
        for (const auto& unit : roster) units.emplace(unit->Id(), unit);
    }

    UnitList roster;
    UnitsById units;
    Core::Profile::StarJournal journal;
    // One entry per request, in call order: the hero id and whether the awakened mode was asked
    // for.
    std::vector<std::pair<std::string, bool>> changes;
    int32_t backs = 0, launches = 0;

    // Adds the view to root and opens it in the given mode; triggered is the last battle's rank
    // mask, laid out like the witnessed one.
    StarExhibitionView& Open(Platform::Canvas::Node& root, std::string_view hero, bool awakened,
                             int32_t triggered = 0) {
        const auto found = units.find(hero);
        // A mistyped id or one outside the roster fails here by name, before the iterator is
        // dereferenced.
        if (found == units.end()) throw std::runtime_error("no hero " + std::string(hero));
        const auto route = Core::Battle::StarExpedition::Showcase(Noon, found->second.get(), awakened);
        StarExhibitionView& view = root.AddComponent<StarExhibitionView>();
        view.Open(
            route, roster, units, nullptr, journal, triggered,
            [this](const std::string& id, bool awake) { changes.emplace_back(id, awake); }, [this] { ++backs; },
            [this] { ++launches; });
        return view;
    }
};

// Pass hidden as true to reach an inactive node, such as a gleam that is not lit yet.
inline const Platform::Canvas::Node& Find(const Platform::Canvas::Node& root, std::string_view name,
                                          bool hidden = false) {
    const Platform::Canvas::Node* node = root.FindDescendant(name, hidden);
    if (!node) throw std::runtime_error("no node " + std::string(name));
    return *node;
}

inline std::string Shown(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Node* node = root.FindDescendant(name, false);
    const Platform::Canvas::Text* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
    // Buttons keep their caption on a child, so the node's own text is tried first and then the
    // child's.
    if (!text && node)
        if (const Platform::Canvas::Node* label = node->FindChild("Label"))
            text = label->GetComponent<Platform::Canvas::Text>();
    return text ? text->GetText() : "<none>";
}

inline Platform::Canvas::Button& ButtonOf(const Platform::Canvas::Node& root, std::string_view name) {
    Platform::Canvas::Button* button = Find(root, name).GetComponent<Platform::Canvas::Button>();
    if (!button) throw std::runtime_error("no button " + std::string(name));
    return *button;
}

inline const UI::StarCourtMedal& MedalOf(const Platform::Canvas::Node& root, std::string_view name) {
    const UI::StarCourtMedal* medal = Find(root, name).GetComponent<UI::StarCourtMedal>();
    if (!medal) throw std::runtime_error("no medal " + std::string(name));
    return *medal;
}

} // namespace Pelloran::Screens::Exhibition::Testing
