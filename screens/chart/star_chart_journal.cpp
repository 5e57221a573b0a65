// The chart's journal pages: the hero collection with practice grades, the field reports and the guide
// of practice lessons.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/profile/field_report.h"
#include "core/profile/player_profile.h"
#include "core/units/unit_definition.h"
#include "platform/base/number_format.h"
#include "platform/base/time.h"
#include "screens/chart/star_chart_view.h"
#include "ui/kit/compact_number_formatter.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Chart {

namespace {

namespace Ui = Platform::Canvas;
using Anchor = Ui::TextAnchor;
using Core::Profile::FieldReport;
using Core::Profile::HeroPractice;
using UI::GameLanguage;

// Collection rows step down by 0.135 from 0.783, so the fifth row ends at 0.243 - 0.133 = 0.110,
// just above the divider at 0.108. A larger count would need a smaller step in Collection.
constexpr int32_t RowsPerPage = 5;

// Gives the pages a journal to read even without a profile, by answering one shared empty one.
// With a profile the result refers into it, so it must not outlive the profile.
const Core::Profile::StarJournal& JournalOf(const ChartContext& c) {
    static const Core::Profile::StarJournal empty;
    return c.Profile ? c.Profile->Journal : empty;
}

// Linear search that skips null entries. Null means no unit has that id, and the caller has to
// cope with it.
const Core::Units::UnitDefinition* UnitOf(const ChartContext& c, std::string_view id) {
    for (const auto& u : c.Units)
        if (u && u->Id() == id) return u.get();
    return nullptr;
}

// "MM/dd HH:mm" of a report time on the device's clock.
std::string LocalStamp(int64_t atUnix) {
    // The offset is looked up for the report's own moment, not for now, so a change of the
    // device's offset since then does not shift old stamps.
    const Platform::Time::TimePoint at = Platform::Time::FromUnixSeconds(atUnix);
    const int64_t local = atUnix + static_cast<int64_t>(Platform::Time::LocalOffsetMinutes(at)) * 60;
    // Rounds down to whole days for times before 1970 too. With local = -1 this gives (-1 - 86399)
    // / 86400 = -1, where plain division would give day 0 and leave a negative time of day.
    const std::chrono::sys_days day{std::chrono::days{local >= 0 ? local / 86400 : (local - 86399) / 86400}};
    const std::chrono::year_month_day date{day};
    // Always lands in 0 to 86399 because the day was rounded down: local = -1 gives -1 + 86400 =
    // 86399, which prints as 23:59.
    const int64_t second = local - static_cast<int64_t>(day.time_since_epoch().count()) * 86400;
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u %02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(second / 3600),
                  static_cast<int>(second % 3600 / 60));
    return text;
}

// Minutes are not carried into hours, so 3725 seconds reads "62:05". A negative length reads
// "0:00".
std::string Clock(int32_t seconds) {
    const int32_t whole = std::max(seconds, 0);
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

} // namespace

