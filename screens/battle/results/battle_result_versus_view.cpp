// The versus layout of the result modal with its trophy receipt and the later server updates.
#include <string>
#include <utility>
#include <vector>

#include "core/online/harbor_wardrobe.h"
#include "platform/assets/asset_database.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/canvas/graphic.h"
#include "platform/render/graphics_device.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/battle/look/duel_paper_inset.h"
#include "screens/battle/results/battle_entry_presentation.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/battle/results/battle_result_trophy_animation.h"
#include "screens/battle/results/duel_recap.h"
#include "screens/battle/results/match_result_entrance_tween.h"
#include "screens/battle/results/result_advice.h"
#include "ui/kit/compact_number_formatter.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/kit_icons.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/sky_fanfare.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Screens::Battle {

namespace {

using Core::Records::MatchOutcome;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Button;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::RawImage;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

constexpr Color Black{0, 0, 0, 1};
constexpr Color RecapGold = Color::FromBytes(182, 118, 30);
constexpr Color HeaderTint{0.78f, 0.79f, 1, 1};
constexpr Color SummaryTint{0.77f, 0.81f, 1, 1};
constexpr Color IconTint{0.71f, 0.78f, 0.94f, 1};
constexpr Color VictoryChipAccent{1, 0.78f, 0.18f, 1};
constexpr Color OtherChipAccent{0.64f, 0.67f, 0.96f, 1};

Text& Fitted(Text& text, int32_t min, int32_t max) {
    text.SetBestFit(true, min, max);
    return text;
}

std::string Grouped(int64_t value) { return UI::GameLanguage::Number(value, "N0"); }

// Marks the text literal before setting it, so figures and lines already put together are shown as
// given and not treated as source text to translate.
Text& Numbers(Text& text, std::string_view value) {
    UI::VexmoorText::Literal(text);
    text.SetText(value);
    return text;
}

// The crystal look of a versus block: gold on a victory, plain and tinted otherwise.
void Skin(Image* image, bool victory, Color tint) {
    // RefreshConfirmedOutcome passes references that may no longer resolve, so null is accepted.
    if (!image) return;
    UI::CrystalUi::Surface(*image, victory ? 2 : 0);
    image->SetColor(victory ? Color::White() : tint);
}

// Null for a missing button, for one without an Artwork child, or when that child carries no
// Image; callers test for it before skinning or insetting.
Image* ArtworkOf(Button* button) {
    if (!button) return nullptr;
    Node* artwork = button->GetNode().FindChild("Artwork");
    return artwork ? artwork->GetComponent<Image>() : nullptr;
}

UI::KitCrest CrestOf(MatchOutcome outcome) {
    return outcome == MatchOutcome::Victory ? UI::KitCrest::Victory
           : outcome == MatchOutcome::Draw  ? UI::KitCrest::Draw
                                            : UI::KitCrest::Defeat;
}

} // namespace

std::string_view BattleResultModalView::VersusArt(MatchOutcome outcome) {
    if (outcome == MatchOutcome::Victory) return "UI/BattlePresentation/VictoryBackdrop";
    if (outcome == MatchOutcome::Draw) return "UI/BattlePresentation/EntryBackdrop";
    return "UI/BattlePresentation/DefeatBackdrop";
}

// Lays a paper panel inside a frame, 21 units in from the left and right and 17 from the top and
// bottom. It goes in as first sibling, so content already in the frame stays on top, and it
// ignores raycasts so that a button's clicks are not caught by it.
Node& BattleResultModalView::WhiteInset(Node& frame) {
    Node& inset = UI::UiFactory::Rect("WhiteInset", frame, {0, 0}, {1, 1});
    inset.Transform().SetOffsetMin({21, 17});
    inset.Transform().SetOffsetMax({-21, -17});
    inset.AddComponent<DuelPaperInset>().SetRaycastTarget(false);
    inset.SetAsFirstSibling();
    return inset;
}

