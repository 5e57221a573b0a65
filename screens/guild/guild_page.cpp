/*
 * Shows the weekly guild challenge and carries out guild changes through a request function
 * supplied by the owner. StartPage stores the callbacks and starts a fetch; Run sends one call at
 * a time, hands the reply to Apply and redraws. Buttons lead through Change back into the same
 * path, so a refresh and a change share their checks and error handling. Redraw chooses between
 * the main page and the member list, while the create, join, invite and confirm pages are drawn by
 * their own Show methods. Every page goes through Fresh, which destroys the previous one, so
 * widgets must not be kept across a redraw. OnDisable abandons the running call, and Run checks
 * ownership after waiting, before it touches the page.
 */
#include "screens/guild/guild_page.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/battle/pvp_boss_catalog.h"
#include "core/match/coop_week.h"
#include "platform/async/delay.h"
#include "platform/async/when_any.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "platform/device/system_clipboard.h"
#include "screens/chart/star_chart_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/season_orbit.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Guild {

namespace Ui = Platform::Canvas;
using Chart::StarChartView;
using Core::Match::CoopWeek;
using Core::Online::GuildAction;
using Core::Online::GuildSummary;
using UI::GameLanguage;
using Anchor = Ui::TextAnchor;

namespace {

constexpr std::string_view OfflineNotice = "登入遊戲帳號後可參加每週挑戰和星盟。";
constexpr std::string_view SyncNotice = "同步中…";
constexpr std::string_view UpdateNotice = "每週一早上八點更新（台灣）";
constexpr std::string_view ShortCode = "請輸入完整的八碼邀請碼。";

void TeamIcon(Ui::Node& p, float l, float b, float r, float t) {
    UI::LobbyChrome::ToolIcon(p, UI::LobbyChrome::GuildTool::Team, {l, b}, {r, t});
}

// A text made from data: shown now and made again in each language.
Ui::Text& Made(Ui::Node& p, std::string name, std::function<std::string()> make, float size, float l, float b, float r,
               float t, Anchor align, bool wrap) {
    // make has to run here, before the next line moves it into Reformat.
    Ui::Text& text = StarChartView::Text(p, std::move(name), make(), size, l, b, r, t, align, wrap);
    return UI::VexmoorText::Reformat(text, std::move(make));
}

// Two fixed texts on two lines, each translated on its own.
std::function<std::string()> Lines(std::string_view first, std::string_view second) {
    // The returned function holds views, not copies, so both texts must outlive the label.
    // ShowConfirm passes string literals, which do.
    return [first, second] { return GameLanguage::Translate(first) + "\n" + GameLanguage::Translate(second); };
}

// Replaces the title of a finished button with one built from data; a button without a "Label"
// text is left as it is.
void Caption(Ui::Button& button, std::function<std::string()> make) {
    if (Ui::Node* label = button.GetNode().FindDescendant("Label"))
        if (auto* text = label->GetComponent<Ui::Text>()) UI::VexmoorText::Reformat(*text, std::move(make));
}

// The skill text on short lines: each sentence on its own, or a single sentence broken at its first comma.
std::string Reshape(std::string text) {
    // Full stops are dropped and become line breaks: "A。B" gives A and B on two lines. The comma
    // is tried only if no full stop was found, so "A，B" also gives two lines, and only its first
    // comma is replaced.
    constexpr std::string_view Stop = "。", Comma = "，";
    std::string out;
    for (size_t at = 0;;) {
        const size_t stop = text.find(Stop, at);
        if (stop == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, stop - at);
        out += '\n';
        // Stop.size() counts bytes, so the search resumes after the whole mark and not in the
        // middle of it.
        at = stop + Stop.size();
    }
    if (out.find('\n') == std::string::npos)
        if (const size_t comma = out.find(Comma); comma != std::string::npos) out.replace(comma, Comma.size(), "\n");
    return out;
}

// Any action not named here, "create" among them, gets the last notice.
std::string_view ActionNotice(std::string_view action) {
    if (action == "join") return "已加入星盟。";
    if (action == "leave") return "已離開星盟，個人進度保留。";
    if (action == "rotate") return "邀請碼已更新。";
    return "星盟已建立，現在可以邀請好友。";
}

} // namespace

