/*
 * Runs one page with several tabs for the guild expedition, its shop and display case, and the
 * friend messenger. Open builds the frame and leaves it waiting; Receive takes in a deck, stores
 * it in state_ and lets Render rebuild the tab named by location_. Buttons either change local
 * fields and redraw, or go through Attempt, which locks the page, covers it and hands an order to
 * the callback. The lock in busy_ lasts until the next Receive. The drawing methods read the
 * stored deck and do not change it, so a deck must have arrived before anything is drawn.
 */
#include "screens/fleet/cloud_fleet_view.h"

#include <array>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_sfx.h"
#include "core/match/coop_week.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/fleet/fleet_page_parts.h"
#include "screens/meta_art/fleet_artwork.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Fleet {

using namespace Platform::Canvas;
using Core::Online::CloudFleet;
using Core::Online::FleetDeck;
using Core::Online::FleetOrder;
using UI::GameLanguage;
using UI::StarCourtArt;
using UI::VoyagePage;

namespace {

// One entrance on the home tab: its heading, the wording of its button and the tab both lead to.
struct Door {
    std::string_view title;
    std::string_view action;
    CloudFleetView::Tab tab;
};
// The order matters. DrawHome uses the position to choose the status line, 0 for the shell, 1 for
// the hall and 2 for the race, and passes it on to the vista.
constexpr std::array<Door, 3> Doors = {Door{"鐘甲玄龜", "挑戰", CloudFleetView::Tab::Bell},
                                       Door{"浮空會館", "每週任務", CloudFleetView::Tab::Hall},
                                       Door{"飛舟競賽", "查看排名", CloudFleetView::Tab::Race}};

// DrawRules reads exactly five entries from either table. The figures are plain text: the 48
// damage and the 3 and 2 medals also stand in NoticeOf, and the two places have to be changed
// together.
constexpr std::array<std::string_view, 5> BellRules = {
    "選三顆不同英雄球，依序乘 1、2、3 後相加。", "總和等於目標時造成 48 傷害並獲得 3 枚勳章。",
    "未命中目標也有傷害與 2 枚勳章。每次出擊可得木料 1 根。", "每日免費 1 次。當天完成合作週首領討伐可再出擊 1 次。",
    "全盟共用 180 護甲。破甲後仍可出擊刷新競賽成績。"};
constexpr std::array<std::string_view, 5> RaceRules = {
    "每週首次出擊即代表該星盟參賽。換盟後需等下週再出擊。", "每天只計全盟最高單次傷害，累積七天比較總里程。",
    "每天 08:00（UTC+8）換日。里程相同則並列。", "至少兩個星盟參賽才發獎。上週參賽者可在本週領取。",
    "第一名 8 枚勳章，二、三名 5 枚，其他參賽者 3 枚。"};

// Gatekeeper for state_. The drawing code follows Race and indexes Progress by task number without
// checking again, so a deck that lacks either must not get past this point.
bool Usable(const std::optional<FleetDeck>& next) {
    return next && next->Race && next->Progress.size() == static_cast<size_t>(CloudFleet::Tasks);
}

// The notice a reply leaves; empty for a plain "ok".
std::function<std::string()> NoticeOf(const std::optional<FleetDeck>& next, const FleetOrder& cmd, int32_t chord) {
    using Parts::Fixed;
    // A missing deck counts as an empty status and ends at the general refusal on the last line.
    const std::string status = next ? next->Status : std::string();
    // An empty function makes Notice fall back to the standing text of the tab.
    if (status == "ok") return {};
    if (status == "applied") {
        const std::string& action = cmd.Action;
        if (action == "gift") return Fixed("禮物已送達");
        if (action == "show") return Fixed("展示櫃已儲存");
        if (action == "claim") {
            const int32_t medals = CloudFleet::TaskValue(cmd.Choice);
            return [medals] { return GameLanguage::Format("勳章 +{0}", medals); };
        }
        if (action == "trade") {
            // The choice counts pieces from 0 and the artwork from 1. The name is translated when
            // the text is made.
            const std::string name = MetaArt::FleetArtwork::Name(cmd.Choice + 1);
            return [name] { return GameLanguage::Format("已收藏　{0}", GameLanguage::Translate(name)); };
        }
        if (action == "build") return Fixed("木料已交付　·　勳章 +1");
        // Reads the flag of the new deck, so the notice reports the setting now in force and not
        // the one requested.
        if (action == "permit") return Fixed(next->Sharing ? "下一局起開放觀戰" : "已停止分享");
        if (action == "strike") {
            // The chord comes in as an argument because Receive has already cleared the played
            // notes by this time.
            const int32_t tone = CloudFleet::Tone(chord);
            const int32_t power = next->LastPower;
            // Full damage of 48 is worth 3 medals, while any other value, such as 30, gives 2.
            const int32_t medals = power == 48 ? 3 : 2;
            return [tone, power, medals] {
                return GameLanguage::Format("鐘鳴 {0}　·　傷害 {1}　·　勳章 +{2}", tone, power, medals);
            };
        }
        // Applied orders not named above end here, among them the race prize.
        return Fixed("獎勵已領取");
    }
    if (status == "empty") return Fixed("今日出擊已用完");
    if (status == "limit") return Fixed("今日收送已達上限");
    if (status == "pledged") return Fixed("本週已為其他星盟參賽");
    if (status == "refresh") return Fixed("已同步最新進度，請再確認");
    if (status == "already") return Fixed("今天已贈送");
    if (status == "unchanged") return Fixed("目前設定未變更");
    if (status == "membership") return Fixed("請先加入星盟");
    if (status == "not-friends") return Fixed("需要雙方互為好友");
    // Catches every status without a wording of its own, so an unfamiliar one still gives the
    // player an answer.
    return Fixed("目前無法進行，請重新確認");
}

} // namespace

