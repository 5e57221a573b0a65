// The Taiji formation board effect: stage detection, the first bind as a baseline, the activation cues,
// the formation cache, what a rebuild creates for each formation, positions from the slot anchors, the
// motion, the Borrow Force pulse and the hollow halo sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/audio/service/recording_audio_device.h"
#include "tests/visuals/effects/taiji_board_fixture.h"
#include "visuals/effects/taiji_formation_board_vfx.h"
#include "visuals/effects/taiji_seal_graphic.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using namespace Testing;
using Platform::Color;
using Platform::Vector2;
using Vfx = TaijiFormationBoardVfx;
using Style = Vfx::BallAnimationStyle;

TEST(TaijiFormationBoard, CornerSlotsAreTheFourCornersOfAPositiveBoard) {
    struct Case {
        int32_t rows, columns;
        std::vector<int32_t> corners;
    } const cases[] = {
        {3, 5, {0, 4, 10, 14}},
        {2, 2, {0, 1, 2, 3}},
        {4, 4, {0, 3, 12, 15}},
        {1, 6, {0, 5}},
        {1, 1, {0}},
        {0, 5, {}},
        {3, 0, {}},
        {-1, 3, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vfx::CornerSlots(c.rows, c.columns), c.corners) << c.rows << " x " << c.columns;
        for (int32_t slot = 0; slot < std::max(c.rows, 0) * std::max(c.columns, 0); ++slot)
            EXPECT_EQ(Vfx::IsCornerSlot(slot, c.rows, c.columns),
                      std::find(c.corners.begin(), c.corners.end(), slot) != c.corners.end())
                << slot;
    }
}

TEST(TaijiFormationBoard, StagesFollowTheFormation) {
    struct Case {
        const char* name;
        std::vector<int32_t> slots;
        int32_t rows, columns;
        Vfx::FormationStage stages;
    } const cases[] = {
        {"no balls", {}, 3, 5, Vfx::None},
        {"a corner", {10}, 3, 5, Vfx::SingleWhip},
        {"a middle ball", {7}, 3, 5, Vfx::None},
        {"a pair", {6, 7}, 3, 5, Vfx::WhiteCrane},
        {"a corner pair", {0, 5}, 3, 5, Vfx::SingleWhip | Vfx::WhiteCrane},
        {"a block", {1, 2, 3, 6, 7, 8, 11, 12, 13}, 3, 5, Vfx::WhiteCrane | Vfx::CloudHands},
        {"a full small board", {0, 1, 2, 3}, 2, 2, Vfx::SingleWhip | Vfx::WhiteCrane | Vfx::BorrowForce},
    };
    for (const Case& c : cases) {
        const TaijiFormationRecord f = Formation(c.slots, c.rows, c.columns);
        EXPECT_EQ(Vfx::ResolveStages(&f), c.stages) << c.name;
    }
    EXPECT_EQ(Vfx::ResolveStages(nullptr), Vfx::None);
    // A board with empty slots is never Borrow Force, however many Taiji balls it has.
    const TaijiFormationRecord partly = Formation({0, 1, 2}, 2, 2);
    EXPECT_FALSE(Vfx::ResolveStages(&partly) & Vfx::BorrowForce);
}

TEST_F(TaijiBoardTest, CreateNeedsAParentAndLaysAPassiveLayerOverIt) {
    try {
        Vfx::Create(nullptr, true);
        FAIL() << "no error";
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "parent");
    }
    Node* layer = vfx->Root();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Name(), "TaijiFormationVfx");
    EXPECT_EQ(layer->Parent(), board);
    EXPECT_EQ(layer->SiblingIndex(), static_cast<int>(board->ChildCount()) - 1);
    EXPECT_EQ(layer->Transform().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(layer->Transform().AnchorMax(), Vector2(1, 1));
    ASSERT_NE(vfx->PulseGroup(), nullptr);
    EXPECT_FALSE(vfx->PulseGroup()->BlocksRaycasts());
    EXPECT_FALSE(vfx->PulseGroup()->Interactable());
    EXPECT_EQ(layer->ChildCount(), 0u);
}

