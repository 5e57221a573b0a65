#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/overclock/overclock_module_definition.h"
#include "core/overclock/overclock_profile_data.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Modules {

// What the catalogue is opened with. The summon hub opens it to browse; the equipment view opens it
// as the picker of one slot.
struct ModuleCatalogueContext {
    bool Amplifier = false;
    bool OnlyOwned = false;
    std::optional<Core::Overclock::OverclockProfileData> Data;
    std::optional<Core::Overclock::OverclockSlot> Slot;
    std::string UnitId;
    std::optional<std::string> CurrentId;
    std::function<void(const std::string& moduleId)> Select;
    std::function<void()> Back;
};

// Every module or every amplifier of the catalogue, six rows a page, with filters by category, tier
// and ownership.
class ModuleCatalogueView final : public Platform::Canvas::Component {
public:
    static constexpr int32_t PageSize = 6;

    // Attaches the view to `root` (an empty context when none) and builds it.
    static ModuleCatalogueView* Build(Platform::Canvas::Node* root, const ModuleCatalogueContext* context);

    void SetOwnedOnly(bool value);
    void SetCategory(std::optional<Core::Overclock::OverclockCategory> value);
    void SetTier(std::optional<Core::Overclock::OverclockTier> value);
    void ChangePage(int32_t delta);
    void SetBusy(bool value);
    void Refresh();

    int32_t FilteredCount() const;
    int32_t PageIndex() const;
    int32_t PageCount() const;
    std::vector<std::string> VisibleIds() const;

    // Loadout slots holding the id over every loadout; 0 without data.
    static int32_t Equipped(const Core::Overclock::OverclockProfileData* state, std::string_view id);
    // max(0, owned - equipped).
    static int32_t Available(const Core::Overclock::OverclockProfileData* state, std::string_view id);
    // The per-draw chance of one module, in percent.
    static double ItemPercent(const Core::Overclock::OverclockModuleDefinition* definition);
    // "攻擊", "破軍", "輔助", "超級增幅", "防守", "萬能".
    static std::string CategoryName(Core::Overclock::OverclockCategory category);
    // Why a module cannot be chosen in the picker, none when it can.
    std::optional<std::string> SelectionStatus(const Core::Overclock::OverclockModuleDefinition& module) const;

    // A row's preferred height for its shown description: 220 + 65 per line of 24 UTF-16 units, at
    // least 340.
    static float RowHeight(std::string_view description);

    const ModuleCatalogueContext& Context() const { return context_; }

private:
    struct Row;
    void BuildChrome();
    Platform::Canvas::Button& Filter(std::string name, std::string_view title, int32_t index, int32_t count, float minY,
                                     float maxY, std::function<void()> apply);
    Row CreateRow(Platform::Canvas::Node& content, int32_t n);
    void Bind(Row& row, const Core::Overclock::OverclockModuleDefinition* module);
    std::vector<const Core::Overclock::OverclockModuleDefinition*> Base() const;
    ModuleCatalogueContext context_;
    std::optional<Core::Overclock::OverclockCategory> category_;
    std::optional<Core::Overclock::OverclockTier> tier_;
    bool ownedOnly_ = false;
    int32_t page_ = 0;
    std::vector<const Core::Overclock::OverclockModuleDefinition*> filtered_;
    // The builder owns the rest (rows, buttons, labels); see the .cpp.
    struct Parts;
    std::shared_ptr<Parts> parts_;
};

} // namespace Pelloran::Screens::Modules
