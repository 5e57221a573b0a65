// A hero's constellation ranks on the detail tabs: the record list, its cards and the star-fate ribbon.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/base/number_format.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Heroes {

namespace Ui = Platform::Canvas;
using Platform::Color;
using UI::GameLanguage;
using UI::HeroDetailStyle;
using UI::StarCourtArt;
using Ui::TextAnchor;
using UI::UiFactory;
using Cut = UI::StarCourtMedal::Cut;

namespace {

// The two accents colour the seal, state label and shard bar of a record card that is not
// unlocked: NextAccent for the rank right after the hero's reached one, LockedAccent for those
// further on.
constexpr Color NextAccent = Color::FromBytes(132, 78, 26, 255);
constexpr Color LockedAccent = Color::FromBytes(94, 88, 84, 255);
// Alpha is about a quarter, so the wash on the next rank's card lets the page beneath show
// through. Other cards get a fully transparent panel.
constexpr Color NextTint{0.89411765f, 0.75686276f, 0.4862745f, 0.25490198f};
constexpr Color RibbonTint{0.09411765f, 0.27058825f, 0.26666668f, 0.99215686f};
constexpr Color TrailColour{0.78039217f, 0.6313726f, 0.35686275f, 0.59607846f};
constexpr Color DimEnamel{0.6313726f, 0.6431373f, 0.6039216f, 0.96862745f};

// The next rank is the locked one directly above the reached rank. With Constellation at 2, only
// index 3 qualifies; without progression data the reached rank counts as 0, so index 1 does.
// CanUnlock plays no part, so a rank can be next while its unlock is still out of reach.
bool IsNext(const UnitDetailTabsContext& context, const UnitDetailConstellationNodeContext& node) {
    const int32_t reached = context.Progression ? context.Progression->Constellation : 0;
    return !node.Unlocked && node.Index == reached + 1;
}

Color Accent(const UnitDetailTabsContext& context, const UnitDetailConstellationNodeContext& node) {
    if (node.Unlocked) return HeroDetailStyle::Teal;
    return IsNext(context, node) ? NextAccent : LockedAccent;
}

// The order of the tests decides the wording: unlocked wins over unlockable, and unlockable wins
// over next, so the "next" wording appears only while the rank cannot be activated yet. The views
// point at string literals and stay valid for the whole run.
std::string_view StateText(const UnitDetailTabsContext& context, const UnitDetailConstellationNodeContext& node) {
    if (node.Unlocked) return "已啟動";
    if (node.CanUnlock) return "可啟動";
    return IsNext(context, node) ? "下一階" : "未解鎖";
}

// Used in node names for the card and its button. A record without an id falls back to its rank
// number, so the names still differ between ranks.
std::string IdText(const UnitDetailConstellationNodeContext& node) {
    return node.Id.empty() ? std::to_string(node.Index) : node.Id;
}

// For decorations placed by anchors inside a card. The card's vertical layout group would
// otherwise stack them as rows among the text.
void OutOfLayout(Ui::Node& node) { node.AddComponent<Ui::LayoutElement>().SetIgnoreLayout(true); }

void PreferHeight(Ui::Node& node, float height) {
    node.GetOrAddComponent<Ui::LayoutElement>().SetPreferredHeight(height);
}

// Share of the shard cost already owned, used as the bar's right anchor. A missing, zero or
// negative cost gives 0 and avoids the division; 30 of 40 gives 0.75, and 55 of 40 is held at 1 so
// the fill cannot run past its track.
float ShardFraction(const UnitDetailConstellationNodeContext& node) {
    if (!node.ShardsRequired || *node.ShardsRequired <= 0) return 0;
    return std::clamp(static_cast<float>(node.ShardsOwned) / static_cast<float>(*node.ShardsRequired), 0.0f, 1.0f);
}

// What an unlock tap on a record card holds: the card's inputs, and whether its request is out.
struct CardUnlock {
    UnitDetailTabsContext Context;
    UnitDetailConstellationNodeContext Node;
    // When set, it takes the tap alone and neither unlock request is sent.
    std::function<void(int32_t)> Activate;
    // Held as a Ref because the answer may arrive after the page has been torn down; Get() is
    // checked before each use.
    Ui::Ref<Ui::Node> Card;
    Ui::Ref<Ui::Button> Button;
    // Not reset anywhere: a failed request gets a fresh card with its own CardUnlock, where this
    // starts false again.
    bool Sent = false;
};

// The card as the shell's answer leaves it, in the old card's place: unlocked after a success, the
// button back after a failure.
void Rebuild(const std::shared_ptr<CardUnlock>& unlock, bool completed) {
    Ui::Node* old = unlock->Card.Get();
    // The answer can come after the card or its list is gone; then there is nothing to replace and
    // the result is dropped here.
    if (!old || old->IsDestroyed() || !old->Parent()) return;
    Ui::Node& content = *old->Parent();
    // Read before the old card is touched, since the replacement has to land on this position.
    const int index = old->SiblingIndex();
    UnitDetailConstellationNodeContext node = unlock->Node;
    // Only this copy of the record is changed, so the new card shows the unlocked state without
    // waiting for new data. After a failure the copy stays as it was and the card comes back with
    // a working button.
    if (completed) {
        node.Unlocked = true;
        node.CanUnlock = false;
    }
    // Hides the old card at once, so it takes no room in the list beside its replacement even if
    // it is still present for a while.
    old->SetActive(false);
    // The tap that led here may still be running on the old card's button.
    old->Destroy();
    UnitDetailTabsView::BuildConstellationCard(content, unlock->Context, node, unlock->Activate);
    // BuildConstellationCard appends, so the new card is the last child and is moved from there.
    // Replacing the third of six cards puts it back at index 2 instead of at the bottom.
    content.Child(content.ChildCount() - 1).SetSiblingIndex(index);
}

// Tap handler of the unlock button. It tries three routes in order: the caller's own handler, the
// request that reports a result, then the plain request. The first one available ends the call.
void Unlock(const std::shared_ptr<CardUnlock>& unlock) {
    if (unlock->Activate) {
        unlock->Activate(unlock->Node.Index);
        return;
    }
    // One request per card: a second tap while the first is out would spend shards on the next rank.
    if (unlock->Sent) return;
    // Set before the request goes out, so an answer or another tap arriving during the call
    // already finds the card marked.
    unlock->Sent = true;
    if (Ui::Button* button = unlock->Button.Get()) button->SetInteractable(false);
    const std::string heroId = unlock->Context.Definition ? unlock->Context.Definition->Id() : std::string();
    // Preferred over the plain request because its answer lets the card rebuild itself. The
    // callback holds the shared state, which keeps the inputs alive until the shell answers, even
    // if the card is gone by then.
    if (unlock->Context.RequestConstellationUnlockResult) {
        auto answered = std::make_shared<bool>(false);
        unlock->Context.RequestConstellationUnlockResult(heroId, [unlock, answered](bool completed) {
            // Only the first answer counts; a repeated call must not start a second rebuild.
            if (*answered) return;
            *answered = true;
            Rebuild(unlock, completed);
        });
        return;
    }
    // This route brings no answer back to the card, so its button stays disabled and Sent stays
    // true for as long as this card exists.
    unlock->Context.RequestConstellationUnlock(heroId);
}

// Adds the cost row to a card that is not unlocked yet: the requirement line, a bar if shards are
// the cost, and the button if the rank can be unlocked and the context offers a request. An
// activate handler alone does not bring up the button.
void BuildMaterials(Ui::Node& card, const UnitDetailTabsContext& context,
                    const UnitDetailConstellationNodeContext& node, std::function<void(int32_t)> activate) {
    const Color accent = Accent(context, node);
    Ui::Node& materials = UiFactory::Rect("NodeMaterials", card, {0, 0}, {1, 1});
    // The taller row makes room for the button.
    PreferHeight(materials, node.CanUnlock ? 68.0f : 47.0f);
    const bool shards = node.ShardsRequired && *node.ShardsRequired > 0;

    Ui::Text& requirement = UiFactory::Text("NodeRequirement", materials, "", 23, HeroDetailStyle::Ink,
                                            TextAnchor::MiddleLeft, {0, 0.2f}, {0.71f, 1});
    if (shards) {
        // Both numbers are formatted now and captured by value, so the text callback does not
        // depend on the node after this call returns.
        const std::string owned = GameLanguage::Number(node.ShardsOwned, "N0");
        const std::string needed = GameLanguage::Number(*node.ShardsRequired, "N0");
        UI::VexmoorText::Reformat(
            requirement, [owned, needed] { return GameLanguage::Format("星命碎片　{0} / {1}", owned, needed); });
    } else {
        UI::VexmoorText::Reformat(requirement,
                                  [source = node.RequiredResource] { return GameLanguage::TranslateNumbers(source); });
    }
    GameLanguage::FitLine(requirement, 16);

    if (shards) {
        // With a button in the row the track stops at 0.68 of the width, short of the button's
        // left edge at 0.74; otherwise it spans the whole row.
        Ui::Image& track = UiFactory::Panel("ShardTrack", materials, HeroDetailStyle::Mist, {0, 0},
                                            {node.CanUnlock ? 0.68f : 1.0f, 0}, {0, 0}, {0, 5});
        track.SetRaycastTarget(false);
        Ui::Image& fill = UiFactory::Panel("ShardFill", track.GetNode(), accent, {0, 0}, {ShardFraction(node), 1});
        fill.SetRaycastTarget(false);
    }

    const bool route = context.RequestConstellationUnlock || context.RequestConstellationUnlockResult;
    if (!node.CanUnlock || !route) return;
    // Shared between the button's handler and the pending answer, so it outlives whichever of them
    // goes first.
    auto unlock = std::make_shared<CardUnlock>();
    unlock->Context = context;
    unlock->Node = node;
    unlock->Activate = std::move(activate);
    unlock->Card = &card;
    Ui::Button& button = UiFactory::RoyalButton(
        "UnlockConstellation_" + IdText(node), materials, "啟動星命", UI::OrluneUi::Surface(), UI::OrluneUi::Border(),
        [unlock] { Unlock(unlock); }, {0.74f, 0}, {1, 1}, {}, {}, 26, UI::UiSurfaceStyle::CommercialRounded);
    // Can only be filled in once the button exists, which is after its handler has captured the
    // state. The handler reads it at tap time, so the order works.
    unlock->Button = &button;
    if (Ui::Node* label = button.GetNode().FindChild("Label"))
        if (auto* text = label->GetComponent<Ui::Text>()) GameLanguage::FitLine(*text, 16);
}

} // namespace

