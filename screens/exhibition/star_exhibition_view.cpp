// The fate exhibition's page, its hero gallery and the battle entry's title.
#include "screens/exhibition/star_exhibition_view.h"

#include <algorithm>
#include <utility>

#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/exhibition/exhibition_art.h"
#include "screens/exhibition/exhibition_notes.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/meta_card_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/effects/star_fate_light.h"

namespace Pelloran::Screens::Exhibition {

namespace Ui = Platform::Canvas;
using Heroes::UnitConstellationArtView;
using Platform::Color;
using UI::GameLanguage;
using UI::StarCourtArt;
using UI::StarCourtMedal;
using Anchor = Ui::TextAnchor;
using Cut = StarCourtMedal::Cut;

namespace {

constexpr std::string_view Backdrop = "UI/LobbyRefresh/WishAtlas";
// The two mode names serve both as button labels on the page and as translation keys in Arrival,
// so a change here affects both places.
constexpr std::string_view AwakeMode = "主角滿星命";
constexpr std::string_view DormantMode = "主角未開星命";
// Sets the number of seals on the page and also the medal total in the gallery, which is this
// number times the roster size.
constexpr int32_t MedalSlots = 3;

// Captions with changing content start with an empty text and get it from the callable given here.
// The callables in this file capture plain copies, so they do not depend on the view or the route
// staying alive.
Ui::Text& Made(Ui::Text& label, std::function<std::string()> make) {
    return UI::VexmoorText::Reformat(label, std::move(make));
}

Ui::Text& Caption(Ui::Node& parent, std::string id, std::string_view text, float size, float l, float b, float r,
                  float t, bool wrap = false) {
    return StarCourtArt::Label(parent, std::move(id), text, size, l, b, r, t, Anchor::MiddleCenter, std::nullopt, wrap);
}

void Turn(Ui::Node& node, float delay, float degrees) {
    node.AddComponent<UI::StarCourtMotion>().Configure(delay, degrees, 0, 0);
}

// "2 · 4": the ranks set in the mask.
std::string Ranks(int32_t mask) {
    // Mask 10 is binary 01010, so bits 1 and 3 give ranks 2 and 4. Bits above the fifth are
    // ignored and a zero mask gives an empty string, which is why the tip tests for zero before
    // calling this.
    std::string joined;
    for (int32_t r = 1; r <= 5; ++r) {
        if (!(mask & (1 << (r - 1)))) continue;
        if (!joined.empty()) joined += " · ";
        joined += std::to_string(r);
    }
    return joined;
}

} // namespace

// Turns an action on the view into a button handler. The handler keeps a Ref instead of a bare
// pointer and checks it at each press, so a press after the view is gone does nothing. The action
// reads the view's state at the time of the press, not at the time the button was built.
std::function<void()> StarExhibitionView::Step(std::function<void(StarExhibitionView&)> step) {
    Ui::Ref<StarExhibitionView> self = this;
    return [self, step = std::move(step)] {
        if (StarExhibitionView* view = self.Get()) step(*view);
    };
}

// Stores its own copies of the route, roster, journal and callbacks before BuildPage runs, because
// the page and its later button presses read them from the members. Calling it again replaces that
// state and rebuilds the page.
void StarExhibitionView::Open(const Core::Battle::StarExpedition& route, UnitList roster, const UnitsById& units,
                              UnitVisual visual, const Core::Profile::StarJournal& journal, int32_t triggered,
                              Change change, std::function<void()> back, std::function<void()> launch) {
    route_ = route;
    roster_ = std::move(roster);
    units_ = units;
    // Cleared first so that a hero id missing from the map leaves no focus from an earlier call;
    // BuildPage then shows only the way back.
    focus_ = nullptr;
    if (const auto found = units.find(route.FeaturedHero()); found != units.end()) focus_ = found->second;
    visual_ = std::move(visual);
    journal_ = journal;
    triggered_ = triggered;
    change_ = std::move(change);
    back_ = std::move(back);
    launch_ = std::move(launch);
    BuildPage();
}

int32_t StarExhibitionView::Medals() const { return focus_ ? journal_.MedalCount(focus_->Id()) : 0; }

int32_t StarExhibitionView::FocusStart() const {
    if (!focus_) return 0;
    // Compares ids and not pointers, so the focus is found even if the roster holds another object
    // for the same hero. Null roster entries are skipped.
    const auto at = std::find_if(roster_.begin(), roster_.end(),
                                 [this](const auto& unit) { return unit && unit->Id() == focus_->Id(); });
    if (at == roster_.end()) return 0;
    // Integer division rounds down to the start of a batch: position 37 gives 37 / 16 * 16 = 32. A
    // hero outside the roster falls back to 0 above.
    return static_cast<int32_t>(at - roster_.begin()) / ShelfBatch * ShelfBatch;
}

void StarExhibitionView::ShowPage() {
    // Iterates over pointers to the members, so that the reset at the end of the loop clears
    // gallery_ and notes_ themselves and not copies.
    for (Ui::Ref<Ui::Node>* sub : {&gallery_, &notes_}) {
        if (Ui::Node* node = sub->Get()) {
            // Switched off first, so that hiding the sub-page does not depend on when Destroy
            // takes effect.
            node->SetActive(false);
            node->Destroy();
        }
        *sub = nullptr;
    }
    if (Ui::Node* page = page_.Get()) page->SetActive(true);
}

// Callers must have checked safe_, which is dereferenced here, and must store the returned node in
// gallery_ or notes_; otherwise ShowPage cannot find it to remove it.
Ui::Node& StarExhibitionView::SubPage(std::string name) {
    // Removes an open sub-page before the new one is made, which keeps at most one alive. It also
    // shows the main page again, so the page has to be hidden after this call.
    ShowPage();
    if (Ui::Node* page = page_.Get()) page->SetActive(false);
    return StarCourtArt::Box(*safe_, std::move(name), 0, 0, 1, 1);
}

void StarExhibitionView::BuildPage() {
    Ui::Node& root = GetNode();
    // The page and its sub-pages live inside the safe area, so removing it clears the whole
    // earlier build before a new one is added.
    if (Ui::Node* old = safe_.Get()) old->DestroyImmediate();
    // The backdrop hangs on the root outside the safe area and survives a rebuild, so it is added
    // only when it is not there yet.
    if (!root.FindChild("ArenaBalcony")) UI::CrystalUi::Background(root, "ArenaBalcony", Backdrop);
    safe_ = &UI::MetaCardUi::SafeArea(root);
    gallery_ = notes_ = nullptr;
    Ui::Node& page = StarCourtArt::Box(*safe_, "ArenaHome", 0, 0, 1, 1);
    page_ = &page;
    // Without a hero or a route there is nothing to present, but the player still gets a button to
    // leave.
    if (!focus_ || !route_) {
        StarCourtArt::Action(page, "ArenaBack", "返回", back_, 0.065f, 0.908f, 0.261f, 0.971f, 29, false);
        return;
    }
    const Core::Units::UnitDefinition& focus = *focus_;
    const Core::Battle::StarExpedition& route = *route_;
    const bool awakened = route.FeaturedRank() > 0;
    const int32_t medals = Medals();
    const Color tint = focus.DisplayColor();

    StarCourtArt::Action(page, "ArenaBack", "返回", back_, 0.065f, 0.908f, 0.261f, 0.971f, 29, false);
    Caption(page, "ArenaTitle", "星命演武", 51, 0.268f, 0.894f, 0.732f, 0.979f);
    StarCourtArt::Action(page, "ExhibitionGuide", "手札", Step([](StarExhibitionView& v) { v.OpenNotes(); }), 0.739f,
                         0.908f, 0.935f, 0.971f, 29, false);

    Ui::Node& champion = StarCourtArt::Square(page, "Champion", 0.299f, 0.673f, 0.701f, 0.881f);
    StarCourtArt::Medal(champion, "Aura", Cut::Horizon, tint, -0.26f, -0.26f, 1.26f, 1.26f, 1);
    Turn(UnitConstellationArtView::Armillary(champion, "Prime").GetNode(), 0, 4.2f);
    Wish::StarHeroShelf::Portrait(champion, "Portrait", &focus, visual_, 0.169f, 0.169f, 0.831f, 0.831f);
    if (awakened) {
        StarCourtArt::Motions(champion, 0.5f, 0.5f, 0.465f, StarCourtArt::Ivory, 8);
        Visuals::StarFateLight::Create(champion).Play(focus.Id(), tint, 5, true, 0);
    }
    // The portrait and the button below it open the same gallery. FocusStart is worked out at the
    // press, so the gallery opens on the batch that holds the current hero.
    StarCourtArt::Touch(champion, Step([](StarExhibitionView& v) { v.OpenGallery(v.FocusStart()); }));

    Caption(page, "ChampionName", ExhibitionArt::Name(focus), 43, 0.254f, 0.614f, 0.746f, 0.681f);
    StarCourtArt::Action(page, "PickChampion", "換英雄",
                         Step([](StarExhibitionView& v) { v.OpenGallery(v.FocusStart()); }), 0.702f, 0.617f, 0.925f,
                         0.676f, 27, false);

    Ui::Node& emblems = StarCourtArt::Box(page, "Emblems", 0.068f, 0.616f, 0.298f, 0.675f);
    Ui::Node& strip = StarCourtArt::Fit(StarCourtArt::Box(emblems, "Medals", 0, 0, 1, 1), 3);
    for (int32_t i = 0; i < MedalSlots; ++i) {
        const float x = static_cast<float>(i) / MedalSlots;
        Ui::Node& slot = StarCourtArt::Box(strip, "Medal" + std::to_string(i), x, 0, x + 1.0f / MedalSlots, 1);
        // Medals fill from the left: with 2 won, slots 0 and 1 get a jade seal and a star, and
        // slot 2 stays ink without one.
        const bool won = i < medals;
        StarCourtArt::Medal(slot, "Seal", Cut::Seal, won ? StarCourtArt::Jade : StarCourtArt::Ink, 0, 0, 1, 1, 1);
        if (won) StarCourtArt::Medal(slot, "Star", Cut::Spark, StarCourtArt::Gilt, 0.097f, 0.097f, 0.903f, 0.903f, 1);
    }

    const int32_t triggered = triggered_;
    const std::string tip = route.Tip();
    // The order of the tests matters: a dormant hero gets the dormant text even if a mask was
    // passed in, then come the fates that fired, and the route's tip appears only when none did.
    Made(Caption(page, "HeroTip", "", 30, 0.086f, 0.544f, 0.914f, 0.614f, true), [awakened, triggered, tip] {
        if (!awakened) return GameLanguage::Translate("目前未開星命，僅保留原本的英雄技能。");
        if (triggered != 0) return GameLanguage::Format("上場觸發的星命　{0}", Ranks(triggered));
        return GameLanguage::Translate(tip);
    });

    Ui::Node& loaners =
        StarCourtArt::Card(page, "Loaners", StarCourtArt::Deep, 0.063f, 0.296f, 0.937f, 0.536f).GetNode();
    Caption(loaners, "FormationTitle", "借用隊伍　·　全員等級 3", 31, 0.057f, 0.771f, 0.943f, 0.965f);
    const std::vector<std::string>& heroes = route.Heroes();
    // Places at most five members, or fewer if the route lists fewer. Each is 0.18 wide at a pitch
    // of 0.188, so the fifth runs from 0.786 to 0.966 and leaves the same 0.034 margin as on the
    // left.
    for (int32_t i = 0; i < 5 && i < static_cast<int32_t>(heroes.size()); ++i) {
        const std::string& id = heroes[static_cast<size_t>(i)];
        const auto found = units_.find(id);
        // An id missing from the unit map gives a null member: the caption then shows the raw id,
        // and a ring in first place takes the focus hero's colour.
        const Core::Units::UnitDefinition* member = found != units_.end() ? found->second.get() : nullptr;
        const float x = 0.034f + 0.188f * static_cast<float>(i);
        Ui::Node& box = StarCourtArt::Box(loaners, "Member" + std::to_string(i), x, 0.307f, x + 0.18f, 0.763f);
        Ui::Node& ball = StarCourtArt::Square(box, "Ball", 0, 0.245f, 1, 1);
        if (i == 0)
            StarCourtArt::Medal(ball, "FocusRing", Cut::Halo, member ? member->DisplayColor() : tint, 0, 0, 1, 1, 1);
        Wish::StarHeroShelf::Portrait(ball, "Borrowed", member, visual_, 0.098f, 0.098f, 0.902f, 0.902f);
        // Long names (Vietnamese ones above all) take a second line rather than lose letters.
        Caption(box, "Name", member ? ExhibitionArt::Name(*member) : id, 25, 0.015f, 0, 0.985f, 0.265f, true);
    }
    const bool pair = route.MatchingPair();
    const int32_t stars = route.StartingStars();
    Made(Caption(loaners, "Notice", "", 26, 0.063f, 0.047f, 0.937f, 0.283f, true), [pair, stars] {
        return pair ? GameLanguage::Translate("左側多借一顆二星主角。隊友未開星命。")
                    : GameLanguage::Format("主角與第二位英雄以 {0} 星開場。隊友未開星命。", stars);
    });

    const std::string id = focus.Id();
    // Makes the handler for one mode button. It compares with the route's rank at the press, so
    // pressing the mode already in use does nothing. The view does not switch itself; it only
    // reports the wish through change_.
    const auto mode = [this, id](bool awake) {
        return Step([id, awake](StarExhibitionView& v) {
            const bool current = v.route_ && v.route_->FeaturedRank() > 0;
            if (current != awake && v.change_) v.change_(id, awake);
        });
    };
    // The last arguments of the two buttons are opposites, so exactly one of them is marked, the
    // one for the current mode.
    StarCourtArt::Action(page, "Dormant", DormantMode, mode(false), 0.072f, 0.222f, 0.487f, 0.283f, 28, !awakened);
    StarCourtArt::Action(page, "Awake", AwakeMode, mode(true), 0.513f, 0.222f, 0.928f, 0.283f, 28, awakened);

    Caption(page, "Goals", "通關兩波可得一枚勳章。無漏怪、保有四種英雄各多一枚。", 28, 0.086f, 0.137f, 0.914f, 0.216f,
            true);
    StarCourtArt::Action(page, "TrialStart", "開始演武", Step([](StarExhibitionView& v) {
                             if (v.launch_) v.launch_();
                         }),
                         0.175f, 0.051f, 0.825f, 0.132f, 37, true);
}

// Does nothing before Open has built a page or when there is no focus hero. Each call builds a new
// gallery, which is also how the player moves between batches.
void StarExhibitionView::OpenGallery(int32_t start) {
    if (!safe_ || !focus_) return;
    Ui::Node& gallery = SubPage("ArenaGallery");
    gallery_ = &gallery;
    StarCourtArt::Action(gallery, "ArenaDismiss", "返回", Step([](StarExhibitionView& v) { v.ShowPage(); }), 0.065f,
                         0.908f, 0.261f, 0.971f, 29, false);
    Caption(gallery, "ChooseTitle", "選擇英雄", 48, 0.27f, 0.894f, 0.73f, 0.979f);
    int32_t owned = 0, medals = 0;
    for (const auto& unit : roster_) {
        if (!unit) continue;
        const int32_t count = journal_.MedalCount(unit->Id());
        // Counts heroes with at least one medal, while medals sums them all: three heroes with 3,
        // 0 and 1 medals read as 2 / 3 heroes and 4 / 9 medals.
        owned += count > 0 ? 1 : 0;
        medals += count;
    }
    const int32_t size = static_cast<int32_t>(roster_.size());
    Made(Caption(gallery, "Progress", "", 30, 0.087f, 0.796f, 0.913f, 0.874f, true), [owned, size, medals] {
        return GameLanguage::Format("已通關 {0} / {1}　·　勳章 {2} / {3}", owned, size, medals, MedalSlots * size);
    });

    Ui::Ref<StarExhibitionView> self = this;
    const auto badges = [self](std::string_view id) {
        const StarExhibitionView* v = self.Get();
        return v ? v->journal_.MedalCount(id) : 0;
    };
    // Read once when the gallery is built and passed along with the picked hero, so choosing
    // another hero keeps the current mode.
    const bool awakened = route_ && route_->FeaturedRank() > 0;
    const auto pick = [self, awakened](const Core::Units::UnitDefinition& unit) {
        StarExhibitionView* v = self.Get();
        if (v && v->change_) v->change_(unit.Id(), awakened);
    };
    // Moving to another batch goes through OpenGallery again, which drops this gallery and builds
    // one from the new start.
    const auto move = [self](int32_t to) {
        if (StarExhibitionView* v = self.Get()) v->OpenGallery(to);
    };
    Wish::StarHeroShelf::Fill(gallery, roster_, focus_.get(), visual_, start, ShelfBatch, badges, pick, move);
}

void StarExhibitionView::OpenNotes() {
    if (!safe_ || !focus_ || !route_) return;
    Ui::Node& notes = SubPage("StarNotes");
    notes_ = &notes;
    // Calling an empty std::function throws, so the lookup is tested first; without one the notes
    // get a null visual.
    const Core::Units::BallVisualDefinition* look = visual_ ? visual_(*focus_) : nullptr;
    // The journal supplies the fates ever seen and triggered_ those of the last battle. The notes
    // get a back action that leads to the page, not out of the exhibition.
    ExhibitionNotes::Build(notes, *focus_, look, journal_.SeenStars(focus_->Id()), triggered_, route_->Tip(),
                           Step([](StarExhibitionView& v) { v.ShowPage(); }));
}

// Static, so it can dress a battle's entry node without an exhibition view; all it needs comes in
// as arguments.
void StarExhibitionView::Arrival(Ui::Node& root, const Core::Units::UnitDefinition& hero,
                                 const Core::Units::BallVisualDefinition* skin, bool awakened) {
    root.Transform().SetAnchors({0.09f, 0.293f}, {0.91f, 0.747f});
    // With zero offsets the root follows its anchors exactly, covering 82% of its parent's width
    // and 45.4% of its height at any screen size.
    root.Transform().SetOffsets({0, 0}, {0, 0});
    const Color tint = hero.DisplayColor();
    Ui::Node& square = StarCourtArt::Square(root, "ExhibitionArrival", 0.23f, 0.366f, 0.77f, 0.883f);
    // The light reaches 0.34 past each edge, making it 1.68 times as wide as the square, so that
    // it shows around the portrait.
    StarCourtArt::Medal(square, "WarmLight", Cut::Horizon, tint, -0.34f, -0.34f, 1.34f, 1.34f, 1);
    Turn(UnitConstellationArtView::Armillary(square, "Armillary").GetNode(), 0, 27);
    Wish::StarHeroShelf::Portrait(square, "Hero", &hero, ExhibitionArt::Look(skin), 0.169f, 0.169f, 0.831f, 0.831f);
    StarCourtArt::Motions(square, 0.5f, 0.5f, 0.462f, StarCourtArt::Ivory, 9);
    Ui::Node& banner =
        StarCourtArt::Card(root, "DrillBanner", StarCourtArt::Deep, 0.123f, 0.208f, 0.877f, 0.355f).GetNode();
    Caption(banner, "BattleEntryTitle", "星命演武", 62, 0.083f, 0.06f, 0.917f, 0.955f);
    // Copied into the callable below, because the hero reference need not outlive this call. The
    // name and the mode are translated separately and then joined.
    const std::string name = ExhibitionArt::Name(hero);
    Made(Caption(root, "BattleEntryStage", "", 38, 0.021f, 0.078f, 0.979f, 0.193f), [name, awakened] {
        return GameLanguage::Translate(name) + GameLanguage::Spaced(" · ") +
               GameLanguage::Translate(awakened ? AwakeMode : DormantMode);
    });
}

} // namespace Pelloran::Screens::Exhibition
