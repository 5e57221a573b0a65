/*
 * Shows the modules or amplifiers of a catalogue as pages of reused rows, and lets a tap hand one
 * module id to the caller. Build stores the context, BuildChrome creates the controls and rows
 * once, and from then on Refresh redraws them. The setters, filter buttons and page buttons change
 * only the filter and page fields and then call Refresh, which rebuilds filtered_, clamps page_
 * and passes one definition or null to Bind for each row. Whether a row can be chosen is decided
 * in Bind through SelectionStatus, from the owned and equipped counts in the context's copy of the
 * profile.
 */
#include "screens/modules/module_catalogue_view.h"

#include <algorithm>
#include <utility>

#include "core/overclock/overclock_catalog.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/meta_art/module_presentation.h"
#include "screens/modules/module_button_state.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Modules {

using namespace Platform::Canvas;
using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockCategory;
using Core::Overclock::OverclockModuleDefinition;
using Core::Overclock::OverclockProfileData;
using Core::Overclock::OverclockTier;
using MetaArt::ModulePresentationStyle;
using Platform::Color;
using Platform::Vector2;
using UI::CrystalUi;
using UI::GameLanguage;
using UI::OrluneUi;

// The widgets of one reusable card. They are created once, and Bind points them at another module
// whenever the page or a filter changes.
struct ModuleCatalogueView::Row {
    Ref<Node> Root;
    Ref<Text> Name;
    Ref<Text> Category;
    Ref<Text> Description;
    Ref<Text> Counts;
    Ref<Text> Odds;
    Ref<Image> Accent;
    Ref<RawImage> Artwork;
    Ref<RawImage> Grade;
    Ref<Button> Action;
    // The module shown now, empty while the row is hidden. The tap handler reads it at the moment
    // of the tap, so Bind must keep it in step with the texts.
    std::string Id;
};

// Handles to what BuildChrome creates, which Refresh later updates in place. The rows keep their
// positions once built, because each tap handler finds its row by index.
struct ModuleCatalogueView::Parts {
    Ref<Text> summary;
    Ref<Text> pageLabel;
    Ref<Text> empty;
    Ref<Node> emptyCard;
    Ref<Button> previous;
    Ref<Button> next;
    Ref<Button> ownership;
    Ref<ScrollRect> scroll;
    Ref<Node> content;
    std::vector<Row> rows;
    std::map<OverclockCategory, Ref<Button>> categoryButtons;
    std::map<OverclockTier, Ref<Button>> tierButtons;
    Ref<Button> allCategories;
    Ref<Button> allTiers;
};

namespace {

constexpr Color SelectedInk{0.42f, 0.22f, 0.015f, 1};
// Used twice: as the height of a row before its first Bind, and as the floor in RowHeight.
constexpr float MinimumRowHeight = 340;

// Labels of reused rows change between source texts and formatted ones, so each shows what `make`
// gives and gives it again after a language change.
void Show(Text* label, std::function<std::string()> make) {
    if (label) UI::VexmoorText::Reformat(*label, std::move(make));
}

// Captures the untranslated text and looks it up inside the callback, so a language change
// translates from the source again and not from an earlier translation.
void ShowSource(Text* label, std::string source) {
    Show(label, [source = std::move(source)] { return GameLanguage::Translate(source); });
}

// Relies on the button's text sitting in a child named "Label". Gives null without one, which Show
// and MarkSelected accept.
Text* LabelOf(Button& button) {
    Node* label = button.GetNode().FindChild("Label");
    return label ? label->GetComponent<Text>() : nullptr;
}

void MarkSelected(Button* button, bool selected) {
    if (!button) return;
    if (auto* image = button->GetNode().GetComponent<Image>()) CrystalUi::Surface(*image, selected ? 2 : 0);
    if (Text* label = LabelOf(*button)) label->SetColor(selected ? SelectedInk : OrluneUi::Text());
}

// The order here is the order of the filter buttons from left to right. An amplifier catalogue has
// a single category, so its bar holds just that one and the button for all.
std::vector<OverclockCategory> CategoriesFor(bool amplifier) {
    if (amplifier) return {OverclockCategory::Amplifier};
    return {OverclockCategory::Attack, OverclockCategory::Breach, OverclockCategory::Defense,
            OverclockCategory::Support, OverclockCategory::Utility};
}

int32_t OwnedIn(const std::optional<OverclockProfileData>& data, std::string_view id) {
    return data ? data->Owned(id) : 0;
}

} // namespace