// Unknown codes and the empty code share the last notice; Run passes an empty code when the
// request throws. The two codes for outdated membership share a notice, and Apply also drops the
// stored summary for both.
std::string_view GuildPage::Error(std::string_view code) {
    if (code == "guild-full") return "該星盟的名額已滿。";
    if (code == "guild-invite") return "邀請碼無效或已更新，請向成員索取新碼。";
    if (code == "guild-leader") return "只有盟主可以更新邀請碼。";
    if (code == "guild-stale" || code == "guild-already-member") return "成員資料已更新，請重新整理。";
    if (code == "signed-out") return "請重新登入後查看星盟。";
    return "未取得最新紀錄，請重新整理確認。";
}

char32_t GuildPage::CodeCharacter(char32_t typed) {
    // Folds lower case to upper: 'b' is 0x62, and 0x62 - 0x61 + 0x41 gives 0x42, 'B'.
    const char32_t upper = typed >= U'a' && typed <= U'z' ? typed - U'a' + U'A' : typed;
    // Must come before the cast to char below. A wider character would be cut to its low byte, so
    // U+0141 would turn into 0x41 and be taken for the letter A.
    if (upper >= 0x80) return 0;
    return CodeAlphabet.find(static_cast<char>(upper)) == std::string_view::npos ? 0 : upper;
}

void GuildPage::StartPage(std::string stamp, Request request, Art art, std::function<void()> enter) {
    // The stamp is needed before any reply arrives, because DrawMain works out the boss from it.
    week_ = std::move(stamp);
    send_ = std::move(request);
    icon_ = std::move(art);
    play_ = std::move(enter);
    // With a request function the first drawing happens inside Run, which returns without drawing
    // if the page is not active and enabled. Without one the page is offline: it shows the sign-in
    // notice and fetches nothing.
    if (send_) {
        Fetch();
        return;
    }
    notice_ = std::string(OfflineNotice);
    Redraw();
}

// Without a change this is a plain refresh; with one, the action travels in the same request and
// its answer is handled the same way.
void GuildPage::Fetch(std::optional<GuildAction> change) { Run(this, std::move(change)); }

// Takes a Ref and not a bare pointer, because the page can be destroyed while the call waits. The
// pointer is fetched again after each wait before it is used. A call made while another is
// running, without a request function or on an inactive page ends at once and changes nothing.
Platform::Task<void> GuildPage::Run(Ui::Ref<GuildPage> self, std::optional<GuildAction> change) {
    GuildPage* page = self.Get();
    if (!page || page->Busy() || !page->send_ || !page->IsActiveAndEnabled()) co_return;
    Platform::CancellationSource source;
    // Set before the drawing below, so that Redraw finds the page busy and disables the buttons it
    // has just built.
    page->call_ = source;
    page->notice_.reset();
    page->delayed_ = false;
    // A change, or the first call, builds a new page. A refresh leaves the present page standing
    // and only disables its buttons, so the old notice stays readable until the next redraw
    // although notice_ is already cleared.
    if (change || !page->drawn_)
        page->Redraw();
    else
        page->Freeze();

    // The request, its token and the timer stay with the call: the page may go while it runs.
    const Platform::CancellationToken token = source.Token();
    Request send = page->send_;
    // Wait, when set, replaces the ordinary delay as the source of the slow-call timer.
    Timer wait =
        page->Wait ? page->Wait : [](double s, Platform::CancellationToken t) { return Platform::Delay(s, t); };
    std::optional<Reply> reply;
    bool failed = false;
    try {
        Platform::Task<Reply> answer = send(change, token);
        // An answer that is ready at once skips the timer, so the synchronising notice is not
        // drawn for it.
        if (!answer.IsCompleted()) {
            Platform::Task<> slow = wait(SlowSeconds, token);
            // The tasks are passed as answer, then slow, so a result of 1 means the timer finished
            // first. The page may have gone or dropped this call meanwhile, hence the checks
            // before drawing.
            if (co_await Platform::WhenAny(answer, slow) == 1) {
                page = self.Get();
                if (page && page->Owns(token) && page->IsActiveAndEnabled()) {
                    // Makes DrawMain show the synchronising notice while the page is busy.
                    page->delayed_ = true;
                    page->Redraw();
                }
            }
        }
        // The timer is no time limit: a slow request is still awaited to its end, and its reply is
        // used like a quick one.
        reply = co_await answer;
    } catch (const std::exception&) {
        // Covers both a request that throws when called and one that fails while awaited. The page
        // is left alone here, since it has not yet been looked up again.
        failed = true;
    }

    page = self.Get();
    if (!page) co_return;
    if (page->Owns(token) && page->IsActiveAndEnabled()) {
        // A cancelled call sets no notice, so leaving the page is not reported as a failure.
        if (reply)
            page->Apply(*reply, change);
        else if (failed && !token.IsCancellationRequested())
            page->notice_ = std::string(Error({}));
    }
    // The call is cleared before the redraw; otherwise Redraw would still find the page busy and
    // disable the new buttons. It is cleared even if the page is inactive, so that a later fetch
    // is not refused.
    if (page->Owns(token)) {
        page->call_.reset();
        if (page->IsActiveAndEnabled()) page->Redraw();
    }
}

