// Battlefield and chroma records, the presentation policy and composed looks.
#include <gtest/gtest.h>

#include <memory>

#include "core/battle/taiji_formation.h"
#include "core/units/legendary_roster.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "visuals/balls/ball_chroma_definition.h"
#include "visuals/balls/battle_unit_presentation_policy.h"
#include "visuals/balls/battlefield_visual_definition.h"
#include "visuals/balls/composed_ball_visuals.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Color;
using Platform::Vector2;

// Checks the records that describe balls and battlefields, and the rules that choose between them.
// Visual builds a test record and stores its body picture as bodySprite in Layered mode or as
// compositeSprite otherwise, which decides where the composer must look for it. Compose merges an
// appearance, a frame and a chroma into one record cached under the key made from their ids, or
// hands back an existing record when there is nothing to merge. The later tests read records from
// JSON, choose the projectile mode and look up a record for each roster hero.
std::shared_ptr<Core::Units::BallVisualDefinition>
Visual(std::string id, std::string body = "", std::string frame = "",
       Core::Units::BallVisualSourceMode mode = Core::Units::BallVisualSourceMode::Layered) {
    auto v = std::make_shared<Core::Units::BallVisualDefinition>();
    v->id = std::move(id);
    v->displayName = v->id + " label";
    v->sourceMode = mode;
    if (mode == Core::Units::BallVisualSourceMode::Layered)
        v->bodySprite = std::move(body);
    else
        v->compositeSprite = std::move(body);
    v->frameSprite = std::move(frame);
    return v;
}

TEST(ComposedBallVisuals, KeyJoinsTheFourIdsWithEmptyTextForMissingOnes) {
    auto appearance = Visual("Look"), chroma = Visual("Glow");
    // A missing part leaves its slot empty but keeps its bar, so a look without a frame cannot
    // share a key with one without a chroma.
    EXPECT_EQ(ComposedBallVisuals::Key("arc", appearance.get(), nullptr, chroma.get()), "arc|Look||Glow");
    EXPECT_EQ(ComposedBallVisuals::Key("", nullptr, nullptr, nullptr), "|||");
}

