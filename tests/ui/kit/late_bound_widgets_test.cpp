// The widgets bound to later layers through seams: the centred star-rank badge and its pip binder,
// the player avatar over the thumbnail source, and the arena billow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "ui/kit/arena_billow.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/player_avatar_view.h"
#include "ui/kit/season_orbit.h"
#include "ui/kit/star_rank_badge.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

// Thumbnails as plain rectangles, remembering which looks were asked for.
class FakeThumbnails final : public IHeroThumbnailSource {
public:
    // Look ids in the order they were requested. Refused ones are recorded too, so the last entry
    // is the look tried last.
    std::vector<std::string> asked;
    // A look id outside this set gets null, which is how a row such as "frost_gone" forces the
    // avatar to fall back.
    std::set<std::string> known{"flare", "frost", "frost_winter"};
    Node* Build(Node& parent, std::string name, std::string_view lookId, Vector2 min, Vector2 max) override {
        asked.emplace_back(lookId);
        // A refusal returns before any node is created, so the parent gains no child from a failed
        // attempt.
        if (!known.count(std::string(lookId))) return nullptr;
        Node& node = UiFactory::Rect(std::move(name), parent, min, max);
        node.AddComponent<Image>();
        return &node;
    }
};

// Records the arguments of each bind and changes no node, so the pip and label states read by the
// badge test come from the badge code itself.
class FakeBinder final : public IStarRankPipBinder {
public:
    // The pointers serve for identity checks and are not owned; they are meaningful while the
    // badge they came from is alive.
    struct Call {
        Node* badge;
        Node* group;
        Node* star;
        int32_t rank;
    };
    std::vector<Call> calls;
    void Bind(Node& badge, Node& group, Node& star, int32_t rank) override {
        calls.push_back({&badge, &group, &star, rank});
    }
};

// Puts a canvas on a 1080 x 1920 screen and fills both seams with recording fakes. The installs
// are static calls and outlast a single fixture, so set-up and tear-down have to stay paired.
class LateBoundTest : public ::testing::Test {
protected:
    LateBoundTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        UiKit::Attach({&engine, nullptr, nullptr});
        HeroThumbnails::Install(&thumbnails);
        StarRankPips::Install(&binder);
        // "flare" is needed beside "frost" because the avatar falls back to it for an unknown or
        // empty id.
        for (const char* id : {"flare", "frost"}) {
            auto hero = std::make_shared<Core::Units::UnitDefinition>();
            hero->Configure(id, id, 10, 1, Core::Units::UnitRarity::Legendary, nullptr);
            heroes[id] = hero;
        }
    }
    // Runs before the members are destroyed, so neither seam nor the kit is left pointing at a
    // dead fake or engine.
    ~LateBoundTest() override {
        HeroThumbnails::Install(nullptr);
        StarRankPips::Install(nullptr);
        UiKit::Detach();
    }
    // The lookup captures the fixture, so it must not be called after the test ends. An unknown id
    // yields null, and the map keeps ownership of the definition.
    PlayerAvatarView::HeroLookup Units() {
        return [this](std::string_view id) -> const Core::Units::UnitDefinition* {
            auto it = heroes.find(std::string(id));
            return it == heroes.end() ? nullptr : it->second.get();
        };
    }
    // Each frame lasts the full time given; the time is not divided among them. Step(0.1f, 8)
    // advances 0.8 seconds.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(seconds);
    }
    // Counts the graphics under a node whose raycast flag equals the argument. A count of 0 for
    // true means the widget takes no touches from what lies beneath it.
    static int32_t Graphics(Node& node, bool raycast) {
        std::vector<Graphic*> graphics;
        node.GetComponentsInChildren(graphics, true);
        int32_t n = 0;
        for (auto* g : graphics) n += g->RaycastTarget() == raycast ? 1 : 0;
        return n;
    }

    // Declaration order matters: scene is constructed from engine and root from scene, and
    // destruction runs the other way round.
    Platform::Engine engine;
    Scene scene;
    Node& root;
    FakeThumbnails thumbnails;
    FakeBinder binder;
    std::map<std::string, std::shared_ptr<Core::Units::UnitDefinition>> heroes;
};

