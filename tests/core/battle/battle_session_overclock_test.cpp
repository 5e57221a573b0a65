/*
 * Checks how a battle session takes overclock loadouts, offers choices from them, and turns the
 * selected module into combat numbers. A typical test builds a two-hero session, calls
 * ConfigureOverclock, then SelectOverclock, and reads bonuses, choices or the random state back.
 * The order matters, because a selection is accepted only from options that the configuration
 * produced. Random results are checked by replaying the same seed on a separate
 * DeterministicRandomProvider, so the number and order of draws are part of the contract. Refusals
 * are checked by comparing SessionState before and after the call.
 */
#include <gtest/gtest.h>

#include "battle_session_test_support.h"
#include "core/overclock/overclock_catalog.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {
namespace {

using namespace TestSupport;
using Overclock::OverclockCatalog;
using Overclock::OverclockModuleDefinition;
using Records::OverclockLoadout;

// The braces fill OverclockLoadout by position, so the parameter order here must match its field
// order: unit, attack, breach, universal, amplifiers. The sockets are all strings, so swapping two
// of them would still compile and would quietly test the wrong socket.
OverclockLoadout Loadout(std::string unit, std::string attack = {}, std::string breach = {}, std::string universal = {},
                         std::vector<std::string> amplifiers = {}) {
    return OverclockLoadout{std::move(unit), std::move(attack), std::move(breach), std::move(universal),
                            std::move(amplifiers)};
}

// Turns an expected refusal into its text so tests can compare exact messages. Only
// InvalidOperationError is caught; any other exception type leaves this helper and makes the gtest
// case fail instead of passing as a refusal.
std::string ThrownMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const Platform::InvalidOperationError& e) {
        return e.what();
    }
    return "";
}

// The roster order is ember, then frost, and some tests rely on it: with no amplifier reserved,
// the manual choice goes to the first roster hero. Sessions built with the same seed start from
// the same random state.
BattleSession TwoHeroSession(int32_t seed = 3) {
    return BattleSession(MakeRules(), Roster({Hero("ember"), Hero("frost")}), seed);
}

TEST(BattleSessionOverclock, LoadoutValidationTable) {
    // One row of the table. The name only labels a failure through SCOPED_TRACE; the loadout goes
    // to the static validator, so no session or roster is involved.
    struct Case {
        const char* name;
        OverclockLoadout loadout;
        std::string error;
    };
    const std::string normal = "Invalid overclock normal slots.";
    const std::string reserve = "Invalid overclock amplifier reserves.";
    // Normal sockets and amplifier reserves report different messages, and the rows pin which one
    // applies. The effect rule works across sockets: oc-fury-s in attack and oc-fury-a in
    // universal each name a usable module, but the pair is refused. At most one amplifier may be
    // reserved, so even two different ones fail.
    const Case cases[] = {
        {"empty", Loadout("ember"), ""},
        {"one of each", Loadout("ember", "oc-fury-s", "oc-armor-s", "oc-frost-s", {"oc-drive-s"}), ""},
        {"defense module in the breach socket", Loadout("ember", "", "oc-frost-lamp-s"), ""},
        {"attack module in the breach socket", Loadout("ember", "", "oc-fury-s"), normal},
        {"breach module in the attack socket", Loadout("ember", "oc-armor-s"), normal},
        {"amplifier in the universal socket", Loadout("ember", "", "", "oc-drive-s"), normal},
        {"unknown module", Loadout("ember", "oc-nothing-s"), normal},
        {"two slots with one effect", Loadout("ember", "oc-fury-s", "", "oc-fury-a"), normal},
        {"two amplifiers", Loadout("ember", "", "", "", {"oc-drive-s", "oc-endless-s"}), reserve},
        {"repeated amplifier", Loadout("ember", "", "", "", {"oc-drive-s", "oc-drive-s"}), reserve},
        {"module as amplifier", Loadout("ember", "", "", "", {"oc-fury-s"}), reserve},
        {"empty amplifier id", Loadout("ember", "", "", "", {""}), reserve},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThrownMessage([&] { BattleSession::ValidateOverclockLoadout(c.loadout); }), c.error);
    }
}

