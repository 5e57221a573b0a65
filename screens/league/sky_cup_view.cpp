/*
 * Draws the season page from the board held in state_: the player's standing on top, three tabs,
 * and below them the queues, the ranking or the seals. Open must come first, since it makes the
 * page and shows the loading dots; Paint then stores a board or shows the offline panel. Changing
 * the tab or the ranking page sets tab_ or step_ and runs Draw, which clears the page and builds
 * it anew. Draw checks page and state before it calls DrawModes, DrawRanking or DrawSeals, and
 * these rely on that check.
 */
#include "screens/league/sky_cup_view.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/online/sky_cup.h"
#include "platform/base/color.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/arena_art.h"
#include "screens/meta_art/harbor_relic.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::League {

using namespace Platform::Canvas;
using Core::Online::SkyCup;
using Platform::Color;
using UI::StarCourtArt;
using UI::VoyagePage;

namespace {

// Shares its index with Rules: entry i belongs to row "Queue" i in DrawModes. The views point at
// literals, so a button callback can keep one after the row is drawn.
constexpr std::array<std::string_view, 3> Kinds = {"", "summit", "mirror"};
// The figures here are plain text. The lock in DrawModes compares with SkyCup::SummitTrophies, so
// a change of that limit needs a change of the second text too.
constexpr std::array<std::string_view, 3> Rules = {"每勝 3 分，依雙方獎盃配對。", "1,400 盃開放，每勝 4 分。",
                                                   "每週同隊，雙方 10 級，無星命與模組，不計分。"};
// Must keep the order of the Tab values, because Draw casts the button's index straight to Tab.
constexpr std::array<std::string_view, 3> TabTitles = {"挑戰", "賽季榜", "專屬獎勵"};
constexpr Color Divider = Color::FromBytes(183, 149, 95, 255);
constexpr Color OwnRow = Color::FromBytes(59, 165, 139, 46);

Text& Plain(Node& parent, std::string id, std::string_view text, float size, float l, float b, float r, float t,
            TextAnchor alignment, std::optional<Color> colour = Color{1, 1, 1, 1}, bool wrap = false) {
    Text& label = StarCourtArt::Label(parent, std::move(id), text, size, l, b, r, t, alignment, colour, wrap);
    // Lets taps pass through the text to whatever lies under it.
    label.SetRaycastTarget(false);
    return label;
}

} // namespace

void SkyCupView::Open(std::function<void()> back, std::function<void()> refresh, std::function<void()> history,
                      std::function<void(std::string_view kind)> start) {
    exit_ = std::move(back);
    retry_ = std::move(refresh);
    play_ = std::move(start);
    // The header's back button goes through Back, so it can return to the first tab before it
    // leaves the screen; history is handed over and not stored.
    Node& content = VoyagePage::Decorate(
        GetNode(), "賽季殿堂", [this] { Back(); }, "紀錄", std::move(history));
    page_ = &content;
    UI::CommunityLoadingDots::Show(content);
}

void SkyCupView::Paint(const Core::Online::CupBoard* board) {
    if (!page_.Get()) return;
    if (board && board->Me) {
        // A copy, because later tab and page changes draw from it long after the caller's board
        // may be gone.
        state_ = *board;
        offline_ = false;
        // A new board returns the player to the first tab and the first ranking page, also after a
        // refresh.
        tab_ = Tab::Modes;
        step_ = 0;
        Draw();
        return;
    }
    // Dropping the board makes Draw do nothing and lets Back leave at once, whichever tab was open
    // before the connection failed.
    state_.reset();
    DrawOffline();
}

void SkyCupView::Switch(Tab tab) {
    tab_ = tab;
    step_ = 0;
    Draw();
}

void SkyCupView::Back() {
    // Two levels: from the ranking or the seals the first press returns to the queues, and the
    // next one leaves. Without a board there is nothing to return to.
    if (tab_ == Tab::Modes || !state_) {
        if (exit_) exit_();
        return;
    }
    Switch(Tab::Modes);
}

void SkyCupView::ShowPage(int32_t page) {
    // Only the lower limit is kept here; DrawRanking applies the upper one, since it knows how
    // many rows there are.
    step_ = std::max(0, page);
    Draw();
}