TEST(ComposedBallVisuals, TakesEachPartFromItsSourceAndClampsTheAppearancesPlacement) {
    auto appearance = Visual("Look", "Art/LookBody", "Art/LookFrame");
    appearance->bodyMaterial = "BodyMat";
    // Zero would make the ball vanish. Composing lifts it to 0.0001, as checked below.
    appearance->scale = 0.0f;              // authored, unclamped
    appearance->bodyScale = 2.0f;          // authored, unclamped
    // The offset is limited by length, not per axis: 0.5 is cut to 0.25, so both parts are halved
    // to (0.15, 0.2) and the direction is kept.
    appearance->bodyOffset = {0.3f, 0.4f}; // length 0.5
    appearance->fallbackBodyColor = {0.1f, 0.2f, 0.3f, 1};
    // In Composite mode the picture lands in compositeSprite and frameSprite stays empty, which
    // sets up the fallback checked on the composed frame.
    auto frame = Visual("Ring", "Art/RingPicture", "", Core::Units::BallVisualSourceMode::Composite);
    frame->frameMaterial = "FrameMat";
    frame->fallbackFrameColor = {0.9f, 0.8f, 0.7f, 1};
    auto chroma = Visual("Glow", "Art/GlowBody");
    chroma->chromaMaterial = "ChromaMat";

    ComposedBallVisuals looks;
    auto composed = looks.Compose("arc", appearance, frame.get(), chroma.get(), nullptr);
    ASSERT_TRUE(composed);
    EXPECT_EQ(composed->Id(), "ComposedUnitVisual_arc|Look|Ring|Glow");
    EXPECT_EQ(composed->UnitId(), "arc");
    EXPECT_EQ(composed->DisplayName(), "Look label");
    // The result is Layered although the frame record is Composite, because its parts now sit in
    // separate layers.
    EXPECT_EQ(composed->SourceMode(), Core::Units::BallVisualSourceMode::Layered);
    EXPECT_EQ(composed->FrameSprite(), "Art/RingPicture"); // the frame visual has no frame sprite: its picture
    EXPECT_EQ(composed->BodySprite(), "Art/LookBody");
    EXPECT_EQ(composed->ChromaSprite(), "Art/GlowBody");
    EXPECT_EQ(composed->CompositeSprite(), "");
    EXPECT_EQ(composed->FrameMaterial(), "FrameMat");
    EXPECT_EQ(composed->BodyMaterial(), "BodyMat");
    EXPECT_EQ(composed->ChromaMaterial(), "ChromaMat");
    EXPECT_FLOAT_EQ(composed->Scale(), 0.0001f);
    // The authored 2.0 is cut to the upper limit of 1.5.
    EXPECT_FLOAT_EQ(composed->BodyScale(), 1.5f);
    EXPECT_FLOAT_EQ(composed->BodyOffset().x, 0.15f);
    EXPECT_FLOAT_EQ(composed->BodyOffset().y, 0.2f);
    // Each fallback colour comes from the record that supplies the part: the body colour from the
    // appearance, the frame colour from the frame visual.
    EXPECT_EQ(composed->FallbackBodyColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(composed->FallbackFrameColor(), (Color{0.9f, 0.8f, 0.7f, 1}));

    // Built once per key.
    EXPECT_EQ(looks.Compose("arc", appearance, frame.get(), chroma.get(), nullptr), composed);
    EXPECT_EQ(looks.Count(), 1u);
}

TEST(ComposedBallVisuals, FallsBackWithoutAHeroOrAppearanceAndKeepsTheAppearanceAlone) {
    auto fallback = Visual("PurpleSword", "Art/Purple");
    auto appearance = Visual("Look", "Art/LookBody", "Art/LookFrame");
    auto chroma = Visual("Glow", "Art/GlowBody");
    ComposedBallVisuals looks;
    // Without a hero id the fallback wins, even though an appearance and a chroma are given.
    EXPECT_EQ(looks.Compose("", appearance, nullptr, chroma.get(), fallback), fallback);
    // With neither frame nor chroma there is nothing to merge, so the appearance itself comes back
    // and no composed record is made.
    EXPECT_EQ(looks.Compose("arc", appearance, nullptr, nullptr, fallback), appearance);
    EXPECT_EQ(looks.Compose("arc", nullptr, nullptr, nullptr, fallback), fallback);
    // The chroma forces a composition, and the fallback stands in for the missing appearance. Its
    // id therefore appears in the key, and its body picture in the result.
    auto withoutFrame = looks.Compose("arc", nullptr, nullptr, chroma.get(), fallback);
    ASSERT_TRUE(withoutFrame);
    EXPECT_EQ(withoutFrame->Id(), "ComposedUnitVisual_arc|PurpleSword||Glow");
    EXPECT_EQ(withoutFrame->BodySprite(), "Art/Purple");
    // No frame visual: the appearance's frame colour and frame sprite.
    auto framed = looks.Compose("arc", appearance, nullptr, chroma.get(), fallback);
    // The frame slot in the key is empty in this case, yet the picture is still filled from the
    // appearance.
    EXPECT_EQ(framed->FrameSprite(), "Art/LookFrame");
    EXPECT_EQ(framed->FallbackFrameColor(), appearance->FallbackFrameColor());
}

TEST(BattlefieldVisualDefinition, ConfigureSetsLabelsAndArtAndReadsTheAsset) {
    BattlefieldVisualDefinition field;
    EXPECT_FALSE(field.HasBackground());
    EXPECT_TRUE(field.Decorations().empty());
    // Labels and art are set by separate calls. It is the background path from ConfigureArt that
    // turns HasBackground true.
    field.Configure("Arena", "Space arena");
    field.ConfigureArt("Art/Back", "Art/Path", "Art/Front");
    EXPECT_EQ(field.Id(), "Arena");
    EXPECT_EQ(field.DisplayName(), "Space arena");
    EXPECT_EQ(field.Background(), "Art/Back");
    EXPECT_EQ(field.PathVisual(), "Art/Path");
    EXPECT_EQ(field.Foreground(), "Art/Front");
    EXPECT_TRUE(field.HasBackground());

    Platform::AssetDatabase db(".");
    auto read = BattlefieldVisualDefinition::FromAsset(
        Platform::Json::json::parse(R"({"id":"Intro","background":"Art/B","decorations":["Art/D1"],
            "animations":{"Loop":"Clip/Loop"}})"),
        db, "Battlefields/Battlefield_Intro");
    // The id comes from the JSON field, not from the asset path, which ends in Battlefield_Intro.
    EXPECT_EQ(read->Id(), "Intro");
    EXPECT_EQ(read->Background(), "Art/B");
    EXPECT_EQ(read->Decorations(), std::vector<std::string>{"Art/D1"});
    EXPECT_EQ(read->Animations().Loop, "Clip/Loop");

    auto chroma = BallChromaDefinition::FromAsset(
        Platform::Json::json::parse(R"({"id":"Pulse","overlaySprite":"Art/Pulse","material":"M"})"), db, "x");
    EXPECT_EQ(chroma->Id(), "Pulse");
    EXPECT_EQ(chroma->OverlaySprite(), "Art/Pulse");
    EXPECT_EQ(chroma->Material(), "M");
}

