/*
 * Shows the consent page for play statistics and carries the player's choice to the server and
 * back. Show builds the page and, when online, starts a read; Switch sends the opposite of the
 * last accepted choice. Both go through Fetch into Run, which lets one request run at a time,
 * waits for the reply, has Accepts judge it and hands the result to Apply. Apply is where the
 * reply is stored and the buttons change over. Closing the page cancels the running request, and
 * Run looks the page up again after waiting because it may be gone by then.
 */
#include "screens/settings/participation_view.h"

#include <exception>
#include <utility>

#include "platform/base/json_fields.h"
#include "screens/battle/look/trial_presentation.h"
#include "screens/voyage/first_week.h"
#include "ui/kit/commercial_modal_view.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Settings {

namespace Ui = Platform::Canvas;
using UI::StarCourtArt;

namespace {

constexpr std::string_view SavingNotice = "正在儲存選擇…";
constexpr std::string_view ReadingNotice = "正在確認帳號設定…";
constexpr std::string_view OfflineNotice = "本機練習不計入。請登入連線帳號後再查看設定。";
constexpr std::string_view RetryNotice = "請重新讀取最新選擇。遊戲進度不受影響。";

// A label that no longer exists is passed over, so callers need no check of their own.
void SetText(const Ui::Ref<Ui::Text>& label, std::string_view text) {
    if (Ui::Text* t = label.Get()) t->SetText(text);
}

void SetShown(const Ui::Ref<Ui::Button>& button, bool shown) {
    if (Ui::Button* b = button.Get()) b->GetNode().SetActive(shown);
}

} // namespace

// The revision's parity must agree with the flag: revision 3 has to be enabled and revision 4
// disabled. A reply where the two disagree, or one of another format, is refused whole.
bool ParticipationReply::Valid() const {
    return Format == CurrentFormat && Revision >= 0 && Enabled == (Revision % 2 == 1);
}

// A missing field keeps what value already held, and anything but an object changes nothing.
// Nothing is judged here; that is left to Valid.
void FromJson(const Platform::Json::json& j, ParticipationReply& value) {
    if (!j.is_object()) return;
    if (auto it = j.find("Revision"); it != j.end()) Platform::Json::ReadValue(*it, value.Revision);
    if (auto it = j.find("Enabled"); it != j.end()) Platform::Json::ReadValue(*it, value.Enabled);
    if (auto it = j.find("Format"); it != j.end()) Platform::Json::ReadValue(*it, value.Format);
}

void FromJson(const Platform::Json::json& j, ParticipationChange& value) {
    if (!j.is_object()) return;
    if (auto it = j.find("Revision"); it != j.end()) Platform::Json::ReadValue(*it, value.Revision);
    if (auto it = j.find("Enabled"); it != j.end()) Platform::Json::ReadValue(*it, value.Enabled);
}

// Uses the same key names that FromJson reads, so the two must change together.
Platform::Json::json ToJson(const ParticipationChange& value) {
    return {{"Revision", value.Revision}, {"Enabled", value.Enabled}};
}

Platform::Json::json ToJson(const ParticipationReply& value) {
    return {{"Revision", value.Revision}, {"Enabled", value.Enabled}, {"Format", value.Format}};
}

// Example for a change from revision 4 to enabled: a reply of 5 and enabled passes, 4 fails as not
// newer, and 6 with disabled is valid but fails as the wrong choice. A plain read needs only a
// valid reply.
bool ParticipationView::Accepts(const std::optional<ParticipationReply>& reply,
                                const std::optional<ParticipationChange>& change) {
    if (!reply || !reply->Valid()) return false;
    return !change || (reply->Enabled == change->Enabled && reply->Revision > change->Revision);
}

