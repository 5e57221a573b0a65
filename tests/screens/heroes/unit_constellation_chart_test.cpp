// The constellation chart page: which heroes it serves, the reveal's pose over time, the first node it
// selects, the unlock button's label and state, the ledger, the unlock request with its rejection and
// failure, the move gallery, the dock and the moon-fan passive line.
#include "screens/heroes/unit_constellation_art_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_audio_settings.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/collection/unit_management_hub_view.h"
#include "screens/heroes/move_gallery.h"
#include "tests/audio/service/recording_audio_device.h"
#include "tests/support/headless_canvas.h"
#include "visuals/effects/star_fate_light.h"
#include "visuals/effects/star_fate_path.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Core::Units::UnitDefinition;

// Everything but the id is fixed, because the id is what the tests follow: it is the argument of
// unlock and trial requests, and "moonfan" changes the passive line. The pointer is to a non-const
// hero so that more can be configured after this returns.
std::shared_ptr<UnitDefinition> MakeHero(std::string id) {
    auto hero = std::make_shared<UnitDefinition>();
    hero->Configure(std::move(id), "烈焰", 24, 1.0f, Core::Units::UnitRarity::Legendary, nullptr);
    hero->ConfigureCombat(Core::Units::UnitCombatStyle::Single, 1, 1, 1, 0, 1, 0, 0.45f, {0.9f, 0.4f, 0.2f, 1});
    hero->ConfigurePresentation(Core::Units::UnitRole::Attack, "以烈焰灼燒敵人，持續累積火焰傷害。");
    return hero;
}

// Five nodes, the first `unlocked` of them lit; the next one can be unlocked with the shards owned.
UnitDetailTabsContext ContextOf(int32_t unlocked, std::string id = "flare") {
    UnitDetailTabsContext context;
    context.Definition = MakeHero(std::move(id));
    for (int32_t i = 1; i <= 5; ++i) {
        UnitDetailConstellationNodeContext node;
        node.Index = i;
        // Rank 1 has a name of its own, so selecting another rank visibly changes the panel's
        // name.
        node.Name = i == 1 ? "初耀" : "天穹";
        node.Description = "攻擊力提高5%。";
        // Only rank 2 carries an effect, which gives the panel one description of two lines and
        // others of a single line.
        node.Effect = i == 2 ? "首領戰時，攻擊力提高10%。" : "";
        node.Unlocked = i <= unlocked;
        node.ShardsOwned = 12;
        node.ShardsRequired = 10 * i;
        // This follows the rank alone and ignores the shard counts. With 2 unlocked, node 3 may be
        // unlocked although 12 shards are owned and 30 required, so the tests can tell that the
        // page goes by this flag and does not work it out again. With all 5 unlocked no node has
        // it set.
        node.CanUnlock = i == unlocked + 1;
        context.Constellations.push_back(node);
    }
    return context;
}

// Holds a headless canvas and builds the page into a new pane on it. Nodes are found by name
// across the whole canvas, so a test that builds a second page first destroys the earlier pane;
// otherwise a lookup could land on the old page.
class ConstellationChartTest : public ::testing::Test {
protected:
    // The callback stands in for the shell: it records the tab asked for and answers true. The
    // pane is remembered before the page is built, so a test can hide, show or destroy it later.
    UnitConstellationArtView& Build(UnitDetailTabsContext context) {
        Ui::Node& pane = canvas.CreateChild("Pane");
        pane.Transform().Stretch();
        pane_ = &pane;
        return UnitConstellationArtView::Build(pane, context, [this](std::string_view tab) {
            tabs.emplace_back(tab);
            return true;
        });
    }
    Ui::Node* At(std::string_view name) const { return canvas.FindDescendant(name, true); }
    // The named node must exist and carry a text, as neither is checked here.
    std::string TextOf(std::string_view name) const { return At(name)->GetComponent<Ui::Text>()->GetText(); }
    // False covers both a node that does not exist and one that is hidden, whether by itself or
    // through a parent.
    bool Shown(std::string_view name) const {
        const Ui::Node* node = At(name);
        return node && node->ActiveInHierarchy();
    }
    // A missing node ends this helper with a fatal failure, but the test that called it carries
    // on.
    void Press(std::string_view name) {
        Ui::Node* node = At(name);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Ui::Button>()->Press();
    }
    // The label is reached through the button itself because the name "Label" is shared, for
    // instance by the dock's tabs.
    static std::string Label(const UnitConstellationArtView& view) {
        return view.PrimaryActionButton()->GetNode().FindChild("Label")->GetComponent<Ui::Text>()->GetText();
    }
    // Looked up on every call, since rebuilding the page replaces the component.
    Visuals::StarFateLight& Light() const { return *At("FateLight")->GetComponent<Visuals::StarFateLight>(); }
    float Rotation(std::string_view name) const { return At(name)->Transform().Rotation(); }
    // Takes the node and not a name, because the five coins share one name. The x scale stands for
    // the whole scale.
    float Scale(const Ui::Node& node) const { return node.Transform().LocalScale().x; }

