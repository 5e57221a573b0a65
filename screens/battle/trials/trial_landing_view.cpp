/*
 * Builds the trial landing page for two modes, a tower browsed in chapters of ten floors and a
 * periodic trial that shows its stages at once. Build stores the context, BuildPage creates the
 * nodes and keeps references to those that change, and Select fills them in. After that, tiles,
 * arrows and the return-to-progress button go through Select, which repaints the page from the
 * context and the chosen stage. Starting a battle and the wave list both read the stage that
 * Select stored last. The wave list is an overlay, and at most one is open at a time.
 */
#include "screens/battle/trials/trial_landing_view.h"

#include <cmath>
#include <utility>

#include "core/battle/trial_wave_roster.h"
#include "core/online/game_content_release.h"
#include "platform/base/number_format.h"
#include "platform/canvas/layout.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/commerce_kit/growth_journey_artwork.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/commercial_modal_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/ball_sprites.h"

namespace Pelloran::Screens::Battle {

namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Button;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

constexpr Color TrackColor = Color::FromBytes(183, 158, 119);
constexpr Color DividerColor = Color::FromBytes(160, 121, 73, 136);
// The wave headings sit on the dark modal card, not on a slate.
constexpr Color WaveHeadingInk = Color::FromBytes(255, 222, 150);

// Multiplies channel by channel, alpha included, so a tint can also lower opacity.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The result becomes part of a node name, such as "Reward_Gold"; it is not shown to the player.
std::string_view RewardTypeName(Core::Rewards::RewardType type) {
    using Core::Rewards::RewardType;
    switch (type) {
    case RewardType::Gold: return "Gold";
    case RewardType::Diamond: return "Diamond";
    case RewardType::GachaTicket: return "GachaTicket";
    case RewardType::Unit: return "Unit";
    case RewardType::UnitShard: return "UnitShard";
    case RewardType::UnitShardChoice: return "UnitShardChoice";
    case RewardType::Cosmetic: return "Cosmetic";
    case RewardType::ProfileFrame: return "ProfileFrame";
    case RewardType::BattlePassXP: return "BattlePassXP";
    case RewardType::Item: return "Item";
    }
    // Reached only by a value that no case above covers.
    return "Reward";
}

// A label of the page: the kit's text in the ink, shrinking to fit between min(size, 22) and its size.
Text& Label(std::string name, Node& parent, std::string_view value, float size, Color ink, Vector2 min, Vector2 max,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text& text = UI::OrluneUi::Label(std::move(name), parent, value, size, min, max, ink, alignment);
    // A 49-point title may shrink down to 22, while a label created at 22 gets 22 for both bounds
    // and keeps its size.
    text.SetBestFit(true, static_cast<int32_t>(std::min(size, 22.0f)), static_cast<int32_t>(size));
    text.SetRaycastTarget(false);
    return text;
}

// Shows a text already made in the interface language.
void Show(Text& text, std::string value) {
    UI::VexmoorText::Literal(text);
    text.SetText(value);
}

// A slate: a plain crystal card taking no touches, faced with the trial's parchment so that the
// page's dark inks read on it.
Node& Slate(std::string name, Node& parent, Vector2 min, Vector2 max) {
    Image& card = UI::CrystalUi::Card(std::move(name), parent, min, max, 0);
    card.SetSprite(TrialLandingView::SlateSprite());
    card.SetColor(Color::White());
    card.SetRaycastTarget(false);
    return card.GetNode();
}

// The button's own node must carry an Image, because the pointer is dereferenced directly.
Image& Face(Button& button) { return *button.GetNode().GetComponent<Image>(); }

// Chapter buttons keep their face colour when available and dim toward slate grey when not.
void Availability(Button& button, Color face, bool available) {
    // The colour is computed from the given face colour each time, not from the current one, so
    // repeated calls do not darken the button further.
    button.SetInteractable(available);
    Face(button).SetColor(available ? face : Times(face, TrialLandingView::Unavailable));
}

void PaintSlate(UI::IconCanvas& canvas) {
    UI::PlateLook look;
    look.Face = Color::FromBytes(250, 243, 224);
    look.TopLight = Color::FromBytes(255, 251, 240);
    look.BottomDim = Color::FromBytes(232, 218, 188);
    look.Rim = Color::FromBytes(160, 121, 73);
    look.InnerLight = {1, 1, 1, 0.8f};
    look.Radius = 20;
    look.RimWidth = 3;
    look.Band = 28;
    UI::StyleKitPaint::Plate(canvas, {2, 2, 92, 92}, look);
}

// The tower crest: a gilt shield holding a jade tower under a star, on a faint halo.
void PaintCrest(UI::IconCanvas& canvas) {
    // Every coordinate below is a fraction of the width and the height is never read, so the
    // drawing expects a square canvas, such as the 256 by 256 one CrestTexture asks for.
    const float w = static_cast<float>(canvas.Width());
    const Vector2 c{w / 2, w / 2};
    canvas.Glow(c, w * 0.5f, {1.0f, 0.9f, 0.6f, 0.45f});
    const UI::IconShape shield = UI::IconCanvas::Polygon({{w * 0.18f, w * 0.16f},
                                                          {w * 0.82f, w * 0.16f},
                                                          {w * 0.82f, w * 0.52f},
                                                          {w * 0.5f, w * 0.9f},
                                                          {w * 0.18f, w * 0.52f}},
                                                         w * 0.05f);
    canvas.Emblem(shield, Color::FromBytes(255, 226, 140), Color::FromBytes(196, 132, 44),
                  Color::FromBytes(110, 62, 20), w * 0.1f, w * 0.9f, w * 0.025f);
    // Shrinking the same polygon leaves an even gilt border around the jade field.
    const UI::IconShape inner = UI::IconCanvas::Grow(shield, -w * 0.06f);
    canvas.Fill(inner, Color::FromBytes(40, 122, 110), Color::FromBytes(20, 66, 62), w * 0.2f, w * 0.85f);
    // The tower: a body, three merlons and a gate.
    const UI::IconShape body = UI::IconCanvas::Box({w * 0.5f, w * 0.5f}, {w * 0.12f, w * 0.16f}, w * 0.01f);
    UI::IconShape tower = body;
    for (float x : {0.39f, 0.5f, 0.61f})
        tower =
            UI::IconCanvas::Union(tower, UI::IconCanvas::Box({w * x, w * 0.33f}, {w * 0.035f, w * 0.04f}, w * 0.005f));
    // The gate is cut after the merlons are joined and before anything is painted, so the shadow,
    // fill and outline all follow the finished silhouette.
    tower = UI::IconCanvas::Cut(
        tower, UI::IconCanvas::Union(UI::IconCanvas::Box({w * 0.5f, w * 0.6f}, {w * 0.045f, w * 0.06f}, 0),
                                     UI::IconCanvas::Circle({w * 0.5f, w * 0.54f}, w * 0.045f)));
    canvas.Shadow(tower, {0, w * 0.015f}, w * 0.02f, {0, 0, 0, 0.35f});
    canvas.Fill(tower, Color::FromBytes(252, 246, 226), Color::FromBytes(214, 196, 160), w * 0.3f, w * 0.66f);
    canvas.Stroke(tower, w * 0.008f, Color::FromBytes(90, 60, 30, 200));
    const UI::IconShape star = UI::IconCanvas::Star({w * 0.5f, w * 0.2f}, w * 0.085f, w * 0.036f, 5, 0);
    canvas.Emblem(star, Color::FromBytes(255, 246, 196), Color::FromBytes(240, 180, 60), Color::FromBytes(120, 70, 20),
                  w * 0.11f, w * 0.29f, w * 0.012f);
    UI::StyleKitPaint::Sparkle(canvas, {w * 0.72f, w * 0.26f}, w * 0.05f, {1, 1, 1, 0.85f});
}

} // namespace

