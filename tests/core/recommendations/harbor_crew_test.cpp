/*
 * Tests how a five-hero crew is suggested and then applied to a player's profile. HarborCrew turns
 * a hero's stats, mechanic, passive and id into a bit mask of duties, and Suggest fills the mode's
 * five role slots from the unlocked heroes, giving a CrewPlan with heroes and jobs in slot order.
 * CrewDraft writes such a plan through the team service and can put the old line-up back. It
 * compares the profile with the state it last knew, so a change made elsewhere in between makes it
 * refuse to write.
 */
#include <gtest/gtest.h>

#include "core/profile/player_repository.h"
#include "core/profile/team_preset_service.h"
#include "core/recommendations/crew_draft.h"
#include "core/recommendations/harbor_crew.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Recommendations;
using namespace Pelloran::Core;
using Pelloran::Core::Records::MatchMode;
using Units::UnitCombatStyle;
using Units::UnitMechanicKind;
using Units::UnitPassiveKind;
using Lineup = std::vector<std::string>;

namespace {

using Hero = std::shared_ptr<Units::UnitDefinition>;

// Heroes built here differ in id and rate alone, so two with the same rate tie on score and the id
// decides. A rate of 1 gives the strike duty, while 1.15 also earns volley in the cases below.
Hero Make(const std::string& id, float rate = 1.0f) {
    auto unit = std::make_shared<Units::UnitDefinition>();
    unit->Configure(id, id, 100.0f, rate, Units::UnitRarity::Common, nullptr);
    return unit;
}

// The defaults are neutral: a slow factor of 1, no slow seconds, a boss factor of 1 and a single
// target add no duty to what the style gives.
Hero Styled(const std::string& id, UnitCombatStyle style, float slow = 1.0f, float slowSeconds = 0.0f,
            float boss = 1.0f, int32_t targets = 1) {
    Hero unit = Make(id);
    unit->ConfigureCombat(style, targets, 1.0f, slow, slowSeconds, boss, 0.0f, 0.45f,
                          Pelloran::Platform::Color::White());
    return unit;
}

Hero WithMechanic(const std::string& id, UnitMechanicKind kind, float rate = 1.0f) {
    Hero unit = Make(id, rate);
    unit->ConfigureMechanic(kind, "m", "", 10.0f);
    return unit;
}

Hero WithPassive(const std::string& id, UnitPassiveKind kind) {
    Hero unit = Make(id);
    unit->ConfigurePassive(kind, 0.1f);
    return unit;
}

Hero Catalyst(const std::string& id, float rate = 1.0f) {
    Hero unit = Make(id, rate);
    unit->ConfigureMergeKind(Units::UnitMergeKind::RankCatalyst);
    return unit;
}

// One bit per duty, so the order of the list does not matter and an empty list gives 0.
int32_t Mask(std::initializer_list<Duty> duties) {
    int32_t mask = 0;
    for (const Duty duty : duties) mask |= HarborCrew::Bit(duty);
    return mask;
}

HarborCrew::Roster Roster(const std::vector<Hero>& heroes) { return {heroes.begin(), heroes.end()}; }

// Adds no progression entries, so heroes start out equal; a test that wants a stronger one appends
// to Units.
Profile::PlayerProfile Owner(const Lineup& unlocked) {
    Profile::PlayerProfile owner;
    owner.UnlockedUnits = unlocked;
    return owner;
}

// One specialist per solo slot: sweep, hold, boss, strike, grow.
std::vector<Hero> SoloSpecialists() {
    // The index of each specialist is its slot number. Tests rely on this when they erase element
    // 3 to open the strike slot.
    return {Styled("area", UnitCombatStyle::Area), Styled("ice", UnitCombatStyle::Single, 0.5f, 2.0f),
            Styled("giant", UnitCombatStyle::Single, 1.0f, 0.0f, 2.0f), Make("striker"), Catalyst("catalyst")};
}

} // namespace

