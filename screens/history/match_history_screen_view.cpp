/*
 * Draws one page of past matches into a root node: a status line, a scrolling column of cards, and
 * the refresh and paging buttons. Build clears the root, works out the page figures and hands each
 * entry to BuildCard, which turns the result, trophies, lineups and times into labels. Texts that
 * a language change must rebuild go through Formatted, whose callbacks run again later and so hold
 * copies, not references into the page data. The buttons only call the owner's callbacks; what is
 * shown changes with the next Build.
 */
#include "screens/history/match_history_screen_view.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/kit/label_group_fit.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::History {

using namespace Platform::Canvas;
using Core::Online::MatchHistoryEntryData;
using Core::Online::MatchHistoryPageData;
using Platform::Color;
using Platform::Vector2;
using UI::GameLanguage;
using UI::OrluneUi;

namespace {

// A label whose text is made again after each language change.
Text& Formatted(Node& parent, std::string name, std::function<std::string()> make, float size, Vector2 min, Vector2 max,
                std::optional<Color> colour, TextAnchor alignment) {
    // The callback runs here for the first text and is moved away on the next line, so this order
    // matters. It must own what it reads.
    Text& label = OrluneUi::Label(std::move(name), parent, make(), size, min, max, colour, alignment);
    UI::VexmoorText::Reformat(label, std::move(make));
    return label;
}

Color ResultColour(std::string_view result) {
    if (result == "Victory") return OrluneUi::Gold();
    if (result == "Defeat") return MatchHistoryScreenView::DefeatAccent;
    return OrluneUi::Ice();
}

std::string_view OutcomeText(std::string_view result) {
    if (result == "Victory") return "勝利";
    if (result == "Defeat") return "戰敗";
    if (result == "Draw") return "平手";
    return "待結算";
}

// The order of the tests matters: a pending match is reported as unsettled before the missing
// trophy change could mark it as an old record.
std::string TrophyText(const MatchHistoryEntryData& match) {
    if (match.Result == "Pending") return GameLanguage::Translate("獎盃尚未結算");
    if (!match.HasTrophyChange) return GameLanguage::Translate("舊紀錄 · 獎盃變動未記錄");
    const std::string change = GameLanguage::Number(static_cast<int64_t>(match.TrophyChange), "N0");
    // Only gains get a plus here: 12 becomes "+12", 0 stays bare, and a loss brings the minus of
    // its own number.
    return GameLanguage::Format("獎盃 {0}", (match.TrophyChange >= 1 ? "+" : "") + change);
}

std::string DetailsText(const MatchHistoryEntryData& match) {
    const std::string& id = match.OpponentId;
    // Only the tail of a long id is shown: "player-12345678" gives "12345678". Eight characters or
    // fewer stay whole, and an empty id adds nothing.
    std::string text =
        id.empty() ? std::string() : GameLanguage::Format("編號 {0}", id.size() > 8 ? id.substr(id.size() - 8) : id);
    std::string_view reason;
    if (match.EndReason == "SelfSurrender") reason = "我方投降";
    if (match.EndReason == "OpponentSurrender") reason = "對手投降";
    if (!reason.empty()) text += GameLanguage::Spaced(" · ") + GameLanguage::Translate(reason);
    return text;
}

// "yyyy/MM/dd HH:mm" in the device's local time.
std::string LocalStamp(Platform::Time::TimePoint t) {
    // The offset is asked for the match's own instant, not for the present. The shifted value is
    // no true instant any more; it is moved so that the UTC calendar functions read out local
    // fields.
    const auto shifted = t + std::chrono::minutes(Platform::Time::LocalOffsetMinutes(t));
    const Platform::Time::Date date = Platform::Time::UtcDate(shifted);
    // Seconds since local midnight: 13:05:30 gives 47130, so the hour is 47130 / 3600 = 13 and the
    // minute 47130 / 60 % 60 = 5.
    const int64_t secondOfDay =
        Platform::Time::ToUnixSeconds(shifted) - Platform::Time::ToUnixSeconds(Platform::Time::StartOfDay(date));
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", date.Year, date.Month, date.Day,
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60));
    return text;
}

Button& PageButton(Node& root, std::string name, std::string_view title, Vector2 min, Vector2 max,
                   std::function<void()> action, bool enabled) {
    Button& button = OrluneUi::Button(std::move(name), root, title, min, max, std::move(action), false, 28);
    button.SetInteractable(enabled);
    return button;
}

