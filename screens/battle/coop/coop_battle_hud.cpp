/*
 * Draws the status display of a two-player co-op battle and keeps it in step with the session.
 * Create stores both combat runtimes and builds the nodes once. Refresh then reads the session and
 * the runtimes, rewrites texts when the values behind them change, and moves glows and running
 * bars on each pass. It ends by storing the power and time that the next pass compares with. The
 * joint-strike dial and the sound cues likewise compare counters of the pact with those they saw
 * last.
 */
#include "screens/battle/coop/coop_battle_hud.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "audio/service/game_audio_service.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/enemy_runtime.h"
#include "core/battle/pvp_boss_catalog.h"
#include "core/combat/combat_runtime.h"
#include "core/maps/battle_lane_routes.h"
#include "core/match/battle_authority.h"
#include "core/match/coop_team.h"
#include "core/match/match_session.h"
#include "core/records/match_command.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/battle/coop/coop_boss_countdown.h"
#include "screens/battle/coop/coop_hud_writes.h"
#include "screens/battle/coop/coop_inlay.h"
#include "screens/battle/coop/coop_threads.h"
#include "screens/battle/coop/twin_gauge.h"
#include "screens/battle/enemies/twin_art.h"
#include "ui/kit/compact_number_formatter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using namespace CoopHudWrites;

// ---- Builders ----

Node& CoopBattleHud::Rect(std::string name, Node& parent, float l, float b, float r, float t) {
    // The four numbers are anchors, as fractions of the parent from its lower left corner, so the
    // node scales with it. The other builders place their nodes the same way.
    Node& node = parent.CreateChild(std::move(name));
    node.Transform().Place({l, b}, {r, t});
    return node;
}

Text& CoopBattleHud::Label(Node& parent, std::string name, std::string_view text, float size, Color colour, float l,
                           float b, float r, float t) {
    Text& label = UI::UiFactory::DisplayText(std::move(name), parent, text, size, colour,
                                             Platform::Canvas::TextAnchor::MiddleCenter, {l, b}, {r, t});
    // The text may shrink to 18 to fit its box, and size is the upper end of that range.
    label.SetBestFit(true, 18, static_cast<int32_t>(size));
    label.SetRaycastTarget(false);
    return label;
}

// Takes over a text that already exists, moving it under a new parent and restyling it, where
// Label creates one. Build uses it for the status and opponent lines it is handed.
void CoopBattleHud::BindLabel(Text& text, Node& parent, float l, float b, float r, float t, float size, Color colour) {
    text.GetNode().SetParent(&parent);
    text.GetNode().Transform().Place({l, b}, {r, t});
    text.SetFontSize(size);
    text.SetColor(colour);
    text.SetBestFit(true, 18, static_cast<int32_t>(size));
    text.SetRaycastTarget(false);
}

Platform::Canvas::Image& CoopBattleHud::Block(Node& parent, std::string name, Color colour, float l, float b, float r,
                                              float t) {
    Platform::Canvas::Image& image = UI::UiFactory::Panel(std::move(name), parent, colour, {l, b}, {r, t});
    image.SetRaycastTarget(false);
    return image;
}

// Returns the fill, not the dark slot behind it. The fill is a child of the slot and the sheen a
// child of the fill, so SetFill can shorten the fill by its anchor alone and the sheen follows.
Platform::Canvas::Image& CoopBattleHud::Bar(Node& parent, std::string name, Color colour, float l, float b, float r,
                                            float t) {
    Platform::Canvas::Image& slot = Block(parent, name + "Slot", Ink, l, b, r, t);
    Platform::Canvas::Image& fill = Block(slot.GetNode(), name, colour, 0, 0, 1, 1);
    Block(fill.GetNode(), "Sheen", Color{1, 1, 1, 0.38f}, 0, 0.69f, 1, 1);
    return fill;
}

// The fraction is a share of the slot's width: 0.4 ends the fill at 40 percent. It is not clamped
// here, so callers must keep it between 0 and 1.
void CoopBattleHud::SetFill(Platform::Canvas::Image& fill, float fraction) {
    fill.GetNode().Transform().SetAnchorMax({fraction, 1});
}

CoopInlay& CoopBattleHud::Frame(Node& rect, Color enamel, bool hollow) {
    CoopInlay& inlay = rect.AddComponent<CoopInlay>();
    inlay.Enamel = enamel;
    inlay.Hollow = hollow;
    inlay.SetRaycastTarget(false);
    return inlay;
}