TEST(HarborCrew, RolesPerMode) {
    using Roles = std::array<Duty, 5>;
    // Position matters here, because plans list their heroes and jobs in this same slot order.
    EXPECT_EQ(HarborCrew::Roles(MatchMode::Challenge),
              (Roles{Duty::Sweep, Duty::Hold, Duty::Boss, Duty::Strike, Duty::Grow}));
    EXPECT_EQ(HarborCrew::Roles(MatchMode::Endless), HarborCrew::Solo);
    EXPECT_EQ(HarborCrew::Roles(MatchMode::Versus),
              (Roles{Duty::Volley, Duty::Sweep, Duty::Break, Duty::Hold, Duty::Strike}));
    EXPECT_EQ(HarborCrew::Roles(MatchMode::Coop),
              (Roles{Duty::Strike, Duty::Hold, Duty::Aid, Duty::Break, Duty::Sweep}));
}

TEST(HarborCrew, DutiesFromStatsMechanicsPassivesAndIds) {
    struct Case {
        Hero hero;
        int32_t duties;
    };
    // Masks must match exactly, so an extra duty fails just like an absent one. The same slow
    // factor holds with 2 seconds but not with 0, support style takes strike away, and void and
    // tempo gain duties from their ids although their stats equal those of plain. The id syl
    // overrides the rest: area style, slowing and a boss factor of 3 would give sweep, hold, boss
    // and strike, yet the mask is charge alone.
    const std::vector<Case> cases = {
        {Make("plain"), Mask({Duty::Strike})},
        {Make("quick", 1.15f), Mask({Duty::Volley, Duty::Strike})},
        {Make("idle", 0.0f), 0},
        {Styled("chain", UnitCombatStyle::Chain), Mask({Duty::Sweep, Duty::Strike})},
        {Styled("echo", UnitCombatStyle::Echo), Mask({Duty::Strike})},
        {Styled("helper", UnitCombatStyle::Support), Mask({Duty::Aid})},
        {Styled("ice", UnitCombatStyle::Single, 0.5f, 2.0f), Mask({Duty::Hold, Duty::Strike})},
        {Styled("slowish", UnitCombatStyle::Single, 0.5f, 0.0f), Mask({Duty::Strike})},
        {Styled("giant", UnitCombatStyle::Single, 1.0f, 0.0f, 1.5f), Mask({Duty::Boss, Duty::Strike})},
        {WithMechanic("crack", UnitMechanicKind::ArmorCrack), Mask({Duty::Break, Duty::Strike})},
        {WithMechanic("well", UnitMechanicKind::GravityWell), Mask({Duty::Hold, Duty::Break, Duty::Strike})},
        {WithMechanic("shatter", UnitMechanicKind::FrozenShatter), Mask({Duty::Sweep, Duty::Hold, Duty::Strike})},
        {WithMechanic("harvest", UnitMechanicKind::SoulHarvest), Mask({Duty::Sweep, Duty::Grow, Duty::Strike})},
        {WithMechanic("judge", UnitMechanicKind::BossJudgement), Mask({Duty::Boss, Duty::Strike})},
        {WithMechanic("lantern", UnitMechanicKind::LanternHaste), Mask({Duty::Aid, Duty::Strike})},
        {WithMechanic("grower", UnitMechanicKind::TimedRankGrowth, 2.0f), Mask({Duty::Grow})},
        {WithPassive("blaze", UnitPassiveKind::RuzezireBlaze), Mask({Duty::Boss, Duty::Strike})},
        {WithPassive("moon", UnitPassiveKind::LunarMark), Mask({Duty::Break, Duty::Strike})},
        {WithPassive("war", UnitPassiveKind::WarAura), Mask({Duty::Aid, Duty::Strike})},
        {WithPassive("coins", UnitPassiveKind::Bounty), Mask({Duty::Grow, Duty::Strike})},
        {Make("void"), Mask({Duty::Sweep, Duty::Strike})},
        {Make("tempo"), Mask({Duty::Hold, Duty::Aid, Duty::Strike})},
        {Styled("syl", UnitCombatStyle::Area, 0.5f, 2.0f, 3.0f), Mask({Duty::Charge})},
        // Merging heroes grow and do nothing more, however fast they attack.
        {Catalyst("catalyst", 3.0f), Mask({Duty::Grow})},
    };
    for (const Case& c : cases) EXPECT_EQ(HarborCrew::Duties(c.hero.get()), c.duties) << c.hero->Id();
    EXPECT_EQ(HarborCrew::Duties(nullptr), 0);
    EXPECT_FALSE(HarborCrew::Has(nullptr, Duty::Strike));
    EXPECT_TRUE(HarborCrew::Has(Catalyst("c", 3.0f).get(), Duty::Grow));
    EXPECT_FALSE(HarborCrew::Has(Catalyst("c", 3.0f).get(), Duty::Volley));
}

