// The exhibition's notes page of one hero's star fates.
#include "screens/exhibition/exhibition_notes.h"

#include <utility>

#include "platform/base/text.h"
#include "screens/exhibition/exhibition_art.h"
#include "screens/heroes/star_fate_text.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/wish/star_hero_shelf.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/royal_hero_art.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/effects/star_fate_light.h"

namespace Pelloran::Screens::Exhibition {

namespace Ui = Platform::Canvas;
using Heroes::StarFateText;
using Heroes::UnitConstellationArtView;
using Platform::Color;
using UI::GameLanguage;
using UI::StarCourtArt;
using UI::StarCourtMedal;
using Anchor = Ui::TextAnchor;
using Cut = StarCourtMedal::Cut;

namespace {

constexpr Color Unseen = Color::FromBytes(111, 62, 35, 255);
// Tint for the emblem of an unlit rank; lit ones are drawn in plain white, which leaves their own
// colours unchanged.
constexpr Color DimEmblem = Color::FromBytes(178, 183, 175, 250);

// The sign of degrees sets the direction, so the orrery (-5.3) and the selection ring (12) turn
// opposite ways.
void Turn(Ui::Node& node, float delay, float degrees) {
    node.AddComponent<UI::StarCourtMotion>().Configure(delay, degrees, 0, 0);
}

} // namespace

// The order matters: hero, tint, nodes and masks are stored first because Layout reads them, and
// Select comes last because it writes into the labels and cursors that Layout creates.
void ExhibitionNotes::Build(Ui::Node& page, const Core::Units::UnitDefinition& hero,
                            const Core::Units::BallVisualDefinition* visual, int32_t seen, int32_t recent,
                            std::string tip, std::function<void()> back) {
    ExhibitionNotes& notes = page.AddComponent<ExhibitionNotes>();
    notes.hero_ = hero.Id();
    notes.tint_ = hero.DisplayColor();
    notes.nodes_ = hero.Constellation().Nodes();
    // A rank the exhibition never tracks (the duel hero's first) is neither counted nor lit.
    const int32_t ranks = ExhibitionArt::Ranks(hero.Id());
    // Bit 0 stands for rank 1. For a duel hero the ranks mask is 0b11110, so a seen mask of
    // 0b00111 is stored as 0b00110.
    notes.seen_ = seen & ranks;
    notes.recent_ = recent & ranks;
    notes.Layout(hero, visual, std::move(tip), std::move(back));
    // Opens on the lowest rank triggered in the recent run: 0b10100 stops at index 2, which is
    // rank 3. With no recent bit the loop ends at 5 and the first rank is chosen.
    int32_t first = 0;
    while (first < 5 && !(notes.recent_ & (1 << first))) ++first;
    notes.Select(first < 5 ? first : 0);
}

void ExhibitionNotes::Layout(const Core::Units::UnitDefinition& hero, const Core::Units::BallVisualDefinition* visual,
                             std::string tip, std::function<void()> back) {
    Ui::Node& page = GetNode();
    // The touch callbacks hold this reference instead of a bare pointer and check Get() before
    // use, because they may fire after the component is gone.
    Ui::Ref<ExhibitionNotes> self = this;
    StarCourtArt::Action(page, "NotesBack", "返回", std::move(back), 0.065f, 0.908f, 0.261f, 0.971f, 29, false);
    StarCourtArt::Label(page, "NotesTitle", "演武手札", 50, 0.266f, 0.898f, 0.734f, 0.98f, Anchor::MiddleCenter,
                        std::nullopt, false);

    // Children of this square draw in the order they are added: glow, orrery, portrait, motions,
    // then the fate light on top. Reordering these calls changes what covers the hero.
    Ui::Node& champion = StarCourtArt::Square(page, "NotesChampion", 0.297f, 0.664f, 0.703f, 0.888f);
    StarCourtArt::Medal(champion, "Glow", Cut::Horizon, tint_, -0.25f, -0.25f, 1.25f, 1.25f, 1);
    Turn(UnitConstellationArtView::Armillary(champion, "MobileOrrery").GetNode(), 0.2f, -5.3f);
    Wish::StarHeroShelf::Portrait(champion, "Hero", &hero, ExhibitionArt::Look(visual), 0.171f, 0.171f, 0.829f, 0.829f);
    StarCourtArt::Motions(champion, 0.5f, 0.5f, 0.48f, StarCourtArt::Gilt, 6);
    // Kept in a member so that Replay can play it again, on a touch of the champion or after a new
    // selection.
    light_ = &Visuals::StarFateLight::Create(champion);
    StarCourtArt::Touch(champion, [self] {
        if (ExhibitionNotes* notes = self.Get()) notes->Replay();
    });

    StarCourtArt::Label(page, "ChampionName", ExhibitionArt::Name(hero), 42, 0.292f, 0.619f, 0.708f, 0.672f,
                        Anchor::MiddleCenter, std::nullopt, false);
    const int32_t count = ExhibitionArt::Count(seen_);
    // The total leaves out the untracked rank, so it is 4 for a duel hero and 5 for the others.
    const int32_t total = ExhibitionArt::Count(ExhibitionArt::Ranks(hero_));
    // The two numbers are captured by value, so this text can be formatted again without reaching
    // back to the component.
    UI::VexmoorText::Reformat(StarCourtArt::Label(page, "NotesCount", "", 27, 0.735f, 0.891f, 0.951f, 0.978f,
                                                  Anchor::MiddleCenter, std::nullopt, true),
                              [count, total] { return GameLanguage::Format("通關紀錄　{0} / {1}", count, total); });

    Ui::Node& paper = StarCourtArt::Box(page, "SealPaper", 0.052f, 0.106f, 0.948f, 0.468f);
    UnitConstellationArtView::Paper(paper, "Parchment");
    const Color ink = StarCourtArt::Ink;
    // The name, status and effect labels start empty and are filled by Select. The tip below them
    // is written once and stays the same for all five ranks.
    name_ =
        &StarCourtArt::Label(paper, "NotesName", "", 41, 0.073f, 0.756f, 0.662f, 0.917f, Anchor::MiddleLeft, ink, true);
    status_ = &StarCourtArt::Label(paper, "SealStatus", "", 29, 0.653f, 0.756f, 0.931f, 0.917f, Anchor::MiddleRight,
                                   ink, true);
    Ui::Text& effect =
        StarCourtArt::Label(paper, "SealEffect", "", 32, 0.079f, 0.401f, 0.921f, 0.745f, Anchor::MiddleLeft, ink, true);
    effect.SetLineSpacing(1.12f);
    effect_ = &effect;
    UI::RoyalHeroArt::Add(paper, UI::RoyalHeroArt::Part::Rule, {0.065f, 0.363f}, {0.935f, 0.39f}, tint_, hero.Role());
    StarCourtArt::Label(paper, "SealTip", tip, 29, 0.078f, 0.092f, 0.922f, 0.341f, Anchor::MiddleLeft,
                        UI::HeroDetailStyle::Teal, true);

    StarCourtArt::Label(page, "RecordRule", "通關後會記下本場觸發的主角星命。", 25, 0.089f, 0.029f, 0.911f, 0.097f,
                        Anchor::MiddleCenter, std::nullopt, true);

    for (int32_t i = 0; i < 5; ++i) {
        // Two countings run side by side: i is the zero-based index used for mask bits, cursors
        // and Select, while r is the rank from 1 to 5 used for emblems and labels.
        const int32_t r = i + 1;
        const bool lit = ((seen_ | recent_) & (1 << i)) != 0;
        // Five columns without gaps: the first starts at 0.055 and the last runs from 0.767 to
        // 0.945.
        const float x = 0.055f + 0.178f * static_cast<float>(i);
        Ui::Node& box = StarCourtArt::Box(page, "Observed_" + std::to_string(r), x, 0.477f, x + 0.178f, 0.613f);
        Ui::Node& star = StarCourtArt::Square(box, "Star", 0.051f, 0.181f, 0.949f, 0.995f);
        StarCourtArt::Medal(star, "Socket", Cut::Seal, lit ? StarCourtArt::Jade : StarCourtArt::Ink, 0, 0, 1, 1, 1);
        UnitConstellationArtView::PlaceEmblem(StarCourtArt::Box(star, "Icon", 0.143f, 0.143f, 0.857f, 0.857f), hero_, r,
                                              lit ? Color::White() : DimEmblem);
        Ui::Node& cursor =
            StarCourtArt::Medal(star, "Selected", Cut::Atlas, tint_, -0.102f, -0.102f, 1.102f, 1.102f, 1).GetNode();
        // The cursor rings the socket from behind, so the emblem stays in sight.
        cursor.SetAsFirstSibling();
        Turn(cursor, 0, 12);
        // Hidden until Select turns on the one that matches the chosen index.
        cursor.SetActive(false);
        cursors_[static_cast<size_t>(i)] = &cursor;
        // Added after the emblem, so the spark lies over its upper right corner.
        if (lit)
            StarCourtArt::Medal(star, "Collected", Cut::Spark, StarCourtArt::Gilt, 0.58f, 0.605f, 1.023f, 1.048f, 1);
        UI::VexmoorText::Literal(StarCourtArt::Label(box, "Rank", std::to_string(r), 29, 0.07f, 0, 0.93f, 0.264f,
                                                     Anchor::MiddleCenter, std::nullopt, false));
        // The whole column reacts, the rank number included, not just the star.
        StarCourtArt::Touch(box, [self, i] {
            if (ExhibitionNotes* notes = self.Get()) notes->Select(i);
        });
    }
}

// The order of the tests decides: the duel hero's first rank is answered before the masks are
// read, and a rank that is both recent and seen reports the recent run. With recent 0b00100 and
// seen 0b00110, index 2 is recent and index 1 is seen earlier.
std::string ExhibitionNotes::Status(int32_t index) const {
    const int32_t bit = 1 << index;
    if (index == 0 && ExhibitionArt::Duel(hero_)) return GameLanguage::Translate("限對戰");
    if (recent_ & bit) return GameLanguage::Translate("上場觸發");
    if (seen_ & bit) return GameLanguage::Translate("曾經觸發");
    return GameLanguage::Translate("尚未觸發");
}

std::string ExhibitionNotes::Effect(int32_t index) const {
    const size_t at = static_cast<size_t>(index);
    std::string description;
    // A hero with fewer nodes, or an empty node, gives an empty description, and the extra text
    // may still stand alone.
    if (at < nodes_.size() && nodes_[at]) description = nodes_[at]->Description();
    std::string text;
    for (const std::string& part : {description, StarFateText::Extra(hero_, index + 1)}) {
        // Blank parts are skipped before the line break is added, so the result has no empty first
        // or last line.
        if (Platform::Text::IsBlank(part)) continue;
        if (!text.empty()) text += "\n";
        text += GameLanguage::SkillDescription(part);
    }
    return text;
}

// An index outside 0 to 4 changes nothing. Otherwise the choice is stored before Replay runs,
// since Replay reads it from the member.
void ExhibitionNotes::Select(int32_t index) {
    if (index < 0 || index >= 5) return;
    selected_ = index;
    for (size_t k = 0; k < cursors_.size(); ++k)
        if (Ui::Node* cursor = cursors_[k].Get()) cursor->SetActive(static_cast<int32_t>(k) == index);
    Ui::Ref<ExhibitionNotes> self = this;
    if (Ui::Text* name = name_.Get()) {
        const size_t at = static_cast<size_t>(index);
        const std::string original = at < nodes_.size() && nodes_[at] ? nodes_[at]->DisplayName() : std::string();
        const std::string source = StarFateText::Name(hero_, index + 1, original);
        // The name source is captured as text, while the status and effect below go back through
        // the component and are worked out anew on each call.
        UI::VexmoorText::Reformat(*name, [source] { return GameLanguage::TranslateNumbers(source); });
        UI::HeroDetailStyle::Heading(*name);
    }
    if (Ui::Text* status = status_.Get()) {
        UI::VexmoorText::Reformat(*status, [self, index] {
            const ExhibitionNotes* notes = self.Get();
            return notes ? notes->Status(index) : std::string();
        });
        // Build has already masked out the untracked rank, so the duel hero's first rank keeps the
        // unseen colour beside its duel-only status.
        const bool known = ((seen_ | recent_) & (1 << index)) != 0;
        status->SetColor(known ? UI::HeroDetailStyle::Teal : Unseen);
    }
    if (Ui::Text* effect = effect_.Get())
        UI::VexmoorText::Reformat(*effect, [self, index] {
            const ExhibitionNotes* notes = self.Get();
            return notes ? notes->Effect(index) : std::string();
        });
    Replay();
}

void ExhibitionNotes::Replay() {
    // Play is given the rank, hence the + 1 on the stored index. If the light no longer exists,
    // nothing happens.
    if (Visuals::StarFateLight* light = light_.Get()) light->Play(hero_, tint_, selected_ + 1, false, 0);
}

} // namespace Pelloran::Screens::Exhibition
