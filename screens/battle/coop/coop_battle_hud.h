#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/combat/combat_fwd.h"
#include "core/match/coop_team.h"
#include "core/match/match_fwd.h"
#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/canvas/node.h"
#include "screens/battle/coop/coop_crest.h"

namespace Pelloran::Platform::Canvas {
class Text;
class Image;
class RawImage;
class CanvasGroup;
class Button;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Screens::Battle {

class CoopInlay;
class CoopThreads;
class TwinGauge;
class TwinPulse;

// The heads-up display of a co-op battle: the watch bar, the lanes' meeting seal and ledgers, the
// resonance meter, the board trims, the burst flash, the twin strike dial, and the player's requests
// (support emblems, command sheet, votes, notice strip) with the result breakdown. A plain object the
// battle glue owns; it reads the match and both lanes and changes its widgets only when refreshed.
class CoopBattleHud {
public:
    // Builds the widgets under the screen, the arena and both boards' parents. status and opponent are
    // the glue's two status texts, adopted into the resonance meter; speed may be none.
    static std::unique_ptr<CoopBattleHud> Create(Platform::Canvas::Node& screen, Platform::Canvas::Node& arena,
                                                 Platform::Canvas::Node& lower, Platform::Canvas::Node& upper,
                                                 Platform::Canvas::Text& status, Platform::Canvas::Text& opponent,
                                                 Platform::Canvas::Node* speed, const Core::Combat::CombatRuntime& mine,
                                                 const Core::Combat::CombatRuntime& partner, int32_t previousBest);

    // Binds the match and the cells of both boards (by slot) and builds the request controls: the link
    // threads, the notice strip, the support emblems, the command sheet and the intermission panel.
    void BindActions(Platform::Canvas::Node& root, Core::Match::MatchSession& match,
                     Core::Match::IBattleAuthority& authority, std::string_view allyId,
                     std::vector<Platform::Canvas::RectTransform*> bottom,
                     std::vector<Platform::Canvas::RectTransform*> top, Platform::Canvas::Node* speed);
    void Refresh(const Core::Match::MatchSession* game);
    // The next refresh takes fresh baselines: no cue, no flash.
    void ResetCues();
    // The speed button of an online co-op battle: a double speed proposal, or back to normal.
    void SpeedVote();
    // Adds the co-op breakdown and the invite-again button to the result card.
    void AddReport(Platform::Canvas::Node& card, const Core::Match::MatchSession& session);
    // The hidden invite-again button of the breakdown, and the caption standing in its place.
    Platform::Canvas::Button* Again() const { return again.Get(); }
    Platform::Canvas::Text* IdleCaption() const { return idleCaption.Get(); }

private:
    // The tests read the widgets and drive the requests through it.
    friend struct CoopBattleHudTestAccess;

    // One side's emote gem over the arena.
    class Twist {
    public:
        Platform::Canvas::RawImage* face = nullptr;
        // The emote cell shown, -1 when none.
        int32_t previous = -1;
        // Shows the side's emote while its signal lasts: a pop-in, a damped wobble and a closing fade.
        void Pose(const Core::Match::CoopTeam::Side& side, float now);

    private:
        friend class CoopBattleHud;
        Platform::Canvas::CanvasGroup* fade = nullptr;
    };

    static constexpr Platform::Color Mint = Platform::Color::FromBytes(93, 243, 214);
    static constexpr Platform::Color Gold = Platform::Color::FromBytes(255, 207, 112);
    static constexpr Platform::Color Ice = Platform::Color::FromBytes(150, 221, 255);
    static constexpr Platform::Color Alert = Platform::Color::FromBytes(255, 122, 99);
    static constexpr Platform::Color Ink = Platform::Color::FromBytes(8, 21, 31, 244);
    static constexpr int32_t WaveLimit = 800;