TEST(HarborCrew, NaturalFollowsThePriority) {
    // An empty mask falls back to strike, so a hero without duties still gets a job.
    EXPECT_EQ(HarborCrew::Natural(0), Duty::Strike);
    EXPECT_EQ(HarborCrew::Natural(Mask({Duty::Strike, Duty::Volley})), Duty::Volley);
    EXPECT_EQ(HarborCrew::Natural(Mask({Duty::Sweep, Duty::Aid, Duty::Grow})), Duty::Aid);
    EXPECT_EQ(HarborCrew::Natural(Mask({Duty::Break, Duty::Charge})), Duty::Charge);
}

TEST(HarborCrew, FourUnlockedHeroesGiveAnIncompletePlan) {
    const auto heroes = SoloSpecialists();
    // Catalyst is in the roster but not unlocked, which leaves four usable heroes.
    const auto owner = Owner({"area", "ice", "giant", "striker"});
    const CrewPlan plan = HarborCrew::Suggest(&owner, Roster(heroes), MatchMode::Challenge);
    EXPECT_FALSE(plan.Complete());
    EXPECT_EQ(plan.Available(), 4);
    // Below five heroes the plan holds no partial crew, so check Complete before indexing Heroes
    // or Jobs.
    EXPECT_TRUE(plan.Heroes().empty());
    EXPECT_TRUE(plan.Jobs().empty());
    // With no job filled, the first role of the mode is the one reported.
    EXPECT_EQ(HarborCrew::Missing(plan), Duty::Sweep);
    EXPECT_EQ(HarborCrew::Suggest(nullptr, Roster(heroes), MatchMode::Coop).Available(), 0);
}

TEST(HarborCrew, EachSpecialistTakesItsSlot) {
    auto heroes = SoloSpecialists();
    std::reverse(heroes.begin(), heroes.end());
    heroes.push_back(Make("striker")); // a second definition of an id counts once
    // The unlock order differs from both the roster and the slots, so the order of the result
    // comes from the roles. An unlocked id with no definition, here absent, is not counted.
    const auto owner = Owner({"striker", "catalyst", "giant", "ice", "area", "absent"});
    const CrewPlan plan = HarborCrew::Suggest(&owner, Roster(heroes), MatchMode::Endless);
    ASSERT_TRUE(plan.Complete());
    EXPECT_EQ(plan.Mode(), MatchMode::Endless);
    EXPECT_EQ(plan.Heroes(), (Lineup{"area", "ice", "giant", "striker", "catalyst"}));
    EXPECT_EQ(plan.Jobs(), (std::vector<Duty>{Duty::Sweep, Duty::Hold, Duty::Boss, Duty::Strike, Duty::Grow}));
    EXPECT_EQ(plan.Available(), 5);
    EXPECT_EQ(HarborCrew::Missing(plan), std::nullopt);
}