TEST_F(TaijiBoardTest, TheFirstBindIsABaselineAndLaterBindsPlayTheNewStagesInOrder) {
    const TaijiFormationRecord corner = Formation({0});
    Bind(&corner);
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(vfx->ActiveStages(), Vfx::SingleWhip);
    EXPECT_TRUE(vfx->PendingStageCompletions().empty());
    EXPECT_EQ(vfx->ActiveStageCompletion(), nullptr);

    // Single Whip stays: only the stages entered now sound, in the fixed order.
    const TaijiFormationRecord block = Formation({0, 1, 2, 5, 6, 7, 10, 11, 12});
    Frames(1, 0.2f);
    Bind(&block);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"TaijiWhiteCrane", "TaijiCloudHands"}));

    // Back to nothing and then all three at once.
    const TaijiFormationRecord none = Formation({});
    Frames(1, 0.2f);
    Bind(&none);
    Frames(1, 0.2f);
    Bind(&block);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"TaijiWhiteCrane", "TaijiCloudHands", "TaijiSingleWhip",
                                                 "TaijiWhiteCrane", "TaijiCloudHands"}));
}

TEST_F(TaijiBoardTest, BorrowForcePlaysOnlyItsOwnCue) {
    UseBoard(2, 2);
    const TaijiFormationRecord none = Formation({}, 2, 2);
    const TaijiFormationRecord full = Formation({0, 1, 2, 3}, 2, 2);
    Bind(&none);
    Bind(&full);
    EXPECT_EQ(Clips(), std::vector<std::string>{"TaijiBorrowForce"});
}

TEST_F(TaijiBoardTest, ABoardWithoutLocalCuesStaysSilent) {
    Vfx& quiet = Vfx::Create(board, false);
    const TaijiFormationRecord none = Formation({});
    const TaijiFormationRecord pair = Formation({0, 1});
    quiet.Bind(&none, Cells(), false);
    quiet.Bind(&pair, Cells(), true);
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(quiet.ActiveStages(), Vfx::SingleWhip | Vfx::WhiteCrane);
}

TEST_F(TaijiBoardTest, TemporaryCloudHandsSoundsAndRebuildsWithTheFormationUnchanged) {
    const TaijiFormationRecord pair = Formation({6, 7});
    Bind(&pair);
    const int64_t rebuilds = vfx->RebuildCount();
    EXPECT_EQ(vfx->CloudRim(), nullptr);
    Frames(1, 0.2f);
    Bind(&pair, true);
    EXPECT_EQ(Clips(), std::vector<std::string>{"TaijiCloudHands"});
    EXPECT_EQ(vfx->RebuildCount(), rebuilds + 1);
    // The tide field with its crests, bright links and no feathers, a Cloud Hands ornament on every ball.
    Node* rim = vfx->CloudRim();
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->Name(), "TaijiMergeCloudHandsField");
    EXPECT_NE(rim->FindChild("TidalCrests"), nullptr);
    ASSERT_EQ(vfx->Segments().size(), 1u);
    EXPECT_EQ(TintOf(*vfx->Segments()[0].Rect), (Color{0.7f, 0.93f, 1, 0.38f}));
    ASSERT_EQ(vfx->BallAnimations().size(), 2u);
    EXPECT_EQ(vfx->BallAnimations()[0].Root->Name(), "TaijiNineBallAnimation_6");
    // Staying on is no new entry: no sound; going off rebuilds without the field.
    Frames(1, 0.2f);
    Bind(&pair, true);
    Bind(&pair, false);
    EXPECT_EQ(Clips().size(), 1u);
    EXPECT_EQ(vfx->CloudRim(), nullptr);
}

TEST_F(TaijiBoardTest, AnUnchangedFormationIsNotRebuilt) {
    const TaijiFormationRecord corner = Formation({0, 1});
    Bind(&corner);
    Frames(10, 0.05f);
    const int64_t rebuilds = vfx->RebuildCount();
    const float topology = vfx->TopologyAt();
    const Node* ornament = vfx->BallAnimations().at(0).Root.Get();
    // An equal formation in another record is the same formation.
    const TaijiFormationRecord again = Formation({0, 1});
    Bind(&again);
    EXPECT_EQ(vfx->RebuildCount(), rebuilds);
    EXPECT_EQ(vfx->TopologyAt(), topology);
    EXPECT_EQ(vfx->BallAnimations().at(0).Root.Get(), ornament);
    // Any field of the cache counts: one more corner, a changed link list.
    TaijiFormationRecord more = again;
    more.CornerCount = 2;
    Bind(&more);
    EXPECT_EQ(vfx->RebuildCount(), rebuilds + 1);
    TaijiFormationRecord relinked = more;
    relinked.Connections[0].SecondSlot = 5;
    Bind(&relinked);
    EXPECT_EQ(vfx->RebuildCount(), rebuilds + 2);
    // A missing formation equals an empty one only in its lists: the state's presence is part of it.
    const TaijiFormationRecord none{};
    Bind(&none);
    Bind(nullptr);
    EXPECT_EQ(vfx->RebuildCount(), rebuilds + 4);
    Bind(nullptr);
    EXPECT_EQ(vfx->RebuildCount(), rebuilds + 4);
}

