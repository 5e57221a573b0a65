/*
 * Picks one piece of advice for a lost match by running through an ordered list of rules and
 * returning at the first that fits. The early rules need only the end reason or an empty board;
 * the later ones rely on the strongest hero and the follow-up actions worked out in between. Order
 * is therefore part of the behaviour: moving a rule up hides those it now precedes. Each advice is
 * a self-contained object with finished texts, so it does not refer back to the report.
 */
#include "screens/battle/results/battle_advice.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/profile/field_report.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_enums.h"
#include "ui/kit/compact_number_formatter.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {

namespace {

using Core::Profile::FieldHero;
using Core::Profile::FieldReport;
using Core::Records::MatchEndReason;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;

constexpr int32_t FollowRelaySeconds = 6;

constexpr const char* SharedBossTip = "留一對同星同款的球，等首領蓄力再和隊友一起合成。";

} // namespace

BattleAdvice::BattleAdvice(const FieldReport& report, AdvicePoint point, AdviceAction action, int32_t mark,
                           std::string heading, std::string fact, std::string tip, std::string hero)
    : Wave(std::max(1, report.Wave)), Seconds(std::max(0, report.Seconds)), mode_(static_cast<MatchMode>(report.Mode)),
      point_(point), target_(action), hero_(std::move(hero)), heading_(std::move(heading)), fact_(std::move(fact)),
      tip_(std::move(tip)), mark_(mark) {}