TEST(HarborCrew, AvoidedHeroesNeverAppear) {
    auto heroes = SoloSpecialists();
    heroes.push_back(Make("backup"));
    const auto owner = Owner({"area", "ice", "giant", "striker", "catalyst", "backup"});
    // Avoiding one of six heroes leaves five, and backup, which has striker's stats, takes the
    // strike slot. Avoiding area as well leaves four, too few for a plan.
    const CrewPlan plan = HarborCrew::Suggest(&owner, Roster(heroes), MatchMode::Challenge, {"striker"});
    EXPECT_EQ(plan.Heroes(), (Lineup{"area", "ice", "giant", "backup", "catalyst"}));
    EXPECT_EQ(plan.Available(), 5);
    EXPECT_FALSE(HarborCrew::Suggest(&owner, Roster(heroes), MatchMode::Challenge, {"striker", "area"}).Complete());
}

TEST(HarborCrew, OfEqualHeroesTheFirstIdWins) {
    auto heroes = SoloSpecialists();
    heroes.erase(heroes.begin() + 3);
    // Zed stands ahead of abe in the roster and in the unlock list, so abe can win by its id
    // alone.
    heroes.insert(heroes.begin(), Make("zed"));
    heroes.push_back(Make("abe"));
    const auto owner = Owner({"area", "ice", "giant", "catalyst", "zed", "abe"});
    const CrewPlan plan = HarborCrew::Suggest(&owner, Roster(heroes), MatchMode::Challenge);
    EXPECT_EQ(plan.Heroes()[3], "abe");
}

TEST(HarborCrew, ProgressionRaisesAHerosScore) {
    auto heroes = SoloSpecialists();
    heroes.erase(heroes.begin() + 3);
    heroes.push_back(Make("abe"));
    heroes.push_back(Make("zed"));
    auto owner = Owner({"area", "ice", "giant", "catalyst", "zed", "abe"});
    // Without this level abe would win the tie on its id, so the extra level must raise zed's
    // score.
    owner.Units.push_back(Profile::UnitProgressionEntry{.UnitId = "zed", .Level = 2});
    EXPECT_EQ(HarborCrew::Suggest(&owner, Roster(heroes), MatchMode::Challenge).Heroes()[3], "zed");
    // Abe stays one level behind but gains a constellation. Its win shows that a constellation
    // weighs at least as much as that level, since a tie would go to abe too.
    owner.Units.push_back(Profile::UnitProgressionEntry{.UnitId = "abe", .Level = 1, .Constellation = 1});
    EXPECT_EQ(HarborCrew::Suggest(&owner, Roster(heroes), MatchMode::Challenge).Heroes()[3], "abe");
}

