/*
 * Draws the weekly cards of the harbour festival: the wished hero with its shard milestones, the
 * guest hero to try out, and the three-by-three bingo board, plus the shelf on which a wish is
 * picked. The cards read the book on every draw and hold no copy of its progress. What the player
 * is browsing lives in suggested_ and heroPage_, which the shelf methods change before calling
 * Build. Claims and choices leave through Send, matches through play_ and trials through
 * practice_.
 */
#include <algorithm>
#include <string>

#include "core/festival/festival_rules.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/text.h"
#include "screens/festival/harbor_festival_view.h"
#include "screens/meta_art/harbor_relic.h"
#include "screens/wish/star_hero_shelf.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Festival {

namespace Ui = Platform::Canvas;
using Core::Festival::FestivalRules;
using Core::Records::MatchMode;
using Core::Units::UnitDefinition;
using UI::StarCourtArt;
using UI::StarCourtMedal;
using UiLanguage = UI::GameLanguage;

namespace {

constexpr const char* LockRule = "首次領取後，本週心願就會鎖定。";
constexpr const char* WeekDone = "本週已完成";

// The fallback text appears only for a null unit. Unit answers an unmatched id with the first
// hero, so that hero's name is shown in such a case.
std::string NameOf(const UnitDefinition* unit, std::string_view fallback) {
    return UiLanguage::Translate(unit ? std::string_view(unit->DisplayName()) : fallback);
}

struct Cell {
    const char* label;
    // Whether an unstamped cell can be tapped to start a match.
    bool battle;
    // Read only when battle is true, so the value on the visit cells has no effect.
    MatchMode mode;
};

// The board's cells row by row; the two visit cells fill by coming to the harbor, not by playing.
constexpr Cell Cells[9] = {
    {"完成戰鬥", true, MatchMode::Challenge},  {"擊倒怪物", true, MatchMode::Challenge},
    {"登入天數", false, MatchMode::Challenge}, {"雙人合作", true, MatchMode::Coop},
    {"到達星港", false, MatchMode::Challenge}, {"排位對戰", true, MatchMode::Versus},
    {"取得勝利", true, MatchMode::Challenge},  {"最高波次", true, MatchMode::Challenge},
    {"完成戰鬥", true, MatchMode::Challenge},
};

} // namespace

// Looks the hero up by id and falls back to the first one in the list, or null when the list is
// empty. The pointer is borrowed from heroes_ and must not outlive its entry there.
const UnitDefinition* HarborFestivalView::Unit(std::string_view id) const {
    for (const auto& unit : heroes_)
        if (unit && unit->Id() == id) return unit.get();
    return heroes_.empty() ? nullptr : heroes_.front().get();
}

// A null unit is allowed here: the disc then takes the gilt tint. The disc fills the square, and
// the portrait is inset by 0.114 on each side so that a rim of the disc stays visible.
void HarborFestivalView::Picture(Ui::Node& p, const UnitDefinition* unit, float l, float b, float r, float t) const {
    Ui::Node& champion = StarCourtArt::Square(p, "Champion", l, b, r, t);
    const Platform::Color tint = unit ? unit->DisplayColor() : StarCourtArt::Gilt;
    StarCourtMedal& gimbal = StarCourtArt::Medal(champion, "Gimbal", StarCourtMedal::Cut::Atlas, tint, 0, 0, 1, 1, 1);
    gimbal.GetNode().AddComponent<UI::StarCourtMotion>().Configure(0, 5, 0, 0);
    Wish::StarHeroShelf::Portrait(champion, "GuestHero", unit, art_, 0.114f, 0.114f, 0.886f, 0.886f);
}

// Clearing the suggestion first keeps Wish from returning to the offer page once the player has
// gone to the shelf to choose.
void HarborFestivalView::Shelf() {
    suggested_.clear();
    heroPage_ = 0;
    Build();
}

void HarborFestivalView::DrawShelf() {
    if (!page_) return;
    Ui::Node& page = *page_;
    StarCourtArt::Label(page, "WishNote", UiLanguage::Translate(LockRule), 29, 0.065f, 0.791f, 0.935f, 0.897f,
                        Ui::TextAnchor::MiddleCenter, std::nullopt, true);
    // Taken as a copy because the pick handler below runs after this method has returned.
    const std::string wish = Book() ? Book()->Wish : std::string();
    Wish::StarHeroShelf::Fill(
        page, heroes_, Unit(wish), art_, heroPage_, ShelfBatch, [](std::string_view) { return 0; },
        [this, wish](const UnitDefinition& unit) {
            // A different hero is sent as the new wish, with no change to the page here. Picking
            // the current wish again sends nothing; it sets heroPage_ to -1, which is no page
            // start, and rebuilds.
            if (unit.Id() != wish) {
                Send("wish", 0, unit.Id());
                return;
            }
            heroPage_ = -1;
            Build();
        },
        [this](int32_t start) {
            // The shelf hands back the start of the wanted page; it is stored first so that the
            // next Fill receives it.
            heroPage_ = start;
            Build();
        });
}