// The battle must accept every loadout the equipment rules let a player build.
TEST(BattleSessionOverclock, LoadoutCheckAgreesWithTheSocketRule) {
    using Overclock::OverclockSlot;
    // Only one socket is filled per check, so the rule against two slots sharing an effect cannot
    // cause a refusal here. Whatever the validator decides therefore comes from the module and
    // slot alone, which is what Fits answers.
    for (const OverclockModuleDefinition& module : OverclockCatalog::All()) {
        for (OverclockSlot slot : {OverclockSlot::Attack, OverclockSlot::Breach, OverclockSlot::Universal}) {
            // The nested conditional yields a reference to one of the three string fields, and the
            // module id is assigned through it. The other two sockets stay empty.
            OverclockLoadout loadout = Loadout("ember");
            (slot == OverclockSlot::Attack   ? loadout.AttackModuleId
             : slot == OverclockSlot::Breach ? loadout.BreachModuleId
                                             : loadout.UniversalModuleId) = module.Id;
            const bool accepted = ThrownMessage([&] { BattleSession::ValidateOverclockLoadout(loadout); }).empty();
            EXPECT_EQ(accepted, OverclockCatalog::Fits(&module, slot))
                << module.Id << " in slot " << static_cast<int>(slot);
        }
    }
}

TEST(BattleSessionOverclock, ARefusedConfigurationLeavesTheSessionAsItWas) {
    BattleSession s = TwoHeroSession();
    const std::vector<OverclockLoadout> first = {Loadout("ember", "oc-fury-s", "", "", {"oc-valor-s"})};
    // With filling off, the reserved amplifier is the only option, so the selection below needs no
    // knowledge of the random draws.
    s.ConfigureOverclock(first, false);
    ASSERT_TRUE(s.SelectOverclock("ember", "oc-valor-s"));
    const SessionState before = SessionState::Of(s);
    // Copied by value on purpose. A reference would follow the session's own storage and could
    // compare equal to itself after a change.
    const OverclockCombatBonuses bonuses = s.OverclockBonuses("ember");
    const OverclockModuleDefinition* manual = s.SelectedManual();
    ASSERT_NE(manual, nullptr);

    // The first entry is valid and the second is not, since oc-fury-s does not fit the breach
    // socket. A session that stored entries while still checking the list would keep the frost
    // loadout; the null FindLoadout below rules that out.
    const std::vector<OverclockLoadout> second = {Loadout("frost", "oc-haste-s", "", "", {"oc-drive-s"}),
                                                  Loadout("ember", "", "oc-fury-s")};
    EXPECT_EQ(ThrownMessage([&] { s.ConfigureOverclock(second, true); }), "Invalid overclock normal slots.");
    EXPECT_EQ(SessionState::Of(s), before);
    EXPECT_EQ(s.SelectedManual(), manual);
    EXPECT_EQ(s.OverclockBonuses("ember"), bonuses);
    EXPECT_EQ(s.FindLoadout("frost"), nullptr);
    ASSERT_NE(s.FindLoadout("ember"), nullptr);
    EXPECT_EQ(s.FindLoadout("ember")->AttackModuleId, "oc-fury-s");
}

