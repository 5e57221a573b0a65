/*
 * Turns a player profile into chest progress numbers and lays out the dialogue's body from them.
 * The progress is a snapshot: From fills the counts first and the caption last, and BuildBody
 * draws the caption and the bar from it without going back to the profile. The prize list under
 * the bar comes from the chest rules and does not depend on the progress. Its rows are made by
 * Section and Prize, whose column edges have to agree.
 */
#include "screens/commerce/ancient_chest_dialogue.h"

#include <algorithm>
#include <string_view>

#include "core/profile/player_profile.h"
#include "core/rewards/ancient_chest_rules.h"
#include "core/rewards/reward_definition.h"
#include "platform/base/color.h"
#include "platform/base/number_format.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/commerce_kit/growth_journey_artwork.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/receipt_rail.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Commerce {

using namespace Platform::Canvas;
using Core::Rewards::AncientChestRules;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using Platform::Color;
using UI::GameLanguage;
using UI::StarCourtArt;

namespace {

constexpr Color TrackRim = Color::FromBytes(115, 86, 44, 255);
constexpr Color TrackBed = Color::FromBytes(225, 192, 135, 255);
constexpr Color NotchTint = Color::FromBytes(255, 242, 192, 232);
constexpr Color LedgerTint = Color::FromBytes(156, 95, 33, 91);
constexpr Color OddsInk = Color::FromBytes(5, 87, 76, 255);
constexpr Color PaperTint = Color::FromBytes(247, 236, 210, 255);
constexpr Color PaperRim = Color::FromBytes(176, 128, 64, 255);
// Waves per chest, and so also the number of segments on the bar.
constexpr int32_t Steps = AncientChestRules::Interval;
// The rows were laid out on a whole dialogue window, between its title (above 0.827) and its buttons
// (below 0.262); the kit's dialogue hands the body just that band, so heights map into it.
constexpr float BandBottom = 0.262f;
constexpr float BandTop = 0.827f;
float Band(float y) { return (y - BandBottom) / (BandTop - BandBottom); }

Text& Printed(Node& row, std::string id, std::string text, float size, float left, float right, TextAnchor alignment,
              Color colour, bool wrap = false) {
    Text& label =
        StarCourtArt::Label(row, std::move(id), text, size, left, 0.075f, right, 0.925f, alignment, colour, wrap);
    label.SetRaycastTarget(false);
    UI::VexmoorText::PrintOnPaper(label);
    // Set again after PrintOnPaper, so the colour the caller asked for is the one that stays.
    label.SetColor(colour);
    return label;
}

// The two column captions are right-aligned and end at 0.772 and 0.958, the same edges as the
// quantity and odds in Prize; move them together or the numbers no longer stand under their
// headings.
void Section(Node& list, std::string name, std::string_view caption) {
    Node& row = CommerceKit::GrowthJourneyArtwork::Space(list, std::move(name), 81);
    StarCourtArt::Card(row, "Enamel", StarCourtArt::Deep, 0, 0.045f, 1, 0.955f);
    StarCourtArt::Label(row, "Title", caption, 29, 0.04f, 0.09f, 0.565f, 0.91f, TextAnchor::MiddleLeft, std::nullopt,
                        false);
    StarCourtArt::Label(row, "Units", "數量", 27, 0.575f, 0.09f, 0.772f, 0.91f, TextAnchor::MiddleRight, std::nullopt,
                        false);
    StarCourtArt::Label(row, "Chance", "機率", 27, 0.785f, 0.09f, 0.958f, 0.91f, TextAnchor::MiddleRight, std::nullopt,
                        false);
}

// Quantity and odds arrive as finished text, because a quantity may be a range such as "13～20".
// The icon is therefore built for an amount of 1 and the real amount is printed beside it.
void Prize(Node& list, std::string name, RewardType type, std::string_view id, const std::string& quantity,
           const std::string& odds) {
    Node& row = CommerceKit::GrowthJourneyArtwork::Space(list, std::move(name), 111);
    Node& slot = StarCourtArt::Box(row, "Icon", 0.016f, 0.107f, 0.122f, 0.893f);
    MetaArt::PassRewardVisuals::Icon(slot, RewardDefinition(type, 1, std::string(id)));
    Image& line = UI::UiFactory::Panel("LedgerLine", row, LedgerTint, {0.018f, 0}, {0.976f, 0}, {0, 0}, {0, 2});
    line.SetRaycastTarget(false);
    // Ticket names run long in some languages: they take a second line rather than shrink away.
    Printed(row, "Name", AncientChestRules::PrizeName(id), 29, 0.14f, 0.531f, TextAnchor::MiddleLeft, StarCourtArt::Ink,
            true);
    UI::VexmoorText::Literal(
        Printed(row, "Quantity", quantity, 28, 0.538f, 0.772f, TextAnchor::MiddleRight, StarCourtArt::Ink));
    UI::VexmoorText::Literal(Printed(row, "Odds", odds, 29, 0.783f, 0.958f, TextAnchor::MiddleRight, OddsInk));
}

} // namespace

