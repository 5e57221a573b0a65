/*
 * Runs the festival page: it keeps the last snapshot and a little view state (group, open
 * activity, shelf page, confirmation) and redraws the page from them. Open must come first, since
 * it stores the callbacks and creates the safe area that Build draws into. Build then shows the
 * hero shelf, the index of banners or one activity's detail. Presses leave through Send or Visit
 * as a FestivalRequest, and the answer returns through UpdateBook or Unavailable, which rebuild
 * the page when needed. Update extrapolates the server time between snapshots and asks for a new
 * one when the day, the snow season or the refresh interval has run out.
 */
#include "screens/festival/harbor_festival_view.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/festival/festival_rules.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/meta_art/festival_paintings.h"
#include "screens/meta_art/harbor_relic.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/meta_card_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_festival_motion.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Festival {

using namespace Platform::Canvas;
using Core::Festival::FestivalRules;
using Core::Festival::HarborEvent;
using UI::GameLanguage;
using UI::StarCourtArt;

namespace {

constexpr std::string_view OfflineText = "連線後可確認活動進度";
constexpr std::string_view DailyText = "每日 08:00（UTC+8）更新";
constexpr std::string_view WeeklyText = "每週一 08:00（UTC+8）更新";
constexpr std::string_view ClosedText = "目前未開放";
constexpr std::string_view SeasonText = "星燈祭　{0} – {1}（UTC+8）";

// Takes the moment as an argument so that callers can test the same window at two times, as Update
// does to notice the season starting or ending between snapshots.
bool SnowAt(const FestivalSnapshot& s, int64_t utc) { return s.Window.Snow(utc); }

std::string SeasonDates(const FestivalSnapshot& s) {
    return GameLanguage::Format(SeasonText, HarborFestivalView::LocalDate(s.Window.Opens),
                                HarborFestivalView::LocalDate(s.Window.Closes));
}

} // namespace

// Engine time since startup, used only to measure how long ago a snapshot arrived. Calendar
// decisions add that span to the snapshot's ServerUtc, so the device's own clock plays no part.
double HarborFestivalView::Now() const { return GetNode().GetScene().GetEngine().RealtimeSinceStartupAsDouble(); }

// Can be called again on the same view: callbacks, heroes and navigation are replaced, while the
// background and safe area are created once and reused.
void HarborFestivalView::Open(const FestivalSnapshot* saved, int32_t tab, int32_t selected, const UnitList& units,
                              UnitVisual resolve, std::function<void()> back, Submit submit, Practice exhibition,
                              Play battle) {
    heroes_.clear();
    // Null units are dropped here, which lets the sort below and SuggestWish dereference entries
    // without a test.
    for (const auto& unit : units)
        if (unit && FestivalRules::IsHero(unit->Id())) heroes_.push_back(unit);
    // Highest rarity first; the id settles ties, so the order does not depend on how the caller
    // listed the units.
    std::sort(heroes_.begin(), heroes_.end(), [](const auto& a, const auto& b) {
        const auto ra = static_cast<int32_t>(a->Rarity()), rb = static_cast<int32_t>(b->Rarity());
        return ra != rb ? ra > rb : a->Id() < b->Id();
    });
    art_ = std::move(resolve);
    exit_ = std::move(back);
    request_ = std::move(submit);
    practice_ = std::move(exhibition);
    play_ = std::move(battle);
    if (saved)
        state_ = *saved;
    else
        state_.reset();
    // Out-of-range arguments are pulled in rather than rejected: tab 7 opens group 2. For
    // selected, -1 is a valid value and means the index; likewise -1 in heroPage_ and
    // confirmation_ means none is open.
    group_ = std::clamp(tab, 0, 2);
    selected_ = std::clamp(selected, -1, 8);
    heroPage_ = -1;
    confirmation_ = -1;
    suggested_.clear();
    offline_ = false;

    if (!GetNode().FindChild("HarborDome"))
        UI::CrystalUi::Background(GetNode(), "HarborDome", "UI/LobbyRefresh/WishAtlas");
    if (!safe_) safe_ = &UI::MetaCardUi::SafeArea(GetNode());
    // The age of the saved snapshot counts from now, as if it had just arrived.
    refreshed_ = Now();
    tick_ = 0;
    ReceiveUpdates(true, false);
    Build();
}