CoopInlay& CoopBattleHud::TrimBoard(Node& board, Color colour, std::string name) {
    // The trim becomes a sibling of the board, first in order and so drawn behind it. A board
    // without a parent carries the trim itself.
    Node* parent = board.Parent() ? board.Parent() : &board;
    Node& trim = Rect(std::move(name), *parent, 0, 0, 1, 1);
    trim.SetAsFirstSibling();
    auto& fitter = trim.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    // Five to three, the largest such box that fits the parent.
    fitter.SetAspectRatio(1.6666666f);
    Node& brass = trim.CreateChild("Brass");
    // Reaches 15 units past the box on each side, so a rim shows around the board.
    brass.Transform().Place({0, 0}, {1, 1}, {-15, -15}, {15, 15});
    return Frame(brass, colour, false);
}

// ---- Creation ----

std::unique_ptr<CoopBattleHud> CoopBattleHud::Create(Node& screen, Node& arena, Node& lower, Node& upper, Text& status,
                                                     Text& opponent, Node* speed,
                                                     const Core::Combat::CombatRuntime& mine,
                                                     const Core::Combat::CombatRuntime& partner, int32_t previousBest) {
    std::unique_ptr<CoopBattleHud> hud(new CoopBattleHud());
    // Both runtimes are kept as plain pointers and read on each refresh, so they must outlive the
    // display.
    hud->mine = &mine;
    hud->partner = &partner;
    hud->previousBest = previousBest;
    hud->Build(screen, arena, lower, upper, status, opponent, speed);
    return hud;
}

void CoopBattleHud::Build(Node& screen, Node& arena, Node& lower, Node& upper, Text& status, Text& opponent,
                          Node* speed) {
    arena.Transform().SetAnchorMax({0.989f, 0.869f});
    upperTrim = &TrimBoard(upper, Ice, "PartnerTrim");
    lowerTrim = &TrimBoard(lower, Mint, "LocalTrim");

    Node& watch = Rect("CoopWatch", screen, 0.026f, 0.891f, 0.974f, 0.945f);
    Frame(watch, Gold, false);
    if (speed) {
        speed->SetParent(&watch);
        speed->Transform().Place({0.821f, 0.16f}, {0.969f, 0.84f});
    }
    // R is where the shared life column ends and the boss column begins; E is where the boss
    // column ends. With a speed control the boss column runs from 0.605 to 0.82 and leaves the
    // rest to the control; without one it runs from 0.655 to 0.98.
    const float R = speed ? 0.605f : 0.655f, E = speed ? 0.82f : 0.98f;
    Label(watch, "WaveCaption", "合作波次", 26, Gold, 0.02f, 0.52f, 0.285f, 0.9f);
    wave = &Label(watch, "TeamWave", "", 36, Color::White(), 0.02f, 0.11f, 0.285f, 0.56f);
    heart = &Label(watch, "SharedLife", "", 33, Color::White(), 0.275f, 0.365f, R, 0.87f);
    hpFill = &Bar(watch, "SharedLifeBar", Mint, 0.3f, 0.205f, R - 0.025f, 0.326f);
    bossName = &Label(watch, "BossCaption", "首領", 26, Gold, R, 0.52f, E, 0.9f);
    boss = &Label(watch, "BossArrival", "", 35, Color::White(), R, 0.11f, E, 0.56f);

    Node& sealNode = arena.CreateChild("Confluence");
    // Both anchors are the same point, so the offsets alone set the size: 68 by 68 units, whatever
    // the size of the arena.
    sealNode.Transform().Place({0.94f, 0.5f}, {0.94f, 0.5f}, {-34, -34}, {34, 34});
    if (Node* stroke = arena.FindChild("PathStroke")) {
        // Places the seal right above the path drawing. Without a PathStroke child it keeps the
        // place it was created in.
        const int after = stroke->SiblingIndex() + 1;
        sealNode.SetSiblingIndex(after);
    }
    CoopInlay& sealArt = Frame(sealNode, Mint, false);
    sealArt.Seal = true;
    seal = &sealNode;

    const Color outline = Color::FromBytes(5, 28, 23, 245);
    ally = &Label(arena, "PartnerLedger", "", 27, Ice, 0.1f, 0.515f, 0.82f, 0.561f);
    owner = &Label(arena, "LocalLedger", "", 27, Mint, 0.1f, 0.439f, 0.82f, 0.485f);
    // Each goes straight after the seal, so the partner ledger, placed last, comes first.
    for (Text* ledger : {owner, ally}) {
        UI::UiFactory::AddOutline(*ledger, outline, {1.5f, -1.5f});
        ledger->GetNode().SetSiblingIndex(sealNode.SiblingIndex() + 1);
    }

    Node& meterNode = Rect("CoopResonance", screen, 0.194f, 0.218f, 0.642f, 0.301f);
    CoopInlay& meterArt = Frame(meterNode, Mint, false);
    // Frame turns raycasts off; the meter needs them back on, or its button would get no taps.
    meterArt.SetRaycastTarget(true);
    auto& button = meterNode.AddComponent<Platform::Canvas::Button>();
    button.SetTransition(Platform::Canvas::Button::Transition::None);
    OnTap(button, [this] { ToggleDetails(); });
    meter = &meterNode;
    // From here on the two borrowed texts serve as charge and bonus, and Refresh writes them.
    BindLabel(status, meterNode, 0.039f, 0.5f, 0.486f, 0.91f, 34, Color::White());
    BindLabel(opponent, meterNode, 0.528f, 0.5f, 0.961f, 0.91f, 30, Gold);
    UI::GameLanguage::FitLine(status, 18);
    UI::GameLanguage::FitLine(opponent, 18);
    charge = &status;
    bonus = &opponent;
    powerFill = &Bar(meterNode, "ResonanceFill", Mint, 0.062f, 0.35f, 0.938f, 0.457f);
    hint = &Label(meterNode, "InspectHint", "點擊查看雙方傷害", 23, Ice, 0.03f, 0.055f, 0.97f, 0.327f);
    // Shares its band with charge and bonus, so it starts hidden; ToggleDetails swaps it with the
    // two.
    detail = &Label(meterNode, "TeamReadout", "", 27, Color::White(), 0.028f, 0.45f, 0.972f, 0.9f);
    detail->GetNode().SetActive(false);

    Node& burst = Rect("CoopBurst", arena, 0, 0, 1, 1);
    flash = &burst.AddComponent<Platform::Canvas::CanvasGroup>();
    // The burst covers the whole arena and must let touches through even while it is visible.
    flash->SetBlocksRaycasts(false);
    flash->SetAlpha(0);
    Frame(Rect("JointLight", burst, 0.082f, 0.04f, 0.839f, 0.96f), Mint, true);

    BuildTwin(screen, arena);
}