void SkyCupView::DrawOffline() {
    Node* page = page_.Get();
    if (!page) return;
    offline_ = true;
    VoyagePage::Clear(*page);
    Node& signal = VoyagePage::Paper(*page, "Signal", 0, 0.286f, 1, 0.711f);
    VoyagePage::Note(signal, "Offline", "連線後可查看本月排名並參賽。", 33, 0.08f, 0.5f, 0.92f, 0.89f,
                     TextAnchor::MiddleCenter, true);
    StarCourtArt::Action(
        signal, "Retry", "重試",
        [this] {
            if (retry_) retry_();
        },
        0.2f, 0.13f, 0.8f, 0.446f, 32, true);
}

void SkyCupView::Draw() {
    Node* page = page_.Get();
    // The Draw helpers below dereference state_ and Me without a test of their own, so this check
    // has to stay ahead of them.
    if (!page || !state_ || !state_->Me) return;
    VoyagePage::Clear(*page);
    const Core::Online::CupPlace& me = *state_->Me;
    const int32_t trophies = me.Trophies;
    const int32_t grade = SkyCup::Grade(trophies);

    UI::StarCourtMedal& card =
        StarCourtArt::Card(*page, "Armillary", StarCourtArt::Deep, 0.012f, 0.755f, 0.988f, 0.998f);
    Node& armillary = card.GetNode();
    Image& crest = MetaArt::ArenaArt::Badge(armillary, "MyCrest", grade, 0.03f, 0.092f, 0.342f, 0.91f);
    if (Node* holder = crest.GetNode().Parent()) holder->AddComponent<UI::StarCourtMotion>().Configure(0, 0, 0.014f, 3);
    StarCourtArt::Motions(armillary, 0.188f, 0.48f, 0.13f, StarCourtArt::Gilt, 6);
    // The text callbacks on this page capture copies like this one, because they can run again
    // after state_ has been replaced or reset.
    const std::string season = state_->Season;
    UI::VexmoorText::Reformat(Plain(armillary, "Season", "{0} 賽季", 26, 0.365f, 0.716f, 0.946f, 0.893f,
                                    TextAnchor::MiddleLeft, StarCourtArt::Gilt),
                              [season] { return UI::GameLanguage::Format("{0} 賽季", season); });
    Plain(armillary, "Order", SkyCup::GradeName(grade), 42, 0.356f, 0.436f, 0.952f, 0.757f, TextAnchor::MiddleLeft);
    float progress = 1;
    // The top grade has no following floor to ask for. The 0 is not shown: the bar stays full and
    // the goal line leaves the target out.
    const int32_t next = grade >= SkyCup::TopGrade ? 0 : SkyCup::Floor(grade + 1);
    if (grade < SkyCup::TopGrade) {
        const int32_t floor = SkyCup::Floor(grade);
        // The share of the way from this grade's floor to the next: with floors of 400 and 600,
        // 450 trophies give 50 / 200 = 0.25.
        progress = static_cast<float>(trophies - floor) / static_cast<float>(next - floor);
    }
    VoyagePage::Meter(armillary, "Cups", progress, 0.369f, 0.367f, 0.941f, 0.402f, StarCourtArt::Aqua);
    UI::VexmoorText::Reformat(
        Plain(armillary, "Goal", "獎盃 {0:N0}", 27, 0.369f, 0.109f, 0.95f, 0.336f, TextAnchor::MiddleLeft),
        [trophies, next, grade] {
            return grade >= SkyCup::TopGrade ? UI::GameLanguage::Format("獎盃 {0:N0}", trophies)
                                             : UI::GameLanguage::Format("獎盃 {0:N0} / {1:N0}", trophies, next);
        });

    for (int32_t j = 0; j < 3; ++j) {
        const float left = 0.01f + 0.328f * static_cast<float>(j);
        StarCourtArt::Action(
            *page, "CupTab" + std::to_string(j), TabTitles[static_cast<size_t>(j)],
            [this, j] { Switch(static_cast<Tab>(j)); }, left, 0.651f, left + 0.319f, 0.738f, 30,
            static_cast<int32_t>(tab_) == j);
    }

    Node& book = VoyagePage::Paper(*page, "SeasonBook", 0, 0.062f, 1, 0.638f);
    switch (tab_) {
    case Tab::Modes: DrawModes(book, grade, trophies); break;
    case Tab::Ranking: DrawRanking(book); break;
    case Tab::Seals: DrawSeals(book); break;
    }
    // The reset hour matters only beside the ranking; 08:00 in UTC+8 is midnight UTC.
    Plain(*page, "End", tab_ == Tab::Ranking ? "每月 1 日 08:00（UTC+8）重置積分" : "賽季重置不會扣除獎盃", 24, 0.01f,
          0.002f, 0.99f, 0.059f, TextAnchor::MiddleCenter);
}