TEST(BattleSessionOverclock, ConfigurationKeepsTheFirstLoadoutOfEachRosterHero) {
    BattleSession s = TwoHeroSession();
    // Three of the five entries must vanish: the one without a unit, the one outside the roster,
    // and the second one for frost. The stranger's module sits in the wrong socket, so checking it
    // before dropping it would throw.
    const std::vector<OverclockLoadout> values = {
        Loadout(""),
        Loadout("stranger", "oc-armor-s"), // outside the roster: dropped before validation
        Loadout("frost", "oc-haste-s", "", "", {"oc-drive-s"}),
        Loadout("frost", "oc-fury-s"),
        Loadout("ember", "", "oc-frost-lamp-s", "", {"oc-drive-s"}),
    };
    const uint64_t random = s.RandomState();
    s.ConfigureOverclock(values, false);
    const std::vector<OverclockLoadout> stored = s.CreateOverclockLoadoutsSnapshot();
    // The survivors keep the order of the input list, not of the roster, so frost comes before
    // ember. The shared amplifier is then credited to frost as the first loadout that reserves it.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].UnitId, "frost");
    EXPECT_EQ(stored[0].AttackModuleId, "oc-haste-s");
    EXPECT_EQ(stored[1].UnitId, "ember");
    EXPECT_EQ(stored[1].BreachModuleId, "oc-frost-lamp-s");
    // Both reserve the same amplifier: one option, no shuffle draw.
    ASSERT_EQ(s.OverclockChoices().size(), 1u);
    EXPECT_EQ(s.OverclockChoices()[0].UnitId, "frost");
    EXPECT_EQ(s.OverclockChoices()[0].Options, (std::vector<std::string>{"oc-drive-s"}));
    EXPECT_EQ(s.RandomState(), random);
    EXPECT_TRUE(s.OverclockSelectionPending());
}

TEST(BattleSessionOverclock, ReserveIsShuffledThenFilledWithManuals) {
    // Two amplifiers: one shuffle draw, no manual.
    {
        BattleSession s = TwoHeroSession(17);
        DeterministicRandomProvider expected(17);
        std::vector<std::string> reserve = {"oc-drive-s", "oc-endless-s"};
        // One shuffle step for two entries: a draw of 0 swaps them and a draw of 1 leaves them in
        // place. Drawing from a second provider with the session's seed gives the exact expected
        // order.
        std::swap(reserve[1], reserve[static_cast<size_t>(expected.Next(2))]);
        const std::vector<OverclockLoadout> values = {Loadout("ember", "", "", "", {"oc-drive-s"}),
                                                      Loadout("frost", "", "", "", {"oc-endless-s"})};
        s.ConfigureOverclock(values, true);
        EXPECT_EQ(s.OverclockChoices()[0].Options, reserve);
        // Equal states after equal draws show that the session drew nothing beyond this one step,
        // even though filling was on.
        EXPECT_EQ(s.RandomState(), expected.State());
    }
    // One amplifier: a tier roll and a pick among the manuals of that tier.
    {
        BattleSession s = TwoHeroSession(17);
        DeterministicRandomProvider expected(17);
        // The tier roll has to come before the pick, as both take from the same sequence.
        // Reversing them would change both results.
        const Overclock::OverclockTier tier = OverclockCatalog::TierForRoll(expected.Next(10000), true);
        std::vector<std::string> pool;
        // The pool is built in catalog order because the pick is an index into it. Reordering the
        // manuals of a tier in the catalog would change which one a given seed offers.
        for (const OverclockModuleDefinition& m : OverclockCatalog::All()) {
            if (m.IsManual() && m.Tier == tier) pool.push_back(m.Id);
        }
        // The draw below uses a fixed bound of 3, so the pool must have exactly that size for the
        // index to be valid and for the replay to match the session.
        ASSERT_EQ(pool.size(), 3u);
        const std::string manual = pool[static_cast<size_t>(expected.Next(3))];
        const std::vector<OverclockLoadout> values = {Loadout("ember", "", "", "", {"oc-drive-s"})};
        s.ConfigureOverclock(values, true);
        EXPECT_EQ(s.OverclockChoices()[0].Options, (std::vector<std::string>{"oc-drive-s", manual}));
        EXPECT_EQ(s.RandomState(), expected.State());
    }
    // No amplifier: two manuals of different effects for the first roster hero.
    {
        BattleSession s = TwoHeroSession(17);
        // With nothing reserved, filling supplies both options. Only their kind and their
        // differing effects are checked here, not the exact ids or the number of draws.
        s.ConfigureOverclock({}, true);
        ASSERT_EQ(s.OverclockChoices().size(), 1u);
        const Records::OverclockChoiceSnapshot& choice = s.OverclockChoices()[0];
        EXPECT_EQ(choice.UnitId, "ember");
        ASSERT_EQ(choice.Options.size(), 2u);
        const OverclockModuleDefinition* a = OverclockCatalog::Find(choice.Options[0]);
        const OverclockModuleDefinition* b = OverclockCatalog::Find(choice.Options[1]);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        EXPECT_TRUE(a->IsManual() && b->IsManual());
        EXPECT_NE(a->Effect, b->Effect);
    }
    // No amplifier and no fill: no choice at all.
    {
        BattleSession s = TwoHeroSession(17);
        s.ConfigureOverclock({}, false);
        EXPECT_TRUE(s.OverclockChoices().empty());
        EXPECT_FALSE(s.OverclockSelectionPending());
        EXPECT_EQ(s.SelectedManual(), nullptr);
    }
}