// Joins the unit list with the profile's unlocked ids and practice records, sorts the result and
// draws one slice of it. Heroes not yet owned are listed too, after the owned ones. Any page
// number is accepted, since it is clamped once the row count is known.
void StarChartView::Collection(Ui::Node& p, const ChartContext& c, int32_t page) {
    const Core::Profile::StarJournal& journal = JournalOf(c);
    std::unordered_set<std::string> owned;
    if (c.Profile) owned.insert(c.Profile->UnlockedUnits.begin(), c.Profile->UnlockedUnits.end());
    struct Row {
        const Core::Units::UnitDefinition* Unit;
        bool Owned;
        HeroPractice Practice;
    };
    std::vector<Row> rows;
    for (const auto& u : c.Units) {
        if (!u) continue;
        const HeroPractice* practice = journal.Find(u->Id());
        // A unit without a practice record gets a fresh one made from its id, so the sorting and
        // drawing below need no null checks.
        rows.push_back({u.get(), owned.contains(u->Id()), practice ? *practice : HeroPractice{u->Id()}});
    }
    // Owned heroes come first, then more battles, then the lower id. std::sort does not keep equal
    // rows in place, so the id is what holds the order steady when the page is rebuilt; without it
    // a hero could move between pages.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.Owned != b.Owned) return a.Owned;
        if (a.Practice.Battles != b.Practice.Battles) return a.Practice.Battles > b.Practice.Battles;
        return a.Unit->Id() < b.Unit->Id();
    });
    const int32_t n = static_cast<int32_t>(rows.size());
    // Rounds up, so 11 units give (11 + 4) / 5 = 3 pages. The minimum of one keeps the clamp range
    // below valid when the list is empty.
    const int32_t pages = std::max(1, (n + RowsPerPage - 1) / RowsPerPage);
    page = std::clamp(page, 0, pages - 1);
    const auto ownedCount = std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.Owned; });
    // Counted over the journal's whole practice list rather than the rows, as is the total beside
    // it in the summary. Both can therefore include heroes that the unit list does not hold.
    const auto masters = std::count_if(journal.Practice.begin(), journal.Practice.end(),
                                       [](const HeroPractice& h) { return h.Grade() > 2; });

    Text(p, "IndexTitle", GameLanguage::Format("英雄收藏　{0} / {1}", static_cast<int32_t>(ownedCount), n), 49, 0.03f,
         0.909f, 0.97f, 1, Anchor::MiddleCenter, false);
    Text(p, "PracticeSummary",
         GameLanguage::Format("出戰 {0} 位　·　精通以上 {1} 位", static_cast<int32_t>(journal.Practice.size()),
                              static_cast<int32_t>(masters)),
         32, 0.03f, 0.85f, 0.97f, 0.918f, Anchor::MiddleCenter, false);
    Text(p, "PracticeRules", "結算時留在場上，同一英雄每場只計一次", 30, 0.02f, 0.794f, 0.98f, 0.856f,
         Anchor::MiddleCenter, false);
    // The second condition ends a short last page: with 11 units, page 2 draws only index 10.
    for (int32_t i = 0; i < RowsPerPage && page * RowsPerPage + i < n; ++i) {
        const Row& r = rows[static_cast<size_t>(page * RowsPerPage + i)];
        const HeroPractice& h = r.Practice;
        const float f = 0.783f - 0.135f * static_cast<float>(i);
        Divider(p, f);
        Ui::Node& row = Child(p, "Mastery_" + r.Unit->Id(), 0.042f, f - 0.133f, 0.958f, f - 0.002f);
        Portrait(Child(row, "Ball", 0, 0.07f, 0.182f, 0.93f), c, r.Unit);
        Text(row, "Hero", r.Unit->DisplayName(), 37, 0.214f, 0.467f, 0.585f, 0.935f, Anchor::MiddleLeft, false);
        Text(row, "Grade", r.Owned ? h.Title() : "未收藏", 30, 0.63f, 0.465f, 0.978f, 0.94f, Anchor::MiddleRight,
             false);
        std::string line;
        // Ownership is tested before the record, so an unowned hero shows the hint even if the
        // journal holds battles for it.
        if (!r.Owned) {
            line = GameLanguage::Translate("收藏後可累積熟練度");
        } else if (h.Battles == 0) {
            line = GameLanguage::Translate("首次留場可點亮初識");
        } else {
            // A Next() below 1 means there is no target to show, so the line gives the plain
            // battle count.
            const std::string progress = h.Next() >= 1 ? GameLanguage::Format("{0} / {1} 場", h.Battles, h.Next())
                                                       : GameLanguage::Format("出戰 {0} 場", h.Battles);
            line = GameLanguage::Format("{0}　·　最高 {1} 星　·　{2} 勝", progress, h.BestStar, h.Wins);
        }
        Text(row, "Practice", line, 28, 0.211f, 0.108f, 0.998f, 0.49f, Anchor::MiddleLeft, false);
        if (r.Owned) {
            // With 4 battles and a Next() of 10 the bar is 0.4 full. Without a target it is full,
            // and the test also keeps the division away from zero.
            const float fraction = h.Next() >= 1 ? static_cast<float>(h.Battles) / static_cast<float>(h.Next()) : 1.0f;
            Track(row, fraction, 0.211f, 0.976f, 0.068f);
        }
    }
    Divider(p, 0.108f);
    // Receives the clamped page, so the pager's number and buttons match the rows drawn above.
    Pager(p, c, ChartTab::Collection, page, pages);
}

