/*
 * Builds the statistics area of a versus result from the final match snapshot. The constructor
 * picks the two lanes to compare, and Build copies the recap into a DuelRecapTabs component on the
 * root, creates three areas with their tab buttons and fills the comparison at once.
 * DuelRecapTabs::Select shows one area and fills the board or the damage charts the first time its
 * tab opens. The lane pointers refer into the snapshot, so every copy of a recap must keep its
 * shared snapshot pointer alongside them. When either lane is absent the tabs still appear, but
 * their areas stay empty.
 */
#include "screens/battle/results/duel_recap.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/base/number_format.h"
#include "platform/canvas/layout.h"
#include "screens/battle/results/duel_board_recap.h"
#include "screens/meta_art/arena_art.h"
#include "ui/kit/compact_number_formatter.h"
#include "ui/kit/player_avatar_view.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

namespace {

using Core::Records::LaneSnapshot;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

constexpr Color Black{0, 0, 0, 1};

// Names and numbers arrive already in the shown language.
Text& Shown(Text& text, std::string_view value) {
    UI::VexmoorText::Literal(text);
    text.SetText(value);
    return text;
}

// Sums the hero entries only, which need not equal the lane's TotalDamage. No entries give 0, so a
// caller that divides by the result has to check it first.
double TotalHeroDamage(const LaneSnapshot& lane) {
    double sum = 0;
    for (const auto& entry : lane.HeroDamage) sum += entry.Damage;
    return sum;
}

} // namespace

// The first lane whose player is the owner becomes mine_ and the first lane of another player
// becomes rival_; further lanes are ignored. Both point into snapshot_->Lanes, which the shared
// pointer keeps alive. A null state, or an owner found in no lane, leaves mine_ null and Ready()
// false.
DuelRecap::DuelRecap(std::shared_ptr<const Core::Records::MatchSnapshot> state, std::string_view owner,
                     RecapUnitResolver unit, RecapVisualResolver art)
    : snapshot_(std::move(state)), resolve_(std::move(unit)), visual_(std::move(art)) {
    if (!snapshot_) return;
    for (const auto& lane : snapshot_->Lanes) {
        if (!mine_ && lane.PlayerId == owner) mine_ = &lane;
        if (!rival_ && lane.PlayerId != owner) rival_ = &lane;
    }
}

// Calling an empty std::function throws, so an unset resolver answers null here, as does an empty
// id. Look keeps the same rule for visuals.
const Core::Units::UnitDefinition* DuelRecap::Resolve(std::string_view id) const {
    return resolve_ && !id.empty() ? resolve_(id) : nullptr;
}

const Core::Units::BallVisualDefinition* DuelRecap::Look(std::string_view id) const {
    return visual_ && !id.empty() ? visual_(id) : nullptr;
}

// Starts from the translated fallback and replaces it only when the end reason is a depleted core
// or a surrender and both lanes are known. Any other ending keeps the modal's own reason.
std::string DuelRecap::Subtitle(std::string_view fallback) const {
    std::string reason = UI::GameLanguage::Translate(fallback);
    const auto end = snapshot_ ? snapshot_->EndReason : Core::Records::MatchEndReason::None;
    if (end == Core::Records::MatchEndReason::CoreIntegrityDepleted && mine_ && rival_) {
        // The local lane decides first: lives 0 against 0 reads as both sides falling, 0 against 3
        // as the local line falling, and 1 or more on the local side as a breakthrough.
        reason = UI::GameLanguage::Translate(mine_->Lives < 1 ? (rival_->Lives < 1 ? "雙方同時失守" : "我方防線失守")
                                                              : "突破對方防線");
    } else if (end == Core::Records::MatchEndReason::Surrender && mine_ && rival_) {
        // The local surrender flag wins if both are set; with neither set the fallback text stays.
        if (mine_->Surrendered)
            reason = UI::GameLanguage::Translate("我方投降");
        else if (rival_->Surrendered)
            reason = UI::GameLanguage::Translate("對方投降");
    }
    const float elapsed = snapshot_ ? snapshot_->ElapsedSeconds : 0.0f;
    // A bad snapshot must not reach an overflowing integer cast.
    const int32_t s = std::isfinite(elapsed) ? static_cast<int32_t>(std::floor(std::clamp(elapsed, 0.0f, 2.0e9f))) : 0;
    const int32_t round = snapshot_ ? snapshot_->RoundIndex : 0;
    // 125.9 seconds are floored to 125 and split into 2 minutes and 5 seconds. Minutes are not
    // carried into hours, so 3725 seconds give 62 and 5.
    return UI::GameLanguage::Format("第 {0} 回合", round) +
           UI::GameLanguage::Format("   ·   {0:00}:{1:00}   ·   ", s / 60, s % 60) + reason;
}