void GuildPage::Apply(const Reply& reply, const std::optional<GuildAction>& change) {
    const GuildSummary* value = reply.Value ? &*reply.Value : nullptr;
    // The boss in the reply must match the one computed from the reply's own week. The lower bound
    // matters as well: 0 could equal a computed 0, and DrawMain draws nothing for boss 0.
    if (reply.Success && value && value->Boss >= 1 && value->Boss == CoopWeek::Boss(value->Week)) {
        data_ = *value;
        week_ = value->Week;
        // DrawMembers needs at least one member, so an empty list also ends the member view.
        if (value->Members.empty()) showingMembers_ = false;
        // A successful refresh sets no notice, and DrawMain then falls back to the weekly update
        // text.
        if (change) notice_ = std::string(ActionNotice(change->Action));
        return;
    }
    notice_ = std::string(Error(reply.ErrorCode));
    // These answers mean that the sign-in or the membership shown can no longer be relied on, so
    // the summary is dropped. Other failures, such as "guild-full" under a different status, keep
    // the last good data on screen. Without data_, Change does nothing until a refresh succeeds.
    if (reply.StatusCode == 401 || reply.StatusCode == 403 || reply.ErrorCode == "guild-stale" ||
        reply.ErrorCode == "guild-already-member")
        data_.reset();
}

void GuildPage::Change(std::string_view what, std::string_view code) {
    if (Busy() || !data_) return;
    GuildAction action;
    action.Action = std::string(what);
    // Only joining passes a typed code; the other actions carry the invite from the last summary.
    // Seat and banner go along with every action, whatever its kind.
    action.Invite = code.empty() ? data_->Invite : std::string(code);
    action.Seat = data_->Seat;
    action.Banner = banner_;
    Fetch(std::move(action));
}

// call_ is cleared before Cancel, because cancelling may resume Run immediately, and Run must then
// find that it no longer owns the page. The local copy keeps the source at hand after the reset.
void GuildPage::OnDisable() {
    if (!call_) return;
    Platform::CancellationSource abandoned = *call_;
    call_.reset();
    abandoned.Cancel();
}

// Often reached from the press of a button on the very page being replaced, so a handler must not
// use that page's widgets afterwards.
Ui::Node& GuildPage::Fresh(View view) {
    if (Ui::Node* old = page_.Get()) {
        // Hidden first, so that the old page does not show beside the new one should its removal
        // take effect later.
        old->SetActive(false);
        old->Destroy();
    }
    view_ = view;
    // Tells Run that there is a page to freeze, so a refresh need not build one.
    drawn_ = true;
    Ui::Node& p = StarChartView::Child(GetNode(), "WeeklyStars", 0, 0, 1, 1);
    page_ = &p;
    return p;
}

// Nothing turns these buttons back on. They become usable again when Redraw replaces the whole
// page after the call.
void GuildPage::Freeze() {
    Ui::Node* p = page_.Get();
    if (!p) return;
    std::vector<Ui::Button*> buttons;
    p->GetComponentsInChildren(buttons, true);
    for (Ui::Button* b : buttons) b->SetInteractable(false);
}

void GuildPage::Redraw() {
    // Only these two views are restored here, so a redraw from the create, join, invite or confirm
    // page leaves that page. If the summary was dropped, the main page is drawn even while
    // showingMembers_ is still set.
    if (showingMembers_ && data_ && !data_->Members.empty())
        DrawMembers(Fresh(View::Members));
    else
        DrawMain(Fresh(View::Main));
    // The buttons of a rebuilt page start out enabled, so a call still in flight has to disable
    // them again.
    if (Busy()) Freeze();
}

void GuildPage::ShowMain() {
    showingMembers_ = false;
    Redraw();
}