// The order matters: BuildChrome dereferences parts_ and picks the ownership button's first label
// from ownedOnly_, so both are set before it. Refresh comes last because the rows, summary and
// page label are created blank. Gives null, and attaches nothing, without a root.
ModuleCatalogueView* ModuleCatalogueView::Build(Node* root, const ModuleCatalogueContext* context) {
    if (!root) return nullptr;
    auto& view = root->AddComponent<ModuleCatalogueView>();
    view.context_ = context ? *context : ModuleCatalogueContext{};
    view.ownedOnly_ = view.context_.OnlyOwned;
    view.parts_ = std::make_shared<Parts>();
    view.BuildChrome();
    view.Refresh();
    return &view;
}

Button& ModuleCatalogueView::Filter(std::string name, std::string_view title, int32_t index, int32_t count, float minY,
                                    float maxY, std::function<void()> apply) {
    // Splits the width from 0.02 to 0.98 into equal columns and takes 0.009 off the right edge of
    // each as a gap. With 5 columns, index 1 runs from 0.212 to 0.395.
    const float left = 0.02f + 0.96f * static_cast<float>(index) / static_cast<float>(count);
    const float right = 0.02f + 0.96f * static_cast<float>(index + 1) / static_cast<float>(count) - 0.009f;
    return OrluneUi::Button(
        std::move(name), GetNode(), title, {left, minY}, {right, maxY},
        [this, apply = std::move(apply)] {
            // The new filter is set before Refresh reads it, and the page returns to the first
            // because the old page number belonged to another list.
            apply();
            page_ = 0;
            Refresh();
        },
        false, 23);
}

