/*
 * Builds the summon page for one gacha pool and words its prices, guarantee and rules.
 * GachaScreenView::Build chooses between that page and a notice with an optional retry, depending
 * on whether the context has a pool. The page reads tickets, pity count and prices once from the
 * profile and stores them in its labels, so a changed profile shows only after another Build. Its
 * buttons hand the number of pulls to the context's PullGacha; nothing is drawn or charged here.
 */
#include "screens/summons/gacha_screen_view.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "core/gacha/gacha_service.h"
#include "platform/base/number_format.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/meta_art/dialogue_view.h"
#include "screens/summons/gacha_presentation_controller.h"
#include "screens/summons/module_pool_view.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_illustrated_controls.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Summons {

namespace {

using Core::Gacha::GachaPoolDefinition;
using Core::Gacha::GachaRarity;
using Core::Profile::PlayerProfile;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;
using UI::GameLanguage;

constexpr Color LabelShadow{0.2f, 0.12f, 0.42f, 0.18f};
constexpr Vector2 LabelShadowDistance{0, -3};

// Reads the first inventory entry with the ticket id. A missing entry and a negative amount both
// count as 0.
int32_t Tickets(const PlayerProfile& profile) {
    for (const auto& entry : profile.Inventory)
        if (entry.ItemId == Core::Gacha::GachaService::TicketItemId) return std::max(0, entry.Amount);
    return 0;
}

// Progress is kept per pool, so the count comes from the entry with this pool's id; no entry or a
// negative count gives 0.
int32_t PullsSinceLegendary(const PlayerProfile& profile, const GachaPoolDefinition& pool) {
    for (const auto& entry : profile.GachaProgress)
        if (entry.PoolId == pool.poolId) return std::max(0, entry.PullsSinceLegendary);
    return 0;
}

std::string DiamondPrice(int32_t cost) { return Platform::NumberFormat::Composite("鑽石 {0:N0}", {cost}); }

std::string TicketPrice(int32_t count) { return Platform::NumberFormat::Composite("召喚券 ×{0}", {count}); }

// Tickets cover a pull completely or not at all. For ten pulls, 10 tickets show the ticket price,
// while 9 show the full diamond price with no mixing of the two. RulesText tells the player the
// same rule.
std::string PriceText(const PlayerProfile& profile, int32_t count, int32_t diamonds) {
    return Tickets(profile) >= count ? TicketPrice(count) : DiamondPrice(diamonds);
}

Text& Label(std::string name, Node& parent, std::string_view value, float size, Vector2 min, Vector2 max, Color color) {
    Text& label = UI::OrluneUi::Label(std::move(name), parent, value, size, min, max, color, TextAnchor::MiddleCenter);
    // Many of these labels lie on buttons; without raycasts they cannot take the tap from the
    // button beneath.
    label.SetRaycastTarget(false);
    auto& shadow = label.GetNode().AddComponent<Platform::Canvas::Shadow>();
    shadow.SetEffectColor(LabelShadow);
    shadow.SetEffectDistance(LabelShadowDistance);
    return label;
}

// A text filled in from numbers: shown translated now and again after each language change.
Text& NumberLabel(std::string name, Node& parent, std::function<std::string()> make, float size, Vector2 min,
                  Vector2 max, Color color) {
    // Starts empty because Reformat fills in the text. The function is kept for later language
    // changes, so it must own its values or capture them by copy.
    Text& label = Label(std::move(name), parent, "", size, min, max, color);
    return UI::VexmoorText::Reformat(label, std::move(make));
}

// A button with a title line above a cost line. The clear holder carries the Button, and the
// artwork beneath the labels is its target graphic but takes no raycasts. The cost arrives as
// finished text, and its function translates it again for the language in use.
void PullButton(Node& parent, std::string name, std::string_view title, std::string cost, Vector2 min, Vector2 max,
                bool primary, std::function<void()> action) {
    Node& holder = UI::UiFactory::Panel(std::move(name), parent, Color::Clear(), min, max).GetNode();
    auto& artwork = UI::UiFactory::Panel("Artwork", holder, Color::White(), {0, 0}, {1, 1});
    UI::CrystalUi::Surface(artwork, primary ? 2 : 0);
    artwork.SetRaycastTarget(false);
    auto& button = holder.AddComponent<Platform::Canvas::Button>();
    button.SetTargetGraphic(&artwork);
    UI::CrystalUi::OpaqueStates(button);
    UI::UiButtonFeedback::Attach(holder);
    button.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
    const Color ink = UI::CrystalUi::InkOn(primary ? 2 : 0);
    UI::GameLanguage::FitLine(Label("Title", holder, title, 35, {0.12f, 0.49f}, {0.88f, 0.85f}, ink), 24);
    UI::GameLanguage::FitLine(NumberLabel(
                                  "Cost", holder,
                                  [cost = std::move(cost)] { return GameLanguage::TranslateNumbers(cost); }, 26,
                                  {0.12f, 0.16f}, {0.88f, 0.46f}, ink),
                              18);
}

// The store's plaza: the authored picture, else the kit's painted night sky.
void Backdrop(Node& root) { UI::CrystalUi::Background(root, "SummonSanctum", UI::ShopStyleUi::BackdropResource); }

} // namespace

