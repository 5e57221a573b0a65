/*
 * Lists the player's owned modules for the lobby and, for one chosen module, the heroes with the
 * slots it fits. BuildContent lays out the filter buttons and the scroll list, then hands the list
 * to Render, which asks Listed for the rows; a refresh can call Render alone on the node
 * BuildContent returned. ModuleOwnersView::Build fills a separate list with hero rows. Apart from
 * StockPreview, the code reads the profile without changing it: taps go out through the callbacks
 * passed in, and rows show the state at the time they were built.
 */
#include "screens/modules/owned_modules_view.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/overclock/overclock_catalog.h"
#include "core/records/overclock_loadout.h"
#include "platform/base/text.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/commerce_kit/growth_journey_artwork.h"
#include "screens/meta_art/module_presentation.h"
#include "screens/modules/module_button_state.h"
#include "screens/modules/module_catalogue_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Modules {

using namespace Platform::Canvas;
using CommerceKit::GrowthJourneyArtwork;
using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockCategory;
using Core::Overclock::OverclockModuleDefinition;
using Core::Overclock::OverclockProfileData;
using Core::Overclock::OverclockSlot;
using Core::Records::OverclockLoadout;
using MetaArt::ModulePresentationStyle;
using UI::CrystalUi;
using UI::GameLanguage;
using UI::OrluneUi;