    // Must stay declared before the two references below, which are bound to its members.
    Pelloran::Testing::HeadlessCanvas screen;
    Platform::Engine& engine = screen.engine;
    Ui::Node& canvas = screen.root;
    // Not owned. Once the pane is destroyed this must not be used until the next Build sets it
    // again.
    Ui::Node* pane_ = nullptr;
    std::vector<std::string> tabs;
};

TEST_F(ConstellationChartTest, OnlyFiveNodesRankedInOrderAreCharted) {
    struct Case {
        const char* what;
        // Edits a context that is valid to begin with, so a row breaks just the one thing it
        // names.
        std::function<void(UnitDetailTabsContext&)> change;
        bool supported;
    };
    const Case cases[] = {
        {"five ordered nodes", [](UnitDetailTabsContext&) {}, true},
        {"no hero", [](UnitDetailTabsContext& c) { c.Definition = nullptr; }, false},
        {"four nodes", [](UnitDetailTabsContext& c) { c.Constellations.pop_back(); }, false},
        {"six nodes", [](UnitDetailTabsContext& c) { c.Constellations.push_back(c.Constellations.back()); }, false},
        {"two ranks swapped", [](UnitDetailTabsContext& c) { std::swap(c.Constellations[1], c.Constellations[2]); },
         false},
        {"ranks from 0",
         [](UnitDetailTabsContext& c) {
             // The ranks become 0 to 4, still five and still in order, which shows that counting
             // must start at 1.
             for (auto& n : c.Constellations) --n.Index;
         },
         false},
    };
    for (const Case& c : cases) {
        UnitDetailTabsContext context = ContextOf(1);
        c.change(context);
        EXPECT_EQ(UnitConstellationArtView::Supports(context), c.supported) << c.what;
        // The remaining rows go on to show that Build refuses the same contexts Supports turns
        // down, with an error and not a half-built page.
        if (c.supported) continue;
        try {
            Build(context);
            ADD_FAILURE() << c.what << ": built";
        } catch (const Platform::ArgumentError& error) {
            // The same message is expected for a missing hero as for wrong nodes.
            EXPECT_STREQ(error.what(), "The chart requires five ordered constellation nodes.") << c.what;
        }
    }
}