void HarborFestivalView::Wish(Ui::Node& p) {
    const FestivalBook* book = Book();
    if (!book) return;
    // Counts the milestones already claimed, 0 to 3, and is also the index of the next one to
    // claim. The wish can be changed only while it is 0.
    const int32_t tier = book->WishTier;

    // A hero sent here from its own page is offered as the wish until the wish is locked.
    if (!suggested_.empty() && suggested_ != book->Wish && tier == 0) {
        const UnitDefinition* pick = Unit(suggested_);
        Lead(p, UiLanguage::Format("指定心願　·　{0}", NameOf(pick, suggested_)));
        Picture(p, pick, 0.22f, 0.338f, 0.78f, 0.807f);
        // With an earlier wish in place the tip names the hero about to be replaced; otherwise it
        // explains the lock.
        Tip(p, book->Wish.empty()
                   ? UiLanguage::Translate(LockRule)
                   : UiLanguage::Format("將取代目前心願「{0}」。", NameOf(Unit(book->Wish), book->Wish)));
        // The id is captured by value, so clearing suggested_ later can't change what the button
        // sends. Once the book carries this wish, the test above fails and the milestone page is
        // drawn.
        Footer(p, UiLanguage::Translate("設為本週心願"), [this, id = suggested_] { Send("wish", 0, id); });
        return;
    }

    const bool chosen = !book->Wish.empty();
    if (chosen) {
        Lead(p, UiLanguage::Format("本週心願　·　{0}", NameOf(Unit(book->Wish), book->Wish)));
        Picture(p, Unit(book->Wish), 0.066f, 0.458f, 0.444f, 0.821f);
    } else {
        Lead(p, UiLanguage::Translate("選擇心願"));
        Ui::Node& vacant = StarCourtArt::Square(p, "Vacant", 0.093f, 0.49f, 0.405f, 0.811f);
        StarCourtArt::Medal(vacant, "Astrolabe", StarCourtMedal::Cut::Jewel, StarCourtArt::Jade, 0, 0, 1, 1, 1);
    }

    for (int32_t t = 0; t < 3; ++t) {
        // Rows are 0.112 high and 0.126 apart, leaving a gap of 0.014; their tops lie at 0.815,
        // 0.689 and 0.563.
        const float drop = 0.126f * static_cast<float>(t);
        StarCourtMedal& milestone =
            StarCourtArt::Card(p, "Milestone" + std::to_string(t), t < tier ? StarCourtArt::Jade : StarCourtArt::Deep,
                               0.471f, 0.703f - drop, 0.959f, 0.815f - drop);
        StarCourtArt::Label(
            milestone.GetNode(), "Description",
            UiLanguage::Format("{0} 場　·　碎片 ×{1}", FestivalRules::WishGoal(t), FestivalRules::WishShards(t)), 25,
            0.064f, 0.052f, 0.93f, 0.948f, Ui::TextAnchor::MiddleCenter, StarCourtArt::Ivory, false);
    }

    // Before the first claim the swap button and a plain match count stand in for the meter; from
    // then on the wish is locked and the meter comes back.
    if (chosen && tier == 0) {
        StarCourtArt::Action(
            p, "SwapWish", UiLanguage::Translate("更換心願"), [this] { Shelf(); }, 0.071f, 0.354f, 0.442f, 0.457f, 24,
            false);
        StarCourtArt::Label(p, "ClaimProgress", UiLanguage::Format("已完成 {0} 場", book->Matches), 29, 0.486f, 0.327f,
                            0.949f, 0.452f, Ui::TextAnchor::MiddleCenter, StarCourtArt::Ink, false);
    } else {
        // The milestones are 0 to 2, so a tier of 3 is capped to 2 and the meter keeps showing the
        // last goal.
        Meter(p, book->Matches, FestivalRules::WishGoal(std::min(tier, 2)), 0.339f);
    }

    Tip(p, UiLanguage::Translate(tier > 0 ? "完成連線戰鬥，累積心願碎片。" : LockRule));
    // The finished week comes first because a tier of 3 has no next milestone to send. The missing
    // wish comes before the ready test, so a claim always names a hero.
    if (tier >= 3)
        Footer(p, UiLanguage::Translate(WeekDone), nullptr);
    else if (!chosen)
        Footer(p, UiLanguage::Translate("選擇心願"), [this] { Shelf(); });
    else if (Ready(static_cast<int32_t>(Core::Festival::HarborEvent::Wish)))
        Footer(p, UiLanguage::Translate("領取碎片"), [this, tier, wish = book->Wish] { Send("shards", tier, wish); });
    else
        Footer(p, UiLanguage::Translate("前往試煉"), [this] {
            if (play_) play_(MatchMode::Challenge);
        });
}