void ModuleCatalogueView::BuildChrome() {
    Node& root = GetNode();
    Parts& p = *parts_;
    const auto ink = OrluneUi::Text();

    Image& summaryCard = CrystalUi::Card("CatalogueSummaryCard", root, {0.02f, 0.944f}, {0.685f, 0.994f}, 0);
    p.summary = &OrluneUi::Label("CatalogueSummary", summaryCard.GetNode(), "", 25, {0.04f, 0.04f}, {0.96f, 0.96f}, ink,
                                 TextAnchor::MiddleLeft);
    p.ownership = &OrluneUi::Button(
        "OwnedModules", root, ownedOnly_ ? "已擁有" : "全部模組", {0.7f, 0.944f}, {0.975f, 0.994f},
        [this] { SetOwnedOnly(!ownedOnly_); }, false, 22);

    const auto categories = CategoriesFor(context_.Amplifier);
    // One more column than there are categories, for the button that clears the filter at index 0:
    // 6 columns for modules, 2 for amplifiers.
    const auto categoryCount = static_cast<int32_t>(categories.size()) + 1;
    p.allCategories = &Filter("Category_All", "全部", 0, categoryCount, 0.855f, 0.93f, [this] { category_.reset(); });
    for (size_t i = 0; i < categories.size(); ++i) {
        // A copy for the handler to capture by value, since the handler runs long after this loop
        // has ended.
        const OverclockCategory category = categories[i];
        const std::string name =
            "Category_" + std::string(ModulePresentationStyle::CategoryName(static_cast<int32_t>(category)));
        p.categoryButtons[category] = &Filter(name, CategoryName(category), static_cast<int32_t>(i) + 1, categoryCount,
                                              0.855f, 0.93f, [this, category] { category_ = category; });
    }
    p.allTiers = &Filter("Tier_All", "全等級", 0, 5, 0.77f, 0.845f, [this] { tier_.reset(); });
    const std::array<OverclockTier, 4> tiers{OverclockTier::S, OverclockTier::A, OverclockTier::B, OverclockTier::C};
    for (size_t i = 0; i < tiers.size(); ++i) {
        const OverclockTier tier = tiers[i];
        const std::string tierName = Core::Overclock::TierName(tier);
        p.tierButtons[tier] = &Filter("Tier_" + tierName, tierName, static_cast<int32_t>(i) + 1, 5, 0.77f, 0.845f,
                                      [this, tier] { tier_ = tier; });
        // A grade letter reads the same in every language.
        if (Text* label = LabelOf(*p.tierButtons[tier])) UI::VexmoorText::Literal(*label);
    }

    Node& body = UI::UiFactory::Rect("CatalogueBody", root, {0.015f, 0.12f}, {0.985f, 0.755f});
    Node& content = CommerceKit::CommerceUi::ScrollContent(body, "CatalogueScroll", true);
    p.content = &content;
    // The scroll control is looked up on the content's parent, so this depends on how
    // ScrollContent nests its nodes. Refresh skips the scroll reset when none is found.
    p.scroll = content.Parent()->GetComponent<ScrollRect>();
    // Exactly one row for each place on a page. Changing page creates no more; it binds these
    // again.
    for (int32_t n = 0; n < PageSize; ++n) p.rows.push_back(CreateRow(content, n));

    Image& emptyCard = CrystalUi::Card("NoModulesCard", body, {0.05f, 0.3f}, {0.95f, 0.7f}, 0);
    p.emptyCard = &emptyCard.GetNode();
    p.empty = &OrluneUi::Label("NoModules", emptyCard.GetNode(), "沒有符合條件的模組\n試試其他分類或等級", 27,
                               {0.04f, 0.08f}, {0.96f, 0.92f}, ink, TextAnchor::MiddleCenter);

    p.previous = &OrluneUi::Button(
        "PreviousModulePage", root, "上一頁", {0.025f, 0.025f}, {0.25f, 0.1f}, [this] { ChangePage(-1); }, false, 23);
    Image& pageCard = CrystalUi::Card("ModulePageCard", root, {0.27f, 0.025f}, {0.51f, 0.1f}, 0);
    p.pageLabel = &OrluneUi::Label("ModulePage", pageCard.GetNode(), "", 23, {0.04f, 0.08f}, {0.96f, 0.92f}, ink,
                                   TextAnchor::MiddleCenter);
    p.next = &OrluneUi::Button(
        "NextModulePage", root, "下一頁", {0.52f, 0.025f}, {0.745f, 0.1f}, [this] { ChangePage(1); }, false, 23);
    // Decided once, at build time: without a Back callback the button does not exist and its place
    // stays blank.
    if (context_.Back) {
        OrluneUi::Button(
            "BackToEquipment", root, "返回", {0.76f, 0.025f}, {0.975f, 0.1f},
            [this] {
                if (context_.Back) context_.Back();
            },
            false, 23);
    }
}

