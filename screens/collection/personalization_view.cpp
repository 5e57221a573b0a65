/*
 * Builds and drives a screen where the player browses cosmetics by type, previews one and equips
 * it. Build checks its input, creates the node tree once and selects a first type; from then on
 * SelectType, Preview and EquipCurrent change the current selection, and RefreshPreview and
 * RebuildGrid redraw from it. The cosmetic service is the source of ownership and equipped state,
 * so the view asks it again after an equip instead of editing its own copy. Cards are pooled, and
 * a tap on one comes back to the view through a callback. The click callbacks hold Ref handles and
 * do nothing once their target is gone.
 */
#include "screens/collection/personalization_view.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/responsive_grid.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Collection {

namespace Ui = Platform::Canvas;
using Core::Cosmetics::CosmeticDefinition;
using Core::Cosmetics::CosmeticDefinitionPtr;
using Core::Cosmetics::CosmeticRarity;
using Core::Cosmetics::CosmeticSelection;
using Core::Cosmetics::CosmeticType;
using Core::Cosmetics::CosmeticUnlockMethod;
using Platform::Color;
using Ui::TextAnchor;
using UI::UiFactory;
using UI::UiSurfaceStyle;

namespace {

constexpr UiSurfaceStyle Rounded = UiSurfaceStyle::CommercialRounded;
constexpr Color TabIdle{0.12f, 0.2f, 0.4f, 1};
constexpr Color CardFill{0.09f, 0.16f, 0.31f, 1};
constexpr Color CardLocked{0.12f, 0.12f, 0.16f, 1};
constexpr Color OutlineLocked{0.42f, 0.42f, 0.48f, 1};
constexpr Color NameLocked{0.65f, 0.66f, 0.72f, 1};
constexpr Color StateEquipped{1, 0.76f, 0.24f, 1};
constexpr Color StateLocked{0.6f, 0.61f, 0.67f, 1};
constexpr Platform::Vector2 OutlineDistance{1.2f, -1.2f};

// Either the theme or its palette may be null. The built-in palette then stands in, so callers
// need no check of their own.
const UI::UIPaletteTokens& PaletteOf(const UI::UIThemeDefinition* theme) {
    return theme && theme->Palette ? *theme->Palette : UI::UIThemeDefinition::Vexmoor();
}

// The source text of a label built from a source prefix and a translated tail, in every language.
void ShowComposed(Ui::Text& label, std::string prefix, std::string tail) {
    // The strings are captured by value because the label keeps the function and may run it again
    // after this call has returned. Prefix and tail are translated separately, so "鎖定 · " and "商城"
    // are two entries and no entry is needed for each pairing.
    UI::VexmoorText::Reformat(
        label, [prefix, tail] { return UI::GameLanguage::Translate(prefix) + UI::GameLanguage::Translate(tail); });
}

// A plain source text, dropping any composed text the label showed before.
void ShowSource(Ui::Text& label, std::string_view text) {
    if (auto* local = label.GetNode().GetComponent<UI::VexmoorText>()) {
        // Has to go before the language is applied. Otherwise a pooled card that last showed a
        // locked text such as "鎖定 · 商城" could keep composing it after being bound to an owned
        // cosmetic.
        local->ReformatForLanguage = nullptr;
        local->SetSource(text);
        local->ApplyLanguage();
    } else {
        // A label without the language component has no composed text to drop, so setting the text
        // is enough.
        label.SetText(text);
    }
}

// Relies on DestroyImmediate lowering the child count at once; a deferred destroy would leave the
// loop running forever. Working from the last child means the others never shift.
void ClearChildren(Ui::Node& node) {
    while (node.ChildCount() > 0) node.Child(node.ChildCount() - 1).DestroyImmediate();
}

// Finds the text by the child's name, "Label". It returns null when there is no such child or it
// carries no text, and callers test for that.
Ui::Text* LabelOf(Ui::Button& button) {
    Ui::Node* label = button.GetNode().FindChild("Label");
    return label ? label->GetComponent<Ui::Text>() : nullptr;
}

} // namespace

// ---- cards ----

