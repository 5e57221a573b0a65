#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/overclock/overclock_module_definition.h"
#include "core/overclock/overclock_profile_data.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Modules {

// The filter of the owned modules page; the shell keeps it for the run.
enum class ModuleFilter : int32_t { All = 0, Modules = 1, Amplifiers = 2 };

// The Modules lobby page: the player's modules and amplifiers, each with a "管理" button.
struct OwnedModulesView {
    using Manage = std::function<void(const Core::Overclock::OverclockModuleDefinition& module)>;

    // "ModuleHub" with its three filter buttons and the "OwnedModuleScroll" list, filled from `data`;
    // answers the list content. A tap on another filter calls `selectFilter`.
    static Platform::Canvas::Node* BuildContent(Platform::Canvas::Node& root, ModuleFilter filter,
                                                std::function<void(ModuleFilter)> selectFilter,
                                                const Core::Overclock::OverclockProfileData* data, Manage manage);
    // Replaces every row of the list.
    static void Render(Platform::Canvas::Node& content, const Core::Overclock::OverclockProfileData* data,
                       ModuleFilter filter, Manage manage);
    // The modules a filter lists, in page order (tier descending, category, id).
    static std::vector<const Core::Overclock::OverclockModuleDefinition*>
    Listed(const Core::Overclock::OverclockProfileData* data, ModuleFilter filter);
    // The "ModuleSync" row at the top of the list (a previous one is removed first).
    static void ShowSyncError(Platform::Canvas::Node& content, const std::string& error, std::function<void()> retry);
    static void RemoveSyncError(Platform::Canvas::Node& content);
    // "攻擊模組", "破軍／防守模組", "萬能模組", "超級增幅".
    static std::string SlotName(Core::Overclock::OverclockSlot slot);
    // What the stocked capture adds to a throw-away copy of the record.
    static void StockPreview(Core::Overclock::OverclockProfileData& data);
};

// One slot button of a hero row on the owners screen, as the shell needs it to act on a tap.
struct ModuleOwnerSlotTap {
    const Core::Units::UnitDefinition* Hero = nullptr;
    Core::Overclock::OverclockSlot Slot = Core::Overclock::OverclockSlot::Attack;
    // The module is in this slot now: the tap removes it.
    bool Active = false;
    // The catalogue module in the slot now, when another one.
    const Core::Overclock::OverclockModuleDefinition* Existing = nullptr;
};

// The owners screen of one module: its effect, then one row per unlocked hero with the slots it fits.
struct ModuleOwnersView {
    // Fills `content` (a scroll list) for `heroes` (the unlocked ones; ordered here: the heroes holding
    // the module first, then by display name).
    static void Build(Platform::Canvas::Node& content, const Core::Overclock::OverclockModuleDefinition& module,
                      std::vector<const Core::Units::UnitDefinition*> heroes,
                      const Core::Overclock::OverclockProfileData* data,
                      std::function<void(const ModuleOwnerSlotTap&)> tap);
};

} // namespace Pelloran::Screens::Modules