// Replaces the whole page from the current state. Callers change the state first and then build;
// nodes from an earlier build must not be kept.
void HarborFestivalView::Build() {
    if (Node* old = page_.Get()) {
        // The press that asked for this build may still be running inside the old page.
        old->SetName("FestivalFolioRetired");
        old->SetActive(false);
        old->Destroy();
    }
    Node& page = StarCourtArt::Box(*safe_, "FestivalFolio", 0, 0, 1, 1);
    page_ = &page;
    // Cleared before anything new is drawn, because the shelf path returns before the assignments
    // further down. Note and SetWaiting test these references and do nothing while they are null.
    notice_ = nullptr;
    controls_ = nullptr;

    StarCourtArt::Action(
        page, "HarborBack", "返回", [this] { Back(); }, 0.045f, 0.917f, 0.221f, 0.982f, 31, false);
    StarCourtArt::Label(page, "HarborTitle", heroPage_ >= 0 ? "選擇心願" : "星港遠征", 50, 0.226f, 0.9f, 0.775f, 0.993f,
                        TextAnchor::MiddleCenter, std::nullopt, false);
    if (heroPage_ >= 0) {
        DrawShelf();
        return;
    }

    // Everything that can be locked during a request goes under this box. The back button and
    // title hang on the page itself, so leaving stays possible while a request is pending.
    Node& actions = StarCourtArt::Box(page, "HarborActions", 0, 0, 1, 1);
    CanvasGroup& group = actions.AddComponent<CanvasGroup>();
    // The lock applies only with an activity open; on the index the player can still switch groups
    // and open banners. SetWaiting repeats this condition and the two must stay the same.
    group.SetInteractable(!(pending_ && selected_ >= 0));
    controls_ = &actions;

    if (offline_) {
        StarCourtArt::Action(
            actions, "ReconnectHarbor", "重試",
            [this] {
                // Visit does not look at pending_ itself, so this button does.
                if (!pending_) Visit();
            },
            0.785f, 0.916f, 0.95f, 0.98f, 29, true);
    } else if (state_ && SnowAt(*state_, state_->ServerUtc)) {
        Node& counter =
            StarCourtArt::Card(actions, "SnowCounter", StarCourtArt::Deep, 0.773f, 0.917f, 0.966f, 0.98f).GetNode();
        MetaArt::HarborRelic::Place(counter, MetaArt::HarborRelic::Relic::Crystal, "SnowGem", 0.069f, 0.156f, 0.389f,
                                    0.844f, false);
        // The snow window can be open in a snapshot that has no book; the counter then shows 0.
        const int32_t frost = state_->Book ? state_->Book->Frost : 0;
        StarCourtArt::Label(counter, "Snow", GameLanguage::Format("{0:N0}", frost), 31, 0.374f, 0.07f, 0.945f, 0.93f,
                            TextAnchor::MiddleCenter, std::nullopt, false);
        // The counter doubles as a shortcut to the winter activity, except when that is already
        // open. The group is switched first so that Back returns to the tab holding that banner.
        if (selected_ != static_cast<int32_t>(HarborEvent::Winter))
            StarCourtArt::Touch(counter, [this] {
                group_ = 2;
                OpenActivity(static_cast<int32_t>(HarborEvent::Winter));
            });
    }

    Text& notice = StarCourtArt::Label(actions, "HarborNotice", "", 26, 0.044f, 0.008f, 0.956f, 0.067f,
                                       TextAnchor::MiddleCenter, std::nullopt, true);
    notice_ = &notice;
    // The default line. Index and Detail run afterwards and may replace it with the weekly or
    // season text, so this call has to come before them.
    Note(offline_ ? OfflineText : DailyText);

    if (selected_ < 0)
        Index(actions);
    else
        Detail(actions);
}

// Drops the shelf page, confirmation and suggested hero, which belong to the activity that was
// open before.
void HarborFestivalView::OpenActivity(int32_t activity) {
    selected_ = activity;
    heroPage_ = -1;
    confirmation_ = -1;
    suggested_.clear();
    Build();
}

