/*
 * Builds and runs a screen that lists recommended teams, filtered by mode and tag, and copies a
 * chosen one into a target preset. Build copies the context, derives the filter values, lays out
 * the controls and then calls Refresh, which queries the service and draws one card per result.
 * The cycle buttons move an index, rewrite the labels and refresh, so the three indices are the
 * state that the queries and copy previews read. A copy request takes a fresh preview, passes it
 * to the host's confirmation and commits when that calls back. Callbacks reach the view through a
 * Ref and do nothing once it is gone.
 */
#include "screens/collection/recommended_teams_view.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/voyage/first_week.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Collection {

namespace Ui = Platform::Canvas;
using Core::Recommendations::RecommendationCopyCommitResult;
using Core::Recommendations::RecommendationCopyPreview;
using Core::Records::RecommendationDefinition;
using Platform::Color;
using UI::GameLanguage;
using UI::StarCourtArt;
using Ui::TextAnchor;
using UI::UiFactory;

namespace {

constexpr UI::UiSurfaceStyle Rounded = UI::UiSurfaceStyle::CommercialRounded;
// The trailing space is part of the prefix: Team cuts off exactly this much and parses the rest as
// a number.
constexpr std::string_view TeamPrefix = "隊伍 ";
// Shown both when a fresh preview refuses a copy without naming missing heroes and when the commit
// itself fails.
constexpr std::string_view Changed = "隊伍或收藏已變更，請重新確認。";

// Both views point at string literals, which live for the whole program, so the table owns
// nothing.
struct TitleRow {
    std::string_view Text;
    // Source text that Title still passes through Translate, not the final wording.
    std::string_view Shown;
};
// The modes and roles the authored teams use, and the names the player reads for them.
constexpr TitleRow Titles[] = {
    {"pvp", "對戰"},     {"boss", "首領"},    {"co-op", "合作"},   {"burst", "爆發"},         {"tempo", "節奏"},
    {"control", "控場"}, {"support", "支援"}, {"sustain", "續航"}, {"single-target", "單體"}, {"Challenge", "挑戰"},
    {"Endless", "無盡"}, {"Coop", "合作"},    {"Versus", "對戰"},
};

// Returns null when the button has no child named "Label" or that child carries no Text, so
// callers test before styling.
Ui::Text* LabelOf(Ui::Node& button) {
    Ui::Node* label = button.FindChild("Label");
    return label ? label->GetComponent<Ui::Text>() : nullptr;
}

// Accepts surrounding space and a leading plus, and needs the whole remainder to be digits with an
// optional minus. " +12 " gives 12, while "12a", an empty text and 2147483648, one past the
// int32_t range, give nullopt.
std::optional<int32_t> ParseInt32(std::string_view text) {
    std::string trimmed = Platform::Text::Trim(text);
    // Views the local string above, which must stay alive until parsing ends.
    std::string_view digits = trimmed;
    // from_chars does not accept a plus sign, so it is removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Checking the end pointer rejects trailing characters: for "12a" from_chars succeeds but
    // stops at the "a".
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The distinct entries ignoring case (the first kept), sorted, after the empty text that means all.
std::vector<std::string> FilterValues(const std::vector<RecommendationDefinition>& all,
                                      const std::vector<std::string>& (RecommendationDefinition::*field)() const) {
    // For "tempo", "Boss" and "boss" the result is "", "Boss", "tempo": the second spelling is
    // dropped, and the ordinal sort puts capitals before small letters.
    std::vector<std::string> values;
    for (const RecommendationDefinition& r : all)
        for (const std::string& v : (r.*field)())
            if (std::none_of(values.begin(), values.end(),
                             [&](const std::string& seen) { return Platform::Text::EqualsOrdinalIgnoreCase(seen, v); }))
                values.push_back(v);
    std::sort(values.begin(), values.end(),
              [](const std::string& a, const std::string& b) { return Platform::Text::CompareOrdinalUtf16(a, b) < 0; });
    // Added after the sort so that index 0 is the entry for no filter, which is also where
    // FindIndex lands when it finds nothing.
    values.insert(values.begin(), std::string());
    return values;
}

} // namespace

RecommendedTargetPreset::RecommendedTargetPreset(std::string_view presetId, std::string_view displayName)
    : presetId_(Platform::Text::Trim(presetId)), displayName_(Platform::Text::Trim(displayName)) {
    // Tested after trimming, so a name made of spaces also falls back to the id.
    if (displayName_.empty()) displayName_ = presetId_;
}

// Turns a stored team name into display text. "隊伍 3" is split so that the number 3 goes through a
// format string the language can reorder; "隊伍 A" does not parse and comes back unchanged, as does
// any other custom name.
std::string RecommendedTeamsView::Team(std::string_view name) {
    if (Platform::Text::IsBlank(name)) return GameLanguage::Translate("未選擇");
    if (Platform::Text::StartsWith(name, TeamPrefix))
        if (std::optional<int32_t> n = ParseInt32(name.substr(TeamPrefix.size())))
            return GameLanguage::Format("隊伍 {0}", *n);
    return std::string(name);
}

// Empty means the entry for no filter. The table match is case-sensitive, which is why "co-op" and
// "Coop" each have a row; a tag without a row is used as its own translation key.
std::string RecommendedTeamsView::Title(std::string_view tag) {
    if (tag.empty()) return GameLanguage::Translate("全部");
    for (const TitleRow& row : Titles)
        if (row.Text == tag) return GameLanguage::Translate(row.Shown);
    return GameLanguage::Translate(tag);
}

// Falls back to 0 for a blank or unknown value, so an outdated initial filter opens the screen
// unfiltered instead of failing.
int32_t RecommendedTeamsView::FindIndex(const std::vector<std::string>& values, std::string_view wanted) {
    if (Platform::Text::IsBlank(wanted)) return 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (Platform::Text::EqualsOrdinalIgnoreCase(values[i], wanted)) return static_cast<int32_t>(i);
    return 0;
}

// Preset ids are compared exactly, case included, unlike the filter values. The fallback 0 is
// returned even for an empty list, so whoever uses the index must still check its range.
int32_t RecommendedTeamsView::FindPresetIndex(const std::vector<RecommendedTargetPreset>& presets,
                                              std::string_view wanted) {
    if (Platform::Text::IsBlank(wanted)) return 0;
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].PresetId() == wanted) return static_cast<int32_t>(i);
    return 0;
}

