/*
 * Draws the three daily cards of the festival page: check-in, voyage and first win. Detail calls
 * these methods with the empty entries box, and only after Available has confirmed a snapshot with
 * a book, so they read Book() without a null test. Each card is laid out from that one book and
 * ends in a single Footer, either a button or a stamp. A press changes nothing here: it calls Send
 * or play_, and the card is drawn anew once UpdateBook receives a newer snapshot.
 */
#include <array>
#include <string>

#include "core/festival/festival_rules.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/festival/harbor_festival_view.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/star_court_motion.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Festival {

using namespace Platform::Canvas;
using Core::Festival::FestivalRules;
using Core::Records::MatchMode;
using UI::GameLanguage;
using UI::StarCourtArt;

namespace {

// One voyage choice: the text shown on its strip and the match mode its departure button starts.
struct Route {
    const char* line;
    MatchMode mode;
};
// Order matters: entry r - 1 belongs to route number r, the value stored in the book's Route and
// sent with the "route" action. Strip also picks the destination picture from the same index.
constexpr std::array<Route, 3> Routes = {{{"雲海　·　擊倒 18 隻怪物", MatchMode::Challenge},
                                          {"雙塔　·　完成一場合作", MatchMode::Coop},
                                          {"競技場　·　完成一場排位", MatchMode::Versus}}};

// The seventh day's chest: the shortcut sheet's chest row, or the lobby's drawn chest when that sheet
// is not installed.
void Chest(Node& square) {
    RawImage& lid = StarCourtArt::Art(square, "Lid", "LobbyRefresh/ShortcutAtlas", 0, 0, 1, 1);
    lid.SetUvRect({0, 0, 1, 1.0f / 3.0f});
    if (!lid.Texture().id) UI::LobbyChrome::Icon(square, UI::LobbyIcon::Chest, {0, 0}, {1, 1});
}

} // namespace

void HarborFestivalView::CheckIn(Node& p) {
    const FestivalBook& b = *Book();
    const bool today = b.LastCheckIn == b.Day;
    // Together with today this fixes the state of all seven stamps. With step 3 and no check-in
    // yet, days 1 and 2 are claimed and day 3 is due; after checking in, days 1 to 3 are claimed
    // and none is due.
    const int32_t step = b.NextCheckIn();
    Lead(p, GameLanguage::Format("第 {0} 天　·　{1}", step, Gold(FestivalRules::ChestGold(step))));
    for (int32_t d = 1; d <= 7; ++d) {
        const int32_t i = d - 1;
        const bool top = d <= 4;
        // Four stamps sit on the top row and three below, shifted half a column to look centred.
        // Day 5 has i = 4, so its column is 0.5 and its left edge 0.021 + 0.121 = 0.142.
        const float left = 0.021f + 0.242f * (top ? static_cast<float>(i) : static_cast<float>(i) - 3.5f);
        const float bottom = top ? 0.599f : 0.347f, roof = top ? 0.831f : 0.579f;
        const bool claimed = d < step || (d == step && today);
        const bool due = d == step && !today;
        const Platform::Color colour = claimed ? StarCourtArt::Jade : due ? Copper : StarCourtArt::Deep;
        Node& stamp =
            StarCourtArt::Card(p, "StampDay" + std::to_string(d), colour, left, bottom, left + 0.229f, roof).GetNode();
        if (d < 7) {
            Node& jewel = StarCourtArt::Square(stamp, "Jewel", 0.16f, 0.338f, 0.84f, 0.93f);
            const Platform::Color tint = claimed ? StarCourtArt::Aqua : due ? StarCourtArt::Gilt : StarCourtArt::Jade;
            StarCourtArt::Medal(jewel, "Day", UI::StarCourtMedal::Cut::Jewel, tint, 0, 0, 1, 1, d);
        } else {
            Node& chest = StarCourtArt::Square(stamp, "SeventhChest", 0.167f, 0.305f, 0.83f, 0.972f);
            Chest(chest);
            if (!claimed) chest.AddComponent<UI::StarCourtMotion>().Configure(0.31f, 0, 0.063f, 3);
        }
        const std::string amount =
            claimed ? GameLanguage::Translate("已領取") : GameLanguage::Format("{0:N0}", FestivalRules::ChestGold(d));
        StarCourtArt::Label(stamp, "Amount", amount, 26, 0.039f, 0.061f, 0.961f, 0.334f, TextAnchor::MiddleCenter,
                            std::nullopt, false);
        if (due) UI::EnamelGlint::ButtonSheen(stamp);
    }
    Tip(p, "中斷後從第一天起算，第七天首次解鎖金色航跡。");
    if (today)
        Footer(p, "今日已簽到", nullptr);
    else
        Footer(p, "簽到領取", [this] { Send("check", 0, ""); });
}