PersonalizationCosmeticCardView& PersonalizationCosmeticCardView::Create(Ui::Node& parent) {
    // Builds the card with empty texts and no cosmetic. Everything that depends on a definition is
    // left to Bind, so one card can serve many definitions.
    Ui::Image& image = UiFactory::FramedPanel("CosmeticCard_Pooled", parent, CardFill, {0.31f, 0.78f, 1.0f, 1}, {0, 0},
                                              {1, 1}, {}, {}, Rounded);
    Ui::Node& card = image.GetNode();
    auto& view = card.AddComponent<PersonalizationCosmeticCardView>();
    view.background_ = &image;
    view.outline_ = &UiFactory::AddOutline(image, OutlineLocked, OutlineDistance);
    view.icon_ = &UiFactory::Rect("Icon", card, {0.14f, 0.45f}, {0.86f, 0.94f});
    Ui::Text& name = UiFactory::DisplayText("Name", card, "", 26, Color::White(), TextAnchor::MiddleCenter,
                                            {0.03f, 0.24f}, {0.97f, 0.45f});
    // Names come from cosmetic data, so any markup characters in them are shown as written instead
    // of being read as formatting.
    name.SetRichText(false);
    name.SetBestFit(true, 18, 26);
    view.nameLabel_ = &name;
    Ui::Text& state = UiFactory::Text("State", card, "", 24, Color::White(), TextAnchor::MiddleCenter, {0.02f, 0.02f},
                                      {0.98f, 0.24f});
    state.SetBestFit(true, 16, 24);
    view.stateLabel_ = &state;
    auto& button = card.AddComponent<Ui::Button>();
    button.SetTargetGraphic(&image);
    // A handle in place of a raw pointer, so a click that arrives after the card is gone finds
    // null and stops.
    Ui::Ref<PersonalizationCosmeticCardView> self = &view;
    // Added once per card and reads the id and callback at click time. Adding a listener in Bind
    // instead would pile up one more on every reuse, and a single tap would then fire several
    // previews.
    button.AddClickListener([self] {
        PersonalizationCosmeticCardView* v = self.Get();
        if (v && v->preview_ && !v->cosmeticId_.empty()) {
            // A copy: the callback may rebind this very card.
            const std::string id = v->cosmeticId_;
            // Copied as well, because a rebind assigns preview_ and would destroy the function
            // while it is still running.
            auto preview = v->preview_;
            preview(id);
        }
    });
    view.button_ = &button;
    return view;
}

// Points the card at another cosmetic, or refreshes its state for the same one. Texts and colours
// are set on every call, the icon only when the definition changes.
void PersonalizationCosmeticCardView::Bind(const CosmeticDefinitionPtr& definition,
                                           const std::optional<CosmeticSelection>& itemState,
                                           const PersonalizationContext& context,
                                           std::function<void(std::string_view)> previewAction) {
    // A null definition leaves the id empty, and the click listener ignores a card with an empty
    // id. This is set before the early return below so that such a card cannot preview its former
    // cosmetic.
    cosmeticId_ = definition ? definition->CosmeticId : std::string();
    preview_ = std::move(previewAction);
    GetNode().SetName("CosmeticCard_" + cosmeticId_);
    if (!definition) return;
    // No state from the service counts as not owned, so an unknown cosmetic is shown as locked.
    const bool locked = !itemState || !itemState->IsOwned;
    const Color rarity = PersonalizationView::RarityColor(definition->Rarity);
    if (Ui::Image* image = background_.Get())
        image->SetColor(context.CompactLayout ? (locked ? UI::OrluneUi::Disabled() : UI::OrluneUi::Surface())
                                              : (locked ? CardLocked : CardFill));
    if (Ui::Outline* outline = outline_.Get()) outline->SetEffectColor(locked ? OutlineLocked : rarity);
    if (Ui::Text* name = nameLabel_.Get()) {
        ShowSource(*name, definition->Presentation.DisplayName);
        name->SetColor(context.CompactLayout ? (locked ? UI::OrluneUi::Muted() : UI::OrluneUi::Text())
                                             : (locked ? NameLocked : Color::White()));
    }
    if (Ui::Text* state = stateLabel_.Get()) {
        // Equipped is tested first because an equipped cosmetic is normally owned too, and would
        // otherwise read as merely owned.
        if (itemState && itemState->IsEquipped) {
            ShowSource(*state, "已裝備");
            state->SetColor(StateEquipped);
        } else if (!locked) {
            ShowSource(*state, "已擁有");
            state->SetColor(rarity);
        } else {
            // For a locked cosmetic from the store with no display text of its own, this gives "鎖定
            // · 商城", each half translated.
            ShowComposed(*state, "鎖定 · ", PersonalizationView::Acquisition(*definition));
            state->SetColor(StateLocked);
        }
    }
    // Compares the definition objects, not their ids. Rebinding the same one after an equip
    // therefore keeps the icon, and a change of ownership alone does not redraw it, so an icon
    // renderer should not draw anything that depends on ownership.
    if (definition != renderedDefinition_) {
        if (Ui::Node* icon = icon_.Get()) {
            ClearChildren(*icon);
            if (context.RenderCardIcon)
                context.RenderCardIcon(*icon, *definition);
            else
                PersonalizationView::BuildDefaultPreview(*icon, *definition);
        }
        renderedDefinition_ = definition;
    }
}