void CoopBattleHud::BuildTwin(Node& root, Node& arena) {
    // The pointers let one loop fill in both faces, the local one on the left and the partner's on
    // the right.
    for (auto [twist, id, l, r] :
         {std::tuple{&myFace, "NearSpirit", 0.054f, 0.235f}, std::tuple{&allyFace, "FarSpirit", 0.746f, 0.925f}}) {
        twist->face = &TwinArt::Gem(arena, id, 0, l, 0.417f, r, 0.583f);
        twist->fade = &twist->face->GetNode().AddComponent<Platform::Canvas::CanvasGroup>();
        twist->fade->SetBlocksRaycasts(false);
        twist->face->GetNode().SetActive(false);
    }
    Node& flight = Rect("TandemFlight", arena, 0.065f, 0.034f, 0.877f, 0.966f);
    lights = &flight.AddComponent<TwinPulse>();
    lights->SetRaycastTarget(false);
    flight.SetActive(false);

    Node& dial = Rect("CoopTandem", root, 0.648f, 0.218f, 0.806f, 0.301f);
    CoopInlay& frame = Frame(dial, Gold, false);
    frame.SetRaycastTarget(true);
    auto& button = dial.AddComponent<Platform::Canvas::Button>();
    button.SetTransition(Platform::Canvas::Button::Transition::None);
    OnTap(button, [this] { ChooseLift(); });
    tandem = &dial;

    // Fitting to the whole dial would cover the caption: the square takes the box's height, centred in
    // it, as the box is wider than tall on portrait screens.
    Node& cap = Rect("Cap", dial, 0.5f, 0.259f, 0.5f, 0.98f);
    auto& square = cap.AddComponent<Platform::Canvas::AspectRatioFitter>();
    square.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::HeightControlsWidth);
    square.SetAspectRatio(1.0f);
    Node& chargeDial = Rect("ChargeDial", cap, 0, 0, 1, 1);
    starNotches = &chargeDial.AddComponent<TwinGauge>();
    starNotches->SetRaycastTarget(false);
    twinStar = &TwinArt::Gem(cap, "Coupled", 6, 0.198f, 0.183f, 0.802f, 0.793f);
    starTitle = &Label(dial, "Cast", "合擊", 26, Gold, 0.045f, 0.035f, 0.955f, 0.297f);
}