void BuildCard(Node& content, const MatchHistoryEntryData& match, const MatchHistoryScreenView::UnitNames& names,
               const std::function<void(const std::string&)>& replay) {
    const Color accent = ResultColour(match.Result);
    Node& card = OrluneUi::Card("History_" + match.MatchId, content, {0, 1}, {1, 1}, accent);
    // The column in ScrollList sizes its children by preferred height and does not stretch them,
    // so the card's height has to come from this element.
    card.AddComponent<LayoutElement>().SetPreferredHeight(MatchHistoryScreenView::CardHeight);
    OrluneUi::Label("Outcome", card, OutcomeText(match.Result), 35, {0.035f, 0.79f}, {0.26f, 0.97f}, accent,
                    TextAnchor::MiddleLeft);
    // The callback keeps its own copy of the match, because a language change can come after the
    // page data given to Build is gone.
    Formatted(
        card, "TrophyChange", [match] { return TrophyText(match); }, 27, {0.28f, 0.81f}, {0.96f, 0.95f}, accent,
        TextAnchor::MiddleRight);
    Text& opponent = Formatted(
        card, "Opponent",
        [name = match.OpponentName] { return GameLanguage::Format("對手　{0}", GameLanguage::PlayerName(name)); }, 30,
        {0.035f, 0.64f}, {0.96f, 0.80f}, std::nullopt, TextAnchor::MiddleLeft);
    opponent.SetRichText(false);
    MatchHistoryScreenView::BuildLineup(card, "MyLineup", "我方", match.MyTeamUnitIds, {0.035f, 0.46f}, {0.965f, 0.63f},
                                        names, OrluneUi::Gold());
    MatchHistoryScreenView::BuildLineup(card, "OpponentLineup", "對手", match.OpponentTeamUnitIds, {0.035f, 0.28f},
                                        {0.965f, 0.45f}, names, OrluneUi::Ice());
    // Both are needed: a match that can be replayed and a callback from the owner, since calling
    // an empty std::function throws.
    const bool watchable = match.CanReplay && replay;
    if (watchable)
        OrluneUi::Button(
            "Watch", card, "重播", {0.731f, 0.036f}, {0.975f, 0.254f}, [replay, id = match.MatchId] { replay(id); },
            false, 28);
    const float right = watchable ? 0.718f : 0.96f;
    Formatted(
        card, "Details", [match] { return DetailsText(match); }, 23, {0.035f, 0.14f}, {right, 0.28f}, OrluneUi::Muted(),
        TextAnchor::MiddleLeft);
    Formatted(
        card, "PlayedAt", [match] { return MatchHistoryScreenView::TimeText(match); }, 24, {0.035f, 0.015f},
        {right, 0.15f}, OrluneUi::Muted(), TextAnchor::MiddleLeft);
}

// The clipped list that scrolls its cards vertically, stacked by their preferred heights.
Node& ScrollList(Node& root) {
    Node& list = UI::UiFactory::Rect("HistoryList", root, {0.025f, 0.10f}, {0.975f, 0.795f});
    list.AddComponent<RectMask>();
    Node& content = UI::UiFactory::Rect("HistoryScroll", list, {0, 1}, {1, 1});
    // With anchors and pivot on the top edge the column grows downwards, so the first card starts
    // at the top of the list.
    content.Transform().SetPivot({0.5f, 1});
    content.Transform().SetOffsets({0, 0}, {0, 0});
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({8, 8, 8, 24});
    layout.SetSpacing(18);
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    layout.SetChildControlSize(true, true);
    layout.SetChildForceExpand(true, false);
    // Makes the column as tall as its cards, which gives the scroll its range: three cards take 3
    // × 400 + 2 × 18 = 1236 units plus padding.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.SetViewport(&list);
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    scroll.SetMovementType(ScrollRect::MovementType::Elastic);
    return content;
}

} // namespace