void GuildPage::ShowMembers() {
    if (Busy() || !data_ || data_->Members.empty()) return;
    // offset_ counts pages, not members, so the list opens on its first page.
    offset_ = 0;
    showingMembers_ = true;
    Redraw();
}

void GuildPage::DrawMain(Ui::Node& p) {
    // The boss comes from the week stamp and not from the summary, so the page can be drawn
    // offline and before the first reply. A stamp that yields 0 leaves the new page empty.
    const int32_t skill = CoopWeek::Boss(week_);
    if (skill == 0) return;

    Ui::Node& seal = StarChartView::Child(p, "BossSeal", 0.033f, 0.689f, 0.354f, 0.994f);
    Ui::Node& portrait = StarChartView::Child(seal, "BossPortrait", 0.09f, 0.084f, 0.91f, 0.916f);
    // The team icon stands in when there is no art function or it returns no sprite.
    if (Ui::SpriteRef art = icon_ ? icon_(skill) : nullptr) {
        Ui::Image& picture = portrait.AddComponent<Ui::Image>();
        picture.SetSprite(std::move(art));
        picture.SetPreserveAspect(true);
        picture.SetRaycastTarget(false);
    } else {
        TeamIcon(portrait, 0, 0, 1, 1);
    }
    UI::SeasonOrbit::Add(seal, week_.substr(0, std::min<size_t>(7, week_.size())), false, -0.04f);

    StarChartView::Text(p, "WeeklyTitle", "每週合作首領　·　第 5 波", 30, 0.391f, 0.903f, 0.99f, 0.985f,
                        Anchor::MiddleLeft, false);
    StarChartView::Text(p, "BossName", Core::Battle::PvpBossCatalog::NameFor(skill), 49, 0.391f, 0.812f, 0.981f, 0.918f,
                        Anchor::MiddleLeft, false);
    const std::string skillText = Core::Battle::PvpBossCatalog::SkillTextFor(skill);
    // The text is translated first and split afterwards. Reshape looks for the full-width marks,
    // so a translation without them keeps its line and relies on wrapping.
    Made(
        p, "WeeklyMove", [skillText] { return Reshape(GameLanguage::Translate(skillText)); }, 34, 0.389f, 0.687f,
        0.987f, 0.827f, Anchor::MiddleLeft, true);
    StarChartView::Divider(p, 0.68f);
    StarChartView::Text(p, "Scoring", "每隻週首領 1 點，每局最多 2 點\n討伐成功且本局有連動，再加 1 點", 33, 0.043f,
                        0.56f, 0.957f, 0.675f, Anchor::MiddleCenter, true);

    const bool busy = Busy();
    if (data_) {
        const GuildSummary& d = *data_;
        StarChartView::Text(p, "MyScore", d.PersonalComplete ? "每週討伐達成" : "個人討伐", 34, 0.052f, 0.49f, 0.51f,
                            0.562f, Anchor::MiddleLeft, false);
        // Copied out of the summary because the label calls its function again after a language
        // change, when data_ may have been replaced or reset. The name, points and counts below
        // are copied for the same reason.
        const int32_t personal = d.Personal;
        Made(
            p, "PersonalPoints",
            [personal] { return GameLanguage::Format("{0} / {1}", personal, CoopWeek::PersonalGoal); }, 34, 0.518f,
            0.49f, 0.936f, 0.562f, Anchor::MiddleRight, false);
        // The fill is a fraction of the goal, so half the points give 0.5. The casts matter:
        // whole-number division would give 0 until the goal is reached.
        StarChartView::Track(p, static_cast<float>(d.Personal) / static_cast<float>(CoopWeek::PersonalGoal), 0.06f,
                             0.94f, 0.477f);
        // An empty member list means that the player is in no guild, so creating and joining are
        // offered in place of the guild's progress.
        if (d.Members.empty()) {
            StarChartView::Text(p, "FormParty", "加入星盟，一起累積 24 點攻克首領", 32, 0.031f, 0.351f, 0.969f, 0.449f,
                                Anchor::MiddleCenter, false);
            StarChartView::Button(
                p, "NewGuild", "建立星盟", [this] { ShowCreate(); }, false, 0.035f, 0.237f, 0.48f, 0.345f);
            StarChartView::Button(
                p, "JoinGuild", "輸入邀請碼", [this] { ShowJoin(); }, false, 0.52f, 0.237f, 0.965f, 0.345f);
        } else {
            const std::string name = d.Name;
            const bool cleared = d.Cleared;
            Made(
                p, "GuildName",
                [name, cleared] {
                    return GameLanguage::Format(cleared ? "{0}　已攻克" : "{0}　共討", GameLanguage::Translate(name));
                },
                36, 0.053f, 0.383f, 0.644f, 0.46f, Anchor::MiddleLeft, false);
            const int32_t points = d.Points;
            Made(
                p, "GuildPoints", [points] { return GameLanguage::Format("{0} / {1}", points, CoopWeek::GuildGoal); },
                35, 0.637f, 0.383f, 0.938f, 0.46f, Anchor::MiddleRight, false);
            StarChartView::Track(p, static_cast<float>(d.Points) / static_cast<float>(CoopWeek::GuildGoal), 0.06f,
                                 0.94f, 0.369f);
            const int32_t count = static_cast<int32_t>(d.Members.size());
            // The title given here is still the pattern with its placeholders; Caption puts the
            // numbers in on the next statement.
            Ui::Button& members = StarChartView::Button(
                p, "Members", "成員 {0} / {1}", [this] { ShowMembers(); }, false, 0.037f, 0.239f, 0.482f, 0.339f);
            Caption(members, [count] { return GameLanguage::Format("成員 {0} / {1}", count, CoopWeek::Capacity); });
            StarChartView::Button(
                p, "GuildInvite", "查看邀請碼", [this] { ShowInvite(); }, false, 0.514f, 0.239f, 0.964f, 0.339f);
        }
    } else {
        // Without a summary, whether offline, before the first reply or after it was dropped, only
        // the goals are shown and no guild action is offered.
        TeamIcon(p, 0.365f, 0.321f, 0.635f, 0.526f);
        StarChartView::Text(p, "TeamUp", "個人目標 6 點　·　星盟合力 24 點", 33, 0.03f, 0.227f, 0.97f, 0.312f,
                            Anchor::MiddleCenter, false);
    }

    // Order of precedence: the synchronising text during a slow call, then a stored notice, then
    // the weekly update text. During the first SlowSeconds of a call the last one shows, as Run
    // has cleared notice_. The view may point into notice_, so it must be used before that
    // changes.
    const std::string_view notice = busy && delayed_ ? SyncNotice : notice_ ? std::string_view(*notice_) : UpdateNotice;
    StarChartView::Text(p, "GuildNotice", notice, 32, 0.036f, 0.128f, 0.964f, 0.225f, Anchor::MiddleCenter, true);

    const bool fleet = static_cast<bool>(Fleet);
    // An offline page has no refresh button. While a call runs, the buttons in this row are still
    // built but get an empty action, so the layout stays the same.
    if (send_) {
        std::function<void()> check;
        if (!busy) check = [this] { Fetch(); };
        StarChartView::Button(p, "CheckGuild", "重新整理", std::move(check), false, 0.027f, 0.016f,
                              fleet ? 0.299f : 0.448f, 0.125f);
    }
    if (fleet) {
        std::function<void()> open;
        if (!busy)
            open = [this] {
                // Checked again at the press, since Fleet may have been cleared after the button
                // was drawn.
                if (Fleet) Fleet();
            };
        StarChartView::Button(p, "FleetDoor", "星盟遠征", std::move(open), true, 0.312f, 0.016f, 0.658f, 0.125f);
    }
    if (data_) {
        std::function<void()> go;
        if (!busy)
            go = [this] {
                if (play_) play_();
            };
        // Moves right to make room when the fleet button is present: its left edge is 0.668 with
        // it and 0.462 without.
        StarChartView::Button(p, "PlayTogether", "合作出擊", std::move(go), true, fleet ? 0.668f : 0.462f, 0.016f,
                              0.977f, 0.125f);
    }
}

