/*
 * Builds the showcase's node tree once and afterwards repaints it from four values: the sample,
 * the star rank, the star-fate node and the formation. Open stores the hero's context and calls
 * Build, which lays out the stage, tabs, choice rows and parchment, then selects the trait. A
 * press on a tab goes through Choose; a press on a numbered choice or a formation sets its value
 * directly; both end in Refresh. Refresh picks the visible row, the highlights, the seal and the
 * texts, then has the stage play the choice. The member pointers refer to parts of the overlay's
 * tree, so they are of use only until Close destroys it.
 */
#include "screens/heroes/move_gallery.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/units/unit_definition.h"
#include "core/units/unit_progression_calculator.h"
#include "platform/base/errors.h"
#include "platform/base/number_format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/heroes/move_gallery_art.h"
#include "screens/heroes/move_stage.h"
#include "screens/heroes/practice_inlay.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Heroes {

using Platform::Color;
using UI::GameLanguage;
using UI::StarCourtArt;
using UI::StarCourtMedal;
using Cut = UI::StarCourtMedal::Cut;
namespace Ui = Platform::Canvas;

namespace {

// What each formation asks of the board, by pattern.
constexpr std::array<std::string_view, 4> Conditions = {
    "把太極放在棋盤的角落。每多佔一角，就多一份攻速加成。",
    "讓兩顆太極上下或左右相鄰，白鶴會連起兩顆球，提升暴擊率。",
    "用九顆太極排出完整的 3×3 方陣，發動雲手，提升攻速與攻擊力。",
    "讓太極佔滿 15 格，發動借力發勁。怪物登場時就會損失生命。",
};

// These go into the node names of the tabs, such as "MoveTrait", and are not shown to the player.
// Their order has to match MoveSample and Tabs, because Index is the subscript for both.
constexpr std::array<std::string_view, 4> SampleNames = {"Attack", "Critical", "Trait", "Fate"};

// The enum's value doubles as a subscript into SampleNames, Tabs and types_, which hold four
// entries each, so a new sample needs an entry in all three.
int32_t Index(MoveSample sample) { return static_cast<int32_t>(sample); }

// A caption label: white with the outlined caption look, fitted down from its size.
Ui::Text& Caption(Ui::Node& parent, std::string id, std::string_view text, float size, float l, float b, float r,
                  float t) {
    return StarCourtArt::Label(parent, std::move(id), text, size, l, b, r, t, Ui::TextAnchor::MiddleCenter,
                               std::nullopt, false);
}

} // namespace

MoveGallery& MoveGallery::Open(Ui::Node& page, const UnitDetailTabsContext& context, int32_t current) {
    // The check comes before anything is created, so a refused context leaves the page as it was.
    if (!context.Definition) throw Platform::ArgumentError("Unit definition is required.", "context");
    Ui::Image& cover = UI::UiFactory::Panel("MoveGallery", page, StarCourtArt::Deep, {0, 0}, {1, 1});
    // The cover takes the presses that would otherwise reach the page beneath it.
    cover.SetRaycastTarget(true);
    MoveGallery& gallery = cover.GetNode().AddComponent<MoveGallery>();
    // The context is copied and the node clamped before Build, since Build reads the hero straight
    // away. A `current` of 0 becomes 1 and 9 becomes 5. Build also runs the first Refresh, so a
    // demonstration has been requested before the opener can set Closed.
    gallery.data_ = context;
    gallery.node_ = std::clamp(current, 1, 5);
    gallery.Build(cover.GetNode());
    return gallery;
}

void MoveGallery::Close() {
    // The flag is raised before anything else happens, so a second call, even one made from inside
    // Closed, returns here. It also stops Replay.
    if (closing_) return;
    closing_ = true;
    // The callback is moved to a local so that it can run after Destroy without reading a member
    // of this component. It runs last, when the overlay is already inactive.
    std::function<void()> closed = std::move(Closed);
    Closed = nullptr;
    Ui::Node& overlay = GetNode();
    overlay.SetActive(false);
    overlay.Destroy();
    if (closed) closed();
}