TEST_F(TaijiBoardTest, AWhiteCranePairGetsALinkAndAFeatherOnly) {
    const TaijiFormationRecord pair = Formation({6, 7});
    Bind(&pair);
    Settle();
    ASSERT_EQ(vfx->Segments().size(), 2u);
    const Vfx::Segment& link = vfx->Segments()[0];
    const Vfx::Segment& feather = vfx->Segments()[1];
    EXPECT_EQ(link.Rect->Name(), "TaijiLink_6_7");
    EXPECT_FALSE(link.IsFeather);
    EXPECT_EQ(TintOf(*link.Rect), (Color{0.86f, 0.93f, 1, 0.25f}));
    EXPECT_EQ(feather.Rect->Name(), "TaijiWhiteCraneFeather_6_7");
    EXPECT_TRUE(feather.IsFeather);
    Node* plume = feather.Rect->FindChild("Plume");
    ASSERT_NE(plume, nullptr);
    EXPECT_EQ(plume->GetComponent<TaijiSealGraphic>()->GetKind(), TaijiSealGraphic::Kind::Feather);
    // Neither ball is in a corner: no ring and no ornament.
    EXPECT_TRUE(vfx->Markers().empty());
    EXPECT_TRUE(vfx->BallAnimations().empty());
    EXPECT_EQ(Names(*vfx->Root()), (std::vector<std::string>{"TaijiLink_6_7", "TaijiWhiteCraneFeather_6_7"}));
}

TEST_F(TaijiBoardTest, OnlyCornerBallsGetSingleWhipRings) {
    const TaijiFormationRecord f = Formation({5, 10});
    Bind(&f);
    Settle();
    ASSERT_EQ(vfx->Markers().size(), 1u);
    EXPECT_EQ(vfx->Markers()[0].Rect->Name(), "TaijiSingleWhip_10");
    EXPECT_EQ(vfx->Markers()[0].Slot, 10);
    const Node& ring = *vfx->Markers()[0].Rect;
    EXPECT_FLOAT_EQ(ring.Transform().LocalScale().x, 1.18f);
    const auto* image = ring.GetComponent<Image>();
    EXPECT_EQ(image->GetColor(), (Color{1, 0.78f, 0.24f, 0.24f}));
    EXPECT_EQ(image->GetSprite(), Vfx::GetHollowHaloSprite());
    EXPECT_FALSE(image->RaycastTarget());
    // Single Whip gives every Taiji ball its ornament, corner or not.
    ASSERT_EQ(vfx->BallAnimations().size(), 2u);
    EXPECT_EQ(vfx->BallAnimations()[0].Root->Name(), "TaijiCornerBallAnimation_5");
    EXPECT_EQ(vfx->BallAnimations()[1].Root->Name(), "TaijiCornerBallAnimation_10");
    EXPECT_EQ(vfx->BallAnimations()[1].Style, Style::SingleWhip);
}

TEST_F(TaijiBoardTest, ABallOrnamentHasAHaloARimAndTwoOrbits) {
    const TaijiFormationRecord f = Formation({4});
    Bind(&f);
    const Vfx::BallAnimation& ball = vfx->BallAnimations().at(0);
    EXPECT_FLOAT_EQ(ball.Phase, 0.63f * 4);
    ASSERT_NE(ball.Group.Get(), nullptr);
    EXPECT_FALSE(ball.Group->BlocksRaycasts());
    EXPECT_FALSE(ball.Group->Interactable());
    Node& halo = *ball.Halo;
    EXPECT_EQ(halo.Name(), "Halo");
    EXPECT_EQ(halo.Transform().AnchorMin(), Vector2(0.08f, 0.08f));
    EXPECT_EQ(halo.GetComponent<Image>()->GetColor(), (Color{1, 0.72f, 0.18f, 0.1f}));
    EXPECT_EQ(halo.GetComponent<Image>()->GetSprite(), Vfx::GetHollowHaloSprite());
    ASSERT_NE(halo.FindChild("RimFilament"), nullptr);
    EXPECT_EQ(TintOf(halo, "RimFilament"), (Color{1, 0.74f, 0.18f, 0.36f}));
    // No spirit wisp in this repository: coloured circles with their outlines.
    EXPECT_EQ(ball.AccentA->Name(), "OrbitA");
    EXPECT_EQ(ball.AccentB->Name(), "OrbitB");
    EXPECT_EQ(ball.AccentB->GetComponent<Image>()->GetColor(), (Color{1, 0.55f, 0.08f, 0.98f}));
    const auto* outline = ball.AccentB->GetComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->Enabled());
    EXPECT_EQ(outline->EffectColor(), (Color{1, 0.74f, 0.18f, 0.94f}));
    EXPECT_EQ(outline->EffectDistance(), Vector2(1.5f, -1.5f));
}