// Lays out one card with blank texts, which Bind fills. Anchors are fractions of the card, so the
// artwork, texts and button all stretch when Bind raises the card's height for a long description.
ModuleCatalogueView::Row ModuleCatalogueView::CreateRow(Node& content, int32_t n) {
    Row row;
    Image& card = CrystalUi::Card("CatalogueRow_" + std::to_string(n), content, {0, 0}, {1, 1}, 0);
    Node& node = card.GetNode();
    node.AddComponent<LayoutElement>().SetPreferredHeight(MinimumRowHeight);
    row.Root = &node;
    row.Accent = &UI::UiFactory::Panel("TierColor", node, {1, 1, 1, 1}, {0.02f, 0.69f}, {0.035f, 0.95f});
    row.Accent->SetRaycastTarget(false);
    row.Artwork = &MetaArt::ModuleArtworkView::Create(node, {0.025f, 0.22f}, {0.29f, 0.94f});
    row.Grade = &ModulePresentationStyle::Grade(node, {0.07f, 0.03f}, {0.25f, 0.25f});
    const auto ink = OrluneUi::Text();
    row.Name = &OrluneUi::Label("Title", node, "", 29, {0.33f, 0.79f}, {0.96f, 0.95f}, ink, TextAnchor::MiddleLeft);
    row.Category =
        &OrluneUi::Label("Category", node, "", 22, {0.33f, 0.68f}, {0.96f, 0.78f}, ink, TextAnchor::MiddleLeft);
    row.Description =
        &OrluneUi::Label("Description", node, "", 24, {0.33f, 0.34f}, {0.96f, 0.68f}, ink, TextAnchor::MiddleLeft);
    // Wraps to the label's width and cuts off what does not fit the height. RowHeight is what
    // gives long descriptions enough room, so the two belong together.
    row.Description->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    row.Description->SetVerticalOverflow(VerticalWrapMode::Truncate);
    row.Counts =
        &OrluneUi::Label("Ownership", node, "", 22, {0.33f, 0.22f}, {0.96f, 0.32f}, ink, TextAnchor::MiddleLeft);
    row.Odds = &OrluneUi::Label("ItemOdds", node, "", 21, {0.33f, 0.025f}, {0.7f, 0.15f}, ink, TextAnchor::MiddleLeft);
    // The handler captures the index and not the row, because this local Row is returned and
    // stored in the rows vector, where its address differs and can move as the vector grows.
    const auto index = static_cast<size_t>(n);
    row.Action = &OrluneUi::Button(
        "Select_", node, "裝備", {0.72f, 0.035f}, {0.96f, 0.2f},
        [this, index] {
            if (index >= parts_->rows.size()) return;
            const Row& tapped = parts_->rows[index];
            // A button that is disabled, or a context without a Select callback, ends the tap
            // here, so Select is called only for a row that SelectionStatus left open.
            if (!tapped.Action || !tapped.Action->IsInteractable() || !context_.Select) return;
            context_.Select(tapped.Id);
        },
        true, 23);
    // Texts stop being touch targets, so that a press on a label reaches the button or scroll area
    // behind it. The search includes inactive nodes.
    std::vector<Text*> texts;
    node.GetComponentsInChildren(texts, true);
    for (Text* text : texts) text->SetRaycastTarget(false);
    return row;
}

void ModuleCatalogueView::SetOwnedOnly(bool value) {
    // A context opened with OnlyOwned wins: SetOwnedOnly(false) then leaves the filter on.
    ownedOnly_ = value || context_.OnlyOwned;
    page_ = 0;
    Refresh();
}

void ModuleCatalogueView::SetCategory(std::optional<OverclockCategory> value) {
    // An empty value removes the filter and shows all categories.
    category_ = value;
    page_ = 0;
    Refresh();
}

void ModuleCatalogueView::SetTier(std::optional<OverclockTier> value) {
    tier_ = value;
    page_ = 0;
    Refresh();
}

void ModuleCatalogueView::ChangePage(int32_t delta) {
    // PageCount is at least 1, so the upper bound is never below 0. Stepping past either end stays
    // on that end's page and still redraws.
    page_ = std::clamp(page_ + delta, 0, PageCount() - 1);
    Refresh();
}

// Leaving the busy state first enables every button, which is what brings the filter buttons back.
// Refresh must follow, because it disables again those that have a rule of their own: the page
// buttons at the ends, the locked ownership button and the rows that cannot be chosen.
void ModuleCatalogueView::SetBusy(bool value) {
    std::vector<Button*> buttons;
    GetNode().GetComponentsInChildren(buttons, true);
    for (Button* button : buttons) SetUsable(*button, !value);
    if (!value) Refresh();
}

// The list before the user's filters: one kind, modules or amplifiers, narrowed to what fits the
// slot if the context names one. The result points at the catalogue's definitions and filtered_
// keeps those pointers, so the definitions must stay in place while the view lives.
std::vector<const OverclockModuleDefinition*> ModuleCatalogueView::Base() const {
    std::vector<const OverclockModuleDefinition*> base;
    for (const OverclockModuleDefinition& module : OverclockCatalog::All()) {
        if ((module.Category == OverclockCategory::Amplifier) != context_.Amplifier) continue;
        if (context_.Slot && !OverclockCatalog::Fits(&module, *context_.Slot)) continue;
        base.push_back(&module);
    }
    return base;
}