void MoveGallery::Choose(MoveSample value) {
    const bool shot = value == MoveSample::Attack || value == MoveSample::Critical;
    // A refused shot leaves the present sample and its demonstration untouched, because Refresh is
    // not reached. Without a stage the shots are refused too.
    if (shot && !(arena_ && arena_->HasShot())) return;
    mode_ = value;
    Refresh();
}

void MoveGallery::Replay() {
    // The stage gets all four values whatever the mode. Ranks, nodes and formations therefore keep
    // their last choice while another tab is open.
    if (closing_ || !arena_) return;
    arena_->Prepare(mode_, rank_, node_, pattern_);
}

UI::StarCourtMedal& MoveGallery::Token(Ui::Node& row, std::string id, int32_t index, int32_t count,
                                       std::string_view value, std::function<void()> press) {
    // `index` counts from 0 and each choice gets an equal slice of the row: index 2 of 7 spans 2/7
    // to 3/7 of the width. A count below 1 is treated as 1, which avoids dividing by zero.
    const float n = static_cast<float>(std::max(count, 1)), i = static_cast<float>(index);
    Ui::Node& box = StarCourtArt::Box(row, std::move(id), i / n, 0, (i + 1) / n, 1);
    Ui::Node& token = StarCourtArt::Square(box, "Token", 0.055f, 0.027f, 0.945f, 0.973f);
    StarCourtMedal& seal = StarCourtArt::Medal(token, "RankSeal", Cut::Seal, Lacquer, 0, 0, 1, 1, 1);
    Caption(token, "Value", value, 36, 0.09f, 0.08f, 0.91f, 0.93f);
    // The press belongs to the whole slice, not to the smaller square medal inside it.
    StarCourtArt::Touch(box, std::move(press));
    return seal;
}

void MoveGallery::Highlight(std::span<UI::StarCourtMedal* const> row, int32_t selected, Cut shape) {
    for (size_t k = 0; k < row.size(); ++k) {
        StarCourtMedal* medal = row[k];
        // Gaps are normal: a hero without a shot leaves the Attack and Critical entries of types_
        // null. `selected` still counts them, so it is a position in the array and not among the
        // medals on show.
        if (!medal) continue;
        const bool chosen = static_cast<int32_t>(k) == selected;
        medal->DrawAs(shape, chosen ? Honey : Lacquer, 1);
        const float scale = chosen ? ChosenScale : RestingScale;
        medal->Transform().SetLocalScale({scale, scale, 1});
    }
}

int32_t MoveGallery::BonusPercent(float multiplier) {
    // A multiplier of 1.25 gives 25. Exact halves go to the even neighbour: 1.125 gives 12.5 and
    // so 12, while 1.375 gives 37.5 and so 38.
    return Platform::Numbers::RoundToInt32HalfToEven((multiplier - 1.0f) * 100.0f);
}

std::string MoveGallery::AttackText(const Core::Units::UnitDefinition* hero, int32_t rank) {
    using Core::Units::UnitProgressionCalculator;
    // The interval is taken at rank 1 whatever rank is chosen, because the sentence expresses the
    // rank as the number of attacks in that interval. With an interval of 1.5 and rank 3 it reads
    // as 3 attacks every 1.5 seconds.
    const std::string interval = GameLanguage::Number(UnitProgressionCalculator::StarAttackInterval(hero, 1), "0.##");
    return GameLanguage::Format("以基礎攻速計算，每 {0} 秒攻擊 {1} 次。星級提供的攻擊力加成為 {2}%。", interval, rank,
                                BonusPercent(UnitProgressionCalculator::StarAttackMultiplier(hero, rank)));
}