void HarborFestivalView::Guest(Ui::Node& p) {
    const FestivalBook* book = Book();
    if (!book) return;
    // The visitor follows from the week number alone, so nothing about the guest is stored.
    const std::string_view visitor = FestivalRules::Visitor(book->Week);
    const UnitDefinition* guest = Unit(visitor);
    Lead(p, UiLanguage::Format("本週客將　·　{0}", NameOf(guest, visitor)));
    Picture(p, guest, 0.21f, 0.319f, 0.79f, 0.841f);
    Tip(p, UiLanguage::Translate("本週免費試用滿星命英雄。試戰不消耗道具，也不計入戰績。"));
    // The id is captured as an owned string, since the tap comes after this call. It is taken from
    // the hero drawn above, so the trial matches the picture even when Unit fell back to the first
    // hero.
    Footer(p, UiLanguage::Translate("開始演武"), [this, id = guest ? guest->Id() : std::string(visitor)] {
        if (practice_) practice_(id);
    });
}

void HarborFestivalView::Bingo(Ui::Node& p) {
    const FestivalBook* book = Book();
    if (!book) return;
    const int32_t claims = book->BingoTiers;
    // Bit k stands for tile k, counted row by row from the top left; 273 (bits 0, 4 and 8) is one
    // full diagonal.
    const int32_t stamps = book->Stamps();
    Lead(p, UiLanguage::Format("已連成 {0} 線　·　每週可領三次", book->LinesLit()));

    const bool still = UI::UiMotionPolicy::ReducedEffects() || UI::UiMotionPolicy::EconomyCadence();
    for (int32_t k = 0; k < 9; ++k) {
        const bool stamped = (stamps >> k & 1) != 0;
        // Column comes from k % 3 and row from k / 3. Tile 5 is column 2, row 1, so its left edge
        // is 0.663 and its top 0.656.
        const float left = 0.021f + 0.321f * static_cast<float>(k % 3);
        const float top = 0.83f - 0.174f * static_cast<float>(k / 3);
        StarCourtMedal& tile =
            StarCourtArt::Card(p, "Tile" + std::to_string(k), stamped ? StarCourtArt::Jade : StarCourtArt::Deep, left,
                               top - 0.162f, left + 0.31f, top);
        Ui::Node& node = tile.GetNode();
        StarCourtArt::Label(node, "Target", UiLanguage::Translate(Cells[k].label), 27, 0.035f, 0.487f, 0.964f, 0.87f,
                            Ui::TextAnchor::MiddleCenter, std::nullopt, false);
        Ui::Text& now = StarCourtArt::Label(node, "Now", Fraction(book->Progress(k), book->Need(k)), 25, 0.078f, 0.115f,
                                            0.92f, 0.492f, Ui::TextAnchor::MiddleCenter, std::nullopt, false);
        // The gilt count of a stamped cell keeps the caption's dark rim so it reads on the jade.
        now.SetColor(stamped ? StarCourtArt::Gilt : StarCourtArt::Ivory);
        // A stamped tile takes no tap, as there is nothing left to play for in it.
        if (!stamped && Cells[k].battle)
            StarCourtArt::Touch(node, [this, mode = Cells[k].mode] {
                if (play_) play_(mode);
            });
        if (stamped) {
            Ui::Node& star = StarCourtArt::Square(node, "Star", 0.065f, 0.107f, 0.227f, 0.435f);
            StarCourtMedal& glow =
                StarCourtArt::Medal(star, "Glow", StarCourtMedal::Cut::Spark, LightGold, 0, 0, 1, 1, 1);
            // The stars land along the board's diagonals, one step of the wave per diagonal.
            if (!still)
                glow.GetNode().AddComponent<MetaArt::FestivalArrival>().Arrive(static_cast<float>(k / 3 + k % 3) *
                                                                               0.061f);
        }
    }

    // The tiers are 0 to 2, so three claims are capped to the last one. The first figure of the
    // reward is 400, 800 or 1200, and the second 2, 3 or 4.
    const int32_t next = std::min(claims, 2);
    Tip(p, claims >= 3 ? UiLanguage::Translate(WeekDone)
                       : UiLanguage::Format("{0} 線可領　{1}", FestivalRules::BingoGoal(next),
                                            Spoils(400 * next + 400, next + 2)));
    if (claims >= 3)
        Footer(p, UiLanguage::Translate(WeekDone), nullptr);
    else if (Ready(static_cast<int32_t>(Core::Festival::HarborEvent::Bingo)))
        Footer(p, UiLanguage::Translate("領取獎勵"), [this, claims] { Send("bingo", claims, ""); });
    else
        Footer(p, UiLanguage::Translate("前往試煉"), [this] {
            if (play_) play_(MatchMode::Challenge);
        });
}

} // namespace Pelloran::Screens::Festival
