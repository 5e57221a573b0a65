// How the road reads the lane's combat: shots flown from the lane's launch and hit events, the ranger
// card's closed state, the trial strip's count of monsters left, and the co-op path of a struck monster.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/combat/combat_runtime.h"
#include "platform/canvas/controls.h"
#include "screens/battle/road/battle_road_controller.h"
#include "tests/core/battle/battle_session_test_support.h"
#include "tests/screens/battle/road/road_fixture.h"
#include "ui/language/game_language.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/damage_number_system.h"
#include "visuals/effects/taiji_formation_board_vfx.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Battle::ProjectileRuntime;
using Core::Records::HitResolutionKind;
using Core::Records::HitResolvedEvent;
using Core::Records::MatchMode;
using Platform::Canvas::Node;
using RoadTesting::RoadTest;

// Goes depth first through the node and its children and stops at the first match. The whole label
// must equal `text`, and the walk does not ask whether a node is active.
bool ShowsText(const Platform::Canvas::Node& node, std::string_view text) {
    if (const auto* label = node.GetComponent<Platform::Canvas::Text>(); label && label->GetText() == text) return true;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (ShowsText(node.Child(i), text)) return true;
    return false;
}

TEST_F(RoadTest, EachShotFliesFromItsLaunchAndEndsWhereTheLaneResolvesIt) {
    Road().BuildMatch(MatchMode::Endless);
    driver->RunUntilPlayable();
    // 1,048,576 gold, so that the price should not limit the six summons.
    Road().Battle()->SetGold(1 << 20);
    for (int i = 0; i < 6; ++i) Road().Summon();
    auto& particles = Visuals::CombatParticleSystem::GetOrCreate(*Host().screen);
    Core::Combat::CombatRuntime& combat = *Road().Combat();
    std::vector<int32_t> launched;
    int32_t resolved = 0;
    int32_t stillFlyingAfterItsHit = 0;
    // The handlers write to the locals above by reference, so those locals are declared first and
    // outlive the subscriptions.
    const Platform::Subscription launches = combat.ProjectileLaunched.Subscribe([&](const ProjectileRuntime& p) {
        // Starfall and ranger rain shots stay out of the in-flight check, though any hits they
        // resolve still count in `resolved`.
        if (!p.IsStarfall && !p.IsRangerRain) launched.push_back(p.RuntimeId);
    });
    // Heard after the road's own handler, which subscribed first.
    const Platform::Subscription hits = combat.HitResolved.Subscribe([&](const HitResolvedEvent& e) {
        ++resolved;
        if (particles.IsPlaying(e.ProjectileRuntimeId)) ++stillFlyingAfterItsHit;
    });
    int32_t checked = 0;
    int32_t notFlying = 0;
    // Frames between the board's refreshes as well as on them.
    for (int frame = 0; frame < 150; ++frame) {
        // Cleared each frame, so only shots launched during the coming step are checked after it.
        launched.clear();
        driver->Run(1.0f / 60.0f, 1.0f / 60.0f);
        for (const int32_t id : launched) {
            // A shot can launch and resolve inside one step. It is then gone from the lane's list
            // and need not be drawn any more, so it is skipped instead of being counted as
            // missing.
            const auto& live = combat.Projectiles();
            if (std::none_of(live.begin(), live.end(), [id](const ProjectileRuntime& p) { return p.RuntimeId == id; }))
                continue;
            ++checked;
            if (!particles.IsPlaying(id)) ++notFlying;
        }
    }
    // Without a single checked shot the zero below would prove nothing; the same goes for
    // `resolved`.
    ASSERT_GT(checked, 0);
    EXPECT_EQ(notFlying, 0) << "of " << checked << " shots launched and still in flight";
    ASSERT_GT(resolved, 0);
    EXPECT_EQ(stillFlyingAfterItsHit, 0) << "of " << resolved << " resolutions";
}