void GuildPage::StepBanner(int32_t by) {
    const int32_t count = CoopWeek::BannerCount();
    // Wraps in both directions. With five banners, one step back from 0 gives -1 % 5 = -1, then -1
    // + 5 = 4, so the last banner follows. The count must be above zero.
    banner_ = ((banner_ + by) % count + count) % count;
    ShowCreate();
}

// banner_ is not reset here, so a cancelled creation reopens on the banner last chosen.
void GuildPage::ShowCreate() {
    if (Busy()) return;
    Ui::Node& p = Fresh(View::Create);
    StarChartView::Text(p, "GuildHeading", "建立星盟", 53, 0.04f, 0.86f, 0.96f, 0.993f, Anchor::MiddleCenter, false);
    TeamIcon(p, 0.29f, 0.52f, 0.71f, 0.86f);
    StarChartView::Text(p, "BannerName", CoopWeek::Name(banner_), 47, 0.235f, 0.381f, 0.765f, 0.539f,
                        Anchor::MiddleCenter, false);
    StarChartView::Button(
        p, "PriorBanner", "上一面", [this] { StepBanner(-1); }, false, 0.011f, 0.405f, 0.298f, 0.515f);
    StarChartView::Button(
        p, "NextBanner", "下一面", [this] { StepBanner(1); }, false, 0.702f, 0.405f, 0.989f, 0.515f);
    StarChartView::Text(p, "BannerGuide", "選擇盟名後會取得專屬邀請碼。\n最多 20 人，建立不消耗金幣。", 33, 0.061f,
                        0.179f, 0.939f, 0.388f, Anchor::MiddleCenter, true);
    StarChartView::Button(
        p, "CancelGuild", "取消", [this] { ShowMain(); }, false, 0.043f, 0.032f, 0.444f, 0.162f);
    // The chosen name is sent as banner_, which Change adds to the action. Starting the call
    // redraws, so the main page replaces this one before the reply is known.
    StarChartView::Button(
        p, "ConfirmGuild", "確認建立", [this] { Change("create"); }, true, 0.47f, 0.032f, 0.957f, 0.162f);
}