TEST(HarborCrew, SlotBonusesDecideBetweenTwoFits) {
    // Two heroes that fit one solo slot and nothing else the mode asks for; the other four slots keep
    // their specialists. Each "a-" hero would win on its id if the bonuses were equal.
    const auto fitter = [](const std::string& id, UnitMechanicKind kind, float slowSeconds, float boss,
                           int32_t targets) {
        // Support style keeps strike out of the mask, and the aid it brings is not a solo role, so
        // the mechanic decides which slot fits.
        Hero unit = Styled(id, UnitCombatStyle::Support, 1.0f, slowSeconds, boss, targets);
        unit->ConfigureMechanic(kind, "m", "", 1.0f);
        return unit;
    };
    struct Case {
        std::string name;
        size_t slot;
        Hero first;
        Hero second;
        std::string winner;
    };
    // The a- hero wins ties, so a b- hero must score strictly higher. A tenth of a second of hold
    // is enough between two FrostLock heroes, but AnchorGuard wins at 2.0 seconds and loses at
    // 1.9. A boss factor of 1.05 counts, while 1.04 adds nothing and the id decides.
    const std::vector<Case> cases = {
        {"targets", 0, fitter("a-sweep", UnitMechanicKind::SplashPulse, 0.0f, 1.0f, 1),
         fitter("b-sweep", UnitMechanicKind::SplashPulse, 0.0f, 1.0f, 2), "b-sweep"},
        {"hold seconds", 1, fitter("a-hold", UnitMechanicKind::FrostLock, 0.0f, 1.0f, 1),
         fitter("b-hold", UnitMechanicKind::FrostLock, 0.1f, 1.0f, 1), "b-hold"},
        {"anchor guard", 1, fitter("a-hold", UnitMechanicKind::FrostLock, 0.0f, 1.0f, 1),
         fitter("b-anchor", UnitMechanicKind::AnchorGuard, 2.0f, 1.0f, 1), "b-anchor"},
        {"anchor guard short", 1, fitter("a-hold", UnitMechanicKind::FrostLock, 0.0f, 1.0f, 1),
         fitter("b-anchor", UnitMechanicKind::AnchorGuard, 1.9f, 1.0f, 1), "a-hold"},
        {"boss multiplier", 2, fitter("a-boss", UnitMechanicKind::Execute, 0.0f, 1.0f, 1),
         fitter("b-boss", UnitMechanicKind::Execute, 0.0f, 1.05f, 1), "b-boss"},
        {"boss multiplier truncated", 2, fitter("a-boss", UnitMechanicKind::Execute, 0.0f, 1.0f, 1),
         fitter("b-boss", UnitMechanicKind::Execute, 0.0f, 1.04f, 1), "a-boss"},
    };
    for (const Case& c : cases) {
        std::vector<Hero> heroes = SoloSpecialists();
        // Both candidates replace the specialist of the slot under test, which makes six heroes
        // for five slots. The cast is there because iterator offsets are signed.
        heroes.erase(heroes.begin() + static_cast<std::ptrdiff_t>(c.slot));
        // The b- hero goes in first, so an a- winner cannot owe its place to roster order.
        heroes.push_back(c.second);
        heroes.push_back(c.first);
        Lineup unlocked;
        for (const Hero& hero : heroes) unlocked.push_back(hero->Id());
        const auto owner = Owner(unlocked);
        const CrewPlan plan = HarborCrew::Suggest(&owner, Roster(heroes), MatchMode::Challenge);
        // Stops here when the plan is incomplete, because its hero list would be empty and the
        // index below out of range.
        ASSERT_TRUE(plan.Complete()) << c.name;
        EXPECT_EQ(plan.Heroes()[c.slot], c.winner) << c.name;
    }
}

TEST(HarborCrew, CoopSlotsAndAHeroThatFitsNone) {
    const std::vector<Hero> heroes = {Make("striker"), Styled("ice", UnitCombatStyle::Single, 0.5f, 2.0f),
                                      Styled("aura", UnitCombatStyle::Support),
                                      WithMechanic("breaker", UnitMechanicKind::ArmorCrack), Catalyst("catalyst")};
    const auto owner = Owner({"striker", "ice", "aura", "breaker", "catalyst"});
    const CrewPlan plan = HarborCrew::Suggest(&owner, Roster(heroes), MatchMode::Coop);
    EXPECT_EQ(plan.Heroes(), (Lineup{"striker", "ice", "aura", "breaker", "catalyst"}));
    // Catalyst fills the sweep slot because no other hero is left, but its job is grow, the one
    // duty it has. A crew of five can therefore still lack a role, and Missing reports sweep.
    EXPECT_EQ(plan.Jobs(), (std::vector<Duty>{Duty::Strike, Duty::Hold, Duty::Aid, Duty::Break, Duty::Grow}));
    EXPECT_EQ(HarborCrew::Missing(plan), Duty::Sweep);
}