// Builds the whole versus modal under parent and returns the view that later updates act on. The
// card's content comes first, then the insets and the black text pass, which work on what already
// exists, and last the view's references and the trophy receipt. playEntrance false gives a
// finished picture with no count, tween or fanfare.
BattleResultModalView& BattleResultModalView::BuildVersus(Node& parent, const BattleResultModalContext& context,
                                                          bool playEntrance) {
    const MatchOutcome outcome = context.Outcome();
    const bool victory = outcome == MatchOutcome::Victory;

    const Frame frame = BuildFrame(parent, Color::White(), VersusArt(outcome), {0.055f, 0.025f}, {0.945f, 0.975f});
    Node& overlay = *frame.overlay;
    auto& group = *frame.group;
    BattlePresentationArt& art = *frame.art;
    Node& card = *frame.card;
    // Without its artwork the band above the paper gets the battle's sky and the outcome's crest.
    const bool artShipped = art.Image() && art.Image()->Texture().id != 0;
    // artShipped is read before this call, so the sky painted here cannot be taken for shipped
    // artwork.
    BattleEntryPresentation::PaintSkyWhereArtIsMissing(art);

    // The paper lies under the card.
    Image& paper = UI::UiFactory::Panel("ResultPaper", *card.Parent(), Color::White(), {-0.5f, -0.5f}, {1.5f, 0.72f});
    // The panel reaches half the parent's size past its left, right and lower edges and stops at
    // 0.72 of its height, leaving the backdrop visible above.
    paper.GetNode().SetAsFirstSibling();
    paper.SetRaycastTarget(false);
    Image& gilt = UI::UiFactory::Panel("GiltEdge", paper.GetNode(), RecapGold, {0, 1}, {1, 1}, {0, -4}, {0, 0});
    gilt.SetRaycastTarget(false);

    RawImage* crest = nullptr;
    // Stays null when the artwork shipped; RefreshConfirmedOutcome then finds no crest to change.
    if (!artShipped) crest = &UI::KitIcons::CrestImage(card, CrestOf(outcome), {0.3f, 0.765f}, {0.7f, 0.995f});

    Image& header = UI::CrystalUi::Card("MatchResultHeader", card, {0.224f, 0.677f}, {0.776f, 0.754f}, victory ? 2 : 0);
    Skin(&header, victory, HeaderTint);
    Text& title =
        UI::UiFactory::DisplayText("MatchResultTitle", header.GetNode(), ResolveTitle(context.Mode(), outcome), 61,
                                   Black, TextAnchor::MiddleCenter, {0.075f, 0.075f}, {0.925f, 0.945f});
    Fitted(title, 30, 61).SetVerticalOverflow(Platform::Canvas::VerticalWrapMode::Truncate);

    // A recap that is not ready counts as none: the reason line keeps its plain text and the stats
    // area gets three chips.
    const DuelRecap* recap = context.Recap() && context.Recap()->Ready() ? context.Recap() : nullptr;
    const std::string_view reasonSource = ResolveReason(context.EndReason(), outcome);
    Text& reason = Fitted(UI::UiFactory::Text("MatchResultReason", card, reasonSource, 29, Black,
                                              TextAnchor::MiddleCenter, {0.01f, 0.628f}, {0.99f, 0.678f}),
                          18, 29);
    // This leaves the reason line literal, which RefreshConfirmedOutcome checks before it writes a
    // new text there.
    if (recap) Numbers(reason, recap->Subtitle(reasonSource));

    Image& summary = UI::CrystalUi::Card("TrophySummary", card, {0.135f, 0.552f}, {0.865f, 0.619f}, victory ? 2 : 0);
    Skin(&summary, victory, SummaryTint);
    Node& summaryNode = summary.GetNode();
    // Made before the icon so that it lies behind it. The colour is the animation's resting glow:
    // alpha 0.26 on a victory, 0.08 otherwise.
    Image& glow = UI::UiFactory::Panel("TrophySoftGlow", summaryNode, BattleResultTrophyAnimation::GlowColor(victory),
                                       {0.025f, 0.04f}, {0.215f, 0.96f});
    glow.SetSprite(UI::UiFactory::CircleSprite());
    glow.SetRaycastTarget(false);
    Image& icon = UI::LobbyChrome::Icon(summaryNode, UI::LobbyIcon::Trophy, {0.046f, 0.11f}, {0.203f, 0.89f});
    icon.SetColor(victory ? Color::White() : IconTint);
    Text& delta = Fitted(UI::UiFactory::DisplayText("TrophyDelta", summaryNode, "", 50, Black, TextAnchor::MiddleCenter,
                                                    {0.202f, 0.12f}, {0.437f, 0.88f}),
                         22, 50);
    Numbers(delta, "—");
    // Hidden until a settlement is known, because the caption then spans the same area;
    // ShowReceipt turns it on and moves the caption aside.
    delta.GetNode().SetActive(context.TrophySettlement() != nullptr);
    Text& caption =
        Fitted(UI::UiFactory::Text("TrophyCaption", summaryNode,
                                   context.AwaitingTrophySettlement() ? "獎盃結算同步中" : "練習對戰 · 不影響獎盃", 29,
                                   Black, TextAnchor::MiddleCenter, {0.208f, 0.14f}, {0.95f, 0.86f}),
               17, 29);
    Text& total = Fitted(UI::UiFactory::DisplayText("TrophyTotal", summaryNode, "", 37, Black, TextAnchor::MiddleCenter,
                                                    {0.63f, 0.13f}, {0.955f, 0.87f}),
                         17, 37);
    UI::VexmoorText::Literal(total);

    // An empty, fully transparent text that serves as the container of the recap or the chips.
    Text& statsText = UI::UiFactory::Text("MatchResultStats", card, "", 1, {0, 0, 0, 0}, TextAnchor::MiddleCenter,
                                          {0.016f, 0.141f}, {0.984f, 0.535f});
    statsText.SetRaycastTarget(false);
    Node& statsRoot = statsText.GetNode();
    std::vector<Node*> chips;
    if (recap) {
        recap->Build(statsRoot);
    } else {
        const Color accent = victory ? VictoryChipAccent : OtherChipAccent;
        const auto& stats = context.Stats();
        chips = {
            &CreateStatChip(statsRoot, "ResultStatProgress", stats.ProgressLabel(), Grouped(stats.ProgressValue()),
                            {0.01f, 0.28f}, {0.31f, 0.72f}, accent, false),
            &CreateStatChip(statsRoot, "ResultStatKills", "擊敗數", Grouped(stats.DefeatedEnemies()), {0.35f, 0.28f},
                            {0.65f, 0.72f}, accent, false),
            &CreateStatChip(statsRoot, "ResultStatDamage", "總傷害",
                            UI::CompactNumberFormatter::FormatDamage(static_cast<double>(stats.TotalDamage()), false),
                            {0.69f, 0.28f}, {0.99f, 0.72f}, accent, false)};
    }

    Node& rewards = UI::UiFactory::Rect("MatchResultRewards", card, {0.025f, 0.091f}, {0.975f, 0.14f});
    Fitted(UI::UiFactory::Text("RewardValue", rewards, context.Reward().Value(), 27, Black, TextAnchor::MiddleCenter,
                               {0, 0}, {1, 1}),
           17, 27);

    Node& actions = UI::UiFactory::Rect("MatchResultActions", card, {0.036f, 0.01f}, {0.964f, 0.085f});
    const auto [primary, secondary] = CreateResultActions(actions, &group, context);
    // The versus pair marks the rematch as the main action only after a win.
    if (Image* artwork = ArtworkOf(primary)) UI::CrystalUi::Surface(*artwork, victory ? 2 : 0);

    // Insets go in after the labels exist, since WhiteInset moves each one beneath its siblings.
    WhiteInset(header.GetNode());
    WhiteInset(summaryNode);
    if (Image* artwork = ArtworkOf(primary)) WhiteInset(artwork->GetNode());
    if (Image* artwork = ArtworkOf(secondary)) WhiteInset(artwork->GetNode());
    for (Node* chip : chips) WhiteInset(*chip);

    // Dark text is needed on the white insets whatever colour the builders chose, so this pass
    // must run after the stats, rewards and buttons are in the card. statsText is skipped because
    // black would give it full alpha.
    std::vector<Text*> texts;
    card.GetComponentsInChildren(texts, true);
    for (Text* text : texts)
        if (text != &statsText) text->SetColor(Black);

    // The view sits on the overlay, and the Refresh methods reach the widgets through these
    // references, so a widget left out here would not follow a later server update.
    auto& view = overlay.AddComponent<BattleResultModalView>();
    view.versus_ = true;
    view.root_ = &overlay;
    view.card_ = &card;
    view.title_ = &title;
    view.reason_ = &reason;
    view.stats_ = &statsRoot;
    view.reward_ = &rewards;
    view.primary_ = primary;
    view.secondary_ = secondary;
    view.trophyDelta_ = &delta;
    view.trophyTotal_ = &total;
    view.trophyCaption_ = &caption;
    view.trophyIcon_ = &icon.GetNode();
    view.versusArt_ = &art;
    view.crest_ = crest;
    view.trophyGlow_ = &glow;
    view.versusHeader_ = &header;
    view.versusSummary_ = &summary;
    view.versusPrimaryArtwork_ = ArtworkOf(primary);
    view.trophyGraphic_ = &icon;
    // Kept to tell a real correction from a repeat, and to start a late trophy count with the
    // right outcome.
    view.outcome_ = outcome;

    // The settlement is copied, because the view and the animation share ownership of it and must
    // not depend on the context's lifetime.
    if (const BattleResultTrophySettlement* settled = context.TrophySettlement()) {
        view.trophySettlement_ = std::make_shared<BattleResultTrophySettlement>(*settled);
        view.ShowReceipt();
        // With an entrance the total starts from Before and counts; without one the final figures
        // are written directly and no animation component is added.
        if (playEntrance) {
            BattleResultTrophyAnimation::Play(&delta, &total, &icon.GetNode(), &glow, view.trophySettlement_, outcome);
        } else {
            Numbers(delta, BattleResultTrophySettlement::FormatDelta(settled->Delta()));
            Numbers(total, Grouped(settled->After()));
            return view;
        }
    }
    if (!playEntrance) return view;

    MatchResultEntranceTween::Play(&overlay, &art, &card, &header.GetNode(), &statsRoot, &rewards, &actions, outcome);
    // The laurels follow the victory show the player wears in the nearest style scope.
    if (victory) {
        const int32_t show = Visuals::SkyStyle::Find(&parent, Core::Online::HarborWardrobe::Victory);
        if (show > 0) Visuals::SkyFanfare::Play(overlay, show, false);
    }
    return view;
}