TEST_F(TaijiBoardTest, CloudHandsLinksInsideTheBlockAreBrightAndFeatherless) {
    // The block and one more ball beside it.
    const TaijiFormationRecord f = Formation({0, 1, 2, 3, 5, 6, 7, 10, 11, 12});
    Bind(&f);
    Settle();
    int links = 0, feathers = 0;
    for (const Vfx::Segment& s : vfx->Segments()) {
        const bool inside = s.FirstSlot != 3 && s.SecondSlot != 3;
        if (s.IsFeather) {
            ++feathers;
            EXPECT_FALSE(inside) << s.Rect->Name();
            continue;
        }
        ++links;
        const Color expected = inside ? Color{0.7f, 0.93f, 1, 0.38f} : Color{0.86f, 0.93f, 1, 0.25f};
        EXPECT_EQ(TintOf(*s.Rect), expected) << s.Rect->Name();
    }
    EXPECT_EQ(links, 13); // 12 inside the block, (2, 3) outside
    EXPECT_EQ(feathers, 1);
    // Corner rings on 0 and 10, then the nine Cloud Hands rings; ornaments on the block only.
    ASSERT_EQ(vfx->Markers().size(), 11u);
    EXPECT_EQ(vfx->Markers()[0].Rect->Name(), "TaijiSingleWhip_0");
    EXPECT_EQ(vfx->Markers()[1].Rect->Name(), "TaijiSingleWhip_10");
    EXPECT_EQ(vfx->Markers()[2].Rect->Name(), "TaijiCloudHands_0");
    EXPECT_FLOAT_EQ(vfx->Markers()[2].Rect->Transform().LocalScale().x, 1.1f);
    ASSERT_EQ(vfx->BallAnimations().size(), 9u);
    for (const Vfx::BallAnimation& b : vfx->BallAnimations()) {
        EXPECT_EQ(b.Style, Style::CloudHands);
        EXPECT_NE(b.Slot, 3);
    }
    ASSERT_NE(vfx->CloudRim(), nullptr);
    // Temporary Cloud Hands on top puts the ornament on every Taiji ball.
    Bind(&f, true);
    EXPECT_EQ(vfx->BallAnimations().size(), 10u);
}

TEST_F(TaijiBoardTest, TheTideFieldSurvivesRebuildsWhileCloudHandsHolds) {
    const TaijiFormationRecord pair = Formation({6, 7});
    Bind(&pair, true);
    Node* rim = vfx->CloudRim();
    ASSERT_NE(rim, nullptr);
    Frames(5, 0.1f);
    const TaijiFormationRecord three = Formation({6, 7, 8});
    Bind(&three, true);
    Settle();
    EXPECT_EQ(vfx->CloudRim(), rim);
    // It stays where it was, below everything made since.
    EXPECT_EQ(vfx->Root()->Child(0).Name(), "TaijiMergeCloudHandsField");
    // Its grow-in does not restart: 0.5 s in it is at full scale.
    Frames(1, 0.0f);
    EXPECT_NEAR(rim->Transform().LocalScale().x, 1.0f, 1e-5f);
}

