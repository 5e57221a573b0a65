/*
 * Holds the fixed table of hero pages and answers lookups by hero id and rank. The table is built
 * once, on the first lookup, and is only read afterwards. Node goes through For, which searches
 * the table, and then picks one of the five entries; a missing page or a rank outside 1 to 5 leads
 * to one shared empty node, so Node has a result for any input. For returns null instead when the
 * id is unknown. Results refer to data with static lifetime, so callers may keep them but do not
 * own them.
 */
#include "core/battle/star_fate_book.h"

#include <map>

namespace Pelloran::Core::Battle {

namespace {

// Keeps the map inside a function so that it is built when first asked for. Code that runs while
// another global is being initialized therefore still finds it complete, which a global map could
// not promise across source files. The language also makes threads that arrive together wait for a
// single construction. The map is const from then on, so lookups need no lock, and pointers into
// it hold until statics are destroyed at exit.
const std::map<std::string, StarFateBook::Page, std::less<>>& Pages() {
    // The position in a page is the rank, so the order of the five nodes matters, while the order
    // of the rows does not: the map sorts them by id. A node reads name, condition, gift, value,
    // and Ratio() takes the value as hundredths: the first node of "arc" has 4, which gives 0.04.
    // An empty {} keeps a place with an inactive node, at rank 1 for "hunter-x" and at rank 2 for
    // "dawnwarden". Deleting such a {} would move the later nodes down one rank and leave the
    // blank at rank 5.
    static const std::map<std::string, StarFateBook::Page, std::less<>> pages{
        {"arc", {{{"電離", FateCondition::Group, FateGift::Power, 4}, {"逐電", FateCondition::Relay, FateGift::Armor, 3}, {"引雷", FateCondition::Chilled, FateGift::Power, 6}, {"跳火", FateCondition::Relay, FateGift::Front, 8}, {"連鎖天光", FateCondition::Horde, FateGift::Rear, 14}}}},
        {"ascender", {{{"望階", FateCondition::Three, FateGift::Power, 5}, {"昇華", FateCondition::Three, FateGift::Ward, 2}, {"射斗", FateCondition::Crowd, FateGift::Rear, 9}, {"破境", FateCondition::Five, FateGift::Pierce, 18}, {"七曜登極", FateCondition::Seven, FateGift::Pair, 22}}}},
        {"breaker", {{{"先鋒", FateCondition::Crowd, FateGift::Power, 4}, {"鑿陣", FateCondition::Crowd, FateGift::Armor, 3}, {"鳴鼓", FateCondition::Critical, FateGift::Front, 12}, {"摧鋒", FateCondition::Horde, FateGift::Pierce, 15}, {"破軍連營", FateCondition::Horde, FateGift::Pair, 11}}}},
        {"burstwave", {{{"微瀾", FateCondition::Group, FateGift::Power, 4}, {"疊浪", FateCondition::Crowd, FateGift::Drag, 11}, {"水鏡", FateCondition::Chilled, FateGift::Power, 7}, {"湧泉", FateCondition::Critical, FateGift::Rear, 18}, {"迴潮共振", FateCondition::Horde, FateGift::Pair, 14}}}},
        {"chaos", {{{"擾流", FateCondition::Clean, FateGift::Power, 4}, {"逆風", FateCondition::Late, FateGift::Chill, 12}, {"交錯", FateCondition::High, FateGift::Rear, 10}, {"星渦", FateCondition::Low, FateGift::Power, 11}, {"萬象迴旋", FateCondition::Critical, FateGift::Pair, 21}}}},
        {"chorus", {{{"初和", FateCondition::Copy, FateGift::Power, 4}, {"合拍", FateCondition::Neighbor, FateGift::Ward, 2}, {"三重唱", FateCondition::Trio, FateGift::Rear, 9}, {"高歌", FateCondition::Critical, FateGift::Weak, 4}, {"眾星齊鳴", FateCondition::Trio, FateGift::Pair, 12}}}},
        {"dawnray", {{{"啟明", FateCondition::High, FateGift::Power, 5}, {"日暈", FateCondition::Early, FateGift::Armor, 3}, {"破曉", FateCondition::High, FateGift::Pierce, 17}, {"迎光", FateCondition::Clean, FateGift::Weak, 3}, {"天光乍現", FateCondition::High, FateGift::Rear, 23}}}},
        {"emberseed", {{{"火種", FateCondition::High, FateGift::Power, 4}, {"薪傳", FateCondition::Burn, FateGift::Front, 7}, {"紅蓮", FateCondition::Burn, FateGift::Ward, 2}, {"燃芯", FateCondition::Three, FateGift::Power, 6}, {"餘燼飛花", FateCondition::Kill, FateGift::Pair, 25}}}},
        {"equalizer", {{{"照影", FateCondition::Copy, FateGift::Power, 5}, {"同調", FateCondition::Merge, FateGift::Lead, 55}, {"映照", FateCondition::Neighbor, FateGift::Ward, 2}, {"雙生", FateCondition::Merge, FateGift::Control, 18}, {"鏡界回聲", FateCondition::Merge, FateGift::Wave, 45}}}},
        {"flare", {{{"赤焰", FateCondition::Burn, FateGift::Power, 5}, {"炙痕", FateCondition::Burn, FateGift::Armor, 3}, {"熱流", FateCondition::Group, FateGift::Rear, 9}, {"火羽", FateCondition::Kill, FateGift::Front, 23}, {"燎原", FateCondition::Burn, FateGift::Pair, 13}}}},
        {"forge", {{{"開爐", FateCondition::Armored, FateGift::Pierce, 14}, {"錘火", FateCondition::Critical, FateGift::Armor, 5}, {"淬刃", FateCondition::Critical, FateGift::Power, 9}, {"鍛心", FateCondition::Three, FateGift::Weak, 3}, {"落星重鑄", FateCondition::Critical, FateGift::Rear, 40}}}},
        {"frost", {{{"冰鋒", FateCondition::Chilled, FateGift::Power, 5}, {"凝霧", FateCondition::Crowd, FateGift::Drag, 12}, {"碎冰", FateCondition::Chilled, FateGift::Armor, 4}, {"寒星", FateCondition::Rooted, FateGift::Power, 12}, {"千里冰封", FateCondition::Chilled, FateGift::Pair, 13}}}},
        {"gravity", {{{"潮起", FateCondition::Late, FateGift::Power, 6}, {"牽引", FateCondition::Group, FateGift::Drag, 12}, {"漩流", FateCondition::Chilled, FateGift::Pierce, 15}, {"失衡", FateCondition::Exposed, FateGift::Power, 7}, {"天體潮汐", FateCondition::Late, FateGift::Pair, 20}}}},
        {"growth", {{{"萌芽", FateCondition::Growing, FateGift::Soon, 5}, {"新枝", FateCondition::Grow, FateGift::Lead, 65}, {"綠蔭", FateCondition::Neighbor, FateGift::Power, 5}, {"結果", FateCondition::Grow, FateGift::Control, 20}, {"生生不息", FateCondition::Grow, FateGift::Wave, 80}}}},
        {"guardian", {{{"死守", FateCondition::Late, FateGift::Power, 6}, {"壁壘", FateCondition::Late, FateGift::Chill, 17}, {"救援", FateCondition::Crisis, FateGift::Front, 15}, {"破圍", FateCondition::Crisis, FateGift::Armor, 6}, {"絕地反擊", FateCondition::Crisis, FateGift::Pair, 28}}}},
        {"hexmist", {{{"迷途", FateCondition::Exposed, FateGift::Power, 4}, {"夜霧", FateCondition::Exposed, FateGift::Ward, 2}, {"暗湧", FateCondition::Group, FateGift::Chill, 11}, {"蝕骨", FateCondition::Exposed, FateGift::Pierce, 17}, {"霧海漫延", FateCondition::Exposed, FateGift::Spread, 3}}}},
        {"hunter", {{{"追獵", FateCondition::Boss, FateGift::Power, 7}, {"封喉", FateCondition::Boss, FateGift::Ward, 3}, {"伏擊", FateCondition::High, FateGift::Pierce, 16}, {"瞄準", FateCondition::Alone, FateGift::Power, 6}, {"獵首", FateCondition::Boss, FateGift::Weak, 5}}}},
        {"ironthorn", {{{"荊甲", FateCondition::Armored, FateGift::Power, 5}, {"倒刺", FateCondition::Broken, FateGift::Weak, 2}, {"棘網", FateCondition::Broken, FateGift::Chill, 11}, {"刺心", FateCondition::Broken, FateGift::Pierce, 20}, {"荊棘之路", FateCondition::Broken, FateGift::Pair, 12}}}},
        {"lens", {{{"折光", FateCondition::Critical, FateGift::Power, 6}, {"集束", FateCondition::Clean, FateGift::Ward, 2}, {"透鏡", FateCondition::Critical, FateGift::Pierce, 20}, {"分光", FateCondition::Critical, FateGift::Front, 17}, {"虹彩齊放", FateCondition::Critical, FateGift::Pair, 16}}}},
        {"needle", {{{"藏鋒", FateCondition::Group, FateGift::Power, 4}, {"引線", FateCondition::Relay, FateGift::Pierce, 24}, {"穿雲", FateCondition::Relay, FateGift::Armor, 4}, {"銀針", FateCondition::Critical, FateGift::Rear, 12}, {"一線穿星", FateCondition::Relay, FateGift::Power, 12}}}},
        {"nova", {{{"星火", FateCondition::Crowd, FateGift::Power, 4}, {"星塵", FateCondition::Group, FateGift::Armor, 2}, {"焰心", FateCondition::Three, FateGift::Power, 5}, {"外環", FateCondition::Critical, FateGift::Rear, 12}, {"超新星", FateCondition::Horde, FateGift::Pair, 11}}}},
        {"prism", {{{"稜光", FateCondition::High, FateGift::Power, 5}, {"散射", FateCondition::Group, FateGift::Rear, 10}, {"折射", FateCondition::Resisted, FateGift::Penetrate, 20}, {"彩暈", FateCondition::Unsealed, FateGift::Weak, 3}, {"星芒萬丈", FateCondition::Unsealed, FateGift::Pair, 20}}}},
        {"rankcatalyst", {{{"啟星", FateCondition::Three, FateGift::Power, 5}, {"星力", FateCondition::Merge, FateGift::Control, 15}, {"賦能", FateCondition::Merge, FateGift::Lead, 75}, {"流轉", FateCondition::Neighbor, FateGift::Ward, 2}, {"星階躍遷", FateCondition::Merge, FateGift::Wave, 58}}}},
        {"reaper", {{{"收割", FateCondition::Low, FateGift::Power, 7}, {"暗鋒", FateCondition::Low, FateGift::Pierce, 22}, {"殘響", FateCondition::Kill, FateGift::Rear, 22}, {"追魂", FateCondition::Low, FateGift::Weak, 3}, {"斷星連斬", FateCondition::Kill, FateGift::Pair, 36}}}},
        {"sentinel", {{{"望哨", FateCondition::Alone, FateGift::Power, 5}, {"孤光", FateCondition::Solitary, FateGift::Armor, 3}, {"警戒", FateCondition::Alone, FateGift::Chill, 13}, {"靜守", FateCondition::Solitary, FateGift::Power, 7}, {"最後星火", FateCondition::Alone, FateGift::Weak, 5}}}},
        {"shock", {{{"雷閃", FateCondition::Chilled, FateGift::Power, 5}, {"餘震", FateCondition::Rooted, FateGift::Weak, 4}, {"感電", FateCondition::Rooted, FateGift::Power, 10}, {"傳導", FateCondition::Critical, FateGift::Front, 14}, {"霹靂連環", FateCondition::Rooted, FateGift::Pair, 26}}}},
        {"stone", {{{"石心", FateCondition::Armored, FateGift::Pierce, 16}, {"鎮壓", FateCondition::Late, FateGift::Armor, 4}, {"裂岩", FateCondition::Rooted, FateGift::Power, 10}, {"山崩", FateCondition::Rooted, FateGift::Weak, 4}, {"地動", FateCondition::Rooted, FateGift::Pair, 20}}}},
        {"swift", {{{"翎羽", FateCondition::Low, FateGift::Power, 6}, {"掠影", FateCondition::Kill, FateGift::Front, 17}, {"逆羽", FateCondition::Three, FateGift::Armor, 3}, {"迅風", FateCondition::Chilled, FateGift::Rear, 9}, {"風捲殘雲", FateCondition::Low, FateGift::Pair, 14}}}},
        {"tempo", {{{"起拍", FateCondition::Early, FateGift::Power, 4}, {"回拍", FateCondition::Copy, FateGift::Chill, 13}, {"變奏", FateCondition::Three, FateGift::Rear, 8}, {"急板", FateCondition::Critical, FateGift::Power, 10}, {"終曲", FateCondition::Late, FateGift::Pair, 14}}}},
        {"tripulse", {{{"前奏", FateCondition::High, FateGift::Power, 4}, {"蓄勢", FateCondition::Empowered, FateGift::Pierce, 21}, {"和弦", FateCondition::Empowered, FateGift::Ward, 3}, {"轉調", FateCondition::Critical, FateGift::Front, 16}, {"三相共振", FateCondition::Empowered, FateGift::Pair, 23}}}},
        {"twin", {{{"並翼", FateCondition::Group, FateGift::Power, 4}, {"相映", FateCondition::Copy, FateGift::Power, 5}, {"折返", FateCondition::Three, FateGift::Armor, 3}, {"雙影", FateCondition::Critical, FateGift::Rear, 13}, {"雙星合璧", FateCondition::Alone, FateGift::Weak, 4}}}},
        {"void", {{{"星隙", FateCondition::High, FateGift::Ward, 2}, {"吞光", FateCondition::Resisted, FateGift::Penetrate, 23}, {"黑潮", FateCondition::Exposed, FateGift::Power, 7}, {"噬星", FateCondition::Low, FateGift::Front, 12}, {"虛無彼岸", FateCondition::Kill, FateGift::Pair, 32}}}},
        {"volt", {{{"雷引", FateCondition::High, FateGift::Power, 5}, {"逐雷", FateCondition::Group, FateGift::Rear, 7}, {"電弧", FateCondition::Chilled, FateGift::Ward, 2}, {"天雷", FateCondition::Boss, FateGift::Power, 6}, {"雷霆天降", FateCondition::Critical, FateGift::Pair, 20}}}},
        {"xuanwu", {{{"龜甲", FateCondition::Late, FateGift::Power, 6}, {"鎮潮", FateCondition::Chilled, FateGift::Armor, 4}, {"玄水", FateCondition::Exposed, FateGift::Pierce, 18}, {"北辰", FateCondition::Crisis, FateGift::Drag, 17}, {"玄甲星陣", FateCondition::Late, FateGift::Spread, 4}}}},
        {"hunter-x", {{{}, {"夜行", FateCondition::Early, FateGift::Power, 4}, {"追跡", FateCondition::Chilled, FateGift::Armor, 4}, {"刃影", FateCondition::Critical, FateGift::Rear, 18}, {"暗刃迴旋", FateCondition::Low, FateGift::Pair, 17}}}},
        {"dawnwarden", {{{"晨星", FateCondition::High, FateGift::Power, 4}, {}, {"暮光", FateCondition::Low, FateGift::Ward, 3}, {"日輪", FateCondition::High, FateGift::Pierce, 17}, {"曙光裁決", FateCondition::Low, FateGift::Rear, 21}}}},
        {"dragonvein", {{{"龍鱗", FateCondition::Row, FateGift::Power, 5}, {}, {"龍息", FateCondition::Row, FateGift::Armor, 4}, {"乘雲", FateCondition::Neighbor, FateGift::Pierce, 17}, {"龍脈貫通", FateCondition::FullRow, FateGift::Pair, 17}}}},
        {"eclipse", {{{"日蝕", FateCondition::Burn, FateGift::Power, 5}, {}, {"食甚", FateCondition::Unsealed, FateGift::Armor, 3}, {"暗冠", FateCondition::Burn, FateGift::Weak, 3}, {"黑日餘光", FateCondition::Burn, FateGift::Rear, 18}}}},
        {"firefly", {{{"微光", FateCondition::Neighbor, FateGift::Power, 5}, {}, {"星燈", FateCondition::Linked, FateGift::Ward, 3}, {"螢舞", FateCondition::Linked, FateGift::Drag, 13}, {"萬家燈火", FateCondition::Linked, FateGift::Pair, 14}}}},
        {"frostqueen", {{{"冰華", FateCondition::Chilled, FateGift::Power, 4}, {}, {"寒冕", FateCondition::Group, FateGift::Drag, 14}, {"冰刃", FateCondition::Chilled, FateGift::Pierce, 15}, {"凜冬號令", FateCondition::Rooted, FateGift::Pair, 25}}}},
        {"hourglass", {{{"流沙", FateCondition::Late, FateGift::Power, 6}, {}, {"餘時", FateCondition::Chilled, FateGift::Ward, 2}, {"逆轉", FateCondition::Exposed, FateGift::Rear, 12}, {"時光凝滯", FateCondition::Late, FateGift::Drag, 22}}}},
        {"iriscrown", {{{"霓光", FateCondition::Resisted, FateGift::Penetrate, 15}, {}, {"雙虹", FateCondition::Unsealed, FateGift::Power, 6}, {"冠冕", FateCondition::Critical, FateGift::Rear, 18}, {"七色虹橋", FateCondition::Unsealed, FateGift::Spread, 3}}}},
        {"judicator", {{{"宣判", FateCondition::Boss, FateGift::Power, 6}, {}, {"衡量", FateCondition::Boss, FateGift::Pierce, 20}, {"執法", FateCondition::Boss, FateGift::Armor, 5}, {"天秤裁決", FateCondition::Boss, FateGift::Rear, 25}}}},
        {"mirrorchant", {{{"鏡面", FateCondition::Group, FateGift::Power, 4}, {}, {"鏡輪", FateCondition::Alone, FateGift::Power, 6}, {"迴音", FateCondition::Group, FateGift::Rear, 11}, {"千鏡和鳴", FateCondition::Crowd, FateGift::Pair, 13}}}},
        {"nightveil", {{{"暮色", FateCondition::Early, FateGift::Power, 5}, {}, {"伏夜", FateCondition::High, FateGift::Ward, 3}, {"穿夜", FateCondition::High, FateGift::Pierce, 17}, {"長夜將盡", FateCondition::Kill, FateGift::Front, 35}}}},
        {"soulpact", {{{"契印", FateCondition::Low, FateGift::Power, 6}, {}, {"靈燈", FateCondition::Low, FateGift::Armor, 5}, {"回魂", FateCondition::Kill, FateGift::Spread, 4}, {"百靈歸途", FateCondition::Kill, FateGift::Rear, 36}}}},
        {"staranchor", {{{"定錨", FateCondition::Late, FateGift::Power, 6}, {}, {"拋纜", FateCondition::Late, FateGift::Armor, 5}, {"鎖鏈", FateCondition::Chilled, FateGift::Weak, 3}, {"星港壁壘", FateCondition::Late, FateGift::Pair, 18}}}},
        {"stormcrown", {{{"電冠", FateCondition::Group, FateGift::Power, 4}, {}, {"雷雲", FateCondition::Chilled, FateGift::Power, 6}, {"雷眼", FateCondition::Critical, FateGift::Ward, 3}, {"風暴之心", FateCondition::Horde, FateGift::Rear, 22}}}},
        {"tidecaller", {{{"漣漪", FateCondition::Chilled, FateGift::Power, 5}, {}, {"潮聲", FateCondition::Group, FateGift::Drag, 12}, {"滿潮", FateCondition::Chilled, FateGift::Weak, 3}, {"萬潮歸一", FateCondition::Horde, FateGift::Pair, 16}}}},
    };
    // Ids must stay unique: of two rows that share an id the map keeps one and reports nothing. A
    // page with fewer than five nodes also compiles, with the rest filled by inactive nodes,
    // whereas a sixth is a compile error. Names are views of string literals, which live as long
    // as the program, so they stay valid when the rows are copied into the map.
    return pages;
}

} // namespace

// Stands in for a node that does not exist, so that Node can return a reference on each path
// without allocating or throwing. Its condition is None and its gift Empty, so Active() and
// Direct() are false and Ratio() is 0. Pages can hold blank nodes of their own at other addresses,
// so test a result with Active() and not by comparing addresses.
const StarFate& StarFateBook::EmptyNode() {
    // Must be static, because the caller receives a reference that would dangle if this were an
    // ordinary local. Being constexpr, it needs the default constructor of StarFate to stay
    // constexpr too.
    static constexpr StarFate empty{};
    return empty;
}

// For callers that need all five nodes or must know whether a hero has a page at all. The pointer
// belongs to the table: do not delete it, and test it for null before use. A page that is found
// may still contain an inactive node, so a non-null result does not mean that every rank grants
// something.
const StarFateBook::Page* StarFateBook::For(std::string_view id) {
    const auto& pages = Pages();
    // The std::less<> comparator in the map type accepts a string_view directly, so a lookup
    // builds no temporary std::string; with the default comparator this call would not compile.
    // The whole id has to match: "hunter" and "hunter-x" have separate pages, and "Arc" does not
    // find "arc".
    const auto it = pages.find(id);
    return it == pages.end() ? nullptr : &it->second;
}

// Translates a rank counted from 1 into a place in the page. Node("arc", 5) takes index 4, the
// node with Horde, Rear and 14; Node("arc", 0), Node("arc", 6) and an id without a page give the
// shared empty node. Node("dawnwarden", 2) passes the checks and returns the blank stored in that
// page, which is just as inactive. Callers can read the fields without a null check, as long as
// they treat None as no effect.
const StarFate& StarFateBook::Node(std::string_view id, int32_t rank) {
    const Page* page = For(id);
    // The test for a missing page comes first because the last one reads page->size(). A zero or
    // negative rank must be turned away here, or the cast below would make a huge index of it.
    // Taking the limit from size() keeps the check right if Page gets a different length.
    if (!page || rank < 1 || rank > static_cast<int32_t>(page->size())) return EmptyNode();
    // The rank is now 1 to 5 and the index 0 to 4; operator[] is not required to check its range,
    // so it relies on the line above.
    return (*page)[static_cast<size_t>(rank - 1)];
}

} // namespace Pelloran::Core::Battle