// Works without a snapshot too: Season, Day and Revision then keep the request's default values.
// It does not clear offline_; that waits for an answer in UpdateBook.
void HarborFestivalView::Visit() {
    if (!request_) return;
    FestivalRequest visit;
    visit.Action = "visit";
    if (state_) {
        visit.Season = state_->Window.Key;
        if (state_->Book) {
            visit.Day = state_->Book->Day;
            visit.Revision = state_->Book->Revision;
        }
    }
    request_(visit);
}

// Draws the three group tabs and the three banners of the current group.
void HarborFestivalView::Index(Node& actions) {
    for (int32_t n = 0; n < 3; ++n) {
        const float x = 0.31f * static_cast<float>(n);
        StarCourtArt::Action(
            actions, "HarborGroup" + std::to_string(n), Groups[static_cast<size_t>(n)],
            [this, n] {
                group_ = n;
                selected_ = -1;
                heroPage_ = -1;
                confirmation_ = -1;
                suggested_.clear();
                Build();
            },
            0.041f + x, 0.816f, 0.337f + x, 0.89f, 31, n == group_);
    }
    for (int32_t s = 0; s < 3; ++s) {
        // Order maps a place on screen to an activity number. Group 1, slot 0 reads entry 3, which
        // is activity 1; the number then selects the name, story, painting and rules.
        const int32_t a = Order[static_cast<size_t>(3 * group_ + s)];
        const float y = 0.244f * static_cast<float>(s);
        Node& slot =
            StarCourtArt::Box(actions, "HarborSlot" + std::to_string(a), 0.036f, 0.569f - y, 0.964f, 0.803f - y);
        Node& fit = StarCourtArt::Fit(StarCourtArt::Box(slot, "BannerFit", 0, 0, 1, 1), 2.73f);
        Node& card =
            StarCourtArt::Card(fit, "HarborCard" + std::to_string(a), StarCourtArt::Deep, 0, 0, 1, 1).GetNode();
        Paint(card, a);
        StarCourtArt::Label(card, "EventName", Names[static_cast<size_t>(a)], 44, 0.05f, 0.646f, 0.404f, 0.924f,
                            TextAnchor::MiddleLeft, std::nullopt, false);
        StarCourtArt::Label(card, "Summary", Stories[static_cast<size_t>(a)], 26, 0.052f, 0.325f, 0.398f, 0.654f,
                            TextAnchor::MiddleLeft, std::nullopt, true);
        const bool ready = Ready(a);
        // The closed caption needs a known, current snapshot. With no snapshot or while offline
        // the banner keeps the ordinary "go" caption, and the detail card explains that progress
        // cannot be confirmed.
        const std::string_view caption = ready ? "可領取" : (!state_ || offline_ || Available(a)) ? "前往" : ClosedText;
        auto open = [this, a] { OpenActivity(a); };
        Button& enter = StarCourtArt::Action(card, "EnterHarbor" + std::to_string(a), caption, open, 0.047f, 0.081f,
                                             0.348f, 0.302f, 29, ready);
        if (ready) UI::EnamelGlint::ButtonSheen(enter.GetNode());
        // The painted part of the banner opens the activity as well. It starts at 0.386, to the
        // right of the button's edge at 0.348, so the two touch areas do not overlap.
        StarCourtArt::Touch(StarCourtArt::Box(card, "PaintingHit" + std::to_string(a), 0.386f, 0.058f, 0.97f, 0.949f),
                            open);
    }
    // Group 0, and group 2 without a current snapshot, keep the line that Build has already set.
    if (group_ == 1)
        Note(WeeklyText);
    else if (group_ == 2 && state_ && !offline_)
        Note(SeasonDates(*state_));
}