// A 1 x 6 board filled with Taiji balls: Borrow Force with five connections.
TEST_F(TaijiBoardTest, BorrowForceBuildsTheFieldSealAurasMotesAndAlternatingLightning) {
    UseBoard(1, 6);
    const TaijiFormationRecord full = Formation({0, 1, 2, 3, 4, 5}, 1, 6);
    ASSERT_EQ(full.Connections.size(), 5u);
    Bind(&full);
    Settle();
    Node& layer = *vfx->Root();
    Node* field = layer.FindChild("TaijiBorrowForceField");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->FindChild("Resonance"), nullptr);
    ASSERT_NE(vfx->ForcePulse(), nullptr);
    EXPECT_FLOAT_EQ(vfx->ForcePulse()->RendererAlpha(), 0.35f);
    Node* seal = layer.FindChild("TaijiBorrowForceSeal");
    ASSERT_NE(seal, nullptr);
    EXPECT_NE(seal->FindChild("YinYangCore"), nullptr);
    // Links without feathers, then the strands on connections 0, 2 and 4: gold, cyan, gold.
    std::vector<std::string> strands;
    std::vector<Color> tints;
    for (const Vfx::Segment& s : vfx->Segments()) {
        EXPECT_FALSE(s.IsFeather);
        if (s.Rect->Name().starts_with("TaijiBorrowLightning_")) {
            strands.push_back(s.Rect->Name());
            tints.push_back(TintOf(*s.Rect));
        }
    }
    EXPECT_EQ(strands, (std::vector<std::string>{"TaijiBorrowLightning_0_1", "TaijiBorrowLightning_2_3",
                                                 "TaijiBorrowLightning_4_5"}));
    const Color gold{1, 0.87f, 0.5f, 0.76f}, cyan{0.45f, 0.93f, 1, 0.72f};
    EXPECT_EQ(tints, (std::vector<Color>{gold, cyan, gold}));
    // Corner rings on 0 and 5, then an aura per ball; three motes per ball.
    ASSERT_EQ(vfx->Markers().size(), 2u + 6u);
    EXPECT_EQ(vfx->Markers()[2].Rect->Name(), "TaijiBorrowForceAura_0");
    ASSERT_EQ(vfx->AmbientParticles().size(), 18u);
    const Vfx::AmbientParticle& mote = vfx->AmbientParticles()[3 * 2 + 1];
    EXPECT_EQ(mote.Rect->Name(), "TaijiBorrowParticle_2_1");
    EXPECT_FLOAT_EQ(mote.Phase, 2.094f + 0.73f * 2);
    EXPECT_FLOAT_EQ(mote.Radius, 0.36f + 0.042f);
    EXPECT_EQ(mote.Rect->Transform().SizeDelta(), Vector2(9, 3));
    EXPECT_EQ(vfx->AmbientParticles()[0].Rect->Transform().SizeDelta(), Vector2(13, 3));
    EXPECT_EQ(TintOf(*mote.Rect), (Color{0.22f, 0.72f, 1, 0.88f}));
    for (const Vfx::BallAnimation& b : vfx->BallAnimations()) EXPECT_EQ(b.Style, Style::BorrowForce);
    EXPECT_EQ(vfx->BallAnimations().size(), 6u);
}

TEST_F(TaijiBoardTest, APulseFlashesOnceIn140Milliseconds) {
    vfx->PulseBorrowForce(); // no Borrow Force yet: nothing
    EXPECT_TRUE(Clips().empty());
    UseBoard(2, 2);
    const TaijiFormationRecord full = Formation({0, 1, 2, 3}, 2, 2);
    Bind(&full);
    Frames(3, 0.05f);
    vfx->PulseBorrowForce();
    EXPECT_EQ(Clips(), std::vector<std::string>{"TaijiBorrowPulse"});
    EXPECT_FLOAT_EQ(vfx->ForcePulse()->RendererAlpha(), 1.0f);
    // The frame fades it back from 0.91 plus the shimmer.
    Frames(1, 0.1f);
    const float faded = vfx->ForcePulse()->RendererAlpha();
    EXPECT_LT(faded, 1.0f);
    vfx->PulseBorrowForce(); // 0.1 s later: no sound, no flash
    EXPECT_EQ(Clips().size(), 1u);
    EXPECT_FLOAT_EQ(vfx->ForcePulse()->RendererAlpha(), faded);
    Frames(1, 0.05f);
    vfx->PulseBorrowForce();
    EXPECT_EQ(Clips().size(), 2u);
    EXPECT_FLOAT_EQ(vfx->ForcePulse()->RendererAlpha(), 1.0f);
    // 0.48 s on the flash is gone: 0.3 plus the shimmer.
    Frames(6, 0.1f);
    const float t = engine.UnscaledTime();
    EXPECT_NEAR(vfx->ForcePulse()->RendererAlpha(), 0.3f + 0.09f * std::sin(3.7f * t), 1e-4f);
}