TEST_F(ConstellationChartTest, TheRevealSettlesTheDialHeartAndNodesThenTurnsOnlyTheRings) {
    UnitConstellationArtView& view = Build(ContextOf(2));
    ASSERT_EQ(view.SelectedNodeIndex(), 3);
    // With two nodes lit the page selects node 3, so its selection ring is the one to follow. The
    // search starts from the station because every station has a ring of that name.
    Ui::Node& ring = *At("ArtConstellationNode_3")->FindDescendant("NodeSelection");
    std::vector<Ui::Node*> coins;
    for (int i = 1; i <= 5; ++i)
        coins.push_back(At("ArtConstellationNode_" + std::to_string(i))->FindDescendant("NodePresentation"));
    // Worked out by hand from the reveal's curves: the dial settles from 86 degrees over 0.43 s and the
    // nodes pop in one after another, overshooting on the way.
    struct Pose {
        // The time is measured from the start of the reveal. Step takes that absolute time, not
        // the time since the last call, so a pose depends on the value passed and not on the steps
        // before it.
        float t, face, heart;
        float coins[5];
    };
    // For the dial, 0.215 s is half of 0.43 s, which leaves (1 - 0.5) cubed, or 0.125, of the 86
    // degrees: 10.75. A steady turn of 4.1 degrees a second adds 0.8815, giving 11.6315. After
    // settling only that turn is left, 2.05 at 0.5 s. At that moment the first coin is done, the
    // second is past full size, the third is still growing and the last two have not started.
    const Pose poses[] = {
        {0.0f, 86.0f, 0.57f, {0.65f, 0.65f, 0.65f, 0.65f, 0.65f}},
        {0.215f, 11.6315f, 0.963853f, {0.861886f, 0.65f, 0.65f, 0.65f, 0.65f}},
        {0.5f, 2.05f, 1.0f, {1.0f, 1.023444f, 0.9747f, 0.65f, 0.65f}},
        {1.0f, 4.1f, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Pose& p : poses) {
        view.Step(p.t);
        EXPECT_NEAR(Rotation("Armillary"), p.face, 1e-3f) << p.t;
        EXPECT_NEAR(ring.Transform().Rotation(), -20.0f * p.t, 1e-3f) << p.t;
        EXPECT_NEAR(Scale(*At("CelestialHeart")), p.heart, 1e-4f) << p.t;
        for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(Scale(*coins[i]), p.coins[i], 1e-4f) << p.t << " node " << i + 1;
    }
    // Once snapped at 1.28 s only the two rotations move; an earlier pose no longer rescales anything,
    // and the star path is left finished, not frozen mid-bloom.
    const auto& path = *At("StarPath")->GetComponent<Visuals::StarFatePath>();
    // Before the snap the path simply follows the time given.
    view.Step(1.0f);
    EXPECT_NEAR(path.Time(), 1.0f, 1e-5f);
    view.Step(1.28f);
    // The snap at 1.28 s must push the path's own time to 1.6 or beyond, because its bloom would
    // otherwise stop partway when later steps no longer advance it.
    const float settled = path.Time();
    EXPECT_GE(settled, 1.6f);
    // Going back to 0.215 s after the snap separates what still follows the time from what is
    // fixed. The dial returns to 11.6315 and the ring to -20 * 0.215 = -4.3, while the heart stays
    // at 1 and does not fall back to 0.963853.
    view.Step(0.215f);
    EXPECT_EQ(path.Time(), settled);
    EXPECT_NEAR(Rotation("Armillary"), 11.6315f, 1e-3f);
    EXPECT_NEAR(ring.Transform().Rotation(), -4.3f, 1e-3f);
    EXPECT_NEAR(Scale(*At("CelestialHeart")), 1.0f, 1e-4f);
    EXPECT_NEAR(Scale(*coins[0]), 1.0f, 1e-4f);
    // Coming back to the page (the tabs hide and show its pane) starts the whole pose again.
    pane_->SetActive(false);
    // No step or frame runs before the checks, so activation alone has to put the page back in its
    // pose at time 0.
    pane_->SetActive(true);
    EXPECT_NEAR(Scale(*At("CelestialHeart")), 0.57f, 1e-4f);
    EXPECT_NEAR(Rotation("Armillary"), 86.0f, 1e-3f);
}

// The stars' names wait on their night plates until the stations have bloomed, and each plate stands
// clear of every star's selection ring, of the two buttons and of the other plates.
TEST_F(ConstellationChartTest, TheStarNamesLightOnPlatesClearOfTheRingsOnceTheRevealEnds) {
    UnitDetailTabsContext context = ContextOf(2);
    // Without this callback the page has no TrialFate button, and the overlap check below reads
    // that button's bounds.
    context.RequestExhibition = [](const std::string&) {};
    UnitConstellationArtView& view = Build(std::move(context));
    engine.Frame(0);
    std::vector<const Ui::CanvasGroup*> plates;
    std::vector<Platform::Rect> boxes;
    const Ui::Node& orrery = *At("Orrery");
    // The plates share one name, so they are collected by walking the children; a lookup by name
    // would yield a single node.
    for (size_t i = 0; i < orrery.ChildCount(); ++i) {
        Ui::Node* plate = &orrery.Child(i);
        if (plate->Name() != "StarPlate") continue;
        plates.push_back(plate->GetComponent<Ui::CanvasGroup>());
        boxes.push_back(plate->Transform().WorldBounds());
        ASSERT_NE(plate->FindChild("StarCaption"), nullptr);
    }
    ASSERT_EQ(plates.size(), 5u);
    // Reads the groups afresh on each call. The comparisons with 0 and 1 are exact, so a plate
    // caught halfway through a fade fails.
    const auto alphas = [&] {
        std::vector<float> out;
        for (const Ui::CanvasGroup* group : plates) out.push_back(group->Alpha());
        return out;
    };
    view.Step(1.0f);
    EXPECT_EQ(alphas(), std::vector<float>(5, 0.0f)) << "named under a blooming ring";
    EXPECT_FALSE(view.Revealed());
    // The snap of the scales and the end of the reveal are separate moments: at 1.28 s the coins
    // are settled, but the page does not count as revealed until later.
    view.Step(1.28f);
    EXPECT_FALSE(view.Revealed());
    view.Step(1.6f);
    EXPECT_EQ(alphas(), std::vector<float>(5, 1.0f));
    EXPECT_TRUE(view.Revealed());
    view.Step(0.2f);
    EXPECT_EQ(alphas(), std::vector<float>(5, 1.0f)) << "an earlier pose after the snap";

    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    const auto overlaps = [](const Platform::Rect& a, const Platform::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // Clamping the centre to the box gives the box's nearest point, and squared distances avoid a
    // root. For a box from (0, 0) to (10, 4) and a centre at (13, 8) the nearest point is (10, 4),
    // at distance 5: a radius of 6 reaches it, a radius of 5 does not.
    const auto reaches = [](const Platform::Rect& r, Platform::Vector2 c, float radius) {
        const float x = std::clamp(c.x, r.x, r.x + r.width), y = std::clamp(c.y, r.y, r.y + r.height);
        return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) < radius * radius;
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (int star = 1; star <= 5; ++star) {
            // Measured after the snap, when the coins have their full size. During the reveal they
            // can be as small as 0.65, and the clearance would be checked against too small a
            // ring.
            const Platform::Rect coin = At("ArtConstellationNode_" + std::to_string(star))
                                            ->FindDescendant("NodePresentation")
                                            ->Transform()
                                            .WorldBounds();
            const Platform::Vector2 centre{coin.x + coin.width / 2, coin.y + coin.height / 2};
            // Half the width would be the coin's own edge, so 0.594 reaches past it: for a coin
            // 100 wide the plate must stay 59.4 from the centre, 9.4 beyond the rim.
            EXPECT_FALSE(reaches(boxes[i], centre, 0.594f * coin.width)) << "plate " << i + 1 << ", star " << star;
        }
        for (const char* button : {"TrialFate", "InspectMove"})
            EXPECT_FALSE(overlaps(boxes[i], At(button)->Transform().WorldBounds())) << "plate " << i + 1 << button;
        // Starting at i + 1 compares each pair of plates once and never a plate with itself.
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(overlaps(boxes[i], boxes[j])) << i + 1 << j + 1;
    }
}

TEST_F(ConstellationChartTest, TheFirstSelectionIsTheRankJustUnlockedElseTheNextElseTheLast) {
    auto device = std::make_unique<Audio::Testing::RecordingAudioDevice>();
    // Ownership moves to the service on installation, so this plain pointer is kept to read the
    // recorded sounds. It must not be used after Uninstall.
    Audio::Testing::RecordingAudioDevice* sounds = device.get();
    Audio::GameAudioService::Install(
        {&engine, std::move(device), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
    engine.Frame(10.0);
    struct Case {
        int32_t unlocked, just, selected;
        bool celebrated;
        const char* label;
    };
    // The rows follow the order of choice. Rank 3 just unlocked is selected and celebrated. With 0
    // for none, 2 unlocked leads to node 3 and 0 unlocked to node 1, while 5 unlocked leaves only
    // the last. A just-unlocked rank of 9 does not exist, so it is ignored: node 4 is selected
    // without celebration.
    const Case cases[] = {
        {3, 3, 3, true, "已啟動"},    {2, 0, 3, false, "啟動星命"}, {5, 0, 5, false, "星命已圓滿"},
        {0, 0, 1, false, "啟動星命"}, {3, 9, 4, false, "啟動星命"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlocked << " unlocked, just " << c.just);
        UnitDetailTabsContext context = ContextOf(c.unlocked);
        context.JustUnlocked = c.just;
        context.RequestConstellationUnlock = [](const std::string&) {};
        // Cleared before the build, so the count below covers the sounds of this page alone.
        sounds->Plays.clear();
        UnitConstellationArtView& view = Build(context);
        EXPECT_EQ(view.SelectedNodeIndex(), c.selected);
        EXPECT_EQ(Label(view), c.label);
        EXPECT_EQ(sounds->Plays.size(), c.celebrated ? 1u : 0u);
        // The first light, 0.63 s in, celebrates only the rank just unlocked, and only once.
        view.Step(0.7f);
        EXPECT_TRUE(Light().InFlight());
        EXPECT_EQ(Light().Celebration(), c.celebrated);
        EXPECT_EQ(Light().Tier(), c.selected);
        // Playing the reveal again sends the light out a second time, now as an ordinary one, even
        // for a rank that was just unlocked.
        view.Reveal();
        view.Step(0.7f);
        EXPECT_FALSE(Light().Celebration());
        pane_->DestroyImmediate();
    }
    // The service was given a pointer to this fixture's engine, so it has to go before the fixture
    // does.
    Audio::GameAudioService::Uninstall();
}

TEST_F(ConstellationChartTest, TheButtonNamesWhatStandsInTheWayOfEachNode) {
    using Change = std::function<void(UnitDetailConstellationNodeContext&)>;
    struct Case {
        const char* what;
        int32_t select;
        Change third; // applied to node 3, the first locked one
        bool callbacks;
        const char* label;
        bool interactable;
        const char* shards;
    };
    const Change none = [](UnitDetailConstellationNodeContext&) {};
    // All rows have two nodes unlocked. A requirement of 0 counts as none, just like an empty one,
    // so the shard line shows only what is owned. A named resource becomes the label, and without
    // one the label falls back to the shortage text. The grouped row stays enabled with 1,234 of
    // 20,000 because the node says it can be unlocked. With no callback the label stays, but the
    // button is disabled.
    const Case cases[] = {
        {"the next node", 3, none, true, "啟動星命", true, "星命碎片　12 / 30"},
        {"a later node", 4, none, true, "請先啟動第 3 命", false, "星命碎片　12 / 40"},
        {"an unlocked node", 2, none, true, "已啟動", false, "星命碎片　12"},
        {"too few shards", 3, [](auto& n) { n.CanUnlock = false; }, true, "碎片不足", false, "星命碎片　12 / 30"},
        {"hero not owned", 3,
         [](auto& n) {
             n.CanUnlock = false;
             n.ShardsRequired.reset();
             n.RequiredResource = "先取得英雄";
         },
         true, "先取得英雄", false, "星命碎片　12"},
        {"nothing required named", 3,
         [](auto& n) {
             n.CanUnlock = false;
             n.ShardsRequired = 0;
         },
         true, "碎片不足", false, "星命碎片　12"},
        {"grouped counts", 3,
         [](auto& n) {
             n.ShardsOwned = 1234;
             n.ShardsRequired = 20000;
         },
         true, "啟動星命", true, "星命碎片　1,234 / 20,000"},
        {"no way to ask", 3, none, false, "啟動星命", false, "星命碎片　12 / 30"},
    };
    for (const Case& c : cases) {
        UnitDetailTabsContext context = ContextOf(2);
        // Index 2 is node 3, which is changed whichever node the row then selects.
        c.third(context.Constellations[2]);
        if (c.callbacks)
            context.RequestConstellationUnlockResult = [](const std::string&, std::function<void(bool)>) {};
        UnitConstellationArtView& view = Build(context);
        ASSERT_TRUE(view.SelectNode(c.select)) << c.what;
        EXPECT_EQ(Label(view), c.label) << c.what;
        EXPECT_EQ(view.PrimaryActionButton()->Interactable(), c.interactable) << c.what;
        EXPECT_EQ(TextOf("SelectedShards"), c.shards) << c.what;
        pane_->DestroyImmediate();
    }
}

TEST_F(ConstellationChartTest, SelectingANodeFillsThePanelAndAnUnknownRankChangesNothing) {
    UnitConstellationArtView& view = Build(ContextOf(2));
    ASSERT_TRUE(view.SelectNode(2));
    EXPECT_EQ(TextOf("SelectedNodeIndex"), "第 2 星命");
    EXPECT_EQ(TextOf("SelectedNodeName"), "天穹");
    EXPECT_EQ(TextOf("SelectedNodeStatus"), "已啟動");
    // The description and the effect are joined by a line break.
    EXPECT_EQ(TextOf("SelectedNodeDescription"), "攻擊力提高5%。\n首領戰時，攻擊力提高10%。");
    EXPECT_TRUE(At("ArtConstellationNode_2")->FindDescendant("NodeSelection")->ActiveSelf());
    view.SelectNode(3);
    EXPECT_EQ(TextOf("SelectedNodeStatus"), "可啟動");
    // With no effect there must be no trailing line break.
    EXPECT_EQ(TextOf("SelectedNodeDescription"), "攻擊力提高5%。");
    // The values just below and just above the ranks, and a negative one, are refused, and both
    // the selection and the panel stay as they were.
    for (const int32_t outside : {0, 6, -1}) {
        EXPECT_FALSE(view.SelectNode(outside)) << outside;
        EXPECT_EQ(view.SelectedNodeIndex(), 3) << outside;
        EXPECT_EQ(TextOf("SelectedNodeIndex"), "第 3 星命") << outside;
    }
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(At("ArtConstellationNode_" + std::to_string(i))->FindDescendant("NodeSelection")->ActiveSelf(),
                  i == 3)
            << i;
    view.SelectNode(4);
    EXPECT_EQ(TextOf("SelectedNodeStatus"), "未啟動");
    // A tap on a node's station selects it.
    view.NodeButtons()[0]->Press();
    // The buttons count from 0 and the ranks from 1, so button 0 selects node 1.
    EXPECT_EQ(view.SelectedNodeIndex(), 1);
}

TEST_F(ConstellationChartTest, TheLedgerSwapsWithTheChartOnceEachWay) {
    UnitDetailTabsContext context = ContextOf(2);
    UnitConstellationArtView& view = Build(context);
    EXPECT_FALSE(view.LedgerShown());
    // The summary describes the next node to unlock, here node 3 with its 30 shards.
    EXPECT_EQ(TextOf("UnitDetailShardSummary"), "星命碎片　12 / 30");
    view.AllEffectsButton()->Press();
    EXPECT_TRUE(view.LedgerShown());
    EXPECT_FALSE(Shown("ConstellationStarChart"));
    EXPECT_FALSE(Shown("FateDescription"));
    auto* fade = At("AllFateEffects")->GetComponent<Collection::UnitManagementPaneTransition>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->Running());
    // Ten frames of 0.05 s give the transition half a second to finish. It must be at rest first,
    // or the next check could not tell a restarted transition from the one still running.
    for (int i = 0; i < 10; ++i) engine.Frame(0.05);
    ASSERT_FALSE(fade->Running());
    view.ShowAllEffects(true);
    EXPECT_FALSE(fade->Running()) << "a second show plays no second transition";
    // Returning hides the ledger and brings back both parts it had replaced.
    view.ReturnToChartButton()->Press();
    EXPECT_FALSE(view.LedgerShown());
    EXPECT_TRUE(Shown("ConstellationStarChart"));
    EXPECT_TRUE(Shown("FateDescription"));
    EXPECT_TRUE(Light().InFlight()) << "back on the chart the light plays again";
}

TEST_F(ConstellationChartTest, TheLedgerActivatingTheNextNodeReturnsToTheChartAndAsksForIt) {
    std::vector<std::string> asked;
    UnitDetailTabsContext context = ContextOf(2);
    context.RequestConstellationUnlock = [&](const std::string& id) { asked.push_back(id); };
    UnitConstellationArtView& view = Build(context);
    // Starts from node 1, so the later selections can only have come from the ledger.
    view.SelectNode(1);
    view.ShowAllEffects(true);
    // Node 4 cannot be unlocked yet: the page still closes the ledger and selects it, but sends no
    // request.
    view.ActivateFromLedger(4);
    EXPECT_FALSE(view.LedgerShown());
    EXPECT_EQ(view.SelectedNodeIndex(), 4);
    EXPECT_TRUE(asked.empty()) << "node 4 waits for node 3";
    view.ShowAllEffects(true);
    view.ActivateFromLedger(3);
    EXPECT_FALSE(view.LedgerShown());
    EXPECT_EQ(view.SelectedNodeIndex(), 3);
    // The request carries the hero's id and no rank.
    EXPECT_EQ(asked, std::vector<std::string>{"flare"});
    // This kind of request has no way to answer, so the page stays pending after the callback has
    // returned.
    EXPECT_TRUE(view.UnlockPending());
    EXPECT_EQ(Label(view), "啟動中…");
    EXPECT_FALSE(view.PrimaryActionButton()->Interactable());
}

TEST_F(ConstellationChartTest, ARejectedUnlockAsksForARetryAndASuccessStaysPending) {
    std::vector<std::function<void(bool)>> pending;
    UnitDetailTabsContext context = ContextOf(2);
    // Both callbacks are set, and the one that can report a result has to win.
    context.RequestConstellationUnlock = [](const std::string&) { FAIL() << "the answering request is preferred"; };
    context.RequestConstellationUnlockResult = [&](const std::string&, std::function<void(bool)> done) {
        // The answers are kept, not given, so the test decides when each request ends.
        pending.push_back(std::move(done));
    };
    UnitConstellationArtView& view = Build(context);
    Press("ActivateStar");
    Press("ActivateStar");
    // Asking directly is held to the same limit as pressing the button: while one request waits,
    // further ones are dropped.
    view.RequestUnlock();
    ASSERT_EQ(pending.size(), 1u) << "one request while one is pending";
    EXPECT_EQ(Label(view), "啟動中…");
    // A refusal ends the wait and enables the button again, so the next press sends a new request
    // with a callback of its own.
    pending[0](false);
    EXPECT_FALSE(view.UnlockPending());
    EXPECT_EQ(TextOf("SelectedNodeStatus"), "請重試");
    EXPECT_EQ(Label(view), "啟動星命");
    EXPECT_TRUE(view.PrimaryActionButton()->Interactable());
    Press("ActivateStar");
    ASSERT_EQ(pending.size(), 2u);
    // Success does not release the button. The page does not light the node itself, and staying
    // pending keeps a second request for the same node from going out.
    pending[1](true);
    EXPECT_TRUE(view.UnlockPending());
    EXPECT_EQ(Label(view), "啟動中…");
    EXPECT_FALSE(view.PrimaryActionButton()->Interactable());
}

TEST_F(ConstellationChartTest, AnAnswerAfterThePageIsGoneTouchesNothing) {
    std::function<void(bool)> later;
    UnitDetailTabsContext context = ContextOf(2);
    context.RequestConstellationUnlockResult = [&](const std::string&, std::function<void(bool)> done) {
        later = std::move(done);
    };
    Build(context).RequestUnlock();
    ASSERT_TRUE(later);
    pane_->DestroyImmediate();
    // The callback outlives the page that created it, so it has to notice that the page is gone
    // before it touches a label or a button.
    later(false);
    EXPECT_EQ(At("ActivateStar"), nullptr);
}

TEST_F(ConstellationChartTest, AThrowingRequestIsLoggedAndOfferedAgain) {
    std::vector<std::pair<Platform::LogLevel, std::string>> lines;
    // The sink is shared by the whole process and writes to a local vector, so it is removed again
    // before the checks and before that vector goes out of scope.
    Platform::Log::SetSink([&](Platform::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    UnitDetailTabsContext context = ContextOf(2);
    context.RequestConstellationUnlock = [](const std::string&) { throw std::runtime_error("no connection"); };
    UnitConstellationArtView& view = Build(context);
    // The exception must be caught inside the page and not travel out through the button press. It
    // then leaves the same state as a refusal: not pending, with a retry offered.
    Press("ActivateStar");
    Platform::Log::SetSink(nullptr);
    EXPECT_FALSE(view.UnlockPending());
    EXPECT_EQ(TextOf("SelectedNodeStatus"), "請重試");
    EXPECT_TRUE(view.PrimaryActionButton()->Interactable());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, Platform::LogLevel::Warning);
    // The exception's own message is kept at the end of the logged line.
    EXPECT_EQ(lines[0].second, "Constellation unlock request failed: no connection");
}

TEST_F(ConstellationChartTest, TheMoveGalleryCoversThePageOnceAndNeverWhileAnUnlockWaits) {
    UnitDetailTabsContext context = ContextOf(2);
    context.RequestConstellationUnlock = [](const std::string&) {};
    UnitConstellationArtView& view = Build(context);
    Press("InspectMove");
    Ui::Node* gallery = At("MoveGallery");
    ASSERT_NE(gallery, nullptr);
    // The gallery opens on the node selected in the chart, node 3 here.
    EXPECT_EQ(gallery->GetComponent<MoveGallery>()->FateIndex(), 3);
    for (const char* part : {"ArtNavigationDock", "ConstellationStarChart", "FateDescription"})
        EXPECT_FALSE(Shown(part)) << part;
    gallery->GetComponent<MoveGallery>()->Close();
    // The covered parts are checked after one more frame, not straight after Close.
    engine.Frame(0.02);
    for (const char* part : {"ArtNavigationDock", "ConstellationStarChart", "FateDescription"})
        EXPECT_TRUE(Shown(part)) << part;
    view.RequestUnlock();
    ASSERT_TRUE(view.UnlockPending());
    Press("InspectMove");
    // This also shows that the first gallery was removed on closing and not merely hidden.
    EXPECT_EQ(At("MoveGallery"), nullptr);
    EXPECT_TRUE(Shown("ConstellationStarChart"));
}

TEST_F(ConstellationChartTest, TheDockAndTheTrialReportToTheShell) {
    std::vector<std::string> trials;
    int closes = 0;
    UnitDetailTabsContext context = ContextOf(2);
    context.RequestClose = [&] { ++closes; };
    context.RequestExhibition = [&](const std::string& id) { trials.push_back(id); };
    UnitConstellationArtView& view = Build(context);
    EXPECT_EQ(At("ArtTab_attributes")->FindChild("Label")->GetComponent<Ui::Text>()->GetText(), "屬性");
    // Opens the ledger first, so that changing tabs has something to put away.
    view.ShowAllEffects(true);
    Press("ArtTab_overclock");
    EXPECT_FALSE(view.LedgerShown()) << "leaving the page puts the ledger away";
    Press("ArtTab_attributes");
    Press("ArtClose");
    Press("TrialFate");
    // The tabs arrive by their ids, in the order pressed, and not by the translated labels shown
    // on them.
    EXPECT_EQ(tabs, (std::vector<std::string>{"overclock", "attributes"}));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(trials, std::vector<std::string>{"flare"});
    pane_->DestroyImmediate();
    Build(ContextOf(2));
    // The new context has no exhibition callback, so the button is not created at all, rather than
    // shown disabled.
    EXPECT_EQ(At("TrialFate"), nullptr) << "no trial without a way to hold one";
}

TEST_F(ConstellationChartTest, TheMoonFanHeroShowsItsMoonBonusInsteadOfTheHint) {
    UnitDetailTabsContext moon = ContextOf(5, "moonfan");
    // The context holds a pointer to const, but MakeHero created the hero as non-const, so casting
    // const away to configure it is allowed. It has to happen before the page is built.
    std::const_pointer_cast<UnitDefinition>(moon.Definition)
        ->ConfigurePassive(Core::Units::UnitPassiveKind::None, 0.155f, 2.5f);
    Build(moon);
    // The fraction 0.155 is shown as a percentage with one decimal, 15.5%, and the 2.5 as seconds.
    EXPECT_EQ(TextOf("ArtPassiveSummary"), "月加成｜抗性降低 15.5%・持續 2.5 秒");
    EXPECT_EQ(TextOf("ConstellationProgress"), "5 / 5 已啟動");
    pane_->DestroyImmediate();
    Build(ContextOf(2));
    EXPECT_EQ(TextOf("ArtPassiveSummary"), "輕觸星位查看效果");
    EXPECT_EQ(TextOf("ConstellationProgress"), "2 / 5 已啟動");
    // ContextOf sets no progression, and the page then shows level 1.
    EXPECT_EQ(TextOf("ArtUnitLevel"), "Lv.1");
}

} // namespace
} // namespace Pelloran::Screens::Heroes