// Joins description and effect with a line break, skipping a part that is empty or only
// whitespace. With a blank effect the result is the description alone, with no trailing break;
// with both blank it is an empty string.
std::string UnitDetailTabsView::ConstellationText(const UnitDetailConstellationNodeContext& node) {
    std::vector<std::string> parts;
    for (const std::string* source : {&node.Description, &node.Effect}) {
        std::string text = GameLanguage::SkillDescription(*source);
        if (text.find_first_not_of(" \t\r\n") != std::string::npos) parts.push_back(std::move(text));
    }
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "\n" : "") + parts[i];
    return joined;
}

// Builds the record page: a header strip across the top with the unlocked count, and below it a
// scrolling list with one card per rank, in the order the context gives them.
void UnitDetailTabsView::BuildConstellations(Ui::Node& pane, const UnitDetailTabsContext& context,
                                             std::function<void(int32_t index)> activate) {
    const auto& nodes = context.Constellations;
    const auto unlocked = std::count_if(nodes.begin(), nodes.end(), [](const auto& n) { return n.Unlocked; });
    const auto total = static_cast<int64_t>(nodes.size());

    Ui::Node& chapter = UiFactory::Rect("ConstellationChapter", pane, {0.02f, 0.913f}, {0.98f, 1});
    Ui::Text& title = UiFactory::DisplayText("ChapterTitle", chapter, "星命紀錄", 37, HeroDetailStyle::Ink,
                                             TextAnchor::MiddleLeft, {0, 0.07f}, {0.56f, 1});
    HeroDetailStyle::Heading(title);
    GameLanguage::FitLine(title, 24);
    Ui::Text& progress = UiFactory::Text("ChapterProgress", chapter, "", 25, HeroDetailStyle::Teal,
                                         TextAnchor::MiddleRight, {0.55f, 0.07f}, {1, 1});
    UI::VexmoorText::Reformat(progress, [unlocked, total] {
        return GameLanguage::Format("已啟動　{0} / {1}", static_cast<int64_t>(unlocked), total);
    });
    GameLanguage::FitLine(progress, 16);
    UiFactory::Panel("ChapterRule", chapter, HeroDetailStyle::Rule, {0, 0}, {1, 0}, {0, 0}, {0, 3})
        .SetRaycastTarget(false);

    // Draws nothing itself, as its alpha is 0; it carries the mask that clips the cards and the
    // scroll component.
    Ui::Image& viewport = UiFactory::Panel("DetailConstellationViewport", pane, Color{0, 0, 0, 0}, {0, 0}, {1, 0.905f});
    viewport.GetNode().AddComponent<Ui::RectMask>();
    Ui::Node& list = UiFactory::Rect("DetailConstellationList", viewport.GetNode(), {0, 1}, {1, 1});
    // Pinned at the top edge, so the list grows downwards as cards add height and starts at the
    // first rank.
    list.Transform().SetPivot({0.5f, 1});
    auto& column = list.AddComponent<Ui::VerticalLayoutGroup>();
    column.SetPadding({4, 4, 8, 24});
    const UI::UIThemeDefinition* theme = context.Theme;
    // A missing theme, or one without spacing values, falls back to 12.
    column.SetSpacing(theme && theme->Spacing ? theme->Spacing->Small : 12.0f);
    column.SetChildControlSize(true, true);
    // Cards stretch to the full width but keep their own height; the fitter below then sizes the
    // list to the sum, which is what the scroll range depends on.
    column.SetChildForceExpand(true, false);
    list.AddComponent<Ui::ContentSizeFitter>().SetVerticalFit(Ui::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = viewport.GetNode().AddComponent<Ui::ScrollRect>();
    scroll.SetViewport(&viewport.GetNode());
    scroll.SetContent(&list);
    scroll.SetAxes(false, true);

    // The handler is copied into each card, so it must not be moved from inside this loop.
    for (const UnitDetailConstellationNodeContext& node : nodes) BuildConstellationCard(list, context, node, activate);
}

// Appends exactly one card as the last child of content. Rebuild depends on that when it puts a
// replacement in place, so anything added to content after the card would be moved instead.
void UnitDetailTabsView::BuildConstellationCard(Ui::Node& content, const UnitDetailTabsContext& context,
                                                const UnitDetailConstellationNodeContext& node,
                                                std::function<void(int32_t index)> activate) {
    const Color accent = Accent(context, node);
    Ui::Image& panel = UiFactory::Panel("DetailConstellationNode_" + IdText(node), content,
                                        IsNext(context, node) ? NextTint : Color{0, 0, 0, 0}, {0, 0}, {1, 1});
    Ui::Node& card = panel.GetNode();
    auto& column = card.AddComponent<Ui::VerticalLayoutGroup>();
    // The 110 on the left keeps the text rows clear of the seal, which reaches to 87, and of the
    // rail at 49 to 52. The divider repeats the 110 and 18 as its side offsets.
    column.SetPadding({110, 18, 14, 19});
    column.SetSpacing(6);
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(true, false);
    // Keeps a card with little text tall enough for the seal, whose lower edge lies 86 below the
    // top.
    card.AddComponent<Ui::LayoutElement>().SetMinHeight(140);

    // Runs 8 past the card at both ends, so the rails of neighbouring cards bridge the gap between
    // them: at a spacing of 12 they overlap by 4 and read as one line. It is added before the
    // seal, which covers it.
    Ui::Image& rail = UiFactory::Panel("StarRail", card, HeroDetailStyle::Rule, {0, 0}, {0, 1}, {49, -8}, {52, 8});
    rail.SetRaycastTarget(false);
    OutOfLayout(rail.GetNode());
    // A 73-unit circle centred at 50.5, the same centre line as the rail.
    Ui::Node& seal =
        UiFactory::CirclePanel("RankSeal", card, HeroDetailStyle::Gold, {0, 1}, {0, 1}, {14, -86}, {87, -13});
    OutOfLayout(seal);
    // The inset of 5 on each side leaves a gold ring around the accent-coloured face.
    Ui::Node& face = UiFactory::CirclePanel("SealFace", seal, accent, {0, 0}, {1, 1}, {5, 5}, {-5, -5});
    // Two digits at least, so rank 3 shows as 03.
    Ui::Text& index = UiFactory::DisplayText("NodeIndex", face, Platform::NumberFormat::Format(node.Index, "00"), 30,
                                             Color::White(), TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    UI::VexmoorText::Literal(index);
    Ui::Image& divider =
        UiFactory::Panel("Divider", card, HeroDetailStyle::Rule, {0, 0}, {1, 0}, {110, 0}, {-18, 1.5f});
    divider.SetRaycastTarget(false);
    OutOfLayout(divider.GetNode());

    Ui::Node& heading = UiFactory::Rect("NodeHeading", card, {0, 0}, {1, 1});
    PreferHeight(heading, 53);
    Ui::Text& name = UiFactory::DisplayText("NodeName", heading, "", 35, HeroDetailStyle::Ink, TextAnchor::MiddleLeft,
                                            {0, 0}, {0.75f, 1});
    name.SetFont(UI::GameTypography::BoldFont());
    UI::VexmoorText::Reformat(name, [source = node.Name] { return GameLanguage::TranslateNumbers(source); });
    name.SetHorizontalOverflow(Ui::HorizontalWrapMode::Overflow);
    name.SetBestFit(true, 23, 35);
    Ui::Text& state = UiFactory::Text("NodeState", heading, StateText(context, node), 24, accent,
                                      TextAnchor::MiddleRight, {0.76f, 0}, {1, 1});
    GameLanguage::FitLine(state, 16);

    Ui::Text& description =
        UiFactory::Text("NodeDescription", card, "", 29, HeroDetailStyle::Ink, TextAnchor::MiddleLeft, {0, 0}, {1, 1});
    description.SetFont(UI::GameTypography::BodyFont());
    description.SetFontStyle(Ui::FontStyle::Normal);
    description.SetLineSpacing(1.12f);
    // Captures a copy of the whole record, because the text is put together inside the callback
    // and not here.
    UI::VexmoorText::Reformat(description, [node] { return ConstellationText(node); });

    // An unlocked rank has no cost row, so the rebuild after a successful unlock also drops the
    // shard bar and the button.
    if (!node.Unlocked) BuildMaterials(card, context, node, std::move(activate));
}

// Builds the compact summary strip: up to five ranks as medals along a trail, each a shortcut to
// that rank on the chart page.
void UnitDetailTabsView::BuildFateRibbon(Ui::Node& column, const UnitDetailTabsContext& context) {
    const auto& nodes = context.Constellations;
    // The strip has five places; further ranks are left out here, and the count below looks at the
    // same five only.
    const size_t count = std::min<size_t>(nodes.size(), 5);
    const auto unlocked = std::count_if(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(count),
                                        [](const auto& n) { return n.Unlocked; });
    const std::string heroId = context.Definition ? context.Definition->Id() : std::string();
    const Color heroColour = context.Definition ? context.Definition->DisplayColor() : StarCourtArt::Jade;

    Ui::Node& ribbon = StarCourtArt::Card(column, "FateRibbon", RibbonTint, 0, 0, 1, 1).GetNode();
    PreferHeight(ribbon, 276);
    StarCourtArt::Label(ribbon, "FateHeader", "星命", 31, 0.056f, 0.743f, 0.405f, 0.941f, TextAnchor::MiddleLeft,
                        std::nullopt, false);
    Ui::Text& progress = StarCourtArt::Label(ribbon, "FateProgress", "", 27, 0.424f, 0.743f, 0.944f, 0.941f,
                                             TextAnchor::MiddleRight, std::nullopt, false);
    UI::VexmoorText::Reformat(
        progress, [unlocked] { return GameLanguage::Format("{0} / {1} 已啟動", static_cast<int64_t>(unlocked), 5); });
    // Added before the stations so that the medals are drawn over the line.
    UiFactory::Panel("Trail", ribbon, TrailColour, {0.145f, 0.487f}, {0.855f, 0.496f}).SetRaycastTarget(false);

    for (size_t i = 0; i < count; ++i) {
        const UnitDetailConstellationNodeContext& node = nodes[i];
        const int32_t tier = node.Index;
        // Centres are 0.177 apart around the middle: 0.146, 0.323, 0.5, 0.677 and 0.854, matching
        // the ends of the trail. Boxes are 0.172 wide, so neighbouring touch areas stay just
        // apart. With fewer than five ranks the places fill from the left.
        const float x = 0.5f + (static_cast<float>(i) - 2.0f) * 0.177f;
        Ui::Node& box =
            StarCourtArt::Box(ribbon, "InspectFate_" + std::to_string(tier), x - 0.086f, 0.049f, x + 0.086f, 0.742f);
        Ui::Node& station = StarCourtArt::Square(box, "Station", 0.008f, 0.285f, 0.992f, 0.984f);
        StarCourtArt::Medal(station, "Gilt", Cut::Seal, node.Unlocked ? heroColour : StarCourtArt::Ink, 0, 0, 1, 1, 1);
        // Three looks for the emblem: full white when unlocked, ivory when it can be unlocked now,
        // dimmed otherwise.
        const Color enamel = node.Unlocked ? Color::White() : node.CanUnlock ? StarCourtArt::Ivory : DimEnamel;
        UnitConstellationArtView::PlaceEmblem(StarCourtArt::Box(station, "Motif", 0.162f, 0.162f, 0.838f, 0.838f),
                                              heroId, tier, enamel);
        if (node.Unlocked || node.CanUnlock) {
            UI::StarCourtMedal& spark = StarCourtArt::Medal(station, "Spark", Cut::Spark, StarCourtArt::Gilt, 0.014f,
                                                            0.617f, 0.294f, 0.897f, 1);
            // The first value grows by 0.34 per station, from 0 up to 1.36, so the sparks do not
            // all run with the same settings.
            spark.GetNode().AddComponent<UI::StarCourtMotion>().Configure(static_cast<float>(i) * 0.34f, 0, 0.5f, 0);
        }
        Ui::Text& name = StarCourtArt::Label(box, "StarName", "", 24, 0.003f, 0.001f, 0.997f, 0.3f,
                                             TextAnchor::MiddleCenter, std::nullopt, true);
        UI::VexmoorText::Reformat(name, [source = node.Name] { return GameLanguage::TranslateNumbers(source); });

        // The chart page opens on this rank, its ledger folded away.
        StarCourtArt::Touch(box, [at = Ui::Ref<Ui::Node>(&box), tier] {
            Ui::Node* from = at.Get();
            auto* tabs = from ? from->GetComponentInParent<UnitDetailTabsView>() : nullptr;
            // The pane is searched only after the tab switch has succeeded; a refused switch
            // leaves everything as it was.
            if (!tabs || !tabs->SelectTab("constellation")) return;
            Ui::Node* pane = tabs->Pane("constellation");
            if (!pane) return;
            std::vector<UnitConstellationArtView*> charts;
            pane->GetComponentsInChildren(charts, true);
            if (charts.empty()) return;
            charts.front()->ShowAllEffects(false);
            charts.front()->SelectNode(tier);
        });
    }
}

} // namespace Pelloran::Screens::Heroes