// Draws the open activity: its painting on top and a ledger below, filled by the activity's own
// card or by a notice. It expects selected_ in 0 to 8, as it indexes Names and Stories directly.
void HarborFestivalView::Detail(Node& actions) {
    const int32_t a = selected_;
    Node& scene = StarCourtArt::Box(actions, "EventScene", 0.036f, 0.649f, 0.964f, 0.904f);
    Node& fit = StarCourtArt::Fit(StarCourtArt::Box(scene, "CanvasFit", 0, 0, 1, 1), 2.72f);
    Node& art = StarCourtArt::Card(fit, "DetailScene" + std::to_string(a), StarCourtArt::Deep, 0, 0, 1, 1).GetNode();
    Paint(art, a);
    StarCourtArt::Label(art, "Chapter", Names[static_cast<size_t>(a)], 45, 0.051f, 0.539f, 0.405f, 0.879f,
                        TextAnchor::MiddleLeft, std::nullopt, false);
    StarCourtArt::Label(art, "Story", Stories[static_cast<size_t>(a)], 29, 0.051f, 0.105f, 0.398f, 0.549f,
                        TextAnchor::MiddleLeft, std::nullopt, true);

    Node& ledger = UI::CrystalUi::Card("HarborLedger", actions, {0.038f, 0.082f}, {0.962f, 0.635f}, 0).GetNode();
    // The card's ink headlines and rules need a light sheet under them; the theme's crystal surface is dark.
    StarCourtArt::Card(ledger, "LedgerPaper", StarCourtArt::Ivory, 0.02f, 0.018f, 0.98f, 0.982f)
        .SetRaycastTarget(false);
    // The box handed to each card as p; the fractions used in the card kit are relative to it.
    Node& p = StarCourtArt::Box(ledger, "Entries", 0.044f, 0.043f, 0.956f, 0.955f);

    // This test is what allows the card methods to use the book without checking it.
    if (Available(a)) {
        if (a == 1 || a == 4 || a == 5 || a == 6) Note(WeeklyText);
        switch (static_cast<HarborEvent>(a)) {
        case HarborEvent::CheckIn: CheckIn(p); break;
        case HarborEvent::Voyage: Voyage(p); break;
        case HarborEvent::FirstWin: FirstWin(p); break;
        case HarborEvent::Wish: Wish(p); break;
        case HarborEvent::Visitor: Guest(p); break;
        case HarborEvent::Bingo: Bingo(p); break;
        case HarborEvent::SkyWhale: Whale(p); break;
        case HarborEvent::Return: Return(p); break;
        case HarborEvent::Winter: Shop(p); break;
        }
        return;
    }
    // Available has failed, for one of two reasons: the state cannot be confirmed, or the activity
    // is closed. Only the second guarantees a snapshot, which is why the season dates below are
    // read only when unknown is false.
    const bool unknown = !state_ || offline_;
    StarCourtArt::Label(p, "Notice", unknown ? OfflineText : ClosedText, 38, 0.06f, 0.37f, 0.94f, 0.675f,
                        TextAnchor::MiddleCenter, StarCourtArt::Ink, true);
    if (!unknown && a == static_cast<int32_t>(HarborEvent::Winter))
        Note(SeasonDates(*state_));
    else if (offline_)
        StarCourtArt::Action(
            p, "Retry", "重試", [this] { Visit(); }, 0.22f, 0.151f, 0.78f, 0.286f, 32, true);
}

// Each sheet holds three paintings stacked vertically, so activity 4 uses book 1, row 1. Static,
// because it depends on nothing but the activity number.
void HarborFestivalView::Paint(Node& host, int32_t activity) {
    const int32_t a = std::clamp(activity, 0, 8);
    const std::string_view book = MetaArt::FestivalPaintings::Books[static_cast<size_t>(a / 3)];
    RawImage& art =
        StarCourtArt::Art(host, "HarborPainting", "LobbyRefresh/" + std::string(book), 0.014f, 0.035f, 0.986f, 0.965f);
    // A texture id of 0 means the installed sheet was not found; the sheet from FestivalPaintings
    // takes its place if there is one. White leaves the picture's own colours untinted.
    if (!art.Texture().id)
        if (const auto sheet = MetaArt::FestivalPaintings::Sheet(book)) {
            art.SetTexture(sheet->Handle());
            art.SetColor(Platform::Color::White());
        }
    // Row 0 is the top third, hence 2 - a % 3. For row 1 the rect starts at 0.3373 and ends near
    // 0.6627, just inside the third from 0.3333 to 0.6667, so no strip of a neighbouring painting
    // shows at the edge.
    art.SetUvRect({0.003f, static_cast<float>(2 - a % 3) / 3.0f + 0.004f, 0.994f, 0.32533336f});
    UI::StarFestivalMotion::Illuminate(art.GetNode(), a);
}

