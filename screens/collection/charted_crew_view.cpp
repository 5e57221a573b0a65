/*
 * Proposes a crew of five for a game mode, lets the player swap heroes out, and writes the result
 * to the active team with a way back. Preview asks HarborCrew for a plan from the roster, the mode
 * and the benched heroes, and Show then redraws the whole page from that state. Choosing a mode or
 * tapping a hero changes the inputs and returns to Preview; Save commits through draft_, which
 * also keeps the original team. Show raises revision_ each time, and the buttons that act on the
 * crew carry the number they were drawn with, so a tap from an older drawing can be dropped.
 */
#include "screens/collection/charted_crew_view.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "platform/base/errors.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/voyage/first_week.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Collection {

namespace Ui = Platform::Canvas;
using Core::Recommendations::CrewDraft;
using Core::Recommendations::Duty;
using Core::Recommendations::HarborCrew;
using Core::Records::MatchMode;
using UI::StarCourtArt;
using UI::VoyagePage;

namespace {

constexpr std::string_view ChangedElsewhere = "隊伍或收藏已變更，請重新確認。";

// Open and Choose both set mode_ through this, so Endless is planned and highlighted as Challenge.
MatchMode Playable(MatchMode mode) { return mode == MatchMode::Endless ? MatchMode::Challenge : mode; }

// A label whose text is filled in and refilled after a language change.
Ui::Text& Filled(Ui::Text& label, std::function<std::string()> make) {
    return UI::VexmoorText::Reformat(label, std::move(make));
}

} // namespace

// A duty without a case of its own reads as the main attacker, so a new one needs a line here to
// get its own name. The results are literals, which lets callbacks keep the view without copying
// the text.
std::string_view ChartedCrewView::TextFor(Duty duty) {
    switch (duty) {
    case Duty::Sweep: return "清群";
    case Duty::Hold: return "控場";
    case Duty::Boss: return "首領";
    case Duty::Volley: return "速攻";
    case Duty::Break: return "削弱";
    case Duty::Aid: return "支援";
    case Duty::Grow: return "養成";
    case Duty::Charge: return "蓄力";
    default: return "主攻";
    }
}

// The owner and the team service are kept as plain pointers and used on later taps, so both must
// outlive the view. Null for either is refused before the component is added.
ChartedCrewView& ChartedCrewView::Open(Ui::Node& root, MatchMode first, Core::Profile::PlayerProfile* owner,
                                       Core::Profile::TeamPresetService* teams, const Definitions& definitions,
                                       VisualOf visual, std::function<bool()> live, std::function<void()> changed,
                                       std::function<void()> back) {
    Platform::RequireNotNull(owner, "owner");
    Platform::RequireNotNull(teams, "teams");
    ChartedCrewView& view = root.AddComponent<ChartedCrewView>();
    view.mode_ = Playable(first);
    view.owner_ = owner;
    view.teams_ = teams;
    view.visual_ = std::move(visual);
    view.live_ = std::move(live);
    view.changed_ = std::move(changed);
    view.backToTeams_ = std::move(back);
    for (const auto& hero : definitions) {
        // Null heroes, empty ids and repeats are skipped; the first definition of an id wins.
        // book_ holds raw pointers that stay valid because roster_ keeps the same heroes alive, so
        // the two must be filled together.
        if (!hero || hero->Id().empty() || view.book_.count(hero->Id()) > 0) continue;
        view.book_.emplace(hero->Id(), hero.get());
        view.roster_.push_back(hero);
    }
    // The draft must exist before Preview, since drawing asks it whether the crew is saved.
    view.draft_ = std::make_unique<CrewDraft>(owner, teams);
    Ui::Ref<ChartedCrewView> self = &view;
    // page_ is set before the first Preview, because Show draws nothing without it. The reset
    // button chooses the current mode again, which empties the bench and clears the notice.
    view.page_ = &VoyagePage::Decorate(
        root, "航線編隊",
        [self] {
            if (ChartedCrewView* v = self.Get(); v && v->backToTeams_) v->backToTeams_();
        },
        "重設",
        [self] {
            if (ChartedCrewView* v = self.Get()) v->Choose(v->mode_);
        });
    view.Preview();
    return view;
}

void ChartedCrewView::Choose(MatchMode next) {
    if (!Live() || writing_) return;
    mode_ = Playable(next);
    // A draft that is still current and unsaved is kept. After a save a new one is started, so
    // changing mode or resetting gives up the chance to restore the earlier team.
    if (!draft_->Current() || draft_->Saved()) draft_ = std::make_unique<CrewDraft>(owner_, teams_);
    bench_.clear();
    notice_.reset();
    Preview();
}

