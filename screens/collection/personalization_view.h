/*
 * Declares a screen component that shows cosmetics by type with a preview and an equip action, and
 * the card component it pools for its grid. The host fills a context struct with the service, the
 * optional theme and the callbacks, and passes it to a static Build. Both components have private
 * constructors, so they come into being through their static factories and the canvas node that
 * hosts them. The view keeps its child controls as Ref handles, and the chosen type, the selection
 * and the last rendered definition as its own state.
 */
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cosmetics/cosmetic_service.h"
#include "platform/base/color.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/ui_theme_definition.h"

namespace Pelloran::UI {
// Declared here without its header because the view names it just as the argument of a Ref; code
// that calls its methods needs the full definition.
class ResponsiveFixedColumnGrid;
}

namespace Pelloran::Screens::Collection {

using CosmeticRenderer = std::function<void(Platform::Canvas::Node& root, const Core::Cosmetics::CosmeticDefinition&)>;

// What the personalization screen shows and may do.
struct PersonalizationContext {
    // A plain pointer that owns nothing, so the service must outlive any view that holds a copy of
    // this context.
    Core::Cosmetics::CosmeticService* Service = nullptr;
    // Absent: the kit's palette.
    const UI::UIThemeDefinition* Theme = nullptr;
    // The same default as the view's selectedType_, so change the two together.
    Core::Cosmetics::CosmeticType InitialType = Core::Cosmetics::CosmeticType::BattlefieldSkin;
    // Absent: the default visible types.
    std::optional<std::vector<Core::Cosmetics::CosmeticType>> Types;
    // Blank: every hero's cosmetics.
    std::string ApplicableUnitId;
    bool RequireExactUnitScope = false;
    bool CompactLayout = false;
    // This and the functions below may be left empty. Calling an empty std::function throws, so
    // test each one before the call.
    std::function<std::string()> CreateRequestId;
    std::function<void(const Core::Cosmetics::CosmeticTransactionResult&)> EquipCompleted;
    CosmeticRenderer RenderLargePreview;
    CosmeticRenderer RenderCardIcon;
};

// One pooled card of the cosmetics grid.
class PersonalizationCosmeticCardView final : public Platform::Canvas::Component {
public:
    static PersonalizationCosmeticCardView& Create(Platform::Canvas::Node& parent);
    // The action gets a string_view, so a handler that needs the id after the call must copy it
    // into a string.
    void Bind(const Core::Cosmetics::CosmeticDefinitionPtr& definition,
              const std::optional<Core::Cosmetics::CosmeticSelection>& itemState, const PersonalizationContext& context,
              std::function<void(std::string_view)> previewAction);

    // Refers to the card's own string; copy it if the id must outlast the card.
    const std::string& CosmeticId() const { return cosmeticId_; }
    // The three control accessors return whatever the Ref holds at that moment, so check for null
    // before use.
    Platform::Canvas::Text* NameLabel() const { return nameLabel_.Get(); }
    Platform::Canvas::Text* StateLabel() const { return stateLabel_.Get(); }
    Platform::Canvas::Button* CardButton() const { return button_.Get(); }

private:
    // Lets the node construct the component in spite of the private constructor.
    friend class Platform::Canvas::Node;
    PersonalizationCosmeticCardView() = default;

    Platform::Canvas::Ref<Platform::Canvas::Image> background_;
    Platform::Canvas::Ref<Platform::Canvas::Outline> outline_;
    Platform::Canvas::Ref<Platform::Canvas::Node> icon_;
    Platform::Canvas::Ref<Platform::Canvas::Text> nameLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Text> stateLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Button> button_;
    std::string cosmeticId_;
    std::function<void(std::string_view)> preview_;
    Core::Cosmetics::CosmeticDefinitionPtr renderedDefinition_;
};

// Cosmetics by type: a large preview of the selected one with its ownership, a pooled card grid,
// and equip under the host's request id. Previewing only moves the service's preview selection.
class PersonalizationView final : public Platform::Canvas::Component {
public:
    // None of the five is a result animation, so falling back to them cannot bring back a type
    // that OfferedTypes filters out.
    static constexpr std::array<Core::Cosmetics::CosmeticType, 5> DefaultVisibleTypes = {
        Core::Cosmetics::CosmeticType::UnitFrame, Core::Cosmetics::CosmeticType::UnitAppearance,
        Core::Cosmetics::CosmeticType::ChromaticEffect, Core::Cosmetics::CosmeticType::BattlefieldSkin,
        Core::Cosmetics::CosmeticType::BattleIntro};