// Used for the page's slates and for the enemy rows in the wave list, so a change to PaintSlate
// alters both.
Platform::Canvas::SpriteRef TrialLandingView::SlateSprite() {
    return UI::StyleKitPaint::SlicedSprite("TrialLandingSlate", 96, 34, PaintSlate);
}

Platform::Canvas::TextureHandle TrialLandingView::CrestTexture() {
    // The texture is requested under CrestResource, with PaintCrest as its painter.
    return UI::KitTextures::Get(CrestResource, 256, 256, PaintCrest);
}

// Waves 1 to 3 have their own fixed phrases; any other number goes into the general pattern, so
// wave 4 gives "第 4 波".
std::string TrialLandingView::WaveName(int32_t wave) {
    switch (wave) {
    case 1: return UI::GameLanguage::Translate("第一波");
    case 2: return UI::GameLanguage::Translate("第二波");
    case 3: return UI::GameLanguage::Translate("第三波");
    default: return UI::GameLanguage::Format("第 {0} 波", wave);
    }
}

// Takes a zero-based index, and a negative one counts as 0. The current content release supplies
// the name if its list reaches that far; otherwise the built-in list does.
std::string TrialLandingView::ChapterName(int32_t chapter) {
    if (chapter < 0) chapter = 0;
    if (auto release = Core::Online::WorkshopContentUpdates::Instance()->Current())
        if (const std::vector<std::string>* names = release->Chapters();
            names && !names->empty() && static_cast<size_t>(chapter) < names->size())
            return UI::GameLanguage::Translate((*names)[static_cast<size_t>(chapter)]);
    // The built-in names repeat once the index passes the end of the list, so a tower of any
    // height gets a name for each chapter.
    return UI::GameLanguage::Translate(Chapters[static_cast<size_t>(chapter) % Chapters.size()]);
}

