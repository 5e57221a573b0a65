#pragma once

// The festival page opened on one activity card from a fixed snapshot on a headless canvas, with what
// the page sent, played and practised recorded; and the small lookups the card tests read with.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/festival/festival_records.h"
#include "core/festival/festival_rules.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/festival/harbor_festival_view.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"

namespace Pelloran::Screens::Festival::Testing {

using Core::Festival::FestivalBook;
using Core::Festival::FestivalRequest;
using Core::Festival::FestivalRules;
using Core::Festival::FestivalSnapshot;
using Core::Records::MatchMode;

// Saturday 2027-01-02 00:00 UTC, inside the default window's snow season.
inline constexpr int64_t Saturday = 1798848000;
inline constexpr int32_t SaturdayDay = 20823;
inline constexpr int32_t ThursdayDay = 20821;

// A snapshot of the fixed Saturday with an empty book of revision 7.
inline FestivalSnapshot Snapshot() {
    FestivalSnapshot s;
    s.PlayerId = "p1";
    s.Status = "ok";
    s.ServerUtc = Saturday;
    FestivalBook& book = *s.Book;
    book.Day = SaturdayDay;
    book.Week = SaturdayDay / 7;
    book.LastVisit = SaturdayDay;
    book.Season = s.Window.Key;
    book.Revision = 7;
    return s;
}

// The eight weekly visitors and other festival heroes up to eighteen, so the shelf has a second page.
inline Wish::UnitList Heroes() {
    Wish::UnitList units;
    auto add = [&units](std::string_view id) {
        for (const auto& unit : units)
            if (unit->Id() == id) return;
        auto unit = std::make_shared<Core::Units::UnitDefinition>();
        unit->Configure(std::string(id), std::string(id), 20.0f, 1.0f, Core::Units::UnitRarity::Epic, nullptr);
        units.push_back(unit);
    };
    for (std::string_view id : FestivalRules::Visitors) add(id);
    for (std::string_view id : FestivalRules::Heroes())
        if (units.size() < 18) add(id);
    return units;
}

class FestivalCardTest : public ::testing::Test {
protected:
    // A page on the activity's card showing the snapshot.
    HarborFestivalView& Open(int32_t activity, const FestivalSnapshot& shown) {
        if (host) host->DestroyImmediate();
        host = &canvas.root.CreateChild("Festival");
        host->Transform().Stretch();
        view = &host->AddComponent<HarborFestivalView>();
        const int32_t group = activity < 0 ? 0 : activity / 3;
        view->Open(
            &shown, group, activity, units, [](const Core::Units::UnitDefinition&) { return nullptr; },
            [this] { ++exits; }, [this](const FestivalRequest& r) { sent.push_back(r); },
            [this](const std::string& id) { practised.push_back(id); },
            [this](MatchMode mode) { played.push_back(mode); });
        canvas.engine.Frame(0);
        return *view;
    }
    Platform::Canvas::Node& Page() const { return *host; }
    // The shown node of a name, or of a path of names "Outer/Inner" each found below the one before.
    const Platform::Canvas::Node* Find(std::string_view path) const {
        const Platform::Canvas::Node* node = host;
        while (node && !path.empty()) {
            const size_t cut = path.find('/');
            node = node->FindDescendant(path.substr(0, cut), false);
            path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
        }
        return node;
    }
    std::string Shown(std::string_view name) const {
        const Platform::Canvas::Node* node = Find(name);
        const Platform::Canvas::Text* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? std::string(text->GetText()) : "<missing " + std::string(name) + ">";
    }
    // The caption of a kit button.
    std::string Caption(std::string_view name) const {
        const Platform::Canvas::Node* node = Find(name);
        if (!node) return "<missing " + std::string(name) + ">";
        const Platform::Canvas::Node* label = node->FindDescendant("Label", false);
        const Platform::Canvas::Text* text = label ? label->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? std::string(text->GetText()) : "<no label>";
    }
    // The footer's button caption, or its stamp's text with a "stamp: " mark.
    std::string Footer() const {
        if (Find("HarborPrimary")) return Caption("HarborPrimary");
        return "stamp: " + Shown("StampText");
    }
    Platform::Canvas::Button* ButtonOf(std::string_view name) const {
        const Platform::Canvas::Node* node = Find(name);
        return node ? node->GetComponent<Platform::Canvas::Button>() : nullptr;
    }
    void Press(std::string_view name) {
        Platform::Canvas::Button* button = ButtonOf(name);
        ASSERT_NE(button, nullptr) << name;
        button->Press();
        // A rebuilt page drops the old one at the end of the frame.
        canvas.engine.Frame(0);
    }

    Pelloran::Testing::HeadlessCanvas canvas;
    Wish::UnitList units = Heroes();
    Platform::Canvas::Node* host = nullptr;
    HarborFestivalView* view = nullptr;
    std::vector<FestivalRequest> sent;
    std::vector<std::string> practised;
    std::vector<MatchMode> played;
    int exits = 0;
};

} // namespace Pelloran::Screens::Festival::Testing