TEST_F(LateBoundTest, TheCentredStarBadgeShowsDicePipsBelowSevenAndTheCrownAtSeven) {
    Node& cell = UiFactory::Rect("Cell", root, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    const Color purple{0.72f, 0.31f, 0.9f, 1}, gold{1, 0.72f, 0.2f, 1}, edge{0.2f, 0.3f, 0.9f, 1};
    // Built once at rank 1 and then restyled in place, so the rows below also show that no state
    // of an earlier rank lingers.
    Node& badge = UiFactory::CenteredStarRankBadge("StarRank", cell, 1, purple, edge, 22);
    // Anchors from 0.35 to 0.65 give the badge the middle 30% of the cell on both axes.
    EXPECT_EQ(badge.Transform().AnchorMin(), (Vector2{0.35f, 0.35f}));
    EXPECT_EQ(badge.Transform().AnchorMax(), (Vector2{0.65f, 0.65f}));
    Node* pips = badge.FindChild("DicePips");
    ASSERT_NE(pips, nullptr);
    ASSERT_EQ(pips->ChildCount(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pips->Child(static_cast<size_t>(i)).Name(), "Pip_" + std::to_string(i));
    struct Case {
        // The number of active pips expected; 0 stands for the crown in their place.
        int32_t rank, shown;
        const char* label;
    };
    // Ranks outside 1 to 7 are clamped: 0 reads as one pip labelled "1", and 12 as the crown
    // labelled "7".
    for (const Case c :
         {Case{1, 1, "1"}, Case{3, 3, "3"}, Case{6, 6, "6"}, Case{7, 0, "7"}, Case{0, 1, "1"}, Case{12, 0, "7"}}) {
        // Without this, binds from earlier rows would add up and the check for exactly one call
        // per restyle would fail.
        binder.calls.clear();
        UiFactory::StyleCenteredStarRankBadge(badge, c.rank, c.rank >= 7 ? gold : purple, edge, 25);
        int32_t shown = 0;
        for (size_t i = 0; i < 6; ++i) shown += pips->Child(i).ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << c.rank;
        EXPECT_EQ(badge.FindChild("GoldenStarSocket")->ActiveSelf(), c.shown == 0) << c.rank;
        Text* label = badge.FindChild("Label")->GetComponent<Text>();
        EXPECT_EQ(label->GetText(), c.label) << c.rank;
        EXPECT_EQ(label->FontSize(), 25);
        EXPECT_EQ(badge.GetComponent<Image>()->GetColor(), c.rank >= 7 ? gold : purple);
        ASSERT_EQ(binder.calls.size(), 1u) << c.rank;
        EXPECT_EQ(binder.calls[0].badge, &badge);
        EXPECT_EQ(binder.calls[0].group, pips);
        EXPECT_EQ(binder.calls[0].star, badge.FindChild("Label"));
        // The binder receives the clamped rank, the same number as the label: 12 arrives as 7.
        EXPECT_EQ(binder.calls[0].rank, std::atoi(c.label));
    }
    // Rank 3's pips: lower left, centre, upper right, each a square of half-extent 0.162.
    UiFactory::StyleCenteredStarRankBadge(badge, 3, purple, edge, 22);
    // The outer pips reach slightly past their group: 0.16 - 0.162 = -0.002 on one side and 0.84 +
    // 0.162 = 1.002 on the other.
    const Vector2 centres[] = {{0.16f, 0.16f}, {0.5f, 0.5f}, {0.84f, 0.84f}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& t = pips->Child(i).Transform();
        EXPECT_NEAR(t.AnchorMin().x, centres[i].x - 0.162f, 1e-5f);
        EXPECT_NEAR(t.AnchorMax().y, centres[i].y + 0.162f, 1e-5f);
        EXPECT_EQ(pips->Child(i).GetComponent<StarCore>()->Edge(), edge);
    }
    EXPECT_EQ(Graphics(badge, true), 0);
}

TEST_F(LateBoundTest, TheAvatarShowsTheHeroInItsLookOrAFallbackOrAShield) {
    struct Case {
        const char* id;
        bool withUnits;
        const char* look;  // what the resolver answers
        const char* shown; // the look the thumbnail was built for, "" for the shield
    };
    // Covers the fallbacks in turn: the plain hero id when the resolver is empty or its look has
    // no picture, "flare" when the hero is unknown, and the shield when there is no lookup at all.
    for (const Case c : {Case{"frost", true, "", "frost"}, Case{"frost", true, "frost_winter", "frost_winter"},
                         Case{"frost", true, "frost_gone", "frost"}, Case{"nobody", true, "", "flare"},
                         Case{"", true, "", "flare"}, Case{"frost", false, "", ""}}) {
        Node& holder = UiFactory::Rect("Holder", root, {0, 0}, {1, 1});
        thumbnails.asked.clear();
        const std::string look = c.look;
        Node& avatar = PlayerAvatarView::Build(
            holder, c.id, c.withUnits ? Units() : PlayerAvatarView::HeroLookup{},
            [&](const Core::Units::UnitDefinition&) { return look; }, {0.1f, 0.2f}, {0.5f, 0.6f}, "");
        EXPECT_EQ(avatar.Name(), "PlayerAvatar");
        EXPECT_EQ(avatar.Transform().AnchorMin(), (Vector2{0.1f, 0.2f}));
        Node* ball = avatar.FindDescendant("Ball");
        const bool shield = avatar.FindDescendant("Plate")->GetComponent<AvatarPlate>()->Shield();
        if (*c.shown) {
            ASSERT_NE(ball, nullptr) << c.id << " " << c.look;
            // The last request is compared because a refused look is recorded first: "frost_gone"
            // is followed by "frost".
            EXPECT_EQ(thumbnails.asked.back(), c.shown) << c.id << " " << c.look;
            EXPECT_FALSE(shield);
        } else {
            EXPECT_EQ(ball, nullptr);
            EXPECT_TRUE(shield);
        }
        EXPECT_EQ(avatar.FindDescendant("SeasonOrbit"), nullptr);
        EXPECT_EQ(Graphics(avatar, true), 0) << c.id;
        // Clears the row's avatar at once, so the next one is built without it under the root.
        holder.DestroyImmediate();
    }
    // A season id, here with no look resolver, adds the orbit that the empty season in the rows
    // above left out.
    Node& avatar = PlayerAvatarView::Build(root, "frost", Units(), nullptr, {0, 0}, {1, 1}, "2026-05");
    ASSERT_NE(avatar.FindDescendant("SeasonOrbit"), nullptr);
    EXPECT_FLOAT_EQ(avatar.FindDescendant("SeasonOrbit")->Transform().AnchorMin().x, PlayerAvatarView::HaloMargin);
    // Without any installed source every avatar is the shield.
    HeroThumbnails::Install(nullptr);
    // "frost" would still be found by the lookup, so the shield here can be due only to the absent
    // thumbnail source.
    Node& bare = PlayerAvatarView::Build(root, "frost", Units(), nullptr, {0, 0}, {1, 1}, "");
    EXPECT_TRUE(bare.FindDescendant("Plate")->GetComponent<AvatarPlate>()->Shield());
}

TEST_F(LateBoundTest, ARollSlidesBothHalvesInThenGoesWithItsObject) {
    Node& layer = UiFactory::Rect("Layer", root, {0, 0}, {1, 1});
    Node& left = UiFactory::Rect("Left", layer, {0, 0}, {0.5f, 1});
    Node& right = UiFactory::Rect("Right", layer, {0.5f, 0}, {1, 1});
    auto& billow = layer.AddComponent<ArenaBillow>();
    // The halves are displaced by the call itself, before any frame runs, as mirror images: left
    // by -Reach and right by +Reach.
    billow.Roll(&left, &right, 0.75f);
    EXPECT_FLOAT_EQ(left.Transform().AnchoredPosition().x, -ArenaBillow::Reach);
    EXPECT_FLOAT_EQ(right.Transform().AnchoredPosition().x, ArenaBillow::Reach);
    Step(0.2f);
    EXPECT_FLOAT_EQ(left.Transform().AnchoredPosition().x, 0.0f) << "in place well before the end";
    // Together with the first step this makes 1.0 second, past the 0.75 given to Roll.
    Step(0.1f, 8);
    // Looked up by name from the root, since the references to the layer, its halves and the
    // billow can no longer be used.
    EXPECT_EQ(root.FindChild("Layer"), nullptr);
}

} // namespace
} // namespace Pelloran::UI