// Switches the existing group instead of rebuilding, so the card stays as it is during a request.
// If no controls exist, the flag is still kept and the next Build applies it.
void HarborFestivalView::SetWaiting(bool on) {
    pending_ = on;
    if (Node* actions = controls_.Get())
        if (auto* group = actions->GetComponent<CanvasGroup>()) group->SetInteractable(!(pending_ && selected_ >= 0));
}

// Keeps the last snapshot, but offline_ makes Available false for all activities until UpdateBook
// brings a new one.
void HarborFestivalView::Unavailable() {
    offline_ = true;
    Build();
    // Repeated after Build because Index replaces the offline line with the weekly text on group
    // 1.
    Note(OfflineText);
}

// Stores the snapshot and redraws only if something visible may have changed. The comparison has
// to finish before state_ is overwritten, since old refers to it.
void HarborFestivalView::UpdateBook(const FestivalSnapshot& data, bool approved) {
    // The first snapshot, or one that ends an offline spell, forces a redraw, because the page on
    // screen was drawn without confirmed data.
    bool changed = !state_ || offline_;
    if (!changed) {
        const FestivalSnapshot& old = *state_;
        // A missing book counts as revision -1. The book's contents are not compared one by one: a
        // change in them shows up here only through a new revision.
        const int64_t was = old.Book ? old.Book->Revision : -1, now = data.Book ? data.Book->Revision : -1;
        const auto &w = old.Window, &n = data.Window;
        // ServerUtc differs between snapshots simply because time passes, so it counts only where
        // it moves across the edge of the snow window.
        changed = was != now || old.SharedDamage != data.SharedDamage || w.Key != n.Key || w.Disabled != n.Disabled ||
                  w.WhaleLife != n.WhaleLife || w.Opens != n.Opens || w.Closes != n.Closes ||
                  SnowAt(old, old.ServerUtc) != SnowAt(data, data.ServerUtc);
    }
    state_ = data;
    tick_ = 0;
    refreshed_ = Now();
    // Must precede the Available call below, which returns false for as long as offline_ is set.
    offline_ = false;
    // An applied action ends its confirmation or shelf step, and so does an activity that has
    // closed in the meantime. The activity itself stays selected, so its detail card shows the
    // result or the closed notice.
    if (approved || (selected_ >= 0 && !Available(selected_))) {
        heroPage_ = -1;
        confirmation_ = -1;
    }
    // A routine refresh with nothing new ends here, leaving the nodes on screen and their running
    // motion untouched.
    if (!approved && !changed) return;
    Build();
    if (approved && page_) UI::EnamelGlint::Appear(*page_);
}

void HarborFestivalView::Note(std::string_view text) {
    if (Text* notice = notice_.Get()) notice->SetText(GameLanguage::Translate(text));
}

// Preselects a hero on the wish card. Ignored unless that card is open and the id belongs to the
// hero list built by Open, so suggested_ never takes an unknown id from here.
void HarborFestivalView::SuggestWish(std::string_view unitId) {
    if (selected_ != static_cast<int32_t>(HarborEvent::Wish) || unitId.empty()) return;
    const bool known =
        std::any_of(heroes_.begin(), heroes_.end(), [unitId](const auto& unit) { return unit->Id() == unitId; });
    if (!known) return;
    suggested_ = std::string(unitId);
    Build();
}

const char* HarborFestivalView::Keepsake(int32_t bits) { return MetaArt::HarborRelic::KeepsakeName(bits); }