// Shows one field report per page, with the page number used as the index into the journal's
// reports. An empty journal gets its own page that points to the guide.
void StarChartView::Review(Ui::Node& p, const ChartContext& c, int32_t page) {
    const Core::Profile::StarJournal& journal = JournalOf(c);
    if (journal.Reports.empty()) {
        UI::LobbyChrome::ToolIcon(p, UI::LobbyChrome::GuildTool::Guide, {0.29f, 0.531f}, {0.71f, 0.868f});
        Text(p, "EmptyTitle", "第一份戰報", 49, 0.05f, 0.406f, 0.95f, 0.538f, Anchor::MiddleCenter, false);
        Text(p, "EmptyTip", "完成試煉、合作或對戰後，可在這裡查看留場英雄、傷害及戰術建議。", 35, 0.105f, 0.218f,
             0.895f, 0.403f, Anchor::MiddleCenter, true);
        // Stays empty when the context has no Open, which makes Button draw it disabled. The
        // callback is captured by value because the tap comes after this function has returned.
        std::function<void()> guide;
        if (c.Open) guide = [open = c.Open] { open(ChartTab::Guide, 0); };
        Button(p, "GoGuide", "前往修行", std::move(guide), true, 0.21f, 0.058f, 0.79f, 0.181f);
        return;
    }
    const int32_t count = static_cast<int32_t>(journal.Reports.size());
    // Needs at least one report: with none the upper bound would be -1, below the lower one, which
    // std::clamp does not allow. The early return above ensures that.
    page = std::clamp(page, 0, count - 1);
    const FieldReport& r = journal.Reports[static_cast<size_t>(page)];

    Text(p, "ReportTitle",
         GameLanguage::TranslateNumbers(r.ModeName()) + GameLanguage::Spaced(" · ") +
             GameLanguage::Translate(r.Conclusion()),
         46, 0.03f, 0.911f, 0.97f, 1, Anchor::MiddleCenter, false);
    // The same Wave field is worded as a round in versus reports and as a wave in the other modes.
    const std::string round = r.Mode == FieldReport::ModeVersus ? GameLanguage::Format("第 {0} 回合", r.Wave)
                                                                : GameLanguage::Format("第 {0} 波", r.Wave);
    Text(p, "ReportDate",
         LocalStamp(r.AtUnix) + GameLanguage::Spaced(" · ") + round + GameLanguage::Spaced(" · ") + Clock(r.Seconds),
         31, 0.04f, 0.84f, 0.96f, 0.915f, Anchor::MiddleCenter, false);
    Divider(p, 0.824f);
    Text(p, "Totals",
         GameLanguage::Format(
             "我的擊敗數　{0}　　　傷害　{1}", GameLanguage::Number(r.Kills, "N0"),
             GameLanguage::Numbers(UI::CompactNumberFormatter::FormatDamage(static_cast<double>(r.Damage), true))),
         34, 0.019f, 0.738f, 0.981f, 0.825f, Anchor::MiddleCenter, false);
    Ui::Node& columns = Child(p, "Columns", 0.042f, 0.682f, 0.958f, 0.748f);
    Text(columns, "HeroHeading", "留場英雄", 30, 0.163f, 0, 0.413f, 1, Anchor::MiddleLeft, false);
    Text(columns, "StarHeading", "最高星", 30, 0.423f, 0, 0.612f, 1, Anchor::MiddleCenter, false);
    Text(columns, "CoinHeading", "強化", 30, 0.62f, 0, 0.74f, 1, Anchor::MiddleCenter, false);
    Text(columns, "DamageHeading", "全場傷害", 30, 0.743f, 0, 0.985f, 1, Anchor::MiddleRight, false);
    // Five rows are all that fit: the fifth starts at 0.677 - 0.312 = 0.365 and ends at 0.288,
    // just above the divider at 0.278. Further heroes in the report are not listed.
    const size_t shown = std::min<size_t>(5, r.Heroes.size());
    for (size_t e = 0; e < shown; ++e) {
        const Core::Profile::FieldHero& h = r.Heroes[e];
        const float g = 0.677f - 0.078f * static_cast<float>(e);
        Divider(p, g);
        Ui::Node& row = Child(p, "ReportHero" + std::to_string(e), 0.042f, g - 0.077f, 0.958f, g - 0.001f);
        // May be null when the report names a hero the unit list lacks. The row is still drawn,
        // with a general name and no portrait, so its damage and star stay readable.
        const Core::Units::UnitDefinition* unit = UnitOf(c, h.UnitId);
        Portrait(Child(row, "Hero", 0.018f, 0.035f, 0.154f, 0.965f), c, unit);
        Text(row, "Name",
             GameLanguage::Translate(unit ? std::string_view(unit->DisplayName()) : "英雄") + " ×" +
                 std::to_string(h.Count),
             29, 0.163f, 0.055f, 0.45f, 0.943f, Anchor::MiddleLeft, false);
        Text(row, "Star", std::to_string(h.Star), 32, 0.475f, 0.055f, 0.56f, 0.943f, Anchor::MiddleCenter, false);
        Text(row, "Upgrade", "+" + std::to_string(h.Upgrade), 32, 0.608f, 0.055f, 0.75f, 0.943f, Anchor::MiddleCenter,
             false);
        Text(row, "Damage",
             GameLanguage::Numbers(UI::CompactNumberFormatter::FormatDamage(static_cast<double>(h.Damage), true)), 31,
             0.75f, 0.055f, 0.985f, 0.943f, Anchor::MiddleRight, false);
    }
    Divider(p, 0.278f);
    // The support counts appear only for co-op reports with Assists at zero or more. A negative
    // value falls back to the general note, as the other modes do.
    const std::string scope = r.Mode == FieldReport::ModeCoop && r.Assists >= 0
                                  ? GameLanguage::Format("援助 {0} 次　·　共鳴 {1} 次　·　連動 {2} 次", r.Assists,
                                                         r.Resonance, r.Combinations)
                                  : GameLanguage::Translate("僅列出結算時仍在場上的英雄");
    Text(p, "ReportScope", scope, 28, 0.05f, 0.221f, 0.95f, 0.276f, Anchor::MiddleCenter, false);
    Text(p, "Advice", GameLanguage::TranslateNumbers(r.Lesson()), 33, 0.062f, 0.111f, 0.938f, 0.222f,
         Anchor::MiddleCenter, true);
    Pager(p, c, ChartTab::Recap, page, count);
}