    void ToggleDetails();
    // The tap on the twin strike dial.
    void ChooseLift();
    // A team vote ("rest", "return", "voyage"): two taps within ConfirmSeconds, a withdrawal while the
    // own vote is open, or straight to the send path when the rules refuse it.
    void Vote(std::string_view id);
    // One co-op action to the authority, at most once per id every SendDebounce seconds.
    void Send(std::string_view id);
    // Shows the line as the info line for InfoSeconds.
    void Info(std::string_view line);
    void OpenOrders();
    void CloseOrders();
    // The info line a refusal code shows.
    static std::string RefusalLine(std::string_view code, std::string_view id, int32_t round, int32_t nextBreak);
    // Real seconds for the request windows; the engine's real time unless a test hands in its own.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

    static constexpr double ConfirmSeconds = 5.0;
    static constexpr double SendDebounce = 0.28;
    static constexpr double InfoSeconds = 2.2;

    std::string Goal(int32_t cleared) const;
    int32_t NextChest(int32_t cleared) const;

    // ---- What the HUD shows ----
    Platform::Canvas::Text* WaveText() const { return wave; }
    Platform::Canvas::Text* HeartText() const { return heart; }
    Platform::Canvas::Text* BossText() const { return boss; }
    Platform::Canvas::Text* BossNameText() const { return bossName; }
    Platform::Canvas::Text* ChargeText() const { return charge; }
    Platform::Canvas::Text* BonusText() const { return bonus; }
    Platform::Canvas::Text* HintText() const { return hint; }
    Platform::Canvas::Text* DetailText() const { return detail; }
    Platform::Canvas::Text* OwnerText() const { return owner; }
    Platform::Canvas::Text* AllyText() const { return ally; }
    Platform::Canvas::Text* StarTitle() const { return starTitle; }
    std::string StarInfo() const;
    Platform::Canvas::Image* LifeFill() const { return hpFill; }
    Platform::Canvas::Image* PowerFill() const { return powerFill; }
    Platform::Canvas::RawImage* TwinStar() const { return twinStar; }
    Platform::Canvas::Node* Seal() const { return seal; }
    Platform::Canvas::Node* Meter() const { return meter.Get(); }
    Platform::Canvas::CanvasGroup* Flash() const { return flash; }
    CoopInlay* UpperTrim() const { return upperTrim; }
    CoopInlay* LowerTrim() const { return lowerTrim; }
    TwinGauge* Notches() const { return starNotches; }
    TwinPulse* Lights() const { return lights; }
    CoopThreads* Threads() const { return threads; }
    Platform::Canvas::Node* Tandem() const { return tandem; }
    Platform::Canvas::Node* Notice() const { return notice; }
    Platform::Canvas::Text* NoticeText() const { return noticeText; }
    Platform::Canvas::Text* OpenText() const { return openText; }
    Platform::Canvas::Node* CommandPanel() const { return commandPanel; }
    Platform::Canvas::Node* BreakPanel() const { return breakPanel; }
    Platform::Canvas::Text* BreakText() const { return breakText; }
    Platform::Canvas::Text* PanelInfo() const { return panelInfo; }
    Platform::Canvas::Text* VentureText() const { return ventureText; }
    Platform::Canvas::Text* TipToggle() const { return tipToggle; }
    Platform::Canvas::Text* PaceText() const { return paceText; }
    Platform::Canvas::Text* AidText() const { return aidText; }
    Platform::Canvas::Text* WardText() const { return wardText; }
    Platform::Canvas::CanvasGroup* AidGem() const { return aidGem; }
    Platform::Canvas::CanvasGroup* WardGem() const { return wardGem; }
    const Twist& MyFace() const { return myFace; }
    const Twist& AllyFace() const { return allyFace; }
    bool Inspecting() const { return inspect; }
    int32_t TipPage() const { return tipPage; }
    // Ids handed to the authority, oldest first.
    const std::vector<std::string>& Sent() const { return sent; }
    // The info line while it lasts, else empty.
    std::string_view InfoLine() const;
    // The vote waiting for its confirming tap, while the window lasts.
    std::string_view Confirming() const;
    // The rest and return vote labels of the command sheet.
    std::string_view RestLabel() const;
    std::string_view ReturnLabel() const;

