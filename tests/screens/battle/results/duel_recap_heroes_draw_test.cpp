// The recap's board and hero tabs drawn at the reference resolution: each hero's portrait and laurel
// stay clear of the names and numbers beside them, and the boards stand on their plates.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/units/legendary_roster.h"
#include "core/units/unit_definition.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/battle/results/duel_recap.h"
#include "tests/ui/kit/kit_frame_capture.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_thumbnail_source.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchEndReason;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Platform::Rect;
using Platform::Canvas::Node;

// Checks by geometry that the recap's text stays clear of its artwork. Show builds a versus result
// from up to five roster heroes and keeps the recap and context in the fixture, and the test then
// opens and draws tabs 0, 1 and 2. Opening must come before measuring, since the boards and hero
// charts are filled in when their tabs are selected. After that the node tree is walked for rows
// by name prefix, and each row's artwork squares from Square are compared through Overlap with the
// letter boxes from Ink.
Rect Bounds(const Node& node) { return node.Transform().WorldBounds(); }

// The painted part of a portrait is its centred square.
Rect Square(const Rect& r) {
    // A box 60 wide and 40 high at x 0 has a side of 40, so its square starts at x 10 and the 10
    // units on either side don't count as covered.
    const float side = std::min(r.width, r.height);
    return {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
}

// Where a one-line label's letters fall: its box narrowed to the laid-out width on the side it is
// aligned to, and to the line's height about the middle.
Rect Ink(const Platform::Canvas::Text& text) {
    const Rect box = Bounds(text.GetNode());
    const float width = std::min(box.width, text.PreferredWidth());
    // A used font size of 0 falls back to the nominal one, so a label without a fitted size still
    // has a height to test.
    const float height = std::min(box.height, text.FontSizeUsed() > 0 ? text.FontSizeUsed() : text.FontSize());
    const float y = box.y + (box.height - height) / 2;
    switch (text.Alignment()) {
    case Platform::Canvas::TextAnchor::MiddleLeft: return {box.x, y, width, height};
    case Platform::Canvas::TextAnchor::MiddleRight: return {box.x + box.width - width, y, width, height};
    // For a box 100 wide at x 0 and letters 40 wide, left alignment gives 0 to 40, right gives 60
    // to 100 and the centre 30 to 70. Any other anchor is treated as centred.
    default: return {box.x + (box.width - width) / 2, y, width, height};
    }
}

// Rectangles must cut into each other by more than half a unit on both axes to count. With a
// ending at x 100, b starting at 99.6 still passes, while b starting at 99 overlaps if the heights
// meet too.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f &&
           b.y < a.y + a.height - 0.5f;
}

class RecapHeroesDraw : public UI::Testing::ReferenceDrawTest {
protected:
    RecapHeroesDraw() : ReferenceDrawTest("RecapHeroes") {}
    void SetUp() override {
        ReferenceDrawTest::SetUp();
        if (!Ready()) return;
        UI::GameLanguage::Select("zh-Hant");
        // The global source points at a fixture member, so TearDown has to take it out again
        // before the fixture is destroyed.
        UI::HeroThumbnails::Install(&thumbnails);
        const auto& roster = Core::Units::LegendaryRoster::Entries();
        for (size_t i = 0; i < 5 && i < roster.size(); ++i) {
            auto unit = std::make_shared<Core::Units::UnitDefinition>();
            unit->Configure(roster[i].Id, roster[i].Name, 100, 1, Core::Units::UnitRarity::Legendary, nullptr);
            units[roster[i].Id] = unit;
            ids.push_back(roster[i].Id);
        }
    }
    void TearDown() override {
        UI::HeroThumbnails::Install(nullptr);
        ReferenceDrawTest::TearDown();
    }
    BattleResultModalView& Show() {
        auto snapshot = std::make_shared<Core::Records::MatchSnapshot>();
        snapshot->EndReason = MatchEndReason::CoreIntegrityDepleted;
        Core::Records::LaneSnapshot me, them;
        me.PlayerId = "me";
        them.PlayerId = "them";
        me.Lives = 2;
        // Nine digits make a wide label for the first hero. Each later hero gets a third of the
        // one before: about 329 million, then 110 million.
        float damage = 987654321.0f;
        for (size_t i = 0; i < ids.size(); ++i) {
            me.HeroDamage.push_back({ids[i], damage});
            // The opponent's list runs through the ids backwards, so with five heroes the local
            // leader is ids[0] and the opponent's is ids[4], with half the damage.
            them.HeroDamage.push_back({ids[ids.size() - 1 - i], damage / 2});
            // The first number is the board slot: local units fill slots 0 to 4, the opponent's 5
            // to 9. The last is the star rank, 3 to 7 here.
            me.Board.push_back(
                {static_cast<int32_t>(i), static_cast<int32_t>(i + 1), ids[i], static_cast<int32_t>(i + 3)});
            them.Board.push_back({static_cast<int32_t>(i + 5), static_cast<int32_t>(i + 11), ids[i], 7});
            damage /= 3.0f;
        }
        snapshot->Lanes = {me, them};
        Core::Records::BattleMatchDescriptor descriptor;
        descriptor.Players.resize(2);
        descriptor.Players[0].PlayerId = "me";
        descriptor.Players[0].TeamUnitIds = ids;
        descriptor.Players[1].PlayerId = "them";
        descriptor.Players[1].TeamUnitIds = ids;
        snapshot->Descriptor = descriptor;
        recap = std::make_shared<DuelRecap>(
            snapshot, "me",
            [this](std::string_view id) -> const Core::Units::UnitDefinition* {
                auto it = units.find(std::string(id));
                return it == units.end() ? nullptr : it->second.get();
            },
            [this](std::string_view id) -> const Core::Units::BallVisualDefinition* {
                return thumbnails.Look(id).get();
            });
        context = std::make_unique<BattleResultModalContext>(
            MatchOutcome::Victory, MatchEndReason::CoreIntegrityDepleted, MatchMode::Versus,
            std::make_shared<BattleResultModalStats>("", 1, 2, 3), std::make_shared<BattleResultModalReward>("", "無"),
            std::make_shared<BattleResultModalAction>("再戰", nullptr),
            std::make_shared<BattleResultModalAction>("返回", nullptr), nullptr, false, std::nullopt, recap);
        return BattleResultModalView::Build(root, context.get(), false);
    }
    Visuals::BallThumbnailSource thumbnails;
    std::map<std::string, std::shared_ptr<Core::Units::UnitDefinition>> units;
    std::vector<std::string> ids;
    std::shared_ptr<DuelRecap> recap;
    std::unique_ptr<BattleResultModalContext> context;
};