// Stores the callbacks, builds the frame and ends in the waiting state. It sends no order itself:
// the page stays covered until Receive is called.
void CloudFleetView::Open(Tab tab, std::function<void()> close, std::function<void()> observe, Send send, Find find,
                          Sprite sprite, std::string playerName, bool local) {
    location_ = tab;
    // Kept apart from location_, because Back needs to know where the visit began.
    entry_ = tab;
    leave_ = std::move(close);
    watch_ = std::move(observe);
    order_ = std::move(send);
    resolve_ = std::move(find);
    art_ = std::move(sprite);
    recipient_ = std::move(playerName);
    offline_ = local;
    const std::string_view title = tab == Tab::Display ? "星藏展示櫃" : tab == Tab::Mail ? "好友信使" : "星盟遠征";
    // Offline there is nothing to reload, so the frame is built without that button.
    Node& content = offline_ ? VoyagePage::Decorate(GetNode(), title, [this] { Back(); })
                             : VoyagePage::Decorate(
                                   GetNode(), title, [this] { Back(); }, "重新整理", [this] { Reload(); });
    page_ = &content;
    // The reload button is looked up by node name. If it is not found, reload_ stays unset and
    // SetWaiting passes over it.
    if (!offline_)
        if (Node* secondary = GetNode().FindDescendant("Secondary", true)) reload_ = secondary->GetComponent<Button>();
    // One group over the whole content lets SetWaiting lock all controls of the page with a single
    // switch.
    inputs_ = &content.AddComponent<CanvasGroup>();
    SetWaiting(true);
    Cover();
}

int32_t CloudFleetView::Chord() const { return CloudFleet::Pack(melody_[0], melody_[1], melody_[2]); }

// The single place that changes busy_, so flag and controls stay in step. The reload button is
// fetched from the root node and is therefore switched separately.
void CloudFleetView::SetWaiting(bool value) {
    busy_ = value;
    if (CanvasGroup* gate = inputs_.Get()) gate->SetInteractable(!busy_);
    if (Button* reload = reload_.Get()) reload->SetInteractable(!busy_);
}

// Has to follow any Render, since a redraw clears the page and the sheet with it.
void CloudFleetView::Cover() {
    Node* page = page_.Get();
    if (!page) return;
    // A clear sheet over the page, so a touch during the wait lands nowhere.
    Image& sheet = UI::UiFactory::Panel("Waiting", *page, Platform::Color::Clear(), {0, 0}, {1, 1});
    sheet.SetRaycastTarget(true);
    UI::CommunityLoadingDots::Show(sheet.GetNode());
}