// Tells whether an activity can be shown and acted on. Detail, Ready, Send and UpdateBook all rely
// on it, so a new condition for opening an activity belongs here.
bool HarborFestivalView::Available(int32_t activity) const {
    // A reply without a book is malformed: nothing in it can be shown or acted on.
    if (!state_ || !state_->Book || offline_ || activity < 0 || activity > 8) return false;
    const auto item = static_cast<HarborEvent>(activity);
    if (!state_->Window.Enabled(item)) return false;
    // Winter also needs the snow window, judged at the snapshot's time and not at the present
    // moment. The answer therefore stays fixed until the next snapshot, which Update requests when
    // the window's edge is passed.
    return item != HarborEvent::Winter || SnowAt(*state_, state_->ServerUtc);
}

// Tells whether the player can claim or buy something right now; the index uses it for the claim
// caption and the sheen.
bool HarborFestivalView::Ready(int32_t activity) const {
    if (!Available(activity)) return false;
    const FestivalBook& b = *state_->Book;
    switch (static_cast<HarborEvent>(activity)) {
    case HarborEvent::CheckIn: return b.LastCheckIn != b.Day;
    case HarborEvent::Wish:
        // Tiers 0 to 2 can be claimed. The tier test comes first, so WishGoal is not asked about a
        // tier beyond them; the bingo case does the same with BingoGoal.
        return !b.Wish.empty() && b.WishTier <= 2 && b.Matches >= FestivalRules::WishGoal(b.WishTier);
    case HarborEvent::Voyage:
        return b.Route >= 1 && !b.VoyageClaimed && b.Step(b.Route) - b.RouteGoal >= b.VoyageTarget();
    case HarborEvent::FirstWin: return !b.WonChest && b.TodayWins > 0;
    // Never reports a claim, so this banner keeps its ordinary caption.
    case HarborEvent::Visitor: return false;
    case HarborEvent::Bingo: return b.BingoTiers <= 2 && b.LinesLit() >= FestivalRules::BingoGoal(b.BingoTiers);
    case HarborEvent::SkyWhale:
        // Beating the whale is a shared result, but a player who dealt no damage has nothing to
        // claim.
        return !b.WhaleClaimed && b.WhaleDamage >= 1 && state_->SharedDamage >= state_->Window.WhaleLife;
    case HarborEvent::Return:
        if (!b.Returning()) return false;
        // Bit j of HomeMask marks a task as already claimed. With a mask of 5, tasks 0 and 2 are
        // skipped and only task 1 can make the activity ready.
        for (int32_t j = 0; j < 3; ++j)
            if ((b.HomeMask & (1 << j)) == 0 && b.HomeStep(j) >= b.HomeTarget(j)) return true;
        return false;
    case HarborEvent::Winter: {
        // Without a Paid record the player owns no keepsakes, so both offers count as open.
        const int32_t owned = b.Paid ? b.Paid->Keepsakes : 0;
        // Any affordable offer is enough. With 9 frost and nothing owned, the 8-frost keepsake
        // qualifies; once bit 2 is owned, 9 frost still qualifies through the 3-frost offer if
        // ShopToday is false.
        return (b.Frost >= 12 && (owned & 1) == 0) || (b.Frost >= 8 && (owned & 2) == 0) ||
               (b.Frost >= 3 && !b.ShopToday);
    }
    }
    return false;
}

// The way out for player actions. A refused call is dropped without a message, and nothing is
// marked as pending here: pending_ changes only through SetWaiting.
void HarborFestivalView::Send(const std::string& action, int32_t option, const std::string& hero) {
    if (pending_ || offline_ || !state_ || !state_->Book || !request_) return;
    if (selected_ >= 0 && !Available(selected_)) return;
    FestivalRequest request;
    request.Action = action;
    request.Hero = hero;
    request.Option = option;
    // Day, revision and season name the snapshot the player was looking at, so the receiver can
    // tell a press made on an outdated page.
    request.Day = state_->Book->Day;
    request.Revision = state_->Book->Revision;
    request.Season = state_->Window.Key;
    request_(request);
}

// Goes back one level per press, innermost first: confirmation, shelf, activity, then the exit
// callback. A new nested view needs its own branch before the one that contains it.
void HarborFestivalView::Back() {
    if (confirmation_ >= 0) {
        confirmation_ = -1;
    } else if (heroPage_ >= 0) {
        heroPage_ = -1;
    } else if (selected_ >= 0) {
        selected_ = -1;
        confirmation_ = -1;
        suggested_.clear();
    } else {
        // Returns without Build, as the page is being left.
        if (exit_) exit_();
        return;
    }
    Build();
}