// ---- Refresh ----

void CoopBattleHud::ResetCues() {
    // With bound off, the next DetectCues stores the counters without a sound, so events that
    // happened before the reset aren't replayed. Setting first does the same for the resonance
    // flash in Refresh.
    bound = false;
    first = true;
    flashLeft = 0.0f;
}

void CoopBattleHud::UpdateTwin(float now) {
    if (!pact || local < 0) return;
    const auto& own = Own();
    const auto& other = Ally();
    const bool lit = pact->Lit();
    const int32_t B = Ceil(pact->BurstLeft()), L = Ceil(pact->LiftLeft(own)), P = Ceil(pact->LiftLeft(other));
    // One number stands for state and seconds, so a single comparison finds a change in either. A
    // burst with 4 seconds left gives 104, an own offer with 7 gives 207, a partner's offer with 2
    // gives 302, a ready pair 1 and the rest 0. The order ranks them: a burst hides both offers,
    // and the own offer hides the partner's.
    const int32_t key = B >= 1 ? B + 100 : L >= 1 ? L + 200 : P >= 1 ? P + 300 : (lit ? 1 : 0);
    starNotches->Paint(own.Energy, other.Energy, lit);
    // The energies are compared as well, because the idle text shows both and key stays 0 while
    // they grow.
    if (key != starCue || own.Energy != priorMine || other.Energy != priorFar) {
        starCue = key;
        priorMine = own.Energy;
        priorFar = other.Energy;
        Paint(starTitle, lit ? Gold : Ice);
        if (B >= 1) {
            Write(starTitle, UI::GameLanguage::Format("{0} 秒", B));
            Write(starInfo, UI::GameLanguage::Format("合擊中　{0} 秒", B));
        } else if (L >= 1) {
            Write(starTitle, "取消");
            Write(starInfo, "撤回合擊");
        } else if (P >= 1) {
            Write(starTitle, "合擊！");
            Write(starInfo, "回應夥伴 · 發動合擊");
        } else if (lit) {
            Write(starTitle, "發動");
            Write(starInfo, "發起雙星合擊");
        } else {
            Write(starTitle, "合擊");
            Write(starInfo, UI::GameLanguage::Format("雙星合擊　我方 {0}/10　夥伴 {1}/10", own.Energy, other.Energy));
        }
        Paint(twinStar, B >= 1 || lit ? Color::White() : Color{0.74f, 0.78f, 0.82f, 1});
    }
    // While lit, the star swings between 1.04 and 1.22 times its size. Reduced effects hold it at
    // 1.
    const float scale = lit && !UI::UiMotionPolicy::ReducedEffects() ? 1.13f + 0.09f * std::sin(6.0f * now) : 1.0f;
    twinStar->GetNode().Transform().SetLocalScale({scale, scale, 1});
    lights->Pose(pact->BurstLeft());
    myFace.Pose(own, now);
    allyFace.Pose(other, now);
    // The counter alone isn't enough: without the test of the time left, a burst already over
    // would still sound. The count is stored below even when nothing plays, so a skipped sound
    // isn't made up for later.
    if (bound && pact->BurstLeft() > 0.0f && pact->Bursts() != priorBursts)
        Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::CoopResonance);
    priorBursts = pact->Bursts();
}