Text& DuelRecap::Label(Node& parent, std::string name, std::string_view text, float size, Vector2 min, Vector2 max) {
    Text& label = UI::UiFactory::Text(std::move(name), parent, text, size, Black, TextAnchor::MiddleCenter, min, max);
    label.SetBestFit(true, 16, static_cast<int32_t>(size));
    label.SetRaycastTarget(false);
    return label;
}

Image& DuelRecap::Line(Node& parent, Color color, Vector2 min, Vector2 max) {
    Image& rule = UI::UiFactory::Panel("Rule", parent, color, min, max);
    // Underlines lie on top of the tab panels, so they must not catch the clicks meant for the
    // button beneath.
    rule.SetRaycastTarget(false);
    return rule;
}

Node* DuelRecap::Portrait(Node& parent, std::string name, const Core::Units::UnitDefinition* unit,
                          const Core::Units::BallVisualDefinition* visual, Vector2 min, Vector2 max) {
    // An explicit look wins over the unit's default one. With neither, nothing is created and null
    // is returned, which BuildSide uses to draw a text placeholder instead.
    const Core::Units::BallVisualDefinition* look = visual ? visual : unit ? unit->DefaultVisual() : nullptr;
    if (!look) return nullptr;
    // The kit's avatar plate, with the hero's ball in this look from the installed thumbnails.
    const std::string lookId = LookId(*look);
    // A look can be known while its unit is not; the id then comes from the look and the first
    // callback answers null. The second callback holds its own copy of lookId, so it does not
    // depend on this function's local string.
    Node& avatar = UI::PlayerAvatarView::Build(
        parent, unit ? unit->Id() : look->UnitId(), [unit](std::string_view) { return unit; },
        [lookId](const Core::Units::UnitDefinition&) { return lookId; }, min, max, "");
    avatar.SetName(std::move(name));
    return &avatar;
}

std::string DuelRecap::LookId(const Core::Units::BallVisualDefinition& look) {
    constexpr std::string_view prefix = "BallVisual_";
    const std::string& id = look.Id();
    // "BallVisual_Fox" becomes "Fox". An id without the prefix, or shorter than it, compares
    // unequal and is returned whole.
    return id.compare(0, prefix.size(), prefix) == 0 ? id.substr(prefix.size()) : id;
}

Image& DuelRecap::Laurel(Node& parent, std::string name, Vector2 min, Vector2 max) {
    // The gold star wreath of the arena laurels.
    return MetaArt::ArenaArt::Badge(parent, std::move(name), LaurelCell, min.x, min.y, max.x, max.y);
}

std::string DuelRecap::MeasureValue(int row, double value) {
    // Row 5 is the total damage in BuildComparison's rows array, so reordering that array means
    // changing this index too. 9,999,999 is still written out, while 10,000,000 takes the compact
    // form; the other rows are always written out.
    if (row == 5 && value >= 10'000'000.0) return UI::CompactNumberFormatter::FormatDamage(value, false);
    return UI::GameLanguage::Number(value, "N0");
}

