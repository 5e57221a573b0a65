#include "core/units/legendary_roster.h"

#include "core/units/unit_definition.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "platform/base/color.h"

namespace Pelloran::Core::Units {

using M = UnitMechanicKind;
using R = UnitRole;

LegendaryRoster::Entry::Entry(std::string id, std::string name, std::string hex, UnitMechanicKind mechanic,
                              UnitRole role, float attack, float rate, float magnitude, float secondary, float duration,
                              int32_t cadence, std::string title, std::string description)
    : Id(std::move(id)), Name(std::move(name)), Hex(std::move(hex)), Title(std::move(title)),
      Description(std::move(description)), Mechanic(mechanic), Role(role), Attack(attack), Rate(rate),
      Magnitude(magnitude), Secondary(secondary), Duration(duration), Cadence(cadence) {}

const std::vector<LegendaryRoster::Entry>& LegendaryRoster::Entries() {
    static const std::vector<Entry> entries = {
        {"dawnwarden", "曙光", "#FFD278", M::DawnJudgement, R::Attack, 720, 0.8f, 0.65f, 0.3f, 0, 0, "曙光審決",
         "對生命高於80%或低於30%的敵人增傷65%；首尾血線皆能壓制，適合先鋒與收尾。"},
        {"starfall", "星隕", "#FEA46F", M::MeteorCadence, R::Attack, 570, 0.5f, 8, 0.7f, 0.14f, 4, "星河",
         "合成星隕時，從路徑起點至最前方怪物之間隨機落下4顆隕石，間隔0.14秒。每顆命中造成攻擊力800%"
         "的星河傷害，無法爆擊；小怪另受本次威力70%的第二段傷害。"},
        {"frostqueen", "霜后", "#9CEBFF", M::FrozenShatter, R::Control, 500, 0.7f, 0.45f, 0.65f, 2.5f, 0, "霜冠碎裂",
         "命中使敵人減速45%，持續2.5秒；命中已減速或定身的敵人時額外造成65%攻擊力傷害。"},
        {"hourglass", "時砂", "#62E4D0", M::SandOfTime, R::Control, 470, 0.85f, 0.45f, 0.18f, 3, 0, "遲暮沙漏",
         "敵人距離終點越近，減速越強：最多45%；同時使其受到傷害提高18%，持續3秒。"},
        {"iriscrown", "虹冕", "#E0B7FF", M::PrismaticPierce, R::Attack, 650, 0.8f, 0.18f, 0.55f, 4, 0, "七色折射",
         "命中降低目標18%全抗性，持續4秒；向另一名抗性最高的敵人折射55%攻擊力。"},
        {"dragonvein", "龍脈", "#70E6AD", M::DragonFormation, R::Attack, 700, 0.75f, 0.16f, 0, 0, 0, "龍脈連城",
         "同一棋盤、同一橫列每多一位其他英雄，自身傷害提高16%；陣型越完整，龍息越強。"},
        {"firefly", "螢燈", "#A7FFD7", M::LanternHaste, R::Support, 280, 0.8f, 0.18f, 0, 0, 0, "星燈引路",
         "為同棋盤上下左右相鄰英雄提高18%攻速；多顆星燈可疊加至60%，自身仍會攻擊。"},
        {"soulpact", "魂契", "#96B6FF", M::SoulHarvest, R::Support, 650, 0.78f, 12, 0.8f, 0, 2, "靈火契約",
         "親自擊殺敵人後獲得12戰鬥金幣，並對前方最多2名其他敵人釋放80%攻擊力的靈火。"},
        {"stormcrown", "雷冠", "#82BFFF", M::StormConduction, R::Attack, 480, 1.1f, 0.55f, 0.4f, 1.5f, 3, "王雷導流",
         "攻擊連鎖至最多3名其他敵人，每跳為上一跳55%威力；已受減速敵人的連鎖傷害提高40%。"},
        {"eclipse", "蝕日", "#EB80DC", M::EclipseCorrosion, R::Control, 400, 1, 0.16f, 0.04f, 5, 5, "日蝕侵染",
         "施加每秒16%攻擊力的灼蝕，最多5層、持續5秒；每層同時降低4%全抗性。"},
        {"judicator", "審判", "#FFE5A4", M::BossJudgement, R::Attack, 700, 0.7f, 0.8f, 0.2f, 3, 0, "巨核裁決",
         "對首領增傷80%；命中使首領受到傷害提高20%、持續3秒，並額外削去1層命中護盾。"},
        {"mirrorchant", "鏡歌", "#E3B0FD", M::MirrorEcho, R::Attack, 620, 0.85f, 0.7f, 0.25f, 0, 0, "雙鏡和鳴",
         "普通攻擊命中後，對最後方另一名敵人追加70%攻擊力回音；場上只剩一敵時改為追加25%。"},
        {"nightveil", "永夜", "#ABA0ED", M::NightAmbush, R::Attack, 800, 0.7f, 0.8f, 0.85f, 0, 0, "夜幕狙擊",
         "優先狙擊最後方敵人；對生命高於85%的敵人增傷80%，阻止新生敵軍堆積。"},
        {"tidecaller", "潮汐", "#66DDEB", M::TidalPulse, R::Control, 420, 0.7f, 0.3f, 0.4f, 2, 4, "四重潮歌",
         "命中同一敵人4次，向最多6名敵人發出40%攻擊力潮波，減速30%、持續2秒；刻印保留8秒。"},
        {"staranchor", "星錨", "#F3D68F", M::AnchorGuard, R::Defense, 680, 0.7f, 1, 0.45f, 2.5f, 0, "星港守望",
         "對已走完70%路程的敵人傷害提高100%，並減速45%、持續2.5秒；擅長守住最後防線。"},
    };
    return entries;
}

const std::set<std::string, std::less<>>& LegendaryRoster::Ids() {
    static const std::set<std::string, std::less<>> ids = [] {
        std::set<std::string, std::less<>> out;
        for (const Entry& e : Entries()) out.insert(e.Id);
        return out;
    }();
    return ids;
}

bool LegendaryRoster::Contains(std::string_view id) { return Ids().find(id) != Ids().end(); }

bool LegendaryRoster::IsLegendaryMechanic(UnitMechanicKind kind) {
    const auto v = static_cast<int32_t>(kind);
    return v >= 100 && v <= 114;
}

const LegendaryRoster::Entry* LegendaryRoster::Find(std::string_view id) {
    for (const Entry& e : Entries()) {
        if (e.Id == id) return &e;
    }
    return nullptr;
}

void LegendaryRoster::Configure(UnitDefinition& unit, const Entry& entry,
                                std::shared_ptr<const Units::BallVisualDefinition> visual) {
    Platform::Color color;
    if (!Platform::TryParseHtmlColor(entry.Hex, color)) color = Platform::Color::Clear();

    unit.Configure(entry.Id, entry.Name, entry.Attack, entry.Rate, UnitRarity::Legendary, std::move(visual));
    if (entry.Mechanic == M::MeteorCadence) {
        // Reaches a permanent attack of 1800 at level 20.
        unit.Progression().Configure((1800.0f - entry.Attack) / 19.0f, 0.0f, UnitStarProgressionMode::LegacyCurve, 0.1f,
                                     0.0f);
    }
    // The set values sit inside every clamp of these operations, so they are stored as given.
    unit.ConfigurePresentation(entry.Role, entry.Description, true);
    unit.ConfigureCombat(UnitCombatStyle::Single, 1, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.45f, color, true);
    unit.ConfigurePassive(UnitPassiveKind::None, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    unit.ConfigureMechanic(entry.Mechanic, entry.Title, entry.Description, entry.Magnitude, entry.Secondary,
                           entry.Duration, 1.0f, entry.Cadence, 0.0f, 0.0f, 0.0f, 0.1f);
    unit.ConfigureUltimate("", "", "", UltimateEffectKind::MeteorFall, 0.0f, 0.0f, 0.0f, 0.0f);
    unit.Constellation().Configure(CreateConstellations(entry));
}

std::vector<ConstellationNodeDefinition> LegendaryRoster::CreateConstellations(const Entry& entry) {
    struct Rank {
        const char* title;
        std::string text;
        ConstellationEffectKind effect;
        float amount;
    };
    using C = ConstellationEffectKind;
    std::vector<Rank> ranks;
    if (entry.Mechanic == M::MeteorCadence) {
        ranks = {
            {"星雨", "星河隕石增加至12顆。", C::StarfallCount, 12.0f},
            {"星核", "星隕基礎攻擊力提高20%。", C::StarfallBaseAttack, 0.2f},
            {"引星", "每顆星河隕石有50%機率鎖定怪物落下。", C::StarfallLock, 0.5f},
            {"疾軌", "星隕攻擊速度提高45%。", C::AttackSpeedMultiplier, 0.45f},
            {"銀河", "星河隕石增加至20顆，每顆的爆擊機率固定為12%。", C::StarfallCritical, 0.12f},
        };
    } else {
        ranks = {
            {"初耀", "自身攻擊力提高5%。", C::AttackMultiplier, 0.05f},
            {"星紋", StrengthDescription(entry), C::MechanicStrength, 0.2f},
            {"迅星", "自身攻擊速度提高6%。", C::AttackSpeedMultiplier, 0.06f},
            {"輝芒", "自身爆擊傷害增加25個百分點。", C::CriticalDamageBonus, 0.25f},
            {"天穹", "自身攻擊力再提高8%，與初耀相乘。", C::AttackMultiplier, 0.08f},
        };
    }
    std::vector<ConstellationNodeDefinition> nodes;
    for (int32_t n = 1; n <= 5; ++n) {
        const Rank& r = ranks[static_cast<size_t>(n - 1)];
        nodes.emplace_back(entry.Id + "-c" + std::to_string(n), entry.Name + "\u00B7" + r.title, r.text,
                           UnitPermanentProgressionRules::StarFateShardCost(n), r.effect, r.amount, 0.0f);
    }
    return nodes;
}

std::string LegendaryRoster::StrengthDescription(const Entry& entry) {
    switch (entry.Mechanic) {
    case M::DawnJudgement: return "血線額外增傷效果提高20%。";
    case M::FrozenShatter: return "緩速強度與裂解追加傷害提高20%。";
    case M::SandOfTime: return "隨路程增加的緩速強度提高20%。";
    case M::PrismaticPierce: return "全抗性削減強度提高20%。";
    case M::DragonFormation: return "每位橫列盟友提供的增傷效果提高20%。";
    case M::LanternHaste: return "相鄰攻速增益提高20%；多燈總上限仍為60%。";
    case M::SoulHarvest: return "擊殺獲得的戰鬥金幣提高20%。";
    case M::StormConduction: return "連鎖每跳保留傷害的比例提高20%；單跳上限90%。";
    case M::EclipseCorrosion: return "灼蝕的每秒傷害提高20%。";
    case M::BossJudgement: return "對首領的額外增傷效果提高20%。";
    case M::MirrorEcho: return "雙鏡回音的傷害提高20%。";
    case M::NightAmbush: return "對高血量新生敵人的額外增傷效果提高20%。";
    case M::TidalPulse: return "潮波的緩速強度提高20%。";
    case M::AnchorGuard: return "防線區域的額外增傷效果提高20%。";
    default: return "專屬特性強度提高20%。";
    }
}

} // namespace Pelloran::Core::Units