// With 5 waves per chest and a last wave well beyond, a best wave of 8 and one claimed chest give
// 7 cleared waves, a base of 5 and a progress of 2.
AncientChestProgress AncientChestProgress::From(const Core::Profile::PlayerProfile& profile) {
    AncientChestProgress p;
    const int32_t earned = AncientChestRules::Earned(profile.CoopBestWave, profile.CompletedCoopFinalWave);
    // A damaged count below zero would name waves before the first; read it as nothing claimed.
    p.Claimed = std::max(0, profile.AncientChestsClaimed);
    // More claimed than earned reads as nothing to open, not as a negative count.
    p.Available = std::max(0, earned - p.Claimed);
    // The best wave was reached, not cleared, so it counts one less, and a best wave of 0 stays at
    // 0. The last wave counts as cleared only through the completion flag.
    p.ClearedWaves = profile.CompletedCoopFinalWave
                         ? AncientChestRules::LastWave
                         : std::clamp(profile.CoopBestWave - 1, 0, AncientChestRules::LastWave - 1);
    // Worked out in 64 bits, so a huge stored count cannot overflow; the clamp brings the result
    // into 0..Steps before it is narrowed. With unopened chests waiting the bar simply stays full.
    const int64_t base = static_cast<int64_t>(p.Claimed) * Steps;
    p.Progress = p.AllClaimed() ? Steps : static_cast<int32_t>(std::clamp<int64_t>(p.ClearedWaves - base, 0, Steps));
    // Caption reads Claimed, Available and ClearedWaves, so it has to come after they are set.
    p.Text = p.Caption();
    return p;
}

// True once the next chest's wave would lie past the last one. If the last wave were 30, five
// claimed chests would still leave the one at 30, while six would point at 35.
bool AncientChestProgress::AllClaimed() const {
    return static_cast<int64_t>(Claimed) * Steps + Steps > AncientChestRules::LastWave;
}

std::string AncientChestProgress::Caption() const {
    if (AllClaimed()) return GameLanguage::Translate("合作獎勵已全數領取");
    // The check above has already bounded Claimed, so this 32-bit product cannot overflow. One
    // claimed chest and 7 cleared waves give wave 10, with 3 to go.
    const int32_t next = Claimed * Steps + Steps;
    if (Available < 1) return GameLanguage::Format("第 {0} 回合開箱　·　還差 {1} 回合", next, next - ClearedWaves);
    return GameLanguage::Format("可開啟 {0} 個寶箱", Available);
}