TEST(BattleSessionOverclock, SelectionRules) {
    BattleSession s = TwoHeroSession();
    const std::vector<OverclockLoadout> values = {Loadout("ember", "", "", "", {"oc-drive-s"})};
    s.ConfigureOverclock(values, true);
    // The reserved amplifier comes first and the filled manual second, so index 1 is the manual.
    const std::string manual = s.OverclockChoices()[0].Options[1];
    const SessionState before = SessionState::Of(s);
    // Two separate refusals: the choice belongs to ember, so frost cannot answer it, and
    // oc-endless-s was not among the options. Neither attempt may alter the state.
    EXPECT_FALSE(s.SelectOverclock("frost", "oc-drive-s"));
    EXPECT_FALSE(s.SelectOverclock("ember", "oc-endless-s"));
    EXPECT_EQ(SessionState::Of(s), before);
    EXPECT_TRUE(s.SelectOverclock("ember", manual));
    EXPECT_FALSE(s.OverclockSelectionPending());
    EXPECT_EQ(s.SelectedManual(), OverclockCatalog::Find(manual));
    const SessionState selected = SessionState::Of(s);
    // The choice is final once made. Even an option that was really offered is refused afterwards.
    EXPECT_FALSE(s.SelectOverclock("ember", "oc-drive-s"));
    EXPECT_EQ(SessionState::Of(s), selected);

    BattleSession other = TwoHeroSession();
    other.ConfigureOverclock(values, true);
    // Completing without a selection takes the first option, here the reserved oc-drive-s. It is
    // not a manual, so SelectedManual stays null although a module is selected.
    other.CompleteOverclockSelection();
    EXPECT_EQ(other.OverclockChoices()[0].SelectedModuleId, "oc-drive-s");
    EXPECT_EQ(other.SelectedManual(), nullptr);
}