// Plays a sound when a counter differs from the one stored by the previous call. The first call
// after a reset only stores them.
void CoopBattleHud::DetectCues(float now) {
    const auto& own = Own();
    const auto& other = Ally();
    const int32_t assists = own.Assists + other.Assists, saves = own.Saves + other.Saves;
    const int32_t wards = Ceil(pact->WardLeft());
    if (bound) {
        if (pact->Links() != priorLinks && pact->BondLeft() > 0.0f) {
            const auto cell = [](const std::vector<Platform::Canvas::RectTransform*>& cells, int32_t slot) {
                // A slot of -1 or past the end gives null instead of reading outside the list.
                return slot >= 0 && slot < static_cast<int32_t>(cells.size()) ? cells[slot] : nullptr;
            };
            if (threads) threads->Link(cell(myCells, own.HeroSlot), cell(allyCells, other.HeroSlot));
            // A link that also raised the interruption count gets the break sound in place of the
            // link sound, not both.
            Audio::GameAudioService::PlayRuntimeSound(
                pact->Interrupted() != priorInterrupted ? Audio::GameSfx::CoopBreak : Audio::GameSfx::CoopLink);
        }
        // Only the partner's signals sound here. The time test drops a signal that has already run
        // out when its count is first seen.
        if (other.Signals != priorSignals && now < other.SignalUntil)
            Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::CoopSignal);
        // Assists of both players are summed, so one sound covers help in either direction, as
        // long as one of the two aid periods still runs.
        if (assists != priorAid && now < std::max(own.AidUntil, other.AidUntil))
            Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::CoopAssist);
        if (saves != priorSaves) Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::CoopRescue);
        // Sounds when a ward starts from nothing. Comparing with 0, and not with the last value,
        // keeps it from sounding at each passing second.
        if (priorWards == 0 && pact->WardLeft() > 0.0f) {
            if (threads && seal) threads->Guard(seal->Transform());
            Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::CoopWard);
        }
    }
    priorWards = wards;
    priorSignals = other.Signals;
    priorLinks = pact->Links();
    priorInterrupted = pact->Interrupted();
    priorAid = assists;
    priorSaves = saves;
    bound = true;
}