TEST(HarborCrew, SylChargesAndScoresWithoutPower) {
    // Specialists that cannot strike, so that only syl and "tim" compete for the strike slot, where
    // neither fits. With power, syl would tie with "tim" there and win on its id.
    const auto support = [](const std::string& id, UnitMechanicKind kind) {
        Hero unit = Styled(id, UnitCombatStyle::Support);
        unit->ConfigureMechanic(kind, "m", "", 1.0f);
        return unit;
    };
    const std::vector<Hero> heroes = {
        support("sweeper", UnitMechanicKind::SplashPulse), support("holder", UnitMechanicKind::FrostLock),
        support("hunter", UnitMechanicKind::Execute),      Catalyst("catalyst"),
        Styled("syl", UnitCombatStyle::Support),           Styled("tim", UnitCombatStyle::Support)};
    const auto owner = Owner({"sweeper", "holder", "hunter", "catalyst", "syl", "tim"});
    const CrewPlan plan = HarborCrew::Suggest(&owner, Roster(heroes), MatchMode::Challenge);
    EXPECT_EQ(plan.Heroes(), (Lineup{"sweeper", "holder", "hunter", "tim", "catalyst"}));
    // Tim holds the strike slot without the strike duty, so its job is the aid from its support
    // style.
    EXPECT_EQ(plan.Jobs()[3], Duty::Aid);

    // With exactly five heroes syl must be in the plan, however low it scores. Its slot is left
    // open, so the test looks it up by id and reads the job at the same index.
    const std::vector<Hero> five = {Styled("area", UnitCombatStyle::Area), Make("b"), Make("c"), Make("d"),
                                    Make("syl")};
    const auto all = Owner({"area", "b", "c", "d", "syl"});
    const CrewPlan withSyl = HarborCrew::Suggest(&all, Roster(five), MatchMode::Challenge);
    const auto at = std::find(withSyl.Heroes().begin(), withSyl.Heroes().end(), "syl") - withSyl.Heroes().begin();
    EXPECT_EQ(withSyl.Jobs()[static_cast<size_t>(at)], Duty::Charge);
}

namespace {

// Seven unlocked heroes; the profile's team is the first five, which is not the solo plan's order.
struct DraftFixture {
    // Members are built in declaration order: units copies the pointers from heroes, players is
    // made from units, and teams takes pointers to both, so the order must stay. Yarrow and zinnia
    // equal striker in stats but sort after it, so the plan leaves them out.
    std::vector<Hero> heroes = [] {
        auto list = SoloSpecialists();
        std::reverse(list.begin(), list.end());
        list.push_back(Make("yarrow"));
        list.push_back(Make("zinnia"));
        return list;
    }();
    Profile::UnitDefinitionList units{heroes.begin(), heroes.end()};
    std::unique_ptr<Profile::PlayerService> players =
        std::make_unique<Profile::PlayerService>(std::make_shared<Profile::MemoryPlayerRepository>(), units, "p1");
    Profile::TeamPresetService teams{players.get(), &units};

    // Gives the live profile by reference. A draft is handed its address, so edits made through
    // here show up in its checks.
    Profile::PlayerProfile& Owner() { return players->Profile(); }
    CrewPlan Plan() { return HarborCrew::Suggest(&Owner(), units, MatchMode::Challenge); }
};

// Holds the same five heroes as the fixture's starting team in exactly the reverse order, so
// applying it is a visible change.
const Lineup PlanLineup = {"area", "ice", "giant", "striker", "catalyst"};

} // namespace

TEST(CrewDraft, AppliesThenRestoresTheOriginalLineup) {
    DraftFixture f;
    const Lineup original = f.Owner().Team;
    ASSERT_EQ(original, (Lineup{"catalyst", "striker", "giant", "ice", "area"}));
    // The draft takes the line-up of this moment as its original, so create it before the change
    // under test.
    CrewDraft draft(&f.Owner(), &f.teams);
    EXPECT_TRUE(draft.Current());
    EXPECT_FALSE(draft.Saved());
    EXPECT_EQ(draft.Original(), original);
    const CrewPlan plan = f.Plan();
    ASSERT_EQ(plan.Heroes(), PlanLineup);

    EXPECT_FALSE(draft.Commit(nullptr, true)); // nothing to restore yet
    ASSERT_TRUE(draft.Commit(&plan, false));
    EXPECT_TRUE(draft.Saved());
    // The draft accepts its own write as the new known state; otherwise the restore below would be
    // refused as stale.
    EXPECT_TRUE(draft.Current());
    EXPECT_EQ(f.Owner().Team, PlanLineup);
    // The line-up is kept in the profile and in the active preset, and a commit must leave both
    // equal.
    EXPECT_EQ(f.teams.ActivePreset()->UnitIds, PlanLineup);
    EXPECT_FALSE(draft.Commit(&plan, false)); // already applied

    ASSERT_TRUE(draft.Commit(nullptr, true));
    // Restoring uses up the saved line-up, which puts the draft back where it began.
    EXPECT_FALSE(draft.Saved());
    EXPECT_EQ(f.Owner().Team, original);
    EXPECT_TRUE(draft.Current());
}