void ChartedCrewView::Preview() {
    // Works the plan out afresh each time from the whole roster, so nothing of the previous
    // proposal carries over except the bench.
    plan_ = HarborCrew::Suggest(owner_, roster_, mode_, std::vector<std::string>(bench_.begin(), bench_.end()));
    Show();
}

void ChartedCrewView::Save(bool restore) {
    // Applying is accepted only while the draft is unsaved and restoring only once it is saved, so
    // a second tap on either does nothing.
    if (!Live() || writing_ || restore != draft_->Saved()) return;
    Ui::Ref<ChartedCrewView> self = this;
    // Set before the commit and the changed callback, so that a Choose, Tap or Save arriving from
    // inside them is ignored.
    writing_ = true;
    bool ok = false;
    try {
        ok = draft_->Commit(&plan_, restore);
    } catch (const std::exception&) {
        // A refused write is told to the player as a change made elsewhere, never thrown at them.
        ok = false;
    }
    if (ok) {
        if (changed_) changed_();
        // The shell may have taken the screen down while told of the change.
        if (!self.Get()) return;
        // Show is called rather than Preview, so the page keeps the plan that was just written
        // instead of working out a new one.
        if (Live()) {
            Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::UiConfirm);
            notice_ = std::string(restore ? "已還原原隊伍" : "出戰隊伍已更新");
            Show();
        }
    } else {
        // A refused write starts over with a new draft and an empty bench. The notice is set
        // before Preview, which leaves it alone, so the message appears on the redrawn page.
        draft_ = std::make_unique<CrewDraft>(owner_, teams_);
        bench_.clear();
        notice_ = std::string(ChangedElsewhere);
        Preview();
    }
    writing_ = false;
}

// Gives null for an unknown id: DrawBefore then skips the place, while DrawProposal passes the
// null on to the portrait.
const Core::Units::UnitDefinition* ChartedCrewView::Hero(std::string_view id) const {
    const auto it = book_.find(id);
    return it == book_.end() ? nullptr : it->second;
}

// The result is empty when there is no resolver or it finds no look for the hero.
std::string ChartedCrewView::LookOf(const Core::Units::UnitDefinition& hero) const {
    const Core::Units::BallVisualDefinition* look = visual_ ? visual_(hero) : nullptr;
    return look ? look->id : std::string();
}

// Counts from 1 for display, so the third preset gives 3. The result is 0 when the active preset
// id is not in the list.
int32_t ChartedCrewView::TeamNumber() const {
    const std::vector<Core::Profile::TeamPreset> presets = teams_->Presets();
    for (size_t k = 0; k < presets.size(); ++k)
        if (presets[k].PresetId == owner_->ActiveTeamPresetId) return static_cast<int32_t>(k) + 1;
    return 0;
}

void ChartedCrewView::Tap(int32_t here, const std::string& id) {
    if (!Current(here) || !Live() || writing_) return;
    // A hero already benched changes nothing and causes no redraw. Benched heroes stay out until
    // Choose or a refused save empties the set, so repeated taps move on through the candidates.
    if (!bench_.insert(id).second) return;
    notice_.reset();
    Preview();
}

void ChartedCrewView::Show() {
    Ui::Node* page = page_.Get();
    if (!page) return;
    VoyagePage::Clear(*page);
    // Raised before any button is made, so all buttons of this drawing share one number and
    // earlier ones no longer match. saved is likewise read once, so the cards agree with each
    // other.
    const int32_t here = ++revision_;
    const bool saved = draft_->Saved();
    Ui::Ref<ChartedCrewView> self = this;
    for (size_t k = 0; k < Modes.size(); ++k) {
        const MatchMode mode = Modes[k];
        // Each tab is 0.313 wide on a step of 0.332, leaving a gap of 0.019: the second runs from
        // 0.342 to 0.655.
        const float left = 0.01f + 0.332f * static_cast<float>(k);
        StarCourtArt::Action(
            *page, "CrewMode" + std::to_string(k), Names[k],
            [self, here, mode] {
                if (ChartedCrewView* v = self.Get(); v && v->Current(here)) v->Choose(mode);
            },
            left, 0.913f, left + 0.313f, 0.999f, 31, mode_ == mode);
    }
    DrawBefore(*page, saved);
    DrawProposal(*page, saved, here);
    DrawTactics(*page);
    DrawButtons(*page, saved, here);
}