TEST(BattleSessionOverclock, BonusesFromTheLoadoutAndTheSelectedAmplifier) {
    // The hero is kept in a variable because the attack functions take a unit definition pointer
    // rather than an id.
    auto ember = Hero("ember");
    BattleSession s(MakeRules(), Roster({ember, Hero("frost")}), 3);
    const std::vector<OverclockLoadout> values = {
        Loadout("ember", "oc-fury-s", "oc-armor-s", "oc-frost-s", {"oc-drive-s"})};
    s.ConfigureOverclock(values, false);
    // A reserved amplifier adds nothing until it is selected, so only fury counts: 0.32 of the
    // hero's base attack of 100 gives 32.
    EXPECT_FLOAT_EQ(s.OverclockBonuses("ember").Attack, 0.32f);
    EXPECT_FLOAT_EQ(s.OverclockFixedAttack(ember.get()), 32.0f);
    ASSERT_TRUE(s.SelectOverclock("ember", "oc-drive-s"));
    const OverclockCombatBonuses& b = s.OverclockBonuses("ember");
    EXPECT_FLOAT_EQ(b.Attack, 1.32f);      // fury 0.32 + drive 1.0
    EXPECT_FLOAT_EQ(b.AttackSpeed, 0.32f); // drive's second value
    EXPECT_FLOAT_EQ(b.DefensePenetration, 0.4f);
    EXPECT_FLOAT_EQ(b.Slow, 0.14f);
    EXPECT_FLOAT_EQ(s.OverclockFixedAttack(ember.get()), 132.0f);
    // Base attack plus the fixed part: 100 + 132 = 232. With the last-stand fraction added, the
    // fixed part becomes 100 * (1.32 + 0.25) = 157.
    EXPECT_FLOAT_EQ(s.ResolveAttack(ember.get(), 1, 0), 232.0f);
    s.SetOverclockLastStandAttack(0.25f);
    // The cached bonuses stay; the last-stand fraction is read on every call.
    EXPECT_FLOAT_EQ(s.OverclockFixedAttack(ember.get()), 157.0f);
    // Drive helps only the hero who selected it, unlike the manuals in the next test. Frost,
    // having no loadout, an empty id and a null unit all give zero bonuses instead of an error.
    EXPECT_EQ(s.OverclockBonuses("frost"), OverclockCombatBonuses{});
    EXPECT_EQ(s.OverclockBonuses(""), OverclockCombatBonuses{});
    EXPECT_EQ(s.OverclockFixedAttack(nullptr), 0.0f);
}