// Draws four fixed lessons and highlights the first one not done. There is no pager, as the four
// rows fit: the last ends at 0.802 - 0.558 - 0.183 = 0.061.
void StarChartView::Guide(Ui::Node& p, const ChartContext& c) {
    using Tool = UI::LobbyChrome::GuildTool;
    const Core::Profile::StarJournal& journal = JournalOf(c);
    Text(p, "GuideTitle", "出戰修行", 55, 0.035f, 0.887f, 0.965f, 0.993f, Anchor::MiddleCenter, false);
    Text(p, "GuideIntro", "隨時離開都會保留已完成的練習。", 33, 0.032f, 0.817f, 0.968f, 0.894f, Anchor::MiddleCenter,
         false);
    std::function<void()> today;
    if (c.Open) today = [open = c.Open] { open(ChartTab::Today, 0); };
    struct Lesson {
        std::string_view Name;
        std::string_view Task;
        bool Done;
        Tool Icon;
        std::function<void()> Action;
    };
    // The first two Done flags come from the context and the last two from the journal, where a
    // single entry in Days completes the daily lesson. The order here decides which lesson is
    // offered next.
    const std::array<Lesson, 4> lessons{{
        {"試煉布陣", "召喚球球，守住第一波", c.TrialDone, Tool::Damage, c.Trial},
        {"對戰合成", "嘗試合成，觀察棋盤變化", c.VersusDone, Tool::Speed, c.Versus},
        {"雙星共守", "向隊友發訊號，再一起升星", journal.RelayLesson, Tool::Team, c.Relay},
        {"每日巡星", "挑戰借用陣容，贏得星印", !journal.Days.empty(), Tool::Guide, today},
    }};
    const auto next = std::find_if(lessons.begin(), lessons.end(), [](const Lesson& l) { return !l.Done; });
    for (size_t i = 0; i < lessons.size(); ++i) {
        const Lesson& lesson = lessons[i];
        // With only the first lesson done, index 1 is next. When all four are done the search
        // returns end() and no row is highlighted.
        const bool isNext = next != lessons.end() && static_cast<size_t>(next - lessons.begin()) == i;
        const float y = 0.802f - 0.186f * static_cast<float>(i);
        Divider(p, y);
        Ui::Node& row = Child(p, "Lesson" + std::to_string(i), 0.025f, y - 0.183f, 0.977f, y);
        UI::LobbyChrome::ToolIcon(row, lesson.Icon, {0.012f, 0.165f}, {0.202f, 0.845f});
        Text(row, "LessonName", lesson.Name, 41, 0.226f, 0.43f, 0.703f, 0.91f, Anchor::MiddleLeft, false);
        Text(row, "LessonTask", lesson.Task, 32, 0.226f, 0.095f, 0.978f, 0.448f, Anchor::MiddleLeft, false);
        // Done wins the caption, then the next lesson, then plain practice. The caption never
        // blocks a lesson, so later ones can be started early; only an empty Action disables the
        // button.
        Button(row, "LessonStart" + std::to_string(i),
               lesson.Done ? "重玩"
               : isNext    ? "開始"
                           : "練習",
               lesson.Action, isNext, 0.669f, 0.375f, 0.983f, 0.904f);
    }
}

} // namespace Pelloran::Screens::Chart