// Narrows the caption from 0.208 to 0.95 of the row down to 0.42 to 0.66, which frees the left for
// the delta and the right for the total. Running it again sets the same values, so repeated
// settlements may call it.
void BattleResultModalView::ShowReceipt() {
    if (Text* delta = trophyDelta_.Get()) delta->GetNode().SetActive(true);
    if (Text* caption = trophyCaption_.Get()) {
        caption->SetText("目前獎盃");
        caption->GetNode().Transform().SetAnchorMin({0.42f, 0.14f});
        caption->GetNode().Transform().SetAnchorMax({0.66f, 0.86f});
    }
}

// Applies a settlement that arrives after the modal was built. The same Before, After and Delta
// again, say 100, 130 and 30, returns early so the count does not restart; a corrected one
// replaces it and counts anew from its own Before.
void BattleResultModalView::RefreshTrophySettlement(std::shared_ptr<const BattleResultTrophySettlement> settlement) {
    if (!root_.Get() || !trophyDelta_.Get() || !settlement) return;
    const BattleResultTrophySettlement* applied = trophySettlement_.get();
    if (applied && applied->Before() == settlement->Before() && applied->After() == settlement->After() &&
        applied->Delta() == settlement->Delta())
        return;
    trophySettlement_ = std::move(settlement);
    ShowReceipt();
    // outcome_ may already hold the confirmed result, so a late receipt bounces and flares by that
    // and not by the first one.
    BattleResultTrophyAnimation::Play(trophyDelta_.Get(), trophyTotal_.Get(), trophyIcon_.Get(), trophyGlow_.Get(),
                                      trophySettlement_, outcome_);
}