TEST(BattleSessionOverclock, ManualsReachEveryHero) {
    auto ember = Hero("ember");
    BattleSession s(MakeRules(), Roster({ember, Hero("frost")}), 3);
    // Frost reserves and selects the manual, while the bonuses are read from ember to show that
    // they spread. Valor scales attack instead of adding to the fixed part: 100 * 1.24 = 124.
    const std::vector<OverclockLoadout> valor = {Loadout("frost", "", "", "", {"oc-valor-s"})};
    s.ConfigureOverclock(valor, false);
    ASSERT_TRUE(s.SelectOverclock("frost", "oc-valor-s"));
    EXPECT_FLOAT_EQ(s.ManualAttackMultiplier(), 1.24f);
    EXPECT_FLOAT_EQ(s.OverclockBonuses("ember").AttackSpeed, 0.15f);
    EXPECT_FLOAT_EQ(s.OverclockBonuses("ember").CriticalDamage, 0.4f);
    EXPECT_FLOAT_EQ(s.ResolveAttack(ember.get(), 1, 0), 124.0f);
    EXPECT_EQ(s.ManualCoreBonus(), 0);

    const std::vector<OverclockLoadout> armor = {Loadout("frost", "", "", "", {"oc-bulwark-a"})};
    // Configuring again replaces the loadouts and opens a new choice, so a second selection is
    // allowed. The attack multiplier falling back to 1.0 shows that nothing of valor remains.
    s.ConfigureOverclock(armor, false);
    ASSERT_TRUE(s.SelectOverclock("frost", "oc-bulwark-a"));
    EXPECT_EQ(s.ManualCoreBonus(), 4);
    EXPECT_FLOAT_EQ(s.ManualResistanceReduction(), 0.05f);
    EXPECT_FLOAT_EQ(s.ManualAttackMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(s.OverclockBonuses("ember").AttackSpeed, 0.08f);

    // A hand-built module with a fractional second value shows that the core bonus is cut to a
    // whole number: 2.9 gives 2, where rounding would give 3. Its first value becomes the attack
    // speed of every hero, so setting the manual directly must also refresh the bonuses.
    const OverclockModuleDefinition fractional("oc-test-armor", "", Overclock::OverclockTier::S,
                                               Overclock::OverclockCategory::Amplifier,
                                               Overclock::OverclockEffect::ArmorManual, 0.1f, 2.9f, 0.0f, "");
    s.SetSelectedManual(&fractional);
    EXPECT_EQ(s.ManualCoreBonus(), 2);
    EXPECT_FLOAT_EQ(s.OverclockBonuses("ember").AttackSpeed, 0.1f);
}

TEST(BattleSessionOverclock, RevolverRaisesTheLaneAndItsPartner) {
    BattleSession s = TwoHeroSession();
    BattleSession partner = TwoHeroSession();
    const std::vector<OverclockLoadout> values = {Loadout("ember", "", "", "", {"oc-revolver-s"})};
    s.ConfigureOverclock(values, false);
    EXPECT_FALSE(s.RevolverSelected());
    ASSERT_TRUE(s.SelectOverclock("ember", "oc-revolver-s"));
    EXPECT_TRUE(s.RevolverSelected());
    EXPECT_FLOAT_EQ(s.RevolverTeamAttack(), 1.2f);
    EXPECT_FLOAT_EQ(partner.RevolverTeamAttack(), 1.0f);
    // The partner has no overclock of its own and reads the multiplier through this link. Its
    // attack then becomes 100 * 1.2 = 120.
    partner.SetAlliedOverclockSource(&s);
    EXPECT_FLOAT_EQ(partner.RevolverTeamAttack(), 1.2f);
    EXPECT_FLOAT_EQ(partner.ResolveAttack(partner.Roster()[0].get(), 1, 0), 120.0f);
}

TEST(BattleSessionOverclock, TacticalLoadoutAndStrongestOnBoard) {
    BattleSession s = TwoHeroSession();
    const std::vector<OverclockLoadout> values = {
        Loadout("ember", "oc-fury-s", "oc-frost-lamp-s", "oc-frost-s", {"oc-bell-tower-s"}),
        Loadout("frost", "", "", "oc-frost-b")};
    s.ConfigureOverclock(values, false);
    ASSERT_TRUE(s.SelectOverclock("ember", "oc-bell-tower-s"));
    std::vector<std::string> ids;
    // Fury and frost act through the bonuses and are left out; the lamp and the selected bell
    // tower stay, with the module from the socket first. Frost also receives the bell tower,
    // although ember selected it.
    for (const OverclockModuleDefinition* m : s.TacticalLoadout("ember")) ids.push_back(m->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"oc-frost-lamp-s", "oc-bell-tower-s"}));
    ids.clear();
    for (const OverclockModuleDefinition* m : s.TacticalLoadout("frost")) ids.push_back(m->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"oc-bell-tower-s"}));
    EXPECT_TRUE(s.TacticalLoadout("").empty());
    // Equal addresses mean that repeated calls return the same stored list and do not build a new
    // one.
    EXPECT_EQ(&s.TacticalLoadout("ember"), &s.TacticalLoadout("ember"));

    const auto slow = [](const OverclockCombatBonuses& b) { return b.Slow; };
    // Loadouts alone do not count. With no hero placed the result is 0, even though ember already
    // has a slow bonus.
    EXPECT_EQ(s.StrongestOverclockOnBoard(slow), 0.0f);
    Arrange(s, {{3, 1, "frost", 1}, {9, 2, "ember", 1}});
    EXPECT_FLOAT_EQ(s.StrongestOverclockOnBoard(slow), 0.14f);
    // Checks that the maximum starts from the first hero found and not from 0. Ember gives -1.14
    // and frost -1.07, so -1.07 must win; a search starting at 0 would return 0.
    const auto negative = [](const OverclockCombatBonuses& b) { return -1.0f - b.Slow; };
    EXPECT_FLOAT_EQ(s.StrongestOverclockOnBoard(negative), -1.07f);
}

TEST(BattleSessionOverclock, TacticalSummonComesBackOnlyWhenNoneIsLeft) {
    BattleSession s = TwoHeroSession();
    s.SetFreeSummonsRemaining(2);
    s.RestoreTacticalSummon();
    EXPECT_EQ(s.FreeSummonsRemaining(), 2);
    s.SetFreeSummonsRemaining(0);
    s.RestoreTacticalSummon();
    EXPECT_EQ(s.FreeSummonsRemaining(), 1);
}

