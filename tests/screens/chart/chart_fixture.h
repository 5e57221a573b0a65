/*
 * Supplies a chart context whose actions only count or store what was asked, plus lookups that
 * find built nodes by name. A test fills a profile, passes it with a Calls record to Context,
 * builds a page and reads it back through Shown, Caption or ButtonOf. The context points at the
 * profile and captures the record by reference, so both must outlive it.
 */
#pragma once

// A chart context on a fixed day (2027-01-02) with heroes of its own, and the small lookups the chart's
// tests read the built pages with.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/battle/star_expedition.h"
#include "core/profile/player_profile.h"
#include "core/units/unit_definition.h"
#include "platform/base/time.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/chart/star_chart_view.h"

namespace Pelloran::Screens::Chart::Testing {

inline std::shared_ptr<const Core::Units::UnitDefinition> Unit(const std::string& id, std::string name) {
    auto unit = std::make_shared<Core::Units::UnitDefinition>();
    unit->Configure(id, std::move(name), 10, 1, Core::Units::UnitRarity::Common, nullptr);
    return unit;
}

inline Core::Battle::StarExpedition FixedRoute() {
    // The text is a fixed, well-formed time, so the parsed result is dereferenced without a check.
    return Core::Battle::StarExpedition::Today(*Platform::Time::ParseRoundTrip("2027-01-02T03:00:00Z"));
}

// What the chart asked the shell for.
struct Calls {
    std::vector<std::pair<ChartTab, int32_t>> Opened;
    // An empty optional records a request to take the halo off; a month records a request to wear
    // that one.
    std::vector<std::optional<std::string>> Equipped;
    int32_t Launched = 0;
    int32_t Trials = 0;
    int32_t Versus = 0;
    int32_t Relays = 0;
    int32_t Guilds = 0;
};

// Every action bound to the calls record; the profile is the caller's.
inline ChartContext Context(const Core::Profile::PlayerProfile& profile, Calls& calls) {
    // Units, Guild, TrialDone and VersusDone keep their defaults here, and a test that needs them
    // sets them on the returned copy.
    ChartContext c;
    c.Profile = &profile;
    c.Route = FixedRoute();
    c.Back = [] {};
    c.Launch = [&calls] { ++calls.Launched; };
    c.Trial = [&calls] { ++calls.Trials; };
    c.Versus = [&calls] { ++calls.Versus; };
    c.Relay = [&calls] { ++calls.Relays; };
    c.Equip = [&calls](std::optional<std::string> month) { calls.Equipped.push_back(std::move(month)); };
    c.Open = [&calls](ChartTab tab, int32_t page) { calls.Opened.emplace_back(tab, page); };
    return c;
}

// Gives null both when no node has the name and when the node carries no Text.
inline const Platform::Canvas::Text* TextOf(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Node* node = root.FindDescendant(name, false);
    return node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
}

// A missing label yields text such as "<missing Tip>", so a comparison fails with the name in its
// message instead of reading through null.
inline std::string Shown(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Text* text = TextOf(root, name);
    return text ? std::string(text->GetText()) : "<missing " + std::string(name) + ">";
}

inline Platform::Canvas::Button* ButtonOf(const Platform::Canvas::Node& root, std::string_view name) {
    Platform::Canvas::Node* node = root.FindDescendant(name, false);
    return node ? node->GetComponent<Platform::Canvas::Button>() : nullptr;
}

// Looks for the Label node inside the named button, since many buttons hold a node of that name. A
// button without one gives "<missing Label>".
inline std::string Caption(const Platform::Canvas::Node& root, std::string_view name) {
    const Platform::Canvas::Node* node = root.FindDescendant(name, false);
    if (!node) return "<missing " + std::string(name) + ">";
    return Shown(*node, "Label");
}

} // namespace Pelloran::Screens::Chart::Testing
