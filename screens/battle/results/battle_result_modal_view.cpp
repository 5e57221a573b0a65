/*
 * Builds the full-screen result of a battle and its two ways out. Build chooses by mode: Versus
 * goes to BuildVersus, while the others get a frame of scrim, artwork and card from BuildFrame,
 * which BuildTrial fills for Challenge and BuildSoloAndCoop for the rest. Both fill header, stats,
 * reward and buttons, start the entrance if asked, and then keep the parts in the view, a
 * component on the overlay itself. The small functions in front turn mode, outcome and end reason
 * into words and colours. CreateResultActions sees to it that only one choice is ever taken.
 */
#include "screens/battle/results/battle_result_modal_view.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/base/errors.h"
#include "platform/base/number_format.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/ui_math.h"
#include "screens/battle/hud/overclock_opening_selection_view.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/battle/look/trial_presentation.h"
#include "screens/battle/results/match_result_entrance_tween.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/compact_number_formatter.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/kit_icons.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

namespace {

using Core::Records::MatchEndReason;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Button;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::RawImage;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

// The trial's colours: title ink, the damage band with its caption, and the folio. The defeat
// colours also serve a draw.
constexpr Color TrialVictoryTitle = Color::FromBytes(131, 71, 16);
constexpr Color TrialDefeatTitle = Color::FromBytes(92, 53, 78);
constexpr Color TrialVictoryBand = Color::FromBytes(32, 76, 73);
constexpr Color TrialDefeatBand = Color::FromBytes(62, 55, 78);
constexpr Color TrialBandLabel = Color::FromBytes(231, 218, 174);
constexpr Color TrialDefeatFolio = Color::FromBytes(208, 204, 220);
// The exhibition award: ink for the seal when it was not won, gilt for the stars, jade for a seal
// that was won.
constexpr Color StarCourtInk{0.133f, 0.208f, 0.192f, 1};
constexpr Color StarCourtGilt{0.992f, 0.812f, 0.447f, 1};
constexpr Color StarCourtJade{0.145f, 0.494f, 0.427f, 1};
// Dark enough to read on the gold plate down into its shaded lower band.
constexpr Color GoldPlateInk = Color::FromBytes(42, 20, 5);

// Mode goes before outcome: co-op and endless keep one backdrop however they end. For the other
// modes only a draw reaches the last line.
std::string_view Backdrop(MatchMode mode, MatchOutcome outcome) {
    switch (mode) {
    case MatchMode::Coop: return "UI/BattlePresentation/CoopTwinTerrace";
    case MatchMode::Endless: return "Battlefields/OceanCrystalBackdrop";
    default: break;
    }
    if (outcome == MatchOutcome::Victory) return "UI/BattlePresentation/VictoryBackdrop";
    if (outcome == MatchOutcome::Defeat) return "UI/BattlePresentation/DefeatBackdrop";
    return "UI/BattlePresentation/EntryBackdrop";
}

std::string Grouped(int32_t value) { return UI::GameLanguage::Number(value, "N0"); }

// The two tails of an award's ribbon, notched at their ends: jade edged with gilt for a win, the seal's
// ink edged with dull bronze otherwise.
Platform::Canvas::TextureHandle AwardRibbon(bool victory) {
    const auto paint = [victory](UI::IconCanvas& c) {
        using C = UI::IconCanvas;
        const Color top = victory ? Color::FromBytes(64, 170, 140) : Color::FromBytes(92, 104, 112);
        const Color bottom = victory ? Color::FromBytes(20, 96, 80) : Color::FromBytes(44, 52, 60);
        const Color edge = victory ? Color::FromBytes(252, 208, 114) : Color::FromBytes(176, 140, 96);
        // Side mirrors one tail into two. On the right x is 138: the tail runs from 108 to 172 at
        // height 250 and ends in tips at (230, 28) and (168, 8), with the notch between them at
        // (200, 52). On the left x is 118, so the two overlap at the top.
        for (const float side : {-1.0f, 1.0f}) {
            const float x = 128 + side * 10;
            const std::vector<Vector2> tail{{x - side * 30, 250},
                                            {x + side * 34, 250},
                                            {x + side * 92, 28},
                                            {x + side * 62, 52},
                                            {x + side * 30, 8}};
            const UI::IconShape shape = C::Polygon(tail, 2);
            c.Emblem(shape, top, bottom, Color::FromBytes(16, 24, 28), 8, 250, 3);
            c.Stroke(C::Grow(shape, -7), 3.5f, edge);
        }
    };
    return UI::StyleKitPaint::Painted(victory ? "AwardRibbonWon" : "AwardRibbon", 256, 256, paint)->Handle();
}

// Counts the bytes that do not continue a UTF-8 sequence, that is, those not of the form 10xxxxxx.
// "12萬" has 5 bytes but counts 3, so a unit character does not make a number look longer than it
// is.
size_t CodePoints(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A numbers-only label: nothing to translate.
Text& Literal(Text& text, std::string_view value) {
    UI::VexmoorText::Literal(text);
    text.SetText(value);
    return text;
}

// A transparent, empty text whose node merely serves as the parent of other nodes. It is no
// raycast target, so it does not get in the pointer's way.
Text& Container(std::string name, Node& parent, Vector2 min, Vector2 max) {
    Text& text = UI::UiFactory::Text(std::move(name), parent, "", 1, {0, 0, 0, 0}, TextAnchor::MiddleCenter, min, max);
    text.SetRaycastTarget(false);
    return text;
}

// Reaches inactive nodes too, but only those that exist at the time, so it has to run after the
// last child was added.
void NoRaycasts(Node& node) {
    std::vector<Platform::Canvas::Graphic*> graphics;
    node.GetComponentsInChildren(graphics, true);
    for (auto* graphic : graphics) graphic->SetRaycastTarget(false);
}

} // namespace

// The default covers Challenge. What is neither a victory nor a draw reads as a failure. The views
// point at literals, so they may be kept.
std::string_view BattleResultModalView::ResolveTitle(MatchMode mode, MatchOutcome outcome) {
    const bool victory = outcome == MatchOutcome::Victory, draw = outcome == MatchOutcome::Draw;
    switch (mode) {
    case MatchMode::Coop: return victory ? "合作完成" : draw ? "合作結束" : "合作失敗";
    case MatchMode::Versus: return victory ? "對戰勝利" : draw ? "勢均力敵" : "對戰敗北";
    case MatchMode::Endless: return victory ? "挑戰完成" : draw ? "挑戰結束" : "挑戰失敗";
    default: return victory ? "試煉成功" : draw ? "試煉結束" : "試煉失敗";
    }
}

// A named reason goes before the outcome: a surrender reads the same on a win as on a loss. Only
// the round result and the default look at the outcome. JointReturn has no case here, as the co-op
// layout words its reasons itself.
std::string_view BattleResultModalView::ResolveReason(MatchEndReason reason, MatchOutcome outcome) {
    const bool victory = outcome == MatchOutcome::Victory;
    switch (reason) {
    case MatchEndReason::CoreIntegrityDepleted: return "核心耐久歸零";
    case MatchEndReason::Surrender: return "已投降";
    case MatchEndReason::DisconnectTimeout: return "連線中斷";
    case MatchEndReason::RoundResult: return victory ? "戰鬥目標已完成" : "回合結束";
    case MatchEndReason::PopulationLimitExceeded: return "怪物數量超出上限";
    default: return victory ? "戰鬥目標已完成" : outcome == MatchOutcome::Draw ? "雙方平手" : "本次戰鬥未完成";
    }
}

// Whatever is neither a victory nor a draw takes the defeat accent.
Color BattleResultModalView::ResolveAccent(MatchOutcome outcome) {
    if (outcome == MatchOutcome::Victory) return VictoryAccent;
    if (outcome == MatchOutcome::Draw) return DrawAccent;
    return DefeatAccent;
}

// The face a title stands on, which TitleInk and ReasonInk are matched to; a change here calls for
// a look at both. For Challenge this is the colour of the whole folio.
Color BattleResultModalView::HeaderFace(MatchMode mode, MatchOutcome outcome) {
    switch (mode) {
    case MatchMode::Coop: return CoopHeader;
    case MatchMode::Challenge: return outcome == MatchOutcome::Victory ? Color::White() : TrialDefeatFolio;
    // The same style numbers, 2 for a win and 1 otherwise, as the header card in BuildSoloAndCoop;
    // they have to change together.
    default: return UI::CrystalUi::StyleColor(outcome == MatchOutcome::Victory ? 2 : 1);
    }
}

// A draw takes the ink of a defeat, since HeaderFace also tells only a victory from the rest.
Color BattleResultModalView::TitleInk(MatchMode mode, MatchOutcome outcome) {
    const bool victory = outcome == MatchOutcome::Victory;
    switch (mode) {
    case MatchMode::Coop: return CoopTitle;
    case MatchMode::Challenge: return victory ? TrialVictoryTitle : TrialDefeatTitle;
    // The outcome's accent lives in the crest; the title takes the ink its plate reads best with.
    default: return victory ? GoldPlateInk : Color::White();
    }
}

// The trial's reason keeps one ink for every outcome; only its title changes colour.
Color BattleResultModalView::ReasonInk(MatchMode mode, MatchOutcome outcome) {
    switch (mode) {
    case MatchMode::Coop: return Color::White();
    case MatchMode::Challenge: return TrialPresentation::Ink;
    default: return outcome == MatchOutcome::Victory ? GoldPlateInk : Color::White();
    }
}

Color BattleResultModalView::Lerp(Color a, Color b, float t) { return Platform::Canvas::Lerp(a, b, t); }

// Both pointers are required and tested before any node is made, so a refused call leaves nothing
// under the parent.
BattleResultModalView& BattleResultModalView::Build(Node* parent, const BattleResultModalContext* context,
                                                    bool playEntrance) {
    if (!parent) throw Platform::ArgumentNullError("parent");
    if (!context) throw Platform::ArgumentNullError("context");
    // Leaves before the frame is built: Versus does not use the one below.
    if (context->Mode() == MatchMode::Versus) return BuildVersus(*parent, *context, playEntrance);
    Frame frame =
        BuildFrame(*parent, Scrim, Backdrop(context->Mode(), context->Outcome()), {0.065f, 0.035f}, {0.935f, 0.965f});
    // The view sits on the overlay it describes, so the answered reference ends when the overlay
    // is removed.
    auto& view = frame.overlay->AddComponent<BattleResultModalView>();
    view.root_ = frame.overlay;
    if (context->Mode() == MatchMode::Challenge)
        view.BuildTrial(frame, *context, playEntrance);
    else
        view.BuildSoloAndCoop(frame, *context, playEntrance);
    return view;
}

// Builds from back to front: scrim, artwork, then the card in its safe area. Later siblings are
// drawn over earlier ones, so the order of these calls is the order of the layers.
BattleResultModalView::Frame BattleResultModalView::BuildFrame(Node& parent, Color scrimColor,
                                                               std::string_view backdrop, Vector2 cardMin,
                                                               Vector2 cardMax) {
    Frame frame;
    Image& scrim = UI::UiFactory::Panel("MatchResultOverlay", parent, scrimColor, {0, 0}, {1, 1});
    frame.overlay = &scrim.GetNode();
    UI::CombatVisualLayers::ConfigureModalLayer(frame.overlay);
    frame.overlay->SetAsLastSibling();
    // The scrim covers the whole parent and catches the pointer, so clicks beside the card do not
    // reach what lies beneath.
    scrim.SetRaycastTarget(true);
    // One switch for the whole overlay: CreateResultActions turns its interactable flag off once a
    // choice is made.
    frame.group = &frame.overlay->GetOrAddComponent<CanvasGroup>();
    frame.group->SetAlpha(1.0f);
    frame.group->SetInteractable(true);
    frame.group->SetBlocksRaycasts(true);
    frame.art = &BattlePresentationArt::Create(*frame.overlay, backdrop, false);
    Node& safe = UI::UiFactory::Rect("ResultSafeArea", *frame.overlay, {0, 0}, {1, 1});
    // Only the card is kept within the safe area; the scrim and the artwork still run to the edges
    // of the screen.
    safe.AddComponent<UI::SafeAreaFitter>();
    frame.card = &UI::UiFactory::Rect("MatchResultCard", safe, cardMin, cardMax);
    return frame;
}

// Serves co-op and every mode that Build does not send elsewhere. Both looks share the order of
// parts and the node names; co-op differs in its plates, its inks and where crest and header
// stand.
void BattleResultModalView::BuildSoloAndCoop(Frame& frame, const BattleResultModalContext& context, bool playEntrance) {
    const bool coop = context.Mode() == MatchMode::Coop;
    const bool victory = context.Outcome() == MatchOutcome::Victory;
    const Color accent = ResolveAccent(context.Outcome());
    Node& card = *frame.card;

    // Set in both branches below, and needed by the title, the reason and the entrance.
    Node* header = nullptr;
    if (coop) {
        header = &OverclockOpeningSelectionView::Plate("MatchResultHeader", card, {0.01f, 0.796f}, {0.99f, 0.94f},
                                                       CoopHeader)
                      .GetNode();
        // The crest fills the gap under the header that the co-op backdrop art would otherwise leave bare.
        crest_ = &UI::KitIcons::CrestImage(card, victory ? UI::KitCrest::Victory : UI::KitCrest::Defeat,
                                           {0.25f, 0.475f}, {0.75f, 0.785f});
    } else {
        // Here the crest stands above the header, from 0.6 to 0.935 of the card, with the header
        // from 0.47 to 0.6. A draw has its own crest in this branch, while co-op knows only
        // victory and defeat.
        const UI::KitCrest crest = victory                                   ? UI::KitCrest::Victory
                                   : context.Outcome() == MatchOutcome::Draw ? UI::KitCrest::Draw
                                                                             : UI::KitCrest::Defeat;
        crest_ = &UI::KitIcons::CrestImage(card, crest, {0.25f, 0.6f}, {0.75f, 0.935f});
        header =
            &UI::CrystalUi::Card("MatchResultHeader", card, {0.01f, 0.47f}, {0.99f, 0.6f}, victory ? 2 : 1).GetNode();
        UI::KitIcons::DropShadow(*header, 10);
    }

    Text& title = UI::UiFactory::DisplayText(
        "MatchResultTitle", *header, ResolveTitle(context.Mode(), context.Outcome()), 66,
        TitleInk(context.Mode(), context.Outcome()), TextAnchor::MiddleCenter, {0, 0.37f}, {1, coop ? 0.925f : 1.0f});
    std::string_view reasonText = ResolveReason(context.EndReason(), context.Outcome());
    // Co-op replaces the general reason. The joint return is asked first, so a team that agreed to
    // leave reads that, whatever the outcome says. The 800 rounds are part of the text and follow
    // no constant.
    if (coop)
        reasonText = context.EndReason() == MatchEndReason::JointReturn ? "雙方同意收隊，已結算本局進度"
                     : victory                                          ? "已守住全部 800 回合"
                                                                        : "隊伍核心已失守";
    Text& reason =
        UI::UiFactory::Text("MatchResultReason", *header, reasonText, 28, ReasonInk(context.Mode(), context.Outcome()),
                            TextAnchor::MiddleCenter, coop ? Vector2{0.04f, 0.14f} : Vector2{0.04f, 0.02f},
                            coop ? Vector2{0.96f, 0.405f} : Vector2{0.96f, 0.34f});

    const auto& stats = context.Stats();
    // Three chips of about equal width share this row: 0 to 0.31, 0.345 to 0.655 and 0.69 to 1,
    // with gaps of 0.035 between them.
    Node& statsRoot = Container("MatchResultStats", card, {0.01f, 0.33f}, {0.99f, coop ? 0.454f : 0.435f}).GetNode();
    CreateStatChip(statsRoot, "ResultStatProgress", stats.ProgressLabel(), Grouped(stats.ProgressValue()), {0, 0},
                   {0.31f, 1}, accent, coop);
    CreateStatChip(statsRoot, "ResultStatKills", "擊敗數", Grouped(stats.DefeatedEnemies()), {0.345f, 0}, {0.655f, 1},
                   accent, coop);
    CreateStatChip(statsRoot, "ResultStatDamage", "總傷害",
                   UI::CompactNumberFormatter::FormatDamage(static_cast<double>(stats.TotalDamage()), false),
                   {0.69f, 0}, {1, 1}, accent, coop);

    const auto& reward = context.Reward();
    // Both are set in either branch: the entrance and the view need the box, and the fitting below
    // needs the value.
    Node* rewards = nullptr;
    Text* value = nullptr;
    if (coop) {
        rewards = &OverclockOpeningSelectionView::Plate("MatchResultRewards", card, {0.025f, 0.16f}, {0.975f, 0.305f},
                                                        Color::White())
                       .GetNode();
        UI::UiFactory::Text("RewardLabel", *rewards, reward.Label(), 25, TrialPresentation::Teal,
                            TextAnchor::MiddleCenter, {0.02f, 0.55f}, {0.98f, 0.845f});
        value = &UI::UiFactory::Text("RewardValue", *rewards, reward.Value(), 31, TrialPresentation::Ink,
                                     TextAnchor::MiddleCenter, {0.02f, 0.13f}, {0.98f, 0.57f});
    } else {
        rewards = &UI::CrystalUi::Card("MatchResultRewards", card, {0.025f, 0.16f}, {0.975f, 0.305f}, 0).GetNode();
        UI::KitIcons::DropShadow(*rewards, 8);
        UI::UiFactory::Text("RewardLabel", *rewards, reward.Label(), 25, MutedInk, TextAnchor::UpperCenter,
                            {0.02f, 0.72f}, {0.98f, 1});
        value = &UI::UiFactory::Text("RewardValue", *rewards, reward.Value(), 31, accent, TextAnchor::UpperCenter,
                                     {0.02f, 0.01f}, {0.98f, 0.7f});
    }
    // The reward is free text of unknown length, so it may shrink from 31 down to 22 to fit its
    // box.
    value->SetBestFit(true, 22, 31);

    Node& actions = UI::UiFactory::Rect("MatchResultActions", card, {0.015f, 0.035f}, {0.985f, 0.12f});
    // Gets the group of the whole overlay, not just of this row, so that a choice locks everything
    // on it.
    const auto [primary, secondary] = CreateResultActions(actions, frame.group, context);

    // Co-op's buttons come from TrialPresentation and get their feedback here; those of
    // IllustratedAction attach their own.
    if (coop) {
        UI::UiButtonFeedback::Attach(primary->GetNode());
        UI::UiButtonFeedback::Attach(secondary->GetNode());
    }
    // The ocean skin of the overlay and the header joins here once the skin exists.

    if (playEntrance)
        MatchResultEntranceTween::Play(frame.overlay, frame.art, &card, header, &statsRoot, rewards, &actions,
                                       context.Outcome());

    // The crest was already kept where it was made; header and action row are left out of the
    // view.
    card_ = &card;
    title_ = &title;
    reason_ = &reason;
    stats_ = &statsRoot;
    reward_ = rewards;
    primary_ = primary;
    secondary_ = secondary;
}

// Fills the folio from top to bottom: header, stats, reward, buttons. An exhibition is a trial
// with medals in its context; it changes the title's words and the picture beside the reward, and
// nothing else.
void BattleResultModalView::BuildTrial(Frame& frame, const BattleResultModalContext& context, bool playEntrance) {
    const bool victory = context.Outcome() == MatchOutcome::Victory;
    const bool exhibition = context.ExhibitionMedals().has_value();
    Node& card = *frame.card;
    Node& folio = TrialPresentation::ResultFolio(card, HeaderFace(context.Mode(), context.Outcome()));
    // The crest stands on the card above the folio, where the backdrop art would otherwise be bare.
    crest_ = &UI::KitIcons::CrestImage(card, victory ? UI::KitCrest::Victory : UI::KitCrest::Defeat, {0.25f, 0.7f},
                                       {0.75f, 0.99f});

    Node& header = UI::UiFactory::Rect("MatchResultHeader", folio, {0.085f, 0.654f}, {0.915f, 0.902f});
    // Without a label the tower's general name stands in. The answered string is a temporary that
    // lasts until this call ends, so no view of it may be kept.
    TrialPresentation::Label("TrialStage", header, context.TrialStageLabel().value_or("星核試煉之塔"), 29,
                             TrialPresentation::Teal, {0, 0.74f}, {1, 1}, TextAnchor::MiddleCenter);
    // An exhibition has two titles only, so a draw reads like a loss, as finished.
    const std::string_view titleText =
        exhibition ? (victory ? "演武成功" : "演武結束") : ResolveTitle(context.Mode(), context.Outcome());
    Text& title = UI::UiFactory::DisplayText("MatchResultTitle", header, titleText, 88,
                                             TitleInk(context.Mode(), context.Outcome()), TextAnchor::MiddleCenter,
                                             {0, 0.28f}, {1, 0.71f});
    // A display line a hair taller than its box would otherwise not be laid out at all.
    title.SetBestFit(true, 44, 88);
    Text& reason =
        TrialPresentation::Label("MatchResultReason", header, ResolveReason(context.EndReason(), context.Outcome()), 31,
                                 TrialPresentation::Ink, {0, 0}, {1, 0.25f}, TextAnchor::MiddleCenter);

    const auto& stats = context.Stats();
    Node& statsRoot = Container("MatchResultStats", folio, {0.09f, 0.405f}, {0.91f, 0.625f}).GetNode();
    TrialPresentation::Rule(statsRoot, "SectionRule", {0, 1}, {1, 1});
    Node& progress = TrialPresentation::Metric(statsRoot, "ResultStatProgress", stats.ProgressLabel(), "", {0, 0.46f},
                                               {0.5f, 0.94f});
    // Relies on Metric giving its node a child called "Value" that carries a Text. The metric is
    // made with an empty value and filled here, which keeps the number out of the translation.
    Literal(*progress.FindChild("Value")->GetComponent<Text>(), Grouped(stats.ProgressValue()));
    Node& kills = TrialPresentation::Metric(statsRoot, "ResultStatKills", "擊敗數", "", {0.5f, 0.46f}, {1, 0.94f});
    Literal(*kills.FindChild("Value")->GetComponent<Text>(), Grouped(stats.DefeatedEnemies()));
    UI::UiFactory::Panel("StatDivider", statsRoot, TrialPresentation::RuleColor, {0.5f, 0.51f}, {0.5f, 0.88f}, {-1, 0},
                         {1, 0});
    Image& band = UI::UiFactory::Panel("ResultStatDamage", statsRoot, victory ? TrialVictoryBand : TrialDefeatBand,
                                       {0, 0}, {1, 0.38f});
    TrialPresentation::Label("Label", band.GetNode(), "總傷害", 30, TrialBandLabel, {0.04f, 0.05f}, {0.3f, 0.95f},
                             TextAnchor::MiddleLeft);
    Text& damage = TrialPresentation::Label("Value", band.GetNode(), "", 48, Color::White(), {0.31f, 0.05f},
                                            {0.96f, 0.95f}, TextAnchor::MiddleRight);
    Literal(damage, UI::GameLanguage::Numbers(
                        UI::CompactNumberFormatter::FormatDamage(static_cast<double>(stats.TotalDamage()), true)));
    // Comes after the last part of the stats, because it reaches only what is already there.
    NoRaycasts(statsRoot);

    Node& rewards = UI::UiFactory::Rect("MatchResultRewards", folio, {0.09f, 0.183f}, {0.91f, 0.382f});
    if (exhibition) {
        // Fitted inside its own corner of the row: fitted to the whole row it would sit over the words.
        Node& award = UI::StarCourtArt::Square(rewards, "ExhibitionAward", -0.007f, 0.311f, 0.17f, 0.978f);
        // The seal hangs on its ribbon, in the outcome's colours.
        RawImage& ribbon =
            UI::UiFactory::Rect("AwardRibbon", award, {0.1f, -0.16f}, {0.9f, 0.56f}).AddComponent<RawImage>();
        // The ribbon is made before the seal and therefore hangs behind it.
        ribbon.SetTexture(AwardRibbon(victory));
        ribbon.SetRaycastTarget(false);
        UI::StarCourtArt::Medal(award, "Seal", UI::StarCourtMedal::Cut::Seal, victory ? StarCourtJade : StarCourtInk, 0,
                                0, 1, 1, 1);
        if (victory) {
            // Can be read without a test, as the exhibition flag means that a value is present.
            const int32_t medals = *context.ExhibitionMedals();
            // A win shows at least one star and at most three: 0 medals still give 1, and 5 give
            // 3.
            const int32_t shown = std::max(1, std::min(medals, 3));
            const float centre = shown < 2 ? 0.0f : static_cast<float>(shown - 1) * 0.5f;
            const float half = medals < 2 ? 0.295f : 0.194f;
            // Stars stand 0.23 apart around the middle. With three, centre is 1 and x is 0.27, 0.5
            // and 0.73, the middle one raised to 0.545 and the others at 0.445. With two, centre
            // is 0.5 and x is 0.385 and 0.615. A single star stands at 0.5 and is larger, 0.295 to
            // each side instead of 0.194.
            for (int32_t u = 0; u < shown; ++u) {
                const float x = 0.5f + (static_cast<float>(u) - centre) * 0.23f;
                const float y = medals < 2 || u == 1 ? 0.545f : 0.445f;
                UI::StarCourtArt::Medal(award, "AwardStar" + std::to_string(u), UI::StarCourtMedal::Cut::Spark,
                                        StarCourtGilt, x - half, y - half, x + half, y + half, 1);
            }
        }
    } else {
        // An ordinary trial shows the bag in the same left column, so the words to the right start
        // at 0.19 in both cases.
        UI::LobbyChrome::ToolIcon(rewards, UI::LobbyChrome::GuildTool::Bag, {0, 0.38f}, {0.16f, 0.93f});
    }
    const auto& reward = context.Reward();
    TrialPresentation::Label("RewardLabel", rewards, reward.Label(), 31, TrialPresentation::Teal, {0.19f, 0.64f},
                             {1, 0.96f}, TextAnchor::MiddleLeft);
    TrialPresentation::Label("RewardValue", rewards, reward.Value(), 34, TrialPresentation::Ink, {0.19f, 0.015f},
                             {1, 0.66f}, TextAnchor::UpperLeft);

    TrialPresentation::Rule(folio, "FooterRule", {0.09f, 0.172f}, {0.91f, 0.172f});
    Node& actions = UI::UiFactory::Rect("MatchResultActions", folio, {0.072f, 0.055f}, {0.928f, 0.153f});
    // Challenge gets the trial's own buttons here; the order of the pair is primary, then
    // secondary.
    const auto [primary, secondary] = CreateResultActions(actions, frame.group, context);

    if (playEntrance)
        MatchResultEntranceTween::Play(frame.overlay, frame.art, &card, &header, &statsRoot, &rewards, &actions,
                                       context.Outcome());

    card_ = &card;
    title_ = &title;
    reason_ = &reason;
    stats_ = &statsRoot;
    reward_ = &rewards;
    primary_ = primary;
    secondary_ = secondary;
}

// Makes the two buttons and ties them to one shared choice: the first click wins and locks both.
// The context is not needed once this returns, as the callbacks are copied.
std::pair<Button*, Button*> BattleResultModalView::CreateResultActions(Node& actions, CanvasGroup* overlayGroup,
                                                                       const BattleResultModalContext& context) {
    // Refs, not plain pointers, because the click handlers hold this state and the nodes can go
    // before them; each is tested before use.
    struct Choice {
        bool chosen = false;
        Platform::Canvas::Ref<CanvasGroup> group;
        Platform::Canvas::Ref<Button> primary, secondary;
    };
    auto choice = std::make_shared<Choice>();
    choice->group = overlayGroup;
    // Wraps a callback in the rule of the single choice. Both handlers hold the same state, which
    // lives as long as either of them.
    auto choose = [choice](std::function<void()> invoke) {
        return [choice, invoke = std::move(invoke)] {
            if (choice->chosen) return;
            // Set before anything else happens, so a second click, or one caused by the callback
            // itself, ends at the test above.
            choice->chosen = true;
            if (auto* group = choice->group.Get()) group->SetInteractable(false);
            if (auto* button = choice->primary.Get()) button->SetInteractable(false);
            if (auto* button = choice->secondary.Get()) button->SetInteractable(false);
            // Runs last, since it may take the overlay down; nothing of the state is touched
            // afterwards. An empty callback still uses up the choice.
            if (invoke) invoke();
        };
    };
    const auto& first = context.PrimaryAction();
    const auto& second = context.SecondaryAction();
    Button* primary = nullptr;
    Button* secondary = nullptr;
    // The branches differ only in the look of the buttons. Names, places and callbacks are the
    // same, so other code finds "ResultPrimary" and "ResultLobby" in every mode.
    if (context.Mode() == MatchMode::Endless || context.Mode() == MatchMode::Versus) {
        primary = &IllustratedAction("ResultPrimary", actions, first.Label(), {0, 0}, {0.49f, 1},
                                     choose(first.Invoke()), true);
        secondary = &IllustratedAction("ResultLobby", actions, second.Label(), {0.51f, 0}, {1, 1},
                                       choose(second.Invoke()), false);
    } else {
        primary = &TrialPresentation::ActionButton("ResultPrimary", actions, first.Label(), {0, 0}, {0.49f, 1},
                                                   choose(first.Invoke()), true);
        secondary = &TrialPresentation::ActionButton("ResultLobby", actions, second.Label(), {0.51f, 0}, {1, 1},
                                                     choose(second.Invoke()), false);
    }
    // Filled in only now, because each button needs its handler when it is made. The handlers see
    // the buttons through the shared state.
    choice->primary = primary;
    choice->secondary = secondary;
    return {primary, secondary};
}

// One box of the stats row, with its caption above the number. The co-op plate keeps its texts
// further from the edges than the card does.
Node& BattleResultModalView::CreateStatChip(Node& parent, std::string name, std::string_view label,
                                            std::string_view value, Vector2 anchorMin, Vector2 anchorMax, Color accent,
                                            bool coop) {
    Image& chip =
        coop ? OverclockOpeningSelectionView::Plate(std::move(name), parent, anchorMin, anchorMax, Color::White())
             : UI::CrystalUi::Card(std::move(name), parent, anchorMin, anchorMax, 0);
    Node& node = chip.GetNode();
    UI::UiFactory::Text("Label", node, label, 25, coop ? TrialPresentation::Teal : MutedInk, TextAnchor::MiddleCenter,
                        {0.05f, 0.54f}, {0.95f, coop ? 0.84f : 0.9f});
    // Up to 7 characters are set at 44, longer ones at 30: "1,234" is large, "12,345,678" small.
    // On a card the number takes 18 percent of the outcome's accent into its ink. It starts empty,
    // so that the value is set only as a literal.
    Text& number = UI::UiFactory::DisplayText("Value", node, "", CodePoints(value) < 8 ? 44.0f : 30.0f,
                                              coop ? TrialPresentation::Ink : Lerp(Ink, accent, 0.18f),
                                              TextAnchor::MiddleCenter, {0.05f, coop ? 0.17f : 0.1f}, {0.95f, 0.56f});
    Literal(number, value);
    // A number wider than its box runs over the side rather than breaking into a second line.
    number.SetHorizontalOverflow(Platform::Canvas::HorizontalWrapMode::Overflow);
    return node;
}

// Made of two layers: an invisible panel that carries the button and takes the clicks, and the
// visible artwork on it, which carries the label.
Button& BattleResultModalView::IllustratedAction(std::string name, Node& parent, std::string_view label,
                                                 Vector2 anchorMin, Vector2 anchorMax, std::function<void()> action,
                                                 bool primary) {
    Image& panel = UI::UiFactory::Panel(std::move(name), parent, {1, 1, 1, 0}, anchorMin, anchorMax);
    Image& artwork = UI::UiFactory::Panel("Artwork", panel.GetNode(), Color::White(), {0, 0}, {1, 1});
    UI::CrystalUi::Surface(artwork, primary ? 2 : 0);
    // The artwork covers the whole panel; with its raycasts off, the panel beneath stays the one
    // hit area.
    artwork.SetRaycastTarget(false);
    auto& button = panel.GetNode().AddComponent<Button>();
    // The button's states must colour the artwork, as the panel itself has no opacity to show
    // them.
    button.SetTargetGraphic(&artwork);
    UI::CrystalUi::OpaqueStates(button);
    // The sound comes first, because the action may remove the button together with the overlay.
    button.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
    UI::UiButtonFeedback::Attach(panel.GetNode());
    Text& text = UI::UiFactory::DisplayText("Label", artwork.GetNode(), label, 33, UI::CrystalUi::Ink(),
                                            TextAnchor::MiddleCenter, {0.12f, 0.16f}, {0.88f, 0.84f});
    // A longer caption shrinks from 33 down to 25 before it runs out of room.
    text.SetBestFit(true, 25, 33);
    return button;
}

} // namespace Pelloran::Screens::Battle