void ModuleCatalogueView::Refresh() {
    if (!parts_) return;
    Parts& p = *parts_;
    const auto base = Base();
    // Counted ahead of the filters, so the summary describes the whole base list whichever filter
    // is on. It counts kinds, not copies: three copies of one module add 1.
    int32_t ownedKinds = 0;
    filtered_.clear();
    for (const OverclockModuleDefinition* module : base) {
        const bool owned = OwnedIn(context_.Data, module->Id) > 0;
        if (owned) ++ownedKinds;
        if (category_ && module->Category != *category_) continue;
        if (tier_ && module->Tier != *tier_) continue;
        if (ownedOnly_ && !owned) continue;
        filtered_.push_back(module);
    }
    // Higher tier values come first, then categories in enum order, then names. Names are compared
    // as source text, so the order is the same in every language, and full ties keep the
    // catalogue's order.
    std::stable_sort(filtered_.begin(), filtered_.end(), [](const auto* a, const auto* b) {
        if (a->Tier != b->Tier) return a->Tier > b->Tier;
        if (a->Category != b->Category) return a->Category < b->Category;
        return Platform::Text::CompareOrdinalUtf16(a->Name, b->Name) < 0;
    });
    // Must come after filtering, since PageCount reads filtered_. If page_ is 3 and 8 modules
    // remain, there are 2 pages and page_ becomes 1.
    page_ = std::clamp(page_, 0, PageCount() - 1);

    const auto total = static_cast<int32_t>(base.size());
    Show(p.summary.Get(),
         [total, ownedKinds] { return GameLanguage::Format("圖鑑 {0} 種 · 擁有 {1} 種", total, ownedKinds); });
    if (p.ownership) {
        ShowSource(LabelOf(*p.ownership), ownedOnly_ ? "已擁有" : "全部模組");
        // The button cannot be switched when the context demands owned modules only.
        SetUsable(*p.ownership, !context_.OnlyOwned);
    }

    // An empty optional equals no category, so without a filter just the button for all is marked.
    // The tier buttons work the same way.
    MarkSelected(p.allCategories.Get(), !category_);
    for (const auto& [category, button] : p.categoryButtons) MarkSelected(button.Get(), category_ == category);
    MarkSelected(p.allTiers.Get(), !tier_);
    for (const auto& [tier, button] : p.tierButtons) MarkSelected(button.Get(), tier_ == tier);

    for (size_t i = 0; i < p.rows.size(); ++i) {
        // Position in the filtered list. With 8 matches on page_ 1, the rows take positions 6 to
        // 11: the first two are bound and the other four get null and hide.
        const size_t at = static_cast<size_t>(page_) * PageSize + i;
        Bind(p.rows[i], at < filtered_.size() ? filtered_[at] : nullptr);
    }

    if (p.emptyCard) p.emptyCard->SetActive(filtered_.empty());
    if (p.previous) SetUsable(*p.previous, page_ > 0);
    if (p.next) SetUsable(*p.next, page_ + 1 < PageCount());
    // Copied into locals so that the callback keeps the numbers of this refresh and does not reach
    // back into the view when the language changes.
    const int32_t shownPage = page_ + 1, pages = PageCount();
    Show(p.pageLabel.Get(), [shownPage, pages] { return GameLanguage::Format("{0} / {1}", shownPage, pages); });

    if (p.content) {
        // Bind has changed row heights and hidden rows, so the layout is rebuilt before the scroll
        // position, a fraction of the content's height, is set. Stopping the movement keeps a
        // running fling from carrying the new list away from its start.
        LayoutUtility::ForceRebuildLayoutImmediate(*p.content);
        if (p.scroll) {
            p.scroll->StopMovement();
            p.scroll->SetVerticalNormalizedPosition(1);
        }
    }
}