void CloudFleetView::Close() {
    if (leave_) leave_();
}

// A -1 marks a place in the melody where no note has been chosen yet.
void CloudFleetView::ClearChord() {
    note_ = 0;
    melody_ = {-1, -1, -1};
}

// Offline overrules every condition, so callers need to state just the rule of their own button.
void CloudFleetView::Gate(Button& button, bool allowed) const { button.SetInteractable(allowed && !offline_); }

// Sends one order at a time: a second tap during the wait is dropped. A deck is required because
// the order is built from it.
void CloudFleetView::Attempt(std::string_view action, int32_t i, int32_t row) {
    if (busy_ || !state_ || offline_) return;
    // The lock is set before the callback runs. If the reply came back within that call, locking
    // afterwards would undo the release made by Receive.
    SetWaiting(true);
    message_ = nullptr;
    Cover();
    // Built as a local value, so it remains valid even if a reply replaces or clears state_ during
    // the callback.
    const FleetOrder order = state_->Order(std::string(action), i, row);
    if (order_) order_(order);
}

// Works without a deck, unlike Attempt, because it is also the way out of the page shown by
// ShowMissed. The friend is carried over when a deck is there, so the same one is read again.
void CloudFleetView::Reload() {
    if (busy_ || offline_) return;
    SetWaiting(true);
    Cover();
    FleetOrder visit;
    if (state_) visit.Friend = state_->Friend;
    if (order_) order_(visit);
}

// Changes tab without a request. Notice, trade panel and rules belong to the tab being left and
// are dropped.
void CloudFleetView::Move(Tab destination) {
    if (busy_) return;
    message_ = nullptr;
    detail_ = false;
    showHelp_ = false;
    location_ = destination;
    // Opens the display with the piece of the selected slot already picked. Without this, a pick
    // made in the shop would carry over.
    if (destination == Tab::Display && state_) pick_ = CloudFleet::PlaceAt(state_->Shelf, position_) - 1;
    if (destination == Tab::Bell) ClearChord();
    Render();
}

// Goes back one layer at a time: rules, trade panel, tab, then the page itself. Without a deck
// there is no layer to return to, so the page closes.
void CloudFleetView::Back() {
    if (!state_) {
        Close();
        return;
    }
    // Move refuses to act during a wait, so this branch changes the tab itself. The request is not
    // cancelled: busy_ stays set, and Cover is called again because Render removed the sheet.
    if (busy_) {
        if (location_ == entry_) {
            Close();
            return;
        }
        location_ = entry_;
        detail_ = false;
        showHelp_ = false;
        message_ = nullptr;
        Render();
        Cover();
        return;
    }
    if (showHelp_) {
        showHelp_ = false;
        Render();
    } else if (detail_) {
        detail_ = false;
        Render();
    } else if (location_ == Tab::Privacy) {
        Move(Tab::Display);
    } else if (location_ != entry_) {
        Move(entry_);
    } else {
        Close();
    }
}

// Receive clears state_ before calling this, so Render does nothing until a usable deck arrives,
// and Back closes the page.
void CloudFleetView::ShowMissed() {
    Node* page = page_.Get();
    if (!page) return;
    VoyagePage::Clear(*page);
    Node& missed = VoyagePage::Paper(*page, "Missed", 0.02f, 0.31f, 0.98f, 0.69f);
    Parts::Ink(missed, "Issue", "無法確認進度，請重新讀取。", 34, 0.045f, 0.51f, 0.955f, 0.935f,
               TextAnchor::MiddleCenter, true);
    StarCourtArt::Action(
        missed, "Refresh", "重新讀取", [this] { Reload(); }, 0.161f, 0.093f, 0.839f, 0.39f, 32, true);
}