void CoopBattleHud::Refresh(const Core::Match::MatchSession* session) {
    if (!session || !meter) return;
    const float now = session->ElapsedSeconds();
    // Needs a game, a pact and a known local player; without them the rest of the display still
    // refreshes.
    if (game && pact && local >= 0) RefreshActions(now);

    const Core::Match::CoopTeam* team = session->Team();
    const bool endless = team && team->Endless();
    const int32_t round = session->RoundIndex();
    if (round != lastWave || endless != lastEndless) {
        lastWave = round;
        lastEndless = endless;
        Write(wave, endless ? UI::GameLanguage::Format("{0} / ∞", round)
                            : UI::GameLanguage::Format("{0} / {1}", round, WaveLimit));
    }

    const int32_t lives = mine->Lives(), starting = mine->StartingLives();
    if (lives != lastHp || starting != lastMax) {
        lastHp = lives;
        lastMax = starting;
        Write(heart, UI::GameLanguage::Format("生命 {0} / {1}", lives, starting));
        // Dividing by at least 1 avoids a division by zero when the starting life is 0. With 20 to
        // start, 6 left gives 0.3 and the alert colour, while 7 gives 0.35 and stays mint.
        const float f = std::clamp(static_cast<float>(lives) / static_cast<float>(std::max(1, starting)), 0.0f, 1.0f);
        SetFill(*hpFill, f);
        Paint(hpFill, f < 0.35f ? Alert : Mint);
    }

    int32_t engaged = 0;
    // Ends up as the living boss of either lane that casts first. A cast time of 0 or less means
    // no cast is set and gives way to one that is: times of 0, 42 and 38 leave the third boss.
    const Core::Battle::EnemyRuntime* priority = nullptr;
    bool reached = false;
    for (const Core::Combat::CombatRuntime* lane : {mine, partner}) {
        for (const auto& enemy : lane->Enemies()) {
            if (!enemy || !enemy->IsAlive()) continue;
            // Tested before the boss filter, so an ordinary enemy past the corner counts too.
            if (enemy->Progress >= Core::Maps::BattleLaneRoutes::CoopCorner()) reached = true;
            if (!enemy->Definition || !enemy->Definition->IsBoss()) continue;
            ++engaged;
            // The boss that casts soonest leads the countdown.
            if (!priority ||
                (enemy->BossCastAtSeconds > 0.0f &&
                 (priority->BossCastAtSeconds <= 0.0f || priority->BossCastAtSeconds > enemy->BossCastAtSeconds)))
                priority = enemy.get();
        }
    }

    const CoopBossCountdown next = CoopBossCountdown::Next(round, now);
    const int32_t w = next.Wave;
    const float t = next.DueAt;
    // Three cases share one number: minus the count of living bosses, 0 when no further boss is
    // due, or the seconds until the next. Two bosses in play give -2, so a change between the
    // cases is seen as a change of value.
    const int32_t B = engaged > 0 ? -engaged : (w >= WaveLimit + 1 && !endless) ? 0 : Ceil(t - now);

    std::shared_ptr<const Core::Battle::EnemyDefinition> fallback;
    const Core::Battle::EnemyDefinition* definition = nullptr;
    if (priority) {
        definition = priority->Definition.get();
    } else {
        // fallback owns the definition until the method ends; definition is a plain pointer into
        // it.
        fallback = mine->CoopBossForWave(w);
        definition = fallback.get();
    }
    const int32_t s = definition ? Core::Battle::PvpBossCatalog::SkillFor(definition->Id()) : 0;
    // Cast times are measured on the combat runtime's clock, not the session's. A time already
    // past gives 0, which reads as no cast.
    const int32_t C = priority ? std::max(0, Ceil(priority->BossCastAtSeconds - mine->ElapsedSeconds())) : 0;
    if (B != lastBoss || C != lastCast || s != lastSkill) {
        lastBoss = B;
        lastCast = C;
        lastSkill = s;
        const bool featured = definition && mine->Featured(definition);
        if (s < 1)
            Write(bossName, "首領");
        else if (featured)
            Write(bossName, UI::GameLanguage::Format(
                                "本週 · {0}", UI::GameLanguage::Translate(Core::Battle::PvpBossCatalog::NameFor(s))));
        else
            Write(bossName, Core::Battle::PvpBossCatalog::NameFor(s));
        // A cast outranks the number of bosses, and that outranks the countdown.
        if (C > 0)
            Write(boss, UI::GameLanguage::Format("施法 {0} 秒", C));
        else if (engaged > 0)
            Write(boss, UI::GameLanguage::Format("交戰中 ×{0}", engaged));
        else if (B != 0)
            Write(boss, UI::GameLanguage::Format("{0} 秒", B));
        else
            Write(boss, "清場中");
        // Negative values pass the first test, so the alert colour covers a running fight as well
        // as the last five seconds before a boss: -2 and 4 are red, 12 and 0 are white.
        Paint(boss, B <= 5 && B != 0 ? Alert : Color::White());
        // The skill text shows during a cast and in the last ten seconds before a boss arrives.
        // For a featured boss the cast shows advice on stopping it.
        if (s < 1)
            warning.clear();
        else if (C > 0)
            warning = featured ? "合星或合擊可阻止首領加速" : Core::Battle::PvpBossCatalog::SkillTextFor(s);
        else if (B >= 1 && B <= 10)
            warning = Core::Battle::PvpBossCatalog::SkillTextFor(s);
        else
            warning.clear();
        Paint(hint, warning.empty() ? Ice : Gold);
        // The hint line belongs to Details, so a new warning isn't seen until it runs.
        Details();
    }

    const int32_t killsMine = mine->DefeatedEnemies(), killsPartner = partner->DefeatedEnemies();
    if (killsMine != lastMine || killsPartner != lastPartner) {
        lastMine = killsMine;
        lastPartner = killsPartner;
        Write(owner, UI::GameLanguage::Format("我方下路　擊敗 {0}", killsMine));
        Write(ally, UI::GameLanguage::Format("夥伴上路　擊敗 {0}", killsPartner));
    }

    const float P = mine->CoopPowerSeconds();
    // The fraction of 0.28 times the seconds left turns the countdown into a repeating phase: 8
    // seconds give 2.24 and so 0.24. The lower trim gets the rest, 0.76, and runs the opposite
    // way. Without power both get -1.
    const float phase = P > 0.0f ? std::clamp(0.28f * P - std::floor(0.28f * P), 0.0f, 1.0f) : -1.0f;
    upperTrim->PowerPhase(phase);
    lowerTrim->PowerPhase(P > 0.0f ? 1.0f - phase : -1.0f);
    // The power runs down, so a rise means a new burst; the margin of 0.05 ignores tiny
    // differences. The first pass has no earlier value to compare with, and a clock that went back
    // makes the old one meaningless.
    if (!first && P > previousPower + 0.05f && now >= lastDisplayTime) {
        flashLeft = 0.8f;
        Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::CoopResonance);
    }

    const int32_t count = session->CoopResonance(), seconds = Ceil(P);
    if (count != lastCharge || seconds != lastTime) {
        lastCharge = count;
        lastTime = seconds;
        if (P <= 0.0f) {
            Write(charge, UI::GameLanguage::Format("雙人共鳴　{0} / 25", count));
            Write(bonus, "攻擊 +35%　8 秒");
            Paint(powerFill, Mint);
            // 25 charges fill the bar, so 10 fill 40 percent of it.
            SetFill(*powerFill, std::clamp(static_cast<float>(count) / 25.0f, 0.0f, 1.0f));
        } else {
            Write(charge, UI::GameLanguage::Format("共鳴爆發　{0} 秒", seconds));
            Write(bonus, "雙方攻擊 +35%");
            Paint(powerFill, Gold);
            // 0.125 is one eighth, for the 8 seconds of a burst: 6 seconds left fill three
            // quarters.
            SetFill(*powerFill, std::clamp(0.125f * P, 0.0f, 1.0f));
        }
    } else if (P > 0.0f) {
        // Between whole seconds the texts stay the same, but the bar still has to shrink smoothly.
        SetFill(*powerFill, std::clamp(0.125f * P, 0.0f, 1.0f));
    }

    // Damage totals change all the time, so an open readout is rewritten at most four times per
    // second of match time: 12.6 seconds fall in quarter 50, and the next rewrite waits for 12.75.
    const int32_t quarter = static_cast<int32_t>(std::floor(4.0f * now));
    if (reached != wasShared || (inspect && quarter != lastDetailsFrame)) {
        wasShared = reached;
        lastDetailsFrame = quarter;
        Details();
    }

    // A clock that went back ends the flash; subtracting the negative step would lengthen it.
    if (now < lastDisplayTime)
        flashLeft = 0.0f;
    else
        flashLeft = std::max(0.0f, flashLeft - (now - lastDisplayTime));
    const float alpha = flashLeft / 0.8f;
    flash->SetAlpha(alpha);
    // A burst sets the base size at 1.19, an enemy past the corner at 1.12. The flash adds up to
    // 0.38, so a new burst peaks at 1.57 and settles as the flash fades.
    const float scale = (P > 0.0f ? 1.19f : reached ? 1.12f : 1.0f) + 0.38f * alpha;
    seal->Transform().SetLocalScale({scale, scale, 1});

    // Stored last, because the flash tests above need the values of the previous pass.
    previousPower = P;
    lastDisplayTime = now;
    first = false;
}