void ModuleCatalogueView::Bind(Row& row, const OverclockModuleDefinition* module) {
    if (!row.Root) return;
    row.Root->SetActive(module != nullptr);
    if (!module) {
        // Clears the old id so that a hidden row cannot pass on the module it showed before.
        row.Id.clear();
        return;
    }
    row.Id = module->Id;
    const std::string tierName = Core::Overclock::TierName(module->Tier);
    ShowSource(row.Name.Get(), module->Name);
    if (row.Artwork) MetaArt::ModuleArtworkView::Bind(*row.Artwork, *module, false);
    if (row.Grade) ModulePresentationStyle::BindGrade(*row.Grade, tierName);
    ModulePresentationStyle::Frame(*row.Root, tierName, context_.Amplifier);
    ShowSource(row.Category.Get(), CategoryName(module->Category));
    // Copies for the callback below, which outlives this call.
    const std::string source = module->Description, id = module->Id;
    Show(row.Description.Get(), [source, id] { return ModulePresentationStyle::Description(source, id); });
    // Measures the description as it will be shown, not the raw source text, because the two can
    // differ in length and line breaks.
    if (auto* element = row.Root->GetComponent<LayoutElement>())
        element->SetPreferredHeight(RowHeight(ModulePresentationStyle::Description(source, id)));
    if (row.Accent) row.Accent->SetColor(MetaArt::CartoonRewardStyle::GradeColor(tierName));

    // Null stands for no profile here; the counting helpers treat it as nothing owned and nothing
    // equipped.
    const OverclockProfileData* data = context_.Data ? &*context_.Data : nullptr;
    const int32_t owned = OwnedIn(context_.Data, id), equipped = Equipped(data, id), available = Available(data, id);
    Show(row.Counts.Get(), [owned, equipped, available] {
        return GameLanguage::Format("擁有 {0} · 裝備 {1} · 可用 {2}", owned, equipped, available);
    });
    const double percent = ItemPercent(module);
    Show(row.Odds.Get(),
         [percent] { return GameLanguage::Format("每抽機率 {0}%", GameLanguage::Number(percent, "0.####")); });

    if (!row.Action) return;
    // The node's name follows the bound module, so the button of a given module can be found by
    // its id.
    row.Action->GetNode().SetName("Select_" + id);
    // Without a Select callback the catalogue is for browsing, and the rows have no button.
    row.Action->GetNode().SetActive(static_cast<bool>(context_.Select));
    const auto status = SelectionStatus(*module);
    // A status both disables the button and becomes its label, so the player sees the reason on
    // the button itself.
    SetUsable(*row.Action, !status);
    ShowSource(LabelOf(*row.Action), status.value_or("比較"));
}