TEST_F(RecapHeroesDraw, PortraitsAndLaurelsLeaveTheNamesAndNumbersClear) {
    if (!Ready()) return;
    BattleResultModalView& view = Show();
    std::vector<DuelRecapTabs*> found;
    view.StatsRoot()->GetComponentsInChildren(found, true);
    ASSERT_EQ(found.size(), 1u);
    DuelRecapTabs* tabs = found.front();
    ASSERT_NE(tabs, nullptr);
    for (int tab : {0, 1, 2}) {
        tabs->Select(tab);
        DrawAndSave("recap-tab-" + std::to_string(tab));
    }
    // Both boards stand on a plate, painted when the board art does not ship.
    std::vector<Platform::Canvas::Image*> images;
    // Tab 2 is the open one by now, so the boards lie in a hidden area, and the search has to
    // reach into it to find their plates.
    view.StatsRoot()->GetComponentsInChildren(images, true);
    int32_t plates = 0;
    for (auto* image : images)
        if (image->GetNode().Name() == "BoardArtwork") {
            ++plates;
            EXPECT_NE(image->GetSprite(), nullptr);
        }
    EXPECT_EQ(plates, 2);
    std::vector<Node*> rows;
    // A std::function is used because the lambda calls itself by name. A matching row is still
    // walked further, so rows nested in other rows are collected too.
    const std::function<void(Node&)> walk = [&](Node& node) {
        for (const char* prefix : {"Unit_", "Hero_", "Team_"})
            if (node.Name().rfind(prefix, 0) == 0) rows.push_back(&node);
        for (size_t i = 0; i < node.ChildCount(); ++i) walk(node.Child(i));
    };
    walk(*view.StatsRoot());
    // With no rows the loop below would check nothing and the test would pass, so an empty walk
    // has to fail here.
    ASSERT_FALSE(rows.empty());
    for (Node* row : rows) {
        SCOPED_TRACE(row->Name());
        std::vector<Rect> covers;
        // The names cover the different row kinds, and a row has just some of them. Absent ones
        // are skipped, but the assertion below demands at least one piece of artwork per row.
        for (const char* name : {"Portrait", "Orb", "Orb_0", "Orb_1", "Orb_2", "Orb_3", "Orb_4"})
            if (Node* portrait = row->FindChild(name)) covers.push_back(Square(Bounds(*portrait)));
        for (const char* name : {"Mvp", "MvpNest", "AceStar", "AceStarNest"})
            if (Node* laurel = row->FindChild(name)) covers.push_back(Square(Bounds(*laurel)));
        ASSERT_FALSE(covers.empty());
        for (const char* name : {"Unit", "Damage", "HeroName", "DamageShare", "Ace", "Title"}) {
            Node* text = row->FindChild(name);
            if (!text) continue;
            const auto* label = text->GetComponent<Platform::Canvas::Text>();
            ASSERT_NE(label, nullptr);
            const Rect ink = Ink(*label);
            for (const Rect& cover : covers) EXPECT_FALSE(Overlap(cover, ink)) << name;
        }
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