// Takes in each reply, good or bad. The wait ends first, so the page is usable again on every
// path, including the one for an unusable deck.
void CloudFleetView::Receive(std::optional<FleetDeck> next, const FleetOrder& cmd) {
    SetWaiting(false);
    detail_ = false;
    showHelp_ = false;
    if (!Usable(next)) {
        state_.reset();
        ShowMissed();
        return;
    }
    // Saved before ClearChord can wipe the notes, as both the notice and the strike effect still
    // need them.
    const int32_t chord = Chord();
    const bool applied = next->Status == "applied";
    // Compares old and new deck, so it must run before state_ is overwritten. Notes chosen for
    // another day or target no longer fit, and a strike that went through has used them up. A
    // refused strike on the same day and target keeps them.
    if (!state_ || state_->Day != next->Day || state_->Target != next->Target || (applied && cmd.Action == "strike"))
        ClearChord();
    state_ = std::move(next);
    const FleetDeck& deck = *state_;
    if (cmd.Action == "visit") pick_ = CloudFleet::PlaceAt(deck.Shelf, position_) - 1;
    // Leaves the new piece picked after a purchase.
    if (applied && cmd.Action == "trade") pick_ = cmd.Choice;
    message_ = NoticeOf(state_, cmd, chord);
    Render();
    if (!applied) return;
    if (cmd.Action == "strike") {
        // The player may have gone back during the wait, and the strike effect belongs to the bell
        // tab alone.
        if (location_ == Tab::Bell) Strike(chord, deck.LastPower);
        return;
    }
    // Strikes have returned above without a sound from here. Gifts, trades, prizes and claims get
    // the reward sound, while shelf, building and consent get the plain confirmation.
    const bool reward = cmd.Action == "gift" || cmd.Action == "trade" || cmd.Action == "prize" || cmd.Action == "claim";
    Audio::GameAudioService::PlayRuntimeSound(reward ? Audio::GameSfx::RewardClaim : Audio::GameSfx::UiConfirm);
}

// Rebuilds the whole page from the fields on each call, so a handler just sets its fields and
// calls this.
void CloudFleetView::Render() {
    Node* page = page_.Get();
    if (!page || !state_) return;
    VoyagePage::Clear(*page);
    Notice(*page);
    // The rules replace the body of the tab, while the notice drawn before them stays.
    if (showHelp_) {
        DrawRules(*page);
        return;
    }
    switch (location_) {
    case Tab::Bell: DrawBell(*page); break;
    case Tab::Hall: DrawHall(*page); break;
    case Tab::Race: DrawRace(*page); break;
    case Tab::Trade: DrawShop(*page); break;
    case Tab::Display: DrawDisplay(*page); break;
    case Tab::Mail: DrawMail(*page); break;
    case Tab::Privacy: DrawPrivacy(*page); break;
    default: DrawHome(*page); break;
    }
}

void CloudFleetView::Notice(Node& page) {
    UI::StarCourtMedal& card =
        StarCourtArt::Card(page, "FleetMessage", StarCourtArt::Deep, 0.021f, 0.005f, 0.979f, 0.077f);
    // A copy, so message_ survives being moved into the caption and shows again at the next
    // redraw.
    std::function<std::string()> text = message_;
    if (!text) {
        // Offline is tested first, so its hint wins over the texts of the mail and display tabs.
        const std::string_view fallback = offline_                 ? "離線練習　·　不扣次數，不發獎勵"
                                          : location_ == Tab::Mail ? "每日各可寄送與收到 5 份禮物"
                                          : location_ == Tab::Display ? "只展示選定藏品，不影響戰鬥"
                                                                      : "每週一 08:00（UTC+8）更新";
        text = Parts::Fixed(fallback);
    }
    Parts::Made(Parts::Caption(card.GetNode(), "Notice", "", 28, 0.045f, 0.04f, 0.955f, 0.96f, TextAnchor::MiddleCenter,
                               StarCourtArt::Gilt, true),
                std::move(text));
}