    // Small builders shared by the HUD's parts.
    static Platform::Canvas::Node& Rect(std::string name, Platform::Canvas::Node& parent, float l, float b, float r,
                                        float t);
    static Platform::Canvas::Text& Label(Platform::Canvas::Node& parent, std::string name, std::string_view text,
                                         float size, Platform::Color colour, float l, float b, float r, float t);
    static void BindLabel(Platform::Canvas::Text& text, Platform::Canvas::Node& parent, float l, float b, float r,
                          float t, float size, Platform::Color colour);
    static Platform::Canvas::Image& Block(Platform::Canvas::Node& parent, std::string name, Platform::Color colour,
                                          float l, float b, float r, float t);
    static Platform::Canvas::Image& Bar(Platform::Canvas::Node& parent, std::string name, Platform::Color colour,
                                        float l, float b, float r, float t);
    static CoopInlay& Frame(Platform::Canvas::Node& rect, Platform::Color enamel, bool hollow);
    static CoopInlay& TrimBoard(Platform::Canvas::Node& board, Platform::Color colour, std::string name);
    static Platform::Canvas::Node& Emblem(Platform::Canvas::Node& parent, CoopCrest::Kind kind, float l, float b,
                                          float r, float t);
    // An emblem button with its caption; the emblem's fade goes to fade.
    Platform::Canvas::Text& Medal(Platform::Canvas::Node& root, std::string id, std::string_view title,
                                  CoopCrest::Kind kind, float l, float b, float r, float t,
                                  std::function<void()> action, Platform::Canvas::CanvasGroup** fade);
    // Two translated lines under each other.
    static std::string RuleLines(std::string_view first, std::string_view second);
    // The text of a ping id, empty for anything else.
    static std::string_view Words(std::string_view id);
    // The rows of the result breakdown: one lane's scores, and its defence and cross-lane help.
    static void ScoreRow(Platform::Canvas::Node& parent, const std::string& name, std::string_view lane,
                         Platform::Color tint, float y, const Core::Match::CoopTeam::Side* side,
                         const Core::Combat::CombatRuntime& runtime);
    static void ReportRow(Platform::Canvas::Node& parent, const std::string& name, std::string_view lane,
                          Platform::Color tint, float b, const Core::Match::CoopTeam::Side* side);

    CoopBattleHud() = default;

    void Build(Platform::Canvas::Node& screen, Platform::Canvas::Node& arena, Platform::Canvas::Node& lower,
               Platform::Canvas::Node& upper, Platform::Canvas::Text& status, Platform::Canvas::Text& opponent,
               Platform::Canvas::Node* speed);
    void BuildTwin(Platform::Canvas::Node& root, Platform::Canvas::Node& arena);
    void UpdateTwin(float now);
    void DetectCues(float now);
    void BuildOrders(Platform::Canvas::Node& root);
    void BuildBreak(Platform::Canvas::Node& root);
    void RefreshActions(float now);
    void RefreshOrders();
    void RefreshNotice(float now, int32_t aid, int32_t ward);
    void ShowAbility(Platform::Canvas::Text* caption, int32_t& shown, int32_t seconds, std::string_view title,
                     bool ready);
    const std::string& TimedNotice(std::string_view key, float seconds, std::string_view signal);
    void ToggleTip();
    // A click that reaches the HUD only while it lives.
    void OnTap(Platform::Canvas::Button& button, std::function<void()> action);
    Core::Match::CoopTeam::Side& Own() const;
    Core::Match::CoopTeam::Side& Ally() const;
    void Details();
    double Now() const;
    static void SetFill(Platform::Canvas::Image& fill, float fraction);

