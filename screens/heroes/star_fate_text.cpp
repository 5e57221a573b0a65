/*
 * Turns a hero's star-fate rank into display text. Name takes the active node's own name first,
 * then the fixed tables, then the caller's fallback. Extra looks the node up in StarFateBook,
 * picks a condition phrase and a gift template by enum value, fills the node's value into the
 * template and joins both into one sentence through GameLanguage. No state is kept, and the views
 * returned by Condition and Gift point at literals, so they stay valid.
 */
#include "screens/heroes/star_fate_text.h"

#include <array>
#include <utility>

#include "ui/language/game_language.h"

namespace Pelloran::Screens::Heroes {

using Core::Battle::FateCondition;
using Core::Battle::FateGift;
using Core::Battle::StarFate;
using Core::Battle::StarFateBook;

namespace {

// Heroes whose five ranks each carry a name of their own.
constexpr std::array<std::pair<std::string_view, std::array<std::string_view, 5>>, 1> RankNames{{
    {"bloom", {"萌葉相依", "花藤交織", "春芽共生", "繁花庇蔭", "萬木成森"}},
}};

// Read for tier 2 alone, after RankNames has had no entry for the hero.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> SecondRankNames{{
    {"eclipse", "蝕心焰"},
    {"firefly", "流螢相照"},
    {"soulpact", "魂金契約"},
    {"hourglass", "緩沙"},
    {"iriscrown", "折虹破障"},
    {"judicator", "斷罪王冠"},
    {"nightveil", "夜幕奇襲"},
    {"staranchor", "鎮守星港"},
    {"tidecaller", "潮波凝滯"},
    {"stormcrown", "連鎖雷霆"},
    {"dragonvein", "一脈連天"},
    {"frostqueen", "霜晶綻裂"},
    {"dawnwarden", "初光映暮"},
    {"mirrorchant", "雙鏡回音"},
}};

// Indexed by the enums' values; 0 is none.
constexpr std::array<std::string_view, 37> Conditions{
    "",
    "只剩一名敵人",
    "命中有防禦的敵人",
    "命中首領",
    "命中破甲中的敵人",
    "命中燃燒中的敵人",
    "命中減速或暈眩中的敵人",
    "命中尚未受傷的敵人",
    "同棋盤至少兩顆同名球",
    "星核生命不高於 2",
    "普攻爆擊",
    "可攻擊的敵人至少 3 名",
    "敵人位於前 30% 路程",
    "三相蓄能攻擊命中",
    "命中易傷中的敵人",
    "自身至少五星",
    "同一橫列站滿英雄",
    "可攻擊的敵人至少 2 名",
    "完成成長轉化",
    "進入成長倒數",
    "敵人生命至少 80%",
    "可攻擊的敵人至少 6 名",
    "普攻擊殺敵人",
    "敵人走過至少 70% 路程",
    "上下左右至少兩名友軍",
    "敵人生命不高於 35%",
    "拖曳此球合成成功",
    "上下左右有友軍",
    "跳躍或貫穿的後續命中",
    "命中對應抗性為正的敵人",
    "命中定身或暈眩中的敵人",
    "同排另有兩名以上友軍",
    "自身七星",
    "同棋盤僅此一顆同名球",
    "自身至少三星",
    "同棋盤至少三顆同名球",
    "敵人抗性已被削弱",
};

// A row's position must equal its FateGift value, so a gift added to the enum needs its row at the
// same place. {0} takes the node's value.
constexpr std::array<std::string_view, 17> Gifts{
    "",
    "使目標防禦降低 {0} 點，持續 2 秒",
    "使目標減速 {0}%，持續 2 秒",
    "使前方至多三名敵人減速 {0}%，持續 2 秒",
    "使前方另外至多兩名敵人減速 {0}%，持續 2 秒",
    "對最前方另一名敵人造成攻擊力 {0}% 的傷害",
    "對最前方敵人造成攻擊力 {0}% 的傷害",
    "對前方另外至多兩名敵人各造成攻擊力 {0}% 的傷害",
    "本次無視剩餘抗性的 {0}%",
    "本次無視剩餘防禦的 {0}%",
    "本次普攻傷害提高 {0}%",
    "對最後方另一名敵人造成攻擊力 {0}% 的傷害",
    "成長時間縮短 {0} 秒",
    "使前方另外至多兩名敵人受到的傷害增加 {0}%，持續 2 秒",
    "使目標全抗性降低 {0} 個百分點，持續 2 秒",
    "對前方至多三名敵人各造成攻擊力 {0}% 的傷害",
    "使目標受到的傷害增加 {0}%，持續 2 秒",
};

constexpr std::string_view Line = "{0}時，{1}。";

} // namespace

std::string_view StarFateText::Condition(FateCondition condition) {
    // The cast to an unsigned type turns a negative value into a huge one, so the single upper
    // bound rejects both ends.
    const auto i = static_cast<size_t>(condition);
    return i < Conditions.size() ? Conditions[i] : std::string_view();
}

std::string_view StarFateText::Gift(FateGift gift) {
    const auto i = static_cast<size_t>(gift);
    return i < Gifts.size() ? Gifts[i] : std::string_view();
}

std::string StarFateText::Name(std::string_view id, int32_t tier, std::string_view original) {
    const StarFate& node = StarFateBook::Node(id, tier);
    if (node.Active()) return std::string(node.Name);
    // Tiers count from 1 and the names from 0; the range check keeps tier - 1 inside the five
    // entries.
    if (tier >= 1 && tier <= 5)
        for (const auto& [hero, names] : RankNames)
            if (hero == id) return std::string(names[static_cast<size_t>(tier - 1)]);
    if (tier == 2)
        for (const auto& [hero, name] : SecondRankNames)
            if (hero == id) return std::string(name);
    return std::string(original);
}

std::string StarFateText::Extra(std::string_view id, int32_t tier) { return Extra(StarFateBook::Node(id, tier)); }

// Works from the node alone. With gift 2 and Value 30 the effect reads "使目標減速 30%，持續 2 秒"; with
// FateGift::Soon a Value of 15 is shown as 1.5 and 20 as 2. An inactive node gives an empty
// string, and a condition or gift without text leaves its half of the sentence empty.
std::string StarFateText::Extra(const StarFate& node) {
    if (!node.Active()) return {};
    const std::string_view when = Condition(node.When);
    const std::string condition = when.empty() ? std::string() : UI::GameLanguage::Translate(when);
    const std::string_view gift = Gift(node.Gift);
    std::string effect;
    if (!gift.empty()) {
        // The growth gift is kept in tenths of a second.
        const std::string value = node.Gift == FateGift::Soon
                                      ? UI::GameLanguage::Number(static_cast<double>(node.Value) / 10.0, "0.#")
                                      : std::to_string(node.Value);
        effect = UI::GameLanguage::Format(gift, value);
    }
    return UI::GameLanguage::Format(Line, condition, effect);
}

} // namespace Pelloran::Screens::Heroes