// ---- the view ----

std::string PersonalizationView::TypeLabel(CosmeticType type) {
    // A type without a case here falls back to its key, so its tab still has a label.
    switch (type) {
    case CosmeticType::UnitFrame: return "球體外框";
    case CosmeticType::UnitAppearance: return "球體造型";
    case CosmeticType::ChromaticEffect: return "幻彩特效";
    case CosmeticType::BattlefieldSkin: return "戰場造型";
    case CosmeticType::BattleIntro: return "進場動畫";
    default: return Core::Cosmetics::CosmeticTypeKey(type);
    }
}

std::string PersonalizationView::Acquisition(const CosmeticDefinition& definition) {
    // A condition's own text wins over the method. For example, an Event cosmetic with a blank
    // text reads "活動", while one with a text shows that text.
    if (!Platform::Text::IsBlank(definition.UnlockCondition.DisplayText)) return definition.UnlockCondition.DisplayText;
    switch (definition.UnlockCondition.Method) {
    case CosmeticUnlockMethod::Event: return "活動";
    case CosmeticUnlockMethod::Store: return "商城";
    case CosmeticUnlockMethod::BattlePass: return "通行證";
    case CosmeticUnlockMethod::Achievement: return "成就";
    case CosmeticUnlockMethod::Gacha: return "抽獎";
    default: return "預設取得";
    }
}

// Shared by the card outline, the owned label and the default preview, so one change here
// recolours all three. A rarity without a case gets the pale default.
Color PersonalizationView::RarityColor(CosmeticRarity rarity) {
    switch (rarity) {
    case CosmeticRarity::Rare: return {0.31f, 0.78f, 1.0f, 1};
    case CosmeticRarity::Epic: return {0.76f, 0.48f, 1.0f, 1};
    case CosmeticRarity::Legendary: return {1.0f, 0.7f, 0.16f, 1};
    default: return {0.82f, 0.86f, 1.0f, 1};
    }
}

// Keeps the requested order, drops repeats and leaves out ResultAnimation. A request for
// UnitFrame, ResultAnimation, UnitFrame yields just UnitFrame.
std::vector<CosmeticType> PersonalizationView::OfferedTypes(const std::optional<std::vector<CosmeticType>>& types) {
    std::vector<CosmeticType> offered;
    const std::vector<CosmeticType> wanted =
        types ? *types : std::vector<CosmeticType>(DefaultVisibleTypes.begin(), DefaultVisibleTypes.end());
    for (CosmeticType type : wanted)
        if (type != CosmeticType::ResultAnimation && std::find(offered.begin(), offered.end(), type) == offered.end())
            offered.push_back(type);
    // An empty request, or one that held nothing but ResultAnimation, falls back to the defaults.
    // Build takes the front of this list, so it must not come back empty.
    if (offered.empty()) offered.assign(DefaultVisibleTypes.begin(), DefaultVisibleTypes.end());
    return offered;
}

// Both checks come before the component is added, so a rejected call leaves the root node as it
// was.
PersonalizationView& PersonalizationView::Build(Ui::Node* root, const PersonalizationContext* viewContext) {
    if (!root) throw Platform::ArgumentNullError("root");
    if (!viewContext || !viewContext->Service)
        throw Platform::ArgumentError("Cosmetic service is required.", "viewContext");
    auto& view = root->AddComponent<PersonalizationView>();
    // The context is copied, so the caller's object need not outlive this call. What its members
    // point at still has to.
    view.context_ = *viewContext;
    // Must be set before the next line, since Offered searches this list, and before BuildLayout,
    // which makes one tab per entry.
    view.types_ = OfferedTypes(viewContext->Types);
    view.selectedType_ = view.Offered(viewContext->InitialType) ? viewContext->InitialType : view.types_.front();
    view.BuildLayout(*root);
    // Comes last because it writes into the labels, preview and grid that BuildLayout has just
    // created. Until it runs, the preview texts are empty and there are no cards.
    view.SelectType(view.selectedType_);
    return view;
}