TEST(BattleUnitPresentationPolicy, ShowsTheRankBadgeForAnyNonEmptyId) {
    EXPECT_FALSE(BattleUnitPresentationPolicy::ShowsRankBadge(""));
    // The id is not trimmed: a single blank counts as an id.
    EXPECT_TRUE(BattleUnitPresentationPolicy::ShowsRankBadge(" "));
    EXPECT_TRUE(BattleUnitPresentationPolicy::ShowsRankBadge("arc"));
}

TEST(BattleUnitPresentationPolicy, ResolvesTheTaijiMode) {
    Core::Units::UnitDefinition taiji, arc;
    taiji.Configure("taiji", "Taiji", 24, 1, Core::Units::UnitRarity::Legendary, nullptr);
    arc.Configure("arc", "Arc", 24, 1, Core::Units::UnitRarity::Legendary, nullptr);
    // With five slots to a row these indices are the first three columns of three rows, a full 3
    // by 3 block: slot 12 is row 2, column 2. This is the shape that activates cloud hands.
    const int32_t block[] = {0, 1, 2, 5, 6, 7, 10, 11, 12};
    auto cloudHands = Core::Battle::TaijiFormationRules::ResolveSlots(block, 9, 3, 5);
    // The cases below mean nothing unless the formation is really active, so the test stops here
    // if it is not.
    ASSERT_TRUE(cloudHands->CloudHandsActive());
    using P = BattleUnitPresentationPolicy;
    // The unit is checked first: no unit, or one that is not taiji, gives None even with an active
    // formation and a positive last argument.
    EXPECT_EQ(P::ResolveTaijiProjectileMode(nullptr, cloudHands.get(), 5), TaijiProjectileMode::None);
    EXPECT_EQ(P::ResolveTaijiProjectileMode(&arc, cloudHands.get(), 5), TaijiProjectileMode::None);
    EXPECT_EQ(P::ResolveTaijiProjectileMode(&taiji, nullptr, 0), TaijiProjectileMode::Balanced);
    // Either sign is enough on its own. Here a last argument just above zero selects cloud hands
    // without a formation, while exactly zero gave Balanced.
    EXPECT_EQ(P::ResolveTaijiProjectileMode(&taiji, nullptr, 0.01f), TaijiProjectileMode::CloudHands);
    EXPECT_EQ(P::ResolveTaijiProjectileMode(&taiji, cloudHands.get(), 0), TaijiProjectileMode::CloudHands);
    // A negative value does not cancel an active formation.
    EXPECT_TRUE(P::UsesTaijiCloudHands(&taiji, cloudHands.get(), -1));
    EXPECT_FALSE(P::UsesTaijiCloudHands(&taiji, nullptr, 0));
}

TEST(HeroBallVisuals, EveryRosterHeroHasARecordAndOthersTakeTheFallback) {
    // The authored look of a hero wins over the one built from the roster colours.
    auto& assets = Platform::AssetDatabase::Default();
    for (const auto& entry : Core::Units::LegendaryRoster::Entries()) {
        auto look = HeroBallVisuals::For(entry.Id);
        ASSERT_TRUE(look) << entry.Id;
        EXPECT_EQ(look->Id(), "BallVisual_" + entry.Id);
        EXPECT_EQ(look->UnitId(), entry.Id);
        // A second lookup must return the same object, so views of one hero share a record.
        EXPECT_EQ(HeroBallVisuals::For(entry.Id), look) << entry.Id;
        if (auto authored = assets.Load<Core::Units::BallVisualDefinition>("BallVisuals/BallVisual_" + entry.Id)) {
            // Pointer equality again: the lookup must hand out the database's own record, not a
            // copy of it.
            EXPECT_EQ(look, authored) << entry.Id;
        } else {
            EXPECT_EQ(look->SourceMode(), Core::Units::BallVisualSourceMode::Layered) << entry.Id;
            // Without an authored record the body colour is parsed from the roster's hex text.
            EXPECT_EQ(look->FallbackBodyColor(), Platform::ParseHtmlColor(entry.Hex)) << entry.Id;
        }
    }
    auto fallback = HeroBallVisuals::Fallback();
    EXPECT_EQ(fallback->Id(), "BallVisual_PurpleSword");
    // The match is exact: an empty id, an unknown one, one with a path step in front and one with
    // a capital letter all get the shared fallback record.
    for (const char* other : {"", "nobody", "../dawnwarden", "Dawnwarden"})
        EXPECT_EQ(HeroBallVisuals::For(other), fallback) << other;
}

} // namespace
} // namespace Pelloran::Visuals