namespace {

// The empty row's least height, and what the list's padding takes from its viewport.
constexpr float EmptyRowHeight = 720;
constexpr float EmptyRowInset = 18;
constexpr Platform::Color EmptyJewel = Platform::Color::FromRgb24(0x5fd4ff);
// Indexed by the number behind ModuleFilter, so this array, FilterTitles and the enum must keep
// one order. These names go into node names; FilterTitles holds the captions.
constexpr std::array<const char*, 3> FilterNames{"All", "Modules", "Amplifiers"};
constexpr std::array<const char*, 3> FilterTitles{"全部", "超頻模組", "超級增幅"};
// The order here is the left-to-right order of the buttons in a hero row. SlotIds uses the same
// indices, so a slot added to one array needs its entry at the same place in the other.
constexpr std::array<OverclockSlot, 4> Slots{OverclockSlot::Attack, OverclockSlot::Breach, OverclockSlot::Universal,
                                             OverclockSlot::Amplifier};
constexpr std::array<const char*, 4> SlotIds{"Attack", "Breach", "Universal", "Amplifier"};

bool IsAmplifier(const OverclockModuleDefinition& module) { return module.Category == OverclockCategory::Amplifier; }

Text& Formatted(Text& label, std::function<std::string()> make) {
    return UI::VexmoorText::Reformat(label, std::move(make));
}

// Answers the id held in a slot, or an empty string when it is free. The amplifier slot is backed
// by a list, of which the first entry alone is reported.
std::string SlotContent(const OverclockLoadout& loadout, OverclockSlot slot) {
    switch (slot) {
    case OverclockSlot::Attack: return loadout.AttackModuleId;
    case OverclockSlot::Breach: return loadout.BreachModuleId;
    case OverclockSlot::Universal: return loadout.UniversalModuleId;
    case OverclockSlot::Amplifier:
        return loadout.AmplifierModuleIds.empty() ? std::string() : loadout.AmplifierModuleIds.front();
    }
    return {};
}

bool Holds(const OverclockLoadout& loadout, std::string_view id) {
    // Keeping the list in a local makes begin and end below refer to the same container.
    const auto ids = loadout.AllIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Adds one hero's row: the name on the left and, beside it, a button for each slot the module
// fits. Caption, usability and tap report are settled from the loadout now, so a changed loadout
// needs the rows built again.
void BuildHeroRow(Node& content, const Core::Units::UnitDefinition& hero, const OverclockModuleDefinition& module,
                  const OverclockProfileData* data, const std::function<void(const ModuleOwnerSlotTap&)>& tap) {
    // Without a profile the hero gets a loadout holding no modules, so the slot code below needs
    // no separate path.
    const OverclockLoadout loadout = data ? data->ForUnit(hero.Id()) : OverclockLoadout{hero.Id(), {}, {}, {}, {}};
    Node& row = GrowthJourneyArtwork::Row("ModuleHero_" + hero.Id(), content, 175);
    GrowthJourneyArtwork::Label("Hero", row, hero.DisplayName(), 32, {0.04f, 0.36f}, {0.29f, 0.85f}, OrluneUi::Text(),
                                TextAnchor::MiddleLeft);
    // Holds indices rather than slots, because both Slots and SlotIds are looked up with them.
    std::vector<size_t> fitting;
    for (size_t s = 0; s < Slots.size(); ++s)
        if (OverclockCatalog::Fits(&module, Slots[s])) fitting.push_back(s);
    const auto c = static_cast<float>(fitting.size());
    const int32_t available = ModuleCatalogueView::Available(data, module.Id);
    for (size_t i = 0; i < fitting.size(); ++i) {
        const OverclockSlot slot = Slots[fitting[i]];
        // The fitting slots share the width from 0.31 to 0.96 with gaps of 0.01. With two slots
        // the first runs from 0.31 to 0.63 and the second from 0.64 to 0.96; one slot takes the
        // whole width.
        const float left = 0.31f + 0.66f * static_cast<float>(i) / c;
        const float right = 0.3f + 0.66f * static_cast<float>(i + 1) / c;
        const std::string current = SlotContent(loadout, slot);
        const bool active = current == module.Id;
        const OverclockModuleDefinition* existing = OverclockCatalog::Find(current);
        OrluneUi::Label("SlotName", row, OwnedModulesView::SlotName(slot), 23, {left, 0.58f}, {right, 0.94f},
                        OrluneUi::Muted(), TextAnchor::MiddleCenter)
            .SetRaycastTarget(false);
        // Two modules with the same effect may not sit in different slots of one hero. The id in
        // this slot is skipped, since equipping would replace it; the module itself sitting in
        // another slot does count.
        bool sameEffectElsewhere = false;
        for (const std::string& id : loadout.AllIds()) {
            if (id == current) continue;
            const auto* other = OverclockCatalog::Find(id);
            if (other && other->Effect == module.Effect) sameEffectElsewhere = true;
        }
        // The button keeps this report by value, but Hero and Existing are plain pointers, so the
        // unit and catalogue definitions must outlive the row. Existing stays null for an active
        // slot, where there is nothing to replace.
        const ModuleOwnerSlotTap report{&hero, slot, active, active ? nullptr : existing};
        Button& button = GrowthJourneyArtwork::Button(
            std::string("Change_") + SlotIds[fitting[i]], row, active ? "卸下" : (existing ? "更換" : "裝備"),
            {left, 0.1f}, {right, 0.58f},
            [tap, report] {
                if (tap) tap(report);
            },
            25);
        // Removing needs no spare copy, so an active slot stays usable even with none available.
        // Equipping or replacing needs at least one available copy and no equal effect in another
        // slot.
        SetUsable(button, active || (available >= 1 && !sameEffectElsewhere));
    }
}

} // namespace

Node* OwnedModulesView::BuildContent(Node& root, ModuleFilter filter, std::function<void(ModuleFilter)> selectFilter,
                                     const OverclockProfileData* data, Manage manage) {
    Node& hub = UI::UiFactory::Rect("ModuleHub", root, {0.025f, 0.135f}, {0.975f, 0.89f});
    for (size_t i = 0; i < FilterNames.size(); ++i) {
        const auto value = static_cast<ModuleFilter>(i);
        const float f = static_cast<float>(i);
        // Each button takes a third of the width less 0.006 on either side: the middle one runs
        // from about 0.339 to 0.661.
        CrystalUi::Button(
            std::string("ModuleFilter_") + FilterNames[i], hub, FilterTitles[i], {f / 3 + 0.006f, 0.91f},
            {(f + 1) / 3 - 0.006f, 0.997f},
            [selectFilter, value, filter] {
                // A tap on the filter already shown is ignored, which spares a needless rebuild.
                if (value != filter && selectFilter) selectFilter(value);
            },
            value == filter ? 2 : 0, 30);
    }
    Image& inventory = CrystalUi::Card("ModuleInventory", hub, {0, 0}, {1, 0.896f}, 0);
    Node& content = GrowthJourneyArtwork::Scroll(inventory.GetNode(), "OwnedModuleScroll");
    Render(content, data, filter, std::move(manage));
    return &content;
}

std::vector<const OverclockModuleDefinition*> OwnedModulesView::Listed(const OverclockProfileData* data,
                                                                       ModuleFilter filter) {
    std::vector<const OverclockModuleDefinition*> listed;
    if (!data) return listed;
    for (const OverclockModuleDefinition& module : OverclockCatalog::All()) {
        // A module with no owned copy is left out, whatever the filter.
        if (data->Owned(module.Id) <= 0) continue;
        if (filter == ModuleFilter::Modules && IsAmplifier(module)) continue;
        if (filter == ModuleFilter::Amplifiers && !IsAmplifier(module)) continue;
        // These pointers refer to the catalogue's own entries, so they hold as long as that
        // collection stands. Render passes them on to the button callbacks.
        listed.push_back(&module);
    }
    // A higher tier comes first, then the lower category value, then the id by UTF-16 code units,
    // which does not vary with the device's language.
    std::stable_sort(listed.begin(), listed.end(), [](const auto* a, const auto* b) {
        if (a->Tier != b->Tier) return a->Tier > b->Tier;
        if (a->Category != b->Category) return a->Category < b->Category;
        return Platform::Text::CompareOrdinalUtf16(a->Id, b->Id) < 0;
    });
    return listed;
}

void OwnedModulesView::Render(Node& content, const OverclockProfileData* data, ModuleFilter filter, Manage manage) {
    // Walking from the end keeps the remaining indices right if a child leaves the list on being
    // destroyed. Hiding it first takes it off the screen even if it lingers. A "ModuleSync" row
    // goes too, so ShowSyncError has to come after Render for its message to stay.
    for (size_t i = content.ChildCount(); i > 0; --i) {
        Node& child = content.Child(i - 1);
        child.SetActive(false);
        child.Destroy();
    }
    const auto ink = OrluneUi::Text();
    const auto listed = Listed(data, filter);
    for (const OverclockModuleDefinition* module : listed) {
        Node& row = GrowthJourneyArtwork::Row("OwnedModule_" + module->Id, content, 195);
        const std::string tierName = Core::Overclock::TierName(module->Tier);
        ModulePresentationStyle::Frame(row, tierName, IsAmplifier(*module));
        MetaArt::ModuleArtworkView::Bind(MetaArt::ModuleArtworkView::Create(row, {0.026f, 0.13f}, {0.23f, 0.87f}),
                                         *module, false);
        // The label's callback captures copies of the strings and translates the name when it
        // runs, so it does not depend on this loop's variables.
        const std::string name = module->Name;
        Formatted(GrowthJourneyArtwork::Label("Name", row, "", 34, {0.25f, 0.56f}, {0.96f, 0.92f}, ink,
                                              TextAnchor::MiddleLeft),
                  [tierName, name] { return tierName + "  " + GameLanguage::Translate(name); });
        // The counts are fixed at this moment and captured as numbers; a later change in the
        // profile shows after the next Render.
        const int32_t owned = data ? data->Owned(module->Id) : 0;
        const int32_t equipped = ModuleCatalogueView::Equipped(data, module->Id);
        Formatted(GrowthJourneyArtwork::Label("Stock", row, "", 25, {0.25f, 0.14f}, {0.71f, 0.48f}, ink,
                                              TextAnchor::MiddleLeft),
                  [owned, equipped] { return GameLanguage::Format("持有 {0}・已裝備 {1}", owned, equipped); });
        GrowthJourneyArtwork::Button(
            "Manage", row, "管理", {0.72f, 0.09f}, {0.97f, 0.5f},
            [manage, module] {
                if (manage) manage(*module);
            },
            26);
    }
    if (listed.empty()) {
        // The empty kind fills the panel it is listed in, and its seal and line stand together at the
        // panel's middle, whatever the screen's height.
        const Node* viewport = content.Parent();
        // The row takes the viewport's height less the inset, but not under the minimum: a
        // viewport of 1000 gives 982, one of 600 gives 720. Without a parent the minimum applies.
        const float shown = viewport ? viewport->Transform().GetRect().height - EmptyRowInset : 0.0f;
        Node& row = GrowthJourneyArtwork::Row("ModuleInventoryEmpty", content, std::max(EmptyRowHeight, shown));
        Node& emblemBox = UI::UiFactory::Rect("EmptyEmblem", row, {0.3f, 0.5f}, {0.7f, 0.5f}, {0, -110}, {0, 270});
        Node& emblem = UI::UiFactory::Rect("Badge", emblemBox, {0, 0}, {1, 1});
        // The box's width follows the row while its height is fixed, so the fitter keeps the badge
        // square and the medal round.
        auto& square = emblem.AddComponent<Platform::Canvas::AspectRatioFitter>();
        square.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
        square.SetAspectRatio(1);
        UI::StarCourtArt::Medal(emblem, "Seal", UI::StarCourtMedal::Cut::Seal, UI::OrluneUi::Gold(), 0, 0, 1, 1, 2);
        UI::StarCourtArt::Medal(emblem, "Jewel", UI::StarCourtMedal::Cut::Jewel, EmptyJewel, 0.22f, 0.22f, 0.78f, 0.78f,
                                3);
        Platform::Canvas::Text& line = GrowthJourneyArtwork::Label("Empty", row, "目前沒有這類模組", 32, {0.05f, 0.5f},
                                                                   {0.95f, 0.5f}, ink, TextAnchor::MiddleCenter);
        // With both anchors at half height the offsets alone set the band: 90 units high, ending
        // 140 below the row's middle. The emblem's box reaches down to 110 below it, which leaves
        // 30 between the two at whatever row height.
        line.GetNode().Transform().Place({0.05f, 0.5f}, {0.95f, 0.5f}, {0, -230}, {0, -140});
    }
}

void OwnedModulesView::RemoveSyncError(Node& content) {
    for (size_t i = content.ChildCount(); i > 0; --i) {
        Node& child = content.Child(i - 1);
        // A destroyed child can still be among the children, so it is passed over instead of being
        // destroyed twice.
        if (child.Name() != "ModuleSync" || child.IsDestroyed()) continue;
        child.SetActive(false);
        child.Destroy();
    }
}

// Clearing first keeps repeated failures from stacking rows. A tap on the retry button just calls
// `retry`; the row stays until RemoveSyncError, Render or another call here takes it away.
void OwnedModulesView::ShowSyncError(Node& content, const std::string& error, std::function<void()> retry) {
    RemoveSyncError(content);
    Node& row = GrowthJourneyArtwork::Row("ModuleSync", content, 115);
    row.SetAsFirstSibling();
    OrluneUi::Label("Message", row, error, 25, {0.04f, 0}, {0.74f, 1}, OrluneUi::Text(), TextAnchor::MiddleLeft);
    GrowthJourneyArtwork::Button(
        "Retry", row, "重試", {0.75f, 0.16f}, {0.97f, 0.84f},
        [retry = std::move(retry)] {
            if (retry) retry();
        },
        24);
}

std::string OwnedModulesView::SlotName(OverclockSlot slot) {
    switch (slot) {
    case OverclockSlot::Attack: return "攻擊模組";
    case OverclockSlot::Breach: return "破軍／防守模組";
    case OverclockSlot::Universal: return "萬能模組";
    case OverclockSlot::Amplifier: break;
    }
    // The amplifier slot and a value outside the enum both end here, so the answer is never empty.
    return "超級增幅";
}

void OwnedModulesView::StockPreview(OverclockProfileData& data) {
    constexpr std::string_view Drive = "oc-drive-s";
    int32_t stocked = 0;
    for (const OverclockModuleDefinition& module : OverclockCatalog::All()) {
        // At most six entries come from the loop, two copies each. If the drive module stands
        // later in the catalogue than six attack modules, the loop ends before reaching it, and
        // the check below adds one copy unless the record already owns some.
        if (stocked == 6) break;
        if (module.Id != Drive && module.Category != OverclockCategory::Attack) continue;
        data.Inventory.push_back({module.Id, 2});
        ++stocked;
    }
    if (data.Owned(Drive) <= 0) data.Inventory.push_back({std::string(Drive), 1});
    // Normalize comes after the direct edits to Inventory, so it sees the finished list.
    data.Normalize();
}

// Appends to `content` without clearing it. `heroes` is taken by value, so the filtering and
// sorting below leave the caller's list as it was.
void ModuleOwnersView::Build(Node& content, const OverclockModuleDefinition& module,
                             std::vector<const Core::Units::UnitDefinition*> heroes, const OverclockProfileData* data,
                             std::function<void(const ModuleOwnerSlotTap&)> tap) {
    Node& details = GrowthJourneyArtwork::Row("ModuleDetails", content, 245);
    MetaArt::ModuleArtworkView::Bind(MetaArt::ModuleArtworkView::Create(details, {0.025f, 0.1f}, {0.22f, 0.9f}), module,
                                     false);
    const std::string source = module.Description, id = module.Id;
    Formatted(OrluneUi::Label("Effect", details, "", 28, {0.25f, 0.08f}, {0.96f, 0.92f}, OrluneUi::Text(),
                              TextAnchor::MiddleLeft),
              [source, id] { return ModulePresentationStyle::Description(source, id); });

    // Null entries have to go before the sort, whose comparison dereferences both pointers.
    std::erase(heroes, nullptr);
    const auto holds = [&](const Core::Units::UnitDefinition* hero) {
        return data && Holds(data->ForUnit(hero->Id()), module.Id);
    };
    // A holder precedes a hero without the module even if its name sorts later. With no profile
    // nobody counts as a holder, and the names alone decide.
    std::stable_sort(heroes.begin(), heroes.end(), [&](const auto* a, const auto* b) {
        const bool ha = holds(a), hb = holds(b);
        if (ha != hb) return ha;
        return Platform::Text::CompareOrdinalUtf16(a->DisplayName(), b->DisplayName()) < 0;
    });
    for (const Core::Units::UnitDefinition* hero : heroes) BuildHeroRow(content, *hero, module, data, tap);
}

} // namespace Pelloran::Screens::Modules