std::unique_ptr<BattleAdvice> BattleAdvice::From(const FieldReport* report, const Core::Records::LaneSnapshot* lane,
                                                 bool tactics, bool fixedTeam) {
    // A battle the player gave up gets no advice. Giving up can show in the flag or in the end
    // reason, so both are tested.
    if (!report || report->Outcome != static_cast<int32_t>(MatchOutcome::Defeat) || report->Surrendered) return nullptr;
    const auto reason = static_cast<MatchEndReason>(report->Reason);
    if (reason == MatchEndReason::Surrender || reason == MatchEndReason::JointReturn) return nullptr;

    // Translates the heading only. Fact and tip have to arrive translated, because some of them
    // are formatted with numbers first.
    auto advice = [report](AdvicePoint point, AdviceAction action, int32_t mark, std::string_view heading,
                           std::string fact, std::string tip, std::string hero = {}) {
        return std::make_unique<BattleAdvice>(*report, point, action, mark, UI::GameLanguage::Translate(heading),
                                              std::move(fact), std::move(tip), std::move(hero));
    };

    // Tested before the board, since a lost connection explains the defeat whatever heroes were
    // left.
    if (reason == MatchEndReason::DisconnectTimeout)
        return advice(AdvicePoint::Link, AdviceAction::Close, 5, "連線中斷",
                      UI::GameLanguage::Translate("這場戰鬥已超過重連時間。"),
                      UI::GameLanguage::Translate("下次短暫斷線時，請留在遊戲內，等連線恢復再繼續操作。"));

    std::vector<const FieldHero*> heroes;
    int64_t balls = 0;
    for (const FieldHero& hero : report->Heroes) {
        // Entries without balls or without an id count neither towards the total nor towards the
        // strongest hero.
        if (hero.Count <= 0 || hero.UnitId.empty()) continue;
        heroes.push_back(&hero);
        balls += hero.Count;
    }
    // Besides giving its own advice, this return guarantees a first hero for the ranking below and
    // keeps the all_of rules from holding on an empty list.
    if (heroes.empty())
        return advice(AdvicePoint::EmptyBoard, AdviceAction::Lesson, 1, "先建立防線",
                      UI::GameLanguage::Translate("戰鬥結束時，我方棋盤沒有英雄。"),
                      UI::GameLanguage::Translate("開場先召喚，讓多顆球一起攻擊。等防線穩定，再合成相同的球。"));

    // Ties keep the report's order.
    const FieldHero* top = heroes.front();
    for (const FieldHero* hero : heroes) {
        // Damage decides, then the number of balls, then stars. With equal damage, 3 balls at one
        // star beat 2 balls at three stars.
        const bool better = hero->Damage != top->Damage ? hero->Damage > top->Damage
                            : hero->Count != top->Count ? hero->Count > top->Count
                                                        : hero->Star > top->Star;
        if (better) top = hero;
    }
    // Empty when even the best hero dealt no damage, so no advice names a hero that did nothing.
    const std::string lead = top->Damage > 0 ? top->UnitId : std::string();
    const bool coop = report->Mode == static_cast<int32_t>(MatchMode::Coop);
    const bool versus = report->Mode == static_cast<int32_t>(MatchMode::Versus);
    // Changing the crew comes first whenever the line-up is free. With a fixed team, co-op leads
    // to the relay and other modes to the lesson.
    const AdviceAction fallback = !fixedTeam ? AdviceAction::Crew : coop ? AdviceAction::Relay : AdviceAction::Lesson;
    // Like the fallback, but a fixed team with a damage dealer is sent to that hero, in co-op as
    // well.
    const AdviceAction heroAction = !fixedTeam ? AdviceAction::Crew : !lead.empty() ? AdviceAction::Hero : fallback;

    if (lane && lane->FreeSummonsRemaining > 0 && lane->BoardRows > 0 && lane->BoardColumns > 0) {
        // Widened: a snapshot's board sizes are not trusted to multiply inside 32 bits.
        const int64_t cells =
            static_cast<int64_t>(lane->BoardRows) * lane->BoardColumns * std::max<int64_t>(1, lane->BoardCount);
        if (balls < cells)
            return advice(AdvicePoint::SpareSummon, AdviceAction::Lesson, 1, "補滿開局火力",
                          UI::GameLanguage::Format("還有 {0} 次免費召喚，棋盤也有空位。", lane->FreeSummonsRemaining),
                          UI::GameLanguage::Translate("先用掉免費召喚，留著金幣強化場上數量較多的主力。"));
    }
    // Co-op points to the relay and the shared tip, while other modes get the hero action and a
    // tip about saving gold.
    if (report->BossLeaks > 0)
        return advice(
            AdvicePoint::Boss, coop ? AdviceAction::Relay : heroAction, 3, "留一手迎戰首領",
            UI::GameLanguage::Format("首領穿過防線 {0} 次。", report->BossLeaks),
            UI::GameLanguage::Translate(coop ? SharedBossTip : "首領登場前留一筆金幣，優先升級傷害最高的英雄。"), lead);
    if (coop && report->Assists == 0)
        return advice(AdvicePoint::Help, AdviceAction::Relay, 5, "及時援助",
                      UI::GameLanguage::Translate("本局還沒有使用援助。"),
                      UI::GameLanguage::Translate("看隊友的路線。怪群快到出口時，點援助替對方爭取時間。"));
    // Reached in co-op only once an assist was used, because the rule above has returned for none.
    if (coop && report->Assists > 0 && report->Combinations == 0)
        return advice(
            AdvicePoint::Relay, AdviceAction::Relay, 5, "跟上合星時機",
            UI::GameLanguage::Translate("已經援助隊友，這場還沒有觸發合星。"),
            UI::GameLanguage::Format("先發出準備合成的訊號。隊友合成後，在 {0} 秒內跟著合成。", FollowRelaySeconds));
    // The tactics flag keeps this from suggesting something the player could not have used.
    if (!coop && versus && tactics && !report->TacticUsed)
        return advice(AdvicePoint::Tactic, AdviceAction::Tactics, 4, "保留一次救場",
                      UI::GameLanguage::Translate("本局沒有施放戰術。"),
                      UI::GameLanguage::Translate("怪群靠近出口時，點指揮官頭像，選「凝時星環」延長攻擊時間。"));
    if (!coop && versus && reason == MatchEndReason::PopulationLimitExceeded)
        return advice(
            AdvicePoint::Waves, heroAction, 1, "先清怪群", UI::GameLanguage::Translate("場上的怪物數量突破了上限。"),
            UI::GameLanguage::Translate("下次先讓多顆球同時攻擊。怪群變少後再合成，避免瞬間損失火力。"), lead);
    // One upgraded hero among those left on the board is enough to skip this rule.
    if (std::all_of(heroes.begin(), heroes.end(), [](const FieldHero* hero) { return hero->Upgrade == 0; }))
        return advice(AdvicePoint::FirstRaise, !lead.empty() ? AdviceAction::Hero : fallback, 2, "強化主力",
                      UI::GameLanguage::Translate("結算時留場的英雄都還沒用金幣升級。"),
                      UI::GameLanguage::Translate("選擇場上已有多顆的輸出英雄。花一次升級金，同種英雄會一起變強。"),
                      lead);
    if (std::all_of(heroes.begin(), heroes.end(), [](const FieldHero* hero) { return hero->Star < 2; }))
        return advice(AdvicePoint::Fuse, AdviceAction::Lesson, 0, "試一次合成",
                      UI::GameLanguage::Translate("留在棋盤上的球都是一星。"),
                      UI::GameLanguage::Translate("把兩顆同款一星球拖在一起。場上只剩少量攻擊手時，先召喚再合成。"));
    // The last stop for co-op, so the two rules below deal with other modes only.
    if (coop)
        return advice(
            AdvicePoint::Core, AdviceAction::Relay, 5, "把合星留給首領",
            UI::GameLanguage::Format("兩人合星 {0} 次，打斷 {1} 次。", report->Combinations, report->Interrupts),
            UI::GameLanguage::Translate(SharedBossTip));
    // The damage shown belongs to the top hero, the same one whose id is passed as the lead.
    if (!lead.empty())
        return advice(
            AdvicePoint::Carry, AdviceAction::Hero, 3, "主力的下一步",
            UI::GameLanguage::Format("本局留場主力的總傷害為 {0}。",
                                     UI::CompactNumberFormatter::FormatDamage(static_cast<double>(top->Damage), false)),
            UI::GameLanguage::Translate("先試出這位英雄的技能觸發條件，再決定要把金幣留給召喚或升級。"), lead);
    // Left for matches outside co-op where no remaining hero dealt damage. It always fits, so
    // every defeat that passes the two checks at the top gets some advice.
    return advice(AdvicePoint::LineUp, fallback, 8, "調整開局",
                  UI::GameLanguage::Format("結算時留場 {0} 顆球。", balls),
                  UI::GameLanguage::Translate("先保留一組主力和一組控場，等怪群變少再合成。"));
}

} // namespace Pelloran::Screens::Battle