// Counts each line break as a new line and rounds every line up to whole runs of 24. A single line
// of 50 units takes 3 runs, so 220 + 195 = 415. An empty text counts as one line, giving 285,
// which the floor raises to 340.
float ModuleCatalogueView::RowHeight(std::string_view description) {
    int64_t lines = 0;
    size_t start = 0;
    while (true) {
        const size_t end = description.find('\n', start);
        const std::string_view line =
            description.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Length is taken in UTF-16 units because a Chinese character takes three bytes in UTF-8,
        // and a byte count would make such rows about three times too long.
        const auto length = static_cast<int64_t>(Platform::Text::Utf16Length(line));
        lines += std::max<int64_t>(1, (length + 23) / 24);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return std::max(MinimumRowHeight, 220.0f + 65.0f * static_cast<float>(lines));
}

int32_t ModuleCatalogueView::FilteredCount() const { return static_cast<int32_t>(filtered_.size()); }

int32_t ModuleCatalogueView::PageIndex() const { return page_; }

int32_t ModuleCatalogueView::PageCount() const {
    const auto count = static_cast<int32_t>(filtered_.size());
    // Rounds up: 13 modules give (13 + 5) / 6 = 3 pages. An empty list still has one page, which
    // keeps the clamps and the page label valid.
    return std::max(1, (count + PageSize - 1) / PageSize);
}

std::vector<std::string> ModuleCatalogueView::VisibleIds() const {
    std::vector<std::string> ids;
    if (!parts_) return ids;
    for (const Row& row : parts_->rows)
        if (row.Root && row.Root->ActiveSelf() && !row.Id.empty()) ids.push_back(row.Id);
    return ids;
}

int32_t ModuleCatalogueView::Equipped(const OverclockProfileData* state, std::string_view id) {
    if (!state) return 0;
    int32_t count = 0;
    // Counts slots, not loadouts or kinds, so the same id in two loadouts counts 2. Each use takes
    // up one owned copy in Available.
    for (const auto& loadout : state->Loadouts)
        for (const std::string& slotted : loadout.AllIds())
            if (slotted == id) ++count;
    return count;
}

int32_t ModuleCatalogueView::Available(const OverclockProfileData* state, std::string_view id) {
    const int32_t owned = state ? state->Owned(id) : 0;
    // Held at 0 when more slots name the id than there are copies: 1 owned and 2 equipped give 0,
    // not -1.
    return std::max(0, owned - Equipped(state, id));
}

double ModuleCatalogueView::ItemPercent(const OverclockModuleDefinition* definition) {
    if (!definition) return 0;
    const bool amplifier = definition->Category == OverclockCategory::Amplifier;
    // Peers are the catalogue entries of the same tier and kind, the module itself included. The
    // tier's chance is shared equally among them, whatever filters or slot the view has.
    int32_t peers = 0;
    for (const OverclockModuleDefinition& module : OverclockCatalog::All())
        if (module.Tier == definition->Tier && (module.Category == OverclockCategory::Amplifier) == amplifier) ++peers;
    if (peers == 0) return 0;
    // Dividing by 100 turns the weight into percent, so weights are in hundredths of a percent. A
    // weight of 500 shared by 4 peers gives 1.25.
    return static_cast<double>(OverclockCatalog::TierWeight(definition->Tier, amplifier)) / 100.0 /
           static_cast<double>(peers);
}

// Returns source text, not a translation; callers pass it on to be translated when shown. The line
// after the switch answers for values outside the enum.
std::string ModuleCatalogueView::CategoryName(OverclockCategory category) {
    switch (category) {
    case OverclockCategory::Attack: return "攻擊";
    case OverclockCategory::Breach: return "破軍";
    case OverclockCategory::Support: return "輔助";
    case OverclockCategory::Amplifier: return "超級增幅";
    case OverclockCategory::Defense: return "防守";
    case OverclockCategory::Utility: return "萬能";
    }
    return "超級增幅";
}

std::optional<std::string> ModuleCatalogueView::SelectionStatus(const OverclockModuleDefinition& module) const {
    // Checked first, because the module in the slot may have no spare copy left and would
    // otherwise be reported as in use.
    if (context_.CurrentId && *context_.CurrentId == module.Id) return "已裝備";
    const OverclockProfileData* data = context_.Data ? &*context_.Data : nullptr;
    if (Available(data, module.Id) < 1) return "使用中";
    if (!data) return std::nullopt;
    const bool amplifier = module.Category == OverclockCategory::Amplifier;
    for (const std::string& id : data->ForUnit(context_.UnitId).AllIds()) {
        // The current module is the one being replaced, so it cannot clash with its successor.
        if (context_.CurrentId && id == *context_.CurrentId) continue;
        // Amplifiers clash only with the same id, even if a spare copy exists. Other modules clash
        // on an equal Effect, so two different ids can exclude each other; amplifiers in the
        // loadout and ids the catalogue does not find are passed over.
        if (amplifier) {
            if (id == module.Id) return "同類已裝";
        } else if (const auto* other = OverclockCatalog::Find(id);
                   other && other->Category != OverclockCategory::Amplifier && other->Effect == module.Effect) {
            return "同類已裝";
        }
    }
    return std::nullopt;
}

} // namespace Pelloran::Screens::Modules