// The order matters: BuildPage reads the mode and stage count from the context, and Select needs
// the tile count and the references that BuildPage sets. The texts that depend on the stage stay
// empty until Select runs.
void TrialLandingView::Build(Node& parent, const TrialLandingContext& context) {
    Node& root = UI::UiFactory::Rect("ChallengeLanding", parent, {0.045f, 0.108f}, {0.955f, 0.874f});
    auto& view = root.AddComponent<TrialLandingView>();
    view.context_ = context;
    view.root_ = &root;
    view.BuildPage(root);
    view.selected_ = std::max(1, context.HighestUnlockedStage);
    view.Select(view.selected_);
}

bool TrialLandingView::Cleared(int32_t stage) const {
    // The callback decides alone when there is one. Without it clearing is taken as consecutive,
    // so a count of 7 means stages 1 to 7 are cleared.
    if (context_.IsCleared) return context_.IsCleared(stage);
    return context_.ClearedStages >= stage;
}

Core::Battle::SoloModeRunRules TrialLandingView::RunOf(int32_t stage) const {
    // The caller's rules come first. The fallback picks standard rules by mode, and only the
    // periodic ones take the cycle id.
    if (context_.Run) return context_.Run(stage);
    return Periodic() ? Core::Battle::SoloModeRunRules::PeriodicTrial(nullptr, context_.CycleId)
                      : Core::Battle::SoloModeRunRules::Challenge(nullptr);
}