void GuildPage::ShowJoin() {
    if (Busy()) return;
    Ui::Node& p = Fresh(View::Join);
    StarChartView::Text(p, "JoinTitle", "加入星盟", 53, 0.04f, 0.86f, 0.96f, 0.993f, Anchor::MiddleCenter, false);
    TeamIcon(p, 0.29f, 0.53f, 0.71f, 0.85f);
    Ui::Image& card = UI::CrystalUi::Card("GuildInput", p, {0.092f, 0.381f}, {0.908f, 0.522f}, 2);
    Ui::Node& field = card.GetNode();
    Ui::Text& typed =
        StarChartView::Text(field, "Invitation", "", 46, 0.074f, 0.105f, 0.926f, 0.895f, Anchor::MiddleLeft, false);
    typed.SetColor(UI::CrystalUi::Ink());
    Ui::Text& prompt = StarChartView::Text(field, "Prompt", "八碼邀請碼", 34, 0.074f, 0.105f, 0.926f, 0.895f,
                                           Anchor::MiddleLeft, false);
    prompt.SetColor(UI::CrystalUi::MutedInk());
    auto& input = field.AddComponent<Ui::InputField>();
    input.SetTargetGraphic(&card);
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&prompt);
    input.SetLineType(Ui::InputField::LineType::SingleLine);
    input.SetCharacterLimit(CodeLength);
    // Every typed character passes through CodeCharacter, which yields the upper-case form or 0
    // for one outside the alphabet.
    input.SetOnValidateInput([](const std::string&, size_t, char32_t c) { return CodeCharacter(c); });
    UI::VexmoorText::SynchronizeInput(input);
    Ui::Text& hint = StarChartView::Text(p, "JoinHint", "請向星盟成員索取邀請碼。", 33, 0.069f, 0.186f, 0.931f, 0.375f,
                                         Anchor::MiddleCenter, true);
    StarChartView::Button(
        p, "CancelJoin", "取消", [this] { ShowMain(); }, false, 0.043f, 0.032f, 0.444f, 0.162f);
    // The handler holds Refs to the field and the hint, so it can tell when either is gone; a
    // missing field counts as an empty code.
    StarChartView::Button(
        p, "ConfirmJoin", "確認加入",
        [this, code = Ui::Ref<Ui::InputField>(&input), note = Ui::Ref<Ui::Text>(&hint)] {
            const std::string typedCode = code.Get() ? code.Get()->GetText() : std::string();
            // size() counts bytes, which equals the number of characters here because the
            // validation lets through nothing beyond ASCII.
            if (typedCode.size() == static_cast<size_t>(CodeLength)) {
                // typedCode is a copy of its own, as starting the call replaces the page and
                // destroys the field it was read from.
                Change("join", typedCode);
                return;
            }
            // An incomplete code sends no request; only the hint changes and the input stays for
            // correction.
            if (Ui::Text* text = note.Get()) text->SetText(ShortCode);
        },
        true, 0.47f, 0.032f, 0.957f, 0.162f);
}