void CloudFleetView::DrawHome(Node& page) {
    const FleetDeck& deck = Deck();
    Node& log = StarCourtArt::Card(page, "Logbook", StarCourtArt::Deep, 0.021f, 0.91f, 0.979f, 0.997f).GetNode();
    const std::string ship = deck.Member() ? Core::Match::CoopWeek::Name(deck.Banner) : std::string("星盟遠征");
    Parts::Caption(log, "Ship", ship, 37, 0.04f, 0.059f, 0.54f, 0.95f, TextAnchor::MiddleLeft);
    const int32_t medals = deck.Medals;
    Parts::Made(Parts::Caption(log, "Balance", "", 30, 0.54f, 0.059f, 0.96f, 0.95f, TextAnchor::MiddleRight,
                               StarCourtArt::Gilt),
                [medals] { return GameLanguage::Format("勳章　{0}", medals); });

    for (int32_t n = 0; n < 3; ++n) {
        const Door& door = Doors[static_cast<size_t>(n)];
        std::function<std::string()> line;
        if (n == 0) {
            const int32_t shell = deck.Shell;
            // The shell count appears for a member whose deck is not marked Charted. Everyone else
            // reads the name of the game.
            line = deck.Member() && !deck.Charted ? std::function<std::string()>([shell] {
                return GameLanguage::Format("護甲　{0} / {1}", shell, CloudFleet::Armor);
            })
                                                  : Parts::Fixed("三響破甲");
        } else if (n == 1) {
            const int32_t level = CloudFleet::Port(deck.Wood);
            const int32_t stock = deck.Stock;
            line = [level, stock] { return GameLanguage::Format("建設 Lv.{0}　·　木料 {1}", level, stock); };
        } else {
            const int32_t rank = deck.Rank;
            const int32_t score = deck.Score;
            line = rank >= 1 ? std::function<std::string()>(
                                   [rank, score] { return GameLanguage::Format("第 {0} 名　·　{1} 里", rank, score); })
                             : Parts::Fixed("每週競逐");
        }
        // Three bands of 0.224 from the top down. The last one runs from 0.435 to 0.211, just
        // above the two buttons that end at 0.196.
        const float top = 0.901f - 0.233f * static_cast<float>(n);
        Node& vista = Parts::Vista(page, n, door.title, std::move(line), top - 0.224f, top).GetNode();
        const Tab tab = door.tab;
        StarCourtArt::Action(
            vista, "Pier" + std::to_string(n), door.action, [this, tab] { Move(tab); }, 0.045f, 0.074f, 0.364f, 0.338f,
            29, true);
        // Makes the right part of the vista lead to the same tab. It starts at 0.375, beyond the
        // button's edge at 0.364, so the two areas do not overlap.
        StarCourtArt::Touch(StarCourtArt::Box(vista, "WholePier" + std::to_string(n), 0.375f, 0.04f, 0.97f, 0.954f),
                            [this, tab] { Move(tab); });
    }
    StarCourtArt::Action(
        page, "FleetBazaar", "星盟商店", [this] { Move(Tab::Trade); }, 0.027f, 0.093f, 0.493f, 0.196f, 32, true);
    StarCourtArt::Action(
        page, "FleetShelf", "展示櫃", [this] { Move(Tab::Display); }, 0.507f, 0.093f, 0.973f, 0.196f, 32, false);
}

void CloudFleetView::DrawRules(Node& page) {
    const bool bell = location_ == Tab::Bell;
    Node& ballad = VoyagePage::Paper(page, "Ballad", 0.022f, 0.105f, 0.978f, 0.974f);
    Parts::Ink(ballad, "RulesTitle", bell ? "三響破甲" : "飛舟競賽", 47, 0.07f, 0.887f, 0.93f, 0.996f,
               TextAnchor::MiddleCenter);
    // Every tab other than the bell gets the race rules.
    const auto& rules = bell ? BellRules : RaceRules;
    // Counts from 1 because k is also the printed number, so rule 5 reads entry 4. It ends at
    // 0.193, above the button at 0.146.
    for (int32_t k = 1; k <= 5; ++k) {
        const float top = 0.878f - 0.14f * static_cast<float>(k - 1);
        Parts::Literal(Parts::Ink(ballad, "Number" + std::to_string(k), std::to_string(k), 31, 0.009f, top - 0.125f,
                                  0.088f, top, TextAnchor::MiddleCenter));
        Parts::Ink(ballad, "Rule" + std::to_string(k), rules[static_cast<size_t>(k - 1)], 28, 0.112f, top - 0.125f,
                   0.98f, top, TextAnchor::MiddleLeft, true);
    }
    StarCourtArt::Action(
        ballad, "CloseHelp", "知道了",
        [this] {
            showHelp_ = false;
            Render();
        },
        0.168f, 0.02f, 0.832f, 0.146f, 32, true);
}

} // namespace Pelloran::Screens::Fleet