// Fills the hint line by rank: a boss warning first, then the chest goal while the readout is
// open, then the standing hint. The current wave isn't cleared yet, so the goal counts one less,
// and never below 0.
void CoopBattleHud::Details() {
    if (!warning.empty())
        Write(hint, warning);
    else if (inspect)
        Write(hint, UI::GameLanguage::Format("{0}　·　點擊返回", Goal(std::max(0, lastWave - 1))));
    else
        Write(hint, wasShared ? "共同防線　·　雙方可集火" : "點擊查看雙方傷害");
    if (inspect)
        Write(detail, UI::GameLanguage::Format(
                          "我方 {0}　　 夥伴 {1}", UI::CompactNumberFormatter::FormatDamage(mine->TotalDamage(), false),
                          UI::CompactNumberFormatter::FormatDamage(partner->TotalDamage(), false)));
}

void CoopBattleHud::ToggleDetails() {
    inspect = !inspect;
    Audio::GameAudioService::PlayUiClick();
    Show(charge, !inspect);
    Show(bonus, !inspect);
    Show(detail, inspect);
    // No quarter of a running match is -1, so the next Refresh rewrites the open readout without
    // waiting.
    lastDetailsFrame = -1;
    Details();
}

// Whole-number division finds the next multiple of 5 strictly above the better of the old best and
// this run: a best of 12 gives 15, and exactly 15 gives 20.
int32_t CoopBattleHud::NextChest(int32_t cleared) const { return (std::max(previousBest, cleared) / 5) * 5 + 5; }

std::string CoopBattleHud::Goal(int32_t cleared) const {
    const int32_t next = NextChest(cleared);
    // Past the last wave there is no chest left to name.
    if (next > WaveLimit) return UI::GameLanguage::Translate("遠古寶箱里程碑全部達成");
    return UI::GameLanguage::Format("下一個遠古寶箱　通過第 {0} 波", next);
}

} // namespace Pelloran::Screens::Battle