TEST(CrewDraft, APlanEqualToTheLineupWritesNothing) {
    DraftFixture f;
    // Done before the draft exists, so the draft starts from PlanLineup and is not stale. The
    // refusal then comes from the plan being equal.
    ASSERT_TRUE(f.teams.ReplacePreset("team-1", PlanLineup, "setup").Success);
    CrewDraft draft(&f.Owner(), &f.teams);
    const int64_t saves = f.players->SaveGeneration();
    const CrewPlan plan = f.Plan();
    EXPECT_FALSE(draft.Commit(&plan, false));
    // Comparing line-ups could not reveal a rewrite of the same value; the save counter does.
    EXPECT_EQ(f.players->SaveGeneration(), saves);
    EXPECT_FALSE(draft.Saved());
}

TEST(CrewDraft, RefusesPlansThatAreNotFiveDistinctUnlockedHeroes) {
    DraftFixture f;
    CrewDraft draft(&f.Owner(), &f.teams);
    const std::string before = Pelloran::Tests::Fields(f.Owner());
    // The first plan is empty, the second repeats area and the third names phantom, which is not
    // unlocked. The count of 7 in the last argument does not make up for that: Commit judges the
    // hero list itself.
    const std::vector<CrewPlan> plans = {
        CrewPlan(MatchMode::Challenge, {}, {}, 3),
        CrewPlan(MatchMode::Challenge, {"area", "ice", "giant", "striker", "area"}, {}, 7),
        CrewPlan(MatchMode::Challenge, {"area", "ice", "giant", "striker", "phantom"}, {}, 7),
    };
    for (const CrewPlan& plan : plans) EXPECT_FALSE(draft.Commit(&plan, false));
    EXPECT_EQ(Pelloran::Tests::Fields(f.Owner()), before);
}

TEST(CrewDraft, AnyOtherChangeMakesTheDraftStale) {
    {
        // Each block has its own fixture, so one change to the profile cannot make the next draft
        // stale.
        DraftFixture f;
        CrewDraft draft(&f.Owner(), &f.teams);
        ASSERT_TRUE(f.teams.ReplacePreset("team-2", PlanLineup, "setup").Success);
        // Selecting another preset changes which line-up a commit would overwrite, so the draft no
        // longer counts as current.
        ASSERT_TRUE(f.teams.Select("team-2"));
        EXPECT_FALSE(draft.Current());
        const CrewPlan plan = f.Plan();
        EXPECT_FALSE(draft.Commit(&plan, false));
    }
    {
        DraftFixture f;
        CrewDraft draft(&f.Owner(), &f.teams);
        const CrewPlan plan = f.Plan();
        ASSERT_TRUE(draft.Commit(&plan, false));
        ASSERT_TRUE(f.teams.AssignUnit(0, "yarrow")); // the player edits the applied line-up
        EXPECT_FALSE(draft.Current());
        // Restoring now would throw away the player's edit, so it is refused and yarrow stays in
        // slot 0.
        EXPECT_FALSE(draft.Commit(nullptr, true));
        EXPECT_EQ(f.Owner().Team[0], "yarrow");
    }
    {
        DraftFixture f;
        CrewDraft draft(&f.Owner(), &f.teams);
        // The address of the profile is unchanged, so only the player id can tell the draft that
        // the owner is a different one.
        f.Owner().PlayerId = "someone-else";
        EXPECT_FALSE(draft.Current());
    }
}