void MoveGallery::Build(Ui::Node& root) {
    const Core::Units::UnitDefinition* hero = Hero();
    // 1-4: the sky, the way back, the hero's name and the replay.
    UI::CrystalUi::Background(root, "Library", UI::VoyagePage::BackdropResource);
    StarCourtArt::Action(
        root, "MoveReturn", "返回星圖", [this] { Close(); }, 0.072f, 0.887f, 0.298f, 0.947f, 27, false);
    Ui::Text& title = StarCourtArt::Label(root, "MoveTitle", hero->DisplayName(), 49, 0.305f, 0.876f, 0.695f, 0.951f,
                                          Ui::TextAnchor::MiddleCenter, std::nullopt, false);
    title.SetRaycastTarget(false);
    StarCourtArt::Action(
        root, "MoveEncore", "再播一次", [this] { Replay(); }, 0.702f, 0.887f, 0.928f, 0.947f, 27, true);

    // 5-7: the court with its evening twinkles, and the practice stage on it.
    Ui::Node& theatre = StarCourtArt::Box(root, "Theatre", 0.057f, 0.531f, 0.943f, 0.865f);
    Ui::Node& balcony = StarCourtArt::Fit(StarCourtArt::Box(theatre, "Balcony", 0, 0, 1, 1), 1.5f);
    MoveGalleryArt::Picture(balcony, "TrainingCourt", MoveGalleryArt::CourtTexture());
    for (int32_t i = 0; i < 6; ++i) {
        // The six stars run from x 0.167 to 0.832. The remainder term scatters their heights
        // without randomness: 17i mod 13 gives 0, 4, 8, 12, 3, 7, so y stays between 0.806 and
        // 0.878. The half-width c cycles through three sizes.
        const float x = 0.167f + 0.133f * static_cast<float>(i);
        const float y = 0.878f - 0.006f * static_cast<float>((17 * i) % 13);
        const float c = 0.0038f * static_cast<float>((i % 3) + 1);
        StarCourtMedal& star = StarCourtArt::Medal(balcony, "DuskStar" + std::to_string(i), Cut::Spark,
                                                   StarCourtArt::Ivory, x - c, y - 1.5f * c, x + c, y + 1.5f * c, 1);
        star.GetNode().AddComponent<UI::StarCourtMotion>().Configure(0.72f * static_cast<float>(i), 12, 0.68f, 0);
    }
    // The stage has to exist before BuildTabs, which asks it whether the hero has a shot.
    arena_ = &MoveStage::Create(balcony, data_);

    BuildTabs(root);
    BuildRows(root);
    BuildNotes(root);
    // Choosing comes last because it runs Refresh, which uses the rows, the seal, the texts and
    // the scroll area without checking most of them for null. It also fills the labels that were
    // created empty.
    Choose(MoveSample::Trait);
}

// 8: the tabs; a hero without a shot has only the trait and the star fate.
void MoveGallery::BuildTabs(Ui::Node& root) {
    Ui::Node& tabs = StarCourtArt::Box(root, "Catchlights", 0.072f, 0.45f, 0.928f, 0.519f);
    std::vector<MoveSample> shown;
    if (arena_->HasShot()) shown = {MoveSample::Attack, MoveSample::Critical};
    shown.push_back(MoveSample::Trait);
    shown.push_back(MoveSample::Fate);
    // The tabs share the full width, so two are twice as wide as four. A margin of 0.012 of a slot
    // stays on either side: the second of two spans 1.012/2 = 0.506 to 1.988/2 = 0.994.
    const float n = static_cast<float>(shown.size());
    for (size_t k = 0; k < shown.size(); ++k) {
        const MoveSample sample = shown[k];
        const float at = static_cast<float>(k);
        Ui::Node& tab = StarCourtArt::Box(tabs, "Move" + std::string(SampleNames[static_cast<size_t>(Index(sample))]),
                                          (at + 0.012f) / n, 0, (at + 0.988f) / n, 1);
        // The place on screen follows k but the array slot follows the sample, so Highlight can
        // look up the mode directly however many tabs are shown.
        types_[static_cast<size_t>(Index(sample))] = &StarCourtArt::Card(tab, "Enamel", Lacquer, 0, 0, 1, 1);
        Caption(tab, "Type", Tabs[static_cast<size_t>(Index(sample))], 32, 0.045f, 0.07f, 0.955f, 0.93f);
        StarCourtArt::Touch(tab, [this, sample] { Choose(sample); });
    }
}

