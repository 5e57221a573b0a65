// The requests half of the co-op HUD: support emblems, the notice strip, the command sheet with its
// pings, emotes and votes, the intermission panel, the emote gems and the result breakdown. The HUD
// only submits; the team rules decide, and the next refresh shows what they decided.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "core/combat/combat_runtime.h"
#include "core/match/battle_authority.h"
#include "core/match/coop_signals.h"
#include "core/match/coop_team.h"
#include "core/match/match_session.h"
#include "core/records/match_command.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "screens/battle/coop/coop_crest.h"
#include "screens/battle/coop/coop_hud_writes.h"
#include "screens/battle/coop/coop_inlay.h"
#include "screens/battle/coop/coop_threads.h"
#include "screens/battle/enemies/twin_art.h"
#include "screens/battle/look/trial_presentation.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/compact_number_formatter.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Canvas::Button;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Side = Core::Match::CoopTeam::Side;
using namespace CoopHudWrites;

namespace {

// The position sets the button's column in BuildOrders, and the id is both the key Words looks up
// and the text submitted to the authority. An id added here needs its own line in Words, or its
// button and its notice would show no text.
constexpr std::array<std::string_view, 4> Pings = {"focus", "help", "merge", "thanks"};
// BuildOrders draws the gem cell with the same index as the emote, while the arena gem takes its
// cell from CoopSignals::Face. The order here has to agree with Face, or the button would show
// another gem than the one that pops up.
constexpr std::array<std::string_view, 6> Emotes = {"joy", "love", "cheer", "wow", "cry", "bravo"};
// Signals last this long; an emote's age is counted from its start.
constexpr float SignalSeconds = Core::Match::CoopTeam::SignalSeconds;
// Length of an emote's pop-in; Pose divides the emote's age by it to get the progress from 0 to 1.
constexpr float PopSeconds = 0.28f;
// Compared with the time passed to the refresh, so the merge hint can appear during the first
// seven seconds of that clock, and just when no other notice applies.
constexpr float EarlyHintSeconds = 7.0f;

// Gives null when the button has no child named "Label" or that child carries no Text.
Text* LabelOf(Button& button) {
    Node* label = button.GetNode().FindChild("Label");
    return label ? label->GetComponent<Text>() : nullptr;
}

void Fade(CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

// Splits the signals in two: a face is posed as a gem over the arena by Twist::Pose, and anything
// else goes to the notice strip as words.
bool IsFace(const std::string& signal) { return Core::Match::CoopSignals::Face(signal) >= 0; }

} // namespace

// ---- Builders ----

Node& CoopBattleHud::Emblem(Node& parent, CoopCrest::Kind kind, float l, float b, float r, float t) {
    Node& node = Rect("Emblem", parent, l, b, r, t);
    CoopCrest& crest = node.AddComponent<CoopCrest>();
    crest.Motif = kind;
    crest.SetRaycastTarget(false);
    return node;
}

// Handlers passed here may capture this as a raw pointer because their subscription is kept in
// taps and ends with the HUD. A handler that must outlive the HUD has to be attached another way,
// as the tab in AddReport is.
void CoopBattleHud::OnTap(Button& button, std::function<void()> action) {
    taps.push_back(button.OnClick().Subscribe(std::move(action)));
}

// The frame takes the tap and the emblem lets it through. The fade group sits on the emblem alone,
// so dimming an ability leaves its frame and caption at full strength and the button still reacts;
// a tap on a dimmed one reaches Send, which explains the refusal.
Text& CoopBattleHud::Medal(Node& root, std::string id, std::string_view title, CoopCrest::Kind kind, float l, float b,
                           float r, float t, std::function<void()> action, CanvasGroup** fade) {
    Node& node = Rect(std::move(id), root, l, b, r, t);
    CoopInlay& inlay = Frame(node, kind == CoopCrest::Kind::Ward ? Ice : Mint, false);
    inlay.SetRaycastTarget(true);
    Button& button = node.AddComponent<Button>();
    button.SetTargetGraphic(&inlay);
    UI::CrystalUi::OpaqueStates(button);
    // The click sounds before the action runs, so it is heard even when Send then turns the
    // request down.
    OnTap(button, [action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
    Node& emblem = Emblem(node, kind, 0.13f, 0.38f, 0.87f, 0.91f);
    CanvasGroup& group = emblem.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    if (fade) *fade = &group;
    return Label(node, "Caption", title, 30, Gold, 0.04f, 0.045f, 0.96f, 0.43f);
}

// Translates at the time of the call. BuildOrders stores the results, so RefreshOrders can pick a
// rule text each refresh without translating and joining it again.
std::string CoopBattleHud::RuleLines(std::string_view first, std::string_view second) {
    return UI::GameLanguage::Translate(first) + "\n" + UI::GameLanguage::Translate(second);
}

// Serves both the ping buttons and the notice strip. The literals outlive the HUD, so the returned
// view can be kept.
std::string_view CoopBattleHud::Words(std::string_view id) {
    if (id == "help") return "需要支援";
    if (id == "merge") return "準備合成";
    if (id == "focus") return "集火";
    if (id == "thanks") return "感謝";
    return {};
}

// ---- Binding ----

void CoopBattleHud::BindActions(Node& root, Core::Match::MatchSession& match, Core::Match::IBattleAuthority& authority,
                                std::string_view allyId, std::vector<Platform::Canvas::RectTransform*> bottom,
                                std::vector<Platform::Canvas::RectTransform*> top, Node* speed) {
    game = &match;
    input = &authority;
    clockNode = &root;
    pact = match.Team();
    myCells = std::move(bottom);
    allyCells = std::move(top);
    // Without a team both stay at -1, which Send, Vote, SpeedVote and RefreshOrders take as the
    // sign to do nothing.
    local = remote = -1;
    if (pact) {
        const Side* own = pact->For(authority.LocalPlayerId());
        // A player id the team doesn't know is treated as side A, so local is 0 or 1 whenever
        // there is a team.
        if (!own) own = &pact->A();
        local = own == &pact->A() ? 0 : 1;
        const Side* other = pact->For(allyId);
        // An unknown ally id, or one that resolves to the player's own side, falls back to the
        // opposite side. With local 1 and an unknown ally, remote becomes 1 - 1 = 0, so the two
        // indices differ in either case.
        remote = other && other != own ? (other == &pact->A() ? 0 : 1) : 1 - local;
    }
    if (!threads) {
        Node& lines = root.CreateChild("CoopThreads");
        lines.Transform().Place({0, 0}, {1, 1});
        threads = &lines.AddComponent<CoopThreads>();
        threads->SetRaycastTarget(false);
    }
    // The controls are built once, whatever the glue binds again.
    if (notice) return;

    Node& strip = Rect("CoopDispatch", root, 0.124f, 0.848f, 0.876f, 0.888f);
    CoopInlay& stripArt = Frame(strip, Gold, false);
    stripArt.SetRaycastTarget(true);
    Button& stripButton = strip.AddComponent<Button>();
    stripButton.SetTransition(Platform::Canvas::Selectable::Transition::None);
    OnTap(stripButton, [this] { OpenOrders(); });
    Emblem(strip, CoopCrest::Kind::Mark, 0.03f, 0.24f, 0.097f, 0.76f);
    Emblem(strip, CoopCrest::Kind::Mark, 0.903f, 0.24f, 0.97f, 0.76f);
    noticeText = &Label(strip, "Dispatch", "", 31, Color::White(), 0.1f, 0.08f, 0.9f, 0.92f);
    // Starts hidden; RefreshNotice shows it once there is a line to put on it.
    strip.SetActive(false);
    notice = &strip;

    aidText = &Medal(
        root, "CoopAssist", "馳援", CoopCrest::Kind::Wings, 0.028f, 0.218f, 0.188f, 0.301f, [this] { Send("assist"); },
        &aidGem);
    wardText = &Medal(
        root, "CoopGuard", "護心", CoopCrest::Kind::Ward, 0.812f, 0.218f, 0.972f, 0.301f, [this] { Send("guard"); },
        &wardGem);
    openText = &Medal(
        root, "CoopOrders", "協作", CoopCrest::Kind::Lantern, 0.676f, 0.139f, 0.821f, 0.207f, [this] { OpenOrders(); },
        nullptr);

    // The speed caption is taken over just for a team that may accelerate. Otherwise paceText
    // stays null and RefreshActions leaves the button's text alone.
    if (speed && pact && pact->CanAccelerate())
        if (Node* label = speed->FindChild("Label")) paceText = label->GetComponent<Text>();

    BuildOrders(root);
    BuildBreak(root);
}

void CoopBattleHud::BuildOrders(Node& root) {
    using Platform::Vector2;
    Node& sheet = Rect("CoopCommandSheet", root, 0, 0, 1, 1);
    UI::CombatVisualLayers::ConfigureModalLayer(&sheet);
    commandPanel = &sheet;

    // A nearly transparent sheet behind the panel: a tap outside the orders closes the command
    // sheet. It is created before the panel so that the panel lies over it and gets its own taps
    // first.
    Platform::Canvas::Image& veil = Block(sheet, "Dismiss", Color{0.015f, 0.066f, 0.09f, 0.25f}, 0, 0, 1, 1);
    veil.SetRaycastTarget(true);
    Button& dismiss = veil.GetNode().AddComponent<Button>();
    dismiss.SetTransition(Platform::Canvas::Selectable::Transition::None);
    OnTap(dismiss, [this] { CloseOrders(); });

    Node& orders = Rect("Orders", sheet, 0.029f, 0.014f, 0.971f, 0.304f);
    // The panel's background has to take taps too, or one that lands between two buttons would
    // fall through to the veil and close the sheet.
    Frame(orders, Mint, false).SetRaycastTarget(true);

    // The buttons of this sheet are created with a null action and wired through OnTap, which ties
    // the handler to the HUD's lifetime.
    Button& toggle = TrialPresentation::ActionButton("ToggleRules", orders, "合擊", {0.026f, 0.854f}, {0.2f, 0.971f},
                                                     nullptr, false);
    tipToggle = LabelOf(toggle);
    OnTap(toggle, [this] { ToggleTip(); });
    Label(orders, "Title", "雙星協作", 40, Gold, 0.21f, 0.858f, 0.79f, 0.969f);

    Node& close = Rect("Close", orders, 0.822f, 0.847f, 0.97f, 0.971f);
    CoopInlay& closeArt = Frame(close, Gold, false);
    closeArt.SetRaycastTarget(true);
    Button& closeButton = close.AddComponent<Button>();
    closeButton.SetTransition(Platform::Canvas::Selectable::Transition::None);
    OnTap(closeButton, [this] { CloseOrders(); });
    Label(close, "Text", "收起", 26, Gold, 0.035f, 0.05f, 0.965f, 0.95f);

    panelInfo = &Label(orders, "Rules", "", 30, Color::White(), 0.033f, 0.691f, 0.967f, 0.832f);

    // Each button is 0.23 wide with a step of 0.24, leaving a gap of 0.01. The fourth spans 0.025
    // + 0.72 = 0.745 to 0.975, matching the wide buttons below. The captured id is a view of a
    // literal, so it stays valid after the loop.
    for (size_t i = 0; i < Pings.size(); ++i) {
        const float x = 0.24f * static_cast<float>(i);
        const std::string_view id = Pings[i];
        Button& ping =
            TrialPresentation::ActionButton("Ping_" + std::string(id), orders, Words(id), Vector2{0.025f + x, 0.539f},
                                            Vector2{0.255f + x, 0.669f}, nullptr, false);
        OnTap(ping, [this, id] { Send(id); });
    }
    // Six gems 0.154 wide with a step of 0.159; the last one runs from 0.819 to 0.973. The index
    // is also the gem cell.
    for (size_t i = 0; i < Emotes.size(); ++i) {
        const float x = 0.159f * static_cast<float>(i);
        const std::string_view id = Emotes[i];
        Node& touch = Rect("Signal_" + std::string(id), orders, 0.024f + x, 0.341f, 0.178f + x, 0.527f);
        TwinArt::Gem(touch, "Orb", static_cast<int32_t>(i), 0.052f, 0.012f, 0.948f, 0.988f);
        OnTap(UI::StarCourtArt::Touch(touch, nullptr), [this, id] { Send(id); });
    }

    Button& twin = TrialPresentation::ActionButton("CallTwin", orders, "雙星合擊", {0.025f, 0.189f}, {0.975f, 0.318f},
                                                   nullptr, true);
    starInfo = LabelOf(twin);
    OnTap(twin, [this] { ChooseLift(); });
    Button& rest = TrialPresentation::ActionButton("CoopRest", orders, "中場休息", {0.025f, 0.035f}, {0.32f, 0.163f},
                                                   nullptr, true);
    restText = LabelOf(rest);
    OnTap(rest, [this] { Vote("rest"); });
    Button& voyage = TrialPresentation::ActionButton("CoopVoyage", orders, "無盡遠航", {0.336f, 0.035f},
                                                     {0.664f, 0.163f}, nullptr, true);
    ventureText = LabelOf(voyage);
    OnTap(voyage, [this] { Vote("voyage"); });
    Button& exit = TrialPresentation::ActionButton("CoopReturn", orders, "協議收隊", {0.68f, 0.035f}, {0.975f, 0.163f},
                                                   nullptr, false);
    exitText = LabelOf(exit);
    OnTap(exit, [this] { Vote("return"); });

    // One rule text per state of the sheet: the support page, the rest, return and voyage votes
    // waiting for their second tap, and the twin strike page. RefreshOrders chooses among them.
    teamRules = RuleLines("馳援跨路攻擊 8 秒，護心 6 秒內擋一次突破", "雙方 6 秒內合成升星，可打斷首領施法");
    restRules = RuleLines("雙方同意後暫停 90 秒，任一方都能繼續", "每隔 10 波可再休息一次");
    returnRules = RuleLines("雙方同意後立即結算，保留進度與獎勵", "本局結束，無法接續這盤");
    voyageRules = RuleLines("第 5 波後可開啟無盡遠航，敵人會逐段增強", "兩人同意後取消 800 波上限，仍可協議收隊");
    burstRules =
        RuleLines("擊殺、升星與支援可充能，雙方各集滿 10 格", "一起合擊可破招、緩速，並跨路增傷 35% 持續 6 秒");

    // tip mirrors the page whose caption is on the toggle. Both start on the support page,
    // matching the caption the toggle was built with, so the first RefreshOrders has no caption to
    // change.
    tipPage = 0;
    tip = false;
    sheet.SetActive(false);
}

void CoopBattleHud::BuildBreak(Node& root) {
    Node& panel = Rect("CoopIntermission", root, 0, 0, 1, 1);
    UI::CombatVisualLayers::ConfigureModalLayer(&panel);
    breakPanel = &panel;
    // Swallows every tap while the battle stands still.
    Block(panel, "Shade", Color{0.025f, 0.09f, 0.1f, 0.63f}, 0, 0, 1, 1).SetRaycastTarget(true);
    Node& folio = Rect("Folio", panel, 0.064f, 0.383f, 0.936f, 0.624f);
    Frame(folio, Gold, false);
    Emblem(folio, CoopCrest::Kind::Lantern, 0.414f, 0.72f, 0.586f, 0.97f);
    breakText = &Label(folio, "Remain", "", 43, Gold, 0.06f, 0.5f, 0.94f, 0.752f);
    Label(folio, "Hint", "戰況已暫停，任一方都可繼續", 29, Color::White(), 0.035f, 0.35f, 0.965f, 0.536f);
    Button& resume =
        TrialPresentation::ActionButton("Resume", folio, "繼續守護", {0.186f, 0.066f}, {0.814f, 0.335f}, nullptr, true);
    // This is the same id Vote sends to withdraw the player's own rest vote, and it goes out on
    // one tap with no confirmation.
    OnTap(resume, [this] { Send("continue"); });
    panel.SetActive(false);
}

// ---- Requests ----

Side& CoopBattleHud::Own() const { return local == 1 ? pact->B() : pact->A(); }

Side& CoopBattleHud::Ally() const { return remote == 0 ? pact->A() : pact->B(); }

// Real seconds, used for the confirmation, info and debounce windows. The now passed to the
// refresh methods is a different clock, the one the team's SignalUntil, AidUntil and MergeUntil
// are measured on, so values of the two must not be compared.
double CoopBattleHud::Now() const {
    if (clock_) return clock_();
    return clockNode ? clockNode->GetScene().GetEngine().RealtimeSinceStartupAsDouble() : 0.0;
}

// A new line replaces the old one and restarts its time. Setting informUntil to 0, as Send and
// Vote do, hides the line without clearing the text.
void CoopBattleHud::Info(std::string_view line) {
    inform = std::string(line);
    informUntil = Now() + InfoSeconds;
}

// The view points into inform, so it holds just until the next call of Info.
std::string_view CoopBattleHud::InfoLine() const {
    return Now() < informUntil ? std::string_view(inform) : std::string_view();
}

// The window closes by time alone and the stored id may stay behind. A first tap at 10.0 sets the
// end to 15.0; a tap at 14.9 confirms, while one at 15.0 counts as a first tap again.
std::string_view CoopBattleHud::Confirming() const {
    return Now() < confirmUntil ? std::string_view(confirmation) : std::string_view();
}

std::string CoopBattleHud::StarInfo() const { return starInfo ? starInfo->GetText() : std::string(); }

// Returns source text that Send passes on to translation, except the rest line, which is already
// formatted with its wave number. A code not listed here ends in the general request to wait.
std::string CoopBattleHud::RefusalLine(std::string_view code, std::string_view id, int32_t round, int32_t nextBreak) {
    if (code == "CoopSafe") return "怪物進入共用防線後可護心";
    if (code == "CoopEmpty") return "先召喚英雄，再馳援夥伴";
    if (code == "CoopCharge") return "雙方各需 10 格能量";
    if (code == "CoopDeparted") return "已在遠航中，雙方同意後可收隊";
    if (code == "CoopDepleted") return "下次雙人共鳴時補充支援";
    // One code covers several causes, so the vote and the round select the text. For a voyage,
    // round 7 means the boss is still standing, while round 5 or lower asks to hold wave 5 first.
    if (code == "CoopMilestone") {
        if (id == "voyage") return round > 5 ? "首領還在場上，清除後再邀請遠航" : "先守住第 5 波，才能邀請遠航";
        if (id == "rest") return UI::GameLanguage::Format("守住第 {0} 波並清除首領後可休息", nextBreak);
        return "守住第 5 波並清除首領後可收隊";
    }
    if (code == "CoopWardActive") return "護心已就緒，可抵擋一次突破";
    if (code == "CoopSpeedUnavailable") return "雙方都需有合作倍速資格";
    return "請稍候再試";
}

void CoopBattleHud::Send(std::string_view id) {
    if (!input || !game || !pact || local < 0) return;
    // Dropped without an info line while an overclock selection is pending.
    if (game->OverclockSelectionPending()) return;
    const double now = Now();
    // Holds back a repeat of the last id sent. After "focus" at 10.00 another "focus" waits until
    // 10.28, but "help" at 10.10 goes out at once and becomes the remembered id.
    if (waiting == id && now < pendingUntil) return;
    // The team rules are asked before anything is submitted, so a refused request stays local. The
    // sheet stays open as well, and shows the reason in its rules text.
    const std::string code = pact->Check(&Own(), id);
    if (!code.empty()) {
        Info(UI::GameLanguage::Translate(RefusalLine(code, id, game->RoundIndex(), pact->NextBreakWave())));
        return;
    }
    Core::Records::MatchCommand command;
    command.Type = Core::Records::MatchCommandType::CoopAction;
    command.UnitId = std::string(id);
    // The debounce starts and the sheet closes only after an accepted submit. When it fails,
    // waiting and pendingUntil are unchanged, so the player can retry right away with the sheet
    // still open.
    if (input->Submit(&command)) {
        sent.emplace_back(id);
        waiting = std::string(id);
        pendingUntil = now + SendDebounce;
        informUntil = 0.0;
        CloseOrders();
    } else {
        Info(UI::GameLanguage::Translate("連線尚未恢復，請稍後重試"));
    }
}

void CoopBattleHud::Vote(std::string_view id) {
    if (!pact || local < 0) return;
    const Side& own = Own();
    // Withdrawal comes first: while the player's own vote is open, the same button takes it back
    // with one tap, each vote having its own opposite id. Checked later, the tap would start a
    // confirmation for a vote already cast.
    if (id == "rest" && pact->RestLeft(own) > 0.0f) return Send("continue");
    if (id == "return" && pact->ReturnLeft(own) > 0.0f) return Send("stay");
    if (id == "voyage" && pact->HorizonLeft(own) > 0.0f) return Send("coast");
    // Send repeats the check and shows the refusal line, so a vote the rules refuse opens no
    // confirmation window.
    if (!pact->Check(&own, id).empty()) return Send(id);
    // The second tap has to be on the same vote. Tapping "rest" and then "return" moves the window
    // to "return", and "rest" would again need two taps.
    if (Confirming() == id) return Send(id);
    // An info line outranks the vote rules in RefreshOrders, so it must end here for the text of
    // the vote being confirmed to show.
    informUntil = 0.0;
    confirmation = std::string(id);
    confirmUntil = Now() + ConfirmSeconds;
    RefreshOrders();
}

void CoopBattleHud::SpeedVote() {
    if (!pact || local < 0) return;
    // "normal" covers two cases, ending double speed and withdrawing the player's own open
    // proposal. With neither, the tap proposes double speed, or agrees if the partner has proposed
    // it.
    Send(pact->Accelerated() || pact->FastLeft(Own()) > 0.0f ? "normal" : "fast");
}

void CoopBattleHud::ChooseLift() {
    if (!pact || local < 0) {
        tipPage = 1;
        return;
    }
    // When lit, each tap switches between joining and taking back: "tandem" opens the player's
    // call, and "hold" withdraws it while it is open.
    if (pact->Lit()) {
        Send(pact->LiftLeft(Own()) > 0.0f ? "hold" : "tandem");
        return;
    }
    // Not lit: the sheet's charge page tells how to light it.
    OpenOrders();
    // OpenOrders resets the page to 0, so the charge page is chosen after it. It may also decline
    // to open, after the battle or during an intermission, which is why the panel's state is
    // checked first.
    if (commandPanel && commandPanel->ActiveSelf()) {
        tipPage = 1;
        RefreshOrders();
    }
}

// The order decides what the player reads: an own open vote, then the pending confirmation, then
// the partner's vote. Agreeing with the partner therefore also takes two taps, the label going
// from agree to confirm.
std::string_view CoopBattleHud::RestLabel() const {
    if (!pact || local < 0) return "中場休息";
    if (pact->RestLeft(Own()) > 0.0f) return "撤回休息";
    if (Confirming() == "rest") return "確認休息";
    if (pact->RestLeft(Ally()) > 0.0f) return "同意休息";
    return "中場休息";
}

std::string_view CoopBattleHud::ReturnLabel() const {
    if (!pact || local < 0) return "協議收隊";
    if (pact->ReturnLeft(Own()) > 0.0f) return "撤回收隊";
    if (Confirming() == "return") return "確認收隊";
    if (pact->ReturnLeft(Ally()) > 0.0f) return "同意收隊";
    return "協議收隊";
}

// ---- The command sheet ----

void CoopBattleHud::OpenOrders() {
    if (!commandPanel || !game || !pact) return;
    // The sheet opens just while the battle is being played and no intermission runs, so it can't
    // cover the result or the intermission panel.
    if (game->Outcome() != Core::Records::MatchOutcome::Playing || pact->BreakLeft() > 0.0f) return;
    // Each opening starts clean: no half-made vote, no old info line, and the support page in
    // front.
    confirmation.clear();
    confirmUntil = 0.0;
    tipPage = 0;
    informUntil = 0.0;
    Show(commandPanel, true);
    commandPanel->SetAsLastSibling();
    RefreshOrders();
}

// Dropping the confirmation means a vote tapped once before closing needs two fresh taps later.
// Send, the start of an intermission and AddReport also close the sheet through here.
void CoopBattleHud::CloseOrders() {
    confirmation.clear();
    confirmUntil = 0.0;
    Show(commandPanel, false);
}

void CoopBattleHud::ToggleTip() {
    tipPage = 1 - tipPage;
    confirmation.clear();
    confirmUntil = 0.0;
    RefreshOrders();
}

void CoopBattleHud::RefreshOrders() {
    if (!pact || local < 0 || !commandPanel) return;
    const Side& own = Own();
    const Side& other = Ally();
    Write(restText, RestLabel());
    Write(exitText, ReturnLabel());
    const std::string_view info = InfoLine();
    const std::string_view pending = Confirming();
    // An info line wins, then the vote being confirmed, then the general rules. A pending voyage
    // gets the rest text here for the moment and is corrected further down.
    std::string_view rules = !info.empty()         ? info
                             : pending == "return" ? std::string_view(returnRules)
                             : !pending.empty()    ? std::string_view(restRules)
                                                   : std::string_view(teamRules);

    // The toggle names the page it leads to, not the one shown: on the twin strike page it offers
    // support. It is rewritten just when the page changes.
    if (tip != (tipPage == 1)) {
        tip = tipPage == 1;
        Write(tipToggle, tip ? "支援" : "合擊");
    }
    std::string_view venture;
    if (pact->Endless())
        venture = "遠航中";
    else if (pact->HorizonLeft(own) > 0.0f)
        venture = "撤回遠航";
    else if (game->RoundIndex() > 5)
        venture = !pact->CanReturn()             ? "先清除首領"
                  : pending == "voyage"          ? "確認遠航"
                  : pact->HorizonLeft(other) > 0 ? "同意遠航"
                                                 : "無盡遠航";
    else
        venture = "遠航 · 第 5 波";
    Write(ventureText, venture);

    // Replaces the rules text for a pending voyage or the twin strike page, unless an info line is
    // up, which must stay readable for its whole time.
    if (info.empty()) {
        if (pending == "voyage")
            rules = voyageRules;
        else if (pending.empty() && tip)
            rules = burstRules;
    }
    Write(panelInfo, rules);
}

// ---- Refresh ----

void CoopBattleHud::ShowAbility(Text* caption, int32_t& shown, int32_t seconds, std::string_view title, bool ready) {
    // Seconds while counting, 0 for the title, -2 for the charging word.
    const int32_t key = seconds >= 1 ? seconds : ready ? 0 : -2;
    if (key == shown) return;
    shown = key;
    if (key >= 1)
        Write(caption, UI::GameLanguage::Format("{0} 秒", key));
    else
        Write(caption, key == 0 ? title : std::string_view("蓄能"));
}

// Keeps the last formatted line and formats anew when the key, the whole number or the signal
// changes. The placeholder gets the ping's words if a signal is given, otherwise the number. The
// returned reference is to the shared buffer, so the next call may change its text.
const std::string& CoopBattleHud::TimedNotice(std::string_view key, float seconds, std::string_view signal) {
    const int32_t whole = Ceil(seconds);
    if (key != shownNoticeKey || whole != shownNoticeSeconds || signal != shownNoticeSignal) {
        shownNoticeKey = std::string(key);
        shownNoticeSeconds = whole;
        shownNoticeSignal = std::string(signal);
        shownNotice = signal.empty() ? UI::GameLanguage::Format(key, whole)
                                     : UI::GameLanguage::Format(key, UI::GameLanguage::Translate(Words(signal)));
    }
    return shownNotice;
}

// Needs a bound team, as it reads pact and both sides unchecked. The twin strike is updated first,
// and the cues are looked for after the widgets show the current state.
void CoopBattleHud::RefreshActions(float now) {
    UpdateTwin(now);
    const Side& own = Own();
    const int32_t aid = Ceil(own.AidUntil - now), ward = Ceil(pact->WardLeft());
    const bool danger = pact->Danger();
    Fade(aidGem, own.Ready || aid > 0 ? 1.0f : 0.32f);
    // Four levels in order: full while the ward holds, faint while charging, full when ready and
    // the line is in danger, and 0.66 when ready without danger, which fits the refusal that asks
    // for monsters in the shared line first.
    Fade(wardGem, ward > 0 ? 1.0f : !own.Ready ? 0.32f : danger ? 1.0f : 0.66f);
    ShowAbility(aidText, shownAid, aid, "馳援", own.Ready);
    ShowAbility(wardText, shownWard, ward, "護心", own.Ready);
    Paint(wardText, danger && own.Ready ? Gold : Color::White());

    if (breakPanel) {
        const float rest = pact->BreakLeft();
        if (rest > 0.0f) {
            // Done once, when the intermission begins: the command sheet closes and the panel
            // moves in front of its siblings. Later refreshes change just the seconds.
            if (!breakPanel->ActiveSelf()) {
                CloseOrders();
                breakPanel->SetActive(true);
                breakPanel->SetAsLastSibling();
            }
            const int32_t seconds = Ceil(rest);
            if (seconds != shownBreak) {
                shownBreak = seconds;
                Write(breakText, UI::GameLanguage::Format("中場休息　{0} 秒", seconds));
            }
        } else if (breakPanel->ActiveSelf()) {
            breakPanel->SetActive(false);
            // Forgets the last number, so the next intermission writes its text even if it starts
            // with the same count.
            shownBreak = -1;
        }
    }

    // An open sheet is refreshed each time, because confirmations and info lines run out by time,
    // without a tap to announce it.
    if (commandPanel && commandPanel->ActiveSelf()) RefreshOrders();

    if (paceText) {
        const Side& other = Ally();
        Write(paceText, pact->Accelerated()            ? "2×"
                        : pact->FastLeft(own) > 0.0f   ? "等候"
                        : pact->FastLeft(other) > 0.0f ? "同意"
                                                       : "1×");
    }

    RefreshNotice(now, aid, ward);
    DetectCues(now);
}

// Shows one line at a time. The chain is a ranking: an earlier branch hides the later ones, from
// the player's own info line through votes, signals and connection state down to the opening hint.
// A new notice needs its place chosen with that in mind.
void CoopBattleHud::RefreshNotice(float now, int32_t aid, int32_t ward) {
    if (!notice) return;
    const Side& own = Own();
    const Side& other = Ally();
    const Core::Match::CoopTeam& team = *pact;
    constexpr std::string_view Proposed = "已提議　·　等候夥伴同意";
    std::string_view text;
    Color colour = Gold;
    bool answer = false;
    // The info line is measured in real seconds, while the branches below compare with the refresh
    // time.
    if (Now() < informUntil && !inform.empty()) {
        text = inform;
    } else if (team.LiftLeft(other) > 0.0f) {
        text = TimedNotice("合擊邀請　·　點雙星回應 {0} 秒", team.LiftLeft(other), {});
        colour = Mint;
    } else if (team.HorizonLeft(other) > 0.0f) {
        text = TimedNotice("夥伴邀請遠航　·　點此回應 {0} 秒", team.HorizonLeft(other), {});
        answer = true;
    } else if (team.HorizonLeft(own) > 0.0f || team.LiftLeft(own) > 0.0f) {
        text = Proposed;
    } else if (team.ReturnLeft(other) > 0.0f) {
        text = "夥伴想收隊　·　點此回應";
        answer = true;
    } else if (team.RestLeft(other) > 0.0f) {
        text = "夥伴想休息　·　點此回應";
        answer = true;
    } else if (team.FastLeft(other) > 0.0f) {
        text = "夥伴提議倍速　·　請按右上角";
    } else if (team.ReturnLeft(own) > 0.0f || team.RestLeft(own) > 0.0f || team.FastLeft(own) > 0.0f) {
        text = Proposed;
    } else if (now < other.SignalUntil && !IsFace(other.Signal)) {
        text = TimedNotice("夥伴　·　{0}", 0.0f, other.Signal);
        colour = Ice;
    } else if (now < own.SignalUntil && !IsFace(own.Signal)) {
        text = TimedNotice("我方　·　{0}", 0.0f, own.Signal);
        colour = Mint;
    } else if (other.Relieving) {
        text = TimedNotice("夥伴斷線　·　代守剩 {0} 秒", team.CoverLeft(other), {});
        colour = Ice;
    } else if (other.Away) {
        text = "夥伴斷線　·　等待重連";
    } else if (team.BurstLeft() > 0.0f) {
        text = TimedNotice("雙星合擊　·　{0} 秒", team.BurstLeft(), {});
    } else if (now < other.MergeUntil) {
        text = TimedNotice("跟上合成　{0} 秒", other.MergeUntil - now, {});
        colour = Ice;
    } else if (now < own.MergeUntil) {
        text = TimedNotice("等候夥伴合成　{0} 秒", own.MergeUntil - now, {});
    } else if (now < other.AidUntil) {
        text = TimedNotice("夥伴馳援中　{0} 秒", other.AidUntil - now, {});
        colour = Ice;
    } else if (aid >= 1) {
        text = "正在馳援夥伴";
    } else if (team.Danger() && ward <= 0 && own.Ready) {
        text = "防線告急　·　可用護心抵擋一次";
    } else if (team.Endless()) {
        // The sector number travels in the seconds parameter, since the template has a single
        // placeholder for a whole number.
        text = TimedNotice("無盡遠航　·　第 {0} 航段", static_cast<float>(team.VoyageSector()), {});
    } else if (now < EarlyHintSeconds) {
        text = "雙方 6 秒內合成升星，打斷首領施法";
    }
    Show(notice, !text.empty());
    if (!text.empty()) {
        Write(noticeText, text);
        Paint(noticeText, colour);
    }
    // Switches the orders button to "answer" while the line shown is a voyage, return or rest
    // request from the partner, which is settled in the sheet.
    Write(openText, answer ? "回應" : "協作");
}

void CoopBattleHud::Twist::Pose(const Side& side, float now) {
    if (!face) return;
    Node& node = face->GetNode();
    const int32_t cell = Core::Match::CoopSignals::Face(side.Signal);
    if (cell < 0 || !(now < side.SignalUntil)) {
        Show(&node, false);
        // Forgetting the cell makes the next emote set its picture again, even if it is the same
        // one.
        previous = -1;
        return;
    }
    Show(&node, true);
    if (cell != previous) {
        TwinArt::Set(*face, cell);
        previous = cell;
    }
    const float left = side.SignalUntil - now;
    float scale = 1.0f, turn = 0.0f;
    if (!UI::UiMotionPolicy::ReducedEffects()) {
        // A signal reaching further than its 3 s (match time gone back on a restore) has not aged yet;
        // a negative age would blow the damped wobble up.
        const float age = std::max(0.0f, SignalSeconds - left);
        const float c = std::clamp(age / PopSeconds, 0.0f, 1.0f);
        // Smooth ease from 0 to 1. The scale starts at 0.43, and the sine term lifts it along the
        // way: at c = 0.5 it is 0.5 + 0.215 + 0.14 = 0.855, it passes 1 slightly near the end, and
        // it settles at 1 when c reaches 1.
        const float s = 3.0f * c * c - 2.0f * c * c * c;
        scale = s + 0.43f * (1.0f - s) + 0.14f * std::sin(std::numbers::pi_v<float> * c);
        turn = 11.0f * std::sin(7.0f * age) * std::exp(-1.2f * age);
    }
    node.Transform().SetLocalScale({scale, scale, 1});
    node.Transform().SetRotation(turn);
    // The closing fade begins when 3.2 × left falls below 1, about 0.31 s before the end; with 0.1
    // s left the alpha is 0.32. It also runs with reduced effects, where the pop and wobble are
    // skipped.
    Fade(fade, std::clamp(3.2f * left, 0.0f, 1.0f));
}

// ---- Result breakdown ----

void CoopBattleHud::ScoreRow(Node& parent, const std::string& name, std::string_view lane, Color tint, float y,
                             const Side* side, const Core::Combat::CombatRuntime& runtime) {
    Label(parent, name + "Side", lane, 30, tint, 0.015f, y, 0.22f, y + 0.18f);
    Label(parent, name + "Support",
          UI::GameLanguage::Format("馳援 {0}　救援 {1}", side ? side->Assists : 0, side ? side->Saves : 0), 28,
          Color::White(), 0.22f, y, 0.594f, y + 0.18f);
    Label(parent, name + "Damage",
          UI::GameLanguage::Format("傷害 {0}", UI::CompactNumberFormatter::FormatDamage(runtime.TotalDamage(), false)),
          31, Color::White(), 0.597f, y, 0.983f, y + 0.18f);
}

void CoopBattleHud::ReportRow(Node& parent, const std::string& name, std::string_view lane, Color tint, float b,
                              const Side* side) {
    if (!side) return;
    Node& row = Rect(name + "Contribution", parent, 0.014f, b, 0.986f, b + 0.355f);
    Label(row, "Captain", lane, 29, tint, 0.009f, 0.074f, 0.21f, 0.929f);
    Label(row, "Defense",
          UI::GameLanguage::Format("控制 {0}　破招 {1}　充能 {2}", side->ControlHits(), side->Disruptions,
                                   side->EnergyGiven),
          26, Color::White(), 0.21f, 0.537f, 0.98f, 0.98f);
    Label(row, "Across",
          UI::GameLanguage::Format("跨路傷害 {0}　代守操作 {1}",
                                   UI::CompactNumberFormatter::FormatDamage(side->TeamDamage(), false),
                                   side->RescueOrders),
          26, Color::White(), 0.21f, 0.036f, 0.98f, 0.52f);
}

void CoopBattleHud::AddReport(Node& card, const Core::Match::MatchSession& session) {
    // The result must not share the screen with an open sheet or intermission panel, so both are
    // put away first.
    CloseOrders();
    Show(breakPanel, false);
    const Core::Match::CoopTeam* team = session.Team();
    // Reads the sides from the session handed in rather than from pact, and a missing team leaves
    // both null. An unset local counts as side A.
    const Side* own = team ? (local == 1 ? &team->B() : &team->A()) : nullptr;
    const Side* other = team ? (local == 1 ? &team->A() : &team->B()) : nullptr;

    Node& box = Rect("CoopBreakdown", card, 0.017f, 0.476f, 0.983f, 0.764f);
    Frame(box, Gold, false);
    // Each 25 defeats over both lanes make one resonance, and what the session still holds is
    // taken off first: (30 + 27 - 7) / 25 = 2. The lower bound keeps a larger remainder from
    // giving a negative count.
    const int32_t resonances =
        std::max(0, (mine->DefeatedEnemies() + partner->DefeatedEnemies() - session.CoopResonance()) / 25);
    Label(box, "CoopResultHeading",
          UI::GameLanguage::Format("共鳴 {0} 次　·　合星 {1} 次　·　破招 {2} 次", resonances, team ? team->Links() : 0,
                                   team ? team->Interrupted() : 0),
          35, Gold, 0.035f, 0.798f, 0.965f, 0.975f);

    const double ownDamage = mine->TotalDamage(), total = ownDamage + partner->TotalDamage();
    // With no damage on either lane the share would be 0 / 0, so the bar is split in the middle
    // and both parts take the dark colour.
    const bool none = !(total > 0.0);
    const float f = none ? 0.5f : std::clamp(static_cast<float>(ownDamage / total), 0.0f, 1.0f);
    // The partner's bar fills the whole width and the local one is laid over its left part, so
    // this order matters. With 300 against 100 damage, f is 0.75 and the local bar ends at 0.08 +
    // 0.63 = 0.71.
    Block(box, "PartnerDamage", none ? Ink : Ice, 0.08f, 0.571f, 0.92f, 0.605f);
    Block(box, "LocalDamage", none ? Ink : Mint, 0.08f, 0.571f, 0.08f + 0.84f * f, 0.605f);

    ScoreRow(box, "Own", "我方下路", Mint, 0.612f, own, *mine);
    ScoreRow(box, "Ally", "夥伴上路", Ice, 0.369f, other, *partner);
    const int32_t cleared = team ? team->Cleared() : std::max(0, session.RoundIndex() - 1);
    Label(box, "CoopRecord", UI::GameLanguage::Format("守住 {0} 波　·　{1}", cleared, Goal(cleared)), 26,
          Color::White(), 0.025f, 0.225f, 0.975f, 0.356f);

    // Collects the first page before the second page and the buttons are added. Anything created
    // in the box above this loop disappears with the tab, and anything below it stays visible on
    // both pages.
    std::vector<Platform::Canvas::Ref<Node>> first;
    for (size_t i = 0; i < box.ChildCount(); ++i) first.emplace_back(&box.Child(i));

    Node& assists = Rect("CoopAssists", box, 0.016f, 0.218f, 0.984f, 0.949f);
    const int32_t bursts = team ? team->Bursts() : 0;
    Label(assists, "BurstStars",
          UI::GameLanguage::Format("雙星合擊 {0} 次　·　破招 {1} 次", bursts, team ? team->Interrupted() : 0), 34, Gold,
          0.018f, 0.727f, 0.982f, 0.996f);
    ReportRow(assists, "Own", "我方下路", Mint, 0.39f, own);
    ReportRow(assists, "Ally", "夥伴上路", Ice, 0.018f, other);
    assists.SetActive(false);

    Button& tab = TrialPresentation::ActionButton("SupportTab", box, "支援與控制", {0.04f, 0.036f}, {0.483f, 0.222f},
                                                  nullptr, false);
    // Refs only: the card may outlive the HUD.
    tab.AddClickListener(
        [first, second = Platform::Canvas::Ref<Node>(&assists), caption = Platform::Canvas::Ref<Text>(LabelOf(tab))] {
            Node* page = second.Get();
            if (!page) return;
            const bool show = !page->ActiveSelf();
            page->SetActive(show);
            for (const auto& member : first)
                if (Node* node = member.Get()) node->SetActive(!show);
            if (Text* text = caption.Get()) text->SetText(show ? "傷害與進度" : "支援與控制");
        });

    Button& invite = TrialPresentation::ActionButton("InviteCrew", box, "邀請再戰", {0.515f, 0.036f}, {0.96f, 0.222f},
                                                     nullptr, true);
    invite.GetNode().SetActive(false);
    again = &invite;
    Text& idle = Label(box, "TwinTotal", UI::GameLanguage::Format("雙星合擊 {0} 次", bursts), 29, Gold, 0.52f, 0.043f,
                       0.96f, 0.221f);
    // Gives the caption the button's place among the siblings, as the two occupy nearly the same
    // area and the button starts hidden.
    idle.GetNode().SetSiblingIndex(invite.GetNode().SiblingIndex());
    idleCaption = &idle;
}

} // namespace Pelloran::Screens::Battle