ParticipationView& ParticipationView::Show(Ui::Node& parent, bool online, Current current, Request request) {
    // Filled in once the component exists; the close action has to be handed to Build before that.
    auto view = std::make_shared<Ui::Ref<ParticipationView>>();
    auto close = [view] {
        if (ParticipationView* v = view->Get()) v->Close();
    };
    UI::CommercialModalHandle modal = UI::CommercialModalView::Build(
        parent, std::string(OverlayName), "ParticipationCard", "遊玩統計", close, true, "ExitStats");
    modal.Card->Transform().SetAnchors({0.055f, 0.154f}, {0.945f, 0.846f});
    if (Ui::Node* title = modal.Card->FindChild("Title"))
        if (auto* text = title->GetComponent<Ui::Text>()) UI::GameLanguage::FitLine(*text, 24);
    // The component sits on the overlay itself, so when Close destroys its own node the whole page
    // goes.
    auto& self = modal.Overlay->AddComponent<ParticipationView>();
    *view = &self;
    // Both must be set before the Fetch at the end: without current_ the page counts as not
    // current and Run returns at once.
    self.current_ = std::move(current);
    self.request_ = std::move(request);
    Ui::Node& content = *modal.Content;

    StarCourtArt::Card(content, "UsageHeading", StarCourtArt::Deep, 0.019f, 0.805f, 0.981f, 0.986f);
    Ui::Node& heading = *content.FindChild("UsageHeading");
    Voyage::FirstWeek::Mark(heading, Voyage::FirstWeek::RouteEmblem, 0.008f, 0.043f, 0.23f, 0.963f);
    self.status_ = &StarCourtArt::Label(heading, "Status", "自願參加", 36, 0.237f, 0.465f, 0.958f, 0.918f,
                                        Ui::TextAnchor::MiddleLeft, StarCourtArt::Ivory, false);
    StarCourtArt::Label(heading, "Optional", "預設關閉，選擇不影響獎勵。", 27, 0.237f, 0.073f, 0.962f, 0.469f,
                        Ui::TextAnchor::MiddleLeft, StarCourtArt::Gilt, true);

    UI::VoyagePage::Note(content, "What", "開啟後，遊戲伺服器會按帳號記錄活躍日期、參加的活動和完成戰鬥的日期。", 30,
                         0.049f, 0.643f, 0.958f, 0.789f, Ui::TextAnchor::MiddleLeft, true);
    UI::VoyagePage::Note(content, "Purpose", "用來統計回訪和活動參與，也會比對已驗證的測試訂單。報表不列姓名或帳號。",
                         30, 0.049f, 0.489f, 0.958f, 0.635f, Ui::TextAnchor::MiddleLeft, true);
    UI::VoyagePage::Note(content, "Expiry",
                         "每天只留類別，保留今天和前 28 天。關閉後清除這份紀錄，保留訂單和遊戲進度。", 30, 0.049f,
                         0.334f, 0.958f, 0.48f, Ui::TextAnchor::MiddleLeft, true);
    Battle::TrialPresentation::Rule(content, "UsageRule", {0.056f, 0.316f}, {0.944f, 0.316f});
    self.notice_ = &UI::VoyagePage::Note(content, "Notice", "", 26, 0.056f, 0.165f, 0.944f, 0.301f,
                                         Ui::TextAnchor::MiddleCenter, true);

    // The button actions hold this reference and test it, not a bare pointer, since they may be
    // called after the page is gone.
    Ui::Ref<ParticipationView> ref = &self;
    self.cancel_ =
        &StarCourtArt::Action(content, "LeaveStats", "返回設定", close, 0.035f, 0.011f, 0.485f, 0.147f, 31, false);
    // Shares its place with the reload button below, so the two must not show together. Its
    // caption stays empty until Apply knows the choice.
    Ui::Button& consent = StarCourtArt::Action(
        content, "ChangeStats", "",
        [ref] {
            if (ParticipationView* v = ref.Get()) v->Switch();
        },
        0.51f, 0.011f, 0.965f, 0.147f, 31, false);
    self.consent_ = &consent;
    if (Ui::Node* label = consent.GetNode().FindChild("Label")) self.caption_ = label->GetComponent<Ui::Text>();
    self.reload_ = &StarCourtArt::Action(
        content, "ReloadStats", "重新確認",
        [ref] {
            if (ParticipationView* v = ref.Get()) v->Fetch(std::nullopt);
        },
        0.51f, 0.011f, 0.965f, 0.147f, 31, false);
    // Both stay hidden until a reply decides which of them belongs here.
    SetShown(self.consent_, false);
    SetShown(self.reload_, false);

    if (online) {
        self.Fetch(std::nullopt);
    } else {
        SetText(self.notice_, OfflineNotice);
        // With no second button beside it, the leave button moves to the middle: 0.226 to 0.774 is
        // centred on 0.5.
        if (Ui::Button* leave = self.cancel_.Get())
            leave->GetNode().Transform().SetAnchors({0.226f, 0.011f}, {0.774f, 0.147f});
    }
    return self;
}