void SkyCupView::DrawModes(Node& book, int32_t grade, int32_t trophies) {
    for (int32_t i = 0; i < 3; ++i) {
        const float top = 0.991f - 0.333f * static_cast<float>(i);
        Node& row = StarCourtArt::Box(book, "Queue" + std::to_string(i), 0.005f, top - 0.309f, 0.995f, top);
        if (i == 0)
            MetaArt::ArenaArt::Badge(row, "League", grade, 0.01f, 0.12f, 0.205f, 0.88f);
        else if (i == 1)
            MetaArt::ArenaArt::Badge(row, "Peak", SkyCup::TopGrade, 0.01f, 0.12f, 0.205f, 0.88f);
        else
            MetaArt::HarborRelic::Place(row, MetaArt::HarborRelic::Relic::Arena, "Twins", 0.015f, 0.12f, 0.215f, 0.88f,
                                        false);
        const std::string_view kind = Kinds[static_cast<size_t>(i)];
        Plain(row, "Mode", SkyCup::ContestName(kind), 36, 0.237f, 0.541f, 0.676f, 0.933f, TextAnchor::MiddleLeft,
              UI::CrystalUi::Ink());
        Plain(row, "Rule", Rules[static_cast<size_t>(i)], 25, 0.234f, 0.046f, 0.656f, 0.558f, TextAnchor::MiddleLeft,
              UI::CrystalUi::MutedInk(), true);
        // Only the summit queue can be locked, and exactly SummitTrophies is enough to open it.
        const bool locked = kind == "summit" && trophies < SkyCup::SummitTrophies;
        Button& compete = StarCourtArt::Action(
            row, "Compete" + std::to_string(i), locked ? "未開放" : "配對",
            [this, kind] {
                if (play_) play_(kind);
            },
            0.675f, 0.213f, 0.998f, 0.788f, 29, !locked);
        compete.SetInteractable(!locked);
        // A full meter in one colour serves as the thin dividing line at the top of a row; the
        // first row needs none.
        if (i > 0) VoyagePage::Meter(row, "Rule", 1, 0.025f, 0.99f, 0.97f, 1, Divider);
    }
}

void SkyCupView::DrawRanking(Node& book) {
    const Core::Online::CupPlace& me = *state_->Me;
    const int32_t place = me.Place;
    const int32_t points = me.Points;
    Text& mine = Plain(book, "MyPlace", "本月尚未取得積分", 32, 0.016f, 0.885f, 0.982f, 0.993f,
                       TextAnchor::MiddleCenter, UI::CrystalUi::Ink());
    // Place 0 means no points yet this month, so the text set above stays.
    if (place != 0)
        UI::VexmoorText::Reformat(
            mine, [place, points] { return UI::GameLanguage::Format("我的名次　{0}　·　{1:N0} 分", place, points); });
    const auto& top = state_->Top;
    if (top.empty())
        Plain(book, "Empty", "本月尚無排名，贏得一場排位即可上榜。", 31, 0.09f, 0.318f, 0.91f, 0.719f,
              TextAnchor::MiddleCenter, UI::CrystalUi::Ink(), true);
    const int32_t count = static_cast<int32_t>(top.size());
    const int32_t pages = (count + RowsPerPage - 1) / RowsPerPage;
    // The test for pages comes first because std::clamp must not get an upper limit below the
    // lower one. The result is written back, so the pager counts from a page that exists: step 5
    // of 3 pages becomes 2.
    if (pages > 0) step_ = std::clamp(step_, 0, pages - 1);
    for (int32_t r = 0; r < RowsPerPage; ++r) {
        const int32_t index = step_ * RowsPerPage + r;
        if (index >= count) break;
        const Core::Online::CupPlace& entry = top[static_cast<size_t>(index)];
        // Rows start at 0.857, 0.735, 0.613 and so on. A sixth ends at 0.133, still above the
        // footer line's top at 0.104; a seventh would reach down to 0.011, so RowsPerPage cannot
        // grow without new positions.
        const float rowTop = 0.857f - 0.122f * static_cast<float>(r);
        Node& row = StarCourtArt::Box(book, "Place" + std::to_string(r), 0.006f, rowTop - 0.114f, 0.994f, rowTop);
        if (entry.IsMe) {
            Image& highlight = UI::UiFactory::Panel("Highlight", row, OwnRow, {0, 0}, {1, 1});
            highlight.SetRaycastTarget(false);
        }
        // The number comes from the board, not from index + 1, so captains with equal points can
        // share a place.
        UI::VexmoorText::Literal(Plain(row, "Position", std::to_string(entry.Place), 28, 0.01f, 0.04f, 0.11f, 0.967f,
                                       TextAnchor::MiddleCenter, UI::CrystalUi::Ink()));
        MetaArt::ArenaArt::Badge(row, "Mark", SkyCup::Grade(entry.Trophies), 0.129f, 0.002f, 0.25f, 0.99f);
        UI::VexmoorText::Literal(Plain(row, "Captain", entry.Name, 30, 0.266f, 0.07f, 0.719f, 0.95f,
                                       TextAnchor::MiddleLeft, UI::CrystalUi::Ink()));
        const int32_t score = entry.Points;
        UI::VexmoorText::Reformat(Plain(row, "Points", "{0:N0}", 31, 0.73f, 0.04f, 0.967f, 0.94f,
                                        TextAnchor::MiddleRight, UI::CrystalUi::Ink()),
                                  [score] { return UI::GameLanguage::Format("{0:N0}", score); });
    }
    // The pager and the scoring note use the same strip at the bottom, so the note appears only
    // when one page holds all rows.
    if (count > RowsPerPage)
        VoyagePage::Pages(
            book, step_, pages, [this](int page) { ShowPage(page); }, 0.108f);
    else
        Plain(book, "Cap", "勝場積分由高至低，同分並列", 23, 0.01f, 0.01f, 0.99f, 0.104f, TextAnchor::MiddleCenter,
              UI::CrystalUi::Ink());
}