void TrialLandingView::BuildPage(Node& root) {
    const bool periodic = Periodic();
    // The periodic trial shows all of its stages; the tower a chapter of ten floors.
    tiles_ = periodic ? StageCount() : 10;
    // Prefixes several node names, so the same parts of the page are named differently in the two
    // modes.
    const std::string prefix = periodic ? "PeriodicTrial" : "Challenge";

    // The top bar.
    UI::OrluneUi::BackPlate(UI::OrluneUi::Button(
        "ReturnFromTrial", root, "‹", {0.004f, 0.921f}, {0.112f, 0.996f},
        [this] {
            if (context_.Back) context_.Back();
        },
        false, 40));
    // The flag after the handler is true for the tab of the mode being shown. Both tabs only
    // report the choice through SelectMode; the view does not rebuild itself.
    UI::OrluneUi::Button(
        "StandardTrialTab", root, "一般試煉", {0.14f, 0.921f}, {0.548f, 0.996f},
        [this] {
            if (context_.SelectMode) context_.SelectMode(false);
        },
        !periodic, 32);
    UI::OrluneUi::Button(
        "PeriodicTrialTab", root, "週期試煉", {0.57f, 0.921f}, {0.978f, 0.996f},
        [this] {
            if (context_.SelectMode) context_.SelectMode(true);
        },
        periodic, 32);

    // The heading: the crest, the trial's name and the progress.
    Node& heading = Slate("TrialHeading", root, {0, 0.728f}, {1, 0.898f});
    Node& sealSlot = UI::UiFactory::Rect("TowerSealSlot", heading, {0.032f, 0.14f}, {0.208f, 0.87f});
    Node& seal = UI::UiFactory::Rect("TowerSeal", sealSlot, {0, 0}, {1, 1});
    auto& crest = seal.AddComponent<Platform::Canvas::RawImage>();
    const Platform::Canvas::TextureHandle crestTexture = CrestTexture();
    crest.SetTexture(crestTexture);
    crest.SetRaycastTarget(false);
    auto& fitter = seal.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    // A texture of zero height falls back to a square ratio instead of dividing by zero.
    fitter.SetAspectRatio(crestTexture.height > 0
                              ? static_cast<float>(crestTexture.width) / static_cast<float>(crestTexture.height)
                              : 1.0f);
    Label(prefix + "Title", heading, periodic ? "星潮遠征" : "星核試煉之塔", 49, TitleInk, {0.23f, 0.43f},
          {0.85f, 0.93f}, TextAnchor::MiddleLeft);
    Text& caption = Label("TrialProgressCaption", heading, periodic ? "" : "通關進度", 25, DetailInk, {0.23f, 0.17f},
                          {0.56f, 0.46f}, TextAnchor::MiddleLeft);
    if (periodic) {
        // The id is copied into the function given to Reformat, so that function does not depend
        // on this view. The suffix is translated inside it, on each run.
        const std::string cycle = context_.CycleId;
        UI::VexmoorText::Reformat(caption, [cycle] { return cycle + UI::GameLanguage::Translate(" 賽期"); });
    }
    Text& record =
        Label(prefix + "Record", heading, "", 32, BronzeInk, {0.66f, 0.15f}, {0.945f, 0.49f}, TextAnchor::MiddleRight);
    Show(record, UI::GameLanguage::Format("{0} / {1}", context_.ClearedStages, context_.StageCount));
    Image& track = UI::UiFactory::Panel("ProgressTrack", heading, TrackColor, {0.23f, 0.115f}, {0.935f, 0.155f});
    track.SetRaycastTarget(false);
    // Only the bar is clamped, not the text above: 12 cleared out of 10 reads "12 / 10" beside a
    // full bar. A stage count of zero gives an empty bar.
    const float progress =
        context_.StageCount > 0
            ? std::clamp(static_cast<float>(context_.ClearedStages) / static_cast<float>(context_.StageCount), 0.0f,
                         1.0f)
            : 0.0f;
    // The fill's right anchor is the progress itself, so 3 of 12 covers the first quarter of the
    // track.
    UI::UiFactory::Panel("ProgressFill", track.GetNode(), Jade, {0, 0}, {progress, 1}).SetRaycastTarget(false);

    // The rail of stage tiles.
    Node& rail = Slate(periodic ? "PeriodicTrialStageRail" : "ChallengeFloorRail", root, {0, 0.344f}, {1, 0.71f});
    chapterTitle_ =
        &Label("ChapterTitle", rail, "", 36, TitleInk, {0.047f, 0.79f}, {0.61f, 0.965f}, TextAnchor::MiddleLeft);
    chapterRange_ =
        &Label("ChapterRange", rail, "", 26, DetailInk, {0.048f, 0.69f}, {0.67f, 0.805f}, TextAnchor::MiddleLeft);
    // The periodic trial has a single page and gets no arrows, which is why Select tests both
    // references before using them.
    if (!periodic) {
        previous_ = &UI::OrluneUi::Button(
            "PreviousChapter", rail, "‹", {0.716f, 0.727f}, {0.822f, 0.948f}, [this] { Browse(-1); }, false, 42);
        next_ = &UI::OrluneUi::Button(
            "NextChapter", rail, "›", {0.846f, 0.727f}, {0.952f, 0.948f}, [this] { Browse(1); }, false, 42);
    }
    // Two rows; an odd count puts the extra tile in the first row rather than off the rail.
    const int32_t perRow = std::max(1, (tiles_ + 1) / 2);
    // The row width is shared evenly. Ten tiles make five to a row, each 0.1856 wide; seven tiles
    // make a row of four above a row of three.
    const float cell = 0.928f / static_cast<float>(perRow);
    tileViews_.clear();
    for (int32_t i = 0; i < tiles_; ++i) {
        // With ten tiles, index 6 falls in column 1 of the lower row, so x is 0.036 + 0.1856 =
        // 0.2216.
        const float x = 0.036f + cell * static_cast<float>(i % perRow);
        const float b = i < perRow ? 0.366f : 0.063f;
        // The handler keeps the tile's index, not a stage number, because the same tiles serve
        // every chapter. With first_ at 11, index 2 selects stage 13.
        Button& button = UI::OrluneUi::Button(
            "TrialStage", rail, "", {x + 0.006f, b}, {x + cell - 0.006f, b + 0.265f}, [this, i] { Select(first_ + i); },
            false, 28);
        Tile tile;
        tile.button = &button;
        tile.face = &Face(button);
        tile.number =
            &Label("StageNumber", button.GetNode(), "", 41, UI::CrystalUi::Ink(), {0.04f, 0.32f}, {0.96f, 0.94f});
        tile.state =
            &Label("StageStatus", button.GetNode(), "", 22, UI::CrystalUi::Ink(), {0.02f, 0.08f}, {0.98f, 0.38f});
        tileViews_.push_back(tile);
    }

    // The selected stage's details.
    Node& detail = Slate(prefix + (periodic ? "StageDetail" : "FloorDetail"), root, {0, 0.108f}, {1, 0.326f});
    Label(prefix + (periodic ? "StageTitle" : "FloorTitle"), detail, "關卡資訊", 38, TitleInk, {0.045f, 0.64f},
          {0.41f, 0.94f}, TextAnchor::MiddleLeft);
    UI::OrluneUi::Button(
        "TrialWaveDetails", detail, "查看波次", {0.695f, 0.645f}, {0.962f, 0.94f}, [this] { ShowWaveInfo(); }, true,
        27);
    // Select hides this button while the highest unlocked stage is the one selected.
    current_ = &UI::OrluneUi::Button(
        "CurrentTrialFloor", detail, "回到進度", {0.44f, 0.666f}, {0.684f, 0.93f},
        [this] { Select(context_.HighestUnlockedStage); }, false, 24);
    rules_ =
        &Label(prefix + "Rules", detail, "", 27, DetailInk, {0.048f, 0.43f}, {0.954f, 0.65f}, TextAnchor::MiddleLeft);
    UI::UiFactory::Panel("DetailRule", detail, DividerColor, {0.048f, 0.403f}, {0.952f, 0.41f}).SetRaycastTarget(false);
    rewards_ = &Label(prefix + "RewardPreview", detail, "", 26, BronzeInk, {0.048f, 0.035f}, {0.23f, 0.382f},
                      TextAnchor::MiddleLeft);
    // Holds only reward cells; ShowRewards empties and refills it on each selection.
    rewardItems_ = &UI::UiFactory::Rect("FirstClearRewards", detail, {0.23f, 0.05f}, {0.96f, 0.37f});

    // The caption starts empty because Select writes either the start text or the unlock hint.
    Button& start = UI::OrluneUi::Button(
        periodic ? "StartPeriodicTrialBattle" : "StartChallengeBattle", root, "", {0.105f, 0.006f}, {0.895f, 0.09f},
        [this] { StartSelected(); }, true, 35);
    start_ = &start;
    startFace_ = &Face(start);
    // Relies on the button having a child named "Label" that carries a Text.
    startLabel_ = start.GetNode().FindChild("Label")->GetComponent<Text>();
}