TEST_F(RoadTest, TheRangerCardReadsClosedOnceTheRangerIsClosed) {
    ASSERT_TRUE(Host().players.SetTeamSlot(0, Core::Units::HeroIds::Ranger));
    Road().BuildMatch(MatchMode::Endless);
    driver->RunUntilPlayable();
    Core::Battle::BattleSession& battle = *Road().Battle();
    Core::Battle::TestSupport::Arrange(battle, {{0, 1, std::string(Core::Units::HeroIds::Ranger), 1}});
    // Arrange changes the session directly, so the road is refreshed before its card is read.
    Road().RefreshBattle();
    Node* card = driver->Find("BattleUpgrade_syl");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(ShowsText(*card, UI::GameLanguage::Translate("釋放轉化")));
    // No refresh follows: using the ability has to update the card by itself. The card node found
    // above is kept through both uses, so its text must change in place; the second use opens the
    // ranger again.
    Road().UseHeroAbility(Core::Units::HeroIds::Ranger);
    ASSERT_TRUE(Road().Combat()->RangerClosed());
    EXPECT_TRUE(ShowsText(*card, UI::GameLanguage::Translate("開啟轉化")));
    Road().UseHeroAbility(Core::Units::HeroIds::Ranger);
    ASSERT_FALSE(Road().Combat()->RangerClosed());
    EXPECT_TRUE(ShowsText(*card, UI::GameLanguage::Translate("釋放轉化")));
}

TEST_F(RoadTest, ATaijiPairOnATrialBoardIsDrawnAsItsFormation) {
    ASSERT_TRUE(Host().players.SetTeamSlot(0, Core::Units::HeroIds::Taiji));
    Road().BuildMatch(MatchMode::Challenge);
    driver->RunUntilPlayable();
    const std::string taiji(Core::Units::HeroIds::Taiji);
    Core::Battle::TestSupport::Arrange(*Road().Battle(), {{6, 1, taiji, 1}, {7, 2, taiji, 1}});
    Road().RefreshBattle();
    std::vector<Visuals::TaijiFormationBoardVfx*> formations;
    Host().screen->GetComponentsInChildren(formations);
    ASSERT_EQ(formations.size(), 2u) << "one over each trial board";
    // The order in which the two components are found is not relied on: after sorting, the front
    // is the board with fewer links. With counts of 3 and 0 the front is 0 and the back 3.
    std::vector<size_t> links;
    for (const auto* vfx : formations) links.push_back(vfx->Segments().size());
    std::sort(links.begin(), links.end());
    EXPECT_EQ(links.front(), 0u) << "the empty board shows none";
    EXPECT_GT(links.back(), 0u) << "the two neighbours are linked on their board";
}

TEST_F(RoadTest, TheTrialStripCountsTheMonstersOfTheWaveStillToCome) {
    Road().BuildMatch(MatchMode::Challenge);
    driver->RunUntilPlayable();
    const auto [wave, left] = Road().Combat()->TrialWaveStatus();
    int32_t walking = 0;
    // Adds one for each living monster of the current wave. The sum must stay below `left`: if
    // they were equal, a strip that counted only the walking monsters would pass as well.
    for (const auto& enemy : Road().Combat()->Enemies()) walking += enemy->IsAlive() && enemy->TrialWave == wave;
    // Early in the first wave most of it is still behind the gate.
    ASSERT_GT(left, walking);
    Road().RefreshBattle();
    const std::string text = Road().BattleStatus()->GetText();
    EXPECT_NE(text.find("　｜　" + UI::GameLanguage::Format("剩餘敵人 {0}", left)), std::string::npos) << text;
}