// 9-11: the star ranks, the star-fate nodes and, for the taiji hero, its formations.
void MoveGallery::BuildRows(Ui::Node& root) {
    // The rank, fate and formation rows lie over the same band of the page, so Refresh has to keep
    // just one of them active.
    choices_ = &StarCourtArt::Box(root, "RankControl", 0.071f, 0.359f, 0.929f, 0.44f);
    for (int32_t i = 1; i <= 7; ++i)
        ranks_[static_cast<size_t>(i - 1)] =
            &Token(*choices_, "TryRank" + std::to_string(i), i - 1, 7, std::to_string(i), [this, i] {
                // Ranks are kept as 1..7 and their medals at 0..6, hence the i - 1 here and the
                // rank_ - 1 in Refresh. The fate nodes below follow the same rule with 1..5.
                rank_ = i;
                Refresh();
            });
    stars_ = &StarCourtArt::Box(root, "FateControl", 0.116f, 0.359f, 0.884f, 0.44f);
    for (int32_t i = 1; i <= 5; ++i)
        nodes_[static_cast<size_t>(i - 1)] =
            &Token(*stars_, "TryFate" + std::to_string(i), i - 1, 5, std::to_string(i), [this, i] {
                node_ = i;
                Refresh();
            });
    // Leaving here keeps taiji_ null, which is what Formation() tests. Anything every hero needs
    // must be built above this line.
    if (!Hero()->CombatTraits().FormsBoardFormations) return;
    taiji_ = &StarCourtArt::Box(root, "StyleControl", 0.071f, 0.365f, 0.929f, 0.434f);
    for (int32_t k = 0; k < 4; ++k) {
        // Each formation takes a quarter of the row less 0.006 at both ends; k = 1 spans 0.256 to
        // 0.494. Unlike ranks and nodes, pattern_ counts from 0 and indexes Styles and Conditions
        // as it is.
        const float at = static_cast<float>(k);
        Ui::Node& form = StarCourtArt::Box(*taiji_, "TryForm" + std::to_string(k + 1), 0.25f * at + 0.006f, 0,
                                           0.25f * (at + 1) - 0.006f, 1);
        stages_[static_cast<size_t>(k)] = &StarCourtArt::Card(form, "ThinFrame", Lacquer, 0, 0.05f, 1, 0.95f);
        Caption(form, "Pattern", Styles[static_cast<size_t>(k)], 28, 0.042f, 0.04f, 0.958f, 0.96f);
        StarCourtArt::Touch(form, [this, k] {
            pattern_ = k;
            Refresh();
        });
    }
}