// Shows the draft's original team, not the current one, so after a save the player still sees what
// a restore would bring back.
void ChartedCrewView::DrawBefore(Ui::Node& page, bool saved) {
    Ui::Node& card = StarCourtArt::Card(page, "Before", StarCourtArt::Deep, 0.006f, 0.695f, 0.994f, 0.897f).GetNode();
    Voyage::FirstWeek::Mark(card, Voyage::FirstWeek::CrewEmblem, 0.018f, 0.716f, 0.132f, 0.946f);
    const int32_t team = TeamNumber();
    const std::string_view title = saved ? "套用前　·　隊伍 {0}" : "出戰中　·　隊伍 {0}";
    Filled(StarCourtArt::Label(card, "Current", title, 32, 0.14f, 0.702f, 0.85f, 0.962f, Ui::TextAnchor::MiddleLeft,
                               std::nullopt, false),
           [title, team] { return UI::GameLanguage::Format(title, team); });
    const std::vector<std::string>& original = draft_->Original();
    for (size_t i = 0; i < std::min<size_t>(5, original.size()); ++i) {
        const Core::Units::UnitDefinition* hero = original[i].empty() ? nullptr : Hero(original[i]);
        if (!hero) continue;
        // The place follows the index in the team, so an empty or unknown hero leaves a gap and
        // the others do not shift. Index 2 starts at 0.412.
        const float left = 0.044f + 0.184f * static_cast<float>(i);
        StarCourtArt::Portrait(card, "From" + std::to_string(i), hero, LookOf(*hero), left, 0.078f, left + 0.178f,
                               0.698f);
    }
}

void ChartedCrewView::DrawProposal(Ui::Node& page, bool saved, int32_t here) {
    Ui::Node& inner = VoyagePage::Paper(page, "Proposed", 0.006f, 0.319f, 0.994f, 0.674f);
    VoyagePage::Note(inner, "Header", saved ? "已套用到出戰隊伍" : "推薦人選", 39, 0.03f, 0.789f, 0.58f, 0.985f,
                     Ui::TextAnchor::MiddleLeft, false);
    const int32_t available = plan_.Available();
    Filled(VoyagePage::Note(inner, "Bench", "可選 {0} 位", 27, 0.589f, 0.8f, 0.978f, 0.97f, Ui::TextAnchor::MiddleRight,
                            false),
           [available] { return UI::GameLanguage::Format("可選 {0} 位", available); });
    // The loop below reads five heroes and five jobs by index, so an incomplete plan has to stop
    // here.
    if (!plan_.Complete()) {
        VoyagePage::Note(inner, "NeedFive", "至少需要五位不同的已解鎖英雄。", 34, 0.038f, 0.065f, 0.962f, 0.75f,
                         Ui::TextAnchor::MiddleCenter, true);
        return;
    }
    // Five candidates fill the plan, so a swap needs a sixth. After a save the portraits are fixed
    // until the crew is restored or the mode is chosen again.
    const bool taps = available >= 6 && !saved;
    Ui::Ref<ChartedCrewView> self = this;
    for (size_t j = 0; j < 5; ++j) {
        const std::string& id = plan_.Heroes()[j];
        const float left = 0.009f + 0.197f * static_cast<float>(j);
        Ui::Node& box = StarCourtArt::Box(inner, "Replace" + std::to_string(j), left, 0.175f, left + 0.19f, 0.783f);
        const Core::Units::UnitDefinition* hero = Hero(id);
        StarCourtArt::Portrait(box, "Plan" + std::to_string(j), hero, hero ? LookOf(*hero) : std::string(), 0.029f,
                               0.33f, 0.971f, 0.977f);
        // A hero without a progression entry is shown at level 1.
        int32_t level = 1;
        for (const Core::Profile::UnitProgressionEntry& entry : owner_->Units)
            if (entry.UnitId == id) level = entry.Level;
        Filled(
            VoyagePage::Note(box, "Level", "等級 {0}", 23, 0, 0.175f, 1, 0.345f, Ui::TextAnchor::MiddleCenter, false),
            [level] { return UI::GameLanguage::Format("等級 {0}", level); });
        VoyagePage::Note(box, "Duty", TextFor(plan_.Jobs()[j]), 26, 0, 0.015f, 1, 0.181f, Ui::TextAnchor::MiddleCenter,
                         false);
        // The id is captured by value because a tap leads to Preview, which replaces the plan it
        // came from. Tap checks the revision itself.
        if (taps)
            StarCourtArt::Touch(box, [self, here, id] {
                if (ChartedCrewView* v = self.Get()) v->Tap(here, id);
            });
    }
    // The order matters: saved comes first, then whether a tap can swap. Past those two there are
    // too few candidates, and the bench tells whether the player's own swaps used them up or there
    // were none to spare.
    const std::string_view gesture = saved             ? "離開或切換模式前可還原"
                                     : taps            ? "點一顆推薦球，換一位已擁有的英雄"
                                     : !bench_.empty() ? "已無其他候選，重設可重新挑選"
                                                       : "已使用全部持有英雄";
    VoyagePage::Note(inner, "Gesture", gesture, 27, 0.017f, 0.019f, 0.983f, 0.164f, Ui::TextAnchor::MiddleCenter,
                     false);
}