// Stands in for both the card icon and the large preview when the context supplies no renderer.
// Sizes are fractions of the root, so the disc fits either place.
void PersonalizationView::BuildDefaultPreview(Ui::Node& root, const CosmeticDefinition& definition) {
    Color c = RarityColor(definition.Rarity);
    Color crystal = c;
    // The disc takes the rarity colour at 0.42 opacity so that the glyph on top, in the same
    // colour at full strength, stays readable.
    crystal.a = 0.42f;
    UiFactory::CirclePanel("CosmeticCrystal", root, crystal, {0.2f, 0.16f}, {0.8f, 0.84f});
    Ui::Text& glyph = UiFactory::DisplayText("CosmeticGlyph", root, "✦", 52, c, TextAnchor::MiddleCenter, {0.2f, 0.16f},
                                             {0.8f, 0.84f});
    UI::VexmoorText::Literal(glyph);
}

bool PersonalizationView::Offered(CosmeticType type) const {
    return std::find(types_.begin(), types_.end(), type) != types_.end();
}

// Wraps the compact layout in its own vertical scroll and returns the content node, which
// BuildLayout then uses as the parent of the panel.
Ui::Node& PersonalizationView::BuildCompactScrollRoot(Ui::Node& root) {
    Ui::Image& viewport = UiFactory::Panel("PersonalizationCompactViewport", root, {1, 1, 1, 0.04f}, {0, 0}, {1, 1});
    // The panel image gives the mask its shape but is not drawn itself.
    viewport.GetNode().AddComponent<Ui::Mask>().SetShowMaskGraphic(false);
    Ui::Node& content = UiFactory::Rect("PersonalizationCompactContent", viewport.GetNode(), {0, 1}, {1, 1});
    // Anchors and pivot are both at the top edge, so the content hangs from the top of the
    // viewport and its height extends downwards.
    content.Transform().SetPivot({0.5f, 1});
    // No size fitter is added here, unlike on the card grid, so the height comes from these
    // offsets. The panel fills this node, and its parts are placed as fractions of it, so a change
    // here rescales the whole compact screen.
    content.Transform().SetOffsets({10, -1320}, {-20, 0});
    auto& scroll = viewport.GetNode().AddComponent<Ui::ScrollRect>();
    scroll.SetViewport(&viewport.GetNode());
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    scroll.SetMovementType(Ui::ScrollRect::MovementType::Clamped);
    scroll.SetScrollSensitivity(48);
    return content;
}