// 12-13: the parchment with the seal, the heading, the gilt rule, the scrolling explanation and the
// readout.
void MoveGallery::BuildNotes(Ui::Node& root) {
    const Core::Units::UnitDefinition* hero = Hero();
    Ui::Node& notes = StarCourtArt::Box(root, "PracticeNotes", 0.057f, 0.058f, 0.943f, 0.347f);
    UnitConstellationArtView::Paper(notes, "Parchment");
    crest_ = &StarCourtArt::Square(notes, "HeroSeal", 0.052f, 0.71f, 0.182f, 0.924f);
    std::string look;
    // The portrait's id names the look once its prefix is gone: "BallVisual_X" becomes "X". An id
    // without the prefix is passed on unchanged, and without a portrait the look stays empty.
    if (data_.Portrait) {
        constexpr std::string_view prefix = "BallVisual_";
        look = data_.Portrait->Id();
        if (look.starts_with(prefix)) look.erase(0, prefix.size());
    }
    // The parent is kept so that Refresh can hide the portrait as a whole while a fate mark takes
    // its place on the crest.
    crestHero_ = StarCourtArt::Portrait(*crest_, "Herald", hero, look, 0, 0, 1, 1).Parent();
    heading_ = &StarCourtArt::Label(notes, "Heading", "", 36, 0.197f, 0.717f, 0.941f, 0.914f,
                                    Ui::TextAnchor::MiddleLeft, StarCourtArt::Ink, false);
    Ui::Node& divider = StarCourtArt::Box(notes, "Divider", 0.072f, 0.665f, 0.928f, 0.72f);
    PracticeInlay& rule = divider.AddComponent<PracticeInlay>();
    rule.SetRaycastTarget(false);
    rule.Rule();
    readout_ = &StarCourtArt::Label(notes, "Readout", "", 27, 0.073f, 0.122f, 0.927f, 0.26f, Ui::TextAnchor::MiddleLeft,
                                    StarCourtArt::Ink, false);

    // This window is the fixed, clipped viewport, and the text inside it is the scrolled content.
    Ui::Image& window = UI::UiFactory::Panel("Explanation", notes, Color::Clear(), {0.072f, 0.286f}, {0.929f, 0.67f});
    caption_ = &window.GetNode();
    caption_->AddComponent<Ui::RectMask>();
    body_ =
        &UI::UiFactory::Text("Rule", *caption_, "", 30, StarCourtArt::Ink, Ui::TextAnchor::UpperLeft, {0, 1}, {1, 1});
    Ui::Node& content = body_->GetNode();
    // Anchored and pivoted at the top edge, the text grows downwards as the fitter sets its
    // height, and position 0 means its first line is in view.
    content.Transform().SetPivot({0.5f, 1});
    content.Transform().SetOffsets({0, 0}, {0, 0});
    body_->SetFont(UI::GameTypography::BodyFont());
    body_->SetFontStyle(Ui::FontStyle::Normal);
    // Best fit stays off and vertical overflow on, so a long explanation keeps its size and
    // becomes taller than the window, which gives the scroll area something to scroll.
    body_->SetBestFit(false, 0, 0);
    body_->SetHorizontalOverflow(Ui::HorizontalWrapMode::Wrap);
    body_->SetVerticalOverflow(Ui::VerticalWrapMode::Overflow);
    body_->SetLineSpacing(1.14f);
    content.AddComponent<Ui::ContentSizeFitter>().SetVerticalFit(Ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll_ = &caption_->AddComponent<Ui::ScrollRect>();
    scroll_->SetViewport(caption_);
    scroll_->SetContent(&content);
    scroll_->SetAxes(false, true);
    scroll_->SetMovementType(Ui::ScrollRect::MovementType::Clamped);
    scroll_->SetScrollSensitivity(ScrollSensitivity);
}

void MoveGallery::Refresh() {
    // 1: which row shows.
    const bool formation = Formation();
    // Formation and fate cannot both hold, since they need different modes. When neither does, the
    // rank row shows, as it does for the trait of a hero without formations.
    const bool fate = mode_ == MoveSample::Fate;
    stars_->SetActive(fate);
    choices_->SetActive(!formation && !fate);
    if (taiji_) taiji_->SetActive(formation);
    // 2: the selections.
    Highlight(types_, Index(mode_), Cut::Frame);
    if (fate)
        Highlight(nodes_, node_ - 1, Cut::Seal);
    else if (formation)
        Highlight(stages_, pattern_, Cut::Frame);
    else
        Highlight(ranks_, rank_ - 1, Cut::Seal);
    // 3-4: the seal shows the hero, or the star fate of the node.
    crestHero_->SetActive(!fate);
    // The mark is made before the loop below, so the loop finds it and activates it on the same
    // pass.
    if (fate) ShowFateSeal();
    for (size_t k = 0; k < fateIcons_.size(); ++k)
        if (fateIcons_[k]) fateIcons_[k]->SetActive(fate && static_cast<int32_t>(k) + 1 == node_);
    // 5-7: the texts, made again when the language changes.
    UI::VexmoorText::Reformat(*heading_, [this] { return HeadingText(); });
    // The lambda reads the mode and choices when it runs, so a text made again later describes
    // what is selected at that moment.
    UI::VexmoorText::Reformat(*body_, [this] { return BodyText(); });
    UI::VexmoorText::Reformat(*readout_, [this] { return ReadoutText(); });
    // 8: the explanation starts from its top.
    scroll_->StopMovement();
    // The movement is stopped first, as leftover scroll speed could carry the new text away from
    // the top again.
    body_->GetNode().Transform().SetAnchoredPosition({0, 0});
    // 9.
    Replay();
}

void MoveGallery::ShowFateSeal() {
    // A reference to the slot, so the assignment at the end stores the new mark. Each mark is made
    // on the first visit to its node and afterwards only shown or hidden.
    Ui::Node*& icon = fateIcons_[static_cast<size_t>(node_ - 1)];
    if (icon) return;
    StarCourtMedal& mark = StarCourtArt::Medal(*crest_, "FateMark" + std::to_string(node_), Cut::Seal,
                                               Hero()->DisplayColor(), 0, 0, 1, 1, 1);
    Ui::Node& motif = StarCourtArt::Box(mark.GetNode(), "Motif", 0.155f, 0.155f, 0.845f, 0.845f);
    UnitConstellationArtView::PlaceEmblem(motif, Hero()->Id(), node_, Color::White());
    icon = &mark.GetNode();
}

std::string MoveGallery::HeadingText() const {
    if (mode_ == MoveSample::Fate) {
        const size_t at = static_cast<size_t>(node_ - 1);
        // The hero may have fewer entries than the five nodes offered. With three entries, node 5
        // keeps its number in the heading and has an empty name, where an unchecked index would
        // read past the end.
        const std::string name = at < data_.Constellations.size() ? data_.Constellations[at].Name : std::string();
        return GameLanguage::Format("第 {0} 星命", node_) + GameLanguage::Spaced(" ") +
               GameLanguage::TranslateNumbers(name);
    }
    if (Formation()) return GameLanguage::Translate(Styles[static_cast<size_t>(pattern_)]);
    return GameLanguage::Format("{0} 星　{1}", rank_, GameLanguage::Translate(Tabs[static_cast<size_t>(Index(mode_))]));
}

std::string MoveGallery::BodyText() const {
    const Core::Units::UnitDefinition* hero = Hero();
    switch (mode_) {
    case MoveSample::Fate: {
        const size_t at = static_cast<size_t>(node_ - 1);
        if (at >= data_.Constellations.size()) return {};
        const UnitDetailConstellationNodeContext& entry = data_.Constellations[at];
        // Trimming removes the line break left at either end when the description or the effect is
        // empty.
        return Platform::Text::Trim(GameLanguage::SkillDescription(entry.Description) + "\n" +
                                    GameLanguage::SkillDescription(entry.Effect));
    }
    case MoveSample::Trait: {
        // The formation's condition replaces the hero's own trait text, so the profile below is
        // reached only by heroes without the formation row.
        if (Formation()) return GameLanguage::Translate(Conditions[static_cast<size_t>(pattern_)]);
        // Without progression data the profile is written for constellation 0. A blank profile
        // falls back to the context's passive description.
        const std::string profile =
            UnitDetailTabsView::ProfileDescription(hero, data_.Progression ? data_.Progression->Constellation : 0);
        if (!Platform::Text::IsBlank(profile)) return profile;
        return GameLanguage::SkillDescription(data_.PassiveDescription);
    }
    case MoveSample::Attack:
    // Both shots share one text, as the interval and the attack bonus depend on the rank and not
    // on critical hits.
    case MoveSample::Critical: return AttackText(hero, rank_);
    }
    return {};
}

std::string MoveGallery::ReadoutText() const {
    switch (mode_) {
    case MoveSample::Fate: {
        const size_t at = static_cast<size_t>(node_ - 1);
        // A node with no entry counts as not unlocked, so it gets the preview-only line. The
        // demonstration itself plays for locked nodes too, since Replay does not look at this.
        const bool unlocked = at < data_.Constellations.size() && data_.Constellations[at].Unlocked;
        return GameLanguage::Translate(unlocked ? "已啟動" : "僅供預覽，尚未啟動");
    }
    case MoveSample::Trait:
        return GameLanguage::Translate(Formation() ? "切換陣形，查看各陣的發動條件。" : "只演示技能觸發時的效果。");
    case MoveSample::Critical: return GameLanguage::Translate("本次示範每一下暴擊命中時的效果。");
    case MoveSample::Attack: return GameLanguage::Translate("此處只示範一輪普攻，不計其他加成。");
    }
    return {};
}

} // namespace Pelloran::Screens::Heroes