// The arguments are checked before the component is added, so a failed call leaves the root as it
// was. The order after that matters: the filters read context_, the layout writes labels from the
// filter indices, and Refresh needs the list node that the layout creates.
RecommendedTeamsView& RecommendedTeamsView::Build(Ui::Node* root, const RecommendedTeamsContext* viewContext) {
    if (!root) throw Platform::ArgumentNullError("root");
    if (!viewContext || !viewContext->Service)
        throw Platform::ArgumentError("Recommendation service is required.", "viewContext");
    auto& view = root->AddComponent<RecommendedTeamsView>();
    view.context_ = *viewContext;
    view.PrepareFilters();
    view.BuildLayout(*root);
    view.Refresh();
    return view;
}

// The theme and its palette are each optional; if either is absent the kit's own palette is used.
const UI::UIPaletteTokens& RecommendedTeamsView::Palette() const {
    return context_.Theme && context_.Theme->Palette ? *context_.Theme->Palette : UI::UIThemeDefinition::Vexmoor();
}

// An empty string is a valid answer meaning every mode, while nullopt means the index is out of
// range. Callers here turn both into "" for the query.
std::optional<std::string> RecommendedTeamsView::SelectedMode() const {
    if (modeIndex_ < 0 || modeIndex_ >= static_cast<int32_t>(modes_.size())) return std::nullopt;
    return modes_[static_cast<size_t>(modeIndex_)];
}

std::optional<std::string> RecommendedTeamsView::SelectedTag() const {
    if (tagIndex_ < 0 || tagIndex_ >= static_cast<int32_t>(tags_.size())) return std::nullopt;
    return tags_[static_cast<size_t>(tagIndex_)];
}

// Gives nullopt when the host supplied no presets, since index 0 is then already out of range.
std::optional<std::string> RecommendedTeamsView::SelectedTargetPresetId() const {
    if (targetIndex_ < 0 || targetIndex_ >= static_cast<int32_t>(context_.TargetPresets.size())) return std::nullopt;
    return context_.TargetPresets[static_cast<size_t>(targetIndex_)].PresetId();
}