TEST_F(TaijiBoardTest, SegmentsMarkersAndOrnamentsArePlacedFromTheAnchors) {
    // Two slots 10 apart with a side of 30: max(10 - 19.5, 4) = 4 long.
    // A third slot stays empty, so this is no Borrow Force.
    UseBoard(1, 3);
    cells[0]->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-20, -15}, {10, 15});
    cells[1]->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-10, -15}, {20, 15});
    const TaijiFormationRecord f = Formation({0, 1}, 1, 3);
    Bind(&f);
    const Vfx::Segment& link = vfx->Segments().at(0);
    EXPECT_TRUE(Near(link.Rect->Transform().SizeDelta(), {4, 2})); // 0.044 x 30 is under 2
    EXPECT_TRUE(Near(link.Rect->Transform().AnchoredPosition(), {0, 0}));
    EXPECT_FLOAT_EQ(link.Rect->Transform().Rotation(), 0.0f);
    const Vfx::Segment& feather = vfx->Segments().at(1);
    EXPECT_TRUE(Near(feather.Rect->Transform().SizeDelta(), {9.6f, 9.6f}));
    // Rings at least 18, ornaments at least 24 across, accents at least 8.
    const Vfx::Marker& ring = vfx->Markers().at(0);
    EXPECT_TRUE(Near(ring.Rect->Transform().SizeDelta(), {27.6f, 27.6f}));
    EXPECT_TRUE(Near(ring.Rect->Transform().AnchoredPosition(), {-5, 0}));
    const Vfx::BallAnimation& ball = vfx->BallAnimations().at(0);
    EXPECT_NEAR(ball.Diameter, 32.4f, 1e-4f);
    EXPECT_TRUE(Near(ball.AccentA->Transform().SizeDelta(), {8, 8})); // 0.235 x 32.4 is under 8

    // A diagonal: the link turns to the direction from the first slot to the second.
    cells[1]->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-15 + 60, -15 + 60}, {15 + 60, 15 + 60});
    cells[0]->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-15, -15}, {15, 15});
    Frames(1, 0.01f);
    EXPECT_NEAR(link.Rect->Transform().Rotation(), 45.0f, 1e-4f);
    EXPECT_NEAR(link.Rect->Transform().SizeDelta().x, std::sqrt(2.0f) * 60 - 19.5f, 1e-3f);
    EXPECT_TRUE(Near(link.Rect->Transform().AnchoredPosition(), {30, 30}));
}

TEST_F(TaijiBoardTest, AMissingAnchorHidesWhatHangsOnItUntilItReturns) {
    const TaijiFormationRecord f = Formation({0, 1});
    Bind(&f);
    Frames(1, 0.02f);
    const Vfx::Segment& link = vfx->Segments().at(0);
    const Vfx::Marker& ring = vfx->Markers().at(0);
    EXPECT_TRUE(link.Rect->ActiveSelf());
    std::vector<Node*> partial = cells;
    partial[1] = nullptr;
    vfx->Bind(&f, partial, false);
    EXPECT_FALSE(link.Rect->ActiveSelf());
    EXPECT_TRUE(ring.Rect->ActiveSelf()); // on slot 0
    EXPECT_FALSE(vfx->BallAnimations().at(1).Root->ActiveSelf());
    // No anchors at all: everything hides; the anchors back: everything shows.
    vfx->Bind(&f, {}, false);
    EXPECT_FALSE(ring.Rect->ActiveSelf());
    Bind(&f);
    EXPECT_TRUE(link.Rect->ActiveSelf());
    EXPECT_TRUE(ring.Rect->ActiveSelf());
    // An anchor destroyed from outside counts as missing at the next frame.
    cells[1]->DestroyImmediate();
    cells[1] = nullptr;
    Frames(1, 0.02f);
    EXPECT_FALSE(link.Rect->ActiveSelf());
}