// Takes its words from the reveal, so the page and the result cards name a rarity alike.
std::string DorovoriGachaScreenView::RarityLabel(GachaRarity rarity) {
    return GachaPresentationController::RarityLabel(rarity);
}

std::string DorovoriGachaScreenView::SinglePriceText(const PlayerProfile& profile, const GachaPoolDefinition& pool) {
    return PriceText(profile, 1, pool.singleCost);
}

std::string DorovoriGachaScreenView::TenPriceText(const PlayerProfile& profile, const GachaPoolDefinition& pool) {
    return PriceText(profile, 10, pool.tenPullCost);
}

std::string DorovoriGachaScreenView::GuaranteeText(const PlayerProfile& profile, const GachaPoolDefinition& pool) {
    // A pity value below 1 means the pool has no such guarantee, and a general line is shown
    // instead of a count.
    if (pool.legendaryPity < 1) return "召喚新的星核夥伴";
    // With a pity of 80, 0 pulls since the last legendary gives 80 and 79 gives 1. A count at or
    // past 80 also gives 1, so the text cannot promise a hero within 0 pulls.
    const int32_t remaining = std::max(1, pool.legendaryPity - PullsSinceLegendary(profile, pool));
    return Platform::NumberFormat::Composite("再 {0} 抽內必得傳奇", {remaining});
}

// Returns finished text in the language of the moment. Unlike the labels it does not follow a
// later language change, so the info button asks for it again at each tap.
std::string DorovoriGachaScreenView::RulesText(const GachaPoolDefinition& pool) {
    auto label = [](GachaRarity rarity) { return GameLanguage::Translate(RarityLabel(rarity)); };
    std::string text = GameLanguage::Translate("基礎機率") + "\n";
    for (size_t i = 0; i < pool.rates.size(); ++i) {
        if (i > 0) text += "\n";
        // The chance as the decimal the published rate reads, not the float's binary tail.
        const double probability = std::stod(Platform::NumberFormat::ToShortestString(pool.rates[i].Probability));
        text += label(pool.rates[i].Rarity) + "   " + GameLanguage::Number(probability * 100, "0.######") + "%";
    }
    // The two guarantee lines appear only for pools that have them; this test matches the one in
    // GuaranteeText.
    if (pool.legendaryPity >= 1)
        text += "\n" + GameLanguage::Format("連續 {0} 抽內必得傳奇，獲得傳奇後重新計算。", pool.legendaryPity);
    if (pool.guaranteeTenPull)
        text += "\n" + GameLanguage::Format("十連至少一顆{0}以上英雄。", label(pool.tenPullMinimumRarity));
    text += "\n\n" + GameLanguage::Format("單抽 {0} 鑽石 · 十連 {1} 鑽石", pool.singleCost, pool.tenPullCost);
    text += "\n" + GameLanguage::Translate("召喚券足夠本次數量時優先使用。不足時全額使用鑽石，不扣除召喚券。");
    text += "\n\n" + GameLanguage::Translate("重複英雄轉為對應的碎片") + "\n";
    // Goes through the rates a second time, so the shard amounts follow the same order of rarities
    // as the chances above.
    for (size_t i = 0; i < pool.rates.size(); ++i) {
        if (i > 0) text += "\n";
        text += label(pool.rates[i].Rarity) + "   ×" + std::to_string(pool.DuplicateShards(pool.rates[i].Rarity));
    }
    text += "\n\n" + GameLanguage::Translate("跳過動畫不會影響已獲得的獎勵。");
    return text;
}

