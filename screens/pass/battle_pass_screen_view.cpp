/*
 * Builds the battle pass page as a node tree from a context and hands back a closure that
 * refreshes it in place. That closure updates only the price texts and the buy button; it returns
 * false once the page root is gone or the season or ownership no longer matches the build. The
 * offer button opens a preview whose own refresher is stored in the shared page state, so one call
 * reaches both. Two components go on working after the build: one refits the row heights when the
 * track area changes, the other rewrites the remaining season time.
 */
#include "screens/pass/battle_pass_screen_view.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/battlepass/battle_pass_definition.h"
#include "core/battlepass/service/battle_pass_service.h"
#include "core/profile/player_profile.h"
#include "core/rewards/service/reward_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/meta_card_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/wish_tile_graphic.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Pass {

namespace Ui = Platform::Canvas;
namespace Time = Platform::Time;
using Platform::Color;
using Platform::Vector2;
using UI::CrystalUi;
using UI::GameLanguage;
using UI::OrluneUi;
using UI::UiFactory;

namespace {

constexpr Color White{1, 1, 1, 1};
constexpr Color Dim{0.045f, 0.12f, 0.25f, 0.75f};
constexpr Color NoBorder{0, 0, 0, 0};
constexpr Color BackFill{0.03f, 0.18f, 0.4f, 0.8f};
// The pass's panels keep clear of the screen's edges.
constexpr float Margin = 0.025f;
constexpr Color Parchment{0.9607843f, 0.89411765f, 0.7490196f, 1};
constexpr auto Rounded = UI::UiSurfaceStyle::CommercialRounded;
// Offset in minutes handed to FormatRoundTrip, so 480 moves a UTC time eight hours ahead.
constexpr int32_t Utc8Minutes = 8 * 60;
constexpr int32_t SealMinimumSize = 8;

// What the build's callbacks share: the page as it was built.
struct PassPage {
    // The nodes are held through Ref and tested before use, because closures sharing this state
    // can still be called after the nodes are destroyed.
    Ui::Ref<Ui::Node> page;
    Ui::Ref<Ui::Node> root;
    // A copy, since the closures run after Build has returned and cannot lean on its reference
    // parameter.
    BattlePassScreenContext context;
    // Ownership and season as they were at build time; the refresh closure compares them with the
    // profile's present values.
    bool owned = false;
    std::string seasonId;
    Ui::Ref<Ui::Text> offerLabel;
    // Empty until the offer button is first pressed. It stays set after the preview closes, and
    // then returns early because its preview node is gone.
    BattlePassScreenView::PriceRefresher preview;
};

// A missing callback and a callback without a price give the same result, which the texts show as
// an offer that is not open yet.
std::optional<std::string> PriceNow(const BattlePassScreenContext& context) {
    return context.CurrentPrice ? context.CurrentPrice() : std::nullopt;
}

bool Active(const BattlePassScreenContext& context) { return context.Service && context.Service->IsSeasonActive(); }

// Shows a text made from data now and again after every language change.
Ui::Text& Show(Ui::Text& label, std::function<std::string()> make) { return UI::VexmoorText::Reformat(label, make); }

// Depends on the control naming its caption node "Label"; null when there is no such node or it
// has no Text, so callers test the result.
Ui::Text* LabelOf(Ui::Node& node) {
    Ui::Node* label = node.FindChild("Label");
    return label ? label->GetComponent<Ui::Text>() : nullptr;
}

// Wraps a callback that may be empty. Calling an empty std::function throws, so a button whose
// context callback was never set does nothing instead.
std::function<void()> Safe(std::function<void()> action) {
    return [action = std::move(action)] {
        if (action) action();
    };
}

// Overwrites the colour of each text it finds below the cell, so texts that need another ink must
// be coloured after this call.
void InkEverything(Ui::Node& cell, Color ink) {
    std::vector<Ui::Text*> texts;
    cell.GetComponentsInChildren(texts, true);
    for (Ui::Text* text : texts) text->SetColor(ink);
}

bool Contains(const std::vector<int32_t>& levels, int32_t level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Null stands for no reward service, an empty id or a failed lookup alike; Track shows such a tier
// as still in preparation.
const Core::Rewards::RewardTableEntry* TableOf(const BattlePassScreenContext& context, const std::string& id) {
    return context.Rewards && !id.empty() ? context.Rewards->FindTable(id) : nullptr;
}

// The collector ledger while no authored picture ships: a deep indigo page under a gilt frame with
// ruled lines and a warm light over its head, dark enough for the crystal ink.
void PaintLedger(UI::IconCanvas& canvas) {
    const auto w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    for (int32_t y = 0; y < canvas.Height(); ++y) {
        const float t = static_cast<float>(y) / h;
        // The mix follows the row: with a height of 480, row 0 gives t = 0 and row 240 gives 0.5,
        // an even blend of the two colours.
        const Color row = UI::StyleKitPaint::Mix({0.05f, 0.07f, 0.2f, 1}, {0.2f, 0.1f, 0.3f, 1}, t);
        for (int32_t x = 0; x < canvas.Width(); ++x) canvas.Over(x, y, row, 1);
    }
    UI::StyleKitPaint::Glow(canvas, {w * 0.5f, h * 0.86f}, w * 0.75f, {1, 0.72f, 0.3f, 0.42f});
    UI::StyleKitPaint::Glow(canvas, {w * 0.5f, h * 0.32f}, w * 0.7f, {0.3f, 0.5f, 0.95f, 0.22f});
    // Draws 23 lines and leaves out both outer edges; with a height of 480 they lie 20 apart, from
    // 20 to 460.
    for (int32_t k = 1; k < 24; ++k) {
        const float y = h * static_cast<float>(k) / 24;
        canvas.Fill(UI::IconCanvas::Box({w / 2, y}, {w * 0.4f, 0.35f}, 0), {1, 0.85f, 0.55f, 0.07f});
    }
    const Color gilt{0.96f, 0.76f, 0.36f, 0.85f};
    canvas.Stroke(UI::IconCanvas::Box({w / 2, h / 2}, {w * 0.47f, h * 0.485f}, 10), 2.2f, gilt);
    canvas.Stroke(UI::IconCanvas::Box({w / 2, h / 2}, {w * 0.445f, h * 0.47f}, 8), 0.9f, {1, 0.9f, 0.6f, 0.5f});
    // The corners are fractions of the canvas, so the stars keep their places at another size,
    // while their radii of 7 and 2.2 stay fixed.
    for (const Vector2 corner :
         {Vector2{0.1f, 0.06f}, Vector2{0.9f, 0.06f}, Vector2{0.1f, 0.94f}, Vector2{0.9f, 0.94f}})
        canvas.Fill(UI::IconCanvas::Star({corner.x * w, corner.y * h}, 7, 2.2f, 4, 0), gilt);
}

std::string Experience(int32_t inLevel, int32_t perLevel) {
    return GameLanguage::Format("{0} / {1} 經驗", inLevel, perLevel);
}

} // namespace

// Ownership wins over the price: an owned pass shows as enabled even when a price is at hand.
std::string BattlePassScreenView::OfferText(bool owned, const std::optional<std::string>& price) {
    if (owned) return GameLanguage::Translate("典藏已啟用");
    if (!price) return GameLanguage::Translate("典藏通行證");
    return GameLanguage::Format("典藏 {0}", *price);
}

std::optional<std::string> BattlePassScreenView::SeasonEndAtUtc8(std::string_view seasonEnd) {
    const std::optional<Time::TimePoint> end = Time::ParseRoundTrip(seasonEnd);
    if (!end) return std::nullopt;
    // "yyyy-MM-ddTHH:mm:ss.fffffff+08:00" at UTC+8.
    const std::string text = Time::FormatRoundTrip(*end, Utc8Minutes);
    // Cuts by fixed positions: year at 0, month at 5, day at 8, and five characters of hour and
    // minute at 11. An end at 16:00 UTC therefore reads 00:00 on the following day.
    return text.substr(0, 4) + "/" + text.substr(5, 2) + "/" + text.substr(8, 2) + " " + text.substr(11, 5);
}

Ui::Text& BattlePassScreenView::Label(Ui::Node& parent, std::string name, std::string_view text, float size,
                                      Color colour, Vector2 min, Vector2 max, Ui::TextAnchor alignment) {
    return UiFactory::Text(std::move(name), parent, text, size, colour, alignment, min, max, {0, 0}, {0, 0});
}

// The name decides the look as well as the node's identity, so renaming a node can change its
// surface or leave it without an Image.
Ui::Node& BattlePassScreenView::Art(Ui::Node& parent, std::string name, Vector2 min, Vector2 max) {
    // The name is not moved here, unlike in Label and Track, because the branches below still
    // compare it.
    Ui::Node& rect = UiFactory::Rect(name, parent, min, max, {0, 0}, {0, 0});
    if (name == "RoyalPassBackground") {
        CrystalUi::Background(rect, "CrystalBackdrop", "UI/LobbyBackgrounds/CelestialPlaza");
    } else if (name != "InterstellarHero") {
        auto& image = rect.AddComponent<Ui::Image>();
        // "Premium" anywhere in the name is tested first: "PremiumRewardArt" gets style 2,
        // "TrackTitles" style 1 and "FreeRewardArt" style 0.
        const int style = name.find("Premium") != std::string::npos ? 2 : name == "TrackTitles" ? 1 : 0;
        CrystalUi::Surface(image, style);
        image.SetRaycastTarget(false);
    }
    return rect;
}

// Fills one half of a level row: rewards in the upper part, then either the claimed seal or a
// claim button below them. A claimed cell gets the seal whatever available says, and its action is
// then dropped.
Ui::Node& BattlePassScreenView::Track(Ui::Node& row, std::string name, const Core::Rewards::RewardTableEntry* table,
                                      bool available, bool claimed, std::function<void()> action, float x0, float x1,
                                      bool premium, std::string_view lockedLabel, bool animateStamp) {
    Ui::Node& cell = UiFactory::Rect(std::move(name), row, {x0, 0.14f}, {x1, 0.88f}, {0, 0}, {0, 0});
    // The collector cell stands on gold: its reward names take the deep ink that reads there, while
    // the seal and the button keep the crystal ink on their own dark faces.
    const Color ink = CrystalUi::InkOn(premium ? 2 : 0);
    // Points into the table's own entries, which is enough because the list is used only during
    // this call. Entries with an amount of zero or less are left out.
    std::vector<const Core::Rewards::RewardDefinition*> rewards;
    if (table)
        for (const Core::Rewards::RewardDefinition& reward : table->Rewards)
            if (reward.Amount > 0) rewards.push_back(&reward);
    const auto n = static_cast<int32_t>(rewards.size());
    for (int32_t i = 0; i < n; ++i) {
        // Splits the range from 0.38 to 1.01 into n equal bands with the first reward on top. For
        // n = 3, reward 0 spans 0.80 to 1.01 and reward 2 spans 0.38 to 0.59.
        const float bottom = 0.38f + 0.63f * static_cast<float>(n - i - 1) / static_cast<float>(n);
        const float top = 0.38f + 0.63f * static_cast<float>(n - i) / static_cast<float>(n);
        MetaArt::PassRewardVisuals::Entry(cell, "RewardEntry_" + std::to_string(i), *rewards[static_cast<size_t>(i)],
                                          ink, {0.01f, bottom}, {0.99f, top}, n == 1 ? 28.0f : 22.0f, false, n > 1);
    }
    // Reached without a table and also when none of the table's amounts is positive.
    if (n == 0) Label(cell, "Reward", "獎勵準備中", 24, ink, {0.02f, 0.38f}, {0.98f, 0.98f});

    if (claimed) {
        Ui::Node& seal = MetaArt::PassRewardVisuals::Seal(cell, {0.24f, 0.015f}, {0.76f, 0.39f}, animateStamp);
        // The row's seal is small: its word may shrink further than on a full-size stamp.
        if (Ui::Node* word = seal.Find("Stamp/Label"))
            if (auto* text = word->GetComponent<Ui::Text>()) text->SetBestFit(true, SealMinimumSize, 40);
    } else {
        std::string_view label = "領取";
        Color background = premium ? Color{0.48f, 0.24f, 0.025f, 1} : Color{0.02f, 0.36f, 0.68f, 1};
        Color border = premium ? Gold : Ice;
        // A missing table outranks the caller's reason: the button then says the reward is in
        // preparation even if the level is reached.
        if (!table || !available) {
            label = table ? lockedLabel : std::string_view("準備中");
            background = Dim;
            border = NoBorder;
        }
        Ui::Button& button = UiFactory::FlatButton("Claim", cell, label, background, border, Safe(std::move(action)),
                                                   {0.1f, 0.025f}, {0.9f, 0.38f}, {}, {}, 23, Rounded);
        // The exact opposite of the test for the dimmed look above, so a button that looks locked
        // is also one that cannot be pressed.
        button.SetInteractable(table && available);
    }
    // The order matters: the whole cell takes the reward ink first, then the button or seal text
    // gets its own ink back. Swapped, the reward ink would end up on the dark faces.
    InkEverything(cell, ink);
    // A cell holds either the button or the seal, so a path that finds nothing is expected and
    // skipped.
    for (const char* face : {"Claim/Label", "Claimed/Stamp/Label"})
        if (Ui::Node* node = cell.Find(face))
            if (auto* text = node->GetComponent<Ui::Text>()) text->SetColor(CrystalUi::Ink());
    return cell;
}

// Level, claims and counts are read once here and baked into the nodes. The returned closure does
// not update them, so a claim needs a new build to show.
BattlePassScreenView::ScreenRefresher BattlePassScreenView::Build(Ui::Node& page,
                                                                  const BattlePassScreenContext& context) {
    // The page's content goes under this root, while the backdrop and the preview are attached to
    // the page itself and can fill it beyond the root's area.
    Ui::Node& root = UI::MetaCardUi::SafeArea(page);
    Core::BattlePass::BattlePassService* service = context.Service;
    const Core::BattlePass::BattlePassDefinition* definition = service ? service->Definition() : nullptr;
    // Past this check the profile and definition are used without further tests. On failure the
    // page shows a message and the caller receives an empty refresher, which it must test before
    // calling.
    if (!definition || !context.Profile) {
        CommerceKit::CommerceUi::State(root, "通行證資料載入失敗", "賽季資料暫時無法取得，請稍後再試。");
        return nullptr;
    }
    const int32_t level = service->CurrentLevel();
    const int32_t max = definition->MaxLevel;
    const Core::Profile::BattlePassProgressData& pass = context.Profile->BattlePass;
    const bool owned = pass.PremiumOwned;

    // Shared by the offer button and the returned closure: the preview refresher stored by the one
    // is then seen by the other.
    auto state = std::make_shared<PassPage>();
    state->page = &page;
    state->root = &root;
    state->context = context;
    state->owned = owned;
    state->seasonId = pass.SeasonId;

    // The root already exists at this point, so the backdrop is moved to the front of the sibling
    // order to be drawn behind it.
    Art(page, "RoyalPassBackground", {0, 0}, {1, 1}).SetAsFirstSibling();

    // The season band.
    Ui::Node& hero = Art(root, "InterstellarHero", {0, 0.78f}, {1, 1});
    Ui::Node& plaque = UiFactory::Rect("SeasonTitlePlaque", hero, {0.02f, 0.02f}, {0.49f, 0.49f}, {0, 0}, {0, 0});
    auto& plaqueImage = plaque.AddComponent<Ui::Image>();
    CrystalUi::Surface(plaqueImage, 1);
    plaqueImage.SetRaycastTarget(false);
    Label(plaque, "PassTitle", "星際通行證", 38, White, {0.09f, 0.5f}, {0.91f, 0.88f});
    Ui::Text& countdown = UiFactory::Text("SeasonCountdown", plaque, "", 28, {1, 0.92f, 0.67f, 1},
                                          Ui::TextAnchor::MiddleCenter, {0.07f, 0.23f}, {0.93f, 0.49f});
    // Initialize looks up the Text on its own node, so the component goes onto the node that
    // already carries the label. An end that cannot be read counts as no time left.
    countdown.GetNode().AddComponent<PassSeasonCountdown>().Initialize(service->SeasonEndAtUtc().value_or(""),
                                                                       context.Clock);
    OrluneUi::BackPlate(UiFactory::FlatButton("Back", hero, "‹", BackFill, Ice, Safe(context.Back), {0.025f, 0.78f},
                                              {0.13f, 0.98f}, {}, {}, 38, Rounded));
    // The season's emblem stands opposite the title: the pass ticket on a gilt seal.
    Ui::Node& emblemBox = UiFactory::Rect("SeasonEmblem", hero, {0.6f, 0.02f}, {0.94f, 0.76f}, {0, 0}, {0, 0});
    Ui::Node& emblem = UiFactory::Rect("Seal", emblemBox, {0, 0}, {1, 1});
    // The box is not square, so the fitter keeps a 1:1 seal inside it whatever the screen's
    // proportions.
    auto& square = emblem.AddComponent<Ui::AspectRatioFitter>();
    square.SetAspectMode(Ui::AspectRatioFitter::AspectMode::FitInParent);
    square.SetAspectRatio(1);
    UI::StarCourtArt::Medal(emblem, "Halo", UI::StarCourtMedal::Cut::Seal, Gold, 0, 0, 1, 1, 3);
    UI::LobbyChrome::Icon(emblem, UI::LobbyIcon::Pass, {0.2f, 0.2f}, {0.8f, 0.8f});

    // The header: level, experience and the collector offer.
    Ui::Node& header = Art(root, "PassHeader", {Margin, 0.68f}, {1 - Margin, 0.78f});
    UiFactory::DiamondBadge("PassLevel", header, std::to_string(level), {0.48f, 0.25f, 0.035f, 1}, Gold,
                            {0.035f, 0.19f}, {0.135f, 0.81f}, 30);
    const bool atMax = level >= max;
    const int32_t inLevel = service->ExperienceInLevel();
    const int32_t perLevel = Core::BattlePass::BattlePassService::ExperiencePerLevel;
    // At the last level the bar is simply full. Below it the casts are needed: dividing the
    // integers would give 0 for any partly filled level.
    const float progress = atMax ? 1.0f : static_cast<float>(inLevel) / static_cast<float>(perLevel);
    Ui::Node& experience =
        UI::CommercialUi::ProgressTrack("SeasonExperience", header, progress, Gold, {0.16f, 0.38f}, {0.6f, 0.68f},
                                        atMax ? GameLanguage::Translate("本季滿階") : Experience(inLevel, perLevel));
    // The track was created with a finished string; Show binds the caption to its numbers so that
    // a language change can make it again.
    if (Ui::Text* label = LabelOf(experience)) {
        label->SetFontSize(28);
        UI::VexmoorText::OutlineCaption(*label);
        if (!atMax)
            Show(*label,
                 [inLevel] { return Experience(inLevel, Core::BattlePass::BattlePassService::ExperiencePerLevel); });
    }
    Show(Label(header, "SeasonTierProgress", "", 24, White, {0.16f, 0.7f}, {0.6f, 0.91f}),
         [level, max] { return GameLanguage::Format("第 {0} / {1} 階", level, max); });
    const int32_t toNext = service->ExperienceToNextLevel();
    Ui::Text& next =
        Label(header, "NextLevelExperience", "已達最高階級", 23, {0.78f, 0.92f, 1, 1}, {0.16f, 0.12f}, {0.6f, 0.36f});
    // The label starts with the text for the highest level, so it is replaced only while there is
    // a next level to reach.
    if (!atMax) Show(next, [toNext] { return GameLanguage::Format("距下一階還需 {0} 經驗", toNext); });

    const std::optional<std::string> price = PriceNow(context);
    Ui::Button& offer = UiFactory::RoyalButton(
        "Premium", header, "", {0.62f, 0.36f, 0.055f, 1}, Gold,
        [s = state] {
            if (!s->page) return;
            // A second press while the preview is open does nothing. A node already marked as
            // destroyed does not count as open, so the preview can be reopened straight after
            // closing.
            if (Ui::Node* open = s->page->FindChild(PreviewName); open && !open->IsDestroyed()) return;
            s->preview = PremiumPreview(*s->page, s->context);
        },
        {0.66f, 0.19f}, {0.95f, 0.81f}, {}, {}, 27, Rounded);
    // A missing price does not disable the offer: the preview still opens and explains there that
    // buying is not possible yet.
    offer.SetInteractable(!owned && Active(context));
    if (Ui::Text* label = LabelOf(offer.GetNode())) {
        // Kept so that the refresh closure can bind a new price to this same label.
        state->offerLabel = label;
        Show(*label, [owned, price] { return OfferText(owned, price); });
    }

    Ui::Node& titles = Art(root, "TrackTitles", {Margin, 0.625f}, {1 - Margin, 0.68f});
    // On the violet band the track names take the page's ice and gold, which read there.
    Label(titles, "FreeTitle", "免費通行證", 29, Ice, {0.065f, 0.15f}, {0.44f, 0.93f});
    Label(titles, "PremiumTitle", "典藏通行證", 29, Gold, {0.56f, 0.15f}, {0.94f, 0.93f});

    // The level rows, five to a screen.
    Ui::Node& tracks = UiFactory::Rect("PassTracks", root, {Margin, 0.065f}, {1 - Margin, 0.625f}, {0, 0}, {0, 0});
    Ui::Node& content = CommerceKit::CommerceUi::ScrollContent(tracks, "BattlePassScroll", false);
    Ui::Node& viewport = *content.Parent();
    if (auto* scroll = viewport.GetComponent<Ui::ScrollRect>())
        scroll->SetMovementType(Ui::ScrollRect::MovementType::Clamped);
    // The viewport must fill the track area exactly, because the row height is worked out from
    // that area and not from the viewport.
    viewport.Transform().Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
    content.Transform().SetOffsets({0, 0}, {0, 0});
    if (auto* layout = content.GetComponent<Ui::VerticalLayoutGroup>()) {
        // With any padding or spacing, five rows of one fifth each would no longer fit the visible
        // height.
        layout->SetPadding({0, 0, 0, 0});
        layout->SetSpacing(0);
    }
    // The track area was only just created, so the canvas is updated before its height is read for
    // the rows.
    root.GetScene().UpdateCanvas();
    const float rowHeight = tracks.Transform().GetRect().height / static_cast<float>(VisibleRows);

    // A copy, because the definition is const and its order stays as it is. The stable sort keeps
    // tiers of equal level in their defined order.
    std::vector<Core::BattlePass::BattlePassTierDefinition> tiers = definition->Tiers;
    std::stable_sort(tiers.begin(), tiers.end(), [](const auto& a, const auto& b) { return a.Level < b.Level; });
    const bool active = Active(context);
    for (const Core::BattlePass::BattlePassTierDefinition& tier : tiers) {
        const int32_t at = tier.Level;
        const bool reached = level >= at;
        const bool freeClaimed = Contains(pass.ClaimedFreeLevels, at);
        const bool premiumClaimed = Contains(pass.ClaimedPremiumLevels, at);
        Ui::Node& row = UiFactory::Rect("PassTier_" + std::to_string(at), content, {0, 0}, {1, 1});
        row.AddComponent<Ui::LayoutElement>().SetPreferredHeight(rowHeight);
        Ui::Node& freeArt = Art(row, "FreeRewardArt", {0, 0}, {0.5f, 1});
        // The Image is used without a null test because Art adds one for both reward art names;
        // giving them one of its two special names would break this.
        freeArt.GetComponent<Ui::Image>()->SetColor(freeClaimed ? Color{0.64f, 0.7f, 0.78f, 1} : White);
        Ui::Node& premiumArt = Art(row, "PremiumRewardArt", {0.5f, 0}, {1, 1});
        // Claimed wins, then full brightness for a tier that is reached and owned. The remaining
        // cases, such as reached but not owned, take the slightly dimmed tone.
        premiumArt.GetComponent<Ui::Image>()->SetColor(premiumClaimed     ? Color{0.67f, 0.65f, 0.58f, 1}
                                                       : reached && owned ? White
                                                                          : Color{0.78f, 0.76f, 0.7f, 1});
        UiFactory::DiamondBadge("TierLevel", row, std::to_string(at),
                                reached ? Color{0.12f, 0.4f, 0.65f, 1} : Color{0.07f, 0.18f, 0.38f, 1},
                                reached ? Gold : Ice, {0.459f, 0.29f}, {0.541f, 0.71f}, 27);
        // An ended season hides the level requirement, since reaching the level would no longer
        // unlock the claim.
        const std::string locked = active ? GameLanguage::Format("需第 {0} 階", at) : std::string("本季已結束");
        // Copies the callback and the level into the button's closure, which runs long after this
        // loop's variables are gone. An unset callback makes the press do nothing.
        const auto claim = [claimAt = context.Claim, at](bool premium) {
            return [claimAt, at, premium] {
                if (claimAt) claimAt(at, premium);
            };
        };
        // Captures by reference, which is fine only because it is called within the same pass of
        // the loop and never stored.
        const auto stamp = [&](bool premium) { return context.StampNewClaim && context.StampNewClaim(at, premium); };
        // The cells end at 0.44 and start again at 0.56, which leaves the middle of the row free
        // for the level badge.
        Track(row, "Free", TableOf(context, tier.FreeRewardTableId), reached && active, freeClaimed, claim(false), 0.1f,
              0.44f, false, locked, stamp(false));
        // Asks for the collector pass only where that is the one thing lacking. At level 12
        // without the pass in an active season, tier 10 names the pass and tier 15 names level 15.
        Track(row, "Premium", TableOf(context, tier.PremiumRewardTableId), reached && owned && active, premiumClaimed,
              claim(true), 0.56f, 0.9f, true, reached && !owned && active ? std::string("需典藏通行證") : locked,
              stamp(true));
    }
    // Content is set only after the component is added; until then Refresh returns early.
    tracks.AddComponent<PassRowsFit>().Content = &content;

    // The footer.
    Ui::Node& actions = Art(root, "PassActions", {Margin, 0.004f}, {1 - Margin, 0.065f});
    const int32_t claimable = service->ClaimableCount();
    Ui::Text& summary =
        Label(actions, "ClaimableSummary", "繼續戰鬥，提升階級", 25, White, {0.04f, 0.2f}, {0.47f, 0.8f});
    if (claimable >= 1) Show(summary, [claimable] { return GameLanguage::Format("{0} 份獎勵待領取", claimable); });
    UiFactory::FlatButton("ClaimAll", actions, "一鍵領取", {0.1f, 0.38f, 0.65f, 1}, Ice, Safe(context.ClaimAll),
                          {0.52f, 0.16f}, {0.94f, 0.84f}, {}, {}, 29, Rounded)
        .SetInteractable(claimable > 0);

    // Holds the shared state, so that state lives as long as the caller keeps this closure. False
    // tells the caller that the page cannot be brought up to date in place.
    return [state] {
        if (!state->root) return false;
        const Core::Profile::BattlePassProgressData& now = state->context.Profile->BattlePass;
        // Both values shape the rows and their buttons, which this closure does not touch, so a
        // change in either one ends the in-place refresh.
        if (now.SeasonId != state->seasonId || now.PremiumOwned != state->owned) return false;
        const std::optional<std::string> price = PriceNow(state->context);
        // Binds the label anew, because the earlier text function captured the old price and would
        // bring it back on a language change.
        if (Ui::Text* label = state->offerLabel.Get())
            Show(*label, [owned = state->owned, price] { return OfferText(owned, price); });
        if (state->preview) state->preview(price);
        return true;
    };
}

// Lays a full-page preview over the page and returns the closure that keeps its price and buy
// button current. It also works without a service or definition: the numbers are then 0 and the
// final rewards stay empty.
BattlePassScreenView::PriceRefresher BattlePassScreenView::PremiumPreview(Ui::Node& page,
                                                                          const BattlePassScreenContext& context) {
    const Color ink = CrystalUi::Ink();
    // This name is what the offer button searches for to tell whether a preview is already open,
    // so both must use the same constant.
    Ui::Image& panel = UiFactory::Panel(PreviewName, page, Parchment, {0, 0}, {1, 1});
    Ui::Node& preview = panel.GetNode();
    Battle::BattlePresentationArt& art = Battle::BattlePresentationArt::Create(preview, LedgerResource, false);
    if (Ui::RawImage* image = art.Image()) {
        const auto ledger = UI::StyleKitPaint::AuthoredOrPainted(LedgerResource, 270, 480, PaintLedger);
        image->SetTexture(ledger->Handle());
        image->SetColor(White);
        // Comes after the texture is set, so that the crop is worked out for the ledger picture.
        art.UpdateCrop();
    }
    preview.AddComponent<UI::SafeAreaFitter>().CoverViewport(art.GetNode());

    Ui::Node& hero = UiFactory::Rect("PremiumPreviewHero", preview, {0, 0.7f}, {1, 1}, {0, 0}, {0, 0});
    Ui::Image& plaque = CrystalUi::Card("PassTitlePlaque", hero, {0.2f, 0.015f}, {0.8f, 0.27f}, 2);
    Label(plaque.GetNode(), "PreviewTitle", "典藏通行證", 42, CrystalUi::InkOn(2), {0, 0}, {1, 1});
    // The closing button and the refresher outlive this call, so they hold a Ref and ask it for
    // the node each time.
    Ui::Ref<Ui::Node> self = &preview;
    UiFactory::FlatButton(
        "ClosePremiumPreview", hero, "‹", {0.03f, 0.18f, 0.4f, 0.85f}, Ice,
        [self] {
            if (Ui::Node* open = self.Get()) open->Destroy();
        },
        {0.025f, 0.78f}, {0.13f, 0.96f}, {}, {}, 38, Rounded);

    Core::BattlePass::BattlePassService* service = context.Service;
    const Core::BattlePass::BattlePassDefinition* definition = service ? service->Definition() : nullptr;
    const int32_t max = definition ? definition->MaxLevel : 0;
    Show(Label(preview, "PremiumBenefits", "", 33, ink, {0.06f, 0.638f}, {0.94f, 0.696f}),
         [max] { return GameLanguage::Format("解鎖典藏軌道 · 共 {0} 階獎勵", max); });
    const int32_t level = service ? service->CurrentLevel() : 0;
    const int32_t pending = service ? service->PendingPremiumCount() : 0;
    Show(Label(preview, "RetroactiveRewards", "", 26, ink, {0.06f, 0.591f}, {0.94f, 0.642f}),
         [level, pending] { return GameLanguage::Format("目前第 {0} 階，解鎖後可補領 {1} 份獎勵", level, pending); });

    UI::StarCourtMedal& voyage =
        UI::StarCourtArt::Card(preview, "VoyageBenefit", UI::StarCourtArt::Deep, 0.112f, 0.514f, 0.888f, 0.587f);
    Ui::Node& boardArt = UI::StarCourtArt::Box(voyage.GetNode(), "BoardArt", 0.044f, 0.151f, 0.35f, 0.849f);
    Ui::Node& board = UI::StarCourtArt::Fit(UI::StarCourtArt::Box(boardArt, "Board", 0, 0, 1, 1), 3);
    for (int32_t i = 0; i < 3; ++i) {
        const auto f = static_cast<float>(i);
        // Each lane takes a third of the board's width; lane 1 runs from 1/3 to 2/3.
        Ui::Node& lane = UI::StarCourtArt::Box(board, "GoldLane" + std::to_string(i), f / 3, 0, (f + 1) / 3, 1);
        auto& tile = lane.AddComponent<UI::WishTileGraphic>();
        tile.SetRaycastTarget(false);
        tile.Bind(UI::WishTileGraphic::Right | UI::WishTileGraphic::Left, true, false, true);
        tile.Preview(i);
    }
    UI::StarCourtArt::Label(voyage.GetNode(), "VoyageGift", "本季限定　星願引航金色航線特效", 26, 0.378f, 0.087f,
                            0.957f, 0.913f, Ui::TextAnchor::MiddleLeft, std::nullopt, true);

    Show(Label(preview, "FinalRewardTitle", "", 29, ink, {0.08f, 0.456f}, {0.92f, 0.508f}),
         [max] { return GameLanguage::Format("第 {0} 階 · 賽季限定獎勵", max); });
    // Looks for the tier at the highest level in the definition's own order; if several match, the
    // last one counts. Without a match no reward lines are drawn.
    const Core::Rewards::RewardTableEntry* finals = nullptr;
    if (definition)
        for (const Core::BattlePass::BattlePassTierDefinition& tier : definition->Tiers)
            if (tier.Level == max) finals = TableOf(context, tier.PremiumRewardTableId);
    if (finals)
        for (size_t i = 0; i < finals->Rewards.size(); ++i) {
            // Lines are 0.06 high and step down by 0.062, leaving a thin gap. The third one spans
            // 0.27 to 0.33 and ends just above the price line, whose top is at 0.26.
            const float shift = 0.062f * static_cast<float>(i);
            MetaArt::PassRewardVisuals::Entry(preview, "PremiumPreviewReward_" + std::to_string(i), finals->Rewards[i],
                                              ink, {0.17f, 0.394f - shift}, {0.83f, 0.454f - shift}, 28, true, false);
        }

    Ui::Text& priceLine =
        GameLanguage::FitLine(Label(preview, "PremiumPrice", "", 36, ink, {0.08f, 0.19f}, {0.92f, 0.26f}), 22);
    // Empty in three cases: no service, no season end, or an end that does not parse.
    const std::optional<std::string> end =
        service && service->SeasonEndAtUtc() ? SeasonEndAtUtc8(*service->SeasonEndAtUtc()) : std::nullopt;
    // Without a readable end the reset rule still stands on its own.
    Show(Label(preview, "PremiumPurchaseNote", "", 23, CrystalUi::MutedInk(), {0.03f, 0.13f}, {0.97f, 0.19f}), [end] {
        const std::string reset = GameLanguage::Translate("每月 1 日重置，不自動續購");
        return end ? GameLanguage::Format("有效至 {0:yyyy/MM/dd HH:mm}（GMT+8）", *end) + "\n" + reset : reset;
    });
    // Created without a caption; the first refresh below supplies the text and decides whether it
    // can be pressed.
    Ui::Button& buy =
        UiFactory::FlatButton("ConfirmPremiumPurchase", preview, "", {0.55f, 0.32f, 0.04f, 1}, Gold,
                              Safe(context.PurchasePremium), {0.2f, 0.05f}, {0.8f, 0.125f}, {}, {}, 31, Rounded);

    Ui::Ref<Ui::Text> priceRef = &priceLine;
    Ui::Ref<Ui::Button> buyRef = &buy;
    // Copied out of the context, because the refresher can run after the reference passed in here
    // has ended.
    const std::optional<std::string> reference = context.ReferencePrice;
    Core::BattlePass::BattlePassService* activeService = service;
    PriceRefresher refresh = [self, priceRef, buyRef, reference,
                              activeService](const std::optional<std::string>& price) {
        Ui::Node* open = self.Get();
        // The page state keeps this closure after the preview is closed, so a later price refresh
        // must end here without touching its controls.
        if (!open || open->IsDestroyed()) return;
        if (Ui::Text* line = priceRef.Get())
            Show(*line, [price, reference]() -> std::string {
                // The live price comes first, then the reference price marked as not yet on sale,
                // then the plain notice.
                if (price) return *price;
                // A reference made only of spaces, tabs or line breaks counts as none, so no empty
                // price is ever put into the sentence.
                const bool blank = !reference || reference->find_first_not_of(" \t\r\n") == std::string::npos;
                if (!blank) return GameLanguage::Format("參考價 {0}（商店尚未開放）", *reference);
                return GameLanguage::Translate("尚未開放");
            });
        if (Ui::Button* button = buyRef.Get()) {
            if (Ui::Text* label = LabelOf(button->GetNode()))
                Show(*label, [price] {
                    return price ? GameLanguage::Format("購買 {0}", *price) : GameLanguage::Translate("尚未開放");
                });
            // Asks the service again on each refresh, so a season that has ended disables buying
            // even with a price present. A reference price alone never enables the button.
            button->SetInteractable(price.has_value() && activeService && activeService->IsSeasonActive());
        }
    };
    // Fills the empty price line and button caption once, so the preview is complete before the
    // caller's first refresh.
    refresh(PriceNow(context));
    return refresh;
}

void PassRowsFit::OnEnable() {
    beforeRender_ = GetScene().GetEngine().BeforeRender.Subscribe([this] { Refresh(); });
}

// Assigning an empty value drops the subscription, so a disabled component is no longer called
// before rendering.
void PassRowsFit::OnDisable() { beforeRender_ = {}; }

void PassRowsFit::Refresh() {
    Ui::Node* content = Content.Get();
    if (!content) return;
    // Uses the same division as the build, so the first refresh normally agrees with the heights
    // already set.
    const float h = Transform().GetRect().height / static_cast<float>(BattlePassScreenView::VisibleRows);
    // Compares with the last applied height, so small drifts add up until they count. With five
    // rows, growing from 1000 to 1000.4 changes a row by 0.08 and is skipped; 1001 changes it by
    // 0.2 and is applied.
    if (std::abs(h - previousHeight_) < 0.1f) return;
    previousHeight_ = h;
    for (size_t i = 0; i < content->ChildCount(); ++i)
        if (auto* element = content->Child(i).GetComponent<Ui::LayoutElement>()) element->SetPreferredHeight(h);
    // Rebuilds at once, so that the new heights already hold when the frame is drawn.
    Ui::LayoutUtility::ForceRebuildLayoutImmediate(*content);
}

// Runs the same check as the handler before rendering; when nothing has changed, the second call
// stops at the height comparison.
void PassRowsFit::LateUpdate(float) { Refresh(); }

// Must be called after the Text is on the node; without one the label stays unset and each refresh
// ends early. The clock may be empty, and the system time is then used.
void PassSeasonCountdown::Initialize(std::string_view seasonEnd, Time::UtcNow clock) {
    clock_ = std::move(clock);
    end_ = Time::ParseRoundTrip(seasonEnd);
    if (Ui::Text* text = GetNode().GetComponent<Ui::Text>()) {
        UI::VexmoorText::Literal(*text);
        label_ = text;
    }
    Refresh();
}

void PassSeasonCountdown::Refresh() {
    // Set before the early returns, so a missing label or an unchanged text also waits a full
    // second for the next try.
    nextRefresh_ = GetScene().GetEngine().UnscaledTimeAsDouble() + 1;
    Ui::Text* label = label_.Get();
    if (!label) return;
    const Time::TimePoint now = clock_ ? clock_() : Time::Now();
    int64_t minutes = 0;
    // A missing end and one already passed both leave the minutes at 0, for which the ended text
    // is supplied.
    if (end_ && *end_ > now) {
        const auto left = std::chrono::duration_cast<std::chrono::duration<double, std::ratio<60>>>(*end_ - now);
        // Rounds up: 61 seconds left show as 2 minutes and 1 second as 1, so 0 appears only once
        // the end is reached.
        minutes = static_cast<int64_t>(std::ceil(left.count()));
    }
    const std::string& language = GameLanguage::Current();
    // The language is compared too, because the same number of minutes needs new wording after a
    // language change.
    if (minutes == lastMinutes_ && language == lastLanguage_) return;
    lastMinutes_ = minutes;
    lastLanguage_ = language;
    label->SetText(GameLanguage::RemainingTime(minutes, "本季已結束"));
}

void PassSeasonCountdown::Update(float) {
    // Limits the work to about once a second on unscaled time, so a paused or slowed game does not
    // hold the countdown back.
    if (GetScene().GetEngine().UnscaledTimeAsDouble() >= nextRefresh_) Refresh();
}

} // namespace Pelloran::Screens::Pass