// Adds to the body without clearing it, so each call needs a fresh one.
void AncientChestDialogue::BuildBody(Node& body, const AncientChestProgress& progress) {
    // The printed rows need paper under them on the kit's dark window.
    UI::UiFactory::FramedPanel("ChestPaper", body, PaperTint, PaperRim, {0, 0}, {1, 1}, {-8, -8}, {8, 8},
                               UI::UiSurfaceStyle::CommercialRounded)
        .SetRaycastTarget(false);
    Text& caption =
        CommerceKit::GrowthJourneyArtwork::Label("ChestProgress", body, progress.Text, 35, {0.08f, Band(0.761f)},
                                                 {0.92f, Band(0.827f)}, StarCourtArt::Ink, TextAnchor::MiddleCenter);
    UI::VexmoorText::PrintOnPaper(caption);
    caption.SetColor(StarCourtArt::Ink);
    // The callback holds its own copy of the progress, so it outlives the caller's object; a
    // language change rewords the caption but keeps the numbers of the moment it was built.
    UI::VexmoorText::Reformat(caption, [progress] { return progress.Caption(); });

    Image& track =
        UI::UiFactory::Panel("ChestProgressTrack", body, TrackRim, {0.097f, Band(0.744f)}, {0.903f, Band(0.757f)});
    track.SetRaycastTarget(false);
    Image& bed = UI::UiFactory::Panel("TrackBed", track.GetNode(), TrackBed, {0, 0}, {1, 1}, {2, 2}, {-2, -2});
    bed.SetRaycastTarget(false);
    // Clamped again because the struct's fields are public and need not come from From. The share
    // is the fill's right anchor: 2 of 5 ends at 0.4.
    const float share = static_cast<float>(std::clamp(progress.Progress, 0, Steps)) / static_cast<float>(Steps);
    UI::UiFactory::Panel("ChestProgressFill", bed.GetNode(), StarCourtArt::Jade, {0, 0}, {share, 1})
        .SetRaycastTarget(false);
    // Marks the inner borders only: with 5 steps, at 0.2, 0.4, 0.6 and 0.8. The offsets centre
    // each 2-unit notch on its border.
    for (int32_t i = 1; i < Steps; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(Steps);
        UI::UiFactory::Panel("Notch", bed.GetNode(), NotchTint, {x, 0}, {x, 1}, {-1, 0}, {1, 0})
            .SetRaycastTarget(false);
    }

    Node& odds = StarCourtArt::Box(body, "ChestOdds", 0.067f, Band(0.262f), 0.911f, Band(0.724f));
    Node& list = CommerceKit::GrowthJourneyArtwork::Scroll(odds, "OddsScroll");
    if (auto* layout = list.GetComponent<VerticalLayoutGroup>()) {
        layout->SetSpacing(0);
        layout->SetPadding({0, 0, 0, 2});
    }
    // The scroll component is looked up on the list's parent; if it is not there, the list goes
    // without a rail.
    if (auto* scroll = list.Parent()->GetComponent<ScrollRect>()) UI::ReceiptRail::Add(*scroll, odds);

    Section(list, "Guaranteed", "每箱必得");
    // The full roll scale as a chance, which prints as "100%".
    const std::string sure = OddsText(AncientChestRules::RollScale);
    Prize(list, "GuaranteedGold", RewardType::Gold, "gold",
          GameLanguage::Format("{0:N0}～{1:N0}", AncientChestRules::MinGold, AncientChestRules::MaxGold), sure);
    Prize(list, "GuaranteedDiamonds", RewardType::Diamond, "diamonds",
          GameLanguage::Format("{0}～{1}", AncientChestRules::MinDiamonds, AncientChestRules::MaxDiamonds), sure);
    Section(list, "BonusHeading", "額外獎勵　·　各自獨立抽取");
    for (const AncientChestRules::BonusRow& bonus : AncientChestRules::BonusOdds()) {
        // An id not named here is shown as an Item, so a bonus of another reward type needs its
        // own case.
        const RewardType type = bonus.Id == "diamonds"       ? RewardType::Diamond
                                : bonus.Id == "gacha_ticket" ? RewardType::GachaTicket
                                                             : RewardType::Item;
        const std::string amount = bonus.Id == "diamonds" ? "13～20" : std::to_string(bonus.Amount);
        Prize(list, "Bonus_" + std::string(bonus.Id), type, bonus.Id, "×" + amount, OddsText(bonus.Odds));
    }
}

// The multiplication is done in double, so a small chance keeps its decimals: on a scale of
// 100000, 1250 gives "1.25%". One unit is 0.001%, which is just what three decimals can show.
std::string AncientChestDialogue::OddsText(int32_t chance) {
    const double percent = static_cast<double>(chance) * 100.0 / AncientChestRules::RollScale;
    return UI::GameLanguage::Number(percent, "0.###") + "%";
}

} // namespace Pelloran::Screens::Commerce