// The options come from the unfiltered query and are computed once, so choosing a mode does not
// shrink the list of tags. The indices are set after the lists because they are positions in them.
void RecommendedTeamsView::PrepareFilters() {
    const std::vector<RecommendationDefinition> all = context_.Service->Query("", "");
    modes_ = FilterValues(all, &RecommendationDefinition::SuitableModes);
    tags_ = FilterValues(all, &RecommendationDefinition::Tags);
    modeIndex_ = FindIndex(modes_, context_.InitialMode);
    tagIndex_ = FindIndex(tags_, context_.InitialTag);
    targetIndex_ = FindPresetIndex(context_.TargetPresets, context_.InitialTargetPresetId);
}

void RecommendedTeamsView::BuildLayout(Ui::Node& root) {
    const UI::UIPaletteTokens& palette = Palette();
    const UI::UIThemeDefinition* theme = context_.Theme;
    const float spacing = theme && theme->Spacing ? theme->Spacing->Small : 12.0f;
    // A size of zero or less counts as unset and becomes 34.
    const float sectionTitle =
        theme && theme->Typography && theme->Typography->SectionTitle > 0 ? theme->Typography->SectionTitle : 34.0f;
    // 26 is both the default and the floor: a theme body size of 20 becomes 26, and 30 stays 30.
    const float body = std::max(theme && theme->Typography ? theme->Typography->Body : 26.0f, 26.0f);

    Ui::Node& panel =
        UiFactory::RoyalCard("RecommendedTeamsPanel", root, UnitManagementThemeExtensions::PanelSurface(palette),
                             palette.CrystalCyan, {0, 0}, {1, 1}, {}, {}, Rounded)
            .GetNode();
    Ui::Text& title = UiFactory::DisplayText("RecommendedTitle", panel, "推薦編隊", sectionTitle, palette.PrimaryText,
                                             TextAnchor::MiddleLeft, {0.035f, 0.90f}, {0.40f, 0.985f});
    title.SetBestFit(true, 20, static_cast<int32_t>(sectionTitle));
    // Captured by the button callbacks instead of a bare this, so a press after the view is
    // destroyed finds null.
    Ui::Ref<RecommendedTeamsView> self = this;
    if (context_.OpenChart) {
        // Copied so that the callback depends on neither the view nor its context.
        auto chart = context_.OpenChart;
        Ui::Button& smart = StarCourtArt::Action(
            panel, "SmartForm", "依持有英雄編隊", [chart] { chart(); }, 0.438f, 0.904f, 0.975f, 0.989f, 30, true);
        // Moves the label's left edge to 0.182, about where the emblem placed next ends (0.184),
        // so the two do not overlap.
        if (Ui::Node* label = smart.GetNode().FindChild("Label")) label->Transform().SetAnchorMin({0.182f, 0.08f});
        Voyage::FirstWeek::Mark(smart.GetNode(), Voyage::FirstWeek::CrewEmblem, 0.023f, 0.072f, 0.184f, 0.926f);
    }

    Ui::Node& controls = UiFactory::Rect("RecommendationControls", panel, {0.025f, 0.80f}, {0.975f, 0.90f});
    auto& row = controls.AddComponent<Ui::HorizontalLayoutGroup>();
    row.SetSpacing(spacing);
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(true, true);
    struct Control {
        const char* name;
        void (RecommendedTeamsView::*cycle)();
        // Points at the view's own Ref member, letting the loop store each label it creates where
        // UpdateControlLabels looks for it.
        Ui::Ref<Ui::Text>* label;
    };
    const Control cyclers[] = {{"RecommendationMode", &RecommendedTeamsView::CycleMode, &modeLabel_},
                               {"RecommendationTag", &RecommendedTeamsView::CycleTag, &tagLabel_},
                               {"RecommendationTargetPreset", &RecommendedTeamsView::CycleTarget, &targetLabel_}};
    for (const Control& c : cyclers) {
        // Copied out of the table because the table is local to this method and the callback runs
        // later.
        auto cycle = c.cycle;
        Ui::Button& button = UiFactory::FlatButton(
            c.name, controls, "", {0.14f, 0.24f, 0.46f, 1}, palette.CrystalCyan,
            [self, cycle] {
                if (RecommendedTeamsView* v = self.Get()) (v->*cycle)();
            },
            {0, 0}, {1, 1}, {}, {}, body, Rounded);
        if (Ui::Text* label = LabelOf(button.GetNode())) {
            StarCourtArt::Style(*label, 28, false);
            *c.label = label;
        }
    }

    Ui::Image& viewport = UiFactory::Panel("RecommendedTeamsViewport", panel, {0.025f, 0.05f, 0.13f, 0.94f},
                                           {0.025f, 0.105f}, {0.975f, 0.79f});
    viewport.GetNode().AddComponent<Ui::RectMask>();
    // Anchored to the viewport's top edge with the pivot at its top, so the list grows downward as
    // cards are added.
    Ui::Node& list = UiFactory::Rect("RecommendedTeamsList", viewport.GetNode(), {0, 1}, {1, 1});
    list.Transform().SetPivot({0.5f, 1});
    list.Transform().SetOffsets({14, 0}, {-28, 0});
    auto& layout = list.AddComponent<Ui::VerticalLayoutGroup>();
    layout.SetPadding({10, 10, 14, 18});
    layout.SetSpacing(spacing);
    layout.SetChildControlSize(true, true);
    layout.SetChildForceExpand(true, false);
    // Takes the height from the layout group, which gives the scroll its range. Two cards of 510
    // with a spacing of 12 need 1032 plus the vertical padding.
    list.AddComponent<Ui::ContentSizeFitter>().SetVerticalFit(Ui::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = viewport.GetNode().AddComponent<Ui::ScrollRect>();
    scroll.SetViewport(&viewport.GetNode());
    scroll.SetContent(&list);
    scroll.SetAxes(false, true);
    scroll.SetMovementType(Ui::ScrollRect::MovementType::Elastic);
    list_ = &list;

    Ui::Text& status = UiFactory::Text("RecommendationCopyStatus", panel, "", body, palette.MutedText,
                                       TextAnchor::MiddleCenter, {0.035f, 0.015f}, {0.965f, 0.095f});
    status.SetBestFit(true, 16, static_cast<int32_t>(body));
    status_ = &status;
    // The cycle buttons were created with empty text, so this must come after their label refs are
    // stored.
    UpdateControlLabels();
}

// Each closure holds its own copy of the selected value, not a reference to a local, so it stays
// valid if it runs after this method returns. With no mode chosen the text is built from "模式 ·
// {0}" and the title for an empty tag.
void RecommendedTeamsView::UpdateControlLabels() {
    const std::string mode = SelectedMode().value_or("");
    const std::string tag = SelectedTag().value_or("");
    std::string target;
    if (targetIndex_ >= 0 && targetIndex_ < static_cast<int32_t>(context_.TargetPresets.size()))
        target = context_.TargetPresets[static_cast<size_t>(targetIndex_)].DisplayName();
    if (Ui::Text* label = modeLabel_.Get())
        UI::VexmoorText::Reformat(*label, [mode] { return GameLanguage::Format("模式 · {0}", Title(mode)); });
    if (Ui::Text* label = tagLabel_.Get())
        UI::VexmoorText::Reformat(*label, [tag] { return GameLanguage::Format("定位 · {0}", Title(tag)); });
    if (Ui::Text* label = targetLabel_.Get())
        UI::VexmoorText::Reformat(*label, [target] { return GameLanguage::Format("複製到 · {0}", Team(target)); });
}

namespace {
// Steps forward and wraps: with three entries the index goes 0, 1, 2, 0. An empty list stays at 0,
// which the Selected methods report as nullopt.
int32_t Advance(int32_t index, size_t count) {
    if (count == 0) return 0;
    return index + 1 >= static_cast<int32_t>(count) ? 0 : index + 1;
}
} // namespace

void RecommendedTeamsView::CycleMode() {
    modeIndex_ = Advance(modeIndex_, modes_.size());
    UpdateControlLabels();
    Refresh();
}

void RecommendedTeamsView::CycleTag() {
    tagIndex_ = Advance(tagIndex_, tags_.size());
    UpdateControlLabels();
    Refresh();
}

// The list of teams does not depend on the target, but each card's preview does, so the cards must
// be rebuilt to update their copy buttons and missing heroes.
void RecommendedTeamsView::CycleTarget() {
    targetIndex_ = Advance(targetIndex_, context_.TargetPresets.size());
    UpdateControlLabels();
    Refresh();
}

// Skips null entries and returns null for an unknown id. The pointer is borrowed from
// context_.Units and must not be kept beyond it.
const Core::Units::UnitDefinition* RecommendedTeamsView::UnitOf(std::string_view unitId) const {
    for (const auto& unit : context_.Units)
        if (unit && unit->Id() == unitId) return unit.get();
    return nullptr;
}

bool RecommendedTeamsView::Owned(std::string_view unitId) const {
    return std::find(context_.OwnedUnitIds.begin(), context_.OwnedUnitIds.end(), unitId) != context_.OwnedUnitIds.end();
}

// Names the missing heroes, falling back to the raw id when the unit is unknown or has no display
// name, so none drops out of the message.
std::string RecommendedTeamsView::Missing(const RecommendationCopyPreview& preview) const {
    if (preview.MissingUnitIds().empty()) return GameLanguage::Translate("英雄齊全");
    std::vector<std::string> names;
    for (const std::string& id : preview.MissingUnitIds()) {
        const Core::Units::UnitDefinition* unit = UnitOf(id);
        names.push_back(GameLanguage::Translate(unit && !unit->DisplayName().empty() ? unit->DisplayName() : id));
    }
    return GameLanguage::Format("尚缺 {0}", Platform::Text::Join(names, " · "));
}

// Asks the service anew on each call, so the answer reflects the target selected now. Without a
// target the preset id sent is "".
RecommendationCopyPreview RecommendedTeamsView::PreviewFor(const std::string& recommendationId) const {
    return context_.Service->PreviewCopy(recommendationId, SelectedTargetPresetId().value_or(""),
                                         context_.OwnedUnitIds);
}

void RecommendedTeamsView::Refresh() {
    Ui::Node* list = list_.Get();
    if (!list) return;
    // Children are removed from the end until none is left. The loop ends because DestroyImmediate
    // takes the child out at once; a deferred destroy would leave the count unchanged and spin
    // forever.
    while (list->ChildCount() > 0) {
        Ui::Node& child = list->Child(list->ChildCount() - 1);
        child.SetActive(false);
        child.DestroyImmediate();
    }
    const std::vector<RecommendationDefinition> shown =
        context_.Service->Query(SelectedMode().value_or(""), SelectedTag().value_or(""));
    if (shown.empty()) {
        Ui::Text& empty = UiFactory::Text("RecommendationEmpty", *list, "目前沒有符合條件的推薦編隊。", 26,
                                          Palette().MutedText, TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        // The list's layout group sets child heights, so the message needs a preferred height of
        // its own to get room.
        empty.GetNode().AddComponent<Ui::LayoutElement>().SetPreferredHeight(180);
        return;
    }
    for (const RecommendationDefinition& r : shown) BuildCard(r);
}

// Draws one team. The button area has three cases: a copy that can go gets a live copy button; one
// blocked by missing heroes gets a link to the first of them if the host provides OpenJourney; any
// other blocked copy keeps a greyed button.
void RecommendedTeamsView::BuildCard(const RecommendationDefinition& recommendation) {
    const UI::UIPaletteTokens& palette = Palette();
    // A copy for the callbacks below, since the recommendation belongs to a vector that is local
    // to Refresh.
    const std::string id = recommendation.RecommendationId();
    Ui::Node& card = UiFactory::RoyalCard("RecommendedTeam_" + id, *list_.Get(),
                                          UnitManagementThemeExtensions::PanelSurface(palette), palette.RoyalPurple,
                                          {0, 0}, {1, 1}, {}, {}, Rounded)
                         .GetNode();
    card.AddComponent<Ui::LayoutElement>().SetPreferredHeight(510);

    Ui::Text& name = UiFactory::DisplayText("TeamName", card, recommendation.TeamName(), 32, palette.PrimaryText,
                                            TextAnchor::MiddleLeft, {0.035f, 0.80f}, {0.70f, 0.96f});
    // The team name is data, so markup characters in it are shown literally.
    name.SetRichText(false);
    name.SetBestFit(true, 20, 32);
    // Copied into the closure, which translates each mode whenever it runs and joins them with " ·
    // ".
    const std::vector<std::string> modes = recommendation.SuitableModes();
    Ui::Text& mode = UiFactory::Text("TeamMode", card, "", 24, palette.CrystalCyan, TextAnchor::MiddleRight,
                                     {0.62f, 0.80f}, {0.965f, 0.96f});
    mode.SetBestFit(true, 16, 24);
    UI::VexmoorText::Reformat(mode, [modes] {
        std::vector<std::string> titles;
        for (const std::string& m : modes) titles.push_back(Title(m));
        return Platform::Text::Join(titles, " · ");
    });
    Ui::Text& positioning = UiFactory::Text("TeamPositioning", card, recommendation.Description(), 28, Color::White(),
                                            TextAnchor::MiddleLeft, {0.035f, 0.64f}, {0.965f, 0.79f});
    StarCourtArt::Style(positioning, 28, true);

    Ui::Node& five = UiFactory::Rect("RecommendedFiveUnits", card, {0.025f, 0.22f}, {0.78f, 0.63f});
    auto& row = five.AddComponent<Ui::HorizontalLayoutGroup>();
    row.SetSpacing(8);
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(true, true);
    for (const std::string& unitId : recommendation.UnitIds()) BuildUnitChip(five, unitId, Owned(unitId));

    // Decides how the card looks, not whether a copy goes through: RequestCopy takes a new preview
    // when the button is pressed.
    const RecommendationCopyPreview preview = PreviewFor(id);
    Ui::Text& missing = StarCourtArt::Label(card, "MissingUnits", "", 26, 0.035f, 0.018f, 0.96f, 0.194f,
                                            TextAnchor::MiddleLeft, std::nullopt, false);
    Ui::Ref<RecommendedTeamsView> ref = this;
    // The preview is captured by value, but naming the heroes needs the view's unit list, so the
    // text is empty once the view is gone.
    UI::VexmoorText::Reformat(missing, [ref, preview] {
        const RecommendedTeamsView* v = ref.Get();
        return v ? v->Missing(preview) : std::string();
    });

    Ui::Button& copy = UiFactory::RoyalButton(
        "CopyRecommended_" + id, card, "複製編隊", palette.RoyalPurple, palette.LegendaryGold,
        [ref, id] {
            if (RecommendedTeamsView* v = ref.Get()) v->RequestCopy(id);
        },
        {0.79f, 0.25f}, {0.965f, 0.59f}, {}, {}, 26, Rounded);
    if (Ui::Text* label = LabelOf(copy.GetNode())) {
        label->SetFontSize(26);
        label->SetHorizontalOverflow(Ui::HorizontalWrapMode::Wrap);
        label->SetBestFit(true, 16, 26);
    }
    copy.SetInteractable(preview.CanCommit());
    // The kit's buttons keep one face in every state; a copy that cannot go looks it.
    if (!preview.CanCommit())
        if (auto* image = copy.GetNode().GetComponent<Ui::Image>()) image->SetColor(palette.Disabled);
    // Missing heroes must be checked as well, because a copy can be refused without any, and
    // front() on an empty list is undefined.
    if (!preview.CanCommit() && !preview.MissingUnitIds().empty() && context_.OpenJourney) {
        copy.GetNode().SetActive(false);
        auto journey = context_.OpenJourney;
        // Copied because the preview is a local and the callback outlives it.
        const std::string first = preview.MissingUnitIds().front();
        StarCourtArt::Action(
            card, "FindMissing_" + id, "取得途徑", [journey, first] { journey(first); }, 0.782f, 0.286f, 0.974f, 0.574f,
            26, true);
    }
}

// Shows one hero of a team, in brighter colors when owned. An id without a known unit still gets a
// chip, with the id as its name and no portrait.
void RecommendedTeamsView::BuildUnitChip(Ui::Node& parent, const std::string& unitId, bool owned) {
    const Core::Units::UnitDefinition* unit = UnitOf(unitId);
    Ui::Node& chip = UiFactory::FramedPanel("RecommendedUnit_" + unitId, parent,
                                            owned ? Color{0.10f, 0.18f, 0.34f, 1} : Color{0.12f, 0.12f, 0.16f, 1},
                                            owned ? Color{0.42f, 0.78f, 1.0f, 1} : Color{0.45f, 0.45f, 0.52f, 1},
                                            {0, 0}, {1, 1}, {}, {}, Rounded)
                         .GetNode();
    if (unit && unit->DefaultVisual()) StarCourtArt::Portrait(chip, "Portrait", unit, "", 0.12f, 0.34f, 0.88f, 0.95f);
    const std::string name = unit && !unit->DisplayName().empty() ? unit->DisplayName() : unitId;
    Ui::Text& label = StarCourtArt::Label(chip, "UnitLabel", "", 24, 0.03f, 0.018f, 0.97f, 0.329f,
                                          TextAnchor::MiddleCenter, std::nullopt, true);
    // Captures the untranslated name and translates inside, so each run uses the language current
    // at that time. A hero not owned gets the locked word on a line above the name.
    UI::VexmoorText::Reformat(label, [name, owned] {
        const std::string shown = GameLanguage::Translate(name);
        return owned ? shown : GameLanguage::Translate("鎖定") + "\n" + shown;
    });
    // The touch area covers the whole chip and exists just for heroes not owned, so tapping an
    // owned one does nothing here.
    if (!owned && context_.OpenJourney) {
        Ui::Node& touch = UiFactory::Rect("Find_" + unitId, chip, {0, 0}, {1, 1});
        auto journey = context_.OpenJourney;
        StarCourtArt::Touch(touch, [journey, unitId] { journey(unitId); });
    }
}

void RecommendedTeamsView::SetStatus(std::string_view sourceText) {
    if (Ui::Text* status = status_.Get()) {
        // The closure needs its own string, because the view passed in may point at text that ends
        // with the call.
        const std::string text(sourceText);
        UI::VexmoorText::Reformat(*status, [text] { return GameLanguage::Translate(text); });
    }
}

// Ends in one of four ways: handing the preview to the host's confirmation, a note that
// confirmation is needed, the changed message, or the names of the missing heroes. It never
// commits by itself.
void RecommendedTeamsView::RequestCopy(const std::string& recommendationId) {
    // The collection or the presets may have changed since the card was drawn.
    const RecommendationCopyPreview preview = PreviewFor(recommendationId);
    if (preview.CanCommit()) {
        if (context_.ConfirmCopy) {
            // The host may answer at any later time or not at all, so the callback holds a Ref and
            // its own copy of the preview.
            Ui::Ref<RecommendedTeamsView> ref = this;
            context_.ConfirmCopy(preview, [ref, preview] {
                if (RecommendedTeamsView* v = ref.Get()) v->Commit(preview);
            });
            return;
        }
        // Reached when the host gave no ConfirmCopy; the preview is valid but nothing is written.
        SetStatus("編隊預覽已完成；請由確認流程提交。");
        return;
    }
    // Refused with nobody missing, so there are no heroes to name and the general message is used.
    if (preview.MissingUnitIds().empty()) {
        SetStatus(Changed);
    } else if (Ui::Text* status = status_.Get()) {
        Ui::Ref<RecommendedTeamsView> ref = this;
        UI::VexmoorText::Reformat(*status, [ref, preview] {
            const RecommendedTeamsView* v = ref.Get();
            return v ? v->Missing(preview) : std::string();
        });
    }
}

// Runs after confirmation with the preview the player agreed to, not a new one. Success or
// failure, it reports the status, tells the host and redraws the cards.
void RecommendedTeamsView::Commit(const RecommendationCopyPreview& preview) {
    // Without a generator the request id is empty, and the service receives it as such.
    const std::string requestId = context_.CreateRequestId ? context_.CreateRequestId() : std::string();
    const RecommendationCopyCommitResult result = context_.Service->CommitCopy(&preview, requestId);
    SetStatus(result.Success ? "已複製編隊" : Changed);
    // The function is copied and the view is reached through a Ref afterwards because the host's
    // handler may close this screen. Touching context_ or calling Refresh directly after that
    // would use a destroyed object.
    auto completed = context_.CopyCompleted;
    Ui::Ref<RecommendedTeamsView> ref = this;
    if (completed) completed(result);
    if (RecommendedTeamsView* v = ref.Get()) v->Refresh();
}

} // namespace Pelloran::Screens::Collection