void SkyCupView::DrawSeals(Node& book) {
    const int32_t wins = state_->Me->Wins;
    // The board's count of stages won decides what is collected; it is not worked out again from
    // the wins.
    const int32_t earned = state_->Earned;
    Plain(book, "Subtitle", "達標自動收藏賽季稱號", 33, 0.01f, 0.879f, 0.99f, 0.998f, TextAnchor::MiddleCenter,
          UI::CrystalUi::Ink());
    for (int32_t s = 1; s <= SkyCup::SealStages; ++s) {
        const int32_t need = SkyCup::Need(s);
        // Boxes start at 0.863, 0.645 and 0.427, and the third ends at 0.217, just above the note
        // at 0.195. A fourth stage would run across that note.
        const float top = 0.863f - 0.218f * static_cast<float>(s - 1);
        Node& box = StarCourtArt::Box(book, "Insignia" + std::to_string(s), 0.028f, top - 0.21f, 0.976f, top);
        // The seals borrow arena badges, every second grade: stages 1, 2 and 3 show grades 2, 4
        // and 6.
        MetaArt::ArenaArt::Badge(box, "Seal", 2 * s, 0.01f, 0.03f, 0.24f, 0.967f);
        Plain(box, "Name", SkyCup::SealName(s), 32, 0.269f, 0.406f, 0.668f, 0.927f, TextAnchor::MiddleLeft,
              UI::CrystalUi::Ink());
        const bool collected = earned >= s;
        Text& status = Plain(box, "Status", "已收藏", 27, 0.645f, 0.374f, 0.975f, 0.927f, TextAnchor::MiddleRight,
                             collected ? StarCourtArt::Aqua : UI::CrystalUi::Ink());
        if (!collected)
            UI::VexmoorText::Reformat(status,
                                      [wins, need] { return UI::GameLanguage::Format("{0} / {1} 勝", wins, need); });
        // A collected stage is full whatever the wins say; otherwise 3 wins of 10 needed fill 0.3
        // of the bar.
        const float fill = collected ? 1.0f : static_cast<float>(wins) / static_cast<float>(need);
        VoyagePage::Meter(box, "Fill", fill, 0.275f, 0.237f, 0.963f, 0.337f, StarCourtArt::Jade);
    }
    Plain(book, "Limit", "同一對手每日前 3 勝計入賽季。鏡像競技和好友切磋不計分。", 24, 0.04f, 0.008f, 0.96f, 0.195f,
          TextAnchor::MiddleCenter, UI::CrystalUi::Ink(), true);
}

} // namespace Pelloran::Screens::League