// Entry point that copes with a missing context or pool. The notice gets the context's retry
// action if there is one, else an empty function.
void GachaScreenView::Build(Node& root, const Commerce::StoreScreenContext* context) {
    if (context && context->GachaPool) {
        DorovoriGachaScreenView::Build(root, *context);
        return;
    }
    CommerceKit::CommerceUi::State(root, "召喚暫時無法開啟", "星核正在匯聚，請稍後再試。",
                                   context && context->Retry ? context->Retry : std::function<void()>());
}

void DorovoriGachaScreenView::Build(Node& root, const Commerce::StoreScreenContext& context) {
    // Covers a direct call without a pool. The null context leads the other Build to its notice,
    // without a retry action, so the two do not call each other in a loop.
    if (!context.GachaPool) {
        GachaScreenView::Build(root, nullptr);
        return;
    }
    // Static, so the reference below stays valid and the rest of the page needs no test for a
    // missing profile.
    static const PlayerProfile Empty;
    const PlayerProfile& profile = context.Profile ? *context.Profile : Empty;
    // Shares ownership, because the rules listener reads the pool long after this call has
    // returned.
    const std::shared_ptr<const GachaPoolDefinition> pool = context.GachaPool;

    Backdrop(root);

    // The fitter is on the section and not on the root, so the controls follow the safe area while
    // the backdrop still fills the whole screen.
    Node& section = UI::UiFactory::Rect("GachaSection", root, {0, 0}, {1, 1});
    section.AddComponent<UI::SafeAreaFitter>();

    // These values are taken once and copied into the label functions, which run again on a
    // language change when the profile reference may no longer be valid.
    const int32_t tickets = Tickets(profile);
    const int32_t pulls = PullsSinceLegendary(profile, *pool);
    const std::string single = SinglePriceText(profile, *pool);
    const std::string ten = TenPriceText(profile, *pool);

    ModulePoolView::BuildPoolBody(section, pool->title, profile.Currencies.Diamonds, false);

    Node& ticketPanel = UI::CrystalUi::Card("TicketBalancePanel", section, {0.2f, 0.732f}, {0.8f, 0.783f}, 1).GetNode();
    UI::ShopStyleUi::RewardIcon(ticketPanel, 2, {0.035f, 0.14f}, {0.2f, 0.86f});
    UI::GameLanguage::FitLine(NumberLabel(
                                  "TicketBalance", ticketPanel,
                                  [tickets] { return GameLanguage::Format("持有召喚券  {0:N0}", tickets); }, 29,
                                  {0.21f, 0.07f}, {0.96f, 0.93f}, UI::CrystalUi::InkOn(1)),
                              20);

    // Copied because the listeners outlive the context reference. The chest and the single button
    // both ask for 1 pull, the other button for 10, and an empty function makes the tap do
    // nothing.
    auto pull = context.PullGacha;
    // The rectangle selects the upper left quarter of the 2 by 2 chest sheet, which is the closed
    // chest: x from 0 to 0.5 and y from 0.5 to 1, counted from the bottom.
    auto& chest = UI::LobbyIllustratedControls::Button(
        "SummonChest", section, DorovoriSummonAnimation::ChestResource, {0, 0.5f, 0.5f, 0.5f}, 1, {0.14f, 0.398f},
        {0.86f, 0.726f},
        [pull] {
            if (pull) pull(1);
        },
        0);
    if (Node* art = chest.GetNode().FindDescendant("Artwork"))
        if (auto* image = art->GetComponent<Platform::Canvas::RawImage>()) {
            // Sets the sheet from ChestTexture, which falls back to a painted one, so the chest
            // has a picture without authored art as well. White leaves its colours untinted.
            image->SetTexture(DorovoriSummonAnimation::ChestTexture());
            image->SetColor(Color::White());
        }
    UI::UiButtonFeedback::Attach(chest.GetNode());

    UI::GameLanguage::FitLine(
        NumberLabel(
            "ChestHint", section,
            [single] { return GameLanguage::Format("點擊寶箱單抽 · {0}", GameLanguage::TranslateNumbers(single)); }, 27,
            {0.07f, 0.35f}, {0.93f, 0.395f}, UI::OrluneUi::Text()),
        20);

    Node& pity = UI::CrystalUi::Card("PityInformation", section, {0.055f, 0.247f}, {0.945f, 0.348f}, 0).GetNode();
    // Worded once with its number in place; the label function then translates the whole line for
    // the current language.
    const std::string guarantee = GuaranteeText(profile, *pool);
    UI::GameLanguage::FitLine(NumberLabel(
                                  "Guarantee", pity, [guarantee] { return GameLanguage::TranslateNumbers(guarantee); },
                                  35, {0.05f, 0.55f}, {0.95f, 0.92f}, UI::CrystalUi::Ink()),
                              24);
    // The bar shows pulls as a share of the pity, for example 20 of 80 fills a quarter. The lower
    // limit of 1 avoids dividing by zero for a pool without pity.
    UI::CommercialUi::ProgressTrack("PityProgress", pity,
                                    static_cast<float>(pulls) / static_cast<float>(std::max(1, pool->legendaryPity)),
                                    UI::OrluneUi::Gold(), {0.1f, 0.38f}, {0.9f, 0.48f});
    const bool guaranteeTen = pool->guaranteeTenPull;
    const GachaRarity minimum = pool->tenPullMinimumRarity;
    UI::GameLanguage::FitLine(NumberLabel(
                                  "GuaranteeRule", pity,
                                  [guaranteeTen, minimum] {
                                      // Translates the rarity inside the function, so that both
                                      // the sentence and the name within it change with the
                                      // language.
                                      if (!guaranteeTen) return GameLanguage::Translate("依公開機率召喚");
                                      return GameLanguage::Format("十連至少一顆{0}以上英雄",
                                                                  GameLanguage::Translate(RarityLabel(minimum)));
                                  },
                                  26, {0.05f, 0.07f}, {0.95f, 0.32f}, UI::CrystalUi::MutedInk()),
                              18);

    PullButton(section, "SinglePull", "召喚一次", single, {0.055f, 0.153f}, {0.485f, 0.243f}, false, [pull] {
        if (pull) pull(1);
    });
    PullButton(section, "TenPull", "召喚十次", ten, {0.515f, 0.153f}, {0.945f, 0.243f}, true, [pull] {
        if (pull) pull(10);
    });

    // The panel is invisible and serves as the tap area for the text link, so the button has no
    // state transition to draw.
    Node& info =
        UI::UiFactory::Panel("ProbabilityInfo", section, Color::Clear(), {0.23f, 0.12f}, {0.77f, 0.151f}).GetNode();
    auto& infoButton = info.AddComponent<Platform::Canvas::Button>();
    infoButton.SetTargetGraphic(info.GetComponent<Platform::Canvas::Image>());
    infoButton.SetTransition(Platform::Canvas::Selectable::Transition::None);
    UI::UiButtonFeedback::Attach(info);
    UI::GameLanguage::FitLine(Label("Label", info, "公開機率與召喚規則  ›", 26, {0, 0}, {1, 1}, UI::OrluneUi::Muted()),
                              18);

    // The one rules dialogue this page may have open.
    auto open = std::make_shared<Platform::Canvas::Ref<Node>>();
    // A reference and not a plain pointer, since the listener must be able to tell that the page
    // has gone.
    Platform::Canvas::Ref<Node> page = &root;
    auto showInformation = context.ShowInformation;
    infoButton.AddClickListener([open, page, pool, showInformation] {
        Audio::GameAudioService::PlayUiClick();
        const std::string text = RulesText(*pool);
        // A host that supplies its own information view takes precedence, and the page then opens
        // no dialogue and keeps no track of one.
        if (showInformation) {
            showInformation("召喚機率與規則", text);
            return;
        }
        Node* parent = page.Get();
        // Stops when the page is gone or a rules dialogue is still open. The dialogue's close
        // callback shares this reference and clears it, so the next tap can open a new one.
        if (!parent || open->Get()) return;
        *open = &MetaArt::DialogueView::Build(*parent, "GachaRules", "召喚機率與規則", text, false, nullptr, nullptr,
                                              [open](Node*) { *open = nullptr; });
    });
}

} // namespace Pelloran::Screens::Summons