// Changes the caption only while the numbers are pending: once a settlement is held the caption
// names the total, and a status would overwrite it. Blank messages keep the current text.
void BattleResultModalView::RefreshTrophySettlementStatus(std::string_view message) {
    Text* caption = trophyCaption_.Get();
    if (!caption || trophySettlement_ || Platform::Text::IsBlank(message)) return;
    caption->SetText(Platform::Text::Trim(message));
}

// Turns the open modal over to the server's outcome in place, without rebuilding it. An equal
// outcome returns early, so the reason line and a running count are left alone.
void BattleResultModalView::RefreshConfirmedOutcome(MatchOutcome confirmedOutcome) {
    Node* root = root_.Get();
    if (!root || !trophyDelta_.Get() || confirmedOutcome == outcome_) return;
    if (confirmedOutcome != MatchOutcome::Defeat)
        if (auto* sheet = root->GetComponent<ResultAdvice>()) sheet->Dismiss();
    outcome_ = confirmedOutcome;
    const bool victory = confirmedOutcome == MatchOutcome::Victory;
    if (BattlePresentationArt* art = versusArt_.Get()) {
        Platform::Canvas::RawImage* image = art->Image();
        Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device;
        if (image && device)
            if (auto texture = device->LoadTexture(Platform::AssetDatabase::Default(), VersusArt(confirmedOutcome))) {
                // A failed load skips this and leaves the earlier backdrop up. The crop is updated
                // after the texture is set, so that it works from the new one.
                image->SetTexture(texture->Handle());
                art->UpdateCrop();
            }
    }
    if (RawImage* crest = crest_.Get()) crest->SetTexture(UI::KitIcons::Crest(CrestOf(confirmedOutcome)));
    if (Text* title = title_.Get()) title->SetText(ResolveTitle(Core::Records::MatchMode::Versus, confirmedOutcome));
    if (Text* reason = reason_.Get()) {
        // The recap subtitle left the line literal: it then takes the text already translated.
        auto* localised = reason->GetNode().GetComponent<UI::VexmoorText>();
        reason->SetText(localised && localised->IsLiteral() ? UI::GameLanguage::Translate("戰果已確認") : "戰果已確認");
    }
    Skin(versusHeader_.Get(), victory, HeaderTint);
    Skin(versusSummary_.Get(), victory, SummaryTint);
    if (Image* artwork = versusPrimaryArtwork_.Get()) UI::CrystalUi::Surface(*artwork, victory ? 2 : 0);
    if (Image* icon = trophyGraphic_.Get()) icon->SetColor(victory ? Color::White() : IconTint);
    // Covers a modal whose trophy count never started; an existing animation gets the new resting
    // colour below and redraws at its present progress, keeping the numbers.
    if (Image* glow = trophyGlow_.Get()) glow->SetColor(BattleResultTrophyAnimation::GlowColor(victory));
    if (auto* animation = trophyDelta_.Get()->GetNode().GetComponent<BattleResultTrophyAnimation>())
        animation->RefreshOutcome(confirmedOutcome);
}

// Adds the tips button in the middle of the row, from 0.352 to 0.648 of its width. It brings its
// own inset and black label, so it matches the other buttons whether or not the text pass in
// BuildVersus reaches it.
Button& BattleResultModalView::AddPaperButton(Node& row, std::function<void()> open) {
    Button& button = IllustratedAction("BattleTips", row, "戰術建議", {0.352f, 0}, {0.648f, 1}, std::move(open), false);
    Node* artwork = button.GetNode().FindChild("Artwork");
    if (artwork) {
        WhiteInset(*artwork);
        if (Node* label = artwork->FindChild("Label"))
            if (auto* text = label->GetComponent<Text>()) text->SetColor(Black);
    }
    return button;
}

} // namespace Pelloran::Screens::Battle
