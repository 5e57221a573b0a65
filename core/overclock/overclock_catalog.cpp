/*
 * Builds the list of overclock modules from a few compact tables and answers questions about it:
 * lookup by id, odds and rolls per tier, and which slot takes which module. The tables are
 * expanded once, on first use, into finished definitions with their texts; an index by id then
 * points into that list. Everything that varies by tier is ordered C, B, A, S, and the tables, the
 * weights and the roll all lean on that order. After the build nothing changes, so callers can
 * keep the pointers and references they are given while the program runs.
 */
#include "core/overclock/overclock_catalog.h"

#include <map>
#include <memory>

#include "platform/base/errors.h"
#include "platform/base/number_format.h"

namespace Pelloran::Core::Overclock {

namespace Fmt = Platform::NumberFormat;

// The key ends up as the last part of every module id, so a changed letter changes the ids that
// Find answers to. The empty string is left for a value cast from outside the four tiers.
const char* TierKey(OverclockTier tier) {
    switch (tier) {
    case OverclockTier::C: return "c";
    case OverclockTier::B: return "b";
    case OverclockTier::A: return "a";
    case OverclockTier::S: return "s";
    }
    return "";
}

// The letter shown to players, as in the odds label; ids use the lower-case key instead.
const char* TierName(OverclockTier tier) {
    switch (tier) {
    case OverclockTier::C: return "C";
    case OverclockTier::B: return "B";
    case OverclockTier::A: return "A";
    case OverclockTier::S: return "S";
    }
    return "";
}

namespace {

// Position in this array is the index into the per-tier tables and weights. TierWeight indexes by
// the enum's own number instead, so the two agree only while C, B, A and S are numbered 0 to 3.
constexpr OverclockTier kTiers[] = {OverclockTier::C, OverclockTier::B, OverclockTier::A, OverclockTier::S};

// One family gives four modules, which share name, category, effect and text pattern and differ in
// their numbers.
struct TieredFamily {
    const char* key;
    const char* name;
    OverclockCategory category;
    OverclockEffect effect;
    // Fractions where scale is 100, plain amounts where it is 1: the needle's 5.0 is five points
    // of defence, while the fury's 0.08 is 8%.
    float magnitudes[4];
    // All zero for an effect with a single value; its format then has no {1}, and the zero is
    // never shown.
    float secondaries[4];
    float scale; // of {0}; {1} is always shown as a percentage
    const char* format;
};

// A module that exists in tier S alone. Its description is written out by hand, so a new magnitude
// needs the same change in the text: the 0.02 of "siege" is the +2% its text promises.
struct SOnlyModule {
    const char* key;
    const char* name;
    OverclockCategory category;
    OverclockEffect effect;
    float magnitude;
    float secondary;
    const char* description; // nullptr: built below
};

// A family whose modules react to an event: the trigger says when, the target whom and the action
// what, and the description is put together from the same three values.
struct TacticalFamily {
    const char* key;
    const char* name;
    OverclockCategory category;
    OverclockEffect effect;
    GearTrigger trigger;
    GearTarget target;
    GearAction action;
    // The chance in whole percent at tier S; Build derives the lower tiers from it.
    int32_t topChance;
    int32_t artIndex;
};

// The order of the entries is the order in which All() lists the modules, each family from C up to
// S. In the text, {0} stands for the scaled magnitude and {1} for the secondary as a percentage.
const TieredFamily kTieredFamilies[] = {
    {"fury",
     "烈鋒核心",
     OverclockCategory::Attack,
     OverclockEffect::Attack,
     {0.08f, 0.14f, 0.22f, 0.32f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     100.0f,
     "增加相當於基礎攻擊 {0}% 的固定攻擊力。"},
    {"haste",
     "疾風驅動",
     OverclockCategory::Attack,
     OverclockEffect::AttackSpeed,
     {0.04f, 0.07f, 0.11f, 0.16f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     100.0f,
     "普通攻擊速度 +{0}%。"},
    {"critical",
     "致命準星",
     OverclockCategory::Attack,
     OverclockEffect::Critical,
     {0.01f, 0.02f, 0.04f, 0.06f},
     {0.1f, 0.2f, 0.35f, 0.5f},
     100.0f,
     "爆擊率 +{0} 個百分點；爆擊傷害 +{1} 個百分點。"},
    {"armor",
     "碎甲尖錐",
     OverclockCategory::Breach,
     OverclockEffect::DefensePenetration,
     {0.1f, 0.18f, 0.28f, 0.4f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     100.0f,
     "自身攻擊穿透 {0}% 防禦。"},
    {"resist",
     "裂法稜鏡",
     OverclockCategory::Breach,
     OverclockEffect::ResistancePenetration,
     {0.08f, 0.14f, 0.22f, 0.32f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     100.0f,
     "自身攻擊穿透 {0}% 抗性。"},
    {"void",
     "虛空鑽芯",
     OverclockCategory::Breach,
     OverclockEffect::VoidPierce,
     {0.005f, 0.01f, 0.02f, 0.03f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     100.0f,
     "普通攻擊有 {0}% 機率，等機率忽略本次目標防禦或抗性。"},
    {"frost",
     "霜縛力場",
     OverclockCategory::Support,
     OverclockEffect::Slow,
     {0.04f, 0.07f, 0.1f, 0.14f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     100.0f,
     "命中緩速 {0}%，持續 2 秒；BOSS 效果減半。"},
    {"boss",
     "抑王信標",
     OverclockCategory::Support,
     OverclockEffect::BossResistance,
     {0.02f, 0.04f, 0.06f, 0.1f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     100.0f,
     "命中 BOSS 降低抗性 {0} 個百分點，持續 3 秒。"},
    {"tide",
     "斷潮干擾器",
     OverclockCategory::Support,
     OverclockEffect::SpawnSuppression,
     {0.005f, 0.01f, 0.015f, 0.025f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     100.0f,
     "普通小怪有 {0}% 機率取消生成，每波最多一隻；不產生獎勵。"},
    {"endless",
     "無盡追斬",
     OverclockCategory::Amplifier,
     OverclockEffect::EndlessStrike,
     {0.5f, 1.0f, 1.8f, 3.0f},
     {0.004f, 0.008f, 0.012f, 0.016f},
     100.0f,
     "爆擊傷害 +{0} 個百分點；普通攻擊有 {1}% 機率追加攻擊一次。"},
    {"drive",
     "極限驅動",
     OverclockCategory::Amplifier,
     OverclockEffect::ExtremeDrive,
     {0.2f, 0.4f, 0.7f, 1.0f},
     {0.08f, 0.14f, 0.22f, 0.32f},
     100.0f,
     "攻擊力增加基礎攻擊的 {0}%；普通攻擊速度 +{1}%。"},
    {"terminal",
     "終末貫穿",
     OverclockCategory::Amplifier,
     OverclockEffect::TerminalPierce,
     {0.15f, 0.25f, 0.35f, 0.5f},
     {0.1f, 0.18f, 0.28f, 0.4f},
     100.0f,
     "自身防禦穿透 {0}%；抗性穿透 {1}%。"},
    {"bossbreaker",
     "巨獸獵殺",
     OverclockCategory::Attack,
     OverclockEffect::BossDamage,
     {0.04f, 0.07f, 0.11f, 0.16f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     100.0f,
     "普通攻擊對 BOSS 傷害 +{0}%。"},
    {"needle",
     "穿甲鋼針",
     OverclockCategory::Breach,
     OverclockEffect::FlatDefensePenetration,
     {5.0f, 10.0f, 18.0f, 30.0f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     1.0f,
     "自身普通攻擊固定穿透 {0} 點防禦。"},
    {"salvage",
     "戰地回收",
     OverclockCategory::Support,
     OverclockEffect::SalvageGold,
     {1.0f, 2.0f, 3.0f, 5.0f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     1.0f,
     "擊敗小怪額外獲得 {0} 元金幣；全場只取最高效果，不計 BOSS 或逃脫怪物。"},
    {"ward",
     "開幕屏障",
     OverclockCategory::Amplifier,
     OverclockEffect::EarlyWard,
     {0.15f, 0.25f, 0.4f, 0.6f},
     {0.0f, 0.0f, 0.0f, 0.0f},
     100.0f,
     "前三回合有 {0}% 機率抵擋對手暗刃、禁攻、壓力怪或血量增幅干擾；不抵擋持續光環與 BOSS 技能。同類只取最高效果。"},
    {"laststand",
     "絕境反擊",
     OverclockCategory::Amplifier,
     OverclockEffect::LastStand,
     {1.0f, 1.5f, 2.0f, 3.0f},
     {0.1f, 0.15f, 0.25f, 0.4f},
     1.0f,
     "核心生命將降至 30% 以下時，無敵 {0} 秒並保留至少 1 點生命；永久增加相當於基礎攻擊 {1}% "
     "的固定攻擊力。每方每局一次。"},
};

const SOnlyModule kSOnlyModules[] = {
    {"siege", "戰禍增生", OverclockCategory::Support, OverclockEffect::SiegeGrowth, 0.02f, 0.0f,
     "對戰中每擊敗 20 隻小怪，使對手場上及後續怪物最大生命永久 +2%，等量累加、上限 "
     "+40%；現有怪物保持生命比例。同類不疊加。"},
    {"silence", "封心脈衝", OverclockCategory::Support, OverclockEffect::EnemyCriticalChance, 0.06f, 0.0f,
     "對戰中降低對手全體英雄爆擊率 6 個百分點，最低 0%；全場只取最高效果。"},
    {"dread", "削鋒禁域", OverclockCategory::Support, OverclockEffect::EnemyCriticalDamage, 0.25f, 0.0f,
     "對戰中降低對手全體英雄爆擊傷害 25 個百分點，最低為普通攻擊傷害；全場只取最高效果。"},
    {"thunder-halberd", "雷戟", OverclockCategory::Attack, OverclockEffect::ThunderHalberd, 0.4f, 0.01f,
     "普通攻擊命中時有 40% 機率無視次數盾；命中仍有次數盾的怪物時，另有 1% 機率立即擊敗目標。"},
    {"thunder-blade", "雷刃", OverclockCategory::Attack, OverclockEffect::ThunderBlade, 0.07f, 0.0f,
     "普通攻擊命中時有 7% 機率使目標停止行動 3 秒。"},
    {"revolver", "左輪", OverclockCategory::Amplifier, OverclockEffect::Revolver, 0.2f, 0.0f, nullptr},
};

// The art indexes run from 0 to 39 without a gap, in the order of the rows.
const TacticalFamily kTacticalFamilies[] = {
    {"fork", "分星箭鏃", OverclockCategory::Attack, OverclockEffect::Fork, GearTrigger::Hit, GearTarget::OtherFront,
     GearAction::Strike, 8, 0},
    {"return-blade", "折返翠刃", OverclockCategory::Attack, OverclockEffect::ReturnBlade, GearTrigger::Kill,
     GearTarget::Rear, GearAction::Twin, 28, 1},
    {"storm-fork", "鳴雷音叉", OverclockCategory::Attack, OverclockEffect::StormFork, GearTrigger::Critical,
     GearTarget::TwoOthers, GearAction::Strike, 25, 2},
    {"duel-knife", "決鬥短刀", OverclockCategory::Attack, OverclockEffect::DuelKnife, GearTrigger::Isolated,
     GearTarget::Original, GearAction::Twin, 14, 3},
    {"twin-cannon", "破盾雙炮", OverclockCategory::Attack, OverclockEffect::TwinCannon, GearTrigger::Shield,
     GearTarget::Original, GearAction::Drill, 20, 4},
    {"obsidian-stiletto", "夜曜短刺", OverclockCategory::Attack, OverclockEffect::ObsidianStiletto,
     GearTrigger::Wounded, GearTarget::Original, GearAction::Burn, 11, 5},
    {"falcon-claw", "焰隼爪", OverclockCategory::Attack, OverclockEffect::FalconClaw, GearTrigger::Merge,
     GearTarget::FrontTwo, GearAction::Burn, 45, 6},
    {"sun-lens", "日蝕透鏡", OverclockCategory::Attack, OverclockEffect::SunLens, GearTrigger::Fresh,
     GearTarget::Original, GearAction::Expose, 25, 7},
    {"hunt-blade", "獵王彎刀", OverclockCategory::Attack, OverclockEffect::HuntBlade, GearTrigger::Boss,
     GearTarget::RearOther, GearAction::Strike, 16, 8},
    {"gong-hammer", "震鐘槌", OverclockCategory::Attack, OverclockEffect::GongHammer, GearTrigger::Stopped,
     GearTarget::OtherFront, GearAction::Stall, 18, 9},
    {"frost-lamp", "霧港寒燈", OverclockCategory::Defense, OverclockEffect::FrostLamp, GearTrigger::Fresh,
     GearTarget::Original, GearAction::Chill, 32, 10},
    {"iron-anchor", "鎮潮錨", OverclockCategory::Defense, OverclockEffect::IronAnchor, GearTrigger::Late,
     GearTarget::Original, GearAction::Stall, 9, 11},
    {"hourglass", "凝秒沙漏", OverclockCategory::Defense, OverclockEffect::Hourglass, GearTrigger::Merge,
     GearTarget::Front, GearAction::Stall, 65, 12},
    {"thorn-chain", "霜棘鎖", OverclockCategory::Defense, OverclockEffect::ThornChain, GearTrigger::Slowed,
     GearTarget::OtherFront, GearAction::Chill, 20, 13},
    {"tower-bell", "暮色警鐘", OverclockCategory::Defense, OverclockEffect::TowerBell, GearTrigger::Critical,
     GearTarget::FrontTwo, GearAction::Chill, 22, 14},
    {"jade-mirror", "映甲玉盾", OverclockCategory::Defense, OverclockEffect::JadeMirror, GearTrigger::Shield,
     GearTarget::Original, GearAction::Stall, 13, 15},
    {"bear-trap", "冰齒陷阱", OverclockCategory::Defense, OverclockEffect::BearTrap, GearTrigger::Isolated,
     GearTarget::Original, GearAction::Stall, 11, 16},
    {"watch-mask", "守夜面甲", OverclockCategory::Defense, OverclockEffect::WatchMask, GearTrigger::Boss,
     GearTarget::FrontTwo, GearAction::Chill, 13, 17},
    {"frost-key", "凍門之鑰", OverclockCategory::Defense, OverclockEffect::FrostKey, GearTrigger::Kill,
     GearTarget::Rear, GearAction::Stall, 25, 18},
    {"healing-censer", "守心香爐", OverclockCategory::Defense, OverclockEffect::HealingCenser, GearTrigger::Merge,
     GearTarget::Core, GearAction::Heal, 22, 19},
    {"purse", "拾遺錦囊", OverclockCategory::Utility, OverclockEffect::Purse, GearTrigger::Kill, GearTarget::Core,
     GearAction::Gold, 30, 20},
    {"mint-stamp", "合鑄金印", OverclockCategory::Utility, OverclockEffect::MintStamp, GearTrigger::Merge,
     GearTarget::Core, GearAction::Voucher, 14, 21},
    {"pearl-flask", "珠露瓶", OverclockCategory::Utility, OverclockEffect::PearlFlask, GearTrigger::KillLowCore,
     GearTarget::Core, GearAction::Heal, 8, 22},
    {"alembic", "焰霧蒸餾器", OverclockCategory::Utility, OverclockEffect::Alembic, GearTrigger::Slowed,
     GearTarget::Original, GearAction::Burn, 16, 23},
    {"twin-coins", "雙面星錢", OverclockCategory::Utility, OverclockEffect::TwinCoins, GearTrigger::Critical,
     GearTarget::Core, GearAction::Gold, 8, 24},
    {"compass", "逆向羅盤", OverclockCategory::Utility, OverclockEffect::Compass, GearTrigger::Hit,
     GearTarget::RearOther, GearAction::Expose, 12, 25},
    {"rations", "遠征口糧", OverclockCategory::Utility, OverclockEffect::Rations, GearTrigger::Merge, GearTarget::Core,
     GearAction::GoldLarge, 55, 26},
    {"signal-whistle", "救援哨", OverclockCategory::Utility, OverclockEffect::SignalWhistle, GearTrigger::LowCore,
     GearTarget::Front, GearAction::Stall, 9, 27},
    {"medic-bag", "急救行囊", OverclockCategory::Utility, OverclockEffect::MedicBag, GearTrigger::KillElite,
     GearTarget::Core, GearAction::Heal, 30, 28},
    {"abacus", "破盾算盤", OverclockCategory::Utility, OverclockEffect::Abacus, GearTrigger::Break, GearTarget::Core,
     GearAction::Voucher, 25, 29},
    {"bell-tower", "鳴鐘陣列", OverclockCategory::Amplifier, OverclockEffect::BellTower, GearTrigger::Merge,
     GearTarget::FrontThree, GearAction::Stall, 55, 30},
    {"rose-banner", "薔薇戰旗", OverclockCategory::Amplifier, OverclockEffect::RoseBanner, GearTrigger::Kill,
     GearTarget::FrontTwo, GearAction::Expose, 24, 31},
    {"hydra", "三首雷像", OverclockCategory::Amplifier, OverclockEffect::Hydra, GearTrigger::Critical,
     GearTarget::ThreeOthers, GearAction::Strike, 20, 32},
    {"crown", "孤王之冠", OverclockCategory::Amplifier, OverclockEffect::Crown, GearTrigger::Isolated,
     GearTarget::Original, GearAction::Drill, 13, 33},
    {"hunting-horn", "星獵號角", OverclockCategory::Amplifier, OverclockEffect::HuntingHorn, GearTrigger::Kill,
     GearTarget::RearTwo, GearAction::Twin, 18, 34},
    {"snow-orb", "極夜雪儀", OverclockCategory::Amplifier, OverclockEffect::SnowOrb, GearTrigger::Late,
     GearTarget::FrontThree, GearAction::Chill, 14, 35},
    {"moon-shield", "月蝕護符", OverclockCategory::Amplifier, OverclockEffect::MoonShield, GearTrigger::Break,
     GearTarget::FrontTwo, GearAction::Stall, 60, 36},
    {"treasury", "星港金庫", OverclockCategory::Amplifier, OverclockEffect::Treasury, GearTrigger::KillElite,
     GearTarget::Core, GearAction::Voucher, 55, 37},
    {"phoenix", "不熄凰匣", OverclockCategory::Amplifier, OverclockEffect::Phoenix, GearTrigger::MergeLowCore,
     GearTarget::Core, GearAction::HealTwo, 50, 38},
    {"pendulum", "律動金擺", OverclockCategory::Amplifier, OverclockEffect::Pendulum, GearTrigger::Fresh,
     GearTarget::OtherFront, GearAction::Burn, 24, 39},
};

// Manual amplifiers per tier C, B, A, S, in percent (the core life in whole points).
constexpr float kLuckPercent[] = {0.1f, 0.25f, 0.5f, 1.0f};
constexpr int32_t kValorAttack[] = {6, 10, 16, 24};
constexpr int32_t kValorSpeed[] = {4, 7, 10, 15};
// A zero means that the tier has no such bonus; its clause is then left out of the text. The
// resistance row of the bulwark works the same way.
constexpr int32_t kValorCritical[] = {0, 0, 20, 40};
constexpr int32_t kBulwarkSpeed[] = {3, 5, 8, 12};
constexpr int32_t kBulwarkCoreLife[] = {1, 2, 4, 6};
constexpr int32_t kBulwarkResistance[] = {0, 0, 5, 10};

// "fury" in tier C becomes "oc-fury-c". Keys may hold hyphens themselves, as in
// "oc-thunder-halberd-s", so the tier is whatever follows the last hyphen, not the third part.
std::string ModuleId(std::string_view key, OverclockTier tier) {
    return "oc-" + std::string(key) + "-" + TierKey(tier);
}

// Of these figures only the 20% is also in the module's table row, as its magnitude of 0.2. The
// opponent's three penalties appear in this catalogue as text alone.
std::string RevolverDescription() {
    return "我方全體攻擊力 +20%。\n僅限對戰模式\n對手場上怪物抗性 +25%，對手攻擊速度 −4%，對手爆擊傷害 −50%。";
}

// Appends the three manuals of one tier. They are the only modules that use the third value, and
// their texts are filled from the same integers as their values, so that the two cannot drift
// apart.
void AddManuals(std::vector<OverclockModuleDefinition>& out, size_t tierIndex) {
    const OverclockTier tier = kTiers[tierIndex];
    const int32_t i = static_cast<int32_t>(tierIndex);

    // Held in percent for the text and divided for the effect: tier C shows 0.1% and stores 0.001.
    const float luckPercent = kLuckPercent[i];
    out.emplace_back(ModuleId("luck", tier), "[幸運]秘笈", tier, OverclockCategory::Amplifier,
                     OverclockEffect::LuckyManual, luckPercent / 100.0f, 0.0f, 0.0f,
                     Fmt::Composite("獲得幸運之力。普通攻擊命中一般怪物時，有 {0}% 機率立即擊敗目標。", {luckPercent}));

    // Tier A gives 16% attack, 10% speed and 20% critical damage, stored as 0.16, 0.10 and 0.20.
    // In tiers C and B the text ends after the speed.
    std::string valor = Fmt::Composite("全隊攻擊力 +{0}%；攻擊速度 +{1}%", {kValorAttack[i], kValorSpeed[i]});
    if (kValorCritical[i] >= 1) valor += Fmt::Composite("；爆擊傷害 +{0}%", {kValorCritical[i]});
    out.emplace_back(ModuleId("valor", tier), "[驍勇]秘笈", tier, OverclockCategory::Amplifier,
                     OverclockEffect::ValorManual, static_cast<float>(kValorAttack[i]) / 100.0f,
                     static_cast<float>(kValorSpeed[i]) / 100.0f, static_cast<float>(kValorCritical[i]) / 100.0f,
                     std::move(valor));

    std::string bulwark = Fmt::Composite("全隊攻擊速度 +{0}%；核心生命 +{1}", {kBulwarkSpeed[i], kBulwarkCoreLife[i]});
    if (kBulwarkResistance[i] >= 1) bulwark += Fmt::Composite("；攻擊時怪物抗性 −{0}%", {kBulwarkResistance[i]});
    // The core life goes in undivided, since it is an amount of points and no share: tier S stores
    // 0.12, 6 and 0.10.
    out.emplace_back(ModuleId("bulwark", tier), "[鎧甲]秘笈", tier, OverclockCategory::Amplifier,
                     OverclockEffect::ArmorManual, static_cast<float>(kBulwarkSpeed[i]) / 100.0f,
                     static_cast<float>(kBulwarkCoreLife[i]), static_cast<float>(kBulwarkResistance[i]) / 100.0f,
                     std::move(bulwark));
}

// Expands the tables in a fixed order: tiered families, tier S modules, manuals, tactical
// families. That order is what All() shows.
std::vector<OverclockModuleDefinition> Build() {
    std::vector<OverclockModuleDefinition> out;
    // 17 families of four, 6 modules of tier S, 12 manuals and 40 tactical families of four: 68 +
    // 6 + 12 + 160 = 246. A wrong figure would cost a reallocation or some spare room, nothing
    // more, as no pointer into the list exists yet.
    out.reserve(246);

    for (const TieredFamily& f : kTieredFamilies) {
        for (size_t t = 0; t < 4; ++t) {
            // At most one decimal is shown, which also hides the rounding noise of the float
            // product: 0.016 reads as 1.6 and 0.08 as 8. A magnitude finer than a tenth of a
            // percent would be stored exactly but displayed rounded.
            const std::string first = Fmt::Format(f.magnitudes[t] * f.scale, "0.#");
            const std::string second = Fmt::Format(f.secondaries[t] * 100.0f, "0.#");
            out.emplace_back(ModuleId(f.key, kTiers[t]), f.name, kTiers[t], f.category, f.effect, f.magnitudes[t],
                             f.secondaries[t], 0.0f, Fmt::Composite(f.format, {first, second}));
        }
    }

    // The null check comes before the conversion because a std::string must not be built from a
    // null pointer; "revolver" is the one row that takes the other branch.
    for (const SOnlyModule& m : kSOnlyModules) {
        out.emplace_back(ModuleId(m.key, OverclockTier::S), m.name, OverclockTier::S, m.category, m.effect, m.magnitude,
                         m.secondary, 0.0f,
                         m.description != nullptr ? std::string(m.description) : RevolverDescription());
    }

    // The outer loop runs over tiers, so the manuals are listed by tier, luck, valor and bulwark
    // of C first, and not by family like the rest.
    for (size_t t = 0; t < 4; ++t) AddManuals(out, t);

    for (const TacticalFamily& f : kTacticalFamilies) {
        // Made once per family and handed to all four tiers, since trigger, target, action and art
        // do not depend on the tier.
        auto rule = std::make_shared<const TacticalGearRule>(f.trigger, f.target, f.action, f.artIndex);
        // An amplifier's text speaks of any hero on the player's side, other gear of the hero who
        // wears it.
        const std::string subject = f.category == OverclockCategory::Amplifier ? "我方任一英雄" : "裝備者";
        for (size_t t = 0; t < 4; ++t) {
            // A quarter of the top chance per tier step, rounded to the nearest whole percent with
            // halves going up; the + 2 does the rounding. A top chance of 14 gives 4, 7, 11 and
            // 14, from 3.5, 7, 10.5 and 14. Tier S always comes out at the top chance itself.
            const int32_t chance = ((static_cast<int32_t>(t) + 1) * f.topChance + 2) / 4;
            std::string description =
                Fmt::Composite("{0}{1}時，有 {2}% 機率{3}{4}。",
                               {subject, TacticalGearRule::TriggerText(f.trigger), chance,
                                TacticalGearRule::TargetText(f.target), TacticalGearRule::ActionText(f.action)});
            // The stored chance is the rounded one from the text, so 3.5% shown as 4% is also 0.04
            // in the module. The rule is passed as a copy of the shared pointer, because the next
            // tier still needs it.
            out.emplace_back(ModuleId(f.key, kTiers[t]), f.name, kTiers[t], f.category, f.effect,
                             static_cast<float>(chance) / 100.0f, 0.0f, 0.0f, std::move(description), rule);
        }
    }
    return out;
}

// Holds the list together with its index. The index points into the list, so a copy of this struct
// would still refer to the original's entries; it is meant to be built in place and left alone.
struct CatalogData {
    std::vector<OverclockModuleDefinition> entries;
    // std::less<> lets Find search with a string_view without building a string for each lookup.
    std::map<std::string, const OverclockModuleDefinition*, std::less<>> byId;

    // The index is filled only after the list is complete; growing the vector afterwards could
    // move the entries and leave the pointers dangling.
    CatalogData() : entries(Build()) {
        for (const OverclockModuleDefinition& entry : entries) {
            // emplace does not overwrite, so a repeated id would otherwise leave a module that is
            // listed but cannot be found. The exception stops the build instead, and the next
            // access to the catalogue tries it again.
            if (!byId.emplace(entry.Id, &entry).second) {
                throw Platform::DuplicateKeyError("An item with the same key has already been added. Key: " + entry.Id);
            }
        }
    }
};

// A local static is built by the first caller, and the language makes other threads wait until it
// is finished. Every public lookup goes through here, so none can see a half-filled index.
const CatalogData& Data() {
    static const CatalogData data;
    return data;
}

const std::array<int32_t, 4>& Weights(bool amplifier) {
    return amplifier ? OverclockCatalog::AmplifierWeights : OverclockCatalog::ModuleWeights;
}

} // namespace

const std::vector<OverclockModuleDefinition>& OverclockCatalog::All() { return Data().entries; }

// The id must match exactly, case included; an unknown or empty one gives null, which Fits accepts
// as a module that fits nowhere.
const OverclockModuleDefinition* OverclockCatalog::Find(std::string_view id) {
    const auto& byId = Data().byId;
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

bool OverclockCatalog::IsPool(std::string_view pool) { return pool == ModulePool || pool == AmplifierPool; }

int32_t OverclockCatalog::TierWeight(OverclockTier tier, bool amplifier) {
    const auto index = static_cast<int32_t>(tier);
    // Checked while the index is still signed: a negative value turned into size_t would become a
    // huge index.
    if (index < 0 || index > 3) {
        throw Platform::IndexOutOfRangeError();
    }
    return Weights(amplifier)[static_cast<size_t>(index)];
}

// Maps a roll of 0 to 9999 to a tier, so that a weight of 100 stands for one percent. The caller
// draws the number; the same roll always gives the same tier.
OverclockTier OverclockCatalog::TierForRoll(int32_t roll, bool amplifier) {
    if (roll < 0 || roll > 9999) {
        throw Platform::ArgumentOutOfRangeError("roll", "Specified argument was out of the range of valid values.");
    }
    const auto& weights = Weights(amplifier);
    // Each step takes the tier's weight off the roll until the rest falls within the next one. If
    // the weights were 7000, 2000, 900 and 100, a roll of 9500 would shrink to 2500, then to 500,
    // and land in A.
    for (size_t i = 0; i < 3; ++i) {
        if (roll < weights[i]) return kTiers[i];
        roll -= weights[i];
    }
    // S takes whatever is left, and its own weight is never read here. The four weights must add
    // up to 10000 for S to come as often as OddsLabel says.
    return OverclockTier::S;
}

// Lists the rarest letter first, S down to C, parted by a full-width space. The division is whole,
// so a weight that is no multiple of 100 loses its fraction: 250 would read 2%.
std::string OverclockCatalog::OddsLabel(bool amplifier) {
    static constexpr OverclockTier order[] = {OverclockTier::S, OverclockTier::A, OverclockTier::B, OverclockTier::C};
    std::string label;
    for (OverclockTier tier : order) {
        if (!label.empty()) label += "\u3000";
        label += Fmt::Composite("{0} {1}%", {TierName(tier), TierWeight(tier, amplifier) / 100});
    }
    return label;
}

bool OverclockCatalog::Fits(const OverclockModuleDefinition* module, OverclockSlot slot) {
    if (module == nullptr) return false;
    const bool amplifierSlot = slot == OverclockSlot::Amplifier;
    const bool amplifierModule = module->Category == OverclockCategory::Amplifier;
    // Amplifiers and their slot belong to each other alone: the slot refuses any other module, and
    // an amplifier is refused by every other slot, the universal one included. The switch below
    // therefore deals only with ordinary modules in ordinary slots.
    if (amplifierSlot || amplifierModule) return amplifierSlot && amplifierModule;
    // Defence modules share the breach slot. Support and utility modules have no slot of their own
    // and fit only the universal one.
    switch (slot) {
    case OverclockSlot::Attack: return module->Category == OverclockCategory::Attack;
    case OverclockSlot::Breach:
        return module->Category == OverclockCategory::Breach || module->Category == OverclockCategory::Defense;
    case OverclockSlot::Universal: return true;
    case OverclockSlot::Amplifier: return false;
    }
    // Reached only by a slot value outside the enum, which takes nothing.
    return false;
}

} // namespace Pelloran::Core::Overclock