void GuildPage::ShowInvite() {
    if (Busy() || !data_) return;
    Ui::Node& p = Fresh(View::Invite);
    const std::string name = data_->Name;
    Made(
        p, "InvitationTitle", [name] { return GameLanguage::Format("{0}　邀請碼", GameLanguage::Translate(name)); }, 47,
        0.03f, 0.852f, 0.97f, 0.981f, Anchor::MiddleCenter, false);
    TeamIcon(p, 0.342f, 0.584f, 0.658f, 0.85f);
    // Marked literal so that the code is shown exactly as received and not treated as text to
    // translate.
    UI::VexmoorText::Literal(StarChartView::Text(p, "PrivateCode", data_->Invite, 64, 0.045f, 0.427f, 0.955f, 0.578f,
                                                 Anchor::MiddleCenter, false));
    Ui::Text& hint =
        StarChartView::Text(p, "InvitationHint", "只分享給想邀請的好友。\n成員退出或盟主換碼後，舊碼會失效。", 31,
                            0.05f, 0.255f, 0.95f, 0.427f, Anchor::MiddleCenter, true);
    StarChartView::Button(
        p, "InviteBack", "返回", [this] { ShowMain(); }, false, 0.024f, 0.047f, 0.312f, 0.176f);
    const bool leader = data_->Leader;
    // The code is copied into the handler, so it copies what this page shows even if data_ changes
    // later. For an ordinary member the button widens to 0.957, as there is no button for changing
    // the code beside it.
    StarChartView::Button(
        p, "CopyCode", "複製邀請碼",
        [code = data_->Invite, note = Ui::Ref<Ui::Text>(&hint)] {
            // Only a code the clipboard took is reported as copied.
            if (!Platform::Device::SystemClipboard::SetText(code)) return;
            if (Ui::Text* text = note.Get()) text->SetText("已複製邀請碼。");
        },
        true, 0.33f, 0.047f, leader ? 0.696f : 0.957f, 0.176f);
    if (leader)
        StarChartView::Button(
            p, "RotateCode", "換碼", [this] { ShowConfirm("rotate"); }, false, 0.715f, 0.047f, 0.98f, 0.176f);
}

// Does no range check of its own; DrawMembers clamps the page number.
void GuildPage::StepMembers(int32_t by) {
    offset_ += by;
    Redraw();
}

