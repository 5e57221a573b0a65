// The co-op HUD driven headless from a co-op match session: the watch bar's wave, life and boss
// countdown, the resonance meter, the shared line and the twin strike dial and caption.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/enemy_definition.h"
#include "core/battle/pvp_boss_catalog.h"
#include "core/combat/combat_runtime.h"
#include "core/maps/battle_lane_routes.h"
#include "core/match/coop_team.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "screens/battle/coop/coop_inlay.h"
#include "screens/battle/coop/twin_gauge.h"
#include "tests/core/combat/combat_runtime_test_access.h"
#include "tests/core/match/match_test_support.h"
#include "tests/screens/battle/coop/coop_battle_hud_test_access.h"
#include "tests/screens/battle/coop/coop_hud_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using Access = CoopBattleHudTestAccess;
using CoopTesting::CoopHud;
using CoopTesting::CoopHudRequests;

using Core::Records::MatchMode;
using Platform::Color;
using Platform::Canvas::Node;

// Tests look widgets up by path, so node names and nesting are part of what is checked. Straight
// after PathStroke the arena must hold the seal, the partner's ledger and the local ledger in that
// order, and the local trim must be the first child of Boards.
TEST_F(CoopHud, BuildsItsNamedWidgetsInPlace) {
    EXPECT_EQ(arenaNode->Transform().AnchorMax(), (Platform::Vector2{0.989f, 0.869f}));
    ASSERT_NE(screenNode->Find("CoopWatch/TeamWave"), nullptr);
    ASSERT_NE(screenNode->Find("CoopResonance/Status"), nullptr);
    ASSERT_NE(screenNode->Find("CoopTandem/Cap/ChargeDial"), nullptr);
    Node* seal = arenaNode->FindChild("Confluence");
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(seal->SiblingIndex(), arenaNode->FindChild("PathStroke")->SiblingIndex() + 1);
    EXPECT_EQ(arenaNode->FindChild("PartnerLedger")->SiblingIndex(), seal->SiblingIndex() + 1);
    EXPECT_EQ(arenaNode->FindChild("LocalLedger")->SiblingIndex(), seal->SiblingIndex() + 2);
    EXPECT_NE(screenNode->Find("Boards/LocalTrim/Brass"), nullptr);
    EXPECT_EQ(screenNode->Find("Boards/LocalTrim")->SiblingIndex(), 0);
    // The lights and the detail text are built up front but start inactive; a running burst and
    // the details toggle switch them on.
    EXPECT_FALSE(Access::Lights(*hud)->GetNode().ActiveSelf());
    EXPECT_FALSE(Access::DetailText(*hud)->GetNode().ActiveSelf());
    EXPECT_EQ(Access::HintText(*hud)->GetText(), "點擊查看雙方傷害");

    // The dial's square sits in its box above the caption, not over the whole dial.
    scene.UpdateCanvas();
    const Platform::Rect dial = screenNode->Find("CoopTandem")->Transform().GetRect();
    const Platform::Rect cap = screenNode->Find("CoopTandem/Cap")->Transform().GetRect();
    EXPECT_NEAR(cap.width, cap.height, 1e-3f);
    // The box runs from 0.259 to 0.98 of the dial's height, so a dial 200 high gets a square of
    // 144.2. Height is the limiting side here, which is why the width only has to stay within 92
    // percent.
    EXPECT_NEAR(cap.height, (0.98f - 0.259f) * dial.height, 1e-2f);
    EXPECT_LE(cap.width, 0.92f * dial.width);
    EXPECT_EQ(screenNode->Find("CoopTandem/Cap")->Transform().AnchoredPosition(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(screenNode->Find("CoopTandem")->GetComponent<CoopInlay>()->Enamel, Access::Gold);
}

TEST_F(CoopHud, BossCountdownFollowsTheNextBossWaveAndNeverGoesBelowZero) {
    struct Case {
        float at;
        std::string shows;
        bool alert;
    };
    // Boss waves every fifth round, due at ten seconds a round less one.
    const Case cases[] = {{12.0f, "37 秒", false}, {45.0f, "4 秒", true},   {48.99f, "1 秒", true},
                          {49.0f, "50 秒", false}, {49.5f, "50 秒", false}, {98.5f, "1 秒", true},
                          {99.0f, "50 秒", false}};
    // The first boss is due at 5 * 10 - 1 = 49 seconds. At 12 seconds 37 remain; at 48.99 the last
    // hundredth is rounded up to 1. At 49 the count turns to the boss due at 99 and shows 50, so
    // zero does not appear.
    for (const Case& c : cases) {
        TickTo(c.at);
        // Living enemies are marked dead before the refresh, since a boss on the field would
        // replace the countdown with the engaged text.
        for (const auto& e : mine->Enemies()) e->Dead = true;
        for (const auto& e : partner->Enemies()) e->Dead = true;
        hud->Refresh(session.get());
        EXPECT_EQ(Boss(), c.shows) << c.at;
        EXPECT_EQ(Access::BossText(*hud)->GetColor() == Access::Alert, c.alert) << c.at;
        EXPECT_EQ(Boss().find('-'), std::string::npos) << c.at;
    }
}

TEST(CoopHudGoal, ChestMilestonesSaturateAtTheWaveLimit) {
    struct Case {
        int32_t best, cleared, next;
        const char* line;
    };
    // The next milestone is the first multiple of five above the larger of best and cleared: 7 and
    // 0 give 10, 7 and 12 give 15. From 800 the result is 805, past the limit, so the line says
    // that all are reached.
    const Case cases[] = {{7, 0, 10, "下一個遠古寶箱　通過第 10 波"},
                          {7, 12, 15, "下一個遠古寶箱　通過第 15 波"},
                          {0, 795, 800, "下一個遠古寶箱　通過第 800 波"},
                          {0, 800, 805, "遠古寶箱里程碑全部達成"}};
    Platform::Engine engine;
    Platform::Canvas::Scene scene(engine);
    Node& root = scene.CreateRoot("Canvas");
    root.AddComponent<Platform::Canvas::Canvas>();
    auto session = Core::Match::Testing::MakeSession(Core::Match::Testing::TestSetup(MatchMode::Coop));
    auto& lane = *session->GetLane("me")->Combat;
    for (const Case& c : cases) {
        Node& screen = root.CreateChild("Screen");
        Node& board = screen.CreateChild("Board");
        auto& status = UI::UiFactory::Text("Status", screen, "", 30, Platform::Color::White(),
                                           Platform::Canvas::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        auto& opponent = UI::UiFactory::Text("Opponent", screen, "", 30, Platform::Color::White(),
                                             Platform::Canvas::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        // The best wave is fixed when the HUD is created, so each case builds its own. One lane
        // serves as both players because the goal line depends only on the wave numbers.
        auto hud = CoopBattleHud::Create(screen, screen, board, board, status, opponent, nullptr, lane, lane, c.best);
        EXPECT_EQ(Access::NextChest(*hud, c.cleared), c.next);
        EXPECT_EQ(Access::Goal(*hud, c.cleared), c.line);
    }
}

TEST_F(CoopHud, EngagedBossAndItsCastShowInTheWatchBarAndTheHint) {
    TickTo(3.0f);
    Core::Battle::EnemyRuntime* enemy = FirstEnemy(*mine);
    ASSERT_NE(enemy, nullptr);
    std::shared_ptr<const Core::Battle::EnemyDefinition> bossDefinition;
    for (const auto& d : *Core::Match::Testing::SoloEnemies())
        if (d->IsBoss()) bossDefinition = d;
    ASSERT_NE(bossDefinition, nullptr);
    // Swapping the definition turns an ordinary enemy into an engaged boss without playing up to a
    // boss wave.
    enemy->Definition = bossDefinition;
    hud->Refresh(session.get());
    EXPECT_EQ(Boss(), "交戰中 ×1");
    EXPECT_EQ(Access::BossText(*hud)->GetColor(), Access::Alert);

    // The cast time is absolute lane time, and the rest is rounded up: 3.2 seconds show as 4.
    enemy->BossCastAtSeconds = mine->ElapsedSeconds() + 3.2f;
    hud->Refresh(session.get());
    EXPECT_EQ(Boss(), "施法 4 秒");
    // The skill hint is checked only when the catalogue gives this boss a skill number; the roster
    // may hold one without.
    if (Core::Battle::PvpBossCatalog::SkillFor(bossDefinition->Id()) >= 1) {
        EXPECT_EQ(Access::HintText(*hud)->GetColor(), Access::Gold);
        EXPECT_FALSE(Access::HintText(*hud)->GetText().empty());
    }
}

TEST_F(CoopHud, LifeBarResonanceAndTheSharedLine) {
    TickTo(1.0f);
    const int32_t start = mine->StartingLives();
    ASSERT_GT(start, 3);
    struct LifeCase {
        int32_t lives;
        Color colour;
    };
    // The smallest life count that is not below 35 percent of the start. With 10 lives, 3.5 rounds
    // up to 4, so 4 is still mint and 3 is alert. The assertion above keeps the lower case from
    // reaching zero lives.
    const int32_t edge = static_cast<int32_t>(std::ceil(0.35f * static_cast<float>(start)));
    for (const LifeCase& c : {LifeCase{edge - 1, Access::Alert}, LifeCase{edge, Access::Mint}}) {
        Core::Combat::CombatRuntimeTestAccess::SetLives(*mine, c.lives);
        hud->Refresh(session.get());
        EXPECT_EQ(Access::HeartText(*hud)->GetText(),
                  "生命 " + std::to_string(c.lives) + " / " + std::to_string(start));
        EXPECT_NEAR(Access::LifeFill(*hud)->GetNode().Transform().AnchorMax().x,
                    static_cast<float>(c.lives) / static_cast<float>(start), 1e-5f);
        EXPECT_EQ(Access::LifeFill(*hud)->GetColor(), c.colour);
    }

    EXPECT_EQ(Access::ChargeText(*hud)->GetText(), "雙人共鳴　" + std::to_string(session->CoopResonance()) + " / 25");
    EXPECT_EQ(Access::BonusText(*hud)->GetText(), "攻擊 +35%　8 秒");
    // A phase of -1 stands for no running burst.
    EXPECT_EQ(Access::UpperTrim(*hud)->Phase(), -1.0f);

    mine->ApplyCoopPower(1.35f, 5.3f);
    // The remaining power is read back from the lane, and the expectations are built on that
    // reading. For 5.3 seconds the caption rounds up to 6, the bar fills to 0.6625 (8 seconds fill
    // it), the upper trim's phase is the fraction of 1.484, so 0.484, and the lower trim runs the
    // other way at 0.516.
    const float power = mine->CoopPowerSeconds();
    ASSERT_GT(power, 0.0f);
    hud->Refresh(session.get());
    EXPECT_EQ(Access::ChargeText(*hud)->GetText(),
              "共鳴爆發　" + std::to_string(static_cast<int>(std::ceil(power))) + " 秒");
    EXPECT_EQ(Access::BonusText(*hud)->GetText(), "雙方攻擊 +35%");
    EXPECT_NEAR(Access::PowerFill(*hud)->GetNode().Transform().AnchorMax().x, 0.125f * power, 1e-5f);
    EXPECT_EQ(Access::PowerFill(*hud)->GetColor(), Access::Gold);
    const float phase = 0.28f * power - std::floor(0.28f * power);
    EXPECT_NEAR(Access::UpperTrim(*hud)->Phase(), phase, 1e-5f);
    EXPECT_NEAR(Access::LowerTrim(*hud)->Phase(), 1.0f - phase, 1e-5f);
    // The burst just started: the flash is full and the seal swells on top of its burst size.
    EXPECT_NEAR(Access::Flash(*hud)->Alpha(), 1.0f, 1e-5f);
    EXPECT_NEAR(Access::Seal(*hud)->Transform().LocalScale().x, 1.19f + 0.38f, 1e-5f);

    // After the reset, the next refresh must take a burst that is already running as known, so
    // renewed power gives no flash.
    hud->ResetCues();
    mine->ApplyCoopPower(1.35f, 7.0f);
    hud->Refresh(session.get());
    EXPECT_EQ(Access::Flash(*hud)->Alpha(), 0.0f);
}

TEST_F(CoopHud, AnEnemyAtTheCornerMarksTheSharedLine) {
    TickTo(3.0f);
    Core::Battle::EnemyRuntime* enemy = FirstEnemy(*mine);
    ASSERT_NE(enemy, nullptr);
    // Placing the enemy exactly on the corner is enough to count as being on the shared line: the
    // hint changes and the seal grows to 1.12.
    enemy->Progress = Core::Maps::BattleLaneRoutes::CoopCorner();
    hud->Refresh(session.get());
    EXPECT_EQ(Access::HintText(*hud)->GetText(), "共同防線　·　雙方可集火");
    EXPECT_NEAR(Access::Seal(*hud)->Transform().LocalScale().x, 1.12f, 1e-5f);

    // Toggling swaps the detail text in for the charge text, and the hint now tells how to get
    // back.
    Access::ToggleDetails(*hud);
    EXPECT_TRUE(Access::Inspecting(*hud));
    EXPECT_TRUE(Access::DetailText(*hud)->GetNode().ActiveSelf());
    EXPECT_FALSE(Access::ChargeText(*hud)->GetNode().ActiveSelf());
    EXPECT_NE(Access::HintText(*hud)->GetText().find("點擊返回"), std::string::npos);
    // A match of rfind at position 0 means that the text starts with these words.
    EXPECT_EQ(Access::DetailText(*hud)->GetText().rfind("我方 ", 0), 0u);
}

TEST_F(CoopHud, TwinStrikeCaptionFollowsEnergyProposalAndBurst) {
    Bind();
    TickTo(1.0f);
    Core::Match::CoopTeam& team = *session->Team();
    // Energy is set directly on the team. A is the local side and shows as Near, B is the partner
    // and shows as Far; ten on both sides are needed before the dial lights.
    team.A().Energy = 10;
    team.B().Energy = 7;
    hud->Refresh(session.get());
    EXPECT_EQ(Access::Notches(*hud)->Near(), 10);
    EXPECT_EQ(Access::Notches(*hud)->Far(), 7);
    EXPECT_FALSE(Access::Notches(*hud)->Charged());
    EXPECT_EQ(Access::StarTitle(*hud)->GetText(), "合擊");
    EXPECT_EQ(Access::StarTitle(*hud)->GetColor(), Access::Ice);
    EXPECT_EQ(Access::StarInfo(*hud), "雙星合擊　我方 10/10　夥伴 7/10");
    EXPECT_EQ(Access::TwinStar(*hud)->GetColor(), (Color{0.74f, 0.78f, 0.82f, 1}));
    EXPECT_EQ(Access::TwinStar(*hud)->GetNode().Transform().LocalScale().x, 1.0f);
    // Pressed while the partner has only 7, the dial opens a tip page and sends no command.
    Access::ChooseLift(*hud);
    EXPECT_EQ(Access::TipPage(*hud), 1);
    EXPECT_TRUE(Access::Sent(*hud).empty());

    team.B().Energy = 10;
    hud->Refresh(session.get());
    EXPECT_TRUE(Access::Notches(*hud)->Charged());
    EXPECT_EQ(Access::StarTitle(*hud)->GetText(), "發動");
    EXPECT_EQ(Access::StarTitle(*hud)->GetColor(), Access::Gold);
    // At match second 1 the scale asserted below is 1.13 + 0.09 * sin(6), about 1.105.
    EXPECT_EQ(Access::TwinStar(*hud)->GetColor(), Color::White());
    // Lit, the gem throbs on match time.
    EXPECT_NEAR(Access::TwinStar(*hud)->GetNode().Transform().LocalScale().x,
                1.13f + 0.09f * std::sin(6.0f * session->ElapsedSeconds()), 1e-5f);
    // The same press now sends the strike. What ChooseLift sends depends on the team's state: the
    // strike when both are charged, a withdrawal while the own proposal stands.
    Access::ChooseLift(*hud);
    ASSERT_EQ(Access::Sent(*hud).size(), 1u);
    EXPECT_EQ(Access::Sent(*hud).back(), "tandem");
    // The bot partner answers at once: the burst runs and its seconds stand in the caption.
    authority->Tick(0.0f);
    hud->Refresh(session.get());
    ASSERT_GT(team.BurstLeft(), 0.0f);
    EXPECT_EQ(Access::StarTitle(*hud)->GetText(), "6 秒");
    EXPECT_EQ(Access::StarInfo(*hud), "合擊中　6 秒");
    EXPECT_TRUE(Access::Lights(*hud)->GetNode().ActiveSelf());
    EXPECT_EQ(Access::Lights(*hud)->Frame(), 0);

    // Another 6.5 seconds outlast the 6-second burst, so the lights go off. Energy is then
    // refilled by hand, so the captions that follow depend on the proposals alone.
    TickTo(session->ElapsedSeconds() + 6.5f);
    team.A().Energy = team.B().Energy = 10;
    // LiftUntil is a match time; while it lies ahead, that side's proposal stands. On A the dial
    // offers to cancel and sends "hold"; on B it invites the player to answer.
    team.A().LiftUntil = session->ElapsedSeconds() + 5.0f;
    hud->Refresh(session.get());
    EXPECT_FALSE(Access::Lights(*hud)->GetNode().ActiveSelf());
    EXPECT_EQ(Access::StarTitle(*hud)->GetText(), "取消");
    EXPECT_EQ(Access::StarInfo(*hud), "撤回合擊");
    Access::ChooseLift(*hud);
    EXPECT_EQ(Access::Sent(*hud).back(), "hold");

    team.A().LiftUntil = 0.0f;
    team.B().LiftUntil = session->ElapsedSeconds() + 5.0f;
    hud->Refresh(session.get());
    EXPECT_EQ(Access::StarTitle(*hud)->GetText(), "合擊！");
    EXPECT_EQ(Access::StarInfo(*hud), "回應夥伴 · 發動合擊");
}

} // namespace
} // namespace Pelloran::Screens::Battle

namespace Pelloran::Screens::Battle {
namespace {

using Access = CoopBattleHudTestAccess;
using CoopTesting::CoopHud;
using CoopTesting::CoopHudRequests;

TEST_F(CoopHudRequests, AVoteNeedsTwoTapsWithinFiveSeconds) {
    struct Step {
        double at;
        const char* vote;
        size_t sent;
        const char* confirming;
        const char* label;
    };
    // The vote must first be allowed, or the tap would be refused and nothing would await
    // confirmation.
    PlayUntilReturnAllowed();
    // The tap at 100 asks for confirmation. The one at 105.5 comes 5.5 seconds later, too late to
    // confirm, so it counts as a new first tap. The one at 107 follows it by 1.5 seconds and sends
    // the vote, after which the button offers to withdraw it.
    const Step steps[] = {{100.0, "return", 0, "return", "確認收隊"},
                          {105.5, "return", 0, "return", "確認收隊"},
                          {107.0, "return", 1, "", "撤回收隊"}};
    for (const Step& s : steps) {
        real = s.at;
        Access::Vote(*hud, s.vote);
        // A tick of zero seconds lets the authority handle what was sent without moving match time
        // on.
        authority->Tick(0.0f);
        EXPECT_EQ(Access::Sent(*hud).size(), s.sent) << s.at;
        EXPECT_EQ(Access::Confirming(*hud), s.confirming) << s.at;
        EXPECT_EQ(Access::ReturnLabel(*hud), s.label) << s.at;
    }
}

TEST_F(CoopHudRequests, RefusalsShowTheirLineAndExpireAfter2Point2Seconds) {
    // Before round 6 a rest is refused with the wave to hold; a voyage with the fifth wave.
    struct Case {
        const char* id;
        const char* line;
    };
    const Case cases[] = {{"rest", "守住第 5 波並清除首領後可休息"}, {"voyage", "先守住第 5 波，才能邀請遠航"}};
    for (const Case& c : cases) {
        // The refusal code is checked on the team first, so a wrong line below points to the
        // wording and not to the rule.
        const std::string code = session->Team()->Check(&session->Team()->A(), c.id);
        ASSERT_EQ(code, "CoopMilestone") << c.id;
        Access::Vote(*hud, c.id);
        EXPECT_EQ(Access::InfoLine(*hud), c.line) << c.id;
        // A refused vote must not wait for a second tap, and nothing may be sent.
        EXPECT_EQ(Access::Confirming(*hud), "") << c.id;
        EXPECT_TRUE(Access::Sent(*hud).empty());
    }
    // Time has not moved since the voyage was refused, so the line is 2.19 seconds old here and
    // 2.21 after the next step, on either side of the 2.2 limit. The rest button is back to its
    // plain label by then.
    real += 2.19;
    EXPECT_FALSE(Access::InfoLine(*hud).empty());
    real += 0.02;
    EXPECT_EQ(Access::InfoLine(*hud), "");
    EXPECT_EQ(Access::RestLabel(*hud), "中場休息");
}

TEST(CoopHudRefusals, EachCodeHasItsLine) {
    struct Case {
        const char* code;
        const char* id;
        int32_t round;
        const char* line;
    };
    // For CoopMilestone the line also depends on the id and the round: a voyage reads differently
    // in round 6 than in round 5, where the fifth wave is still to be held. The last two rows
    // share the general line to wait and try again.
    const Case cases[] = {
        {"CoopSafe", "guard", 3, "怪物進入共用防線後可護心"},
        {"CoopEmpty", "assist", 3, "先召喚英雄，再馳援夥伴"},
        {"CoopCharge", "tandem", 3, "雙方各需 10 格能量"},
        {"CoopDeparted", "voyage", 9, "已在遠航中，雙方同意後可收隊"},
        {"CoopDepleted", "assist", 3, "下次雙人共鳴時補充支援"},
        {"CoopMilestone", "voyage", 6, "首領還在場上，清除後再邀請遠航"},
        {"CoopMilestone", "voyage", 5, "先守住第 5 波，才能邀請遠航"},
        {"CoopMilestone", "rest", 9, "守住第 17 波並清除首領後可休息"},
        {"CoopMilestone", "return", 3, "守住第 5 波並清除首領後可收隊"},
        {"CoopWardActive", "guard", 3, "護心已就緒，可抵擋一次突破"},
        {"CoopSpeedUnavailable", "fast", 3, "雙方都需有合作倍速資格"},
        {"CoopWait", "rest", 3, "請稍候再試"},
        {"LaneFinished", "help", 3, "請稍候再試"},
    };
    // The fixed 17 is the wave that the rest line names in round 9; the return line in round 3
    // names wave 5 instead.
    for (const Case& c : cases) EXPECT_EQ(Access::RefusalLine(c.code, c.id, c.round, 17), c.line) << c.code;
}

TEST_F(CoopHudRequests, TheSameIdIsSentAtMostOnceIn028Seconds) {
    struct Step {
        double at;
        const char* id;
        size_t sent;
    };
    // The window runs from the last tap that was sent, not from those held back: had the tap at
    // 100.27 restarted it, the one at 100.29 would be blocked too. Another id passes inside the
    // window, as focus does at 100.15.
    const Step steps[] = {
        {100.0, "thanks", 1}, {100.1, "thanks", 1}, {100.27, "thanks", 1}, {100.15, "focus", 2}, {100.29, "thanks", 3}};
    for (const Step& s : steps) {
        real = s.at;
        Access::Send(*hud, s.id);
        EXPECT_EQ(Access::Sent(*hud).size(), s.sent) << s.at << " " << s.id;
    }
    EXPECT_EQ(Access::Sent(*hud).back(), "thanks");
}

} // namespace
} // namespace Pelloran::Screens::Battle

namespace Pelloran::Screens::Battle {
namespace {

using CoopTesting::CoopHud;
using Core::Battle::PvpBossCatalog;

// The first versus boss the co-op roster holds, with its skill number.
std::shared_ptr<const Core::Battle::EnemyDefinition> CatalogBoss(int32_t& skill) {
    for (const auto& d : *Core::Match::Testing::SoloEnemies()) {
        // The skill is overwritten for every definition looked at, so it means something only when
        // a boss is returned. Test the pointer first.
        skill = d->IsBoss() ? PvpBossCatalog::SkillFor(d->Id()) : 0;
        // A boss the catalogue does not know has a number below 1 and is passed over.
        if (skill >= 1) return d;
    }
    return nullptr;
}

// Sets the dead flag and leaves the entries in the lists. Tests call it after ticking and before
// the refresh, since each tick can bring new enemies.
void ClearLanes(Core::Combat::CombatRuntime& a, Core::Combat::CombatRuntime& b) {
    for (const auto& e : a.Enemies()) e->Dead = true;
    for (const auto& e : b.Enemies()) e->Dead = true;
}

TEST_F(CoopHud, TheBossCastingSoonestLeadsTheCountdown) {
    TickTo(2.0f);
    int32_t skill = 0;
    const auto definition = CatalogBoss(skill);
    ASSERT_NE(definition, nullptr);
    Core::Battle::EnemyRuntime* near = FirstEnemy(*mine);
    Core::Battle::EnemyRuntime* far = FirstEnemy(*partner);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // Both lanes' first enemies become the same boss, so the hint text is equal whichever of them
    // leads and only the countdown tells them apart.
    near->Definition = far->Definition = definition;
    struct Case {
        float own, partner; // seconds to the cast, 0 for none
        const char* shows;
    };
    // The own lane is scanned first; a later boss leads only with an earlier cast.
    const Case cases[] = {{8.2f, 3.2f, "施法 4 秒"},
                          {3.2f, 8.2f, "施法 4 秒"},
                          {0.0f, 8.2f, "施法 9 秒"},
                          {8.2f, 0.0f, "施法 9 秒"},
                          {0.0f, 0.0f, "交戰中 ×2"}};
    for (const Case& c : cases) {
        const float now = mine->ElapsedSeconds();
        // Both cast times are set from the local lane's clock, the partner's included.
        near->BossCastAtSeconds = c.own > 0.0f ? now + c.own : 0.0f;
        far->BossCastAtSeconds = c.partner > 0.0f ? now + c.partner : 0.0f;
        hud->Refresh(session.get());
        EXPECT_EQ(Boss(), c.shows) << c.own << " " << c.partner;
        EXPECT_EQ(Access::BossText(*hud)->GetColor(), Access::Alert) << c.own << " " << c.partner;
        const bool casting = c.own > 0.0f || c.partner > 0.0f;
        EXPECT_EQ(Access::HintText(*hud)->GetText(),
                  casting ? PvpBossCatalog::SkillTextFor(skill) : std::string("點擊查看雙方傷害"));
        EXPECT_EQ(Access::HintText(*hud)->GetColor(), casting ? Access::Gold : Access::Ice);
    }
    EXPECT_EQ(Access::BossNameText(*hud)->GetText(), PvpBossCatalog::NameFor(skill));
}

TEST_F(CoopHud, TheWeeksFeaturedBossIsNamedAndWarnsBeforeItComes) {
    int32_t skill = 0;
    ASSERT_NE(CatalogBoss(skill), nullptr);
    // Featuring the boss puts its name in the bar well before its wave; the name itself is
    // translated before it goes into the weekly text.
    mine->SetFeaturedBoss(skill);
    const std::string name =
        UI::GameLanguage::Format("本週 · {0}", UI::GameLanguage::Translate(PvpBossCatalog::NameFor(skill)));
    struct Case {
        float at;
        const char* shows;
        bool warned;
    };
    // The warning stands from ten seconds before the boss wave.
    const Case cases[] = {
        {12.0f, "37 秒", false}, {38.5f, "11 秒", false}, {39.0f, "10 秒", true}, {45.0f, "4 秒", true}};
    for (const Case& c : cases) {
        TickTo(c.at);
        ClearLanes(*mine, *partner);
        hud->Refresh(session.get());
        EXPECT_EQ(Boss(), c.shows) << c.at;
        EXPECT_EQ(Access::BossNameText(*hud)->GetText(), name) << c.at;
        EXPECT_EQ(Access::HintText(*hud)->GetText(),
                  c.warned ? PvpBossCatalog::SkillTextFor(skill) : std::string("點擊查看雙方傷害"))
            << c.at;
        EXPECT_EQ(Access::HintText(*hud)->GetColor(), c.warned ? Access::Gold : Access::Ice) << c.at;
    }

    // Casting, the featured boss tells how to stop it.
    Core::Battle::EnemyRuntime* enemy = nullptr;
    // The lanes have just been cleared, so the match is ticked for at most ten seconds until a new
    // enemy enters the local lane.
    for (int32_t step = 0; !enemy && step < 100; ++step) {
        authority->Tick(0.1f);
        enemy = FirstEnemy(*mine);
    }
    ASSERT_NE(enemy, nullptr);
    // Taken from the lane's own wave 5, because the lane must recognise this very definition as
    // the featured one.
    enemy->Definition = mine->CoopBossForWave(5);
    ASSERT_TRUE(mine->Featured(enemy->Definition.get()));
    enemy->BossCastAtSeconds = mine->ElapsedSeconds() + 3.2f;
    hud->Refresh(session.get());
    EXPECT_EQ(Boss(), "施法 4 秒");
    // For the featured boss the hint names the way to stop the cast and not the skill, unlike the
    // ordinary casting boss.
    EXPECT_EQ(Access::HintText(*hud)->GetText(), "合星或合擊可阻止首領加速");
    EXPECT_EQ(Access::HintText(*hud)->GetColor(), Access::Gold);
    EXPECT_EQ(Access::BossNameText(*hud)->GetText(), name);
}

TEST_F(CoopHud, PastTheLastWaveTheWatchBarReadsClearing) {
    // One long tick takes the match to half a second short of 800 waves of ten seconds. The
    // assertions make sure that the limit is reached and that no voyage is under way, which would
    // let the waves go on.
    session->Tick(7999.5f);
    ASSERT_GE(session->RoundIndex(), Access::WaveLimit);
    ASSERT_FALSE(session->Team()->Endless());
    ClearLanes(*mine, *partner);
    hud->Refresh(session.get());
    // No boss wave is left to count down to, so the bar reads clearing in plain white and the name
    // falls back to the general title.
    EXPECT_EQ(Boss(), "清場中");
    EXPECT_EQ(Access::BossText(*hud)->GetColor(), Color::White());
    EXPECT_EQ(Access::BossNameText(*hud)->GetText(), "首領");
    EXPECT_EQ(Access::WaveText(*hud)->GetText(), "800 / 800");
}

} // namespace
} // namespace Pelloran::Screens::Battle

namespace Pelloran::Screens::Battle {
namespace {

using CoopTesting::CoopHud;

TEST_F(CoopHud, OnAVoyageTheWaveCountsTowardInfinity) {
    PlayUntilReturnAllowed();
    hud->Refresh(session.get());
    // Read before the voyage starts. No tick comes between the two refreshes, so only the part
    // after the slash may change.
    const int32_t round = session->RoundIndex();
    EXPECT_EQ(Access::WaveText(*hud)->GetText(), std::to_string(round) + " / 800");
    // An empty string means that the command was accepted; a refusal would return its code.
    ASSERT_EQ(session->Team()->Execute(&session->Team()->A(), "voyage"), "");
    ASSERT_TRUE(session->Team()->Endless());
    hud->Refresh(session.get());
    EXPECT_EQ(Access::WaveText(*hud)->GetText(), std::to_string(round) + " / ∞");
}

TEST_F(CoopHud, WithoutASessionOrAfterItsMeterWentARefreshDoesNothing) {
    TickTo(2.0f);
    hud->Refresh(session.get());
    const std::string wave = Access::WaveText(*hud)->GetText();
    // Without a session the refresh must return early and leave the texts as they are, not blank
    // them.
    hud->Refresh(nullptr);
    EXPECT_EQ(Access::WaveText(*hud)->GetText(), wave);

    // Once the meter node is destroyed, the HUD must see its pointer as null. At 12 seconds the
    // match is in a later wave than at 2, so an unchanged text shows that the refresh stopped
    // before it wrote anything.
    Access::Meter(*hud)->DestroyImmediate();
    EXPECT_EQ(Access::Meter(*hud), nullptr);
    TickTo(12.0f);
    hud->Refresh(session.get());
    EXPECT_EQ(Access::WaveText(*hud)->GetText(), wave);
}

} // namespace
} // namespace Pelloran::Screens::Battle