// Passes a reference into a static coroutine, so the part after the wait does not rely on this
// still existing.
Platform::Task<void> ParticipationView::Fetch(std::optional<ParticipationChange> change) { return Run(this, change); }

Platform::Task<void> ParticipationView::Run(Ui::Ref<ParticipationView> self,
                                            std::optional<ParticipationChange> change) {
    ParticipationView* view = self.Get();
    // A call made while another request runs is dropped, not queued.
    if (!view || view->closed_ || view->busy_ || !view->IsCurrent()) co_return;
    view->busy_ = true;
    if (Ui::Button* consent = view->consent_.Get()) consent->SetInteractable(false);
    SetShown(view->reload_, false);
    SetText(view->notice_, change ? SavingNotice : ReadingNotice);

    // The request and the token stay with the call: the page may go while it runs.
    Request request = view->request_;
    Platform::CancellationToken token = view->lifetime_.Token();
    std::optional<ParticipationReply> reply;
    // An empty request function and a thrown std::exception both end as no reply, which Accepts
    // turns down.
    try {
        if (request) reply = co_await request(change, token);
    } catch (const std::exception&) {
        reply.reset();
    }

    // The pointer from before the wait may be stale, so it is fetched anew.
    view = self.Get();
    if (!view || view->closed_) co_return;
    view->busy_ = false;
    // A page that stopped being current during the wait closes without showing the reply.
    if (!view->IsCurrent()) {
        view->Close();
        co_return;
    }
    view->Apply(Accepts(reply, change) ? reply : std::nullopt, change);
}

void ParticipationView::Apply(const std::optional<ParticipationReply>& reply,
                              const std::optional<ParticipationChange>& change) {
    // A failure clears the stored choice too. Switch then does nothing until a new read succeeds,
    // so no change is sent from a revision that may be out of date.
    value_ = reply;
    if (!reply) {
        SetShown(consent_, false);
        SetText(status_, "尚未確認");
        SetText(notice_, RetryNotice);
        SetShown(reload_, true);
        return;
    }
    SetText(status_, reply->Enabled ? "已參加統計" : "未參加統計");
    // A plain read explains the setting's reach; a saved change confirms what was done.
    SetText(notice_, !change          ? "這項設定適用於同一帳號的所有裝置。"
                     : reply->Enabled ? "已儲存，可隨時關閉。"
                                      : "已關閉並清除統計紀錄。");
    SetText(caption_, reply->Enabled ? "關閉並清除" : "同意開啟");
    // Run disabled the button for the length of the request.
    if (Ui::Button* consent = consent_.Get()) consent->SetInteractable(true);
    SetShown(consent_, true);
}

void ParticipationView::Switch() {
    if (busy_ || closed_ || !value_ || !IsCurrent()) return;
    // Holding revision 4, disabled, this asks for enabled against revision 4.
    Fetch(ParticipationChange{value_->Revision, !value_->Enabled});
}

void ParticipationView::Close() {
    if (closed_) return;
    // Set before cancelling, so a second Close, or a Run that resumes from here on, stops at its
    // closed check.
    closed_ = true;
    lifetime_.Cancel();
    GetNode().SetActive(false);
    GetNode().Destroy();
}

// Covers a page destroyed by some way other than Close, such as along with its parent.
void ParticipationView::OnDestroy() { lifetime_.Cancel(); }

} // namespace Pelloran::Screens::Settings