void HarborFestivalView::Update(float) {
    if (!state_ || !state_->Book || pending_ || offline_ || !GetNode().ActiveInHierarchy()) return;
    // Whole seconds since the snapshot arrived, never below 0. Comparing with tick_ limits the
    // work below to once per second instead of once per frame.
    const auto tick = static_cast<int64_t>(std::floor(std::max(0.0, Now() - refreshed_)));
    if (tick == tick_) return;
    tick_ = tick;
    const int64_t now = state_->ServerUtc + tick;
    // The festival day of the estimated server time. When it no longer matches the book's day, a
    // refresh goes out at once, whatever the interval.
    const bool sameDay = FestivalRules::Date(now) == state_->Book->Day;
    const bool sameSeason = SnowAt(*state_, now) == SnowAt(*state_, state_->ServerUtc);
    const int32_t wait =
        selected_ == static_cast<int32_t>(HarborEvent::SkyWhale) ? WhaleRefreshSeconds : RefreshSeconds;
    // Otherwise the refresh waits 30 seconds on the whale card and 120 elsewhere. Until UpdateBook
    // resets refreshed_, or pending_ or offline_ is set, each further second asks again.
    if (sameDay && sameSeason && tick < wait) return;
    Visit();
}

// ---- the card kit

void HarborFestivalView::Lead(Node& p, std::string_view text) {
    StarCourtArt::Label(p, "Goal", text, 39, 0.025f, 0.842f, 0.975f, 0.987f, TextAnchor::MiddleCenter,
                        StarCourtArt::Ink, true);
}

void HarborFestivalView::Tip(Node& p, std::string_view text) {
    StarCourtArt::Label(p, "Conditions", text, 28, 0.04f, 0.164f, 0.96f, 0.314f, TextAnchor::MiddleCenter,
                        StarCourtArt::Ink, true);
}

// The action decides the look: with one, a button; with an empty function or nullptr, a plain
// stamp that cannot be pressed.
void HarborFestivalView::Footer(Node& p, std::string_view text, std::function<void()> action) {
    if (action) {
        StarCourtArt::Action(p, "HarborPrimary", text, std::move(action), 0.153f, 0.015f, 0.847f, 0.166f, 34, true);
        return;
    }
    Node& stamp = StarCourtArt::Card(p, "Stamp", StarCourtArt::Jade, 0.165f, 0.021f, 0.835f, 0.154f).GetNode();
    StarCourtArt::Label(stamp, "StampText", text, 33, 0.041f, 0.095f, 0.959f, 0.905f, TextAnchor::MiddleCenter,
                        std::nullopt, false);
}

// Draws one of three rows in a card. The start of id selects the picture, so callers must keep the
// "Route" and "Goods" prefixes; any other id gets a pennant, swords or trophy by index. The row is
// returned so that callers can add to it.
Node& HarborFestivalView::Strip(Node& p, const std::string& id, int32_t index, std::string_view line,
                                std::string_view summary, std::string_view caption, std::function<void()> action,
                                bool good) {
    using MetaArt::HarborRelic;
    using UI::LobbyIcon;
    // Clamped because only three rows fit. Index 2 gives y = 0.422, so the row spans 0.207 to
    // 0.403.
    const int32_t i = std::clamp(index, 0, 2);
    const float y = 0.211f * static_cast<float>(i);
    Node& row = StarCourtArt::Card(p, id, good ? StarCourtArt::Jade : StarCourtArt::Deep, 0.019f, 0.629f - y, 0.981f,
                                   0.825f - y)
                    .GetNode();
    Node& cargo = StarCourtArt::Square(row, "Cargo", 0.024f, 0.122f, 0.179f, 0.878f);
    if (id.starts_with("Route")) {
        // Relies on the order of the Relic enum: values 6 to 8 must remain the destinations of
        // routes 1 to 3.
        HarborRelic::Place(cargo, static_cast<HarborRelic::Relic>(6 + i), "Destination", 0, 0, 1, 1, false);
    } else if (id.starts_with("Goods")) {
        if (i < 2)
            HarborRelic::Place(cargo, static_cast<HarborRelic::Relic>(i), "RewardSlot", 0, 0, 1, 1, false);
        else
            UI::LobbyChrome::Icon(cargo, LobbyIcon::Coin, {0, 0}, {1, 1});
    } else if (i == 0) {
        HarborRelic::Place(cargo, HarborRelic::Relic::Pennant, "Flag", 0, 0, 1, 1, false);
    } else {
        UI::LobbyChrome::Icon(cargo, i == 1 ? LobbyIcon::Swords : LobbyIcon::Trophy, {0, 0}, {1, 1});
    }
    StarCourtArt::Label(row, "Info", line, 31, 0.192f, 0.46f, 0.645f, 0.903f, TextAnchor::MiddleLeft, std::nullopt,
                        false);
    StarCourtArt::Label(row, "Award", summary, 25, 0.192f, 0.081f, 0.645f, 0.49f, TextAnchor::MiddleLeft, std::nullopt,
                        false);
    if (action)
        StarCourtArt::Action(row, "Go" + id, caption, std::move(action), 0.658f, 0.175f, 0.959f, 0.825f, 28, true);
    else
        StarCourtArt::Label(row, "State", caption, 28, 0.651f, 0.138f, 0.956f, 0.873f, TextAnchor::MiddleCenter,
                            StarCourtArt::Gilt, true);
    return row;
}