    Core::Match::MatchSession* game = nullptr;
    Core::Match::IBattleAuthority* input = nullptr;
    Core::Match::CoopTeam* pact = nullptr;
    int32_t local = -1; // 0 = side A, 1 = side B
    int32_t remote = -1;
    int32_t priorInterrupted = 0, priorLinks = 0, priorSignals = 0, priorSaves = 0, priorAid = 0, priorWards = 0;
    bool bound = false;
    std::vector<Platform::Canvas::RectTransform*> myCells, allyCells;
    Platform::Canvas::Node *commandPanel = nullptr, *breakPanel = nullptr, *notice = nullptr;
    Platform::Canvas::Text *noticeText = nullptr, *breakText = nullptr, *exitText = nullptr, *restText = nullptr,
                           *panelInfo = nullptr, *openText = nullptr, *paceText = nullptr, *aidText = nullptr,
                           *wardText = nullptr;
    Platform::Canvas::CanvasGroup *aidGem = nullptr, *wardGem = nullptr;
    int32_t shownAid = -1, shownWard = -1, shownBreak = -1, shownNoticeSeconds = -1;
    std::string shownNoticeKey, shownNoticeSignal, shownNotice;
    std::string returnRules, restRules, teamRules, voyageRules, burstRules;
    CoopThreads* threads = nullptr;
    Platform::Canvas::Text *ventureText = nullptr, *starTitle = nullptr, *starInfo = nullptr;
    TwinGauge* starNotches = nullptr;
    Platform::Canvas::RawImage* twinStar = nullptr;
    TwinPulse* lights = nullptr;
    Platform::Canvas::Node* tandem = nullptr;
    Twist myFace, allyFace;
    int32_t starCue = -1, priorBursts = 0, priorMine = -1, priorFar = -1;
    bool tip = false;
    Platform::Canvas::Text* tipToggle = nullptr;
    int32_t tipPage = 0;
    const Core::Combat::CombatRuntime* mine = nullptr;
    const Core::Combat::CombatRuntime* partner = nullptr;
    Platform::Canvas::Text *wave = nullptr, *heart = nullptr, *boss = nullptr, *charge = nullptr, *bonus = nullptr,
                           *ally = nullptr, *owner = nullptr, *hint = nullptr, *detail = nullptr;
    Platform::Canvas::Image *hpFill = nullptr, *powerFill = nullptr;
    Platform::Canvas::Node* seal = nullptr;
    Platform::Canvas::Ref<Platform::Canvas::Node> meter;
    Platform::Canvas::CanvasGroup* flash = nullptr;
    CoopInlay *upperTrim = nullptr, *lowerTrim = nullptr;
    float flashLeft = 0.0f;
    float previousPower = 0.0f;
    int32_t lastWave = -1, lastHp = -1, lastMax = -1, lastBoss = INT_MIN, lastCharge = -1, lastTime = -1, lastMine = -1,
            lastPartner = -1;
    bool lastEndless = false;
    bool inspect = false;
    bool first = true;
    bool wasShared = false;
    float lastDisplayTime = 0.0f;
    int32_t lastDetailsFrame = -1;
    int32_t previousBest = 0;
    int32_t lastCast = -1, lastSkill = -1;
    Platform::Canvas::Text* bossName = nullptr;
    std::string warning;
    // The result card may go before the HUD.
    Platform::Canvas::Ref<Platform::Canvas::Button> again;
    Platform::Canvas::Ref<Platform::Canvas::Text> idleCaption;
    std::vector<std::string> sent;
    std::string confirmation, inform, waiting;
    double confirmUntil = 0.0, informUntil = 0.0, pendingUntil = 0.0;
    Platform::Canvas::Node* clockNode = nullptr;
    std::function<double()> clock_;
    // Cancelled with the HUD, so a late tap never reaches a dead object.
    std::vector<Platform::Subscription> taps;
};

} // namespace Pelloran::Screens::Battle