void TrialLandingView::StartSelected() {
    // The button is disabled on a locked stage; the check holds even if a press slips through.
    if (context_.HighestUnlockedStage < selected_ || !context_.Start) return;
    // Passes the stage stored by Select, so the battle started is the one whose details are on the
    // page.
    context_.Start(selected_);
}

// Moves the selection and redraws everything that depends on it. Locked stages may be selected
// too, so the player can look at their rules, rewards and waves; only the start button is then
// disabled.
void TrialLandingView::Select(int32_t stage) {
    const bool periodic = Periodic();
    // Out-of-range requests land on the nearest end. The range is valid only while StageCount() is
    // at least 1.
    stage = std::clamp(stage, 1, StageCount());
    selected_ = stage;
    // Subtracting 1 keeps a chapter's last floor in its own chapter: stage 20 gives 19 / 10 = 1
    // and a first floor of 11, while stage 21 gives chapter 2 and a first floor of 21. tiles_ must
    // not be zero here.
    const int32_t chapter = (stage - 1) / tiles_;
    first_ = tiles_ * chapter + 1;

    if (Text* title = chapterTitle_.Get())
        Show(*title, periodic ? UI::GameLanguage::Translate("本期關卡")
                              : UI::GameLanguage::Format("第 {0:00} 章　{1}", chapter + 1, ChapterName(chapter)));
    if (Text* range = chapterRange_.Get())
        Show(*range,
             periodic ? context_.Schedule : UI::GameLanguage::Format("第 {0} – {1} 層", first_, first_ + tiles_ - 1));
    if (Button* previous = previous_.Get()) Availability(*previous, UI::OrluneUi::Blue(), first_ > 1);
    // True when the next chapter has at least one floor. With 25 floors, the chapter from 11 can
    // move on because 25 >= 21, but the one from 21 cannot because 25 < 31.
    if (Button* next = next_.Get()) Availability(*next, UI::OrluneUi::Blue(), StageCount() >= first_ + tiles_);

    const std::string prefix = periodic ? "PeriodicTrialStage_" : "ChallengeFloor_";
    for (size_t i = 0; i < tileViews_.size(); ++i) {
        const Tile& tile = tileViews_[i];
        Button* button = tile.button.Get();
        // The stage number comes from the tile's index, so skipping a button that is gone does not
        // shift the numbers of the rest.
        if (!button) continue;
        const int32_t n = first_ + static_cast<int32_t>(i);
        // The last chapter of a tower whose floors do not fill it shows only the floors there are.
        button->GetNode().SetActive(n <= StageCount());
        // The node is renamed with each chapter, so its name always carries the stage it currently
        // stands for.
        button->GetNode().SetName(prefix + std::to_string(n));
        const bool cleared = Cleared(n);
        const bool open = n <= context_.HighestUnlockedStage;
        // Selection outranks clearing: a cleared stage that is selected gets style 2, and its
        // cleared state shows only in the text below.
        const int style = n == stage ? 2 : cleared ? 1 : 0;
        if (Image* face = tile.face.Get()) {
            UI::CrystalUi::Surface(*face, style);
            // A locked tile is tinted unless it is the selected one, which keeps full brightness.
            face->SetColor(open || n == stage ? Color::White() : LockedTile);
        }
        if (Text* number = tile.number.Get()) {
            Show(*number, Platform::NumberFormat::Format(n, "00"));
            number->SetColor(UI::CrystalUi::InkOn(style));
        }
        if (Text* state = tile.state.Get()) {
            // Cleared is tested first, so a stage the callback reports as cleared reads so even
            // above the highest unlocked stage.
            Show(*state, UI::GameLanguage::Translate(cleared ? "已通關" : !open ? "未解鎖" : "可挑戰"));
            state->SetColor(UI::CrystalUi::InkOn(style));
        }
    }

    // Uses the same RunOf as ShowWaveInfo, so the count shown here matches the number of waves
    // listed there.
    const int32_t waves = RunOf(stage).WaveLimit();
    if (Text* rules = rules_.Get())
        Show(*rules,
             UI::GameLanguage::Format(periodic ? "第 {0} 關　·　共 {1} 波" : "第 {0} 層　·　共 {1} 波", stage, waves));
    if (Text* rewards = rewards_.Get())
        Show(*rewards, UI::GameLanguage::Translate(Cleared(stage) ? "已領取" : "首通獎勵"));
    ShowRewards(stage);

    if (Button* current = current_.Get()) current->GetNode().SetActive(stage != context_.HighestUnlockedStage);

    const bool locked = context_.HighestUnlockedStage < stage;
    const int style = locked ? 0 : 2;
    if (Image* face = startFace_.Get()) UI::CrystalUi::Surface(*face, style);
    if (Button* start = start_.Get()) start->SetInteractable(!locked);
    if (Text* label = startLabel_.Get()) {
        label->SetColor(UI::CrystalUi::InkOn(style));
        // The hint names the stage just before the selected one: a locked stage 8 asks for stage
        // 7.
        Show(*label, locked ? UI::GameLanguage::Format(periodic ? "通過第 {0} 關解鎖" : "通過第 {0} 層解鎖", stage - 1)
                            : UI::GameLanguage::Translate(Cleared(stage) ? "再次挑戰" : "開始挑戰"));
    }
}