void ChartedCrewView::DrawTactics(Ui::Node& page) {
    Ui::Node& card = StarCourtArt::Card(page, "Tactics", StarCourtArt::Deep, 0.006f, 0.123f, 0.994f, 0.301f).GetNode();
    // A notice takes the tip line, so the missing duty is not even looked up while one is showing.
    const std::optional<Duty> missing = notice_ ? std::nullopt : HarborCrew::Missing(plan_);
    const std::string_view lacking = "尚缺「{0}」專長，已用其他持有英雄補位。";
    const std::string_view first = notice_ ? std::string_view(*notice_) : missing ? lacking : "開局建議";
    Ui::Text& tip = StarCourtArt::Label(card, "Tip", first, 32, 0.046f, 0.557f, 0.954f, 0.959f,
                                        Ui::TextAnchor::MiddleCenter, StarCourtArt::Gilt, false);
    if (missing) {
        // The duty name is translated on its own before it goes into the sentence, and both are
        // redone when the label is refilled.
        const std::string_view duty = TextFor(*missing);
        Filled(tip, [lacking, duty] { return UI::GameLanguage::Format(lacking, UI::GameLanguage::Translate(duty)); });
    }
    const std::vector<Duty>& jobs = plan_.Jobs();
    // A charging hero in the plan decides the advice in every mode. Only without one does the mode
    // count, with the last text serving everything except Versus and Coop.
    const std::string_view advice = std::find(jobs.begin(), jobs.end(), Duty::Charge) != jobs.end()
                                        ? "西爾會儲存箭雨。點西爾卡片釋放，再點一次重新蓄力。"
                                    : mode_ == MatchMode::Versus ? "先鋪幾顆能穩定清怪的球。防線穩定後，再用商店派怪。"
                                    : mode_ == MatchMode::Coop
                                        ? "先讓雙方都有輸出，再合成支援球。隊友集氣時留意兩邊的怪物。"
                                        : "兩座棋盤各留一位主攻。首領快出現時，先強化主攻再合成。";
    StarCourtArt::Label(card, "Advice", advice, 29, 0.04f, 0.065f, 0.96f, 0.56f, Ui::TextAnchor::MiddleCenter,
                        std::nullopt, true);
}

void ChartedCrewView::DrawButtons(Ui::Node& page, bool saved, int32_t here) {
    Ui::Ref<ChartedCrewView> self = this;
    // A saved crew offers restore and done, an unsaved one only apply, matching the direction Save
    // will accept.
    if (saved) {
        StarCourtArt::Action(
            page, "UndoCrew", "還原原隊伍",
            [self, here] {
                if (ChartedCrewView* v = self.Get(); v && v->Current(here)) v->Save(true);
            },
            0.015f, 0.01f, 0.47f, 0.108f, 34, false);
        StarCourtArt::Action(
            page, "CrewDone", "完成",
            [self, here] {
                ChartedCrewView* v = self.Get();
                if (v && v->Current(here) && v->Live() && v->backToTeams_) v->backToTeams_();
            },
            0.494f, 0.01f, 0.985f, 0.108f, 36, true);
        return;
    }
    // Order counts in this comparison: the same five heroes in other places are a different team
    // and can still be applied.
    const bool same = plan_.Heroes() == draft_->Original();
    Ui::Button& apply = StarCourtArt::Action(
        page, "ApplyCrew", same ? "與出戰隊伍相同" : "一鍵套用至出戰隊伍",
        [self, here] {
            if (ChartedCrewView* v = self.Get(); v && v->Current(here)) v->Save(false);
        },
        0.051f, 0.01f, 0.949f, 0.108f, 36, true);
    // Stays disabled for an incomplete plan, and for one that would write back the team already in
    // use.
    apply.SetInteractable(plan_.Complete() && !same);
}

} // namespace Pelloran::Screens::Collection
