// The bell page: a chord of three different hero balls struck against the guild's shared armour.
#include <algorithm>
#include <array>
#include <string>

#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "screens/fleet/bell_flight.h"
#include "screens/fleet/cloud_fleet_view.h"
#include "screens/fleet/fleet_page_parts.h"
#include "screens/meta_art/fleet_artwork.h"
#include "screens/wish/star_hero_shelf.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Fleet {

using namespace Platform::Canvas;
using Core::Online::CloudFleet;
using Core::Online::FleetDeck;
using UI::GameLanguage;
using UI::StarCourtArt;
using UI::VoyagePage;

namespace {

constexpr Platform::Color ShellRed = Platform::Color::FromBytes(188, 66, 44, 255);
constexpr float TakenOpacity = 0.24f;

} // namespace

// One reason is enough: offline, outside a guild, already charted, or no tries left. StrikeBell
// then works out the result locally and spends no try.
bool CloudFleetView::Practice() const {
    const FleetDeck& deck = Deck();
    return offline_ || !deck.Member() || deck.Charted || deck.Tries < 1;
}

// Keeps the rule the page relies on: slots below note_ hold different balls, and the slots from
// note_ on hold -1.
void CloudFleetView::Choose(int32_t ball) {
    // The count is tested first because a fourth pick would write past the end of melody_.
    if (note_ > 2 || std::find(melody_.begin(), melody_.end(), ball) != melody_.end()) return;
    melody_[static_cast<size_t>(note_)] = ball;
    ++note_;
    message_ = nullptr;
    Render();
}

// Drops the tapped slot and all later ones, so the filled slots stay contiguous. With {4, 1, 3},
// undoing step 1 leaves {4, -1, -1} and note_ at 1. A tap on an empty slot does nothing.
void CloudFleetView::Undo(int32_t step) {
    if (step >= note_) return;
    for (int32_t s = step; s < 3; ++s) melody_[static_cast<size_t>(s)] = -1;
    note_ = step;
    message_ = nullptr;
    Render();
}

void CloudFleetView::StrikeBell() {
    const int32_t chord = Chord();
    if (chord < 0) return;
    // Asked again at the tap rather than remembered from the draw, so the current deck decides
    // between a real attempt and a trial.
    if (!Practice()) {
        Attempt("strike", chord, -1);
        return;
    }
    const int32_t power = CloudFleet::Power(chord, Deck().Target);
    message_ = [power] { return GameLanguage::Format("練習傷害 {0}　·　不扣次數", power); };
    Render();
    // Comes after Render so that the flight is added to the page as the render left it.
    Strike(chord, power);
}

// Unpacks the three balls from the code and colours the flight after their heroes. An unknown hero
// gets the gilt tint, and a negative code or an absent page skips the animation.
void CloudFleetView::Strike(int32_t code, int32_t power) {
    Node* page = page_.Get();
    if (code < 0 || !page) return;
    std::array<Platform::Color, 3> tints{};
    for (int32_t i = 0; i < 3; ++i) {
        const Core::Units::UnitDefinition* hero =
            resolve_ ? resolve_(CloudFleet::Hero(CloudFleet::At(code, i))) : nullptr;
        tints[static_cast<size_t>(i)] = hero ? hero->DisplayColor() : StarCourtArt::Gilt;
    }
    // A power of exactly 48 counts as perfect, which gives the flight 16 sparkles instead of 10
    // and a different final sound.
    Fleet::BellFlight::Play(*page, tints, power == 48);
}