    // ArgumentNullError naming "root" without one; ArgumentError "Cosmetic service is required."
    // naming "viewContext" without a service.
    static PersonalizationView& Build(Platform::Canvas::Node* root, const PersonalizationContext* viewContext);
    // The fallback drawing of a cosmetic: a rarity-tinted crystal with a star glyph.
    static void BuildDefaultPreview(Platform::Canvas::Node& root,
                                    const Core::Cosmetics::CosmeticDefinition& definition);
    // Static like its neighbours, so labels, acquisition text and colors can be had without
    // building a view.
    static std::string TypeLabel(Core::Cosmetics::CosmeticType type);
    static std::string Acquisition(const Core::Cosmetics::CosmeticDefinition& definition);
    static Platform::Color RarityColor(Core::Cosmetics::CosmeticRarity rarity);
    // The feedback line's text for an equip answer.
    static std::string EquipFeedback(const Core::Cosmetics::CosmeticTransactionResult& result);
    // The offered types: the given ones (or the defaults) without result animations and repeats,
    // the defaults when none is left.
    static std::vector<Core::Cosmetics::CosmeticType>
    OfferedTypes(const std::optional<std::vector<Core::Cosmetics::CosmeticType>>& types);

    void SelectType(Core::Cosmetics::CosmeticType type);
    void Preview(std::string_view cosmeticId);
    void EquipCurrent();
    bool AppliesToScope(const Core::Cosmetics::CosmeticDefinition* definition) const;

    Core::Cosmetics::CosmeticType SelectedType() const { return selectedType_; }
    // Returns a copy by value, and nullopt stands for no previewed cosmetic, which differs from an
    // empty id.
    std::optional<std::string> PreviewCosmeticId() const;
    const std::vector<Core::Cosmetics::CosmeticType>& Types() const { return types_; }
    const std::optional<Core::Cosmetics::CosmeticSelection>& Selection() const { return selection_; }
    const std::vector<Platform::Canvas::Ref<PersonalizationCosmeticCardView>>& CardPool() const { return cardPool_; }

private:
    friend class Platform::Canvas::Node;
    PersonalizationView() = default;

    void BuildLayout(Platform::Canvas::Node& root);
    Platform::Canvas::Node& BuildCompactScrollRoot(Platform::Canvas::Node& root);
    std::vector<Core::Cosmetics::CosmeticDefinitionPtr> DefinitionsFor(Core::Cosmetics::CosmeticType type) const;
    bool Offered(Core::Cosmetics::CosmeticType type) const;
    void RefreshTypeButtons();
    void RefreshPreview();
    void RebuildGrid();
    void SetEquipLabel(std::string_view label);
    void SetEquipEnabled(bool enabled);

    // Held by value, so the callbacks and the type list live as long as the view, while Service
    // and Theme remain borrowed pointers.
    PersonalizationContext context_;
    std::vector<Core::Cosmetics::CosmeticType> types_;
    // At most one button per type. A map iterates in enum order, so take the display order from
    // types_ and not from here.
    std::map<Core::Cosmetics::CosmeticType, Platform::Canvas::Ref<Platform::Canvas::Button>> typeButtons_;
    std::vector<Platform::Canvas::Ref<PersonalizationCosmeticCardView>> cardPool_;
    Platform::Canvas::Ref<Platform::Canvas::Node> previewHost_;
    Platform::Canvas::Ref<Platform::Canvas::Node> grid_;
    Platform::Canvas::Ref<UI::ResponsiveFixedColumnGrid> responsiveGrid_;
    Platform::Canvas::Ref<Platform::Canvas::Text> previewTitle_;
    Platform::Canvas::Ref<Platform::Canvas::Text> previewDescription_;
    Platform::Canvas::Ref<Platform::Canvas::Text> ownershipState_;
    Platform::Canvas::Ref<Platform::Canvas::Text> feedback_;
    Platform::Canvas::Ref<Platform::Canvas::Button> equipButton_;
    Core::Cosmetics::CosmeticType selectedType_ = Core::Cosmetics::CosmeticType::BattlefieldSkin;
    // Empty until a selection is stored, so callers must test it before reading.
    std::optional<Core::Cosmetics::CosmeticSelection> selection_;
    Core::Cosmetics::CosmeticDefinitionPtr renderedPreview_;
};

} // namespace Pelloran::Screens::Collection