// Replaces the reward cells. The clearing loop rereads the child count on each pass, so it needs
// DestroyImmediate; a delayed removal would leave the count unchanged and the loop would not end.
void TrialLandingView::ShowRewards(int32_t stage) {
    Node* items = rewardItems_.Get();
    if (!items) return;
    while (items->ChildCount() > 0) items->Child(items->ChildCount() - 1).DestroyImmediate();
    std::vector<Core::Rewards::RewardDefinition> rewards;
    // Without a callback, or when it has no answer for the stage, the list stays empty and so does
    // the row.
    if (context_.Rewards)
        if (auto answer = context_.Rewards(stage)) rewards = std::move(*answer);
    // Two rewards use the first two thirds of the row, while five take a fifth each. With none,
    // the loop below does not run.
    const size_t n = rewards.size();
    // Few rewards keep a third each, so one or two do not stretch across the row.
    const float m = static_cast<float>(n < 4 ? 3 : n);
    for (size_t k = 0; k < n; ++k) {
        const auto& reward = rewards[k];
        Node& cell = UI::UiFactory::Rect("Reward_" + std::string(RewardTypeName(reward.Type)), *items,
                                         {static_cast<float>(k) / m, 0}, {static_cast<float>(k + 1) / m, 1});
        Node& icon = UI::UiFactory::Rect("Icon", cell, {0, 0.08f}, {0.38f, 0.92f});
        MetaArt::PassRewardVisuals::Icon(icon, reward);
        Text& amount = Label("Amount", cell, "", 27, BronzeInk, {0.4f, 0}, {1, 1}, TextAnchor::MiddleLeft);
        // The amount is formatted through GameLanguage with group separators, then shown as
        // finished text.
        Show(amount, UI::GameLanguage::Number(reward.Amount, "N0"));
    }
}