void MatchHistoryScreenView::Build(Node& root, const MatchHistoryPageData* data, std::optional<std::string> message,
                                   std::function<void(int32_t)> page, std::function<void()> refresh,
                                   UnitNames resolveUnitName, std::function<void(const std::string&)> replay) {
    // Counts down because each removal shortens the child list; counting up would skip children.
    for (size_t i = root.ChildCount(); i-- > 0;) root.Child(i).DestroyImmediate();
    const int32_t current = data ? data->Page : 0;
    const int32_t pageSize = data ? std::max(1, data->PageSize) : DefaultPageSize;
    const int32_t total = data ? std::max(0, data->Total) : 0;
    // Rounds up: 41 matches at 20 a page give (41 + 19) / 20 = 3 pages. No matches still count as
    // one page, so the label reads "1 / 1".
    const int32_t pages = std::max(1, (total + pageSize - 1) / pageSize);

    OrluneUi::Label("HistorySummary", root, "玩家對戰 · 雙方五球陣容與結果", 29, {0.045f, 0.91f}, {0.955f, 0.97f},
                    OrluneUi::Gold(), TextAnchor::MiddleLeft);
    // The first case that fits wins: a message replaces the count even when data came with it,
    // though the cards are still drawn. The line stays blank while loading.
    std::function<std::string()> status;
    if (message)
        status = [text = *message] { return GameLanguage::Translate(text); };
    else if (data && total > 0)
        status = [total] { return GameLanguage::Format("共 {0:N0} 場對戰", total); };
    else if (data)
        status = [] { return GameLanguage::Translate("還沒有對戰紀錄，完成一場對戰後來看看吧！"); };
    else
        status = [] { return std::string(); };
    Formatted(root, "HistoryStatus", std::move(status), 25, {0.045f, 0.81f}, {0.63f, 0.90f}, OrluneUi::Ice(),
              TextAnchor::MiddleLeft);
    PageButton(
        root, "RefreshHistory", "重新整理", {0.66f, 0.82f}, {0.955f, 0.89f},
        [refresh] {
            if (refresh) refresh();
        },
        message || data);

    Node& content = ScrollList(root);
    // The dots go on the list and not into the column, where the layout group would stack and size
    // them like a card.
    if (!data && !message) UI::CommunityLoadingDots::Show(*content.Parent());
    if (data)
        for (const MatchHistoryEntryData& match : data->Matches) BuildCard(content, match, resolveUnitName, replay);

    // The callback gets the page wanted, counted from 0, not a step. The number is fixed at build
    // time, so a second press before the next Build asks for the same page.
    PageButton(
        root, "PreviousHistoryPage", "上一頁", {0.04f, 0.025f}, {0.32f, 0.085f},
        [page, current] {
            if (page) page(current - 1);
        },
        data && current > 0);
    OrluneUi::Label("HistoryPage", root,
                    data ? std::to_string(current + 1) + " / " + std::to_string(pages) : std::string(), 27,
                    {0.34f, 0.025f}, {0.66f, 0.085f}, std::nullopt, TextAnchor::MiddleCenter);
    // Enabled while matches remain past this page: with 41 matches at 20 a page, page 1 gives 40 <
    // 41, but page 2 gives 60, so page 2 is the last. The product is taken in 64 bits to keep a
    // large page number from overflowing it.
    PageButton(
        root, "NextHistoryPage", "下一頁", {0.68f, 0.025f}, {0.96f, 0.085f},
        [page, current] {
            if (page) page(current + 1);
        },
        data && static_cast<int64_t>(current + 1) * pageSize < total);
}

Node& MatchHistoryScreenView::BuildLineup(Node& row, std::string name, std::string_view caption,
                                          const std::vector<std::string>& unitIds, Vector2 min, Vector2 max,
                                          const UnitNames& resolveUnitName, Color accent) {
    Node& lineup = UI::UiFactory::Rect(std::move(name), row, min, max);
    OrluneUi::Label("Caption", lineup, caption, 26, {0, 0.05f}, {0.13f, 0.95f}, accent, TextAnchor::MiddleCenter)
        .SetBestFit(true, 18, 26);
    // Five places whatever the list holds; ids past the fifth are not shown.
    for (size_t i = 0; i < 5; ++i) {
        std::string shown = "—";
        if (i < unitIds.size() && !Platform::Text::Trim(unitIds[i]).empty()) {
            // Without a resolver, or when it returns a blank name, the pill falls back to the
            // shortened id.
            shown = resolveUnitName ? resolveUnitName(unitIds[i]) : std::string();
            if (Platform::Text::Trim(shown).empty()) shown = ReadableUnitFallback(unitIds[i]);
        }
        const float left = 0.145f + 0.17f * static_cast<float>(i);
        Node& chip = OrluneUi::Pill("Unit_" + std::to_string(i), lineup, shown, {left, 0.05f}, {left + 0.155f, 0.95f},
                                    accent, 26);
        // Both lineups of a card read as one table of names: one size, a long name on two lines.
        if (Node* label = chip.FindChild("Label")) UI::LabelGroupFit::Bind(row, {label->GetComponent<Text>()}, 22);
    }
    return lineup;
}

std::string MatchHistoryScreenView::TimeText(const MatchHistoryEntryData& match) {
    const auto started = Platform::Time::ParseRoundTrip(match.StartedAtUtc);
    const auto finished = Platform::Time::ParseRoundTrip(match.FinishedAtUtc);
    if (!started && !finished) return GameLanguage::Translate("舊紀錄 · 時間未記錄");
    if (!started) return LocalStamp(*finished);
    std::string text = LocalStamp(*started);
    // An end before the start gives no length, as it would be negative. Minutes are not carried
    // into hours: 754 seconds read 12 and 34, 3700 read 61 and 40.
    if (finished && *finished >= *started) {
        const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(*finished - *started).count();
        text += GameLanguage::Spaced(" · ") + GameLanguage::Format("{0} 分 {1:00} 秒", seconds / 60, seconds % 60);
    }
    return text;
}

std::string MatchHistoryScreenView::ReadableUnitFallback(std::string_view id) {
    // Working in code points and not bytes keeps the cut below from splitting a multi-byte
    // character.
    std::u32string text = Platform::Text::DecodeUtf8(Platform::Text::Trim(id));
    if (text.empty()) return "—";
    std::replace(text.begin(), text.end(), U'-', U' ');
    std::replace(text.begin(), text.end(), U'_', U' ');
    // Ten characters stay whole; from eleven on, nine are kept and the ellipsis makes ten:
    // "frost_archer" becomes "frost arc…".
    if (text.size() >= 11) text = text.substr(0, 9) + U"…";
    return Platform::Text::EncodeUtf8(text);
}

} // namespace Pelloran::Screens::History