// Needs a summary with at least one member. With none, pages would be 0 and the clamp below would
// get an upper bound under its lower one. Redraw checks this before calling.
void GuildPage::DrawMembers(Ui::Node& p) {
    const std::vector<Core::Online::GuildMemberData>& members = data_->Members;
    const int32_t count = static_cast<int32_t>(members.size());
    // Rounds up, so a partly filled last page counts. With six to a page, 13 members give (13 + 5)
    // / 6 = 3 pages.
    const int32_t pages = (count + MembersPerPage - 1) / MembersPerPage;
    offset_ = std::clamp(offset_, 0, pages - 1);
    const std::string name = data_->Name;
    Made(
        p, "MembersTitle",
        [name, count] {
            return GameLanguage::Format("{0}　{1} / {2}", GameLanguage::Translate(name), count, CoopWeek::Capacity);
        },
        46, 0.021f, 0.893f, 0.979f, 0.993f, Anchor::MiddleCenter, false);
    StarChartView::Text(p, "MembersNote", "本週貢獻依入盟順序列出", 29, 0.021f, 0.821f, 0.979f, 0.893f,
                        Anchor::MiddleCenter, false);
    for (int32_t i = 0; i < MembersPerPage; ++i) {
        const int32_t index = offset_ * MembersPerPage + i;
        if (index >= count) break;
        const Core::Online::GuildMemberData& member = members[static_cast<size_t>(index)];
        // The top edge of the row. The third row, i = 2, starts at 0.813 - 0.178 = 0.635. The
        // texts reach at most 0.085 below it and so stay within the 0.089 step.
        const float y = 0.813f - 0.089f * static_cast<float>(i);
        // Node names use the row on the page, not the member's index, so they repeat from page to
        // page; only one page exists at a time.
        const std::string n = std::to_string(i);
        StarChartView::Divider(p, y);
        StarChartView::Text(p, "Role" + n, member.Leader ? "盟主" : "成員", 27, 0.04f, y - 0.084f, 0.2f, y,
                            Anchor::MiddleCenter, false);
        // The name is the player's own text: shown as typed, never translated.
        Ui::Text& shown = StarChartView::Text(p, "Member" + n, member.DisplayName, 33, 0.22f, y - 0.085f, 0.76f, y,
                                              Anchor::MiddleLeft, false);
        // For the player's own row only the added suffix is translated; the name in front of it
        // stays as typed.
        if (member.Self)
            UI::VexmoorText::Reformat(
                shown, [display = member.DisplayName] { return display + GameLanguage::Translate("（我）"); });
        else
            UI::VexmoorText::Literal(shown);
        const int32_t contribution = member.Contribution;
        Made(
            p, "Contribution" + n, [contribution] { return GameLanguage::Format("{0} 點", contribution); }, 30, 0.753f,
            y - 0.085f, 0.954f, y, Anchor::MiddleRight, false);
    }
    // The paging buttons exist only where there is a page to go to, so a single page shows
    // neither.
    if (offset_ > 0)
        StarChartView::Button(
            p, "MemberPrev", "上頁", [this] { StepMembers(-1); }, false, 0.035f, 0.148f, 0.37f, 0.243f);
    if (offset_ + 1 < pages)
        StarChartView::Button(
            p, "MemberNext", "下頁", [this] { StepMembers(1); }, false, 0.631f, 0.148f, 0.965f, 0.243f);
    // Pages are counted from 0 inside and shown from 1.
    const int32_t shown = offset_ + 1;
    Made(
        p, "MemberPage", [shown, pages] { return GameLanguage::Format("{0} / {1}", shown, pages); }, 29, 0.382f, 0.148f,
        0.618f, 0.243f, Anchor::MiddleCenter, false);
    StarChartView::Button(
        p, "MemberBack", "返回", [this] { ShowMain(); }, true, 0.04f, 0.021f, 0.473f, 0.133f);
    StarChartView::Button(
        p, "MemberLeave", "退出星盟", [this] { ShowConfirm("leave"); }, false, 0.518f, 0.021f, 0.96f, 0.133f);
}

void GuildPage::ShowConfirm(std::string_view what) {
    if (Busy() || !data_) return;
    // Kept as a member because the approving button reads it when pressed, after this method has
    // returned. Any value other than "leave" gets the wording for changing the code.
    confirming_ = std::string(what);
    const bool leave = confirming_ == "leave";
    Ui::Node& p = Fresh(View::Confirm);
    StarChartView::Text(p, "ConfirmTitle", leave ? "退出星盟？" : "更新邀請碼？", 50, 0.04f, 0.748f, 0.96f, 0.938f,
                        Anchor::MiddleCenter, false);
    std::function<std::string()> effect;
    if (leave) {
        // The size is tested first, because a sole member who is also the leader must be told that
        // the guild dissolves, not that someone takes over.
        const std::string_view first = data_->Members.size() == 1 ? "你是最後一名成員，退出會解散星盟。"
                                       : data_->Leader ? "下一位成員將接任盟主，邀請碼會更新。"
                                                       : "退出後，星盟邀請碼會更新。";
        effect = Lines(first, "個人討伐進度保留，貢獻不會轉移到新星盟。");
    } else {
        effect = [] { return GameLanguage::Translate("舊邀請碼立即失效，不影響現有成員。"); };
    }
    Made(p, "ConfirmEffect", std::move(effect), 36, 0.08f, 0.298f, 0.92f, 0.732f, Anchor::MiddleCenter, true);
    // Redraw and not ShowMain: showingMembers_ is untouched, so cancelling a departure returns to
    // the member list, while cancelling a code change returns to the main page.
    StarChartView::Button(
        p, "CancelChange", "取消", [this] { Redraw(); }, false, 0.042f, 0.068f, 0.467f, 0.211f);
    StarChartView::Button(
        p, "ApproveChange", leave ? "確認退出" : "更新邀請碼",
        [this] {
            // Cleared before Change, which redraws as the call starts. The main page then shows
            // during the call and stays there even if the request fails.
            showingMembers_ = false;
            Change(confirming_);
        },
        true, 0.49f, 0.068f, 0.958f, 0.211f);
}

} // namespace Pelloran::Screens::Guild