void HarborFestivalView::Voyage(Node& p) {
    const FestivalBook& b = *Book();
    // Any Route outside 1 to 3 counts as not chosen, which also keeps the Routes lookup for the
    // departure button in range.
    const bool chosen = b.Route >= 1 && b.Route <= 3;
    Lead(p, chosen ? "今日航線" : "每天可選一條航線，選定後開始計算。");
    for (int32_t r = 1; r <= 3; ++r) {
        const std::string id = "Route" + std::to_string(r);
        const std::string line = GameLanguage::Translate(Routes[static_cast<size_t>(r - 1)].line);
        const std::string summary = Spoils(FestivalRules::VoyageGold(r), 2);
        if (!chosen) {
            Strip(
                p, id, r - 1, line, summary, "選擇", [this, r] { Send("route", r, ""); }, false);
            continue;
        }
        // Step is a running count and RouteGoal the amount subtracted from it. Step 12 with
        // RouteGoal 10 and a target of 3 shows "2 / 3"; Ready tests the same difference.
        const std::string caption =
            r == b.Route ? Fraction(b.Step(r) - b.RouteGoal, b.VoyageTarget()) : GameLanguage::Translate("未選擇");
        Strip(p, id, r - 1, line, summary, caption, nullptr, r == b.Route);
    }
    if (!chosen) {
        Footer(p, "選定後當日無法更換", nullptr);
    } else if (b.VoyageClaimed) {
        Footer(p, "今日已完成", nullptr);
    } else if (Ready(static_cast<int32_t>(Core::Festival::HarborEvent::Voyage))) {
        Footer(p, "領取獎勵", [this] { Send("port", 0, ""); });
    } else {
        const MatchMode mode = Routes[static_cast<size_t>(b.Route - 1)].mode;
        // The mode is captured by value, so the press uses the route drawn on the card. An unset
        // play_ makes the button do nothing.
        Footer(p, "出航", [this, mode] {
            if (play_) play_(mode);
        });
    }
}

void HarborFestivalView::FirstWin(Node& p) {
    const FestivalBook& b = *Book();
    const bool ready = Ready(static_cast<int32_t>(Core::Festival::HarborEvent::FirstWin));
    Lead(p, Spoils(500, 2));
    Node& trophy = StarCourtArt::Square(p, "FirstTrophy", 0.182f, 0.43f, 0.818f, 0.824f);
    UI::LobbyChrome::Icon(trophy, UI::LobbyIcon::Trophy, {0, 0}, {1, 1});
    if (ready) trophy.AddComponent<UI::StarCourtMotion>().Configure(0, 0, 0.059f, 4);
    Meter(p, b.TodayWins, 1, 0.339f);
    Tip(p, "試煉、排位或合作勝利可領取。切磋和演武不計入。");
    // Tested before ready, because Ready is false both for an opened chest and for a day without
    // wins, and those two need different footers.
    if (b.WonChest)
        Footer(p, "今日已完成", nullptr);
    else if (ready)
        Footer(p, "開啟寶箱", [this] { Send("victory", 0, ""); });
    else
        Footer(p, "前往試煉", [this] {
            if (play_) play_(MatchMode::Challenge);
        });
}

} // namespace Pelloran::Screens::Festival