TEST(BattleSessionOverclock, RestoreValidation) {
    BattleSession s = TwoHeroSession();
    const std::vector<OverclockLoadout> values = {Loadout("ember", "oc-fury-s", "", "", {"oc-drive-s"}),
                                                  Loadout("frost", "", "oc-armor-s")};
    // Filling is on so that ember's choice has a second option, the manual, which the cases below
    // select or swap.
    s.ConfigureOverclock(values, true);
    const std::vector<OverclockLoadout> loadouts = s.CreateOverclockLoadoutsSnapshot();
    const std::vector<Records::OverclockChoiceSnapshot> choices = s.OverclockChoices();
    const std::string manual = choices[0].Options[1];

    // Each row edits copies of the saved loadouts and choices in place, then names the message
    // that the edited pair must produce.
    struct Case {
        const char* name;
        std::function<void(std::vector<OverclockLoadout>&, std::vector<Records::OverclockChoiceSnapshot>&)> change;
        std::string error;
    };
    // The rows also fix which check answers first. A duplicated unit or a misplaced module is
    // reported as such, and only a loadout that is valid but different from the stored one reaches
    // the pin mismatch. Swapping the two options is a mismatch too, so their order is part of the
    // snapshot.
    const Case cases[] = {
        {"unchanged", [](auto&, auto&) {}, ""},
        {"selection made by the snapshot", [&](auto&, auto& c) { c[0].SelectedModuleId = manual; }, ""},
        {"loadout dropped", [](auto& l, auto&) { l.pop_back(); }, "Overclock loadouts changed."},
        {"duplicate loadout", [](auto& l, auto&) { l[1].UnitId = "ember"; }, "Invalid or duplicate overclock loadout."},
        {"invalid loadout", [](auto& l, auto&) { l[1].BreachModuleId = "oc-fury-s"; },
         "Invalid overclock normal slots."},
        {"changed module", [](auto& l, auto&) { l[0].AttackModuleId = "oc-fury-a"; },
         "Overclock loadout pin mismatch."},
        {"choice dropped", [](auto&, auto& c) { c.clear(); }, "Overclock choice count changed."},
        {"options changed", [](auto&, auto& c) { std::swap(c[0].Options[0], c[0].Options[1]); },
         "Overclock selection snapshot mismatch."},
        {"selection not offered", [](auto&, auto& c) { c[0].SelectedModuleId = "oc-endless-s"; },
         "Overclock selection snapshot mismatch."},
        {"other hero", [](auto&, auto& c) { c[0].UnitId = "frost"; }, "Overclock selection snapshot mismatch."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<OverclockLoadout> l = loadouts;
        std::vector<Records::OverclockChoiceSnapshot> ch = choices;
        c.change(l, ch);
        // Validation must leave the session alone even when it succeeds; changes are made only by
        // ApplyOverclockRestore.
        const SessionState before = SessionState::Of(s);
        EXPECT_EQ(ThrownMessage([&] { s.ValidateOverclockRestore(&l, &ch); }), c.error);
        EXPECT_EQ(SessionState::Of(s), before);
    }
    EXPECT_EQ(ThrownMessage([&] { s.ValidateOverclockRestore(nullptr, &choices); }), "Missing overclock snapshot.");

    // A selection can be made by a snapshot but never undone.
    std::vector<Records::OverclockChoiceSnapshot> selected = choices;
    selected[0].SelectedModuleId = manual;
    // Restoring takes two steps: validation returns a result, and applying it makes the selection.
    // The older choices, which carry no selection, matched before this call and are refused after
    // it.
    s.ApplyOverclockRestore(s.ValidateOverclockRestore(&loadouts, &selected));
    EXPECT_EQ(s.SelectedManual(), OverclockCatalog::Find(manual));
    EXPECT_EQ(ThrownMessage([&] { s.ValidateOverclockRestore(&loadouts, &choices); }),
              "Overclock selection snapshot mismatch.");
}

} // namespace
} // namespace Pelloran::Core::Battle