void HarborFestivalView::Meter(Node& p, int32_t count, int32_t goal, float y) {
    Node& well = StarCourtArt::Card(p, "ProgressWell", StarCourtArt::Deep, 0.065f, y, 0.935f, y + 0.085f).GetNode();
    Node& gauge = StarCourtArt::Box(well, "Gauge", 0.025f, 0.214f, 0.975f, 0.81f);
    Image& fill = UI::UiFactory::Panel("Fill", gauge, StarCourtArt::Jade, {0, 0}, {1, 1});
    // The bar's panels are decoration and must not catch touches.
    fill.SetRaycastTarget(false);
    Image& edge = UI::UiFactory::Panel("Edge", fill.GetNode(), Platform::Color::FromBytes(140, 235, 220, 197),
                                       {0, 0.855f}, {1, 1});
    edge.SetRaycastTarget(false);
    // Raising the goal to at least 1 avoids a division by zero. A count of 3 with goal 5 gives
    // 0.6, and 7 with goal 5 stops at 1.
    const float share = std::clamp(static_cast<float>(count) / static_cast<float>(std::max(goal, 1)), 0.0f, 1.0f);
    fill.GetNode().AddComponent<MetaArt::FestivalGauge>().Run(share);
    StarCourtArt::Label(well, "Amount", Fraction(count, goal), 28, 0.014f, 0.093f, 0.986f, 0.91f,
                        TextAnchor::MiddleCenter, std::nullopt, false);
}

std::string HarborFestivalView::Gold(int32_t n) { return GameLanguage::Format("{0:N0} 金幣", n); }

// Caps the value at the goal, so 7 of 5 reads "5 / 5". A negative value is shown as it is.
std::string HarborFestivalView::Fraction(int32_t value, int32_t goal) {
    return GameLanguage::Format("{0} / {1}", std::min(value, goal), goal);
}

// Adds the crystals to the text only if the snapshot falls inside the snow window; otherwise the
// gold stands alone.
std::string HarborFestivalView::Spoils(int32_t gold, int32_t crystals) const {
    if (state_ && SnowAt(*state_, state_->ServerUtc))
        return GameLanguage::Format("{0}　·　雪晶 ×{1}", Gold(gold), crystals);
    return Gold(gold);
}

// Formats Unix seconds as month/day hour:minute in UTC+8, whatever the device's time zone. The
// eight hours are added first, so the date rolls over with the local day: 0 gives "01/01 08:00".
std::string HarborFestivalView::LocalDate(int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds at{std::chrono::seconds(seconds + 8 * 3600)};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss clock{at - day};
    // The result takes 11 characters and a terminator, which fits in 16.
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u %02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()));
    return text;
}

} // namespace Pelloran::Screens::Festival