TEST_F(RoadTest, TheCoopPartnersShotsAndDamageShowOnItsSideAsItsLaneDealsThem) {
    Road().BuildMatch(MatchMode::Coop);
    driver->RunUntilPlayable();
    const Core::Match::PlayerLaneRuntime* partner = nullptr;
    // Takes a lane whose player is not the active one; the check below that its battle is not the
    // road's own keeps the test from watching the player's own shots.
    for (const auto* lane : Road().Match()->Lanes())
        if (lane->PlayerId != Road().ActiveMatchPlayerId()) partner = lane;
    ASSERT_NE(partner, nullptr);
    ASSERT_NE(partner->Battle.get(), Road().Battle());
    partner->Battle->SetGold(1 << 20);
    for (int i = 0; i < 6; ++i) {
        int32_t slot = -1;
        ASSERT_EQ(partner->Battle->TrySummon(slot), Core::Battle::SummonFailure::None);
    }
    auto* particles = Road().CombatParticles();
    ASSERT_NE(particles, nullptr);
    std::vector<int32_t> launched;
    const Platform::Subscription launches =
        partner->Combat->ProjectileLaunched.Subscribe([&](const ProjectileRuntime& p) {
            if (!p.IsStarfall && !p.IsRangerRain) launched.push_back(p.RuntimeId);
        });
    int32_t checked = 0;
    int32_t notFlying = 0;
    // The highest count seen over the 240 frames is kept, as the numbers may be gone again by the
    // last one.
    int32_t numbersShown = 0;
    ASSERT_NE(Road().DamageNumbers(), nullptr);
    for (int frame = 0; frame < 240; ++frame) {
        launched.clear();
        driver->Run(1.0f / 60.0f, 1.0f / 60.0f);
        // The own board is empty: every number on screen is the partner's damage.
        numbersShown = std::max(numbersShown, Road().DamageNumbers()->ActiveCount());
        for (const int32_t id : launched) {
            const auto& live = partner->Combat->Projectiles();
            if (std::none_of(live.begin(), live.end(), [id](const ProjectileRuntime& p) { return p.RuntimeId == id; }))
                continue;
            ++checked;
            // The lane's id goes through VisualProjectileId before the lookup, unlike in the
            // endless test, which asks for the raw id.
            if (!particles->IsPlaying(BattleRoadController::VisualProjectileId(id, true, true))) ++notFlying;
        }
    }
    ASSERT_GT(checked, 0) << "the partner's heroes shot";
    EXPECT_EQ(notFlying, 0) << "of " << checked << " partner shots launched and still in flight";
    EXPECT_GT(numbersShown, 0) << "the partner's hits show their damage numbers";
}

TEST_F(RoadTest, InCoopAStruckMonsterIsPlacedOnThePathOfTheLaneItWalks) {
    Road().BuildMatch(MatchMode::Coop);
    Core::Combat::CombatRuntime* combat = Road().Combat();
    ASSERT_NE(combat, nullptr);
    // Ids far past any spawned monster, so none has a view: one of each lane's numbering.
    const int32_t ownId = combat->PartnerTarget(987654) ? 987655 : 987654;
    // Neighbouring ids are expected to belong to different lanes. If 987654 is the partner's, the
    // pair is 987655 and 987656, otherwise 987654 and 987655; the two checks below confirm it.
    const int32_t partnerId = ownId + 1;
    ASSERT_FALSE(combat->PartnerTarget(ownId));
    ASSERT_TRUE(combat->PartnerTarget(partnerId));
    // The two paths meet at the shared core; they start at two gates.
    const Platform::Vector2 ownGate = Road().GetPathPosition(0.0f, false);
    const Platform::Vector2 partnerGate = Road().GetPathPosition(0.0f, true);
    // If both gates lay at one point, the wrong path would give the expected position too.
    ASSERT_NE(ownGate, partnerGate);
    struct Case {
        int32_t id;
        bool partnerLane;
        Platform::Vector2 expected;
    };
    // Either lane's heroes may strike a monster; it stays on the path of the lane that spawned it.
    const Case cases[] = {
        {ownId, false, ownGate},
        {partnerId, false, partnerGate},
        {ownId, true, ownGate},
        {partnerId, true, partnerGate},
    };
    for (const Case& c : cases) {
        Core::Records::DamageAppliedEvent damage;
        damage.TargetRuntimeId = c.id;
        damage.TargetProgress = 0.0f;
        // Progress 0 stands for the gate, and the answer must follow the id alone. `partnerLane`
        // says whose heroes struck: ownId with true still expects ownGate, as it does with false.
        EXPECT_EQ(Road().GetSoloDamagePosition(damage, c.partnerLane), c.expected) << c.id << " " << c.partnerLane;
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