std::string DuelRecap::ChartDamage(double damage) {
    // The chart switches to the compact form much later than the comparison: 12,000,000 is written
    // out here but compact there.
    if (damage >= 100'000'000'000.0) return UI::CompactNumberFormatter::FormatDamage(damage, false);
    return UI::GameLanguage::Number(damage, "N0");
}

// The answer points into the snapshot's descriptor and lives as long as the snapshot does. It is
// null without a descriptor or when no player matches the lane, so callers must test it.
const std::vector<std::string>* DuelRecap::LineUp(const LaneSnapshot& lane) const {
    if (!snapshot_ || !snapshot_->Descriptor) return nullptr;
    for (const auto& player : snapshot_->Descriptor->Players)
        if (player.PlayerId == lane.PlayerId) return &player.TeamUnitIds;
    return nullptr;
}

void DuelRecap::Build(Node& root) const {
    auto& tabs = root.AddComponent<DuelRecapTabs>();
    // Everything built from here on uses the component's own copy, because the later tabs are
    // filled long after this call, when the recap it was called on may be gone.
    tabs.recap_ = std::make_unique<DuelRecap>(*this);
    const DuelRecap& kept = *tabs.recap_;
    const char* areaNames[3] = {"Comparison", "FinalBoards", "DamageStats"};
    for (int i = 0; i < 3; ++i) tabs.areas_[i] = &UI::UiFactory::Rect(areaNames[i], root, {0, 0}, {1, 0.88f});
    tabs.areas_[1].Get()->SetActive(false);
    struct Tab {
        float x;
        const char *name, *title;
    };
    const Tab strip[3] = {
        {0.016f, "CompareTab", "戰況比較"}, {0.345f, "BoardTab", "終場棋盤"}, {0.674f, "HeroesTab", "英雄統計"}};
    // The listeners capture the component, not this recap, and each takes its own tab index by
    // value.
    auto* self = &tabs;
    for (int i = 0; i < 3; ++i) {
        Image& panel =
            UI::UiFactory::Panel(strip[i].name, root, Color::White(), {strip[i].x, 0.88f}, {strip[i].x + 0.31f, 1});
        auto& button = panel.GetNode().AddComponent<Platform::Canvas::Button>();
        button.SetTargetGraphic(&panel);
        button.AddClickListener([self, i] { self->Select(i); });
        Label(panel.GetNode(), "Title", strip[i].title, 32, {0, 0.05f}, {1, 1});
        Image& underline = Line(panel.GetNode(), Gold, {0.14f, 0.02f}, {0.86f, 0.065f});
        tabs.underlines_[i] = &underline.GetNode();
    }
    // Select fills only tabs 1 and 2 on demand, so the comparison has to be built here before tab
    // 0 is shown.
    kept.BuildComparison(*tabs.areas_[0].Get());
    tabs.Select(0);
}

void DuelRecapTabs::Select(int index) {
    // An index outside 0 to 2 leaves the current tab as it is.
    if (index < 0 || index > 2 || !recap_) return;
    const DuelRecap& recap = *recap_;
    if (index == 1 && !boardsBuilt_ && recap.Ready())
        if (Node* area = areas_[1].Get()) {
            // Marked before building, so returning to the tab shows the existing nodes instead of
            // adding a second set. When the recap is not ready the mark stays unset and the tab
            // opens empty.
            boardsBuilt_ = true;
            DuelBoardRecap::Build(*area, *recap.mine_, *recap.rival_, recap.resolve_, recap.visual_);
        }
    if (index == 2 && !chartsBuilt_ && recap.Ready())
        if (Node* area = areas_[2].Get()) {
            chartsBuilt_ = true;
            recap.BuildChart(*area, *recap.mine_, true);
            recap.BuildChart(*area, *recap.rival_, false);
        }
    selected_ = index;
    // Every area and underline is set on each call, so exactly the chosen tab is on, whichever was
    // open before.
    for (int i = 0; i < 3; ++i) {
        if (Node* area = areas_[i].Get()) area->SetActive(i == index);
        if (Node* underline = underlines_[i].Get()) underline->SetActive(i == index);
    }
}

void DuelRecap::BuildComparison(Node& area) const {
    if (!Ready()) return;
    BuildSide(area, *mine_, "我方", 0.025f);
    BuildSide(area, *rival_, "對手", 0.555f);
    struct Measure {
        const char* title;
        double mine, rival;
    };
    const LaneSnapshot& m = *mine_;
    const LaneSnapshot& r = *rival_;
    const Measure rows[6] = {
        {"剩餘生命", static_cast<double>(m.Lives), static_cast<double>(r.Lives)},
        {"擊敗怪物", static_cast<double>(m.Kills), static_cast<double>(r.Kills)},
        // What each side's clears sent over arrives in the other lane.
        {"清怪送出", static_cast<double>(r.TransferredEnemyCount), static_cast<double>(m.TransferredEnemyCount)},
        {"主動派遣", static_cast<double>(m.ShopDispatchCount), static_cast<double>(r.ShopDispatchCount)},
        {"首領漏防", static_cast<double>(m.BossBreaches), static_cast<double>(r.BossBreaches)},
        {"總傷害", static_cast<double>(m.TotalDamage), static_cast<double>(r.TotalDamage)},
    };
    for (int i = 0; i < 6; ++i) {
        // Rows step down by 0.103 and are 0.096 high, leaving a gap of 0.007. The first spans
        // 0.545 to 0.641, just under the team boxes at 0.66, and the sixth starts at 0.03.
        const float y = 0.545f - 0.103f * static_cast<float>(i);
        Node& row = UI::UiFactory::Rect("Measure" + std::to_string(i), area, {0.025f, y}, {0.975f, y + 0.096f});
        const Measure& measure = rows[i];
        Shown(Label(row, "Mine", "", 32, {0, 0.18f}, {0.35f, 1}), MeasureValue(i, measure.mine));
        Label(row, "Metric", measure.title, 26, {0.36f, 0.1f}, {0.64f, 1});
        Shown(Label(row, "Rival", "", 32, {0.65f, 0.18f}, {1, 1}), MeasureValue(i, measure.rival));
        Line(row, Track, {0, 0.08f}, {0.35f, 0.145f});
        Line(row, Track, {0.65f, 0.08f}, {1, 0.145f});
        // Both bars share the larger value as their scale and grow outward from the middle column.
        // With 30 against 60, the left bar runs from 0.175 to 0.35 and the right one fills 0.65 to
        // 1. The floor of 1.0 prevents a division by zero when both sides have nothing.
        const double most = std::max({1.0, measure.mine, measure.rival});
        if (measure.mine > 0)
            Line(row, Gold, {static_cast<float>(0.35 * (1 - measure.mine / most)), 0.08f}, {0.35f, 0.145f});
        if (measure.rival > 0)
            Line(row, Aqua, {0.65f, 0.08f}, {static_cast<float>(0.65 + 0.35 * measure.rival / most), 0.145f});
    }
}

void DuelRecap::BuildSide(Node& area, const LaneSnapshot& lane, std::string_view title, float x) const {
    Node& side = UI::UiFactory::Rect("Team_" + std::string(title), area, {x, 0.66f}, {x + 0.42f, 1});
    Label(side, "Title", title, 29, {0.05f, 0.73f}, {0.95f, 0.98f});
    const std::vector<std::string>* lineUp = LineUp(lane);
    // The side has room for five orbs, each in a slot 0.2 wide; a missing line-up shows none.
    const size_t shown = lineUp ? std::min<size_t>(5, lineUp->size()) : 0;
    for (size_t i = 0; i < shown; ++i) {
        const std::string& id = (*lineUp)[i];
        const float left = 0.2f * static_cast<float>(i);
        const Core::Units::UnitDefinition* unit = Resolve(id);
        if (!Portrait(side, "Orb_" + std::to_string(i), unit, Look(id), {left + 0.006f, 0.25f},
                      {left + 0.194f, 0.73f})) {
            // Portrait created nothing, so a box of the same name and place takes over the slot
            // and holds the hero's name, or the unknown text.
            Node& orb =
                UI::UiFactory::Rect("Orb_" + std::to_string(i), side, {left + 0.006f, 0.25f}, {left + 0.194f, 0.73f});
            Text& missing = Label(orb, "Missing", "", 19, {0, 0}, {1, 1});
            if (unit && !unit->DisplayName().empty())
                Shown(missing, UI::GameLanguage::Translate(unit->DisplayName()));
            else
                missing.SetText("未知");
        }
    }

    // The largest single entry becomes the ace. The strict comparison leaves a tie with the entry
    // listed first, and an ace with zero damage is not resolved at all.
    const Core::Records::HeroDamageSnapshot* ace = nullptr;
    for (const auto& entry : lane.HeroDamage)
        if (!ace || entry.Damage > ace->Damage) ace = &entry;
    const Core::Units::UnitDefinition* aceUnit = ace && ace->Damage > 0 ? Resolve(ace->UnitId) : nullptr;
    Text& line = Label(side, "Ace", "", 24, {0, 0.01f}, {1, 0.275f});
    if (aceUnit && !aceUnit->DisplayName().empty()) {
        const double sum = TotalHeroDamage(lane);
        // The share is taken of the summed hero entries: 450 out of 1,500 is 0.3, formatted as a
        // whole percent.
        const double share = sum > 0 ? ace->Damage / sum : 0.0;
        Shown(line, UI::GameLanguage::Format("MVP  {0}  {1}", UI::GameLanguage::Translate(aceUnit->DisplayName()),
                                             Platform::NumberFormat::Format(share, "P0")));
        // The laurel goes on the first displayed slot holding the ace. An ace outside the
        // displayed line-up still gets the text line but no laurel. Here shown is above zero only
        // if lineUp is not null.
        for (size_t d = 0; d < shown; ++d)
            if ((*lineUp)[d] == ace->UnitId) {
                const float left = 0.2f * static_cast<float>(d);
                Laurel(side, "AceStar", {left + 0.105f, 0.24f}, {left + 0.207f, 0.475f});
                break;
            }
    } else {
        // Also reached when the ace's unit is unresolved or has no display name. Lane damage then
        // tells missing hero details apart from no damage at all.
        line.SetText(lane.TotalDamage > 0 ? "無英雄明細" : "尚無英雄傷害");
    }
}

void DuelRecap::BuildChart(Node& area, const LaneSnapshot& lane, bool local) const {
    Node& chart = UI::UiFactory::Rect(local ? "AlliedStats" : "OpponentStats", area,
                                      local ? Vector2{0.012f, 0} : Vector2{0.511f, 0},
                                      local ? Vector2{0.489f, 1} : Vector2{0.988f, 1});
    Label(chart, "Captain", local ? "我方" : "對手", 28, {0, 0.887f}, {1, 1});
    const std::vector<std::string>* lineUp = LineUp(lane);
    if (!lineUp || lineUp->empty()) {
        Label(chart, "Empty", "無英雄明細", 24, {0, 0.32f}, {1, 0.72f});
        return;
    }
    std::vector<std::pair<std::string, double>> heroes;
    // Takes up to five distinct heroes, skipping empty and repeated ids: A, empty, B, A yields A
    // and B. Each hero's entries are added up, a hero without entries stays in at 0, and damage by
    // units outside the line-up is left out.
    for (const std::string& id : *lineUp) {
        if (id.empty() || heroes.size() >= 5) continue;
        if (std::any_of(heroes.begin(), heroes.end(), [&](const auto& h) { return h.first == id; })) continue;
        double sum = 0;
        for (const auto& entry : lane.HeroDamage)
            if (entry.UnitId == id) sum += entry.Damage;
        heroes.emplace_back(id, sum);
    }
    // A stable sort keeps equal heroes in line-up order, so the rows do not depend on how the sort
    // treats ties.
    std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // The leader of this side sets the scale, so bar lengths compare heroes within one chart, not
    // across the two. The floor of 1.0 keeps the division valid when nobody dealt damage.
    const double most = heroes.empty() ? 1.0 : std::max(1.0, heroes.front().second);
    for (size_t i = 0; i < heroes.size(); ++i) {
        const auto& [id, damage] = heroes[i];
        const float t = 0.88f - 0.174f * static_cast<float>(i);
        Node& row = UI::UiFactory::Rect("Unit_" + id, chart, {0.01f, t - 0.168f}, {0.99f, t});
        const Core::Units::UnitDefinition* unit = Resolve(id);
        Portrait(row, "Portrait", unit, Look(id), {0, 0.08f}, {0.29f, 0.985f});
        // Sorting put the leader in row 0; without damage nobody is marked.
        if (i == 0 && damage > 0) Laurel(row, "Mvp", {0.174f, 0.036f}, {0.32f, 0.49f});
        Text& name = Label(row, "Unit", "", 23, {0.314f, 0.563f}, {0.98f, 0.994f});
        if (unit && !unit->DisplayName().empty())
            Shown(name, UI::GameLanguage::Translate(unit->DisplayName()));
        else
            name.SetText("未知英雄");
        Shown(Label(row, "Damage", "", 25, {0.299f, 0.149f}, {0.996f, 0.572f}), ChartDamage(damage));
        Line(row, Track, {0.335f, 0.034f}, {0.958f, 0.118f});
        // The full bar ends at 0.335 + 0.623 = 0.958, exactly the right end of the track, and a
        // hero with half the leader's damage ends at 0.6465.
        if (damage > 0)
            Line(row, local ? Gold : Aqua, {0.335f, 0.034f},
                 {static_cast<float>(0.335 + 0.623 * std::clamp(damage / most, 0.0, 1.0)), 0.118f});
    }
}

} // namespace Pelloran::Screens::Battle