// Runs once, from Build, and keeps handles to the parts that change later. The compact and regular
// layouts differ in styling and in the outer scroll, but share the same anchors.
void PersonalizationView::BuildLayout(Ui::Node& root) {
    const UI::UIPaletteTokens& palette = PaletteOf(context_.Theme);
    const bool compact = context_.CompactLayout;
    Ui::Node& host = compact ? BuildCompactScrollRoot(root) : root;

    Ui::Node* panel = nullptr;
    if (compact) {
        Ui::Image& image = UiFactory::Panel("PersonalizationPanel", host, UI::OrluneUi::Surface(), {0, 0}, {1, 1});
        UI::UnitCollectionVisualAssets::ApplyRounded(image);
        UiFactory::AddOutline(image, {1, 0.7f, 0.3f, 0.46f}, OutlineDistance);
        panel = &image.GetNode();
    } else {
        panel = &UiFactory::RoyalCard("PersonalizationPanel", host, {0.075f, 0.13f, 0.28f, 0.99f}, palette.RoyalPurple,
                                      {0, 0}, {1, 1}, {}, {}, Rounded)
                     .GetNode();
    }

    // A single type leaves nothing to choose between, so no tab row is made and typeButtons_ stays
    // empty.
    const bool tabs = types_.size() >= 2;
    if (tabs) {
        Ui::Node& row = UiFactory::Rect("CosmeticTypeTabs", *panel, {0.02f, 0.895f}, {0.98f, 0.985f});
        auto& layout = row.AddComponent<Ui::HorizontalLayoutGroup>();
        layout.SetSpacing(8);
        layout.SetChildControlSize(true, true);
        layout.SetChildForceExpand(true, true);
        Ui::Ref<PersonalizationView> self = this;
        for (CosmeticType type : types_) {
            // The type is captured by value, so each tab keeps its own. The handle to the view
            // covers a click that comes after the view is gone.
            Ui::Button& button = UiFactory::FlatButton(
                "CosmeticType_" + Core::Cosmetics::CosmeticTypeKey(type), row, TypeLabel(type), TabIdle,
                palette.CrystalCyan,
                [self, type] {
                    if (PersonalizationView* v = self.Get()) v->SelectType(type);
                },
                {0, 0}, {1, 1}, {}, {}, 26, Rounded);
            if (Ui::Text* label = LabelOf(button)) label->SetBestFit(true, 16, 26);
            typeButtons_[type] = &button;
        }
    }

    Ui::Node* preview = nullptr;
    // With tabs the preview ends at 0.88, just under the row that starts at 0.895. Without them it
    // grows to 0.97 and takes over that space.
    const float top = tabs ? 0.88f : 0.97f;
    if (compact) {
        Ui::Image& image =
            UiFactory::Panel("CosmeticLargePreview", *panel, UI::OrluneUi::Inset(), {0.025f, 0.49f}, {0.975f, top});
        UI::UnitCollectionVisualAssets::ApplyRounded(image);
        UiFactory::AddOutline(image, {1, 0.59f, 0.37f, 0.42f}, OutlineDistance);
        preview = &image.GetNode();
    } else {
        preview = &UiFactory::RoyalCard("CosmeticLargePreview", *panel, {0.08f, 0.16f, 0.35f, 0.98f},
                                        palette.CrystalCyan, {0.025f, 0.49f}, {0.975f, top}, {}, {}, Rounded)
                       .GetNode();
    }
    // The artwork has a node of its own because RefreshPreview destroys all its children. Placed
    // directly in the preview panel, the title, texts and equip button would go with it.
    previewHost_ = &UiFactory::Rect("CosmeticPreviewVisual", *preview, {0.04f, 0.08f}, {0.48f, 0.92f});
    Ui::Text& title = UiFactory::DisplayText("CosmeticPreviewTitle", *preview, "", 36,
                                             compact ? UI::OrluneUi::Text() : Color::White(), TextAnchor::MiddleLeft,
                                             {0.52f, 0.71f}, {0.96f, 0.9f});
    title.SetRichText(false);
    title.SetBestFit(true, 22, 36);
    previewTitle_ = &title;
    Ui::Text& description = UiFactory::Text("CosmeticPreviewDescription", *preview, "", 28,
                                            compact ? UI::OrluneUi::Muted() : palette.MutedText, TextAnchor::UpperLeft,
                                            {0.52f, 0.43f}, {0.96f, 0.7f});
    description.SetFontStyle(Ui::FontStyle::Normal);
    description.SetBestFit(true, 18, 28);
    previewDescription_ = &description;
    Ui::Text& state = UiFactory::Text("CosmeticOwnershipState", *preview, "", 26, palette.LegendaryGold,
                                      TextAnchor::MiddleLeft, {0.52f, 0.29f}, {0.96f, 0.42f});
    state.SetBestFit(true, 16, 26);
    ownershipState_ = &state;
    Ui::Ref<PersonalizationView> self = this;
    equipButton_ = &UiFactory::RoyalButton(
        "EquipPreviewedCosmetic", *preview, "裝備", palette.RoyalPurple, palette.LegendaryGold,
        [self] {
            if (PersonalizationView* v = self.Get()) v->EquipCurrent();
        },
        {0.55f, 0.025f}, {0.95f, 0.27f}, {}, {}, 30, Rounded);

    Ui::Image& viewport = UiFactory::Panel("CosmeticCollectionViewport", *panel,
                                           compact ? UI::OrluneUi::Inset() : Color{0.025f, 0.05f, 0.13f, 0.94f},
                                           {0.025f, 0.09f}, {0.975f, 0.475f});
    if (compact) UI::UnitCollectionVisualAssets::ApplyRounded(viewport);
    viewport.GetNode().AddComponent<Ui::RectMask>();
    Ui::Node& grid = UiFactory::Rect("CosmeticCollectionGrid", viewport.GetNode(), {0, 1}, {1, 1});
    // The top pivot makes the grid grow downwards as rows are added, so the first row keeps its
    // place.
    grid.Transform().SetPivot({0.5f, 1});
    grid.Transform().SetOffsets({12, 0}, {-24, 0});
    auto& cells = grid.AddComponent<Ui::GridLayoutGroup>();
    cells.SetCellSize({286, 280});
    cells.SetSpacing({14, 14});
    cells.SetPadding({12, 12, 14, 18});
    cells.SetConstraint(Ui::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    auto& sizer = grid.AddComponent<UI::ResponsiveFixedColumnGrid>();
    // The ratio is the cell size above, height over width: 280 / 286 = 0.979. The column count of
    // 3 repeats the constraint as well, so a change to the cells or columns has to be made in both
    // places.
    sizer.Configure(cells, 3, 0.97902095f);
    responsiveGrid_ = &sizer;
    // Gives the grid the height of its rows, which is what the scroll view below moves through.
    // Seven cards in three columns make three rows, for instance.
    grid.AddComponent<Ui::ContentSizeFitter>().SetVerticalFit(Ui::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = viewport.GetNode().AddComponent<Ui::ScrollRect>();
    scroll.SetViewport(&viewport.GetNode());
    scroll.SetContent(&grid);
    scroll.SetAxes(false, true);
    scroll.SetMovementType(Ui::ScrollRect::MovementType::Elastic);
    grid_ = &grid;

    // Written by EquipCurrent alone, so a message stays up until the next equip, even while the
    // player previews other cosmetics.
    Ui::Text& feedback = UiFactory::Text("CosmeticFeedback", *panel, "", 26, palette.MutedText,
                                         TextAnchor::MiddleCenter, {0.03f, 0.01f}, {0.97f, 0.08f});
    feedback.SetBestFit(true, 16, 26);
    feedback_ = &feedback;
}

// Without a unit in the context, the service's whole list for the type is returned. With one, the
// list is narrowed by AppliesToScope and keeps its order.
std::vector<CosmeticDefinitionPtr> PersonalizationView::DefinitionsFor(CosmeticType type) const {
    std::vector<CosmeticDefinitionPtr> all = context_.Service->ByType(type);
    if (Platform::Text::IsBlank(context_.ApplicableUnitId)) return all;
    std::vector<CosmeticDefinitionPtr> scoped;
    for (const CosmeticDefinitionPtr& d : all)
        if (AppliesToScope(d.get())) scoped.push_back(d);
    return scoped;
}

bool PersonalizationView::AppliesToScope(const CosmeticDefinition* definition) const {
    if (!definition) return false;
    if (Platform::Text::IsBlank(context_.ApplicableUnitId)) return true;
    const std::string unit = Platform::Text::Trim(context_.ApplicableUnitId);
    // The exact mode accepts only a cosmetic that names this very unit. One with a blank unit id
    // fails here, because the unit is known not to be blank, whereas the looser check below leaves
    // the decision to the definition.
    if (context_.RequireExactUnitScope) return definition->ApplicableUnitId == unit;
    return definition->AppliesToUnit(unit);
}

namespace {
// Null entries are skipped, so they never match, not even an empty id.
bool Contains(const std::vector<CosmeticDefinitionPtr>& definitions, std::string_view id) {
    return std::any_of(definitions.begin(), definitions.end(),
                       [&](const CosmeticDefinitionPtr& d) { return d && d->CosmeticId == id; });
}
} // namespace

// Switches the tab and settles what is previewed in it. A type that is not offered is ignored and
// the current tab stays as it is.
void PersonalizationView::SelectType(CosmeticType type) {
    if (!Offered(type)) return;
    selectedType_ = type;
    selection_ = context_.Service->CurrentSelection(type);
    const std::vector<CosmeticDefinitionPtr> definitions = DefinitionsFor(type);
    // The service's current choice may lie outside the unit scope, such as a frame that belongs to
    // another unit. In that case the first listed cosmetic is previewed instead, and with an empty
    // list the selection stays empty.
    if (!selection_ || !selection_->Definition || !Contains(definitions, selection_->Definition->CosmeticId)) {
        selection_.reset();
        if (!definitions.empty()) selection_ = context_.Service->Preview(definitions.front()->CosmeticId);
    }
    RefreshTypeButtons();
    RefreshPreview();
    // Ends in a RefreshPreview of its own. When the definition is still the same object, that
    // second pass updates the texts and leaves the artwork alone.
    RebuildGrid();
}

void PersonalizationView::RefreshTypeButtons() {
    const UI::UIPaletteTokens& palette = PaletteOf(context_.Theme);
    // Only colours change here; the buttons are those made in BuildLayout. With a single offered
    // type the map is empty and nothing happens.
    for (auto& [type, ref] : typeButtons_) {
        Ui::Button* button = ref.Get();
        if (!button) continue;
        const bool selected = type == selectedType_;
        if (auto* image = button->GetNode().GetComponent<Ui::Image>())
            image->SetColor(selected ? palette.RoyalPurple : TabIdle);
        if (Ui::Text* label = LabelOf(*button)) label->SetColor(selected ? Color::White() : palette.MutedText);
    }
}

void PersonalizationView::SetEquipEnabled(bool enabled) {
    Ui::Button* equip = equipButton_.Get();
    if (!equip) return;
    equip->SetInteractable(enabled);
    // The kit's buttons keep one face in every state; a button that takes no press looks it.
    const UI::UIPaletteTokens& palette = PaletteOf(context_.Theme);
    if (auto* image = equip->GetNode().GetComponent<Ui::Image>())
        image->SetColor(enabled ? palette.RoyalPurple : palette.Disabled);
}

void PersonalizationView::SetEquipLabel(std::string_view label) {
    if (Ui::Button* button = equipButton_.Get())
        if (Ui::Text* text = LabelOf(*button)) ShowSource(*text, label);
}

// Brings the preview panel in line with selection_, including the equip button. It can be called
// freely, since the artwork is rebuilt only when another definition is shown.
void PersonalizationView::RefreshPreview() {
    const CosmeticDefinitionPtr shown = selection_ ? selection_->Definition : nullptr;
    // Compares definition objects, so an equip that changes just the ownership state keeps the
    // artwork in place.
    const bool changed = shown != renderedPreview_;
    // Done before the empty case below, so that moving to a type with no cosmetics also removes
    // the previous artwork.
    if (changed) {
        if (Ui::Node* host = previewHost_.Get()) ClearChildren(*host);
        renderedPreview_ = shown;
    }
    if (!shown) {
        if (Ui::Text* t = previewTitle_.Get()) ShowSource(*t, "尚無造型");
        if (Ui::Text* t = previewDescription_.Get()) ShowSource(*t, "此分類尚未提供造型。");
        if (Ui::Text* t = ownershipState_.Get()) ShowSource(*t, "");
        SetEquipEnabled(false);
        SetEquipLabel("裝備");
        return;
    }
    // Refreshed even when the definition is unchanged, because ownership and equipped state can
    // differ from the last call.
    if (Ui::Text* t = previewTitle_.Get()) ShowSource(*t, shown->Presentation.DisplayName);
    if (Ui::Text* t = previewDescription_.Get()) ShowSource(*t, shown->Presentation.Description);
    if (Ui::Text* t = ownershipState_.Get()) {
        if (selection_->IsEquipped)
            ShowSource(*t, "已裝備");
        else if (selection_->IsOwned)
            ShowSource(*t, "已擁有 · 預覽中");
        else
            ShowComposed(*t, "未取得 · ", Acquisition(*shown));
    }
    // Follows the same conditions as EquipCurrent: an owned cosmetic that is not yet equipped can
    // be pressed, while a locked or already equipped one cannot.
    SetEquipEnabled(selection_->IsOwned && !selection_->IsEquipped);
    SetEquipLabel(selection_->IsEquipped ? "已裝備" : "裝備");
    if (changed)
        if (Ui::Node* host = previewHost_.Get()) {
            if (context_.RenderLargePreview)
                context_.RenderLargePreview(*host, *shown);
            else
                BuildDefaultPreview(*host, *shown);
        }
}

// Fills the card pool for the selected type and then settles the selection. Cards are reused by
// position, so the grid order is the order of the definitions.
void PersonalizationView::RebuildGrid() {
    Ui::Node* grid = grid_.Get();
    if (!grid) return;
    // Copied before the loop, because reading each card's state goes through the service's Preview
    // and the last card would otherwise be the last one previewed.
    const std::string remembered = selection_ && selection_->Definition ? selection_->Definition->CosmeticId : "";
    const std::vector<CosmeticDefinitionPtr> definitions = DefinitionsFor(selectedType_);
    Ui::Ref<PersonalizationView> self = this;
    auto preview = [self](std::string_view id) {
        if (PersonalizationView* v = self.Get()) v->Preview(id);
    };
    for (size_t i = 0; i < definitions.size(); ++i) {
        const std::optional<CosmeticSelection> state = context_.Service->Preview(definitions[i]->CosmeticId);
        // A card is made when the pool is too short or when the handle at this position has gone
        // empty. The second case refills the slot, so the positions after it stay as they are.
        if (i >= cardPool_.size() || !cardPool_[i].Get()) {
            PersonalizationCosmeticCardView& card = PersonalizationCosmeticCardView::Create(*grid);
            if (i >= cardPool_.size())
                cardPool_.push_back(&card);
            else
                cardPool_[i] = &card;
        }
        PersonalizationCosmeticCardView& card = *cardPool_[i].Get();
        // The card may have been hidden by an earlier, shorter list.
        card.GetNode().SetActive(true);
        card.Bind(definitions[i], state, context_, preview);
    }
    // Surplus cards are hidden, not destroyed, ready for a longer list. With eight pooled cards
    // and five definitions, positions 5 to 7 go inactive.
    for (size_t i = definitions.size(); i < cardPool_.size(); ++i)
        if (PersonalizationCosmeticCardView* card = cardPool_[i].Get()) card->GetNode().SetActive(false);

    // Puts the preview back on the remembered cosmetic after the loop above. If it is no longer
    // listed the first one takes over, and with no definitions at all both the service's preview
    // and the selection are cleared.
    if (!remembered.empty() && Contains(definitions, remembered))
        selection_ = context_.Service->Preview(remembered);
    else if (definitions.empty()) {
        context_.Service->ClearPreview(selectedType_);
        selection_.reset();
    } else
        selection_ = context_.Service->Preview(definitions.front()->CosmeticId);

    // Runs after every card has been shown or hidden, so the layout counts the final set.
    Ui::LayoutUtility::ForceRebuildLayoutImmediate(*grid);
    if (UI::ResponsiveFixedColumnGrid* sizer = responsiveGrid_.Get()) sizer->Refresh(true);
    RefreshPreview();
}

// Handles a tap on a card. The grid is not rebuilt, because cards show ownership and equipped
// state but not which one is being previewed.
void PersonalizationView::Preview(std::string_view cosmeticId) {
    // Turns away an id that is not in the current list before the service is asked, so the
    // service's preview stays where it was.
    if (!Contains(DefinitionsFor(selectedType_), cosmeticId)) return;
    std::optional<CosmeticSelection> shown = context_.Service->Preview(cosmeticId);
    // The answer is checked again for type and scope, and selection_ is replaced only if it
    // passes. Otherwise the panel goes on showing the former cosmetic.
    if (shown && shown->Definition && shown->Definition->Type == selectedType_ &&
        AppliesToScope(shown->Definition.get())) {
        selection_ = std::move(shown);
        RefreshPreview();
    }
}

void PersonalizationView::EquipCurrent() {
    // Repeats the button's conditions, so the method holds to them however it is called.
    if (!selection_ || !selection_->Definition || !selection_->IsOwned || selection_->IsEquipped) return;
    // Without a generator in the context, the service receives an empty request id.
    const std::string requestId = context_.CreateRequestId ? context_.CreateRequestId() : std::string();
    const Core::Cosmetics::CosmeticTransactionResult result =
        context_.Service->Equip(selection_->Definition->CosmeticId, requestId);
    if (Ui::Text* t = feedback_.Get()) ShowSource(*t, EquipFeedback(result));
    // Called before the selection is read again, so anything the callback changes in the service
    // shows up below. It runs for failures too, and it must not destroy the view, whose members
    // the next lines still use.
    if (context_.EquipCompleted) context_.EquipCompleted(result);
    // Read back from the service whether or not the equip worked, so the screen shows the state
    // the service holds. The rebuild then refreshes every card, including the one that was
    // equipped before.
    selection_ = context_.Service->CurrentSelection(selectedType_);
    RebuildGrid();
}

std::string PersonalizationView::EquipFeedback(const Core::Cosmetics::CosmeticTransactionResult& result) {
    // The service words its answers for logs; the player reads them in the game's own texts.
    if (result.Success) return "造型已裝備";
    // Matched as exact text, so a code spelled differently ends up with the general message below.
    if (result.ErrorCode == "cosmetic-not-owned") return "尚未取得此造型";
    return "無法裝備此造型";
}

// Returns a copy of the id, which stays valid after the selection changes, or nothing when no
// cosmetic is shown.
std::optional<std::string> PersonalizationView::PreviewCosmeticId() const {
    if (selection_ && selection_->Definition) return selection_->Definition->CosmeticId;
    return std::nullopt;
}

} // namespace Pelloran::Screens::Collection