void CloudFleetView::DrawBell(Node& page) {
    const FleetDeck& deck = Deck();
    const bool practice = Practice();
    // Copied into a local because the label functions capture it by value and don't hold on to the
    // deck.
    const int32_t tries = deck.Tries;
    Node& header =
        Parts::Vista(page, 0, "鐘甲玄龜", practice ? Parts::Fixed("自由練習") : std::function<std::string()>([tries] {
                         return GameLanguage::Format("今日可出擊　{0} 次", tries);
                     }),
                     0.753f, 0.994f)
            .GetNode();
    StarCourtArt::Action(
        header, "Scoring", "玩法",
        [this] {
            showHelp_ = true;
            Render();
        },
        0.054f, 0.071f, 0.321f, 0.338f, 28, false);

    Node& bells = VoyagePage::Paper(page, "Bells", 0.024f, 0.097f, 0.976f, 0.75f);
    const int32_t target = deck.Target;
    Parts::Made(Parts::Ink(bells, "Aim", "", 39, 0.012f, 0.856f, 0.532f, 0.99f, TextAnchor::MiddleLeft),
                [target] { return GameLanguage::Format("目標鐘聲　{0}", target); });
    const int32_t shell = deck.Shell;
    // Membership is tested first, so an outsider is asked to join whatever the armour figures say;
    // the numbers appear only for a member whose guild hasn't cleared it.
    Parts::Made(Parts::Ink(bells, "Armor", "", 30, 0.525f, 0.856f, 0.99f, 0.99f, TextAnchor::MiddleRight),
                !deck.Member() ? Parts::Fixed("請先加入星盟")
                : deck.Cleared ? Parts::Fixed("全盟破甲")
                               : std::function<std::string()>([shell] {
                                     return GameLanguage::Format("護甲　{0} / {1}", shell, CloudFleet::Armor);
                                 }));
    // The cast makes this a fractional division, and the clamp keeps the bar within its frame.
    VoyagePage::Meter(bells, "Shell", std::clamp(static_cast<float>(shell) / CloudFleet::Armor, 0.0f, 1.0f), 0.02f,
                      0.827f, 0.98f, 0.853f, ShellRed);

    // The portrait of ball k, or an empty box when the hero is unknown.
    auto portrait = [this](Node& box, int32_t ball) {
        const Core::Units::UnitDefinition* hero = resolve_ ? resolve_(CloudFleet::Hero(ball)) : nullptr;
        if (hero) Wish::StarHeroShelf::Portrait(box, "Hero", hero, art_, 0.01f, 0.05f, 0.99f, 0.95f);
    };

    for (int32_t i = 0; i < 3; ++i) {
        const float left = 0.044f + 0.317f * static_cast<float>(i);
        Node& card = StarCourtArt::Card(bells, "Striker" + std::to_string(i), StarCourtArt::Deep, left, 0.568f,
                                        left + 0.281f, 0.795f)
                         .GetNode();
        const int32_t ball = melody_[static_cast<size_t>(i)];
        if (ball < 0) {
            Parts::Caption(card, "Blank", MetaArt::FleetArtwork::Empty, 52, 0.065f, 0.025f, 0.688f, 0.975f,
                           TextAnchor::MiddleCenter);
        } else {
            portrait(StarCourtArt::Box(card, "Picked", 0.057f, 0.143f, 0.643f, 0.88f), ball);
        }
        // Shows ball value times slot weight, both counted from one: ball 4 in slot 1 reads 5×2,
        // and an empty slot 1 reads just ×2.
        const std::string weight = (ball < 0 ? std::string() : std::to_string(ball + 1)) + "×" + std::to_string(i + 1);
        Parts::Literal(Parts::Caption(card, "Multiplier", weight, 30, 0.609f, 0.014f, 0.952f, 0.986f,
                                      TextAnchor::MiddleCenter, StarCourtArt::Gilt));
        // The touch area covers the whole card, so a tap on the portrait or on the multiplier
        // undoes the pick as well.
        StarCourtArt::Touch(StarCourtArt::Box(card, "Undo" + std::to_string(i), 0, 0, 1, 1), [this, i] { Undo(i); });
    }

    const int32_t chord = Chord();
    const int32_t power = CloudFleet::Power(chord, target);
    int32_t sum = 0;
    // Later picks weigh more, so order matters: {4, 1, 3} gives 5×1 + 2×2 + 4×3 = 21.
    for (int32_t i = 0; i < note_; ++i) sum += (melody_[static_cast<size_t>(i)] + 1) * (i + 1);
    const int32_t left = 3 - note_;
    // A power of at least 1 shows the predicted damage; a started chord shows its running sum and
    // the picks still to make; with nothing picked the hint appears.
    Parts::Made(Parts::Ink(bells, "Prediction", "", 33, 0.016f, 0.442f, 0.983f, 0.562f, TextAnchor::MiddleCenter),
                power >= 1 ? std::function<std::string()>(
                                 [sum, power] { return GameLanguage::Format("鐘聲 {0}　·　預計傷害 {1}", sum, power); })
                : note_ >= 1 ? std::function<std::string()>(
                                   [sum, left] { return GameLanguage::Format("目前 {0}　·　再選 {1} 顆", sum, left); })
                             : Parts::Fixed("依序選三顆球，湊出目標鐘聲"));

    for (int32_t k = 0; k < CloudFleet::Balls; ++k) {
        const float x = 0.006f + 0.199f * static_cast<float>(k);
        Node& tile = StarCourtArt::Box(bells, "Tone" + std::to_string(k), x, 0.171f, x + 0.191f, 0.451f);
        // Empty slots hold -1, which matches no ball, so only picked balls are dimmed.
        const bool taken = std::find(melody_.begin(), melody_.end(), k) != melody_.end();
        portrait(StarCourtArt::Box(tile, "Ball", 0, 0.215f, 1, 0.99f), k);
        Parts::Literal(Parts::Ink(tile, "Value", std::to_string(k + 1), 35, 0.025f, 0.012f, 0.975f, 0.257f,
                                  TextAnchor::MiddleCenter));
        if (taken) tile.AddComponent<CanvasGroup>().SetAlpha(TakenOpacity);
        Button& pick = StarCourtArt::Touch(tile, [this, k] { Choose(k); });
        // Mirrors the guard in Choose, so a tile that would be ignored can't be pressed either.
        pick.SetInteractable(!taken && note_ < 3);
    }

    StarCourtArt::Action(
        bells, "RestartChord", "重選", [this] { Move(Tab::Bell); }, 0.024f, 0.016f, 0.339f, 0.154f, 29, false);
    Button& strike = StarCourtArt::Action(
        bells, "StrikeBell", practice ? "試敲" : "出擊", [this] { StrikeBell(); }, 0.36f, 0.016f, 0.978f, 0.154f, 35,
        true);
    // Matches the early return in StrikeBell: without a valid chord there is nothing to strike
    // with.
    strike.SetInteractable(chord >= 0);
}

} // namespace Pelloran::Screens::Fleet