void TrialLandingView::Browse(int32_t direction) {
    // A direction of 1 from first floor 11 targets 21, and -1 targets 1. A target outside the
    // stages is ignored.
    const int32_t target = first_ + direction * tiles_;
    if (target < 1 || target > StageCount()) return;
    const int32_t highest = context_.HighestUnlockedStage;
    // Prefers the player's own progress inside the new chapter. With 17 as the highest unlocked,
    // moving to the chapter from 11 selects 17, while moving to the one from 21 selects 21.
    Select(highest >= target && highest <= target + tiles_ - 1 ? highest : target);
}

void TrialLandingView::ShowWaveInfo() {
    // While an overlay exists, another press does nothing, so overlays cannot stack.
    if (infoOverlay_.Get()) return;
    Node* root = root_.Get();
    if (!root) return;
    // The overlay hangs on the page's parent when there is one, so it is not confined to the
    // margins of the landing root.
    Node& host = root->Parent() ? *root->Parent() : *root;
    const bool periodic = Periodic();
    // The rules are taken from the selected stage at the moment of opening; the list is not
    // updated afterwards.
    const Core::Battle::SoloModeRunRules run = RunOf(selected_);
    const Core::Battle::TrialWaveRoster roster(run, context_.BattleRules, context_.Enemies);

    const std::string title = UI::GameLanguage::Translate("關卡資訊") + " · " +
                              UI::GameLanguage::Format(periodic ? "第 {0} 關" : "第 {0} 層", selected_);
    const UI::CommercialModalHandle modal = UI::CommercialModalView::Build(
        host, "TrialWaveInfo", "TrialWaveCard", title, [this] { CloseWaveInfo(); }, true, "ModalClose");
    // This reference is what blocks a second overlay and what CloseWaveInfo destroys.
    infoOverlay_ = modal.Overlay;
    // The title was translated while it was put together, so it is set again as literal text.
    if (Node* heading = modal.Card->FindChild("Title"))
        if (auto* text = heading->GetComponent<Text>()) Show(*text, title);

    Node& scrollRoot = UI::UiFactory::Rect("TrialWaveList", *modal.Content, {0, 0}, {1, 1});
    Node& list = CommerceKit::CommerceUi::ScrollContent(scrollRoot, "TrialWaveList", true);
    if (auto* layout = list.GetComponent<Platform::Canvas::VerticalLayoutGroup>()) layout->SetSpacing(8);

    // The prefixes are the same for every row, so they are translated once before the loop.
    const std::string boss = UI::GameLanguage::Translate("首領") + " · ";
    const std::string vanguard = UI::GameLanguage::Translate("先鋒") + " · ";
    // Waves count from 1 up to and including the limit. Each adds a heading and then one row per
    // enemy to the same scrolling list.
    for (int32_t wave = 1; wave <= run.WaveLimit(); ++wave) {
        Node& header = CommerceKit::GrowthJourneyArtwork::Space(list, "Wave" + std::to_string(wave), 68);
        Show(Label("WaveTitle", header, "", 32, WaveHeadingInk, {0.02f, 0}, {0.44f, 1}, TextAnchor::MiddleLeft),
             WaveName(wave));
        const auto waveBoss = roster.BossAt(wave);
        auto enemies = roster.EnemiesFor(wave);
        while (enemies.MoveNext()) {
            const std::shared_ptr<const Core::Battle::EnemyDefinition>& enemy = enemies.Current();
            // An empty entry in the roster gets no row.
            if (!enemy) continue;
            Node& row =
                CommerceKit::GrowthJourneyArtwork::Row("Wave" + std::to_string(wave) + "_" + enemy->Id(), list, 83);
            if (auto* surface = row.GetComponent<Image>()) {
                surface->SetSprite(SlateSprite());
                surface->SetColor(Color::White());
            }
            Platform::Canvas::SpriteRef picture;
            // The caller's portrait comes first, then the enemy's standing sprite. If neither
            // exists, no image is made and the name starts at 0.045 instead of 0.16.
            if (context_.Portrait) picture = context_.Portrait(*enemy);
            if (!picture) picture = Visuals::BallSprites::Find(enemy->StandingSprite());
            if (picture) {
                Image& portrait = UI::UiFactory::Panel("Portrait", row, Color::White(), {0.025f, 0.1f}, {0.14f, 0.9f});
                portrait.SetSprite(picture);
                portrait.SetPreserveAspect(true);
                portrait.SetRaycastTarget(false);
            }
            std::string name;
            // Compares pointers, not ids, so only the very definition the roster returns as boss
            // is marked. The boss mark wins over the vanguard mark, which is given only in wave 1.
            if (waveBoss && waveBoss.get() == enemy.get())
                name = boss;
            else if (wave == 1 && roster.OpeningShield() && roster.OpeningShield().get() == enemy.get())
                name = vanguard;
            name += UI::GameLanguage::Translate(enemy->DisplayName());
            Show(Label("EnemyName", row, "", 27, TitleInk, {picture ? 0.16f : 0.045f, 0}, {0.62f, 1},
                       TextAnchor::MiddleLeft),
                 name);
            Text& health =
                Label("SpawnHealth", row, "", 28, DetailInk, {0.68f, 0}, {0.96f, 1}, TextAnchor::MiddleRight);
            // Health is asked for per wave, so the same enemy can show different values in
            // different waves. An infinite or NaN result is shown as 0.
            const float hp = roster.SpawnHealth(*enemy, wave);
            Show(health, UI::GameLanguage::Number(static_cast<double>(std::isfinite(hp) ? hp : 0.0f), "N0"));
            // The heart sits just left of the right-aligned number. Its pivot is its right edge,
            // so a number 100 wide puts that edge 108 to the left of the anchor. The width must be
            // read after the number has been shown, or it would measure the empty label.
            Node& heart = UI::UiFactory::Rect("Heart", row, {0.96f, 0.5f}, {0.96f, 0.5f});
            heart.Transform().SetPivot({1, 0.5f});
            heart.Transform().SetSizeDelta({24, 24});
            heart.Transform().SetAnchoredPosition({-(8 + health.PreferredWidth()), 0});
            BattlefieldPresentationTheme::DrawHealthHeart(heart);
        }
    }
    // The scroll position is set last, once all rows are in the list.
    std::vector<Platform::Canvas::ScrollRect*> scrolls;
    scrollRoot.GetComponentsInChildren(scrolls, true);
    for (auto* scroll : scrolls) scroll->SetVerticalNormalizedPosition(1);
}

// Does nothing harmful when no overlay is open. Clearing the reference at once lets ShowWaveInfo
// build a new overlay even if the destroyed node is removed later.
void TrialLandingView::CloseWaveInfo() {
    if (Node* overlay = infoOverlay_.Get()) overlay->Destroy();
    infoOverlay_ = nullptr;
}

} // namespace Pelloran::Screens::Battle