TEST_F(TaijiBoardTest, OrnamentsTurnBreatheAndSwellOnceAfterARebuild) {
    const TaijiFormationRecord f = Formation({0, 1});
    Frames(1, 1.0f);
    Bind(&f);
    const float built = vfx->TopologyAt();
    EXPECT_FLOAT_EQ(built, engine.UnscaledTime());
    Frames(1, 0.2f);
    const float t = engine.UnscaledTime();
    const Vfx::BallAnimation& even = vfx->BallAnimations().at(0);
    const Vfx::BallAnimation& odd = vfx->BallAnimations().at(1);
    const float phaseDegrees = 0.63f * 180.0f / 3.14159265f;
    EXPECT_NEAR(even.Root->Transform().Rotation(), 31.0f * t, 1e-3f);
    EXPECT_NEAR(odd.Root->Transform().Rotation(), -(31.0f * t + phaseDegrees), 1e-3f);
    // The swell: c = (0.2 - 0.018 slot) / 0.39.
    const float c = (t - built - 0.018f) / 0.39f;
    EXPECT_NEAR(odd.Halo->Transform().LocalScale().x,
                1.0f + 0.025f * std::sin(0.63f + 2.8f * t) + 0.14f * std::sin(3.14159265f * c), 1e-4f);
    EXPECT_NEAR(odd.Group->Alpha(), 0.72f + 0.08f * std::sin(2.6f * t + 0.63f), 1e-5f);
    EXPECT_NEAR(odd.AccentA->Transform().AnchoredPosition().x, 0.4f * odd.Diameter, 1e-4f);
    EXPECT_NEAR(odd.AccentB->Transform().AnchoredPosition().x, -0.4f * odd.Diameter, 1e-4f);
    EXPECT_FLOAT_EQ(odd.AccentB->Transform().Rotation(), 180.0f);
    EXPECT_NEAR(vfx->PulseGroup()->Alpha(), 0.87f + 0.055f * std::sin(1.7f * t), 1e-5f);
    // Rebinding the same formation later does not replay the swell.
    Frames(5, 0.2f);
    Bind(&f);
    Frames(1, 0.1f);
    const float later = engine.UnscaledTime();
    EXPECT_NEAR(even.Halo->Transform().LocalScale().x, 1.0f + 0.025f * std::sin(2.8f * later), 1e-4f);
}

TEST_F(TaijiBoardTest, NothingAnimatedMeansTheStepDoesNothing) {
    const TaijiFormationRecord lone = Formation({7}); // a middle ball: no stage, nothing drawn
    Bind(&lone);
    vfx->PulseGroup()->SetAlpha(0.5f);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(vfx->PulseGroup()->Alpha(), 0.5f);
    EXPECT_EQ(vfx->Root()->ChildCount(), 0u);
}

TEST(TaijiHollowHalo, PixelsFollowTheRingProfile) {
    // alpha = 0.82 S((r - 0.79) / 0.1) rising, 0.82 (1 - S((r - 0.89) / 0.1)) falling, zero outside
    // 0.79 <= r < 0.99; r from the centre (63.5, 63.5) in units of 64 pixels.
    struct Probe {
        int32_t row, column;
        uint8_t alpha;
    } const probes[] = {
        {63, 0, 0},   {63, 1, 10},    {63, 2, 43},  {63, 3, 88}, {63, 5, 179},   {63, 7, 206},
        {63, 8, 181}, {63, 10, 92},   {63, 12, 12}, {63, 13, 0}, {64, 64, 0},    {0, 0, 0},
        {63, 127, 0}, {63, 120, 206}, {20, 20, 42}, {18, 18, 0}, {100, 100, 15},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(Vfx::HollowHaloAlpha(p.row, p.column), p.alpha) << p.row << ", " << p.column;
    int64_t sum = 0;
    for (int32_t i = 0; i < Vfx::HollowHaloSize; ++i)
        for (int32_t j = 0; j < Vfx::HollowHaloSize; ++j) sum += Vfx::HollowHaloAlpha(i, j);
    EXPECT_EQ(sum, 478968);
    // The peak stays below 0.82 x 255.
    EXPECT_LE(Vfx::HollowHaloAlpha(63, 7), 209);
}

TEST(TaijiHollowHalo, TheSpriteIsMadeOnceOverTheWholeTexture) {
    const SpriteRef sprite = Vfx::GetHollowHaloSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite, Vfx::GetHollowHaloSprite());
    EXPECT_EQ(sprite->name, "TaijiHollowHaloSprite");
    EXPECT_EQ(sprite->texture.name, "TaijiHollowHalo");
    EXPECT_EQ(sprite->texture.width, 128);
    EXPECT_EQ(sprite->texture.height, 128);
    EXPECT_EQ(sprite->rect.width, 128);
    EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 128.0f);
}

} // namespace
} // namespace Pelloran::Visuals
